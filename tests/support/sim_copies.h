// Copies of the simulator that a whole-program run starts beside itself, each as a person starts
// it: the built program put into a tree of its own and started there by a script, on a loopback
// address of its own (CORVESSA_NET_BIND) and with the tests' quiet sound and loopback-only
// network. The script writes its process id to "script pid" and, once the copy has ended, the
// copy's exit code to "exit code", both in the copy's tree. The copy's preferences are the run's
// settings with the copy's own, saved where the copy reads them at its start.
// Header-only; for the simulator's whole-program tests (GoogleTest, the simulator's records).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/prefs_io.h"
#include "core/ren_struct.h"
#include "sim/prefs_sim.h"
#include "sim/stg_struct.h"
#include "tests/support/test_support.h"

// Single quotes around a path for the shell.
inline std::string TEST_sim_copy_quoted(const std::string& path) {
  std::string out = "'";
  for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The program built in `bin` put into `tree`, beside the script that starts it there bound to
// `ip`; a copy nobody quits is killed after `limit_s` seconds. Without a display it draws
// offscreen.
inline void TEST_sim_copy_prepare(const std::string& tree, const std::string& bin,
                                  const std::string& ip, int limit_s) {
  std::filesystem::copy_file(std::filesystem::path(bin) / "Aviorna",
                             std::filesystem::path(tree) / "Aviorna");
  const std::string rc = tree + "/exit code";
  const char* display = std::getenv("DISPLAY");
  TEST_write_file(
      tree + "/run.sh",
      // The death test's status pipe is not the copy's to hold open: the test ends when the run
      // that started it ends.
      "for fd in $(ls /proc/$$/fd); do [ \"$fd\" -gt 2 ] && eval \"exec $fd>&-\"; done\n"
      "echo $$ > " + TEST_sim_copy_quoted(tree + "/script pid") + "\n" +
      "cd " + TEST_sim_copy_quoted(tree) + " || exit 90\n" +
      "LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null "
      "CORVESSA_LOOPBACK_ONLY=1 CORVESSA_NET_BIND=" + ip + " " +
      (display && *display ? "" : "SDL_VIDEODRIVER=offscreen ") + "timeout -s KILL " +
      std::to_string(limit_s) + " ./Aviorna > /dev/null 2>&1\n" +
      "echo $? > " + TEST_sim_copy_quoted(rc + ".part") + " && mv " +
      TEST_sim_copy_quoted(rc + ".part") + " " + TEST_sim_copy_quoted(rc) + "\n");
}

// Starts the copy's script in the background; false when the shell would not.
inline bool TEST_sim_copy_start(const std::string& tree) {
  return std::system(("bash " + TEST_sim_copy_quoted(tree + "/run.sh") + " &").c_str()) == 0;
}

// Waits up to two minutes for the copy's script to end; the copy must have ended with 0 and its
// log must refuse nothing.
inline void TEST_sim_copy_expect_ended(const std::string& tree) {
  const std::string pid = TEST_read_file(tree + "/script pid");
  ASSERT_FALSE(pid.empty()) << tree;
  std::system(
      ("timeout 120 tail --pid=" + pid.substr(0, pid.find('\n')) + " -f /dev/null").c_str());
  EXPECT_EQ(TEST_read_file(tree + "/exit code"), "0\n") << tree;
  const std::string error_out = TEST_read_file(tree + "/Error.out");
  EXPECT_EQ(error_out.find("Refused"), std::string::npos) << tree << ":\n" << error_out;
}

// The run's settings changed by `configure` saved as the preferences file `prefs_path`; the run's
// own network, drawing and data-set settings are put back. True when the file was saved.
inline bool TEST_sim_copy_save_prefs(const std::string& prefs_path,
                                     const std::function<void()>& configure) {
  const inet_struct keep_net = net;
  const stg_struct keep_stg = stg;
  const ren_struct keep_ren = ren;
  int keep_binet[MNW_DATA_SETS];
  std::copy(std::begin(mnw.Binet), std::end(mnw.Binet), keep_binet);
  configure();
  const int saved = handle_prefs(PRF_MAIN, PREF_WRITE, prefs_path);
  net = keep_net;
  stg = keep_stg;
  ren = keep_ren;
  std::copy(std::begin(keep_binet), std::end(keep_binet), mnw.Binet);
  return saved == 1;
}

// The distance in metres between two places a few kilometres apart.
inline double TEST_sim_copy_metres(double lat1, double lon1, double lat2, double lon2) {
  const double dlat = (lat1 - lat2) * 111120.0;
  const double dlon = (lon1 - lon2) * 111120.0 * std::cos(lat1 * M_PI / 180.0);
  return std::sqrt(dlat * dlat + dlon * dlon);
}
