// The weather (`atm`) and the environment around the user's aircraft (`env`).
//
// Both globals are cleared as bytes at start-up. `atm` is written by the weather window, the
// weather-report download and the frame-rate protection, and read by the sky, the wind and the
// contact code; `env` is written by the planet selection, the region loader, the terrain contact,
// the ships and the full simulation. Main thread only.
#pragma once
#include <type_traits>

class HTTPClient;

inline constexpr int ATM_CLOUD_LAYERS = 2;
inline constexpr int ATM_WIND_LAYERS = 3;
inline constexpr int ENV_SHIPS = 5;

struct atm_struct {
  int cld_type[ATM_CLOUD_LAYERS];      // cloud type, lower and upper layer (5: tops set freely)
  float base_h_MSL[ATM_CLOUD_LAYERS];  // cloud base, m above sea level
  float tops_h_MSL[ATM_CLOUD_LAYERS];  // cloud tops, m above sea level
  float vis_frmult;   // visibility factor, lowered while frames are slow and raised when fast
  float vis_rep;      // reported visibility, m
  float vis_ground;   // visibility at the ground, set by the sky colours
  float vis_sky;      // visibility of the sky, set by the sky colours
  float rain_set;     // rain amount 0..1
  float tstm_set;     // thunderstorm amount 0..1
  float wind_tbl;     // wind turbulence randomness 0..1
  float burst_prob;   // probability of micro-bursts 0..1
  float rate_change;  // rate at which the weather changes, -1..1 (positive improves)
  float dewp_sea_C;   // sea-level dew point, deg C
  float set_wind_alt_mtrs[ATM_WIND_LAYERS];  // height of each wind layer, m
  float set_wind_spd_kts[ATM_WIND_LAYERS];   // wind speed, knots (0..200)
  float set_wind_dir_mag[ATM_WIND_LAYERS];   // wind direction, magnetic degrees (0..360)
  float set_shear_spd_kts[ATM_WIND_LAYERS];  // gust (shear) speed, knots (0..50)
  float set_shear_dir[ATM_WIND_LAYERS];      // shear direction spread, degrees (0..180)
  float set_turb_inc[ATM_WIND_LAYERS];       // turbulence (0..9)
  float wave_height;            // sea wave height, m
  float wave_length;            // sea wave length, m (derived)
  float wave_speed;             // sea wave speed, m/s (derived)
  float wave_length_to_height;  // wave length per wave height
  int wave_dir;                 // wave direction, degrees
  float therm_prt;              // thermal coverage ratio
  float therm_vvi_fpm;          // thermal climb rate, ft/min
  float therm_alt_ft;           // thermal top, ft
  int rway_fric_code;           // runway condition code 0, 1 or 2
  int rway_patchy;              // the runway condition is patchy
  int meteorite_code;           // meteorite setting
  int plot_aurora;              // draw the aurora
  char weather_seed;            // seed of the cloud layout
  // The weather-report transfer in progress, or null. Owned by the download step, which
  // deletes it; a byte clear of the record must only happen while it is null.
  HTTPClient* rwx_download_object;
  int download_rwx;              // fetch weather reports over the network
  int has_rwx;                   // the last scan of the weather-report file found a report
  int use_rwx;                   // take the weather from the weather-report file
  float rwx_check_minutes;       // minutes between checks
  float rwx_next_check_time;     // real time of the next check, s
  float rwx_percent_downloaded;  // progress of the transfer, 0..100
  float rwx_max_vis_nm;          // upper limit for reported visibility, nautical miles
  int prim_layer;                // index of the primary cloud layer (0 or 1)
  float level_rat_acf;           // cloud density at the aircraft 0..1, lagged
  float rain_rat_acf;            // rain at the aircraft 0..1, lagged
  float hail_rat_acf;            // hail at the aircraft 0..1, lagged
  float snow_rat_acf;            // snow at the aircraft 0..1, lagged
};

struct env_struct {
  int planet;  // 0 Earth, 1 Mars
  float lat_sou, lon_wes;  // south-west corner of the loaded region, degrees
  float reg_x1_mtr, reg_x2_mtr, reg_y1_mtr, reg_y2_mtr, reg_z1_mtr, reg_z2_mtr;  // region extent
  float mag_var;    // magnetic variation, degrees
  int surf_tex;     // surface type under the aircraft
  float roughness;  // surface roughness under the aircraft
  int over_carr, over_frig;          // above the carrier, above the frigate
  int over_obs_this, over_obs_last;  // above an object this frame, last frame
  int over_rwy_this, over_rwy_last;  // above a runway this frame, last frame
  float obj_y_top;                   // top of the object under the aircraft, m
  float terrain_ctr[3];     // terrain point under the aircraft
  float terrain_nrm[3];     // its surface normal
  float terrain_vel[3];     // its surface velocity, m/s
  float terrain_nrm_CG[3];  // surface normal under the centre of gravity
  // Position, attitude and angular rates of the five ships.
  float boat_x[ENV_SHIPS], boat_y[ENV_SHIPS], boat_z[ENV_SHIPS];
  float boat_the[ENV_SHIPS], boat_psi[ENV_SHIPS], boat_phi[ENV_SHIPS];
  float boat_vthe[ENV_SHIPS], boat_vpsi[ENV_SHIPS], boat_vphi[ENV_SHIPS];
  float jet_vel[3];      // slung load's velocity, m/s, local frame
  float jet_line[2][3];  // sling: its attachment on the aircraft, then the slung load
  float tow_line[2][3];  // end points of the tow line
  float tow_line_alph, tow_line_beta;  // tow-line angles
};

static_assert(std::is_trivially_copyable_v<atm_struct>);
static_assert(std::is_trivially_copyable_v<env_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern env_struct env;
extern atm_struct atm;
