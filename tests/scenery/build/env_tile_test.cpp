// The legacy tile spine over a package folder: finding the tile by its name, what an accepted
// and a refused tile leave behind, and the tile slot it never writes.
#include <array>

#include "scenery/build/env_roads.h"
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

namespace {

using env_fixture::EnvTest;

// What a loaded slot holds, layer by layer: the textures and how many patches and objects each
// files, and the road graph's chains.
std::vector<std::array<size_t, 4>> env_slot_summary(const xdeg_struct& deg) {
  std::vector<std::array<size_t, 4>> out;
  for (const xlay_struct& l : deg.tex_layers)
    out.push_back({size_t(l.plane_tex_ref), size_t(l.plane_bor_ref),
                   env_fixture::env_filed_items(l.scene_buckets).size(),
                   env_fixture::env_filed_items(l.objct_buckets).size()});
  out.push_back({deg.road_data.final_chains[0][0].size(), 0, 0, 0});
  return out;
}

TEST_F(EnvTest, AWholeTileLoadsAndLoadsAgainAlike) {
  door->model.tex_ref_1 = 3000;
  envw_tile_struct t = ENVW_busy_tile(0, 33, -119, 650, 12, 400, 2);
  const int types[] = {2, 3, 5, 6, 8};
  for (size_t k = 0; k < t.objects.size(); ++k) {
    t.objects[k].type = types[k % 5];
    t.objects[k].name = "custom" + std::to_string(k);
  }
  ASSERT_EQ(read(t), 1);
  const auto first = env_slot_summary(xdeg[0][0]);
  size_t patches = 0;
  for (const auto& l : first) patches += l[2];
  EXPECT_GT(patches, 100u);
  // The tile's own objects, beside those the road types place along the roads.
  size_t objects = 0;
  for (const xlay_struct& l : xdeg[0][0].tex_layers)
    for (const scene_objct_struct* o : env_fixture::env_filed_items(l.objct_buckets))
      objects += vec_mod[o->M_SIM].path.find("lamp_post") == std::string::npos;
  EXPECT_EQ(objects, 12u);
  EXPECT_GT(first.back()[0], 0u);  // chains
  EXPECT_GT(xdeg[0][0].tex_layers.size(), 4u);
  EXPECT_TRUE(alerts_->alerts.empty());

  clear_degree(xdeg[0][0]);
  EXPECT_TRUE(xdeg[0][0].tex_layers.empty());
  EXPECT_TRUE(xdeg[0][0].road_data.final_chains[0][0].empty());
  ENV_reset_road_state();
  ASSERT_EQ(read(t), 1);
  EXPECT_EQ(env_slot_summary(xdeg[0][0]), first);
}

}  // namespace
