// The legacy FMS units.
#include "panel/legacy/old_fms.h"

#include "shell/standins.h"

void OLD_update_FMS() {
  STANDIN_note("OLD_update_FMS");
}
