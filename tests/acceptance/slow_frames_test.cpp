// Aviorna on a starved processor: once its forward view is up, the program is moved onto one
// processor at the lowest priority, beside a busy process at normal priority, as a user's shell
// could do to it (renice, taskset) on a machine busy with other work. Each frame then takes
// seconds. File > Quit, Ctrl+C in the terminal and a supervisor's SIGTERM still end the run, and
// every run leaves its flight in the logbook.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/program.h"
#include "tests/acceptance/support/menu_walk.h"
#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/x_session.h"
#include "tests/support/test_support.h"

namespace {

const char* const kSfLogbook = "Output/logbooks/Aviorna Pilot.txt";
// Only ends the wait for a program that never goes.
constexpr double kSfExitLimitS = 180.0;
// What "Error.out" says when the quit watchdog, not the frame loop, ended the run.
const char* const kSfWatchdogLine = "A quit was asked for while a frame held the program";

// The forward view: the sky over the panel.
bool sf_forward_view(const acc_image_struct& s) {
  const unsigned char* sky = s.px(512, 740);
  return sky[2] > sky[0] + 20 && sky[0] > 100;
}

int sf_logbook_flights(const std::string& text) {
  int flights = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string marker, date, departure;
    if (words >> marker >> date >> departure && marker == "2" && departure == "KSBD") ++flights;
  }
  return flights;
}

// The squeeze: every thread of the program (threads started later inherit it) on one processor
// at nice 19, and a process of the test's own spinning there at nice 0, which takes all but a
// small share of that processor. Ended with the object.
class sf_squeeze_class {
 public:
  explicit sf_squeeze_class(pid_t program) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    if (sched_getaffinity(0, sizeof mine, &mine) != 0) return;
    int cpu = 0;
    while (cpu < CPU_SETSIZE && !CPU_ISSET(cpu, &mine)) ++cpu;
    if (cpu == CPU_SETSIZE) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    hog_ = fork();
    if (hog_ == 0) {
      sched_setaffinity(0, sizeof one, &one);
      for (volatile unsigned spin = 0;; spin = spin + 1) {
      }
    }
    if (hog_ < 0) return;
    std::error_code ec;
    int threads = 0;
    for (const auto& task : std::filesystem::directory_iterator(
             "/proc/" + std::to_string(program) + "/task", ec)) {
      const pid_t tid = static_cast<pid_t>(std::stol(task.path().filename().string()));
      // Both are per thread on Linux, so each thread is moved by its own id.
      if (sched_setaffinity(tid, sizeof one, &one) == 0 && setpriority(PRIO_PROCESS, tid, 19) == 0)
        ++threads;
    }
    ok_ = threads > 0;
  }
  ~sf_squeeze_class() {
    if (hog_ <= 0) return;
    kill(hog_, SIGKILL);
    waitpid(hog_, nullptr, 0);
  }
  sf_squeeze_class(const sf_squeeze_class&) = delete;
  sf_squeeze_class& operator=(const sf_squeeze_class&) = delete;
  bool ok() const { return ok_; }

 private:
  pid_t hog_ = -1;
  bool ok_ = false;
};

enum sf_quit_enum { SF_FILE_QUIT, SF_CTRL_C, SF_SIGTERM };

struct sf_case_struct {
  const char* name;
  sf_quit_enum how;
};

}  // namespace

TEST(AviornaSlowFrames, QuitAndSignalsEndTheRunWithTheFlightKept) {
  acc_run_struct run("Aviorna", {TEST_MARS_TILES});
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));

  const std::string logbook = run.program.tree() + kSfLogbook;
  const std::string error_out = run.program.tree() + "Error.out";
  const sf_case_struct cases[] = {{"File > Quit", SF_FILE_QUIT},
                                  {"Ctrl+C", SF_CTRL_C},
                                  {"SIGTERM", SF_SIGTERM}};
  int flights = 0;
  for (const sf_case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    if (flights > 0) ASSERT_TRUE(run.program.start(run.server.display()));
    run.interrupt = ACC_answer_boxes(run.program, std::string("slow_frames_") + c.name);
    ASSERT_TRUE(run.wait_until("the forward view", sf_forward_view));
    sf_squeeze_class squeeze(run.program.pid());
    ASSERT_TRUE(squeeze.ok());
    int sig = 0;
    if (c.how == SF_FILE_QUIT) {
      ASSERT_TRUE(ACC_choose_menu(run, PROG_AVIORNA, {"File", "Quit"}));
    } else {
      sig = c.how == SF_CTRL_C ? SIGINT : SIGTERM;
      ASSERT_TRUE(run.program.send_signal(sig));
    }
    ASSERT_TRUE(run.program.wait_exit(kSfExitLimitS)) << "Aviorna did not end\n"
                                                      << run.program.log();
    ++flights;

    // A quit the frame loop took ends normally; a signal that found a frame holding the program
    // ends through the watchdog, with the signal's code, after the same saving.
    const int status = run.program.exit_status();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n"
                                   << run.program.log();
    const int code = WEXITSTATUS(status);
    const bool by_watchdog = sig != 0 && code == 128 + sig;
    EXPECT_TRUE(code == 0 || by_watchdog) << "exit code " << code << "\n" << run.program.log();
    EXPECT_EQ(TEST_read_file(error_out).find(kSfWatchdogLine) != std::string::npos, by_watchdog)
        << TEST_read_file(error_out);
    const std::string text = TEST_read_file(logbook);
    EXPECT_EQ(sf_logbook_flights(text), flights) << text;
  }
}
