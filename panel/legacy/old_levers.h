// The legacy levers, rheostats, flaps and trims.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Until these controls are built each handler only notes its call and arguments
// (STANDIN_note under its own name) and draws nothing. Main thread, inside the panel pass.
#pragma once

// Rheostats and knobs 97-128 and 130.
void OLD_update_rhe();
// Engine levers 133-148: en the engine, travel the lever's half travel.
void OLD_update_econs(int en, float travel);
// Flap handles, indicators and lights 149-157.
void OLD_update_flaps();
// Trim wheels and indicators 158-165; delayed is mnw.delay_dragging.
void OLD_update_trims(int manual, int delayed);
