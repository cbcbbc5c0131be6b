// The standard-gauge knobs and rheostats: instrument lighting, course, heading, barometer,
// decision-height, attitude-adjust and gyro-sync knobs. Main thread, inside the panel pass.
#pragma once

// Works the knob with code `lcl_type` (97-130) centred at (x, y) art pixels from the current slot's
// centre: a 20 x 20 square split by its diagonal, lower left turning down (cursor 2), upper right
// up (cursor 3); one click step per click, the held rate per second of flight-model time once held
// past the drag delay. Settings of the copilot's slots (ins_copi01) are the copilot's. Wrapped
// settings stay in 0..360 (360 stays), limited ones in their range; a non-finite setting is reset
// to 0 (logged once). Draws nothing. An unknown code raises "Bad update_rhe type!". The panel loop
// passes (0, 0, ins_type) for types 97-130.
void update_rhe(float x, float y, int lcl_type);
