// Propulsion forces and the electrical balance.
#include "flightmodel/forces_propulsion.h"

#include <algorithm>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/engine_step.h"
#include "flightmodel/engine_systems.h"
#include "flightmodel/forces_stages.h"
#include "flightmodel/prop_drive.h"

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

int st7_engine_count(const veh_struct& v) {
  return std::clamp(v.num_engines, 0, std::min<int>(ACF_ENGINES, FLT_ENGN_COUNT));
}

}  // namespace

// Not modelled yet.
void do_a_jet(int) {}
// Not modelled yet.
void PROP_rocket_force(int) {}
// Not modelled yet.
void PROP_manoeuvring_rockets() {}
// Not modelled yet.
void PROP_jato() {}
// Not modelled yet.
void PROP_puffers() {}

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
