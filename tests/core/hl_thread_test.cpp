// The worker-thread pool: where calls run, their numbers, waits, results, carried exceptions
// and shut-down.
#include "core/hl_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/alert.h"
#include "core/mem_map.h"
#include "platform/plat_test_seams.h"
#include "platform/threads.h"
#include "tests/support/threads_left.h"

namespace {

// Every test leaves the pool stopped and the processor count back at the system's.
class ThreadPool : public ::testing::Test {
 protected:
  void TearDown() override {
    THREAD_Cleanup();
    PLAT_set_processor_count(0);
  }
  static void start_pool(int processors) {
    PLAT_set_processor_count(processors);
    THREAD_Init();
    ASSERT_EQ(THREAD_IsInited(), 1);
  }
};

// The thread that submits; a call reports whether it ran there.
std::atomic<plat_thread_id> g_submitter{PLAT_NO_THREAD};
enum { RAN_ON_CALLER = 1000, RAN_ELSEWHERE = 2000 };

int report_thread(int param) {
  return (PLAT_current_thread_id() == g_submitter.load() ? RAN_ON_CALLER : RAN_ELSEWHERE) + param;
}

int report_main_thread(int) { return THREAD_IsMainThread(); }

plat_event_class g_started;
plat_event_class g_release;

// Stands for a call that never finishes until the test lets it.
int block_until_released(int param) {
  g_started.set();
  g_release.wait_ms(60000);
  return param;
}

int triple_it(int param) { return 3 * param; }

TEST_F(ThreadPool, BeforeInitCallsRunOnTheCallerAndAreDoneAtOnce) {
  g_submitter = PLAT_current_thread_id();
  EXPECT_EQ(THREAD_IsInited(), 0);
  for (int disk : {0, 1}) {
    SCOPED_TRACE(disk);
    int call = THREAD_RunAsync(report_thread, 5, disk);
    // Finished before THREAD_RunAsync returned: the value is there without any wait.
    EXPECT_EQ(THREAD_DoneValue(call), RAN_ON_CALLER + 5);
    EXPECT_EQ(THREAD_IsDone(call, 1.0f), 1);
    THREAD_Cleanup(call);
  }
}

TEST_F(ThreadPool, WhereACallRunsDependsOnProcessorsAndDiskWork) {
  const struct {
    const char* name;
    int processors;
    int disk;
    int ran;
  } cases[] = {
      {"one processor, other work runs inline", 1, 0, RAN_ON_CALLER},
      {"one processor, disk work is queued", 1, 1, RAN_ELSEWHERE},
      {"three processors, other work is queued", 3, 0, RAN_ELSEWHERE},
      {"three processors, disk work is queued", 3, 1, RAN_ELSEWHERE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start_pool(c.processors);
    g_submitter = PLAT_current_thread_id();
    int call = THREAD_RunAsync(report_thread, 7, c.disk);
    ASSERT_EQ(THREAD_IsDone(call, 60.0f), 1);
    EXPECT_EQ(THREAD_DoneValue(call), c.ran + 7);
    THREAD_Cleanup(call);
    THREAD_Cleanup();
  }
}

TEST_F(ThreadPool, ManyQueuedCallsEachKeepTheirOwnResult) {
  start_pool(4);
  int calls[64];
  for (int i = 0; i < 64; ++i) calls[i] = THREAD_RunAsync(triple_it, i - 10, 1);
  for (int i = 63; i >= 0; --i) {
    ASSERT_EQ(THREAD_IsDone(calls[i], 60.0f), 1) << i;
    EXPECT_EQ(THREAD_DoneValue(calls[i]), 3 * (i - 10)) << i;
    THREAD_Cleanup(calls[i]);
  }
}

TEST_F(ThreadPool, MainThreadIsTheOneThatStartedThePool) {
  plat_thread_class other;
  int on_other = -1;
  for (const char* phase : {"before start", "running", "after shut-down"}) {
    SCOPED_TRACE(phase);
    bool running = std::string(phase) == "running";
    if (running) start_pool(2);
    if (std::string(phase) == "after shut-down") THREAD_Cleanup();
    EXPECT_EQ(THREAD_IsInited(), running ? 1 : 0);
    EXPECT_EQ(THREAD_IsMainThread(), running ? 1 : 0);
    ASSERT_TRUE(other.start(report_main_thread, 0));
    ASSERT_TRUE(other.join(60000, &on_other));
    EXPECT_EQ(on_other, 0) << "a thread of its own";
    if (running) {
      int call = THREAD_RunAsync(report_main_thread, 0, 1);
      ASSERT_EQ(THREAD_IsDone(call, 60.0f), 1);
      EXPECT_EQ(THREAD_DoneValue(call), 0) << "a worker";
      THREAD_Cleanup(call);
    }
  }
}

// The counter is never reset, so the first number is only seen in a fresh process: the
// sequence runs in a child that starts this program anew.
void number_sequence_then_exit() {
  int a = THREAD_RunAsync(triple_it, 1, 0);
  int b = THREAD_RunAsync(triple_it, 1, 0);
  THREAD_Cleanup(a);
  THREAD_Cleanup(b);
  int c = THREAD_RunAsync(triple_it, 1, 0);
  PLAT_set_processor_count(2);
  THREAD_Init();
  int d = THREAD_RunAsync(triple_it, 1, 1);
  int d_done = THREAD_IsDone(d, 60.0f);
  THREAD_Cleanup();
  int e = THREAD_RunAsync(triple_it, 1, 0);
  std::fprintf(stderr, "numbers: %d %d %d %d %d done %d\n", a, b, c, d, e, d_done);
  std::exit(0);
}

TEST(ThreadPoolNumbers, StartAtZeroAndKeepGrowing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(number_sequence_then_exit(), ::testing::ExitedWithCode(0),
              "numbers: 0 1 2 3 4 done 1");
}

TEST_F(ThreadPool, LimitOfZeroOrLessReturnsZeroWithoutLookingAtTheCall) {
  int finished = THREAD_RunAsync(triple_it, 2, 0);
  ASSERT_EQ(THREAD_DoneValue(finished), 6);
  const struct {
    const char* name;
    float limit;
  } cases[] = {{"zero", 0.0f}, {"negative zero", -0.0f}, {"negative", -1.0f},
               {"tiny negative", -1e-30f}, {"NaN", std::nanf("")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(THREAD_IsDone(finished, c.limit), 0);
  }
}

TEST_F(ThreadPool, CallThatDoesNotFinishTimesOutAndCanStillBeCollected) {
  start_pool(2);
  g_started.reset();
  g_release.reset();
  int call = THREAD_RunAsync(block_until_released, 11, 1);
  EXPECT_EQ(THREAD_IsDone(call, 0.02f), 0);
  EXPECT_EQ(THREAD_DoneValue(call), 0) << "no result yet";
  g_release.set();
  ASSERT_EQ(THREAD_IsDone(call, 60.0f), 1);
  EXPECT_EQ(THREAD_DoneValue(call), 11);
}

TEST_F(ThreadPool, DoneValueOfACallWithNoRecordIsZero) {
  int forgotten = THREAD_RunAsync(triple_it, 4, 0);
  ASSERT_EQ(THREAD_DoneValue(forgotten), 12);
  THREAD_Cleanup(forgotten);
  const struct {
    const char* name;
    int call;
  } cases[] = {{"forgotten", forgotten}, {"never issued", forgotten + 100000},
               {"negative", -1}, {"largest", INT_MAX}, {"smallest", INT_MIN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(THREAD_DoneValue(c.call), 0);
    EXPECT_EQ(THREAD_IsDone(c.call, 60.0f), 0) << "nothing will ever finish it";
  }
}

// ---- exceptions ------------------------------------------------------------------------------

enum { THROW_XEXCEPTION, THROW_STD, THROW_OTHER, RAISE_ALERT, RAISE_FATAL_ALERT };

int throw_kind(int kind) {
  switch (kind) {
    case THROW_XEXCEPTION:
      throw XException("Could not read the fixes.", "Resources:nav data:fix.dat", "line 12",
                       "bad latitude", "nav_io.cpp", 321);
    case RAISE_ALERT:
    case RAISE_FATAL_ALERT:
      // On a worker of a running pool an alert of any type comes back to the waiter instead of
      // being shown or ending the program.
      __MACIBM_alert(0, "Timed out reading.", "Resources:nav data:nav.dat", "", "try again",
                     kind == RAISE_ALERT ? ALERT_WARN : ALERT_FATAL, "nav_reader.cpp", 88);
      return -1;
    case THROW_STD:
      throw std::runtime_error("disk on fire");
    default:
      throw 42;
  }
}

TEST_F(ThreadPool, ExceptionInACallIsRaisedByTheWaiterUntilTheCallIsForgotten) {
  const struct {
    const char* name;
    int kind;
    std::string lines[4];
    std::string file;
    int line;  // 0: any
    bool worker_only;  // an alert on the main thread is shown, not thrown
  } kinds[] = {
      {"XException",
       THROW_XEXCEPTION,
       {"Could not read the fixes.", "Resources:nav data:fix.dat", "line 12", "bad latitude"},
       "nav_io.cpp",
       321,
       false},
      {"standard exception",
       THROW_STD,
       {"Unexpected error in worker call", "disk on fire", "", ""},
       "HL_THREAD",
       0,
       false},
      {"other thrown value",
       THROW_OTHER,
       {"Unexpected error in worker call", "unknown exception", "", ""},
       "HL_THREAD",
       0,
       false},
      {"alert",
       RAISE_ALERT,
       {"Timed out reading.", "Resources:nav data:nav.dat", "", "try again"},
       "nav_reader.cpp",
       88,
       true},
      {"fatal alert",
       RAISE_FATAL_ALERT,
       {"Timed out reading.", "Resources:nav data:nav.dat", "", "try again"},
       "nav_reader.cpp",
       88,
       true},
  };
  for (bool pooled : {false, true}) {
    if (pooled) start_pool(2);
    for (const auto& k : kinds) {
      if (k.worker_only && !pooled) continue;
      SCOPED_TRACE(std::string(k.name) + (pooled ? " on a worker" : " inline"));
      int call = THREAD_RunAsync(throw_kind, k.kind, 1);
      for (int ask = 0; ask < 2; ++ask) {
        SCOPED_TRACE(ask == 0 ? "first ask" : "second ask");
        try {
          THREAD_IsDone(call, 60.0f);
          ADD_FAILURE() << "no exception raised";
        } catch (const XException& e) {
          EXPECT_EQ(e.c1_, k.lines[0]);
          EXPECT_EQ(e.c2_, k.lines[1]);
          EXPECT_EQ(e.c3_, k.lines[2]);
          EXPECT_EQ(e.c4_, k.lines[3]);
          ASSERT_NE(e.file_, nullptr);
          EXPECT_EQ(std::string(e.file_), k.file);
          if (k.line != 0) {
            EXPECT_EQ(e.line_, k.line);
          }
        }
      }
      EXPECT_EQ(THREAD_IsDone(call, 0.0f), 0) << "a zero limit does not look, so does not raise";
      EXPECT_EQ(THREAD_DoneValue(call), 0);
      EXPECT_NO_THROW(THREAD_Cleanup(call));
      int after = -1;
      EXPECT_NO_THROW(after = THREAD_IsDone(call, 60.0f));
      EXPECT_EQ(after, 0);
      EXPECT_EQ(THREAD_DoneValue(call), 0);
    }
  }
}

// ---- shut-down -------------------------------------------------------------------------------

// Stands for a call still running when shut-down begins: it goes on until the pool is stopping,
// then returns, or raises a fatal alert when asked to.
int run_into_shut_down(int raise) {
  g_started.set();
  while (THREAD_IsInited()) std::this_thread::yield();
  if (raise)
    __MACIBM_alert(0, "Could not finish.", "", "", "", ALERT_FATAL, "late_reader.cpp", 7);
  return 9;
}

// No worker outlives the pool: shut-down waits for the call a worker runs, a call still queued
// behind it never runs, and an alert the running call raises while the pool stops comes back to
// its waiter rather than being shown (or ending the program) on the worker.
TEST_F(ThreadPool, ShutDownEndsEveryWorkerAfterItsRunningCallAndDropsQueuedCalls) {
  for (int raise : {0, 1}) {
    SCOPED_TRACE(raise ? "the running call raises a fatal alert" : "the running call returns");
    const std::vector<std::string> known = TEST_other_threads();
    start_pool(1);
    g_started.reset();
    const int busy = THREAD_RunAsync(run_into_shut_down, raise, 1);
    const int queued = THREAD_RunAsync(triple_it, 5, 1);
    ASSERT_TRUE(g_started.wait_ms(60000));

    THREAD_Cleanup();
    EXPECT_EQ(THREAD_IsInited(), 0);
    const std::vector<std::string> left = TEST_threads_left_beyond(known);
    EXPECT_TRUE(left.empty()) << "threads left by the pool: " << TEST_thread_list(left);

    // Finished before shut-down returned: the shortest wait sees it.
    if (raise) {
      try {
        THREAD_IsDone(busy, 0.001f);
        ADD_FAILURE() << "the alert of the running call was not carried back";
      } catch (const XException& e) {
        EXPECT_EQ(e.c1_, "Could not finish.");
        EXPECT_EQ(e.line_, 7);
      }
    } else {
      EXPECT_EQ(THREAD_IsDone(busy, 0.001f), 1);
      EXPECT_EQ(THREAD_DoneValue(busy), 9);
    }
    EXPECT_EQ(THREAD_IsDone(queued, 0.001f), 0) << "the queued call ran";
    EXPECT_EQ(THREAD_DoneValue(queued), 0);
    THREAD_Cleanup(busy);
    THREAD_Cleanup(queued);

    // Stopped: a new call runs on the caller, even disk work.
    g_submitter = PLAT_current_thread_id();
    const int later = THREAD_RunAsync(report_thread, 1, 1);
    EXPECT_EQ(THREAD_DoneValue(later), RAN_ON_CALLER + 1);
    THREAD_Cleanup(later);
  }

  // A new start is not stopped by anything the old one left in its queue.
  start_pool(1);
  const int after_restart = THREAD_RunAsync(triple_it, 5, 1);
  ASSERT_EQ(THREAD_IsDone(after_restart, 60.0f), 1);
  EXPECT_EQ(THREAD_DoneValue(after_restart), 15);
}

}  // namespace
