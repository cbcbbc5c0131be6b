// The ZAD load's road segment callbacks: pass 2 counts the taken segments and the highest node
// number, pass 3 stores each segment straight into its preallocated slot of the tile's road
// graph, its points in the local frame and, when asked, laid on the elevation of the airport
// under them. Node numbers past the graph's limit and segments that do not fit their slot refuse
// the tile.
#include <cmath>
#include <string>

#include "core/geo_convert.h"
#include "core/program.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/zad_load_state.h"

namespace {

bool zad_roads_flattened() { return is_sim() && *SCN_settings().flat_airports != 0; }

bool zad_road_finite3(const double* c) {
  return std::isfinite(c[0]) && std::isfinite(c[1]) && std::isfinite(c[2]);
}

// The point's local position, laid on the elevation of the airport under it when flattening.
void zad_road_point(const double* c, float out[3]) {
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, c[1], c[0], c[2]);
  out[0] = static_cast<float>(x);
  out[1] = static_cast<float>(y);
  out[2] = static_cast<float>(z);
  if (!zad_roads_flattened()) return;
  d3_struct geo{{out[0], out[1], out[2]}};
  const float e = ZAD_airport_elevation(&geo);
  if (!(e > 0.0f)) return;
  double lat, lon, ele;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, out[0], e, out[2]);
  float fx, fy, fz;
  xyz_with_latlonel(&fx, &fy, &fz, lat, lon, e);
  out[1] = fy;
}

bool zad_road_node_in_range(ZAD_LoadState& ls, unsigned int id) {
  if (id <= static_cast<unsigned int>(kRoadMaxNodeId)) return true;
  ZAD_Refuse(ls, "a road node is numbered " + std::to_string(id) + ", past " +
                     std::to_string(kRoadMaxNodeId));
  return false;
}

bool zad_road_point_finite(ZAD_LoadState& ls, const double* c) {
  if (zad_road_finite3(c)) return true;
  ZAD_Refuse(ls, "a road point has a coordinate that is not a number");
  return false;
}

}  // namespace

bool ZAD_TakeRoadSubtype(unsigned int inNetworkSubtype) {
  if (!is_sim()) return true;
  const int v = *SCN_settings().draw_vecs_03;
  const long long s = static_cast<int>(inNetworkSubtype);  // compared as signed
  if (v >= 3) return true;
  if (v == 2) return s >= 0 && s <= 41;
  if (v == 1) return (s >= 0 && s <= 25) || (s >= 54 && s <= 57) || s == 62;
  return false;
}

void ZAD_BeginSegment(unsigned int inNetworkType, unsigned int inNetworkSubtype,
                      unsigned int inStartNodeID, double* inCoordinates, bool inCurved,
                      void* inRef) {
  (void)inNetworkType;  // every segment uses the tile's one road definition
  (void)inCurved;
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.refused || ls.pass < 2) return;
  ls.take_it = ZAD_TakeRoadSubtype(inNetworkSubtype) ? 1 : 0;
  ls.seg_open = true;
  ls.cur_shape_pts.clear();
  if (!ls.take_it) return;
  if (!zad_road_node_in_range(ls, inStartNodeID) || !zad_road_point_finite(ls, inCoordinates)) return;
  if (ls.pass == 2) {
    ls.chain_counts[0][0] += 1;
    if (static_cast<int>(inStartNodeID) > ls.max_node_id)
      ls.max_node_id = static_cast<int>(inStartNodeID);
    return;
  }
  ls.cur_start_node_id = inStartNodeID;
  ls.cur_road_type = inNetworkSubtype;
  zad_road_point(inCoordinates, ls.cur_start_node_loc);
}

void ZAD_AddSegmentShapePoint(double* inCoordinates, bool inCurved, void* inRef) {
  (void)inCurved;
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.refused || ls.pass < 2 || !ls.seg_open || !ls.take_it) return;
  if (!zad_road_point_finite(ls, inCoordinates) || ls.pass != 3) return;
  float p[3];
  zad_road_point(inCoordinates, p);
  ls.cur_shape_pts.insert(ls.cur_shape_pts.end(), p, p + 3);
}

void ZAD_EndSegment(unsigned int inEndNodeID, double* inCoordinates, bool inCurved, void* inRef) {
  (void)inCurved;
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.refused || ls.pass < 2 || !ls.seg_open) return;
  ls.seg_open = false;
  if (!ls.take_it) {
    ls.cur_shape_pts.clear();
    return;
  }
  if (!zad_road_node_in_range(ls, inEndNodeID) || !zad_road_point_finite(ls, inCoordinates)) return;
  if (ls.pass == 2) {
    if (static_cast<int>(inEndNodeID) > ls.max_node_id)
      ls.max_node_id = static_cast<int>(inEndNodeID);
    return;
  }
  float end[3];
  zad_road_point(inCoordinates, end);
  const int index = ls.chain_counts[0][0];
  ls.chain_counts[0][0] += 1;
  RoadChain_t* chain = ls.degree->road_data.AddSimpleSegmentDirect(
      0, 0, index, static_cast<int>(ls.cur_road_type), static_cast<int>(ls.cur_start_node_id),
      static_cast<int>(inEndNodeID), ls.cur_start_node_loc, end);
  if (!chain) {
    ZAD_Refuse(ls, "a road segment does not fit the network counted for it");
    return;
  }
  if (!ls.cur_shape_pts.empty()) ls.degree->road_data.AddShapePointVectorAndClear(chain, ls.cur_shape_pts);
  ls.cur_shape_pts.clear();
}
