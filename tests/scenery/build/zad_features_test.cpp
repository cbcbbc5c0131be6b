// The ZAD load's object, polygon and road segment callbacks, driven pass by pass with a load state
// over a tile record of the test's own: thinning by the density settings, what each pass stores,
// flattening at airports and the refusals of damaged tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "platform/random.h"
#include "scenery/build/zad_load_state.h"
#include "scenery/formats/road_struct.h"
#include "tests/scenery/build/zad_tile_fixture.h"

namespace {

// Skips the definition callbacks and writes their results in by hand, so that the feature
// callbacks can be tested alone. ZadRoads builds on it for passes 2 and 3.
class ZadFeatures : public ::testing::Test {
 protected:
  ZadFeatures() {
    env_.start(ls_, tile_);
    // Three object definitions with one, two and one models, then a facade and a forest. Valid
    // indices are therefore 0 to 2 for objects and 0 to 1 for polygons.
    ls_.ZAD_to_SIM = {{11}, {12, 13}, {14}};
    ls_.is_forest = {0, 1};
    PLAT_rand_reset();
  }
  ~ZadFeatures() override {
    // The generator and app_program are global; tests force the one and change the other, so both
    // are put back here for the next test.
    PLAT_rand_reset();
    app_program = PROG_AVIORNA;
    clear_degree(tile_);
  }

  // n objects of definition (i mod 3) at distinct positions, through passes 0 and 1.
  void objects(int n) {
    // Pass 0 counts what will be kept and pass 1 stores it, so both must see the same objects in
    // the same order. The heading 10 + i carries the file index for stored().
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < n; ++i) {
        double c[3] = {-71.9 + i * 1e-5, 42.1 + i * 1e-5, 0.0};
        ZAD_AddObject(static_cast<unsigned>(i % 3), c, 10.0 + i, &ls_);
      }
      ZAD_NextPass(pass, &ls_);
    }
  }
  // The indices (0-based, file order) of the objects stored.
  std::vector<int> stored() const {
    std::vector<int> out;
    // Undoes the heading written by objects(). Headings are stored unwrapped, so index 9999 comes
    // back from 10009; lround absorbs a float's rounding.
    for (const io_objct_struct& o : ls_.object_instances) out.push_back(static_cast<int>(std::lround(o.psi - 10.0)));
    return out;
  }
  // Polygons through pass 1: each with two windings of three points.
  void polygons(int n, uint16_t param = 7) {
    // Goes straight to the storing pass, since polygons are appended and need no count beforehand.
    // Definitions alternate between 0 and 1, and the two windings differ in latitude.
    ls_.pass = 1;
    for (int i = 0; i < n; ++i) {
      ZAD_BeginPolygon(static_cast<unsigned>(i % 2), param, &ls_);
      for (int w = 0; w < 2; ++w) {
        ZAD_BeginPolygonWinding(&ls_);
        for (int k = 0; k < 3; ++k) {
          double c[2] = {-71.5 + k * 0.001, 42.5 + w * 0.001};
          ZAD_AddPolygonPoint(c, &ls_);
        }
        ZAD_EndPolygonWinding(&ls_);
      }
      ZAD_EndPolygon(&ls_);
    }
  }

  zad_tile_env_class env_;
  xdeg_struct tile_;
  ZAD_LoadState ls_;
};

TEST_F(ZadFeatures, ObjectDensityKeepsTheSamePlacementsEveryLoad) {
  const int kCount = 300;
  for (int d : {0, 3, 6}) {
    SCOPED_TRACE(d);
    std::vector<int> expected;
    // The rule written out again: object i uses table entry i + 1, and the limit is the density
    // squared out of 36. Density 0 keeps nothing, and density 3 keeps entries below 0.25, because
    // 0.25 x 36 + 1 is already 10.
    for (int i = 0; i < kCount; ++i)
      if (static_cast<int>(randrat[(i + 1) % 10000] * 36.0f) + 1 <= d * d) expected.push_back(i);
    std::vector<int> first;
    for (int load = 0; load < 2; ++load) {
      ZAD_LoadState ls;
      env_.start(ls, tile_);
      ls.ZAD_to_SIM = ls_.ZAD_to_SIM;
      // The helpers work on ls_, so the new state is swapped in. The second load must start from
      // nothing and still choose the same objects.
      std::swap(ls, ls_);
      env_.draw_objs_06 = d;
      objects(kCount);
      EXPECT_FALSE(ls_.refused);
      // A choice that differed between the counting and the storing pass would show up here as
      // unfilled or surplus places.
      EXPECT_EQ(ls_.object_instances.size(), expected.size()) << "sized once, filled exactly";
      EXPECT_EQ(stored(), expected);
      if (load == 0) {
        first = stored();
      } else {
        EXPECT_EQ(stored(), first);
      }
    }
  }
  EXPECT_GT(ls_.object_instances.size(), 0u);

  // Every stored placement: its definition, the local conversion of its position, heading, and
  // its height left to the terrain.
  for (size_t j = 0; j < ls_.object_instances.size(); ++j) {
    const io_objct_struct& o = ls_.object_instances[j];
    // The loop above ends with density 6, whose limit of 36 admits every entry below 1. Nothing is
    // thinned out, so the place in the vector equals the file index.
    const int i = static_cast<int>(j);
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, 42.1 + i * 1e-5, -71.9 + i * 1e-5, 0.0);
    EXPECT_EQ(o.M_ZAD, i % 3);
    // Exact equality is intended: the position is converted in double precision and narrowed to
    // float once, as here.
    EXPECT_EQ(o.xyz[0], static_cast<float>(x));
    EXPECT_EQ(o.xyz[2], static_cast<float>(z));
    EXPECT_EQ(o.calc_y, 1);
  }
}

TEST_F(ZadFeatures, ObjectThinningTableEntries) {
  // Only entries 0 and 1 keep anything at density 1: the first object and the 10,000th.
  for (float& r : randrat) r = 0.5f;
  // At density 1 the limit is 1. An entry of 0.5 gives 18 + 1 = 19 and is dropped, while 0 gives 1
  // and stays. Object 0 reads entry 1, and object 9999 reads entry 10000 mod 10000 = 0.
  randrat[0] = 0.0f;
  randrat[1] = 0.0f;
  env_.draw_objs_06 = 1;
  objects(10000);
  EXPECT_EQ(stored(), (std::vector<int>{0, 9999}));
}

TEST_F(ZadFeatures, PolygonDensityDrawsFromTheGenerator) {
  env_.draw_objs_06 = 0;
  polygons(20);
  EXPECT_TRUE(ls_.polygons.empty());

  env_.draw_objs_06 = 6;
  polygons(20, 40000);
  ASSERT_EQ(ls_.polygons.size(), 20u);
  // 40000 does not fit in a signed 16-bit value and reads as 40000 - 65536 = -25536.
  EXPECT_EQ(ls_.polygons[0].param, -25536) << "the file's 16 bits, signed";
  EXPECT_EQ(ls_.polygons[1].type, 1);
  ASSERT_EQ(ls_.polygons[0].windings.size(), 2u);
  EXPECT_EQ(ls_.polygons[0].windings[1].size(), 3u);
  // Points arrive as longitude, latitude and are stored the other way round. Winding 1, point 2
  // was sent as -71.498, 42.501.
  EXPECT_DOUBLE_EQ(ls_.polygons[0].windings[1][2].x, 42.501) << "latitude first";
  EXPECT_DOUBLE_EQ(ls_.polygons[0].windings[1][2].y, -71.498);
  EXPECT_EQ(ls_.polygons[0].windings[1][2].z, 0.0);

  // Half of them by the generator's draws, another half the next time.
  env_.draw_objs_06 = 3;
  auto selection = [&]() {
    ls_.polygons.clear();
    polygons(200);
    std::vector<double> out;
    for (const ZAD_PolygonInfo& p : ls_.polygons) out.push_back(p.windings.size());
    return ls_.polygons.size();
  };
  const size_t a = selection();
  // About 100 of 200 are expected at density 3. The bounds lie more than five standard deviations
  // away, about 7 each, so chance will hardly break the test.
  EXPECT_GT(a, 60u);
  EXPECT_LT(a, 140u);

  // A dropped polygon records nothing of its windings.
  ls_.polygons.clear();
  PLAT_rand_force(32767);  // draws 6 > 3
  // The winding and point callbacks still arrive for a dropped polygon. With the vector empty
  // there is no earlier polygon that could wrongly receive them.
  polygons(3);
  EXPECT_TRUE(ls_.polygons.empty());
  PLAT_rand_force(0);
  polygons(1);
  EXPECT_EQ(ls_.polygons.size(), 1u);
  PLAT_rand_reset();
}

// Unlike objects, polygons are chosen by successive generator draws. The generator is not reset
// between the two runs, and param carries each polygon's index, so the lists show which ones were
// kept.
TEST_F(ZadFeatures, PolygonSelectionDiffersBetweenLoads) {
  env_.draw_objs_06 = 3;
  auto kept = [&]() {
    ls_.polygons.clear();
    ls_.pass = 1;
    std::vector<int> out;
    for (int i = 0; i < 64; ++i) {
      ZAD_BeginPolygon(0, static_cast<uint16_t>(i), &ls_);
      ZAD_EndPolygon(&ls_);
    }
    for (const ZAD_PolygonInfo& p : ls_.polygons) out.push_back(p.param);
    return out;
  };
  EXPECT_NE(kept(), kept());
}

// Density 0 would drop all of these in the simulator. In the editor the settings are bypassed for
// objects, polygons and roads alike.
TEST_F(ZadFeatures, TheEditorKeepsEverything) {
  app_program = PROG_GEOWEAVE;
  env_.draw_objs_06 = 0;
  env_.draw_vecs_03 = 0;
  objects(30);
  EXPECT_EQ(ls_.object_instances.size(), 30u);
  polygons(5);
  EXPECT_EQ(ls_.polygons.size(), 5u);
  EXPECT_TRUE(ZAD_TakeRoadSubtype(99));
}

TEST_F(ZadFeatures, IndicesPastTheirTablesRefuseInPassZero) {
  double c[3] = {-71.5, 42.5, 0};
  // With three definitions the highest valid index is 2. The refusal is recorded in the state, and
  // the next pass change returns false because of it.
  ZAD_AddObject(3, c, 0, &ls_);
  EXPECT_TRUE(ls_.refused);
  EXPECT_EQ(ls_.refuse_reason, "an object names definition 3 of 3");
  EXPECT_FALSE(ZAD_NextPass(0, &ls_)) << "the decoder stops";

  ZAD_LoadState ls;
  // A refusal stays in its load state, so each further case uses a new one.
  env_.start(ls, tile_);
  ls.is_forest = {0};
  ZAD_BeginPolygon(1, 0, &ls);
  EXPECT_TRUE(ls.refused);
  EXPECT_EQ(ls.refuse_reason, "a polygon names definition 1 of 1");

  ZAD_LoadState nan_ls;
  env_.start(nan_ls, tile_);
  nan_ls.ZAD_to_SIM = {{1}};
  // A longitude that is not a number refuses the tile too, although the definition index is valid.
  double bad[3] = {std::nan(""), 42.5, 0};
  ZAD_AddObject(0, bad, 0, &nan_ls);
  EXPECT_TRUE(nan_ls.refused);
}

// ---- roads -----------------------------------------------------------------------------------------

struct seg_point_struct {
  double lon, lat, ele;
  // Any other value is a junction's id, and equal ids mean the same junction, also across chains.
  unsigned node;  // 0: shape point
};

// Road chains as the decoder delivers them, over passes 2 and 3.
class ZadRoads : public ZadFeatures {
 protected:
  ZadRoads() {
    ls_.pass = 2;
    // A low limit lets a small id such as 1001 count as out of range. It is global, hence the
    // reset in the destructor.
    kRoadMaxNodeId = 1000;
  }
  ~ZadRoads() override { kRoadMaxNodeId = 1048576; }

  // Turns a list of points into callbacks. The first junction begins a segment, an inner one ends
  // a segment and then begins the next, and the last one only ends. Nodes 1, 0, 7, 3 thus give
  // begin 1, shape point, end 7, begin 7, end 3.
  void chain(unsigned subtype, const std::vector<seg_point_struct>& pts, unsigned def = 0) {
    const int n = static_cast<int>(pts.size());
    for (int k = 0; k < n; ++k) {
      double c[6] = {pts[k].lon, pts[k].lat, pts[k].ele, 0, 0, 0};
      if (pts[k].node == 0) {
        ZAD_AddSegmentShapePoint(c, false, &ls_);
        continue;
      }
      if (k > 0) ZAD_EndSegment(pts[k].node, c, false, &ls_);
      if (k < n - 1) ZAD_BeginSegment(def, subtype, pts[k].node, c, false, &ls_);
    }
  }
  // The same chains are replayed for counting in pass 2 and for storing in pass 3, each followed
  // by its pass change.
  void load(const std::vector<std::pair<unsigned, std::vector<seg_point_struct>>>& chains) {
    for (int pass = 2; pass < 4; ++pass) {
      for (const auto& [subtype, pts] : chains) chain(subtype, pts);
      ZAD_NextPass(pass, &ls_);
    }
  }
  const std::vector<RoadChain_t>& chains() const { return tile_.road_data.final_chains[0][0]; }
};

const std::vector<seg_point_struct> kRoad = {
    {-71.50, 42.50, 100, 1}, {-71.49, 42.50, 100, 0}, {-71.48, 42.50, 100, 2}};

TEST_F(ZadRoads, DensityTakesSubtypesByRange) {
  struct row_struct {
    int density;
    std::vector<unsigned> taken;
  };
  // The samples sit on both sides of each range edge, such as 25 and 26 or 57 and 58. Density 2 is
  // not a superset of density 1: it adds 26 to 41 but loses 54 to 57 and 62.
  const std::vector<unsigned> kAll = {0, 25, 26, 41, 42, 53, 54, 57, 58, 61, 62, 63, 200};
  const row_struct kRows[] = {
      {0, {}},
      {1, {0, 25, 54, 57, 62}},
      {2, {0, 25, 26, 41}},
      {3, kAll},
      {7, kAll},
  };
  for (const row_struct& r : kRows) {
    SCOPED_TRACE(r.density);
    env_.draw_vecs_03 = r.density;
    std::vector<unsigned> taken;
    for (unsigned s : kAll)
      if (ZAD_TakeRoadSubtype(s)) taken.push_back(s);
    EXPECT_EQ(taken, r.taken);
  }
  // A subtype that is negative as a signed number is never in a range.
  env_.draw_vecs_03 = 2;
  EXPECT_FALSE(ZAD_TakeRoadSubtype(0xFFFFFFFFu));

  // Through the callbacks: a road the setting drops leaves no chain.
  env_.draw_vecs_03 = 1;
  // At density 1 subtype 30 lies outside 0 to 25 and subtype 5 inside, so one chain is left.
  load({{30, kRoad}, {5, kRoad}});
  ASSERT_EQ(chains().size(), 1u);
  EXPECT_EQ(chains()[0].type, 5);
}

TEST_F(ZadRoads, SegmentsShareJunctionsAndKeepTheirShapePoints) {
  // One chain with an inner junction, a second chain without shape points, on another network
  // definition index.
  load({{3,
         {{-71.50, 42.50, 100, 1},
          {-71.49, 42.50, 101, 0},
          {-71.48, 42.50, 102, 7},
          {-71.47, 42.51, 103, 0},
          {-71.46, 42.51, 104, 0},
          {-71.45, 42.51, 105, 3}}},
        {4, {{-71.48, 42.50, 102, 7}, {-71.48, 42.60, 110, 9}}}});
  EXPECT_FALSE(ls_.refused);
  ASSERT_EQ(chains().size(), 3u);
  EXPECT_EQ(chains()[0].shape_count(), 1);
  EXPECT_EQ(chains()[1].shape_count(), 2);
  EXPECT_EQ(chains()[2].shape_count(), 0) << "no shape points: an empty list";
  // Pointers are compared, not ids: both segments must refer to one node object. The next line
  // asks the same of the separate second chain, which starts at id 7 too.
  EXPECT_EQ(chains()[0].end_node, chains()[1].start_node) << "the inner junction";
  EXPECT_EQ(chains()[1].start_node, chains()[2].start_node);
  EXPECT_EQ(chains()[0].end_node->id, 7);
  EXPECT_EQ(chains()[2].end_node->id, 9);
  EXPECT_EQ(chains()[1].type, 3);
  EXPECT_EQ(chains()[2].type, 4);
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, 42.50, -71.49, 101);
  // Shape points are one flat float list, three values per point.
  EXPECT_EQ(chains()[0].shape_points[0], static_cast<float>(x));
  EXPECT_EQ(chains()[0].shape_points[1], static_cast<float>(y));
  EXPECT_EQ(chains()[0].shape_points[2], static_cast<float>(z));
  EXPECT_EQ(ls_.max_node_id, 9);

  // The network definition index does not matter.
  xdeg_struct other;
  ZAD_LoadState ls;
  env_.start(ls, other);
  // chain() drives ls_, so the new state is swapped in. The result lands in the record given to
  // start(), which is why other is read below and not chains().
  std::swap(ls, ls_);
  ls_.pass = 2;
  for (int pass = 2; pass < 4; ++pass) {
    // Called directly because load() has no parameter for the definition index.
    chain(3, kRoad, 5);
    ZAD_NextPass(pass, &ls_);
  }
  ASSERT_EQ(other.road_data.final_chains[0][0].size(), 1u);
  EXPECT_EQ(other.road_data.final_chains[0][0][0].type, 3);
  clear_degree(other);
}

TEST_F(ZadRoads, AirportFlatteningLaysPointsOnTheAirport) {
  // An airport box around the chain's start and shape point at 120 m.
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, 42.50, -71.495, 100);
  // The box holds the lowest x and z, then the highest. It reaches 1000 m from longitude -71.495;
  // the chain's start is about 410 m away and inside, its end nearly 8 km away and outside.
  env_.region.box[0] = static_cast<float>(x) - 1000.0f;
  env_.region.box[1] = static_cast<float>(z) - 1000.0f;
  env_.region.box[2] = static_cast<float>(x) + 1000.0f;
  env_.region.box[3] = static_cast<float>(z) + 1000.0f;
  env_.region.elevation = 120.0f;
  // The file heights 300 and 90 lie above and below the airport's 120 m, so flattening has to
  // lower one point and raise the other.
  const std::vector<seg_point_struct> road = {
      {-71.50, 42.50, 300, 1}, {-71.495, 42.50, 90, 0}, {-71.40, 42.50, 100, 2}};

  struct row_struct {
    const char* name;
    int program, flat;
    bool flattened;
  };
  const row_struct kRows[] = {
      {"simulator, flat airports on", PROG_AVIORNA, 1, true},
      {"simulator, flat airports off", PROG_AVIORNA, 0, false},
      {"editor", PROG_GEOWEAVE, 1, false},
  };
  for (const row_struct& r : kRows) {
    SCOPED_TRACE(r.name);
    app_program = r.program;
    env_.flat_airports = r.flat;
    xdeg_struct t;
    ZAD_LoadState ls;
    env_.start(ls, t);
    std::swap(ls, ls_);
    ls_.pass = 2;
    load({{1, road}});
    const RoadChain_t& c = t.road_data.final_chains[0][0].at(0);
    auto expect_at = [&](const float* p, double lat, double lon, double file_ele) {
      double fx, fy, fz;
      xdob_xyz_with_latlonel(&fx, &fy, &fz, lat, lon, file_ele);
      // Flattening moves a point in height alone; x and z must equal the plain conversion in every
      // row.
      EXPECT_EQ(p[0], static_cast<float>(fx));
      EXPECT_EQ(p[2], static_cast<float>(fz));
      float ax, ay, az;
      xyz_with_latlonel(&ax, &ay, &az, lat, lon, 120.0);
      if (r.flattened) {
        EXPECT_NEAR(p[1], ay, 0.2);
      } else {
        EXPECT_EQ(p[1], static_cast<float>(fy));
      }
    };
    expect_at(c.shape_points.data(), 42.50, -71.495, 90);
    expect_at(c.start_node->location, 42.50, -71.50, 300);
    // Outside the box: as converted.
    double fx, fy, fz;
    xdob_xyz_with_latlonel(&fx, &fy, &fz, 42.50, -71.40, 100);
    EXPECT_EQ(c.end_node->location[1], static_cast<float>(fy));
    clear_degree(t);
  }
}

TEST_F(ZadRoads, EmptyNetworksAndDamagedNumbers) {
  // Both pass changes must also work when no segment callback came at all.
  load({});
  EXPECT_FALSE(ls_.refused);
  EXPECT_TRUE(chains().empty());
  EXPECT_EQ(ls_.max_node_id, 0);
  EXPECT_EQ(ls_.pass, 4);

  // A node past the graph's limit refuses the tile in the counting pass.
  xdeg_struct t;
  ZAD_LoadState ls;
  env_.start(ls, t);
  std::swap(ls, ls_);
  ls_.pass = 2;
  // Only the counting pass is played. Id 1001 is one above the limit of 1000, and the pass change
  // then returns false.
  chain(1, {{-71.50, 42.50, 100, 1}, {-71.48, 42.50, 100, 1001}});
  EXPECT_TRUE(ls_.refused);
  EXPECT_FALSE(ZAD_NextPass(2, &ls_));

  // A chain whose first point is unnumbered: the points before its first junction go nowhere.
  xdeg_struct t2;
  ZAD_LoadState ls2;
  env_.start(ls2, t2);
  std::swap(ls2, ls_);
  ls_.pass = 2;
  // The first point reaches the callback while no segment is open. The segment from 4 to 5 must
  // therefore have one shape point, not two.
  load({{1, {{-71.50, 42.50, 100, 0}, {-71.49, 42.50, 100, 4}, {-71.48, 42.50, 100, 0},
             {-71.47, 42.50, 100, 5}}}});
  EXPECT_FALSE(ls_.refused);
  ASSERT_EQ(t2.road_data.final_chains[0][0].size(), 1u);
  EXPECT_EQ(t2.road_data.final_chains[0][0][0].shape_count(), 1);
  // The fixture's destructor clears tile_ alone, so records made in a test are cleared by the
  // test.
  clear_degree(t);
  clear_degree(t2);
}

}  // namespace
