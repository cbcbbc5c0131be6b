// The legacy FMS units. The plan, its file and its leg measure are shared with the current panel's
// FMS (flight_plan.h); this unit keeps its own page, keys and statics, and differs from the
// current unit where its panels expect it to: a load makes entry 0 active, typed entries are
// looked up near the aircraft, committing entry 0 makes it the GPS destination, and the leg pass
// hands the active entry's altitude to the autopilot.
#include "panel/legacy/old_fms.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "panel/avionics/flight_plan.h"
#include "panel/avionics/fms.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_text.h"

namespace {

// Shared by every legacy FMS slot of the panel.
float of_dis_to_go_nm = 0.0f;
int of_ete_hrs = 0, of_ete_min = 0;
int of_old_next = -1;
int of_entry_char = 0;  // the character the next key writes
int of_entry_alt = 0;   // 1 while the altitude text is typed

constexpr int kOFLast = NAV_FMS_ENTRIES - 1;
constexpr int kOFFont = 114;
constexpr int kOFWhite = 43, kOFAmber = 55;
constexpr float kOFNoWrap = 9999.0f;
constexpr float kOFPassNm = 10.0f, kOFBehindDeg = 90.0f;
constexpr float kOFMaxEteSec = 99.0f * 3600.0f + 59.0f * 60.0f;
constexpr int kOFLatLonLast = FMS_LATLON_LAST, kOFAltLast = NAV_FMS_ALT_CHARS - 2;
constexpr int kOFHsiGps = 2, kOFLnav = 19;

// The page stands above the big keys, between the line-select keys, on the unit's glass; the keys'
// captions are the face's.
constexpr fms_layout_struct kOFFull = {0, -2, 9, 7, 12, -6, 15, -5, 0};
constexpr fms_layout_struct kOFSmall = {-19, -15, 6, 5, 2, -10, 10, -4, 1};


int of_shown() { return intlim(nav.fms_disp_index, 0, kOFLast); }

std::string of_text(const char* s, size_t dim) { return std::string(s, strnlen(s, dim)); }

// The GPS destination becomes entry e (0..99): its identifier, kind and list index.
void of_gps_to(int e) {
  char* id = nav.nav_id[4];
  std::memset(id, 0, NAV_RCV_ID_TEXT);
  std::memcpy(id, nav.fms_idstr[e], strnlen(nav.fms_idstr[e], NAV_FMS_ID_CHARS));
  nav.gps_type = nav.fms_type[e];
  nav.gps_use_index = nav.fms_index[e];
}

void of_hand_off() {
  const int side = ins_copi01 == 1 ? 1 : 0;
  if (nav.HSIsel[side] != kOFHsiGps) return;
  const int e = intlim(nav.fms_next_index, 0, kOFLast);
  int feet = 0;
  if (!OLD_fms_alt_of(nav.fms_altstr[e], NAV_FMS_ALT_CHARS, &feet)) return;
  if (nav.mode_hnav != kOFLnav) return;
  nav.alt_hold_ft_use = static_cast<float>(feet);
  nav.alt_hold_ft_dial = static_cast<float>(feet);
}

void of_time_to_go() {
  float v = flt[0].V_msc;
  v = std::isfinite(v) ? fltlim(v, 0.01f, 9.9e9f) : 0.01f;
  float t = of_dis_to_go_nm * con.nmtomtrs / v;
  // Limited before it becomes an int: a long plan at rest is far past the int range.
  t = std::isfinite(t) ? fltlim(t, 0.0f, kOFMaxEteSec) : kOFMaxEteSec;
  const int sec = static_cast<int>(t);
  of_ete_hrs = sec / 3600;
  of_ete_min = sec / 60 - 60 * of_ete_hrs;
}

void of_legs() {
  of_dis_to_go_nm = 0.0f;
  const int e1 = intlim(nav.fms_next_index, 0, kOFLast);
  // A leg starts at the last positioned point before it: the aircraft for the first.
  float lat1 = static_cast<float>(flt[0].dob_lat), lon1 = static_cast<float>(flt[0].dob_lon);
  const float psi = flt[0].psi;
  for (int e = e1; e < kOFLast; ++e) {
    if (!FMS_entry_has_position(e)) continue;
    float dis = 0.0f, crs = 0.0f;
    FMS_leg_measure(lat1, lon1, nav.fms_lat[e], nav.fms_lon[e], &dis, &crs);
    lat1 = nav.fms_lat[e];
    lon1 = nav.fms_lon[e];
    if (e <= nav.fms_disp_index) of_dis_to_go_nm += dis;
    if (e == nav.fms_next_index && dis < kOFPassNm &&
        std::fabs(fltwrap(psi - crs, -180.0f, 180.0f)) > kOFBehindDeg) {
      nav.fms_next_index = e + 1;
      of_gps_to(e + 1);
    }
  }
}

void of_page(const fms_layout_struct& L) {
  const int d = of_shown();
  const float y = L.txt_y_os;
  auto text = [](int col, float x, float ty, const std::string& s) {
    OLD_OGL_string(col, x, ty, s.c_str(), kOFNoWrap, kOFFont);
  };
  auto number = [](float x, float ty, float v, int dig, int dec) {
    OLD_OGL_number(kOFAmber, x, ty, v, dig, dec, 0, kOFFont);
  };
  text(kOFAmber, -45, y + 68, "Plan Segment:");
  number(39, y + 68, static_cast<float>(d + 1), 2, 0);
  text(kOFWhite, -60, y + 38, "Fly at\t\t ft");
  text(kOFAmber, -60, y + 28, "DIS\t\t  ETE\t:");
  const int kind = nav.fms_type[d];
  if (kind != FMS_EMPTY) {
    const float d_nm = of_dis_to_go_nm;
    const float dis = std::isfinite(d_nm) ? fltlim(d_nm, 0.0f, 99999.9f) : 0.0f;
    number(-36, y + 28, dis, 6, 1);
    number(30, y + 28, static_cast<float>(of_ete_hrs), 2, 0);
    number(48, y + 28, static_cast<float>(of_ete_min), 2, 0);
  }
  const char* label = nullptr;
  switch (kind) {
    case FMS_EMPTY: label = "???"; break;
    case FMS_APT: label = "APT"; break;
    case FMS_VOR: label = "VOR"; break;
    case FMS_NDB: label = "NDB"; break;
    case FMS_FIX: label = "FIX"; break;
    case FMS_LATLON: label = "L/L"; break;
    default: break;
  }
  if (label) text(kOFWhite, -60, y + 58, label);
  text(kOFWhite, -36, y + 58, of_text(nav.fms_idstr[d], NAV_FMS_ID_CHARS));
  const float cursor_x = 6.0f * static_cast<float>(of_entry_char);
  if (of_entry_alt == 0) text(kOFWhite, cursor_x - 36.0f, y + 56, "_");
  text(kOFWhite, -18, y + 38, of_text(nav.fms_altstr[d], NAV_FMS_ALT_CHARS));
  if (of_entry_alt == 1) text(kOFWhite, cursor_x - 18.0f, y + 36, "_");
}

std::string of_name_line(int d) {
  const int kind = nav.fms_type[d];
  if (kind == FMS_LATLON) return "\t ---lat ----lon";
  if (kind == FMS_EMPTY) return "";
  return FMS_entry_db_name(d);
}

bool of_box(float x, float y, float h) {
  return OLD_but_mouse_region(x - h, y - h, x + h, y + h, 0) != 0;
}

void of_reset_cursor() { of_entry_char = of_entry_alt = 0; }

// One key of the keypad; returns the entry the commit step is to work on.
int of_keypad_key(char key) {
  const int d = of_shown();
  int tickled = d;
  FMS_keypad_edit(d, key, key == ' ', of_entry_alt, &of_entry_char);
  // The load key commits the entry before the active one as it was before the load.
  if (key == 'o') tickled = load_FMS_plan(0);
  if (key == 's') save_FMS_plan();
  return tickled;
}

int of_keys(const fms_layout_struct& L) {
  int tickled = -1;
  // Line-select keys: the identifier, the name and the altitude line.
  FMS_line_select_keys(L, of_box, &of_entry_char, &of_entry_alt);
  // Upper big row: clear all, previous, next, clear entry, activate.
  for (int k = 0; k < 5; ++k) {
    if (!of_box(FMS_BIG_KEY_X[k], L.y_top_big_row, L.big_btn_size)) continue;
    const int d = of_shown();
    switch (k) {
      case 0:
        tickled = 0;
        for (int e = 0; e < NAV_FMS_ENTRIES; ++e) clear_an_entry(e);
        of_reset_cursor();
        nav.fms_next_index = 0;
        break;
      case 1:
      case 2:
        tickled = d;
        nav.fms_disp_index = intlim(d + (k == 1 ? -1 : 1), 0, kOFLast);
        of_reset_cursor();
        break;
      case 3:
        // The whole field is cleared behind the tab and two blanks, so no stale character of the
        // old identifier is left to follow a shorter new one.
        nav.fms_type[d] = FMS_EMPTY;
        std::memset(nav.fms_idstr[d], 0, NAV_FMS_ID_CHARS);
        std::memcpy(nav.fms_idstr[d], "\t  ", 3);
        std::memset(nav.fms_altstr[d], 0, NAV_FMS_ALT_CHARS);
        of_reset_cursor();
        break;
      default:
        nav.fms_next_index = d;
        nav.gps_type = nav.fms_type[d];
        nav.gps_use_index = nav.fms_index[d];
        break;
    }
  }
  // Lower big row: the kinds.
  for (int k = 0; k < 5; ++k) {
    if (!of_box(FMS_BIG_KEY_X[k], L.y_bot_big_row, L.big_btn_size)) continue;
    const int d = of_shown();
    nav.fms_type[d] = FMS_KIND_KEYS[k];
    tickled = d;
  }
  // Sign key: flips the identifier's character at the cursor and steps as on an L-L identifier;
  // in altitude mode the cursor stays on the altitude text's five places.
  if (of_box(L.bus_osx + 64.0f, L.but_dy - 22.0f + L.bus_osy, L.sma_btn_size)) {
    const int d = of_shown();
    char& c = nav.fms_idstr[d][intlim(of_entry_char, 0, kOFLatLonLast)];
    c = c == '-' ? '+' : '-';
    if (of_entry_alt)
      of_entry_char = FMS_cursor_advance(intlim(of_entry_char, 0, kOFAltLast), kOFAltLast, false);
    else
      of_entry_char = FMS_cursor_advance(intlim(of_entry_char, 0, kOFLatLonLast), kOFLatLonLast, true);
  }
  // Keypad, column by column.
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 5; ++j) {
      const float x = L.bus_osx + 17.0f * static_cast<float>(i) - 55.0f;
      const float y = L.bus_osy - 26.0f - static_cast<float>(j) * L.but_dy;
      if (of_box(x, y, L.sma_btn_size)) tickled = of_keypad_key(FMS_KEYPAD[j][i]);
    }
  return tickled;
}

void of_commit(int t) {
  if (t < 0 || t > kOFLast) return;
  // Typed entries are looked up near the aircraft.
  FMS_commit_entry(t, of_entry_alt, static_cast<float>(flt[0].dob_lat),
                   static_cast<float>(flt[0].dob_lon));
  if (t == 0) of_gps_to(0);
}

}  // namespace

int OLD_fms_alt_of(const char* text, size_t dim, int* feet) {
  if (!text) return 0;
  const size_t n = strnlen(text, dim);
  size_t k = 0;
  bool negative = false;
  if (n > 0 && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    k = 1;
  }
  if (k == n || n - k > 9) return 0;
  int v = 0;
  for (; k < n; ++k) {
    if (text[k] < '0' || text[k] > '9') return 0;
    v = v * 10 + (text[k] - '0');
  }
  *feet = negative ? -v : v;
  return 1;
}

void OLD_fms_leg_pass() {
  of_legs();
  of_hand_off();
  of_time_to_go();
  if (of_old_next != nav.fms_next_index) {
    of_old_next = nav.fms_next_index;
    nav.fms_disp_index = intlim(nav.fms_next_index, 0, kOFLast);
  }
}

void OLD_update_FMS() {
  if (!ins_avio || (ins_type != 207 && ins_type != 208)) return;
  const fms_layout_struct& L = ins_type == 208 ? kOFSmall : kOFFull;
  if (mnw.puff1) OLD_fms_leg_pass();
  of_page(L);
  of_commit(of_keys(L));
  OLD_OGL_string(kOFAmber, -60, L.txt_y_os + 48, of_name_line(of_shown()).c_str(), kOFNoWrap,
                 kOFFont);
}

old_fms_state_struct OLD_fms_state() {
  return {of_dis_to_go_nm, of_ete_hrs, of_ete_min, of_old_next, of_entry_char, of_entry_alt};
}

void OLD_fms_reset_statics() {
  of_dis_to_go_nm = 0.0f;
  of_ete_hrs = of_ete_min = 0;
  of_old_next = -1;
  of_entry_char = of_entry_alt = 0;
}
