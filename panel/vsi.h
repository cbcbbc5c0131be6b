// The vertical-speed indicators: the round dials 571-579, the tape 580 and the glass element 239,
// each showing the indicated vertical speed (flt[0].ind_vvi_fpm of the slot's bus) and the
// autopilot's target nav.vvi_hold_fpm as a bug; 573-575 carry the knob that sets the target. Main
// thread, inside the panel pass.
#pragma once

// Types 571-580 and 239: draws and works the current slot. Any other type is the fatal
// "Bad VVI type!".
void update_VVI();

// The needle angle in degrees of a round dial type (571-579) at `fpm`: linear up to the knee,
// a power law from the knee to the end, with the value's sign, within the end angle. 0 for a
// non-finite value or another type.
float VSI_round_angle(int type, float fpm);

// The needle angle of the glass element (239) at `fpm`: the aircraft's custom scale 2 when in
// use (linear, or with twice the resolution within +-cus_doub_val when that band is sound),
// else the built-in law reaching 63 degrees at 3000 ft/min. 0 for anything non-finite.
float VSI_element_angle(float fpm);

// The target knob's limits, ft/min.
inline constexpr float VSI_HOLD_MIN = -9999.0f, VSI_HOLD_MAX = 9900.0f;
