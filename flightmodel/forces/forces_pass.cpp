// The force and moment pass: its stages in order, the report header, the reference quantities
// and overall coefficients, and the stability-derivative report.
#include "flightmodel/forces/forces_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "aircraft/acf_report.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_parts_struct.h"
#include "core/con_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/forces/forces_stages.h"

// Runs one force and moment pass for the aircraft in slot 0. set_vel_flight first extrapolates the
// angles and rates, clears the element stores and force sums and writes the report header, then
// calls the force stages in a fixed order. After the integration step it measures the wings and
// divides the finished sums by those reference sizes to get the overall coefficients, which the
// stability report prints on request. fm_pass carries what one pass must remember for the next,
// such as the previous angles, the winch ramp and the sling length, so the stages depend on it
// between calls.
fm_pass_state_struct fm_pass{};

// Assigns a fresh struct rather than resetting fields one by one, so a field added later goes back
// to its default here as well.
void FM_clear_pass_state() { fm_pass = fm_pass_state_struct{}; }

namespace {

constexpr int FP_FIRST_REF_WING = 8;   // wings 1-4, the stabilisers and the miscellaneous wings
constexpr int FP_LAST_REF_WING = 39;
constexpr float FP_REF_DIHED_LIMIT = 45.0f;  // deg: steeper surfaces are fins
// Share of the last pass's change that is added on top of the current value.
constexpr double FP_PREDICT = 0.75;

// alpha and beta are in degrees; P, Q and R are in radians per second, which is why the header
// multiplies only those three by radtodeg.
struct fp_predicted_struct {
  float alpha, beta, P, Q, R;
};

// The next value of x extrapolated from the previous pass's, which then becomes x.
float fp_predict(float x, float* old) {
  // With 2 in the previous pass and 4 now, the result is 4 + 2 x 0.75 = 5.5. The old value must be
  // read here before the next line overwrites it.
  const float p = static_cast<float>(x + (x - *old) * FP_PREDICT);
  *old = x;
  return p;
}

// Call it once a pass: each fp_predict stores the present value as history, so a second call on
// the same state would find no change and return the values unextrapolated.
fp_predicted_struct fp_predict_rates(const flt_struct& f) {
  fp_predicted_struct p;
  p.alpha = fp_predict(f.alpha, &fm_pass.o_A);
  p.beta = fp_predict(f.beta, &fm_pass.o_B);
  p.P = fp_predict(f.Prad, &fm_pass.o_P);
  p.Q = fp_predict(f.Qrad, &fm_pass.o_Q);
  p.R = fp_predict(f.Rrad, &fm_pass.o_R);
  return p;
}

constexpr int FP_FIRST_PANEL = 8;  // surfaces below are propeller discs

// The size of a surface's element store, read where the compiler cannot see it: given a constant
// size, it clears the 480 bytes with one string instruction whose start-up cost is most of its
// time at that size, where the library's clear, called, does it in a few wide stores.
volatile std::size_t fp_store_bytes = sizeof(flt_wing_struct::force_XYZ);

// Zeroes the path-force sums of every surface, and the element forces wherever they may hold
// something. It has to run before the stages that fill them.
void fp_clear_element_stores(flt_struct& f) {
  // One read of the volatile serves the whole loop. The value is the byte count of the memset
  // below, so it must stay equal to the size of force_XYZ.
  const std::size_t store_bytes = fp_store_bytes;
  const int surfaces = static_cast<int>(f.wing.size());
  for (int i = 0; i < surfaces; ++i) {
    flt_wing_struct& w = f.wing[static_cast<size_t>(i)];
    w.nrml_force_path = 0.0f;
    w.axil_force_path = 0.0f;
    // The stores of all 56 surfaces are 27 kB, and clearing them all took a twentieth of the
    // frame; most slots are empty. The discs' stores have several writers and are always
    // cleared; a panel's only while it is there, or once after it has gone.
    if (i >= FP_FIRST_PANEL && i < ACF_WINGS) {
      // store_zero[i] means that the store of an absent panel is already clear. A present panel
      // sets it false, so in the first pass after the panel goes the test fails, the store is
      // cleared once more and the flag turns true; later passes skip it.
      const bool present = has_this_wing(0, i) != 0;
      if (!present && fm_pass.store_zero[i]) continue;
      fm_pass.store_zero[i] = !present;
    }
    // All bits zero is +0.0f: one block clear, which the library does in wide stores (a fill
    // of floats was compiled to a loop of single stores).
    std::memset(w.force_XYZ, 0, store_bytes);
  }
  for (flt_gear_struct& g : f.gear) g.tire_TRQ = 0.0f;
}

// Writes the state as it stands before the force stages run, together with the predicted values,
// and does nothing unless a report is being taken.
void fp_report_header(const flt_struct& f, const veh_struct& v, const fp_predicted_struct& p) {
  if (!FM_reporting()) return;
  std::ostream& out = FM_report_stream();
  const float r2d = con.radtodeg;
  out << "\n";
  FM_report_rule(out);
  FM_report_rule(out);
  out << std::string(3, FM_RULE_BYTE) << "AT TIME=" << acf_num{mnw.totl_time, 8, 2}
      << std::string(81, FM_RULE_BYTE) << "\n";
  FM_report_rule(out);
  FM_report_rule(out);
  out << "h\t\t =" << acf_num{static_cast<float>(f.dob_y), 7, 2} << " meters.\n";
  out << "rho\t  =" << acf_num{con.lcl_r_met, 7, 4} << " kg/cubic meter, density ratio="
      << acf_num{con.lcl_sig, 7, 4} << ".\n";
  out << "vx\t\t=" << acf_num{f.vx, 0, 4} << "\n";
  out << "vy\t\t=" << acf_num{f.vy, 0, 4} << "\n";
  out << "vz\t\t=" << acf_num{f.vz, 0, 4} << "\n";
  out << "mach-1  =" << acf_num{con.lcl_a, 7, 2} << " m/s\n";
  out << "airspeed=" << acf_num{f.AV_msc, 7, 2} << " m/s\n";
  out << "mach\t =" << acf_num{f.Mach, 7, 4} << ".\n\n";
  out << "flight control ptch=" << acf_num{f.FC_ptch, 7, 4} << " ratio.\n";
  out << "flight control hdng=" << acf_num{f.FC_hdng, 7, 4} << " ratio.\n";
  out << "flight control roll=" << acf_num{f.FC_roll, 7, 4} << " ratio.\n\n";
  out << "psi=" << acf_num{f.psi, 7, 2} << " deg.\n";
  out << "the=" << acf_num{f.the, 7, 2} << " deg.\n";
  out << "phi=" << acf_num{f.phi, 7, 2} << " deg.\n\n";
  out << "alpha=" << acf_num{f.alpha, 7, 2} << " deg. (pos nose up)\n";
  out << "beta =" << acf_num{f.beta, 7, 2} << " deg. (pos nose right)\n\n";
  out << "P=" << acf_num{f.Prad * r2d, 7, 2} << " deg/second.\n";
  out << "Q=" << acf_num{f.Qrad * r2d, 7, 2} << " deg/second.\n";
  out << "R=" << acf_num{f.Rrad * r2d, 7, 2} << " deg/second.\n\n";
  out << "y-value of terrain under aircraft\t\t=" << acf_num{f.terrain_y_cg, 7, 2} << " m.\n";
  out << "resting height of aircraft above ground=" << acf_num{v.h_eqlbm, 7, 2} << " m.\n\n";
  // Bounded by the engine array as well as by the aircraft's own count, so a larger count cannot
  // index past the end.
  const int points = std::min(v.num_thrustpoints, static_cast<int>(f.engn.size()));
  for (int i = 0; i < points; ++i) {
    const flt_engn_struct& e = f.engn[static_cast<size_t>(i)];
    out << "current vertcant[" << i << "]=" << acf_num{e.vert_disc_cyclic, 7, 2} << " deg.\n";
    out << "current sidecant[" << i << "]=" << acf_num{e.side_disc_cyclic, 7, 2} << " deg.\n";
  }
  out << "alpha_use (after prediction)=" << acf_num{p.alpha, 7, 2} << " deg.\n";
  out << "beta_use  (after prediction)=" << acf_num{p.beta, 7, 2} << " deg.\n\n";
  out << "P_use (after prediction)=" << acf_num{p.P * r2d, 7, 2} << " deg/second.\n";
  out << "Q_use (after prediction)=" << acf_num{p.Q * r2d, 7, 2} << " deg/second.\n";
  out << "R_use (after prediction)=" << acf_num{p.R * r2d, 7, 2} << " deg/second.\n";
  out.flush();
}

// The stages add to these sums, so the clear must come before the first of them; otherwise the
// forces of the previous pass would be counted again.
void fp_clear_accumulators(flt_struct& f) {
  f.faxil_aero_acf = f.fside_aero_acf = f.fnrml_aero_acf = 0.0f;
  f.faxil_prop_acf = f.fside_prop_acf = f.fnrml_prop_acf = 0.0f;
  f.faxil_gear_acf = f.fside_gear_acf = f.fnrml_gear_acf = 0.0f;
  f.L = f.M = f.N = 0.0f;
}

// Engagement rises linearly from 0 at handle position m to 1 at full handle: with m = 0.4, a
// handle at 0.7 gives 0.3 / 0.6 = 0.5. Below m the limit holds it at 0.
void fp_blown_flap_and_power_sums(flt_struct& f, const veh_struct& v) {
  const float m = v.blown_flap_min_engag;
  // With m at 1 the ramp has no width and the formula would divide by zero, so a fixed half is
  // used.
  if (m == 1.0f)
    f.blown_flap_engage_rat = 0.5f;
  else
    f.blown_flap_engage_rat = fltlim((f.handle_rat_act - m) / (1.0f - m), 0.0f, 1.0f);
  // Both power totals start each pass at zero, ahead of the propulsion stage.
  f.lift_fan_total_power = 0.0f;
  f.pre_rot_total_power = 0.0f;
}

// Area in m2, mean chord and span in m. It is handed on to the stability report so that the
// printed sizes are the ones the coefficients were divided by.
struct fp_reference_struct {
  float Sref, Cref, Bref;
};

// num / den, or 0 when den is 0 or not finite: an aircraft at rest or without wings has no
// coefficients.
float fp_ratio(float num, float den) {
  return (den != 0.0f && std::isfinite(den)) ? num / den : 0.0f;
}

// Needs the completed force and moment sums, so it follows all the stages. It writes path-axis
// forces and coefficients into f and returns the sizes it used.
fp_reference_struct fp_reference_and_coefficients(flt_struct& f, const veh_struct& v) {
  int n = 0;
  float chords = 0.0f;
  fp_reference_struct r{0.0f, 0.0f, 0.0f};
  for (int i = FP_FIRST_REF_WING; i <= FP_LAST_REF_WING; ++i) {
    // Indices only rise, so the first one beyond any of the three arrays ends the search.
    if (static_cast<size_t>(i) >= v.wing.size() || static_cast<size_t>(i) >= v.part.size() ||
        static_cast<size_t>(i) >= f.wing.size())
      break;
    if (!has_this_wing(0, i)) continue;
    const veh_wing_struct& w = v.wing[static_cast<size_t>(i)];
    // Written as a negated comparison so that a dihedral that is not a number is skipped too.
    if (!(std::fabs(w.dihednow) < FP_REF_DIHED_LIMIT)) continue;
    const flt_wing_struct& fw = f.wing[static_cast<size_t>(i)];
    ++n;
    // Trapezoid area, shortened by sweep: a 5 m panel with chords of 2 m and 1 m, unswept, adds 5
    // x 3 x 0.5 = 7.5 m2.
    r.Sref += w.semilen_SEG * (w.Croot + w.Ctip) * 0.5f * fw.cos_act_sweep;
    chords += (w.Croot + w.Ctip) * 0.5f;
    // Span is twice the furthest tip's distance from the centreline, not a sum over panels. A root
    // at 1 m with a flat, unswept 5 m panel gives 2 x 6 = 12 m.
    r.Bref = std::max(r.Bref, 2.0f * (v.part[static_cast<size_t>(i)].part_x +
                                      w.semilen_SEG * fw.cos_act_sweep * fw.cos_act_dihed));
  }
  // A plain mean of the panels' average chords, not weighted by area, and 0 when no panel
  // qualified.
  r.Cref = n > 0 ? chords / static_cast<float>(n) : 0.0f;

  // Turns the body-axis sums to the flight path. At 30 degrees of alpha and no sideslip, 1000 N
  // normal and 100 N axial give a lift of 866 - 50 = 816 N and a drag of 500 + 87 = 587 N.
  f.lift_path_axis = f.fnrml_aero_acf * f.cos_alph - f.faxil_aero_acf * f.sin_alph;
  f.side_path_axis = f.fside_aero_acf * f.cos_beta - f.faxil_aero_acf * f.sin_beta;
  f.drag_path_axis = f.fnrml_aero_acf * f.sin_alph + f.faxil_aero_acf * f.cos_alph +
                     f.fside_aero_acf * f.sin_beta;
  // Pitch is scaled by the chord and yaw by the span. With no wings or no dynamic pressure the
  // denominator is 0 and fp_ratio returns 0.
  f.C_m = fp_ratio(f.M, r.Sref * r.Cref * f.Qstatic);
  f.C_n = fp_ratio(f.N, r.Sref * r.Bref * f.Qstatic);
  f.cl_overall = fp_ratio(f.lift_path_axis, r.Sref * f.Qstatic);
  f.cd_overall = fp_ratio(f.drag_path_axis, r.Sref * f.Qstatic);
  f.l_o_d = fp_ratio(f.lift_path_axis, f.drag_path_axis);
  return r;
}

// Prints only when a pitch or yaw test is requested. The offset is one degree, so the coefficient
// itself is read as the derivative per degree; 0.02 per degree prints as about 1.146 per radian.
void fp_stability_report(const flt_struct& f, const fp_reference_struct& r) {
  const bool pitch = msc.stab_ptch_test == 1;
  const bool yaw = msc.stab_hdng_test == 1;
  if (!pitch && !yaw) return;
  std::ostream& out = FM_report_stream();
  const char* tail = " KIAS, CG=";
  const char* tail2 = " m from ref, pos aft) to find the stability derivative!\n";
  out << "\n";
  FM_report_rule(out);
  if (pitch)
    out << "OK I have offset the  pitch  by exactly 1 degree  up  (at "
        << acf_num{f.AV_sig_kts, 7, 2} << tail << acf_num{f.cgz_ref_to_default, 7, 2} << tail2;
  if (yaw)
    out << "OK I have offset the heading by exactly 1 degree left (at "
        << acf_num{f.AV_sig_kts, 7, 2} << tail << acf_num{f.cgz_ref_to_default, 7, 2} << tail2;
  out << "\n";
  if (pitch) out << "Pitch stability derivative is: Cm =  M / (Sref * Cref * Q).\n";
  if (yaw) out << " Yaw  stability derivative is: Cn =  N / (Sref * Bref * Q).\n";
  out << "\n";
  if (pitch)
    out << "\tM   =" << acf_num{f.M, 10, 2} << " N*m.     (pitch-moment when offset by 1 degree)\n";
  if (yaw)
    out << "\tN   =" << acf_num{f.N, 10, 2} << " N*m.     ( yaw -moment when offset by 1 degree)\n";
  out << "\tSref=" << acf_num{r.Sref, 10, 2}
      << " m*m.     (total wing area of the craft, based on all wings, but not stabs)\n";
  if (pitch)
    out << "\tCref=" << acf_num{r.Cref, 10, 2}
        << " m.       (average chord\tof the craft, based on all wings, but not stabs)\n";
  if (yaw)
    out << "\tBref=" << acf_num{r.Bref, 10, 2}
        << " m.       (wingspan\t\t  of the craft, checking all wings, but not stabs)\n";
  out << "\tQ   =" << acf_num{f.Qstatic, 10, 2}
      << " N/(m*m). (dynamic pressure at current flight condition)\n";
  const char* so_tail = ".         (stability derivative from the equation above, /degree, or ";
  if (pitch)
    out << "so Cm =" << acf_num{f.C_m, 10, 5} << so_tail << acf_num{f.C_m * con.radtodeg, 10, 5}
        << "/radian).\n";
  if (yaw)
    out << "so Cn =" << acf_num{f.C_n, 10, 5} << so_tail << acf_num{f.C_n * con.radtodeg, 10, 5}
        << "/radian).\n";
  FM_report_rule(out);
  out << "\n";
  out.flush();
  // Clearing both requests makes each test report once; left set, it would be printed again in
  // every pass.
  msc.stab_ptch_test = 0;
  msc.stab_hdng_test = 0;
}

}  // namespace

// The order matters: clearing comes before anything adds, and the coefficients come after
// everything has. The numbers at the right are the stage numbers; FM_mass_and_integrate covers the
// end of 15 and all of 16.
void set_vel_flight(int iter) {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const fp_predicted_struct predicted = fp_predict_rates(f);         // 1
  fp_clear_element_stores(f);                                        // 2
  fp_report_header(f, v, predicted);                                 // 3
  FS_ground_effect_factors();                                        // 4
  fp_clear_accumulators(f);                                          // 5
  fp_blown_flap_and_power_sums(f, v);                                // 6
  // Passes 1 only on the first iteration (iter 0) and 0 on the others.
  FS_propulsion(iter == 0 ? 1 : 0);                                  // 7
  FS_lines();                                                        // 8
  FS_wing_elements();                                                // 9
  FS_downwash_span_loading();                                        // 10
  FS_bodies();                                                       // 11
  FS_gear_sbrk_chute_drag();                                         // 12
  FS_contact();                                                      // 13
  FS_scoop_wire_catapult();                                          // 14
  force_weapons();                                                   // 15
  FM_mass_and_integrate(f, v, flt[1]);                               // 15, 16
  const fp_reference_struct r = fp_reference_and_coefficients(f, v);  // 17
  fp_stability_report(f, r);                                         // 18
}
