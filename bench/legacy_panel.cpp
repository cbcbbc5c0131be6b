// The legacy panel's loop: OLD_ins_loop over the generated Trainer Classic's panel and over a full
// panel of 200 slots (the Classic's types repeated), through the panel recorder (the loop and its
// drawing code alone; ceiling well under 0.2 ms) and through GL at 1024 x 768 on two rasteriser
// threads (ceiling 2 ms, the panel pass's). The Classic's radio stack (NAV/COM, DME, transponder,
// GPS, audio panel), its FMS, its six flight instruments, engine dial, clock and compass, its
// levers, flaps, trim, annunciators, autopilot head and fuel gauge are drawn; handlers not yet
// built draw nothing, and each later legacy issue adds its handlers here and keeps the ceilings.
// The flight cases keep only the six-pack, the airspeed and engine dials and the clock, for their
// share of the pass; the orbiter cases put the orbiter's primary, horizontal-situation and entry
// displays in place of the Classic's instruments, on an approach; the systems cases add the other
// switches, levers, indicators, timers, ECAM screens, engine, fuel and temperature gauges, AOA,
// cabin, radio-altimeter, variometer, stormscope and planet instruments after the Classic's slots.
// Needs the generated tree: run headless with SDL_VIDEODRIVER=offscreen (CORVESSA_TREE names
// another tree).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/panel_bench.h"

#include <string>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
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

// The legacy systems, switches and gauges the Classic lacks, laid out in rows after its slots.
constexpr int kLpbSystems[] = {82,  87,  90,  91,  92,  93,  94,  95,  96,  395, 396, 100, 106,
                               124, 134, 136, 138, 140, 141, 142, 144, 145, 146, 148, 152, 153,
                               159, 160, 161, 162, 163, 164, 165, 168, 169, 170, 171, 265, 266,
                               267, 268, 269, 270, 271, 272, 273, 274, 275, 277, 278, 279, 280,
                               281, 368, 370, 371, 372, 373, 374, 387, 388, 389, 390, 391, 392,
                               393, 394, 397, 398, 399, 400, 402, 408, 410, 411, 412, 413, 414,
                               419, 420, 421, 422, 430, 434, 517, 518, 519, 532, 543, 544, 545,
                               616, 617, 620};

// The Classic read by the aircraft reader; `full` repeats its used slots over all 200, `flight`
// keeps only its flight instruments, `systems` adds the instruments of kLpbSystems after its slots.
bool lpb_aircraft(bool full, bool flight = false, bool systems = false) {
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
  if (systems) {
    int n = 0;
    while (n < OLD_SLOTS && veh[0].ins_type[n] >= 0) ++n;
    int k = 0;
    for (const int t : kLpbSystems) {
      if (n >= OLD_SLOTS) break;
      veh[0].ins_type[n] = t;
      veh[0].ins_x[n] = 40.0f + 70.0f * static_cast<float>(k % 14);
      veh[0].ins_y[n] = 60.0f + 90.0f * static_cast<float>(k / 14);
      veh[0].ins_size[n] = 1.0f;
      ++n;
      ++k;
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

// The orbiter's three displays on the Classic's panel in place of its instruments, flying an
// approach: a runway landing north, the orbiter 20 nm south of it at 30,000 ft.
bool lpb_orbiter() {
  if (!lpb_aircraft(false)) return false;
  for (int n = 0; n < OLD_SLOTS; ++n) veh[0].ins_type[n] = -1;
  const int types[3] = {230, 231, 232};
  const float xs[3] = {200.0f, 520.0f, 820.0f};
  for (int k = 0; k < 3; ++k) {
    veh[0].ins_type[k] = types[k];
    veh[0].ins_x[k] = xs[k];
    veh[0].ins_y[k] = 400.0f;
    veh[0].ins_size[k] = 1.0f;
  }
  env.lat_sou = 34.0f;
  env.lon_wes = -118.0f;
  vec_apt.clear();
  vec_apt_struct a;
  a.ele = 700.0f;
  vec_rwy_struct rwy{};
  rwy.lat = 34.9f;
  rwy.lon = -117.9f;
  rwy.len = 3000.0f;
  a.rwy = {rwy};
  vec_apt.push_back(a);
  nav.gps_type = 1;
  nav.gps_use_index = 0;
  double x = 0, y = 0, z = 0;
  xdob_xyz_with_latlonel(&x, &y, &z, 34.9, -117.9, 700.0);
  flt[0].dob_x = x;
  flt[0].dob_z = z + 20.0 * con.nmtomtrs;
  flt[0].dob_y = 700.0 + 30000.0 / con.mtrstoft;
  flt[0].sin_psi = 0.0f;
  flt[0].cos_psi = 1.0f;
  flt[0].V_msc = 300.0f;
  return true;
}

void lpb_run(benchmark::State& state, bool full, bool recorded, bool flight = false,
             bool orbiter = false, bool systems = false) {
  if (!BENCH_panel_open(
          state,
          [full, flight, orbiter, systems] {
            return (orbiter ? lpb_orbiter() : lpb_aircraft(full, flight, systems)) &&
                   BENCH_panel_fixture(lpb_sheets);
          },
          "the Classic or a legacy sheet did not load: build the default tree first"))
    return;
  panel_recorder_class* rec = recorded ? new panel_recorder_class() : nullptr;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (rec) rec->clear();
    mnw.win_x = mnw.win_y = 0.0f;
    OLD_ins_loop();
    if (!rec) glFinish();  // the rasteriser's work belongs to the pass
  }
  delete rec;
  if (!recorded)
    BENCH_judge_panel(state, t0, BENCH_blended_fill(256), [] {
      mnw.win_x = mnw.win_y = 0.0f;
      OLD_ins_loop();
    });
}

void BM_legacy_demo_recorded(benchmark::State& state) { lpb_run(state, false, true); }
void BM_legacy_full_recorded(benchmark::State& state) { lpb_run(state, true, true); }
void BM_legacy_demo_gl(benchmark::State& state) { lpb_run(state, false, false); }
void BM_legacy_full_gl(benchmark::State& state) { lpb_run(state, true, false); }
void BM_legacy_flight_recorded(benchmark::State& state) { lpb_run(state, false, true, true); }
void BM_legacy_flight_gl(benchmark::State& state) { lpb_run(state, false, false, true); }
void BM_legacy_orbiter_recorded(benchmark::State& state) { lpb_run(state, false, true, false, true); }
void BM_legacy_orbiter_gl(benchmark::State& state) { lpb_run(state, false, false, false, true); }
BENCHMARK(BM_legacy_demo_recorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_orbiter_recorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_orbiter_gl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_flight_recorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_flight_gl)->Unit(benchmark::kMicrosecond);
void BM_legacy_systems_recorded(benchmark::State& state) {
  lpb_run(state, false, true, false, false, true);
}
void BM_legacy_systems_gl(benchmark::State& state) {
  lpb_run(state, false, false, false, false, true);
}
BENCHMARK(BM_legacy_systems_recorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_systems_gl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_full_recorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_demo_gl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_full_gl)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return BENCH_panel_main(argc, argv, lpb_tree);
}
