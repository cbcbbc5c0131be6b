// The flight control computer.
#include "flightmodel/autopilot.h"

// Not modelled yet.
void update_autopilot(int) {}
void auto_set_thro_prop(float in_rat, float* thro_rat, float* prop_rat) {
  *thro_rat = in_rat;
  *prop_rat = in_rat;
}
int otto_running() { return 0; }
float kias_with_mach(float) { return 0.0f; }
