// What scenery/build/region_edges.h keeps for its own folder's code and tests (resets, state peeks,
// inner steps); other folders include scenery/build/region_edges.h alone.
#pragma once
#include "scenery/build/region_edges.h"

// The records of tile (lon_os, lat_os), which must lie in the grid.
const edge_struct& REGION_edge(int lon_os, int lat_os);
