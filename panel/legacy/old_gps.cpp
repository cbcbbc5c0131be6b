// The legacy GPS heads.
#include "panel/legacy/old_gps.h"

#include "shell/standins.h"

void OLD_update_GPS(int input) {
  STANDIN_note("OLD_update_GPS", {double(input)});
}
