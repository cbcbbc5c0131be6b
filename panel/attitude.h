// The attitude indicators. Until the family is built each handler only notes its call (its name and
// arguments) while stand-in recording is on and draws nothing. Main thread, inside the panel pass.
#pragma once

// Types 520-532: draws and works the current slot.
void update_art_horiz();
