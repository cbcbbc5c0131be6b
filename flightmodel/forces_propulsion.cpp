// Propulsion forces and the electrical balance.
#include "flightmodel/forces_stages.h"

// Not modelled yet.
void FS_propulsion([[maybe_unused]] int burn_fuel) {}
