// The file browser window on a real context, driven through the platform's scripted input: each
// frame the hook looks at the browser's state and pushes the next events, so nothing waits on
// time. Folder trees are made by each test.
#include "platform/plat_test_seams.h"
#include "shell/dialog_opensave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/opensave.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "platform/sdl_app.h"
#include "shell/alert_window.h"
#include "shell/btn_values.h"
#include "shell/event_proc.h"
#include "shell/macibm_init.h"
#include "shell/menus.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "shell/text_ids.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDialogFrameLimit = 60;  // frames a scripted case may take before it is called stuck
// The window open before each browser starts. Tests expect it on top again once the browser
// closes, unless another window took over.
constexpr int kCallerWindow = 13;

// ---- scripted input ---------------------------------------------------------------------------

std::function<void(int)> g_dialog_script;
// Raised before the script sees it, so the first frame of a case is 1. A test that opens several
// browsers sets it back to 0 for each one.
int g_dialog_frame = 0;
void dialog_frame_hook() {
  // The test uses the value before the increment, so scripts run for frames 1 to 61 and the
  // takeover comes in the 62nd call.
  if (g_dialog_frame++ > kDialogFrameLimit) {
    // A browser that never closes would loop for ever: another window takes over instead.
    MACIBM_startwind(kCallerWindow, "test: stuck");
    return;
  }
  if (g_dialog_script) g_dialog_script(g_dialog_frame);
}

// Window pixel (origin top left) of a point in the open window's coordinates.
void dialog_move_to(float wx, float wy) {
  // Window coordinates grow upward from the window's own corner, while mouse pixels grow downward
  // from the top of a 768-pixel screen, hence the flip. With win_y 100, a point at wy 180 lands on
  // pixel row 488.
  PLAT_push_mouse_move(static_cast<int>(wx + mnw.win_x),
                       static_cast<int>(768.0f - (wy + mnw.win_y)));
}
// Move, press and release are queued together, in that order, so the button events follow the
// pointer to its new place.
void dialog_click_at(float wx, float wy) {
  dialog_move_to(wx, wy);
  PLAT_push_button(0, true);
  PLAT_push_button(0, false);
}
void tap(int key) {
  PLAT_push_us_key(key, PLAT_MOD_NONE, true);
  PLAT_push_us_key(key, PLAT_MOD_NONE, false);
}
// Each character serves directly as a key code and no modifier is sent, so the tests keep to
// lower-case letters and dots.
void type_text(const std::string& text) {
  for (char c : text) tap(c);
}

// The list stands at (20, 180), one entry per 10 units, the centred entry on y 180.
constexpr float kListX = 70.0f;
// Entries after the centred one lie lower, at smaller y. With entry 2 centred, entry 0 is at 180 +
// 20 = 200 and entry 3 at 170.
float row_y(int entry, int ctr) { return 180.0f - 10.0f * static_cast<float>(entry - ctr); }
void click_cancel() { dialog_click_at(45.0f, 28.0f); }

int g_key_alerts = 0;
// A program whose key handler raises an alert while the browser is open.
void alert_on_key(int, int) {
  // Keys also arrive while the alert itself is up, such as the Return that dismisses it. Without
  // this check they could raise further alerts.
  if (mnw.top_win != OPENSAVE_WIN_OPEN) return;
  ++g_key_alerts;
  __MACIBM_alert(mnw.top_win, "from a key", "", "", "", ALERT_WARN, "test", 1);
}

void make_file(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  TEST_write_file(path, "x");
}

// The shell and a blank interface image are set up once for the suite. The frame loop's globals,
// the paths and the caller window are set afresh for each test, because those globals outlive a
// test.
class dialog_opensave_gl_test : public gl_shell_test_class {
 protected:
  static void SetUpTestSuite() {
    // Created before the shell starts and deleted last in the teardown, so it spans everything the
    // suite does.
    suite_guard_ = new global_guard_class;
    GL_TEST_start_shell();
    MACIBM_clear_menus(1);  // the drop-down opens as a menu of the table
    sheet_ = new temp_folder_class;
    // All zeros makes a fully transparent image. That is enough here, since these tests check
    // state, names and paths and read no pixels.
    std::vector<unsigned char> texels(UI_IMAGE_SIDE * UI_IMAGE_SIDE * 4, 0);
    const std::string path = *sheet_ / "interface.png";
    ASSERT_EQ(PNGW_write_texels(path, UI_IMAGE_SIDE, UI_IMAGE_SIDE, 4, texels.data()), "");
    // The reference is released first. The load must then return this same reference, which the
    // assertion checks.
    tman.unload_texture(UI_TEXTURE_REF);
    ASSERT_EQ(tman.load_texture(1, -100, UI_TEXTURE_REF, -113, path), UI_TEXTURE_REF);
  }
  static void TearDownTestSuite() {
    tman.unload_texture(UI_TEXTURE_REF);
    delete sheet_;
    sheet_ = nullptr;
    delete suite_guard_;
    suite_guard_ = nullptr;
  }

  void SetUp() override {
    gl_shell_test_class::SetUp();
    OGL_set_fixed_colors();
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    // A fresh struct leaves every hook but window_size at its default, so a key handler set by an
    // earlier test does not carry over.
    program_hooks_struct hooks;
    hooks.window_size = MACIBM_sim_window_size;
    MACIBM_set_program_hooks(hooks);
    MACIBM_reset_frame_loop();
    PLAT_events_reset();
    // The frame loop only pumps events until a first paint has happened. Setting this flag lets
    // scripted frames run without pushing an expose event.
    have_done_first_update = 1;
    g_OGL_inited = 1;
    g_done = 0;
    in_alert = 0;
    return_hit = 0;
    active_popup_code = select_popup_code = 0;
    // -1 means that no menu is open, and on the next line that no entry field is active. 0 would
    // be a real menu.
    mnw.menu_up = -1;
    mnw.entry_field = -1;
    mnw.lang = 0;
    g_dialog_frame = 0;
    g_dialog_script = nullptr;
    g_key_alerts = 0;
    app_path = tmp_.path();
    // Program folders are given with colon separators, while the tests make the same folders, and
    // expect the resulting paths, with slashes.
    acf_path = app_path + "Aircraft:";
    wrk_path = app_path;
    stl.text[TXT_DIALOG_TITLE] = "Files";
    stl.text[TXT_CANCEL] = "Cancel";
    stl.text[TXT_ALERT_BUTTON] = "OK";
    PLAT_set_frame_hook(dialog_frame_hook);
    // Alerts open as a real window, so a script can find ALERT_WINDOW on top and has to dismiss
    // it.
    MACIBM_set_alert_display(MACIBM_show_alert);
    MACIBM_startwind(kCallerWindow, "test");
  }
  void TearDown() override {
    // Scripts hold references to locals of the test body, which are gone by now. Removing the hook
    // first makes sure that no later frame calls one.
    PLAT_set_frame_hook(nullptr);
    MACIBM_set_program_hooks(program_hooks_struct{});
    g_OGL_inited = 0;
    stl.text[TXT_DIALOG_TITLE].clear();
    stl.text[TXT_CANCEL].clear();
    stl.text[TXT_ALERT_BUTTON].clear();
    MACIBM_startwind(0, "test");
    gl_shell_test_class::TearDown();
  }

  static inline global_guard_class* suite_guard_ = nullptr;
  static temp_folder_class* sheet_;
  temp_folder_class tmp_;
};
temp_folder_class* dialog_opensave_gl_test::sheet_ = nullptr;

}  // namespace

TEST_F(dialog_opensave_gl_test, open_window_takes_a_clicked_file_and_goes_back) {
  for (const char* f : {"A.acf", "B.acf", "C.acf"})
    make_file(tmp_ / (std::string("Aircraft/") + f));
  fs::create_directories(tmp_ / "Aircraft/Sub");
  // Starting from another folder shows that the browser moves wrk_path itself; the last check
  // finds it in Aircraft.
  wrk_path = tmp_ / "elsewhere/";  // an aircraft browser opens in the aircraft folder anyway

  struct seen_struct {
    int top_win = -1;
    float win_dx = 0, win_dy = 0;
    std::string title, first;
    int count = 0;
  } seen;
  // dialog_opensave returns only after the browser has closed, so what the open window looks like
  // has to be copied out from inside its loop.
  g_dialog_script = [&](int frame) {
    if (frame == 1) {
      seen.top_win = mnw.top_win;
      seen.win_dx = mnw.win_dx;
      seen.win_dy = mnw.win_dy;
      seen.title = stl.win_name;
      seen.first = g_file[0];
      // A.acf, B.acf, C.acf, Sub: the middle one (2) is on the centre row.
      dialog_click_at(kListX, row_y(0, 2));
    }
  };
  // Both strings start with other values, so the checks below prove that a successful choice
  // replaces them.
  std::string file = "start", path = "start path";
  EXPECT_EQ(dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_ACF, &file, &path), 1);
  EXPECT_EQ(seen.top_win, OPENSAVE_WIN_OPEN);
  EXPECT_EQ(seen.win_dx, 341.0f);
  EXPECT_EQ(seen.win_dy, 484.0f);
  EXPECT_EQ(seen.title, "Files");
  EXPECT_EQ(seen.first, "A.acf");
  EXPECT_EQ(file, "A.acf");
  EXPECT_EQ(path, tmp_ / "Aircraft/A.acf");
  EXPECT_EQ(mnw.top_win, kCallerWindow);
  EXPECT_EQ(wrk_path, tmp_ / "Aircraft/");
}

TEST_F(dialog_opensave_gl_test, return_on_the_highlighted_folder_enters_it) {
  make_file(tmp_ / "Airfoils/a.afl");
  make_file(tmp_ / "Airfoils/sub/in.afl");
  wrk_path = tmp_ / "Airfoils/";
  std::vector<std::string> folders;
  g_dialog_script = [&](int frame) {
    // Recorded before this frame's events are pushed, so folders[n] is the state at the start of
    // frame n + 1. The Return sent in frame 2 therefore shows first in folders[2].
    folders.push_back(wrk_path);
    // a.afl, sub: the pointer rests on sub (the centred entry), which Return then acts on.
    if (frame <= 2) dialog_move_to(kListX, row_y(1, 1));
    // Sent one frame after the first move, so the pointer already rests on the entry when Return
    // arrives.
    if (frame == 2) tap(PLAT_KEY_RETURN);
    if (frame == 4) dialog_click_at(kListX, row_y(0, 0));  // in.afl: the only entry
  };
  std::string file, path;
  ASSERT_EQ(dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_AFL, &file, &path), 1);
  ASSERT_GE(folders.size(), 3u);
  EXPECT_EQ(folders[1], tmp_ / "Airfoils/");
  EXPECT_EQ(folders[2], tmp_ / "Airfoils/sub/");
  EXPECT_EQ(file, "in.afl");
  EXPECT_EQ(path, tmp_ / "Airfoils/sub/in.afl");
  EXPECT_EQ(wrk_path, tmp_ / "Airfoils/sub/") << "the next browser reopens where this one ended";
}

TEST_F(dialog_opensave_gl_test, cancel_and_a_window_taking_over_leave_name_and_path) {
  make_file(tmp_ / "a.afl");
  struct case_struct {
    const char* name;
    int how;  // 0 Cancel, 1 another window, 2 an alert over the browser
    int top_win_after;
  };
  const case_struct cases[] = {
      {"Cancel", 0, kCallerWindow},
      {"another window", 1, 5},
      {"an alert", 2, kCallerWindow},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have left a different window on top, as "another window" does with
    // window 5.
    MACIBM_startwind(kCallerWindow, "test");
    program_hooks_struct hooks;
    hooks.window_size = MACIBM_sim_window_size;
    hooks.app_handlekey = alert_on_key;
    MACIBM_set_program_hooks(hooks);
    g_dialog_frame = 0;
    g_key_alerts = 0;
    std::vector<int> windows;
    g_dialog_script = [&](int frame) {
      windows.push_back(mnw.top_win);
      // Checked ahead of the frame number, because the alert appears after frame 1 and would
      // otherwise never be answered.
      if (mnw.top_win == ALERT_WINDOW) {
        tap(PLAT_KEY_RETURN);  // the alert goes back to the browser
        return;
      }
      if (frame != 1) return;
      if (c.how == 0) click_cancel();
      if (c.how == 1) MACIBM_startwind(5, "test: a menu command");
      if (c.how == 2) tap(PLAT_KEY_F1);
    };
    std::string file = "keep.afl", path = "/keep/keep.afl";
    EXPECT_EQ(dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_AFL, &file, &path), 0);
    EXPECT_EQ(file, "keep.afl");
    EXPECT_EQ(path, "/keep/keep.afl");
    EXPECT_EQ(mnw.top_win, c.top_win_after);
    // The takeover of a stuck browser also ends on kCallerWindow and would look like a Cancel. The
    // low frame count tells the two apart.
    EXPECT_LT(g_dialog_frame, 10) << "the browser stayed open";
    if (c.how == 2) {
      EXPECT_EQ(g_key_alerts, 1);
      EXPECT_NE(std::find(windows.begin(), windows.end(), ALERT_WINDOW), windows.end());
    }
  }
}

TEST_F(dialog_opensave_gl_test, save_window_takes_only_a_usable_typed_name) {
  fs::create_directories(tmp_ / "Output/situations");
  make_file(tmp_ / "Output/situations/old.sit");
  sit_path = app_path + "Output:situations:";
  std::vector<int> open_after;
  std::vector<std::string> typed;
  g_dialog_script = [&](int frame) {
    // Both lists are filled before the frame's keys are pushed, so index n shows the effect of
    // keys sent up to frame n. The 35 characters of frame 3 are read in typed[3], and the Return
    // of frame 7 in open_after[7].
    typed.push_back(C_s_input);
    open_after.push_back(mnw.top_win);
    switch (frame) {
      case 1: tap(PLAT_KEY_RETURN); break;  // empty name: nothing happens
      case 3: type_text(std::string(35, 'x')); break;
      case 5:
        // The name holds only 30 characters by now, so the last five backspaces fall on an empty
        // field and must do no harm.
        for (int i = 0; i < 35; ++i) tap(PLAT_KEY_BACKSPACE);
        break;
      case 7: type_text(".."); tap(PLAT_KEY_RETURN); break;
      // Two backspaces remove the ".." that was refused. The Return waits for the next frame, when
      // the usable name stands in the field.
      case 9: tap(PLAT_KEY_BACKSPACE); tap(PLAT_KEY_BACKSPACE); type_text("a.sit"); break;
      case 10: tap(PLAT_KEY_RETURN); break;
      default: break;
    }
  };
  std::string file, path;
  ASSERT_EQ(dialog_opensave(OPENSAVE_WIN_SAVE, FTYPE_SIT, &file, &path), 1);
  ASSERT_GE(typed.size(), 10u);
  EXPECT_EQ(open_after[1], OPENSAVE_WIN_SAVE) << "Return with an empty name closed the browser";
  EXPECT_EQ(typed[3], std::string(30, 'x')) << "the typed name is cut to 30 characters";
  EXPECT_EQ(open_after[7], OPENSAVE_WIN_SAVE) << "Return with \"..\" closed the browser";
  EXPECT_EQ(file, "a.sit");
  EXPECT_EQ(path, tmp_ / "Output/situations/a.sit");
  EXPECT_EQ(mnw.top_win, kCallerWindow);
}

TEST_F(dialog_opensave_gl_test, empty_folder_and_changing_folder) {
  fs::create_directories(tmp_ / "empty");
  wrk_path = tmp_ / "empty/";
  std::vector<int> counts;
  std::vector<int> windows;
  g_dialog_script = [&](int frame) {
    windows.push_back(mnw.top_win);
    // Tells only none, one and more than one apart; 2 stands for any longer listing. This is read
    // before the switch changes the folder, so the file made in frame 3 counts in counts[3], not
    // counts[2].
    counts.push_back(g_file[0].empty() ? 0 : (g_file[1].empty() ? 1 : 2));
    switch (frame) {
      case 1: dialog_click_at(kListX, row_y(0, 0)); tap(PLAT_KEY_RETURN); break;
      case 3: make_file(tmp_ / "empty/new.afl"); break;
      case 5: fs::remove(tmp_ / "empty/new.afl"); break;
      case 7: click_cancel(); break;
      default: break;
    }
  };
  std::string file = "f", path = "p";
  EXPECT_EQ(dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_AFL, &file, &path), 0);
  ASSERT_GE(counts.size(), 7u);
  EXPECT_EQ(windows[1], OPENSAVE_WIN_OPEN) << "a click or Return on an empty listing acted";
  EXPECT_EQ(counts[2], 0);
  EXPECT_EQ(counts[3], 1) << "a new file shows in the next frame";
  EXPECT_EQ(counts[5], 0) << "a removed file goes in the next frame";
  EXPECT_EQ(file, "f");
}

TEST_F(dialog_opensave_gl_test, drop_down_goes_to_the_installation_and_a_level) {
  const std::string old = tmp_ / "My-Planes/Old/";
  fs::create_directories(old + "Inner");
  make_file(tmp_ / "My-Planes/p.afl");
  wrk_path = old;
  std::vector<std::string> folders;
  std::vector<std::string> lists;
  // Half of the browser's width of 341, so the clicks below land at x 180.5, just right of the
  // middle.
  const float list_x = 341.0f * 0.5f;
  auto open_and_choose = [&](int item) {
    const menu_struct& m = menu[MENU_POPUP];
    // A failed ASSERT leaves only this lambda. The script goes on without the click, and the
    // Cancel in frame 11 still closes the browser.
    ASSERT_GT(static_cast<int>(m.item.size()), item);
    const item_struct& it = m.item[item];
    dialog_click_at(0.5f * (it.itemx1 + it.itemx2), 0.5f * (it.itemy1 + it.itemy2));
  };
  // Each choice comes two frames after the click that opens the list, so the menu's items are in
  // place. The results are read later still: folders[5] shows the first choice and folders[10] the
  // second.
  g_dialog_script = [&](int frame) {
    folders.push_back(wrk_path);
    switch (frame) {
      case 1: dialog_click_at(list_x + 10.0f, 441.0f); break;  // opens the list
      case 3: open_and_choose(1); break;                // "My Planes"
      case 6: dialog_click_at(list_x + 10.0f, 441.0f); break;
      case 8: open_and_choose(0); break;                // the installation folder
      case 11: click_cancel(); break;
      default: break;
    }
  };
  std::string file, path;
  EXPECT_EQ(dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_AFL, &file, &path), 0);
  ASSERT_GE(folders.size(), 11u);
  EXPECT_EQ(folders[2], old);
  EXPECT_EQ(folders[5], tmp_ / "My-Planes/");
  EXPECT_EQ(folders[10], app_path);
}

TEST_F(dialog_opensave_gl_test, c_string_form_refuses_a_path_its_buffer_cannot_hold) {
  std::string deep = tmp_.path();
  // Three nested folders of 180 characters with their slashes add 543 characters. The length is
  // spread over levels because file systems commonly limit a single name to 255 bytes.
  for (int i = 0; i < 3; ++i) deep += std::string(180, 'a' + i) + "/";
  make_file(deep + "f.afl");
  make_file(tmp_ / "short.afl");
  struct case_struct {
    const char* name;
    std::string folder;
    int result;
  };
  const case_struct cases[] = {
      {"too long", deep, 0},
      {"fits", tmp_.path(), 1},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    MACIBM_startwind(kCallerWindow, "test");
    wrk_path = c.folder;
    g_dialog_frame = 0;
    std::vector<alert_report_struct> alerts;
    g_dialog_script = [&](int frame) {
      if (mnw.top_win == ALERT_WINDOW) {
        // Return is sent up to frame 59 only. An alert that will not close is then left to the
        // takeover in the frame hook.
        if (frame < kDialogFrameLimit) tap(PLAT_KEY_RETURN);
        return;
      }
      // The folder of short.afl also contains the first long folder, whose name sorts ahead of it,
      // so this click relies on short.afl being the centred entry of the two.
      if (frame == 1) dialog_click_at(kListX, 180.0f);  // the centred entry: f.afl, short.afl
    };
    // The display function below captures nothing, so it reaches this case's list through a static
    // pointer, which has to be set again for each case.
    static std::vector<alert_report_struct>* s_alerts;
    s_alerts = &alerts;
    // Records the alert and still shows it, so the script must dismiss a real window. The former
    // display function is kept and put back after the call.
    alert_display_fn shown = MACIBM_set_alert_display([](const alert_report_struct& r) {
      s_alerts->push_back(r);
      MACIBM_show_alert(r);
    });
    char cfile[TEXT_MAX] = "keep.afl";
    char cpath[TEXT_MAX] = "/keep/keep.afl";
    EXPECT_EQ(dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_AFL, cfile, cpath), c.result);
    MACIBM_set_alert_display(shown);
    if (c.result == 0) {
      EXPECT_STREQ(cfile, "keep.afl");
      EXPECT_STREQ(cpath, "/keep/keep.afl");
      // Exactly one alert is expected: the refusal is reported once, with the full path on its
      // second line, and both buffers keep their old text.
      ASSERT_EQ(alerts.size(), 1u);
      EXPECT_EQ(alerts[0].type, ALERT_WARN);
      EXPECT_EQ(alerts[0].lines[0], "This path is too long to use.");
      EXPECT_EQ(alerts[0].lines[1], deep + "f.afl");
    } else {
      EXPECT_STREQ(cfile, "short.afl");
      EXPECT_EQ(std::string(cpath), tmp_ / "short.afl");
      EXPECT_TRUE(alerts.empty());
    }
    EXPECT_EQ(mnw.top_win, kCallerWindow);
  }
}

TEST_F(dialog_opensave_gl_test, recorder_files_show_their_description) {
  // The description ends the file without a line break and must still be read whole. b.fdr has the
  // same COMM line but a different first line, and that alone makes it refused.
  TEST_write_file(tmp_ / "a.fdr", "I\n1\nCOMM,Test flight");
  TEST_write_file(tmp_ / "b.fdr", "x\n1\nCOMM,Test flight\n");
  wrk_path = tmp_.path();
  alert_recorder_class recorder;
  std::vector<std::string> shown;
  g_dialog_script = [&](int frame) {
    // a.fdr, b.fdr: b.fdr is highlighted while the mouse is off the list, then a.fdr.
    if (frame == 1) dialog_move_to(200.0f, 20.0f);
    if (frame == 2) {
      shown.push_back(opensave_fdr_comment(g_path[1]));
      dialog_move_to(kListX, row_y(0, 1));
    }
    // By now a frame has run with the pointer on a.fdr. Listing and highlighting both files must
    // raise no alert, not even for the one that is not a recording.
    if (frame == 3) {
      shown.push_back(opensave_fdr_comment(g_path[0]));
      click_cancel();
    }
  };
  std::string file, path;
  EXPECT_EQ(dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_FDR, &file, &path), 0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], OPENSAVE_NOT_FDR);
  EXPECT_EQ(shown[1], "Test flight");
  EXPECT_TRUE(recorder.alerts().empty());
}

TEST_F(dialog_opensave_gl_test, the_return_that_opened_the_browser_confirms_nothing) {
  sit_path = app_path + "Output:situations:";
  fs::create_directories(tmp_ / "Output/situations");
  // The flag is already set when the browser opens. Taking it for a confirmation would give a
  // result of 1 and a new path, which the checks rule out.
  return_hit = 1;  // a menu command chosen with Return opens the save window
  g_dialog_script = [](int frame) {
    // Cancel waits until frame 2, so the browser first goes through a frame in which the leftover
    // Return could have acted.
    if (frame == 2) click_cancel();
  };
  std::string file = "Untitled.sit", path = "p";
  EXPECT_EQ(dialog_opensave(OPENSAVE_WIN_SAVE, FTYPE_SIT, &file, &path), 0);
  EXPECT_EQ(path, "p");
}
