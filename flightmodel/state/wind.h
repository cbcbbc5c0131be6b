// The wind field's state: the layer values at the aircraft's elevation, the mean wind that layer
// winds, shear, microbursts, thermals and slope lift make together, and the offset of a moving
// sine pattern of turbulence.
// Speeds m/s unless in knots; world axes x east, y up, z south; a direction is where the wind
// blows from. One instance, the global wind, main thread only.
//
// WIND_per_cycle advances the model once a frame from the weather (atm), the user's aircraft (flt[0],
// veh[0]) and the frame (mnw.prd_FM, totl_time, puff1); it moves the cloud field's origin with the
// wind at the cloud layer and starts the microburst warning sound. The cloud field belongs to the
// frame renderer above the flight model, so the simulator binds its fields at start
// (WIND_bind_cloud_field); unbound, the wind drifts a field of its own. The filtered state it carries
// from frame to frame (shear, microburst, base wind, pattern drift and wander, slope lift) is the
// module's own, zero at program start. Random draws use the project generator.
#pragma once

#include "core/wind.h"

// Wind speed (kts), direction (magnetic), shear speed (kts), shear direction range (deg) and
// turbulence level of the weather's three layers at altitude h (m above sea level): the lowest
// layer's below it, the highest's from it up, linear by altitude between.
void WIND_ret_wind_stats(float h, float* wndspd_kts, float* wnddir_mag, float* shrspd_kts,
                         float* shrdir_deg, float* trblnc_lev);
// The weather's wind at altitude h (m above sea level), world axes x and z (m/s), as its layers
// set it: without the shear, microbursts, thermals and turbulence the model works out at the
// user's aircraft alone. The air mass that carries the other aircraft; at the user's height and
// with no shear it is the user's mean wind.
void WIND_layer_wind_wrl(float h, float* wind_x_wrl, float* wind_z_wrl);
// The moving air at a world point (m/s, world axes): the mean wind plus the turbulence pattern.
void WIND_ret_wind_wrl(float x_wrl, float y_wrl, float z_wrl, float* wind_x_wrl,
                       float* wind_y_wrl, float* wind_z_wrl);
// The air's velocity relative to the user's aircraft at a point of it (aircraft axes, metres
// from its reference point), in aircraft axes.
void WIND_ret_wind_acf(float x_acf, float y_acf, float z_acf, float* wind_x_acf,
                       float* wind_y_acf, float* wind_z_acf);
// One frame of the model.
void WIND_per_cycle();

// The state per_cycle carries from frame to frame, zero at program start. Speeds m/s, times s
// of mnw.totl_time, offsets metres.
struct wind_state_struct {
  float shr_term_spd_msc, shr_term_dir_true;  // shear targets
  float shr_crnt_spd_msc, shr_crnt_dir_true;  // filtered shear
  int burst_type;                              // 0 none, 1..4 the burst's direction
  int burst_on_top;                            // the burst also blows down
  float burst_strt_time, burst_stop_time;
  float burst_speed;
  float burst_vertv;                           // negative: down
  float base_X_msc, base_Y_msc, base_Z_msc;    // filtered base wind
  float wind_os_x, wind_os_y, wind_os_z;       // drift of the pattern with the wind
  float term_os_x, term_os_y, term_os_z;       // wander targets
  float crnt_os_x, crnt_os_y, crnt_os_z;       // filtered wander
  float slope_vy;                              // slope lift
};

// The cloud field the wind drifts: the origin of its corner bucket and the field's size, metres.
struct wind_cloud_field_struct {
  float* origin_x = nullptr;
  float* origin_z = nullptr;
  const float* span_x = nullptr;
  const float* span_z = nullptr;
};
// Binds the field; a null pointer falls back to the wind's own field (all zero). Reset: the own
// field again, zeroed.
void WIND_bind_cloud_field(const wind_cloud_field_struct& field);
const wind_cloud_field_struct& WIND_cloud_field();
void WIND_reset_cloud_field();

// Back to the module's program-start zeros (tests).
void WIND_reset_state();
// A new flight: the filtered state and the global wind's pattern and mean wind back to their
// program-start values, so the wind a flight meets does not depend on where and how long the
// flight before it flew. The cloud field keeps its drift (it belongs to the world, not the flight).
void WIND_new_flight();
