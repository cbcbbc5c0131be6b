// Helpers shared by the test programs.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/alert.h"

// A fatal alert, thrown by the catcher's display instead of ending the process.
struct test_fatal_struct {
  alert_report_struct report;
};

// While it lives, a fatal alert leaves the code that raised it as test_fatal_struct.
class test_fatal_catcher_class {
 public:
  test_fatal_catcher_class()
      : previous_(MACIBM_set_alert_display([](const alert_report_struct& r) {
          if (r.type == ALERT_FATAL) throw test_fatal_struct{r};
        })) {}
  ~test_fatal_catcher_class() { MACIBM_set_alert_display(previous_); }
  test_fatal_catcher_class(const test_fatal_catcher_class&) = delete;
  test_fatal_catcher_class& operator=(const test_fatal_catcher_class&) = delete;

 private:
  alert_display_fn previous_;
};

// The report of the fatal alert f ends in, or nothing when f returns.
template <class F>
std::optional<alert_report_struct> TEST_fatal_of(F&& f) {
  test_fatal_catcher_class catcher;
  try {
    f();
  } catch (const test_fatal_struct& e) {
    in_alert = 0;  // the alert never returned to clear its mark
    return e.report;
  }
  return std::nullopt;
}

// A fresh folder for one test, with a trailing '/'; removed when the object goes.
// The folder that holds every temporary folder of this test process, removed when the process
// ends. A death test's child process finds its parent's (named after the parent's process id).
std::string TEST_temp_root();

class temp_folder_class {
 public:
  temp_folder_class();
  ~temp_folder_class();
  temp_folder_class(const temp_folder_class&) = delete;
  temp_folder_class& operator=(const temp_folder_class&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// Records every non-fatal alert shown while it lives instead of printing it.
class alert_recorder_class {
 public:
  alert_recorder_class();
  ~alert_recorder_class();
  alert_recorder_class(const alert_recorder_class&) = delete;
  alert_recorder_class& operator=(const alert_recorder_class&) = delete;
  const std::vector<alert_report_struct>& alerts() const;
  void clear();

 private:
  alert_display_fn previous_;
};

// Copies the installation tree at `from` to the new folder `to`: its folders and the bytes of every
// file in them (a link is copied as the file it names), so that what a test writes lands in its
// own copy and never in the tree the build generated. The files beside the folders are left
// behind, but for the generated weather reports "METAR.rwx": the data lives in the folders, while
// the build puts the programs there and a program run there leaves its logs. Fails the test and returns false when `from` holds no installation.
bool TEST_copy_tree(const std::string& from, const std::string& to);
// The same, leaving out the named folders (paths relative to the tree, '/' separators) and all
// below them: a program's test copies no more than the program reads (no tiles of the planet it
// does not start on, no scenery for a program that loads none).
bool TEST_copy_tree(const std::string& from, const std::string& to,
                    const std::vector<std::string>& leave_out);

// Copies only the named folders of the installation tree at `from` (paths relative to it, '/'
// separators), each whole with every file and folder in it, to the same places below `to`; for
// tests that read a small part of a large tree. Fails the test and returns false when `from` holds
// no installation or a named folder is missing.
// Folders named in `leave_out` (relative to the tree) are not copied, nor anything below them.
bool TEST_copy_tree_folders(const std::string& from, const std::string& to,
                            const std::vector<std::string>& folders,
                            const std::vector<std::string>& leave_out = {});

#ifdef CORVESSA_TREE
// The named folders of the build's generated tree, copied below `to`; `to`, or empty on failure.
inline std::string TEST_copy_generated_folders(const std::string& to,
                                               const std::vector<std::string>& folders,
                                               const std::vector<std::string>& leave_out = {}) {
  return TEST_copy_tree_folders(CORVESSA_TREE, to, folders, leave_out) ? to : std::string();
}

// A copy of the build's generated tree (the default_data target) at `to`; `to`, or empty when the
// copy failed.
inline std::string TEST_copy_generated_tree(const std::string& to) {
  return TEST_copy_tree(CORVESSA_TREE, to) ? to : std::string();
}
// A copy of the generated tree without the named folders.
inline std::string TEST_copy_generated_tree(const std::string& to,
                                            const std::vector<std::string>& leave_out) {
  return TEST_copy_tree(CORVESSA_TREE, to, leave_out) ? to : std::string();
}
#endif

// The folders of the generated tree that whole-program tests leave out: the default scenery
// package, which only the simulator and the scenery editor load, and each planet's tiles in it.
inline constexpr const char* TEST_SCENERY_FOLDER = "Resources/default scenery";
inline constexpr const char* TEST_MARS_TILES = "Resources/default scenery/Corvessa Default/Mars nav data";
inline constexpr const char* TEST_EARTH_TILES =
    "Resources/default scenery/Corvessa Default/Earth nav data";

// Whole file as bytes, and writing one; for fixtures made in code.
std::string TEST_read_file(const std::string& path);
void TEST_write_file(const std::string& path, const std::string& bytes);
