// Airfoils: reading a version-700 file (an aircraft load reads four per wing; target under 1 ms)
// and generating one table (the airfoil editor does it on every edit; target under 0.2 ms).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "aircraft/airfoils/airfoils.h"

namespace {

// The whole record is zeroed first, and then only index 0 of each array is given a value; the
// other entries stay zero.
std::unique_ptr<afl_struct> bench_foil() {
  auto a = std::make_unique<afl_struct>();
  std::memset(a.get(), 0, sizeof(*a));
  a->re_num[0][0] = 4.5f, a->t_rat[0] = 0.12f, a->mach_div[0] = 0.72f;
  a->clM[0][0] = 0.105f, a->clB[0][0] = 0.23f, a->almin[0][0] = -16, a->almax[0][0] = 16;
  a->Llinrange = 10, a->Lpow = 2, a->Lstall = 1.6f, a->Ldrop1 = 0.1f, a->Lpowstl = 1.4f;
  a->Ldrop2 = 0.7f, a->Dmin = 0.0062f, a->DminCL = 0.2f, a->Dal10 = 0.0115f, a->Dpow = 2.3f;
  a->Bloc = 0.3f, a->Bwidth = 0.2f, a->Bdepth = 0.001f, a->Bpower = 2;
  a->cmal2 = -10, a->cmal3 = 16, a->cm1 = 0.05f, a->cm2 = -0.05f, a->cm3 = -0.025f;
  a->cm4 = -0.075f;
  return a;
}

void BM_afl_read_700(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "corvessa_airfoil_bench";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "bench.afl").string();
  auto a = bench_foil();
  // The tables are generated before the write, so that the file holds computed curves and not the
  // zeros left by bench_foil.
  gen_cl_cd_cm(a.get(), 0, 0);
  // IO_afl returns the file version on success, so anything other than AFL_VERSION counts as a
  // failed write.
  if (IO_afl(AFL_IO_WRITE, a.get(), 0, 0, path) != AFL_VERSION) {
    state.SkipWithError("the airfoil could not be written");
    return;
  }
  // One separate record takes every read, which keeps its allocation out of the timing and the
  // source foil untouched.
  auto back = std::make_unique<afl_struct>();
  for (auto _ : state) benchmark::DoNotOptimize(IO_afl(AFL_IO_READ, back.get(), 0, 0, path));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_afl_read_700)->Unit(benchmark::kMicrosecond);

void BM_gen_cl_cd_cm(benchmark::State& state) {
  auto a = bench_foil();
  for (auto _ : state) {
    gen_cl_cd_cm(a.get(), 0, 0);
    // Marking one table entry as used keeps the compiler from dropping the generation as dead
    // work.
    benchmark::DoNotOptimize(a->cd[0][0][0]);
  }
}
BENCHMARK(BM_gen_cl_cd_cm)->Unit(benchmark::kMicrosecond);

}  // namespace
