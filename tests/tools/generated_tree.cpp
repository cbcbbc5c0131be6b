#include "tests/tools/generated_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

std::string TOOLS_generated_tree(const temp_folder_class& tmp, const char* name) {
  namespace fs = std::filesystem;
  // The build ran this build's generator into its tree (this program depends on that target).
  // What the generator writes - its folders and the files of its table - copied from there holds
  // a fresh run's bytes in a fraction of a run's time, and leaves out whatever the programs wrote
  // there when they were run in it.
  const std::string tree = tmp / name;
  std::error_code ec;
  for (const std::string& folder : DATAGEN_folders()) {
    fs::create_directories(fs::path(tree) / folder, ec);
    EXPECT_FALSE(ec) << folder << ": " << ec.message();
  }
  for (const datagen_file_struct& f : DATAGEN_file_table()) {
    const fs::path from = DATAGEN_tree_path(CORVESSA_TREE, f.path);
    const fs::path to = DATAGEN_tree_path(tree, f.path);
    fs::create_directories(to.parent_path(), ec);
    fs::copy_file(from, to, ec);
    EXPECT_FALSE(ec) << from << ": " << ec.message() << " (build the default_data target)";
  }
  return tree;
}

std::string TOOLS_joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  return all;
}

void TOOLS_edit_line(const std::string& path, const std::string& start,
                     const std::string& replacement) {
  std::string text = TEST_read_file(path);
  const size_t at = text.find("\n" + start);
  ASSERT_NE(at, std::string::npos) << start << " in " << path;
  const size_t end = text.find('\n', at + 1);
  text.replace(at + 1, end - at, replacement.empty() ? "" : replacement + "\n");
  TEST_write_file(path, text);
}
