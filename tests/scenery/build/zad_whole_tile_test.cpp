// Whole composer tiles with every kind through read_ZAD_file: terrain, placed objects with
// library variants, roads with a power line and lamps, facades and forests sharing textures,
// and a navaid, filed into the layers a finished tile draws from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "platform/random.h"
#include "scenery/build/zad_tile.h"
#include "scenery/formats/io_apt_nav.h"
#include "tests/scenery/build/zad_tile_fixture.h"

namespace {

// A sloping plane: it rises 30 m per degree north and 20 m per degree east from 200 m at 42, -72.
// The point 42.4, -71.6, checked below, comes to 200 + 12 + 8 = 220 m.
double gentle(double lat, double lon, const void*) { return 200.0 + 30.0 * (lat - 42.0) + 20.0 * (lon + 72.0); }

// The %d takes the TWO_SIDED value. The fixture prints it once with 0 and once with 1, so the two
// facades differ in that alone and ask for the same wall texture.
const char* const kFacade =
    "A\n800\nFACADE\nTEXTURE wall.png\nRING 1\nTWO_SIDED %d\nLOD 0 5000\n  ROOF 0 0\n  ROOF 1 1\n"
    "  WALL 0 1000\n    SCALE 10 10\n    ROOF_SLOPE 0\n    CENTER 0 1\n    MIDDLE 0 1\n";

// Counts by gathering: the contents of the buckets in each layer go into one vector, whose size is
// the answer.
template <class T, class Tr>
size_t count_items(const XBuckets<T, Tr>& b) {
  std::vector<T> out;
  using pair = std::pair<const XBuckets<T, Tr>*, std::vector<T>*>;
  // The callback captures nothing, so the buckets and the output vector reach it through this
  // pair. It lives on the stack and must outlast the iteration.
  pair ctx{&b, &out};
  for (int lev = 0; lev < b.GetLayerCount(); ++lev)
    b.template IterateBucketLayer<pair*, int>(
        lev, [](unsigned id, pair* c, int) { c->first->GetOneBucket(id, *c->second); }, &ctx, 0);
  return out.size();
}

// Loads go into the global xdeg[0][0], so a test that loads again, or ends, calls clear_degree
// first. Pointers into its layers must not be used after that.
class ZadWholeTile : public ::testing::Test {
 protected:
  // Copies the global nav list before the body replaces it; the destructor puts the copy back.
  ZadWholeTile() : navs_(vec_nav) {
    env_.put_ter("terrain/grass.ter", "BASE_TEX grass.png\n");
    env_.put("objects/house.obj", "obj");
    // Three exports under one virtual name give lib/tree.obj three variants to choose from, while
    // objects/house.obj has just itself.
    env_.put("library.txt",
             "I\n800\nLIBRARY\nEXPORT lib/tree.obj objects/t1.obj\nEXPORT lib/tree.obj "
             "objects/t2.obj\nEXPORT lib/tree.obj objects/t3.obj\n");
    for (const char* t : {"objects/t1.obj", "objects/t2.obj", "objects/t3.obj"}) env_.put(t, "obj");
    // Road type 1 carries the lamp and type 2 the wire. The two chains in scene() use one type
    // each, so both kinds come out of one tile.
    env_.put("roads/roads.net",
             "I\n800\nROADS\nTEXTURE 0 road.png\nROAD_TYPE 1 8 50 0 1 1 1\nSEGMENT 0 5000 0 0 0 1 0 1\n"
             "OBJECT lamp.obj 1 0 1 100 0\nROAD_TYPE 2 12 50 0 1 1 1\nSEGMENT 0 5000 0 0 0 1 0 1\n"
             "WIRE 0 3000 0.5 10 0.3\n");
    env_.put("roads/lamp.obj", "obj");
    char buf[512];
    std::snprintf(buf, sizeof buf, kFacade, 0);
    env_.put("f/one.fac", buf);
    std::snprintf(buf, sizeof buf, kFacade, 1);
    env_.put("f/two.fac", buf);
    env_.put("t/a.for", "I\n800\nFOREST\nTREE tree.obj 1 2 3\nX_SPACE 50\nY_SPACE 50\n");
    env_.put("t/b.for", "I\n800\nFOREST\nTREE tree.obj 1 2 3\nX_SPACE 40\nY_SPACE 40\n");
    env_.put("t/tree.obj", "obj");
    // Comes after the files above are written; a test that adds a definition later has to scan
    // again.
    env_.scan();
    // Every model the door makes: one texture, a one-triangle level.
    env_.door.model.tex_ref_1 = 3000;
    vec_lod_struct lod;
    lod.dis_near_sqr = 0.0f;
    lod.dis_far_sqr = -1.0f;
    lod.vec_act = {{3, {}}, {15, {0, 0, 0, 0, 0, 0}}, {15, {1, 5, 0, 1, 0, 0}},
                   {15, {0, 5, 1, 0, 1, 0}}, {19, {}}};
    env_.door.model.lods = {lod};
    vec_nav.clear();
    // Empty records fill the first NAV_SHIP_RECORDS places, so the VOR is the first record behind
    // them.
    for (int i = 0; i < NAV_SHIP_RECORDS; ++i) vec_nav.push_back(vec_nav_struct{});
    vec_nav_struct vor;
    vor.type = 3;
    vor.lat = 42.4f;
    vor.lon = -71.6f;
    vec_nav.push_back(vor);
    // Puts the generator in a known state, so variant choices do not depend on which tests ran
    // before.
    PLAT_rand_reset();
  }
  ~ZadWholeTile() override { vec_nav = navs_; }

  // Returned by value, so a test can change its own copy. A grid of 33 has 32 cells a side, which
  // at 8 cells a patch makes 4 by 4 patches.
  zad_scene_struct scene() const {
    zad_scene_struct s;
    s.lat_sw = 42;
    s.lon_sw = -72;
    s.height_m = gentle;
    s.grid = 33;
    s.patch_cells = 8;
    s.terrain = {"terrain/grass.ter"};
    s.objects = {"objects/house.obj", "lib/tree.obj"};
    s.networks = {"roads/roads.net"};
    s.polygons = {"f/one.fac", "f/two.fac", "t/a.for", "t/b.for"};
    // Definitions 0 and 1 alternate. Since 37 and 91 share no factor with 300, no two objects get
    // the same longitude or latitude, and all stay inside the tile: i = 10 gives -71.9 + 0.8 * 70
    // / 300 = -71.713 and 42.1 + 0.8 * 10 / 300 = 42.127.
    for (int i = 0; i < 300; ++i)
      s.placed.push_back({i % 2, -71.9 + 0.8 * ((i * 37) % 300) / 300.0,
                          42.1 + 0.8 * ((i * 91) % 300) / 300.0, (i * 13) % 360 * 1.0});
    // The first chain ends where the second starts, at -71.6, 42.5, and both give that point the
    // same last value, 2.
    s.chains.push_back({0, 1, {{-71.8, 42.5, 250, 1}, {-71.7, 42.52, 250, 0}, {-71.6, 42.5, 250, 2}}});
    s.chains.push_back({0, 2, {{-71.6, 42.5, 250, 2}, {-71.5, 42.6, 250, 3}}});
    auto square = [](double lon, double lat, double d) {
      return std::vector<std::pair<double, double>>{
          {lon, lat}, {lon + d, lat}, {lon + d, lat + d}, {lon, lat + d}};
    };
    // The first value indexes s.polygons, so the one-sided facade comes before the two-sided one;
    // the layer check on their shared wall texture depends on that order.
    s.shapes.push_back({0, 20, {square(-71.3, 42.3, 0.0005)}});
    s.shapes.push_back({1, 30, {square(-71.2, 42.3, 0.0005), square(-71.1, 42.3, 0.0005)}});
    s.shapes.push_back({2, 0, {square(-71.3, 42.7, 0.005)}});
    // The second ring lies inside the first, unlike the second facade's two rings, which stand
    // apart.
    s.shapes.push_back({3, 0, {square(-71.2, 42.7, 0.005), square(-71.198, 42.702, 0.001)}});
    return s;
  }
  int load() { return read_ZAD_file(42, 0, -72, 0, env_.pkg); }
  // The side flag is needed because objects and forests share texture 3000. Gives the first match,
  // or null when the tile has no such layer.
  const xlay_struct* layer(int plane, unsigned char two_sided) const {
    for (const xlay_struct& l : xdeg[0][0].tex_layers)
      if (l.plane_tex_ref == plane && l.two_sided == two_sided) return &l;
    return nullptr;
  }

  zad_tile_env_class env_;
  std::vector<vec_nav_struct> navs_;
};

TEST_F(ZadWholeTile, EveryKindLandsInItsLayers) {
  env_.put_tile(42, -72, ZADS_ComposeTile(scene()).bytes);
  ASSERT_EQ(load(), 1) << env_.error_log();
  finish_degree(xdeg[0][0]);
  EXPECT_EQ(env_.error_log().find("ZAD"), std::string::npos) << env_.error_log();
  const xdeg_struct& d = xdeg[0][0];

  // Objects, lamps and the VOR share the models' one day texture: one object layer.
  const xlay_struct* objects = layer(3000, 0);
  ASSERT_NE(objects, nullptr);
  const size_t placed = count_items(objects->objct_buckets);
  // 300 objects and the VOR make 301, so passing this takes at least one lamp as well.
  EXPECT_GT(placed, 301u) << "300 objects, the VOR and the lamps";
  EXPECT_GT(objects->objct_buckets_max_layer, 0);

  // Roads: the road texture's layer and the power-line layer, both with patches.
  const int road_tex = env_.door.refs.at(env_.pkg + "roads/road.png");
  const xlay_struct* roads = layer(road_tex, 1);
  const xlay_struct* wires = layer(349, 1);
  ASSERT_NE(roads, nullptr);
  ASSERT_NE(wires, nullptr);
  EXPECT_EQ(roads->on_sectional, 1);
  EXPECT_EQ(wires->project_texes, 1);
  EXPECT_GT(count_items(roads->scene_buckets), 0u);
  EXPECT_GT(count_items(wires->scene_buckets), 0u);

  // The facades share their wall texture: made one-sided, turned two-sided by the second.
  const int wall = env_.door.refs.at(env_.pkg + "f/wall.png");
  const xlay_struct* facades = layer(wall, 1);
  ASSERT_NE(facades, nullptr);
  EXPECT_EQ(layer(wall, 0), nullptr);
  EXPECT_GT(count_items(facades->scene_buckets), 0u);
  // The forests: one two-sided layer of the tree texture, with the trees' patches.
  const xlay_struct* forests = layer(3000, 1);
  ASSERT_NE(forests, nullptr);
  EXPECT_GT(count_items(forests->scene_buckets), 0u);
  int forest_layers = 0;
  // layer() stops at its first match and would hide a second forest layer, so the matches are
  // counted here.
  for (const xlay_struct& l : d.tex_layers) forest_layers += l.plane_tex_ref == 3000 && l.two_sided;
  EXPECT_EQ(forest_layers, 1);

  // Objects stand on the terrain.
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, 42.4, -71.6, gentle(42.4, -71.6, nullptr));
  EXPECT_NEAR(return_terrain_y(static_cast<float>(x), static_cast<float>(z), 26), y, 1.0);
  clear_degree(xdeg[0][0]);
}

TEST_F(ZadWholeTile, VariantsAndDensities) {
  // Density 3 keeps what the table says; density 0 nothing at all of objects and polygons.
  env_.put_tile(42, -72, ZADS_ComposeTile(scene()).bytes);
  // A missing layer counts as 0, so a load that files no object does not dereference null.
  auto objects_filed = [&]() {
    const xlay_struct* l = layer(3000, 0);
    return l ? count_items(l->objct_buckets) : 0u;
  };
  // The density is set before the load, and the tile is cleared between loads so that the counts
  // do not add up.
  env_.draw_objs_06 = 6;
  ASSERT_EQ(load(), 1);
  const size_t all = objects_filed();
  clear_degree(xdeg[0][0]);
  env_.draw_objs_06 = 3;
  ASSERT_EQ(load(), 1);
  const size_t some = objects_filed();
  EXPECT_LT(some, all);
  EXPECT_GT(some, 0u);
  clear_degree(xdeg[0][0]);
  env_.draw_objs_06 = 0;
  // The lamps come with the roads, so roads must be off too before the VOR can be the one object
  // left.
  env_.draw_vecs_03 = 0;
  ASSERT_EQ(load(), 1);
  EXPECT_EQ(objects_filed(), 1u) << "only the VOR";
  ASSERT_NE(layer(349, 1), nullptr);
  EXPECT_EQ(count_items(layer(349, 1)->scene_buckets), 0u) << "no roads: the layer stays empty";
  clear_degree(xdeg[0][0]);
}

TEST_F(ZadWholeTile, ASingleVariantDrawsNoRandomNumber) {
  zad_scene_struct s = scene();
  s.objects = {"objects/house.obj"};
  // The table now holds one definition, so the half of the placements that named definition 1
  // would get the tile refused.
  for (auto& p : s.placed) p.def = 0;
  s.polygons.clear();
  s.shapes.clear();
  env_.put_tile(42, -72, ZADS_ComposeTile(s).bytes);
  // After the load the next number must be the first of the sequence. Had the load drawn one,
  // PLAT_rand would give the second here.
  PLAT_rand_reset();
  ASSERT_EQ(load(), 1);
  const int next = PLAT_rand();
  PLAT_rand_reset();
  EXPECT_EQ(next, PLAT_rand()) << "the generator was not touched";
  // No polygons: no facade or forest layer.
  EXPECT_EQ(layer(3000, 1), nullptr);
  clear_degree(xdeg[0][0]);
}

TEST_F(ZadWholeTile, RefusedAndTerrainlessTiles) {
  // An object naming a definition past the table: refused, logged, left as cleared.
  zad_scene_struct s = scene();
  // The table has two definitions, so 9 is out of range; the other 299 placements are valid, yet
  // the whole tile must go.
  s.placed[7].def = 9;
  const std::string path = env_.put_tile(42, -72, ZADS_ComposeTile(s).bytes);
  EXPECT_EQ(load(), 0);
  EXPECT_NE(env_.error_log().find("ZAD tile refused, file=" + path +
                                  ": an object names definition 9 of 2"),
            std::string::npos)
      << env_.error_log();
  EXPECT_TRUE(xdeg[0][0].tex_layers.empty());
  EXPECT_TRUE(xdeg[0][0].road_data.final_chains[0][0].empty());

  // A tile of objects and roads alone: the box from its corners, objects on the sphere.
  s = scene();
  s.terrain_patches = false;
  env_.put_tile(42, -72, ZADS_ComposeTile(s).bytes);
  ASSERT_EQ(load(), 1) << env_.error_log();
  finish_degree(xdeg[0][0]);
  const xlay_struct* objects = layer(3000, 0);
  ASSERT_NE(objects, nullptr);
  EXPECT_GT(count_items(objects->objct_buckets), 300u);
  double x, y, z;
  // With no terrain patches the ground is expected at elevation 0, not at the heights of gentle().
  xdob_xyz_with_latlonel(&x, &y, &z, 42.5, -71.5, 0.0);
  EXPECT_NEAR(return_terrain_y(static_cast<float>(x), static_cast<float>(z), 26), y, 0.5);
  clear_degree(xdeg[0][0]);
}

TEST_F(ZadWholeTile, AnUnplantableForestIsLoggedOncePerTile) {
  env_.put("t/bare.for", "I\n800\nFOREST\nTREE tree.obj 1 2 3\nX_SPACE 0\nY_SPACE 40\n");
  env_.scan();
  zad_scene_struct s = scene();
  // Lands at index 4, behind the four polygons of scene(); the shapes below and the expected log
  // line use that number.
  s.polygons.push_back("t/bare.for");
  auto square = [](double lon, double lat) {
    return std::vector<std::pair<double, double>>{
        {lon, lat}, {lon + 0.005, lat}, {lon + 0.005, lat + 0.005}, {lon, lat + 0.005}};
  };
  // Two shapes use the same definition, so logging per shape would write the line twice and fail
  // the last check.
  s.shapes.push_back({4, 0, {square(-71.6, 42.2)}});
  s.shapes.push_back({4, 0, {square(-71.5, 42.2)}});
  env_.put_tile(42, -72, ZADS_ComposeTile(s).bytes);
  ASSERT_EQ(load(), 1);
  // Pushes out what the log still buffers before it is read back.
  xer.flush();
  const std::string log = env_.error_log();
  const std::string line = "Forest definition 4 of tile lat=42, lon=-72 plants nothing: its X_SPACE is not a number above 0.\n";
  const size_t at = log.find(line);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "once per definition and tile";
  clear_degree(xdeg[0][0]);
}

}  // namespace
