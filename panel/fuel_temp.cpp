// Fuel gauges, thermometers and the cabin-pressure controls.
#include "panel/fuel_temp.h"

#include <algorithm>
#include <cmath>

#include "aircraft/ins_specs.h"
#include "aircraft/std_atmosphere.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/engine_readouts.h"
#include "panel/fuel_temp_internal.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_text.h"
#include "panel/tapes.h"

namespace {

// Draws fuel gauges, thermometers and cabin-pressure controls for aircraft 0. Each fuel gauge
// turns a shared counter into a tank, publishes that tank's ratio and scale number for the square
// gauge code, then moves the counter on for the next gauge. The pressurization knobs edit the
// flight model's settings in place, and each frame the setting that is not on the knob moves one
// step toward agreement with the other through standard density. The angle functions are pure and
// turn bad input into a finite needle position. This unit choice is the state the file itself
// keeps between frames.
int ft_metric_units = 0;

constexpr int ft_kDropTank = 23;
constexpr int ft_kTankScale = 18, ft_kDropScale = 21;
// Sea-level pressure the pressurization law scales densities by, Pa.
constexpr float ft_kSeaLevelPa = 101325.0f;
// Feet of setting per unit of density difference in one coupling step.
constexpr float ft_kCouplingGain = 5000.0f;

float ft_finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// The standard density at h feet on the planet flown.
float ft_rho(float h_ft) { return find_standard_rho(env.planet, h_ft * con.fttomtrs); }

// The drop tank at `d` (0 the first) among the weapon slots, or null.
const wpn_struct* ft_drop_tank(int d, int* count) {
  // The index d counts drop tanks only, not slots. The scan goes on after a match so that count is
  // the full total, which lets the caller tell an index past the last drop tank from an aircraft
  // that has none. The result points into the slot vector and is good only while that vector is
  // unchanged.
  const std::vector<wpn_struct>& w = veh[0].wpn;
  *count = 0;
  const wpn_struct* found = nullptr;
  for (const wpn_struct& s : w) {
    if (s.type != ft_kDropTank) continue;
    if (*count == d) found = &s;
    ++*count;
  }
  return found;
}

// A knob: the square of half size `half` around (x, y); the step of this frame (a click `click`,
// held `rate` a second). With the knob in hand, a setting that is not finite restarts from `lo`.
float ft_knob(float x, float y, float half, float click, float rate, float* setting, float lo) {
  const float step = but_scroll(0, x, y, half, click, rate, 1);
  // The callers add the returned step with +=, whose right side is evaluated first, so the restart
  // value is in place before the sum reads the setting.
  if (step != 0.0f && !std::isfinite(*setting)) *setting = lo;
  return step;
}

}  // namespace

int& THERMO_metric_units() { return ft_metric_units; }

fuel_pick_struct FUEL_pick(int k) {
  const veh_struct& v = veh[0];
  const flt_struct& f = flt[0];
  // Held to the array size, since the count also bounds the index into tank_rat and m_fuel.
  const int tanks = std::clamp(v.num_tanks, 0, ACF_TANKS);
  if (k < 0) k = 0;
  // With two tanks and one drop tank, counters 0 and 1 give the tanks on scales 18 and 19, 2 gives
  // the drop tank on scale 21, and 3 gives an empty gauge. With no drop tank, counter 2 wraps to
  // tank 0.
  if (k >= tanks) {
    int count = 0;
    const wpn_struct* w = ft_drop_tank(k - tanks, &count);
    if (count > 0) {
      // Past the last drop tank the counter is kept, not wrapped. The small capacity makes the
      // ratio 0 instead of 0 / 0.
      if (!w) return {0.01f, 0.0f, ft_kDropScale, k};
      // A drop tank that has left the aircraft still holds its place in the count but reads empty.
      const bool released = w->free_flyer && w->action_mode;
      return {w->fuel_warhead_mass_max, released ? 0.0f : w->fuel_warhead_mass_now, ft_kDropScale,
              k};
    }
    // No drop tank at all: the gauge starts over at the first tank.
    k = 0;
  }
  // The added 0.01 keeps the caller's division valid for a tank of zero capacity.
  return {v.m_fuel_tot * v.tank_rat[k] + 0.01f, f.m_fuel[k], ft_kTankScale + k, k};
}

float CABIN_max_alt_step(float cabin_alt_set_ft, float max_allowable_alt_ft, float press_diff) {
  const float rho0 = con.sl_r_met;
  // Pressure is taken as proportional to density, so the cabin pressure is the density ratio times
  // the sea-level value.
  const float p_cab = ft_rho(cabin_alt_set_ft) / rho0 * ft_kSeaLevelPa;
  const float rho_target = (p_cab - press_diff) / ft_kSeaLevelPa * rho0;
  // Air denser than the target means the altitude is too low, so it rises: an excess of 0.01 adds
  // 50 ft. The step fades to nothing as the densities meet. If press_diff exceeds the cabin
  // pressure the target is negative, and repeated calls climb to the 100,000 ft limit.
  const float next = max_allowable_alt_ft + (ft_rho(max_allowable_alt_ft) - rho_target) * ft_kCouplingGain;
  return std::isfinite(next) ? fltlim(next, 0.0f, 100000.0f) : max_allowable_alt_ft;
}

float CABIN_cabin_set_step(float max_allowable_alt_ft, float cabin_alt_set_ft, float press_diff) {
  const float rho0 = con.sl_r_met;
  const float p_out = ft_rho(max_allowable_alt_ft) / rho0 * ft_kSeaLevelPa;
  // The same law the other way round: cabin pressure may exceed outside pressure by press_diff.
  // Near sea level the target is denser than any altitude offers, so the setting sinks to the 0
  // limit.
  const float rho_target = (p_out + press_diff) / ft_kSeaLevelPa * rho0;
  const float next = cabin_alt_set_ft + (ft_rho(cabin_alt_set_ft) - rho_target) * ft_kCouplingGain;
  return std::isfinite(next) ? fltlim(next, 0.0f, 100000.0f) : cabin_alt_set_ft;
}

void CABIN_alt_hands(float cabin_alt_ft, float* ten_thousands, float* thousands) {
  // One hand turns once in 10,000 ft, the other once in 1,000 ft. At 2,500 ft they stand at 90 and
  // 900 degrees; the angles are not wrapped.
  const float a = ft_finite_or(cabin_alt_ft, 0.0f);
  *ten_thousands = 0.036f * a;
  *thousands = 0.36f * a;
}

float CABIN_vvi_angle(float cabin_vvi_fpm) {
  const float q = ft_finite_or(cabin_vvi_fpm, 0.0f) / 4000.0f;
  // The power law spreads out small rates. The absolute value is needed because pow gives NaN for
  // a negative base with a fractional exponent. A climb of 1,000 fpm gives about 74 - 90 = -16
  // degrees, and 4,000 gives 170, cut to 155, so 65.
  const float mag = 170.0f * std::pow(std::fabs(q), 0.6f);
  return fltlim(q < 0.0f ? -mag : mag, -155.0f, 155.0f) - 90.0f;
}

float CABIN_combo_needle(float cabin_alt_ft) {
  const float k = cabin_alt_ft / 1000.0f;
  // Written as a negated test so that NaN also returns 0.
  if (!(k > 0.0f) || !std::isfinite(k)) return 0.0f;
  // At 10,000 ft k is 10 and the exponent 1.06, which gives about 115 degrees.
  const float a = 10.0f * std::pow(k, 1.1f - 0.004f * k);
  return std::isfinite(a) ? a : 0.0f;
}

float CABIN_combo_setting(float cabin_alt_set_ft) {
  // 5,000 ft gives 165 degrees; the pointer reaches its stop of 330 at 10,000 ft.
  return fltlim(ft_finite_or(0.033f * cabin_alt_set_ft, 0.0f), 0.0f, 330.0f);
}

void update_fuel(int* fen) {
  const int type = ins_type;
  if (type < 408 || type > 411) {
    PANEL_type_alert("Bad fuel gauge type!", "p_standard_8", __LINE__);
    return;
  }
  int counter = fen ? *fen : 0;
  const fuel_pick_struct p = FUEL_pick(counter);
  // Takes back the counter actually used, so a wrap to the first tank carries over to the next
  // gauge.
  counter = p.counter;
  crt_fuel_rat = p.fuel / p.capacity;
  crt_fuel_en = p.scale;

  switch (type) {
    case 408: update_sqr_eng(0); break;
    case 409: {
      const float value = ins_esys ? crt_fuel_rat : 0.0f;
      const veh_struct& v = veh[0];
      const int c = crt_fuel_en;
      float lo_val = 0.0f, hi_val = 1.0f, lo_ang = -135.0f, hi_ang = 135.0f;
      if (c >= 0 && c < ACF_CUS_GAUGES && v.cus_rnd_use[c]) {
        lo_val = v.cus_rnd_lo_val[c], hi_val = v.cus_rnd_hi_val[c];
        lo_ang = v.cus_rnd_lo_ang[c], hi_ang = v.cus_rnd_hi_ang[c];
      }
      const float angle = ft_finite_or(val_to_ang(c, lo_val, lo_ang, hi_val, hi_ang, 0, value), 0.0f);
      plot_ins_overlay(0.0f, 0.0f, angle, 0, 1, 0, 1, 1);
      break;
    }
    case 410: {
      const veh_struct& v = veh[0];
      const flt_struct& f = flt[0];
      const float power = ins_esys ? 1.0f : 0.0f;
      const float c1 = v.m_fuel_tot * v.tank_rat[0], f1 = f.m_fuel[0] * power;
      const float c2 = v.m_fuel_tot * v.tank_rat[1], f2 = f.m_fuel[1] * power;
      // Empty points to 135, half to 90 and full to 45; the right needle mirrors this with
      // negative angles. A tank without capacity rests in the middle, which also avoids the
      // division.
      const float left = c1 == 0.0f ? 90.0f : fltlim(135.0f - 90.0f * f1 / c1, 45.0f, 135.0f);
      const float right = c2 == 0.0f ? -90.0f : fltlim(-135.0f + 90.0f * f2 / c2, -135.0f, -45.0f);
      const float s = ins_size, w = tex_dx_vis[2], h = tex_dy_vis[2];
      const float px = cus_dat_1[type], py = cus_dat_2[type];
      PANEL_gl().scissors(-w / 2.0f * s, -h / 2.0f * s, w * s, h * s);
      plot_ins_overlay(px, py, ft_finite_or(left, 0.0f), 0, 2, 0, 1, 1);
      plot_ins_overlay(-px, py, ft_finite_or(right, 0.0f), 1, 2, 0, 1, 1);
      PANEL_gl().scissors_end();
      plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1, 0, 0, 2);
      // This gauge always shows tanks 0 and 1, so it uses up two counts: one here and one at the
      // end.
      ++counter;
      break;
    }
    default:  // 411
      if (ins_esys) NUM_plot_readout(-20.0f, 3.0f, p.fuel * con.kgstolbs, 6, 0, 6.0f);
      break;
  }
  if (fen) *fen = counter + 1;
}

void update_thermo() {
  const int type = ins_type;
  if (type == 413 || type == 414) {
    update_sqr_eng(0);
    return;
  }
  if (type != 412) {
    PANEL_type_alert("Bad thermometer type!", "p_standard_8", __LINE__);
    return;
  }
  // The unit button works without power.
  int held = 0;
  if (in_ins_box(20.0f, -10.0f, 40.0f, 10.0f)) {
    mnw.cursor_type = CURSOR_HAND;
    held = mnw.now_dragging ? 1 : 0;
    if (mnw.mouse_clicked) ft_metric_units = ft_metric_units ? 0 : 1;
  }
  // Drawn ahead of the power test, so the button stays visible on a dead display.
  plot_ins_overlay(30.0f, 0.0f, 0.0f, held ? 3 : 2, 4, 0, 0, 0);
  if (!ins_esys) return;
  const float T = ft_metric_units ? con.lcl_T_cel : con.lcl_T_cel * 1.8f + 32.0f;
  NUM_plot_readout(-15.0f, 0.0f, T, 3, 0, 3.0f);
  plot_ins_overlay(10.0f, 0.0f, 0.0f, ft_metric_units ? 0 : 1, 4, 1, 0, 0);
}

void update_cabin_press() {
  const int type = ins_type;
  const fm_settings_struct& st = FM_settings();
  float& alt_set = *st.cabin_alt_set_ft;
  float& vvi_set = *st.cabin_vvi_set_fpm;
  float& max_alt = *st.max_allowable_alt_ft;
  const float press_diff = veh[0].max_press_diff;
  switch (type) {
    case 397:
    case 640: {
      if (type == 397) {
        alt_set += ft_knob(0.0f, -19.0f, 15.0f, 50.0f, 500.0f, &alt_set, 0.0f);
        alt_set = fltlim(ft_finite_or(alt_set, 0.0f), 0.0f, 18000.0f);
        // Runs every frame, knob touched or not, and after the clamp, so the coupled altitude
        // follows a finite, limited cabin setting.
        max_alt = CABIN_max_alt_step(alt_set, ft_finite_or(max_alt, 0.0f), press_diff);
      } else {
        max_alt += ft_knob(0.0f, -19.0f, 15.0f, 200.0f, 2000.0f, &max_alt, 0.0f);
        max_alt = fltlim(ft_finite_or(max_alt, 0.0f), 0.0f, 80000.0f);
        // Here the roles swap: the aircraft altitude is on the knob and the cabin setting follows
        // it.
        alt_set = CABIN_cabin_set_step(max_alt, ft_finite_or(alt_set, 0.0f), press_diff);
      }
      plot_solid_0_10_vert(4.0f, 20.0f, alt_set / 100.0f, 3, 0, 2, 0);
      plot_solid_0_10_vert(4.0f, 2.0f, max_alt / 100.0f, 3, 1, 2, 0);
      break;
    }
    case 398: {
      // A click changes nothing: only holding turns the rate.
      vvi_set += ft_knob(0.0f, 0.0f, 25.0f, 0.0f, 1000.0f, &vvi_set, 250.0f);
      vvi_set = fltlim(ft_finite_or(vvi_set, 250.0f), 250.0f, 2500.0f);
      // The range 250 to 2,500 spans 270 degrees: 250 is at -135, 1,375 at 0 and 2,500 at 135.
      plot_ins_overlay(0.0f, 0.0f, (vvi_set - 250.0f) * 0.12f - 135.0f, 0, 1, 0, 1, 1);
      break;
    }
    case 399: {
      float ten = 0.0f, one = 0.0f;
      CABIN_alt_hands(*st.cabin_alt_act_ft, &ten, &one);
      plot_ins_overlay(0.0f, 0.0f, ten, 1, 2, 0, 1, 1);
      plot_ins_overlay(0.0f, 0.0f, one, 0, 2, 0, 1, 1);
      plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1, 0, 0, 2);
      break;
    }
    case 400:
      plot_ins_overlay(0.0f, 0.0f, CABIN_vvi_angle(*st.cabin_vvi_act_fpm), 0, 1, 0, 1, 1);
      plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1, 0, 0, 2);
      break;
    case 401:
      plot_ins_overlay(0.0f, 0.0f, CABIN_combo_needle(*st.cabin_alt_act_ft), 0, 2, 0, 1, 1);
      plot_ins_overlay(0.0f, 0.0f, CABIN_combo_setting(alt_set), 1, 2, 0, 1, 1);
      break;
    default:
      PANEL_type_alert("Bad cabin pressure type!", "p_standard_8", __LINE__);
      return;
  }
}
