// The drawn alert, the language chooser, the about box and the progress screen on a real context,
// driven through the platform's scripted input: each frame the hook looks at the shell's state and
// pushes the next events, so nothing waits on time.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "core/stl_struct.h"
#include "platform/plat_test_seams.h"
#include "platform/sdl_app.h"
#include "shell/about_text.h"
#include "shell/alert_window.h"
#include "shell/event_proc.h"
#include "shell/macibm_init.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/program_hooks.h"
#include "shell/showinit.h"
#include "shell/startwind.h"
#include "shell/text_ids.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

constexpr int kSide = 512;
constexpr int kFrameLimit = 200;  // frames a scripted case may take before it is called stuck

// Colours of the fixture interface image: the progress track and fill cells are opaque and
// distinct; everything else is transparent, so text and frames leave the bar's row alone.
constexpr std::array<unsigned char, 4> kTrack{0, 0, 255, 255};
constexpr std::array<unsigned char, 4> kFill{255, 0, 0, 255};

void paint(std::vector<unsigned char>* texels, const ui_texel_rect_struct& r,
           const std::array<unsigned char, 4>& rgba) {
  for (int t = r.t0; t < r.t1; ++t)
    for (int s = r.s0; s < r.s1; ++s)
      for (int k = 0; k < 4; ++k) (*texels)[((t % kSide) * kSide + s) * 4 + k] = rgba[k];
}

// ---- scripted input ---------------------------------------------------------------------------

// The frame hook runs the current case's script once per frame with the frame's number.
std::function<void(int)> g_script;
int g_frame = 0;
void frame_hook() {
  if (g_frame++ > kFrameLimit) {
    // A case that never closes its window would loop for ever: end it through the quit row.
    PLAT_push_quit();
    return;
  }
  if (g_script) g_script(g_frame);
}

// Window pixel (origin top left) of a point in the open window's coordinates; the screen is
// 1024 x 768 pixels, one per logical unit.
void move_to(float wx, float wy) {
  PLAT_push_mouse_move(static_cast<int>(wx + mnw.win_x),
                       static_cast<int>(768.0f - (wy + mnw.win_y)));
}
void click_at(float wx, float wy) {
  move_to(wx, wy);
  PLAT_push_button(0, true);
  PLAT_push_button(0, false);
}
void press_return() {
  PLAT_push_us_key(PLAT_KEY_RETURN, PLAT_MOD_NONE, true);
  PLAT_push_us_key(PLAT_KEY_RETURN, PLAT_MOD_NONE, false);
}

std::vector<std::string> g_urls;
bool record_url(const std::string& url) {
  g_urls.push_back(url);
  return true;
}

int g_version_steps = 0;
int count_version_step([[maybe_unused]] std::string* version) {
  ++g_version_steps;
  return 0;
}

class alert_window_gl_test : public gl_shell_test_class {
 protected:
  static void SetUpTestSuite() {
    suite_guard_ = new global_guard_class;
    GL_TEST_start_shell();
    temp_ = new temp_folder_class;
    app_path = temp_->path();
    std::vector<unsigned char> texels(kSide * kSide * 4, 0);
    paint(&texels, UI_bar_rect(*UI_bar_style(UI_BAR_SMALL)), kTrack);
    paint(&texels, UI_bar_rect(*UI_bar_style(UI_BAR_SMALL_FILL)), kFill);
    const std::string path = *temp_ / "interface.png";
    ASSERT_EQ(PNGW_write_texels(path, kSide, kSide, 4, texels.data()), "");
    ASSERT_EQ(tman.load_texture(1, -100, UI_TEXTURE_REF, -113, path), UI_TEXTURE_REF);
  }
  static void TearDownTestSuite() {
    delete temp_;
    temp_ = nullptr;
    delete suite_guard_;
    suite_guard_ = nullptr;
  }

  void SetUp() override {
    gl_shell_test_class::SetUp();
    OGL_set_fixed_colors();
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ins_size = 1.0f;
    program_hooks_struct hooks;
    hooks.window_size = MACIBM_sim_window_size;
    hooks.switch_effects = MACIBM_sim_switch_effects;
    MACIBM_set_program_hooks(hooks);
    MACIBM_reset_frame_loop();
    PLAT_events_reset();
    have_done_first_update = 1;
    g_OGL_inited = 1;
    g_done = 0;
    in_alert = 0;
    return_hit = 0;
    mnw.menu_up = -1;
    mnw.lang = 0;
    g_frame = 0;
    g_script = nullptr;
    g_urls.clear();
    g_version_steps = 0;
    PLAT_set_frame_hook(frame_hook);
    PLAT_set_url_hook(record_url);
    MACIBM_set_alert_display(MACIBM_show_alert);
    MACIBM_startwind(0, "test");
  }
  void TearDown() override {
    PLAT_set_frame_hook(nullptr);
    PLAT_set_url_hook(nullptr);
    MACIBM_set_program_hooks(program_hooks_struct{});
    g_OGL_inited = 0;
    g_done = 0;
    stl.text[TXT_ALERT_BUTTON].clear();
    gl_shell_test_class::TearDown();
  }

  static inline global_guard_class* suite_guard_ = nullptr;
  static temp_folder_class* temp_;
};
temp_folder_class* alert_window_gl_test::temp_ = nullptr;

// ---- the alert window -------------------------------------------------------------------------

TEST_F(alert_window_gl_test, an_alert_over_a_window_goes_back_to_it_as_it_was) {
  struct case_struct {
    const char* name;
    const char* button_label;  // text 602: empty before the texts load
    bool by_click;             // dismissed by a click on the button, else by Return
  };
  const case_struct cases[] = {
      {"Return", "OK", false},
      {"click on the button", "OK", true},
      {"click on a button without a label", "", true},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    stl.text[TXT_ALERT_BUTTON] = c.button_label;
    MACIBM_startwind(13, "test");
    pat.got_file = 1;  // a recorded flight path is loaded
    mnw.mx = 123.0f;
    mnw.my = 45.0f;
    g_frame = 0;

    struct seen_struct {
      int top_win = -99;
      float win_x = 0, win_y = 0, win_dx = 0, win_dy = 0;
      int got_file = -1;
      int frames_open = 0;
    } seen;
    g_script = [&](int frame) {
      if (mnw.top_win != ALERT_WINDOW) return;
      ++seen.frames_open;
      if (frame == 1) {
        seen.top_win = mnw.top_win;
        seen.win_x = mnw.win_x;
        seen.win_y = mnw.win_y;
        seen.win_dx = mnw.win_dx;
        seen.win_dy = mnw.win_dy;
        seen.got_file = pat.got_file;
        // The mouse moves while the alert is up; the window behind gets it back as it was.
        if (c.by_click)
          click_at(mnw.win_dx / 2.0f, 18.0f);
        else {
          move_to(300.0f, 100.0f);
          press_return();
        }
      }
    };
    __MACIBM_alert(13, "line one", "line two", "line three", "line four", ALERT_WARN, "test", 1);

    EXPECT_EQ(seen.top_win, ALERT_WINDOW);
    EXPECT_EQ(seen.win_x, 312.0f);
    EXPECT_EQ(seen.win_y, 274.0f);
    EXPECT_EQ(seen.win_dx, 400.0f);
    EXPECT_EQ(seen.win_dy, 220.0f);
    EXPECT_EQ(seen.got_file, 1) << "opening the alert must leave the flight path loaded";
    EXPECT_LE(seen.frames_open, 3) << "the alert did not close when asked";
    EXPECT_EQ(mnw.top_win, 13);
    EXPECT_EQ(mnw.mx, 123.0f);
    EXPECT_EQ(mnw.my, 45.0f);
    EXPECT_EQ(in_alert, 0);
    EXPECT_EQ(g_done, 0);
  }
}

TEST_F(alert_window_gl_test, a_close_request_ends_the_alert_and_the_program) {
  g_script = [](int frame) {
    if (frame == 1) PLAT_push_quit();
  };
  __MACIBM_alert(0, "a", "b", "c", "d", ALERT_NOTE, "test", 1);
  EXPECT_EQ(g_done, 1);
  EXPECT_EQ(mnw.top_win, 0);
  EXPECT_EQ(in_alert, 0);
}

TEST_F(alert_window_gl_test, the_language_chooser_leaves_the_choice_in_lang) {
  struct case_struct {
    const char* name;
    int lang_before;
    int pick;   // radio clicked, -1 none
    bool quit;  // the window is closed instead of accepting
    int lang_after;
  };
  const case_struct cases[] = {
      {"French picked and accepted", 0, 1, false, 1},
      {"Portuguese from none chosen", -1, 6, false, 6},
      {"accepted without a pick keeps the stored one", 4, -1, false, 4},
      {"none chosen and accepted is English", -1, -1, false, 0},
      {"window closed with none chosen stores English", -1, -1, true, 0},
      {"a stored value past the table is English", 9, -1, false, 0},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    MACIBM_startwind(0, "test");
    mnw.lang = c.lang_before;
    g_done = 0;
    g_frame = 0;
    std::vector<std::string> titles;
    g_script = [&](int frame) {
      if (mnw.top_win != ALERT_WINDOW) return;
      titles.push_back(stl.win_name);
      if (frame == 1) {
        // The program window's first paint reopens the open window; the title must survive it.
        PLAT_push_expose();
        if (c.quit)
          PLAT_push_quit();
        else if (c.pick >= 0)
          click_at(mnw.win_dx / 2.0f - 25.0f, 180.0f - 20.0f * c.pick + 4.0f);
      } else if (frame == 3 && !c.quit) {
        click_at(mnw.win_dx / 2.0f, 18.0f);  // "Accept"
      }
    };
    __MACIBM_alert(0, "", "", "", "", ALERT_LANG, "test", 1);
    ASSERT_FALSE(titles.empty());
    for (const std::string& title : titles) EXPECT_EQ(title, "Language:");
    EXPECT_EQ(mnw.lang, c.lang_after);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(g_done, c.quit ? 1 : 0);
  }
}

TEST_F(alert_window_gl_test, an_alert_raised_inside_the_alert_ends_the_process_with_code_1) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        g_script = [](int frame) {
          if (frame == 2)
            __MACIBM_alert(0, "second", "alert", "from", "a frame", ALERT_WARN, "net", 77);
        };
        __MACIBM_alert(0, "first", "", "", "", ALERT_WARN, "test", 1);
      },
      ::testing::ExitedWithCode(1), "Secondary eror:\nfile: net, line: 77\nsecond\nalert\nfrom");
}

TEST_F(alert_window_gl_test, a_fatal_alert_shown_in_the_window_exits_with_1_after_its_button) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        g_script = [](int frame) {
          if (frame == 1) press_return();
        };
        __MACIBM_alert(0, "Could not open text file!", "path", "", "", ALERT_FATAL, "lang", 9);
      },
      ::testing::ExitedWithCode(1), "file: lang, line: 9\nCould not open text file!");
}

// ---- the message box before GL ---------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> g_boxes;
void record_box(const std::string& title, const std::string& text) {
  g_boxes.emplace_back(title, text);
}

TEST_F(alert_window_gl_test, before_the_context_an_alert_is_a_message_box) {
  g_OGL_inited = 0;
  g_boxes.clear();
  PLAT_set_message_box_hook(record_box);
  xer.open(*temp_ / "Error.out");
  const std::string long_line(2100, 'x');  // longer than a fixed 2000-character buffer holds
  const std::string text = "one\n\ntwo\n\n" + long_line + "\n\nfour";
  ::testing::internal::CaptureStderr();
  __MACIBM_alert(0, "one", "two", long_line, "four", ALERT_WARN, "test", 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  xer.close();
  PLAT_set_message_box_hook(nullptr);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].first, "Corvessa Message");
  EXPECT_EQ(g_boxes[0].second, text);
  // Where no box can be shown, the text still reaches standard error and the log.
  EXPECT_NE(err.find(text), std::string::npos);
  EXPECT_NE(TEST_read_file(*temp_ / "Error.out").find(text), std::string::npos);
  EXPECT_EQ(mnw.top_win, 0) << "no window opens without the context";
}

// ---- the about box ---------------------------------------------------------------------------

TEST_F(alert_window_gl_test, the_about_box_steps_the_version_check_and_opens_the_web_address) {
  program_hooks_struct hooks = MACIBM_program_hooks();
  hooks.version_check = count_version_step;
  MACIBM_set_program_hooks(hooks);
  float win_x = 0, win_y = 0, win_dx = 0, win_dy = 0;
  g_script = [&](int frame) {
    if (mnw.top_win != ABOUT_WINDOW) return;
    if (frame == 1) {
      win_x = mnw.win_x;
      win_y = mnw.win_y;
      win_dx = mnw.win_dx;
      win_dy = mnw.win_dy;
      click_at(mnw.win_dx / 2.0f, 17.0f);  // the web button
    } else if (frame == 3) {
      click_at(10.0f, mnw.win_dy - 10.0f);  // the close box
    }
  };
  MACIBM_about();
  EXPECT_EQ(win_x, 262.0f);
  EXPECT_EQ(win_y, 234.0f);
  EXPECT_EQ(win_dx, 500.0f);
  EXPECT_EQ(win_dy, 300.0f);
  EXPECT_EQ(g_urls, std::vector<std::string>{ABOUT_WEB_ADDRESS});
  EXPECT_EQ(mnw.top_win, 0);
  EXPECT_GE(g_version_steps, 3) << "one version step per pass of the box";
}

// ---- the background texture --------------------------------------------------------------------

TEST_F(alert_window_gl_test, each_view_is_drawn_over_its_cockpit_image) {
  struct case_struct {
    const char* name;
    int view;
    bool lights;      // cockpit lights on and the lit forward image exists
    bool cockpit_3d;  // the 3-D cockpit is drawn for this view
    int missing;      // an image that does not exist, -1 none
    int image;
  };
  const case_struct cases[] = {
      {"forward", 1500, false, false, -1, 0},
      {"forward, lights on", 1500, true, false, -1, 8},
      {"1506", 1506, false, false, -1, 1},
      {"1513", 1513, false, false, -1, 1},
      {"1508", 1508, false, false, -1, 2},
      {"1510", 1510, false, false, -1, 3},
      {"1511", 1511, false, false, -1, 4},
      {"1509", 1509, false, false, -1, 5},
      {"1507", 1507, false, false, -1, 6},
      {"1505", 1505, false, false, -1, 7},
      {"1512", 1512, true, false, -1, 7},
      {"a view without a panel image of its own", 1520, true, false, -1, 0},
      {"3-D cockpit, image missing", 1510, false, true, 3, 0},
      {"3-D cockpit, image missing, lights on", 1510, true, true, 3, 8},
      {"3-D cockpit, image there", 1510, true, true, -1, 3},
      {"image missing without the 3-D cockpit", 1510, false, false, 3, 3},
      {"3-D cockpit outside the panel views", 1520, false, true, 0, 0},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    int avail[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    if (c.missing >= 0) avail[c.missing] = 0;
    EXPECT_EQ(MACIBM_back_image_index(c.view, c.lights, c.cockpit_3d, avail), c.image);
  }
}

TEST_F(alert_window_gl_test, the_background_texture_takes_the_view_image_or_the_window_fill) {
  for (int i = 0; i < COCKPIT_IMAGES; ++i)
    for (int k = 0; k < IMAGE_AREA_BYTES; k += 4) {
      cockpit_array[i][k] = static_cast<unsigned char>(20 * i);
      cockpit_array[i][k + 1] = 7;
      cockpit_array[i][k + 2] = 9;
      cockpit_array[i][k + 3] = 255;
    }
  for (int i = 0; i < REN_VIEW_BMPS; ++i) ren.view_bmp_avail[i] = 1;
  auto first_texel = [] {
    std::vector<unsigned char> texels(1024 * 1024 * 4);
    glBindTexture(GL_TEXTURE_2D, 347);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    tman.reset_bind();
    return std::array<unsigned char, 4>{texels[0], texels[1], texels[2], texels[3]};
  };

  // The simulator's main view: the panel image of the view, here the one for 1508.
  ren.view_type_act = 1508;
  MACIBM_startwind(0, "test");
  EXPECT_EQ(tman.get_path(347), "scratch_array-t_tex_back");
  EXPECT_EQ(first_texel(), (std::array<unsigned char, 4>{40, 7, 9, 255}));

  // A window, and a tool's main view: the plain window colour 28 that the window switch filled.
  col_rgb[28][0] = 0.2f;
  col_rgb[28][1] = 0.4f;
  col_rgb[28][2] = 0.6f;
  const std::array<unsigned char, 4> fill{51, 102, 153, 255};
  MACIBM_startwind(5, "test");
  EXPECT_EQ(first_texel(), fill);
  app_program = PROG_METEODESK;
  MACIBM_startwind(0, "test");
  EXPECT_EQ(first_texel(), fill);
}

// ---- the progress screen ---------------------------------------------------------------------

TEST_F(alert_window_gl_test, the_progress_bar_fills_with_the_lines_shown) {
  struct case_struct {
    int counter;
    float fill_end;  // 8 + 1008 x done, done = counter / 100 within 0.02 .. 1
  };
  const case_struct cases[] = {
      {0, 28.16f},    {1, 28.16f},    {2, 28.16f},    {50, 512.0f},
      {99, 1005.92f}, {100, 1016.0f}, {250, 1016.0f}, {-5, 28.16f},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.counter);
    EXPECT_NEAR(MACIBM_progress_fill_end(c.counter), c.fill_end, 1e-3f);
  }
}

TEST_F(alert_window_gl_test, the_progress_screen_draws_the_fill_up_to_its_end) {
  struct case_struct {
    int counter;
    int last_fill_column;  // pixel columns 8 .. this show the fill, the next one the track
  };
  const case_struct cases[] = {{50, 511}, {0, 27}};
  MACIBM_startwind(5, "test");  // a window: the screen is cleared to white
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.counter);
    counter_now = c.counter;
    plot_init_lights = 1;
    const int shown = MACIBM_showinit_count();
    MACIBM_showinit("Loading something.");
    EXPECT_EQ(counter_now, c.counter + 1);
    EXPECT_EQ(MACIBM_showinit_count(), shown + 1);
    EXPECT_EQ(MACIBM_showinit_last(), "Loading something.");
    EXPECT_EQ(GL_TEST_read_pixel(8, 15), kFill);
    EXPECT_EQ(GL_TEST_read_pixel(c.last_fill_column, 15), kFill);
    EXPECT_EQ(GL_TEST_read_pixel(c.last_fill_column + 1, 15), kTrack);
    EXPECT_EQ(GL_TEST_read_pixel(1015, 15), kTrack);
  }

  // Without the window change's permission nothing is drawn or counted.
  plot_init_lights = 0;
  const int counter = counter_now;
  MACIBM_showinit("Not drawn.");
  EXPECT_EQ(counter_now, counter);
  EXPECT_EQ(MACIBM_showinit_last(), "Not drawn.");
}

}  // namespace
