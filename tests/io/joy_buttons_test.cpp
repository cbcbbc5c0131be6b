// The button commands: the forwarding functions as the commands they issue, the functions that
// act on the aircraft, the autopilot, the view and the settings, the rotor governors' worked
// numbers, and the order of the four passes with real effects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/wpn_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "io/devices.h"
#include "io/io_hooks.h"
#include "io/io_settings.h"
#include "io/joy_functions.h"
#include "platform/joystick.h"
#include "shell/fire_key.h"
#include "sim/key_commands.h"
#include "tests/support/global_guard.h"

namespace {

// The three recorders below append to this list as text, and the tests compare it with expected
// lists. A test empties it before each entry point it wants to judge alone.
std::vector<std::string> issued;

// The text form is "key", use, key. key_fn and special build their expectations in the same form,
// so a change here has to be made there too.
void record_key(int use, int key) {
  issued.push_back("key " + std::to_string(use) + " " + std::to_string(key));
}
void record_menu(int code) { issued.push_back("menu " + std::to_string(code)); }
void record_situation(const char* path) { issued.push_back(std::string("situation ") + path); }

// The command of keyboard function k with the default keys.
std::string key_fn(int k) {
  // The cast keeps a character above 127 from printing as a negative number where char is signed.
  return "key 2 " + std::to_string(static_cast<unsigned char>(KEY_DEFAULT_MAP[k].key));
}
// Special codes go out with use 1, ordinary keys with use 2, so the two cannot be confused even
// where their numbers agree.
std::string special(int code) { return "key 1 " + std::to_string(code); }
std::string menu(int code) { return "menu " + std::to_string(code); }

class joy_buttons_test : public ::testing::Test {
 protected:
  // The members down to saved_emer_ are initialised when the fixture is constructed, before SetUp
  // overwrites the globals, so they hold the values from before the test. They are not written
  // again, which lets one test run TearDown and SetUp many times.
  global_guard_class guard_;
  nav_struct saved_nav_ = nav;
  ren_struct saved_ren_ = ren;
  con_struct saved_con_ = con;
  int saved_emer_ = ins_emer01;

  void SetUp() override {
    mnw = mnw_struct();
    // key_fn reads its expected keys from the default map, so the live key table has to hold the
    // same keys.
    for (int k = 0; k < KEY_COMMANDS; ++k) mnw.key[k] = KEY_DEFAULT_MAP[k].key;
    // One frame is 0.02 s, 50 to the second. The worked numbers for held functions, time-outs and
    // governors below all rest on this period.
    mnw.prd_FM = 0.02f;
    clear_acf(0);
    clear_flt(0);
    nav = nav_struct();
    ren = ren_struct();
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    // The rotor tests convert rpm through con.rsctorpm, so the unit factors are set here, before a
    // derived SetUp or a test body needs them.
    CON_set_units(con);
    ins_emer01 = 0;
    FM_reset_settings();
    IO_reset_settings();
    // Commands that would reach the key, menu and situation handlers end up in the issued list
    // instead, which is how a forwarding function can be checked without its effect.
    io_hooks_struct h;
    h.key_command = record_key;
    h.menu_command = record_menu;
    h.load_situation = record_situation;
    IO_set_hooks(h);
    issued.clear();
    JOY_reset_buttons();
    stop_fire();
    FIRE_reset_state();
  }
  // The recording hooks are dropped before the records are reset. FunctionsActOnTheirFields also
  // calls this between its cases, so it must leave a state from which SetUp can start again.
  void TearDown() override {
    IO_set_hooks(io_hooks_struct());
    FM_reset_settings();
    IO_reset_settings();
    JOY_reset_buttons();
    stop_fire();
    FIRE_reset_state();
    clear_acf(0);
    clear_flt(0);
    // The saved copies go back after the resets, so the next test finds these globals as they were
    // before this fixture.
    nav = saved_nav_;
    ren = saved_ren_;
    con = saved_con_;
    ins_emer01 = saved_emer_;
    issued.clear();
  }

  // A twin (or n engines) whose levers have room to move.
  static void engines(int n) {
    // Called after clear_acf, which would otherwise wipe these limits again. A case that needs
    // levers calls this first in its start step.
    veh[0].num_engines = n;
    veh[0].throt_max_FWD = 1.0f;
    // The span from minimum green to redline is 200. Functions 15 and 16 move a quarter of it per
    // second, so a held second is worth 50.
    veh[0].RSC_mingreen_PROP = 100.0f;
    veh[0].RSC_redline_PROP = 300.0f;
  }
  // One frame of a held function: its held command and nothing else.
  static void held_for(int function, float seconds) {
    // Rounded, not truncated: 0.02 has no exact float, and a quotient just under 50 would
    // otherwise lose a frame. 1 s gives 50 calls, 0.5 s gives 25.
    const int frames = static_cast<int>(std::lround(seconds / mnw.prd_FM));
    for (int i = 0; i < frames; ++i) JOY_press_always(function);
  }
};

// Each row sets the view and the gear handle, then drives one function through press, two held
// frames, release and one frame up, and compares the commands issued at each stage.
TEST_F(joy_buttons_test, ForwardingFunctionsIssueTheirCommands) {
  using list = std::vector<std::string>;
  // held lists the commands of a single held frame. The gear handle matters in the rows for 73 to
  // 75: 73 sends key function 5 with the handle at 1, while 74 sends it with the handle at 0.
  struct forward_case {
    int function, view, gear_handle;
    list press, release, held;
  };
  // Functions 42 to 45 change with the view. In view 1500 they act once, on the press; in 1520 or
  // 1540 the special code moves to the held list and repeats every frame. Row 124 spells out its
  // key, so that expectation does not follow the default map. The last four rows, 0, -1, 130 and
  // 100000, must be accepted by every entry point without issuing a command.
  const forward_case cases[] = {
      {22, 1500, 1, {key_fn(1)}, {}, {}},
      {38, 1500, 1, {menu(1500)}, {}, {}},
      {39, 1500, 1, {menu(1514)}, {}, {}},
      {40, 1500, 1, {menu(1507)}, {menu(1500)}, {}},
      {41, 1500, 1, {menu(1508)}, {menu(1500)}, {}},
      {42, 1500, 1, {key_fn(76)}, {}, {}},
      {43, 1500, 1, {key_fn(77)}, {}, {}},
      {42, 1520, 1, {}, {}, {special(0x7B00)}},
      {43, 1520, 1, {}, {}, {special(0x7C00)}},
      {42, 1540, 1, {}, {}, {special(0x7B00)}},
      {44, 1500, 1, {menu(1502), special(0x7E00)}, {}, {}},
      {45, 1500, 1, {menu(1503), special(0x7D00)}, {}, {}},
      {44, 1540, 1, {menu(1502)}, {}, {special(0x7E00)}},
      {45, 1520, 1, {menu(1503)}, {}, {special(0x7D00)}},
      {46, 1500, 1, {menu(1525)}, {}, {}},
      {47, 1500, 1, {menu(1524)}, {}, {}},
      {48, 1500, 1, {menu(1516)}, {}, {}},
      {49, 1500, 1, {menu(1517)}, {}, {}},
      {50, 1500, 1, {menu(1519)}, {}, {}},
      {51, 1500, 1, {menu(1520)}, {}, {}},
      {52, 1500, 1, {menu(1521)}, {}, {}},
      {53, 1500, 1, {menu(1534)}, {}, {}},
      {54, 1500, 1, {menu(1531)}, {}, {}},
      {55, 1500, 1, {menu(1527)}, {}, {}},
      {56, 1500, 1, {menu(1528)}, {}, {}},
      {62, 1500, 1, {key_fn(62)}, {}, {}},
      {63, 1500, 1, {key_fn(63)}, {}, {}},
      {64, 1500, 1, {key_fn(66)}, {}, {}},
      {65, 1500, 1, {key_fn(67)}, {}, {}},
      {73, 1500, 1, {key_fn(5)}, {}, {}},
      {73, 1500, 0, {}, {}, {}},
      {74, 1500, 1, {}, {}, {}},
      {74, 1500, 0, {key_fn(5)}, {}, {}},
      {75, 1500, 0, {key_fn(5)}, {}, {}},
      {78, 1500, 1, {key_fn(4)}, {}, {}},
      {81, 1500, 1, {key_fn(9)}, {}, {}},
      {82, 1500, 1, {key_fn(10)}, {}, {}},
      {83, 1500, 1, {key_fn(13)}, {}, {}},
      {84, 1500, 1, {key_fn(14)}, {}, {}},
      {85, 1500, 1, {key_fn(15)}, {}, {}},
      {86, 1500, 1, {key_fn(16)}, {}, {}},
      {87, 1500, 1, {key_fn(11)}, {}, {}},
      {88, 1500, 1, {key_fn(12)}, {}, {}},
      {89, 1500, 1, {key_fn(18)}, {}, {}},
      {90, 1500, 1, {key_fn(20)}, {}, {}},
      {116, 1500, 1, {menu(1532)}, {}, {}},
      {123, 1500, 1, {menu(1533)}, {}, {}},
      {124, 1500, 1, {"key 2 13"}, {}, {}},
      {126, 1500, 1, {key_fn(0)}, {}, {}},
      {0, 1500, 1, {}, {}, {}},
      {-1, 1500, 1, {}, {}, {}},
      {130, 1500, 1, {}, {}, {}},
      {100000, 1520, 1, {}, {}, {}},
  };
  for (const forward_case& c : cases) {
    SCOPED_TRACE("function " + std::to_string(c.function) + " in view " + std::to_string(c.view));
    ren.view_type_act = c.view;
    flt[0].gear_handle = c.gear_handle;
    // Emptied before each stage, so a command sent at the wrong stage fails there and is not
    // hidden in a combined list.
    issued.clear();
    JOY_press_one(c.function);
    EXPECT_EQ(issued, c.press) << "press";
    issued.clear();
    // Two frames tell a command that repeats while held from one that is sent only once.
    JOY_press_always(c.function);
    JOY_press_always(c.function);
    // Function 42 in view 1520 expects "key 1 31488" twice, 0x7B00 being 31488. An empty held list
    // stays empty when doubled.
    list twice = c.held;
    twice.insert(twice.end(), c.held.begin(), c.held.end());
    EXPECT_EQ(issued, twice) << "held two frames";
    issued.clear();
    JOY_release_one(c.function);
    EXPECT_EQ(issued, c.release) << "release";
    issued.clear();
    // None of the functions in this table has a command for the frames in which its button is up.
    JOY_release_always(c.function);
    EXPECT_TRUE(issued.empty()) << "up";
  }
}

// Functions 127 to 129 hand the three preference paths to the load_situation hook. The third path
// checks that reading stops at the end of the field.
TEST_F(joy_buttons_test, CustomSituationsPassTheirPathsBounded) {
  char sit1[IO_SIT_PATH_CHARS], sit2[IO_SIT_PATH_CHARS], sit3[IO_SIT_PATH_CHARS];
  std::memset(sit1, 0, sizeof sit1);
  std::memset(sit2, 0, sizeof sit2);
  std::strcpy(sit1, "Output:situations:one.sit");
  std::strcpy(sit2, "Output:situations:two.sit");
  // A damaged preferences file: the third path fills its field without a terminator.
  std::memset(sit3, 'x', sizeof sit3);
  // The settings hold pointers to these arrays, so the arrays must stay alive while the functions
  // are called.
  io_settings_struct io;
  io.cus_sit_1 = sit1, io.cus_sit_2 = sit2, io.cus_sit_3 = sit3;
  IO_bind_settings(io);
  JOY_press_one(127);
  JOY_press_one(128);
  JOY_press_one(129);
  // The third entry has exactly IO_SIT_PATH_CHARS letters. Fewer would mean a cut path, more would
  // mean that reading ran on past the array.
  const std::vector<std::string> want = {"situation Output:situations:one.sit",
                                         "situation Output:situations:two.sit",
                                         "situation " + std::string(IO_SIT_PATH_CHARS, 'x')};
  EXPECT_EQ(issued, want);
}

// Functions that act on the records: each case sets its start, runs its entry points and checks
// the fields it should have moved.
TEST_F(joy_buttons_test, FunctionsActOnTheirFields) {
  // The case name starts with the number of the function it exercises. Intermediate values are
  // checked inside run, where the next call would overwrite them; check sees the final state.
  struct effect_case {
    const char* name;
    std::function<void()> start, run, check;
  };
  // Taken once and read after every case's reset, so this reference must go on naming the live
  // settings.
  const fm_settings_struct& s = FM_settings();
  // SetUp does not reset these locals, so the warning case sets ecam_warning back to 0 in its own
  // check. That case presses 111 at time 50 and expects suppress to be 80, 30 s ahead, with the
  // page left at 2.
  int ecam_warning = 0, fail_key = 0;
  float suppress = 0.0f;
  io_settings_struct io;
  io.ecam_warning = &ecam_warning;
  io.fail_key_hit = &fail_key;
  io.warning_suppress_timeout = &suppress;
  IO_bind_settings(io);
  // The rates follow from the numbers. Function 57 turns the look by 100 degrees a second, so 0.5
  // s gives -50, and 3 s from -50 stops at the -180 limit. Functions 59 and 60 move 50 a second up
  // to 90. Vectoring and sweep move 0.5 a second, and only on an aircraft that has the equipment:
  // 0.2 becomes 0.7, then stops at 1.
  const std::vector<effect_case> cases = {
      {"1 ignition", [] { engines(2); flt[0].engn[0].ignition = 0; flt[0].engn[1].ignition = 2; },
       [] { JOY_press_one(1); },
       [] { EXPECT_EQ(flt[0].engn[0].ignition, 3); EXPECT_EQ(flt[0].engn[1].ignition, 0); }},
      {"2 starts every engine", [] { engines(3); mnw.totl_time = 100.0f; },
       [] { JOY_press_always(2); },
       [&] {
         // 100.04 is the clock at 100 plus two frames of 0.02 s. A held button moves this time
         // forward again each frame.
         for (int e = 0; e < 3; ++e) EXPECT_FLOAT_EQ(s.start_time[e], 100.04f) << e;
         // The aircraft has three engines, so the entry after the last one must stay untouched.
         EXPECT_EQ(s.start_time[3], 0.0f);
       }},
      {"5 starts the third engine alone", [] { engines(4); mnw.totl_time = 100.0f; },
       [] { JOY_press_always(5); },
       [&] {
         // Function 5 reaches index 2 and leaves its neighbours at zero, even though four engines
         // are fitted.
         for (int e = 0; e < 4; ++e) EXPECT_FLOAT_EQ(s.start_time[e], e == 2 ? 100.04f : 0.0f) << e;
       }},
      {"12 full throttle", [] { engines(2); },
       [] { JOY_press_one(12); },
       [] { EXPECT_EQ(flt[0].engn[0].thro_ref, 1.0f); EXPECT_EQ(flt[0].engn[1].thro_ref, 1.0f); }},
      {"13 held 1 s joins split throttles",
       [] { engines(2); flt[0].engn[0].thro_ref = 0.2f; flt[0].engn[1].thro_ref = 0.6f; },
       [] { held_for(13, 1.0f); },
       [] {
         // The first engine's lever leads and the others are set to it: 0.2 + 0.25 for the held
         // second is 0.45 on both. Working from the average of 0.2 and 0.6 would give 0.65.
         EXPECT_NEAR(flt[0].engn[0].thro_ref, 0.45f, 1e-5);
         EXPECT_NEAR(flt[0].engn[1].thro_ref, 0.45f, 1e-5);
       }},
      {"14 held 1 s on four engines",
       [] {
         engines(4);
         // The levers start at 0.5, 0.6, 0.7 and 0.8. All four must end at the first one less
         // 0.25, which is 0.25.
         for (int e = 0; e < 4; ++e) flt[0].engn[e].thro_ref = 0.1f * float(e + 5);
       },
       [] { held_for(14, 1.0f); },
       [] { for (int e = 0; e < 4; ++e) EXPECT_NEAR(flt[0].engn[e].thro_ref, 0.25f, 1e-5) << e; }},
      {"13 on a glider", [] { engines(0); }, [] { held_for(13, 1.0f); },
       [] { for (int e = 0; e < 8; ++e) EXPECT_EQ(flt[0].engn[e].thro_ref, 0.0f) << e; }},
      {"15 propeller up by a quarter of the green-to-red span per second",
       [] { engines(2); flt[0].engn[0].prop_rsc = 150.0f; },
       [] { held_for(15, 1.0f); },
       [] {
         // 150 + 50 for the held second. The second engine started at 0 and still ends at 200,
         // because it takes the first engine's value.
         EXPECT_NEAR(flt[0].engn[0].prop_rsc, 200.0f, 1e-3);
         EXPECT_NEAR(flt[0].engn[1].prop_rsc, 200.0f, 1e-3);
       }},
      {"16 propeller down, held at the minimum green",
       [] { engines(1); flt[0].engn[0].prop_rsc = 120.0f; },
       [] { held_for(16, 1.0f); }, [] { EXPECT_EQ(flt[0].engn[0].prop_rsc, 100.0f); }},
      {"17 and 18 mixture", [] { engines(2); flt[0].engn[0].mixt = 0.5f; },
       [] { held_for(17, 1.0f); },
       [] { EXPECT_NEAR(flt[0].engn[1].mixt, 0.75f, 1e-5); }},
      {"18 mixture down within 0..1", [] { engines(1); flt[0].engn[0].mixt = 0.1f; },
       [] { held_for(18, 1.0f); }, [] { EXPECT_EQ(flt[0].engn[0].mixt, 0.0f); }},
      {"19 and 21 carburettor heat", [] { engines(2); flt[0].engn[1].heat = 0.7f; },
       [] { JOY_press_one(19); EXPECT_EQ(flt[0].engn[1].heat, 1.0f); JOY_press_one(21); },
       [] { EXPECT_EQ(flt[0].engn[0].heat, 0.0f); EXPECT_EQ(flt[0].engn[1].heat, 0.0f); }},
      {"20 carburettor heat off", [] { engines(2); flt[0].engn[0].heat = 1.0f; },
       [] { JOY_press_one(20); }, [] { EXPECT_EQ(flt[0].engn[0].heat, 0.0f); }},
      {"23 mixture cut-off",
       [] { engines(2); flt[0].engn[0].mixt = 1.0f; flt[0].engn[1].mixt = 1.0f; },
       [] { JOY_press_one(23); },
       [] { EXPECT_EQ(flt[0].engn[0].mixt, 0.0f); EXPECT_EQ(flt[0].engn[1].mixt, 0.0f); }},
      {"25 take-off trim",
       [] { veh[0].takeoff_trim = 0.5f; veh[0].min_trim_elev = 0.3f; veh[0].max_trim_elev = 0.6f; },
       [] { JOY_press_one(25); }, [] { EXPECT_NEAR(flt[0].elev_trim, 0.375f, 1e-6); }},
      {"25 with lo above hi stays inside both",
       [] {
         // The lower limit is the negative of min_trim_elev, so -0.6 here puts lo at 0.6, above hi
         // at 0.2. The case above agrees with a setting that runs from -1 to 1 between the limits:
         // 0.5 is three quarters of the way, and -0.3 + 0.75 x 0.9 = 0.375.
         veh[0].takeoff_trim = 1.0f;
         veh[0].min_trim_elev = -0.6f;
         veh[0].max_trim_elev = 0.2f;
       },
       [] { JOY_press_one(25); },
       [] { EXPECT_GE(flt[0].elev_trim, 0.2f); EXPECT_LE(flt[0].elev_trim, 0.6f); }},
      {"30 and 33 centre the trims", [] { flt[0].rudd_trim = 0.4f; flt[0].ailn_trim = -0.3f; },
       [] { JOY_press_one(30); JOY_press_one(33); },
       [] { EXPECT_EQ(flt[0].rudd_trim, 0.0f); EXPECT_EQ(flt[0].ailn_trim, 0.0f); }},
      {"35 held 1 s", [] {}, [] { held_for(35, 1.0f); },
       [] { EXPECT_NEAR(mnw.YK_hdng, -0.3f, 1e-5); }},
      {"37 held from 0.9", [] { mnw.YK_hdng = 0.9f; }, [] { held_for(37, 1.0f); },
       [] { EXPECT_EQ(mnw.YK_hdng, 1.0f); }},
      {"36 centres the rudder", [] { mnw.YK_hdng = 0.9f; }, [] { JOY_press_one(36); },
       [] { EXPECT_EQ(mnw.YK_hdng, 0.0f); }},
      {"57 held 0.5 s", [] {}, [] { held_for(57, 0.5f); },
       [] { EXPECT_EQ(ren.joy_look, 1); EXPECT_NEAR(ren.joy_look_os_psi, -50.0f, 1e-3); }},
      {"57 held 3 s from -50", [] { ren.joy_look_os_psi = -50.0f; }, [] { held_for(57, 3.0f); },
       [] { EXPECT_EQ(ren.joy_look_os_psi, -180.0f); }},
      {"59 held 0.5 s", [] {}, [] { held_for(59, 0.5f); },
       [] { EXPECT_NEAR(ren.joy_look_os_the, 25.0f, 1e-3); }},
      {"60 held 0.5 s", [] {}, [] { held_for(60, 0.5f); },
       [] { EXPECT_NEAR(ren.joy_look_os_the, -25.0f, 1e-3); }},
      {"59 held at 90", [] { ren.joy_look_os_the = 85.0f; }, [] { held_for(59, 1.0f); },
       [] { EXPECT_EQ(ren.joy_look_os_the, 90.0f); }},
      {"61 look off", [] { ren.joy_look = 1; }, [] { JOY_press_always(61); },
       [] { EXPECT_EQ(ren.joy_look, 0); }},
      {"66, 67, 68 speed brake", [] { flt[0].sbrk_rqst = 0.3f; },
       [] {
         // Function 68 is a toggle that closes first: a brake at 0.3 goes to 0, and only from 0
         // does it go to 1. Functions 66 and 67 then set the two ends directly.
         JOY_press_one(68);
         EXPECT_EQ(flt[0].sbrk_rqst, 0.0f);
         JOY_press_one(68);
         EXPECT_EQ(flt[0].sbrk_rqst, 1.0f);
         JOY_press_one(66);
         EXPECT_EQ(flt[0].sbrk_rqst, 0.0f);
         JOY_press_one(67);
       },
       [] { EXPECT_EQ(flt[0].sbrk_rqst, 1.0f); }},
      {"70 vectoring", [] { veh[0].vect_EQ = 1; veh[0].vect_rate = 0.5f; flt[0].vect_rqst = 0.2f; },
       [] { held_for(70, 1.0f); EXPECT_NEAR(flt[0].vect_rqst, 0.7f, 1e-5); held_for(70, 1.0f); },
       [] { EXPECT_EQ(flt[0].vect_rqst, 1.0f); EXPECT_EQ(flt[0].swdi_rqst, 0.0f); }},
      {"69 sweep", [] { veh[0].varsweep_EQ = 1; flt[0].swdi_rqst = 0.8f; },
       [] { held_for(69, 1.0f); EXPECT_NEAR(flt[0].swdi_rqst, 0.3f, 1e-5); held_for(69, 1.0f); },
       [] { EXPECT_EQ(flt[0].swdi_rqst, 0.0f); EXPECT_EQ(flt[0].vect_rqst, 0.0f); }},
      {"69 and 70 on a plain aircraft", [] { flt[0].vect_rqst = 0.5f; flt[0].swdi_rqst = 0.5f; },
       [] { held_for(70, 1.0f); held_for(69, 0.5f); },
       [] { EXPECT_EQ(flt[0].vect_rqst, 0.5f); EXPECT_EQ(flt[0].swdi_rqst, 0.5f); }},
      {"71 with a control ratio", [] { veh[0].disp_rat = 0.5f; flt[0].disp_rat = 0.5f; },
       [] { held_for(71, 1.0f); }, [] { EXPECT_NEAR(flt[0].disp_rat, 0.55f, 1e-5); }},
      {"72 without one", [] { flt[0].disp_rat = 0.5f; }, [] { held_for(72, 1.0f); },
       [] { EXPECT_EQ(flt[0].disp_rat, 0.5f); }},
      {"76 half brakes, released to 0 over a set parking brake", [&] { *s.parkbrake = 1.0f; },
       [&] { JOY_press_one(76); EXPECT_EQ(*s.parkbrake, 0.5f); JOY_release_one(76); },
       [&] { EXPECT_EQ(*s.parkbrake, 0.0f); }},
      {"77 full brakes", [] {},
       [&] { JOY_press_one(77); EXPECT_EQ(*s.parkbrake, 1.0f); JOY_release_one(77); },
       [&] { EXPECT_EQ(*s.parkbrake, 0.0f); }},
      {"91 hand-fly then hold", [] {
         // Start modes that differ from every value checked later, so a mode left unchanged cannot
         // pass.
         nav.mode_hdng = 2, nav.mode_alt_ = 5;
         nav.otto_dg_is_elec = 1, ins_emer01 = 1;
         // The four headings, 10, 20, 30 and 40, are all different, so the stored heading shows
         // which gyro was read. With the flag and ins_emer01 both 1 it must be the last.
         for (int i = 0; i < 4; ++i) flt[0].ind_psi_mag[i] = 10.0f * float(i + 1);
       },
       [] {
         // The press puts both modes at 9 while the pilot flies by hand. The heading to hold is
         // checked after the release, when the modes go to 11 and 17.
         JOY_press_one(91);
         EXPECT_EQ(nav.mode_hdng, 9);
         EXPECT_EQ(nav.mode_alt_, 9);
         JOY_release_one(91);
       },
       [] {
         EXPECT_EQ(nav.mode_hdng, 11);
         EXPECT_EQ(nav.mode_alt_, 17);
         EXPECT_EQ(nav.hdg_hold_mag[0], 40.0f);
       }},
      {"91 with an out-of-range gyro flag reads the first gyro", [] {
         // 7 is not a valid flag. Used directly in an index it would point past the four headings,
         // so the function has to fall back to index 0, which holds 10.
         nav.otto_dg_is_elec = 7, ins_emer01 = 0;
         for (int i = 0; i < 4; ++i) flt[0].ind_psi_mag[i] = 10.0f * float(i + 1);
       },
       [] { JOY_press_one(91); JOY_release_one(91); },
       [] { EXPECT_EQ(nav.hdg_hold_mag[0], 10.0f); }},
      {"92 landing and taxi lights", [] { flt[0].lan_lite = 0; flt[0].tax_lite = 0; },
       [] { JOY_press_one(92); EXPECT_EQ(flt[0].tax_lite, 1); JOY_press_one(92); },
       [] { EXPECT_EQ(flt[0].lan_lite, 0); EXPECT_EQ(flt[0].tax_lite, 0); }},
      {"93 to 96 aim the lights", [] { veh[0].lan_lite_psi_off = 85.0f; },
       [] { held_for(94, 1.0f); held_for(93, 0.5f); held_for(95, 1.0f); held_for(96, 0.5f); },
       [] {
         // The lights move 10 degrees a second and stop at 90. Held for 1 s, function 94 takes 85
         // to 90 instead of 95, and half a second of 93 brings it back to 85. Without the limit
         // the result would be 90.
         EXPECT_NEAR(veh[0].lan_lite_psi_off, 85.0f, 1e-3);
         // No limit is met here: 10 up, then 5 down.
         EXPECT_NEAR(veh[0].lan_lite_the_off, 5.0f, 1e-3);
       }},
      {"107 fire", [] {},
       [] {
         JOY_press_one(107);
         // Reading the single shot uses it up, so the second read gives 0, while continuous fire
         // stays on until the release. The order of these reads matters.
         EXPECT_EQ(in_single_fire(), 1);
         EXPECT_EQ(in_single_fire(), 0);
         EXPECT_EQ(in_contin_fire(), 1);
         JOY_release_one(107);
       },
       [] { EXPECT_EQ(in_contin_fire(), 0); }},
      {"107 ended by any key release", [] {}, [] { JOY_press_one(107); stop_fire(); },
       [] { EXPECT_EQ(in_contin_fire(), 0); }},
      {"109 and 110 the timer", [] { mnw.timr_time = 42.0f; },
       [] {
         // Function 109 toggles the timer and 110 zeroes the time without stopping it. That is why
         // the second 109 ends with the timer stopped.
         JOY_press_one(109);
         EXPECT_EQ(mnw.timer_running, 1);
         JOY_press_one(110);
         JOY_press_one(109);
       },
       [] { EXPECT_EQ(mnw.timer_running, 0); EXPECT_EQ(mnw.timr_time, 0.0f); }},
      {"111 from page 4", [] { nav.mode_ecam = 4; }, [] { JOY_press_one(111); },
       [] { EXPECT_EQ(nav.mode_ecam, 0); }},
      {"112 from page 0", [] { nav.mode_ecam = 0; }, [] { JOY_press_one(112); },
       [] { EXPECT_EQ(nav.mode_ecam, 4); }},
      {"111 with a warning showing hushes it",
       [&] { nav.mode_ecam = 2; ecam_warning = 2; mnw.totl_time = 50.0f; },
       [] { JOY_press_one(111); },
       [&] { EXPECT_EQ(suppress, 80.0f); EXPECT_EQ(nav.mode_ecam, 2); ecam_warning = 0; }},
      {"119 pre-rotation and its level", [&] { *s.pre_rotate_level = 0; },
       [&] { JOY_press_one(119); EXPECT_EQ(*s.pre_rotating, 1); },
       [&] { EXPECT_EQ(*s.pre_rotate_level, 1); }},
      {"120 press, then up",
       [&] { *s.pre_rotating = 1; *s.pre_rotate_level = 1; *s.parkbrake = 0.5f; },
       [&] {
         // The press stops the pre-rotation and lets the brake off. The command for a button that
         // is up then sets the brake fully, so with 120 bound and not pressed the brake is set
         // again every frame.
         JOY_press_one(120);
         EXPECT_EQ(*s.pre_rotating, 0);
         EXPECT_EQ(*s.pre_rotate_level, 0);
         EXPECT_EQ(*s.parkbrake, 0.0f);
         JOY_release_always(120);
       },
       [&] { EXPECT_EQ(*s.parkbrake, 1.0f); }},
      {"122 nose-wheel steering", [] {}, [] { JOY_press_one(122); },
       [&] { EXPECT_EQ(*s.nw_steering, 1); }},
      {"125 fail now", [] {}, [] { JOY_press_one(125); }, [&] { EXPECT_EQ(fail_key, 1); }},
      {"11 and 113 switch each engine of a twin", [] { engines(2); },
       [] { JOY_press_one(11); JOY_press_one(113); },
       [&] {
         // The loop covers the whole array, not just the two fitted engines, so a write past the
         // engine count would show.
         for (int e = 0; e < FM_SET_ENGINES; ++e) {
           EXPECT_EQ(s.idle_speed[e], e < 2 ? 1 : 0) << e;
           EXPECT_EQ(s.fadec_on[e], e < 2 ? 1 : 0) << e;
         }
       }},
      {"79 left toe brake", [] {}, [] { JOY_press_always(79); JOY_press_always(80); },
       [&] { EXPECT_EQ(*s.l_brake_joy, 1); EXPECT_EQ(*s.r_brake_joy, 1); }},
  };
  for (const effect_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is recycled by hand so that no case sees what an earlier one left behind. The
    // first round merely undoes the SetUp that the framework has already run.
    TearDown();
    SetUp();
    // Both TearDown and SetUp reset the io settings, so the pointers to the locals must be bound
    // again before each case.
    IO_bind_settings(io);
    c.start();
    c.run();
    c.check();
  }
}

// Each call sets the thruster type and a time-out two frames ahead, 10 + 2 x 0.02 = 10.04, so
// holding the button keeps renewing it.
TEST_F(joy_buttons_test, ThrusterButtonsFireForTwoPeriods) {
  // Indexed by function number less 97. The types do not run in order, so the mapping cannot be
  // replaced by an offset.
  const int types[] = {406, 407, 405, 404, 402, 403};
  mnw.totl_time = 10.0f;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(97 + i);
    // Nothing is reset between rounds, so each call must replace the type left by the one before.
    JOY_press_always(97 + i);
    EXPECT_EQ(flt[0].rocket_mode, types[i]);
    EXPECT_FLOAT_EQ(flt[0].rocket_timeout, 10.04f);
  }
}

// The rotor governors, engine 1 the rotor. Speeds in rpm through the units' own factor.
class rotor_governor_test : public joy_buttons_test {
 protected:
  void SetUp() override {
    // The base SetUp clears the aircraft record, so the engines and pitch limits have to be set
    // after it.
    joy_buttons_test::SetUp();
    engines(2);
    veh[0].engn[1].min_pitch = -2.0f;
    veh[0].engn[1].max_pitch = 12.0f;
  }
  // The flight record holds the rotor speed in radians per second, so the rpm figures of the tests
  // are divided by the factor.
  static float rad_s(float rpm) { return rpm / con.rsctorpm; }
};

TEST_F(rotor_governor_test, RotorTrimSteersTowardsTheSpeedForTheAirspeed) {
  // want is the trim after a single held frame from start. Trim rises when the rotor is slow and
  // falls when it is fast.
  struct trim_case {
    float kts, rotor_rpm, start, want;
  };
  // The most the trim can move in one frame: 0.1 a second over 0.02 s is 0.002. The row at 184.001
  // rpm stays below it and moves by only 0.0001. The last two rows would reach 1.001 and -0.001
  // without the limits.
  const float step = 0.1f * 0.02f;
  // Targets: 184 rpm at 130 kt, 125 at 250 kt, 244 (the limit) at 40 kt.
  const trim_case cases[] = {
      {130.0f, 174.0f, 0.5f, 0.5f + step},  // 10 rpm slow: the step limit
      {130.0f, 184.0f, 0.5f, 0.5f},         // on target
      {130.0f, 184.001f * 1.0f + 0.0f, 0.5f, 0.5f - 0.0001f / 1.0f},
      {250.0f, 135.0f, 0.5f, 0.5f - step},  // 10 rpm fast
      {250.0f, 125.0f, 0.3f, 0.3f},
      {40.0f, 240.0f, 0.5f, 0.5f + step},
      {40.0f, 244.0f, 0.5f, 0.5f},
      {40.0f, 100.0f, 0.999f, 1.0f},        // never above 1
      {250.0f, 300.0f, 0.001f, 0.0f},       // never below 0
  };
  for (const trim_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kts) + " kt, " + std::to_string(c.rotor_rpm) + " rpm");
    flt[0].ind_v_kts[0] = c.kts;
    // The acceleration stays at zero from the cleared record, so the predicted speed equals this
    // one.
    flt[0].engn[1].tacrad_PROP = rad_s(c.rotor_rpm);
    flt[0].rotr_trim = c.start;
    JOY_press_always(120);
    // The tolerance is a fifth of the 0.0001 correction, tight enough to tell that small step from
    // no movement.
    EXPECT_NEAR(flt[0].rotr_trim, c.want, 2e-5);
  }
}

TEST_F(rotor_governor_test, RotorTrimJudgesThePredictedSpeed) {
  // 164 rpm now but gaining 4 rpm/s: in 5 s it is at 184, the target at 130 kt.
  flt[0].ind_v_kts[0] = 130.0f;
  flt[0].engn[1].tacrad_PROP = rad_s(164.0f);
  flt[0].engn[1].omegadot_PROP = rad_s(4.0f);
  flt[0].rotr_trim = 0.5f;
  JOY_press_always(120);
  // Judged by the present speed alone, 20 rpm too slow, the trim would have risen by the full
  // 0.002 and failed this tolerance.
  EXPECT_NEAR(flt[0].rotr_trim, 0.5f, 1e-5);
}

TEST_F(rotor_governor_test, BladePitchSlowHoldsTheRotorSpeed) {
  // 30 kt selects the rule that works from rotor speed; the next test uses 100 kt for the rule
  // that works from the cyclic.
  flt[0].ind_v_kts[0] = 30.0f;
  flt[0].engn[1].tacrad_PROP = rad_s(220.0f);  // target 7 + 0.05 x (220 - 260) = 5
  flt[0].engn[1].pitch_deg_ref = 8.0f;
  JOY_release_always(121);
  // One frame covers 0.12 of the 3 degrees to go, a rate of 6 degrees a second.
  EXPECT_NEAR(flt[0].engn[1].pitch_deg_ref, 7.88f, 1e-4);
  // The rest takes 24 frames at that rate, so 100 frames also show that the pitch stops at its
  // target and does not swing past it.
  for (int i = 0; i < 100; ++i) JOY_release_always(121);
  EXPECT_NEAR(flt[0].engn[1].pitch_deg_ref, 5.0f, 1e-4);
}

TEST_F(rotor_governor_test, BladePitchFastFollowsTheCyclic) {
  flt[0].ind_v_kts[0] = 100.0f;  // base 3.5
  flt[0].engn[1].cyclic_elev_blad_alph = 3.0f;
  flt[0].engn[1].cyclic_ailn_blad_alph = 4.0f;  // magnitude 5: the first use has no rate
  flt[0].engn[1].pitch_deg_ref = 6.0f;
  JOY_release_always(121);
  // 3.5 - 5 is -1.5, which is held at -1 degree a second, so one frame lowers the pitch by 0.02.
  EXPECT_NEAR(flt[0].engn[1].pitch_deg_ref, 6.0f - 0.02f, 1e-5);
  // The magnitude falling by 0.02 in a frame is a rate of -1/s, which lifts the target.
  flt[0].engn[1].cyclic_elev_blad_alph = 3.0f * 4.98f / 5.0f;
  // Scaling both parts alike turns the magnitude from 5 into 4.98 and keeps the direction.
  flt[0].engn[1].cyclic_ailn_blad_alph = 4.0f * 4.98f / 5.0f;
  // The rate comes from the magnitude remembered from the previous call, so no other call for 121
  // may come between the two.
  JOY_release_always(121);
  // base - m - rate = 3.5 - 4.98 + 1.0 = -0.48
  EXPECT_NEAR(flt[0].engn[1].pitch_deg_ref, 5.98f - 0.48f * 0.02f, 1e-4);
}

TEST_F(rotor_governor_test, BladePitchStaysWithinTheEngineAndRestsWhilePaused) {
  flt[0].ind_v_kts[0] = 30.0f;
  // 7 + 0.05 x (400 - 260) would be 14; the target itself stops at 7.
  flt[0].engn[1].tacrad_PROP = rad_s(400.0f);  // target 7
  veh[0].engn[1].max_pitch = 6.5f;
  // One step of 0.12 would reach 6.57 on the way to 7, so the engine's own limit of 6.5 has to
  // stop it.
  flt[0].engn[1].pitch_deg_ref = 6.45f;
  JOY_release_always(121);
  EXPECT_EQ(flt[0].engn[1].pitch_deg_ref, 6.5f);
  mnw.paused = 1;
  // Well below the target, so any movement while paused would show. The comparison is exact for
  // the same reason.
  flt[0].engn[1].pitch_deg_ref = 4.0f;
  JOY_release_always(121);
  EXPECT_EQ(flt[0].engn[1].pitch_deg_ref, 4.0f);
}

TEST_F(rotor_governor_test, GovernorsLeaveASingleEngineAircraftAlone) {
  veh[0].num_engines = 1;
  // With the vectors cut to one element there is no engine 1 to read. Both governors must check
  // the engine count before they index the rotor.
  flt[0].engn.resize(1);
  veh[0].engn.resize(1);
  flt[0].rotr_trim = 0.5f;
  JOY_press_always(120);
  JOY_release_always(121);
  EXPECT_EQ(flt[0].rotr_trim, 0.5f);
}

// The passes through JOY_get with real effects: press first, up last, whatever the slot order.
class joy_pass_test : public joy_buttons_test {
 protected:
  void SetUp() override {
    // The base SetUp replaces mnw, so the joystick flags below have to be set after it.
    joy_buttons_test::SetUp();
    PLAT_joy_set_source(dev_);
    dev_[0] = plat_joy_table_device();
    dev_[0].present = true;
    // The button passes need a joystick in use and no window open, hence has_joy at 1 and top_win
    // at 0.
    mnw.has_joy = 1;
    mnw.top_win = 0;
    JOY_reset_mouse_step();
  }
  void TearDown() override {
    // The source points into this fixture, so it is taken away before the devices are destroyed.
    PLAT_joy_set_source(nullptr);
    JOY_reset_mouse_step();
    joy_buttons_test::TearDown();
  }
  plat_joy_table_device dev_[PLAT_JOY_DEVICES];
};

TEST_F(joy_pass_test, UpCommandsRunAfterThePressesOfTheFrame) {
  const fm_settings_struct& s = FM_settings();
  // The brake's slot comes second on purpose. If slots were finished one at a time, slot 1 would
  // have the last word.
  mnw.joy_BUTN_use[0] = 120;
  mnw.joy_BUTN_use[1] = 76;
  dev_[0].state.button[1] = 1;
  JOY_get();
  // The press sets 0.5 and the up command of slot 0 then sets 1.0. Run slot by slot, the brake
  // would be left at 0.5.
  EXPECT_EQ(*s.parkbrake, 1.0f);
  dev_[0].state.button[1] = 0;
  JOY_get();  // slot 1's release sets 0, slot 0's up command 1.0 after it
  EXPECT_EQ(*s.parkbrake, 1.0f);
}

TEST_F(joy_pass_test, PressAndHeldRunInTheFrameTheSlotGoesDown) {
  mnw.joy_BUTN_use[0] = 57;
  dev_[0].state.button[0] = 1;
  JOY_get();
  EXPECT_EQ(ren.joy_look, 1);
  // One frame at 100 degrees a second is 2 degrees, already in the frame of the press.
  EXPECT_NEAR(ren.joy_look_os_psi, -2.0f, 1e-5);
  // Two slots bound to the same held function act twice.
  mnw.joy_BUTN_use[1] = 57;
  dev_[0].state.button[1] = 1;
  JOY_get();
  // -2 from the first frame, then -2 from each of the two slots.
  EXPECT_NEAR(ren.joy_look_os_psi, -6.0f, 1e-4);
}

TEST_F(joy_pass_test, ToeBrakeLastsWhileTheButtonIsDown) {
  const fm_settings_struct& s = FM_settings();
  mnw.joy_BUTN_use[3] = 79;
  dev_[0].state.button[3] = 1;
  JOY_get();
  EXPECT_EQ(*s.l_brake_joy, 1);
  dev_[0].state.button[3] = 0;
  // The flag is cleared each frame and set again only by a held button, so it falls without a
  // release command.
  JOY_get();
  EXPECT_EQ(*s.l_brake_joy, 0);
}

TEST_F(joy_pass_test, NothingIsIssuedWithAWindowOpen) {
  mnw.joy_BUTN_use[0] = 40;
  // Function 40 would send a menu command on both press and release, so this covers both edges
  // with a window open.
  mnw.top_win = 14;
  dev_[0].state.button[0] = 1;
  JOY_get();
  dev_[0].state.button[0] = 0;
  JOY_get();
  EXPECT_TRUE(issued.empty());
}

// The function table the tests walk and the set-up tab lists.
TEST(joy_function_table, NumbersInOrderAndEveryActingFunctionHasAnEntryPoint) {
  // A function's number is also its index in the table, so a row inserted or moved breaks the
  // lookup. Number 0 is the one entry that does nothing.
  for (int n = 0; n < JOY_FUNCTIONS; ++n) {
    EXPECT_EQ(JOY_FUNCTION_TABLE[n].number, n);
    EXPECT_EQ(JOY_FUNCTION_TABLE[n].acts == 0, n == 0) << n;
  }
  // 120 works in three ways: the press ends pre-rotation, holding runs the rotor trim, and being
  // up sets the brake. 121 governs blade pitch only while up.
  EXPECT_EQ(JOY_FUNCTION_TABLE[120].acts, JOY_ON_PRESS | JOY_ON_HELD | JOY_ON_UP);
  EXPECT_EQ(JOY_FUNCTION_TABLE[121].acts, JOY_ON_UP);
}

// SDL's virtual controller through the platform layer: 2 axes, a hat (slots 0..7) and 4 buttons
// (slots 8..11).
class joy_virtual_device_test : public joy_buttons_test {
 protected:
  // Below zero means that no device is attached. TearDown runs even after a skipped SetUp and uses
  // this to leave the joystick layer alone.
  int handle_ = -1;
  void SetUp() override {
    joy_buttons_test::SetUp();
    PLAT_joy_set_source(nullptr);
    // Attached before JOY_init, so the device exists when the joystick layer starts.
    handle_ = PLAT_joy_attach_virtual(2, 1, 4);
    if (handle_ < 0) GTEST_SKIP() << "no virtual joystick on this system";
    JOY_init();
    // The limits start reversed, low above high, so the first reading replaces both.
    for (int i = 0; i < MNW_RAW_AXES; ++i) mnw.lo_raw_dat[i] = 9.9e9f, mnw.hi_raw_dat[i] = -9.9e9f;
    for (int g = 0; g < MNW_CURVE_AXES; ++g) mnw.joy_power_rat[g] = 1.0f;
    mnw.joy_AXIS_use[0] = 2;
    JOY_reset_mouse_step();
  }
  void TearDown() override {
    if (handle_ >= 0) {
      // The joystick layer closes its devices before the virtual one is removed from under it.
      JOY_close();
      PLAT_joy_detach_virtual(handle_);
    }
    JOY_reset_mouse_step();
    joy_buttons_test::TearDown();
  }
};

TEST_F(joy_virtual_device_test, ButtonsAndHatIssueTheirCommandsOncePerEdge) {
  JOY_get();
  // No axis has moved yet, so the device does not count as in use. The axis movement that follows
  // is needed before any button command can be issued.
  EXPECT_EQ(mnw.has_joy, 0);
  PLAT_joy_virtual_axis(handle_, 0, 20000);
  JOY_get();
  ASSERT_EQ(mnw.has_joy, 1);

  // The hat takes slots 0 to 7, so device button 1 is slot 8 + 1.
  mnw.joy_BUTN_use[9] = 40;  // device button 1
  mnw.joy_BUTN_use[0] = 58;  // hat up
  issued.clear();
  PLAT_joy_virtual_button(handle_, 1, true);
  JOY_get();
  EXPECT_EQ(issued, std::vector<std::string>{menu(1507)});
  issued.clear();
  // Ten more frames with the button down: the command belongs to the edge and must not repeat.
  for (int i = 0; i < 10; ++i) JOY_get();
  EXPECT_TRUE(issued.empty());
  PLAT_joy_virtual_button(handle_, 1, false);
  JOY_get();
  EXPECT_EQ(issued, std::vector<std::string>{menu(1500)});

  ren.joy_look_os_psi = 0.0f;
  PLAT_joy_virtual_hat(handle_, 0, 0x01);
  // 25 frames of 2 degrees each make 50 to the right.
  for (int i = 0; i < 25; ++i) JOY_get();
  EXPECT_EQ(ren.joy_look, 1);
  EXPECT_NEAR(ren.joy_look_os_psi, 50.0f, 1e-3);
  PLAT_joy_virtual_hat(handle_, 0, 0);
  // Letting go of the hat stops the turn but does not bring the view back to the centre.
  for (int i = 0; i < 5; ++i) JOY_get();
  EXPECT_NEAR(ren.joy_look_os_psi, 50.0f, 1e-3);

  // With the joystick window open nothing is issued.
  mnw.top_win = 14;
  issued.clear();
  PLAT_joy_virtual_button(handle_, 1, true);
  JOY_get();
  PLAT_joy_virtual_button(handle_, 1, false);
  JOY_get();
  EXPECT_TRUE(issued.empty());
}

}  // namespace
