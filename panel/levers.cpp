// The engine levers.
#include "panel/levers.h"

#include <algorithm>
#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/ins_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/util.h"
#include "flightmodel/pilot/autopilot.h"
#include "flightmodel/propulsion/engine_controls.h"
#include "panel/art_contract.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_pass.h"
#include "panel/panel_text.h"
#include "panel/panel_utils.h"

namespace {

// Works one lever slot per call: the mouse changes settings in flt[0], within limits taken from
// veh[0]. update_econs scales the travel ends, draws the limit readouts and position scale where
// the type has them, tests the grab-all box, then branches on ins_type. Throttles go through
// lv_throttle, which works out the handle ratio itself; the other levers hand plot_eng_slider a
// pointer to the live setting. The slot globals (ins_type, ins_size, mnw.win_x, mnw.win_y) must be
// set first.
constexpr int LV_ENGINES = FLT_ENGN_COUNT;
// The digit font's dash and leading-zero cells.
constexpr int LV_DASH = 12, LV_LEAD_ZERO = 14;

// The type is checked before it indexes the table; an outside type or a non-finite value gives 0,
// so pixel positions built from it stay finite.
float lv_cus(const float* cus) {
  const float v = (ins_type >= 0 && ins_type < INS_CUS_TYPES) ? cus[ins_type] : 0.0f;
  return std::isfinite(v) ? v : 0.0f;
}

// The clamped interpolation of v from (v0, r0) to (v1, r1); equal speeds give the mean ratio.
float lv_interp(float v, float v0, float r0, float v1, float r1) {
  if (v1 == v0 || !std::isfinite(v1 - v0)) return 0.5f * (r0 + r1);
  const float r = r0 + (v - v0) * (r1 - r0) / (v1 - v0);
  return std::isfinite(r) ? fltlim(r, std::min(r0, r1), std::max(r0, r1)) : 0.5f * (r0 + r1);
}

// A three-digit vectoring limit on the digit font of layer 3 (3 rows), baseline at screen y.
void lv_limit_readout(float value, float y) {
  const panel_gl_struct& gl = PANEL_gl();
  const float cw = tex_dx_vis[3] / 16.0f * ins_size;
  const float x = std::round(mnw.win_x - 22.0f * ins_size);
  const float fy = std::round(y);
  const float a = std::fabs(value);
  // Truncated, not rounded, and capped at 999 to fit three cells: -95.7 gives 95, and its sign
  // returns as the dash below.
  const int n = std::isfinite(a) ? static_cast<int>(std::min(a, 999.0f)) : 0;
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(3, ins_index), 0, 0);
  gl.color_index(3, 1.0f);
  gl.begin(PANEL_GL_QUADS);
  // For 95 the digits are 0, 9, 5 and only the hundreds take the leading-zero cell; for 105 the
  // tens stay a real 0 because n is at least 100.
  const int h = n / 100 % 10, t = n / 10 % 10, u = n % 10;
  NUM_plot_dig_INLOOP(x, fy, h == 0 ? LV_LEAD_ZERO : h, 2, 3, 3.0f);
  NUM_plot_dig_INLOOP(x + cw, fy, (t == 0 && n < 100) ? LV_LEAD_ZERO : t, 1, 3, 3.0f);
  NUM_plot_dig_INLOOP(x + 2.0f * cw, fy, (u == 0 && n < 10) ? LV_LEAD_ZERO : u, 0, 3, 3.0f);
  if (value < 0.0f) NUM_plot_dig_INLOOP(x - cw, fy, LV_DASH, 0, 3, 3.0f);
  gl.end();
}

int lv_engines() { return std::clamp(veh[0].num_engines, 0, LV_ENGINES); }

// The current type's grab-all centre on whole pixels, 0 or less for none.
float lv_centerx() { return std::trunc(INS_grab_all_x(veh[0], ins_type)); }

bool lv_in(float x1, float y1, float x2, float y2) {
  const float rx = mnw.mx - mnw.win_x, ry = mnw.my - mnw.win_y;
  return rx >= x1 && rx <= x2 && ry >= y1 && ry <= y2;
}

void lv_throttle(int en, float Y1, float Y2, int graball) {
  const panel_gl_struct& gl = PANEL_gl();
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  int dragging = 0;
  if (!is_3dc) {
    if (msc.show_hotspots) gl.framerect(52, 0.5f, -20.0f * ins_size, Y1, 40.0f * ins_size, Y2 - Y1);
    if (mnw.menu_up == -1 && lv_in(-20.0f * ins_size, std::min(Y1, Y2), 20.0f * ins_size,
                                   std::max(Y1, Y2))) {
      mnw.cursor_type = CURSOR_GRIP;
      dragging = mnw.now_dragging ? 1 : 0;
    }
  }
  if (graball) dragging = 1;
  float r = 0.5f;
  // Y1 is ratio 0 and Y2 ratio 1, whichever is higher on screen: from -40 to 40, a mouse 20 above
  // the centre gives 60 / 80 = 0.75. Equal ends keep 0.5 and avoid dividing by zero.
  if (Y2 != Y1) r = fltlim((mnw.my - mnw.win_y - Y1) / (Y2 - Y1), 0.0f, 1.0f);
  if (!std::isfinite(r)) r = 0.5f;
  float handle_ratio = 0.0f;
  flt_engn_struct& e = f.engn[static_cast<size_t>(en)];
  const int kind = static_cast<size_t>(en) < v.engn.size() ? v.engn[static_cast<size_t>(en)].prop_type : -1;
  if (v.auto_rpm_EQ && kind == 1) {
    if (dragging) {
      float thro_01 = 0.0f, prop_01 = 0.0f;
      auto_set_thro_prop(r, &thro_01, &prop_01);
      e.thro_ref = v.throt_max_FWD * thro_01;
      e.prop_rsc = v.RSC_mingreen_PROP + (v.RSC_redline_PROP - v.RSC_mingreen_PROP) * prop_01;
    }
    // The handle's travel splits at auto_omega_open. With idle 100, open 200 and fire 300 the
    // split is at 0.5, so prop_rsc 150 shows 0.25 and 250 shows 0.75. The floor of 1 keeps the
    // divisor positive when fire does not exceed idle.
    const float handle_for_max_thro = (v.auto_omega_open - v.auto_omega_idle) /
                                      std::max(v.auto_omega_fire - v.auto_omega_idle, 1.0f);
    if (e.prop_rsc < v.auto_omega_open)
      handle_ratio = lv_interp(e.prop_rsc, v.auto_omega_idle, 0.0f, v.auto_omega_open,
                               handle_for_max_thro);
    else
      handle_ratio = lv_interp(e.prop_rsc, v.auto_omega_open, handle_for_max_thro,
                               v.auto_omega_fire, 1.0f);
  } else {
    // Read before set_thro_prop, which can change prop_mode; the test below compares the mode
    // before and after.
    const int old_mode = e.prop_mode;
    handle_ratio = set_thro_prop(r, en, dragging);
    // A click in beta or reverse idles a forward-running engine; only a held drag goes on in.
    if (old_mode == 1 && e.prop_mode != 1 && !mnw.delay_dragging) {
      e.prop_mode = 1;
      e.thro_ref = 0.0f;
      // Asked again without dragging, so the handle is drawn for the idled engine and not where
      // the click landed.
      handle_ratio = set_thro_prop(0.0f, en, 0);
    }
  }
  const int n = lv_engines();
  if (v.vect_EQ)
    for (int k = 0; k < n; ++k) f.engn[static_cast<size_t>(k)].thro_ref = e.thro_ref;
  // A grab-all drag also spreads this engine's mode, and under auto_rpm_EQ its prop_rsc, so no
  // engine is left in a different mode.
  if (graball)
    for (int k = 0; k < n; ++k) {
      f.engn[static_cast<size_t>(k)].prop_mode = e.prop_mode;
      if (v.auto_rpm_EQ) f.engn[static_cast<size_t>(k)].prop_rsc = e.prop_rsc;
    }
  int han = 0, num_hans = 1;
  if (ins_type == 134) {
    num_hans = 6;
    // With four engines, engine 0 takes handle 0, engines 1 and 2 take handle 1, and engine 3
    // takes handle 2; a lone engine takes 1.
    han = v.num_engines > 1 ? (en == 0 ? 0 : (en == v.num_engines - 1 ? 2 : 1)) : 1;
  }
  // The slider gets a local ratio, so nothing it writes there reaches the engine; the settings
  // were made above.
  plot_eng_slider(0.0f, 1.0f, 0.0f, Y2, Y1, 0.0f, 0, &handle_ratio, han,
                  static_cast<float>(num_hans));
}

}  // namespace

void update_econs(int en) {
  const float Y1 = ins_size * lv_cus(cus_dat_1), Y2 = ins_size * lv_cus(cus_dat_2);
  const float Y3 = ins_size * lv_cus(cus_dat_3), Y4 = ins_size * lv_cus(cus_dat_4);
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  // The indexing of f.engn below, here and in lv_throttle, relies on this check; with a shorter
  // array nothing is drawn.
  if (f.engn.size() < static_cast<size_t>(LV_ENGINES)) return;
  if (en < 0 || en >= LV_ENGINES) en = 0;

  if (ins_type == 145) {
    lv_limit_readout(v.vect_min_disc, mnw.win_y + Y4);
    lv_limit_readout(v.vect_max_disc, mnw.win_y + Y3);
  }
  if (ins_type >= 145 && ins_type <= 147) {
    const float rat = ins_type == 145 ? f.vect_rat : f.swdi_rat;
    // These stay in art pixels, unlike Y3 and Y4: with y4 at -40 and y3 at 40, a rat of 0.25 puts
    // the marker at -20.
    const float y3 = lv_cus(cus_dat_3), y4 = lv_cus(cus_dat_4);
    plot_ins_overlay(ins_type == 147 ? 11.0f : 19.0f, y4 + (y3 - y4) * rat, 0.0f, 2, 3.0f, 0, 0, 0);
  }

  const float centerx = lv_centerx();
  int graball = 0;
  if (centerx > 0.0f && !is_3dc) {
    const float c = centerx - mnw.win_x;
    const float x1 = (c - 20.0f) * ins_size, x2 = (c + 20.0f) * ins_size;
    const float y1 = Y1 - 10.0f, y2 = Y2 + 10.0f;
    if (msc.show_hotspots) PANEL_gl().framerect(52, 0.5f, x1, y1, x2 - x1, y2 - y1);
    if (mnw.menu_up == -1 && lv_in(x1, std::min(y1, y2), x2, std::max(y1, y2))) {
      mnw.cursor_type = ins_type >= 133 && ins_type <= 151 ? CURSOR_GRIP : CURSOR_HAND;
      graball = mnw.now_dragging ? 1 : 0;
    }
  }

  flt_engn_struct& e = f.engn[static_cast<size_t>(en)];
  switch (ins_type) {
    case 133: case 134: lv_throttle(en, Y1, Y2, graball); break;
    case 135: case 136:
      plot_eng_slider(0, v.RSC_redline_PROP, v.RSC_mingreen_PROP, Y2, Y1, 20, graball, &e.prop_rsc,
                      0, ins_type == 135 ? 1 : 2);
      break;
    case 137: case 138:
      plot_eng_slider(0, 1, 0, Y2, Y1, 20, graball, &e.mixt, 0, ins_type == 137 ? 1 : 2);
      break;
    case 139: case 140:
      plot_eng_slider(0, 0, 1, Y2, Y1, 20, graball, &e.heat, 0, ins_type == 139 ? 1 : 2);
      break;
    case 141: plot_eng_slider(0, 0, 1, Y2, Y1, 20, graball, &e.cowl, 0, 2); break;
    case 635: plot_eng_slider(0, 0, 1, Y2, Y1, 20, graball, &e.alta, 0, 2); break;
    case 142: case 143: {
      plot_eng_slider(0, -0.5f, 1, Y2, Y1, 20, 0, &f.sbrk_rqst, 0, 2);
      // With engines the brakes sit in detents of 0.5 (halves away from zero).
      if (v.num_engines > 0) f.sbrk_rqst = std::round(f.sbrk_rqst * 2.0f) * 0.5f;
      // The low end reaches -0.5 only with sbrk_on_td_EQ. With engines, a request of 0.3 is
      // already 0.5 here, and -0.3 is already -0.5, which becomes 0 without that flag.
      f.sbrk_rqst = fltlim(f.sbrk_rqst, v.sbrk_on_td_EQ ? -0.5f : 0.0f, 1.0f);
      break;
    }
    case 148: plot_eng_slider(0, 1, 0, Y2, Y1, 20, 0, &f.disp_rat, 0, 2); break;
    case 145: plot_eng_slider(-1, 0, 1, Y2, Y1, 20, 0, &f.vect_rqst, 0, 3); break;
    case 146: plot_eng_slider(-1, 0, 1, Y2, Y1, 20, 0, &f.swdi_rqst, 0, 3); break;
    case 147: plot_eng_slider(-10, 0, 1, Y2, Y1, 20, 0, &f.swdi_rqst, 0, 3); break;
    case 144: {
      // One handle works every engine of prop_type 3, each within its own pitch limits. The count
      // is held to the veh array here and to LV_ENGINES in the loop, which covers the flt array.
      const int points = std::min<int>(v.num_thrustpoints, static_cast<int>(v.engn.size()));
      for (int k = 0; k < std::min(points, LV_ENGINES); ++k) {
        if (v.engn[static_cast<size_t>(k)].prop_type != 3) continue;
        plot_eng_slider(0, v.engn[static_cast<size_t>(k)].min_pitch,
                        v.engn[static_cast<size_t>(k)].max_pitch, Y2, Y1, 20, 0,
                        &f.engn[static_cast<size_t>(k)].pitch_deg_ref, 0, 2);
      }
      break;
    }
    default: break;
  }
}
