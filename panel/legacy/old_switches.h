// The legacy switches and buttons with engine, gear or unit indices.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. State a handler keeps is shared by every slot of its kind. Main thread, inside the
// panel pass.
#pragma once

// Switches 82-96, 395-396 and 630; en the engine, gear or inverter the loop picked (an index
// outside the settings tables or the aircraft's gear touches nothing). Toggles flip once per
// press and show their on art; the gear lights need power and test while held; the starter key
// steps the ignition one position per press (a turbine only off and on) and runs the starter while
// held with power; the bleed-air selector stores only 0 and 5; the ammeter and pressurisation
// buttons push their timeouts ahead. 83, 85, 86, 89 and 630 stay inert.
void OLD_update_dashbool(int manual_type, int en);
