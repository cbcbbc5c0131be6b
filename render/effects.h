// Effects on the windshield of the cockpit views: hail splats and ice. Main thread, GL context
// current, in the 2-D projection.
#pragma once

// Draws the windshield effects for hail at the aircraft (0..1) and windshield ice (0..1).
void OGL_windshield_effects(float hail_rat, float window_ice);
