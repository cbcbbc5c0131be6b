// Dataref registration at start-up and a scalar read and write through the accessors.
#include <benchmark/benchmark.h>

#include <string_view>

#include "core/nav_struct.h"
#include "plugins/datarefs.h"

namespace {

int g_registered;
void* g_nav1_row;

// Receives one call per dataref; the accessor pointers are ignored and only the count and one
// row's ref are kept.
int count_row(char* name, int, int, AVPIGetInt_fn, AVPISetInt_fn, AVPIGetFloat_fn, AVPISetFloat_fn,
              AVPIGetDouble_fn, AVPISetDouble_fn, AVPIGetIntArray_fn, AVPISetIntArray_fn,
              AVPIGetFloatArray_fn, AVPISetFloatArray_fn, AVPIGetBytes_fn, AVPISetBytes_fn,
              void* ref, void*) {
  ++g_registered;
  // The first-character test rejects other names cheaply, so the string comparison adds little to
  // the registration time being measured.
  if (name[0] == 's' && std::string_view(name) == "sim/cockpit/radios/nav1_freq_hz")
    g_nav1_row = ref;
  return 1;
}

void BM_RegisterDataAccessors(benchmark::State& state) {
  for (auto _ : state) {
    g_registered = 0;
    RegisterDataAccessors(count_row);
    benchmark::DoNotOptimize(g_registered);
  }
}
BENCHMARK(BM_RegisterDataAccessors)->Unit(benchmark::kMicrosecond);

void BM_ScalarReadWrite(benchmark::State& state) {
  // This untimed registration fills g_nav1_row, so the benchmark also works when filtered to run
  // alone.
  RegisterDataAccessors(count_row);
  int v = 11030;
  for (auto _ : state) {
    AVSetIntData(g_nav1_row, v);
    // Feeding each read into the next write chains the iterations together.
    v = AVGetIntData(g_nav1_row) + 1;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ScalarReadWrite);

}  // namespace
