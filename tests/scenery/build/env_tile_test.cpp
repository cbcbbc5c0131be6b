// The legacy tile spine over a package folder: finding the tile by its name, what an accepted
// and a refused tile leave behind, and the tile slot it never writes.
#include "tests/scenery/build/env_fixture.h"

namespace {

using env_fixture::EnvTest;

TEST_F(EnvTest, ATileInAPackageIsFoundReadAndMeshed) {
  envw_tile_struct t = flat_tile(34, -118, 420);
  t.objects.push_back({2, 34.5f, -117.5f, 0.0f, ""});
  const std::string path = ENVW_write_package(t, pkg);
  EXPECT_NE(path.find("Earth nav data/+30-120/+34-118.env"), std::string::npos);

  EXPECT_EQ(ENV_read_tile(34, 1, -118, 1, pkg), 1);
  EXPECT_EQ(ENV_last_read().version, 650);
  EXPECT_EQ(ENV_last_read().sections.objects.size(), 1u);
  EXPECT_EQ(xyz(0, 0), local(34.0, -118.0, 420.0));
  EXPECT_FALSE(xdeg[1][1].tex_layers.empty());
  EXPECT_FALSE(xdeg[1][1].ytest_buckets.Empty());
  EXPECT_EQ(log(), "");
  clear_degree(xdeg[1][1]);  // as the tile loader does before a slot is loaded again

  // Another package, and another tile of this one, hold nothing: 0, the grids as they were.
  temp_folder_class other;
  EXPECT_EQ(ENV_read_tile(34, 1, -118, 1, other.path()), 0);
  EXPECT_EQ(ENV_read_tile(33, 0, -118, 1, pkg), 0);
  EXPECT_EQ(xyz(0, 0), local(34.0, -118.0, 420.0));

  // The folder and file names are matched without regard to letter case.
  std::filesystem::rename(pkg + "Earth nav data", pkg + "EARTH NAV DATA");
  EXPECT_EQ(ENV_read_tile(34, 1, -118, 1, pkg), 1);
  clear_degree(xdeg[1][1]);

  // A damaged copy of the tile is refused with one line naming the file.
  const std::string damaged = ENVW_cut(ENVW_write(t), size_t(ENVW_grid_end(0) + 10));
  TEST_write_file(pkg + "EARTH NAV DATA/+30-120/+34-118.env", damaged);
  log();
  EXPECT_EQ(ENV_read_tile(34, 1, -118, 1, pkg), 0);
  const std::string line = log();
  EXPECT_EQ(line.rfind("Legacy tile refused, file=", 0), 0u);
  EXPECT_NE(line.find("+34-118.env: the file ends inside its objects or segment lists\n"),
            std::string::npos);
  EXPECT_TRUE(alerts_->alerts.empty());
}

TEST_F(EnvTest, AMarsTileIsLookedForInTheMarsFolder) {
  env.planet = 1;
  ENVW_write_package(flat_tile(-5, 137, 0, 1), pkg);
  EXPECT_EQ(ENV_read_tile(-5, 0, 137, 0, pkg), 1);
  env.planet = 0;
  EXPECT_EQ(ENV_read_tile(-5, 0, 137, 0, pkg), 0);
}

TEST_F(EnvTest, ATileOnlyOfEndRecordsIsTerrainOnly) {
  const envw_tile_struct t = flat_tile();
  ASSERT_EQ(read(t), 1);
  EXPECT_TRUE(ENV_last_read().sections.objects.empty());
  for (const auto& list : ENV_last_read().sections.lists) EXPECT_TRUE(list.empty());
  EXPECT_EQ(ENV_last_read().c_use, static_cast<int>(ENVW_write(t).size()));
}

}  // namespace
