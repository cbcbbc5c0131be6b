// The default airport's tile composed with the default scenery's content and its files, loaded
// through the tile loader at the lowest densities: the airport's buildings, the water tower and
// the mast survive, the town's facades and the forests are extruded, the highway and the power
// line are laid, and the navaid objects stand at the default navaids.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "platform/random.h"
#include "scenery/build/zad_tile.h"
#include "scenery/formats/io_apt_nav.h"
#include "tests/scenery/build/zad_tile_fixture.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_content.h"
#include "tools/datagen/terrain_gen.h"

namespace {

double sct_height(double lat, double lon, const void*) { return TERRAIN_height(0, lat, lon); }

template <class T, class Tr>
std::vector<T> sct_items(const XBuckets<T, Tr>& b) {
  std::vector<T> out;
  using pair = std::pair<const XBuckets<T, Tr>*, std::vector<T>*>;
  pair ctx{&b, &out};
  for (int lev = 0; lev < b.GetLayerCount(); ++lev)
    b.template IterateBucketLayer<pair*, int>(
        lev, [](unsigned id, pair* c, int) { c->first->GetOneBucket(id, *c->second); }, &ctx, 0);
  return out;
}

class SceneryContentTile : public ::testing::Test {
 protected:
  SceneryContentTile() : navs_(vec_nav) {
    // The start region of the default airport: the tile (34, -118) is its slot (1, 1).
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    EXPECT_EQ(DATAGEN_write_scenery_content(env_.pkg), "");
    env_.put("library.txt", DATAGEN_library_bytes());
    env_.put(DATAGEN_ROAD_NET, DATAGEN_road_net_bytes());
    env_.put_ter("terrain/grass.ter", "BASE_TEX grass.png\n");
    env_.scan();
    env_.door.model.tex_ref_1 = 3000;
    vec_lod_struct lod;
    lod.dis_near_sqr = 0.0f;
    lod.dis_far_sqr = -1.0f;
    lod.vec_act = {{3, {}}, {15, {0, 0, 0, 0, 0, 0}}, {15, {1, 5, 0, 1, 0, 0}},
                   {15, {0, 5, 1, 0, 1, 0}}, {19, {}}};
    env_.door.model.lods = {lod};
    // The navaids as the planet's navigation start-up lists them: the ship records first.
    vec_nav.assign(NAV_SHIP_RECORDS, vec_nav_struct{});
    for (const vec_nav_struct& n : DATAGEN_navaids(0)) vec_nav.push_back(n);

    zad_scene_struct s;
    s.lat_sw = 34;
    s.lon_sw = -118;
    s.height_m = sct_height;
    s.grid = 65;
    s.patch_cells = 16;
    s.terrain = {"terrain/grass.ter"};
    DATAGEN_scenery_tile_content(0, s);
    scene_ = s;
    env_.put_tile(34, -118, ZADS_ComposeTile(s).bytes);
  }
  ~SceneryContentTile() override { vec_nav = navs_; }

  int load(int objects, int roads) {
    env_.draw_objs_06 = objects;
    env_.draw_vecs_03 = roads;
    PLAT_rand_reset();
    return read_ZAD_file(34, 1, -118, 1, env_.pkg);
  }
  xdeg_struct& tile() { return xdeg[1][1]; }
  const xlay_struct* layer(int plane, unsigned char two_sided) {
    for (const xlay_struct& l : tile().tex_layers)
      if (l.plane_tex_ref == plane && l.two_sided == two_sided) return &l;
    return nullptr;
  }
  size_t patches_of(const std::string& texture, unsigned char two_sided) {
    auto it = env_.door.refs.find(env_.pkg + texture);
    if (it == env_.door.refs.end()) return 0;
    const xlay_struct* l = layer(it->second, two_sided);
    return l ? sct_items(l->scene_buckets).size() : 0;
  }
  // Every filed object: its model's path and local position.
  std::vector<std::pair<std::string, scene_objct_struct>> objects() {
    std::vector<std::pair<std::string, scene_objct_struct>> out;
    for (const xlay_struct& l : tile().tex_layers)
      for (const scene_objct_struct* o : sct_items(l.objct_buckets))
        out.push_back({vec_mod[static_cast<size_t>(o->M_SIM)].path, *o});
    return out;
  }

  zad_tile_env_class env_;
  std::vector<vec_nav_struct> navs_;
  zad_scene_struct scene_;
};

TEST_F(SceneryContentTile, TheLowestDensitiesKeepTheAirportTownAndMast) {
  ASSERT_EQ(load(1, 1), 1) << env_.error_log();
  finish_degree(tile());
  EXPECT_EQ(env_.error_log().find("ZAD"), std::string::npos) << env_.error_log();

  std::map<std::string, int> count;
  for (const auto& [path, o] : objects()) {
    const size_t cut = path.find_last_of("/:");
    ++count[path.substr(cut == std::string::npos ? 0 : cut + 1)];
  }
  EXPECT_EQ(count["control_tower.obj"], 1);
  EXPECT_EQ(count["hangar.obj"], 3);
  EXPECT_EQ(count["terminal.obj"], 1);
  EXPECT_EQ(count["fuel_tanks.obj"], 1);
  EXPECT_EQ(count["water_tower.obj"], 1);
  EXPECT_EQ(count["radio_mast.obj"], 1);
  // The optional sheds are thinned: far fewer than the tile places.
  int sheds_placed = 0;
  for (const zad_scene_object_struct& p : scene_.placed)
    sheds_placed += scene_.objects[static_cast<size_t>(p.def)] == DATAGEN_SHED_OBJ;
  EXPECT_GT(sheds_placed, 100);
  EXPECT_LT(count["shed.obj"], sheds_placed / 10);

  // The navaid objects stand at the default navaids inside the tile.
  int navaids = 0;
  for (size_t n = 4; n < vec_nav.size(); ++n) {
    const vec_nav_struct& v = vec_nav[n];
    if (!(v.lat > 34.0f && v.lat < 35.0f && v.lon > -118.0f && v.lon < -117.0f)) continue;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, v.lat, v.lon, v.ele);
    bool found = false;
    for (const auto& [path, o] : objects())
      found = found || (path.rfind("lib/airport/NAVAIDS/", 0) == 0 && std::fabs(o.xyz[0] - x) < 1.0 &&
                        std::fabs(o.xyz[2] - z) < 1.0);
    EXPECT_TRUE(found) << "navaid " << n << " of type " << v.type;
    ++navaids;
  }
  EXPECT_GE(navaids, 5) << "NDB, VOR, localizer, glide slope and markers";

  // Facades and forests are extruded into their layers.
  EXPECT_GT(patches_of("facades/house.png", 1), 0u);
  const xlay_struct* trees = layer(3000, 1);
  ASSERT_NE(trees, nullptr);
  EXPECT_GT(sct_items(trees->scene_buckets).size(), 0u);

  // At road density 1: the highway and the power line's wires; the streets wait for density 2.
  EXPECT_GT(patches_of("road_highway.png", 1), 0u);
  const xlay_struct* wires = layer(349, 1);
  ASSERT_NE(wires, nullptr);
  EXPECT_EQ(wires->project_texes, 1);
  EXPECT_GT(sct_items(wires->scene_buckets).size(), 0u);
  EXPECT_EQ(patches_of("road_two_lane.png", 1), 0u);
  clear_degree(tile());

  ASSERT_EQ(load(1, 2), 1);
  finish_degree(tile());
  EXPECT_GT(patches_of("road_two_lane.png", 1), 0u);
  clear_degree(tile());
}

TEST_F(SceneryContentTile, DensitiesNoneAndAll) {
  ASSERT_EQ(load(0, 0), 1);
  size_t zad_objects = 0;
  for (const auto& [path, o] : objects()) zad_objects += path.rfind("lib/airport/NAVAIDS/", 0) != 0;
  EXPECT_EQ(zad_objects, 0u) << "only the navaid objects at density 0";
  EXPECT_EQ(patches_of("facades/house.png", 1), 0u);
  clear_degree(tile());

  ASSERT_EQ(load(6, 3), 1);
  size_t all = 0;
  for (const auto& [path, o] : objects()) all += path.rfind("lib/airport/NAVAIDS/", 0) != 0;
  // Every placement plus the lamp posts the highway places.
  EXPECT_GE(all, scene_.placed.size());
  clear_degree(tile());
}

}  // namespace
