// Propulsion forces and the electrical balance.
#include "flightmodel/forces/forces_propulsion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>

#include "aircraft/acf_report.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/propulsion/engine_step.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_blocks.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/propulsion/jet_rocket.h"
#include "flightmodel/propulsion/prop_drive.h"

namespace {

// Engine e's low-battery failure is item ST7_FAIL_LOW_BATTERY + e.
constexpr int ST7_FAIL_LOW_BATTERY = 438;
// A battery charges no further than this, or ST7_LOW_BAT_MAX_VOLT once it has failed.
constexpr float ST7_MAX_VOLT = 0.85f;
constexpr float ST7_LOW_BAT_MAX_VOLT = 0.4f;
// Amperes a battery short of full charge asks of the generators per unit of missing charge.
constexpr float ST7_RECHARGE_AMP = 4.0f;
// A load shared by no generator output at all is still divided by this much.
constexpr float ST7_MIN_GEN_AVAIL = 0.01f;
// Charge ratio one ampere adds per second.
constexpr float ST7_AMP_SECONDS = 180.0f;

// Fuel flow (kg/s) a rocket's exhaust speed divides by at the least, of the flow's sign.
constexpr float ST7_MIN_ROCKET_FLOW = 0.01f;
// Manoeuvring-rocket commands: the direction the rockets push.
constexpr int ST7_ROCKET_AFT = 402;
constexpr int ST7_ROCKET_FORWARD = 403;
constexpr int ST7_ROCKET_RIGHT = 404;
constexpr int ST7_ROCKET_LEFT = 405;
constexpr int ST7_ROCKET_UP = 406;
constexpr int ST7_ROCKET_DOWN = 407;

int st7_engine_count(const veh_struct& v) {
  return std::clamp(v.num_engines, 0, std::min<int>(ACF_ENGINES, FLT_ENGN_COUNT));
}

}  // namespace

void PROP_rocket_force(int en) {
  flt_struct& f = flt[0];
  if (en < 0 || en >= FLT_ENGN_COUNT || static_cast<size_t>(en) >= f.wing.size()) return;
  flt_engn_struct& e = f.engn[en];
  const float thrust = get_rocket_thrust(en);
  e.thrust = thrust;
  // The exhaust speed from thrust and fuel flow; a flow too small to divide by counts as
  // ST7_MIN_ROCKET_FLOW of its sign.
  float flow = e.FF_kgs;
  if (flow >= -ST7_MIN_ROCKET_FLOW && flow <= ST7_MIN_ROCKET_FLOW)
    flow = flow < 0.0f ? -ST7_MIN_ROCKET_FLOW : ST7_MIN_ROCKET_FLOW;
  e.DVinc = thrust / flow;
  e.power = thrust * e.DVinc;

  const float side = e.side_disc_cyclic * con.degtorad;
  const float vert = e.vert_disc_cyclic * con.degtorad;
  const float f_side = thrust * std::sin(side);
  const float along = -thrust * std::cos(side);
  const float f_nrml = -std::sin(vert) * along;
  const float f_axil = std::cos(vert) * along;
  float* store = f.wing[static_cast<size_t>(en)].force_XYZ[0][0];
  store[0] = f_side, store[1] = f_nrml, store[2] = f_axil;
  f.fside_prop_acf += f_side;
  f.fnrml_prop_acf += f_nrml;
  f.faxil_prop_acf += f_axil;
  add_force_moments(f, f_side, f_nrml, f_axil, e.XYZ[0], e.XYZ[1], e.XYZ[2]);

  if (!FM_reporting()) return;
  std::ostream& out = FM_report_stream();
  out << "\n";
  FM_report_rule(out);
  out << std::string(3, FM_RULE_BYTE) << "ROCKET ENGINE #"
      << acf_num{static_cast<float>(en + 1), 2, 0} << std::string(80, FM_RULE_BYTE) << "\n";
  FM_report_rule(out);
  out << "\tThrust=" << acf_num{thrust, 10, 2} << " N.\n";
  out << "\tExhaust speed (based on thrust and fuel-flow)=" << acf_num{e.DVinc, 7, 2}
      << " m/s.\n";
  prop_forcerep("After rockets:");
}

void PROP_manoeuvring_rockets() {
  flt_struct& f = flt[0];
  if (!(f.rocket_timeout > mnw.totl_time)) return;
  const float* puff = veh[0].puff_xyz;
  // The rockets push through the centre of gravity: no moment.
  switch (f.rocket_mode) {
    case ST7_ROCKET_AFT: f.faxil_prop_acf += puff[2]; break;
    case ST7_ROCKET_FORWARD: f.faxil_prop_acf -= puff[2]; break;
    case ST7_ROCKET_RIGHT: f.fside_prop_acf += puff[0]; break;
    case ST7_ROCKET_LEFT: f.fside_prop_acf -= puff[0]; break;
    case ST7_ROCKET_UP: f.fnrml_prop_acf += puff[1]; break;
    case ST7_ROCKET_DOWN: f.fnrml_prop_acf -= puff[1]; break;
    default: break;
  }
  if (FM_reporting()) prop_forcerep("After manuevering rockets:");
}

void PROP_jato() {
  int* jato_on = FM_settings().jato_on;
  if (!*jato_on) return;
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  // The bottles sit on the centre line (x = 0): they pitch the aircraft but neither roll nor
  // yaw it.
  const float theta = v.jato_theta * con.degtorad;
  const float f_axil = -std::cos(theta) * v.jato_thrust;
  f.faxil_prop_acf += f_axil;
  f.M += v.jato_Y * f_axil;
  const float f_nrml = std::sin(theta) * v.jato_thrust;
  f.fnrml_prop_acf += f_nrml;
  f.M -= v.jato_Z * f_nrml;
  f.jato_left -= mnw.prd_FM;
  if (f.jato_left < 0.0f) *jato_on = 0;  // burnt out
  if (FM_reporting()) prop_forcerep("After JATO:");
}

void PROP_puffers() {
  if (!*FM_settings().puffers_on) return;
  const float* lmn = veh[0].puff_LMN;
  if (!(lmn[0] > 0.0f || lmn[1] > 0.0f || lmn[2] > 0.0f)) return;
  flt_struct& f = flt[0];
  f.L += lmn[0] * f.FC_roll;
  f.M += lmn[1] * f.FC_ptch;
  f.N += lmn[2] * f.FC_hdng;
  if (FM_reporting()) prop_forcerep("After puffers:");
}

void PROP_electrical_balance(flt_struct& f, int num_engines, const float* gen, float prd) {
  if (num_engines <= 0) {
    f.engn[0].bat_volt = 1.0f;
    return;
  }
  float tot_gen_needed = 0.0f;
  float tot_gen_avail = 0.0f;
  for (int e = 0; e < num_engines; ++e) {
    tot_gen_needed += -f.engn[e].bat_amp + (1.0f - f.engn[e].bat_volt) * ST7_RECHARGE_AMP;
    tot_gen_avail += gen[e];
  }
  const float gen_load_rat =
      std::clamp(tot_gen_needed / std::max(tot_gen_avail, ST7_MIN_GEN_AVAIL), 0.0f, 1.0f);
  for (int e = 0; e < num_engines; ++e) {
    flt_engn_struct& en = f.engn[e];
    const float max_volt =
        f.fail_stat[ST7_FAIL_LOW_BATTERY + e] == FLT_FAILED ? ST7_LOW_BAT_MAX_VOLT : ST7_MAX_VOLT;
    en.gen_amp = gen[e] * gen_load_rat;
    en.bat_amp += tot_gen_avail * gen_load_rat / static_cast<float>(num_engines);
    en.bat_volt = std::clamp(en.bat_volt + prd * en.bat_amp / ST7_AMP_SECONDS, 0.0f, max_volt);
  }
}

void FS_propulsion(int burn_fuel) {
  const veh_struct& v = veh[0];
  const int engines = st7_engine_count(v);
  for (int e = 0; e < engines; ++e) {
    init_engine_specs(e, burn_fuel);
    const int kind = v.engn[e].engn_type;
    if (kind == 4 || kind == 5) do_a_jet(e);
    if (kind == 6) PROP_rocket_force(e);
  }
  do_all_props();
  PROP_manoeuvring_rockets();
  PROP_jato();
  PROP_puffers();

  float gen[FLT_ENGN_COUNT] = {};
  for (int e = 0; e < engines; ++e) gen[e] = gen_avail(e);
  PROP_electrical_balance(flt[0], engines, gen, mnw.prd_FM);
}
