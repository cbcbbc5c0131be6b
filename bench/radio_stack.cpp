// The radio stack's share of the panel pass: the NAV/COM head 186, the ADF head 190, the DME
// head 195, the transponder 200, the audio panel 173, the marker lights 175 and the GPS 204, each
// with its generated art, drawn once per iteration at 1024 x 768 (`BM_radio_stack` through GL,
// two rasteriser threads; `BM_radio_stack_recorded` through the panel recorder). `BM_gps_lookup`
// is the GPS's identifier lookup over 1,200 fixes, which runs once a second while a pilot spells
// an identifier. Needs a GL context and the generated tree: run headless with
// SDL_VIDEODRIVER=offscreen (CORVESSA_TREE names another tree).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/support/panel_bench.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "panel/art_contract.h"
#include "panel/avionics/audio_panel.h"
#include "panel/avionics/gps.h"
#include "panel/avionics/radio_heads.h"
#include "panel/avionics/transponder.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

std::string rs_tree;

struct rs_head_struct {
  int type;
  float x, y;
};
constexpr rs_head_struct kRsHeads[] = {{186, 512, 600}, {190, 200, 600}, {195, 200, 520},
                                       {200, 512, 520}, {173, 512, 440}, {175, 200, 440},
                                       {204, 820, 560}};
constexpr int kRsFirstSlot = 10;

// The heads' generated art. False when an image is missing.
bool rs_heads_art() {
  for (int k = 0; k < 7; ++k) {
    const int type = kRsHeads[k].type;
    for (int L = 0; L < 4; ++L) {
      if (INS_art(type).layer[L].kind == ART_NONE) continue;
      if (!tman.load_texture(0, LOAD_TEXTURE, INS_layer_ref(L, kRsFirstSlot + k), FILTER_RGBA,
                             INS_layer_path(ins_path[type], L)))
        return false;
    }
  }
  return true;
}

bool rs_fixture() {
  APP_set_paths(rs_tree);
  if (!BENCH_panel_fixture(rs_heads_art)) return false;
  // Everything on and showing: frequencies, DME, markers, the squawk and a GPS airport.
  for (int r = 0; r < NAV_RADIOS; ++r) nav.nav_power[r] = nav.com_power[r] = 1;
  nav.Nfreq[0] = nav.NfreqSTDBY[0] = 11170;
  nav.Cfreq[0] = nav.CfreqSTDBY[0] = 12100;
  nav.Nfreq[2] = nav.NfreqSTDBY[2] = 338;
  nav.DME_01 = 1;
  nav.has_dme[1] = 1;
  nav.dme_dist_nm[1] = 12.3f;
  nav.dme_speed[1] = 110.0f;
  nav.dme_time[1] = 7.0f;
  nav.OM_lit = nav.MM_lit = nav.IM_lit = 1;
  nav.transponder = 4512;
  nav.gps_type = 11;
  return true;
}

void rs_pass() {
  mnw.menu_up = -1;
  mnw.mx = mnw.my = -5000.0f;
  for (int k = 0; k < 7; ++k) {
    const int n = kRsFirstSlot + k;
    BENCH_panel_slot(n, kRsHeads[k].type);
    ins_avio = 1;
    mnw.win_x = kRsHeads[k].x;
    mnw.win_y = kRsHeads[k].y;
    switch (ins_type) {
      case 186: update_NAV_COM_ADF(0, 1, 1, 0, 0, 1); break;
      case 190: update_NAV_COM_ADF(2, 0, 0, 1, 0, 1); break;
      case 195: update_NAV_COM_ADF(nav.DME_01, 0, 0, 0, 1, 0); break;
      case 200: update_XPNDR(0); break;
      case 173: update_audiopanel(); break;
      case 175: update_markers(); break;
      default: update_GPS(0); break;
    }
  }
}

bool rs_open(benchmark::State& state) {
  return BENCH_panel_open(state, rs_fixture,
                          "an instrument image did not load: build the default tree first");
}

void BM_radio_stack(benchmark::State& state) {
  if (!rs_open(state)) return;
  BENCH_panel_timed(state, BENCH_blended_fill(256), rs_pass);
}
BENCHMARK(BM_radio_stack)->Unit(benchmark::kMicrosecond);

void BM_radio_stack_recorded(benchmark::State& state) {
  if (!rs_open(state)) return;
  panel_recorder_class rec;
  for (auto _ : state) {
    rec.clear();
    rs_pass();
  }
}
BENCHMARK(BM_radio_stack_recorded)->Unit(benchmark::kMicrosecond);

// The nearest of the fixes named like the last one, from 1,200 fixes.
void BM_gps_lookup(benchmark::State& state) {
  std::vector<vec_fix_struct> fixes(1200);
  for (size_t i = 0; i < fixes.size(); ++i) {
    std::snprintf(fixes[i].fix_name, sizeof fixes[i].fix_name, "F%04d",
                  static_cast<int>(i % 600));
    fixes[i].lat = 30.0f + 0.01f * static_cast<float>(i);
    fixes[i].lon = -117.0f;
  }
  const std::vector<vec_apt_struct> apts;
  const std::vector<vec_nav_struct> navs;
  int index = 0;
  for (auto _ : state) {
    get_index_from_id("F0599", 11, &index, 34.0f, -117.0f, apts, navs, fixes);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(BM_gps_lookup)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return BENCH_panel_main(argc, argv, rs_tree);
}
