// The small gauges.
#include "panel/small_gauges.h"

#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ligt.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_settings.h"
#include "panel/panel_text.h"
#include "panel/small_gauges_internal.h"
#include "panel/tapes.h"
#include "render/ligt.h"
#include "shell/sound_entry.h"

namespace {

// Draws flight, weather and radio values as needles, tapes, digits or lamps, with one update
// routine for a gauge family. Those routines raise an alert for an ins_type they do not know and
// leave much of the arithmetic to helpers that take their inputs as arguments, such as STORM_note
// and VARIO_rate. The strike ring, the variometer history and the held angle of attack outlive a
// call and are shared, so two gauges of one kind step the same state.
storm_ring_struct sg_ring;
vario_state_struct sg_vario;
float sg_alpha_use = 0.0f;

constexpr int sg_kClimbSound = 38, sg_kSinkSound = 37;
constexpr int sg_kAoaFailure = 16;
constexpr float sg_kStrikeLife = 120.0f;
constexpr float sg_kStormRange = 50000.0f, sg_kStormRadius = 44.0f;

float sg_finite_or_0(float v) { return std::isfinite(v) ? v : 0.0f; }

// A needle angle on the default scale (lo_val at lo_ang .. hi_val at hi_ang) or on the aircraft's
// custom round scale `cus` when it is in use; a value that is not finite leaves the needle at 0.
float sg_dial(int cus, float lo_val, float lo_ang, float hi_val, float hi_ang, float v) {
  const veh_struct& a = veh[0];
  // The index is checked before it reads the aircraft's arrays. A custom scale replaces all four
  // end points together, so values and angles from the two scales never mix.
  if (cus >= 0 && cus < ACF_CUS_GAUGES && a.cus_rnd_use[cus]) {
    lo_val = a.cus_rnd_lo_val[cus], hi_val = a.cus_rnd_hi_val[cus];
    lo_ang = a.cus_rnd_lo_ang[cus], hi_ang = a.cus_rnd_hi_ang[cus];
  }
  return sg_finite_or_0(val_to_ang(cus, lo_val, lo_ang, hi_val, hi_ang, 0, v));
}

// The angle-of-attack dial: -30 degrees at 270, +30 at -90, or custom scale 28.
float sg_aoa_dial(float v) { return sg_dial(28, -30.0f, 270.0f, 30.0f, -90.0f, v); }

// Anything but exactly 1 selects side 0, which keeps the result a valid index into two-sided
// arrays.
int sg_side() { return ins_emer01 == 1 ? 1 : 0; }

}  // namespace

storm_ring_struct& STORM_ring() { return sg_ring; }
vario_state_struct& VARIO_state() { return sg_vario; }
float& AOA_alpha_use() { return sg_alpha_use; }

void STORM_note(storm_ring_struct* r, int in_prog, float x, float z, float now) {
  // Records on the change from no strike to strike, so a strike lasting many frames takes one
  // slot. One that starts without a finite position is dropped for good, because o_inprog is set
  // below regardless.
  if (in_prog && !r->o_inprog && std::isfinite(x) && std::isfinite(z)) {
    // Moves on before writing, so next points at the newest strike; when the ring is full the
    // oldest is overwritten.
    r->next = (r->next + 1) % STORM_STRIKES;
    r->x[r->next] = std::trunc(static_cast<double>(x));
    r->z[r->next] = std::trunc(static_cast<double>(z));
    r->t_exp[r->next] = now + sg_kStrikeLife;
  }
  r->o_inprog = in_prog ? 1 : 0;
}

bool STORM_plot_pos(double sx, double sz, double ax, double az, float psi, float* px, float* py) {
  // North is towards smaller z, hence az - sz. A strike 25,000 due north with psi 90 gives r 0.5
  // and an angle of -90 degrees, which plots at x -22, y 0: left of the nose.
  const double dx = sx - ax, dy = az - sz;
  const double r = std::sqrt(dx * dx + dy * dy) / sg_kStormRange;
  // Written as a negated less-than so that a NaN distance is rejected along with one at or past
  // the range. On false, px and py are left untouched.
  if (!(r < 1.0)) return false;
  const double c = std::atan2(dx, dy) - static_cast<double>(psi) * 3.14159265358979323846 / 180.0;
  const float x = static_cast<float>(sg_kStormRadius * r * std::sin(c));
  const float y = static_cast<float>(sg_kStormRadius * r * std::cos(c));
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  *px = x, *py = y;
  return true;
}

float VARIO_rate(vario_state_struct* s, float v_kts, double ele_m, float t) {
  const float v = v_kts * con.ktstomsc;
  // Kinetic plus potential energy per unit mass. Trading speed for height leaves it unchanged, so
  // a pull-up alone does not read as lift.
  const float e = static_cast<float>(0.5 * v * v + static_cast<double>(con.g) * ele_m);
  // A call at the same time, such as from a second variometer, keeps the last rate instead of
  // dividing by almost zero.
  if (std::fabs(t - s->t_o) > 0.001f) s->del = (e - s->e_o) / (t - s->t_o);
  s->e_o = e;
  s->t_o = t;
  // Dividing by g turns the energy rate into a climb rate: at constant speed, 5 m/s of climb gives
  // 5 m/s before the conversion to feet per minute.
  return s->del / con.g * con.msctofpm;
}

void VARIO_tones(float w, int type, int audio_on, float* up, float* down) {
  *up = *down = 0.0f;
  // Both levels are already 0 here, so audio off or a bad rate means silence.
  if (!audio_on || !std::isfinite(w)) return;
  *up = fltlim(w / 600.0f, 0.0f, 2.0f);
  *down = fltlim(type == 617 ? w / 600.0f + 1.0f : -w / 600.0f, 0.0f, 2.0f);
  // At w 300 the climb level is 0.5, and the sink level is 0 for type 616 but 1.5 for 617, whose
  // sink tone fades out only at -600. Levels under 0.01 are cut to silence.
  if (*up < 0.01f) *up = 0.0f;
  if (*down < 0.01f) *down = 0.0f;
}

void AOA_indexer_lamps(float alpha_use, float stall_warn_aoa, int lamps[3]) {
  // With a warning angle of 15 the optimum is 9: lamp 0 lights below 8, lamp 1 from 7 to 11, lamp
  // 2 above 10. The one-degree overlaps light two lamps together, as at 7.5.
  const float opt = 0.6f * stall_warn_aoa;
  lamps[0] = alpha_use < opt - 1.0f ? 1 : 0;
  lamps[1] = alpha_use >= opt - 2.0f && alpha_use <= opt + 2.0f ? 1 : 0;
  lamps[2] = alpha_use > opt + 1.0f ? 1 : 0;
}

int WATER_segments(float now, float capacity) {
  if (!(capacity > 0.0f)) return 0;
  const float r = 10.0f * now / capacity;
  // Caught before the conversion to int, which has no defined result for infinity or NaN. An
  // overflowing ratio shows a full gauge.
  if (!std::isfinite(r)) return r > 0.0f ? 10 : 0;
  return std::clamp(intround(r), 0, 10);
}

void update_Gmeter() {
  const float g = flt[0].g_nrml;
  if (ins_type == 614) {
    // 17 degrees per g, with 0 g at -90 and 1 g at -73.
    plot_ins_overlay(0.0f, 0.0f, std::isfinite(g) ? 17.0f * g - 90.0f : 0.0f, 0, 1, 0, 1, 1);
  } else if (ins_type == 615) {
    plot_solid_tape_vert(0.0f, 0.0f, sg_finite_or_0(g), 0, 1);
  } else {
    PANEL_type_alert("Bad G meter type!", "p_standard_8", __LINE__);
  }
}

void update_stormscope() {
  if (ins_type != 620) {
    PANEL_type_alert("Bad stormscope type!", "p_standard_8", __LINE__);
    return;
  }
  if (ins_avio) {
    const int in_prog = LIGT_in_prog();
    // Noted before the loop so that a new strike is plotted in the same frame. Without avionics
    // power nothing is noted, yet stored strikes go on ageing towards t_exp.
    STORM_note(&sg_ring, in_prog, ligt.strike_xyz[0][0][0], ligt.strike_xyz[0][0][2],
               mnw.totl_time);
    const flt_struct& f = flt[0];
    for (int i = 0; i < STORM_STRIKES; ++i) {
      if (!(sg_ring.t_exp[i] > mnw.totl_time)) continue;
      float px = 0.0f, py = 0.0f;
      if (STORM_plot_pos(sg_ring.x[i], sg_ring.z[i], f.dob_x, f.dob_z, f.psi, &px, &py))
        plot_ins_overlay(px, py, 0.0f, 0, 1, 1, 0, 0);
    }
  }
  plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1, 0, 0, 2);
}

void update_totenergy() {
  const int type = ins_type;
  if (type != 616 && type != 617) {
    PANEL_type_alert("Bad variometer type!", "p_standard_8", __LINE__);
    return;
  }
  const flt_struct& f = flt[0];
  const float w = VARIO_rate(&sg_vario, f.ind_v_kts[sg_side()], f.dob_ele, mnw.totl_time);
  plot_ins_overlay(0.0f, 0.0f, sg_dial(23, -800.0f, -218.0f, 800.0f, 38.0f, w), 0, 1, 0, 1, 1);
  plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1, 0, 0, 2);
  float up = 0.0f, down = 0.0f;
  VARIO_tones(w, type, *PANEL_settings().tot_ener_audio, &up, &down);
  // Zero levels are sent as well, so switching the audio off reaches both sounds.
  if (mnw.puff10) {
    SOUND_set(sg_kClimbSound, up, up);
    SOUND_set(sg_kSinkSound, down, down);
  }
}

void update_suction() {
  if (ins_type != 624) {
    PANEL_type_alert("Bad suction type!", "p_standard_8", __LINE__);
    return;
  }
  const float v = flt[0].vacuum[sg_side()];
  plot_ins_overlay(0.0f, 0.0f, sg_dial(26, 0.0f, -180.0f, 1.0f, 45.0f, v), 0, 1, 0, 1, 1);
}

void update_stall() {
  if (ins_type != 621) {
    PANEL_type_alert("Bad stall warning type!", "p_standard_8", __LINE__);
    return;
  }
  if (ins_esys && flt[0].stall_warning) plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1, 1, 0, 0);
}

void update_AOA() {
  const int type = ins_type;
  if (!((type >= 517 && type <= 519) || type == 642)) {
    PANEL_type_alert("Bad AOA type!", "p_standard_8", __LINE__);
    return;
  }
  const flt_struct& f = flt[0];
  veh_struct& v = veh[0];
  // While the sensor has failed or carries ice of 0.25 or more, sg_alpha_use is not written and
  // the gauges hold their last angle.
  if (f.fail_stat[sg_kAoaFailure] != FLT_FAILED && !(f.aoa_ice >= 0.25f)) {
    // The vane reads nothing while the aircraft stands still.
    const float q = f.V_msc * f.V_msc;
    // The squared speed, capped at 1, scales the angle: at V_msc 0.5 an alpha of 8 reads 2, and
    // from 1 upwards it reads in full.
    sg_alpha_use = sg_finite_or_0(f.alpha * std::min(std::max(q, 0.0f), 1.0f));
  }
  switch (type) {
    case 518: plot_solid_tape_vert(0.0f, 0.0f, sg_alpha_use, 0, 1); break;
    case 517: plot_ins_overlay(0.0f, 0.0f, sg_aoa_dial(sg_alpha_use), 0, 1, 0, 1, 1); break;
    case 642: {
      plot_ins_overlay(0.0f, 0.0f, sg_aoa_dial(sg_alpha_use), 0, 2, 0, 1, 1);
      // The bug knob: the lower-left half raises the warning angle.
      const float step = but_scroll(0, -36.0f, -40.0f, 10.0f, 0.5f, 10.0f, 1);
      if (step != 0.0f) {
        if (!std::isfinite(v.stall_warn_aoa)) v.stall_warn_aoa = 0.0f;
        // Changes the aircraft's own warning angle, so turning this knob also moves the lamp bands
        // of the approach indexer.
        v.stall_warn_aoa = fltlim(v.stall_warn_aoa - step, 0.0f, 25.0f);
      }
      plot_ins_overlay(0.0f, 0.0f, sg_aoa_dial(v.stall_warn_aoa), 1, 2, 0, 1, 1);
      break;
    }
    default: {  // 519, the approach indexer
      const float kias = f.ind_v_kts[sg_side()];
      // One condition is enough: with Vso_kts 50, an airspeed from 10 to 100, or the handle of a
      // retractable gear, or a rat handle request.
      const bool active = (kias >= 0.2f * v.Vso_kts && kias <= 2.0f * v.Vso_kts) ||
                          (v.gear_retract && f.gear_handle) || f.handle_rat_req > 0.0f;
      if (!active) break;
      int lamps[3] = {};
      AOA_indexer_lamps(sg_alpha_use, v.stall_warn_aoa, lamps);
      if (lamps[2]) plot_ins_overlay(0.0f, 19.0f, 0.0f, 2, 3, 1, 0, 1);
      if (lamps[1]) plot_ins_overlay(0.0f, 0.0f, 0.0f, 1, 3, 1, 0, 1);
      if (lamps[0]) plot_ins_overlay(0.0f, -19.0f, 0.0f, 0, 3, 1, 0, 1);
      break;
    }
  }
}

void update_water_quan() {
  if (ins_type != 623) {
    PANEL_type_alert("Bad water gauge type!", "p_standard_8", __LINE__);
    return;
  }
  for (int i = 0; i < 10; ++i) plot_ins_overlay(0.0f, 6.0f * i - 26.0f, 0.0f, 0, 2, 0, 0, 0);
  if (ins_esys) {
    const int n = WATER_segments(flt[0].m_jettison, veh[0].m_jettison);
    // Lit segments go over the dark ones from the bottom up, at the same spacing from y -26 to 28.
    // Without power the dark column remains.
    for (int i = 0; i < n; ++i) plot_ins_overlay(0.0f, 6.0f * i - 26.0f, 0.0f, 1, 2, 1, 0, 0);
  }
  plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1, 1, 0, 2);
}

void update_baro_pressdig() {
  if (ins_type != 619) {
    PANEL_type_alert("Bad pressure readout type!", "p_standard_8", __LINE__);
    return;
  }
  if (!ins_avio) return;
  const float hg = nav.baro_setting_HG[ins_copi01 == 1 ? 1 : 0];
  // Scaled to a four-digit whole number: 29.92 inches shows as 2992.
  const float v = con.metric_press ? hg * con.hg_tomil : hg * 100.0f;
  NUM_plot_readout(-10.0f, -1.0f, v, 4, 0, 4.0f);
}

void update_dme_dig_disp() {
  const int type = ins_type;
  if (type < 589 || type > 592) {
    PANEL_type_alert("Bad DME display type!", "p_standard_8", __LINE__);
    return;
  }
  const float d = nav.dme_dist_nm[type == 589 || type == 591 ? 0 : 1];
  if (type <= 590) {
    if (ins_avio) NUM_plot_readout(-13.0f, 0.0f, d, 4, 1, 4.0f);
  } else {
    // Passed in tenths, so 12.3 nm goes in as 123. Unlike the digital types, this one is drawn
    // without checking avionics power.
    plot_solid_0_10_vert(0.0f, 0.0f, 10.0f * d, 4, 0, 1, 0);
  }
}
