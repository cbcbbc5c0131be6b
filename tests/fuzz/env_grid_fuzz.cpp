// Fuzz target of the legacy environment tile's grid stage: the header tried as each version, the
// size check, the vertex pass (every vertex record decoded, range-checked, placed and given its
// land use and custom piece), the grid fixes (the top row, the de-folding, the city patterns) and
// the normals, taken in the reading spine's order as an Earth tile and as a Mars tile of the
// region, then the ground height along a line across the tile. The `env` target runs the same
// records through the whole load, whose texturing and patches cost ten times this stage over the
// same grid; here the grid's bytes are fuzzed at the stage's own cost.
//
// The input: as for `env` (the tile's bytes, or patches on a valid Mars tile). "Terrain lat/lon
// out of range!" and the ground height's "Nan value!" are the tile's contract; any other alert, a
// vertex position or normal that is not finite after an accepted grid, a ground height that is
// not finite without a refusal, or a hint outside the grid is a finding.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "scenery/build/env_file.h"
#include "scenery/build/env_grids.h"
#include "scenery/build/env_landuse.h"
#include "tests/fuzz/env_land_use_table.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/env/env_writer.h"

int app_program = PROG_AVIORNA;

namespace {

constexpr int kLatFile = 33, kLonFile = -119;

void eng_check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "env grid fuzz: %s\n", what);
    std::abort();
  }
}

bool eng_contract(const std::string& line) {
  return line == "Terrain lat/lon out of range!" || line == "Nan value!";
}

// Runs `step`; a fatal alert ends it and must be one of the contract's. False when it did.
int g_eng_stops = 0;
template <class F>
bool eng_stop(F&& step) {
  try {
    step();
    return true;
  } catch (const fuzz_fatal_alert_struct& e) {
    in_alert = 0;
    ++g_eng_stops;
    eng_check(eng_contract(e.report.lines[0]), e.report.lines[0].c_str());
    return false;
  }
}

std::vector<std::string> eng_setup() {
  APP_set_paths(FUZZ_folder());
  std::filesystem::create_directories(FUZZ_folder() + "Resources/bitmaps/terrain");
  FUZZ_write("Resources/bitmaps/terrain/land_use.txt", ENV_FUZZ_land_use_table());
  con.planet_rad = 6378145.0f;
  env.lat_sou = float(kLatFile);
  env.lon_wes = float(kLonFile);
  // The spine reads the table on the first tile it accepts; here once, before any input.
  env.planet = 0;
  read_land_use_table();
  return {ENVW_write(ENVW_busy_tile(1, kLatFile, kLonFile, 650, 0, 0, 0))};
}

// The spine's steps up to the normals, on the tile of slot (0, 0), so no seam applies.
void eng_read(const std::string& file, int planet) {
  env.planet = planet;
  ENV_clear_refusal();
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  const long size = static_cast<long>(file.size());
  if (size <= 0) return;
  env_cursor_struct cur;
  cur.MAP_add = bytes;
  int version = 0;
  for (int v : {650, 631, 61}) {
    int c_use = 0, c_max = 0;
    if (MAP_check_bytes(FTYPE_ENV, bytes, size, &c_use, &c_max, std::to_string(v).c_str(),
                        nullptr)) {
      version = v;
      cur.c_use = c_use, cur.c_max = c_max;
      break;
    }
  }
  if (version == 0) return;
  const int imax = file_imax[planet], jmax = file_jmax[planet];
  if (size < ENV_HEADER_BYTES + long(imax + 1) * (jmax + 1) * ENV_VERTEX_BYTES) return;
  env_mesh_tile_struct tile;
  tile.lat_file = kLatFile, tile.lon_file = kLonFile;
  tile.planet = planet;
  tile.env_path = "fuzz.env";
  bool placed = false;
  if (!eng_stop([&] { placed = ENV_vertex_pass(cur, tile); }) || !placed) return;
  eng_check(cur.c_use == ENV_HEADER_BYTES + (imax + 1) * (jmax + 1) * ENV_VERTEX_BYTES,
            "the vertex pass did not end at the grid's end");
  ENV_grid_fixes(planet);
  ENV_build_normals(tile);
  for (int i = 0; i <= imax; ++i)
    for (int j = 0; j <= jmax; ++j)
      for (int k = 0; k < 3; ++k) {
        eng_check(std::isfinite(plane_xyz7[i][j][k]), "a vertex position is not finite");
        eng_check(std::isfinite(plane_nrm7[i][j][k]), "a normal is not finite");
      }
  // The ground height along a line across the tile, the hint carried, as the road step asks it.
  int ir = 0, jr = 0;
  for (int k = 0; k <= 16; ++k) {
    const float* a = plane_xyz7[(imax * k) / 16][(jmax * (16 - k)) / 16];
    float y = 0.0f;
    eng_stop([&] { y = find_local_y(a[0] + 1.5f, a[2] - 2.5f, &ir, &jr); });
    eng_check(std::isfinite(y) || ENV_refused(), "a ground height is not finite");
    eng_check(ir >= 0 && ir < imax && jr >= 0 && jr < jmax, "a hint outside the grid");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> bases = eng_setup();
  static std::string file;
  FUZZ_patched_file(data, size, bases, &file);
  fuzz_alerts_class alerts(true);
  g_eng_stops = 0;
  for (int planet : {0, 1}) eng_read(file, planet);
  eng_check(alerts.count() == g_eng_stops, "an alert that does not stop the read");
  return 0;
}
