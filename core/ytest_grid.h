// The height-test index of each tile of the region grid, as the ground query reads it.
//
// The tile records themselves (xdeg, scenery/build/xdeg_struct.h) hold road networks and culling
// state whose code is scene assembly's, so the flight model, below it, cannot see them; it sees
// only this grid of pointers into them. The unit that defines the tile grid points each entry at
// its tile's index before main runs; a program without scene assembly keeps null entries, which
// the ground query reads as tiles with no terrain. Indexed [lon_os][lat_os] like the tile grid;
// the tile loader fills and clears the indexes on the main thread.
#pragma once
#include "core/patch_struct.h"
#include "core/xbuckets.h"

inline constexpr int YTEST_GRID_COLS = 12;  // tiles west to east
inline constexpr int YTEST_GRID_ROWS = 8;   // tiles south to north

using ytest_index_struct = XBuckets<ytest_patch_struct*, ytest_patch_bucket_traits>;

extern ytest_index_struct* ytest_grid[YTEST_GRID_COLS][YTEST_GRID_ROWS];
