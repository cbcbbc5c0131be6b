// The round engine dials and the airspeed, Mach and adaptive vertical-speed dials.
#include "panel/engine_dials.h"

#include "shell/standins.h"

void update_eng_asi(int en, int side) {
  STANDIN_note("update_eng_asi", {double(en), double(side)});
}
