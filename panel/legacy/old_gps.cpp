// The legacy GPS heads. The destination (kind, list index, remembered indices, identifier) is the
// aircraft's one GPS target in `nav`, chosen by the rules every GPS head shares (gps.h); this file
// keeps the legacy buttons, their edit position and the display. Indices are written by plug-ins
// and the preferences file too, so every list read tests its index first.
#include "panel/legacy/old_gps.h"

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
#include "panel/avionics/gps.h"
#include "panel/legacy/old_gps_internal.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_text.h"

namespace {

// 0: up and down step the list; 1..5: they change that character of the identifier. Shared by
// every legacy GPS head and kept across kind changes.
int og_scroll_mode = 0;

constexpr int kOGReceiver = 4;
constexpr int kOGAirport = 1, kOGNdb = 2, kOGVor = 3, kOGFix = 11, kOGUserFix = 13;
constexpr int kOGNameChars = 19;
constexpr int kOGWhite = 43, kOGAmber = 55;
constexpr float kOGNoWrap = 9999.0f;

struct og_layout_struct {
  float apt_x, apt_y, vor_x, vor_y, ndb_x, ndb_y, fix_x, fix_y;
  float up_x, up_y, down_x, down_y, left_x, left_y, right_x, right_y;
  float osx, osy;
  int font;
};
constexpr og_layout_struct kOGLayouts[3] = {
    {64, 11, 64, -4, 64, -19, 64, -34, 63, 40, 63, 20, 53, 30, 73, 30, -7, -4, 111},
    {-64, 25, -64, 10, -64, -5, -64, -20, -25, -45, -5, -45, 15, -45, 35, -45, 17, -6, 111},
    {-50, -16, -25, -16, -50, -33, -25, -33, 25, -16, 25, -33, 0, -16, 50, -16, 10, -3, 114},
};

bool og_kind_button(float x, float y) {
  return OLD_but_mouse_region(x - 8, y - 8, x + 8, y + 8, 0) != 0;
}
bool og_step_button(float x, float y) {
  return OLD_but_mouse_region(x - 6, y - 6, x + 6, y + 6, mnw.delay_dragging) != 0;
}

float og_finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// The name of the destination record, at most 19 characters; empty outside its list.
std::string og_name_line() {
  const int kind = nav.gps_type, i = nav.gps_use_index;
  if (kind == kOGUserFix) return "User-Defined Fix";
  if (kind == kOGFix) return "";
  std::string name;
  if (kind == kOGAirport) {
    if (i >= 0 && static_cast<size_t>(i) < vec_apt.size())
      name = vec_apt[static_cast<size_t>(i)].apt_name.substr(0, kOGNameChars);
  } else if (i >= 0 && static_cast<size_t>(i) < vec_nav.size()) {
    name = vec_nav[static_cast<size_t>(i)].nav_name.substr(0, kOGNameChars);
  }
  return name;
}

void og_text(float x, float y, int col, const std::string& s, const og_layout_struct& L) {
  OLD_OGL_string(col, L.osx + x, L.osy + y, s.c_str(), kOGNoWrap, L.font);
}
void og_number(float x, float y, float v, int dig, int dec, const og_layout_struct& L) {
  OLD_OGL_number(kOGAmber, L.osx + x, L.osy + y, v, dig, dec, 0, L.font);
}

void og_display(const og_layout_struct& L) {
  const int side = ins_copi01 == 1 ? 1 : 0;
  og_text(-66, 20, kOGWhite, og_name_line(), L);
  const char* id = nav.nav_id[kOGReceiver];
  og_text(-66, 10, kOGWhite, std::string(id, strnlen(id, NAV_RCV_ID_TEXT)), L);
  if (og_scroll_mode == 0) og_text(-65, 18, kOGWhite, "_", L);
  else og_text(-65.0f + 6.0f * static_cast<float>(og_scroll_mode - 1), 8, kOGWhite, "_", L);

  float crs = std::fmod(og_finite(nav.sel_crs_mag[kOGReceiver][side]), 360.0f);
  if (crs < 0.0f) crs += 360.0f;
  og_number(-36, 10, crs, 3, 0, L);
  og_text(-18, 10, kOGAmber, "mag", L);
  const float dist = fltlim(og_finite(nav.dme_dist_nm[kOGReceiver]), 0.0f, 9999.0f);
  og_number(6, 10, dist, 5, 1, L);
  og_text(36, 10, kOGAmber, "nm", L);
  const float kts = fltlim(og_finite(flt[0].V_msc * con.msctokts), 0.0f, 9999.0f);
  og_number(-66, 0, kts, 4, 0, L);
  og_text(-42, 0, kOGAmber, "kt", L);
  const float minutes = fltlim(dist / (kts < 1.0f ? 1.0f : kts) * 60.0f, 0.0f, 999.0f);
  og_number(6, 0, minutes, 3, 0, L);
  og_text(24, 0, kOGAmber, "min", L);

  if (ins_type == 206) return;
  og_text(-25, -10, kOGWhite, "|", L);
  og_text(0, -10, kOGWhite, "|", L);
  og_text(25, -10, kOGWhite, "|", L);
  const float dev = fltlim(10.0f * og_finite(nav.hdef_dots[kOGReceiver][side]), -25.0f, 25.0f);
  og_text(dev, -10, kOGWhite, "o", L);
}

void og_lit_kind(const og_layout_struct& L) {
  int state = -1;
  float x = 0.0f, y = 0.0f;
  switch (nav.gps_type) {
    case kOGAirport: state = 0, x = L.apt_x, y = L.apt_y; break;
    case kOGVor: state = 1, x = L.vor_x, y = L.vor_y; break;
    case kOGNdb: state = 2, x = L.ndb_x, y = L.ndb_y; break;
    case kOGFix: state = 3, x = L.fix_x, y = L.fix_y; break;
    default: return;
  }
  if (ins_type == 206) OLD_plot_INS_handle(-40, 28, state);
  else OLD_plot_INS_handle(x * ins_size, y * ins_size, state);
}

}  // namespace

void OLD_update_GPS(int input) {
  (void)input;  // the loop passes 0: draw and take the mouse
  if (!ins_avio || ins_type < 204 || ins_type > 206) return;
  const og_layout_struct& L = kOGLayouts[ins_type - 204];

  // Every control is read before any acts.
  const bool apt = og_kind_button(L.apt_x, L.apt_y);
  const bool vor = og_kind_button(L.vor_x, L.vor_y);
  const bool ndb = og_kind_button(L.ndb_x, L.ndb_y);
  const bool fix = og_kind_button(L.fix_x, L.fix_y);
  const bool left = og_step_button(L.left_x, L.left_y);
  const bool right = og_step_button(L.right_x, L.right_y);
  const bool up = og_step_button(L.up_x, L.up_y);
  const bool down = og_step_button(L.down_x, L.down_y);

  if (apt) GPS_select_kind(kOGAirport);
  if (vor) GPS_select_kind(kOGVor);
  if (ndb) GPS_select_kind(kOGNdb);
  if (fix) GPS_select_kind(kOGFix);
  if (left) GPS_move_cursor(&og_scroll_mode, -1);
  if (right) GPS_move_cursor(&og_scroll_mode, 1);

  // One record for the press, then 200 a second once the button has been held past the delay.
  const int size = mnw.delay_dragging ? GPS_held_step_size() : 1;
  int m = 0;
  if (down) m = size;
  if (up) m = -size;
  if (m != 0) GPS_step_target(og_scroll_mode, m);
  GPS_follow(og_scroll_mode);

  og_lit_kind(L);
  og_display(L);
}

void OLD_gps_reset_statics() { og_scroll_mode = 0; }
