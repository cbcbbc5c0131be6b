// Threads and the primitives the worker pool is built from: thread start, join and detach,
// thread ids, the processor count, a mutex with a scoped lock, a condition, a counting
// semaphore and a manual-reset event. Every time-out is measured on a monotonic clock.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

// ---- thread ids ------------------------------------------------------------------------------

// A small number that names one thread of this process for its whole life. Ids are handed out
// from 1 the first time a thread asks, and never reused.
using plat_thread_id = uint64_t;

// Equals no real thread's id.
inline constexpr plat_thread_id PLAT_NO_THREAD = 0;

plat_thread_id PLAT_current_thread_id();

// ---- processors ------------------------------------------------------------------------------

// Processors this process may run on, at least 1 (tests can set the count: platform/plat_test_seams.h).
int PLAT_processor_count();

// ---- threads ---------------------------------------------------------------------------------

// What a thread runs: one int in, one int out. It must not let an exception escape.
using plat_thread_fn = int (*)(int arg);

struct plat_thread_state_struct;

// One started thread. Destroying the object while its thread still runs detaches the thread
// rather than ending the process.
class plat_thread_class {
 public:
  plat_thread_class();
  ~plat_thread_class();
  plat_thread_class(plat_thread_class&& other) noexcept;
  plat_thread_class& operator=(plat_thread_class&& other) noexcept;
  plat_thread_class(const plat_thread_class&) = delete;
  plat_thread_class& operator=(const plat_thread_class&) = delete;

  // Starts fn(arg) on a new thread with the default stack size. False when the system refuses
  // a thread or this object already holds one.
  bool start(plat_thread_fn fn, int arg);

  // Waits up to timeout_ms milliseconds (0: just looks) for the thread to end. True when it
  // ended: the thread is joined, *result (when given) receives fn's return value and the object
  // is empty again. False when it is still running, or when the object holds no thread.
  bool join(int timeout_ms, int* result = nullptr);

  // Lets the thread run on by itself; the object is empty afterwards.
  void detach();

  // True while the object holds a thread that has been neither joined nor detached.
  bool held() const;

 private:
  std::shared_ptr<plat_thread_state_struct> state_;
};

// ---- mutex and scoped lock -------------------------------------------------------------------

class plat_mutex_class {
 public:
  plat_mutex_class() = default;
  plat_mutex_class(const plat_mutex_class&) = delete;
  plat_mutex_class& operator=(const plat_mutex_class&) = delete;

 private:
  friend class plat_lock_class;
  std::mutex mutex_;
};

// Holds the mutex from construction to destruction.
class plat_lock_class {
 public:
  explicit plat_lock_class(plat_mutex_class& mutex) : lock_(mutex.mutex_) {}
  plat_lock_class(const plat_lock_class&) = delete;
  plat_lock_class& operator=(const plat_lock_class&) = delete;

 private:
  friend class plat_condition_class;
  std::unique_lock<std::mutex> lock_;
};

// ---- condition -------------------------------------------------------------------------------

// Lets a thread that holds a lock sleep until another thread signals a change of the state that
// lock guards. Wake-ups can be spurious: the waiter re-checks its state.
class plat_condition_class {
 public:
  plat_condition_class() = default;
  plat_condition_class(const plat_condition_class&) = delete;
  plat_condition_class& operator=(const plat_condition_class&) = delete;

  // Releases the lock, sleeps until signalled or until timeout_ms milliseconds have passed, and
  // takes the lock again before it returns. A time-out of 0 or less returns at once.
  void wait_ms(plat_lock_class& held, int timeout_ms);
  void signal_all();

 private:
  std::condition_variable cond_;
};

// ---- counting semaphore ----------------------------------------------------------------------

inline constexpr int PLAT_SEMAPHORE_MAX = 100000;

// Starts at 0 and never exceeds PLAT_SEMAPHORE_MAX.
class plat_semaphore_class {
 public:
  plat_semaphore_class() = default;
  plat_semaphore_class(const plat_semaphore_class&) = delete;
  plat_semaphore_class& operator=(const plat_semaphore_class&) = delete;

  // Adds one to the count; false (count unchanged) when the count is already at the maximum.
  bool raise();
  // Waits without limit until the count is above 0, then takes one. False when the wait fails.
  bool wait();
  // As wait, for at most timeout_ms milliseconds; false when the time ran out.
  bool wait_ms(int timeout_ms);
  int count();

 private:
  std::mutex mutex_;
  std::condition_variable cond_;
  int count_ = 0;
};

// ---- manual-reset event ----------------------------------------------------------------------

// Created unsignalled. Once set it stays set, releasing every waiter, until reset.
class plat_event_class {
 public:
  plat_event_class() = default;
  plat_event_class(const plat_event_class&) = delete;
  plat_event_class& operator=(const plat_event_class&) = delete;

  void set();
  void reset();
  // True when the event is set, waiting up to timeout_ms milliseconds for it (0: just looks).
  bool wait_ms(int timeout_ms);

 private:
  std::mutex mutex_;
  std::condition_variable cond_;
  bool set_ = false;
};
