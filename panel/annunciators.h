// The annunciator lamps, the master caution and warning lights and the lamp test. Until the family
// is built each handler only notes its call (its name and arguments) while stand-in recording is on
// and draws nothing. Main thread, inside the panel pass.
#pragma once

// Draws and works the current slot; `en` is the engine a per-engine lamp watches (types 387-394 and
// 633), 0 for the others.
void update_annunciator(int en);
