// One frame of the per-frame sound levels through the real engine on the silent output: a piston
// single in cruise (the trainer's layout) and an eight-engine jet with eight thrust points, the
// generated default sounds loaded. Target under 20 µs a frame (11 and 17 calls, most of them
// dropped by the engine as unchanged). Sets ALSOFT_DRIVERS=null itself. Reads the tree
// CORVESSA_TREE names, else the "Corvessa" folder beside the benchmark's own build folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/soun.h"
#include "core/sound_slots.h"
#include "io/sound_engine.h"
#include "io/sound_levels.h"
#include "shell/menu_commands.h"

namespace {

void bench_load_sounds(int engines, int engine_file, int prop_file) {
  for (int e = 0; e < engines; ++e) {
    SNDENG_fill_buffer(e, SND_ENGINE_FOLDER, SND_ENGINE_FILES[engine_file]);
    if (prop_file >= 0) SNDENG_fill_buffer(8 + e, SND_ENGINE_FOLDER, SND_PROP_FILES[prop_file]);
  }
  for (const snd_slot_file_struct& s : SND_FIXED_SOUNDS) SNDENG_fill_buffer(s.slot, s.folder, s.file);
}

// The user's aircraft rolling at 60 kt on a runway in light rain, flaps moving.
void bench_common_flight() {
  clear_flt(0);
  flt_struct& f = flt[0];
  f.AV_sig_kts = 60.0f;
  f.V_msc = 31.0f;
  f.onground_any = 1;
  f.handle_rat_req = 0.5f;
  for (int g = 0; g < 3; ++g) f.gear[size_t(g)].tire_vrt_def_veh = 0.02f;
  atm.rain_rat_acf = 0.3f;
  env.surf_tex = 1;
}

void bench_frames(benchmark::State& state) {
  // Advance the clock as the frames do, so the wander draws on its own schedule.
  for (auto _ : state) {
    mnw.totl_time += mnw.prd_FM;
    SNDLVL_maintain();
  }
}

void BM_piston_single(benchmark::State& state) {
  setup_base_acf_record(0);
  veh_struct& v = veh[0];
  v.num_engines = v.num_thrustpoints = 1;
  v.engn[0].engn_type = 0;
  for (int g = 0; g < 3; ++g) v.gear[size_t(g)].gear_type = 2;
  bench_common_flight();
  flt_engn_struct& e = flt[0].engn[0];
  e.tacrad_ENGN = e.tacrad_PROP = 2400.0f * con.rpmtorsc;
  e.thro_use = 0.75f, e.burning_rat = 1.0f, e.burning_fuel = 1;
  SNDENG_stop();
  bench_load_sounds(1, 0, 0);
  bench_frames(state);
}
BENCHMARK(BM_piston_single)->Unit(benchmark::kMicrosecond);

void BM_eight_jets(benchmark::State& state) {
  setup_base_acf_record(0);
  veh_struct& v = veh[0];
  v.num_engines = v.num_thrustpoints = 8;
  for (int i = 0; i < 8; ++i) v.engn[size_t(i)].engn_type = 5;
  for (int g = 0; g < 3; ++g) v.gear[size_t(g)].gear_type = 2;
  bench_common_flight();
  for (int i = 0; i < 8; ++i) {
    flt_engn_struct& e = flt[0].engn[size_t(i)];
    e.N1 = 85.0f, e.thro_use = 0.9f, e.burning_rat = 1.0f, e.burning_fuel = 1;
    e.prop_mode = i < 2 ? 3 : 0;  // two reversing: the rumble's wander moves every frame
  }
  SNDENG_stop();
  bench_load_sounds(8, 4, -1);
  bench_frames(state);
}
BENCHMARK(BM_eight_jets)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::string tree;
  if (const char* env_tree = std::getenv("CORVESSA_TREE")) {
    tree = env_tree;
  } else {
    const std::filesystem::path self = std::filesystem::absolute(argv[0]);
    tree = (self.parent_path().parent_path() / "Corvessa").string();
  }
  if (!tree.empty() && tree.back() != '/') tree += '/';
  if (!std::filesystem::exists(tree + "Resources/sounds")) {
    std::fprintf(stderr, "%s: no generated tree at %s (set CORVESSA_TREE)\n", argv[0], tree.c_str());
    return 1;
  }
  APP_set_paths(tree);
  CON_set_units(con);
  con.lcl_a = 340.0f;
  ren.view_type_act = MENU_CMD_VIEW_FORWARD;
  ren.wpn_to_track = -1;
  mnw.top_win = 0;
  mnw.vol_rat = 1.0f;
  mnw.prd_FM = 0.02f;
  mnw.totl_time = 1.0f;
  if (!SNDENG_init()) return 1;
  mnw.sound_avail = mnw.sound_on = 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SNDENG_close();
  return 0;
}
