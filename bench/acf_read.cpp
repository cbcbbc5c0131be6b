// Aircraft file reads: a whole file in the machine's byte order (target under 5 ms) and in the
// other byte order (under 10 ms). AI traffic loads aircraft between frames, so a read must not
// stall one.
#include "aircraft/files/acf_io.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "aircraft/files/acf_fields.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/records_reset.h"

namespace {

// The trailing slash matters: file names are appended directly to the result, and the same string
// becomes app_path.
std::string bench_folder() {
  const auto dir = std::filesystem::temp_directory_path() / "corvessa_acf_read_bench";
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

// Treats the record as 4-byte words, whatever its fields really are, and leaves a tail shorter
// than 4 bytes untouched. The word index wraps every 5000 words, so values stay between start and
// start + 1249.75: at byte 19996 the word is number 4999 and gets start + 1249.75, at byte 20000
// it gets start again.
void fill_floats(void* rec, size_t size, float start) {
  unsigned char* p = static_cast<unsigned char*>(rec);
  for (size_t at = 0; at + 4 <= size; at += 4) {
    float v = start + static_cast<float>(at / 4 % 5000) * 0.25f;
    std::memcpy(p + at, &v, 4);
  }
}

// Writes a fully populated aircraft in "i" order and its "a" twin; returns both paths.
void make_files(std::string* i_path, std::string* a_path) {
  const std::string dir = bench_folder();
  *i_path = dir + "bench_i.acf";
  *a_path = dir + "bench_a.acf";
  app_path = dir;  // the writer keeps only paths inside the installation folder
  clear_acf(0);
  veh_struct& v = veh[0];
  // The fill also runs over integer and text fields with float bit patterns, so it has to come
  // before the assignments below, which put usable names, counts and types back.
  fill_floats(static_cast<veh_image_struct*>(&v), sizeof(veh_image_struct), 1.0f);
  for (auto& e : v.wing) fill_floats(&e, sizeof(e), 2.0f);
  for (auto& e : v.part) fill_floats(&e, sizeof(e), 3.0f);
  std::snprintf(v.name, sizeof(v.name), "bench_i.acf");
  std::snprintf(v.path, sizeof(v.path), "%s", i_path->c_str());
  std::snprintf(v.tailnum, sizeof(v.tailnum), "N123");
  v.num_engines = 2;
  v.num_tanks = 2;
  v.flap_detents = 3;
  v.cockpit_type = 0;
  for (int& t : v.ins_type) t = -1;
  for (auto& w : v.wing) {
    w.els = 8;
    std::snprintf(w.Rafl0, sizeof(w.Rafl0), "NACA 2412 (popular).afl");
  }
  for (auto& p : v.part) {
    p.s_dim = 20;
    p.r_dim = 18;
  }
  ACF_set_post_read_policy(ACF_policy_of_program(PROG_METEODESK));
  // A first argument of 1 writes and 0 reads, as in read_file; the second is the aircraft slot. A
  // failed write is only reported here, and the size test below decides whether the twin gets
  // made.
  if (!IO_acf(1, 0, 0)) std::fprintf(stderr, "could not write %s\n", i_path->c_str());

  std::ifstream in(*i_path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  // The walk below uses fixed record sizes from a fixed start, so it runs only on a file of
  // exactly the expected length. On a mismatch both paths are already set but no twin is written.
  if (bytes.size() != 1409905) return;
  // The first byte names the byte order. The next four are one 4-byte value, reversed by swapping
  // its outer and inner pairs: 1 2 3 4 becomes 4 3 2 1. The records start after these five bytes.
  bytes[0] = 'a';
  std::swap(bytes[1], bytes[4]);
  std::swap(bytes[2], bytes[3]);
  unsigned char* at = bytes.data() + 5;
  FLD_swap_record(at, acf_image_fields);
  at += sizeof(veh_image_struct);
  struct arr {
    int count;
    size_t size;
    fld_table fields;
  };
  // The rows must follow the order in which the arrays lie in the file, because the cursor only
  // moves forward by count times size. The last row reuses the door record and its field table.
  const arr arrays[] = {{ACF_ENGINES, sizeof(veh_engn_struct), acf_engn_fields},
                        {ACF_WINGS, sizeof(veh_wing_struct), acf_wing_fields},
                        {ACF_PARTS, sizeof(veh_part_struct), acf_part_fields},
                        {ACF_GEAR, sizeof(veh_gear_struct), acf_gear_fields},
                        {ACF_WATTS, sizeof(veh_watt_struct), acf_watt_fields},
                        {ACF_DOORS, sizeof(veh_door_struct), acf_door_fields},
                        {ACF_SBRKS, sizeof(veh_door_struct), acf_door_fields}};
  for (const arr& a : arrays)
    for (int i = 0; i < a.count; ++i, at += a.size) FLD_swap_record(at, a.fields);
  std::ofstream out(*a_path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void read_file(benchmark::State& state, const std::string& path) {
  // Replaces the policy that make_files set for writing, so this must run after it.
  ACF_set_post_read_policy(ACF_policy_of_program(PROG_AVIORNA));
  for (auto _ : state) {
    // The path is set before each read and inside the timed loop, so this small copy is part of
    // the measured time.
    std::snprintf(veh[1].path, sizeof(veh[1].path), "%s", path.c_str());
    int ok = IO_acf(0, 1, 0);
    if (!ok) {
      state.SkipWithError("the aircraft file did not read");
      break;
    }
    benchmark::DoNotOptimize(veh[1].Vne_kts);
  }
}

void BM_acf_read_machine_order(benchmark::State& state) {
  std::string i_path, a_path;
  // Both files are written before the timed loop starts. Each benchmark makes its own pair, so
  // either can be run alone through a filter.
  make_files(&i_path, &a_path);
  read_file(state, i_path);
}
BENCHMARK(BM_acf_read_machine_order)->Unit(benchmark::kMillisecond);

void BM_acf_read_other_order(benchmark::State& state) {
  std::string i_path, a_path;
  make_files(&i_path, &a_path);
  read_file(state, a_path);
}
BENCHMARK(BM_acf_read_other_order)->Unit(benchmark::kMillisecond);

}  // namespace
