// The simulator's start-up as a user meets it: from the process's start to the end of the first
// frame in which the trainer flies, on a copy of the generated tree, in a window under SDL's
// offscreen driver with the real clock. Each iteration runs the simulator's own WinMain in a
// child process (a run leaves the process as a program leaves it); the child reports through a
// pipe the time to that frame, the time of each start-up step and the main thread's processor
// time up to that frame (`main_thread_cpu`). The figure is the median total; each step is a
// counter in milliseconds. Ceiling 2 s on two cores (taskset -c 0,1, LP_NUM_THREADS=2), aim 1 s.
// Run: SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null build/bench/bench_sim_startup
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/mnw_struct.h"
#include "core/program.h"
#include "io/version_check.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "platform/sdl_app.h"
#include "sim/aviorna_app.h"
#include "sim/sim_main.h"

namespace {

namespace fs = std::filesystem;
using ss_clock = std::chrono::steady_clock;

std::string ss_tree;  // the copy the runs use
int ss_pipe = -1;
ss_clock::time_point ss_start;
std::string ss_report;
float ss_last_totl = -1.0f;

double ss_since(ss_clock::time_point t) {
  return std::chrono::duration<double>(ss_clock::now() - t).count();
}

void ss_timed_step(const sim_start_step_struct& row) {
  const ss_clock::time_point t = ss_clock::now();
  row.run();
  ss_report += std::string(row.name) + " " + std::to_string(ss_since(t)) + "\n";
}

// Called as each frame's input starts, just after the frame before was swapped.
void ss_frame_hook() {
  const bool flew = ss_last_totl >= 0.0f && mnw.totl_time != ss_last_totl;
  ss_last_totl = mnw.totl_time;
  if (!flew || mnw.top_win != 0 || mnw.paused) return;
  // The main thread's processor time beside the wall time: on a shared machine the wall time
  // carries other programs' load, the processor time mostly not.
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  ss_report += "main_thread_cpu " + std::to_string(cpu.tv_sec + cpu.tv_nsec * 1e-9) + "\n";
  ss_report += "total " + std::to_string(ss_since(ss_start)) + "\n";
  const ssize_t n = write(ss_pipe, ss_report.data(), ss_report.size());
  std::_Exit(n == static_cast<ssize_t>(ss_report.size()) ? 0 : 2);
}

[[noreturn]] void ss_child(ss_clock::time_point start, int pipe_fd) {
  ss_start = start;
  ss_pipe = pipe_fd;
  app_program = PROG_AVIORNA;
  PLAT_set_app_folder_override(ss_tree);
  PLAT_set_frame_hook(ss_frame_hook);
  version_check_set_server("127.0.0.1", 1);  // nothing listens there: refused at once
  sim_start_step_seam = ss_timed_step;
  WinMain(nullptr, nullptr, nullptr, 1);
  std::_Exit(3);  // the program ended before it flew
}

void BM_sim_startup(benchmark::State& state) {
  std::map<std::string, double> steps;
  int runs = 0;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) return state.SkipWithError("no pipe");
    const ss_clock::time_point start = ss_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      ss_child(start, fds[1]);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return state.SkipWithError("the simulator did not reach its first flying frame");
    std::istringstream in(text);
    std::string name;
    double seconds = 0.0, total = -1.0;
    while (in >> name >> seconds) {
      if (name == "total") {
        total = seconds;
      } else {
        steps[name] += seconds;
      }
    }
    state.SetIterationTime(total);
    ++runs;
  }
  for (const auto& [name, seconds] : steps)
    state.counters[name] = benchmark::Counter(seconds * 1000.0 / runs);  // ms
}
// Five start-ups, each its own repetition; CI's smoke run (CORVESSA_BENCH_SMOKE) needs one.
void register_sim_startup() {
  benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark("BM_sim_startup", BM_sim_startup)
                                          ->UseManualTime()
                                          ->Unit(benchmark::kMillisecond)
                                          ->Iterations(1);
  if (!std::getenv("CORVESSA_BENCH_SMOKE")) b->Repetitions(5)->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string generated = BENCH_tree_folder(argv[0]);
  if (generated.empty()) return 1;
  // One copy, outside the timing, which the runs may write into; a stored language, so no run
  // stops at the chooser.
  ss_tree = (fs::temp_directory_path() / ("bench_sim_startup_" + std::to_string(getpid()))).string() + "/";
  fs::remove_all(ss_tree);
  fs::copy(generated, ss_tree, fs::copy_options::recursive);
  char line[64];
  std::snprintf(line, sizeof line, "%6d%6d%6d%6d%6d%6d%12.6f%12.6f", 1024, 768, 32, 0, 0, 1, 0.02,
                0.02);
  std::ofstream(ss_tree + "Resources/Preferences/Corvessa 8 Resolution.prf")
      << "I\n804 version\n" << line;
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("CORVESSA_NO_PACING", "1", 0);
  register_sim_startup();
  const int code = BENCH_run(argc, argv);
  fs::remove_all(ss_tree);
  return code;
}
