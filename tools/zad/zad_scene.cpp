// The tile composer.
#include "tools/zad/zad_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/zad/zad_writer.h"

namespace {

// Composes one tile of one degree by one degree from a scene description and returns its bytes
// with some figures about it. Heights are first sampled over the whole grid, since the elevation
// scaling and the normals need them all. The grid is then cut into blocks, each written as a point
// pool plus patches of strips, and write_features adds objects, polygons and chains. Pools and
// commands gather in one zad_tile_writer_class, where a pool and a definition are selected before
// the items that use them. Write comes last and yields the bytes.
constexpr double kPi = 3.14159265358979;

struct zads_point_struct {
  double lat, lon, h;
};

// A scene without a height function is flat at 0.
double zads_height(const zad_scene_struct& s, double lat, double lon) {
  return s.height_m ? s.height_m(lat, lon, s.height_ref) : 0.0;
}

// The grid point's position as the decoder will give it back: the raw value over a one-degree
// scale.
uint32_t zads_raw_of(int i, int cells) {
  // Rounds to nearest in integers: with 4 cells, point 1 gives (65535 + 2) / 4 = 16384. The last
  // point gives exactly 65535, so the grid reaches the tile's far edge. The 64-bit product avoids
  // overflow on large grids.
  return static_cast<uint32_t>((static_cast<int64_t>(i) * 65535 + cells / 2) / cells);
}

// Counts in steps of 1/65535 degree from the tile's south-west corner.
uint32_t zads_deg16(double deg, int deg_sw) { return ZADW_Quantise(deg, 1.0f, static_cast<float>(deg_sw), false); }

// Objects, chains and polygons after the patches, each kind from a pool of its own.
void write_features(const zad_scene_struct& s, zad_tile_writer_class& w, zad_scene_tile_struct& out) {
  // One scale and offset pair per plane, in the order the values are pushed: longitude, latitude,
  // then rotation for objects.
  const auto pos_scaling = [&](int planes) {
    std::vector<std::pair<float, float>> sc = {{1.0f, static_cast<float>(s.lon_sw)},
                                               {1.0f, static_cast<float>(s.lat_sw)}};
    if (planes == 3) sc.push_back({360.0f, 0.0f});
    return sc;
  };
  if (!s.placed.empty()) {
    std::vector<uint32_t> values;
    for (const zad_scene_object_struct& o : s.placed) {
      values.push_back(zads_deg16(o.lon, s.lon_sw));
      values.push_back(zads_deg16(o.lat, s.lat_sw));
      values.push_back(ZADW_Quantise(o.rotation, 360.0f, 0.0f, false));
      // Index of the three values just pushed. They are decoded again so the caller learns the
      // rounded position and rotation, and this must happen before values is moved into the pool.
      const size_t b = values.size() - 3;
      out.placed_decoded.push_back({values[b] / 65535.0 + s.lon_sw, values[b + 1] / 65535.0 + s.lat_sw,
                                    values[b + 2] * 360.0 / 65535.0});
    }
    const int pool = w.AddPool(false, static_cast<uint32_t>(s.placed.size()), 3, std::move(values),
                               ZADW_SMALLEST, pos_scaling(3));
    w.cmds.PoolSelect(static_cast<uint16_t>(pool));
    // Sends a definition only when it changes: definitions 0, 0, 3 take two commands. Starting at
    // -1 makes the first object send its own.
    int def = -1;
    for (size_t i = 0; i < s.placed.size(); ++i) {
      if (s.placed[i].def != def) {
        def = s.placed[i].def;
        w.cmds.Definition16(static_cast<uint16_t>(def));
      }
      // The index works because the pool holds the objects in the order of s.placed.
      w.cmds.Object(static_cast<uint16_t>(i));
    }
  }
  if (!s.shapes.empty()) {
    std::vector<uint32_t> values;
    uint32_t points = 0;
    for (const zad_scene_polygon_struct& p : s.shapes)
      for (const auto& wnd : p.windings)
        for (const auto& [lon, lat] : wnd) {
          values.push_back(zads_deg16(lon, s.lon_sw));
          values.push_back(zads_deg16(lat, s.lat_sw));
          ++points;
        }
    const int pool = w.AddPool(false, points, 2, std::move(values), ZADW_SMALLEST, pos_scaling(2));
    w.cmds.PoolSelect(static_cast<uint16_t>(pool));
    // Runs on across windings and polygons in the same nested order that filled the pool, so
    // windings of 4 and 3 points get 0 to 3 and 4 to 6.
    uint16_t next = 0;
    for (const zad_scene_polygon_struct& p : s.shapes) {
      w.cmds.Definition16(static_cast<uint16_t>(p.def));
      std::vector<std::vector<uint16_t>> windings;
      for (const auto& wnd : p.windings) {
        windings.emplace_back();
        for (size_t k = 0; k < wnd.size(); ++k) windings.back().push_back(next++);
      }
      w.cmds.NestedPolygon(p.param, windings);
    }
  }
  if (!s.chains.empty()) {
    std::vector<uint32_t> values;
    uint32_t points = 0;
    for (const zad_scene_chain_struct& c : s.chains)
      for (const zad_scene_road_point_struct& p : c.points) {
        values.push_back(ZADW_Quantise(p.lon, 1.0f, static_cast<float>(s.lon_sw), true));
        values.push_back(ZADW_Quantise(p.lat, 1.0f, static_cast<float>(s.lat_sw), true));
        // Scale 20000 with offset -1000 covers elevations from -1000 to 19000.
        values.push_back(ZADW_Quantise(p.ele, 20000.0f, -1000.0f, true));
        // The node number is stored as it is, without quantising; its plane carries the 0, 0
        // scaling pair below.
        values.push_back(p.node);
        ++points;
      }
    const int pool = w.AddPool(true, points, 4, std::move(values), ZADW_SMALLEST,
                               {{1.0f, static_cast<float>(s.lon_sw)},
                                {1.0f, static_cast<float>(s.lat_sw)},
                                {20000.0f, -1000.0f},
                                {0.0f, 0.0f}});
    w.cmds.PoolSelect(static_cast<uint16_t>(pool));
    // Continues from chain to chain, matching the order in which the points were pushed.
    uint32_t next = 0;
    for (const zad_scene_chain_struct& c : s.chains) {
      w.cmds.Definition16(static_cast<uint16_t>(c.def));
      w.cmds.RoadSubtype(static_cast<uint8_t>(c.subtype));
      std::vector<uint32_t> indices;
      for (size_t k = 0; k < c.points.size(); ++k) indices.push_back(next++);
      w.cmds.Chain32(indices);
    }
  }
}

}  // namespace

// The degree value after a round trip through the 16-bit form, for comparison with decoded
// positions.
double ZADS_Quantised(double deg, int deg_sw) { return zads_deg16(deg, deg_sw) / 65535.0 + deg_sw; }

std::string ZADS_TileRelativePath(int lat_sw, int lon_sw) {
  // Adding the base first keeps the division on non-negative numbers, where truncation is a floor:
  // -33 becomes 57, 50, then -40. Dividing -33 directly would give -30.
  auto floor10 = [](int v, int base) { return (v + base) / 10 * 10 - base; };
  char buf[64];
  const int la10 = floor10(lat_sw, 90), lo10 = floor10(lon_sw, 180);
  // Signs are printed apart from the digits to keep the widths fixed: latitude -33 and longitude
  // 151 give "-40+150/-33+151.zad".
  std::snprintf(buf, sizeof buf, "%c%02d%c%03d/%c%02d%c%03d.zad", la10 < 0 ? '-' : '+',
                std::abs(la10), lo10 < 0 ? '-' : '+', std::abs(lo10), lat_sw < 0 ? '-' : '+',
                std::abs(lat_sw), lon_sw < 0 ? '-' : '+', std::abs(lon_sw));
  return buf;
}

zad_scene_tile_struct ZADS_ComposeTile(const zad_scene_struct& s) {
  zad_scene_tile_struct out;
  // At least two points per side leave at least one cell, which the divisions by cells rely on.
  const int grid = std::max(2, s.grid);
  const int cells = grid - 1;
  // 126 cells have 127 columns and so 254 strip points; 127 cells would need 256.
  const int pc = std::min(126, std::max(1, s.patch_cells));  // a strip holds at most 255 points

  // Positions decoded as the loader will see them, and their heights.
  std::vector<double> lon_at(grid), lat_at(grid);
  for (int i = 0; i < grid; ++i) {
    // Heights are sampled at the rounded positions, not the ideal ones, so each belongs to the
    // place where its point ends up.
    const double f = zads_raw_of(i, cells) * 1.0 / 65535.0;
    lon_at[i] = s.lon_sw + f;
    lat_at[i] = s.lat_sw + f;
  }
  double hmin = 1e300, hmax = -1e300;
  std::vector<double> h(static_cast<size_t>(grid) * grid);
  for (int r = 0; r < grid; ++r)
    for (int c = 0; c < grid; ++c) {
      const double v = zads_height(s, lat_at[r], lon_at[c]);
      h[static_cast<size_t>(r) * grid + c] = v;
      hmin = std::min(hmin, v);
      hmax = std::max(hmax, v);
    }
  // A scene range with top above bottom replaces the measured one. Otherwise heights from 12.3 to
  // 87.6 give offset 12 and scale 88 - 12 = 76.
  const bool fixed_range = s.elevation_top_m > s.elevation_bottom_m;
  const float e_off = static_cast<float>(fixed_range ? s.elevation_bottom_m : std::floor(hmin));
  float e_scale = static_cast<float>(fixed_range ? s.elevation_top_m - s.elevation_bottom_m
                                                 : std::ceil(hmax) - std::floor(hmin));
  // A flat tile at a whole height would have scale 0, which the blend plane divides by.
  if (e_scale < 1.0f) e_scale = 1.0f;
  out.elevation_step_m = e_scale / 65535.0;

  const double m_per_deg = s.planet_radius_m * kPi / 180.0;
  // Takes the slope between the neighbours on both sides, or on one side at the tile's edge.
  // Indices refer to the whole grid, so adjoining blocks get equal normals at shared points.
  // Ground rising 1 m per metre eastward gives nx = -0.707, leaning west.
  auto normal_at = [&](int r, int c, double* nx, double* nz) {
    const int r0 = std::max(0, r - 1), r1 = std::min(cells, r + 1);
    const int c0 = std::max(0, c - 1), c1 = std::min(cells, c + 1);
    const double dlat_m = (lat_at[r1] - lat_at[r0]) * m_per_deg;
    // A degree of longitude shrinks with the cosine of the latitude.
    const double dlon_m = (lon_at[c1] - lon_at[c0]) * m_per_deg * std::cos(lat_at[r] * kPi / 180.0);
    const double dh_dx = (h[static_cast<size_t>(r) * grid + c1] - h[static_cast<size_t>(r) * grid + c0]) / dlon_m;
    const double dh_dnorth = (h[static_cast<size_t>(r1) * grid + c] - h[static_cast<size_t>(r0) * grid + c]) / dlat_m;
    const double dh_dz = -dh_dnorth;  // z points south
    const double len = std::sqrt(dh_dx * dh_dx + 1.0 + dh_dz * dh_dz);
    *nx = -dh_dx / len;
    *nz = -dh_dz / len;
  };

  zad_tile_writer_class w;
  if (s.with_bounds) {
    auto num = [](int v) { return std::to_string(v); };
    // A flat list in which names and values alternate, so entries are added in pairs.
    w.properties = {"sim/west", num(s.lon_sw), "sim/south", num(s.lat_sw),
                    "sim/east", num(s.lon_sw + 1), "sim/north", num(s.lat_sw + 1)};
  }
  if (!s.creation_agent.empty()) {
    w.properties.push_back("sim/creation_agent");
    w.properties.push_back(s.creation_agent);
  }
  if (!s.internal_revision.empty()) {
    w.properties.push_back("orvane/internal_revision");
    w.properties.push_back(s.internal_revision);
  }
  // Must follow the optional entries, as it fills the list only if they added nothing.
  if (w.properties.empty()) w.properties = {"sim/planet", "earth"};
  w.terrain = s.terrain;
  w.objects = s.objects;
  w.polygons = s.polygons;
  w.networks = s.networks;

  // The pairs must stay in the order block_pool pushes its planes: longitude, latitude, height,
  // two normal components, then the optional ones. Scale 2 with offset -1 spans -1 to 1.
  std::vector<std::pair<float, float>> scaling = {{1.0f, static_cast<float>(s.lon_sw)},
                                                  {1.0f, static_cast<float>(s.lat_sw)},
                                                  {e_scale, e_off},
                                                  {2.0f, -1.0f},
                                                  {2.0f, -1.0f}};
  if (s.tex_coords) scaling.insert(scaling.end(), {{1.0f, 0.0f}, {1.0f, 0.0f}});
  if (s.blend_level) scaling.push_back({1.0f, 0.0f});

  std::vector<int> point_def;
  if (s.terrain_at_point) {
    // Asked once per grid point and kept, because both the counting and the blend planes read it.
    point_def.resize(static_cast<size_t>(grid) * grid);
    for (int r = 0; r < grid; ++r)
      for (int c = 0; c < grid; ++c)
        point_def[static_cast<size_t>(r) * grid + c] = s.terrain_at_point(r, c, s.choice_ref);
  }

  // Rounds up: 150 cells in blocks of 64 make 3 blocks per side, the last with 22 cells. The grid
  // is square, so the number serves both directions; 0 leaves just the features.
  const int prows = s.terrain_patches ? (cells + pc - 1) / pc : 0;
  for (int pr = 0; pr < prows; ++pr) {
    for (int pcl = 0; pcl < prows; ++pcl) {
      const int r0 = pr * pc, c0 = pcl * pc;
      const int nr = std::min(pc, cells - r0), nc = std::min(pc, cells - c0);
      // Points per block row, one more than its cells. Neighbouring blocks each store their common
      // edge.
      const int side_c = nc + 1;
      // One pool of the block's points; `level_def` >= 0 gives a blend plane of 1 at the points
      // of that definition and 0 elsewhere, -2 the plane that follows the height, -1 none.
      auto block_pool = [&](int level_def) {
        const bool level = level_def != -1;
        // Has to equal the number of values pushed per point and the number of scaling pairs: 5,
        // up to 8 with texture coordinates and a blend plane.
        const int np = 5 + (s.tex_coords ? 2 : 0) + (level ? 1 : 0);
        std::vector<uint32_t> values;
        values.reserve(static_cast<size_t>(nr + 1) * side_c * np);
        for (int r = r0; r <= r0 + nr; ++r)
          for (int c = c0; c <= c0 + nc; ++c) {
            const double hv = h[static_cast<size_t>(r) * grid + c];
            double nx, nz;
            normal_at(r, c, &nx, &nz);
            values.push_back(zads_raw_of(c, cells));
            values.push_back(zads_raw_of(r, cells));
            values.push_back(ZADW_Quantise(hv, e_scale, e_off, false));
            values.push_back(ZADW_Quantise(nx, 2.0f, -1.0f, false));
            values.push_back(ZADW_Quantise(nz, 2.0f, -1.0f, false));
            // Texture coordinates reuse the raw grid position, so they run from 0 to 1 over the
            // whole tile, not per block.
            if (s.tex_coords) {
              values.push_back(zads_raw_of(c, cells));
              values.push_back(zads_raw_of(r, cells));
            }
            if (level_def == -2)
              values.push_back(ZADW_Quantise((hv - e_off) / e_scale, 1.0f, 0.0f, false));
            else if (level_def >= 0)
              values.push_back(point_def[static_cast<size_t>(r) * grid + c] == level_def ? 65535u : 0u);
          }
        const uint32_t points = static_cast<uint32_t>((nr + 1) * side_c);
        auto sc = scaling;
        // The shared list has a blend pair only if s.blend_level is set, while this pool may
        // differ: a base pool under per-point terrain drops it, an overlay pool may have to add
        // it.
        if (!level && s.blend_level) sc.pop_back();
        if (level && !s.blend_level) sc.push_back({1.0f, 0.0f});
        return w.AddPool(false, points, np, std::move(values), ZADW_SMALLEST, sc);
      };
      int pool = block_pool(s.terrain_at_point ? -1 : (s.blend_level ? -2 : -1));

      // Captures pool by reference, so it draws from whichever pool was assigned last.
      auto write_patch = [&](int def, uint8_t flags) {
        w.cmds.PoolSelect(static_cast<uint16_t>(pool));
        w.cmds.Definition16(static_cast<uint16_t>(def));
        w.cmds.PatchFlagsLOD(flags, s.lod_near_m, s.lod_far_m);
        // One strip per row of cells, alternating south and north points: with 2 cells across, row
        // 0 is 0, 3, 1, 4, 2, 5.
        for (int r = 0; r < nr; ++r) {
          std::vector<uint16_t> strip;
          for (int c = 0; c <= nc; ++c) {
            strip.push_back(static_cast<uint16_t>(r * side_c + c));        // south point
            strip.push_back(static_cast<uint16_t>((r + 1) * side_c + c));  // north point
          }
          w.cmds.Primitive(1, strip);
          out.vertices += static_cast<int64_t>(strip.size());
        }
      };
      if (s.terrain_at_point) {
        // Counts the block's points per terrain definition, passing over numbers outside the list.
        std::vector<int> count(s.terrain.size(), 0);
        for (int r = r0; r <= r0 + nr; ++r)
          for (int c = c0; c <= c0 + nc; ++c) {
            const int d = point_def[static_cast<size_t>(r) * grid + c];
            if (d >= 0 && d < static_cast<int>(count.size())) count[static_cast<size_t>(d)] += 1;
          }
        // The most frequent definition becomes the base. The strict comparison gives ties to the
        // lower number: counts 10, 25, 25 choose 1.
        int base = 0;
        for (size_t d = 1; d < count.size(); ++d)
          if (count[d] > count[static_cast<size_t>(base)]) base = static_cast<int>(d);
        write_patch(base, s.physical ? 1 : 0);
        out.patches += 1;
        for (size_t d = 0; d < count.size(); ++d) {
          if (static_cast<int>(d) == base || count[d] == 0) continue;
          // Each further definition present gets a pool with its own blend plane, assigned before
          // write_patch reads it. The overlay spans the whole block, not just its own points.
          pool = block_pool(static_cast<int>(d));
          write_patch(static_cast<int>(d), 2);
          out.overlays += 1;
        }
        continue;
      }
      // Without a callback, blocks use definition 0.
      const int def = s.terrain_of ? s.terrain_of(pr, pcl, s.choice_ref) : 0;
      write_patch(def, s.physical ? 1 : 0);
      out.patches += 1;
      // A negative answer means no overlay. Otherwise it is drawn over the base from the same
      // pool.
      const int over = s.overlay_of ? s.overlay_of(pr, pcl, s.choice_ref) : -1;
      if (over >= 0) {
        write_patch(over, 2);
        out.overlays += 1;
      }
    }
  }
  write_features(s, w, out);
  // Serialises what has been gathered, so pools and commands must be complete by now.
  out.bytes = w.Write();
  return out;
}
