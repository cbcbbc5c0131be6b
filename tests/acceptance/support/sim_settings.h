// The simulator's Settings menu as a person works it (the warnings and the data output windows),
// and the data file "Data.out" the ticked sets are written to.
#pragma once
#include <string>
#include <vector>

#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/x_session.h"

// Clicks (or only moves the pointer to) x, y and waits until `answer` has changed: most of it for
// a menu dropping or a window opening or closing, a part of it for a box's tick.
inline constexpr double kAccMostSame = 0.5, kAccTickSame = 0.95;
bool ACC_act_and_see(acc_run_struct& run, int x, int y, bool click, const acc_box_struct& answer,
                     const std::string& what, double same_below = kAccMostSame);

// Settings > the item at screen row `item_y`, seen open once `window` has changed.
bool ACC_settings_item(acc_run_struct& run, int item_y, const acc_box_struct& window,
                       const std::string& what);

// Settings > Warnings...: "warn of a low frame rate" cleared, so no advisory takes the keys on a
// slow machine; the window closed by its close box.
bool ACC_frame_rate_warning_off(acc_run_struct& run);

// A box of the data window's grid, the file's box of a set, by its centre on the screen. The grid
// stands in columns (sets 0, 30, 63 and 95 at their heads, the file's boxes at x 78, 318, 558 and
// 798), its rows 18 pixels apart from y 668 down, with a blank row before sets 2, 4, 7, 10, 13,
// 18, 23, ... and 99, 101, 105, 108.
struct acc_point_struct {
  int x, y;
};
// Settings > Data Output...: the given sets' file boxes ticked in the order given (the pointer's
// help covers the rows below it, so the lower rows come first), then the window closed.
bool ACC_tick_for_file(acc_run_struct& run, const std::vector<acc_point_struct>& boxes);

// "Data.out": a heading line of names with units ("_Vind,_kias"), then a line of values for each
// tenth of a second, both with " | " between the columns. A new heading starts the rows afresh.
struct acc_data_struct {
  std::vector<std::string> names;
  std::vector<std::vector<double>> rows;
  // The column of `name`, or -1; the blanks that pad the names ('_') do not count.
  int column(const std::string& name) const;
};
acc_data_struct ACC_read_data(const std::string& text);
