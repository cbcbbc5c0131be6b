// Water contact, water scoop, arrestor wire and catapult.
#include "flightmodel/forces_stages.h"

// Not modelled yet.
void FS_water_branch() {}

// Not modelled yet.
void FS_scoop_wire_catapult() {}
