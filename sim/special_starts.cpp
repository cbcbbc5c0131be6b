// The special flight starts' steps. Until they are built, none of them changes the start: every
// special code gets the shared reset at the local origin.
#include "sim/special_starts.h"

void SPECIAL_scene_switches(int) {}
void SPECIAL_companion_aircraft(int) {}
void SPECIAL_launch_states(int&, int&) {}
void SPECIAL_nearest_runway(int&, int&) {}
void SPECIAL_place_companion(int) {}
void SPECIAL_ships(int&, int&) {}
void SPECIAL_water(int&, int&) {}
void SPECIAL_behind_lead(int) {}
void SPECIAL_drop(int) {}
void SPECIAL_forest_fire(int&, int&) {}
void SPECIAL_shuttle(int) {}
void SPECIAL_tow_plane(int, int) {}
