// The autopilot panel: mode selectors, target displays, annunciators and engage buttons. Until the
// family is built each handler only notes its call (its name and arguments) while stand-in
// recording is on and draws nothing. Main thread, inside the panel pass.
#pragma once

// Types 415-478 and 651: draws and works the current slot.
void update_otto();
