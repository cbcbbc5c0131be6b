// The radio altimeters through the panel recorder and the sound stand-in: the minimums callout,
// the decision-height lamp and its shared blink, the decision-height knob, each display, and
// what avionics power takes away.
#include "panel/radalt.h"

#include <gtest/gtest.h>

#include "core/tex_refs.h"
#include "panel/radalt_internal.h"
#include "tests/panel/small_ins_fixture.h"
#include "tests/support/sound_recorder.h"

namespace {

using radalt_test = small_ins_test;

void height_ft(float ft) { flt[0].y_agl_mtr = ft / 3.2808399f; }

size_t callouts() {
  size_t n = 0;
  for (const standin_call_struct& c : STANDIN_calls_of("SOUND_set"))
    if (c.args == std::vector<double>{50, 1, 1}) ++n;
  return n;
}

TEST_F(radalt_test, CalloutOncePerDescentThroughDecisionHeight) {
  nav.radalt_bug_ft = 200.0f;
  struct step_case {
    float ft;
    size_t calls_after;
  };
  // Starts on the ground: nothing until the aircraft has been above DH once.
  const step_case steps[] = {{0, 0},    {150, 0}, {1000, 0}, {300, 0}, {190, 1},
                             {100, 1},  {50, 1},  {250, 1},  {199, 2}, {0, 2}};
  slot(543);
  for (const step_case& s : steps) {
    SCOPED_TRACE(s.ft);
    height_ft(s.ft);
    update_radalt();
    EXPECT_EQ(callouts(), s.calls_after);
    next_frame();
  }
}

TEST_F(radalt_test, LampSteadyBelowDecisionHeightAndBlinksOncePerFrameWithTwoInstruments) {
  nav.radalt_bug_ft = 200.0f;
  RADALT_state().flash_2500 = 0;
  height_ft(0.0f);
  // On the ground below DH the lamp is on every frame, blink phase or not.
  for (int k = 0; k < 4; ++k) {
    rec_.clear();
    mnw.puff2 = k % 2;
    update_type(543);
    EXPECT_EQ(frames(0).size(), 1u) << k;
    next_frame();
  }
  // Above DH and blinking: two radio altimeters on the panel each frame, the pulse every frame.
  RADALT_state().flash_2500 = 1;
  height_ft(1500.0f);
  std::vector<int> lit;
  for (int k = 0; k < 4; ++k) {
    rec_.clear();
    mnw.puff2 = 1;
    update_type(543);
    const size_t a = frames(0).size();
    rec_.clear();
    update_type(544);
    size_t b = 0;  // 544: the lamp is frame 0 of layer 1, the tape's bug frame 1
    for (const panel_frame_struct& f : frames(1)) b += f.frame == 0 ? 1 : 0;
    EXPECT_EQ(a > 0, b > 0) << k;
    lit.push_back(a > 0 ? 1 : 0);
    next_frame();
  }
  EXPECT_EQ(lit, (std::vector<int>{1, 0, 1, 0}));
  // A click on the lamp stops the blinking.
  mouse_at(-41.0f, 42.0f, 1, 1, 0);
  update_type(543);
  EXPECT_EQ(RADALT_state().flash_2500, 0);
  EXPECT_EQ(mnw.cursor_type, 10);
}

TEST_F(radalt_test, DescentThroughTwoAndAHalfThousandStartsTheBlink) {
  nav.radalt_bug_ft = 0.0f;
  RADALT_state() = radalt_state_struct{0, 0, 0, 0};
  struct step_case {
    float ft;
    int powered, flash;
  };
  const step_case steps[] = {{3000, 1, 0}, {2400, 0, 0}, {3000, 1, 0}, {2400, 1, 1}};
  for (const step_case& s : steps) {
    SCOPED_TRACE(s.ft);
    EXPECT_EQ(RADALT_logic(&RADALT_state(), s.ft, 0.0f, s.powered), 0);
    EXPECT_EQ(RADALT_state().flash_2500, s.flash);
  }
}

TEST_F(radalt_test, DecisionHeightKnob) {
  slot(543);
  nav.radalt_bug_ft = 480.0f;
  // Held in the upper half: 100 ft a second to 500, then 500 ft a second, at most 2,500.
  const float expect[] = {485, 490, 495, 500, 525, 550};
  for (float e : expect) {
    mouse_at(48.0f, -42.0f, 0, 1, 1);
    update_radalt();
    EXPECT_NEAR(nav.radalt_bug_ft, e, 1e-3f);
    EXPECT_EQ(mnw.cursor_type, 3);
    next_frame();
  }
  nav.radalt_bug_ft = 2490.0f;
  for (int k = 0; k < 3; ++k) {
    mouse_at(48.0f, -42.0f, 0, 1, 1);
    update_radalt();
  }
  EXPECT_EQ(nav.radalt_bug_ft, 2500.0f);
  struct click_case {
    float start, dx;
    float after;
    int cursor;
  };
  const click_case clicks[] = {{200, 5, 210, 3}, {200, -5, 190, 2}, {5, -5, 0, 2}};
  for (const click_case& c : clicks) {
    SCOPED_TRACE(c.after);
    nav.radalt_bug_ft = c.start;
    mouse_at(43.0f + c.dx, -47.0f + c.dx, 1, 1, 0);
    update_radalt();
    EXPECT_EQ(nav.radalt_bug_ft, c.after);
    EXPECT_EQ(mnw.cursor_type, c.cursor);
  }
  // Unpowered: the knob still moves DH; no lamp, no callout, the needle at 0.
  ins_avio = 0;
  rec_.clear();
  height_ft(100.0f);
  nav.radalt_bug_ft = 200.0f;
  mouse_at(48.0f, -42.0f, 1, 1, 0);
  update_radalt();
  EXPECT_EQ(nav.radalt_bug_ft, 210.0f);
  EXPECT_TRUE(frames(0).empty());
  EXPECT_EQ(callouts(), 0u);
  const std::vector<float> a = angles(1);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0], 0.0f);
}

TEST_F(radalt_test, DisplaysAndTheirLimits) {
  struct scale_case {
    float v, angle;
  };
  const scale_case scale[] = {{0, 0}, {250, 82.5f}, {500, 165}, {2000, 239}, {2500, 263.6667f}};
  for (const scale_case& c : scale) {
    SCOPED_TRACE(c.v);
    EXPECT_NEAR(RADALT_scale(c.v), c.angle, 1e-3f);
  }
  nav.radalt_bug_ft = 200.0f;
  RADALT_state().flash_2500 = 0;
  // 543 stops at 2,500 ft.
  height_ft(4000.0f);
  update_type(543);
  std::vector<float> a = angles(1);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_TRUE(same_direction(a[0], 263.6667f, 0.01f));
  EXPECT_TRUE(same_direction(a[1], 66.0f, 0.01f));  // the bug at 200 ft
  // 544 reads to 2,600 ft: the strip's centre texel row is the height on a 1:1 tape entry.
  float saved[4] = {t_bot_tape[4][0], t_top_tape[4][0], v_bot_tape[4][0], v_top_tape[4][0]};
  t_bot_tape[4][0] = 0.0f, t_top_tape[4][0] = 3000.0f;
  v_bot_tape[4][0] = 0.0f, v_top_tape[4][0] = 3000.0f;
  layer(0, 32, 3000, 32, 4096);
  for (float ft : {1200.0f, 2600.0f}) {
    SCOPED_TRACE(ft);
    rec_.clear();
    height_ft(ft + (ft > 2000.0f ? 1000.0f : 0.0f));
    update_type(544);
    const std::vector<panel_quad_struct> q = rec_.quads_on(INS_layer_ref(0, 5));
    ASSERT_EQ(q.size(), 1u);
    const float t = 0.5f * (q[0].v[0].t + q[0].v[1].t) * 4096.0f;
    EXPECT_NEAR(t, ft, 0.5f);
  }
  t_bot_tape[4][0] = saved[0], t_top_tape[4][0] = saved[1];
  v_bot_tape[4][0] = saved[2], v_top_tape[4][0] = saved[3];
  // 545 blanks its height from 2,500 ft but keeps showing DH; unpowered it shows nothing.
  struct dig_case {
    float ft;
    int power;
    std::vector<int> cells;
  };
  const dig_case digs[] = {{1234.0f, 1, {1, 2, 3, 4, 14, 2, 0, 0}},
                           {2499.0f, 1, {2, 4, 9, 9, 14, 2, 0, 0}},
                           {2500.0f, 1, {14, 2, 0, 0}},
                           {1234.0f, 0, {}}};
  for (const dig_case& d : digs) {
    SCOPED_TRACE(d.ft);
    rec_.clear();
    ins_avio = d.power;
    height_ft(d.ft + 0.01f);
    update_type(545);
    EXPECT_EQ(cells(), d.cells);
  }
}

}  // namespace
