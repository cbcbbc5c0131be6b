// One moving map's share of the panel pass: a panel map (type 222) at 40 nm, heading up with
// every layer on, over full region lists (300 airports, 300 VORs, 300 NDBs, 1,200 fixes spread
// over 60 nm around the aircraft), a flight plan of 20 legs and 9 other aircraft, drawn once per
// iteration at 1024 x 768 with its generated art (`BM_efis_map` through GL in the panel's batch
// scope, two rasteriser threads; `BM_efis_map_recorded` through the panel recorder). Needs a GL context and the
// generated tree: run headless with SDL_VIDEODRIVER=offscreen (CORVESSA_TREE names another tree).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/support/panel_bench.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "panel/avionics/efis_map.h"
#include "panel/panel_gl.h"
#include "render/render_hooks.h"
#include "scenery/draw/draw_settings.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

std::string em_tree;
constexpr int kEmType = 222;
constexpr int kEmSlot = 0;
constexpr float kEmLatRef = 35.0f, kEmLonRef = -116.5f;
int em_num_acf = 10;

int em_planes(int count) { return count; }

bool em_art() {
  const int types[1] = {kEmType};
  return BENCH_panel_load_art(types, 1);
}

// A deterministic spread of points over +-30 nm around the aircraft.
void em_point(int k, int salt, float* lat, float* lon) {
  const float a = static_cast<float>((k * 7919 + salt * 104729) % 3600) * 0.1f;
  const float r = static_cast<float>((k * 31 + salt * 17) % 300) * 0.1f * 1852.0f;
  const float dx = r * std::sin(a * con.degtorad), dz = -r * std::cos(a * con.degtorad);
  *lat = kEmLatRef - dz / con.planet_deg_mtrs;
  *lon = kEmLonRef + dx / (con.planet_deg_mtrs * std::cos(*lat * con.degtorad));
}

bool em_fixture() {
  APP_set_paths(em_tree);
  if (!BENCH_panel_fixture(em_art)) return false;
  CON_set_units(con);
  con.planet_deg_mtrs = 111120.0f;
  con.planet_rad = 111120.0f * 180.0f / 3.14159265f;
  env.planet = 0;
  env.lat_sou = kEmLatRef - 1.0f;
  env.lon_wes = kEmLonRef - 1.5f;
  ren.ins_brt = 1.0f;
  cus_dat_1[kEmType] = 0.0f;
  cus_dat_2[kEmType] = -80.0f;

  vec_apt.assign(300, vec_apt_struct{});
  vec_nav.assign(600, vec_nav_struct{});
  vec_fix.assign(1200, vec_fix_struct{});
  for (int k = 0; k < 300; ++k) {
    vec_rwy_struct r{};
    em_point(k, 1, &r.lat, &r.lon);
    vec_apt[k].apt_type = 1;
    std::snprintf(vec_apt[k].apt_id, sizeof vec_apt[k].apt_id, "A%03d", k);
    vec_apt[k].rwy.push_back(r);
    apt_lcl_to_wrl[k] = k;
    for (int kind : {2, 3}) {
      vec_nav_struct& n = vec_nav[k * 2 + kind - 2];
      n.type = kind;
      em_point(k, kind + 1, &n.lat, &n.lon);
      std::snprintf(n.nav_id, sizeof n.nav_id, "%c%03d", kind == 2 ? 'N' : 'V', k);
    }
    ndb_lcl_to_wrl[k] = k * 2;
    vor_lcl_to_wrl[k] = k * 2 + 1;
  }
  for (int k = 0; k < 1200; ++k) {
    em_point(k, 5, &vec_fix[k].lat, &vec_fix[k].lon);
    std::snprintf(vec_fix[k].fix_name, sizeof vec_fix[k].fix_name, "F%04d", k);
    fix_lcl_to_wrl[k] = k;
  }
  apt_lcl_max = ndb_lcl_max = vor_lcl_max = 299;
  fix_lcl_max = 1199;

  nav = nav_struct{};
  nav.map_mode = 0;
  nav.map_range_sel = 2;  // 40 nm
  nav.arg_mode = 8;
  nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
  nav.gps_type = 3;
  nav.gps_vor_index = 1;
  nav.nav_type[0] = nav.nav_type[2] = 3;
  nav.EFIS_1_sel[0] = 2;
  nav.EFIS_2_sel[0] = 0;
  for (int e = 0; e < 20; ++e) em_point(e, 7, &nav.fms_lat[e], &nav.fms_lon[e]);
  nav.fms_next_index = 0;

  for (int p = 0; p < ACF_SLOTS; ++p) {
    flt[p].dob_x = flt[p].dob_z = 0.0;
    flt[p].dob_y = 3000.0;
    flt[p].fail_stat[15] = 0;
  }
  flt[0].dob_lat = kEmLatRef;
  flt[0].dob_lon = kEmLonRef;
  flt[0].psi = 40.0f;
  for (int p = 1; p < ACF_SLOTS; ++p) {
    flt[p].dob_x = 2000.0 * p;
    flt[p].dob_z = -1500.0 * p;
    flt[p].dob_y = 3000.0 + 60.0 * p;
  }
  draw_settings_struct ds{};
  ds.num_acf = &em_num_acf;
  DRAW_bind_settings(ds);
  render_hooks_struct h;
  h.planes_to_handle = em_planes;
  RENDER_set_hooks(h);
  return true;
}

void em_pass() {
  mnw.menu_up = -1;
  mnw.mx = mnw.my = -5000.0f;
  BENCH_panel_slot(kEmSlot, kEmType);
  ins_avio = 1;
  ins_copi01 = 0;
  mnw.win_x = 512.0f;
  mnw.win_y = 384.0f;
  update_EFIS_map();
}

bool em_open(benchmark::State& state) {
  return BENCH_panel_open(state, em_fixture,
                          "an instrument image did not load: build the default tree first");
}

// In the batch scope the panel loop draws in.
void BM_efis_map(benchmark::State& state) {
  if (!em_open(state)) return;
  BENCH_panel_timed(state, BENCH_blended_fill(512), [] {
    panel_gl_batch_class batch;
    em_pass();
  });
}
BENCHMARK(BM_efis_map)->Unit(benchmark::kMicrosecond);

void BM_efis_map_recorded(benchmark::State& state) {
  if (!em_open(state)) return;
  panel_recorder_class rec;
  for (auto _ : state) {
    rec.clear();
    em_pass();
  }
}
BENCHMARK(BM_efis_map_recorded)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return BENCH_panel_main(argc, argv, em_tree);
}
