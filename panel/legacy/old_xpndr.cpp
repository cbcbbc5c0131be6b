// The legacy transponder heads.
#include "panel/legacy/old_xpndr.h"

#include "shell/standins.h"

void OLD_update_xpndr(int manual_press) {
  STANDIN_note("OLD_update_xpndr", {double(manual_press)});
}
