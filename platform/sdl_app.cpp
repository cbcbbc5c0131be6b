// The program window, its input events and the desktop services, over SDL2.
#include "platform/plat_test_seams.h"
#include "platform/sdl_app.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/frame_pacer.h"
#include "platform/gl_window.h"
#include "platform/joystick.h"
#include "platform/memory.h"
#include "platform/quit_watch.h"
#include "platform/sdl_app_internal.h"
#include "platform/speech.h"

// Scripts and the header's names use SDL's own numbers; these tie them together at build time.
static constexpr int as_int(int v) { return v; }
static_assert(as_int(PLAT_MOD_SHIFT) == KMOD_LSHIFT && as_int(PLAT_MOD_CTRL) == KMOD_LCTRL &&
                  as_int(PLAT_MOD_ALT) == KMOD_LALT && as_int(PLAT_MOD_NUM) == KMOD_NUM &&
                  as_int(PLAT_MOD_CAPS) == KMOD_CAPS,
              "modifier bits must be SDL's");
static_assert(as_int(PLAT_KEY_BACKSPACE) == SDLK_BACKSPACE && as_int(PLAT_KEY_TAB) == SDLK_TAB &&
                  as_int(PLAT_KEY_RETURN) == SDLK_RETURN &&
                  as_int(PLAT_KEY_ESCAPE) == SDLK_ESCAPE && as_int(PLAT_KEY_DELETE) == SDLK_DELETE,
              "the control-character key names must be SDL's key codes");

namespace {

struct app_state_struct {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int fullscreen_mode = -1;
  // The window and context current before the program window opened (a GL test window), by id
  // so a window closed in between is never touched.
  Uint32 prior_window_id = 0;
  SDL_GLContext prior_context = nullptr;
  bool painted = false;
  bool in_batch = false;
  int push_x = 0, push_y = 0;
  int forced = PLAT_FAIL_NONE;
  bool cursor_shown = true;
  std::string error;
  std::string title = "Corvessa";
  bool pacing_allowed = true;  // PLAT_set_frame_pacing
  bool paced = false;          // the open window's swaps are paced
  bool may_rest = false;       // the open window's swaps may rest on a still screen
  bool rest_next = false;      // PLAT_rest_after_swap: the next swap rests
  bool rested = false;         // the last swap rested
  plat_pacer_struct pacer;
  void (*frame_hook)() = nullptr;
  void (*box_hook)(const std::string&, const std::string&) = nullptr;
  bool (*url_hook)(const std::string&) = nullptr;
};

app_state_struct g;

bool events_up() {
  if (SDL_WasInit(SDL_INIT_EVENTS)) return true;
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) return true;
  g.error = std::string("no event queue: ") + SDL_GetError();
  return false;
}

Uint32 program_window_id() { return g.window ? SDL_GetWindowID(g.window) : 0; }

bool read_mode(const SDL_DisplayMode& m, int* w, int* h, int* bits) {
  *w = m.w;
  *h = m.h;
  *bits = SDL_ISPIXELFORMAT_FOURCC(m.format) ? 0 : 8 * SDL_BYTESPERPIXEL(m.format);
  return *w > 0 && *h > 0 && *bits > 0;
}

// ---- key table -----------------------------------------------------------------------------

// The digit row and the keypad go by position, so every layout's digit row gives the digit codes
// and the keypad gives its digits whatever Num Lock says (and its operators nothing, although
// some layouts name them with ASCII punctuation). Letters and punctuation go by the layout's code.
int vk_of_key(SDL_Keycode sym, SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return PLAT_VK_NUMPAD0 + 1 + (sc - SDL_SCANCODE_KP_1);
  if (sc == SDL_SCANCODE_KP_0) return PLAT_VK_NUMPAD0;
  if (sc == SDL_SCANCODE_KP_ENTER) return PLAT_VK_RETURN;
  if ((sc >= SDL_SCANCODE_KP_DIVIDE && sc <= SDL_SCANCODE_KP_PERIOD) ||
      (sc >= SDL_SCANCODE_KP_00 && sc <= SDL_SCANCODE_KP_HEXADECIMAL) ||
      sc == SDL_SCANCODE_KP_EQUALS || sc == SDL_SCANCODE_KP_COMMA ||
      sc == SDL_SCANCODE_KP_EQUALSAS400)
    return PLAT_VK_NONE;
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_0) return '0';

  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return sym;
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return PLAT_VK_NUMPAD0 + 1 + (sym - SDLK_KP_1);
  if (sym == SDLK_KP_0) return PLAT_VK_NUMPAD0;
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return PLAT_VK_F1 + (sym - SDLK_F1);
  switch (sym) {
    case SDLK_SPACE: return PLAT_VK_SPACE;
    case SDLK_MINUS: return PLAT_VK_MINUS;
    case SDLK_EQUALS: return PLAT_VK_EQUALS;
    case SDLK_LEFTBRACKET: return PLAT_VK_LBRACKET;
    case SDLK_RIGHTBRACKET: return PLAT_VK_RBRACKET;
    case SDLK_SEMICOLON: return PLAT_VK_SEMICOLON;
    case SDLK_COMMA: return PLAT_VK_COMMA;
    case SDLK_PERIOD: return PLAT_VK_PERIOD;
    case SDLK_SLASH: return PLAT_VK_SLASH;
    case SDLK_BACKQUOTE: return PLAT_VK_GRAVE;
    case SDLK_BACKSLASH: return PLAT_VK_BACKSLASH;
    case SDLK_QUOTE: return PLAT_VK_QUOTE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return PLAT_VK_RETURN;
    case SDLK_TAB: return PLAT_VK_TAB;
    case SDLK_BACKSPACE: return PLAT_VK_BACK;
    case SDLK_DELETE: return PLAT_VK_DELETE;
    case SDLK_INSERT: return PLAT_VK_INSERT;
    case SDLK_LEFT: return PLAT_VK_LEFT;
    case SDLK_UP: return PLAT_VK_UP;
    case SDLK_RIGHT: return PLAT_VK_RIGHT;
    case SDLK_DOWN: return PLAT_VK_DOWN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return PLAT_VK_SHIFT;
    default: return PLAT_VK_NONE;
  }
}

// ---- translation ---------------------------------------------------------------------------

bool is_program_window(Uint32 id) {
  // Without a program window the shell runs on the GL test window: its events count.
  return !g.window || id == 0 || id == program_window_id();
}

bool translate(const SDL_Event& e, plat_event_struct* ev) {
  switch (e.type) {
    case SDL_QUIT:
      ev->kind = PLAT_EV_QUIT;
      return true;
    case SDL_WINDOWEVENT:
      if (!is_program_window(e.window.windowID)) return false;
      if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        // Expose events come often on X11; only the first may reopen the shell's window.
        if (g.painted) return false;
        g.painted = true;
        ev->kind = PLAT_EV_PAINT;
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_CLOSE && g.window) {
        // Closing the only window also queues a quit: one close is one quit.
        SDL_FlushEvent(SDL_QUIT);
        ev->kind = PLAT_EV_QUIT;
        return true;
      }
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      ev->kind = e.type == SDL_KEYDOWN ? PLAT_EV_KEY_DOWN : PLAT_EV_KEY_UP;
      ev->vk = vk_of_key(e.key.keysym.sym, e.key.keysym.scancode);
      ev->shift = (e.key.keysym.mod & KMOD_SHIFT) ? 1 : 0;
      ev->ctrl = (e.key.keysym.mod & KMOD_CTRL) ? 1 : 0;
      ev->scan = static_cast<int>(e.key.keysym.scancode) & 0xff;
      ev->repeat = e.key.repeat ? 1 : 0;
      return true;
    case SDL_MOUSEMOTION:
      ev->kind = PLAT_EV_MOVE;
      ev->x = e.motion.x;
      ev->y = e.motion.y;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) {
        ev->button = 0;
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        ev->button = 1;
      } else {
        return false;
      }
      ev->kind = e.type == SDL_MOUSEBUTTONDOWN ? PLAT_EV_BUTTON_DOWN : PLAT_EV_BUTTON_UP;
      ev->x = e.button.x;
      ev->y = e.button.y;
      return true;
    case SDL_MOUSEWHEEL: {
      int notches = e.wheel.y;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) return false;  // sideways scrolling only
      ev->kind = PLAT_EV_WHEEL;
      ev->wheel = notches;
      return true;
    }
    default:
      return false;
  }
}

void push(SDL_Event* e) {
  if (!events_up()) return;
  SDL_PushEvent(e);
}

// ---- starting a program without a shell ----------------------------------------------------

// Runs `program` with the one argument, found on PATH, detached: a middle child starts it and
// exits at once, so no zombie is left and nothing waits on the browser. True when it started.
bool spawn_detached(const char* program, const std::string& arg) {
  // Everything the children use is made before the fork: after it, only async-signal-safe calls.
  std::string prog(program), argument(arg);
  char* argv[] = {&prog[0], &argument[0], nullptr};
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  pid_t middle = fork();
  if (middle < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (middle == 0) {
    close(report[0]);
    pid_t runner = fork();
    if (runner != 0) {
      if (runner < 0) {
        int err = errno;
        (void)!write(report[1], &err, sizeof err);
      }
      _exit(0);
    }
    execvp(argv[0], argv);
    int err = errno;
    (void)!write(report[1], &err, sizeof err);
    _exit(127);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  // The close-on-exec pipe reads empty once the program is running; an errno arrives otherwise.
  int err = 0;
  ssize_t n;
  do {
    n = read(report[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  close(report[0]);
  return n == 0;
}

bool pacing_turned_off_by_environment() {
  const char* v = std::getenv("CORVESSA_NO_PACING");
  return v && *v && std::strcmp(v, "0") != 0;
}

// Decides, for the window as it now is, whether its swaps are paced and at which rate.
void start_pacing(bool vsync) {
  g.may_rest = g.pacing_allowed && !pacing_turned_off_by_environment();
  g.paced = !vsync && g.may_rest;
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(g.window);
  const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
  const int hz = known ? mode.refresh_rate : 0;
  PLAT_pacer_reset(&g.pacer, PLAT_pacer_interval(hz));
}

bool has_vsync() { return SDL_GL_GetSwapInterval() != 0; }

void sleep_monotonic(double s) {
  if (!(s > 0.0)) return;
  timespec left;
  left.tv_sec = static_cast<time_t>(s);
  left.tv_nsec = static_cast<long>((s - static_cast<double>(left.tv_sec)) * 1e9);
  // Resumed after a signal for the time that is left.
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) {
  }
}

bool display_can_show_box() {
  // The offscreen and dummy drivers mean the process chose to show nothing, even where an X
  // server happens to be reachable.
  const char* driver =
      SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
    return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// ---- the display's loss ---------------------------------------------------------------------------

void (*g_display_lost)() = nullptr;
bool g_display_loss_watched = false;

// Xlib's I/O error handler: called when the server connection is gone, and Xlib ends the process
// with exit() if it returns. exit() would run the static destructors with threads still held, and
// a joinable thread destroyed there ends the process with terminate, so this never returns.
extern "C" int on_display_lost(void* /*display*/) {
  static volatile sig_atomic_t entered = 0;
  if (!entered) {
    entered = 1;
    if (g_display_lost) g_display_lost();
  }
  std::fflush(nullptr);
  std::_Exit(PLAT_EXIT_DISPLAY_LOST);
}

// Xlib is loaded by SDL's X11 driver; its handler is set through the library SDL loaded, after
// SDL set its own, so this one is the one that answers.
void watch_display_loss() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  using io_handler_fn = int (*)(void*);
  using set_io_handler_fn = io_handler_fn (*)(io_handler_fn);
  auto set = reinterpret_cast<set_io_handler_fn>(dlsym(x11, "XSetIOErrorHandler"));
  if (set) {
    set(on_display_lost);
    g_display_loss_watched = true;
  }
  dlclose(x11);
}

}  // namespace

void PLAT_set_display_lost(void (*fn)()) { g_display_lost = fn; }
bool PLAT_display_loss_watched() { return g_display_loss_watched; }

// ---- video and display modes -------------------------------------------------------------------

bool PLAT_video_init() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    g.error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to a driver that draws nowhere. A user would then see
  // nothing at all, so only an explicit request (tests, benchmarks) may have one.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g.error = "no display: no window system was found";
    return false;
  }
  // Characters come from key codes; text-input events would only be dropped.
  SDL_StopTextInput();
  watch_display_loss();
  return true;
}

bool PLAT_desktop_mode(int* w, int* h, int* bits) {
  *w = *h = *bits = 0;
  SDL_DisplayMode m;
  if (!PLAT_video_init()) return false;
  if (SDL_GetDesktopDisplayMode(0, &m) != 0) {
    g.error = std::string("desktop mode unknown: ") + SDL_GetError();
    return false;
  }
  return read_mode(m, w, h, bits);
}

int PLAT_mode_count() {
  if (!PLAT_video_init()) return 0;
  int n = SDL_GetNumDisplayModes(0);
  return n > 0 ? n : 0;
}

bool PLAT_mode_at(int i, int* w, int* h, int* bits) {
  *w = *h = *bits = 0;
  SDL_DisplayMode m;
  if (i < 0 || !PLAT_video_init() || SDL_GetDisplayMode(0, i, &m) != 0) return false;
  return read_mode(m, w, h, bits);
}

// ---- the program window ------------------------------------------------------------------------

bool PLAT_window_create(int w, int h, int fullscreen_mode_index, int col_bits) {
  PLAT_window_destroy();
  if (g.forced == PLAT_FAIL_CONTEXT) {
    g.error = "window and context creation refused (forced failure)";
    return false;
  }
  if (w <= 0 || h <= 0) {
    g.error = "window size must be positive";
    return false;
  }
  if (!PLAT_video_init()) return false;
  SDL_DisplayMode mode;
  if (fullscreen_mode_index >= 0 && SDL_GetDisplayMode(0, fullscreen_mode_index, &mode) != 0) {
    g.error = std::string("no such display mode: ") + SDL_GetError();
    return false;
  }

  SDL_Window* prior = SDL_GL_GetCurrentWindow();
  g.prior_window_id = prior ? SDL_GetWindowID(prior) : 0;
  g.prior_context = SDL_GL_GetCurrentContext();

  // The deepest depth buffer the driver offers, as a pixel-format chooser would pick it. Some
  // drivers fix the format when the window is made, others when the context is: retry both.
  const bool rgb565 = col_bits == 16;
  for (int depth : {32, 24, 16}) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, rgb565 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(g.title.c_str(), 0, 0, w, h, flags);
    if (!window) {
      g.error = std::string("could not create the window: ") + SDL_GetError();
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      g.error = std::string("could not create the OpenGL context: ") + SDL_GetError();
      SDL_DestroyWindow(window);
      continue;
    }
    g.window = window;
    g.context = context;
    break;
  }
  if (!g.window) {
    PLAT_window_destroy();
    return false;
  }
  SDL_GL_MakeCurrent(g.window, g.context);
  PLAT_keep_freed_memory();
  // Refused by some drivers (a virtual X server, software GL); the swaps are then paced.
  const bool vsync = SDL_GL_SetSwapInterval(1) == 0 && has_vsync();
  g.painted = false;

  if (fullscreen_mode_index >= 0) {
    g.fullscreen_mode = fullscreen_mode_index;
    if (g.forced == PLAT_FAIL_MODE || SDL_SetWindowDisplayMode(g.window, &mode) != 0 ||
        SDL_SetWindowFullscreen(g.window, SDL_WINDOW_FULLSCREEN) != 0) {
      std::string why = g.forced == PLAT_FAIL_MODE ? std::string("forced failure") : SDL_GetError();
      PLAT_window_destroy();
      g.error = "the display mode change was refused: " + why;
      return false;
    }
  }
  SDL_ShowCursor(g.cursor_shown ? SDL_ENABLE : SDL_DISABLE);
  start_pacing(vsync);
  g.error.clear();
  return true;
}

bool PLAT_window_set_fullscreen(bool on) {
  if (!g.window) {
    g.error = "no program window";
    return false;
  }
  if (!on) {
    const bool left = SDL_SetWindowFullscreen(g.window, 0) == 0;
    start_pacing(has_vsync());
    return left;
  }
  if (g.forced == PLAT_FAIL_MODE) {
    g.error = "the display mode change was refused: forced failure";
    return false;
  }
  SDL_DisplayMode mode;
  bool have_mode = g.fullscreen_mode >= 0 && SDL_GetDisplayMode(0, g.fullscreen_mode, &mode) == 0;
  if (SDL_SetWindowDisplayMode(g.window, have_mode ? &mode : nullptr) != 0 ||
      SDL_SetWindowFullscreen(g.window, SDL_WINDOW_FULLSCREEN) != 0) {
    g.error = std::string("the display mode change was refused: ") + SDL_GetError();
    return false;
  }
  start_pacing(has_vsync());
  return true;
}

void PLAT_window_destroy() {
  if (g.context) PLAT_gl_pin_driver_modules();
  // Destroying a full-screen window restores the desktop mode.
  if (g.context) SDL_GL_DeleteContext(g.context);
  if (g.window) SDL_DestroyWindow(g.window);
  g.context = nullptr;
  g.window = nullptr;
  g.fullscreen_mode = -1;
  g.paced = false;
  if (g.prior_window_id && g.prior_context) {
    if (SDL_Window* prior = SDL_GetWindowFromID(g.prior_window_id))
      SDL_GL_MakeCurrent(prior, g.prior_context);
  }
  g.prior_window_id = 0;
  g.prior_context = nullptr;
}

void PLAT_shutdown() {
  PLAT_quit_watch_end();
  // The voice feeds the sound stream, so it stops first.
  PLAT_speech_end();
  PLAT_audio_close();
  PLAT_joy_close();
  PLAT_window_destroy();
  PLAT_gl_close();
  SDL_Quit();
}

bool PLAT_window_is_open() { return g.window != nullptr; }

const char* PLAT_window_error_text() { return g.error.c_str(); }

void PLAT_window_set_title(const std::string& title) {
  g.title = title;
  if (g.window) SDL_SetWindowTitle(g.window, title.c_str());
}

std::string PLAT_window_title() { return g.window ? SDL_GetWindowTitle(g.window) : ""; }

void PLAT_swap() {
  const bool rest = g.rest_next && g.may_rest && events_up() && g.window;
  g.rest_next = false;
  g.rested = rest;
  if (g.window) {
    SDL_GL_SwapWindow(g.window);
    if (rest) {
      // Left in the queue: the frame that follows takes it as usual. The beat starts anew then,
      // as after any frame more than an interval late.
      SDL_WaitEventTimeout(nullptr, static_cast<int>(PLAT_REST_INTERVAL_S * 1000.0));
    } else if (g.paced) {
      sleep_monotonic(PLAT_pacer_wait(&g.pacer, PLAT_monotonic_seconds()));
    }
  } else {
    PLAT_gl_swap();
  }
}

void PLAT_rest_after_swap(bool rest) { g.rest_next = rest; }
bool PLAT_last_swap_rested() { return g.rested; }

void PLAT_set_frame_pacing(bool on) {
  g.pacing_allowed = on;
  if (!on) g.paced = g.may_rest = false;
}

bool PLAT_frame_pacing_active() { return g.paced; }

// ---- quit signals --------------------------------------------------------------------------------

namespace {

// Written only by the handler; the frame loop reads it. The handler does nothing but count, wake
// the quit watchdog and, on a second Ctrl+C, end the process: nothing else in it would be safe in
// a signal handler. A repeated SIGTERM only asks again: supervisors such as timeout(1) send it to
// the program and to its process group, so one request can arrive twice.
volatile sig_atomic_t g_quit_signals = 0;
bool g_quit_signal_reported = false;
bool g_quit_signals_caught = false;

extern "C" void on_quit_signal(int sig) {
  if (g_quit_signals > 0 && sig == SIGINT) _exit(128 + sig);
  g_quit_signals = 1;
  PLAT_quit_watch_request(sig);
}

}  // namespace

void PLAT_catch_quit_signals() {
  if (g_quit_signals_caught) return;
  g_quit_signals_caught = true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = on_quit_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

bool PLAT_quit_signalled() { return g_quit_signals != 0; }

// ---- events ------------------------------------------------------------------------------------

bool PLAT_poll_event(plat_event_struct* ev) {
  *ev = plat_event_struct{};
  if (!g.in_batch) {
    g.in_batch = true;
    if (g.frame_hook) g.frame_hook();
    if (events_up()) SDL_PumpEvents();
  }
  if (g_quit_signals && !g_quit_signal_reported) {
    g_quit_signal_reported = true;
    // The program has the request now; from here its own quit saves, never the watchdog beside it.
    PLAT_quit_begin_orderly();
    ev->kind = PLAT_EV_QUIT_SIGNAL;
    return true;
  }
  // No pumping after the batch's start: input the system delivers meanwhile waits for the next
  // batch, so a batch ends even while input keeps coming.
  SDL_Event e;
  while (SDL_WasInit(SDL_INIT_EVENTS) &&
         SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (translate(e, ev)) return true;
    *ev = plat_event_struct{};
  }
  g.in_batch = false;
  return false;
}

void PLAT_set_frame_hook(void (*hook)()) { g.frame_hook = hook; }

namespace {
int g_modifiers_override = -1;
}  // namespace

int PLAT_modifiers() {
  if (g_modifiers_override >= 0) return g_modifiers_override;
  if (!events_up()) return 0;
  const SDL_Keymod mod = SDL_GetModState();
  int bits = 0;
  if (mod & KMOD_SHIFT) bits |= PLAT_MOD_SHIFT;
  if (mod & KMOD_ALT) bits |= PLAT_MOD_ALT;
  // The toggle alone misses a Caps Lock held down while the drag runs.
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  if ((mod & KMOD_CAPS) || (keys && keys[SDL_SCANCODE_CAPSLOCK])) bits |= PLAT_MOD_CAPS;
  return bits;
}

void PLAT_set_modifiers_override(int mods) { g_modifiers_override = mods < 0 ? -1 : mods; }

void PLAT_events_reset() {
  if (events_up()) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  g.painted = false;
  g.in_batch = false;
}

// ---- scripted input ----------------------------------------------------------------------------

namespace {

struct us_key_struct {
  int key;
  SDL_Keycode sym;
  SDL_Scancode sc;
};

const us_key_struct k_us_keys[] = {
    {PLAT_KEY_BACKSPACE, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
    {PLAT_KEY_TAB, SDLK_TAB, SDL_SCANCODE_TAB},
    {PLAT_KEY_RETURN, SDLK_RETURN, SDL_SCANCODE_RETURN},
    {PLAT_KEY_ESCAPE, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
    {PLAT_KEY_DELETE, SDLK_DELETE, SDL_SCANCODE_DELETE},
    {' ', SDLK_SPACE, SDL_SCANCODE_SPACE},
    {'\'', SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE},
    {'-', SDLK_MINUS, SDL_SCANCODE_MINUS},
    {'=', SDLK_EQUALS, SDL_SCANCODE_EQUALS},
    {'[', SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET},
    {']', SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET},
    {';', SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON},
    {',', SDLK_COMMA, SDL_SCANCODE_COMMA},
    {'.', SDLK_PERIOD, SDL_SCANCODE_PERIOD},
    {'/', SDLK_SLASH, SDL_SCANCODE_SLASH},
    {'`', SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE},
    {'\\', SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH},
    {PLAT_KEY_UP, SDLK_UP, SDL_SCANCODE_UP},
    {PLAT_KEY_DOWN, SDLK_DOWN, SDL_SCANCODE_DOWN},
    {PLAT_KEY_LEFT, SDLK_LEFT, SDL_SCANCODE_LEFT},
    {PLAT_KEY_RIGHT, SDLK_RIGHT, SDL_SCANCODE_RIGHT},
    {PLAT_KEY_INSERT, SDLK_INSERT, SDL_SCANCODE_INSERT},
    {PLAT_KEY_HOME, SDLK_HOME, SDL_SCANCODE_HOME},
    {PLAT_KEY_END, SDLK_END, SDL_SCANCODE_END},
    {PLAT_KEY_PAGE_UP, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP},
    {PLAT_KEY_PAGE_DOWN, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN},
    {PLAT_KEY_LSHIFT, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT},
    {PLAT_KEY_RSHIFT, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT},
    {PLAT_KEY_LCTRL, SDLK_LCTRL, SDL_SCANCODE_LCTRL},
    {PLAT_KEY_RCTRL, SDLK_RCTRL, SDL_SCANCODE_RCTRL},
    {PLAT_KEY_LALT, SDLK_LALT, SDL_SCANCODE_LALT},
    {PLAT_KEY_RALT, SDLK_RALT, SDL_SCANCODE_RALT},
    {PLAT_KEY_CAPSLOCK, SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK},
    {PLAT_KEY_NUMLOCK, SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR},
    {PLAT_KEY_KP_ENTER, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER},
    {PLAT_KEY_KP_PLUS, SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS},
    {PLAT_KEY_KP_MINUS, SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS},
    {PLAT_KEY_KP_MULTIPLY, SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY},
    {PLAT_KEY_KP_DIVIDE, SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE},
    {PLAT_KEY_KP_PERIOD, SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD},
};

bool us_key(int key, SDL_Keycode* sym, SDL_Scancode* sc) {
  if (key >= 'a' && key <= 'z') {
    *sym = key;
    *sc = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - 'a'));
    return true;
  }
  if (key >= '1' && key <= '9') {
    *sym = key;
    *sc = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (key - '1'));
    return true;
  }
  if (key == '0') {
    *sym = SDLK_0;
    *sc = SDL_SCANCODE_0;
    return true;
  }
  if (key >= PLAT_KEY_KP_0 + 1 && key <= PLAT_KEY_KP_0 + 9) {
    *sym = SDLK_KP_1 + (key - PLAT_KEY_KP_0 - 1);
    *sc = static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + (key - PLAT_KEY_KP_0 - 1));
    return true;
  }
  if (key == PLAT_KEY_KP_0) {
    *sym = SDLK_KP_0;
    *sc = SDL_SCANCODE_KP_0;
    return true;
  }
  if (key >= PLAT_KEY_F1 && key <= PLAT_KEY_F1 + 11) {
    *sym = SDLK_F1 + (key - PLAT_KEY_F1);
    *sc = static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (key - PLAT_KEY_F1));
    return true;
  }
  for (const us_key_struct& k : k_us_keys) {
    if (k.key == key) {
      *sym = k.sym;
      *sc = k.sc;
      return true;
    }
  }
  return false;
}

}  // namespace

int PLAT_us_keycode(int key) {
  SDL_Keycode sym = 0;
  SDL_Scancode sc = SDL_SCANCODE_UNKNOWN;
  return us_key(key, &sym, &sc) ? static_cast<int>(sym) : 0;
}

int PLAT_us_scancode(int key) {
  SDL_Keycode sym = 0;
  SDL_Scancode sc = SDL_SCANCODE_UNKNOWN;
  return us_key(key, &sym, &sc) ? static_cast<int>(sc) : 0;
}

void PLAT_push_key(int sdl_keycode, int sdl_scancode, int mod, bool down) {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = program_window_id();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sdl_keycode;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(sdl_scancode);
  e.key.keysym.mod = static_cast<Uint16>(mod);
  push(&e);
}

void PLAT_push_us_key(int key, int mod, bool down) {
  PLAT_push_key(PLAT_us_keycode(key), PLAT_us_scancode(key), mod, down);
}

void PLAT_push_mouse_move(int x, int y) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = program_window_id();
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = x - g.push_x;
  e.motion.yrel = y - g.push_y;
  g.push_x = x;
  g.push_y = y;
  push(&e);
}

void PLAT_push_button(int button, bool down) {
  static const Uint8 k_buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE,
                                    SDL_BUTTON_X1, SDL_BUTTON_X2};
  if (button < 0 || button >= static_cast<int>(sizeof k_buttons)) return;
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = program_window_id();
  e.button.button = k_buttons[button];
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = g.push_x;
  e.button.y = g.push_y;
  push(&e);
}

void PLAT_push_wheel(int notches, bool flipped) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = program_window_id();
  e.wheel.y = flipped ? -notches : notches;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 0, 18)
  e.wheel.preciseY = static_cast<float>(e.wheel.y);
#endif
  push(&e);
}

void PLAT_push_quit() {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_QUIT;
  push(&e);
}

void PLAT_push_expose() {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = program_window_id();
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  push(&e);
}

void PLAT_push_window_close() {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = program_window_id();
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  push(&e);
  PLAT_push_quit();
}

// ---- cursor, message box, web address ----------------------------------------------------------

void PLAT_show_cursor(bool show) {
  g.cursor_shown = show;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool PLAT_cursor_shown() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
  return g.cursor_shown;
}

void PLAT_message_box(const std::string& title, const std::string& text) {
  if (g.box_hook) {
    g.box_hook(title, text);
    return;
  }
  if (!display_can_show_box()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), g.window);
}

void PLAT_set_message_box_hook(void (*hook)(const std::string&, const std::string&)) {
  g.box_hook = hook;
}

bool PLAT_open_url(const std::string& url) {
  if (g.url_hook) return g.url_hook(url);
  return spawn_detached("xdg-open", url);
}

void PLAT_set_url_hook(bool (*hook)(const std::string&)) { g.url_hook = hook; }

// ---- forced failures ---------------------------------------------------------------------------

void PLAT_force_failure(int what) { g.forced = what; }
