// A temporary folder that a death test's child shares with its parent.
//
// The threadsafe death-test style runs the child as a new process that repeats the test from its
// start, so a temp_folder_class would give the child a folder of its own. This folder's name is
// derived from the running test instead, inside the test process's temporary root, which the
// child inherits: the parent makes it empty, the child finds it with what the parent put there,
// and what the child leaves is there for the parent to check. Other test processes, even of the
// same test, have roots of their own.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

class death_folder_class {
 public:
  // Selects the threadsafe style, which the test's death tests then use too: the worker pool
  // and the GL driver run threads, so a child is never a fork of a running parent.
  death_folder_class() {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = std::string(info->test_suite_name()) + "." + info->name();
    path_ = TEST_temp_root() + "death_" + test + "/";
    if (in_parent()) {
      std::filesystem::remove_all(path_);
      std::filesystem::create_directories(path_);
    }
  }
  ~death_folder_class() {
    std::error_code ec;
    if (in_parent()) std::filesystem::remove_all(path_, ec);
  }
  death_folder_class(const death_folder_class&) = delete;
  death_folder_class& operator=(const death_folder_class&) = delete;

  // True in the parent: the place to prepare what the child is to find. A child started anew
  // carries the death-test flag whatever style it has chosen so far; a forked one is known to
  // GoogleTest.
  static bool in_parent() {
    return GTEST_FLAG_GET(internal_run_death_test).empty() &&
           !::testing::internal::InDeathTestChild();
  }

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};
