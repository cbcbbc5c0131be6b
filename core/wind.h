// The wind field's state: the layer values at the aircraft's elevation, the mean wind that layer
// winds, shear, microbursts, thermals and slope lift make together, and the offset of a moving
// sine pattern of turbulence. Speeds m/s unless in knots; world axes x east, y up, z south; a
// direction is where the wind blows from. One instance, the global wind, main thread only; the
// flight model's wind advances it (flightmodel/state/wind.h).
#pragma once

class wind_class {
 public:
  wind_class();

  // Whether the air moves the same at every point: no turbulence pattern over the mean wind.
  // WIND_ret_wind_acf then gives one answer for every point of the aircraft, which a pass over many
  // points can ask for once.
  bool uniform() const { return final_trb_rat == 0.0f; }

  // Offset of the turbulence pattern, metres, and its phase time, seconds.
  float totl_os_x;
  float totl_os_y;
  float totl_os_z;
  float totl_os_t;

  // Layer values at the aircraft's elevation.
  float base_wndspd_kts;
  float base_wnddir_mag;
  float base_shrspd_kts;
  float base_shrdir_deg;
  float base_trblnc_lev;

  // Mean wind in world axes, m/s.
  float final_X_msc;
  float final_Y_msc;
  float final_Z_msc;
  float final_dir_true;  // degrees 0..360
  float final_spd_msc;   // horizontal, 0..999
  float final_trb_rat;   // turbulence strength
};

// The pattern starts at rest at the origin; with no layers read yet the air is still.
inline wind_class::wind_class()
    : totl_os_x(0.0f),
      totl_os_y(0.0f),
      totl_os_z(0.0f),
      totl_os_t(0.0f),
      base_wndspd_kts(0.0f),
      base_wnddir_mag(0.0f),
      base_shrspd_kts(0.0f),
      base_shrdir_deg(0.0f),
      base_trblnc_lev(0.0f),
      final_X_msc(0.0f),
      final_Y_msc(0.0f),
      final_Z_msc(0.0f),
      final_dir_true(0.0f),
      final_spd_msc(0.0f),
      final_trb_rat(0.0f) {}

// Defined with the other globals in core/hl_types.cpp.
extern wind_class wind;
