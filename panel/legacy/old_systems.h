// The legacy annunciators, small gauges, ECAM pages and engine, fuel and temperature gauges.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. State a handler keeps is shared by every slot of its kind. Main thread, inside the
// panel pass.
#pragma once

// The knots/Mach button (78).
void OLD_update_but_knots_mach(int manual);
// Annunciators 376-394; en the engine of the per-engine lamps 387-394.
void OLD_update_annunciator(int en);
// Cabin pressure selectors and gauges 397-400.
void OLD_update_cabin_press();
// Rocket buttons 402-407.
void OLD_update_rocket(int manual, int slot, float period);
// Angle-of-attack instruments 517-519.
void OLD_update_AOA();
// ECAM displays 265-267.
void OLD_update_ECAM_display();
// ECAM page buttons 268-272.
void OLD_update_ECAM_mode();
// Small engine readouts 273-281 and 368-374; en the engine the loop picked.
void OLD_update_mini_eng(int en);
// Fuel gauges 408-411; the handler moves the loop's tank counter *en on: tanks first, then the
// external tanks (weapon type 23), then back to tank 0 when there are none; a tank of no
// capacity reads empty.
void OLD_update_fuel(int* en);
// Thermometers 412-414.
void OLD_update_thermo();
