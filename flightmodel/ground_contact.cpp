// Contact of the gear, airframe and floats with land or water.
#include "flightmodel/forces_stages.h"

// Not modelled yet.
void FS_contact() {}
