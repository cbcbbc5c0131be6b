// The program window and its input: key table, mouse and wheel, paint and quit rows, the frame
// hook, and the seams tests use instead of real dialogs, browsers, folders and failures.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gl_window.h"
#include "platform/joystick.h"
#include "platform/plat_test_seams.h"
#include "platform/sdl_app.h"
#include "tests/support/gl/end_threads.h"
#include "tests/support/gl_fixture.h"

namespace {

// Everything one poll batch delivers.
std::vector<plat_event_struct> drain() {
  std::vector<plat_event_struct> out;
  plat_event_struct ev;
  while (PLAT_poll_event(&ev)) out.push_back(ev);
  EXPECT_EQ(ev.kind, PLAT_EV_NONE);
  return out;
}

class SdlApp : public ::testing::Test {
 protected:
  void SetUp() override { PLAT_events_reset(); }
  void TearDown() override {
    PLAT_window_destroy();
    PLAT_force_failure(PLAT_FAIL_NONE);
    PLAT_set_frame_hook(nullptr);
    PLAT_events_reset();
  }
};

// The first event of the next batch, which must be the only one.
plat_event_struct only_event() {
  std::vector<plat_event_struct> evs = drain();
  EXPECT_EQ(evs.size(), 1u);
  return evs.empty() ? plat_event_struct{} : evs[0];
}

}  // namespace

TEST_F(SdlApp, KeyTableGivesTheShellsVirtualKeyCodes) {
  // A key named on a US layout, or raw SDL codes for another layout (keycode >= 0).
  struct key_case {
    const char* name;
    int us_key;
    int raw_keycode;
    int raw_scan_of_us_key;
    int mod;
    int vk, shift, ctrl;
  };
  const int SH = PLAT_MOD_SHIFT, CT = PLAT_MOD_CTRL, AL = PLAT_MOD_ALT, NUM = PLAT_MOD_NUM;
  const int RIGHT_SHIFT = 0x0002, RIGHT_CTRL = 0x0080;
  const key_case cases[] = {
      {"a", 'a', -1, 0, 0, 'A', 0, 0},
      {"z", 'z', -1, 0, 0, 'Z', 0, 0},
      {"Shift+a", 'a', -1, 0, SH, 'A', 1, 0},
      {"Control+C", 'c', -1, 0, CT, 'C', 0, 1},
      {"Alt+a is a", 'a', -1, 0, AL, 'A', 0, 0},
      {"right-hand Shift and Control", 'q', -1, 0, RIGHT_SHIFT | RIGHT_CTRL, 'Q', 1, 1},
      {"digit 1", '1', -1, 0, 0, 49, 0, 0},
      {"digit 9", '9', -1, 0, 0, 57, 0, 0},
      {"digit 0", '0', -1, 0, 0, 48, 0, 0},
      {"Shift+1", '1', -1, 0, SH, 49, 1, 0},
      {"keypad 0", PLAT_KEY_KP_0, -1, 0, 0, 96, 0, 0},
      {"keypad 8", PLAT_KEY_KP_0 + 8, -1, 0, 0, 104, 0, 0},
      {"keypad 9 with Num Lock", PLAT_KEY_KP_0 + 9, -1, 0, NUM, 105, 0, 0},
      {"space", ' ', -1, 0, 0, 32, 0, 0},
      {"-", '-', -1, 0, 0, 189, 0, 0},
      {"=", '=', -1, 0, 0, 187, 0, 0},
      {"[", '[', -1, 0, 0, 219, 0, 0},
      {"]", ']', -1, 0, 0, 221, 0, 0},
      {";", ';', -1, 0, 0, 186, 0, 0},
      {",", ',', -1, 0, 0, 188, 0, 0},
      {".", '.', -1, 0, 0, 190, 0, 0},
      {"/", '/', -1, 0, 0, 191, 0, 0},
      {"`", '`', -1, 0, 0, 192, 0, 0},
      {"Shift+`", '`', -1, 0, SH, 192, 1, 0},
      {"backslash", '\\', -1, 0, 0, 220, 0, 0},
      {"apostrophe", '\'', -1, 0, 0, 222, 0, 0},
      {"Shift+apostrophe", '\'', -1, 0, SH, 222, 1, 0},
      {"Return", PLAT_KEY_RETURN, -1, 0, 0, 13, 0, 0},
      {"keypad Enter", PLAT_KEY_KP_ENTER, -1, 0, 0, 13, 0, 0},
      {"Tab", PLAT_KEY_TAB, -1, 0, 0, 9, 0, 0},
      {"Backspace", PLAT_KEY_BACKSPACE, -1, 0, 0, 8, 0, 0},
      {"Delete", PLAT_KEY_DELETE, -1, 0, 0, 46, 0, 0},
      {"Insert", PLAT_KEY_INSERT, -1, 0, 0, 45, 0, 0},
      {"Left", PLAT_KEY_LEFT, -1, 0, 0, 37, 0, 0},
      {"Up", PLAT_KEY_UP, -1, 0, 0, 38, 0, 0},
      {"Shift+Up", PLAT_KEY_UP, -1, 0, SH, 38, 1, 0},
      {"Right", PLAT_KEY_RIGHT, -1, 0, 0, 39, 0, 0},
      {"Down", PLAT_KEY_DOWN, -1, 0, 0, 40, 0, 0},
      {"F1", PLAT_KEY_F1, -1, 0, 0, 112, 0, 0},
      {"Shift+F1", PLAT_KEY_F1, -1, 0, SH, 112, 1, 0},
      {"F10 like the others", PLAT_KEY_F1 + 9, -1, 0, 0, 121, 0, 0},
      {"F12", PLAT_KEY_F1 + 11, -1, 0, 0, 123, 0, 0},
      {"left Shift", PLAT_KEY_LSHIFT, -1, 0, SH, 16, 1, 0},
      {"right Shift", PLAT_KEY_RSHIFT, -1, 0, RIGHT_SHIFT, 16, 1, 0},
      // Keys the shell never sees.
      {"left Control", PLAT_KEY_LCTRL, -1, 0, CT, 0, 0, 1},
      {"right Control", PLAT_KEY_RCTRL, -1, 0, 0, 0, 0, 0},
      {"left Alt", PLAT_KEY_LALT, -1, 0, AL, 0, 0, 0},
      {"right Alt", PLAT_KEY_RALT, -1, 0, 0, 0, 0, 0},
      {"Escape", PLAT_KEY_ESCAPE, -1, 0, 0, 0, 0, 0},
      {"Caps Lock", PLAT_KEY_CAPSLOCK, -1, 0, 0, 0, 0, 0},
      {"Num Lock", PLAT_KEY_NUMLOCK, -1, 0, 0, 0, 0, 0},
      {"Home", PLAT_KEY_HOME, -1, 0, 0, 0, 0, 0},
      {"End", PLAT_KEY_END, -1, 0, 0, 0, 0, 0},
      {"Page Up", PLAT_KEY_PAGE_UP, -1, 0, 0, 0, 0, 0},
      {"Page Down", PLAT_KEY_PAGE_DOWN, -1, 0, 0, 0, 0, 0},
      {"keypad +", PLAT_KEY_KP_PLUS, -1, 0, 0, 0, 0, 0},
      {"keypad -", PLAT_KEY_KP_MINUS, -1, 0, 0, 0, 0, 0},
      {"keypad *", PLAT_KEY_KP_MULTIPLY, -1, 0, 0, 0, 0, 0},
      {"keypad /", PLAT_KEY_KP_DIVIDE, -1, 0, 0, 0, 0, 0},
      {"keypad .", PLAT_KEY_KP_PERIOD, -1, 0, 0, 0, 0, 0},
      // Other layouts and Num Lock off: the digit row and the keypad by position.
      {"French '6' key (code '-')", 0, '-', '6', 0, 54, 0, 0},
      {"French '1' key (code '&')", 0, '&', '1', SH, 49, 1, 0},
      {"French 'a' on the Q position", 0, 'a', 'q', 0, 'A', 0, 0},
      {"keypad 8 reported as Up", 0, PLAT_us_keycode(PLAT_KEY_UP), PLAT_KEY_KP_0 + 8, 0, 104, 0, 0},
      {"keypad - named '-' by the layout", 0, '-', PLAT_KEY_KP_MINUS, 0, 0, 0, 0},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool down : {true, false}) {
      if (c.raw_keycode >= 0) {
        PLAT_push_key(c.raw_keycode, PLAT_us_scancode(c.raw_scan_of_us_key), c.mod, down);
      } else {
        ASSERT_NE(PLAT_us_keycode(c.us_key), 0);
        PLAT_push_us_key(c.us_key, c.mod, down);
      }
      plat_event_struct ev = only_event();
      EXPECT_EQ(ev.kind, down ? PLAT_EV_KEY_DOWN : PLAT_EV_KEY_UP);
      EXPECT_EQ(ev.vk, c.vk);
      EXPECT_EQ(ev.shift, c.shift);
      EXPECT_EQ(ev.ctrl, c.ctrl);
    }
  }
}

TEST_F(SdlApp, MouseAndWheelRows) {
  PLAT_push_mouse_move(100, 200);
  PLAT_push_button(0, true);
  PLAT_push_button(0, false);
  PLAT_push_button(2, true);  // middle and side buttons have no row
  PLAT_push_button(3, true);
  PLAT_push_button(1, true);
  PLAT_push_mouse_move(5, 767);
  PLAT_push_button(1, false);
  std::vector<plat_event_struct> evs = drain();
  ASSERT_EQ(evs.size(), 6u);
  EXPECT_EQ(evs[0].kind, PLAT_EV_MOVE);
  EXPECT_EQ(evs[0].x, 100);
  EXPECT_EQ(evs[0].y, 200);
  EXPECT_EQ(evs[1].kind, PLAT_EV_BUTTON_DOWN);
  EXPECT_EQ(evs[1].button, 0);
  EXPECT_EQ(evs[2].kind, PLAT_EV_BUTTON_UP);
  EXPECT_EQ(evs[2].button, 0);
  EXPECT_EQ(evs[3].kind, PLAT_EV_BUTTON_DOWN);
  EXPECT_EQ(evs[3].button, 1);
  EXPECT_EQ(evs[4].kind, PLAT_EV_MOVE);
  EXPECT_EQ(evs[4].x, 5);
  EXPECT_EQ(evs[4].y, 767);
  EXPECT_EQ(evs[5].kind, PLAT_EV_BUTTON_UP);
  EXPECT_EQ(evs[5].button, 1);

  struct wheel_case {
    const char* name;
    int notches;
    bool flipped;
  };
  const wheel_case wheels[] = {
      {"away", 2, false},
      {"toward", -1, false},
      {"away on a reversed wheel", 3, true},
      {"toward on a reversed wheel", -2, true},
  };
  for (const wheel_case& w : wheels) {
    SCOPED_TRACE(w.name);
    PLAT_push_wheel(w.notches, w.flipped);
    plat_event_struct ev = only_event();
    EXPECT_EQ(ev.kind, PLAT_EV_WHEEL);
    EXPECT_EQ(ev.wheel, w.notches);
  }
  PLAT_push_wheel(0);  // sideways scrolling only
  EXPECT_TRUE(drain().empty());
}

TEST_F(SdlApp, OnlyTheFirstExposeOfAWindowPaints) {
  ASSERT_TRUE(PLAT_window_create(640, 480, -1, 32)) << PLAT_window_error_text();
  // The window's own first shown/expose event, and any pushed ones after it.
  PLAT_push_expose();
  std::vector<plat_event_struct> evs = drain();
  ASSERT_EQ(evs.size(), 1u);
  EXPECT_EQ(evs[0].kind, PLAT_EV_PAINT);
  PLAT_push_expose();
  PLAT_push_mouse_move(1, 2);
  PLAT_push_expose();
  evs = drain();
  ASSERT_EQ(evs.size(), 1u);
  EXPECT_EQ(evs[0].kind, PLAT_EV_MOVE);

  // A new window paints once again.
  ASSERT_TRUE(PLAT_window_create(640, 480, -1, 32)) << PLAT_window_error_text();
  PLAT_push_expose();
  evs = drain();
  ASSERT_EQ(evs.size(), 1u);
  EXPECT_EQ(evs[0].kind, PLAT_EV_PAINT);
}

TEST_F(SdlApp, ARestingSwapLeavesTheInputThatEndsItForTheNextFrame) {
  // Resting is a program window's, and tests turn it off with pacing: turn it back on here.
  struct pacing_on_struct {
    const char* v = std::getenv("CORVESSA_NO_PACING");
    std::string saved = v ? v : "";
    pacing_on_struct() {
      unsetenv("CORVESSA_NO_PACING");
      PLAT_set_frame_pacing(true);
    }
    ~pacing_on_struct() {
      PLAT_set_frame_pacing(true);  // the default; the restored variable keeps tests unpaced
      if (v) setenv("CORVESSA_NO_PACING", saved.c_str(), 1);
    }
  } pacing_on;
  ASSERT_TRUE(PLAT_window_create(640, 480, -1, 32)) << PLAT_window_error_text();
  drain();

  PLAT_push_mouse_move(10, 20);
  PLAT_rest_after_swap(true);
  PLAT_swap();
  EXPECT_TRUE(PLAT_last_swap_rested());
  const plat_event_struct ev = only_event();
  EXPECT_EQ(ev.kind, PLAT_EV_MOVE);
  EXPECT_EQ(ev.x, 10);

  // One swap only: the next one is an ordinary frame again.
  PLAT_swap();
  EXPECT_FALSE(PLAT_last_swap_rested());

  // With pacing off, as in every test and benchmark, no swap rests.
  PLAT_set_frame_pacing(false);
  PLAT_rest_after_swap(true);
  PLAT_swap();
  EXPECT_FALSE(PLAT_last_swap_rested());
}

TEST_F(SdlApp, QuitRequestsGiveOneQuitEach) {
  PLAT_push_quit();
  plat_event_struct ev = only_event();
  EXPECT_EQ(ev.kind, PLAT_EV_QUIT);

  ASSERT_TRUE(PLAT_window_create(640, 480, -1, 32)) << PLAT_window_error_text();
  drain();
  PLAT_push_window_close();
  ev = only_event();
  EXPECT_EQ(ev.kind, PLAT_EV_QUIT);

  // SDL turns SIGTERM into a quit request instead of ending the process.
  std::raise(SIGTERM);
  ev = only_event();
  EXPECT_EQ(ev.kind, PLAT_EV_QUIT);
}

namespace {
int g_hook_calls = 0;
void hook_pushing_a_key() {
  ++g_hook_calls;
  if (g_hook_calls == 1) PLAT_push_us_key('x', 0, true);
}
}  // namespace

TEST_F(SdlApp, FrameHookRunsOnceAtTheStartOfEachBatch) {
  g_hook_calls = 0;
  PLAT_set_frame_hook(hook_pushing_a_key);
  PLAT_push_us_key('a', 0, true);
  PLAT_push_us_key('b', 0, true);
  std::vector<plat_event_struct> evs = drain();
  EXPECT_EQ(g_hook_calls, 1);
  // What the hook pushed arrives in the batch it started.
  ASSERT_EQ(evs.size(), 3u);
  EXPECT_EQ(evs[0].vk, 'A');
  EXPECT_EQ(evs[1].vk, 'B');
  EXPECT_EQ(evs[2].vk, 'X');
  EXPECT_TRUE(drain().empty());
  EXPECT_EQ(g_hook_calls, 2);
  EXPECT_TRUE(drain().empty());
  EXPECT_EQ(g_hook_calls, 3);
}

TEST_F(SdlApp, ProgramWindowHasACompatibilityContextAndGivesBackTheTestWindow) {
  ASSERT_TRUE(PLAT_window_create(800, 600, -1, 32)) << PLAT_window_error_text();
  EXPECT_TRUE(PLAT_window_is_open());
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  EXPECT_NE(std::string(version).find("Compatibility"), std::string::npos) << version;
  GLint depth = 0, red = 0, green = 0, blue = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  glGetIntegerv(GL_RED_BITS, &red);
  glGetIntegerv(GL_GREEN_BITS, &green);
  glGetIntegerv(GL_BLUE_BITS, &blue);
  EXPECT_GE(depth, 24);
  EXPECT_EQ(red, 8);
  EXPECT_EQ(green, 8);
  EXPECT_EQ(blue, 8);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 800);
  EXPECT_EQ(viewport[3], 600);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  auto px = GL_TEST_read_pixel(799, 599);
  EXPECT_EQ(px[1], 255);
  PLAT_swap();
  GL_TEST_expect_no_error();

  // The test window's context is current again, with its own size.
  PLAT_window_destroy();
  EXPECT_FALSE(PLAT_window_is_open());
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 1024);
  EXPECT_EQ(viewport[3], 768);
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  px = GL_TEST_read_pixel(1023, 767);
  EXPECT_EQ(px[2], 255);
  GL_TEST_expect_no_error();
}

TEST_F(SdlApp, DisplayModesAndFullScreen) {
  int w = 0, h = 0, bits = 0;
  ASSERT_TRUE(PLAT_desktop_mode(&w, &h, &bits)) << PLAT_window_error_text();
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  EXPECT_EQ(bits, 32);  // both drivers tests run on keep 24-bit colour in 4-byte pixels
  // A mode is either read whole or not at all (the offscreen driver lists one it cannot describe).
  const int count = PLAT_mode_count();
  ASSERT_GE(count, 1);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    int mw = -1, mh = -1, mb = -1;
    if (PLAT_mode_at(i, &mw, &mh, &mb)) {
      EXPECT_GT(mw, 0);
      EXPECT_GT(mh, 0);
      EXPECT_EQ(mb % 8, 0);
    }
  }
  EXPECT_FALSE(PLAT_mode_at(count, &w, &h, &bits));
  EXPECT_FALSE(PLAT_mode_at(-1, &w, &h, &bits));

  ASSERT_TRUE(PLAT_desktop_mode(&w, &h, &bits));
  ASSERT_TRUE(PLAT_window_create(w, h, 0, bits)) << PLAT_window_error_text();
  EXPECT_TRUE(PLAT_window_set_fullscreen(false));
  EXPECT_TRUE(PLAT_window_set_fullscreen(true));
  PLAT_window_destroy();
  EXPECT_FALSE(PLAT_window_set_fullscreen(true));  // no window
}

TEST_F(SdlApp, ForcedFailuresLeaveNoWindowAndTheTestContextCurrent) {
  int w = 0, h = 0, bits = 0;
  ASSERT_TRUE(PLAT_desktop_mode(&w, &h, &bits));

  PLAT_force_failure(PLAT_FAIL_MODE);
  EXPECT_FALSE(PLAT_window_create(w, h, 0, bits));
  EXPECT_FALSE(PLAT_window_is_open());
  EXPECT_STRNE(PLAT_window_error_text(), "");
  // Without a mode change the window still opens; entering full screen is refused.
  ASSERT_TRUE(PLAT_window_create(640, 480, -1, 32)) << PLAT_window_error_text();
  EXPECT_FALSE(PLAT_window_set_fullscreen(true));
  EXPECT_TRUE(PLAT_window_set_fullscreen(false));

  PLAT_force_failure(PLAT_FAIL_CONTEXT);
  EXPECT_FALSE(PLAT_window_create(640, 480, -1, 32));
  EXPECT_FALSE(PLAT_window_is_open());
  EXPECT_STRNE(PLAT_window_error_text(), "");

  PLAT_force_failure(PLAT_FAIL_NONE);
  for (int col_bits : {16, 32}) {
    SCOPED_TRACE(col_bits);
    ASSERT_TRUE(PLAT_window_create(w, h, 0, col_bits)) << PLAT_window_error_text();
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, 16);
    GL_TEST_expect_no_error();
  }
  PLAT_window_destroy();

  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 1024);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(GL_TEST_read_pixel(3, 3)[0], 255);
  GL_TEST_expect_no_error();
}

TEST_F(SdlApp, CursorShowsAndHides) {
  PLAT_show_cursor(false);
  EXPECT_FALSE(PLAT_cursor_shown());
  ASSERT_TRUE(PLAT_window_create(640, 480, -1, 32)) << PLAT_window_error_text();
  EXPECT_FALSE(PLAT_cursor_shown());  // a new window keeps the choice
  PLAT_show_cursor(true);
  EXPECT_TRUE(PLAT_cursor_shown());
}

namespace {
std::vector<std::string> g_box_calls;
void record_box(const std::string& title, const std::string& text) {
  g_box_calls.push_back(title);
  g_box_calls.push_back(text);
}
std::vector<std::string> g_urls;
bool g_url_result = true;
bool record_url(const std::string& url) {
  g_urls.push_back(url);
  return g_url_result;
}
}  // namespace

TEST_F(SdlApp, MessageBoxAndUrlOpenerSeams) {
  // Under the offscreen driver there is no display to show a box: the call returns at once
  // (elsewhere a real box would wait for a click).
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "offscreen") {
    PLAT_set_message_box_hook(nullptr);
    PLAT_message_box("Corvessa Message", "no display, no box");
  }

  g_box_calls.clear();
  PLAT_set_message_box_hook(record_box);
  PLAT_message_box("Corvessa Message", "line one\nline two");
  PLAT_set_message_box_hook(nullptr);
  EXPECT_EQ(g_box_calls, (std::vector<std::string>{"Corvessa Message", "line one\nline two"}));

  g_urls.clear();
  PLAT_set_url_hook(record_url);
  const std::string address = "https://corvessa.example/?a=1&b='2'; rm -rf x";
  g_url_result = true;
  EXPECT_TRUE(PLAT_open_url(address));
  g_url_result = false;
  EXPECT_FALSE(PLAT_open_url(address));
  PLAT_set_url_hook(nullptr);
  EXPECT_EQ(g_urls, (std::vector<std::string>{address, address}));
}

TEST(SdlAppFolder, OverrideReplacesTheExecutablesFolder) {
  const std::string real = PLAT_app_folder();
  ASSERT_FALSE(real.empty());
  EXPECT_EQ(real.front(), '/');
  EXPECT_EQ(real.back(), '/');
  EXPECT_TRUE(PLAT_folder_exists(real));

  struct folder_case {
    const char* given;
    const char* answered;
  };
  const folder_case cases[] = {
      {"/tmp/copy of tree/Corvessa/", "/tmp/copy of tree/Corvessa/"},
      {"/tmp/no:slash\\here", "/tmp/no:slash\\here/"},
  };
  for (const folder_case& c : cases) {
    SCOPED_TRACE(c.given);
    PLAT_set_app_folder_override(c.given);
    EXPECT_EQ(PLAT_app_folder(), c.answered);
  }
  PLAT_set_app_folder_override("");
  EXPECT_EQ(PLAT_app_folder(), real);
}

namespace {
double g_fake_now = 0.0;
double fake_clock() { return g_fake_now; }
}  // namespace

TEST(SdlAppClock, SubstituteClockStandsInForTheFrameClockOnly) {
  g_fake_now = 12.5;
  PLAT_set_clock(fake_clock);
  const double real_before = PLAT_monotonic_seconds();
  EXPECT_EQ(PLAT_seconds(), 12.5);
  g_fake_now = 12.52;
  EXPECT_EQ(PLAT_seconds(), 12.52);
  EXPECT_GE(PLAT_monotonic_seconds(), real_before);
  PLAT_set_clock(nullptr);
  const double back = PLAT_seconds();
  EXPECT_GE(back, real_before);
  EXPECT_LE(back, PLAT_monotonic_seconds());
}

TEST_F(SdlApp, ModifierStateComesFromTheKeyboardUnlessOverridden) {
  // Nobody holds a key on the test display: neither Shift nor Alt is down.
  EXPECT_EQ(PLAT_modifiers() & (PLAT_MOD_SHIFT | PLAT_MOD_ALT), 0);
  for (int mods : {int{PLAT_MOD_SHIFT}, PLAT_MOD_ALT | PLAT_MOD_CAPS, 0}) {
    SCOPED_TRACE(mods);
    PLAT_set_modifiers_override(mods);
    EXPECT_EQ(PLAT_modifiers(), mods);
  }
  PLAT_set_modifiers_override(-1);
  EXPECT_EQ(PLAT_modifiers() & (PLAT_MOD_SHIFT | PLAT_MOD_ALT), 0);
}

// The end of a process with the window open, the sound device playing into its context and the
// joysticks open: the sound library mixes and the GL driver queues on threads of their own, and
// after the shutdown the caller is the only thread left. In a child of its own, which opens a
// window of its own, since the shutdown takes the program's window with it.
TEST(SdlAppShutdownDeathTest, LeavesTheCallerTheProcesssOnlyThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::string reason;
        if (!PLAT_gl_open(64, 64, true) || !PLAT_audio_open(&reason) ||
            !PLAT_audio_create_context(4, &reason)) {
          std::cerr << "could not start: " << reason << PLAT_gl_error_text() << std::endl;
          std::_Exit(2);
        }
        PLAT_joy_open();
        const std::vector<std::string> left = GL_TEST_end_threads();
        for (const std::string& t : left) std::cerr << "still running: " << t << "\n";
        std::cerr.flush();
        std::_Exit(left.empty() && !PLAT_gl_is_open() && !PLAT_window_is_open() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
