// The scenery region that follows the user's aircraft and the shift of the local frame with it.
#include "flightmodel/world/region_shift.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/round_struct.h"
#include "core/scn_struct.h"
#include "core/util.h"
#include "core/zoom.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/state/wind.h"
#include "platform/random.h"
#include "shell/showinit.h"

namespace {

constexpr double RS_PI = 3.14159265358979323846;
constexpr double RS_DEG = RS_PI / 180.0;
constexpr int RS_SHIPS_PLACED = 4;      // ships 0-3 are placed by the region load
constexpr int RS_WEAPON_SLOTS = 24;     // attachment slots; the 25th is no weapon
constexpr float RS_EDGE_MARGIN = 2500.0f;
constexpr int RS_DRAWS = 100;
constexpr int RS_FIRE_CHECKER = 66;
constexpr int RS_SHIP_CHECKER = 11;     // plus the ship's number
constexpr float RS_AWAY = -9.9e9f;

bool rs_bad_position_logged = false;

int rs_planet() { return env.planet == 1 ? 1 : 0; }

// Whole degrees, halves away from zero.
double rs_whole(double v) { return std::round(v); }

// The turn of positions (about the planet's centre, double), and of velocities and attitudes
// (its float copy) from the old frame into the new one.
struct rs_turn_struct {
  double qd[4];
  float qf[4];

  void position(double* x, double* y, double* z) const { rot_quat_position(qd, x, y, z); }

  void position(float* x, float* y, float* z) const {
    double dx = *x, dy = *y, dz = *z;
    rot_quat_position(qd, &dx, &dy, &dz);
    *x = static_cast<float>(dx);
    *y = static_cast<float>(dy);
    *z = static_cast<float>(dz);
  }

  // A point known only horizontally, taken at height y, which it keeps.
  void horizontal(float* x, float y, float* z) const {
    float ty = y;
    position(x, &ty, z);
  }

  void vector(float* x, float* y, float* z) const {
    float ox, oy, oz;
    rot_quat(qf, *x, *y, *z, &ox, &oy, &oz);
    *x = ox;
    *y = oy;
    *z = oz;
  }
};

rs_turn_struct rs_make_turn(double lat_old, double lat_new, double dlon) {
  rs_turn_struct t;
  region_shift_quat(lat_old, lat_new, dlon, t.qd);
  for (int i = 0; i < 4; ++i) t.qf[i] = static_cast<float>(t.qd[i]);
  return t;
}

double rs_centre_lat() { return env.lat_sou + lat_secs_os[rs_planet()]; }

int rs_planes_to_handle() {
  const int n = FM_hooks().planes_to_handle(*FM_settings().num_acf);
  return std::clamp(n, 0, ACF_SLOTS);
}

void rs_turn_aircraft(const rs_turn_struct& t, flt_struct& f) {
  // The ground the aircraft's last step found stays as far below it. Its height in the old frame
  // would lie tens of metres off in the new one until the next step finds the ground again, and
  // the ships' step (an aircraft's wake on the water) and the picture read it before that.
  const double above_ground = f.dob_y - static_cast<double>(f.terrain_y_cg);
  t.position(&f.dob_x, &f.dob_y, &f.dob_z);
  f.terrain_y_cg = static_cast<float>(f.dob_y - above_ground);
  t.vector(&f.vx, &f.vy, &f.vz);
  float q[4];
  mul_quat(t.qf, f.q, q);
  quat_to_euler(q, &f.psi, &f.the, &f.phi);
  for (int i = 0; i < 4; ++i) f.q[i] = q[i];
  set_attitude_trig(f, con.degtorad);
}

void rs_turn_ships(const rs_turn_struct& t) {
  for (int s = 0; s < ENV_SHIPS; ++s) {
    // The wake lies on the water at the ship's height in the old frame.
    const float y = env.boat_y[s];
    t.position(&env.boat_x[s], &env.boat_y[s], &env.boat_z[s]);
    if (s >= SCN_WAKES) continue;
    t.horizontal(&scn.xlast[s], y, &scn.zlast[s]);
    for (int e = 0; e < SCN_WAKE_ENTRIES; ++e)
      for (int k = 0; k < SCN_WAKE_POINTS; ++k) {
        float* p = scn.cp[s][e][k];
        t.horizontal(&p[0], y, &p[1]);
      }
  }
}

void rs_turn_weapons(const rs_turn_struct& t, int planes) {
  for (vec_bro_struct& b : vec_bro) {
    if (b.type == 0) continue;
    t.vector(&b.vx, &b.vy, &b.vz);
    t.position(&b.x, &b.y, &b.z);
  }
  for (int p = 0; p < planes; ++p) {
    std::vector<wpn_struct>& slots = veh[p].wpn;
    const int n = std::min(static_cast<int>(slots.size()), RS_WEAPON_SLOTS);
    for (int i = 0; i < n; ++i) {
      wpn_struct& w = slots[i];
      if (w.type == 0 || !w.free_flyer || w.action_mode != 1) continue;
      t.vector(&w.vx, &w.vy, &w.vz);
      t.position(&w.x, &w.y, &w.z);
    }
  }
}

void rs_turn_cloud_origin(const rs_turn_struct& t) {
  const wind_cloud_field_struct& c = WIND_cloud_field();
  if (!c.origin_x || !c.origin_z) return;
  double x = *c.origin_x, y = 0.0, z = *c.origin_z;
  t.position(&x, &y, &z);
  *c.origin_x = static_cast<float>(x);
  *c.origin_z = static_cast<float>(z);
}

int rs_shift_worker(int dir) { return shift_region(dir); }

// Inside the region shrunk by the edge margin; z is south, so its negation is tested.
bool rs_inside_shrunk(float x, float z) {
  return x > env.reg_x1_mtr + RS_EDGE_MARGIN && x < env.reg_x2_mtr - RS_EDGE_MARGIN &&
         -z > env.reg_z1_mtr + RS_EDGE_MARGIN && -z < env.reg_z2_mtr - RS_EDGE_MARGIN;
}

// A point drawn over the inner three quarters of the region.
void rs_draw_point(float* x, float* z) {
  const float rx = static_cast<float>(PLAT_rand()) / 32767.0f;
  const float rz = static_cast<float>(PLAT_rand()) / 32767.0f;
  *x = (env.reg_x1_mtr + (env.reg_x2_mtr - env.reg_x1_mtr) * rx) * 0.75f;
  *z = (env.reg_z1_mtr + (env.reg_z2_mtr - env.reg_z1_mtr) * rz) * 0.75f;
}

void rs_place_fires(int dir) {
  const int was_avail = scn.fire_avail;
  scn.fire_avail = 0;
  if (dir != REGION_JUMP) {
    for (int i = 0; i < SCN_FIRES; ++i)
      if (rs_inside_shrunk(scn.firexyz[i][0], scn.firexyz[i][2])) {
        // Fires still in the region burn on as they did.
        scn.fire_avail = was_avail;
        return;
      }
  }
  float steepest = -1.0f;
  for (int d = 0; d < RS_DRAWS; ++d) {
    float x, z;
    rs_draw_point(&x, &z);
    if (terrain_is_wet(x, z, RS_FIRE_CHECKER)) continue;
    const float y = return_terrain_y(x, z, RS_FIRE_CHECKER);
    const float nx = env.terrain_nrm[0], nz = env.terrain_nrm[2];
    const float steep = std::sqrt(nx * nx + nz * nz);
    if (!(steep > steepest)) continue;
    steepest = steep;
    for (int i = 0; i < SCN_FIRES; ++i) {
      scn.firexyz[i][0] = x;
      scn.firexyz[i][1] = y;
      scn.firexyz[i][2] = z;
      scn.fire_on[i] = 1;
    }
    scn.fire_avail = 1;
  }
}

void rs_place_ships() {
  for (int h = 0; h < RS_SHIPS_PLACED; ++h) {
    if (rs_inside_shrunk(env.boat_x[h], env.boat_z[h])) continue;
    const int checker = RS_SHIP_CHECKER + h;
    float best = 9.9e9f;
    for (int d = 0; d < RS_DRAWS; ++d) {
      float x, z;
      rs_draw_point(&x, &z);
      const float dist = std::sqrt(x * x + z * z);
      if (!terrain_is_wet(x, z, checker) || !(dist < best)) continue;
      const float y = return_terrain_y(x, z, checker);
      double lat, lon, ele;
      xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
      if (!(std::fabs(ele) <= 100.0)) continue;  // an inland lake, not the sea
      env.boat_x[h] = x;
      env.boat_y[h] = y;
      env.boat_z[h] = z;
      best = dist;
    }
  }
}

}  // namespace

void region_shift_quat(double lat_old, double lat_new, double dlon, double q[4]) {
  const double h = 0.5 * RS_DEG;
  const double s1 = std::sin(dlon * h), c1 = std::cos(dlon * h);
  const double s2 = std::sin(lat_old * h), c2 = std::cos(lat_old * h);
  const double s3 = std::sin(lat_new * h), c3 = std::cos(lat_new * h);
  q[0] = c3 * c1 * c2 + s2 * s3 * c1;
  q[1] = -c3 * s1 * c2 + s2 * s3 * s1;
  q[2] = -c3 * c1 * s2 + c2 * s3 * c1;
  q[3] = c3 * s1 * s2 + c2 * s3 * s1;
  const double len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  if (len > 0.0)
    for (int i = 0; i < 4; ++i) q[i] /= len;
}

void REGION_reset_state() { rs_bad_position_logged = false; }

void check_for_shift(double lat, double lon) {
  if (!std::isfinite(lat) || !std::isfinite(lon) || lat < -90.0 || lat > 90.0 || lon < -180.0 ||
      lon > 180.0) {
    if (!rs_bad_position_logged) {
      rs_bad_position_logged = true;
      xer << "The scenery region ignored a position out of range: latitude " << lat
          << ", longitude " << lon << ".\n";
      xer.flush();
    }
    return;
  }
  const int pl = rs_planet();
  flt[0].dob_lat = lat;
  flt[0].dob_lon = lon;
  const double dlat = dobwrap(lat - env.lat_sou, -90.0, 90.0);
  const double dlon = dobwrap(lon - env.lon_wes, -180.0, 180.0);
  const double lb = lat_buff[pl], ob = lon_buff[pl];
  const double ls = lat_secs[pl], os = lon_secs[pl];

  if (dlat < lb - 1.0 || dlat > ls - lb + 1.0 || dlon < ob - 1.0 || dlon > os - ob + 1.0) {
    const double old_centre = rs_centre_lat();
    const double old_wes = env.lon_wes;
    const double new_sou = std::clamp(rs_whole(lat - lat_secs_os[pl]), -90.0, 90.0);
    const double new_wes = dobwrap(rs_whole(lon - lon_secs_os[pl]), -179.0, 180.0);
    const rs_turn_struct t =
        rs_make_turn(old_centre, new_sou + lat_secs_os[pl], new_wes - old_wes);
    flt_struct& f = flt[0];
    t.position(&f.dob_x, &f.dob_y, &f.dob_z);
    t.vector(&f.vx, &f.vy, &f.vz);
    env.lat_sou = static_cast<float>(new_sou);
    env.lon_wes = static_cast<float>(new_wes);
    load_region(REGION_JUMP);
    return;
  }
  if (dlat < lb) {
    env.lat_sou = static_cast<float>(dobwrap(rs_whole(env.lat_sou - 1.0), -90.0, 90.0));
    load_region(REGION_SOUTH);
  } else if (dlat > ls - lb) {
    env.lat_sou = static_cast<float>(dobwrap(rs_whole(env.lat_sou + 1.0), -90.0, 90.0));
    load_region(REGION_NORTH);
  } else if (dlon < ob) {
    env.lon_wes = static_cast<float>(dobwrap(rs_whole(env.lon_wes - 1.0), -180.0, 180.0));
    load_region(REGION_WEST);
  } else if (dlon > os - ob) {
    env.lon_wes = static_cast<float>(dobwrap(rs_whole(env.lon_wes + 1.0), -180.0, 180.0));
    load_region(REGION_EAST);
  }
}

int shift_region(int dir) {
  if (dir == REGION_JUMP) {
    for (int s = 0; s < RS_SHIPS_PLACED; ++s) env.boat_x[s] = env.boat_z[s] = RS_AWAY;
    env.boat_psi[0] = env.boat_psi[1] = 0.0f;
    return 1;
  }
  if (dir < REGION_WEST || dir > REGION_SOUTH) return 0;
  const double lat_new = rs_centre_lat();
  const double lat_old = dir == REGION_NORTH   ? lat_new - 1.0
                         : dir == REGION_SOUTH ? lat_new + 1.0
                                               : lat_new;
  const double dlon = dir == REGION_WEST ? -1.0 : dir == REGION_EAST ? 1.0 : 0.0;
  const rs_turn_struct t = rs_make_turn(lat_old, lat_new, dlon);

  const int planes = rs_planes_to_handle();
  for (int p = 0; p < planes; ++p) rs_turn_aircraft(t, flt[p]);
  for (float* fire : scn.firexyz) t.position(&fire[0], &fire[1], &fire[2]);
  t.position(&ren.view_xyz[0], &ren.view_xyz[1], &ren.view_xyz[2]);
  rs_turn_ships(t);
  t.position(&zoom.Pspot_x, &zoom.Pspot_y, &zoom.Pspot_z);
  FM_hooks().shift_puffs(t.qf);
  rs_turn_weapons(t, planes);
  rs_turn_cloud_origin(t);
  return 1;
}

void load_region(int typeshift) {
  const int pl = rs_planet();
  const double k = con.planet_rad / 6378145.0;
  const double south = env.lat_sou, north = env.lat_sou + lat_secs[pl];
  const double edge = std::fabs(south) < std::fabs(north) ? south : north;
  const double x2 = lon_secs_os[pl] * 60.0 * k * con.nmtomtrs * std::cos(edge * RS_DEG);
  const double z2 = lat_secs_os[pl] * 60.0 * k * con.nmtomtrs;
  env.reg_x2_mtr = static_cast<float>(x2);
  env.reg_x1_mtr = -env.reg_x2_mtr;
  env.reg_z2_mtr = static_cast<float>(z2);
  env.reg_z1_mtr = -env.reg_z2_mtr;
  ren.deg_per_mtr_x =
      static_cast<float>(1.0 / (con.planet_deg_mtrs * std::cos(rs_centre_lat() * RS_DEG)));
  ren.deg_per_mtr_z = static_cast<float>(1.0 / con.planet_deg_mtrs);

  MACIBM_showinit("Will do region prep.");
  // The worker and region_start run at once and lock nothing, so each keeps to its own data.
  // The worker writes the aircraft's flight records (flt), their free-flying weapons (veh[].wpn),
  // the rounds (vec_bro), the fires (scn.firexyz), the ships and their wakes (env.boat_x, boat_y,
  // boat_z, boat_psi, scn.xlast, scn.zlast, scn.cp), ren.view_xyz, zoom.Pspot_x/y/z, the puffs and
  // the cloud origin; it reads the region corner and planet, con and the settings view.
  // region_start reads only the region corner and planet, the extent written above, con, the
  // world airport and navaid lists and the scenery settings, and writes only scenery state (the
  // texture manager, vec_rwy_geo, the region menus, in_reg, the local airport list, the airport
  // grid, the edge records, the progress screen, the error log): no flight record, no terrain
  // query, no tile. Tiles are loaded only after the join.
  const int call = THREAD_RunAsync(rs_shift_worker, typeshift, 0);
  try {
    FM_hooks().region_start();
    if (!THREAD_IsDone(call, 60.0f))
      __MACIBM_alert(0, "Timed out shift thread after 60 seconds.", "", "", "", ALERT_FATAL,
                     __FILE__, __LINE__);
  } catch (...) {
    THREAD_Cleanup(call);
    throw;
  }
  THREAD_DoneValue(call);
  THREAD_Cleanup(call);

  // The caches point into the tiles about to be replaced.
  clear_terrain_cache();
  for (int i = 0; i < lat_secs[pl]; ++i)
    for (int j = 0; j < lon_secs[pl]; ++j)
      FM_hooks().region_tile(0, static_cast<int>(rs_whole(env.lat_sou + i)), i,
                             static_cast<int>(rs_whole(env.lon_wes + j)), j);
  FM_hooks().region_finish();
  MACIBM_showinit("Will finalize region.");

  if (pl == 0) {
    rs_place_fires(typeshift);
    rs_place_ships();
  }
  FM_hooks().plugin_event(6, mnw.real_time, 0.0f, 0, 0);
}
