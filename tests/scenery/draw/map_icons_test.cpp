// The map icons' arithmetic without a GL context: the picture of every mark type, the turned
// corners, the aircraft's size, the localizer outline, labels, the navaid data box and its texts,
// and the airport diagram's quads in both programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "scenery/build/rwy_layout.h"
#include "scenery/draw/map_icons.h"
#include "shell/ogl_text.h"
#include "tests/scenery/draw/map_fixture.h"

namespace {

// Texture edges back in texels of the 512 x 512 interface image.
int mi_texel(float st) { return int(std::lround(st * 512.0f)); }

// The texture edges come back as fractions of the image; mi_texel rounds them to whole texels, so
// float noise in the division cannot fail a row.
TEST(MapIconPictures, EveryTypeCutsItsRegion) {
  // The half sizes follow from the cut at one pixel per texel: an airport spans 392 - 378 = 14 by
  // 254 - 238 = 16 texels and so gets 7 by 8; the carrier's 15 by 51 gives 7.5 by 25.5.
  struct row {
    int type, window, variant;
    int s1, t1, s2, t2;
    float hw, hh;
  };
  const int sim = MAP_VARIANT_SIM, ed = MAP_VARIANT_EDITOR;
  // Cells are 14 by 16 texels on a pitch of 18: cell (c, r) starts at 378 + 18c, 220 + 18r, so
  // cell (4, 3) starts at 450, 274. Type 14 runs from 405 down to 282, hence (282 - 405) / 2 =
  // -61.5; the negative half size swaps the corners as well, and the two reversals cancel.
  const row rows[] = {
      {1, 16, sim, 378, 238, 392, 254, 7, 8},   // airport, cell (0, 1)
      {2, 16, sim, 378, 256, 392, 272, 7, 8},   // NDB, cell (0, 2)
      {3, 23, sim, 378, 274, 392, 290, 7, 8},   // small VOR in window 23
      {3, 16, sim, 306, 219, 377, 290, 35.5f, 35.5f},  // the rose elsewhere
      {3, 18, sim, 306, 219, 377, 290, 35.5f, 35.5f},
      {6, 16, sim, 396, 238, 410, 254, 7, 8},   // glide slope, cell (1, 1)
      {7, 16, sim, 396, 256, 410, 272, 7, 8},   // markers, cell (1, 2)
      {8, 16, sim, 396, 256, 410, 272, 7, 8},
      {9, 16, sim, 396, 256, 410, 272, 7, 8},
      {11, 16, sim, 378, 220, 392, 236, 7, 8},  // fix, cell (0, 0)
      {12, 16, sim, 450, 274, 464, 290, 7, 8},  // DME, cell (4, 3)
      {14, 16, sim, 405, 413, 282, 290, -61.5f, -61.5f},  // high to low: drawn upright
      {15, 999, ed, 414, 255, 430, 272, 8, 8.5f},         // start location
      {25, 16, sim, 467, 238, 482, 289, 7.5f, 25.5f},     // carrier
      {26, 16, sim, 485, 238, 500, 289, 7.5f, 25.5f},     // frigate
      {27, 16, sim, 450, 256, 464, 272, 7, 8},            // oil rig, cell (4, 2)
      {28, 16, sim, 450, 238, 464, 254, 7, 8},            // oil platform, cell (4, 1)
      {24, 999, ed, 414, 256, 428, 272, 7, 8},            // the editor's aircraft, cell (2, 2)
      {3, 999, ed, 378, 274, 392, 290, 7, 8},             // the editor's small VOR window
      {3, 23, ed, 306, 219, 377, 290, 35.5f, 35.5f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "type " << r.type << " window " << r.window);
    map_icon_pic_struct p;
    // Asserted, because p holds nothing worth comparing when the type is refused.
    ASSERT_TRUE(MAP_icon_picture(r.type, r.window, r.variant, 0, 0, 0, &p));
    EXPECT_TRUE(p.has_picture);
    EXPECT_EQ(p.tex, 325);
    EXPECT_EQ(mi_texel(p.s1), r.s1);
    EXPECT_EQ(mi_texel(p.t1), r.t1);
    EXPECT_EQ(mi_texel(p.s2), r.s2);
    EXPECT_EQ(mi_texel(p.t2), r.t2);
    EXPECT_FLOAT_EQ(p.hw, r.hw);
    EXPECT_FLOAT_EQ(p.hh, r.hh);
  }
}

TEST(MapIconPictures, OutlinesShadowsAndUnknownTypes) {
  map_icon_pic_struct p;
  // A true result without a picture marks a known type that is drawn as an outline, unlike the
  // false that unknown types return further down.
  for (int type : {4, 5}) {
    ASSERT_TRUE(MAP_icon_picture(type, 16, MAP_VARIANT_SIM, 0, 0, 0, &p));
    EXPECT_FALSE(p.has_picture) << type;
  }
  // In the simulator variant type 24 is cut from a texture of its own, chosen by slot: slot 3
  // gives 281, used from edge 0 to edge 1.
  ASSERT_TRUE(MAP_icon_picture(24, 16, MAP_VARIANT_SIM, 3, 10.0f, 40.0f, &p));
  EXPECT_EQ(p.tex, 278 + 3);
  EXPECT_EQ(p.s1, 0.0f);
  EXPECT_EQ(p.t2, 1.0f);
  EXPECT_FLOAT_EQ(p.hw, 7.5f);
  EXPECT_FLOAT_EQ(p.hh, 30.0f);
  for (int type : {-1, 0, 10, 13, 16, 22, 23, 29, 1000})
    EXPECT_FALSE(MAP_icon_picture(type, 16, MAP_VARIANT_SIM, 0, 0, 0, &p)) << type;
}

// The half sizes solve 4 * hw * hh = 900 with hw / hh = size_x / size_z. For 10 by 40, hh is 30
// and hw 7.5; a square of any size gives 15 by 15, which is also the fallback. The last row has
// finite positive sizes, but their ratio lies outside the range of a float.
TEST(MapIconPictures, AircraftCovers900SquarePixelsInItsAspect) {
  struct row {
    float size_x, size_z, hw, hh;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const row rows[] = {
      {10, 40, 7.5f, 30}, {40, 10, 30, 7.5f}, {5, 5, 15, 15},
      // Sizes no aircraft has give the square, never infinite or NaN corners.
      {0, 10, 15, 15}, {10, 0, 15, 15}, {-3, 10, 15, 15}, {nan, 10, 15, 15}, {inf, 10, 15, 15},
      {1e-38f, 1e38f, 15, 15},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.size_x << " x " << r.size_z);
    float hw = 0, hh = 0;
    MAP_aircraft_half_size(r.size_x, r.size_z, &hw, &hh);
    EXPECT_NEAR(hw, r.hw, 1e-4f);
    EXPECT_NEAR(hh, r.hh, 1e-4f);
    EXPECT_NEAR(4.0f * hw * hh, 900.0f, 0.01f);
  }
}

// Corners run bottom left, top left, top right, bottom right, with y pointing up. A right turn of
// 90 takes an offset (x, y) to (y, -x), so the top left corner (-1, 2) lands at (2, 1), which is
// (102, 51) on screen.
TEST(MapIconPictures, CornersTurnRightWithTheHeading) {
  struct row {
    float psi;
    float want[4][2];
  };
  // A picture 2 wide and 4 high at (100, 50). Turned right by 90 its top points to screen right;
  // by 180 it stands on its head.
  const row rows[] = {
      {0, {{99, 48}, {99, 52}, {101, 52}, {101, 48}}},
      {90, {{98, 51}, {102, 51}, {102, 49}, {98, 49}}},
      {180, {{101, 52}, {101, 48}, {99, 48}, {99, 52}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.psi);
    float c[4][2];
    MAP_icon_corners(100, 50, r.psi, 1, 2, c);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(c[k][0], r.want[k][0], 1e-4f) << "corner " << k;
      EXPECT_NEAR(c[k][1], r.want[k][1], 1e-4f) << "corner " << k;
    }
  }
}

TEST(MapIconOutline, LegsScaleWithZoomAndWindow) {
  // Heading 90 points right: the long leg ends straight right of the mark, the side legs 4 degrees
  // above and below it.
  const map_outline_struct s = MAP_loc_outline(100, 100, 90, 2, false);
  // At zoom 2 without the window flag, p[0] lies 50 from the mark and the two side points 60. With
  // the flag and zoom 1 the same distances are 55 and 60.
  EXPECT_NEAR(s.p[0][0], 150.0f, 1e-3f);
  EXPECT_NEAR(s.p[0][1], 100.0f, 1e-3f);
  EXPECT_NEAR(s.p[1][0], 100.0f + 60.0f * std::cos(4.0f * float(M_PI) / 180.0f), 1e-3f);
  EXPECT_NEAR(s.p[1][1], 100.0f + 60.0f * std::sin(4.0f * float(M_PI) / 180.0f), 1e-3f);
  EXPECT_NEAR(s.p[2][1], 100.0f - 60.0f * std::sin(4.0f * float(M_PI) / 180.0f), 1e-3f);
  const map_outline_struct l = MAP_loc_outline(0, 0, 0, 1, true);
  EXPECT_NEAR(l.p[0][0], 0.0f, 1e-3f);
  EXPECT_NEAR(l.p[0][1], 55.0f, 1e-3f);
  EXPECT_NEAR(std::hypot(l.p[1][0], l.p[1][1]), 60.0f, 1e-3f);
}

// A label's left edge is the mark's x less half the width, 200 - 30 / 2 = 185. An airport name
// wider than 100 wraps and counts with half its width: 150 becomes 75, so x = 200 - 37.5 = 162.5.
// The y is 13 below the mark in each row.
TEST(MapIconLabels, CentredUnderTheMarkAndAirportsWrapAt100) {
  struct row {
    const char* what;
    int type;
    float w;
    float x, wrap;
  };
  const row rows[] = {
      {"fix", 11, 30, 185, OGL_NO_WRAP},
      {"airport name that fits", 1, 80, 160, 100},
      {"airport exactly 100 wide", 1, 100, 150, 100},
      {"wider airport name: centred on half its width", 1, 150, 162.5f, 100},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const map_label_struct l = MAP_label_place(r.type, 200, 300, r.w);
    EXPECT_FLOAT_EQ(l.x, r.x);
    EXPECT_FLOAT_EQ(l.y, 287.0f);
    EXPECT_FLOAT_EQ(l.wrap, r.wrap);
  }
}

// Types 4 and 5 get a box in window 23 but not in window 16, while 6 and 7 get none even in window
// 23. The rows with variant 1 expect none for types that have a box under variant 0.
TEST(MapIconNavBox, WhichMarksGetOneAndWhere) {
  struct row {
    int type, window, variant;
    bool wanted;
  };
  for (const row& r : {row{2, 16, 0, true}, row{3, 16, 0, true}, row{12, 18, 0, true},
                       row{4, 16, 0, false}, row{5, 16, 0, false}, row{4, 23, 0, true},
                       row{5, 23, 0, true}, row{6, 23, 0, false}, row{7, 23, 0, false},
                       row{2, 999, 1, false}, row{4, 999, 1, false}, row{3, 16, 1, false}}) {
    SCOPED_TRACE(testing::Message() << r.type << " in " << r.window << " variant " << r.variant);
    EXPECT_EQ(MAP_nav_box_wanted(r.type, r.window, r.variant), r.wanted);
  }

  struct place {
    const char* what;
    int type, window, tab;
    bool leader;
    float lx1, ly1, bx, by;
    bool filled;
  };
  // Relative to the navaid at (100, 100) the box point sits 30 right and below in window 23, 20 in
  // the map on tab 2 and 40 on tabs 0 and 1. The NDB's leader starts 8 off the mark to clear its
  // picture's half size.
  const place places[] = {
      {"localizer in window 23: the leader starts at the navaid", 4, 23, 2, true, 100, 100, 130,
       70, true},
      {"NDB in window 23", 2, 23, 3, true, 108, 92, 130, 70, true},
      {"NDB in the map, tab 2: no fill", 2, 16, 2, false, 0, 0, 120, 80, false},
      {"VOR in the map, tab 0", 3, 16, 0, false, 0, 0, 140, 60, true},
      {"DME in the map, tab 1", 12, 18, 1, false, 0, 0, 140, 60, true},
  };
  for (const place& p : places) {
    SCOPED_TRACE(p.what);
    const map_nav_box_struct b = MAP_nav_box(p.type, 100, 100, p.window, p.tab);
    EXPECT_EQ(b.leader, p.leader);
    // Rows without a leader carry zeros for its start, which are not compared.
    if (p.leader) {
      EXPECT_FLOAT_EQ(b.lx1, p.lx1);
      EXPECT_FLOAT_EQ(b.ly1, p.ly1);
    }
    EXPECT_FLOAT_EQ(b.bx, p.bx);
    EXPECT_FLOAT_EQ(b.by, p.by);
    EXPECT_EQ(b.filled, p.filled);
    EXPECT_FLOAT_EQ(b.rx, p.bx - 13);
    EXPECT_FLOAT_EQ(b.ry, p.by - 10);
    EXPECT_FLOAT_EQ(b.rdx, 63);
    EXPECT_FLOAT_EQ(b.rdy, 20);
    EXPECT_FLOAT_EQ(b.name_y, p.by + 1);
    EXPECT_FLOAT_EQ(b.id_y, p.by - 8);
    EXPECT_FLOAT_EQ(b.frq_x, p.bx + 19);
  }
}

// Rebuilds the printed number from the marks that the layout hands to the callback. They are
// sorted by x, so the result reads left to right whatever order they arrive in. The lambda
// captures nothing; the vector reaches it through ctx.
std::string mi_printed(const map_frq_struct& f) {
  struct mark {
    float x;
    char c;
  };
  std::vector<mark> marks;
  OGL_layout_number(
      0, 0, 6, f.value, f.dig, f.dec,
      [](void* ctx, const OGL_number_mark_struct& m) {
        static_cast<std::vector<mark>*>(ctx)->push_back({m.x, m.chr});
      },
      &marks);
  std::stable_sort(marks.begin(), marks.end(), [](const mark& a, const mark& b) {
    return a.x < b.x;
  });
  std::string s;
  for (const mark& m : marks) s += m.c;
  return s;
}

TEST(MapIconNavBox, NameAndFrequencyTexts) {
  // Names are cut after ten characters, spaces included, so "LOS ANGELES " loses both its S and
  // its trailing space. Type 2 prints its frequency whole; the others are held in hundredths and
  // keep both decimals, 10800 giving 108.00.
  EXPECT_EQ(MAP_nav_box_name("SANTA BARBA"), "SANTA BARB");
  EXPECT_EQ(MAP_nav_box_name("LOS ANGELES "), "LOS ANGELE");
  EXPECT_EQ(MAP_nav_box_name("POMONA"), "POMONA");
  EXPECT_EQ(MAP_nav_box_name(""), "");
  EXPECT_EQ(mi_printed(MAP_nav_box_frq(2, 365)), "365");
  EXPECT_EQ(mi_printed(MAP_nav_box_frq(3, 11030)), "110.30");
  EXPECT_EQ(mi_printed(MAP_nav_box_frq(12, 10800)), "108.00");
  EXPECT_EQ(mi_printed(MAP_nav_box_frq(4, 10995)), "109.95");
}

// ---- the airport diagram ---------------------------------------------------------------------

class MapLayout : public ::testing::Test {
 protected:
  // scope_ is a member, so it has saved the records before SetUp overwrites them, and it puts them
  // back when the test object is destroyed.
  void SetUp() override { map_fixture::build_region(); }
  map_records_scope_class scope_;
};

TEST_F(MapLayout, EachRunwayAsCorners2310) {
  const std::vector<map_layout_quad_struct> q = MAP_apt_layout_quads(0, MAP_VARIANT_SIM, 0);
  ASSERT_EQ(q.size(), 2u);
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(r);
    float c[4][3];
    build_rwy_layout(0, r, c);
    // build_rwy_layout numbers the corners its own way; the quad takes them as 2, 3, 1, 0. Both
    // sides come from the same routine, so exact equality is right.
    const int order[4] = {2, 3, 1, 0};
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 3; ++i) EXPECT_EQ(q[size_t(r)].xyz[k][i], c[order[k]][i]);
    EXPECT_EQ(q[size_t(r)].color_index, 40);
  }
  // The quad goes round its edge: its first two corners lie at one end, the last two at the
  // other, so no edge crosses the runway.
  const float* a = q[0].xyz[0];
  const float* b = q[0].xyz[1];
  EXPECT_NEAR(std::hypot(a[0] - b[0], a[2] - b[2]), 45.0f, 0.05f);
  EXPECT_TRUE(MAP_apt_layout_quads(1, MAP_VARIANT_SIM, 0).empty()) << "no runways";
  EXPECT_TRUE(MAP_apt_layout_quads(3, MAP_VARIANT_SIM, 0).empty());
  EXPECT_TRUE(MAP_apt_layout_quads(-1, MAP_VARIANT_SIM, 0).empty());
}

TEST_F(MapLayout, EditorGreysStepAndWrapWithTheEditedRunwayWhite) {
  // Entries 2 to 10 become copies of runway 0, enough runways to carry the grey past its wrap.
  vec_apt[0].rwy.resize(11, vec_apt[0].rwy[0]);
  const std::vector<map_layout_quad_struct> q = MAP_apt_layout_quads(0, MAP_VARIANT_EDITOR, 3);
  ASSERT_EQ(q.size(), 11u);
  // 0.1 steps; 0.8 + 0.1 lands just above 0.9 in single precision and wraps to almost 0.
  const float want[11] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.0f, 0.1f, 0.2f};
  for (size_t r = 0; r < q.size(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_NEAR(q[r].grey, want[r], 1e-5f);
    // The edited runway takes colour 43 but still uses up a grey step, so runway 4 has 0.5 and not
    // 0.4.
    EXPECT_EQ(q[r].color_index, r == 3 ? 43 : -1);
  }
  // The wrap has to keep the small rounding remainder; a level set to exactly 0 would fail here.
  EXPECT_GT(q[8].grey, 0.0f);
  EXPECT_LT(q[8].grey, 1e-5f);
  // The level restarts with each diagram.
  EXPECT_EQ(MAP_apt_layout_quads(0, MAP_VARIANT_EDITOR, 3)[0].grey, q[0].grey);
}

}  // namespace
