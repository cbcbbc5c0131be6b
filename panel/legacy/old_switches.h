// The legacy switches and buttons with engine, gear or unit indices.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Until the switches are built each handler only notes its call and arguments
// (STANDIN_note under its own name) and draws nothing. Main thread, inside the panel pass.
#pragma once

// Switches 82-96, 395-396 and 630; en the engine, gear or inverter the loop picked.
void OLD_update_dashbool(int manual_type, int en);
