// Engine-to-disc drive: engine power, the clutch, the disc speeds and the torque reaction.
#include <cmath>
#include <ostream>
#include <string>

#include "aircraft/acf_report.h"
#include "aircraft/geometry/engine_kinds.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_blocks.h"
#include "flightmodel/propulsion/prop_disc.h"
#include "flightmodel/propulsion/prop_drive.h"

namespace {

constexpr float PRD_MIN_INERTIA = 0.001f;     // kg m^2: floor of engine and disc inertias
constexpr float PRD_TRQ_LIMIT = 1.5f;         // clutch torque limit, times trq_max_eng
constexpr float PRD_STIFFNESS = 10.0f;        // rated torques per red line of slip
constexpr float PRD_CLUTCH_RATE = 0.02f;      // progressive clutch travel per second
constexpr float PRD_LOCK_UP = 0.99f;          // engagement above which the clutch locks up
constexpr float PRD_TURBOPROP_N1 = 1.0f;      // % N1 that engages a turboprop's own clutch
constexpr int PRD_SHAFT_ITEM = 390;           // propeller shaft of engine e: item 390 + e
constexpr int PRD_LIFT_FAN = 6;
constexpr int PRD_TIP_ROCKET = 7;

bool prd_is_piston(int type) { return type == 0 || type == 1; }
bool prd_is_turboprop(int type) { return type == 2 || type == 8; }

constexpr int PRD_TAIL_ROTOR = 5;
constexpr int PRD_TAIL_ROTOR_ITEM = 356;      // tail rotor failure item
constexpr float PRD_FAN_CAP_SPEED = 340.0f;   // lift-fan torque cap: rad/s of the reference speed
constexpr float PRD_PRE_ROTATE_LEAD = 0.85f;  // rad/s the pre-rotator runs ahead of the shaft
constexpr float PRD_PRE_ROTATE_LOW = 0.5f;    // pre-rotator torque limits, times trq_max_eng
constexpr float PRD_PRE_ROTATE_HIGH = 1.5f;
constexpr float PRD_SHAFT_MIN_INERTIA = 0.01f;  // kg m^2: the linked shaft's own inertia

bool prd_is_rotor(int prop_type) { return prop_type == 3 || prop_type == 7; }

// A gear ratio of 0 or below comes only from a broken file; it counts as direct drive.
float prd_gear(const veh_engn_struct& ve) {
  return ve.prop_gear_rat > 0.0f ? ve.prop_gear_rat : 1.0f;
}

// A red line below 1 rad/s (a jet aircraft's fans, which no check asks a red line of) counts as 1.
float prd_redline(const veh_struct& v) { return fltmax2(v.RSC_redline_ENGN, 1.0f); }

float prd_disc_inertia(const veh_engn_struct& ve) {
  return fltmax2(ve.mi_prop_rpm, PRD_MIN_INERTIA);
}

// A disc that takes its power from the jets' bleed: a lift fan, or a rotor with a pre-rotator.
bool prd_is_fan(const veh_engn_struct& ve) { return ve.prop_type == PRD_LIFT_FAN; }
bool prd_is_pre_rotated(const veh_struct& v, const veh_engn_struct& ve) {
  return v.has_pre_rotate && prd_is_rotor(ve.prop_type);
}

// Lift fans and pre-rotated rotors share the jets' diverted power evenly; their torque is what
// that power gives at their present speed, the engine speed follows the disc's.
void prd_bleed_driven_discs(const veh_struct& v, flt_struct& f) {
  int fans = 0, gyrs = 0;
  for (int t = 0; t < ACF_ENGINES; ++t) {
    if (!has_this_thru(0, t, THRU_DISC)) continue;
    const veh_engn_struct& ve = v.engn[static_cast<size_t>(t)];
    if (prd_is_fan(ve)) ++fans;
    if (prd_is_pre_rotated(v, ve)) ++gyrs;
  }
  const float cap =
      PRD_TRQ_LIMIT * v.thrust_max * v.lift_fan_rat * PRD_FAN_CAP_SPEED / prd_redline(v);
  for (int t = 0; t < ACF_ENGINES; ++t) {
    if (!has_this_thru(0, t, THRU_DISC)) continue;
    const veh_engn_struct& ve = v.engn[static_cast<size_t>(t)];
    const bool fan = prd_is_fan(ve);
    if (!fan && !prd_is_pre_rotated(v, ve)) continue;
    flt_engn_struct& fe = f.engn[static_cast<size_t>(t)];
    const float power = fan ? f.lift_fan_total_power / static_cast<float>(fans)
                            : f.pre_rot_total_power / static_cast<float>(gyrs);
    fe.tacrad_ENGN = fe.tacrad_PROP;
    fe.TRQ_nm = fltlim(power / fltmax2(fe.tacrad_ENGN, 1.0f), -cap, cap);
    fe.N1 = fe.tacrad_ENGN / prd_redline(v) * 100.0f;
  }
}

// All engines into one shaft whose speed, referred to the engines, is rebuilt each pass from
// disc 0. Every disc on it is brought to the shaft speed in the pass; a pre-rotated rotor is
// driven only by its pre-rotator and otherwise autorotates.
void prd_linked_shaft(const veh_struct& v, flt_struct& f, const fm_settings_struct& s,
                      float dt, float* driv_trq) {
  float omega = f.engn[0].tacrad_PROP * prd_gear(v.engn[0]);
  float engn_trq = 0.0f, drag_trq = 0.0f, inertia = PRD_SHAFT_MIN_INERTIA;

  const int engines = intlim(v.num_engines, 0, ACF_ENGINES);
  for (int e = 0; e < engines; ++e) {
    if (!has_this_engn(0, e, ENGN_PROP)) continue;
    if (v.engn[static_cast<size_t>(e)].engn_type == PRD_TIP_ROCKET) continue;
    engn_trq += get_clutch_TRQ(e, omega);
  }

  for (int t = 0; t < ACF_ENGINES; ++t) {
    if (!has_this_thru(0, t, THRU_DISC)) continue;
    const veh_engn_struct& ve = v.engn[static_cast<size_t>(t)];
    if (prd_is_fan(ve)) continue;
    flt_engn_struct& fe = f.engn[static_cast<size_t>(t)];
    const float gear = prd_gear(ve);
    if (!prd_is_pre_rotated(v, ve)) {
      drag_trq += fe.drag_TRQ / gear;
      inertia += prd_disc_inertia(ve) / (gear * gear);
      continue;
    }
    float ratio = 0.0f;
    if (*s.pre_rotating) {
      const float lim = *s.pre_rotate_level == 1 ? PRD_PRE_ROTATE_HIGH : PRD_PRE_ROTATE_LOW;
      ratio = fltlim(omega / gear + PRD_PRE_ROTATE_LEAD - fe.tacrad_PROP, -lim, lim);
    }
    const float trq = v.trq_max_eng * ratio;
    engn_trq -= trq;
    driv_trq[t] = trq * gear;
  }

  // A pass of no period moves nothing: each disc is held by its own drag.
  const bool moves = dt > 0.0f;
  if (moves) omega += (engn_trq - drag_trq) / inertia * dt;

  for (int t = 0; t < ACF_ENGINES; ++t) {
    if (!has_this_thru(0, t, THRU_DISC)) continue;
    const veh_engn_struct& ve = v.engn[static_cast<size_t>(t)];
    if (prd_is_fan(ve) || prd_is_pre_rotated(v, ve)) continue;
    flt_engn_struct& fe = f.engn[static_cast<size_t>(t)];
    if (ve.prop_type == PRD_TAIL_ROTOR && f.fail_stat[PRD_TAIL_ROTOR_ITEM] == FLT_FAILED) {
      fe.tacrad_PROP = 0.0f;
      driv_trq[t] = 0.0f;
      continue;
    }
    driv_trq[t] = moves ? (omega / prd_gear(ve) - fe.tacrad_PROP) / dt * prd_disc_inertia(ve) +
                              fe.drag_TRQ
                        : fe.drag_TRQ;
  }
}

// Lift fans take the torque the bleed gave them.
void prd_lift_fans(const veh_struct& v, const flt_struct& f, float* driv_trq) {
  for (int t = 0; t < ACF_ENGINES; ++t)
    if (has_this_thru(0, t, THRU_DISC) && prd_is_fan(v.engn[static_cast<size_t>(t)]))
      driv_trq[t] = f.engn[static_cast<size_t>(t)].TRQ_nm;
}

void prd_engine_report(std::ostream& out, const flt_engn_struct& fe, int e) {
  FM_report_rule(out);
  FM_report_banner(out, "ENGINE #" + std::to_string(e + 1));
  out << "\tthrottle=" << acf_num{fe.thro_use, 10, 2} << " ratio.\n";
  out << "\tomega\t=" << acf_num{fe.tacrad_ENGN, 10, 2} << " rad/sec.\n";
  out << "\ttorque  =" << acf_num{fe.TRQ_nm, 10, 2} << " N-m.\n";
  out << "\tpower\t=" << acf_num{fe.power, 10, 2} << " W.\n";
  prop_forcerep("After this engine:");
}

}  // namespace

float PRD_clutch_torque(const veh_struct& v, flt_struct& f, int en, float rsc_prop_side,
                        int clutch_trq_engag, float* clutch_rat, float dt) {
  const veh_engn_struct& ve = v.engn[static_cast<size_t>(en)];
  flt_engn_struct& fe = f.engn[static_cast<size_t>(en)];
  const int type = ve.engn_type;

  // A clutch without a switch also engages by itself once the engine runs.
  bool engaged = clutch_trq_engag != 0;
  if (ve.prop_clutch_EQ && !v.has_clutch_switch) {
    if (prd_is_piston(type)) engaged = engaged || fe.tacrad_ENGN > 2.0f * v.RSC_idlespeed_ENGN;
    if (prd_is_turboprop(type)) engaged = engaged || fe.N1 > PRD_TURBOPROP_N1;
  }

  // Limits; linked propellers freewheel, a failed shaft carries nothing.
  float hi = PRD_TRQ_LIMIT * v.trq_max_eng, lo = -hi;
  if (!engaged && !v.has_pre_rotate) hi = lo = 0.0f;
  if (v.linked_prop_EQ && !v.has_pre_rotate) lo = 0.0f;
  if (f.fail_stat[PRD_SHAFT_ITEM + en] == FLT_FAILED) hi = lo = 0.0f;

  // The progressive clutch of a piston with a clutch switch: fifty seconds end to end.
  if (ve.prop_clutch_EQ && v.has_clutch_switch && prd_is_piston(type)) {
    const float step = PRD_CLUTCH_RATE * dt;
    *clutch_rat = fltlim(*clutch_rat + (clutch_trq_engag ? step : -step), 0.0f, 1.0f);
    hi = PRD_TRQ_LIMIT * v.trq_max_eng * *clutch_rat;
    if (!v.linked_prop_EQ) lo = -hi;
  }

  // The stiff coupling.
  const float slip = (fe.tacrad_ENGN - rsc_prop_side) / v.RSC_redline_ENGN;
  const float trq = fltlim(fe.TRQ_nm + v.trq_max_eng * PRD_STIFFNESS * slip, lo, hi);

  // The engine's own speed.
  const float inertia = fltmax2(v.inertia_rat_prop * ve.mi_engn_rpm, PRD_MIN_INERTIA);
  fe.omegadot_ENGN = (fe.TRQ_nm - trq) / inertia;
  fe.tacrad_ENGN += dt * fe.omegadot_ENGN;

  // Lock-up of a fully engaged clutch.
  if (*clutch_rat > PRD_LOCK_UP) {
    if (fe.omegadot_ENGN > 0.0f && fe.tacrad_ENGN > rsc_prop_side && hi > 0.0f)
      fe.tacrad_ENGN = rsc_prop_side;
    if (fe.omegadot_ENGN < 0.0f && fe.tacrad_ENGN < rsc_prop_side && lo < 0.0f)
      fe.tacrad_ENGN = rsc_prop_side;
  }

  // The transmission loss opposes the disc's rotation.
  const float sense = fe.tacrad_PROP < 0.0f ? -1.0f : 1.0f;
  return trq - sense * v.trans_loss * v.trq_max_eng;
}

void PRD_spin_disc(const veh_engn_struct& ve, flt_engn_struct& fe, float driv_trq, float dt,
                   float redline, float* L, float* M, float* N) {
  fe.omegadot_PROP = (driv_trq - fe.drag_TRQ) / fltmax2(ve.mi_prop_rpm, PRD_MIN_INERTIA);
  // A disc near the inertia floor would overshoot its balance speed further each pass, its drag
  // growing with the square of the speed, until it ran away: one pass moves it by at most one
  // red line, which no disc of real inertia comes near.
  const float step = fltmax2(redline, 1.0f);
  fe.tacrad_PROP += fltlim(dt * fe.omegadot_PROP, -step, step);
  // The airframe takes the driving torque the other way round.
  const float v = fe.vert_disc_cyclic * con.degtorad, s = fe.side_disc_cyclic * con.degtorad;
  const float q = driv_trq * ve.prop_dir;
  *L -= q * std::cos(v) * std::cos(s);
  *N += q * std::sin(v) * std::cos(s);
  *M += q * std::sin(s);
}

float get_clutch_TRQ(int en, float rsc_prop_side) {
  if (en < 0 || en >= ACF_ENGINES) return 0.0f;
  const fm_settings_struct& s = FM_settings();
  return PRD_clutch_torque(veh[0], flt[0], en, rsc_prop_side, *s.clutch_trq_engag,
                           &s.clutch_rat[en], mnw.prd_FM);
}

void do_all_props() {
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  const bool report = FM_reporting();
  if (report) prop_forcerep("Before all engines:");

  float driv_trq[ACF_ENGINES] = {};
  prd_bleed_driven_discs(v, f);

  const int engines = intlim(v.num_engines, 0, ACF_ENGINES);
  for (int e = 0; e < engines; ++e) {
    if (!has_this_engn(0, e, ENGN_PROP)) continue;
    flt_engn_struct& fe = f.engn[static_cast<size_t>(e)];
    fe.power = fe.TRQ_nm * fe.tacrad_ENGN;
  }

  if (v.linked_prop_EQ) {
    prd_linked_shaft(v, f, FM_settings(), mnw.prd_FM, driv_trq);
  } else {
    for (int e = 0; e < engines; ++e) {
      if (!has_this_thru(0, e, THRU_DISC)) continue;
      const veh_engn_struct& ve = v.engn[static_cast<size_t>(e)];
      if (ve.prop_type == PRD_LIFT_FAN) continue;
      // A tip rocket's blades are pushed by their own rockets.
      if (ve.engn_type == PRD_TIP_ROCKET) continue;
      const float rsc = f.engn[static_cast<size_t>(e)].tacrad_PROP * ve.prop_gear_rat;
      driv_trq[e] = get_clutch_TRQ(e, rsc) * ve.prop_gear_rat;
    }
  }
  prd_lift_fans(v, f, driv_trq);

  for (int t = 0; t < ACF_ENGINES; ++t) {
    if (!has_this_thru(0, t, THRU_DISC)) continue;
    PRD_spin_disc(v.engn[static_cast<size_t>(t)], f.engn[static_cast<size_t>(t)], driv_trq[t],
                  mnw.prd_FM, v.RSC_redline_PROP, &f.L, &f.M, &f.N);
  }

  if (report)
    for (int e = 0; e < engines; ++e)
      if (has_this_engn(0, e, ENGN_PROP))
        prd_engine_report(FM_report_stream(), f.engn[static_cast<size_t>(e)], e);

  for (int t = 0; t < ACF_ENGINES; ++t)
    if (has_this_thru(0, t, THRU_DISC)) do_a_prop(t);
}
