// Body forces and the drag of gear, speed brakes and chute.
#include "flightmodel/forces_stages.h"

// Not modelled yet.
void FS_bodies() {}

// Not modelled yet.
void FS_gear_sbrk_chute_drag() {}
