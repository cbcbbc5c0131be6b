// The attitude rockets' push buttons.
#include "panel/rockets.h"

#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "shell/standins.h"

void update_rocket(int p, int joy_sel, float dt) {
  if (joy_sel <= 0) {
    // The panel's drawing call draws nothing until the buttons' art is built.
    if (joy_sel == -1) STANDIN_note("update_rocket", {double(p), -1.0, dt});
    return;
  }
  if (p < 0 || p >= ACF_SLOTS) return;
  flt[p].rocket_mode = joy_sel;
  flt[p].rocket_timeout = mnw.totl_time + dt;
}
