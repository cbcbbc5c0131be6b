// The simulator's frame as one list of named steps, read top to bottom as the frame runs.
//
// Every piece of per-frame work the simulator does is a row here, whichever folder does it; the
// folders below never schedule each other (the flight model keeps its physics and hands its
// world upkeep out as steps, io's joystick read and serial output are steps of their own). The
// list runs in three phases, each started from where the frame reaches it:
//
//   phase     step                        when           does
//   input     network in                  every frame    NET_listen: the datagrams that came
//                                                        in, dispatched (the shell's frame
//                                                        loop, right after its own input)
//   simulate  restart                     every frame    the automatic restart with a random
//                                                        aircraft, when due
//             failures                    every frame    the failure timers, the check on the
//                                                        one-second pulse
//             network status              every frame    one step of the status broadcast
//             traffic                     every frame    the traffic slots without an aircraft
//             world clock                 every frame    the clock and the date (flight model)
//             sound                       every frame    the sound levels, or silence while
//                                                        paused or behind a window
//             joystick                    every frame    the joysticks' read, the mouse yoke
//             serial and hardware output  every frame    NMEA sentences and the cockpit
//                                                        hardware's exchange, whether or not
//                                                        the joysticks answered
//             joystick buttons            every frame    the buttons' commands, after a read
//                                                        in which every device answered
//             weather                     every frame    real weather, drift, limits,
//                                                        precipitation, wind, the local air,
//                                                        the waves (flight model)
//             replay                      every frame    the replay ring's snapshot, when
//                                                        recording (flight model)
//             data output                 every frame    graph, data-file and network rows
//             plug-in event               flying, no     the plug-in manager's event of a
//                                         replay         flying frame
//             flight model                every frame    the world in flight, every moved
//                                                        aircraft, the region check, the
//                                                        surface findings cleared (flight
//                                                        model)
//             ships                       every frame    ships, ship navaids, deck flags, wire
//                                                        and catapult
//   picture   world                       main view      the world's passes; each pass draws
//                                                        the panel through
//                                                        render_hooks.update_panel, which runs
//                                                        the "panel" row
//             overlay                     main view      the 2-D overlay
//             window                      a window open  network aircraft follow their
//                                                        messages, the plain background, the
//                                                        window's manager
//   pass      panel                       asked          the instrument panel
//
// "Flying" is decided once a frame, where the plug-in event's condition is asked (no window
// open, not paused; FM_decide_flying), and the flight model's step keeps that decision: a
// plug-in that pauses in the event stops the next frame, not this one.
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
  bool (*when)();  // null: every time its phase runs
  void (*run)();
};

// The list as it runs now, top to bottom.
const std::vector<frame_step_struct>& FRAME_steps();

// Runs every row of the phase whose condition holds, in order.
void FRAME_run(frame_phase phase);

// Tests: the row of that name runs `run` instead, on its own condition; answers what ran before (null for a name not in
// the list, and then nothing changes), so a recorder may call it on.
void (*FRAME_replace_step(const char* name, void (*run)()))();
// Every row back to the program's own step.
void FRAME_restore_steps();
