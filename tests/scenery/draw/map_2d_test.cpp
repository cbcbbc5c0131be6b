// The 2-D map's arithmetic without a GL context: which marks each tab shows and in which colours,
// the camera over the map, the mouse point, the roads' fade and selection, the mark list built
// with a plain projection, and the airway labels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geo_convert.h"
#include "scenery/draw/map_2d.h"
#include "scenery/formats/road_struct.h"
#include "tests/scenery/draw/map_fixture.h"

namespace {

// Both zoom limits are strict, so the rows sit on 1.5 and 5.0 and just past them. In the
// simulator, tabs 0 and 1 show navaids at zoom 1, tab 2 waits for the zoom, and tabs 3 and 4 show
// neither navaids nor fixes even at zoom 8. The editor drops the tab condition, so tab 3 has both
// at zoom 6. An airway type of 0 means that no airways are drawn.
TEST(Map2dRules, NavaidsFixesAndAirwaysByTabAndZoom) {
  struct row {
    int tab;
    float zoom;
    int variant;
    bool navaids, fixes;
    int airway;
  };
  const row rows[] = {
      {0, 1.0f, MAP_VARIANT_SIM, true, false, 22},
      {1, 1.0f, MAP_VARIANT_SIM, true, false, 23},
      {2, 1.5f, MAP_VARIANT_SIM, false, false, 0},  // exactly 1.5: not yet
      {2, 1.51f, MAP_VARIANT_SIM, true, false, 0},   // never airways in tab 2
      {0, 5.0f, MAP_VARIANT_SIM, true, false, 22},   // exactly 5: no fixes
      {0, 5.01f, MAP_VARIANT_SIM, true, true, 22},
      {2, 8.0f, MAP_VARIANT_SIM, true, true, 0},
      {3, 8.0f, MAP_VARIANT_SIM, false, false, 0},
      {4, 8.0f, MAP_VARIANT_SIM, false, false, 0},
      {2, 1.0f, MAP_VARIANT_EDITOR, true, false, 0},  // the editor shows navaids always
      {3, 6.0f, MAP_VARIANT_EDITOR, true, true, 0},
      {1, 1.0f, MAP_VARIANT_EDITOR, true, false, 23},  // airways still by tab
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "tab " << r.tab << " zoom " << r.zoom << " variant "
                                    << r.variant);
    EXPECT_EQ(MAP_navaids_shown(r.tab, r.zoom, r.variant), r.navaids);
    EXPECT_EQ(MAP_fixes_shown(r.tab, r.zoom, r.variant), r.fixes);
    EXPECT_EQ(MAP_airway_type(r.tab, r.zoom, r.variant), r.airway);
  }
}

// Tabs 7 and -1 lie outside the range and must fall back to one colour, 46, for all three kinds.
// Tab 2 is the row that tells the tower colour (64) from the plain airport colour (60); in the
// other tabs with a tower difference the pair is 59 and 64.
TEST(Map2dRules, ColoursByTab) {
  struct row {
    int tab, airport, tower, navaid;
  };
  for (const row& r : {row{0, 59, 64, 66}, row{1, 59, 64, 66}, row{2, 60, 64, 59},
                       row{3, 61, 61, 61}, row{4, 43, 43, 55}, row{7, 46, 46, 46},
                       row{-1, 46, 46, 46}}) {
    SCOPED_TRACE(r.tab);
    const map_tab_colors_struct c = MAP_tab_colors(r.tab);
    EXPECT_EQ(c.airport, r.airport);
    EXPECT_EQ(c.tower_airport, r.tower);
    EXPECT_EQ(c.navaid, r.navaid);
  }
}

// The camera sees 2 x 30/90 of its height across: at zoom 1 the region's 200 km height (or its
// width, when that is the wider for the rectangle) must fill the view with a quarter to spare.
TEST(Map2dCamera, HeightFitsTheRegionToTheRectangle) {
  struct row {
    const char* what;
    map_region_struct reg;
    float dx, dy, zoom;
    float height;
  };
  // 3 by 2 degrees (300 x 200 km) in 1000 x 700: the region (1.5) is wider than the rectangle
  // (1.4286), so the height grows by 1.5 / 1.4286 = 1.05: 0.75 x 200000 x 1.05 x 3 = 472500.
  // A 2 by 3 degree region stands taller than the rectangle: 0.75 x 300000 x 3 = 675000.
  const row rows[] = {
      {"wide region", {-150000, 150000, -100000, 100000}, 1000, 700, 1.0f, 472500.0f},
      {"wide region at zoom 4", {-150000, 150000, -100000, 100000}, 1000, 700, 4.0f, 118125.0f},
      {"tall region", {-100000, 100000, -150000, 150000}, 1000, 700, 1.0f, 675000.0f},
  };
  // Zoom divides the height, so the wide region at zoom 4 gives 472500 / 4 = 118125. The centre
  // must come back unchanged whatever the zoom. The tolerance is relative to the height because
  // the expected values span several hundred thousand metres in float.
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const map_camera_struct c = MAP_camera(r.reg, r.dx, r.dy, r.zoom, 1234.0f, -567.0f);
    EXPECT_FLOAT_EQ(c.x, 1234.0f);
    EXPECT_FLOAT_EQ(c.z, -567.0f);
    EXPECT_NEAR(c.y, r.height, r.height * 1e-5);
  }
}

// The ground height is subtracted first, 1000 - 400 = 600, so the far distance is 1.73205 x 600 +
// 1000 = 2039.23. Using the camera's height above zero instead would push both planes out over
// high ground.
TEST(Map2dCamera, ClipDistancesFromTheHeightOverTheGround) {
  // 600 m over the ground: far = sqrt(3) x 600 + 1000, near a ten-thousandth of it.
  float near_clip = 0, far_clip = 0;
  MAP_clip_distances(1000.0f, 400.0f, &near_clip, &far_clip);
  EXPECT_NEAR(far_clip, 2039.2305f, 1e-3f);
  EXPECT_NEAR(near_clip, 0.20392305f, 1e-6f);
  MAP_clip_distances(472500.0f, 0.0f, &near_clip, &far_clip);
  EXPECT_NEAR(far_clip, 819394.8f, 1.0f);  // sqrt(3) x 472500 + 1000
}

// The map bounds lo and hi project to the pixels p0 and p1, and the mouse pixel m is carried back
// along that line without clamping. For the outside row (350 - 50) / (250 - 50) = 1.5, and -100 +
// 1.5 x 200 = 200. The z row has p0 greater than p1, so the sign of the span must be kept: (400 -
// 700) / (100 - 700) = 0.5 gives 500. Equal corners leave no span to divide by, hence the middle
// of the bounds.
TEST(Map2dCamera, MousePointFromTheProjectedCorners) {
  struct row {
    const char* what;
    float lo, hi, m, p0, p1, want;
  };
  const row rows[] = {
      {"left edge", -100, 100, 50, 50, 250, -100},
      {"middle", -100, 100, 150, 50, 250, 0},
      {"outside the map still gives a point", -100, 100, 350, 50, 250, 200},
      {"z: the north bound at the top", 0, 1000, 400, 700, 100, 500},
      {"corners coincide: the middle", -100, 300, 77, 150, 150, 100},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_FLOAT_EQ(MAP_mouse_axis(r.lo, r.hi, r.m, r.p0, r.p1), r.want);
  }
}

// The alpha is held at 0.1 up to zoom 1 and at 1.0 from zoom 20, with a straight line between.
// Zoom 10.5 is halfway, (10.5 - 1) / 19 = 0.5, so 0.1 + 0.9 x 0.5 = 0.55.
TEST(Map2dRoads, FadeInWithZoom) {
  struct row {
    float zoom, alpha;
  };
  for (const row& r : {row{0.5f, 0.1f}, row{1.0f, 0.1f}, row{10.5f, 0.55f}, row{20.0f, 1.0f},
                       row{25.0f, 1.0f}}) {
    SCOPED_TRACE(r.zoom);
    EXPECT_NEAR(MAP_road_alpha(r.zoom), r.alpha, 1e-5f);
  }
}

// One call of the road callback, with the colour copied by value so that the record does not
// depend on the caller's array after the call returns.
struct m2_seen_road_struct {
  int type;
  float rgb[3];
};
// The callback has a plain function signature, so the vector that collects the calls arrives
// through ctx. MAP_tile_roads must therefore be given a pointer to exactly this vector type.
void m2_note_road(void* ctx, const float rgb[3], const RoadChain_t& chain) {
  static_cast<std::vector<m2_seen_road_struct>*>(ctx)->push_back(
      {chain.type, {rgb[0], rgb[1], rgb[2]}});
}

TEST(Map2dRoads, OnlyDefinedTypesWithBothJunctions) {
  RoadDef_t def;
  // Subscripting creates the entry, so these two lines define types 1 and 3 and leave type 2
  // undefined for the second chain below.
  def.road_types[1].color[0] = 0.9f;
  def.road_types[3].color[2] = 0.7f;
  RoadJunction_t a, b;
  a.location[0] = 10.0f, b.location[0] = 20.0f;
  RoadData data;
  std::vector<RoadChain_t>& chains = data.final_chains[0][0];
  chains.resize(5);
  chains[0].type = 1, chains[0].start_node = &a, chains[0].end_node = &b;
  chains[1].type = 2, chains[1].start_node = &a, chains[1].end_node = &b;  // not defined
  chains[2].type = 3, chains[2].start_node = &a, chains[2].end_node = nullptr;  // unfilled
  chains[3].type = 3, chains[3].start_node = nullptr, chains[3].end_node = &b;
  // This chain runs from b back to a and has a shape point, so neither the direction nor the extra
  // point may keep it from being drawn.
  chains[4].type = 3, chains[4].start_node = &b, chains[4].end_node = &a;
  chains[4].shape_points = {15.0f, 0.0f, 1.0f};

  std::vector<m2_seen_road_struct> seen;
  MAP_tile_roads(def, data, m2_note_road, &seen);
  // Of the five chains only the first and the last pass: the second has an undefined type, and the
  // third and fourth each lack one junction. The calls come in chain order, which the checks on
  // seen[0] and seen[1] rely on.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].type, 1);
  EXPECT_FLOAT_EQ(seen[0].rgb[0], 0.9f);
  EXPECT_EQ(seen[1].type, 3);
  EXPECT_FLOAT_EQ(seen[1].rgb[2], 0.7f);
  // Looking up type 2 by subscript would insert a default entry and make this 3, so the size shows
  // that drawing leaves the definitions alone.
  EXPECT_EQ(def.road_types.size(), 2u) << "the lookup added a type";
  // The junctions are locals of this test, so the chains let go of them before the road data is
  // destroyed.
  for (RoadChain_t& c : chains) c.start_node = c.end_node = nullptr;  // not the graph's
}

// ---- the mark list ---------------------------------------------------------------------------

// A projection a reader checks by eye: a m2_tenth of the local x to the right, a m2_tenth of z upward
// (so north is down), the height ignored.
void m2_tenth(void*, float x, float, float z, float* x_pix, float* y_pix) {
  *x_pix = x * 0.1f;
  *y_pix = z * 0.1f;
}

// Local coordinates of an expected mark, before the projection. The height is left out because
// m2_tenth ignores it.
struct m2_expected_struct {
  float x, z;
};
// Expected positions come from the core conversion rather than from literals, so the mark tests
// check which record, which end and which height were used, not the conversion itself. The result
// is narrowed to float, which is why the comparisons allow 0.01 pixel.
m2_expected_struct m2_at(double lat, double lon, double ele) {
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
  return {float(x), float(z)};
}

// The test framework makes a new fixture object for each test: scope_ is constructed before SetUp
// fills the global records and destroyed after the test body, so it brackets every change a test
// makes to them.
class Map2dMarks : public ::testing::Test {
 protected:
  void SetUp() override { map_fixture::build_region(); }

  // The output list starts with a stale entry, so a builder that appended without clearing would
  // shift the cloud corners away from entries 0 and 1 and fail the position checks. One aircraft
  // is handled by default, so tests that look at the whole list must expect its mark too.
  std::vector<plot_2d_struct> marks(int tab, float zoom, int variant = MAP_VARIANT_SIM,
                                    int boats = 0, int planes = 1) {
    map_marks_args_struct a;
    a.tab = tab, a.zoom = zoom, a.variant = variant, a.draw_boats = boats, a.planes = planes;
    std::vector<plot_2d_struct> out = {plot_2d_struct{1, 2, 3, 4, 5, 6}};  // last frame's
    MAP_build_marks(a, m2_tenth, nullptr, &out);
    return out;
  }
  // Entries 0 and 1 are the cloud corners, so the search begins at 2. The order of the list is
  // kept, which the tests need when they pair airway ends or match records by position.
  static std::vector<plot_2d_struct> of_type(const std::vector<plot_2d_struct>& m, int type) {
    std::vector<plot_2d_struct> r;
    for (size_t i = 2; i < m.size(); ++i)
      if (m[i].type == type) r.push_back(m[i]);
    return r;
  }

  map_records_scope_class scope_;
};

TEST_F(Map2dMarks, CloudCornersFirstInEveryTab) {
  for (int tab = 0; tab <= 4; ++tab) {
    SCOPED_TRACE(tab);
    const std::vector<plot_2d_struct> m = marks(tab, 1.0f);
    ASSERT_GE(m.size(), 2u);
    // The projection takes a tenth, so the first corner stands at local x -46300 and z 46300, and
    // the second at 46300 and -46300. The field is thus 92600 across each way.
    EXPECT_FLOAT_EQ(m[0].x_pix, -4630.0f);
    EXPECT_FLOAT_EQ(m[0].y_pix, 4630.0f);
    EXPECT_FLOAT_EQ(m[1].x_pix, 4630.0f);  // origin + the field's width east
    EXPECT_FLOAT_EQ(m[1].y_pix, -4630.0f);  // and its depth north
    EXPECT_EQ(m[0].type, 0);
    EXPECT_EQ(m[1].type, 0);
    // Type 0 belongs to the two corners alone; a later entry with it could not be told from them.
    for (size_t i = 2; i < m.size(); ++i) EXPECT_NE(m[i].type, 0) << "entry " << i;
  }
}

TEST_F(Map2dMarks, AirportsAtTheirFirstRunwayWithTowerColours) {
  const std::vector<plot_2d_struct> m = marks(2, 1.0f);
  const std::vector<plot_2d_struct> apts = of_type(m, 1);
  ASSERT_EQ(apts.size(), 2u) << "the airport without runways has no mark";
  const m2_expected_struct p0 = m2_at(vec_apt[0].rwy[0].lat, vec_apt[0].rwy[0].lon, 300.0),
                           p2 = m2_at(vec_apt[2].rwy[0].lat, vec_apt[2].rwy[0].lon, 50.0);
  EXPECT_EQ(apts[0].index, 0);
  EXPECT_NEAR(apts[0].x_pix, p0.x * 0.1f, 0.01f);
  EXPECT_NEAR(apts[0].y_pix, p0.z * 0.1f, 0.01f);
  EXPECT_EQ(apts[0].color, 64);  // tower, tab 2
  // The index is the record's place in vec_apt, not a running count of marks, so it goes from 0 to
  // 2 over the airport that was skipped.
  EXPECT_EQ(apts[1].index, 2);
  EXPECT_NEAR(apts[1].x_pix, p2.x * 0.1f, 0.01f);
  EXPECT_EQ(apts[1].color, 60);  // no tower, tab 2
  EXPECT_TRUE(vec_apt[1].rwy.empty());
  EXPECT_EQ(vec_apt[1].apt_name, "No Runways") << "the record was changed";
  EXPECT_TRUE(of_type(m, 15).empty()) << "start locations are the editor's";
}

TEST_F(Map2dMarks, AirwaysByTabInPairs) {
  struct row {
    int tab, type;
    size_t pairs;
  };
  for (const row& r : {row{0, 22, 2}, row{1, 23, 1}, row{2, 22, 0}, row{2, 23, 0}}) {
    SCOPED_TRACE(r.tab);
    const std::vector<plot_2d_struct> m = marks(r.tab, 3.0f);
    const std::vector<plot_2d_struct> ends = of_type(m, r.type);
    // Each airway adds two neighbouring marks, one for each end, both carrying the airway's index.
    // Tab 2 gets none of either type, although zoom 3 is enough for its navaids.
    ASSERT_EQ(ends.size(), 2 * r.pairs);
    for (size_t k = 0; k < r.pairs; ++k) {
      EXPECT_EQ(ends[2 * k].index, int(k));
      EXPECT_EQ(ends[2 * k + 1].index, int(k));
      EXPECT_EQ(ends[2 * k].color, 66);
    }
    if (r.tab == 0) {
      const m2_expected_struct e0 = m2_at(vec_loa[0].lat[0], vec_loa[0].lon[0], 0.0),
                               e1 = m2_at(vec_loa[0].lat[1], vec_loa[0].lon[1], 0.0);
      // The first mark is checked against end 0 and the second against end 1, so swapped ends
      // would show.
      EXPECT_NEAR(ends[0].x_pix, e0.x * 0.1f, 0.01f);
      EXPECT_NEAR(ends[1].y_pix, e1.z * 0.1f, 0.01f);
    }
  }
}

TEST_F(Map2dMarks, FixesAboveZoomFive) {
  EXPECT_TRUE(of_type(marks(0, 5.0f), 11).empty());
  const std::vector<plot_2d_struct> fixes = of_type(marks(0, 5.01f), 11);
  ASSERT_EQ(fixes.size(), 3u);
  const m2_expected_struct f1 = m2_at(vec_fix[1].lat, vec_fix[1].lon, 0.0);
  EXPECT_EQ(fixes[1].index, 1);
  EXPECT_NEAR(fixes[1].x_pix, f1.x * 0.1f, 0.01f);
  EXPECT_EQ(fixes[1].color, 66);
}

// Only the kinds with an icon reach the list: a navaid file's other codes (1 and 11 would draw an
// airport or a fix at a navaid's index, 24 an aircraft, 10 and 13 have no icon at all).
TEST_F(Map2dMarks, NavaidsWithTheirKindsAndHeadings) {
  const std::vector<plot_2d_struct> m = marks(1, 1.0f);
  std::vector<plot_2d_struct> navs;
  // Airports, tab 1's airways and the aircraft are taken out here. Fixes are not, since zoom 1
  // shows none, so a navaid passed on as type 11 would turn up as an extra entry.
  for (size_t i = 2; i < m.size(); ++i)
    if (m[i].type != 1 && m[i].type != 23 && m[i].type != 24) navs.push_back(m[i]);
  struct row {
    int type;
    float psi;
  };
  // Record k has code codes[k] and psi_true 100 + k; the region's magnetic variation is -12.
  const row want[] = {{2, 0.0f},   {3, -12.0f}, {4, 0.0f},   {5, 104.0f}, {6, 0.0f},
                      {7, 106.0f}, {8, 107.0f}, {9, 108.0f}, {12, 0.0f}};
  // These are places in vec_nav, and each marked record's type is its index plus 1. Records 0, 9
  // and 10 have no mark. Type 5 is record 4, hence its heading 100 + 4 = 104, while type 3 takes
  // the magnetic variation instead of its own heading.
  const int index[] = {1, 2, 3, 4, 5, 6, 7, 8, 11};
  ASSERT_EQ(navs.size(), std::size(want));
  for (size_t k = 0; k < std::size(want); ++k) {
    SCOPED_TRACE(want[k].type);
    EXPECT_EQ(navs[k].type, want[k].type);
    EXPECT_EQ(navs[k].index, index[k]);
    EXPECT_FLOAT_EQ(navs[k].psi, want[k].psi);
    EXPECT_EQ(navs[k].color, 66);
  }
  const m2_expected_struct vor = m2_at(vec_nav[2].lat, vec_nav[2].lon, 100.0);
  EXPECT_NEAR(navs[1].x_pix, vor.x * 0.1f, 0.01f);
  EXPECT_NEAR(navs[1].y_pix, vor.z * 0.1f, 0.01f);
}

TEST_F(Map2dMarks, BoatsOnlyWhenDrawnAndAircraftUpToTheHandledCount) {
  EXPECT_TRUE(of_type(marks(3, 1.0f, MAP_VARIANT_SIM, 0), 25).empty());
  const std::vector<plot_2d_struct> m = marks(3, 1.0f, MAP_VARIANT_SIM, 1, 2);
  // The type itself tells the boat slots apart, 25 to 28, while the index stays 0. Slot k is
  // expected at pixel 100k, 50k with heading 10k, so each slot's own values must be used.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const std::vector<plot_2d_struct> b = of_type(m, 25 + k);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_FLOAT_EQ(b[0].x_pix, 100.0f * float(k));
    EXPECT_FLOAT_EQ(b[0].y_pix, 50.0f * float(k));
    EXPECT_FLOAT_EQ(b[0].psi, 10.0f * float(k));
    EXPECT_EQ(b[0].index, 0);
  }
  EXPECT_TRUE(of_type(m, 29).empty()) << "the fifth boat slot is not marked";
  const std::vector<plot_2d_struct> acf = of_type(m, 24);
  ASSERT_EQ(acf.size(), 2u);
  // The colour follows the aircraft number, 70 + 0 and 70 + 1.
  EXPECT_EQ(acf[0].color, 70);
  EXPECT_EQ(acf[1].color, 71);
  EXPECT_EQ(acf[1].index, 1);
  EXPECT_FLOAT_EQ(acf[1].x_pix, 10.0f);
  EXPECT_FLOAT_EQ(acf[1].y_pix, -10.0f);
  EXPECT_FLOAT_EQ(acf[1].psi, 5.0f);
}

TEST_F(Map2dMarks, EditorShowsNavaidsAndStartLocationsButNoVehicles) {
  // Boats and three aircraft are asked for on purpose, so their absence at the end comes from the
  // editor variant and not from the arguments.
  const std::vector<plot_2d_struct> m = marks(2, 1.0f, MAP_VARIANT_EDITOR, 1, 3);
  ASSERT_GE(m.size(), 5u);
  EXPECT_EQ(m[2].type, 1);
  EXPECT_EQ(m[2].index, 0);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    // Entry 2 is the first airport, so its two start locations are entries 3 and 4. They carry the
    // airport's index rather than their own number, and are placed at the airport's height of 300.
    const plot_2d_struct& s = m[size_t(3 + k)];
    const vec_sta_struct& sta = vec_apt[0].sta[size_t(k)];
    const m2_expected_struct p = m2_at(sta.lat, sta.lon, 300.0);
    EXPECT_EQ(s.type, 15);
    EXPECT_FLOAT_EQ(s.psi, sta.psi);
    EXPECT_EQ(s.color, 1);
    EXPECT_EQ(s.index, 0);
    EXPECT_NEAR(s.x_pix, p.x * 0.1f, 0.01f);
  }
  EXPECT_EQ(m[5].type, 1) << "the next airport follows its start locations";
  EXPECT_EQ(of_type(m, 3).size(), 1u) << "navaids in tab 2 at zoom 1";
  for (int type : {24, 25, 26, 27, 28}) EXPECT_TRUE(of_type(m, type).empty()) << type;
}

TEST_F(Map2dMarks, ListEntriesOutsideTheirRecordsAreSkipped) {
  // The local lists hold indices into the record vectors, and the maximum is the last used place,
  // so raising it brings the new entries into the loop. 99 and -1 miss the airports on both sides,
  // while 3 is just one past the last of the three fixes.
  apt_lcl_to_wrl[3] = 99, apt_lcl_to_wrl[4] = -1;
  apt_lcl_max = 4;
  fix_lcl_to_wrl[3] = 3;
  fix_lcl_max = 5000;  // past the list's capacity
  loa_lcl_to_wrl[2] = 7;
  loa_lcl_max = 2;
  const std::vector<plot_2d_struct> m = marks(0, 6.0f);
  // The counts are those of the untouched lists: two airports with runways and two airways of two
  // marks each.
  EXPECT_EQ(of_type(m, 1).size(), 2u);
  EXPECT_EQ(of_type(m, 22).size(), 4u);
  for (const plot_2d_struct& f : of_type(m, 11)) EXPECT_LT(f.index, 3);
}

// ---- airway labels ---------------------------------------------------------------------------

TEST(Map2dAirways, LabelAtTheMidpointOfTheTruncatedEnds) {
  // The ends are cut to whole pixels before the middle is taken: (10 + 31) / 2 = 20.5, where the
  // raw values would give 21.3.
  const plot_2d_struct a{10.7f, 20.2f, 0, 22, 0, 66}, b{31.9f, 40.8f, 0, 22, 0, 66};
  struct row {
    float zoom;
    bool labelled;
  };
  // The label needs a zoom strictly above 2, but the line's ends and middle are worked out at
  // every zoom, as the airway is drawn without its label too.
  for (const row& r : {row{2.0f, false}, row{2.01f, true}, row{1.0f, false}}) {
    SCOPED_TRACE(r.zoom);
    const map_airway_label_struct l = MAP_airway_label(a, b, 4, r.zoom);
    EXPECT_FLOAT_EQ(l.x1, 10.0f);
    EXPECT_FLOAT_EQ(l.y1, 20.0f);
    EXPECT_FLOAT_EQ(l.x2, 31.0f);
    EXPECT_FLOAT_EQ(l.y2, 40.0f);
    EXPECT_FLOAT_EQ(l.mid_x, 20.5f);
    EXPECT_FLOAT_EQ(l.mid_y, 30.0f);
    EXPECT_EQ(l.labelled, r.labelled);
  }
  // Four characters are 12 pixels each side of the middle; the box one pixel more.
  const map_airway_label_struct l = MAP_airway_label(a, b, 4, 3.0f);
  // From the middle at 20.5, 30: the box starts at 20.5 - 12 - 1 = 7.5 and is 24 + 2 = 26 wide,
  // and the text starts one pixel inside it at 8.5. Vertically the box begins 4 below the middle,
  // at 26, and the text at 27.
  EXPECT_FLOAT_EQ(l.box_x, 7.5f);
  EXPECT_FLOAT_EQ(l.box_y, 26.0f);
  EXPECT_FLOAT_EQ(l.box_dx, 26.0f);
  EXPECT_FLOAT_EQ(l.box_dy, 9.0f);
  EXPECT_FLOAT_EQ(l.text_x, 8.5f);
  EXPECT_FLOAT_EQ(l.text_y, 27.0f);
  // Truncation is toward zero on the negative side too.
  const plot_2d_struct c{-3.7f, -0.5f, 0, 22, 0, 66};
  const map_airway_label_struct n = MAP_airway_label(c, c, 0, 1.0f);
  // Rounding down would give -4 and -1 here instead of -3 and 0.
  EXPECT_FLOAT_EQ(n.x1, -3.0f);
  EXPECT_FLOAT_EQ(n.y1, 0.0f);
}

}  // namespace
