// The five programs run in a freshly generated installation: each starts, writes its logs and the
// shared resolution preferences, and exits cleanly. The generator's verify pass accepts the tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

namespace fs = std::filesystem;

static int run(const std::string& command) { return std::system(command.c_str()); }

static std::string shell_quoted(const std::string& s) { return "'" + s + "'"; }

TEST(DefaultData, GeneratedTreeVerifies) {
  EXPECT_EQ(run(shell_quoted(DATAGEN_EXE) + " --verify " + shell_quoted(CORVESSA_TREE) + " > /dev/null"), 0);
}

TEST(DefaultData, VerifyFindsAMissingFolder) {
  temp_folder_class tmp;
  std::string tree = tmp / "Corvessa";
  ASSERT_EQ(run(shell_quoted(DATAGEN_EXE) + " " + shell_quoted(tree)), 0);
  fs::remove_all(tree + "/Output/movies");
  EXPECT_NE(run(shell_quoted(DATAGEN_EXE) + " --verify " + shell_quoted(tree) + " 2> /dev/null"), 0);
}

TEST(Programs, EachStartsAndShutsDownInAGeneratedTree) {
  const std::string resolution_line =
      "  1024   768    32     0    -1     1    0.020000    0.020000";
  ASSERT_EQ(resolution_line.size(), 60u);

  for (const char* program : {"Aviorna", "Geoweave", "Hullcraft", "Meteodesk", "Cambrel"}) {
    SCOPED_TRACE(program);
    temp_folder_class tmp;
    std::string tree = tmp / "Corvessa";
    ASSERT_EQ(run(shell_quoted(DATAGEN_EXE) + " " + shell_quoted(tree)), 0);
    fs::copy_file(fs::path(CORVESSA_BIN) / program, fs::path(tree) / program);

    // Started from elsewhere: the program finds its folder from its own location.
    ASSERT_EQ(run("cd " + shell_quoted(tmp.path()) + " && " + shell_quoted(tree + "/" + program)), 0);

    std::string error_out = TEST_read_file(tree + "/Error.out");
    EXPECT_EQ(error_out.rfind("Corvessa Version 8.06 compiled on ", 0), 0u) << error_out;
    EXPECT_TRUE(fs::exists(tree + "/Data.out"));
    EXPECT_EQ(fs::exists(tree + "/Aviorna.out"), std::string(program) == "Aviorna");

    std::string prefs =
        TEST_read_file(tree + "/Resources/Preferences/Corvessa 8 Resolution.prf");
    EXPECT_EQ(prefs, "I\n804 version\n" + resolution_line);

    // A second start reads the file back and writes it unchanged.
    ASSERT_EQ(run(shell_quoted(tree + "/" + program)), 0);
    EXPECT_EQ(TEST_read_file(tree + "/Resources/Preferences/Corvessa 8 Resolution.prf"), prefs);
  }
}
