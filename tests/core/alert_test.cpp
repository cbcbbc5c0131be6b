// Alerts: what reaches the log and the user, on the main thread, on a worker, and when nested.
#include <gtest/gtest.h>

#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "tests/support/death_folder.h"
#include "tests/support/test_support.h"

// A warning returns to the caller once it has been shown, and in_alert is back at 0 by then; if it
// stayed set, the next alert would be taken for a nested one.
TEST(Alert, NonFatalIsShownAndReturns) {
  alert_recorder_class recorder;
  __MACIBM_alert(0, "one", "two", "three", "four", ALERT_WARN, "somewhere", 12);
  ASSERT_EQ(recorder.alerts().size(), 1u);
  const alert_report_struct& r = recorder.alerts()[0];
  EXPECT_EQ(r.lines[0], "one");
  EXPECT_EQ(r.lines[3], "four");
  EXPECT_EQ(r.file, "somewhere");
  EXPECT_EQ(r.line, 12);
  EXPECT_EQ(in_alert, 0);
}

// An alert raised while mnw.top_win is ALERT_WINDOW returns without reaching the recorder. top_win
// is global, so it goes back to 0 before the check.
TEST(Alert, IgnoredWhileTheAlertWindowIsOpen) {
  alert_recorder_class recorder;
  mnw.top_win = ALERT_WINDOW;
  __MACIBM_alert(0, "a", "b", "c", "d", ALERT_WARN, "here", 1);
  mnw.top_win = 0;
  EXPECT_TRUE(recorder.alerts().empty());
}

// Runs in the child process of a death test, so the program id, the open log and the position set
// here do not leak into other tests.
static void fatal_with_log(const std::string& log_path, int program) {
  app_program = program;
  xer.open(log_path);
  xer.setf(std::ios::fixed);
  env.lat_sou = 42.0f;
  env.lon_wes = -72.0f;
  __MACIBM_alert(0, "line one", "line two", "", "line four", ALERT_FATAL, "hl_test", 77);
}

// The parent reads the log after the child has died, so the text must have reached the file before
// the abort. The empty third line still takes a line of its own.
TEST(AlertDeathTest, FatalLogsPositionAndAborts) {
  death_folder_class tmp;
  std::string log = tmp / "Error.out";
  EXPECT_DEATH(fatal_with_log(log, PROG_AVIORNA), "line one");
  EXPECT_EQ(TEST_read_file(log),
            "file: hl_test, line: 77\nline one\nline two\n\nline four\n"
            "lat sou=42.000000\nlon wes=-72.000000\n");
}

TEST(AlertDeathTest, ToolsLogNoPosition) {
  death_folder_class tmp;
  std::string log = tmp / "Error.out";
  EXPECT_DEATH(fatal_with_log(log, PROG_HULLCRAFT), "line one");
  EXPECT_EQ(TEST_read_file(log), "file: hl_test, line: 77\nline one\nline two\n\nline four\n");
}

static void nested_alert(const std::string& log_path) {
  xer.open(log_path);
  // Stands for an alert already in progress, which sends the next call down the nested path even
  // though its type is a warning.
  in_alert = 1;
  __MACIBM_alert(0, "inner", "", "", "", ALERT_WARN, "hl_test", 5);
}

TEST(AlertDeathTest, AlertDuringAlertExitsWithCodeOne) {
  death_folder_class tmp;
  std::string log = tmp / "Error.out";
  EXPECT_EXIT(nested_alert(log), testing::ExitedWithCode(1), "");
  EXPECT_EQ(TEST_read_file(log), "Secondary eror:\nfile: hl_test, line: 5\ninner\n\n\n\n");
}

static int raise_alert(int) {
  __MACIBM_alert(0, "from", "a", "worker", "call", ALERT_WARN, "hl_test", 9);
  return 1;
}

TEST(Alert, OnAWorkerBecomesAnException) {
  alert_recorder_class recorder;
  THREAD_Init();
  int call = THREAD_RunAsync(raise_alert, 0, 1);
  bool thrown = false;
  try {
    // The worker's alert comes back as an XException thrown on the waiting thread. A flag records
    // it, so both cleanups run before the checks.
    THREAD_IsDone(call, 60.0f);
  } catch (const XException& e) {
    thrown = true;
    EXPECT_EQ(e.c1_, "from");
    EXPECT_EQ(e.c4_, "call");
    EXPECT_EQ(e.line_, 9);
  }
  THREAD_Cleanup(call);
  THREAD_Cleanup();
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(recorder.alerts().empty());
}
