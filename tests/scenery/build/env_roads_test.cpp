// Roads and power lines of legacy tiles read whole through the spine with the fake door: the
// chains the point lists make in the tile's road graph, the draping of roads over the drawn
// mesh, the tower sites of power lines, the refusal of a tile of too many junctions, and the
// network definition every tile reads.
#include <cmath>
#include <set>

#include "scenery/build/env_roads.h"
#include "scenery/formats/road_struct.h"
#include "tests/scenery/build/env_fixture.h"

namespace {

using env_fixture::EnvTest;

class EnvRoadsTest : public EnvTest {
 protected:
  struct chain_view {
    int type;
    int from, to;  // junction ids
    int shapes;
    bool operator<(const chain_view& o) const {
      return std::tie(type, from, to) < std::tie(o.type, o.from, o.to);
    }
  };
  // The finished chains of slot [0][0], each with its ends in ascending order.
  static std::vector<chain_view> chains() {
    std::vector<chain_view> out;
    for (const RoadChain_t& c : xdeg[0][0].road_data.final_chains[0][0]) {
      const int a = c.start_node->id, b = c.end_node->id;
      out.push_back({c.type, std::min(a, b), std::max(a, b), c.shape_count()});
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static const RoadChain_t& only_chain() {
    EXPECT_EQ(xdeg[0][0].road_data.final_chains[0][0].size(), 1u);
    return xdeg[0][0].road_data.final_chains[0][0].front();
  }
  static envw_point_struct P(int lat_step, int lon_step, bool last = false) {
    const int code = ENVW_steps_code(lat_step, lon_step);
    return {last ? -code : code};
  }
  // A flat tile with the given lists (list 4 in the float form).
  static envw_tile_struct tile_with(const std::vector<std::vector<envw_point_struct>>& lists) {
    envw_tile_struct t = flat_tile();
    for (size_t k = 0; k < lists.size(); ++k) t.lists[k].points = lists[k];
    return t;
  }
  void TearDown() override {
    kRoadMaxNodeId = 1048576;
    EnvTest::TearDown();
  }
};

TEST(EnvCrossPoint, InsideTheSegmentAnywhereOnTheEdge) {
  struct row {
    const char* what;
    float s[4];     // segment x0, z0, x1, z1
    float e[6];     // edge xa, ya, za, xb, yb, zb
    bool crosses;
    float x, y, z;  // the crossing
  } rows[] = {
      {"across the middle", {0, 0, 10, 0}, {5, 0, -5, 5, 10, 5}, true, 5, 5, 0},
      {"parallel", {0, 0, 10, 0}, {0, 0, 1, 10, 0, 1}, false, 0, 0, 0},
      {"at the segment's start", {0, 0, 10, 0}, {0, 0, -5, 0, 10, 5}, false, 0, 0, 0},
      {"at the segment's end", {0, 0, 10, 0}, {10, 0, -5, 10, 10, 5}, false, 0, 0, 0},
      {"at the edge's first end", {0, 0, 10, 0}, {4, 7, 0, 4, 9, 6}, true, 4, 7, 0},
      {"at the edge's far end", {0, 0, 10, 0}, {4, 7, -6, 4, 9, 0}, true, 4, 9, 0},
      {"past the edge", {0, 0, 10, 0}, {4, 7, 1, 4, 9, 6}, false, 0, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    float x = -1, y = -1, z = -1;
    EXPECT_EQ(find_cross_point(r.s[0], r.s[1], r.s[2], r.s[3], r.e[0], r.e[1], r.e[2], r.e[3],
                               r.e[4], r.e[5], &x, &y, &z),
              r.crosses);
    if (!r.crosses) continue;
    EXPECT_FLOAT_EQ(x, r.x);
    EXPECT_FLOAT_EQ(y, r.y);
    EXPECT_FLOAT_EQ(z, r.z);
  }
}

TEST(EnvCrossPoint, ShapePointsKeepAMetreFromTheEndsAndTheFirstOfAKey) {
  env_shape_pts pts;
  segment_shape_point(pts, 0, 0, 10, 0, 0.9f, 1, 0);  // within 1 m of the start
  segment_shape_point(pts, 0, 0, 10, 0, 9.5f, 1, 0);  // of the end
  EXPECT_TRUE(pts.empty());
  segment_shape_point(pts, 0, 0, 10, 0, 4, 1, 0);
  segment_shape_point(pts, 0, 0, 10, 0, 4, 2, 0);  // the same key: the first stays
  segment_shape_point(pts, 0, 0, 10, 0, 2, 3, 0);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_EQ(pts.begin()->second.xyz[0], 2.0f);  // ascending along the segment
  EXPECT_EQ(pts.rbegin()->second.xyz[1], 1.0f);
}

TEST_F(EnvRoadsTest, PointListsBecomeChainsSharingJunctionsByCode) {
  const int A = ENVW_steps_code(100, 100), B = ENVW_steps_code(100, 300),
            C = ENVW_steps_code(300, 300);
  envw_tile_struct t = tile_with({
      // A to B, ended; then B back to A: the same junctions, no second chain; the list ends
      // without a marked last point.
      {P(100, 100), P(100, 300, true), P(100, 300), P(100, 100)},
      // B, B again (no segment), C: a road of type 1 through B's junction.
      {P(100, 300), P(100, 300), P(300, 300)},
      // Code 0 cannot end a chain: its negative is 0. Then a single point, its own chain.
      {P(0, 0, true), P(300, 300, true), P(500, 500, true)},
      // A power line from A to C.
      {P(100, 100), P(300, 300)},
      // The float list and the dropped coded list leave no chain.
      {{0, 33.2f, -118.8f, 'c'}, {0, 33.3f, -118.7f, 'e'}},
      {P(600, 600), P(700, 700)},
  });
  ASSERT_EQ(read(t), 1);
  const std::vector<chain_view> c = chains();
  std::set<std::tuple<int, int, int>> got;
  for (const chain_view& v : c) got.insert({v.type, v.from, v.to});
  // Junction ids are node ids, handed out in the order codes are first met: A 1, B 2, C 3,
  // code 0 4.
  (void)A, (void)B, (void)C;
  EXPECT_EQ(got, (std::set<std::tuple<int, int, int>>{{0, 1, 2}, {1, 2, 3}, {2, 3, 4}, {3, 1, 3}}));
  // The junctions are shared: B ends a chain of type 0 and one of type 1.
  for (const RoadChain_t& ch : xdeg[0][0].road_data.final_chains[0][0])
    if (ch.type == 1) {
      const RoadJunction_t* b = ch.start_node->id == 2 ? ch.start_node : ch.end_node;
      EXPECT_EQ(b->chains.size(), 2u);
    }
  EXPECT_TRUE(alerts_->alerts.empty());
}

TEST_F(EnvRoadsTest, RoadsLieOnTheDrawnMeshAwayFromTheirEnds) {
  // Rolling ground, so a road that left the mesh's triangles would show in its heights.
  envw_tile_struct t = ENVW_tile(0, 33, -119, [](int i, int j) { return 100 + (i * 7 + j * 13) % 40; },
                                 [](int, int) { return 10; });
  t.lists[0].points = {P(1000, 1000), P(1180, 1090, true)};   // across several cells
  t.lists[1].points = {P(2000, 2000), P(2010, 2003, true)};   // inside one cell
  ASSERT_EQ(read(t), 1);
  const auto& chains_ = xdeg[0][0].road_data.final_chains[0][0];
  ASSERT_EQ(chains_.size(), 2u);
  for (const RoadChain_t& ch : chains_) {
    SCOPED_TRACE(ch.type);
    const float* a = ch.start_node->location;
    const float* b = ch.end_node->location;
    if (ch.type == 0) EXPECT_GE(ch.shape_count(), 5);
    if (ch.type == 1) EXPECT_LE(ch.shape_count(), 1);
    for (int k = 0; k < ch.shape_count(); ++k) {
      const float* p = &ch.shape_points[size_t(3 * k)];
      EXPECT_GT(std::hypot(p[0] - a[0], p[2] - a[2]), 1.0f);
      EXPECT_GT(std::hypot(p[0] - b[0], p[2] - b[2]), 1.0f);
      // The point lies on one of the mesh edges the drawing uses (west-east, south-north and
      // the south-west to north-east diagonal), at that edge's height.
      float best = 1e9f;
      for (int i = 0; i < 150; ++i)
        for (int j = 0; j < 200; ++j) {
          const float* v = plane_xyz7[i][j];
          if (std::fabs(v[0] - p[0]) > 1500.0f || std::fabs(v[2] - p[2]) > 1500.0f) continue;
          for (const float* w : {plane_xyz7[i][j + 1], plane_xyz7[i + 1][j + 1], plane_xyz7[i + 1][j]}) {
            const float ex = w[0] - v[0], ez = w[2] - v[2];
            const float u = ((p[0] - v[0]) * ex + (p[2] - v[2]) * ez) / (ex * ex + ez * ez);
            if (u < -1e-4f || u > 1.0001f) continue;
            const float d = std::hypot(v[0] + u * ex - p[0], v[2] + u * ez - p[2]) +
                            std::fabs(v[1] + u * (w[1] - v[1]) - p[1]);
            best = std::min(best, d);
          }
        }
      EXPECT_LT(best, 0.01f) << k;
    }
  }
}

// Long roads across most of the tile get a shape point at every mesh edge they cross, as a test
// of every edge of the tile finds them.
TEST_F(EnvRoadsTest, LongRoadsAcrossTheTileCrossEveryMeshEdgeOnTheirWay) {
  envw_tile_struct t = ENVW_tile(0, 33, -119, [](int i, int j) { return 100 + (i * 7 + j * 13) % 40; },
                                 [](int, int) { return 10; });
  t.lists[0].points = {P(300, 200), P(9700, 9500, true)};  // south-west to north-east
  t.lists[1].points = {P(9650, 150), P(250, 9850, true)};  // south-east to north-west
  t.lists[2].points = {P(5003, 40), P(4990, 9960, true)};  // nearly along a column
  ASSERT_EQ(read(t), 1);
  const auto& chains_ = xdeg[0][0].road_data.final_chains[0][0];
  ASSERT_EQ(chains_.size(), 3u);
  for (const RoadChain_t& ch : chains_) {
    SCOPED_TRACE(ch.type);
    const float* a = ch.start_node->location;
    const float* b = ch.end_node->location;
    // Every edge of the tile.
    env_shape_pts want;
    for (int i = 0; i <= 150; ++i)
      for (int j = 0; j <= 200; ++j) {
        const float* v = plane_xyz7[i][j];
        const int in = std::min(i + 1, 150), jn = std::min(j + 1, 200);
        for (const float* w : {plane_xyz7[i][jn], plane_xyz7[in][jn], plane_xyz7[in][j]}) {
          float x, y, z;
          if (find_cross_point(a[0], a[2], b[0], b[2], v[0], v[1], v[2], w[0], w[1], w[2], &x, &y, &z))
            segment_shape_point(want, a[0], a[2], b[0], b[2], x, y, z);
        }
      }
    ASSERT_GT(want.size(), 200u);
    ASSERT_EQ(ch.shape_count(), static_cast<int>(want.size()));
    for (const auto& w : want) {
      float best = 1e9f;
      for (int k = 0; k < ch.shape_count(); ++k) {
        const float* p = &ch.shape_points[size_t(3 * k)];
        best = std::min(best, std::fabs(p[0] - w.second.xyz[0]) + std::fabs(p[1] - w.second.xyz[1]) +
                                  std::fabs(p[2] - w.second.xyz[2]));
      }
      EXPECT_LT(best, 0.01f) << w.first;
    }
  }
}

TEST_F(EnvRoadsTest, PowerLinesGetTowerSitesByLength) {
  // Longitude steps of about 9.3 m at 33 N: the length picks the number of sites.
  struct row {
    int lon_steps;
    int sites;
  } rows[] = {{75, 0}, {90, 1}, {130, 1}, {140, 2}, {300, 5}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.lon_steps);
    ENV_reset_road_state();
    envw_tile_struct t = flat_tile();
    t.lists[3].points = {P(500, 500), P(500, 500 + r.lon_steps, true),
                         // The same line again, backwards: its sites are not added twice.
                         P(500, 500 + r.lon_steps), P(500, 500, true)};
    ASSERT_EQ(read(t), 1);
    const RoadChain_t& ch = only_chain();
    const float* a = ch.start_node->location;
    const float* b = ch.end_node->location;
    const float len = std::hypot(b[0] - a[0], b[2] - a[2]);
    ASSERT_EQ(ch.shape_count(), r.sites) << len;
    for (int k = 0; k < r.sites; ++k) {
      const float* p = &ch.shape_points[size_t(3 * k)];
      const float along = std::hypot(p[0] - a[0], p[2] - a[2]);
      EXPECT_NEAR(along, len * (k + 1) / (r.sites + 1), 0.05f);
      int ir = 0, jr = 0;
      EXPECT_NEAR(p[1], find_local_y(p[0], p[2], &ir, &jr), 0.01f);
    }
  }
}

TEST_F(EnvRoadsTest, ATileOfMoreJunctionsThanTheGraphTakesIsRefused) {
  kRoadMaxNodeId = 3;
  envw_tile_struct t = tile_with({{P(10, 10), P(10, 20), P(20, 20)}, {P(30, 30), P(40, 40)}});
  log();
  EXPECT_EQ(read(t), 0);
  EXPECT_EQ(log().rfind("Legacy tile refused, file=tile.env: ", 0), 0u);
  EXPECT_TRUE(xdeg[0][0].road_data.working_chains.empty());
  EXPECT_TRUE(xdeg[0][0].road_data.final_chains[0][0].empty());
  EXPECT_TRUE(xdeg[0][0].tex_layers.empty());
  // Within the limit the same lists load.
  kRoadMaxNodeId = 5;
  EXPECT_EQ(read(t), 1);
}

TEST_F(EnvRoadsTest, EveryTileReadsTheNetworkDefinition) {
  ASSERT_EQ(read(flat_tile()), 1);
  EXPECT_FALSE(xdeg[0][0].road_def.road_types.empty());

  std::filesystem::remove(road_net_path());
  EXPECT_EQ(fatal_of([&] { read(flat_tile()); }), "Could not locate network defs");
  EXPECT_EQ(alerts_->alerts.back().lines[3], "lib/legacy/roads.net");
  put_road_net("not a network definition\n");
  EXPECT_EQ(fatal_of([&] { read(flat_tile()); }), "Could not load network def!");
  EXPECT_NE(alerts_->alerts.back().lines[3].find("roads.net"), std::string::npos);

  // A Mars tile reads no list but still the definition, and finalises its empty network.
  put_road_net(DATAGEN_road_net_bytes());
  env.planet = 1;
  ASSERT_EQ(read(flat_tile(-5, 137, 0, 1)), 1);
  EXPECT_FALSE(xdeg[0][0].road_def.road_types.empty());
  EXPECT_TRUE(xdeg[0][0].road_data.final_chains[0][0].empty());
  env.planet = 0;
}

}  // namespace
