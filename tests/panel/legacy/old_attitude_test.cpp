// The legacy attitude indicators, the flight director and the glass localizer and glideslope
// elements, read back from the recorder.
#include "panel/legacy/old_attitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_heading.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr float AT_OX = 300.0f, AT_OY = 400.0f;

class OldAttitudeTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  veh_struct saved_veh_ = veh[0];
  flt_struct saved_flt_ = flt[0];
  nav_struct saved_nav_ = nav;
  int saved_net_fd_ = net.getting_FD;
  int saved_hot_ = msc.show_hotspots;
  panel_recorder_class rec_;
  // The frame clock runs on across tests: the shared smoothing steps once per new time.
  static inline float now_ = 7000.0f;

  void SetUp() override {
    PANELT_aircraft({});
    mnw.menu_up = -1;
    mnw.prd_FM = 0.05f;
    msc.show_hotspots = 0;
    ins_size = 1.0f;
    ins_avio = ins_esys = ins_ac = 1;
    ins_emer01 = ins_copi01 = 0;
    std::fill(std::begin(flt[0].fail_stat), std::end(flt[0].fail_stat), 0);
    for (int g = 0; g < 4; ++g) {
      flt[0].ind_the_deg[g] = flt[0].ind_phi_deg[g] = 0.0f;
      flt[0].gyr_force[g] = 1.0f;
    }
    flt[0].ind_slip_deg = 0.0f;
    nav.mode_fdir = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 0;
    nav.fd_roll = nav.fd_ptch = 0.0f;
    nav.ah_adjust[0] = nav.ah_adjust[1] = 0.0f;
    net.getting_FD = 0;
    veh[0].has_SC_fd = 1;
    veh[0].has_DC_fd = 0;
    PANELT_mouse(0.0f, 0.0f, 0, 0, 0);
  }
  void TearDown() override {
    veh[0] = saved_veh_;
    flt[0] = saved_flt_;
    nav = saved_nav_;
    net.getting_FD = saved_net_fd_;
    msc.show_hotspots = saved_hot_;
    ins_size = 1.0f;
    ins_type = -1;
  }

  // One horizon of type `type` drawn in a new frame (or the same frame again), origin restored as
  // the loop restores it.
  void draw(int type, bool new_frame = true) {
    if (new_frame) now_ += 1.0f;
    mnw.real_time = now_;
    mnw.win_x = AT_OX;
    mnw.win_y = AT_OY;
    ins_type = type;
    rec_.clear();
    OLD_update_arthoriz();
    mnw.win_x = AT_OX;
    mnw.win_y = AT_OY;
  }
  // Lands the shared director smoothing on its present target: a half-second frame steps all the
  // way.
  void settle(int type) {
    const float prd = mnw.prd_FM;
    mnw.prd_FM = 0.5f;
    draw(type);
    mnw.prd_FM = prd;
  }
  // The single-cue bars' roll (degrees, clockwise) and lift (panel pixels) of the last draw.
  void bars(float* roll, float* lift) const {
    *roll = NAN;
    *lift = NAN;
    const std::vector<panel_call_struct> rot = rec_.calls_named("rotate");
    if (!rot.empty()) *roll = -rot.back().args[0];
    for (const panel_call_struct& c : rec_.calls_named("translate"))
      if (c.args[0] == 0.0f) *lift = c.args[1];
  }
  // The quads drawn on the linear sheet whose texture starts at column s1 (sheet pixels).
  std::vector<panel_quad_struct> quads_at_column(float s1) const {
    std::vector<panel_quad_struct> out;
    for (const panel_quad_struct& q : rec_.quads_on(OLD_REF_LINEAR)) {
      float smin = q.v[0].s;
      for (const panel_vertex_struct& v : q.v) smin = std::min(smin, v.s);
      if (std::fabs(smin * OLD_SHEET_PIX - s1) < 0.01f) out.push_back(q);
    }
    return out;
  }
};

TEST_F(OldAttitudeTest, DirectorCommandsAreLimitedAndGated) {
  struct fd_case {
    const char* name;
    int fdir, hdng, hnav, alt, vnav, net_fd;
    float cmd_roll, cmd_pitch, phi, theta;
    float roll, pitch;  // the settled cues, degrees
  };
  const fd_case cases[] = {
      {"bank and pitch beyond the stops", 1, 1, 0, 1, 0, 0, 100.0f, 50.0f, 0.0f, 0.0f, 45.0f, 20.0f},
      {"the other way", 1, 1, 0, 1, 0, 0, -100.0f, -50.0f, 0.0f, 0.0f, -45.0f, -20.0f},
      {"relative to the indicated attitude", 1, 1, 0, 1, 0, 0, 10.0f, 5.0f, 4.0f, 2.0f, 6.0f, 3.0f},
      {"heading and altitude modes off", 1, 9, 0, 9, 0, 0, 10.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"captured navigation keeps them", 1, 9, 19, 9, 21, 0, 10.0f, 5.0f, 0.0f, 0.0f, 10.0f, 5.0f},
      {"the network's director", -1, 9, 0, 9, 0, 1, 10.0f, 5.0f, 0.0f, 0.0f, 10.0f, 5.0f},
      {"broken commands", 1, 1, 0, 1, 0, 0, NAN, INFINITY, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  veh[0].has_SC_fd = 0;
  veh[0].has_DC_fd = 1;
  for (const fd_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.mode_fdir = c.fdir;
    nav.mode_hdng = c.hdng;
    nav.mode_hnav = c.hnav;
    nav.mode_alt_ = c.alt;
    nav.mode_vnav = c.vnav;
    net.getting_FD = c.net_fd;
    nav.fd_roll = c.cmd_roll;
    nav.fd_ptch = c.cmd_pitch;
    flt[0].ind_phi_deg[2] = c.phi;
    flt[0].ind_the_deg[2] = c.theta;
    settle(520);
    // The double-cue needles sit one pixel per degree from the centre: the vertical bar across,
    // the horizontal bar up. Their pivots are the needle quads' translations.
    const std::vector<panel_call_struct> tr = rec_.calls_named("translate");
    bool roll_seen = false, pitch_seen = false;
    for (const panel_call_struct& t : tr) {
      if (std::fabs(t.args[0] - (AT_OX + c.roll)) < 1e-3f && std::fabs(t.args[1] - (AT_OY - 34.0f)) < 1e-3f)
        roll_seen = true;
      if (std::fabs(t.args[0] - (AT_OX - 34.0f)) < 1e-3f && std::fabs(t.args[1] - (AT_OY + c.pitch)) < 1e-3f)
        pitch_seen = true;
    }
    EXPECT_TRUE(roll_seen);
    EXPECT_TRUE(pitch_seen);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(OldAttitudeTest, SingleCueBarsGlideAndParkWhenTheDirectorIsOff) {
  nav.mode_fdir = 1;
  nav.mode_hdng = nav.mode_alt_ = 1;
  nav.fd_roll = 30.0f;
  settle(523);
  float roll, lift;
  bars(&roll, &lift);
  EXPECT_NEAR(roll, 30.0f, 1e-3f);
  EXPECT_NEAR(lift, 0.0f, 1e-3f);
  // Off: the bars leave for 44 pixels above the centre at 2 per second, a tenth of the gap in a
  // 0.05 s frame, and level.
  nav.mode_fdir = 0;
  const float lift_k = OLD_AH_MECH_PITCH_K;
  float gap_pitch = 44.0f, gap_roll = 30.0f;
  for (int f = 1; f <= 10; ++f) {
    draw(523);
    gap_pitch *= 0.9f;
    gap_roll *= 0.9f;
    bars(&roll, &lift);
    EXPECT_NEAR(lift, (44.0f - gap_pitch) * lift_k, 1e-3f) << f;
    EXPECT_NEAR(roll, gap_roll, 1e-3f) << f;
  }
  // Twice in the same frame (a second horizon, a second pass): no second step.
  draw(523, false);
  bars(&roll, &lift);
  EXPECT_NEAR(lift, (44.0f - gap_pitch) * lift_k, 1e-3f);
  // At size 2 the park is twice as high.
  ins_size = 2.0f;
  settle(523);
  bars(&roll, &lift);
  EXPECT_NEAR(lift, 88.0f * lift_k, 1e-3f);
}

TEST_F(OldAttitudeTest, GlassHorizonBlanksAndItsSmoothingResumes) {
  nav.mode_fdir = 1;
  nav.mode_hdng = nav.mode_alt_ = 1;
  nav.fd_roll = 0.0f;
  settle(520);
  nav.fd_roll = 20.0f;
  draw(520);
  float roll, lift;
  bars(&roll, &lift);
  EXPECT_NEAR(roll, 2.0f, 1e-3f);
  struct blank_case {
    const char* name;
    int avio;
    char fail;
  };
  const blank_case cases[] = {{"no avionics power", 0, 0}, {"display failed", 1, FLT_FAILED}};
  float expect = 2.0f;
  for (const blank_case& c : cases) {
    SCOPED_TRACE(c.name);
    ins_avio = c.avio;
    flt[0].fail_stat[14] = c.fail;
    for (int t : {520, 521, 522, 236, 237, 230}) {
      draw(t);
      EXPECT_TRUE(rec_.prims().empty()) << t;
      EXPECT_TRUE(rec_.calls().empty()) << t;
    }
    ins_avio = 1;
    flt[0].fail_stat[14] = 0;
    // Back on: one step on from where it stood.
    draw(520);
    expect += 0.1f * (20.0f - expect);
    bars(&roll, &lift);
    EXPECT_NEAR(roll, expect, 1e-3f);
  }
  // A mechanical horizon keeps drawing without avionics power.
  ins_avio = 0;
  draw(523);
  EXPECT_FALSE(rec_.prims().empty());
}

TEST_F(OldAttitudeTest, PitchMovesTheArtWithoutLimit) {
  struct pitch_case {
    int type;
    float theta;
    float column;   // where the pitch art starts on the sheet
    float t_shift;  // texels from the centre row
  };
  // 1.6 texels a degree on glass, 0.9 on the ball.
  const pitch_case cases[] = {{520, 90.0f, 384.0f, 144.0f}, {520, -90.0f, 384.0f, -144.0f},
                              {520, 10.0f, 384.0f, 16.0f},  {523, 90.0f, 256.0f, 81.0f},
                              {523, -90.0f, 256.0f, -81.0f}, {524, 10.0f, 256.0f, 9.0f}};
  for (const pitch_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.theta);
    for (int g = 0; g < 4; ++g) flt[0].ind_the_deg[g] = c.theta;
    draw(c.type);
    float tmin = 1e9f, tmax = -1e9f;
    bool found = false;
    for (const panel_prim_struct& p : rec_.prims()) {
      if (p.ref != OLD_REF_LINEAR || p.v.empty()) continue;
      float smin = 1e9f;
      for (const panel_vertex_struct& v : p.v) smin = std::min(smin, v.s);
      if (std::fabs(smin * OLD_SHEET_PIX - c.column) > 0.01f) continue;
      for (const panel_vertex_struct& v : p.v) {
        tmin = std::min(tmin, v.t);
        tmax = std::max(tmax, v.t);
      }
      found = true;
      break;
    }
    ASSERT_TRUE(found);
    EXPECT_NEAR((tmin + tmax) * 0.5f * OLD_SHEET_PIX, 384.0f + c.t_shift, 1e-2f);
    EXPECT_NEAR((tmax - tmin) * OLD_SHEET_PIX, 128.0f, 1e-2f);
  }
}

TEST_F(OldAttitudeTest, BallAndGlassPictureTurnWithBank) {
  for (int g = 0; g < 4; ++g) flt[0].ind_phi_deg[g] = 30.0f;
  for (int t : {520, 523}) {
    SCOPED_TRACE(t);
    draw(t);
    // Bank right turns the picture counter-clockwise: the art's right edge drops.
    const std::vector<panel_call_struct> rot = rec_.calls_named("rotate");
    ASSERT_GE(rot.size(), 2u);
    EXPECT_FLOAT_EQ(rot[0].args[0], 30.0f);
    EXPECT_FLOAT_EQ(rot[1].args[0], -30.0f);
    const std::vector<panel_quad_struct> art = quads_at_column(t == 520 ? 384.0f : 0.0f);
    ASSERT_FALSE(art.empty());
    // The roll scale (or glass picture): its corner at (64, -64) turned 30 degrees anticlockwise.
    bool corner = false;
    const float x = 64.0f * std::cos(0.5235988f) + 64.0f * std::sin(0.5235988f);
    const float y = 64.0f * std::sin(0.5235988f) - 64.0f * std::cos(0.5235988f);
    const float ox = t == 523 ? AT_OX - 2.0f : AT_OX, oy = t == 523 ? AT_OY + 2.0f : AT_OY;
    for (const panel_vertex_struct& v : art[0].v)
      if (std::fabs(v.x - (ox + x)) < 1e-2f && std::fabs(v.y - (oy + y)) < 1e-2f) corner = true;
    EXPECT_TRUE(corner);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(OldAttitudeTest, AdjustKnob) {
  struct knob_case {
    const char* name;
    float size;
    float start;
    float mx, my;  // from the knob's centre, panel pixels
    int clicked, delayed, frames;
    float after;
  };
  const knob_case cases[] = {
      {"click up", 1.0f, 0.0f, 4, 4, 1, 0, 1, 1.0f},
      {"click down", 1.0f, 0.0f, -4, -4, 1, 0, 1, -1.0f},
      // 40 frames of 0.05 s at 10 per second would be 20: the stops hold.
      {"held up", 1.0f, 0.0f, 4, 4, 0, 1, 40, 5.0f},
      {"held down", 1.0f, 0.0f, -4, -4, 0, 1, 40, -5.0f},
      {"on the diagonal", 1.0f, 2.0f, 4, -4, 1, 0, 1, 2.0f},
      {"edge of the box", 1.0f, 0.0f, 10, 10, 1, 0, 1, 1.0f},
      {"just outside", 1.0f, 0.0f, 10.5f, 10, 1, 0, 1, 0.0f},
      {"over the stops, untouched", 1.0f, 9.0f, 40, 40, 0, 0, 1, 5.0f},
      {"broken setting", 1.0f, NAN, 40, 40, 0, 0, 1, 0.0f},
      // At size 2 the knob sits at twice the offset and its box is twice as big.
      {"size 2 click", 2.0f, 0.0f, 8, 8, 1, 0, 1, 1.0f},
      {"size 2 held", 2.0f, 0.0f, 8, 8, 0, 1, 4, 2.0f},
  };
  for (const knob_case& c : cases) {
    SCOPED_TRACE(c.name);
    ins_size = c.size;
    nav.ah_adjust[0] = c.start;
    nav.ah_adjust[1] = 3.0f;
    // The mechanical horizons draw 2 pixels left and up of the slot.
    const float kx = AT_OX - 2.0f + 50.0f * c.size, ky = AT_OY + 2.0f - 50.0f * c.size;
    PANELT_mouse(kx + c.mx, ky + c.my, c.clicked, c.delayed, c.delayed);
    for (int f = 0; f < c.frames; ++f) draw(526);
    EXPECT_NEAR(nav.ah_adjust[0], c.after, 1e-4f);
    EXPECT_FLOAT_EQ(nav.ah_adjust[1], 3.0f);  // the copilot's own
  }
  // Size 2: the place a doubly scaled box would put the knob (200 px out) is not the knob.
  ins_size = 2.0f;
  nav.ah_adjust[0] = 0.0f;
  PANELT_mouse(AT_OX - 2.0f + 200.0f, AT_OY + 2.0f - 200.0f + 4.0f, 1, 1, 0);
  draw(526);
  EXPECT_FLOAT_EQ(nav.ah_adjust[0], 0.0f);
}

TEST_F(OldAttitudeTest, MiniatureAircraftRisesWithTheAdjustment) {
  veh[0].has_SC_fd = 0;
  struct ref_case {
    int type;
    float adjust;
    float y_top;  // the miniature aircraft's top edge above the origin
  };
  // Mechanical plain piece: rows 193..224 with row 222 on the origin: 2 up; glass: 180..185, 5 up.
  const ref_case cases[] = {{523, 0.0f, 2.0f}, {523, 3.0f, 5.0f}, {523, -5.0f, -3.0f}, {520, 0.0f, 5.0f}};
  for (const ref_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.adjust);
    nav.ah_adjust[0] = c.adjust;
    draw(c.type);
    const float oy = c.type == 523 ? AT_OY + 2.0f : AT_OY;
    bool seen = false;
    for (const panel_prim_struct& p : rec_.prims()) {
      if (p.ref != OLD_REF_LINEAR || p.v.size() != 4) continue;
      // The piece from column 0 in the director's rows (below the roll scales).
      float ymax = -1e9f, smin = 1e9f, tmax = -1e9f;
      for (const panel_vertex_struct& v : p.v)
        ymax = std::max(ymax, v.y), smin = std::min(smin, v.s), tmax = std::max(tmax, v.t);
      if (smin != 0.0f || tmax * OLD_SHEET_PIX > 230.0f) continue;
      EXPECT_NEAR(ymax - oy, c.y_top, 1e-3f);
      seen = true;
    }
    EXPECT_TRUE(seen);
  }
}

TEST_F(OldAttitudeTest, GyroFlagSwingsInWhenTheGyroSpinsDown) {
  mnw.prd_FM = 1.0f;  // a one-second frame lands on the target
  struct flag_case {
    const char* name;
    float force;
    int ac;
    float angle;
  };
  const flag_case cases[] = {{"spun up", 1.0f, 1, -45.0f},
                             {"spun down", 0.2f, 1, 20.0f},
                             {"no AC power", 1.0f, 0, 20.0f},
                             {"broken force", NAN, 1, 20.0f}};
  for (const flag_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt[0].gyr_force[2] = c.force;
    ins_ac = c.ac;
    draw(526);
    bool seen = false;
    for (const panel_call_struct& r : rec_.calls_named("rotate"))
      if (std::fabs(-r.args[0] - c.angle) < 1e-3f) seen = true;
    EXPECT_TRUE(seen);
    // The flag is clipped inside the cover.
    const std::vector<panel_call_struct> sc = rec_.calls_named("scissors");
    ASSERT_EQ(sc.size(), 1u);
    EXPECT_NEAR(sc[0].args[2], 2.0f * (84.0f - 5.0f), 1e-3f);
    EXPECT_NEAR(sc[0].args[3], 2.0f * (81.0f - 5.0f), 1e-3f);
  }
}

TEST_F(OldAttitudeTest, CourseLinesFollowTheSelector) {
  struct sel_case {
    int sel;
    int receiver;
  };
  const sel_case cases[] = {{0, 0}, {1, 1}, {2, 4}, {7, 0}, {-1, 0}};
  for (int r = 0; r < 6; ++r) {
    nav.hdef_dots[r][0] = 0.5f * static_cast<float>(r + 1);
    nav.vdef_dots[r][0] = -0.25f * static_cast<float>(r + 1);
  }
  for (const sel_case& c : cases) {
    SCOPED_TRACE(c.sel);
    nav.HSIsel[0] = c.sel;
    draw(237);
    const std::vector<panel_call_struct> lines = rec_.calls_named("line");
    ASSERT_EQ(lines.size(), 2u);
    const float h = 10.2f * 0.5f * static_cast<float>(c.receiver + 1);
    const float v = 10.2f * 0.25f * static_cast<float>(c.receiver + 1);
    EXPECT_NEAR(lines[0].args[2], h, 1e-4f);
    EXPECT_NEAR(lines[0].args[4], h, 1e-4f);
    EXPECT_NEAR(lines[1].args[3], v, 1e-4f);
    EXPECT_NEAR(lines[1].args[5], v, 1e-4f);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(OldAttitudeTest, HostileValuesDrawFinitely) {
  const float bad[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f};
  veh[0].has_DC_fd = 1;
  nav.mode_fdir = 1;
  nav.mode_hdng = nav.mode_alt_ = 1;
  nav.HSIsel[0] = 1 << 30;
  const int types[] = {520, 521, 522, 523, 524, 525, 526, 527, 528, 529, 530, 531, 230, 236, 237};
  for (float b : bad) {
    for (int g = 0; g < 4; ++g) {
      flt[0].ind_the_deg[g] = flt[0].ind_phi_deg[g] = b;
      flt[0].gyr_force[g] = b;
    }
    flt[0].ind_slip_deg = b;
    nav.fd_roll = nav.fd_ptch = b;
    mnw.prd_FM = b;
    for (float size : {1.0f, 0.0f}) {
      ins_size = size;
      for (int t : types) {
        SCOPED_TRACE(testing::Message() << t << " value " << b << " size " << size);
        nav.ah_adjust[0] = b;
        draw(t);
        EXPECT_TRUE(rec_.faults().empty());
        // The mechanical horizons' knob puts a broken setting back within its stops.
        if (t >= 523 && t <= 531) EXPECT_TRUE(std::isfinite(nav.ah_adjust[0]));
      }
    }
  }
}

TEST_F(OldAttitudeTest, LocalizerAndGlideslopeElements) {
  for (int r = 0; r < 6; ++r) {
    nav.hdef_dots[r][0] = 1.0f + static_cast<float>(r);
    nav.vdef_dots[r][0] = 0.5f;
  }
  struct el_case {
    int type, sel;
    float size;
    float dx, dy;  // the pointer's centre from the origin, panel pixels
  };
  // 11 pixels a dot across; 17 a dot down for the glideslope.
  const el_case cases[] = {{259, 0, 1.0f, 11.0f, 0.0f}, {259, 2, 1.0f, 55.0f, 0.0f},
                           {259, 9, 1.0f, 11.0f, 0.0f}, {259, 1, 2.0f, 44.0f, 0.0f},
                           {260, 0, 1.0f, 0.0f, -8.5f}, {260, 0, 2.0f, 0.0f, -17.0f}};
  for (const el_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " sel " << c.sel << " size " << c.size);
    nav.HSIsel[0] = c.sel;
    ins_size = c.size;
    ins_type = c.type;
    mnw.win_x = AT_OX;
    mnw.win_y = AT_OY;
    rec_.clear();
    OLD_update_loc_gls(0.0f);
    // The element's scale and one pointer.
    EXPECT_EQ(rec_.quads_on(OLD_REF_NEAREST).size(), 1u);
    const std::vector<panel_quad_struct> lin = rec_.quads_on(OLD_REF_LINEAR);
    ASSERT_EQ(lin.size(), 1u);
    float cx = 0.0f, cy = 0.0f;
    for (const panel_vertex_struct& v : lin[0].v) cx += v.x * 0.25f, cy += v.y * 0.25f;
    EXPECT_NEAR(cx - AT_OX, c.dx, 1e-3f);
    EXPECT_NEAR(cy - AT_OY, c.dy, 1e-3f);
  }
  ins_size = 1.0f;
  // Without avionics power or with the display failed, nothing.
  ins_avio = 0;
  for (int t : {259, 260}) {
    ins_type = t;
    rec_.clear();
    OLD_update_loc_gls(0.0f);
    EXPECT_TRUE(rec_.prims().empty()) << t;
  }
}

}  // namespace
