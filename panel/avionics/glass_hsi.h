// The glass HSI in its three forms (heading tape, half rose, full rose) and the airspeed trend
// arrow, shared by the flight-display elements and the head-up display. Both draw the current
// slot as the caller made it current, test no power, and use palette entry 42 as the caller set it.
// Main thread.
#pragma once

// Draws the current slot as a glass HSI: types 244 and 484 the heading tape, 245 and 483 the half
// rose, any other type the full rose.
void update_glass_HSI();
// Advances the shared airspeed-trend filter (once per frame) and draws the trend arrow.
void update_glass_ASI_trend();

// The track marker's heading: the heading at rest, the ground track from 1 m/s, in between in
// proportion (the difference is not wrapped).
float GHSI_track(float heading, float ground_track, float speed_msc);
// An angle brought into -180..180 the short way round; non-finite stays non-finite.
float GHSI_short_angle(float deg);
// The trend filter, separated from the frame gate: one step with airspeed v at time t over the
// flight-model period prd_fm at ground speed speed_msc. Returns the smoothed rate in kt/s.
struct ghsi_trend_struct {
  float v_o = 0.0f, t_o = 0.0f, del = 0.0f, accel = 0.0f;
};
float GHSI_trend_step(ghsi_trend_struct* f, float v, float t, float prd_fm, float speed_msc);
// The trend bar length in art pixels for a smoothed rate: 5 pixels per kt/s within -60..60.
float GHSI_trend_length(float accel);
