// The legacy timers and chronographs.
#include "panel/legacy/old_timers.h"

#include <cmath>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/scan.h"
#include "core/util.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_text.h"
#include "panel/legacy/old_timers_internal.h"

namespace {

// One mode for every timer and chronograph of the panel: 0 the elapsed timer, 1 the local clock.
int g_mode = 0;

struct ot_unit_struct {
  int type;
  float y_buttons;
  int font;
  int color;
};
constexpr ot_unit_struct OT_UNITS[] = {
    {168, -10.0f, 115, 0},
    {169, -10.0f, 113, 43},
    {170, -25.0f, 115, 0},
    {171, -25.0f, 113, 43},
};

// The whole part of a time of `span` seconds, held within 0..span in floating point first so the
// conversion is always defined; a time that is not a number reads 0.
int ot_whole(float t, float span) {
  if (!std::isfinite(t) || !(t > 0.0f)) return 0;
  return static_cast<int>(t < span ? t : span);
}

void ot_append(char* out, int num) {
  char digits[500] = {0};
  int_to_str(num, digits, 2, 0);
  checklen(digits);
  app_C(out, digits);
}

}  // namespace

void OLD_update_timer() {
  if (!ins_esys) return;
  const ot_unit_struct* u = nullptr;
  for (const ot_unit_struct& r : OT_UNITS)
    if (r.type == ins_type) u = &r;
  if (!u) return;
  const float yb = u->y_buttons;
  if (OLD_but_mouse_region(-23.0f, yb - 8.0f, -7.0f, yb + 8.0f, 0)) g_mode = g_mode ? 0 : 1;
  if (OLD_but_mouse_region(7.0f, yb - 8.0f, 23.0f, yb + 8.0f, 0) && g_mode == 0) {
    if (mnw.timer_running)
      mnw.timer_running = 0;
    else if (mnw.timr_time == 0.0f)
      mnw.timer_running = 1;
    else
      mnw.timr_time = 0.0f;
  }
  char out[500] = {0};
  if (g_mode == 0) {
    // The world step keeps the timer within an hour; anything beyond shows as 59:59.
    const int ndat = ot_whole(mnw.timr_time, 3599.0f);
    ot_append(out, ndat / 60);
    app_C(out, ":");
    ot_append(out, ndat - 60 * (ndat / 60));
  } else {
    const int secs = ot_whole(mnw.locl_time, 86399.0f);
    const int hour = secs / 3600;
    ot_append(out, hour);
    app_C(out, ":");
    ot_append(out, secs / 60 - 60 * hour);
  }
  const float sz = ins_size;
  OLD_OGL_string(u->color, -15.0f * sz, 4.0f * sz, out, 9999.0f, u->font);
}

void OLD_reset_timer_mode() { g_mode = 0; }
