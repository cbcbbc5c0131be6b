// A ZAD tile large enough that its load runs in several steps (terrain, objects, forests and
// their lists each more than one): what it builds is the tile the load built in one stretch, and
// the progress lines mark its steps in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "platform/random.h"
#include "scenery/build/scene_traits.h"
#include "scenery/build/zad_tile.h"
#include "scenery/formats/road_struct.h"
#include "shell/showinit.h"
#include "shell/xdl.h"
#include "tests/scenery/build/zad_tile_fixture.h"

namespace {

double zs_hills(double lat, double lon, const void*) {
  return 300.0 + 80.0 * std::sin((lat - 42.0) * 11.0) * std::cos((lon + 72.0) * 7.0);
}

// FNV-1a over bytes: the checksum of everything a finished tile holds.
struct zs_hash_struct {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
};

// The items of every bucket of a tree with their bucket ids, level by level.
template <class T, class Tr>
std::vector<std::pair<unsigned, T>> zs_items(const XBuckets<T, Tr>& b) {
  struct ctx_struct {
    const XBuckets<T, Tr>* tree;
    std::vector<std::pair<unsigned, T>>* out;
  };
  std::vector<std::pair<unsigned, T>> out;
  ctx_struct ctx{&b, &out};
  for (int lev = 0; lev < b.GetLayerCount(); ++lev)
    b.template IterateBucketLayer<ctx_struct*, int>(
        lev,
        [](unsigned id, ctx_struct* c, int) {
          std::vector<T> items;
          c->tree->GetOneBucket(id, items);
          for (T item : items) c->out->push_back({id, item});
        },
        &ctx, 0);
  return out;
}

// A list's content, wherever its group put it: its layout, its vertex records and its indices
// (which count from the list's first record).
void zs_hash_list(zs_hash_struct& hs, const xdl* dl) {
  ASSERT_NE(dl, nullptr);
  const xdl_group* g = dl->group;
  ASSERT_TRUE(g->finalized) << "every list's group is closed once the tile is finished";
  ASSERT_NE(g->geo_buffer, nullptr) << "no buffer objects here: the records stay in memory";
  hs.value(dl->flags), hs.value(dl->tex1_map), hs.value(dl->tex2_map);
  hs.value(dl->tri_count), hs.value(dl->quad_count), hs.value(dl->line_count);
  hs.bytes(g->geo_buffer->data() + dl->geo_substart,
           static_cast<size_t>(dl->geo_substop - dl->geo_substart));
  const int index_bytes = 4 * (dl->tri_count + dl->quad_count + dl->line_count);
  hs.bytes(g->ind_buffer->data() + dl->tri_substart, static_cast<size_t>(index_bytes));
}

// Layers in their order with their keys and limits; within a layer its patches and instances
// with their buckets, in an order of their own (sorted by their checksums), so that only what
// the tile holds counts, not the order it was filed in; the height-test patches and the
// bounding spheres the same way.
uint64_t zs_tile_checksum(const xdeg_struct& d) {
  zs_hash_struct all;
  auto sorted_into = [&all](std::vector<uint64_t> v) {
    std::sort(v.begin(), v.end());
    all.value(v.size());
    for (uint64_t x : v) all.value(x);
  };
  for (const xlay_struct& l : d.tex_layers) {
    for (int v : {l.plane_tex_ref, l.compo_tex_ref, l.night_tex_ref, l.plane_bor_ref, l.poly_offset,
                  l.scene_buckets_max_layer, l.scene_buckets_max_lod, l.objct_buckets_max_layer,
                  l.objct_buckets_max_lod})
      all.value(v);
    for (unsigned char c : {l.on_sectional, l.before_airports, l.alpha_blnd, l.two_sided,
                            l.project_texes, l.composite_texes, l.has_night_lite, l.has_border_mask,
                            l.zap_base_alpha})
      all.value(c);
    std::vector<uint64_t> patches;
    for (const auto& [id, p] : zs_items(l.scene_buckets)) {
      zs_hash_struct hs;
      hs.value(id);
      for (float f : {p->radius, p->center_x, p->center_y, p->center_z, p->dis_near_sqr, p->dis_far_sqr})
        hs.value(f);
      EXPECT_TRUE(p->built);
      if (p->built) zs_hash_list(hs, p->patch_DL);
      patches.push_back(hs.h);
    }
    sorted_into(patches);
    std::vector<uint64_t> objects;
    for (const auto& [id, o] : zs_items(l.objct_buckets)) {
      zs_hash_struct hs;
      hs.value(id), hs.value(o->M_SIM);
      for (float f : {o->xyz[0], o->xyz[1], o->xyz[2], o->psi, o->the, o->phi}) hs.value(f);
      objects.push_back(hs.h);
    }
    sorted_into(objects);
  }
  std::vector<uint64_t> ytests;
  for (const auto& [id, y] : zs_items(d.ytest_buckets)) {
    zs_hash_struct hs;
    hs.value(id), hs.value(y->patch_surface);
    for (float f : {y->min_x, y->min_y, y->min_z, y->max_x, y->max_y, y->max_z}) hs.value(f);
    for (const ytest_pol_struct& pol : y->ytest_pol)
      hs.bytes(pol.geo.data(), pol.geo.size() * sizeof(d3_struct));
    ytests.push_back(hs.h);
  }
  sorted_into(ytests);
  std::vector<uint64_t> spheres;
  for (const auto& [id, s] : d.sphere_hash) {
    zs_hash_struct hs;
    hs.value(id);
    for (double v : {s.c.x, s.c.y, s.c.z, s.radius_squared}) hs.value(v);
    spheres.push_back(hs.h);
  }
  sorted_into(spheres);
  return all.h;
}

std::vector<std::string>* g_zs_lines = nullptr;
void zs_watch(const std::string& line) {
  if (g_zs_lines) g_zs_lines->push_back(line);
}

class ZadTileSteps : public ::testing::Test {
 protected:
  ZadTileSteps() : navs_(vec_nav) {
    env_.put_ter("terrain/grass.ter", "BASE_TEX grass.png\nBORDER_TEX grass_mask.png\n");
    env_.put_ter("terrain/rock.ter", "BASE_TEX rock.png\nCOMPOSITE_TEX rock_c.png\n");
    for (int i = 0; i < 4; ++i) env_.put("objects/o" + std::to_string(i) + ".obj", "obj");
    env_.put("roads/roads.net",
             "I\n800\nROADS\nTEXTURE 0 road.png\nROAD_TYPE 1 8 50 0 1 1 1\nSEGMENT 0 5000 0 0 0 1 0 1\n"
             "OBJECT lamp.obj 1 0 1 60 0\nROAD_TYPE 2 20 50 1 1 1 1\nSEGMENT 0 8000 0 0 0 1 0 1\n"
             "WIRE 0 3000 0.5 10 0.3\n");
    env_.put("roads/lamp.obj", "obj");
    env_.put("f/house.fac",
             "A\n800\nFACADE\nTEXTURE wall.png\nRING 1\nTWO_SIDED 0\nLOD 0 5000\n  ROOF 0 0\n"
             "  ROOF 1 1\n  WALL 0 1000\n    SCALE 10 10\n    ROOF_SLOPE 0\n    CENTER 0 1\n"
             "    MIDDLE 0 1\n");
    env_.put("t/pines.for", "I\n800\nFOREST\nTREE tree.obj 1 2 3\nX_SPACE 10\nY_SPACE 10\n");
    env_.put("t/tree.obj", "obj");
    env_.scan();
    // Every model the door makes: one texture, a tree of two crossed quads.
    env_.door.model.tex_ref_1 = 3000;
    vec_lod_struct lod;
    lod.dis_far_sqr = -1.0f;
    lod.vec_act = {{4, {}},
                   {15, {-3, 0, 0, 0, 0, 0}}, {15, {3, 0, 0, 1, 0, 0}}, {15, {3, 9, 0, 1, 1, 0}},
                   {15, {-3, 9, 0, 0, 1, 0}}, {19, {}}, {4, {}},
                   {15, {0, 0, -3, 0, 0, 0}}, {15, {0, 0, 3, 1, 0, 0}}, {15, {0, 9, 3, 1, 1, 0}},
                   {15, {0, 9, -3, 0, 1, 0}}, {19, {}}};
    env_.door.model.lods = {lod};
    vec_nav.assign(NAV_SHIP_RECORDS, vec_nav_struct{});
    vec_nav_struct vor;
    vor.type = 3;
    vor.lat = 42.45f;
    vor.lon = -71.55f;
    vec_nav.push_back(vor);
    PLAT_rand_reset();
  }
  ~ZadTileSteps() override {
    MACIBM_set_showinit_watcher(nullptr);
    g_zs_lines = nullptr;
    vec_nav = navs_;
  }

  // 129 x 129 points in patches of 16 x 16 cells, borders on a quarter of them; 1,500 objects;
  // ten roads with lamps and a power line; 20 facades; four forests of about 2,000 trees each.
  static zad_scene_struct scene() {
    zad_scene_struct s;
    s.lat_sw = 42;
    s.lon_sw = -72;
    s.height_m = zs_hills;
    s.grid = 129;
    s.patch_cells = 16;
    s.terrain = {"terrain/grass.ter", "terrain/rock.ter"};
    s.terrain_of = [](int prow, int pcol, const void*) { return (prow / 2 + pcol / 2) % 2; };
    s.overlay_of = [](int prow, int pcol, const void*) { return prow % 2 == 0 && pcol % 2 == 0 ? 0 : -1; };
    s.tex_coords = true;
    for (int i = 0; i < 4; ++i) s.objects.push_back("objects/o" + std::to_string(i) + ".obj");
    for (int i = 0; i < 1500; ++i)
      s.placed.push_back({i % 4, -72.0 + 0.02 + 0.96 * ((i * 7919) % 1500) / 1500.0,
                          42.0 + 0.02 + 0.96 * ((i * 104729) % 1500) / 1500.0, (i * 37) % 360 * 1.0});
    s.networks = {"roads/roads.net"};
    uint32_t node = 1;
    for (int c = 0; c < 10; ++c) {
      zad_scene_chain_struct ch;
      ch.subtype = 1 + c % 2;
      const double lat = 42.05 + 0.09 * c;
      for (int k = 0; k <= 4; ++k) {
        const double lon = -71.95 + 0.2 * k;
        ch.points.push_back({lon, lat, zs_hills(lat, lon, nullptr), node++});
        if (k < 4) ch.points.push_back({lon + 0.1, lat + 0.003, zs_hills(lat, lon + 0.1, nullptr), 0});
      }
      s.chains.push_back(ch);
    }
    s.polygons = {"f/house.fac", "t/pines.for"};
    auto rect = [](double x, double y, double dx, double dy) {
      return std::vector<std::pair<double, double>>{{x, y}, {x + dx, y}, {x + dx, y + dy}, {x, y + dy}};
    };
    for (int i = 0; i < 20; ++i)
      s.shapes.push_back({0, 12, {rect(-71.9 + 0.04 * i, 42.9, 0.0003, 0.0002)}});
    // About 500 x 400 m each at 10 m spacing.
    for (int i = 0; i < 4; ++i)
      s.shapes.push_back({1, 0, {rect(-71.8 + 0.15 * i, 42.3 + 0.02 * i, 0.006, 0.0036)}});
    return s;
  }

  // Loads and finishes the tile; the progress lines it showed go to `lines` when given.
  uint64_t load_checksum(std::vector<std::string>* lines) {
    g_zs_lines = lines;
    MACIBM_set_showinit_watcher(lines ? zs_watch : nullptr);
    const int loaded = read_ZAD_file(42, 0, -72, 0, env_.pkg);
    finish_degree(xdeg[0][0]);
    MACIBM_set_showinit_watcher(nullptr);
    g_zs_lines = nullptr;
    EXPECT_EQ(loaded, 1) << env_.error_log();
    const uint64_t sum = zs_tile_checksum(xdeg[0][0]);
    clear_degree(xdeg[0][0]);
    return sum;
  }

  zad_tile_env_class env_;
  std::vector<vec_nav_struct> navs_;
};

// The checksum the same tile gave when its load ran in one stretch, with every list of a layer in
// one group (recorded from that loader).
constexpr uint64_t kTileBeforeSteps = 0x8c05c2960c2a8ec2ull;

TEST_F(ZadTileSteps, TheTileIsTheOneTheLoadBuiltInOneStretch) {
  env_.put_tile(42, -72, ZADS_ComposeTile(scene()).bytes);
  const uint64_t first = load_checksum(nullptr);
  EXPECT_EQ(first, kTileBeforeSteps) << std::hex << first;
  // Loaded again into a cleared tile (the memory the first load freed reused): the same tile.
  PLAT_rand_reset();
  EXPECT_EQ(load_checksum(nullptr), first);
}

// A tile refused for its roads after its terrain went to GL step by step (its lists then in
// several groups) leaves nothing behind, and the tile loads whole afterwards.
TEST_F(ZadTileSteps, ARefusalAfterTheTerrainStepsLeavesNothing) {
  env_.put_tile(42, -72, ZADS_ComposeTile(scene()).bytes);
  const int max_node = kRoadMaxNodeId;
  kRoadMaxNodeId = 5;  // the roads number their nodes up to 50
  std::vector<std::string> lines;
  g_zs_lines = &lines;
  MACIBM_set_showinit_watcher(zs_watch);
  const int loaded = read_ZAD_file(42, 0, -72, 0, env_.pkg);
  MACIBM_set_showinit_watcher(nullptr);
  g_zs_lines = nullptr;
  kRoadMaxNodeId = max_node;
  EXPECT_EQ(loaded, 0);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Will build more terrain patches lat=42, lon=-72."),
            lines.end())
      << "the terrain went in more than one step";
  EXPECT_NE(env_.error_log().find("ZAD tile refused"), std::string::npos) << env_.error_log();
  const xdeg_struct& d = xdeg[0][0];
  EXPECT_TRUE(d.tex_layers.empty());
  EXPECT_EQ(d.ytest_buckets.GetLayerCount() == 0 || d.ytest_buckets.Empty(), true);
  PLAT_rand_reset();
  EXPECT_EQ(load_checksum(nullptr), kTileBeforeSteps);
}

TEST_F(ZadTileSteps, EachStepEndsWithAProgressLineInOrder) {
  env_.put_tile(42, -72, ZADS_ComposeTile(scene()).bytes);
  std::vector<std::string> lines;
  load_checksum(&lines);
  const std::string where = " lat=42, lon=-72.";
  // The steps in the order they come; the ones marked repeat run at least twice here.
  struct step_case {
    const char* line;
    bool repeats;
  } steps[] = {
      {"Will read terrain definitions", false},
      {"Will read object definitions", false},
      {"Will read facade and forest definitions", false},
      {"Will read road definitions", false},
      {"Will build terrain patches", false},
      {"Will build more terrain patches", false},
      {"Will read road network", false},
      {"Will file terrain patches", false},
      {"Will bucket roads and objects", false},
      {"Will bucket objects file", false},
      {"Will bucket more objects file", false},
      {"Did bucket roads and objects file", false},
      {"Will extrude facades and forests", false},
      {"Will extrude more facades and forests", false},
      {"Will build facade and forest lists", true},
      {"Will build more facade and forest lists", false},
      {"Will store scenery lists", true},
      {"Did read scenery file", false},
  };
  size_t at = 0;
  for (const step_case& c : steps) {
    SCOPED_TRACE(c.line);
    const std::string line = c.line + where;
    const auto found = std::find(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(), line);
    ASSERT_NE(found, lines.end()) << "missing or out of order";
    at = static_cast<size_t>(found - lines.begin()) + 1;
    if (c.repeats) EXPECT_GE(std::count(lines.begin(), lines.end(), line), 2);
  }
  EXPECT_EQ(lines.back(), "Did read scenery file" + where) << "the tile's finish is a step alone";
}

}  // namespace
