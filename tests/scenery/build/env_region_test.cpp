// Legacy tiles loaded by the tile loader from package folders of a temporary tree: the package
// order, the ground height and wetness the flight model's terrain query answers over a legacy
// tile, and the seams between neighbouring tiles.
#include <cmath>

#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/contact/terrain_query.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/region_load.h"
#include "tests/scenery/build/env_fixture.h"

namespace {

using env_fixture::EnvTest;

class EnvRegionTest : public EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    handle_edge(0, 0, nullptr, nullptr, EDGE_CLEAR_ALL);
  }
  void TearDown() override {
    scenery_packages.clear();
    EnvTest::TearDown();
  }
  // Heights on a slope, metres, of the tile with south-west corner lon.
  static envw_tile_struct sloped(int lon) {
    return ENVW_tile(0, 33, lon, [](int i, int j) { return 300 + i + 2 * j; },
                     [](int, int) { return 10; });
  }
};

TEST_F(EnvRegionTest, ALegacyTileOfALaterPackageSuppliesItsSlot) {
  const std::string empty = pkg + "../empty/";
  std::filesystem::create_directories(empty);
  ENVW_write_package(sloped(-119), pkg);
  scenery_packages = {empty, pkg};
  IO_scene(0, 33, 0, -119, 0);
  ASSERT_GT(xdeg[0][0].tex_layers.size(), 1u);  // not the default tile's one water layer
  EXPECT_TRUE(alerts_->alerts.empty());

  // The terrain query finds the tile's own triangles: at the vertices and inside the cells it
  // answers the mesh's height.
  for (int k = 0; k < 8; ++k) {
    const int i = 20 + 15 * k, j = 20 + 20 * k;  // away from the region's outer band
    SCOPED_TRACE(k);
    const float* v = plane_xyz7[i][j];
    EXPECT_NEAR(return_terrain_y(v[0], v[2], 26), v[1], 0.01f);
    // A third of the way into the cell's north-west triangle (SW, NW, NE).
    const float* nw = plane_xyz7[i][j + 1];
    const float* ne = plane_xyz7[i + 1][j + 1];
    const float x = (v[0] + nw[0] + ne[0]) / 3, y = (v[1] + nw[1] + ne[1]) / 3,
                z = (v[2] + nw[2] + ne[2]) / 3;
    EXPECT_NEAR(return_terrain_y(x, z, 26), y, 0.01f);
  }
}

TEST_F(EnvRegionTest, NeighbouringLegacyTilesMeetAtTheirSeam) {
  ENVW_write_package(sloped(-119), pkg);
  ENVW_write_package(sloped(-118), pkg);
  scenery_packages = {pkg};
  IO_scene(0, 33, 0, -119, 0);
  IO_scene(0, 33, 0, -118, 1);
  // The seam's vertices are the east tile's west column; just either side of it the heights
  // agree.
  for (int j = 7; j < 200; j += 31) {
    SCOPED_TRACE(j);
    const float* v = plane_xyz7[0][j];
    const float west = return_terrain_y(v[0] - 0.05f, v[2], 26);
    const float east = return_terrain_y(v[0] + 0.05f, v[2], 26);
    EXPECT_NEAR(west, east, 0.02f);  // the slope across 0.1 m
    EXPECT_NEAR(east, v[1], 0.05f);
  }
}

TEST_F(EnvRegionTest, WaterCellsAnswerWetAndLandStaysDry) {
  // Lake (15) over the cells of the height-test block (2, 2): cells 30..44 east, 40..59 north.
  auto lake = [](int i, int j) { return i >= 30 && i < 45 && j >= 40 && j < 60 ? 15 : 10; };
  ENVW_write_package(ENVW_tile(0, 33, -119, [](int i, int j) { return 300 + i + 2 * j; }, lake),
                     pkg);
  scenery_packages = {pkg};
  IO_scene(0, 33, 0, -119, 0);
  EXPECT_TRUE(alerts_->alerts.empty());
  const struct {
    int i, j, wet;
  } cases[] = {{37, 50, 1}, {31, 41, 1}, {44, 58, 1}, {67, 50, 0}, {37, 80, 0}, {20, 20, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.i << " " << c.j);
    // The middle of the cell, between its south-west and north-east vertices.
    const float* sw = plane_xyz7[c.i][c.j];
    const float* ne = plane_xyz7[c.i + 1][c.j + 1];
    const float x = (sw[0] + ne[0]) / 2, y = (sw[1] + ne[1]) / 2, z = (sw[2] + ne[2]) / 2;
    EXPECT_EQ(terrain_is_wet(x, z, 26), c.wet);
    // Wet or dry, the ground is the tile's mesh.
    EXPECT_NEAR(return_terrain_y(x, z, 26), y, 0.01f);
  }
}

}  // namespace
