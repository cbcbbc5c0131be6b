// The head-up display's tapes, glass HSI, deviation scales, read-outs, marker lights and source
// annunciator (types 481..498). HUD_reg_plot selects and places the slot and has already passed
// the gate; these drawers test no power and keep no state.
#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "core/wind.h"
#include "panel/avionics/glass_hsi.h"
#include "panel/avionics/hud.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/tapes.h"

namespace {

// The tapes' scroll rows in the specification arrays.
constexpr int HUD_ALT_SCROLL = 12, HUD_ASI_SCROLL = 13;
// The drum band is the drum strip's visible height over 28: one drum cell of the 14-cell strip,
// half above and half below the centre.
constexpr float HUD_DRUM_BAND_DIV = 28.0f;
// The deviation pointers: 2.5 dots put them 0.52 of the scale's visible size from the centre.
constexpr float HUD_DEV_FULL_DOTS = 2.5f, HUD_DEV_FULL_SPAN = 0.52f;
constexpr float HUD_RADALT_SHOWN_FT = 2500.0f;
constexpr int HEL_NAV_TYPE_ILS = 4;

int hel_side() { return ins_copi01 ? 1 : 0; }
int hel_emer() { return ins_emer01 ? 1 : 0; }

void hel_whole_layer(int layer, int frame = 0, float frames = 1.0f) {
  plot_ins_overlay(0.0f, 0.0f, 0.0f, frame, frames, 1, 0, layer);
}

// The clip band of the drums: height 2b about the element's centre, as wide as the screen.
void hel_drum_band() {
  const float b = tex_dy_vis[0] / HUD_DRUM_BAND_DIV;
  PANEL_gl().scissors(-1024.0f * ins_size, -b * ins_size, 2048.0f * ins_size, 2.0f * b * ins_size);
}

void hel_airspeed() {
  float v = flt[0].ind_v_kts[hel_emer()];
  if (veh[0].asi_is_kts == 0) v *= con.nm_to_sm;
  const int r = HUD_ASI_SCROLL;
  hel_whole_layer(2);
  plot_clear_tape(-7.0f, 5.0f, 0.0f, 0.5f * tex_dy_tot[2], v, 4, sma_tic_scroll[r],
                  big_tic_scroll[r], num_mod_scroll[r], scale_scroll[r], 1, 3);
  hel_drum_band();
  plot_solid_0_10_vert(24.0f, 0.0f, v, 3, -1, -1, 1);
  PANEL_gl().scissors_end();
}

void hel_altitude() {
  const float h = flt[0].ind_h_ft[hel_emer()];
  const int r = HUD_ALT_SCROLL;
  hel_whole_layer(2);
  plot_clear_tape(-12.0f, -19.0f, 0.0f, 0.5f * tex_dy_tot[2], h, 6, sma_tic_scroll[r],
                  big_tic_scroll[r], num_mod_scroll[r], scale_scroll[r], 2, 6);
  hel_drum_band();
  plot_solid_0_10_vert(-40.0f, 0.0f, h * 0.1f, 4, -1, -1, 1);
  PANEL_gl().scissors_end();
}

// The deviation scales follow the HSI's source; a pointer whose deviation is not a number is not
// drawn (it has no place on the scale).
void hel_lateral_deviation() {
  const int s = hel_side(), entry = HUD_source_entry(s);
  if (entry != 4 && nav.nav_type[entry] == 0) return;
  hel_whole_layer(0);
  const float x = nav.hdef_dots[entry][s] * tex_dx_vis[0] * HUD_DEV_FULL_SPAN / HUD_DEV_FULL_DOTS;
  if (std::isfinite(x)) plot_ins_overlay(x, 0.0f, 0.0f, 0, 1, 1, 1, 1);
}

void hel_vertical_deviation() {
  const int s = hel_side(), entry = HUD_source_entry(s);
  if (entry == 4 || nav.nav_type[entry] != HEL_NAV_TYPE_ILS) return;
  hel_whole_layer(0);
  const float y = -nav.vdef_dots[entry][s] * tex_dy_vis[0] * HUD_DEV_FULL_SPAN / HUD_DEV_FULL_DOTS;
  if (std::isfinite(y)) plot_ins_overlay(0.0f, y, 0.0f, 0, 1, 1, 1, 1);
}

float hel_ground_speed_kts() {
  return std::sqrt(flt[0].vx * flt[0].vx + flt[0].vz * flt[0].vz) * con.msctokts;
}

void hel_wind_readout() {
  hel_whole_layer(0);
  HUD_plot_readout(-5.0f, -8.0f, wind.final_spd_msc * con.msctokts, 2, 0, 2.0f);
  // Below 1 m/s of airspeed the arrow eases back to the art's own direction.
  const float av = flt[0].AV_msc;
  const float c = av >= 1.0f ? 1.0f : (av > 0.0f ? av : 0.0f);
  float ang = (wind.final_dir_true - flt[0].psi) * c;
  if (!std::isfinite(ang)) ang = 0.0f;
  plot_ins_overlay(0.0f, 8.0f, ang, 0, 1, 1, 1, 1);
}

}  // namespace

int HUD_source_frame(int s) {
  const int entry = HUD_source_entry(s);
  if (entry == 4) return 4;
  const bool ils = nav.nav_type[entry] == HEL_NAV_TYPE_ILS;
  return (ils ? 2 : 0) + entry;
}

void HUD_plot_element() {
  const int s = hel_side();
  switch (ins_type) {
    case 481: hel_airspeed(); break;
    case 482: hel_altitude(); break;
    case 483:
    case 484: update_glass_HSI(); break;
    case 485: hel_lateral_deviation(); break;
    case 486: hel_vertical_deviation(); break;
    case 487: update_glass_ASI_trend(); break;
    case 488:
      hel_whole_layer(0);
      HUD_plot_readout(-10.0f, -4.0f, hel_ground_speed_kts(), 4, 0, 4.0f);
      break;
    case 489:
      hel_whole_layer(0);
      HUD_plot_readout(-20.0f, 1.0f, flt[0].Mach, 5, 3, 5.0f);
      break;
    case 490: {
      const bool metric = con.metric_press != 0;
      hel_whole_layer(0, metric ? 1 : 0, 2.0f);
      const float baro = nav.baro_setting_HG[s] * (metric ? con.hg_tomil : 100.0f);
      HUD_plot_readout(-16.0f, -1.0f, baro, 4, 0, 4.0f);
      break;
    }
    case 491: {
      hel_whole_layer(0);
      const float agl_ft = flt[0].y_agl_mtr * con.mtrstoft;
      if (agl_ft < HUD_RADALT_SHOWN_FT) HUD_plot_readout(-16.0f, 0.0f, agl_ft, 4, 0, 4.0f);
      break;
    }
    case 492:
      hel_whole_layer(0);
      HUD_plot_readout(-14.0f, -1.0f, flt[0].ind_vvi_fpm[hel_emer()], 4, 0, 4.0f);
      break;
    case 493: hel_wind_readout(); break;
    case 494:
      hel_whole_layer(0);
      HUD_plot_readout(-12.0f, -4.0f, nav.radalt_bug_ft, 4, 0, 4.0f);
      break;
    case 495: if (nav.OM_lit) hel_whole_layer(0); break;
    case 496: if (nav.MM_lit) hel_whole_layer(0); break;
    case 497: if (nav.IM_lit) hel_whole_layer(0); break;
    case 498: hel_whole_layer(0, HUD_source_frame(s), 5.0f); break;
    default: break;
  }
}
