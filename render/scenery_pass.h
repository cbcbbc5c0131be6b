// The 3-D scenery pass of the world pass: explosions, fires, road cars, balloons, clouds, the
// recorded flight path, the landing-system beams and the wind field, tow and sling lines, the
// slung load, air-to-air refuelling, the approach hoops, rain and snow, and in the cockpit views
// the aircraft's own model, its 3-D cockpit object and the panel in 3-D. Main thread, GL context
// current, under the world pass's camera.
//
// The decisions of the pass are pure functions below, tested without GL; APP_3D_scenery reads
// the global records, takes those decisions and draws.
#pragma once
#include <vector>

#include "core/hook_table.h"

// Draws the 3-D scenery of the current pass under the world pass's camera.
void APP_3D_scenery();

// ---- the steps it calls ----------------------------------------------------------------------

// The drawers the pass hands over to, in the order the pass calls them. The record starts bound
// to the program's drawers and no program rebinds it; a test binds recorders in their place to
// see the order, and puts the program's back when it ends.
#define SCN_PASS_STEP_ENTRIES(X)                                                                   \
  /* The local airport looked up again (find_apt_lcl), while any exists. */                        \
  X(void, find_apt_lcl, (int full_search))                                                         \
  /* The road cars placed anew (car_traffic_fill). */                                              \
  X(void, car_traffic_fill, ())                                                                    \
  /* Explosions, fires, cars and balloons, after plug-in phase 8 lets them be drawn. */            \
  X(void, plot_explosions, ())                                                                     \
  X(void, plot_fires, ())                                                                          \
  X(void, plot_cars, ())                                                                           \
  X(void, plot_balloons, ())                                                                       \
  /* The clouds (CLOU_cloud_plot), after phase 9. */                                               \
  X(void, cloud_plot, ())                                                                          \
  /* The recorded flight path, when shown. */                                                      \
  X(void, plot_flight_path_3d, ())                                                                 \
  /* Rain and snow at the aircraft (OGL_rain). */                                                  \
  X(void, plot_rain, ())                                                                           \
  /* In the views from inside: the aircraft's own model, its 3-D cockpit object and its           \
     carried weapons. */                                                                           \
  X(void, plot_plane_3D, (int p, int render_type))                                                 \
  X(void, plot_cockpit_obj, ())                                                                    \
  X(void, plot_weapon, (int p, int en))

struct scenery_pass_steps_struct {
  SCN_PASS_STEP_ENTRIES(HOOK_MEMBER)
};

// The record in use; every entry is non-null.
const scenery_pass_steps_struct& SCN_pass_steps();
// Replaces the whole record (copied); a null entry does nothing.
void SCN_set_pass_steps(const scenery_pass_steps_struct& steps);
// Back to the program's drawers.
void SCN_reset_pass_steps();

// ---- decisions -----------------------------------------------------------------------------

// Fires burn when any exists, the sea level is above freezing, it rains less than 0.01 and the
// setting is on.
bool SCN_fires_drawn(int fire_avail, float sl_T_cel, float rain_set, int draw_fires);

// Balloons fly with the setting on, 15 to 25 deg C at sea level (inclusive), the runway lights
// off and a reported visibility above 5 nautical miles (vis_rep metres, mtrstonm nm per metre).
bool SCN_balloons_drawn(int draw_misc, float sl_T_cel, int runway_lites_on, float vis_rep_m,
                        float mtrstonm);

// Places a balloon anew when it is unplaced (x and z both 0) or farther than `range_m`
// horizontally from the aircraft: range_m away at bearing 360 r / 32767 degrees (r a draw of the
// generator). Returns whether it was placed.
bool SCN_balloon_place(float& bx, float& bz, float acf_x, float acf_z, float range_m, int r);

// The receiver the landing-system picture follows: 0 when it receives a localizer, else 1 when
// it does, and its glide slope above 1 degree; -1 for none.
inline constexpr int SCN_NAV_ILS = 4;
int SCN_ils_receiver(const int nav_type[2], const float slope_deg[2]);

// The beam origin: the localizer moved back along the course by its distance to the glide-slope
// antenna.
void SCN_beam_origin(const float loc_xyz[3], const float gls_xyz[3], float crs_deg,
                     float out[3]);

// The beam boxes every 500 m below 16 km from the origin: each a closed outline of five points.
struct scn_box_struct {
  float pts[5][3];
};
void SCN_beam_boxes(const float origin[3], float crs_deg, float slope_deg, float loc_rat,
                    float gls_rat, std::vector<scn_box_struct>& out);

// Marker beacons along the beam: per kind (0 outer, 1 middle, 2 inner) the latitude, longitude
// and elevation of the last navaid of that kind in the region whose name matches the receiver's
// station name in its first 8 characters; only for station names longer than 4 characters.
struct scn_marker_struct {
  bool found[3];
  double lat_lon_ele[3][3];
};
struct scn_navaid_view_struct {
  int type;
  int in_reg;
  double lat, lon, ele;
  const char* name;
};
scn_marker_struct SCN_markers(const std::vector<scn_navaid_view_struct>& candidates,
                              const char* station_name);
// The frame round a marker D metres from the beam origin: the outline and both diagonals of the
// rectangle from its height up to H and +-L across the course (eight points).
void SCN_marker_frame(const float marker_xyz[3], float crs_deg, float dis_m, float slope_deg,
                      float loc_rat, float gls_rat, float out[8][3]);

// The wind-field grid round the aircraft: counts of points along x, y and z for the aircraft
// size S (0 each when S is not finite and positive), and point (i, j, k).
struct scn_grid_struct {
  int nx, ny, nz;
  float x0, y0, z0, step;
};
scn_grid_struct SCN_wind_grid(const float acf_xyz[3], float size_m);
void SCN_wind_grid_point(const scn_grid_struct& g, int i, int j, int k, float out[3]);

// Air-to-air refuelling between two refuelling points `dis_m` apart: the hose is drawn below
// 250 m, and below 5 m fuel flows into the first three existing tanks, each limited to its
// share of the capacity. Returns whether the hose is drawn.
inline constexpr int SCN_REFUEL_TANKS = 3;
bool SCN_refuel(float dis_m, float fuel_rate_kgs, float dt_s, int num_tanks, float m_fuel_tot,
                const float* tank_rat, float* m_fuel);

// Whether the cockpit steps run, and within them whether the aircraft's outside model is drawn.
struct scn_cockpit_struct {
  bool run, outer_model;
};
scn_cockpit_struct SCN_cockpit(int av3d_panel, int cockpit_obj, int plot_outer_acf_here,
                               int view_type_act);
