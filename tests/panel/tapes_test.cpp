// Tapes and rolling drums through the panel recorder: the tick and number lists of the glyph tape,
// the drum positions, where each strip window samples its art, the marks of the glass and head-up
// tapes, and hostile values that must draw nothing wrong.
#include "panel/tapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "aircraft/ins_specs.h"
#include "core/con_struct.h"
#include "core/nav_struct.h"
#include "core/zoom.h"
#include "flightmodel/pilot/autopilot.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/art_contract.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "shell/menu_commands.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

// The specification arrays the tests set, put back afterwards.
class tapes_test : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    std::memcpy(tape_, t_bot_tape, sizeof tape_[0]);
    std::memcpy(tape_[1], t_top_tape, sizeof tape_[0]);
    std::memcpy(tape_[2], v_bot_tape, sizeof tape_[0]);
    std::memcpy(tape_[3], v_top_tape, sizeof tape_[0]);
    std::memcpy(scroll_, s_lft_scroll, sizeof scroll_[0]);
    std::memcpy(scroll_[1], s_rgt_scroll, sizeof scroll_[0]);
    std::memcpy(scroll_[2], t_bot_scroll, sizeof scroll_[0]);
    std::memcpy(scroll_[3], t_top_scroll, sizeof scroll_[0]);
    nav_saved_ = nav;
    con_saved_ = con;
  }
  void TearDown() override {
    std::memcpy(t_bot_tape, tape_[0], sizeof tape_[0]);
    std::memcpy(t_top_tape, tape_[1], sizeof tape_[0]);
    std::memcpy(v_bot_tape, tape_[2], sizeof tape_[0]);
    std::memcpy(v_top_tape, tape_[3], sizeof tape_[0]);
    std::memcpy(s_lft_scroll, scroll_[0], sizeof scroll_[0]);
    std::memcpy(s_rgt_scroll, scroll_[1], sizeof scroll_[0]);
    std::memcpy(t_bot_scroll, scroll_[2], sizeof scroll_[0]);
    std::memcpy(t_top_scroll, scroll_[3], sizeof scroll_[0]);
    nav = nav_saved_;
    con = con_saved_;
    panel_draw_test::TearDown();
  }
  static void tape_row(int e, int r, float tb, float tt, float vb, float vt) {
    t_bot_tape[e][r] = tb;
    t_top_tape[e][r] = tt;
    v_bot_tape[e][r] = vb;
    v_top_tape[e][r] = vt;
  }
  // Drums side by side in columns 10 wide, the strip 168 rows high.
  static void drum_rows(int en) {
    for (int r = 0; r < INS_SCROLL_ROWS; ++r) {
      s_lft_scroll[en][r] = 10.0f * r;
      s_rgt_scroll[en][r] = 10.0f * r + 10.0f;
      t_bot_scroll[en][r] = 0.0f;
      t_top_scroll[en][r] = 168.0f;
    }
  }

 private:
  float tape_[4][INS_TAPE_ENTRIES][INS_TAPE_ROWS] = {};
  float scroll_[4][INS_SCROLL_ENTRIES][INS_SCROLL_ROWS] = {};
  nav_struct nav_saved_;
  con_struct con_saved_;
};

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The texture rows (in texels) a quad samples, mean of its four corners.
float mean_s(const panel_quad_struct& q, float tot) {
  return (q.v[0].s + q.v[1].s + q.v[2].s + q.v[3].s) / 4.0f * tot;
}
float mean_t(const panel_quad_struct& q, float tot) {
  return (q.v[0].t + q.v[1].t + q.v[2].t + q.v[3].t) / 4.0f * tot;
}

TEST(TapeTicks, VerticalTapeStopsAtZeroAndMarksBigAndNumberedTicks) {
  // input 10, half length 50, 2 pixels a unit, step 5: lo = R((10 - 62 / 2) / 5) * 5 = -20,
  // raised to 0; hi = R((10 + 31) / 5) * 5 = 40.
  const auto ticks = TAPE_clear_ticks(0, 50, 10, 3, 5, 10, 20, 2, 1, 1);
  ASSERT_EQ(ticks.size(), 9u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    const float v = 5.0f * static_cast<float>(i);
    SCOPED_TRACE(v);
    EXPECT_EQ(ticks[i].value, v);
    EXPECT_FLOAT_EQ(ticks[i].pos, (v - 10.0f) * 2.0f);
    EXPECT_EQ(ticks[i].row, static_cast<int>(i) % 2 == 0 ? 0 : 1);
    EXPECT_EQ(ticks[i].numbered, static_cast<int>(i) % 4 == 0);
  }
  // With negatives shown (dir 2) the range runs from -20.
  EXPECT_EQ(TAPE_clear_ticks(0, 50, 10, 3, 5, 10, 20, 2, 2, 1).front().value, -20.0f);
}

TEST(TapeTicks, NumbersFillTheirFieldFromTheRight) {
  struct number_case {
    int m, dig;
    std::vector<tape_digit_struct> want;  // digit, row, cell from x_num
  } cases[] = {
      {120, 3, {{1, 2, -1}, {2, 1, 0}, {0, 0, 1}}},
      {5, 3, {{5, 0, 1}}},
      {40, 3, {{4, 1, 0}, {0, 0, 1}}},
      // More digits than the field: the high ones stack on its first cell.
      {12345, 3, {{1, 4, -1}, {2, 3, -1}, {3, 2, -1}, {4, 1, 0}, {5, 0, 1}}},
  };
  for (const number_case& c : cases) {
    SCOPED_TRACE(c.m);
    tape_digit_struct out[6];
    const int n = TAPE_number_digits(c.m, c.dig, out);
    ASSERT_EQ(n, static_cast<int>(c.want.size()));
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(out[k].digit, c.want[k].digit) << k;
      EXPECT_EQ(out[k].row, c.want[k].row) << k;
      EXPECT_EQ(out[k].cell, c.want[k].cell) << k;
    }
  }
}

TEST(TapeTicks, HorizontalTapeLabelsHeadings) {
  const auto ticks = TAPE_clear_ticks(0, 400, 5, 3, 10, 30, 10, 1, 0, 1);
  int seen = 0;
  for (const tape_tick_struct& t : ticks) {
    if (t.value == -10.0f) {
      EXPECT_EQ(t.number, 350);
      ++seen;
    }
    if (t.value == 370.0f) {
      EXPECT_EQ(t.number, 10);
      ++seen;
    }
    if (t.value == 360.0f) {
      EXPECT_EQ(t.number, 360);
      ++seen;
    }
  }
  EXPECT_EQ(seen, 3);
}

TEST(TapeTicks, ImpossibleScalesGiveNoTicks) {
  struct scale_case {
    const char* name;
    float input, step, ppu;
  } cases[] = {
      {"step 0", 10, 0, 2},          {"negative step", 10, -5, 2},
      {"step NaN", 10, kNan, 2},     {"input NaN", kNan, 5, 2},
      {"input infinite", kInf, 5, 2}, {"tiny step, huge span", 1e30f, 1e-10f, 2},
      {"too many ticks", 0, 0.001f, 2},
  };
  for (const scale_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(TAPE_clear_ticks(0, 50, c.input, 3, c.step, 10, 20, c.ppu, 2, 1).empty());
  }
  // A scale below 0.01 pixels a unit counts as 0.01: the ticks still come, and few.
  const auto slow = TAPE_clear_ticks(0, 50, 0, 3, 1000, 0, 0, 0, 2, 1);
  EXPECT_FALSE(slow.empty());
  EXPECT_LE(slow.size(), static_cast<size_t>(TAPE_MAX_TICKS));
}

TEST(TapeDrums, DrumsRollOnlyOverTheirNeighbours) {
  struct drum_case {
    const char* name;
    float val;
    float d3, d4, d5;  // hundreds, tens, units
  } cases[] = {
      {"129.5: tens half way 2 to 3, units 9 to 10", 129.5f, 1, 2.5f, 9.5f},
      {"100: the inner zeros from cell 10", 100, 1, 10, 10},
      {"5: two leading zeros", 5, 0, 0, 5},
      {"-5 shows its size", -5, 0, 0, 5},
      {"NaN shows 0", kNan, 0, 0, 0},
  };
  for (const drum_case& c : cases) {
    SCOPED_TRACE(c.name);
    float d[6];
    TAPE_drum_digits(c.val, d);
    EXPECT_FLOAT_EQ(d[3], c.d3);
    EXPECT_FLOAT_EQ(d[4], c.d4);
    EXPECT_FLOAT_EQ(d[5], c.d5);
  }
  float d[6];
  TAPE_drum_digits(1e30f, d);
  for (float f : d) EXPECT_TRUE(std::isfinite(f) && f <= 10.0f);
}

TEST_F(tapes_test, GlyphTapeDrawsTicksAndDigitsFromLayerThree) {
  // The digit font: 16 cells of 8 pixels, 6 rows of 12.
  layer(3, 128, 72, 128, 128);
  ins_type = 100;
  plot_clear_tape(-10, 20, 0, 50, 10, 3, 5, 10, 20, 2, 1, 6);
  const auto cells = rec_.cells_of(5, 3);
  int ticks = 0, big = 0;
  bool one = false, two = false, zero = false;
  for (const panel_cell_struct& c : cells) {
    if (c.cell == 15) {
      ++ticks;
      big += c.row == 0;
      EXPECT_FLOAT_EQ(c.x, 220.0f);  // the tick column
    }
  }
  EXPECT_EQ(ticks, 9);
  EXPECT_EQ(big, 5);
  rec_.clear();
  // 120 in a field of three: cells at x_num - w, x_num, x_num + w, rows 2, 1, 0.
  plot_clear_tape(-10, 20, 0, 50, 120, 3, 5, 10, 20, 2, 1, 6);
  for (const panel_cell_struct& c : rec_.cells_of(5, 3)) {
    if (c.cell == 15 || std::fabs(c.y + 6.0f - 300.0f) > 0.5f) continue;  // the number at 120
    if (c.cell == 1 && c.row == 2) one = c.x == 190.0f - 8.0f;
    if (c.cell == 2 && c.row == 1) two = c.x == 190.0f;
    if (c.cell == 0 && c.row == 0) zero = c.x == 190.0f + 8.0f;
  }
  EXPECT_TRUE(one && two && zero);
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(tapes_test, CompassAndHeadingStripsCentreTheirValue) {
  layer(0, 464, 24, 512, 32);
  layer(2, 64, 64, 64, 64);
  struct strip_case {
    int type;
    float val, column;
  } cases[] = {{551, 0, 412}, {552, 360, 52}, {553, 180, 464 - 232}, {244, 395, 464},
               {484, 0, 464.0f * 35.0f / 430.0f}};
  for (const strip_case& c : cases) {
    SCOPED_TRACE(c.type);
    SCOPED_TRACE(c.val);
    rec_.clear();
    ins_type = c.type;
    plot_solid_tape_horz(0, 0, c.val, 0, 1, 1);
    const auto q = rec_.quads_on(INS_layer_ref(0, 5));
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(mean_s(q[0], 512), c.column, 1e-3f);
    // A window 64 columns wide, as wide as the mask, the whole strip high; its corners from the
    // origin, as the shell's 2-D quad takes them.
    EXPECT_NEAR((q[0].v[2].s - q[0].v[0].s) * 512, 64.0f, 1e-3f);
    EXPECT_FLOAT_EQ(q[0].v[0].x, -32.0f);
    EXPECT_FLOAT_EQ(q[0].v[0].y, -12.0f);
    EXPECT_FLOAT_EQ(q[0].v[2].x, 32.0f);
    EXPECT_FLOAT_EQ(q[0].v[2].y, 12.0f);
    EXPECT_FALSE(rec_.frames_of(5, 2).empty());
  }
}

TEST_F(tapes_test, VerticalStripPicksItsRowAndHalf) {
  layer(0, 64, 256, 64, 256);
  layer(1, 20, 10, 32, 16);
  layer(2, 40, 40, 64, 64);
  tape_row(6, 0, 16, 240, 940, 1060);
  tape_row(6, 1, 16, 240, 27.8f, 31.3f);
  ins_type = 533;
  plot_solid_tape_vert(24, 0, 29.92f, 1, 2);
  auto q = rec_.quads_on(INS_layer_ref(0, 5));
  ASSERT_EQ(q.size(), 1u);
  EXPECT_NEAR(q[0].v[0].s * 64, 32.0f, 1e-4f);  // the right half
  EXPECT_NEAR(q[0].v[2].s * 64, 64.0f, 1e-4f);
  // 29.92 on 27.8..31.3 over rows 16..240: 16 + 2.12 / 3.5 * 224.
  EXPECT_NEAR(mean_t(q[0], 256), 16.0f + 2.12f / 3.5f * 224.0f, 0.01f);

  // Equal ends: the middle row; out of range: held at the end.
  rec_.clear();
  ins_type = 512;
  tape_row(1, 0, 16, 496, 100, 100);
  plot_solid_tape_vert(0, 0, 55, 0, 1);
  tape_row(1, 0, 16, 240, 0, 100);
  plot_solid_tape_vert(0, 0, 1e6f, 0, 1);
  q = rec_.quads_on(INS_layer_ref(0, 5));
  ASSERT_EQ(q.size(), 2u);
  EXPECT_NEAR(mean_t(q[0], 256), 256.0f, 1e-3f);
  EXPECT_NEAR(mean_t(q[1], 256), 240.0f, 1e-3f);

  // The radio altimeter's bug at R((bug - val) * P), P = 224 / 2500 pixels a foot.
  rec_.clear();
  ins_type = 544;
  tape_row(4, 0, 16, 240, 0, 2500);
  nav.radalt_bug_ft = 200;
  plot_solid_tape_vert(0, 0, 100, 0, 1);
  const auto bug = rec_.quads_on(INS_layer_ref(1, 5));
  ASSERT_EQ(bug.size(), 1u);
  const float cy = (bug[0].v[0].y + bug[0].v[1].y + bug[0].v[2].y + bug[0].v[3].y) / 4.0f;
  EXPECT_NEAR(cy, 300.0f + std::round(100.0f * 224.0f / 2500.0f), 0.51f);
  EXPECT_EQ(rec_.calls_named("scissors").size(), 1u);
  EXPECT_TRUE(rec_.faults().empty());

  ins_type = 100;
  const auto fatal = TEST_fatal_of([] { plot_solid_tape_vert(0, 0, 1, 0, 1); });
  ASSERT_TRUE(fatal.has_value());
  EXPECT_EQ(fatal->lines[0], "Bad plot_solid_tape_vert type!");
}

TEST_F(tapes_test, DrumsSampleTheirCells) {
  // Three drums in a 30 x 168 strip (14 cells of 12) in a 32 x 256 texture; a window mask 64 high.
  layer(0, 30, 168, 32, 256);
  layer(2, 64, 64, 64, 64);
  ins_type = 515;
  plot_solid_0_10_vert(0, 0, 129.5f, 3, 0, 1, 0);
  auto q = rec_.quads_on(INS_layer_ref(0, 5));
  ASSERT_EQ(q.size(), 3u);
  // Digit f is centred at cell f + 1.5: 1 -> 30, 2.5 -> 48, 9.5 -> 132.
  const float want[3] = {30, 48, 132};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(mean_t(q[i], 256), want[i], 1e-3f) << i;
    EXPECT_NEAR(mean_s(q[i], 32), 10.0f * i + 5.0f, 1e-3f) << i;
  }
  // The row is centred on x: 30 pixels from 185 to 215.
  EXPECT_FLOAT_EQ(q[0].v[0].x, 185.0f);
  EXPECT_FLOAT_EQ(q[2].v[2].x, 215.0f);

  // The radio altimeter's drums come from layer 3.
  rec_.clear();
  layer(3, 30, 168, 32, 256);
  ins_type = 544;
  plot_solid_0_10_vert(0, 0, 5, 3, -1, 1, 0);
  EXPECT_EQ(rec_.quads_on(INS_layer_ref(3, 5)).size(), 3u);
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(tapes_test, DrumAltimeterWindowsTakeTheirRows) {
  layer(0, 130, 168, 256, 256);
  layer(2, 64, 64, 64, 64);
  drum_rows(1);
  ins_type = 536;
  struct window_case {
    const char* name;
    float x, y;
    int num_dig, first_row, drums;
  } cases[] = {
      {"upper", 0, 10, 4, 0, 4},
      {"lower left", -10, -10, 4, 4, 4},
      {"lower right", 10, -10, 5, 8, 5},
      {"lower right held at five drums", 10, -10, 6, 8, 5},
      {"in no window", 0, 0, 4, -1, 0},
  };
  for (const window_case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    plot_solid_0_10_vert(c.x, c.y, 1234, c.num_dig, -1, 1, 0);
    const auto q = rec_.quads_on(INS_layer_ref(0, 5));
    ASSERT_EQ(static_cast<int>(q.size()), c.drums);
    if (c.drums) EXPECT_NEAR(mean_s(q[0], 256), 10.0f * c.first_row + 5.0f, 1e-3f);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(tapes_test, SpeedTapeMarks) {
  layer(1, 100, 20, 128, 32);
  layer(3, 128, 72, 128, 128);
  veh[0].engn.resize(1);
  veh[0].Vso_kts = 50;
  veh[0].Vs_kts = 55;
  veh[0].Vfe_kts = 90;
  veh[0].Vno_kts = 120;
  veh[0].Vne_kts = 150;
  veh[0].asi_is_kts = 1;
  ren.ins_brt = 0.8f;
  con.nm_to_sm = 1.150779f;  // statute miles in a nautical mile
  nav.km_is_mach = 0;
  nav.asi_hold_kts_mac = 100;

  // A propeller aircraft's glass tape: five bands at x 9.
  veh[0].engn[0].engn_type = 0;
  ins_type = 235;
  plot_clear_tape(-10, 20, 0, 80, 100, 3, 5, 10, 20, 2, 1, 6);
  const auto bands = rec_.calls_named("fillrect");
  ASSERT_EQ(bands.size(), 5u);
  // Positions from the origin, as the shell's filled rectangle takes them.
  for (const auto& b : bands) EXPECT_FLOAT_EQ(b.args[2], 9.0f);
  // Vno to Vne: from (120 - 100) * 2 to (150 - 100) * 2 above the origin.
  EXPECT_FLOAT_EQ(bands[2].args[3], 40.0f);
  EXPECT_FLOAT_EQ(bands[2].args[5], 60.0f);

  // The head-up tape: Vso below its frame, Vne above, the bug at the target.
  auto marks = [&](float input) {
    rec_.clear();
    ins_type = 481;
    plot_clear_tape(-10, 20, 0, 80, input, 3, 5, 10, 20, 2, 1, 6);
    std::vector<float> ys;
    for (const auto& q : rec_.quads_on(INS_layer_ref(1, 5)))
      ys.push_back((q.v[0].y + q.v[1].y + q.v[2].y + q.v[3].y) / 4.0f);
    return ys;
  };
  auto ys = marks(100);
  ASSERT_EQ(ys.size(), 3u);
  EXPECT_FLOAT_EQ(ys[0], 300.0f - 100.0f - 10.0f);  // Vso 50: 2 * (50 - 100), half a frame down
  EXPECT_FLOAT_EQ(ys[1], 300.0f + 100.0f + 10.0f);  // Vne 150
  EXPECT_FLOAT_EQ(ys[2], 300.0f);                   // the bug at 100

  // An aircraft whose airspeed reads in mph: marks at the knots times nm_to_sm.
  veh[0].asi_is_kts = 0;
  ys = marks(100);
  ASSERT_EQ(ys.size(), 3u);
  EXPECT_NEAR(ys[1], 300.0f + 2.0f * (150.0f * con.nm_to_sm - 100.0f) + 10.0f, 1e-2f);
  EXPECT_NEAR(ys[2], 300.0f + 2.0f * (100.0f * con.nm_to_sm - 100.0f), 1e-2f);
  veh[0].asi_is_kts = 1;

  // A Mach target is shown at its indicated airspeed.
  nav.km_is_mach = 1;
  nav.asi_hold_kts_mac = 0.2f;
  const float h = kias_with_mach(0.2f);
  ys = marks(100);
  ASSERT_EQ(ys.size(), 3u);
  if (std::isfinite(h)) EXPECT_NEAR(ys[2], 300.0f + 2.0f * (h - 100.0f), 1e-2f);
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(tapes_test, AltitudeTapeMarks) {
  layer(1, 120, 20, 128, 32);  // six frames of 20
  layer(3, 128, 72, 128, 128);
  con.mtrstoft = 3.2808399f;
  flt[0].y_agl_mtr = 100.0f;  // 328.08 ft above the ground
  nav.alt_hold_ft_dial = 1500.0f;
  ins_type = 482;
  // 0.2 pixels a foot, the tape's value 1000 ft at the origin.
  plot_clear_tape(-10, 20, 0, 150, 1000, 5, 100, 500, 500, 0.2f, 1, 6);
  const auto q = rec_.quads_on(INS_layer_ref(1, 5));
  ASSERT_EQ(q.size(), 2u);
  const float ground = (q[0].v[0].y + q[0].v[1].y + q[0].v[2].y + q[0].v[3].y) / 4.0f;
  const float bug = (q[1].v[0].y + q[1].v[1].y + q[1].v[2].y + q[1].v[3].y) / 4.0f;
  // The ground mark sits its height below the centre; the bug 500 ft above the value.
  EXPECT_NEAR(ground, 300.0f - 328.08f * 0.2f, 0.01f);
  EXPECT_NEAR(bug, 300.0f + 500.0f * 0.2f, 0.01f);
  EXPECT_NEAR(q[0].v[0].s * 128, 3 * 20.0f, 1e-3f);  // frame 3
  EXPECT_NEAR(q[1].v[0].s * 128, 2 * 20.0f, 1e-3f);  // frame 2
  EXPECT_TRUE(rec_.faults().empty());
}

// NaN, infinities, huge and negative values and tick steps: nothing drawn may go wrong.
TEST_F(tapes_test, HostileValuesDrawNothingWrong) {
  layer(0, 64, 256, 64, 256);
  layer(1, 100, 20, 128, 32);
  layer(2, 64, 64, 64, 64);
  layer(3, 128, 72, 128, 128);
  drum_rows(1);
  drum_rows(13);
  tape_row(1, 0, 16, 240, 0, 200);
  tape_row(4, 0, 16, 240, 0, 2500);
  veh[0].engn.resize(1);
  const float hostile[] = {kNan, kInf, -kInf, 1e30f, -1e30f, -1.0f};
  for (float v : hostile) {
    SCOPED_TRACE(v);
    rec_.clear();
    nav.radalt_bug_ft = v;
    nav.asi_hold_kts_mac = v;
    nav.alt_hold_ft_dial = v;
    veh[0].Vne_kts = v;
    for (int type : {235, 481, 243, 482, 100}) {
      ins_type = type;
      plot_clear_tape(-10, 20, 0, 80, v, 3, 5, 10, 20, 2, 1, 6);
      plot_clear_tape(-10, 20, 0, 80, 100, 3, v, 10, 20, 2, 2, 6);
      plot_clear_tape(-10, 20, 0, 80, 100, 3, 5, 10, 20, v, 0, 6);
    }
    for (int type : {551, 244}) {
      ins_type = type;
      plot_solid_tape_horz(0, 0, v, 0, 1, 1);
    }
    for (int type : {512, 544, 533}) {
      ins_type = type;
      plot_solid_tape_vert(0, 0, v, 0, 1);
    }
    for (int type : {515, 536, 481, 622}) {
      ins_type = type;
      plot_solid_0_10_vert(0, 10, v, 4, 0, 1, 0);
      plot_solid_0_10_vert(10, -10, v, 9, 0, 1, 0);
    }
    EXPECT_TRUE(rec_.faults().empty()) << rec_.faults().front();
  }
}

// The panel rows of the drums and compass cards, drawn by the panel loop from the generated art:
// what each drum shows is read back from the strip cell its window centres.
class tapes_rows_test : public ::testing::Test {
 protected:
  global_guard_class guard_;
  panelt_sizes_only_class sizes_only_;
  veh_struct saved_veh_ = veh[0];
  flt_struct saved_flt_ = flt[0];
  ren_struct saved_ren_ = ren;
  zoom_class saved_zoom_ = zoom;
  nav_struct saved_nav_ = nav;
  con_struct saved_con_ = con;
  float saved_hobbs_ = mnw.hobs_time;

  void SetUp() override {
    PANELT_aircraft({{618, 100, 100}, {622, 300, 100}, {515, 500, 100}, {551, 700, 100}});
    PANELT_load_art(std::string(CORVESSA_TREE) + "/");
    veh[0].cockpit_M_inn = veh[0].cockpit_M_out = -1;
    ren.view_type_act = MENU_CMD_VIEW_FORWARD;
    ren.wpn_to_track = -1;
    mnw.top_win = 0;
    ren.off_lat_deg = ren.off_vrt_deg = ren.off_lat_rat = ren.off_vrt_rat = 0.0f;
    ren.cockpit_psi = ren.cockpit_the = 0.0f;
    zoom.Pact_lookdown = 0.0f;
    zoom.Pscroll_pix = 0.0f;
    mnw.xy_scale = 1.0f;
    PANEL_reset_hooks();
    FM_reset_settings();
  }
  void TearDown() override {
    PANEL_reset_hooks();
    FM_reset_settings();
    set_cur_ins(-1);
    veh[0] = saved_veh_;
    flt[0] = saved_flt_;
    ren = saved_ren_;
    zoom = saved_zoom_;
    nav = saved_nav_;
    con = saved_con_;
    mnw.hobs_time = saved_hobbs_;
  }
  // The drum positions slot `slot` shows, from the strip rows its quads sample.
  static std::vector<float> drums(const panel_recorder_class& rec, int slot) {
    const int ref = INS_layer_ref(0, slot);
    const float tot = tman.tex_dy_tot(ref), vis = tman.tex_dy_vis(ref);
    std::vector<float> out;
    for (const panel_quad_struct& q : rec.quads_on(ref))
      out.push_back(mean_t(q, tot) / (vis / 14.0f) - 1.5f);
    return out;
  }
};

TEST_F(tapes_rows_test, DrumsAndCompassShowTheirValues) {
  nav.baro_setting_HG[0] = 29.92f;
  con.metric_press = 0;
  mnw.hobs_time = 3640.0f;  // 10.11 hours of 360 s shown to the tenth: 10.1
  flt[0].Mach = 0.82f;
  flt[0].ind_compass = 0.0f;
  panel_recorder_class rec;
  APP_update_panel();
  EXPECT_TRUE(rec.faults().empty());
  struct row_case {
    const char* name;
    int slot;
    std::vector<float> want;
  } cases[] = {
      {"barometer 29.92 in hundredths", 0, {2, 9, 9, 2}},
      {"Hobbs 10.1 on four drums", 1, {0, 0, 1, 0.1f}},
      {"Mach 0.82 times 100", 2, {0, 8, 2}},
  };
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> got = drums(rec, c.slot);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 0.02f) << i;
  }
  // The card at 0 centres strip column 412 of 464.
  const int card = INS_layer_ref(0, 3);
  const auto q = rec.quads_on(card);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_NEAR(mean_s(q[0], tman.tex_dx_tot(card)), 412.0f * tman.tex_dx_vis(card) / 464.0f, 0.01f);

  // In millibars the barometer shows inches times hg_tomil.
  con.metric_press = 1;
  con.hg_tomil = 33.8639f;
  panel_recorder_class mb;
  APP_update_panel();
  const std::vector<float> got = drums(mb, 0);
  ASSERT_EQ(got.size(), 4u);
  // 29.92 * 33.8639 = 1013.21: thousands 1, hundreds 0 shown from cell 10, tens 1, units 3.21.
  const float want[4] = {1, 10, 1, 3.21f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 0.02f) << i;
}

}  // namespace
