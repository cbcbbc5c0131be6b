// The directional gyros and the course deviation indicators.
#include "panel/dg_cdi.h"

#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "panel/ins_draw.h"
#include "panel/knobs.h"
#include "panel/nav_source.h"

namespace {

// Knob codes: course of NAV1 and NAV2, heading bug, gyro drift.
constexpr int DC_KNOB_OBS1 = 106, DC_KNOB_OBS2 = 109, DC_KNOB_BUG = 129, DC_KNOB_DRIFT = 130;
// Knob positions, art pixels from the centre.
constexpr float DC_BUG_KNOB_X = -49, DC_DRIFT_KNOB_X = 49, DC_DG_KNOB_Y = -54;
constexpr float DC_OBS_KNOB_X = -47, DC_OBS_KNOB_Y = -55;
// Layer-1 frames of the course indicators.
constexpr int DC_FRAMES = 6;
constexpr int DC_NEEDLE = 0, DC_GS_NEEDLE = 1, DC_TO = 2, DC_FROM = 3, DC_GS_FLAG = 4, DC_OFF = 5;
// The wipers' frames: the glideslope wiper is frame 0, the course wiper frame 1.
constexpr int DC_GS_WIPER = 0, DC_CRS_WIPER = 1;
// Needle travel: art pixels per dot (straight), degrees per dot (wipers).
constexpr float DC_PIX_PER_DOT = 12.0f, DC_DEG_PER_DOT = 15.0f;

// A deviation or heading from outside may be anything; a non-finite one rests at 0.
float dc_fin(float v) { return std::isfinite(v) ? v : 0.0f; }

float dc_custom(const float* table, int type) {
  const float v = type >= 0 && type < INS_CUS_TYPES ? table[type] : 0.0f;
  return std::isfinite(v) ? v : 0.0f;
}

void dc_frame(float x, float y, float ang, int frame, int rotated) {
  plot_ins_overlay(x, y, ang, frame, DC_FRAMES, 0, rotated, 1);
}

}  // namespace

int CDI_receiver(int type) { return ((type - 581) % 2 + 2) % 2; }

int CDI_glideslope_flag(int w) {
  if (w < 0 || w > 1) return 0;
  return NAV_is_ils_frequency(nav.Nfreq[w]) && !NAV_glideslope_received(w);
}

void update_DG() {
  const int e = ins_emer01 ? 1 : 0, s = ins_copi01 ? 1 : 0;
  const float H = dc_fin(flt[0].ind_psi_mag[e]);
  const float bug = std::isfinite(nav.hdg_hold_mag[s]) ? nav.hdg_hold_mag[s] - H : 0.0f;
  plot_ins_overlay(0, 0, -H, 0, 1, 0, 1, 0);
  plot_ins_overlay(0, 0, bug, 0, 1, 0, 1, 1);
  plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 2);
  if (ins_type == 556) update_rhe(DC_BUG_KNOB_X, DC_DG_KNOB_Y, DC_KNOB_BUG);
  if (ins_type == 555 || ins_type == 556) update_rhe(DC_DRIFT_KNOB_X, DC_DG_KNOB_Y, DC_KNOB_DRIFT);
}

void update_VOR() {
  const int t = ins_type;
  const int w = CDI_receiver(t), s = ins_copi01 ? 1 : 0;
  const int ntf = nav.ntf[w][s];
  const float hdef = dc_fin(nav.hdef_dots[w][s]), vdef = dc_fin(nav.vdef_dots[w][s]);
  const bool gs_flag = CDI_glideslope_flag(w) != 0;
  if (t >= 585) {
    const float xo = t <= 586 ? 17.0f : 0.0f;
    if (ntf == 1) dc_frame(xo, 0, 0, DC_TO, 0);
    if (ntf == 2) dc_frame(xo, 0, 0, DC_FROM, 0);
    if (ntf == 0) dc_frame(xo, 0, 0, DC_OFF, 0);
    if (gs_flag) dc_frame(20, 0, 0, DC_GS_FLAG, 0);
    dc_frame(dc_custom(cus_dat_1, t), dc_custom(cus_dat_2, t), -DC_DEG_PER_DOT * hdef,
             DC_CRS_WIPER, 1);
    if (t >= 587)
      dc_frame(dc_custom(cus_dat_3, t), dc_custom(cus_dat_4, t), DC_DEG_PER_DOT * vdef - 90.0f,
               DC_GS_WIPER, 1);
  } else {
    if (ntf == 1) dc_frame(20, 0, 0, DC_TO, 0);
    if (ntf == 2) dc_frame(20, 0, 0, DC_FROM, 0);
    if (ntf == 0) dc_frame(9, 1, 0, DC_OFF, 0);
    if (gs_flag) dc_frame(-20, 1, 0, DC_GS_FLAG, 0);
    dc_frame(DC_PIX_PER_DOT * hdef, 0, 0, DC_NEEDLE, 1);
    dc_frame(0, -DC_PIX_PER_DOT * vdef, 90, DC_GS_NEEDLE, 1);
  }
  plot_ins_overlay(0, 0, -dc_fin(nav.OBS_mag[w][s]), 0, 1, 0, 1, 0);
  plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 2);
  if (t >= 583) update_rhe(DC_OBS_KNOB_X, DC_OBS_KNOB_Y, w == 0 ? DC_KNOB_OBS1 : DC_KNOB_OBS2);
}
