// The runway build's corners and pavement strips: where the corners lie, the quadrilateral test,
// how a strip is cut and painted, how high its edge points lie, its normals, and the geometry
// records it fills.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/geo_convert.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "flightmodel/contact/terrain_query.h"
#include "scenery/build/rwy_layout.h"
#include "tests/scenery/build/rwy_fixture.h"

namespace {

using namespace rwy_fixture;

constexpr float kFt = 0.3048f;

// The constants and the region set as the simulator has them.
class RunwayStrip : public RunwayBuildTest {};

// ---- corners ------------------------------------------------------------------------------------

TEST_F(RunwayBuildTest, LayoutCorners) {
  double cx = 0, cy = 0, cz = 0;
  xdob_xyz_with_latlonel(&cx, &cy, &cz, kCentreLat, kCentreLon, 100.0);
  vec_apt_struct apt = rwy_airport({});
  apt.ele = 100.0f;
  vec_rwy_struct r{};
  r.lat = kCentreLat, r.lon = kCentreLon, r.len = 1000, r.width = 30;
  r.blast = 100.5f;  // 100 ft behind end 0, 5,000 ft beyond end 1
  apt.rwy.push_back(r);
  vec_apt.push_back(apt);
  float c[4][3];
  build_rwy_layout(0, 0, c);
  const float l1 = 500 + 100 * kFt, l2 = 500 + 5000 * kFt;
  const float want[4][3] = {{float(cx) - 15, float(cy), float(cz) + l1},
                            {float(cx) + 15, float(cy), float(cz) + l1},
                            {float(cx) - 15, float(cy), float(cz) - l2},
                            {float(cx) + 15, float(cy), float(cz) - l2}};
  for (int k = 0; k < 4; ++k)
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(c[k][a], want[k][a], 2e-3) << k << " " << a;

  // A stored 150.03 lies just below 150.03: 150 ft and 299 ft.
  vec_apt[0].rwy[0].blast = 150.03f;
  build_rwy_layout(0, 0, c);
  EXPECT_NEAR(c[0][2] - cz, 500 + 150 * kFt, 2e-3);
  EXPECT_NEAR(cz - c[2][2], 500 + 299 * kFt, 2e-3);

  // Heading 90 one degree east of the centre at 34 N: turned by the grid turn there.
  vec_apt[0].rwy[0].blast = 0;
  vec_apt[0].rwy[0].psi_true = 90;
  vec_apt[0].rwy[0].lon = kCentreLon + 1;
  const auto heading = [&] {
    build_rwy_layout(0, 0, c);
    // From end 0 towards end 1 along the left edge; x east, z south.
    return std::atan2(c[2][0] - c[0][0], -(c[2][2] - c[0][2])) / con.degtorad;
  };
  const float east = heading();
  EXPECT_NEAR(z_north_os(kCentreLat, kCentreLon + 1), -0.559f, 1e-3);
  EXPECT_NEAR(east, 90 + z_north_os(kCentreLat, kCentreLon + 1), 1e-3);
  vec_apt[0].rwy[0].lon = kCentreLon;
  EXPECT_NEAR(heading(), 90, 1e-3);

  // An index outside the lists gives the origin.
  build_rwy_layout(0, 1, c);
  build_rwy_layout(-1, 0, c);
  build_rwy_layout(1, 0, c);
  for (auto& p : c)
    for (float v : p) EXPECT_EQ(v, 0.0f);
}

TEST(RunwayQuad, InsideClockwiseQuadrilateral) {
  const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {1, 0, 1}, d[3] = {0, 0, 1};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct row {
    const char* name;
    const float *p1, *p2, *p3, *p4;
    float x, z;
    bool in;
  } rows[] = {
      {"middle", a, b, c, d, 0.5f, 0.5f, true},
      {"on an edge", a, b, c, d, 1.0f, 0.5f, true},
      {"a corner", a, b, c, d, 0.0f, 0.0f, true},
      {"outside", a, b, c, d, 1.5f, 0.5f, false},
      {"counter-clockwise", d, c, b, a, 0.5f, 0.5f, false},
      {"two equal corners", a, a, c, d, 0.5f, 0.5f, false},
      {"NaN x", a, b, c, d, nan, 0.5f, false},
      {"NaN z", a, b, c, d, 0.5f, nan, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(inside_cw_reg_vecs(r.p1, r.p2, r.p3, r.p4, r.x, r.z) != 0, r.in);
  }
}

// ---- the cut and the paint ----------------------------------------------------------------------

struct strip_result {
  rwy_strip_plan_struct plan;
  std::vector<vec_rwy_pol_struct> pol;
  vec_rwy_struct rec;
};

// A strip of heading 0 centred on the origin with its blast pads in the corners, over flat
// ground at 0 with the airport at 0.
strip_result strip_of(const rwy_def& d) {
  strip_result s;
  s.rec = rwy_record(d);
  double b0 = 0, b1 = 0;
  RWY_unpack_ft(s.rec.blast, &b0, &b1);
  float c[4][3];
  rwy_north_corners(d.len / 2 + float(b0) * kFt, d.len / 2 + float(std::trunc(b1)) * kFt, d.width,
                    c);
  RWY_build_strip(s.rec, 0.0f, c, rwy_flat(), &s.pol);
  s.plan = RWY_plan_strip(s.rec);
  return s;
}

std::vector<int> textures(const std::vector<vec_rwy_pol_struct>& pol) {
  std::vector<int> t;
  for (const auto& p : pol) t.push_back(p.tex);
  return t;
}

// The worked 09L: 3,000 m by 45 m, layout 3, displaced 150 ft and 300 ft, blast 100 ft and 200 ft.
TEST_F(RunwayStrip, WorkedRunway09L) {
  rwy_def d;
  d.markings = 3;
  d.disp = 150.03f;
  d.blast = 100.02f;
  const strip_result s = strip_of(d);
  EXPECT_EQ(s.plan.smax_plain, 69);
  EXPECT_EQ(s.plan.smax, 73);
  EXPECT_EQ(s.plan.blasS, 1);
  EXPECT_EQ(s.plan.blasSR, 1);
  EXPECT_EQ(s.plan.dispS, 2);
  EXPECT_EQ(s.plan.dispSR, 3);
  ASSERT_EQ(s.pol.size(), 74u);

  std::vector<int> want = {1, 7, 13, 15, 39, 95, 103, 113, 97, 113, 101, 113, 101, 113, 99, 113, 99};
  want.insert(want.end(), 38, 113);
  for (int t : {99, 113, 99, 113, 101, 113, 101, 113, 97, 113, 103, 95, 75, 19, 13, 7, 3, 1, 1})
    want.push_back(t);
  EXPECT_EQ(textures(s.pol), want);

  // Segment lengths in whole segments: the letter and number a quarter, the gap a half.
  const double seg = s.plan.tot_len_m / 69.0;
  for (int k = 0; k < 73; ++k) {
    const double len = s.pol[k].xyz[0][2] - s.pol[k + 1].xyz[0][2];
    double want_len = 1.0;
    if (k == 3 || k == 4 || k == 67 || k == 68) want_len = 0.25;
    if (k == 5 || k == 66) want_len = 0.5;
    EXPECT_NEAR(len / seg, want_len, 1e-4) << k;
  }
  // The last cross-section on end 1's corners.
  EXPECT_NEAR(s.pol.back().xyz[0][2], -(1500 + 199 * kFt), 1e-3);  // the corners' whole feet
  EXPECT_NEAR(s.pol.back().xyz[0][0], -22.5f, 1e-3);
  EXPECT_NEAR(s.pol.back().xyz[1][0], 22.5f, 1e-3);
}

TEST_F(RunwayStrip, ThresholdBarsByWidth) {
  for (const auto& [width, bars] : std::vector<std::pair<float, int>>{{30, 11}, {40, 11}, {41, 13}}) {
    SCOPED_TRACE(width);
    rwy_def d;
    d.markings = 3;
    d.disp = 150.03f;
    d.blast = 100.02f;
    d.width = width;
    const strip_result s = strip_of(d);
    EXPECT_EQ(s.pol[s.plan.dispS].tex, bars);
    EXPECT_EQ(s.pol[s.plan.smax - 1 - s.plan.dispSR].tex, bars);
  }
}

TEST_F(RunwayStrip, LayoutsAndSurfaces) {
  {
    SCOPED_TRACE("27x, layout 1");
    rwy_def d;
    d.num = "27x";
    d.markings = 1;
    d.len = 1200;
    d.width = 23;
    const strip_result s = strip_of(d);
    ASSERT_EQ(s.pol.size(), 56u);
    std::vector<int> want = {9, 21, 75};
    want.insert(want.end(), 49, 113);
    for (int t : {39, 21, 9, 1}) want.push_back(t);
    EXPECT_EQ(textures(s.pol), want);
    EXPECT_EQ(s.plan.sflt_max, 52.0f);
    EXPECT_NEAR(s.pol.back().xyz[1][2], -600.0f, 1e-3);
  }
  {
    SCOPED_TRACE("04R concrete, layout 2, displaced at end 1");
    rwy_def d;
    d.num = "04R";
    d.surf = 114;
    d.markings = 2;
    d.len = 1000;
    d.width = 30;
    d.disp = 0.02f;
    const strip_result s = strip_of(d);
    const std::vector<int> t = textures(s.pol);
    EXPECT_EQ(t.front(), 12);
    const std::size_t n = t.size();
    EXPECT_EQ(std::vector<int>(t.begin() + n - 4, t.end()), (std::vector<int>{12, 8, 4, 2}));
    EXPECT_EQ(t[1], 20);      // end 0's letter R

    EXPECT_EQ(t[n - 5], 16);  // end 1's letter is L
    EXPECT_EQ(t[n - 6], 66);  // number 22
  }
  {
    SCOPED_TRACE("grass drops its markings");
    rwy_def d;
    d.surf = 115;
    d.markings = 3;
    d.len = 800;
    d.width = 20;
    const strip_result s = strip_of(d);
    EXPECT_EQ(s.rec.markings, 0);
    std::vector<int> want(41, 115);
    want[0] = want[39] = 123;
    EXPECT_EQ(textures(s.pol), want);
  }
  {
    SCOPED_TRACE("a taxiway drops its markings, concrete keeps them");
    rwy_def d;
    d.num = "xA1";
    d.markings = 2;
    EXPECT_EQ(strip_of(d).rec.markings, 0);
    d.num = "09L";
    d.surf = 114;
    EXPECT_EQ(strip_of(d).rec.markings, 2);
  }
}

TEST_F(RunwayStrip, SmallestStripsNumbersAndPads) {
  struct row {
    const char* name;
    const char* num;
    int surf;
    std::size_t sections;
  } rows[] = {
      {"asphalt helipad", "H1x", 113, 2},
      {"asphalt taxiway", "xA1", 113, 2},
      {"grass taxiway", "xA1", 115, 4},
      {"asphalt runway", "09x", 113, 4},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    rwy_def d;
    d.num = r.num;
    d.surf = r.surf;
    d.len = 20;
    d.width = 20;
    EXPECT_EQ(strip_of(d).pol.size(), r.sections);
  }

  // Numbers: "00x" is 36 and 18, "18x" 18 and 36.
  for (const auto& [num, n0, n1] :
       std::vector<std::tuple<const char*, int, int>>{{"00x", 36, 18}, {"18x", 18, 36}}) {
    SCOPED_TRACE(num);
    rwy_def d;
    d.num = num;
    d.markings = 1;
    const strip_result s = strip_of(d);
    EXPECT_EQ(s.plan.num, n0);
    EXPECT_EQ(s.plan.numR, n1);
    EXPECT_EQ(s.pol[2].tex, 21 + 2 * n0);
    EXPECT_EQ(s.pol[s.plan.smax - 3].tex, 21 + 2 * n1);
  }

  // A blast of 100.0 paints end 0 only; the last cross-section carries the blast number.
  rwy_def d;
  d.markings = 1;
  d.blast = 100.0f;
  const strip_result s = strip_of(d);
  EXPECT_EQ(s.plan.blasS, 1);
  EXPECT_EQ(s.plan.blasSR, 0);
  EXPECT_EQ(s.pol[0].tex, 1);
  EXPECT_EQ(s.pol[s.plan.smax - 1].tex, 9);
  EXPECT_EQ(s.pol.back().tex, 1);

  // A letter other than L, C, R, x falls through: the letter segment shows the plain surface.
  d.num = "09Q";
  d.blast = 0;
  EXPECT_EQ(strip_of(d).pol[1].tex, 113);
}

// Displaced areas longer than half the runway, and a displacement as long as the blast pad's
// share, still give every segment an image and never step outside the strip.
TEST_F(RunwayStrip, DisplacedEdgeCases) {
  rwy_def d;
  d.markings = 3;
  d.len = 1000;
  d.width = 30;
  d.disp = 2000.0f;  // 610 m at end 0
  const strip_result s = strip_of(d);
  EXPECT_GT(s.plan.dispS, s.plan.smax_plain / 2);
  EXPECT_EQ(s.pol.size(), static_cast<std::size_t>(s.plan.smax) + 1);
  EXPECT_EQ(s.pol[0].tex, 3);
  for (const auto& p : s.pol) EXPECT_NE(p.tex, 0);

  // The displaced area would round onto the blast pad's segments: it gets one more.
  d.disp = 1.0f;
  d.blast = 200.0f;
  const strip_result t = strip_of(d);
  EXPECT_EQ(t.plan.dispS, t.plan.blasS + 1);
  EXPECT_EQ(t.pol[t.plan.blasS].tex, 7);
}

// Values the reader lets through unbounded: packed lengths, widths that are no number.
TEST_F(RunwayStrip, UnboundedRecordsStayBounded) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct row {
    const char* name;
    float width, len, disp, blast;
    std::size_t max_sections;
  } rows[] = {
      {"huge blast", 45, 3000, 0, 1e30f, RWY_STRIP_SEGMENTS_MAX + 1},
      {"largest float blast", 45, 3000, 0, 3.4e38f, RWY_STRIP_SEGMENTS_MAX + 1},
      {"huge displacement", 45, 3000, 3e9f, 0, RWY_STRIP_SEGMENTS_MAX + 1},
      {"NaN width", nan, 3000, 0, 0, 2},
      {"zero width", 0, 3000, 0, 0, 2},
      {"infinite length", 45, inf, 0, 0, 2},
      {"negative blast eats the length", 45, 3000, 0, -20000, 2},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    for (int markings : {0, 3}) {
      rwy_def d;
      d.markings = markings;
      d.width = r.width;
      d.len = r.len;
      d.disp = r.disp;
      d.blast = r.blast;
      vec_rwy_struct rec = rwy_record(d);
      const float c[4][3] = {{-20, 0, 500}, {20, 0, 500}, {-20, 0, -500}, {20, 0, -500}};
      std::vector<vec_rwy_pol_struct> pol;
      RWY_build_strip(rec, 0.0f, c, rwy_flat(), &pol);
      ASSERT_GE(pol.size(), 2u);
      EXPECT_LE(pol.size(), r.max_sections);
      for (const auto& p : pol) {
        for (const auto& e : p.xyz)
          for (float v : e) EXPECT_TRUE(std::isfinite(v));
        for (float v : p.nrm) EXPECT_TRUE(std::isfinite(v));
      }
      if (r.max_sections == 2) {
        EXPECT_EQ(pol[0].tex, 107);
        EXPECT_EQ(pol[1].tex, 107);
        EXPECT_EQ(pol.back().xyz[0][2], -500.0f);
      }
    }
  }
}

// Fields that are each finite can still place a record nowhere: a heading near the largest float
// plus the meridian's turn far from the region overflows, and its corners are NaN. Such a record is
// left without a strip or lights and named in the error log; its neighbour is built as if alone.
TEST_F(RunwayBuildTest, RecordPlacedNowhereKeepsNoStrip) {
  const float big = std::numeric_limits<float>::max();
  rwy_def sane;
  sane.markings = 3;
  sane.code = 5;
  rwy_def bad = sane;
  bad.num = "27R";
  vec_apt_struct apt = rwy_airport({bad, sane});
  apt.rwy[0].lon = -big;
  apt.rwy[0].psi_true = big;
  float corner[4][3];
  RWY_layout_corners(apt, apt.rwy[0], corner);
  EXPECT_TRUE(std::isnan(corner[0][0]));

  vec_apt_struct alone = rwy_airport({sane});
  std::vector<vec_rwy_geo_struct> geo, geo_alone;
  std::stringstream log;
  std::streambuf* old_log = xer.std::ios::rdbuf(log.rdbuf());
  RWY_build_airport(apt, geo, rwy_flat());
  const std::string bad_log = log.str();
  log.str("");
  RWY_build_airport(alone, geo_alone, rwy_flat());
  xer.std::ios::rdbuf(old_log);

  ASSERT_EQ(geo.size(), 2u);
  EXPECT_TRUE(geo[0].vec_rwy_pol.empty());
  EXPECT_TRUE(geo[0].vec_apt_lit.empty());
  EXPECT_EQ(bad_log, "Runway 27R has no finite place; built without a strip\n");
  EXPECT_EQ(log.str(), "");

  const auto& pol = geo[1].vec_rwy_pol;
  const auto& want = geo_alone[0].vec_rwy_pol;
  ASSERT_EQ(pol.size(), want.size());
  ASSERT_GE(pol.size(), 2u);
  for (std::size_t s = 0; s < pol.size(); ++s)
    for (int e = 0; e < 2; ++e)
      for (int a = 0; a < 3; ++a) EXPECT_EQ(pol[s].xyz[e][a], want[s].xyz[e][a]);
  EXPECT_FALSE(geo[1].vec_apt_lit.empty());
  EXPECT_EQ(geo[1].vec_apt_lit.size(), geo_alone[0].vec_apt_lit.size());

  // Any one coordinate not finite is enough, whatever the record holds.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    int k, a;
    float v;
  } rows[] = {{"NaN x of end 0", 0, 0, nan},
              {"infinite y of end 1", 3, 1, inf},
              {"minus infinite z of end 1", 2, 2, -inf}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    float c[4][3] = {{-20, 0, 500}, {20, 0, 500}, {-20, 0, -500}, {20, 0, -500}};
    c[r.k][r.a] = r.v;
    vec_rwy_struct rec = rwy_record(sane);
    std::vector<vec_rwy_pol_struct> strip(3);
    log.str("");
    old_log = xer.std::ios::rdbuf(log.rdbuf());
    RWY_build_strip(rec, 0.0f, c, rwy_flat(), &strip);
    xer.std::ios::rdbuf(old_log);
    EXPECT_TRUE(strip.empty());
    EXPECT_EQ(log.str(), "Runway 09L has no finite place; built without a strip\n");
  }
}

// ---- heights and normals ------------------------------------------------------------------------

TEST_F(RunwayBuildTest, EdgePointsOnTheHigherOfTerrainAndAirport) {
  terrain_tile_def t;
  t.cell_m = 100;
  t.height = TERRAIN_hill(0.0f, 0.0f, 0.0f, 40.0f, 1200.0f);
  TERRAIN_build_tile(t);
  vec_apt.push_back(rwy_airport({rwy_def{}}, 20.0f));  // the hill's top half stands above it
  UTIL_build_runways(0);
  const auto& pol = vec_rwy_geo.at(0).vec_rwy_pol;
  int on_terrain = 0, on_level = 0;
  for (const auto& p : pol)
    for (const auto& e : p.xyz) {
      const float terrain = return_terrain_y(e[0], e[2], 26);
      const float level = y_with_xhz(e[0], 20.0f, e[2]);
      EXPECT_GE(e[1], terrain);
      EXPECT_GE(e[1], level);
      EXPECT_TRUE(e[1] == terrain || e[1] == level);
      on_terrain += e[1] == terrain && terrain > level ? 1 : 0;
      on_level += e[1] == level && level > terrain ? 1 : 0;
    }
  EXPECT_GT(on_terrain, 10);
  EXPECT_GT(on_level, 10);

  // Unit normals, each the normal of the quad that starts at it; the last repeats the one before.
  for (std::size_t s = 0; s < pol.size(); ++s) {
    const float* n = pol[s].nrm;
    EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0f, 1e-5);
    EXPECT_GT(n[1], 0.0f);
    const std::size_t a = s + 1 < pol.size() ? s : s - 1;
    const auto& p = pol[a].xyz;
    const auto& q = pol[a + 1].xyz;
    const float along[3] = {q[1][0] - p[1][0], q[1][1] - p[1][1], q[1][2] - p[1][2]};
    const float across[3] = {p[0][0] - p[1][0], p[0][1] - p[1][1], p[0][2] - p[1][2]};
    const auto dot = [&](const float* v) {
      return (n[0] * v[0] + n[1] * v[1] + n[2] * v[2]) / std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    };
    EXPECT_NEAR(dot(along), 0.0f, 1e-4) << s;
    EXPECT_NEAR(dot(across), 0.0f, 1e-4) << s;
  }
}

TEST_F(RunwayStrip, FlatGroundNormalIsUp) {
  rwy_def d;
  d.markings = 3;
  for (const auto& p : strip_of(d).pol) {
    EXPECT_NEAR(p.nrm[0], 0.0f, 1e-6);
    EXPECT_NEAR(p.nrm[1], 1.0f, 1e-6);
    EXPECT_NEAR(p.nrm[2], 0.0f, 1e-6);
  }
}

// ---- the records --------------------------------------------------------------------------------

TEST_F(RunwayBuildTest, GeometryIndicesFollowRecordsAndAirports) {
  rwy_def a, b, c;
  b.num = "xA1";
  c.num = "H1x";
  c.len = c.width = 30;
  vec_apt.push_back(rwy_airport({a, b, c}));
  vec_apt.push_back(rwy_airport({a, b}));
  UTIL_build_runways(0);
  ASSERT_EQ(vec_rwy_geo.size(), 3u);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(vec_apt[0].rwy[r].geo_ind, r);
  UTIL_build_runways(1);
  ASSERT_EQ(vec_rwy_geo.size(), 5u);
  EXPECT_EQ(vec_apt[1].rwy[0].geo_ind, 3);
  EXPECT_EQ(vec_apt[1].rwy[1].geo_ind, 4);
  // The helipad's strip is its own; the taxiway has no per-end lights.
  EXPECT_EQ(vec_rwy_geo[2].vec_rwy_pol.size(), 2u);
  EXPECT_TRUE(vec_rwy_geo[1].vec_apt_lit.empty());

  // A caller's bad index appends nothing.
  for (int bad : {-1, 2, 1000}) UTIL_build_runways(bad);
  EXPECT_EQ(vec_rwy_geo.size(), 5u);

  // An airport of taxiways and helipads only.
  vec_apt.push_back(rwy_airport({b, c}));
  UTIL_build_runways(2);
  EXPECT_EQ(vec_rwy_geo.size(), 7u);
}

TEST(RunwayRecords, CopiesAreDeep) {
  vec_rwy_geo_struct src;
  src.vec_rwy_pol.resize(3);
  src.vec_rwy_pol[1].tex = 113;
  src.vec_rwy_pol[1].xyz[0][1] = 5.0f;
  src.vec_apt_lit.resize(2);
  src.vec_apt_lit[1].color = 1089;
  const vec_rwy_geo_struct copy = src;
  src.vec_rwy_pol.clear();
  src.vec_apt_lit.clear();
  ASSERT_EQ(copy.vec_rwy_pol.size(), 3u);
  EXPECT_EQ(copy.vec_rwy_pol[1].tex, 113);
  EXPECT_EQ(copy.vec_rwy_pol[1].xyz[0][1], 5.0f);
  ASSERT_EQ(copy.vec_apt_lit.size(), 2u);
  EXPECT_EQ(copy.vec_apt_lit[1].color, 1089);

  // Growing the list moves its elements; each keeps its contents.
  std::vector<vec_rwy_geo_struct> list;
  for (int k = 0; k < 100; ++k) {
    list.emplace_back();
    list.back().vec_rwy_pol.resize(static_cast<std::size_t>(k + 1));
    list.back().vec_rwy_pol.back().tex = static_cast<uint16_t>(k);
    list.back().vec_apt_lit.resize(static_cast<std::size_t>(k));
  }
  for (int k = 0; k < 100; ++k) {
    ASSERT_EQ(list[k].vec_rwy_pol.size(), static_cast<std::size_t>(k + 1));
    EXPECT_EQ(list[k].vec_rwy_pol.back().tex, k);
    EXPECT_EQ(list[k].vec_apt_lit.size(), static_cast<std::size_t>(k));
  }
}

}  // namespace
