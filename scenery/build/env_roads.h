// Roads and power lines of a legacy tile: the linear-segment lists turned into chains of the
// tile's road graph, roads draped over the drawn mesh, power lines given tower sites, then the
// network definition read and the chains finalised.
//
// Every point of a list is a junction keyed by its code (all points of a tile with one code are
// one junction); node ids are handed out densely from 1 in the order codes are first met. Main
// thread only, inside the tile read; not reentrant (the reader state lives for the program).
#pragma once
#include <map>

struct env_sections_struct;
struct env_tile_ctx_struct;
struct RoadChain_t;

// Road type of each feature list; -1 for a list that is read and dropped.
inline constexpr int kRoadTranslations[6] = {0, 1, 2, 3, -1, -1};
// Nominal distance between power-line towers, metres.
inline constexpr float powerline_sep = 500.0f;
// The network definition every legacy tile uses.
inline constexpr const char* ENV_ROAD_NET_PATH = "lib/legacy/roads.net";

// One shape point, keyed in env_shape_pts by its squared horizontal distance from the segment's
// first point.
struct shape_pt_holder {
  float xyz[3] = {0.0f, 0.0f, 0.0f};
};
using env_shape_pts = std::map<float, shape_pt_holder>;

// The crossing of segment p0 -> p1 with mesh edge a -> b in the x-z plane: true with the point
// (on the segment, at the edge's height) when the segment's inside (0 < t < 1) meets the edge
// anywhere, its ends included; parallel lines never cross.
bool find_cross_point(float px0, float pz0, float px1, float pz1, float pxa, float pya, float pza,
                      float pxb, float pyb, float pzb, float* x, float* y, float* z);

// Files (x, y, z) into pts under its squared distance from (x_old, z_old), unless it lies within
// 1 m of either end of the segment (x_old, z_old) -> (x_new, z_new). A key already present keeps
// its point.
void segment_shape_point(env_shape_pts& pts, float x_old, float z_old, float x_new, float z_new,
                         float x, float y, float z);

// The network definition read into the tile's road_def ("Could not locate network defs" and
// "Could not load network def!" are fatal), then the tile's chains finalised within the tile's
// bounds widened by 100 m.
void ENV_build_road_network(int lon_os, int lat_os);

// Forgets the reader state kept from point to point (for tests).
void ENV_reset_road_state();
