// The 2-D map's icons and airport diagrams.
#include "scenery/draw/map_icons.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>

#include "core/acf_struct.h"
#include "core/helpers.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "core/zoom.h"
#include "scenery/build/rwy_layout.h"
#include "scenery/draw/draw_settings.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_text.h"
#include "shell/ui_texels.h"

namespace {

// Set through MAP_set_variant and read by plot_icon and plot_apt_layout, which hand it on as an
// argument; the functions that choose pictures, boxes and quads depend on their parameters alone.
int map_variant = MAP_VARIANT_SIM;

constexpr float kTexelsPerUnit = 512.0f;      // the interface image's side
constexpr float kAircraftHalf = 15.0f;        // half side of a square aircraft icon, pixels
constexpr float kLabelDrop = 13.0f;           // labels sit this far under their mark
constexpr float kAirportWrap = 100.0f;        // airport names wrap here
constexpr float kLabelZoom = 3.0f;            // labels only above this map zoom
constexpr int kBoxNameChars = 10;             // the data box shows this much of a name
constexpr int kRingColor = 61;
constexpr int kBoxFillColor = 49;
constexpr int kLayoutColor = 40;
constexpr int kEditedRunwayColor = 43;

// The window that has the small VOR and the long localizer legs in each variant.
int small_window(int variant) {
  return variant == MAP_VARIANT_EDITOR ? MAP_WIN_EDITOR : MAP_WIN_INSTRUCTOR;
}

// Turns a texel rectangle into texture coordinates and half sizes, so one texel covers one logical
// pixel: a rectangle 32 texels wide gives hw 16 and spans 32 / 512 = 0.0625 of the texture. It
// returns true so that each case of MAP_icon_picture can return it directly.
bool set_rect(map_icon_pic_struct* pic, const ui_texel_rect_struct& r) {
  pic->tex = UI_TEXTURE_REF;
  pic->s1 = r.s0 / kTexelsPerUnit;
  pic->t1 = r.t0 / kTexelsPerUnit;
  pic->s2 = r.s1 / kTexelsPerUnit;
  pic->t2 = r.t1 / kTexelsPerUnit;
  pic->hw = 0.5f * float(r.s1 - r.s0);
  pic->hh = 0.5f * float(r.t1 - r.t0);
  pic->has_picture = true;
  return true;
}

// An unknown mark type is a fault of the data (a navaid code nothing draws) or of a caller; one
// line per type, so a map of thousands of such marks does not flood the log.
void log_unknown_type(int type) {
  // Lives as long as the program, so a type logged once stays quiet in every later frame. It has
  // no lock and relies on the main-thread rule.
  static std::set<int> logged;
  if (!logged.insert(type).second) return;
  xer << "Map: no icon for mark type " << type << ", not drawn\n";
  xer.flush();
}

}  // namespace

void MAP_set_variant(int variant) {
  map_variant = variant == MAP_VARIANT_EDITOR ? MAP_VARIANT_EDITOR : MAP_VARIANT_SIM;
}
int MAP_variant() { return map_variant; }

// The two roots are reciprocal, so the area stays the same whatever the aspect. Sizes 40 by 10
// give hw = 15 * 2 = 30 and hh = 15 * 0.5 = 7.5, a picture of 60 x 15 = 900 square pixels.
void MAP_aircraft_half_size(float size_x, float size_z, float* hw, float* hh) {
  // Tested before the division: a zero size would divide by zero, and two negative ones would pass
  // as a plausible ratio.
  if (!(std::isfinite(size_x) && std::isfinite(size_z) && size_x > 0.0f && size_z > 0.0f)) {
    *hw = *hh = kAircraftHalf;
    return;
  }
  *hw = kAircraftHalf * std::sqrt(size_x / size_z);
  *hh = kAircraftHalf * std::sqrt(size_z / size_x);
  if (!std::isfinite(*hw) || !std::isfinite(*hh)) *hw = *hh = kAircraftHalf;  // ratio overflowed
}

// The result says whether the type is known, not whether there is a picture: localizers return
// true with has_picture false. Cloud corners and airway types fall to the default and return
// false. The slot is not range checked here; plot_icon does that before calling.
bool MAP_icon_picture(int type, int window, int variant, int slot, float size_x, float size_z,
                      map_icon_pic_struct* pic) {
  *pic = map_icon_pic_struct();
  switch (type) {
    case MAP_MARK_AIRPORT: return set_rect(pic, UI_MAP_AIRPORT);
    case MAP_MARK_NDB: return set_rect(pic, UI_MAP_NDB);
    case MAP_MARK_VOR:
      // The small window is 23 in the simulator and 999 in the editor, so the same window number
      // can give a different VOR picture in each variant.
      return set_rect(pic, window == small_window(variant) ? UI_MAP_VOR_SMALL : UI_MAP_VOR_ROSE);
    case MAP_MARK_LOC:
    case MAP_MARK_LOC_ALONE: return true;  // the course outline instead of a picture
    case MAP_MARK_GLIDE_SLOPE: return set_rect(pic, UI_MAP_GLIDE_SLOPE);
    case 7:
    case 8:
    case 9: return set_rect(pic, UI_MAP_MARKER);
    case MAP_MARK_FIX: return set_rect(pic, UI_MAP_FIX);
    case MAP_MARK_DME: return set_rect(pic, UI_MAP_DME);
    case MAP_MARK_UPRIGHT:
      // Both ranges run from high to low: the negative half sizes cancel and the picture stands
      // upright.
      set_rect(pic, UI_MAP_UPRIGHT);
      std::swap(pic->s1, pic->s2);
      std::swap(pic->t1, pic->t2);
      pic->hw = -pic->hw;
      pic->hh = -pic->hh;
      return true;
    case MAP_MARK_START: return set_rect(pic, UI_MAP_START);
    case MAP_MARK_AIRCRAFT:
      // The editor's aircraft is a fixed picture from the interface image, so slot and sizes
      // matter only in the simulator branch below.
      if (variant == MAP_VARIANT_EDITOR) return set_rect(pic, UI_MAP_EDITOR_AIRCRAFT);
      pic->tex = GEO_REF_SHADOW + slot;
      pic->s1 = pic->t1 = 0.0f;
      pic->s2 = pic->t2 = 1.0f;
      MAP_aircraft_half_size(size_x, size_z, &pic->hw, &pic->hh);
      pic->has_picture = true;
      return true;
    case MAP_MARK_CARRIER: return set_rect(pic, UI_MAP_CARRIER);
    case MAP_MARK_FRIGATE: return set_rect(pic, UI_MAP_FRIGATE);
    case MAP_MARK_OIL_RIG: return set_rect(pic, UI_MAP_OIL_RIG);
    case MAP_MARK_PLATFORM: return set_rect(pic, UI_MAP_PLATFORM);
    default: return false;
  }
}

// Screen y grows upward here and psi turns right. At psi 90 (S = 1, C = 0) the middle of the top
// edge, (0, hh), lands at (x + hh, y), so the picture's top points to screen right.
void MAP_icon_corners(float x, float y, float psi_deg, float hw, float hh, float xy[4][2]) {
  const float a = psi_deg * float(M_PI / 180.0);
  const float S = std::sin(a), C = std::cos(a);
  const float uv[4][2] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
  for (int k = 0; k < 4; ++k) {
    xy[k][0] = x + uv[k][0] * C + uv[k][1] * S;
    xy[k][1] = y - uv[k][0] * S + uv[k][1] * C;
  }
}

// All legs grow with the zoom, and the side legs are longer than the middle one, which notches the
// far end. With short legs, zoom 2 and heading 0, p[0] is 50 pixels above the mark, while p[1] and
// p[2] are 60 pixels out, about 4 pixels to the left and right.
map_outline_struct MAP_loc_outline(float x, float y, float h_deg, float zoom, bool long_legs) {
  const float A = zoom * (long_legs ? 55.0f : 25.0f);
  const float B = zoom * (long_legs ? 60.0f : 30.0f);
  const float rad = float(M_PI / 180.0);
  map_outline_struct o{};
  const float legs[3][2] = {{A, h_deg}, {B, h_deg - 4.0f}, {B, h_deg + 4.0f}};
  for (int k = 0; k < 3; ++k) {
    o.p[k][0] = x + legs[k][0] * std::sin(legs[k][1] * rad);
    o.p[k][1] = y + legs[k][0] * std::cos(legs[k][1] * rad);
  }
  return o;
}

// Centres the text under the mark. An airport name 160 pixels wide is taken as two lines of 80 and
// starts 40 left of the mark; one 90 wide stays whole and starts 45 left. Other types are not
// wrapped.
map_label_struct MAP_label_place(int type, float x, float y, float text_w) {
  map_label_struct l;
  float w = text_w;
  l.wrap = OGL_NO_WRAP;
  if (type == MAP_MARK_AIRPORT) {
    l.wrap = kAirportWrap;
    if (w > kAirportWrap) w *= 0.5f;  // it wraps onto two lines, each about half as wide
  }
  l.x = x - w * 0.5f;
  l.y = y - kLabelDrop;
  return l;
}

bool MAP_nav_box_wanted(int type, int window, int variant) {
  if (variant == MAP_VARIANT_EDITOR) return false;
  if (type == MAP_MARK_NDB || type == MAP_MARK_VOR || type == MAP_MARK_DME) return true;
  return (type == MAP_MARK_LOC || type == MAP_MARK_LOC_ALONE) && window == MAP_WIN_INSTRUCTOR;
}

// The box hangs right of and below its mark, and everything in it is placed from the anchor bx,
// by. An NDB at (100, 100) outside the instructor window has L2 = 20, so the anchor is (120, 80)
// and the rectangle runs from (107, 70) to (170, 90).
map_nav_box_struct MAP_nav_box(int type, float x, float y, int window, int tab) {
  map_nav_box_struct b;
  const bool instructor = window == MAP_WIN_INSTRUCTOR;
  const bool loc = type == MAP_MARK_LOC || type == MAP_MARK_LOC_ALONE;
  // In the instructor window the leader starts 8 pixels right and down from the mark's centre; for
  // a localizer, which has no picture, it starts at the mark itself.
  const float L1 = instructor ? (loc ? 0.0f : 8.0f) : 0.0f;
  const float L2 = instructor ? 30.0f : (type == MAP_MARK_NDB ? 20.0f : 40.0f);
  b.bx = x + L2;
  b.by = y - L2;
  b.leader = instructor;
  b.lx1 = x + L1;
  b.ly1 = y - L1;
  b.filled = tab == 0 || tab == 1 || instructor;
  b.rx = b.bx - 13.0f;
  b.ry = b.by - 10.0f;
  b.rdx = 63.0f;
  b.rdy = 20.0f;
  b.name_x = b.bx - 11.0f, b.name_y = b.by + 1.0f;
  b.id_x = b.bx - 11.0f, b.id_y = b.by - 8.0f;
  b.frq_x = b.bx + 19.0f, b.frq_y = b.by - 8.0f;
  return b;
}

// Starting at position 0, substr is valid for an empty name too, and a shorter name comes back
// whole.
std::string MAP_nav_box_name(const std::string& name) { return name.substr(0, kBoxNameChars); }

map_frq_struct MAP_nav_box_frq(int type, int frq) {
  // NDBs are stored in kHz, the others in units of 10 kHz.
  if (type == MAP_MARK_NDB) return {float(frq), 3, 0};
  // A stored 11030 becomes 110.30, drawn with 5 digits and 2 decimals.
  return {float(frq) / 100.0f, 5, 2};
}

// Checks the index first, then finds the picture, and only then draws: the localizer outline,
// picture, label, data box and range rings, each where it applies. A mark rejected by the early
// checks leaves nothing half drawn.
void plot_icon(float x, int obj_type, float y, int n, float psi, int color) {
  const int variant = map_variant;
  const int window = mnw.top_win;
  // Covers the types whose n indexes vec_nav. The span from NDB to DME also holds 10, which has no
  // icon, and fixes, which index vec_fix, so both are taken out. Types that read no list by n,
  // such as boats, need no range check.
  const bool navaid = obj_type >= MAP_MARK_NDB && obj_type <= MAP_MARK_DME &&
                      obj_type != 10 && obj_type != MAP_MARK_FIX;
  if (navaid && (n < 0 || n >= int(vec_nav.size()))) return;
  if (obj_type == MAP_MARK_AIRPORT && (n < 0 || n >= int(vec_apt.size()))) return;
  if (obj_type == MAP_MARK_FIX && (n < 0 || n >= int(vec_fix.size()))) return;
  // Only the simulator reads veh and the shadow texture by slot, so only there must n be a valid
  // slot.
  const bool own_aircraft = obj_type == MAP_MARK_AIRCRAFT && variant == MAP_VARIANT_SIM;
  if (own_aircraft && (n < 0 || n >= ACF_SLOTS)) return;

  map_icon_pic_struct pic;
  const float size_x = own_aircraft ? veh[n].size_x : 0.0f;
  const float size_z = own_aircraft ? veh[n].size_z : 0.0f;
  if (!MAP_icon_picture(obj_type, window, variant, n, size_x, size_z, &pic)) {
    log_unknown_type(obj_type);
    return;
  }

  if (obj_type == MAP_MARK_LOC || obj_type == MAP_MARK_LOC_ALONE) {
    const vec_nav_struct& nav = vec_nav[size_t(n)];
    // The outline runs opposite to psi_true: a localizer with psi_true 90 is drawn toward 270, to
    // the left of its mark before any north correction.
    float h = nav.psi_true + 180.0f;
    if (variant == MAP_VARIANT_SIM) h += z_north_os(nav.lat, nav.lon);
    const map_outline_struct o =
        MAP_loc_outline(x, y, h, zoom.Pmap_zoom, window == small_window(variant));
    for (const auto& p : o.p) OGL_line(color, 1.0f, x, y, p[0], p[1]);
    OGL_line(color, 1.0f, o.p[0][0], o.p[0][1], o.p[1][0], o.p[1][1]);
    OGL_line(color, 1.0f, o.p[0][0], o.p[0][1], o.p[2][0], o.p[2][1]);
  }

  // Localizers have no picture and skip the quad; so does any picture whose s2 or t2 is not above
  // zero.
  if (pic.has_picture && pic.s2 > 0.0f && pic.t2 > 0.0f) {
    float c[4][2];
    MAP_icon_corners(x, y, psi, pic.hw, pic.hh, c);
    // The texture corners must follow the corner order of MAP_icon_corners: s1 goes with -hw and
    // t2 with +hh. Changing one order alone would mirror or twist the picture.
    OGL_2dquad(pic.tex, color, 1.0f, c[0][0], c[0][1], pic.s1, pic.t1, c[1][0], c[1][1], pic.s1,
               pic.t2, c[2][0], c[2][1], pic.s2, pic.t2, c[3][0], c[3][1], pic.s2, pic.t1, 1, 5);
  }

  if (zoom.Pmap_zoom > kLabelZoom) {
    const std::string* label = nullptr;
    // Declared outside the branch because label points to it until the text is drawn.
    std::string fix_name;
    if (obj_type == MAP_MARK_FIX) {
      const vec_fix_struct& f = vec_fix[size_t(n)];
      // The name is a fixed array that may be full with no closing zero, so the length search is
      // bounded by the array size.
      fix_name.assign(f.fix_name, strnlen(f.fix_name, FIX_NAME_CHARS));
      label = &fix_name;
    } else if (obj_type == MAP_MARK_AIRPORT) {
      label = &vec_apt[size_t(n)].apt_name;
    }
    if (label) {
      const map_label_struct l = MAP_label_place(obj_type, x, y, str_dx(*label));
      OGL_string(color, l.x, l.y, *label, l.wrap, CHARSET_PROP);
    }
  }

  if (navaid && MAP_nav_box_wanted(obj_type, window, variant)) {
    const vec_nav_struct& nav = vec_nav[size_t(n)];
    const map_nav_box_struct b = MAP_nav_box(obj_type, x, y, window, *DRAW_settings().mapW_tab);
    // Leader, fill, frame and texts go in this order so that the fill does not cover the frame or
    // the writing.
    if (b.leader) OGL_line(color, 1.0f, b.lx1, b.ly1, b.bx, b.by);
    if (b.filled) OGL_fillrect(kBoxFillColor, 0.5f, b.rx, b.ry, b.rdx, b.rdy);
    OGL_framerect(color, 1.0f, b.rx, b.ry, b.rdx, b.rdy);
    OGL_string(color, b.name_x, b.name_y, MAP_nav_box_name(nav.nav_name), OGL_NO_WRAP,
               CHARSET_PROP);
    const std::string id(nav.nav_id, strnlen(nav.nav_id, NAV_ID_CHARS));
    OGL_string(color, b.id_x, b.id_y, id, OGL_NO_WRAP, CHARSET_PROP);
    const map_frq_struct f = MAP_nav_box_frq(obj_type, nav.frq);
    OGL_number(color, b.frq_x, b.frq_y, f.value, f.dig, f.dec, CHARSET_MONO);
  }

  // Only slot 0 gets rings. Their radii are fixed at 100 and 50 and do not follow the map zoom.
  if (own_aircraft && n == 0 && window == MAP_WIN_RINGS) {
    OGL_framecircle(kRingColor, x, y, 100.0f);
    OGL_framecircle(kRingColor, x, y, 50.0f);
    // Twelve spokes, one every 30 degrees; a serves directly as the index into the sine and cosine
    // tables.
    for (int a = 0; a < 360; a += 30)
      OGL_line(kRingColor, 1.0f, x, y, x + 100.0f * lookup_sin[a], y - 100.0f * lookup_cos[a]);
  }
}

std::vector<map_layout_quad_struct> MAP_apt_layout_quads(int apt_wrl, int variant,
                                                         int rwy_index) {
  std::vector<map_layout_quad_struct> quads;
  if (apt_wrl < 0 || apt_wrl >= int(vec_apt.size())) return quads;
  const int count = int(vec_apt[size_t(apt_wrl)].rwy.size());
  float g = 0.0f;
  for (int r = 0; r < count; ++r) {
    map_layout_quad_struct q;
    float c[4][3];
    build_rwy_layout(apt_wrl, r, c);
    // Goes round the runway's edge. Taking the corners end by end, left then right each time,
    // would make the quad cross itself.
    const int order[4] = {RWY_END1_LEFT, RWY_END1_RIGHT, RWY_END0_RIGHT, RWY_END0_LEFT};
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 3; ++i) q.xyz[k][i] = c[order[k]][i];
    if (variant == MAP_VARIANT_EDITOR) {
      // Each runway a little lighter than the one before, so neighbours stand apart; the level
      // restarts with runway 0 so a diagram looks the same every frame.
      if (r == 0) g = 0.0f;
      // Runway 0 gets 0.1, runway 1 gets 0.2 and so on, with fltwrap holding the level within 0 to
      // 0.9. The selected runway advances it too, so selecting another does not shift its
      // neighbours' greys.
      g = fltwrap(g + 0.1f, 0.0f, 0.9f);
      q.color_index = r == rwy_index ? kEditedRunwayColor : -1;
      q.grey = g;
    } else {
      q.color_index = kLayoutColor;
    }
    quads.push_back(q);
  }
  return quads;
}

void plot_apt_layout(int apt_wrl) {
  // The quads are complete before glBegin, so no layout work happens between glBegin and glEnd.
  const std::vector<map_layout_quad_struct> quads =
      MAP_apt_layout_quads(apt_wrl, map_variant, *DRAW_settings().rwy_index);
  OGL_setstate(1, 0, 3, 4, 9, 11);
  // The simulator draws every quad in this one colour; the editor replaces it quad by quad in the
  // loop.
  OGL_setcolorINDEX(kLayoutColor, 1.0f);
  glBegin(GL_QUADS);
  for (const map_layout_quad_struct& q : quads) {
    if (map_variant == MAP_VARIANT_EDITOR) {
      if (q.color_index >= 0)
        OGL_setcolorINDEX(q.color_index, 1.0f);
      else
        OGL_setcolorRGBA(q.grey, q.grey, q.grey, 1.0f, 1);
    }
    for (const float* v : q.xyz) glVertex3fv(v);
  }
  glEnd();
}
