// Flight instruments and gyros of the user's aircraft: what the needles show, with their lags,
// drift, blockages and failures, once per half step.
#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/quat.h"
#include "platform/random.h"

namespace {

constexpr int INS_FAIL_PITOT = 2;    // + side
constexpr int INS_FAIL_STATIC = 4;   // + side
constexpr int INS_FAIL_ASI_LOW = 6;  // + side: reads 10 % low
constexpr int INS_FAIL_ASI = 8;
constexpr int INS_FAIL_ATTITUDE = 9;
constexpr int INS_FAIL_ALTIMETER = 10;
constexpr int INS_FAIL_TURN = 11;
constexpr int INS_FAIL_DG = 12;
constexpr int INS_FAIL_VVI = 13;

constexpr float INS_SLIP_LIMIT_DEG = 8.0f;
constexpr float INS_TURN_LIMIT_DEG = 60.0f;
constexpr float INS_POWERED_VOLTS = 0.1f;
constexpr float INS_PITOT_ICE_BLOCKS = 0.1f;
constexpr float INS_FT_PER_INHG = 1000.0f;
constexpr float INS_KT_PER_FT = 0.05f;        // a blocked port's airspeed error per foot
constexpr float INS_SPIN_UP_TAU = 5.0f;       // s
constexpr float INS_SPIN_DOWN_TAU = 60.0f;    // s
constexpr float INS_SPIN_FRICTION = 0.0025f;  // spin lost per second besides the lag
constexpr float INS_DRIFT_DEG_S = 0.2f;       // random walk of the vacuum directional gyros
constexpr float INS_DRIFT_PER_YAW = 0.01f;    // of the yaw rate
constexpr float INS_RAND_MAX = 32767.0f;

// Readings a blocked port keeps, and the tumble errors of the two vacuum gyros.
struct ins_state_struct {
  float pitot_ref_spd[2] = {0.0f, 0.0f};
  float pitot_ref_alt_pitot[2] = {0.0f, 0.0f};
  float pitot_ref_alt_static[2] = {0.0f, 0.0f};
  float pitot_ref_vvi[2] = {0.0f, 0.0f};
  float the_fail_err[2] = {0.0f, 0.0f};
  float phi_fail_err[2] = {0.0f, 0.0f};
};
ins_state_struct ins_state;

bool ins_failed(const flt_struct& f, int item) { return f.fail_stat[item] == FLT_FAILED; }

float ins_wrap180(float x) { return fltwrap(x, -180.0f, 180.0f); }

// First-order lag of `value` towards `target` with rate 2 per second.
void ins_lag(float& value, float target, float prd) { value += (target - value) * 2.0f * prd; }

// A tumble error: uniform in -span/2..span/2, pushed out of -15..15 to its edge.
float ins_tumble_draw(float span) {
  float e = span * static_cast<float>(PLAT_rand()) / INS_RAND_MAX - 0.5f * span;
  if (e > -15.0f && e < 15.0f) e = e < 0.0f ? -15.0f : 15.0f;
  return e;
}

void ins_slip_ball(flt_struct& f, float prd) {
  const float k = 0.5f * prd;
  const float ball = fltlim(std::atan2(f.g_side, f.g_nrml) * con.radtodeg, -INS_SLIP_LIMIT_DEG,
                            INS_SLIP_LIMIT_DEG);
  f.ind_slip_deg = (1.0f - k) * f.ind_slip_deg + k * ball;
}

void ins_air_data_side(flt_struct& f, int i, float prd) {
  ins_state_struct& st = ins_state;
  float roll_turn = 0.0f, yaw_turn = 0.0f;
  if (tot_volt_avail(i) > INS_POWERED_VOLTS) {
    roll_turn = 0.63f * f.R + 0.1f * f.P;
    yaw_turn = 0.63f * f.R;
  }
  const float alt_ft = static_cast<float>(f.dob_ele) * con.mtrstoft;
  if (!ins_failed(f, INS_FAIL_ASI)) f.ind_v_kts[i] = f.AV_sig_kts * f.cos_alph;
  if (!ins_failed(f, INS_FAIL_ALTIMETER))
    f.ind_h_ft[i] =
        alt_ft + INS_FT_PER_INHG * (nav.baro_setting_HG[i] - con.sl_P_pas * con.pasto_hg);
  if (!ins_failed(f, INS_FAIL_VVI)) ins_lag(f.ind_vvi_fpm[i], f.Vh_fpm, prd);
  if (!ins_failed(f, INS_FAIL_TURN)) {
    ins_lag(f.ind_TR_roll_deg[i],
            fltlim(12.5f * roll_turn, -INS_TURN_LIMIT_DEG, INS_TURN_LIMIT_DEG), prd);
    ins_lag(f.ind_TR_hdng_deg[i], fltlim(21.5f * yaw_turn, -INS_TURN_LIMIT_DEG, INS_TURN_LIMIT_DEG),
            prd);
  }

  // Ice of exactly the limit neither refreshes the remembered readings nor blocks them.
  const float ice = f.pitot_ice[i];
  const bool pitot_blocked = ins_failed(f, INS_FAIL_PITOT + i);
  const bool static_blocked = ins_failed(f, INS_FAIL_STATIC + i);
  if (!pitot_blocked && ice < INS_PITOT_ICE_BLOCKS) {
    st.pitot_ref_spd[i] = f.ind_v_kts[i];
    st.pitot_ref_alt_pitot[i] = f.ind_h_ft[i];
  }
  if (!static_blocked) {
    st.pitot_ref_alt_static[i] = f.ind_h_ft[i];
    st.pitot_ref_vvi[i] = f.ind_vvi_fpm[i];
  } else {
    f.ind_vvi_fpm[i] = st.pitot_ref_vvi[i];
    f.ind_h_ft[i] = st.pitot_ref_alt_static[i];
  }
  if (pitot_blocked || ice > INS_PITOT_ICE_BLOCKS)
    f.ind_v_kts[i] = st.pitot_ref_spd[i] + INS_KT_PER_FT * (alt_ft - st.pitot_ref_alt_pitot[i]);
  if (static_blocked || ice > INS_PITOT_ICE_BLOCKS)
    f.ind_v_kts[i] = st.pitot_ref_spd[i] - INS_KT_PER_FT * (alt_ft - st.pitot_ref_alt_static[i]);
  if (ins_failed(f, INS_FAIL_ASI_LOW + i)) f.ind_v_kts[i] *= 0.9f;
}

void ins_compass(flt_struct& f, float prd) {
  const float d2r = con.degtorad;
  float e = 0.0f;
  if (f.psi >= 0.0f && f.psi <= 180.0f)
    e = std::fabs(f.psi - 90.0f);
  else if (f.psi >= 180.0f && f.psi <= 360.0f)
    e = std::fabs(f.psi - 270.0f);
  const float s = fltlim(f.V_msc, 0.0f, 1.0f);
  const float accel_err = -f.ax * (90.0f - e) * 0.2f * s;
  const float dip = std::tan((45.0f - 0.5f * static_cast<float>(f.dob_lat)) * d2r);
  const float m = f.psi_mag_act * d2r;
  const float target = ins_wrap180(
      std::atan2(std::sin(m) * f.cos_phi - dip * f.sin_phi, std::cos(m)) * con.radtodeg +
      accel_err);
  f.ind_compass =
      fltwrap(f.ind_compass + prd * ins_wrap180(target - ins_wrap180(f.ind_compass)), 0.0f, 360.0f);
}

void ins_dg_drift(flt_struct& f, float prd) {
  for (int g = 0; g < 2; ++g) {
    const float walk =
        2.0f * INS_DRIFT_DEG_S * static_cast<float>(PLAT_rand()) / INS_RAND_MAX - INS_DRIFT_DEG_S;
    f.dg_drift[g] = ins_wrap180(f.dg_drift[g] + prd * (walk - INS_DRIFT_PER_YAW * f.R));
  }
}

// Vacuum drives gyros 0 and 1; the electric ones need their bus and an inverter. The bus voltage
// already counts item 370 against bus 0 and both 370 and 371 against bus 1.
void ins_gyro_power(flt_struct& f) {
  f.gyr_force[0] = f.vacuum[0];
  f.gyr_force[1] = f.vacuum[1];
  f.gyr_force[2] = ac_working(0) ? tot_volt_avail(0) : 0.0f;
  f.gyr_force[3] = ac_working(1) ? tot_volt_avail(1) : 0.0f;
}

}  // namespace

void INSTRUMENTS_reset_state() { ins_state = ins_state_struct(); }

namespace {

// The aircraft's attitude against the vertical at its own position (not the local frame's), deg;
// the same for every gyro of a half step.
struct ins_attitude_struct {
  float psi_mag, the, phi;
};

ins_attitude_struct ins_true_attitude(const flt_struct& f) {
  const int planet = env.planet == 1 ? 1 : 0;
  const float dlat =
      fltwrap(env.lat_sou + lat_secs_os[planet] - static_cast<float>(f.dob_lat), -90.0f, 90.0f);
  const float dlon =
      fltwrap(env.lon_wes + lon_secs_os[planet] - static_cast<float>(f.dob_lon), -180.0f, 180.0f);
  float qs[4];
  axis_shift_to_quat(dlat, dlon, qs);
  qs[1] = -qs[1];
  qs[2] = -qs[2];
  qs[3] = -qs[3];
  float qt[4];
  mul_quat(qs, f.q, qt);
  float psi_t = 0.0f, the_t = 0.0f, phi_t = 0.0f;
  quat_to_euler(qt, &psi_t, &the_t, &phi_t);
  return {psi_t + env.mag_var, the_t, phi_t};
}

void ins_gyro(int g, const ins_attitude_struct& att) {
  flt_struct& f = flt[0];
  const float prd = mnw.prd_FM;
  ins_state_struct& st = ins_state;

  if (mnw.first_miss_cycle && g < 2) {
    // A vacuum gyro that tumbles noses up: a pitch error below zero gets one more draw.
    st.the_fail_err[g] = ins_tumble_draw(90.0f);
    if (st.the_fail_err[g] < 0.0f) st.the_fail_err[g] = ins_tumble_draw(90.0f);
    st.phi_fail_err[g] = ins_tumble_draw(60.0f);
  }
  const float the_err = g < 2 ? st.the_fail_err[g] : 0.0f;
  const float phi_err = g < 2 ? st.phi_fail_err[g] : 0.0f;

  const float tau = f.gyr_force[g] > f.gyr_spin[g] ? INS_SPIN_UP_TAU : INS_SPIN_DOWN_TAU;
  f.gyr_spin[g] = fltlim(
      (1.0f - prd / tau) * (f.gyr_spin[g] - INS_SPIN_FRICTION * prd) + f.gyr_force[g] * prd / tau,
      0.0f, 1.0f);

  const float k = fltlim(2.0f * f.gyr_spin[g], 0.0f, 1.0f);
  const float w = 1.0f - std::sqrt(k);
  const float d_the = ins_wrap180(att.the + w * the_err - f.ind_the_deg[g]) * k;
  const float d_phi = ins_wrap180(att.phi + w * phi_err - f.ind_phi_deg[g]) * k;
  const float d_psi = ins_wrap180(att.psi_mag + f.dg_drift[g] - f.ind_psi_mag[g]) * k;

  const bool electric_ok = g < 2 || ac_working(0);
  if (!ins_failed(f, INS_FAIL_ATTITUDE) && electric_ok) {
    f.ind_the_deg[g] = ins_wrap180(f.ind_the_deg[g] + d_the);
    f.ind_phi_deg[g] = ins_wrap180(f.ind_phi_deg[g] + d_phi);
  }
  if (!ins_failed(f, INS_FAIL_DG))
    f.ind_psi_mag[g] = fltwrap(f.ind_psi_mag[g] + d_psi, 0.0f, 360.0f);
}

}  // namespace

void manage_gyro(int gyro_ind) {
  if (gyro_ind < 0 || gyro_ind > 3) return;
  ins_gyro(gyro_ind, ins_true_attitude(flt[0]));
}

void update_flight_instruments(int p) {
  if (p != 0) return;
  flt_struct& f = flt[0];
  const float prd = mnw.prd_FM;
  ins_slip_ball(f, prd);
  for (int i = 0; i < 2; ++i) ins_air_data_side(f, i, prd);
  ins_compass(f, prd);
  ins_dg_drift(f, prd);
  ins_gyro_power(f);
  // The attitude the gyros follow is found once: it is the same for all four.
  const ins_attitude_struct att = ins_true_attitude(f);
  for (int g = 0; g < 4; ++g) ins_gyro(g, att);
}
