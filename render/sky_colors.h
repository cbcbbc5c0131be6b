// The pieces of the sky-colour blend that carry arithmetic, as functions of plain values: the
// weather weights at the eye, the time rows and frames for the sun's elevation, the azimuth
// columns for the view, the integer dome blend and the light switches. The SKYC_ functions
// compose them over the global records into the global skyc (core/skyc.h).
#pragma once

#include <string>

#include "core/skyc.h"

// Loads the colour tables of the current planet (env.planet) into skyc; missing or misshapen
// images are fatal. Needs the GL context (the loads go through the texture manager).
void SKYC_conditions_init();
// Brings the sky, fog and light colours up to date with the weather and the time of day, then
// uploads the dome as texture 348. Needs the GL context.
void SKYC_conditions_update();
// The same without the upload: everything but texture 348. Headless.
void SKYC_conditions_compute();

// Weights of the five weather types (clean, misty, foggy, hialt, ocast), summing to 1.
struct sky_weather_in_struct {
  float sig_relat = 1.0f;    // square root of the density ratio at the eye
  float vis_sky_nm = 99.0f;  // sky visibility, nautical miles
  float eye_ele = 0.0f;      // m above sea level
  int cld_type[2] = {0, 0};
  float base_msl[2] = {0.0f, 0.0f};
  float tops_msl[2] = {0.0f, 0.0f};
};
void SKY_weather_weights(const sky_weather_in_struct& in, float w[SKYC_WEATHER_TYPES]);

// Two neighbouring table indices and their shares (rat1 for ind1, rat2 for ind2).
struct sky_index_struct {
  int ind1, ind2;
  float rat1, rat2;
};
// Time row of the light tables (0..511) and time frame of the sky tables (0..15) for the sun's
// elevation, morning before 12:00 local time and evening after.
sky_index_struct SKY_time_pixels(float sun_the_deg, float locl_hours);
sky_index_struct SKY_time_frames(float sun_the_deg, float locl_hours);
// Azimuth columns (0..63, 32 towards the sun) for the view heading relative to the sun.
sky_index_struct SKY_azi_cols(float del_psi_from_sun);

// The share of lights switched on for the mean manual lighting brightness (r + g + b).
float SKY_lite_rat_on(float manual_r, float manual_g, float manual_b);

// Row count (from the image's bottom) and columns the tables read: the sky image must be exactly
// this size, the light image at least.
inline constexpr int SKY_IMAGE_DX = 64, SKY_IMAGE_DY = 256;
inline constexpr int LIGHT_IMAGE_MIN_DX = 39, LIGHT_IMAGE_DY = 512;
// The light table columns, in the order: sun ambient, sun directional, sun disc, moon disc,
// water, dark cloud, lit cloud, moon light.
inline constexpr int SKY_LIGHT_COLUMNS[8] = {3, 8, 13, 18, 23, 28, 33, 38};

// The colour table paths (relative to the bitmaps folder) of a weather type on a planet (0 Earth,
// 1 Mars; Mars has no misty, foggy or overcast tables and uses its clean ones).
std::string SKY_sky_image_path(int planet, int type);
std::string SKY_light_image_path(int planet, int type);

// Fills weather type t's tables from images laid out as the texture manager's scratch canvas
// (3 bytes a texel, rows `stride` texels apart, the image's bottom row first).
void SKY_fill_sky_table(skyc_class& s, int t, const unsigned char* image, int stride);
void SKY_fill_light_tables(skyc_class& s, int t, const unsigned char* image, int stride);
