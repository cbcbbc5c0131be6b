// Decoding speed of ZAD tiles: a seeded 10 MB tile (half pools in all four encodings, half
// commands, mostly patch primitives) through the counting form of the recording table, and the
// walk over a geodata atom of many empty scaling atoms.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/support/zad/zad_recorder.h"
#include "tools/zad/zad_writer.h"

namespace {

const std::string& zbd_tile() {
  static const std::string tile = ZADW_GenerateTile(2024, 10u << 20);
  return tile;
}

void zbd_decode(benchmark::State& state, const int* passes) {
  const std::string& tile = zbd_tile();
  zad_recorder_class r(ZADR_COUNT);
  for (auto _ : state) {
    const int result = r.Decode(tile, passes);
    if (result != 0) state.SkipWithError("the tile did not decode");
    benchmark::DoNotOptimize(r.checksum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(tile.size()));
  state.counters["vertices"] = static_cast<double>(r.counts[ZADR_AddPatchVertex]) /
                               static_cast<double>(state.iterations());
}

void BM_ZadDecodeAllKindsOnePass(benchmark::State& state) { zbd_decode(state, nullptr); }
BENCHMARK(BM_ZadDecodeAllKindsOnePass)->Unit(benchmark::kMillisecond);

void BM_ZadDecodeLoaderPasses(benchmark::State& state) { zbd_decode(state, kZADR_LoaderPasses); }
BENCHMARK(BM_ZadDecodeLoaderPasses)->Unit(benchmark::kMillisecond);

void BM_ZadPoolExpansionOnly(benchmark::State& state) {
  static const int kNoPass[1] = {0};
  zbd_decode(state, kNoPass);
}
BENCHMARK(BM_ZadPoolExpansionOnly)->Unit(benchmark::kMillisecond);

// GEOD of N empty scaling atoms: one walk, so ten times the atoms take about ten times as long.
void BM_ZadManyScalingAtoms(benchmark::State& state) {
  zad_tile_writer_class w;
  std::vector<zadw_atom_struct> t = w.Tree();
  ZADW_Find(t, "GEOD")->children.assign(static_cast<size_t>(state.range(0)), ZADW_Leaf(0x5343414C, ""));
  const std::string tile = ZADW_Serialise(w.cookie, 1, t, w.footer);
  zad_recorder_class r(ZADR_COUNT);
  for (auto _ : state) benchmark::DoNotOptimize(r.Decode(tile));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(tile.size()));
}
BENCHMARK(BM_ZadManyScalingAtoms)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
