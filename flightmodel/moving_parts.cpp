// Moving parts and control-surface deflections.
#include "flightmodel/forces_stages.h"

// Not modelled yet.
void update_def_angles([[maybe_unused]] int p) {}
