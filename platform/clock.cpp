// Monotonic clocks over CLOCK_MONOTONIC and the calendar, each with its substitute seam.
#include "platform/clock.h"
#include "platform/plat_test_seams.h"

#include <time.h>

#include <atomic>

static int64_t now_ns() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Taken during static start-up so "since program start" holds even for the first caller.
static const int64_t g_start_ns = now_ns();

static int64_t since_start_ns() {
  // A caller from another module's static initialiser may run before g_start_ns is set.
  static const int64_t start = g_start_ns ? g_start_ns : now_ns();
  return now_ns() - start;
}

// Constant-initialised, so a caller during static start-up already sees null.
static std::atomic<double (*)()> g_substitute{nullptr};

double PLAT_monotonic_seconds() { return static_cast<double>(since_start_ns()) * 1e-9; }

double PLAT_seconds() {
  double (*now)() = g_substitute.load(std::memory_order_acquire);
  return now ? now() : PLAT_monotonic_seconds();
}

int64_t PLAT_ticks_us() { return since_start_ns() / 1000; }

void PLAT_set_clock(double (*now)()) { g_substitute.store(now, std::memory_order_release); }

static std::atomic<plat_calendar_struct (*)(bool)> g_calendar{nullptr};

plat_calendar_struct PLAT_calendar(bool utc) {
  if (plat_calendar_struct (*now)(bool) = g_calendar.load(std::memory_order_acquire))
    return now(utc);
  const time_t t = time(nullptr);
  tm parts{};
  if (!(utc ? gmtime_r(&t, &parts) : localtime_r(&t, &parts))) return {};
  plat_calendar_struct c;
  c.year = parts.tm_year + 1900;
  c.month = parts.tm_mon + 1;
  c.day = parts.tm_mday;
  c.hour = parts.tm_hour;
  c.minute = parts.tm_min;
  c.second = parts.tm_sec;
  return c;
}

void PLAT_set_calendar(plat_calendar_struct (*now)(bool utc)) {
  g_calendar.store(now, std::memory_order_release);
}

static std::atomic<void (*)(double)> g_sleep{nullptr};

void PLAT_sleep_seconds(double s) {
  if (void (*sleep)(double) = g_sleep.load(std::memory_order_acquire)) {
    sleep(s);
    return;
  }
  if (!(s > 0.0)) return;
  timespec ts;
  ts.tv_sec = static_cast<time_t>(s);
  ts.tv_nsec = static_cast<long>((s - static_cast<double>(ts.tv_sec)) * 1e9);
  // Resumed after a signal for the time that is left.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void PLAT_set_sleep(void (*sleep)(double s)) { g_sleep.store(sleep, std::memory_order_release); }
