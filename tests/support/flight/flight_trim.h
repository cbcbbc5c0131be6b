// A trim solver for a steady wings-level glide in calm air: it finds the pitch angle, the
// flight-path angle and the pitch command at which the loaded aircraft neither speeds up nor
// turns its path nor pitches at a given airspeed, each trial being a placing of the aircraft and
// one frame of period 0 of the real flight model.
#pragma once
#include <string>

#include "tests/support/flight/flight_harness.h"

struct flight_trim_struct {
  bool ok = false;
  std::string message;  // why it failed, else ""
  int iterations = 0;
  float the = 0.0f;      // deg: pitch angle
  float gamma = 0.0f;    // deg: flight-path angle, negative descending
  float alpha = 0.0f;    // deg: the - gamma
  float FC_ptch = 0.0f;  // pitch command -1..1
  float CL = 0.0f, CD = 0.0f, LD = 0.0f;  // the force pass's overall coefficients
  float throttle = 0.0f;   // 0..1, powered trims
  float rsc_prop = 0.0f;   // rad/s: propeller speed of engine 0, powered trims
};

// Trims the glide at `airspeed` (m/s) heading north from `base`, whose position, height,
// handles, throttle and mixture are kept (its attitude, rates and speed are the solver's).
flight_trim_struct FLIGHT_trim_glide(flight_harness_class& h, const flight_place_struct& base,
                                     float airspeed);

// Places the aircraft in the trimmed glide: base's position with the trim's attitude, speed and
// pitch command, the placing's frame and one more of period 0.
void FLIGHT_place_trimmed(flight_harness_class& h, const flight_place_struct& base,
                          float airspeed, const flight_trim_struct& trim);

// Powered flight, every engine running at one throttle and its propeller at a steady speed:
// climb_at_throttle takes base's throttle and finds the flight-path angle (a steady climb at the
// airspeed); level_at_airspeed holds the path level and finds the throttle. Each trial places the
// aircraft, lets the propellers' induced flow settle over a few short frames at the trial state,
// then reads one frame of period 0. The pitch angle, pitch command and propeller speed are the
// solver's in both.
enum class flight_trim_power { climb_at_throttle, level_at_airspeed };
flight_trim_struct FLIGHT_trim_powered(flight_harness_class& h, const flight_place_struct& base,
                                       float airspeed, flight_trim_power what);

// Places the aircraft in a powered trim: base's position with the trim's attitude, speed,
// throttle, propeller speed and pitch command, the engines running; the placing's frame and one
// more of period 0. The throttle lever (thro_ref) is left at the trim's throttle.
void FLIGHT_place_trimmed_powered(flight_harness_class& h, const flight_place_struct& base,
                                  float airspeed, const flight_trim_struct& trim);
