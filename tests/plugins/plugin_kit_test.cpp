// The plug-in kit in the installation: the headers the build copies into the generated tree's
// plug-in folder and the dataref list beside them. Every sample plug-in builds from the kit alone
// with the one compiler line the README shows, and a plug-in so built runs in the real program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plugin_test_paths.h"
#include "tests/plugins/datarefs_sample_log.h"
#include "tests/plugins/plugin_program_run.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The README's line, with the kit folder, the source and the library filled in; gives the
// compiler's exit code, its messages in *out.
int pk_build(const std::string& kit, const std::string& source, const std::string& library,
             std::string* out) {
  const std::string log = library + ".log";
  const std::string line = "gcc -shared -fPIC -I " + pp_quoted(kit) + " -o " + pp_quoted(library) +
                           " " + pp_quoted(source) + " > " + pp_quoted(log) + " 2>&1";
  const int status = std::system(line.c_str());
  *out = TEST_read_file(log);
  return status == -1 ? -1 : (status >> 8) & 0xff;
}

TEST(PluginKit, EverySampleBuildsFromTheInstalledKitAlone) {
  for (const char* file : {"corvessa_plugin.h", "avpi_abi.h", "datarefs.txt"})
    EXPECT_TRUE(fs::is_regular_file(std::string(TEST_PLUGIN_KIT) + file)) << file;
  // The kit copied away from the build: nothing of the repository can be found through it.
  temp_folder_class tmp;
  const std::string kit = tmp / "kit";
  fs::copy(TEST_PLUGIN_KIT, kit);
  int built = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(TEST_SAMPLE_DIR)) {
    if (e.path().extension() != ".c") continue;
    SCOPED_TRACE(e.path().filename().string());
    const std::string library = tmp / (e.path().stem().string() + ".so");
    std::string messages;
    EXPECT_EQ(pk_build(kit, e.path().string(), library, &messages), 0) << messages;
    EXPECT_TRUE(fs::is_regular_file(library));
    ++built;
  }
  EXPECT_GT(built, 0) << "no sample plug-in in " << TEST_SAMPLE_DIR;
}

// The datarefs sample built from the kit in the real program: it finds its four names, reads the
// airspeed and NAV 1 every frame, tunes COM 1's standby to NAV 1 and is refused its one write to
// the read-only sound flag, all of which it logs when it stops.
TEST(PluginKit, APlugInBuiltFromTheKitLogsItsReadsInTheProgram) {
  temp_folder_class tmp;
  fs::create_directories(tmp / "build");
  const std::string library = tmp / "build/datarefs_plugin.so";
  std::string messages;
  ASSERT_EQ(pk_build(TEST_PLUGIN_KIT, std::string(TEST_SAMPLE_DIR) + "datarefs_plugin.c", library,
                     &messages),
            0)
      << messages;
  const std::string tree = pp_tree_with_library(tmp, library);
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(pp_run(tmp, tree), 0);

  const std::string log = TEST_read_file(tree + "/Error.out");
  dref_sample_counts_struct c;
  ASSERT_TRUE(DREF_sample_counts(log, &c));
  EXPECT_GT(c.frames, 0);
  EXPECT_EQ(c.readings, c.frames);
  EXPECT_GT(c.nav1, 0);
  EXPECT_EQ(c.com1, c.nav1);
  EXPECT_EQ(c.refused, 1);
}

// The list tells an author what the program does with the sample's names: the line of each, as
// the program served them above (the sound flag refused its write, COM 1's standby took one).
TEST(PluginKit, TheDatarefListDescribesTheNamesTheSampleUses) {
  const std::string list = TEST_read_file(std::string(TEST_PLUGIN_KIT) + "datarefs.txt");
  const struct {
    const char* name;
    const char* type_length_writable;
  } rows[] = {
      {"sim/flightmodel/position/indicated_airspeed", "float\t1\tno\t"},
      {"sim/cockpit/radios/nav1_freq_hz", "int\t1\tyes\t"},
      {"sim/cockpit/radios/com1_stdby_freq_hz", "int\t1\tyes\t"},
      {"sim/operation/sound/has_sound", "int\t1\tno\t"},
      {"sim/flightmodel/position/latitude", "double\t1\tyes\tdegrees\t"},
      {"sim/flightmodel/position/groundspeed", "float\t1\tno\tm/s\t"},
      {"sim/operation/override/override_throttles", "int\t1\tyes\tflag\t"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string head = std::string("\n") + r.name + "\t";
    const size_t at = list.find(head);
    ASSERT_NE(at, std::string::npos);
    const size_t end = list.find('\n', at + 1);
    const std::string line = list.substr(at + 1, end - at - 1);
    EXPECT_EQ(line.compare(head.size() - 1, std::string(r.type_length_writable).size(),
                           r.type_length_writable),
              0)
        << line;
    EXPECT_EQ(list.find(head, at + 1), std::string::npos) << "listed twice";
  }
}

}  // namespace
