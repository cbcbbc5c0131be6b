// The legacy panel's loop: OLD_ins_loop over the generated Trainer Classic's panel and over a full
// panel of 200 slots (the Classic's types repeated), through the panel recorder (the loop and its
// drawing code alone; ceiling well under 0.2 ms) and through GL at 1024 x 768 on two rasteriser
// threads (ceiling 2 ms, the panel pass's). The Classic's radio stack (NAV/COM, DME, transponder,
// GPS, audio panel), its FMS, its six flight instruments, engine dial, clock and compass are
// drawn; handlers not yet built draw nothing, and each later legacy issue adds its handlers here
// and keeps the ceilings. The flight cases keep only the six-pack, the airspeed and engine dials
// and the clock, for their share of the pass. Needs the generated tree: run headless with
// SDL_VIDEODRIVER=offscreen (CORVESSA_TREE names another tree).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/support/panel_bench.h"

#include <string>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "panel/legacy/old_loop.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

std::string lpb_tree;
constexpr const char* kLpbClassic = "Aircraft/General Aviation/Trainer Classic/Trainer Classic.acf";

// The flight instruments of the Classic: airspeed, horizon, altimeter, turn, HSI, vertical speed,
// the engine dial and the clock.
bool lpb_flight_type(int t) {
  return t == 499 || t == 523 || t == 533 || t == 546 || t == 557 || t == 570 || t == 296 ||
         t == 166;
}

// The Classic read by the aircraft reader; `full` repeats its used slots over all 200, `flight`
// keeps only its flight instruments.
bool lpb_aircraft(bool full, bool flight = false) {
  APP_set_paths(lpb_tree);
  clear_acf(0);
  const std::string path = lpb_tree + kLpbClassic;
  C_to_C(path.c_str(), veh[0].path, sizeof veh[0].path);
  if (IO_acf(0, 0, 1) != 1) return false;
  veh[0].old_cus_layers = 1;
  if (flight)
    for (int n = 0; n < OLD_SLOTS; ++n)
      if (!lpb_flight_type(veh[0].ins_type[n])) veh[0].ins_type[n] = -1;
  if (full) {
    int used = 0;
    while (used < OLD_SLOTS && veh[0].ins_type[used] >= 0) ++used;
    if (used == 0) return false;
    for (int n = used; n < OLD_SLOTS; ++n) {
      veh[0].ins_type[n] = veh[0].ins_type[n % used];
      veh[0].ins_x[n] = 25.0f + 50.0f * static_cast<float>(n % 20);
      veh[0].ins_y[n] = 25.0f + 50.0f * static_cast<float>(n / 20);
      veh[0].ins_size[n] = 1.0f;
    }
  }
  return true;
}

// The sheets the loop draws from: the interface image and the seven legacy defaults.
bool lpb_sheets() {
  if (!tman.load_texture(0, LOAD_TEXTURE, 325, FILTER_RGBA, bmp_path + "interface.png"))
    return false;
  const char* sheets[7] = {"panel_test_nearest",     "panel_test_nearest_LIT", "panel_test_linear",
                           "panel_test_linear_LIT",  "panel_blend_linear",     "panel_compass_rose",
                           "panel_HSI_rose"};
  for (int k = 0; k < 7; ++k)
    if (!tman.load_texture(0, LOAD_TEXTURE, 350 + k, FILTER_RGBA,
                           bmp_path + "legacy custom panels:" + sheets[k] + ".png"))
      return false;
  return true;
}

void lpb_run(benchmark::State& state, bool full, bool recorded, bool flight = false) {
  if (!BENCH_panel_open(
          state,
          [full, flight] { return lpb_aircraft(full, flight) && BENCH_panel_fixture(lpb_sheets); },
          "the Classic or a legacy sheet did not load: build the default tree first"))
    return;
  panel_recorder_class* rec = recorded ? new panel_recorder_class() : nullptr;
  for (auto _ : state) {
    if (rec) rec->clear();
    mnw.win_x = mnw.win_y = 0.0f;
    OLD_ins_loop();
    if (!rec) glFinish();  // the rasteriser's work belongs to the pass
  }
  delete rec;
}

void BM_legacy_demo_recorded(benchmark::State& state) { lpb_run(state, false, true); }
void BM_legacy_full_recorded(benchmark::State& state) { lpb_run(state, true, true); }
void BM_legacy_demo_gl(benchmark::State& state) { lpb_run(state, false, false); }
void BM_legacy_full_gl(benchmark::State& state) { lpb_run(state, true, false); }
void BM_legacy_flight_recorded(benchmark::State& state) { lpb_run(state, false, true, true); }
void BM_legacy_flight_gl(benchmark::State& state) { lpb_run(state, false, false, true); }
BENCHMARK(BM_legacy_demo_recorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_flight_recorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_flight_gl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_full_recorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_demo_gl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_full_gl)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return BENCH_panel_main(argc, argv, lpb_tree);
}
