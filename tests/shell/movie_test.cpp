// The movie recorder without a window: frame timing, take names, starting and stopping, and the
// failures that must leave the program running.
#include "shell/movie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "platform/movie.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Lists a folder in sorted order, because a directory iterator gives the names in no fixed order
// and the tests compare whole lists.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

int g_waits = 0;
// Stands in for the pause at the start of a recording, so the tests do not really wait. It checks
// the length asked for and counts the calls.
void count_wait(double seconds) {
  EXPECT_EQ(seconds, 1.0);
  ++g_waits;
}

class MovieRecorder : public ::testing::Test {
 protected:
  // As a member it is built before SetUp changes the globals and destroyed after TearDown has run.
  global_guard_class guard_;
  void SetUp() override {
    // Names without a full path are resolved against this folder, so the takes of each test land
    // in its own temporary folder.
    app_path = tmp_.path();
    stl.movie_entered_path = "untitled";
    stl.movie_actual_path.clear();
    mnw.movie_take = 0;
    mnw.movie_dx = 320;
    mnw.movie_dy = 240;
    mnw.movie_framerate = 20.0f;
    mnw.x_res_now = 1024;
    mnw.y_res_now = 768;
    // The tests move this clock by hand. A recording started now has an age of real_time - 5.
    mnw.real_time = 5.0f;
    g_waits = 0;
    MOV_set_start_wait(count_wait);
    MOV_init();
  }
  void TearDown() override {
    // Finishes a recording that a test left open, before the temporary folder is removed.
    MOV_close();
    MOV_init();
    MOV_set_start_wait(nullptr);
    PLAT_movie_set_encoder_absent(false);
  }

  temp_folder_class tmp_;
};

}  // namespace

TEST(MovieTiming, FramesAreAddedOnceTheirIntervalHasPassed) {
  struct timing_case {
    const char* name;
    float framerate;
    double prev, now;
    bool add;
    int duration;
  };
  // Durations count 600 to the second: 0.06 s gives 36. A gap counts for at most a tenth of a
  // second, hence 60 for the stall. The result is rounded, not cut: the float clock row gives
  // about 35.9985 and must still be 36.
  const timing_case cases[] = {
      {"0.06 s at 20 per second", 20.0f, 10.0, 10.06, true, 36},
      {"0.03 s is too soon", 20.0f, 10.0, 10.03, false, 0},
      {"exactly the interval", 20.0f, 10.0, 10.05, true, 30},
      {"a one-second stall lasts a tenth", 20.0f, 10.0, 11.0, true, 60},
      {"99 per second", 99.0f, 10.0, 10.0102, true, 6},
      {"10 per second", 10.0f, 3.0, 3.1, true, 60},
      {"just under the 10 per second interval", 10.0f, 3.0, 3.099, false, 0},
      // Times of a float clock after a few minutes: 0.06 s in float steps is a hair short.
      {"float clock", 20.0f, double(float(300.0)), double(float(300.06)), true, 36},
      // A rate from a damaged file: none means one per second, not a division by zero.
      {"rate 0, half a second", 0.0f, 1.0, 1.5, false, 0},
      {"rate 0, a second", 0.0f, 1.0, 2.0, true, 60},
      {"rate far too high", 5000.0f, 1.0, 1.0017, true, 1},
  };
  for (const timing_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The function takes the newer time first, the reverse of the order in the table.
    const mov_frame_timing_struct t = MOV_frame_timing(c.now, c.prev, c.framerate);
    EXPECT_EQ(t.add, c.add);
    // For a frame that is not added the duration is not compared; the zeros in those rows only
    // fill the field.
    if (c.add) {
      EXPECT_EQ(t.duration, c.duration);
    }
  }
}

TEST(MovieNames, TakesAreNamedAfterTheEnteredPath) {
  struct name_case {
    const char* entered;
    int take;
    const char* want;
  };
  const name_case cases[] = {
      {"untitled", 1, "/inst/Corvessa/untitled take-1.mov"},
      {"untitled", 12, "/inst/Corvessa/untitled take-12.mov"},
      // Chosen in the file selector: a full path, used as it is.
      {"/home/pilot/flights/landing", 3, "/home/pilot/flights/landing take-3.mov"},
      {"Output:movies:first", 1, "/inst/Corvessa/Output/movies/first take-1.mov"},
  };
  for (const name_case& c : cases) {
    SCOPED_TRACE(c.entered);
    // A relative name is put behind the folder and its colons become slashes, while a name that
    // starts with a slash ignores the folder. The take number is not padded with zeros.
    EXPECT_EQ(MOV_take_path("/inst/Corvessa/", c.entered, c.take), c.want);
  }
}

TEST(MovieNames, TakeNumbersSkipFilesThatExist) {
  temp_folder_class tmp;
  EXPECT_EQ(MOV_next_take(tmp.path(), "untitled", 0), 1);
  TEST_write_file(tmp / "untitled take-1.mov", "x");
  TEST_write_file(tmp / "untitled take-3.mov", "x");
  // The first gap is used: take 1 exists and 2 is free, although 3 exists as well.
  EXPECT_EQ(MOV_next_take(tmp.path(), "untitled", 0), 2);
  // The search begins after the last take given: 3 is tried first, exists, and so 4 is returned.
  EXPECT_EQ(MOV_next_take(tmp.path(), "untitled", 2), 4);
  // Another name starts again from 1.
  EXPECT_EQ(MOV_next_take(tmp.path(), tmp / "other", 0), 1);
}

TEST_F(MovieRecorder, WithTheEncoderReportedAbsentNothingRecords) {
  PLAT_movie_set_encoder_absent(true);
  // The encoder is looked for in MOV_init, and SetUp has already run it once, so the switch shows
  // only after a second call.
  MOV_init();
  EXPECT_EQ(mnw.has_QT_movie, 0);
  MOV_toggle();
  EXPECT_EQ(mnw.movie_in_prog, 0);
  EXPECT_EQ(MOV_has_movie(), 0);
  EXPECT_TRUE(names_in(tmp_.path()).empty());

  PLAT_movie_set_encoder_absent(false);
  MOV_init();
  EXPECT_EQ(mnw.has_QT_movie, 1);
}

TEST_F(MovieRecorder, RecordingsGetTheNextFreeTakeAndLeaveNoTemporaryFile) {
  // Occupies take 1, so the first recording must choose 2 and must leave this file alone.
  TEST_write_file(tmp_ / "untitled take-1.mov", "an earlier run's movie");
  alert_recorder_class alerts;

  MOV_startrecord();
  EXPECT_EQ(mnw.movie_in_prog, 1);
  EXPECT_EQ(g_waits, 1);
  EXPECT_EQ(mnw.movie_take, 2);
  EXPECT_EQ(stl.movie_actual_path, tmp_ / "untitled take-2.mov");

  // Within the first second a stop is ignored.
  mnw.real_time = 5.9f;
  MOV_stoprecord();
  EXPECT_EQ(mnw.movie_in_prog, 1);
  // The recording began at 5.0, so the stop at 5.9 came after 0.9 s and was dropped; this one
  // comes after 1.1 s and counts.
  mnw.real_time = 6.1f;
  MOV_stoprecord();
  EXPECT_EQ(mnw.movie_in_prog, 0);
  EXPECT_EQ(MOV_has_movie(), 0);
  // The complete list is compared, so a temporary file left behind would make this fail.
  EXPECT_EQ(names_in(tmp_.path()),
            (std::vector<std::string>{"untitled take-1.mov", "untitled take-2.mov"}));
  EXPECT_EQ(TEST_read_file(tmp_ / "untitled take-1.mov"), "an earlier run's movie");

  MOV_startrecord();
  EXPECT_EQ(mnw.movie_take, 3);
  mnw.real_time = 9.0f;
  MOV_stoprecord();
  EXPECT_TRUE(fs::exists(tmp_ / "untitled take-3.mov"));

  // A new choice in the selector restarts the numbering, still past existing files.
  stl.movie_entered_path = tmp_ / "untitled";
  // The search starts at 1 again and passes takes 1, 2 and 3, which exist by now, to reach 4.
  mnw.movie_take = 0;
  MOV_startrecord();
  EXPECT_EQ(stl.movie_actual_path, tmp_ / "untitled take-4.mov");
  EXPECT_TRUE(alerts.alerts().empty());
}

TEST_F(MovieRecorder, ShutDownFinishesARecordingWhateverItsAge) {
  MOV_startrecord();
  ASSERT_EQ(mnw.movie_in_prog, 1);
  // The clock has not moved since the start, so MOV_stoprecord would ignore the request; closing
  // must not apply that one-second rule.
  MOV_close();
  EXPECT_EQ(mnw.movie_in_prog, 0);
  EXPECT_EQ(names_in(tmp_.path()), std::vector<std::string>{"untitled take-1.mov"});
  plat_movie_probe_struct p;
  // Opens the file as a movie, because a name in the folder does not prove that it was finished
  // properly.
  EXPECT_TRUE(PLAT_movie_probe(tmp_ / "untitled take-1.mov", -1, &p).ok());
}

TEST_F(MovieRecorder, FailuresAreAlertsThatLeaveTheRecorderReady) {
  alert_recorder_class alerts;
  stl.movie_entered_path = tmp_ / "missing folder/clip";
  MOV_startrecord();
  ASSERT_EQ(alerts.alerts().size(), 1u);
  // Refers to an entry held by the recorder, so it must not be used after alerts.clear() below.
  const alert_report_struct& a = alerts.alerts()[0];
  EXPECT_EQ(a.type, ALERT_WARN);
  EXPECT_EQ(a.lines[0], "Could not create the movie file.");
  EXPECT_EQ(a.lines[1], tmp_ / "missing folder/clip take-1.mov");
  // Only the opening bracket and the minus sign of the error code are checked, not its number.
  EXPECT_EQ(a.lines[3].rfind("(-", 0), 0u) << a.lines[3];
  EXPECT_EQ(mnw.movie_in_prog, 0);
  EXPECT_EQ(MOV_has_movie(), 0);
  // The pause comes only once the file has been created, so a failed start does not hold up the
  // program.
  EXPECT_EQ(g_waits, 0);

  // Once the folder exists the next start records.
  fs::create_directory(tmp_ / "missing folder");
  alerts.clear();
  MOV_startrecord();
  EXPECT_EQ(mnw.movie_in_prog, 1);
  EXPECT_TRUE(alerts.alerts().empty());

  // Starting again while a movie is open changes nothing.
  const std::string open_path = stl.movie_actual_path;
  MOV_startrecord();
  ASSERT_EQ(alerts.alerts().size(), 1u);
  EXPECT_EQ(alerts.alerts()[0].lines[0], "Trying to create a movie but one already exists");
  EXPECT_EQ(mnw.movie_in_prog, 1);
  EXPECT_EQ(MOV_has_movie(), 1);
  // Moves past the first second, in which the stop would be ignored.
  mnw.real_time += 2.0f;
  MOV_stoprecord();
  // The path was copied before the refused start, so this also shows that the first movie was
  // finished under its own name.
  EXPECT_TRUE(fs::exists(open_path));

  // Stopping with nothing open.
  alerts.clear();
  MOV_stoprecord();
  ASSERT_EQ(alerts.alerts().size(), 1u);
  EXPECT_EQ(alerts.alerts()[0].lines[0], "Cannot finish record of a movie that was not started!");
  EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
}

TEST_F(MovieRecorder, APathTooLongToUseIsRefusedWithAnAlert) {
  alert_recorder_class alerts;
  // The leading slash makes this a full path, so its 521 bytes are too long by themselves,
  // whatever the length of the temporary folder's name.
  stl.movie_entered_path = "/" + std::string(520, 'a');
  MOV_startrecord();
  ASSERT_EQ(alerts.alerts().size(), 1u);
  EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
  EXPECT_EQ(alerts.alerts()[0].lines[0], "Could not create the movie file.");
  EXPECT_EQ(alerts.alerts()[0].lines[2], "This path is too long to use.");
  EXPECT_EQ(mnw.movie_in_prog, 0);
  EXPECT_EQ(MOV_has_movie(), 0);
}
