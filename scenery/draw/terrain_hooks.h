// Calls from the terrain drawing up into the program that runs it. The scenery drawing never
// links upward, so where the terrain pass hands over to a drawer of a higher folder (the plug-in
// drawing phases, the ships, the other aircraft, the network objects) it calls one of these, and
// the simulator binds them once at start (AVIORNA_bind_terrain_hooks). Every entry is always
// callable: an unbound one answers as a run without the service would. Main thread only.
#pragma once
#include <vector>

#include "core/hook_table.h"

#define TERRAIN_HOOK_ENTRIES(X)                                                                    \
  /* A plug-in drawing phase about to run (4 and 5 around the airports, 10 and 11 around the       \
     other aircraft); 0 skips the default drawing that follows the phase. Unbound: 1, the answer   \
     without a plug-in manager. */                                                                 \
  X(int, drawing_hook, (int phase))                                                                \
  /* Draws and moves the carrier, frigate and platforms. Unbound: nothing. */                      \
  X(void, manage_ships, ())                                                                        \
  /* Draws the other aircraft. Unbound: nothing. */                                                \
  X(void, plot_airplanes, ())                                                                      \
  /* Draws the objects network clients placed. Unbound: nothing. */                                \
  X(void, plot_objects, ())                                                                        \
  /* The 2-D map's calls. The weather radar picture clipped to (clip_x1, clip_y1)..(clip_x2,       \
     clip_y2) between the picture corners (text_x1, text_y1) and (text_x2, text_y2), screen        \
     pixels, in palette colour `col` at `alpha`, turned to `heading` degrees. Unbound: nothing. */ \
  X(void, radar_plot, (float clip_x1, float clip_y1, float clip_x2, float clip_y2,                 \
      float text_x1, float text_y1, float text_x2, float text_y2, int col, float alpha,            \
      float heading))                                                                              \
  /* The flight path in the current 3-D camera. Unbound: nothing. */                               \
  X(void, flight_path_3d, ())                                                                      \
  /* How many aircraft slots the program moves itself out of `count` flown (a plug-in may take     \
     some over). Unbound: `count`, the answer without a plug-in manager. The map holds the answer  \
     to 1..ACF_SLOTS. */                                                                           \
  X(int, planes_to_handle, (int count))                                                            \
  /* Whether the highway-in-the-sky display wants local airport `apt_lcl` drawn. Unbound: 0, so    \
     that display draws no airport. */                                                             \
  X(int, hits_in_region, (int apt_lcl))

struct terrain_hooks_struct {
  TERRAIN_HOOK_ENTRIES(HOOK_MEMBER)
};
inline constexpr int TERRAIN_HOOK_COUNT = 0 TERRAIN_HOOK_ENTRIES(HOOK_COUNT_ONE);

// The entries by name (record "terrain"), each bound or left to its default.
std::vector<hook_entry_struct> TERRAIN_hook_entries();

// Replaces the whole record (copied); a null entry takes its unbound behaviour.
void TERRAIN_set_hooks(const terrain_hooks_struct& hooks);
// The record in use; every entry is non-null.
const terrain_hooks_struct& TERRAIN_hooks();
// Back to the unbound record.
void TERRAIN_reset_hooks();
