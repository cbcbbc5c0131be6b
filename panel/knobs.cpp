// The standard-gauge knobs and rheostats.
#include "panel/knobs.h"

#include <cmath>
#include <set>

#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/util.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/knobs_internal.h"
#include "panel/panel_pass.h"

namespace {

enum rhe_range { RHE_LIMIT, RHE_WRAP };

// One knob family: the setting it turns, its click step, its held rate per second, whether the
// step is subtracted (cards and the gyro turn against the knob) and its range.
struct rhe_row {
  int first, last;
  float* (*setting)(int side);
  float click, held;
  bool subtract;
  rhe_range range;
  float lo, hi;
};

// The course the HSI's knob turns: its source's, or the GPS course (index 4) on GPS.
float* rhe_hsi_course(int side) {
  const int sel = nav.HSIsel[side];
  return &nav.OBS_mag[sel == 2 ? 4 : (sel == 1 ? 1 : 0)][side];
}

const rhe_row rhe_rows[] = {
    {97, 99, [](int) { return &ren.hud_brt; }, 0.1f, 0.3f, false, RHE_LIMIT, 0.1f, 1.0f},
    {100, 102, [](int) { return &ren.pan_brt; }, 0.1f, 0.3f, false, RHE_LIMIT, 0.1f, 1.0f},
    {103, 105, [](int) { return &ren.ins_brt; }, 0.1f, 0.3f, false, RHE_LIMIT, 0.1f, 1.0f},
    {106, 108, [](int s) { return &nav.OBS_mag[0][s]; }, 1.0f, 30.0f, false, RHE_WRAP, 0, 360},
    {109, 111, [](int s) { return &nav.OBS_mag[1][s]; }, 1.0f, 30.0f, false, RHE_WRAP, 0, 360},
    {112, 114, rhe_hsi_course, 1.0f, 30.0f, false, RHE_WRAP, 0, 360},
    {115, 117, [](int s) { return &nav.CARD_mag[2][s]; }, 1.0f, 30.0f, true, RHE_WRAP, 0, 360},
    {118, 120, [](int s) { return &nav.CARD_mag[3][s]; }, 1.0f, 30.0f, true, RHE_WRAP, 0, 360},
    {121, 123, [](int s) { return &nav.baro_setting_HG[s]; }, 0.01f, 0.1f, false, RHE_LIMIT, 0,
     35},
    {124, 126, [](int) { return &nav.radalt_bug_ft; }, 10.0f, 100.0f, false, RHE_LIMIT, 0, 2500},
    {127, 128, [](int s) { return &nav.ah_adjust[s]; }, 1.0f, 10.0f, false, RHE_LIMIT, -5, 5},
    {129, 129, [](int s) { return &nav.hdg_hold_mag[s]; }, 1.0f, 30.0f, false, RHE_WRAP, 0, 360},
    {130, 130, [](int) { return &flt[0].dg_drift[ins_emer01 ? 1 : 0]; }, 1.0f, 30.0f, true,
     RHE_WRAP, 0, 360},
};

// Knob families whose non-finite setting was logged.
std::set<int> rhe_bad_logged;

// A setting a plug-in or hardware left non-finite is reset, logged once per knob family.
void rhe_reset_bad(float& v, int first) {
  v = 0.0f;
  if (rhe_bad_logged.insert(first).second)
    xer << "update_rhe: a non-finite setting of knob " << first << " was reset to 0\n";
}

}  // namespace

void update_rhe(float x, float y, int lcl_type) {
  const rhe_row* row = nullptr;
  for (const rhe_row& r : rhe_rows)
    if (lcl_type >= r.first && lcl_type <= r.last) row = &r;
  if (!row) {
    PANEL_type_alert("Bad update_rhe type!", "p_update");
    return;
  }
  if (!in_ins_box(x - 10.0f, y - 10.0f, x + 10.0f, y + 10.0f)) return;
  float& v = *row->setting(ins_copi01 ? 1 : 0);
  if (!std::isfinite(v)) rhe_reset_bad(v, row->first);
  float held = row->held;
  // The decision height moves slowly below 500 ft and fast above.
  if (row->first == 124) held = v < 500.0f ? 100.0f : 500.0f;
  float step = 0.0f;
  if (mnw.mouse_clicked) step = row->click;
  if (mnw.delay_dragging) step = held * mnw.prd_FM;
  const float dx = mnw.mx - (x * ins_size + mnw.win_x), dy = mnw.my - (y * ins_size + mnw.win_y);
  if (dx + dy < 0.0f) {
    mnw.cursor_type = CURSOR_KNOB_DOWN_SMALL;
    step = -step;
  } else if (dx + dy > 0.0f) {
    mnw.cursor_type = CURSOR_KNOB_UP_SMALL;
  } else {
    step = 0.0f;
  }
  if (row->subtract) step = -step;
  v += step;
  v = row->range == RHE_WRAP ? fltwrap(v, row->lo, row->hi) : fltlim(v, row->lo, row->hi);
}

void RHE_forget_bad_settings() { rhe_bad_logged.clear(); }
