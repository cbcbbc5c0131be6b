// Hot spots: the box test at the instrument's scale, edges inclusive; nothing with a menu open or
// in the 3-D cockpit pass; outlines when asked; the hand and grip cursors; knob halves, their
// cursors and steps for a click and a held button.
#include "panel/hot_spots.h"

#include <gtest/gtest.h>

#include "core/msc_struct.h"
#include "panel/panel_loop.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

// The instrument sits at (200, 300) (the drawing fixture's origin); the mouse is placed relative to
// it.
class HotSpotsTest : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    saved_is_3dc_ = is_3dc;
    saved_show_ = msc.show_hotspots;
    is_3dc = 0;
    msc.show_hotspots = 0;
    mnw.menu_up = -1;
    mnw.cursor_type = 0;
    mnw.prd_FM = 0.05f;
  }
  void TearDown() override {
    is_3dc = saved_is_3dc_;
    msc.show_hotspots = saved_show_;
    panel_draw_test::TearDown();
  }
  // The mouse (dx, dy) from the instrument's centre with the frame's button flags.
  static void mouse(float dx, float dy, int clicked = 0, int held = 0, int delayed = 0) {
    PANELT_mouse(200.0f + dx, 300.0f + dy, clicked, held, delayed);
  }

 private:
  int saved_is_3dc_ = 0;
  int saved_show_ = 0;
};

TEST_F(HotSpotsTest, BoxScalesWithTheInstrumentAndCountsItsEdges) {
  struct box_case {
    const char* name;
    float size, mx, my;
    int inside;
  };
  // Box (-10, -5)-(10, 5) art pixels.
  const box_case cases[] = {
      {"centre", 1.0f, 0.0f, 0.0f, 1},
      {"right edge", 1.0f, 10.0f, 0.0f, 1},
      {"lower-left corner", 1.0f, -10.0f, -5.0f, 1},
      {"just past the top", 1.0f, 0.0f, 5.01f, 0},
      {"19 px right at size 1", 1.0f, 19.0f, 0.0f, 0},
      {"19 px right at size 2", 2.0f, 19.0f, 0.0f, 1},
      {"edge at size 2", 2.0f, -20.0f, 10.0f, 1},
      {"past the edge at size 2", 2.0f, -20.5f, 0.0f, 0},
      {"size 0: only the centre", 0.0f, 0.0f, 0.0f, 1},
      {"size 0: beside the centre", 0.0f, 0.5f, 0.0f, 0},
  };
  for (const box_case& c : cases) {
    SCOPED_TRACE(c.name);
    ins_size = c.size;
    mouse(c.mx, c.my, 1, 1, 0);
    EXPECT_EQ(in_ins_box(-10.0f, -5.0f, 10.0f, 5.0f), c.inside);
    EXPECT_EQ(but_mouse_region(-10.0f, -5.0f, 10.0f, 5.0f, 0), c.inside);
  }
}

TEST_F(HotSpotsTest, NothingReactsWithAMenuOpenOrInTheCockpitPass) {
  struct dead_case {
    const char* name;
    int menu_up, three_d;
    int outlines;  // outlines drawn by the four calls below
  };
  const dead_case cases[] = {
      {"menu open", 3, 0, 4},
      {"3-D cockpit pass", -1, 1, 0},
  };
  for (const dead_case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    msc.show_hotspots = 1;
    mnw.menu_up = c.menu_up;
    is_3dc = c.three_d;
    mnw.cursor_type = 1;
    mouse(0.0f, 3.0f, 1, 1, 1);
    EXPECT_EQ(in_ins_box(-10.0f, -10.0f, 10.0f, 10.0f), 0);
    EXPECT_EQ(but_mouse_region(-10.0f, -10.0f, 10.0f, 10.0f, 0), 0);
    EXPECT_EQ(but_mouse_region(-10.0f, -10.0f, 10.0f, 10.0f, 1), 0);
    EXPECT_EQ(but_scroll(1, 0.0f, 0.0f, 10.0f, 1.0f, 2.0f, 1), 0.0f);
    EXPECT_EQ(mnw.cursor_type, 1);
    EXPECT_EQ(static_cast<int>(rec_.calls_named("framerect").size()), c.outlines);
  }
}

TEST_F(HotSpotsTest, OutlinesFollowTheScale) {
  msc.show_hotspots = 1;
  ins_size = 2.0f;
  mouse(500.0f, 500.0f);
  EXPECT_EQ(in_ins_box(-10.0f, -5.0f, 30.0f, 15.0f), 0);
  // A knob's square of half size 4 around (6, 7): (2, 3)-(10, 11).
  EXPECT_EQ(but_scroll(0, 6.0f, 7.0f, 4.0f, 1.0f, 1.0f, 1), 0.0f);
  const std::vector<panel_call_struct> rects = rec_.calls_named("framerect");
  ASSERT_EQ(rects.size(), 2u);
  // Palette entry 52 at half alpha, corner and size times ins_size, relative to the origin.
  EXPECT_EQ(rects[0].args, (std::vector<float>{52, 0.5f, -20, -10, 80, 40}));
  EXPECT_EQ(rects[1].args, (std::vector<float>{52, 0.5f, 4, 6, 16, 16}));
  // Without the setting, no outline.
  msc.show_hotspots = 0;
  rec_.clear();
  in_ins_box(-10.0f, -5.0f, 30.0f, 15.0f);
  EXPECT_TRUE(rec_.calls_named("framerect").empty());
}

TEST_F(HotSpotsTest, RegionsClickOrHoldAndShowTheirCursor) {
  struct region_case {
    const char* name;
    int type, constant_drag, clicked, held;
    int want, cursor;
  };
  const region_case cases[] = {
      {"click on a switch", 1, 0, 1, 1, 1, CURSOR_HAND},
      {"held after the click, click wanted", 1, 0, 0, 1, 0, CURSOR_HAND},
      {"held, drag wanted", 1, 1, 0, 1, 1, CURSOR_HAND},
      {"hover, drag wanted", 1, 1, 0, 0, 0, CURSOR_HAND},
      {"first lever", 133, 1, 1, 1, 1, CURSOR_GRIP},
      {"last flap handle", 151, 0, 0, 0, 0, CURSOR_GRIP},
      {"end cap before the levers", 132, 0, 0, 0, 0, CURSOR_HAND},
      {"flap indicator after them", 152, 0, 0, 0, 0, CURSOR_HAND},
  };
  for (const region_case& c : cases) {
    SCOPED_TRACE(c.name);
    ins_type = c.type;
    mnw.cursor_type = 0;
    mouse(1.0f, 1.0f, c.clicked, c.held, 0);
    EXPECT_EQ(but_mouse_region(-5.0f, -5.0f, 5.0f, 5.0f, c.constant_drag), c.want);
    EXPECT_EQ(mnw.cursor_type, c.cursor);
  }
  // Outside the box: nothing, and the cursor is left alone.
  mnw.cursor_type = 0;
  mouse(6.0f, 0.0f, 1, 1, 0);
  EXPECT_EQ(but_mouse_region(-5.0f, -5.0f, 5.0f, 5.0f, 0), 0);
  EXPECT_EQ(mnw.cursor_type, 0);
}

TEST_F(HotSpotsTest, KnobHalvesStepsAndCursors) {
  mnw.prd_FM = 0.05f;
  struct knob_case {
    const char* name;
    int typ;
    float s, mx, my;
    int clicked, delayed, keep_going;
    float want;
    int cursor;  // 0: left as it was
  };
  // rate1 0.5 a click, rate2 4 per second held: 4 x 0.05 = 0.2 a frame.
  const knob_case cases[] = {
      {"diagonal, lower left, click", 0, 8.0f, -3.0f, -2.0f, 1, 0, 1, -0.5f,
       CURSOR_KNOB_DOWN_SMALL},
      {"diagonal, upper right, click", 0, 8.0f, 3.0f, -2.0f, 1, 0, 1, 0.5f, CURSOR_KNOB_UP_SMALL},
      {"large diagonal knob", 0, 12.0f, 3.0f, -2.0f, 1, 0, 1, 0.5f, CURSOR_KNOB_UP_LARGE},
      {"large diagonal knob, down", 0, 12.0f, -3.0f, 2.0f, 0, 0, 1, 0.0f, CURSOR_KNOB_DOWN_LARGE},
      {"diagonal line itself", 0, 8.0f, 3.0f, -3.0f, 1, 0, 1, 0.0f, 0},
      {"vertical, lower half, held", 1, 8.0f, 0.0f, -2.0f, 0, 1, 1, -0.2f, CURSOR_KNOB_LOWER},
      {"vertical, upper half, held", 1, 8.0f, 5.0f, 2.0f, 0, 1, 1, 0.2f, CURSOR_KNOB_UPPER},
      {"vertical, on the centre line", 1, 8.0f, 3.0f, 0.0f, 1, 0, 1, 0.0f, 0},
      {"held past the delay, click frame too", 1, 8.0f, 0.0f, 2.0f, 1, 1, 1, 0.2f,
       CURSOR_KNOB_UPPER},
      {"held without keep_going", 1, 8.0f, 0.0f, 2.0f, 0, 1, 0, 0.0f, CURSOR_KNOB_UPPER},
      {"click without keep_going", 1, 8.0f, 0.0f, 2.0f, 1, 0, 0, 0.5f, CURSOR_KNOB_UPPER},
      {"horizontal, left", 2, 8.0f, -1.0f, 5.0f, 1, 0, 1, -0.5f, CURSOR_KNOB_LEFT},
      {"horizontal, right, hover", 2, 8.0f, 1.0f, 5.0f, 0, 0, 1, 0.0f, CURSOR_KNOB_RIGHT},
      {"horizontal, centre line", 2, 8.0f, 0.0f, 5.0f, 1, 0, 1, 0.0f, 0},
      {"unknown knob kind", 3, 8.0f, 2.0f, 2.0f, 1, 0, 1, 0.0f, 0},
      {"off the knob", 1, 8.0f, 0.0f, 9.0f, 1, 0, 1, 0.0f, 0},
  };
  for (const knob_case& c : cases) {
    SCOPED_TRACE(c.name);
    mnw.cursor_type = 0;
    mouse(c.mx, c.my, c.clicked, c.clicked || c.delayed, c.delayed);
    EXPECT_FLOAT_EQ(but_scroll(c.typ, 0.0f, 0.0f, c.s, 0.5f, 4.0f, c.keep_going), c.want);
    EXPECT_EQ(mnw.cursor_type, c.cursor);
  }
}

// A knob off the instrument's centre at size 2: the halves split at its own scaled centre.
TEST_F(HotSpotsTest, KnobOffCentreAtScale) {
  ins_size = 2.0f;
  // The knob at (10, -5) art pixels is at (+20, -10) on screen; half size 3 reaches 6 pixels.
  mouse(20.0f, -10.0f + 5.0f, 1, 1, 0);
  EXPECT_EQ(but_scroll(1, 10.0f, -5.0f, 3.0f, 1.0f, 1.0f, 1), 1.0f);
  mouse(20.0f, -10.0f - 5.0f, 1, 1, 0);
  EXPECT_EQ(but_scroll(1, 10.0f, -5.0f, 3.0f, 1.0f, 1.0f, 1), -1.0f);
  mouse(20.0f, -10.0f + 7.0f, 1, 1, 0);
  EXPECT_EQ(but_scroll(1, 10.0f, -5.0f, 3.0f, 1.0f, 1.0f, 1), 0.0f);
}

}  // namespace
