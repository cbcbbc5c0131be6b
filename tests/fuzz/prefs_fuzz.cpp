// The preferences readers on one file read in every form they take: the resolution file (text,
// shared by all programs), and the simulator's main preferences, situation and movie files
// (binary). A raw file, or patches on a whole valid file of each form (see FUZZ_patched_file).
// Situations are shared between users, so no read may alert, and every index field a read stores
// must be inside the table it indexes. The movie base holds only its first snapshots, and the
// file is handed to the readers in memory (PLAT_set_memory_file). Every situation and movie read
// also goes through the choice of the snapshot its opening starts from: a snapshot the recall
// would refuse is never chosen, and one is chosen whenever the ring holds any it accepts.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/mnw_struct.h"
#include "core/hl_types.h"
#include "core/prefs_io.h"
#include "core/program.h"
#include "core/snap_struct.h"
#include "sim/prefs_sim.h"
#include "sim/sitmov.h"
#include "sim/snapshot.h"
#include "sim/stg_struct.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

namespace {

constexpr int FORMS[] = {PRF_RESOLUTION, PRF_MAIN, PRF_SITUATION, PRF_MOVIE};

void set_valid_indices() {
  stg.num_acf = 1;
  stg.fuel_tank_sel = 0;
  env.planet = 0;
  for (int& t : atm.cld_type) t = 0;
  mnw.lang = 0;
}

void require_valid_indices() {
  if (stg.num_acf < 1 || stg.num_acf > 10) std::abort();
  if (stg.fuel_tank_sel < 0 || stg.fuel_tank_sel > 4) std::abort();
  if (env.planet < 0 || env.planet > 1) std::abort();
  for (int t : atm.cld_type)
    if (t < 0 || t > 5) std::abort();
  if (mnw.lang < -1 || mnw.lang > 6) std::abort();
  if (mnw.x_res_req < 1024 || mnw.x_res_req > 9999) std::abort();
  if (mnw.y_res_req < 768 || mnw.y_res_req > 9999) std::abort();
}

// Snapshots the movie base keeps: every slot is read by the same steps, and a short movie ends
// the read where the file does, so a few slots reach all of it at a fraction of the cost.
constexpr size_t MOVIE_BASE_SLOTS = 3;

std::vector<std::string> make_bases() {
  set_resolution_defaults();
  set_valid_indices();
  std::vector<std::string> bases;
  for (int prf : FORMS) {
    const std::string path = FUZZ_folder() + "base.prf";
    if (!handle_prefs(prf, PREF_WRITE, path)) std::abort();
    std::ifstream in(path, std::ios::binary);
    bases.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The situation is the movie's fields with one snapshot.
  std::string& movie = bases[3];
  const std::string& situation = bases[2];
  const size_t snap_bytes = (movie.size() - situation.size()) / (SNAP_RING_SLOTS - 1);
  movie.resize(situation.size() + (MOVIE_BASE_SLOTS - 1) * snap_bytes);
  return bases;
}

// The start snapshot of the file just read as prf: usable when chosen, and chosen when the
// slots the opening looks at hold a usable one.
void require_sound_start_slot(int prf) {
  if (prf != PRF_SITUATION && prf != PRF_MOVIE) return;
  const int item = prf == PRF_MOVIE ? SITMOV_MOVIE : SITMOV_SITUATION;
  const int slot = SITMOV_start_slot(item);
  const int looked_at = prf == PRF_MOVIE ? SNAP_RING_SLOTS : 1;
  bool any = false;
  for (int i = 0; i < looked_at; i++) any = any || snap_is_usable(pat.snap[i]);
  if (slot < 0) {
    if (any) std::abort();
    return;
  }
  if (slot >= looked_at || !snap_is_usable(pat.snap[slot])) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> bases = make_bases();
  const std::string path = FUZZ_memory_file("input.prf", FUZZ_patched_file(data, size, bases));
  fuzz_alerts_class alerts(false);
  for (int prf : FORMS) {
    set_resolution_defaults();
    set_valid_indices();
    if (handle_prefs(prf, PREF_READ, path)) require_sound_start_slot(prf);
    require_valid_indices();
  }
  if (alerts.count() != 0) std::abort();
  return 0;
}
