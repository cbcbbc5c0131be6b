// Fuzz target of the legacy environment tile reader: the input as a tile's bytes, or patches on
// a valid Mars tile (written at start, so mutations reach past the header and size checks), read
// through the bytes form of the reading spine as an Earth tile and as a Mars tile of the region,
// through the whole load: texturing, patches, the road network with the generated definition,
// and the objects handed to the bucketing. An input shorter than an Earth grid (the fuzzer's
// inputs stay within 64 KB) is refused as an Earth tile before its grid, so the fuzzer runs
// whole Mars tiles; whole Earth tiles are the replayed seeds' (the sections after an Earth grid,
// where its variable part lies, are fuzzed by `env_sections`). Under the fuzzer the texturing
// and patches cover a part of the grid that grows with the input (env_fuzz_part); a replay
// reads every tile whole. The
// out-of-range alerts of vertices, objects and segment points and the ground height's "Nan
// value!" are the reader's contract; any other alert, a refused tile without its log line, a
// grid value that is not finite after an accepted tile, or a ground height that is not finite is
// a finding. Hangs and out-of-table indexes are the fuzzer's own findings.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "platform/plat_test_seams.h"
#include "scenery/build/env_grids.h"
#include "scenery/build/env_landuse.h"
#include "scenery/build/env_texturing.h"
#include "scenery/build/env_tile.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/region_load.h"
#include "scenery/build/tile_record.h"
#include "tests/fuzz/env_land_use_table.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/env/env_writer.h"
#include "tests/support/scenery_res_fake.h"
#include "tools/datagen/datagen.h"

int app_program = PROG_AVIORNA;

namespace {

void env_fuzz_check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "env fuzz: %s\n", what);
    std::abort();
  }
}

bool env_fuzz_contract(const std::string& line) {
  return line == "Terrain lat/lon out of range!" ||
         line == "Found an object outside of the ENV file!" ||
         line == "Lat lon out of range for linear segment!" || line == "Nan value!";
}

// Runs `read`; a fatal alert ends it and must be one of the contract's.
int g_env_fuzz_stops = 0;
template <class F>
void env_fuzz_stop(F&& read) {
  try {
    read();
  } catch (const fuzz_fatal_alert_struct& e) {
    in_alert = 0;
    ++g_env_fuzz_stops;
    env_fuzz_check(env_fuzz_contract(e.report.lines[0]), e.report.lines[0].c_str());
  }
}

scenery_res_fake_class* g_env_door = nullptr;

std::vector<std::string> env_fuzz_setup() {
  APP_set_paths(FUZZ_folder());
  std::filesystem::create_directories(FUZZ_folder() + "Resources/bitmaps/terrain");
  FUZZ_write("Resources/bitmaps/terrain/land_use.txt", ENV_FUZZ_land_use_table());
  con.planet_rad = 6378145.0f;
  env.lat_sou = 33.0f;
  env.lon_wes = -119.0f;
  // Every tile reads the legacy road network definition: the generated one, in the program
  // folder, its textures and objects found beside it by the door.
  std::filesystem::create_directories(FUZZ_folder() + "Resources/lib/legacy");
  FUZZ_write("Resources/lib/legacy/roads.net", DATAGEN_road_net_bytes());
  // Every accepted tile reads it again: from memory, not mapped from the disk and let go each time.
  static const std::string road_net = DATAGEN_road_net_bytes();
  PLAT_set_memory_file(FUZZ_folder() + "Resources/lib/legacy/roads.net", &road_net);
  // Every texture and model of the read goes through a fake door, so the load runs headless.
  static scenery_res_fake_class door;
  door.find_all = true;
  g_env_door = &door;
  // The spine reads the land-use table on the first tile it accepts; here once, before any input.
  env.planet = 0;
  read_land_use_table();
  // The patches' base is a Mars tile (65 x 65 vertices, its grid all a Mars file holds), so a
  // patched input costs a small tile's read; an Earth tile is 30,351 vertices whatever it holds,
  // some 50 ms a read even in an optimised build, and comes only as a whole file of its own.
  return {ENVW_write(ENVW_busy_tile(1, 33, -119, 650, 0, 0, 0))};
}

// The cells an input's tile is textured and cut into patches over: the whole grid in a replay;
// under the fuzzer 16 and one more for every 512 bytes of the input (a whole Mars file: some 100
// of its 4,096), as a south-west strip whose rows the input's last byte picks, so that an input's
// work follows its size and strips still cross the patch blocks' borders. The vertex pass,
// fixes, normals, roads and hand-off read the whole tile either way.
struct env_part_struct {
  int cells_i = INT_MAX, cells_j = INT_MAX;
};
env_part_struct env_fuzz_part(const uint8_t* data, size_t size, int planet) {
  if (g_fuzz_replay || size == 0) return {};
  const int cells = 16 + static_cast<int>(size / 512);
  const int cells_j = 1 + data[size - 1] % file_jmax[planet];
  return {std::max(1, std::min(file_imax[planet], cells / cells_j)), cells_j};
}

// Empties the tile slot, its edges and the custom textures, as the tile loader clears a slot
// before loading it.
void env_fuzz_clear_slot() {
  clear_degree(xdeg[0][0]);
  handle_edge(0, 0, nullptr, nullptr, EDGE_CLEAR_ALL);
  old_cus_texes.clear();
}

// Whether reading `file` as a tile of `planet` can get past the size check, into the slot.
bool env_fuzz_reaches_grid(const std::string& file, int planet) {
  return long(file.size()) >=
         ENV_HEADER_BYTES + long(file_imax[planet] + 1) * (file_jmax[planet] + 1) * ENV_VERTEX_BYTES;
}

void env_fuzz_read(const std::string& file, int planet, const env_part_struct& part) {
  env.planet = planet;
  ENV_forget_last_read();
  int got = 0;
  env_fuzz_stop([&] {
    got = ENV_read_tile_bytes_within(reinterpret_cast<const unsigned char*>(file.data()),
                                     static_cast<long>(file.size()), 33, 0, -119, 0,
                                     FUZZ_folder() + "pkg/", "fuzz.env", part.cells_i,
                                     part.cells_j);
  });
  if (got != 1) return;
  const int imax = file_imax[planet], jmax = file_jmax[planet];
  for (int i = 0; i <= imax; ++i)
    for (int j = 0; j <= jmax; ++j)
      for (int k = 0; k < 3; ++k) {
        env_fuzz_check(std::isfinite(plane_xyz7[i][j][k]), "a vertex position is not finite");
        env_fuzz_check(std::isfinite(plane_nrm7[i][j][k]), "a normal is not finite");
      }
  // The ground height along a line across the tile, the hint carried, as the road step asks it.
  int ir = 0, jr = 0;
  for (int k = 0; k <= 16; ++k) {
    const float* a = plane_xyz7[(imax * k) / 16][(jmax * (16 - k)) / 16];
    float y = 0.0f;
    env_fuzz_stop([&] { y = find_local_y(a[0] + 1.5f, a[2] - 2.5f, &ir, &jr); });
    env_fuzz_check(std::isfinite(y) || ENV_refused(), "a ground height is not finite");
    env_fuzz_check(ir >= 0 && ir < imax && jr >= 0 && jr < jmax, "a hint outside the grid");
  }
}

std::vector<std::string>* g_env_bases = nullptr;

}  // namespace

// The surroundings and the base tile, once before any input (the replay driver does not call
// this, so the first input does).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!g_env_bases) g_env_bases = new std::vector<std::string>(env_fuzz_setup());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!g_env_bases) LLVMFuzzerInitialize(nullptr, nullptr);
  static std::string file;
  FUZZ_patched_file(data, size, *g_env_bases, &file);
  fuzz_alerts_class alerts(true);
  g_env_fuzz_stops = 0;
  // Each read finds the slot empty: every input leaves it so, and a read that cannot get past the
  // size check (an Earth read of a fuzzer's input) leaves it so too.
  bool touched = false;
  for (int planet : {0, 1}) {
    if (touched) env_fuzz_clear_slot();
    env_fuzz_read(file, planet, env_fuzz_part(data, size, planet));
    touched = env_fuzz_reaches_grid(file, planet);
  }
  env_fuzz_check(alerts.count() == g_env_fuzz_stops, "an alert that does not stop the read");
  // The tile goes with its input, so the leak checker sees only what a read lost, also after the
  // last input of a replay (the buckets keep their patches where it cannot follow them).
  if (touched) env_fuzz_clear_slot();
  // So do the last read's records, the texturing's maps (a read that a contract alert ended
  // keeps them), the height-test index's tables (a clear keeps its levels' maps, whose bucket
  // arrays would grow with the largest input seen) and the door's record of calls: what outlives
  // an input makes libFuzzer run it again and scan the heap for a leak.
  xdeg[0][0].ytest_buckets.Reset(0, Point2(), Point2(), 0);
  ENV_end_texturing();
  ENV_forget_last_read();
  ENV_begin_objects();
  g_env_door->calls.clear();
  return 0;
}
