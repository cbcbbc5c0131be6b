// The legacy engine and airspeed dials and their drawn scales.
#include "panel/legacy/old_dials.h"

#include "shell/standins.h"

void OLD_update_eng_asi(int type, float lo, float hi, int eng, int scale) {
  STANDIN_note("OLD_update_eng_asi", {double(type), double(lo), double(hi), double(eng), double(scale)});
}
