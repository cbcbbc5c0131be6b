// Seams for the tests only: no program calls these. A test swaps in a stand-in through them and
// puts back what it found when it ends; the program always runs what the manager library gives.
#pragma once

#include "plugins/include/avpi_abi.h"

// ---- the manager's entries (plugins/plugin_glue.cpp) --------------------------------------------
// Puts `event` where a loaded manager's AVPIEventHook goes, as a stand-in manager would have it:
// AVPEventHook then hands it every event with all its arguments, as to a real manager. Answers the
// entry it replaces (null when no manager is loaded); null takes the entry out. Only the event
// entry: every other hook still answers as without a manager, and AVP_manager_loaded still tells
// whether a library is loaded. AVPShutdownPlugins clears it with the rest.
AVPIEventHook_fn AVP_set_event_entry(AVPIEventHook_fn event);
