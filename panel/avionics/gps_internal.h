// What panel/avionics/gps.h keeps for its own folder's code and tests (resets, state peeks, test
// seams); other folders include panel/avionics/gps.h alone.
#pragma once
#include "panel/avionics/gps.h"

// The cursor back on the name line (tests only).
void GPS_reset_statics();
