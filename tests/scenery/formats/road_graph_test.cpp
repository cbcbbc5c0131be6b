// The road chain graph: chains and junctions, the legacy filling with its merging through
// pass-through junctions, the preallocated filling, and what both refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/alert.h"
#include "scenery/formats/road_extrude.h"
#include "tests/support/test_support.h"

namespace {

// A point on the ground at (x, z).
struct road_gp {
  float v[3];
  road_gp(float x, float z) : v{x, 0.0f, z} {}
};

// The polyline of a chain as (x, z) pairs.
std::vector<std::pair<float, float>> road_polyline(const RoadChain_t& c) {
  std::vector<std::pair<float, float>> out;
  for (int n = 0; n <= c.shape_count() + 1; ++n)
    out.push_back({c.get_nth_pt(n)[0], c.get_nth_pt(n)[2]});
  return out;
}

// Equal up to direction.
bool road_same_line(std::vector<std::pair<float, float>> a, std::vector<std::pair<float, float>> b) {
  if (a == b) return true;
  std::reverse(b.begin(), b.end());
  return a == b;
}

const std::vector<RoadChain_t>& road_bucket(const RoadData& rd) { return rd.final_chains[0][0]; }

// Every junction entry of a processed legacy graph is a chain of the bucket.
void road_expect_entries_in_bucket(const RoadData& rd) {
  std::set<const RoadChain_t*> finals;
  for (const RoadChain_t& c : road_bucket(rd)) finals.insert(&c);
  for (const RoadJunction_t* j : rd.working_junctions)
    for (const RoadChain_t* c : j->chains) EXPECT_TRUE(finals.count(c)) << "junction " << j->id;
}

// Sets the node id bound for one test.
class max_node_scope_class {
 public:
  explicit max_node_scope_class(int max) : saved_(kRoadMaxNodeId) { kRoadMaxNodeId = max; }
  ~max_node_scope_class() { kRoadMaxNodeId = saved_; }

 private:
  int saved_;
};

TEST(RoadChain, PointsDirectionsHeadingsAndReverse) {
  RoadJunction_t a, b, other;
  a.location[0] = 0, a.location[2] = 0;
  b.location[0] = 10, b.location[2] = 0;
  RoadChain_t c;
  c.start_node = &a;
  c.end_node = &b;
  // No shape points: each end aims at the other junction.
  EXPECT_NEAR(c.get_heading(&a, false), M_PI / 2, 1e-6);
  EXPECT_NEAR(std::fabs(c.get_heading(&b, false)), M_PI / 2, 1e-6);
  EXPECT_LT(c.get_heading(&b, false), 0.0f);
  EXPECT_EQ(c.get_heading(&other, false), 0.0f);

  c.shape_points = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // k = 3
  EXPECT_EQ(c.get_nth_pt(0), a.location);
  EXPECT_EQ(c.get_nth_pt(2)[0], 4.0f);
  EXPECT_EQ(c.get_nth_pt(4), b.location);  // k + 1
  EXPECT_EQ(c.get_nth_pt(8), b.location);  // k + 5
  float d[3];
  c.get_nth_dir(3, d);  // last span ends at the end junction
  EXPECT_EQ(d[0], 10.0f - 7.0f);
  EXPECT_EQ(d[1], 0.0f - 8.0f);
  // The start leg aims at the first shape point, the end leg at the last.
  EXPECT_NEAR(c.get_heading(&a, false), std::atan2(1.0, 3.0), 1e-6);
  EXPECT_NEAR(c.get_heading(&b, false), std::atan2(7.0 - 10.0, 9.0), 1e-6);

  const std::vector<float> before = c.shape_points;
  c.reverse();
  EXPECT_EQ(c.start_node, &b);
  EXPECT_EQ(c.end_node, &a);
  EXPECT_EQ(c.shape_points, (std::vector<float>{7, 8, 9, 4, 5, 6, 1, 2, 3}));  // middle stays
  c.reverse();
  EXPECT_EQ(c.shape_points, before);
  EXPECT_EQ(c.start_node, &a);
}

TEST(RoadGraph, LoopsDuplicatesAndHeadingTies) {
  RoadData rd;
  // A loop: listed twice, filed under both end headings.
  RoadChain_t* loop = rd.AddSimpleSegment(1, 4, 4, road_gp(0, 0).v, road_gp(0, 0).v, true);
  ASSERT_NE(loop, nullptr);
  const float out_pts[] = {10, 0, 0, 0, 0, 10};
  rd.AddShapePoint(loop, 2, out_pts);
  // Duplicates with no_dupes, either direction, any type.
  RoadChain_t* ab = rd.AddSimpleSegment(1, 1, 2, road_gp(0, -100).v, road_gp(0, 0).v, true);
  EXPECT_EQ(rd.AddSimpleSegment(9, 2, 1, road_gp(5, 5).v, road_gp(5, 5).v, true), ab);
  EXPECT_EQ(rd.AddSimpleSegment(1, 1, 2, road_gp(0, 0).v, road_gp(0, 0).v, true), ab);
  RoadChain_t* ab2 = rd.AddSimpleSegment(1, 1, 2, road_gp(0, 0).v, road_gp(0, 0).v, false);
  EXPECT_NE(ab2, ab);
  // An existing junction keeps its location.
  EXPECT_EQ(rd.building_junctions[2]->location[2], 0.0f);
  EXPECT_EQ(rd.building_junctions[4]->chains.size(), 2u);
  EXPECT_EQ(rd.working_chains.size(), 3u);

  rd.ProcessChains(false, 0, 1000, 0, 1000);
  ASSERT_EQ(road_bucket(rd).size(), 3u);
  road_expect_entries_in_bucket(rd);
  RoadJunction_t* j4 = nullptr;
  RoadJunction_t* j2 = nullptr;
  for (RoadJunction_t* j : rd.working_junctions) {
    if (j->id == 4) j4 = j;
    if (j->id == 2) j2 = j;
  }
  ASSERT_NE(j4, nullptr);
  ASSERT_EQ(j4->chains.size(), 2u);
  EXPECT_EQ(j4->chains[0], j4->chains[1]);
  // Both chains 1-2 leave junction 2 at the same heading: only the first listed stays.
  ASSERT_NE(j2, nullptr);
  EXPECT_EQ(j2->chains.size(), 1u);
}

// A network of segments by node ids, all with the given type unless the row says otherwise.
struct seg_row_struct {
  int n1, n2, type;
};

TEST(RoadGraph, MergingThroughPassThroughJunctions) {
  // Nodes on a line, x = 100 * id.
  auto at = [](int id) { return road_gp(100.0f * id, float(id % 2)); };
  const struct {
    const char* name;
    std::vector<seg_row_struct> segs;
    size_t chains;                     // after processing
    std::vector<int> line;             // node ids of the longest chain's polyline
    std::set<int> released;            // junctions gone
  } cases[] = {
      {"A-B, B-C, C-D become A..D", {{1, 2, 0}, {2, 3, 0}, {3, 4, 0}}, 1, {1, 2, 3, 4}, {2, 3}},
      {"either direction", {{2, 1, 0}, {2, 3, 0}, {4, 3, 0}}, 1, {1, 2, 3, 4}, {2, 3}},
      {"different types", {{1, 2, 0}, {2, 3, 5}}, 2, {1, 2}, {}},
      {"three chains at B", {{1, 2, 0}, {2, 3, 0}, {2, 4, 0}}, 3, {1, 2}, {}},
      {"a loop never merges", {{1, 1, 0}}, 1, {1, 1}, {}},
      {"ring of four", {{1, 2, 0}, {2, 3, 0}, {3, 4, 0}, {4, 1, 0}}, 1, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoadData rd;
    for (const auto& s : c.segs)
      ASSERT_NE(rd.AddSimpleSegment(s.type, s.n1, s.n2, at(s.n1).v, at(s.n2).v, true), nullptr);
    rd.ProcessChains(true, 0, 1000, 0, 1000);
    ASSERT_EQ(road_bucket(rd).size(), c.chains);
    EXPECT_TRUE(rd.working_chains.empty());
    EXPECT_TRUE(rd.building_junctions.empty());
    road_expect_entries_in_bucket(rd);
    std::set<int> left;
    for (const RoadJunction_t* j : rd.working_junctions) left.insert(j->id);
    for (int id : c.released) EXPECT_FALSE(left.count(id)) << id;
    if (!c.line.empty()) {
      std::vector<std::pair<float, float>> want;
      for (int id : c.line) want.push_back({at(id).v[0], at(id).v[2]});
      bool found = false;
      for (const RoadChain_t& ch : road_bucket(rd)) found = found || road_same_line(road_polyline(ch), want);
      EXPECT_TRUE(found);
    }
    if (std::string(c.name) == "ring of four") {
      const RoadChain_t& loop = road_bucket(rd)[0];
      EXPECT_EQ(loop.start_node, loop.end_node);
      EXPECT_EQ(loop.shape_count(), 3);
      ASSERT_EQ(rd.working_junctions.size(), 1u);
      EXPECT_EQ((*rd.working_junctions.begin())->chains.size(), 2u);
    }
  }
}

// A long road of one type merges into one chain whatever order its junctions come in.
TEST(RoadGraph, LongRoadOfOneTypeMergesWhole) {
  const int n = 20000;
  RoadData rd;
  for (int i = 1; i < n; ++i)
    rd.AddSimpleSegment(3, i, i + 1, road_gp(float(i), 0).v, road_gp(float(i + 1), 0).v, true);
  rd.ProcessChains(true, 0, 1, 0, 1);
  ASSERT_EQ(road_bucket(rd).size(), 1u);
  const RoadChain_t& c = road_bucket(rd)[0];
  EXPECT_EQ(c.shape_count(), n - 2);
  const float first = c.get_nth_pt(0)[0];
  const float step = c.get_nth_pt(1)[0] - first;
  for (int k = 0; k <= c.shape_count() + 1; ++k) ASSERT_EQ(c.get_nth_pt(k)[0], first + step * k);
  EXPECT_EQ(rd.working_junctions.size(), 2u);
}

TEST(RoadGraph, PreallocatedFilling) {
  RoadData rd;
  const int counts[1][1] = {{3}};
  ASSERT_TRUE(rd.Preallocate(5, counts));
  ASSERT_EQ(rd.building_junctions.size(), 6u);
  EXPECT_EQ(rd.building_junctions[0], nullptr);
  EXPECT_EQ(rd.building_junctions[4]->id, 4);
  ASSERT_EQ(road_bucket(rd).size(), 3u);

  RoadChain_t* c0 = rd.AddSimpleSegmentDirect(0, 0, 0, 2, 1, 2, road_gp(0, 0).v, road_gp(10, 0).v);
  RoadChain_t* c1 = rd.AddSimpleSegmentDirect(0, 0, 1, 2, 2, 3, road_gp(99, 99).v, road_gp(10, 10).v);
  ASSERT_EQ(c0, &road_bucket(rd)[0]);
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(rd.building_junctions[2]->location[0], 10.0f);  // the first segment placed it
  std::vector<float> pts = {5, 0, 1, 6, 0, 2};
  const float* data = pts.data();
  rd.AddShapePointVectorAndClear(c0, pts);
  EXPECT_TRUE(pts.empty());
  EXPECT_EQ(c0->shape_points.data(), data);  // taken over, not copied
  // Two segments between the same nodes give two chains.
  EXPECT_NE(rd.AddSimpleSegmentDirect(0, 0, 2, 2, 1, 2, road_gp(0, 0).v, road_gp(10, 0).v), nullptr);

  rd.ProcessChainsPreallocated();  // junction 4 has no chains: skipped harmlessly
  EXPECT_TRUE(rd.building_junctions[4]->chains.empty());
  EXPECT_EQ(rd.building_junctions[2]->chains.size(), 3u);
  EXPECT_EQ(rd.building_junctions.size(), 6u);

  RoadData empty;
  const int none[1][1] = {{0}};
  ASSERT_TRUE(empty.Preallocate(0, none));
  EXPECT_EQ(empty.building_junctions.size(), 1u);
  EXPECT_TRUE(road_bucket(empty).empty());
  empty.ProcessChainsPreallocated();
}

TEST(RoadGraph, ClearAndRefill) {
  RoadData rd;
  for (int round = 0; round < 2; ++round) {
    rd.AddSimpleSegment(1, 1, 2, road_gp(0, 0).v, road_gp(1, 0).v, true);
    rd.AddSimpleSegment(1, 2, 3, road_gp(1, 0).v, road_gp(2, 0).v, true);
    rd.ProcessChains(true, 0, 1, 0, 1);
    EXPECT_EQ(road_bucket(rd).size(), 1u);
    rd.Clear();
    rd.Clear();
    EXPECT_TRUE(road_bucket(rd).empty());
    EXPECT_TRUE(rd.working_junctions.empty());
    const int counts[1][1] = {{1}};
    ASSERT_TRUE(rd.Preallocate(2, counts));
    rd.AddSimpleSegmentDirect(0, 0, 0, 1, 1, 2, road_gp(0, 0).v, road_gp(1, 0).v);
    rd.ProcessChainsPreallocated();
    rd.Clear();
    rd.Clear();
    EXPECT_TRUE(rd.building_junctions.empty());
  }
  // Unprocessed graphs go with their owner too (the sanitizer build checks for leaks).
  RoadData legacy;
  legacy.AddSimpleSegment(1, 1, 2, road_gp(0, 0).v, road_gp(1, 0).v, true);
  RoadData pre;
  const int counts[1][1] = {{2}};
  pre.Preallocate(3, counts);
}

TEST(RoadGraph, RefusedIdsAndSlots) {
  max_node_scope_class bound(100);
  RoadData legacy;
  const struct {
    int n1, n2;
  } bad_ids[] = {{101, 1}, {1, 101}, {-1, 2}, {2, -5}, {2147483647, 1}};
  for (const auto& b : bad_ids) {
    SCOPED_TRACE(testing::Message() << b.n1 << "-" << b.n2);
    EXPECT_EQ(legacy.AddSimpleSegment(0, b.n1, b.n2, road_gp(0, 0).v, road_gp(1, 1).v, false), nullptr);
    EXPECT_TRUE(legacy.building_junctions.empty());
    EXPECT_TRUE(legacy.working_chains.empty());
  }
  EXPECT_NE(legacy.AddSimpleSegment(0, 100, 0, road_gp(0, 0).v, road_gp(1, 1).v, false), nullptr);

  RoadData rd;
  const int counts[1][1] = {{2}};
  EXPECT_FALSE(rd.Preallocate(101, counts));
  EXPECT_TRUE(rd.building_junctions.empty());
  const int negative[1][1] = {{-1}};
  EXPECT_FALSE(rd.Preallocate(5, negative));
  EXPECT_FALSE(rd.Preallocate(-1, counts));
  ASSERT_TRUE(rd.Preallocate(5, counts));
  const struct {
    const char* name;
    int xb, yb, index, n1, n2;
  } bad_slots[] = {{"node 0", 0, 0, 0, 0, 1},      {"node past max", 0, 0, 0, 1, 6},
                   {"negative node", 0, 0, 0, -1, 2}, {"index past slots", 0, 0, 2, 1, 2},
                   {"negative index", 0, 0, -1, 1, 2}, {"bucket x", 1, 0, 0, 1, 2},
                   {"bucket y", 0, -1, 0, 1, 2}};
  for (const auto& b : bad_slots) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(rd.AddSimpleSegmentDirect(b.xb, b.yb, b.index, 0, b.n1, b.n2, road_gp(0, 0).v, road_gp(1, 1).v),
              nullptr);
    for (const RoadChain_t& c : road_bucket(rd)) EXPECT_EQ(c.start_node, nullptr);
    for (const RoadJunction_t* j : rd.building_junctions) {
      if (j) {
        EXPECT_TRUE(j->chains.empty());
      }
    }
  }
  // Slot 1 stays unfilled; ordering and extrusion pass it by.
  ASSERT_NE(rd.AddSimpleSegmentDirect(0, 0, 0, 0, 1, 2, road_gp(0, 0).v, road_gp(1, 1).v), nullptr);
  rd.ProcessChainsPreallocated();
  RoadDef_t def;
  def.texes = {1844};
  def.road_types[0].width = 4.0f;
  def.road_types[0].segments.resize(1);
  int strips = 0;
  rd.ExtrudeArea(0, def, 0, 0,
                 [](int code, int, const float*, const float*, float, float, void* ref) {
                   if (code == kExtrudeQuadStrip) ++*static_cast<int*>(ref);
                 },
                 [](double, double, double, double, bool, int, void*, void*) {}, &strips, nullptr,
                 nullptr);
  EXPECT_EQ(strips, 1);
}

// A second processing without Clear finds junction entries that are no working chains: one
// message, and the entries are dropped rather than left pointing at nothing.
TEST(RoadGraph, TopologyErrorDropsStrayEntries) {
  alert_recorder_class alerts;
  RoadData rd;
  rd.AddSimpleSegment(1, 1, 2, road_gp(0, 0).v, road_gp(1, 0).v, true);
  rd.AddSimpleSegment(2, 2, 3, road_gp(1, 0).v, road_gp(2, 0).v, true);
  rd.ProcessChains(false, 0, 1, 0, 1);
  EXPECT_TRUE(alerts.alerts().empty());
  rd.ProcessChains(false, 0, 1, 0, 1);
  ASSERT_EQ(alerts.alerts().size(), 1u);
  const alert_report_struct& a = alerts.alerts()[0];
  EXPECT_EQ(a.lines[0], "Topology error in chains");
  EXPECT_EQ(a.type, ALERT_WARN);
  EXPECT_EQ(a.file, "road_extrude");
  for (const RoadJunction_t* j : rd.working_junctions) EXPECT_TRUE(j->chains.empty());
  EXPECT_TRUE(road_bucket(rd).empty());
}

}  // namespace
