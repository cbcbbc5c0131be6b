// Control inputs of the user's aircraft.
#include "flightmodel/fm_inputs.h"

#include "flightmodel/autopilot.h"

// Not modelled yet: only the autopilot runs.
void update_with_fullsim1(int) { update_autopilot(0); }
