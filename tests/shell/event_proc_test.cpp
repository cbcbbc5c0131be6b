// The frame loop and the window procedure without a window: synthetic input events, a
// substitute clock stepped per frame, and program hooks that record what the shell asked.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "platform/clock.h"
#include "platform/plat_test_seams.h"
#include "platform/sdl_app.h"
#include "shell/event_proc.h"
#include "shell/event_proc_internal.h"
#include "shell/macibm_init.h"
#include "shell/menus.h"
#include "shell/ogl_text.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"

namespace {

// ---- the recording program ----------------------------------------------------------------------

struct recorder_struct {
  // A test clears this by hand where it checks several cases in one run; SetUp replaces the whole
  // record before each test.
  std::vector<std::pair<int, int>> keys;  // (use_code, int_key) given to APP_handlekey
  std::vector<int> menus;                 // codes given to APP_handlemenu
  int updates = 0;
  std::string help;                       // help message APP_update posts each frame
  std::vector<std::pair<int, int>> switches;  // (old, new) window of each switch
  std::vector<int> sounds;
  int net_listens = 0, stop_fires = 0, stop_starters = 0;
  // An answer of 1 lets the shell carry on with the key, click or menu choice; 0 makes it drop the
  // input as already taken. The default of 1 keeps the hooks out of the way of tests that don't
  // concern them.
  int key_hook_answer = 1, click_hook_answer = 1, menu_hook_answer = 1;
  std::vector<int> disabled_items;        // items of every menu reported disabled
};
// The hooks below are free functions without a context argument, so they share this one record.
// Assigning a new recorder_struct restores counts and hook answers together.
recorder_struct g_rec;

// Posts the help text again on each update, so a test changes the tooltip's message by setting
// g_rec.help, with effect from the next frame that updates the program.
void rec_update() {
  ++g_rec.updates;
  stl.help_message = g_rec.help;
}
void rec_key(int use_code, int int_key) { g_rec.keys.emplace_back(use_code, int_key); }
void rec_menu(int item) { g_rec.menus.push_back(item); }
void rec_switch(int old_win, int new_win, const std::string&) {
  g_rec.switches.emplace_back(old_win, new_win);
}
void rec_sound(int snd, float, float) { g_rec.sounds.push_back(snd); }
void rec_listen() { ++g_rec.net_listens; }
void rec_stop_fire() { ++g_rec.stop_fires; }
void rec_stop_starter() { ++g_rec.stop_starters; }
int rec_key_hook(int, int, long) { return g_rec.key_hook_answer; }
int rec_click_hook(int, int, int) { return g_rec.click_hook_answer; }
int rec_menu_hook(int) { return g_rec.menu_hook_answer; }
// Goes by the item index alone and ignores the menu number: with disabled_items = {1}, the second
// item of each menu is reported disabled.
int rec_enabled(int, int item) {
  for (int d : g_rec.disabled_items)
    if (d == item) return 0;
  return 1;
}

// Returns a fresh copy, so a test can add or replace one hook and install the result without
// touching the set other tests get. Hooks not assigned here keep the struct's own defaults, which
// matters for close_command, window_size and check_menu.
program_hooks_struct recording_hooks() {
  program_hooks_struct h;
  h.app_update = rec_update;
  h.app_handlekey = rec_key;
  h.app_handlemenu = rec_menu;
  h.switch_effects = rec_switch;
  h.sound_set = rec_sound;
  h.net_listen = rec_listen;
  h.stop_fire = rec_stop_fire;
  h.stop_starter = rec_stop_starter;
  h.key_press_hook = rec_key_hook;
  h.mouse_click_hook = rec_click_hook;
  h.handle_menu_hook = rec_menu_hook;
  h.menu_item_enabled = rec_enabled;
  return h;
}

// ---- synthetic input and the substitute clock ----------------------------------------------------

std::deque<plat_event_struct> g_events;
// Stands in for the platform's event source. An empty queue returns false and leaves *ev as it
// was; otherwise the oldest event is copied out before it is popped, so events arrive in the order
// they were pushed.
bool poll_queue(plat_event_struct* ev) {
  if (g_events.empty()) return false;
  *ev = g_events.front();
  g_events.pop_front();
  return true;
}

// Time moves only when frame() adds to it, so intervals come from the test's own steps and not
// from how fast the machine runs.
double g_now = 0.0;
double fake_clock() { return g_now; }

plat_event_struct event(int kind) {
  plat_event_struct ev;
  ev.kind = kind;
  return ev;
}
// Queues the press and the release together, so no key is left held once both are handled. Tests
// that need a held key push a lone key-down event instead. vk is a virtual key code, so 'Z'
// without shift types a small z.
void push_key(int vk, int shift = 0, int ctrl = 0) {
  plat_event_struct down = event(PLAT_EV_KEY_DOWN);
  down.vk = vk;
  down.shift = shift;
  down.ctrl = ctrl;
  g_events.push_back(down);
  plat_event_struct up = down;
  up.kind = PLAT_EV_KEY_UP;
  g_events.push_back(up);
}
// The window pixel of a point in the open window's logical coordinates.
void push_move(float x, float y) {
  plat_event_struct ev = event(PLAT_EV_MOVE);
  // Undoes the shell's mapping from pixels to logical coordinates, with y flipped because pixels
  // count down from the top. At 1024 x 768 with scale 1 and no offsets, (500, 300) becomes pixel
  // (500, 468). The window origin is read now, when the event is queued, so open the window before
  // calling this.
  ev.x = static_cast<int>((x + mnw.win_x + mnw.x_off) * mnw.xy_scale);
  ev.y = static_cast<int>(static_cast<float>(mnw.y_res_now) - (y + mnw.win_y) * mnw.xy_scale);
  g_events.push_back(ev);
}
void push_button(bool down) { g_events.push_back(event(down ? PLAT_EV_BUTTON_DOWN : PLAT_EV_BUTTON_UP)); }
// The move comes first so that the press lands at the new position. Press and release share a
// frame, which is why tests can see mouse_clicked and mouse_lifted set together.
void push_click(float x, float y) {
  push_move(x, y);
  push_button(true);
  push_button(false);
}

class EventProcTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { MACIBM_align_image_areas(); }

  // The shell keeps its state in globals, so each one a test relies on is put back here by hand. A
  // test that depends on another global must set it itself or have it added here.
  void SetUp() override {
    app_program = PROG_AVIORNA;
    MACIBM_clear_records();
    mnw.x_res_now = 1024;
    mnw.y_res_now = 768;
    mnw.xy_scale = 1.0f;
    // Both periods start at 0.02 s; the clock tests compare against this value to show that a
    // period has not moved.
    mnw.prd_FM = mnw.prd_UI = 0.02f;
    // In both fields -1 means none: no entry field has the keyboard and no menu is open. Zero
    // would be a real menu number.
    mnw.entry_field = -1;
    mnw.menu_up = -1;
    stl.help_message.clear();
    for (std::string& t : stl.text) t.clear();
    C_s_input[0] = 0;
    return_hit = 0;
    g_done = 0;
    MACIBM_clear_menus(1);
    g_rec = recorder_struct();
    g_events.clear();
    // The value itself doesn't matter as long as it is the same each time: real_time counts from
    // the first painted frame, not from the clock's zero.
    g_now = 50.0;
    // The substitute clock and event source are installed before the frame loop is reset, so the
    // loop starts over with the test's time and input already in place.
    PLAT_set_clock(fake_clock);
    MACIBM_set_event_source(poll_queue);
    MACIBM_set_frame_output(false);
    MACIBM_reset_frame_loop();
    MACIBM_set_program_hooks(recording_hooks());
  }
  // Gives the process back its real clock, event source, frame output and empty hooks, since these
  // settings outlive the fixture object.
  void TearDown() override {
    PLAT_set_clock(nullptr);
    MACIBM_set_event_source(nullptr);
    MACIBM_set_frame_output(true);
    MACIBM_set_program_hooks(program_hooks_struct());
    app_program = PROG_AVIORNA;
    // A test that leaves window 996 open (the alert window's number) would make every later
    // alert of the process return unshown.
    mnw.top_win = 0;
    mnw.menu_up = -1;
  }

  // One frame dt seconds after the last, with whatever events are queued.
  void frame(double dt = 0.02) {
    // The clock is stepped before the loop runs, so the loop sees dt as the length of this frame,
    // and events queued beforehand are handled at the new time.
    g_now += dt;
    MACIBM_event_proc();
  }
  // The first paint, then one frame so the clocks start.
  void start() {
    // Until a paint event has been handled the loop does not update the program, so most tests
    // that run whole frames begin with this. real_time is 0 after it and grows with the frames
    // that follow.
    g_events.push_back(event(PLAT_EV_PAINT));
    frame();
  }
};

// A bar with two menus and a submenu, as a menu file would give them.
void make_menus() {
  // The third argument of MACIBM_append_menu is the code the program receives when the item is
  // chosen, 308 for "Quit" for instance. "About" has code 0, so choosing it is recorded as 0,
  // which differs from nothing being recorded.
  MACIBM_create_menu(0, 0, "File");
  MACIBM_append_menu(0, 0, 0, "About", 0);
  MACIBM_append_menu(0, 1, 0, "-", 0);
  MACIBM_append_menu(0, 2, 308, "Quit", 0);
  MACIBM_create_menu(1, 0, "View");
  MACIBM_append_menu(1, 0, 616, "Earth", 0);
  MACIBM_append_menu(1, 1, 617, "Mars", 0);
  MACIBM_append_menu(1, 2, 1535, "Replay [ctrl-r]", 0);
  MACIBM_append_menu(1, 3, 0, "Airports", 0);
  // The parent code ties menu 7 to item 3 of menu 1, the "Airports" line, so choosing that line
  // opens menu 7.
  MACIBM_create_menu(7, MENU_parent_code(1, 3), "Airports");
  MACIBM_append_menu(7, 0, 901, "KSBD", 1);
}

// Aiming at the middle of a box keeps the clicks clear of its edges and independent of the
// layout's exact numbers.
float centre_x(const menu_struct& m) { return 0.5f * (m.menux1 + m.menux2); }
float centre_y(const menu_struct& m) { return 0.5f * (m.menuy1 + m.menuy2); }
float centre_x(const item_struct& i) { return 0.5f * (i.itemx1 + i.itemx2); }
float centre_y(const item_struct& i) { return 0.5f * (i.itemy1 + i.itemy2); }

}  // namespace

// ---- keys ------------------------------------------------------------------------------------------

TEST_F(EventProcTest, KeysReachTheProgramAndTheTypingBuffer) {
  using key_calls = std::vector<std::pair<int, int>>;
  struct key_case {
    const char* name;
    int vk, shift, ctrl, lang;
    int entry_before, top_win;
    key_calls calls;
    const char* buffer_after;  // the buffer starts as "xy"
    int entry_after;
  };
  // Plain function keys arrive as vk minus 62, so F5 (116) gives 54 and F12 (123) gives 61; shift
  // F1 goes on from there with 62. Tab and minus release the entry field, while F5 leaves it.
  // Where a field or window 999 has the keyboard, the program gets no call but the buffer still
  // grows.
  const key_case cases[] = {
      {"up", 38, 0, 0, 0, -1, 0, {{1, 0x7E00}}, "xy", -1},
      {"shift up", 38, 1, 0, 0, -1, 0, {{1, 50000}}, "xy", -1},
      {"shift left", 37, 1, 0, 0, -1, 0, {{1, 50001}}, "xy", -1},
      {"keypad 8", 104, 0, 0, 0, -1, 0, {{1, 0x5B00}}, "xy8", -1},
      {"keypad 7 types its digit", 103, 0, 0, 0, -1, 0, {{0, '7'}}, "xy7", -1},
      {"tab ends typing", 9, 0, 0, 0, 4, 0, {{1, 0x3000}}, "xy", -1},
      {"insert is F10", 45, 0, 0, 0, -1, 0, {{4, 59}}, "xy", -1},
      {"F10", 121, 0, 0, 0, -1, 0, {{4, 59}}, "xy", -1},
      {"shift F1", 112, 1, 0, 0, -1, 0, {{4, 62}}, "xy", -1},
      {"F12", 123, 0, 0, 0, -1, 0, {{4, 61}}, "xy", -1},
      {"F5 while a field types", 116, 0, 0, 0, 3, 0, {{4, 54}}, "xy", 3},
      {"a", 65, 0, 0, 0, -1, 0, {{0, 'a'}}, "xya", -1},
      {"shift a", 65, 1, 0, 0, -1, 0, {{0, 'A'}}, "xyA", -1},
      {"shift 1", 49, 1, 0, 0, -1, 0, {{0, '!'}}, "xy!", -1},
      {"shift 0", 48, 1, 0, 0, -1, 0, {{0, ')'}}, "xy)", -1},
      {"shift grave", 192, 1, 0, 0, -1, 0, {{0, '~'}}, "xy~", -1},
      {"shift backslash", 220, 1, 0, 0, -1, 0, {{0, '|'}}, "xy|", -1},
      {"semicolon", 186, 0, 0, 0, -1, 0, {{0, ';'}}, "xy;", -1},
      {"shift slash", 191, 1, 0, 0, -1, 0, {{0, '?'}}, "xy?", -1},
      {"minus ends typing", 189, 0, 0, 0, 4, 0, {{0, '-'}}, "xy", -1},
      {"shift equals", 187, 1, 0, 0, -1, 0, {{0, '+'}}, "xy", -1},
      {"french 6", 54, 0, 0, 1, -1, 0, {{0, '-'}}, "xy", -1},
      {"english 6", 54, 0, 0, 0, -1, 0, {{0, '6'}}, "xy6", -1},
      {"control c", 67, 0, 1, 0, -1, 0, {{3, 'c'}}, "xyc", -1},
      {"apostrophe", 222, 0, 0, 0, -1, 0, {{0, '\''}}, "xy'", -1},
      {"shift apostrophe", 222, 1, 0, 0, -1, 0, {{0, '"'}}, "xy\"", -1},
      {"control apostrophe", 222, 0, 1, 0, -1, 0, {{3, '\''}}, "xy'", -1},
      {"control up stays a navigation key", 38, 0, 1, 0, -1, 0, {{1, 0x7E00}}, "xy", -1},
      {"delete", 46, 0, 0, 0, -1, 0, {{0, '.'}}, "x", -1},
      {"backspace", 8, 0, 0, 0, -1, 0, {{0, 8}}, "x", -1},
      {"shift", 16, 0, 0, 0, -1, 0, {{0, 16}}, "xy", -1},
      {"space", 32, 0, 0, 0, -1, 0, {{0, ' '}}, "xy ", -1},
      {"a field has the keyboard", 65, 0, 0, 0, 2, 0, {}, "xya", 2},
      {"saving browser open", 65, 0, 0, 0, -1, 999, {}, "xya", -1},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.name);
    g_rec.keys.clear();
    // Two known characters show both directions: a typed key lengthens the text, while delete and
    // backspace shorten it to "x".
    std::strcpy(C_s_input, "xy");
    mnw.lang = c.lang;
    mnw.entry_field = c.entry_before;
    mnw.top_win = c.top_win;
    push_key(c.vk, c.shift, c.ctrl);
    // Hands the events straight to the window procedure, without the frame loop, so the results
    // show key translation alone and need no paint event.
    while (!g_events.empty()) {
      IBM_handlewin(g_events.front());
      g_events.pop_front();
    }
    EXPECT_EQ(g_rec.keys, c.calls);
    EXPECT_STREQ(C_s_input, c.buffer_after);
    EXPECT_EQ(mnw.entry_field, c.entry_after);
    // The release must clear the held state even where the press was kept from the program, or the
    // shell would go on believing a key is down.
    EXPECT_EQ(mnw.any_key_is_down, 0);
  }
}

// Return travels two ways in one frame: the program receives it as character 13, and the shell
// closes window 5 back to the main view. It adds nothing to the typing buffer.
TEST_F(EventProcTest, ReturnIsHandedOnThenClosesTheOpenWindow) {
  std::strcpy(C_s_input, "xy");
  MACIBM_startwind(5, "test");
  start();
  push_key(13);
  frame();
  EXPECT_EQ(g_rec.keys, (std::vector<std::pair<int, int>>{{0, 13}}));
  EXPECT_EQ(return_hit, 1);
  EXPECT_STREQ(C_s_input, "xy");
  EXPECT_EQ(mnw.top_win, 0);
  EXPECT_EQ(mnw.key_hit, 1);
}

TEST_F(EventProcTest, AFullTypingBufferKeepsItsLength) {
  // 499 characters and the terminator fill the buffer to its limit. memset writes no terminator,
  // so the next line must, or strlen would run on.
  std::memset(C_s_input, 'q', 499);
  C_s_input[499] = 0;
  // A further character replaces the last one instead of being added: index 497 stays 'q' and 498
  // becomes 'z'. No paint has been sent, so this also shows that typing does not wait for one.
  push_key('Z');
  frame();
  EXPECT_EQ(std::strlen(C_s_input), 499u);
  EXPECT_EQ(C_s_input[497], 'q');
  EXPECT_EQ(C_s_input[498], 'z');
  push_key(8);
  frame();
  EXPECT_EQ(std::strlen(C_s_input), 498u);
}

// The record is not cleared between the two halves, so the exact counts after the second also
// prove that the refused key and click left no trace: one key, one stop_fire, one stop_starter and
// a single sound.
TEST_F(EventProcTest, PlugInHooksCanTakeKeysAndClicks) {
  start();
  g_rec.key_hook_answer = 0;
  g_rec.click_hook_answer = 0;
  push_key('A');
  push_click(500, 300);
  frame();
  EXPECT_TRUE(g_rec.keys.empty());
  EXPECT_EQ(mnw.key_hit, 0);
  EXPECT_EQ(mnw.mouse_clicked, 0);
  EXPECT_EQ(mnw.mouse_lifted, 0);
  EXPECT_EQ(g_rec.stop_fires, 0);

  g_rec.key_hook_answer = 1;
  g_rec.click_hook_answer = 1;
  push_key('A');
  push_click(500, 300);
  frame();
  EXPECT_EQ(g_rec.keys.size(), 1u);
  EXPECT_EQ(mnw.mouse_clicked, 1);
  EXPECT_EQ(mnw.mouse_lifted, 1);
  EXPECT_EQ(g_rec.stop_fires, 1);
  EXPECT_EQ(g_rec.stop_starters, 1);
  EXPECT_EQ(g_rec.sounds, std::vector<int>{222});
}

// ---- the window procedure's other rows ----------------------------------------------------------

TEST_F(EventProcTest, NothingHappensUntilTheFirstPaint) {
  // Without a paint event the loop still runs and polls the network, but neither updates the
  // program nor draws an overlay.
  for (int k = 0; k < 5; ++k) frame();
  EXPECT_EQ(g_rec.updates, 0);
  EXPECT_EQ(g_rec.net_listens, 5);  // network input still arrives
  EXPECT_FALSE(MACIBM_frame_overlay().drawn);

  // -1 stands for the start screen here, so the change to 0 below can only come from the first
  // painted frame.
  mnw.top_win = -1;
  g_events.push_back(event(PLAT_EV_PAINT));
  frame();
  EXPECT_EQ(have_done_first_update, 1);
  EXPECT_EQ(mnw.top_win, 0);  // the first frame turns the start screen into the main view
  EXPECT_EQ(g_rec.switches, (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(g_rec.updates, 1);
  // The six frames so far moved the clock by 0.12 s, yet real_time is 0: time before the first
  // paint is not counted.
  EXPECT_FLOAT_EQ(mnw.real_time, 0.0f);
  frame(0.5);
  EXPECT_NEAR(mnw.real_time, 0.5f, 1e-5f);
}

TEST_F(EventProcTest, APausedProgramIsPaintedWithoutReopeningItsWindow) {
  // Must be set before the paint event, because the first painted frame is where the window would
  // be opened again. The program is still updated once in that frame.
  mnw.paused = 1;
  start();
  EXPECT_TRUE(g_rec.switches.empty());
  EXPECT_EQ(have_done_first_update, 1);
  EXPECT_EQ(g_rec.updates, 1);
}

// With no close_command set, a quit event ends the program at once. The alert is open to show that
// the shell returns to window 0 first instead of quitting from within it.
TEST_F(EventProcTest, QuitEndsTheProgramThroughTheMainView) {
  start();
  MACIBM_startwind(996, "alert");
  g_events.push_back(event(PLAT_EV_QUIT));
  frame();
  EXPECT_EQ(g_done, 1);
  EXPECT_EQ(mnw.top_win, 0);
}

TEST_F(EventProcTest, AnEditorsCloseRequestGoesThroughItsQuitCommand) {
  program_hooks_struct h = recording_hooks();
  // With a close command set, a quit event becomes menu command 305 and g_done stays 0, which
  // leaves it to the program to ask about saving.
  h.close_command = 305;
  MACIBM_set_program_hooks(h);
  start();
  g_events.push_back(event(PLAT_EV_QUIT));
  frame();
  EXPECT_EQ(g_done, 0);
  EXPECT_EQ(g_rec.menus, std::vector<int>{305});

  // One of the program's own windows (an editor's data window) holds unsaved work too.
  MACIBM_startwind(610, "data window");
  g_events.push_back(event(PLAT_EV_QUIT));
  frame();
  EXPECT_EQ(g_done, 0);
  EXPECT_EQ(mnw.top_win, 610);
  EXPECT_EQ(g_rec.menus, std::vector<int>({305, 305}));

  // The save prompt and the file browsers hold unsaved work: the close waits for their answer.
  for (int win : {997, 998, 999}) {
    SCOPED_TRACE(win);
    MACIBM_startwind(win, "modal");
    // The modal window takes precedence over the close command as well: the request neither ends
    // the program nor sends 305, and the window stays on top.
    g_events.push_back(event(PLAT_EV_QUIT));
    frame();
    EXPECT_EQ(g_done, 0);
    EXPECT_EQ(mnw.top_win, win);
  }

  // With the alert open the close still ends the program.
  MACIBM_startwind(996, "alert");
  g_events.push_back(event(PLAT_EV_QUIT));
  frame();
  EXPECT_EQ(g_done, 1);
  EXPECT_EQ(mnw.top_win, 0);
  // The count is still the two commands from the main view and window 610, so neither the three
  // modal windows nor the alert sent another.
  EXPECT_EQ(g_rec.menus.size(), 2u);
}

TEST_F(EventProcTest, MousePositionFollowsTheScreenMapping) {
  struct map_case {
    const char* name;
    int x_res, y_res;
    float scale, x_off, y_off;
    int px, py;
    float mx, my;
  };
  const map_case cases[] = {
      {"1024 x 768", 1024, 768, 1.0f, 0.0f, 0.0f, 100, 700, 100.0f, 68.0f},
      {"800 x 600 shows less than the screen", 800, 600, 1.0f, -112.0f, -168.0f, 0, 600, 112.0f,
       0.0f},
      {"1280 x 1024", 1280, 1024, 1.25f, 0.0f, 51.2f, 640, 512, 512.0f, 409.6f},
      {"2048 x 1536", 2048, 1536, 2.0f, 0.0f, 0.0f, 2048, 0, 1024.0f, 768.0f},
  };
  for (const map_case& c : cases) {
    // Expected x is px / scale - x_off, and y is (y_res - py) / scale. For 1280 x 1024 that gives
    // 640 / 1.25 = 512 and (1024 - 512) / 1.25 = 409.6. For 800 x 600 the offset of -112 turns
    // pixel 0 into 112. y_off varies in the table but has no part in the expected y.
    SCOPED_TRACE(c.name);
    mnw.x_res_now = c.x_res;
    mnw.y_res_now = c.y_res;
    mnw.xy_scale = c.scale;
    mnw.x_off = c.x_off;
    mnw.y_off = c.y_off;
    mnw.win_x = mnw.win_y = 0.0f;
    plat_event_struct ev = event(PLAT_EV_MOVE);
    ev.x = c.px;
    ev.y = c.py;
    IBM_handlewin(ev);
    EXPECT_FLOAT_EQ(mnw.mx, c.mx);
    EXPECT_FLOAT_EQ(mnw.my, c.my);
  }
  // Inside a window the position is the window's own.
  mnw.x_res_now = 1024;
  mnw.y_res_now = 768;
  mnw.xy_scale = 1.0f;
  mnw.x_off = mnw.y_off = 0.0f;
  // Pixel (197, 548) is logical (197, 220), exactly the window's origin, so the position inside
  // the window must be (0, 0).
  mnw.win_x = 197.0f;
  mnw.win_y = 220.0f;
  plat_event_struct ev = event(PLAT_EV_MOVE);
  ev.x = 197;
  ev.y = 768 - 220;
  IBM_handlewin(ev);
  EXPECT_FLOAT_EQ(mnw.mx, 0.0f);
  EXPECT_FLOAT_EQ(mnw.my, 0.0f);
}

TEST_F(EventProcTest, WheelNotchesAddUpUntilTheWindowChanges) {
  start();
  plat_event_struct ev = event(PLAT_EV_WHEEL);
  ev.wheel = 2;
  g_events.push_back(ev);
  ev.wheel = -3;
  g_events.push_back(ev);
  ev.wheel = 4;
  g_events.push_back(ev);
  frame();
  // A second frame without wheel events shows that the sum 2 - 3 + 4 = 3 is kept between frames
  // and not cleared by the loop; only opening a window sets it back to 0.
  frame();
  EXPECT_EQ(mnw.mouse_wheel, 3);
  MACIBM_startwind(5, "test");
  EXPECT_EQ(mnw.mouse_wheel, 0);
}

// ---- mouse timing, cursor, tooltip --------------------------------------------------------------

TEST_F(EventProcTest, DoubleClicksAreButtonDownsWithinAQuarterSecond) {
  struct gap_case {
    double gap;
    int double_clicked;
  };
  const gap_case cases[] = {{0.2, 1}, {0.3, 0}, {0.24, 1}, {1.0, 0}};
  start();
  for (const gap_case& c : cases) {
    SCOPED_TRACE(c.gap);
    push_click(500, 300);
    // Two seconds separate this click from the previous case's last one, so it counts as single
    // and the next click is measured against it alone.
    frame(2.0);
    EXPECT_EQ(mnw.mouse_double_clicked, 0);
    push_click(500, 300);
    frame(c.gap);
    EXPECT_EQ(mnw.mouse_double_clicked, c.double_clicked);
  }
}

TEST_F(EventProcTest, DraggingIsDelayedAQuarterSecond) {
  start();
  push_move(500, 300);
  // Only the press is queued, so the button stays down through the frames that follow.
  // now_dragging is set at once, while delay_dragging waits for the quarter second, so a short
  // click does not count as a delayed drag.
  push_button(true);
  frame();
  EXPECT_EQ(mnw.now_dragging, 1);
  EXPECT_EQ(mnw.delay_dragging, 0);
  struct held_case {
    double dt;
    int delay;
  };
  // Held since the click frame: 0.1, 0.2, 0.3 and 0.4 s later.
  const held_case held[] = {{0.1, 0}, {0.1, 0}, {0.1, 1}, {0.1, 1}};
  for (const held_case& h : held) {
    frame(h.dt);
    EXPECT_EQ(mnw.delay_dragging, h.delay);
    EXPECT_EQ(mnw.now_dragging, 1);
  }
  push_button(false);
  frame();
  EXPECT_EQ(mnw.now_dragging, 0);
  EXPECT_EQ(mnw.delay_dragging, 0);
}

// The steps bracket the limit: 9.9 s after the move the cursor still shows, 10.1 s after it is
// hidden. cursor_type follows, 1 when hidden and 0 when showing, and a move of a single unit is
// enough to bring it back.
TEST_F(EventProcTest, ACursorAtRestHidesAfterTenSecondsAndShowsOnTheNextMove) {
  start();
  push_move(500, 300);
  frame();
  frame(9.9);
  EXPECT_TRUE(MACIBM_frame_overlay().os_cursor_showing);
  frame(0.2);
  EXPECT_FALSE(MACIBM_frame_overlay().os_cursor_showing);
  EXPECT_EQ(mnw.cursor_type, 1);
  frame(5.0);
  EXPECT_FALSE(MACIBM_frame_overlay().os_cursor_showing);
  push_move(501, 300);
  frame();
  EXPECT_TRUE(MACIBM_frame_overlay().os_cursor_showing);
  EXPECT_EQ(mnw.cursor_type, 0);
}

// ---- resting on a still screen ------------------------------------------------------------------

bool g_animate = false;
// Keeps the normal recording and, while g_animate is set, tells the shell that something on screen
// moves. That request holds for one frame only, so it has to be repeated on each update.
void animating_update() {
  rec_update();
  if (g_animate) MACIBM_keep_animating();
}

TEST_F(EventProcTest, AStillScreenRestsUntilInputOrSomethingThatMoves) {
  enum what { NOTHING, MOVE_NOW, KEY_HELD, BUTTON_HELD, MOVIE, PROGRAM_ANIMATES };
  struct rest_case {
    const char* name;
    what happens;
    double quiet;  // seconds without input before the frame that decides
    bool rests;
  };
  const rest_case cases[] = {
      {"quiet past the delay", NOTHING, 2.0, true},
      {"quiet, not yet past the delay", NOTHING, 1.0, false},
      {"the mouse moved this frame", MOVE_NOW, 2.0, false},
      {"a key held down", KEY_HELD, 2.0, false},
      {"a button held down", BUTTON_HELD, 2.0, false},
      {"a movie being recorded", MOVIE, 2.0, false},
      {"the program shows something moving", PROGRAM_ANIMATES, 2.0, false},
  };
  for (const rest_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called by hand so that each case starts from a fresh shell inside a single test. Google Test
    // also runs both functions around the whole test, so they must tolerate being run twice in a
    // row.
    SetUp();
    program_hooks_struct hooks = recording_hooks();
    hooks.app_update = animating_update;
    MACIBM_set_program_hooks(hooks);
    g_animate = c.happens == PROGRAM_ANIMATES;
    mnw.movie_in_prog = c.happens == MOVIE;
    start();
    if (c.happens == KEY_HELD) {
      // A key-down without its key-up leaves the key held through the quiet time. push_key would
      // queue the release too and make this the same as the first case.
      plat_event_struct down = event(PLAT_EV_KEY_DOWN);
      down.vk = 65;
      g_events.push_back(down);
    }
    if (c.happens == BUTTON_HELD) {
      push_move(500, 300);
      push_button(true);
    }
    frame();
    frame(c.quiet);
    if (c.happens == MOVE_NOW) {
      push_move(501, 300);
      frame();
    }
    EXPECT_EQ(MACIBM_frame_rests(), c.rests);
    // SetUp does not reset this flag, so leaving it set would keep later cases and tests awake.
    g_animate = false;
    mnw.movie_in_prog = 0;
    TearDown();
  }
}

TEST_F(EventProcTest, RestingIsDecidedAfreshEachFrame) {
  program_hooks_struct hooks = recording_hooks();
  hooks.app_update = animating_update;
  MACIBM_set_program_hooks(hooks);
  start();
  frame(2.0);
  EXPECT_TRUE(MACIBM_frame_rests());
  // Something moving on one frame keeps that frame awake only.
  g_animate = true;
  frame();
  EXPECT_FALSE(MACIBM_frame_rests());
  g_animate = false;
  frame();
  EXPECT_TRUE(MACIBM_frame_rests());
  // Input wakes the screen for the whole delay, counted from the last event.
  push_move(500, 300);
  frame();
  EXPECT_FALSE(MACIBM_frame_rests());
  // Stops 0.1 s short of the delay, then goes 0.1 s past it, so the check follows the constant if
  // its value is changed.
  frame(MACIBM_REST_AFTER_S - 0.1);
  EXPECT_FALSE(MACIBM_frame_rests());
  frame(0.2);
  EXPECT_TRUE(MACIBM_frame_rests());
  // The frame periods still measure frames: no swap rested, as none is presented here.
  EXPECT_FALSE(PLAT_last_swap_rested());
}

TEST_F(EventProcTest, TooltipsShowAfterTheMouseRestsAndGrowWithTheMessage) {
  struct tip_case {
    std::size_t length;
    float height;
  };
  // 20 + 10 per whole 50 characters, kept within 60 to 200.
  const tip_case cases[] = {{1, 60.0f}, {120, 60.0f}, {250, 70.0f}, {999, 200.0f}, {1000, 200.0f}};
  start();
  float y = 300.0f;
  for (const tip_case& c : cases) {
    SCOPED_TRACE(c.length);
    g_rec.help = std::string(c.length, 'h');
    // Switching between 300 and 301 makes each push_move a real change of position, which hides
    // the previous tooltip and starts the rest time again.
    y = y == 300.0f ? 301.0f : 300.0f;
    push_move(600, y);
    frame(0.5);  // the mouse moved in this frame
    frame(0.9);
    EXPECT_FALSE(MACIBM_frame_overlay().tooltip);  // 0.9 s at rest
    frame(0.2);
    ASSERT_TRUE(MACIBM_frame_overlay().tooltip);
    EXPECT_FLOAT_EQ(MACIBM_frame_overlay().tip_h, c.height);
    // With the mouse at x = 600 the box begins 400 units to its left, and its y is the mouse's
    // own.
    EXPECT_FLOAT_EQ(MACIBM_frame_overlay().tip_x, 200.0f);
    EXPECT_FLOAT_EQ(MACIBM_frame_overlay().tip_y, y);
  }
  // An empty message must give no tooltip, however long the mouse has rested.
  g_rec.help.clear();
  frame(3.0);
  EXPECT_FALSE(MACIBM_frame_overlay().tooltip);
}

TEST_F(EventProcTest, TheTooltipBoxStaysOnTheLogicalScreen) {
  struct box_case {
    std::size_t length;
    float mx, my, win_x, win_y;
  };
  const box_case cases[] = {
      {120, 0, 0, 0, 0},         {120, 1024, 768, 0, 0},   {1000, 1024, 768, 0, 0},
      {1000, 0, 0, 197, 220},    {300, 630, 325, 197, 220}, {300, -50, -50, 197, 220},
      {50, 2000, 2000, 262, 234}, {200, 10, 740, 312, 274},
  };
  for (const box_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " at " << c.mx << ", " << c.my);
    float x = 0, y = 0, h = 0;
    MACIBM_tooltip_box(c.length, c.mx, c.my, c.win_x, c.win_y, &x, &y, &h);
    // The limits are those of the drawn frame, which reaches 10 units beyond the text box on each
    // side: 420 wide and h + 20 high. The box is in window coordinates, so the window origin is
    // added before comparing with the 1024 x 768 logical screen. Several cases put the mouse
    // outside the screen on purpose.
    EXPECT_GE(x - 10.0f + c.win_x, 0.0f);
    EXPECT_LE(x - 10.0f + 420.0f + c.win_x, 1024.0f);
    EXPECT_GE(y - 10.0f + c.win_y, 0.0f);
    EXPECT_LE(y - 10.0f + h + 20.0f + c.win_y, 768.0f);
  }
}

// ---- clocks --------------------------------------------------------------------------------------

TEST_F(EventProcTest, PeriodicFlagsFireOncePerPeriod) {
  start();
  const double dt = 0.02;
  std::vector<std::vector<float>> fired(9);
  // 1300 frames of 0.02 s make 26 s, enough for the slowest flag to fire twice and so give at
  // least one gap to measure.
  for (int f = 0; f < 1300; ++f) {
    frame(dt);
    // The order must match MACIBM_PUFF_PERIODS, since index k pairs each flag with its period
    // below.
    const int flags[9] = {mnw.puff01, mnw.puff02, mnw.puff05, mnw.puff1, mnw.puff2,
                          mnw.puff5,  mnw.puff10, mnw.puff20, mnw.puff40};
    for (int k = 0; k < 9; ++k)
      if (flags[k]) fired[k].push_back(mnw.real_time);
  }
  for (int k = 0; k < 9; ++k) {
    const float period = MACIBM_PUFF_PERIODS[k];
    SCOPED_TRACE(period);
    ASSERT_GE(fired[k].size(), 2u);
    for (std::size_t n = 1; n < fired[k].size(); ++n) {
      const float gap = fired[k][n] - fired[k][n - 1];
      // A flag can only be raised on a frame, so it may come up to one frame late but not early.
      // The 1e-4 allows for float rounding in real_time.
      EXPECT_GE(gap, period - 1e-4f);
      EXPECT_LE(gap, period + static_cast<float>(dt) + 1e-4f);
    }
  }
}

TEST_F(EventProcTest, TheFlightModelPeriodSettlesOnTheFramePeriod) {
  start();
  for (int f = 0; f < 600; ++f) {
    // The period approaches the frame time gradually from 0.02, so many frames are run before it
    // is compared. The limits of 0.001 and 0.08 are checked on each frame, not just at the end.
    frame(0.05);
    ASSERT_GE(mnw.prd_FM, 0.001f);
    ASSERT_LE(mnw.prd_FM, 0.08f);
  }
  EXPECT_NEAR(mnw.prd_FM, 0.05f, 0.001f);
  EXPECT_FLOAT_EQ(mnw.prd_UI, 0.02f);  // no program window was open

  // Frames far slower or faster than the limits pin the period to them.
  for (int f = 0; f < 400; ++f) frame(1.0);
  EXPECT_FLOAT_EQ(mnw.prd_FM, 0.08f);
  for (int f = 0; f < 1200; ++f) frame(0.00001);
  EXPECT_FLOAT_EQ(mnw.prd_FM, 0.001f);
}

TEST_F(EventProcTest, TheInterfacePeriodMovesOnlyWhileAProgramWindowIsOpen) {
  start();
  MACIBM_startwind(996, "alert");
  for (int f = 0; f < 200; ++f) frame(0.05);
  EXPECT_FLOAT_EQ(mnw.prd_UI, 0.02f);
  // Read after the alert's frames, because the claim is only that the flight model's period stands
  // still while window 5 is open. The interface period is the one that moves then.
  const float prd_fm = mnw.prd_FM;
  MACIBM_startwind(5, "test");
  for (int f = 0; f < 600; ++f) frame(0.05);
  EXPECT_NEAR(mnw.prd_UI, 0.05f, 0.001f);
  EXPECT_FLOAT_EQ(mnw.prd_FM, prd_fm);
}

TEST_F(EventProcTest, ShellWindowsGetNoProgramUpdate) {
  struct win_case {
    int id;
    int updates;
  };
  const win_case cases[] = {{0, 1}, {5, 1}, {991, 0}, {996, 0}, {997, 0}, {998, 0}, {999, 0}};
  start();
  for (const win_case& c : cases) {
    SCOPED_TRACE(c.id);
    MACIBM_startwind(c.id, "test");
    // Cleared after the window is opened, so only the update of the single frame below is counted.
    g_rec.updates = 0;
    frame();
    EXPECT_EQ(g_rec.updates, c.updates);
  }
}

// ---- menus ---------------------------------------------------------------------------------------

TEST_F(EventProcTest, ClicksOnTitlesOpenAndCloseMenus) {
  make_menus();
  start();
  push_click(centre_x(menu[0]), centre_y(menu[0]));
  frame();
  EXPECT_EQ(mnw.menu_up, 0);
  EXPECT_EQ(mnw.mouse_clicked, 0);  // the click was used up
  // The same click closes the menu that it opened a frame earlier, so a title works as a switch.
  push_click(centre_x(menu[0]), centre_y(menu[0]));
  frame();
  EXPECT_EQ(mnw.menu_up, -1);

  push_click(centre_x(menu[1]), centre_y(menu[1]));
  frame();
  EXPECT_EQ(mnw.menu_up, 1);
  push_click(500, 300);
  frame();
  EXPECT_EQ(mnw.menu_up, -1);
  EXPECT_EQ(mnw.mouse_clicked, 1);  // the view beneath still gets the click
  EXPECT_TRUE(g_rec.menus.empty());
}

TEST_F(EventProcTest, SlidingAlongTheBarSwitchesMenus) {
  make_menus();
  start();
  push_click(centre_x(menu[0]), centre_y(menu[0]));
  frame();
  // Only a move is queued, with no button: while a menu is open, reaching another title is enough
  // to change to it.
  push_move(centre_x(menu[1]), centre_y(menu[1]));
  frame();
  EXPECT_EQ(mnw.menu_up, 1);
  // Without an open menu, passing over a title opens nothing.
  mnw.menu_up = -1;
  push_move(centre_x(menu[0]), centre_y(menu[0]));
  frame();
  EXPECT_EQ(mnw.menu_up, -1);
}

TEST_F(EventProcTest, ChoosingItemsByClickAndByReturn) {
  make_menus();
  start();
  push_click(centre_x(menu[0]), centre_y(menu[0]));
  frame();
  push_click(centre_x(menu[0].item[2]), centre_y(menu[0].item[2]));
  frame();
  EXPECT_EQ(g_rec.menus, std::vector<int>{308});
  EXPECT_EQ(mnw.menu_up, -1);
  EXPECT_EQ(mnw.mouse_clicked, 0);

  push_click(centre_x(menu[0]), centre_y(menu[0]));
  frame();
  // Return chooses the item under the mouse, so the pointer has to be on "About" before the key is
  // handled. Its code 0 must still reach the program.
  push_move(centre_x(menu[0].item[0]), centre_y(menu[0].item[0]));
  push_key(13);
  frame();
  EXPECT_EQ(g_rec.menus, (std::vector<int>{308, 0}));
  EXPECT_EQ(mnw.menu_up, -1);

  // The separator is no choice: the click closes the menu and stays for the view.
  push_click(centre_x(menu[0]), centre_y(menu[0]));
  frame();
  push_click(centre_x(menu[0].item[1]), centre_y(menu[0].item[1]));
  frame();
  EXPECT_EQ(g_rec.menus.size(), 2u);
  EXPECT_EQ(mnw.menu_up, -1);
  EXPECT_EQ(mnw.mouse_clicked, 1);
}

TEST_F(EventProcTest, ASubmenusParentItemOpensTheSubmenuWithoutSendingItsCode) {
  make_menus();
  start();
  push_click(centre_x(menu[1]), centre_y(menu[1]));
  frame();
  push_click(centre_x(menu[1].item[3]), centre_y(menu[1].item[3]));
  frame();
  EXPECT_EQ(mnw.menu_up, 7);
  EXPECT_TRUE(g_rec.menus.empty());
  // The submenu's first item lies beside its parent item.
  EXPECT_EQ(menu[7].item[0].itemx1, menu[1].item[3].itemx2);
  push_click(centre_x(menu[7].item[0]), centre_y(menu[7].item[0]));
  frame();
  EXPECT_EQ(g_rec.menus, std::vector<int>{901});
}

// The hook's answer of 0 keeps code 308 from the program, but the menu closes just as it does
// after an ordinary choice.
TEST_F(EventProcTest, APlugInsItemIsNotAChoiceForTheProgram) {
  make_menus();
  start();
  g_rec.menu_hook_answer = 0;
  push_click(centre_x(menu[0]), centre_y(menu[0]));
  frame();
  push_click(centre_x(menu[0].item[2]), centre_y(menu[0].item[2]));
  frame();
  EXPECT_TRUE(g_rec.menus.empty());
  EXPECT_EQ(mnw.menu_up, -1);
}

TEST_F(EventProcTest, APopUpChoiceIsReportedNotCommanded) {
  start();
  MACIBM_startwind(5, "test");
  menu_struct& pop = menu[MENU_POPUP];
  pop.menu_name = "list";
  // A pop-up has no place on the bar, so its title box is set by hand before the items are
  // appended. The test then clicks on the item boxes that result.
  pop.menux1 = 100;
  pop.menux2 = 200;
  pop.menuy1 = 400;
  pop.menuy2 = 412;
  MACIBM_append_menu(MENU_POPUP, 0, 0, "first", 0);
  MACIBM_append_menu(MENU_POPUP, 1, 0, "second", 0);
  mnw.menu_up = MENU_POPUP;
  // 42 marks which pop-up is open. On a choice it moves to select_popup_code and the active code
  // drops to 0, while popup_menu_select receives the item's index. Starting that at -1 makes the
  // result 1 distinct from no choice.
  active_popup_code = 42;
  popup_menu_select = -1;
  push_click(centre_x(pop.item[1]), centre_y(pop.item[1]));
  frame();
  EXPECT_EQ(popup_menu_select, 1);
  EXPECT_EQ(select_popup_code, 42);
  EXPECT_EQ(active_popup_code, 0);
  EXPECT_EQ(mnw.menu_up, -1);
  EXPECT_TRUE(g_rec.menus.empty());
  EXPECT_EQ(mnw.top_win, 5);
}

TEST_F(EventProcTest, CloseBoxesCloseProgramWindows) {
  program_hooks_struct h = recording_hooks();
  // Window 2 needs its real size for this test, since the click positions in the table are
  // measured against its edges.
  h.window_size = MACIBM_sim_window_size;
  MACIBM_set_program_hooks(h);
  start();
  struct close_case {
    const char* name;
    float x, y;  // window coordinates of the click in window 2 (631 x 328)
    int net_map, top_after;
  };
  // The boxes sit at the two top corners: y = 308, 20 units below the top edge at 328, still hits,
  // while y = 300 is too low and x = 300 lies between them. With use_ip[17] set, closing window 2
  // opens window 18 instead of the main view.
  const close_case cases[] = {
      {"left box", 10, 320, 0, 0},     {"right box edge", 631, 308, 0, 0},
      {"below the boxes", 10, 300, 0, 2}, {"middle of the title", 300, 320, 0, 2},
      {"network map follows", 10, 320, 1, 18},
  };
  for (const close_case& c : cases) {
    SCOPED_TRACE(c.name);
    net.use_ip[17] = c.net_map;
    // Must come before push_click, which uses the open window's origin to work out the pixel.
    MACIBM_startwind(2, "test");
    push_click(c.x, c.y);
    frame();
    EXPECT_EQ(mnw.top_win, c.top_after);
  }
  // The shell's modal windows have no close boxes.
  net.use_ip[17] = 0;
  MACIBM_startwind(996, "test");
  push_click(10, 215);
  frame();
  EXPECT_EQ(mnw.top_win, 996);
}

TEST_F(EventProcTest, TheMenuBarShowsWhenTheMouseIsAtTheTop) {
  make_menus();
  start();
  struct bar_case {
    const char* name;
    int program;
    int top_win;
    float my;
    int menu_up;
    bool bar;
  };
  const bar_case cases[] = {
      {"simulator, mouse low", PROG_AVIORNA, 0, 700, -1, false},
      {"simulator, mouse at the top", PROG_AVIORNA, 0, 760, -1, true},
      {"simulator, menu open", PROG_AVIORNA, 0, 100, 0, true},
      {"simulator, window open", PROG_AVIORNA, 5, 760, -1, false},
      {"simulator, pop-up open", PROG_AVIORNA, 5, 100, MENU_POPUP, false},
      {"tool, main view", PROG_CAMBREL, 0, 100, -1, true},
      {"tool, window open", PROG_CAMBREL, 996, 100, -1, false},
  };
  for (const bar_case& c : cases) {
    SCOPED_TRACE(c.name);
    app_program = c.program;
    MACIBM_startwind(c.top_win, "test");
    push_move(500, c.my);
    frame();
    // Set after the first frame, so the mouse move is handled with no menu open and can't switch
    // or close the one under test. The second frame then decides whether the bar shows.
    mnw.menu_up = c.menu_up;
    frame();
    EXPECT_EQ(MACIBM_frame_overlay().bar, c.bar);
    // The bar's position is filled in for each case, even those where the bar itself is not shown.
    EXPECT_FLOAT_EQ(MACIBM_frame_overlay().bar_x, 512.0f);
    EXPECT_FLOAT_EQ(MACIBM_frame_overlay().bar_y, 759.0f);
    mnw.menu_up = -1;
  }
}

// ---- pull-down layout --------------------------------------------------------------------------------

TEST_F(EventProcTest, PullDownLinesSplitTheirBracketPartToTheRight) {
  make_menus();
  pulldown_view_struct v;
  // A mouse position of (-1, -1) lies on no item, so this checks the layout without a highlight.
  MACIBM_layout_pulldown(1, -1, -1, &v);
  const menu_struct& m = menu[1];
  EXPECT_FLOAT_EQ(v.x1, m.item[0].itemx1);
  EXPECT_FLOAT_EQ(v.x2, m.item[0].itemx2);
  EXPECT_FLOAT_EQ(v.y2, m.menuy1);
  // y grows upwards, so the box runs from the title's lower edge down to the bottom of the last
  // item.
  EXPECT_FLOAT_EQ(v.y1, m.item[3].itemy1);
  EXPECT_TRUE(v.shade_title);
  EXPECT_EQ(v.i_sel, -1);
  ASSERT_EQ(v.lines.size(), 4u);
  const pulldown_line_struct& replay = v.lines[2];
  // The split falls right before the '[', so the left part keeps its trailing space.
  EXPECT_EQ(replay.left, "Replay ");
  EXPECT_EQ(replay.right, "[ctrl-r]");
  EXPECT_FLOAT_EQ(replay.left_x, m.item[2].itemx1 + 18.0f);
  // The bracket part ends 10 units before the item's right edge.
  float width = 0.0f;
  // Adds up the width of each character to find where the right part ends, since the layout gives
  // only its starting x.
  for (char c : std::string("[ctrl-r]")) width += chr_dx(c);
  EXPECT_FLOAT_EQ(replay.right_x + width, m.item[2].itemx2 - 10.0f);
  EXPECT_FLOAT_EQ(replay.y, m.item[2].itemy1 + 3.0f);
  EXPECT_EQ(v.submenus, std::vector<int>{7});

  // A '[' at the start is no bracket part.
  MACIBM_append_menu(1, 4, 5, "[all]", 0);
  MACIBM_layout_pulldown(1, -1, -1, &v);
  EXPECT_EQ(v.lines[4].left, "[all]");
  EXPECT_EQ(v.lines[4].right, "");
}

TEST_F(EventProcTest, ThePullDownHighlightsTheChoosableItemUnderTheMouse) {
  make_menus();
  // Index 1 is the separator in menu 0 and "Mars" in menu 1. Neither may be highlighted, and the
  // disabled line is also drawn in color 33 instead of 32.
  g_rec.disabled_items = {1};
  struct sel_case {
    const char* name;
    int menu, item;  // the item under the mouse
    int i_sel;
  };
  const sel_case cases[] = {
      {"first item", 0, 0, 0}, {"separator", 0, 1, -1}, {"last item", 0, 2, 2},
      {"disabled item", 1, 1, -1}, {"enabled item", 1, 2, 2},
  };
  for (const sel_case& c : cases) {
    SCOPED_TRACE(c.name);
    const item_struct& it = menu[c.menu].item[c.item];
    pulldown_view_struct v;
    MACIBM_layout_pulldown(c.menu, centre_x(it), centre_y(it), &v);
    EXPECT_EQ(v.i_sel, c.i_sel);
  }
  pulldown_view_struct v;
  MACIBM_layout_pulldown(1, -1, -1, &v);
  EXPECT_EQ(v.lines[1].color, 33);
  EXPECT_EQ(v.lines[2].color, 32);
}

TEST_F(EventProcTest, LongListsShowColumnRules) {
  // Columns hold 60 items, so 130 items need three columns and two rules between them, at the
  // first items of the second and third columns, 60 and 120.
  for (int i = 0; i < 130; ++i) MACIBM_append_menu(8, i, 1000 + i, "name", 1);
  pulldown_view_struct v;
  MACIBM_layout_pulldown(8, -1, -1, &v);
  ASSERT_EQ(v.rule_x.size(), 2u);
  EXPECT_FLOAT_EQ(v.rule_x[0], menu[8].item[60].itemx1);
  EXPECT_FLOAT_EQ(v.rule_x[1], menu[8].item[120].itemx1);
  EXPECT_EQ(v.lines.size(), 130u);
}

// Returning 0 tells the shell that the manager has answered itself. The mark it leaves in *checked
// is 1 for item 0 and -1, meaning no mark to show, for the others.
int hook_says_manager_checks(int, int item, int* checked) {
  *checked = item == 0 ? 1 : -1;
  return 0;
}

TEST_F(EventProcTest, CheckMarksFollowTheProgramsStates) {
  struct check_case {
    const char* name;
    int code;
    int expected;
  };
  // These settings make one choice of each group true, so the table can test both a checked code
  // (1) and an unchecked one (0). -1 is kept for codes that have no state at all, such as 308.
  env.planet = 0;
  ren.view_type_act = 1502;
  mnw.replay_mode = 0;
  ren.night_vision_on = 1;
  msc.ai_flys = 1;
  const check_case cases[] = {
      {"Earth", 616, 1},          {"Mars", 617, 0},         {"view 1502", 1502, 1},
      {"view 1500", 1500, 0},     {"replay", 1535, 0},      {"night vision", 1534, 1},
      {"AI flies", 1816, 1},      {"AI opens", 1815, 0},    {"no state", 308, -1},
  };
  for (const check_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MACIBM_menu_check(1, 0, c.code), c.expected);
  }

  // A plug-in manager that answers itself: its mark stands for the program's own states, the
  // always-tested ones still apply.
  program_hooks_struct h = recording_hooks();
  h.check_menu = hook_says_manager_checks;
  MACIBM_set_program_hooks(h);
  // Mars is not the current planet, yet the manager's 1 wins; on the next line Earth is current
  // and the manager's -1 wins. Night vision, code 1534, keeps its own mark even though the manager
  // says -1.
  EXPECT_EQ(MACIBM_menu_check(1, 0, 617), 1);
  EXPECT_EQ(MACIBM_menu_check(1, 1, 616), -1);
  EXPECT_EQ(MACIBM_menu_check(1, 1, 1534), 1);

  // The manager's hook is still installed and would answer 1 for item 0, so -1 shows that under
  // this program neither its mark nor the planet counts.
  app_program = PROG_HULLCRAFT;
  EXPECT_EQ(MACIBM_menu_check(1, 0, 616), -1);
}
