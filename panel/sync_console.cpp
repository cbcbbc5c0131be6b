// The engine synchroscope and the autopilot console.
#include "panel/sync_console.h"

#include "shell/standins.h"

void update_engine_sync() { STANDIN_note("update_engine_sync", {}); }

void update_otto_console() { STANDIN_note("update_otto_console", {}); }
