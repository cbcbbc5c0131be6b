// The in-flight world side of the user's aircraft, once per flying frame (not paused, no window
// open, no replay): clocks, logbook times, magnetic variation, icing, radio reception, the
// aircraft systems, then the limits, crash and restart stages. Main thread; acts on slot 0.
//
// The system steps are callable one by one for tests; WORLD_math_in_flight runs them in order.
#pragma once

void WORLD_math_in_flight();

// The step's module state back to its start; at each flight start.
void WORLD_reset_flight_state();

// What the step keeps between frames.
struct world_flight_state_struct {
  bool started = false;              // the first flying frame has run
  float trip_time = 0.0f;            // hours in the air since the last change of airport
  int was_onground = 0;              // some wheel touched on the last frame
  bool touched_down = false;         // a touchdown has happened (last_touchdown_time is valid)
  float last_touchdown_time = 0.0f;  // totl_time of the last touchdown, s
  int last_loc_apt_wrl = -1;         // airport of the last touchdown (or of the first frame)
  int o_otto_running = 0;            // the autopilot ran on the last frame
  float otto_discon_timeout = 0.0f;  // totl_time until which the disconnect light shows, s
  // The time of day as it runs, to the double: a float of a day's seconds moves only in steps
  // of 1/256 s in the afternoon, so adding a frame's period to it lost up to a tenth of each frame.
  double zulu_s = 0.0;
};
const world_flight_state_struct& WORLD_flight_state();

// ---- the steps, in their order ------------------------------------------------------------------

// Mission, total, zulu, local, timer and airframe clocks advance by the frame period.
void WORLD_flight_clocks();
// Flight, night, instrument and cross-country hours and landings of the current logbook entry;
// nothing is written while no entry is current (msc.log_index outside the logbook).
void WORLD_flight_logbook();
// env.mag_var at the user's aircraft: 0 on Mars, else from the table (flightmodel/pilot/mag_var.h).
void WORLD_flight_mag_var();
// Airframe, probe, window and carburettor ice, once per second.
void WORLD_flight_icing();
// The transponder's reply light.
void WORLD_flight_transponder();
// Fuel dump, the tank limits, fuel transfer and the total.
void WORLD_flight_fuel();
// Engine speed ratio of engine e this frame (0 for an engine the aircraft lacks or whose red line
// is not above 0): rotor speed for a helicopter, shaft speed for propeller engines, N1 for jets,
// 1 for rockets.
float WORLD_flight_rpm_ratio(int e);
// Hydraulic quantities and pressures, the ram-air turbine.
void WORLD_flight_hydraulics();
// Transmission pressure and temperature.
void WORLD_flight_transmission();
// Vacuum of the two gyro pumps.
void WORLD_flight_vacuum();
// Cabin altitude and rate.
void WORLD_flight_cabin();
// The auxiliary power unit's switch.
void WORLD_flight_apu();
// The stall warning.
void WORLD_flight_stall_warning();
// The annunciator codes and the master lights.
void WORLD_flight_annunciators();
