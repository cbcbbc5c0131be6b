// The autopilot panel with the simulator's key handler behind its engage buttons: modes engaged
// and released by clicks, lamps, the lamp test, knobs and their limits, the rounding of targets,
// the digital and drum displays, the combined window and hostile targets written from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/art_contract.h"
#include "panel/autopilot_panel.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "sim/aviorna_app.h"
#include "sim/key_commands.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

// Doubles from 1 until v fits: 168 gives 256, 128 stays 128, and a size of 0, an absent layer,
// gives 1.
float pow2_at_least(float v) {
  float p = 1.0f;
  while (p < v) p *= 2.0f;
  return p;
}

// Clicks here go through update_otto and the real key handler to nav, and the results are read
// back from nav and from the recorded drawing. The base fixture is set up first and torn down
// last, around the state saved here.
class AutopilotPanelTest : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    FM_reset_settings();
    saved_nav_ = nav;
    nav = nav_struct{};
    // 9 is the released value of these five fields, so a test starts with no mode engaged.
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
    std::memcpy(saved_keys_, mnw.key, sizeof saved_keys_);
    // The engage buttons reach the simulator as key commands, so the commands need their default
    // keys whatever map was loaded before.
    for (int n = 0; n < KEY_COMMANDS; ++n) mnw.key[n] = KEY_DEFAULT_MAP[n].key;
    saved_console_ = mnw.eq_pfc_centercon;
    mnw.eq_pfc_centercon = 0;
    mnw.typing_message = 0;
    mnw.top_win = 0;
    mnw.paused = 0;
    mnw.menu_up = -1;
    mnw.totl_time = 100.0f;
    mnw.real_time = 10.0f;
    mnw.prd_FM = 0.05f;
    is_3dc = 0;
    ins_esys = ins_avio = 1;
    panel_hooks_struct h{};
    // Routes the buttons' key commands to the simulator's own handler, which is what changes the
    // modes under test.
    h.key_command = APP_handlekey;
    PANEL_set_hooks(h);
    PANELT_mouse(0, 0, 0, 0, 0);
  }
  void TearDown() override {
    PANEL_reset_hooks();
    std::memcpy(mnw.key, saved_keys_, sizeof saved_keys_);
    mnw.eq_pfc_centercon = saved_console_;
    mnw.typing_message = 0;
    nav = saved_nav_;
    FM_reset_settings();
    PANELT_mouse(0, 0, 0, 0, 0);
    panel_draw_test::TearDown();
  }
  // The layer sizes the generated art of `type` has, in power-of-two textures.
  static void art_layers(int type) {
    const ins_art_struct& a = INS_art(type);
    for (int L = 0; L < 4; ++L) {
      const ins_layer_art_struct& l = a.layer[L];
      float dx = 0, dy = 0;
      if (l.kind == ART_DIGIT_FONT) {
        dx = 128.0f;
        dy = 12.0f * static_cast<float>(l.rows);
      } else if (l.kind != ART_NONE) {
        // A zero width or height means the art leaves it to the base size, with the frames side by
        // side: the width is then frames times base_dx.
        dx = static_cast<float>(l.width ? l.width : l.frames * a.base_dx);
        dy = static_cast<float>(l.height ? l.height : a.base_dy);
      }
      layer(L, dx, dy, pow2_at_least(dx), pow2_at_least(dy));
    }
  }
  // One call for the slot, with the mouse at (dx, dy) from its centre.
  void draw(int type, float dx = 0, float dy = 0, int clicked = 0, int held = 0, int delayed = 0) {
    // The type, the layer sizes and the mouse must be in place before update_otto, which draws and
    // handles the click in the same call.
    ins_type = type;
    art_layers(type);
    PANELT_mouse(mnw.win_x + dx, mnw.win_y + dy, clicked, held, delayed);
    rec_.clear();
    update_otto();
    EXPECT_TRUE(rec_.faults().empty()) << type;
  }
  void click(int type, float dx = 0, float dy = 0) {
    draw(type, dx, dy, 1, 1, 0);
    mnw.real_time += 0.05f;
  }
  // The frame layer 0 shows and whether it is lit; frame -1 when nothing is drawn.
  std::pair<int, bool> shown() const {
    const auto f = rec_.frames_of(5, 0);
    if (f.empty()) return {-1, false};
    EXPECT_EQ(f.size(), 1u);
    bool lit = false;
    for (const panel_prim_struct& p : rec_.prims())
      if (p.ref == INS_layer_ref(0, 5)) lit = p.color_index == 42;
    return {f[0].frame, lit};
  }
  // The readout cells in order from the left: (cell, row) and the first cell's x.
  std::vector<std::pair<int, int>> cells(float* first_x = nullptr) const {
    auto c = rec_.cells_of(5, 3);
    std::sort(c.begin(), c.end(),
              [](const panel_cell_struct& a, const panel_cell_struct& b) { return a.x < b.x; });
    std::vector<std::pair<int, int>> out;
    for (const panel_cell_struct& k : c) out.emplace_back(k.cell, k.row);
    if (first_x && !c.empty()) *first_x = c[0].x;
    return out;
  }

  nav_struct saved_nav_;
  char saved_keys_[MNW_KEY_COMMANDS] = {};
  int saved_console_ = 0;
};

int& mode_thro() { return nav.mode_thro; }
int& mode_hdng() { return nav.mode_hdng; }
int& mode_alt() { return nav.mode_alt_; }
int& mode_hnav() { return nav.mode_hnav; }
int& mode_vnav() { return nav.mode_vnav; }
int& back_course() { return nav.loc_is_back; }

struct mode_case {
  const char* name;
  int button;
  int lamp;
  int& (*field)();
  int on, off;
};
// Five rows share mode_alt_ and two share mode_hdng, each with its own value; the test releases a
// mode before the next row starts. The back course is a flag, 1 or 0, in place of a mode number.
const mode_case kModes[] = {
    {"auto-throttle", 447, 419, mode_thro, 10, 9},
    {"heading", 450, 420, mode_hdng, 11, 9},
    {"wing leveller", 474, 429, mode_hdng, 12, 9},
    {"airspeed", 478, 428, mode_alt, 13, 9},
    {"vertical speed", 459, 423, mode_alt, 14, 9},
    {"altitude", 456, 422, mode_alt, 15, 9},
    {"level change", 468, 426, mode_alt, 16, 9},
    {"pitch sync", 471, 427, mode_alt, 17, 9},
    {"lateral navigation", 453, 421, mode_hnav, 18, 9},
    {"vertical navigation", 462, 424, mode_vnav, 20, 9},
    {"back course", 465, 425, back_course, 1, 0},
};

TEST_F(AutopilotPanelTest, EngageButtonsSwitchTheirModesAndLightWithTheirLamps) {
  for (const mode_case& c : kModes) {
    SCOPED_TRACE(c.name);
    click(c.button);
    EXPECT_EQ(c.field(), c.on);
    EXPECT_EQ(shown(), std::make_pair(1, true));
    draw(c.lamp);
    EXPECT_EQ(shown(), std::make_pair(1, true));
    click(c.button);
    EXPECT_EQ(c.field(), c.off);
    EXPECT_EQ(shown(), std::make_pair(0, false));
    draw(c.lamp);
    EXPECT_EQ(shown(), std::make_pair(0, false));
    // A click beside the button does nothing.
    click(c.button, 13, 0);
    EXPECT_EQ(c.field(), c.off);
  }
}

TEST_F(AutopilotPanelTest, NavigationButtonsShowCaptureAndReleaseIt) {
  // 19 is lateral navigation captured, 18 armed. The button has a third frame for capture, while
  // the lamp shows its single lit frame for both.
  nav.mode_hnav = 19;
  draw(452);
  EXPECT_EQ(shown().first, 2);
  draw(421);
  EXPECT_EQ(shown().first, 1);
  click(452);
  // A click on a captured mode releases it to 9 and does not go back to armed; the next click arms
  // it.
  EXPECT_EQ(nav.mode_hnav, 9);
  click(452);
  EXPECT_EQ(nav.mode_hnav, 18);
  draw(421);
  EXPECT_EQ(shown().first, 1);
  nav.mode_vnav = 21;
  draw(463);
  EXPECT_EQ(shown().first, 2);
  draw(424);
  EXPECT_EQ(shown().first, 1);
}

TEST_F(AutopilotPanelTest, TheLampTestLightsEveryButtonAndLamp) {
  // The lamp test runs until this moment on totl_time, so a timeout ahead of the clock keeps it
  // on.
  nav.auto_test_timeout = mnw.totl_time + 1.0f;
  nav.mode_hnav = 19;
  for (int type = 446; type <= 478; ++type) {
    SCOPED_TRACE(type);
    draw(type);
    // The modes are off except the captured lateral navigation, whose three buttons, 452 to 454,
    // must keep their capture frame; the rest show frame 1.
    EXPECT_EQ(shown(), std::make_pair(type >= 452 && type <= 454 ? 2 : 1, true));
  }
  for (int type = 419; type <= 429; ++type) {
    SCOPED_TRACE(type);
    draw(type);
    EXPECT_EQ(shown(), std::make_pair(1, true));
  }
}

TEST_F(AutopilotPanelTest, WithoutAvionicsButtonsWorkDarkWhileRingAndDrumsDraw) {
  ins_avio = 0;
  click(450);
  EXPECT_EQ(nav.mode_hdng, 11);
  EXPECT_TRUE(rec_.prims().empty());
  draw(420);
  EXPECT_TRUE(rec_.prims().empty());
  nav.hdg_hold_mag[0] = 123.0f;
  draw(439);
  EXPECT_TRUE(cells().empty());
  nav.hdg_roll_mode = 3;
  draw(443);
  EXPECT_EQ(shown().first, 3);
  draw(435);
  EXPECT_FALSE(rec_.quads_on(INS_layer_ref(0, 5)).empty());
}

TEST_F(AutopilotPanelTest, WhileAMessageIsTypedOnlyTheBackCourseButtonActs) {
  mnw.typing_message = 1;
  click(450);
  EXPECT_EQ(nav.mode_hdng, 9);
  click(455);
  EXPECT_EQ(nav.mode_alt_, 9);
  click(464);
  EXPECT_EQ(nav.loc_is_back, 1);
}

TEST_F(AutopilotPanelTest, HoldingTheAltitudeKnobRunsAtItsRateThenRounds) {
  nav.alt_hold_ft_dial = 1234.0f;
  // One second held past the drag delay at 0.05 s a frame on the upper half: 100 a frame.
  for (int k = 1; k <= 20; ++k) {
    // No new click: held and delayed are set, so the change is the run and not a step. At 100 per
    // 0.05 s frame the target is 3234 after 20 frames, not rounded on the way.
    draw(432, 5, 5, 0, 1, 1);
    EXPECT_NEAR(nav.alt_hold_ft_dial, 1234.0f + 100.0f * k, 1e-2f) << k;
  }
  // Released: the next frame rounds to a whole hundred.
  draw(432);
  EXPECT_EQ(nav.alt_hold_ft_dial, 3200.0f);
}

TEST_F(AutopilotPanelTest, KnobClicksStepTheirTargetsWithinTheirLimits) {
  struct knob_case {
    const char* name;
    int type;
    int mach;
    float* target;
    float before;
    float dx, dy;
    float after;
  };
  float* hdg = &nav.hdg_hold_mag[0];
  float* spd = &nav.asi_hold_kts_mac;
  float* alt = &nav.alt_hold_ft_dial;
  float* vvi = &nav.vvi_hold_fpm;
  // Up from 360 goes to 1 and down from 0 to 359, so the knob itself wraps. Steps are 1 for
  // heading, 0.01 for Mach and 100 for altitude and vertical speed. The displays, 438 to 441, have
  // their knob to the right of the centre, which is why their offsets are 21 and 31; x = -8 falls
  // on the digits and must do nothing.
  const knob_case cases[] = {
      {"heading 359 up", 439, 0, hdg, 359, 31, 5, 360},
      {"heading 360 up", 439, 0, hdg, 360, 31, 5, 1},
      {"heading 0 down", 439, 0, hdg, 0, 21, -5, 359},
      {"plain heading knob", 431, 0, hdg, 10, 5, 5, 11},
      {"large heading knob", 443, 0, hdg, 10, 3, 3, 11},
      {"knots at the cap", 438, 0, spd, 999, 31, 5, 999},
      {"knots down at 0", 430, 0, spd, 0, -5, -5, 0},
      {"Mach up", 442, 1, spd, 0.5f, 5, 5, 0.51f},
      {"Mach at the cap", 438, 1, spd, 9.99f, 31, 5, 9.99f},
      {"altitude at the top", 440, 0, alt, 99900, 31, 5, 99900},
      {"altitude down at 0", 444, 0, alt, 0, -5, -5, 0},
      {"vertical speed down", 441, 0, vvi, -500, 21, -5, -600},
      {"vertical speed knob of the HM style", 445, 0, vvi, 200, 5, 5, 300},
      {"the display's digits are not its knob", 439, 0, hdg, 100, -8, 0, 100},
  };
  for (const knob_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same field holds knots or Mach, so this flag must be set before the click to choose the
    // step and the cap.
    nav.km_is_mach = c.mach;
    *c.target = c.before;
    click(c.type, c.dx, c.dy);
    EXPECT_NEAR(*c.target, c.after, 1e-4f);
  }
}

TEST_F(AutopilotPanelTest, TheBankRingMovesOnlyOutsideTheHeadingKnob) {
  // drawn is false when the heading knob takes the click: the ring is not drawn in that frame, and
  // shown() gives -1.
  struct ring_case {
    const char* name;
    int before;
    float dx, dy;
    int after;
    float heading;
    bool drawn;
  };
  // 99 is first held to the last position, 6, and then stepped down, giving 5. At (40, 40) the
  // click misses the ring and changes nothing.
  const ring_case cases[] = {
      {"inner square turns the heading", 3, 3, 3, 3, 101, false},
      {"ring up", 3, 20, 20, 4, 100, true},
      {"ring down", 3, -20, -20, 2, 100, true},
      {"ring up at its end", 6, 20, 20, 6, 100, true},
      {"ring down at its start", 0, -20, -20, 0, 100, true},
      {"a stored 99 steps from its end", 99, -20, -20, 5, 100, true},
      {"no click: drawn where it is", 2, 40, 40, 2, 100, true},
  };
  for (const ring_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.hdg_roll_mode = c.before;
    nav.hdg_hold_mag[0] = 100.0f;
    click(443, c.dx, c.dy);
    EXPECT_EQ(nav.hdg_roll_mode, c.after);
    EXPECT_NEAR(nav.hdg_hold_mag[0], c.heading, 1e-4f);
    EXPECT_EQ(shown().first, c.drawn ? c.after : -1);
  }
  // A plug-in's 99 draws the last position.
  nav.hdg_roll_mode = 99;
  draw(443);
  EXPECT_EQ(shown().first, 6);
}

TEST_F(AutopilotPanelTest, TargetsAreRoundedWhileNoButtonIsHeld) {
  struct round_case {
    const char* name;
    int mach;
    float* target;
    float before, after;
  };
  float* hdg = &nav.hdg_hold_mag[0];
  float* spd = &nav.asi_hold_kts_mac;
  // A half goes away from zero, so 0.5 gives 1 and -1250 gives -1300. The heading is wrapped
  // before rounding: 725 - 720 = 5. Values past the range end at the limit, 999 knots or -9900
  // feet a minute.
  const round_case cases[] = {
      {"half a knot", 0, spd, 0.5f, 1.0f},
      {"Mach to hundredths", 1, spd, 0.555f, 0.56f},
      {"knots held at their cap", 0, spd, 1500.0f, 999.0f},
      {"heading up to 360", 0, hdg, 359.6f, 360.0f},
      {"heading wrapped first", 0, hdg, 725.0f, 5.0f},
      {"altitude to hundreds", 0, &nav.alt_hold_ft_dial, 1250.0f, 1300.0f},
      {"descent away from zero", 0, &nav.vvi_hold_fpm, -1250.0f, -1300.0f},
      {"descent past the knob's range", 0, &nav.vvi_hold_fpm, -20000.0f, -9900.0f},
  };
  for (const round_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.km_is_mach = c.mach;
    *c.target = c.before;
    // Held: left alone.
    draw(420, 100, 100, 0, 1, 1);
    EXPECT_EQ(*c.target, c.before);
    draw(420);
    EXPECT_NEAR(*c.target, c.after, 1e-5f);
  }
}

TEST_F(AutopilotPanelTest, DisplaysShowTheTargetsDigits) {
  using cells_list = std::vector<std::pair<int, int>>;
  struct display_case {
    const char* name;
    int type;
    int mach;
    int mode_alt;
    float spd, hdg, alt, vvi;
    float first_x;  // screen x of the leftmost cell
    cells_list want;  // (cell, row) from the left
  };
  // Cell numbers in the digit font: lead fills the places before the first digit, and digits use
  // their own value as the cell.
  const int lead = 14, point = 10, dash = 12;
  // A digit's row is its place counted from the right, so 250 is (2, 2), (5, 1), (0, 0); the point
  // and the dash use row 0. The dash sits 8 left of the four vertical-speed digits, at 178 against
  // 186.
  const display_case cases[] = {
      {"Mach 0.5", 438, 1, 9, 0.5f, 0, 0, 0, 190, {{lead, 2}, {point, 0}, {5, 1}, {0, 0}}},
      {"Mach 1.25", 438, 1, 9, 1.25f, 0, 0, 0, 190, {{1, 2}, {point, 0}, {2, 1}, {5, 0}}},
      {"250 knots", 417, 0, 9, 250, 0, 0, 0, 190, {{2, 2}, {5, 1}, {0, 0}}},
      {"heading 5", 439, 0, 9, 0, 5, 0, 0, 190, {{lead, 2}, {lead, 1}, {5, 0}}},
      {"descent 1500", 441, 0, 9, 0, 0, 0, -1500, 178,
       {{dash, 0}, {1, 3}, {5, 2}, {0, 1}, {0, 0}}},
      {"climb 300", 416, 0, 9, 0, 0, 0, 300, 186, {{lead, 3}, {3, 2}, {0, 1}, {0, 0}}},
      {"altitude 12300", 440, 0, 9, 0, 0, 12300, 0, 180,
       {{1, 4}, {2, 3}, {3, 2}, {0, 1}, {0, 0}}},
      {"combined window on vertical speed", 651, 0, 14, 0, 0, 5000, -1500, 178,
       {{dash, 0}, {1, 3}, {5, 2}, {0, 1}, {0, 0}}},
      {"combined window on altitude", 651, 0, 15, 0, 0, 5000, -1500, 180,
       {{lead, 4}, {5, 3}, {0, 2}, {0, 1}, {0, 0}}},
      {"combined window on airspeed hold", 651, 0, 13, 0, 0, 5000, -1500, 0, {}},
  };
  for (const display_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.km_is_mach = c.mach;
    nav.mode_alt_ = c.mode_alt;
    nav.asi_hold_kts_mac = c.spd;
    nav.hdg_hold_mag[0] = c.hdg;
    nav.alt_hold_ft_dial = c.alt;
    nav.vvi_hold_fpm = c.vvi;
    draw(c.type);
    float x = 0;
    EXPECT_EQ(cells(&x), c.want);
    if (!c.want.empty()) EXPECT_FLOAT_EQ(x, c.first_x);
  }
}

TEST_F(AutopilotPanelTest, TheCombinedWindowFollowsTheConsoleSwitchOrTheMode) {
  struct window_case {
    const char* name;
    int console, is_alt, mode_alt;
    float alt, vvi;  // after a click on the knob's upper half
  };
  // With the console present, vvi_alt_is_alt decides and the mode is ignored, even airspeed hold;
  // without it the mode decides and the switch is ignored. A click raises the chosen target by 100
  // and leaves the other alone.
  const window_case cases[] = {
      {"console on altitude", 1, 1, 13, 1100, 0},
      {"console on vertical speed", 1, 0, 15, 1000, 100},
      {"vertical-speed hold", 0, 1, 14, 1000, 100},
      {"altitude hold", 0, 0, 15, 1100, 0},
      {"airspeed hold: no knob", 0, 1, 13, 1000, 0},
  };
  for (const window_case& c : cases) {
    SCOPED_TRACE(c.name);
    mnw.eq_pfc_centercon = c.console;
    nav.vvi_alt_is_alt = c.is_alt;
    nav.mode_alt_ = c.mode_alt;
    nav.alt_hold_ft_dial = 1000.0f;
    nav.vvi_hold_fpm = 0.0f;
    click(651, 31, 5);
    EXPECT_EQ(nav.alt_hold_ft_dial, c.alt);
    EXPECT_EQ(nav.vvi_hold_fpm, c.vvi);
  }
}

// What each drum shows, from the strip row its quad samples (14 cells of 12 texels, the value's
// cell 1.5 cells up).
std::vector<float> drum_values(const panel_recorder_class& rec) {
  std::vector<float> out;
  for (const panel_quad_struct& q : rec.quads_on(INS_layer_ref(0, 5))) {
    float t = 0;
    for (const panel_vertex_struct& v : q.v) t += v.t;
    out.push_back(t / 4.0f * 256.0f / 12.0f - 1.5f);
  }
  return out;
}

TEST_F(AutopilotPanelTest, DrumsRollTheTargets) {
  // want has one cell per drum from the left. For the vertical speed the first drum tells descent,
  // 1, from climb, 0, and the others show tens: 1500 is 150, so 1, 5 and 10 follow.
  struct drum_case {
    const char* name;
    int type;
    int entry;  // the drums' scroll entry
    int mach;
    float spd, hdg, alt, vvi;
    std::vector<float> want;
  };
  // A zero right of a higher digit shows the strip's inner zero (cell 10), leading ones cell 0.
  const drum_case cases[] = {
      {"descent of 1500 rolls 1150", 437, 8, 0, 0, 0, 0, -1500, {1, 1, 5, 10}},
      {"climb of 700", 437, 8, 0, 0, 0, 0, 700, {0, 0, 7, 10}},
      {"heading 359.6 shows 360", 435, 7, 0, 0, 359.6f, 0, 0, {3, 6, 10}},
      {"12300 ft in hundreds", 436, 9, 0, 0, 0, 12300, 0, {1, 2, 3}},
      {"Mach 0.82 in hundredths", 434, 6, 1, 0.82f, 0, 0, 0, {0, 0, 8, 2}},
      {"250 knots", 434, 6, 0, 250, 0, 0, 0, {0, 2, 5, 10}},
  };
  for (const drum_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each drum a strip 10 wide next to the last one. Its height is 168, the 14 cells of 12
    // texels that drum_values counts on.
    for (int r = 0; r < INS_SCROLL_ROWS; ++r) {
      s_lft_scroll[c.entry][r] = 10.0f * r;
      s_rgt_scroll[c.entry][r] = 10.0f * r + 10.0f;
      t_bot_scroll[c.entry][r] = 0.0f;
      t_top_scroll[c.entry][r] = 168.0f;
    }
    nav.km_is_mach = c.mach;
    nav.asi_hold_kts_mac = c.spd;
    nav.hdg_hold_mag[0] = c.hdg;
    nav.alt_hold_ft_dial = c.alt;
    nav.vvi_hold_fpm = c.vvi;
    // No button is held, so the target is rounded in this call, and a heading of 359.6 has to read
    // 360.
    draw(c.type);
    const std::vector<float> got = drum_values(rec_);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 0.02f) << i;
  }
}

TEST_F(AutopilotPanelTest, HostileTargetsStayFiniteAndDrawCleanly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {nan, 1e30f, -1e30f, std::numeric_limits<float>::infinity()};
  std::vector<int> types;
  for (int t = 415; t <= 478; ++t) types.push_back(t);
  types.push_back(651);
  for (float v : values) {
    // Unheld frames take the targets through rounding, held ones through the click and the running
    // knob.
    for (int held : {0, 1}) {
      SCOPED_TRACE(std::to_string(v) + (held ? " held" : ""));
      for (int t : types) {
        nav.asi_hold_kts_mac = nav.hdg_hold_mag[0] = nav.alt_hold_ft_dial = nav.vvi_hold_fpm = v;
        nav.hdg_roll_mode = 99;
        nav.mode_alt_ = t % 2 ? 14 : 15;
        nav.km_is_mach = t % 3 == 0;
        draw(t, 5, 5, held, held, held);
        // No particular value is asked for, just a finite one; the check on the drawing is inside
        // draw().
        EXPECT_TRUE(std::isfinite(nav.asi_hold_kts_mac)) << t;
        EXPECT_TRUE(std::isfinite(nav.hdg_hold_mag[0])) << t;
        EXPECT_TRUE(std::isfinite(nav.alt_hold_ft_dial)) << t;
        EXPECT_TRUE(std::isfinite(nav.vvi_hold_fpm)) << t;
      }
    }
  }
}

}  // namespace
