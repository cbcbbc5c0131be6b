// Tile records headless: layer lookup, patch draw lists on the lists' client side, the bucket
// traits of patches and instances, and a tile cleared, filled and finished with real patches,
// real draw lists and fake models.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "core/obj_model_struct.h"
#include "core/ren_struct.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "scenery/build/patch_dl.h"
#include "scenery/build/scene_traits.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/tile_record.h"
#include "shell/xdl.h"

namespace {

// ---- fixtures -----------------------------------------------------------------------------------

// A run of `n` positions whose x is `tag`, with the attributes asked for.
scene_pol_struct make_run(int code, int n, float tag, bool nrm = true, bool level = false,
                          bool color = false, bool alpha = false) {
  // The vertex index goes into y, so positions within a run stay distinct while x identifies the
  // run in the written buffer. Each flag fills one attribute stream with one entry per position; a
  // stream left empty is how a run says it lacks that attribute.
  scene_pol_struct r;
  r.pol_type = code;
  for (int i = 0; i < n; ++i) {
    r.geo.push_back({tag, static_cast<float>(i), 0.0f});
    if (nrm) r.nrm.push_back({0.0f, 1.0f, 0.0f});
    if (level) r.level.push_back(static_cast<char>(i));
    if (color) r.color.push_back({0.25f, 0.5f});
    if (alpha) r.alpha.push_back({0.75f, 1.0f});
  }
  return r;
}

// Returns a heap patch that is not yet built: its runs and build box sit in temp until
// UTIL_build_DL turns them into a list and a sphere. The box is given apart from the runs and need
// not enclose them, so a test can choose the sphere freely. A built patch is handed to a tile's
// tree, which destroys it.
scene_patch_struct* new_patch(std::vector<scene_pol_struct> runs, float x0 = 0, float y0 = 0,
                              float z0 = 0, float x1 = 20, float y1 = 10, float z1 = 40) {
  auto* p = new scene_patch_struct{};
  p->temp = new scene_patch_struct_temp{std::move(runs), x0, y0, z0, x1, y1, z1, nullptr};
  return p;
}

// A patch whose build box is the cube of half side r around (x, y, z), already built.
scene_patch_struct* built_patch(xlay_struct* layer, float x, float y, float z, float r,
                                float dis_far_sqr = 0.0f) {
  // One small triangle at x 0 is enough geometry for a list; the place of the patch comes from the
  // box alone.
  scene_patch_struct* p = new_patch({make_run(4, 3, 0.0f)}, x - r, y - r, z - r, x + r, y + r, z + r);
  UTIL_build_DL(layer, p);
  p->radius = r;  // the sphere of the test, not the cube's corner sphere
  // Set by hand because finish_degree takes the layer's farthest distance from this field.
  p->dis_far_sqr = dis_far_sqr;
  return p;
}

// The x of each vertex record of a list holding positions only.
std::vector<float> record_xs(const xdl* dl) {
  // The step of 12 bytes is three floats, so this reads correctly only lists without normals or
  // texture coordinates. The start and stop are byte offsets into the buffer of the list's group,
  // and memcpy copies the float out without casting the byte pointer.
  std::vector<float> xs;
  const unsigned char* base = dl->group->geo_buffer->data();
  for (int at = dl->geo_substart; at < dl->geo_substop; at += 12) {
    float x;
    std::memcpy(&x, base + at, sizeof x);
    xs.push_back(x);
  }
  return xs;
}

// Finds or makes the layer for one texture, with the remaining key fields fixed. The group is
// allocated only when the layer is new, so a second call for the same texture leaves the group
// that earlier lists already use.
xlay_struct* plain_layer(xdeg_struct& d, int tex = 1) {
  int made = 0;
  xlay_struct* l = UTIL_find_build_layer(d, tex, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, &made);
  if (made) l->dl_group = xdl_allocate_group(0, 0);
  return l;
}

constexpr float kTile = 100000.0f;  // side of the test tile, metres

// Gives each tree seven levels, 0 to 6, over the tile. Level 6 has 64 cells a side, each 100000 /
// 64 = 1562.5 m wide. A tree that already has levels is left alone, so this may be called again
// after objects have been filed.
void reset_trees(xdeg_struct& d, xlay_struct* l) {
  const Point2 lo(0, 0), hi(kTile, kTile);
  if (l->scene_buckets.GetLayerCount() == 0) l->scene_buckets.Reset(7, lo, hi, 0);
  if (l->objct_buckets.GetLayerCount() == 0) l->objct_buckets.Reset(7, lo, hi, 0);
  if (d.ytest_buckets.GetLayerCount() == 0) d.ytest_buckets.Reset(7, lo, hi, 1);
}

// Files a built patch in its layer, so the tile destroys it with the others: a list destroyed on
// its own would take its group with it while the layer still names it.
void keep(xdeg_struct& d, xlay_struct* l, scene_patch_struct* p) {
  reset_trees(d, l);
  l->scene_buckets.Insert(p);
}

class TileRecordTest : public ::testing::Test {
 protected:
  // The model list is global, so it starts empty here and the indices add_model returns begin at 0
  // in each test.
  void SetUp() override { vec_mod.clear(); }
  void TearDown() override {
    // The tile goes before the models, because its instances refer to them by index.
    clear_degree(tile_);
    vec_mod.clear();
    // Bound settings are global too and must not carry over into the next test.
    SCN_reset_settings();
  }
  // A fake model with a cull sphere and the far distance of its last level.
  int add_model(float cx, float cz, float radius, float last_far_sqr) {
    vec_mod_struct m;
    m.cull_center_xyz[0] = cx;
    m.cull_center_xyz[2] = cz;
    m.cull_radius = radius;
    // Two levels, with the far distance only on the last: a reader that took the first level's
    // distance would miss the value the test set.
    m.vec_lod.resize(2);
    m.vec_lod.back().dis_far_sqr = last_far_sqr;
    vec_mod.push_back(m);
    return static_cast<int>(vec_mod.size()) - 1;
  }
  // The caller owns the instance until it is inserted in a tree. One that is only measured with
  // FindBucket has to be deleted by the test.
  scene_objct_struct* instance(int model, float x, float z) {
    auto* o = new scene_objct_struct{};
    o->M_SIM = model;
    o->xyz[0] = x;
    o->xyz[2] = z;
    return o;
  }
  xdeg_struct tile_;
};

// ---- layers -------------------------------------------------------------------------------------

TEST_F(TileRecordTest, LayersAreFoundByTheirFourteenKeyFields) {
  // Starts at -1 so that both results, 1 for a new layer and 0 for a found one, show that the call
  // wrote it.
  int made = -1;
  xlay_struct* first = UTIL_find_build_layer(tile_, 1, 2, 3, 4, 1, 1, 0, 1, 5, 0, 1, 1, 0, 1, &made);
  EXPECT_EQ(made, 1);
  // A new layer comes with trees that have no levels and with no group; the caller supplies both
  // before filing patches, as plain_layer and reset_trees do here.
  EXPECT_EQ(first->scene_buckets.GetLayerCount(), 0);
  EXPECT_EQ(first->dl_group, nullptr);
  EXPECT_EQ(first->use_night_lite, 0);
  // Fields set afterwards are not part of the key.
  first->use_night_lite = 1;
  first->cus_proj = {50.0f, 60.0f};
  first->layer_surface = 7;
  EXPECT_EQ(UTIL_find_build_layer(tile_, 1, 2, 3, 4, 1, 1, 0, 1, 5, 0, 1, 1, 0, 1, &made), first);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(UTIL_find_build_layer(tile_, 1, 2, 3, 4, 1, 1, 0, 1, 5, 0, 1, 1, 0, 1, nullptr), first);

  // Each key field alone makes another layer.
  struct key_case {
    const char* name;
    int args[14];
  };
  const key_case cases[] = {
      {"plane_tex_ref", {9, 2, 3, 4, 1, 1, 0, 1, 5, 0, 1, 1, 0, 1}},
      {"compo_tex_ref", {1, 9, 3, 4, 1, 1, 0, 1, 5, 0, 1, 1, 0, 1}},
      {"night_tex_ref", {1, 2, 9, 4, 1, 1, 0, 1, 5, 0, 1, 1, 0, 1}},
      {"plane_bor_ref", {1, 2, 3, 9, 1, 1, 0, 1, 5, 0, 1, 1, 0, 1}},
      {"on_sectional", {1, 2, 3, 4, 0, 1, 0, 1, 5, 0, 1, 1, 0, 1}},
      {"before_airports", {1, 2, 3, 4, 1, 0, 0, 1, 5, 0, 1, 1, 0, 1}},
      {"alpha_blnd", {1, 2, 3, 4, 1, 1, 1, 1, 5, 0, 1, 1, 0, 1}},
      {"two_sided", {1, 2, 3, 4, 1, 1, 0, 0, 5, 0, 1, 1, 0, 1}},
      {"poly_offset", {1, 2, 3, 4, 1, 1, 0, 1, 6, 0, 1, 1, 0, 1}},
      {"project_texes", {1, 2, 3, 4, 1, 1, 0, 1, 5, 1, 1, 1, 0, 1}},
      {"composite_texes", {1, 2, 3, 4, 1, 1, 0, 1, 5, 0, 0, 1, 0, 1}},
      {"has_night_lite", {1, 2, 3, 4, 1, 1, 0, 1, 5, 0, 1, 0, 0, 1}},
      {"has_border_mask", {1, 2, 3, 4, 1, 1, 0, 1, 5, 0, 1, 1, 1, 1}},
      {"zap_base_alpha", {1, 2, 3, 4, 1, 1, 0, 1, 5, 0, 1, 1, 0, 0}},
  };
  // The layers all stay alive during the loop, so a pointer that is new to the set proves a layer
  // distinct from the first and from each earlier case, not merely from the one before.
  std::set<xlay_struct*> layers = {first};
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.name);
    const int* a = c.args;
    auto uc = [](int v) { return static_cast<unsigned char>(v); };
    xlay_struct* l = UTIL_find_build_layer(tile_, a[0], a[1], a[2], a[3], uc(a[4]), uc(a[5]),
                                           uc(a[6]), uc(a[7]), a[8], uc(a[9]), uc(a[10]),
                                           uc(a[11]), uc(a[12]), uc(a[13]), &made);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(layers.insert(l).second);
  }
  // Pointers stay valid while layers come and go around them.
  tile_.tex_layers.pop_front();
  // The last case's layer, made with zap_base_alpha 0. After plain_layer appends another, it must
  // be second from the end at the same address, with its field intact.
  xlay_struct& last = tile_.tex_layers.back();
  plain_layer(tile_, 77);
  EXPECT_EQ(&last, &*std::prev(tile_.tex_layers.end(), 2));
  EXPECT_EQ(last.zap_base_alpha, 0);
}

// ---- draw lists ---------------------------------------------------------------------------------

TEST_F(TileRecordTest, APatchGetsTheSphereAroundItsBuildBox) {
  xlay_struct* l = plain_layer(tile_);
  scene_patch_struct* p = new_patch({make_run(4, 3, 0.0f)});
  UTIL_build_DL(l, p);
  // The default box is 20 by 10 by 40 from the origin, so its middle is (10, 5, 20). The radius is
  // half the diagonal: the root of 100 + 25 + 400.
  EXPECT_FLOAT_EQ(p->center_x, 10.0f);
  EXPECT_FLOAT_EQ(p->center_y, 5.0f);
  EXPECT_FLOAT_EQ(p->center_z, 20.0f);
  EXPECT_FLOAT_EQ(p->radius, std::sqrt(525.0f));

  // A list read with the tile is taken over as it is, whatever the layer's flags.
  xlay_struct* night = UTIL_find_build_layer(tile_, 1, 0, 2, 3, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, nullptr);
  xdl_group* g = xdl_allocate_group(0, 0);
  // The 9s are marker mappings. Finding 9 on the patch's list afterwards shows that the night and
  // border flags of the layer did not replace it.
  xdl* pre = xdl_allocate(g, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9);
  xdl_finish(pre);
  scene_patch_struct* zad = new_patch({}, 0, 0, 0, 20, 10, 40);
  zad->temp->pre_dl = pre;
  UTIL_build_DL(night, zad);
  EXPECT_EQ(zad->patch_DL, pre);
  EXPECT_EQ(pre->tex1_map, 9);
  EXPECT_FLOAT_EQ(zad->radius, std::sqrt(525.0f));

  // A box from non-finite positions leaves the sphere at the origin.
  scene_patch_struct* bad = new_patch({make_run(4, 3, 0.0f)}, NAN, 0, 0, 1, 1, 1);
  UTIL_build_DL(l, bad);
  EXPECT_EQ(bad->radius, 0.0f);
  EXPECT_EQ(bad->center_x, 0.0f);
  // All three go into the plain layer, although one was built for the night layer; filing here
  // serves only to have the tile destroy them.
  for (scene_patch_struct* q : {p, zad, bad}) keep(tile_, l, q);
}

TEST_F(TileRecordTest, RunsAreWrittenTrianglesFirstThenQuadsThenLines) {
  xlay_struct* l = plain_layer(tile_);
  // Positions only: the first run has no normals (mapping 16).
  scene_patch_struct* p = new_patch({make_run(3, 5, 1.0f, false), make_run(7, 8, 2.0f, false),
                                     make_run(6, 4, 3.0f, false), make_run(4, 7, 4.0f, false),
                                     make_run(1, 2, 5.0f, false), make_run(8, 6, 6.0f, false)});
  UTIL_build_DL(l, p);
  const xdl* dl = p->patch_DL;
  // Fan 2 triangles, triangles 7 / 3 = 2; quads 8 / 4 = 2, strip (6 - 2) / 2 = 2; lines 5 - 1.
  EXPECT_EQ(dl->tri_count, 3 * 4);
  EXPECT_EQ(dl->quad_count, 4 * 4);
  EXPECT_EQ(dl->line_count, 2 * 4);
  // Kinds are grouped, but runs of one kind keep their given order: fan 3 before triangles 4,
  // quads 2 before strip 6. The leftover seventh triangle position is still written, so the list
  // holds 4 + 7 + 8 + 6 + 5 = 30 records.
  std::vector<float> expect;
  for (auto [tag, n] : {std::pair{3.0f, 4}, {4.0f, 7}, {2.0f, 8}, {6.0f, 6}, {1.0f, 5}})
    expect.insert(expect.end(), n, tag);
  EXPECT_EQ(record_xs(dl), expect);  // the code-1 run is not written, and the list is exact
  EXPECT_EQ(dl->tex1_map, 0);
  EXPECT_EQ(dl->tex2_map, 0);
  keep(tile_, l, p);
}

TEST_F(TileRecordTest, TheLayerAndTheFirstRunChooseTheTextureMapping) {
  struct mapping_case {
    const char* name;
    int night, projected, border, composite;
    bool normals, color, alpha;
    int it_type, map0, map1;
    bool has_tex0, has_tex1;
  };
  // The layer's flags and the presence of normals pick it_type, which fixes the two mappings. The
  // texture coordinate flags depend on the runs instead: colour or alpha alone gives only the
  // first set, both give two, neither gives none. So border and night has a second mapping of 2
  // yet only one set of coordinates.
  const mapping_case cases[] = {
      {"plain", 0, 0, 0, 0, true, true, false, 0, 1, 0, true, false},
      {"border and night", 1, 0, 1, 0, true, true, false, 5, 5, 2, true, false},
      {"border and night, no normals", 1, 0, 1, 0, false, true, false, 16, 0, 0, true, false},
      {"composite, border and night", 1, 0, 1, 1, true, true, true, 13, 11, 4, true, true},
      {"composite and projected", 0, 1, 0, 1, true, false, false, 10, 0, 0, false, false},
      {"coordinates from alpha alone", 0, 0, 0, 0, true, false, true, 0, 1, 0, true, false},
  };
  for (const mapping_case& c : cases) {
    SCOPED_TRACE(c.name);
    auto uc = [](int v) { return static_cast<unsigned char>(v); };
    xlay_struct* l = UTIL_find_build_layer(tile_, 5, c.composite ? 6 : 0, c.night ? 7 : 0,
                                           c.border ? 8 : 0, 0, 1, 0, 0, 0, uc(c.projected),
                                           uc(c.composite), uc(c.night), uc(c.border), 0, nullptr);
    // The two rows without any layer flag share one key, and so do the two border and night rows.
    // The later row finds the earlier layer, whose group must be kept.
    if (!l->dl_group) l->dl_group = xdl_allocate_group(0, 0);
    EXPECT_EQ(UTIL_tex_mapping_index(*l, true, c.normals), c.it_type);
    // Levels are passed only for composite layers, because a run with levels on any other layer
    // ends the process.
    scene_patch_struct* p =
        new_patch({make_run(4, 3, 0.0f, c.normals, c.composite && c.normals, c.color, c.alpha)});
    UTIL_build_DL(l, p);
    EXPECT_EQ(p->patch_DL->tex1_map, c.map0);
    EXPECT_EQ(p->patch_DL->tex2_map, c.map1);
    EXPECT_EQ((p->patch_DL->flags & XDL_TEX0) != 0, c.has_tex0);
    EXPECT_EQ((p->patch_DL->flags & XDL_TEX1) != 0, c.has_tex1);
    keep(tile_, l, p);
  }
}

TEST_F(TileRecordTest, ARunWithoutTheFirstRunsLayoutIsSkippedAndTheListStillCloses) {
  xlay_struct* l = plain_layer(tile_);
  // Six positions with five normals: the stream is present but its length does not match, which
  // must count as a different layout just like a missing stream.
  scene_pol_struct short_normals = make_run(4, 6, 3.0f);
  short_normals.nrm.pop_back();
  scene_patch_struct* p = new_patch({make_run(4, 3, 1.0f), make_run(4, 3, 2.0f, false),
                                     short_normals, make_run(5, 1, 4.0f), make_run(4, 3, 5.0f)});
  UTIL_build_DL(l, p);  // a miscount would be the list's fatal alert
  EXPECT_EQ(p->patch_DL->tri_count, 2 * 3);
  // The first run fixes 24 bytes a vertex, position and normal. The runs tagged 2 and 3 are
  // dropped. The single vertex tagged 4 has the right layout, so it is written though it forms no
  // triangle: 3 + 1 + 3 = 7 records.
  EXPECT_EQ(p->patch_DL->geo_substop - p->patch_DL->geo_substart, 7 * 24);
  keep(tile_, l, p);
}

TEST_F(TileRecordTest, LevelsOnALayerWithoutCompositeTexturesAreFatal) {
  // The statement runs in a child process, so the layer is made inside it and the parent's tile
  // stays empty.
  EXPECT_EXIT(
      {
        xlay_struct* l = plain_layer(tile_);
        UTIL_build_DL(l, new_patch({make_run(4, 3, 0.0f, true, true)}));
      },
      ::testing::ExitedWithCode(1), "");
}

TEST_F(TileRecordTest, DestroyingAPatchThatWasNeverBuiltIsFatal) {
  // The patch still has its runs but never went through UTIL_build_DL, so there is no draw list to
  // release.
  EXPECT_EXIT(scene_patch_bucket_traits::DestroyObject(new_patch({make_run(4, 3, 0.0f)})),
              ::testing::ExitedWithCode(1), "");
}

// ---- traits -------------------------------------------------------------------------------------

TEST_F(TileRecordTest, InstancesAreFiledByTheirModelsCullSquare) {
  xlay_struct* l = plain_layer(tile_);
  reset_trees(tile_, l);
  const int point = add_model(0, 0, 0.0f, 1.0f);
  struct level_case {
    const char* name;
    float x, z, radius;
    unsigned id;
  };
  const float cell6 = kTile / 64.0f;
  // The level is the deepest whose cell is at least as wide as the cull square, and the centre
  // picks the cell. Radius 6250 gives a square of 12500, exactly a level-3 cell, and 50000 / 12500
  // = 4. Radius 30000 gives 60000, wider than a level-1 cell of 50000, so it lands in the root.
  // The far corner divides to 64, one past the last index 63, and tests the edge of the tile.
  const level_case cases[] = {
      {"a point", 1000, 1000, 0, XBucket_Compose(6, 0, 0)},
      {"a point at the tile's far corner", kTile, kTile, 0, 100667391u},
      {"exactly a level-3 cell", 50000, 50000, kTile / 16.0f, XBucket_Compose(3, 4, 4)},
      {"over half the tile", 50000, 50000, kTile * 0.3f, 0},
      {"one deepest cell", cell6 * 10.5f, cell6 * 3.5f, cell6 * 0.5f, XBucket_Compose(6, 10, 3)},
  };
  for (const level_case& c : cases) {
    SCOPED_TRACE(c.name);
    const int m = c.radius == 0 ? point : add_model(0, 0, c.radius, 1.0f);
    scene_objct_struct* o = instance(m, c.x, c.z);
    EXPECT_EQ(l->objct_buckets.FindBucket(o), c.id);
    delete o;
  }
  // The model's centre offset is added unrotated; the instance's heading plays no part.
  const int offset = add_model(cell6, -cell6, 0.0f, 1.0f);
  scene_objct_struct* o = instance(offset, cell6 * 2.5f, cell6 * 2.5f);
  o->psi = 90.0f;
  EXPECT_EQ(l->objct_buckets.FindBucket(o), XBucket_Compose(6, 3, 1));
  delete o;
  Point2 lo, hi;
  scene_patch_struct sphere{};
  sphere.radius = 3.0f;
  sphere.center_x = 10.0f;
  sphere.center_z = -4.0f;
  // The bounds are flat: Point2's y holds the world's z. Here 10 - 3 = 7 and -4 + 3 = -1.
  scene_patch_bucket_traits::GetObjectBounds(&sphere, lo, hi);
  EXPECT_EQ(lo.x, 7.0);
  EXPECT_EQ(hi.y, -1.0);
}

// ---- the tile -----------------------------------------------------------------------------------

TEST_F(TileRecordTest, FinishingMergesOneSphereUpToTheRoot) {
  xlay_struct* l = plain_layer(tile_);
  reset_trees(tile_, l);
  scene_patch_struct* p = built_patch(l, 100, 5, 200, 10);
  const unsigned id = l->scene_buckets.Insert(p);
  ASSERT_EQ(XBucket_GetLevel(id), 6u);
  finish_degree(tile_);
  // 1 + 4 + 16 + 64 + 256 + 1024 = 1365. Level 6 buckets get an entry only when something is filed
  // in them.
  EXPECT_EQ(tile_.sphere_hash.size(), 1365u + 1u);  // every bucket of levels 0..5, and the filed one
  unsigned chain = id;
  std::set<unsigned> ancestors;
  // The level is unsigned, so the loop leaves at 0 from inside, before the decrement could wrap
  // round. A parent's indices are the child's halved.
  for (unsigned level = 6;; --level) {
    ancestors.insert(chain);
    const Sphere3& s = tile_.sphere_hash.at(chain);
    EXPECT_DOUBLE_EQ(s.c.x, 100.0);
    EXPECT_DOUBLE_EQ(s.c.z, 200.0);
    // Exactly the patch's own 10 squared at each level up to the root: merging with empty siblings
    // must not enlarge the sphere or pull it towards the origin.
    EXPECT_DOUBLE_EQ(s.radius_squared, 100.0);
    if (level == 0) break;
    unsigned lv, x, y;
    XBucket_Decompose(chain, lv, x, y);
    chain = XBucket_Compose(level - 1, x / 2, y / 2);
  }
  for (const auto& [bucket, s] : tile_.sphere_hash)
    if (!ancestors.count(bucket)) EXPECT_EQ(s.radius_squared, 0.0) << std::hex << bucket;
  EXPECT_EQ(l->scene_buckets_max_layer, 6);
}

TEST_F(TileRecordTest, APatchAndAnInstanceInOneCellShareOneSphere) {
  xlay_struct* ground = plain_layer(tile_, 1);
  xlay_struct* things = plain_layer(tile_, 2);
  reset_trees(tile_, ground);
  reset_trees(tile_, things);
  const unsigned pid = ground->scene_buckets.Insert(built_patch(ground, 1000, 0, 1000, 20));
  const int m = add_model(0, 0, 20.0f, 1.0f);
  scene_objct_struct* o = instance(m, 1030, 1000);
  o->xyz[1] = 0;
  const unsigned oid = things->objct_buckets.Insert(o);
  // The sphere table is keyed by bucket alone, not by layer, so equal ids are what make the two
  // objects share an entry.
  ASSERT_EQ(pid, oid);
  finish_degree(tile_);
  const Sphere3& s = tile_.sphere_hash.at(pid);
  // Along x the spheres cover 980 to 1020 and 1010 to 1050. The smallest sphere around both runs
  // from 980 to 1050: centre 1015, radius 35.
  EXPECT_NEAR(s.c.x, 1015.0, 1e-9);
  EXPECT_NEAR(std::sqrt(s.radius_squared), 35.0, 1e-9);
}

TEST_F(TileRecordTest, LayersKeepTheirDeepestLevelAndFarthestDistance) {
  struct lod_case {
    const char* name;
    std::vector<float> far_sqr;  // one patch, respectively one instance's model, each
    int max_lod;
  };
  // The inputs are squared and the result is not: 1000000 becomes 1000. A distance of -1 means no
  // limit and must win over the larger finite value that follows it, where a plain maximum would
  // return 1000.
  const lod_case cases[] = {
      {"far distances", {250000.0f, 1000000.0f}, 1000},
      {"one without a far limit", {250000.0f, -1.0f, 1000000.0f}, -1},
      {"nothing filed", {}, 0},
  };
  for (const lod_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share the fixture's tile, so the previous row's layer has to go first; the opening
    // row clears a tile that is already empty.
    clear_degree(tile_);
    vec_mod.clear();
    xlay_struct* l = plain_layer(tile_);
    reset_trees(tile_, l);
    float x = 500.0f;
    for (float f : c.far_sqr) {
      l->scene_buckets.Insert(built_patch(l, x, 0, 500, 1, f));
      // Each instance gets a model of its own, because its far distance is read from the model's
      // last level.
      l->objct_buckets.Insert(instance(add_model(0, 0, 1.0f, f), x, 500));
      x += 5000.0f;
    }
    finish_degree(tile_);
    EXPECT_EQ(l->scene_buckets_max_lod, c.max_lod);
    EXPECT_EQ(l->objct_buckets_max_lod, c.max_lod);
    EXPECT_EQ(l->scene_buckets_max_layer, c.far_sqr.empty() ? 0 : 6);
    EXPECT_EQ(l->objct_buckets_max_layer, c.far_sqr.empty() ? 0 : 6);
  }
}

TEST_F(TileRecordTest, ClearingDestroysEverythingTheTileHeldAndTheQueryCache) {
  int vram = 1;
  scn_settings_struct view;
  view.store_geo_in_VRAM = &vram;
  SCN_bind_settings(view);
  xlay_struct* l = plain_layer(tile_);
  reset_trees(tile_, l);
  xlay_struct* empty = plain_layer(tile_, 2);  // a layer whose group never gets a list
  (void)empty;
  // Kept separately because finishing takes the group away from the layer. Afterwards only the
  // five lists hold it, one reference each.
  xdl_group* group = l->dl_group;
  for (int i = 0; i < 5; ++i) l->scene_buckets.Insert(built_patch(l, 1000.0f * i, 0, 300, 10));
  l->objct_buckets.Insert(instance(add_model(0, 0, 2.0f, 4.0f), 10, 10));
  auto* yt = new ytest_patch_struct{};
  yt->max_x = yt->max_z = 10.0f;
  tile_.ytest_buckets.Insert(yt);
  tile_.vec_ins.push_back({1, {0, 0, 0, 0}});
  tile_.vec_hwy_car.push_back({1, 2.0f, 3.0f});
  // Indexing is enough to create an entry, which gives the clear something to remove.
  tile_.road_def.road_types[3];
  finish_degree(tile_);
  EXPECT_EQ(group->ref_count, 5);  // alive in its lists
  EXPECT_EQ(l->dl_group, nullptr);  // and no longer the layer's
  EXPECT_EQ(tile_.visibles.mVisible.size(), 7u);
  ren.is_set[0] = 1;
  static ytest_patch_struct elsewhere;  // a patch of another tile
  // The last slot, pointing at a patch this tile does not own: the clear must empty the whole
  // query cache, not just the first slot or the tile's own patches.
  ren.i_patch[REN_PROBE_SLOTS - 1] = &elsewhere;

  // TearDown clears the tile once more, so clearing twice in a row has to work.
  clear_degree(tile_);
  EXPECT_TRUE(tile_.tex_layers.empty());
  EXPECT_TRUE(tile_.sphere_hash.empty());
  EXPECT_TRUE(tile_.ytest_buckets.Empty());
  EXPECT_TRUE(tile_.vec_ins.empty());
  EXPECT_TRUE(tile_.vec_hwy_car.empty());
  EXPECT_TRUE(tile_.road_def.road_types.empty());
  EXPECT_EQ(ren.is_set[0], 0);
  EXPECT_EQ(ren.i_patch[REN_PROBE_SLOTS - 1], nullptr);
}

TEST_F(TileRecordTest, ATileFilledAndClearedAgainAndAgainEndsAsItBegan) {
  for (int round = 0; round < 10; ++round) {
    // Gets a group only if the layer is new, so each round relies on the previous clear having
    // removed the old one.
    xlay_struct* l = plain_layer(tile_);
    reset_trees(tile_, l);
    // Patches 100 m apart in cells of 1562.5 m: the fifty share four buckets, so clearing also has
    // to empty buckets that hold many objects.
    for (int i = 0; i < 50; ++i) l->scene_buckets.Insert(built_patch(l, 100.0f * i, 0, 100, 5));
    finish_degree(tile_);
    clear_degree(tile_);
    EXPECT_TRUE(tile_.tex_layers.empty());
    EXPECT_TRUE(tile_.sphere_hash.empty());
  }
}

}  // namespace
