// Two half steps of the user's aircraft and what follows them in the frame.
#include "flightmodel/forces/half_steps.h"

#include <cmath>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/util.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/fm_guard.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/state/wind.h"

namespace {

// Advances slot 0, the user's aircraft, by one frame in two half steps, then settles what depends
// on the finished frame. Each half step runs the force pass, turns rates into attitude and
// velocity into position, and derives air data, path angles and relative wind from the result, so
// the stages must keep their order. They share flt[0] and mnw.prd_FM, which is halved around the
// two half steps. While car_inprog is set, attitude and position are taken from flt[1] instead.
// Lines, proximity flags and weapons follow once, at the full period.
constexpr float HS_MIN_HORIZONTAL_SPEED = 0.01f;  // m/s
constexpr float HS_MAX_HORIZONTAL_SPEED = 9.9e9f;
constexpr float HS_SLING_GONE_KG = 0.01f;
constexpr float HS_GPWS_CEILING_FT = 2500.0f;
constexpr float HS_GEAR_WARN_FT = 500.0f;

// fmod keeps the sign of x - lo, so a negative remainder gets one span added: hs_wrap(-10, 0, 360)
// gives 350. A remainder just below zero can round up to the whole span, so the result may equal
// lo + span.
float hs_wrap(float x, float lo, float span) {
  float r = std::fmod(x - lo, span);
  if (r < 0.0f) r += span;
  return r + lo;
}

// Position of a point of an aircraft (aircraft axes) in the local frame.
void hs_point_of(const flt_struct& f, float x, float y, float z, float out[3]) {
  float wx, wy, wz;
  acf_to_wrl(f, x, y, z, &wx, &wy, &wz);
  out[0] = static_cast<float>(f.dob_x + wx);
  out[1] = static_cast<float>(f.dob_y + wy);
  out[2] = static_cast<float>(f.dob_z + wz);
}

// The body rates times the period make a small rotation that is multiplied onto the attitude
// quaternion, and the Euler angles are read back from the product. While carried, the quaternion
// is first reset to the carrier's attitude.
void hs_attitude(flt_struct& f, bool carried, const flt_struct& carrier) {
  const float prd = mnw.prd_FM;
  if (carried) init_quaternion(carrier.psi, carrier.the, carrier.phi, f.q);
  const float k = con.radtodeg;
  float dq[4];
  init_quaternion(prd * f.Rrad * k, prd * f.Qrad * k, prd * f.Prad * k, dq);
  mul_quat(f.q, dq, f.q);
  quat_to_euler(f.q, &f.psi, &f.the, &f.phi);
  // A value of 2 asks for a single nudge of one degree; lowering it to 1 keeps the second half
  // step from repeating it. The quaternion is rebuilt because the next half step starts from it
  // and would lose a change made to the angles alone.
  if (msc.stab_ptch_test == 2) {
    msc.stab_ptch_test = 1;
    f.the += 1.0f;
    init_quaternion(f.psi, f.the, f.phi, f.q);
  }
  if (msc.stab_hdng_test == 2) {
    msc.stab_hdng_test = 1;
    f.psi -= 1.0f;
    init_quaternion(f.psi, f.the, f.phi, f.q);
  }
}

void hs_position(flt_struct& f, const veh_struct& v, bool carried, const flt_struct& carrier) {
  const double prd = mnw.prd_FM;
  if (!carried) {
    f.dob_x += f.vx * prd;
    f.dob_y += f.vy * prd;
    f.dob_z += f.vz * prd;
    // In this cycle the aircraft is lifted to at least h_eqlbm above the terrain: with ground at
    // 100 m and h_eqlbm 2 m, a dob_y of 101 becomes 102.
    if (mnw.first_miss_cycle) {
      const double ground =
          static_cast<double>(return_terrain_y(static_cast<float>(f.dob_x),
                                               static_cast<float>(f.dob_z), 0)) +
          v.h_eqlbm;
      if (f.dob_y < ground) f.dob_y = ground;
    }
    return;
  }
  const veh_struct& cv = veh[1];
  float wx, wy, wz;
  // The difference of the two jett_xyz points, turned by the carrier's attitude, brings both
  // points to the same place. It relies on hs_attitude having given this aircraft the carrier's
  // attitude first.
  acf_to_wrl(carrier, cv.jett_xyz[0] - v.jett_xyz[0], cv.jett_xyz[1] - v.jett_xyz[1],
             cv.jett_xyz[2] - v.jett_xyz[2], &wx, &wy, &wz);
  f.dob_x = carrier.dob_x + wx;
  f.dob_y = carrier.dob_y + wy;
  f.dob_z = carrier.dob_z + wz;
}

// Vertical speed against the local vertical at the aircraft, not the local frame's y.
void hs_vertical_speed(flt_struct& f) {
  const int planet = env.planet == 1 ? 1 : 0;
  const float c = env.lat_sou + lat_secs_os[planet];
  const float dlat = hs_wrap(static_cast<float>(f.dob_lat) - c, -90.0f, 180.0f);
  // Wrapping keeps the difference small across the 180 degree meridian: -179.9 against 179.9 is
  // -359.8, which becomes 0.2.
  const float dlon =
      hs_wrap(static_cast<float>(f.dob_lon) - (env.lon_wes + lon_secs_os[planet]), -180.0f,
              360.0f);
  // Quaternion components take half angles, hence the 0.5. With no offset from the reference point
  // the rotation is the identity and Vh_fpm is just vy converted.
  const float h = con.degtorad * 0.5f;
  const float a = dlon * h, b = (c - dlat) * h, cc = c * h;
  const float sA = std::sin(a), cA = std::cos(a);
  const float sB = std::sin(b), cB = std::cos(b);
  const float sC = std::sin(cc), cC = std::cos(cc);
  const float r[4] = {cA * (cB * cC + sB * sC), sA * (sB * sC - cB * cC),
                      cA * (cB * sC - sB * cC), sA * (cB * sC + sB * cC)};
  float ox, oy, oz;
  rot_quat(r, f.vx, f.vy, f.vz, &ox, &oy, &oz);
  f.Vh_fpm = oy * con.msctofpm;
}

void hs_air_data_and_ground(flt_struct& f, const veh_struct& v, int p) {
  f.V_msc = std::sqrt(f.vx * f.vx + f.vy * f.vy + f.vz * f.vz);
  // AV_msc is written by hs_relative_wind later in the half step, so these figures do not yet hold
  // the airspeed that follows from the new velocity.
  f.Qstatic = 0.5f * con.lcl_r_met * f.AV_msc * f.AV_msc;
  f.Mach = f.AV_msc / con.lcl_a;
  // Mach times lcl_a is AV_msc again, so this is airspeed scaled by the root of the density ratio:
  // 100 m/s at a ratio of 0.25 counts as 50 m/s before the change to knots.
  f.AV_sig_kts = std::sqrt(con.lcl_sig) * f.Mach * con.lcl_a * con.msctokts;
  f.psi_mag_act = hs_wrap(f.psi + env.mag_var, 0.0f, 360.0f);
  f.terrain_y_cg =
      return_terrain_y(static_cast<float>(f.dob_x), static_cast<float>(f.dob_z), p);
  f.y_agl_mtr = static_cast<float>(f.dob_y - v.h_eqlbm - f.terrain_y_cg);
}

void hs_path_and_axes(flt_struct& f) {
  const float r2d = con.radtodeg, d2r = con.degtorad;
  // The lower limit keeps the division below finite in a vertical climb: 5 m/s straight up gives
  // atan(500), about 89.9 degrees.
  const float vhz = fltlim(std::sqrt(f.vx * f.vx + f.vz * f.vz), HS_MIN_HORIZONTAL_SPEED,
                           HS_MAX_HORIZONTAL_SPEED);
  f.v_path = std::atan(f.vy / vhz) * r2d;
  f.h_path = hs_wrap(std::atan2(f.vx, -f.vz) * r2d, 0.0f, 360.0f);
  // hs_wrap can round a tiny negative angle up to exactly 360; this keeps h_path below 360.
  if (f.h_path >= 360.0f) f.h_path = 0.0f;
  set_attitude_trig(f, d2r);
  wrl_to_acf(f, f.vx, f.vy, f.vz, &f.vx_acf_axis, &f.vy_acf_axis, &f.vz_acf_axis);
}

void hs_relative_wind(flt_struct& f) {
  const float r2d = con.radtodeg;
  WIND_ret_wind_acf(0.0f, 0.0f, 0.0f, &f.vx_air_on_acf, &f.vy_air_on_acf, &f.vz_air_on_acf);
  const float a = std::atan2(f.vy_air_on_acf, f.vz_air_on_acf);
  // The absolute value keeps beta within 90 degrees either side even when the air comes from
  // behind, while alpha may run to 180.
  const float b = std::atan2(f.vx_air_on_acf, std::fabs(f.vz_air_on_acf));
  f.alpha = a * r2d;
  f.beta = b * r2d;
  f.sin_alph = std::sin(a);
  f.cos_alph = std::cos(a);
  f.sin_beta = std::sin(b);
  f.cos_beta = std::cos(b);
  f.AV_msc = std::sqrt(f.vx_air_on_acf * f.vx_air_on_acf + f.vy_air_on_acf * f.vy_air_on_acf +
                       f.vz_air_on_acf * f.vz_air_on_acf);
  mnw.cyc_out = 0;
}

void hs_half_step(int p, int iter) {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const flt_struct& carrier = flt[1];
  const bool carried = *FM_settings().car_inprog != 0;
  // Saved before the force pass so that FM_guard_check can hold the finished half step against the
  // state it started from.
  const fm_guard_saved_struct before = FM_guard_save(f);
  set_vel_flight(iter);
  hs_attitude(f, carried, carrier);
  hs_position(f, v, carried, carrier);
  hs_vertical_speed(f);
  hs_air_data_and_ground(f, v, p);
  update_flight_instruments(p);
  hs_path_and_axes(f);
  hs_relative_wind(f);
  FM_guard_check(f, before);
}

void hs_lines(flt_struct& f, const veh_struct& v) {
  const fm_settings_struct& s = FM_settings();
  const bool winch = *s.win_waiting || *s.win_inprog;
  if (*s.tow_waiting || *s.tow_inprog || winch) {
    // The winch has precedence over the tow when choosing which hook of the aircraft holds end 0
    // of the line.
    if (winch)
      hs_point_of(f, 0.0f, v.win_hook_Y, v.win_hook_Z, env.tow_line[0]);
    else
      hs_point_of(f, 0.0f, v.tow_hook_Y, v.tow_hook_Z, env.tow_line[0]);
    if (*s.tow_inprog) hs_point_of(flt[1], 0.0f, veh[1].tow_hook_Y, veh[1].tow_hook_Z,
                                   env.tow_line[1]);
    // The winch's end is kept while it waits too: the first pass of the launch must see the
    // cable, not the ground start's end on the aircraft, whose angle would release it at once.
    if (winch)
      for (int i = 0; i < 3; ++i) env.tow_line[1][i] = s.winxyz[i];
  }
  // With no load on the sling, the far end is held jett_len below the aircraft and shares its
  // velocity, so a load that appears later starts from there. Otherwise the end moves on by
  // jet_vel over the full frame.
  if (!v.jett_is_slung || f.m_jettison <= HS_SLING_GONE_KG) {
    env.jet_line[1][0] = static_cast<float>(f.dob_x);
    env.jet_line[1][1] = static_cast<float>(f.dob_y) - f.jett_len;
    env.jet_line[1][2] = static_cast<float>(f.dob_z);
    env.jet_vel[0] = f.vx;
    env.jet_vel[1] = f.vy;
    env.jet_vel[2] = f.vz;
  } else {
    hs_point_of(f, v.jett_xyz[0], v.jett_xyz[1], v.jett_xyz[2], env.jet_line[0]);
    for (int i = 0; i < 3; ++i) env.jet_line[1][i] += env.jet_vel[i] * mnw.prd_FM;
  }
}

void hs_ground_proximity(const flt_struct& f, const veh_struct& v) {
  const fm_settings_struct& s = FM_settings();
  // Flags are refreshed only in puff05 frames and otherwise keep their values. They are cleared
  // before the height test, so climbing above the ceiling switches them off.
  if (!mnw.puff05 || !(v.warn1_EQ || v.warn2_EQ) || !*s.warn_bb) return;
  *s.BB_pullup = 0;
  *s.BB_sinkrate = 0;
  *s.BB_gear = 0;
  const float h = f.y_agl_mtr * con.mtrstoft;
  if (!(h < HS_GPWS_CEILING_FT)) return;
  const float vs = f.vy * con.msctofpm;
  // Limits in ft/min widen with height: at 500 ft they are -1800 for sink and -2600 for pull. With
  // warn2_EQ they become -3000 and -4250, and warn2_EQ wins if both are fitted.
  float sink = -1000.0f - 1.6f * h, pull = -1500.0f - 2.2f * h;
  if (v.warn2_EQ) {
    sink = -1000.0f - 4.0f * h;
    pull = -1500.0f - 5.5f * h;
  }
  const int side = ins_emer01 == 1 ? 1 : 0;
  // At most one flag is raised, the steepest descent first; the gear is looked at only when
  // neither descent limit is passed.
  if (vs < pull)
    *s.BB_pullup = 1;
  else if (vs < sink)
    *s.BB_sinkrate = 1;
  else if (f.gear_handle == 0 && h < HS_GEAR_WARN_FT && f.vy < 0.0f &&
           f.ind_v_kts[side] < v.Vfe_kts)
    *s.BB_gear = 1;
}

}  // namespace

void update_with_fullsim2(int p) {
  if (p != 0) {
    __MACIBM_alert(0, "I cannot do a update_with_fullsim2 with p!=0!", "", "", "", ALERT_FATAL,
                   "half_steps", __LINE__);
    return;
  }
  // The stages read the period from mnw, so it is changed there: a 0.02 s frame runs as two of
  // 0.01 s. Anything added between here and the doubling must not return early, or the period
  // would stay halved.
  mnw.prd_FM *= 0.5f;
  hs_half_step(p, 0);
  hs_half_step(p, 1);
  mnw.prd_FM *= 2.0f;
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  mnw.dis_travelled += mnw.prd_FM * f.V_msc;
  hs_lines(f, v);
  hs_ground_proximity(f, v);
  integ_weapons(p);
}
