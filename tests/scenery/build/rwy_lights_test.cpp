// The runway build's lights: counts and colours of the edge, centreline, bar and touchdown-zone
// lights, outlines, the drop test on other pavements, approach lighting systems, slope-indicator
// units, heights over the region's terrain and the order of one record's list.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geo_convert.h"
#include "tests/scenery/build/rwy_fixture.h"

namespace {

using namespace rwy_fixture;

using lits = std::vector<vec_apt_lit_struct>;

// The constants and the region set as the simulator has them, for every test here.
class RunwayLights : public RunwayBuildTest {};
class ApproachLights : public RunwayBuildTest {};
class SlopeIndicators : public RunwayBuildTest {};

// Builds the airport of these records over flat ground at 0; lights of record r.
struct built {
  vec_apt_struct apt;
  std::vector<vec_rwy_geo_struct> geo;
  const lits& of(int r) const { return geo[apt.rwy[r].geo_ind].vec_apt_lit; }
  const std::vector<vec_rwy_pol_struct>& strip(int r) const {
    return geo[apt.rwy[r].geo_ind].vec_rwy_pol;
  }
};
built build(const std::vector<rwy_def>& defs) {
  built b;
  b.apt = rwy_airport(defs);
  RWY_build_airport(b.apt, b.geo, rwy_flat());
  return b;
}

// One end's lights code: slope-indicator, runway-light and approach types (0 none).
int end_code(int gls, int rwy, int app) { return 100 * (gls + 1) + 10 * (rwy + 1) + app + 1; }
int both(int e0, int e1) { return 1000 * e0 + e1; }

lits with_code(const lits& all, int color) {
  lits out;
  for (const auto& l : all)
    if (l.color == color) out.push_back(l);
  return out;
}

float dist(const vec_apt_lit_struct& a, const vec_apt_lit_struct& b) {
  return std::hypot(a.xyz[0] - b.xyz[0], a.xyz[2] - b.xyz[2]);
}

// ---- runway lights ------------------------------------------------------------------------------

TEST_F(RunwayLights, EdgeLightsCautionZoneAndBars) {
  rwy_def d;  // 3,000 m by 45 m, heading 0 at the origin: end 0 at z +1500
  d.code = both(end_code(0, 2, 0), end_code(0, 2, 0));
  const rwy_light_plan_struct plan = RWY_plan_lights(rwy_record(d));
  EXPECT_EQ(plan.edge_lightsL, 100);
  EXPECT_EQ(plan.edge_lightsW, 3);
  EXPECT_EQ(plan.c_switch[0], 80);
  EXPECT_EQ(plan.c_switch[1], 20);

  const built b = build({d});
  const lits& l = b.of(0);
  for (int end = 0; end < 2; ++end) {
    SCOPED_TRACE(end);
    const int dir = 1000 * (end + 1);
    std::vector<int> want, got;
    for (int c = 0; c <= 100; ++c) {
      const bool caution = end == 0 ? c > 80 : c < 20;
      want.push_back(dir + (caution ? 57 : 89));
      want.push_back(dir + (caution ? 57 : 89));
    }
    for (const auto& x : l)
      if (x.color == dir + 57 || x.color == dir + 89) got.push_back(x.color);
    EXPECT_EQ(got, want);
    EXPECT_EQ(rwy_count_code(l, dir + 56), 8);
    EXPECT_EQ(rwy_count_code(l, dir + 51), 8);
    // The strobe pair stands on the outermost lights of the own threshold's green bar, 6 m out.
    const lits strobes = with_code(l, dir + 86), green = with_code(l, dir + 56);
    ASSERT_EQ(strobes.size(), 2u);
    EXPECT_EQ(dist(strobes[0], green.front()), 0.0f);
    EXPECT_EQ(dist(strobes[1], green.back()), 0.0f);
    const float side = end == 0 ? 1.0f : -1.0f;
    EXPECT_NEAR(strobes[0].xyz[0], -22.5f - 2 * 45.0f / 11, 1e-3);
    EXPECT_NEAR(strobes[0].xyz[2], side * 1506.0f, 1e-2);
    EXPECT_NEAR(strobes[1].xyz[0], -22.5f + 13 * 45.0f / 11, 1e-3);
    // The red bar of this end stands 2 m outside the far threshold.
    EXPECT_NEAR(with_code(l, dir + 51).front().xyz[2], -side * 1502.0f, 1e-2);
  }
}

TEST_F(RunwayLights, IntervalCounts) {
  struct row {
    const char* name;
    float len;
    int intervals;
    float spacing_m;
    int switch0, switch1;
  } rows[] = {
      {"1000 m", 1000, 33, 1000.0f / 33, 16, 16},
      {"4000 m", 4000, 100, 40, 85, 15},
      {"80 m", 80, 27, 80.0f / 27, 13, 13},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    rwy_def d;
    d.len = r.len;
    d.code = both(end_code(0, 1, 0), end_code(0, 1, 0));
    const rwy_light_plan_struct plan = RWY_plan_lights(rwy_record(d));
    EXPECT_EQ(plan.edge_lightsL, r.intervals);
    EXPECT_EQ(plan.c_switch[0], r.switch0);
    EXPECT_EQ(plan.c_switch[1], r.switch1);
    const lits l = build({d}).of(0);
    ASSERT_GE(l.size(), 4u);
    EXPECT_NEAR(dist(l[0], l[2]), r.spacing_m, 1e-2);
  }
}

TEST_F(RunwayLights, TaxiwayOutlinesOnly) {
  rwy_def d;
  d.num = "xxx";
  d.len = 90;
  d.width = 20;
  d.code = both(end_code(0, 5, 0), end_code(0, 5, 0));
  const lits l = build({d}).of(0);
  // 30 m apart though under 100 m: three intervals along, three (held) across.
  EXPECT_EQ(l.size(), 16u);
  EXPECT_EQ(rwy_count_code(l, 64), 16);
  EXPECT_NEAR(dist(l[0], l[2]), 30.0f, 1e-3);
  for (int t : {0, 1, 2, 3, 4}) {
    d.code = both(end_code(3, t, 7), end_code(3, t, 7));
    EXPECT_TRUE(build({d}).of(0).empty()) << t;
  }
}

TEST_F(RunwayLights, BarsFromTheApproachType) {
  rwy_def d;
  d.code = both(end_code(0, 0, 2), end_code(0, 0, 0));
  const lits l = build({d}).of(0);
  EXPECT_EQ(rwy_count_code(l, 1089) + rwy_count_code(l, 1057), 0);
  EXPECT_EQ(rwy_count_code(l, 1056), 16);
  EXPECT_EQ(rwy_count_code(l, 1051), 16);
  EXPECT_EQ(rwy_count_code(l, 1086), 2);
  EXPECT_EQ(rwy_count(l, [](const vec_apt_lit_struct& x) { return x.color >= 2000; }), 0);
}

TEST_F(RunwayLights, CentrelineColours) {
  rwy_def d;  // 3,000 m: 100 intervals of 30 m
  d.code = both(end_code(0, 3, 0), end_code(0, 3, 0));
  const lits l = build({d}).of(0);
  for (int end = 0; end < 2; ++end) {
    SCOPED_TRACE(end);
    const int dir = 1000 * (end + 1);
    std::vector<int> got;
    for (const auto& x : l)
      if (x.color == dir + 87 || x.color == dir + 88) got.push_back(x.color - dir);
    ASSERT_EQ(got.size(), 99u);
    // Seen from the landing end: every second light red from interval 66 (2000 of 3000 m, end
    // 0) or below 33 (end 1), all red past 83 (2500 m) or below 16 (500 m).
    for (int c = 1; c <= 99; ++c) {
      const bool solid = end == 0 ? c > 83 : c < 16;
      const bool alternate = end == 0 ? c > 66 : c < 33;
      const int want = solid || (alternate && c % 2 == 0) ? 88 : 87;
      EXPECT_EQ(got[c - 1], want) << c;
    }
  }
}

TEST_F(RunwayLights, TouchdownZoneAtEnd1) {
  rwy_def d;
  d.code = both(end_code(0, 0, 0), end_code(0, 4, 0));
  const lits l = build({d}).of(0);
  lits tdz;
  for (const auto& x : l)
    if (x.color == 2087 && std::fabs(x.xyz[0]) > 1.0f) tdz.push_back(x);
  ASSERT_EQ(tdz.size(), 156u);
  // Rows at 26, 30, 34, 66, 70, 74 % of the width from the left edge, 10 to 510 m inside end
  // 1's threshold (z -1500), 20 m apart.
  const float rows[6] = {0.26f, 0.30f, 0.34f, 0.66f, 0.70f, 0.74f};
  for (int r = 0; r < 6; ++r)
    for (int n = 0; n < 26; ++n) {
      const auto& x = tdz[static_cast<std::size_t>(26 * r + n)];
      EXPECT_NEAR(x.xyz[0], -22.5f + 45 * rows[r], 1e-3);
      EXPECT_NEAR(x.xyz[2], -1500.0f + 10 + 20 * n, 1e-2);
    }
}

TEST_F(RunwayLights, DisplacedThresholdSpreadsIntervalsOverTheRunway) {
  rwy_def d;
  d.len = 2000;
  d.disp = 300;
  d.code = both(end_code(0, 1, 0), end_code(0, 0, 0));
  const rwy_light_plan_struct plan = RWY_plan_lights(rwy_record(d));
  EXPECT_NEAR(plan.len_MIRL_mtrs, 2091.44, 1e-2);
  EXPECT_EQ(plan.edge_lightsL, 70);
  const lits edges = with_code(build({d}).of(0), 1089);
  ASSERT_FALSE(edges.empty());
  EXPECT_NEAR(edges.front().xyz[2], 1000.0f, 1e-3);
  EXPECT_NEAR(dist(edges[0], edges[2]), 2000.0f / 70, 1e-2);
}

// ---- other pavements ----------------------------------------------------------------------------

// An "X" of two runways, a taxiway across the first one's approach and a taxiway along its left
// side where the slope units stand.
TEST_F(RunwayLights, LightsOnOtherPavements) {
  rwy_def a;
  a.code = both(end_code(2, 4, 7), end_code(2, 4, 7));
  rwy_def b = a;
  b.num = "27x";
  b.psi = 90;
  rwy_def across;  // 200 m south of end 0, east-west, outlined
  across.num = "xA1";
  across.psi = 90;
  across.len = 200;
  across.width = 20;
  across.z = 1700;
  across.code = both(end_code(0, 5, 0), end_code(0, 5, 0));
  rwy_def beside = across;  // along the left side, 25 to 65 m out
  beside.num = "xB1";
  beside.psi = 0;
  beside.len = 600;
  beside.width = 40;
  beside.x = -45;
  beside.z = 1200;
  const built all = build({a, b, across, beside});
  const built alone = build({a});

  const auto inside = [&](int r, const vec_apt_lit_struct& x) {
    const auto& p = all.strip(r);
    return inside_cw_reg_vecs(p.back().xyz[0], p.back().xyz[1], p.front().xyz[1],
                              p.front().xyz[0], x.xyz[0], x.xyz[2]) != 0;
  };
  const auto kind = [](const vec_apt_lit_struct& x) { return x.color % 1000; };
  int kept_on_b = 0;
  for (const auto& x : all.of(0)) {
    const int k = kind(x);
    const bool dropped_kind = k == 89 || k == 57 || k == 86 || k == 64 || k == 90 ||
                              k == 85 || (k == 51 && std::fabs(x.xyz[2]) > 1510);
    for (int r = 1; r < 4; ++r)
      if (dropped_kind) EXPECT_FALSE(inside(r, x)) << x.color;
    kept_on_b += inside(1, x) && (k == 87 || k == 88) ? 1 : 0;
  }
  EXPECT_GT(kept_on_b, 0);
  EXPECT_LT(all.of(0).size(), alone.of(0).size());
  // The approach lights across the taxiway are dropped one by one; those beyond it stay.
  const int approach_alone = rwy_count_code(alone.of(0), 1090);
  const int approach_all = rwy_count_code(all.of(0), 1090);
  EXPECT_LT(approach_all, approach_alone);
  EXPECT_GT(approach_all, approach_alone - 10);
  // The PAPI of end 0 stands on the side taxiway all the same.
  for (int code : {1077, 1078, 1079, 1080}) EXPECT_EQ(rwy_count_code(all.of(0), code), 1);
  // Runway B's edge lights on runway A are dropped too.
  for (const auto& x : all.of(1))
    if (kind(x) == 89 || kind(x) == 57) EXPECT_FALSE(inside(0, x));
}

// A taxiway laid over a runway: every outline and edge light of each falls on the other.
TEST_F(RunwayLights, SameOutlineDropsEverythingTested) {
  rwy_def a;
  a.code = both(end_code(0, 5, 0), end_code(0, 5, 0));
  rwy_def t = a;
  t.num = "xxx";
  const built b = build({a, t});
  EXPECT_TRUE(b.of(0).empty());
  EXPECT_TRUE(b.of(1).empty());
  // Bars are not tested: they stay; the strobes stand outside the pavement.
  a.code = both(end_code(0, 2, 0), end_code(0, 2, 0));
  const built c = build({a, t});
  EXPECT_EQ(rwy_count(c.of(0), [](const vec_apt_lit_struct& x) { return x.color % 1000 == 89; }),
            0);
  EXPECT_EQ(c.of(0).size(), 2u * (8 + 2 + 8));
}

// ---- approach lighting systems ------------------------------------------------------------------

// The lights more than 20 m before end 0's runway end (z 1500 plus its blast pad).
lits approach_of(const lits& l, float end_z = 1500) {
  lits out;
  for (const auto& x : l)
    if (x.color >= 1000 && x.color < 2000 && x.xyz[2] > end_z + 20) out.push_back(x);
  return out;
}

TEST_F(ApproachLights, SystemsByType) {
  const int counts[8] = {0, 51, 51, 91, 135, 1, 157, 201};
  lits type1;
  for (int t = 0; t <= 7; ++t) {
    SCOPED_TRACE(t);
    rwy_def d;
    d.code = both(end_code(0, 0, t), end_code(0, 0, 0));
    const lits a = approach_of(build({d}).of(0));
    EXPECT_EQ(a.size(), static_cast<std::size_t>(counts[t]));
    if (t >= 1) {
      const lits f = with_code(a, 1085);
      ASSERT_EQ(f.size(), 1u);
      EXPECT_NEAR(f[0].xyz[0], 0.0f, 1e-3);
      EXPECT_NEAR(f[0].xyz[2], 1500.0f + (t == 5 ? 500 : 1000), 1e-2);
    }
    if (t == 1) type1 = a;
    if (t == 2) {
      ASSERT_EQ(a.size(), type1.size());
      for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].color, type1[i].color);
        EXPECT_EQ(dist(a[i], type1[i]), 0.0f);
      }
    }
    if (t == 6) {
      // At 600 m the centreline pair and the long bar, nothing between 2.5 and 22.5 m.
      for (const auto& x : a)
        if (std::fabs(x.xyz[2] - 2100) < 1) {
          const float lat = std::fabs(x.xyz[0]);
          EXPECT_TRUE(std::fabs(lat - 2.5f) < 1e-3 || (lat > 22.4f && lat < 42.6f)) << lat;
        }
    }
  }
}

TEST_F(ApproachLights, BlastPadDisplacementAndTheOtherEnd) {
  rwy_def d;
  d.code = both(end_code(0, 0, 7), end_code(0, 0, 7));
  const lits plain = build({d}).of(0);

  // A 60 m blast pad: the first centreline pair 25 m beyond the runway end proper, kept.
  rwy_def b = d;
  b.blast = 197;  // 60.05 m
  const lits l = build({b}).of(0);
  const lits first = with_code(l, 1090);
  ASSERT_GE(first.size(), 2u);
  EXPECT_NEAR(first[0].xyz[2], 1500.0f + 25, 1e-2);
  EXPECT_NEAR(first[0].xyz[0], -2.5f, 1e-3);
  EXPECT_NEAR(first[1].xyz[0], 2.5f, 1e-3);

  // A 300 m displaced threshold moves no approach light.
  rwy_def p = d;
  p.disp = 984;
  const lits a0 = approach_of(plain), a1 = approach_of(build({p}).of(0));
  ASSERT_EQ(a0.size(), a1.size());
  for (std::size_t i = 0; i < a0.size(); ++i) EXPECT_EQ(dist(a0[i], a1[i]), 0.0f);

  // End 1's system is end 0's turned about the runway's middle, with codes + 1000.
  lits e1;
  for (const auto& x : plain)
    if (x.color >= 2000 && x.xyz[2] < -1520) e1.push_back(x);
  ASSERT_EQ(e1.size(), a0.size());
  for (std::size_t i = 0; i < a0.size(); ++i) {
    EXPECT_EQ(e1[i].color, a0[i].color + 1000);
    EXPECT_NEAR(e1[i].xyz[0], -a0[i].xyz[0], 1e-2);
    EXPECT_NEAR(e1[i].xyz[2], -a0[i].xyz[2], 1e-2);
  }
}

// ---- slope indicators ---------------------------------------------------------------------------

TEST_F(SlopeIndicators, UnitsByType) {
  struct unit {
    float past, left;
    int code;
  };
  struct row {
    const char* name;
    int code;  // end 0's three digits
    std::vector<unit> units;
  } rows[] = {
      {"VASI", end_code(1, 0, 0), {{250, 20, 76}, {100, 20, 75}, {250, 18, 76}, {100, 18, 75}}},
      {"digit 0 is a VASI", 11, {{250, 20, 76}, {100, 20, 75}, {250, 18, 76}, {100, 18, 75}}},
      {"PAPI", end_code(2, 0, 0), {{200, 34, 77}, {200, 26, 78}, {200, 18, 79}, {200, 10, 80}}},
      {"steep", end_code(3, 0, 0),
       {{200, 240, 86}, {200, 200, 81}, {200, 160, 82}, {200, 120, 83}, {200, 80, 84},
        {200, 40, 86}}},
      {"none", end_code(0, 0, 0), {}},
  };
  for (const row& r : rows) {
    for (const float disp_ft : {0.0f, 984.0f}) {
      SCOPED_TRACE(testing::Message() << r.name << " displaced " << disp_ft);
      rwy_def d;
      d.disp = disp_ft;
      d.code = both(r.code, end_code(0, 0, 0));
      const lits l = build({d}).of(0);
      ASSERT_EQ(l.size(), r.units.size());
      const float thr = 1500.0f - disp_ft * 0.3048f;
      for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].color, 1000 + r.units[i].code);
        EXPECT_NEAR(l[i].xyz[0], -22.5f - r.units[i].left, 1e-2);
        EXPECT_NEAR(l[i].xyz[2], thr - r.units[i].past, 1e-2);
        EXPECT_NEAR(l[i].xyz[1], 2.0f, 1e-6);
      }
    }
  }
  // End 1's PAPI stands on the strip's other side, codes + 2000.
  rwy_def d;
  d.code = both(end_code(0, 0, 0), end_code(2, 0, 0));
  const lits l = build({d}).of(0);
  ASSERT_EQ(l.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(l[i].color, 2077 + static_cast<int>(i));
    EXPECT_NEAR(l[i].xyz[0], 22.5f + 34 - 8.0f * i, 1e-2);
    EXPECT_NEAR(l[i].xyz[2], -1500.0f + 200, 1e-2);
  }
}

// ---- heights and order --------------------------------------------------------------------------

// Over a region's terrain at 100 m, a runway whose end 1 lies near the region's east edge: its
// far approach lights stand where the ground query answers 0.
TEST_F(RunwayBuildTest, LightHeightsOverTheRegion) {
  const float east = env.reg_x2_mtr - 2500;
  terrain_tile_def t;
  t.x1 = east - 8000, t.x2 = east;
  t.z1 = -4000, t.z2 = 4000;
  t.height = TERRAIN_plane(100.0f, 0, 0);
  TERRAIN_build_tile(t);
  rwy_def d;
  d.psi = 90;
  d.x = east - 2000;
  d.code = both(end_code(0, 5, 0), end_code(2, 4, 7));
  vec_apt.push_back(rwy_airport({d}));
  UTIL_build_runways(0);
  const lits& l = vec_rwy_geo.at(0).vec_apt_lit;
  const auto& last = vec_rwy_geo.at(0).vec_rwy_pol.back().xyz;
  const float end1_x = (last[0][0] + last[1][0]) / 2;
  int outside = 0;
  for (const auto& x : l) {
    const int k = x.color % 1000;
    float dy = 1.0f;
    if (k == 87 || k == 88) dy = 0.5f;
    if (k == 90 || k == 85 || (k >= 75 && k <= 84) || (k == 51 && x.color >= 2000 &&
                                                       x.xyz[0] > end1_x + 20))
      dy = 2.0f;
    if (x.xyz[0] > env.reg_x2_mtr - 2500) {
      EXPECT_EQ(x.xyz[1], 2.0f) << x.color;
      ++outside;
    } else {
      EXPECT_NEAR(x.xyz[1], 100.0f + dy, 1e-3) << x.color;
    }
  }
  EXPECT_GT(outside, 10);
  EXPECT_GT(rwy_count_code(l, 64), 0);
}

// One short runway with every kind of light, its list compared whole.
TEST_F(RunwayLights, OrderOfOneRecord) {
  rwy_def d;
  d.len = 100;
  d.width = 30;
  d.code = both(end_code(3, 4, 5), end_code(1, 5, 2));
  const lits l = build({d}).of(0);
  std::vector<int> want;
  const auto add = [&](std::initializer_list<int> codes, int times = 1) {
    for (int k = 0; k < times; ++k) want.insert(want.end(), codes);
  };
  // Outline: 3 intervals along (left, right each), 3 across (end 1's edge, end 0's edge each).
  add({64, 64}, 4);
  add({64, 64}, 4);
  // End 0: edges (caution past interval 1), centreline, green bar with strobes, red bar,
  // touchdown zone, the steep indicator, its lone flasher (type 5).
  add({1089, 1089}, 2);
  add({1057, 1057}, 2);
  add({1087, 1088});
  add({1056, 1086, 1056, 1056, 1056, 1056, 1056, 1056, 1056, 1086});
  add({1051}, 8);
  add({1087}, 156);
  add({1086, 1081, 1082, 1083, 1084, 1086, 1085});
  // End 1: edges (caution before interval 1), full bars from its approach type, the approach
  // rows and the 300 m bar, the VASI, the flasher.
  add({2057, 2057});
  add({2089, 2089}, 3);
  add({2051}, 16);
  add({2056, 2086});
  add({2056}, 14);
  add({2056, 2086});
  add({2090}, 42 + 8);
  add({2076, 2075, 2076, 2075, 2085});
  std::vector<int> got;
  for (const auto& x : l) got.push_back(x.color);
  EXPECT_EQ(got, want);
}

}  // namespace
