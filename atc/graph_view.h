// The graph of the data window's second tab: the recorder's five slots (atc/data_router.h) drawn
// as curves on a five-second time window that the mouse scrolls, with a vertical zoom, a cursor
// that reads the values out under the legends, and a visibility box per curve.
//
// Each frame scans the 5 x 8 x 1800 samples twice (once for the ranges, once for the curves) and
// allocates nothing. Main thread only.
#pragma once
#include "atc/data_router.h"
#include "core/data_struct.h"

// The view's state, kept from frame to frame for the run.
struct graph_view_struct {
  float x_lo = 0.0f, x_hi = 0.0f, y_lo = 0.0f, y_hi = 0.0f;  // the plot rectangle
  float y_c = 0.0f;                                         // the zero line
  float left_time = 0.0f;  // record time at the plot's left edge
  float rel_time = 0.0f;   // the cursor's offset from the left edge, 0 .. d_t
  float look_time = 0.0f;  // the cursor's record time
  float d_t = 5.0f;        // the width of the time window, seconds
  float zoom = 1.0f;       // vertical zoom, 1 .. 999
  int show[DATA_GRAPH_SLOTS][DATA_POSITIONS];  // curve visible

  graph_view_struct() {
    for (auto& slot : show)
      for (int& s : slot) s = 1;
  }
};
extern graph_view_struct grf_view;

// The curve colours (palette indices) of positions 0..7, also those of the legend.
inline constexpr int GRAPH_COLORS[DATA_POSITIONS] = {53, 58, 44, 43, 65, 45, 48, 63};

// One frame of the graph view inside the open window (mnw.win_dx by mnw.win_dy), reading the
// mouse from mnw.mx, mnw.my and the frame period from mnw.prd_UI.
void draw_graph_view();

// The record's time range over all samples that hold a value (mintime 9.9e9 and maxtime 0 when
// there is none) and each slot's scale: the largest magnitude, at least 1.
struct graph_range_struct {
  float mintime, maxtime;
  float maxdata[DATA_GRAPH_SLOTS];
};
graph_range_struct GRAPH_scan_range();
