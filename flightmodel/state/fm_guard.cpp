// Non-finite state guard of the user's aircraft.
#include "flightmodel/state/fm_guard.h"

#include <cmath>
#include <ostream>

#include "core/con_struct.h"
#include "core/hl_types.h"
#include "flightmodel/state/fm_inline.h"

// Keeps one bad half step from spreading through the flight state. The caller takes a copy with
// FM_guard_save before the step and hands it to FM_guard_check afterwards; the check looks through
// the integrated values, then the written ones, and changes nothing if all are finite. Otherwise
// it restores the copy, rebuilds the attitude's sines and cosines, zeroes what is still non-finite
// and raises the flags held here. The flags outlast the step and return to 0 through
// FM_guard_clear.
fm_guard_state_struct fm_guard;

namespace {

// Pairs a float of the flight record with its name, so that one loop can test or zero a whole
// table. Only single floats fit: doubles and arrays need code of their own.
struct fg_field_struct {
  const char* name;
  float flt_plain_struct::*member;
};

// The integrated state, put back as a whole.
constexpr fg_field_struct FG_STATE[] = {
    {"vx", &flt_plain_struct::vx},     {"vy", &flt_plain_struct::vy},
    {"vz", &flt_plain_struct::vz},     {"P", &flt_plain_struct::P},
    {"Q", &flt_plain_struct::Q},       {"R", &flt_plain_struct::R},
    {"Prad", &flt_plain_struct::Prad}, {"Qrad", &flt_plain_struct::Qrad},
    {"Rrad", &flt_plain_struct::Rrad}, {"phi", &flt_plain_struct::phi},
    {"the", &flt_plain_struct::the},   {"psi", &flt_plain_struct::psi},
};

// Everything else the pass and the half step write; a non-finite one becomes 0.
constexpr fg_field_struct FG_WRITTEN[] = {
    {"faxil_aero_acf", &flt_plain_struct::faxil_aero_acf},
    {"fside_aero_acf", &flt_plain_struct::fside_aero_acf},
    {"fnrml_aero_acf", &flt_plain_struct::fnrml_aero_acf},
    {"faxil_prop_acf", &flt_plain_struct::faxil_prop_acf},
    {"fside_prop_acf", &flt_plain_struct::fside_prop_acf},
    {"fnrml_prop_acf", &flt_plain_struct::fnrml_prop_acf},
    {"faxil_gear_acf", &flt_plain_struct::faxil_gear_acf},
    {"fside_gear_acf", &flt_plain_struct::fside_gear_acf},
    {"fnrml_gear_acf", &flt_plain_struct::fnrml_gear_acf},
    {"L", &flt_plain_struct::L},
    {"M", &flt_plain_struct::M},
    {"N", &flt_plain_struct::N},
    {"g_nrml", &flt_plain_struct::g_nrml},
    {"g_axil", &flt_plain_struct::g_axil},
    {"g_side", &flt_plain_struct::g_side},
    {"g_total", &flt_plain_struct::g_total},
    {"ax", &flt_plain_struct::ax},
    {"ay", &flt_plain_struct::ay},
    {"az", &flt_plain_struct::az},
    {"Pdot", &flt_plain_struct::Pdot},
    {"Qdot", &flt_plain_struct::Qdot},
    {"Rdot", &flt_plain_struct::Rdot},
    {"m_total", &flt_plain_struct::m_total},
    {"Jxx_total", &flt_plain_struct::Jxx_total},
    {"Jyy_total", &flt_plain_struct::Jyy_total},
    {"Jzz_total", &flt_plain_struct::Jzz_total},
    {"V_msc", &flt_plain_struct::V_msc},
    {"AV_msc", &flt_plain_struct::AV_msc},
    {"Qstatic", &flt_plain_struct::Qstatic},
    {"Mach", &flt_plain_struct::Mach},
    {"AV_sig_kts", &flt_plain_struct::AV_sig_kts},
    {"Vh_fpm", &flt_plain_struct::Vh_fpm},
    {"psi_mag_act", &flt_plain_struct::psi_mag_act},
    {"terrain_y_cg", &flt_plain_struct::terrain_y_cg},
    {"y_agl_mtr", &flt_plain_struct::y_agl_mtr},
    {"v_path", &flt_plain_struct::v_path},
    {"h_path", &flt_plain_struct::h_path},
    {"vx_acf_axis", &flt_plain_struct::vx_acf_axis},
    {"vy_acf_axis", &flt_plain_struct::vy_acf_axis},
    {"vz_acf_axis", &flt_plain_struct::vz_acf_axis},
    {"vx_air_on_acf", &flt_plain_struct::vx_air_on_acf},
    {"vy_air_on_acf", &flt_plain_struct::vy_air_on_acf},
    {"vz_air_on_acf", &flt_plain_struct::vz_air_on_acf},
    {"alpha", &flt_plain_struct::alpha},
    {"beta", &flt_plain_struct::beta},
    {"sin_alph", &flt_plain_struct::sin_alph},
    {"cos_alph", &flt_plain_struct::cos_alph},
    {"sin_beta", &flt_plain_struct::sin_beta},
    {"cos_beta", &flt_plain_struct::cos_beta},
    {"sin_the", &flt_plain_struct::sin_the},
    {"cos_the", &flt_plain_struct::cos_the},
    {"sin_psi", &flt_plain_struct::sin_psi},
    {"cos_psi", &flt_plain_struct::cos_psi},
    {"sin_phi", &flt_plain_struct::sin_phi},
    {"cos_phi", &flt_plain_struct::cos_phi},
    {"lift_path_axis", &flt_plain_struct::lift_path_axis},
    {"side_path_axis", &flt_plain_struct::side_path_axis},
    {"drag_path_axis", &flt_plain_struct::drag_path_axis},
    {"C_m", &flt_plain_struct::C_m},
    {"C_n", &flt_plain_struct::C_n},
    {"cl_overall", &flt_plain_struct::cl_overall},
    {"cd_overall", &flt_plain_struct::cd_overall},
    {"l_o_d", &flt_plain_struct::l_o_d},
    {"blown_flap_engage_rat", &flt_plain_struct::blown_flap_engage_rat},
    {"lift_fan_total_power", &flt_plain_struct::lift_fan_total_power},
    {"pre_rot_total_power", &flt_plain_struct::pre_rot_total_power},
};

// The name of the first non-finite integrated value, or null.
const char* fg_first_bad_state(const flt_struct& f) {
  // Position is saved in double precision, so it stands outside the float table. The order of the
  // tests decides which name is logged: with dob_y and vx both NaN the answer is dob_y.
  if (!std::isfinite(f.dob_x)) return "dob_x";
  if (!std::isfinite(f.dob_y)) return "dob_y";
  if (!std::isfinite(f.dob_z)) return "dob_z";
  for (const fg_field_struct& s : FG_STATE)
    if (!std::isfinite(f.*s.member)) return s.name;
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(f.q[i])) return "q";
  return nullptr;
}

// The integrated state the guard saves before a half step and puts back after a bad one; the saved
// record and the flight record name these fields alike.
template <class To, class From>
void fg_copy_state(To& t, const From& f) {
  // Every field fg_first_bad_state tests must be copied here, or a bad value would survive the
  // restore. Attitude is held both as q and as angles, and both must come from the same moment.
  t.dob_x = f.dob_x;
  t.dob_y = f.dob_y;
  t.dob_z = f.dob_z;
  t.vx = f.vx;
  t.vy = f.vy;
  t.vz = f.vz;
  t.P = f.P;
  t.Q = f.Q;
  t.R = f.R;
  t.Prad = f.Prad;
  t.Qrad = f.Qrad;
  t.Rrad = f.Rrad;
  for (int i = 0; i < 4; ++i) t.q[i] = f.q[i];
  t.phi = f.phi;
  t.the = f.the;
  t.psi = f.psi;
}

}  // namespace

// Also lets the next fault write its log line again.
void FM_guard_clear() { fm_guard = fm_guard_state_struct{}; }

fm_guard_saved_struct FM_guard_save(const flt_struct& f) {
  fm_guard_saved_struct s;
  fg_copy_state(s, f);
  return s;
}

bool FM_guard_check(flt_struct& f, const fm_guard_saved_struct& before) {
  // The names are string literals, so bad can still be printed after the restore has overwritten
  // the field.
  const char* bad = fg_first_bad_state(f);
  if (!bad) {
    for (const fg_field_struct& s : FG_WRITTEN) {
      if (!std::isfinite(f.*s.member)) {
        bad = s.name;
        break;
      }
    }
  }
  if (!bad) return false;

  fg_copy_state(f, before);
  // Needs the restored angles, so it follows the copy. Without it a NaN sine and cosine, both
  // listed in FG_WRITTEN, would each become 0 below, which is no rotation, and finite ones would
  // still describe the discarded attitude.
  set_attitude_trig(f, con.degtorad);
  // Finite values stay as the bad step left them.
  for (const fg_field_struct& s : FG_WRITTEN)
    if (!std::isfinite(f.*s.member)) f.*s.member = 0.0f;

  fm_guard.fault = 1;
  // The fault flag is raised on every bad step, but the line is written for the first only, so a
  // fault that recurs each half step does not fill the log.
  if (!fm_guard.logged) {
    fm_guard.logged = 1;
    xer << "The flight model found a non-finite " << bad
        << " and kept the aircraft's last finite state.\n";
    xer.flush();
  }
  return true;
}
