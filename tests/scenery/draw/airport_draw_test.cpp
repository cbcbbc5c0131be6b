// The airport drawing's rules without GL: the marking walk, shoulders, buoys, sign places, which
// records each layer visits, when the lists are rebuilt, and the lights, beacons and windsocks of
// the airports pass. Runways are made in code (tests/support/airport_scene.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "scenery/draw/airport_pavement.h"
#include "scenery/draw/airports_draw.h"
#include "tests/support/airport_scene.h"
#include "tests/support/global_guard.h"

namespace airport_draw_test {

// Signs stand 1000 ft apart, which this turns into the 304.8 m used in the sign tests.
constexpr float kFtToM = 0.3048f;
constexpr double kPi = 3.14159265358979323846;

// For the tests that build runways, because those go into the global vec_apt and vec_rwy_geo. The
// tests declared with plain TEST pass their input as arguments and need no fixture.
class AirportDraw : public ::testing::Test {
 protected:
  global_guard_class guard_;
  apt_test_scene_guard_class scene_;
};

// A north-bound strip of these textures, 1000 m long and 40 m wide.
std::vector<vec_rwy_pol_struct> strip_of(const std::vector<int>& tex) {
  // One entry of tex becomes one cross-section. The runway is stored in vec_rwy_geo and found
  // through geo_ind; what is returned is a copy, so runways added later cannot invalidate it.
  apt_test_rwy_struct d;
  d.tex = tex;
  const vec_rwy_struct r = APT_TEST_runway(d);
  return vec_rwy_geo[static_cast<size_t>(r.geo_ind)].vec_rwy_pol;
}

// ---- the marking walk ----------------------------------------------------------------------------

TEST_F(AirportDraw, MarkingWalkOfAMarkedRunway) {
  // Blast pad, threshold, number, pavement x 3, semicolon, pavement x 3, threshold, blast pad:
  // 12 cross-sections, vrt_hi 11. skid_dt = 4 / 11; the fade starts after
  // trunc(11 - 11/4 - 2) = 6, less the one blast pad in the second half: 5.
  const std::vector<int> tex = {1, 9, 23, 107, 107, 107, 95, 107, 107, 107, 9, 1};
  const std::vector<vec_rwy_pol_struct> pol = strip_of(tex);
  // The second argument is the blended flag: 0 allows skid marks, 1 switches them off, as the last
  // loop of this test checks.
  const apt_walk_struct w = APT_marking_walk(pol, 0);
  EXPECT_EQ(w.vrt_ctr, 5);
  EXPECT_FLOAT_EQ(w.skid_dt, 4.0f / 11.0f);
  EXPECT_EQ(w.skid_fade, 5);

  // By hand, with d = 4/11: the marks start at the number (section 2, skid t 0) and climb by d a
  // section, stepping back by 2d when they pass 1 (section 5: 3d > 1 gives d); the semicolon
  // (section 6) steps by d/2 and, past the fade, the step turns to -d/2 for the rest.
  const float d = 4.0f / 11.0f;
  // One row stands for two vertex steps, edge 1 then edge 0, with a strip step ahead of them when
  // strip_tex is set.
  struct vertex_row {
    int strip_tex;  // a new strip with this texture before the vertex pair, 0 for none
    int sec;
    float s1, t;    // edge 1's s (edge 0 has 1 - s1) and the t of both
    bool skid;
    float skid_t;
  };
  // A texture change repeats the cross-section: section 1 closes the strip of texture 1 and opens
  // the one of texture 9 with the same s and t, which leaves no gap. Equal neighbours stay in one
  // strip, as sections 3 to 6 show. From section 0 to 6, t climbs from 1 to 7, then it falls back
  // to 2 at section 11.
  const vertex_row want[] = {
      {1, 0, 1, 1, false, 0},          {0, 1, 1, 2, false, 0},
      {9, 1, 1, 2, false, 0},          {0, 2, 1, 3, false, 0},
      {23, 2, 1, 3, true, 0},          {0, 3, 1, 4, true, d},
      {107, 3, 1, 4, true, d},         {0, 4, 1, 5, true, 2 * d},
      {0, 5, 1, 6, true, d},           {0, 6, 1, 7, true, 1.5f * d},
      // Past the middle the first texture change mirrors s and runs t backward.
      {95, 6, 0, 7, true, 1.5f * d},   {0, 7, 0, 6, true, d},
      {107, 7, 0, 6, true, d},         {0, 8, 0, 5, true, 0.5f * d},
      {0, 9, 0, 4, true, 0},           {0, 10, 0, 3, true, -0.5f * d},
      // Into a threshold the marks stop.
      {9, 10, 0, 3, false, 0},         {0, 11, 0, 2, false, 0},
      {1, 11, 0, 2, false, 0},
  };
  // k moves through the steps in parallel with the rows. The ASSERT_LT checks stop the test before
  // a walk that is too short is read past its end.
  size_t k = 0;
  for (const vertex_row& row : want) {
    SCOPED_TRACE("section " + std::to_string(row.sec) + " strip " + std::to_string(row.strip_tex));
    if (row.strip_tex) {
      ASSERT_LT(k, w.steps.size());
      EXPECT_TRUE(w.steps[k].new_strip);
      EXPECT_EQ(w.steps[k].tex, row.strip_tex);
      ++k;
    }
    // Edge 1 comes first in each pair; swapping the two would turn the strip's triangles over.
    for (int e : {1, 0}) {
      ASSERT_LT(k, w.steps.size());
      const apt_walk_step_struct& v = w.steps[k++];
      EXPECT_FALSE(v.new_strip);
      EXPECT_EQ(v.sec, row.sec);
      EXPECT_EQ(v.edge, e);
      EXPECT_FLOAT_EQ(v.s, e == 1 ? row.s1 : 1 - row.s1);
      EXPECT_FLOAT_EQ(v.t, row.t);
      EXPECT_EQ(v.skid_on, row.skid);
      // The skid coordinates are compared only where marks are on; the 0 in the other rows is a
      // filler.
      if (row.skid) {
        EXPECT_FLOAT_EQ(v.skid_s, static_cast<float>(e));
        EXPECT_NEAR(v.skid_t, row.skid_t, 1e-6);
      }
    }
  }
  // Catches surplus steps: 19 rows of two vertices and 8 strip starts make 46.
  EXPECT_EQ(k, w.steps.size());

  // Blended, the same strip has no skid marks at all.
  for (const apt_walk_step_struct& v : APT_marking_walk(pol, 1).steps) EXPECT_FALSE(v.skid_on);
}

TEST_F(AirportDraw, MarkingWalkRatesAndShortStrips) {
  struct rate_case {
    int sections;
    float skid_dt;
  };
  // The rate is 4 divided by the number of gaps between sections, kept between 0.025 and 4. 11
  // sections give 4 / 10 = 0.4 and 161 give 4 / 160 = 0.025; 201 would give 0.02 and is raised to
  // 0.025. A single section has no gap and gets 4 without a division by zero.
  const rate_case rates[] = {{1, 4.0f}, {2, 4.0f}, {3, 2.0f}, {11, 0.4f},
                             {161, 0.025f}, {201, 0.025f}};
  for (const rate_case& c : rates) {
    SCOPED_TRACE(c.sections);
    EXPECT_FLOAT_EQ(APT_marking_walk(strip_of(std::vector<int>(c.sections, 107)), 0).skid_dt,
                    c.skid_dt);
  }
  // Number segments step a quarter: threshold, pavement (marks on), number.
  const apt_walk_struct n = APT_marking_walk(strip_of({9, 107, 23, 107}), 0);
  // Starts at a value the check cannot accept, so a walk that never reaches section 2 fails.
  float at_number = -1;
  for (const apt_walk_step_struct& v : n.steps)
    if (!v.new_strip && v.sec == 2) at_number = v.skid_t;
  EXPECT_FLOAT_EQ(at_number, n.skid_dt * 0.25f);
  // Marks never start while the strip stays on a blast pad or displaced threshold.
  for (const apt_walk_step_struct& v : APT_marking_walk(strip_of({1, 3, 5, 7, 2}), 0).steps)
    EXPECT_FALSE(v.skid_on);
  // One cross-section: one strip of a single pair; none: nothing.
  const apt_walk_struct one = APT_marking_walk(strip_of({107}), 0);
  // One strip start and the two vertices of the pair.
  ASSERT_EQ(one.steps.size(), 3u);
  EXPECT_TRUE(one.steps[0].new_strip);
  EXPECT_TRUE(APT_marking_walk({}, 0).steps.empty());
}

// ---- shoulders, buoys --------------------------------------------------------------------------

TEST_F(AirportDraw, ShoulderStripsLieAQuarterSpanOutside) {
  // North-bound, 40 m wide: edge 0 at x -20, edge 1 at x 20; a quarter of the span is 10 m.
  const std::vector<vec_rwy_pol_struct> pol = strip_of({107, 107, 107});
  const apt_shoulder_struct sh = APT_shoulder_strips(pol);
  ASSERT_EQ(sh.side[0].size(), 6u);
  ASSERT_EQ(sh.side[1].size(), 6u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // North is toward negative z: the three sections lie at 500, 0 and -500.
    const float z = 500.0f - 500.0f * i;
    // Side 0 lists its inner vertex first and side 1 its outer one. Both pairs therefore run from
    // east to west, -20 to -30 and 30 to 20, and the two strips face the same way.
    const apt_strip_vertex_struct* a = &sh.side[0][2 * i];
    EXPECT_FLOAT_EQ(a[0].xyz[0], -20.0f);
    EXPECT_FLOAT_EQ(a[1].xyz[0], -30.0f);
    EXPECT_FLOAT_EQ(a[0].xyz[2], z);
    const apt_strip_vertex_struct* b = &sh.side[1][2 * i];
    EXPECT_FLOAT_EQ(b[0].xyz[0], 30.0f);
    EXPECT_FLOAT_EQ(b[1].xyz[0], 20.0f);
    for (const apt_strip_vertex_struct* p : {a, b}) {
      EXPECT_FLOAT_EQ(p[0].s, 0.0f);
      EXPECT_FLOAT_EQ(p[1].s, 1.0f);
      EXPECT_FLOAT_EQ(p[0].t, static_cast<float>(i));
      EXPECT_FLOAT_EQ(p[1].nrm[1], 1.0f);
    }
  }
  // The plain strip of taxiways and snow: edge 1 first.
  const std::vector<apt_strip_vertex_struct> plain = APT_plain_strip(pol);
  ASSERT_EQ(plain.size(), 6u);
  EXPECT_FLOAT_EQ(plain[0].xyz[0], 20.0f);
  EXPECT_FLOAT_EQ(plain[1].xyz[0], -20.0f);
}

TEST_F(AirportDraw, TenBuoysOnTheWater) {
  const std::vector<vec_rwy_pol_struct> pol = strip_of({107, 107, 107, 107});
  std::vector<int> checkers;
  // The first callback answers the ground height and the second turns it into the water height.
  // With the 2 m on top, a buoy comes to 10 + 0.5 + 2 = 12.5.
  const auto buoys = APT_buoys(
      pol,
      [&](float, float, int checker) {
        checkers.push_back(checker);
        return 10.0f;
      },
      [](float, float y, float) { return y + 0.5f; });
  ASSERT_EQ(buoys.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    // Each buoy passes its own checker number, 29 to 38, in the order of the buoys.
    EXPECT_EQ(checkers[static_cast<size_t>(i)], 29 + i);
    EXPECT_FLOAT_EQ(buoys[static_cast<size_t>(i)].x, -20.0f);
    // Ten buoys leave nine gaps of 1000 / 9 = 111.1 m, the first buoy at z 500 and the last at
    // -500. The strip has just four sections, so most buoys stand between two of them.
    EXPECT_NEAR(buoys[static_cast<size_t>(i)].z, 500.0f - 1000.0f * i / 9.0f, 1e-3);
    EXPECT_FLOAT_EQ(buoys[static_cast<size_t>(i)].y, 12.5f) << "water plus 2 m";
  }
  // A ground query that answers nothing finite places no buoy.
  EXPECT_TRUE(APT_buoys(pol, [](float, float, int) { return NAN; },
                        [](float, float y, float) { return y; })
                  .empty());
}

// ---- signs ---------------------------------------------------------------------------------

TEST_F(AirportDraw, SignPlacesAlongBothEnds) {
  struct place_case {
    const char* name;
    unsigned char shoulder;
    float blast;
    float from_end0_m;  // pads at end 0 (the strip starts that much before z 500)
    float from_end1_m;
    float side_x;       // distance of the signs from the centre line
  };
  // Signs stand 3 m outside the edge: 20 + 3 = 23, or 20 + 10 + 3 = 33 with a shoulder a quarter
  // of the width wide. The blast value packs two lengths in feet, end 0's before the point and end
  // 1's in the four decimals, so 300.0200 means 300 and 200.
  const place_case cases[] = {
      {"plain", 0, 0.0f, 0, 0, 23.0f},
      {"shoulder", 1, 0.0f, 0, 0, 33.0f},
      {"blast pads 300 and 200 ft", 0, 300.0200f, 300 * kFtToM, 200 * kFtToM, 23.0f},
  };
  for (const place_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists are emptied together, because the runway's geo_ind points into the second.
    vec_apt.clear();
    vec_rwy_geo.clear();
    apt_test_rwy_struct d;
    d.num = "06";
    d.shoulder = c.shoulder;
    d.blast = c.blast;
    // The pads lengthen the strip beyond the runway, so the runway itself still spans z 500 to
    // -500 and the expected sign places are the same in all three cases.
    d.z0 = 500 + c.from_end0_m;
    d.z1 = -500 - c.from_end1_m;
    APT_TEST_airport({d});
    // Sets the length without the pads; in the last case the strip is 1000 + 91.44 + 60.96 m long.
    vec_apt[0].rwy[0].len = 1000;
    const auto signs = APT_sign_places(vec_apt[0], 0, vec_rwy_geo, kFtToM);
    // Two ends, two sides and four distances, k 0 to 3. The last is 914.4 m along; a fifth would
    // be at 1219.2 m, past the 1000 m runway.
    ASSERT_EQ(signs.size(), 16u);
    for (const apt_sign_struct& s : signs) {
      SCOPED_TRACE("end " + std::to_string(s.end) + " side " + std::to_string(s.side) + " k " +
                   std::to_string(s.k));
      // End 0's signs count back from the runway's far end (z -500), end 1's from z 500.
      const float want_z = s.end == 0 ? -500.0f + s.k * 304.8f : 500.0f - s.k * 304.8f;
      EXPECT_NEAR(s.z, want_z, 0.1f);  // the packed fraction is a float
      EXPECT_NEAR(s.x, s.side == 0 ? -c.side_x : c.side_x, 1e-3);
      // The signs at k 0 carry the runway number. For runway 06, end 0's stand at the far end and
      // show the opposite number, 24; end 1's show 6. They are turned across the runway, the
      // distance signs along it.
      if (s.k == 0) {
        EXPECT_FLOAT_EQ(s.psi, s.side * 180.0f + 90.0f);
        EXPECT_EQ(s.row, s.end == 0 ? 24 : 6);
        EXPECT_EQ(s.col, 0);
      } else {
        EXPECT_FLOAT_EQ(s.psi, 180.0f * s.end);
      }
    }
  }
}

TEST_F(AirportDraw, SignRowsAndColumnsFromTheNumber) {
  struct number_case {
    const char* num;
    int row[2], col[2];  // end 0, end 1
  };
  // End 0 shows the number plus 18, wrapped at 36, and end 1 the number itself, with 36 on row 0.
  // Columns 1, 2 and 3 are L, C and R, and 0 is no letter. Left and right swap for the opposite
  // direction: 09R gives 27 with column 1 and 9 with column 3. Text without digits comes out like
  // 36.
  const number_case cases[] = {{"09R", {27, 9}, {1, 3}}, {"09L", {27, 9}, {3, 1}},
                               {"27C", {9, 27}, {2, 2}}, {"36", {18, 0}, {0, 0}},
                               {"18", {0, 18}, {0, 0}},  {"+5", {33, 15}, {0, 0}},
                               {"ab", {18, 0}, {0, 0}}};
  for (const number_case& c : cases) {
    SCOPED_TRACE(c.num);
    vec_apt.clear();
    vec_rwy_geo.clear();
    apt_test_rwy_struct d;
    d.num = c.num;
    APT_TEST_airport({d});
    for (const apt_sign_struct& s : APT_sign_places(vec_apt[0], 0, vec_rwy_geo, kFtToM)) {
      // The distance signs do not carry the number, so they are left out.
      if (s.k != 0) continue;
      EXPECT_EQ(s.row, c.row[s.end]) << s.end;
      EXPECT_EQ(s.col, c.col[s.end]) << s.end;
    }
  }
}

TEST_F(AirportDraw, SignsLeaveOutCrossingRunwaysAndBadLengths) {
  // Runway A north-bound at x 0; B crosses it east-west where end 0's 1000 ft signs would stand
  // (z -500 + 304.8), 60 m wide.
  apt_test_rwy_struct a, b;
  b.num = "09";
  // B covers z -225.2 to -165.2. Of the sign places, which lie at ±500, ±195.2, ±109.6 and ±414.4,
  // that takes in just -195.2, so one pair goes and 14 of 16 signs stay.
  b.x0 = -400, b.z0 = -195.2f, b.x1 = 400, b.z1 = -195.2f, b.width = 60;
  APT_TEST_airport({a, b});
  auto count_at = [](const std::vector<apt_sign_struct>& v, int end, int k) {
    int n = 0;
    for (const apt_sign_struct& s : v) n += s.end == end && s.k == k;
    return n;
  };
  const auto crossed = APT_sign_places(vec_apt[0], 0, vec_rwy_geo, kFtToM);
  EXPECT_EQ(crossed.size(), 14u);
  EXPECT_EQ(count_at(crossed, 0, 1), 0);
  EXPECT_EQ(count_at(crossed, 1, 1), 2);
  // A taxiway there excludes nothing.
  vec_apt[0].rwy[1].num_str[0] = 'x';
  EXPECT_EQ(APT_sign_places(vec_apt[0], 0, vec_rwy_geo, kFtToM).size(), 16u);

  struct bad_case {
    const char* name;
    float len, blast;
  };
  // B already counts as a taxiway here, so an empty result comes from the length or the pads and
  // not from the crossing.
  const bad_case bad[] = {{"no length, no pads", 0, 0},
                          {"negative length", -50, 0},
                          {"length not a number", NAN, 0},
                          {"pads not finite", 1000, INFINITY}};
  for (const bad_case& c : bad) {
    SCOPED_TRACE(c.name);
    // A copy, so a bad length does not carry over into the next case.
    vec_apt_struct x = vec_apt[0];
    x.rwy[0].len = c.len;
    x.rwy[0].blast = c.blast;
    EXPECT_TRUE(APT_sign_places(x, 0, vec_rwy_geo, kFtToM).empty());
  }
}

// ---- the layers ----------------------------------------------------------------------------

TEST_F(AirportDraw, LayersVisitEveryRecordInTheirOrder) {
  // Three runways (0, 2 and 4, with 2 on water) and three taxiways (1, 3 and 5, with 3 blended).
  // Record 2 also asks for distance signs, to show that water gets none.
  std::vector<apt_test_rwy_struct> r(6);
  r[0].num = "09";
  r[0].shoulder = 1;
  r[0].dis_signs = 1;
  r[1].num = "xA";
  r[2].num = "18W";
  r[2].surf_tex = APT_SURF_WATER;
  r[2].dis_signs = 1;
  r[3].num = "xB";
  r[3].surf_tex = 't';  // blended
  r[4].num = "27";
  r[4].shoulder = 2;
  r[4].dis_signs = 1;
  r[5].num = "xC";
  APT_TEST_airport(r);
  // The index is past the geometry table. The record must be skipped, or 5 would head the taxiway
  // list.
  vec_apt[0].rwy[5].geo_ind = 99;  // its geometry is missing
  const vec_apt_struct& apt = vec_apt[0];
  struct layer_case {
    const char* name;
    int layer;
    bool local, snowing;
    std::vector<int> want;
  };
  // The blended taxiway 3 is listed with the runways and not with the taxiways, and it gets no
  // snow. Snow and signs go from the first record up, the three pavement layers from the last
  // down.
  const layer_case cases[] = {
      {"buoys", APT_LAYER_BUOYS, true, false, {2}},
      {"shoulders, last first", APT_LAYER_SHOULDERS, true, false, {4, 0}},
      {"taxiways, last first", APT_LAYER_TAXIWAYS, true, false, {1}},
      {"runways, last first", APT_LAYER_RUNWAYS, true, false, {4, 3, 0}},
      {"snow", APT_LAYER_SNOW, true, true, {0, 1, 4}},
      {"no snow", APT_LAYER_SNOW, true, false, {}},
      {"signs at the local airport", APT_LAYER_SIGNS, true, false, {0, 4}},
      {"no signs elsewhere", APT_LAYER_SIGNS, false, false, {}},
  };
  for (const layer_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(APT_layer_entries(apt, c.layer, vec_rwy_geo, c.local, c.snowing), c.want);
  }
  // Local and snowing are both passed as true below, so the airport type alone has to empty the
  // layers.
  vec_apt[0].apt_type = APT_TYPE_BARE;
  for (int layer = 0; layer < APT_LAYERS; ++layer)
    EXPECT_TRUE(APT_layer_entries(vec_apt[0], layer, vec_rwy_geo, true, true).empty()) << layer;
}

TEST(AirportDrawPieces, LayersDrawnForThePassFlags) {
  struct flags_case {
    int is_map, is_hits, dl_ready, snowing;
    bool want[APT_LAYERS];  // buoys, shoulders, taxiways, runways, snow, signs
  };
  // While the lists are not ready, all six layers are on whatever the other flags say, since a
  // layer left out would be missing from the list being built. Once they are ready, the snow layer
  // also needs snowing.
  const flags_case cases[] = {
      {0, 0, 0, 0, {1, 1, 1, 1, 1, 1}},  // building: every list
      {0, 0, 1, 0, {1, 1, 1, 1, 0, 1}},
      {0, 0, 1, 1, {1, 1, 1, 1, 1, 1}},
      {0, 1, 1, 1, {0, 0, 0, 1, 0, 0}},  // the display with ready lists: runways only
      {0, 1, 0, 0, {1, 1, 1, 1, 1, 1}},
      {1, 0, 1, 0, {1, 1, 1, 1, 0, 0}},  // the map: never signs
      {1, 0, 1, 1, {1, 1, 1, 1, 1, 0}},
  };
  for (const flags_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.is_map) + std::to_string(c.is_hits) +
                 std::to_string(c.dl_ready) + std::to_string(c.snowing));
    const apt_layer_flags_struct f = APT_layers_drawn(c.is_map, c.is_hits, c.dl_ready, c.snowing);
    for (int l = 0; l < APT_LAYERS; ++l) EXPECT_EQ(f.on[l], c.want[l]) << l;
  }
  for (char s : {'s', 't', 'u', 'v', 'y', 'z'})
    EXPECT_EQ(APT_surface_blended(static_cast<unsigned char>(s)), 1);
  // The list holds ints because 128 does not fit in a signed char.
  for (int s : {int{'q'}, int{'r'}, int{'w'}, int{'x'}, 128})
    EXPECT_EQ(APT_surface_blended(static_cast<unsigned char>(s)), 0);
}

// ---- the pass: rebuilding ----------------------------------------------------------------------

TEST(AirportsPass, RebuildDecisions) {
  // Starts with default values that match no real state, so the first call must ask for everything
  // to be rebuilt. APT_PASS_rebuild also stores now in built, which is why the same state asks for
  // nothing the second time.
  apt_built_for_struct built;
  apt_built_for_struct now;
  now.planet = 0, now.lat_sou = 34, now.lon_wes = -118;
  now.had_shadows = now.had_litemap = now.was_snowing = now.signs_lit_o = 0;
  now.loc_apt_wrl = 5;
  // The changes add up in now from one step to the next, so the order of the table matters and a
  // step cannot be moved or run alone.
  struct step {
    const char* name;
    void (*change)(apt_built_for_struct&);
    bool all;
    int old_wrl, new_wrl;
  };
  // A new local airport clears just the lists of the old and the new one, 5 and 9, because signs
  // are drawn at the local airport alone. When everything is cleared, both indices stay -1, even
  // if the local airport changed in the same call.
  const step steps[] = {
      {"first call", [](apt_built_for_struct&) {}, true, -1, -1},
      {"unchanged", [](apt_built_for_struct&) {}, false, -1, -1},
      {"landing light on", [](apt_built_for_struct& n) { n.had_litemap = 1; }, true, -1, -1},
      {"landing light kept on", [](apt_built_for_struct&) {}, false, -1, -1},
      {"landing light off", [](apt_built_for_struct& n) { n.had_litemap = 0; }, true, -1, -1},
      {"new corner", [](apt_built_for_struct& n) { n.lat_sou = 35; }, true, -1, -1},
      {"new local airport", [](apt_built_for_struct& n) { n.loc_apt_wrl = 9; }, false, 5, 9},
      {"sign lights", [](apt_built_for_struct& n) { n.signs_lit_o = 1; }, true, -1, -1},
      {"snow and a new local airport",
       [](apt_built_for_struct& n) {
         n.was_snowing = 1;
         n.loc_apt_wrl = 2;
       },
       true, -1, -1},
  };
  for (const step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change(now);
    const apt_rebuild_struct r = APT_PASS_rebuild(built, now);
    EXPECT_EQ(r.clear_all, s.all);
    EXPECT_EQ(r.clear_wrl[0], s.old_wrl);
    EXPECT_EQ(r.clear_wrl[1], s.new_wrl);
  }
}

// ---- the pass: lights ----------------------------------------------------------------------

TEST(AirportsPass, LightDirectionsAndSeenEnds) {
  struct dir_case {
    int color, dir, kind;
  };
  // The colour holds the direction in its thousands and the kind in the remainder: 2076 is
  // direction 2 and kind 76. Thousands above 2 give direction -1 but still a kind, so 65535 leaves
  // 535.
  const dir_case dirs[] = {{77, 0, 77}, {1076, 1, 76}, {2076, 2, 76}, {3076, -1, 76},
                           {65535, -1, 535}, {0, 0, 0}};
  for (const dir_case& c : dirs) {
    SCOPED_TRACE(c.color);
    int kind = -1;
    EXPECT_EQ(APT_light_direction(c.color, &kind), c.dir);
    EXPECT_EQ(kind, c.kind);
  }
  struct end_case {
    float view, rwy;
    int end;
  };
  // End 0 is seen while the view is less than 90 degrees off the runway heading: 149 - 60 = 89
  // gives end 0, and 150 - 60 = 90 gives end 1. Differences wrap around the circle, so 10 on 350
  // is 20 degrees off, and 780 is the same as 60.
  const end_case ends[] = {{60, 60, 0},  {149, 60, 0}, {150, 60, 1}, {240, 60, 1},
                           {330, 60, 1}, {331, 60, 0}, {10, 350, 0}, {-30, 60, 1},
                           {780, 60, 0}};
  for (const end_case& c : ends) {
    SCOPED_TRACE(std::to_string(c.view) + " on " + std::to_string(c.rwy));
    EXPECT_EQ(APT_seen_end(c.view, c.rwy), c.end);
  }
  // The viewer's angle above a light: straight above is 90, never NaN.
  const float light[3] = {10, 5, 20};
  const float above[3] = {10, 50, 20};
  EXPECT_FLOAT_EQ(APT_elevation_deg(above, light), 90.0f);
  const float level[3] = {110, 5, 20};
  EXPECT_FLOAT_EQ(APT_elevation_deg(level, light), 0.0f);
  // 100 m away and 100 * tan(3°) = 5.24 m above the light.
  const float on_slope[3] = {10, 5 + 100 * static_cast<float>(std::tan(3.0 * kPi / 180)), 120};
  EXPECT_NEAR(APT_elevation_deg(on_slope, light), 3.0f, 1e-4);
}

TEST(AirportsPass, LightTable) {
  // Just two entries get a colour, so a look-up in the wrong row returns black and fails.
  float palette[94][3] = {};
  palette[30][0] = 0.2f, palette[30][1] = 0.4f, palette[30][2] = 0.6f;
  palette[87][1] = 1.0f;
  struct light_case {
    const char* name;
    int kind, lights_on, puff2;
    float elevation;
    bool shown;
    float rgba[4];
    float size;
    int lit_type;
  };
  // Brightness 0.5, airport lights at 0.8.
  const light_case cases[] = {
      {"PAPI 77 below its 2.6 degrees", 77, 1, 0, 2.59f, true, {1, 0, 0, 0.5f}, 2, 28},
      {"PAPI 77 on its 2.6 degrees", 77, 1, 0, 2.6f, true, {1, 1, 1, 0.5f}, 2, 28},
      {"3.5 degree unit, lights off", 76, 0, 0, 3.4f, true, {1, 0, 0, 0.5f}, 2, 28},
      {"23 degree unit", 84, 0, 0, 23.0f, true, {1, 1, 1, 0.5f}, 2, 28},
      {"moving approach light", 85, 1, 0, 0, true, {1, 1, 1, 0.5f}, 3, 28},
      {"moving approach light off", 85, 0, 0, 0, false, {}, 0, 0},
      {"flasher between flashes", 86, 1, 0, 0, false, {}, 0, 0},
      {"flasher flashing", 86, 1, 1, 0, true, {1, 1, 1, 0.5f}, 6, 28},
      {"plain light", 87, 1, 0, 0, true, {0, 1, 0, 0.4f}, 1, 26},
      {"coloured light with glow", 30, 1, 0, 0, true, {0.2f, 0.4f, 0.6f, 0.4f}, 1, 28},
      {"coloured light off", 30, 0, 0, 0, false, {}, 0, 0},
      {"colour outside the palette", 535, 1, 0, 0, false, {}, 0, 0},
  };
  for (const light_case& c : cases) {
    SCOPED_TRACE(c.name);
    apt_light_in_struct in;
    in.kind = c.kind;
    in.lights_on = c.lights_on;
    in.puff2 = c.puff2;
    in.elevation_deg = c.elevation;
    in.brightness = 0.5f;
    in.apt_lite_rat = 0.8f;
    apt_light_look_struct l;
    ASSERT_EQ(APT_light_look(in, palette, 94, &l), c.shown);
    // For a hidden light only the return value counts; its look is not compared.
    if (!c.shown) continue;
    EXPECT_FLOAT_EQ(l.r, c.rgba[0]);
    EXPECT_FLOAT_EQ(l.g, c.rgba[1]);
    EXPECT_FLOAT_EQ(l.b, c.rgba[2]);
    EXPECT_FLOAT_EQ(l.a, c.rgba[3]);
    EXPECT_FLOAT_EQ(l.size, c.size);
    EXPECT_EQ(l.lit_type, c.lit_type);
    EXPECT_EQ(l.moving, c.kind == 85);
  }
  // Indexed by kind minus 75: kind 77 has 2.6 degrees and kind 84 has 23.
  const float angles[10] = {2.5f, 3.5f, 2.6f, 2.9f, 3.1f, 3.4f, 17, 19, 21, 23};
  for (int k = 75; k <= 84; ++k) EXPECT_FLOAT_EQ(APT_gs_angle(k), angles[k - 75]) << k;
}

TEST(AirportsPass, MovingApproachLightRunsAwayInTenSteps) {
  struct step_case {
    float t;
    int step;
  };
  // Ten steps a second, rounded to the nearest: 0.34 is step 3, while 0.96 rounds to 10 and wraps
  // to 0. Whole seconds drop out, so 100.5 is step 5, and a time that is not a number gives step
  // 0.
  const step_case steps[] = {{0, 0},     {0.1f, 1},  {0.34f, 3},  {0.94f, 9},
                             {0.96f, 0}, {1.23f, 2}, {100.5f, 5}, {NAN, 0}};
  for (const step_case& c : steps) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(APT_approach_step(c.t), c.step);
  }
  const float at[3] = {100, 3, 200};
  float out[3];
  // Each step is 50 m along the heading, so step 3 is 150 m out and step 2 below is 100 m. The
  // height stays that of the light.
  APT_approach_place(at, 90, 3, out);  // heading east: 150 m east
  EXPECT_NEAR(out[0], 250, 1e-3);
  EXPECT_FLOAT_EQ(out[1], 3);
  EXPECT_NEAR(out[2], 200, 1e-3);
  APT_approach_place(at, 0, 2, out);  // heading north: z falls
  EXPECT_NEAR(out[0], 100, 1e-3);
  EXPECT_NEAR(out[2], 100, 1e-3);
}

TEST(AirportsPass, BeaconFlashAndHead) {
  const double q = kPi / 4;
  struct flash_case {
    int type;
    double u;
    int puff2;
    float rgba[4];
  };
  // u = pi/2: w1 1, w2 0. u = 7pi/4: w1 -0.707, w2 -1. u = 5pi/4: w1 -0.707, w2 1.
  const flash_case cases[] = {
      {1, 2 * q, 0, {1, 1, 1, 1}},    {1, 7 * q, 0, {0, 1, 0, 0.5f}},
      {2, 7 * q, 0, {1, 1, 0, 0.5f}}, {3, 2 * q, 0, {1, 1, 1, 1}},
      {3, 7 * q, 0, {0, 1, 0, 1}},    {3, 5 * q, 0, {1, 1, 0, 1}},
      {4, 2 * q, 0, {1, 1, 1, 0}},    {4, 7 * q, 0, {0, 1, 0, 0.5f}},
      {5, 7 * q, 0, {1, 1, 1, 0}},    {5, 7 * q, 1, {1, 1, 1, 1}},
  };
  for (const flash_case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " u " + std::to_string(c.u));
    const apt_flash_struct f = APT_beacon_flash(c.type, c.u, c.puff2);
    EXPECT_FLOAT_EQ(f.r, c.rgba[0]);
    EXPECT_FLOAT_EQ(f.g, c.rgba[1]);
    EXPECT_FLOAT_EQ(f.b, c.rgba[2]);
    EXPECT_NEAR(f.a, c.rgba[3], 1e-6);
  }
  struct head_case {
    float t, psi;
  };
  // The head turns 40 degrees a second, cut to whole degrees: 0.99 s is 39.6 and gives 39. A turn
  // takes 9 s, so 9.1 s is 364 and gives 4.
  const head_case heads[] = {{0, 0}, {1, 40}, {0.99f, 39}, {9, 0}, {9.1f, 4}, {1e30f, 0}};
  for (const head_case& c : heads) {
    SCOPED_TRACE(c.t);
    const float h = APT_beacon_heading(c.t);
    EXPECT_GE(h, 0.0f);
    EXPECT_LT(h, 360.0f);
    // At 1e30 a float cannot resolve single degrees, so there only the range from 0 to below 360
    // is checked.
    if (c.t < 1e6f) {
      EXPECT_FLOAT_EQ(h, c.psi);
    }
  }
}

TEST(AirportsPass, WindsockPose) {
  struct sock_case {
    float v, t;
    float psi, the, phi, droop;
  };
  const float t = static_cast<float>(kPi / 4);  // sin 2t 1, sin 3t 0.707, sin 4t 0
  // The sways are 0.4 times the wind speed times their sine: at 5, 0.4 * 5 * 1 = 2 and 0.4 * 5 *
  // 0.707 = 1.414. The droop is -9 degrees per unit of speed and stops at -90, reached at 10,
  // while the sways keep growing. A speed that is not finite gives the pose of no wind.
  const sock_case cases[] = {
      {0, t, 0, 0, 0, 0},
      {5, t, 2, 1.4142135f, 0, -45},
      {10, t, 4, 2.828427f, 0, -90},
      {30, t, 12, 8.485281f, 0, -90},
      {NAN, t, 0, 0, 0, 0},
      {INFINITY, t, 0, 0, 0, 0},
  };
  for (const sock_case& c : cases) {
    SCOPED_TRACE(c.v);
    const apt_sock_pose_struct p = APT_windsock_pose(c.v, c.t);
    EXPECT_NEAR(p.psi_sway, c.psi, 1e-4);
    EXPECT_NEAR(p.the_sway, c.the, 1e-4);
    // sin 4t is not exactly 0 for a float t, so the sways are compared with a tolerance.
    EXPECT_NEAR(p.phi_sway, c.phi, 1e-4);
    EXPECT_FLOAT_EQ(p.droop, c.droop);
  }
}

}  // namespace airport_draw_test
