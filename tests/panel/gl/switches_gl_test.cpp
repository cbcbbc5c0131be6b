// A small panel of the generated art drawn through the real GL record: a toggle, a selector, a
// gear handle and a throttle. Clicks given through the mouse fields change what lands on the
// screen: the slot box then holds the pixels of the new frame's art, and the throttle's handle
// moves up its travel.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/art_contract.h"
#include "panel/dashbool.h"
#include "panel/ins_draw.h"
#include "panel/levers.h"
#include "panel/panel_gl.h"
#include "panel/panel_loop.h"
#include "panel/panel_settings.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_gl_art.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"

namespace {

struct sgl_slot_struct {
  int slot, type;
  float x, y;
};
constexpr sgl_slot_struct kToggle = {20, 5, 150, 600};      // landing light, 2 frames
constexpr sgl_slot_struct kSelector = {21, 6, 350, 600};    // autobrake, 6 frames
constexpr sgl_slot_struct kGear = {22, 13, 550, 520};       // gear handle, 2 frames
constexpr sgl_slot_struct kThrottle = {23, 133, 800, 380};  // one throttle handle
constexpr sgl_slot_struct kSlots[] = {kToggle, kSelector, kGear, kThrottle};
constexpr float kTravel = 60.0f;  // the throttle runs from 60 px below its centre to 60 above

using sgl_box_struct = panelt_gl_box_struct;

class SwitchesGl : public ::testing::Test {
 protected:
  void SetUp() override {
    GL_TEST_start_shell();
    saved_ins_ = {ins_index, ins_type};
    saved_size_ = ins_size;
    saved_win_ = {mnw.win_x, mnw.win_y};
    for (int k = 0; k < 3; ++k) saved_col_[k] = col_rgb[0][k];
    saved_light_ = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
    saved_alpha_ = ren.current_alpha;
    saved_night_ = ren.night_vision_on;
    saved_cus_ = {cus_dat_1[kThrottle.type], cus_dat_2[kThrottle.type]};
    FM_reset_settings();
    PANEL_reset_settings();
    PANELT_aircraft({{kToggle.type, kToggle.x, kToggle.y},
                     {kSelector.type, kSelector.x, kSelector.y},
                     {kGear.type, kGear.x, kGear.y},
                     {kThrottle.type, kThrottle.x, kThrottle.y}});
    veh_struct& v = veh[0];
    v.gear_retract = 1;
    v.engn.resize(8);
    v.num_engines = 1;
    v.throt_max_FWD = 1.0f;
    v.throt_max_REV = 0.5f;
    cus_dat_1[kThrottle.type] = -kTravel;
    cus_dat_2[kThrottle.type] = kTravel;
    // Unlit art under full cockpit light is drawn in its own colours.
    for (int k = 0; k < 3; ++k) col_rgb[0][k] = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ins_size = 1.0f;
    mnw.menu_up = -1;
    mnw.cursor_type = 0;
    // The 2-D panel: a panel pass drawn for the 3-D cockpit before this test takes no clicks.
    saved_3dc_ = is_3dc;
    is_3dc = 0;
    PANELT_mouse(-5000.0f, -5000.0f, 0, 0, 0);
    for (const sgl_slot_struct& s : kSlots)
      ASSERT_TRUE(PANELT_gl_load_art(s.slot, s.type, 0));
  }
  void TearDown() override {
    PANELT_mouse(0, 0, 0, 0, 0);
    is_3dc = saved_3dc_;
    cus_dat_1[kThrottle.type] = saved_cus_[0];
    cus_dat_2[kThrottle.type] = saved_cus_[1];
    FM_reset_settings();
    PANEL_reset_settings();
    ins_index = saved_ins_[0];
    ins_type = saved_ins_[1];
    ins_size = saved_size_;
    mnw.win_x = saved_win_[0];
    mnw.win_y = saved_win_[1];
    for (int k = 0; k < 3; ++k) col_rgb[0][k] = saved_col_[k];
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    ren.current_alpha = saved_alpha_;
    ren.night_vision_on = saved_night_;
  }

  // Makes `s` the current slot, its layer sizes those of the loaded art, the window at its centre.
  static void select(const sgl_slot_struct& s) { PANELT_gl_select(s.slot, s.type, s.x, s.y); }

  static void clear_screen() { PANELT_gl_clear_2d(); }

  // One drawing request of a switch slot with the mouse at (dx, dy) from its centre; returns the
  // frame the recorder saw drawn (-1: none) and the screen box of its quad.
  static int draw_switch(const sgl_slot_struct& s, float dx, float dy, int clicked,
                         sgl_box_struct* box) {
    select(s);
    PANELT_mouse(s.x + dx, s.y + dy, clicked, clicked, 0);
    clear_screen();
    panel_recorder_class rec(true);
    update_dashbool(-1, 0);
    glFinish();
    EXPECT_TRUE(rec.faults().empty());
    *box = quad_box(rec, s.slot);
    const auto f = rec.frames_of(s.slot, 0);
    return f.empty() ? -1 : f.back().frame;
  }

  // Frame `f` of the slot's strip drawn on its own at the slot's centre: what the screen must
  // hold when the switch shows that frame.
  static std::vector<std::array<unsigned char, 4>> frame_art(const sgl_slot_struct& s, int f,
                                                             const sgl_box_struct& box) {
    select(s);
    clear_screen();
    panel_recorder_class rec(true);
    plot_ins_overlay(0.0f, 0.0f, 0.0f, f, static_cast<float>(INS_art(s.type).layer[0].frames), 0, 0, 0);
    glFinish();
    return PANELT_gl_pixels(box);
  }

  static sgl_box_struct quad_box(const panel_recorder_class& rec, int slot) {
    return PANELT_gl_quad_box(rec, slot);
  }

  global_guard_class guard_;

 private:
  std::array<int, 2> saved_ins_{};
  float saved_size_ = 1.0f;
  std::array<float, 2> saved_win_{};
  float saved_col_[3] = {};
  std::array<float, 3> saved_light_{};
  float saved_alpha_ = 1.0f;
  int saved_night_ = 0;
  int saved_3dc_ = 0;
  std::array<float, 2> saved_cus_{};
};

TEST_F(SwitchesGl, ClicksShowTheNewFramesArt) {
  struct click_case {
    sgl_slot_struct slot;
    float dx, dy;   // the click, from the slot centre
    int before, after;
  };
  *FM_settings().auto_brake_lvl = 1;
  const click_case cases[] = {
      {kToggle, 4, 4, 0, 1},     // the landing light switched on
      {kSelector, 5, 5, 1, 2},   // the autobrake turned one step up
      {kGear, 0, 5, 0, 1},       // the gear handle put down
      {kToggle, -4, -4, 1, 0},   // and the landing light off again
  };
  flt[0].gear_handle = 0;
  for (const click_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.slot.type << " from frame " << c.before);
    sgl_box_struct box{};
    ASSERT_EQ(draw_switch(c.slot, 500, 500, 0, &box), c.before);
    const auto before = PANELT_gl_pixels(box);
    ASSERT_GT(box.x1 - box.x0, 4);
    ASSERT_GT(box.y1 - box.y0, 4);
    EXPECT_GT(PANELT_gl_inked(box), 0);
    // The click frame already shows the new position.
    sgl_box_struct clicked_box{};
    EXPECT_EQ(draw_switch(c.slot, c.dx, c.dy, 1, &clicked_box), c.after);
    const auto after = PANELT_gl_pixels(clicked_box);
    EXPECT_EQ(clicked_box.x0, box.x0);
    EXPECT_EQ(clicked_box.y1, box.y1);
    // The box changed on screen, and it holds the new frame's art, not the old one's.
    EXPECT_GE(PANELT_gl_differing(before, after), 10);
    EXPECT_EQ(PANELT_gl_differing(after, frame_art(c.slot, c.after, box)), 0);
    EXPECT_GE(PANELT_gl_differing(after, frame_art(c.slot, c.before, box)), 10);
    GL_TEST_expect_no_error();
  }
  EXPECT_EQ(flt[0].lan_lite, 0);
  EXPECT_EQ(*FM_settings().auto_brake_lvl, 2);
  EXPECT_EQ(flt[0].gear_handle, 1);
}

TEST_F(SwitchesGl, DraggingTheThrottleMovesItsHandleUp) {
  flt[0].engn[0].thro_ref = 0.0f;
  flt[0].engn[0].prop_mode = 1;  // running forward
  // Where the handle's art lies: a band around each end of the travel.
  const float hy = 0.5f * tman.tex_dy_vis(INS_layer_ref(0, kThrottle.slot));
  const int x0 = static_cast<int>(kThrottle.x) - 20, x1 = static_cast<int>(kThrottle.x) + 20;
  const sgl_box_struct low = {x0, static_cast<int>(kThrottle.y - kTravel - hy),
                              x1, static_cast<int>(kThrottle.y - kTravel + hy)};
  const sgl_box_struct high = {x0, static_cast<int>(kThrottle.y + kTravel - hy),
                               x1, static_cast<int>(kThrottle.y + kTravel + hy)};
  ASSERT_LT(low.y1, high.y0);  // the two bands do not overlap

  auto draw = [](float dy, int held) {
    select(kThrottle);
    PANELT_mouse(kThrottle.x, kThrottle.y + dy, held, held, 0);
    clear_screen();
    panel_recorder_class rec(true);
    update_econs(0);
    glFinish();
    EXPECT_TRUE(rec.faults().empty());
  };
  draw(500, 0);  // the mouse elsewhere: closed, drawn at the bottom
  EXPECT_GT(PANELT_gl_inked(low), 20);
  EXPECT_EQ(PANELT_gl_inked(high), 0);
  draw(kTravel, 1);  // pressed and held at the top of the travel
  EXPECT_GT(flt[0].engn[0].thro_ref, 0.99f);
  EXPECT_EQ(PANELT_gl_inked(low), 0);
  EXPECT_GT(PANELT_gl_inked(high), 20);
  GL_TEST_expect_no_error();
}

}  // namespace
