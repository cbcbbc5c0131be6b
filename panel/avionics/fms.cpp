// The flight-management unit: keys, keypad entry, entry resolution and the display of one
// flight-plan entry at a time (types 207 and 208), and the entry into the leg sequencing.
//
// A call with plot 1 runs, in this order: layout, the 57 key boxes (line-select keys, top row,
// type keys, sign key, keypad), the resolution of the one entry a key marked, the display. The
// indices of the plan are written by plug-ins and peers too, so each is limited to 0..99 where
// this unit uses it.
#include "panel/avionics/fms.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "panel/avionics/flight_plan.h"
#include "panel/avionics/fms_internal.h"
#include "panel/avionics/gps.h"
#include "panel/hot_spots.h"
#include "panel/panel_text.h"

namespace {

int entry_chr = 0;  // the identifier or altitude character the next keypad key writes
int entry_alt = 0;  // 1 while the keypad writes the altitude text

constexpr int kFmsLast = NAV_FMS_ENTRIES - 1;
constexpr int kFmsLatLonChars = FMS_LATLON_LAST;

// The page stands above the big keys, between the line-select keys; the unit's face is tall
// enough for it over the keypad.
constexpr fms_layout_struct kFmsFull = {0, -2, 9, 7, 12, -6, 15, -5, 0};
constexpr fms_layout_struct kFmsSmall = {-17, -12, 6, 5, 4, -8, 10, -4, 4};


int fms_shown() { return intlim(nav.fms_disp_index, 0, kFmsLast); }

bool fms_box(float x, float y, float half) {
  return but_mouse_region(x - half, y - half, x + half, y + half, 0) != 0;
}

void fms_clear_plan() {
  const float lat = static_cast<float>(flt[0].dob_lat), lon = static_cast<float>(flt[0].dob_lon);
  const int ilat = std::isfinite(lat) ? static_cast<int>(fltlim(std::fabs(lat) * 100.0f, 0, 1e6f)) : 0;
  const int ilon = std::isfinite(lon) ? static_cast<int>(fltlim(std::fabs(lon) * 100.0f, 0, 1e6f)) : 0;
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) clear_an_entry(e);
  entry_chr = entry_alt = 0;
  nav.fms_next_index = 1;
  nav.fms_disp_index = 1;
  nav.fms_type[0] = FMS_LATLON;
  char* id = nav.fms_idstr[0];
  id[0] = lat < 0 ? '-' : '+';
  id[1] = int_to_chr(ilat / 1000 % 10);
  id[2] = int_to_chr(ilat / 100 % 10);
  id[4] = int_to_chr(ilat / 10 % 10);
  id[5] = int_to_chr(ilat % 10);
  id[7] = lon < 0 ? '-' : '+';
  id[8] = int_to_chr(ilon / 10000 % 10);
  id[9] = int_to_chr(ilon / 1000 % 10);
  id[10] = int_to_chr(ilon / 100 % 10);
  id[12] = int_to_chr(ilon / 10 % 10);
  id[13] = int_to_chr(ilon % 10);
}

void fms_resolve(int t) {
  if (t < 0 || t > kFmsLast) return;
  // Looked up near the entry before it, where the plan will be when it gets there.
  float ref_lat = static_cast<float>(flt[0].dob_lat), ref_lon = static_cast<float>(flt[0].dob_lon);
  if (t > 0) {
    ref_lat = nav.fms_lat[t - 1];
    ref_lon = nav.fms_lon[t - 1];
  }
  FMS_commit_entry(t, entry_alt, ref_lat, ref_lon);
}

// The value's last n digits with leading zeros.
std::string fms_digits(long long v, int n) {
  std::string s(static_cast<size_t>(n), '0');
  for (int k = n - 1; k >= 0; --k, v /= 10) s[static_cast<size_t>(k)] = int_to_chr(static_cast<int>(v % 10));
  return s;
}

std::string fms_name_of(int d) {
  if (nav.fms_type[d] == FMS_LATLON) return "\t   ---lat ----lon";
  return FMS_entry_db_name(d);
}

void fms_draw(const fms_layout_struct& L) {
  const int d = fms_shown();
  const float x0 = -60.0f, y = L.txt_y_os;
  const float cdx = tex_dx_vis[3] / TXT_DIM;
  TEXT_plot_string(x0, y + 65, "Plan Segment", 0, 2);
  TEXT_plot_string(x0 + 13 * cdx, y + 65, fms_digits(d + 1, 2), 0, 2);
  if (entry_alt == 0) TEXT_plot_string(x0 + (entry_chr + 4) * cdx, y + 53, "_", 0, 2);
  else TEXT_plot_string(x0 + (entry_chr + 7) * cdx, y + 33, "_", 0, 2);
  const int type = nav.fms_type[d];
  if (type == FMS_EMPTY) return;
  TEXT_plot_string(x0, y + 55, FMS_entry_label(type), 0, 2);
  if (nav.fms_idstr[d][0] == 0) return;
  TEXT_plot_string(x0 + 4 * cdx, y + 55,
                   std::string(nav.fms_idstr[d], strnlen(nav.fms_idstr[d], NAV_FMS_ID_CHARS)), 0, 2);
  TEXT_plot_string(x0, y + 45, fms_name_of(d), 0, 2);
  TEXT_plot_string(x0, y + 35, "fly at", 0, 2);
  TEXT_plot_string(x0 + 7 * cdx, y + 35,
                   std::string(nav.fms_altstr[d], strnlen(nav.fms_altstr[d], NAV_FMS_ALT_CHARS)), 0, 2);
  TEXT_plot_string(x0 + 13 * cdx, y + 35, "ft", 0, 2);
  TEXT_plot_string(x0, y + 25, "dis", 0, 2);
  const float dis = std::isfinite(dis_to_go_nm) ? std::fabs(dis_to_go_nm) : 0.0f;
  const long long tenths = static_cast<long long>(fltlim(dis, 0.0f, 1e9f) * 10.0f);
  TEXT_plot_string(x0 + 4 * cdx, y + 25, fms_digits(tenths / 10, 5) + "." + fms_digits(tenths % 10, 1), 0, 2);
  TEXT_plot_string(x0 + 12 * cdx, y + 25, "nm ete", 0, 2);
  TEXT_plot_string(x0 + 19 * cdx, y + 25, fms_digits(std::abs(ete_hrs), 2), 0, 2);
  TEXT_plot_string(x0 + 21 * cdx, y + 25, ":", 0, 2);
  TEXT_plot_string(x0 + 22 * cdx, y + 25, fms_digits(std::abs(ete_min), 2), 0, 2);
}

void fms_panel_unit() {
  const fms_layout_struct& L = ins_type == 208 ? kFmsSmall : kFmsFull;
  int tickled_index = -1;

  // Line-select keys: rows 1 and 2 the identifier, row 3 the altitude.
  FMS_line_select_keys(L, fms_box, &entry_chr, &entry_alt);

  // Top row: clear plan, previous, next, delete, direct-to.
  for (int k = 0; k < 5; ++k) {
    if (!fms_box(FMS_BIG_KEY_X[k], L.y_top_big_row, L.big_btn_size)) continue;
    const int d = fms_shown();
    switch (k) {
      case 0:
        fms_clear_plan();
        tickled_index = 0;
        break;
      case 1:
      case 2:
        tickled_index = d;
        nav.fms_disp_index = intlim(d + (k == 1 ? -1 : 1), 0, kFmsLast);
        entry_chr = entry_alt = 0;
        break;
      case 3:
        clear_an_entry(d);
        entry_chr = entry_alt = 0;
        break;
      default:
        nav.fms_next_index = d;
        nav.gps_type = nav.fms_type[d];
        nav.gps_use_index = nav.fms_index[d];
        break;
    }
  }

  // Type keys.
  for (int k = 0; k < 5; ++k) {
    if (!fms_box(FMS_BIG_KEY_X[k], L.y_bot_big_row, L.big_btn_size)) continue;
    const int d = fms_shown();
    clear_an_entry(d);
    nav.fms_type[d] = FMS_KIND_KEYS[k];
    tickled_index = d;
  }

  // Sign key: flips the sign at the cursor and steps as on an L-L identifier.
  if (fms_box(L.bus_osx + 64, L.bus_osy + L.but_dy - 22, L.sma_btn_size)) {
    char& c = nav.fms_idstr[fms_shown()][intlim(entry_chr, 0, kFmsLatLonChars)];
    c = c == '-' ? '+' : '-';
    entry_chr = FMS_cursor_advance(intlim(entry_chr, 0, kFmsLatLonChars), kFmsLatLonChars, true);
  }

  // Keypad, column by column.
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 5; ++j) {
      if (!fms_box(L.bus_osx - 55 + 17 * i, L.bus_osy - 26 - L.but_dy * j, L.sma_btn_size)) continue;
      const char key = FMS_KEYPAD[j][i];
      const int d = fms_shown();
      tickled_index = d;
      const int type = nav.fms_type[d];
      if (type != FMS_EMPTY) FMS_keypad_edit(d, key, key == ' ', entry_alt, &entry_chr);
      if (key == 'o') tickled_index = load_FMS_plan(1);
      if (key == 's') save_FMS_plan();
    }

  fms_resolve(tickled_index);
  fms_draw(L);
}

}  // namespace

std::vector<fms_key_struct> FMS_keys(int type) {
  std::vector<fms_key_struct> keys;
  if (type != 207 && type != 208) return keys;
  const fms_layout_struct& L = type == 208 ? kFmsSmall : kFmsFull;
  // The line-select keys as the unit asks for them, none pressed.
  static std::vector<fms_key_struct>* line_select;
  line_select = &keys;
  int chr = 0, alt = 0;
  const auto note = [](float x, float y, float half) {
    const int index = static_cast<int>(line_select->size());
    line_select->push_back({x, y, half, FMS_KEYS_LINE_SELECT, index});
    return false;
  };
  FMS_line_select_keys(L, note, &chr, &alt);
  for (int k = 0; k < 5; ++k)
    keys.push_back({FMS_BIG_KEY_X[k], L.y_top_big_row, L.big_btn_size, FMS_KEYS_TOP_ROW, k});
  for (int k = 0; k < 5; ++k)
    keys.push_back({FMS_BIG_KEY_X[k], L.y_bot_big_row, L.big_btn_size, FMS_KEYS_TYPE_ROW, k});
  keys.push_back({L.bus_osx + 64, L.bus_osy + L.but_dy - 22, L.sma_btn_size, FMS_KEYS_SIGN, 0});
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 5; ++j)
      keys.push_back({L.bus_osx - 55 + 17 * i, L.bus_osy - 26 - L.but_dy * j, L.sma_btn_size,
                      FMS_KEYS_KEYPAD, 5 * i + j});
  return keys;
}

void update_FMS(int plot) {
  if (plot == 0) {
    // Outside a slot the main bus decides, not what the last drawn slot left behind.
    if (avio_working(0)) FMS_legs_pass();
    return;
  }
  if (!ins_avio || (ins_type != 207 && ins_type != 208)) return;
  fms_panel_unit();
}

void clear_an_entry(int e) {
  if (e < 0 || e >= NAV_FMS_ENTRIES) return;
  nav.fms_type[e] = 0;
  std::memset(nav.fms_idstr[e], 0, sizeof(nav.fms_idstr[e]));
  std::memset(nav.fms_altstr[e], 0, sizeof(nav.fms_altstr[e]));
  nav.fms_lat[e] = 0.0f;
  nav.fms_lon[e] = 0.0f;
}

int FMS_entry_chr() { return entry_chr; }
int FMS_entry_alt() { return entry_alt; }

void FMS_reset_statics() {
  entry_chr = entry_alt = 0;
  dis_to_go_nm = 0.0f;
  ete_hrs = ete_min = 0;
  old_fms_next_index = -1;
}
