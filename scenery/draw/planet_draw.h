// The planet seen from orbit: the globe drawn in place of the terrain once the eye is high enough.
// Main thread, GL context current.
#pragma once

// Draws the globe when the eye is high enough for it, and manages its textures.
void OGL_manage_planet();
