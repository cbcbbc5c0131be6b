// Engine output: combustion ratios from the mixture, temperatures, effective throttle and
// starter, spool and torque, fuel flow, pressures and lubrication, and the battery drain; the
// second half of the engine step that engine_supply.cpp begins.
#include <cmath>
#include <cstddef>

#include "core/con_struct.h"
#include "core/util.h"
#include "flightmodel/propulsion/engine_step.h"
#include "flightmodel/propulsion/engine_step_internal.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/propulsion/jet_rocket.h"

namespace {

constexpr float ENG_TWO_PI = 6.2831853f;

bool eng_out_failed(const flt_struct& f, int item) { return f.fail_stat[item] == FLT_FAILED; }

bool eng_out_piston(int kind) { return kind == 0 || kind == 1; }
bool eng_out_prop(int kind) {
  return kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 8;
}
bool eng_out_jet(int kind) { return kind == 4 || kind == 5; }
bool eng_out_rocket(int kind) { return kind == 6 || kind == 7; }

// Signed power: the sign of x with |x| raised to k.
float eng_sp(float x, float k) { return std::copysign(std::pow(std::fabs(x), k), x); }

// First-order lag of x toward target at `rate` per second.
void eng_lag(float* x, float target, float rate, float prd) {
  *x = (1.0f - rate * prd) * *x + rate * prd * target;
}

// Low (0) or high (1) idle of engine en.
int eng_idle_index(const fm_settings_struct& s, int en) { return s.idle_speed[en] ? 1 : 0; }

// What the stages carry from one to the next.
struct eng_ratios_struct {
  float prop_rpm_rat = 0.0f;   // engine speed over red line
  float flow = 0.0f;           // fuel flow ratio
  float powr = 0.0f;           // power ratio of the combustion
  float temp = 0.0f;           // temperature ratio
  float eff_power = 0.0f;      // introduction x density x combustion
  float eff_throttle = 0.0f;   // throttle with idle and governing
  float starter = 0.0f;        // starter torque ratio
};

// Stage 6: how well the charge burns. A piston runs best at a mixture that leans with density
// and richens with speed; leaner than best costs power fast, richer slowly.
void eng_combustion(int kind, flt_engn_struct& e, const veh_struct& v, eng_ratios_struct& r) {
  if (!e.burning_fuel) return;
  if (kind == 3 || eng_out_rocket(kind)) {
    r.flow = r.powr = r.temp = 1.0f;
  } else if (eng_out_piston(kind)) {
    const float best = 0.2f * r.prop_rpm_rat + (e.sigma - 0.4f);
    if (v.drive_by_wire_EQ) e.mixt = best;
    const float d = e.mixt - best;
    const float power_loss = e.mixt <= best ? 2.0f * d * d : 0.1f * std::fabs(d);
    const float temp_loss = 0.4f * std::fabs(d);
    r.flow = fltlim(e.mixt + 1.0f - best, 0.0f, 2.0f);
    r.powr = fltlim(1.0f - power_loss, 0.0f, 2.0f);
    r.temp = fltlim((0.85f - temp_loss) * std::sqrt(0.5f * e.thro_use + 0.5f), 0.0f, 2.0f);
  } else {
    // A turbine lit on a slow spool runs hot until the spool catches up (the hot start); once
    // running its temperature follows the throttle and falls as the spool speeds up, with a
    // sharp rise over the last tenth of the throttle.
    r.flow = r.powr = e.burning_rat;
    const float n = kind == 2 ? e.N1 : e.N2;
    const float k = kind == 8 ? 8.0f : 10.0f;
    // Burning needs 1 % of spool; a spool at 0 here can only come from a record set by hand.
    const float hot = n > 0.0f ? fltlim(e.burning_rat * k / n, 0.0f, 2.0f)
                               : (e.burning_rat > 0.0f ? 2.0f : 0.0f);
    const float cap = fltlim(1.0f - hot, 0.0f, 1.0f);
    float run = 0.36f * e.thro_use + 0.12f - 0.15f * (n / 100.0f) * (n / 100.0f);
    if (e.thro_use > 0.9f) run += 3.4f * (e.thro_use - 0.9f);
    r.temp = hot + fltlim(run, 0.0f, cap);
  }
}

// Stage 7: temperatures lag toward what the combustion, the airflow and the cowl flaps give,
// above the ambient temperature.
void eng_temperatures(int en, int kind, flt_engn_struct& e, const veh_struct& v,
                      const flt_struct& f, const con_struct& air, float prd,
                      const eng_ratios_struct& r) {
  float term_ITT = r.temp * v.max_ITT;
  if (eng_out_failed(f, ENG_FAIL_RUNAWAY_ITT + en)) term_ITT *= 2.0f;
  const float term_EGT = r.temp * v.max_EGT;
  float term_CHT = r.temp * v.max_CHT;
  if (eng_out_prop(kind)) {
    term_CHT -= (f.AV_sig_kts + e.DVinc) - v.V_ref_ms * air.msctokts;
    term_CHT -= (e.cowl - 0.5f) * 50.0f;
  }
  // No cylinder-head limit in the file: the oil has nothing to follow.
  const float term_OILT = v.max_CHT > 0.0f ? term_CHT / (v.max_CHT * fltmax2(air.lcl_sig, 0.01f))
                                                 * v.max_OILT
                                           : 0.0f;
  const float ambient_F = air.lcl_T_cel * 1.8f + 32.0f - 59.0f;  // deg F above a standard day
  eng_lag(&e.ITT, term_ITT + air.lcl_T_cel - 15.0f, 1.0f, prd);
  eng_lag(&e.EGT, term_EGT + ambient_F, 1.0f, prd);
  eng_lag(&e.CHT, term_CHT + ambient_F, 0.01f, prd);
  eng_lag(&e.OILT, term_OILT + ambient_F, 0.02f, prd);
}

// Stage 8: effective throttle with idle and speed governing, and the starter's torque.
void eng_throttle_starter(int en, int kind, const flt_engn_struct& e, const veh_struct& v,
                          const flt_struct& f, const engine_pass_struct& pass,
                          eng_ratios_struct& r) {
  const fm_settings_struct& s = *pass.settings;
  r.flow *= e.burning_rat;
  r.eff_power = e.burning_rat * e.sigma * r.powr;

  float idle_factor = 0.0f;
  float starter_ratio = 0.0f;
  if (eng_out_piston(kind)) {
    idle_factor = 0.23f;
    starter_ratio = v.trans_loss + 0.35f;
  } else if (kind == 8) {
    idle_factor = 0.19f;
    starter_ratio = v.trans_loss + 0.1f;
  } else if (kind == 2) {
    idle_factor = 0.22f;
    starter_ratio = 0.05f;
  } else if (eng_out_jet(kind)) {
    idle_factor = 0.27f;
    starter_ratio = 0.1f;
  }
  const float idle = idle_factor * v.idle_rat[eng_idle_index(s, en)];
  r.eff_throttle = (1.0f - idle) * e.thro_use + idle;

  if (eng_out_prop(kind) && v.drive_by_wire_EQ) {
    const float redline = fltmax2(v.RSC_redline_ENGN, 1.0f);
    if (e.tacrad_ENGN < v.RSC_idlespeed_ENGN)
      r.eff_throttle += (v.RSC_idlespeed_ENGN - e.tacrad_ENGN) / redline * 5.0f;
    if (e.tacrad_ENGN > v.RSC_redline_ENGN)
      r.eff_throttle += (v.RSC_redline_ENGN - e.tacrad_ENGN) / redline * 5.0f;
  }

  r.starter = 0.0f;
  if (pass.totl_time < s.start_time[en]) {
    float source = 0.0f;
    if (eng_out_jet(kind))
      source = static_cast<float>(ES_bleed_air_avail(f, s));
    else if (ES_volt_avail(0, v, f, s) > 0.1f)
      source = e.bat_volt;
    r.starter = starter_ratio * source * v.starter_rat;
  }
}

// The spool law of a gas generator (a jet's core, a free turbine's compressor) on spool speed
// *n (%): the combustion drives it toward the throttle's speed, it drags at the same rate, ram
// air windmills it, and friction stops it once the oil is gone; the starter adds its torque.
// fan_n1 is the fan or compressor speed the ram air sees; w how much of the airspeed reaches it.
void eng_gas_spool(float* n, float fan_n1, float w, flt_engn_struct& e, const veh_struct& v,
                   const flt_struct& f, float prd, const eng_ratios_struct& r) {
  const float target = eng_sp(r.eff_throttle * e.burning_rat, 0.33f) * 100.0f;
  const float demand = fltlim((10.0f * r.eff_throttle + target - *n) / 10.0f, 0.0f, 2.0f);
  const float drive = e.sigma * (*n / 100.0f) * (*n / 100.0f);
  const float windmill = fltmax2(0.0f, (f.AV_msc * w - fan_n1) * 0.015f * e.sigma);
  const float friction = fltlim(0.005f - 1.995f * (e.oil_lube_rat - 1.0f), 0.005f, 2.0f);
  const float turning = fltlim(10.0f * *n, -1.0f, 1.0f);
  *n += (drive * demand + windmill - (drive + friction * turning) + r.starter) /
        v.spool_time_jet * prd * 75.0f;
}

// A piston's charge and its friction and pumping, as shares of the full-throttle charge and of
// the rated torque.
constexpr float ENG_RESIDUAL = 0.35f;    // manifold share below which a charge no longer burns
constexpr float ENG_FRICTION_0 = 0.09f;   // rings and bearings
constexpr float ENG_FRICTION_1 = 0.055f;  // the oil's shear, per red-line ratio
constexpr float ENG_FRICTION_2 = 0.10f;   // valve train, flow through the valves and windage
constexpr float ENG_PUMPING = 0.3f;       // per share of full pressure drawn below idle's

struct eng_piston_charge_struct {
  float combustion;  // of a full-throttle charge: what burns
  float manifold;    // manifold pressure, of its full-throttle value
  float vacuum;      // how far it lies below the idle stop's unchoked pressure, of full
};

// The charge a piston's cylinders take in and burn at effective throttle th and speed ratio prr.
// Its combustion torque follows the manifold pressure, not the lever: while the engine draws less
// air than the throttle's opening passes, the manifold holds a share of full pressure that grows
// with the opening (the old straight law in the throttle). Once the engine's draw, which grows
// with its speed, takes all the opening passes, the opening chokes: the air per revolution, and
// so the manifold pressure, falls as the inverse of the speed. The exhaust left in each cylinder
// dilutes a thin charge, so the torque follows the manifold pressure above a residual share and
// a charge below it does not burn: a closed throttle driven faster than its idle by the airflow
// gives less and less power. The idle stop (low idle) is rigged so its opening chokes at the idle
// speed; near the stop a butterfly's open area grows steeply with its angle, so the choking speed
// grows with the cube of the opening, and a wide-open throttle passes all the engine can draw.
eng_piston_charge_struct eng_piston_charge(float th, float prr, const veh_struct& v) {
  eng_piston_charge_struct c{th, ENG_RESIDUAL + (1.0f - ENG_RESIDUAL) * fltmax2(th, 0.0f), 0.0f};
  const float stop = 0.23f * v.idle_rat[0];
  const float idle_rat = v.RSC_idlespeed_ENGN / fltmax2(v.RSC_redline_ENGN, 1.0f);
  if (!(th < 1.0f) || !(stop > 0.0f) || !(idle_rat > 0.0f)) return c;
  // A governor that closes the throttle past the stop (th below 0) shuts the air off: the
  // manifold empties, and the negative throttle brakes as a share of the full charge.
  const float open = fltmax2(th, 0.0f) / stop;
  const float choke = idle_rat * open * open * open;
  if (prr > choke) {
    c.manifold *= choke / prr;
    if (th > 0.0f)
      c.combustion = fltmax2((c.manifold - ENG_RESIDUAL) / (1.0f - ENG_RESIDUAL), 0.0f);
  }
  c.vacuum = fltmax2(ENG_RESIDUAL + (1.0f - ENG_RESIDUAL) * stop - c.manifold, 0.0f);
  return c;
}

// Friction and pumping of a piston, as a share of the rated torque. The friction grows with speed
// as an engine's friction mean effective pressure does: a constant part, a part in the speed and
// one in its square (the last with the charge's density, as the flow through the valves); it
// holds the pumping of an engine idling at its stop or running at any wider opening. A manifold
// drawn below its pressure at the idle stop - a closed throttle choked by the airflow driving the
// engine faster, or a governor closing it past the stop - adds the pumping against that deeper
// vacuum and the compression of a charge too thin to burn, in proportion to the shortfall and the
// air's density. Below the idle speed the manifold fills and that pumping fades.
float eng_piston_drag(const eng_piston_charge_struct& c, float prr, float sigma,
                      const veh_struct& v) {
  const float turning = fltlim(100.0f * prr, -1.0f, 1.0f);
  const float friction = (ENG_FRICTION_0 + ENG_FRICTION_1 * std::fabs(prr)) * turning +
                         ENG_FRICTION_2 * eng_sp(prr, 2.0f) * sigma;
  const float idle_rat = v.RSC_idlespeed_ENGN / fltmax2(v.RSC_redline_ENGN, 1.0f);
  const float fill = idle_rat > 0.0f ? fltlim(prr / idle_rat, -1.0f, 1.0f) : turning;
  return friction + ENG_PUMPING * sigma * c.vacuum * fill;
}

// Stage 9: spool speeds and shaft torque. Rockets spool with their throttle; jets and the free
// turbine's gas generator follow the spool law. A piston's or fixed-shaft turbine's torque follows
// its speed, peaking at red line, less pumping and friction (a piston's torque follows the charge
// its throttle lets in, and it has a compression ripple below idle); an electric motor gives its
// torque at any speed; a dry engine drags.
void eng_torque(int kind, flt_engn_struct& e, const veh_struct& v, const flt_struct& f,
                const con_struct& air, float prd, const eng_ratios_struct& r) {
  const float prr = r.prop_rpm_rat;
  if (eng_out_rocket(kind)) {
    e.N1 = e.N2 = r.eff_power * eng_sp(e.thro_use, 0.5f) * 100.0f;
    e.TRQ_nm = 0.0f;
    return;
  }
  if (eng_out_jet(kind)) {
    eng_gas_spool(&e.N2, e.N1, kind == 5 ? 0.15f : 0.05f, e, v, f, prd, r);
    e.N1 = eng_sp(e.N2 / 100.0f, 3.0f) * 100.0f;  // the fan follows the core
    e.TRQ_nm = 0.0f;
    return;
  }
  if (kind == 2) {
    // The power turbine is free of the gas generator: N2 is the propeller shaft, and the torque
    // grows with the gas generator's speed and falls with the shaft's own.
    eng_gas_spool(&e.N1, e.N1, 0.25f, e, v, f, prd, r);
    e.N2 = prr * 100.0f;
    e.TRQ_nm = (1.51f * eng_sp(e.N1 / 100.0f, 3.0f) - 0.5f * eng_sp(prr, 3.0f) -
                0.01f * fltlim(100.0f * prr, -1.0f, 1.0f)) *
               v.trq_max_eng * e.sigma;
    return;
  }
  if (!eng_out_prop(kind)) {
    e.TRQ_nm = 0.0f;  // an engine kind the step does not know gives no torque
    return;
  }
  const float shape = 1.0f - std::fabs(prr - 1.0f);
  float torque = 0.0f;
  float drag = 0.0f;
  if (eng_out_piston(kind)) {
    const eng_piston_charge_struct charge = eng_piston_charge(r.eff_throttle, prr, v);
    torque = eng_sp(shape, 0.2f) * 1.3f * charge.combustion * r.eff_power;
    drag = eng_piston_drag(charge, prr, e.sigma, v);
    const float ripple = interp(v.RSC_idlespeed_ENGN, 0.0f, 0.0f, 0.2f, e.tacrad_ENGN);
    drag += std::sin(ENG_TWO_PI * e.prop_ang_deg * air.degtorad) * ripple;
  } else if (kind == 8) {
    torque = eng_sp(shape, 0.2f) * 1.25f * r.eff_throttle * r.eff_power;
    drag = 0.01f * fltlim(100.0f * prr, -1.0f, 1.0f) + 0.24f * eng_sp(prr, 2.0f) * e.sigma;
  } else {  // electric: full torque from standstill
    torque = r.eff_throttle * 1.01f * r.eff_power;
    drag = 0.01f * fltlim(100.0f * prr, -1.0f, 1.0f);
  }
  drag += (1.0f - e.oil_lube_rat) * fltlim(100.0f * prr, -10.0f, 10.0f);
  e.N1 = e.N2 = fltmax2(100.0f * prr, 0.0f);
  e.TRQ_nm = (torque - drag + r.starter) * v.trq_max_eng;
}

// Stage 10: fuel flow, from the previous pass's power, at least what the boost pump pushes.
void eng_fuel_flow(int en, int kind, int supply, flt_engn_struct& e, const veh_struct& v,
                   const flt_struct& f, const engine_pass_struct& pass,
                   const eng_ratios_struct& r) {
  if (pass.getting_FF) return;
  const fm_settings_struct& s = *pass.settings;
  float burn = 0.0f;
  if (supply) {
    if (kind == 7)  // every blade carries a rocket
      burn = ENG_fuelburn(en, JR_rocket_thrust(en, v, f, pass.air->lcl_r_met), v, f, s) *
             r.flow * v.engn[static_cast<size_t>(en)].num_blades;
    else if (eng_out_prop(kind))
      burn = ENG_fuelburn(en, e.power, v, f, s) * r.flow;
    else if (eng_out_jet(kind) || kind == 6)
      burn = ENG_fuelburn(en, e.thrust, v, f, s) * r.flow;
  }
  if (supply && s.fuel_pump[en]) {
    float sfc_ref = 0.001f;
    const float sfc = v.SFC_max[en];
    if (eng_out_rocket(kind))
      sfc_ref = sfc * v.rock_max_opt;
    else if (eng_out_jet(kind))
      sfc_ref = sfc * v.thrust_max * (v.burner_inc > 1.0f ? 3.0f : 1.0f);
    else if (eng_out_prop(kind))
      sfc_ref = sfc * v.power_max;
    burn = fltmax2(burn, sfc_ref * 0.3f * e.mixt * e.thro_use);
  }
  eng_lag(&e.FF_kgs, burn, 5.0f, pass.prd);
}

// Stage 11: fuel and oil pressure follow the square root of the speed; a failed oil pump dries
// the engine out over four minutes, a seized one at once.
void eng_pressures(int en, int kind, int supply, flt_engn_struct& e, const veh_struct& v,
                   const flt_struct& f, const engine_pass_struct& pass,
                   const eng_ratios_struct& r) {
  float ratio = 1.0f;
  if (eng_out_prop(kind))
    ratio = r.prop_rpm_rat;
  else if (eng_out_jet(kind))
    ratio = e.N2 / 100.0f;
  const float root = eng_sp(ratio, 0.5f);
  float fuel_target = 0.0f;
  if (supply) {
    fuel_target = v.max_FUELP * root * 0.5f;
    if (pass.settings->fuel_pump[en]) fuel_target += v.max_FUELP * 0.35f;
  }
  eng_lag(&e.FUELP, fuel_target, 4.0f, pass.prd);
  const bool pump_failed = eng_out_failed(f, ENG_FAIL_OIL_PUMP + en);
  eng_lag(&e.OILP, pump_failed ? 0.0f : v.max_OILP * root * 0.5f, 1.0f, pass.prd);
  if (pump_failed)
    e.oil_lube_rat = fltlim(e.oil_lube_rat - pass.prd / 240.0f, 0.0f, 1.0f);
  else if (eng_out_failed(f, ENG_FAIL_SEIZED + en))
    e.oil_lube_rat = 0.0f;
  else
    e.oil_lube_rat = 1.0f;
}

// Stage 12: the electrical loads this engine's battery carries, per second in battery-ratio
// units (negative), scaled by the battery's capacity.
void eng_battery(int en, int kind, flt_engn_struct& e, const veh_struct& v, const flt_struct& f,
                 const engine_pass_struct& pass) {
  const fm_settings_struct& s = *pass.settings;
  e.bat_amp = 0.0f;
  if (!(ES_volt_avail(0, v, f, s) > 0.1f && e.bat_volt > 0.0f)) return;
  float load = 0.001f;
  if (*s.avionics) load += 0.001f;
  load += 0.04f * static_cast<float>((*s.ice_all != 0) + (s.ice_pitot_heat[0] != 0) +
                                     (s.ice_pitot_heat[1] != 0) + (*s.ice_auto_ignite != 0));
  load += 0.02f * static_cast<float>((*s.ice_inlet_heat != 0) + (*s.ice_surf_heat != 0));
  load += 0.06f * static_cast<float>((*s.ice_prop_heat != 0) + (*s.ice_window_heat != 0));
  load += 0.005f * static_cast<float>((s.inverter[0] != 0) + (s.inverter[1] != 0) +
                                      (f.nav_lite != 0) + (f.bea_lite != 0));
  load += 0.05f * static_cast<float>((f.str_lite != 0) + (f.lan_lite != 0) + (f.tax_lite != 0));
  if (pass.totl_time < s.start_time[en]) {
    // The starter draws more as it turns the engine faster than idle; an engine without an idle
    // speed (an electric motor may have none) draws the base amount.
    float starter = 1.0f;
    if (eng_out_prop(kind) && v.RSC_idlespeed_ENGN > 0.0f)
      starter = fltmax2(e.tacrad_ENGN / v.RSC_idlespeed_ENGN, 1.0f);
    load += starter;
  }
  e.bat_amp = -load / fltmax2(v.battery_rat, 0.01f);
}

}  // namespace

void ENG_output(int en, const veh_struct& v, flt_struct& f, const engine_pass_struct& pass,
                int supply) {
  const int kind = v.engn[static_cast<size_t>(en)].engn_type;
  flt_engn_struct& e = f.engn[static_cast<size_t>(en)];
  eng_ratios_struct r;
  r.prop_rpm_rat = e.tacrad_ENGN / fltmax2(v.RSC_redline_ENGN, 1.0f);
  eng_combustion(kind, e, v, r);
  eng_temperatures(en, kind, e, v, f, *pass.air, pass.prd, r);
  eng_throttle_starter(en, kind, e, v, f, pass, r);
  eng_torque(kind, e, v, f, *pass.air, pass.prd, r);
  eng_fuel_flow(en, kind, supply, e, v, f, pass, r);
  eng_pressures(en, kind, supply, e, v, f, pass, r);
  eng_battery(en, kind, e, v, f, pass);
}

float ENG_fuelburn(int en, float pow_thr, const veh_struct& v, const flt_struct& f,
                   const fm_settings_struct& settings) {
  if (en < 0 || en >= ACF_ENGINES || static_cast<size_t>(en) >= v.engn.size() ||
      static_cast<size_t>(en) >= f.engn.size())
    return 0.0f;
  const int kind = v.engn[static_cast<size_t>(en)].engn_type;
  const flt_engn_struct& e = f.engn[static_cast<size_t>(en)];
  if (eng_out_prop(kind)) {
    // Propeller engines burn by rated power, throttle and density, not by what they deliver.
    const float idle_flow = v.power_max * 0.25f * v.idle_rat[eng_idle_index(settings, en)] *
                            v.engn[static_cast<size_t>(en)].SFC_idle;
    const float full_flow = v.power_max * v.SFC_max[en];
    return (idle_flow + (full_flow - idle_flow) * e.thro_use) * e.sigma;
  }
  // Thrust engines burn by what they give; reverse thrust costs fuel too, but a windmilling
  // jet's ram drag does not.
  float input = pow_thr;
  if (input < 0.0f) input = e.prop_mode == 3 ? -input : 0.0f;
  const float idle_sfc = v.engn[static_cast<size_t>(en)].SFC_idle;
  const float max_sfc = v.SFC_max[en];
  const float spool = e.N1 / 100.0f;
  const float sfc = fltlim(idle_sfc + (max_sfc - idle_sfc) * (spool * spool - 0.1f) / 0.9f,
                           fltmin2(idle_sfc, max_sfc), fltmax2(idle_sfc, max_sfc));
  float burn = input * sfc;
  // Afterburning thrust costs twice the specific consumption of the dry thrust.
  const float full = v.burner_inc + v.thrust_max;
  if ((kind == 4 || kind == 5) && e.burner_on && full > 0.0f)
    burn *= (2.0f * v.burner_inc + v.thrust_max) / full;
  return burn;
}

float fuelburn_kgpersec(float pow_thr, int en) {
  return ENG_fuelburn(en, pow_thr, veh[0], flt[0], FM_settings());
}
