// The tile-edge records and the snap onto a neighbour's edge.
#include "scenery/build/region_edges.h"

#include <cmath>

#include "scenery/build/region_edges_internal.h"

namespace {

// Holds, for the whole program, one set of edge lists per tile, which handle_edge fills, searches
// and empties. Recording appends a vertex to the tile's own lists; snapping reads the west or
// south neighbour's lists and overwrites the caller's vertex. A tile's edges must therefore be
// recorded before its neighbour snaps to them.
edge_struct edge_records[EDGE_LON_TILES][EDGE_LAT_TILES];

// Nothing 100 km or more away is taken.
constexpr double EDGE_SNAP_RANGE_M = 100000.0;

bool edge_in_grid(int lon_os, int lat_os) {
  return lon_os >= 0 && lon_os < EDGE_LON_TILES && lat_os >= 0 && lat_os < EDGE_LAT_TILES;
}

// The two lists run in parallel: the index found in geos also picks the normal, so both must have
// equal length.
void edge_snap(const std::vector<d3_struct>& geos, const std::vector<d3_struct>& nrms,
               d3_struct* geo, d3_struct* nrm) {
  double best_m = EDGE_SNAP_RANGE_M;
  // One past the last index stands for "nothing found".
  size_t best = geos.size();
  for (size_t k = 0; k < geos.size(); ++k) {
    const double dx = double(geos[k].xyz[0]) - geo->xyz[0];
    const double dz = double(geos[k].xyz[2]) - geo->xyz[2];
    const double dis_m = std::sqrt(dx * dx + dz * dz);
    // A NaN distance fails this test too, so such a vertex is never picked.
    if (dis_m < best_m) {  // strictly nearer: the first recorded keeps a tie
      best_m = dis_m;
      best = k;
    }
  }
  // Leaves the caller's position and normal as they were.
  if (best == geos.size()) return;
  *geo = geos[best];
  *nrm = nrms[best];
}

}  // namespace

void handle_edge(int lon_os, int lat_os, d3_struct* geo, d3_struct* nrm, int type_op) {
  switch (type_op) {
    case EDGE_CLEAR_ALL:
      for (auto& column : edge_records)
        for (edge_struct& e : column) e = edge_struct();
      return;
    case EDGE_RECORD_EAST:
    case EDGE_RECORD_NORTH: {
      if (!edge_in_grid(lon_os, lat_os) || !geo || !nrm) return;
      edge_struct& e = edge_records[lon_os][lat_os];
      const bool east = type_op == EDGE_RECORD_EAST;
      (east ? e.rgt_edge_geo : e.top_edge_geo).push_back(*geo);
      (east ? e.rgt_edge_nrm : e.top_edge_nrm).push_back(*nrm);
      return;
    }
    case EDGE_SNAP_WEST:
      // Tile (0, 2) would need column -1, so it stops here; tile (3, 2) reads the east lists of
      // (2, 2).
      if (!edge_in_grid(lon_os - 1, lat_os) || !geo || !nrm) return;
      edge_snap(edge_records[lon_os - 1][lat_os].rgt_edge_geo, edge_records[lon_os - 1][lat_os].rgt_edge_nrm, geo,
                nrm);
      return;
    case EDGE_SNAP_SOUTH:
      if (!edge_in_grid(lon_os, lat_os - 1) || !geo || !nrm) return;
      edge_snap(edge_records[lon_os][lat_os - 1].top_edge_geo, edge_records[lon_os][lat_os - 1].top_edge_nrm, geo,
                nrm);
      return;
    default:
      return;
  }
}

// Does no range check, and the reference shows later records and clears.
const edge_struct& REGION_edge(int lon_os, int lat_os) { return edge_records[lon_os][lat_os]; }
