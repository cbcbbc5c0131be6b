// A small autopilot panel of the generated art drawn through the real GL record: the HDG engage
// button, its lamp, the heading selector's display and the master caution. A click on the button
// (its key command answered by a stand-in key handler that toggles heading hold) puts the lit
// frames' art on the screen, the display shows the heading's digits and the caution its lit art.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/annunciators.h"
#include "panel/art_contract.h"
#include "panel/autopilot_panel.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_gl_art.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"

namespace {

struct agl_slot_struct {
  int slot, type, layer;
  float x, y;
};
constexpr agl_slot_struct kApButton = {30, 449, 0, 150, 600};   // HDG engage, 3 frames
constexpr agl_slot_struct kApLamp = {31, 420, 0, 350, 600};     // HDG lamp, 2 frames
constexpr agl_slot_struct kApDisplay = {32, 439, 3, 550, 600};  // heading selector, digit font
constexpr agl_slot_struct kApCaution = {33, 377, 0, 800, 600};  // master caution, 2 frames
constexpr agl_slot_struct kApSlots[] = {kApButton, kApLamp, kApDisplay, kApCaution};
constexpr char kApHeadingKey = 'h';

using agl_box_struct = panelt_gl_box_struct;

// The key handler as far as this panel needs it: the heading key toggles heading hold.
void agl_key(int use_code, int key) {
  if (use_code == 2 && key == kApHeadingKey) nav.mode_hdng = nav.mode_hdng == 11 ? 9 : 11;
}

class AutopilotGl : public ::testing::Test {
 protected:
  void SetUp() override {
    GL_TEST_start_shell();
    saved_ins_ = {ins_index, ins_type, ins_avio, ins_esys};
    saved_win_ = {mnw.win_x, mnw.win_y};
    saved_key_ = mnw.key[11];
    saved_nav_ = nav;
    for (int k = 0; k < 3; ++k) saved_col_[k] = col_rgb[42][k];
    saved_alpha_ = ren.current_alpha;
    saved_3dc_ = is_3dc;
    is_3dc = 0;  // the flat panel: its hot spots live
    FM_reset_settings();
    PANELT_aircraft({});
    nav = nav_struct{};
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
    mnw.key[11] = kApHeadingKey;
    panel_hooks_struct h{};
    h.key_command = agl_key;
    PANEL_set_hooks(h);
    // Lit art in the full lit colour shows its own colours.
    for (int k = 0; k < 3; ++k) col_rgb[42][k] = 1.0f;
    ren.current_alpha = 1.0f;
    ins_size = 1.0f;
    ins_avio = ins_esys = 1;
    mnw.menu_up = -1;
    mnw.totl_time = 0.4f;  // round(2.5 t) = 1: the caution's lit phase
    PANELT_mouse(-5000.0f, -5000.0f, 0, 0, 0);
    for (const agl_slot_struct& s : kApSlots)
      ASSERT_TRUE(PANELT_gl_load_art(s.slot, s.type, s.layer));
  }
  void TearDown() override {
    PANEL_reset_hooks();
    PANELT_mouse(0, 0, 0, 0, 0);
    FM_reset_settings();
    nav = saved_nav_;
    mnw.key[11] = saved_key_;
    ins_index = saved_ins_[0];
    ins_type = saved_ins_[1];
    ins_avio = saved_ins_[2];
    ins_esys = saved_ins_[3];
    mnw.win_x = saved_win_[0];
    mnw.win_y = saved_win_[1];
    for (int k = 0; k < 3; ++k) col_rgb[42][k] = saved_col_[k];
    ren.current_alpha = saved_alpha_;
    is_3dc = saved_3dc_;
  }

  static void select(const agl_slot_struct& s) { PANELT_gl_select(s.slot, s.type, s.x, s.y); }
  static void clear_screen() { PANELT_gl_clear_2d(); }
  // One call of the slot's handler, the mouse at (dx, dy) from its centre; the frame drawn (-1:
  // none) and the screen box of its layer-0 quad.
  static int draw(const agl_slot_struct& s, float dx, float dy, int clicked, agl_box_struct* box,
                  panel_recorder_class* rec) {
    select(s);
    PANELT_mouse(s.x + dx, s.y + dy, clicked, clicked, 0);
    clear_screen();
    if (s.type == kApCaution.type) update_annunciator(0);
    else update_otto();
    glFinish();
    EXPECT_TRUE(rec->faults().empty());
    if (box) *box = quad_box(*rec, s.slot);
    const auto f = rec->frames_of(s.slot, 0);
    return f.empty() ? -1 : f.back().frame;
  }
  // Frame f of the slot's strip on its own: what the screen holds when the slot shows it.
  static std::vector<std::array<unsigned char, 4>> frame_art(const agl_slot_struct& s, int f,
                                                             int lit, const agl_box_struct& box) {
    select(s);
    clear_screen();
    panel_recorder_class rec(true);
    plot_ins_overlay(0.0f, 0.0f, 0.0f, f, static_cast<float>(INS_art(s.type).layer[0].frames), lit,
                     0, 0);
    glFinish();
    return PANELT_gl_pixels(box);
  }
  static agl_box_struct quad_box(const panel_recorder_class& rec, int slot) {
    return PANELT_gl_quad_box(rec, slot);
  }

  global_guard_class guard_;

 private:
  std::array<int, 4> saved_ins_{};
  std::array<float, 2> saved_win_{};
  char saved_key_ = 0;
  nav_struct saved_nav_;
  float saved_col_[3] = {};
  float saved_alpha_ = 1.0f;
  int saved_3dc_ = 0;
};

TEST_F(AutopilotGl, EngagingHeadingHoldLightsTheButtonAndTheLamp) {
  for (const agl_slot_struct& s : {kApButton, kApLamp}) {
    SCOPED_TRACE(s.type);
    agl_box_struct box{};
    panel_recorder_class rec(true);
    ASSERT_EQ(draw(s, 500, 500, 0, &box, &rec), 0);
    ASSERT_GT(box.x1 - box.x0, 4);
    EXPECT_EQ(PANELT_gl_differing(PANELT_gl_pixels(box), frame_art(s, 0, 0, box)), 0);
  }
  // The click: heading hold engaged, the button's lit frame on the screen in the same frame.
  agl_box_struct box{};
  {
    panel_recorder_class rec(true);
    ASSERT_EQ(draw(kApButton, 0, 0, 1, &box, &rec), 1);
    EXPECT_EQ(nav.mode_hdng, 11);
    const auto shown = PANELT_gl_pixels(box);
    EXPECT_EQ(PANELT_gl_differing(shown, frame_art(kApButton, 1, 1, box)), 0);
    EXPECT_GE(PANELT_gl_differing(shown, frame_art(kApButton, 0, 0, box)), 10);
  }
  {
    panel_recorder_class rec(true);
    ASSERT_EQ(draw(kApLamp, 500, 500, 0, &box, &rec), 1);
    const auto shown = PANELT_gl_pixels(box);
    EXPECT_EQ(PANELT_gl_differing(shown, frame_art(kApLamp, 1, 1, box)), 0);
    EXPECT_GE(PANELT_gl_differing(shown, frame_art(kApLamp, 0, 0, box)), 10);
  }
  GL_TEST_expect_no_error();
}

TEST_F(AutopilotGl, TheHeadingDisplayAndTheMasterCautionShow) {
  nav.hdg_hold_mag[0] = 123.0f;
  {
    panel_recorder_class rec(true);
    draw(kApDisplay, 500, 500, 0, nullptr, &rec);
    auto cells = rec.cells_of(kApDisplay.slot, 3);
    std::sort(cells.begin(), cells.end(),
              [](const panel_cell_struct& a, const panel_cell_struct& b) { return a.x < b.x; });
    ASSERT_EQ(cells.size(), 3u);
    const float w = tman.tex_dx_vis(INS_layer_ref(3, kApDisplay.slot)) / 16.0f;
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(cells[k].cell, k + 1);
      // Each digit's cell holds ink on the screen.
      const agl_box_struct b{static_cast<int>(cells[k].x), static_cast<int>(cells[k].y),
                             static_cast<int>(cells[k].x + w), static_cast<int>(cells[k].y + 12)};
      EXPECT_GT(PANELT_gl_inked(b), 3);
    }
  }
  FM_settings().ann_code[0] = 1;
  agl_box_struct box{};
  panel_recorder_class rec(true);
  ASSERT_EQ(draw(kApCaution, 500, 500, 0, &box, &rec), 1);
  const auto shown = PANELT_gl_pixels(box);
  EXPECT_EQ(PANELT_gl_differing(shown, frame_art(kApCaution, 1, 1, box)), 0);
  EXPECT_GE(PANELT_gl_differing(shown, frame_art(kApCaution, 0, 1, box)), 10);
  GL_TEST_expect_no_error();
}

}  // namespace
