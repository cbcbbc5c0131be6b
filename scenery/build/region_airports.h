// The airport height grid while a region loads: a box around each local airport's runways
// (widened by 1 km) with the airport's elevation, and a grid of 720 x 480 cells of 500 m around
// the local origin that names the airport owning each cell (the highest where boxes overlap).
// The tile loaders ask it for the elevation under a terrain vertex or a road point when the
// flat-airports setting is on. The region start builds it from the local airport list
// (apt_lcl_to_wrl, apt_lcl_max) and the region finish releases it. Main thread only.
#pragma once
#include <vector>

struct d3_struct;

// Operations of handle_airport.
enum : int {
  APT_GRID_BUILD = 0,    // boxes and grid for the current local airport list
  APT_GRID_QUERY = 1,    // the elevation of the airport whose box holds (x, z) of geo, or -1
  APT_GRID_RELEASE = 2,  // empties the boxes and the grid
};

// Grid shape: column 360 + trunc(x * 0.002), row 240 + trunc(z * 0.002) (truncated toward zero,
// so the middle column and row are 1 km wide), cell column + 720 x row. A column outside 0..719
// or a row outside 0..479 is no cell: a box reaching past one side does not wrap into the next
// row, in the build and in the query alike.
inline constexpr int APT_GRID_COLUMNS = 720;
inline constexpr int APT_GRID_ROWS = 480;
inline constexpr float APT_GRID_CELLS_PER_M = 0.002f;
inline constexpr float APT_BOX_MARGIN_M = 1000.0f;

// geo is read only by the query (null there answers -1). Build and release answer -1, as does
// any other operation, which does nothing. Airports of type 16, 17 and 20 keep a box but own no
// cells; only the owner of a cell is tested, bounds included.
float handle_airport(d3_struct* geo, int type_op);
