// The rotorcraft systems page.
#include "panel/avionics/rotorcraft_page.h"

#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/avionics/rotorcraft_page_internal.h"
#include "panel/panel_settings.h"
#include "panel/panel_text.h"
#include "panel/panel_utils.h"
#include "shell/sound_entry.h"

namespace {

// Shows either one warning or a table of engine and rotor values for the first aircraft. Each call
// of update_rotor_page evaluates ROTOR_warning; a nonzero code replaces the table with its text
// and extends the master caution, otherwise ROTOR_page_rows supplies the rows for nav.mode_ecam.
// Engine slot 0 is read as the propeller's and slot 1 as the rotor's. The warning text lives in
// warn_str between frames.
constexpr int RP_PROP = 0, RP_ROTOR = 1;
// The rotor must turn faster than this (rpm) for the flapping warnings.
constexpr float RP_FLAP_MIN_RPM = 50.0f;
// The speed limit is in rpm and is converted with con.rpmtorsc where it is compared.
constexpr float RP_COLLECTIVE_MAX_DEG = 6.0f, RP_COLLECTIVE_RPM = 250.0f;
constexpr float RP_FLAP_WARN = 6.0f, RP_FLAP_CRIT = 7.0f;
// Lower bound on the tip speed's magnitude, which keeps ROTOR_advance_ratio from dividing by zero.
constexpr float RP_MIN_TIP_MSC = 0.1f;
// The master caution stays on this long past the last frame with a warning.
constexpr float RP_CAUTION_HOLD_S = 0.1f;

// Rewritten only when a warning is active, so it keeps the last text until ROTOR_reset.
std::string warn_str;

// An aircraft with fewer engines gets a shared value-initialised entry, so callers need no size
// check. e must not be negative.
const flt_engn_struct& eng(int e) {
  static const flt_engn_struct kNone{};
  return e < static_cast<int>(flt[0].engn.size()) ? flt[0].engn[static_cast<size_t>(e)] : kNone;
}
// Length of the combined fore-aft and sideways flapping: components of 3 and 4 give 5.
float flapping() {
  const flt_engn_struct& r = eng(RP_ROTOR);
  return std::sqrt(r.cyclic_elev_blad_alph * r.cyclic_elev_blad_alph +
                   r.cyclic_ailn_blad_alph * r.cyclic_ailn_blad_alph);
}
float rotor_rpm() { return con.rsctorpm * eng(RP_ROTOR).tacrad_PROP; }
float engine_rpm() { return con.rsctorpm * eng(RP_PROP).tacrad_ENGN; }
// In knots, or in statute miles per hour when the aircraft's indicator is not in knots: 100 knots
// then reads about 115.
float airspeed_anem() {
  float v = flt[0].AV_msc * con.msctokts;
  if (veh[0].asi_is_kts == 0) v *= con.nm_to_sm;
  return v;
}

}  // namespace

// Returns 0 for no warning or a code from 1 to 5. text may be null and is left unchanged when the
// result is 0.
int ROTOR_warning(std::string* text) {
  const flt_engn_struct& r = eng(RP_ROTOR);
  const float kts = flt[0].ind_v_kts[ins_emer01 ? 1 : 0];
  const float f = flapping();
  const bool turning = rotor_rpm() > RP_FLAP_MIN_RPM;
  const bool gear_down = flt[0].gear_handle != 0;
  int w = 0;
  // The first match wins, so the order is the priority. Critical flapping has to precede the lower
  // limit: 7.5 would otherwise report code 3. The flapping tests need a turning rotor, the
  // collective test does not. Between 80 and 130 knots neither gear test applies.
  if (r.pitch_deg_use > RP_COLLECTIVE_MAX_DEG && r.tacrad_PROP < RP_COLLECTIVE_RPM * con.rpmtorsc)
    w = 1;
  else if (f > RP_FLAP_CRIT && turning)
    w = 2;
  else if (f > RP_FLAP_WARN && turning)
    w = 3;
  else if (kts >= 50.0f && kts <= 80.0f && !gear_down)
    w = 4;
  else if (kts > 130.0f && gear_down)
    w = 5;
  // Indexed by the code above, so both must change together.
  static const char* const kText[6] = {"",          "Collective High", "Flapping Critical",
                                       "Flapping Warning", "Gear Up", "Gear Down"};
  if (w > 0 && text) *text = kText[w];
  return w;
}

// Forward speed over blade tip speed: 50 m/s against a 200 m/s tip gives 0.25. A missing wing
// entry counts as length zero and falls to the lower bound.
float ROTOR_advance_ratio() {
  const size_t blade = 1;
  const float len = blade < veh[0].wing.size() ? veh[0].wing[blade].semilen_SEG : 0.0f;
  float d = eng(RP_ROTOR).tacrad_PROP * len;
  // The sign of the tip speed survives the limit, and zero counts as positive. With a stopped
  // rotor, 5 m/s gives 50.
  if (std::fabs(d) <= RP_MIN_TIP_MSC) d = d < 0.0f ? -RP_MIN_TIP_MSC : RP_MIN_TIP_MSC;
  return flt[0].V_msc / d;
}

// Each row holds label, value, digits and decimals. A page outside 0 to 4 gives no rows, so
// nothing is drawn.
std::vector<rotor_row_struct> ROTOR_page_rows(int page) {
  const flt_engn_struct& p = eng(RP_PROP);
  const flt_engn_struct& r = eng(RP_ROTOR);
  const float oilp = veh[0].max_OILP * p.OILP;
  switch (page) {
    case 0:
      return {{"Engine RPM", engine_rpm(), 4, 0},
              {"Oil Pressure", oilp, 4, 0},
              {"Hi Pressure Fuel", oilp, 4, 0},
              {"Lo Pressure Fuel", 0.25f * oilp, 4, 0},
              {"Alternator L Amps", 20.0f * p.bat_amp, 4, 0},
              {"Alternator R Amps", 20.0f * p.bat_amp, 4, 0},
              {"Charging Amps", 40.0f * p.bat_amp, 4, 0},
              {"Rotor Lift", con.ntntolbs * r.thrust, 4, 0},
              {"Battery Voltage", 14.0f, 4, 0}};
    case 1:
      return {{"Airspeed Anem", airspeed_anem(), 4, 0},
              {"Mu", ROTOR_advance_ratio(), 4, 3},
              {"Rotor Flapping", flapping(), 4, 1},
              {"Rotor Pitch", r.pitch_deg_use, 4, 1},
              {"Rotor RPM", rotor_rpm(), 4, 0},
              {"Spindle Trim Pos %", 100.0f * flt[0].rotr_trim, 3, 0},
              {"Engine RPM", engine_rpm(), 4, 0},
              {"Rotor Lift", con.ntntolbs * r.thrust, 4, 0}};
    // Subtracting 90 makes an upright disc read zero: a command of 2 with a disc vector of 95
    // shows 7.
    case 2:
      return {{"Engine RPM", engine_rpm(), 4, 0},
              {"Rotor  RPM", rotor_rpm(), 4, 0},
              {"Spindle F/A", r.cyclic_elev_command + r.vert_disc_vector - 90.0f, 4, 1},
              {"Spindle S/S", r.cyclic_ailn_command, 4, 1},
              {"Rotor Torque", con.nmtoftlb * r.TRQ_nm, 4, 0},
              {"Manifold Pressure", p.MPR, 4, 1},
              {"Water Temp", p.OILT, 4, 0},
              {"Pitch Hold", 0.0f, 4, 0}};
    case 3:
      return {{"Airspeed Anem", airspeed_anem(), 4, 0},
              {"Mu", ROTOR_advance_ratio(), 4, 3},
              {"Airspeed Hold", 0.0f, 4, 0},
              {"Prop Eff", p.prop_eff, 4, 2},
              {"Prop Pitch", p.pitch_deg_use, 4, 0},
              {"Fuse RTA", flt[0].alpha, 4, 0},
              {"Pylon Angle", r.vert_nace_vector - 90.0f, 3, 0},
              {"Engine Power-Trq", con.watttohp * p.power, 4, 0}};
    // Fuel flow goes from kilograms per second to pounds per hour: 0.01 kg/s is 36 kg/h, about 79
    // lb/h.
    case 4:
      return {{"Engine RPM", engine_rpm(), 4, 0},
              {"Engine Trq", con.nmtoftlb * p.TRQ_nm, 4, 0},
              {"Engine Power-Trq", con.watttohp * p.power, 4, 0},
              {"Engine Power-Trq", p.MPR, 4, 0},
              {"Thrust", con.ntntolbs * p.thrust, 4, 0},
              {"Fuel Flow", con.kgstolbs * p.FF_kgs * 3600.0f, 4, 0}};
    default: return {};
  }
}

void ROTOR_reset() { warn_str.clear(); }

// Without electrical power it returns before touching ecam_warning, which then keeps its previous
// value.
void update_rotor_page() {
  if (ins_esys == 0) return;
  const panel_settings_struct& stg = PANEL_settings();
  *stg.ecam_warning = 0;
  // Until the suppression time has passed, the code stays at the zero just written and the normal
  // rows appear.
  if (mnw.totl_time > *stg.warning_suppress_timeout) *stg.ecam_warning = ROTOR_warning(&warn_str);
  if (*stg.ecam_warning > 0) {
    // Speech is tied to puff05, while the caution deadline moves on with every warning frame: at
    // 20.0 s it becomes 20.1 s.
    if (mnw.puff05) SPEECH_speakstring(warn_str, 0);
    *FM_settings().master_caution_timeout = mnw.totl_time + RP_CAUTION_HOLD_S;
    TEXT_plot_string(-70, 40, warn_str, 0, 1);
    return;
  }
  // Lowered before each row is drawn, so the first sits at 40 and nine rows end at -40.
  float y = 50;
  for (rotor_row_struct& row : ROTOR_page_rows(nav.mode_ecam)) {
    y -= 10;
    plot_CC_ecam(-70, y, row.label, row.value, row.dig, row.dec);
  }
}
