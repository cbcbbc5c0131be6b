// The real simulator executable with a plug-in: copied into a copy of the generated tree whose
// plug-in folder holds the build's manager and the events sample, started from another folder
// (it finds its plug-ins from its own location), asked to end once the sample has started. The
// sample is stopped once at the end, after frames of flight, and the program ends normally.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "plugin_test_paths.h"
#include "tests/plugins/datarefs_sample_log.h"
#include "tests/plugins/plugin_program_run.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

TEST(PluginProgram, AviornaStartsThePlugInFromItsOwnFolderAndStopsItAtTheEnd) {
  temp_folder_class tmp;
  const std::string tree = pp_tree_with(tmp, "events_plugin.so");
  ASSERT_FALSE(tree.empty());
  const std::string plugins = tree + "/Resources/plugins/";
  // A manager in the working directory is never the one loaded.
  fs::create_directories(tmp / "Resources/plugins");
  fs::copy_file(std::string(TEST_MODULE_DIR) + "stub_manager.so",
                tmp / "Resources/plugins/AVPI.so");
  EXPECT_EQ(pp_run(tmp, tree), 0);

  const std::string log = TEST_read_file(tree + "/Error.out");
  EXPECT_NE(log.find("Loading the plug-in manager " + plugins + "AVPI.so"), std::string::npos)
      << log;
  EXPECT_NE(log.find("events_plugin.so: events sample started"), std::string::npos) << log;
  const std::string stopped = "events_plugin.so: events sample stopped: ";
  const size_t stop = log.find(stopped);
  ASSERT_NE(stop, std::string::npos) << log;
  EXPECT_EQ(log.find(stopped, stop + stopped.size()), std::string::npos) << log;
  EXPECT_NE(log.find("(last slot 0) flight 1", stop), std::string::npos) << log;
  EXPECT_EQ(log.find("Expected DLL revision"), std::string::npos) << log;
}

// The datarefs sample in the real program: it finds its four names, reads the airspeed and NAV 1
// every frame, tunes COM 1's standby to NAV 1 and is refused its one write to the read-only sound
// flag; the program ends normally.
TEST(PluginProgram, AviornaServesTheDatarefSampleEveryFrame) {
  temp_folder_class tmp;
  const std::string tree = pp_tree_with(tmp, "datarefs_plugin.so");
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(pp_run(tmp, tree), 0);

  const std::string log = TEST_read_file(tree + "/Error.out");
  dref_sample_counts_struct c;
  ASSERT_TRUE(DREF_sample_counts(log, &c));
  const int frames = c.frames, readings = c.readings, nav1 = c.nav1, com1 = c.com1,
            refused = c.refused;
  EXPECT_GT(frames, 0);
  EXPECT_EQ(readings, frames);
  EXPECT_EQ(com1, nav1);
  EXPECT_GT(nav1, 0);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(log.find("Secondary eror"), std::string::npos) << log;
}

}  // namespace
