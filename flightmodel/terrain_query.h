// The height and surface of the ground under a point of the local frame.
//
// Until the terrain mesh lookup exists, return_terrain_y is a stand-in that answers flat ground
// at the local frame's height 0 everywhere: it returns 0 and sets env.terrain_ctr to (x, 0, z),
// env.terrain_nrm to (0, 1, 0) and env.terrain_vel to 0; the other surface fields of env are left
// as they are. Main thread.
#pragma once

// Surface height (m) under (x, z); checker is the caller's terrain-cache slot.
float return_terrain_y(float x, float z, int checker);
