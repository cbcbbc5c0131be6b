// Views 1 and 2 of the body editor: the body's points seen from the top, the side and the bottom
// (view 1, over optional pictures in texture slots 336 and 337) or along its axis from the front
// and the back (view 2), with single vertices picked and dragged in those projections.
// Main thread only.
#pragma once

struct veh_part_struct;

// The picked vertex, kept for the program's run and checked against the body before every use.
struct body_outline_state_struct {
  int v_sel = 0, s_sel = 0, r_sel = 0;
  int did_drag = 0;
};
extern body_outline_state_struct g_body_outline;

inline constexpr int BODY_TEX_TOP = 336, BODY_TEX_SIDE = 337;

struct body_plot_struct {
  int v;  // 1 top / front, 2 side / back, 3 bottom
  float y_os, x_os, plot_dy, plot_x1, plot_x2;
  int title;
};
// Plot v (1..3 in view 1, 1..2 in view 2).
body_plot_struct body_plot(int view, int v);
inline int body_plot_count(int view) { return view == 1 ? 3 : 2; }

// The body's extents this frame; a body with every point on the axis gets vrt_hi 1 so the scale
// stays bounded.
struct body_extents_struct {
  float lon_lo = 0.0f, lon_hi = 0.0f, vrt_hi = 0.0f;
};
body_extents_struct body_outline_extents(const veh_part_struct& part);
float body_outline_scale(int view, const body_plot_struct& plot, const body_extents_struct& e,
                         float zoom);

// Whether point r of station s is drawn in plot v of the view.
bool body_point_in_plot(int view, int v, int s, int r, int sdim, int rdim);
// Its window position (pan included).
void body_screen_point(int view, const body_plot_struct& plot, const veh_part_struct& part, int s,
                       int r, float scale, const body_extents_struct& e, float* px, float* py);

// The drawn point nearest to (mx, my) over every plot of the view becomes the picked vertex.
void body_outline_pick(int view, const veh_part_struct& part, float zoom, float mx, float my);
// The picked vertex moved to the mouse in plot `plot` (its mirror follows); nothing when the pick
// does not lie within the body.
void body_outline_drag(int view, const body_plot_struct& plot, veh_part_struct* part, float zoom,
                       float mx, float my, bool double_click);
// Every point of station s (every station for s -1) takes the z of its point 0, as one undoable
// command; a station outside the body is left alone.
void body_reset_station_offsets(veh_part_struct* part, int s);
void body_reset_all_stations(veh_part_struct* part);

// Draws and edits view 1 or 2 of `part`; tab_dy is the window's own tab rows.
void BODY_outline_update(veh_part_struct* part, int view, float tab_dy);
