// A temporary folder that a death test's child shares with its parent.
//
// The threadsafe death-test style runs the child as a new process that repeats the test from its
// start, so a temp_folder_class would give the child a folder of its own. This folder's name is
// derived from the running test and the build instead: the parent makes it empty, the child finds
// it with what the parent put there, and what the child leaves is there for the parent to check.
// A test of one name never runs twice at once in one test program of one build.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class death_folder_class {
 public:
  // Selects the threadsafe style, which the test's death tests then use too: the worker pool
  // and the GL driver run threads, so a child is never a fork of a running parent.
  death_folder_class() {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = std::string(info->test_suite_name()) + "." + info->name();
    // The test program too: programs of the same build may hold tests of the same name.
    const std::vector<std::string> argv = ::testing::internal::GetArgvs();
    const size_t build =
        std::hash<std::string>{}(std::string(CORVESSA_TREE) + "|" + (argv.empty() ? "" : argv[0]));
    path_ = (std::filesystem::temp_directory_path() /
             ("corvessa_death_" + std::to_string(build) + "_" + test))
                .string() +
            "/";
    if (!::testing::internal::InDeathTestChild()) {
      std::filesystem::remove_all(path_);
      std::filesystem::create_directories(path_);
    }
  }
  ~death_folder_class() {
    std::error_code ec;
    if (!::testing::internal::InDeathTestChild()) std::filesystem::remove_all(path_, ec);
  }
  death_folder_class(const death_folder_class&) = delete;
  death_folder_class& operator=(const death_folder_class&) = delete;

  // True in the parent: the place to prepare what the child is to find.
  static bool in_parent() { return !::testing::internal::InDeathTestChild(); }

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};
