// The frame loop and the window procedure shared by the five programs.
//
// One call of MACIBM_event_proc is one frame: it takes the waiting input events, advances the
// frame clocks, lets the program update and draw, draws the menu bar, the open pull-down, the
// tooltip and the cursor over it and presents the frame. IBM_handlewin turns each input event
// into the shared input state of mnw and hands keys and clicks to MACIBM_handlekey and
// MACIBM_handleclick. What differs per program comes from the program's hooks
// (shell/program_hooks.h).
//
// The decisions of a frame (key translation, click timing, periodic flags, the frame-period
// estimate, menu hit-testing and layout, tooltip size) work on mnw and the menu table alone and
// read time through the platform clock, so tests drive them with synthetic events and a
// substitute clock; MACIBM_set_frame_output(false) keeps a frame from touching GL at all.
// Main thread only.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct plat_event_struct;

// Set once by the window procedure: the program window exists, it has been painted once.
extern int have_created_ibm_win;
extern int have_done_first_update;

// ---- the frame and the window procedure -------------------------------------------------------

void MACIBM_event_proc();

// One input event: the paint (first expose), quit, key, motion, button and wheel rows.
void IBM_handlewin(const plat_event_struct& ev);
// The key data the key hook passes with a key event: repeat count 1, the scan code in bits 16-23,
// the previous key state in bit 30, the transition (1 for a release) in bit 31.
long MACIBM_key_data(const plat_event_struct& ev, bool down);

// A button-down at (mx, my), or with enter_close 1 the Return key: closes a program window by
// its close boxes, opens and closes menus, chooses menu items.
void MACIBM_handleclick(int enter_close);

// A key-down, given as its virtual-key code; Shift and Control are those of the key event being
// handled.
void MACIBM_handlekey(unsigned param);

// Shift and Control as MACIBM_handlekey sees them: the window procedure sets them from each key
// event before handing the key on, and a caller that hands a key to MACIBM_handlekey directly
// sets them first. MACIBM_reset_frame_loop clears them.
void MACIBM_set_key_modifiers(int shift, int control);

// ---- key translation ---------------------------------------------------------------------------

// Virtual-key codes the translation names.
inline constexpr unsigned VK_BACK_KEY = 8, VK_TAB_KEY = 9, VK_RETURN_KEY = 13, VK_SHIFT_KEY = 16;
inline constexpr unsigned VK_LEFT_KEY = 37, VK_UP_KEY = 38, VK_RIGHT_KEY = 39, VK_DOWN_KEY = 40;
inline constexpr unsigned VK_INSERT_KEY = 45, VK_DELETE_KEY = 46;
inline constexpr unsigned VK_NUMPAD0_KEY = 96, VK_F1_KEY = 112, VK_F12_KEY = 123;

// Kinds of key given to APP_handlekey.
inline constexpr int KEY_TYPE_CHAR = 0, KEY_TYPE_NAV = 1, KEY_TYPE_CTRL = 3, KEY_TYPE_FKEY = 4;

// What one key-down means, before it is handed on.
struct key_translation_struct {
  int int_key;       // the program's key code (a key-position code times 256), -9999 none
  int chr_key;       // the character
  int use_code;      // kind given to APP_handlekey
  int code;          // value given to APP_handlekey
  bool is_function;  // F1..F12 (Insert and F10 as F10): handed on, nothing else happens
  bool is_return;    // sets return_hit and then acts as a click
  bool ends_typing;  // takes the keyboard from the text field before the key is handed on
  bool edits_input;  // changes C_s_input (append chr_key, or delete when deletes_input)
  bool deletes_input;
};

// The translation of a virtual-key code with the given Shift and Control states; lang 1 (French)
// gives '-' on the unshifted '6' key.
key_translation_struct MACIBM_translate_key(unsigned vk, int shift, int control, int lang);

// ---- pull-down menus ---------------------------------------------------------------------------

// One drawn line of an open pull-down.
struct pulldown_line_struct {
  int item;               // index in the menu
  bool separator;         // a '-' item: two rules instead of text
  std::string left;       // text before the last '[' (all of it when there is none)
  std::string right;      // from the last '[' on, drawn right-aligned
  float left_x, right_x;  // where each part starts
  float y;                // text position (item y1 + 3)
  int color;              // 32 enabled, 33 disabled
  int charset;            // 103 for a Korean item, else 100
  int checked;            // -1 no mark, 0 the unchecked mark, 1 the checked mark
};

// Everything the open pull-down shows, decided before it is drawn.
struct pulldown_view_struct {
  int menu = -1;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // bounding box of the named items, all 0 for none
  int i_sel = -1;                        // highlighted item, -1 none
  bool shade_title = false;              // a top-level menu: its title is shaded
  std::vector<float> rule_x;             // left edges of the columns after the first
  std::vector<pulldown_line_struct> lines;
  std::vector<int> submenus;             // menus opened by items of this one (arrow marks)
};

// Lays out menu m with the mouse at (mx, my), as drawn this frame.
void MACIBM_layout_pulldown(int m, float mx, float my, pulldown_view_struct* view);

// The check mark of item i (code `code`) of menu m: -1 none, 0 unchecked, 1 checked. The tools
// draw none.
int MACIBM_menu_check(int m, int i, int code);

// ---- tooltip -----------------------------------------------------------------------------------

// The tooltip of a help message of `length` characters with the mouse at (mx, my) in a window
// whose origin is (win_x, win_y): the box's text origin x, y and its height h. The box (x - 10,
// y - 10, 420 wide, h + 20 high) stays on the logical screen.
void MACIBM_tooltip_box(std::size_t length, float mx, float my, float win_x, float win_y,
                        float* x, float* y, float* h);

// ---- what the last frame showed (for tests and benchmarks) -------------------------------------

struct frame_overlay_struct {
  bool drawn = false;          // the frame got past the first-paint gate
  bool bar = false;            // the menu bar was drawn
  float bar_x = 0, bar_y = 0;  // its centre
  bool pulldown = false;       // the open pull-down was drawn (layout in `pull`)
  pulldown_view_struct pull;
  bool tooltip = false;
  float tip_x = 0, tip_y = 0, tip_h = 0;
  int cursor_i = -1, cursor_j = -1;  // interface cell of the drawn cursor, -1 none
  bool os_cursor_showing = true;     // the system cursor is shown
};
const frame_overlay_struct& MACIBM_frame_overlay();

// ---- resting on a still screen -----------------------------------------------------------------

// A frame that follows no input for MACIBM_REST_AFTER_S, with no button or key held and no movie
// recording, rests: its swap waits for the next input event (platform/sdl_app.h) instead of
// drawing the same picture again at the display's rate. Whatever a frame shows that changes with
// time alone (a flight, a blinking caret, an answer being waited for) calls
// MACIBM_keep_animating while drawing it, before the frame presents.
inline constexpr float MACIBM_REST_AFTER_S = 1.5f;
void MACIBM_keep_animating();
// Whether MACIBM_keep_animating was called since the last frame decided.
bool MACIBM_animating();

// ---- the frame's input and output, and its state -----------------------------------------------

// The frame's input source: where MACIBM_event_proc takes its input events from. The platform's
// queue (PLAT_poll_event) in every program; a test or benchmark gives its own synthetic events
// this way, and null gives the platform's queue back.
void MACIBM_set_event_source(bool (*poll)(plat_event_struct* ev));

// A frame that decides without drawing, for a process with no GL context: with false, frames,
// clicks and window switches decide everything as usual but draw nothing, swap nothing and leave
// the system cursor alone. True by default, as every program runs.
void MACIBM_set_frame_output(bool on);
// Whether frames draw and swap.
bool MACIBM_frame_output();

// Back to the state of a program that has not run a frame: the frame counters, period starts,
// clocks' start, the remembered mouse position, the cursor shown, nothing painted yet.
void MACIBM_reset_frame_loop();

// Periods of the nine periodic flags puff01 .. puff40, in seconds.
inline constexpr float MACIBM_PUFF_PERIODS[9] = {10.0f, 5.0f, 2.0f, 1.0f, 0.5f,
                                                 0.2f,  0.1f, 0.05f, 0.025f};

// Sets each periodic flag of mnw to 1 when more than its period of mnw.real_time has passed since
// it was last 1 (the time is then remembered), else 0. The frame loop calls it first thing in a
// frame, before the clocks move; a harness driving the flight model from a simulated clock calls
// it alone. MACIBM_reset_frame_loop forgets the remembered times.
void MACIBM_periodic_flags();
