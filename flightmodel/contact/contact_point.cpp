// The reaction of the ground on one point of the user's aircraft and the tyre's state after it.
#include "flightmodel/contact/contact_point.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "aircraft/acf_report.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/soun.h"
#include "core/util.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/forces/forces_blocks.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/state/fm_settings.h"
#include "shell/sound_entry.h"

namespace {

// CONTACT_patch_ring reduces its ring number by this, so it must not exceed the number of entries
// in randrat. With rings 2 m wide, the pattern of patches repeats every 20 km from the origin.
constexpr int CP_RANDRAT_SIZE = 10000;
constexpr int CP_TIRE_CHECKER = 82;   // terrain-cache slots of the tyres: 82 + tyre
constexpr int CP_POINT_CHECKER = 93;  // of the other points: 93 + part
constexpr float CP_POINT_RADIUS = 0.2f;  // m: what a point that is not a tyre rolls on
constexpr float CP_MIN_RADIUS = 0.01f;   // m
constexpr float CP_MIN_MI = 0.01f;       // kg m2
constexpr float CP_GAIN_START = 2.0f;
constexpr float CP_GAIN_MIN = 0.2f;
constexpr float CP_GAIN_MAX = 20.0f;
constexpr float CP_SPIN_BAND = 0.01f;   // rad/s: the overshoot and reversal tolerance
constexpr float CP_BLOW_DISTANCE = 100.0f;  // m dragged locked

// A root that keeps the sign, so an input below zero gives a negative rate instead of a NaN. The
// 0.01 threshold in cp_effects then drops it.
float cp_ssqrt(float v) { return v >= 0.0f ? std::sqrt(v) : -std::sqrt(-v); }

// Everything one contact works out, for the forces, the tyre steps and the report.
struct cp_values_struct {
  // These defaults are also the state of a point in the air: cp_tyre_steps runs without contact
  // too, and there frc_max of 0 leaves the wheel no grip and the loads read zero.
  int touches = 0;
  float F = 0.0f, defl = 0.0f, ddot = 0.0f;
  float n[3] = {0.0f, 1.0f, 0.0f};
  float spring[3] = {0.0f, 0.0f, 0.0f};
  float v_road = 0.0f, beta_road = 0.0f;
  float total_z_vel = 0.0f, slide_z_vel = 0.0f, slide_x_vel = 0.0f;
  float gain_x = CP_GAIN_START, gain_z = CP_GAIN_START;
  float rx = 0.0f, rzs = 0.0f, rz = 0.0f;
  float total_skid_vel = 0.0f, total_fric_rat = 0.0f;
  float fco = 0.0f, frc_max = 0.0f;
  float fx_tir = 0.0f, fz_tir = 0.0f, fx_veh = 0.0f, fz_veh = 0.0f;
  double wx = 0.0, wy = 0.0, wz = 0.0;       // the point in the world
  float wvx = 0.0f, wvy = 0.0f, wvz = 0.0f;  // its velocity over the ground
};

// Called inside the contact branch, once every value in c is worked out. The omega passed in is
// the spin before this pass's tyre step.
void cp_report(int en, int is_tire, float omega, const cp_values_struct& c) {
  std::ostream& out = FM_report_stream();
  const std::string rule3(3, FM_RULE_BYTE);
  out << rule3 << "GROUND-CONTACT ON ";
  if (is_tire)
    out << "LAND GEAR " << en;
  else
    out << ACF_part_name(en);
  out << ':' << std::string(66, FM_RULE_BYTE) << '\n';
  struct line {
    const char* label;
    float value;
    int width, decimals;
    const char* unit;
  };
  const line lines[] = {
      {"slide_x_rat_tir=", c.rx, 10, 5, ".\n"},
      {"slide_z_rat_tir=", c.rzs, 10, 5, ".\n"},
      {"slide_x_vel_tir=", c.slide_x_vel, 7, 2, " m/s.\n"},
      {"slide_z_vel_tir=", c.slide_z_vel, 7, 2, " m/s.\n"},
      {"vertical loc   =", static_cast<float>(c.wy), 7, 2, " m.\n"},
      {"v_road         =", c.v_road, 7, 2, " m/s.\n"},
      {"beta_road      =", c.beta_road, 7, 2, " deg.\n"},
      {"tire omega     =", omega, 7, 2, " rad/s.\n"},
      {"this_gain_x    =", c.gain_x, 10, 5, ".\n"},
      {"this_gain_z    =", c.gain_z, 10, 5, ".\n"},
      {"fco_max        =", c.fco, 10, 5, ".\n"},
      {"frc_max        =", c.frc_max, 10, 5, ".\n"},
      {"fx_friction_tir=", c.fx_tir, 10, 2, " N.\n"},
      {"fz_friction_tir=", c.fz_tir, 10, 2, " N.\n"},
      {"fx_friction_veh=", c.fx_veh, 10, 2, " N.\n"},
      {"fz_friction_veh=", c.fz_veh, 10, 2, " N.\n"},
      {"fx_spring_veh  =", c.spring[0], 10, 2, " N.\n"},
      {"fy_spring_veh  =", c.spring[1], 10, 2, " N.\n"},
      {"fz_spring_veh  =", c.spring[2], 10, 2, " N.\n\n"},
  };
  for (const line& l : lines) out << l.label << acf_num{l.value, l.width, l.decimals} << l.unit;
  gear_forcerep("After landing gear:");
}

// The tyre's own state after the contact: skid, loads, spin, angle, drag distance and blow-out.
void cp_tyre_steps(int w, int en, float brake_k, const cp_values_struct& c) {
  if (en < 0 || en >= FLT_GEAR_COUNT || en >= static_cast<int>(flt[w].gear.size()) ||
      en >= static_cast<int>(veh[w].gear.size()))
    return;
  flt_struct& f = flt[w];
  flt_gear_struct& tg = f.gear[en];
  const veh_gear_struct& vg = veh[w].gear[en];
  const float dt = mnw.prd_FM;

  // The skid ratio needs both sliding speed and used-up grip. s1 reaches 1 at 2 m/s and s2 climbs
  // from 0 to 1 as the friction ratio goes from 0.9 to 1. At full friction, 1 m/s gives 0.25,
  // while 0.6 m/s gives 0.09, which falls under the 0.1 floor and becomes 0.
  const float s1 = fltlim(sqr(0.5f * c.total_skid_vel), 0.0f, 1.0f);
  const float s2 = fltlim((c.total_fric_rat - 0.9f) * 9.999998f, 0.0f, 1.0f);
  tg.tire_skid_rat = s1 * s2 < 0.1f ? 0.0f : s1 * s2;
  tg.tire_vrt_frc_veh = c.F * c.n[1];
  tg.tire_vrt_def_veh = c.defl * c.n[1];
  // Aircraft z points aft, so a positive fz_veh holds the aircraft back and the thrust takes the
  // opposite sign.
  tg.tire_net_thrust = -c.fz_veh;
  tg.tire_net_power = c.total_z_vel * c.fz_veh;

  // A pass of no length (the placing frame, a paused frame) moves nothing of the wheel.
  const tyre_spin_struct spin = TYRE_spin_step(vg.gear_type, tg.tire_omega, c.total_z_vel,
                                               vg.tire_radius, vg.tire_mi, tg.tire_TRQ,
                                               brake_k, c.frc_max, dt);
  tg.tire_omega = spin.omega;
  tg.term_omega = spin.term_omega;
  if (!(dt > 0.0f)) return;
  // The angle and drag steps work from the spin just stored, so the spin step has to come first.
  tg.tire_rot_deg = TYRE_rot_step(tg.tire_rot_deg, tg.tire_omega, dt);
  int blows = 0;
  tg.tire_drag_dis = TYRE_drag_step(tg.tire_drag_dis, tg.tire_omega, tg.term_omega,
                                    vg.tire_radius, dt, c.touches, atm.rway_fric_code, &blows);
  // Only the first tyres have a failure item of their own; the others are dragged but hold.
  if (blows && en < FAIL_TIRE_COUNT) f.fail_stat[FAIL_TIRE + en] = FLT_FAILED;
}

void cp_effects(int w, float radius, float omega, float steer,
                const cp_values_struct& c) {
  if (mnw.puff20) {
    float rate = 0.0f;
    int colour = 0;
    TYRE_smoke(c.total_skid_vel, c.total_z_vel, atm.rway_fric_code, env.surf_tex, &rate,
               &colour);
    if (rate > 0.01f) {
      const float st = steer * con.degtorad;
      float sx = 0.0f, sy = 0.0f, sz = 0.0f;
      // The rim's velocity is thrown aft along the steered wheel and added to the point's own. On
      // a freely rolling wheel the two cancel, for example 60 m/s forward against 120 rad/s at 0.5
      // m radius, and the puff stays behind; from a locked wheel it starts at the aircraft's
      // speed.
      acf_to_wrl(flt[w], -omega * radius * std::sin(st), 0.0f, omega * radius * std::cos(st),
                 &sx, &sy, &sz);
      FM_hooks().spawn_puff(static_cast<float>(c.wx), static_cast<float>(c.wy),
                            static_cast<float>(c.wz), c.wvx + sx, c.wvy + sy, c.wvz + sz,
                            radius * rate, colour, rate);
    }
  }
  if (w == 0) {
    const int snd = TYRE_thump_sound(c.ddot);
    if (snd) SOUND_set(snd, 1.0f, 1.0f);
  }
}

}  // namespace

// ---- weather and friction --------------------------------------------------------------------

int CONTACT_patch_ring(double dist) {
  if (!std::isfinite(dist)) return 0;
  const double half = std::fabs(dist) * 0.5;
  // Casting a double beyond the int64_t range is undefined, so huge distances go to ring 0 before
  // the cast. A distance of 25000 m gives 12500, which wraps to ring 2500.
  if (half >= 9.0e18) return 0;
  const int64_t i = static_cast<int64_t>(half) % CP_RANDRAT_SIZE;
  return static_cast<int>(i);
}

int CONTACT_condition_applies(int patchy, double x, double z) {
  if (!patchy) return 1;
  return randrat[CONTACT_patch_ring(std::sqrt(x * x + z * z))] >= 0.5f ? 1 : 0;
}

float CONTACT_weather_factor(int fric_code, float t_cel, int applies) {
  // Written as a negation so that exactly 0 degrees, and a temperature that is not a number, count
  // as freezing.
  const bool freezing = !(t_cel > 0.0f);
  switch (fric_code) {
    case 0:
      return freezing ? 0.8f : 1.0f;
    case 1:
      return applies ? (freezing ? 0.45f : 0.75f) : 1.0f;
    case 2:
      return applies ? (freezing ? 0.1f : 0.5f) : 1.0f;
    default:
      return 1.0f;
  }
}

float CONTACT_gain_step(float gain, float v_new, float v_old) {
  // Zero counts as positive here. From a gain of 2.0, a held sign gives 2.2 and a flip gives 1.8,
  // so a slide that swings back and forth is damped while a steady one is met more and more
  // firmly.
  const bool flipped = (v_new < 0.0f) != (v_old < 0.0f);
  return fltlim(gain * (flipped ? 0.9f : 1.1f), CP_GAIN_MIN, CP_GAIN_MAX);
}

float CONTACT_castor_share(float ux, float uz) {
  // The share is full from 0.1 m/s upwards and 0.5 at 0.05 m/s. Near standstill the direction of
  // travel is mostly noise, and the falling share keeps the wheel from swinging after it.
  return fltlim(10.0f * std::sqrt(ux * ux + uz * uz), 0.0f, 1.0f);
}

// ---- tyre state ------------------------------------------------------------------------------

tyre_spin_struct TYRE_spin_step(int gear_type, float omega, float v_roll, float radius, float mi,
                                float trq, float brake_k, float frc_max, float dt) {
  if (gear_type == 1) return {0.0f, 0.0f};
  const float term = v_roll / fltmax2(radius, CP_MIN_RADIUS);
  if (!(dt > 0.0f)) return {omega, term};
  const float old = omega;
  // The brake's spin-following part is taken at the new spin (backward in time): with the
  // brake's torque changing by brake_k per rad/s, the wheel answers as if its inertia were
  // mi + brake_k dt. Taken at the old spin, a brake stiffer than 2 mi / dt would overshoot its
  // balance with the ground every pass.
  const float k = brake_k > 0.0f && std::isfinite(brake_k) ? brake_k : 0.0f;
  // The ground torque that would bring the wheel exactly to free rolling in this pass, then cut to
  // what grip allows. With omega 100, term 60, mi 1, dt 0.01 and no brake, it needs 4000 N m; 1000
  // N of grip at 0.5 m gives only 500, so the spin drops to 95.
  const float t_need = (omega - term) * (mi / dt + k) + trq;
  const float t_lim = frc_max * radius;
  const float t_ground = fltlim(t_need, -t_lim, t_lim);
  float spin = omega + (trq - t_ground) / (fltmax2(mi, CP_MIN_MI) + k * dt) * dt;
  if ((old < term - CP_SPIN_BAND && spin > term + CP_SPIN_BAND) ||
      (old > term + CP_SPIN_BAND && spin < term - CP_SPIN_BAND))
    spin = term;
  // A wheel that would change direction stops at zero for this pass. It can turn the other way on
  // the next one, because a spin within the band no longer triggers this test.
  if ((old < -CP_SPIN_BAND && spin > CP_SPIN_BAND) || (old > CP_SPIN_BAND && spin < -CP_SPIN_BAND))
    spin = 0.0f;
  return {spin, term};
}

float TYRE_rot_step(float rot_deg, float omega, float dt) {
  // fmod keeps the sign of its input, so a wheel turning backwards from 10 by 30 degrees gives
  // -20, which becomes 340. The result is stored and fed back in, so a value that is not finite is
  // replaced by 0 rather than kept for good.
  float r = std::fmod(rot_deg + omega * dt * 57.29578f, 360.0f);
  if (r < 0.0f) r += 360.0f;
  return std::isfinite(r) ? r : 0.0f;
}

float TYRE_drag_step(float drag_dis, float omega, float term_omega, float radius, float dt,
                     int in_contact, int fric_code, int* blows) {
  *blows = 0;
  if (in_contact && fric_code == 0) {
    const float a = omega * radius;
    const float b = std::fabs(term_omega * radius - a);
    // The rim must be almost still while the ground passes at more than 0.5 m/s. Against the 5 %
    // decay, the distance tends to 20 times the sliding speed, so a steady slide of 5 m/s or less
    // never passes the limit; at 50 m/s it takes about 2 seconds.
    if (std::fabs(a) < 0.5f && b > 0.5f) {
      drag_dis += b * dt;
      if (drag_dis > CP_BLOW_DISTANCE) *blows = 1;
    }
  }
  return drag_dis * (1.0f - 0.05f * dt);
}

void TYRE_smoke(float skid_vel, float roll_vel, int fric_code, int surf_tex, float* rate,
                int* colour) {
  *rate = 0.3f * cp_ssqrt(skid_vel - 0.8f);
  *colour = 15;
  if (fric_code > 0) {
    *rate = 0.3f * cp_ssqrt(roll_vel);
    *colour = 22;
  }
  // Off runways this replaces the rate but leaves the colour chosen above, so the condition code
  // still decides the colour.
  if (surf_tex == 0) *rate = 0.3f * cp_ssqrt(roll_vel);
}

int TYRE_thump_sound(float ddot) {
  // Tested from the highest down, so the first match is the loudest step reached: 2.5 m/s gives
  // 42. A point moving away from the ground has a negative speed and gives 0.
  if (ddot > 4.0f) return 44;
  if (ddot > 3.0f) return 43;
  if (ddot > 2.0f) return 42;
  if (ddot > 1.0f) return 41;
  return 0;
}

// ---- ground stage ----------------------------------------------------------------------------

ground_friction_struct GROUND_surface_friction(int surf_tex, int fric_code, float roll_co,
                                               float brake_co, int aquaplaning) {
  ground_friction_struct r{roll_co, brake_co, 0.4f};
  switch (surf_tex) {
    case 0:
    case 't':
    case 'z':
    case 'u':
      r.rco *= 4.0f, r.bco *= 0.75f, r.mco *= 2.0f;
      break;
    case 's':
    case 'y':
      r.rco *= 2.0f, r.bco *= 0.75f, r.mco *= 0.5f;
      break;
    case 'v':
      r.bco *= 0.75f;
      break;
    default:
      // Aquaplaning is considered only for surfaces not listed above. It replaces the rolling and
      // braking coefficients outright and leaves the airframe's at 0.4.
      if (fric_code == 2 && aquaplaning) r.rco = r.bco = 0.01f;
      break;
  }
  return r;
}

int GROUND_aquaplaning(float m_total, float lcl_g, float s_contact, float v_msc) {
  // Without contact area there is no pressure to work out, and the division below would fail. A
  // pressure of 1,000,000 Pa gives a threshold speed of 11.6 m/s.
  if (!(s_contact > 0.0f)) return 0;
  const float p = m_total * lcl_g / s_contact;
  return std::sqrt(fltmax2(p, 0.0f)) * 0.0116f < v_msc ? 1 : 0;
}

float GROUND_brake_ref_speed(float prd) {
  // Falls in a straight line from 4 rad/s at prd 15 to 0.5 at prd 45 and is held flat outside that
  // range. The lower bound keeps the brake functions from dividing by zero.
  return fltlim(4.0f + (prd - 15.0f) * -0.1166667f, 0.5f, 4.0f);
}

float GROUND_auto_brake_decel(int level) {
  switch (level) {
    case 2:
      return 0.125f;
    case 3:
      return 0.155f;
    case 4:
      return 0.225f;
    case 5:
      return 0.4f;
    default:
      return 0.0f;
  }
}

float GROUND_brake_torque(float omega, float ref_omega, float m_max, float g, int braking_wheels,
                          float radius, float part_brake) {
  const int n = braking_wheels < 1 ? 1 : braking_wheels;
  // The torque opposes the spin and is shared among the braking wheels. With 10000 kg, g 9.81,
  // four wheels, 0.5 m radius and full brake it levels off at 12262.5 N m; at half the reference
  // speed it is half of that.
  return fltlim(omega / ref_omega, -1.0f, 1.0f) *
         (-m_max * g / static_cast<float>(n) * radius * part_brake);
}

float GROUND_brake_stiffness(float omega, float ref_omega, float m_max, float g,
                             int braking_wheels, float radius, float part_brake) {
  if (!(std::fabs(omega) < ref_omega)) return 0.0f;
  const int n = braking_wheels < 1 ? 1 : braking_wheels;
  // This is the slope of GROUND_brake_torque and must change with it, or TYRE_spin_step will work
  // with a brake that does not match its torque. The torque of 12262.5 N m at a reference of 4
  // rad/s gives about 3066.
  const float k = m_max * g / static_cast<float>(n) * radius * part_brake / ref_omega;
  return k > 0.0f ? k : 0.0f;
}

float GROUND_blown_share(int gear_type) {
  switch (gear_type) {
    case 2:
    case 4:
      return 1.0f;
    case 3:
      return 0.75f;
    case 5:
    case 6:
    case 7:
      return 0.5f;
    default:
      return 0.0f;
  }
}

float GROUND_blown_bump(float theta) {
  // The waves average out to zero over a turn, so the bump averages 0.45; at angle 0 it is 0.85.
  return (std::cos(theta) + std::sin(theta) + std::sin(2.0f * theta) + std::cos(2.0f * theta)) *
             0.2f +
         0.45f;
}

// ---- the contact ------------------------------------------------------------------------------

int handle_contact_point(int w, int en, int is_tire, double x_glo, float vx_glo, float x_veh,
                         float vx_veh, float fco_roll, double y_glo, float vy_glo, float y_veh,
                         float vy_veh, float fco_stat, float spr_con, float* tire_steer,
                         double z_glo, float vz_glo, float z_veh, float vz_veh, float fco_kine,
                         float spr_dmp, int castors, float brake_k) {
  if (w < 0 || w >= ACF_SLOTS) return 0;
  if (is_tire && (en < 0 || en >= FLT_GEAR_COUNT)) return 0;
  flt_struct& f = flt[w];
  const veh_struct& v = veh[w];
  const fm_settings_struct& s = FM_settings();
  const bool tire_ok = is_tire && en < static_cast<int>(f.gear.size()) &&
                       en < static_cast<int>(v.gear.size());

  // Wheels ahead of the reference point (z is negative forward) count as touching while the
  // catapult has the aircraft, even with no load. The contact branch then still runs for steering,
  // with friction forces of zero.
  const int held = is_tire && (*s.cat_waiting || *s.cat_inprog) && z_veh < 0.0f;
  const float omega = tire_ok ? f.gear[en].tire_omega : 0.0f;
  const float radius = tire_ok ? v.gear[en].tire_radius : CP_POINT_RADIUS;
  const float trq = tire_ok ? f.gear[en].tire_TRQ : 0.0f;
  const float steer_in = tire_steer ? *tire_steer : 0.0f;

  cp_values_struct c;
  // The point's own velocity plus the part from the aircraft's rotation, still in aircraft axes;
  // it is turned into world axes below, where ox, oy and oz are reused for velocity.
  const float pvx = vx_veh + y_veh * f.Prad - z_veh * f.Rrad;
  const float pvy = vy_veh - x_veh * f.Prad - z_veh * f.Qrad;
  const float pvz = vz_veh + x_veh * f.Rrad + y_veh * f.Qrad;
  float ox = 0.0f, oy = 0.0f, oz = 0.0f;
  acf_to_wrl(f, x_veh, y_veh, z_veh, &ox, &oy, &oz);
  c.wx = x_glo + ox, c.wy = y_glo + oy, c.wz = z_glo + oz;
  acf_to_wrl(f, pvx, pvy, pvz, &ox, &oy, &oz);
  const int checker = is_tire ? CP_TIRE_CHECKER + en : CP_POINT_CHECKER + en;
  const float y_grnd =
      return_terrain_y(static_cast<float>(c.wx), static_cast<float>(c.wz), checker);
  c.wvx = vx_glo + ox - env.terrain_vel[0];
  c.wvy = vy_glo + oy - env.terrain_vel[1];
  c.wvz = vz_glo + oz - env.terrain_vel[2];
  // The surface's velocity and normal are taken from env after the height query for this same
  // point, so these reads must stay behind it.
  const float nrm[3] = {env.terrain_nrm[0], env.terrain_nrm[1], env.terrain_nrm[2]};

  const double pen = static_cast<double>(y_grnd) - c.wy;
  c.defl = pen > 0.0 ? static_cast<float>(pen) : 0.0f;
  // The closing speed along the surface normal, positive while the point sinks in: -2 m/s
  // vertically on level ground gives 2. It stays 0 off the ground, so neither the damper nor the
  // touchdown sound acts there.
  c.ddot = c.defl > 0.0f ? -(c.wvx * nrm[0] + c.wvy * nrm[1] + c.wvz * nrm[2]) : 0.0f;
  const float f_cap = 4.0f * con.g * v.m_max;
  // The lower limit keeps the damper from pulling the aircraft down as it rebounds, and the upper
  // one bounds the force of a very deep or fast contact.
  c.F = fltlim(c.defl * spr_con + c.ddot * spr_dmp, 0.0f, fltmax2(f_cap, 0.0f));
  if (!(c.F > 0.0f)) c.F = 0.0f;  // a point off the ground or one that is not a number

  if (c.F > 0.0f || held) {
    c.touches = 1;
    wrl_to_acf(f, nrm[0], nrm[1], nrm[2], &c.n[0], &c.n[1], &c.n[2]);
    for (int i = 0; i < 3; ++i) c.spring[i] = c.F * c.n[i];
    float ux = 0.0f, uy = 0.0f, uz = 0.0f;
    wrl_to_acf(f, c.wvx, c.wvy, c.wvz, &ux, &uy, &uz);
    c.v_road = pythag(ux, uy, uz);
    // Zero when moving straight ahead and positive when drifting left. Steering to the right adds
    // to it, so a wheel steered 5 degrees right while rolling straight slips by 5 and is pushed
    // right.
    c.beta_road = std::atan2(-ux, -uz) * con.radtodeg;
    if (!castors) {
      c.beta_road += steer_in;
    } else {
      const float k = CONTACT_castor_share(ux, uz);
      // The castoring wheel takes up the travel angle as its steering, and the slip is then
      // cleared so that it gives no side force. The steering is read again below because of this
      // write.
      if (tire_steer) *tire_steer = -c.beta_road * k;
      c.beta_road = 0.0f;
    }
    const float steer = tire_steer ? *tire_steer : 0.0f;
    const float wf = CONTACT_weather_factor(
        atm.rway_fric_code, con.lcl_T_cel,
        CONTACT_condition_applies(atm.rway_patchy, c.wx, c.wz));
    const float fs = fco_stat * wf, fk = fco_kine * wf;

    const float br = c.beta_road * con.degtorad;
    c.total_z_vel = c.v_road * std::cos(br);
    c.slide_z_vel = c.total_z_vel - omega * radius;
    c.slide_x_vel = c.v_road * std::sin(br);
    if (is_tire) {
      fm_pass_state_struct& m = fm_pass;
      // The gains compare this pass's slide speeds with the stored ones, so they must be updated
      // before those are overwritten. Points that are not tyres keep the starting gain of 2, which
      // saturates at 0.5 m/s.
      m.gain_x[en] = CONTACT_gain_step(m.gain_x[en], c.slide_x_vel, m.o_slide_x_vel_tir[en]);
      m.gain_z[en] = CONTACT_gain_step(m.gain_z[en], c.slide_z_vel, m.o_slide_z_vel_tir[en]);
      m.o_slide_x_vel_tir[en] = c.slide_x_vel;
      m.o_slide_z_vel_tir[en] = c.slide_z_vel;
      c.gain_x = m.gain_x[en], c.gain_z = m.gain_z[en];
    }
    c.rz = fltlim(c.total_z_vel * c.gain_z, -1.0f, 1.0f);
    c.rzs = fltlim(c.slide_z_vel * c.gain_z, -1.0f, 1.0f);
    c.rx = fltlim(c.slide_x_vel * c.gain_x, -1.0f, 1.0f);
    c.total_skid_vel = pythag(c.slide_x_vel, c.slide_z_vel);
    c.total_fric_rat = fltlim(pythag(c.rx, c.rzs), 0.0f, 1.0f);
    // Once the combined slide ratio is saturated the point is skidding and kinetic friction
    // applies; below that, static friction does.
    c.fco = c.total_fric_rat > 0.999f ? fk : fs;
    c.frc_max = c.F * c.fco;
    c.fx_tir = fltlim(c.rx * c.frc_max, -c.frc_max, c.frc_max);
    // Rolling resistance follows the rolling speed, not the slide, so it fades out at rest. Brake
    // torque is negative on a forward-turning wheel, hence the subtraction gives an aft force; the
    // sum can't exceed the grip.
    c.fz_tir = fltlim(c.rz * c.F * fco_roll - trq / fltmax2(radius, CP_MIN_RADIUS), -c.frc_max,
                      c.frc_max);
    const float st = steer * con.degtorad;
    c.fx_veh = c.fx_tir * std::cos(st) - c.fz_tir * std::sin(st);
    c.fz_veh = c.fx_tir * std::sin(st) + c.fz_tir * std::cos(st);
    if (tire_ok && v.gear[en].steers && v.nw_side_k > 0.01f) {
      // Side force on a steered wheel is limited in proportion to its slip angle. A castoring
      // wheel has a slip of 0 here, so its limit is 0 too.
      const float lim = v.nw_side_k * std::fabs(c.beta_road);
      c.fx_veh = fltlim(c.fx_veh, -lim, lim);
    }
    const float sx = c.spring[0] + c.fx_veh;
    const float sz = c.spring[2] + c.fz_veh;
    f.fside_gear_acf += sx;
    f.fnrml_gear_acf += c.spring[1];
    f.faxil_gear_acf += sz;
    // The point lies below the surface by defl, so the moment arm is raised by that much to act
    // nearer the ground surface.
    add_force_moments(f, sx, c.spring[1], sz, x_veh, y_veh + c.defl, z_veh);
    if (FM_reporting()) cp_report(en, is_tire, omega, c);
  }

  // Runs after the forces, because the spin step needs this pass's grip, and also for a tyre in
  // the air, whose brake, wheel angle and drag distance carry on.
  if (tire_ok) cp_tyre_steps(w, en, brake_k, c);
  if (c.touches) cp_effects(w, radius, omega, tire_steer ? *tire_steer : 0.0f, c);
  return c.touches;
}
