// The aircraft editor's files as a person meets them: Save As under a new name takes the example's
// paint along, so the copy opens looking as the example did; Save As onto an existing file asks
// "Replace" first, and its Cancel writes nothing; and a file it cannot read is named in an alert
// while the aircraft that was open stays on the screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/x_session.h"
#include "tests/support/test_support.h"

namespace {

// The File menu's title and its items.
constexpr int kFsFileX = 27, kFsMenuBarY = 759, kFsItemX = 60;
constexpr int kFsOpenY = 719, kFsSaveAsY = 695;
// The file browser, 341 x 484 in the middle of the screen: its list's chosen row, and the two
// buttons of the question before a save replaces a file.
constexpr int kFsBrowserX = 341, kFsBrowserY = 142;
constexpr int kFsListX = 420, kFsChosenY = 322, kFsRowDy = 10;
constexpr acc_box_struct kFsBrowser = {kFsBrowserX, kFsBrowserY, kFsBrowserX + 341,
                                       kFsBrowserY + 484};
constexpr int kFsReplaceX = kFsBrowserX + 100, kFsKeepX = kFsBrowserX + 240,
              kFsAnswerY = kFsBrowserY + 220;
// The alert's OK.
constexpr int kFsAlertOkX = 512, kFsAlertOkY = 292;
constexpr acc_box_struct kFsWhole = {0, 0, kAccScreenDx, kAccScreenDy};
// The status line names the open aircraft's path.
const std::vector<acc_box_struct> kFsMasks = {{190, 0, 800, 28}};
// The aircraft drawn in the middle of the main view.
constexpr acc_box_struct kFsView = {100, 60, 924, 700};

long long fs_mtime_ns(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

class FileSafety : public ::testing::Test {
 protected:
  // Opens the File menu and chooses the item at y, then waits for the browser.
  bool choose_and_browse(acc_run_struct& run, const acc_image_struct& before, int item_y) {
    run.screen.click(kFsFileX, kFsMenuBarY);
    run.screen.click(kFsItemX, item_y);
    return run.wait_until("the file browser", [&](const acc_image_struct& s) {
      return !ACC_same_in(s, before, kFsBrowser, 10) && ACC_distinct_colours(s, kFsBrowser) > 4;
    });
  }
  // The save browser: the offered name replaced by `name`, then Return.
  void type_name(acc_run_struct& run, const std::string& name) {
    for (int i = 0; i < 40; ++i) run.screen.key("BackSpace");
    run.screen.type(name);
    run.screen.key("Return");
  }
};

}  // namespace

TEST_F(FileSafety, SaveAsTakesThePaintAlongAndAsksBeforeReplacing) {
  acc_run_struct run("Hullcraft", {TEST_SCENERY_FOLDER});
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  const acc_image_struct example = ACC_wait_still(run, kFsWhole, kFsMasks, "the example");
  ASSERT_FALSE(example.empty());
  // Painted: the example's own image gives the body its stripe, many colours in all.
  ASSERT_GE(ACC_distinct_colours(example, kFsView), 40);

  const std::string copy = run.program.tree() + "Aircraft/ExampleLong.acf";
  ASSERT_TRUE(choose_and_browse(run, example, kFsSaveAsY));
  type_name(run, "ExampleLong.acf");
  ASSERT_TRUE(run.wait_until("the copy saved", [&](const acc_image_struct& s) {
    return fs_mtime_ns(copy) > 0 && ACC_same_in(s, example, kFsBrowser, 10);
  }));
  EXPECT_EQ(TEST_read_file(run.program.tree() + "Aircraft/ExampleLong_paint.png"),
            TEST_read_file(run.program.tree() + "-EXAMPLE PLANE-/Example_paint.png"));

  // Save As onto the copy: the question, Cancel back to the browser with nothing written.
  const long long first_save = fs_mtime_ns(copy);
  ASSERT_TRUE(choose_and_browse(run, example, kFsSaveAsY));
  const acc_image_struct browser = ACC_wait_still(run, kFsBrowser, {}, "the save browser");
  ASSERT_FALSE(browser.empty());
  type_name(run, "ExampleLong.acf");
  acc_image_struct question;
  ASSERT_TRUE(run.wait_until("the replace question", [&](const acc_image_struct& s) {
    question = s;
    return !ACC_same_in(s, browser, kFsBrowser, 10);
  }));
  question = ACC_wait_still(run, kFsBrowser, {}, "the replace question");
  ASSERT_FALSE(question.empty());
  ACC_keep_shot("replace_question", question);
  run.screen.click(kFsKeepX, kFsAnswerY);
  ASSERT_TRUE(run.wait_until("back in the browser", [&](const acc_image_struct& s) {
    return !ACC_same_in(s, question, kFsBrowser, 10) && !ACC_same_in(s, example, kFsBrowser, 10);
  }));
  EXPECT_EQ(fs_mtime_ns(copy), first_save);
  // Return again, and Replace this time.
  run.screen.key("Return");
  ASSERT_TRUE(run.wait_until("the replace question again", [&](const acc_image_struct& s) {
    return ACC_same_in(s, question, kFsBrowser, 10);
  }));
  run.screen.click(kFsReplaceX, kFsAnswerY);
  ASSERT_TRUE(run.wait_until("the copy replaced", [&](const acc_image_struct& s) {
    return fs_mtime_ns(copy) != first_save && ACC_same_in(s, example, kFsBrowser, 10);
  }));

  // The copy opened from the browser (Aircraft lists ExampleLong.acf two rows under the chosen
  // Heavy Metal) looks as the example did.
  ASSERT_TRUE(choose_and_browse(run, example, kFsOpenY));
  ASSERT_FALSE(ACC_wait_still(run, kFsBrowser, {}, "the open browser").empty());
  run.screen.click(kFsListX, kFsChosenY + 2 * kFsRowDy);
  const acc_image_struct reopened = ACC_wait_still(run, kFsWhole, kFsMasks, "the copy opened");
  ASSERT_FALSE(reopened.empty());
  EXPECT_GE(ACC_same_share(reopened, example, kFsView, 10), 0.995);
}

TEST_F(FileSafety, AFileItCannotReadIsNamedAndTheAircraftStays) {
  acc_run_struct run("Hullcraft", {TEST_SCENERY_FOLDER});
  ASSERT_TRUE(run.ok);
  // Random bytes under an aircraft's name, the chosen entry of the browser's first listing
  // (General Aviation, Heavy Metal, Noise.acf, Space Ships).
  std::string noise(5000, '\0');
  unsigned seed = 11;
  for (char& c : noise) c = static_cast<char>((seed = seed * 214013u + 2531011u) >> 16);
  noise[0] = 'q';
  TEST_write_file(run.program.tree() + "Aircraft/Noise.acf", noise);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  const acc_image_struct example = ACC_wait_still(run, kFsWhole, kFsMasks, "the example");
  ASSERT_FALSE(example.empty());

  ASSERT_TRUE(choose_and_browse(run, example, kFsOpenY));
  ASSERT_FALSE(ACC_wait_still(run, kFsBrowser, {}, "the open browser").empty());
  run.screen.click(kFsListX, kFsChosenY);
  ASSERT_TRUE(run.wait_until("the alert", ACC_box_shown));
  const acc_image_struct alert = ACC_wait_still(run, kAccBoxWindow, {}, "the alert");
  ACC_keep_shot("open_alert", alert);
  run.screen.click(kFsAlertOkX, kFsAlertOkY);
  ASSERT_TRUE(run.wait_until("the alert gone", [](const acc_image_struct& s) {
    return !ACC_box_shown(s);
  }));
  const acc_image_struct after = ACC_wait_still(run, kFsWhole, kFsMasks, "the example again");
  ASSERT_FALSE(after.empty());
  EXPECT_GE(ACC_same_share(after, example, kFsView, 10), 0.995);

  const std::string log = TEST_read_file(run.program.tree() + "Error.out");
  const size_t line = log.find("I could not open this airplane! The file is damaged: it is not a "
                               "whole airplane file. ");
  ASSERT_NE(line, std::string::npos) << log;
  EXPECT_NE(log.find("Aircraft/Noise.acf", line), std::string::npos) << log;
}
