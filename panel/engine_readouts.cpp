// The digital and square engine readouts.
#include "panel/engine_readouts.h"

#include <algorithm>
#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/art_contract.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_settings.h"
#include "panel/panel_text.h"

// Draws engine quantities of aircraft 0 in the current slot, either as a row of digits or as a
// short-arc pointer. In both cases the slot's type selects a value with a default format or range,
// and the aircraft's custom entry may then replace that format or range. The digital path plots
// its cells inside one quad batch. The square path turns the value into a clamped angle and draws
// a clipped pointer before its cover. These two globals feed the square path for type 408, so they
// must be set before that call.
float crt_fuel_rat = 0.0f;
int crt_fuel_en = 18;

namespace {

constexpr int er_kMaxDigits = 6;
constexpr int er_kMaxDecimals = 3;

// A negative item counts as not failed, which lets a quantity without a failure item pass -1.
bool er_failed(int item) {
  return item >= 0 && item < FLT_FAIL_ITEMS && flt[0].fail_stat[item] == FLT_FAILED;
}

// The range test comes first, so the -1 of a gauge without a custom dial never indexes the array.
bool er_custom_dial(int c) { return c >= 0 && c < ACF_CUS_GAUGES && veh[0].cus_rnd_use[c]; }

}  // namespace

void update_num_eng(int en) {
  if (!ins_avio) return;
  const int type = ins_type;
  if (type < 273 || type > 294) {
    PANEL_type_alert("Bad update_num_eng type!", "p_update", __LINE__);
    return;
  }
  if (en < 0 || en >= static_cast<int>(flt[0].engn.size())) return;
  const veh_struct& v = veh[0];
  const flt_engn_struct& e = flt[0].engn[en];
  // The 22 types are two runs of the same eleven quantities: 273 and 284 both give 0, and 290
  // gives 17 % 11 = 6, the torque percentage.
  const int q = (type - 273) % 11;
  float value = 0;
  int cus = 4, dig = 4, dec = 0, fail = -1;
  switch (q) {
    case 0: value = con.rsctorpm * e.tacrad_PROP, cus = 4, fail = 494 + en; break;
    case 1: value = con.rsctorpm * e.tacrad_ENGN, cus = 4, fail = 486 + en; break;
    case 2: value = e.N1, cus = 5, dig = 3, fail = 502 + en; break;
    case 3: value = e.N2, cus = 6, dig = 3, fail = 510 + en; break;
    // The manifold-pressure readout goes blank with the EPR indicator: it has no item of its own.
    case 4: value = e.MPR, cus = 7, dig = 4, dec = 2, fail = 534 + en; break;
    case 5: value = e.EPR, cus = 8, dig = 3, dec = 2, fail = 534 + en; break;
    case 6: {
      // The floor of 1 keeps the division below finite when the torque limit is zero. With a limit
      // of 500, a torque of 250 reads 50.
      const float T = v.trq_max_eng > 1.0f ? v.trq_max_eng : 1.0f;
      value = e.TRQ_nm / T * 100.0f, cus = 9, dig = 3, fail = 518 + en;
      break;
    }
    case 7: value = con.kgstolbs * e.FF_kgs * 3600.0f, cus = 10, fail = 526 + en; break;
    case 8: value = e.ITT, cus = 11, fail = 542 + en; break;
    case 9: value = e.EGT, cus = 12; break;
    default: value = e.CHT, cus = 13; break;
  }
  // Zeroed before scale and offset are applied, so a failed readout with a custom offset shows
  // that offset.
  if (er_failed(fail)) value = 0.0f;
  float offset = 0.0f, scale = 1.0f;
  if (v.cus_dig_use[cus]) {
    offset = v.cus_dig_offset[cus];
    scale = v.cus_dig_scale[cus];
    dig = v.cus_dig_dig[cus];
    dec = v.cus_dig_dec[cus];
  }
  // The aircraft's digit format is held to what the six cells and 10^dec can show.
  dig = std::clamp(dig, 1, er_kMaxDigits);
  dec = std::clamp(dec, 0, er_kMaxDecimals);

  const float vv = value * scale + offset;
  int digits[er_kMaxDigits];
  const int neg = NUM_digits(vv, dig, dec, digits);

  const float cw = tex_dx_vis[3] / 16.0f;
  const float s = ins_size;
  const float cells = static_cast<float>(dig + (dec > 0 ? 1 : 0));
  const float x0 = std::round(mnw.win_x - s * cells * cw / 2.0f);
  const float y = std::round(mnw.win_y);
  const float rows = static_cast<float>(dig);

  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(3, ins_index), 0, 0);
  gl.color_index(42, 1.0f);
  gl.begin(PANEL_GL_QUADS);
  float x = x0;
  // The dash takes the cell to the left of x0 and is not counted in the centring, so the digits
  // stay put when the sign changes.
  if (neg) NUM_plot_dig_INLOOP(x0 - cw * s, y, static_cast<int>(NUM_dash), 0, 3, rows);
  // Runs from the leftmost cell down to cell 0. With dig 4 and dec 2 it plots cells 3 and 2, the
  // period, then cells 1 and 0: the five cells the centring allowed for.
  for (int k = er_kMaxDigits - 1; k >= 0; --k) {
    if (dig > k) {
      // A value that is not a number shows blank cells.
      const int g = digits[k] < 0 ? static_cast<int>(NUM_lead_zero) : digits[k];
      NUM_plot_dig_INLOOP(x, y, g, k, 3, rows);
      x += cw * s;
    }
    if (k > 0 && dec == k) {
      NUM_plot_dig_INLOOP(x, y, static_cast<int>(NUM_period), 0, 3, rows);
      x += cw * s;
    }
  }
  gl.end();
}

void update_sqr_eng(int en) {
  const int type = ins_type;
  const veh_struct& v = veh[0];
  const flt_struct& f = flt[0];
  const bool engine_ok = en >= 0 && en < static_cast<int>(f.engn.size());
  // Null for an engine index out of range; the engine cases then use 0 instead of reading past the
  // vector.
  const flt_engn_struct* e = engine_ok ? &f.engn[en] : nullptr;
  float value = 0, lo = 0, hi = 1;
  int cus = -1;
  switch (type) {
    case 368: value = e ? e->EGT : 0, hi = v.max_EGT, cus = 12; break;
    case 369: value = e ? e->CHT : 0, hi = v.max_CHT, cus = 13; break;
    case 370: value = e ? e->OILQ : 0; break;
    case 371: value = e ? e->OILP : 0, hi = v.max_OILP, cus = 14; break;
    case 372: value = e ? e->OILT : 0, hi = v.max_OILT, cus = 15; break;
    case 373: {
      const float* amvo = PANEL_settings().amvo_timeout;
      // The gauge shows volts until the engine's timeout passes the running clock, then amps.
      const bool volts = en >= 0 && en < 8 && amvo[en] > mnw.totl_time;
      value = e ? (volts ? e->bat_volt : e->bat_amp) : 0;
      lo = -1, cus = 24;
      break;
    }
    case 374:
      value = *FM_settings().battery && e ? std::max(e->bat_volt, gen_avail(en)) : 0.0f;
      cus = 25;
      break;
    case 375: value = e ? e->gen_amp : 0, cus = 24; break;
    case 408: value = crt_fuel_rat, cus = crt_fuel_en; break;
    case 413: value = con.lcl_T_cel, lo = -40, hi = 80; break;
    case 414: value = con.lcl_T_cel * 1.8f + 32.0f, lo = -40, hi = 80; break;
    // The flight record holds two hydraulic systems; a third gauge shows its low value.
    case 631: value = en >= 0 && en < 2 ? f.hyd_quan[en] : lo, cus = 16; break;
    case 632: value = en >= 0 && en < 2 ? f.hyd_press[en] : lo, cus = 17; break;
    case 645: value = f.xmsn_press; break;
    case 646: value = f.xmsn_temp; break;
    default:
      PANEL_type_alert("Bad update_sqr_eng type!", "p_update", __LINE__);
      return;
  }
  if (!ins_esys) value = lo;
  float lo_ang = -27.0f, hi_ang = 27.0f;
  if (er_custom_dial(cus)) {
    lo_ang = v.cus_rnd_lo_ang[cus], hi_ang = v.cus_rnd_hi_ang[cus];
    lo = v.cus_rnd_lo_val[cus], hi = v.cus_rnd_hi_val[cus];
    // Odd engines get the mirror image: an arc from 45 to 135 becomes 315 to 225. The low angle
    // can therefore be the larger one.
    if (v.cus_rnd_mirror[cus] && (en & 1)) {
      lo_ang = 360.0f - lo_ang;
      hi_ang = 360.0f - hi_ang;
    }
  }
  float angle;
  // An empty range, such as a maximum of 0 over a low of 0, would divide by zero, so the pointer
  // rests mid-arc.
  if (lo == hi) {
    angle = (lo_ang + hi_ang) * 0.5f;
  } else {
    // Type 413 at 20 degrees: -27 + (20 + 40) * 54 / 120 = 0, the middle of the arc.
    angle = lo_ang + (value - lo) * (hi_ang - lo_ang) / (hi - lo);
    const float amin = std::min(lo_ang, hi_ang), amax = std::max(lo_ang, hi_ang);
    // Both comparisons are false for NaN, so it passes through here and is caught by the finite
    // test below.
    angle = angle < amin ? amin : (angle > amax ? amax : angle);
  }
  // A value or range that is not a number leaves the pointer at the low end.
  if (!std::isfinite(angle)) angle = std::isfinite(lo_ang) ? lo_ang : 0.0f;

  const panel_gl_struct& gl = PANEL_gl();
  const float s = ins_size, w = tex_dx_vis[2], h = tex_dy_vis[2];
  // The clip covers the pointer only; it has to end before the cover is drawn.
  gl.scissors(-w / 2.0f * s, -h / 2.0f * s, w * s, h * s);
  plot_ins_overlay(cus_dat_1[type], cus_dat_2[type], angle, 0, 1, 0, 1, 1);
  gl.scissors_end();
  plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 2);
}
