#include "flightmodel/weapons_attach.h"

// Weapons do not fly yet: a carried store has no state of its own to place.
void attach_weapon([[maybe_unused]] int p, [[maybe_unused]] int en) {}
