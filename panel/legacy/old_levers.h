// The legacy levers, rheostats, flaps and trims.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot; each call notes itself (STANDIN_note under its own name) for the loop's dispatch
// checks. State a handler keeps is shared by every slot of its kind. Main thread, inside the
// panel pass.
#pragma once

// Rheostats and knobs 97-128 and 130.
void OLD_update_rhe();
// Engine levers 133-148: en the engine, travel the lever's half travel.
void OLD_update_econs(int en, float travel);
// Flap handles, indicators and lights 149-157.
void OLD_update_flaps();
// Trim wheels and indicators 158-165; delayed is mnw.delay_dragging.
void OLD_update_trims(int manual, int delayed);

// The trim wheels back at rest, as at program start.
void OLD_reset_trim_wheels();
