// The texture placement window (910): each textured piece's rectangle on the aircraft's paint
// image, dragged edge by edge over a large view of the image, with the wings' planforms drawn
// inside their rectangles and two reset buttons.
#include <algorithm>
#include <cmath>
#include <string>

#include "aircraft/acf_geometry_util.h"
#include "aircraft/geometry/element_loc.h"
#include "aircraft/geometry/geometry.h"
#include "aircraft/geometry/presence.h"
#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/plane_specs.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_draw.h"
#include "shell/tman.h"

namespace {

// One row per tab. The range en1 to en2 includes both ends, typ picks the list that textures_rect
// looks in, and element i takes caption text label_base + i, so element 57 of a 1200 row uses text
// 1257.
struct txw_tab_struct {
  int en1, en2, typ, label_base;
};
// The row number is the tab number. A new row also needs the literal 11 raised in textures_tab and
// TEXTURES_update, which both send a tab outside 0 to 10 to row 0.
const txw_tab_struct TXW_TABS[] = {{0, 7, 0, 1200},   {8, 19, 0, 1200},  {20, 39, 0, 1200},
                                   {40, 55, 0, 1200}, {56, 56, 1, 1200}, {57, 76, 1, 1200},
                                   {77, 84, 1, 1200}, {85, 94, 1, 1200}, {0, 19, 2, 680},
                                   {0, 3, 3, 750},    {0, 1, 4, 754}};

// Stand-by target for an index that has no element: textures_rect points here, so callers can read
// and write through the rectangle without testing for null.
float g_txw_dummy[4] = {};

}  // namespace

hc_tex_state_struct& HC_tex_state() {
  static hc_tex_state_struct s;
  return s;
}

void textures_tab(int tab, int* en1, int* en2, int* typ, int* label_base) {
  const txw_tab_struct& t = TXW_TABS[tab >= 0 && tab < 11 ? tab : 0];
  *en1 = t.en1;
  *en2 = t.en2;
  *typ = t.typ;
  *label_base = t.label_base;
}

// The result points straight into v, so writing through it edits the aircraft, and it must not be
// kept across a resize of part, door or sbrk. Side 0 is the top or outer face and any other value
// the bottom or inner one; wheels (typ 4) ignore side.
hc_tex_rect_struct textures_rect(veh_struct& v, int typ, int i, int side) {
  hc_tex_rect_struct r{&g_txw_dummy[0], &g_txw_dummy[1], &g_txw_dummy[2], &g_txw_dummy[3]};
  if (i < 0) return r;
  const size_t k = static_cast<size_t>(i);
  if (typ == 0 || typ == 1) {
    if (k >= v.part.size()) return r;
    veh_part_struct& p = v.part[k];
    if (side == 0) return {&p.top_s1, &p.top_s2, &p.top_t1, &p.top_t2};
    return {&p.bot_s1, &p.bot_s2, &p.bot_t1, &p.bot_t2};
  }
  if (typ == 2 || typ == 3) {
    std::vector<veh_door_struct>& list = typ == 2 ? v.door : v.sbrk;
    if (k >= list.size()) return r;
    veh_door_struct& d = list[k];
    if (side == 0) return {&d.out_s1, &d.out_s2, &d.out_t1, &d.out_t2};
    return {&d.inn_s1, &d.inn_s2, &d.inn_t1, &d.inn_t2};
  }
  if (typ == 4 && k < 2)
    return {&v.wheel_tire_s1[k], &v.wheel_tire_s2[k], &v.wheel_tire_t1[k], &v.wheel_tire_t2[k]};
  return r;
}

// Shortens one side of the view to the image's proportions, in whole pixels. A 2048 by 1024 image
// in a 675 square from y1 = 20 gets y2 = 20 + trunc(337.5) = 357. The larger of W and H is the
// divisor, so the caller must rule out empty images first.
void textures_fit(float W, float H, float x1, float y1, float* x2, float* y2) {
  if (W > H) *y2 = y1 + std::trunc(H * (*y2 - y1) / W);
  if (H > W) *x2 = x1 + std::trunc(W * (*x2 - x1) / H);
}

// Picks by the direction of the click from the centre, not by the nearest edge; the larger offset
// decides the axis. The signs ss and st handle mirrored rectangles: with s1 = 0.8, s2 = 0.2 and dx
// = 30, dy = 10, ss * dx is -30 and edge 1 is returned. A tie keeps the previous edge.
int textures_pick_edge(float s1, float s2, float t1, float t2, float dx, float dy, int drag_type) {
  const float ss = s2 - s1 < 0.0f ? -1.0f : 1.0f;
  const float st = t2 - t1 < 0.0f ? -1.0f : 1.0f;
  if (std::fabs(dx) > std::fabs(dy)) {
    if (ss * dx < 0.0f) return 1;
    if (ss * dx > 0.0f) return 2;
  } else if (std::fabs(dy) > std::fabs(dx)) {
    if (st * dy < 0.0f) return 3;
    if (st * dy > 0.0f) return 4;
  }
  return drag_type;
}

void textures_drag(hc_tex_rect_struct r, int typ, float x1, float y1, float x2, float y2, float mx,
                   float my, int clicked, int dragging, int* drag_type) {
  if (!dragging || mx < x1 || mx > x2 || my < y1 || my > y2) return;
  // The edge is chosen on the click and then held. Moving an edge also moves the centre, so
  // choosing again during the drag could jump to the opposite edge.
  if (clicked) {
    const float cx = ret_pix_x(x1, x2, (*r.s1 + *r.s2) * 0.5f);
    const float cy = ret_pix_y(y1, y2, (*r.t1 + *r.t2) * 0.5f);
    *drag_type = textures_pick_edge(*r.s1, *r.s2, *r.t1, *r.t2, mx - cx, my - cy, *drag_type);
  }
  switch (*drag_type) {
    case 1:
      *r.s1 = ret_rat_s(x1, x2, mx);
      break;
    case 2:
      *r.s2 = ret_rat_s(x1, x2, mx);
      break;
    case 3:
      *r.t1 = ret_rat_t(y1, y2, my);
      break;
    case 4:
      *r.t2 = ret_rat_t(y1, y2, my);
      break;
    default:
      break;
  }
  // Only wing paint may be mirrored.
  if (typ != 0) {
    // Dragging s1 past s2 pushes s2 along, while s2 dragged past s1 stops there. With s2 at 0.5,
    // moving s1 to 0.6 leaves both at 0.6. The t pair works alike.
    if (*r.s2 < *r.s1) *r.s2 = *r.s1;
    if (*r.t2 < *r.t1) *r.t2 = *r.t1;
  }
}

// Maps z linearly from z_lo..z_hi onto s1..s2; the early return avoids dividing by zero. For a
// mirrored 0.8 to 0.2, a z one quarter along gives 0.65. The bounds are sorted because std::clamp
// needs lo <= hi.
float textures_planform_s(float z, float z_lo, float z_hi, float s1, float s2) {
  if (z_lo == z_hi) return (s1 + s2) * 0.5f;
  const float s = s1 + (s2 - s1) * (z - z_lo) / (z_hi - z_lo);
  const float lo = std::min(s1, s2), hi = std::max(s1, s2);
  return std::clamp(s, lo, hi);
}

// The base location is taken as the quarter-chord point, with a quarter of the chord ahead and
// three quarters behind. Root z 10 with chord 4 and tip z 12 with chord 2 span 9 to 13.5. The
// output order is root leading, tip leading, root trailing, tip trailing; i must be a valid wing
// index.
void textures_planform(int i, float s1, float s2, float out_s[4]) {
  const veh_wing_struct& w = veh[0].wing[static_cast<size_t>(i)];
  const float z0 = get_el_base_loc(0, i, 0.0f, 'Z');
  const float zt = get_el_base_loc(0, i, static_cast<float>(w.els), 'Z');
  const float roo_le = z0 - 0.25f * w.Croot, tip_le = zt - 0.25f * w.Ctip;
  const float roo_te = z0 + 0.75f * w.Croot, tip_te = zt + 0.75f * w.Ctip;
  const float z_lo = std::min(roo_le, tip_le), z_hi = std::max(roo_te, tip_te);
  out_s[0] = textures_planform_s(roo_le, z_lo, z_hi, s1, s2);
  out_s[1] = textures_planform_s(tip_le, z_lo, z_hi, s1, s2);
  out_s[2] = textures_planform_s(roo_te, z_lo, z_hi, s1, s2);
  out_s[3] = textures_planform_s(tip_te, z_lo, z_hi, s1, s2);
}

void textures_reset_bottom(veh_struct& v, int en) {
  if (en < 0 || static_cast<size_t>(en) >= v.part.size()) return;
  veh_part_struct& p = v.part[static_cast<size_t>(en)];
  p.bot_s1 = p.top_s1;
  p.bot_s2 = p.top_s2;
  p.bot_t1 = p.top_t1;
  p.bot_t2 = p.top_t2;
}

int textures_start_en(int tab, int en) {
  int en1 = 0, en2 = 0, typ = 0, base = 0;
  textures_tab(tab, &en1, &en2, &typ, &base);
  if (en < en1 || en > en2) en = en1;
  // Tab 1 starts on 9 instead of its first element, and a later choice of 8 is moved to 9 on the
  // next frame as well.
  if (tab == 1 && en == 8) en = 9;
  return en;
}

namespace {

bool txw_offered(int typ, int i) { return edit_part(typ, i) != 0; }

void txw_planform_lines(int i, float x1, float y1, float x2, float y2, hc_tex_rect_struct r,
                        int color) {
  // These tests must come before textures_planform, which indexes the wing array unchecked. Roots
  // are then drawn at t1 and tips at t2.
  if (i < 0 || i >= ACF_WINGS || !has_this_wing(0, i)) return;
  float s[4];
  textures_planform(i, *r.s1, *r.s2, s);
  const float pt1 = ret_pix_y(y1, y2, *r.t1), pt2 = ret_pix_y(y1, y2, *r.t2);
  OGL_line(color, 1.0f, ret_pix_x(x1, x2, s[0]), pt1, ret_pix_x(x1, x2, s[1]), pt2);
  OGL_line(color, 1.0f, ret_pix_x(x1, x2, s[2]), pt1, ret_pix_x(x1, x2, s[3]), pt2);
}

}  // namespace

void TEXTURES_update(float tab_dy) {
  veh_struct& v = veh[0];
  hc_tex_state_struct& st = HC_tex_state();
  // No pan without zoom.
  if (stg.tex_zoom < 1.01f) stg.tex_osx = stg.tex_osy = 0.0f;
  float x1 = 330.0f, y1 = 20.0f, x2 = x1 + 675.0f, y2 = y1 + 675.0f;
  float outer_x = 0.0f, outer_y = 0.0f;
  BTN_subwin(tab_dy, 13, -1, -1, x1 - 30.0f, y2 - 3.0f, "Part to Edit: Arrows and +/- to Zoom",
             outer_x, outer_y);
  BTN_frame2(15, x1 - 10.0f, y1 - 10.0f, (x2 - x1) + 20.0f, (y2 - y1) + 20.0f, "");

  const int tab = stg.vistW_tab >= 0 && stg.vistW_tab < 11 ? stg.vistW_tab : 0;
  int en1 = 0, en2 = 0, typ = 0, base = 0;
  textures_tab(tab, &en1, &en2, &typ, &base);
  // The element is remembered across tabs, so it has to be brought into this tab's range before it
  // serves as an index or is compared below.
  st.en = textures_start_en(tab, st.en);

  float y = 640.0f;
  if (typ != 4) {
    BTN_is_int(160, 640, st.top, 0, "-edit top side of wing|-edit left side of body");
    BTN_is_int(160, 620, st.top, 1, "-edit bottom side of wing|-edit right side body");
    y = 560.0f;
  }
  for (int i = en1; i <= en2; ++i) {
    if (!txw_offered(typ, i)) continue;
    BTN_is_int(130, y, st.en, i, HC_text(base + i));
    if (typ <= 1 && static_cast<size_t>(i) < v.part.size())
      BTN_bool(160, y, v.part[static_cast<size_t>(i)].part_tex, "|-use second texture", 0);
    y -= 20.0f;
  }
  if (st.top != 0 && st.top != 1) st.top = 0;

  const int tex_no = typ <= 1 && static_cast<size_t>(st.en) < v.part.size()
                         ? v.part[static_cast<size_t>(st.en)].part_tex
                         : 0;
  int slot = tex_p_en(0, tex_no, 0);
  const float W = tman.tex_dx_tot(slot), H = tman.tex_dy_tot(slot);
  // An aircraft without paint shows the blank texture over the whole square.
  if (!(W > 0.0f && H > 0.0f))
    slot = TMAN_BLANK_REF;
  else
    textures_fit(W, H, x1, y1, &x2, &y2);

  // Set after textures_fit so that the clip follows the shrunken view, and ended before the reset
  // buttons, which lie outside it.
  OGL_scissors(x1, y1, x2 - x1, y2 - y1);
  const float p0x = ret_pix_x(x1, x2, 0.0f), p1x = ret_pix_x(x1, x2, 1.0f);
  const float p0y = ret_pix_y(y1, y2, 0.0f), p1y = ret_pix_y(y1, y2, 1.0f);
  OGL_2dquad(slot, 43, 1.0f, p0x, p0y, 0, 0, p0x, p1y, 0, 1, p1x, p1y, 1, 1, p1x, p0y, 1, 0, 1, 4);
  // The first pass applies the drag and draws the planforms of all offered wings; the second
  // redraws the chosen one in its own colour, so that no other wing's lines cover it.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = en1; i <= en2; ++i) {
      if (!txw_offered(typ, i)) continue;
      for (int side = 0; side < 2; ++side) {
        hc_tex_rect_struct r = textures_rect(v, typ, i, side);
        const bool chosen = i == st.en && (side == st.top || typ == 4);
        // Both sides of a wheel count as chosen and share one rectangle, so the side test keeps
        // the drag and the frame to once per frame.
        if (pass == 0 && chosen && (typ != 4 || side == 0)) {
          textures_drag(r, typ, x1, y1, x2, y2, mnw.mx, mnw.my, mnw.mouse_clicked, mnw.now_dragging,
                        &st.drag_type);
          const float px1 = ret_pix_x(x1, x2, *r.s1), py1 = ret_pix_y(y1, y2, *r.t1);
          OGL_framerect(70, 1.0f, px1, py1, ret_pix_x(x1, x2, *r.s2) - px1,
                        ret_pix_y(y1, y2, *r.t2) - py1);
        }
        if (typ == 0 && (pass == 0 || chosen))
          txw_planform_lines(i, x1, y1, x2, y2, r, pass == 0 ? 11 : 70);
      }
    }
  }
  OGL_scissors_end();

  if (typ <= 1 &&
      BTN_action(outer_x * 0.5f, 670, 0, 1, "RESET BOTTOM/RIGHT TO SAME AS TOP/LEFT TEXTURE"))
    textures_reset_bottom(v, st.en);
  if (BTN_action(outer_x * 0.5f, 25, 0, 1, "RESET ALL PARTS TO DEFAULT TEXTURES"))
    set_base_st(0, 0);
}
