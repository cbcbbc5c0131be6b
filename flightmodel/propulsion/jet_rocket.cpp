// Jet thrust with its diverted shares, reverse, wash, pressure ratio and thrust vector; rocket
// thrust from the local air density.
#include "flightmodel/propulsion/jet_rocket.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>

#include "aircraft/acf_report.h"
#include "aircraft/std_atmosphere.h"
#include "core/acf_parts_struct.h"
#include "core/con_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_blocks.h"
#include "platform/random.h"

// Turns a jet's fan speed, or a rocket's throttle and surrounding air density, into thrust.
// do_a_jet gathers the time step, local air and pre-rotator setting into a pass record, and JR_jet
// computes the thrust, splits off the diverted shares and adds the resulting forces and moments to
// the aircraft's sums. Rockets take a separate path that only returns a thrust and leaves applying
// it to the caller. The state below is shared by all jets and holds the current compressor-surge
// ratio between passes.
jet_rocket_state_struct jet_rocket_state;

namespace {

constexpr int JR_LIFT_FAN = 6;             // prop_type of a lift fan
constexpr int JR_REVERSE = 3;              // prop_mode of an engine in reverse
constexpr float JR_RAM_DRAG = -0.3f;       // ram drag per unit of face area and dynamic pressure
constexpr float JR_PRE_ROTATE_SHARE = 0.75f;
constexpr float JR_DIVERTED_EFF = 0.75f;   // share of a diverted jet's power that arrives
constexpr float JR_MIN_RHO = 0.001f;       // kg/m3: density floor of the jet-speed terms
constexpr float JR_SEA_LEVEL_RHO = 1.225f;  // kg/m3: where a rocket's sea-level rating holds
constexpr float JR_RAND_MAX = 32767.0f;    // the project generator's largest draw
constexpr float JR_DEG_TO_RAD = 0.017453292f;

// Both records are indexed by engine number, so both sizes must cover it. The wing and part arrays
// are not covered here and are checked where they are used.
bool jr_engine_in_records(int en, const veh_struct& v, const flt_struct& f) {
  return en >= 0 && en < ACF_ENGINES && static_cast<size_t>(en) < v.engn.size() &&
         static_cast<size_t>(en) < f.engn.size();
}

// Keeps the sign, so a net drag gives a negative speed instead of a NaN: -4 gives -2.
float jr_signed_root(float x) { return std::copysign(std::sqrt(std::fabs(x)), x); }

// The share of the jet's thrust the lift fans take at this engine's vector angle: all of their
// ratings when the nozzle points straight down.
float jr_lift_fan_share(const veh_struct& v, float vector_deg) {
  const int points = std::clamp(v.num_thrustpoints, 0,
                                std::min<int>(ACF_ENGINES, static_cast<int>(v.engn.size())));
  float rated = 0.0f;
  for (int i = 0; i < points; ++i)
    if (v.engn[static_cast<size_t>(i)].prop_type == JR_LIFT_FAN) rated += v.lift_fan_rat;
  // The squared sine makes the share grow smoothly with the nozzle angle: none at 0 degrees, a
  // quarter of the ratings at 30, all of them at 90.
  const float s = std::sin(vector_deg * JR_DEG_TO_RAD);
  return rated * s * s;
}

void jr_report(int en, const veh_struct& v, const flt_struct& f,
               const jet_thrust_terms_struct& t) {
  std::ostream& out = FM_report_stream();
  const flt_engn_struct& e = f.engn[static_cast<size_t>(en)];
  const char* const newtons = " N.\n";
  out << "\n";
  FM_report_rule(out);
  FM_report_banner(out, "JET ENGINE #" + std::to_string(en + 1));
  out << "\tlongitudinal thrust vector=" << acf_num{e.vert_disc_cyclic, 10, 2}
      << " deg (0=full aft)\n";
  out << "\tlateral\t\tthrust vector=" << acf_num{e.side_disc_cyclic, 10, 2}
      << " deg (0=full aft)\n";
  out << "\tveh[0].thrust_max\t =" << acf_num{v.thrust_max, 10, 2} << newtons;
  out << "\tflt[0].sigma\t =" << acf_num{e.sigma, 10, 2} << newtons;
  out << "\tflt[0].N1\t\t=" << acf_num{e.N1, 10, 2} << newtons;
  out << "\tflt[0].Qstatic\t\t =" << acf_num{f.Qstatic, 10, 2} << newtons;
  out << "\tfull_thrust\t\t\t =" << acf_num{t.full, 10, 2} << newtons;
  out << "\tidle_thrust\t\t\t =" << acf_num{t.idle, 10, 2} << newtons;
  out << "\tburn_thrust\t\t\t =" << acf_num{t.burn, 10, 2} << newtons;
  out << "\ttotal_thrust\t\t\t=" << acf_num{t.total, 10, 2} << newtons;
  out << "\tthrust\t\t\t\t\t=" << acf_num{e.thrust, 10, 2} << newtons;
  // The position prints as zeros when the engine has no part record.
  float x = 0.0f, y = 0.0f, z = 0.0f;
  if (static_cast<size_t>(en) < v.part.size()) {
    const veh_part_struct& part = v.part[static_cast<size_t>(en)];
    x = part.part_x, y = part.part_y, z = part.part_z;
  }
  out << "\t\t\tx=" << acf_num{x, 10, 2} << " m.\n";
  out << "\t\t\ty=" << acf_num{y, 10, 2} << " m.\n";
  out << "\t\t\tz=" << acf_num{z, 10, 2} << " m.\n";
  out << "\tf-axil=" << acf_num{t.fz, 10, 2} << newtons;
  out << "\tf-nrml=" << acf_num{t.fy, 10, 2} << newtons;
  out << "\tf-side=" << acf_num{t.fx, 10, 2} << newtons;
  prop_forcerep("After jet engine:");
}

}  // namespace

jet_thrust_terms_struct JR_jet(int en, const veh_struct& v, flt_struct& f,
                               const jet_pass_struct& pass, jet_rocket_state_struct& state) {
  jet_thrust_terms_struct t;
  if (!jr_engine_in_records(en, v, f)) return t;
  flt_engn_struct& e = f.engn[static_cast<size_t>(en)];

  // N1 as a fraction, capped at the forward throttle limit, so a limit above 1 lets the thrust
  // exceed its full value.
  const float n = fltlim(e.N1, 0.0f, 100.0f * v.throt_max_FWD) / 100.0f;
  t.full = v.thrust_max * e.sigma;
  t.idle = JR_RAM_DRAG * v.face_jet * f.Qstatic;
  t.burn = e.burner_on ? v.burner_inc * e.sigma : 0.0f;
  // Thrust follows the cube of fan speed, starting from the ram drag. With full 80000 N, idle -800
  // N and n 0.5, the total is -800 + 80800 * 0.125 = 9300 N.
  t.total = t.idle + (t.full - t.idle) * n * n * n;

  // A stalling compressor surges: each draw of the ratio holds for 0.1 to 1 s.
  if (f.fail_stat[JR_FAIL_COMPRESSOR_STALL + en] == FLT_FAILED) {
    // The toggle time is common to all jets, so the first stalled one to pass it draws the new
    // ratio and the others reuse it until the next draw.
    if (pass.totl_time > state.tog_time) {
      state.tog_time = pass.totl_time + 0.9f * static_cast<float>(PLAT_rand()) / JR_RAND_MAX + 0.1f;
      state.flow_rat = static_cast<float>(PLAT_rand()) / JR_RAND_MAX;
    }
    // Scaling the total here, before the shares are taken, also weakens what the lift fans and
    // pre-rotator receive; the afterburner term is not scaled.
    t.total *= state.flow_rat;
  }

  const float lift_fan = jr_lift_fan_share(v, e.vert_disc_vector);
  const float blown = f.blown_flap_engage_rat > 0.0f && v.blown_flap_add_speed > 0.0f
                          ? v.blown_flap_throt_red * f.blown_flap_engage_rat
                          : 0.0f;
  const float pre_rotate = pass.pre_rotating ? JR_PRE_ROTATE_SHARE : 0.0f;
  // The shares multiply rather than add: with the pre-rotator on and 0.1 lost to the blown flaps,
  // 0.25 * 0.9 = 0.225 of the dry thrust remains. The afterburner is added afterwards and gives up
  // nothing.
  e.thrust = (1.0f - pre_rotate) * (1.0f - blown) * (1.0f - lift_fan) * t.total + t.burn;

  const float rho = fltmax2(pass.lcl_r_met, JR_MIN_RHO);
  // Momentum gives thrust = density * area * speed squared, solved here for speed: 10000 N through
  // 1 m2 at 1 kg/m3 gives 100 m/s.
  const float jet_speed = jr_signed_root(t.total / (v.face_jet * rho));
  // Added rather than assigned, so several jets can feed the same sums. A negative total pairs
  // with a negative speed, so the product does not turn negative.
  f.lift_fan_total_power += t.total * lift_fan * jet_speed * JR_DIVERTED_EFF;
  f.pre_rot_total_power += t.total * pre_rotate * jet_speed * JR_DIVERTED_EFF;

  // Uses the wash speed left by the previous pass, because DVinc is only updated further down.
  e.power = e.thrust * e.DVinc;
  // Above the top of the atmosphere there is no pressure to compare the jet's with.
  e.EPR = pass.lcl_P_pas > 0.0f ? e.thrust / v.face_jet / pass.lcl_P_pas + 1.0f : 1.0f;

  // Reverse comes after power and EPR, which therefore keep the forward thrust, but before the
  // wash and force vector, which see half the thrust acting backwards.
  if (e.prop_mode == JR_REVERSE) e.thrust *= -0.5f;

  float u = f.V_msc + e.DVinc;
  // Keeps the flow speed at 1 m/s or more in magnitude, so a parked aircraft with no wash yet does
  // not divide by zero.
  if (std::fabs(u) <= 1.0f) u = u < 0.0f ? -1.0f : 1.0f;
  // The wash moves toward thrust over mass flow with a one-second lag: a 0.02 s pass covers 2 % of
  // the gap.
  e.DVinc = (1.0f - pass.prd) * e.DVinc + pass.prd * e.thrust / (v.face_jet * rho * std::fabs(u));

  const float vert = e.vert_disc_cyclic * JR_DEG_TO_RAD;
  const float side = e.side_disc_cyclic * JR_DEG_TO_RAD;
  const float thrust = e.thrust;
  // With both angles at zero the whole thrust is -z, which is forward; 90 degrees of vertical
  // angle turns it all into +y. The split keeps the vector's length equal to the thrust.
  t.fx = thrust * std::sin(side);
  t.fy = thrust * std::cos(side) * std::sin(vert);
  t.fz = -thrust * std::cos(side) * std::cos(vert);
  if (static_cast<size_t>(en) < f.wing.size()) {
    float* store = f.wing[static_cast<size_t>(en)].force_XYZ[0][0];
    store[0] = t.fx, store[1] = t.fy, store[2] = t.fz;
  }
  f.fside_prop_acf += t.fx;
  f.fnrml_prop_acf += t.fy;
  f.faxil_prop_acf += t.fz;
  add_force_moments(f, t.fx, t.fy, t.fz, e.XYZ[0], e.XYZ[1], e.XYZ[2]);
  return t;
}

float JR_rocket_thrust(int en, const veh_struct& v, const flt_struct& f, float rho) {
  if (!jr_engine_in_records(en, v, f)) return 0.0f;
  const flt_engn_struct& e = f.engn[static_cast<size_t>(en)];
  const float rho_opt = find_standard_rho(0, v.rock_h_opt);
  // A straight line through the two ratings on either side of the optimum, not limited.
  float rho_a = 0.0f, thrust_a = v.rock_max_vac;
  // Air denser than the optimum uses the sea-level rating, thinner air the vacuum one. With an
  // optimum density of 0.4, ratings of 1000 N there and 1200 N in vacuum, a density of 0.1 gives
  // 1000 + 200 * 0.75 = 1150 N.
  if (rho > rho_opt) rho_a = JR_SEA_LEVEL_RHO, thrust_a = v.rock_max_sl;
  float thrust = 0.0f;
  // When the optimum density coincides with the chosen rating's density the line has no slope to
  // divide by, so the two ratings are averaged.
  if (rho_a == rho_opt)
    thrust = 0.5f * (thrust_a + v.rock_max_opt);
  else
    thrust = v.rock_max_opt + (thrust_a - v.rock_max_opt) * (rho - rho_opt) / (rho_a - rho_opt);
  return thrust * e.thro_use * static_cast<float>(e.burning_fuel);
}

void do_a_jet(int en) {
  jet_pass_struct pass;
  pass.prd = mnw.prd_FM;
  pass.totl_time = mnw.totl_time;
  pass.lcl_r_met = con.lcl_r_met;
  pass.lcl_P_pas = con.lcl_P_pas;
  pass.pre_rotating = *FM_settings().pre_rotating;
  const jet_thrust_terms_struct t = JR_jet(en, veh[0], flt[0], pass, jet_rocket_state);
  // JR_jet returns zero terms for an engine outside the records, but jr_report indexes them
  // directly, so the range is tested again.
  if (FM_reporting() && jr_engine_in_records(en, veh[0], flt[0])) jr_report(en, veh[0], flt[0], t);
}

// The result is the thrust of one rocket: do_a_prop multiplies it by the blade count for
// tip-driven rotors.
float get_rocket_thrust(int en) { return JR_rocket_thrust(en, veh[0], flt[0], con.lcl_r_met); }

// A toggle time left from an earlier flight would hold the old surge ratio until the simulated
// time passed it.
void reset_jet_rocket_state() { jet_rocket_state = jet_rocket_state_struct{}; }
