// The terrain path of one ZAD tile: a one-degree tile written by the composer (257 x 257 grid
// points, patches of 16 x 16 cells, two terrain definitions with border overlays on a quarter of
// the patches, all physical, airport flattening on with one airport), from mapping the file to
// the filed patches and finish_degree. Ceiling 50 ms on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/zad_load_state.h"
#include "scenery/build/zad_tile.h"
#include "tests/support/scenery_res_fake.h"
#include "tools/zad/zad_scene.h"

namespace {

// The angles are in radians, so the tile spans about 9 rad of sine northward and 7 rad of cosine
// eastward. Heights stay within 180 to 420 m; the south-west corner gives sin 0 and so 300 m.
double zbt_hills(double lat, double lon, const void*) {
  return 300.0 + 120.0 * std::sin((lat - 42.0) * 9.0) * std::cos((lon + 72.0) * 7.0);
}

// One airport: a 3 x 2 km box at 350 m near the tile's centre.
float g_apt_box[4];
// The box is held as min x, min z, max x, max z with inclusive edges; a point outside it gets -1
// instead of a height.
float zbt_airport(d3_struct* geo) {
  const float x = geo->xyz[0], z = geo->xyz[2];
  return x >= g_apt_box[0] && x <= g_apt_box[2] && z >= g_apt_box[1] && z <= g_apt_box[3] ? 350.0f
                                                                                          : -1.0f;
}
void zbt_edge(int, int, d3_struct*, d3_struct*, int) {}

struct zbt_setup_struct {
  std::string root, pkg;
  scenery_res_fake_class* door = nullptr;
  // The bound settings view keeps pointers to these two, so the object must stay alive and in
  // place while tiles load.
  int flat = 1, vram = 0;
  scn_settings_struct view;

  zbt_setup_struct() {
    namespace fs = std::filesystem;
    // The trailing slash matters, because later paths are made by plain concatenation.
    root = (fs::temp_directory_path() / "corvessa_bench_zad_terrain").string() + "/";
    // Leftovers of an earlier run would otherwise stay in the package.
    fs::remove_all(root);
    APP_set_paths(root);
    pkg = root + "Custom Scenery/bench/";
    // The parent folders come first, since an ofstream does not create them.
    auto put = [&](const std::string& rel, const std::string& bytes) {
      fs::create_directories(fs::path(pkg + rel).parent_path());
      std::ofstream(pkg + rel, std::ios::binary) << bytes;
    };
    put("terrain/grass.ter", "I\n800\nTERRAIN\nBASE_TEX grass.png\nBORDER_TEX grass_mask.png\n");
    put("terrain/rock.ter",
        "I\n800\nTERRAIN\nBASE_TEX rock.png\nCOMPOSITE_TEX rock_c.png\nBORDER_TEX rock_mask.png\n");
    zad_scene_struct s;
    s.lat_sw = 42;
    s.lon_sw = -72;
    s.height_m = zbt_hills;
    // 257 points give 256 cells a side, hence 16 x 16 patches of 16 cells.
    s.grid = 257;
    s.patch_cells = 16;
    s.terrain = {"terrain/grass.ter", "terrain/rock.ter"};
    // A checkerboard of 4 x 4 patch blocks: patch (5, 2) gives 1 + 0, so rock.
    s.terrain_of = [](int prow, int pcol, const void*) { return (prow / 4 + pcol / 4) % 2; };
    // Both indices even picks 64 of the 256 patches; -1 means no overlay.
    s.overlay_of = [](int prow, int pcol, const void*) { return prow % 2 == 0 && pcol % 2 == 0 ? 1 : -1; };
    s.tex_coords = true;
    put("Earth nav data/" + ZADS_TileRelativePath(42, -72), ZADS_ComposeTile(s).bytes);

    app_program = PROG_AVIORNA;
    env.planet = 0;
    env.lat_sou = 42.0f;
    env.lon_wes = -72.0f;
    con.planet_rad = 6378145.0f;
    ren.num_tex_units = 4;
    // The fixed seed fills the table identically on every run. Values span 0 to 0.9999, never 1:
    // the first seed becomes 2745024, whose high bits give 41, so about 0.00125.
    unsigned int seed = 1;
    for (float& r : randrat) {
      seed = seed * 214013u + 2531011u;
      r = static_cast<float>((seed >> 16) & 0x7fff) * 0.9999f / 32767.0f;
    }
    door = new scenery_res_fake_class();
    door->find_all = true;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, 42.5, -71.5, 0.0);
    g_apt_box[0] = static_cast<float>(x) - 1500.0f;
    g_apt_box[1] = static_cast<float>(z) - 1000.0f;
    g_apt_box[2] = static_cast<float>(x) + 1500.0f;
    g_apt_box[3] = static_cast<float>(z) + 1000.0f;
    // Static, so the table outlives this constructor.
    static const zad_region_services_struct services = {zbt_airport, zbt_edge};
    ZAD_set_region_services(&services);
    view.store_geo_in_VRAM = &vram;
    view.flat_airports = &flat;
    SCN_bind_settings(view);
  }
};

void BM_ZadTileTerrain(benchmark::State& state) {
  // The library may call this function several times; a static builds the files once, outside the
  // timed loop.
  static zbt_setup_struct setup;
  xdeg_struct& d = xdeg[0][0];
  for (auto _ : state) {
    const int loaded = read_ZAD_file(42, 0, -72, 0, setup.pkg);
    finish_degree(d);
    if (!loaded) state.SkipWithError("the tile did not load");
    // Emptying the tile is untimed, yet needed so that each pass loads from the same state.
    state.PauseTiming();
    clear_degree(d);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ZadTileTerrain)->Unit(benchmark::kMillisecond);

}  // namespace
