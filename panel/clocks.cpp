// Clocks, timers and chronometers.
#include "panel/clocks.h"

#include <cmath>
#include <limits>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "panel/clocks_internal.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_text.h"

namespace {

// Draws the clocks, timers and chronometer of the current instrument slot and runs their buttons.
// Each handler checks ins_type, takes clicks, which change the shared timer in mnw or ck_statics,
// and then draws from the state just changed, so a click shows in the same frame. Buttons are
// handled before the power test and work unpowered, while digit windows need ins_esys. The
// arithmetic sits in pure functions that turn seconds or day numbers into hand angles or digit
// pairs, which the handlers pass on to the plot calls.
clock_statics_struct ck_statics{1, 0, 0.0f};

// The digit strip of every timer window holds two rows.
constexpr float ck_kRows = 2.0f;
// The chronometer's four buttons are 24 pixels square; the timers' two are 16.
constexpr float ck_kTimerHalf = 8.0f;

constexpr float ck_nan = std::numeric_limits<float>::quiet_NaN();

// One timer window: A, the colon and B.
void ck_window(float x_a, float x_colon, float x_b, float y, float a, float b) {
  NUM_plot_readout(x_a, y, a, 2, 0, ck_kRows);
  NUM_plot_cells(x_colon, y, ":", ck_kRows);
  NUM_plot_readout(x_b, y, b, 2, 0, ck_kRows);
}

// A button of the current slot: 1 in the frame it is clicked; *held 1 while the mouse button is
// down in it. Hovering shows the hand.
int ck_button(float x1, float y1, float x2, float y2, int* held) {
  *held = 0;
  // By now *held is already 0, so a caller may reuse one variable for several buttons without
  // carrying over an earlier press.
  if (!in_ins_box(x1, y1, x2, y2)) return 0;
  mnw.cursor_type = CURSOR_HAND;
  *held = mnw.now_dragging ? 1 : 0;
  return mnw.mouse_clicked ? 1 : 0;
}

}  // namespace

clock_statics_struct& CLOCK_statics() { return ck_statics; }

// Works in double and takes whole hours and minutes off before scaling, so each hand keeps only
// its own remainder. For 49530 s (13:45:30) h is 13.7583, which gives 412.75 degrees; m is 45.5,
// which gives 273; sec is 30, which gives 180.
clock_hands_struct CLOCK_hands(float t) {
  if (!std::isfinite(t)) return {0.0f, 0.0f, 0.0f};
  const double s = t;
  const double h = s / 3600.0;
  const double m = s / 60.0 - 60.0 * std::trunc(h);
  const double sec = s - 3600.0 * std::trunc(h) - 60.0 * std::trunc(m);
  return {static_cast<float>(30.0 * h), static_cast<float>(6.0 * m), static_cast<float>(6.0 * sec)};
}

// Integer division picks the month: day 59 gives month 2 and day 30, day 60 gives month 3 and day
// 1, and day 364 gives month 13 and day 5.
void CLOCK_date(int day, int* month, int* day_of_month) {
  *month = day / 30 + 1;
  *day_of_month = day - 30 * (*month - 1) + 1;
}

int TIMER_mode_click(int mode, int type) {
  int next = mode + 1;
  // A stored mode outside the range also lands on 0 here. For type 168 a click in mode 3 goes 4,
  // 0, then 1; for type 171 it stops at 0.
  if (next > 3 || next < 0) next = 0;
  if (next == 0 && type != 171) next = 1;
  return next;
}

void TIMER_start_stop_reset(int* running, float* timr_time) {
  if (*running) {
    *running = 0;
  } else if (*timr_time == 0.0f) {
    *running = 1;
  } else {
    *timr_time = 0.0f;
  }
}

// The hours are truncated first and their minutes taken off, so 49530 s gives 13 and 45. The
// seconds are dropped, not rounded, so the window never shows 60 minutes for a positive time.
void TIMER_hours_minutes(float t, float* a, float* b) {
  if (!std::isfinite(t)) {
    *a = *b = ck_nan;
    return;
  }
  const double h = std::trunc(static_cast<double>(t) / 3600.0);
  *a = static_cast<float>(h);
  *b = static_cast<float>(std::trunc(static_cast<double>(t) / 60.0 - 60.0 * h));
}

// Truncates like TIMER_hours_minutes, one unit down: 125.7 s gives 2 and 5. The minutes are not
// reduced by hours, so 3599 s gives 59 and 59.
void TIMER_minutes_seconds(float t, float* a, float* b) {
  if (!std::isfinite(t)) {
    *a = *b = ck_nan;
    return;
  }
  const double m = std::trunc(static_cast<double>(t) / 60.0);
  *a = static_cast<float>(m);
  *b = static_cast<float>(std::trunc(static_cast<double>(t) - 60.0 * m));
}

void update_clock() {
  if (ins_type != 166 && ins_type != 167) {
    PANEL_type_alert("Bad clock type!", "p_standard_8", __LINE__);
    return;
  }
  const clock_hands_struct h = CLOCK_hands(mnw.locl_time);
  plot_ins_overlay(0.0f, 0.0f, h.hour, 2, 3, 0, 1, 1);
  plot_ins_overlay(0.0f, 0.0f, h.minute, 1, 3, 0, 1, 1);
  plot_ins_overlay(0.0f, 0.0f, h.second, 0, 3, 0, 1, 1);
}

void update_timer() {
  const int type = ins_type;
  float dx = 0.0f, y = 0.0f, y_text = 0.0f;
  switch (type) {
    case 168: dx = 16.0f, y = -15.0f, y_text = 6.0f; break;
    case 169: dx = 13.0f, y = -11.0f, y_text = 6.0f; break;
    case 170: dx = 15.0f, y = -22.0f, y_text = 9.0f; break;
    case 171: dx = 12.0f, y = -22.0f, y_text = 5.0f; break;
    default:
      PANEL_type_alert("Bad timer type!", "p_standard_8", __LINE__);
      return;
  }
  int& mode = ck_statics.mode;
  // The buttons work with or without power.
  int held_mode = 0, held_run = 0;
  const float h = ck_kTimerHalf;
  if (ck_button(-dx - h, y - h, -dx + h, y + h, &held_mode)) mode = TIMER_mode_click(mode, type);
  // A click also switches the window to elapsed time, so its effect on the timer is visible
  // whatever mode was showing. It acts on the timer at once, even when another mode was on
  // display.
  if (ck_button(dx - h, y - h, dx + h, y + h, &held_run)) {
    mode = 3;
    TIMER_start_stop_reset(&mnw.timer_running, &mnw.timr_time);
  }
  plot_ins_overlay(-dx, y, 0.0f, held_mode ? 1 : 0, 4, 0, 0, 0);
  plot_ins_overlay(dx, y, 0.0f, held_run ? 3 : 2, 4, 0, 0, 0);
  if (!ins_esys) return;

  if (type == 170) plot_ins_overlay(0.0f, 2.0f, 0.0f, mode, 3, 1, 0, 2);
  if (type == 171) plot_ins_overlay(0.0f, -5.0f, 0.0f, mode, 4, 1, 0, 2);
  float a = 0.0f, b = 0.0f;
  // Both buttons have been handled by now, so the window follows a mode changed in this very
  // frame.
  switch (mode) {
    case 0: TIMER_hours_minutes(mnw.zulu_time, &a, &b); break;
    case 1: TIMER_hours_minutes(mnw.locl_time, &a, &b); break;
    case 2: {
      int month = 0, day = 0;
      CLOCK_date(mnw.locl_date_jan1, &month, &day);
      a = static_cast<float>(month), b = static_cast<float>(day);
      break;
    }
    default: TIMER_minutes_seconds(mnw.timr_time, &a, &b); break;
  }
  ck_window(-14.0f, -2.0f, 3.0f, y_text, a, b);
}

void update_HM_chrono() {
  if (ins_type != 172) {
    PANEL_type_alert("Bad chrono type!", "p_standard_8", __LINE__);
    return;
  }
  int held = 0;
  // Top left: held, the elapsed time stays at 0 (running or not).
  ck_button(-49.0f, 22.0f, -25.0f, 46.0f, &held);
  if (held) mnw.timr_time = 0.0f;
  plot_ins_overlay(-37.0f, 34.0f, 0.0f, held ? 5 : 4, 8, 0, 0, 0);
  // Top right: held, the time window shows the date for three seconds more.
  ck_button(25.0f, 22.0f, 49.0f, 46.0f, &held);
  // Renewed in every frame the button is held, so the three seconds count from its release.
  if (held) ck_statics.date_timeout = mnw.totl_time + 3.0f;
  plot_ins_overlay(37.0f, 34.0f, 0.0f, held ? 7 : 6, 8, 0, 0, 0);
  // Bottom left: run or stop.
  if (ck_button(-46.0f, -52.0f, -22.0f, -28.0f, &held))
    mnw.timer_running = mnw.timer_running ? 0 : 1;
  plot_ins_overlay(-34.0f, -40.0f, 0.0f, mnw.timer_running ? 1 : 0, 8, 0, 0, 0);
  // Bottom right: UTC or local time.
  if (ck_button(22.0f, -52.0f, 46.0f, -28.0f, &held))
    ck_statics.time_is_GMT = ck_statics.time_is_GMT ? 0 : 1;
  plot_ins_overlay(34.0f, -40.0f, 0.0f, 2 + (ck_statics.time_is_GMT ? 1 : 0), 8, 0, 0, 0);

  if (ins_esys) {
    float a = 0.0f, b = 0.0f;
    // The comparison is strict, so the initial timeout of 0 shows the time of day from a total
    // time of 0 on.
    if (mnw.totl_time < ck_statics.date_timeout) {
      int month = 0, day = 0;
      CLOCK_date(mnw.locl_date_jan1, &month, &day);
      a = static_cast<float>(month), b = static_cast<float>(day);
    } else {
      TIMER_hours_minutes(ck_statics.time_is_GMT ? mnw.zulu_time : mnw.locl_time, &a, &b);
    }
    ck_window(-11.0f, -1.0f, 3.0f, 15.0f, a, b);
    TIMER_minutes_seconds(mnw.timr_time, &a, &b);
    ck_window(-11.0f, -1.0f, 3.0f, -18.0f, a, b);
  }
  // The sweep second hand turns once a minute of elapsed time, powered or not.
  const float t = mnw.timr_time;
  // Six degrees a second, not wrapped: 90 s gives 540 degrees, one and a half turns. A time that
  // is not finite parks the hand at twelve.
  plot_ins_overlay(0.0f, 0.0f, std::isfinite(t) ? 6.0f * t : 0.0f, 0, 3, 0, 1, 1);
}
