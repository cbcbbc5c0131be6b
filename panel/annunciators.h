// The annunciator lamps, the master caution, warning and accept lights and the lamp test. The
// world step works out the codes, the masters' timeouts and working flags (FM_settings()); this
// only shows them, acknowledges the masters and starts the test. Main thread, inside the panel
// pass.
#pragma once

// Draws and works the current slot; `en` is the engine a per-engine lamp watches (types 387-394
// and 633), 0 for the others. A click on a master lamp (377-379) clears its working flag and
// holding the test button (376) keeps the lamp test two flight-model periods ahead, with or
// without power; lamps draw only with bus power, the master caution flashing while
// round(2.5 x mnw.totl_time) is odd. A type outside the family draws nothing.
void update_annunciator(int en);
