// The simulator's per-frame driver: what the program does in one frame between the shell's time
// step and its menus, cursor and buffer swap.
//
// In this fixed order: the automatic restart with a random aircraft (msc.ai_opens), the failure
// timers, the failure check on the one-second pulse, one step of the status broadcast, the
// loading of missing traffic aircraft, the flight model's frame (FM_frame: the world upkeep, the
// world and the aircraft in flight unless paused or a window is open, the origin check, the
// clearing of the surface findings), the ships' once-per-frame step (ships_per_frame: motion,
// ship navaids, the deck flags the clearing took, the wire and catapult), then the picture: the world in the main view, or with a
// setting window open the network aircraft's update, the plain background and the window's
// manager (sim/window_table.h).
//
// Every loop over aircraft slots stops at the tenth slot, whatever the plug-in manager answers.
// Main thread, inside the frame loop.
#pragma once

// The whole frame: APP_simulate, then APP_picture. The shell calls it through the program's hook
// record, except while one of its own modal windows is open.
void APP_update();
// Everything but the picture; needs no GL (tests and the benchmark run it alone).
void APP_simulate();
// The picture.
void APP_picture();

// The driver's own state: when the next automatic restart is due (s on the mnw.totl_time
// clock). Zero at program start, so the first frame with automatic restarts on restarts.
struct app_update_state_struct {
  float next_time = 0.0f;
};
const app_update_state_struct& APP_update_state();
void APP_reset_update_state();
