// The element force of one element of wing W at a moderate angle of attack, with four distinct
// airfoil tables (four lookups) and with one (all four names equal).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/support/bench_support.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/forces/forces_element.h"
#include "tests/support/flight/fixture_gliders.h"
#include "tests/support/flight/flight_harness.h"

namespace {

const char* const kWing = "Aircraft/Fixture/WingW.acf";
constexpr int kEl = 2;
constexpr int kSurface = 9;

std::string folder;
std::unique_ptr<flight_harness_class> harness;

// Loads the wing once; the second argument's run finds the harness already set and reuses it.
bool start() {
  if (harness) return true;
  harness = std::make_unique<flight_harness_class>(folder);
  // The short-circuit order matters: the wing file has to be written before load reads it.
  if (!FIXTURE_write_wing_w(kWing) || harness->load(kWing) != 1) return false;
  flight_place_struct w;
  w.the = 4.0f;
  w.vel[2] = -30.0f;
  harness->place(w);
  return true;
}

// Edits the loaded aircraft in place, so each run sets its own case whatever ran before: true
// gives R0, R1, T0, T1, false gives R0 four times.
void set_names(bool distinct) {
  veh_wing_struct& w = veh[0].wing[kSurface];
  const char* names[4] = {"R0", distinct ? "R1" : "R0", distinct ? "T0" : "R0",
                          distinct ? "T1" : "R0"};
  char* fields[4] = {w.Rafl0, w.Rafl1, w.Tafl0, w.Tafl1};
  for (int i = 0; i < 4; ++i) {
    // The size comes from the array member, because sizeof(fields[i]) would be that of a pointer;
    // this relies on the four name fields being equally long.
    std::memset(fields[i], 0, sizeof(w.Rafl0));
    std::strcpy(fields[i], names[i]);
  }
  veh[0].afl[kSurface].re_num[0][1] = veh[0].afl[kSurface].re_num[1][1] = 6.0f;
}

void BM_element_force(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("wing W did not load");
    return;
  }
  // Has to follow start(), since the names go into the aircraft that load fills.
  set_names(state.range(0) != 0);
  float lift = 0.0f, drag = 0.0f, momt = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        F_el_force(0.01f, 0.001f, 0.0f, &lift, &drag, &momt, kSurface, kEl, 0));
    benchmark::DoNotOptimize(lift);
  }
}
BENCHMARK(BM_element_force)->Arg(1)->Arg(0)->ArgName("distinct_tables");

}  // namespace

int main(int argc, char** argv) {
  std::random_device rd;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("corvessa_bench_element_" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  // Set before BENCH_run, because start() reads it from inside the benchmark.
  folder = dir.string() + "/";
  const int rc = BENCH_run(argc, argv);
  harness.reset();
  // With an error code, a failed removal does not throw, and the benchmark's result is still
  // returned.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}
