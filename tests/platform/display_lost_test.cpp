// Losing the X display under an open program window: a child process opens its window on an X
// server this test starts, the test ends the server, and the child must end through the
// display-lost path (its handler run once, exit code PLAT_EXIT_DISPLAY_LOST), even with a
// joinable thread still held, which a plain exit() would turn into terminate.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/sdl_app.h"
#include "platform/sdl_app_internal.h"
#include "tests/support/test_support.h"

extern char** environ;

namespace {

// Where the child's handler leaves its mark.
std::string g_dl_marker;

void dl_handler() {
  std::ofstream out(g_dl_marker, std::ios::app);
  out << "lost\n";
}

// Exit codes of a child that never reached the loss.
enum { DL_NO_VIDEO = 20, DL_NOT_WATCHED, DL_NO_WINDOW, DL_NOT_NOTICED, DL_PIPE };

// Reads one line from fd (blocking); "" at end of file.
std::string dl_read_line(int fd) {
  std::string line;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

[[noreturn]] void dl_child(const std::string& display, int ready_fd, int go_fd) {
  setenv("DISPLAY", display.c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("WAYLAND_DISPLAY");
  setenv("CORVESSA_NO_PACING", "1", 1);
  PLAT_set_display_lost(dl_handler);
  if (!PLAT_video_init()) _exit(DL_NO_VIDEO);
  if (!PLAT_display_loss_watched()) _exit(DL_NOT_WATCHED);
  if (!PLAT_window_create(64, 64, -1, 24)) _exit(DL_NO_WINDOW);
  // A thread that is still joinable when the process ends.
  static std::thread held([] { pause(); });
  if (write(ready_fd, "r\n", 2) != 2) _exit(DL_PIPE);
  // Waits until the server is gone, then talks to it: the first round trip finds the
  // connection closed.
  dl_read_line(go_fd);
  for (int i = 0; i < 1000; ++i) {
    plat_event_struct ev;
    while (PLAT_poll_event(&ev)) {
    }
    PLAT_swap();
  }
  _exit(DL_NOT_NOTICED);
}

TEST(DisplayLost, ProgramEndsThroughTheHandlerWhenTheServerGoes) {
  temp_folder_class tmp;
  g_dl_marker = tmp / "marker";

  // An X server of our own, which says its display number once it accepts clients.
  int display_pipe[2];
  ASSERT_EQ(pipe(display_pipe), 0);
  const std::string fd_text = std::to_string(display_pipe[1]);
  const char* argv[] = {"Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", "320x240x24",
                        "-nolisten", "tcp", nullptr};
  pid_t server = 0;
  ASSERT_EQ(posix_spawnp(&server, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ), 0)
      << "Xvfb is needed for this test";
  close(display_pipe[1]);
  const std::string number = dl_read_line(display_pipe[0]);
  close(display_pipe[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";

  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    close(go[1]);
    dl_child(":" + number, ready[1], go[0]);
  }
  close(ready[1]);
  close(go[0]);
  const std::string said = dl_read_line(ready[0]);
  close(ready[0]);

  kill(server, SIGTERM);
  int server_status = 0;
  waitpid(server, &server_status, 0);
  if (write(go[1], "k\n", 2) != 2) ADD_FAILURE() << "the child is gone";
  close(go[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  EXPECT_EQ(said, "r") << "the child did not open its window";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status)
                                 << " (6 is the abort of terminate)";
  EXPECT_EQ(WEXITSTATUS(status), PLAT_EXIT_DISPLAY_LOST);
  std::ifstream in(g_dl_marker);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "lost\n") << "the handler runs once";
}

}  // namespace
