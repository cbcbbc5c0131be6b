// What a person at the screen has: a virtual X server of the test's own, a pointer and a keyboard
// worked through the XTest extension, and the screen as the root window shows it. The programs
// under test get nothing else from a test: no hook, no seam, no script inside them.
//
// Coordinates are the programs' own: x from the screen's left edge, y up from its bottom row, so a
// position the programs' layout tables give (a panel slot, a window's button) is used unchanged
// while the program window fills the screen. Images keep their rows bottom-up for the same reason.
//
// Nothing here proves anything by waiting: input is spaced at a person's pace, and a test waits
// for what it expects to see with ACC_wait_until, whose time limit only ends a wait that will
// never succeed.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// An RGB picture, rows bottom-up.
struct acc_image_struct {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  bool empty() const { return width <= 0 || height <= 0; }
  const unsigned char* px(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
  }
  unsigned char* px(int x, int y) {
    return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
  }
};

// A box of screen pixels, x1 <= x < x2 and y1 <= y < y2 (y up).
struct acc_box_struct {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int dx() const { return x2 - x1; }
  int dy() const { return y2 - y1; }
};

// The part of `box` inside the image (possibly empty).
acc_box_struct ACC_clip(const acc_box_struct& box, const acc_image_struct& image);

// Writes the image as a PNG file; "" or what went wrong.
std::string ACC_write_png(const std::string& path, const acc_image_struct& image);
// Reads a PNG file as RGB; empty on failure.
acc_image_struct ACC_read_png(const std::string& path);

// A virtual X server started for one test: Xvfb on a display number it picks itself, one screen
// of width x height at 24 bits, no TCP. Ended when the object goes.
class xvfb_server_class {
 public:
  xvfb_server_class(int width, int height);
  ~xvfb_server_class();
  xvfb_server_class(const xvfb_server_class&) = delete;
  xvfb_server_class& operator=(const xvfb_server_class&) = delete;

  bool ok() const { return !display_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& display() const { return display_; }  // ":N"

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

// One connection to a display: XTest input and the root window read back.
class x_screen_class {
 public:
  explicit x_screen_class(const std::string& display);
  ~x_screen_class();
  x_screen_class(const x_screen_class&) = delete;
  x_screen_class& operator=(const x_screen_class&) = delete;

  bool ok() const { return dpy_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The pointer glides to (x, y) in a few steps, as a hand moves a mouse.
  void move(int x, int y);
  // Moves there, then presses and releases `button` (1 left, 3 right).
  void click(int x, int y, int button = 1);
  // Presses, moves to (x2, y2) in steps and releases.
  void drag(int x1, int y1, int x2, int y2);
  // Moves to (x, y) and presses the left button, which stays down until release(): a knob held
  // turning, let go once the test has seen it far enough.
  void press(int x, int y);
  void release();
  // One key by its X key name ("b", "F2", "KP_3", "Return", "BackSpace"), with Shift and/or
  // Control held around it.
  void key(const std::string& keysym_name, bool shift = false, bool control = false);
  // Types the text character by character (letters, digits, blank, '.', '-', '_').
  void type(const std::string& text);

  // The whole screen now.
  acc_image_struct grab();

 private:
  void pace(int ms);
  void glide_to(int x, int y);
  int to_x_row(int y) const { return height_ - 1 - y; }

  struct _XDisplay* dpy_ = nullptr;
  std::string error_;
  int width_ = 0, height_ = 0;
  int at_x_ = 0, at_y_ = 0;  // the pointer, X rows
};

// A program of the generated tree started as a person starts it: the executable in a fresh copy
// of the tree, its own folder as the working folder, a user's environment (a fresh home folder,
// the usual PATH, language and user names) with only the silent sound output, the loopback guard
// and the display added. Its output goes to "run.log" beside the copy.
class acc_program_class {
 public:
  // Copies the generated tree, less the folders `leave_out` names (relative, '/' separators),
  // and the program `name` into a fresh folder. Fails the test when the copy fails.
  acc_program_class(const std::string& name, const std::vector<std::string>& leave_out);
  ~acc_program_class();
  acc_program_class(const acc_program_class&) = delete;
  acc_program_class& operator=(const acc_program_class&) = delete;

  bool copied() const { return !tree_.empty(); }
  const std::string& tree() const { return tree_; }  // the copy, with a trailing '/'
  // `extra_env` ("NAME=value" each) is added to the user's environment: settings a user can make
  // in the shell before starting the program.
  bool start(const std::string& display, const std::vector<std::string>& extra_env = {});
  bool running();
  // Sends `sig` to the running program, as Ctrl+C in its terminal (SIGINT) or a supervisor
  // (SIGTERM) does; false when it is not running.
  bool send_signal(int sig);
  // The running program's process id (-1 when none runs), for what a user's shell can do to a
  // process from outside: its priority, the processors it may use.
  pid_t pid() const { return pid_; }
  // Ends the process (SIGKILL) and reaps it; what a closed terminal does to a program.
  void kill_now();
  // Waits until the program has ended by itself (a person chose Quit), at most `limit_s`
  // seconds; false when it still runs then. A program that was never started has ended.
  bool wait_exit(double limit_s);
  std::string log() const;  // what the program wrote to its standard output and error
  int exit_status() const { return status_; }

 private:
  std::string name_;
  std::string scratch_;  // holds the copy, the home folder and the log
  std::string tree_;
  pid_t pid_ = -1;
  int status_ = -1;
};

// The folder failure pictures go to (kept after the run), with a trailing '/'.
std::string ACC_shot_folder();
// Keeps `image` there as <name>.png and returns the path.
std::string ACC_keep_shot(const std::string& name, const acc_image_struct& image);

// Polls `ready` with the screen grabbed afresh (about ten times a second) until it returns true;
// false when `program` ends first or `limit_s` seconds pass, which fails the test naming `what`,
// the program's log and the last screen kept by ACC_keep_shot. `ready` may keep what it saw.
// `interrupt`, when given, sees each screen first and may act on it (dismiss a box that stands in
// the way, as a person would); when it returns true that screen is not judged.
using acc_interrupt_fn = std::function<bool(x_screen_class&, const acc_image_struct&)>;
bool ACC_wait_until(x_screen_class& screen, acc_program_class& program, const std::string& what,
                    double limit_s, const std::function<bool(const acc_image_struct&)>& ready,
                    const acc_interrupt_fn& interrupt = nullptr);

// Seconds on the monotonic clock; for the limits of waits only.
double ACC_seconds_now();

// The generous limit of one wait on screens drawn in software on a loaded machine.
inline constexpr double kAccWaitLimitS = 240.0;
