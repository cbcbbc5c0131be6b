// Weather reports: one full scan of a 2 MB report file against a 20,000-airport table, as the
// briefing tool does five times per briefing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/metar.h"
#include "core/nav_data_struct.h"
#include "core/program.h"

namespace {

constexpr int AIRPORTS = 20000;
constexpr size_t FILE_BYTES = 2 * 1024 * 1024;

// Writes i in base 26 with A as zero, last letter least significant: 0 gives AAAA, 27 gives AABB
// and 19999 gives BDPF, so no two airports share an id.
std::string airport_id(int i) {
  std::string id(4, 'A');
  for (int k = 3; k >= 0; --k) {
    id[static_cast<size_t>(k)] = static_cast<char>('A' + i % 26);
    i /= 26;
  }
  return id;
}

// Owns the report folder and the airport tables. src_ points into this object and its lookup
// captures this, so a copy or move would still refer to the old one, and src() is valid only while
// the object lives.
class metar_world_class {
 public:
  metar_world_class() {
    folder_ = std::filesystem::temp_directory_path() /
              ("corvessa_metar_bench_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);

    // Airports on a grid half a degree apart, so several lie within a degree of any position.
    for (int i = 0; i < AIRPORTS; ++i) {
      vec_apt_struct a;
      const std::string id = airport_id(i);
      for (int k = 0; k < 4; ++k) a.apt_id[k] = id[static_cast<size_t>(k)];
      a.ele = static_cast<float>(i % 500);
      vec_rwy_struct r{};
      // Integer division picks the row and the remainder the column: airport 12079 is row 60,
      // column 79, at -20.0, -60.5, the closest to the benchmark's position.
      r.lat = -50.0f + 0.5f * static_cast<float>(i / 200);
      r.lon = -100.0f + 0.5f * static_cast<float>(i % 200);
      a.rwy.push_back(r);
      apts_.push_back(a);
      hash_[apt_id_key(id.c_str())] = i;
    }

    // Reports of every airport in turn, with a cycle's date line now and then, until 2 MB.
    std::string text;
    text.reserve(FILE_BYTES + 200);
    // The size is tested before appending, so the text can overshoot by one date line and report,
    // within the extra 200 bytes reserved. The reports outnumber the airports, so the first
    // airports appear twice.
    for (int n = 0; text.size() < FILE_BYTES; ++n) {
      if (n % 50 == 0) text += "2024/05/12 17:56\n";
      text += (n % 7 == 0 ? "METAR " : "") + airport_id(n % AIRPORTS) +
              " 121756Z 28015G25KT 10SM -RA FEW008 BKN030 14/09 A3001 RMK AO2 SLP163\n";
    }
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // scan.
    std::ofstream(folder_ / "METAR.rwx", std::ios::binary) << text;

    CON_set_units(con_);
    src_.folder = folder_.string() + "/";
    src_.apt = &apts_;
    src_.con = &con_;
    src_.find_apt = [this](int32_t key) -> long {
      auto it = hash_.find(key);
      return it == hash_.end() ? -1 : it->second;
    };
  }
  ~metar_world_class() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  const metar_sources_struct& src() const { return src_; }

 private:
  std::filesystem::path folder_;
  std::vector<vec_apt_struct> apts_;
  std::unordered_map<long, long> hash_;
  con_struct con_{};
  metar_sources_struct src_;
};

void BM_get_METAR(benchmark::State& state) {
  // Static, so repeated calls by the library reuse one world, built before the timed loop.
  static metar_world_class world;
  float z_time = 0, cld_base[2], cld_tops[2], vis = 0, temp = 0, dewp = 0, dir = 0, spd = 0,
        gus = 0, baro = 0;
  int cld_type[2], obs_vis = 0, obs_den = 0;
  int found = -1;
  for (auto _ : state) {
    const int index = get_METAR_from(world.src(), -20.2f, -60.3f, &z_time, cld_type, cld_base,
                                     cld_tops, &vis, &obs_vis, &obs_den, &temp, &dewp, &dir,
                                     &spd, &gus, &baro);
    benchmark::DoNotOptimize(index);
    found = index;
  }
  if (found < 0) state.SkipWithError("no station chosen");
}
BENCHMARK(BM_get_METAR)->Unit(benchmark::kMillisecond);

}  // namespace
