// Clocks, timers and chronometers: the analogue clocks (166, 167) turn their hands to the local
// time; the digital timers and chronometers (168-172) show the time of day, the date or the
// simulator's one elapsed-time timer (mnw.timr_time, mnw.timer_running), which their buttons
// start, stop and clear. The timer's display mode and the chronometer's UTC and date flags are
// shared by every instrument of their handler and live for the program's life. Main thread,
// inside the panel pass.
#pragma once

// Types 166-167.
void update_clock();
// Types 168-171.
void update_timer();
// Type 172.
void update_HM_chrono();

// ---- pure pieces ------------------------------------------------------------------------------

// The hand angles (degrees, clockwise from twelve) for a time of day of t seconds: the hour hand
// turns once in 12 hours (30 degrees an hour, past 360 in the afternoon), the minute and second
// hands once an hour and once a minute. A time that is not finite leaves every hand at 0.
struct clock_hands_struct {
  float hour, minute, second;
};
clock_hands_struct CLOCK_hands(float t);

// The date shown for day `day` of the year (0 = 1 January) in months of 30 days: days 360-364
// fall in a thirteenth month.
void CLOCK_date(int day, int* month, int* day_of_month);

// The digital timer's display mode after a click on its mode button: the next of 0 UTC, 1 local
// time, 2 date, 3 elapsed time; every type but 171 skips UTC.
int TIMER_mode_click(int mode, int type);

// A click on a start/stop/reset button: a running timer stops, a stopped one at exactly 0 starts,
// a stopped one with time on it is cleared. With the chronometer's buttons and the world step:
//
//   state                 event                               next
//   stopped at 0          start/stop/reset click              running
//   running               start/stop/reset click, run toggle  stopped, time kept
//   stopped, time > 0     start/stop/reset click              stopped at 0
//   stopped, time > 0     run toggle (172)                    running from the kept time
//   any                   reset held (172), each frame        time 0, running or not as before
//   running               3600 s pass (world step)            wraps to 0, keeps running
void TIMER_start_stop_reset(int* running, float* timr_time);

// The two numbers a window shows, as whole values: hours and minutes of a time of day in seconds,
// or minutes and seconds of the elapsed time. A time that is not finite gives NaN for both, which
// the digit readout shows blank.
void TIMER_hours_minutes(float t, float* a, float* b);
void TIMER_minutes_seconds(float t, float* a, float* b);
