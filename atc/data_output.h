// Data output, as the window switch, the world step and the overlay use it.
// in_out_dat is the single entry to the data-set catalogue (atc/data_sets.h) and its router
// (atc/data_router.h). The shell reaches these through shell/program_hooks.h, the flight model
// through flightmodel/state/fm_hooks.h and the overlay through render/render_hooks.h; the
// simulator binds them.
#pragma once
#include <string>

#include "atc/data_file.h"  // set_dataoutput_params, which the window switch and flight start call

// Routes data set `set` in mode `kind` with the mode's argument `row`:
//   0 apply the received row held in v1_global_rcv..v8_global_rcv (row 0)
//   1 build UDP row `row` of net_data       2 write the set's values to the data file
//   3 write the set's file headings         4 store a graph sample in graph slot `row`
//   5 draw the graph legend at x = row      6 draw the values in screen row `row`
//   7 draw the headings of screen row `row` 8 draw the description at x * 1000 + y = row
// A set outside 0..112 does nothing in any mode; another mode for an existing set is the
// program's own error (fatal alert).
void in_out_dat(int kind, int set, int row);
