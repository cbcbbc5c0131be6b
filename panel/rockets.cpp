// The attitude rockets' push buttons.
#include "panel/rockets.h"

#include "core/flt_struct.h"
#include "core/mnw_struct.h"

void update_rocket(int p, int joy_sel, float dt) {
  if (joy_sel <= 0) return;
  if (p < 0 || p >= ACF_SLOTS) return;
  flt[p].rocket_mode = joy_sel;
  flt[p].rocket_timeout = mnw.totl_time + dt;
}
