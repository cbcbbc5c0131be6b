// Threads over the C++ thread library, with the processor count from the scheduler.
#include "platform/plat_test_seams.h"
#include "platform/threads.h"

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

// The standard waits take a steady clock, so a time-out never depends on process CPU time or
// on the calendar clock being set.
static std::chrono::milliseconds clamp_ms(int timeout_ms) {
  return std::chrono::milliseconds(timeout_ms > 0 ? timeout_ms : 0);
}

// ---- thread ids ------------------------------------------------------------------------------

static std::atomic<plat_thread_id> g_next_thread_id{1};
static thread_local plat_thread_id t_thread_id = PLAT_NO_THREAD;

plat_thread_id PLAT_current_thread_id() {
  if (t_thread_id == PLAT_NO_THREAD) t_thread_id = g_next_thread_id.fetch_add(1);
  return t_thread_id;
}

// ---- processors ------------------------------------------------------------------------------

static std::atomic<int> g_processor_override{0};

int PLAT_processor_count() {
  int forced = g_processor_override.load();
  if (forced > 0) return forced;
  // The affinity mask is what this process may use, which a container or taskset can make
  // smaller than the machine.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

void PLAT_set_processor_count(int count) { g_processor_override.store(count > 0 ? count : 0); }

// ---- threads ---------------------------------------------------------------------------------

// Shared by the owning object and the running thread, so that either may go first.
struct plat_thread_state_struct {
  std::thread thread;
  std::mutex mutex;
  std::condition_variable cond;
  bool done = false;
  int result = 0;
};

plat_thread_class::plat_thread_class() = default;

plat_thread_class::~plat_thread_class() { detach(); }

plat_thread_class::plat_thread_class(plat_thread_class&& other) noexcept
    : state_(std::move(other.state_)) {}

plat_thread_class& plat_thread_class::operator=(plat_thread_class&& other) noexcept {
  if (this != &other) {
    detach();
    state_ = std::move(other.state_);
  }
  return *this;
}

bool plat_thread_class::start(plat_thread_fn fn, int arg) {
  if (state_ || !fn) return false;
  auto state = std::make_shared<plat_thread_state_struct>();
  try {
    state->thread = std::thread([state, fn, arg]() {
      int result = fn(arg);
      std::lock_guard<std::mutex> lock(state->mutex);
      state->result = result;
      state->done = true;
      state->cond.notify_all();
    });
  } catch (const std::system_error&) {
    return false;
  }
  state_ = std::move(state);
  return true;
}

bool plat_thread_class::join(int timeout_ms, int* result) {
  if (!state_) return false;
  int value = 0;
  {
    std::unique_lock<std::mutex> lock(state_->mutex);
    if (!state_->cond.wait_for(lock, clamp_ms(timeout_ms), [&] { return state_->done; }))
      return false;
    value = state_->result;
  }
  // The function has returned; what is left of the thread is its exit.
  state_->thread.join();
  state_.reset();
  if (result) *result = value;
  return true;
}

void plat_thread_class::detach() {
  if (!state_) return;
  if (state_->thread.joinable()) state_->thread.detach();
  state_.reset();
}

bool plat_thread_class::held() const { return state_ != nullptr; }

// ---- condition -------------------------------------------------------------------------------

void plat_condition_class::wait_ms(plat_lock_class& held, int timeout_ms) {
  if (timeout_ms <= 0) return;
  cond_.wait_for(held.lock_, clamp_ms(timeout_ms));
}

void plat_condition_class::signal_all() { cond_.notify_all(); }

// ---- counting semaphore ----------------------------------------------------------------------

bool plat_semaphore_class::raise() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (count_ >= PLAT_SEMAPHORE_MAX) return false;
  ++count_;
  cond_.notify_one();
  return true;
}

bool plat_semaphore_class::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  cond_.wait(lock, [this] { return count_ > 0; });
  --count_;
  return true;
}

bool plat_semaphore_class::wait_ms(int timeout_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!cond_.wait_for(lock, clamp_ms(timeout_ms), [this] { return count_ > 0; })) return false;
  --count_;
  return true;
}

int plat_semaphore_class::count() {
  std::lock_guard<std::mutex> lock(mutex_);
  return count_;
}

// ---- manual-reset event ----------------------------------------------------------------------

void plat_event_class::set() {
  std::lock_guard<std::mutex> lock(mutex_);
  set_ = true;
  cond_.notify_all();
}

void plat_event_class::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  set_ = false;
}

bool plat_event_class::wait_ms(int timeout_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  return cond_.wait_for(lock, clamp_ms(timeout_ms), [this] { return set_; });
}
