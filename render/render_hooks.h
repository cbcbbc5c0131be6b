// Calls from the frame rendering up into the program that runs it. The drawing never links upward,
// so where a pass needs a service of a higher folder (the plug-in drawing phases, the instrument
// panel) it calls one of these, and the simulator binds them once at start
// (AVIORNA_bind_render_hooks). Every entry is always callable: an unbound one answers as a run
// without the service would. Main thread only.
#pragma once
#include <vector>

#include "core/hook_table.h"

#define RENDER_HOOK_ENTRIES(X)                                                                     \
  /* A plug-in drawing phase about to run; 0 skips the default drawing that follows the phase.     \
     Unbound: 1, the answer without a plug-in manager. */                                          \
  X(int, drawing_hook, (int phase))                                                                \
  /* Draws the instrument panel of the current view in the 2-D projection. Unbound: nothing. */    \
  X(void, update_panel, ())                                                                        \
  /* Issues a menu command of the program (the camera forces a view for a network role).           \
     Unbound: nothing. */                                                                          \
  X(void, handle_menu, (int code))                                                                 \
  /* Offers the camera to a plug-in with the eye, pitch, heading, roll and zoom it may change;     \
     0 means the plug-in has set the camera. Unbound: 1, changing nothing (the built-in camera   \
     runs). */                                                                                     \
  X(int, camera_hook, (float* x, float* y, float* z, float* the, float* psi, float* phi,           \
      float* zoom))                                                                                \
  /* How many aircraft slots the program handles out of `count` flown (a plug-in may take some     \
     over). Unbound: `count`, the answer without a plug-in manager. Callers hold the answer to     \
     the slots that exist. */                                                                      \
  X(int, planes_to_handle, (int count))                                                            \
  /* Draws the head-up display's approach hoops in the 3-D world. Unbound: nothing. */             \
  X(void, hud_hoops_plot, ())                                                                      \
  /* Draws the head-up display elements of instrument slot `slot` of the user's aircraft in the    \
     2-D overlay. Unbound: nothing. */                                                             \
  X(void, hud_reg_plot, (int slot))                                                                \
  /* The air-traffic-control option list in the overlay: 0 draws it, 1 takes a click on it (which  \
     may take the list down, atc.menu_up 0). Unbound: nothing. */                                  \
  X(void, atc_options, (int click))                                                                \
  /* Has data set `set` drawn in on-screen row `row` (kinds 7 and then 6, as the data output       \
     defines them). Unbound: nothing. */                                                           \
  X(void, data_output, (int kind, int set, int row))                                               \
  /* Draws element report `p` (0..2) from height *y down and leaves *y below it. Unbound:          \
     nothing, *y as it was. */                                                                     \
  X(void, part_report, (int p, float* y))

struct render_hooks_struct {
  RENDER_HOOK_ENTRIES(HOOK_MEMBER)
};
inline constexpr int RENDER_HOOK_COUNT = 0 RENDER_HOOK_ENTRIES(HOOK_COUNT_ONE);

// The entries by name (record "render"), each bound or left to its default.
std::vector<hook_entry_struct> RENDER_hook_entries();

// Replaces the whole record (copied); a null entry takes its unbound behaviour.
void RENDER_set_hooks(const render_hooks_struct& hooks);
// The record in use; every entry is non-null.
const render_hooks_struct& RENDER_hooks();
// Back to the unbound record.
void RENDER_reset_hooks();
