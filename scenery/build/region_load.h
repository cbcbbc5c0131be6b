// Loading the scenery of the region: the region loader empties the old region, loads each
// one-degree tile of the new one in the new local frame, then finishes the region. Main thread
// only; the origin shift may run on a worker meanwhile. The region shift of the flight model
// calls them through its hooks region_start, region_tile and region_finish
// (flightmodel/state/fm_hooks.h), which the simulator binds. Until tile loading lands their
// bodies (scenery/build/region_load.cpp) load no tile and note their calls.
#pragma once

// Empties the old region before its tiles are loaded.
void start_region();

// Loads one tile: IO_type 0 the region load; lat_file and lon_file the tile's south-west corner
// in whole degrees, lat_os and lon_os its row and column within the region.
void IO_scene(int IO_type, int lat_file, int lat_os, int lon_file, int lon_os);

// Builds what needs every tile of the region loaded.
void finish_region();
