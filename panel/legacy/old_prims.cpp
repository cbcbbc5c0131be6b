// The legacy needles, knob art, compass cards and click boxes.
#include "panel/legacy/old_prims.h"

#include <cmath>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "panel/hot_spots.h"
#include "panel/legacy/old_art.h"
#include "panel/panel_gl.h"
#include "shell/tman.h"

namespace {

// The drawing state of every legacy piece: no fog, one texture unit, no lighting, blending
// without alpha test, no depth test, no depth writes.
constexpr int OP_FOG_OFF = 1, OP_ONE_UNIT = 1, OP_LIGHTING_OFF = 3, OP_BLEND = 5;
constexpr int OP_DEPTH_TEST_OFF = 9, OP_DEPTH_WRITE_OFF = 11;
constexpr float OP_TRANS_ALPHA = 0.4f;
constexpr int OP_OUTLINE_COL = 52;
constexpr float OP_OUTLINE_ALPHA = 0.5f;
// Types whose art keeps its size at every slot scale.
constexpr int OP_FIXED_LO = 133, OP_FIXED_HI = 153;
// These types join 133..153 in OLD_plot_INS_handle as art that ignores ins_size; 225 and 226 lie
// outside both ranges and do scale.
constexpr int OP_MAPS_LO = 219, OP_MAPS_HI = 224, OP_HITS = 227;
// Ends two short of OP_FIXED_HI: types 152 and 153 keep their art size, yet OLD_but_mouse_region
// gives them the hand, not the grip.
constexpr int OP_GRIP_LO = 133, OP_GRIP_HI = 151;

float op_alpha() { return ren.trans_panel ? OP_TRANS_ALPHA : 1.0f; }

// One textured quad in the current matrix, corners clockwise from the lower left: the window's
// front faces are the clockwise ones, and the others are culled.
void op_quad(int ref, int col, float alpha, float x1, float y1, float x2, float y2, float s1,
             float t1, float s2, float t2, int blend = OP_BLEND) {
  // The whole state is set for each quad, so callers need no set-up and may follow any other
  // drawing. Swapping x1 with x2 alone would reverse the winding and get the quad culled; to
  // mirror a piece, swap s1 with s2 instead.
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(OP_FOG_OFF, OP_ONE_UNIT, OP_LIGHTING_OFF, blend, OP_DEPTH_TEST_OFF,
              OP_DEPTH_WRITE_OFF);
  gl.bind_ref(ref, 0, 0);
  gl.color_index(col, alpha);
  gl.begin(PANEL_GL_QUADS);
  gl.tex_coord(s1, t1);
  gl.vertex(x1, y1);
  gl.tex_coord(s1, t2);
  gl.vertex(x1, y2);
  gl.tex_coord(s2, t2);
  gl.vertex(x2, y2);
  gl.tex_coord(s2, t1);
  gl.vertex(x2, y1);
  gl.end();
}

// any_state decides which bounds count: OLD_ABOVE ignores state_hi, OLD_BELOW ignores state_lo,
// and the default needs both, ends included.
bool op_row_holds(const old_knob_row_struct& r, int state) {
  switch (r.any_state) {
    case OLD_ANY: return true;
    case OLD_ABOVE: return state >= r.state_lo;
    case OLD_BELOW: return state <= r.state_hi;
    default: return state >= r.state_lo && state <= r.state_hi;
  }
}

// The cut slides in a straight line over the sheet, ds and dt pixels per state. Nothing is clamped
// here, so the caller must first have matched the state to the row or chosen a valid position.
old_cut_struct op_row_cut(const old_knob_row_struct& r, float state) {
  return {r.s + r.ds * state, r.t + r.dt * state, r.w, r.h, r.col, 0.0f};
}

// Lamps ignore the state, while engage buttons need one in 0..OLD_AP_STATES - 1. On false the cut
// is untouched and OLD_handle_cut goes on to its other tables.
bool op_autopilot_cut(int type, int state, old_cut_struct* cut) {
  if (type >= OLD_AP_LAMP_FIRST && type <= OLD_AP_LAMP_LAST) {
    const int col = OLD_AP_LAMP_COL[type - OLD_AP_LAMP_FIRST];
    *cut = {OLD_AP_S0 + OLD_AP_DS * col, OLD_AP_LAMP_T, OLD_AP_W, OLD_AP_LAMP_H, OLD_COL_SELF_LIT,
            0.0f};
    return true;
  }
  if (type < OLD_AP_BUT_FIRST || type > OLD_AP_BUT_LAST) return false;
  if (state < 0 || state >= OLD_AP_STATES) return false;
  // Buttons come in threes: the quotient picks the sheet column, and the remainder, counted
  // backwards, the style row. An offset of 4 gives triple 1 and style 1; offset 3, the first of
  // that triple, gives style 2.
  const int triple = (type - OLD_AP_BUT_FIRST) / 3;
  const int j = 2 - (type - OLD_AP_BUT_FIRST) % 3;
  const old_ap_style_struct& st = OLD_AP_STYLE[j][state];
  *cut = {OLD_AP_S0 + OLD_AP_DS * OLD_AP_BUT_COL[triple], st.t, OLD_AP_W, st.h, st.col, st.shift};
  return true;
}

}  // namespace

// The tables are tried in a fixed order and the first match wins, so an earlier table, or an
// earlier row within one, hides later ones that cover the same type and state.
bool OLD_handle_cut(int type, int state, old_cut_struct* cut) {
  if (op_autopilot_cut(type, state, cut)) return true;
  if (type >= OLD_ANN_FIRST && type <= OLD_ANN_LAST) {
    // All annunciators share the one row that starts at OLD_ANN_FIRST, moved OLD_ANN_DT along t
    // per type; the state plays no part.
    for (const old_knob_row_struct& a : OLD_KNOBS)
      if (a.lo == OLD_ANN_FIRST) {
        *cut = {a.s, a.t + OLD_ANN_DT * static_cast<float>(type - OLD_ANN_FIRST), a.w, a.h, a.col,
                0.0f};
        return true;
      }
    return false;
  }
  for (const old_rotary_struct& rot : OLD_ROTARY)
    if (rot.type == type) {
      // A state outside the table takes position 0 instead of reading past rot.pos.
      const int k = state >= 0 && state < OLD_ROTARY_STATES ? rot.pos[state] : 0;
      *cut = op_row_cut(OLD_ROTARY_ROW, static_cast<float>(k));
      return true;
    }
  for (const old_knob_row_struct& r : OLD_KNOBS)
    if (type >= r.lo && type <= r.hi && op_row_holds(r, state)) {
      *cut = op_row_cut(r, static_cast<float>(state));
      return true;
    }
  for (const old_knob_row_struct& r : OLD_EFIS_MARK_ROWS)
    if (type >= r.lo && type <= r.hi && op_row_holds(r, state)) {
      *cut = op_row_cut(r, static_cast<float>(state));
      return true;
    }
  return false;
}

void OLD_plot_quad(int ref, int col, float alpha, int blend, float x1, float y1, float x2, float y2,
                   float s1, float t1, float s2, float t2) {
  op_quad(ref, col, alpha, x1, y1, x2, y2, s1, t1, s2, t2, blend);
}

int near_tex() { return skyc.cockpit_lites_on() ? OLD_REF_NEAREST_LIT : OLD_REF_NEAREST; }
int lin_tex() { return skyc.cockpit_lites_on() ? OLD_REF_LINEAR_LIT : OLD_REF_LINEAR; }

void OLD_plot_INS_needle(float x, float y, float angle, int style) {
  if (style < 0 || style >= OLD_NEEDLE_STYLES) return;
  const old_needle_struct& n = OLD_NEEDLES[style];
  // rat is the share of the needle's length behind the pivot: a length of 40 with rat 0.25 at
  // ins_size 1 runs from -10 to 30.
  const float len = n.t2 - n.t1;
  const float w = (n.s2 - n.s1) * 0.5f * ins_size;
  const float l1 = -len * n.rat * ins_size;
  const float l2 = len * (1.0f - n.rat) * ins_size;
  const panel_gl_struct& gl = PANEL_gl();
  gl.push_matrix();
  // The quad is built about (0, 0), so the move to the pivot must come before the turn; the other
  // way round the pivot itself would swing about the origin.
  gl.translate(mnw.win_x + x * ins_size, mnw.win_y + y * ins_size, 0.0f);
  gl.rotate(-angle, 0.0f, 0.0f, 1.0f);
  op_quad(lin_tex(), n.glass ? OLD_COL_SELF_LIT : OLD_COL_ART, op_alpha(), -w, l1, w, l2,
          n.s1 / OLD_SHEET_PIX, n.t1 / OLD_SHEET_PIX, n.s2 / OLD_SHEET_PIX, n.t2 / OLD_SHEET_PIX);
  gl.pop_matrix();
}

void OLD_plot_INS_handle(float x, float y, int state) {
  old_cut_struct c;
  if (!OLD_handle_cut(ins_type, state, &c)) return;
  const bool fixed = (ins_type >= OP_FIXED_LO && ins_type <= OP_FIXED_HI) ||
                     (ins_type >= OP_MAPS_LO && ins_type <= OP_MAPS_HI) || ins_type == OP_HITS;
  const float f = fixed ? 1.0f : ins_size;
  const float hw = c.w * 0.5f * f, hh = c.h * 0.5f * f;
  // x and y arrive scaled and c.shift is in screen pixels, so neither is multiplied by ins_size;
  // only the art's half sizes are.
  const float cx = mnw.win_x + x, cy = mnw.win_y + y + c.shift;
  op_quad(near_tex(), c.col, op_alpha(), cx - hw, cy - hh, cx + hw, cy + hh,
          (c.s - c.w * 0.5f) / OLD_SHEET_PIX, (c.t - c.h * 0.5f) / OLD_SHEET_PIX,
          (c.s + c.w * 0.5f) / OLD_SHEET_PIX, (c.t + c.h * 0.5f) / OLD_SHEET_PIX);
}

float OLD_plot_DG(float angle, int card, int glass) {
  int ref = lin_tex();
  old_card_cut_struct cut = OLD_CARD_FIRST_CUT;
  if (card == OLD_CARD_SECOND) {
    cut = OLD_CARD_SECOND_CUT;
  } else if (card == OLD_CARD_COMPASS_ROSE) {
    ref = OLD_REF_COMPASS_ROSE;
    cut = OLD_CARD_WHOLE_CUT;
  } else if (card == OLD_CARD_HSI_ROSE) {
    ref = OLD_REF_HSI_ROSE;
    cut = OLD_CARD_WHOLE_CUT;
  }
  // With a sheet 512 pixels wide and a cut over half of it, the radius is 512 * 0.5 * 0.5 = 128 at
  // ins_size 1. The horizontal share sets both axes, as the card is drawn square.
  const float rad = tman.tex_dx_tot(ref) * ((cut.s2 - cut.s1) / OLD_SHEET_PIX) * 0.5f * ins_size;
  const panel_gl_struct& gl = PANEL_gl();
  gl.push_matrix();
  gl.translate(mnw.win_x, mnw.win_y, 0.0f);
  gl.rotate(angle, 0.0f, 0.0f, 1.0f);
  op_quad(ref, glass ? OLD_COL_SELF_LIT : OLD_COL_ART, 1.0f, -rad, -rad, rad, rad,
          cut.s1 / OLD_SHEET_PIX, cut.t1 / OLD_SHEET_PIX, cut.s2 / OLD_SHEET_PIX,
          cut.t2 / OLD_SHEET_PIX);
  gl.pop_matrix();
  return rad;
}

int OLD_in_ins_box(float x1, float y1, float x2, float y2) {
  // Drawn before the menu test, so that the outlines stay visible while a menu blocks the clicks.
  if (msc.show_hotspots)
    PANEL_gl().framerect(OP_OUTLINE_COL, OP_OUTLINE_ALPHA, x1 * ins_size, y1 * ins_size,
                         (x2 - x1) * ins_size, (y2 - y1) * ins_size);
  if (mnw.menu_up != -1) return 0;
  const float rx = mnw.mx - mnw.win_x;
  const float ry = mnw.my - mnw.win_y;
  return x1 * ins_size <= rx && rx <= x2 * ins_size && y1 * ins_size <= ry &&
                 ry <= y2 * ins_size
             ? 1
             : 0;
}

int OLD_but_mouse_region(float x1, float y1, float x2, float y2, int constant_drag) {
  if (!OLD_in_ins_box(x1, y1, x2, y2)) return 0;
  // Set on hovering alone, before any button is looked at.
  mnw.cursor_type = ins_type >= OP_GRIP_LO && ins_type <= OP_GRIP_HI ? CURSOR_GRIP : CURSOR_HAND;
  if (constant_drag == 0) return mnw.mouse_clicked ? 1 : 0;
  return mnw.now_dragging ? 1 : 0;
}

int OLD_knob_side(float cx, float cy) {
  // A zero, negative or non-finite size would collapse or spoil the knob's centre, so size 1
  // stands in.
  const float sz = ins_size > 0.0f && std::isfinite(ins_size) ? ins_size : 1.0f;
  // The sum of the offsets is zero along the falling diagonal: a mouse 5 right of and 3 below the
  // centre gives 2, hence +1.
  const float side = (mnw.mx - (mnw.win_x + cx * sz)) + (mnw.my - (mnw.win_y + cy * sz));
  return side > 0.0f ? 1 : side < 0.0f ? -1 : 0;
}

float OLD_wrap_deg(float deg) {
  if (!std::isfinite(deg)) return 0.0f;
  // fmod rather than a loop: a huge value written by a plug-in must not spin the frame.
  if (deg > 360.0f) {
    // 725 becomes 5. An exact multiple such as 720 leaves 0 and is returned as 360, where repeated
    // subtraction would stop.
    const float r = std::fmod(deg, 360.0f);
    return r == 0.0f ? 360.0f : r;
  }
  if (deg < 0.0f) {
    // -30 becomes 330; -360 leaves a remainder of zero, returned as plain 0.
    const float r = std::fmod(deg, 360.0f);
    return r < 0.0f ? r + 360.0f : 0.0f;
  }
  return deg;
}
