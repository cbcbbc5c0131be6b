// What panel/legacy/old_hud.h keeps for its own folder's code and tests (resets, state peeks, test
// seams); other folders include panel/legacy/old_hud.h alone.
#pragma once
#include "panel/legacy/old_hud.h"

// Runway outlines and 15 approach hoops per near runway end as world-space lines (local metres)
// under the transform that is current, clipped to the HUD glass in the forward cockpit view 1500.
void OLD_plot_cool_hud(int unused);
