// What panel/legacy/old_efis_map.h keeps for its own folder's code and tests (resets, state peeks,
// test seams); other folders include panel/legacy/old_efis_map.h alone.
#pragma once
#include "panel/legacy/old_efis_map.h"

// Forgets the traffic-alert edge (tests).
void OLD_efis_map_reset_statics();
