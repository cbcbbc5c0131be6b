#include "flightmodel/world/weather_limits.h"

#include "core/atmosphere_struct.h"
#include "core/util.h"

namespace {

// Scattered, broken and overcast layers are the thick ones: they carry rain and storms, and they
// are at least 3000 ft deep.
constexpr float WLM_THICK_LAYER_MTRS = 914.4f;

bool wlm_is_thick(int cld_type) { return cld_type >= 3 && cld_type <= 5; }

// One type up, within 0..5; a code from a damaged file cannot overflow on the way.
int wlm_raised(int cld_type) { return intlim(cld_type, -1, 4) + 1; }

}  // namespace

float ret_min_layer_thick_mtrs(int layer) {
  if (layer < 0 || layer >= ATM_CLOUD_LAYERS) return 0.0f;
  return wlm_is_thick(atm.cld_type[layer]) ? WLM_THICK_LAYER_MTRS : 0.0f;
}

void limit_cloud_typ_rat(int hard_clouds) {
  // Taken once: the lower layer climbing below must not raise the limit within the same call.
  const float capacity = wlm_is_thick(intmax2(atm.cld_type[0], atm.cld_type[1])) ? 1.0f : 0.0f;
  if (hard_clouds) {
    if (atm.rain_set > capacity) atm.rain_set = capacity;
    if (atm.tstm_set > capacity) atm.tstm_set = capacity;
    return;
  }
  if (atm.rain_set > capacity) atm.cld_type[0] = wlm_raised(atm.cld_type[0]);
  if (atm.tstm_set > capacity) atm.cld_type[0] = wlm_raised(atm.cld_type[0]);
}
