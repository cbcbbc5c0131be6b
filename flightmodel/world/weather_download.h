// Real weather: fetches the current hourly file of surface weather reports from the weather
// server into "METAR.rwx" beside the programs, and turns the report of the station nearest the
// user's aircraft into the weather (atm) and the sea-level air (con).
//
// One stage of the world step, run every frame while atm.use_rwx is set. The transfer goes
// through the flight model's transfer hooks (flightmodel/state/fm_hooks.h) and advances one small step
// on the 20-per-second frames, so no frame ever waits for the network. Whatever arrives is outside
// input: a failed, refused, cut or hanging transfer, or any answer but a 2xx, is dropped with one
// log line, leaves the old file as it was and lets the next due check try again. Main thread.
#pragma once
#include <string>

// The client's status codes as the transfer hook reports them (the values of HTTPClient_Status).
inline constexpr int RWX_STATUS_DONE = 4;
inline constexpr int RWX_STATUS_ERROR = 5;

// Checks never come closer than this, whatever the settings say.
inline constexpr float RWX_MIN_CHECK_MINUTES = 5.0f;

// What the stage keeps between frames.
struct rwx_state_struct {
  int o_lat = 0;  // whole degrees of the user's aircraft at the last look
  int o_lon = 0;
  bool captured = false;  // the reported values below were taken from atm on the first frame
  float wxr_baseMSL[2] = {};  // reported cloud bases and tops, m above sea level
  float wxr_topsMSL[2] = {};
  float wxr_vis = 0.0f;       // reported visibility, m
  float wxr_rain = 0.0f;      // reported rain and thunderstorm amounts 0..1
  float wxr_tstm = 0.0f;
  float transfer_started = 0.0f;  // mnw.real_time when the running transfer started
};

// One frame of the stage (the caller tests atm.use_rwx).
void RWX_weather_stage(rwx_state_struct& s);

// The request target of the report file for a UTC time of day in seconds: the file of the
// previous whole hour, and the 00 file within the first two hours of the day.
std::string RWX_request_target(float zulu_time);

// Minutes between checks as used: atm.rwx_check_minutes, or RWX_MIN_CHECK_MINUTES when that is
// lower or not a number.
float RWX_check_minutes();

// The server asked (an empty host: the project's server on its port). Tests point it at a
// loopback server.
void RWX_set_server(const std::string& host, int port);
// Back to the project's server. A setting of the program, not of a flight: tests only.
void RWX_reset_server();

// Deletes a running transfer and clears atm.rwx_download_object; the shut-down and the tests end
// with it.
void RWX_drop_transfer();
