// The real simulator executable with a plug-in, in a fresh process: a copy of the generated tree
// whose plug-in folder holds the build's manager and one plug-in, the program started from
// another folder and asked to end once its log shows the default aircraft loaded.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "plugin_test_paths.h"
#include "tests/support/test_support.h"

inline std::string pp_quoted(const std::string& s) { return "'" + s + "'"; }

// A copy of the generated tree in `tmp` with the program, the build's manager and the plug-in
// library `plugin` (a path) in its plug-in folder, at 1024 x 768; gives the tree.
inline std::string pp_tree_with_library(const temp_folder_class& tmp, const std::string& plugin) {
  namespace fs = std::filesystem;
  const std::string tree = tmp / "Corvessa";
  if (TEST_copy_generated_tree(tree, {TEST_MARS_TILES}).empty()) return "";
  fs::copy_file(fs::path(CORVESSA_BIN) / "Aviorna", fs::path(tree) / "Aviorna");
  const std::string plugins = tree + "/Resources/plugins/";
  fs::create_directories(plugins);
  fs::copy_file(TEST_AVPI_MODULE, plugins + "AVPI.so", fs::copy_options::overwrite_existing);
  fs::copy_file(plugin, plugins + fs::path(plugin).filename().string());
  TEST_write_file(tree + "/Resources/Preferences/Corvessa 8 Resolution.prf",
                  "I\n804 version\n  1024   768    32     0     0     1    0.020000    0.020000");
  return tree;
}

// The same with the build's sample `sample` (a file name of the test modules).
inline std::string pp_tree_with(const temp_folder_class& tmp, const std::string& sample) {
  return pp_tree_with_library(tmp, std::string(TEST_MODULE_DIR) + sample);
}

// The virtual display when the test runs under one, else SDL's offscreen driver. Once the log
// shows a second of flight after the sample's start, SIGTERM asks the program to end as File >
// Quit would; gives the program's exit code.
inline int pp_run(const temp_folder_class& tmp, const std::string& tree) {
  const char* display = std::getenv("DISPLAY");
  const std::string env = std::string("LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=0 ") +
                          "CORVESSA_NO_PACING=1 ALSOFT_DRIVERS=null " +
                          (display && *display ? "" : "SDL_VIDEODRIVER=offscreen ");
  const std::string script =
      "cd " + pp_quoted(tmp.path()) + " || exit 90\n" + env + "timeout -s KILL 100 " +
      pp_quoted(tree + "/Aviorna") + " > /dev/null 2>&1 & pid=$!\n" +
      "grep -m1 -q 'Corvessa Default' < <(tail -s 0.05 --pid=$pid -n +1 -F " +
      pp_quoted(tree + "/Error.out") +
      " 2> /dev/null)\n"
      "kill -TERM $pid\n"
      "wait $pid\n";
  TEST_write_file(tmp / "run.sh", script);
  const int status = std::system(("bash " + pp_quoted(tmp / "run.sh")).c_str());
  return (status >> 8) & 0xff;
}
