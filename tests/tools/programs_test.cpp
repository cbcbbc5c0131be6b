// The five real executables in a copy of the generated installation: each opens its window, runs
// until the system asks it to end, and saves its preferences; without a display each ends with the
// graphics alert and exit code 1, and leaves the resolution file that makes the next start use the
// defaults. The generator's verify pass accepts the tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/test_support.h"

namespace fs = std::filesystem;

static int run(const std::string& command) { return std::system(command.c_str()); }

static std::string shell_quoted(const std::string& s) { return "'" + s + "'"; }

// The exit status of a script's last command, as std::system reports it.
static int exit_code(int status) { return (status >> 8) & 0xff; }

// Runs a bash script kept in the test's folder (no quoting of quotes needed).
static int run_script(const temp_folder_class& tmp, const std::string& script) {
  TEST_write_file(tmp / "run.sh", script);
  return run("bash " + shell_quoted(tmp / "run.sh"));
}

TEST(DefaultData, GeneratedTreeVerifies) {
  EXPECT_EQ(run(shell_quoted(DATAGEN_EXE) + " --verify " + shell_quoted(CORVESSA_TREE) + " > /dev/null"), 0);
}

TEST(DefaultData, VerifyFindsAMissingFolder) {
  temp_folder_class tmp;
  const std::string tree = TEST_copy_generated_tree(tmp / "Corvessa");
  ASSERT_FALSE(tree.empty());
  fs::remove_all(tree + "/Output/movies");
  EXPECT_NE(run(shell_quoted(DATAGEN_EXE) + " --verify " + shell_quoted(tree) + " 2> /dev/null"), 0);
}

namespace {

const char* const kPrograms[] = {"Aviorna", "Geoweave", "Hullcraft", "Meteodesk", "Cambrel"};
const std::string kResolution = "/Resources/Preferences/Corvessa 8 Resolution.prf";

// A copy of the generated tree holding a copy of the program, started from elsewhere: the program
// finds its folder from its own location.
std::string tree_with(const temp_folder_class& tmp, const std::string& program) {
  const std::string tree = tmp / "Corvessa";
  // The simulator and the scenery editor start on Earth; the other programs load no scenery.
  const bool scenery = program == "Aviorna" || program == "Geoweave";
  EXPECT_FALSE(TEST_copy_generated_tree(tree, {scenery ? TEST_MARS_TILES : TEST_SCENERY_FOLDER})
                   .empty());
  fs::copy_file(fs::path(CORVESSA_BIN) / program, fs::path(tree) / program);
  return tree;
}

// The virtual display when the test runs under one, else SDL's offscreen driver, and the software
// rasteriser on the calling thread, frames unpaced. In a sanitizer build the real executables run without the
// exit-time leak check: its tracer itself crashes now and then when a whole program with its
// display threads ends under a loaded machine. Leaks are checked where the same code runs in
// process (the end-to-end GL tests, with the GL driver's suppressions).
std::string display_env() {
  const char* display = std::getenv("DISPLAY");
  const std::string env = "LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=0 CORVESSA_NO_PACING=1 ";
  return display && *display ? env : env + "SDL_VIDEODRIVER=offscreen ";
}

}  // namespace

TEST(Programs, EachRunsUntilTerminatedAndSavesItsPreferences) {
  for (const std::string program : kPrograms) {
    SCOPED_TRACE(program);
    temp_folder_class tmp;
    const std::string tree = tree_with(tmp, program);
    // English already chosen, so no start waits on the language chooser.
    TEST_write_file(tree + kResolution,
                    "I\n804 version\n  1024   768    32     0     0     1    0.020000    0.020000");

    // Started in the background; once its log shows the language texts loaded, SIGTERM asks it to
    // end and the script's status is the program's exit code. The log is followed as it grows
    // (tail stops with the program), looked at every 50 ms: at tail's default of a second, the
    // looking took longer than the programs' starts. The time limit only keeps a program that
    // never gets there from outliving the test.
    const std::string script =
        "cd " + shell_quoted(tmp.path()) + " || exit 90\n" + display_env() +
        "timeout -s KILL 100 " + shell_quoted(tree + "/" + program) + " > /dev/null 2>&1 & pid=$!\n" +
        "grep -m1 -q ' lowest free text index=' < <(tail -s 0.05 --pid=$pid -n +1 -F " +
        shell_quoted(tree + "/Error.out") + " 2> /dev/null)\n"
        "kill -TERM $pid\n"
        "wait $pid\n";
    ASSERT_EQ(exit_code(run_script(tmp, script)), 0);

    const std::string error_out = TEST_read_file(tree + "/Error.out");
    EXPECT_EQ(error_out.rfind("Corvessa Version 8.06 compiled on ", 0), 0u) << error_out.substr(0, 200);
    EXPECT_NE(error_out.find("OpenGL Situation :\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(tree + "/Data.out"));
    EXPECT_EQ(fs::exists(tree + "/Aviorna.out"), program == "Aviorna");

    // The frame periods follow the real clock; the rest is what was read.
    const std::string prefs = TEST_read_file(tree + kResolution);
    const std::string head = "I\n804 version\n  1024   768    32     0     0     1";
    EXPECT_EQ(prefs.rfind(head, 0), 0u) << prefs;
    EXPECT_EQ(prefs.size(), head.size() + 24) << prefs;

    const fs::path main_prefs = fs::path(tree) / "Resources/Preferences/Corvessa 8 Aviorna.prf";
    if (program == "Aviorna") {
      ASSERT_TRUE(fs::exists(main_prefs));
      EXPECT_EQ(fs::file_size(main_prefs), 11498u);
    } else {
      EXPECT_FALSE(fs::exists(main_prefs));
    }
  }
}

TEST(Programs, WithoutADisplayEachEndsWithTheGraphicsAlert) {
  for (const std::string program : kPrograms) {
    SCOPED_TRACE(program);
    temp_folder_class tmp;
    const std::string tree = tree_with(tmp, program);
    TEST_write_file(tree + kResolution,
                    "I\n804 version\n  1280  1024    32     0     2     1    0.020000    0.020000");

    // An X11 display that is not there.
    const std::string script = "cd " + shell_quoted(tmp.path()) + " || exit 90\n" +
                               "{ env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " +
                               shell_quoted(tree + "/" + program) + " > /dev/null 2> " +
                               shell_quoted(tmp / "stderr.txt") + "; } 2> /dev/null\n";
    // A reported failure, not a crash: exit code 1, no signal (a signal would read 128 + n).
    EXPECT_EQ(exit_code(run_script(tmp, script)), 1);

    const char* lines[] = {
        "I could not set up the graphics for Aviorna! I hope your monitor is at 1024x768 or "
        "higher! It must be!",
        "You do not meet the system requirements or you do not have OpenGL drivers or you "
        "entered a bad resolution in Aviorna!",
        "You need at least 256 meg of RAM, 16 meg of VRAM, and OpenGl drivers for your 3-D "
        "accelerator card!",
        "If you reset the resolution, you can try launching Aviorna again, since I am resetting "
        "Aviorna to default resolution now."};
    const std::string error_out = TEST_read_file(tree + "/Error.out");
    const std::string stderr_text = TEST_read_file(tmp / "stderr.txt");
    for (const char* line : lines) {
      EXPECT_NE(error_out.find(std::string(line) + "\n"), std::string::npos) << line;
      EXPECT_NE(stderr_text.find(line), std::string::npos) << line;
    }
    // The log was flushed and closed: the alert's four lines end it, but for the simulator's two
    // position lines.
    const std::string report =
        std::string(lines[0]) + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n";
    const size_t at = error_out.rfind(report);
    ASSERT_NE(at, std::string::npos);
    const std::string rest = error_out.substr(at + report.size());
    if (program == "Aviorna") {
      EXPECT_TRUE(std::regex_match(rest, std::regex("lat sou=[^\n]*\nlon wes=[^\n]*\n"))) << rest;
    } else {
      EXPECT_EQ(rest, "");
    }

    // The byte-order letter and version -999: the next start refuses it and takes the defaults.
    const std::string header = TEST_read_file(tree + kResolution);
    ASSERT_EQ(header.size(), 5u);
    EXPECT_EQ(header[0], 'i');
    std::int32_t version = 0;
    std::memcpy(&version, header.data() + 1, 4);
    EXPECT_EQ(version, -999);
    EXPECT_FALSE(fs::exists(tree + "/Resources/Preferences/Corvessa 8 Aviorna.prf"));
  }
}
