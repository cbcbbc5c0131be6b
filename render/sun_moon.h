// The conditions at the eye before the sky colours are blended: air density, visibility along
// the ground and into the sky, fog and clipping distances, and where the sun and the moon stand.
//
// Each step is a function of plain values; SKY_sun_moon_update runs them in order over the global
// records (atm, ren, mnw, flt, veh, con, env) and writes skyc's distances and light positions.
// Angles in degrees, distances in metres. Main thread only.
#pragma once

class skyc_class;

// Day of the year on which the sun crosses the equator going north and going south.
inline constexpr float day_center_spring = 80.0f;
inline constexpr float day_center_fall = 262.0f;

// The greatest visibility of a planet (0 Earth, 1 Mars), m.
float SKY_max_vis(int planet);

// A cloud layer's visibility heights, m above sea level: full visibility 600 ft below its base,
// none from its base to its tops, full again 600 ft above its tops.
struct sky_layer_heights_struct {
  float fullvis_bot, zerovis_bot, zerovis_top, fullvis_top;
};
sky_layer_heights_struct SKY_layer_heights(float base_msl, float tops_msl);

struct sky_vis_in_struct {
  float vis_rep = 0.0f;     // reported visibility, m
  float vis_frmult = 1.0f;  // frame-rate factor on both visibilities
  float max_vis = 0.0f;     // the planet's greatest visibility, m
  float eye_ele = 0.0f;     // m above sea level
  int prim_layer = 0;
  int cld_type[2] = {0, 0};
  float base_msl[2] = {0.0f, 0.0f};
  float tops_msl[2] = {0.0f, 0.0f};
};
struct sky_vis_struct {
  float vis_ground, vis_sky;  // m
  int stars_are_vis;          // 0 below the tops of an overcast layer
};
sky_vis_struct SKY_visibility(const sky_vis_in_struct& in);

// Fog distances from the eye's distance to the planet's centre: the clear-air distances thin
// out towards the horizon and the height above the planet as the air thins to nothing.
struct sky_fog_struct {
  float near_fog, far_fog;
};
sky_fog_struct SKY_fog(const float eye_xyz[3], float planet_rad, float vis_ground,
                       float sig_relat, float off_lat_rat);

// The near clipping distance: half the height above ground, no more than 1/10000 of the far
// distance nor than `nearest` (the clearance to the nearest aircraft or tracked weapon), then
// at least 1 m and 1/100000 of the far distance, and at most 1389 m.
float SKY_near_dis(float view_ele_agl, float far_dis, float nearest);

// Local solar time, hours 0..24, from the zulu time of day (s) and the longitude.
float SKY_solar_time_hrs(float zulu_s, double lon_deg);
// Declination of the sun (and the moon) on a 360-day cycle, positive south of the equator.
float SKY_declination_deg(int day_of_year);
// Sidereal time, hours (not wrapped).
float SKY_sidereal_hrs(int day_of_year, float solar_hrs);

// The moon's phase on the day: `x` the share of the lunation (0 new, 0.5 full), the texture of
// the phase image (255..277) and the brightness factor (0.5 new, 1 full).
struct sky_moon_phase_struct {
  float x;
  int tex;
  float brt;
};
sky_moon_phase_struct SKY_moon_phase(int day_of_year);

// Azimuth (0..360 from north towards east) and elevation of a body from its declination
// (positive south), hour angle and the observer's latitude.
void SKY_azi_ele(float dec_deg, float hour_deg, float lat_deg, float* psi_deg, float* the_deg);

// Share of sunlight in the scene (the rest is moonlight): all sun from 10 degrees below the
// horizon, none from 15 below; thin air lets the sun light the scene from further below.
float SKY_sun_use_rat(float sun_the_deg, float view_sig_earth_rat);

// Wraps into -180..180 and 0..360 (fmod: non-finite values stay non-finite, huge ones end).
float SKY_wrap180(float deg);
float SKY_wrap360(float deg);

// What the colour blend needs besides skyc's fields.
struct sky_light_use_struct {
  float sun_use_rat, moon_use_rat, moon_brt;
};

// Steps over the globals: densities, visibilities, distances, sun and moon; writes skyc, atm's
// two visibilities and ren's star, light-direction and shadow fields.
sky_light_use_struct SKY_sun_moon_update(skyc_class& s);
