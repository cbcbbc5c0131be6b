// Helpers shared by the test programs.
#include "tests/support/test_support.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include "core/program.h"

// Tests run as the simulator unless a test switches to another program.
int app_program = PROG_AVIORNA;

namespace {

// Every temporary folder of a test process sits in one root that the process removes at exit,
// named after the process. A death test's child process (started anew or forked) dies before its
// destructors run; it takes its parent's root, so what it leaves goes with its parent's root. The
// name is derived rather than passed in the environment, which a whole-program run's child is to
// have as a user's start has it.
class temp_root_class {
 public:
  temp_root_class() {
    namespace fs = std::filesystem;
    const auto named = [](pid_t pid) {
      return fs::temp_directory_path() / ("corvessa_test_" + std::to_string(pid));
    };
    // A child started anew carries the death-test flag; a forked one is known to GoogleTest (which
    // answers for the style chosen now, and a child may choose it only later). A parent that made
    // no temporary folder before its death test has no root to share.
    const bool child = !GTEST_FLAG_GET(internal_run_death_test).empty() ||
                       ::testing::internal::InDeathTestChild();
    path_ = named(::getppid());
    if (child && fs::is_directory(path_)) return;
    path_ = named(::getpid());
    fs::remove_all(path_);
    fs::create_directories(path_);
    owner_ = ::getpid();
  }
  // A forked death-test child that calls exit() runs this too: only the creating process removes.
  ~temp_root_class() {
    if (owner_ != ::getpid()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  pid_t owner_ = -1;
};

const std::filesystem::path& temp_root() {
  static temp_root_class root;
  return root.path();
}

}  // namespace

std::string TEST_temp_root() { return temp_root().string() + "/"; }

temp_folder_class::temp_folder_class() {
  static std::atomic<int> counter{0};
  namespace fs = std::filesystem;
  fs::path base = temp_root() / (std::to_string(std::random_device{}()) + "_" +
                                 std::to_string(counter++));
  fs::remove_all(base);
  fs::create_directories(base);
  path_ = base.string() + "/";
}

temp_folder_class::~temp_folder_class() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

static std::vector<alert_report_struct> g_recorded;

static void record_alert(const alert_report_struct& report) { g_recorded.push_back(report); }

alert_recorder_class::alert_recorder_class() {
  g_recorded.clear();
  previous_ = MACIBM_set_alert_display(record_alert);
}

alert_recorder_class::~alert_recorder_class() { MACIBM_set_alert_display(previous_); }

const std::vector<alert_report_struct>& alert_recorder_class::alerts() const { return g_recorded; }

void alert_recorder_class::clear() { g_recorded.clear(); }

// The one data file the generator writes beside the programs: the weather reports, where the
// simulator's download puts them.
constexpr const char* kShippedTopFile = "METAR.rwx";

bool TEST_copy_tree(const std::string& from, const std::string& to) {
  return TEST_copy_tree(from, to, {});
}

bool TEST_copy_tree(const std::string& from, const std::string& to,
                    const std::vector<std::string>& leave_out) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(from) / "Resources/bitmaps/interface.png", ec)) {
    ADD_FAILURE() << "no generated tree at " << from << ": build the default_data target";
    return false;
  }
  const fs::path source = fs::canonical(from), target = fs::absolute(to);
  if (target.lexically_relative(source).native().rfind("..", 0) != 0) {
    ADD_FAILURE() << "a copy of " << from << " cannot go inside it: " << to;
    return false;
  }
  fs::create_directories(target);
  for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path rel = it->path().lexically_relative(source);
    const fs::path dest = target / rel;
    if (it->is_directory() &&
        std::find(leave_out.begin(), leave_out.end(), rel.generic_string()) != leave_out.end()) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory()) {
      fs::create_directories(dest);
    } else if (it->is_regular_file() &&
               (rel.has_parent_path() || rel.generic_string() == kShippedTopFile)) {
      fs::copy_file(it->path(), dest, fs::copy_options::overwrite_existing);
    }
  }
  return true;
}

bool TEST_copy_tree_folders(const std::string& from, const std::string& to,
                            const std::vector<std::string>& folders,
                            const std::vector<std::string>& leave_out) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(from) / "Resources/bitmaps/interface.png", ec)) {
    ADD_FAILURE() << "no generated tree at " << from << ": build the default_data target";
    return false;
  }
  for (const std::string& folder : folders) {
    const fs::path source = fs::path(from) / folder, target = fs::path(to) / folder;
    if (!fs::is_directory(source, ec)) {
      ADD_FAILURE() << "no folder " << folder << " in " << from;
      return false;
    }
    fs::create_directories(target);
    for (auto it = fs::recursive_directory_iterator(source, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      const fs::path rel = it->path().lexically_relative(fs::path(from));
      if (it->is_directory() && std::find(leave_out.begin(), leave_out.end(),
                                          rel.generic_string()) != leave_out.end()) {
        it.disable_recursion_pending();
        continue;
      }
      const fs::path dest = fs::path(to) / rel;
      if (it->is_directory()) fs::create_directories(dest, ec);
      else fs::copy_file(it->path(), dest, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) {
      ADD_FAILURE() << "cannot copy " << folder << ": " << ec.message();
      return false;
    }
  }
  return true;
}

std::string TEST_read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void TEST_write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
