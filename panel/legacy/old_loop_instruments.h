// The small instruments the legacy loop draws itself besides the tail number.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Main thread, inside the panel pass.
#pragma once

// The marker-audio (73) and gear-warning (80) mute buttons.
void OLD_update_mute_button();
// The airspeed trend vector (247).
void OLD_update_asi_trend();
// Clocks 166-167 and the dated chronometer 172.
void OLD_update_clock();
// Marker-beacon lights (175-176).
void OLD_update_markers();
// Turn coordinator and turn needle (546-547).
void OLD_update_turn();
// Slip balls (548-550).
void OLD_update_slip();
// Magnetic compasses (551-553).
void OLD_update_compass();
// G-meters (614-615).
void OLD_update_gmeter();
// Stall-warning light (621).
void OLD_update_stall_light();
// Hobbs meter (622).
void OLD_update_hobbs();
// Water-load lights (623).
void OLD_update_water();
// Suction gauge (624).
void OLD_update_suction();
