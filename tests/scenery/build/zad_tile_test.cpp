// Whole ZAD tiles through read_ZAD_file: tiles written by the composer into a temporary package,
// the terrain query answering their heights, and the failures that leave the tile as cleared.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/geo_convert.h"
#include "core/helpers.h"
#include "flightmodel/contact/terrain_query.h"
#include "scenery/build/region_load.h"
#include "scenery/build/zad_tile.h"
#include "core/hl_types.h"
#include "tests/scenery/build/zad_tile_fixture.h"
#include "tools/zad/zad_writer.h"

namespace {

// A tilted plane in latitude and longitude, 100 m at the region's south-west corner.
double tilted(double lat, double lon, const void*) { return 100.0 + 80.0 * (lat - 42.0) + 50.0 * (lon + 72.0); }

zad_scene_struct scene_at(int lat, int lon) {
  zad_scene_struct s;
  s.lat_sw = lat;
  s.lon_sw = lon;
  s.height_m = tilted;
  s.grid = 129;
  s.patch_cells = 16;
  s.terrain = {"terrain/grass.ter"};
  return s;
}

// How far a terrain triangle may sag below the sphere it approximates: the sagitta d² / 8R of its
// longest chord, the diagonal of a cell of 1/128 degree (shorter east-west by cos 42°).
double cell_sag_m() {
  const double ns = con.planet_rad * 3.14159265358979 / 180.0 / 128.0;
  const double ew = ns * std::cos(42.0 * 3.14159265358979 / 180.0);
  return (ns * ns + ew * ew) / (8.0 * con.planet_rad);
}

class ZadTile : public ::testing::Test {
 protected:
  ZadTile() { env_.put_ter("terrain/grass.ter", "BASE_TEX grass.png\nBUMPY 2 0.1 8 0.05\n"); }

  int load(int lat, int lon, int lat_os, int lon_os) {
    return read_ZAD_file(lat, lat_os, lon, lon_os, env_.pkg);
  }
  // The terrain height the query gives against the height function, in the local frame.
  double height_error(double lat, double lon) {
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, tilted(lat, lon, nullptr));
    return std::fabs(return_terrain_y(static_cast<float>(x), static_cast<float>(z), 26) - y);
  }

  zad_tile_env_class env_;
};

TEST_F(ZadTile, TwoNeighbouringTilesAnswerTheirHeights) {
  const zad_scene_tile_struct west = ZADS_ComposeTile(scene_at(42, -72));
  const zad_scene_tile_struct east = ZADS_ComposeTile(scene_at(42, -71));
  env_.put_tile(42, -72, west.bytes);
  env_.put_tile(42, -71, east.bytes);
  ASSERT_EQ(load(42, -72, 0, 0), 1);
  ASSERT_EQ(load(42, -71, 0, 1), 1);
  finish_degree(xdeg[0][0]);
  finish_degree(xdeg[1][0]);
  EXPECT_TRUE(env_.error_log().find("ZAD") == std::string::npos) << env_.error_log();

  const double tol = west.elevation_step_m + cell_sag_m() + 1e-3;
  const double cell = 1.0 / 128.0;
  struct point_struct {
    const char* name;
    double lat, lon;
  };
  const point_struct kPoints[] = {
      {"grid point", 42.0 + 40 * cell, -72.0 + 70 * cell},
      {"grid point of the east tile", 42.0 + 100 * cell, -71.0 + 3 * cell},
      {"cell centre", 42.0 + 40.5 * cell, -72.0 + 70.5 * cell},
      {"cell centre in a patch corner", 42.0 + 15.5 * cell, -72.0 + 15.5 * cell},
      {"west of the seam", 42.5 + 0.25 * cell, -71.0 - 0.25 * cell},
      {"east of the seam", 42.5 + 0.25 * cell, -71.0 + 0.25 * cell},
      {"on the seam", 42.5, -71.0},
  };
  const long finds_before = ren.num_ins_finds + ren.num_fas_finds + ren.num_slo_finds;
  for (const point_struct& p : kPoints) {
    SCOPED_TRACE(p.name);
    EXPECT_LE(height_error(p.lat, p.lon), tol);
  }
  EXPECT_GE(ren.num_ins_finds + ren.num_fas_finds + ren.num_slo_finds - finds_before, 7);

  // One terrain, its base layer only: every patch filed with its finished list.
  ASSERT_EQ(xdeg[0][0].tex_layers.size(), 1u);
  const xlay_struct& l = xdeg[0][0].tex_layers.front();
  EXPECT_EQ(l.layer_surface, encode_surface(0, 2.0f, 0.1f, 8.0f, 0.05f));
  EXPECT_EQ(l.dl_group, nullptr) << "finished: the group is sealed";
  EXPECT_GE(l.scene_buckets_max_layer, 1);
}

// The region driver takes both tiles from the package the scenery list names, as a region load
// does: each answers its heights on either side of the seam.
TEST_F(ZadTile, TheRegionDriverLoadsNeighbouringTilesFromAPackage) {
  env_.put_tile(42, -72, ZADS_ComposeTile(scene_at(42, -72)).bytes);
  const zad_scene_tile_struct east = ZADS_ComposeTile(scene_at(42, -71));
  env_.put_tile(42, -71, east.bytes);
  const std::vector<std::string> saved = scenery_packages;
  scenery_packages = {env_.pkg};
  IO_scene(0, 42, 0, -72, 0);
  IO_scene(0, 42, 0, -71, 1);
  scenery_packages = saved;
  finish_degree(xdeg[0][0]);
  finish_degree(xdeg[1][0]);
  EXPECT_TRUE(env_.error_log().find("ZAD") == std::string::npos) << env_.error_log();
  ASSERT_EQ(xdeg[0][0].tex_layers.size(), 1u);
  ASSERT_EQ(xdeg[1][0].tex_layers.size(), 1u);
  EXPECT_GE(xdeg[1][0].tex_layers.front().scene_buckets_max_layer, 1);

  const double tol = east.elevation_step_m + cell_sag_m() + 1e-3;
  const double cell = 1.0 / 128.0;
  const long finds_before = ren.num_ins_finds + ren.num_fas_finds + ren.num_slo_finds;
  EXPECT_LE(height_error(42.0 + 40 * cell, -72.0 + 70 * cell), tol);
  EXPECT_LE(height_error(42.0 + 40.5 * cell, -71.0 + 70.5 * cell), tol);
  EXPECT_LE(height_error(42.5 + 0.25 * cell, -71.0 - 0.25 * cell), tol);
  EXPECT_LE(height_error(42.5 + 0.25 * cell, -71.0 + 0.25 * cell), tol);
  EXPECT_GE(ren.num_ins_finds + ren.num_fas_finds + ren.num_slo_finds - finds_before, 4);
}

TEST_F(ZadTile, ReloadGivesTheSameTile) {
  env_.put_tile(42, -72, ZADS_ComposeTile(scene_at(42, -72)).bytes);
  auto snapshot = [&]() {
    std::vector<float> out;
    for (const xlay_struct& l : xdeg[0][0].tex_layers) out.push_back(static_cast<float>(l.plane_tex_ref));
    for (float lat = 42.05f; lat < 43.0f; lat += 0.1f) {
      double x, y, z;
      xdob_xyz_with_latlonel(&x, &y, &z, lat, -71.5, 0);
      out.push_back(return_terrain_y(static_cast<float>(x), static_cast<float>(z), 26));
    }
    return out;
  };
  ASSERT_EQ(load(42, -72, 0, 0), 1);
  finish_degree(xdeg[0][0]);
  const std::vector<float> first = snapshot();
  clear_degree(xdeg[0][0]);
  ASSERT_EQ(load(42, -72, 0, 0), 1);
  finish_degree(xdeg[0][0]);
  EXPECT_EQ(snapshot(), first);
}

TEST_F(ZadTile, FailuresLeaveTheTileAsCleared) {
  // Missing tile: 0 and nothing logged.
  EXPECT_EQ(load(42, -72, 0, 0), 0);
  EXPECT_EQ(env_.error_log(), "");

  // A bad cookie: one line with the code and its name.
  zad_scene_struct s = scene_at(42, -72);
  s.grid = 17;
  s.patch_cells = 8;
  std::string bad = ZADS_ComposeTile(s).bytes;
  bad[0] = 'X';
  const std::string path = env_.put_tile(42, -72, bad);
  EXPECT_EQ(load(42, -72, 0, 0), 0);
  EXPECT_EQ(env_.error_log(), "ZAD load failed, file=" + path + ", err=5 (zad_ErrBadCookie).\n");
  EXPECT_TRUE(xdeg[0][0].tex_layers.empty());

  // A patch naming a terrain past the table: the refusal line, once.
  s.terrain_of = [](int prow, int pcol, const void*) { return prow == 0 && pcol == 1 ? 3 : 0; };
  env_.put_tile(42, -72, ZADS_ComposeTile(s).bytes);
  const size_t before = env_.error_log().size();
  EXPECT_EQ(load(42, -72, 0, 0), 0);
  EXPECT_EQ(env_.error_log().substr(before),
            "ZAD tile refused, file=" + path + ": a patch names terrain 3 of 1\n");
  EXPECT_TRUE(xdeg[0][0].tex_layers.empty());
  EXPECT_TRUE(xdeg[0][0].ytest_buckets.Empty());

  // Too many vertices for the limit: refused before anything is allocated.
  s.terrain_of = nullptr;
  env_.put_tile(42, -72, ZADS_ComposeTile(s).bytes);
  const int64_t old = ZAD_SetVertexLimit(100);
  EXPECT_EQ(load(42, -72, 0, 0), 0);
  ZAD_SetVertexLimit(old);
  EXPECT_NE(env_.error_log().find("ZAD tile refused"), std::string::npos);
  EXPECT_TRUE(xdeg[0][0].tex_layers.empty());

  // After each failure the tile takes the next source normally.
  EXPECT_EQ(load(42, -72, 0, 0), 1);
  finish_degree(xdeg[0][0]);
  EXPECT_LE(height_error(42.5, -71.5), 0.05);
}

TEST_F(ZadTile, PartsOfTheTileWithoutLayers) {
  // Only virtual-ortho terrain: every patch skipped, no layer left.
  zad_scene_struct s = scene_at(42, -72);
  s.grid = 17;
  s.patch_cells = 8;
  s.terrain = {"terrain_VirtualOrtho00"};
  env_.put_tile(42, -72, ZADS_ComposeTile(s).bytes);
  ASSERT_EQ(load(42, -72, 0, 0), 1);
  EXPECT_TRUE(xdeg[0][0].tex_layers.empty());
  EXPECT_TRUE(xdeg[0][0].ytest_buckets.Empty());
  finish_degree(xdeg[0][0]);
  clear_degree(xdeg[0][0]);

  // Overlays on some patches go to the border layer; a terrain without a mask still has one.
  env_.put_ter("terrain/rock.ter", "BASE_TEX rock.png\nBORDER_TEX edge.png\n");
  s.terrain = {"terrain/grass.ter", "terrain/rock.ter"};
  s.overlay_of = [](int prow, int pcol, const void*) { return (prow + pcol) % 2 ? 1 : -1; };
  const zad_scene_tile_struct t = ZADS_ComposeTile(s);
  EXPECT_EQ(t.overlays, 2);
  env_.put_tile(42, -72, t.bytes);
  ASSERT_EQ(load(42, -72, 0, 0), 1);
  ASSERT_EQ(xdeg[0][0].tex_layers.size(), 2u);
  EXPECT_EQ(xdeg[0][0].tex_layers.back().has_border_mask, 1);
  finish_degree(xdeg[0][0]);
}

TEST(ZadScene, SameDescriptionSameBytesAndExactEdges) {
  zad_scene_struct s;
  s.lat_sw = -34;
  s.lon_sw = 150;
  s.height_m = tilted;
  s.grid = 9;
  s.patch_cells = 4;
  s.tex_coords = true;
  s.blend_level = true;
  s.creation_agent = "Aviorna Scenery Creator 0.9";
  const zad_scene_tile_struct a = ZADS_ComposeTile(s), b = ZADS_ComposeTile(s);
  EXPECT_EQ(a.bytes, b.bytes);
  EXPECT_EQ(a.patches, 4);
  EXPECT_EQ(a.vertices, 4 * 4 * 10);
  EXPECT_EQ(ZADS_TileRelativePath(-34, 150), "-40+150/-34+150.zad");
  EXPECT_EQ(ZADS_TileRelativePath(42, -72), "+40-080/+42-072.zad");
  std::string helper;
  return_latlon_str_ENV(42, -72, &helper);
  EXPECT_EQ(helper, "+40-080\\+42-072.zad");
}

}  // namespace
