// The 3-D scenery pass of the world pass: aircraft, weapons, vessels, smoke, wakes, fires, road
// cars, people and the clouds, after the terrain. Main thread, GL context current.
#pragma once

// Draws the 3-D scenery of the current pass under the world pass's camera.
void APP_3D_scenery();
