// The attitude rockets' push buttons.
#include "panel/rockets.h"

#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"

void update_rocket(int p, int joy_sel, float dt) {
  if (joy_sel > 0) ins_type = joy_sel;
  // The panel's button fires while the mouse holds it down.
  const int pressed = joy_sel > 0 ? 0 : but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 1);
  if ((pressed || joy_sel > 0) && p >= 0 && p < ACF_SLOTS) {
    flt[p].rocket_mode = ins_type;
    flt[p].rocket_timeout = mnw.totl_time + dt;
  }
  if (joy_sel == -1) plot_ins_overlay(0.0f, 0.0f, 0.0f, pressed, 2.0f, 0, 0, 0);
}
