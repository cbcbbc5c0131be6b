// The attitude indicators.
//
// Every horizon but the globe draws the same parts in order: the horizon card (or the ball),
// the bank pointer, the flight-director bars (or on 237 the course pointers), the miniature
// airplane, the gyro flag and the bezel, all clipped to the bezel's opening. The bars and the
// flags are smoothed by filters shared by every horizon on the panel; each advances once per
// frame however many horizons draw it.
#include "panel/attitude.h"

#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "panel/ins_draw.h"
#include "panel/knobs.h"
#include "panel/nav_source.h"
#include "panel/panel_gl.h"
#include "panel/panel_pass.h"

namespace {

constexpr float AH_PI = 3.14159265358979f;
constexpr float AH_DEG_TO_RAD = AH_PI / 180.0f;
constexpr float AH_PITCH_LIMIT = 55.0f;
// Failure items: the electronic flight display and the attitude indicator.
constexpr int AH_FAIL_EFIS = 14, AH_FAIL_AHZ = 9;
// Layer-1 frames.
constexpr int AH_PLANE = 0, AH_PLANE_SC = 1, AH_SC_BARS = 2, AH_DC_ROLL = 3, AH_DC_PITCH = 4,
              AH_FLAG = 5, AH_SLIP = 6;
constexpr int AH_BALL = 531, AH_GLOBE = 532, AH_EL_CDI = 237;
// The autopilot's off value and its captured lateral and vertical navigation modes.
constexpr int AH_MODE_OFF = 9, AH_HNAV_CAPTURED = 19, AH_VNAV_CAPTURED = 21;
constexpr float AH_FD_ROLL_LIMIT = 45.0f, AH_FD_PITCH_LIMIT = 20.0f, AH_FD_PARK = -30.0f;
constexpr float AH_FD_RATE = 0.3f;
constexpr float AH_FLAG_OUT = 45.0f, AH_FLAG_DRIVE = 0.25f;
// Full-scale deviation (dots) reaches half the clip box.
constexpr float AH_DOTS_FULL = 2.5f;
constexpr int AH_ATT_KNOB = 127;
// The sphere: 20-degree bands, the camera 7 units away through a zoomed frustum.
constexpr int AH_SPHERE_STEP = 20;
constexpr float AH_SPHERE_NEAR = 1.0f, AH_SPHERE_FAR = 7.0f, AH_SPHERE_ZOOM = 10.0f;
constexpr float AH_SILHOUETTE_PIX = 20.0f;
constexpr int AH_SILHOUETTE_COLOR = 8;

struct ah_row_struct {
  int type;
  ah_type_struct t;
};

constexpr ah_row_struct kRows[] = {
    {520, {1, 1, 0, 0, 13, 6}}, {521, {1, 1, 0, 0, 14, 6}}, {522, {1, 1, 0, 0, 15, 6}},
    {523, {0, 0, 0, 0, 7, 6}},  {524, {0, 0, 1, 1, 8, 6}},  {525, {0, 0, 1, 0, 9, 6}},
    {526, {0, 0, 1, 1, 10, 6}}, {527, {1, 0, 1, 0, 11, 6}}, {528, {1, 0, 0, 1, 12, 6}},
    {529, {1, 0, 0, 0, 16, 6}}, {530, {1, 0, 0, 2, 17, 6}}, {236, {1, 1, 0, 0, 18, 7}},
    {237, {1, 1, 0, 0, 19, 7}}, {531, {1, 0, 0, 0, 20, 6}}, {532, {1, 0, 0, 0, 0, 6}},
};

// The shared filters and the frame stamps that let them advance once a frame.
float phi_fd = 0.0f, the_fd = 0.0f;
float fd_stamp = -1.0f;
float flag_angle[2] = {0.0f, 0.0f};
float flag_stamp[2] = {-1.0f, -1.0f};

float ah_fin(float v) { return std::isfinite(v) ? v : 0.0f; }

// A position in degrees as a float: beyond any float (or not a number) it rests at 0.
float ah_degrees(double v) {
  return std::isfinite(v) && std::fabs(v) < 1.0e30 ? static_cast<float>(v) : 0.0f;
}

bool ah_failed(int item) { return flt[0].fail_stat[item] == FLT_FAILED; }

// One 20-degree band after another from the bottom pole, each a quad strip round the sphere,
// wound clockwise seen from outside (the program's front faces).
void ah_sphere() {
  const panel_gl_struct& gl = PANEL_gl();
  const float su = tex_dx_tot[0] != 0.0f ? tex_dx_vis[0] / tex_dx_tot[0] : 0.0f;
  const float sv = tex_dy_tot[0] != 0.0f ? tex_dy_vis[0] / tex_dy_tot[0] : 0.0f;
  for (int lam = 0; lam < 180; lam += AH_SPHERE_STEP) {
    gl.begin(PANEL_GL_QUAD_STRIP);
    for (int mu = 0; mu <= 360; mu += AH_SPHERE_STEP) {
      for (int l : {lam, lam + AH_SPHERE_STEP}) {
        gl.tex_coord(static_cast<float>(mu) / 360.0f * su, static_cast<float>(l) / 180.0f * sv);
        gl.vertex3(lookup_sin[mu] * lookup_sin[l], -lookup_cos[l], lookup_cos[mu] * lookup_sin[l]);
      }
    }
    gl.end();
  }
}

// The ball or the globe in a 3-D view over the clip box, then the 2-D view again.
void ah_sphere_view(int type, float clip_dx, float clip_dy, float pitch, float phi, float psi) {
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 4, 9, 11);
  PANEL_art_color(1);
  gl.bind_ref(INS_layer_ref(0, ins_index), 0, 0);
  const float s = ins_size;
  gl.viewport(3, -1, -1, 1, 1, mnw.win_x - clip_dx * s, mnw.win_y - clip_dy * s,
              mnw.win_x + clip_dx * s, mnw.win_y + clip_dy * s, AH_SPHERE_NEAR, AH_SPHERE_FAR,
              AH_SPHERE_ZOOM);
  gl.push_matrix();
  gl.translate(0, 0, -AH_SPHERE_FAR);
  if (type == AH_BALL) {
    gl.rotate(phi, 0, 0, 1);
    gl.rotate(pitch, 1, 0, 0);
    gl.rotate(180.0f - psi, 0, 1, 0);
  } else {
    const float lat = ah_degrees(flt[0].dob_lat), lon = ah_degrees(flt[0].dob_lon);
    gl.rotate(lat, 1, 0, 0);
    gl.rotate(180.0f - lon, 0, 1, 0);
  }
  ah_sphere();
  gl.pop_matrix();
  gl.viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

// The user's aircraft from above, turned with its heading, over the globe's centre.
void ah_silhouette(float psi) {
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(GEO_REF_SHADOW, 0, 0);
  gl.color_index(AH_SILHOUETTE_COLOR, 1.0f);
  const float h = AH_SILHOUETTE_PIX * 0.5f;
  gl.push_matrix();
  gl.translate(mnw.win_x, mnw.win_y, 0);
  gl.rotate(-psi, 0, 0, 1);
  gl.begin(PANEL_GL_QUADS);
  gl.tex_coord(0, 0);
  gl.vertex(-h, -h);
  gl.tex_coord(0, 1);
  gl.vertex(-h, h);
  gl.tex_coord(1, 1);
  gl.vertex(h, h);
  gl.tex_coord(1, 0);
  gl.vertex(h, -h);
  gl.end();
  gl.pop_matrix();
}

// The flight-director targets of this frame (bank and pitch commands relative to the aircraft).
void ah_fd_targets(float phi, float pitch, float* roll_t, float* pitch_t) {
  const veh_struct& v = veh[0];
  if (nav.mode_fdir == 0) {
    *roll_t = v.has_DC_fd ? AH_FD_PARK : 0.0f;
    *pitch_t = AH_FD_PARK;
    return;
  }
  const bool on = nav.mode_fdir > 0;
  const bool lat = (on && (nav.mode_hdng != AH_MODE_OFF || nav.mode_hnav == AH_HNAV_CAPTURED)) ||
                   net.getting_FD;
  const bool ver = (on && (nav.mode_alt_ != AH_MODE_OFF || nav.mode_vnav == AH_VNAV_CAPTURED)) ||
                   net.getting_FD;
  *roll_t = lat ? fltlim(ah_fin(nav.fd_roll - phi), -AH_FD_ROLL_LIMIT, AH_FD_ROLL_LIMIT) : 0.0f;
  *pitch_t =
      ver ? fltlim(ah_fin(nav.fd_ptch - pitch), -AH_FD_PITCH_LIMIT, AH_FD_PITCH_LIMIT) : 0.0f;
}

void ah_flight_director(int lit, int frames, float ppd, float phi, float pitch) {
  const veh_struct& v = veh[0];
  if (PANEL_new_frame(&fd_stamp)) {
    float roll_t, pitch_t;
    ah_fd_targets(phi, pitch, &roll_t, &pitch_t);
    phi_fd = AH_fd_step(phi_fd, roll_t, mnw.prd_FM);
    the_fd = AH_fd_step(the_fd, pitch_t, mnw.prd_FM);
  }
  const float fr = static_cast<float>(frames);
  if (v.has_SC_fd) plot_ins_overlay(0, the_fd * ppd, phi_fd, AH_SC_BARS, fr, lit, 1, 1);
  if (v.has_DC_fd) {
    plot_ins_overlay(phi_fd * ppd, 0, 0, AH_DC_ROLL, fr, lit, 0, 1);
    plot_ins_overlay(0, the_fd * ppd, 0, AH_DC_PITCH, fr, lit, 0, 1);
  }
}

// Type 237: the localizer pointer of the HSI's source, and its glide-slope pointer on an ILS.
void ah_course_pointers(int side, int frames, float clip_dx, float clip_dy) {
  const int r = NAV_hsi_receiver(side);
  const float fr = static_cast<float>(frames);
  const bool gps = r == 4;
  if (gps || nav.nav_type[r] != 0)
    plot_ins_overlay(clip_dx * ah_fin(nav.hdef_dots[r][side]) * 0.5f / AH_DOTS_FULL, 0, 0,
                     AH_DC_ROLL, fr, 1, 1, 1);
  if (!gps && nav.nav_type[r] == 4)
    plot_ins_overlay(0, -clip_dy * ah_fin(nav.vdef_dots[r][side]) * 0.5f / AH_DOTS_FULL, 0,
                     AH_DC_PITCH, fr, 1, 1, 1);
}

}  // namespace

bool AH_type(int type, ah_type_struct* out) {
  for (const ah_row_struct& r : kRows)
    if (r.type == type) {
      *out = r.t;
      return true;
    }
  return false;
}

float AH_pitch_ppd(int entry) {
  if (entry < 0 || entry >= INS_TAPE_ENTRIES) return 0.0f;
  const float dv = v_top_tape[entry][0] - v_bot_tape[entry][0];
  if (dv == 0.0f) return 0.0f;
  const float ppd = (t_top_tape[entry][0] - t_bot_tape[entry][0]) / dv;
  return std::isfinite(ppd) ? ppd : 0.0f;
}

void AH_card_offset(float pitch_deg, float phi_deg, float ppd, float* x, float* y) {
  const float p = ah_fin(pitch_deg) * ah_fin(ppd), a = ah_fin(phi_deg) * AH_DEG_TO_RAD;
  *x = p * std::sin(a);
  *y = -p * std::cos(a);
}

float AH_fd_step(float value, float target, float prd_fm) {
  const float k = AH_FD_RATE * prd_fm;
  const float next = k * target + (1.0f - k) * value;
  return std::isfinite(next) ? next : 0.0f;
}

float AH_flag_step(float angle, float gyr_force, float prd_fm) {
  const float target = gyr_force < AH_FLAG_DRIVE ? AH_FLAG_OUT : -AH_FLAG_OUT;
  const float k = std::isfinite(prd_fm) ? fltlim(prd_fm, 0.0f, 1.0f) : 0.0f;
  const float next = k * target + (1.0f - k) * angle;
  return std::isfinite(next) ? next : 0.0f;
}

void AH_reset_filters() {
  phi_fd = the_fd = 0.0f;
  fd_stamp = -1.0f;
  flag_angle[0] = flag_angle[1] = 0.0f;
  flag_stamp[0] = flag_stamp[1] = -1.0f;
}

void update_art_horiz() {
  const int type = ins_type;
  ah_type_struct d;
  if (!AH_type(type, &d)) {
    PANEL_type_alert("Bad AH type!", "p_standard_8", 59);
    return;
  }
  const int side = ins_copi01 ? 1 : 0;
  const int lit = d.glass;
  const float fr = static_cast<float>(d.frames);
  if (d.glass) {
    if (!ins_avio || ah_failed(AH_FAIL_EFIS)) return;
    if (ah_failed(AH_FAIL_AHZ)) {
      plot_ins_overlay(0, 0, 0, AH_FLAG, fr, lit, 0, 1);
      return;
    }
  }
  const int g = 2 * d.electric + (ins_emer01 ? 1 : 0);
  const float pitch = fltlim(ah_fin(flt[0].ind_the_deg[g]), -AH_PITCH_LIMIT, AH_PITCH_LIMIT);
  const float phi = ah_fin(flt[0].ind_phi_deg[g]);
  const float psi = ah_fin(flt[0].ind_psi_mag[g]);
  const float ppd = AH_pitch_ppd(d.tape_entry);

  const float clip_dx = std::trunc(0.5f * tex_dx_vis[3]) - 1.0f;
  const float clip_dy = std::trunc(0.5f * tex_dy_vis[3]) - 1.0f;
  const panel_gl_struct& gl = PANEL_gl();
  const float s = ins_size;
  gl.scissors(-clip_dx * s, -clip_dy * s, 2.0f * clip_dx * s, 2.0f * clip_dy * s);

  if (type != AH_BALL && type != AH_GLOBE) {
    float cx, cy;
    AH_card_offset(pitch, phi, ppd, &cx, &cy);
    plot_ins_overlay(cx, cy, -phi, 0, 1, lit, 1, 0);
    plot_ins_overlay(0, 0, -phi, 0, 1, lit, 1, 2);
    if (d.frames == 7) {
      const float slip = ah_fin(flt[0].ind_slip_deg);
      const float a = phi * AH_DEG_TO_RAD;
      plot_ins_overlay(-slip * ppd * std::cos(a), -slip * ppd * std::sin(a), -phi, AH_SLIP, fr,
                       lit, 1, 1);
    }
  } else {
    ah_sphere_view(type, clip_dx, clip_dy, pitch, phi, psi);
    plot_ins_overlay(0, 0, -phi, 0, 1, lit, 1, 2);
  }

  if (type == AH_GLOBE) {
    ah_silhouette(psi);
  } else {
    if (type == AH_EL_CDI)
      ah_course_pointers(side, d.frames, clip_dx, clip_dy);
    else
      ah_flight_director(lit, d.frames, ppd, phi, pitch);
    plot_ins_overlay(0, ah_fin(nav.ah_adjust[side]), 0, veh[0].has_SC_fd ? AH_PLANE_SC : AH_PLANE,
                     fr, lit, 0, 1);
    if (d.flag) {
      const int k = d.electric;
      if (PANEL_new_frame(&flag_stamp[k]))
        flag_angle[k] = AH_flag_step(flag_angle[k], flt[0].gyr_force[g], mnw.prd_FM);
      plot_ins_overlay(0, -0.5f * clip_dy, flag_angle[k], AH_FLAG, fr, lit, 1, 1);
    }
  }
  gl.scissors_end();
  plot_ins_overlay(0, 0, 0, 0, 1, lit, 0, 3);
  if (d.knob == 2) update_rhe(clip_dx, -1.05f * clip_dy, AH_ATT_KNOB);
  if (d.knob == 1) update_rhe(0.8f * clip_dx, -0.8f * clip_dy, AH_ATT_KNOB);
}
