// Moving parts: wing geometry, element incidence, powered actuators and control-surface
// deflections.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <vector>

#include "aircraft/acf_report.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/forces/flap_handle.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/forces/moving_parts.h"

namespace {

constexpr int MS_FIRST_WING = 8;
constexpr int MS_LAST_MAIN_WING = 15;
constexpr int MS_STAB_L = 16;
constexpr int MS_STAB_R = 17;
// Surfaces above this one get geometry and trigonometry only; the incidence and deflection stages
// stop here.
constexpr int MS_LAST_CONTROLLED = 39;
constexpr int MS_LAST_SURFACE = ACF_WINGS - 1;
constexpr float MS_MIN_BUS_VOLTS = 0.1f;
constexpr float MS_SWEEP_RATE = 0.1f;  // of full travel per second
// Share of the remaining gap the speed brake closes per second, unlike the constant sweep rate
// above.
constexpr float MS_SBRK_RATE = 3.0f;
constexpr float MS_MOVE_EPS = 0.0001f;

// Zero counts as positive, so a level surface or a part at z = 0 still gets a full-size factor
// instead of cancelling the term.
float ms_sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }

// Result lies in -180 (included) to 180 (excluded). fmod keeps the sign of its dividend, hence the
// extra turn for negatives: -350 gives -170, then 190, then 10.
float ms_wrap180(float a) {
  float r = std::fmod(a + 180.0f, 360.0f);
  if (r < 0.0f) r += 360.0f;
  return r - 180.0f;
}

float ms_ind_kts(const flt_struct& f) { return f.ind_v_kts[intlim(ins_emer01, 0, 1)]; }

// Moves *x towards target by at most step.
void ms_approach(float* x, float target, float step) {
  const float dist = target - *x;
  // Capping the move at the remaining distance makes the value land on the target instead of
  // swinging about it. The step must not be negative, or the value would move away.
  const float move = fltmin2(step, std::fabs(dist));
  *x += dist < 0.0f ? -move : move;
}

// The spoiler deflection a roll command gives beyond the command where it starts.
float ms_spoiler(float roll, float start, float up) {
  const float span = 1.0f - start;
  if (!(span >= 1e-6f)) return 0.0f;  // a spoiler that starts at full command never moves
  // With start 0.2 and up 40, a roll of 0.6 gives 0.4 / 0.8 * 40 = 20; a roll below start, or to
  // the other side, gives 0.
  return fltmax2(0.0f, (roll - start) / span * up);
}

}  // namespace

void breakout(float* val) {
  // -0.75 becomes -0.5, and -0.3 would become 0.4 but is limited to 0. A value brought to 0 here
  // also passes the next test, which maps 0 to 0 again.
  if (*val <= 0.0f) *val = fltlim(2.0f * (*val + 0.5f), -1.0f, 0.0f);
  if (*val >= 0.0f) *val = fltlim(2.0f * (*val - 0.5f), 0.0f, 1.0f);
}

void MS_present_surfaces(int p, ms_surfaces_struct& out) {
  const std::vector<veh_part_struct>& part = veh[p].part;
  // Most surface slots are empty, which their part_eq tells before the presence test does.
  const int n = std::min(static_cast<int>(part.size()), MS_LAST_SURFACE + 1);
  // Restarting the count lets a record be reused. The loop's upper bound keeps the count within
  // the index array, and its ascending order lets later stages stop at the first surface past
  // their range.
  out.count = 0;
  for (int i = MS_FIRST_WING; i < n; ++i)
    if (part[static_cast<size_t>(i)].part_eq && has_this_wing(p, i)) out.index[out.count++] = i;
}

// Rebuilds the current angles from the design values on each call, so nothing accumulates. The
// incidence, deflection and trigonometry stages read these results, so they need this stage run
// first to see the current sweep ratio and roll command.
void MS_surface_geometry(int p, const ms_surfaces_struct& s) {
  veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  for (int k = 0; k < s.count; ++k) {
    const int i = s.index[k];
    veh_wing_struct& w = v.wing[static_cast<size_t>(i)];
    flt_wing_struct& fw = f.wing[static_cast<size_t>(i)];
    w.sweepnow = w.sweep1;
    w.dihednow = w.dihed1;
    w.incnow = 0.0f;
    // Wrapping the difference takes the short way round: from 170 to -170 is +20, not -340, so a
    // ratio of 0.5 gives 180.
    if (w.varsweep) w.sweepnow = w.sweep1 + f.swdi_rat * ms_wrap180(w.sweep2 - w.sweep1);
    if (w.vardihed) w.dihednow = w.dihed1 + f.swdi_rat * ms_wrap180(w.dihed2 - w.dihed1);
    if (w.varinc) w.incnow = f.swdi_rat * w.inc2;
    // lat_sign tilts the two sides oppositely: with a tilt of 4 and a roll command of 0.5, the
    // side with +1 loses 2 degrees and the side with -1 gains 2.
    if (i <= MS_LAST_MAIN_WING) w.dihednow -= v.wing_tilt_roll * f.FC_roll * w.lat_sign;
    fw.foil_swe_inc = w.sweepnow - w.sweep1;
    fw.foil_dih_inc = w.dihednow - w.dihed1;
  }
}

float MS_speed_incidence(int p) {
  const veh_struct& v = veh[p];
  // An aircraft with no Vne gets no increment rather than a division by zero; above Vne the
  // increment stays at its full value.
  const float rat = v.Vne_kts != 0.0f ? ms_ind_kts(flt[p]) / v.Vne_kts : 0.0f;
  return v.stab_delinc_to_Vne * fltlim(rat, 0.0f, 1.0f);
}

// Sums each element's increments from the deflections MS_control_deflections last stored and the
// incnow of MS_surface_geometry, so the order of the calls decides which frame's values count.
void MS_element_incidence(int p, const ms_surfaces_struct& s, float vert_nace_add,
                          float speed_inc) {
  const veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  const bool report = p == 0 && FM_reporting();
  for (int k = 0; k < s.count && s.index[k] <= MS_LAST_CONTROLLED; ++k) {
    const int i = s.index[k];
    const veh_wing_struct& w = v.wing[static_cast<size_t>(i)];
    flt_wing_struct& fw = f.wing[static_cast<size_t>(i)];
    // The whole array is cleared because the contributions below are added up; entries past the
    // surface's element count thus stay 0.
    for (float& inc : fw.elem_inc_inc) inc = 0.0f;
    const bool behind =
        v.part[static_cast<size_t>(i)].part_z + w.Croot * (0.25f * w.delta_fac + 0.25f) >= 0.0f;
    // This is one value per slot, not per surface: it is rewritten on each pass and must be used
    // before the next. After the loop it holds the last controlled surface's value.
    f.stab_def = 0.0f;
    // Trim is scaled by its own limit, and surfaces ahead of the origin move the opposite way.
    // Trim -0.25 with a limit of 0.5 and hstb_trim_dn 4 gives -0.5 * -4 = +2 behind; ahead,
    // hstb_trim_up 3 gives -1.5.
    if (f.elev_trim < 0.0f)
      f.stab_def = f.elev_trim / v.min_trim_elev * (behind ? -v.hstb_trim_dn : v.hstb_trim_up);
    else if (f.elev_trim > 0.0f)
      f.stab_def = f.elev_trim / v.max_trim_elev * (behind ? -v.hstb_trim_up : v.hstb_trim_dn);
    const int els = intlim(w.els, 0, ACF_WING_ELS);
    for (int e = 0; e < els; ++e) {
      const auto add = [&](float amount, const char* why) {
        fw.elem_inc_inc[e] += amount;
        if (report)
          FM_report_stream() << ACF_part_name(i) << "element #"
                             << acf_num{static_cast<float>(e), 2, 0}
                             << " incidence is being increased by " << acf_num{amount, 7, 2}
                             << " deg thanks to " << why << ".\n";
      };
      if (v.wing_tilt_ptch * f.FC_ptch != 0.0f)
        add(v.wing_tilt_ptch * f.FC_ptch, "wing tilt for pitch control");
      // Aileron and elevator deflections are positive upwards, which lowers the incidence of an
      // element that turns as a whole, hence the minus.
      if (w.inc_ail1[e]) add(-fw.ail1_def, "aileron-1");
      if (w.inc_ail2[e]) add(-fw.ail2_def, "aileron-2");
      if (w.inc_elev[e]) add(-fw.elev_def, "elevator");
      if (w.inc_rud1[e]) add(-fw.rud1_def, "rudder-1");
      if (w.inc_rud2[e]) add(-fw.rud2_def, "rudder-2");
      if (w.inc_vect[e]) add(vert_nace_add, "thrust vector");
      if (w.inc_trim[e]) add(f.stab_def, "stab trim");
      if (w.varinc) add(w.incnow, "variable incidence");
      if (i == MS_STAB_L || i == MS_STAB_R) add(speed_inc, "incidence change with speed");
    }
  }
}

void MS_actuators(int p) {
  const veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  // Without power the sweep, vectoring and speed brake hold their positions and the flap and slat
  // requests are not updated. The negated test also returns on a voltage that is not a number.
  if (!(tot_volt_avail(0) > MS_MIN_BUS_VOLTS)) return;
  const float prd = mnw.prd_FM;
  if ((v.varsweep_EQ || v.vardihed_EQ || v.varinc_EQ) &&
      std::fabs(f.swdi_rqst - f.swdi_rat) > MS_MOVE_EPS)
    ms_approach(&f.swdi_rat, f.swdi_rqst, MS_SWEEP_RATE * prd);
  if (v.vect_EQ && std::fabs(f.vect_rqst - f.vect_rat) > MS_MOVE_EPS)
    ms_approach(&f.vect_rat, f.vect_rqst, fltmax2(v.vect_rate * prd, 0.0f));
  // A first-order lag: with a 0.02 s period and a request of 1, a closed brake reaches 0.06 in the
  // first frame. The limits turn a negative request into closed and contain the overshoot of a
  // long frame.
  f.sbrk_rat = fltlim((1.0f - MS_SBRK_RATE * prd) * f.sbrk_rat + MS_SBRK_RATE * prd * f.sbrk_rqst,
                      0.0f, 1.0f);
  update_flap_slat_rqst_with_hand(p, 0);
}

// Turns the final commands into deflections. The rudder's sign depends on dihednow, so
// MS_surface_geometry must have run before.
void MS_control_deflections(int p, const ms_surfaces_struct& s) {
  const veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  const float kts = ms_ind_kts(f);
  const int last = intlim(v.flap_detents, 0, ACF_FLAP_DETENTS - 1);
  // Flap droop and aileron travel share one limit, the larger of the two, and only the pitch share
  // widens it: droop 20, down travel 15 and pitch 5 give -25.
  const float ail1_lo = -fltmax2(v.ail1_flaps, v.ail1_dn) - std::fabs(v.ail1_pitch);
  const float ail1_hi = fltmax2(v.ail1_flaps, v.ail1_up) + std::fabs(v.ail1_pitch);
  const float ail2_lo = -fltmax2(v.ail2_flaps, v.ail2_dn) - std::fabs(v.ail2_pitch);
  const float ail2_hi = fltmax2(v.ail2_flaps, v.ail2_up) + std::fabs(v.ail2_pitch);
  const float roll = f.FC_roll, ptch = f.FC_ptch, hdng = f.FC_hdng;
  const float rudd_add = std::fabs(v.rudd_with_ailn_rat) > 0.01f ? roll * v.rudd_with_ailn_rat
                                                                : 0.0f;
  const float elev_add = std::fabs(v.elev_with_flap_rat) > 0.01f
                             ? f.handle_rat_act * v.elev_with_flap_rat
                             : 0.0f;
  for (int k = 0; k < s.count && s.index[k] <= MS_LAST_CONTROLLED; ++k) {
    const int i = s.index[k];
    const veh_wing_struct& w = v.wing[static_cast<size_t>(i)];
    flt_wing_struct& fw = f.wing[static_cast<size_t>(i)];
    const bool left = w.is_left != 0;
    // Positive roll raises the right aileron and lowers the left, each by its own travel: at 0.5
    // with up 20 and down 10, right is +10 and left -5.
    if (!left) {
      fw.ail1_def = roll * (roll < 0.0f ? v.ail1_dn : v.ail1_up);
      fw.ail2_def = roll * (roll < 0.0f ? v.ail2_dn : v.ail2_up);
    } else {
      fw.ail1_def = -roll * (roll < 0.0f ? v.ail1_up : v.ail1_dn);
      fw.ail2_def = -roll * (roll < 0.0f ? v.ail2_up : v.ail2_dn);
    }
    fw.ail1_def = fltlim(fw.ail1_def + ptch * v.ail1_pitch - f.handle_rat_act * v.ail1_flaps,
                         ail1_lo, ail1_hi);
    fw.ail2_def = fltlim(fw.ail2_def + ptch * v.ail2_pitch - f.handle_rat_act * v.ail2_flaps,
                         ail2_lo, ail2_hi);
    // Above its limit speed the aileron is centred completely, pitch share and flap droop
    // included, so this must follow the sum.
    if (kts > v.ail1_vmax) fw.ail1_def = 0.0f;
    if (kts > v.ail2_vmax) fw.ail2_def = 0.0f;

    const float side_roll = left ? -roll : roll;
    fw.spo1_def = ms_spoiler(side_roll, v.roll_to_eng_spo1, v.spo1_up);
    fw.spo2_def = ms_spoiler(side_roll, v.roll_to_eng_spo2, v.spo2_up);
    if (kts > v.spo1_vmax) fw.spo1_def = 0.0f;
    if (kts > v.spo2_vmax) fw.spo2_def = 0.0f;
    // Only the side the yaw command points to opens; the other side's negative product is cut to
    // 0.
    fw.yawb_def = fltmax2(0.0f, (left ? -hdng : hdng) * v.yawb_ud);

    const float rev = w.rev_con == 1 ? -1.0f : 1.0f;
    const float elev = (elev_add + ptch) * (ptch <= 0.0f ? v.elev_dn : v.elev_up) * rev +
                       roll * v.stab_roll * w.lat_sign - hdng * v.stab_hdng * w.lat_sign;
    // A reversed surface swaps its limits along with its sign: with up 20 and down 15, full
    // positive pitch asks for -20, which the normal lower limit would cut to -15.
    fw.elev_def = w.rev_con == 0 ? fltlim(elev, -v.elev_dn, v.elev_up)
                                 : fltlim(elev, -v.elev_up, v.elev_dn);
    const float rudd = -(rudd_add + hdng) * ms_sign(w.dihednow) * rev * w.lat_sign;
    fw.rud1_def = rudd * v.rud1_lr;
    fw.rud2_def = rudd * v.rud2_lr;

    const float part_z = v.part[static_cast<size_t>(i)].part_z;
    // Pitch and roll mixing is added to the detent position but cannot leave the range from first
    // to last detent. With 0 to 40, ratio 0.5 and a roll share of 5, the sides stand at 15 and 25;
    // retracted, they stand at 0 and 5.
    const auto flap = [&](float rat, const float* dn, float ptch_gain, int ptch_brk,
                          float roll_gain, int roll_brk) {
      float pc = ptch, rc = roll;
      if (ptch_brk) breakout(&pc);
      if (roll_brk) breakout(&rc);
      const float mix = -ptch_gain * pc * ms_sign(part_z) - roll_gain * rc * w.lat_sign;
      return fltlim(dn[0] + rat * (dn[last] - dn[0]) + mix, dn[0], dn[last]);
    };
    fw.fla1_def = flap(f.fla1_rat, v.fla1_dn, v.flap1_ptch, v.flap1_ptch_above_50, v.flap1_roll,
                       v.flap1_roll_above_50);
    fw.fla2_def = flap(f.fla2_rat, v.fla2_dn, v.flap2_ptch, v.flap2_ptch_above_50, v.flap2_roll,
                       v.flap2_roll_above_50);
    // Comes last so that a failed side overrides both flaps, mixing included, with 0 rather than
    // the first detent's angle. A surface with lat_sign 0 belongs to neither side.
    if ((w.lat_sign < 0.0f && f.fail_stat[FAIL_FLAP_CONTROL_L] == FLT_FAILED) ||
        (w.lat_sign > 0.0f && f.fail_stat[FAIL_FLAP_CONTROL_R] == FLT_FAILED))
      fw.fla1_def = fw.fla2_def = 0.0f;
  }
}

// Needs the sweep and dihedral MS_surface_geometry has just set, roll tilt included, and covers
// the surfaces above 39 too.
void MS_surface_trig(int p, const ms_surfaces_struct& s) {
  const veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  const float d2r = con.degtorad;
  for (int k = 0; k < s.count; ++k) {
    const int i = s.index[k];
    const veh_wing_struct& w = v.wing[static_cast<size_t>(i)];
    flt_wing_struct& fw = f.wing[static_cast<size_t>(i)];
    fw.sin_act_dihed = std::sin(w.dihednow * d2r);
    fw.cos_act_dihed = std::cos(w.dihednow * d2r);
    fw.sin_act_sweep = std::sin(w.sweepnow * d2r);
    fw.cos_act_sweep = std::cos(w.sweepnow * d2r);
  }
}
