// The small instruments the legacy loop draws itself besides the tail number.
#include "panel/legacy/old_loop_instruments.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_tapes.h"
#include "panel/legacy/old_text.h"
#include "panel/panel_gl.h"

namespace {

constexpr int LI_TYPE_BEACON_MUTE = 73, LI_TYPE_GEAR_MUTE = 80, LI_TYPE_CHRONO = 172;
constexpr int LI_TYPE_TURN = 546;
constexpr int LI_TYPE_WATER_LIGHT = 82;
constexpr int LI_TREND_COL = 52, LI_GLASS_COL = 11, LI_DATE_COL = 43, LI_DATE_FONT = 114;
constexpr float LI_TREND_GAIN = 4.0f, LI_TREND_MAX = 62.0f, LI_TREND_BAR = 4.0f;
constexpr float LI_MIN_PERIOD = 0.001f;
constexpr int LI_WATER_LIGHTS = 9;
constexpr int LI_BLEND_SHEET = 354;
constexpr int LI_GLASS_BLEND = 1;

// The trend vector's airspeed of its previous draw; the first draw starts it.
bool g_trend_started = false;
float g_old_v_ind = 0.0f;

// std::clamp hands a NaN through, and casting one to a whole number is undefined, so readings pass
// through here first.
float li_fin(float v) { return std::isfinite(v) ? v : 0.0f; }
int li_side() { return ins_emer01 ? 1 : 0; }

}  // namespace

void OLD_update_mute_button() {
  if (!OLD_but_mouse_region(-10.0f, -10.0f, 10.0f, 10.0f, 0)) return;
  if (ins_type == LI_TYPE_BEACON_MUTE) nav.marker_audio_working = 0;
  if (ins_type == LI_TYPE_GEAR_MUTE) nav.gear_audio_working = 0;
}

void OLD_update_asi_trend() {
  const float v = li_fin(flt[0].ind_v_kts[li_side()]);
  // Setting the previous speed to the present one makes the first rate 0, so the vector does not
  // leap as if from 0 knots.
  if (!g_trend_started) {
    g_old_v_ind = v;
    g_trend_started = true;
  }
  // A zero, negative or non-finite frame time becomes 0.001 s, so the division below has a usable
  // divisor.
  const float prd = std::isfinite(mnw.prd_FM) ? std::max(mnw.prd_FM, LI_MIN_PERIOD) : LI_MIN_PERIOD;
  const float trend = (v - g_old_v_ind) / prd;
  g_old_v_ind = v;
  const float lim = LI_TREND_MAX * ins_size;
  // From 100 to 100.5 knots in 0.05 s is 10 knots a second and draws 40 units at size 1; 16 knots
  // a second would give 64 and is held at 62. The absolute values keep the bounds in the order
  // std::clamp requires, even for a negative size.
  const float len = std::clamp(LI_TREND_GAIN * ins_size * trend, -std::fabs(lim), std::fabs(lim));
  // Lines, boxes and clips place themselves about the origin.
  PANEL_gl().line(LI_TREND_COL, 1.0f, 0.0f, 0.0f, 0.0f, len);
  PANEL_gl().line(LI_TREND_COL, 1.0f, -LI_TREND_BAR, len, LI_TREND_BAR, len);
}

void OLD_update_clock() {
  // A day at most: a broken clock shows midnight rather than converting an infinity.
  const double t = std::clamp(static_cast<double>(li_fin(mnw.locl_time)), 0.0, 86400.0 * 2.0);
  // The hands use values with their fractions, so they creep; the whole parts are taken off for
  // the next unit. 45296 s is 12:34:56: H is 12, minutes 34.93 and seconds 56, which puts the
  // hands at 377.5 (a full turn and 17.5), 209.6 and 336 degrees.
  const double hours = t / 3600.0;
  const double H = std::floor(hours);
  const double minutes = t / 60.0 - 60.0 * H;
  const double M = std::floor(minutes);
  const double seconds = t - 3600.0 * H - 60.0 * M;
  if (ins_type == LI_TYPE_CHRONO) {
    // A negative day number counts as day 0, so neither the quotient nor the remainder below goes
    // negative.
    const int day = std::max(mnw.locl_date_jan1, 0);
    const float month0 = static_cast<float>(day / 30);
    const float dom = static_cast<float>(day % 30 + 1);
    OLD_OGL_number(LI_DATE_COL, -12.0f, 11.0f, month0 + 1.0f, 2, 0, 0, LI_DATE_FONT);
    OLD_OGL_number(LI_DATE_COL, 2.0f, 11.0f, dom - 0.5f, 2, 0, 0, LI_DATE_FONT);
    OLD_OGL_number(LI_DATE_COL, -12.0f, -22.0f, static_cast<float>(H) - 0.5f, 2, 0, 0,
                   LI_DATE_FONT);
    OLD_OGL_number(LI_DATE_COL, 2.0f, -22.0f, static_cast<float>(M) - 0.5f, 2, 0, 0, LI_DATE_FONT);
  }
  OLD_plot_INS_needle(0.0f, 0.0f, static_cast<float>(hours * 30.0), 35);
  OLD_plot_INS_needle(0.0f, 0.0f, static_cast<float>(minutes * 6.0), 36);
  OLD_plot_INS_needle(0.0f, 0.0f, static_cast<float>(seconds * 6.0), 37);
}

void OLD_update_markers() {
  if (nav.OM_lit) OLD_plot_INS_handle(-11.0f * ins_size, 0.0f, 0);
  if (nav.MM_lit) OLD_plot_INS_handle(0.0f, 0.0f, 1);
  if (nav.IM_lit) OLD_plot_INS_handle(11.0f * ins_size, 0.0f, 2);
}

void OLD_update_turn() {
  if (ins_type == LI_TYPE_TURN)
    OLD_plot_INS_needle(0.0f, 0.0f, li_fin(flt[0].ind_TR_roll_deg[li_side()]) + 90.0f, 9);
  else
    OLD_plot_INS_needle(0.0f, 0.0f, li_fin(flt[0].ind_TR_hdng_deg[li_side()]), 10);
}

void OLD_update_slip() {
  OLD_plot_INS_handle(-li_fin(flt[0].ind_slip_deg) * ins_size, 0.0f, 0);
}

void OLD_update_compass() {
  float x = -3.0f, y = 2.0f;
  if (ins_type == 552) x = -1.0f, y = 7.0f;
  if (ins_type == 553) x = 8.0f, y = 4.0f;
  // The card strip holds one turn; keep the value on it.
  float hdg = std::fmod(li_fin(flt[0].ind_compass), 360.0f);
  // fmod keeps the sign: -370 becomes -10, which this turns into 350.
  if (hdg < 0.0f) hdg += 360.0f;
  OLD_plot_solid_tape(1, x, y, hdg);
  const float s = ins_size;
  // The quad takes window coordinates, so the origin is added here, unlike for the tape. The glass
  // follows the type's x and y and is drawn last to lie over the card.
  const float x1 = mnw.win_x + s * (x - 21.0f), x2 = mnw.win_x + s * (x + 21.0f);
  const float y1 = mnw.win_y + s * (y - 6.0f), y2 = mnw.win_y + s * (y + 6.0f);
  const float k = 1.0f / static_cast<float>(OLD_SHEET_BLEND_PIX);
  const float s1 = OLD_COMPASS_GLASS_S1 * k, s2 = OLD_COMPASS_GLASS_S2 * k;
  const float t1 = OLD_COMPASS_GLASS_T1 * k, t2 = OLD_COMPASS_GLASS_T2 * k;
  OLD_plot_quad(LI_BLEND_SHEET, LI_GLASS_COL, 1.0f, LI_GLASS_BLEND, x1, y1, x2, y2, s1, t1, s2, t2);
}

void OLD_update_gmeter() {
  const float g = li_fin(flt[0].g_nrml);
  // At 0 g the needle's angle is -90 degrees and one g adds 17, so 1 g gives -73.
  if (ins_type == 614)
    OLD_plot_INS_needle(0.0f, 0.0f, g * 17.0f - 90.0f, 59);
  else
    OLD_plot_clear_tape(0, 1, -13.0f, 9.0f, 0.0f, 57.0f, -999.0f, g, 0.5f, 1, 20.0f, 2, 0, 110);
}

void OLD_update_stall_light() {
  if (ins_esys && flt[0].stall_warning) OLD_plot_INS_handle(0.0f, 0.0f, 0);
}

void OLD_update_hobbs() {
  const size_t len = strnlen(veh[0].path, sizeof veh[0].path);
  // The start value hangs on the path's length alone, so it holds still from frame to frame while
  // the running time adds 10 units an hour.
  const float start = 1000.0f * randrat[len % 10000];
  OLD_plot_solid_tape_group(-15.0f, -6.0f, li_fin(mnw.totl_time) / 360.0f + start, 4);
}

void OLD_update_water() {
  if (!ins_esys) return;
  const float cap = veh[0].m_jettison;
  // No capacity, no lights; the count is limited before it becomes a whole number.
  if (!(cap > 0.0f) || !std::isfinite(cap)) return;
  // Half the capacity gives 4.5, which rounds away from zero to 5 lights; below an eighteenth of
  // it none is lit.
  const float share = li_fin(flt[0].m_jettison) / cap * static_cast<float>(LI_WATER_LIGHTS);
  const int lit =
      static_cast<int>(std::round(std::clamp(share, 0.0f, static_cast<float>(LI_WATER_LIGHTS))));
  // The changed type outlasts this call; the pass has already picked its row and calls set_cur_ins
  // before the next slot's turn.
  ins_type = LI_TYPE_WATER_LIGHT;
  // Lights stack upward from -30 in steps of 7.5, so the ninth sits at 30, all scaled by the
  // slot's size.
  for (int i = 0; i < lit; ++i)
    OLD_plot_INS_handle(0.0f, -30.0f * ins_size + static_cast<float>(i) * 7.5f * ins_size, 1);
}

void OLD_update_suction() {
  // A reading of 0 puts the needle at -180 degrees and 0.8 puts it at 0.
  OLD_plot_INS_needle(0.0f, 0.0f, li_fin(flt[0].vacuum[li_side()]) * 225.0f - 180.0f, 52);
}
