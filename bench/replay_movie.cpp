// Replay movie files (the recorded flight, not a screen movie) through the field serializer: a
// whole 6000-snapshot replay written and read back. The target is under 50 ms for each direction.
// Writing leaves out the final flush to disk, which measures the device, not the serializer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/prefs_io.h"
#include "core/program.h"
#include "core/snap_struct.h"
#include "sim/prefs_sim.h"

namespace {

std::string bench_folder() {
  const auto dir = std::filesystem::temp_directory_path() / "corvessa_replay_movie_bench";
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

// A recording in every slot, so every byte of every record goes through the serializer.
void fill_ring() {
  for (int r = 0; r < SNAP_RING_SLOTS; r++) {
    snap_struct s{};
    s.lcl_tot_time[0] = 36000.0f + r * 0.05f;
    s.lcl_tot_time[1] = r * 0.05f;
    s.lat_lon_ele[0] = 34.1 + r * 1e-5;
    s.lat_lon_ele[1] = -117.2 - r * 1e-5;
    s.lat_lon_ele[2] = 500.0 + r;
    for (int k = 0; k < 9; k++) s.pln_vel_angs[k] = k * 1.5f + r;
    for (int k = 0; k < 10; k++) s.hi_defs[k] = k * 0.1f;
    s.radio_frqs[0] = 11170;
    s.radio_frqs[1] = 362;
    s.int_sit = 0x00ff00ffu;
    for (int k = 0; k < SNAP_BYTES; k++) s.byt_dat[k] = static_cast<unsigned char>(1 + (k + r) % 250);
    std::memcpy(static_cast<void*>(&pat.snap[r]), &s, sizeof s);
  }
}

void BM_movie_write(benchmark::State& state) {
  const std::string path = bench_folder() + "bench.smo";
  fill_ring();
  for (auto _ : state) {
    if (!ouf_open(path, FTYPE_PRF, PREFS_VERSION)) {
      state.SkipWithError("cannot start the save");
      break;
    }
    prefs_main_list(0, PREF_WRITE);
    for (int r = 0; r < SNAP_RING_SLOTS; r++) prefs_snap_io(1, r, PREF_WRITE);
    ouf.flush();
    // Dropped instead of committed: the commit's flush to disk is not the serializer's time.
    ouf.discard();
  }
}
BENCHMARK(BM_movie_write)->Unit(benchmark::kMillisecond);

void BM_movie_read(benchmark::State& state) {
  const std::string path = bench_folder() + "bench_read.smo";
  fill_ring();
  if (!handle_prefs(PRF_MOVIE, PREF_WRITE, path)) {
    state.SkipWithError("cannot write the movie");
    return;
  }
  for (auto _ : state) {
    mnw.totl_time = 1.0e9f;
    if (!handle_prefs(PRF_MOVIE, PREF_READ, path)) {
      state.SkipWithError("cannot read the movie");
      break;
    }
    benchmark::DoNotOptimize(mnw.totl_time);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_movie_read)->Unit(benchmark::kMillisecond);

}  // namespace
