// The panel's switches drawn and clicked, the knobs, the levers and the small shared routines:
// mouse states set directly, state read from the records, the drawn frame through the recorder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/dashbool.h"
#include "panel/dashbool_internal.h"
#include "panel/knobs.h"
#include "panel/knobs_internal.h"
#include "panel/levers.h"
#include "panel/panel_settings.h"
#include "panel/panel_utils.h"
#include "tests/support/call_record.h"
#include "tests/panel/panel_draw_fixture.h"
#include "panel/panel_hooks.h"
#include "tests/support/panel/panel_hook_recorder.h"
#include "tests/support/sound_recorder.h"

namespace {

// While it lives the error log's lines are kept here instead of written to the file.
class log_capture_class {
 public:
  // A file stream's own rdbuf() takes no argument and hides the one that swaps buffers, so the
  // call names the std::ios version. It returns the previous buffer, which is kept in old_ for the
  // destructor.
  log_capture_class() : old_(xer.std::ios::rdbuf(text_.rdbuf())) {}
  // The body runs before the members are destroyed, so the log has its own buffer back before
  // text_ goes away. Without this the log would write into a dead buffer.
  ~log_capture_class() { xer.std::ios::rdbuf(old_); }
  // A copy would hand the buffer back a second time when it died, so copying is ruled out.
  log_capture_class(const log_capture_class&) = delete;
  log_capture_class& operator=(const log_capture_class&) = delete;
  // Splits a copy of the captured text, so it can be called repeatedly while capturing goes on.
  // The newline that ends the last line adds no empty entry.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::istringstream in(text_.str());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

 private:
  // Must stay declared before old_: members are built in declaration order, and the initializer of
  // old_ already needs this stream's buffer.
  std::stringstream text_;
  std::streambuf* old_;
};

// Base of the switch, knob and lever tests. Settings, navigation and hooks start from known
// values, so a test may write the records directly. Mouse tests go through draw(), which places
// the mouse, asks for one drawing and reads back the frame; commands call update_dashbool with a
// type instead of -1.
class SwitchTest : public panel_draw_test {
 protected:
  // The base fixture goes first because the lines after it override parts of the shared records.
  // Navigation is saved before it is cleared, and TearDown puts it back.
  void SetUp() override {
    panel_draw_test::SetUp();
    FM_reset_settings();
    PANEL_reset_settings();
    saved_nav_ = nav;
    nav = nav_struct{};
    mnw.menu_up = -1;
    mnw.cursor_type = 0;
    mnw.totl_time = 100.0f;
    // The time step that a held knob or lever advances by: 20 held requests make one second.
    mnw.prd_FM = 0.05f;
    ins_copi01 = 0;
    ins_esys = 1;
    layer(0, 96, 24, 128, 32);
    layer(3, 160, 30, 256, 32);
    PANELT_mouse(0, 0, 0, 0, 0);
    PANEL_set_hooks(PANELT_noting_hooks());
    STANDIN_record(true);
  }
  // Undoes SetUp and leaves the base fixture for last, since the records restored here are used on
  // top of it.
  void TearDown() override {
    STANDIN_record(false);
    PANEL_reset_hooks();
    FM_reset_settings();
    PANEL_reset_settings();
    nav = saved_nav_;
    PANELT_mouse(0, 0, 0, 0, 0);
    panel_draw_test::TearDown();
  }
  // A click (or a hold) at (dx, dy) screen pixels from the slot centre, then one drawing request.
  int draw(int type, int en, float dx, float dy, int clicked, int held, int delayed = 0) {
    // The type travels in ins_type because the call below passes -1, which asks for a drawing
    // rather than commanding a type. The recorder is cleared in between, so the frames read
    // afterwards come from this request alone.
    ins_type = type;
    PANELT_mouse(mnw.win_x + dx, mnw.win_y + dy, clicked, held, delayed);
    rec_.clear();
    update_dashbool(-1, en);
    const auto f = rec_.frames_of(5, 0);
    // -1 stands for nothing drawn on layer 0. When several frames were drawn, the last one is the
    // answer.
    return f.empty() ? -1 : f.back().frame;
  }
  // Both offsets are positive, so the point lies in the upper half as well as the right half and
  // serves switches split either way. click_down mirrors it.
  int click_up(int type, int en = 0) { return draw(type, en, 5, 5, 1, 1); }
  int click_down(int type, int en = 0) { return draw(type, en, -5, -5, 1, 1); }
  // 500 pixels off the centre is far outside a switch, so this draws the present state without
  // touching it.
  int idle(int type, int en = 0) { return draw(type, en, 500, 500, 0, 0); }
  nav_struct saved_nav_;
};

TEST_F(SwitchTest, CommandsFlipTogglesOnceAndLeaveRotariesAlone) {
  struct cmd_case {
    int type;
    int* flag;
  };
  // The record is const but these members are pointers, so the tests can still write the settings
  // behind them.
  const fm_settings_struct& s = FM_settings();
  const cmd_case cases[] = {{5, &flt[0].lan_lite}, {68, s.battery}, {43, PANEL_settings().ice_inert_sep},
                            {79, PANEL_settings().HSI_is_arc}, {641, &nav.ap_src},
                            {92, &s.generator[3]}, {93, &s.inverter[1]}};
  for (const cmd_case& c : cases) {
    SCOPED_TRACE(c.type);
    *c.flag = 0;
    // The instance is 3, except for type 93, where 3 - 2 = 1 picks the second of the two
    // inverters. Types without instances get 3 as well and must flip all the same.
    update_dashbool(c.type, 3 + (c.type == 93 ? -2 : 0));
    EXPECT_EQ(*c.flag, 1);
    EXPECT_EQ(ins_type, c.type);
    update_dashbool(c.type, 3 + (c.type == 93 ? -2 : 0));
    EXPECT_EQ(*c.flag, 0);
  }
  *s.auto_brake_lvl = 2;
  // A command carries no mouse half that could say up or down, so the rotary keeps its 2. The type
  // is still left in ins_type.
  update_dashbool(6, 0);
  EXPECT_EQ(*s.auto_brake_lvl, 2);
  EXPECT_EQ(ins_type, 6);
}

// -1, 8 and 99 lie just below, just above and far beyond the eight engine entries. A refusal must
// neither draw a frame nor write a setting, which the loops at the end verify.
TEST_F(SwitchTest, HostileInstancesDoNothing) {
  const fm_settings_struct& s = FM_settings();
  for (int type : {89, 90, 91, 92, 93, 94, 95, 96, 87, 652, 636}) {
    for (int en : {-1, 8, 99}) {
      SCOPED_TRACE(std::to_string(type) + " instance " + std::to_string(en));
      // Of the types listed, 87 is skipped here and gets the drawing request alone.
      if (type < 87 || type > 88) update_dashbool(type, en);
      EXPECT_EQ(click_up(type, en), -1);
    }
  }
  for (int e = 0; e < 8; ++e) {
    EXPECT_EQ(s.fuel_pump[e], 0);
    EXPECT_EQ(s.start_time[e], 0.0f);
  }
  EXPECT_EQ(s.inverter[0] + s.inverter[1], 0);
  EXPECT_EQ(idle(82, 10), -1);
}

TEST_F(SwitchTest, EachRefusedTypeIsLoggedOnce) {
  // The memory of logged types is shared by the whole program, so refusals made in an earlier test
  // would otherwise keep lines out of this one.
  DB_forget_refusals();
  std::vector<std::string> lines;
  {
    // The capture lives in its own block so that the log is back to normal before the checks run.
    // The lines must therefore be copied out before the block closes.
    log_capture_class log;
    // Per-engine commands (and their drawing requests), each refused instance tried twice.
    for (int type : {89, 90, 91, 92, 93, 94, 95, 96})
      for (int en : {-1, 8, 99, 8}) {
        update_dashbool(type, en);
        click_up(type, en);
      }
    // Instances 0 and 1 exist, so 2 is refused too. Type 93 has already been logged by the loop
    // above, so this adds no line.
    update_dashbool(93, 2);  // the second inverter is the last
    // Drawing requests of the starter keys, the clutch-less engine switches and the gear lights.
    for (int type : {87, 88, 652, 636})
      for (int en : {-1, 8, 99}) click_up(type, en);
    for (int type = 82; type <= 86; ++type)
      for (int leg : {-1, 10, 99}) idle(type, leg);
    lines = log.lines();
  }
  std::map<int, int> per_type;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    int type = -1, en = 0;
    // sscanf returns 2 when both numbers were read, so a foreign line in the log stops the test
    // here.
    ASSERT_EQ(std::sscanf(line.c_str(), "update_dashbool: type %d refused instance %d", &type, &en), 2);
    EXPECT_TRUE(en < 0 || en >= 2);
    ++per_type[type];
  }
  const std::vector<int> want = {82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 636, 652};
  for (int type : want) {
    SCOPED_TRACE(type);
    // Indexing the map adds a zero entry for a missing type, so a type that was not logged fails
    // here and not in the size check below. The size check catches types logged beyond those
    // wanted.
    EXPECT_EQ(per_type[type], 1);
  }
  EXPECT_EQ(per_type.size(), want.size());
  // Once forgotten, the next refusal of a type is logged again.
  DB_forget_refusals();
  log_capture_class log;
  update_dashbool(90, 8);
  update_dashbool(90, 8);
  // Two refusals after forgetting give one line, and its exact wording is fixed here.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"update_dashbool: type 90 refused instance 8"});
}

TEST_F(SwitchTest, KnotsMachKeepsTheHeldSpeed) {
  // 340 m/s of sound is 660.907 kt; the density ratio's root scales it, held within 0.01..1.
  struct km_case {
    float sig;
    float kts_per_mach;
  };
  // The test changes three shared constants and puts them back at its end. The checks in between
  // are EXPECTs, which do not leave the function, so the restoring lines are reached even after a
  // failure.
  const float saved[3] = {con.lcl_a, con.msctokts, con.lcl_sig};
  con.lcl_a = 340.0f;
  con.msctokts = 1.943844f;
  for (const km_case& c : {km_case{0.25f, 330.453f}, km_case{2.0f, 660.907f},
                           km_case{0.0f, 6.60907f}, km_case{-1.0f, 6.60907f}}) {
    SCOPED_TRACE(c.sig);
    con.lcl_sig = c.sig;
    nav.km_is_mach = 0;
    nav.asi_hold_kts_mac = 250.0f;
    update_dashbool(78, 0);
    EXPECT_EQ(nav.km_is_mach, 1);
    // At a density ratio of 0.25 the root is 0.5, Mach 1 is 330.453 kt, and 250 kt becomes about
    // 0.757. The tolerance is relative because the results run from about 0.38 to 37.8.
    EXPECT_NEAR(nav.asi_hold_kts_mac, 250.0f / c.kts_per_mach, 2e-4f * 250.0f / c.kts_per_mach);
    // Switching back must multiply by the same factor, so the pilot's 250 kt survives the round
    // trip.
    update_dashbool(78, 0);
    EXPECT_EQ(nav.km_is_mach, 0);
    EXPECT_NEAR(nav.asi_hold_kts_mac, 250.0f, 1e-3f);
  }
  // Before the air is known the target keeps its number.
  con.lcl_a = 0.0f;
  nav.asi_hold_kts_mac = 250.0f;
  update_dashbool(78, 0);
  EXPECT_EQ(nav.km_is_mach, 1);
  EXPECT_EQ(nav.asi_hold_kts_mac, 250.0f);
  con.lcl_a = saved[0];
  con.msctokts = saved[1];
  con.lcl_sig = saved[2];
}

TEST_F(SwitchTest, ToggleClickFlipsAndShowsItsFrame) {
  EXPECT_EQ(idle(5), 0);
  EXPECT_EQ(click_up(5), 1);
  EXPECT_EQ(flt[0].lan_lite, 1);
  EXPECT_EQ(draw(5, 0, 5, 5, 0, 1), 1);  // held on: no second flip
  EXPECT_EQ(draw(5, 0, 30, 30, 1, 1), 1);  // outside the square
  EXPECT_EQ(click_down(5), 0);
}

TEST_F(SwitchTest, RotarySelectorsStepWithinTheirRange) {
  const fm_settings_struct& s = FM_settings();
  *s.auto_brake_lvl = 0;
  // At the end of its range the selector stays put, but the cursor still shows the direction of
  // the half under the mouse: 4 below, 5 above.
  EXPECT_EQ(click_down(6), 0);
  EXPECT_EQ(mnw.cursor_type, 4);
  *s.auto_brake_lvl = 5;
  EXPECT_EQ(click_up(6), 5);
  EXPECT_EQ(mnw.cursor_type, 5);
  // A hostile value returns into range on the first click.
  nav.HSIsel[0] = 77;
  click_down(24);
  // The stored value itself must come back into range, not just the frame that is drawn: 77 turned
  // down ends at 2.
  EXPECT_EQ(nav.HSIsel[0], 2);
  // The EFIS displays split lower and upper halves.
  nav.EFIS_1_sel[0] = 1;
  // The point is left of the centre but above it. A split along the diagonal would count -5 + 3 as
  // the lower side and step down; a split by height steps 1 up to 2.
  draw(32, 0, -5, 3, 1, 1);
  EXPECT_EQ(nav.EFIS_1_sel[0], 2);
  EXPECT_EQ(mnw.cursor_type, 7);
}

TEST_F(SwitchTest, ApuStartSpringsBackToOnAfterRelease) {
  int& apu = *FM_settings().APU_switch;
  apu = 1;
  EXPECT_EQ(click_up(630), 2);
  // Start is stored while the mouse is down. The spring acts after the frame has been chosen, so
  // the first released request still returns 2 although the setting is already 1, and the next one
  // draws 1.
  EXPECT_EQ(apu, 2);
  EXPECT_EQ(idle(630), 2);  // the release frame still shows start
  EXPECT_EQ(apu, 1);
  EXPECT_EQ(idle(630), 1);
}

TEST_F(SwitchTest, FuelSelectorEighteenVisitsAllBetweenTanks) {
  int& sel = *FM_settings().fuel_tank_sel;
  sel = 0;
  struct step_case {
    bool up;
    int value, frame;
  };
  // The frame is the position of the knob and the value is what is stored: positions 0, 1, 2, 3
  // hold 0, 1, 4, 2. Stepping the stored value by one would give the wrong tank.
  const step_case cases[] = {{true, 1, 1}, {true, 4, 2}, {true, 2, 3},
                             {false, 4, 2}, {false, 1, 1}, {false, 0, 0}};
  for (const step_case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.up ? click_up(18) : click_down(18), c.frame);
    EXPECT_EQ(sel, c.value);
  }
}

TEST_F(SwitchTest, FireRateAndBleedAirStoreTheirOwnValues) {
  int& rate = *FM_settings().fire_rate;
  rate = 3;  // none of 1, 2, 5, 10: its own position
  EXPECT_EQ(idle(59), 3);
  rate = 2;
  // The click steps the position, not the number: from 2 the next rate is 5, shown as frame 2.
  EXPECT_EQ(click_up(59), 2);
  EXPECT_EQ(rate, 5);
  int& bleed = *FM_settings().bleed_air_mode;
  bleed = 5;
  EXPECT_EQ(idle(395), 1);
  // The on position is stored as 5, so one step down must give 0 and not 4, and a step up from 0
  // gives 5 again.
  EXPECT_EQ(click_down(395), 0);
  EXPECT_EQ(bleed, 0);
  EXPECT_EQ(click_up(395), 1);
  EXPECT_EQ(bleed, 5);
}

TEST_F(SwitchTest, FlightDirectorOffIssuesTheAutopilotOffKey) {
  // A letter given to this key slot makes it easy to recognise among the recorded arguments.
  mnw.key[9] = 'z';
  nav.mode_fdir = 1;
  click_down(34);
  EXPECT_EQ(nav.mode_fdir, 0);
  // The mode is already 0 here, and drawing the other selector type issues the key again. That
  // makes the two calls counted below.
  idle(35);
  const auto calls = STANDIN_calls_of("panel.key_command");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, (std::vector<double>{2, 'z'}));
  nav.mode_fdir = 2;
  idle(34);
  // With the director in mode 2 the drawing adds no further command, so the count stays at two.
  EXPECT_EQ(STANDIN_calls_of("panel.key_command").size(), 2u);
}

TEST_F(SwitchTest, MapModeSkipsThreeAndWraps) {
  struct map_case {
    int from;
    bool up;
    int to;
  };
  // The modes run 0, 1, 2, 4: going up from 2 lands on 4, and going down from 0 wraps to 4.
  const map_case cases[] = {{2, true, 4}, {4, true, 0}, {4, false, 2}, {0, false, 4}};
  for (const map_case& c : cases) {
    SCOPED_TRACE(c.from);
    nav.map_mode = c.from;
    draw(29, 0, c.up ? 8 : -8, c.up ? 8 : -8, 1, 1);
    EXPECT_EQ(nav.map_mode, c.to);
  }
  nav.map_mode_is_HSI = 0;
  // Two pixels from the centre is the button in the middle, which flips the HSI flag. The mode
  // stays at the 4 left by the last case, whereas the clicks 8 pixels out stepped it.
  draw(29, 0, 2, 2, 1, 1);
  EXPECT_EQ(nav.map_mode_is_HSI, 1);
  EXPECT_EQ(nav.map_mode, 4);
}

TEST_F(SwitchTest, GearHandlesAndLights) {
  veh[0].gear.resize(10);
  // With fixed gear there is no handle to draw, and the command must leave the handle setting
  // alone too.
  veh[0].gear_retract = 0;
  EXPECT_EQ(click_up(13), -1);
  update_dashbool(13, 0);
  EXPECT_EQ(flt[0].gear_handle, 0);
  veh[0].gear_retract = 1;
  EXPECT_EQ(click_up(13), 1);
  // One sound for the one handle movement; the two refused attempts before it made none.
  EXPECT_EQ(STANDIN_calls_of("SOUND_set").size(), 1u);

  struct light_case {
    const char* name;
    int type, handle;
    float dep;
    bool test;
    int frame;
  };
  // For types 82 to 84, frame 2 is down and locked, 1 is handle and leg disagreeing, and -1 is
  // dark. Holding the mouse on a light tests it: a dark one shows 2, but a leg that disagrees with
  // the handle still shows 1.
  const light_case cases[] = {
      {"down and locked", 82, 1, 1.0f, false, 2}, {"in transit down", 83, 1, 0.5f, false, 1},
      {"in transit up", 84, 0, 0.5f, false, 1},  {"up, dark", 82, 0, 0.0f, false, -1},
      {"up, tested", 82, 0, 0.0f, true, 2},      {"handle down, leg up, test", 82, 1, 0.0f, true, 1},
      {"up light", 85, 0, 0.0f, false, 1},        {"down light in transit", 86, 1, 0.5f, false, 0},
  };
  for (const light_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt[0].gear_handle = c.handle;
    veh[0].gear[3].dep_rat = c.dep;
    EXPECT_EQ(draw(c.type, 3, 2, 1, 0, c.test ? 1 : 0), c.frame);
  }
  // The same leg that would show down and locked stays dark without electrical power.
  ins_esys = 0;
  flt[0].gear_handle = 1;
  veh[0].gear[3].dep_rat = 1.0f;
  EXPECT_EQ(idle(82, 3), -1);
}

TEST_F(SwitchTest, StarterKeyAndDropTanks) {
  veh[0].engn.resize(8);
  flt[0].engn[1].ignition = 0;
  veh[0].engn[1].engn_type = 4;  // a jet: off and on only
  click_up(87, 1);
  // A jet's key has two positions, so one click goes from 0 straight to 3. The second click down
  // finds it off already and leaves 0.
  EXPECT_EQ(flt[0].engn[1].ignition, 3);
  click_down(87, 1);
  click_down(87, 1);
  EXPECT_EQ(flt[0].engn[1].ignition, 0);
  veh[0].engn[1].engn_type = 0;
  click_up(87, 1);
  EXPECT_EQ(flt[0].engn[1].ignition, 1);
  // Held after the click: the starter engages and the key shows one frame on.
  EXPECT_EQ(draw(87, 1, 5, 5, 0, 1, 1), 2);
  // The starter is engaged until a moment on the total-time clock, so that moment must lie after
  // the present 100 s.
  EXPECT_GT(FM_settings().start_time[1], mnw.totl_time);
}

TEST_F(SwitchTest, WeaponsSelectorsShareOnePositionAndTheLastDrawnWins) {
  const fm_settings_struct& s = FM_settings();
  // The position is one value shared by the selector types. Each type maps it to its own weapons
  // and writes the arming settings whenever it is drawn: 2 means rockets on type 52 and missiles
  // on type 47.
  DB_set_weapons_sel(2);
  idle(52);
  EXPECT_EQ(*s.gun_armed + *s.mis_armed + *s.bom_armed, 0);
  EXPECT_EQ(*s.roc_armed, 1);
  idle(52);
  idle(47);  // sel 2 on a gun/missiles selector: missiles
  EXPECT_EQ(*s.roc_armed, 0);
  EXPECT_EQ(*s.mis_armed, 1);
  // The shared position outlives the test, so it goes back to 0 for the ones that follow.
  DB_set_weapons_sel(0);
}

TEST_F(SwitchTest, UnknownTypeRaisesTheAlert) {
  ins_type = 57;
  update_dashbool(-1, 0);  // the weapons console: nothing
  EXPECT_TRUE(rec_.frames_of(5, 0).empty());
  ins_type = 300;
  // Runs the call and hands back the fatal alert it raised, so the test can read its text and go
  // on.
  const auto fatal = TEST_fatal_of([] { update_dashbool(-1, 0); });
  ASSERT_TRUE(fatal.has_value());
  EXPECT_EQ(fatal->lines[0], "Bad update_dashbool type!");
}

TEST_F(SwitchTest, AnnunciatorEngineBits) {
  // Engine e is bit e of the code: 16 is bit 4 alone, and 511 is bits 0 to 8. Engine 9 is outside
  // that mask, and -1 must be answered with false because shifting by a negative count is
  // undefined in C++.
  EXPECT_TRUE(get_ann_code_eng(16, 4));
  EXPECT_FALSE(get_ann_code_eng(16, 3));
  for (int e = 0; e <= 8; ++e) EXPECT_TRUE(get_ann_code_eng(511, e)) << e;
  EXPECT_FALSE(get_ann_code_eng(511, 9));
  EXPECT_FALSE(get_ann_code_eng(511, -1));
}

// ---- knobs ----

class KnobTest : public SwitchTest {
 protected:
  // Three pixels up and right, or down and left, of the centre picks the direction. clicked gives
  // a single step; delayed stands for a button held past its delay, which moves the setting by
  // rate times the time step.
  void turn(int code, bool up, int clicked, int delayed) {
    const float d = up ? 3.0f : -3.0f;
    PANELT_mouse(mnw.win_x + d, mnw.win_y + d, clicked, 1, delayed);
    update_rhe(0, 0, code);
  }
};

TEST_F(KnobTest, ClicksAndHoldsTurnTheirSettings) {
  ren.ins_brt = 0.95f;
  turn(103, true, 1, 0);
  EXPECT_FLOAT_EQ(ren.ins_brt, 1.0f);
  ren.ins_brt = 0.15f;
  turn(104, false, 1, 0);
  EXPECT_NEAR(ren.ins_brt, 0.1f, 1e-6f);
  EXPECT_EQ(mnw.cursor_type, 2);

  nav.OBS_mag[0][0] = 350.0f;
  for (int i = 0; i < 20; ++i) turn(106, true, 0, 1);  // 1 s at 0.05 s steps
  // 30 degrees a second from 350 gives 380, which wraps to 20.
  EXPECT_NEAR(nav.OBS_mag[0][0], 20.0f, 1e-3f);

  nav.radalt_bug_ft = 490.0f;
  for (int i = 0; i < 2; ++i) turn(124, true, 0, 1);
  // Below 500 ft a held knob moves 5 ft a request, so two take 490 to 500. From 500 on it moves 25
  // ft, hence 525 after the next one.
  EXPECT_NEAR(nav.radalt_bug_ft, 500.0f, 1e-3f);
  turn(124, true, 0, 1);
  EXPECT_NEAR(nav.radalt_bug_ft, 525.0f, 1e-3f);
  for (int i = 0; i < 200; ++i) turn(124, true, 0, 1);
  // 200 more requests at 25 ft would pass 5000, so this shows the upper limit holding.
  EXPECT_FLOAT_EQ(nav.radalt_bug_ft, 2500.0f);

  flt[0].dg_drift[0] = 10.0f;
  turn(130, true, 1, 0);
  // Turning up lowers the drift: this knob works against its setting.
  EXPECT_FLOAT_EQ(flt[0].dg_drift[0], 9.0f);
}

TEST_F(KnobTest, CopilotAndGpsCourses) {
  ins_copi01 = 1;
  turn(106, true, 1, 0);
  // The second index is the seat. The copilot's knob writes entry 1 and must leave the pilot's 0
  // as SetUp cleared it.
  EXPECT_FLOAT_EQ(nav.OBS_mag[0][1], 1.0f);
  EXPECT_FLOAT_EQ(nav.OBS_mag[0][0], 0.0f);
  ins_copi01 = 0;
  // With the HSI source at 2 its course knob turns the course in entry 4 instead of a NAV radio's.
  nav.HSIsel[0] = 2;
  turn(113, true, 1, 0);
  EXPECT_FLOAT_EQ(nav.OBS_mag[4][0], 1.0f);
}

TEST_F(KnobTest, NonFiniteCoursesAreResetAndWrapsEnd) {
  for (int code : {106, 109, 112, 115, 118, 129, 130}) {
    SCOPED_TRACE(code);
    nav.OBS_mag[0][0] = nav.OBS_mag[1][0] = std::numeric_limits<float>::quiet_NaN();
    nav.CARD_mag[2][0] = nav.CARD_mag[3][0] = std::numeric_limits<float>::infinity();
    nav.hdg_hold_mag[0] = std::numeric_limits<float>::quiet_NaN();
    flt[0].dg_drift[0] = std::numeric_limits<float>::quiet_NaN();
    turn(code, true, 1, 0);
    // A knob resets the setting it turns, so the others may still be non-finite and are passed
    // over. A finite one must lie within one turn.
    for (float v : {nav.OBS_mag[0][0], nav.CARD_mag[2][0], nav.hdg_hold_mag[0]})
      if (std::isfinite(v)) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 360.0f);
      }
  }
  // A float this large does not change when 360 is taken from it, so a wrap by repeated
  // subtraction would loop for ever. The knob must still return, with a value in range.
  nav.hdg_hold_mag[0] = 1e30f;
  turn(129, true, 1, 0);
  EXPECT_GE(nav.hdg_hold_mag[0], 0.0f);
  EXPECT_LE(nav.hdg_hold_mag[0], 360.0f);
  ins_type = 131;
  const auto fatal = TEST_fatal_of([] { update_rhe(0, 0, 131); });
  ASSERT_TRUE(fatal.has_value());
  EXPECT_EQ(fatal->lines[0], "Bad update_rhe type!");
}

TEST_F(KnobTest, EachWrappedKnobLogsItsNonFiniteSettingOnce) {
  struct knob_case {
    int first, last;
    float* setting;
  };
  // The codes of one row are one knob and share one log entry. Rows 106 and 112 point at the same
  // course but are logged separately, so the memory goes by knob and not by setting.
  const knob_case cases[] = {{106, 108, &nav.OBS_mag[0][0]},   {109, 111, &nav.OBS_mag[1][0]},
                             {112, 114, &nav.OBS_mag[0][0]},   {115, 117, &nav.CARD_mag[2][0]},
                             {118, 120, &nav.CARD_mag[3][0]},  {129, 129, &nav.hdg_hold_mag[0]},
                             {130, 130, &flt[0].dg_drift[0]}};
  nav.HSIsel[0] = 0;  // the HSI's course knob turns the NAV 1 course
  // Clears the once-only memory left by earlier tests before the capture starts.
  RHE_forget_bad_settings();
  log_capture_class log;
  for (const knob_case& c : cases)
    for (int code = c.first; code <= c.last; ++code)
      for (float bad : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(testing::Message() << code << " from " << bad);
        *c.setting = bad;
        turn(code, true, 1, 0);
        // Reset to 0, then one click up (the cards and the gyro turn against the knob).
        EXPECT_FLOAT_EQ(*c.setting, c.first >= 115 && c.first != 129 ? 359.0f : 1.0f);
      }
  const std::vector<std::string> want = {
      "update_rhe: a non-finite setting of knob 106 was reset to 0",
      "update_rhe: a non-finite setting of knob 109 was reset to 0",
      "update_rhe: a non-finite setting of knob 112 was reset to 0",
      "update_rhe: a non-finite setting of knob 115 was reset to 0",
      "update_rhe: a non-finite setting of knob 118 was reset to 0",
      "update_rhe: a non-finite setting of knob 129 was reset to 0",
      "update_rhe: a non-finite setting of knob 130 was reset to 0"};
  // Each row tries its codes with two bad values, up to six resets, yet leaves one line under its
  // first code, in the order the rows were run.
  EXPECT_EQ(log.lines(), want);
}

}  // namespace

namespace {

// ---- levers and the shared lever and value-row primitives ----

class LeverTest : public SwitchTest {
 protected:
  void SetUp() override {
    SwitchTest::SetUp();
    // These tables are shared by the program and are not saved by the base classes' code seen in
    // SwitchTest, so the four entries of each lever type are kept here before they are
    // overwritten.
    for (int t : {133, 134, 142, 145}) {
      saved_cus_.push_back({cus_dat_1[t], cus_dat_2[t], cus_dat_3[t], cus_dat_4[t]});
      cus_dat_1[t] = -40.0f;  // closed at the bottom
      // Together with the line above this gives 80 pixels of travel centred on the slot, from
      // which the tests work out their mouse heights.
      cus_dat_2[t] = 40.0f;
      cus_dat_3[t] = 30.0f;
      cus_dat_4[t] = -30.0f;
    }
    veh[0].engn.resize(8);
    veh[0].num_engines = 1;
    veh[0].throt_max_FWD = 1.0f;
    veh[0].throt_max_REV = 0.5f;
  }
  void TearDown() override {
    int k = 0;
    // Must list the same types in the same order as SetUp, because k pairs each type with its
    // saved row by position.
    for (int t : {133, 134, 142, 145}) {
      cus_dat_1[t] = saved_cus_[k][0];
      cus_dat_2[t] = saved_cus_[k][1];
      cus_dat_3[t] = saved_cus_[k][2];
      cus_dat_4[t] = saved_cus_[k][3];
      ++k;
    }
    SwitchTest::TearDown();
  }
  // The lever counterpart of draw(): update_econs takes its type from ins_type and the engine from
  // its argument. Positions are pixels from the slot centre, and the recorder then holds this one
  // request.
  void lever(int type, int en, float x, float y, int clicked, int held, int delayed) {
    ins_type = type;
    PANELT_mouse(mnw.win_x + x, mnw.win_y + y, clicked, held, delayed);
    rec_.clear();
    update_econs(en);
  }
  std::vector<std::vector<float>> saved_cus_;
};

TEST_F(LeverTest, ClickInReverseIdlesOnlyADragEntersIt) {
  veh[0].rev_thrust_EQ = 1;
  veh[0].beta_prop_EQ = 1;
  flt[0].engn[0].prop_mode = 1;
  // Starting from 0.6 makes the idle result below prove that the click acted on the lever.
  flt[0].engn[0].thro_ref = 0.6f;
  const float y_rev = -40.0f + 0.1f * 80.0f;  // ratio 0.1: the reverse band
  // A click in the reverse band closes the throttle but keeps mode 1. The drag at the same height
  // below changes the mode to 3.
  lever(133, 0, 0, y_rev, 1, 1, 0);
  EXPECT_EQ(flt[0].engn[0].prop_mode, 1);
  EXPECT_EQ(flt[0].engn[0].thro_ref, 0.0f);
  lever(133, 0, 0, y_rev, 0, 1, 1);
  EXPECT_EQ(flt[0].engn[0].prop_mode, 3);
  EXPECT_EQ(mnw.cursor_type, 11);
}

TEST_F(LeverTest, GrabAllMovesEveryEngineFromOneHeight) {
  veh[0].num_engines = 2;
  // Puts the grab-all centre 100 pixels right of the slot, exactly where the mouse is held, so
  // both engines' levers read the same height.
  veh[0].thro_x_ctr = mnw.win_x + 100.0f;
  flt[0].engn[1].prop_mode = 2;
  for (int en : {0, 1}) lever(133, en, 100, 40.0f, 0, 1, 1);  // the top of the travel
  EXPECT_FLOAT_EQ(flt[0].engn[0].thro_ref, 1.0f);
  EXPECT_FLOAT_EQ(flt[0].engn[1].thro_ref, 1.0f);
  // Engine 1 started in mode 2; moving forward by grab-all also brings it back to mode 1.
  EXPECT_EQ(flt[0].engn[1].prop_mode, 1);
  // No grab-all centre: the same drag far to the side moves nothing.
  veh[0].thro_x_ctr = 0.0f;
  flt[0].engn[0].thro_ref = 0.2f;
  lever(133, 0, 100, 0.0f, 0, 1, 1);
  EXPECT_FLOAT_EQ(flt[0].engn[0].thro_ref, 0.2f);
}

TEST_F(LeverTest, VectoringCopiesTheThrottleToEveryEngine) {
  veh[0].num_engines = 3;
  veh[0].vect_EQ = 1;
  // One click at the top of engine 1's lever must reach engines 0 and 2 as well.
  lever(133, 1, 0, 40.0f, 1, 1, 0);
  for (int e = 0; e < 3; ++e) EXPECT_FLOAT_EQ(flt[0].engn[e].thro_ref, 1.0f) << e;
}

TEST_F(LeverTest, SpeedBrakesSnapWithEnginesAndMoveFreelyOnAGlider) {
  // Setting s lies at y = 40 + (s + 0.5) / 1.5 x (-80): -0.5 at the top, 1 at the bottom.
  auto y_of = [](float s) { return 40.0f + (s + 0.5f) / 1.5f * -80.0f; };
  struct brake_case {
    const char* name;
    int engines, armed;
    float to, want;
  };
  const brake_case cases[] = {
      {"0.3 snaps up", 1, 0, 0.3f, 0.5f},       {"0.2 snaps down", 1, 0, 0.2f, 0.0f},
      {"armed unreachable", 1, 0, -0.5f, 0.0f}, {"armed with the option", 1, 1, -0.5f, -0.5f},
      {"glider continuous", 0, 0, 0.3f, 0.3f},
  };
  for (const brake_case& c : cases) {
    SCOPED_TRACE(c.name);
    veh[0].num_engines = c.engines;
    veh[0].sbrk_on_td_EQ = c.armed;
    // For 0.3 the drag is at 40 - 0.8 / 1.5 x 80, about -2.7. With an engine the request goes to
    // the nearest half, so 0.3 becomes 0.5 and 0.2 becomes 0; without the arming option -0.5 stops
    // at 0.
    lever(142, 0, 0, y_of(c.to), 0, 1, 1);
    EXPECT_NEAR(flt[0].sbrk_rqst, c.want, 1e-4f);
  }
}

TEST_F(LeverTest, VectorLimitReadouts) {
  veh[0].vect_min_disc = -15.0f;
  veh[0].vect_max_disc = 0.0f;
  lever(145, 0, 500, 500, 0, 0, 0);
  const auto cells = rec_.cells_of(5, 3);
  // Three digits and a dash for the lower limit, then three digits for the upper one, which has no
  // sign.
  ASSERT_EQ(cells.size(), 7u);
  // -15: leading zero (row 2), 1 (row 1), 5 (row 0), then the dash left of them.
  EXPECT_EQ(cells[0].cell, 14);
  EXPECT_EQ(cells[0].row, 2);
  EXPECT_EQ(cells[1].cell, 1);
  EXPECT_EQ(cells[2].cell, 5);
  EXPECT_EQ(cells[3].cell, 12);
  // The dash is recorded after the digits but must stand to their left, so its place is checked by
  // x and not by order.
  EXPECT_LT(cells[3].x, cells[0].x);
  for (int i = 4; i < 7; ++i) EXPECT_EQ(cells[static_cast<size_t>(i)].cell, 14) << i;
}

TEST_F(LeverTest, QuadrantHandleFrames) {
  struct frame_case {
    int engines, en, han;
  };
  // The leftmost engine takes handle frame 0, the rightmost 2 and those between 1; a lone engine
  // counts as a middle one. The shaft uses the same choice three frames on, so engine 3 of 4 has
  // shaft 5 under handle 2.
  const frame_case cases[] = {{4, 0, 0}, {4, 1, 1}, {4, 2, 1}, {4, 3, 2}, {1, 0, 1}};
  for (const frame_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.engines) + " engines, engine " + std::to_string(c.en));
    veh[0].num_engines = c.engines;
    lever(134, c.en, 500, 500, 0, 0, 0);
    const auto f = rec_.frames_of(5, 0);
    ASSERT_EQ(f.size(), 2u);  // the shaft, then the handle
    EXPECT_EQ(f[1].frame, c.han);
    EXPECT_EQ(f[0].frame, c.han + 3);
  }
}

TEST_F(LeverTest, SingleLeverPropellerSpeedHandle) {
  veh[0].auto_rpm_EQ = 1;
  veh[0].engn[0].prop_type = 1;
  veh[0].auto_omega_idle = 100.0f;
  veh[0].auto_omega_open = 150.0f;
  veh[0].auto_omega_fire = 200.0f;
  flt[0].engn[0].prop_rsc = 150.0f;  // the handle for full throttle: half way up
  lever(133, 0, 500, 500, 0, 0, 0);
  ASSERT_EQ(rec_.frames_of(5, 0).size(), 1u);
  EXPECT_NEAR(rec_.frames_of(5, 0)[0].y, mnw.win_y, 0.01f);
  // Equal speeds give the segment's mean; no NaN reaches the drawing.
  veh[0].auto_omega_open = veh[0].auto_omega_idle = 100.0f;
  flt[0].engn[0].prop_rsc = 90.0f;
  lever(133, 0, 500, 500, 0, 0, 0);
  ASSERT_EQ(rec_.frames_of(5, 0).size(), 1u);
  // This speed of 90 is below the idle speed of 100, and the handle is at the closed end, 40
  // pixels below the centre.
  EXPECT_NEAR(rec_.frames_of(5, 0)[0].y, mnw.win_y - 40.0f, 0.01f);
}

TEST_F(LeverTest, SliderGrabAllZeroTravelAndOutsideRegion) {
  ins_type = 142;
  float v = 0.25f;
  PANELT_mouse(mnw.win_x + 300.0f, mnw.win_y + 20.0f, 0, 1, 1);
  plot_eng_slider(0, 1, 0, 40, -40, 20, 0, &v, 0, 1);
  EXPECT_FLOAT_EQ(v, 0.25f);  // outside its region: only drawn
  plot_eng_slider(0, 1, 0, 40, -40, 20, 1, &v, 0, 1);
  // The mouse is at 20 on a travel from -40 to 40, so the value is 60 / 80 = 0.75.
  EXPECT_FLOAT_EQ(v, 0.75f);  // grab-all: follows the mouse from far aside
  rec_.clear();
  // Both ends of the travel are at 10, so a ratio would divide by zero. The handle must simply be
  // drawn at that height.
  plot_eng_slider(0, 1, 0, 10, 10, 20, 0, &v, 0, 1);
  ASSERT_EQ(rec_.frames_of(5, 0).size(), 1u);
  EXPECT_NEAR(rec_.frames_of(5, 0)[0].y, mnw.win_y + 10.0f, 0.01f);
}

TEST_F(LeverTest, ValueRowTruncatesAndHangsTheSign) {
  struct row_case {
    float val;
    const char* text;
  };
  const row_case cases[] = {{-3.25f, "N1 -3.25"}, {-0.004f, "N1 0.00"}, {2.999f, "N1 2.99"}};
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.text);
    rec_.clear();
    std::string label = "N1";
    plot_CC_ecam(0, 0, label, c.val, 3, 2);
    // substr(3) drops the label and its space, leaving the number alone to be looked for, such as
    // -3.25. 2.999 must appear as 2.99, since rounding would give 3.00.
    EXPECT_NE(rec_.text_of(5).find(std::string(c.text).substr(3)), std::string::npos)
        << rec_.text_of(5);
  }
}

}  // namespace
