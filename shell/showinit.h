// The progress screen shown during start-up and long loads.
#pragma once
#include <string>

// Draws the progress screen with init_string as its current line and presents it, when a window
// change has allowed it (plot_init_lights) and the context exists; the line is recorded either
// way.
void MACIBM_showinit(const std::string& init_string);

// Progress lines drawn since start; never reset. The bar is full after this many.
extern int counter_now;
inline constexpr int PROGRESS_LINES_TO_FILL = 100;

// The bar runs along the bottom of the screen from x 8 to 1016; the fill ends here for the
// progress line drawn while counter_now holds `counter` (at least 2 % of the way, at most all).
inline constexpr float PROGRESS_BAR_X1 = 8.0f;
inline constexpr float PROGRESS_BAR_X2 = 1016.0f;
float MACIBM_progress_fill_end(int counter);

// The last line shown and how many lines were shown since start (tests read them).
const std::string& MACIBM_showinit_last();
int MACIBM_showinit_count();

// Told of every progress line as it is recorded, before it is drawn (the region-load benchmark
// times the stretches between lines with it); null for none.
using showinit_watcher_fn = void (*)(const std::string& line);
void MACIBM_set_showinit_watcher(showinit_watcher_fn watcher);
