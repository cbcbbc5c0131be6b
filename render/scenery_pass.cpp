// The 3-D scenery pass: everything of the world that is not terrain, airports or sky, once per
// world pass, then the aircraft's own cockpit in the views from inside.
//
// Order of the pass: the local airport; the car list emptied and filled; plug-in phase 8 and,
// unless it declines, explosions, fires, cars and balloons; phase 9 and the clouds; the flight
// path; the landing-system beams; the wind field; tow and sling lines; the slung load;
// refuelling; the approach hoops; rain and snow; and, in the views from inside, the cockpit
// after a depth-only clear with its own near and far planes.
#include "render/scenery_pass.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "core/skyc.h"
#include "core/stl_struct.h"
#include "core/tex_refs.h"
#include "core/zoom.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/wind.h"
#include "flightmodel/weapons/weapons.h"
#include "platform/random.h"
#include "render/apt_local.h"
#include "render/car_traffic.h"
#include "render/cars.h"
#include "render/clou.h"
#include "render/effects.h"
#include "render/plane_details.h"
#include "render/plane_draw.h"
#include "render/render_hooks.h"
#include "render/view_class.h"
#include "render/wakes_fires.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/obj_gl.h"
#include "shell/menu_commands.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

const float deg2rad = static_cast<float>(M_PI) / 180.0f;

// Plug-in drawing phases of the pass.
const int phase_scenery_objects = 8;
const int phase_clouds = 9;

// Balloons: texture of balloon 0, terrain-probe slot of balloon 0, height above the ground, and
// the four people in the basket (x, y, z, heading, wave offset).
const int balloon_tex = 292;
// Balloon b probes the terrain with slot 77 + b, so no two balloons share a slot.
const int balloon_probe_slot = 77;
const float balloon_agl_m = 100.0f;
const float balloon_range_nm = 3.0f;
const float balloon_people[4][5] = {
    {0.0f, -17.0f, -0.6f, 0.0f, 1.0f},
    {0.6f, -17.0f, 0.0f, 90.0f, 2.0f},
    {0.0f, -17.0f, 0.6f, 180.0f, 3.0f},
    {-0.6f, -17.0f, 0.0f, 270.0f, 4.0f},
};

// Landing-system picture: beam boxes every 500 m out to 16 km; marker beacons stand under the
// key 0 of the frequency table; navaid kinds 7, 8 and 9 are the outer, middle and inner markers.
const float beam_step_m = 500.0f;
const float beam_end_m = 16000.0f;
const long marker_frq = 0;
const int marker_first_type = 7;
const int marker_cols[3] = {53, 58, 43};
const size_t marker_name_chars = 8;
// A station name must be longer than this for SCN_markers to look for its markers.
const size_t marker_name_min = 4;

// Wind field: grid points per side along x and z, and along y (the box is 0.4 as high).
const int wind_nx = 11, wind_ny = 5;
// These ratios go with the point counts: 10 steps of 0.2 span 2 sizes, from -1 to +1, and 4 steps
// span 0.8, from -0.4 to +0.4. Changing one alone moves the grid off the aircraft's centre.
const float wind_step_rat = 0.2f;
const float wind_height_rat = 0.4f;
const float wind_scale = 0.2f;

// Refuelling: the hose shows within 250 m, fuel flows within 5 m, at 7370 lb per minute.
const float refuel_hose_m = 250.0f;
const float refuel_flow_m = 5.0f;
const float refuel_lb_per_min = 7370.0f;

// The cockpit: its near and far planes, and the views where the aircraft's own model never shows.
const float cockpit_near_m = 0.1f;
const float cockpit_far_m = 200.0f;
const int views_no_outer[] = {MENU_CMD_VIEW_DOWN_90, MENU_CMD_VIEW_HUD, MENU_CMD_VIEW_NO_PANEL,
                              MENU_CMD_VIEW_FREE_CAMERA};
const int weapon_slots = 24;

// Declared ahead because program_steps takes its address before the body appears.
void draw_balloons();
// Draws at an offset in the aircraft's axes, so it counts on the matrix that draw_cockpit has set
// up.
void draw_cockpit_object() {
  plot_obj(cockpit_M(), 0, veh[0].cockpit_xyz[0], veh[0].cockpit_xyz[1], veh[0].cockpit_xyz[2],
           0.0f, 0.0f, 0.0f, skyc.cockpit_lites_on_priv, 1);
}

// Builds the default table. It is made afresh on each call, so SCN_reset_pass_steps gets the
// program's own drawers whatever was set before.
scenery_pass_steps_struct program_steps() {
  scenery_pass_steps_struct s;
  s.find_apt_lcl = find_apt_lcl;
  s.car_traffic_fill = car_traffic_fill;
  s.plot_explosions = plot_explosions;
  s.plot_cars = plot_cars;
  s.plot_balloons = draw_balloons;
  s.plot_flight_path_3d = plot_flight_path_3d;
  s.plot_rain = OGL_rain;
  s.plot_cockpit_obj = draw_cockpit_object;
  s.plot_weapon = plot_weapon;
  s.plot_fires = plot_fires;
  s.plot_plane_3D = plot_plane_3D;
  s.cloud_plot = [] { CLOU_cloud_plot(); };
  return s;
}

// Replaces null entries with a function that does nothing, so the pass calls its steps without
// testing them.
scenery_pass_steps_struct filled_steps(scenery_pass_steps_struct s) {
#define SCN_FILL(ret, name, params) \
  if (!s.name) s.name = hook_nothing<decltype(s.name)>::call;
  SCN_PASS_STEP_ENTRIES(SCN_FILL)
#undef SCN_FILL
  return s;
}

// Assigned only from filled_steps, which is what lets the pass call through it untested.
scenery_pass_steps_struct pass_steps = filled_steps(program_steps());

void draw_balloons() {
  const float range = con.nmtomtrs * balloon_range_nm;
  for (int b = 0; b < SCN_BALLOONS; ++b) {
    // References into scn, so the placing and the drift below carry over to the next call.
    float& bx = scn.balloon_x[b];
    float& bz = scn.balloon_z[b];
    // SCN_balloon_place makes the same test. Asking here first draws a random number only when a
    // balloon has to be placed.
    if ((bx == 0.0f && bz == 0.0f) ||
        std::hypot(bx - flt[0].dat_x, bz - flt[0].dat_z) > range) {
      SCN_balloon_place(bx, bz, flt[0].dat_x, flt[0].dat_z, range, PLAT_rand());
    }
    bx += mnw.prd_FM * wind.final_X_msc;
    bz += mnw.prd_FM * wind.final_Z_msc;
    // The height is set anew from the ground below, so a drifting balloon follows the terrain 100
    // m up.
    scn.balloon_y[b] = return_terrain_y(bx, bz, balloon_probe_slot + b) + balloon_agl_m;

    OGL_setstate(fog_on, 1, lit_on, blend_none, depth_test_on, depth_write_on);
    OGL_setcolorINDEX(OGL_NEUTRAL_COLOR, 1.0f);
    tman.bind_ref(balloon_tex + b, 0, 0);
    glPushMatrix();
    glTranslatef(bx, scn.balloon_y[b], bz);
    glCallList(static_cast<GLuint>(ren.DL_balloon));
    // The people's positions are offsets from the balloon's origin, so they are drawn before the
    // matrix is popped.
    for (const auto& p : balloon_people) OGL_person(p[0], p[1], p[2], p[3], p[4]);
    glPopMatrix();
  }
}

void line_strip(const float (*pts)[3], int n) {
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i < n; ++i) glVertex3fv(pts[i]);
  glEnd();
}

// Draws the beam of the receiver that SCN_ils_receiver picks, then the frames of its markers. Both
// use the same origin, course and ratios, so a marker's frame is sized like the beam where it
// stands.
void draw_landing_system(float loc_rat, float gls_rat) {
  const int n = SCN_ils_receiver(nav.nav_type, nav.slope);
  if (n < 0) return;
  OGL_setstate(fog_on, 0, lit_off, blend_on, depth_test_on, depth_write_on);
  OGL_setcolorINDEX(OGL_NEUTRAL_COLOR, 0.5f);
  const float loc[3] = {nav.X_nav[n], nav.Y_nav[n], nav.Z_nav[n]};
  const float gls[3] = {nav.X_gls[n], nav.Y_gls[n], nav.Z_gls[n]};
  const float crs = nav.sel_crs_true[n][0];
  float origin[3];
  // The beam starts abeam the glideslope aerial and not at the localiser, which stands d further
  // along the course.
  SCN_beam_origin(loc, gls, crs, origin);
  std::vector<scn_box_struct> boxes;
  SCN_beam_boxes(origin, crs, nav.slope[n], loc_rat, gls_rat, boxes);
  for (const scn_box_struct& b : boxes) line_strip(b.pts, 5);

  std::vector<scn_navaid_view_struct> cands;
  const auto range = nav_hash.equal_range(marker_frq);
  for (auto it = range.first; it != range.second; ++it) {
    // An index outside vec_nav is skipped. The sign is tested apart, so a negative index never
    // reaches the array.
    if (it->second < 0 || it->second >= static_cast<long>(vec_nav.size())) continue;
    const vec_nav_struct& v = vec_nav[it->second];
    // The candidate keeps a pointer into the navaid's name, so vec_nav must not change until
    // SCN_markers has run.
    cands.push_back({v.type, v.in_reg, v.lat, v.lon, v.ele, v.nav_name.c_str()});
  }
  const scn_marker_struct m = SCN_markers(cands, stl.nav_name[n].c_str());
  glLineWidth(2.0f);
  for (int k = 0; k < 3; ++k) {
    if (!m.found[k]) continue;
    double x = 0, y = 0, z = 0;
    xdob_xyz_with_latlonel(&x, &y, &z, m.lat_lon_ele[k][0], m.lat_lon_ele[k][1],
                           m.lat_lon_ele[k][2]);
    const float mk[3] = {float(x), float(y), float(z)};
    // The distance from the beam's origin, not from the aircraft, sets the frame's width and
    // height.
    const float dis = std::sqrt((mk[0] - origin[0]) * (mk[0] - origin[0]) +
                                (mk[1] - origin[1]) * (mk[1] - origin[1]) +
                                (mk[2] - origin[2]) * (mk[2] - origin[2]));
    float frame[8][3];
    SCN_marker_frame(mk, crs, dis, nav.slope[n], loc_rat, gls_rat, frame);
    OGL_setcolorINDEX(marker_cols[k], 0.4f);
    line_strip(frame, 8);
  }
  // Puts the line width back, since the later lines of the pass do not set one.
  glLineWidth(1.0f);
}

// Draws one line per grid point, 11 x 5 x 11 = 605 in all, from the point along the wind found
// there.
void draw_wind_field() {
  const float acf[3] = {flt[0].dat_x, flt[0].dat_y, flt[0].dat_z};
  const scn_grid_struct g = SCN_wind_grid(acf, veh[0].size_tot);
  // SCN_wind_grid marks an unusable aircraft size with zero points.
  if (g.nx == 0) return;
  OGL_setstate(fog_on, 0, lit_off, blend_on, depth_test_on, depth_write_on);
  glBegin(GL_LINES);
  for (int i = 0; i < g.nx; ++i) {
    for (int j = 0; j < g.ny; ++j) {
      for (int k = 0; k < g.nz; ++k) {
        float p[3];
        SCN_wind_grid_point(g, i, j, k, p);
        float w[3] = {0, 0, 0};
        WIND_ret_wind_wrl(p[0], p[1], p[2], &w[0], &w[1], &w[2]);
        // The colour is set per vertex: solid at the grid point and clear at the far end. The fade
        // shows which way the wind blows without an arrowhead.
        OGL_setcolorINDEX(44, 1.0f);
        glVertex3fv(p);
        OGL_setcolorINDEX(44, 0.0f);
        glVertex3f(p[0] + wind_scale * w[0], p[1] + wind_scale * w[1], p[2] + wind_scale * w[2]);
      }
    }
  }
  glEnd();
}

// Asked for both the line and the load, so the two appear and vanish together.
bool slung_load() { return veh[0].jett_is_slung && flt[0].m_jettison > 0.0f; }

void draw_lines_and_load() {
  const draw_settings_struct& ds = DRAW_settings();
  OGL_setstate(fog_on, 0, lit_off, blend_none, depth_test_on, depth_write_on);
  OGL_setcolorINDEX(11, 1.0f);
  glBegin(GL_LINES);
  // The tow line shows in the waiting and the running stage alike, for tow and winch.
  if (*ds.tow_waiting || *ds.tow_inprog || *ds.win_waiting || *ds.win_inprog) {
    glVertex3fv(env.tow_line[0]);
    glVertex3fv(env.tow_line[1]);
  }
  if (slung_load()) {
    glVertex3fv(env.jet_line[0]);
    glVertex3fv(env.jet_line[1]);
  }
  glEnd();
  if (!slung_load()) return;
  OGL_setstate(fog_on, 1, lit_on, blend_none, depth_test_on, depth_write_on);
  OGL_setcolorINDEX(OGL_NEUTRAL_COLOR, 1.0f);
  tman.bind_ref(WTEX_REF_SURFACES, 0, 0);
  // The load is a cube of edge jett_size centred on the second end of its line.
  const float h = 0.5f * flt[0].jett_size;
  const float* c = env.jet_line[1];
  float v[8][3];
  for (int n = 0; n < 8; ++n) {
    // Bit 0 of n picks the side in x, bit 1 in y, bit 2 in z; corner 5 is +x, -y, +z. The face
    // table below depends on this numbering.
    v[n][0] = c[0] + ((n & 1) ? h : -h);
    v[n][1] = c[1] + ((n & 2) ? h : -h);
    v[n][2] = c[2] + ((n & 4) ? h : -h);
  }
  // Six faces, each wound clockwise seen from outside.
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  glBegin(GL_QUADS);
  for (const auto& f : faces) OGL_3dquad_st(v[f[0]], v[f[1]], v[f[2]], v[f[3]], 0.0f, 0.5f, 0.25f, 1.0f);
  glEnd();
}

// acf_to_wrl gives the fitting's offset turned to world axes; adding the aircraft's position makes
// it a world point.
void refuel_point(int n, float out[3]) {
  float x, y, z;
  acf_to_wrl(flt[n], veh[n].refuel_xyz[0], veh[n].refuel_xyz[1], veh[n].refuel_xyz[2], &x, &y,
             &z);
  out[0] = flt[n].dat_x + x;
  out[1] = flt[n].dat_y + y;
  out[2] = flt[n].dat_z + z;
}

void draw_refuelling(float fuel_rate) {
  if (!veh[0].has_refuel || !veh[1].has_refuel) return;
  float a[3], b[3];
  refuel_point(0, a);
  refuel_point(1, b);
  const float dis = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                              (a[2] - b[2]) * (a[2] - b[2]));
  // This call does two things: it moves fuel into the tanks of aircraft 0 and says whether the
  // hose shows. It therefore has to run even if the drawing below changes.
  if (!SCN_refuel(dis, fuel_rate, mnw.prd_FM, veh[0].num_tanks, veh[0].m_fuel_tot,
                  veh[0].tank_rat, flt[0].m_fuel)) {
    return;
  }
  OGL_setstate(fog_on, 0, lit_on, blend_on, depth_test_on, depth_write_on);
  OGL_setcolorINDEX(11, 0.25f);
  glBegin(GL_LINES);
  glVertex3fv(a);
  glVertex3fv(b);
  glEnd();
}

// The head-up view needs only the equipment. The forward view also needs avionics on, voltage on
// bus 0 and the display switched on.
bool hoops_wanted() {
  if (!veh[0].has_HOOPS_HUD) return false;
  if (ren.view_type_act == MENU_CMD_VIEW_HUD) return true;
  const draw_settings_struct& ds = DRAW_settings();
  return ren.view_type_act == MENU_CMD_VIEW_FORWARD && *ds.avionics && tot_volt_avail(0) > 0.1f &&
         *ds.HUD_on;
}

// Draws with the eye at the origin. Model and cockpit are in the aircraft's axes, weapons in world
// axes, and the panel picture lies over them all.
void draw_cockpit(bool outer_model, bool cockpit_obj, bool av3d) {
  // glClear leaves the depth buffer alone while depth writing is off, and earlier steps may have
  // turned it off.
  glDepthMask(GL_TRUE);
  // The cockpit has its own near and far planes, so depths left by the world cannot be compared
  // with its own. Without the clear, scenery could cut through the cockpit.
  glClear(GL_DEPTH_BUFFER_BIT);
  OGL_viewport(OGL_PASS_3D, mnw.x1_rat, mnw.y1_rat, mnw.x2_rat, mnw.y2_rat, mnw.x1_pix,
               mnw.y1_pix, mnw.x2_pix, mnw.y2_pix, cockpit_near_m, cockpit_far_m,
               zoom.Pact_zoom);
  glRotatef(ren.cockpit_the, -1.0f, 0.0f, 0.0f);
  glRotatef(ren.cockpit_psi, 0.0f, 1.0f, 0.0f);

  if (outer_model || cockpit_obj) {
    glPushMatrix();
    // Moves the pilot's eye to the origin, so what follows can use positions in the aircraft's
    // axes.
    glTranslatef(-veh[0].pe_xyz[0], -veh[0].pe_xyz[1], -veh[0].pe_xyz[2]);
    if (outer_model) pass_steps.plot_plane_3D(0, 2);
    if (cockpit_obj) pass_steps.plot_cockpit_obj();
    // From here the matrix takes world positions: OpenGL applies the last call first, so a point
    // loses the aircraft's position and is then turned by heading, pitch and roll into its axes.
    // Model and cockpit must be drawn before this.
    glRotatef(flt[0].phi, 0.0f, 0.0f, 1.0f);
    glRotatef(flt[0].the, -1.0f, 0.0f, 0.0f);
    glRotatef(flt[0].psi, 0.0f, 1.0f, 0.0f);
    glTranslatef(-flt[0].dat_x, -flt[0].dat_y, -flt[0].dat_z);
    if (outer_model) {
      // Limited by the vector's own size as well, so a short weapon list is not read past its end.
      const int slots = std::min(weapon_slots, static_cast<int>(veh[0].wpn.size()));
      for (int en = 0; en < slots; ++en) {
        const wpn_struct& w = veh[0].wpn[en];
        // Skips empty slots (type 0) and free flyers whose action mode is neither 0 nor 1.
        if (w.type != 0 && (!w.free_flyer || w.action_mode == 0 || w.action_mode == 1)) {
          pass_steps.plot_weapon(0, en);
        }
      }
    }
    glPopMatrix();
  }

  // Drawn after the pop, so the shift to the pilot's eye does not act on the quad.
  if (av3d) {
    // Two texture units are on, the panel copy in 0 and the mask in 1. Depth is neither tested nor
    // written, so the picture covers whatever was drawn before it.
    OGL_setstate(fog_off, 2, lit_off, blend_on, depth_test_off, depth_write_off);
    OGL_setcolorINDEX(OGL_NEUTRAL_COLOR, 1.0f);
    tman.bind_ref(TEX_REF_PANEL_COPY, 0, 0);
    tman.bind_ref(TEX_REF_COCKPIT_MASK, 1, 0);
    const float x1 = mnw.x1_rat, y1 = mnw.y1_rat, x2 = mnw.x2_rat, y2 = mnw.y2_rat;
    const float corners[4][4] = {{x1, y1, 0, 0}, {x1, y2, 0, 1}, {x2, y2, 1, 1}, {x2, y1, 1, 0}};
    glBegin(GL_QUADS);
    for (const auto& c : corners) {
      // Both units get the same coordinates, which lays the mask exactly over the panel copy.
      OBJ_gl().multi_tex_coord(0, c[2], c[3]);
      OBJ_gl().multi_tex_coord(1, c[2], c[3]);
      glVertex3f(c[0], c[1], -1.0f);
    }
    glEnd();
  }
}

}  // namespace

const scenery_pass_steps_struct& SCN_pass_steps() { return pass_steps; }
void SCN_set_pass_steps(const scenery_pass_steps_struct& steps) {
  pass_steps = filled_steps(steps);
}
void SCN_reset_pass_steps() { pass_steps = filled_steps(program_steps()); }

bool SCN_fires_drawn(int fire_avail, float sl_T_cel, float rain_set, int draw_fires) {
  return fire_avail != 0 && sl_T_cel > 0.0f && rain_set < 0.01f && draw_fires != 0;
}

// The temperature limits are inclusive, the visibility limit is not: 10000 m is about 5.4 nautical
// miles and passes, 9000 m is about 4.9 and fails.
bool SCN_balloons_drawn(int draw_misc, float sl_T_cel, int runway_lites_on, float vis_rep_m,
                        float mtrstonm) {
  return draw_misc != 0 && sl_T_cel >= 15.0f && sl_T_cel <= 25.0f && !runway_lites_on &&
         vis_rep_m * mtrstonm > 5.0f;
}

// x and z both exactly 0 mean "not placed yet". A balloon within range is left alone and the
// result is false.
bool SCN_balloon_place(float& bx, float& bz, float acf_x, float acf_z, float range_m, int r) {
  const bool unplaced = bx == 0.0f && bz == 0.0f;
  if (!unplaced && !(std::hypot(bx - acf_x, bz - acf_z) > range_m)) return false;
  // r runs over 0..32767 and gives 0 to 360 degrees. About 8192 is 90 degrees and puts the balloon
  // at acf_x + range_m, level with the aircraft in z.
  const float a = static_cast<float>(r) * 360.0f / 32767.0f * deg2rad;
  bx = acf_x + range_m * std::sin(a);
  bz = acf_z - range_m * std::cos(a);
  return true;
}

// Receiver 0 is tested last and so wins when both are tuned to such a station. Its slope alone
// then decides: at 1 degree or less the answer is -1, without turning to receiver 1.
int SCN_ils_receiver(const int nav_type[2], const float slope_deg[2]) {
  int n = -1;
  if (nav_type[1] == SCN_NAV_ILS) n = 1;
  if (nav_type[0] == SCN_NAV_ILS) n = 0;
  if (n < 0 || !(slope_deg[n] > 1.0f)) return -1;
  return n;
}

// Steps back from the localiser, against the course, by its distance to the glideslope aerial. For
// course 0 that is d towards +z, for course 90 d towards -x. The height stays the localiser's.
void SCN_beam_origin(const float loc[3], const float gls[3], float crs_deg, float out[3]) {
  const float d = std::sqrt((loc[0] - gls[0]) * (loc[0] - gls[0]) +
                            (loc[1] - gls[1]) * (loc[1] - gls[1]) +
                            (loc[2] - gls[2]) * (loc[2] - gls[2]));
  const float c = crs_deg * deg2rad;
  out[0] = loc[0] - d * std::sin(c);
  out[1] = loc[1];
  out[2] = loc[2] + d * std::cos(c);
}

// Each box stands across the course and grows with distance. At 1000 m with a slope of 3 degrees,
// its centre is 52 m above the origin; ratios of 3 and 0.7 degrees make it 52 m to each side and
// 12 m up and down.
void SCN_beam_boxes(const float o[3], float crs_deg, float slope_deg, float loc_rat,
                    float gls_rat, std::vector<scn_box_struct>& out) {
  out.clear();
  const float c = crs_deg * deg2rad;
  const float sc = std::sin(c), cc = std::cos(c), ts = std::tan(slope_deg * deg2rad);
  const float across[5] = {-1, -1, 1, 1, -1}, up[5] = {-1, 1, 1, -1, -1};
  // The end is left out: n runs from 1 to 31 and the last box stands at 15500 m. There is none at
  // the origin, where it would have no size.
  for (int n = 1; beam_step_m * n < beam_end_m; ++n) {
    const float s = beam_step_m * n;
    const float cx = o[0] - s * sc, cy = o[1] + s * ts, cz = o[2] + s * cc;
    const float w = s * loc_rat, h = s * gls_rat;
    scn_box_struct b;
    for (int k = 0; k < 5; ++k) {
      b.pts[k][0] = cx + across[k] * w * cc;
      b.pts[k][1] = cy + up[k] * h;
      b.pts[k][2] = cz + across[k] * w * sc;
    }
    out.push_back(b);
  }
}

// Picks markers by name, since they share one key. strncmp stops at the end of a string, so a name
// under 8 characters must match in full. If several markers of a kind match, the last one in the
// list stays.
scn_marker_struct SCN_markers(const std::vector<scn_navaid_view_struct>& cands,
                              const char* station_name) {
  scn_marker_struct m{};
  // A null name counts as empty and finds nothing.
  const size_t len = station_name ? std::strlen(station_name) : 0;
  if (len <= marker_name_min) return m;
  for (const scn_navaid_view_struct& c : cands) {
    // Turns kinds 7, 8 and 9 into indexes 0, 1 and 2; any other kind falls outside and is skipped.
    const int k = c.type - marker_first_type;
    if (!c.in_reg || k < 0 || k > 2 || !c.name) continue;
    if (std::strncmp(c.name, station_name, marker_name_chars) != 0) continue;
    m.found[k] = true;
    m.lat_lon_ele[k][0] = c.lat;
    m.lat_lon_ele[k][1] = c.lon;
    m.lat_lon_ele[k][2] = c.ele;
  }
  return m;
}

void SCN_marker_frame(const float mk[3], float crs_deg, float dis_m, float slope_deg,
                      float loc_rat, float gls_rat, float out[8][3]) {
  const float c = crs_deg * deg2rad;
  const float L = loc_rat * dis_m;
  // The frame stands on the marker and reaches the height of the beam's upper edge. At 7000 m, 3
  // degrees of slope and 0.7 of half-height give about 452 m.
  const float H = (gls_rat + std::tan(slope_deg * deg2rad)) * dis_m;
  // Bottom-left, top-left, top-right, bottom-right, bottom-left, top-right, top-left,
  // bottom-right: the outline and both diagonals.
  const float across[8] = {-1, -1, 1, 1, -1, 1, -1, 1};
  const float up[8] = {0, 1, 1, 0, 0, 1, 1, 0};
  for (int k = 0; k < 8; ++k) {
    out[k][0] = mk[0] + across[k] * L * std::cos(c);
    out[k][1] = mk[1] + up[k] * H;
    out[k][2] = mk[2] + across[k] * L * std::sin(c);
  }
}

scn_grid_struct SCN_wind_grid(const float acf[3], float size_m) {
  scn_grid_struct g{};
  // A size of 0 would make a grid step of 0 and a walk without end.
  if (!std::isfinite(size_m) || !(size_m > 0.0f)) return g;
  g.nx = wind_nx;
  g.ny = wind_ny;
  g.nz = wind_nx;
  // A size of 20 gives a step of 4: x and z run from -20 to +20 about the aircraft, y from -8 to
  // +8.
  g.step = wind_step_rat * size_m;
  g.x0 = acf[0] - size_m;
  g.y0 = acf[1] - wind_height_rat * size_m;
  g.z0 = acf[2] - size_m;
  return g;
}

void SCN_wind_grid_point(const scn_grid_struct& g, int i, int j, int k, float out[3]) {
  out[0] = g.x0 + g.step * i;
  out[1] = g.y0 + g.step * j;
  out[2] = g.z0 + g.step * k;
}

bool SCN_refuel(float dis_m, float fuel_rate_kgs, float dt_s, int num_tanks, float m_fuel_tot,
                const float* tank_rat, float* m_fuel) {
  // Written negated so that a NaN distance counts as out of reach.
  if (!(dis_m < refuel_hose_m)) return false;
  // The tank count is tested because the rate is divided by it below.
  if (dis_m < refuel_flow_m && num_tanks > 0) {
    const int tanks = std::min(num_tanks, SCN_REFUEL_TANKS);
    for (int i = 0; i < tanks; ++i) {
      // std::clamp needs its upper limit to be no less than the lower one, so a negative capacity
      // is raised to 0.
      const float cap = std::max(0.0f, m_fuel_tot * tank_rat[i]);
      // The flow is shared evenly. 7370 lb per minute is about 55.7 kg/s, so two tanks gain about
      // 0.56 kg each in 0.02 s, up to their capacity.
      m_fuel[i] = std::clamp(m_fuel[i] + fuel_rate_kgs / num_tanks * dt_s, 0.0f, cap);
    }
  }
  // True also between 5 and 250 m, where the hose shows but no fuel flows.
  return true;
}

// run is false when nothing would be drawn, which spares the depth clear and the change of
// projection.
scn_cockpit_struct SCN_cockpit(int av3d_panel, int cockpit_obj, int plot_outer_acf_here,
                               int view_type_act) {
  scn_cockpit_struct c{};
  c.outer_model = plot_outer_acf_here != 0 &&
                  std::find(std::begin(views_no_outer), std::end(views_no_outer),
                            view_type_act) == std::end(views_no_outer);
  c.run = av3d_panel != 0 || c.outer_model || cockpit_obj != 0;
  return c;
}

// Runs the pass in a fixed order. Solid things come before the clouds and the blended lines, which
// have to mix with what is already in the picture, and the cockpit comes last because it clears
// the depth.
void APP_3D_scenery() {
  static const float loc_rat = std::tan(3.0f * deg2rad);
  static const float gls_rat = std::tan(0.7f * deg2rad);
  // Worked out once, on the first call, so con must hold its conversion factors by then.
  static const float fuel_rate = con.lbstokgs * refuel_lb_per_min / 60.0f;
  const draw_settings_struct& ds = DRAW_settings();
  const render_hooks_struct& hooks = RENDER_hooks();

  if (apt_lcl_max >= 0) pass_steps.find_apt_lcl(0);
  // The list must be empty before it is filled, or cars would pile up from pass to pass. Both
  // happen ahead of phase 8, whatever the plug-in answers.
  car_reset();
  pass_steps.car_traffic_fill();

  if (hooks.drawing_hook(phase_scenery_objects) != 0) {
    pass_steps.plot_explosions();
    if (SCN_fires_drawn(scn.fire_avail, con.sl_T_cel, atm.rain_set, *ds.draw_fires)) {
      pass_steps.plot_fires();
    }
    pass_steps.plot_cars();
    if (SCN_balloons_drawn(*ds.draw_misc, con.sl_T_cel, skyc.runway_lites_on_priv, atm.vis_rep,
                           con.mtrstonm)) {
      pass_steps.plot_balloons();
    }
  }

  // The answer is ignored here: the clouds are drawn even when a plug-in returns 0.
  hooks.drawing_hook(phase_clouds);
  pass_steps.cloud_plot();

  if (ren.show_path > 0) pass_steps.plot_flight_path_3d();
  // Show-path levels build on each other: above 0 draws the flight path, above 3 the landing
  // system as well.
  if (ren.show_path > 3) draw_landing_system(loc_rat, gls_rat);
  if (scn.vis_math_level > 1) draw_wind_field();
  draw_lines_and_load();
  draw_refuelling(fuel_rate);
  if (hoops_wanted()) hooks.hud_hoops_plot();
  if (atm.rain_rat_acf > 0.0f || atm.snow_rat_acf > 0.0f) pass_steps.plot_rain();

  // What follows is only for views from inside.
  if (view_counts_as_outside()) return;

  const int v = view_type();
  // plot_outer_acf is read only for view types 0 to 2; any other leaves the outer model out.
  const int outer_here = v >= 0 && v < 3 ? veh[0].plot_outer_acf[v] : 0;
  const bool cockpit_obj = plot_OBJ7_cock() != 0;
  const bool av3d = plot_AV3D_cock() != 0;
  const scn_cockpit_struct c = SCN_cockpit(av3d, cockpit_obj, outer_here, ren.view_type_act);
  if (c.run) draw_cockpit(c.outer_model, cockpit_obj, av3d);
}
