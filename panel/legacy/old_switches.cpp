// The legacy switches and buttons with engine, gear or unit indices.
#include "panel/legacy/old_switches.h"

#include "shell/standins.h"

void OLD_update_dashbool(int manual_type, int en) {
  STANDIN_note("OLD_update_dashbool", {double(manual_type), double(en)});
}
