// The EFIS moving map: the frame of each map type, the projection, the symbol pass over the
// region lists and the GPS selection, the route, and the order in which the layers, the rose and
// the readouts are drawn.
#include "panel/avionics/efis_map.h"

#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "panel/avionics/efis_map_draw.h"
#include "panel/avionics/flight_plan.h"
#include "panel/panel_gl.h"
#include "render/effects.h"

namespace {

constexpr int em_MAP_FAILURE_ITEM = 15;
constexpr int em_MAP_TYPE_FIRST = 219, em_MAP_TYPE_LAST = 224;
constexpr int em_MAP_SUPP = 225, em_MAP_RADAR = 226, em_MAP_GLASS = 234;
constexpr int em_MAP_RANGE_STEPS = 7;
constexpr int em_ROUTE_COLOR = 51;
// Farther than any map reaches (640 nm is 1.2e6 m).
constexpr double EM_FAR_M = 1.0e12;
// Airports of a region are at most 300; so are NDBs and VORs; fixes at most 1200.
constexpr int em_REGION_APTS = 300, em_REGION_NAVS = 300, em_REGION_FIXES = 1200;

// The region maxima are inclusive last indices, so the loops run to <= this value. A last of 350
// against a capacity of 300 gives 299, and -1 gives no pass at all.
int em_clamp_last(int last, int capacity) { return last < capacity - 1 ? last : capacity - 1; }

// A type beyond the customisation table reads as 0, which leaves the rose centre on the slot
// centre.
float em_cus_value(const float* table, int type) {
  return type >= 0 && type < INS_CUS_TYPES ? table[type] : 0.0f;
}

// Needs the quad batch of em_symbol_pass to be open, because HS_plot_ico only emits quads into it.
// A position that EFIS_map_offset refuses adds nothing.
void em_symbol_at(int code, int n, float lat, float lon, const efis_map_frame_struct& f) {
  float dx = 0.0f, dz = 0.0f;
  if (!EFIS_map_offset(lat, lon, &dx, &dz)) return;
  HS_plot_ico(code, n, dx, dz, f.sitx1, f.sity1, f.sitx2, f.sity2, f.map_range, f.pix_per_meter,
              f.psi_map);
}

void em_airport_symbol(int w, const efis_map_frame_struct& f) {
  float lat = 0.0f, lon = 0.0f;
  if (EFIS_airport_position(w, &lat, &lon)) em_symbol_at(1, w, lat, lon, f);
}

// NDBs and VORs share vec_nav, so `code` (2 or 3) only picks the symbol. The index test lets
// callers pass a raw GPS or region index, -1 included.
void em_navaid_symbol(int code, int w, const efis_map_frame_struct& f) {
  if (w < 0 || w >= static_cast<int>(vec_nav.size())) return;
  em_symbol_at(code, w, vec_nav[w].lat, vec_nav[w].lon, f);
}

void em_fix_symbol(int w, const efis_map_frame_struct& f) {
  if (w < 0 || w >= static_cast<int>(vec_fix.size())) return;
  em_symbol_at(11, w, vec_fix[w].lat, vec_fix[w].lon, f);
}

// All symbols of the map in one batch: one bind, one colour.
void em_symbol_pass(int type, const efis_map_frame_struct& f) {
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.color_index(42, 1.0f);
  gl.bind_ref(INS_layer_ref(2, ins_index), 0, 0);
  // From here to gl.end() the called code may only emit vertices; a bind or state change in
  // between would break the single batch.
  gl.begin(PANEL_GL_QUADS);

  const int n_apt = static_cast<int>(vec_apt.size());
  // The airport selected in the GPS, or -1 when the GPS shows another type or its index is outside
  // vec_apt. The region loop skips it and it is drawn once, after that loop.
  const int detail_apt_wrl =
      nav.gps_type == 1 && nav.gps_apt_index >= 0 && nav.gps_apt_index < n_apt ? nav.gps_apt_index
                                                                               : -1;
  if (f.plot_apt)
    for (int p = 0; p <= em_clamp_last(apt_lcl_max, em_REGION_APTS); ++p) {
      const int w = apt_lcl_to_wrl[p];
      // The bounds tests must stay ahead of the vec_apt[w] read. Only airports of apt_type 1 pass
      // here, while the GPS selection is drawn whatever its type.
      if (w < 0 || w >= n_apt || w == detail_apt_wrl || vec_apt[w].apt_type != 1) continue;
      em_airport_symbol(w, f);
    }
  if (type == em_MAP_SUPP) em_symbol_at(24, 0, static_cast<float>(flt[0].dob_lat),
                                  static_cast<float>(flt[0].dob_lon), f);
  // The GPS selection: each index is tested against the list it reads.
  if (f.plot_ndb && nav.gps_type == 2) em_navaid_symbol(2, nav.gps_ndb_index, f);
  // The selection indexes the whole world list, so a selected station shows even when the region
  // list does not hold it.
  if (f.plot_vor && nav.gps_type == 3) em_navaid_symbol(3, nav.gps_vor_index, f);
  if (f.plot_fix && nav.gps_type == 11) em_fix_symbol(nav.gps_fix_index, f);
  if (f.plot_apt && detail_apt_wrl >= 0) em_airport_symbol(detail_apt_wrl, f);
  if (f.plot_ndb)
    for (int p = 0; p <= em_clamp_last(ndb_lcl_max, em_REGION_NAVS); ++p)
      em_navaid_symbol(2, ndb_lcl_to_wrl[p], f);
  if (f.plot_vor)
    for (int p = 0; p <= em_clamp_last(vor_lcl_max, em_REGION_NAVS); ++p)
      em_navaid_symbol(3, vor_lcl_to_wrl[p], f);
  if (f.plot_fix)
    for (int p = 0; p <= em_clamp_last(fix_lcl_max, em_REGION_FIXES); ++p)
      em_fix_symbol(fix_lcl_to_wrl[p], f);
  // Runs before gl.end() because the traffic pass adds its quads to this batch instead of opening
  // its own.
  if (f.plot_tcas) EFIS_traffic_pass(f);
  gl.end();
}

// A route end in map pixels from the rose centre; false when it is not a finite point.
bool em_route_point(double lat, double lon, const efis_map_frame_struct& f, float* X, float* Y) {
  double x = 0.0, y = 0.0, z = 0.0;
  xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, flt[0].dob_ele);
  // The difference is taken in double and only then narrowed, so large local coordinates do not
  // cost the small offsets their precision.
  const float dx = static_cast<float>(x - flt[0].dob_x);
  const float dz = static_cast<float>(z - flt[0].dob_z);
  *X = rx3d(dx, dz, -f.psi_map) * f.pix_per_meter;
  *Y = -rz3d(dx, dz, -f.psi_map) * f.pix_per_meter;
  // Both outputs are already written at this point, so a caller must test the result before using
  // them.
  return std::isfinite(*X) && std::isfinite(*Y);
}

// The route from the active entry on. A leg starts at the last entry before it that has a
// position, or at the aircraft when none has: an empty entry never draws a leg from 0, 0.
void em_route_pass(const efis_map_frame_struct& f) {
  const panel_gl_struct& gl = PANEL_gl();
  // An active index outside the plan is pulled to its nearest end: -3 starts at entry 0, and one
  // past the end starts at the last entry.
  for (int i = intlim(nav.fms_next_index, 0, NAV_FMS_ENTRIES - 1); i < NAV_FMS_ENTRIES; ++i) {
    if (!FMS_entry_has_position(i)) continue;
    double lat1 = flt[0].dob_lat, lon1 = flt[0].dob_lon;
    // The search runs back past the active entry. With entries 0 and 2 filled, 1 empty and 2
    // active, the leg drawn is 0 to 2, not aircraft to 2.
    for (int j = i - 1; j >= 0; --j)
      if (FMS_entry_has_position(j)) {
        lat1 = nav.fms_lat[j];
        lon1 = nav.fms_lon[j];
        break;
      }
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!em_route_point(lat1, lon1, f, &x1, &y1)) continue;
    if (!em_route_point(nav.fms_lat[i], nav.fms_lon[i], f, &x2, &y2)) continue;
    // Route ends are not culled to the box; the scissors set in update_EFIS_map cut the line at
    // its edges.
    gl.line(em_ROUTE_COLOR, 1.0f, x1, y1, x2, y2);
  }
}

}  // namespace

bool EFIS_is_map_type(int type) {
  return (type >= em_MAP_TYPE_FIRST && type <= em_MAP_RADAR) || type == em_MAP_GLASS;
}

float EFIS_map_range(int sel) {
  // Keeps the shift below within 0..6, since a negative shift count is undefined. Step 6 gives 10
  // x 64 = 640 nm.
  if (sel < 0 || sel >= em_MAP_RANGE_STEPS) return 10.0f;
  return 10.0f * static_cast<float>(1 << sel);
}

float EFIS_map_y_shift(int type) {
  // One entry per type from 219 on, so type 222 reads shift[3] = 47.
  constexpr float shift[6] = {12.0f, 7.0f, -5.0f, 47.0f, -27.0f, -7.0f};
  return type >= em_MAP_TYPE_FIRST && type <= em_MAP_TYPE_LAST ? shift[type - em_MAP_TYPE_FIRST] : 0.0f;
}

float EFIS_map_up(int track_up, int north_up, float psi, float h_path, float V_msc) {
  // North up wins if both flags are set. In track up at 1.5 m/s, a heading of 80 and a path of 90
  // give 85.
  if (north_up) return 0.0f;
  if (track_up) return interp(1.0f, psi, 2.0f, h_path, V_msc);
  return psi;
}

// Built in dependent steps: the mode and box first, then the rose centre, the box relative to it,
// the scale, the layer flags and last the map direction. Each step reads fields set by earlier
// ones, so the order matters.
efis_map_frame_struct EFIS_map_frame(int type) {
  efis_map_frame_struct f;
  const bool panel_map = type >= em_MAP_TYPE_FIRST && type <= em_MAP_TYPE_LAST;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  f.map_range = EFIS_map_range(nav.map_range_sel);
  if (panel_map) {
    // A mode a plug-in wrote outside 0..4 draws as mode 0; the field keeps its value.
    f.lcl_mode = nav.map_mode >= 0 && nav.map_mode <= 4 ? nav.map_mode : 0;
    // The panel maps use the middle third of the art's width and its full height.
    x1 = -tex_dx_vis[0] / 6.0f;
    x2 = tex_dx_vis[0] / 6.0f;
    y1 = -tex_dy_vis[0] / 2.0f;
    y2 = tex_dy_vis[0] / 2.0f;
    f.is_HSI = nav.map_mode_is_HSI && f.lcl_mode != 2 && f.lcl_mode != 4 ? 1 : 0;
  } else if (type == em_MAP_SUPP) {
    // Any value but 7..9 is the start value 8, so the centre and frames stay defined.
    f.lcl_mode = nav.arg_mode >= 7 && nav.arg_mode <= 9 ? nav.arg_mode : 8;
    x1 = -45.0f, x2 = 20.0f, y1 = -43.0f, y2 = 43.0f;
    f.map_range = 10.0f;
  } else if (type == em_MAP_RADAR) {
    f.lcl_mode = 10;
    x1 = -41.0f, x2 = 41.0f, y1 = -43.0f, y2 = 43.0f;
    f.map_range = 40.0f;
  } else {
    // Mode 2 makes the glass page track up and keeps it out of the full-rose branches.
    f.lcl_mode = 2;
    x1 = -tex_dx_vis[0] / 2.0f;
    x2 = tex_dx_vis[0] / 2.0f;
    y1 = -tex_dy_vis[0] / 2.0f;
    y2 = tex_dy_vis[0] / 2.0f;
    f.map_range = 40.0f;
  }

  // The full rose and the north-up mode 4 take their centre from the second pair of tables, the
  // other panel modes from the first.
  if (f.is_HSI || f.lcl_mode == 4) {
    f.x_rose_ctr = em_cus_value(cus_dat_3, type);
    f.y_rose_ctr = em_cus_value(cus_dat_4, type);
  } else if (f.lcl_mode <= 3) {
    f.x_rose_ctr = em_cus_value(cus_dat_1, type);
    f.y_rose_ctr = em_cus_value(cus_dat_2, type);
  } else if (f.lcl_mode == 8) {
    // A low centre shows more ahead: the top edge is 43 + 30 = 73 units away, against 43 + 5 = 48
    // in modes 7 and 9. As the range spans that distance, mode 8 also draws at a larger scale.
    f.x_rose_ctr = -13.0f, f.y_rose_ctr = -30.0f;
  } else if (f.lcl_mode == 10) {
    f.x_rose_ctr = 0.0f, f.y_rose_ctr = -30.0f;
  } else {
    f.x_rose_ctr = -13.0f, f.y_rose_ctr = -5.0f;
  }
  if (f.is_HSI) {
    f.slot_back = 1, f.slot_rose = 1;
  } else if (f.lcl_mode <= 3) {
    f.slot_back = 0, f.slot_rose = 0;
  } else if (f.lcl_mode == 4) {
    f.slot_back = 2, f.slot_rose = -1;
  }
  // Must follow the mode branches, because mode 2 has just filled in the table centre and frames
  // that the glass page replaces.
  if (type == em_MAP_GLASS) {
    f.x_rose_ctr = f.y_rose_ctr = 0.0f;
    f.slot_back = 0, f.slot_rose = 0;
    f.slot_back_DIM = 1, f.slot_rose_DIM = 1, f.slot_trak_DIM = 2;
  }

  // Re-expresses the box from the rose centre; update_EFIS_map moves the origin by the same
  // amount, so the box stays put on the panel. Type 225 in mode 8 at ins_size 1 gets x -32..33 and
  // y -13..73.
  f.sitx1 = (x1 - f.x_rose_ctr) * ins_size;
  f.sitx2 = (x2 - f.x_rose_ctr) * ins_size;
  f.sity1 = (y1 - f.y_rose_ctr) * ins_size;
  f.sity2 = (y2 - f.y_rose_ctr) * ins_size;
  // The range covers the centre-to-top distance, so this needs the final sity2 and map_range.
  f.pix_per_meter = f.sity2 / (f.map_range * con.nmtomtrs);
  f.track_up = f.lcl_mode == 2 || f.lcl_mode == 3 ? 1 : 0;
  f.north_up = f.lcl_mode == 4 ? 1 : 0;

  const int open = !f.is_HSI || f.lcl_mode == 2;
  f.plot_wxr = nav.EFIS_wxr && !f.is_HSI;
  f.plot_tcas = nav.EFIS_tcas && !f.is_HSI;
  f.plot_apt = nav.EFIS_apt && open;
  f.plot_fix = nav.EFIS_fix && open;
  f.plot_vor = nav.EFIS_vor && open;
  f.plot_ndb = nav.EFIS_ndb && open;
  // These types ignore the layer buttons, so their fixed choices must come after the flags read
  // from nav.
  if (type == em_MAP_RADAR) {
    f.plot_wxr = 1;
    f.plot_tcas = f.plot_apt = f.plot_fix = f.plot_vor = f.plot_ndb = 0;
  } else if (type == em_MAP_SUPP) {
    f.plot_wxr = f.plot_tcas = 0;
    f.plot_apt = f.plot_fix = f.plot_vor = f.plot_ndb = 1;
  } else if (type == em_MAP_GLASS) {
    f.plot_wxr = f.plot_tcas = f.plot_apt = 1;
    f.plot_fix = f.plot_vor = f.plot_ndb = 0;
  }
  f.plot_psi = type != em_MAP_SUPP && type != em_MAP_RADAR && !f.north_up;
  f.plot_CDI = f.lcl_mode == 0 || f.lcl_mode == 1;
  f.plot_brg = f.lcl_mode >= 0 && f.lcl_mode <= 3;
  // The full rose shows the route only in mode 0; every other layout shows it in all modes.
  f.plot_FMS = !f.is_HSI || f.lcl_mode == 0;

  f.psi_map = EFIS_map_up(f.track_up, f.north_up, flt[0].psi, flt[0].h_path, flt[0].V_msc);
  // Zero in heading up, the full true heading in north up, and the angle between nose and track in
  // track up.
  f.psi_acf = flt[0].psi - f.psi_map;
  f.psi_mag = fltwrap(f.psi_map + env.mag_var, 0.0f, 360.0f);
  return f;
}

bool EFIS_map_offset(float lat, float lon, float* dx, float* dz) {
  const int planet = env.planet == 1 ? 1 : 0;
  const float lon_ref = env.lon_wes + lon_secs_os[planet];
  const float lat_ref = env.lat_sou + lat_secs_os[planet];
  const double m = con.planet_deg_mtrs;
  // East-west distance shrinks with the cosine of the point's own latitude, not the aircraft's.
  const double x = (static_cast<double>(lon) - lon_ref) * m *
                       std::cos(static_cast<double>(lat) * con.degtorad) -
                   flt[0].dob_x;
  // z grows southward, hence reference minus point. The range test below is negated so that NaN
  // fails it too, and the outputs then stay untouched.
  const double z = (static_cast<double>(lat_ref) - lat) * m - flt[0].dob_z;
  // A position no map could show (broken data) is left out before it becomes a float.
  if (!(std::fabs(x) < EM_FAR_M && std::fabs(z) < EM_FAR_M)) return false;
  *dx = static_cast<float>(x);
  *dz = static_cast<float>(z);
  return true;
}

bool EFIS_airport_position(int w, float* lat, float* lon) {
  if (w < 0 || w >= static_cast<int>(vec_apt.size())) return false;
  const vec_apt_struct& a = vec_apt[w];
  if (a.rwy.empty()) return false;
  *lat = a.rwy[0].lat;
  *lon = a.rwy[0].lon;
  return true;
}

void update_EFIS_map() {
  const int type = ins_type;
  if (!EFIS_is_map_type(type)) return;
  // Returning here also skips the supplementary unit's clicks and leaves the drawing origin
  // unmoved.
  if (ins_avio == 0 || flt[0].fail_stat[em_MAP_FAILURE_ITEM] == FLT_FAILED) return;
  // Paired with set_lit_ins(0) at the end; a return added in between would leave the lighting on
  // for later drawing.
  set_lit_ins(1);
  mnw.win_y += EFIS_map_y_shift(type);
  // Comes before the frame is built so that a clicked mode takes effect in this pass, and before
  // the origin moves because the buttons are placed from the slot centre.
  if (type == em_MAP_SUPP) EFIS_supp_buttons();

  const efis_map_frame_struct f = EFIS_map_frame(type);
  mnw.win_x += f.x_rose_ctr * ins_size;
  mnw.win_y += f.y_rose_ctr * ins_size;

  // Drawn first to lie under the symbols, and outside the scissors because it clips itself.
  if (f.plot_wxr) EFIS_weather_image(f);
  const panel_gl_struct& gl = PANEL_gl();
  // Takes a corner with width and height, not two corners.
  gl.scissors(f.sitx1, f.sity1, f.sitx2 - f.sitx1, f.sity2 - f.sity1);
  if (type == em_MAP_RADAR) {
    EFIS_radar_overlay(f);
  } else {
    em_symbol_pass(type, f);
    if (f.plot_FMS) em_route_pass(f);
    EFIS_map_overlays(type, f);
  }
  gl.scissors_end();
  // The heading box waits until clipping has ended, so the map box cannot cut it.
  if (f.plot_psi) EFIS_heading_readout(f);
  set_lit_ins(0);
}
