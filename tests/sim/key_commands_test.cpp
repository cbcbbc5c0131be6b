// The key handler: its dispatch order by kind, window, view and typing; every assigned command
// with the edge values of what it writes; characters shared by several commands; the weapons
// target, the glance ring, the control characters, the function-key levers, chat and the
// controller's requests on Enter, and the flight model's key commands.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/nav_data_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "shell/menu_commands.h"
#include "tests/sim/key_commands_fixture.h"
#include "tests/support/udp_capture.h"
#include "tests/support/view_probe.h"

namespace {

using key_commands_fixture::KeyCommandsTest;
using key_commands_fixture::g_atc_up_at_menu;

// ---- dispatch ------------------------------------------------------------------------------

TEST_F(KeyCommandsTest, KeypadMovesTheKeyboardYokeOnlyWithNoWindowOpen) {
  // A row holds the keyboard yoke before and after one key. A press moves an axis by 0.05, so 0.5
  // becomes 0.55, and the result is held within -1 to 1: 0.98 plus 0.05 would be 1.03 and ends at
  // 1.
  struct pad_case {
    const char* name;
    int window;
    int code;
    float ptch, roll, hdng;  // before
    float ptch_after, roll_after, hdng_after;
  };
  const pad_case cases[] = {
      {"keypad 2 pitches up", 0, KEY_CODE_PAD2, 0.5f, 0.0f, 0.0f, 0.55f, 0.0f, 0.0f},
      {"keypad 8 pitches down", 0, KEY_CODE_PAD8, 0.5f, 0.0f, 0.0f, 0.45f, 0.0f, 0.0f},
      {"keypad 4 rolls left", 0, KEY_CODE_PAD4, 0.0f, 0.2f, 0.0f, 0.0f, 0.15f, 0.0f},
      {"keypad 6 rolls right", 0, KEY_CODE_PAD6, 0.0f, 0.2f, 0.0f, 0.0f, 0.25f, 0.0f},
      {"keypad 1 yaws left", 0, KEY_CODE_PAD1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0.05f},
      {"keypad 3 yaws right", 0, KEY_CODE_PAD3, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.05f},
      {"keypad 5 centres roll and yaw, keeps pitch", 0, KEY_CODE_PAD5, 0.3f, 0.4f, -0.6f, 0.3f,
       0.0f, 0.0f},
      {"pitch held at 1", 0, KEY_CODE_PAD2, 0.98f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
      {"roll held at -1", 0, KEY_CODE_PAD4, 0.0f, -0.98f, 0.0f, 0.0f, -1.0f, 0.0f},
      {"a window open", 6, KEY_CODE_PAD2, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f},
  };
  for (const pad_case& c : cases) {
    SCOPED_TRACE(c.name);
    mnw.top_win = c.window;
    // All three axes are set for each row, since the yoke keeps what the previous key left, and
    // all three are checked, so a key that also moved another axis would fail.
    mnw.YK_ptch = c.ptch, mnw.YK_roll = c.roll, mnw.YK_hdng = c.hdng;
    special(c.code);
    EXPECT_NEAR(mnw.YK_ptch, c.ptch_after, 1e-6f);
    EXPECT_NEAR(mnw.YK_roll, c.roll_after, 1e-6f);
    EXPECT_NEAR(mnw.YK_hdng, c.hdng_after, 1e-6f);
  }
  // The record is not cleared between the rows, so this one check covers them all: no keypad key
  // may issue a menu command or a recorded call.
  EXPECT_TRUE(calls().empty());
}

TEST_F(KeyCommandsTest, ArrowsMoveTheRequestSelectionOrPan) {
  struct arrow_case {
    const char* name;
    int window;
    int menu_up;
    int code;
    // Added to the starting selection of 2, 3: left expects 1, 3 and up expects 2, 2. Zeros mean
    // the key must not touch the selection.
    int di, dj;        // selection change
    bool reaches_zoom;
  };
  const arrow_case cases[] = {
      {"up with the request menu", 0, 1, KEY_CODE_UP, 0, -1, false},
      {"down with the request menu", 0, 1, KEY_CODE_DOWN, 0, 1, false},
      {"left with the request menu", 0, 1, KEY_CODE_LEFT, -1, 0, false},
      {"right with the request menu", 0, 1, KEY_CODE_RIGHT, 1, 0, false},
      {"shift up with the request menu does nothing", 0, 1, KEY_CODE_SHIFT_UP, 0, 0, false},
      {"up pans without the menu", 0, 0, KEY_CODE_UP, 0, 0, true},
      {"shift right pans without the menu", 0, 0, KEY_CODE_SHIFT_RIGHT, 0, 0, true},
      {"the menu counts only in the main view", 17, 1, KEY_CODE_LEFT, 0, 0, true},
      {"keypad keys are not pans", 0, 0, KEY_CODE_PAD5, 0, 0, false},
  };
  for (const arrow_case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_calls();
    mnw.top_win = c.window;
    atc.menu_up = c.menu_up;
    // A start away from zero leaves room for a step in either direction, so a decrement cannot be
    // hidden by a limit at 0.
    atc.sel_i = 2, atc.sel_j = 3;
    ren.view_type_act = MENU_CMD_VIEW_CHASE;  // where the arrows turn the orbit
    // What the view is expected to receive: one zoom command carrying the arrow's own code, or
    // nothing when the request menu takes the key or the key is no arrow.
    const std::vector<view_command_struct> pans =
        c.reaches_zoom ? std::vector<view_command_struct>{VIEW_zoom(c.code)}
                       : std::vector<view_command_struct>{};
    // The world map's view keeps still for a single pan.
    EXPECT_TRUE(VIEW_step_hands(pans, [&] { special(c.code); }, c.window != 0));
    EXPECT_EQ(atc.sel_i, 2 + c.di);
    EXPECT_EQ(atc.sel_j, 3 + c.dj);
    EXPECT_TRUE(calls().empty());
  }
}

TEST_F(KeyCommandsTest, TabTogglesTextAndChecklistInAnyWindow) {
  for (int window : {0, 6, 18, 24}) {
    SCOPED_TRACE(window);
    mnw.top_win = window;
    // The two flags start with opposite values, so a handler that copied one to the other, or set
    // both to the same value, would fail; each has to be toggled by itself.
    stl.show_text_disp = 0;
    stl.show_checklist = 1;
    special(KEY_CODE_TAB);
    EXPECT_EQ(stl.show_text_disp, 1);
    EXPECT_EQ(stl.show_checklist, 0);
  }
}

// What a character does by the open window, the view and typing. The probes: the pause key, the
// zoom-in key, the time-forward key, the brakes key (an ordinary command), the space and 'w'.
TEST_F(KeyCommandsTest, WhatActsByWindowViewAndTyping) {
  struct window_case {
    const char* name;
    int window;
    int view;
    int typing;
    // Whether each probe key takes effect in the row's state. The two map windows differ here: 18
    // lets the pause key through and 16 does not, though the space centres the map in both.
    bool pause, zoom, time, brakes;
    bool space_centres_map;
  };
  const window_case cases[] = {
      {"main view", 0, 1500, 0, true, true, true, true, false},
      {"map window 18", 18, 1500, 0, true, true, false, false, true},
      {"map window 16", 16, 1500, 0, false, true, false, false, true},
      {"weather window", 2, 1500, 0, false, true, false, false, false},
      {"free camera", 0, 1541, 0, true, true, true, false, false},
      {"typing a message", 0, 1500, 1, false, false, false, false, false},
  };
  for (const window_case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_calls();
    mnw.top_win = c.window;
    ren.view_type_act = c.view;
    mnw.typing_message = c.typing;
    // These fields are written by the probe keys, so they go back to known values for each row;
    // otherwise the pause or brakes of one row would be read as the result of the next.
    mnw.paused = 0;
    mnw.zulu_time = 1000.0f;
    stg.parkbrake = 0.0f;
    // Centring copies the aircraft's position into the map offsets. Both numbers are whole and
    // small enough for a float to hold exactly, which lets the checks below compare with
    // EXPECT_EQ.
    flt[0].dob_x = 1234.0;
    flt[0].dob_z = -567.0;
    zoom.Pmap_osx_mtr = zoom.Pmap_osz_mtr = 0.0f;
    // What reaches the view: in the free camera every character, the zoom key's after its zoom.
    std::vector<view_command_struct> view;
    // The zoom-in key gives two view commands in the free camera, its zoom code 31745 and then its
    // own character, while the other three keys give just their character. Elsewhere only the zoom
    // code is expected.
    if (c.view == 1541) {
      view = {VIEW_zoom(mnw.key[KEY_CMD_PAUSE]), VIEW_zoom(31745), VIEW_zoom(mnw.key[KEY_CMD_ZOOM_IN]),
              VIEW_zoom(mnw.key[KEY_CMD_TIME_FORWARD]), VIEW_zoom(mnw.key[KEY_CMD_BRAKES])};
    } else if (c.zoom) {
      view = {VIEW_zoom(31745)};
    }
    // The free camera moves on letters only, and a window's view takes no zoom: there the view
    // stays as it was whether the commands reached it or not.
    const bool still = c.view == 1541 || c.window == 2;
    EXPECT_TRUE(VIEW_step_hands(
        view,
        [] {
          command(KEY_CMD_PAUSE);
          command(KEY_CMD_ZOOM_IN);
          command(KEY_CMD_TIME_FORWARD);
          command(KEY_CMD_BRAKES);
        },
        still));
    // The space centres the maps itself; in the free camera it goes to the camera too.
    if (c.view == 1541) {
      EXPECT_TRUE(VIEW_step_hands({VIEW_zoom(' ')}, [] { typed(' '); }, true));
    } else if (c.space_centres_map) {
      typed(' ');
    } else {
      EXPECT_TRUE(VIEW_step_hands({}, [] { typed(' '); }));
    }
    EXPECT_EQ(mnw.paused, c.pause ? 1 : 0);
    // One press of the time-forward key adds 240 s, so 1000 becomes 1240 where the key acts.
    EXPECT_EQ(mnw.zulu_time, c.time ? 1240.0f : 1000.0f);
    EXPECT_EQ(stg.parkbrake, c.brakes ? 0.5f : 0.0f);
    EXPECT_EQ(zoom.Pmap_osx_mtr, c.space_centres_map ? 1234.0f : 0.0f);
    EXPECT_EQ(zoom.Pmap_osz_mtr, c.space_centres_map ? -567.0f : 0.0f);
  }
}

// Function keys, control characters and special keys come before the window and typing checks.
TEST_F(KeyCommandsTest, FunctionControlAndSpecialKeysActInAnyWindowAndWhileTyping) {
  shape_aircraft(1, 0, 1);
  // The open window and the typing flag both stay set through the whole test, so every key below
  // has to get past both conditions, either of which stops the ordinary brakes key in the test
  // above.
  mnw.top_win = 6;
  mnw.typing_message = 1;
  fkey(51);
  EXPECT_FLOAT_EQ(flt[0].engn[0].thro_ref, 0.55f);
  control('O');
  EXPECT_EQ(stg.battery, 1);
  stl.show_text_disp = 0;
  special(KEY_CODE_TAB);
  EXPECT_EQ(stl.show_text_disp, 1);
  // Under the open window the pan changes no view.
  EXPECT_TRUE(VIEW_step_hands({VIEW_zoom(32256)}, [] { special(KEY_CODE_UP); }, true));
  EXPECT_TRUE(calls().empty());
}

TEST_F(KeyCommandsTest, OnlyTheLowByteIsTheCharacter) {
  // Bits above the low byte are set on purpose and the brakes must still go from 0 to 0.5. The
  // cast to unsigned char keeps a negative char from being sign-extended, which would overwrite
  // the 0x1200.
  APP_handlekey(KEY_KIND_TYPED, 0x1200 | static_cast<unsigned char>(mnw.key[KEY_CMD_BRAKES]));
  EXPECT_EQ(stg.parkbrake, 0.5f);
  APP_handlekey(7, mnw.key[KEY_CMD_BRAKES]);  // an unknown kind
  EXPECT_EQ(stg.parkbrake, 0.5f);
}

// ---- every assigned command ----------------------------------------------------------------

struct command_case {
  const char* name;
  // The meaning depends on the table: a command number in EveryAssignedCommandWritesItsField,
  // where it goes through mnw.key, and the control character itself in
  // SwitchAndRadioControlCharacters.
  int command;
  // The two steps around the key: the first shapes the freshly reset records, the second checks
  // them afterwards. They are std::function and not plain function pointers because xpdr_mode
  // supplies lambdas with captures.
  std::function<void()> before;
  std::function<void()> check;
};

TEST_F(KeyCommandsTest, EveryAssignedCommandWritesItsField) {
  // Builds the check for a transponder row. The captures are by value because the parameters are
  // gone when the check runs; the starting mode is used only in the failure message.
  const auto xpdr_mode = [](int from, int to) {
    return std::function<void()>([=] { EXPECT_EQ(stg.tran_mode, to) << "from " << from; });
  };
  const command_case cases[] = {
      {"time back from 100 s", 7, [] { mnw.zulu_time = 100.0f; },
       [] { EXPECT_EQ(mnw.zulu_time, 86260.0f); }},
      {"time forward from 86300 s", 8, [] { mnw.zulu_time = 86300.0f; },
       [] { EXPECT_EQ(mnw.zulu_time, 140.0f); }},
      {"time forward to 86400 s stays", 8, [] { mnw.zulu_time = 86160.0f; },
       [] { EXPECT_EQ(mnw.zulu_time, 86400.0f); }},
      {"heading bug down from 0", 24, [] { nav.hdg_hold_mag[0] = 0.0f; },
       [] { EXPECT_EQ(nav.hdg_hold_mag[0], 359.0f); }},
      {"heading bug up from 359", 25, [] { nav.hdg_hold_mag[0] = 359.0f; },
       [] { EXPECT_EQ(nav.hdg_hold_mag[0], 360.0f); }},
      {"heading bug up from 360", 25, [] { nav.hdg_hold_mag[0] = 360.0f; },
       [] { EXPECT_EQ(nav.hdg_hold_mag[0], 1.0f); }},
      {"a huge stored heading ends in range", 25, [] { nav.hdg_hold_mag[0] = 1e30f; },
       [] {
         // A float near 1e30 is too coarse for a change of 1 or 360 to alter it, so bringing it
         // into range by repeated subtraction would never end. The row therefore asks only for a
         // result from 0 to 360, not for a certain heading.
         EXPECT_GE(nav.hdg_hold_mag[0], 0.0f);
         EXPECT_LE(nav.hdg_hold_mag[0], 360.0f);
       }},
      {"an infinite stored heading does not hang", 24,
       [] { nav.hdg_hold_mag[0] = std::numeric_limits<float>::infinity(); }, [] {}},
      {"NAV1 OBS down from 0, co-pilot's column", 28,
       [] {
         // With ins_copi01 at 1 the OBS commands work on the second column. Turning down from 0
         // wraps to 359 there, and the first column has to keep its 0.
         ins_copi01 = 1;
         nav.OBS_mag[0][1] = 0.0f;
       },
       [] {
         EXPECT_EQ(nav.OBS_mag[0][1], 359.0f);
         EXPECT_EQ(nav.OBS_mag[0][0], 0.0f);
       }},
      {"NAV2 OBS up from 360", 31, [] { nav.OBS_mag[1][0] = 360.0f; },
       [] { EXPECT_EQ(nav.OBS_mag[1][0], 1.0f); }},
      {"NAV2 OBS down", 30, [] { nav.OBS_mag[1][0] = 90.0f; },
       [] { EXPECT_EQ(nav.OBS_mag[1][0], 89.0f); }},
      {"brakes release from 0.5 with full brakes", 4, [] { stg.parkbrake = 0.5f; },
       [] { EXPECT_EQ(stg.parkbrake, 0.0f); }},
      {"full brakes from 0", 4, [] { stg.parkbrake = 0.0f; },
       [] { EXPECT_EQ(stg.parkbrake, 1.0f); }},
      {"brakes from 0", 3, [] { stg.parkbrake = 0.0f; }, [] { EXPECT_EQ(stg.parkbrake, 0.5f); }},
      {"speed brake in from 0.2", 66, [] { flt[0].sbrk_rqst = 0.2f; },
       [] { EXPECT_EQ(flt[0].sbrk_rqst, 0.0f); }},
      {"speed brake in from 0.2, armed for touchdown", 66,
       [] {
         // With sbrk_on_td_EQ set the request may go below zero: 0.2 less a step of 0.5 gives
         // -0.3. The row before, without the flag, stops at 0.
         veh[0].sbrk_on_td_EQ = 1;
         flt[0].sbrk_rqst = 0.2f;
       },
       [] { EXPECT_NEAR(flt[0].sbrk_rqst, -0.3f, 1e-6f); }},
      {"speed brake out from 0.8", 67, [] { flt[0].sbrk_rqst = 0.8f; },
       [] { EXPECT_EQ(flt[0].sbrk_rqst, 1.0f); }},
      {"HUD from 0.75", 94, [] { ren.hud_brt = 0.75f; }, [] { EXPECT_EQ(ren.hud_brt, 0.5f); }},
      {"HUD from 0.74", 94, [] { ren.hud_brt = 0.74f; }, [] { EXPECT_EQ(ren.hud_brt, 1.0f); }},
      {"transponder mode down from 0", 95, [] { stg.tran_mode = 0; }, xpdr_mode(0, 0)},
      {"transponder mode up from 4", 96, [] { stg.tran_mode = 4; }, xpdr_mode(4, 4)},
      {"transponder mode up from 2", 96, [] { stg.tran_mode = 2; }, xpdr_mode(2, 3)},
      {"engine heat on, every engine", 65, [] { veh[0].num_engines = 3; },
       [] {
         // All eight slots are looked at, not just the three engines: 0 to 2 are heated and 3 to 7
         // must keep the 0 they were cleared to.
         for (int e = 0; e < 8; ++e)
           EXPECT_EQ(flt[0].engn[size_t(e)].heat, e < 3 ? 1.0f : 0.0f) << e;
       }},
      {"engine heat off", 64,
       [] {
         veh[0].num_engines = 2;
         // Heat is put on in every slot while the aircraft has two engines, so slot 2 shows
         // whether the command stops at the engine count: it must keep its 1.
         for (auto& e : flt[0].engn) e.heat = 1.0f;
       },
       [] {
         EXPECT_EQ(flt[0].engn[1].heat, 0.0f);
         EXPECT_EQ(flt[0].engn[2].heat, 1.0f);
       }},
      {"lateral navigation off when captured", 18, [] { nav.mode_hnav = 19; },
       [] { EXPECT_EQ(nav.mode_hnav, 9); }},
      {"lateral navigation armed", 18, [] { nav.mode_hnav = 9; },
       [] { EXPECT_EQ(nav.mode_hnav, 18); }},
      {"vertical navigation off when captured", 20, [] { nav.mode_vnav = 21; },
       [] { EXPECT_EQ(nav.mode_vnav, 9); }},
      {"airspeed mode replaces altitude hold", 13, [] { nav.mode_alt_ = 15; },
       [] { EXPECT_EQ(nav.mode_alt_, 13); }},
      {"altitude hold off", 15, [] { nav.mode_alt_ = 15; }, [] { EXPECT_EQ(nav.mode_alt_, 9); }},
      {"auto-throttle on", 10, [] { nav.mode_thro = 9; }, [] { EXPECT_EQ(nav.mode_thro, 10); }},
      {"wing leveller replaces heading", 12, [] { nav.mode_hdng = 11; },
       [] { EXPECT_EQ(nav.mode_hdng, 12); }},
      {"autopilot off", 9,
       [] {
         // Each mode starts from an engaged value, so none can pass by being off already. The
         // command has to bring all five to 9, the off value, and clear loc_is_back as well.
         nav.mode_thro = 10, nav.mode_hdng = 11, nav.mode_alt_ = 15, nav.mode_hnav = 19;
         nav.mode_vnav = 21, nav.loc_is_back = 1;
       },
       [] {
         EXPECT_EQ(nav.mode_thro, 9);
         EXPECT_EQ(nav.mode_hdng, 9);
         EXPECT_EQ(nav.mode_alt_, 9);
         EXPECT_EQ(nav.mode_hnav, 9);
         EXPECT_EQ(nav.mode_vnav, 9);
         EXPECT_EQ(nav.loc_is_back, 0);
       }},
      {"commands 19 and 21 do nothing", 19, [] {}, [] { EXPECT_TRUE(calls().empty()); }},
      {"flaps down a detent", 63,
       [] {
         // Four detents make one step a quarter of the handle's travel, so 0.5 goes to 0.75 here
         // and to 0.25 in the flaps-up row.
         veh[0].flap_detents = 4;
         flt[0].handle_rat_req = 0.5f;
       },
       [] { EXPECT_EQ(flt[0].handle_rat_req, 0.75f); }},
      {"flaps up a detent", 62,
       [] {
         veh[0].flap_detents = 4;
         flt[0].handle_rat_req = 0.5f;
       },
       [] { EXPECT_EQ(flt[0].handle_rat_req, 0.25f); }},
      {"elevator trim up held", 73,
       [] {
         veh[0].elev_trim_speedrat = 1.0f;
         // A key that is already down trims twice as fast: at a speed ratio of 1 this step is
         // 0.001, while the rows for a fresh press expect 0.0005.
         mnw.any_key_is_down = 1;
       },
       [] { EXPECT_FLOAT_EQ(flt[0].elev_trim, 0.001f); }},
      {"elevator trim down pressed", 72, [] { veh[0].elev_trim_speedrat = 1.0f; },
       [] { EXPECT_FLOAT_EQ(flt[0].elev_trim, -0.0005f); }},
      {"aileron trim right", 69, [] { veh[0].ailn_trim_speedrat = 1.0f; },
       [] { EXPECT_FLOAT_EQ(flt[0].ailn_trim, 0.0005f); }},
      {"rudder trim left", 70, [] { veh[0].rudd_trim_speedrat = 1.0f; },
       [] { EXPECT_FLOAT_EQ(flt[0].rudd_trim, -0.0005f); }},
      {"gear on a retractable", 5,
       [] {
         // The gear command acts only when gear_retract is set. The next row leaves it at the
         // cleared 0, and the handle then stays where it is.
         veh[0].gear_retract = 1;
         flt[0].gear_handle = 1;
       },
       [] { EXPECT_EQ(flt[0].gear_handle, 0); }},
      {"gear on a fixed gear", 5, [] { flt[0].gear_handle = 1; },
       [] { EXPECT_EQ(flt[0].gear_handle, 1); }},
      {"jettison", 2, [] { flt[0].m_jettison = 300.0f; },
       [] { EXPECT_EQ(flt[0].m_jettison, 0.0f); }},
      {"transponder ident", 6,
       [] {
         *FM_settings().tran_ID = 0;
         *FM_settings().tran_wink_time_left = 0.0f;
       },
       [] {
         EXPECT_EQ(*FM_settings().tran_ID, 1);
         EXPECT_FLOAT_EQ(*FM_settings().tran_wink_time_left, 5.0f);
       }},
  };
  for (const command_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each row fresh records. TearDown has to come first: the framework has already run
    // SetUp, and a second SetUp without it would save the previous row's changes as the values to
    // restore. The last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    c.before();
    command(c.command);
    c.check();
  }
}

TEST_F(KeyCommandsTest, RadioCommandsStepThroughTheirSteppers) {
  struct radio_case {
    int command;
    // Points straight into the global nav record. SetUp assigns to that record as a whole and does
    // not move it, so the address stays good.
    int* field;
    int before, after;
  };
  // Each stepper wraps inside its own part of the number without carrying into the rest. A tens
  // step down turns 305 into 395, and a transponder digit runs from 0 to 7, so 1200 steps down to
  // 1270. The fine COM and NAV steps act as 2.5 with the half dropped: 12155 goes to 12152 or
  // 12157.
  const radio_case cases[] = {
      {32, &nav.Cfreq[0], 11800, 13600},  {33, &nav.Cfreq[0], 13600, 11800},
      {34, &nav.Cfreq[0], 12000, 12097},  {35, &nav.Cfreq[0], 12097, 12000},
      {36, &nav.Nfreq[0], 10800, 11700},  {37, &nav.Nfreq[0], 11700, 10800},
      {38, &nav.Nfreq[0], 11000, 11097},  {39, &nav.Nfreq[0], 11795, 11797},
      {40, &nav.Cfreq[1], 12150, 12050},  {41, &nav.Cfreq[1], 12150, 12250},
      {42, &nav.Cfreq[1], 12155, 12152},  {43, &nav.Cfreq[1], 12155, 12157},
      {44, &nav.Nfreq[1], 11130, 11030},  {45, &nav.Nfreq[1], 11130, 11230},
      {46, &nav.Nfreq[1], 11130, 11127},  {47, &nav.Nfreq[1], 11130, 11132},
      {48, &nav.Nfreq[2], 350, 250},      {49, &nav.Nfreq[2], 950, 50},
      {50, &nav.Nfreq[2], 305, 395},      {51, &nav.Nfreq[2], 350, 360},
      {52, &nav.Nfreq[2], 350, 359},      {53, &nav.Nfreq[2], 359, 350},
      {54, &nav.transponder, 1200, 200},  {55, &nav.transponder, 7200, 200},
      {56, &nav.transponder, 1200, 1100}, {57, &nav.transponder, 1700, 1000},
      {58, &nav.transponder, 1200, 1270}, {59, &nav.transponder, 1270, 1200},
      {60, &nav.transponder, 1200, 1207}, {61, &nav.transponder, 1207, 1200},
  };
  // A stepper added to KEY_STEPPERS without a row here fails at this line. Only the counts are
  // compared, so the command numbers in the rows must be kept right by hand.
  ASSERT_EQ(std::size(cases), std::size(KEY_STEPPERS));
  for (const radio_case& c : cases) {
    SCOPED_TRACE(c.command);
    *c.field = c.before;
    command(c.command);
    EXPECT_EQ(*c.field, c.after);
  }
}

// Views and the other menu-equivalent commands issue their codes, one each.
TEST_F(KeyCommandsTest, MenuEquivalentCommandsIssueTheirCodes) {
  // The key member is a command number, an index into mnw.key, not a character. Comparing the
  // whole list means that a command issuing a second code fails as well.
  for (const key_menu_struct& m : KEY_MENU_COMMANDS) {
    SCOPED_TRACE(m.key);
    clear_calls();
    command(m.key);
    EXPECT_EQ(menus(), std::vector<int>{m.menu_code});
  }
  // The views by their published codes.
  const std::pair<int, int> views[] = {{74, 1500}, {75, 1501}, {78, 1511}, {79, 1514},
                                       {80, 1516}, {81, 1517}, {82, 1519}, {83, 1520},
                                       {84, 1521}, {85, 1525}, {86, 1524}, {93, 1522},
                                       {26, 1534}, {27, 1536}, {87, 1531}, {88, 1532},
                                       {91, 1802}, {92, 1535}};
  // These codes are written out and not read from KEY_MENU_COMMANDS, so a wrong code in that table
  // can show here although the loop above takes its expectation from it.
  for (const auto& [cmd, code] : views) {
    SCOPED_TRACE(cmd);
    clear_calls();
    command(cmd);
    EXPECT_EQ(menus(), std::vector<int>{code});
  }
}

TEST_F(KeyCommandsTest, GlanceRing) {
  struct glance_case {
    // The two commands move in opposite directions. From 1505, command 77 leads to 1500, then
    // 1506, then 1508, and command 76 goes from 1500 back to 1505. View 1501 is no stop of its own
    // here: it leads where 1500 leads.
    int from, command, to;
  };
  const glance_case cases[] = {
      {1505, 77, 1500}, {1500, 76, 1505}, {1501, 76, 1505}, {1501, 77, 1506},
      {1500, 77, 1506}, {1506, 77, 1508}, {1511, 77, 1509}, {1509, 76, 1511},
  };
  for (const glance_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.command));
    clear_calls();
    // The menu handler in these tests only records the code and changes no view, so each row has
    // to set the view it starts from.
    ren.view_type_act = c.from;
    command(c.command);
    EXPECT_EQ(menus(), std::vector<int>{c.to});
  }
}

TEST_F(KeyCommandsTest, ReverseThrustOnlyWithAReverserAndNotOnFailedOnes) {
  veh[0].num_engines = 3;
  // The reverser failures start at 406, one for each engine, so this fails the reverser of engine
  // 1.
  flt[0].fail_stat[406 + 1] = FLT_FAILED;
  // All eight slots get the same lever and mode, so an engine the command must leave alone can be
  // told from one it changed.
  for (auto& e : flt[0].engn) e.thro_ref = 0.8f, e.prop_mode = 1;
  command(KEY_CMD_REVERSE_THRUST);
  EXPECT_EQ(flt[0].engn[0].prop_mode, 1) << "no reverser fitted";
  EXPECT_EQ(flt[0].engn[0].thro_ref, 0.8f);

  veh[0].rev_thrust_EQ = 1;
  command(KEY_CMD_REVERSE_THRUST);
  // Engines 0 and 2 go into reverse with the lever at 0.01. Engine 1 is skipped for its failed
  // reverser, and slots 3 to 7 lie beyond the three engines.
  const int modes[8] = {3, 1, 3, 1, 1, 1, 1, 1};
  const float thro[8] = {0.01f, 0.8f, 0.01f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f};
  for (int e = 0; e < 8; ++e) {
    EXPECT_EQ(flt[0].engn[size_t(e)].prop_mode, modes[e]) << e;
    EXPECT_EQ(flt[0].engn[size_t(e)].thro_ref, thro[e]) << e;
  }
  // The new mode follows engine 0: back to normal.
  command(KEY_CMD_REVERSE_THRUST);
  EXPECT_EQ(flt[0].engn[0].prop_mode, 1);
  EXPECT_EQ(flt[0].engn[2].prop_mode, 1);
  EXPECT_EQ(flt[0].engn[1].prop_mode, 1);
}

// ---- shared characters ---------------------------------------------------------------------

TEST_F(KeyCommandsTest, ACharacterOfSeveralCommandsRunsThemAllInTheFixedOrder) {
  // Given in the reverse of their order, so a loop by command number would show; a byte no
  // other command has.
  for (int cmd : {20, 93, 86, 85, 74, 26, 6}) mnw.key[cmd] = '\x05';
  // Off to begin with, so that command 20 arms it: the mode should end at 20.
  nav.mode_vnav = 9;
  *FM_settings().tran_ID = 0;
  typed('\x05');
  EXPECT_EQ(*FM_settings().tran_ID, 1);  // the ident, first
  // The codes belong to commands 26, 74, 86, 85 and 93. Command 86 comes before 85, so this order
  // cannot come from a loop over the numbers in either direction.
  EXPECT_EQ(calls(), (std::vector<std::string>{"menu 1534", "menu 1500", "menu 1524",
                                               "menu 1525", "menu 1522"}));
  EXPECT_EQ(nav.mode_vnav, 20);
}

TEST_F(KeyCommandsTest, CommandsGivenTheSpaceOrEnterRunAfterTheirFixedActions) {
  mnw.key[KEY_CMD_NIGHT_VISION] = ' ';
  // A tow in progress gives the first space something to release. The release uses up the fixed
  // action of the key, so the guns stay silent, yet the command assigned to the same character
  // still runs.
  stg.tow_inprog = 1;
  typed(' ');
  EXPECT_EQ(stg.tow_inprog, 0);
  EXPECT_EQ(mnw.fire_key_is_down, 0) << "the released tow took the space";
  EXPECT_EQ(menus(), std::vector<int>{1534});
  clear_calls();
  typed(' ');
  EXPECT_EQ(mnw.fire_key_is_down, 1) << "nothing to release: the guns fire";
  EXPECT_EQ(menus(), std::vector<int>{1534});

  // Character 13 is Enter. With no chat partner its fixed action opens the request menu, and the
  // path display command must follow in the same key press.
  mnw.key[KEY_CMD_PATH_DISPLAY] = 13;
  // Also empties g_atc_up_at_menu, which still holds the entry made by the last space; without
  // this the check below would find two values.
  clear_calls();
  typed(13);
  EXPECT_EQ(atc.menu_up, 1);
  EXPECT_EQ(menus(), std::vector<int>{1536});
  EXPECT_EQ(g_atc_up_at_menu, std::vector<int>{1}) << "the request menu opened first";
}

TEST_F(KeyCommandsTest, ABlankMapEntryIsTheSpace) {
  mnw.key[KEY_CMD_BRAKES] = ' ';
  // The space has something to end here, so the test shows both effects of one key: win_inprog is
  // cleared, and the brakes command mapped to the space goes from 0 to 0.5.
  stg.win_inprog = 1;
  typed(' ');
  EXPECT_EQ(stg.win_inprog, 0);
  EXPECT_EQ(stg.parkbrake, 0.5f);
}

// A switch that sends an unassigned command's key sends 0 (the flight director's switch sends
// the autopilot-off key every frame it is off): that runs no other unassigned command with it.
TEST_F(KeyCommandsTest, TheCharacterOfAnUnassignedCommandRunsNothing) {
  // All four entries now hold the same 0. If 0 were matched like any other character, one switch
  // sending it would set off the night vision and path display menu codes and the pause too.
  for (int cmd : {KEY_CMD_AP_OFF, KEY_CMD_NIGHT_VISION, KEY_CMD_PATH_DISPLAY, KEY_CMD_PAUSE})
    mnw.key[cmd] = 0;
  nav.mode_hdng = 9;
  const int paused = mnw.paused;
  typed(static_cast<unsigned char>(mnw.key[KEY_CMD_AP_OFF]));
  EXPECT_TRUE(menus().empty());
  EXPECT_EQ(nav.mode_hdng, 9);
  EXPECT_EQ(mnw.paused, paused);
}

// ---- weapons target ------------------------------------------------------------------------

TEST_F(KeyCommandsTest, WeaponsTargetWrapsThroughTheOtherAircraft) {
  struct target_case {
    const char* name;
    int num_acf;
    int command;
    // Targets run from 1 to the number of other aircraft, and 0 is the unset state. When there are
    // no others, the stored value stays as it is, even a 5 that fits no aircraft.
    int from, to;
  };
  const target_case cases[] = {
      {"previous from 1 with three others", 4, 22, 1, 3},
      {"next from 3 with three others", 4, 23, 3, 1},
      {"next from the unset 0", 4, 23, 0, 1},
      {"previous from 2", 4, 22, 2, 1},
      {"no other aircraft: previous leaves it", 1, 22, 0, 0},
      {"no other aircraft: next leaves it", 1, 23, 0, 0},
      {"no aircraft at all", 0, 23, 5, 5},
      {"more than the slots: nine others", 25, 22, 1, 9},
  };
  for (const target_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count includes the player's own aircraft, so 4 leaves targets 1 to 3 and previous from 1
    // wraps to 3. A count of 25 is limited to nine others, so the same step ends at 9.
    stg.num_acf = c.num_acf;
    stg.p_targ = c.from;
    command(c.command);
    EXPECT_EQ(stg.p_targ, c.to);
  }
}

// ---- control characters --------------------------------------------------------------------

TEST_F(KeyCommandsTest, PerEngineControlCharacters) {
  // Two engines are set but the loop runs over eight: these keys act on their slot whatever the
  // engine count says.
  veh[0].num_engines = 2;
  for (int e = 0; e < 8; ++e) {
    SCOPED_TRACE(e);
    control(KEY_CTRL_STARTERS[e]);
    // The fixture sets the total time to 50 and the starter key stores a time 0.2 later, hence
    // 50.2.
    EXPECT_FLOAT_EQ(stg.start_time[e], 50.2f);
    // The ignition position stays within 0 to 3. Starting at the top, up leaves 3 and down gives
    // 2; starting at the bottom, down leaves 0 and up gives 1.
    flt[0].engn[size_t(e)].ignition = 3;
    control(KEY_CTRL_IGNITION_UP[e]);
    EXPECT_EQ(flt[0].engn[size_t(e)].ignition, 3);
    control(KEY_CTRL_IGNITION_DOWN[e]);
    EXPECT_EQ(flt[0].engn[size_t(e)].ignition, 2);
    flt[0].engn[size_t(e)].ignition = 0;
    control(KEY_CTRL_IGNITION_DOWN[e]);
    EXPECT_EQ(flt[0].engn[size_t(e)].ignition, 0);
    control(KEY_CTRL_IGNITION_UP[e]);
    EXPECT_EQ(flt[0].engn[size_t(e)].ignition, 1);
    control(KEY_CTRL_FUEL_PUMPS[e]);
    EXPECT_EQ(stg.fuel_pump[e], 1);
    control(KEY_CTRL_FUEL_PUMPS[e]);
    EXPECT_EQ(stg.fuel_pump[e], 0);
  }
}

TEST_F(KeyCommandsTest, SwitchAndRadioControlCharacters) {
  // The altimeter rows check both limits of the setting, which moves by 0.01 and is held from 0 to
  // 35: 0.005 would fall below zero and ends at 0, and 34.995 would pass the top and ends at 35.
  const command_case cases[] = {
      {"battery", 'O', [] {}, [] { EXPECT_EQ(stg.battery, 1); }},
      {"avionics", 'P', [] { stg.avionics = 1; }, [] { EXPECT_EQ(stg.avionics, 0); }},
      {"generators", 'L', [] { stg.generator[3] = 1; },
       [] {
         // Each generator is toggled by itself and they are not brought to a common state: number
         // 3 was on and goes off, while the other seven go on.
         for (int g = 0; g < 8; ++g) EXPECT_EQ(stg.generator[g], g == 3 ? 0 : 1) << g;
       }},
      {"gear up with the handle down", 'u',
       [] {
         // Unlike the gear command, which toggles, these two characters each work in one
         // direction: 'u' acts only with the handle at 1 and 'd' only with it at 0. The rows in
         // pairs check the acting case and the idle one.
         veh[0].gear_retract = 1;
         flt[0].gear_handle = 1;
       },
       [] { EXPECT_EQ(flt[0].gear_handle, 0); }},
      {"gear up with the handle up does nothing", 'u', [] { veh[0].gear_retract = 1; },
       [] {
         EXPECT_EQ(flt[0].gear_handle, 0);
         EXPECT_TRUE(calls().empty());
       }},
      {"gear down with the handle up", 'd', [] { veh[0].gear_retract = 1; },
       [] { EXPECT_EQ(flt[0].gear_handle, 1); }},
      {"gear down with the handle down does nothing", 'd',
       [] {
         veh[0].gear_retract = 1;
         flt[0].gear_handle = 1;
       },
       [] {
         EXPECT_EQ(flt[0].gear_handle, 1);
         EXPECT_TRUE(calls().empty());
       }},
      {"landing light", '?', [] {}, [] { EXPECT_EQ(flt[0].lan_lite, 1); }},
      {"failure key", 'f', [] {}, [] { EXPECT_EQ(stg.fail_key_hit, 1); }},
      {"altimeter down to 0", 'v', [] { nav.baro_setting_HG[0] = 0.005f; },
       [] { EXPECT_EQ(nav.baro_setting_HG[0], 0.0f); }},
      {"altimeter up to 35", 'b', [] { nav.baro_setting_HG[0] = 34.995f; },
       [] { EXPECT_EQ(nav.baro_setting_HG[0], 35.0f); }},
      {"altimeter down", 'v', [] { nav.baro_setting_HG[0] = 29.92f; },
       [] { EXPECT_NEAR(nav.baro_setting_HG[0], 29.91f, 1e-5f); }},
      {"NAV1 swap", '9',
       [] {
         // Both sides get different frequencies, so a plain copy from standby to active, which
         // would lose the 11030, fails.
         nav.Nfreq[0] = 11030;
         nav.NfreqSTDBY[0] = 11250;
       },
       [] {
         EXPECT_EQ(nav.Nfreq[0], 11250);
         EXPECT_EQ(nav.NfreqSTDBY[0], 11030);
       }},
      {"NAV2 swap", '0', [] { nav.NfreqSTDBY[1] = 11250; },
       [] { EXPECT_EQ(nav.Nfreq[1], 11250); }},
      {"COM1 swap", '_', [] { nav.CfreqSTDBY[0] = 12150; },
       [] { EXPECT_EQ(nav.Cfreq[0], 12150); }},
      {"COM2 swap", '=', [] { nav.CfreqSTDBY[1] = 12150; },
       [] {
         EXPECT_EQ(nav.Cfreq[1], 12150);
         // The swap of the second radio must leave the first one at the 0 it was reset to.
         EXPECT_EQ(nav.Cfreq[0], 0);
       }},
      {"audio 0", '{', [] { nav.audio_sel = 3; }, [] { EXPECT_EQ(nav.audio_sel, 0); }},
      {"audio 1", '}', [] {}, [] { EXPECT_EQ(nav.audio_sel, 1); }},
      {"audio 2", '[', [] {}, [] { EXPECT_EQ(nav.audio_sel, 2); }},
      {"audio 3", ']', [] {}, [] { EXPECT_EQ(nav.audio_sel, 3); }},
      {"panel darker, held at 0", '<', [] { ren.pan_brt = 0.05f; },
       [] { EXPECT_EQ(ren.pan_brt, 0.0f); }},
      {"panel brighter, held at 1", '>', [] { ren.pan_brt = 0.95f; },
       [] { EXPECT_EQ(ren.pan_brt, 1.0f); }},
      {"clutch", 'c', [] { *FM_settings().clutch_trq_engag = 0; },
       [] {
         // The key also writes ins_type, which is among the values the fixture saves and puts
         // back.
         EXPECT_EQ(ins_type, 76);
         EXPECT_EQ(*FM_settings().clutch_trq_engag, 1);
         control('c');  // the flight model's own settings record is not the test's to keep
         EXPECT_EQ(*FM_settings().clutch_trq_engag, 0);
       }},
      {"upper and lower case differ", 'U', [] { flt[0].gear_handle = 1; },
       [] {
         EXPECT_EQ(flt[0].gear_handle, 1);
         EXPECT_EQ(flt[0].engn[6].ignition, 0);
       }},
  };
  for (const command_case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.before();
    control(c.command);
    c.check();
  }
}

TEST_F(KeyCommandsTest, ControlCharactersReachTheirServices) {
  struct service_case {
    int key;
    std::vector<std::string> calls;
    // The five map keys all issue menu 1200 and differ only in the tab they select, 0 to 4. A -1
    // says that the key must not write the tab.
    int map_tab;
  };
  const service_case cases[] = {
      {'w', {"menu 1200"}, 0},      {'r', {"menu 1200"}, 1},
      {'t', {"menu 1200"}, 2},       {'y', {"menu 1200"}, 3},      {'i', {"menu 1200"}, 4},
      {'/', {"menu 1803"}, -1},      {'.', {"menu 1805"}, -1},     {'n', {"menu 1820"}, -1},
      {'m', {"menu 1819"}, -1},      {'q', {"menu 1512"}, -1},     {'e', {"menu 1513"}, -1},
      {'`', {"menu 1533"}, -1},      {'o', {"menu 1530"}, -1},     {';', {"menu 1541"}, -1},
  };
  for (const service_case& c : cases) {
    SCOPED_TRACE(std::string(1, char(c.key)));
    clear_calls();
    // A start value that is no tab: with 0 here, the choice of tab 0 by 'w' could not be told from
    // no write at all.
    stg.mapW_tab = -1;
    control(c.key);
    EXPECT_EQ(calls(), c.calls);
    EXPECT_EQ(stg.mapW_tab, c.map_tab);
  }
}

// The GPS keys operate the unit (powered by the main bus, switched on) as its buttons do: the
// kinds, the cycle of kinds, the down and up buttons (a VOR list without VORs gives its size, 0),
// the cursor keys, and -3, which changes nothing.
TEST_F(KeyCommandsTest, ControlCharactersOperateTheGps) {
  // The navigation lists are emptied for this test, so whole copies are kept until its end. Only
  // EXPECTs stand between saving and restoring; a failing ASSERT would return from the test before
  // the lists are put back.
  const std::vector<vec_apt_struct> saved_apt = vec_apt;
  const std::vector<vec_nav_struct> saved_nav = vec_nav;
  const std::vector<vec_fix_struct> saved_fix = vec_fix;
  // The switch values themselves are copied, not the pointers, since the same two places are
  // overwritten below.
  const int saved_switch[2] = {*FM_settings().battery, *FM_settings().avionics};
  vec_apt.clear();
  vec_nav.clear();
  vec_fix.clear();
  veh[0].num_engines = 1;
  // The engine list can be empty at this point, and the next line writes its first element, so one
  // has to exist.
  if (flt[0].engn.empty()) flt[0].engn.resize(1);
  flt[0].engn[0].bat_volt = 1.0f;
  *FM_settings().battery = 1;
  *FM_settings().avionics = 1;
  nav.nav_power[4] = 1;
  struct gps_case {
    int key;
    int type, index;  // the target after the key, from a VOR at index 1600
  };
  const gps_case cases[] = {{'p', 1, 7},    {'a', 3, 7},    {'s', 2, 7},    {'g', 11, 7},
                            {'h', 3, 0},    {'j', 3, 0},    {'k', 3, 1600}, {'l', 3, 1600},
                            {'z', 3, 1600}, {'x', 1, 7}};
  for (const gps_case& c : cases) {
    SCOPED_TRACE(std::string(1, char(c.key)));
    nav.gps_type = 3;
    nav.gps_use_index = 1600;
    // The index in use starts at 1600 and every kind's own index at 7, so the result tells what
    // happened: 7 means a kind was chosen and its index loaded, 0 means the list was stepped
    // through, and 1600 means nothing changed. Choosing kind 3 again with 'a' still loads its 7.
    nav.gps_apt_index = nav.gps_vor_index = nav.gps_ndb_index = nav.gps_fix_index = 7;
    clear_calls();
    control(c.key);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(nav.gps_type, c.type);
    EXPECT_EQ(nav.gps_use_index, c.index);
  }
  *FM_settings().battery = saved_switch[0];
  *FM_settings().avionics = saved_switch[1];
  vec_apt = saved_apt;
  vec_nav = saved_nav;
  vec_fix = saved_fix;
}

TEST_F(KeyCommandsTest, FadecToggleOnlyOnEnginesThatHaveOne) {
  // The first press comes with three working engines but without the collective, and must switch
  // nothing on in any slot.
  shape_aircraft(3, 2, 1);  // three free turbines
  control('\'');
  for (int e = 0; e < 8; ++e) EXPECT_EQ(stg.fadec_on[e], 0) << "no rotorcraft control " << e;
  veh[0].collective_EQ = 1;
  // The engine failures start at 414, one for each engine. Engine 1 is therefore left out, while 0
  // and 2 switch on and the slots past the third engine stay off.
  flt[0].fail_stat[414 + 1] = FLT_FAILED;  // engine 1 is gone
  control('\'');
  const int on[8] = {1, 0, 1, 0, 0, 0, 0, 0};
  for (int e = 0; e < 8; ++e) EXPECT_EQ(stg.fadec_on[e], on[e]) << e;
  control('\'');
  EXPECT_EQ(stg.fadec_on[0], 0);
}

// ---- function keys -------------------------------------------------------------------------

TEST_F(KeyCommandsTest, FunctionKeysWithAQuadrantWorkEachEngine) {
  shape_aircraft(1, 0, 1);  // one engine: the quadrant does not ask
  mnw.eq_FLthroquad = 1;
  for (int k = 0; k < 12; ++k) {
    // Twelve codes form three groups of four: k / 4 picks throttle, propeller or mixture and k % 4
    // the engine. For k = 6, code 56 lowers and code 68 raises the propeller speed of engine 2.
    const int e = k % 4;
    SCOPED_TRACE(k);
    shape_aircraft(1, 0, 1);
    fkey(50 + k);
    flt_engn_struct& en = flt[0].engn[size_t(e)];
    switch (k / 4) {
      case 0: EXPECT_FLOAT_EQ(en.thro_ref, 0.45f); break;
      case 1: EXPECT_FLOAT_EQ(en.prop_rsc, 190.0f); break;  // 0.05 of the 200 rad/s span
      default: EXPECT_FLOAT_EQ(en.mixt, 0.45f); break;
    }
    // Puts the levers back to their middle values, so the raising key is measured from 0.5 and 200
    // and not from what the lowering key left.
    shape_aircraft(1, 0, 1);
    fkey(62 + k);
    switch (k / 4) {
      case 0: EXPECT_FLOAT_EQ(en.thro_ref, 0.55f); break;
      case 1: EXPECT_FLOAT_EQ(en.prop_rsc, 210.0f); break;
      default: EXPECT_FLOAT_EQ(en.mixt, 0.55f); break;
    }
    // The neighbouring engine's throttle must stay put, which shows that a quadrant key moves one
    // engine and not all of them.
    EXPECT_EQ(flt[0].engn[size_t((e + 1) % 4)].thro_ref, 0.5f);
  }
}

TEST_F(KeyCommandsTest, FunctionKeysWithoutAQuadrantMoveEveryWorkingEngine) {
  shape_aircraft(2, 0, 1);
  // Index 415 is 414 plus engine number 1. Its levers must stay at 0.5 while the same keys move
  // engine 0.
  flt[0].fail_stat[415] = FLT_FAILED;  // engine 1 is gone
  // Without a quadrant the even code lowers and the odd one raises, by 0.05 each: the throttle
  // goes from 0.5 to 0.45 and back, and code 59 brings the mixture to 0.55.
  fkey(50);
  EXPECT_FLOAT_EQ(flt[0].engn[0].thro_ref, 0.45f);
  EXPECT_FLOAT_EQ(flt[0].engn[1].thro_ref, 0.5f);
  fkey(51);
  EXPECT_FLOAT_EQ(flt[0].engn[0].thro_ref, 0.5f);
  fkey(59);
  EXPECT_FLOAT_EQ(flt[0].engn[0].mixt, 0.55f);
  EXPECT_FLOAT_EQ(flt[0].engn[1].mixt, 0.5f);
  // F3, Shift+F3 and the other keys do nothing without a quadrant.
  for (int code : {52, 53, 56, 57, 60, 61, 62, 64, 66, 70}) {
    SCOPED_TRACE(code);
    fkey(code);
    // The levers are not reshaped in this loop. The expected values are those left by the three
    // keys above, so any code that did move a lever would also upset the rows after it.
    EXPECT_FLOAT_EQ(flt[0].engn[0].thro_ref, 0.5f);
    EXPECT_FLOAT_EQ(flt[0].engn[0].prop_rsc, 200.0f);
    EXPECT_FLOAT_EQ(flt[0].engn[0].mixt, 0.55f);
  }
}

TEST_F(KeyCommandsTest, PropellerKeysByPropellerKind) {
  struct prop_case {
    int prop_type;
    int code;
    // The propeller kind decides what the key moves. Kinds 1 and 7 change the set speed by 10 out
    // of the 200 span, kinds 2 and 3 change the blade pitch by one degree instead, and kinds 0 and
    // 5 change neither.
    float rsc, pitch;  // after
  };
  const prop_case cases[] = {
      {1, 54, 190.0f, 20.0f}, {7, 55, 210.0f, 20.0f},
      // A variable-pitch blade: F5 (lower speed) coarsens by a degree.
      {2, 54, 200.0f, 21.0f}, {3, 55, 200.0f, 19.0f},
      {0, 54, 200.0f, 20.0f}, {5, 55, 200.0f, 20.0f},
  };
  for (const prop_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.prop_type) + " " + std::to_string(c.code));
    shape_aircraft(2, 0, c.prop_type);
    fkey(c.code);
    for (int e = 0; e < 2; ++e) {
      EXPECT_FLOAT_EQ(flt[0].engn[size_t(e)].prop_rsc, c.rsc);
      EXPECT_FLOAT_EQ(flt[0].engn[size_t(e)].pitch_deg_ref, c.pitch);
    }
  }
}

// ---- Enter ---------------------------------------------------------------------------------

TEST_F(KeyCommandsTest, EnterWithoutPartnersOpensAndIssuesTheControllersRequests) {
  // The fixture has cleared the network record, so there is nobody to chat with and Enter goes to
  // the request menu. The first press only opens it, at level 0, and issues nothing.
  typed(13);
  EXPECT_EQ(atc.menu_up, 1);
  EXPECT_EQ(atc.menu_level, 0);
  EXPECT_TRUE(calls().empty());
  // The second Enter issues the selection; nothing was drawn, so no line is shown there and the
  // window just closes.
  return_hit = 1;
  typed(13);
  EXPECT_EQ(atc.menu_up, 0);
  // The flag was set to 1 by hand just before; the Enter that issues the request also has to use
  // it up.
  EXPECT_EQ(return_hit, 0);
}

// A partner is heard: destination 2 in use, its aircraft heard 10 s ago.
TEST_F(KeyCommandsTest, EnterWithAPartnerTypesAndSendsAChatMessage) {
  const udp_capture_class wire;
  ASSERT_TRUE(wire.ok());
  wire.aim(2);
  wire.aim(5);
  wire.aim(20);  // not a chat destination
  // The fixture's real time is 100, so the partner was last heard at 90. That is recent enough for
  // Enter to start a chat message and not open the request menu.
  flt[2].last_time_rcvd = mnw.real_time - 10.0f;
  // Old text is left in both the outgoing message and the input line, because starting a message
  // must empty both.
  std::strcpy(net.str_mess_snd, "stale");
  std::strcpy(C_s_input, "stale");
  typed(13);
  EXPECT_EQ(mnw.typing_message, 1);
  EXPECT_EQ(net.str_mess_snd[0], 0);
  EXPECT_EQ(C_s_input[0], 0);
  EXPECT_EQ(atc.menu_up, 0);
  // Typed command keys do nothing while the message is typed; other kinds still act.
  command(KEY_CMD_BRAKES);
  command(KEY_CMD_PAUSE);
  EXPECT_EQ(stg.parkbrake, 0.0f);
  EXPECT_EQ(mnw.paused, 0);
  control('O');
  EXPECT_EQ(stg.battery, 1);
  // The text is placed in the message field directly; the test covers what the second Enter does
  // with it, not the typing of the letters.
  std::strcpy(net.str_mess_snd, "hello");
  typed(13);
  EXPECT_EQ(mnw.typing_message, 0);
  EXPECT_EQ(net.str_mess_snd[0], 0);
  // "hello" and one zero byte to each chat destination in use.
  std::vector<std::string> sent;
  for (const udp_sent_struct& c : wire.take()) {
    EXPECT_EQ(c.label, "MESS");
    // The length of 6 takes in the literal's own terminator, so the expected payload is the five
    // letters and one zero byte.
    EXPECT_EQ(std::string(c.payload.begin(), c.payload.end()), std::string("hello", 6));
    sent.push_back(std::to_string(c.len) + " to " + std::to_string(c.slot));
  }
  // Slot 20 was aimed at as well and must be missing here, since it is no chat destination.
  EXPECT_EQ(sent, (std::vector<std::string>{"6 to 2", "6 to 5"}));
}

// A text that fills the field to its last byte has no terminator inside it: the payload keeps
// all but its last character and ends in one zero byte within the field.
TEST_F(KeyCommandsTest, AFullChatFieldSendsAtMostItsSizeIncludingTheZero) {
  const udp_capture_class wire;
  ASSERT_TRUE(wire.ok());
  wire.aim(0);
  flt[2].last_time_rcvd = mnw.real_time - 10.0f;
  wire.aim(2);
  typed(13);
  // Every byte of the field is filled, so a search for the terminator would run on past its end.
  // The sender has to stop at the size of the field.
  std::memset(net.str_mess_snd, 'x', sizeof net.str_mess_snd);
  typed(13);
  const std::vector<udp_sent_struct> sent = wire.take();
  // Both aimed slots, 0 and 2, get the message. This is an ASSERT because the lines below index
  // the list.
  ASSERT_EQ(sent.size(), 2u);
  // One character fewer than the field holds, plus the zero byte, gives exactly the size of the
  // field.
  EXPECT_EQ(sent[0].len, int(sizeof net.str_mess_snd));
  EXPECT_EQ(sent[0].payload.back(), 0);
}

// ---- the flight model's key commands -------------------------------------------------------

TEST_F(KeyCommandsTest, TheFlightModelsKeyCommandsAct) {
  // The fixture does not save the hooks by itself, so this test keeps a copy and puts it back on
  // its last line. An ASSERT that failed in between would skip that line.
  const fm_hooks_struct saved = FM_hooks();
  AVIORNA_bind_fm_hooks();
  shape_aircraft(1, 4, 0);  // a jet
  veh[0].rev_thrust_EQ = 1;
  FM_hooks().key_command(0, mnw.key[1]);
  EXPECT_EQ(flt[0].engn[0].prop_mode, 3);
  EXPECT_FLOAT_EQ(flt[0].engn[0].thro_ref, 0.01f);
  // Taken away while the engine is still in reverse: a press that still acted would bring the mode
  // back to 1, so a mode that stays at 3 shows the key was ignored.
  veh[0].rev_thrust_EQ = 0;
  FM_hooks().key_command(0, mnw.key[1]);
  EXPECT_EQ(flt[0].engn[0].prop_mode, 3) << "without a reverser nothing changes";
  nav.mode_hdng = 11;
  nav.mode_alt_ = 15;
  FM_hooks().key_command(2, mnw.key[9]);
  EXPECT_EQ(nav.mode_hdng, 9);
  EXPECT_EQ(nav.mode_alt_, 9);
  FM_set_hooks(saved);
}

}  // namespace
