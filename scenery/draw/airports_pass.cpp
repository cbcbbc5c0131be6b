// The airports pass: the local airports' pavement through their lists, then beacons, windsocks
// and lights, which change every frame.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/scn_struct.h"
#include "core/skyc.h"
#include "core/util.h"
#include "flightmodel/state/wind.h"
#include "scenery/draw/airport_pavement.h"
#include "scenery/draw/airports_draw.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/obj_gl.h"
#include "scenery/draw/point_lights.h"
#include "scenery/draw/terrain_hooks.h"
#include "scenery/draw/terrain_layers.h"

namespace {

constexpr double aps_kDegToRad = 3.14159265358979323846 / 180.0;

// Light kinds by their code without direction.
constexpr int aps_kGlideSlopeLo = 75, aps_kGlideSlopeHi = 84;
constexpr int aps_kMovingApproach = 85;
constexpr int aps_kFlasher = 86;
// These two kinds take their colour from the palette like ordinary lights; only the sprite
// differs.
constexpr int aps_kPlainLo = 87, aps_kPlainHi = 88;
// The light routines' plain sprite (no glow).
constexpr int aps_kPlainSprite = 26;
// Glide-slope angles of the kinds 75..84, degrees.
constexpr float aps_kGsAngles[10] = {2.5f, 3.5f, 2.6f, 2.9f, 3.1f, 3.4f, 17.0f, 19.0f, 21.0f, 23.0f};

constexpr float aps_kApproachStepM = 50.0f;  // the moving light's step along the runway
constexpr float aps_kBeaconFlashRise = 17.5f;  // m above the beacon's base
constexpr float aps_kBeaconFlashAhead = 2.0f;  // m toward the viewer
constexpr float aps_kBeaconFlashSize = 4.0f;
constexpr float aps_kBeaconTurnDegPerSec = 40.0f;
constexpr float aps_kSockRise = 3.5f;  // m from the pole's foot to the sock's pivot
constexpr float aps_kSockSwayPerMps = 0.4f;  // degrees of sway per m/s of wind
constexpr float aps_kSockDroopPerMps = 9.0f;
constexpr float aps_kLightsTowardViewer = 0.01f;  // of the viewer's height above ground

// Inputs the current lists were built from. APT_PASS_rebuild compares against it and overwrites it
// once per plot_airports call.
apt_built_for_struct aps_built_for;
// Indexed by local airport slot, not by world index; 0 makes the next plot_airport call for that
// slot build its lists.
int aps_DL_ready[REN_LCL_APTS];

// Truncates toward zero, so -33.7 gives -33. A non-finite corner becomes -999, which avoids an
// undefined cast and compares equal from frame to frame, so it doesn't force a rebuild every time.
int aps_whole_degrees(float v) { return std::isfinite(v) ? static_cast<int>(std::trunc(v)) : -999; }

// Brings an angle difference into -180..180. fmod keeps the sign of its argument, hence both
// corrections: 340 becomes -20 and -340 becomes 20.
float aps_wrap180(double d) {
  d = std::fmod(d, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return static_cast<float>(d);
}

}  // namespace

void APT_PASS_reset() {
  aps_built_for = apt_built_for_struct();
  std::fill(std::begin(aps_DL_ready), std::end(aps_DL_ready), 0);
}

// A change in any shared input outdates every list and takes precedence over a change of local
// airport. The -1 start values can't match the 0 or 1 switches plot_airports passes, so its first
// call after a reset clears everything.
apt_rebuild_struct APT_PASS_rebuild(apt_built_for_struct& built, const apt_built_for_struct& now) {
  apt_rebuild_struct r;
  const bool all = built.planet != now.planet || built.lat_sou != now.lat_sou ||
                   built.lon_wes != now.lon_wes || built.had_shadows != now.had_shadows ||
                   built.had_litemap != now.had_litemap || built.was_snowing != now.was_snowing ||
                   built.signs_lit_o != now.signs_lit_o;
  if (all) {
    r.clear_all = true;
  } else if (built.loc_apt_wrl != now.loc_apt_wrl) {
    // Only the local airport has signs, so a move from airport 12 to 40 rebuilds just those two:
    // one loses its signs, the other gains them.
    r.clear_wrl[0] = built.loc_apt_wrl;
    r.clear_wrl[1] = now.loc_apt_wrl;
  }
  // Stored even when nothing changed. The caller must act on the result at once, because the next
  // call with the same inputs reports no change.
  built = now;
  return r;
}

// The thousands digit is the direction and the rest is the kind: 2085 gives direction 2 and kind
// 85, while 3085 gives -1. The kind is written even when the direction is rejected.
int APT_light_direction(int color, int* kind) {
  const int digit = color / 1000;
  *kind = color % 1000;
  return digit <= 2 ? digit : -1;
}

// Wrapping the difference first makes headings either side of north compare properly: view 350 on
// runway 10 differs by 20 degrees, so end 0. View 270 on runway 90 differs by 180, so end 1.
int APT_seen_end(float final_psi, float psi_true) {
  return std::fabs(aps_wrap180(static_cast<double>(final_psi) - psi_true)) >= 90.0f ? 1 : 0;
}

float APT_elevation_deg(const float view_xyz[3], const float light_xyz[3]) {
  const double dx = view_xyz[0] - light_xyz[0], dz = view_xyz[2] - light_xyz[2];
  const double dy = view_xyz[1] - light_xyz[1];
  // atan2 copes with zero horizontal distance, giving 90 straight above and 0 when both points
  // coincide, where a plain division would fail.
  return static_cast<float>(std::atan2(dy, std::sqrt(dx * dx + dz * dz)) / aps_kDegToRad);
}

float APT_gs_angle(int kind) {
  return kind >= aps_kGlideSlopeLo && kind <= aps_kGlideSlopeHi ? aps_kGsAngles[kind - aps_kGlideSlopeLo] : 0.0f;
}

// The order of the branches matters: glide-slope units are tested before lights_on, so they show
// even with the runway lights off, and kinds 85 and 86 are taken before the palette lookup. `out`
// is written only when the result is true.
bool APT_light_look(const apt_light_in_struct& in, const float (*palette)[3], int palette_size,
                    apt_light_look_struct* out) {
  apt_light_look_struct l;
  const int k = in.kind;
  if (k >= aps_kGlideSlopeLo && k <= aps_kGlideSlopeHi) {
    // Red below the unit's angle, white at or above it. For kind 75 (2.5 degrees), an elevation of
    // 2.4 shows red and 2.5 shows white.
    const bool below = in.elevation_deg < APT_gs_angle(k);
    l.r = 1, l.g = l.b = below ? 0.0f : 1.0f;
    l.a = in.brightness;
    l.size = 2;
  } else if (!in.lights_on) {
    return false;
  } else if (k == aps_kMovingApproach) {
    l.a = in.brightness;
    l.size = 3;
    l.moving = true;
  } else if (k == aps_kFlasher) {
    if (!in.puff2) return false;
    l.a = in.brightness;
    l.size = 6;
  } else {
    // A colour code outside the palette names no colour.
    if (k < 0 || k >= palette_size) return false;
    l.r = palette[k][0], l.g = palette[k][1], l.b = palette[k][2];
    // Only palette lights are scaled by apt_lite_rat; the glide-slope, moving and flashing kinds
    // use the fixed brightness alone.
    l.a = in.apt_lite_rat * in.brightness;
    l.size = 1;
    if (k >= aps_kPlainLo && k <= aps_kPlainHi) l.lit_type = aps_kPlainSprite;
  }
  *out = l;
  return true;
}

// Rounds to the nearest tenth of a second and keeps the last digit: 12.34 s gives 123, so step 3.
// Negative times are shifted back into 0..9.
int APT_approach_step(float totl_time) {
  const double n = std::nearbyint(static_cast<double>(totl_time) * 10.0);
  const double m = std::fmod(n, 10.0);
  // fmod of an infinite or NaN time is NaN, and casting that to int would be undefined.
  if (!std::isfinite(m)) return 0;
  return static_cast<int>(m < 0 ? m + 10.0 : m);
}

// Heading 0 points along -z and 90 along +x, so step 3 at heading 90 adds 150 m to x. The height
// is kept, and step 0 leaves the light at its own place.
void APT_approach_place(const float xyz[3], float h_deg, int step, float out[3]) {
  const double h = h_deg * aps_kDegToRad;
  out[0] = static_cast<float>(xyz[0] + aps_kApproachStepM * step * std::sin(h));
  out[1] = xyz[1];
  out[2] = static_cast<float>(xyz[2] - aps_kApproachStepM * step * std::cos(h));
}

// One cycle spans 2 pi of u. By default the half with sin(u) >= 0 is white and the other half
// green, each fading in and out with sin squared; the cases below change only what differs for
// their type.
apt_flash_struct APT_beacon_flash(int bcn_typ, double u, int puff2) {
  const double w1 = std::sin(u), w2 = std::sin(2.0 * u);
  const double q1 = w1 * std::fabs(w1);
  apt_flash_struct f;
  f.r = f.b = q1 >= 0.0 ? 1.0f : 0.0f;
  f.g = 1.0f;
  f.a = static_cast<float>(w1 * w1);
  switch (bcn_typ) {
    case 2:
      // Red stays on in the second half too, which turns its green into yellow.
      f.r = 1.0f;
      break;
    case 3:
      // Splits the second half in two with the faster sin(2u): a yellow flash for u between pi and
      // 1.5 pi, then a green one up to 2 pi.
      if (w1 < 0.0) {
        if (w2 > 0.0) f.r = 1.0f;
        f.a = static_cast<float>(w2 * w2);
      }
      break;
    case 4:
      // The white half becomes two shorter flashes, peaking at pi/4 and 3 pi/4; the green half
      // stays a single flash.
      if (w1 > 0.0) f.a = static_cast<float>(w2 * w2);
      break;
    case 5:
      f.r = f.b = 1.0f;
      // Ignores the phase u: steady white switched fully on or off by puff2.
      f.a = puff2 ? 1.0f : 0.0f;
      break;
    default:
      break;
  }
  return f;
}

float APT_beacon_heading(float totl_time) {
  // Truncation makes the head turn in whole degrees. At 10 s it has turned 400 degrees, giving
  // heading 40; a full turn takes 9 s.
  const double deg = std::fmod(std::trunc(static_cast<double>(totl_time) * aps_kBeaconTurnDegPerSec),
                               360.0);
  if (!std::isfinite(deg)) return 0.0f;
  return static_cast<float>(deg < 0 ? deg + 360.0 : deg);
}

// Non-finite wind or time returns the zero pose. The three sways run at different rates, so they
// don't move in step; at 10 m/s each swings up to 4 degrees either way.
apt_sock_pose_struct APT_windsock_pose(float v, float t) {
  apt_sock_pose_struct p;
  if (!std::isfinite(v) || !std::isfinite(t)) return p;
  p.psi_sway = aps_kSockSwayPerMps * v * std::sin(2.0f * t);
  p.the_sway = aps_kSockSwayPerMps * v * std::sin(3.0f * t);
  p.phi_sway = aps_kSockSwayPerMps * v * std::sin(4.0f * t);
  // Reaches the -90 limit at 10 m/s; 5 m/s gives -45. The clamp also holds a negative wind speed
  // at 0.
  p.droop = std::clamp(-aps_kSockDroopPerMps * v, -90.0f, 0.0f);
  return p;
}

namespace {

bool aps_finite3(const float* v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

void aps_draw_beacon(int apt_wrl, const vec_apt_struct& apt, int lit, bool lights_on) {
  // Coordinates within 0.01 degrees of 0, 0 count as no beacon, so nothing is drawn for that
  // airport.
  if (std::fabs(apt.bcn_lat) < 0.01f && std::fabs(apt.bcn_lon) < 0.01f) return;
  const float* p = apt.bcn_xyz;
  if (!aps_finite3(p)) return;
  // The parity of the world index picks the model, so an airport keeps the same one even if its
  // local slot changes.
  plot_obj(apt_wrl % 2 == 0 ? ren.M_beacon2 : ren.M_beacon1, 0, p[0], p[1], p[2], 0, 0, 0, lit, 1);
  plot_obj(ren.M_beacon3, 0, p[0], p[1], p[2], APT_beacon_heading(mnw.totl_time), 0, 0, lit, 1);
  if (!lights_on) return;
  const apt_flash_struct f =
      APT_beacon_flash(apt.bcn_typ, static_cast<double>(apt_wrl) + mnw.totl_time, mnw.puff2);
  const double psi = ren.final_psi * aps_kDegToRad;
  // The view looks along (sin psi, -cos psi) in x and z, so subtracting that direction moves the
  // flash toward the viewer, ahead of the beacon model.
  const float at[3] = {static_cast<float>(p[0] - aps_kBeaconFlashAhead * std::sin(psi)),
                       p[1] + aps_kBeaconFlashRise,
                       static_cast<float>(p[2] + aps_kBeaconFlashAhead * std::cos(psi))};
  util_point_lite_init(0);
  util_point_lite_setref(0, 0, 0, 0, 0, 0);
  util_point_lite_draw(at, f.r, f.g, f.b, f.a * flt_seedrand(0.35f, 1.0f, 0), aps_kBeaconFlashSize, 0,
                       0, aps_kPlainSprite);
  util_point_lite_close();
}

void aps_draw_windsocks(const vec_apt_struct& apt, int lit) {
  // Worked out once, so every sock of the airport moves alike.
  const apt_sock_pose_struct pose = APT_windsock_pose(wind.final_spd_msc, mnw.totl_time);
  const float dir = std::isfinite(wind.final_dir_true) ? wind.final_dir_true : 0.0f;
  for (const vec_soc_struct& s : apt.soc) {
    const float* p = s.soc_xyz;
    if (!aps_finite3(p)) continue;
    plot_obj(ren.M_windsock_pole, 0, p[0], p[1], p[2], 0, 0, 0, lit, 1);
    plot_obj(ren.M_windsock_sock, 0, p[0], p[1] + aps_kSockRise, p[2], dir + pose.psi_sway,
             pose.the_sway + pose.droop, pose.phi_sway, lit, 1);
  }
}

void aps_draw_lights(const vec_apt_struct& apt, bool lights_on) {
  const obj_gl_struct& gl = OBJ_gl();
  const double psi = ren.final_psi * aps_kDegToRad, the = ren.final_the * aps_kDegToRad;
  // The whole set of lights is shifted against the view direction by 1 % of the height above
  // ground: 3 m at 300 m. A non-finite value skips the shift but still draws the lights.
  const float k = ren.view_ele_agl * aps_kLightsTowardViewer;
  gl.push_matrix();
  if (std::isfinite(k) && std::isfinite(psi) && std::isfinite(the))
    gl.translate(static_cast<float>(-k * std::sin(psi) * std::cos(the)),
                 static_cast<float>(-k * std::sin(the)),
                 static_cast<float>(k * std::cos(psi) * std::cos(the)));
  util_point_lite_init(0);
  util_point_lite_setref(0, 0, 0, 0, 0, 0);
  const int step = APT_approach_step(mnw.totl_time);
  for (const vec_rwy_struct& r : apt.rwy) {
    if (r.geo_ind < 0 || static_cast<size_t>(r.geo_ind) >= vec_rwy_geo.size()) continue;
    const std::vector<vec_apt_lit_struct>& lits =
        vec_rwy_geo[static_cast<size_t>(r.geo_ind)].vec_apt_lit;
    const int end = APT_seen_end(ren.final_psi, r.psi_true);
    // For end 1 this is the opposite heading, so the moving light runs in the direction the viewer
    // is looking down the runway.
    const float h = r.psi_true + 180.0f * end;
    for (size_t i = 0; i < lits.size(); ++i) {
      const vec_apt_lit_struct& l = lits[i];
      if (!aps_finite3(l.xyz)) continue;
      apt_light_in_struct in;
      const int dir = APT_light_direction(l.color, &in.kind);
      // Codes count ends from 1 while `end` counts from 0. Seen end 0 thus shows directions 0 and
      // 1, and seen end 1 shows 0 and 2.
      if (dir < 0 || (dir != 0 && dir != end + 1)) continue;
      in.lights_on = lights_on;
      in.puff2 = mnw.puff2;
      in.elevation_deg = APT_elevation_deg(ren.view_xyz, l.xyz);
      // Seeding with the light's position in the list gives it the same brightness each frame;
      // reordering the list would change it.
      in.brightness = flt_seedrand(0.35f, 1.0f, static_cast<int>(i % 10000));
      in.apt_lite_rat = ren.apt_lite_rat;
      apt_light_look_struct look;
      if (!APT_light_look(in, col_rgb, 94, &look)) continue;
      float at[3] = {l.xyz[0], l.xyz[1], l.xyz[2]};
      if (look.moving) APT_approach_place(l.xyz, h, step, at);
      // Checked again because the moving light's place depends on psi_true, which the first test
      // doesn't cover.
      if (!aps_finite3(at)) continue;
      util_point_lite_draw(at, look.r, look.g, look.b, look.a, look.size, 0, 0, look.lit_type);
    }
  }
  util_point_lite_close();
  gl.pop_matrix();
}

}  // namespace

// The switches in apt_draw must be set before any plot_airport call, which reads them, and the
// rebuild decision must come before the loop that uses the ready flags.
void plot_airports(int is_map, int is_hits) {
  const obj_gl_struct& gl = OBJ_gl();
  // Freezing alone isn't enough: snow also needs rain_set above 0.
  apt_draw.is_snowing = con.sl_T_cel < 0.0f && atm.rain_set > 0.0f ? 1 : 0;
  apt_draw.has_shadows = ren.shadow_final_tex != 0 ? 1 : 0;
  apt_draw.has_litemap = ren.plot_lan_litemap && !is_hits ? 1 : 0;
  apt_draw.signs_lit = skyc.any_lites_on(0);

  // The region's list can claim more airports than the arrays hold.
  const int lcl_max = std::min(apt_lcl_max, REN_LCL_APTS - 1);
  apt_built_for_struct now;
  now.planet = env.planet;
  now.lat_sou = aps_whole_degrees(env.lat_sou);
  now.lon_wes = aps_whole_degrees(env.lon_wes);
  now.had_shadows = apt_draw.has_shadows;
  now.had_litemap = apt_draw.has_litemap;
  now.was_snowing = apt_draw.is_snowing;
  now.signs_lit_o = apt_draw.signs_lit;
  now.loc_apt_wrl = msc.loc_apt_wrl;
  const apt_rebuild_struct rebuild = APT_PASS_rebuild(aps_built_for, now);
  if (rebuild.clear_all) {
    std::fill(std::begin(aps_DL_ready), std::end(aps_DL_ready), 0);
  } else {
    // The rebuild result names world indices while the flags belong to local slots, so each slot
    // is matched through apt_lcl_to_wrl. The w >= 0 test keeps the "none" value from matching a
    // slot.
    for (int i = 0; i <= lcl_max; ++i)
      for (int w : rebuild.clear_wrl)
        if (w >= 0 && apt_lcl_to_wrl[i] == w) aps_DL_ready[i] = 0;
  }

  if (ren.plot_lan_litemap && !is_map && !is_hits) turn_lite_on();
  gl.poly_offset(2);
  const terrain_hooks_struct& hooks = TERRAIN_hooks();
  for (int i = 0; i <= lcl_max; ++i) {
    // The map takes every local airport, the highway-in-the-sky display those its hook accepts,
    // and the 3-D view those marked visible.
    const bool draw = is_map || (is_hits ? hooks.hits_in_region(i) != 0 : scn.apt_is_vis[i] != 0);
    if (!draw) continue;
    plot_airport(i, is_map, is_hits, aps_DL_ready[i]);
    // Set only after a draw, so an airport skipped above keeps its 0 and builds its lists when
    // it's first drawn.
    aps_DL_ready[i] = 1;
    gl.reset_bind();
  }
  // The offset is for the pavement only; it must be back to 0 before the beacons, socks and lights
  // are drawn.
  gl.poly_offset(0);
  if (ren.plot_lan_litemap) turn_lite_off(is_map, is_hits);
  if (is_map || is_hits) return;

  const bool lights_on = skyc.runway_lites_on_priv != 0;
  const int lit = skyc.any_lites_on(0);
  for (int i = 0; i <= lcl_max; ++i) {
    if (!scn.apt_is_vis[i]) continue;
    const int a = apt_lcl_to_wrl[i];
    if (a < 0 || static_cast<size_t>(a) >= vec_apt.size()) continue;
    const vec_apt_struct& apt = vec_apt[static_cast<size_t>(a)];
    if (apt.apt_type == APT_TYPE_BARE) continue;
    aps_draw_beacon(a, apt, lit, lights_on);
    aps_draw_windsocks(apt, lit);
    aps_draw_lights(apt, lights_on);
  }
}
