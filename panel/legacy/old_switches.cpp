// The legacy switches and buttons with engine, gear or unit indices.
#include "panel/legacy/old_switches.h"

#include <algorithm>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/hot_spots.h"
#include "panel/panel_settings.h"
#include "panel/legacy/old_prims.h"

namespace {

// How long a press keeps the ammeter on volts and the pressurisation test running.
constexpr float OS_AMVO_HOLD_S = 0.1f;
constexpr float OS_PRESS_TEST_S = 0.2f;
// The bleed-air selector stores its "on" position as the either-source mode.
constexpr int OS_BLEED_ON = 5;
constexpr int OS_IGNITION_MAX = 3;

bool os_engine_ok(int en) {
  return en >= 0 && en < FM_SET_ENGINES && en < static_cast<int>(flt[0].engn.size());
}

// The toggle field of types 90..95, or null for an index outside its table.
int* os_toggle_field(int type, int en) {
  const fm_settings_struct& s = FM_settings();
  if (type == 93) return en >= 0 && en < FM_SET_INVERTERS ? &s.inverter[en] : nullptr;
  if (en < 0 || en >= FM_SET_ENGINES) return nullptr;
  switch (type) {
    case 90: return &s.fuel_pump[en];
    case 91: return &s.igniter[en];
    case 92: return &s.generator[en];
    case 94: return &s.fadec_on[en];
    case 95: return &s.idle_speed[en];
    default: return nullptr;
  }
}

// The step a press on a knob's half gives this frame: -1 lower-left, +1 upper-right, 0 on the
// diagonal, outside the box or without a press. Sets the large knob's cursor over its halves.
int os_knob_press(float half) {
  if (!OLD_in_ins_box(-half, -half, half, half)) return 0;
  const int side = OLD_knob_side(0.0f, 0.0f);
  if (side == 0) return 0;
  mnw.cursor_type = side > 0 ? CURSOR_KNOB_UP_LARGE : CURSOR_KNOB_DOWN_LARGE;
  return mnw.mouse_clicked ? side : 0;
}

void os_gear_light(int en) {
  if (!ins_esys) return;
  if (en < 0 || en >= static_cast<int>(veh[0].gear.size())) return;  // a missing gear is dark
  const float dep = veh[0].gear[en].dep_rat;
  const bool down = dep > 0.99f, up = dep < 0.01f;
  if (flt[0].gear_handle) {
    OLD_plot_INS_handle(0.0f, 0.0f, down ? 1 : 0);
    return;
  }
  if (!up) {
    OLD_plot_INS_handle(0.0f, 0.0f, 0);
    return;
  }
  // Handle up, gear up: press to test.
  if (OLD_but_mouse_region(-6.0f, -6.0f, 6.0f, 6.0f, 1)) OLD_plot_INS_handle(0.0f, 0.0f, 1);
}

void os_starter(int en) {
  if (!os_engine_ok(en)) return;
  int& ign = flt[0].engn[en].ignition;
  float& start = FM_settings().start_time[en];
  const int step = os_knob_press(12.0f);
  // Held within its stops first: a position written from outside may be anything.
  if (step != 0 && !mnw.delay_dragging)
    ign = std::clamp(std::clamp(ign, 0, OS_IGNITION_MAX) + step, 0, OS_IGNITION_MAX);
  if (mnw.delay_dragging && ins_esys && OLD_but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 1))
    start = mnw.totl_time + 2.0f * mnw.prd_FM;
  const int shown = std::clamp(ign, 0, OS_IGNITION_MAX) + (start > mnw.totl_time ? 1 : 0);
  OLD_plot_INS_handle(0.0f, 0.0f, shown);
  // A turbine's key has only off and on: the middle positions move on to the ends.
  const int kind = en < static_cast<int>(veh[0].engn.size()) ? veh[0].engn[en].engn_type : 0;
  if (kind != 0 && kind != 1) {
    if (ign == 1) ign = OS_IGNITION_MAX;
    else if (ign == 2) ign = 0;
  }
}

void os_bleed_air() {
  int& mode = *FM_settings().bleed_air_mode;
  // Any positive mode set elsewhere reads as on, a negative one as off.
  const int was = mode > 0 ? 1 : 0;
  const int now = std::clamp(was + os_knob_press(12.0f), 0, 1);
  mode = now ? OS_BLEED_ON : 0;
  OLD_plot_INS_handle(0.0f, 0.0f, mode ? 1 : 0);
}

}  // namespace

void OLD_update_dashbool(int /*manual_type*/, int en) {
  const int t = ins_type;
  switch (t) {
    case 90: case 91: case 92: case 93: case 94: case 95: {
      int* field = os_toggle_field(t, en);
      if (!field) return;
      if (OLD_but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 0)) *field = *field == 0 ? 1 : 0;
      if (*field) OLD_plot_INS_handle(0.0f, 0.0f, 0);
      return;
    }
    case 96:
      if (en >= 0 && en < FM_SET_ENGINES && OLD_but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 1))
        PANEL_settings().amvo_timeout[en] = mnw.totl_time + OS_AMVO_HOLD_S;
      return;
    case 82: case 84: os_gear_light(en); return;
    case 87: case 88: os_starter(en); return;
    case 395: os_bleed_air(); return;
    case 396:
      if (OLD_but_mouse_region(-8.0f, -13.0f, 16.0f, 11.0f, 0))
        *FM_settings().press_test_timeout = mnw.totl_time + OS_PRESS_TEST_S;
      return;
    default:
      // 83, 85, 86, 89 and the APU button 630 have no legacy behaviour.
      return;
  }
}
