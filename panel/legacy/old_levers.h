// The legacy levers, rheostats, flaps and trims.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. State a handler keeps is shared by every slot of its kind. Main thread, inside the
// panel pass.
#pragma once

// Rheostats and knobs 97-128 and 130: brightness, course, ADF card, baro and radio-altimeter bug
// knobs, a click by a step and a hold by a rate on the knob's lower-left or upper-right half;
// courses wrap into 0..360 (360 itself stays), the others are held to their ranges. The other
// style variants stay inert.
void OLD_update_rhe();
// Engine levers 133-148: en the engine, travel the lever's height. The throttle sets the engine
// through set_thro_prop and stops at idle unless held past the drag delay; a family box moves
// every lever of its family; the speed brake snaps to halves on an aircraft with engines.
void OLD_update_econs(int en, float travel);
// Flap handles (snapped to the nearest detent) and indicators 149-153; the flap lights 154-157
// stay inert.
void OLD_update_flaps();
// Trim wheels and indicators 158-165; delayed is mnw.delay_dragging. A wheel steps its trim
// through the panel's trim actuator (update_trims with the axis's command) and turns for half a
// second; an indicator with a zero trim limit stays centred.
void OLD_update_trims(int manual, int delayed);
