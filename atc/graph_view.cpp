// The data window's graph of the recorded sets.
#include "atc/graph_view.h"

#include <algorithm>
#include <cmath>

#include "atc/data_output.h"
#include "core/helpers.h"
#include "core/mnw_struct.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "core/stl_struct.h"
#include "shell/text_ids.h"

graph_view_struct grf_view;

namespace graph_view_local {

constexpr int PANEL_STYLE = 15;
constexpr int BAR_STYLE = 9;
constexpr int AXIS_COLOR = 38;
constexpr int LINE_COLOR = 40;
constexpr int NUMBER_FONT = 101;
constexpr float NO_TIME = 9.9e9f;
// The cursor's time (five digits, one decimal, pitch 6): the cell of its sign before it, its
// cells and its point's room after.
constexpr float LOOK_SIGN_DX = 6.0f;
constexpr float LOOK_DX = 5 * 6.0f + 3.0f;

bool holds_value(float v) { return std::fabs(v - DATA_EMPTY) > 0.01f; }

// The screen x of a time offset from the left edge, held inside the plot.
float time_x(const graph_view_struct& g, float t) {
  const float x = g.x_lo + t * (g.x_hi - g.x_lo) / g.d_t;
  return std::clamp(x, g.x_lo, g.x_hi);
}

}  // namespace graph_view_local

graph_range_struct GRAPH_scan_range() {
  using namespace graph_view_local;
  graph_range_struct r{NO_TIME, 0.0f, {}};
  for (int s = 0; s < DATA_GRAPH_SLOTS; ++s) {
    float top = 1.0f;
    for (int k = 0; k < DATA_POSITIONS; ++k) {
      const float* v = grf_data[s][k];
      for (int j = 0; j < DATA_GRAPH_SAMPLES; ++j) {
        if (!holds_value(v[j])) continue;
        r.mintime = std::min(r.mintime, grf_time[j]);
        r.maxtime = std::max(r.maxtime, grf_time[j]);
        top = std::max(top, std::fabs(v[j]));
      }
    }
    r.maxdata[s] = top;
  }
  return r;
}

void draw_graph_view() {
  using namespace graph_view_local;
  graph_view_struct& g = grf_view;
  g.x_lo = 10.0f;
  g.x_hi = mnw.win_dx - 10.0f;
  g.y_lo = 152.0f;
  g.y_hi = mnw.win_dy - 62.0f;
  g.y_c = (g.y_hi + 152.0f) * 0.5f;
  float x2 = 0.0f, y2 = 0.0f;
  BTN_subwin(0.0f, PANEL_STYLE, g.x_lo, g.y_lo, g.x_hi - g.x_lo, g.y_hi - g.y_lo, "", x2, y2);

  graph_range_struct r = GRAPH_scan_range();
  // Nothing recorded yet: the time axis starts at zero, not at the scan's "no time" mark.
  if (r.mintime > r.maxtime) r.mintime = r.maxtime = 0.0f;

  if (mnw.my >= g.y_lo && mnw.my <= g.y_hi) {
    g.rel_time = std::clamp((mnw.mx - g.x_lo) / (g.x_hi - g.x_lo) * g.d_t, 0.0f, g.d_t);
    // Ten seconds of record per second held beside the plot.
    if (mnw.mx < g.x_lo) g.left_time -= 10.0f * mnw.prd_UI;
    if (mnw.mx > g.x_hi) g.left_time += 10.0f * mnw.prd_UI;
  }
  const float left_hi = std::max(r.mintime, r.maxtime - g.d_t);
  g.left_time = std::clamp(g.left_time, r.mintime, left_hi);
  g.look_time = std::clamp(g.left_time + g.rel_time, r.mintime, std::max(r.mintime, r.maxtime));

  BTN_flt_range(975.0f, 80.0f, g.zoom, 3, 0, 1.0f, 999.0f, stl.text[TXT_DAT_ZOOM]);
  BTN_flt_range(955.0f, 30.0f, g.left_time, 5, 0, r.mintime, left_hi, stl.text[TXT_DAT_LEFT_TIME]);
  g.zoom = std::clamp(g.zoom, 1.0f, 999.0f);  // a damaged value included
  g.look_time = std::clamp(g.left_time + g.rel_time, r.mintime, std::max(r.mintime, r.maxtime));

  // The time axis: whole seconds on the upper bar, the cursor's time on the lower.
  const float bar_x = time_x(g, g.d_t * 0.5f);
  const float bar_dx = time_x(g, g.d_t) - time_x(g, 0.0f) + 20.0f;
  BTN_frame1(BAR_STYLE, bar_x, 133.0f, bar_dx, 0);
  BTN_frame1(BAR_STYLE, bar_x, 118.0f, bar_dx, 0);
  for (int t = 1; t < static_cast<int>(g.d_t); ++t)
    OGL_number(AXIS_COLOR, time_x(g, static_cast<float>(t)) - 15.0f, 130.0f,
               g.left_time + static_cast<float>(t), 5, 0, NUMBER_FONT);
  // The cursor's time under the cursor, kept on the bar at either end of the plot.
  const float look_x = std::clamp(time_x(g, g.rel_time) - 15.0f, g.x_lo + LOOK_SIGN_DX,
                                  g.x_hi - LOOK_DX);
  OGL_number(AXIS_COLOR, look_x, 115.0f, g.look_time, 5, 1, NUMBER_FONT);

  OGL_line(LINE_COLOR, 1.0f, g.x_lo, g.y_c, g.x_hi, g.y_c);
  const float cursor_x = time_x(g, g.rel_time);
  OGL_line(LINE_COLOR, 0.5f, cursor_x, g.y_lo, cursor_x, g.y_hi);

  // The curves. The step from the newest sample to the oldest goes back in time and is skipped.
  const float lo = g.left_time, hi = g.left_time + g.d_t;
  const float y_bottom = g.y_lo + 2.0f, half_span = ((g.y_hi - 2.0f) - y_bottom) * 0.5f;
  int cursor_j = -1;
  OGL_scissors(g.x_lo, g.y_lo, g.x_hi - g.x_lo, g.y_hi - g.y_lo);
  for (int s = 0; s < DATA_GRAPH_SLOTS; ++s) {
    const float scale = g.zoom / r.maxdata[s];
    for (int k = 0; k < DATA_POSITIONS; ++k) {
      const float* v = grf_data[s][k];
      for (int j = 0; j < DATA_GRAPH_SAMPLES; ++j) {
        if (!holds_value(v[j])) continue;
        const int n = j + 1 == DATA_GRAPH_SAMPLES ? 0 : j + 1;
        const float tj = grf_time[j], tn = grf_time[n];
        if (!(tj >= lo && tj <= hi && tn >= lo && tn <= hi && tj < tn)) continue;
        if (g.show[s][k])
          OGL_line(GRAPH_COLORS[k], 1.0f, time_x(g, tj - lo), y_bottom + (v[j] * scale + 1.0f) * half_span,
                   time_x(g, tn - lo), y_bottom + (v[n] * scale + 1.0f) * half_span);
        if (tj <= g.look_time && g.look_time <= tn) cursor_j = j;
      }
    }
  }
  OGL_scissors_end();

  // The legends, one panel per graphed set in set order, with the values under the cursor.
  int s = 0;
  for (int set = 0; set < DATA_SET_COUNT && s < DATA_GRAPH_SLOTS; ++set) {
    if (!mnw.Bgraf[set]) continue;
    const float x = 56.0f + 175.0f * static_cast<float>(s);
    BTN_frame2(PANEL_STYLE, x - 8.0f, 10.0f, 128.0f, 92.0f, "");
    in_out_dat(5, set, static_cast<int>(x));
    if (cursor_j >= 0) {
      for (int k = 0; k < DATA_POSITIONS; ++k) {
        const float value = grf_data[s][k][cursor_j];
        if (!holds_value(value)) continue;
        const float box_x = k % 2 == 0 ? x - 20.0f : x + 135.0f;
        BTN_bool(box_x, 83.0f - 10.0f * static_cast<float>(k), g.show[s][k], "", 0);
        OGL_number(GRAPH_COLORS[k], x + 42.0f, 85.0f - 10.0f * static_cast<float>(k), value, 5,
                   dec_needed(value), NUMBER_FONT);
      }
    }
    ++s;
  }
}
