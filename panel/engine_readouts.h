// The digital and square engine readouts: a row of digits for an engine quantity, and the small
// square gauges whose pointer swings through a short arc behind a cover (also the linear fuel
// gauge and the outside-air thermometers). Keep no state between frames. Main thread, inside the
// panel pass.
#pragma once

// Inputs of the linear fuel gauge (type 408), set by the fuel gauge handler just before it calls
// update_sqr_eng: the fuel ratio 0..1 to show and the custom dial that applies.
extern float crt_fuel_rat;
extern int crt_fuel_en;

// Types 273-294: the digital readout of the current slot for engine `en`.
void update_num_eng(int en);
// Types 368-375, 408, 413, 414, 631, 632, 645, 646: the square gauge of the current slot; `en`
// the engine, the hydraulic system or 0.
void update_sqr_eng(int en);
