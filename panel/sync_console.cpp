// The engine synchroscope and the autopilot console.
#include "panel/sync_console.h"

#include <cmath>

#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "flightmodel/pilot/autopilot.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/ins_draw.h"
#include "panel/panel_pass.h"

namespace {

float g_ang = 0.0f;
// Each instrument keeps its own stamp, so drawing one doesn't use up the other's once-a-frame
// step.
float g_sync_stamp = -1.0f;
int g_flash = 0;
float g_flash_stamp = -1.0f;

constexpr int CONSOLE_LAMPS = 14;

struct console_lamp_struct {
  float x, y;
};
// The index is the lamp number, so the order must match the cases of console_lamp_on and the
// strip's frames. The bottom row has no lamp at x = -18, giving 5 + 5 + 4.
constexpr console_lamp_struct CONSOLE_AT[CONSOLE_LAMPS] = {
    {-36, 12}, {-18, 12}, {0, 12},  {18, 12}, {36, 12},   {-36, 0}, {-18, 0},
    {0, 0},    {18, 0},   {36, 0},  {-36, -12}, {0, -12}, {18, -12}, {36, -12}};

bool hnav_on() { return nav.mode_hnav == 18 || nav.mode_hnav == 19; }
bool vnav_on() { return nav.mode_vnav == 20 || nav.mode_vnav == 21; }

// Lamps overlap: modes 19 and 21 together light 1, 6, 7 and 8, while 18 and 20 light 1, 2 and 6.
bool console_lamp_on(int k) {
  switch (k) {
    case 0: return nav.mode_fdir == 1;
    case 1: return hnav_on();
    case 2: return nav.mode_hnav == 18;
    case 3: return nav.mode_alt_ == 15;
    // A running autopilot holds the lamp steady; the blink shows only once it is off.
    case 4: return otto_running() || (g_flash && FM_settings().ann_code[3] != 0);
    case 5: return nav.mode_hdng == 11;
    case 6: return hnav_on() && vnav_on();
    case 7: return nav.mode_hnav == 19 && nav.mode_vnav == 21;
    case 8: return nav.mode_vnav == 21;
    case 10: return nav.loc_is_back != 0;
    case 11: return nav.OM_lit != 0;
    case 12: return nav.MM_lit != 0;
    case 13: return nav.IM_lit != 0;
    default: return false;  // lamp 9 lights only in the test
  }
}

}  // namespace

void update_engine_sync() {
  if (PANEL_new_frame(&g_sync_stamp) && flt[0].engn.size() >= 2) {
    const float d = flt[0].engn[1].tacrad_PROP - flt[0].engn[0].tacrad_PROP;
    // The angle accumulates, so one non-finite difference would spoil it for good. At 358, a
    // difference of 5 wraps to 3.
    if (std::isfinite(d)) g_ang = fltwrap(g_ang + d, 0.0f, 360.0f);
  }
  // Drawn even with fewer than two engines, at the last angle.
  plot_ins_overlay(0.0f, 0.0f, g_ang, 0, 1.0f, 0, 1, 1);
}

void update_otto_console() {
  if (PANEL_new_frame(&g_flash_stamp) && mnw.puff2) g_flash = !g_flash;
  const bool test = nav.auto_test_timeout > mnw.totl_time;
  for (int k = 0; k < CONSOLE_LAMPS; ++k) {
    const bool on = test || console_lamp_on(k);
    // Lamp 4 takes frame 4 dark and 18 lit.
    plot_ins_overlay(CONSOLE_AT[k].x, CONSOLE_AT[k].y, 0.0f, on ? CONSOLE_LAMPS + k : k,
                     2.0f * CONSOLE_LAMPS, 0, 0, 0);
  }
}

float SYNC_angle() { return g_ang; }

void SYNC_reset() {
  g_ang = 0.0f;
  g_sync_stamp = -1.0f;
  g_flash = 0;
  g_flash_stamp = -1.0f;
}
