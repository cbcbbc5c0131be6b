// The legacy autopilot panel.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. State a handler keeps is shared by every slot of its kind. Main thread, inside the
// panel pass.
#pragma once

// Autopilot selectors, annunciators and engage buttons 415-478, only with power. An engage button
// sends its command's key through the panel hook key_command (use 2, mnw.key of the command) and
// lights from the modes after it, every button during the light test; selector knobs step, wrap
// or limit their selections, which are rounded to the panel's grain while no button is held.
void OLD_update_otto();
