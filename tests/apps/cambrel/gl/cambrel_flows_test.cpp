// The airfoil editor run whole on a generated tree: its screen, edits by clicks, saving and
// re-opening, the save prompt, the preferences between runs and the batch re-save.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "aircraft/airfoils/airfoils.h"
#include "apps/cambrel/cambrel_app.h"
#include "apps/cambrel/stg_struct.h"
#include "core/acf_struct.h"
#include "shell/nuke_alert.h"
#include "tests/sim/gl/e2e_harness.h"

namespace {

using namespace e2e;

// The 1013 bytes are the size of the preferences file, and the file name must match the end of
// kPrefs, through which the tests read it back.
const program_row_struct kCambrelRow = {"Cambrel", PROG_CAMBREL, AFL_CMD_QUIT,
                                        "Corvessa 8 Cambrel.prf", 1013, WinMain};

const std::string kPrefs = "Resources/Preferences/Corvessa 8 Cambrel.prf";

// The program edits the first airfoil of the first aircraft, and the steps look at it directly. It
// is meaningful inside the child process that runs the program; the parent judges by the files
// left behind.
afl_struct& doc() { return veh[0].afl[0]; }

// True once no window lies on top and a frame has been drawn. Steps wait for it so that a click
// does not land while an alert or browser is still closing.
bool main_view() { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }

// Chooses the item with `code` from menu m (title first, then the item).
void choose(int m, int code, const std::string& what) {
  // The steps are only queued here and run once the program does, each waiting until its condition
  // holds. The click on the title therefore waits for a visible menu bar.
  add("menu bar before " + what, [] { return main_view() && MACIBM_frame_overlay().bar; },
      [m] { click_title(m); });
  add("menu open for " + what, [m] { return mnw.menu_up == m; }, [m, code, what] {
    // The item is looked up by its code when the menu is open, so the tests do not depend on its
    // position. A negative index is reported and nothing is clicked.
    const int i = item_with_code(m, code);
    check(i >= 0, "no menu item for " + what);
    if (i >= 0) click_item(m, i);
  });
}

// The list ends at its first empty name, or at FILE_LIST_MAX when it is full.
int listed_count() {
  int count = 0;
  while (count < FILE_LIST_MAX && !g_file[count].empty()) ++count;
  return count;
}

// Clicks the listed entry `name` of the open browser. The browser centres the entry half-way down
// the listing it opened with; a file added afterwards does not move it. count_at_open -1: the
// listing has not changed since the browser opened.
void click_listed(const std::string& name, int count_at_open = -1) {
  int k = -1;
  for (int i = 0; i < FILE_LIST_MAX && !g_file[i].empty(); ++i)
    if (g_file[i] == name) k = i;
  check(k >= 0, "the browser does not list " + name);
  // Rows are 10 apart and the middle entry sits at y 180. With five entries ctr is 2, so entry 0
  // is clicked at 200, entry 2 at 180 and entry 4 at 160.
  const int ctr = (count_at_open < 0 ? listed_count() : count_at_open) / 2;
  click_at(100.0f, 180.0f + static_cast<float>(ctr - k) * 10.0f);
}

// Written by the step that sees the browser open and read by a later step, so it has to outlive
// both lambdas.
int g_count_at_open = -1;

// The stored settings: header, the two ints, the two names.
struct prefs_struct {
  // Stays false unless size, letter and version all fit; the -1 values then cannot be mistaken for
  // stored ones.
  bool ok = false;
  int full_range = -1, airfoil_mod = -1;
  std::string file, path;
  // True when no stray bytes follow either name in its field.
  bool zero_filled = false;
};

// Returns a struct with ok false for a missing, short or foreign file, so callers assert ok before
// they look at the rest.
prefs_struct read_prefs(const std::string& tree) {
  const std::string b = TEST_read_file(tree + "/" + kPrefs);
  prefs_struct p;
  if (b.size() != 1013 || b[0] != 'i') return p;
  int32_t v[3];
  // The integers start at offset 1, which is not aligned for an int32_t, so they are copied out
  // rather than read through a pointer.
  std::memcpy(v, b.data() + 1, 12);
  if (v[0] != 800) return p;
  p.ok = true;
  p.full_range = v[1];
  p.airfoil_mod = v[2];
  p.file = std::string(b.c_str() + 13);
  p.path = std::string(b.c_str() + 513);
  // After the file name, the next byte that is not zero must be the start of the path at 513, and
  // after the path there must be none. For Untitled.afl, 12 characters long, bytes 25 to 512 have
  // to be zero. An empty path would make this false.
  p.zero_filled = b.find_first_not_of('\0', 13 + p.file.size()) == 513 &&
                  b.find_first_not_of('\0', 513 + p.path.size()) == std::string::npos;
  return p;
}

std::vector<std::string> file_lines(const std::string& path) { return lines_of(TEST_read_file(path)); }

}  // namespace

using CambrelRun = EndToEndTest;

TEST_F(CambrelRun, FirstStartShowsANewAirfoilAndQuitsWithoutAPrompt) {
  // Runs in the process that EXPECT_EXIT starts. Failures inside it are reported through check,
  // and the parent sees them only by way of the exit code and the output.
  auto child = [&] {
    // No resolution file is prepared here, unlike in the other tests, so the program asks for the
    // language first; the file it leaves is checked after the run.
    choose_language(0);
    reach_menu_bar(PROG_CAMBREL);
    add("the screen of the new document", main_view, [] {
      check(last_frame_showed("Untitled.afl", 40), "the readout does not name Untitled.afl");
      check(stg.airfoil_mod == 0 && stg.full_range == 0, "flag or range set");
      // The scan line starts in the middle, over 0 degrees, until the mouse moves it.
      check(AFL_scan_x() == (AFL_SCREEN_X1 + AFL_SCREEN_X2) / 2, "scan line not in the middle");
      check(doc().Llinrange == 0.0f && doc().Dmin == 0.0065f, "not the new airfoil");
    });
    choose(0, AFL_CMD_QUIT, "Quit");
    run_child(kCambrelRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  // Read after the child has ended, since the values to check are those the program left on
  // quitting.
  const prefs_struct p = read_prefs(tree_);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.full_range, 0);
  EXPECT_EQ(p.airfoil_mod, 0);
  EXPECT_EQ(p.file, "Untitled.afl");
  EXPECT_EQ(p.path, "Untitled.afl");
  EXPECT_TRUE(p.zero_filled);
  EXPECT_TRUE(fs::exists(tree_ + "/" + kResolutionFile));
  EXPECT_EQ(TEST_read_file(tree_ + "/Error.out").find("file: "), std::string::npos);
}

TEST_F(CambrelRun, SaveAsEditsSaveAndReopen) {
  // The tree is set up by the parent alone: a child process that runs this body as well must find
  // the files as they are, not write them afresh.
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  // Static so that step lambdas without captures can use it. It is filled in the child process;
  // the parent's copy stays empty.
  static std::string saved_path;
  auto child = [&] {
    reach_menu_bar(PROG_CAMBREL);
    choose(0, AFL_CMD_SAVE_AS, "Save as");
    // Return accepts the name the browser offers, which is Untitled.afl.
    add("the save browser", [] { return mnw.top_win == 999 && have_done_first_update; },
        [] { press_return(); });
    add("saved", [] { return main_view() && stg.airfoil_mod == 0; }, [] {
      saved_path = stg.C_path;
      check(std::string(stg.C_file) == "Untitled.afl", std::string("name ") + stg.C_file);
      const std::vector<std::string> l = file_lines(saved_path);
      // Five lines come before the rows and there are 721 rows, 0 to 720, which makes 726. Row n
      // is therefore l[n + 5].
      check(l.size() == 726, "lines: " + std::to_string(l.size()));
      if (l.size() == 726) {
        // At 0 degrees the lift is clB, 0.25, and the drag rounds to Dmin, 0.0065. At 20 degrees,
        // row 560, the moment has reached cm4, -0.075.
        check(l[365] == "   0.0  0.25000  0.00650 -0.04038", "row 360: " + l[365]);
        check(l[565] == "  20.0  0.70000  0.02935 -0.07500", "row 560: " + l[565]);
      }
      afl_struct copy = doc();
      check(afl_table_state(&copy, 0, 0) == AFL_TABLE_OK, "the saved tables fail the checks");
      click_at(60.0f, 358.0f);
    });
    // The limit 0.007 lies between the old value, 0.0065, and the one a single click gives,
    // 0.0075, so the step waits until the click has been handled.
    add("Dmin raised", [] { return doc().Dmin > 0.007f; }, [] {
      check(std::fabs(doc().Dmin - 0.0075f) < 1e-7f, "Dmin " + std::to_string(doc().Dmin));
      // Editing a drag value moves the grid to the drag scale; the lift edit further down moves it
      // back.
      check(AFL_scale_type() == 1, "grid not on the drag scale");
      check(stg.airfoil_mod == 1, "not modified");
      // The drag of row 360 follows Dmin at once, so the click has rebuilt the tables and not only
      // changed the parameter.
      check(std::fabs(doc().cd[0][0][360] - 0.0075034f) < 5e-7f,
            "row 360 drag " + std::to_string(doc().cd[0][0][360]));
      // This click takes 0.1 from clB, from 0.25 to 0.15.
      click_at(40.0f, 495.0f);
    });
    add("clB lowered", [] { return doc().clB[0][0] < 0.2f; }, [] {
      check(std::fabs(doc().clB[0][0] - 0.15f) < 1e-6f, "clB " + std::to_string(doc().clB[0][0]));
      check(AFL_scale_type() == 0, "grid not on the lift scale");
    });
    choose(1, AFL_CMD_RANGE, "the range");
    add("full range", [] { return stg.full_range == 1; });
    // The document has a path by now, so Save writes without opening a browser and the next step
    // only waits for the flag to clear.
    choose(0, AFL_CMD_SAVE, "Save");
    add("saved again", [] { return stg.airfoil_mod == 0; });
    // New has to come between saving and opening: it puts clB back to 0.25, and only then does a
    // different value prove that the file was read.
    choose(0, AFL_CMD_NEW, "New");
    add("a new airfoil", [] { return doc().clB[0][0] == 0.25f; });
    choose(0, AFL_CMD_OPEN, "Open");
    add("the open browser", [] { return mnw.top_win == 998 && have_done_first_update; },
        [] { click_listed("Untitled.afl"); });
    add("re-opened", [] { return main_view() && doc().clB[0][0] != 0.25f; }, [] {
      auto back = std::make_unique<afl_struct>();
      // Cleared first, so that a field the reader does not fill is zero and not left over from the
      // heap.
      std::memset(back.get(), 0, sizeof(afl_struct));
      check(IO_afl(AFL_IO_READ, back.get(), 0, 0, saved_path) == 700, "file unreadable");
      // Compares 20 floats in one go, starting at Llinrange. This relies on their lying side by
      // side in afl_struct, so a change to the order of its fields changes what is compared.
      check(std::memcmp(&back->Llinrange, &doc().Llinrange, 20 * sizeof(float)) == 0 &&
                back->clB[0][0] == doc().clB[0][0] && back->Dmin == doc().Dmin,
            "parameters differ from the file");
      // The rows hold five decimals, so row 360 reads back as 0.00750 where the builder gave
      // 0.0075034. Equal tables mean the program kept the file's rows and did not rebuild them on
      // opening.
      check(std::memcmp(back->cd[0][0], doc().cd[0][0], sizeof(back->cd[0][0])) == 0,
            "tables differ from the file's rows");
      check(stg.airfoil_mod == 0, "re-opened document is modified");
      // Saved under another name, the re-opened document gives the same bytes.
      check(IO_afl(AFL_IO_WRITE, &doc(), 0, 0, saved_path + ".copy.afl") == 700, "copy");
      check(TEST_read_file(saved_path) == TEST_read_file(saved_path + ".copy.afl"),
            "the re-saved file differs");
    });
    // Nothing is modified at this point, so Quit goes through without a prompt.
    choose(0, AFL_CMD_QUIT, "Quit");
    run_child(kCambrelRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const prefs_struct p = read_prefs(tree_);
  ASSERT_TRUE(p.ok);
  // The range was switched on before New and Open, and neither of them put it back.
  EXPECT_EQ(p.full_range, 1);
  EXPECT_EQ(p.airfoil_mod, 0);
  EXPECT_EQ(p.file, "Untitled.afl");
  // Saved at the top of the installation folder: the path is kept relative to it.
  EXPECT_EQ(p.path, "Untitled.afl");

  // The next start reads the same document back, not modified.
  auto again = [&] {
    // Runs on the same tree after the first child has ended, because it needs the preferences and
    // the airfoil that run left.
    reach_menu_bar(PROG_CAMBREL);
    add("the document is back", main_view, [] {
      // 0.15 can only come from the saved file; the new airfoil has 0.25.
      check(std::fabs(doc().clB[0][0] - 0.15f) < 1e-6f, "clB " + std::to_string(doc().clB[0][0]));
      check(stg.airfoil_mod == 0 && stg.full_range == 1, "flag or range");
      PLAT_push_quit();
    });
    run_child(kCambrelRow, tree_);
  };
  EXPECT_EXIT(again(), ::testing::ExitedWithCode(0), "");
}

TEST_F(CambrelRun, PromptGuardsUnsavedWork) {
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto child = [&] {
    reach_menu_bar(PROG_CAMBREL);
    // One click on the Dmin entry is the edit used throughout these tests: it raises Dmin from
    // 0.0065 to 0.0075 and sets the modified flag.
    add("edit", main_view, [] { click_at(60.0f, 358.0f); });
    choose(0, AFL_CMD_QUIT, "Quit");
    add("the prompt", [] { return mnw.top_win == NUKE_ALERT_WINDOW && have_done_first_update; },
        [] {
          // A window of 300 by 166 centred on 1024 by 768: (1024 - 300) / 2 = 362 and (768 - 166)
          // / 2 = 301.
          check(window_is(997, 362, 301, 300, 166), "prompt: " + window_text());
          // The right-hand button cancels. On the left side of the same window, the button at y 25
          // goes on without saving and the one at y 60 saves first; the other tests click those.
          click_at(mnw.win_dx - 80.0f, 25.0f);
        });
    add("cancelled", main_view, [] {
      check(stg.airfoil_mod == 1 && !g_done, "the changes or the program went");
      // Asks to close the way the window system does, which must lead to the same prompt as the
      // menu item.
      PLAT_push_quit();
    });
    add("a close request asks too", [] { return mnw.top_win == NUKE_ALERT_WINDOW; }, [] {
      // The step can run while the prompt is still on its first frames, so either the last frame
      // or the record of all texts shown so far is accepted.
      check(last_frame_showed(MACIBM_nuke_question("Untitled.afl"), 37) ||
                state().texts_shown.count(MACIBM_nuke_question("Untitled.afl")),
            "the question was not drawn");
      click_at(80.0f, 25.0f);
    });
    run_child(kCambrelRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const prefs_struct p = read_prefs(tree_);
  ASSERT_TRUE(p.ok);
  // Leaving without saving does not clear the flag, so the preferences still record unsaved
  // changes.
  EXPECT_EQ(p.airfoil_mod, 1);
}

TEST_F(CambrelRun, FailedSaveInThePromptKeepsTheProgramRunning) {
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    // A remembered document in a folder that is gone by the time the prompt saves.
    fs::create_directories(tree_ + "/gone");
    // The airfoil is built by hand because this part runs in the parent, where no program is open
    // to supply a document.
    auto a = std::make_unique<afl_struct>();
    std::memset(a.get(), 0, sizeof(afl_struct));
    // clM must not be 0, or the lift formulas divide zero by zero and the tables come out bad.
    a->clM[0][0] = 0.1f, a->Dmin = 0.01f, a->Dal10 = 0.02f, a->Dpow = 2, a->Lstall = 1.2f;
    a->almin[0][0] = -15, a->almax[0][0] = 15, a->Lpow = 1.4f, a->Lpowstl = 1.4f;
    gen_cl_cd_cm(a.get(), 0, 0);
    ASSERT_EQ(IO_afl(AFL_IO_WRITE, a.get(), 0, 0, tree_ + "/gone/w.afl"), 700);
    // Same layout as read_prefs expects: letter, 800 with the two settings, then the names at 13
    // and 513. The path must be shorter than 500 characters, as it is copied at its full length.
    std::string b(1013, '\0');
    b[0] = 'i';
    const int32_t head[3] = {800, 0, 0};
    std::memcpy(&b[1], head, 12);
    std::memcpy(&b[13], "w.afl", 5);
    const std::string path = tree_ + "/gone/w.afl";
    std::memcpy(&b[513], path.data(), path.size());
    TEST_write_file(tree_ + "/" + kPrefs, b);
  }
  auto child = [&] {
    reach_menu_bar(PROG_CAMBREL);
    add("the remembered document", main_view, [] {
      check(std::string(stg.C_file) == "w.afl", std::string("name ") + stg.C_file);
      // The folder goes only after the program has read the file from it, so the start succeeds
      // and the later save is what fails.
      fs::remove_all(state().tree + "/gone");
      click_at(60.0f, 358.0f);
    });
    choose(0, AFL_CMD_QUIT, "Quit");
    // The button at y 60 saves before quitting; the folder is gone, so the save alert has to
    // follow.
    add("the prompt", [] { return mnw.top_win == NUKE_ALERT_WINDOW && have_done_first_update; },
        [] { click_at(80.0f, 60.0f); });
    add("the save alert", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] { press_return(); });
    // After a failed save, Quit must be dropped: the main view comes back with the changes still
    // marked.
    add("still running", main_view, [] {
      check(stg.airfoil_mod == 1 && !g_done, "the program went on as if saved");
      PLAT_push_quit();
    });
    // The changes are still unsaved, so closing asks again; this time they are given up to let the
    // program end.
    add("the prompt again", [] { return mnw.top_win == NUKE_ALERT_WINDOW; },
        [] { click_at(80.0f, 25.0f); });
    run_child(kCambrelRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

namespace {

// Tells whether a file was touched even when its contents are the same: writing in place moves the
// time, and replacing it by a renamed file changes the inode.
struct file_id_struct {
  ino_t inode = 0;
  long long mtime_ns = 0;
  std::string bytes;
};

// A file that cannot be examined gives zeros and no bytes, so one that is missing both before and
// after compares as unchanged.
file_id_struct file_id(const std::string& path) {
  // The word struct is needed here, because a function called stat hides the type of the same
  // name.
  struct stat st {};
  file_id_struct id;
  if (stat(path.c_str(), &st) != 0) return id;
  id.inode = st.st_ino;
  // Seconds and nanoseconds are joined into one number, so 2 s and 5 ns become 2000000005 and two
  // writes within one second still differ.
  id.mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  id.bytes = TEST_read_file(path);
  return id;
}

// Versions 613 and 363: a word, then 25 numbers; 613 adds mach_div on the next line.
const std::string kOldValues =
    "NACA 0.11 2.5 -14 14.5 0.2 0.09 1.5 1.45 0.12 0.6 1.3 0.25 0.006 0.0111 2.2 -9 14 0.04 "
    "-0.04 -0.02 -0.07 0 0 2 0\n";
// Versions 650 and 641: the values in their order, then rows.
const std::string kV650Values =
    "2.5 0.11 0.71 0.09 0.2 1.5 1.45 0.12 1.3 0.6 0.006 0.9 0.9 0.9 0.25 0.0111 2.2 0 0 0 2 -9 14 "
    "0.04 -0.04 -0.02 -0.07 -14 14.5\n";
// The same numbers as the 650 set except for an extra 99 after 0.71, and 0.25 0.0111 2.2 where
// that one has 0.9 0.9 0.9.
const std::string kV641Values =
    "2.5 0.11 0.71 99 0.09 0.2 1.5 1.45 0.12 1.3 0.6 0.006 0.25 0.0111 2.2 0.25 0.0111 2.2 0 0 0 2 "
    "-9 14 0.04 -0.04 -0.02 -0.07 -14 14.5\n";

// Every row is the same, which no airfoil gives. A converted file that matches the builder's
// output therefore cannot have kept its old rows.
std::string rows() {
  std::string r = "alpha cl cd cm:\n";
  for (int i = 0; i < AFL_ROWS; ++i) r += "0.0 0.1 0.01 0.0\n";
  return r;
}

const std::string kHead = "1234 device type code\n";

}  // namespace

TEST_F(CambrelRun, BatchResavesOldFilesAndKeepsTheOpenDocument) {
  const std::string foils = tree_ + "/Airfoils/";
  const std::string deep = tree_ + "/Aircraft/Plane/airfoils/deep/";
  // The files left alone cover three reasons: a name that starts with a dot, contents that are no
  // program file, and a wrong type code. Of these only bad.afl raises an alert, and the steps
  // below answer just that one, so another would stop the run.
  const struct {
    std::string path, text;
    bool converted;
  } files[] = {
      {foils + "t363.afl", "I\n363 version\n" + kHead + kOldValues, true},
      {foils + "t613.afl", "I\n613 version\n" + kHead + kOldValues + "0.66\n", true},
      {foils + "t641.afl", "I\n641 version\n" + kHead + kV641Values + rows(), true},
      {foils + "t650.afl", "I\n650 version\n" + kHead + kV650Values + rows(), true},
      {foils + ".old.afl", "I\n363 version\n" + kHead + kOldValues, false},
      {foils + "junk.afl", "no program file at all\n", false},
      {foils + "bad.afl", "I\n700 version\n1235 device type code\n", false},
      {deep + "wing.afl", "I\n613 version\n" + kHead + kOldValues + "0.71\n", true},
  };
  // Filled by the parent and compared by the parent after the child has ended.
  std::vector<file_id_struct> before;
  std::vector<std::string> expected;
  file_id_struct current;
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    fs::create_directories(deep);
    // A link back up the tree: the walk must not follow it round.
    fs::create_directory_symlink("../..", tree_ + "/Aircraft/Plane/airfoils/up");
    for (const auto& f : files) {
      TEST_write_file(f.path, f.text);
      std::string want;
      if (f.converted) {
        // What the builder makes of the file's parameters, written by the writer.
        auto a = std::make_unique<afl_struct>();
        std::memset(a.get(), 0, sizeof(afl_struct));
        // Reading, building and writing here are the same three calls the result is meant to
        // equal, so the expected bytes follow the builder when its formulas change.
        const int v = IO_afl(AFL_IO_READ, a.get(), 0, 0, f.path);
        EXPECT_GT(v, 0);
        gen_cl_cd_cm(a.get(), 0, 0);
        EXPECT_EQ(IO_afl(AFL_IO_WRITE, a.get(), 0, 0, tmp_ / "want.afl"), 700);
        want = TEST_read_file(tmp_ / "want.afl");
      }
      // Added for each file, empty for those left alone, so that expected, before and files share
      // one index.
      expected.push_back(want);
      before.push_back(file_id(f.path));
    }
    current = file_id(foils + "NACA 2412 (popular).afl");
  }
  auto child = [&] {
    reach_menu_bar(PROG_CAMBREL);
    // The open document is edited first, to show that the batch neither saves it nor loses it.
    add("edit", main_view, [] { click_at(60.0f, 358.0f); });
    choose(0, AFL_CMD_BATCH, "Batch re-save");
    add("the opening alert", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] { press_return(); });
    // The opening alert uses the same window number; the running flag tells this alert apart from
    // it.
    add("the alert for bad.afl",
        [] { return mnw.top_win == ALERT_WINDOW && AFL_batch_running(); }, [] {
          check(state().texts_shown.count("This does not appear to be a valid Airfoil for Cambrel!")
                    == 1, "the reader's reason was not shown");
          press_return();
        });
    // The walk reads other airfoils, so afterwards the flag, both names and Dmin must be back to
    // those of the open document.
    add("the walk ended", [] { return main_view() && !AFL_batch_running(); }, [] {
      check(stg.airfoil_mod == 1, "modified flag lost");
      check(std::string(stg.C_file) == "Untitled.afl" && std::string(stg.C_path) == "Untitled.afl",
            std::string("names ") + stg.C_file + " / " + stg.C_path);
      check(std::fabs(doc().Dmin - 0.0075f) < 1e-7f, "the open document was replaced");
      PLAT_push_quit();
    });
    // The edit survived the batch, so closing has to ask about it.
    add("the prompt", [] { return mnw.top_win == NUKE_ALERT_WINDOW; },
        [] { click_at(80.0f, 25.0f); });
    run_child(kCambrelRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  for (size_t k = 0; k < std::size(files); ++k) {
    SCOPED_TRACE(files[k].path);
    const file_id_struct after = file_id(files[k].path);
    if (files[k].converted) {
      EXPECT_EQ(after.bytes, expected[k]);
      // The old versions come out with the current format's 5 + 721 lines.
      EXPECT_EQ(file_lines(files[k].path).size(), 726u);
    } else {
      EXPECT_EQ(after.bytes, before[k].bytes);
      // Same inode and time as well as bytes: the file was not even rewritten with its own
      // contents.
      EXPECT_EQ(after.inode, before[k].inode);
      EXPECT_EQ(after.mtime_ns, before[k].mtime_ns);
    }
  }
  const file_id_struct current_after = file_id(foils + "NACA 2412 (popular).afl");
  // The file belongs to the generated tree; when it was not there at the start, there is nothing
  // to compare.
  if (!current.bytes.empty()) {
    EXPECT_EQ(current_after.mtime_ns, current.mtime_ns);
  }
  // Apart from .old.afl, which the test put there, no name may start with a dot: such a file would
  // be a leftover of the re-save.
  for (const auto& e : fs::recursive_directory_iterator(tree_ + "/Airfoils"))
    EXPECT_EQ(e.path().filename().string().rfind(".", 0) == 0 &&
                  e.path().filename().string() != ".old.afl",
              false)
        << e.path();
}

// A file the user chose but the program cannot read: an older version, a current one cut short,
// and bytes that are no airfoil at all. Each is named with its fault in the alert and the error
// log, and the edited airfoil stays open, still marked changed; the program goes on.
TEST_F(CambrelRun, OpeningAFileItCannotReadKeepsTheOpenAirfoil) {
  struct bad_file_struct {
    const char* name;
    std::string bytes;
    const char* fault;
  };
  // Static, because the queued steps hold references to its entries until the program runs them.
  // The last entry gives its length, 10, since its bytes include a NUL that would otherwise end
  // the string.
  static const bad_file_struct kBad[] = {
      {"v500.afl", "I\n500 version\n1234 device type code\n",
       "It may be an older version than is supported!"},
      {"short.afl", "I\n700 version\n1234 device type code\n1.5 ",
       "The file is damaged: the file ends early."},
      {"noise.afl", std::string("\x89\x13\xfe\x00junk\x7f\x01", 10),
       "The file is damaged: it is not an airfoil file."},
  };
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto child = [&] {
    reach_menu_bar(PROG_CAMBREL);
    add("Dmin raised", main_view, [] { click_at(60.0f, 358.0f); });
    add("edited", [] { return stg.airfoil_mod == 1; });
    // All three files go through one run, so each also shows that the failure before it left the
    // program usable.
    for (const bad_file_struct& bad : kBad) {
      choose(0, AFL_CMD_OPEN, std::string("Open ") + bad.name);
      // The prompt appears on each pass because the edit is still unsaved; if a failed open
      // cleared the flag, the next pass would wait here in vain.
      add("the prompt", [] { return mnw.top_win == NUKE_ALERT_WINDOW && have_done_first_update; },
          [] { click_at(80.0f, 25.0f); });  // go on without saving
      add("the open browser", [] { return mnw.top_win == 998 && have_done_first_update; },
          [&bad] {
            // Counted before the file is added, as the browser places its rows by the number of
            // entries it opened with.
            g_count_at_open = listed_count();
            // Goes into the folder the browser is showing, so the new file joins the open listing.
            TEST_write_file(wrk_path + bad.name, bad.bytes);
          });
      add("the file is listed", [] { return mnw.top_win == 998; },
          [&bad] { click_listed(bad.name, g_count_at_open); });
      add("the alert", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
          [&bad] {
            check(state().texts_shown.count("I could not open this airfoil!") == 1, "not the alert");
            // Each file must bring up its own reason, so a general message for all three would not
            // pass.
            check(state().texts_shown.count(bad.fault) == 1,
                  std::string("the fault is not shown: ") + bad.fault);
            press_return();
          });
      add("the edited airfoil is still open", main_view, [] {
        check(std::fabs(doc().Dmin - 0.0075f) < 1e-7f, "Dmin " + std::to_string(doc().Dmin));
        check(stg.airfoil_mod == 1, "the edit is no longer marked");
        check(std::string(stg.C_file) == "Untitled.afl", std::string("name ") + stg.C_file);
      });
    }
    choose(0, AFL_CMD_QUIT, "Quit");
    add("the quit prompt", [] { return mnw.top_win == NUKE_ALERT_WINDOW; },
        [] { click_at(80.0f, 25.0f); });
    run_child(kCambrelRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::string error_out = TEST_read_file(tree_ + "/Error.out");
  for (const bad_file_struct& bad : kBad) {
    SCOPED_TRACE(bad.name);
    const size_t at = error_out.find(std::string("I could not open this airfoil! "));
    ASSERT_NE(at, std::string::npos) << error_out;
    bool found = false;
    // The alert's first words, the file name and the fault must stand on one line; found
    // separately, they could belong to different files.
    for (const std::string& line : lines_of(error_out))
      found = found || (line.rfind("I could not open this airfoil! ", 0) == 0 &&
                        line.find(bad.name) != std::string::npos &&
                        line.find(bad.fault) != std::string::npos);
    EXPECT_TRUE(found) << error_out;
  }
  EXPECT_EQ(error_out.find("file: "), std::string::npos);
}

TEST_F(CambrelRun, SaveAsCancelledLeavesTheDocumentAndItsFile) {
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  // Carried from the first save to the step after the cancelled one, both inside the child
  // process.
  static std::string saved_path, saved_bytes;
  static size_t files_in_folder = 0;
  // Counts regular files only, so folders beside the document do not matter.
  auto count_files = [](const std::string& folder) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder)) n += e.is_regular_file() ? 1 : 0;
    return n;
  };
  auto child = [&] {
    reach_menu_bar(PROG_CAMBREL);
    choose(0, AFL_CMD_SAVE_AS, "Save as");
    add("the save browser", [] { return mnw.top_win == 999 && have_done_first_update; },
        [] { press_return(); });
    // The path, the bytes and the number of files are noted before the edit, as the state the
    // cancelled save must leave alone.
    add("saved", [] { return main_view() && stg.airfoil_mod == 0; }, [count_files] {
      saved_path = stg.C_path;
      saved_bytes = TEST_read_file(saved_path);
      files_in_folder = count_files(fs::path(saved_path).parent_path().string());
      check(!saved_bytes.empty(), "nothing saved at " + saved_path);
      click_at(60.0f, 358.0f);
    });
    add("edited", [] { return stg.airfoil_mod == 1; });
    choose(0, AFL_CMD_SAVE_AS, "Save as again");
    // This click is on the browser's cancel button.
    add("the save browser again", [] { return mnw.top_win == 999 && have_done_first_update; },
        [] { click_at(45.0f, 28.0f); });
    add("cancelled", main_view, [count_files] {
      check(std::string(stg.C_file) == "Untitled.afl", std::string("name ") + stg.C_file);
      // The path matters as much as the file: if cancelling changed it, the next plain Save would
      // write somewhere else.
      check(std::string(stg.C_path) == saved_path, std::string("path ") + stg.C_path);
      check(stg.airfoil_mod == 1, "the edited document is marked saved");
      check(std::fabs(doc().Dmin - 0.0075f) < 1e-7f, "Dmin " + std::to_string(doc().Dmin));
      check(TEST_read_file(saved_path) == saved_bytes, "the file was written");
      check(count_files(fs::path(saved_path).parent_path().string()) == files_in_folder,
            "a file appeared beside the document");
      PLAT_push_quit();
    });
    add("the prompt", [] { return mnw.top_win == NUKE_ALERT_WINDOW; },
        [] { click_at(80.0f, 25.0f); });
    run_child(kCambrelRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const prefs_struct p = read_prefs(tree_);
  ASSERT_TRUE(p.ok);
  // The prompt was answered without saving, so the flag goes into the preferences as it stood.
  EXPECT_EQ(p.airfoil_mod, 1);
  EXPECT_EQ(p.file, "Untitled.afl");
  // The file on disk is still the first save: the new airfoil's Dmin.
  auto back = std::make_unique<afl_struct>();
  std::memset(back.get(), 0, sizeof(afl_struct));
  // The stored path is relative to the installation folder, so the tree is put in front of it.
  ASSERT_EQ(IO_afl(AFL_IO_READ, back.get(), 0, 0, tree_ + "/" + p.path), 700);
  EXPECT_EQ(back->Dmin, 0.0065f);
}

// On a window wider than 4:3 the logical screen is centred: the curves must stay on the plot's
// own frame and ticks. The program's screenshot is the centred 1024-wide box, so a logical point
// (x, y) is its pixel (x, y) whatever the margin.
TEST_F(CambrelRun, CurvesMeetTheirTicksOnAWideWindow) {
  if (death_folder_class::in_parent()) {
    // Six numbers of 6 characters and two of 12 make 60, which leaves room for the NUL.
    char line[64];
    std::snprintf(line, sizeof line, "%6d%6d%6d%6d%6d%6d%12.6f%12.6f", 1366, 768, 32, 0, 0, 1,
                  0.02, 0.02);
    TEST_write_file(tree_ + "/" + kResolutionFile, std::string("I\n804 version\n") + line);
  }
  auto child = [&] {
    reach_menu_bar(PROG_CAMBREL);
    add("the wide screen", main_view, [] {
      // The margin is half of what the window has beyond the logical screen: (1366 - 1024) / 2 =
      // 171.
      check(mnw.x_res_now == 1366 && mnw.x_off == 171.0f,
            "window " + std::to_string(mnw.x_res_now) + " wide, margin " +
                std::to_string(mnw.x_off));
      // The scan line goes out of the way of the 0-degree column.
      move_to(500.0f, 300.0f);
    });
    // The shot is taken only after the scan line has followed the mouse, so the line cannot cover
    // the pixels examined at 0 degrees.
    add("the scan line moved", [] { return AFL_scan_x() == 500.0f; });
    add_shot("the plot", main_view,
             [](const shot_struct& shot, const std::vector<drawn_string_struct>&) {
               // Palette numbers of the lift curve and the axes. The boxes below reach a pixel or
               // so to each side of the expected point to allow for rounding. The last one lies
               // round x 516, which is 687 - 171.
               constexpr int kLift = 50, kAxes = 43;
               // 0 degrees lies mid-plot at x 687; clB 0.25 at the lift scale 0.5 gives
               // y = 20 + (0.125 + 1) / 2 x 710 = 419.4.
               check(shot_shows_colour(shot, 686, 370, 688, 380, kAxes), "no 0-degree tick");
               check(shot_shows_colour(shot, 686, 418, 688, 421, kLift),
                     "the lift curve's 0-degree point is not above the tick");
               check(shot_shows_colour(shot, 499, 100, 501, 110, kAxes),
                     "the scan line is not under the mouse");
               // Where the curve would be drawn if the margin were taken off once more.
               check(!shot_shows_colour(shot, 515, 418, 517, 421, kLift),
                     "the lift curve is shifted by the margin");
             });
    add("done", main_view, [] { PLAT_push_quit(); });
    run_child(kCambrelRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

TEST_F(CambrelRun, BatchOnTheGeneratedTreeWritesNothing) {
  std::vector<std::pair<std::string, file_id_struct>> before;
  // Lists everything under the two folders. A folder gets an empty record, so only its presence
  // counts, not its times.
  auto snapshot = [](const std::string& tree) {
    std::vector<std::pair<std::string, file_id_struct>> all;
    for (const char* top : {"/Airfoils", "/Aircraft"})
      for (const auto& e : fs::recursive_directory_iterator(tree + top))
        all.emplace_back(e.path().string(),
                         e.is_regular_file() ? file_id(e.path().string()) : file_id_struct{});
    // Directory iteration has no fixed order, so both lists are sorted by path before they are
    // compared entry by entry.
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
  };
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    before = snapshot(tree_);
  }
  auto child = [&] {
    reach_menu_bar(PROG_CAMBREL);
    choose(0, AFL_CMD_BATCH, "Batch re-save");
    add("the opening alert", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] { press_return(); });
    // Only the opening alert is answered; one more during the walk would keep this step from being
    // reached.
    add("the walk ended", [] { return main_view() && !AFL_batch_running(); }, [] {
      check(stg.airfoil_mod == 0, "the new document is marked modified");
      check(std::string(stg.C_file) == "Untitled.afl", std::string("name ") + stg.C_file);
    });
    choose(0, AFL_CMD_QUIT, "Quit");
    run_child(kCambrelRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  ASSERT_FALSE(before.empty());
  const auto after = snapshot(tree_);
  // Must stop the test on a difference, because the loop uses one index for both lists.
  ASSERT_EQ(after.size(), before.size());
  size_t airfoils = 0;
  for (size_t k = 0; k < after.size(); ++k) {
    SCOPED_TRACE(before[k].first);
    EXPECT_EQ(after[k].first, before[k].first);
    EXPECT_EQ(after[k].second.inode, before[k].second.inode);
    EXPECT_EQ(after[k].second.mtime_ns, before[k].second.mtime_ns);
    EXPECT_EQ(after[k].second.bytes, before[k].second.bytes);
    airfoils += after[k].first.ends_with(".afl") ? 1 : 0;
  }
  EXPECT_GT(airfoils, 0u);  // the walk had something to look at
}

TEST_F(CambrelRun, OpenAfterAChangeSavesFirstWhenAsked) {
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto child = [&] {
    reach_menu_bar(PROG_CAMBREL);
    add("edit", main_view, [] {
      // Makes sure that the file read further down was written by the prompt's save and did not
      // exist before.
      check(!fs::exists(AFL_document_file(stg.C_path)), "the document exists before its save");
      click_at(60.0f, 358.0f);
    });
    add("edited", [] { return stg.airfoil_mod == 1; });
    choose(0, AFL_CMD_OPEN, "Open");
    // Saving from the prompt must finish before the browser opens; the next step checks the flag
    // and the file while the browser is up.
    add("the prompt", [] { return mnw.top_win == NUKE_ALERT_WINDOW && have_done_first_update; },
        [] { click_at(80.0f, 60.0f); });
    add("the open browser", [] { return mnw.top_win == 998 && have_done_first_update; }, [] {
      check(stg.airfoil_mod == 0, "the document is still marked modified");
      auto back = std::make_unique<afl_struct>();
      std::memset(back.get(), 0, sizeof(afl_struct));
      check(IO_afl(AFL_IO_READ, back.get(), 0, 0, AFL_document_file(stg.C_path)) == 700,
            "nothing saved at " + AFL_document_file(stg.C_path));
      // The file holds the edited value, not the 0.0065 of a new airfoil.
      check(std::fabs(back->Dmin - 0.0075f) < 1e-7f, "saved Dmin " + std::to_string(back->Dmin));
      // Cancels the browser, which must leave the document just saved in place.
      click_at(45.0f, 28.0f);
    });
    add("the browser cancelled", main_view, [] {
      check(std::fabs(doc().Dmin - 0.0075f) < 1e-7f, "the document was replaced");
    });
    // No prompt is expected, since the save cleared the flag and nothing has changed since.
    choose(0, AFL_CMD_QUIT, "Quit");
    run_child(kCambrelRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const prefs_struct p = read_prefs(tree_);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.airfoil_mod, 0);
}

namespace {

// The resolution file for a window of x by 768 (English).
void write_window_width(const std::string& tree, int x) {
  char line[64];
  std::snprintf(line, sizeof line, "%6d%6d%6d%6d%6d%6d%12.6f%12.6f", x, 768, 32, 0, 0, 1, 0.02,
                0.02);
  TEST_write_file(tree + "/" + kResolutionFile, std::string("I\n804 version\n") + line);
}

std::string box_text(const afl_box_struct& b) {
  return "(" + std::to_string(b.x1) + ", " + std::to_string(b.y1) + ") - (" +
         std::to_string(b.x2) + ", " + std::to_string(b.y2) + ")";
}

// The labels as drawn in the frame of the screenshot: each where the layout puts it, whole in
// the window and in the panel, over no field; the label colour inside each label's cells and
// nowhere on a field's digits.
void expect_labels_clear(const shot_struct& shot, const std::vector<drawn_string_struct>& strings) {
  // Palette number of the label colour, used both for the recorded strings and for the pixels.
  constexpr int kLabel = 37;
  afl_label_struct labels[AFL_ENTRIES];
  // Calls the program's own layout with the texts in use, so the test follows a change of language
  // or placement.
  AFL_place_labels(stl.text, labels);
  afl_box_struct fields[AFL_ENTRIES];
  for (int n = 0; n < AFL_ENTRIES; ++n) fields[n] = AFL_field_box(n);
  const afl_box_struct panel = AFL_panel_box();

  for (int n = 0; n < AFL_ENTRIES; ++n) {
    const afl_label_struct& l = labels[n];
    const std::string what = "label " + std::to_string(n) + " \"" + l.text + "\" at " + box_text(l.box);
    check(!l.text.empty(), what + " is empty");
    bool drawn = false;
    // The layout counts from the window's corner and the recorded strings from the screen's, so
    // the window's origin is added before comparing.
    for (const drawn_string_struct& d : strings)
      drawn = drawn || (d.color == kLabel && d.text == l.text && d.x == l.x + mnw.win_x &&
                        d.y == l.y + mnw.win_y);
    check(drawn, what + " was not drawn there");
    check(l.box.x1 >= panel.x1 && l.box.x2 <= panel.x2 && l.box.y1 >= panel.y1 &&
              l.box.y2 <= panel.y2,
          what + " leaves the panel");
    // Looks only at the labels before this one, which covers each pair once.
    for (int k = 0; k < n; ++k)
      check(!AFL_boxes_overlap(l.box, labels[k].box), what + " covers label " + std::to_string(k));
    // The box's x2 and y2 are left out of the search, so a neighbour that starts there cannot
    // supply the colour.
    check(shot_shows_colour(shot, l.box.x1, l.box.y1, l.box.x2 - 1, l.box.y2 - 1, kLabel),
          what + ": no pixel of the label colour");
  }
  // Every label-coloured text of the frame, not only those of the layout.
  for (const drawn_string_struct& d : strings) {
    if (d.color != kLabel) continue;
    // Turned back to window coordinates, because the field boxes are given in those.
    const afl_box_struct b = AFL_text_box(d.text, d.x - mnw.win_x, d.y - mnw.win_y);
    const std::string what = "\"" + d.text + "\" drawn at " + box_text(b);
    // Measured in screen coordinates: the text's full width, with 2 below the baseline and 9 above
    // it.
    check(d.x >= mnw.x1_pix && d.x + str_dx(d.text) <= mnw.x2_pix && d.y - 2.0f >= mnw.y1_pix &&
              d.y + 9.0f <= mnw.y2_pix,
          what + " leaves the window");
    for (int k = 0; k < AFL_ENTRIES; ++k)
      check(!AFL_boxes_overlap(b, fields[k]),
            what + " covers the field of entry " + std::to_string(k) + " at " + box_text(fields[k]));
  }
  // Where the labels of the second column used to run into the first column's digits.
  for (int k : {3, 7, 11, 15, 21}) {
    const afl_box_struct& f = fields[k];
    // The rectangle is drawn in from the field's edges, so it covers the part where the digits
    // stand and leaves out the frame round them.
    check(!shot_shows_colour(shot, f.x1 + 15.0f, f.y1 + 17.0f, f.x2 - 7.0f, f.y1 + 28.0f, kLabel),
          "the label colour on the digits of entry " + std::to_string(k));
  }
}

}  // namespace

// The parameter labels at the window sizes the program meets: the usual 4:3 one and a wider one
// whose logical screen is centred between margins.
TEST_F(CambrelRun, ParameterLabelsStayInTheWindowAndOffTheFields) {
  for (int width : {1024, 1366}) {
    SCOPED_TRACE(width);
    // Both runs use one tree: the second replaces the width but starts with the preferences the
    // first run left.
    if (death_folder_class::in_parent()) write_window_width(tree_, width);
    auto child = [&] {
      reach_menu_bar(PROG_CAMBREL);
      // The mouse rests on the plot, away from every help zone.
      add("the screen", main_view, [] { move_to(700.0f, 300.0f); });
      // Waits until the scan line has reached the mouse, so the frame captured was drawn with the
      // mouse already in its resting place.
      add_shot("the panel", [] { return main_view() && AFL_scan_x() == 700.0f; },
               [width](const shot_struct& shot, const std::vector<drawn_string_struct>& strings) {
                 // Confirms that the window really has the width asked for; otherwise both runs
                 // could test the same layout.
                 check(mnw.x_res_now == width, "window " + std::to_string(mnw.x_res_now));
                 expect_labels_clear(shot, strings);
               });
      add("done", main_view, [] { PLAT_push_quit(); });
      run_child(kCambrelRow, tree_);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  }
}

// The lift scale's grid labels are numbers of five digits with three decimals in the narrow
// mono-spaced set: each must show its point, under the column between the second and third digit.
TEST_F(CambrelRun, GridLabelsShowTheirDecimalPoint) {
  if (death_folder_class::in_parent()) write_window_width(tree_, 1024);
  auto child = [&] {
    reach_menu_bar(PROG_CAMBREL);
    add("the screen", main_view, [] { move_to(700.0f, 300.0f); });
    add_shot("the grid labels", [] { return main_view() && AFL_scan_x() == 700.0f; },
             [](const shot_struct& shot, const std::vector<drawn_string_struct>&) {
               constexpr int kLift = 50;
               check(AFL_scale_type() == 0, "the grid is not on the lift scale");
               float grid[64];
               int count = 0;
               // The same function supplies the program's grid values, so the lines looked for are
               // those of the lift scale, 0.5.
               AFL_grid_values(0.5f, grid, &count, 64);
               int checked = 0;
               for (int k = 0; k < count; ++k) {
                 // 1.000 and 0.500, drawn "01.000" and "00.500".
                 if (std::fabs(grid[k] - 1.0f) > 0.001f && std::fabs(grid[k] - 0.5f) > 0.001f)
                   continue;
                 // Counted because the loop skips the lines it does not want; without the check at
                 // the end, finding neither line would pass.
                 ++checked;
                 // Grid value 1 lies at 20 + (0.5 + 1) / 2 x 710 = 552.5 and 0.5 at 463.75. The
                 // baseline is 3 lower, rounded to a whole pixel: 550 and 461.
                 const float y = AFL_SCREEN_Y1 + (grid[k] * 0.5f + 1.0f) / 2.0f *
                                                     (AFL_SCREEN_Y2 - AFL_SCREEN_Y1);
                 // Cells of 6 from x 336, the glyphs' bottom two below the baseline.
                 const int base = static_cast<int>(std::lround(y - 3.0f));
                 const int x0 = 336;
                 const std::string what = "the label of " + std::to_string(grid[k]);
                 // The point: two texels wide on the cells' bottom row, two under the
                 // baseline, from the second digit cell's last column into the clear column
                 // after it, with nothing above it.
                 for (int x : {x0 + 10, x0 + 11})
                   check(shot_shows_colour(shot, x, base - 2, x, base - 2, kLift),
                         what + " has no point at +" + std::to_string(x - x0));
                 // The column at +11 separates two digit cells, so apart from the point at its
                 // foot it must be clear. It is missing from the gaps checked next because the
                 // point stands in it.
                 check(!shot_shows_colour(shot, x0 + 11, base - 1, x0 + 11, base + 6, kLift),
                       what + ": ink above the point");
                 // The columns between the other digit cells stay clear.
                 for (int gap : {5, 17, 23})
                   check(!shot_shows_colour(shot, x0 + gap, base, x0 + gap, base + 6, kLift),
                         what + ": ink between digit cells at +" + std::to_string(gap));
               }
               // Exactly the lines at 0.5 and 1 must have been examined.
               check(checked == 2, "grid lines at 0.5 and 1: " + std::to_string(checked));
             });
    add("done", main_view, [] { PLAT_push_quit(); });
    run_child(kCambrelRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
