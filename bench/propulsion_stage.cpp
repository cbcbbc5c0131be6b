// The propulsion stage of the default trainer, engine running at full throttle at 1,000 m and
// 100 kt: one pass of the stage alone (the engine step, the drive and the ten-element
// propeller's four blade positions with their wind and terrain queries, the electrical balance).
// The starting state is put back every 500 iterations, outside the timing. Reads the generated
// tree (CORVESSA_TREE, else the "Corvessa" folder beside the build folder).
//
// Second case: the same airframe made a low-bypass jet in memory (2,500 lb dry, afterburner lit,
// full throttle): the engine step of the jet and its thrust, each alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "bench/support/bench_support.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/propulsion/engine_step.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/propulsion/jet_rocket.h"
#include "tests/support/flight/flight_harness.h"

namespace {

constexpr int kPsRestoreEvery = 500;
constexpr float kPsPeriod = 0.02f;  // s, a 50 Hz frame

std::string ps_tree;
std::unique_ptr<flight_harness_class> ps_harness;

bool ps_start() {
  if (ps_harness) return true;
  ps_harness = std::make_unique<flight_harness_class>(ps_tree);
  if (ps_harness->load(ACF_DEFAULT_AIRCRAFT) != 1) return false;
  flight_place_struct w;
  w.y = 1000.0;
  w.airspeed = 100.0f * 0.514444f;
  w.throttle = 1.0f;
  w.engines = flight_engine_start::running;
  ps_harness->place(w);
  ps_harness->run(50, {}, kPsPeriod);
  return true;
}

// The second pass of a frame: no fuel leaves the tanks.
void BM_propulsion_stage(benchmark::State& state) {
  if (!ps_start()) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  const flt_struct start_state = flt[0];
  mnw.prd_FM = kPsPeriod * 0.5f;
  int n = 0;
  for (auto _ : state) {
    if (++n == kPsRestoreEvery) {
      state.PauseTiming();
      flt[0] = start_state;
      n = 0;
      state.ResumeTiming();
    }
    FS_propulsion(0);
  }
}
BENCHMARK(BM_propulsion_stage)->Unit(benchmark::kMicrosecond);

// The trainer's records turned into a running jet's, for as long as it lives; the trainer's are
// put back after.
class ps_jet_class {
 public:
  ps_jet_class() : veh_old_(veh[0]), flt_old_(flt[0]) {
    veh_struct& v = veh[0];
    v.engn[0].engn_type = 4;
    v.thrust_max = 11120.0f;
    v.burner_inc = 6672.0f;
    v.face_jet = 0.186f;
    v.max_mach_eff = 2.0f;
    v.spool_time_jet = 2.0f;
    flt_engn_struct& e = flt[0].engn[0];
    e.thro_use = 1.0f;
    e.burner_on = 1;
    e.N1 = e.N2 = 99.0f;
    e.burning_fuel = 1;
    e.burning_rat = 1.0f;
    start_ = flt[0];
  }
  ~ps_jet_class() {
    veh[0] = veh_old_;
    flt[0] = flt_old_;
  }
  const flt_struct& start() const { return start_; }

 private:
  veh_struct veh_old_;
  flt_struct flt_old_;
  flt_struct start_;
};

template <class ps_step_fn>
void ps_jet_loop(benchmark::State& state, ps_step_fn step) {
  if (!ps_start()) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  const ps_jet_class jet;
  mnw.prd_FM = kPsPeriod * 0.5f;
  int n = 0;
  for (auto _ : state) {
    if (++n == kPsRestoreEvery) {
      state.PauseTiming();
      flt[0] = jet.start();
      n = 0;
      state.ResumeTiming();
    }
    step();
  }
}

void BM_jet_engine_step(benchmark::State& state) {
  ps_jet_loop(state, [] { init_engine_specs(0, 0); });
}
BENCHMARK(BM_jet_engine_step)->Unit(benchmark::kMicrosecond);

void BM_jet_thrust(benchmark::State& state) {
  ps_jet_loop(state, [] { do_a_jet(0); });
}
BENCHMARK(BM_jet_thrust)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  ps_tree = BENCH_tree_folder(argv[0]);
  if (ps_tree.empty()) return 1;
  const int rc = BENCH_run(argc, argv);
  ps_harness.reset();
  return rc;
}
