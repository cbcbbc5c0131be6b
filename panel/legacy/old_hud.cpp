// The legacy head-up and highway display and the TV weapon guide.
#include "panel/legacy/old_hud.h"

#include "shell/standins.h"

void OLD_update_HITS(int index) {
  STANDIN_note("OLD_update_HITS", {double(index)});
}
