// The legacy switches and buttons with engine, gear or unit indices.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot; each call notes itself (STANDIN_note under its own name) for the loop's dispatch
// checks. State a handler keeps is shared by every slot of its kind. Main thread, inside the
// panel pass.
#pragma once

// Switches 82-96, 395-396 and 630; en the engine, gear or inverter the loop picked.
void OLD_update_dashbool(int manual_type, int en);
