// The simulator's start-up table with recording services: the order of the steps and their
// progress lines, the other aircraft slot by slot, the socket, the first flight's placement and
// the map destination's cloud update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/atc_struct.h"
#include "core/inet_struct.h"
#include "core/msc_struct.h"
#include "core/scn_struct.h"
#include "flightmodel/world/logbook.h"
#include "shell/showinit.h"
#include "sim/sim_main.h"
#include "sim/stg_struct.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

// What the recording services saw: one line per call, with the progress line last shown.
struct sm_record_struct {
  std::vector<std::string> calls;
  std::vector<std::string> lines_at_call;
  int lines_before_shell = -1;  // progress lines shown before the shell's start-up, since the run began
  bool records_cleared = false;
  // The plug-in manager's answer to the n-th question (0 based); null: the settings' count.
  std::function<int(int n, int max_planes, int loading)> answer;
  int questions = 0;
};

sm_record_struct* sm_rec = nullptr;
int sm_lines_at_start = 0;

void sm_note(const std::string& call) {
  sm_rec->calls.push_back(call);
  sm_rec->lines_at_call.push_back(MACIBM_showinit_last());
}

sim_start_calls_struct sm_recording_calls() {
  sim_start_calls_struct c;
  c.macibm_init = [] {
    sm_rec->lines_before_shell = MACIBM_showinit_count() - sm_lines_at_start;
    sm_rec->records_cleared = scn.fire_avail == 0 && atc.menu_up == 0 && fpl.onfile == 0;
    sm_note("MACIBM_init");
  };
  c.init_gen = [] { sm_note("init_gen"); };
  c.init_world_rendering = [] { sm_note("init_world_rendering"); };
  c.build_DLs = [] { sm_note("build_DLs"); };
  c.logbook_read = [] { sm_note("logbook_read"); };
  c.load_plane = [](int p, int is_net) {
    sm_note("load_plane " + std::to_string(p) + " " + std::to_string(is_net));
    return 1;
  };
  c.read_planet_nav = [] { sm_note("read_planet_nav"); };
  c.planes_to_handle = [](int max_planes, int loading) {
    const int n = sm_rec->questions++;
    sm_note("planes_to_handle " + std::to_string(max_planes) + " " + std::to_string(loading));
    return sm_rec->answer ? sm_rec->answer(n, max_planes, loading) : max_planes;
  };
  c.get_random_plane = [](int p) { sm_note("get_random_plane " + std::to_string(p)); };
  c.init_flt_p_other_ai = [](int p) { sm_note("init_flt_p_other_ai " + std::to_string(p)); };
  c.net_re_init = [] { sm_note("NET_re_init"); };
  c.init_flt_0 = [](int a, int b) {
    sm_note("init_flt_0 " + std::to_string(a) + " " + std::to_string(b));
  };
  c.cloud_update = [] { sm_note("cloud_update"); };
  return c;
}

class SimStartTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  const stg_struct saved_stg_ = stg;
  const inet_struct saved_net_ = net;
  sm_record_struct rec_;

  void SetUp() override {
    sm_rec = &rec_;
    sim_start_calls = sm_recording_calls();
    stg = stg_struct{};
    stg.num_acf = 1;
    std::memset(static_cast<void*>(&net), 0, sizeof net);
  }
  void TearDown() override {
    sim_start_calls = SIM_default_start_calls();
    sm_rec = nullptr;
    stg = saved_stg_;
    net = saved_net_;
  }

  void run() {
    sm_lines_at_start = MACIBM_showinit_count();
    init_sim();
  }

  // The calls that load and place the other aircraft.
  std::vector<std::string> slot_calls() const {
    std::vector<std::string> out;
    for (const std::string& c : rec_.calls)
      if (c.rfind("get_random_plane", 0) == 0 || c.rfind("init_flt_p_other_ai", 0) == 0)
        out.push_back(c);
    return out;
  }
  int count(const std::string& call) const {
    return static_cast<int>(std::count(rec_.calls.begin(), rec_.calls.end(), call));
  }
};

TEST_F(SimStartTest, StepsRunInOrderEachAfterItsProgressLine) {
  scn.fire_avail = 1;
  atc.menu_up = 1;
  fpl.onfile = 1;
  run();
  const std::vector<std::string> calls = {
      "MACIBM_init",       "init_gen",           "init_world_rendering",
      "build_DLs",         "logbook_read",       "load_plane 0 0",
      "read_planet_nav",   "planes_to_handle 1 1", "init_flt_0 608 601"};
  EXPECT_EQ(rec_.calls, calls);
  const std::vector<std::string> lines = {
      "",  // not looked at: the shell's start-up comes before any line of the table
      "Will init gen.",           "Will init graphics world.", "Will build display lists.",
      "Will read logbook.",       "Will load your plane.",     "Will read nav data.",
      "Will read other aircraft.", "Will init flight vars."};
  ASSERT_EQ(rec_.lines_at_call.size(), lines.size());
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(rec_.lines_at_call[i], lines[i]) << calls[i];
  EXPECT_EQ(rec_.lines_before_shell, 0);
  EXPECT_TRUE(rec_.records_cleared);
  // Eight lines, none for the socket or the clouds.
  EXPECT_EQ(MACIBM_showinit_count() - sm_lines_at_start, 8);
}

// The other aircraft: the plug-in manager is asked before every slot, with the settings' count
// and the loading flag, and its answer is held to 1..10.
TEST_F(SimStartTest, OtherAircraftLoadWhileTheSlotIsBelowTheCount) {
  struct row {
    const char* what;
    int num_acf;
    std::function<int(int, int, int)> answer;
    int last_slot;  // 0: none
    int questions;
  };
  const row rows[] = {
      {"one aircraft, no plug-in", 1, nullptr, 0, 1},
      {"three aircraft, no plug-in", 3, nullptr, 2, 3},
      {"a plug-in takes all but the user's", 6, [](int, int, int) { return 1; }, 0, 1},
      {"a plug-in answering nothing", 6, [](int, int, int) { return 0; }, 0, 1},
      {"a shrinking answer", 4, [](int n, int, int) { return n == 0 ? 4 : 2; }, 1, 2},
      {"an answer past the slots", 10, [](int, int, int) { return 25; }, 9, 10},
      {"a settings count past the slots", 40, nullptr, 9, 10},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    rec_ = sm_record_struct{};
    rec_.answer = r.answer;
    stg.num_acf = r.num_acf;
    run();
    std::vector<std::string> expected;
    for (int i = 1; i <= r.last_slot; ++i) {
      expected.push_back("get_random_plane " + std::to_string(i));
      expected.push_back("init_flt_p_other_ai " + std::to_string(i));
    }
    EXPECT_EQ(slot_calls(), expected);
    EXPECT_EQ(rec_.questions, r.questions);
    EXPECT_EQ(count("planes_to_handle " + std::to_string(r.num_acf) + " 1"), r.questions);
    // The first flight comes after the last slot.
    EXPECT_EQ(rec_.calls.back(), "init_flt_0 608 601");
  }
}

TEST_F(SimStartTest, DestinationsPlacementAndMapClouds) {
  struct row {
    const char* what;
    int dest_on;  // -1: none
    int start_ramp;
    int sockets, clouds;
    const char* first_flight;
  };
  const row rows[] = {
      {"no destination", -1, 0, 0, 0, "init_flt_0 608 601"},
      {"destination 5", 5, 0, 1, 0, "init_flt_0 608 601"},
      {"the last destination", NET_DEST_MAX - 1, 0, 1, 0, "init_flt_0 608 601"},
      {"the map destination", NET_MAP_DEST, 0, 1, 1, "init_flt_0 608 601"},
      {"a ramp start", -1, 1, 0, 0, "init_flt_0 608 600"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    rec_ = sm_record_struct{};
    std::memset(static_cast<void*>(net.use_ip), 0, sizeof net.use_ip);
    if (r.dest_on >= 0) net.use_ip[r.dest_on] = 1;
    stg.start_ramp = r.start_ramp;
    run();
    EXPECT_EQ(count("NET_re_init"), r.sockets);
    EXPECT_EQ(count("cloud_update"), r.clouds);
    EXPECT_EQ(count(r.first_flight), 1);
    // The socket opens after the other aircraft and before the first flight; the clouds last.
    const auto at = [&](const std::string& c) {
      return std::find(rec_.calls.begin(), rec_.calls.end(), c) - rec_.calls.begin();
    };
    if (r.sockets) {
      EXPECT_GT(at("NET_re_init"), at("planes_to_handle 1 1"));
      EXPECT_LT(at("NET_re_init"), at(r.first_flight));
    }
    if (r.clouds) EXPECT_EQ(rec_.calls.back(), "cloud_update");
  }
}

// The step seam sees every row after its line, in the table's order, and replaces its function.
TEST_F(SimStartTest, StepSeamSeesEveryRowInsteadOfItsFunction) {
  static std::vector<std::string> seen;
  seen.clear();
  sim_start_step_seam = [](const sim_start_step_struct& row) {
    seen.push_back(row.name);
    if (row.line) EXPECT_EQ(MACIBM_showinit_last(), row.line);
  };
  run();
  sim_start_step_seam = nullptr;
  std::vector<std::string> names;
  for (const sim_start_step_struct& row : SIM_start_table()) names.push_back(row.name);
  EXPECT_EQ(seen, names);
  EXPECT_TRUE(rec_.calls.empty());
}

// The logbook step reads the file of the pilot the settings name.
TEST_F(SimStartTest, LogbookStepReadsThePilotsFile) {
  temp_folder_class tmp;
  APP_set_paths(tmp.path());
  std::filesystem::create_directories(tmp / "Output/logbooks");
  const std::unique_ptr<msc_struct> saved_msc = std::make_unique<msc_struct>(msc);
  std::memset(static_cast<void*>(&msc), 0, sizeof msc);
  std::strncpy(msc.log_pilot, "Start Pilot.txt", sizeof msc.log_pilot - 1);
  TEST_write_file(tmp / "Output/logbooks/Start Pilot.txt",
                  "I\n1 version\n"
                  "2    50115    KSBD    KLAX   3   1.5   0.2   0.0   1.3  N172SP  Trainer 172\n"
                  "2    50116    KLAX    KSBD   1   1.4   0.0   0.0   1.3  N172SP  Trainer 172\n"
                  "99\n");
  msc.log_index = -1;
  LOGBOOK_reset_state();
  sim_start_calls.logbook_read = SIM_default_start_calls().logbook_read;
  run();
  EXPECT_EQ(msc.log_index, 1);
  LOGBOOK_reset_state();
  msc = *saved_msc;
}

}  // namespace
