// Flat ground until the terrain mesh lookup exists.
#include "flightmodel/terrain_query.h"

#include "core/atmosphere_struct.h"

// Answers through the shared env as well as the return value, so each call overwrites the previous
// query's surface, whatever checker is passed.
float return_terrain_y(float x, float z, [[maybe_unused]] int checker) {
  env.terrain_ctr[0] = x;
  env.terrain_ctr[1] = 0.0f;
  env.terrain_ctr[2] = z;
  env.terrain_nrm[0] = 0.0f;
  env.terrain_nrm[1] = 1.0f;
  env.terrain_nrm[2] = 0.0f;
  env.terrain_vel[0] = env.terrain_vel[1] = env.terrain_vel[2] = 0.0f;
  return 0.0f;
}
