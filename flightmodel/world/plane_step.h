// The per-frame step of each aircraft slot: how it moves (full simulation, AI traffic, network
// extrapolation, replay, or a plug-in), and what follows from its new state: carried weapons,
// geographic position, exhaust and spray puffs, lights, propeller discs and, for the user's
// aircraft, the cockpit audio. Main thread; the driver calls it from the last moved slot down
// to slot 0 unless paused or a setting window is open.
#pragma once

void PLANE_math_in_flight(int p);

// AI traffic (slots 1-9): a kinematic pattern, cruise or tow flight. p == 0 is a program error.
void update_with_AI(int p);

// A network aircraft between datagrams: extrapolated with its last velocities and rates. Also
// called by the driver for network aircraft while a setting window is open.
void update_with_net(int p);

// The user's aircraft during a replay: the replay clock by mode, the recorded snapshots around it
// and the recorded warnings and texts.
void update_with_replay();

// The edge detectors of the callouts, marker lights, autopilot and warnings back to a flight's
// start; the radio chatter's timer, which follows the program's clock, stays.
void PLANE_reset_flight_state();
// All of the step's module state back to its start, the chatter's timer too. Tests only.
void PLANE_reset_step_state();
// The replay's previous clock and its once-only log notes back to their start.
void REPLAY_reset_state();
