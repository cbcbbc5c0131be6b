// The simulator's frame as one list of named steps, read top to bottom as the frame runs.
//
// Every piece of per-frame work the simulator does is a row here, whichever folder does it; the
// folders below never schedule each other (the flight model keeps its physics and hands its
// world upkeep out as steps, io's joystick read and serial output are steps of their own). The
// list runs in three phases, each started from where the frame reaches it:
//
//   phase     step                         does
//   input     network in                   NET_listen: the datagrams that came in, dispatched
//                                          (the shell's frame loop, right after its input)
//   simulate  restart                      the automatic restart with a random aircraft
//             failures                     the failure timers, the check on the one-second pulse
//             network status               one step of the status broadcast
//             traffic                      loading the traffic slots that have no aircraft
//             world clock                  the clock and the date (flight model)
//             sound                        the sound levels, or silence paused or behind a window
//             joystick                     the joysticks' read, the mouse yoke
//             serial and hardware output   NMEA sentences and the cockpit hardware's exchange,
//                                          whether or not the joysticks answered
//             joystick buttons             the joystick buttons' commands, after a full read
//             weather                      real weather, drift, limits, precipitation, wind, the
//                                          local air, the waves (flight model)
//             replay                       the replay ring's snapshot (flight model)
//             data output                  graph, data-file and network data rows
//             plug-in event                the flying frame's plug-in event; decides the flight
//             flight model                 the world in flight, every moved aircraft, the region
//                                          check, the surface findings cleared (flight model)
//             ships                        ships, ship navaids, deck flags, wire and catapult
//   picture   world                        the world's passes (main view only); each pass draws
//                                          the panel through render_hooks.update_panel, which
//                                          runs the "panel" row
//             overlay                      the 2-D overlay (main view only)
//             window                       with a setting window open: network aircraft follow
//                                          their messages, the plain background, the manager
//   (pass)    panel                        the instrument panel, when a world pass asks for it
//
// APP_update (sim/app_update.h) runs the simulate and picture phases; the shell's net_listen
// program hook runs the input phase; the renderer's update_panel hook runs the panel row. A test
// replaces a row by name to watch or stand in for it, and puts the list back when it ends; the
// program never replaces one. Main thread.
#pragma once
#include <vector>

enum class frame_phase { input, simulate, picture, pass };

struct frame_step_struct {
  const char* name;
  frame_phase phase;
  void (*run)();
};

// The list as it runs now, top to bottom.
const std::vector<frame_step_struct>& FRAME_steps();

// Runs every row of the phase, in order.
void FRAME_run(frame_phase phase);
// Runs the one row of that name (nothing for a name not in the list).
void FRAME_run_step(const char* name);

// Tests: the row of that name runs `run` instead; answers what ran before (null for a name not in
// the list, and then nothing changes), so a recorder may call it on.
void (*FRAME_replace_step(const char* name, void (*run)()))();
// Every row back to the program's own step.
void FRAME_restore_steps();
