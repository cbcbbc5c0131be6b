// The legacy timers and chronographs.
#include "panel/legacy/old_timers.h"

#include "shell/standins.h"

void OLD_update_timer() {
  STANDIN_note("OLD_update_timer");
}
