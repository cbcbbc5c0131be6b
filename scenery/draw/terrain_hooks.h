// Calls from the terrain drawing up into the program that runs it. The scenery drawing never
// links upward, so where the terrain pass hands over to a drawer of a higher folder (the plug-in
// drawing phases, the ships, the other aircraft, the network objects) it calls one of these, and
// the simulator binds them once at start (AVIORNA_bind_terrain_hooks). Every entry is always
// callable: an unbound one answers as a run without the service would. Main thread only.
#pragma once

struct terrain_hooks_struct {
  // A plug-in drawing phase about to run (4 and 5 around the airports, 10 and 11 around the
  // other aircraft); 0 skips the default drawing that follows the phase. Unbound: 1, the answer
  // without a plug-in manager.
  int (*drawing_hook)(int phase) = nullptr;
  // Draws and moves the carrier, frigate and platforms. Unbound: nothing.
  void (*manage_ships)() = nullptr;
  // Draws the other aircraft. Unbound: nothing.
  void (*plot_airplanes)() = nullptr;
  // Draws the objects network clients placed. Unbound: nothing.
  void (*plot_objects)() = nullptr;
  // Whether the highway-in-the-sky display wants local airport `apt_lcl` drawn. Unbound: 0, so
  // that display draws no airport.
  int (*hits_in_region)(int apt_lcl) = nullptr;
};

// Replaces the whole record (copied); a null entry takes its unbound behaviour.
void TERRAIN_set_hooks(const terrain_hooks_struct& hooks);
// The record in use; every entry is non-null.
const terrain_hooks_struct& TERRAIN_hooks();
// Back to the unbound record.
void TERRAIN_reset_hooks();
