// Engine supply: fuel source and draw, burning, fuel introduction, effective density ratio and
// manifold pressure; the first half of the engine step, which engine_output.cpp completes.
#include <algorithm>
#include <cstddef>

#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/propulsion/engine_step.h"
#include "flightmodel/propulsion/engine_step_internal.h"
#include "platform/random.h"

engine_step_state_struct engine_step_state;

namespace {

constexpr int ENG_WPN_FUEL_TANK = 23;       // weapon type of an external fuel tank
constexpr float ENG_MIN_MIXTURE = 0.025f;  // at or below this the lever cuts the fuel off
constexpr float ENG_STD_PAS = 101325.0f;   // Pa: standard sea-level pressure, one atmosphere
constexpr float ENG_STD_T_KELVIN = 288.15f;
constexpr float ENG_CEL_TO_KELVIN = 273.15f;
constexpr float ENG_RAND_MAX = 32767.0f;   // the project generator's largest draw

bool eng_failed(const flt_struct& f, int item) { return f.fail_stat[item] == FLT_FAILED; }

bool eng_is_piston(int kind) { return kind == 0 || kind == 1; }
bool eng_turns_prop(int kind) {
  return kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 8;
}

// Stage 1: where the fuel comes from, the once-a-second draw, and the intermittent-flow failure.
// External tanks that are still carried win over the internal tanks, the fullest first.
int eng_fuel_supply(int en, veh_struct& v, flt_struct& f, const engine_pass_struct& pass,
                    engine_step_state_struct& state) {
  const int kind = v.engn[static_cast<size_t>(en)].engn_type;
  flt_engn_struct& e = f.engn[static_cast<size_t>(en)];
  const fm_settings_struct& s = *pass.settings;
  int supply = 0;
  if (kind == 3) {
    supply = 1;  // an electric motor needs no fuel
  } else if (e.mixt > ENG_MIN_MIXTURE &&
             (!eng_failed(f, ENG_FAIL_FUEL_PUMP + en) || s.fuel_pump[en])) {
    wpn_struct* ext = nullptr;
    float ext_best = 0.0f;
    const size_t slots = std::min(v.wpn.size(), static_cast<size_t>(ACF_WATTS));
    for (size_t i = 0; i < slots; ++i) {
      wpn_struct& w = v.wpn[i];
      if (w.type != ENG_WPN_FUEL_TANK) continue;  // most slots: nothing or another store
      const bool fired = w.free_flyer && w.action_mode;
      if (!fired && w.fuel_warhead_mass_now > ext_best) {
        ext = &w;
        ext_best = w.fuel_warhead_mass_now;
      }
    }
    int tank = -1;
    if (!ext) {
      const int sel = *s.fuel_tank_sel;
      if (sel >= 1 && sel <= 3) {
        tank = sel - 1;
      } else if (sel == 4) {
        tank = f.m_fuel[1] > f.m_fuel[0] ? 1 : 0;
        if (f.m_fuel[2] > f.m_fuel[0] && f.m_fuel[2] > f.m_fuel[1]) tank = 2;
      }
      if (tank >= 0 && f.m_fuel[tank] <= 0.0f) tank = -1;
    }
    supply = ext || tank >= 0 ? 1 : 0;

    // A second's worth of the last flow, on the frame's first pass of each real-time second.
    if (supply && pass.burn_fuel && pass.puff1) {
      if (ext) {
        ext->fuel_warhead_mass_now = fltmax2(ext->fuel_warhead_mass_now - e.FF_kgs, 0.0f);
        ext->total_weapon_mass_now =
            ext->total_weapon_mass_max - ext->fuel_warhead_mass_max + ext->fuel_warhead_mass_now;
      } else {
        f.m_fuel[tank] = fltmax2(f.m_fuel[tank] - e.FF_kgs, 0.0f);
      }
    }
  }

  // The toggle is shared by every engine with this failure: it draws when the time passes it.
  if (eng_failed(f, ENG_FAIL_FUEL_FLOW + en)) {
    if (pass.totl_time > state.tog_time) {
      const float interval = 0.6f * static_cast<float>(PLAT_rand()) / ENG_RAND_MAX + 0.2f;
      state.tog_time = pass.totl_time + interval;
      state.flow_gone = static_cast<float>(PLAT_rand()) / ENG_RAND_MAX < 0.25f ? 1 : 0;
    }
    if (state.flow_gone) supply = 0;
  }
  return supply;
}

// Stage 2: whether the engine burns this pass.
void eng_burning(int en, int kind, int supply, int igniter_on, flt_struct& f,
                 const veh_struct& v) {
  flt_engn_struct& e = f.engn[static_cast<size_t>(en)];
  if (eng_is_piston(kind)) {
    e.burning_fuel = supply;
    if (e.ignition == 0 || e.carb_ice > 0.5f || e.tacrad_ENGN < 0.25f * v.RSC_idlespeed_ENGN ||
        e.mixt < e.sigma - 0.5f)  // too lean for the density the engine saw last pass
      e.burning_fuel = 0;
  } else if (kind == 2 || kind == 4 || kind == 5 || kind == 8) {
    // A turbine lights on its igniter and then holds its flame by itself, until the fuel, the
    // ignition switch or the spool (the gas generator of a free turbine, the core of the
    // others) fails it.
    if (igniter_on) e.burning_fuel = 1;
    const float spool = kind == 2 ? e.N1 : e.N2;
    if (!supply || e.ignition == 0 || spool < 1.0f) e.burning_fuel = 0;
  } else {
    e.burning_fuel = supply;  // electric motors and rockets run whenever they are fed
  }
  if (eng_failed(f, ENG_FAIL_ENGINE + en) || eng_failed(f, ENG_FAIL_FIRE + en) ||
      eng_failed(f, FAIL_ENGINE_SEPARATED + en))
    e.burning_fuel = 0;
}

// Stage 3: fuel introduction ramps from 0 to 1 over the engine's introduction time.
void eng_fuel_intro(int kind, flt_engn_struct& e, const veh_struct& v, float prd) {
  if (!e.burning_fuel) {
    e.burning_rat = 0.0f;
    return;
  }
  const float intro = eng_turns_prop(kind) ? v.fuel_intro_time_prop : v.fuel_intro_time_jet;
  // A file without an introduction time (the repair step normally sets one) lights at once.
  e.burning_rat = intro > 0.0f ? fltlim(e.burning_rat + prd / intro, 0.0f, 1.0f) : 1.0f;
}

// Stage 4: the density ratio the engine breathes.
void eng_sigma(int kind, flt_engn_struct& e, const veh_struct& v, const flt_struct& f,
               const con_struct& air) {
  if (kind == 3 || kind == 6 || kind == 7) {
    e.sigma = 1.0f;
  } else if (kind == 4 || kind == 5) {
    const float lcl = air.lcl_sig;
    const float mach = f.Mach;
    float sig = lcl + ENG_turbo(lcl, 0.0f, v.max_boost_pas_jet);
    // A high-bypass fan loses density with speed; a low-bypass inlet gains ram.
    if (kind == 5) sig -= mach * 0.5f * lcl * lcl;
    if (kind == 4) sig += mach * 0.2f * lcl;
    if (mach > 1.0f) {
      const float m2 = mach * mach;
      sig *= 2.4f * m2 / (0.4f * m2 + 2.0f);  // density ratio across a normal shock
    }
    if (mach > v.max_mach_eff) sig /= 5.0f * (mach - v.max_mach_eff) + 1.0f;
    e.sigma = sig;
  } else {
    const float ram = 0.75f * f.Qstatic / ENG_STD_PAS;
    float sig = air.lcl_sig + ENG_turbo(air.lcl_sig, ram, v.max_boost_pas_prop);
    if (kind == 0) {
      sig *= 1.0f - 0.1f * e.heat;  // carburettor heat warms and thins the charge
      sig *= 1.0f - e.carb_ice;
    }
    if (eng_is_piston(kind) && (e.ignition == 1 || e.ignition == 2)) sig *= 0.85f;
    sig *= fltlim(1.0f - f.inlet_ice, 0.0f, 1.0f);
    sig *= 1.0f - 0.05f * e.alta;
    e.sigma = sig;
  }
  e.sigma = fltmax2(e.sigma, 0.0f);
}

// Stage 5: manifold pressure (inHg) of a piston engine, between the ambient pressure of a
// stopped engine and the throttle's target once it turns at idle, lagged over one second.
void eng_manifold(flt_engn_struct& e, const veh_struct& v, const con_struct& air, float prd,
                  float prop_rpm_rat) {
  const float target = (1.05f - 0.1f * prop_rpm_rat) * (0.7f * e.thro_use + 0.3f) * v.MP_max *
                       ((air.sl_T_cel + ENG_CEL_TO_KELVIN) / ENG_STD_T_KELVIN) * e.sigma;
  const float ambient = air.lcl_P_pas * air.pasto_hg;
  // An engine without an idle speed counts as turning at idle.
  const float idle_frac = v.RSC_idlespeed_ENGN > 0.0f
                              ? fltlim(e.tacrad_ENGN / v.RSC_idlespeed_ENGN, 0.0f, 1.0f)
                              : 1.0f;
  const float now = fltlim(ambient + (target - ambient) * idle_frac, fltmin2(ambient, target),
                           fltmax2(ambient, target));
  e.MPR = (1.0f - prd) * e.MPR + prd * now;
}

}  // namespace

float ENG_turbo(float lcl_sig, float ramair_boost, float max_boost_pas) {
  float boost = fltlim(1.0f - lcl_sig, ramair_boost, ramair_boost + max_boost_pas / ENG_STD_PAS);
  if (static_cast<double>(lcl_sig) < 0.1)  // the compressor has nothing left to compress
    boost *= fltlim(1.0f + 10.0f * (lcl_sig - 0.1f), 0.0f, 1.0f);
  return boost;
}

int ENG_supply(int en, veh_struct& v, flt_struct& f, const engine_pass_struct& pass,
               engine_step_state_struct& state) {
  const int kind = v.engn[static_cast<size_t>(en)].engn_type;
  flt_engn_struct& e = f.engn[static_cast<size_t>(en)];
  const int supply = eng_fuel_supply(en, v, f, pass, state);
  eng_burning(en, kind, supply, pass.settings->igniter[en], f, v);
  eng_fuel_intro(kind, e, v, pass.prd);
  eng_sigma(kind, e, v, f, *pass.air);
  if (eng_is_piston(kind))
    eng_manifold(e, v, *pass.air, pass.prd, e.tacrad_ENGN / fltmax2(v.RSC_redline_ENGN, 1.0f));
  return supply;
}

void ENG_step(int en, veh_struct& v, flt_struct& f, const engine_pass_struct& pass,
              engine_step_state_struct& state) {
  if (en < 0 || en >= ACF_ENGINES || static_cast<size_t>(en) >= v.engn.size() ||
      static_cast<size_t>(en) >= f.engn.size())
    return;
  const int supply = ENG_supply(en, v, f, pass, state);
  ENG_output(en, v, f, pass, supply);
}

namespace {
engine_pass_struct eng_global_pass(int burn_fuel) {
  engine_pass_struct pass;
  pass.prd = mnw.prd_FM;
  pass.totl_time = mnw.totl_time;
  pass.puff1 = mnw.puff1;
  pass.burn_fuel = burn_fuel;
  pass.getting_FF = net.getting_FF;
  pass.air = &con;
  pass.settings = &FM_settings();
  return pass;
}
}  // namespace

void init_engine_specs(int en, int burn_fuel) {
  ENG_step(en, veh[0], flt[0], eng_global_pass(burn_fuel), engine_step_state);
}

float turbo_now(float ramair_boost, float max_boost_pas) {
  return ENG_turbo(con.lcl_sig, ramair_boost, max_boost_pas);
}

void reset_engine_step_state() { engine_step_state = engine_step_state_struct{}; }
