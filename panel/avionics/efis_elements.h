// The electronic flight-display elements (types 235..264 and 634): single panel slots that
// together make up a glass display. This file draws the tapes, readouts, pointers, station and
// waypoint text, the wind arrow and the gear and flap pictures, and hands the horizons, the
// vertical-speed scale and tape, the glass HSIs and the trend to the handlers that draw them.
//
// The value computations are plain functions so that they can be checked without drawing. Main
// thread, inside the panel pass.
#pragma once
#include <string>

// Draws the current slot's element. Called by the panel loop only.
void update_EFIS_element();

// One glyph readout of an element: value v shown with D digits, d of them decimals, the first
// digit cell at (X, Y) art pixels from the slot centre, digit place k from font row b + k of R.
struct efis_readout_struct {
  float v;
  int D, d;
  float X, Y;
  int b, R;
};
inline constexpr int EFIS_MAX_READOUTS = 4;

// The readouts type `type` shows now, in drawing order, into out[]; returns how many (0 for a
// type without readouts or whose condition hides its digits).
int EFIS_readouts(int type, efis_readout_struct out[EFIS_MAX_READOUTS]);
// The magnetic wind direction the wind readouts show: true direction plus variation, brought
// into 0..360 (360 itself stays); a non-finite input gives a non-finite result (blank cells).
float EFIS_wind_mag(float dir_true, float mag_var);
// The wind arrow's clockwise turn in degrees: the wind relative to the nose, turned half a
// circle, easing to straight down (180) as the airspeed falls below 1 m/s.
float EFIS_wind_arrow_angle(float wind_dir_true, float psi_true, float airspeed_msc);
// A number written as text for the station and waypoint readouts: "-" for a negative non-zero
// value, then the last D digits (leading zeros kept) with "." before the last d; a non-finite
// value gives blanks in every place, one beyond exact integers the largest number the field holds.
std::string EFIS_text_number(float v, int D, int d);
// The waypoint arrival time in hours and minutes of the day: distance `dist_nm` at `speed_kts`
// from `zulu_s` seconds of the day. The time to go is held at 0..999 hours; no distance arrives
// now whatever the speed, and a time that is not a number counts as 999 hours.
void EFIS_arrival(float dist_nm, float speed_kts, float zulu_s, int* hours, int* minutes);
// The gear picture's frame: 0 down, 2 up, 1 in between, -1 hidden. Moving gear keeps the
// picture for 10 s past `now` through *timeout.
int EFIS_gear_frame(float g0, float g1, float g2, float now, float* timeout);
// Forgets the gear and flap timeouts (flight start, tests).
void EFIS_reset_timeouts();
