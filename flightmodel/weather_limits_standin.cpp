// TEMPORARY: stands in for the cloud-limit functions until their own file lands on this branch;
// delete this file when merging flightmodel/weather_limits.cpp.
#include "flightmodel/weather_limits.h"

#include "core/atmosphere_struct.h"

namespace {
bool wls_thick(int type) { return type >= 3 && type <= 5; }
}  // namespace

float ret_min_layer_thick_mtrs(int layer) {
  if (layer < 0 || layer >= ATM_CLOUD_LAYERS) return 0.0f;
  return wls_thick(atm.cld_type[layer]) ? 914.4f : 0.0f;
}

void limit_cloud_typ_rat(int hard_clouds) {
  const int top = atm.cld_type[0] > atm.cld_type[1] ? atm.cld_type[0] : atm.cld_type[1];
  const float capacity = wls_thick(top) ? 1.0f : 0.0f;
  auto climb = [](int t) { return t + 1 > 5 ? 5 : (t + 1 < 0 ? 0 : t + 1); };
  if (hard_clouds) {
    if (atm.rain_set > capacity) atm.rain_set = capacity;
    if (atm.tstm_set > capacity) atm.tstm_set = capacity;
  } else {
    if (atm.rain_set > capacity) atm.cld_type[0] = climb(atm.cld_type[0]);
    if (atm.tstm_set > capacity) atm.cld_type[0] = climb(atm.cld_type[0]);
  }
}
