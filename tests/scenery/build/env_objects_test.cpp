// Objects of legacy tiles: the model each record picks (building bands on the corrected heading,
// the custom objects of the package), the placements and texture pairs collected, the names and
// headings from the file made safe, and the hand-off that sets each object on the ground.
#include <cmath>

#include "scenery/build/env_texturing.h"
#include "scenery/build/env_tile_internal.h"
#include "scenery/build/zad_load_state.h"
#include "tests/scenery/build/env_fixture.h"

namespace {

using env_fixture::EnvTest;

class EnvObjectsTest : public EnvTest {
 protected:
  // The region's middle longitude, where the heading correction is 0 (tile slot [1][0]).
  static constexpr float kMidLon = -117.5f;

  env_tile_ctx_struct ctx() const {
    env_tile_ctx_struct c;
    c.lat_file = 33, c.lon_file = -118, c.lat_os = 0, c.lon_os = 1;
    c.in_package = pkg, c.env_path = kPath;
    return c;
  }
  // The objects step alone over the records.
  void build(const std::vector<env_object_struct>& objects) {
    env_sections_struct s;
    s.objects = objects;
    ENV_begin_objects();
    ENV_build_objects(s, ctx());
  }
  static env_object_struct O(int type, float hdg, float lat = 33.5f, float lon = kMidLon,
                             const char* name = "") {
    env_object_struct o;
    o.type = type, o.lat = lat, o.lon = lon, o.hdg = hdg;
    std::snprintf(o.name, sizeof o.name, "%s", name);
    return o;
  }
  std::string model_path(int placement) const {
    return vec_mod[ENV_ZAD_to_SIM()[ENV_object_instances()[placement].M_ZAD]].path;
  }
};

TEST_F(EnvObjectsTest, TypesAndBuildingBandsPickTheirModels) {
  struct row {
    int type;
    float hdg;
    const char* model;
  } rows[] = {
      {2, 149.9f, "lib/legacy/small_building.obj"}, {2, 150.0f, "lib/legacy/big_building1.obj"},
      {2, 200.0f, "lib/legacy/big_building2.obj"},  {2, 250.0f, "lib/legacy/big_building3.obj"},
      {2, 300.0f, "lib/legacy/big_building4.obj"},  {2, 720.0f, "lib/legacy/big_building4.obj"},
      {2, -0.001f, "lib/legacy/small_building.obj"}, {3, 10.0f, "lib/legacy/radio_tower.obj"},
      {5, 0.0f, "lib/legacy/smoke_stack.obj"},      {6, 0.0f, "lib/legacy/smoke_stack.obj"},
  };
  std::vector<env_object_struct> objects;
  for (const row& r : rows) objects.push_back(O(r.type, r.hdg));
  objects.push_back(O(7, 0.0f));  // no model: dropped
  build(objects);
  ASSERT_EQ(ENV_object_instances().size(), std::size(rows));
  for (size_t k = 0; k < std::size(rows); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(model_path(int(k)), rows[k].model);
    const io_objct_struct& p = ENV_object_instances()[k];
    EXPECT_EQ(p.M_ZAD, int(k));
    EXPECT_EQ(p.psi, rows[k].hdg);  // corrected by 0 here
    EXPECT_EQ(p.calc_y, 1);
    EXPECT_EQ(p.xyz[1], 0.0f);
  }
  // Types 5 and 6 share one model, loaded once.
  EXPECT_EQ(ENV_ZAD_to_SIM()[8], ENV_ZAD_to_SIM()[9]);
  int smoke_loads = 0;
  for (const auto& c : door->calls_of("build_obs_lib")) smoke_loads += c.path == "lib/legacy/smoke_stack.obj";
  EXPECT_EQ(vec_mod_index.count("lib/legacy/smoke_stack.obj"), 1u);
  EXPECT_EQ(smoke_loads, 2);  // asked per record, made once

  // Away from the middle the heading is corrected by z_north_os.
  build({O(2, 10.0f, 33.5f, -117.9f)});
  ASSERT_EQ(ENV_object_instances().size(), 1u);
  EXPECT_FLOAT_EQ(ENV_object_instances()[0].psi, z_north_os(33.5f, -117.9f) + 10.0f);
}

TEST_F(EnvObjectsTest, TexturePairsAndMissingModels) {
  door->model.tex_ref_1 = 2000, door->model.tex_ref_2 = 2001;
  build({O(3, 0.0f)});
  door->model.tex_ref_2 = 2002;  // a later model of the same texture: its lit texture wins
  build({O(3, 0.0f), O(5, 0.0f), O(5, 1.0f)});
  EXPECT_EQ(ENV_object_instances().size(), 3u);
  EXPECT_EQ(ENV_tex_refs(), (std::map<int, int>{{2000, 2002}}));

  // A model the library lacks is dropped without a word.
  door->missing_objects.insert("lib/legacy/radio_tower.obj");
  build({O(3, 0.0f), O(5, 0.0f)});
  ASSERT_EQ(ENV_object_instances().size(), 1u);
  EXPECT_EQ(model_path(0), "lib/legacy/smoke_stack.obj");
  EXPECT_TRUE(alerts_->alerts.empty());
  EXPECT_EQ(log(), "");
}

TEST_F(EnvObjectsTest, CustomObjectsStayInsideThePackageFolder) {
  const std::string long_name(150, 'n');
  build({O(8, 0.0f, 33.5f, kMidLon, "tower"), O(8, 0.0f, 33.5f, kMidLon, "../../escape"),
         O(8, 0.0f, 33.5f, kMidLon, "sub:dir"), O(8, 0.0f, 33.5f, kMidLon, long_name.c_str())});
  const auto calls = door->calls_of("build_obs");
  ASSERT_EQ(calls.size(), 2u);
  // Relative to the program folder, which holds the package.
  EXPECT_EQ(calls[0].path, "pkg/custom objects:tower.obj");
  EXPECT_EQ(calls[0].args, (std::vector<int>{1, 0}));
  EXPECT_EQ(calls[1].path, "pkg/custom objects:" + long_name + ".obj");
  EXPECT_EQ(ENV_object_instances().size(), 2u);
  const std::string line = log();
  EXPECT_NE(line.find("Legacy tile tile.env: a custom object lies outside its package folder"),
            std::string::npos);
  EXPECT_EQ(line.find('\n'), line.size() - 1);  // one line per tile

  // A package outside the program folder: dropped, not cut at the wrong place.
  env_sections_struct s;
  s.objects = {O(8, 0.0f, 33.5f, kMidLon, "tower")};
  env_tile_ctx_struct c = ctx();
  c.in_package = "/elsewhere/pkg/";
  door->calls.clear();
  ENV_begin_objects();
  ENV_build_objects(s, c);
  EXPECT_TRUE(door->calls_of("build_obs").empty());
  EXPECT_TRUE(ENV_object_instances().empty());
}

TEST_F(EnvObjectsTest, AHeadingThatIsNotANumberCountsAsZero) {
  build({O(2, std::nanf("")), O(2, INFINITY), O(2, 160.0f)});
  ASSERT_EQ(ENV_object_instances().size(), 3u);
  EXPECT_EQ(ENV_object_instances()[0].psi, 0.0f);
  EXPECT_EQ(ENV_object_instances()[1].psi, 0.0f);
  EXPECT_EQ(model_path(0), "lib/legacy/small_building.obj");
  const std::string line = log();
  EXPECT_NE(line.find("an object heading is not a number"), std::string::npos);
  EXPECT_EQ(line.find('\n'), line.size() - 1);
}

TEST_F(EnvObjectsTest, TheHandOffSetsEachObjectOnTheGround) {
  door->model.tex_ref_1 = 2000;
  envw_tile_struct t = ENVW_tile(0, 33, -118, [](int i, int j) { return 200 + i + 2 * j; },
                                 [](int, int) { return 10; });
  t.objects = {{2, 33.5f, kMidLon, 10.0f, ""}, {2, 33.25f, -117.75f, 10.0f, ""}, {7, 33.1f, -117.1f, 0, ""}};
  ASSERT_EQ(read(ENVW_write(t), 33, -118, 0, 1), 1);
  // The lists are emptied after the read.
  EXPECT_TRUE(ENV_object_instances().empty());
  const xdeg_struct& deg = xdeg[1][0];
  std::vector<scene_objct_struct*> placed;
  for (const xlay_struct& l : deg.tex_layers)
    if (l.plane_tex_ref == 2000)
      for (scene_objct_struct* o : env_fixture::env_filed_items(l.objct_buckets)) placed.push_back(o);
  ASSERT_EQ(placed.size(), 2u);
  for (const scene_objct_struct* o : placed) {
    int ir = 0, jr = 0;
    EXPECT_NEAR(o->xyz[1], find_local_y(o->xyz[0], o->xyz[2], &ir, &jr), 0.5f);
    EXPECT_NE(o->xyz[1], 0.0f);
    EXPECT_EQ(vec_mod[o->M_SIM].path, "lib/legacy/small_building.obj");
  }
}

}  // namespace
