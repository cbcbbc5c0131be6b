// What scenery/build/region_airports.h keeps for its own folder's code and tests (resets, state
// peeks, inner steps); other folders include scenery/build/region_airports.h alone.
#pragma once
#include "scenery/build/region_airports.h"

// What the build made, by local airport index: the boxes and elevations, and the grid (empty
// before a build and after a release).
struct apt_grid_view_struct {
  const std::vector<float>& lo_x;
  const std::vector<float>& hi_x;
  const std::vector<float>& lo_z;
  const std::vector<float>& hi_z;
  const std::vector<float>& elev;
  const std::vector<int>& on_parcel;
};
apt_grid_view_struct REGION_airport_grid();
