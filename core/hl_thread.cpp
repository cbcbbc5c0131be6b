// The worker-thread pool.
//
// Workers take calls from a blocking FIFO (`xqueue`): a counting semaphore holds the number of
// queued messages and a locked list holds the messages themselves, three words each (call
// number, function, parameter). The all-zero message asks the worker that takes it to stop; a
// real call always has a function, so it never looks like one.
//
// What is known about each call lives in four tables keyed by call number, guarded by `gLock`.
// A worker records a call's exception, finished flag and result in one locked section and then
// signals `gDone`, so a waiter woken by it sees the whole outcome at once. The tables are the
// truth; the signal only wakes waiters.
//
// Shut-down ends every worker before it returns: a thread still running or still exiting when
// the process ends can crash the leak checker of a sanitizer build, which stops every thread at
// exit, and a worker left to finish alone would use the pool while the program takes down what
// its call reads. So the stop messages go ahead of every call still queued (those calls are
// dropped and never finish), a worker's alert always comes back to its waiter as an XException
// (shown from a worker it would wait for the user; a fatal one would run the shut-down on the
// worker, which would then wait for itself), and each worker is joined without a limit: what
// remains is the call it is running, and every call ends. Nothing here is ever destroyed, so the
// tables outlive every worker whatever the order of static destruction. Each start of the pool
// gets a fresh queue.
#include "core/hl_thread.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <list>
#include <map>
#include <vector>

#include "core/alert.h"
#include "core/mem_map.h"
#include "platform/clock.h"
#include "platform/threads.h"

namespace {

// ---- the call queue --------------------------------------------------------------------------

struct triple {
  uintptr_t one = 0;
  uintptr_t two = 0;
  uintptr_t three = 0;
};

struct xqueue {
  plat_semaphore_class semaphore;
  std::list<triple> items;
  plat_mutex_class lock;
};

// Scoped hold on one of the pool's locks.
class StLocker : public plat_lock_class {
 public:
  explicit StLocker(plat_mutex_class& mLock) : plat_lock_class(mLock) {}
};

// Replaces every queued message by `stops` stop messages, so that each worker's next message is
// a stop. The calls taken out are returned. The semaphore still counts the messages taken out,
// so it is raised only for the stop messages beyond them; a worker that takes a count the list
// no longer holds ends as well (MPWaitOnQueue fails), so every worker ends on its next take.
std::list<triple> MPStopQueue(xqueue& q, size_t stops) {
  std::list<triple> dropped;
  {
    StLocker hold(q.lock);
    dropped.swap(q.items);
    q.items.assign(stops, triple{});
  }
  for (size_t i = dropped.size(); i < stops; ++i) q.semaphore.raise();
  return dropped;
}

int MPCreateQueue(xqueue& q) {
  StLocker hold(q.lock);
  q.items.clear();
  return 0;
}

int MPNotifyQueue(xqueue& q, uintptr_t one, uintptr_t two, uintptr_t three) {
  {
    StLocker hold(q.lock);
    q.items.push_back({one, two, three});
  }
  if (q.semaphore.raise()) return 0;
  // The count is full: take the message back so the queue and its count stay in step.
  StLocker hold(q.lock);
  q.items.pop_back();
  return -1;
}

// Waits without limit; the time-out argument is there for callers that pass one.
int MPWaitOnQueue(xqueue& q, uintptr_t& one, uintptr_t& two, uintptr_t& three, int /*timeout*/) {
  if (!q.semaphore.wait()) return -1;
  StLocker hold(q.lock);
  if (q.items.empty()) return -1;
  triple t = q.items.front();
  q.items.pop_front();
  one = t.one;
  two = t.two;
  three = t.three;
  return 0;
}

// ---- pool state ------------------------------------------------------------------------------

struct pool_struct {
  plat_mutex_class gLock;  // guards gCallCounter and the four tables
  plat_condition_class gDone;  // signalled after every finished call
  int gCallCounter = 0;
  std::map<int, int> gFinished;
  std::map<int, int> gResults;
  std::map<int, int> gHasException;
  std::map<int, XException> gExceptions;

  // One queue per start of the pool, found by the index each worker is started with.
  plat_mutex_class queue_table_lock;
  std::vector<xqueue*> queues;

  // Touched only by THREAD_Init and THREAD_Cleanup().
  std::vector<plat_thread_class> gWorkerThreads;
};

// Made on first use and deliberately never freed (see the top of the file).
pool_struct& pool() {
  static pool_struct* p = new pool_struct;
  return *p;
}

std::atomic<int> gInited{0};
std::atomic<plat_thread_id> gMainThread{PLAT_NO_THREAD};
std::atomic<int> gCPUCount{0};
std::atomic<xqueue*> gCallQueue{nullptr};
thread_local bool t_on_worker = false;

const char* const kSource = "HL_THREAD";

void fatal(const char* what, int line) {
  __MACIBM_alert(0, what, "", "", "", ALERT_FATAL, kSource, line);
}

// Runs one call and records its outcome. Any exception is caught: an XException as it is, any
// other kind as an XException naming it, so that no failure inside a call ends the process.
void RunOneCall(int call, thread_call_fn func, int param) {
  int result = 0;
  bool raised = false;
  XException caught;
  try {
    if (func) result = func(param);
  } catch (const XException& e) {
    raised = true;
    caught = e;
  } catch (const std::exception& e) {
    raised = true;
    caught = XException("Unexpected error in worker call", e.what(), "", "", kSource, __LINE__);
  } catch (...) {
    raised = true;
    caught = XException("Unexpected error in worker call", "unknown exception", "", "", kSource,
                        __LINE__);
  }
  pool_struct& p = pool();
  StLocker hold(p.gLock);
  // A call forgotten before it finished leaves nothing behind.
  if (p.gFinished.count(call) == 0) return;
  if (raised) {
    p.gHasException[call] = 1;
    p.gExceptions[call] = caught;
  }
  p.gFinished[call] = 1;
  p.gResults[call] = raised ? 0 : result;
  p.gDone.signal_all();
}

// The worker loop. Its argument picks the queue of the pool start that made the worker.
int XTaskProc(int queue_index) {
  t_on_worker = true;
  pool_struct& p = pool();
  xqueue* q = nullptr;
  {
    StLocker hold(p.queue_table_lock);
    if (queue_index < 0 || queue_index >= static_cast<int>(p.queues.size())) return -1;
    q = p.queues[queue_index];
  }
  for (;;) {
    uintptr_t one = 0, two = 0, three = 0;
    if (MPWaitOnQueue(*q, one, two, three, 0) != 0) return -1;
    if (one == 0 && two == 0 && three == 0) return 0;
    RunOneCall(static_cast<int>(one), reinterpret_cast<thread_call_fn>(two),
               static_cast<int>(static_cast<intptr_t>(three)));
  }
}

// One slice of a wait, in whole milliseconds: rounded up so that a remainder under a
// millisecond still sleeps instead of spinning, and capped so that a huge limit cannot overflow.
int wait_slice_ms(double remaining_s) {
  const double max_slice_ms = 3600.0 * 1000.0;
  double ms = std::ceil(remaining_s * 1000.0);
  if (!(ms < max_slice_ms)) ms = max_slice_ms;
  return ms < 1.0 ? 1 : static_cast<int>(ms);
}

}  // namespace

void THREAD_Init() {
  pool_struct& p = pool();
  if (gInited.load() || !p.gWorkerThreads.empty()) return;
  gMainThread = PLAT_current_thread_id();
  int cpus = PLAT_processor_count();

  xqueue* q = new xqueue;
  if (MPCreateQueue(*q) != 0) fatal("MPCreateQueue failed.", __LINE__);
  int queue_index = 0;
  {
    StLocker hold(p.queue_table_lock);
    queue_index = static_cast<int>(p.queues.size());
    p.queues.push_back(q);
  }
  gCallQueue = q;
  gCPUCount = cpus;

  p.gWorkerThreads.reserve(static_cast<size_t>(cpus));
  for (int n = 0; n < cpus; ++n) {
    plat_thread_class worker;
    if (!worker.start(XTaskProc, queue_index)) fatal("CreateThread failed.", __LINE__);
    p.gWorkerThreads.push_back(std::move(worker));
  }
  gInited = 1;
}

void THREAD_Cleanup() {
  pool_struct& p = pool();
  gInited = 0;
  // From here on calls run on the caller; nothing is left to take them from the queue.
  gCPUCount = 0;
  xqueue* q = gCallQueue.exchange(nullptr);
  if (q) MPStopQueue(*q, p.gWorkerThreads.size());
  // Each worker ends after the call it is running, if any. A worker's own alert cannot bring it
  // back here (it is thrown), so the wait is never for the waiting thread itself.
  for (plat_thread_class& worker : p.gWorkerThreads) {
    while (!worker.join(INT_MAX)) {
    }
  }
  p.gWorkerThreads.clear();
  gMainThread = PLAT_NO_THREAD;
}

int THREAD_RunAsync(thread_call_fn inFunc, int inParam, int inDiskIO) {
  pool_struct& p = pool();
  int n = 0;
  {
    StLocker hold(p.gLock);
    n = p.gCallCounter++;
    p.gFinished[n] = 0;
    p.gResults[n] = 0;
    p.gHasException[n] = 0;
  }
  int cpus = gCPUCount.load();
  xqueue* q = gCallQueue.load();
  if (cpus == 0 || (cpus == 1 && inDiskIO == 0) || !inFunc || !q) {
    RunOneCall(n, inFunc, inParam);
  } else if (MPNotifyQueue(*q, static_cast<uintptr_t>(n), reinterpret_cast<uintptr_t>(inFunc),
                           static_cast<uintptr_t>(static_cast<intptr_t>(inParam))) != 0) {
    fatal("enqueue failed for async dispatch.", __LINE__);
  }
  return n;
}

int THREAD_IsDone(int inCall, float inWaitSeconds) {
  if (!(inWaitSeconds > 0.0f)) return 0;
  double deadline = PLAT_monotonic_seconds() + static_cast<double>(inWaitSeconds);
  pool_struct& p = pool();
  StLocker hold(p.gLock);
  for (;;) {
    auto finished = p.gFinished.find(inCall);
    if (finished == p.gFinished.end()) return 0;
    if (finished->second) {
      auto has = p.gHasException.find(inCall);
      if (has != p.gHasException.end() && has->second) {
        XException copy = p.gExceptions[inCall];
        throw copy;
      }
      return 1;
    }
    double remaining = deadline - PLAT_monotonic_seconds();
    if (remaining <= 0.0) return 0;
    p.gDone.wait_ms(hold, wait_slice_ms(remaining));
  }
}

int THREAD_DoneValue(int inCall) {
  pool_struct& p = pool();
  StLocker hold(p.gLock);
  auto it = p.gResults.find(inCall);
  return it == p.gResults.end() ? 0 : it->second;
}

void THREAD_Cleanup(int inCall) {
  pool_struct& p = pool();
  StLocker hold(p.gLock);
  p.gFinished.erase(inCall);
  p.gResults.erase(inCall);
  p.gHasException.erase(inCall);
  p.gExceptions.erase(inCall);
}

int THREAD_IsMainThread() {
  plat_thread_id main = gMainThread.load();
  return main != PLAT_NO_THREAD && PLAT_current_thread_id() == main ? 1 : 0;
}

int THREAD_IsInited() { return gInited.load(); }

int THREAD_IsWorkerThread() { return t_on_worker ? 1 : 0; }
