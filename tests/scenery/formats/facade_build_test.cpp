// The facade builder: wall choice, panel and floor runs, quad layout, the sloped row, roofs,
// levels, and records or footprints that would break it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "scenery/formats/facade_build.h"
#include "tests/scenery/formats/extrude_recorder.h"
#include "tests/scenery/formats/facade_fixtures.h"

namespace {

const Vector3 kFbUp(0, 1, 0);

extrude_recorder_class fb_build(const FacadeObj_t& obj, const Polygon3& footprint, int floors,
                                const Vector3& up = kFbUp) {
  extrude_recorder_class rec;
  BuildFacadeObj(obj, footprint, floors, up, extrude_recorder_class::Receive, &rec);
  return rec;
}

std::vector<extrude_call_struct> fb_quads(const extrude_recorder_class& rec) {
  std::vector<extrude_call_struct> out;
  for (const auto& c : rec.calls)
    if (c.code == kExtrudeQuads) out.push_back(c);
  return out;
}

// Nothing the receiver got is NaN or infinite, and the markers bracket everything.
void fb_expect_sane(const extrude_recorder_class& rec) {
  ASSERT_GE(rec.calls.size(), 2u);
  EXPECT_EQ(rec.calls.front().code, kExtrudeBeginObj);
  EXPECT_EQ(rec.calls.back().code, kExtrudeEndObj);
  for (const auto& c : rec.calls) {
    for (float v : c.xyz) ASSERT_TRUE(std::isfinite(v));
    for (float v : c.st) ASSERT_TRUE(std::isfinite(v));
  }
}

void fb_expect_vertex(const extrude_call_struct& c, int k, double x, double y, double z,
                      double tol = 1e-5) {
  SCOPED_TRACE(testing::Message() << "vertex " << k);
  EXPECT_NEAR(c.xyz[3 * k], x, tol);
  EXPECT_NEAR(c.xyz[3 * k + 1], y, tol);
  EXPECT_NEAR(c.xyz[3 * k + 2], z, tol);
}

// Texture ranges of a quad: s at its left and right edge, t at its foot and head.
struct fb_range {
  float s_lo, s_hi, t_lo, t_hi;
};
fb_range fb_tex(const extrude_call_struct& q) { return {q.st[0], q.st[4], q.st[1], q.st[3]}; }

const Polygon3 kFbSquare = {Point3(0, 0, 0), Point3(10, 0, 0), Point3(10, 0, -10), Point3(0, 0, -10)};

// One panel of 10 m, one bottom row of 3 m: every side of up to 100 m is one quad per floor run.
FacadeWall_t fb_plain_wall() { return fac_wall(0, 100, 10, 3, {{0, 1}}, {}, {}, {{0, 1}}, {}, {}); }

TEST(FacadeBuild, OneQuadLayout) {
  const FacadeObj_t obj = fac_obj({fb_plain_wall()}, {}, {}, 25.0f, 500.0f);
  FacadeObj_t open = obj;
  open.is_ring = false;
  const auto rec = fb_build(open, {Point3(0, 0, 0), Point3(10, 0, 0)}, 1);
  ASSERT_EQ(rec.calls.size(), 3u);
  const auto& q = rec.calls[1];
  EXPECT_EQ(q.code, kExtrudeQuads);
  EXPECT_EQ(q.count, 4);
  EXPECT_EQ(q.ref, &rec);
  const float want_xyz[] = {0, 0, 0, 0, 3, 0, 10, 3, 0, 10, 0, 0};
  const float want_st[] = {0, 0, 0, 1, 1, 1, 1, 0};
  EXPECT_EQ(q.xyz, std::vector<float>(std::begin(want_xyz), std::end(want_xyz)));
  EXPECT_EQ(q.st, std::vector<float>(std::begin(want_st), std::end(want_st)));
  EXPECT_EQ(q.near_lod, 25.0f);
  EXPECT_EQ(q.far_lod, 500.0f);
  for (int i : {0, 2}) {
    const auto& m = rec.calls[i];
    EXPECT_EQ(m.count, 0);
    EXPECT_TRUE(m.xyz_null);
    EXPECT_TRUE(m.st_null);
    EXPECT_EQ(m.near_lod, 0.0f);
    EXPECT_EQ(m.far_lod, 0.0f);
    EXPECT_EQ(m.ref, &rec);
  }
}

// The first wall type whose range holds the side's length; the first of all when none does.
TEST(FacadeBuild, WallChoice) {
  const FacadeWall_t w0 = fac_wall(0, 5, 1000, 3, {{0.0f, 0.1f}}, {}, {}, {{0, 1}}, {}, {});
  const FacadeWall_t w1 = fac_wall(10, 20, 1000, 3, {{0.2f, 0.3f}}, {}, {}, {{0, 1}}, {}, {});
  const FacadeWall_t w2 = fac_wall(20, 30, 1000, 3, {{0.4f, 0.5f}}, {}, {}, {{0, 1}}, {}, {});
  FacadeObj_t obj = fac_obj({w0, w1, w2});
  obj.is_ring = false;
  // Sides of 20 (max_width of w1: not served), 10 (min_width of w1: served), 7 and 35 (neither).
  const auto rec = fb_build(obj, {Point3(0, 0, 0), Point3(20, 0, 0), Point3(30, 0, 0), Point3(37, 0, 0), Point3(72, 0, 0)}, 1);
  const auto quads = fb_quads(rec);
  ASSERT_EQ(quads.size(), 4u);
  const float want_s[] = {0.4f, 0.2f, 0.0f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "side " << i);
    EXPECT_EQ(fb_tex(quads[i]).s_lo, want_s[i]);
  }
}

TEST(FacadeBuild, PanelsForLength) {
  const FacadeWall_t ten_m = fac_wall(0, 100, 10, 3, {{0, 1}}, {}, {}, {{0, 1}}, {}, {});
  // Two panels of 2.5 and 7.5 m: a mean of 5 m.
  const FacadeWall_t five_m = fac_wall(0, 100, 10, 3, {{0.0f, 0.25f}}, {}, {{0.25f, 1.0f}}, {{0, 1}}, {}, {});
  const FacadeWall_t none = fac_wall(0, 100, 10, 3, {}, {}, {}, {{0, 1}}, {}, {});
  struct {
    const char* name;
    const FacadeWall_t& wall;
    double len;
    int want;
  } cases[] = {
      {"1.49 panels", ten_m, 14.9, 1},
      {"1.5 panels", ten_m, 15.0, 2},
      {"below a half", ten_m, 4.0, 1},
      {"no length", ten_m, 0.0, 1},
      {"mean of two", five_m, 12.6, 3},
      {"limited", ten_m, 1e12, kFacadeMaxPanels},
      {"not a number", ten_m, std::numeric_limits<double>::quiet_NaN(), 1},
      {"no panels", none, 50.0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PanelsForLength(c.wall, c.len), c.want);
  }
}

TEST(FacadeBuild, FindFloorsForHeight) {
  const FacadeWall_t bmt = fac_wall(0, 100, 10, 10, {{0, 1}}, {}, {}, {{0.0f, 0.25f}}, {{0.25f, 0.5f}}, {{0.5f, 0.75f}});
  const FacadeWall_t bt = fac_wall(0, 100, 10, 10, {{0, 1}}, {}, {}, {{0.0f, 0.25f}}, {}, {{0.5f, 0.75f}});
  FacadeWall_t flat = bmt;
  flat.y_scale = 0.0;
  const FacadeWall_t thin = fac_wall(0, 100, 10, 1, {{0, 1}}, {}, {}, {{0.0f, 0.001f}}, {{0.0f, 0.001f}}, {{0.0f, 0.001f}});
  FacadeWall_t miscounted = bmt;
  miscounted.middle = 5;
  FacadeObj_t no_levels;
  FacadeObj_t no_walls = fac_obj({});
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    const char* name;
    FacadeObj_t obj;
    float height;
    int want;
  } cases[] = {
      {"1 m", fac_obj({bmt}), 1.0f, 1},
      {"4 m", fac_obj({bmt}), 4.0f, 2},
      {"30 m", fac_obj({bmt}), 30.0f, 12},
      {"no middle rows", fac_obj({bt}), 100.0f, 2},
      {"no y scale", fac_obj({flat}), 30.0f, 2},
      {"32767 m of thin rows", fac_obj({thin}), 32767.0f, kFacadeMaxFloors},
      {"NaN height counts as 0", fac_obj({bmt}), std::numeric_limits<float>::quiet_NaN(), 1},
      {"infinite height counts as 0", fac_obj({bmt}), float(inf), 1},
      {"counts that do not match the rows", fac_obj({miscounted}), 30.0f, 0},
      {"no levels", no_levels, 30.0f, 0},
      {"no wall types", no_walls, 30.0f, 0},
      {"first wall type only", fac_obj({bmt, bt}), 30.0f, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindFloorsForHeight(c.obj, c.height), c.want);
  }
}

// Twelve floors of one bottom, one middle and one top row of 2.5 m: runs of 2, 8 and 2 rows.
TEST(FacadeBuild, FloorRuns) {
  const FacadeWall_t bmt = fac_wall(0, 100, 10, 10, {{0, 1}}, {}, {}, {{0.0f, 0.25f}}, {{0.25f, 0.5f}}, {{0.5f, 0.75f}});
  FacadeObj_t obj = fac_obj({bmt});
  obj.is_ring = false;
  const auto quads = fb_quads(fb_build(obj, {Point3(0, 0, 0), Point3(10, 0, 0)}, 12));
  ASSERT_EQ(quads.size(), 10u);
  // Bottom run: rows 0 and 1 as one quad.
  EXPECT_FLOAT_EQ(fb_tex(quads[0]).t_lo, 0.0f);
  EXPECT_FLOAT_EQ(fb_tex(quads[0]).t_hi, 0.5f);
  EXPECT_NEAR(quads[0].xyz[1], 0.0, 1e-5);
  EXPECT_NEAR(quads[0].xyz[4], 5.0, 1e-5);
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(testing::Message() << "middle " << i);
    EXPECT_FLOAT_EQ(fb_tex(quads[i]).t_lo, 0.25f);
    EXPECT_FLOAT_EQ(fb_tex(quads[i]).t_hi, 0.5f);
    EXPECT_NEAR(quads[i].xyz[1], 5.0 + 2.5 * (i - 1), 1e-5);
  }
  // Top run: rows 1 and 2, up to 30 m.
  EXPECT_FLOAT_EQ(fb_tex(quads[9]).t_lo, 0.25f);
  EXPECT_FLOAT_EQ(fb_tex(quads[9]).t_hi, 0.75f);
  EXPECT_NEAR(quads[9].xyz[1], 25.0, 1e-5);
  EXPECT_NEAR(quads[9].xyz[4], 30.0, 1e-5);
}

// One left, two centre and one right panel of a quarter texture each, 1 m wide: the quads' texture
// ranges and widths show which panels a side of P metres gets.
TEST(FacadeBuild, PanelRuns) {
  const FacadeWall_t lccr = fac_wall(0, 1000, 4, 3, {{0.0f, 0.25f}}, {{0.25f, 0.5f}, {0.5f, 0.75f}}, {{0.75f, 1.0f}}, {{0, 1}}, {}, {});
  const FacadeWall_t lr = fac_wall(0, 1000, 4, 3, {{0.0f, 0.5f}}, {}, {{0.5f, 1.0f}}, {{0, 1}}, {}, {});
  struct {
    const char* name;
    const FacadeWall_t& wall;
    double len;
    std::vector<fb_range> want;  // s ranges; t unused
    std::vector<double> x_edges;
  } cases[] = {
      {"4 panels: all four in order", lccr, 4, {{0, 1, 0, 0}}, {0, 4}},
      {"3 panels: left, centre 2, right", lccr, 3, {{0, 0.25f, 0, 0}, {0.5f, 1, 0, 0}}, {0, 1, 3}},
      // left, c1, c2 | c1 | c1, c2, right
      {"7 panels", lccr, 7, {{0, 0.75f, 0, 0}, {0.25f, 0.5f, 0, 0}, {0.25f, 1, 0, 0}}, {0, 3, 4, 7}},
      {"no centre panels, 3", lr, 6, {{0, 0.5f, 0, 0}, {0.5f, 1, 0, 0}}, {0, 3, 6}},
      {"no centre panels, 5", lr, 10, {{0, 0.5f, 0, 0}, {0.5f, 1, 0, 0}}, {0, 5, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FacadeObj_t obj = fac_obj({c.wall});
    obj.is_ring = false;
    const auto quads = fb_quads(fb_build(obj, {Point3(0, 0, 0), Point3(c.len, 0, 0)}, 1));
    ASSERT_EQ(quads.size(), c.want.size());
    for (std::size_t i = 0; i < quads.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "quad " << i);
      EXPECT_FLOAT_EQ(fb_tex(quads[i]).s_lo, c.want[i].s_lo);
      EXPECT_FLOAT_EQ(fb_tex(quads[i]).s_hi, c.want[i].s_hi);
      EXPECT_NEAR(quads[i].xyz[0], c.x_edges[i], 1e-5);
      EXPECT_NEAR(quads[i].xyz[6], c.x_edges[i + 1], 1e-5);
    }
  }
}

TEST(FacadeBuild, RowRuns) {
  const FacadeWall_t bmt = fac_wall(0, 100, 10, 10, {{0, 1}}, {}, {}, {{0.0f, 0.25f}}, {{0.25f, 0.5f}}, {{0.5f, 0.75f}});
  const FacadeWall_t bt = fac_wall(0, 100, 10, 10, {{0, 1}}, {}, {}, {{0.0f, 0.25f}}, {}, {{0.5f, 0.75f}});
  struct {
    const char* name;
    const FacadeWall_t& wall;
    int floors;
    std::vector<fb_range> want;  // t ranges
    double height_m;
  } cases[] = {
      {"every row once", bmt, 3, {{0, 0, 0, 0.75f}}, 7.5},
      {"no middle rows, 2 floors", bt, 2, {{0, 0, 0, 0.75f}}, 5.0},
      {"no middle rows, 5 floors", bt, 5, {{0, 0, 0, 0.25f}, {0, 0, 0.5f, 0.75f}}, 5.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FacadeObj_t obj = fac_obj({c.wall});
    obj.is_ring = false;
    const auto quads = fb_quads(fb_build(obj, {Point3(0, 0, 0), Point3(10, 0, 0)}, c.floors));
    ASSERT_EQ(quads.size(), c.want.size());
    for (std::size_t i = 0; i < quads.size(); ++i) {
      EXPECT_FLOAT_EQ(fb_tex(quads[i]).t_lo, c.want[i].t_lo);
      EXPECT_FLOAT_EQ(fb_tex(quads[i]).t_hi, c.want[i].t_hi);
    }
    EXPECT_NEAR(quads.back().xyz[4], c.height_m, 1e-5);
  }
}

// The sloped wall type: one panel, a bottom and a top row of 2 m each, roof slope 45 degrees.
FacadeWall_t fb_sloped_wall() {
  return fac_wall(0, 100, 10, 4, {{0, 1}}, {}, {}, {{0.0f, 0.5f}}, {}, {{0.5f, 1.0f}}, 45.0);
}

TEST(FacadeBuild, SlopedRowAndRoof) {
  const FacadeObj_t obj = fac_obj({fb_sloped_wall()}, {0, 1, 1, 0}, {0, 0, 1, 1});
  const auto rec = fb_build(obj, kFbSquare, 2);
  fb_expect_sane(rec);
  const auto quads = fb_quads(rec);
  ASSERT_EQ(quads.size(), 9u);  // two per side and the roof
  // Side 0: the bottom row from 0 to 2 m, then the sloped row up to the outline 2 m in at 4 m.
  fb_expect_vertex(quads[0], 0, 0, 0, 0);
  fb_expect_vertex(quads[0], 1, 0, 2, 0);
  fb_expect_vertex(quads[0], 2, 10, 2, 0);
  fb_expect_vertex(quads[0], 3, 10, 0, 0);
  fb_expect_vertex(quads[1], 0, 0, 2, 0);
  fb_expect_vertex(quads[1], 1, 2, 4, -2);
  fb_expect_vertex(quads[1], 2, 8, 4, -2);
  fb_expect_vertex(quads[1], 3, 10, 2, 0);
  EXPECT_FLOAT_EQ(fb_tex(quads[1]).t_lo, 0.5f);
  EXPECT_FLOAT_EQ(fb_tex(quads[1]).t_hi, 1.0f);
  // Side 2 leans the other way.
  fb_expect_vertex(quads[5], 1, 8, 4, -8);
  fb_expect_vertex(quads[5], 2, 2, 4, -8);
  // The roof: the outline in reverse order at 4 m, with the pairs in order.
  const auto& roof = quads[8];
  fb_expect_vertex(roof, 0, 2, 4, -8);
  fb_expect_vertex(roof, 1, 8, 4, -8);
  fb_expect_vertex(roof, 2, 8, 4, -2);
  fb_expect_vertex(roof, 3, 2, 4, -2);
  const float want_st[] = {0, 0, 1, 0, 1, 1, 0, 1};
  EXPECT_EQ(roof.st, std::vector<float>(std::begin(want_st), std::end(want_st)));
}

// Every side gives its top-most row to the slope, also a side whose own wall type has none (it
// leans by 0); and one floor of the count goes to it.
TEST(FacadeBuild, SlopedRowOnEverySide) {
  FacadeWall_t upright = fb_sloped_wall();
  upright.roof_slope = 0.0;
  upright.min_width = 15;
  upright.max_width = 100;
  FacadeWall_t sloped = fb_sloped_wall();
  sloped.max_width = 15;
  const FacadeObj_t obj = fac_obj({sloped, upright});
  // 20 m along x (upright walls), 10 m along z (sloped walls).
  const Polygon3 rect = {Point3(0, 0, 0), Point3(20, 0, 0), Point3(20, 0, -10), Point3(0, 0, -10)};
  const auto quads = fb_quads(fb_build(obj, rect, 2));
  ASSERT_EQ(quads.size(), 8u);
  for (int side = 0; side < 4; ++side) {
    SCOPED_TRACE(testing::Message() << "side " << side);
    EXPECT_FLOAT_EQ(fb_tex(quads[2 * side]).t_hi, 0.5f);
    EXPECT_FLOAT_EQ(fb_tex(quads[2 * side + 1]).t_lo, 0.5f);
    EXPECT_FLOAT_EQ(fb_tex(quads[2 * side + 1]).t_hi, 1.0f);
    EXPECT_NEAR(quads[2 * side + 1].xyz[4], 4.0, 1e-5);
  }
  // Side 0 keeps its line (z 0) and is cut at the leaning ends, 2 m in.
  fb_expect_vertex(quads[1], 1, 2, 4, 0);
  fb_expect_vertex(quads[1], 2, 18, 4, 0);
}

TEST(FacadeBuild, SmallRoofs) {
  const Polygon3 tri = {Point3(0, 0, 0), Point3(10, 0, 0), Point3(0, 0, -10)};
  {
    SCOPED_TRACE("triangle");
    const auto prims = fb_build(fac_obj({fb_plain_wall()}, {0, 1, 0}, {0, 0, 1}), tri, 0).primitives();
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0].code, kExtrudeTris);
    for (int k = 0; k < 3; ++k) fb_expect_vertex(prims[0], k, tri[2 - k].x, 0, tri[2 - k].z, 0);
    const float want_st[] = {0, 0, 1, 0, 0, 1};
    EXPECT_EQ(prims[0].st, std::vector<float>(std::begin(want_st), std::end(want_st)));
  }
  {
    SCOPED_TRACE("square, two pairs repeated");
    const auto prims = fb_build(fac_obj({fb_plain_wall()}, {0.25, 0.75}, {0.5, 1}), kFbSquare, 0).primitives();
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0].code, kExtrudeQuads);
    const float want_st[] = {0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1};
    EXPECT_EQ(prims[0].st, std::vector<float>(std::begin(want_st), std::end(want_st)));
  }
  {
    SCOPED_TRACE("no floors: the roof at the footprint's height");
    const Polygon3 raised = {Point3(0, 7, 0), Point3(10, 7, 0), Point3(10, 7, -10), Point3(0, 7, -10)};
    const auto prims = fb_build(fac_obj({fb_plain_wall()}, {0}, {0}), raised, 0).primitives();
    ASSERT_EQ(prims.size(), 1u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(prims[0].xyz[3 * k + 1], 7.0f);
  }
  {
    // Two floors of a wall type with a single bottom row and no middle rows: one row, 3 m.
    SCOPED_TRACE("walls then a roof on their top");
    const auto prims = fb_build(fac_obj({fb_plain_wall()}, {0}, {0}), kFbSquare, 2).primitives();
    ASSERT_EQ(prims.size(), 5u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(prims[4].xyz[3 * k + 1], 3.0f);
  }
}

TEST(FacadeBuild, OpenFootprintAndLevels) {
  {
    SCOPED_TRACE("open footprint: N - 1 walls, no roof");
    FacadeObj_t obj = fac_obj({fb_plain_wall()}, {0, 1, 1, 0}, {0, 0, 1, 1});
    obj.is_ring = false;
    const auto prims = fb_build(obj, kFbSquare, 1).primitives();
    EXPECT_EQ(prims.size(), 3u);
  }
  {
    SCOPED_TRACE("two levels, each with its distances, between one pair of markers");
    FacadeObj_t obj = fac_obj({fb_plain_wall()}, {0, 1, 1, 0}, {0, 0, 1, 1}, 0.0f, 100.0f);
    FacadeLOD_t far = obj.lods[0];
    far.lod_near = 100.0f;
    far.lod_far = 5000.0f;
    obj.lods.push_back(far);
    const auto rec = fb_build(obj, kFbSquare, 1);
    ASSERT_EQ(rec.calls.size(), 12u);
    EXPECT_EQ(rec.calls.front().code, kExtrudeBeginObj);
    EXPECT_EQ(rec.calls.back().code, kExtrudeEndObj);
    for (int i = 1; i <= 10; ++i) {
      SCOPED_TRACE(testing::Message() << "call " << i);
      EXPECT_EQ(rec.calls[i].code, kExtrudeQuads);
      EXPECT_EQ(rec.calls[i].far_lod, i <= 5 ? 100.0f : 5000.0f);
    }
  }
  {
    SCOPED_TRACE("no levels");
    FacadeObj_t obj;
    obj.is_ring = true;
    EXPECT_EQ(fb_build(obj, kFbSquare, 3).codes(), (std::vector<int>{kExtrudeBeginObj, kExtrudeEndObj}));
  }
  {
    SCOPED_TRACE("floor count 0 or below: no walls");
    for (int floors : {0, -5}) {
      FacadeObj_t obj = fac_obj({fb_sloped_wall()});
      EXPECT_TRUE(fb_build(obj, kFbSquare, floors).primitives().empty());
    }
  }
}

// Records, footprints and counts that would read outside the lists, divide by zero or run away.
TEST(FacadeBuild, BrokenInput) {
  const Polygon3 strip = {Point3(0, 0, 0), Point3(10, 0, 0)};
  struct {
    std::string name;
    FacadeObj_t obj;
    Polygon3 footprint;
    int floors;
    std::vector<fb_range> want;  // quads, t ranges only; roofs and other codes left out
    int log_lines;
  } cases[] = {
      // One floor and a sloped row over a single bottom row: the sloped row alone.
      {"one floor, sloped, one bottom row",
       fac_obj({fac_wall(0, 100, 10, 4, {{0, 1}}, {}, {}, {{0.0f, 0.5f}}, {}, {}, 45.0)}),
       kFbSquare,
       1,
       {{0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}},
       0},
      // No bottom rows, four floors, sloped: the top run would start at row -1.
      {"no bottom rows, four floors, sloped",
       fac_obj({fac_wall(0, 100, 10, 4, {{0, 1}}, {}, {}, {}, {{0.0f, 0.5f}}, {{0.5f, 1.0f}}, 45.0)}),
       strip,
       4,
       {{0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}, {0, 0, 0.5f, 1}, {0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}, {0, 0, 0.5f, 1}},
       0},
      {"wall type without panels", fac_obj({fac_wall(0, 100, 10, 3, {}, {}, {}, {{0, 1}}, {}, {})}), strip, 2, {}, 1},
      {"wall type without rows", fac_obj({fac_wall(0, 100, 10, 3, {{0, 1}}, {}, {}, {}, {}, {})}), strip, 2, {}, 1},
      {"x_scale 0", fac_obj({fac_wall(0, 100, 0, 3, {{0, 1}}, {}, {}, {{0, 1}}, {}, {})}), strip, 2, {}, 1},
      {"y_scale negative", fac_obj({fac_wall(0, 100, 10, -3, {{0, 1}}, {}, {}, {{0, 1}}, {}, {})}), strip, 2, {}, 1},
      {"panels of no width", fac_obj({fac_wall(0, 100, 10, 3, {{0.5f, 0.5f}}, {}, {}, {{0, 1}}, {}, {})}), strip, 2, {}, 1},
      {"NaN panel", fac_obj({fac_wall(0, 100, 10, 3, {{0, std::numeric_limits<float>::quiet_NaN()}}, {}, {}, {{0, 1}}, {}, {})}), strip, 2, {}, 1},
      {"roof_t empty beside roof_s", fac_obj({fb_plain_wall()}, {0, 1, 1, 0}, {}), kFbSquare, 1,
       {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}}, 0},
      {"two-point ring with roof pairs: walls, no roof", fac_obj({fb_plain_wall()}, {0, 1, 1}, {0, 0, 1}), strip, 1,
       {{0, 0, 0, 1}, {0, 0, 0, 1}}, 1},
      {"one-point ring", fac_obj({fb_plain_wall()}), {Point3(3, 0, 3)}, 1, {{0, 0, 0, 1}}, 0},
      {"empty footprint", fac_obj({fb_plain_wall()}, {0, 1, 1}, {0, 0, 1}), {}, 3, {}, 1},
      {"coordinates beyond float", fac_obj({fb_plain_wall()}), {Point3(0, 0, 0), Point3(1e39, 0, 0)}, 1, {}, 1},
  };
  // Counts that disagree with the lists: negative, or more than the lists hold.
  for (int variant = 0; variant < 3; ++variant) {
    FacadeWall_t w = fac_wall(0, 100, 10, 3, {{0.0f, 0.5f}}, {{0.5f, 1.0f}}, {}, {{0, 1}}, {}, {});
    if (variant == 0) w.left = -1;
    if (variant == 1) w.center = 7;
    if (variant == 2) w.top = 2;
    const auto rec = fb_build(fac_obj({w}), strip, 3);
    fb_expect_sane(rec);
    EXPECT_TRUE(rec.primitives().empty()) << "variant " << variant;
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fac_log_class log;
    const auto rec = fb_build(c.obj, c.footprint, c.floors);
    fb_expect_sane(rec);
    std::vector<extrude_call_struct> walls;
    for (const auto& q : fb_quads(rec))
      if (q.count == 4 && !(c.obj.lods[0].roof_s.size() && q.xyz[1] == q.xyz[4] && q.xyz[4] == q.xyz[7])) walls.push_back(q);
    ASSERT_EQ(walls.size(), c.want.size());
    for (std::size_t i = 0; i < walls.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "quad " << i);
      EXPECT_FLOAT_EQ(fb_tex(walls[i]).t_lo, c.want[i].t_lo);
      EXPECT_FLOAT_EQ(fb_tex(walls[i]).t_hi, c.want[i].t_hi);
    }
    EXPECT_EQ(log.lines(), c.log_lines) << log.text();
  }
}

// The editor's preview square, a fifth point in the middle of one side, under the sloped wall
// type: the outline keeps five points, 2 m in, and the roof is tessellated on top of the walls.
TEST(FacadeBuild, FivePointSquareWithSlope) {
  const Polygon3 square = {Point3(10, 0, 10), Point3(10, 0, -10), Point3(-10, 0, -10),
                           Point3(-10, 0, 10), Point3(0, 0, 10)};
  const auto rec = fb_build(fac_obj({fb_sloped_wall()}, {0, 1, 1}, {0, 0, 1}), square, 2);
  fb_expect_sane(rec);
  const auto prims = rec.primitives();
  ASSERT_GT(prims.size(), 10u);
  // The sloped rows of the two halves of the split side meet at the outline's fifth point.
  fb_expect_vertex(prims[7], 1, -8, 4, 8);
  fb_expect_vertex(prims[7], 2, 0, 4, 8);
  fb_expect_vertex(prims[9], 1, 0, 4, 8);
  fb_expect_vertex(prims[9], 2, 8, 4, 8);
  std::vector<extrude_call_struct> roof(prims.begin() + 10, prims.end());
  const Polygon3 outline = {Point3(8, 0, 8), Point3(8, 0, -8), Point3(-8, 0, -8), Point3(-8, 0, 8), Point3(0, 0, 8)};
  for (const auto& call : roof) {
    for (int k = 0; k < call.count; ++k) {
      const float* v = &call.xyz[3 * k];
      EXPECT_NEAR(v[1], 4.0, 1e-5);
      bool on_outline = false;
      for (const Point3& p : outline)
        on_outline = on_outline || (std::fabs(v[0] - p.x) < 1e-5 && std::fabs(v[2] - p.z) < 1e-5);
      EXPECT_TRUE(on_outline) << v[0] << " " << v[2];
    }
  }
  EXPECT_NEAR(extrude_area_xz(roof), 256.0, 1e-3);
}

// Counts from files are limited: floors to 1000, panels to 10000 a side, a million wall quads a
// facade. A counting receiver keeps this fast.
struct fb_counter {
  long long quads = 0;
  long long markers = 0;
  static void Receive(int code, int, const float*, const float*, float, float, void* ref) {
    auto* self = static_cast<fb_counter*>(ref);
    if (code == kExtrudeQuads) ++self->quads;
    if (code == kExtrudeBeginObj || code == kExtrudeEndObj) ++self->markers;
  }
};

TEST(FacadeBuild, Limits) {
  // Middle rows only, one centre panel: one quad per floor and panel.
  const FacadeWall_t grid = fac_wall(0, 1e9, 1, 1, {}, {{0, 1}}, {}, {}, {{0, 1}}, {});
  const Polygon3 line = {Point3(0, 0, 0), Point3(1, 0, 0)};
  FacadeObj_t open = fac_obj({grid});
  open.is_ring = false;
  struct {
    const char* name;
    FacadeObj_t obj;
    Polygon3 footprint;
    int floors;
    long long want_quads;
    int log_lines;
  } cases[] = {
      {"1001 floors", open, line, 1001, 1000, 0},
      {"tiny x_scale", [&] {
         FacadeObj_t o = open;
         o.lods[0].walls[0].x_scale = 1e-9;
         return o;
       }(), line, 1, kFacadeMaxPanels, 0},
      // 1000 floors: the 1 m sides get 1000 quads, the long side 10000 panels x 1000 floors. It
      // would pass a million and is skipped with the side after it.
      {"quad cap", fac_obj({grid}), {Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 0, -20000), Point3(0, 0, -20000)},
       1000, 1000, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fac_log_class log;
    fb_counter count;
    BuildFacadeObj(c.obj, c.footprint, c.floors, kFbUp, fb_counter::Receive, &count);
    EXPECT_EQ(count.quads, c.want_quads);
    EXPECT_EQ(count.markers, 2);
    EXPECT_EQ(log.lines(), c.log_lines) << log.text();
  }
}

// Walls stand along any up vector.
TEST(FacadeBuild, OtherUpVector) {
  FacadeObj_t obj = fac_obj({fb_plain_wall()});
  obj.is_ring = false;
  const auto quads = fb_quads(fb_build(obj, {Point3(0, 0, 0), Point3(0, 10, 0)}, 1, Vector3(0, 0, 1)));
  ASSERT_EQ(quads.size(), 1u);
  fb_expect_vertex(quads[0], 1, 0, 0, 3);
  fb_expect_vertex(quads[0], 2, 0, 10, 3);
}

}  // namespace
