// The custom dataref tables: rows whose values are computed from the records rather than stored.
// A selector picks the code; an unknown selector reads 0 and takes no write. Read-only rows are
// registered without setters, so their setters are reached only by a table mistake.
//
// Built so far: the per-slot AI override flags, the EFIS map mode, and the heading, course and
// pressure rows that convert between the records and what a plug-in sees.
#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/nav_struct.h"
#include "plugins/callbacks.h"
#include "plugins/datarefs.h"

namespace {

enum : int32_t {
  SEL_HEADING = 36,
  SEL_EFIS_MAP_MODE = 44,
  SEL_NAV1_OBS = 41,
  SEL_NAV2_OBS = 42,
  SEL_BARO_SEALEVEL = 72,
  SEL_BARO_CURRENT = 73,
  SEL_AI_LOC = 1000000,
};

int32_t selector_of(void* ref) { return int32_t(reinterpret_cast<intptr_t>(ref)); }

}  // namespace

AVCustomDataItem gCustomIntItems[] = {
    {"sim/cockpit/switches/EFIS_map_mode", 1, SEL_EFIS_MAP_MODE},
    {"sim/private/net_disables/ai_loc[0]", 1, SEL_AI_LOC + 0},
    {"sim/private/net_disables/ai_loc[1]", 1, SEL_AI_LOC + 1},
    {"sim/private/net_disables/ai_loc[2]", 1, SEL_AI_LOC + 2},
    {"sim/private/net_disables/ai_loc[3]", 1, SEL_AI_LOC + 3},
    {"sim/private/net_disables/ai_loc[4]", 1, SEL_AI_LOC + 4},
    {"sim/private/net_disables/ai_loc[5]", 1, SEL_AI_LOC + 5},
    {"sim/private/net_disables/ai_loc[6]", 1, SEL_AI_LOC + 6},
    {"sim/private/net_disables/ai_loc[7]", 1, SEL_AI_LOC + 7},
    {"sim/private/net_disables/ai_loc[8]", 1, SEL_AI_LOC + 8},
    {"sim/private/net_disables/ai_loc[9]", 1, SEL_AI_LOC + 9},
    {nullptr, 0, 0},
};
AVCustomDataItem gCustomFloatItems[] = {
    {"sim/cockpit/autopilot/heading", 1, SEL_HEADING},
    {"sim/cockpit/radios/nav1_obs_degt", 1, SEL_NAV1_OBS},
    {"sim/cockpit/radios/nav2_obs_degt", 1, SEL_NAV2_OBS},
    {"sim/weather/barometer_sealevel_inhg", 1, SEL_BARO_SEALEVEL},
    {"sim/weather/barometer_current_inhg", 0, SEL_BARO_CURRENT},
    {nullptr, 0, 0},
};
AVCustomDataItem gCustomDoubleItems[] = {{nullptr, 0, 0}};
AVCustomArrayDataItem gCustomFloatArrayItems[] = {{nullptr, 0, 0, 0}};
AVCustomArrayDataItem gCustomIntArrayItems[] = {{nullptr, 0, 0, 0}};
AVCustomArrayDataItem gCustomByteArrayItems[] = {{nullptr, 0, 0, 0}};

int AVGetIntDataCustom(void* inRefCon) {
  const int32_t sel = selector_of(inRefCon);
  if (sel >= SEL_AI_LOC && sel < SEL_AI_LOC + 10) return sPlaneAIOverride[sel - SEL_AI_LOC];
  if (sel == SEL_EFIS_MAP_MODE) return nav.map_mode_is_HSI == 0 ? 1 : 0;
  return 0;
}

void AVSetIntDataCustom(void* inRefCon, int value) {
  const int32_t sel = selector_of(inRefCon);
  if (sel >= SEL_AI_LOC && sel < SEL_AI_LOC + 10) {
    sPlaneAIOverride[sel - SEL_AI_LOC] = value;
    ResyncPlaneControl(sel - SEL_AI_LOC);
  } else if (sel == SEL_EFIS_MAP_MODE) {
    nav.map_mode_is_HSI = value == 0 ? 1 : 0;
  }
}

float AVGetFloatDataCustom(void* inRefCon) {
  switch (selector_of(inRefCon)) {
    case SEL_HEADING: return nav.hdg_hold_mag[0] - env.mag_var;
    case SEL_NAV1_OBS: return nav.OBS_mag[0][0] - env.mag_var;
    case SEL_NAV2_OBS: return nav.OBS_mag[1][0] - env.mag_var;
    case SEL_BARO_SEALEVEL: return float(con.sl_P_pas * con.pasto_hg);
    case SEL_BARO_CURRENT: return float(con.lcl_P_pas * con.pasto_hg);
    default: return 0.0f;
  }
}

void AVSetFloatDataCustom(void* inRefCon, float value) {
  if (!std::isfinite(value)) {
    AVP_log_line("Dataref: a value that is not finite refused");
    return;
  }
  switch (selector_of(inRefCon)) {
    case SEL_HEADING: nav.hdg_hold_mag[0] = value + env.mag_var; break;
    case SEL_NAV1_OBS: nav.OBS_mag[0][0] = value + env.mag_var; break;
    case SEL_NAV2_OBS: nav.OBS_mag[1][0] = value + env.mag_var; break;
    case SEL_BARO_SEALEVEL:
      // A sea-level pressure of zero or less would break the atmosphere's divisions.
      if (value > 0.0f) con.sl_P_pas = value * con.hg_topas;
      break;
    default: break;
  }
}
