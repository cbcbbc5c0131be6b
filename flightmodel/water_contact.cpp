// Water scoop, arrestor wire and catapult.
#include "flightmodel/forces_stages.h"

// Not modelled yet.
void FS_scoop_wire_catapult() {}
