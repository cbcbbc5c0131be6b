// The quit watchdog: a thread that wakes on a quit signal and ends a run whose main thread does
// not take the request in time, after the program's keep step.
#include "platform/quit_watch.h"

#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "platform/plat_test_seams.h"

namespace {

// Posted by the signal handler: a semaphore is the one waking call that is async-signal-safe. Made
// with the process, so a request before the watchdog is armed waits in its count.
struct qw_wake_struct {
  qw_wake_struct() { sem_init(&sem, 0, 0); }
  sem_t sem;
};
qw_wake_struct g_qw_wake;
// The watchdog's thread and the process that started it: a child forked from an armed process
// copies the record but not the thread.
pthread_t g_qw_thread;
pid_t g_qw_pid = 0;
std::atomic<int> g_qw_signal{0};  // the first request's signal, 0 before any
std::atomic<void (*)()> g_qw_keep{nullptr};
std::atomic<double> g_qw_grace_s{-1.0};

// Held by the watchdog from its decision to the process's end, so a main thread that begins its
// orderly end meanwhile waits for that end instead of saving beside it.
std::mutex g_qw_lock;
std::condition_variable g_qw_orderly_cv;
bool g_qw_orderly = false;  // under g_qw_lock

void* qw_watch(void*) {
  // Woken by a request, or by the orderly end, which it then finds already begun.
  while (sem_wait(&g_qw_wake.sem) != 0 && errno == EINTR) {
  }
  const double set = g_qw_grace_s.load();
  const double grace_s = set >= 0.0 ? set : PLAT_QUIT_GRACE_S;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(grace_s));
  std::unique_lock<std::mutex> lock(g_qw_lock);
  if (g_qw_orderly_cv.wait_until(lock, deadline, [] { return g_qw_orderly; })) return nullptr;
  if (void (*keep)() = g_qw_keep.load()) {
    try {
      keep();
    } catch (...) {
      // Nothing is left to report it to: the process ends either way, and what was saved stays.
    }
  }
  std::fflush(nullptr);
  // Neither exit() nor static destructors: the main thread is still running its frame with
  // everything it holds.
  _exit(128 + g_qw_signal.load());
}

}  // namespace

void PLAT_set_quit_keep(void (*keep)()) { g_qw_keep = keep; }

void PLAT_set_quit_grace(double s) { g_qw_grace_s = s; }

void PLAT_quit_watch_start() {
  const pid_t self = getpid();
  if (g_qw_pid == self) return;
  if (pthread_create(&g_qw_thread, nullptr, qw_watch, nullptr) == 0) g_qw_pid = self;
}

void PLAT_quit_watch_end() {
  if (g_qw_pid != getpid() || pthread_equal(pthread_self(), g_qw_thread)) return;
  // The orderly end wakes the watchdog, which stands down; the process then ends as its only
  // thread, so a leak checker that stops the world at exit finds nothing running.
  PLAT_quit_begin_orderly();
  pthread_join(g_qw_thread, nullptr);
  g_qw_pid = -1;
}

void PLAT_quit_watch_request(int sig) {
  int none = 0;
  if (!g_qw_signal.compare_exchange_strong(none, sig)) return;
  sem_post(&g_qw_wake.sem);
}

void PLAT_quit_begin_orderly() {
  {
    std::lock_guard<std::mutex> lock(g_qw_lock);
    g_qw_orderly = true;
    g_qw_orderly_cv.notify_all();
  }
  sem_post(&g_qw_wake.sem);
}
