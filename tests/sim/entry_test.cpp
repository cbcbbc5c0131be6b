// The simulator's entry with recording start-up steps and a scripted frame loop, each run in a
// child process (the entry binds every hook of the program): the 3-D world and the forward view
// whatever start-up left open, the normal shut-down after the loop, and the ways a run fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "scenery/build/region_load.h"
#include "shell/program_hooks.h"
#include "sim/app_update.h"
#include "sim/aviorna_app.h"
#include "sim/flight_start.h"
#include "sim/sim_main.h"
#include "tests/support/death_folder.h"
#include "tests/support/test_support.h"

namespace {

// What the child's run does at its two places of failure.
enum entry_fault_enum { EF_NONE, EF_STD_IN_INIT_GEN, EF_STD_IN_FRAME, EF_OTHER_IN_FRAME, EF_X_IN_INIT_GEN };

struct entry_run_struct {
  entry_fault_enum fault = EF_NONE;
  int frames = 1;          // frames before the loop's own end
  bool done_at_start = false;  // start-up leaves g_done set
};

entry_run_struct ef_run;
std::string ef_calls;
int ef_frames = 0;

void ef_note(const std::string& call) { ef_calls += call + ";"; }

void ef_init_gen() {
  ef_note("init_gen");
  if (ef_run.fault == EF_STD_IN_INIT_GEN) throw std::runtime_error("the defaults are gone");
  if (ef_run.fault == EF_X_IN_INIT_GEN)
    throw XException("first line", "second line", "third line", "fourth line", "entry_test", 7);
}

// Start-up leaves the map window open in another view, as a start with the map destination may.
void ef_first_flight(int, int) {
  ef_note("init_flt_0");
  mnw.top_win = 18;
  ren.view_type_act = 1000;
  if (ef_run.done_at_start) g_done = 1;
}

void ef_frame() {
  ef_note("frame in " + std::to_string(mnw.top_win) + " view " +
          std::to_string(ren.view_type_act));
  if (ef_run.fault == EF_STD_IN_FRAME) throw std::logic_error("a frame broke");
  if (ef_run.fault == EF_OTHER_IN_FRAME) throw 42;
  if (++ef_frames >= ef_run.frames) g_done = 1;
}

// Runs the entry in this (child) process and ends it with the entry's status, the calls on
// standard error.
[[noreturn]] void ef_child(const std::string& error_out, entry_run_struct run) {
  ef_run = run;
  xer.open(error_out);
  sim_start_calls_struct s = SIM_default_start_calls();
  // By start-up every hook is bound: the shell's program record and the flight model's.
  s.macibm_init = [] {
    ef_note(MACIBM_program_hooks().app_update == &APP_update &&
                    FM_hooks().init_flt_0 == &init_flt_0 && FM_hooks().region_start == &start_region
                ? "MACIBM_init"
                : "MACIBM_init with hooks unbound");
  };
  s.init_gen = ef_init_gen;
  s.init_world_rendering = [] {};
  s.build_DLs = [] {};
  s.logbook_read = [] {};
  s.load_plane = [](int, int) { return 1; };
  s.read_planet_nav = [] {};
  s.planes_to_handle = [](int, int) { return 1; };
  s.net_re_init = [] { ef_note("NET_re_init"); };
  s.init_flt_0 = ef_first_flight;
  s.cloud_update = [] {};
  sim_start_calls = s;
  aviorna_entry_calls_struct e = AVIORNA_default_entry_calls();
  e.update_back_texes = [] {
    ef_note("back in " + std::to_string(mnw.top_win) + " view " +
            std::to_string(ren.view_type_act));
  };
  e.event_proc = ef_frame;
  e.finishup = [](int normal) { ef_note("finishup " + std::to_string(normal)); };
  aviorna_entry_calls = e;
  g_done = 0;
  const int code = WinMain(nullptr, nullptr, nullptr, 1);
  std::cerr << "calls: " << ef_calls << "\n";
  std::cerr.flush();
  std::_Exit(code);
}

}  // namespace

TEST(EntryDeathTest, NormalRunSelectsTheWorldAndShutsDown) {
  death_folder_class folder;
  const std::string log = folder / "Error.out";
  EXPECT_EXIT(ef_child(log, {EF_NONE, 2, false}), ::testing::ExitedWithCode(0),
              "calls: MACIBM_init;init_gen;init_flt_0;back in 0 view 1500;"
              "frame in 0 view 1500;frame in 0 view 1500;finishup 1;");
  EXPECT_EQ(TEST_read_file(log), "");
}

TEST(EntryDeathTest, DoneBeforeTheLoopRunsNoFrame) {
  death_folder_class folder;
  EXPECT_EXIT(ef_child(folder / "Error.out", {EF_NONE, 1, true}), ::testing::ExitedWithCode(0),
              "calls: MACIBM_init;init_gen;init_flt_0;back in 0 view 1500;finishup 1;\n");
}

// A crash is no normal exit: the line and the exception's text in the log, status 1, and no
// shut-down that could save a half-built state.
TEST(EntryDeathTest, OtherExceptionsAreLoggedAndEndTheRunWithAFailure) {
  struct row {
    const char* what;
    entry_fault_enum fault;
    const char* calls;
    const char* log;
  };
  const row rows[] = {
      {"in the start-up defaults", EF_STD_IN_INIT_GEN, "calls: MACIBM_init;init_gen;\n",
       "catch anything else\nthe defaults are gone\n"},
      {"in a frame", EF_STD_IN_FRAME,
       "calls: MACIBM_init;init_gen;init_flt_0;back in 0 view 1500;frame in 0 view 1500;\n",
       "catch anything else\na frame broke\n"},
      {"not a standard exception", EF_OTHER_IN_FRAME,
       "calls: MACIBM_init;init_gen;init_flt_0;back in 0 view 1500;frame in 0 view 1500;\n",
       "catch anything else\n"},
  };
  death_folder_class folder;
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string log = folder / (std::to_string(r.fault) + "_Error.out");
    EXPECT_EXIT(ef_child(log, {r.fault, 1, false}), ::testing::ExitedWithCode(1), r.calls);
    EXPECT_EQ(TEST_read_file(log), r.log);
  }
}

// The program's own exception ends it through the fatal alert with its four lines.
TEST(EntryDeathTest, ProgramExceptionEndsThroughTheFatalAlert) {
  death_folder_class folder;
  const std::string log = folder / "Error.out";
  EXPECT_DEATH(ef_child(log, {EF_X_IN_INIT_GEN, 1, false}), "first line");
  const std::string text = TEST_read_file(log);
  for (const char* line : {"first line\n", "second line\n", "third line\n", "fourth line\n"})
    EXPECT_NE(text.find(line), std::string::npos) << text;
  EXPECT_EQ(text.find("catch anything else"), std::string::npos) << text;
}

TEST(EntryTest, PreviousInstanceEndsAtOnce) {
  void* const saved_inst = active_inst;
  const int saved_style = active_windstyle;
  int marker = 0;
  static bool started = false;
  aviorna_entry_calls_struct e = AVIORNA_default_entry_calls();
  e.init_sim = [] { started = true; };
  aviorna_entry_calls = e;
  EXPECT_EQ(WinMain(&marker, &marker, nullptr, 3), 0);
  aviorna_entry_calls = AVIORNA_default_entry_calls();
  EXPECT_FALSE(started);
  EXPECT_EQ(active_inst, &marker);
  EXPECT_EQ(active_windstyle, 3);
  active_inst = saved_inst;
  active_windstyle = saved_style;
}
