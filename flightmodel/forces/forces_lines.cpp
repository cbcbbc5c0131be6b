// Tow, winch and slung-load line forces.
//
// Each line is a spring between two world points that the half steps keep in env: the tow or
// winch line from the aircraft's hook to the tow plane's hook or the winch, the sling from its
// attachment to the load. The stretch beyond a target length, and the speed at which it closes,
// give a tension that line_getforces turns into a pull on the aircraft in the propulsive sums.
// The slung load has its own velocity, advanced here; the half steps move it.
#include "flightmodel/forces/forces_lines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_blocks.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/wind.h"

namespace {

constexpr float LIN_TOW_ROPE_M = 55.0f;      // aero-tow rope length
constexpr float LIN_WINCH_FULL_KTS = 55.0f;  // cable speed in calm air
constexpr float LIN_RAMP_PER_S = 0.2f;       // the winch reaches full speed in 5 s
constexpr float LIN_HALF_RATE_DEG = 45.0f;   // steeper cable: half speed
constexpr float LIN_RELEASE_DEG = 60.0f;     // steeper cable: released
constexpr float LIN_MIN_TENSION_N = 1.0f;    // a line never pushes
constexpr float LIN_WEAK_LINK_G = 2.0f;      // weak link: pull in maximum weights
constexpr float LIN_NO_LOAD_KG = 0.01f;      // a load this light is gone
constexpr float LIN_SLING_STIFF = 5.0f;      // load weights per metre (and per m/s) of stretch
constexpr float LIN_SLING_LIMIT = 5.0f;      // load weights at most
constexpr float LIN_REF_LOAD_LB = 2000.0f;   // a load of this weight...
constexpr float LIN_REF_LOAD_AREA = 1.5f;    // ...has this frontal area, m2
// Below this length the sling's direction is undefined: the load gets no line force.
constexpr float LIN_MIN_SLING_M = 0.001f;

float lin_sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

void lin_tow_and_winch(flt_struct& f, const veh_struct& v, const flt_struct& tow_plane,
                       const fm_settings_struct& s) {
  // Which lines pull is fixed at the start of the pass: a winch released below still pulls in
  // the rest of this pass.
  const bool tow = *s.tow_waiting || *s.tow_inprog;
  const bool winch = *s.win_waiting || *s.win_inprog;
  if (tow || winch) {
    float dx, dy, dz, len, ang;
    line_getlenang(env.tow_line[0][0], env.tow_line[1][0], env.tow_line[0][1], env.tow_line[1][1],
                   env.tow_line[0][2], env.tow_line[1][2], &dx, &dy, &dz, &len, &ang);
    float win_rate = 0.0f;
    if (*s.win_inprog) {
      const float head_wind =
          wind.final_spd_msc * std::cos((wind.final_dir_true - f.psi) * con.degtorad);
      lines_winch_struct w{*s.win_inprog, fm_pass.ramp_up, *s.win_len};
      win_rate =
          LINES_winch_pass(&w, LIN_WINCH_FULL_KTS * con.ktstomsc, head_wind, ang, mnw.prd_FM);
      *s.win_inprog = w.in_progress;
      fm_pass.ramp_up = w.ramp_up;
      *s.win_len = w.len;
    }
    float l_des = 0.0f, v_des = 0.0f;
    if (tow) {
      l_des = LIN_TOW_ROPE_M;
      v_des = tow_plane.V_msc;
    }
    if (winch) {
      l_des = *s.win_len;
      v_des = win_rate;
    }
    const float tension = LINES_rope_tension(len, l_des, f.V_msc, v_des, f.m_total);
    float fxt = 0.0f, fyt = 0.0f, fzt = 0.0f;
    if (tow)
      line_getforces(tension, len, 0.0f, v.tow_hook_Y, v.tow_hook_Z, dx, dy, dz, &fxt, &fyt, &fzt);
    if (winch) {
      line_getforces(tension, len, 0.0f, v.win_hook_Y, v.win_hook_Z, dx, dy, dz, &fxt, &fyt, &fzt);
      if (pythag(fxt, fyt, fzt) > v.m_max * con.g * LIN_WEAK_LINK_G) *s.win_inprog = 0;
    }
    env.tow_line_alph = LINES_rope_angle(fyt, fzt) * con.radtodeg;
    env.tow_line_beta = LINES_rope_angle(fxt, fzt) * con.radtodeg;
  }
  // Outside a winch launch the ramp waits at 0, also when no line is hooked up at all, so the
  // next launch starts slowly again.
  if (!*s.win_inprog) fm_pass.ramp_up = 0.0f;
}

void lin_slung_load(flt_struct& f, const veh_struct& v) {
  if (!v.jett_is_slung || f.m_jettison <= LIN_NO_LOAD_KG) {
    fm_pass.prev_len = 0.0f;
    return;
  }
  const float m = f.m_jettison;
  float dx, dy, dz, len, ang;
  line_getlenang(env.jet_line[0][0], env.jet_line[1][0], env.jet_line[0][1], env.jet_line[1][1],
                 env.jet_line[0][2], env.jet_line[1][2], &dx, &dy, &dz, &len, &ang);
  const float len_del = len - f.jett_len;
  const float len_rate = LINES_sling_rate(len, fm_pass.prev_len, len_del, mnw.prd_FM);
  fm_pass.prev_len = len;
  const float tension = LINES_sling_tension(len_del, len_rate, con.g * m);

  float pull[3] = {0.0f, 0.0f, 0.0f};  // on the load, towards the hook
  if (len >= LIN_MIN_SLING_M) {
    const float k = -tension / len;
    pull[0] = k * dx;
    pull[1] = k * dy;
    pull[2] = k * dz;
  }
  float fxt, fyt, fzt;
  line_getforces(tension, len, v.jett_xyz[0], v.jett_xyz[1], v.jett_xyz[2], dx, dy, dz, &fxt, &fyt,
                 &fzt);

  f.jett_size = LINES_load_size(m, con.lbstokgs);
  lines_load_struct load{{env.jet_vel[0], env.jet_vel[1], env.jet_vel[2]}, env.jet_line[1][1]};
  LINES_load_pass(&load, pull, f.jett_size * f.jett_size, con.lcl_r_met, m,
                  f.jett_size * 0.5f + f.terrain_y_cg, con.lcl_g, mnw.prd_FM);
  for (int k = 0; k < 3; ++k) env.jet_vel[k] = load.vel[k];
  env.jet_line[1][1] = load.y;
}

}  // namespace

float LINES_winch_pass(lines_winch_struct* w, float full_msc, float head_wind_msc, float ang_deg,
                       float prd) {
  const float step = prd > 0.0f ? prd : 0.0f;
  w->ramp_up = fltlim(w->ramp_up + step * LIN_RAMP_PER_S, 0.0f, 1.0f);
  float rate = (full_msc - head_wind_msc) * w->ramp_up;
  if (std::fabs(ang_deg) > LIN_HALF_RATE_DEG) rate *= 0.5f;
  if (std::fabs(ang_deg) > LIN_RELEASE_DEG) w->in_progress = 0;
  w->len -= rate * step;
  return rate;
}

float LINES_rope_tension(float len, float l_des, float v, float v_des, float m_total) {
  const float t = ((len - l_des) - (v - v_des)) * m_total;
  return t > LIN_MIN_TENSION_N ? t : LIN_MIN_TENSION_N;
}

float LINES_rope_angle(float num, float fzt) {
  if (fzt != 0.0f) return std::atan(num / fzt);
  if (num == 0.0f) return 0.0f;
  return std::copysign(0.5f * std::numbers::pi_v<float>, num);
}

float LINES_sling_rate(float len, float prev_len, float len_del, float prd) {
  // A pass of no length has no rate rather than a division by zero.
  if (prev_len == 0.0f || len_del < 0.0f || !(prd > 0.0f)) return 0.0f;
  return (len - prev_len) / prd;
}

float LINES_sling_tension(float len_del, float len_rate, float weight_n) {
  const float limit = weight_n * LIN_SLING_LIMIT;
  const float t = weight_n * (len_del + len_rate) * LIN_SLING_STIFF;
  if (t < LIN_MIN_TENSION_N) return LIN_MIN_TENSION_N;
  return std::min(t, limit);
}

float LINES_load_size(float m_kg, float lbstokgs) {
  return std::sqrt(LIN_REF_LOAD_AREA * m_kg / (LIN_REF_LOAD_LB * lbstokgs));
}

bool LINES_load_pass(lines_load_struct* load, const float pull[3], float area_m2, float rho,
                     float mass_kg, float rest_y, float lcl_g, float prd) {
  float a[3];
  for (int k = 0; k < 3; ++k) {
    const float v = load->vel[k];
    a[k] = (-area_m2 * v * std::fabs(v) * rho * 0.5f + pull[k]) / mass_kg;
  }
  const bool on_ground = rest_y > load->y;
  if (on_ground) {
    load->y = rest_y;
    load->vel[1] = 0.0f;
    a[1] = lcl_g;
    a[0] -= lin_sign(load->vel[0]) * fltlim(std::fabs(load->vel[0]), 0.0f, 1.0f) * lcl_g;
    a[2] -= lin_sign(load->vel[2]) * fltlim(std::fabs(load->vel[2]), 0.0f, 1.0f) * lcl_g;
  }
  load->vel[0] += prd * a[0];
  load->vel[1] += prd * (a[1] - lcl_g);
  load->vel[2] += prd * a[2];
  return on_ground;
}

void FS_lines() {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  lin_tow_and_winch(f, v, flt[1], FM_settings());
  lin_slung_load(f, v);
}
