// The legacy needles, knob art, compass cards and click boxes, read back from the panel recorder.
#include "panel/legacy/old_prims.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "panel/hot_spots.h"
#include "shell/tman.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

class OldPrimsTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  ren_struct saved_ren_ = ren;
  skyc_class saved_skyc_ = skyc;
  int saved_hot_ = msc.show_hotspots;
  panel_recorder_class rec_;

  void SetUp() override {
    mnw.win_x = 100.0f;
    mnw.win_y = 200.0f;
    mnw.menu_up = -1;
    mnw.cursor_type = 0;
    ins_size = 1.0f;
    ins_type = 1;
    ren.trans_panel = 0;
    skyc.cockpit_lites_on_priv = 0;
    msc.show_hotspots = 0;
    PANELT_mouse(0.0f, 0.0f, 0, 0, 0);
  }
  void TearDown() override {
    ren = saved_ren_;
    skyc = saved_skyc_;
    msc.show_hotspots = saved_hot_;
    ins_size = 1.0f;
    ins_type = -1;
  }
  // The last quad drawn, its bounds in screen pixels.
  struct box_struct {
    float x1, y1, x2, y2;
  };
  box_struct last_box() const {
    const panel_prim_struct& p = rec_.prims().back();
    box_struct b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const panel_vertex_struct& v : p.v) {
      b.x1 = std::min(b.x1, v.x);
      b.y1 = std::min(b.y1, v.y);
      b.x2 = std::max(b.x2, v.x);
      b.y2 = std::max(b.y2, v.y);
    }
    return b;
  }
};

TEST_F(OldPrimsTest, NeedlesPointClockwiseFromUpAndScaleTheirPivot) {
  // Style 0: 98 long, a third behind the pivot; the tip lies 98 x 0.6667 = 65.3 out.
  struct needle_case {
    float angle;
    float tip_dx, tip_dy;  // sign of the far end from the pivot
  };
  const needle_case cases[] = {{0.0f, 0, 1}, {90.0f, 1, 0}, {-90.0f, -1, 0}, {180.0f, 0, -1}};
  for (const needle_case& c : cases) {
    SCOPED_TRACE(c.angle);
    rec_.clear();
    OLD_plot_INS_needle(0.0f, 0.0f, c.angle, 0);
    const box_struct b = last_box();
    const float cx = 100.0f, cy = 200.0f;
    if (c.tip_dx > 0) EXPECT_NEAR(b.x2 - cx, 65.33f, 0.05f);
    if (c.tip_dx < 0) EXPECT_NEAR(cx - b.x1, 65.33f, 0.05f);
    if (c.tip_dy > 0) EXPECT_NEAR(b.y2 - cy, 65.33f, 0.05f);
    if (c.tip_dy < 0) EXPECT_NEAR(cy - b.y1, 65.33f, 0.05f);
  }
  // Style 61 lies wholly behind its pivot: at 0 degrees all of it below.
  rec_.clear();
  OLD_plot_INS_needle(0.0f, 0.0f, 0.0f, 61);
  EXPECT_NEAR(last_box().y2, 200.0f, 1e-3f);
  EXPECT_NEAR(last_box().y1, 200.0f - 36.0f, 1e-3f);
  // At size 2 the pivot (10, 0) lands 20 pixels right; a knob's (10, 0) stays 10 right.
  ins_size = 2.0f;
  rec_.clear();
  OLD_plot_INS_needle(10.0f, 0.0f, 0.0f, 0);
  EXPECT_NEAR((last_box().x1 + last_box().x2) * 0.5f, 120.0f, 1e-3f);
  OLD_plot_INS_handle(10.0f, 0.0f, 0);
  EXPECT_NEAR((last_box().x1 + last_box().x2) * 0.5f, 110.0f, 1e-3f);
  // Styles past the table draw nothing.
  rec_.clear();
  OLD_plot_INS_needle(0.0f, 0.0f, 0.0f, 69);
  OLD_plot_INS_needle(0.0f, 0.0f, 0.0f, -1);
  EXPECT_TRUE(rec_.prims().empty());
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(OldPrimsTest, KnobArtSizesColoursSheetsAndOpacity) {
  struct knob_case {
    const char* name;
    int type, state;
    float size;
    float w, h;  // drawn, screen pixels
    int col;     // -1: nothing drawn
  };
  const knob_case cases[] = {
      {"type-1 button at half size", 1, 0, 0.5f, 15, 15, 0},
      {"throttle keeps its size", 133, 0, 0.5f, 32, 32, 0},
      {"throttle keeps its size, large", 133, 0, 2.0f, 32, 32, 0},
      {"engage button armed", 449, 1, 1.0f, 30, 8, 45},
      {"engage button engaged", 449, 2, 1.0f, 30, 8, 44},
      {"engage button state 3", 449, 3, 1.0f, 0, 0, -1},
      {"annunciator lamp", 390, 0, 1.0f, 40, 10, 43},
      {"a type without art", 500, 0, 1.0f, 0, 0, -1},
  };
  for (const knob_case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    ins_type = c.type;
    ins_size = c.size;
    OLD_plot_INS_handle(0.0f, 0.0f, c.state);
    if (c.col < 0) {
      EXPECT_TRUE(rec_.prims().empty());
      continue;
    }
    ASSERT_EQ(rec_.prims().size(), 1u);
    const box_struct b = last_box();
    EXPECT_NEAR(b.x2 - b.x1, c.w, 1e-3f);
    EXPECT_NEAR(b.y2 - b.y1, c.h, 1e-3f);
    EXPECT_EQ(rec_.prims().back().color_index, c.col);
    EXPECT_EQ(rec_.prims().back().ref, 350);
  }
  // The engage button's style row j = 2 moves its lit piece 9 pixels up, unscaled.
  ins_type = 449;
  ins_size = 1.0f;
  rec_.clear();
  OLD_plot_INS_handle(0.0f, 0.0f, 1);
  EXPECT_NEAR((last_box().y1 + last_box().y2) * 0.5f, 209.0f, 1e-3f);
  // See-through panel: needles and knobs at 0.4, cards opaque; lights on: the lit twins, the
  // roses the same.
  ren.trans_panel = 1;
  skyc.cockpit_lites_on_priv = 1;
  rec_.clear();
  OLD_plot_INS_needle(0, 0, 0, 3);
  OLD_plot_INS_handle(0, 0, 0);
  OLD_plot_DG(0, 1, 0);
  OLD_plot_DG(0, 3, 0);
  OLD_plot_DG(0, 4, 0);
  ASSERT_EQ(rec_.prims().size(), 5u);
  const int refs[] = {353, 351, 353, 355, 356};
  const float alphas[] = {0.4f, 0.4f, 1.0f, 1.0f, 1.0f};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(rec_.prims()[k].ref, refs[k]) << k;
    EXPECT_FLOAT_EQ(rec_.prims()[k].alpha, alphas[k]) << k;
  }
}

TEST_F(OldPrimsTest, CardRadiusFromTheSheetsWidth) {
  // Sizes only: a 512-pixel linear sheet and a 256-pixel compass rose.
  std::vector<ref_dat_struct> saved = tman.ref_dat;
  tman.ref_dat.resize(std::max<size_t>(tman.ref_dat.size(), 400));
  tman.ref_dat[352].tex_dx_tot = 512.0f;
  tman.ref_dat[355].tex_dx_tot = 256.0f;
  // 512 x 118/512 x 0.5 = 59; 256 x 1 x 0.5 = 128.
  EXPECT_NEAR(OLD_plot_DG(0.0f, 1, 0), 59.0f, 1e-4f);
  EXPECT_NEAR(OLD_plot_DG(0.0f, 3, 1), 128.0f, 1e-4f);
  EXPECT_EQ(rec_.prims().back().color_index, 43);
  ins_size = 2.0f;
  EXPECT_NEAR(OLD_plot_DG(30.0f, 2, 0), 118.0f, 1e-4f);
  tman.ref_dat = saved;
}

TEST_F(OldPrimsTest, ClickBoxes) {
  struct box_case {
    const char* name;
    float mx, my;  // relative to the origin
    float x1, y1, x2, y2;
    float size;
    int menu;
    int inside;
  };
  const box_case cases[] = {
      {"centre", 0, 0, -10, -10, 10, 10, 1, -1, 1},
      {"right edge", 10, 0, -10, -10, 10, 10, 1, -1, 1},
      {"corner", -10, 10, -10, -10, 10, 10, 1, -1, 1},
      {"one past", 10.01f, 0, -10, -10, 10, 10, 1, -1, 0},
      {"scaled edge", 20, 20, -10, -10, 10, 10, 2, -1, 1},
      {"reversed box", 0, 0, 10, 10, -10, -10, 1, -1, 0},
      {"menu open", 0, 0, -10, -10, 10, 10, 1, 3, 0},
  };
  for (const box_case& c : cases) {
    SCOPED_TRACE(c.name);
    ins_size = c.size;
    mnw.menu_up = c.menu;
    PANELT_mouse(100.0f + c.mx, 200.0f + c.my, 1, 1, 0);
    mnw.cursor_type = 0;
    EXPECT_EQ(OLD_in_ins_box(c.x1, c.y1, c.x2, c.y2), c.inside);
    EXPECT_EQ(mnw.cursor_type, 0);
    EXPECT_EQ(OLD_but_mouse_region(c.x1, c.y1, c.x2, c.y2, 0), c.inside);
    EXPECT_EQ(mnw.cursor_type, c.inside ? CURSOR_HAND : 0);
  }
  // Outlines are drawn with a menu open too.
  msc.show_hotspots = 1;
  mnw.menu_up = 2;
  ins_size = 1.0f;
  rec_.clear();
  EXPECT_EQ(OLD_in_ins_box(-5, -6, 7, 8), 0);
  const std::vector<panel_call_struct> frames = rec_.calls_named("framerect");
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].args, (std::vector<float>{52, 0.5f, -5, -6, 12, 14}));
  mnw.menu_up = -1;
  msc.show_hotspots = 0;
  // Press rule, frame by frame: press outside, move in while held, release.
  struct frame_row {
    float mx;
    int clicked, held;
    int once, hold;  // constant_drag 0 and 1
  };
  const frame_row frames_table[] = {
      {50, 1, 1, 0, 0},  // press outside
      {0, 0, 1, 0, 1},   // held, moved in
      {0, 0, 1, 0, 1},   // still held
      {0, 0, 0, 0, 0},   // released
      {0, 1, 1, 1, 1},   // press inside
      {0, 0, 1, 0, 1},   // held
  };
  int row = 0;
  for (const frame_row& f : frames_table) {
    SCOPED_TRACE("frame " + std::to_string(row++));
    PANELT_mouse(100.0f + f.mx, 200.0f, f.clicked, f.held, 0);
    EXPECT_EQ(OLD_but_mouse_region(-10, -10, 10, 10, 0), f.once);
    EXPECT_EQ(OLD_but_mouse_region(-10, -10, 10, 10, 1), f.hold);
  }
  // The grip over a lever, pressed or not.
  ins_type = 133;
  PANELT_mouse(100.0f, 200.0f, 0, 0, 0);
  OLD_but_mouse_region(-10, -10, 10, 10, 0);
  EXPECT_EQ(mnw.cursor_type, CURSOR_GRIP);
}

}  // namespace
