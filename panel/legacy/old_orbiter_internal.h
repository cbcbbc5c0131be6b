// What panel/legacy/old_orbiter.h keeps for its own folder's code and tests (resets, state peeks,
// test seams); other folders include panel/legacy/old_orbiter.h alone.
#pragma once
#include "panel/legacy/old_orbiter.h"

// The plot x of a distance to go on the current page: -47 at the page's near end, 91 at its far
// end on a power scale; a distance past the near end (or not a number) stays at -47, one before
// the far end lies beyond 91.
float OLD_TAEM_disX(float dis);
