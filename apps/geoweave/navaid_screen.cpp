// The navaid mode's screen: a column of type buttons, the list of the chosen type's navaids and
// the selected navaid's fields, edited in `vec_nav` at once. Nothing is written until the navaid
// file is saved. A field writes back only what its widget changed, so looking at a navaid (under
// any type button) leaves it as read, and only an edit marks the navaids as changed.
//
// A glide slope keeps its angle and heading in one value, angle x 100000 + heading (300270 is
// a 3.00-degree slope on 270); the screen shows the two apart.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "apps/geoweave/apt_nav_edit.h"
#include "apps/geoweave/geoweave_ids.h"
#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/stg_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/scan.h"
#include "core/util.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_text.h"
#include "core/stl_struct.h"

namespace {

constexpr int kNavCaptionColor = 37;
constexpr int kNoneLo = 999999, kNoneHi = -999999;
constexpr int kNdb = 2, kVor = 3;

int nav_hilight = 0;  // highlighted row of the navaid list

const std::string& nav_text(int n) { return stl.text[n]; }

// The reception range a new navaid starts with, in the file's units: the simulator hears a
// navaid only within it.
float new_range(int type) {
  switch (type) {
    case 2: return 25.0f;
    case 3: return 40.0f;
    case 7: case 8: case 9: return 1.0f;
    case 12: return 40.0f;
    default: return 18.0f;
  }
}

void type_buttons() {
  for (size_t i = 0; i < std::size(GW_NAV_TYPES); ++i)
    BTN_is_int(26.0f, 340.0f - 20.0f * static_cast<float>(i), mnw.search_type, GW_NAV_TYPES[i],
               nav_text(GW_TXT_NAV_TYPE_FIRST + static_cast<int>(i)));
}

// Stores a widget's value only when the widget changed it; true when the record changed.
template <typename T>
bool nav_take(T* stored, const T& shown, int changed) {
  if (!changed || *stored == shown) return false;
  *stored = shown;
  return true;
}

bool navaid_fields(vec_nav_struct& n) {
  const int type = mnw.search_type;
  float h = n.psi_true, f = static_cast<float>(n.frq), g = 0.0f;
  float lat = n.lat, lon = n.lon, ele = n.ele;
  if (type == GW_NAV_GLIDE_SLOPE) GW_glide_slope_split(n.psi_true, &h, &g);
  const int lat_step = BTN_flt(244.0f, 285.0f, lat, 7, 5, 1, nav_text(GW_TXT_NAV_LAT));
  const int lon_step = BTN_flt(234.0f, 235.0f, lon, 8, 5, 1, nav_text(GW_TXT_NAV_LON));
  const int ele_step = BTN_flt(264.0f, 185.0f, ele, 5, 0, 1, nav_text(GW_TXT_NAV_ELEVATION));
  bool edited = nav_take(&n.lat, lat, lat_step);
  edited |= nav_take(&n.lon, lon, lon_step);
  edited |= nav_take(&n.ele, ele, ele_step);
  int heading = 0;
  if (type != kNdb && type != kVor)
    heading |= BTN_flt(264.0f, 135.0f, h, 5, 2, 1, nav_text(GW_TXT_NAV_HEADING));
  if (type == kVor) heading |= BTN_flt(264.0f, 135.0f, h, 5, 2, 1, nav_text(GW_TXT_VOR_HEADING));
  if (type == GW_NAV_GLIDE_SLOPE)
    heading |= BTN_flt(274.0f, 85.0f, g, 4, 2, 1, nav_text(GW_TXT_GS_ANGLE));
  const int frequency = BTN_flt(264.0f, 35.0f, f, 5, 0, 0, nav_text(GW_TXT_NAV_FREQUENCY));
  const float psi = type == GW_NAV_GLIDE_SLOPE ? GW_glide_slope_pack(h, g) : h;
  edited |= nav_take(&n.psi_true, psi, heading);
  edited |= nav_take(&n.frq, static_cast<int>(std::trunc(f)), frequency);
  return edited;
}

bool nav_text_field(float x, float y, std::string* text, int dim, int field) {
  std::string v = *text;
  BTN_enterstring(x, y, v, dim, field, "");
  return nav_take(text, v, 1);
}

}  // namespace

// ---- rules ---------------------------------------------------------------------------------------

void GW_glide_slope_split(float psi_true, float* heading, float* angle) {
  const int n = intround(psi_true);
  *heading = static_cast<float>(n % 1000);
  *angle = static_cast<float>(n / 1000) * 0.01f;
}

float GW_glide_slope_pack(float heading, float angle) {
  // The angle in whole hundredths, so the stored value has no float dust from 0.01 steps.
  return heading + static_cast<float>(intround(angle * 100.0f)) * 1000.0f;
}

bool GW_nav_type_range(const std::vector<vec_nav_struct>& navs, int type, int* lo, int* hi) {
  *lo = kNoneLo;
  *hi = kNoneHi;
  for (size_t i = 0; i < navs.size(); ++i) {
    if (navs[i].type != type) continue;
    *lo = std::min(*lo, static_cast<int>(i));
    *hi = std::max(*hi, static_cast<int>(i));
  }
  return *hi >= *lo;
}

int GW_add_navaid(int type) {
  int lo = 0, hi = 0;
  // Beside the others of its type; a type without navaids starts at the end of the list.
  const int at = GW_nav_type_range(vec_nav, type, &lo, &hi) ? hi + 1
                                                            : static_cast<int>(vec_nav.size());
  vec_nav_struct n;
  n.type = type;
  n.sqr_range_deg = new_range(type);
  n.nav_name = "Untitled";
  vec_nav.insert(vec_nav.begin() + at, std::move(n));
  stg.nav_index = at;
  return at;
}

void GW_delete_navaid() {
  if (stg.nav_index < 0 || stg.nav_index >= static_cast<int>(vec_nav.size())) return;
  vec_nav.erase(vec_nav.begin() + stg.nav_index);
}

// ---- the screen ----------------------------------------------------------------------------------

void handle_nav() {
  if (vec_nav.empty()) return;
  GW_hold_selections();
  if (!mnw.now_dragging) {
    const vec_nav_struct& n = vec_nav[size_t(stg.nav_index)];
    move_to_right_file(n.lat, n.lon);
  }
  if (mnw.search_type == 0 || mnw.search_type == 1) mnw.search_type = kNdb;
  type_buttons();

  bool edited = false;
  int lo = 0, hi = 0;
  if (GW_nav_type_range(vec_nav, mnw.search_type, &lo, &hi)) {
    const bool typing = mnw.entry_field >= 2;
    BTN_big_name_list(BTN_LIST_NAVAIDS, 20.0f, 536.0f, 0.0f, 0.0f, stg.nav_index, nav_hilight,
                      typing ? stg.nav_index : lo, typing ? stg.nav_index : hi, C_s_input,
                      nullptr);
    GW_hold_selections();
    vec_nav_struct& n = vec_nav[size_t(stg.nav_index)];
    edited |= nav_text_field(27.0f, 380.0f, &n.nav_name, 37, 2);
    std::string id = field_text(n.nav_id, NAV_ID_CHARS);
    const std::string id_read = id;
    BTN_enterstring(267.0f, 380.0f, id, NAV_ID_CHARS, 3, "");
    if (id != id_read) {
      C_to_C(id.c_str(), n.nav_id, NAV_ID_CHARS);
      edited = true;
    }
    OGL_string(kNavCaptionColor, 152.0f, 360.0f, nav_text(GW_TXT_NAME_CAPTION), 9999, CHARSET_PROP);
    OGL_string(kNavCaptionColor, 152.0f, 350.0f, nav_text(GW_TXT_ID_CAPTION), 9999, CHARSET_PROP);
  }
  vec_nav_struct& n = vec_nav[size_t(stg.nav_index)];
  n.nav_id[NAV_ID_CHARS - 1] = 0;
  edited |= navaid_fields(n);

  if (BTN_action(70.0f, 664.0f, 0, 0, nav_text(GW_TXT_ADD_NAV))) {
    GW_add_navaid(mnw.search_type);
    mnw.entry_field = 2;
    edited = true;
  }
  if (BTN_action(240.0f, 664.0f, 0, 0, nav_text(GW_TXT_DELETE_NAV))) {
    GW_delete_navaid();
    mnw.entry_field = 0;
    edited = true;
  }
  if (edited) stg.nav_dirty = 1;
}
