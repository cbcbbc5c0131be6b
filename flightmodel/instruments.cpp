// Flight instruments and gyros.
#include "flightmodel/forces_stages.h"

// Not modelled yet.
void update_flight_instruments([[maybe_unused]] int p) {}
