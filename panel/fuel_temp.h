// Fuel gauges (408-411), outside-air thermometers (412-414) and the cabin-pressurization
// controller and indicators (397-401, 640). The fuel gauges of a pass share a counter that walks
// them over the tanks and then the drop tanks; the pressurization knobs write the cabin settings
// and keep the coupled setting consistent with the aircraft's pressure differential, one step a
// frame. The thermometer's unit choice lives for the program's life. Main thread, inside the
// panel pass.
#pragma once

// Types 408-411: `fen` points at the pass's fuel-gauge counter, which the gauge advances past the
// tanks it shows.
void update_fuel(int* fen);
// Types 412-414.
void update_thermo();
// Types 397-401 and 640.
void update_cabin_press();

// ---- pure pieces ------------------------------------------------------------------------------

// The tank a fuel gauge shows for counter value `k`, from aircraft 0: capacity and fuel (kg),
// the custom scale number (18-20 the tanks, 21 the drop tanks) and the counter value it took (0
// when the counter had run past the tanks of an aircraft without drop tanks).
struct fuel_pick_struct {
  float capacity, fuel;
  int scale;
  int counter;
};
fuel_pick_struct FUEL_pick(int k);

// One coupling step of the pressurization: the highest aircraft altitude after the cabin-altitude
// knob's frame (from the cabin setting), and the cabin setting after the aircraft-altitude knob's
// frame (from the highest altitude); feet, with the aircraft's pressure differential in Pa.
// A result that is not finite leaves the setting as it was.
float CABIN_max_alt_step(float cabin_alt_set_ft, float max_allowable_alt_ft, float press_diff);
float CABIN_cabin_set_step(float max_allowable_alt_ft, float cabin_alt_set_ft, float press_diff);

// The cabin indicators' angles (degrees): the altimeter's 10,000 ft and 1,000 ft hands (399),
// the vertical-speed needle (400, the -90 of its art included), the combination dial's altitude
// needle and setting pointer (401). A value that is not finite reads as 0; so does a cabin
// altitude at or below 0 on the combination dial, where its law has no value.
void CABIN_alt_hands(float cabin_alt_ft, float* ten_thousands, float* thousands);
float CABIN_vvi_angle(float cabin_vvi_fpm);
float CABIN_combo_needle(float cabin_alt_ft);
float CABIN_combo_setting(float cabin_alt_set_ft);
