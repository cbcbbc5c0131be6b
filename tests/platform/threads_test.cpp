// Threads, ids, processor count and the synchronisation primitives.
#include "platform/plat_test_seams.h"
#include "platform/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

namespace {

// Shared with the thread functions, which take only an int. Each test resets what it uses.
plat_event_class g_release;
// Set by wait_for_release as its last act, the one sign of its end when nobody can join it.
plat_event_class g_finished;
// Written by the started thread and read by the test, hence atomic. PLAT_NO_THREAD means that
// nothing has been recorded yet.
std::atomic<plat_thread_id> g_seen_id{PLAT_NO_THREAD};

// Doubling the argument shows in one number that it arrived and that the return value came back.
int record_id_and_double(int arg) {
  g_seen_id = PLAT_current_thread_id();
  return arg * 2;
}

// The time-out only keeps a lost release from hanging the run. The wait's result is ignored, so
// the argument comes back either way.
int wait_for_release(int arg) {
  g_release.wait_ms(60000);
  g_finished.set();
  return arg;
}

TEST(PlatThreads, StartRunsOnAnotherThreadAndJoinGivesTheResult) {
  const struct {
    const char* name;
    int arg;
    int expected;
  } cases[] = {{"zero", 0, 0}, {"positive", 21, 42}, {"negative", -5, -10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the id recorded by the case before would satisfy the checks below.
    g_seen_id = PLAT_NO_THREAD;
    plat_thread_class thread;
    ASSERT_TRUE(thread.start(record_id_and_double, c.arg));
    EXPECT_TRUE(thread.held());
    // No case expects 12345, so a join that forgets to write the result is noticed.
    int result = 12345;
    ASSERT_TRUE(thread.join(60000, &result));
    EXPECT_EQ(result, c.expected);
    EXPECT_FALSE(thread.held());
    EXPECT_NE(g_seen_id.load(), PLAT_NO_THREAD);
    EXPECT_NE(g_seen_id.load(), PLAT_current_thread_id());
  }
}

TEST(PlatThreads, IdsAreStablePerThreadAndDistinctAcrossThreads) {
  plat_thread_id main_id = PLAT_current_thread_id();
  EXPECT_NE(main_id, PLAT_NO_THREAD);
  EXPECT_EQ(PLAT_current_thread_id(), main_id);

  std::set<plat_thread_id> ids{main_id};
  // Each thread is joined before the next one starts, which is when a system may hand out an old
  // thread id again. The ids must therefore not be recycled: a repeated one makes the insert
  // report false.
  for (int i = 0; i < 4; ++i) {
    plat_thread_class thread;
    ASSERT_TRUE(thread.start(record_id_and_double, i));
    ASSERT_TRUE(thread.join(60000));
    EXPECT_TRUE(ids.insert(g_seen_id.load()).second) << "id reused: " << g_seen_id.load();
  }
  EXPECT_EQ(ids.count(PLAT_NO_THREAD), 0u);
}

TEST(PlatThreads, JoinTimesOutWhileRunningAndSucceedsOnceReleased) {
  g_release.reset();
  g_finished.reset();
  plat_thread_class thread;
  ASSERT_TRUE(thread.start(wait_for_release, 7));
  // The refused start must leave the running thread alone; the result 7 below, not 8, shows that
  // it did.
  EXPECT_FALSE(thread.start(wait_for_release, 8)) << "one object holds one thread";
  // The event is still unset, so the thread cannot have ended. A timed-out join keeps the thread,
  // and it can be joined later.
  EXPECT_FALSE(thread.join(0));
  EXPECT_FALSE(thread.join(5));
  EXPECT_TRUE(thread.held());

  g_release.set();
  int result = 0;
  ASSERT_TRUE(thread.join(60000, &result));
  EXPECT_EQ(result, 7);
  EXPECT_FALSE(thread.join(0)) << "nothing left to join";
}

TEST(PlatThreads, DetachedAndDroppedThreadsRunOnAlone) {
  for (bool drop_without_detach : {false, true}) {
    SCOPED_TRACE(drop_without_detach ? "object destroyed" : "detach");
    g_release.reset();
    g_finished.reset();
    {
      // The object dies at the end of this block while its thread still waits. A destructor that
      // joined would sit there until the thread's 60 second time-out, since the release comes only
      // afterwards.
      plat_thread_class thread;
      ASSERT_TRUE(thread.start(wait_for_release, 1));
      if (!drop_without_detach) {
        thread.detach();
        EXPECT_FALSE(thread.held());
        EXPECT_FALSE(thread.join(0));
      }
    }
    g_release.set();
    // This also makes sure that the old thread has left its wait before the next round resets the
    // same event.
    EXPECT_TRUE(g_finished.wait_ms(60000));
  }
}

TEST(PlatThreads, MovedThreadObjectKeepsTheThread) {
  g_release.reset();
  plat_thread_class a;
  ASSERT_TRUE(a.start(wait_for_release, 3));
  plat_thread_class b(std::move(a));
  EXPECT_FALSE(a.held());
  EXPECT_TRUE(b.held());
  g_release.set();
  int result = 0;
  ASSERT_TRUE(b.join(60000, &result));
  EXPECT_EQ(result, 3);
}

TEST(PlatThreads, ProcessorCountIsPositiveAndCanBeForced) {
  int system_count = PLAT_processor_count();
  EXPECT_GE(system_count, 1);
  // Zero and negative numbers force nothing and bring back the system's own count.
  const struct {
    int forced;
    int expected;
  } cases[] = {{1, 1}, {3, 3}, {64, 64}, {0, system_count}, {-2, system_count}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forced);
    PLAT_set_processor_count(c.forced);
    EXPECT_EQ(PLAT_processor_count(), c.expected);
  }
  // The forced count outlives the test, so it is taken off again.
  PLAT_set_processor_count(0);
}

// ---- mutex and condition ---------------------------------------------------------------------

plat_mutex_class g_count_mutex;
// Guarded by g_count_mutex while the adders run; the test reads it without the lock only after
// joining them.
long g_counted = 0;

int add_many(int times) {
  for (int i = 0; i < times; ++i) {
    // Locked anew for each increment so that the threads interleave. Unlocked, two of them could
    // read the same value and one increment would be lost.
    plat_lock_class lock(g_count_mutex);
    ++g_counted;
  }
  return 0;
}

TEST(PlatThreads, ScopedLockMakesIncrementsExact) {
  g_counted = 0;
  plat_thread_class threads[4];
  for (auto& t : threads) ASSERT_TRUE(t.start(add_many, 20000));
  // The test's own thread is the fifth adder, hence 5 * 20000 = 100000.
  add_many(20000);
  for (auto& t : threads) ASSERT_TRUE(t.join(60000));
  EXPECT_EQ(g_counted, 5 * 20000);
}

plat_mutex_class g_flag_mutex;
plat_condition_class g_flag_cond;
int g_flag = 0;

int raise_flag(int value) {
  plat_lock_class lock(g_flag_mutex);
  g_flag = value;
  // Signalled with the lock held, so the waiter gets on only when this function's scope ends.
  g_flag_cond.signal_all();
  return 0;
}

TEST(PlatThreads, ConditionWakesAWaiterThatHoldsTheLock) {
  g_flag = 0;
  plat_thread_class thread;
  {
    plat_lock_class lock(g_flag_mutex);
    // The lock is held, so the thread cannot signal before the wait has begun.
    ASSERT_TRUE(thread.start(raise_flag, 9));
    // The wait gives up the lock while it sleeps, or raise_flag could never get in. It may wake
    // without a signal, so the flag is checked again each time, and the round limit ends a loop
    // that would spin.
    for (int round = 0; round < 1000 && g_flag == 0; ++round) g_flag_cond.wait_ms(lock, 60000);
    EXPECT_EQ(g_flag, 9);
    g_flag_cond.wait_ms(lock, 0);  // a zero time-out returns at once, lock still held
    g_flag = 10;
  }
  ASSERT_TRUE(thread.join(60000));
  EXPECT_EQ(g_flag, 10);
}

// ---- semaphore -------------------------------------------------------------------------------

TEST(PlatSemaphore, CountsRaisesAndTakes) {
  plat_semaphore_class sem;
  EXPECT_EQ(sem.count(), 0);
  EXPECT_FALSE(sem.wait_ms(0)) << "starts at 0";
  EXPECT_FALSE(sem.wait_ms(5));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(sem.raise());
  EXPECT_EQ(sem.count(), 3);
  EXPECT_TRUE(sem.wait());
  EXPECT_TRUE(sem.wait_ms(0));
  EXPECT_TRUE(sem.wait_ms(60000));
  EXPECT_FALSE(sem.wait_ms(0));
  EXPECT_EQ(sem.count(), 0);
}

TEST(PlatSemaphore, RaisingPastTheMaximumFailsAndKeepsTheCount) {
  plat_semaphore_class sem;
  // Reaches the limit by raising one at a time; the literal 100000 below pins the constant's
  // value.
  for (int i = 0; i < PLAT_SEMAPHORE_MAX; ++i) ASSERT_TRUE(sem.raise()) << i;
  EXPECT_EQ(sem.count(), 100000);
  EXPECT_FALSE(sem.raise());
  EXPECT_EQ(sem.count(), 100000);
  EXPECT_TRUE(sem.wait());
  EXPECT_TRUE(sem.raise()) << "room again after one was taken";
  EXPECT_FALSE(sem.raise());
}

plat_semaphore_class g_sem;

int take_from_sem(int arg) { return g_sem.wait() ? arg : -1; }

TEST(PlatSemaphore, BlockedWaiterIsReleasedByARaiseFromAnotherThread) {
  plat_thread_class thread;
  ASSERT_TRUE(thread.start(take_from_sem, 5));
  // True whether the thread is already blocked or has not yet got to its wait: the count is 0, so
  // it cannot end.
  EXPECT_FALSE(thread.join(0));
  ASSERT_TRUE(g_sem.raise());
  int result = 0;
  ASSERT_TRUE(thread.join(60000, &result));
  EXPECT_EQ(result, 5);
  EXPECT_EQ(g_sem.count(), 0);
}

// ---- event -----------------------------------------------------------------------------------

TEST(PlatEvent, ManualResetStaysSetUntilReset) {
  plat_event_class event;
  const struct {
    const char* step;
    void (*action)(plat_event_class&);
    bool expected;
  } steps[] = {
      {"created unsignalled", [](plat_event_class&) {}, false},
      {"set", [](plat_event_class& e) { e.set(); }, true},
      {"still set after a wait", [](plat_event_class&) {}, true},
      {"set twice", [](plat_event_class& e) { e.set(); }, true},
      {"reset", [](plat_event_class& e) { e.reset(); }, false},
      {"set again", [](plat_event_class& e) { e.set(); }, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.action(event);
    EXPECT_EQ(event.wait_ms(0), s.expected);
    // The second wait tells the kinds of event apart: one that reset itself would have been used
    // up by the first.
    EXPECT_EQ(event.wait_ms(s.expected ? 60000 : 5), s.expected);
  }
}

plat_event_class g_wake;
plat_event_class g_woken;

int wait_for_wake(int) {
  bool ok = g_wake.wait_ms(60000);
  g_woken.set();
  return ok ? 1 : 0;
}

TEST(PlatEvent, SetReleasesEveryWaiter) {
  g_wake.reset();
  plat_thread_class threads[3];
  for (auto& t : threads) ASSERT_TRUE(t.start(wait_for_wake, 0));
  // A thread that reaches its wait after this still passes, because the event stays set.
  g_wake.set();
  for (auto& t : threads) {
    int result = 0;
    ASSERT_TRUE(t.join(60000, &result));
    EXPECT_EQ(result, 1);
  }
  EXPECT_TRUE(g_woken.wait_ms(0));
}

}  // namespace
