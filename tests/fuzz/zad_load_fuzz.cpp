// Fuzz target of the ZAD tile loader's terrain path: the input as the tile (42, -72) of a package
// whose files the tile's definitions may name, loaded through read_ZAD_file with a door that finds
// and loads every image and object. A definition the package lacks is the loader's contract alert
// (a fatal alert in the program); any other alert is a finding. After each load the tile is
// finished and cleared: a loaded tile must answer finite heights, a failed one must be empty, and
// the leak checker sees whatever a read left behind.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "core/geo_convert.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/zad_load_state.h"
#include "scenery/build/zad_tile.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/zad_load.h"
#include "tests/support/scenery_res_fake.h"
#include "tests/support/zad/zad_scene.h"

int app_program = PROG_AVIORNA;

namespace {

void zl_check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "zad load fuzz: %s\n", what);
    std::abort();
  }
}

void zl_put(const std::string& rel, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(FUZZ_folder() + rel).parent_path());
  FUZZ_write(rel, bytes);
}

std::string zl_setup() {
  app_path = FUZZ_folder();
  env.planet = 0;
  env.lat_sou = 42.0f;
  env.lon_wes = -72.0f;
  env.reg_x1_mtr = env.reg_z1_mtr = -1.0e6f;
  env.reg_x2_mtr = env.reg_z2_mtr = 1.0e6f;
  con.planet_rad = 6378145.0f;
  ren.num_tex_units = 4;
  // A tile may announce millions of vertices in a few bytes; a lower limit reaches the refusal
  // as surely and keeps every input fast.
  ZAD_SetVertexLimit(65536);
  unsigned int seed = 1;
  for (float& r : randrat) {
    seed = seed * 214013u + 2531011u;
    r = static_cast<float>((seed >> 16) & 0x7fff) * 0.9999f / 32767.0f;
  }
  zl_put("pkg/terrain/grass.ter",
         "I\n800\nTERRAIN\nBASE_TEX grass.png\nCOMPOSITE_TEX c.png\nBORDER_TEX m.png\n");
  zl_put("pkg/terrain/grass.png", "png");
  zl_put("pkg/objects/o.obj", "obj");
  zl_put("pkg/facades/f.fac", "A\n800\nFACADE\nTEXTURE wall.png\n");
  zl_put("pkg/roads/roads.net", "I\n800\nROADS\n");
  std::filesystem::create_directories(FUZZ_folder() + "pkg/Earth nav data/+40-080");
  auto* door = new scenery_res_fake_class();
  door->find_all = true;
  return FUZZ_folder() + "pkg/";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string pkg = zl_setup();
  FUZZ_memory_file("pkg/Earth nav data/+40-080/+42-072.zad",
                   std::string(reinterpret_cast<const char*>(data), size));
  xdeg_struct& d = xdeg[0][0];
  int loaded = 0;
  {
    fuzz_alerts_class alerts(true);
    const bool no_alert = FUZZ_run_reader([&] { loaded = read_ZAD_file(42, 0, -72, 0, pkg); });
    if (no_alert) zl_check(alerts.count() == 0, "an alert outside the contract");
  }
  if (!loaded) {
    zl_check(d.tex_layers.empty() && d.ytest_buckets.Empty(), "a failed load left terrain");
  } else {
    finish_degree(d);
    for (double f : {0.1, 0.37, 0.5, 0.81}) {
      double x, y, z;
      xdob_xyz_with_latlonel(&x, &y, &z, 42.0 + f, -72.0 + 1.0 - f, 0.0);
      zl_check(std::isfinite(return_terrain_y(static_cast<float>(x), static_cast<float>(z), 26)),
               "height");
    }
  }
  clear_degree(d);
  return 0;
}
