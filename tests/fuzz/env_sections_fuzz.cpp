// Fuzz target of the legacy environment tile's sections: the objects, the linear-segment lists
// and the custom texture names that follow the vertex grid, decoded (ENV_read_sections) and, on
// Earth, handed to their steps in the reader's order (the object models and placements, the road
// chains and power lines, the custom textures) over the grid of a whole tile read once at start.
// A tile's grid is 30,351 vertices whatever the file holds, so the `env` target, which reads
// every input as a whole tile, runs a few inputs a second; here an input costs what its sections
// hold.
//
// The input: byte 0 picks the version (650, 631, 61, by its value modulo 3), the rest is the
// sections' bytes, or patches on the sections of a small busy tile of that version
// (FUZZ_patched_file with one base). The out-of-range alerts of objects and segment points are the reader's
// contract; any other alert, a step's refusal without the tile's reason, a placement whose model
// is not one the door made or whose position is not finite, or a decoded point outside the tile
// is a finding.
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
#include "core/hl_types.h"
#include "core/program.h"
#include "scenery/build/env_file.h"
#include "scenery/build/env_grids.h"
#include "scenery/build/env_tile.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/region_load.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/zad_load_state.h"
#include "core/obj_model_struct.h"
#include "tests/fuzz/env_land_use_table.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/env/env_writer.h"
#include "tests/support/scenery_res_fake.h"
#include "tools/datagen/datagen.h"

int app_program = PROG_AVIORNA;

namespace {

constexpr int kVersions[3] = {650, 631, 61};
constexpr int kLatFile = 33, kLonFile = -119;

void ens_check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "env sections fuzz: %s\n", what);
    std::abort();
  }
}

bool ens_contract(const std::string& line) {
  return line == "Found an object outside of the ENV file!" ||
         line == "Lat lon out of range for linear segment!";
}

// Runs `step`; a fatal alert ends it and must be one of the contract's.
template <class F>
bool ens_stop(F&& step) {
  try {
    step();
    return true;
  } catch (const fuzz_fatal_alert_struct& e) {
    in_alert = 0;
    ens_check(ens_contract(e.report.lines[0]), e.report.lines[0].c_str());
    return false;
  }
}

long ens_grid_end() {
  return ENV_HEADER_BYTES + long(file_imax[0] + 1) * (file_jmax[0] + 1) * ENV_VERTEX_BYTES;
}

struct ens_state_struct {
  scenery_res_fake_class* door = nullptr;
  std::vector<std::vector<std::string>> bases;  // per version: its busy tile's sections
};

// The program's surroundings as the `env` target makes them, then one whole Earth tile read, which
// leaves its grid, land use and bounds for every input's steps; its patches and roads go again.
const ens_state_struct& ens_setup() {
  static const ens_state_struct state = [] {
    ens_state_struct s;
    APP_set_paths(FUZZ_folder());
    std::filesystem::create_directories(FUZZ_folder() + "Resources/bitmaps/terrain");
    FUZZ_write("Resources/bitmaps/terrain/land_use.txt", ENV_FUZZ_land_use_table());
    con.planet_rad = 6378145.0f;
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    env.planet = 0;
    std::filesystem::create_directories(FUZZ_folder() + "Resources/lib/legacy");
    FUZZ_write("Resources/lib/legacy/roads.net", DATAGEN_road_net_bytes());
    s.door = new scenery_res_fake_class();
    s.door->find_all = true;
    for (int version : kVersions) {
      // A few of each: patches reach every section, and an input costs what it holds.
      const std::string small =
          ENVW_write(ENVW_busy_tile(0, kLatFile, kLonFile, version, 8, 32, 2));
      s.bases.push_back({small.substr(size_t(ens_grid_end()))});
      if (version != 650) continue;
      const std::string tile = ENVW_write(ENVW_busy_tile(0, kLatFile, kLonFile, version, 40, 200, 8));
      const int got = ENV_read_tile_bytes(reinterpret_cast<const unsigned char*>(tile.data()),
                                          long(tile.size()), kLatFile, 0, kLonFile, 0,
                                          FUZZ_folder() + "pkg/", "base.env");
      ens_check(got == 1, "the base tile was not read");
    }
    clear_degree(xdeg[0][0]);
    old_cus_texes.clear();
    ENV_forget_last_read();
    ENV_begin_objects();
    s.door->calls.clear();
    return s;
  }();
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ens_state_struct& s = ens_setup();
  if (size == 0) return 0;
  const int pick = data[0] % 3;
  const int version = kVersions[pick];
  static std::string bytes;
  FUZZ_patched_file(data + 1, size - 1, s.bases[size_t(pick)], &bytes);
  const std::string env_path = "fuzz.env";

  fuzz_alerts_class alerts(true);
  int stops = 0;
  ENV_clear_refusal();
  ENV_begin_objects();
  env_cursor_struct cur;
  cur.MAP_add = reinterpret_cast<const unsigned char*>(bytes.data());
  cur.c_use = 0;
  cur.c_max = static_cast<int>(bytes.size());
  env_sections_struct sections;
  bool read = false;
  if (!ens_stop([&] {
        read = ENV_read_sections(cur, version, kLatFile, kLonFile, env_path, &sections);
      }))
    ++stops;
  if (read) {
    for (const std::vector<env_point_struct>& list : sections.lists)
      for (const env_point_struct& p : list)
        ens_check(p.lat >= kLatFile && p.lat <= kLatFile + 1 && p.lon >= kLonFile &&
                      p.lon <= kLonFile + 1,
                  "a segment point outside the tile");
    env_tile_ctx_struct ctx;
    ctx.lat_file = kLatFile, ctx.lon_file = kLonFile, ctx.version = version;
    ctx.in_package = FUZZ_folder() + "pkg/", ctx.env_path = env_path;
    // The steps in the reader's order, each only after the one before it kept the tile.
    bool going = true;
    for (auto step : {ENV_build_objects, ENV_build_segments, ENV_load_custom_textures}) {
      if (!going) break;
      if (!ens_stop([&] { step(sections, ctx); })) {
        ++stops;
        going = false;
      } else if (ENV_refused()) {
        ens_check(ENV_refuse_reason() != nullptr && *ENV_refuse_reason() != '\0',
                  "a refusal without its reason");
        going = false;
      }
    }
    for (const io_objct_struct& o : ENV_object_instances()) {
      ens_check(o.M_ZAD >= 0 && o.M_ZAD < static_cast<int>(ENV_ZAD_to_SIM().size()),
                "a placement's model outside the tile's list");
      const int m = ENV_ZAD_to_SIM()[size_t(o.M_ZAD)];
      ens_check(m >= 0 && m < static_cast<int>(vec_mod.size()), "a model the door did not make");
      ens_check(std::isfinite(o.xyz[0]) && std::isfinite(o.xyz[1]) && std::isfinite(o.xyz[2]),
                "a placement is not finite");
    }
  }
  ens_check(alerts.count() == stops, "an alert that does not stop the read");

  // What the input built goes with it: the tile's roads and objects, the custom textures and the
  // door's record of calls (the grid stays as the start's read left it, since no step writes it
  // but the custom textures' references, which every input may set afresh).
  xdeg[0][0].road_data.Clear();
  old_cus_texes.clear();
  ENV_begin_objects();
  s.door->calls.clear();
  return 0;
}
