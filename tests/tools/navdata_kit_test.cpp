// The navigation-data kit alone: both airport files made into a small tree, checked, and damaged
// one way at a time. The whole tree's checks live in datagen_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/nav_data_struct.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"

namespace {

std::vector<const datagen_file_struct*> nav_t_files() {
  std::vector<const datagen_file_struct*> files;
  for (const datagen_file_struct& f : DATAGEN_file_table())
    if (f.checks & DG_CHECK_AIRPORTS) files.push_back(&f);
  return files;
}

std::string nav_t_make(const std::string& tree) {
  for (const datagen_file_struct* f : nav_t_files()) {
    std::filesystem::create_directories(
        std::filesystem::path(DATAGEN_tree_path(tree, f->path)).parent_path());
    const std::string fault = f->make(tree, *f);
    if (!fault.empty()) return fault;
  }
  return "";
}

std::vector<std::string> nav_t_verify(const std::string& tree) {
  std::vector<std::string> faults;
  for (const datagen_file_struct* f : nav_t_files()) DATAGEN_verify_airports(tree, *f, &faults);
  return faults;
}

// Replaces the first `from` in the Earth file.
void nav_t_edit(const std::string& tree, const std::string& from, const std::string& to) {
  const std::string path = DATAGEN_tree_path(tree, nav_t_files()[0]->path);
  std::string text = TEST_read_file(path);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  TEST_write_file(path, text);
}

TEST(NavdataKit, AirportFilesVerifyAndNameEachDamage) {
  global_guard_class guard;
  temp_folder_class tmp;
  ASSERT_EQ(nav_t_files().size(), 2u);
  const std::string a = tmp / "a", b = tmp / "b";
  ASSERT_EQ(nav_t_make(a), "");
  ASSERT_EQ(nav_t_make(b), "");
  EXPECT_TRUE(nav_t_verify(a).empty()) << nav_t_verify(a)[0];
  for (const datagen_file_struct* f : nav_t_files())
    EXPECT_TRUE(TEST_read_file(DATAGEN_tree_path(a, f->path)) ==
                TEST_read_file(DATAGEN_tree_path(b, f->path)))
        << f->path;

  struct {
    const char* name;
    std::string from, to;
  } damages[] = {
      {"KSBD removed", " KSBD ", " KSBX "},
      {"runway number duplicated", " xA1 ", " 06  "},
      {"beacon moved", "18   34.099998  -117.241997", "18   35.099998  -116.241997"},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.name);
    const std::string tree = tmp / d.name;
    ASSERT_EQ(nav_t_make(tree), "");
    nav_t_edit(tree, d.from, d.to);
    const std::vector<std::string> faults = nav_t_verify(tree);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind(nav_t_files()[0]->path + ": ", 0), 0u) << faults[0];
  }
}

}  // namespace
