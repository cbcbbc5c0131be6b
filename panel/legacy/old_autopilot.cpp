// The legacy autopilot panel.
#include "panel/legacy/old_autopilot.h"

#include "shell/standins.h"

void OLD_update_otto() {
  STANDIN_note("OLD_update_otto");
}
