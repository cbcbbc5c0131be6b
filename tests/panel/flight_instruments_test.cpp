// The flight instruments through the panel recorder: attitude indicators, altimeters, turn and
// slip, vertical speed, directional gyros and course deviation indicators. Expected values are
// worked by hand in the comments (screen pixels: the slot's centre is at (200, 300), size 1).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/nav_struct.h"
#include "core/hl_types.h"
#include "core/tex_refs.h"
#include "panel/altimeter.h"
#include "panel/attitude.h"
#include "panel/dg_cdi.h"
#include "panel/hot_spots.h"
#include "panel/knobs.h"
#include "panel/knobs_internal.h"
#include "panel/panel_loop.h"
#include "panel/turn_slip.h"
#include "panel/vsi.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

constexpr float kX0 = 200.0f, kY0 = 300.0f;  // the slot's centre on the screen
constexpr int kSlot = 5;

// The recorder gives angles within one turn; a and b name the same direction within tol.
::testing::AssertionResult fi_same_angle(float a, float b, float tol = 0.01f) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  if (std::fabs(d) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}

class flight_instruments_test : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    nav_saved_ = nav;
    con_saved_ = con;
    flt_saved_ = flt[0];
    fd_saved_ = net.getting_FD;
    std::memcpy(tape_[0], t_bot_tape, sizeof tape_[0]);
    std::memcpy(tape_[1], t_top_tape, sizeof tape_[0]);
    std::memcpy(tape_[2], v_bot_tape, sizeof tape_[0]);
    std::memcpy(tape_[3], v_top_tape, sizeof tape_[0]);
    std::memcpy(cus_[0], cus_dat_1, sizeof cus_[0]);
    std::memcpy(cus_[1], cus_dat_2, sizeof cus_[0]);
    std::memcpy(cus_[2], cus_dat_3, sizeof cus_[0]);
    std::memcpy(cus_[3], cus_dat_4, sizeof cus_[0]);
    std::memcpy(scroll_[0], s_lft_scroll, sizeof scroll_[0]);
    std::memcpy(scroll_[1], s_rgt_scroll, sizeof scroll_[0]);
    std::memcpy(scroll_[2], t_bot_scroll, sizeof scroll_[0]);
    std::memcpy(scroll_[3], t_top_scroll, sizeof scroll_[0]);
    power_[0] = ins_avio, power_[1] = ins_copi01, power_[2] = ins_emer01, power_[3] = is_3dc;
    ins_avio = 1;
    ins_copi01 = ins_emer01 = 0;
    is_3dc = 0;
    std::memset(&nav, 0, sizeof nav);
    std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    net.getting_FD = 0;
    mnw.menu_up = -1;
    mnw.prd_FM = 0.05f;
    mnw.real_time = 1.0f;
    PANELT_mouse(0, 0, 0, 0, 0);
    // Pitch ladders: 480 pixels over 180 degrees, 8/3 pixels a degree.
    for (int e = 0; e < INS_TAPE_ENTRIES; ++e) {
      t_bot_tape[e][0] = 16, t_top_tape[e][0] = 496;
      v_bot_tape[e][0] = -90, v_top_tape[e][0] = 90;
    }
    for (int t = 0; t < INS_CUS_TYPES; ++t) cus_dat_1[t] = cus_dat_2[t] = cus_dat_3[t] = cus_dat_4[t] = 0;
    // Square 128-pixel layers (the bezel's opening: 63 pixels each way of the centre); the
    // course indicators' strip of six frames.
    for (int L = 0; L < 4; ++L) layer(L, 128, 128, 128, 128);
    AH_reset_filters();
    RHE_forget_bad_settings();
    // The whole-degree tables as start-up fills them.
    for (int d = 0; d <= 360; ++d) {
      lookup_sin[d] = static_cast<float>(std::sin(d * 3.14159265358979 / 180.0));
      lookup_cos[d] = static_cast<float>(std::cos(d * 3.14159265358979 / 180.0));
    }
  }
  void TearDown() override {
    nav = nav_saved_;
    con = con_saved_;
    flt[0] = flt_saved_;
    net.getting_FD = fd_saved_;
    std::memcpy(t_bot_tape, tape_[0], sizeof tape_[0]);
    std::memcpy(t_top_tape, tape_[1], sizeof tape_[0]);
    std::memcpy(v_bot_tape, tape_[2], sizeof tape_[0]);
    std::memcpy(v_top_tape, tape_[3], sizeof tape_[0]);
    std::memcpy(cus_dat_1, cus_[0], sizeof cus_[0]);
    std::memcpy(cus_dat_2, cus_[1], sizeof cus_[0]);
    std::memcpy(cus_dat_3, cus_[2], sizeof cus_[0]);
    std::memcpy(cus_dat_4, cus_[3], sizeof cus_[0]);
    std::memcpy(s_lft_scroll, scroll_[0], sizeof scroll_[0]);
    std::memcpy(s_rgt_scroll, scroll_[1], sizeof scroll_[0]);
    std::memcpy(t_bot_scroll, scroll_[2], sizeof scroll_[0]);
    std::memcpy(t_top_scroll, scroll_[3], sizeof scroll_[0]);
    ins_avio = power_[0], ins_copi01 = power_[1], ins_emer01 = power_[2], is_3dc = power_[3];
    AH_reset_filters();
    RHE_forget_bad_settings();
    panel_draw_test::TearDown();
  }

  // Makes the fixture's slot the given type (the recorder decodes frames by it).
  void slot_type(int t) {
    ins_type = t;
    veh[0].ins_type[kSlot] = t;
  }
  std::vector<panel_frame_struct> frames(int L) const { return rec_.frames_of(kSlot, L); }
  // The drawn frames of layer L with frame number f.
  std::vector<panel_frame_struct> frames(int L, int f) const {
    std::vector<panel_frame_struct> out;
    for (const panel_frame_struct& p : rec_.frames_of(kSlot, L))
      if (p.frame == f) out.push_back(p);
    return out;
  }
  // The mouse over art position (x, y) of the slot for one frame.
  void mouse_at(float x, float y, int clicked, int held, int delayed) {
    PANELT_mouse(kX0 + x, kY0 + y, clicked, held, delayed);
  }
  void next_frame() { mnw.real_time += 0.05f; }

  static constexpr float kPpd = 480.0f / 180.0f;
  static constexpr float kClip = 63.0f;

 private:
  nav_struct nav_saved_{};
  con_struct con_saved_{};
  flt_struct flt_saved_;
  int fd_saved_ = 0;
  float tape_[4][INS_TAPE_ENTRIES][INS_TAPE_ROWS] = {};
  float cus_[4][INS_CUS_TYPES] = {};
  float scroll_[4][INS_SCROLL_ENTRIES][INS_SCROLL_ROWS] = {};
  int power_[4] = {};
};

// ---- attitude -----------------------------------------------------------------------------------

TEST_F(flight_instruments_test, HorizonCardFollowsPitchAndBankWithinItsLimit) {
  slot_type(526);  // vacuum gyro 0
  struct card_case {
    float pitch, bank;
    float x, y, angle;  // art pixels from the centre; the card turns by -bank
  };
  const float p = kPpd;
  const card_case cases[] = {
      {10, 30, 10 * p * 0.5f, -10 * p * 0.8660254f, -30},  // nose up, right bank
      {70, 0, 0, -55 * p, 0},                              // held at 55 degrees
      {-80, 0, 0, 55 * p, 0},
      {0, -45, 0, 0, 45},
  };
  for (const card_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " bank " << c.bank);
    rec_.clear();
    flt[0].ind_the_deg[0] = c.pitch;
    flt[0].ind_phi_deg[0] = c.bank;
    update_art_horiz();
    const auto card = frames(0);
    ASSERT_EQ(card.size(), 1u);
    EXPECT_NEAR(card[0].x, kX0 + c.x, 1e-3f);
    EXPECT_NEAR(card[0].y, kY0 + c.y, 1e-3f);
    EXPECT_TRUE(fi_same_angle(card[0].angle, c.angle));
    const auto pointer = frames(2);
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_TRUE(fi_same_angle(pointer[0].angle, c.angle));
    EXPECT_TRUE(rec_.faults().empty());
  }
  // The same limit holds the ball: its pitch turn is 55 degrees.
  slot_type(531);
  rec_.clear();
  flt[0].ind_the_deg[2] = 70.0f;
  update_art_horiz();
  bool pitched = false;
  for (const panel_call_struct& c : rec_.calls_named("rotate"))
    if (c.args[1] == 1.0f) pitched = c.args[0] == 55.0f;
  EXPECT_TRUE(pitched);
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(flight_instruments_test, PitchScaleOfAnEqualRowLeavesTheCardCentred) {
  struct ppd_case {
    float t_bot, t_top, v_bot, v_top, ppd;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const ppd_case cases[] = {
      {16, 496, -90, 90, 480.0f / 180.0f}, {0, 100, 10, 10, 0}, {0, inf, 0, 10, 0},
      {0, 100, -inf, inf, 0},               {0, 1e30f, 1e-30f, 2e-30f, 0},
  };
  for (const ppd_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t_bot << " " << c.t_top << " " << c.v_bot << " " << c.v_top);
    t_bot_tape[10][0] = c.t_bot, t_top_tape[10][0] = c.t_top;
    v_bot_tape[10][0] = c.v_bot, v_top_tape[10][0] = c.v_top;
    EXPECT_FLOAT_EQ(AH_pitch_ppd(10), c.ppd);
  }
  // Drawn: the card of type 526 (entry 10) stays at the centre for any pitch.
  slot_type(526);
  flt[0].ind_the_deg[0] = 30.0f;
  update_art_horiz();
  const auto card = frames(0);
  ASSERT_EQ(card.size(), 1u);
  EXPECT_FLOAT_EQ(card[0].y, kY0);
  EXPECT_TRUE(rec_.faults().empty());
  EXPECT_FLOAT_EQ(AH_pitch_ppd(-1), 0.0f);
  EXPECT_FLOAT_EQ(AH_pitch_ppd(INS_TAPE_ENTRIES), 0.0f);
}

TEST_F(flight_instruments_test, FlightDirectorParksItsBarsWhenOff) {
  struct fd_case {
    const char* name;
    int sc, dc;
    std::vector<panel_frame_struct> bars;  // frame, art x, art y
  };
  const float p = kPpd;
  const fd_case cases[] = {
      {"single cue", 1, 0, {{2, 0, -30 * p, 0}}},
      {"double cue", 0, 1, {{3, -30 * p, 0, 0}, {4, 0, -30 * p, 0}}},
      {"none", 0, 0, {}},
  };
  slot_type(523);
  mnw.prd_FM = 1.0f;  // k = 0.3: after 80 frames the bars are within 1e-12 of their targets
  for (const fd_case& c : cases) {
    SCOPED_TRACE(c.name);
    AH_reset_filters();
    veh[0].has_SC_fd = c.sc;
    veh[0].has_DC_fd = c.dc;
    for (int n = 0; n < 80; ++n) {
      next_frame();
      rec_.clear();
      update_art_horiz();
    }
    std::vector<panel_frame_struct> got;
    for (const panel_frame_struct& f : frames(1))
      if (f.frame >= 2 && f.frame <= 4) got.push_back(f);
    ASSERT_EQ(got.size(), c.bars.size());
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].frame, c.bars[k].frame);
      EXPECT_NEAR(got[k].x, kX0 + c.bars[k].x, 0.5f);
      EXPECT_NEAR(got[k].y, kY0 + c.bars[k].y, 0.5f);
    }
    // The miniature airplane: frame 1 with a single-cue director, else 0.
    EXPECT_EQ(frames(1, c.sc ? 1 : 0).size(), 1u);
  }
}

TEST_F(flight_instruments_test, TwoHorizonsInOneFrameAdvanceTheFilterOnce) {
  veh[0].has_DC_fd = 1;
  nav.mode_fdir = 1;
  nav.mode_hdng = 11;  // heading mode: the lateral command is live
  nav.mode_alt_ = 15;
  nav.fd_roll = 20.0f;
  nav.fd_ptch = 10.0f;
  mnw.prd_FM = 1.0f;
  // One step from 0 with k = 0.3: roll 6, pitch 3 degrees, however many horizons draw.
  for (int type : {523, 527}) {
    slot_type(type);
    update_art_horiz();
  }
  const auto roll = frames(1, 3), pitch = frames(1, 4);
  ASSERT_EQ(roll.size(), 2u);
  ASSERT_EQ(pitch.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(roll[k].x, kX0 + 6.0f * kPpd, 1.0f);
    EXPECT_NEAR(pitch[k].y, kY0 + 3.0f * kPpd, 1.0f);
  }
  // The next frame steps again: 6 + 0.3 (20 - 6) = 10.2.
  next_frame();
  rec_.clear();
  update_art_horiz();
  ASSERT_EQ(frames(1, 3).size(), 1u);
  EXPECT_NEAR(frames(1, 3)[0].x, kX0 + 10.2f * kPpd, 1.0f);
  // The filter step itself, and commands beyond the limits.
  EXPECT_FLOAT_EQ(AH_fd_step(10.0f, 20.0f, 0.5f), 11.5f);
  EXPECT_FLOAT_EQ(AH_fd_step(10.0f, std::nanf(""), 0.5f), 0.0f);
}

TEST_F(flight_instruments_test, CourseHorizonFollowsTheHsiSource) {
  slot_type(237);
  struct cdi_case {
    const char* name;
    int hsisel;
    int types[5];  // nav_type of receivers 0..4
    bool loc, gs;
    float x, y;  // pointer offsets, art pixels
  };
  // hdef 1.25 dots of receiver 0, 2.5 of receiver 4; vdef 1 dot of receiver 0.
  const float half = kClip * 0.5f;
  const cdi_case cases[] = {
      {"VOR on NAV1", 0, {3, 0, 0, 0, 0}, true, false, half * 1.25f / 2.5f, 0},
      {"ILS on NAV1", 0, {4, 0, 0, 0, 0}, true, true, half * 1.25f / 2.5f, -half / 2.5f},
      {"nothing received", 0, {0, 0, 0, 0, 0}, false, false, 0, 0},
      {"GPS", 2, {3, 0, 0, 0, 4}, true, false, half, 0},
      {"hostile selector reads NAV1", 7, {3, 0, 0, 0, 0}, true, false, half * 1.25f / 2.5f, 0},
      {"negative selector reads NAV1", -1, {4, 0, 0, 0, 0}, true, true, half * 0.5f, -half / 2.5f},
  };
  for (const cdi_case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    nav.HSIsel[0] = c.hsisel;
    for (int r = 0; r < 5; ++r) nav.nav_type[r] = c.types[r];
    nav.hdef_dots[0][0] = 1.25f, nav.hdef_dots[4][0] = 2.5f;
    nav.vdef_dots[0][0] = 1.0f, nav.vdef_dots[4][0] = 2.0f;
    update_art_horiz();
    const auto loc = frames(1, 3), gs = frames(1, 4);
    ASSERT_EQ(loc.size(), c.loc ? 1u : 0u);
    ASSERT_EQ(gs.size(), c.gs ? 1u : 0u);
    if (c.loc) EXPECT_NEAR(loc[0].x, kX0 + c.x, 1e-3f);
    if (c.gs) EXPECT_NEAR(gs[0].y, kY0 + c.y, 1e-3f);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(flight_instruments_test, GyroFlagSwingsOutAsTheDriveFails) {
  slot_type(525);  // vacuum gyro 0, with a flag
  flt[0].gyr_force[0] = 0.1f;
  mnw.prd_FM = 0.05f;
  // From 0 toward +45 by 5 % a frame: 2.25, then 2.25 + 0.05 (45 - 2.25) = 4.3875; a second
  // draw in the same frame does not step.
  const float want[] = {2.25f, 4.3875f, 4.3875f};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    if (n < 2) next_frame();
    rec_.clear();
    update_art_horiz();
    const auto flag = frames(1, 5);
    ASSERT_EQ(flag.size(), 1u);
    EXPECT_TRUE(fi_same_angle(flag[0].angle, want[n], 1e-3f));
    EXPECT_NEAR(flag[0].y, kY0 - 0.5f * kClip, 1e-3f);
  }
  // Drive back: toward -45.
  EXPECT_FLOAT_EQ(AH_flag_step(4.0f, 0.25f, 0.5f), -20.5f);
  EXPECT_FLOAT_EQ(AH_flag_step(4.0f, 0.3f, 2.0f), -45.0f);  // a long frame cannot overshoot
  // Which types show a flag: 524 does, 528 does not, the glass ones never.
  struct flag_case {
    int type;
    bool flag;
  };
  const flag_case types[] = {{523, false}, {524, true}, {525, true}, {526, true}, {527, true},
                             {528, false}, {529, false}, {530, false}, {531, false}};
  for (const flag_case& c : types) {
    SCOPED_TRACE(c.type);
    slot_type(c.type);
    rec_.clear();
    update_art_horiz();
    EXPECT_EQ(!frames(1, 5).empty(), c.flag);
  }
}

TEST_F(flight_instruments_test, GlassHorizonsFollowPowerAndFailures) {
  struct gate_case {
    const char* name;
    int avio;
    int fail;  // failure item set failed, -1 none
    bool anything, only_failed_picture;
  };
  const gate_case cases[] = {
      {"powered", 1, -1, true, false},
      {"no avionics power", 0, -1, false, false},
      {"display failed", 1, 14, false, false},
      {"attitude failed", 1, 9, true, true},
  };
  for (int type : {520, 521, 522, 236, 237}) {
    slot_type(type);
    for (const gate_case& c : cases) {
      SCOPED_TRACE(testing::Message() << type << " " << c.name);
      rec_.clear();
      std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
      if (c.fail >= 0) flt[0].fail_stat[c.fail] = FLT_FAILED;
      ins_avio = c.avio;
      update_art_horiz();
      EXPECT_EQ(!rec_.prims().empty(), c.anything);
      if (c.only_failed_picture) {
        const auto all = frames(1);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].frame, 5);
        EXPECT_TRUE(frames(0).empty());
        EXPECT_TRUE(frames(3).empty());
      }
    }
  }
  // A dial without power still draws.
  slot_type(527);
  ins_avio = 0;
  rec_.clear();
  update_art_horiz();
  EXPECT_EQ(frames(0).size(), 1u);
}

TEST_F(flight_instruments_test, BallAndGlobeDrawInThreeDAndComeBackToTwoD) {
  struct sphere_case {
    int type;
    bool silhouette;
  };
  for (const sphere_case& c : {sphere_case{531, false}, sphere_case{532, true}}) {
    SCOPED_TRACE(c.type);
    slot_type(c.type);
    rec_.clear();
    flt[0].ind_psi_mag[2] = 30.0f;
    flt[0].dob_lat = 34.0;
    flt[0].dob_lon = -117.0;
    update_art_horiz();
    const auto views = rec_.calls_named("viewport");
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].args[0], 3.0f);
    // The 3-D view covers the clip box: 63 pixels each way of the centre, near 1, far 7, zoom 10.
    EXPECT_FLOAT_EQ(views[0].args[5], kX0 - kClip);
    EXPECT_FLOAT_EQ(views[0].args[8], kY0 + kClip);
    EXPECT_FLOAT_EQ(views[0].args[11], 10.0f);
    EXPECT_EQ(views[1].args[0], 2.0f);
    // The sphere: bands of quad strips whose every vertex is the point of the unit sphere its
    // texture coordinate names (s: longitude over 360, t: latitude from the bottom pole over 180;
    // the layer fills its texture here), covering the whole image from pole to pole.
    int bands = 0;
    float t_lo = 1.0f, t_hi = 0.0f, s_hi = 0.0f;
    for (const panel_prim_struct& p : rec_.prims()) {
      if (!p.three_d) continue;
      ++bands;
      EXPECT_EQ(p.mode, PANEL_GL_QUAD_STRIP);
      for (const panel_vertex_struct& v : p.v) {
        const double mu = v.s * 2.0 * 3.14159265358979, lam = v.t * 3.14159265358979;
        EXPECT_NEAR(v.x, std::sin(mu) * std::sin(lam), 1e-4);
        EXPECT_NEAR(v.y, -std::cos(lam), 1e-4);
        t_lo = std::fmin(t_lo, v.t), t_hi = std::fmax(t_hi, v.t), s_hi = std::fmax(s_hi, v.s);
      }
    }
    EXPECT_EQ(bands, 9);
    EXPECT_FLOAT_EQ(t_lo, 0.0f);
    EXPECT_FLOAT_EQ(t_hi, 1.0f);
    EXPECT_FLOAT_EQ(s_hi, 1.0f);
    // After the sphere every quad is on the screen again: the bank pointer at the centre.
    const auto pointer = frames(2);
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_NEAR(pointer[0].x, kX0, 1e-3f);
    EXPECT_NEAR(pointer[0].y, kY0, 1e-3f);
    EXPECT_FALSE(rec_.in_3d());
    EXPECT_TRUE(rec_.faults().empty());
    // The globe: the aircraft's silhouette, 20 x 20 screen pixels turned by the heading, and no
    // airplane symbol.
    const auto shadow = rec_.quads_on(GEO_REF_SHADOW);
    ASSERT_EQ(shadow.size(), c.silhouette ? 1u : 0u);
    EXPECT_EQ(frames(1, 0).empty(), c.silhouette);
    if (c.silhouette) {
      const panel_quad_struct& q = shadow[0];
      const float ex = q.v[3].x - q.v[0].x, ey = q.v[3].y - q.v[0].y;
      EXPECT_NEAR(std::hypot(ex, ey), 20.0f, 1e-3f);
      EXPECT_NEAR(-std::atan2(ey, ex) * 180.0f / 3.14159265f, 30.0f, 1e-3f);
      EXPECT_NEAR((q.v[0].x + q.v[2].x) * 0.5f, kX0, 1e-3f);
    }
  }
}

TEST_F(flight_instruments_test, AdjustKnobMovesTheMiniatureAirplane) {
  struct knob_case {
    int type;
    float x, y;  // knob centre, art pixels
  };
  const knob_case cases[] = {{524, 0.8f * kClip, -0.8f * kClip},
                             {526, 0.8f * kClip, -0.8f * kClip},
                             {528, 0.8f * kClip, -0.8f * kClip},
                             {530, kClip, -1.05f * kClip}};
  for (const knob_case& c : cases) {
    SCOPED_TRACE(c.type);
    slot_type(c.type);
    nav.ah_adjust[0] = 0.0f;
    mouse_at(c.x + 3, c.y + 3, 1, 1, 0);  // upper-right half: up one step
    update_art_horiz();
    EXPECT_FLOAT_EQ(nav.ah_adjust[0], 1.0f);
    rec_.clear();
    mouse_at(0, 0, 0, 0, 0);
    update_art_horiz();
    const auto plane = frames(1, 0);
    ASSERT_EQ(plane.size(), 1u);
    EXPECT_NEAR(plane[0].y, kY0 + 1.0f, 1e-3f);
  }
}

// ---- altimeter ----------------------------------------------------------------------------------

TEST_F(flight_instruments_test, AltimeterNeedlesTurnOncePerThousandTenThousandAndHundredThousand) {
  struct alt_case {
    const char* name;
    int custom;
    float lo, hi, lo_ang, hi_ang;
    float h;
    float a100, a1000, a10000;
  };
  const float nan = std::nanf("");
  const alt_case cases[] = {
      {"plain", 0, 0, 0, 0, 0, 1250, 450, 45, 4.5f},
      {"plain, below sea level", 0, 0, 0, 0, 0, -500, -180, -18, -1.8f},
      // k = 360 / 1000: a100 = 0 + 1250 k, a1000 = 125 k, a10000 = 12.5 k.
      {"custom", 1, 0, 1000, 0, 360, 1250, 450, 45, 4.5f},
      {"custom offset", 1, 500, 1500, 10, 190, 1000, 190, 28, 11.8f},
      {"custom with equal ends", 1, 1000, 1000, 20, 300, 1250, 20, 20, 20},
      {"custom with a NaN end", 1, nan, 1000, 20, 300, 1250, 20, 20, 20},
      {"non-finite altitude", 0, 0, 0, 0, 0, nan, 0, 0, 0},
  };
  slot_type(536);
  for (const alt_case& c : cases) {
    SCOPED_TRACE(c.name);
    veh_struct& v = veh[0];
    v.cus_rnd_use[3] = c.custom;
    v.cus_rnd_lo_val[3] = c.lo, v.cus_rnd_hi_val[3] = c.hi;
    v.cus_rnd_lo_ang[3] = c.lo_ang, v.cus_rnd_hi_ang[3] = c.hi_ang;
    float a[3];
    ALT_needle_angles(c.h, a);
    EXPECT_NEAR(a[0], c.a100, 1e-3f);
    EXPECT_NEAR(a[1], c.a1000, 1e-3f);
    EXPECT_NEAR(a[2], c.a10000, 1e-3f);
    rec_.clear();
    flt[0].ind_h_ft[0] = c.h;
    update_altitude();
    // Drawn as frames 2, 1, 0 of layer 1, each turned by its angle.
    const auto needles = frames(1);
    ASSERT_EQ(needles.size(), 3u);
    EXPECT_TRUE(fi_same_angle(needles[0].angle, c.a10000, 1e-2f));
    EXPECT_TRUE(fi_same_angle(needles[1].angle, c.a1000, 1e-2f));
    EXPECT_TRUE(fi_same_angle(needles[2].angle, c.a100, 1e-2f));
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(flight_instruments_test, AltimeterKnobTurnsItsSidesSetting) {
  struct knob_case {
    const char* name;
    int type, side;
    float start;
    float dx, dy;  // mouse offset from the knob's centre
    int clicked, delayed;
    float want;
    int cursor;
  };
  const float nan = std::nanf("");
  // 536's knob is at (50, -55); 537 has two, (-50, -53) and (50, -53), on the same setting.
  const knob_case cases[] = {
      {"click up", 536, 0, 29.92f, 4, 4, 1, 0, 29.925f, CURSOR_KNOB_UP_SMALL},
      {"click down", 536, 0, 29.92f, -4, -2, 1, 0, 29.915f, CURSOR_KNOB_DOWN_SMALL},
      {"held: 0.05 in/s at 0.05 s", 536, 0, 29.92f, 4, 4, 0, 1, 29.9225f, CURSOR_KNOB_UP_SMALL},
      {"pressed, not yet held", 536, 0, 29.92f, 4, 4, 0, 0, 29.92f, CURSOR_KNOB_UP_SMALL},
      {"on the diagonal", 536, 0, 29.92f, 4, -4, 1, 0, 29.92f, 0},
      {"stops at 35", 536, 0, 34.998f, 4, 4, 1, 0, 35.0f, CURSOR_KNOB_UP_SMALL},
      {"stops at 0", 536, 0, 0.002f, -4, -4, 1, 0, 0.0f, CURSOR_KNOB_DOWN_SMALL},
      {"NaN starts from 0", 536, 0, nan, 4, 4, 1, 0, 0.005f, CURSOR_KNOB_UP_SMALL},
      {"copilot side", 536, 1, 29.92f, 4, 4, 1, 0, 29.925f, CURSOR_KNOB_UP_SMALL},
  };
  for (const knob_case& c : cases) {
    SCOPED_TRACE(c.name);
    slot_type(c.type);
    ins_copi01 = c.side;
    nav.baro_setting_HG[0] = nav.baro_setting_HG[1] = 20.0f;
    nav.baro_setting_HG[c.side] = c.start;
    mnw.cursor_type = 0;
    mnw.prd_FM = 0.05f;
    mouse_at(50 + c.dx, -55 + c.dy, c.clicked, c.clicked || c.delayed, c.delayed);
    update_altitude();
    if (std::isnan(c.want))
      EXPECT_TRUE(std::isnan(nav.baro_setting_HG[c.side]));
    else
      EXPECT_NEAR(nav.baro_setting_HG[c.side], c.want, 1e-5f);
    EXPECT_FLOAT_EQ(nav.baro_setting_HG[1 - c.side], 20.0f);
    EXPECT_EQ(mnw.cursor_type, c.cursor);
  }
  // Both knobs of 537 turn the one setting.
  slot_type(537);
  ins_copi01 = 0;
  nav.baro_setting_HG[0] = 30.0f;
  for (float kx : {-50.0f, 50.0f}) {
    mouse_at(kx + 3, -53 + 3, 1, 1, 0);
    update_altitude();
  }
  EXPECT_NEAR(nav.baro_setting_HG[0], 30.01f, 1e-5f);
}

TEST_F(flight_instruments_test, CopilotAltimeterShowsItsSettingOverThePilotsAirData) {
  slot_type(536);
  ins_copi01 = 1;
  ins_emer01 = 0;
  flt[0].ind_h_ft[0] = 1000.0f;  // air data 1: the needles
  flt[0].ind_h_ft[1] = 3000.0f;
  nav.baro_setting_HG[0] = 29.92f;
  nav.baro_setting_HG[1] = 30.12f;
  con.hg_tomil = 33.8639f;
  update_altitude();
  const auto needles = frames(1);
  ASSERT_EQ(needles.size(), 3u);
  EXPECT_TRUE(fi_same_angle(needles[2].angle, 360.0f));
  EXPECT_TRUE(fi_same_angle(needles[1].angle, 36.0f));
  // The inch window (right, at (19, -21)) reads 3012 on its drums: the drums' lowest digit
  // shows 2. The window's quads lie right of the centre and below it.
  float lo_x = 1e9f;
  for (const panel_quad_struct& q : rec_.quads_on(INS_layer_ref(0, kSlot)))
    if (q.v[0].y < kY0 - 5 && q.v[0].x > kX0 + 5) lo_x = std::fmin(lo_x, q.v[0].x);
  EXPECT_LT(lo_x, 1e9f);
}

// The drums of the upper window (y above 5) of the current slot: texture rows of each drum, left
// to right.
std::vector<std::pair<float, float>> fi_upper_drums(const panel_recorder_class& rec) {
  std::vector<std::pair<float, float>> out;
  for (const panel_quad_struct& q : rec.quads_on(INS_layer_ref(0, kSlot))) {
    if (q.v[0].y < kY0 + 5.0f) continue;
    out.push_back({std::fmin(q.v[0].t, q.v[1].t), std::fmax(q.v[0].t, q.v[1].t)});
  }
  return out;
}

TEST_F(flight_instruments_test, CountersAndPressureWindowsShowTheirUnits) {
  // The same drum strip geometry for the counters of 536 (scroll entry 1) and 538 (entry 3).
  for (int e : {1, 3})
    for (int r = 0; r < 12; ++r) {
      s_lft_scroll[e][r] = r * 10.0f, s_rgt_scroll[e][r] = r * 10.0f + 10.0f;
      t_bot_scroll[e][r] = 0.0f, t_top_scroll[e][r] = 168.0f;
    }
  layer(0, 130, 168, 256, 256);
  layer(2, 168, 24, 256, 32);
  // 538 at 1,250 ft shows tens of feet (0125) on four drums; 536 at 12,500 ft hundreds (125) on
  // three: the last three drums of the first read as the three of the second.
  slot_type(538);
  flt[0].ind_h_ft[0] = 1250.0f;
  update_altitude();
  const auto four = fi_upper_drums(rec_);
  rec_.clear();
  slot_type(536);
  flt[0].ind_h_ft[0] = 12500.0f;
  update_altitude();
  const auto three = fi_upper_drums(rec_);
  ASSERT_EQ(four.size(), 4u);
  ASSERT_EQ(three.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(four[k + 1].first, three[k].first);
    EXPECT_FLOAT_EQ(four[k + 1].second, three[k].second);
  }
  // 534's single window: inches (x 100) with the metric setting off, millibars with it on. With
  // a conversion of exactly 100 both read alike; with the real one they differ.
  slot_type(534);
  nav.baro_setting_HG[0] = 29.92f;
  auto window = [&](int metric, float hg_tomil) {
    con.metric_press = metric;
    con.hg_tomil = hg_tomil;
    rec_.clear();
    update_altitude();
    std::vector<float> t;
    for (const panel_quad_struct& q : rec_.quads_on(INS_layer_ref(0, kSlot))) t.push_back(q.v[0].t);
    return t;
  };
  const auto inches = window(0, 33.8639f), as_100 = window(1, 100.0f), millibars = window(1, 33.8639f);
  ASSERT_EQ(inches.size(), 4u);
  EXPECT_EQ(inches, as_100);
  EXPECT_NE(inches, millibars);
}

TEST_F(flight_instruments_test, AirspeedWindowOfTheComboStopsAtItsEnds) {
  struct row_case {
    float kt, row;
  };
  const row_case cases[] = {{0, 24}, {-50, 24}, {100, 64}, {550, 244}, {900, 244}};
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.kt);
    EXPECT_FLOAT_EQ(ALT_ias_row(c.kt), c.row);
  }
  slot_type(541);
  veh[0].asi_is_kts = 1;
  s_lft_scroll[5][12] = 40.0f;
  s_rgt_scroll[5][12] = 60.0f;
  layer(0, 128, 256, 128, 256);
  layer(2, 128, 128, 128, 128);
  flt[0].ind_v_kts[0] = 100.0f;  // row 64
  update_altitude();
  const panel_prim_struct* win = nullptr;
  for (const panel_prim_struct& p : rec_.prims())
    if (p.from_quad2d && p.ref == INS_layer_ref(0, kSlot)) win = &p;
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(win->v.size(), 4u);
  // Half width 16 (0.125 x 128), half height 10: rows 48..80 across, columns 60 (bottom) to 40.
  float tmin = 1, tmax = 0, ymin = 1e9f, ymax = -1e9f;
  for (const panel_vertex_struct& v : win->v) {
    tmin = std::fmin(tmin, v.t), tmax = std::fmax(tmax, v.t);
    ymin = std::fmin(ymin, v.y), ymax = std::fmax(ymax, v.y);
  }
  EXPECT_FLOAT_EQ(tmin, 48.0f / 256.0f);
  EXPECT_FLOAT_EQ(tmax, 80.0f / 256.0f);
  // 2-D quads are given from the slot's origin.
  EXPECT_FLOAT_EQ(ymin, -32.0f);
  EXPECT_FLOAT_EQ(ymax, -12.0f);
  // The needles of 541 turn about (0, 13).
  for (const panel_frame_struct& f : frames(1)) EXPECT_NEAR(f.y, kY0 + 13.0f, 1e-3f);
}

TEST_F(flight_instruments_test, UnknownTypesRaiseTheirFamiliesAlerts) {
  struct alert_case {
    int type;
    void (*handler)();
    const char* text;
  };
  const alert_case cases[] = {{519, update_art_horiz, "Bad AH type!"},
                              {543, update_altitude, "Bad altimeter type!"},
                              {570, update_VVI, "Bad VVI type!"}};
  for (const alert_case& c : cases) {
    SCOPED_TRACE(c.text);
    slot_type(c.type);
    const auto alert = TEST_fatal_of([&] { c.handler(); });
    ASSERT_TRUE(alert.has_value());
    EXPECT_NE(alert->lines[0].find(c.text), std::string::npos);
  }
}

// ---- turn and slip ------------------------------------------------------------------------------

TEST_F(flight_instruments_test, BallRidesItsArcAndPointersFollowTheTurnIndications) {
  // R 200, 8 degrees: x = -200 sin 8 = -27.83, y = 200 (1 - cos 8) = 1.95.
  float x, y;
  TURN_ball_centre(8.0f, 200.0f, 0.0f, &x, &y);
  EXPECT_NEAR(x, -27.834f, 1e-2f);
  EXPECT_NEAR(y, 1.946f, 1e-2f);
  TURN_ball_centre(std::nanf(""), 40.0f, -20.0f, &x, &y);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_FLOAT_EQ(y, -20.0f);

  struct turn_case {
    const char* name;
    int type;
    float slip, roll, hdng;
    float R, c;  // the type's custom values (546, 547)
    float ball_x, ball_y;
    int pointer_frame;  // -1 none
    float pointer_angle;
  };
  const turn_case cases[] = {
      {"stand-alone ball at the limit", 549, 8, 0, 0, 0, 0, -27.834f, 1.946f, -1, 0},
      {"coordinator symbol", 546, 0, 10, 0, 40, -20, 0, -20, 0, 100},
      // -8 degrees on R 40: x = 40 sin 8 = 5.567, y = -20 + 40 (1 - cos 8) = -19.611.
      {"coordinator ball", 546, -8, -5, 0, 40, -20, 5.567f, -19.611f, 0, 85},
      {"unpowered coordinator: ball only", 546, 4, 0, 0, 40, -20, -2.790f, -19.903f, 0, 90},
      {"needle", 547, 0, 0, 20, 40, -22, 0, -22, 0, 20},
  };
  for (const turn_case& c : cases) {
    SCOPED_TRACE(c.name);
    slot_type(c.type);
    cus_dat_1[c.type] = c.R;
    cus_dat_2[c.type] = c.c;
    flt[0].ind_slip_deg = c.slip;
    flt[0].ind_TR_roll_deg[0] = c.roll;
    flt[0].ind_TR_hdng_deg[0] = c.hdng;
    rec_.clear();
    if (c.type == 546) update_turn();
    if (c.type == 547) update_needle();
    if (c.type >= 548) update_slip();
    const int ball_frame = c.type >= 548 ? 0 : 1;
    const auto ball = frames(1, ball_frame);
    ASSERT_EQ(ball.size(), 1u);
    EXPECT_NEAR(ball[0].x, kX0 + c.ball_x, 1e-2f);
    EXPECT_NEAR(ball[0].y, kY0 + c.ball_y, 1e-2f);
    if (c.pointer_frame >= 0) {
      const auto p = frames(1, c.pointer_frame);
      ASSERT_EQ(p.size(), 1u);
      EXPECT_TRUE(fi_same_angle(p[0].angle, c.pointer_angle));
    }
    // The needle indicator has no cover; the others do.
    EXPECT_EQ(frames(2).size(), c.type == 547 ? 0u : 1u);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

// ---- vertical speed -----------------------------------------------------------------------------

TEST_F(flight_instruments_test, RoundVsiScalesKneeAndPowerLaw) {
  struct vsi_case {
    int type;
    float fpm, angle, tol;
  };
  const vsi_case cases[] = {
      {572, 500, 35, 1e-3f},     // 70 x 500 / 1000
      {572, 2000, 110, 1e-3f},   // 70 + 80 x 0.5
      {572, 5000, 150, 1e-3f},   // past the end
      {575, 3500, 130.1f, 0.1f},  // 60 + 110 x 0.5^0.65
      {571, -1000, -80, 1e-3f},  // 160 x 0.5, mirrored
      {574, 2500, 80, 1e-3f},
      {579, -9000, -170, 1e-3f},
      {573, 0, 0, 1e-3f},
  };
  for (const vsi_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.fpm);
    EXPECT_NEAR(VSI_round_angle(c.type, c.fpm), c.angle, c.tol);
    slot_type(c.type);
    flt[0].ind_vvi_fpm[0] = c.fpm;
    nav.vvi_hold_fpm = 0.0f;
    rec_.clear();
    update_VVI();
    // Needle, bug and hub turned a quarter turn back from the art's rest.
    const auto needle = frames(1, 0), bug = frames(1, 2), hub = frames(1, 1);
    ASSERT_EQ(needle.size(), 1u);
    ASSERT_EQ(bug.size(), 1u);
    ASSERT_EQ(hub.size(), 1u);
    EXPECT_TRUE(fi_same_angle(needle[0].angle, c.angle - 90.0f, c.tol));
    EXPECT_TRUE(fi_same_angle(bug[0].angle, -90.0f));
    EXPECT_TRUE(fi_same_angle(hub[0].angle, -90.0f));
  }
}

TEST_F(flight_instruments_test, ElementVsiLaws) {
  struct law_case {
    const char* name;
    int use, non_lin;
    float lo, hi, lo_ang, hi_ang, doub;
    float fpm, angle, tol;
  };
  const float nan = std::nanf("");
  const law_case cases[] = {
      // 0.1 + (0.021 - 0.1) (1/3)^0.25 = 0.03998 degrees per ft/min.
      {"built-in at 1000", 0, 0, 0, 0, 0, 0, 0, 1000, 39.98f, 0.05f},
      {"built-in at 3000", 0, 0, 0, 0, 0, 0, 0, 3000, 63, 1e-3f},
      {"built-in beyond", 0, 0, 0, 0, 0, 0, 0, 8000, 63, 1e-3f},
      {"built-in descending", 0, 0, 0, 0, 0, 0, 0, -3000, -63, 1e-3f},
      {"custom linear", 1, 0, -2000, 2000, -60, 60, 0, 1000, 30, 1e-3f},
      // Band +-1000 of -2000..2000: k = 120 / (4000 + 2000) = 0.02; within the band 0.04 a unit.
      {"custom band inside", 1, 1, -2000, 2000, -60, 60, 1000, 500, 20, 1e-3f},
      {"custom band outside", 1, 1, -2000, 2000, -60, 60, 1000, 1500, 50, 1e-3f},
      {"band of no width: linear", 1, 1, -2000, 2000, -60, 60, 0, 1000, 30, 1e-3f},
      {"negative band: linear", 1, 1, -2000, 2000, -60, 60, -500, 1000, 30, 1e-3f},
      {"equal ends: mean angle", 1, 0, 500, 500, -60, 60, 0, 1000, 0, 1e-3f},
      {"NaN end: at rest", 1, 1, nan, 2000, -60, 60, 1000, 1000, 0, 1e-3f},
      {"NaN value: at rest", 0, 0, 0, 0, 0, 0, 0, nan, 0, 1e-3f},
  };
  for (const law_case& c : cases) {
    SCOPED_TRACE(c.name);
    veh_struct& v = veh[0];
    v.cus_rnd_use[2] = c.use;
    v.cus_non_lin[2] = c.non_lin;
    v.cus_rnd_lo_val[2] = c.lo, v.cus_rnd_hi_val[2] = c.hi;
    v.cus_rnd_lo_ang[2] = c.lo_ang, v.cus_rnd_hi_ang[2] = c.hi_ang;
    v.cus_doub_val[2] = c.doub;
    EXPECT_NEAR(VSI_element_angle(c.fpm), c.angle, c.tol);
  }
}

TEST_F(flight_instruments_test, ElementVsiBugSlidesAlongItsColumnInsideTheScissor) {
  slot_type(239);
  layer(2, 100, 80, 128, 128);
  // Needle pivot (-40, 0), bug column x = 30 at y 0: the bug sits where the needle line at the
  // bug's angle crosses the column: y = (c1 - c3) tan a = -70 tan(20) = -25.478.
  cus_dat_1[239] = -40, cus_dat_2[239] = 0, cus_dat_3[239] = 30, cus_dat_4[239] = 0;
  veh[0].cus_rnd_use[2] = 1;
  veh[0].cus_rnd_lo_val[2] = -2000, veh[0].cus_rnd_hi_val[2] = 2000;
  veh[0].cus_rnd_lo_ang[2] = -40, veh[0].cus_rnd_hi_ang[2] = 40;
  nav.vvi_hold_fpm = 1000.0f;  // 20 degrees
  update_VVI();
  const auto bug = frames(1, 1);
  ASSERT_EQ(bug.size(), 1u);
  EXPECT_NEAR(bug[0].x, kX0 + 30.0f, 0.51f);
  EXPECT_NEAR(bug[0].y, kY0 - 25.478f, 0.51f);
  EXPECT_TRUE(fi_same_angle(bug[0].angle, 0.0f));
  bool clipped = false;
  for (const panel_prim_struct& p : rec_.prims())
    if (p.ref == INS_layer_ref(1, kSlot)) {
      clipped = p.scissored;
      EXPECT_FLOAT_EQ(p.scissor[0], -50.0f);
      EXPECT_FLOAT_EQ(p.scissor[1], -40.0f);
      EXPECT_FLOAT_EQ(p.scissor[2], 100.0f);
      EXPECT_FLOAT_EQ(p.scissor[3], 80.0f);
    }
  EXPECT_TRUE(clipped);
  // A scale reaching a quarter turn keeps the bug finite.
  veh[0].cus_rnd_lo_ang[2] = -90, veh[0].cus_rnd_hi_ang[2] = 90;
  nav.vvi_hold_fpm = 5000.0f;
  rec_.clear();
  update_VVI();
  EXPECT_TRUE(rec_.faults().empty());
  // One pivot: the bug turns about it like the needle.
  cus_dat_3[239] = -40;
  nav.vvi_hold_fpm = 1000.0f;
  veh[0].cus_rnd_lo_ang[2] = -40, veh[0].cus_rnd_hi_ang[2] = 40;
  rec_.clear();
  update_VVI();
  const auto turned = frames(1, 1);
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_TRUE(fi_same_angle(turned[0].angle, 20.0f - 90.0f));
  EXPECT_TRUE(rec_.calls_named("scissors_end").empty());
}

TEST_F(flight_instruments_test, VsiKnobSetsTheTargetWithinItsLimits) {
  struct knob_case {
    const char* name;
    int type;
    float start, dx, dy;
    int clicked, delayed;
    float want;
  };
  const float nan = std::nanf("");
  const knob_case cases[] = {
      {"click up", 573, 500, 5, 5, 1, 0, 600},
      {"click down", 574, 500, -5, -5, 1, 0, 400},
      {"held at 0.05 s", 575, 500, 5, 5, 0, 1, 550},
      {"top limit", 573, 9850, 5, 5, 1, 0, 9900},
      {"bottom limit", 573, -9950, -5, -5, 1, 0, -9999},
      {"NaN target starts from 0", 573, nan, 5, 5, 1, 0, 100},
      {"no knob on 572", 572, 500, 5, 5, 1, 0, 500},
  };
  for (const knob_case& c : cases) {
    SCOPED_TRACE(c.name);
    slot_type(c.type);
    nav.vvi_hold_fpm = c.start;
    mnw.prd_FM = 0.05f;
    mnw.cursor_type = 0;
    mouse_at(50 + c.dx, -53 + c.dy, c.clicked, 1, c.delayed);
    update_VVI();
    EXPECT_FLOAT_EQ(nav.vvi_hold_fpm, c.want);
    if (c.type != 572)
      EXPECT_EQ(mnw.cursor_type, c.dx > 0 ? CURSOR_KNOB_UP_LARGE : CURSOR_KNOB_DOWN_LARGE);
  }
}

// ---- directional gyro and course indicators ------------------------------------------------------

TEST_F(flight_instruments_test, GyroCardAndBugTurnWithTheHeading) {
  slot_type(554);
  ins_emer01 = 1;
  flt[0].ind_psi_mag[1] = 90.0f;
  flt[0].ind_psi_mag[0] = 10.0f;
  nav.hdg_hold_mag[0] = 120.0f;
  update_DG();
  ASSERT_EQ(frames(0).size(), 1u);
  ASSERT_EQ(frames(1).size(), 1u);
  EXPECT_TRUE(fi_same_angle(frames(0)[0].angle, -90.0f));
  EXPECT_TRUE(fi_same_angle(frames(1)[0].angle, 30.0f));
  EXPECT_EQ(frames(2).size(), 1u);
}

TEST_F(flight_instruments_test, GyroKnobsByType) {
  struct knob_case {
    int type;
    float kx;  // where the mouse clicks (upper half), y -54
    bool bug_moves, drift_moves;
  };
  const knob_case cases[] = {
      {554, -49, false, false}, {554, 49, false, false}, {555, -49, false, false},
      {555, 49, false, true},   {556, -49, true, false}, {556, 49, false, true},
  };
  for (const knob_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.kx);
    slot_type(c.type);
    ins_emer01 = 1;
    nav.hdg_hold_mag[0] = 100.0f;
    flt[0].dg_drift[0] = flt[0].dg_drift[1] = 5.0f;
    mouse_at(c.kx + 3, -54 + 3, 1, 1, 0);
    update_DG();
    EXPECT_EQ(nav.hdg_hold_mag[0] != 100.0f, c.bug_moves);
    EXPECT_EQ(flt[0].dg_drift[1] != 5.0f, c.drift_moves);
    EXPECT_FLOAT_EQ(flt[0].dg_drift[0], 5.0f);  // the other bus's gyro stays
  }
}

TEST_F(flight_instruments_test, CourseIndicatorsShowFlagsNeedlesAndCard) {
  struct frame_want {
    int frame;
    float x, y, angle;  // art pixels; angle degrees
  };
  struct cdi_case {
    const char* name;
    int type;
    int freq, station, ntf;
    float hdef, vdef, obs;
    bool gs_failed;
    std::vector<frame_want> want;  // layer-1 frames, in drawing order
  };
  const cdi_case cases[] = {
      {"VOR FROM, centred", 581, 11370, 3, 2, 0, 0, 90, false,
       {{3, 20, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 90}}},
      {"full deflection", 582, 11370, 3, 1, 2.5f, -1, 0, false,
       {{2, 20, 0, 0}, {0, 30, 0, 0}, {1, 0, 12, 90}}},
      {"nothing received", 583, 11370, 0, 0, 0, 0, 0, false,
       {{5, 9, 1, 0}, {0, 0, 0, 0}, {1, 0, 0, 90}}},
      {"ILS without glideslope", 584, 10910, 5, 1, 0, 0, 0, false,
       {{2, 20, 0, 0}, {4, -20, 1, 0}, {0, 0, 0, 0}, {1, 0, 0, 90}}},
      {"localizer wiper, no glideslope", 586, 10910, 5, 1, 1, 0, 0, false,
       {{2, 17, 0, 0}, {4, 20, 0, 0}, {1, 0, 30, -15}}},
      {"wipers on an ILS", 588, 10910, 4, 1, 2.5f, 1, 0, false,
       {{2, 0, 0, 0}, {1, 0, 30, -37.5f}, {0, -30, 0, -75}}},
      {"failed glideslope receiver", 587, 10910, 4, 0, 0, 0, 0, true,
       {{5, 0, 0, 0}, {4, 20, 0, 0}, {1, 0, 30, 0}, {0, -30, 0, -90}}},
  };
  // Six frames each as wide as the face, as the art draws them.
  layer(1, 6 * 128, 128, 1024, 128);
  for (const cdi_case& c : cases) {
    SCOPED_TRACE(c.name);
    slot_type(c.type);
    // The wipers' pivots: course (0, 30), glideslope (-30, 0).
    cus_dat_1[c.type] = 0, cus_dat_2[c.type] = 30, cus_dat_3[c.type] = -30, cus_dat_4[c.type] = 0;
    const int w = (c.type - 581) % 2;
    std::memset(&nav, 0, sizeof nav);
    std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    nav.Nfreq[w] = c.freq;
    nav.nav_type[w] = c.station;
    nav.ntf[w][0] = c.ntf;
    nav.hdef_dots[w][0] = c.hdef;
    nav.vdef_dots[w][0] = c.vdef;
    nav.OBS_mag[w][0] = c.obs;
    // The other receiver shows something else: the type must read its own.
    nav.hdef_dots[1 - w][0] = -2.0f;
    nav.ntf[1 - w][0] = 0;
    if (c.gs_failed) flt[0].fail_stat[24] = FLT_FAILED;
    rec_.clear();
    update_VOR();
    const auto got = frames(1);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t k = 0; k < got.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(got[k].frame, c.want[k].frame);
      EXPECT_NEAR(got[k].x, kX0 + c.want[k].x, 1e-3f);
      EXPECT_NEAR(got[k].y, kY0 + c.want[k].y, 1e-3f);
      EXPECT_TRUE(fi_same_angle(got[k].angle, c.want[k].angle));
    }
    const auto card = frames(0);
    ASSERT_EQ(card.size(), 1u);
    EXPECT_TRUE(fi_same_angle(card[0].angle, -c.obs));
  }
  // The course knob turns its own receiver's course: 584 turns NAV2.
  slot_type(584);
  nav.OBS_mag[0][0] = nav.OBS_mag[1][0] = 10.0f;
  mouse_at(-47 + 3, -55 + 3, 1, 1, 0);
  update_VOR();
  EXPECT_FLOAT_EQ(nav.OBS_mag[1][0], 11.0f);
  EXPECT_FLOAT_EQ(nav.OBS_mag[0][0], 10.0f);
}

// ---- every type under hostile values -------------------------------------------------------------

TEST_F(flight_instruments_test, EveryTypeDrawsFiniteUnderHostileValues) {
  std::vector<int> types = {236, 237, 239};
  for (int t = 520; t <= 542; ++t) types.push_back(t);
  for (int t = 546; t <= 550; ++t) types.push_back(t);
  for (int t = 554; t <= 556; ++t) types.push_back(t);
  for (int t = 571; t <= 588; ++t) types.push_back(t);
  const float inf = std::numeric_limits<float>::infinity();
  const float hostile[] = {std::nanf(""), inf, -inf, 1e30f, -1e30f, -1.0f, 99.0f, float(INT_MAX)};
  const int hostile_int[] = {-1, 99, INT_MAX, INT_MIN, 7};
  // Power cases: powered, unpowered, slot failed (the handlers never test the slot's failure,
  // only ins_avio).
  struct power_case {
    int avio;
    char fail9, fail14;
  };
  const power_case powers[] = {{1, 0, 0}, {0, 0, 0}, {1, FLT_FAILED, FLT_FAILED}};
  veh[0].has_SC_fd = veh[0].has_DC_fd = 1;
  for (int type : types) {
    slot_type(type);
    for (size_t h = 0; h < sizeof hostile / sizeof hostile[0]; ++h) {
      const float v = hostile[h];
      const int iv = hostile_int[h % 5];
      for (const power_case& p : powers) {
        SCOPED_TRACE(testing::Message() << "type " << type << " value " << v << " avio " << p.avio);
        ins_avio = p.avio;
        flt[0].fail_stat[9] = p.fail9;
        flt[0].fail_stat[14] = p.fail14;
        for (int s = 0; s < 2; ++s) {
          nav.HSIsel[s] = iv;
          nav.ah_adjust[s] = v;
          nav.baro_setting_HG[s] = v;
          nav.hdg_hold_mag[s] = v;
          for (int r = 0; r < NAV_RADIOS; ++r) {
            nav.hdef_dots[r][s] = v;
            nav.vdef_dots[r][s] = v;
            nav.OBS_mag[r][s] = v;
            nav.ntf[r][s] = iv;
          }
        }
        for (int r = 0; r < NAV_RADIOS; ++r) nav.nav_type[r] = 4, nav.Nfreq[r] = 10910;
        nav.vvi_hold_fpm = v;
        nav.fd_roll = nav.fd_ptch = v;
        nav.mode_fdir = 1;
        nav.mode_hdng = 11;
        nav.mode_alt_ = 15;
        for (int g = 0; g < 4; ++g) {
          flt[0].ind_the_deg[g] = flt[0].ind_phi_deg[g] = flt[0].ind_psi_mag[g] = v;
          flt[0].gyr_force[g] = v;
          flt[0].dg_drift[g] = v;
        }
        for (int e = 0; e < 2; ++e) {
          flt[0].ind_h_ft[e] = flt[0].ind_vvi_fpm[e] = flt[0].ind_v_kts[e] = v;
          flt[0].ind_TR_roll_deg[e] = flt[0].ind_TR_hdng_deg[e] = v;
        }
        flt[0].ind_slip_deg = v;
        // Positions are doubles: one far beyond any float as well.
        flt[0].dob_lat = flt[0].dob_lon = v == 1e30f ? 1e300 : static_cast<double>(v);
        for (int c : {2, 3}) {
          veh_struct& a = veh[0];
          a.cus_rnd_use[c] = 1;
          a.cus_non_lin[c] = 1;
          a.cus_rnd_lo_val[c] = v, a.cus_rnd_hi_val[c] = -v;
          a.cus_rnd_lo_ang[c] = -v, a.cus_rnd_hi_ang[c] = v;
          a.cus_doub_val[c] = v;
        }
        cus_dat_1[type] = cus_dat_2[type] = cus_dat_3[type] = cus_dat_4[type] = v;
        // Clicked and held on a knob: the knobs add their steps to the hostile settings.
        mouse_at(50 + 3, -55 + 3, 1, 1, 1);
        next_frame();
        rec_.clear();
        const auto alert = TEST_fatal_of([] {
          if (ins_type >= 520 && ins_type <= 532) return update_art_horiz();
          if (ins_type == 236 || ins_type == 237) return update_art_horiz();
          if (ins_type >= 533 && ins_type <= 542) return update_altitude();
          if (ins_type == 546) return update_turn();
          if (ins_type == 547) return update_needle();
          if (ins_type >= 548 && ins_type <= 550) return update_slip();
          if (ins_type >= 554 && ins_type <= 556) return update_DG();
          if (ins_type >= 581) return update_VOR();
          return update_VVI();
        });
        EXPECT_FALSE(alert.has_value());
        const auto faults = rec_.faults();
        EXPECT_TRUE(faults.empty()) << faults.front();
        if (!faults.empty()) return;
      }
    }
  }
}

}  // namespace
