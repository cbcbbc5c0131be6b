// The horizontal situation indicators, mechanical and glass: a compass card turned by the electric
// gyro, a course arrow with its deviation bar, flags, glideslope scales and two knobs; the
// readouts of the "_BC" and "_HM" styles. The shared geometry is exposed for the tests.
// Main thread, inside the panel pass.
#pragma once

// Types 557-569: draws and works the current slot. Another type raises "Bad HSI type!".
void update_HSI();

// The receiver an HSI of `type` on side `side` shows: 557-559 NAV1, 560-562 NAV2, the others
// follow the side's HSI selector (0, 1 or 4, the GPS).
int HSI_source(int type, int side);

// The track mark's heading: from the gyro heading H towards the ground track G (both magnetic)
// as the ground speed v (m/s) grows from 0 to 1; G from 1 m/s on.
float HSI_track(float H, float G, float v);

// The wind arrow's angle from the nose: 180 (straight down) at rest, pointing downwind as the
// airspeed (m/s) reaches 1.
float HSI_wind_angle(float wind_from_true, float psi_true, float airspeed);

// Where the deviation bar (hx, hy) and the glideslope bar (vx, vy) sit around the card centre
// (cx, cy): dh pixels to the right of the course arrow, dv pixels along it, with the course o
// degrees right of the heading. A non-finite course counts as 0.
struct hsi_bars_struct {
  float hx, hy, vx, vy;
};
hsi_bars_struct HSI_bars(float cx, float cy, float dh, float dv, float o);

// 1 when the gyro heading H disagrees with the actual magnetic heading by more than a degree,
// measured the short way round; a non-finite heading always disagrees.
int HSI_heading_flag(float H, float actual);
