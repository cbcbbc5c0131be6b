// The flap handles, indicators and lights, the trim actuators and indicators, the rocket buttons,
// the synchroscope and the autopilot console: records set directly, the mouse through
// PANELT_mouse, what is drawn read back through the recorder.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/flt_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/flaps.h"
#include "panel/panel_loop.h"
#include "panel/rockets.h"
#include "panel/sync_console.h"
#include "panel/trims.h"
#include "panel/trims_internal.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

class CockpitControlsTest : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    FM_reset_settings();
    saved_nav_ = nav;
    nav = nav_struct{};
    for (int t = 149; t <= 153; ++t) saved_cus_[t - 149][0] = cus_dat_1[t];
    for (int t = 149; t <= 153; ++t) saved_cus_[t - 149][1] = cus_dat_2[t];
    TRIM_reset_actuators();
    SYNC_reset();
    mnw.menu_up = -1;
    mnw.totl_time = 100.0f;
    mnw.real_time = 10.0f;
    mnw.prd_FM = 0.05f;
    mnw.puff2 = 0;
    is_3dc = 0;
    ins_esys = 1;
    PANELT_mouse(0, 0, 0, 0, 0);
  }
  void TearDown() override {
    for (int t = 149; t <= 153; ++t) cus_dat_1[t] = saved_cus_[t - 149][0];
    for (int t = 149; t <= 153; ++t) cus_dat_2[t] = saved_cus_[t - 149][1];
    TRIM_reset_actuators();
    SYNC_reset();
    nav = saved_nav_;
    FM_reset_settings();
    is_3dc = 0;
    PANELT_mouse(0, 0, 0, 0, 0);
    panel_draw_test::TearDown();
  }
  // The mouse at (dx, dy) screen pixels from the slot centre.
  static void mouse_at(float dx, float dy, int clicked, int held, int delayed) {
    PANELT_mouse(mnw.win_x + dx, mnw.win_y + dy, clicked, held, delayed);
  }
  std::vector<panel_frame_struct> draw(void (*handler)(), int type, int layer_no = 0) {
    ins_type = type;
    rec_.clear();
    handler();
    EXPECT_TRUE(rec_.faults().empty());
    return rec_.frames_of(5, layer_no);
  }
  static void trim_panel() { update_trims(-1, mnw.delay_dragging); }
  static void rocket_panel() { update_rocket(0, -1, 2.0f * mnw.prd_FM); }

  nav_struct saved_nav_;
  float saved_cus_[5][2] = {};
};

TEST_F(CockpitControlsTest, FlapLightsShowTheirConditionsOnlyWithPower) {
  layer(0, 32, 16, 32, 16);  // two 16 x 16 lamp frames
  struct light_case {
    const char* name;
    int type;
    float req, act, fla1;
    int esys;
    int frame;  // -1: nothing drawn
  };
  const light_case cases[] = {
      {"up light at a sliver of flap", 155, 0, 0, 0.005f, 1, 0},
      {"approach light at a sliver of flap", 156, 0, 0, 0.005f, 1, 0},
      {"up light with the flaps up", 155, 0, 0, 0.0f, 1, 1},
      {"approach light from 0.01", 156, 0, 0, 0.01f, 1, 1},
      {"approach light up to 0.5", 156, 0, 0, 0.5f, 1, 1},
      {"approach light past 0.5", 156, 0, 0, 0.51f, 1, 0},
      {"down light at full flap", 157, 0, 0, 1.0f, 1, 1},
      {"down light short of full", 157, 0, 0, 0.99f, 1, 0},
      {"transit light with the handle reached", 154, 0.5f, 0.5f, 0.5f, 1, 0},
      {"transit light a hair away", 154, 0.5f, 0.5001f, 0.5f, 1, 1},
      {"up light without power", 155, 0, 0, 0.0f, 0, -1},
      {"transit light without power", 154, 1.0f, 0.0f, 0.0f, 0, -1},
  };
  for (const light_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt[0].handle_rat_req = c.req;
    flt[0].handle_rat_act = c.act;
    flt[0].fla1_rat = c.fla1;
    ins_esys = c.esys;
    const auto f = draw(update_flaps, c.type);
    if (c.frame < 0) {
      EXPECT_TRUE(rec_.prims().empty());
      continue;
    }
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].frame, c.frame);
    EXPECT_FLOAT_EQ(f[0].x, 200.0f - 29.0f);  // the lamp left of its legend
    EXPECT_FLOAT_EQ(f[0].y, 300.0f);
  }
}

TEST_F(CockpitControlsTest, FlapIndicatorsFollowTheReachedHandle) {
  // Linear: full at y1 = -12, up at y2 = 12, so half flap sits on the centre line.
  cus_dat_1[153] = -12.0f;
  cus_dat_2[153] = 12.0f;
  layer(0, 24, 6, 32, 8);
  struct linear_case {
    float act, y;
  };
  for (const linear_case& c : {linear_case{0.5f, 300.0f}, linear_case{0.0f, 312.0f},
                               linear_case{1.0f, 288.0f}, linear_case{0.25f, 306.0f}}) {
    SCOPED_TRACE(c.act);
    flt[0].handle_rat_act = c.act;
    flt[0].handle_rat_req = 0.9f;  // the requested position does not move it
    const auto f = draw(update_flaps, 153);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_FLOAT_EQ(f[0].y, c.y);
    EXPECT_FLOAT_EQ(f[0].x, 200.0f);
  }
  // Round: 0 degrees up to 90 at full by default; the aircraft's dial 22 maps 0..0.5 onto 10..110
  // degrees, held at 110 past it.
  cus_dat_1[152] = 0.0f;
  cus_dat_2[152] = 90.0f;
  layer(0, 32, 32, 32, 32);
  struct round_case {
    const char* name;
    int custom;
    float act, angle;
  };
  const round_case rounds[] = {{"default half", 0, 0.5f, 45.0f},
                               {"default full", 0, 1.0f, 90.0f},
                               {"custom quarter", 1, 0.25f, 60.0f},
                               {"custom past its end", 1, 1.0f, 110.0f}};
  for (const round_case& c : rounds) {
    SCOPED_TRACE(c.name);
    veh[0].cus_rnd_use[22] = c.custom;
    veh[0].cus_rnd_lo_val[22] = 0.0f;
    veh[0].cus_rnd_hi_val[22] = 0.5f;
    veh[0].cus_rnd_lo_ang[22] = 10.0f;
    veh[0].cus_rnd_hi_ang[22] = 110.0f;
    flt[0].handle_rat_act = c.act;
    const auto f = draw(update_flaps, 152);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NEAR(f[0].angle, c.angle, 1e-3f);
  }
}

TEST_F(CockpitControlsTest, DraggingAFlapHandleSetsTheRequestFromTheMouseHeight) {
  layer(0, 64, 32, 64, 32);
  struct drag_case {
    const char* name;
    float y1, y2;  // full, up
    float mouse_dy;
    int held;
    float req;
  };
  const drag_case cases[] = {
      {"at the up end", -12, 12, 12, 1, 0.0f},
      {"at the full end", -12, 12, -12, 1, 1.0f},
      {"a quarter down", -12, 12, 6, 1, 0.25f},
      {"past the full end, inside the margin", -12, 12, -20, 1, 1.0f},
      {"hovering only", -12, 12, -12, 0, 0.4f},
      {"zero travel takes the middle", 5, 5, 5, 1, 0.5f},
  };
  for (const drag_case& c : cases) {
    SCOPED_TRACE(c.name);
    cus_dat_1[150] = c.y1;
    cus_dat_2[150] = c.y2;
    flt[0].handle_rat_req = 0.4f;
    mouse_at(0, c.mouse_dy, 0, c.held, c.held);
    draw(update_flaps, 150);
    EXPECT_NEAR(flt[0].handle_rat_req, c.req, 1e-6f);
  }
}

TEST_F(CockpitControlsTest, TrimSquaresMoveTheirAxisOnTheClickAndWhileHeld) {
  layer(0, 200, 20, 256, 32);  // ten 20 x 20 wheel frames
  veh[0].elev_trim_speedrat = 2.0f;
  veh[0].rudd_trim_speedrat = 0.5f;
  veh[0].ailn_trim_speedrat = 1.0f;
  struct square_case {
    const char* name;
    int type;
    float dx, dy;
    float elev, rudd, ailn, rotr;  // after one click frame
  };
  // A click is 0.0005 times the axis's speed ratio; the rotor trim 0.2 x 0.05 s either way.
  const square_case cases[] = {
      {"pitch, upper square", 158, 0, 15, -0.001f, 0, 0, 0.5f},
      {"pitch, lower square", 158, 0, -15, 0.001f, 0, 0, 0.5f},
      {"yaw, left square", 159, -15, 0, 0, -0.00025f, 0, 0.5f},
      {"roll, right square", 160, 15, 0, 0, 0, 0.0005f, 0.5f},
      {"rotor, upper square", 161, 0, 15, 0, 0, 0, 0.49f},
      {"between the squares", 158, 0, 0, 0, 0, 0, 0.5f},
      {"pitch wheel, a yaw square's place", 158, 15, 0, 0, 0, 0, 0.5f},
  };
  for (const square_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt[0].elev_trim = flt[0].rudd_trim = flt[0].ailn_trim = 0.0f;
    flt[0].rotr_trim = 0.5f;
    mouse_at(c.dx, c.dy, 1, 1, 0);
    draw(trim_panel, c.type);
    EXPECT_NEAR(flt[0].elev_trim, c.elev, 1e-7f);
    EXPECT_NEAR(flt[0].rudd_trim, c.rudd, 1e-7f);
    EXPECT_NEAR(flt[0].ailn_trim, c.ailn, 1e-7f);
    EXPECT_NEAR(flt[0].rotr_trim, c.rotr, 1e-6f);
  }
  // Held but not yet past the drag delay: nothing; then 20 frames of 0.05 s held past it move
  // the pitch trim 0.05 per second times its speed ratio.
  flt[0].elev_trim = 0.0f;
  mouse_at(0, -15, 0, 1, 0);
  draw(trim_panel, 158);
  EXPECT_EQ(flt[0].elev_trim, 0.0f);
  for (int k = 0; k < 20; ++k) {
    mnw.real_time += 0.05f;
    mouse_at(0, -15, 0, 1, 1);
    draw(trim_panel, 158);
  }
  EXPECT_NEAR(flt[0].elev_trim, 0.05f * 2.0f, 1e-5f);
  // The rotor trim stays at its end.
  flt[0].rotr_trim = 1.0f;
  mouse_at(0, -15, 1, 1, 0);
  draw(trim_panel, 161);
  EXPECT_EQ(flt[0].rotr_trim, 1.0f);
  // In the 3-D cockpit pass the squares are dead.
  is_3dc = 1;
  flt[0].elev_trim = 0.0f;
  mouse_at(0, 15, 1, 1, 0);
  draw(trim_panel, 158);
  EXPECT_EQ(flt[0].elev_trim, 0.0f);
}

TEST_F(CockpitControlsTest, TheWheelTurnsOnceAFrameAndAKeyTurnsItWithoutAPanel) {
  layer(0, 200, 20, 256, 32);
  // At rest the wheel shows frame 0.
  auto f = draw(trim_panel, 158);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].frame, 0);
  // The pitch-up key with no panel drawn: 20 frames a second over 0.05 s takes the phase from 0
  // back to 8.99 (wrapping over its 9.99); the next pass, still within the step, turns it once
  // more to 7.99, frame 7.
  update_trims(TRIM_PITCH_UP, 1);
  mnw.real_time += 0.05f;
  f = draw(trim_panel, 158);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].frame, 7);
  EXPECT_NEAR(TRIM_actuator(0).phase_rot, 7.99f, 1e-4f);
  // A second pass (or a second wheel) in the same frame does not turn it again.
  f = draw(trim_panel, 158);
  EXPECT_NEAR(TRIM_actuator(0).phase_rot, 7.99f, 1e-4f);
  // Once the step has passed the wheel stands.
  mnw.totl_time += 1.0f;
  mnw.real_time += 0.05f;
  draw(trim_panel, 158);
  EXPECT_NEAR(TRIM_actuator(0).phase_rot, 7.99f, 1e-4f);
}

TEST_F(CockpitControlsTest, TrimIndicatorsScaleByTheLimitOnTheirSide) {
  veh[0].max_trim_elev = 0.3f;
  veh[0].min_trim_elev = 0.4f;
  veh[0].max_trim_rudd = 0.2f;
  veh[0].min_trim_rudd = 0.2f;
  veh[0].max_trim_ailn = 0.1f;
  veh[0].min_trim_ailn = 0.0f;
  struct ind_case {
    const char* name;
    int type;
    float elev, rudd, ailn, rotr;
    float x, y;  // the pointer's centre, screen pixels
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const ind_case cases[] = {
      {"pitch at its maximum", 162, 0.3f, 0, 0, 0, 200, 275},
      {"pitch half way down", 162, -0.2f, 0, 0, 0, 200, 312.5f},
      {"yaw half right", 163, 0, 0.1f, 0, 0, 207.5f, 300},
      {"roll right at its limit", 164, 0, 0, 0.1f, 0, 215, 300},
      {"roll left over a zero limit", 164, 0, 0, -0.05f, 0, 200, 300},
      {"rotor a quarter", 165, 0, 0, 0, 0.25f, 200, 310},
      {"rotor full", 165, 0, 0, 0, 1.0f, 200, 280},
  };
  for (const ind_case& c : cases) {
    SCOPED_TRACE(c.name);
    layer(0, 16, 4, 16, 4);
    flt[0].elev_trim = c.elev;
    flt[0].rudd_trim = c.rudd;
    flt[0].ailn_trim = c.ailn;
    flt[0].rotr_trim = c.rotr;
    const auto f = draw(trim_panel, c.type);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NEAR(f[0].x, c.x, 0.51f);  // unrotated art sits on whole pixels
    EXPECT_NEAR(f[0].y, c.y, 0.51f);
  }
  // A limit that is not a number keeps the pointer at the centre too.
  veh[0].max_trim_elev = nan;
  flt[0].elev_trim = 0.2f;
  const auto f = draw(trim_panel, 162);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_FLOAT_EQ(f[0].y, 300.0f);
}

TEST_F(CockpitControlsTest, ARocketButtonFiresWhileHeld) {
  layer(0, 64, 32, 64, 32);
  struct rocket_case {
    const char* name;
    float dx;
    int held;
    int in_3d;
    bool fires;
  };
  const rocket_case cases[] = {{"held on the button", 0, 1, 0, true},
                               {"held at its edge", 12, 1, 0, true},
                               {"held beside it", 13, 1, 0, false},
                               {"hovering", 0, 0, 0, false},
                               {"held in the 3-D cockpit pass", 0, 1, 1, false}};
  for (const rocket_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt[0].rocket_mode = 0;
    flt[0].rocket_timeout = 0.0f;
    is_3dc = c.in_3d;
    mouse_at(c.dx, 0, 0, c.held, 0);
    const auto f = draw(rocket_panel, 405);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].frame, c.fires ? 1 : 0);
    EXPECT_EQ(flt[0].rocket_mode, c.fires ? 405 : 0);
    // Two flight-model periods past this frame.
    EXPECT_FLOAT_EQ(flt[0].rocket_timeout, c.fires ? 100.1f : 0.0f);
  }
}

TEST_F(CockpitControlsTest, TheSynchroscopeTurnsByTheSpeedDifferenceOnceAFrame) {
  layer(1, 64, 64, 64, 64);
  flt[0].engn[0].tacrad_PROP = 200.0f;
  flt[0].engn[1].tacrad_PROP = 210.0f;
  auto f = draw(update_engine_sync, 625, 1);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NEAR(f[0].angle, 10.0f, 1e-4f);
  // A second pass of the same frame draws the same angle.
  f = draw(update_engine_sync, 625, 1);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NEAR(f[0].angle, 10.0f, 1e-4f);
  // Engine 0 the faster: it turns back, through 0 to 355.
  // (The recorder reads the turn back within +-180 degrees.)
  flt[0].engn[0].tacrad_PROP = 225.0f;
  mnw.real_time += 0.05f;
  EXPECT_NEAR(draw(update_engine_sync, 625, 1).at(0).angle, -5.0f, 1e-3f);
  EXPECT_NEAR(SYNC_angle(), 355.0f, 1e-3f);
  // Alike: it stands.
  flt[0].engn[1].tacrad_PROP = 225.0f;
  mnw.real_time += 0.05f;
  EXPECT_NEAR(draw(update_engine_sync, 625, 1).at(0).angle, -5.0f, 1e-3f);
  EXPECT_NEAR(SYNC_angle(), 355.0f, 1e-3f);
}

// Lamp k shows frame k dark and 14 + k lit.
bool lamp_is_lit(int frame, int k) {
  EXPECT_TRUE(frame == k || frame == 14 + k) << "lamp " << k << " shows frame " << frame;
  return frame == 14 + k;
}

// The console's lamps by their place: (x, y) art pixels from the centre, row by row.
std::set<int> lit_lamps(const std::vector<panel_frame_struct>& frames) {
  const float xs[5] = {-36, -18, 0, 18, 36}, ys[3] = {12, 0, -12};
  std::set<int> lit;
  for (const panel_frame_struct& f : frames) {
    int k = -1;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 5; ++c)
        if (std::fabs(f.x - 200.0f - xs[c]) < 0.6f && std::fabs(f.y - 300.0f - ys[r]) < 0.6f)
          k = r * 5 + c - (r == 2 && c > 0 ? 1 : 0);
    EXPECT_GE(k, 0) << "a lamp drawn off the console's places";
    if (k >= 0 && lamp_is_lit(f.frame, k)) lit.insert(k);
  }
  return lit;
}

TEST_F(CockpitControlsTest, TheConsoleLightsItsLampsByTheModes) {
  layer(0, 448, 12, 512, 16);
  struct console_case {
    const char* name;
    void (*set)();
    std::set<int> lit;
  };
  const console_case cases[] = {
      {"all off", [] {}, {}},
      {"flight director", [] { nav.mode_fdir = 1; }, {0}},
      {"lateral navigation armed", [] { nav.mode_hnav = 18; }, {1, 2}},
      {"lateral navigation captured", [] { nav.mode_hnav = 19; }, {1}},
      {"altitude hold", [] { nav.mode_alt_ = 15; }, {3}},
      {"autopilot running on heading", [] {
         nav.mode_fdir = 2;
         nav.mode_hdng = 11;
       }, {4, 5}},
      {"both navigations armed", [] {
         nav.mode_hnav = 18;
         nav.mode_vnav = 20;
       }, {1, 2, 6}},
      {"both navigations captured", [] {
         nav.mode_hnav = 19;
         nav.mode_vnav = 21;
       }, {1, 6, 7, 8}},
      {"back course and the markers", [] {
         nav.loc_is_back = 1;
         nav.OM_lit = nav.MM_lit = nav.IM_lit = 1;
       }, {10, 11, 12, 13}},
  };
  for (const console_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav = nav_struct{};
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
    c.set();
    const auto f = draw(update_otto_console, 653);
    ASSERT_EQ(f.size(), 14u);
    EXPECT_EQ(lit_lamps(f), c.lit);
  }
  // The lamp test lights all 14, lamp 9 included.
  nav = nav_struct{};
  nav.auto_test_timeout = mnw.totl_time + 1.0f;
  const auto f = draw(update_otto_console, 653);
  std::set<int> all;
  for (int k = 0; k < 14; ++k) all.insert(k);
  EXPECT_EQ(lit_lamps(f), all);
}

TEST_F(CockpitControlsTest, TheAutopilotLampBlinksAfterADisconnect) {
  layer(0, 448, 12, 512, 16);
  nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
  FM_settings().ann_code[3] = 1;
  // The blink flips on each half-second frame, once however many passes draw the console.
  const int puffs[] = {1, 0, 1, 1};
  const bool lit[] = {true, true, false, true};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    mnw.real_time += 0.1f;
    mnw.puff2 = puffs[k];
    EXPECT_EQ(lit_lamps(draw(update_otto_console, 653)).count(4), lit[k] ? 1u : 0u);
    EXPECT_EQ(lit_lamps(draw(update_otto_console, 653)).count(4), lit[k] ? 1u : 0u);
  }
  // Without the disconnect code it stays dark whatever the blink.
  FM_settings().ann_code[3] = 0;
  EXPECT_EQ(lit_lamps(draw(update_otto_console, 653)).count(4), 0u);
}

}  // namespace
