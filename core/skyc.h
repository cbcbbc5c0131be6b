// Sky and light colours: painted colour tables per weather type and planet, and this render's
// blend of them for the sun's elevation, the weather at the viewer and the view direction: the
// sky dome, fog, light and surface colours and the dusk light switches.
// One instance, the global skyc, main thread only; the sky's code fills it (render/sky_colors.h).
#pragma once

// The start-up table of random ratios (core/hl_types.h), which the light switches read.
extern float randrat[10000];

// Weather types, in table order: clean, misty, foggy, high altitude, overcast.
const int SKYC_WEATHER_TYPES = 5;
// Time rows of the light tables and time frames of the sky tables, night to day to night.
const int SKYC_TIME_ROWS = 512;
const int SKYC_TIME_FRAMES = 16;
// Sky dome: azimuth columns (32 faces the sun) and elevation bands (0 the horizon).
const int SKYC_AZI_COLS = 64;
const int SKYC_ELE_BANDS = 16;

class skyc_class {
 public:
  skyc_class();

  // 1 while the cockpit's own lights are on (dusk, power on the main bus, lamps working).
  int cockpit_lites_on() const { return cockpit_lites_on_priv; }
  // 1 when the light source with this seed is on at the present darkness: its fixed random ratio
  // lies below the share of lights switched on. A negative seed takes the non-negative remainder.
  int any_lites_on(int code) const;

  float near_dis;
  float view_sig_earth_rat;
  float far_dis;
  float view_sig_relat_rat;
  float near_fog;
  float sig_rat_top;  // darkening of the dome's top in thin air
  float far_fog;
  float sig_rat_bot;  // darkening of the dome's horizon in thin air
  // Sun, moon and blended light positions.
  float lgt_lat_sun_mon_any[3];
  float lgt_azi_sun_mon_any[3];
  float lgt_dec_sun_mon_any[3];
  float lgt_psi_sun_mon_any[3];
  float lgt_the_sun_mon_any[3];
  int moon_tex;            // texture reference of the moon phase
  float side_time_hrs;     // sidereal time
  float del_psi_from_sun;  // view heading minus sun azimuth, degrees, -180..180

  // Light tables by weather type and time row, and this render's blend; RGB 0..1.
  float raw_sun_amb[SKYC_WEATHER_TYPES][SKYC_TIME_ROWS][3];
  float lgt_amb[3];
  float raw_sun_dir[SKYC_WEATHER_TYPES][SKYC_TIME_ROWS][3];
  float lgt_dir[3];
  float raw_mon_amb[SKYC_WEATHER_TYPES][SKYC_TIME_ROWS][3];
  float raw_mon_dir[SKYC_WEATHER_TYPES][SKYC_TIME_ROWS][3];
  float raw_sun_col[SKYC_WEATHER_TYPES][SKYC_TIME_ROWS][3];
  float sun_col[3];
  float raw_mon_col[SKYC_WEATHER_TYPES][SKYC_TIME_ROWS][3];
  float mon_col[3];
  float raw_wat_col[SKYC_WEATHER_TYPES][SKYC_TIME_ROWS][3];
  float wat_col[3];
  float raw_cld_drk[SKYC_WEATHER_TYPES][SKYC_TIME_ROWS][3];
  float cld_drk[3];
  float raw_cld_lgt[SKYC_WEATHER_TYPES][SKYC_TIME_ROWS][3];
  float cld_lgt[3];

  // Sky colours: weather type, time frame, azimuth column, elevation band, RGB 0..255.
  unsigned char raw_sky_256[SKYC_WEATHER_TYPES][SKYC_TIME_FRAMES][SKYC_AZI_COLS]
                           [SKYC_ELE_BANDS][3];
  // This render's dome: elevation band, azimuth column, RGB.
  unsigned char sky_256[SKYC_ELE_BANDS][SKYC_AZI_COLS][3];
  float fog_col[4];  // RGB; the fourth element is not set here

  float lite_rat_on_priv;  // darkness ratio that switches lights, 0..1
  int car_lites_on_priv;
  int plane_lites_on_priv;
  int runway_lites_on_priv;
  int cockpit_lites_on_priv;
  // 1 once a planet's tables are loaded. Until then (the editors, a program before its planet
  // set-up) the blend gives black colours but leaves the manual lighting of panels and windows
  // as it is, so nothing a program draws goes dark for want of tables.
  int tables_loaded;
};

// Every light starts off. The tables are left as loaded (zero).
inline skyc_class::skyc_class()
    : lite_rat_on_priv(0.0f),
      car_lites_on_priv(0),
      plane_lites_on_priv(0),
      runway_lites_on_priv(0),
      cockpit_lites_on_priv(0),
      tables_loaded(0) {}

inline int skyc_class::any_lites_on(int code) const {
  return randrat[((code % 10000) + 10000) % 10000] < lite_rat_on_priv ? 1 : 0;
}

// Defined with the other globals in core/hl_types.cpp.
extern skyc_class skyc;
