// The controller dialogue's grid of requests (atc.menu_up, atc.menu_level, the selection
// atc.sel_i, atc.sel_j). Main thread.
#pragma once

// Draws the grid; with 1 issues the selected request. Until the dialogue is built this only
// notes its call ("plot_atc_options" with the argument) while stand-in recording is on.
void plot_atc_options(int is_clicked);
