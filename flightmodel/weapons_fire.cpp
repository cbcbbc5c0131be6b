// Forces of the carried weapons, firing and release.
#include "flightmodel/forces_stages.h"

// Not modelled yet.
void force_weapons() {}
