// The airport file and the scenery library: reading a 35,000-airport file (about 15 MB) as the
// simulator (checks, start locations, id index) and as the tools, writing it back, and the
// package scan of 200 packages with 100-line libraries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/nav_data_struct.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/io_locate.h"
#include "tests/support/navdata/navdata_support.h"

namespace {

// Both the generator and the check after each read use this count, so the two stay in step when it
// changes.
constexpr int kBenchAirports = 35000;

// Generates the airport text, writes it to a folder of its own and keeps it mapped for the
// object's life, so that the timed reads start from bytes in memory and include no file opening.
class bench_apt_file_class {
 public:
  bench_apt_file_class() {
    // The random suffix keeps two runs at the same time from sharing, and then deleting, one
    // folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("corvessa_apt_bench_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
    const std::string text = NAVDATA_airport_text(kBenchAirports);
    const std::string path = (folder_ / "apt.dat").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next line maps it.
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    map_ = std::make_unique<XMappedFile>(path, &add_);
  }
  ~bench_apt_file_class() {
    // The mapping goes first, since some platforms refuse to delete a file that is still mapped.
    // The error_code overload then keeps a failed removal from throwing out of the destructor.
    map_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  const unsigned char* data() const { return add_; }
  long size() const { return map_->size(); }

 private:
  std::filesystem::path folder_;
  unsigned char* add_ = nullptr;
  std::unique_ptr<XMappedFile> map_;
};

// Built on the first call and shared by the airport benchmarks, so a run filtered to the scenery
// scan never generates the file.
bench_apt_file_class& bench_apt_file() {
  static bench_apt_file_class file;
  return file;
}

void read_airports(benchmark::State& state, bool as_sim) {
  bench_apt_file_class& f = bench_apt_file();
  std::vector<vec_apt_struct> apts;
  std::unordered_map<long, long> hash;
  std::string text;
  for (auto _ : state) {
    const apt_read_fault_struct r =
        IO_apt_read_bytes(f.data(), f.size(), APT_IO_READ, as_sim, 0.3048f, &apts, &hash, &text);
    // The containers are reused between iterations, so this also demands that a read replaces the
    // old contents: appending would give 70,000 airports on the second pass.
    if (r.failed || apts.size() != static_cast<size_t>(kBenchAirports))
      state.SkipWithError("the generated file did not read whole");
    benchmark::DoNotOptimize(apts.data());
  }
  state.SetBytesProcessed(state.iterations() * f.size());
}

void BM_AptReadSimulator(benchmark::State& state) { read_airports(state, true); }
void BM_AptReadTools(benchmark::State& state) { read_airports(state, false); }

void BM_AptWrite(benchmark::State& state) {
  bench_apt_file_class& f = bench_apt_file();
  std::vector<vec_apt_struct> apts;
  std::unordered_map<long, long> hash;
  std::string text;
  // Parsed once, outside the timing, so that the loop measures writing alone.
  IO_apt_read_bytes(f.data(), f.size(), APT_IO_READ, false, 0.3048f, &apts, &hash, &text);
  size_t bytes = 0;
  for (auto _ : state) {
    // A fresh stream each time keeps the byte count to one file's worth; growing its buffer is
    // part of the measured time.
    std::ostringstream out;
    IO_apt_write_rows(out, apts);
    bytes = out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void BM_SceneryScan(benchmark::State& state) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("corvessa_scan_bench_" + std::to_string(std::random_device{}()));
  int64_t bytes = 0;
  for (int p = 0; p < 200; ++p) {
    const std::filesystem::path pkg = root / "Custom Scenery" / ("Package " + std::to_string(p));
    std::filesystem::create_directories(pkg);
    const std::string lib = NAVDATA_library_text(100);
    std::ofstream((pkg / "library.txt").string(), std::ios::binary) << lib;
    bytes += static_cast<int64_t>(lib.size());
  }
  // The paths are process-wide, so the old one is kept and put back before the temporary tree is
  // removed.
  const std::string saved_app = app_path;
  APP_set_paths(root.string() + "/");
  for (auto _ : state) {
    ZAD_ScanSceneryFolder();
    benchmark::DoNotOptimize(scenery_packages.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  APP_set_paths(saved_app);
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace

BENCHMARK(BM_AptReadSimulator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AptReadTools)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AptWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneryScan)->Unit(benchmark::kMillisecond);
