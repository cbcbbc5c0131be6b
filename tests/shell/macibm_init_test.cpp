// The headless start-up steps: tables, constants, paths, resolution preferences and records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <thread>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/prefs_io.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "platform/random.h"
#include "shell/macibm_init.h"
#include "shell/program_hooks.h"
#include "tests/support/death_folder.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

TEST(Startup, ConstantsAndTables) {
  // Start-up fills the constants itself, whatever ran before.
  con = con_struct{};
  ins_size = 0.0f;
  ren.current_alpha = 0.0f;
  MACIBM_set_constants();
  // Surface gravity lies between the equator's 9.780 and the poles' 9.832 m/s2.
  EXPECT_GE(con.g, 9.780f);
  EXPECT_LE(con.g, 9.832f);
  EXPECT_NEAR(con.nmtomtrs, 1852.0f, 0.01f);
  EXPECT_NEAR(con.ktstomsc, 1852.0f / 3600.0f, 1e-5f);
  EXPECT_NEAR(con.endtomed, 514.94f, 0.01f);
  EXPECT_FLOAT_EQ(con.kgstolbs * con.lbstokgs, 1.0f);
  EXPECT_EQ(lookup_sin[90], 1.0f);
  EXPECT_EQ(lookup_cos[0], 1.0f);
  EXPECT_NEAR(lookup_sin[30], 0.5f, 1e-6f);
  EXPECT_EQ(ins_size, 1.0f);
  EXPECT_EQ(ren.current_alpha, 1.0f);
  struct {
    int in, out;
  } gamma[] = {{0, 0}, {1, 3}, {128, 145}, {255, 255}};
  for (const auto& g : gamma) {
    SCOPED_TRACE(g.in);
    EXPECT_EQ(win_gamma[g.in], g.out);
  }
}

TEST(Startup, RandomRatiosAreTheSameEveryRun) {
  PLAT_rand_reset();
  MACIBM_fill_random();
  EXPECT_NEAR(randrat[0], 0.0012511f, 1e-7f);
  EXPECT_NEAR(randrat[1], 0.5635290f, 1e-7f);
  EXPECT_NEAR(randrat[2], 0.1932849f, 1e-7f);
  float hi = 0.0f, lo = 1.0f;
  for (float r : randrat) {
    hi = std::max(hi, r);
    lo = std::min(lo, r);
  }
  EXPECT_LE(hi, 0.9999f);
  EXPECT_GE(lo, 0.0f);
}

TEST(Startup, ImageAreasAreAligned) {
  MACIBM_align_image_areas();
  auto addr = reinterpret_cast<std::uintptr_t>(scratch_array);
  EXPECT_EQ(addr % 16, 0u);
  EXPECT_GE(scratch_array, scratch_array_storage);
  EXPECT_LE(scratch_array + IMAGE_AREA_BYTES, scratch_array_storage + IMAGE_AREA_STORAGE);
  for (int i = 0; i < COCKPIT_IMAGES; ++i) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(cockpit_array[i]) % 16, 0u);
    EXPECT_LE(cockpit_array[i] + IMAGE_AREA_BYTES, cockpit_array_storage[i] + IMAGE_AREA_STORAGE);
  }
}

TEST(Startup, PathsHangOffTheProgramFolder) {
  global_guard_class guard;
  struct {
    int program;
    const char* gen;
  } cases[] = {{PROG_AVIORNA, "Corvessa 8 Aviorna.prf"},
               {PROG_METEODESK, "Corvessa 8 Aviorna.prf"},
               {PROG_GEOWEAVE, "Corvessa 8 Geoweave.prf"},
               {PROG_HULLCRAFT, "Corvessa 8 Hullcraft.prf"},
               {PROG_CAMBREL, "Corvessa 8 Cambrel.prf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    app_program = c.program;
    APP_set_paths("/opt/Corvessa/");
    EXPECT_EQ(gen_path, std::string("/opt/Corvessa/Resources:Preferences:") + c.gen);
  }
  app_program = PROG_AVIORNA;
  EXPECT_EQ(wrk_path, "/opt/Corvessa/");
  EXPECT_EQ(res_path, "/opt/Corvessa/Resources:Preferences:Corvessa 8 Resolution.prf");
  EXPECT_EQ(fms_path, "/opt/Corvessa/Output:FMS plans:");
  EXPECT_EQ(obj_path, "/opt/Corvessa/Resources:objects:");
}

TEST(Startup, NoResolutionFileGivesTheDefaults) {
  global_guard_class guard;
  temp_folder_class tmp;
  // The tools load every texture at full size; the simulator starts at setting 3.
  struct {
    int program, tex_res;
  } const cases[] = {{PROG_AVIORNA, 3}, {PROG_GEOWEAVE, 5}, {PROG_METEODESK, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    app_program = c.program;
    res_path = tmp / "missing.prf";
    MACIBM_read_resolution();
    EXPECT_EQ(mnw.x_res_now, 1024);
    EXPECT_EQ(mnw.y_res_now, 768);
    EXPECT_EQ(mnw.col_res_now, 32);
    EXPECT_EQ(mnw.tex_res, c.tex_res);
    EXPECT_EQ(mnw.lang, -1);
    EXPECT_EQ(mnw.keylist_up, 1);
    EXPECT_FLOAT_EQ(mnw.prd_FM, 0.02f);
  }
}

// Every program with aircraft and flight records clears all ten slots; the scenery editor has
// neither and leaves them alone.
TEST(Startup, AircraftSlotsAreClearedByEveryProgramButTheSceneryEditor) {
  global_guard_class guard;
  struct {
    int program;
    bool clears;
  } const cases[] = {{PROG_AVIORNA, true}, {PROG_HULLCRAFT, true}, {PROG_METEODESK, true},
                     {PROG_CAMBREL, true}, {PROG_GEOWEAVE, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    veh[9].engn.clear();
    flt[9].gear.clear();
    app_program = c.program;
    mnw.top_win = 5;
    MACIBM_clear_records();
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(veh[9].engn.size(), c.clears ? 8u : 0u);
    EXPECT_EQ(flt[9].gear.size(), c.clears ? 10u : 0u);
  }
}

// A log that cannot be closed (its last write fails) is reported in "Error.out", and shut-down
// goes on to the end.
TEST(Startup, FailedLogCloseIsLoggedNotThrown) {
  global_guard_class guard;
  temp_folder_class tmp;
  APP_set_paths(tmp.path());
  xer.open(tmp / "Error.out");
  dat.open("/dev/full");
  dat << std::string(100000, 'x');
  EXPECT_NO_THROW(MACIBM_finishup(0));
  EXPECT_FALSE(dat.is_open());
  EXPECT_FALSE(xer.is_open());
  EXPECT_NE(TEST_read_file(tmp / "Error.out").find("Could not close Data.out"), std::string::npos);
}

namespace {
int g_startup_net_closes = 0;
void startup_count_net_close() { ++g_startup_net_closes; }
}  // namespace

// The simulator's shut-down closes its network through its program hook; a tool's shut-down
// never calls it, even with one bound.
TEST(Startup, ShutdownClosesTheNetworkOnlyInTheSimulator) {
  for (int program : {PROG_AVIORNA, PROG_CAMBREL, PROG_GEOWEAVE}) {
    SCOPED_TRACE(program);
    global_guard_class guard;
    temp_folder_class tmp;
    APP_set_paths(tmp.path());
    app_program = program;
    program_hooks_struct hooks;
    hooks.net_close = startup_count_net_close;
    MACIBM_set_program_hooks(hooks);
    g_startup_net_closes = 0;
    MACIBM_finishup(0);
    EXPECT_EQ(g_startup_net_closes, program == PROG_AVIORNA ? 1 : 0);
  }
}

namespace {
int g_startup_flights_kept = 0;
void startup_keep_flight() { ++g_startup_flights_kept; }
}  // namespace

// The display gone under a running program: why, in "Error.out"; the program's flight kept
// through its hook; the worker pool stopped and every log closed, so nothing is left for the
// static destructors of the process's end.
TEST(Startup, DisplayLostKeepsTheFlightAndClosesTheLogs) {
  global_guard_class guard;
  temp_folder_class tmp;
  APP_set_paths(tmp.path());
  THREAD_Init();
  xer.open(tmp / "Error.out");
  dat.open(tmp / "Data.out");
  program_hooks_struct hooks;
  hooks.keep_flight = startup_keep_flight;
  MACIBM_set_program_hooks(hooks);
  g_startup_flights_kept = 0;
  MACIBM_display_lost();
  EXPECT_EQ(g_startup_flights_kept, 1);
  EXPECT_FALSE(THREAD_IsInited());
  EXPECT_FALSE(xer.is_open());
  EXPECT_FALSE(dat.is_open());
  EXPECT_NE(TEST_read_file(tmp / "Error.out").find("The display was lost"), std::string::npos);
}

namespace {
int g_stalled_prefs_writes = 0;
int stalled_prefs(int prf, int opr, std::string /*path*/) {
  if (prf == 1 && opr == PREF_WRITE) ++g_stalled_prefs_writes;
  return 1;
}
// The logbook's save fails as a full disk makes it fail: with an alert, here on another thread.
void stalled_keep_fails() {
  __MACIBM_alert(0, "The logbook could not be saved:", "disk full", "", "", ALERT_WARN, "hl_test", 7);
}
}  // namespace

// A quit a frame holds up: the watchdog's thread keeps the flight and writes the preferences as a
// normal exit does. The logbook's failure there reaches the log instead of a window, and the
// preferences are still written after it; the logs stay open for the frame still running.
TEST(Startup, QuitStalledSavesFromAnotherThreadPastAFailure) {
  global_guard_class guard;
  temp_folder_class tmp;
  APP_set_paths(tmp.path());
  std::filesystem::create_directories(tmp / "Resources/Preferences");
  THREAD_Init();
  xer.open(tmp / "Error.out");
  program_hooks_struct hooks;
  hooks.keep_flight = stalled_keep_fails;
  hooks.handle_prefs = stalled_prefs;
  MACIBM_set_program_hooks(hooks);
  g_stalled_prefs_writes = 0;
  std::thread watchdog(MACIBM_quit_stalled);
  watchdog.join();
  EXPECT_EQ(g_stalled_prefs_writes, app_program == PROG_METEODESK ? 0 : 1);
  EXPECT_TRUE(std::filesystem::exists(tmp / "Resources/Preferences/Corvessa 8 Resolution.prf"));
  EXPECT_TRUE(xer.is_open());
  const std::string log = TEST_read_file(tmp / "Error.out");
  EXPECT_NE(log.find("A quit was asked for while a frame held the program"), std::string::npos);
  EXPECT_NE(log.find("The logbook could not be saved:\ndisk full"), std::string::npos) << log;
  xer.close();
  THREAD_Cleanup();
}

static void fatal_after_startup(const std::string& folder) {
  APP_set_paths(folder);
  xer.open(folder + "Error.out");
  MACIBM_set_alert_shutdown([] { MACIBM_finishup(0); });
  __MACIBM_alert(0, "fatal", "", "", "", ALERT_FATAL, "hl_test", 3);
}

TEST(StartupDeathTest, FatalAlertSavesNoPreferences) {
  death_folder_class tmp;
  std::string prefs_folder = tmp / "Resources/Preferences";
  std::filesystem::create_directories(prefs_folder);
  EXPECT_DEATH(fatal_after_startup(tmp.path()), "fatal");
  EXPECT_FALSE(std::filesystem::exists(prefs_folder + "/Corvessa 8 Resolution.prf"));
  EXPECT_EQ(TEST_read_file(tmp / "Error.out").rfind("file: hl_test, line: 3\nfatal\n", 0), 0u);
}
