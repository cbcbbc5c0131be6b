// What panel/rmi_adf.h keeps for its own folder's code and tests (resets, state peeks, test seams);
// other folders include panel/rmi_adf.h alone.
#pragma once
#include "panel/rmi_adf.h"

// The shown bearing of receiver r (0..4), 0 for any other r.
float RMI_shown_bearing(int r);

// Puts every needle back to 0 and forgets the frame they last moved in (tests).
void RMI_reset_needles();
