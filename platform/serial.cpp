// Serial ports over termios, locked with flock.
#include "platform/serial.h"

#include <errno.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Test pairs: each master with the slave end this layer keeps open, so that the master neither
// reports a hang-up before the program opens its end nor loses what the program wrote once it
// closes it. Closing the master closes its kept slave.
std::vector<std::pair<int, int>> g_serial_pty_keep;

speed_t serial_speed(int baud) {
  switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
  }
}

std::string serial_errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Raw bytes both ways: no line editing, echo, signals, translation or flow control; reads return
// at once with what is there.
void serial_raw(termios* t) {
  cfmakeraw(t);
  t->c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
  t->c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB | CRTSCTS);
  t->c_cflag |= CS8 | CLOCAL | CREAD;
  t->c_cc[VMIN] = 0;
  t->c_cc[VTIME] = 0;
}

}  // namespace

int PLAT_serial_open(const std::string& path, int baud, std::string* reason,
                     bool* set_up_failed) {
  if (set_up_failed) *set_up_failed = false;
  // Tests run with the loopback guard on; they may reach only the pseudo-terminals they made,
  // never a machine's real serial line.
  const char* guard = std::getenv("CORVESSA_LOOPBACK_ONLY");
  if (guard && std::strcmp(guard, "1") == 0 && path.rfind("/dev/pts/", 0) != 0) {
    if (reason) *reason = "only pseudo-terminals while CORVESSA_LOOPBACK_ONLY is 1";
    return -1;
  }
  const speed_t speed = serial_speed(baud);
  if (speed == B0) {
    if (reason) *reason = "no such baud rate: " + std::to_string(baud);
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (reason) *reason = serial_errno("open");
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (reason) *reason = serial_errno("held elsewhere");
    ::close(fd);
    return -1;
  }
  std::string fault;
  termios t{};
  if (!::isatty(fd)) fault = "not a terminal";
  else if (::tcgetattr(fd, &t) != 0) fault = serial_errno("tcgetattr");
  if (fault.empty()) {
    serial_raw(&t);
    if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0)
      fault = serial_errno("cfsetspeed");
    else if (::tcsetattr(fd, TCSANOW, &t) != 0)
      fault = serial_errno("tcsetattr");
    else if (::tcflush(fd, TCIOFLUSH) != 0)
      fault = serial_errno("tcflush");
  }
  if (!fault.empty()) {
    ::close(fd);
    if (reason) *reason = fault;
    if (set_up_failed) *set_up_failed = true;
    return -1;
  }
  return fd;
}

long PLAT_serial_read(int port, void* buf, size_t max) {
  if (port < 0 || max == 0) return port < 0 ? -1 : 0;
  const ssize_t n = ::read(port, buf, max);
  if (n >= 0) return long(n);
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

long PLAT_serial_write(int port, const void* buf, size_t n) {
  if (port < 0) return -1;
  if (n == 0) return 0;
  const ssize_t w = ::write(port, buf, n);
  if (w >= 0) return long(w);
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

void PLAT_serial_close(int port) {
  if (port < 0) return;
  for (auto it = g_serial_pty_keep.begin(); it != g_serial_pty_keep.end(); ++it)
    if (it->first == port) {
      ::close(it->second);
      g_serial_pty_keep.erase(it);
      break;
    }
  ::close(port);
}

bool PLAT_serial_test_pty(int* master, std::string* slave_path) {
  int m = -1, s = -1;
  char name[256] = {};
  if (::openpty(&m, &s, name, nullptr, nullptr) != 0) return false;
  termios t{};
  for (int fd : {m, s}) {
    if (::tcgetattr(fd, &t) == 0) {
      serial_raw(&t);
      ::tcsetattr(fd, TCSANOW, &t);
    }
  }
  const int flags = ::fcntl(m, F_GETFL);
  ::fcntl(m, F_SETFL, flags | O_NONBLOCK);
  ::fcntl(m, F_SETFD, FD_CLOEXEC);
  ::fcntl(s, F_SETFD, FD_CLOEXEC);
  g_serial_pty_keep.push_back({m, s});
  *master = m;
  *slave_path = name;
  return true;
}
