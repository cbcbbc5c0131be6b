// What panel/legacy/old_gps.h keeps for its own folder's code and tests (resets, state peeks, test
// seams); other folders include panel/legacy/old_gps.h alone.
#pragma once
#include "panel/legacy/old_gps.h"

// The edit position back to the list (tests only).
void OLD_gps_reset_statics();
