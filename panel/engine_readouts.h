// The digital and square engine readouts. Until the family is built each handler only notes its
// call (its name and arguments) while stand-in recording is on and draws nothing. Main thread,
// inside the panel pass.
#pragma once

// Types 273-294: the digital readout of the current slot for engine `en`.
void update_num_eng(int en);
// Types 368-375, 631, 632, 645, 646: the square gauge of the current slot; `en` the engine, the
// hydraulic system or 0.
void update_sqr_eng(int en);
