// The GPS unit. The target (nav.gps_type, gps_use_index and the remembered index of each kind) is
// global: every GPS head, the key commands and the flight plan share it, and the world's radio
// stage turns it into course, distance and deviation on receiver 4.
//
// The indices are written by plug-ins and peers too, so every list read tests its index at use;
// outside the list nothing is copied or shown. Every copy into nav.nav_id[4] clears the whole
// field first, so nothing of an older, longer identifier follows the new one's terminator.
#include "panel/avionics/gps.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "panel/avionics/gps_internal.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_text.h"

namespace {

// 0: the knob scrolls the list (cursor on the name line); 1..5: it changes that identifier
// character.
int scroll_mode = 0;

constexpr int kGpsReceiver = 4;
constexpr int kGpsFailItem = 21;
constexpr int kKindAirport = 1, kKindNdb = 2, kKindVor = 3, kKindFix = 11, kKindPlan = 13;
constexpr int kCharCodes = 37;  // space, the digits and the letters; the hyphen is never made

struct gps_layout_struct {
  float apt_x, apt_y, vor_x, vor_y, ndb_x, ndb_y, fix_x, fix_y;
  float up_x, up_y, down_x, down_y, left_x, left_y, right_x, right_y;
  float ox, oy;
};
constexpr gps_layout_struct kLayouts[3] = {
    {64, 12, 64, -3, 64, -18, 64, -33, 63, 40, 63, 20, 53, 30, 73, 30, -7, -4},
    {-65, 25, -65, 10, -65, -5, -65, -20, -25, -45, -5, -45, 15, -45, 35, -45, 17, -6},
    {-50, -16, -25, -16, -50, -33, -25, -33, 25, -16, 25, -33, 0, -16, 50, -16, 10, -4},
};

char* gps_id() { return nav.nav_id[kGpsReceiver]; }

// Copies a text of at most `dim` characters into the GPS identifier, the rest of the field zero.
void set_gps_id(const char* text, size_t dim) {
  std::memset(gps_id(), 0, NAV_RCV_ID_TEXT);
  const size_t n = strnlen(text, dim < NAV_RCV_ID_TEXT - 1 ? dim : NAV_RCV_ID_TEXT - 1);
  std::memcpy(gps_id(), text, n);
}

int list_size(int kind) {
  if (kind == kKindAirport) return static_cast<int>(vec_apt.size());
  if (kind == kKindFix) return static_cast<int>(vec_fix.size());
  return static_cast<int>(vec_nav.size());
}
bool in_list(int kind, int i) { return i >= 0 && i < list_size(kind); }

int plan_entry() { return intlim(nav.fms_next_index, 0, NAV_FMS_ENTRIES - 1); }

// The identifier of entry i of the kind's list into nav_id[4]; nothing when i is outside it. A
// flight-plan point takes the active entry's identifier and reads no list.
void copy_target_id(int kind, int i) {
  if (kind == kKindPlan) {
    set_gps_id(nav.fms_idstr[plan_entry()], NAV_FMS_ID_CHARS);
    return;
  }
  if (!in_list(kind, i)) return;
  if (kind == kKindAirport) set_gps_id(vec_apt[i].apt_id, sizeof vec_apt[i].apt_id);
  else if (kind == kKindFix) set_gps_id(vec_fix[i].fix_name, sizeof vec_fix[i].fix_name);
  else set_gps_id(vec_nav[i].nav_id, sizeof vec_nav[i].nav_id);
}

int* remembered_index(int kind) {
  switch (kind) {
    case kKindAirport: return &nav.gps_apt_index;
    case kKindVor: return &nav.gps_vor_index;
    case kKindNdb: return &nav.gps_ndb_index;
    case kKindFix: return &nav.gps_fix_index;
    default: return nullptr;
  }
}

// A whole number of `places` digits, leading zeros kept.
std::string digits(long long n, int places) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", places, n);
  return buf;
}
float finite_or_0(float v) { return std::isfinite(v) ? v : 0.0f; }
float limit(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

void draw_unit(int type, const gps_layout_struct& g, int side) {
  // Kind lamps.
  const int kind = nav.gps_type;
  if (type == 206) {
    int f = -1;
    if (kind == kKindAirport) f = 0;
    if (kind == kKindVor) f = 1;
    if (kind == kKindNdb) f = 2;
    if (kind == kKindFix) f = 3;
    if (f >= 0) plot_ins_overlay(g.ox - 54, g.oy + 33, 0, f, 4, 1, 0, 0);
  } else {
    plot_ins_overlay(g.apt_x, g.apt_y, 0, kind == kKindAirport, 2, 1, 0, 0);
    plot_ins_overlay(g.vor_x, g.vor_y, 0, kind == kKindVor, 2, 1, 0, 0);
    plot_ins_overlay(g.ndb_x, g.ndb_y, 0, kind == kKindNdb, 2, 1, 0, 0);
    plot_ins_overlay(g.fix_x, g.fix_y, 0, kind == kKindFix, 2, 1, 0, 0);
  }

  // Name and identifier.
  std::string name;
  const int i = nav.gps_use_index;
  if (kind == kKindAirport) {
    if (in_list(kind, i)) name = vec_apt[i].apt_name;
  } else if (kind != kKindFix && kind != kKindPlan) {
    if (in_list(kind, i)) name = vec_nav[i].nav_name;
  }
  if (name.size() > 19) name.resize(19);
  const float ox = g.ox, oy = g.oy;
  const float c = tex_dx_vis[3] / 53.0f;
  TEXT_plot_string(ox - 65, oy + 18, name, 0, 2);
  const std::string id(gps_id(), strnlen(gps_id(), NAV_RCV_ID_TEXT));
  TEXT_plot_string(ox - 65, oy + 9, id, 0, 2);
  if (scroll_mode == 0) TEXT_plot_string(ox - 65, oy + 16, "_", 0, 2);
  else TEXT_plot_string(ox - 65 + (scroll_mode - 1) * c, oy + 7, "_", 0, 2);

  // Course, distance, speed and time to go.
  const float crs = std::fmod(finite_or_0(nav.act_crs_mag[kGpsReceiver]), 360.0f);
  const float crs_deg = crs < 0.0f ? crs + 360.0f : crs;
  TEXT_plot_string(ox - 40, oy + 9, digits(static_cast<long long>(crs_deg) % 1000, 3), 0, 2);
  TEXT_plot_string(ox - 40 + 4 * c, oy + 9, "mag", 0, 2);
  const float dist = limit(finite_or_0(nav.dme_dist_nm[kGpsReceiver]), 0.0f, 9999.0f);
  const long long tenths = static_cast<long long>(dist * 10.0f);
  TEXT_plot_string(ox, oy + 9, digits(tenths / 10, 4) + "." + digits(tenths % 10, 1), 0, 2);
  TEXT_plot_string(ox + 7 * c, oy + 9, "nm", 0, 2);
  const float kts = limit(finite_or_0(flt[0].V_msc * con.msctokts), 0.0f, 9999.0f);
  TEXT_plot_string(ox - 40, oy, digits(static_cast<long long>(kts), 4), 0, 2);
  TEXT_plot_string(ox - 40 + 5 * c, oy, "kt", 0, 2);
  const float min = limit(dist / (kts <= 1.0f ? 1.0f : kts) * 60.0f, 0.0f, 999.0f);
  TEXT_plot_string(ox + 10, oy, digits(static_cast<long long>(min), 3), 0, 2);
  TEXT_plot_string(ox + 10 + 4 * c, oy, "min", 0, 2);

  // Course-deviation bar.
  if (type != 206) {
    TEXT_plot_string(ox - 25, oy - 9, "|", 0, 2);
    TEXT_plot_string(ox, oy - 9, "|", 0, 2);
    TEXT_plot_string(ox + 25, oy - 9, "|", 0, 2);
    const float dev = limit(5.0f * finite_or_0(nav.hdef_dots[kGpsReceiver][side]), -25.0f, 25.0f);
    TEXT_plot_string(ox + dev, oy - 9, "o", 0, 2);
  }
}

}  // namespace

void update_GPS(int input) {
  // Inside the panel pass the slot's power and side; a command from a key or the hardware comes
  // between passes and takes the main bus and the pilot's side.
  const bool in_slot = input == 0;
  if (in_slot && (ins_type < 204 || ins_type > 206)) return;
  const int power = in_slot ? ins_avio : avio_working(0);
  if (!power || nav.nav_power[kGpsReceiver] == 0 || flt[0].fail_stat[kGpsFailItem] == FLT_FAILED)
    return;
  const gps_layout_struct& g = kLayouts[in_slot ? ins_type - 204 : 0];

  // Presses: the mouse in the panel frame, one press per command otherwise.
  bool apt = false, vor = false, ndb = false, fix = false;
  bool up = false, down = false, left = false, right = false, held_on = false;
  if (in_slot) {
    auto kind_button = [](float x, float y) {
      return but_mouse_region(x - 8, y - 8, x + 8, y + 8, 0) != 0;
    };
    apt = kind_button(g.apt_x, g.apt_y);
    vor = kind_button(g.vor_x, g.vor_y);
    ndb = kind_button(g.ndb_x, g.ndb_y);
    fix = kind_button(g.fix_x, g.fix_y);
    auto step_button = [](float x, float y) {
      return but_mouse_region(x - 6, y - 6, x + 6, y + 6, 1) != 0;
    };
    up = step_button(g.up_x, g.up_y);
    down = step_button(g.down_x, g.down_y);
    left = step_button(g.left_x, g.left_y);
    right = step_button(g.right_x, g.right_y);
    held_on = (up || down || left || right) && !mnw.mouse_clicked;
  } else {
    // The kind the cycle steps to is decided from the kind before the press.
    const int k = nav.gps_type;
    apt = input == 10 || (input == 3 && k == kKindVor);
    vor = input == 11 || (input == 3 && k == kKindNdb);
    ndb = input == 12 || (input == 3 && k == kKindFix);
    fix = input == 13 || (input == 3 && k == kKindAirport);
    left = input == -2;
    right = input == 2;
    down = input == -1;
    up = input == 1;
  }
  if (apt) GPS_select_kind(kKindAirport);
  if (vor) GPS_select_kind(kKindVor);
  if (ndb) GPS_select_kind(kKindNdb);
  if (fix) GPS_select_kind(kKindFix);
  if (left) GPS_move_cursor(&scroll_mode, -1);
  if (right) GPS_move_cursor(&scroll_mode, 1);

  // A held button runs at 200 steps a second.
  int size = 1;
  if (held_on) size = GPS_held_step_size();
  int m = 0;
  if (down) m = size;
  if (up) m = -size;
  if (m != 0) GPS_step_target(scroll_mode, m);
  if (!in_slot) return;

  // The identifier follows the list, or the list follows the identifier being spelled (looked
  // up once a second: the walk covers a whole list).
  GPS_follow(scroll_mode);

  draw_unit(ins_type, g, ins_copi01 == 1 ? 1 : 0);
}

void get_targ_for_index(int index) {
  if (index < 0 || index >= NAV_FMS_ENTRIES) return;
  set_gps_id(nav.fms_idstr[index], NAV_FMS_ID_CHARS);
  nav.gps_type = nav.fms_type[index];
  nav.gps_use_index = nav.fms_index[index];
  const std::string alt(nav.fms_altstr[index], strnlen(nav.fms_altstr[index], NAV_FMS_ALT_CHARS));
  for (char ch : alt)
    if (!(ch >= '0' && ch <= '9') && ch != '+' && ch != '-') return;
  // Outside the panel pass the side is the pilot's.
  if (nav.HSIsel[0] != 2 || nav.mode_hnav != 19) return;
  const int value = str_to_int(alt);
  if (value > 0) {
    nav.alt_hold_ft_use = static_cast<float>(value);
    nav.alt_hold_ft_dial = static_cast<float>(value);
  }
}

void GPS_select_kind(int kind) {
  int* r = remembered_index(kind);
  if (!r) return;
  nav.gps_type = kind;
  nav.gps_use_index = *r;
  copy_target_id(kind, nav.gps_use_index);
}

void GPS_move_cursor(int* mode, int step) {
  const int lo = nav.gps_type == kKindFix ? 1 : 0;
  long long m = static_cast<long long>(*mode) + step;
  m = ((m - lo) % 5 + 5) % 5 + lo;
  *mode = static_cast<int>(m);
}

void GPS_step_target(int mode, int m) {
  if (mode == 0) {
    const int kind = nav.gps_type;
    if (kind == kKindAirport || kind == kKindFix) {
      const long long n = list_size(kind);
      if (n <= 0) return;
      long long i = (static_cast<long long>(nav.gps_use_index) + m) % n;
      if (i < 0) i += n;
      nav.gps_use_index = static_cast<int>(i);
    } else {
      int first = static_cast<int>(vec_nav.size());
      for (size_t i = 0; i < vec_nav.size(); ++i)
        if (vec_nav[i].type == kind) {
          first = static_cast<int>(i);
          break;
        }
      nav.gps_use_index = first;
    }
    return;
  }
  if (mode < 1 || mode > 5) return;
  // Past the identifier's end the gap is filled with blanks and the new character ends the text,
  // so no stale byte behind the old terminator shows. The terminator itself counts as "0".
  char* id = gps_id();
  const int p = mode - 1;
  const int n = static_cast<int>(strnlen(id, NAV_RCV_ID_TEXT));
  int old = char_to_code(id[p]);
  if (p > n) old = 0;
  for (int k = n; k < p; ++k) id[k] = ' ';
  const long long code = ((static_cast<long long>(old) + m) % kCharCodes + kCharCodes) % kCharCodes;
  id[p] = code_to_char(static_cast<int>(code));
  if (p >= n) id[p + 1] = 0;
}


void GPS_follow(int mode) {
  if (mode == 0) {
    copy_target_id(nav.gps_type, nav.gps_use_index);
  } else if (mnw.puff1) {
    const std::string id(gps_id(), strnlen(gps_id(), NAV_RCV_ID_TEXT));
    get_index_from_id(id, nav.gps_type, &nav.gps_use_index, static_cast<float>(flt[0].dob_lat),
                      static_cast<float>(flt[0].dob_lon));
  }
  if (int* r = remembered_index(nav.gps_type)) *r = nav.gps_use_index;
}

int GPS_held_step_size() {
  const float per_frame = mnw.prd_FM * 200.0f;
  return std::isfinite(per_frame) ? static_cast<int>(limit(per_frame, 1.0f, 200.0f)) : 1;
}

void GPS_reset_statics() { scroll_mode = 0; }
