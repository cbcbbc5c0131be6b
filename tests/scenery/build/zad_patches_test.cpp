// The terrain patch callbacks, driven directly through both passes of a load state, with fakes
// for the airport grid and the tile seams.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/geo_convert.h"
#include "scenery/build/zad_load_state.h"
#include "shell/xdl.h"
#include "tests/scenery/build/zad_tile_fixture.h"

namespace {

using coords_t = std::array<double, 10>;
struct prim_struct {
  int type;  // 0 triangles, 1 strip, 2 fan
  std::vector<coords_t> verts;
};
// The defaults make a base patch of terrain 0: flags 1 files it under the terrain's layer and for
// height tests, while flags 2 makes an overlay. Depth says how many values of each vertex count,
// so 5 covers longitude, latitude, elevation and the normal's x and z.
struct patch_struct {
  unsigned terrain = 0;
  unsigned char flags = 1;
  double near_m = -1.0, far_m = -1.0;
  int depth = 5;
  std::vector<prim_struct> prims;
};

// Longitude comes first, as in the coordinate pools. Slots 5 to 7 stay zero here; BlendLevels
// fills them with a texture pair and a blend level and raises the depth to 8 so that they count.
coords_t at(double lon, double lat, double ele, double nx = 0.0, double nz = 0.0) {
  return coords_t{lon, lat, ele, nx, nz, 0.0, 0.0, 0.0, 0.0, 0.0};
}

// The conversion takes latitude before longitude, hence c[1] ahead of c[0]. Rounding to float at
// the end lets tests compare stored x and z for exact equality.
d3_struct local(const coords_t& c) {
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, c[1], c[0], c[2]);
  return d3_struct{{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}};
}

class ZadPatches : public ::testing::Test {
 protected:
  ZadPatches() {
    env_.start(ls_, tile_);
    env_.put_ter("plain.ter", "BASE_TEX p.png\nBORDER_TEX m.png\n");
    env_.put_ter("comp.ter", "BASE_TEX c.png\nCOMPOSITE_TEX k.png\n");
    g_lat_file = 42;
    g_lon_file = -71;
    g_lat_os = 0;
    g_lon_os = 1;
  }
  // The body runs while tile_ and env_ are still alive, which matters because ls_ holds a pointer
  // to tile_ and the tests stop before a load is finished.
  ~ZadPatches() override {
    ZAD_DiscardPartialLoad(ls_);
  }

  void deliver(const patch_struct& p) {
    ZAD_BeginPatch(p.terrain, p.near_m, p.far_m, p.flags, nullptr, nullptr, p.depth, &ls_);
    for (const prim_struct& prim : p.prims) {
      ZAD_BeginPrimitive(prim.type, &ls_);
      // Each vertex is copied, so nothing done to the array in the first pass can alter what the
      // second pass is given.
      for (coords_t c : prim.verts) ZAD_AddPatchVertex(c.data(), &ls_);
      ZAD_EndPrimitive(&ls_);
    }
    ZAD_EndPatch(&ls_);
  }
  // Both passes over the definitions and patches, as the decoder delivers them.
  void load(const std::vector<const char*>& terrains, const std::vector<patch_struct>& patches) {
    // Definitions go in once, ahead of the patches that name them by index; only the patches are
    // repeated.
    for (const char* t : terrains) ZAD_AcceptTerrainDef(t, &ls_);
    for (const patch_struct& p : patches) deliver(p);
    // A refused state does not advance, so the second pass is skipped and nothing is filled. Tests
    // therefore check ls_.refused before they read any geometry.
    if (!ZAD_NextPass(0, &ls_)) return;
    for (const patch_struct& p : patches) deliver(p);
  }
  // The index counts physical patches only: after a base, an overlay and another base, the last
  // one is 1 here but 2 in scene_patches.
  const std::vector<d3_struct>& ytest(size_t i) const {
    return ls_.ytest_patches.at(i).ytest_patch->ytest_pol.at(0).geo;
  }
  // The blend byte of vertex v of scene patch i (a composite layer without border: records of
  // s, t, colour, normal, position; the colour's fourth byte is the level).
  int level_of(size_t i, int v) const {
    const xdl* dl = ls_.scene_patches.at(i).scene_patch->temp->pre_dl;
    // A record is 8 bytes of s and t, 4 of colour, 12 of normal and 12 of position, 36 in all;
    // geo_substart is where this list begins in the buffer its group shares.
    const unsigned char* rec = dl->group->geo_buffer->data() + dl->geo_substart + v * 36;
    return rec[8 + 3];
  }

  zad_tile_env_class env_;
  xdeg_struct tile_;
  ZAD_LoadState ls_;
};

TEST_F(ZadPatches, StripFanAndListTrianglesAndCounts) {
  std::vector<coords_t> five;
  // Latitude alternates between 42.5 and 42.51, so the points zigzag and no strip triangle is
  // flat.
  for (int i = 0; i < 5; ++i) five.push_back(at(-70.9 + 0.01 * i, 42.5 + 0.01 * (i % 2), 100));
  patch_struct p;
  // begin() + 7 - 2 is simply the end of the five points; the two added below bring the list to
  // seven.
  p.prims = {{1, five}, {2, {five[0], five[1], five[2], five[3]}}, {0, {five.begin(), five.begin() + 7 - 2}}};
  p.prims[2].verts.push_back(five[0]);
  p.prims[2].verts.push_back(five[1]);  // a list of 7: two triangles and a stray vertex
  load({"plain.ter"}, {p});
  ASSERT_FALSE(ls_.refused) << ls_.refuse_reason;
  // A strip of 5 gives 5 - 2 = 3 triangles, a fan of 4 gives 2, and a list of 7 gives 7 / 3 = 2
  // with the remainder dropped.
  EXPECT_EQ(ls_.patch_sizes_i, (std::vector<int64_t>{3 + 2 + 2}));
  // Vertices are counted as delivered, so the stray one is included: 16.
  EXPECT_EQ(ls_.patch_sizes_g, (std::vector<int64_t>{5 + 4 + 7}));
  EXPECT_EQ(ls_.layer_sizes_i[0], 7);

  std::vector<d3_struct> v;
  for (const coords_t& c : five) v.push_back(local(c));
  // Every second strip triangle swaps its last two corners, 1 3 2 instead of 1 2 3, so that all of
  // them wind the same way.
  const std::vector<int> expect = {0, 1, 2, 1, 3, 2, 2, 3, 4,  // strip a b c, b d c, c d e
                                   0, 1, 2, 0, 2, 3,           // fan a b c, a c d
                                   0, 1, 2, 3, 4, 0, 1};       // the list as given
  const std::vector<d3_struct>& got = ytest(0);
  // 9 + 6 + 7 = 22 points: the height-test list keeps even the stray vertex of the triangle list.
  ASSERT_EQ(got.size(), expect.size());
  for (size_t i = 0; i < expect.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].xyz[0], v[expect[i]].xyz[0]);
    EXPECT_EQ(got[i].xyz[2], v[expect[i]].xyz[2]);
  }
  EXPECT_FALSE(ls_.terrain_to_layer[0] == nullptr);
}

TEST_F(ZadPatches, ShortStripsAndFansCountNoTriangles) {
  // A strip or fan of one vertex, or none, makes no triangle (not a negative count), so the list
  // is still filled exactly.
  patch_struct p;
  p.prims = {{1, {at(-70.9, 42.5, 0)}}, {2, {}}, {1, {at(-70.9, 42.5, 0), at(-70.8, 42.5, 0)}},
             {0, {at(-70.9, 42.5, 0), at(-70.8, 42.5, 0), at(-70.9, 42.6, 0)}}};
  load({"plain.ter"}, {p});
  ASSERT_FALSE(ls_.refused) << ls_.refuse_reason;
  // Taking vertices minus two without a floor would give -1 - 2 + 0 + 1 = -2 instead of 1.
  EXPECT_EQ(ls_.patch_sizes_i, (std::vector<int64_t>{1}));
  EXPECT_EQ(ls_.patch_sizes_g, (std::vector<int64_t>{6}));
  EXPECT_EQ(ytest(0).size(), 3u);
}

TEST_F(ZadPatches, LodOverlayAndTheTileBox) {
  patch_struct base, overlay, point;
  base.near_m = -1.0;
  base.far_m = 1000.0;
  base.prims = {{1, {at(-70.9, 42.5, 10), at(-70.9, 42.6, 20), at(-70.8, 42.5, 30)}}};
  overlay = base;
  overlay.flags = 2;
  // One vertex makes no triangle, yet the patch must still be filed and widen the tile's box.
  point.prims = {{0, {at(-70.5, 42.9, 50)}}};
  load({"plain.ter"}, {base, overlay, point});
  ASSERT_FALSE(ls_.refused) << ls_.refuse_reason;
  ASSERT_EQ(ls_.scene_patches.size(), 3u);
  EXPECT_EQ(ls_.scene_patches[0].layer, ls_.terrain_to_layer[0]);
  EXPECT_EQ(ls_.scene_patches[1].layer, ls_.terrain_to_border[0]);
  EXPECT_NE(ls_.terrain_to_layer[0], ls_.terrain_to_border[0]);
  EXPECT_EQ(ls_.layer_sizes_g[1], 3) << "overlay counted in the terrain's odd slot";
  // A negative distance means no limit and is kept as it is; squaring it would give 1, a real
  // limit of one metre. The far limit of 1000 m does become 1.0e6.
  EXPECT_FLOAT_EQ(ls_.scene_patches[0].scene_patch->dis_near_sqr, -1.0f);
  EXPECT_FLOAT_EQ(ls_.scene_patches[0].scene_patch->dis_far_sqr, 1.0e6f);
  EXPECT_EQ(ls_.ytest_patches.size(), 2u) << "the overlay is not physical";
  EXPECT_EQ(ls_.ytest_patches[0].ytest_patch->patch_surface, ls_.terrain_to_layer[0]->layer_surface);

  // The box of all patches, each padded by 100 m; a one-point patch pads too.
  const d3_struct p = local(point.prims[0].verts[0]);
  // The box starts from the lone point and grows over the base's vertices. The overlay repeats
  // those vertices, so it adds nothing.
  float lo[3] = {p.xyz[0], p.xyz[1], p.xyz[2]}, hi[3] = {p.xyz[0], p.xyz[1], p.xyz[2]};
  for (const coords_t& c : base.prims[0].verts) {
    const d3_struct q = local(c);
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], q.xyz[a]);
      hi[a] = std::max(hi[a], q.xyz[a]);
    }
  }
  for (int a = 0; a < 3; ++a) {
    EXPECT_FLOAT_EQ(static_cast<float>(ls_.minxyz[a]), lo[a] - 100.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(ls_.maxxyz[a]), hi[a] + 100.0f);
  }
}

TEST_F(ZadPatches, BlendLevels) {
  // Depth 8: texture pair and a level of its own; depth 7: the seeded level; a layer without
  // composites gets no level at all.
  patch_struct own, seeded, shared, plain;
  coords_t a = at(-71.5, 42.5, 100), b = at(-70.9, 42.6, 200), c = at(-70.8, 42.7, 300);
  for (coords_t* v : {&a, &b, &c}) {
    (*v)[5] = 0.25;
    (*v)[6] = 0.75;
  }
  a[7] = 0.5;   // 127.5 truncates to 127
  b[7] = 1.0;   // 255
  c[7] = 1.01;  // 257 keeps its low byte: 1
  own.depth = 8;
  own.prims = {{0, {a, b, c}}};
  seeded.depth = 7;
  seeded.prims = {{0, {a, b, c}}};
  // The same three vertices in reverse order: the level has to follow from the position alone, or
  // neighbouring patches would blend differently along their common edge.
  shared = seeded;
  shared.prims[0].verts = {c, b, a};
  plain = own;
  plain.terrain = 1;
  load({"comp.ter", "plain.ter"}, {own, seeded, shared, plain});
  ASSERT_FALSE(ls_.refused) << ls_.refuse_reason;
  EXPECT_EQ(level_of(0, 0), 127);
  EXPECT_EQ(level_of(0, 1), 255);
  EXPECT_EQ(level_of(0, 2), 1);
  // |-71.5 x 42.5 x 100| = 303875: entry 3875 of the ratios, times 256.
  EXPECT_EQ(level_of(1, 0), static_cast<int>(256.0 * randrat[3875]));
  EXPECT_EQ(level_of(1, 0), level_of(2, 2)) << "a shared vertex keeps its level";
  EXPECT_EQ(level_of(1, 2), level_of(2, 0));
  // Without a colour the records are shorter than 36 bytes, so level_of must not be used on this
  // patch.
  EXPECT_EQ(ls_.scene_patches[3].scene_patch->temp->pre_dl->flags & XDL_COLOR, 0);
}

TEST_F(ZadPatches, SeamsAreAskedOnlyInsideTheRegion) {
  struct row_struct {
    const char* name;
    int lon_os, lat_os;
    coords_t v;
    std::vector<int> ops;
  };
  // The region is three columns by two rows. In ops, 1 stands for the east edge, 2 north, 3 west
  // and 4 south; an edge on the region's rim has no neighbour and expects no call.
  const row_struct kRows[] = {
      {"west edge, not the westmost column", 1, 0, at(-71.0, 42.5, 0), {3}},
      {"west edge, westmost column", 0, 0, at(-71.0, 42.5, 0), {}},
      {"east edge recorded", 1, 0, at(-70.0, 42.5, 0), {1}},
      {"east edge, eastmost column", 2, 0, at(-70.0, 42.5, 0), {}},
      {"north-west corner", 1, 0, at(-71.0, 43.0, 0), {2, 3}},
      {"south edge, not the southmost row", 1, 1, at(-70.5, 42.0, 0), {4}},
      {"north edge, northmost row", 1, 1, at(-70.5, 43.0, 0), {}},
      {"just inside", 1, 0, at(-70.9999999, 42.0000001, 0), {}},
  };
  for (const row_struct& r : kRows) {
    SCOPED_TRACE(r.name);
    // The old state is discarded before it is overwritten, while it still knows what the previous
    // row built; the new one then needs start() again for its tile and package.
    ZAD_DiscardPartialLoad(ls_);
    ls_ = ZAD_LoadState();
    env_.start(ls_, tile_);
    env_.region.edges.clear();
    g_lon_os = r.lon_os;
    g_lat_os = r.lat_os;
    patch_struct p;
    p.prims = {{0, {r.v}}};
    load({"plain.ter"}, {p});
    std::vector<int> ops;
    for (const zad_edge_call_struct& e : env_.region.edges) {
      ops.push_back(e.op);
      EXPECT_EQ(e.lon_os, r.lon_os);
      EXPECT_EQ(e.lat_os, r.lat_os);
    }
    // The vertex goes through both passes but may be asked about in only one: a west edge must
    // give {3}, not {3, 3}. Order counts too, north before west at the corner.
    EXPECT_EQ(ops, r.ops);
  }
}

TEST_F(ZadPatches, FlatteningAtAirports) {
  const coords_t in = at(-70.5, 42.5, 300, 0.3, 0.4), out = at(-70.1, 42.9, 300, 0.3, 0.4);
  const d3_struct in_l = local(in);
  // A square of 20 m around the first point, in local metres and in the order x1, z1, x2, z2. The
  // other point lies far outside, where the fake answers -1.
  env_.region.box[0] = in_l.xyz[0] - 10.0f;
  env_.region.box[1] = in_l.xyz[2] - 10.0f;
  env_.region.box[2] = in_l.xyz[0] + 10.0f;
  env_.region.box[3] = in_l.xyz[2] + 10.0f;
  struct row_struct {
    const char* name;
    float elevation;
    int setting;
    const char* agent;
    bool flattened;
  };
  // Flattening needs an elevation above zero, the setting on and no foreign creator; each later
  // row breaks one of these.
  const row_struct kRows[] = {
      {"airport at 120 m", 120.0f, 1, nullptr, true},
      {"airport at 0 m", 0.0f, 1, nullptr, false},
      {"airport below sea level", -5.0f, 1, nullptr, false},
      {"setting off", 120.0f, 0, nullptr, false},
      {"another creator", 120.0f, 1, "someone else", false},
  };
  for (const row_struct& r : kRows) {
    SCOPED_TRACE(r.name);
    ZAD_DiscardPartialLoad(ls_);
    ls_ = ZAD_LoadState();
    env_.start(ls_, tile_);
    env_.region.elevation = r.elevation;
    env_.flat_airports = r.setting;
    if (r.agent) ZAD_AcceptProperty("sim/creation_agent", r.agent, &ls_);
    patch_struct p;
    p.prims = {{0, {in, out, in}}};
    load({"plain.ter"}, {p});
    const std::vector<d3_struct>& g = ytest(0);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].xyz[0], in_l.xyz[0]) << "x stays";
    EXPECT_EQ(g[0].xyz[2], in_l.xyz[2]) << "z stays";
    // Local y depends on x and z as well as on height, so the expected value is worked out at the
    // vertex's own place rather than taken as 120.
    const float want = r.flattened ? y_with_xhz(in_l.xyz[0], 120.0f, in_l.xyz[2]) : in_l.xyz[1];
    EXPECT_FLOAT_EQ(g[0].xyz[1], want);
    EXPECT_FLOAT_EQ(g[1].xyz[1], local(out).xyz[1]) << "outside the airport nothing moves";
  }
}

TEST_F(ZadPatches, NormalsFromShortPoolsAndLongVectors) {
  // Depth 3 has no normal: straight up. A stored normal longer than one stands up at y 0.
  patch_struct p3, p5;
  p3.depth = 3;
  p3.prims = {{0, {at(-70.5, 42.5, 0), at(-70.4, 42.5, 0), at(-70.5, 42.6, 0)}}};
  // The y part is the root of 1 - x² - z². For 0.9 and 0.9 that is 1 - 1.62, below zero, so it is
  // held at 0 instead of becoming no number; 0.6 and 0 give 0.8.
  p5.prims = {{0, {at(-70.5, 42.5, 0, 0.9, 0.9), at(-70.4, 42.5, 0, 0.6, 0.0),
                   at(-70.5, 42.6, 0)}}};
  load({"plain.ter"}, {p3, p5});
  ASSERT_FALSE(ls_.refused) << ls_.refuse_reason;
  // Records of an unprojected base layer: one coordinate pair, normal, position.
  auto normal = [&](size_t i, int v) {
    const xdl* dl = ls_.scene_patches.at(i).scene_patch->temp->pre_dl;
    // Records here have no colour, so they are 8 + 12 + 12 = 32 bytes, and the last 8 steps over s
    // and t to the normal.
    const unsigned char* rec = dl->group->geo_buffer->data() + dl->geo_substart + v * 32 + 8;
    d3_struct n;
    std::memcpy(&n, rec, sizeof n);
    return n;
  };
  EXPECT_FLOAT_EQ(normal(0, 0).xyz[1], 1.0f);
  EXPECT_FLOAT_EQ(normal(1, 0).xyz[1], 0.0f);
  EXPECT_FLOAT_EQ(normal(1, 1).xyz[1], 0.8f);
}

TEST_F(ZadPatches, DamagedPatchesRefuseTheTile) {
  struct row_struct {
    const char* name;
    patch_struct patch;
  };
  patch_struct past, shallow, nan;
  past.terrain = 7;
  past.prims = {{0, {at(-70.5, 42.5, 0)}}};
  shallow.depth = 2;
  shallow.prims = past.prims;
  nan.prims = {{0, {at(-70.5, std::nan(""), 0)}}};
  const row_struct kRows[] = {{"terrain past the table", past},
                              {"fewer than three coordinates", shallow},
                              {"a coordinate that is no number", nan}};
  for (const row_struct& r : kRows) {
    SCOPED_TRACE(r.name);
    ZAD_DiscardPartialLoad(ls_);
    ls_ = ZAD_LoadState();
    env_.start(ls_, tile_);
    patch_struct good;
    good.prims = {{0, {at(-70.5, 42.5, 0), at(-70.4, 42.5, 0), at(-70.5, 42.6, 0)}}};
    // The damaged patch sits between two good ones, so a later valid patch must not undo the
    // refusal. Three definitions make 0 to 2 the valid terrain indices, and 7 is past them.
    load({"plain.ter", "water", "plain.ter"}, {good, r.patch, good});
    EXPECT_TRUE(ls_.refused);
    EXPECT_FALSE(ls_.refuse_reason.empty());
    EXPECT_FALSE(ZAD_NextPass(ls_.pass, &ls_));
  }
}

}  // namespace
