// Mass and inertia, accelerations, damping and the integration of the body rates and the
// velocity, with the totals report of the pass.
#include <cmath>
#include <ostream>
#include <string>

#include "aircraft/acf_report.h"
#include "aircraft/geometry/geometry.h"
#include "core/acf_parts_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/util.h"
#include "core/wpn_struct.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_blocks.h"
#include "flightmodel/forces/forces_pass.h"
#include "platform/random.h"

namespace {

constexpr int MI_ATTACHMENTS = 24;          // weapon attachments of the aircraft
constexpr float MI_LOAD_LIMIT = 1000.0f;    // g
constexpr float MI_ANG_ACCEL_LIMIT = 10000.0f;  // deg/s2
constexpr float MI_WAKE_CONE = 4.0f;        // deg off the tow plane's line
constexpr float MI_RAND_MAX = 32767.0f;

void mi_mass_and_inertia(flt_struct& f, const veh_struct& v) {
  const float jato = f.jato_left * v.jato_thrust * v.jato_sfc / 3600.0f / con.g;
  const float jettison = v.jett_is_slung ? 0.0f : f.m_jettison;
  f.m_total = jato + jettison + (f.frame_ice + 1.0f) * v.m_empty + f.m_fixed;
  f.Jxx_total = v.Jxx_unitmass * f.m_total;
  f.Jyy_total = v.Jyy_unitmass * f.m_total;
  f.Jzz_total = v.Jzz_unitmass * f.m_total;

  for (int k = 0; k < MI_ATTACHMENTS; ++k) {
    if (static_cast<size_t>(k) >= v.watt.size() || static_cast<size_t>(k) >= v.wpn.size()) break;
    const veh_watt_struct& a = v.watt[static_cast<size_t>(k)];
    if (a.watt_name[0] == '\0') continue;
    const wpn_struct& w = v.wpn[static_cast<size_t>(k)];
    float m = w.added_mass;
    if (wpn_can_exist(0, k) && !(w.free_flyer && w.action_mode)) m += w.total_weapon_mass_now;
    inc_mass_mi(a.watt_x - w.part.part_x, a.watt_y - w.part.part_y, a.watt_z - w.part.part_z, m,
                "weapon");
  }
  for (int t = 0; t < v.num_tanks && t < ACF_TANKS; ++t)
    inc_mass_mi(v.tank_xyz[t][0], v.tank_xyz[t][1], v.tank_xyz[t][2], f.m_fuel[t], "fuel");
  for (int tp = 0; tp < v.num_thrustpoints && tp < ACF_ENGINES; ++tp) {
    if (f.fail_stat[FAIL_ENGINE_SEPARATED + tp] != FLT_FAILED) continue;
    if (static_cast<size_t>(tp) >= v.part.size() || static_cast<size_t>(tp) >= v.engn.size())
      continue;
    const veh_part_struct& p = v.part[static_cast<size_t>(tp)];
    inc_mass_mi(p.part_x, p.part_y, p.part_z, -v.engn[static_cast<size_t>(tp)].engn_mass,
                "engine");
  }
  // A file whose derived inertia is 0, or a separated engine heavier than the rest, would
  // divide the accelerations by zero. A NaN is left for the state guard to find.
  if (f.m_total < FM_MIN_MASS) f.m_total = FM_MIN_MASS;
  if (f.Jxx_total < FM_MIN_INERTIA) f.Jxx_total = FM_MIN_INERTIA;
  if (f.Jyy_total < FM_MIN_INERTIA) f.Jyy_total = FM_MIN_INERTIA;
  if (f.Jzz_total < FM_MIN_INERTIA) f.Jzz_total = FM_MIN_INERTIA;
}

// The angular accelerations of a rigid body, Euler's equations about its principal axes. In the
// aircraft's axes (x right, y up, z aft) the rate vector is (Q, -R, -P) and the moment vector
// (M, -N, -L), with Jxx the pitch, Jyy the yaw and Jzz the roll inertia; I w' = T - w x (I w)
// then reads, with p, q, r the roll, pitch and yaw rates (rad/s):
//   Jzz p' = L - (Jyy - Jxx) q r,  Jxx q' = M - (Jzz - Jyy) r p,  Jyy r' = N - (Jxx - Jzz) p q,
// the textbook form (Etkin and Reid, Dynamics of Flight, the moment equations) with Ix = Jzz, Iy = Jxx, Iz = Jyy. The
// coupling is taken at the rates half a pass ahead, so the pass's plain step of the rates
// integrates it to second order: a torque-free tumble then keeps its energy and momentum over
// minutes instead of gaining a little every pass.
void mi_euler_rates(flt_struct& f) {
  const float jx = f.Jzz_total, jy = f.Jxx_total, jz = f.Jyy_total;  // roll, pitch, yaw
  const float p = con.degtorad * f.P, q = con.degtorad * f.Q, r = con.degtorad * f.R;
  const float half = 0.5f * mnw.prd_FM;
  const float pm = p + half * (f.L - (jz - jy) * q * r) / jx;
  const float qm = q + half * (f.M - (jx - jz) * r * p) / jy;
  const float rm = r + half * (f.N - (jy - jx) * p * q) / jz;
  f.Pdot = con.radtodeg * (f.L - (jz - jy) * qm * rm) / jx;
  f.Qdot = con.radtodeg * (f.M - (jx - jz) * rm * pm) / jy;
  f.Rdot = con.radtodeg * (f.N - (jy - jx) * pm * qm) / jz;
}

void mi_accelerations(flt_struct& f, const veh_struct& v) {
  const float g = con.g;
  f.g_nrml = fltlim((f.fnrml_prop_acf + f.fnrml_aero_acf + f.fnrml_gear_acf) / f.m_total / g,
                    -MI_LOAD_LIMIT, MI_LOAD_LIMIT);
  f.g_axil = fltlim((f.faxil_prop_acf + f.faxil_aero_acf + f.faxil_gear_acf) / f.m_total / g,
                    -MI_LOAD_LIMIT, MI_LOAD_LIMIT);
  f.g_side = fltlim((f.fside_prop_acf + f.fside_aero_acf + f.fside_gear_acf) / f.m_total / g,
                    -MI_LOAD_LIMIT, MI_LOAD_LIMIT);

  acf_to_wrl(f, g * f.g_side, g * f.g_nrml, g * f.g_axil, &f.ax, &f.ay, &f.az);
  const double cy = static_cast<double>(con.planet_rad) + f.dob_y;
  const double r = std::sqrt(f.dob_x * f.dob_x + cy * cy + f.dob_z * f.dob_z);
  if (r > 0.0) {
    f.ax -= static_cast<float>(con.lcl_g * f.dob_x / r);
    f.ay -= static_cast<float>(con.lcl_g * cy / r);
    f.az -= static_cast<float>(con.lcl_g * f.dob_z / r);
  }

  const float b = g * v.m_displaced * f.disp_rat * con.lcl_sig;
  f.ay += b / f.m_total;
  f.M -= v.m_displaced_Y * b * f.sin_the;
  f.L -= v.m_displaced_Y * b * f.sin_phi;

  const float a = v.mass_shift_dx * f.FC_roll;
  const float c = v.mass_shift_dz * f.FC_ptch;
  const float m = v.mass_shift;
  f.N -= m * a * g * f.g_axil;
  f.N += m * c * g * f.g_side;
  f.L += m * a * g * f.g_nrml;
  f.M += m * c * g * f.g_nrml;

  f.N += g * f.g_side * f.cgz_ref_to_default * f.m_total;
  f.M += g * f.g_nrml * f.cgz_ref_to_default * f.m_total;

  const float ayg = f.ay + con.lcl_g;
  f.g_total = std::sqrt(f.ax * f.ax + ayg * ayg + f.az * f.az) / g;

  mi_euler_rates(f);
}

void mi_stability_and_limits(flt_struct& f) {
  f.Pdot -= (fltlim(f.phi, -10.0f, 10.0f) * 4.0f + f.P) * mnw.damp_rat[1];
  f.Qdot -= (fltlim(f.the, -10.0f, 10.0f) * 6.0f + f.Q) * mnw.damp_rat[0];
  f.Rdot -= mnw.damp_rat[2] * f.R;
  f.Pdot = fltlim(f.Pdot, -MI_ANG_ACCEL_LIMIT, MI_ANG_ACCEL_LIMIT);
  f.Qdot = fltlim(f.Qdot, -MI_ANG_ACCEL_LIMIT, MI_ANG_ACCEL_LIMIT);
  f.Rdot = fltlim(f.Rdot, -MI_ANG_ACCEL_LIMIT, MI_ANG_ACCEL_LIMIT);
}

void mi_launch_car(flt_struct& f, const flt_struct& lead) {
  f.ax = f.ay = f.az = 0.0f;
  f.Prad = f.P = f.Pdot = 0.0f;
  f.Qrad = f.Q = f.Qdot = 0.0f;
  f.Rrad = f.R = f.Rdot = 0.0f;
  f.vx = lead.vx;
  f.vy = lead.vy;
  f.vz = lead.vz;
}

// One axis of the buffeting behind the tow plane.
void mi_wake_axis(float* phase, float* accel) {
  const float prd = mnw.prd_FM;
  *phase += (static_cast<float>(PLAT_rand()) * 3.0f / MI_RAND_MAX + 1.0f) * prd;
  *phase = std::fmod(*phase, con.pim2);
  if (*phase < 0.0f) *phase += con.pim2;
  *accel += std::sin(*phase * 10.0f) * (static_cast<float>(PLAT_rand()) * 50.0f / MI_RAND_MAX + 50.0f);
}

void mi_tow_wake(flt_struct& f, const flt_struct& lead) {
  if (!*FM_settings().tow_inprog || f.onground_all) return;
  if (!(std::fabs(env.tow_line_alph - f.the + lead.the) < MI_WAKE_CONE)) return;
  if (!(std::fabs(-env.tow_line_beta - f.psi + lead.psi) < MI_WAKE_CONE)) return;
  mi_wake_axis(&fm_pass.btime1, &f.Pdot);
  mi_wake_axis(&fm_pass.btime2, &f.Qdot);
  mi_wake_axis(&fm_pass.btime3, &f.Rdot);
}

void mi_ground_yaw_hold(flt_struct& f) {
  if (!(f.V_msc < 1.0f && f.fnrml_gear_acf > f.m_total * con.g * 0.5f)) return;
  const float prd = mnw.prd_FM;
  fm_pass.running_Rdot = prd * f.Rdot + (1.0f - prd) * fm_pass.running_Rdot;
  const float a = fltlim((4.0f - std::fabs(f.R)) * 0.5f, 0.0f, 1.0f);
  const float b = fltlim((4.0f - std::fabs(fm_pass.running_Rdot)) * 0.5f, 0.0f, 1.0f);
  const float k = 1.0f - a * b;
  f.Rrad *= k;
  f.R *= k;
  f.Rdot *= k;
}

void mi_integrate_and_damp(flt_struct& f, const veh_struct& v) {
  const float prd = mnw.prd_FM;
  f.P += prd * f.Pdot;
  f.Q += prd * f.Qdot;
  f.R += prd * f.Rdot;
  f.vx += prd * f.ax;
  f.vy += prd * f.ay;
  f.vz += prd * f.az;
  if (mnw.totl_time < msc.crash_damp_timeout) {
    const float k = 1.0f - prd * 5.0f;
    f.P *= k;
    f.Q *= k;
    f.R *= k;
    f.vx *= k;
    f.vy *= k;
    f.vz *= k;
  }
  if (v.chute_area > 0.0f && *FM_settings().chute_on) {
    const float k = 1.0f - prd * *FM_settings().chute_deploy_rat * 0.1f;
    f.P *= k;
    f.Q *= k;
    f.R *= k;
  }
  f.Prad = con.degtorad * f.P;
  f.Qrad = con.degtorad * f.Q;
  f.Rrad = con.degtorad * f.R;
}

void mi_block(std::ostream& out, const char* title) {
  out << "\n";
  FM_report_banner(out, title);
}

void mi_force_lines(std::ostream& out, float axil, float side, float third, const char* third_name) {
  out << "f_axial\t=" << acf_num{axil, 10, 2} << " N.\n";
  out << "f_side    =" << acf_num{side, 10, 2} << " N.\n";
  out << third_name << acf_num{third, 10, 2} << " N.\n";
  out << "\n";
}

void mi_totals_report(const flt_struct& f) {
  if (!FM_reporting()) return;
  std::ostream& out = FM_report_stream();
  out << "\n";
  FM_report_rule(out);
  FM_report_banner(out, "GRAND TOTALS AT END OF FORCE AND MOMENT BUILD-UP");
  FM_report_rule(out);
  out << "\n";
  mi_block(out, "FINAL PROPULSIVE (ENGINE) FORCES, ALONG AIRCRAFT AXIS (pos aft/right/up)");
  mi_force_lines(out, f.faxil_prop_acf, f.fside_prop_acf, f.fnrml_prop_acf, "f_normal  =");
  mi_block(out, "FINAL GEAR FORCES, ALONG AIRCRAFT AXIS (pos aft/right/up)");
  mi_force_lines(out, f.faxil_gear_acf, f.fside_gear_acf, f.fnrml_gear_acf, "f_vertical=");
  mi_block(out, "FINAL AERODYNAMIC FORCES, ALONG AIRCRAFT AXIS (pos aft/right/up)");
  mi_force_lines(out, f.faxil_aero_acf, f.fside_aero_acf, f.fnrml_aero_acf, "f_normal  =");
  mi_block(out, "FINAL MOMENTS BEFORE ASSYMETRIC LOADING EFFECTS");
  out << "L\t\t\t=" << acf_num{f.L, 10, 2} << " N-m, pos right.\n";
  out << "M\t\t\t=" << acf_num{f.M, 10, 2} << " N-m, pos up.\n";
  out << "N\t\t\t=" << acf_num{f.N, 10, 2} << " N-m, pos right.\n";
  out << "\n";
  mi_block(out, "MASSES TO GET FROM FORCES TO ACCELERATIONS");
  out << "mass\t\t=" << acf_num{f.m_total, 10, 2}
      << " kg (ice accretion will change mass and MI if present! Ice accretion mass ratio is "
      << acf_num{f.frame_ice, 0, 2} << " now)\n";
  const char* mi_tail = " kg-m-m... M/mi=accel in RADIANS per sec.\n";
  out << "roll  MI  =" << acf_num{f.Jzz_total, 10, 2} << mi_tail;
  out << "pitch MI  =" << acf_num{f.Jxx_total, 10, 2} << mi_tail;
  out << "yaw\tMI  =" << acf_num{f.Jyy_total, 10, 2} << mi_tail;
  out << "\n";
  mi_block(out, "FINAL TOTAL LINEAR ACCELS, ALONG GLOBAL AXIS (pos south/east/up)");
  out << "a_x=" << acf_num{f.ax, 7, 2} << " m/ss.\n";
  out << "a_y=" << acf_num{f.ay, 7, 2} << " m/ss.\n";
  out << "a_z=" << acf_num{f.az, 7, 2} << " m/ss.\n";
  out << "\n";
  mi_block(out, "FINAL TOTAL ANGULAR ACCELS, ABOUT AIRCRAFT AXIS (pos right/up/right)");
  out << "Pdot (roll) =" << acf_num{f.Pdot, 7, 2} << " deg/ss.\n";
  out << "Qdot (pitch)=" << acf_num{f.Qdot, 7, 2} << " deg/ss.\n";
  out << "Rdot (yaw)  =" << acf_num{f.Rdot, 7, 2} << " deg/ss.\n";
  out << "\n";
  mi_block(out, "FINAL TOTAL LINEAR VELOCITIES, ALONG GLOBAL AXIS (pos south/east/up)");
  out << "v_x=" << acf_num{f.vx, 7, 2} << " m/s.\n";
  out << "v_y=" << acf_num{f.vy, 7, 2} << " m/s.\n";
  out << "v_z=" << acf_num{f.vz, 7, 2} << " m/s.\n\n";
  out.flush();
}

}  // namespace

void FM_mass_and_integrate(flt_struct& f, const veh_struct& v, const flt_struct& lead) {
  mi_mass_and_inertia(f, v);
  mi_accelerations(f, v);
  mi_stability_and_limits(f);
  if (*FM_settings().car_inprog) mi_launch_car(f, lead);
  mi_tow_wake(f, lead);
  mi_ground_yaw_hold(f);
  mi_integrate_and_damp(f, v);
  mi_totals_report(f);
}
