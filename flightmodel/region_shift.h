// Moving the local origin and reloading the scenery region around it. Until the region loader
// exists, stand-ins in shell/standins.cpp only note the calls.
#pragma once

// Moves the local coordinate origin to the position and reloads the scenery when it lies far
// enough from the current origin.
void check_for_shift(double lat, double lon);

// Reloads the scenery region around the current origin (1 the full reload).
void load_region(int typeshift);
