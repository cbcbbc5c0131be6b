// Ground effect, wing element forces and downwash of the lifting surfaces.
#include "flightmodel/forces_stages.h"

// Not modelled yet.
void FS_ground_effect_factors() {}

// Not modelled yet.
void FS_wing_elements() {}

// Not modelled yet.
void FS_downwash_span_loading() {}
