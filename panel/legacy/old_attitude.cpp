// The legacy attitude indicators and flight director.
#include "panel/legacy/old_attitude.h"

#include <cmath>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "panel/hot_spots.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_prims.h"
#include "panel/nav_source.h"
#include "panel/panel_gl.h"
#include "panel/panel_pass.h"

namespace {

constexpr int AH_FAIL_DISPLAY = 14;
// Textured, blended pieces: no fog, one unit, no lighting, blending without alpha test, no depth
// test, no depth writes.
constexpr int AH_FOG_OFF = 1, AH_ONE_UNIT = 1, AH_NO_UNIT = 0, AH_LIGHTING_OFF = 3;
constexpr int AH_BLEND = 5, AH_NO_BLEND = 4, AH_DEPTH_TEST_OFF = 9, AH_DEPTH_WRITE_OFF = 11;
constexpr int AH_SHADE_COL = 11, AH_CDI_COL = 60;
constexpr float AH_CDI_PIX_PER_DOT = 10.2f, AH_CDI_HALF = 35.0f;
constexpr float AH_SLIP_Y = -75.0f;
// The gyro flag of type 526: its swing angles, the force below which the gyro counts as spun
// down, the needle and its pivot, and the cover inset the flag is clipped to.
constexpr float AH_FLAG_IN = 20.0f, AH_FLAG_OUT = -45.0f, AH_FLAG_MIN_FORCE = 0.25f;
constexpr int AH_FLAG_NEEDLE = 60;
constexpr float AH_FLAG_X = -60.0f, AH_FLAG_Y = -40.0f, AH_FLAG_INSET = 5.0f;
// The miniature-aircraft adjust knob: its centre, box half-size, click step, hold rate and stops.
constexpr float AH_KNOB_X = 50.0f, AH_KNOB_Y = -50.0f, AH_KNOB_HALF = 10.0f;
constexpr float AH_KNOB_STEP = 1.0f, AH_KNOB_RATE = 10.0f, AH_ADJUST_MAX = 5.0f;
// Director: command limits, the single-cue bars' parking height with the director off, the
// smoothing rate per second, the double-cue needles.
constexpr float AH_FD_ROLL_MAX = 45.0f, AH_FD_PITCH_MAX = 20.0f, AH_FD_PARK = 44.0f;
constexpr float AH_FD_RATE = 2.0f;
constexpr int AH_DC_NEEDLE = 48;
constexpr float AH_DC_OFFSET = -34.0f;
constexpr int AH_MODE_OFF = 9, AH_HNAV_CAPTURED = 19, AH_VNAV_CAPTURED = 21;

float ah_fin(float v) { return std::isfinite(v) ? v : 0.0f; }
int ah_copi() { return ins_copi01 ? 1 : 0; }
int ah_emer() { return ins_emer01 ? 1 : 0; }
float ah_size() { return std::isfinite(ins_size) ? ins_size : 0.0f; }

// The director's smoothed roll and pitch commands, shared by every horizon, and the frame they
// last moved in; the gyro flag's angle.
float g_phi_fd = 0.0f, g_the_fd = 0.0f;
float g_fd_stamp = -1.0f;
float g_flag_angle = 0.0f;
float g_flag_stamp = -1.0f;

void ah_state(int blend) {
  PANEL_gl().setstate(AH_FOG_OFF, blend ? AH_ONE_UNIT : AH_NO_UNIT, AH_LIGHTING_OFF,
                      blend ? AH_BLEND : AH_NO_BLEND, AH_DEPTH_TEST_OFF, AH_DEPTH_WRITE_OFF);
}

// One quad in the current matrix, corners clockwise from the lower left (the window's front
// faces), texture rectangle in sheet pixels of a sheet `side` pixels wide.
void ah_quad(float x1, float y1, float x2, float y2, float s1, float t1, float s2, float t2,
             float side, float dt) {
  const panel_gl_struct& gl = PANEL_gl();
  const float k = 1.0f / side;
  gl.begin(PANEL_GL_QUADS);
  gl.tex_coord(s1 * k, t1 * k + dt);
  gl.vertex(x1, y1);
  gl.tex_coord(s1 * k, t2 * k + dt);
  gl.vertex(x1, y2);
  gl.tex_coord(s2 * k, t2 * k + dt);
  gl.vertex(x2, y2);
  gl.tex_coord(s2 * k, t1 * k + dt);
  gl.vertex(x2, y1);
  gl.end();
}

// A centred horizon piece over its half-extents times the slot size, its art moved `dt` along t.
void ah_piece(const old_horizon_cut_struct& c, float s, float dt) {
  ah_quad(-c.half_s * s, -c.half_t * s, c.half_s * s, c.half_t * s, c.s - c.half_s,
          c.t - c.half_t, c.s + c.half_s, c.t + c.half_t, OLD_SHEET_PIX, dt);
}

// The mechanical ball: an octagon turned with the current matrix, its art moved `dt` along t.
void ah_ball(float s, float dt) {
  const old_horizon_cut_struct& c = OLD_AH_MECH_PITCH;
  const float a = OLD_AH_MECH_CORNER, b = c.half_s;
  // Clockwise from the upper right, as the window's front faces run.
  const float corners[8][2] = {{a, b}, {b, a}, {b, -a}, {a, -b}, {-a, -b}, {-b, -a}, {-b, a}, {-a, b}};
  const panel_gl_struct& gl = PANEL_gl();
  const float k = 1.0f / OLD_SHEET_PIX;
  gl.begin(PANEL_GL_POLYGON);
  for (const auto& p : corners) {
    gl.tex_coord((c.s + p[0]) * k, (c.t + p[1]) * k + dt);
    gl.vertex(p[0] * s, p[1] * s);
  }
  gl.end();
}

// A director piece as an absolute 2-D quad about the origin, moved up by `up` panel pixels.
void ah_fd_piece(const old_fd_cut_struct& c, int col, float up) {
  const float s = ah_size(), k = 1.0f / OLD_SHEET_PIX;
  const float half = (c.x_r - c.x_l) * 0.5f * s;
  const float x1 = mnw.win_x - half, x2 = mnw.win_x + half;
  const float y1 = mnw.win_y - (c.y_c - c.y_b) * s + up, y2 = mnw.win_y + (c.y_t - c.y_c) * s + up;
  const float s1 = c.x_l * k, s2 = c.x_r * k, t1 = c.y_b * k, t2 = c.y_t * k;
  OLD_plot_quad(lin_tex(), col, 1.0f, AH_BLEND, x1, y1, x2, y2, s1, t1, s2, t2);
}

// Pitch and bank of gyro 2 * vac_ele + emergency bus.
void ah_attitude(int vac_ele, float* theta, float* phi) {
  const int g = 2 * (vac_ele ? 1 : 0) + ah_emer();
  *theta = ah_fin(flt[0].ind_the_deg[g]);
  *phi = ah_fin(flt[0].ind_phi_deg[g]);
}

}  // namespace

void OLD_update_flite_dir(int glass, int vac_ele, float pitch_k, float ah_adjust) {
  const panel_gl_struct& gl = PANEL_gl();
  const float s = ah_size();
  const veh_struct& v = veh[0];
  const old_fd_cut_struct* cuts = OLD_FD_CUTS[glass ? 1 : 0];
  const old_fd_cut_struct& ref = cuts[v.has_SC_fd ? OLD_FD_REF_SC : OLD_FD_REF_PLAIN];
  // The smoothing steps once a frame however many horizons the panel holds.
  if (PANEL_new_frame(&g_fd_stamp)) {
    float theta, phi;
    ah_attitude(vac_ele, &theta, &phi);
    const bool on = nav.mode_fdir > 0;
    const bool lat = (on && (nav.mode_hdng != AH_MODE_OFF || nav.mode_hnav == AH_HNAV_CAPTURED)) ||
                     net.getting_FD;
    const bool ver = (on && (nav.mode_alt_ != AH_MODE_OFF || nav.mode_vnav == AH_VNAV_CAPTURED)) ||
                     net.getting_FD;
    const float roll = lat ? fltlim(ah_fin(nav.fd_roll - phi), -AH_FD_ROLL_MAX, AH_FD_ROLL_MAX) : 0.0f;
    float pitch = ver ? fltlim(ah_fin(nav.fd_ptch - theta), -AH_FD_PITCH_MAX, AH_FD_PITCH_MAX) : 0.0f;
    if (nav.mode_fdir == 0 && v.has_SC_fd) pitch += AH_FD_PARK * s;
    // A long frame would overshoot past the command: the step never goes beyond it.
    const float k = fltlim(AH_FD_RATE * ah_fin(mnw.prd_FM), 0.0f, 1.0f);
    g_phi_fd = k * roll + (1.0f - k) * ah_fin(g_phi_fd);
    g_the_fd = k * pitch + (1.0f - k) * ah_fin(g_the_fd);
  }
  const int col = glass ? OLD_COL_SELF_LIT : OLD_COL_ART;
  gl.pop_matrix();
  if (v.has_SC_fd) {
    gl.push_matrix();
    gl.translate(mnw.win_x, mnw.win_y, 0.0f);
    gl.translate(0.0f, g_the_fd * pitch_k, 0.0f);
    gl.rotate(-g_phi_fd, 0.0f, 0.0f, 1.0f);
    gl.translate(-mnw.win_x, -mnw.win_y, 0.0f);
    ah_fd_piece(cuts[OLD_FD_BARS], col, 0.0f);
    gl.pop_matrix();
  }
  if (v.has_DC_fd) {
    OLD_plot_INS_needle(g_phi_fd, AH_DC_OFFSET, 0.0f, AH_DC_NEEDLE);
    OLD_plot_INS_needle(AH_DC_OFFSET, g_the_fd, 90.0f, AH_DC_NEEDLE);
  }
  ah_fd_piece(ref, col, ah_fin(ah_adjust));
  gl.push_matrix();
  gl.translate(mnw.win_x, mnw.win_y, 0.0f);
}

namespace {

void ah_glass(int vac_ele) {
  const panel_gl_struct& gl = PANEL_gl();
  const float s = ah_size();
  float theta, phi;
  ah_attitude(vac_ele, &theta, &phi);
  const float dt = theta * OLD_AH_GLASS_PITCH_K / OLD_SHEET_PIX;
  gl.scissors(-64.0f * s, -64.0f * s, 128.0f * s, 128.0f * s);
  ah_state(1);
  gl.color_index(OLD_COL_SELF_LIT, 1.0f);
  gl.bind_ref(lin_tex(), 0, 0);
  gl.rotate(phi, 0.0f, 0.0f, 1.0f);
  ah_piece(OLD_AH_GLASS_PITCH, s, dt);
  ah_piece(OLD_AH_GLASS_ROLL, s, 0.0f);
  gl.rotate(-phi, 0.0f, 0.0f, 1.0f);
  if (ins_type == 237) {
    // The course and glideslope lines of the HSI's source in place of the director.
    const int c = ah_copi();
    const int r = NAV_hsi_receiver(c);
    const float h = AH_CDI_PIX_PER_DOT * ah_fin(nav.hdef_dots[r][c]);
    const float v = -AH_CDI_PIX_PER_DOT * ah_fin(nav.vdef_dots[r][c]);
    ah_state(0);
    gl.color_index(OLD_COL_SELF_LIT, 1.0f);
    // The line places itself about the origin: undo the matrix's move meanwhile.
    gl.translate(-mnw.win_x, -mnw.win_y, 0.0f);
    gl.line(AH_CDI_COL, 1.0f, h, -AH_CDI_HALF, h, AH_CDI_HALF);
    gl.line(AH_CDI_COL, 1.0f, -AH_CDI_HALF, v, AH_CDI_HALF, v);
    gl.translate(mnw.win_x, mnw.win_y, 0.0f);
    ah_state(1);
    gl.color_index(OLD_COL_SELF_LIT, 1.0f);
  } else {
    OLD_update_flite_dir(1, vac_ele, OLD_AH_GLASS_PITCH_K, 0.0f);
  }
  ah_state(1);
  gl.bind_ref(near_tex(), 0, 0);
  gl.color_index(OLD_COL_SELF_LIT, 1.0f);
  ah_piece(OLD_AH_GLASS_COVER, s, 0.0f);
  gl.scissors_end();
  if (ins_type >= 520 && ins_type <= 522) {
    gl.translate(-mnw.win_x, -mnw.win_y, 0.0f);
    OLD_plot_INS_handle(-ah_fin(flt[0].ind_slip_deg) * s, AH_SLIP_Y * s, 0);
    gl.translate(mnw.win_x, mnw.win_y, 0.0f);
  }
  gl.pop_matrix();
}

// The legacy knob rule on the adjust knob: the lower-left half lowers, the upper-right raises.
float ah_knob_delta() {
  const float s = ah_size();
  if (!OLD_in_ins_box(AH_KNOB_X - AH_KNOB_HALF, AH_KNOB_Y - AH_KNOB_HALF, AH_KNOB_X + AH_KNOB_HALF,
                      AH_KNOB_Y + AH_KNOB_HALF))
    return 0.0f;
  const float side = (mnw.mx - mnw.win_x - AH_KNOB_X * s) + (mnw.my - mnw.win_y - AH_KNOB_Y * s);
  if (!(side != 0.0f)) return 0.0f;
  const float dir = side > 0.0f ? 1.0f : -1.0f;
  mnw.cursor_type = dir > 0.0f ? CURSOR_KNOB_UP_SMALL : CURSOR_KNOB_DOWN_SMALL;
  if (mnw.mouse_clicked) return dir * AH_KNOB_STEP;
  if (mnw.delay_dragging) return dir * AH_KNOB_RATE * ah_fin(mnw.prd_FM);
  return 0.0f;
}

void ah_mechanical(int vac_ele) {
  const panel_gl_struct& gl = PANEL_gl();
  const float s = ah_size();
  float theta, phi;
  ah_attitude(vac_ele, &theta, &phi);
  const float dt = theta * OLD_AH_MECH_PITCH_K / OLD_SHEET_PIX;
  gl.rotate(phi, 0.0f, 0.0f, 1.0f);
  ah_state(1);
  gl.color_index(OLD_COL_ART, 1.0f);
  gl.bind_ref(lin_tex(), 0, 0);
  ah_ball(s, dt);
  ah_piece(OLD_AH_MECH_ROLL, s, 0.0f);
  gl.rotate(-phi, 0.0f, 0.0f, 1.0f);
  gl.bind_ref(OLD_REF_BLEND, 0, 0);
  gl.color_index(AH_SHADE_COL, 1.0f);
  ah_quad(-OLD_AH_SHADE_X * s, -OLD_AH_SHADE_Y_LO * s, OLD_AH_SHADE_X * s, OLD_AH_SHADE_Y_HI * s, 0.0f,
          OLD_AH_SHADE_T1, static_cast<float>(OLD_SHEET_BLEND_PIX), OLD_AH_SHADE_T2,
          static_cast<float>(OLD_SHEET_BLEND_PIX), 0.0f);
  if (ins_type == 526) {
    const int g = 2 * vac_ele + ah_emer();
    const bool down = !(flt[0].gyr_force[g] >= AH_FLAG_MIN_FORCE) || (vac_ele == 1 && !ins_ac);
    const float target = down ? AH_FLAG_IN : AH_FLAG_OUT;
    // Like the director, the flag swings once a frame however often it is drawn; a long frame
    // lands on the target rather than past it.
    if (PANEL_new_frame(&g_flag_stamp)) {
      const float k = fltlim(ah_fin(mnw.prd_FM), 0.0f, 1.0f);
      g_flag_angle = k * target + (1.0f - k) * ah_fin(g_flag_angle);
    }
    gl.pop_matrix();
    const float cx = OLD_AH_MECH_COVER.half_s * s - AH_FLAG_INSET;
    const float cy = OLD_AH_MECH_COVER.half_t * s - AH_FLAG_INSET;
    if (cx > 0.0f && cy > 0.0f) {
      gl.scissors(-cx, -cy, 2.0f * cx, 2.0f * cy);
      OLD_plot_INS_needle(AH_FLAG_X, AH_FLAG_Y, g_flag_angle, AH_FLAG_NEEDLE);
      gl.scissors_end();
    }
    gl.push_matrix();
    gl.translate(mnw.win_x, mnw.win_y, 0.0f);
  }
  float& adjust = nav.ah_adjust[ah_copi()];
  OLD_update_flite_dir(0, vac_ele, OLD_AH_MECH_PITCH_K, adjust);
  ah_state(1);
  gl.bind_ref(near_tex(), 0, 0);
  gl.color_index(OLD_COL_ART, 1.0f);
  ah_piece(OLD_AH_MECH_COVER, s, 0.0f);
  gl.pop_matrix();
  adjust = fltlim(ah_fin(adjust) + ah_knob_delta(), -AH_ADJUST_MAX, AH_ADJUST_MAX);
}

}  // namespace

void OLD_update_arthoriz() {
  const int t = ins_type;
  int glass, vac_ele;
  if ((t >= 520 && t <= 522) || t == 236 || t == 237 || t == 230) {
    glass = 1, vac_ele = 1;
  } else if (t >= 523 && t <= 531) {
    glass = 0, vac_ele = t == 524 ? 0 : 1;
  } else {
    return;
  }
  if (glass && (flt[0].fail_stat[AH_FAIL_DISPLAY] == FLT_FAILED || !ins_avio)) return;
  if (!glass) {
    mnw.win_x -= 2.0f;
    mnw.win_y += 2.0f;
  }
  PANEL_gl().push_matrix();
  PANEL_gl().translate(mnw.win_x, mnw.win_y, 0.0f);
  if (glass) ah_glass(vac_ele);
  else ah_mechanical(vac_ele);
}

