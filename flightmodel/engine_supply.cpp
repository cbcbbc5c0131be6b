// Engine supply: fuel source, burning, density ratio and manifold pressure.
#include "flightmodel/engine_step.h"

// Not modelled yet.
void init_engine_specs(int, int) {}
float turbo_now(float ramair_boost, float) { return ramair_boost; }
void reset_engine_step_state() {}
