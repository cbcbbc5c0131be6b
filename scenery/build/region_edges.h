// Tile-edge stitching while a region loads: each tile records the vertices (with their normals)
// that lie on its east and north edges, and the tile built later to its east or north moves each
// vertex of its west or south edge onto the nearest recorded one, so neighbouring tiles meet
// without cracks. The region start and finish empty the records, so no region sees another's.
// Main thread only, inside the region load.
#pragma once
#include <vector>

#include "shell/xdl.h"

// The edge records of one tile, element for element: a position and the normal recorded with it.
struct edge_struct {
  std::vector<d3_struct> rgt_edge_geo;  // east (right) edge
  std::vector<d3_struct> top_edge_geo;  // north (top) edge
  std::vector<d3_struct> rgt_edge_nrm;
  std::vector<d3_struct> top_edge_nrm;
};

// Records kept per tile of the region grid, indexed as xdeg: [lon_os][lat_os].
inline constexpr int EDGE_LON_TILES = 12;
inline constexpr int EDGE_LAT_TILES = 8;

// Operations of handle_edge.
enum : int {
  EDGE_CLEAR_ALL = 0,    // empties every tile's four lists; the other arguments are not read
  EDGE_RECORD_EAST = 1,  // appends geo and nrm to the tile's east-edge lists
  EDGE_RECORD_NORTH = 2, // appends them to its north-edge lists
  EDGE_SNAP_WEST = 3,    // snaps them to the east edge of the tile west of it
  EDGE_SNAP_SOUTH = 4    // snaps them to the north edge of the tile south of it
};

// A snap takes the recorded position nearest to geo horizontally (x and z only), all three
// coordinates, and the normal recorded with it; the first recorded wins among equally near ones,
// and one 100 km or more away is never taken, nor is anything taken from an empty list. A tile
// or neighbour outside the grid, and any other operation, does nothing.
void handle_edge(int lon_os, int lat_os, d3_struct* geo, d3_struct* nrm, int type_op);
