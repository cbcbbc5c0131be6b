// The plug-in callbacks that need no GL context: screen and mouse, the local frame, fonts and
// textures, commands, paths, versions, menus, the navaid database and the flight plan. Each is
// called as a plug-in calls it, with the arguments a careless or hostile plug-in may pass too.
#include "plugins/callbacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/menu_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/stl_struct.h"
#include "plugins/plugin_hooks.h"
#include "plugins/st_swap_value.h"
#include "scenery/formats/io_apt_nav.h"
#include "shell/menus.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"
#include "tests/support/sound_recorder.h"

namespace {

// ---- screen and mouse --------------------------------------------------------------------------

class PluginScreen : public ::testing::Test {
 protected:
  global_guard_class guard_;
};

TEST_F(PluginScreen, MouseHeightStopsAtTheMenuBarUnlessTheCallerTakesIt) {
  struct row {
    float my, y_off;
    int menu_bar_ok;
    int want_y;
  };
  // In these rows the bar's lower edge is 750 plus the screen's offset: with 20.5 it lies at
  // 770.5, so a mouse at 800 is held there and truncated to 770.
  const row rows[] = {
      {760.5f, 0.0f, 0, 750},   // over the bar: held to its lower edge
      {760.5f, 0.0f, 1, 760},   // the caller takes bar positions: true height, truncated
      {749.9f, 0.0f, 0, 749},   // below the bar: untouched
      {800.0f, 20.5f, 0, 770},  // the bar moves with the screen's offset
      {-3.7f, 0.0f, 0, -3},     // truncated toward zero, not floored
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message()
                 << "my " << r.my << " y_off " << r.y_off << " ok " << r.menu_bar_ok);
    mnw.mx = 123.9f;
    mnw.my = r.my;
    mnw.y_off = r.y_off;
    int x = -1, y = -1;
    AVGetMouseLocation(&x, &y, r.menu_bar_ok);
    EXPECT_EQ(x, 123);  // never limited
    EXPECT_EQ(y, r.want_y);
  }
}

TEST_F(PluginScreen, NullOutputsAreSkipped) {
  // The sizes carry fractions to show that they are truncated: 1024.6 becomes 1024, not 1025.
  mnw.win_dx = 1024.6f;
  mnw.win_dy = 768.2f;
  mnw.mx = 10.0f;
  mnw.my = 20.0f;
  int w = 0, h = 0;
  // Each output is left out in turn, so a null for one must not keep the other from being written.
  AVGetScreenSize(&w, nullptr);
  AVGetScreenSize(nullptr, &h);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  int y = 0;
  AVGetMouseLocation(nullptr, &y, 0);
  AVGetMouseLocation(nullptr, nullptr, 0);
  EXPECT_EQ(y, 20);
  int height = 0;
  AVGetFontDimensions(3, nullptr, &height, nullptr);
  EXPECT_EQ(height, 10);
  // Nothing can be checked after a call with only null outputs; coming back from it is the test.
  AVReadCameraPosition(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(PluginScreen, FontsAndTexturesOutsideTheirTablesAreTheFirstRow) {
  struct row {
    int font, width, height, digits;
  };
  // Widths and heights of the panel fonts, the legacy fonts, the digit-only ones and the wide one.
  const row rows[] = {{0, 6, 10, 0},  {1, 7, 10, 0},      {4, 10, 10, 0},  {5, 6, 11, 0},
                      {8, 6, 11, 1},  {16, 6, 11, 1},     {17, 14, 11, 0}, {18, 6, 10, 0},
                      {-1, 6, 10, 0}, {1 << 30, 6, 10, 0}};
  // Fonts 18, -1 and 1 << 30 lie outside the table and expect the 6 by 10 of font 0.
  for (const row& r : rows) {
    SCOPED_TRACE(r.font);
    int w = -1, h = -1, d = -1;
    AVGetFontDimensions(r.font, &w, &h, &d);
    EXPECT_EQ(w, r.width);
    EXPECT_EQ(h, r.height);
    EXPECT_EQ(d, r.digits);
  }
  // Index 3 is the first past the table. The last index is the smallest int, written as a
  // subtraction because 2147483648 does not fit an int literal. All outside indexes give the 325
  // of index 0.
  const std::pair<int, int> textures[] = {{0, 325}, {1, 357},  {2, 358},
                                          {3, 325}, {-1, 325}, {-2147483647 - 1, 325}};
  for (const auto& [index, name] : textures) {
    SCOPED_TRACE(index);
    EXPECT_EQ(AVGetTexture(index), name);
  }
}

// ---- the local frame ---------------------------------------------------------------------------

class PluginFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_con_ = con;
    saved_env_ = env;
    // The radius is fixed because the distances expected below depend on it.
    con.planet_rad = 6378145.0f;
    env.planet = 0;
    // The constants ref_lat and ref_lon are worked out from these two values by hand, so a change
    // here has to be made there too.
    env.lat_sou = 33.0f;
    env.lon_wes = -118.0f;
  }
  void TearDown() override {
    con = saved_con_;
    env = saved_env_;
  }
  // The region's reference point: its south-west corner plus 1 and 1.5 degrees on Earth.
  static constexpr double ref_lat = 34.0, ref_lon = -116.5;
  con_struct saved_con_;
  env_struct saved_env_;
};

TEST_F(PluginFrame, ReferencePointIsTheOriginAndHeightIsY) {
  struct row {
    double lat, lon, alt;
    double x, y, z;
  };
  // Whole turns of longitude name the same place, so 360 degrees either way must not appear as a
  // distance of a full circle.
  const row rows[] = {{ref_lat, ref_lon, 0.0, 0.0, 0.0, 0.0},
                      {ref_lat, ref_lon, 1234.5, 0.0, 1234.5, 0.0},
                      {ref_lat, ref_lon + 360.0, 0.0, 0.0, 0.0, 0.0},
                      {ref_lat, ref_lon - 360.0, 500.0, 0.0, 500.0, 0.0}};
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.lat << " " << r.lon << " " << r.alt);
    // The outputs start at 99 because most expected values are 0: a call that wrote nothing would
    // otherwise pass.
    double x = 99, y = 99, z = 99;
    AVWorldToLocal(r.lat, r.lon, r.alt, &x, &y, &z);
    EXPECT_NEAR(x, r.x, 1e-6);
    EXPECT_NEAR(y, r.y, 1e-6);
    EXPECT_NEAR(z, r.z, 1e-6);
  }
  // North is -z, east +x.
  double x = 0, y = 0, z = 0;
  // A tenth of a degree on this radius is 6378145 * 0.1 * pi / 180, about 11132 m, so the limit of
  // 11000 leaves a little room.
  AVWorldToLocal(ref_lat + 0.1, ref_lon, 0.0, &x, &y, &z);
  EXPECT_LT(z, -11000.0);
  // Eastward the same step shrinks with the cosine of the latitude: 11132 * cos 34 is about 9229
  // m.
  AVWorldToLocal(ref_lat, ref_lon + 0.1, 0.0, &x, &y, &z);
  EXPECT_GT(x, 9000.0);
}

TEST_F(PluginFrame, RoundTripsInsideTheRegionAndLongitudesStayInRange) {
  const double points[][3] = {
      {33.1, -117.9, 0.0}, {34.9, -115.1, 3000.0}, {34.0, -116.5, -50.0}, {33.5, -116.0, 12000.0}};
  for (const auto& p : points) {
    SCOPED_TRACE(testing::Message() << p[0] << " " << p[1] << " " << p[2]);
    double x = 0, y = 0, z = 0, lat = 0, lon = 0, alt = 0;
    AVWorldToLocal(p[0], p[1], p[2], &x, &y, &z);
    AVLocalToWorld(x, y, z, &lat, &lon, &alt);
    // 1e-6 m of arc on the Earth is about 1e-11 degrees.
    EXPECT_NEAR(lat, p[0], 1e-10);
    EXPECT_NEAR(lon, p[1], 1e-10);
    EXPECT_NEAR(alt, p[2], 1e-6);
  }
  // A region next to the date line: points across it come back as -180..180.
  env.lon_wes = 178.0f;  // reference 179.5
  // -179.9 lies 0.6 degrees east of the reference, at 180.1 when counted on from 179.5, so the way
  // back has to wrap it to -179.9 again.
  for (double lon_in : {179.9, -179.9, 179.5}) {
    SCOPED_TRACE(lon_in);
    double x = 0, y = 0, z = 0, lat = 0, lon = 0, alt = 0;
    AVWorldToLocal(34.0, lon_in, 0.0, &x, &y, &z);
    AVLocalToWorld(x, y, z, &lat, &lon, &alt);
    EXPECT_GE(lon, -180.0);
    EXPECT_LE(lon, 180.0);
    EXPECT_NEAR(lon, lon_in, 1e-9);
  }
}

TEST_F(PluginFrame, NumbersThatAreNotNumbersWriteNothing) {
  const double bad[] = {NAN, INFINITY, -INFINITY};
  // One bad argument is enough to refuse the whole call, so each is spoilt in turn while the
  // others stay good.
  for (double b : bad) {
    SCOPED_TRACE(b);
    double x = 7, y = 7, z = 7;
    AVWorldToLocal(b, ref_lon, 0.0, &x, &y, &z);
    AVWorldToLocal(ref_lat, b, 0.0, &x, &y, &z);
    AVWorldToLocal(ref_lat, ref_lon, b, &x, &y, &z);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(z, 7);
    // The same three variables now take latitude, longitude and height; they still hold 7, which
    // again marks them as untouched.
    AVLocalToWorld(b, 0.0, 0.0, &x, &y, &z);
    AVLocalToWorld(0.0, 0.0, b, &x, &y, &z);
    EXPECT_EQ(x, 7);
  }
  AVWorldToLocal(ref_lat, ref_lon, 0.0, nullptr, nullptr, nullptr);
  AVLocalToWorld(0.0, 0.0, 0.0, nullptr, nullptr, nullptr);
}

// ---- the scoped swap ---------------------------------------------------------------------------

TEST(PluginSwap, RestoresInReverseOrderEvenOnTheSameVariable) {
  int a = 1;
  double b = 2.5;
  {
    // Relies on C++ destroying locals in the reverse of their construction. Restoring in the order
    // of construction would put back 1 first and then 10, leaving the variable at 10.
    StSwapValue<int> first(a, 10);
    StSwapValue<int> second(a, 20);  // saves 10
    StSwapValue<double> third(b, -1.0);
    EXPECT_EQ(a, 20);
    EXPECT_EQ(b, -1.0);
  }
  // Undone last first: 20 -> 10 -> 1.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2.5);
}

// ---- commands, paths, versions -----------------------------------------------------------------

std::vector<std::pair<int, int>> g_keys;
// The letter tells which handler ran: p and r for press and release, the capitals for their
// repeating forms. The number is the command it was given.
std::vector<std::pair<char, int>> g_buttons;
std::vector<std::pair<int, int>> g_starts;

// Replaces the program's key, flight start and button handlers with recorders, so a test sees what
// a callback passes on without the program acting on it. The records are globals because lambdas
// without captures can reach nothing of the fixture.
class PluginCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_hooks_ = AVP_plugin_hooks();
    // The recorders go into a copy of the current hooks, so the hooks not replaced here keep
    // working as before.
    plugin_hooks_struct h = saved_hooks_;
    h.handlekey = [](int use, int key) { g_keys.push_back({use, key}); };
    h.init_flt_0 = [](int a, int b) { g_starts.push_back({a, b}); };
    AVP_set_plugin_hooks(h);
    const AVP_button_handlers_struct rec = {[](int u) {
                                              g_buttons.push_back({'p', u});
                                            },
                                            [](int u) {
                                              g_buttons.push_back({'P', u});
                                            },
                                            [](int u) {
                                              g_buttons.push_back({'r', u});
                                            },
                                            [](int u) {
                                              g_buttons.push_back({'R', u});
                                            }};
    AVP_set_button_handlers(&rec);
    g_keys.clear();
    g_buttons.clear();
    g_starts.clear();
    // The codes start at 0x80 so that a signed char holds them as negative numbers. A callback
    // that forgot to go through unsigned char would hand on -121 instead of 0x87 for slot 7.
    for (int k = 0; k < MNW_KEY_COMMANDS; ++k) mnw.key[k] = char(0x80 + k);  // all distinct
    // Opening a file stream that is already open fails, so the log is closed before it is pointed
    // at the test's folder.
    if (xer.is_open()) xer.close();
    xer.open(dir_.path() + "Error.out", std::ios::out | std::ios::trunc);
  }
  void TearDown() override {
    AVP_set_plugin_hooks(saved_hooks_);
    AVP_set_button_handlers(nullptr);
    xer.close();
  }
  global_guard_class guard_;
  temp_folder_class dir_;
  plugin_hooks_struct saved_hooks_;
};

TEST_F(PluginCommands, CommandKeysRunTheKeyTheCommandIsBoundTo) {
  struct row {
    int number, slot;  // slot -1: nothing runs
  };
  // The rows show that commands reach their keys through a table and not by a fixed offset: 6 goes
  // to slot 7, 93 to slot 6, and 13 and 15 share slot 18. Numbers such as 8 lie inside the range
  // and still have no key; 94 is the first past it.
  const row rows[] = {{0, 0},   {6, 7},   {13, 18}, {15, 18}, {27, 28},     {77, 78}, {78, 80},
                      {82, 83}, {93, 6},  {8, -1},  {19, -1}, {20, -1},     {25, -1}, {26, -1},
                      {88, -1}, {91, -1}, {-1, -1}, {94, -1}, {1 << 30, -1}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.number);
    g_keys.clear();
    AVCommandKeyStroke(r.number);
    if (r.slot < 0) {
      EXPECT_TRUE(g_keys.empty());
    } else {
      ASSERT_EQ(g_keys.size(), 1u);
      // The key map's character read as an unsigned byte, as a typed plain key.
      EXPECT_EQ(g_keys[0], std::make_pair(0, 0x80 + r.slot));
    }
  }
  // A simulated key skips the command table: both arguments arrive as given.
  AVSimulateKeyPress(1, 0x77);
  EXPECT_EQ(g_keys.back(), std::make_pair(1, 0x77));
}

TEST_F(PluginCommands, ButtonListsRunValidNumbersUntilTheTerminator) {
  int list[] = {5, 200, -3, 7, 0, 9};
  struct row {
    int up, repeating;
    char handler;
  };
  // The last row shows that the two flags count as set for any value but 0, negative ones
  // included.
  const row rows[] = {{0, 0, 'p'}, {0, 1, 'P'}, {1, 0, 'r'}, {1, 1, 'R'}, {-4, 9, 'R'}};
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.up << " " << r.repeating);
    g_buttons.clear();
    AVCommandButtonPress(list, r.up, r.repeating);
    // Buttons 5 and 7 are the commands 6 and 8; 200 and -3 are skipped, 9 is past the end.
    const std::vector<std::pair<char, int>> want = {{r.handler, 6}, {r.handler, 8}};
    EXPECT_EQ(g_buttons, want);
  }
  g_buttons.clear();
  AVCommandButtonPress(nullptr, 0, 0);
  // A list that never ends stops after a bounded walk instead of reading on.
  std::vector<int> endless(1000, 93);
  // The zero at the very end keeps even an unbounded walk inside the vector. Such a walk would
  // make 999 calls, which the check below rejects.
  endless.back() = 0;
  AVCommandButtonPress(endless.data(), 0, 0);
  EXPECT_LT(g_buttons.size(), 999u);
  // Button 93 is command 92 while button 5 was command 6, so the numbers here pass through a table
  // as well.
  for (const auto& b : g_buttons) EXPECT_EQ(b, std::make_pair('p', 92));
}

TEST_F(PluginCommands, VersionsLanguageAndRestart) {
  int version = 0, host = 0;
  AVGetVersions(&version, &host);
  EXPECT_EQ(version, 806);
  EXPECT_EQ(host, 1);
  AVGetVersions(nullptr, nullptr);
  // The languages 0, 1, 4 and 5 are reported as their number plus one, which leaves 0 free for
  // numbers such as 6, -1 and 77.
  const std::pair<int, int> langs[] = {{0, 1}, {1, 2}, {4, 5}, {5, 6}, {6, 0}, {-1, 0}, {77, 0}};
  for (const auto& [lang, code] : langs) {
    SCOPED_TRACE(lang);
    mnw.lang = lang;
    EXPECT_EQ(AVGetLanguage(), code);
  }
  AVReinitFlight(608, 601);
  EXPECT_EQ(g_starts, (std::vector<std::pair<int, int>>{{608, 601}}));
}

TEST_F(PluginCommands, PathsAreCutToTheDocumentedBuffer) {
  // The paths are restored by hand at the end. The checks in between are all non-fatal, so the
  // restore is reached even when one fails; a fatal one would return before it.
  const std::string saved_app = app_path, saved_gen = gen_path;
  app_path = "/opt/Corvessa/";
  gen_path = app_path + "Resources:Preferences:Corvessa 8 Aviorna.prf";
  // The 8 bytes beyond the documented size are filled with x, so a write past the limit shows up.
  char buf[AVPI_TEXT_BUFFER + 8];
  std::memset(buf, 'x', sizeof(buf));
  AVGetSystemPath(buf);
  EXPECT_STREQ(buf, "/opt/Corvessa/");
  AVGetPrefsPath(buf);
  EXPECT_STREQ(buf, "/opt/Corvessa/Resources:Preferences:Corvessa 8 Aviorna.prf");
  // 700 characters do not fit, and the cut text must still end in a terminator: one character less
  // than the buffer remains.
  app_path = std::string(700, 'a');
  std::memset(buf, 'x', sizeof(buf));
  AVGetSystemPath(buf);
  EXPECT_EQ(std::strlen(buf), size_t(AVPI_TEXT_BUFFER - 1));
  EXPECT_EQ(buf[AVPI_TEXT_BUFFER], 'x');  // nothing past the terminator
  AVGetSystemPath(nullptr);
  app_path = saved_app;
  gen_path = saved_gen;
}

TEST_F(PluginCommands, AircraftSlotsOutsideTheTenTouchNothing) {
  const std::string saved_path = veh[3].path, saved_name = veh[3].name;
  std::snprintf(veh[3].path, sizeof(veh[3].path), "%s", "/x/Aircraft:Trainer:Trainer.acf");
  std::snprintf(veh[3].name, sizeof(veh[3].name), "%s", "Trainer.acf");
  // The slots run from 0 to 9, so -1 and 10 are the nearest numbers on either side that must be
  // refused.
  for (int slot : {-1, 10, 1 << 29}) {
    SCOPED_TRACE(slot);
    char path[AVPI_TEXT_BUFFER] = "untouched", name[AVPI_TEXT_BUFFER] = "untouched";
    AVGetPlaneName(slot, path, name);
    EXPECT_STREQ(path, "untouched");
    EXPECT_STREQ(name, "untouched");
    // Clears the calls of the round before, so that a recorded SOUND_stop can only come from this
    // load. That call serves as the sign that the loader has begun.
    STANDIN_reset();
    STANDIN_record(true);
    AVLoadPlane(slot, path, name);
    EXPECT_TRUE(STANDIN_calls_of("SOUND_stop").empty());  // the loader never ran
    STANDIN_record(false);
  }
  char path[AVPI_TEXT_BUFFER], name[AVPI_TEXT_BUFFER];
  AVGetPlaneName(3, path, name);
  EXPECT_STREQ(path, "/x/Aircraft:Trainer:Trainer.acf");
  EXPECT_STREQ(name, "Trainer.acf");
  AVGetPlaneName(3, nullptr, name);
  // Refused loads: no path, a path of 600 characters, a path outside the aircraft folder.
  const std::string long_path = app_path + "Aircraft:" + std::string(600, 'a') + ".acf";
  const std::string outside = app_path + "Resources:plugins:AVPI.so";
  // This path begins with the aircraft folder and leaves it again through its parent steps, so
  // comparing the beginning alone would accept it.
  const std::string climbing = app_path + "Aircraft:..:..:etc:x.acf";
  for (const std::string& bad : {long_path, outside, climbing}) {
    SCOPED_TRACE(bad.substr(0, 60));
    // The callback takes a pointer to writable characters, so the path is copied into a buffer
    // with its own terminator.
    std::vector<char> text(bad.begin(), bad.end());
    text.push_back(0);
    STANDIN_reset();
    STANDIN_record(true);
    AVLoadPlane(3, text.data(), name);
    EXPECT_TRUE(STANDIN_calls_of("SOUND_stop").empty());
    STANDIN_record(false);
    // A refused load must also leave the slot's stored path as it was, not only skip the loading.
    EXPECT_STREQ(veh[3].path, "/x/Aircraft:Trainer:Trainer.acf");
  }
  AVLoadPlane(3, nullptr, name);
  EXPECT_STREQ(veh[3].path, "/x/Aircraft:Trainer:Trainer.acf");
  std::snprintf(veh[3].path, sizeof(veh[3].path), "%s", saved_path.c_str());
  std::snprintf(veh[3].name, sizeof(veh[3].name), "%s", saved_name.c_str());
}

TEST_F(PluginCommands, SpokenTextIsShownAndCut) {
  STANDIN_reset();
  STANDIN_record(true);
  char hello[] = "hello from a plug-in";
  AVSpeakString(hello);
  AVSpeakString(nullptr);
  std::string huge(5000, 'h');
  AVSpeakString(huge.data());
  const auto calls = STANDIN_calls_of("SPEECH_speakstring");
  STANDIN_record(false);
  // Three calls leave two records: the null text is dropped before it reaches the speech code.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, "hello from a plug-in");
  EXPECT_EQ(calls[0].args, std::vector<double>{1.0});  // shown for its full time
  // The 5000 characters are cut to what the text buffer holds beside its terminator.
  EXPECT_EQ(calls[1].text.size(), size_t(AVPI_TEXT_BUFFER - 1));
}

// ---- menus -------------------------------------------------------------------------------------

class PluginMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests rewrite the program's whole menu table, so all of it is copied and put back
    // afterwards.
    saved_menu_ = menu;
    // Starting from a cleared table makes the slot numbers predictable: the first plug-in menu is
    // 1220 in each test.
    MACIBM_clear_menus(1);
    // A program menu on the bar with one item, for submenus and refusals.
    MACIBM_create_menu(5, 0, "Program");
    MACIBM_append_menu(5, 0, 17, "Its item", 0);
    if (xer.is_open()) xer.close();
    xer.open(dir_.path() + "Error.out", std::ios::out | std::ios::trunc);
  }
  void TearDown() override {
    menu = saved_menu_;
    xer.close();
  }
  global_guard_class guard_;
  temp_folder_class dir_;
  std::vector<menu_struct> saved_menu_;
};

TEST_F(PluginMenus, SlotsAreTakenLowestFirstAndGivenBack) {
  char a[] = "Alpha", b[] = "Beta", c[] = "Gamma";
  EXPECT_EQ(AVCreateMenu(0, 5, a), 1220);
  EXPECT_EQ(menu[1220].menu_prnt, -1);  // on the bar: the parent item is ignored
  // With 1220 in use the search goes on to the next slot.
  EXPECT_EQ(AVCreateMenu(0, 0, b), 1221);
  AVDestroyMenu(1220);
  EXPECT_TRUE(menu[1220].menu_name.empty());
  // 1220 is free again and lower than the unused 1222, so the new menu takes it while 1221 keeps
  // its place.
  EXPECT_EQ(AVCreateMenu(0, 0, c), 1220);
  EXPECT_EQ(menu[1220].menu_name, "Gamma");
  EXPECT_EQ(menu[1221].menu_name, "Beta");
}

TEST_F(PluginMenus, SubmenusHangFromTheItemTheyName) {
  char top[] = "Top", sub[] = "Sub";
  ASSERT_EQ(AVCreateMenu(0, 0, top), 1220);
  // An item's code is the menu number times 100 plus the item plus 2, made negative: 122000 + 3 +
  // 2 gives -122005.
  ASSERT_EQ(AVAppendMenu(1220, 3, top, 0), -(1220 * 100 + 3 + 2));
  // The parent is packed as menu times 300 plus item: 1220 * 300 + 3 = 366003. This works only
  // while item numbers stay below 300.
  ASSERT_EQ(AVCreateMenu(1220, 3, sub), 1221);
  // Parent code 366003: menu 1220, item 3, whose rectangle the submenu opens from.
  EXPECT_EQ(menu[1221].menu_prnt, 1220);
  EXPECT_EQ(menu[1221].menux1, menu[1220].item[3].itemx1);
  EXPECT_EQ(menu[1221].menuy2, menu[1220].item[3].itemy2);
  // A parent that is no menu, or an item out of range, makes nothing.
  EXPECT_EQ(AVCreateMenu(1300, 0, sub), -1);
  EXPECT_EQ(AVCreateMenu(1220, 300, sub), -1);
  // Plug-in menus occupy 1220 to 1519, so 1520 is the first number past them.
  EXPECT_EQ(AVCreateMenu(1520, 0, sub), -1);
  EXPECT_EQ(AVCreateMenu(0, 0, nullptr), -1);
  // The refused calls must not leave a half-made menu in the next free slot.
  EXPECT_TRUE(menu[1222].menu_name.empty());
}

TEST_F(PluginMenus, ItemsGetTheirCodesOnlyWhenAccepted) {
  char title[] = "Item";
  ASSERT_EQ(AVCreateMenu(0, 0, title), 1220);
  struct row {
    int menu, item;
    int want;
  };
  // Both ends of the item range are accepted, 0 as -122002 and 299 as 122000 + 299 + 2 = -122301;
  // the numbers just outside, 300 and -1, are refused.
  const row rows[] = {{1220, 0, -122002}, {1220, 299, -122301}, {1220, 300, -1}, {1220, -1, -1},
                      {1221, 0, -1},  // a free slot: no menu
                      {5, 0, -1},         {1519 + 1, 0, -1},    {-1, 0, -1},     {1 << 30, 0, -1}};
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.menu << " " << r.item);
    EXPECT_EQ(AVAppendMenu(r.menu, r.item, title, 0), r.want);
  }
  EXPECT_EQ(menu[5].item[0].item_name, "Its item");  // a program menu is not a plug-in's
  EXPECT_EQ(AVAppendMenu(1220, 1, nullptr, 0), -1);
  // Giving an accepted item a new title must leave its code alone, or the plug-in's menu choices
  // would no longer be recognised.
  AVSetMenuTitle(1220, 0, title, 1);
  EXPECT_EQ(menu[1220].item[0].item_code, -122002);
}

TEST_F(PluginMenus, LongTitlesAreCutNotFatal) {
  // Collects the program's alerts; the check at the end demands that over-long titles raised none.
  alert_recorder_class alerts;
  // The two limits differ by one: a menu name keeps 40 characters and an item name 39, so an item
  // title of exactly 40 is already cut.
  std::string sixty(60, 'M'), forty(40, 'I');
  ASSERT_EQ(AVCreateMenu(0, 0, sixty.data()), 1220);
  EXPECT_EQ(menu[1220].menu_name, std::string(40, 'M'));
  EXPECT_EQ(AVAppendMenu(1220, 0, forty.data(), 0), -122002);
  EXPECT_EQ(menu[1220].item[0].item_name, std::string(39, 'I'));
  std::string huge(100000, 'H');
  EXPECT_EQ(AVAppendMenu(1220, 1, huge.data(), 1), -122003);
  EXPECT_TRUE(alerts.alerts().empty());
}

TEST_F(PluginMenus, OnlyPluginMenusCanBeDestroyed) {
  // 1219 and 1520 are the neighbours of the plug-in range, 5 is an existing program menu, and the
  // others lie far outside.
  for (int m : {5, 0, 1219, 1520, -1, 1 << 30}) {
    SCOPED_TRACE(m);
    AVDestroyMenu(m);
  }
  EXPECT_EQ(menu[5].menu_name, "Program");
  EXPECT_EQ(menu[5].item.size(), 1u);
  // A number out of range must neither enlarge the table nor remove anything from it.
  EXPECT_EQ(menu.size(), size_t(MENU_COUNT));
}

// ---- navaids -----------------------------------------------------------------------------------

vec_nav_struct navaid(int type, const char* id, const char* name, float lat, float lon, int frq) {
  vec_nav_struct n;
  n.type = type;
  // The ID is a fixed array and is cut to fit, whereas the name is a string of any length, which
  // the info test uses for a name of 1000 characters.
  std::snprintf(n.nav_id, sizeof(n.nav_id), "%s", id);
  n.nav_name = name;
  n.lat = lat;
  n.lon = lon;
  n.frq = frq;
  // These values are the same in each navaid made here. The info test reads psi_true back as the
  // heading 45 and in_reg as the region byte 1.
  n.ele = 100.0f;
  n.psi_true = 45.0f;
  n.in_reg = 1;
  return n;
}

vec_apt_struct airport(const char* id, const char* name, float lat, float lon) {
  vec_apt_struct a;
  std::snprintf(a.apt_id, sizeof(a.apt_id), "%s", id);
  a.apt_name = name;
  a.ele = 300.0f;
  // The airport gets its position only through this runway: without one the info call would have
  // no latitude or longitude to report for it.
  vec_rwy_struct r{};
  r.lat = lat;
  r.lon = lon;
  a.rwy.push_back(r);
  return a;
}

// A fix has a single text, and the info call reports it both as the ID and as the name.
vec_fix_struct fix(const char* name, float lat, float lon) {
  vec_fix_struct f{};
  f.lat = lat;
  f.lon = lon;
  std::snprintf(f.fix_name, sizeof(f.fix_name), "%s", name);
  return f;
}

// A reload that reads three NDBs and a VOR where there were two NDBs, two VORs and a localizer.
int reload_navaids(int) {
  vec_nav = {navaid(2, "N1", "ONE", 1, 1, 1), navaid(2, "N2", "TWO", 1, 1, 1),
             navaid(2, "N3", "THREE", 1, 1, 1), navaid(3, "V1", "VOR", 1, 1, 1)};
  return 1;
}
int reload_airports(int, std::string) { return 1; }
int keep_lists(int) { return 1; }

// The navigation start-up with readers that leave the lists as they are, or read `navaids`.
void reload_navigation(int (*navaids)(int)) {
  nav_startup_seams_struct seams{};
  seams.fix_reader = keep_lists;
  seams.nav_reader = navaids;
  seams.awy_reader = keep_lists;
  seams.apt_reader = reload_airports;
  seams.wait_seconds = 60.0f;
  // The replacement readers are in place only around the read, so a later start-up does not run
  // with them.
  NAV_set_startup_seams(seams);
  read_planet_nav();
  NAV_reset_startup_seams();
  THREAD_Cleanup();
}

// Fills the three global lists with a few known entries and runs the navigation start-up over
// them, so the callbacks work on indexes that the tests can name. The tests depend on the order of
// the entries: NDBs at 0 and 1, VORs at 2 and 3, the localizer at 4.
class PluginNav : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_nav_ = vec_nav;
    saved_apt_ = vec_apt;
    saved_fix_ = vec_fix;
    saved_record_ = nav;
    // Sorted by code as the reader leaves them: NDBs, VORs, a localizer.
    vec_nav = {navaid(2, "AB", "ALPHA NDB", 34.0f, -117.0f, 350),
               navaid(2, "CD", "CHARLIE NDB", 34.5f, -117.5f, 360),
               navaid(3, "SBD", "SAN BERNARDINO VOR", 34.1f, -117.2f, 11250),
               navaid(3, "PDZ", "PARADISE VOR", 33.9f, -117.5f, 11230),
               navaid(4, "ISBD", "ILS 24", 34.09f, -117.23f, 10990)};
    vec_apt = {airport("KSBD", "SAN BERNARDINO INTL", 34.095f, -117.235f),
               airport("KRAL", "RIVERSIDE", 33.95f, -117.44f)};
    vec_fix = {fix("ALPHA", 34.2f, -117.1f), fix("BRAVO", 35.0f, -118.0f)};
    // As the program has them: read at start-up.
    reload_navigation(keep_lists);
    if (xer.is_open()) xer.close();
    xer.open(dir_.path() + "Error.out", std::ios::out | std::ios::trunc);
  }
  void TearDown() override {
    vec_nav = saved_nav_;
    vec_apt = saved_apt_;
    vec_fix = saved_fix_;
    nav = saved_record_;
    xer.close();
  }
  global_guard_class guard_;
  temp_folder_class dir_;
  std::vector<vec_nav_struct> saved_nav_;
  std::vector<vec_apt_struct> saved_apt_;
  std::vector<vec_fix_struct> saved_fix_;
  nav_struct saved_record_;
};

TEST_F(PluginNav, IterationWalksNavaidsAirportsFixesAndEmptyListsOnce) {
  std::vector<int> refs;
  // The limit of 20 makes a walk that never ends fail the comparison instead of hanging the test.
  for (int r = AVGetFirstNavAid(); r != -1 && refs.size() < 20; r = AVGetNextNavAid(r))
    refs.push_back(r);
  // A reference holds the list in its top byte, 0 for navaids, 1 for airports and 2 for fixes, and
  // the index in that list below it.
  const std::vector<int> want = {0, 1, 2, 3, 4, 0x01000000, 0x01000001, 0x02000000, 0x02000001};
  EXPECT_EQ(refs, want);
  vec_nav.clear();
  vec_apt.clear();
  vec_fix.clear();
  refs.clear();
  for (int r = AVGetFirstNavAid(); r != -1 && refs.size() < 20; r = AVGetNextNavAid(r))
    refs.push_back(r);
  // An empty list still yields its first reference once before the walk moves on, so a plug-in can
  // be handed a reference with no entry behind it.
  EXPECT_EQ(refs, (std::vector<int>{0, 0x01000000, 0x02000000}));
  // References that name nothing end the walk rather than counting on.
  EXPECT_EQ(AVGetNextNavAid(0x7FFFFFFF), -1);
  EXPECT_EQ(AVGetNextNavAid(-5), -1);
  int type = 77;
  char id[AVPI_NAV_ID_BUFFER] = "keep";
  // Asking about such a reference writes nothing, unlike asking about -1, which is answered with
  // fixed texts.
  AVGetNavAidInfo(0x01000000, &type, nullptr, nullptr, nullptr, nullptr, nullptr, id, nullptr,
                  nullptr);
  EXPECT_EQ(type, 77);
  EXPECT_STREQ(id, "keep");
}

TEST_F(PluginNav, FirstAndLastOfEachType) {
  struct row {
    int type, first, last;
  };
  // Plug-ins see types as single bits while the list stores small codes: NDB 2 is bit 2, VOR 3 is
  // bit 4 and localizer 4 is bit 8. The value 3 joins two bits, so it names no single type and
  // finds nothing.
  const row rows[] = {{2, 0, 1},
                      {4, 2, 3},
                      {8, 4, 4},
                      {16, -1, -1},
                      {1, 0x01000000, 0x01000001},
                      {512, 0x02000000, 0x02000001},
                      {3, -1, -1},
                      {0, -1, -1}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.type);
    EXPECT_EQ(AVFindFirstNavAidOfType(r.type), r.first);
    EXPECT_EQ(AVFindLastNavAidOfType(r.type), r.last);
  }
}

TEST_F(PluginNav, SearchesFollowTheTypeBitsAndTheOrder) {
  // A null text or a cleared flag becomes a null pointer in the call, which leaves that condition
  // out of the search.
  struct row {
    const char* name;
    const char* id;
    bool positioned;
    float lat, lon;
    bool freq;
    int frequency;
    int type;
    int want;
  };
  // The text may match anywhere in a name: NDB is the end of both ALPHA NDB and CHARLIE NDB, so
  // the other conditions decide between entries 0 and 1.
  const row rows[] = {
      // Only airports are searched with bit 1, though a VOR matches the text too.
      {"SAN BERNARDINO", nullptr, false, 0, 0, false, 0, 1, 0x01000000},
      // Bits 1 and 4 without a position: airports come last, so the airport is the answer.
      {"SAN BERNARDINO", nullptr, false, 0, 0, false, 0, 1 | 4, 0x01000000},
      {"SAN BERNARDINO", nullptr, false, 0, 0, false, 0, 4, 2},
      // Without a position the last match wins; with one, the nearest.
      {"NDB", nullptr, false, 0, 0, false, 0, 2, 1},
      {"NDB", nullptr, true, 34.01f, -117.01f, false, 0, 2, 0},
      // The frequency narrows navaids only.
      {nullptr, nullptr, false, 0, 0, true, 11230, 4, 3},
      {nullptr, nullptr, false, 0, 0, true, 99999, 4, -1},
      {"RIVERSIDE", nullptr, false, 0, 0, true, 99999, 1, 0x01000001},
      {nullptr, "BRAV", false, 0, 0, true, 99999, 512, 0x02000001},
      // Case matters; no match at all is -1.
      {"paradise", nullptr, false, 0, 0, false, 0, 4, -1},
      {nullptr, nullptr, false, 0, 0, false, 0, 0, -1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message()
                 << (r.name ? r.name : "-") << " " << (r.id ? r.id : "-") << " type " << r.type);
    // The callback takes pointers to writable values, so the const row is copied into locals
    // first.
    float lat = r.lat, lon = r.lon;
    int frq = r.frequency;
    std::string name = r.name ? r.name : "", id = r.id ? r.id : "";
    EXPECT_EQ(AVFindNavAid(r.name ? name.data() : nullptr, r.id ? id.data() : nullptr,
                           r.positioned ? &lat : nullptr, r.positioned ? &lon : nullptr,
                           r.freq ? &frq : nullptr, r.type),
              r.want);
  }
}

TEST_F(PluginNav, EqualDistancesGoToTheFirstSearchedAndTheDateLineIsFar) {
  vec_fix = {fix("TIE", 10.0f, 20.0f)};
  vec_apt = {airport("XTIE", "TIE FIELD", 10.0f, 20.0f)};
  float lat = 10.5f, lon = 20.0f;
  // Both lie half a degree away. The fix wins, so fixes are searched before airports and a later
  // match must be strictly nearer to replace an earlier one.
  EXPECT_EQ(AVFindNavAid(nullptr, nullptr, &lat, &lon, nullptr, 1 | 512), 0x02000000);
  // A fix just across the date line is about 360 degrees away on the flat measure.
  vec_fix = {fix("WEST", 0.0f, -179.9f), fix("EAST", 0.0f, 170.0f)};
  // From 179.9 the flat measure makes the fix at -179.9 a distance of 359.8 degrees and the one at
  // 170 only 9.9, so the second fix is the answer.
  lat = 0.0f;
  lon = 179.9f;
  EXPECT_EQ(AVFindNavAid(nullptr, nullptr, &lat, &lon, nullptr, 512), 0x02000001);
  // A distance from a latitude that is not a number is not a number either, so no fix can be the
  // nearest.
  lat = NAN;
  EXPECT_EQ(AVFindNavAid(nullptr, nullptr, &lat, &lon, nullptr, 512), -1);
}

TEST_F(PluginNav, InfoOfEachListAndOfNothing) {
  int type = 0, frq = 0;
  float lat = 0, lon = 0, hgt = 0, hdg = 0;
  char id[AVPI_NAV_ID_BUFFER], name[AVPI_NAV_NAME_BUFFER], reg[AVPI_NAV_REG_BUFFER];
  AVGetNavAidInfo(2, &type, &lat, &lon, &hgt, &frq, &hdg, id, name, reg);
  EXPECT_EQ(type, 4);
  EXPECT_FLOAT_EQ(lat, 34.1f);
  EXPECT_EQ(frq, 11250);
  EXPECT_FLOAT_EQ(hdg, 45.0f);
  EXPECT_STREQ(id, "SBD");
  EXPECT_STREQ(name, "SAN BERNARDINO VOR");
  // The region is the number 1 in a byte, not the character for it.
  EXPECT_EQ(reg[0], 1);
  AVGetNavAidInfo(0x01000000, &type, &lat, &lon, &hgt, &frq, &hdg, id, name, reg);
  EXPECT_EQ(type, 1);
  EXPECT_FLOAT_EQ(lon, -117.235f);
  EXPECT_FLOAT_EQ(hgt, 300.0f);
  EXPECT_STREQ(id, "KSBD");
  AVGetNavAidInfo(0x02000001, &type, &lat, &lon, &hgt, &frq, &hdg, id, name, reg);
  EXPECT_EQ(type, 512);
  EXPECT_STREQ(id, "BRAVO");
  EXPECT_STREQ(name, "BRAVO");
  // The reference -1, which a failed search returns, is answered with type 0 and readable texts,
  // so a plug-in that skips the check still gets valid strings.
  AVGetNavAidInfo(-1, &type, &lat, &lon, &hgt, &frq, &hdg, id, name, reg);
  EXPECT_EQ(type, 0);
  EXPECT_STREQ(id, "NTFND");
  EXPECT_STREQ(name, "NOT FOUND");
  // A name longer than the documented buffer is cut to it.
  vec_nav[0].nav_name = std::string(1000, 'N');
  // The 4 bytes past the documented size are there to show a write beyond it.
  char guarded[AVPI_NAV_NAME_BUFFER + 4];
  std::memset(guarded, 'x', sizeof(guarded));
  AVGetNavAidInfo(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, guarded,
                  nullptr);
  EXPECT_EQ(std::strlen(guarded), size_t(AVPI_NAV_NAME_BUFFER - 1));
  EXPECT_EQ(guarded[AVPI_NAV_NAME_BUFFER], 'x');
}

TEST_F(PluginNav, TheRunTableFollowsANavigationReload) {
  // Asking before the reload matters: whatever the callbacks keep about the old lists is then in
  // place and has to be replaced.
  EXPECT_EQ(AVFindLastNavAidOfType(2), 1);
  EXPECT_EQ(AVFindFirstNavAidOfType(4), 2);
  reload_navigation(reload_navaids);
  // The table of the old lists would name the old VORs' places.
  EXPECT_EQ(AVFindLastNavAidOfType(2), 2);
  // The third NDB moves the only VOR to index 3, where it is both the first and the last of its
  // type; the old table would have answered 2.
  EXPECT_EQ(AVFindFirstNavAidOfType(4), 3);
  EXPECT_EQ(AVFindLastNavAidOfType(4), 3);
  EXPECT_EQ(AVFindFirstNavAidOfType(8), -1);
}

TEST_F(PluginNav, AnAirportNoneHasIsNoStart) {
  const msc_struct saved_msc = msc;
  msc.loc_apt_wrl = 1;
  mnw.top_win = 0;
  std::string unknown = "ZZZZ", huge(600, 'K');
  AVLoadAirport(unknown.data());
  AVLoadAirport(huge.data());
  AVLoadAirport(nullptr);
  EXPECT_EQ(msc.loc_apt_wrl, 1);  // the airport chosen before is not started at either
  EXPECT_EQ(mnw.top_win, 0);
  // The log is buffered, so it is flushed before the file is read back.
  xer.flush();
  EXPECT_NE(TEST_read_file(dir_.path() + "Error.out").find("ZZZZ, which no airport has"),
            std::string::npos);
  msc = saved_msc;
}

// ---- the flight plan ---------------------------------------------------------------------------

TEST_F(PluginNav, LatLonEntriesAndTheDestination) {
  for (int i = 0; i < NAV_FMS_ENTRIES; ++i) AVClearFMSEntry(i);
  AVSetFMSEntryLatLon(0, 5.5f, 10.0f, 4500);
  // The text has a sign, two whole digits for latitude and three for longitude, each with two
  // decimals, so 5.5 and 10 are padded to +05.50 +010.00.
  EXPECT_STREQ(nav.fms_idstr[0], "+05.50 +010.00");
  AVSetFMSEntryLatLon(1, 47.5f, -122.3f, 123456);
  EXPECT_STREQ(nav.fms_idstr[1], "+47.50 -122.30");
  int type = 0, ref = 0;
  int32_t alt = 0;
  float lat = 0, lon = 0;
  char id[AVPI_NAV_ID_BUFFER];
  AVGetFMSEntryInfo(1, &type, id, &ref, &alt, &lat, &lon);
  // 2048 is the type reported for a bare position. It comes from no list, hence the reference -1.
  EXPECT_EQ(type, 2048);
  EXPECT_EQ(ref, -1);
  EXPECT_EQ(alt, 99999);  // held to what the entry's five characters hold
  EXPECT_FLOAT_EQ(lon, -122.3f);
  AVSetDestinationFMSEntry(0);
  EXPECT_EQ(AVGetDestinationFMSEntry(), 0);
  EXPECT_EQ(AVGetGPSDestination(), 0);
  EXPECT_EQ(AVGetGPSDestinationType(), 2048);
  // The sign takes one of the five characters, so the lowest altitude is -9999 while the highest
  // is 99999.
  AVSetFMSEntryLatLon(2, 1.0f, 1.0f, -123456);
  AVGetFMSEntryInfo(2, nullptr, nullptr, nullptr, &alt, nullptr, nullptr);
  EXPECT_EQ(alt, -9999);
}

TEST_F(PluginNav, EntriesFromReferencesKeepWhatTheyCannotName) {
  for (int i = 0; i < NAV_FMS_ENTRIES; ++i) AVClearFMSEntry(i);
  AVSetFMSEntryInfo(0, 0x01000000, 2500);  // an airport
  AVSetFMSEntryInfo(1, 2, 6000);           // a VOR
  AVSetFMSEntryInfo(2, 0x02000001, 0);     // a fix
  int type = 0, ref = 0;
  int32_t alt = 0;
  char id[AVPI_NAV_ID_BUFFER];
  struct row {
    int entry, type, ref, alt;
    const char* id;
  };
  // The references come back as they were given, list byte included, although the record keeps its
  // own type and index.
  const row rows[] = {
      {0, 1, 0x01000000, 2500, "KSBD"}, {1, 4, 2, 6000, "SBD"}, {2, 512, 0x02000001, 0, "BRAVO"}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.entry);
    AVGetFMSEntryInfo(r.entry, &type, id, &ref, &alt, nullptr, nullptr);
    EXPECT_EQ(type, r.type);
    EXPECT_EQ(ref, r.ref);
    EXPECT_EQ(alt, r.alt);
    EXPECT_STREQ(id, r.id);
  }
  // A localizer (code 4) takes the ID and place but keeps the entry's type and index.
  AVSetFMSEntryInfo(1, 4, 100);
  // The record holds the list's own code, 3 for a VOR, where the callback reports 4. The entry is
  // now mixed: the localizer's ID and place beside the VOR's type and index.
  EXPECT_EQ(nav.fms_type[1], 3);
  EXPECT_EQ(nav.fms_index[1], 2);
  EXPECT_STREQ(nav.fms_idstr[1], "ISBD");
  EXPECT_FLOAT_EQ(nav.fms_lat[1], 34.09f);
  // Nothing named: "NTFND", the position left.
  AVSetFMSEntryInfo(1, -1, 100);
  EXPECT_STREQ(nav.fms_idstr[1], "NTFND");
  EXPECT_FLOAT_EQ(nav.fms_lat[1], 34.09f);
  EXPECT_EQ(AVCountFMSEntries(), NAV_FMS_ENTRIES);  // cleared entries hold tabs: they count
}

TEST_F(PluginNav, CountStopsAtTheFirstBlankEntry) {
  for (int i = 0; i < NAV_FMS_ENTRIES; ++i) std::snprintf(nav.fms_idstr[i], 150, "E%d", i);
  // Spaces alone count as blank. The entries after it are still filled but are not counted, since
  // the count ends at the first blank one.
  std::snprintf(nav.fms_idstr[7], 150, "%s", "   ");
  EXPECT_EQ(AVCountFMSEntries(), 7);
  nav.fms_idstr[3][0] = 0;
  EXPECT_EQ(AVCountFMSEntries(), 3);
}

TEST_F(PluginNav, IndexesAndTypeCodesOutsideTheTablesAreRefused) {
  // Comparing the whole record catches a write that lands in another entry or field, not just in
  // the one a test would think of.
  nav_struct before = nav;
  for (int32_t i : {-1, 100, 1 << 30, -2147483647 - 1}) {
    SCOPED_TRACE(i);
    AVSetFMSEntryLatLon(i, 1.0f, 2.0f, 3);
    AVSetFMSEntryInfo(i, 0, 3);
    AVClearFMSEntry(i);
    AVSetDestinationFMSEntry(i);
    AVSetDisplayedFMSEntry(i);
    int type = 5;
    AVGetFMSEntryInfo(i, &type, nullptr, nullptr, nullptr, nullptr, nullptr);
    // A refused index leaves the output as it was, whereas the unknown type codes below are
    // answered with 0.
    EXPECT_EQ(type, 5);
  }
  EXPECT_EQ(std::memcmp(&before, &nav, sizeof(nav)), 0);
  // Entry 4 is valid, so here it is the latitude that is not a number which has to stop the write.
  AVSetFMSEntryLatLon(4, NAN, 2.0f, 3);
  EXPECT_EQ(std::memcmp(&before, &nav, sizeof(nav)), 0);
  // Type codes the table does not have read as no type.
  nav.fms_type[4] = 99;
  nav.fms_type[5] = -7;
  nav.gps_type = 1000;
  int type = 5;
  AVGetFMSEntryInfo(4, &type, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(type, 0);
  AVGetFMSEntryInfo(5, &type, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(AVGetGPSDestinationType(), 0);
}

}  // namespace
