// Released weapons in flight.
#include "flightmodel/forces_stages.h"

// Not modelled yet.
void integ_weapons([[maybe_unused]] int p) {}
