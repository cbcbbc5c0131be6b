// The project's one random generator, identical in every run: the same sequence wherever the
// programs draw a random number. Main thread only.
#pragma once

// Next value in 0..32767. The seed starts at 1 and is never seeded from outside.
int PLAT_rand();

// Puts the seed back to 1 and ends a forced answer. For tests only: the programs never reseed.
void PLAT_rand_reset();

// For tests only: from now on every draw answers value (held to 0..32767) and the seed stands
// still, so a test sees what a range's end does; a negative value ends it, as PLAT_rand_reset does.
void PLAT_rand_force(int value);

// The generator's state, so a stretch of draws that must come out the same whatever ran before
// (the default data's example situation) can start where a fresh program starts and leave the
// sequence as it found it.
unsigned PLAT_rand_state();
void PLAT_rand_set_state(unsigned state);
