// Numbers of the failure items that the presence tests and the flight model read by formula.
//
// `flt[p].fail_stat` holds one state byte per item (FLT_FAIL_ITEMS of them, FLT_FAILED = failed).
// These constants are the one place the numbers live; the published name of every item is in
// flightmodel/state/fail_items.h. Header-only, so the aircraft libraries below the flight model use
// the same numbers.
#pragma once

// Engine e's separation (items 414..421): the engine, its disc and its nacelle are gone.
inline constexpr int FAIL_ENGINE_SEPARATED = 414;

// Flap failures: the left and right flap controls (335, 336), the left and right flaps torn off
// (337, 338).
inline constexpr int FAIL_FLAP_CONTROL_L = 335;
inline constexpr int FAIL_FLAP_CONTROL_R = 336;
inline constexpr int FAIL_FLAP_OFF_L = 337;
inline constexpr int FAIL_FLAP_OFF_R = 338;

// Gear g's leg (items 339..343 for gear 0..4).
inline constexpr int FAIL_GEAR_LEG = 339;

// Tyre t blown (items 344..348 for tyres 0..4; the tyres after them have no item), and the
// left and right brakes failed.
inline constexpr int FAIL_TIRE = 344;
inline constexpr int FAIL_TIRE_COUNT = 5;
inline constexpr int FAIL_BRAKES_L = 349;
inline constexpr int FAIL_BRAKES_R = 350;

// A lifting surface torn off: surfaces 8..39 use item 542 + i (550..581), pylons 40..55 item
// 532 + i (572..587). Surfaces 30..39 therefore share their items with pylons 40..49, and one
// failure removes both.
inline constexpr int FAIL_WING_PANEL = 542;
inline constexpr int FAIL_PYLON = 532;
inline constexpr int FAIL_FIRST_PYLON_SURFACE = 40;

// Nacelle b (bodies 77..84) goes with its engine's separation: item 337 + b (414..421).
inline constexpr int FAIL_NACELLE = 337;

// The failure item of surface i (8..55).
inline constexpr int FAIL_surface_item(int i) {
  return i < FAIL_FIRST_PYLON_SURFACE ? FAIL_WING_PANEL + i : FAIL_PYLON + i;
}
// The failure item of nacelle body b (77..84).
inline constexpr int FAIL_nacelle_item(int b) { return FAIL_NACELLE + b; }

static_assert(FAIL_surface_item(8) == 550 && FAIL_surface_item(40) == 572 &&
              FAIL_surface_item(55) == 587);
static_assert(FAIL_nacelle_item(77) == FAIL_ENGINE_SEPARATED);
