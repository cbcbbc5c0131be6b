// The horizontal situation indicators and the RMI/ADF indicators through the panel recorder.
// Expected values are worked by hand in the comments (screen pixels: the slot's centre is at
// (200, 300), size 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/tex_refs.h"
#include "core/wind.h"
#include "panel/hsi.h"
#include "panel/knobs.h"
#include "panel/knobs_internal.h"
#include "panel/panel_settings.h"
#include "panel/rmi_adf.h"
#include "panel/rmi_adf_internal.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

constexpr float kHrX0 = 200.0f, kHrY0 = 300.0f;  // the slot's centre on the screen
// Everything is recorded and looked up under this slot: frames, cells and quads are fetched by it,
// and the hostile-value test fails it through fail_stat[26 + 5].
constexpr int kHrSlot = 5;

::testing::AssertionResult hr_same_angle(float a, float b, float tol = 0.01f) {
  // fmod keeps the sign of its first operand and stays inside (-360, 360), so one correction by
  // 360 brings the difference into -180..180. For example, 1 against 359 gives -358, then 2
  // degrees. A NaN angle fails, because a comparison with NaN is false.
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  if (std::fabs(d) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}

// One expected frame. expect_frames adds the slot's centre to x and y and compares the angle
// modulo 360, so -1.1 and 358.9 mean the same here.
struct hr_frame_want {
  int frame;
  float x, y, angle;  // art pixels from the centre; degrees
};

class hsi_rmi_test : public panel_draw_test {
 protected:
  // The instruments read and write program-wide state, so each value is copied before the first
  // write to it. The base class goes first and is undone last in TearDown.
  void SetUp() override {
    panel_draw_test::SetUp();
    nav_saved_ = nav;
    con_saved_ = con;
    flt_saved_ = flt[0];
    wind_dir_ = wind.final_dir_true;
    wind_spd_ = wind.final_spd_msc;
    mag_var_ = env.mag_var;
    float* cus[8] = {cus_dat_1, cus_dat_2, cus_dat_3, cus_dat_4,
                     cus_dat_5, cus_dat_6, cus_dat_7, cus_dat_8};
    for (int c = 0; c < 8; ++c) {
      // The size is that of one saved row, INS_CUS_TYPES floats, so each cus_dat array must hold
      // at least that many. Clearing them gives every type a zero layout until hsi_geometry fills
      // in its own column.
      std::memcpy(cus_[c], cus[c], sizeof cus_[c]);
      std::memset(cus[c], 0, sizeof cus_[c]);
    }
    // The order avionics, copilot, emergency, 3-D flag is repeated when TearDown restores them;
    // change both together.
    power_[0] = ins_avio, power_[1] = ins_copi01, power_[2] = ins_emer01, power_[3] = is_3dc;
    hotspots_ = msc.show_hotspots;
    arc_ = *PANEL_settings().HSI_is_arc;
    // With only the avionics bus on, the HSI cases expect heading gyro 2. The RMI card test turns
    // the emergency bus on as well and then expects gyro 3.
    ins_avio = 1;
    ins_copi01 = ins_emer01 = 0;
    is_3dc = 0;
    msc.show_hotspots = 0;
    *PANEL_settings().HSI_is_arc = 0;
    std::memset(&nav, 0, sizeof nav);
    std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    con.degtorad = static_cast<float>(3.14159265358979 / 180.0);
    mnw.menu_up = -1;
    // One frame lasts 0.05 s. The expected needle steps rest on it: 90 degrees a second gives 4.5
    // degrees a frame. next_frame advances the clock by the same amount, so the two must stay
    // equal.
    mnw.prd_FM = 0.05f;
    mnw.real_time = 1.0f;
    PANELT_mouse(0, 0, 0, 0, 0);
    // Gives all four layers a plain 128 x 128 picture so that any type can draw. Tests that check
    // frame numbers, cells or texture coordinates set their own sizes afterwards.
    for (int L = 0; L < 4; ++L) layer(L, 128, 128, 128, 128);
    RHE_forget_bad_settings();
  }
  // Restores what SetUp saved, so a case may overwrite nav, con, flt[0], the wind and the layout
  // arrays without cleaning up after itself.
  void TearDown() override {
    nav = nav_saved_;
    con = con_saved_;
    flt[0] = flt_saved_;
    wind.final_dir_true = wind_dir_;
    wind.final_spd_msc = wind_spd_;
    env.mag_var = mag_var_;
    float* cus[8] = {cus_dat_1, cus_dat_2, cus_dat_3, cus_dat_4,
                     cus_dat_5, cus_dat_6, cus_dat_7, cus_dat_8};
    for (int c = 0; c < 8; ++c) std::memcpy(cus[c], cus_[c], sizeof cus_[c]);
    ins_avio = power_[0], ins_copi01 = power_[1], ins_emer01 = power_[2], is_3dc = power_[3];
    msc.show_hotspots = hotspots_;
    *PANEL_settings().HSI_is_arc = arc_;
    RHE_forget_bad_settings();
    panel_draw_test::TearDown();
  }

  // Sets the type both in ins_type and in the aircraft's own slot table, so that the two agree
  // whichever one is read.
  void slot_type(int t) {
    ins_type = t;
    veh[0].ins_type[kHrSlot] = t;
  }
  // The HSI geometry every case uses: rose centre (0, 0), arc centre (5, -20), glideslope scales
  // 40 pixels out at height 0, 10 pixels a dot for the bar and 8 for the pointers.
  static void hsi_geometry(int t) {
    // The layout arrays are indexed by instrument type, so only the entries of type t change. Call
    // it again whenever the type changes.
    cus_dat_1[t] = 0, cus_dat_2[t] = 0, cus_dat_3[t] = 5, cus_dat_4[t] = -20;
    // 40.7 is deliberately not whole: cases place the flags and pointers at 40 with a tolerance of
    // 0.01, so the fraction has to be dropped, not rounded up to 41.
    cus_dat_5[t] = 40.7f, cus_dat_6[t] = 0, cus_dat_7[t] = 10, cus_dat_8[t] = 8;
  }
  std::vector<panel_frame_struct> frames(int L) const { return rec_.frames_of(kHrSlot, L); }
  // Compares frames in drawing order, count included, so an extra or swapped frame fails even when
  // each one is placed correctly.
  void expect_frames(int L, const std::vector<hr_frame_want>& want) const {
    const auto got = frames(L);
    // This ASSERT leaves only the helper, which keeps the loop below inside both vectors; the
    // calling test carries on with its next check.
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "drawn frame " << k);
      EXPECT_EQ(got[k].frame, want[k].frame);
      EXPECT_NEAR(got[k].x, kHrX0 + want[k].x, 1e-2f);
      EXPECT_NEAR(got[k].y, kHrY0 + want[k].y, 1e-2f);
      EXPECT_TRUE(hr_same_angle(got[k].angle, want[k].angle));
    }
  }
  // The digit cells drawn left of the centre and right of it, each left to right.
  void cells_by_side(std::vector<int>* left, std::vector<int>* right) const {
    // Sorting by x makes the result independent of the order in which the digits are drawn. Cells
    // are appended, so callers must pass empty vectors; a cell exactly on the centre line counts
    // as right.
    auto cells = rec_.cells_of(kHrSlot, 3);
    std::sort(cells.begin(), cells.end(),
              [](const panel_cell_struct& a, const panel_cell_struct& b) { return a.x < b.x; });
    for (const panel_cell_struct& c : cells) (c.x < kHrX0 ? left : right)->push_back(c.cell);
  }
  // Coordinates are art pixels from the instrument's centre, which equal screen pixels only at
  // size 1.
  void mouse_at(float x, float y, int clicked, int held, int delayed) {
    PANELT_mouse(kHrX0 + x, kHrY0 + y, clicked, held, delayed);
  }
  // Needles step once for each clock value, so a test that expects movement must call this before
  // the update.
  void next_frame() { mnw.real_time += 0.05f; }

 private:
  nav_struct nav_saved_{};
  con_struct con_saved_{};
  flt_struct flt_saved_;
  float wind_dir_ = 0, wind_spd_ = 0, mag_var_ = 0;
  // One row for each cus_dat array, in the order of the pointer tables in SetUp and TearDown.
  float cus_[8][INS_CUS_TYPES] = {};
  int power_[4] = {};
  int hotspots_ = 0, arc_ = 0;
};

// ---- the shared geometry -------------------------------------------------------------------------

TEST_F(hsi_rmi_test, SourceOfEachTypeAndSelector) {
  // Types 557-559 are tied to receiver 0 and 560-562 to receiver 1. From 563 on, the selector
  // decides: 0 gives receiver 0, 1 gives receiver 1, 2 gives receiver 4, and other values fall
  // back to 0.
  struct source_case {
    int type, sel, side, want;
  };
  const source_case cases[] = {
      {557, 2, 0, 0}, {559, 1, 1, 0}, {560, 0, 0, 1}, {562, 2, 1, 1},  // fixed sources
      {563, 0, 0, 0}, {563, 1, 0, 1}, {563, 2, 0, 4}, {566, 2, 1, 4},  // the selector
      {563, 9, 0, 0}, {569, -1, 0, 0}, {567, INT_MAX, 1, 0},           // hostile selector values
  };
  for (const source_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " sel " << c.sel << " side " << c.side);
    // Both sides start at 0 and only the side under test gets the selector. A function that read
    // the wrong side would return 0 for type 566, side 1, selector 2, where 4 is expected.
    nav.HSIsel[0] = nav.HSIsel[1] = 0;
    nav.HSIsel[c.side] = c.sel;
    EXPECT_EQ(HSI_source(c.type, c.side), c.want);
  }
}

TEST_F(hsi_rmi_test, TrackWindAndBarGeometry) {
  // Track: heading 100, ground track 140: at rest 100, half a metre a second 120, moving 140.
  EXPECT_FLOAT_EQ(HSI_track(100, 140, 0), 100);
  // Half a metre a second closes half the 40-degree gap: 100 + 20 = 120. A speed that is NaN, two
  // lines down, counts as standing still and gives the heading.
  EXPECT_FLOAT_EQ(HSI_track(100, 140, 0.5f), 120);
  EXPECT_FLOAT_EQ(HSI_track(100, 140, 60), 140);
  EXPECT_FLOAT_EQ(HSI_track(100, 140, std::nanf("")), 100);
  // Wind from 270 true flying 090 true: at rest straight down, flying 180 + 180 = 360.
  EXPECT_FLOAT_EQ(HSI_wind_angle(270, 90, 0), 180);
  // The comparison is plain, not modulo 360, so the result is pinned to 360 itself; 0 would fail.
  EXPECT_FLOAT_EQ(HSI_wind_angle(270, 90, 50), 360);
  // dh and dv are the bars' offsets in pixels and o the course angle on the card. The rows fit hx
  // = 3 + dh cos o, hy = 4 - dh sin o, vx = 3 - dv sin o and vy = 4 - dv cos o. With dh 10 and o
  // 90 that is (3, -6).
  struct bar_case {
    float dh, dv, o;
    float hx, hy, vx, vy;  // around the centre (3, 4)
  };
  const bar_case cases[] = {
      {10, 0, 90, 3, -6, 3, 4},     // course 90 right: the bar drops below the centre
      {10, 0, 0, 13, 4, 3, 4},      // course ahead: the bar moves right
      {0, 8, 0, 3, 4, 3, -4},       // glideslope bar along the arrow
      {0, 8, 90, 3, 4, -5, 4},
      {-10, 0, std::nanf(""), -7, 4, 3, 4},  // a non-finite course counts as straight ahead
  };
  for (const bar_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dh << " " << c.dv << " " << c.o);
    const hsi_bars_struct b = HSI_bars(3, 4, c.dh, c.dv, c.o);
    EXPECT_NEAR(b.hx, c.hx, 1e-4f);
    EXPECT_NEAR(b.hy, c.hy, 1e-4f);
    EXPECT_NEAR(b.vx, c.vx, 1e-4f);
    EXPECT_NEAR(b.vy, c.vy, 1e-4f);
  }
}

TEST_F(hsi_rmi_test, HeadingFlagMeasuresTheShortWayRound) {
  struct flag_case {
    float gyro, actual;
    int want;
  };
  const flag_case cases[] = {
      {120.9f, 120.0f, 0}, {121.1f, 120.0f, 1}, {118.9f, 120.0f, 1},
      {359.9f, 0.1f, 0},   {0.1f, 359.9f, 0},   {358.0f, 0.5f, 1},
      {std::nanf(""), 0.0f, 1}, {std::numeric_limits<float>::infinity(), 0.0f, 1},
  };
  for (const flag_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gyro << " against " << c.actual);
    EXPECT_EQ(HSI_heading_flag(c.gyro, c.actual), c.want);
  }
}

// ---- the mechanical family -------------------------------------------------------------------------

TEST_F(hsi_rmi_test, MechanicalHsiDrawsItsStrip) {
  // w is the receiver that the type and selector should lead to; the frequency, station,
  // deflections and course of the row go to that receiver alone. The first row works out as arrow
  // 180 - 90 = 90, bar one dot of 10 pixels below the centre, and bug 120 - 90 = 30.
  struct mech_case {
    const char* name;
    int type, sel, avio, arc;
    int w, freq, station, ntf;
    float hdef, vdef, obs;
    float gyro, actual;
    bool gs_failed;
    // Frames as the rows use them: 0 course arrow, 2 deviation bar, 3 TO, 4 FROM, 5 heading bug, 6
    // and 7 the NAV1 and NAV2 annunciators, 8 glideslope pointer, 9 glideslope flag, 10 NAV flag,
    // 11 heading flag.
    std::vector<hr_frame_want> want;  // layer-1 frames in drawing order
  };
  // Heading 90 unless stated; the bug is set to 120 (b = 30).
  const mech_case cases[] = {
      {"VOR TO, course 90 right, +1 dot", 557, 0, 1, 0, 0, 11370, 3, 1, 1, 0, 180, 90, 90, false,
       {{0, 0, 0, 90}, {2, 0, -10, 90}, {3, 0, 0, 90}, {5, 0, 0, 30}, {6, 0, 0, 0}}},
      {"NAV2 FROM, course ahead, -2 dots", 561, 0, 1, 0, 1, 11370, 3, 2, -2, 0, 90, 90, 90, false,
       {{0, 0, 0, 0}, {2, -20, 0, 0}, {4, 0, 0, 0}, {5, 0, 0, 30}, {7, 0, 0, 0}}},
      {"GPS without target: NAV flag, no annunciator", 563, 2, 1, 0, 4, 0, 0, 0, 0, 0, 90, 90,
       90, false, {{0, 0, 0, 0}, {2, 0, 0, 0}, {5, 0, 0, 30}, {10, -30, 40, 0}}},
      {"selector 9 behaves as NAV1", 563, 9, 1, 0, 0, 11370, 3, 0, 0, 0, 90, 90, 90, false,
       {{0, 0, 0, 0}, {2, 0, 0, 0}, {5, 0, 0, 30}, {6, -54, 54, 0}}},
      {"NAV2 annunciator of 565", 565, 1, 1, 0, 1, 11370, 3, 0, 0, 0, 90, 90, 90, false,
       {{0, 0, 0, 0}, {2, 0, 0, 0}, {5, 0, 0, 30}, {7, -60, 53, 0}}},
      {"localizer alone: flags both sides", 557, 0, 1, 0, 0, 10910, 5, 1, 0, 1, 90, 90, 90, false,
       {{0, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {5, 0, 0, 30}, {9, -38, 0, 0}, {9, 38, 0, 0},
        {6, 0, 0, 0}}},
      {"localizer alone on a BC: the left flag only", 558, 0, 1, 0, 0, 10910, 5, 1, 0, 1, 90, 90,
       90, false,
       {{0, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {5, 0, 0, 30}, {9, -40, 0, 0}, {6, 0, 0, 0}}},
      {"ILS: pointers, the right one turned", 559, 0, 1, 0, 0, 10910, 4, 1, 0, -1, 90, 90, 90,
       false,
       {{0, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {5, 0, 0, 30}, {8, -40, 8, 0}, {8, 40, 8, 180},
        {6, 0, 0, 0}}},
      {"failed glideslope receiver: flags, no pointers", 557, 0, 1, 0, 0, 10910, 4, 1, 0, -1, 90,
       90, 90, true,
       {{0, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {5, 0, 0, 30}, {9, -38, 0, 0}, {9, 38, 0, 0},
        {6, 0, 0, 0}}},
      {"unpowered: bar centred, pointers still follow", 559, 0, 0, 0, 0, 10910, 4, 1, 2, -1, 90,
       90, 90, false,
       {{0, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {5, 0, 0, 30}, {8, -40, 8, 0}, {8, 40, 8, 180},
        {6, 0, 0, 0}}},
      {"gyro off by more than a degree", 560, 0, 1, 0, 1, 11370, 3, 0, 0, 0, 121.1f, 121.1f,
       120.0f, false,
       {{0, 0, 0, 0}, {2, 0, 0, 0}, {5, 0, 0, -1.1f}, {11, 30, 40, 0}, {7, 0, 0, 0}}},
      {"gyro across north", 560, 0, 1, 0, 1, 11370, 3, 0, 0, 0, 359.9f, 359.9f, 0.1f, false,
       {{0, 0, 0, 0}, {2, 0, 0, 0}, {5, 0, 0, 120.1f}, {7, 0, 0, 0}}},
      {"arc mode moves the card centre", 557, 0, 1, 1, 0, 11370, 3, 0, 1, 0, 180, 90, 90, false,
       {{0, 5, -20, 90}, {2, 5, -30, 90}, {5, 5, -20, 30}, {6, 0, 0, 0}}},
  };
  // Twelve frames of 128 pixels make 1536 visible pixels in a texture 2048 wide. Frame numbers are
  // only right when the visible width divides into the strip's true number of frames.
  layer(1, 12 * 128, 128, 2048, 128);
  for (const mech_case& c : cases) {
    SCOPED_TRACE(c.name);
    slot_type(c.type);
    hsi_geometry(c.type);
    // Each row starts from cleared radios and failures; otherwise a station, a selector or the
    // failed glideslope receiver of an earlier row would carry over.
    std::memset(&nav, 0, sizeof nav);
    std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    *PANEL_settings().HSI_is_arc = c.arc;
    ins_avio = c.avio;
    nav.HSIsel[0] = c.sel;
    nav.Nfreq[c.w] = c.freq;
    nav.nav_type[c.w] = c.station;
    nav.ntf[c.w][0] = c.ntf;
    nav.hdef_dots[c.w][0] = c.hdef;
    nav.vdef_dots[c.w][0] = c.vdef;
    nav.OBS_mag[c.w][0] = c.obs;
    nav.hdg_hold_mag[0] = 120;
    // Other receivers show something else: the type must read its own.
    for (int r = 0; r < 5; ++r)
      if (r != c.w) nav.hdef_dots[r][0] = 2.2f, nav.nav_type[r] = 3, nav.OBS_mag[r][0] = 17;
    flt[0].ind_psi_mag[2] = c.gyro;
    // The other three gyros read 33, so a card driven by the wrong one would turn to -33 and the
    // arrow and bug would be off as well.
    flt[0].ind_psi_mag[0] = flt[0].ind_psi_mag[1] = flt[0].ind_psi_mag[3] = 33;
    flt[0].psi_mag_act = c.actual;
    // Entry 24 stands for the glideslope receiver: the ILS row with it failed expects the two
    // flags in place of the pointers.
    if (c.gs_failed) flt[0].fail_stat[24] = FLT_FAILED;
    rec_.clear();
    update_HSI();
    expect_frames(1, c.want);
    // The card turns against the heading, around the mode's centre; the cover sits still.
    expect_frames(0, {{0, c.arc ? 5.0f : 0.0f, c.arc ? -20.0f : 0.0f, -c.gyro}});
    expect_frames(2, {{0, 0, 0, 0}});
  }
}

// Covers the distance digits on the left and the course digits on the right, including wrapping,
// clamping and blanking of leading zeros.
TEST_F(hsi_rmi_test, MechanicalReadouts) {
  struct readout_case {
    const char* name;
    int type, avio, has_dme;
    float dme, course;
    std::vector<int> dme_cells, course_cells;  // left to right; 14 blank, 10 the point
  };
  const float nan = std::nanf("");
  // 123.4 is held at 99 and reads 99.0. 0.5 blanks even the units zero. A course of 360 stays 360,
  // -5 becomes 355, and 725 - 720 = 5 leaves two blank cells before the 5.
  const readout_case cases[] = {
      {"distance held at 99", 558, 1, 1, 123.4f, 60, {9, 9, 10, 0}, {14, 6, 0}},
      {"one digit and a decimal", 559, 1, 1, 7.5f, 360, {14, 7, 10, 5}, {3, 6, 0}},
      {"below one mile", 561, 1, 1, 0.5f, -5, {14, 14, 10, 5}, {3, 5, 5}},
      {"no DME", 562, 1, 0, 7.5f, 725, {}, {14, 14, 5}},
      {"non-finite values blank", 564, 1, 1, nan, nan, {}, {}},
      {"unpowered", 565, 0, 1, 7.5f, 60, {}, {}},
      {"the GA style has no readouts", 557, 1, 1, 7.5f, 60, {}, {}},
  };
  layer(1, 12 * 128, 128, 2048, 128);
  layer(3, 160, 6 * 16, 256, 128);
  for (const readout_case& c : cases) {
    SCOPED_TRACE(c.name);
    slot_type(c.type);
    hsi_geometry(c.type);
    ins_avio = c.avio;
    // Types 560-562 read NAV2. The others in this table read NAV1, because HSIsel is still 0 from
    // SetUp.
    const int w = c.type >= 560 && c.type <= 562 ? 1 : 0;
    nav.has_dme[w] = c.has_dme;
    nav.dme_dist_nm[w] = c.dme;
    nav.OBS_mag[w][0] = c.course;
    rec_.clear();
    update_HSI();
    // Declared inside the loop because cells_by_side appends; a vector kept across rows would
    // still hold the previous row's digits.
    std::vector<int> left, right;
    cells_by_side(&left, &right);
    EXPECT_EQ(left, c.dme_cells);
    EXPECT_EQ(right, c.course_cells);
  }
}

// One click in a knob's upper-right half should add one degree to exactly one value. Type 558 has
// its course and bug knobs on the opposite sides from 557, and with the GPS selected the course
// knob turns NAV2.
TEST_F(hsi_rmi_test, MechanicalKnobsTurnTheSourceCourseAndTheBug) {
  struct knob_case {
    const char* name;
    int type, sel;
    float kx, ky;     // the knob's centre; the click lands in its upper-right half
    int course_of;    // receiver whose course turns, -1 the bug
  };
  const knob_case cases[] = {
      {"GA course", 557, 0, -55, -59, 0},       {"GA bug", 557, 0, 55, -59, -1},
      {"BC course on the right", 558, 0, 55, -57, 0},
      {"BC bug on the left", 558, 0, -55, -57, -1},
      {"HM NAV2 course", 562, 0, -55, -67, 1},
      {"GPS selected turns NAV2", 563, 2, -55, -59, 1},
  };
  for (const knob_case& c : cases) {
    SCOPED_TRACE(c.name);
    slot_type(c.type);
    hsi_geometry(c.type);
    std::memset(&nav, 0, sizeof nav);
    nav.HSIsel[0] = c.sel;
    // All five courses and the bug start at 10, so the checks below catch a knob that turns a
    // second value or the wrong one.
    for (int r = 0; r < 5; ++r) nav.OBS_mag[r][0] = 10;
    nav.hdg_hold_mag[0] = 10;
    // (3, 3) from the knob's centre lies above the diagonal that splits the knob, which is the
    // increasing half. Clicked and held but not yet past the hold delay, it counts as a single
    // step: 10 to 11.
    mouse_at(c.kx + 3, c.ky + 3, 1, 1, 0);
    next_frame();
    update_HSI();
    for (int r = 0; r < 5; ++r)
      EXPECT_FLOAT_EQ(nav.OBS_mag[r][0], r == c.course_of ? 11.0f : 10.0f) << "receiver " << r;
    EXPECT_FLOAT_EQ(nav.hdg_hold_mag[0], c.course_of == -1 ? 11.0f : 10.0f);
  }
}

TEST_F(hsi_rmi_test, UnknownTypeRaisesTheHsiAlert) {
  // The nearest numbers outside the HSI range 557-569.
  for (int t : {556, 570}) {
    SCOPED_TRACE(t);
    slot_type(t);
    const auto alert = TEST_fatal_of([] { update_HSI(); });
    // Stops before the dereference below if no alert was raised.
    ASSERT_TRUE(alert.has_value());
    EXPECT_NE(alert->lines[0].find("Bad HSI type!"), std::string::npos);
  }
}

// ---- the glass family and the glideslope scales ---------------------------------------------------

// Layer 1 of a type: its frames side by side (64 pixels each for the mechanical and glass needle
// sets), as wide as the label pictures need.
int hr_frames(int t) { return t == 567 ? 26 : t == 568 ? 27 : t >= 566 ? 13 : 12; }

TEST_F(hsi_rmi_test, GlideslopeFlagsAndPointersByTypeAndStation) {
  // The last four fields say whether the flag and the pointer appear, once for 557-566 and 569 and
  // once for 567 and 568, whose rules differ: those two show the flag on a VOR and next to the
  // pointer on an ILS, and neither when the receiver has failed.
  struct gs_case {
    const char* name;
    int freq, station;
    bool failed;
    bool flag_mech, ptr_mech;  // 557-566 and 569
    bool flag_two, ptr_two;    // 567, 568
  };
  // A pointer takes a station of kind 4, an ILS frequency and a working receiver together. 11195
  // counts as an ILS frequency and 11210 does not, so the last row shows no pointer despite its
  // station.
  const gs_case cases[] = {
      {"localizer without glideslope", 10910, 5, false, true, false, false, false},
      {"VOR", 11370, 3, false, false, false, true, false},
      {"ILS with glideslope", 11195, 4, false, false, true, true, true},
      {"failed glideslope receiver", 10810, 4, true, true, false, false, false},
      {"glideslope-like station off an ILS frequency", 11210, 4, false, false, false, true, false},
  };
  for (int t = 557; t <= 569; ++t) {
    const bool two = t == 567 || t == 568;
    // In rose mode 567 and 568 use the second set of frames, twelve further on.
    const int k = two ? 12 : 0;  // rose mode
    // This gives flag and pointer frames 22 and 21 for 567 and 568, 10 and 9 for 566 and 569, and
    // 9 and 8 for the mechanical types.
    const int flag = t >= 566 ? k + 10 : 9, ptr = t >= 566 ? k + 9 : 8;
    layer(1, hr_frames(t) * 64.0f, 64, 2048, 64);
    for (const gs_case& c : cases) {
      SCOPED_TRACE(testing::Message() << t << ": " << c.name);
      slot_type(t);
      hsi_geometry(t);
      std::memset(&nav, 0, sizeof nav);
      std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
      const int w = t >= 560 && t <= 562 ? 1 : 0;
      nav.Nfreq[w] = c.freq;
      nav.nav_type[w] = c.station;
      if (c.failed) flt[0].fail_stat[24] = FLT_FAILED;
      rec_.clear();
      update_HSI();
      bool got_flag = false, got_ptr = false;
      // Only presence is tested here: one matching frame on either side is enough. The exact
      // positions are checked in the strip test for the mechanical types.
      for (const panel_frame_struct& f : frames(1)) {
        // The glideslope scales sit at the height c6 = 0, left or right of the centre.
        if (std::fabs(f.x - kHrX0) < 30) continue;
        got_flag = got_flag || f.frame == flag;
        got_ptr = got_ptr || f.frame == ptr;
      }
      EXPECT_EQ(got_flag, two ? c.flag_two : c.flag_mech);
      EXPECT_EQ(got_ptr, two ? c.ptr_two : c.ptr_mech);
    }
  }
}

// Labels are cut from fixed pixel rectangles of the layer-1 picture, not from its numbered frames,
// so the test checks the corners and texture coordinates of each quad.
TEST_F(hsi_rmi_test, GlassLabelsAreFixedRectanglesOfTheStrip) {
  // x1 to y2 bound the rectangle in the picture's pixels; px and py are where its centre goes, in
  // art pixels from the instrument's centre.
  struct label_want {
    float x1, x2, y1, y2, px, py;
  };
  struct label_case {
    const char* name;
    int type, arc;
    // A lambda without captures converts to this plain function pointer, so a row can only change
    // global state.
    void (*setup)();
    std::vector<label_want> want;
  };
  // A pointer selector of 0 chooses the ADF, 1 switches the pointer off and 2 chooses the NAV
  // receiver. The row with hostile selectors also tunes an NDB on ADF1, so treating 99 as 0 would
  // draw a label and fail.
  const label_case cases[] = {
      {"GPS source on 566", 566, 0, [] { nav.HSIsel[0] = 2, nav.nav_type[4] = 21; },
       {{192, 200, 64, 96, -65, 0}}},
      {"no GPS label on 567", 567, 0, [] { nav.HSIsel[0] = 2, nav.nav_type[4] = 21; }, {}},
      {"no GPS label on 568", 568, 1, [] { nav.HSIsel[0] = 2, nav.nav_type[4] = 21; }, {}},
      {"localizer on NAV2 as the source", 566, 0, [] { nav.HSIsel[0] = 1, nav.nav_type[1] = 5; },
       {{184, 192, 64, 96, -65, 0}}},
      {"localizer on NAV2 as pointer 2", 566, 0,
       [] { nav.EFIS_1_sel[0] = 1, nav.EFIS_2_sel[0] = 2, nav.nav_type[1] = 5; },
       {{176, 208, 3, 13, 35, -60}}},
      {"NDB on pointer 1", 566, 0, [] { nav.EFIS_1_sel[0] = 0, nav.nav_type[2] = 2; },
       {{176, 208, 43, 53, -35, -60}}},
      {"ADF tuned to nothing", 566, 0, [] { nav.EFIS_1_sel[0] = 0; }, {}},
      {"hostile pointer selectors", 566, 0,
       [] { nav.EFIS_1_sel[0] = 99, nav.EFIS_2_sel[0] = -7, nav.nav_type[2] = 2; }, {}},
      {"569 places the pointer label", 569, 0, [] { nav.EFIS_1_sel[0] = 0, nav.nav_type[2] = 2; },
       {{176, 208, 43, 53, -55, -46}}},
      {"568 arc: the TO word for a VOR", 568, 1,
       [] { nav.EFIS_2_sel[0] = 1, nav.nav_type[0] = 3, nav.ntf[0][0] = 1; },
       {{288, 324, 198, 216, -30, 30}, {288, 324, 90, 108, 60, -58}}},
      {"568 arc: FROM", 568, 1,
       [] { nav.EFIS_2_sel[0] = 1, nav.nav_type[0] = 3, nav.ntf[0][0] = 2; },
       {{288, 324, 180, 198, -30, 30}, {288, 324, 90, 108, 60, -58}}},
      {"568 rose: no words", 568, 0,
       [] { nav.EFIS_2_sel[0] = 1, nav.nav_type[0] = 3, nav.ntf[0][0] = 1; },
       {{288, 324, 90, 108, 60, -58}}},
      {"568 arc on a localizer: no words", 568, 1,
       [] { nav.EFIS_2_sel[0] = 1, nav.nav_type[0] = 5, nav.ntf[0][0] = 1; },
       {{288, 324, 54, 72, 60, -58}}},
  };
  for (const label_case& c : cases) {
    SCOPED_TRACE(c.name);
    slot_type(c.type);
    hsi_geometry(c.type);
    std::memset(&nav, 0, sizeof nav);
    nav.EFIS_1_sel[0] = nav.EFIS_2_sel[0] = 1;  // pointers off unless the case sets them
    // Runs after nav is cleared and the pointers are switched off, so whatever the row sets wins
    // and nothing else asks for a label.
    c.setup();
    *PANEL_settings().HSI_is_arc = c.arc;
    // The visible widths keep whole frames: 312 is 26 x 12, 324 is 27 x 12 and 208 is 13 x 16. The
    // widest also has to contain the label rectangles of type 568, which reach x = 324.
    const float W = c.type == 567 ? 312 : c.type == 568 ? 324 : 208;
    layer(1, W, 216, 512, 256);
    rec_.clear();
    update_HSI();
    // from_quad2d picks the labels out of everything else drawn from layer 1. They stay in drawing
    // order, which is the order of want.
    std::vector<panel_quad_struct> labels;
    for (const panel_quad_struct& q : rec_.quads_on(INS_layer_ref(1, kHrSlot)))
      if (q.prim->from_quad2d) labels.push_back(q);
    ASSERT_EQ(labels.size(), c.want.size());
    for (size_t i = 0; i < labels.size(); ++i) {
      SCOPED_TRACE(i);
      // The GPS label of the first row is 8 x 32 pixels around (-65, 0), so its corners run from
      // (-69, -16) to (-61, 16), with s from 192/512 to 200/512 and t from 64/256 to 96/256.
      const label_want& l = c.want[i];
      const panel_quad_struct& q = labels[i];
      EXPECT_EQ(q.prim->color_index, 42);
      // Size 1: the rectangle centred on the label's place, given from the slot's origin.
      const float hw = (l.x2 - l.x1) / 2, hh = (l.y2 - l.y1) / 2;
      const float X = l.px, Y = l.py;
      // Corners go lower left, upper left, upper right, lower right. The texture table below uses
      // the same order, with the smaller t at the bottom.
      const float want_xy[4][2] = {
          {X - hw, Y - hh}, {X - hw, Y + hh}, {X + hw, Y + hh}, {X + hw, Y - hh}};
      const float want_st[4][2] = {
          {l.x1 / 512, l.y1 / 256}, {l.x1 / 512, l.y2 / 256}, {l.x2 / 512, l.y2 / 256},
          {l.x2 / 512, l.y1 / 256}};
      for (int v = 0; v < 4; ++v) {
        EXPECT_FLOAT_EQ(q.v[v].x, want_xy[v][0]) << "corner " << v;
        EXPECT_FLOAT_EQ(q.v[v].y, want_xy[v][1]) << "corner " << v;
        EXPECT_FLOAT_EQ(q.v[v].s, want_st[v][0]) << "corner " << v;
        EXPECT_FLOAT_EQ(q.v[v].t, want_st[v][1]) << "corner " << v;
      }
    }
  }
}

TEST_F(hsi_rmi_test, GlassLabelOfAScaledSlotLandsOnWholePixels) {
  slot_type(566);
  ins_size = 0.77f;
  nav.HSIsel[0] = 2;
  // Both pointers are off, leaving the GPS source label as the only one. It is expected although
  // the receiver's station kind is still 0.
  nav.EFIS_1_sel[0] = nav.EFIS_2_sel[0] = 1;
  layer(1, 208, 216, 512, 256);
  update_HSI();
  std::vector<panel_quad_struct> labels;
  for (const panel_quad_struct& q : rec_.quads_on(INS_layer_ref(1, kHrSlot)))
    if (q.prim->from_quad2d) labels.push_back(q);
  ASSERT_EQ(labels.size(), 1u);
  // 8 x 32 pixels at 0.77: 6 x 25 (6.16, 24.64), half sizes 3 and 13 (12.5 away from zero); the
  // centre 200 - 50.05 = 149.95 rounds to 150 on the screen: -50 from the slot's origin (200, 300).
  const float want[4][2] = {{-53, -13}, {-53, 12}, {-47, 12}, {-47, -13}};
  // The far edges are the near edges plus the rounded size: -53 + 6 = -47 across and -13 + 25 = 12
  // up. Rounding each edge on its own could change the size by a pixel.
  for (int v = 0; v < 4; ++v) {
    EXPECT_FLOAT_EQ(labels[0].v[v].x, want[v][0]) << v;
    EXPECT_FLOAT_EQ(labels[0].v[v].y, want[v][1]) << v;
  }
}

TEST_F(hsi_rmi_test, GlassPointersAndReadouts) {
  layer(1, 208, 216, 512, 256);
  layer(3, 160, 18 * 16, 256, 512);
  // Pointer 1 on ADF1 receiving an NDB: frame 5 turned by its bearing.
  slot_type(566);
  // Selector 0 puts pointer 1 on receiver 2, the ADF1. Pointer 2 is off, so exactly one pointer
  // frame may turn about the centre.
  nav.EFIS_1_sel[0] = 0;
  nav.EFIS_2_sel[0] = 1;
  nav.nav_type[2] = 2;
  nav.rel_crs[2] = -40;
  update_HSI();
  std::vector<float> pointer_angles;
  for (const panel_frame_struct& f : frames(1))
    // The pointers turn about the card centre (0, 0); the label pictures sit elsewhere.
    if ((f.frame == 5 || f.frame == 6) && std::fabs(f.x - kHrX0) + std::fabs(f.y - kHrY0) < 1)
      pointer_angles.push_back(f.angle);
  ASSERT_EQ(pointer_angles.size(), 1u);
  EXPECT_TRUE(hr_same_angle(pointer_angles[0], -40));
  // 569: pointer 1's bearing readout is its relative bearing plus the heading, in 0..360; a
  // bearing of 0 is all leading zeros, blank like a calm wind.
  struct bearing_case {
    float heading, rel;
    std::vector<int> cells;
  };
  // 350 + 30 = 380 wraps to 20 and 10 - 30 = -20 wraps to 340; the hundreds zero of 20 is drawn as
  // the blank cell 14.
  const bearing_case cases[] = {{350, 30, {14, 2, 0}}, {10, -30, {3, 4, 0}}, {0, 0, {14, 14, 14}}};
  slot_type(569);
  for (const bearing_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heading << " + " << c.rel);
    flt[0].ind_psi_mag[2] = c.heading;
    nav.rel_crs[2] = c.rel;
    nav.dme_dist_nm[2] = std::nanf("");  // its distance readout blank: only the bearing below
    rec_.clear();
    update_HSI();
    std::vector<int> got;
    auto cells = rec_.cells_of(kHrSlot, 3);
    std::sort(cells.begin(), cells.end(),
              [](const panel_cell_struct& a, const panel_cell_struct& b) { return a.x < b.x; });
    // The bearing stands in the lower left quarter. Reading only that quarter keeps the other
    // readouts of layer 3 out of the comparison.
    for (const panel_cell_struct& cell : cells)
      if (cell.x < kHrX0 && cell.y < kHrY0) got.push_back(cell.cell);
    EXPECT_EQ(got, c.cells);
  }
  // 566 in a calm: the wind speed shows two blank cells.
  slot_type(566);
  layer(3, 160, 15 * 16, 256, 256);
  wind.final_spd_msc = 0;
  // Metres a second to knots. The factor is set here so that the blank cells come from the wind
  // being 0 and not from a factor of 0.
  con.msctokts = 1.94384f;
  nav.OBS_mag[0][0] = std::nanf("");  // the course readout above it blank
  rec_.clear();
  update_HSI();
  std::vector<int> wind_cells;
  for (const panel_cell_struct& cell : rec_.cells_of(kHrSlot, 3))
    if (cell.x < kHrX0 && cell.y > kHrY0) wind_cells.push_back(cell.cell);
  EXPECT_EQ(wind_cells, (std::vector<int>{14, 14}));
}

TEST_F(hsi_rmi_test, TwoModeGlassSwitchesFramesAndClips) {
  // Layers 0 and 2 are 512 pixels wide and hold two frames of 256, one for each mode.
  layer(0, 512, 256, 512, 256);
  layer(1, 26 * 64, 64, 2048, 64);
  layer(2, 512, 256, 512, 256);
  slot_type(567);
  hsi_geometry(567);
  for (int arc : {0, 1}) {
    SCOPED_TRACE(arc ? "arc" : "rose");
    *PANEL_settings().HSI_is_arc = arc;
    rec_.clear();
    update_HSI();
    // Arc mode uses card and cover frame 0 and needle frames 0-11; rose mode uses frame 1 and
    // needle frames 12-23.
    const int m = arc ? 0 : 1, k = arc ? 0 : 12;
    expect_frames(0, {{m, arc ? 5.0f : 0.0f, arc ? -20.0f : 0.0f, 0}});
    expect_frames(2, {{m, 0, 0, 0}});
    bool wind = false;
    for (const panel_frame_struct& f : frames(1)) {
      // The wind arrow is frame 7 in both modes. In rose mode that lies outside 12-23, so it is
      // noted and skipped before the range check.
      if (f.frame == 7) {
        wind = true;
        continue;
      }
      EXPECT_GE(f.frame, k);
      EXPECT_LE(f.frame, k + 11);
    }
    EXPECT_TRUE(wind);
    // The card is clipped to one frame of the cover, (-W/4, -V/2, W/2, V); the cover is not.
    for (const panel_prim_struct& pr : rec_.prims()) {
      if (pr.ref == INS_layer_ref(0, kHrSlot)) {
        EXPECT_TRUE(pr.scissored);
        // With W = 512 and V = 256 the clip starts at (-128, -128) and is 256 x 256, one frame of
        // the cover centred on the instrument.
        EXPECT_EQ(std::vector<float>(pr.scissor, pr.scissor + 4),
                  (std::vector<float>{-128, -128, 256, 256}));
      }
      if (pr.ref == INS_layer_ref(2, kHrSlot)) EXPECT_FALSE(pr.scissored);
    }
  }
  // Unpowered glass draws nothing at all.
  ins_avio = 0;
  // Clears the powered drawing first; otherwise the emptiness check would see the rose-mode
  // frames.
  rec_.clear();
  update_HSI();
  EXPECT_TRUE(rec_.prims().empty());
}

// Runs every HSI and RMI/ADF type through bad floats and integers, three power states and both
// display modes. None may raise an alert, leave a fault in the recorder or push a needle out of
// 0..360.
TEST_F(hsi_rmi_test, EveryTypeDrawsFiniteUnderHostileValues) {
  std::vector<int> types;
  for (int t = 557; t <= 569; ++t) types.push_back(t);
  for (int t = 593; t <= 613; ++t) types.push_back(t);
  for (int t = 648; t <= 650; ++t) types.push_back(t);
  const float inf = std::numeric_limits<float>::infinity();
  // Paired by index with the integers below, so the two arrays need the same length.
  // float(INT_MAX) rounds up to 2147483648, one more than an int can hold, which exposes an
  // unchecked conversion.
  const float hostile[] = {std::nanf(""), inf, -inf, 1e30f, -1e30f, -1.0f, 99.0f, float(INT_MAX)};
  const int hostile_int[] = {-1, 99, INT_MAX, INT_MIN, 7, 2, 1, 0};
  for (int L = 0; L < 4; ++L) layer(L, 324, 216, 512, 256);
  for (int type : types) {
    slot_type(type);
    for (size_t h = 0; h < sizeof hostile / sizeof hostile[0]; ++h) {
      const float v = hostile[h];
      const int iv = hostile_int[h];
      // 0 is unpowered, 1 is powered, and 2 is unpowered with the slot's own entry failed as well.
      for (int power = 0; power < 3; ++power) {
        for (int arc : {0, 1}) {
          SCOPED_TRACE(testing::Message() << "type " << type << " value " << v << " power "
                                          << power << " arc " << arc);
          ins_avio = power == 1 ? 1 : 0;
          flt[0].fail_stat[26 + kHrSlot] = power == 2 ? FLT_FAILED : 0;
          *PANEL_settings().HSI_is_arc = arc;
          for (int s = 0; s < 2; ++s) {
            nav.HSIsel[s] = nav.RMIsel[s] = iv;
            nav.EFIS_1_sel[s] = nav.EFIS_2_sel[s] = iv;
            nav.RMI_L_adf[s] = nav.RMI_R_adf[s] = iv;
            nav.hdg_hold_mag[s] = v;
            for (int r = 0; r < NAV_RADIOS; ++r) {
              nav.hdef_dots[r][s] = nav.vdef_dots[r][s] = v;
              nav.OBS_mag[r][s] = nav.CARD_mag[r][s] = v;
              nav.ntf[r][s] = iv;
            }
          }
          for (int r = 0; r < NAV_RADIOS; ++r) {
            // Mixes station kinds across the receivers, an ILS, a VOR, NDBs and kind 21, so that
            // the branches for each are reached with bad values.
            nav.nav_type[r] = r == 0 ? 4 : r == 1 ? 3 : r < 4 ? 2 : 21;
            nav.Nfreq[r] = 10910;
            nav.nav_power[r] = 1;
            nav.has_dme[r] = iv;
            nav.rel_crs[r] = nav.dme_dist_nm[r] = nav.dme_speed[r] = v;
          }
          for (int g = 0; g < 4; ++g) flt[0].ind_psi_mag[g] = v;
          flt[0].psi_mag_act = flt[0].psi = flt[0].h_path = v;
          flt[0].V_msc = flt[0].AV_msc = v;
          wind.final_dir_true = wind.final_spd_msc = v;
          env.mag_var = v;
          float* cus[8] = {cus_dat_1, cus_dat_2, cus_dat_3, cus_dat_4,
                           cus_dat_5, cus_dat_6, cus_dat_7, cus_dat_8};
          for (float* c : cus) c[type] = v;
          // Odd rows make the frame period bad as well; even rows keep it valid, so a bad bearing
          // also meets a working step calculation.
          mnw.prd_FM = h % 2 ? v : 0.05f;
          // Clicked and held on the knobs and buttons.
          mouse_at(-55 + 3, -58 + 3, 1, 1, 1);
          // Without a new clock value the needles would not step, and the bearing check below
          // would only see the previous pass.
          next_frame();
          rec_.clear();
          const auto alert = TEST_fatal_of([] {
            // The type numbers decide the entry point: up to 569 is an HSI, the rest are RMI/ADF
            // types. The lambda captures nothing and reads the global ins_type.
            if (ins_type <= 569) return update_HSI();
            return update_RMI_ADF();
          });
          EXPECT_FALSE(alert.has_value());
          const auto faults = rec_.faults();
          EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
          // Shown bearings persist from pass to pass, so one bad value let in would spoil later
          // ones. NaN fails both comparisons and is caught here.
          for (int r = 0; r < 5; ++r) {
            const float b = RMI_shown_bearing(r);
            EXPECT_TRUE(b >= 0.0f && b <= 360.0f) << "needle " << r << " at " << b;
          }
          // Ends the whole test at the first faulty combination instead of repeating the same
          // message for hundreds of others.
          if (!faults.empty()) return;
        }
      }
    }
  }
}

// ---- RMI and ADF indicators ----------------------------------------------------------------------

TEST_F(hsi_rmi_test, NeedleStepClosesTheGapTheShortWayAtMostNinetyASecond) {
  // The rate is twice the gap but at most 90 degrees a second, so the limit starts at a gap of 45.
  // From 350 to 10 the gap is 20: 20 x 2 x 0.05 = 2, giving 352.
  struct step_case {
    float shown, rel, prd, want;
  };
  const float nan = std::nanf("");
  const step_case cases[] = {
      {0, 10, 0.05f, 1},        // twice the gap a second: 10 x 2 x 0.05
      {350, 10, 0.05f, 352},    // across north the short way
      {10, 350, 0.05f, 8},
      {0, 180, 0.05f, 4.5f},    // exactly behind turns clockwise at the 45-degree limit
      {0, 270, 0.05f, 355.5f},  // 90 left: the limit the other way, back into 0..360
      {0, 90, 0.1f, 9},
      {20, nan, 0.05f, 20},     // a non-finite bearing or period leaves the needle
      {20, 10, nan, 20},
      {20, std::numeric_limits<float>::infinity(), 0.05f, 20},
  };
  for (const step_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shown << " towards " << c.rel << " over " << c.prd);
    EXPECT_NEAR(RMI_needle_step(c.shown, c.rel, c.prd), c.want, 1e-4f);
  }
}

// Adds tuned receivers with distinct bearings to the HSI fixture. The needles keep their position
// between updates, so they are reset before and after each test.
class rmi_test : public hsi_rmi_test {
 protected:
  void SetUp() override {
    hsi_rmi_test::SetUp();
    RMI_reset_needles();
    // Each receiver's bearing tells it apart after one step from 0: NAV1 1, NAV2 2, ADF1 3,
    // ADF2 4 degrees (a tenth of the gap at 0.05 s); the GPS at 50 is past the 45-degree limit
    // and moves 4.5.
    for (int r = 0; r < 5; ++r) {
      // Receivers 0 to 4 get 10, 20, 30, 40 and 50 degrees.
      nav.rel_crs[r] = 10.0f * (r == 2 ? 3 : r == 3 ? 4 : r == 4 ? 5 : r + 1);
      nav.nav_power[r] = 1;
      nav.nav_type[r] = r < 2 ? 3 : r < 4 ? 2 : 21;
    }
    layer(1, 256, 128, 256, 128);
    // Four button pictures of 32 pixels: frames 0 and 1 for the left button, 2 and 3 for the
    // right.
    layer(3, 4 * 32, 32, 128, 32);
  }
  void TearDown() override {
    RMI_reset_needles();
    hsi_rmi_test::TearDown();
  }
};

TEST_F(rmi_test, NeedlesFollowTheirReceivers) {
  // Each row makes a single step from 0, so the angle tells which receiver moved the needle and an
  // angle of 0 means that it did not move.
  struct needle_case {
    const char* name;
    int type;
    void (*setup)();
    std::vector<hr_frame_want> needles;  // layer 1 in drawing order
  };
  // Selector values 0, 1 and 2 mean NAV1, NAV2 and GPS, with others falling back to NAV1.
  // Localizer and ILS stations, kinds 5 and 4, leave the needle where it was; so do a switched-off
  // receiver and lost avionics power, though the needle is still drawn.
  const needle_case cases[] = {
      {"fixed-card ADF1", 593, [] {}, {{0, 0, 0, 3}}},
      {"fixed-card ADF2", 594, [] {}, {{1, 0, 0, 4}}},
      {"both ADFs", 595, [] {}, {{0, 0, 0, 3}, {1, 0, 0, 4}}},
      {"slaved ADF2", 600, [] {}, {{1, 0, 0, 4}}},
      {"selected GPS on frame 0", 605, [] { nav.RMIsel[0] = 2; }, {{0, 0, 0, 4.5f}}},
      {"selected NAV2", 606, [] { nav.RMIsel[0] = 1; }, {{1, 0, 0, 2}}},
      {"selector out of range shows NAV1", 607, [] { nav.RMIsel[0] = 99; }, {{0, 0, 0, 1}}},
      {"NAV1 on a localizer stays", 608, [] { nav.nav_type[0] = 5; },
       {{0, 0, 0, 0}, {1, 0, 0, 2}}},
      {"NAV2 on an ILS stays", 609, [] { nav.nav_type[1] = 4; }, {{0, 0, 0, 1}, {1, 0, 0, 0}}},
      {"left on ADF, right on NAV", 611, [] { nav.RMI_L_adf[0] = 1; },
       {{0, 0, 0, 3}, {1, 0, 0, 2}}},
      {"hostile button values show NAV", 612,
       [] { nav.RMI_L_adf[0] = -1, nav.RMI_R_adf[0] = INT_MAX; }, {{0, 0, 0, 1}, {1, 0, 0, 2}}},
      {"ADF1 and VOR2", 648, [] {}, {{0, 0, 0, 3}, {1, 0, 0, 2}}},
      {"receiver off freezes", 596, [] { nav.nav_power[2] = 0; }, {{0, 0, 0, 0}}},
      {"no avionics power freezes", 602, [] { ins_avio = 0; }, {{0, 0, 0, 0}, {1, 0, 0, 0}}},
  };
  for (const needle_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Returns the needles to 0 so that a row does not start from where the last one left them.
    RMI_reset_needles();
    slot_type(c.type);
    ins_avio = 1;
    nav.RMIsel[0] = nav.RMI_L_adf[0] = nav.RMI_R_adf[0] = 0;
    // Earlier rows retune or switch off receivers, so power and station kinds are set again before
    // the row's own changes.
    for (int r = 0; r < 5; ++r) nav.nav_power[r] = 1, nav.nav_type[r] = r < 2 ? 3 : r < 4 ? 2 : 21;
    c.setup();
    next_frame();
    rec_.clear();
    update_RMI_ADF();
    expect_frames(1, c.needles);
    expect_frames(2, {{0, 0, 0, 0}});
  }
}

TEST_F(rmi_test, CardsFollowTheGyroOrTheKnob) {
  // Slaved: the electric gyro of the slot's bus turns the card and is kept as card 0.
  slot_type(597);
  ins_emer01 = 1;
  // The expected card angle is minus this heading. The other gyros read 5, so using the wrong one
  // would show -5.
  flt[0].ind_psi_mag[3] = 77;
  flt[0].ind_psi_mag[0] = flt[0].ind_psi_mag[1] = flt[0].ind_psi_mag[2] = 5;
  update_RMI_ADF();
  expect_frames(0, {{0, 0, 0, -77}});
  EXPECT_FLOAT_EQ(nav.CARD_mag[0][0], 77);
  // Fixed cards: the knob's upper-right half turns the card back one degree, in the click frame.
  struct knob_case {
    // The card index is that of the ADF receiver: 2 for types 593 and 595, 3 for 594.
    int type, card;
  };
  for (const knob_case& c : {knob_case{593, 2}, knob_case{594, 3}, knob_case{595, 2}}) {
    SCOPED_TRACE(c.type);
    slot_type(c.type);
    nav.CARD_mag[2][0] = nav.CARD_mag[3][0] = 10;
    mouse_at(-46 + 3, -54 + 3, 1, 1, 0);
    next_frame();
    rec_.clear();
    update_RMI_ADF();
    EXPECT_FLOAT_EQ(nav.CARD_mag[c.card][0], 9);
    // 5 - card is the other ADF's card, 3 for 2 and 2 for 3; it must stay at 10.
    EXPECT_FLOAT_EQ(nav.CARD_mag[5 - c.card][0], 10);
    expect_frames(0, {{0, 0, 0, -9}});
  }
}

TEST_F(rmi_test, NeedleMovesOnceAFrameWhateverShowsIt) {
  slot_type(608);
  // Far enough away that every step in this test runs at the limit: after 90 degrees the gap is
  // still 90, twice the 45 at which the needle starts to slow.
  nav.rel_crs[0] = 180;
  // Two RMIs on NAV1 in one frame: one step of the 45-degree limit, 4.5 degrees.
  next_frame();
  update_RMI_ADF();
  update_RMI_ADF();
  EXPECT_NEAR(RMI_shown_bearing(0), 4.5f, 1e-4f);
  // An unpowered instrument first in the next frame does not use up the step.
  next_frame();
  ins_avio = 0;
  update_RMI_ADF();
  EXPECT_NEAR(RMI_shown_bearing(0), 4.5f, 1e-4f);
  ins_avio = 1;
  update_RMI_ADF();
  EXPECT_NEAR(RMI_shown_bearing(0), 9.0f, 1e-4f);
  // Twenty frames of 0.05 s: 90 degrees a second at the limit.
  for (int f = 0; f < 18; ++f) {
    next_frame();
    update_RMI_ADF();
  }
  // Two earlier steps and eighteen here make 20 x 4.5 = 90.
  EXPECT_NEAR(RMI_shown_bearing(0), 90.0f, 1e-3f);
}

TEST_F(rmi_test, SelectorButtonsToggleOnTheClickFrame) {
  // The button boxes reach 14 pixels each way from (-55, -58) and (55, -58). The corner (-69, -72)
  // still counts, while x = -40 is 15 pixels off and does not.
  struct button_case {
    const char* name;
    float x, y;
    int clicked, held, three_d;
    int want_l, want_r;
  };
  const button_case cases[] = {
      {"left click", -55, -58, 1, 1, 0, 1, 0},
      {"right click", 55, -58, 1, 1, 0, 0, 1},
      {"held after the click", -55, -58, 0, 1, 0, 0, 0},
      {"the box's corner", -69, -72, 1, 1, 0, 1, 0},
      {"outside the box", -40, -58, 1, 1, 0, 0, 0},
      {"3-D cockpit", -55, -58, 1, 1, 1, 0, 0},
  };
  for (const button_case& c : cases) {
    SCOPED_TRACE(c.name);
    slot_type(611);
    // Both selectors start at 0, so a toggle shows as 1 and a repeated toggle on a held frame
    // would show as well.
    nav.RMI_L_adf[0] = nav.RMI_R_adf[0] = 0;
    is_3dc = c.three_d;
    mouse_at(c.x, c.y, c.clicked, c.held, 0);
    next_frame();
    rec_.clear();
    update_RMI_ADF();
    EXPECT_EQ(nav.RMI_L_adf[0], c.want_l);
    EXPECT_EQ(nav.RMI_R_adf[0], c.want_r);
    if (c.three_d) continue;  // a 3-D pass draws off the screen
    // The picture already shows the new state in the click frame, so the toggle must come before
    // the drawing.
    expect_frames(3, {{c.want_l, -55, -58, 0}, {2 + c.want_r, 55, -58, 0}});
  }
  is_3dc = 0;
  // Hot spots shown: both boxes outlined in colour 52 at half opacity; the hand over a box.
  msc.show_hotspots = 1;
  mnw.cursor_type = 0;
  // Inside the right box, which spans 41 to 69 across and -72 to -44 up. No button is pressed, so
  // hovering alone must change the cursor.
  mouse_at(50, -50, 0, 0, 0);
  rec_.clear();
  update_RMI_ADF();
  const auto rects = rec_.calls_named("framerect");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].args, (std::vector<float>{52, 0.5f, -69, -72, 28, 28}));
  EXPECT_EQ(rects[1].args, (std::vector<float>{52, 0.5f, 41, -72, 28, 28}));
  EXPECT_EQ(mnw.cursor_type, 10);
}

TEST_F(rmi_test, UnknownTypeRaisesItsAlert) {
  // The nearest numbers outside the two accepted ranges, 593-613 and 648-650; the gap between the
  // ranges is rejected too.
  for (int t : {592, 614, 647, 651}) {
    SCOPED_TRACE(t);
    slot_type(t);
    const auto alert = TEST_fatal_of([] { update_RMI_ADF(); });
    ASSERT_TRUE(alert.has_value());
    EXPECT_NE(alert->lines[0].find("Bad RMI/ADF type!"), std::string::npos);
  }
}

}  // namespace
