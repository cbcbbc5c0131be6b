// The per-frame upkeep of the simulated world, run once every frame before the aircraft steps,
// also while paused, in replay or while a setting window is open: the clock and the date, real
// weather, the drift and limits of the weather, rain, snow and hail at the user's aircraft, the
// wind and the local air, the waves, the replay recording, and the sound gate and the data rows
// the program's frame asks for. Main thread.
//
// The upkeep comes in three steps (clock, weather, replay) that the simulator's frame list
// (sim/frame_list.h) runs with its own services between them: sound, joysticks, serial and
// hardware output before the weather, data output after the replay. WORLD_math_all_cases runs
// the three alone, for whatever flies the flight model without the simulator. The stages inside
// each step are callable one by one for tests.
#pragma once

#include "flightmodel/world/weather_download.h"

struct clou_field_struct;

// What the step keeps between frames.
struct world_state_struct {
  bool started = false;         // the first frame has run
  float prev_locl_time = 0.0f;  // local time of the previous frame, s
  float next_send_time = 0.0f;  // real time of the next network data send, s
  rwx_state_struct rwx;         // the real-weather stage's
};

// The state of the running program, and putting it back to the start (program start, tests, a
// new harness); it outlives a flight.
world_state_struct& WORLD_state();
void WORLD_reset_state();

// The flight model's own upkeep of one frame: WORLD_clock_step, WORLD_weather_step,
// WORLD_replay_step.
void WORLD_math_all_cases();

// ---- the steps ---------------------------------------------------------------------------------

// The clock and the date (WORLD_clock, WORLD_date_rollover); marks the first frame as run.
void WORLD_clock_step();
// The real weather (when atm.use_rwx), the drift, the limits, the primary layer, precipitation
// at the aircraft, the wind, the local air and the waves.
void WORLD_weather_step();
// The replay snapshot, when recording is allowed.
void WORLD_replay_step();

// ---- the stages, in their order ----------------------------------------------------------------

// From the system calendar (UTC) when mnw.use_sys_time is set: zulu_time, locl_time by the time
// zone of the user's aircraft's longitude, and locl_date_jan1 (no leap days).
void WORLD_clock();
// The day of the year follows local time across midnight, both ways.
void WORLD_date_rollover(world_state_struct& s);
// SOUND_stop while the sound is off, paused or a window is open, else SOUND_maintain.
void WORLD_sound();
// The slow change of the set weather by atm.rate_change (nothing while it is near 0).
void WORLD_weather_drift();
// Cloud layers in order and thick enough; precipitation against cloud type.
void WORLD_cloud_limits();
// Visibility, precipitation, wind layers and drift rate within their ranges.
void WORLD_other_limits();
// The primary cloud layer; returns the temperature in its middle, deg C.
float WORLD_primary_layer();
// Cloud density, rain, snow and hail at the user's aircraft from the cloud grid, each moving
// toward its value with a first-order lag.
void WORLD_precipitation(const clou_field_struct& grid, float T_cld_cel);
// Sea-wave length and speed from the height.
void WORLD_waves();
// Whether snapshots, graph and file output may be recorded this frame.
bool WORLD_recording_allowed();
// A snapshot of the user's aircraft into the replay ring on the 5-per-second frames.
void WORLD_replay_snapshot(bool recording_allowed);
// Graph, data-file and network data rows: `row` puts data set `set` out as row `row` of output
// kind `kind` (1 the network rows, 2 the data file, 4 the graph; the simulator passes
// atc/data_output.h's in_out_dat). A null writer fills no rows (the datagrams still go, with the rows as they stand).
using world_data_row_fn = void (*)(int kind, int set, int row);
void WORLD_data_output(world_state_struct& s, bool recording_allowed, world_data_row_fn row);
