// The airport mode's screen: the airport list, the airport's own fields, its runways (taxiway
// segments are runways numbered "xxx") and its start locations, edited in `vec_apt` at once.
// Nothing is written until the airport file is saved. Looking changes nothing: a field writes
// back only what its widget changed, so a record keeps whatever it was read with (a taxiway
// named "xB", a light code without digits, runways in the file's order) until the user edits
// it, and only an edit marks the airports as changed.
//
// A runway's light choices live only in its six-digit light code; the two displaced thresholds
// and the two blast pads share one float each (first end whole, second end / 10000). The screen
// unpacks them every frame, lets the widgets change them and packs them again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "apps/geoweave/apt_nav_edit.h"
#include "apps/geoweave/apt_nav_edit_internal.h"
#include "apps/geoweave/geoweave_ids.h"
#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/stg_struct.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/scan.h"
#include "core/util.h"
#include "scenery/formats/io_apt_nav.h"
#include "shell/btn_editor.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "core/stl_struct.h"

namespace {

constexpr int kListRows = 17;      // runway rows shown from os_index
constexpr int kListColor = 38;
constexpr int kAptCaptionColor = 37;
// A new runway: taxiway number, feet, every light choice 1.
constexpr float kNewRunwayLength = 2000.0f, kNewRunwayWidth = 100.0f;
constexpr float kNewRunwayRoughness = 0.25f;
constexpr unsigned char kFirstSurfaceCode = 113;
// A tower at (0, 0) stands this far north of the first runway.
constexpr float kTowerOffsetDeg = 0.001f, kNoTowerDeg = 0.01f;

int apt_hilight = 0;        // highlighted row of the airport list
int os_index = 0;       // first runway shown in the runway list
int apt_index_old = -1; // the airport of the previous frame

const std::string& apt_text(int n) { return stl.text[n]; }

bool is_taxiway(const char num_str[3]) {
  return num_str[0] == 'x' && num_str[1] == 'x' && num_str[2] == 'x';
}

vec_apt_struct* selected_airport() {
  if (stg.apt_index < 0 || stg.apt_index >= static_cast<int>(vec_apt.size())) return nullptr;
  return &vec_apt[static_cast<size_t>(stg.apt_index)];
}

void hold_runway(const vec_apt_struct& a) {
  stg.rwy_index = a.rwy.empty() ? 0 : intlim(stg.rwy_index, 0, int(a.rwy.size()) - 1);
}

// Set by every write-back of this frame: the airports then hold an edit.
bool apt_edited = false;

// Stores what a widget showed only when the widget itself changed it: a value the field cannot
// show (a tower higher than its digits, a heading past 360) stays as read until the user edits it.
template <typename T>
bool apt_take(T* stored, const T& shown, int changed) {
  if (!changed || *stored == shown) return false;
  *stored = shown;
  apt_edited = true;
  return true;
}

bool apt_flt_field(float x, float y, float* var, int dig, int dec, int sign,
                   const std::string& label) {
  float v = *var;
  const int changed = BTN_flt(x, y, v, dig, dec, sign, label);
  return apt_take(var, v, changed);
}

bool apt_flt_range_field(float x, float y, float* var, int dig, int dec, float lo, float hi,
                     const std::string& label) {
  float v = *var;
  const int changed = BTN_flt_range(x, y, v, dig, dec, lo, hi, label);
  return apt_take(var, v, changed);
}

bool apt_byte_box(float x, float y, unsigned char* var, const std::string& label) {
  std::uint8_t v = *var;
  const int changed = BTN_xbyt(x, y, &v, label);
  return apt_take(var, static_cast<unsigned char>(v), changed);
}

// A text field: typing changes the text, which is all that counts.
bool apt_text_field(float x, float y, std::string* text, int dim, int field) {
  std::string v = *text;
  BTN_enterstring(x, y, v, dim, field, "");
  return apt_take(text, v, 1);
}

// The shoulder as two boxes that exclude each other: a click on one clears the other.
void shoulder_boxes(vec_rwy_struct& r) {
  int asphalt = r.shoulder == 1, concrete = r.shoulder == 2;
  const int a_click = BTN_bool(180.0f, 285.0f, asphalt, apt_text(GW_TXT_ASPHALT_SHOULDER), 0);
  if (a_click) concrete = 0;
  const int c_click = BTN_bool(180.0f, 265.0f, concrete, apt_text(GW_TXT_CONCRETE_SHOULDER), 0);
  if (c_click) asphalt = 0;
  const unsigned char shoulder = asphalt ? 1 : (concrete ? 2 : 0);
  apt_take(&r.shoulder, shoulder, a_click || c_click);
}

void airport_fields(vec_apt_struct& a) {
  apt_flt_field(80.0f, 305.0f, &a.ele, 5, 0, 1, apt_text(GW_TXT_ELEVATION));
  apt_flt_field(100.0f, 255.0f, &a.twr_hgt, 3, 0, 0, apt_text(GW_TXT_TOWER_HEIGHT));
  apt_byte_box(180.0f, 325.0f, &a.atc_twr, apt_text(GW_TXT_ATC_TOWER));
  if (!a.rwy.empty()) {
    vec_rwy_struct& r = a.rwy[static_cast<size_t>(stg.rwy_index)];
    shoulder_boxes(r);
    apt_byte_box(180.0f, 245.0f, &r.dis_signs, apt_text(GW_TXT_DISTANCE_SIGNS));
  }
  // A type the list does not hold (a file's 20) shows as the first entry and stays as read.
  int type = GW_apt_type_entry(a.apt_type);
  const int changed =
      BTN_textlist(47.0f, 355.0f, type, apt_text(GW_TXT_APT_TYPES), apt_text(GW_TXT_APT_TYPE));
  apt_take(&a.apt_type, static_cast<unsigned char>(GW_apt_type_of_entry(type)), changed);
}

void start_location(vec_apt_struct& a) {
  if (a.sta.empty()) return;
  stg.sta_index = intlim(stg.sta_index, 0, int(a.sta.size()) - 1);
  vec_sta_struct& s = a.sta[static_cast<size_t>(stg.sta_index)];
  apt_flt_range_field(270.0f, 195.0f, &s.psi, 3, 0, 0.0f, 360.0f, apt_text(GW_TXT_START_HEADING));
  std::string name = s.sta_name;
  BTN_enterstring(370.0f, 195.0f, name, 40, 4 + stg.sta_index, apt_text(GW_TXT_START_NAME));
  apt_take(&s.sta_name, name, 1);
}

void surface_and_markings(vec_rwy_struct& r) {
  // An unknown surface code shows as the first entry (the list holds its selection within its
  // items); the code changes only when the user picks a surface.
  int surface = code_with_tex(r.surf_tex) - 1;
  const int s_changed =
      BTN_textlist(790.0f, 195.0f, surface, apt_text(GW_TXT_SURFACES), apt_text(GW_TXT_SURFACE));
  apt_take(&r.surf_tex, tex_with_code(std::max(surface, 0) + 1), s_changed);
  int markings = r.markings;
  const int m_changed = BTN_textlist(959.0f, 195.0f, markings, apt_text(GW_TXT_MARKING_ITEMS),
                                     apt_text(GW_TXT_MARKINGS));
  apt_take(&r.markings, static_cast<unsigned char>(intlim(markings, 0, 255)), m_changed);
}

void runway_list(const vec_apt_struct& a) {
  if (stg.apt_index != apt_index_old) os_index = 0;
  apt_index_old = stg.apt_index;
  const int n = static_cast<int>(a.rwy.size());
  os_index = intlim(os_index, 0, std::max(n - 1, 0));
  BTN_frame2(16, 20.0f, 23.0f, 69.0f, 180.0f, "");
  BTN_vert_slider(105.0f, 23.0f, 207.0f, 0, n - 1, os_index);
  os_index = intlim(os_index, 0, std::max(n - 1, 0));
  for (int c = os_index; c < n && c - os_index < kListRows; ++c) {
    const float x = 28.0f, y = 188.0f - 10.0f * static_cast<float>(c - os_index);
    std::string end1, end2;
    get_rway_strings(stg.apt_index, c, &end1, &end2);
    OGL_string(kListColor, x, y, end1.substr(0, 3) + " / " + end2.substr(0, 3), 9999,
               CHARSET_PROP);
    if (c == stg.rwy_index) OGL_framerect(kListColor, 1.0f, x - 3.0f, y - 2.0f, 58.0f, 10.0f);
    if (mnw.mouse_clicked && mnw.mx >= x - 2.0f && mnw.mx <= x + 58.0f && mnw.my >= y - 2.0f &&
        mnw.my <= y + 8.0f)
      stg.rwy_index = c;
  }
  hold_runway(a);
}

// The runway number's cells: a cell the user steps takes the nearest character a runway can
// carry; the cells left alone keep what was read (a taxiway named "xB1" stays so).
bool runway_number(vec_rwy_struct& r) {
  char shown[RWY_NUM_CHARS];
  std::memcpy(shown, r.num_str, RWY_NUM_CHARS);
  if (!BTN_chars(270.0f, 145.0f, shown, RWY_NUM_CHARS, apt_text(GW_TXT_RWY_NUMBER))) return false;
  bool changed = false;
  for (int i = 0; i < RWY_NUM_CHARS; ++i)
    if (shown[i] != r.num_str[i]) changed |= apt_take(&r.num_str[i], GW_runway_char(shown[i]), 1);
  return changed;
}

void runway_fields(vec_rwy_struct& r) {
  int gls[2], rwy[2], app[2];
  code_to_lgts(gls, rwy, app, r.i_code);
  int d1 = 0, d2 = 0, b1 = 0, b2 = 0;
  GW_split_ends(r.disp, &d1, &d2);
  GW_split_ends(r.blast, &b1, &b2);

  const bool number = runway_number(r);
  apt_flt_field(210.0f, 95.0f, &r.lon, 9, 6, 1, apt_text(GW_TXT_RWY_LON));
  apt_flt_field(220.0f, 45.0f, &r.lat, 8, 6, 1, apt_text(GW_TXT_RWY_LAT));
  apt_flt_range_field(370.0f, 145.0f, &r.psi_true, 5, 2, 0.0f, 360.0f, apt_text(GW_TXT_RWY_HEADING));
  apt_flt_range_field(370.0f, 95.0f, &r.len, 5, 0, 10.0f, 99999.0f, apt_text(GW_TXT_RWY_LENGTH));
  apt_flt_range_field(380.0f, 45.0f, &r.width, 4, 0, 10.0f, 9999.0f, apt_text(GW_TXT_RWY_WIDTH));
  // Six to the right of where the layout has them, so that their captions clear the unit after
  // the length and width fields.
  int disp = BTN_int(516.0f, 145.0f, &d1, 4, 0, apt_text(GW_TXT_DISP_1));
  disp |= BTN_int(516.0f, 95.0f, &d2, 4, 0, apt_text(GW_TXT_DISP_2));
  int blast = BTN_int(660.0f, 145.0f, &b1, 4, 0, apt_text(GW_TXT_BLAST_1));
  blast |= BTN_int(660.0f, 95.0f, &b2, 4, 0, apt_text(GW_TXT_BLAST_2));
  apt_flt_field(536.0f, 45.0f, &r.roughness, 3, 2, 0, "runway roughness ratio");
  int lights = 0;
  for (int e = 0; e < 2; ++e) {
    const float y = e == 0 ? 145.0f : 95.0f;
    lights |= BTN_textlist(760.0f, y, gls[e], apt_text(GW_TXT_GLS_ITEMS), "");
    lights |= BTN_textlist(840.0f, y, rwy[e], apt_text(GW_TXT_RWY_LIGHT_ITEMS), "");
    lights |= BTN_textlist(947.0f, y, app[e], apt_text(GW_TXT_APP_ITEMS), "");
  }

  apt_take(&r.disp, GW_pack_ends(d1, d2), disp);
  apt_take(&r.blast, GW_pack_ends(b1, b2), blast);
  // The light code is packed again only when a light choice changed, or when the number just
  // made the runway a taxiway, whose lights follow the taxiway rule.
  if (lights || (number && is_taxiway(r.num_str))) {
    GW_taxiway_lights(r.num_str, gls, rwy, app);
    apt_take(&r.i_code, lgts_to_code(gls, rwy, app), 1);
  }
}

}  // namespace

// ---- rules ---------------------------------------------------------------------------------------

int lgts_to_code(const int gls[2], const int rwy[2], const int app[2]) {
  int code = 0;
  for (int e = 0; e < 2; ++e) {
    int end = 0;
    if (gls[e] >= 0 && gls[e] <= 3) end += 100 * (gls[e] + 1);
    if (rwy[e] >= 0 && rwy[e] <= 5) end += 10 * (rwy[e] + 1);
    if (app[e] >= 0 && app[e] <= 7) end += app[e] + 1;
    code += (e == 0 ? 1000 : 1) * end;
  }
  return code;
}

char GW_runway_char(char c) {
  char u = c;
  xchr_to_upper(&u);
  switch (u) {
    case ' ': return '0';
    case 'A': return 'C';
    case 'B': return '9';
    case 'D': return 'L';
    case 'K': return 'C';
    case 'M': return 'R';
    case 'Q': return 'L';
    case 'S': return 'x';
    case 'W': return 'R';
    case 'Y': return 'x';
    default: return c;
  }
}

void GW_split_ends(float packed, int* end1, int* end2) {
  if (!std::isfinite(packed) || packed < 0.0f) packed = 0.0f;
  const double whole = std::trunc(static_cast<double>(packed));
  *end1 = static_cast<int>(std::min(whole, 9999.0));
  // Nearest, not truncated: 1500 + 9/10000 is held as 1500.000854 and must still show 9.
  const double second = std::round((static_cast<double>(packed) - whole) * 10000.0);
  *end2 = static_cast<int>(std::clamp(second, 0.0, 9999.0));
}

float GW_pack_ends(int end1, int end2) {
  return static_cast<float>(static_cast<double>(end1) + static_cast<double>(end2) / 10000.0);
}

void GW_order_runways(std::vector<vec_rwy_struct>* rwy, int* selected) {
  const int n = static_cast<int>(rwy->size());
  auto x_first = [](const vec_rwy_struct& r) { return r.num_str[0] == 'x'; };
  for (int r1 = 0; r1 < n; ++r1)
    for (int r2 = 0; r2 < n; ++r2) {
      if (r1 == r2) continue;
      const int lo = std::min(r1, r2), hi = std::max(r1, r2);
      const vec_rwy_struct& a = (*rwy)[size_t(lo)];
      const vec_rwy_struct& b = (*rwy)[size_t(hi)];
      bool swap = false;
      if (x_first(a) != x_first(b))
        swap = x_first(a);  // the taxiway stands before a runway
      else
        swap = b.len + b.width > a.len + a.width;
      if (!swap) continue;
      std::swap((*rwy)[size_t(lo)], (*rwy)[size_t(hi)]);
      if (*selected == lo)
        *selected = hi;
      else if (*selected == hi)
        *selected = lo;
    }
}

void GW_taxiway_lights(const char num_str[3], int gls[2], int rwy[2], int app[2]) {
  if (!is_taxiway(num_str)) return;
  gls[0] = gls[1] = 0;
  app[0] = app[1] = 0;
  rwy[1] = rwy[0];
}

int GW_apt_type_entry(int apt_type) {
  if (apt_type == 16) return 1;
  if (apt_type == 17) return 2;
  return 0;
}

int GW_apt_type_of_entry(int entry) {
  if (entry == 1) return 16;
  if (entry == 2) return 17;
  return 1;
}

int GW_runway_list_top() { return os_index; }
void GW_set_runway_list_top(int top) { os_index = top; }

// ---- commands ------------------------------------------------------------------------------------

void adddel_apt(int add) {
  if (add) {
    vec_apt_struct a;
    std::memcpy(a.apt_id, "0000", 5);
    a.apt_name = "Untitled";
    a.apt_type = 1;
    vec_apt.push_back(std::move(a));
    stg.apt_index = static_cast<int>(vec_apt.size()) - 1;
    adddel_rwy(1);
    return;
  }
  if (!selected_airport()) return;
  vec_apt.erase(vec_apt.begin() + stg.apt_index);
}

void adddel_rwy(int add) {
  vec_apt_struct* a = selected_airport();
  if (!a) return;
  if (add) {
    vec_rwy_struct r{};
    r.lat = a->rwy.empty() ? 0.0f : a->rwy[0].lat;
    r.lon = a->rwy.empty() ? 0.0f : a->rwy[0].lon;
    std::memcpy(r.num_str, "xxx", RWY_NUM_CHARS);
    r.len = kNewRunwayLength;
    r.width = kNewRunwayWidth;
    const int one[2] = {1, 1};
    r.i_code = lgts_to_code(one, one, one);
    r.surf_tex = kFirstSurfaceCode;
    r.roughness = kNewRunwayRoughness;
    a->rwy.push_back(r);
    stg.rwy_index = static_cast<int>(a->rwy.size()) - 1;
    return;
  }
  // The last runway stays: the screen, the tile that follows the airport and the simulator's
  // region all take an airport's first runway, and the simulator refuses an airport without one.
  if (a->rwy.size() <= 1) return;
  if (stg.rwy_index < 0 || stg.rwy_index >= static_cast<int>(a->rwy.size())) return;
  a->rwy.erase(a->rwy.begin() + stg.rwy_index);
}

void adddel_sta(int add) {
  vec_apt_struct* a = selected_airport();
  if (!a) return;
  if (add) {
    vec_sta_struct s;
    if (!a->rwy.empty()) {
      s.lat = a->rwy[0].lat;
      s.lon = a->rwy[0].lon;
    }
    a->sta.push_back(std::move(s));
    stg.sta_index = static_cast<int>(a->sta.size()) - 1;
    return;
  }
  if (stg.sta_index < 0 || stg.sta_index >= static_cast<int>(a->sta.size())) return;
  a->sta.erase(a->sta.begin() + stg.sta_index);
}

// ---- the screen ----------------------------------------------------------------------------------

void handle_apt() {
  if (vec_apt.empty()) return;
  GW_hold_selections();
  apt_edited = false;
  {
    const vec_apt_struct& a = vec_apt[size_t(stg.apt_index)];
    if (!mnw.now_dragging && !a.rwy.empty()) move_to_right_file(a.rwy[0].lat, a.rwy[0].lon);
  }

  mnw.search_type = 1;

  // The buttons that change the selected airport's lists; deleting an airport changes the list
  // of airports only.
  bool airport_changed = false;
  if (BTN_action(60.0f, 670.0f, 0, 0, apt_text(GW_TXT_ADD_APT))) {
    adddel_apt(1);
    airport_changed = true;
  }
  if (BTN_action(60.0f, 650.0f, 0, 0, apt_text(GW_TXT_DELETE_APT))) {
    const size_t before = vec_apt.size();
    adddel_apt(0);
    if (vec_apt.size() != before) stg.apt_dirty = 1;
  }
  auto list_button = [&](float x, float y, int text, void (*command)(int), int add) {
    if (!BTN_action(x, y, 0, 0, apt_text(text)) || vec_apt.empty()) return;
    GW_hold_selections();
    const vec_apt_struct& a = vec_apt[size_t(stg.apt_index)];
    const size_t rwys = a.rwy.size(), stas = a.sta.size();
    command(add);
    const vec_apt_struct& b = vec_apt[size_t(stg.apt_index)];
    if (b.rwy.size() != rwys || b.sta.size() != stas) airport_changed = true;
  };
  list_button(150.0f, 670.0f, GW_TXT_ADD_RWY, adddel_rwy, 1);
  list_button(150.0f, 650.0f, GW_TXT_DELETE_RWY, adddel_rwy, 0);
  list_button(250.0f, 670.0f, GW_TXT_ADD_START, adddel_sta, 1);
  list_button(250.0f, 650.0f, GW_TXT_DELETE_START, adddel_sta, 0);
  if (vec_apt.empty()) return;  // the last airport was just deleted
  GW_hold_selections();

  // The search range after the buttons, so an added airport is within it: typing into a field
  // of this screen never moves the list.
  const bool typing = mnw.entry_field > 1;
  const int last = static_cast<int>(vec_apt.size()) - 1;
  BTN_big_name_list(BTN_LIST_AIRPORTS, 20.0f, 536.0f, 0.0f, 200.0f, stg.apt_index, apt_hilight,
                    typing ? stg.apt_index : 0, typing ? stg.apt_index : last, C_s_input,
                    nullptr);
  GW_hold_selections();
  vec_apt_struct& a = vec_apt[size_t(stg.apt_index)];

  apt_text_field(27.0f, 380.0f, &a.apt_name, 37, 2);
  std::string id = field_text(a.apt_id, APT_ID_CHARS);
  const std::string id_read = id;
  BTN_enterstring(267.0f, 380.0f, id, APT_ID_CHARS, 3, "");
  if (id != id_read) {
    C_to_C(id.c_str(), a.apt_id, APT_ID_CHARS);
    apt_edited = true;
  }
  OGL_string(kAptCaptionColor, 170.0f, 360.0f, apt_text(GW_TXT_NAME_CAPTION), 9999, CHARSET_PROP);
  OGL_string(kAptCaptionColor, 170.0f, 350.0f, apt_text(GW_TXT_ID_CAPTION), 9999, CHARSET_PROP);

  hold_runway(a);
  airport_fields(a);
  start_location(a);
  if (!a.rwy.empty()) {
    surface_and_markings(a.rwy[size_t(stg.rwy_index)]);
    runway_list(a);
    runway_fields(a.rwy[size_t(stg.rwy_index)]);
  }
  if (apt_edited) airport_changed = true;
  if (!airport_changed) return;

  // An edited airport takes the editor's rules that involve more than one field: the tower
  // beside its first runway when it has none, the runways in the editor's order.
  stg.apt_dirty = 1;
  if (a.rwy.empty()) return;  // only an airport read from a damaged file
  if (std::fabs(a.twr_lat) < kNoTowerDeg && std::fabs(a.twr_lon) < kNoTowerDeg) {
    a.twr_lat = a.rwy[0].lat + kTowerOffsetDeg;
    a.twr_lon = a.rwy[0].lon;
  }
  GW_order_runways(&a.rwy, &stg.rwy_index);
}
