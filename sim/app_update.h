// The simulator's per-frame driver: what the program does in one frame between the shell's time
// step and its menus, cursor and buffer swap. The order is the frame list's (sim/frame_list.h):
// the simulate phase (the automatic restart, failures, the status broadcast, traffic, the flight
// model's world upkeep with sound, joysticks, serial and hardware output and data output between
// its steps, the plug-in event, the flight model's frame, the ships), then the picture phase (the
// world and its overlay in the main view, or with a setting window open the network aircraft's
// update, the plain background and the window's manager, sim/window_table.h).
//
// Every loop over aircraft slots stops at the tenth slot, whatever the plug-in manager answers.
// Main thread, inside the frame loop.
#pragma once

#include "core/hook_table.h"

// The whole frame: APP_simulate, then APP_picture. The shell calls it through the program's hook
// record, except while one of its own modal windows is open.
void APP_update();
// Everything but the picture; needs no GL (tests and the benchmark run it alone).
void APP_simulate();
// The picture.
void APP_picture();

// The driver's own steps of the frame list.
// With msc.ai_opens, a new flight with a random aircraft once the restart is due (300..600 s
// apart on the mnw.totl_time clock).
void APP_random_restart();
// A random aircraft into every traffic slot without one, as AI.
void APP_load_traffic();
// The picture with a setting window open: network aircraft follow their messages (the
// simulation stands still behind the window), the plain background, the window's manager.
void APP_window_picture();

// What the driver's own steps call inside them. The record starts bound to the program's
// functions and no program rebinds it; a test binds recorders or fixed answers in their place and
// puts the program's back when it ends. The frame's steps themselves are replaced through the
// frame list (sim/frame_list.h).
#define APP_UPDATE_STEP_ENTRIES(X)                                                                 \
  /* A network aircraft follows its messages behind a setting window (update_with_net). */         \
  X(void, update_with_net, (int p))                                                                \
  /* The plain background behind a setting window (OGL_plot_background). */                        \
  X(void, plot_background, ())                                                                     \
  /* A random aircraft into slot p (get_random_plane). */                                          \
  X(void, get_random_plane, (int p))                                                               \
  /* The user's new flight of an automatic restart (init_flt_0). */                                \
  X(void, init_flt_0, (int type_start1, int type_start2))                                          \
  /* A traffic slot's new aircraft placed as AI (init_flt_p_other_ai). */                          \
  X(void, init_flt_p_other_ai, (int p))                                                            \
  /* The slots the simulator handles itself (AVPGetNumberPlanesToHandle). */                       \
  X(int, planes_to_handle, (int num_planes, int future))

struct app_update_steps_struct {
  APP_UPDATE_STEP_ENTRIES(HOOK_MEMBER)
};

// Replaces the whole record (copied); a null entry keeps the program's function.
void APP_set_update_steps(const app_update_steps_struct& steps);
// Back to the program's functions.
void APP_reset_update_steps();

// The driver's own state: when the next automatic restart is due (s on the mnw.totl_time
// clock). Zero at program start, so the first frame with automatic restarts on restarts.
struct app_update_state_struct {
  float next_time = 0.0f;
};
const app_update_state_struct& APP_update_state();
void APP_reset_update_state();
