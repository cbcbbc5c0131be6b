// The legacy timers and chronographs.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. State a handler keeps is shared by every slot of its kind. Main thread, inside the
// panel pass.
#pragma once

// Timers and chronographs 168-171, only with power: one mode for every unit (timer or local
// clock), the timer button starting, stopping and resetting the simulator's own timer
// (mnw.timr_time, mnw.timer_running), the readout MM:SS or HH:MM; a time that is not a number or
// lies outside its range reads at the nearer end.
void OLD_update_timer();
