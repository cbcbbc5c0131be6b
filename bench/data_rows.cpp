// The data rows of one frame: all 113 sets selected for UDP with the default trainer loaded,
// built through the catalogue (mode 1) and split into datagrams by the world step. The link only
// notes the two sends (the stand-in recording seam), so the socket is not part of the figure.
// Reads the generated tree (CORVESSA_TREE, else the "Corvessa" folder beside the build folder).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "atc/data_output.h"
#include "bench/support/bench_support.h"
#include "core/data_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/world/world_step.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"

namespace {

std::string tree_folder;
std::unique_ptr<flight_harness_class> harness;

bool start() {
  if (harness) return true;
  harness = std::make_unique<flight_harness_class>(tree_folder);
  if (harness->load(ACF_DEFAULT_AIRCRAFT) != 1) return false;
  flight_place_struct w;
  w.y = 1000.0;
  w.airspeed = 100.0f * 0.514444f;
  harness->place(w);
  for (int set = 0; set < MNW_DATA_SETS; ++set) mnw.Binet[set] = set < DATA_SET_COUNT;
  net.use_ip[19] = 1;
  net.data_rate = 50.0f;
  mnw.prd_FM = 0.02f;
  mnw.puff10 = mnw.puff20 = 0;
  return true;
}

void BM_data_rows_frame(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  STANDIN_record(true);
  for (auto _ : state) {
    mnw.real_time += 1.0f;  // every frame due
    WORLD_data_output(WORLD_state(), false, in_out_dat);
    benchmark::DoNotOptimize(net_data[DATA_SET_COUNT - 1].data[0]);
    state.PauseTiming();
    STANDIN_record(true);  // keep the record from growing
    state.ResumeTiming();
  }
  STANDIN_record(false);
}
BENCHMARK(BM_data_rows_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  const int rc = BENCH_run(argc, argv);
  harness.reset();
  return rc;
}
