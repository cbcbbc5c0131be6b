// The outline views of the body editor.
#include "apps/hullcraft/body_outline.h"

#include <cmath>
#include <string>

#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "shell/btn_widgets.h"
#include "shell/dialog_opensave.h"
#include "shell/ogl_draw.h"
#include "shell/tman.h"
#include "shell/undo.h"

// Draws a body's points as flat outlines and lets one vertex at a time be picked, dragged or
// locked. On each call BODY_outline_update runs the buttons, picks on a click, then draws each
// plot and applies a drag to the plot that owns the pick. Picking, drawing and dragging share the
// same plot layout, extents and scale; body_outline_drag inverts body_screen_point, so a change to
// one needs the matching change in the other. The pick and the open undo command are remembered in
// g_body_outline between calls.
body_outline_state_struct g_body_outline;

namespace {

// A number outside the text table gives an empty caption instead of a read past its end.
std::string bol_text(int n) { return n >= 0 && n < STL_TEXTS ? stl.text[n] : std::string(); }
// The stored counts are held to the array sizes here, and the loops below rely on these two
// helpers for their bounds.
int bol_sdim(const veh_part_struct& p) { return intlim(p.s_dim, 0, ACF_PART_STATIONS); }
int bol_rdim(const veh_part_struct& p) { return intlim(p.r_dim, 0, ACF_PART_POINTS); }

// The plot number v_sel is not tested here; the update compares it with the plot being drawn.
bool bol_pick_valid(const veh_part_struct& p) {
  const body_outline_state_struct& o = g_body_outline;
  return o.s_sel >= 0 && o.s_sel < bol_sdim(p) && o.r_sel >= 0 && o.r_sel < bol_rdim(p);
}

}  // namespace

// y_os is a plot's centre line and plot_dy its half height. View 1 stacks three plots, the top one
// spanning 454 to 634; view 2 sets two side by side, at x 20 to 497 and 527 to 1004.
body_plot_struct body_plot(int view, int v) {
  body_plot_struct p{};
  p.v = v;
  if (view == 1) {
    static constexpr float y_os[4] = {0, 544, 340, 136};
    static constexpr int title[4] = {0, 415, 416, 417};
    p.y_os = y_os[intlim(v, 1, 3)];
    p.title = title[intlim(v, 1, 3)];
    p.x_os = 0.0f;
    p.plot_dy = 90.0f;
    p.plot_x1 = p.x_os + 20.0f;
    p.plot_x2 = p.x_os + 1004.0f;
  } else {
    p.y_os = 340.0f;
    p.x_os = v == 2 ? 507.0f : 0.0f;
    p.title = v == 2 ? 363 : 361;
    p.plot_dy = 294.0f;
    p.plot_x1 = p.x_os + 20.0f;
    p.plot_x2 = p.x_os + 497.0f;
  }
  return p;
}

body_extents_struct body_outline_extents(const veh_part_struct& part) {
  // The length range starts at 0 to 0, so it includes z 0 even when the body lies to one side:
  // points from z 2 to 10 give 0 to 10.
  body_extents_struct e;
  for (int s = 0; s < bol_sdim(part); ++s)
    for (int r = 0; r < bol_rdim(part); ++r) {
      const float* q = part.geo_xyz[s][r];
      e.lon_lo = fltmin2(e.lon_lo, q[2]);
      e.lon_hi = fltmax2(e.lon_hi, q[2]);
      e.vrt_hi = fltmax3(e.vrt_hi, std::fabs(q[0]), std::fabs(q[1]));
    }
  // Every point on the axis would make the scale unbounded: treat it as a body one foot high.
  if (!(e.vrt_hi > 0.0f)) e.vrt_hi = 1.0f;
  return e;
}

float body_outline_scale(int view, const body_plot_struct& plot, const body_extents_struct& e,
                         float zoom) {
  // Pixels per foot. In view 1, a half height of 3 allows 90 / 3 = 30 and a length of 41 allows
  // 984 / 41 = 24; the smaller, 24, fits both ways.
  const float vrt_scale = plot.plot_dy / e.vrt_hi;
  // View 2 does not show length, and a body of no length would divide by zero below.
  if (view != 1 || !(e.lon_hi > e.lon_lo)) return vrt_scale * zoom;
  const float lon_scale = (plot.plot_x2 - plot.plot_x1) / (e.lon_hi - e.lon_lo);
  return fltmin2(lon_scale, vrt_scale) * zoom;
}

bool body_point_in_plot(int view, int v, int s, int r, int sdim, int rdim) {
  if (s < 0 || s >= sdim || r < 0 || r >= rdim) return false;
  if (view == 1) {
    // With 16 points, plot 1 shows 0 to 3 and 13 to 15, plot 2 shows 8 to 15, and plot 3 shows 4
    // to 12.
    const int lo = rdim / 4, hi = (3 * rdim) / 4;
    if (v == 1) return r < lo || r > hi;
    if (v == 2) return r >= rdim / 2;
    return r >= lo && r <= hi;
  }
  // The middle station belongs to both plots: of 20 stations, number 10 is drawn in each.
  return v == 1 ? s <= sdim / 2 : s >= sdim / 2;
}

void body_screen_point(int view, const body_plot_struct& plot, const veh_part_struct& part, int s,
                       int r, float scale, const body_extents_struct& e, float* px, float* py) {
  const float* q = part.geo_xyz[s][r];
  if (view == 1) {
    *px = (q[2] - e.lon_lo) * scale + plot.plot_x1;
    // The bottom plot negates x, so it is the top plot turned over; the drag negates it back.
    const float up = plot.v == 1 ? q[0] : plot.v == 2 ? q[1] : -q[0];
    *py = plot.y_os + up * scale;
  } else {
    *px = plot.plot_x1 + q[0] * scale;
    *py = plot.y_os + q[1] * scale;
  }
  *px += stg.bod_osx;
  *py += stg.bod_osy;
}

void body_outline_pick(int view, const veh_part_struct& part, float zoom, float mx, float my) {
  const body_extents_struct e = body_outline_extents(part);
  const int sdim = bol_sdim(part), rdim = bol_rdim(part);
  // Apart from this starting value there is no limit on distance, so a click well away from the
  // body still picks its nearest point. On a tie the first point met wins.
  float mindist = 9999.0f;
  for (int v = 1; v <= body_plot_count(view); ++v) {
    const body_plot_struct plot = body_plot(view, v);
    const float scale = body_outline_scale(view, plot, e, zoom);
    for (int s = 0; s < sdim; ++s)
      for (int r = 0; r < rdim; ++r) {
        if (!body_point_in_plot(view, v, s, r, sdim, rdim)) continue;
        float px = 0.0f, py = 0.0f;
        body_screen_point(view, plot, part, s, r, scale, e, &px, &py);
        const float d = pythag(px - mx, py - my);
        if (d < mindist) {
          mindist = d;
          g_body_outline.v_sel = v;
          g_body_outline.s_sel = s;
          g_body_outline.r_sel = r;
        }
      }
  }
}

void body_outline_drag(int view, const body_plot_struct& plot, veh_part_struct* part, float zoom,
                       float mx, float my, bool double_click) {
  // The pick may date from a body with more stations or points, so it is checked before it indexes
  // the arrays.
  if (!part || !bol_pick_valid(*part)) return;
  const body_outline_state_struct& o = g_body_outline;
  const int rdim = bol_rdim(*part);
  const body_extents_struct e = body_outline_extents(*part);
  const float scale = body_outline_scale(view, plot, e, zoom);
  float* q = part->geo_xyz[o.s_sel][o.r_sel];
  char& lock = part->locked[o.s_sel][o.r_sel];
  if (double_click) lock = lock ? 0 : 1;
  // The limits are the extents measured before the move, so a drag can shrink the body's extents
  // but not push past them. A body wholly on the axis can spread to one foot.
  const float y_ft = fltlim((my - plot.y_os - stg.bod_osy) / scale, -e.vrt_hi, e.vrt_hi);
  if (view == 1) {
    const float x_ft =
        fltlim((mx - plot.plot_x1 - stg.bod_osx) / scale + e.lon_lo, e.lon_lo, e.lon_hi);
    q[2] = x_ft;
    if (plot.v == 1) q[0] = y_ft;
    if (plot.v == 2) q[1] = y_ft;
    if (plot.v == 3) q[0] = -y_ft;
  } else {
    q[0] = fltlim((mx - plot.plot_x1 - stg.bod_osx) / scale, -e.vrt_hi, e.vrt_hi);
    q[1] = y_ft;
  }
  const int r = o.r_sel;
  // The first, last and two middle points stay on the centre line: with 18 points these are 0, 17,
  // 8 and 9, which mirror each other in pairs.
  if (r == 0 || r == rdim - 1 || r == rdim / 2 || r == rdim / 2 - 1) q[0] = 0.0f;
  // With 18 points, point 3 mirrors point 14. In an odd count the middle point is its own mirror,
  // which does no harm because its x was just set to zero.
  float* m = part->geo_xyz[o.s_sel][rdim - 1 - r];
  m[0] = -q[0];
  m[1] = q[1];
  m[2] = q[2];
  part->locked[o.s_sel][rdim - 1 - r] = lock;
}

void body_reset_station_offsets(veh_part_struct* part, int s) {
  if (!part) return;
  UNDO_Command command("Reset one station offsets.");
  // A station outside the body, such as the -1 passed when there is no valid pick, changes no
  // point, though the command is still committed.
  if (s >= 0 && s < bol_sdim(*part))
    for (int r = 0; r < bol_rdim(*part); ++r) part->geo_xyz[s][r][2] = part->geo_xyz[s][0][2];
  command.commit();
}

void body_reset_all_stations(veh_part_struct* part) {
  if (!part) return;
  UNDO_Command command("Reset all stations.");
  // Loops here rather than calling the single-station reset, so that one undo restores all
  // stations.
  for (int s = 0; s < bol_sdim(*part); ++s)
    for (int r = 0; r < bol_rdim(*part); ++r) part->geo_xyz[s][r][2] = part->geo_xyz[s][0][2];
  command.commit();
}

namespace {

// The stored load result doubles as the "show it" flag. Cancelling the dialog keeps the present
// picture, and the clear buttons only zero the flag.
void bol_picture_buttons() {
  std::string file, path;
  if (BTN_action(120, 18, 0, 1, bol_text(312)) && dialog_opensave(998, 17, &file, &path))
    stg.has_t_pln_fuse_top = tman.load_texture(0, -100, BODY_TEX_TOP, -109, path);
  if (BTN_action(308, 18, 0, 1, bol_text(333))) stg.has_t_pln_fuse_top = 0;
  if (BTN_action(520, 18, 0, 1, bol_text(313)) && dialog_opensave(998, 17, &file, &path))
    stg.has_t_pln_fuse_lft = tman.load_texture(0, -100, BODY_TEX_SIDE, -109, path);
  if (BTN_action(714, 18, 0, 1, bol_text(334))) stg.has_t_pln_fuse_lft = 0;
}

void bol_picture(const body_plot_struct& plot) {
  // Plots 1 and 3 share the top picture; plot 2 uses the side one.
  const bool top = plot.v != 2;
  if (!(top ? stg.has_t_pln_fuse_top : stg.has_t_pln_fuse_lft)) return;
  const int ref = top ? BODY_TEX_TOP : BODY_TEX_SIDE;
  const float vis_x = tman.tex_dx_vis(ref), vis_y = tman.tex_dy_vis(ref);
  const float tot_x = tman.tex_dx_tot(ref), tot_y = tman.tex_dy_tot(ref);
  if (!(vis_x > 0.0f && vis_y > 0.0f && tot_x > 0.0f && tot_y > 0.0f)) return;
  // The picture fills the plot's height and keeps its shape: 400 by 200 visible pixels give aspect
  // 2, so 360 wide by 180 high. The ratios confine the quad to the visible part of the texture.
  // Zoom and pan do not move it.
  const float aspect = vis_x / vis_y, xrat = vis_x / tot_x, yrat = vis_y / tot_y;
  const float x1 = plot.plot_x1, x2 = plot.plot_x1 + aspect * 2.0f * plot.plot_dy;
  const float y1 = plot.y_os - plot.plot_dy, y2 = plot.y_os + plot.plot_dy;
  OGL_2dquad(ref, 43, 0.5f, x1, y1, 0, 0, x1, y2, 0, yrat, x2, y2, xrat, yrat, x2, y1, xrat, 0, 1,
             5);
}

}  // namespace

void BODY_outline_update(veh_part_struct* part, int view, float tab_dy) {
  if (!part) return;
  const float H = mnw.win_dy - tab_dy;
  if (BTN_action(728, H - 32, 0, 0, bol_text(310)))
    body_reset_station_offsets(part, bol_pick_valid(*part) ? g_body_outline.s_sel : -1);
  if (BTN_action(922, H - 32, 0, 0, bol_text(311))) body_reset_all_stations(part);
  if (view == 1) bol_picture_buttons();

  const int sdim = bol_sdim(*part), rdim = bol_rdim(*part);
  // Picks before the plots are drawn, so the drag test below already sees the new vertex on the
  // frame of the click.
  if (mnw.mouse_clicked) body_outline_pick(view, *part, stg.bod_zoom, mnw.mx, mnw.my);
  for (int v = 1; v <= body_plot_count(view); ++v) {
    const body_plot_struct plot = body_plot(view, v);
    // Measured again for each plot, because a drag in an earlier plot may have just changed the
    // body.
    const body_extents_struct e = body_outline_extents(*part);
    const float scale = body_outline_scale(view, plot, e, stg.bod_zoom);
    BTN_frame2(15, plot.plot_x1 - 10, plot.y_os - plot.plot_dy - 10, plot.plot_x2 - plot.plot_x1 + 20,
               (plot.plot_dy + 10) * 2, bol_text(plot.title));
    if (view == 1) bol_picture(plot);
    // Zoom and pan can carry points outside the plot; this cuts them off at its edges.
    OGL_scissors(plot.plot_x1, plot.y_os - plot.plot_dy, plot.plot_x2 - plot.plot_x1,
                 2 * plot.plot_dy);
    for (int s = 0; s < sdim; ++s)
      for (int r = 0; r < rdim; ++r) {
        if (!body_point_in_plot(view, v, s, r, sdim, rdim)) continue;
        float px = 0, py = 0, qx = 0, qy = 0;
        body_screen_point(view, plot, *part, s, r, scale, e, &px, &py);
        // The last point joins back to the first, closing the station's ring; the line to the next
        // station shrinks to nothing at the last one.
        body_screen_point(view, plot, *part, s, intwrap(r + 1, 0, rdim - 1), scale, e, &qx, &qy);
        OGL_line(40, 1.0f, px, py, qx, qy);
        body_screen_point(view, plot, *part, intlim(s + 1, 0, sdim - 1), r, scale, e, &qx, &qy);
        OGL_line(40, 1.0f, px, py, qx, qy);
        if (part->locked[s][r])
          OGL_fillrect(40, 1.0f, px - 2, py - 2, 5, 5);
        else
          OGL_framerect(40, 1.0f, px - 2, py - 2, 5, 5);
      }
    OGL_scissors_end();
    const bool inside = mnw.mx >= plot.plot_x1 && mnw.mx <= plot.plot_x2 &&
                        mnw.my >= plot.y_os - plot.plot_dy && mnw.my <= plot.y_os + plot.plot_dy;
    // The same mouse position means different coordinates in each plot, so only the plot where the
    // vertex was picked may move it.
    if (mnw.now_dragging && g_body_outline.v_sel == v && inside && bol_pick_valid(*part)) {
      // The undo command opens on the press, before the vertex changes, and stays open while the
      // drag goes on, so the whole drag is undone in one step.
      if (mnw.mouse_clicked) {
        g_body_outline.did_drag = 1;
        UNDO_BeginCommand("Edit vertex.");
      }
      body_outline_drag(view, plot, part, stg.bod_zoom, mnw.mx, mnw.my,
                        mnw.mouse_double_clicked != 0);
    }
  }
  // Kept outside the plot loop so that a release anywhere, even off the plots, completes the open
  // command.
  if (mnw.mouse_lifted && g_body_outline.did_drag) {
    g_body_outline.did_drag = 0;
    UNDO_CompleteCommand();
  }
}
