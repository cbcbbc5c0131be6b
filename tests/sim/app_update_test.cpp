// The per-frame driver's order of calls through its steps record, the automatic restart, and a
// default run that never opens the socket.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "io/udp_link.h"
#include "platform/random.h"
#include "sim/app_update.h"
#include "sim/frame_list.h"
#include "sim/net_status.h"
#include "sim/stg_struct.h"
#include "sim/window_table_internal.h"
#include "sim/windows/manage_fdr.h"
#include "sim/windows/windows.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/global_guard_udp.h"

namespace {

std::vector<std::string> au_log;
int au_planes_answer = -1;  // what the plug-in manager answers; below 0 the count asked

void au_note(const std::string& s) { au_log.push_back(s); }

// The flight model's rows of the frame list do nothing.
void au_quiet_flight_model() {
  for (const char* step : {"world clock", "sound", "joystick", "serial and hardware output",
                           "joystick buttons", "weather", "replay", "data output", "plug-in event",
                           "flight model"})
    ASSERT_NE(FRAME_replace_step(step, [] {}), nullptr) << step;
}

// The frame list's rows the driver does not own, recorded: the flight model's as one "fm" with
// the frame's period.
void au_record_frame_list() {
  au_quiet_flight_model();
  FRAME_replace_step("world clock", [] {
    char text[32];
    std::snprintf(text, sizeof text, "fm %.3f", mnw.prd_FM);
    au_note(text);
  });
  FRAME_replace_step("failures", [] {
    au_note("timers");
    if (mnw.puff1) au_note("check");
  });
  FRAME_replace_step("network status", [] { au_note("broadcast"); });
  FRAME_replace_step("ships", [] { au_note("ships"); });
  FRAME_replace_step("world", [] { au_note("world"); });
  FRAME_replace_step("overlay", [] {});
}

app_update_steps_struct au_recording_steps() {
  app_update_steps_struct s;
  s.update_with_net = [](int p) { au_note("net " + std::to_string(p)); };
  s.plot_background = [] { au_note("background"); };
  s.get_random_plane = [](int p) { au_note("plane " + std::to_string(p)); };
  s.init_flt_0 = [](int a, int b) { au_note("start " + std::to_string(a) + " " + std::to_string(b)); };
  s.init_flt_p_other_ai = [](int p) { au_note("ai " + std::to_string(p)); };
  s.planes_to_handle = [](int num, int) { return au_planes_answer >= 0 ? au_planes_answer : num; };
  return s;
}

std::string au_joined() {
  std::string out;
  for (const std::string& s : au_log) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// The driver with every call recorded; the slots' names and update types, the settings and the
// automatic-restart switch are put back afterwards.
class AppUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_stg_ = stg;
    saved_msc_ = msc;
    for (int p = 0; p < ACF_SLOTS; ++p) {
      std::memcpy(saved_names_[p], veh[p].name, sizeof saved_names_[p]);
      saved_types_[p] = flt[p].update_type;
      std::snprintf(veh[p].name, sizeof veh[p].name, "Slot %d.acf", p);
      flt[p].update_type = p == 0 ? 0 : 1;
    }
    au_log.clear();
    au_planes_answer = -1;
    APP_set_update_steps(au_recording_steps());
    au_record_frame_list();
    APP_reset_update_state();
    msc.ai_opens = 0;
    stg.num_acf = 1;
    mnw.top_win = 0;
    mnw.paused = 0;
    mnw.puff1 = 0;
    mnw.prd_FM = 0.025f;
  }
  void TearDown() override {
    APP_reset_update_steps();
    FRAME_restore_steps();
    APP_reset_update_state();
    WINDOW_reset_test_managers();
    stg = saved_stg_;
    msc = saved_msc_;
    for (int p = 0; p < ACF_SLOTS; ++p) {
      std::memcpy(veh[p].name, saved_names_[p], sizeof saved_names_[p]);
      flt[p].update_type = saved_types_[p];
    }
  }

  global_guard_class guard_;

 private:
  stg_struct saved_stg_;
  msc_struct saved_msc_;
  char saved_names_[ACF_SLOTS][500];
  int saved_types_[ACF_SLOTS];
};

TEST_F(AppUpdateTest, OrderOfCalls) {
  struct row {
    const char* name;
    int top_win, paused, puff1, num_acf, answer;
    int empty_slots;   // slots 1..empty_slots have no aircraft
    int network_from;  // slots from here on are network aircraft (10: none)
    bool manager_for_2;
    const char* calls;
  } rows[] = {
      {"flying", 0, 0, 0, 1, -1, 0, 10, false, "timers, broadcast, fm 0.025, ships, world"},
      {"flying on the pulse", 0, 0, 1, 1, -1, 0, 10, false,
       "timers, check, broadcast, fm 0.025, ships, world"},
      {"paused", 0, 1, 1, 1, -1, 0, 10, false, "timers, check, broadcast, fm 0.025, ships, world"},
      {"weight window", 6, 0, 1, 3, -1, 0, 1, false,
       "timers, check, broadcast, fm 0.025, ships, net 1, net 2, background"},
      {"airport window with a manager", 2, 0, 0, 2, -1, 0, 10, true,
       "timers, broadcast, fm 0.025, ships, background, manager"},
      {"window 1", 1, 0, 0, 1, -1, 0, 10, false, "timers, broadcast, fm 0.025, ships, background"},
      {"traffic to load", 0, 0, 0, 3, -1, 9, 10, false,
       "timers, broadcast, plane 1, ai 1, plane 2, ai 2, fm 0.025, ships, world"},
      {"one slot", 0, 0, 0, 1, -1, 9, 10, false, "timers, broadcast, fm 0.025, ships, world"},
      {"a manager's answer of 1000", 7, 0, 0, 1, 1000, 9, 0, false,
       "timers, broadcast, plane 1, ai 1, plane 2, ai 2, plane 3, ai 3, plane 4, ai 4, plane 5, "
       "ai 5, plane 6, ai 6, plane 7, ai 7, plane 8, ai 8, plane 9, ai 9, fm 0.025, ships, net 0, net 1, "
       "net 2, net 3, net 4, net 5, net 6, net 7, net 8, net 9, background"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    au_log.clear();
    mnw.top_win = r.top_win;
    mnw.paused = r.paused;
    mnw.puff1 = r.puff1;
    stg.num_acf = r.num_acf;
    au_planes_answer = r.answer;
    for (int p = 1; p < ACF_SLOTS; ++p)
      std::snprintf(veh[p].name, sizeof veh[p].name, "%s", p <= r.empty_slots ? "" : "Slot.acf");
    for (int p = 0; p < ACF_SLOTS; ++p) flt[p].update_type = p >= r.network_from ? 2 : 1;
    WINDOW_reset_test_managers();
    // The weight and failures windows' own managers draw a whole window; the order of the
    // driver's calls is what is checked here.
    WINDOW_set_test_manager(6, [] {});
    WINDOW_set_test_manager(7, [] {});
    if (r.manager_for_2) WINDOW_set_test_manager(2, [] { au_note("manager"); });
    APP_update();
    EXPECT_EQ(au_joined(), r.calls);
  }
}

// The windows with managers so far; the others show the background only.
TEST(WindowTable, ManagersByWindow) {
  EXPECT_NE(WINDOW_manager(12), nullptr);
  EXPECT_EQ(WINDOW_manager(13), manage_fdr);
  EXPECT_EQ(WINDOW_manager(6), manage_wgt);
  EXPECT_EQ(WINDOW_manager(7), manage_rel);
  EXPECT_EQ(WINDOW_manager(8), manage_acf);
  EXPECT_EQ(WINDOW_manager(15), manage_wrn);
  EXPECT_EQ(WINDOW_manager(17), manage_wrl);
  EXPECT_EQ(WINDOW_manager(19), manage_log);
  EXPECT_EQ(WINDOW_manager(20), manage_ins);
  EXPECT_EQ(WINDOW_manager(22), manage_vew);
  EXPECT_EQ(WINDOW_manager(24), manage_pln);
  EXPECT_EQ(WINDOW_manager(2), manage_apt);
  EXPECT_EQ(WINDOW_manager(4), manage_wxr);
  EXPECT_EQ(WINDOW_manager(5), manage_tim);
  EXPECT_EQ(WINDOW_manager(9), manage_qfl);
  EXPECT_EQ(WINDOW_manager(21), manage_env);
  EXPECT_EQ(WINDOW_manager(3), manage_dat);
  for (int id : {16, 18, 23}) EXPECT_EQ(WINDOW_manager(id), manage_map) << id;
  for (int id : {0, 1, 25, 991, -1}) EXPECT_EQ(WINDOW_manager(id), nullptr) << id;
  WINDOW_set_test_manager(25, [] {});
  EXPECT_NE(WINDOW_manager(25), nullptr);
  WINDOW_set_test_manager(25, nullptr);
  EXPECT_EQ(WINDOW_manager(25), nullptr);
  // A test's row stands in for a table row while installed.
  WINDOW_set_test_manager(16, [] {});
  EXPECT_NE(WINDOW_manager(16), manage_map);
  WINDOW_set_test_manager(16, nullptr);
  EXPECT_EQ(WINDOW_manager(16), manage_map);
}

// The first frame with automatic restarts on restarts at once; the next restart comes r + 300 s
// later, r the generator's next number scaled to 0..300 s.
TEST_F(AppUpdateTest, AutomaticRestart) {
  PLAT_rand_reset();
  const float r = static_cast<float>(PLAT_rand()) * 300.0f / 32767.0f;
  PLAT_rand_reset();
  msc.ai_opens = 1;
  mnw.totl_time = 0.5f;
  APP_simulate();
  EXPECT_EQ(au_joined(), "plane 0, start 608 601, timers, broadcast, fm 0.025, ships");
  const float next = 0.5f + r + 300.0f;
  EXPECT_EQ(APP_update_state().next_time, next);
  EXPECT_GE(next, 300.5f);
  EXPECT_LE(next, 600.5f);
  int restarts = 0;
  float at = 0.0f;
  for (float t = 1.0f; t < 1300.0f; t += 1.0f) {
    au_log.clear();
    mnw.totl_time = t;
    APP_simulate();
    if (au_log.front() == "plane 0") {
      ++restarts;
      if (restarts == 1) at = t;
    }
  }
  EXPECT_EQ(at, std::floor(next) + 1.0f);
  EXPECT_GE(restarts, 2);
  EXPECT_LE(restarts, 4);

  // Switched off, nothing; switched on long after, at once.
  msc.ai_opens = 0;
  mnw.totl_time = 5000.0f;
  au_log.clear();
  APP_simulate();
  EXPECT_EQ(au_log.front(), "timers");
  msc.ai_opens = 1;
  au_log.clear();
  APP_simulate();
  EXPECT_EQ(au_log.front(), "plane 0");
}

// A thousand frames with every pulse set, every destination off and automatic set-up off: the
// failures and the broadcast run for real, and the socket is never opened.
TEST_F(AppUpdateTest, DefaultRunOpensNothing) {
  const flt_struct saved = flt[0];
  const inet_struct saved_net = net;
  net = inet_struct{};
  NETSTAT_reset();
  // The failures and the broadcast for real, the flight model quiet.
  APP_set_update_steps(app_update_steps_struct());
  FRAME_restore_steps();
  au_quiet_flight_model();
  for (int i = 0; i < 1000; ++i) {
    mnw.puff01 = mnw.puff02 = mnw.puff05 = mnw.puff1 = mnw.puff2 = mnw.puff5 = mnw.puff10 =
        mnw.puff20 = mnw.puff40 = 1;
    APP_simulate();
  }
  EXPECT_EQ(g_NET_inited, 0);
  EXPECT_EQ(my_socket, -1);
  EXPECT_GT(NETSTAT_state().p_index_for_tst, 0) << "the broadcast ran";
  NETSTAT_reset();
  flt[0] = saved;
  net = saved_net;
}

}  // namespace
