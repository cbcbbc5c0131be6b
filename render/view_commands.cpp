// The view and zoom commands: they switch the view and set the camera's requests at once; every
// smooth motion towards them is the camera's (render/camera.cpp). While recording is on each
// command notes its code, so the key and menu handlers can be checked against what they send.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/fm_inline.h"
#include "render/camera.h"
#include "render/view_class.h"
#include "shell/alert_window.h"
#include "shell/menu_commands.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;
constexpr int kUp = 32256, kLeft = 31488, kDown = 32000, kRight = 31744;
constexpr int kZoomIn = 31745, kZoomOut = 31746;
constexpr int kTurboUp = 50000, kTurboLeft = 50001, kTurboDown = 50002, kTurboRight = 50003;
constexpr int kTurboZoomIn = 50004, kTurboZoomOut = 50005;
constexpr int kTerrainCamera = 10, kTerrainSpot = 26;

bool is_up(int p) { return p == kUp || p == kTurboUp; }
bool is_down(int p) { return p == kDown || p == kTurboDown; }
bool is_left(int p) { return p == kLeft || p == kTurboLeft; }
bool is_right(int p) { return p == kRight || p == kTurboRight; }

// Brings an angle into one turn from 0. fmod keeps the sign of its input, so a negative remainder
// gets a turn added: -0.5 becomes about 5.783.
float wrap_2pi(float v) {
  float r = std::fmod(v, 2.0f * kPi);
  if (r < 0.0f) r += 2.0f * kPi;
  return r;
}

// The aircraft editor shows only the regular view: its zoom codes scale the requested zoom,
// held where the preview's divisions stay finite.
void zoom_editor_view(zoom_class& z, int poker) {
  // The two factors do not cancel: one step in and one step out take a zoom of 1 to 1.5 and then
  // to 1.125.
  if (poker == kZoomIn || poker == kTurboZoomIn) z.Preq_zoom *= 1.5f;
  if (poker == kZoomOut || poker == kTurboZoomOut) z.Preq_zoom *= 0.75f;
  z.Preq_zoom = std::clamp(z.Preq_zoom, 0.001f, 1000.0f);
}

// The free camera's letters move it 100 m (lower case) or 1000 m (upper case) in view axes:
// sideways, up, backwards.
bool free_camera_move(int c, float os[3]) {
  struct row { char key; int axis; float dist; };
  static const row kMoves[] = {{'a', 0, -100}, {'d', 0, 100}, {'w', 2, -100},
                               {'s', 2, 100},  {'r', 1, 100}, {'f', 1, -100}};
  for (const row& r : kMoves) {
    // A scale of 0 marks a row that does not match. 'd' matches its row as it stands and gives
    // +100 on axis 0; 'D' matches the upper-case form and gives +1000.
    const float scale = c == r.key ? 1.0f : (c == r.key - 'a' + 'A' ? 10.0f : 0.0f);
    if (scale == 0.0f) continue;
    os[r.axis] = r.dist * scale;
    return true;
  }
  return false;
}

void poke_free_camera(int poker) {
  float os[3] = {0.0f, 0.0f, 0.0f};
  // Only character codes move; arrows and zoom codes carry key codes, not letters.
  if (poker >= 0 && poker < 256 && free_camera_move(poker, os)) {
    float w[3];
    // The step is in view axes, so it is turned by the camera's present heading, pitch and roll
    // before it is added to the world position.
    any_to_wrl(os[0], os[1], os[2], &w[0], &w[1], &w[2], ren.sin_final_psi, ren.cos_final_psi,
               ren.sin_final_the, ren.cos_final_the, ren.sin_final_phi, ren.cos_final_phi);
    ren.viewer_x += w[0];
    ren.viewer_y += w[1];
    ren.viewer_z += w[2];
  }
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. These limits run for every code, so an arrow key also brings a stray camera back
  // into the region.
  ren.viewer_x = std::clamp(ren.viewer_x, env.reg_x1_mtr, std::max(env.reg_x1_mtr, env.reg_x2_mtr));
  ren.viewer_z = std::clamp(ren.viewer_z, env.reg_z1_mtr, std::max(env.reg_z1_mtr, env.reg_z2_mtr));
  // Comes after x and z are limited, so the ground is sampled where the camera really ends up; the
  // camera stays at least 1.75 m above it.
  ren.viewer_y =
      std::max(ren.viewer_y, return_terrain_y(ren.viewer_x, ren.viewer_z, kTerrainCamera) + 1.75f);
}

// The offsets are held within the region: the simulator's region is centred on the local origin;
// the scenery editor's one tile is not (its frame is the region's whose south-west tile it is), so
// there the region's own middle is the centre.
void poke_2d_map(zoom_class& z, int poker, float turbo) {
  const float dx_env = env.reg_x2_mtr - env.reg_x1_mtr;
  const float dz_env = env.reg_z2_mtr - env.reg_z1_mtr;
  const bool tile = app_program == PROG_GEOWEAVE;
  const float cx = tile ? 0.5f * (env.reg_x1_mtr + env.reg_x2_mtr) : 0.0f;
  const float cz = tile ? 0.5f * (env.reg_z1_mtr + env.reg_z2_mtr) : 0.0f;
  // A pan covers a tenth of the region's z extent at zoom 1 and less as the map is magnified: with
  // 100 km and a zoom of 10, a plain arrow moves 1 km. The step uses the zoom from before this
  // call's change.
  const float step = 0.1f * dz_env / z.Pmap_zoom / turbo;
  // The turbo zoom codes zoom like the plain ones: dividing their factor by turbo would turn
  // zoom in into a strong zoom out.
  if (poker == kZoomIn || poker == kTurboZoomIn) z.Pmap_zoom *= 1.1f;
  if (poker == kZoomOut || poker == kTurboZoomOut) z.Pmap_zoom /= 1.1f;
  if (is_left(poker)) z.Pmap_osx_mtr -= step;
  if (is_right(poker)) z.Pmap_osx_mtr += step;
  if (is_up(poker)) z.Pmap_osz_mtr -= step;
  if (is_down(poker)) z.Pmap_osz_mtr += step;
  if (z.Pmap_zoom > 50000.0f) z.Pmap_zoom = 50000.0f;
  // Written as a negated test so that a NaN zoom lands here too. Zooming out past the whole region
  // also recentres the map: 1.05 / 1.1 is about 0.95, which becomes 1 with the offsets back at the
  // centre.
  if (!(z.Pmap_zoom >= 1.0f)) {
    z.Pmap_zoom = 1.0f;
    z.Pmap_osx_mtr = cx;
    z.Pmap_osz_mtr = cz;
  }
  // Absolute values keep the lower clamp bound below the upper one even if the region's edges come
  // in reverse order.
  const float hx = std::fabs(0.5f * dx_env), hz = std::fabs(0.5f * dz_env);
  // std::clamp would let a NaN through, so the offset is tested for being finite first and
  // otherwise falls back to the centre. An infinite step, from a zoom of 0, is caught the same
  // way.
  z.Pmap_osx_mtr =
      std::isfinite(z.Pmap_osx_mtr) ? std::clamp(z.Pmap_osx_mtr, cx - hx, cx + hx) : cx;
  z.Pmap_osz_mtr =
      std::isfinite(z.Pmap_osz_mtr) ? std::clamp(z.Pmap_osz_mtr, cz - hz, cz + hz) : cz;
}

void poke_3d_map(zoom_class& z, int poker, float turbo, bool is_3d_map) {
  // Radians for this call: the turn rate shrinks as the zoom grows, so at zoom 20 the view turns
  // at a twentieth of the speed it has at zoom 1.
  const float step = turbo / z.Pmap3_zoom * mnw.prd_UI;
  // 81 degrees, which keeps the view short of straight up or down.
  const float lim = 0.45f * kPi;
  if (is_up(poker)) z.Pmap3_the_rad = std::clamp(z.Pmap3_the_rad + step, -lim, lim);
  if (is_down(poker)) z.Pmap3_the_rad = std::clamp(z.Pmap3_the_rad - step, -lim, lim);
  if (is_left(poker)) z.Pmap3_psi_rad = wrap_2pi(z.Pmap3_psi_rad + step);
  if (is_right(poker)) z.Pmap3_psi_rad = wrap_2pi(z.Pmap3_psi_rad - step);
  // The 3-D map is never seen from below or edge-on: its pitch stays at one degree or more. The
  // world window has no such floor and may go down to -lim.
  if (is_3d_map) z.Pmap3_the_rad = std::max(z.Pmap3_the_rad, con.degtorad);
  if (poker == kZoomIn) z.Pmap3_zoom *= 1.05f;
  if (poker == kZoomOut) z.Pmap3_zoom /= 1.05f;
  z.Pmap3_zoom = std::clamp(z.Pmap3_zoom, 1.0f, 20.0f);
}

void poke_runway_spot(zoom_class& z, int poker, float turbo) {
  // Arrows move the spot relative to where the camera looks. At heading 0, right adds to x and up
  // subtracts from z; at heading 90, right adds to z and up adds to x. The height is left alone,
  // so the spot does not follow the ground as it moves.
  const float s = std::sin(ren.final_psi * kDeg), c = std::cos(ren.final_psi * kDeg);
  const float d = 4.0f * mnw.prd_FM * turbo;
  if (is_left(poker)) z.Pspot_x -= c * d, z.Pspot_z -= s * d;
  if (is_right(poker)) z.Pspot_x += c * d, z.Pspot_z += s * d;
  if (is_up(poker)) z.Pspot_x += s * d, z.Pspot_z -= c * d;
  if (is_down(poker)) z.Pspot_x -= s * d, z.Pspot_z += c * d;
}

void poke_spot(zoom_class& z, int poker, float turbo) {
  const float s = std::sin(ren.final_psi * kDeg), c = std::cos(ren.final_psi * kDeg);
  // Up to 20 m per second, or 200 with turbo, reduced by the cosine of the view's pitch: looking
  // 60 degrees up or down halves it. Unlike in the runway view, up and down change the height
  // here.
  const float d = turbo * 20.0f * std::cos(ren.final_the * kDeg) * mnw.prd_FM;
  if (is_left(poker)) z.Pspot_x -= c * d, z.Pspot_z -= s * d;
  if (is_right(poker)) z.Pspot_x += c * d, z.Pspot_z += s * d;
  if (is_up(poker)) z.Pspot_y += d;
  if (is_down(poker)) z.Pspot_y -= d;
}

void poke_orbit(zoom_class& z, int poker, float turbo) {
  // The orbit turns faster the closer the camera is: 4 at distance 0, 2.2 at 0.0005 and the floor
  // of 0.4 from 0.002 outwards. The max keeps a negative distance out of the square root, and
  // turbo multiplies after the clamp, so it can exceed these limits.
  const float rate =
      std::clamp(4.0f - 3.6f * std::sqrt(500.0f * std::max(0.0f, z.Pcirc_dist)), 0.4f, 4.0f) *
      turbo;
  const float step = rate * mnw.prd_FM;
  const float lim = 0.45f * kPi;
  if (is_up(poker)) z.Pcirc_the_rad = std::clamp(z.Pcirc_the_rad + step, -lim, lim);
  if (is_down(poker)) z.Pcirc_the_rad = std::clamp(z.Pcirc_the_rad - step, -lim, lim);
  if (is_left(poker)) z.Pcirc_psi_rad = wrap_2pi(z.Pcirc_psi_rad + step);
  if (is_right(poker)) z.Pcirc_psi_rad = wrap_2pi(z.Pcirc_psi_rad - step);
  // The distance changes in proportion to itself, so zooming feels alike near and far: a prd_FM of
  // 0.02 gives a factor of 0.92 in or 1.08 out.
  if (poker == kZoomIn) z.Pcirc_dist *= 1.0f - 4.0f * mnw.prd_FM;
  if (poker == kZoomOut) z.Pcirc_dist *= 1.0f + 4.0f * mnw.prd_FM;
}

// The runway view's spot: 5 m inside the runway end nearest the aircraft, taxiways skipped. With
// no current airport, or only taxiways, the spot keeps its place and takes the ground's height.
void place_runway_spot(zoom_class& z) {
  if (msc.loc_apt_wrl >= 0 && msc.loc_apt_wrl < static_cast<int>(vec_apt.size())) {
    const vec_apt_struct& a = vec_apt[msc.loc_apt_wrl];
    const double ax = flt[0].dob_x, az = flt[0].dob_z;
    double dismin = 9.9e9;
    for (const vec_rwy_struct& r : a.rwy) {
      if (r.num_str[0] == 'x') continue;
      double cx = 0.0, cy = 0.0, cz = 0.0;
      // Only cx and cz are used further on; the spot's height comes from the terrain query at the
      // end.
      xdob_xyz_with_latlonel(&cx, &cy, &cz, r.lat, r.lon, a.ele);
      for (int e = 0; e < 2; ++e) {
        // The two passes take opposite headings and so the two ends. A 2010 m runway heading 0
        // puts the candidates 1000 m either side of its centre in z, each 5 m inside its end.
        const double h = (r.psi_true + 180.0 * e) * kDeg;
        const double x = cx - 0.5 * (r.len - 10.0) * std::sin(h);
        const double zz = cz + 0.5 * (r.len - 10.0) * std::cos(h);
        const double d = std::hypot(x - ax, zz - az);
        // The strict test keeps the first end found when two are equally near.
        if (d < dismin) {
          dismin = d;
          z.Pspot_x = static_cast<float>(x);
          z.Pspot_z = static_cast<float>(zz);
        }
      }
    }
  }
  z.Pspot_y = return_terrain_y(z.Pspot_x, z.Pspot_z, kTerrainSpot);
}

// Puts the spot where the aircraft will be after `ahead` seconds at its present velocity, then
// shifts it by d on all three axes so the aircraft does not fly through it. The camera position
// and the stored spot are set together and must agree. Without `moving`, the stored spot velocity
// keeps its old value.
void place_spot(zoom_class& z, float ahead, float d, bool moving) {
  const flt_struct& f = flt[0];
  ren.view_xyz[0] = static_cast<float>(f.dob_x) + ahead * f.vx + d;
  ren.view_xyz[1] = static_cast<float>(f.dob_y) + ahead * f.vy + d;
  ren.view_xyz[2] = static_cast<float>(f.dob_z) + ahead * f.vz + d;
  z.Pspot_x = ren.view_xyz[0];
  z.Pspot_y = ren.view_xyz[1];
  z.Pspot_z = ren.view_xyz[2];
  if (moving) z.Pspot_vx = f.vx, z.Pspot_vy = f.vy, z.Pspot_vz = f.vz;
}

// The range test relies on the menu codes from LEFT_45 to NO_PANEL being numbered without foreign
// commands in between.
bool switches_view(int code) {
  return code == MENU_CMD_VIEW_FORWARD ||
         (code >= MENU_CMD_VIEW_LEFT_45 && code <= MENU_CMD_VIEW_NO_PANEL) ||
         code == MENU_CMD_VIEW_WEAPON_ORBIT || code == MENU_CMD_VIEW_FREE_CAMERA;
}

}  // namespace

void ZOOM_poke_view(int poker) {
  if (poker == MENU_CMD_VIEW_LOOK_DOWN && !view_counts_as_outside()) {
    // Repeated commands step the request through -5, -10 and -15 degrees and then back to 0. Only
    // the request changes here, not the actual angle.
    zoom.Preq_lookdown = zoom.Preq_lookdown <= -15.0f ? 0.0f : zoom.Preq_lookdown - 5.0f;
    return;
  }
  // Both the request and the actual angle are cleared, so the view snaps level with no motion.
  // This happens even for a code that switches no view.
  zoom.Preq_lookdown = 0.0f;
  zoom.Pact_lookdown = 0.0f;
  if (!switches_view(poker)) return;

  ren.joy_look = 0;
  ren.mouse_look = 0;
  zoom.Preq_zoom = zoom.Pact_zoom = 1.0f;
  // Mode 1 is the middle of the 0..2 range that ZOOM_poke_zoom steps through.
  zoom.Pscroll_mode = 1;
  zoom.Pscroll_pix = zoom.Pscroll_CTR[return_cockpit_array()];

  // The larger of a size and a speed term: with a size_x of 10, d is 15 up to a V_msc of 300, and
  // 20 at 400.
  const float d = std::max(1.5f * veh[0].size_x, 0.05f * flt[0].V_msc);
  if (poker == MENU_CMD_VIEW_RUNWAY) place_runway_spot(zoom);
  if (poker == MENU_CMD_VIEW_CHASE) zoom.Pcirc_psi_rad = zoom.Pcirc_the_rad = 0.0f;
  if (poker == MENU_CMD_VIEW_SPOT) place_spot(zoom, 4.0f, d, false);
  if (poker == MENU_CMD_VIEW_MOVING_SPOT) place_spot(zoom, 0.5f, d, true);

  if (poker == MENU_CMD_VIEW_FREE_CAMERA) {
    // The free camera command is a toggle: given again, it returns to the forward view, not to the
    // view that was shown before.
    ren.view_type_act = ren.view_type_act == MENU_CMD_VIEW_FREE_CAMERA ? MENU_CMD_VIEW_FORWARD
                                                                       : MENU_CMD_VIEW_FREE_CAMERA;
  } else {
    ren.view_type_act = poker;
  }
  MACIBM_update_back_texes();
}

// The corners are not put in order: an x2 below x1 gives a negative width.
void ZOOM_poke_map_bounds(float x1, float y1, float x2, float y2) {
  zoom.Pmap_x1_pix = x1;
  zoom.Pmap_y1_pix = y1;
  zoom.Pmap_x2_pix = x2;
  zoom.Pmap_y2_pix = y2;
  zoom.Pmap_xc_pix = 0.5f * (x1 + x2);
  zoom.Pmap_yc_pix = 0.5f * (y1 + y2);
  zoom.Pmap_dx_pix = x2 - x1;
  zoom.Pmap_dy_pix = y2 - y1;
}

void ZOOM_poke_map_os_mtr(float osx, float osz) {
  zoom.Pmap_osx_mtr = osx;
  zoom.Pmap_osz_mtr = osz;
}

// Stored unchecked. The limits of 1 to 50000 are applied by poke_2d_map at the next pan or zoom
// code.
void ZOOM_poke_map_zoom(float map_zoom) { zoom.Pmap_zoom = map_zoom; }

void ZOOM_poke_zoom(int poker) {
  if (app_program == PROG_HULLCRAFT) return zoom_editor_view(zoom, poker);

  // Relies on the six turbo codes being consecutive.
  const float turbo = (poker >= kTurboUp && poker <= kTurboZoomOut) ? 10.0f : 1.0f;
  // The scenery editor's only view is its map: every code pans or zooms it.
  if (app_program == PROG_GEOWEAVE) return poke_2d_map(zoom, poker, turbo);
  const int win = mnw.top_win;
  const bool map_open = win == 16 || win == 18 || win == 23;
  const bool is_2d_map = map_open && !mnw.map_is_3d;
  const bool is_3d_map = map_open && mnw.map_is_3d;
  const bool is_wrl_map = win == 17;
  const int v = ren.view_type_act;
  const bool no_win = win == 0;
  const bool is_runway = no_win && v == MENU_CMD_VIEW_RUNWAY;
  const bool is_spot = no_win && v == MENU_CMD_VIEW_SPOT;
  const bool is_chase = no_win && (v == MENU_CMD_VIEW_CHASE || v == MENU_CMD_VIEW_ORBIT ||
                                   v == MENU_CMD_VIEW_WEAPON_ORBIT);
  // Whatever is left with no window open, the moving spot included. With a window open that is
  // neither a map nor the world window, all the flags are false and the code is ignored.
  const bool is_regular = no_win && !is_runway && !is_spot && !is_chase;

  if (v == MENU_CMD_VIEW_FREE_CAMERA) return poke_free_camera(poker);
  if (is_2d_map) poke_2d_map(zoom, poker, turbo);
  if (is_3d_map || is_wrl_map) poke_3d_map(zoom, poker, turbo, is_3d_map);
  if (is_runway) poke_runway_spot(zoom, poker, turbo);
  if (is_spot) poke_spot(zoom, poker, turbo);
  if (is_chase) poke_orbit(zoom, poker, turbo);
  // The runway and spot views pan with the arrows above and magnify here; the orbit views are
  // absent because their zoom codes change the distance instead.
  if (is_regular || is_runway || is_spot) {
    if (poker == kZoomIn || poker == kTurboZoomIn) zoom.Preq_zoom *= 1.5f;
    if (poker == kZoomOut || poker == kTurboZoomOut) zoom.Preq_zoom *= 0.75f;
    if (v == MENU_CMD_VIEW_FORWARD || (v >= MENU_CMD_VIEW_LEFT_45 && v <= MENU_CMD_VIEW_BACK)) {
      // Only the plain arrows scroll the panel, one step per code, stopping at 0 and 2.
      if (poker == kUp) zoom.Pscroll_mode = std::clamp(zoom.Pscroll_mode - 1, 0, 2);
      if (poker == kDown) zoom.Pscroll_mode = std::clamp(zoom.Pscroll_mode + 1, 0, 2);
    }
  }
}
