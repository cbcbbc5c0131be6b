// The benchmark ZAD tile, shared by the tile and region benchmarks: its package files, its
// description for any one-degree tile (the terrain of the terrain benchmark, 2,000 objects of ten
// definitions, 500 road segments of three road types, one with lamps and a power line, 50 facades,
// 20 forests of about 500 x 500 m planted every 15 m) and the door's models (one texture, a tree of
// two crossed quads). Header only: the benchmarks that include it link the tile composer.
#pragma once
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scenery_res_fake.h"
#include "tools/zad/zad_scene.h"

inline void ZBT_Put(const std::string& folder, const std::string& rel, const std::string& bytes) {
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(folder + rel).parent_path());
  std::ofstream(folder + rel, std::ios::binary) << bytes;
}

// The definition files every benchmark tile names, into the package folder `pkg`.
inline void ZBT_WriteDefinitions(const std::string& pkg) {
  ZBT_Put(pkg, "terrain/grass.ter", "I\n800\nTERRAIN\nBASE_TEX grass.png\nBORDER_TEX grass_mask.png\n");
  ZBT_Put(pkg, "terrain/rock.ter",
          "I\n800\nTERRAIN\nBASE_TEX rock.png\nCOMPOSITE_TEX rock_c.png\nBORDER_TEX rock_mask.png\n");
  for (int i = 0; i < 10; ++i) ZBT_Put(pkg, "objects/o" + std::to_string(i) + ".obj", "obj");
  ZBT_Put(pkg, "roads/roads.net",
          "I\n800\nROADS\nTEXTURE 0 road.png\nTEXTURE 1 rail.png\n"
          "ROAD_TYPE 1 8 50 0 1 1 1\nSEGMENT 0 5000 0 0 0 1 0 1\nOBJECT lamp.obj 1 0 1 60 0\n"
          "ROAD_TYPE 2 12 50 0 1 1 1\nSEGMENT 0 5000 0 0 0 1 0 1\n"
          "ROAD_TYPE 3 20 50 1 1 1 1\nSEGMENT 0 8000 0 0 0 1 0 1\nWIRE 0 3000 0.5 10 0.3\n");
  ZBT_Put(pkg, "roads/lamp.obj", "obj");
  ZBT_Put(pkg, "f/house.fac",
          "A\n800\nFACADE\nTEXTURE wall.png\nRING 1\nTWO_SIDED 0\nLOD 0 5000\n  ROOF 0 0\n"
          "  ROOF 1 1\n  WALL 0 1000\n    SCALE 10 10\n    ROOF_SLOPE 0\n    CENTER 0 1\n"
          "    MIDDLE 0 1\n");
  ZBT_Put(pkg, "t/pines.for", "I\n800\nFOREST\nTREE tree.obj 1 2 3\nX_SPACE 15\nY_SPACE 15\n");
  ZBT_Put(pkg, "t/tree.obj", "obj");
}

inline double ZBT_Hills(double lat, double lon, const void*) {
  return 300.0 + 120.0 * std::sin((lat - 42.0) * 9.0) * std::cos((lon + 72.0) * 7.0);
}

// The benchmark tile at (lat, lon); with_features false gives its terrain alone.
inline zad_scene_struct ZBT_Scene(int lat_sw, int lon_sw, bool with_features) {
  zad_scene_struct s;
  s.lat_sw = lat_sw;
  s.lon_sw = lon_sw;
  s.height_m = ZBT_Hills;
  s.grid = 257;
  s.patch_cells = 16;
  s.terrain = {"terrain/grass.ter", "terrain/rock.ter"};
  s.terrain_of = [](int prow, int pcol, const void*) { return (prow / 4 + pcol / 4) % 2; };
  s.overlay_of = [](int prow, int pcol, const void*) { return prow % 2 == 0 && pcol % 2 == 0 ? 1 : -1; };
  s.tex_coords = true;
  if (!with_features) return s;
  const double la = lat_sw, lo = lon_sw;
  for (int i = 0; i < 10; ++i) s.objects.push_back("objects/o" + std::to_string(i) + ".obj");
  for (int i = 0; i < 2000; ++i)
    s.placed.push_back({i % 10, lo + 0.02 + 0.96 * ((i * 7919) % 2000) / 2000.0,
                        la + 0.02 + 0.96 * ((i * 104729) % 2000) / 2000.0, (i * 37) % 360 * 1.0});
  s.networks = {"roads/roads.net"};
  // 500 segments: 50 chains of ten segments with a shape point between junctions.
  uint32_t node = 1;
  for (int c = 0; c < 50; ++c) {
    zad_scene_chain_struct ch;
    ch.subtype = 1 + c % 3;
    const double lat = la + 0.05 + 0.018 * c;
    for (int k = 0; k <= 10; ++k) {
      const double lon = lo + 0.05 + 0.09 * k;
      ch.points.push_back({lon, lat, ZBT_Hills(lat, lon, nullptr), node++});
      if (k < 10)
        ch.points.push_back({lon + 0.045, lat + 0.002, ZBT_Hills(lat, lon + 0.045, nullptr), 0});
    }
    s.chains.push_back(ch);
  }
  s.polygons = {"f/house.fac", "t/pines.for"};
  auto rect = [](double x, double y, double dx, double dy) {
    return std::vector<std::pair<double, double>>{{x, y}, {x + dx, y}, {x + dx, y + dy}, {x, y + dy}};
  };
  for (int i = 0; i < 50; ++i) s.shapes.push_back({0, 12, {rect(lo + 0.1 + 0.017 * i, la + 0.9, 0.0003, 0.0002)}});
  // About 500 m: 0.0045 degree of latitude, 0.006 of longitude.
  for (int i = 0; i < 20; ++i)
    s.shapes.push_back({1, 0, {rect(lo + 0.1 + 0.04 * i, la + 0.3 + 0.01 * (i % 3), 0.006, 0.0045)}});
  return s;
}

// The door's models: one day texture, a tree of two crossed quads 6 m wide and 9 m tall.
inline void ZBT_SetupDoor(scenery_res_fake_class& door) {
  door.find_all = true;
  door.model.tex_ref_1 = 3000;
  vec_lod_struct lod;
  lod.dis_far_sqr = -1.0f;
  lod.vec_act = {{4, {}},
                 {15, {-3, 0, 0, 0, 0, 0}}, {15, {3, 0, 0, 1, 0, 0}}, {15, {3, 9, 0, 1, 1, 0}},
                 {15, {-3, 9, 0, 0, 1, 0}}, {19, {}}, {4, {}},
                 {15, {0, 0, -3, 0, 0, 0}}, {15, {0, 0, 3, 1, 0, 0}}, {15, {0, 9, 3, 1, 1, 0}},
                 {15, {0, 9, -3, 0, 1, 0}}, {19, {}}};
  door.model.lods = {lod};
}
