#include "flightmodel/plane_step.h"

// AI traffic follows; until then an AI slot stands still.
void update_with_AI([[maybe_unused]] int p) {}
