// The body editor's outline views drawn on the test window: a locked vertex shows as a filled box
// and a free one as an outline, a vertex is dragged in the side plot through real frames and the
// release outside every plot completes one "Edit vertex." step.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "apps/hullcraft/body_outline.h"
#include "apps/hullcraft/pln_body.h"
#include "apps/hullcraft/stg_struct.h"
#include "apps/hullcraft/undo_snapshots.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/program_hooks.h"
#include "shell/undo.h"
#include "tests/apps/hullcraft/hullcraft_fixture.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/global_guard_aircraft.h"

namespace {

class BodyOutlineGl : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void SetUp() override {
    GL_TEST_start_shell(1024, 768);
    OGL_set_fixed_colors();
    saved_alpha_ = ren.current_alpha;
    ren.current_alpha = 1.0f;
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    clear_acf(0);
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    stg.bod_zoom = 1.0f;
    g_body_edit = body_edit_state_struct{};
    g_body_outline = body_outline_state_struct{};
    mnw.top_win = 611;
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.win_dx = 1024.0f;
    mnw.win_dy = 704.0f;
    mnw.menu_up = -1;
    HCT_bind_undo();
    // Five stations 4 ft apart of 10 points on an ellipse 3 wide and 2 high.
    veh_part_struct& p = veh[0].part[56];
    p.part_eq = 1;
    p.s_dim = 5;
    p.r_dim = 10;
    p.part_r = 10.0f;
    for (int s = 0; s < 5; ++s)
      for (int r = 0; r < 10; ++r) {
        const float k = static_cast<float>(r < 5 ? r : r - 1);
        const float a = 2.0f * std::numbers::pi_v<float> * k / 8.0f;
        p.geo_xyz[s][r][0] = 3.0f * std::sin(a);
        p.geo_xyz[s][r][1] = 2.0f * std::cos(a);
        p.geo_xyz[s][r][2] = 4.0f * s;
      }
  }
  void TearDown() override {
    HCT_drop_undo();
    OGL_scissors_end();
    ren.current_alpha = saved_alpha_;
  }
  float saved_alpha_ = 1.0f;
  static void frame(float x, float y, int clicked, int held, int lifted) {
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = clicked;
    mnw.now_dragging = held;
    mnw.mouse_lifted = lifted;
    mnw.mouse_double_clicked = 0;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    BODY_outline_update(&veh[0].part[56], 1, 0.0f);
    mnw.mouse_clicked = mnw.mouse_lifted = 0;
  }
  // Point r of station s in plot v of view 1 (extents z 0..16, |x|, |y| up to 3: 30 px a foot).
  static void where(int v, int s, int r, float* x, float* y) {
    const veh_part_struct& p = veh[0].part[56];
    body_screen_point(1, body_plot(1, v), p, s, r,
                      body_outline_scale(1, body_plot(1, v), body_outline_extents(p), 1.0f),
                      body_outline_extents(p), x, y);
  }
};

TEST_F(BodyOutlineGl, LockedVertexIsAFilledBoxAndAFreeOneAnOutline) {
  float x = 0, y = 0;
  where(2, 2, 7, &x, &y);  // a side-plot point, away from the frame's edges
  ASSERT_NEAR(x, 20.0f + 8.0f * 30.0f, 0.01f);
  // Lines run through the point along the section and along the body; the probe sits off both.
  const int px = static_cast<int>(x) + 1, py = static_cast<int>(y) + 1;
  veh[0].part[56].locked[2][7] = 1;
  frame(5, 700, 0, 0, 0);
  const auto filled = GL_TEST_read_pixel(px, py);
  veh[0].part[56].locked[2][7] = 0;
  frame(5, 700, 0, 0, 0);
  const auto hollow = GL_TEST_read_pixel(px, py);
  const auto edge = GL_TEST_read_pixel(px - 3, py);
  EXPECT_NE(filled, hollow);
  EXPECT_EQ(filled, edge);  // the outline's left side has the box colour
}

TEST_F(BodyOutlineGl, SideDragThroughFramesIsOneUndoStep) {
  const veh_part_struct before = veh[0].part[56];
  float x = 0, y = 0;
  where(2, 2, 7, &x, &y);
  frame(x, y, 1, 1, 0);
  ASSERT_EQ(g_body_outline.v_sel, 2);
  ASSERT_EQ(g_body_outline.s_sel, 2);
  ASSERT_EQ(g_body_outline.r_sel, 7);
  frame(x + 15.0f, y + 9.0f, 0, 1, 0);  // half a foot along, 0.3 ft up
  frame(x + 15.0f, 600.0f, 0, 0, 1);    // released between the top and the side plot
  const veh_part_struct& p = veh[0].part[56];
  EXPECT_NEAR(p.geo_xyz[2][7][2], 8.5f, 1e-3f);
  EXPECT_NEAR(p.geo_xyz[2][7][1], before.geo_xyz[2][7][1] + 0.3f, 2e-2f);
  EXPECT_FLOAT_EQ(p.geo_xyz[2][7][0], before.geo_xyz[2][7][0]);  // never sideways
  EXPECT_FLOAT_EQ(p.geo_xyz[2][2][0], -p.geo_xyz[2][7][0]);      // the mirror follows
  EXPECT_FLOAT_EQ(p.geo_xyz[2][2][1], p.geo_xyz[2][7][1]);
  EXPECT_FALSE(UNDO_command_in_progress());
  EXPECT_EQ(UNDO_undo_count(), 1);
  EXPECT_EQ(UNDO_next_undo_name(), "Edit vertex.");
  UNDO_Undo();
  EXPECT_EQ(std::memcmp(p.geo_xyz, before.geo_xyz, sizeof(p.geo_xyz)), 0);
}

}  // namespace
