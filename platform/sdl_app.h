// The program window over SDL2: display modes, the full-screen window with its compatibility
// context, input events in the shell's terms, the cursor, the pre-GL message box, the web-address
// opener, and the seams tests drive instead of real input, real failures and real side effects.
//
// Input arrives as plat_event_struct records already translated for the window procedure: keys
// carry the virtual-key code the shell's key handling expects (0 for keys it never sees), the mouse
// carries window pixels (origin top left), the wheel carries notches positive away from the user.
// Only the first shown/expose event of a window becomes a paint; later ones are dropped, since the
// frame loop redraws every frame and a repeated paint would reset the open window.
//
// Scripted input (the PLAT_push_* calls) posts genuine SDL events into SDL's queue, so it takes
// exactly the path real input takes. Everything here runs on the main thread.
#pragma once
#include <string>

// ---- display modes -----------------------------------------------------------------------------

// The desktop's current mode. Colour depth is 8 x bytes per pixel, so a 24-bit-colour desktop
// stored in 4-byte pixels counts as 32. False when there is no display or the mode cannot be read.
bool PLAT_desktop_mode(int* w, int* h, int* bits);

// The display's modes, index 0 upwards (0 when there is no display).
int PLAT_mode_count();
bool PLAT_mode_at(int i, int* w, int* h, int* bits);

// ---- the program window ------------------------------------------------------------------------

// Opens the program window: borderless at (0, 0), w x h pixels, with the title that
// PLAT_window_set_title gave last ("Corvessa" before any), with an OpenGL compatibility context (no
// version asked, double-buffered, 8/8/8 colour or 5/6/5 for col_bits 16, no alpha required, depth
// 32 where offered else 24 else 16) made current, and vertical sync asked for (without it the swaps
// are paced, see below). With fullscreen_mode_index >= 0 the window goes full screen in that
// display mode; a refused change fails the whole call. Replaces a program window already open. The
// next shown/expose event of the new window is its first paint.
// False on any failure; PLAT_window_error_text() then says why.
bool PLAT_window_create(int w, int h, int fullscreen_mode_index, int col_bits);

// Enters (in the mode given at creation, else the window's size) or leaves full screen; leaving
// restores the desktop mode. False when the change is refused or no window is open.
bool PLAT_window_set_fullscreen(bool on);

// Closes the program window and its context. A GL test window that was current before the program
// window opened is made current again.
void PLAT_window_destroy();

bool PLAT_window_is_open();

// Why the last window or display call failed.
const char* PLAT_window_error_text();

// The title of the program window: kept for windows opened later, and given to the open one.
void PLAT_window_set_title(const std::string& title);
// The open program window's title as the window system holds it (empty when none is open).
std::string PLAT_window_title();

// Shows the back buffer of the program window, or of the GL test window when no program window is
// open.
void PLAT_swap();

// ---- frame pacing ------------------------------------------------------------------------------

// Where the driver refuses vertical sync, nothing else would hold the frame loop back: it would
// draw as many frames as the processor allows, also on a still screen. There PLAT_swap of the
// program window, once the frame is shown, sleeps on the monotonic clock for the rest of one
// refresh interval of the display (SDL's display mode; 60 Hz when the mode gives no rate). A frame
// that took longer is not delayed further (platform/frame_pacer.h has the arithmetic). Only the
// wait is added: the frame clocks still measure the frames as they come.
// Tests and benchmarks run unpaced: CORVESSA_NO_PACING set to anything but "" or "0" in the
// environment (read when a program window opens or changes its mode), or the test seam.
// True while the open program window's swaps are paced.
bool PLAT_frame_pacing_active();

// A still screen need not be drawn sixty times a second. After PLAT_rest_after_swap(true) the next
// swap of the program window, once the frame is shown, waits for input instead of one interval:
// it returns as soon as an input event is queued (the event stays queued for the next frame), or
// after PLAT_REST_INTERVAL_S at most, so what changes slowly on its own (a clock, a download's
// progress) still shows. It holds for that one swap only; the caller decides frame by frame.
// Where pacing is off (tests, benchmarks) no swap rests.
inline constexpr double PLAT_REST_INTERVAL_S = 0.25;
void PLAT_rest_after_swap(bool rest);
// Whether the last swap waited for input (it was asked to, and resting is allowed).
bool PLAT_last_swap_rested();

// Starts SDL's video (once per process; shared with the GL test window). False when there is no
// display; PLAT_window_error_text() then says why.
bool PLAT_video_init();

// Ends everything of this layer that runs threads of its own beneath the caller: the voice and the
// speech library, the sound device (the sound library's mixer), joysticks, the program window and
// the GL test window with their contexts (the GL driver's queues), and SDL itself. A process that
// returns from main with any of them still running has them exit while the leak checker of a
// sanitizer build stops the process's threads, which can crash the checker; this joins them
// before. For the end of a process: PLAT_video_init and the rest start afresh after it.
void PLAT_shutdown();

// ---- losing the display ------------------------------------------------------------------------

// When the window system goes away under a running program (the X server ends, its connection
// breaks), no further call to it can come back: the process ends from inside the failing call.
// First `fn` (set with PLAT_set_display_lost) runs, once, to leave the program's files complete
// without touching the display; then the process ends with PLAT_EXIT_DISPLAY_LOST, skipping static
// destructors (threads may still be held). Watched on the X11 driver from PLAT_video_init on.
inline constexpr int PLAT_EXIT_DISPLAY_LOST = 3;
void PLAT_set_display_lost(void (*fn)());

// ---- events ------------------------------------------------------------------------------------

enum plat_event_kind_enum {
  PLAT_EV_NONE = 0,
  PLAT_EV_PAINT,        // the first shown/expose event of the window, once
  PLAT_EV_QUIT,         // window close
  PLAT_EV_KEY_DOWN,     // auto-repeats included
  PLAT_EV_KEY_UP,
  PLAT_EV_MOVE,         // x, y: window pixels, origin top left
  PLAT_EV_BUTTON_DOWN,  // button: 0 left, 1 right (other buttons are never reported)
  PLAT_EV_BUTTON_UP,
  PLAT_EV_WHEEL,        // wheel: notches, positive away from the user
  PLAT_EV_QUIT_SIGNAL   // SIGINT or SIGTERM arrived (PLAT_catch_quit_signals), reported once
};

// Virtual-key codes the translation produces (letters and digits are their upper-case ASCII).
enum plat_vk_enum {
  PLAT_VK_NONE = 0,  // a key the shell never sees: modifiers other than Shift, Escape, Home ...
  PLAT_VK_BACK = 8,
  PLAT_VK_TAB = 9,
  PLAT_VK_RETURN = 13,
  PLAT_VK_SHIFT = 16,
  PLAT_VK_SPACE = 32,
  PLAT_VK_LEFT = 37,
  PLAT_VK_UP = 38,
  PLAT_VK_RIGHT = 39,
  PLAT_VK_DOWN = 40,
  PLAT_VK_INSERT = 45,
  PLAT_VK_DELETE = 46,
  PLAT_VK_NUMPAD0 = 96,  // to 105 for keypad 9
  PLAT_VK_F1 = 112,      // to 123 for F12
  PLAT_VK_SEMICOLON = 186,
  PLAT_VK_EQUALS = 187,
  PLAT_VK_COMMA = 188,
  PLAT_VK_MINUS = 189,
  PLAT_VK_PERIOD = 190,
  PLAT_VK_SLASH = 191,
  PLAT_VK_GRAVE = 192,
  PLAT_VK_LBRACKET = 219,
  PLAT_VK_BACKSLASH = 220,
  PLAT_VK_RBRACKET = 221,
  PLAT_VK_QUOTE = 222
};

struct plat_event_struct {
  int kind = PLAT_EV_NONE;
  int x = 0, y = 0;           // MOVE (and the SDL position of a button event)
  int vk = 0;                 // KEY_DOWN / KEY_UP: virtual-key code, 0 = not passed on
  int shift = 0, ctrl = 0;    // KEY_DOWN / KEY_UP: modifier state when the key arrived
  int scan = 0;               // KEY_DOWN / KEY_UP: the key's scan code, 0..255
  int repeat = 0;             // KEY_DOWN: 1 when the key was already down (auto-repeat)
  int wheel = 0;              // WHEEL
  int button = 0;             // BUTTON_DOWN / BUTTON_UP
};

// The next translated event; false (kind PLAT_EV_NONE) when the queue is empty, which ends the
// batch. Events the shell has no row for (text input, other buttons, later exposes ...) are
// skipped. The first call of each batch runs the frame hook, then gathers pending input.
bool PLAT_poll_event(plat_event_struct* ev);

// From here on SIGINT (Ctrl+C in the terminal) and SIGTERM ask the program to quit: the next
// PLAT_poll_event reports PLAT_EV_QUIT_SIGNAL, once. A second signal while that quit runs ends
// the process at once, with 128 + the signal's number (130 for a second Ctrl+C). SDL's own
// handlers, which would turn the signal into a window close, are not installed. The first signal
// is also a request to the quit watchdog (platform/quit_watch.h): once the program has armed it,
// when no PLAT_poll_event has reported the signal within PLAT_QUIT_GRACE_S, because a frame holds
// the main thread, the watchdog saves and ends the process. Once per process; later calls do
// nothing.
void PLAT_catch_quit_signals();
// Whether a quit signal has arrived since PLAT_catch_quit_signals.
bool PLAT_quit_signalled();

// Drops queued events and forgets that a paint was delivered (tests start each case clean).
void PLAT_events_reset();

// ---- scripted input ----------------------------------------------------------------------------

// Modifier bits of PLAT_push_key (SDL's left-hand bits; either hand counts the same).
enum plat_mod_enum {
  PLAT_MOD_NONE = 0,
  PLAT_MOD_SHIFT = 0x0001,
  PLAT_MOD_CTRL = 0x0040,
  PLAT_MOD_ALT = 0x0100,
  PLAT_MOD_NUM = 0x1000,
  PLAT_MOD_CAPS = 0x2000
};

// The live modifier state: PLAT_MOD_SHIFT while a Shift key is held, PLAT_MOD_ALT while an Alt
// key is, PLAT_MOD_CAPS while Caps Lock is toggled on or held. 0 before the window is up.
int PLAT_modifiers();

// Keys of a US layout by name for PLAT_us_keycode / PLAT_us_scancode / PLAT_push_us_key: a
// printable ASCII character names the key that types it unshifted ('a', '1', '-', '`', '\\',
// ' ', '\''), these name the rest.
enum plat_key_enum {
  PLAT_KEY_BACKSPACE = '\b',
  PLAT_KEY_TAB = '\t',
  PLAT_KEY_RETURN = '\r',
  PLAT_KEY_ESCAPE = 27,
  PLAT_KEY_DELETE = 127,
  PLAT_KEY_UP = 0x100,
  PLAT_KEY_DOWN,
  PLAT_KEY_LEFT,
  PLAT_KEY_RIGHT,
  PLAT_KEY_INSERT,
  PLAT_KEY_HOME,
  PLAT_KEY_END,
  PLAT_KEY_PAGE_UP,
  PLAT_KEY_PAGE_DOWN,
  PLAT_KEY_LSHIFT,
  PLAT_KEY_RSHIFT,
  PLAT_KEY_LCTRL,
  PLAT_KEY_RCTRL,
  PLAT_KEY_LALT,
  PLAT_KEY_RALT,
  PLAT_KEY_CAPSLOCK,
  PLAT_KEY_NUMLOCK,
  PLAT_KEY_KP_ENTER,
  PLAT_KEY_KP_PLUS,
  PLAT_KEY_KP_MINUS,
  PLAT_KEY_KP_MULTIPLY,
  PLAT_KEY_KP_DIVIDE,
  PLAT_KEY_KP_PERIOD,
  PLAT_KEY_KP_0 = 0x140,  // to PLAT_KEY_KP_0 + 9
  PLAT_KEY_F1 = 0x150     // to PLAT_KEY_F1 + 11
};

// SDL's key code and scan code of a named key on a US layout (0 for an unknown name). Another
// layout is scripted with PLAT_push_key: a French '6' is PLAT_push_key('-', PLAT_us_scancode('6'),
// ...), the key in the '6' position whose layout code is '-'.
int PLAT_us_keycode(int key);
int PLAT_us_scancode(int key);

// Posts a key event with SDL's key code, scan code and modifier bits.
void PLAT_push_key(int sdl_keycode, int sdl_scancode, int mod, bool down);
void PLAT_push_us_key(int key, int mod, bool down);

// Mouse in window pixels (origin top left); the button events carry the last pushed position.
void PLAT_push_mouse_move(int x, int y);
// button: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
void PLAT_push_button(int button, bool down);
// notches positive away from the user; `flipped` posts them as SDL reports a reversed wheel
// (the sign in the event is then the opposite).
void PLAT_push_wheel(int notches, bool flipped = false);
void PLAT_push_quit();
// An expose event of the program window (of no window when none is open).
void PLAT_push_expose();
// What closing the only window posts: the window's close event, then the quit SDL adds to it.
void PLAT_push_window_close();

// ---- cursor, message box, web address ----------------------------------------------------------

// Shows or hides the system arrow over the window.
void PLAT_show_cursor(bool show);
bool PLAT_cursor_shown();

// An information box with an OK button, when a display can show one; otherwise nothing (the
// caller also writes standard error and "Error.out"). Blocks until dismissed.
void PLAT_message_box(const std::string& title, const std::string& text);

// Opens the address in the desktop's browser: runs xdg-open with an argument vector holding only
// the address, never through a shell, and does not wait for it. False when it could not be
// started.
bool PLAT_open_url(const std::string& url);
