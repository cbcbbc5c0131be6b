// The frame loop on a real context: what the menu bar, pull-downs, tooltip and cursor put on the
// screen, the window backgrounds, and input taking the platform's own event path.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "platform/clock.h"
#include "platform/plat_test_seams.h"
#include "platform/sdl_app.h"
#include "shell/event_proc.h"
#include "shell/macibm_init.h"
#include "shell/menus.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

using rgba_type = std::array<unsigned char, 4>;
constexpr int kEventSide = 512;

// The fixture's interface image: each region the frame loop draws from has a colour of its own;
// the glyph cells are opaque white, so text shows its palette colour.
constexpr rgba_type kBar{0, 0, 255, 255};
constexpr rgba_type kPulldown{0, 255, 0, 255};
constexpr rgba_type kTooltip{255, 255, 0, 255};
constexpr rgba_type kHand{255, 0, 255, 255};
constexpr rgba_type kHandHeld{0, 255, 255, 255};
constexpr rgba_type kCheckOn{255, 128, 0, 255};
constexpr rgba_type kEventWhite{255, 255, 255, 255};
constexpr rgba_type kEventBlack{0, 0, 0, 255};
constexpr rgba_type kIntro{128, 0, 128, 255};

void event_paint(std::vector<unsigned char>* texels, const ui_texel_rect_struct& r, const rgba_type& c) {
  for (int t = r.t0; t < r.t1; ++t)
    for (int s = r.s0; s < r.s1; ++s)
      for (int k = 0; k < 4; ++k) (*texels)[((t % kEventSide) * kEventSide + s) * 4 + k] = c[k];
}

// Colour channels within a small tolerance (the software rasteriser may round differently).
void expect_pixel(int x, int y, const rgba_type& want) {
  const rgba_type got = GL_TEST_read_pixel(x, y);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(got[k], want[k], 3) << "pixel " << x << ", " << y << " channel " << k;
}

double g_event_now = 0.0;
double event_fake_clock() { return g_event_now; }

int g_cursor_type = 0;
std::vector<std::pair<int, int>> g_keys;
std::vector<std::pair<int, int>> g_switches;

void clear_and_set_cursor() {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  mnw.cursor_type = g_cursor_type;
}
void record_key(int use_code, int int_key) { g_keys.emplace_back(use_code, int_key); }
void record_switch(int old_win, int new_win, const std::string&) {
  g_switches.emplace_back(old_win, new_win);
}

class EventProcGlTest : public gl_shell_test_class {
 protected:
  static void SetUpTestSuite() {
    suite_guard_ = new global_guard_class;
    GL_TEST_start_shell();
    temp_ = new temp_folder_class;
    std::vector<unsigned char> texels(kEventSide * kEventSide * 4, 0);
    event_paint(&texels, UI_GLYPHS_PROP, kEventWhite);
    event_paint(&texels, UI_bar_rect(*UI_bar_style(UI_BAR_MENU)), kBar);
    event_paint(&texels, UI_panel_rect(*UI_panel_style(UI_PANEL_PULLDOWN)), kPulldown);
    event_paint(&texels, UI_panel_rect(*UI_panel_style(UI_PANEL_TOOLTIP)), kTooltip);
    event_paint(&texels, UI_cursor_rect(4, 1), kHand);
    event_paint(&texels, UI_cursor_rect(5, 1), kHandHeld);
    event_paint(&texels, UI_MENU_CHECK_ON, kCheckOn);
    const std::string path = *temp_ / "interface.png";
    ASSERT_EQ(PNGW_write_texels(path, kEventSide, kEventSide, 4, texels.data()), "");
    ASSERT_EQ(tman.load_texture(1, -100, UI_TEXTURE_REF, -113, path), UI_TEXTURE_REF);
    std::vector<unsigned char> intro(1024 * 1024 * 4);
    for (std::size_t p = 0; p < intro.size(); p += 4)
      for (int k = 0; k < 4; ++k) intro[p + k] = kIntro[k];
    ASSERT_EQ(PNGW_write_texels(*temp_ / "intro.png", 1024, 1024, 4, intro.data()), "");
  }
  static void TearDownTestSuite() {
    delete temp_;
    temp_ = nullptr;
    delete suite_guard_;
    suite_guard_ = nullptr;
  }

  void SetUp() override {
    gl_shell_test_class::SetUp();
    std::memset(static_cast<void*>(&mnw), 0, sizeof(mnw));
    MACIBM_map_screen(1024, 768);
    MACIBM_gl_fixed_state();
    tman.reset_bind();
    OGL_set_fixed_colors();
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ins_size = 1.0f;
    OGL_assigncolor(UI_COL_BORDER, 0.25f, 0.5f, 0.75f);
    OGL_assigncolor(UI_COL_HILITE, 1.0f, 1.0f, 1.0f);
    OGL_assigncolor(UI_COL_MENU_TEXT, 1.0f, 0.0f, 0.0f);
    OGL_assigncolor(UI_COL_TEXT_DARK, 0.0f, 0.0f, 0.0f);
    // The images are found through an absolute bitmap folder, whatever program folder an
    // earlier suite of this process left behind.
    app_path.clear();
    bmp_path = temp_->path();
    mnw.prd_FM = mnw.prd_UI = 0.02f;
    stl.help_message.clear();
    MACIBM_clear_menus(1);
    MACIBM_create_menu(0, 0, "File");
    MACIBM_append_menu(0, 0, 0, "About", 0);
    MACIBM_append_menu(0, 1, 616, "Earth", 0);
    MACIBM_append_menu(0, 2, 308, "Quit", 0);
    g_cursor_type = 0;
    g_keys.clear();
    g_switches.clear();
    g_event_now = 10.0;
    g_done = 0;
    PLAT_set_clock(event_fake_clock);
    PLAT_events_reset();
    MACIBM_set_event_source(nullptr);
    MACIBM_set_frame_output(true);
    MACIBM_reset_frame_loop();
    program_hooks_struct h;
    h.app_update = clear_and_set_cursor;
    h.app_handlekey = record_key;
    h.switch_effects = record_switch;
    MACIBM_set_program_hooks(h);
    MACIBM_startwind(0, "test");
    g_switches.clear();
  }
  void TearDown() override {
    PLAT_set_clock(nullptr);
    PLAT_events_reset();
    PLAT_show_cursor(true);
    g_done = 0;
    gl_shell_test_class::TearDown();
  }

  void frame(double dt = 0.02) {
    g_event_now += dt;
    MACIBM_event_proc();
  }
  void start() {
    PLAT_push_expose();
    frame();
  }
  // The window pixel of a point of the open window (one pixel per logical unit).
  void event_move_to(float x, float y) {
    PLAT_push_mouse_move(static_cast<int>(x + mnw.win_x), static_cast<int>(768.0f - (y + mnw.win_y)));
  }

  static inline global_guard_class* suite_guard_ = nullptr;
  static temp_folder_class* temp_;
};
temp_folder_class* EventProcGlTest::temp_ = nullptr;

}  // namespace

TEST_F(EventProcGlTest, TheMenuBarShowsItsArtAndTitlesWhenTheMouseIsAtTheTop) {
  start();
  event_move_to(600, 760);
  frame();
  ASSERT_TRUE(MACIBM_frame_overlay().bar);
  expect_pixel(600, 750, kBar);
  expect_pixel(1020, 760, kBar);
  // "File" starts 10 units into its title; its first glyph shows the menu text colour.
  const float x = menu[0].menux1 + 10.0f;
  expect_pixel(static_cast<int>(x) + 1, 758, {255, 0, 0, 255});

  event_move_to(600, 300);
  frame();
  EXPECT_FALSE(MACIBM_frame_overlay().bar);
  expect_pixel(600, 750, kEventBlack);
}

TEST_F(EventProcGlTest, AnOpenPullDownShowsItsBoxHighlightAndCheckMarks) {
  start();
  mnw.menu_up = 0;
  env.planet = 0;
  event_move_to(600, 300);
  frame();
  const item_struct& about = menu[0].item[0];
  const item_struct& earth = menu[0].item[1];
  const int right = about.itemx2 - 4;
  expect_pixel(right, (about.itemy1 + about.itemy2) / 2, kPulldown);
  // Earth is checked while the planet is Earth.
  expect_pixel(earth.itemx1 + 8, earth.itemy1 + 6, kCheckOn);
  // Item texts start 18 units in, in the menu text colour (glyph cells are solid here).
  expect_pixel(about.itemx1 + 19, about.itemy1 + 5, {255, 0, 0, 255});
  expect_pixel(earth.itemx1 + 19, earth.itemy1 + 5, {255, 0, 0, 255});

  // The item under the mouse is shaded with the highlight colour at a quarter.
  event_move_to(right, (about.itemy1 + about.itemy2) / 2.0f);
  frame();
  expect_pixel(right, (about.itemy1 + about.itemy2) / 2, {64, 255, 64, 255});
  expect_pixel(right, (earth.itemy1 + earth.itemy2) / 2, kPulldown);
}

std::vector<int> g_menu_codes;
void record_menu_code(int code) { g_menu_codes.push_back(code); }

TEST_F(EventProcGlTest, AnEmptySubmenuOpensNothingAndAFullOnePopsUpBesideItsItem) {
  // File > Airport Map has no entries yet; File > Runway Start has one.
  MACIBM_append_menu(0, 3, 901, "Airport Map", 0);
  MACIBM_append_menu(0, 4, 902, "Runway Start", 0);
  MACIBM_create_menu(7, MENU_parent_code(0, 3), "Airport Map");
  MACIBM_create_menu(8, MENU_parent_code(0, 4), "Runway Start");
  MACIBM_append_menu(8, 0, 903, "KSBD 09", 0);
  program_hooks_struct h = MACIBM_program_hooks();
  h.app_handlemenu = record_menu_code;
  MACIBM_set_program_hooks(h);
  g_menu_codes.clear();
  start();

  auto click_item = [&](int m, int i) {
    const item_struct& it = menu[m].item[i];
    event_move_to((it.itemx1 + it.itemx2) / 2.0f, (it.itemy1 + it.itemy2) / 2.0f);
    PLAT_push_button(0, true);
    PLAT_push_button(0, false);
    frame();
  };
  // Where a pull-down of no items would stand: its box all zeros, the frame art's shadow in the
  // lower-left corner of the screen.
  auto corner_is_clear = [] {
    const std::pair<int, int> corner[] = {{2, 1}, {5, 1}, {1, 0}};
    for (const auto& p : corner) expect_pixel(p.first, p.second, kEventBlack);
  };

  mnw.menu_up = 0;
  click_item(0, 3);
  EXPECT_EQ(mnw.menu_up, 0) << "the empty submenu opened, or the parent closed";
  EXPECT_TRUE(g_menu_codes.empty()) << "the opening item sent its code";
  event_move_to(600, 300);
  frame();
  EXPECT_TRUE(MACIBM_frame_overlay().pulldown);
  EXPECT_EQ(MACIBM_frame_overlay().pull.menu, 0);
  corner_is_clear();

  // An empty menu that is open all the same (set by a caller) draws nothing at all.
  mnw.menu_up = 7;
  frame();
  EXPECT_FALSE(MACIBM_frame_overlay().pulldown);
  corner_is_clear();

  // The full submenu opens level with its item, beside the item's right end.
  mnw.menu_up = 0;
  frame();
  const item_struct opener = menu[0].item[4];
  click_item(0, 4);
  ASSERT_EQ(mnw.menu_up, 8);
  event_move_to(600, 300);
  frame();
  const item_struct& first = menu[8].item[0];
  EXPECT_EQ(first.itemx1, opener.itemx2);
  EXPECT_EQ(first.itemy1, opener.itemy1);
  EXPECT_EQ(first.itemy2, opener.itemy2);
  const pulldown_view_struct& pull = MACIBM_frame_overlay().pull;
  EXPECT_EQ(pull.menu, 8);
  EXPECT_EQ(pull.x1, opener.itemx2);
  const int mid_y = (first.itemy1 + first.itemy2) / 2;
  expect_pixel(first.itemx2 - 4, mid_y, kPulldown);
  expect_pixel(opener.itemx1 + 4, mid_y, kEventBlack);  // the parent is not drawn under it
  corner_is_clear();
  click_item(8, 0);
  EXPECT_EQ(g_menu_codes, std::vector<int>{903});
  EXPECT_EQ(mnw.menu_up, -1);
}

TEST_F(EventProcGlTest, TheTooltipBoxAppearsAfterTheMouseRests) {
  program_hooks_struct h = MACIBM_program_hooks();
  h.app_update = [] {
    clear_and_set_cursor();
    stl.help_message = "A help text long enough for two lines of the tooltip box.";
  };
  MACIBM_set_program_hooks(h);
  start();
  event_move_to(600, 300);
  frame();
  frame(0.5);
  expect_pixel(600, 295, kEventBlack);
  frame(0.6);
  ASSERT_TRUE(MACIBM_frame_overlay().tooltip);
  // Box from (190, 290), 420 x 80: its lower right lies under no text.
  expect_pixel(600, 295, kTooltip);
}

TEST_F(EventProcGlTest, ProgramCursorsReplaceTheSystemArrow) {
  start();
  event_move_to(500, 300);
  g_cursor_type = 10;
  frame();
  expect_pixel(500, 300, kHand);
  EXPECT_FALSE(PLAT_cursor_shown());
  PLAT_push_button(0, true);
  frame();
  expect_pixel(500, 300, kHandHeld);
  PLAT_push_button(0, false);
  g_cursor_type = 0;
  frame();
  expect_pixel(500, 300, kEventBlack);
  EXPECT_TRUE(PLAT_cursor_shown());
}

TEST_F(EventProcGlTest, WindowsAreDrawnOverTheirBackground) {
  struct back_case {
    int id;
    rgba_type colour;
  };
  const back_case cases[] = {
      {-1, kIntro},                   // the start screen shows the intro image
      {5, {64, 128, 191, 255}},       // a window its plain colour
      {-1, kIntro},                   // reopening the start screen reads the intro again
  };
  for (const back_case& c : cases) {
    SCOPED_TRACE(c.id);
    MACIBM_startwind(c.id, "test");
    OGL_plot_background();
    expect_pixel(512, 384, c.colour);
  }
}

TEST_F(EventProcGlTest, PlatformEventsTakeTheWindowProceduresRows) {
  // Before the first paint the frame only pumps.
  frame();
  EXPECT_EQ(have_done_first_update, 0);
  start();
  EXPECT_EQ(have_done_first_update, 1);
  EXPECT_EQ(g_switches, (std::vector<std::pair<int, int>>{{0, 0}}));

  // Later exposes leave typing, the open menu and the wheel alone and reopen nothing.
  mnw.entry_field = 2;
  mnw.menu_up = 0;
  PLAT_push_wheel(3);
  frame();
  PLAT_push_expose();
  frame();
  EXPECT_EQ(mnw.entry_field, 2);
  EXPECT_EQ(mnw.menu_up, 0);
  EXPECT_EQ(mnw.mouse_wheel, 3);
  EXPECT_EQ(g_switches.size(), 1u);
  mnw.entry_field = -1;
  mnw.menu_up = -1;

  struct key_case {
    const char* name;
    int key, mod;
    std::pair<int, int> call;
  };
  const key_case keys[] = {
      {"a", 'a', PLAT_MOD_NONE, {0, 'a'}},
      {"a with Alt", 'a', PLAT_MOD_ALT, {0, 'a'}},
      {"shift up", PLAT_KEY_UP, PLAT_MOD_SHIFT, {1, 50000}},
      {"keypad 8", PLAT_KEY_KP_0 + 8, PLAT_MOD_NONE, {1, 0x5B00}},
      {"F10", PLAT_KEY_F1 + 9, PLAT_MOD_NONE, {4, 59}},
      {"control c", 'c', PLAT_MOD_CTRL, {3, 'c'}},
  };
  for (const key_case& k : keys) {
    SCOPED_TRACE(k.name);
    g_keys.clear();
    PLAT_push_us_key(k.key, k.mod, true);
    PLAT_push_us_key(k.key, k.mod, false);
    frame();
    EXPECT_EQ(g_keys, (std::vector<std::pair<int, int>>{k.call}));
  }

  // A click on a window's close box shows it pressed and goes back to the main view.
  MACIBM_startwind(5, "test");
  event_move_to(10, mnw.win_dy - 10);
  PLAT_push_button(0, true);
  PLAT_push_button(0, false);
  frame();
  EXPECT_EQ(mnw.top_win, 0);

  // Closing the window ends the program through the main view.
  MACIBM_startwind(996, "test");
  PLAT_push_quit();
  frame();
  EXPECT_EQ(g_done, 1);
  EXPECT_EQ(mnw.top_win, 0);
}
