// The standard-gauge knobs and rheostats.
#include "panel/knobs.h"

#include "shell/standins.h"

void update_rhe(float x, float y, int lcl_type) {
  STANDIN_note("update_rhe", {x, y, double(lcl_type)});
}
