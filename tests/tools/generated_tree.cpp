#include "tests/tools/generated_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"

std::string TOOLS_generated_tree(const temp_folder_class& tmp, const char* name) {
  namespace fs = std::filesystem;
  static temp_folder_class made;
  static const std::string fault = DATAGEN_make(made / "tree");
  EXPECT_EQ(fault, "");
  const std::string tree = tmp / name;
  std::error_code ec;
  fs::copy(made / "tree", tree, fs::copy_options::recursive, ec);
  EXPECT_FALSE(ec) << ec.message();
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
