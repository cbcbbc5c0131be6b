// The navaid, fix and airway files and the airport merge of the navigation start-up: a
// 20,000-row navaid file read as the simulator and written by the editor, 20,000-row fix and
// airway files read, and 5,000 package airports (half of them replacing defaults) merged into
// 35,000 with the replaced ones removed and the id index rebuilt.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/nav_data_struct.h"
#include "scenery/formats/io_apt_nav.h"
#include "tests/support/navdata/navdata_support.h"

namespace {

constexpr int kBenchNavRows = 20000;

const std::string& bench_nav_text() {
  static const std::string text = NAVDATA_nav_text(kBenchNavRows);
  return text;
}

const unsigned char* bench_bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

void BM_NavReadSimulator(benchmark::State& state) {
  const std::string& text = bench_nav_text();
  std::vector<vec_nav_struct> navs;
  std::unordered_multimap<long, long> hash;
  std::string notice;
  for (auto _ : state) {
    IO_nav_read_bytes(bench_bytes(text), static_cast<long>(text.size()), true, 0, 0.3048f, &navs,
                      &hash, &notice);
    if (navs.size() != static_cast<size_t>(kBenchNavRows + NAV_SHIP_RECORDS))
      state.SkipWithError("the generated file did not read whole");
    benchmark::DoNotOptimize(navs.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_NavWriteEditor(benchmark::State& state) {
  const std::string& text = bench_nav_text();
  std::vector<vec_nav_struct> navs;
  std::unordered_multimap<long, long> hash;
  std::string notice;
  IO_nav_read_bytes(bench_bytes(text), static_cast<long>(text.size()), false, 0, 0.3048f, &navs,
                    &hash, &notice);
  size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    IO_nav_write_rows(out, &navs, &hash);
    bytes = out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void BM_FixRead(benchmark::State& state) {
  static const std::string text = NAVDATA_fix_text(20000);
  std::vector<vec_fix_struct> fixes;
  for (auto _ : state) {
    IO_fix_read_bytes(bench_bytes(text), static_cast<long>(text.size()), &fixes);
    benchmark::DoNotOptimize(fixes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_AwyRead(benchmark::State& state) {
  static const std::string text = NAVDATA_awy_text(20000);
  std::vector<vec_awy_struct> low, high;
  for (auto _ : state) {
    IO_awy_read_bytes(bench_bytes(text), static_cast<long>(text.size()), &low, &high);
    benchmark::DoNotOptimize(low.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// Timed: the merge of one package, the removal and the index rebuild; the list's copy and its
// destruction are not.
void BM_AptMergePackage(benchmark::State& state) {
  // Airports 0..34,999 are the defaults; the package is 32,500..37,499, so half its ids exist.
  const std::string text = NAVDATA_airport_text(37500);
  std::vector<vec_apt_struct> all;
  std::unordered_map<long, long> hash;
  std::string notice;
  IO_apt_read_bytes(bench_bytes(text), static_cast<long>(text.size()), APT_IO_READ, false,
                    0.3048f, &all, &hash, &notice);
  std::vector<vec_apt_struct> start(all.begin(), all.begin() + 35000);
  start.insert(start.end(), all.begin() + 32500, all.end());
  std::vector<vec_apt_struct> apts;
  for (auto _ : state) {
    state.PauseTiming();
    apts = start;
    state.ResumeTiming();
    nav_merge_package(&apts, 35000);
    nav_remove_replaced(&apts, &hash);
    if (apts.size() != 37500) state.SkipWithError("the merge lost or kept airports");
    benchmark::DoNotOptimize(apts.data());
  }
}

}  // namespace

BENCHMARK(BM_NavReadSimulator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavWriteEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AwyRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AptMergePackage)->Unit(benchmark::kMillisecond);
