// Roads and power lines of a legacy tile: the point lists walked into chains of the tile's road
// graph, each road segment draped over the mesh edges it crosses, each power-line segment given
// its tower sites, and at the end of the read the network definition and the finalisation.
#include "scenery/build/env_roads.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/alert.h"
#include "core/geo_convert.h"
#include "core/util.h"
#include "scenery/build/env_grids.h"
#include "scenery/build/env_texturing.h"
#include "scenery/build/env_tile.h"
#include "scenery/build/tile_record.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/road_struct.h"

namespace {

constexpr int kPowerLineType = 3;
constexpr double kRoadBoundsMarginM = 100.0;

// The reader state carried from point to point, across lists, tiles and files. Only the cell the
// height search starts from reaches across a chain's start: a chain's first point never forms a
// segment.
struct env_road_state_struct {
  float x_new = 0.0f, z_new = 0.0f;
  int i_new = 0, j_new = 0;
  float x_old = 0.0f, z_old = 0.0f;
  int i_old = 0, j_old = 0;
  int last_node_id = 0;
  float last_xyz[3] = {0.0f, 0.0f, 0.0f};
};
env_road_state_struct g_rs;

// The point's local x and z: the conversion's elevation is the height of the vertex at the
// point's place counted from the tile's own corner, a corner of the point's own cell.
void env_place_point(const env_point_struct& p, int lat_file, int lon_file, int imax, int jmax) {
  const int i_scan = static_cast<int>(
      std::clamp((static_cast<double>(p.lon) - lon_file) * imax, 0.0, static_cast<double>(imax)));
  const int j_scan = static_cast<int>(
      std::clamp((static_cast<double>(p.lat) - lat_file) * jmax, 0.0, static_cast<double>(jmax)));
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, p.lat, p.lon, plane_xyz7[i_scan][j_scan][1]);
  g_rs.x_new = static_cast<float>(x);
  g_rs.z_new = static_cast<float>(z);
}

// Hands the current point to the graph: the segment from the last junction when the chain is
// under way and the junction changed; null otherwise (and for a dropped list, which only moves
// the point).
RoadChain_t* segment_junction(RoadData& rd, int this_strt_chain, int node_id, int type_vec) {
  const int road_type = kRoadTranslations[type_vec];
  if (road_type == -1) return nullptr;
  const float y = find_local_y(g_rs.x_new, g_rs.z_new, &g_rs.i_new, &g_rs.j_new);
  const float xyz[3] = {g_rs.x_new, y, g_rs.z_new};
  RoadChain_t* chain = nullptr;
  if (this_strt_chain == 0 && node_id != g_rs.last_node_id)
    chain = rd.AddSimpleSegment(road_type, g_rs.last_node_id, node_id, g_rs.last_xyz, xyz, true);
  g_rs.last_node_id = node_id;
  std::copy(xyz, xyz + 3, g_rs.last_xyz);
  return chain;
}

// The smallest and largest local x of each vertex column and z of each vertex row of the tile's
// mesh, so a segment's walk can pass over cells it cannot reach.
struct env_span_struct {
  float lo = 0.0f, hi = 0.0f;
};
// The x extent of each grid column and the z extent of each row, each found the first time a
// segment's cells ask for it: a tile's few roads cross a few strips of its 30,351 vertices.
struct env_mesh_spans_struct {
  int imax = 0, jmax = 0;
  std::vector<env_span_struct> col_x, row_z;
  std::vector<char> col_known, row_known;

  void reset(int i_max, int j_max) {
    imax = i_max, jmax = j_max;
    col_x.assign(static_cast<size_t>(imax) + 1, {INFINITY, -INFINITY});
    row_z.assign(static_cast<size_t>(jmax) + 1, {INFINITY, -INFINITY});
    col_known.assign(col_x.size(), 0);
    row_known.assign(row_z.size(), 0);
  }
  const env_span_struct& col(int i) {
    env_span_struct& c = col_x[size_t(i)];
    if (!col_known[size_t(i)]) {
      col_known[size_t(i)] = 1;
      for (int j = 0; j <= jmax; ++j) {
        const float x = plane_xyz7[i][j][0];
        c.lo = std::min(c.lo, x), c.hi = std::max(c.hi, x);
      }
    }
    return c;
  }
  const env_span_struct& row(int j) {
    env_span_struct& r = row_z[size_t(j)];
    if (!row_known[size_t(j)]) {
      row_known[size_t(j)] = 1;
      for (int i = 0; i <= imax; ++i) {
        const float z = plane_xyz7[i][j][2];
        r.lo = std::min(r.lo, z), r.hi = std::max(r.hi, z);
      }
    }
    return r;
  }
};

env_span_struct env_span_union(const env_span_struct& a, const env_span_struct& b) {
  return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

// Slack of the clipping, metres: well above the rounding of single-precision positions, so a
// crossing on the edge of a strip is never passed over.
constexpr float kDrapeClipSlackM = 1.0f;

// The crossings of the segment old -> new with the three mesh edges leaving every vertex of the
// cells between its ends. An edge can only cross the part of the segment inside the strip of
// the columns it joins, so a cell whose rows lie wholly beside that part is passed over: a long
// segment across the tile tests the cells along it, not every cell of its bounding box.
void env_drape(env_shape_pts& pts, env_mesh_spans_struct& spans, int imax, int jmax) {
  const int i0 = std::min(g_rs.i_old, g_rs.i_new), i1 = std::max(g_rs.i_old, g_rs.i_new);
  const int j0 = std::min(g_rs.j_old, g_rs.j_new), j1 = std::max(g_rs.j_old, g_rs.j_new);
  const float dx = g_rs.x_new - g_rs.x_old, dz = g_rs.z_new - g_rs.z_old;
  for (int i = i0; i <= i1; ++i) {
    const int in = std::clamp(i + 1, 0, imax);
    const env_span_struct strip = env_span_union(spans.col(i), spans.col(in));
    const float x_lo = strip.lo - kDrapeClipSlackM, x_hi = strip.hi + kDrapeClipSlackM;
    float t0 = 0.0f, t1 = 1.0f;
    if (dx != 0.0f) {
      float ta = (x_lo - g_rs.x_old) / dx, tb = (x_hi - g_rs.x_old) / dx;
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta), t1 = std::min(t1, tb);
      if (!(t0 <= t1)) continue;
    } else if (!(g_rs.x_old >= x_lo && g_rs.x_old <= x_hi)) {
      continue;
    }
    const float za = g_rs.z_old + t0 * dz, zb = g_rs.z_old + t1 * dz;
    const float z_lo = std::min(za, zb) - kDrapeClipSlackM, z_hi = std::max(za, zb) + kDrapeClipSlackM;
    for (int j = j0; j <= j1; ++j) {
      const int jn = std::clamp(j + 1, 0, jmax);
      const env_span_struct rows = env_span_union(spans.row(j), spans.row(jn));
      if (rows.hi < z_lo || rows.lo > z_hi) continue;
      const float* a = plane_xyz7[i][j];
      for (const float* b : {plane_xyz7[i][jn], plane_xyz7[in][jn], plane_xyz7[in][j]}) {
        float x, y, z;
        if (find_cross_point(g_rs.x_old, g_rs.z_old, g_rs.x_new, g_rs.z_new, a[0], a[1], a[2],
                             b[0], b[1], b[2], &x, &y, &z))
          segment_shape_point(pts, g_rs.x_old, g_rs.z_old, g_rs.x_new, g_rs.z_new, x, y, z);
      }
    }
  }
}

// Tower sites evenly along the power line old -> new, at ground height.
void env_tower_sites(env_shape_pts& pts, float dx_new, float dz_new) {
  const float dis_mtrs = std::sqrt(dx_new * dx_new + dz_new * dz_new);
  const int num_towers = intround(dis_mtrs / powerline_sep);
  int ic = g_rs.i_old, jc = g_rs.j_old;
  for (int k = 1; k < num_towers; ++k) {
    const float x = interp(0.0f, g_rs.x_old, static_cast<float>(num_towers), g_rs.x_new,
                           static_cast<float>(k));
    const float z = interp(0.0f, g_rs.z_old, static_cast<float>(num_towers), g_rs.z_new,
                           static_cast<float>(k));
    const float y = find_local_y(x, z, &ic, &jc);
    segment_shape_point(pts, g_rs.x_old, g_rs.z_old, g_rs.x_new, g_rs.z_new, x, y, z);
  }
}

void process_shape_points(RoadData& rd, RoadChain_t* chain, const env_shape_pts& pts) {
  for (const auto& p : pts) rd.AddShapePoint(chain, 1, p.second.xyz);
}

}  // namespace

bool find_cross_point(float px0, float pz0, float px1, float pz1, float pxa, float pya, float pza,
                      float pxb, float pyb, float pzb, float* x, float* y, float* z) {
  const float x1 = px1 - px0, z1 = pz1 - pz0;
  const float xB = pxb - pxa, zB = pzb - pza, yB = pyb - pya;
  const float denom = zB * x1 - xB * z1;
  if (denom == 0.0f) return false;
  const float tAB = (x1 * (pz0 - pza) - z1 * (px0 - pxa)) / denom;
  const float t12 = (zB * (pxa - px0) - xB * (pza - pz0)) / denom;
  if (!(t12 > 0.0f && t12 < 1.0f && tAB >= 0.0f && tAB <= 1.0f)) return false;
  *x = px0 + t12 * x1;
  *z = pz0 + t12 * z1;
  *y = pya + tAB * yB;
  return true;
}

void segment_shape_point(env_shape_pts& pts, float x_old, float z_old, float x_new, float z_new,
                         float x, float y, float z) {
  const float dsqr_old = (x_old - x) * (x_old - x) + (z_old - z) * (z_old - z);
  const float dsqr_new = (x_new - x) * (x_new - x) + (z_new - z) * (z_new - z);
  if (!(dsqr_old > 1.0f && dsqr_new > 1.0f)) return;
  shape_pt_holder h;
  h.xyz[0] = x, h.xyz[1] = y, h.xyz[2] = z;
  pts.emplace(dsqr_old, h);
}

void ENV_reset_road_state() { g_rs = env_road_state_struct(); }

void ENV_build_segments(const env_sections_struct& sections, const env_tile_ctx_struct& ctx) {
  const int imax = file_imax[0], jmax = file_jmax[0];
  RoadData& rd = xdeg[ctx.lon_os][ctx.lat_os].road_data;
  std::unordered_map<int, int> node_ids;
  int node_id = 1;
  env_shape_pts shape_pts;
  env_mesh_spans_struct spans;
  const int lists = std::min<int>(static_cast<int>(sections.lists.size()), 6);
  for (int type_vec = 0; type_vec < lists; ++type_vec) {
    int this_strt_chain = 1;
    shape_pts.clear();
    for (const env_point_struct& p : sections.lists[type_vec]) {
      env_place_point(p, ctx.lat_file, ctx.lon_file, imax, jmax);
      auto found = node_ids.try_emplace(p.junc_id, node_id);
      if (found.second) ++node_id;
      const int id = found.first->second;
      // Node ids are dense, so only a tile of more distinct junctions than the graph takes
      // gets here; the graph would drop its segments one by one.
      if (id > kRoadMaxNodeId) {
        ENV_refuse("its road lists hold more junctions than a road graph takes");
        return;
      }
      RoadChain_t* chain = segment_junction(rd, this_strt_chain, id, type_vec);
      if (ENV_refused()) return;
      this_strt_chain = 0;
      if (chain) {
        shape_pts.clear();
        const bool dupe = !chain->shape_points.empty();
        const float dx_new = g_rs.x_new - g_rs.x_old, dz_new = g_rs.z_new - g_rs.z_old;
        if (!dupe) {
          if (type_vec == kPowerLineType) {
            env_tower_sites(shape_pts, dx_new, dz_new);
          } else {
            if (spans.col_x.empty()) spans.reset(imax, jmax);
            env_drape(shape_pts, spans, imax, jmax);
          }
          if (ENV_refused()) return;
        }
        if (!shape_pts.empty()) process_shape_points(rd, chain, shape_pts);
      }
      g_rs.x_old = g_rs.x_new, g_rs.z_old = g_rs.z_new;
      g_rs.i_old = g_rs.i_new, g_rs.j_old = g_rs.j_new;
      if (p.chain_end) this_strt_chain = 1;
    }
  }
}

void ENV_build_road_network(int lon_os, int lat_os) {
  xdeg_struct& deg = xdeg[lon_os][lat_os];
  std::string path;
  ZAD_LocateResourcePrimary(4, ENV_ROAD_NET_PATH, "", true, path);
  if (path.empty())
    __MACIBM_alert(0, "Could not locate network defs", "", "", ENV_ROAD_NET_PATH, ALERT_FATAL,
                   "io_env", __LINE__);
  if (!deg.road_def.ReadFromDef(path.c_str()))
    __MACIBM_alert(0, "Could not load network def!", "", "", path, ALERT_FATAL, "io_env",
                   __LINE__);
  const env_bounds_struct& b = ENV_file_bounds();
  deg.road_data.ProcessChains(true, static_cast<float>(b.x1 - kRoadBoundsMarginM),
                              static_cast<float>(b.x2 + kRoadBoundsMarginM),
                              static_cast<float>(b.z1 - kRoadBoundsMarginM),
                              static_cast<float>(b.z2 + kRoadBoundsMarginM));
}
