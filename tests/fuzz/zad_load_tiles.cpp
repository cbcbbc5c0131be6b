// The ZAD tile loader fuzz target's seed tiles.
#include <cmath>

#include "tests/fuzz/zad_load.h"
#include "tests/support/zad/zad_scene.h"

std::vector<std::string> ZAD_load_seed_tiles() {
  std::vector<std::string> out;
  auto hill = [](double lat, double lon, const void*) {
    return 50.0 * std::sin((lat - 42.0) * 6.0) * std::cos((lon + 72.0) * 5.0) + 60.0;
  };
  for (int variant = 0; variant < 4; ++variant) {
    zad_scene_struct s;
    s.lat_sw = 42;
    s.lon_sw = -72;
    s.height_m = hill;
    s.grid = variant == 3 ? 5 : 9;
    s.patch_cells = 4;
    s.terrain = kZadLoadTerrain;
    s.objects = kZadLoadObjects;
    s.polygons = kZadLoadPolygons;
    s.networks = variant == 1 ? kZadLoadNetworks : std::vector<std::string>{};
    s.tex_coords = variant >= 1;
    s.blend_level = variant >= 2;
    s.terrain_of = [](int prow, int pcol, const void*) { return (prow + 2 * pcol) % 4; };
    s.overlay_of = [](int prow, int pcol, const void*) { return prow == pcol ? 0 : -1; };
    s.creation_agent = variant == 2 ? "another" : "";
    out.push_back(ZADS_ComposeTile(s).bytes);
  }
  return out;
}
