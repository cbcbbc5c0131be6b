// The acceptance tests' X server, input, screen read-back and program runs.
#include "tests/acceptance/support/x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

// Runs a program on a private X display the way a person would and reports what the display shows.
// The server object supplies a display name; the screen object connects to it, sends paced XTest
// events and copies the root window into bottom-up images; the program object spawns an executable
// in its own scratch copy on that same display. ACC_wait_until ties the last two together, polling
// screen and process until a condition holds. Each child is tracked by a pid that returns to -1
// once its end is recorded, so the objects can be destroyed at whatever stage they reached.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// A person's pace: a key held this long, this long between keys, the pointer's steps.
constexpr int kKeyHoldMs = 60;
constexpr int kKeyGapMs = 120;
constexpr int kButtonHoldMs = 90;
// Six steps of 15 ms make a glide last at least 90 ms, whatever the distance.
constexpr int kGlideSteps = 6;
constexpr int kGlideStepMs = 15;

void sleep_ms(int ms) {
  // 1500 ms becomes 1 s and 500000000 ns. When a signal interrupts the sleep, nanosleep writes the
  // time left back into t, so the loop sleeps only the remainder.
  timespec t{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) == -1 && errno == EINTR) {
  }
}

// Waits for child `pid` to end within `limit_s`; its status, or -1 while it still runs.
int reap_within(pid_t pid, double limit_s) {
  // The result is the raw wait status, not an exit code: on Linux exit(3) gives 768 and a SIGKILL
  // gives 9. Real statuses are not negative, which leaves -1 free to mean "still running".
  const double until = ACC_seconds_now() + limit_s;
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return status;
    // waitpid fails when there is no such child left to wait for, which counts as ended with
    // status 0.
    if (r < 0) return 0;
    if (ACC_seconds_now() > until) return -1;
    sleep_ms(20);
  }
}

// The variables of a user's session that a program may read, taken from the test's own
// environment when set there; everything else the test runner adds stays out.
const char* const kUserVariables[] = {"PATH", "USER", "LOGNAME", "SHELL", "LANG", "LC_ALL", "TZ"};

}  // namespace

double ACC_seconds_now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ---- images -------------------------------------------------------------------------------------

acc_box_struct ACC_clip(const acc_box_struct& b, const acc_image_struct& image) {
  acc_box_struct c;
  c.x1 = std::max(b.x1, 0);
  c.y1 = std::max(b.y1, 0);
  c.x2 = std::min(b.x2, image.width);
  c.y2 = std::min(b.y2, image.height);
  // A box wholly outside comes out with zero size, not a negative one: x 120 to 150 on an image
  // 100 wide clips to x1 = 120, x2 = 100, and x2 is then raised to 120. Its corner may still lie
  // outside the image, so check dx() and dy() before reading a pixel there.
  if (c.x2 < c.x1) c.x2 = c.x1;
  if (c.y2 < c.y1) c.y2 = c.y1;
  return c;
}

std::string ACC_write_png(const std::string& path, const acc_image_struct& image) {
  return PNGW_write_texels(path, image.width, image.height, 3, image.rgb.data());
}

acc_image_struct ACC_read_png(const std::string& path) {
  acc_image_struct out;
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return out;
  img.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rows(PNG_IMAGE_SIZE(img));
  // A negative stride stores the file's top-down rows bottom-up.
  const int stride = -static_cast<int>(PNG_IMAGE_ROW_STRIDE(img));
  if (!png_image_finish_read(&img, nullptr, rows.data(), stride, nullptr)) return out;
  // The size is set only after the whole picture has been decoded, so every earlier return leaves
  // an image that empty() reports as such.
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.rgb = std::move(rows);
  return out;
}

// ---- the X server -------------------------------------------------------------------------------

xvfb_server_class::xvfb_server_class(int width, int height) {
  // Xvfb picks a free display number itself and writes it to the descriptor once it accepts
  // connections, so no two tests race for a number and nobody guesses when it is ready.
  int ready[2];
  if (pipe(ready) != 0) {
    error_ = "pipe: " + std::string(std::strerror(errno));
    return;
  }
  // Only the read end is closed on exec; the write end must stay inheritable, because Xvfb reports
  // its display number through it.
  fcntl(ready[0], F_SETFD, FD_CLOEXEC);
  const std::string fd = std::to_string(ready[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args = {"Xvfb",      "-displayfd", fd,           "-screen", "0",
                                   screen,      "-nolisten",  "tcp",        "-noreset"};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must neither change nor go away before the
  // spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Its messages would only clutter the test's output.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int err = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go: while it is open, a server that dies early would
  // never show up as end of file in the loop below.
  close(ready[1]);
  if (err != 0) {
    // The pid is not meaningful after a failed spawn; -1 keeps the destructor from signalling some
    // other process.
    pid_ = -1;
    close(ready[0]);
    error_ = "cannot start Xvfb: " + std::string(std::strerror(err));
    return;
  }
  std::string number;
  const double until = ACC_seconds_now() + 60.0;
  while (ACC_seconds_now() < until) {
    // The number arrives as digits and a newline, read a byte at a time. The 200 ms poll lets the
    // loop look at its 60 s limit even when nothing comes, and end of file means the server has
    // gone.
    pollfd p{ready[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char c;
    const ssize_t n = read(ready[0], &c, 1);
    if (n <= 0) break;
    if (c == '\n') break;
    number += c;
  }
  close(ready[0]);
  if (number.empty()) {
    error_ = "Xvfb did not report a display";
    return;
  }
  display_ = ":" + number;
}

xvfb_server_class::~xvfb_server_class() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // SIGTERM lets the server shut down in order; SIGKILL follows only after 20 s. The second wait
  // collects the killed child so that it does not remain a zombie.
  if (reap_within(pid_, 20.0) < 0) {
    kill(pid_, SIGKILL);
    reap_within(pid_, 20.0);
  }
}

// ---- input and the screen -----------------------------------------------------------------------

x_screen_class::x_screen_class(const std::string& display) {
  dpy_ = XOpenDisplay(display.c_str());
  if (!dpy_) {
    error_ = "cannot open display " + display;
    return;
  }
  int event_base, error_base, major, minor;
  if (!XTestQueryExtension(dpy_, &event_base, &error_base, &major, &minor)) {
    error_ = "display " + display + " has no XTest extension";
    XCloseDisplay(dpy_);
    // A null dpy_ is what ok() reports and what the input methods and grab() test before doing
    // anything, so an unusable connection is dropped here.
    dpy_ = nullptr;
    return;
  }
  width_ = DisplayWidth(dpy_, DefaultScreen(dpy_));
  height_ = DisplayHeight(dpy_, DefaultScreen(dpy_));
  // A key held a moment longer while the machine is busy must not repeat.
  XAutoRepeatOff(dpy_);
  // Waits until the server has handled the request, so auto-repeat is off before the first key is
  // sent.
  XSync(dpy_, False);
}

x_screen_class::~x_screen_class() {
  if (dpy_) XCloseDisplay(dpy_);
}

void x_screen_class::pace(int ms) {
  // Xlib buffers requests. Without the flush, a press and its release could reach the server
  // together after the sleep, with no time between them.
  XFlush(dpy_);
  sleep_ms(ms);
}

void x_screen_class::glide_to(int x, int y_row) {
  // Takes X rows, so callers convert y first. Multiplying before dividing makes the last step land
  // exactly on the target: from 0 to 100 the steps are 16, 33, 50, 66, 83 and 100. The start is
  // the position this object last sent, not one asked of the server.
  const int from_x = at_x_, from_y = at_y_;
  for (int s = 1; s <= kGlideSteps; ++s) {
    const int px = from_x + (x - from_x) * s / kGlideSteps;
    const int py = from_y + (y_row - from_y) * s / kGlideSteps;
    XTestFakeMotionEvent(dpy_, -1, px, py, CurrentTime);
    pace(kGlideStepMs);
  }
  at_x_ = x;
  at_y_ = y_row;
}

void x_screen_class::move(int x, int y) {
  if (!dpy_) return;
  // On a screen 768 rows high, y = 500 becomes X row 267.
  glide_to(x, to_x_row(y));
  pace(kKeyGapMs);
}

void x_screen_class::click(int x, int y, int button) {
  if (!dpy_) return;
  move(x, y);
  XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), True, CurrentTime);
  pace(kButtonHoldMs);
  XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), False, CurrentTime);
  pace(kKeyGapMs);
}

void x_screen_class::drag(int x1, int y1, int x2, int y2) {
  if (!dpy_) return;
  move(x1, y1);
  XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
  pace(kButtonHoldMs);
  glide_to(x2, to_x_row(y2));
  // The pointer rests at the end point before the button goes up, giving the program time to take
  // in the last motion.
  pace(kButtonHoldMs);
  XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
  pace(kKeyGapMs);
}

void x_screen_class::press(int x, int y) {
  if (!dpy_) return;
  move(x, y);
  XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
  pace(kButtonHoldMs);
}

void x_screen_class::release() {
  if (!dpy_) return;
  XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
  pace(kKeyGapMs);
}

void x_screen_class::key(const std::string& name, bool shift, bool control) {
  if (!dpy_) return;
  const KeySym sym = XStringToKeysym(name.c_str());
  // An unknown name or a symbol missing from the keyboard gives code 0, which fails the test
  // without ending it; no event is sent.
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy_, sym);
  if (code == 0) {
    ADD_FAILURE() << "the display's keyboard has no key " << name;
    return;
  }
  // A character reached only with Shift on this keyboard (upper case, most punctuation) gets it;
  // the keypad's and the function keys' names stand for the keys themselves.
  shift = shift || (sym < 0x100 && XkbKeycodeToKeysym(dpy_, code, 0, 0) != sym);
  const KeyCode shift_code = XKeysymToKeycode(dpy_, XK_Shift_L);
  const KeyCode control_code = XKeysymToKeycode(dpy_, XK_Control_L);
  // Modifiers go down before the key and come up after it, with a pause on both sides, so the
  // program sees them held for the whole keystroke. For "A" the key's unshifted symbol is "a", so
  // Shift is added even when the caller did not ask for it.
  if (control) XTestFakeKeyEvent(dpy_, control_code, True, CurrentTime);
  if (shift) XTestFakeKeyEvent(dpy_, shift_code, True, CurrentTime);
  if (shift || control) pace(kKeyHoldMs);
  XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
  pace(kKeyHoldMs);
  XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
  if (shift || control) pace(kKeyHoldMs);
  if (shift) XTestFakeKeyEvent(dpy_, shift_code, False, CurrentTime);
  if (control) XTestFakeKeyEvent(dpy_, control_code, False, CurrentTime);
  pace(kKeyGapMs);
}

void x_screen_class::type(const std::string& text) {
  // X names letters and digits by the character itself, so the default case passes them through.
  // Other punctuation needs a case of its own, since a bare "," is no X key name and key() would
  // fail the test.
  for (char c : text) {
    switch (c) {
      case ' ': key("space"); break;
      case '.': key("period"); break;
      case '-': key("minus"); break;
      case '_': key("underscore"); break;
      default: key(std::string(1, c)); break;
    }
  }
}

acc_image_struct x_screen_class::grab() {
  acc_image_struct out;
  if (!dpy_) return out;
  XImage* img = XGetImage(dpy_, DefaultRootWindow(dpy_), 0, 0, static_cast<unsigned>(width_),
                          static_cast<unsigned>(height_), AllPlanes, ZPixmap);
  if (!img) return out;
  out.width = width_;
  out.height = height_;
  out.rgb.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
  // Counts the zero bits below a colour mask: 0xff0000 gives 16, which brings red down to the
  // lowest byte.
  const auto shift_of = [](unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
  };
  const int rs = shift_of(img->red_mask), gs = shift_of(img->green_mask),
            bs = shift_of(img->blue_mask);
  // Pixels in this layout can be read straight from memory as 32-bit words; other layouts go
  // through the slower XGetPixel.
  const bool fast = img->bits_per_pixel == 32 && img->byte_order == LSBFirst;
  for (int row = 0; row < height_; ++row) {
    // X delivers the top row first, so row 0 is stored as the image's last row, height_ - 1.
    unsigned char* dst = out.px(0, height_ - 1 - row);
    const auto* line = reinterpret_cast<const uint32_t*>(img->data + row * img->bytes_per_line);
    for (int x = 0; x < width_; ++x) {
      const unsigned long p = fast ? line[x] : XGetPixel(img, x, row);
      dst[x * 3 + 0] = static_cast<unsigned char>((p & img->red_mask) >> rs);
      dst[x * 3 + 1] = static_cast<unsigned char>((p & img->green_mask) >> gs);
      dst[x * 3 + 2] = static_cast<unsigned char>((p & img->blue_mask) >> bs);
    }
  }
  XDestroyImage(img);
  return out;
}

// ---- program runs -------------------------------------------------------------------------------

acc_program_class::acc_program_class(const std::string& name,
                                     const std::vector<std::string>& leave_out)
    : name_(name) {
  // A folder that outlives the test's temporary folders only as long as this object.
  const std::string scratch = TEST_temp_root() + "acceptance_" + name + "_" +
                              std::to_string(getpid()) + "_" +
                              std::to_string(static_cast<long long>(ACC_seconds_now() * 1000.0)) + "/";
  std::error_code ec;
  fs::create_directories(scratch + "home", ec);
  if (ec) {
    ADD_FAILURE() << "cannot make " << scratch << ": " << ec.message();
    return;
  }
  // Set only once the folder exists; the destructor, start() and log() take an empty scratch_ or
  // tree_ to mean that the step was not reached.
  scratch_ = scratch;
  const std::string tree = scratch + "Corvessa/";
  if (TEST_copy_generated_tree(tree, leave_out).empty()) return;
  fs::copy_file(fs::path(CORVESSA_BIN) / name, tree + name, fs::copy_options::overwrite_existing,
                ec);
  if (ec) {
    ADD_FAILURE() << "cannot copy the program " << name << ": " << ec.message();
    return;
  }
  tree_ = tree;
}

acc_program_class::~acc_program_class() {
  // The program must be gone before its folder is removed, or it could still be writing there.
  kill_now();
  if (scratch_.empty()) return;
  std::error_code ec;
  fs::remove_all(scratch_, ec);
}

bool acc_program_class::start(const std::string& display,
                              const std::vector<std::string>& extra_env) {
  // A program that has ended still counts as started until running(), wait_exit() or kill_now()
  // has collected it; only then can the same copy be started again, with a fresh log.
  if (tree_.empty() || pid_ > 0) return false;
  std::vector<std::string> env;
  for (const char* v : kUserVariables)
    if (const char* value = std::getenv(v)) env.push_back(std::string(v) + "=" + value);
  if (!std::getenv("PATH")) env.push_back("PATH=/usr/local/bin:/usr/bin:/bin");
  env.push_back("HOME=" + scratch_ + "home");
  env.push_back("DISPLAY=" + display);
  env.push_back("ALSOFT_DRIVERS=null");
  env.push_back("CORVESSA_LOOPBACK_ONLY=1");
  env.insert(env.end(), extra_env.begin(), extra_env.end());
  std::vector<char*> envp;
  // The pointers are taken only when env is complete, since a later push_back could move the
  // strings.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string exe = tree_ + name_;
  std::vector<char*> argv = {exe.data(), nullptr};
  const std::string log = scratch_ + "run.log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Standard error shares the log's open file and its write position, so the two streams follow
  // one another instead of overwriting each other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, tree_.c_str());
  const int err = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    pid_ = -1;
    ADD_FAILURE() << "cannot start " << exe << ": " << std::strerror(err);
    return false;
  }
  return true;
}

bool acc_program_class::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // This call also collects an ended child: it stores the status and clears pid_, so pid() may
  // change from a valid id to -1 here.
  const pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == 0) return true;
  status_ = r == pid_ ? status : -1;
  pid_ = -1;
  return false;
}

bool acc_program_class::send_signal(int sig) {
  // A child that has not been collected keeps its process id, so after this check the signal
  // cannot land on an unrelated process.
  if (!running()) return false;
  return kill(pid_, sig) == 0;
}

void acc_program_class::kill_now() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  status_ = reap_within(pid_, 30.0);
  pid_ = -1;
}

bool acc_program_class::wait_exit(double limit_s) {
  if (pid_ <= 0) return true;
  const int status = reap_within(pid_, limit_s);
  // pid_ is kept when time runs out, so the caller can wait again or use kill_now().
  if (status < 0) return false;
  status_ = status;
  pid_ = -1;
  return true;
}

std::string acc_program_class::log() const {
  return scratch_.empty() ? std::string() : TEST_read_file(scratch_ + "run.log");
}

// ---- waiting ------------------------------------------------------------------------------------

std::string ACC_shot_folder() { return std::string(ACC_SHOT_DIR) + "/"; }

std::string ACC_keep_shot(const std::string& name, const acc_image_struct& image) {
  std::error_code ec;
  fs::create_directories(ACC_shot_folder(), ec);
  const std::string path = ACC_shot_folder() + name + ".png";
  const std::string err = ACC_write_png(path, image);
  // A picture that cannot be written does not fail the test; the reason takes the path's place in
  // the message.
  return err.empty() ? path : "(not kept: " + err + ")";
}

bool ACC_wait_until(x_screen_class& screen, acc_program_class& program, const std::string& what,
                    double limit_s, const std::function<bool(const acc_image_struct&)>& ready,
                    const acc_interrupt_fn& interrupt) {
  const double until = ACC_seconds_now() + limit_s;
  acc_image_struct last;
  for (;;) {
    // Asked before the grab, so a program that has just ended still has its screen judged once
    // more before the loop gives up. The time limit is also checked after judging, so even a limit
    // of 0 gives one look.
    const bool alive = program.running();
    last = screen.grab();
    const bool interrupted = !last.empty() && interrupt && interrupt(screen, last);
    if (!last.empty() && !interrupted && ready(last)) return true;
    if (!alive || ACC_seconds_now() > until) break;
    sleep_ms(100);
  }
  // There is no current test when this is called outside one, hence the plain name "wait".
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string shot_name = t ? std::string(t->test_suite_name()) + "." + t->name() : "wait";
  // Parameterised tests have "/" in their names, which would otherwise point into a subfolder.
  for (char& c : shot_name)
    if (c == '/') c = '_';
  const std::string shot = ACC_keep_shot(shot_name, last);
  ADD_FAILURE() << (program.running() ? "never saw " : "the program ended before ") << what
                << "; the last screen: " << shot << "\nthe program's output:\n"
                << program.log();
  return false;
}
