// The quit watchdog: a Ctrl+C whose main thread never comes back from its frame still ends the
// process, after the keep step ran exactly once; and the watchdog's save and the main thread's
// own end never both happen, however the two meet.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <string>

#include "platform/plat_test_seams.h"
#include "platform/quit_watch.h"
#include "platform/sdl_app.h"
#include "tests/support/death_folder.h"
#include "tests/support/test_support.h"

namespace {

// Where the child's savers leave their marks, one line each.
std::string g_qw_marks;

void qw_mark(const char* who) {
  std::ofstream out(g_qw_marks, std::ios::app);
  out << who << "\n";
}

void qw_keep() { qw_mark("watchdog"); }

// The child's exit code when the watchdog never ended it: the wait is a liveness bound only.
constexpr int kQwNeverEnded = 77;

// A main thread held in a frame that does not end: it never polls, never shuts down.
[[noreturn]] void qw_frame_that_never_ends() {
  std::promise<void> never;
  never.get_future().wait_for(std::chrono::seconds(120));
  _exit(kQwNeverEnded);
}

[[noreturn]] void qw_stuck_child() {
  PLAT_set_quit_keep(qw_keep);
  PLAT_catch_quit_signals();
  // A request before the frames begin waits for them: the watchdog is armed after it.
  std::raise(SIGINT);
  PLAT_quit_watch_start();
  // supervisors repeat a request; the save does not repeat with it, nor does the exit code change
  std::raise(SIGTERM);
  qw_frame_that_never_ends();
}

}  // namespace

TEST(QuitWatchDeathTest, StuckMainThreadEndsAfterOneSave) {
  death_folder_class tmp;
  g_qw_marks = tmp / "marks";
  EXPECT_EXIT(qw_stuck_child(), ::testing::ExitedWithCode(128 + SIGINT),
              "");
  EXPECT_EQ(TEST_read_file(g_qw_marks), "watchdog\n");
}

// The main thread begins its own end at the moment the watchdog decides (no grace at all): one of
// them wins, the other saves nothing. The watchdog's win shows as its exit code; a main thread that
// arrives while the watchdog saves waits there and never saves beside it. Forked many times so
// both orders come up.
TEST(QuitWatch, WatchdogAndOrderlyEndNeverBothSave) {
  temp_folder_class tmp;
  int watchdog_wins = 0, main_wins = 0;
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    g_qw_marks = tmp / ("marks_" + std::to_string(run));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      PLAT_set_quit_grace(0.0);
      PLAT_set_quit_keep(qw_keep);
      PLAT_quit_watch_start();
      PLAT_quit_watch_request(SIGTERM);
      // A little more of the frame each run, so the watchdog's wake-up lands on both sides.
      for (volatile int spin = 0; spin < run * 100000; spin = spin + 1) {
      }
      PLAT_quit_begin_orderly();
      qw_mark("main");
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    const std::string marks = TEST_read_file(g_qw_marks);
    if (WEXITSTATUS(status) == 128 + SIGTERM) {
      EXPECT_EQ(marks, "watchdog\n");
      ++watchdog_wins;
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(marks, "main\n");
      ++main_wins;
    }
  }
  EXPECT_EQ(watchdog_wins + main_wins, 40);
}
