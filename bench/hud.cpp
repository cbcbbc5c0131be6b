// The head-up display at 1024 x 768 on two rasteriser threads. `BM_hud_forward` draws a ten-slot
// HUD (glass, horizon, both tapes, heading tape, trend, Mach, radio altitude, vertical speed and
// source annunciator, the generated art) in the forward view with the glass down, as the overlay
// does each frame; `BM_hud_hoops` draws the approach hoops and outlines of 300 local airports of
// three runways each with the camera among them (every runway end within 12 nm of it gets its
// fifteen hoops when it lies in the box ahead). Needs a GL context and the generated tree: run
// headless with SDL_VIDEODRIVER=offscreen (CORVESSA_TREE names another tree).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/support/panel_bench.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/rwy_geo_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/avionics/hud.h"
#include "panel/panel_settings.h"
#include "shell/menu_commands.h"

namespace {

std::string bh_tree;
constexpr int kBhSlots = 10;
constexpr int kBhTypes[kBhSlots] = {479, 480, 481, 482, 484, 487, 489, 491, 492, 498};
int bh_on = 1;
int bh_battery = 1;

bool bh_fixture() {
  APP_set_paths(bh_tree);
  return BENCH_panel_fixture([] { return BENCH_panel_load_art(kBhTypes, kBhSlots); });
}

void bh_aircraft() {
  CON_set_units(con);
  clear_acf(0);
  clear_flt(0);
  veh_struct& v = veh[0];
  for (int n = 0; n < ACF_PANEL_INS; ++n) v.ins_type[n] = -1;
  const float xy[kBhSlots][2] = {{512, 560}, {512, 560}, {380, 560}, {650, 560}, {512, 420},
                                 {340, 560}, {380, 450}, {512, 470}, {650, 450}, {512, 680}};
  for (int n = 0; n < kBhSlots; ++n) {
    v.ins_type[n] = kBhTypes[n];
    v.ins_x[n] = xy[n][0];
    v.ins_y[n] = xy[n][1];
    v.ins_size[n] = 1.0f;
  }
  v.HUD_ctr_x = 512.0f;
  for (float& y : v.HUD_ctr_y) y = 560.0f;
  v.HUD_del_x = 200.0f;
  v.HUD_del_y = 180.0f;
  v.num_engines = 1;
  flt_struct& f = flt[0];
  f.ind_the_deg[2] = 3.0f;
  f.ind_phi_deg[2] = 10.0f;
  f.ind_psi_mag[2] = 57.0f;
  f.cos_phi = std::cos(10.0f * con.degtorad);
  f.sin_phi = std::sin(10.0f * con.degtorad);
  f.AV_msc = 70.0f;
  f.vz_acf_axis = -70.0f;
  f.ind_v_kts[0] = 140.0f;
  f.ind_h_ft[0] = 1800.0f;
  f.Mach = 0.21f;
  f.y_agl_mtr = 400.0f;
  f.ind_vvi_fpm[0] = -700.0f;
  f.engn[0].bat_volt = 1.0f;
  fm_settings_struct s;
  s.battery = &bh_battery;
  s.avionics = &bh_battery;
  FM_bind_settings(s);
  panel_settings_struct p;
  p.HUD_on = &bh_on;
  PANEL_bind_settings(p);
  nav.HSIsel[0] = 0;
  nav.nav_type[0] = 4;
  ren.FOV = 60.0f;
  ren.hud_brt = 1.0f;
  mnw.prd_FM = 0.02f;
  for (int c = 0; c < 3; ++c) col_rgb[42][c] = 1.0f;
}

void BM_hud_forward(benchmark::State& state) {
  if (!BENCH_panel_open(state, bh_fixture, "a HUD image did not load: build the default tree"))
    return;
  bh_aircraft();
  ren.view_type_act = MENU_CMD_VIEW_FORWARD;
  HUD_set_deploy_ratio(1.0f);
  // Judged by the pixels its art and symbols fill, filled blended from the art's size.
  BENCH_panel_timed(state, BENCH_blended_fill(256), [] {
    for (int n = 0; n < kBhSlots; ++n) HUD_reg_plot(n);
    mnw.win_x = mnw.win_y = 0.0f;
  });
}
BENCHMARK(BM_hud_forward)->Unit(benchmark::kMicrosecond);

// 300 airports on a 20 x 15 grid 6 km apart, three 3-km runways each (east, north-east, north).
void bh_airports() {
  vec_apt.assign(300, vec_apt_struct{});
  vec_rwy_geo.clear();
  const float headings[3] = {90.0f, 45.0f, 0.0f};
  for (int a = 0; a < 300; ++a) {
    vec_apt[a].apt_type = 1;
    const float ax = -60000.0f + 6000.0f * static_cast<float>(a % 20);
    const float az = -45000.0f + 6000.0f * static_cast<float>(a / 20);
    for (int k = 0; k < 3; ++k) {
      vec_rwy_struct r{};
      r.geo_ind = static_cast<int>(vec_rwy_geo.size());
      r.psi_true = headings[k];
      r.num_str[0] = '0';
      vec_apt[a].rwy.push_back(r);
      const float sh = std::sin(headings[k] * con.degtorad), ch = std::cos(headings[k] * con.degtorad);
      vec_rwy_geo_struct g;
      for (int p = 0; p <= 10; ++p) {
        const float d = 300.0f * static_cast<float>(p);
        vec_rwy_pol_struct piece{};
        const float cx = ax + d * sh, cz = az - d * ch;
        piece.xyz[0][0] = cx - 22.5f * ch;
        piece.xyz[0][2] = cz - 22.5f * sh;
        piece.xyz[1][0] = cx + 22.5f * ch;
        piece.xyz[1][2] = cz + 22.5f * sh;
        g.vec_rwy_pol.push_back(piece);
      }
      vec_rwy_geo.push_back(g);
    }
    apt_lcl_to_wrl[a] = a;
  }
  apt_lcl_max = 299;
}

void BM_hud_hoops(benchmark::State& state) {
  if (!BENCH_panel_open(state, bh_fixture, "a HUD image did not load: build the default tree"))
    return;
  bh_aircraft();
  bh_airports();
  ren.view_type_act = MENU_CMD_VIEW_HUD;
  ren.view_xyz[0] = 0.0f;
  ren.view_xyz[1] = 500.0f;
  ren.view_xyz[2] = 0.0f;
  ren.final_psi = 30.0f;
  ren.current_alpha = 1.0f;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1.0, 1.0, -0.75, 0.75, 1.0, 100000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(30.0f, 0.0f, 1.0f, 0.0f);
  glTranslatef(0.0f, -500.0f, 0.0f);
  // The hoops and outlines are blended lines without texture.
  BENCH_panel_timed(state, BENCH_blended_fill(0), [] { HUD_HOOPS_plot(); });
  glLoadIdentity();
}
BENCHMARK(BM_hud_hoops)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return BENCH_panel_main(argc, argv, bh_tree); }
