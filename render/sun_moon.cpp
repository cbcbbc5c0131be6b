// The conditions at the eye: densities, visibilities, fog and clipping distances, sun and moon.
#include "render/sun_moon.h"

#include <algorithm>
#include <cmath>

#include "aircraft/std_atmosphere.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/util.h"
#include "render/render_hooks.h"
#include "render/view_class.h"
#include "scenery/draw/draw_settings.h"

namespace {

// Turns the eye's position, the weather and the clock into the distances and light angles used for
// a frame. SKY_sun_moon_update gathers the inputs from the global records, passes them through the
// helpers and stores the results. Its order matters: density ratios feed the fog and the sunlight
// share, visibilities feed the fog and the far distance, and the far distance feeds the near one.
// The light arrays hold the sun in slot 0, the moon in slot 1 and their blend in slot 2, which
// comes last because its weights need the sun's elevation.
constexpr double kSmDeg = 0.017453292519943295;
constexpr float kSmEarthRho = 1.225f;  // kg/m^3
constexpr float kSmLayerMarginM = 182.88f;     // 600 ft of fading visibility below and above a layer
constexpr float kSmLayerVisM = 100.0f;         // visibility inside an overcast layer
constexpr int kSmOvercast = 5;
constexpr float kSmLunationDays = 29.5306f;

float sm_clamp01(float v) { return fltlim(v, 0.0f, 1.0f); }

// Limits v to the range the two ends span, whichever is larger.
float sm_between(float v, float a, float b) { return fltlim(v, std::min(a, b), std::max(a, b)); }

// Moves `prev` towards the overcast value inside the layer and back out of it.
float sm_through_layer(float prev, float e, const sky_layer_heights_struct& h) {
  // Lower fading band. With a base at 1000 m it starts at 817.12 m, so an eye at 908.56 m has r =
  // 0.5 and a visibility of 10000 m becomes 5050 m.
  if (e >= h.fullvis_bot && e <= h.zerovis_bot) {
    const float span = h.zerovis_bot - h.fullvis_bot;
    // A band without thickness counts as fully crossed, which avoids dividing by zero.
    const float r = span > 0.0f ? (e - h.fullvis_bot) / span : 1.0f;
    return sm_between(prev + r * (kSmLayerVisM - prev), kSmLayerVisM, prev);
  }
  if (e >= h.zerovis_bot && e <= h.zerovis_top) return kSmLayerVisM;
  if (e >= h.zerovis_top && e <= h.fullvis_top) {
    const float span = h.fullvis_top - h.zerovis_top;
    const float r = span > 0.0f ? (e - h.zerovis_top) / span : 1.0f;
    return sm_between(kSmLayerVisM + r * (prev - kSmLayerVisM), kSmLayerVisM, prev);
  }
  return prev;
}

// Clearance from the eye to the nearest handled aircraft and the tracked weapon; a huge value
// when there is none.
float sm_nearest_clearance(const float eye[3]) {
  float nearest = 1.0e30f;
  const int asked = RENDER_hooks().planes_to_handle(*DRAW_settings().num_acf);
  // The hook's count is limited so that p stays below ACF_SLOTS and aircraft 0 is still considered
  // when the hook returns 0 or less.
  const int handled = intlim(asked, 1, ACF_SLOTS);
  const float margin = 1.25f * veh[0].size_tot;
  // Aircraft 0 is an obstacle only when the view counts as outside; otherwise the search starts at
  // aircraft 1.
  for (int p = view_counts_as_outside() ? 0 : 1; p < handled; ++p) {
    const float d = pythag(static_cast<float>(flt[p].dob_x) - eye[0],
                           static_cast<float>(flt[p].dob_y) - eye[1],
                           static_cast<float>(flt[p].dob_z) - eye[2]);
    // The margin can push the clearance below zero when the eye is close; SKY_near_dis raises such
    // a value to at least 1 m. A distance that is not finite is left out.
    if (std::isfinite(d)) nearest = std::min(nearest, d - margin);
  }
  const int w = ren.wpn_to_track;
  // An index outside the weapon list, negative ones included, means that no weapon is considered.
  if (w >= 0 && w < static_cast<int>(veh[0].wpn.size())) {
    const auto& wpn = veh[0].wpn[w];
    const float d = pythag(wpn.x - eye[0], wpn.y - eye[1], wpn.z - eye[2]);
    if (std::isfinite(d)) nearest = std::min(nearest, d - 10.0f);
  }
  return nearest;
}

}  // namespace

float SKY_max_vis(int planet) { return planet == 1 ? 185200.0f : 46300.0f; }

float SKY_wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign of its argument, so -30 stays -30 and becomes 330 here.
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360 in float, which must be
  // folded back to 0.
  return r >= 360.0f ? 0.0f : r;
}

float SKY_wrap180(float deg) {
  // 190 becomes 370, wraps to 10 and ends at -170. Exactly 180 comes out as -180.
  float r = SKY_wrap360(deg + 180.0f) - 180.0f;
  return r;
}

sky_layer_heights_struct SKY_layer_heights(float base_msl, float tops_msl) {
  return {base_msl - kSmLayerMarginM, base_msl, tops_msl, tops_msl + kSmLayerMarginM};
}

sky_vis_struct SKY_visibility(const sky_vis_in_struct& in) {
  sky_layer_heights_struct h[2];
  for (int l = 0; l < 2; ++l) h[l] = SKY_layer_heights(in.base_msl[l], in.tops_msl[l]);
  sky_vis_struct v{};
  v.vis_ground = in.vis_rep * in.vis_frmult;

  // Any value but 1 selects layer 0, so the index stays inside the two-element array.
  const int p = in.prim_layer == 1 ? 1 : 0;
  const float lo = h[p].fullvis_bot, hi = h[p].fullvis_top;
  // Rises linearly across the primary layer and its margins, whatever the layer's cloud type.
  // Halfway up, a reported 10000 m and a greatest 185200 m give 97600 m. Equal heights take the
  // mean instead of dividing by zero.
  float sky = hi != lo ? in.vis_rep + (in.eye_ele - lo) * (in.max_vis - in.vis_rep) / (hi - lo)
                       : 0.5f * (in.vis_rep + in.max_vis);
  v.vis_sky = fltlim(sky, in.vis_rep, in.max_vis) * in.vis_frmult;

  v.stars_are_vis = 1;
  // The layers act in turn, the second on what the first left, so an eye inside either overcast
  // layer gets the reduced visibility.
  for (int l = 0; l < 2; ++l) {
    if (in.cld_type[l] != kSmOvercast) continue;
    v.vis_ground = sm_through_layer(v.vis_ground, in.eye_ele, h[l]);
    v.vis_sky = sm_through_layer(v.vis_sky, in.eye_ele, h[l]);
    // One overcast layer with its tops above the eye is enough to hide the stars, however far
    // below the layer the eye is.
    if (in.eye_ele < h[l].zerovis_top) v.stars_are_vis = 0;
  }
  return v;
}

sky_fog_struct SKY_fog(const float eye_xyz[3], float planet_rad, float vis_ground,
                       float sig_relat, float off_lat_rat) {
  const double R = planet_rad;
  // The eye's coordinates have their origin on the surface, with the planet's centre at y = -R.
  // Doubles are needed because the height is a small difference between very large numbers.
  const double dy = static_cast<double>(eye_xyz[1]) + R;
  const double r = std::sqrt(static_cast<double>(eye_xyz[0]) * eye_xyz[0] + dy * dy +
                             static_cast<double>(eye_xyz[2]) * eye_xyz[2]);
  // Length of the tangent from the eye to the sphere: with R = 6371000 m and a height of 1000 m it
  // is about 112.9 km. The max keeps the root real when the eye is below the sphere's surface.
  const float hor = static_cast<float>(std::sqrt(std::max(r * r - R * R, 0.0)));
  const float alt = static_cast<float>(r - R);

  const float v = vis_ground / std::sqrt(0.5f * sig_relat + 0.5f);
  // From a density ratio of 0.1 upwards the limit holds this at v; at 0.05 it is halfway to the
  // horizon distance, and at 0 it reaches it.
  const float f = sm_between(hor + (v - hor) * sig_relat / 0.1f, v, hor);
  sky_fog_struct out{};
  out.far_fog = std::cos(0.25f * off_lat_rat) * f;
  const float tenth = 0.1f * out.far_fog;
  out.near_fog = sm_between(alt + (tenth - alt) * sig_relat / 0.2f, tenth, alt);
  return out;
}

float SKY_near_dis(float view_ele_agl, float far_dis, float nearest) {
  float n = std::min(0.5f * view_ele_agl, 0.0001f * far_dis);
  n = std::min(n, nearest);
  // The lower limits follow the upper ones, so they win over a small or negative clearance. An eye
  // 10 m up with a far distance of 40000 m gives 5, then 4; a clearance of 2.5 m makes it 2.5,
  // which both lower limits leave alone.
  n = std::max(n, 1.0f);
  n = std::max(n, 0.00001f * far_dis);
  n = std::min(n, 1389.0f);
  // A non-finite eye leaves the plain clearance: the projection needs a positive near plane.
  return std::isfinite(n) ? n : 1.0f;
}

float SKY_solar_time_hrs(float zulu_s, double lon_deg) {
  // Fifteen degrees of longitude make one hour: 7200 s at longitude -75 is 2 - 5 = -3, which wraps
  // to 21.
  const double t = zulu_s / 3600.0 + (lon_deg / 360.0) * 24.0;
  double w = std::fmod(t, 24.0);
  if (w < 0.0) w += 24.0;
  return static_cast<float>(w);
}

namespace {
// Whole days since `center`, wrapped into 0..359.
int sm_days_wrapped(int day, float center) {
  const int d = static_cast<int>(static_cast<float>(day) - center);
  // The remainder of a negative number is negative, hence the second step: day 100 against 262
  // gives -162, then 198.
  return ((d % 360) + 360) % 360;
}
}  // namespace

float SKY_declination_deg(int day_of_year) {
  const int d = sm_days_wrapped(day_of_year, day_center_fall);
  // Day 172 is 270 days into the cycle, where the sine is -1, so the result is -23.5, the northern
  // extreme.
  return 23.5f * static_cast<float>(std::sin(2.0 * M_PI * d / 360.0));
}

float SKY_sidereal_hrs(int day_of_year, float solar_hrs) {
  return static_cast<float>(sm_days_wrapped(day_of_year, day_center_spring)) * 24.0f / 365.0f +
         solar_hrs;
}

sky_moon_phase_struct SKY_moon_phase(int day_of_year) {
  const float f = static_cast<float>(day_of_year) / kSmLunationDays;
  sky_moon_phase_struct m{};
  // The phase is counted from day 0 of the year. Day 15 gives a share of about 0.508, texture 265
  // after truncation and a brightness of about 0.992.
  m.x = f - std::floor(f);
  if (!(m.x >= 0.0f && m.x < 1.0f)) m.x = 0.0f;
  m.tex = static_cast<int>(fltlim(277.0f - 22.0f * m.x, 255.0f, 277.0f));
  m.brt = 1.0f - std::fabs(m.x - 0.5f);
  return m;
}

void SKY_azi_ele(float dec_deg, float hour_deg, float lat_deg, float* psi_deg, float* the_deg) {
  const double d = dec_deg * kSmDeg, h = hour_deg * kSmDeg, l = lat_deg * kSmDeg;
  // X points east, Y up and Q south on a unit vector. With declination 0, hour angle 0 and
  // latitude 45, Y and Q are both 0.707, which puts the body due south at 45 degrees elevation.
  const double X = -std::cos(d) * std::sin(h);
  const double Z = std::cos(d) * std::cos(h);
  const double Y = Z * std::cos(l) - std::sin(d) * std::sin(l);
  const double Q = Z * std::sin(l) + std::sin(d) * std::cos(l);
  *psi_deg = SKY_wrap360(static_cast<float>(std::atan2(X, -Q) / kSmDeg));
  *the_deg = static_cast<float>(std::atan2(Y, std::sqrt(X * X + Q * Q)) / kSmDeg);
}

float SKY_sun_use_rat(float sun_the_deg, float view_sig_earth_rat) {
  float r = sm_clamp01(1.0f + (sun_the_deg + 10.0f) / 5.0f);
  // Closes part of the remaining gap to full sunlight: a sun at -12 degrees gives 0.6, and a ratio
  // of 0.75 lifts that to 0.7. The share therefore never drops below one minus the ratio.
  r += (1.0f - view_sig_earth_rat) * (1.0f - r);
  return r;
}

sky_light_use_struct SKY_sun_moon_update(skyc_class& s) {
  // Densities at the eye.
  const float rho = find_standard_rho(env.planet, ren.view_ele_msl);
  s.view_sig_earth_rat = sm_clamp01(std::sqrt(rho / kSmEarthRho));
  // Without a positive sea-level density the ratio is 0, and SKY_fog then works from the horizon
  // distance and the height alone.
  s.view_sig_relat_rat = con.sl_r_met > 0.0f ? sm_clamp01(std::sqrt(rho / con.sl_r_met)) : 0.0f;

  // Visibilities.
  sky_vis_in_struct vin;
  vin.vis_rep = atm.vis_rep;
  vin.vis_frmult = atm.vis_frmult;
  vin.max_vis = SKY_max_vis(env.planet);
  vin.eye_ele = ren.view_ele_msl;
  vin.prim_layer = atm.prim_layer;
  for (int l = 0; l < 2; ++l) {
    vin.cld_type[l] = atm.cld_type[l];
    vin.base_msl[l] = atm.base_h_MSL[l];
    vin.tops_msl[l] = atm.tops_h_MSL[l];
  }
  const sky_vis_struct vis = SKY_visibility(vin);
  // Must be stored before the fog and far distance below, which read both visibilities back from
  // atm.
  atm.vis_ground = vis.vis_ground;
  atm.vis_sky = vis.vis_sky;
  ren.stars_are_vis = vis.stars_are_vis;

  // Fog and clipping.
  const sky_fog_struct fog =
      SKY_fog(ren.view_xyz, con.planet_rad, atm.vis_ground, s.view_sig_relat_rat, ren.off_lat_rat);
  s.far_fog = fog.far_fog;
  s.near_fog = fog.near_fog;
  // The far plane takes the larger distance, so it cuts off neither the fog range nor the sky
  // visibility.
  s.far_dis = std::max(s.far_fog, atm.vis_sky);
  s.near_dis = SKY_near_dis(ren.view_ele_agl, s.far_dis, sm_nearest_clearance(ren.view_xyz));

  // Sun and moon.
  const int day = mnw.locl_date_jan1;
  const float T = SKY_solar_time_hrs(mnw.zulu_time, flt[0].dob_lon);
  const float dec = SKY_declination_deg(day);
  s.side_time_hrs = SKY_sidereal_hrs(day, T);
  const sky_moon_phase_struct moon = SKY_moon_phase(day);
  s.moon_tex = moon.tex;
  const float lat = static_cast<float>(flt[0].dob_lat);
  const float hours_from_full = (moon.x - 0.5f) * 24.0f;
  s.lgt_lat_sun_mon_any[0] = s.lgt_lat_sun_mon_any[1] = lat;
  s.lgt_dec_sun_mon_any[0] = s.lgt_dec_sun_mon_any[1] = dec;
  s.lgt_azi_sun_mon_any[0] = SKY_wrap180((T - 12.0f) / 24.0f * 360.0f);
  s.lgt_azi_sun_mon_any[1] = SKY_wrap180((T + hours_from_full) / 24.0f * 360.0f);
  // Both bodies share one declination and differ only in hour angle.
  for (int b = 0; b < 2; ++b)
    SKY_azi_ele(dec, s.lgt_azi_sun_mon_any[b], lat, &s.lgt_psi_sun_mon_any[b],
                &s.lgt_the_sun_mon_any[b]);

  sky_light_use_struct use{};
  use.sun_use_rat = SKY_sun_use_rat(s.lgt_the_sun_mon_any[0], s.view_sig_earth_rat);
  use.moon_use_rat = 1.0f - use.sun_use_rat;
  use.moon_brt = moon.brt;
  float* arrays[5] = {s.lgt_lat_sun_mon_any, s.lgt_azi_sun_mon_any, s.lgt_dec_sun_mon_any,
                      s.lgt_psi_sun_mon_any, s.lgt_the_sun_mon_any};
  // The two shares add up to 1, so slot 2 equals the sun's value in full sunlight and the moon's
  // when the sun's share is 0.
  for (float* a : arrays) a[2] = a[0] * use.sun_use_rat + a[1] * use.moon_use_rat;
  ren.sin_azi_any = static_cast<float>(std::sin(s.lgt_azi_sun_mon_any[2] * kSmDeg));
  ren.cos_azi_any = static_cast<float>(std::cos(s.lgt_azi_sun_mon_any[2] * kSmDeg));
  ren.sin_dec_any = static_cast<float>(std::sin(s.lgt_dec_sun_mon_any[2] * kSmDeg));
  ren.cos_dec_any = static_cast<float>(std::cos(s.lgt_dec_sun_mon_any[2] * kSmDeg));

  const double psi_sun = s.lgt_psi_sun_mon_any[0] * kSmDeg, the_sun = s.lgt_the_sun_mon_any[0] * kSmDeg;
  ren.shadow_dx_by_dy = static_cast<float>(std::sin(psi_sun) * std::cos(the_sun));
  ren.shadow_dz_by_dy = static_cast<float>(-std::cos(psi_sun) * std::cos(the_sun));
  // Wrapping gives the short way round: a heading of 350 with the sun at 10 yields -20, not 340.
  s.del_psi_from_sun = SKY_wrap180(ren.final_psi - s.lgt_psi_sun_mon_any[0]);
  return use;
}
