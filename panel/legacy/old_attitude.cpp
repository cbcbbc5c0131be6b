// The legacy attitude indicators and flight director.
#include "panel/legacy/old_attitude.h"

#include "shell/standins.h"

void OLD_update_arthoriz() {
  STANDIN_note("OLD_update_arthoriz");
}
