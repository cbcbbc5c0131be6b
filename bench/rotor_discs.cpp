// The propeller drive of the eight-disc fixture for one pass: eight steered rotors of ten
// elements each on one linked shaft, 320 element evaluations with a wind query each, the rotor
// stages and a terrain query for the tips. Still in the air at 2,000 m, the discs held near
// their design speed with collective 8 degrees and some stick (the engine step is not part of
// the figure). The starting state is put back every 500 iterations, outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/propulsion/prop_drive.h"
#include "tests/support/flight/fixture_rotors.h"
#include "tests/support/flight/flight_harness.h"

namespace {

constexpr int kRotRestoreEvery = 500;
constexpr float kRotPeriod = 0.01f;  // s, half a 50 Hz frame
const char* const kRotEight = "Aircraft/Fixture/EightDiscs.acf";

std::string rot_folder;
std::unique_ptr<flight_harness_class> rot_harness;

void rot_place() {
  flight_place_struct w;
  w.y = 2000.0;
  w.throttle = 1.0f;
  w.engines = flight_engine_start::running;
  rot_harness->place(w);
  flt_struct& f = flt[0];
  f.FC_ptch = 0.3f, f.FC_roll = -0.2f;
  for (int t = 0; t < 8; ++t) f.engn[t].pitch_deg_use = 8.0f;
  mnw.prd_FM = kRotPeriod;
  // Induced speeds settled.
  for (int i = 0; i < 200; ++i) do_all_props();
}

void BM_rotor_discs(benchmark::State& state) {
  if (!rot_harness) {
    rot_harness = std::make_unique<flight_harness_class>(rot_folder);
    if (!FIXTURE_write_eight_discs(kRotEight) || rot_harness->load(kRotEight) != 1) {
      state.SkipWithError("the eight-disc fixture did not load");
      return;
    }
  }
  rot_place();
  const flt_struct start_state = flt[0];
  int n = 0;
  for (auto _ : state) {
    if (++n == kRotRestoreEvery) {
      state.PauseTiming();
      flt[0] = start_state;
      n = 0;
      state.ResumeTiming();
    }
    do_all_props();
  }
}
BENCHMARK(BM_rotor_discs)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  std::random_device rd;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("corvessa_bench_rotors_" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  rot_folder = dir.string() + "/";
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rot_harness.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
