// Windshield effects. Until they are drawn, nothing is; the call is noted with its two arguments
// while stand-in recording is on.
#include "render/effects.h"

#include "shell/standins.h"

void OGL_windshield_effects(float hail_rat, float window_ice) {
  STANDIN_note("OGL_windshield_effects", {hail_rat, window_ice});
}
