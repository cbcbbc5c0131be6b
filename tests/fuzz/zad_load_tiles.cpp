// The ZAD tile loader fuzz target's seed tiles.
#include <cmath>

#include "tests/fuzz/zad_load.h"
#include "tools/zad/zad_scene.h"

// Composes nine tiles in a fixed order and returns their bytes. The first four place nothing and
// step through the terrain options, one of them with a network table. The fifth is a full scene,
// and each later tile comes from a copy of it with one thing changed, so a refusal has a single
// cause.
std::vector<std::string> ZAD_load_seed_tiles() {
  std::vector<std::string> out;
  // The product stays within -1 to 1, so heights run from 10 to 110 m.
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
    // A two by two block of patches yields 0, 1, 2 and 3, one for each entry of the terrain table.
    s.terrain_of = [](int prow, int pcol, const void*) { return (prow + 2 * pcol) % 4; };
    s.overlay_of = [](int prow, int pcol, const void*) { return prow == pcol ? 0 : -1; };
    s.creation_agent = variant == 2 ? "another" : "";
    out.push_back(ZADS_ComposeTile(s).bytes);
  }

  // Every kind: objects, roads sharing a junction, a facade, a forest with a hole; then the same
  // without terrain, and the refusals (an object and a polygon definition past their tables, a
  // road node past the graph's limit).
  zad_scene_struct s;
  s.lat_sw = 42;
  s.lon_sw = -72;
  s.height_m = hill;
  s.grid = 9;
  s.patch_cells = 4;
  s.terrain = kZadLoadTerrain;
  s.objects = kZadLoadObjects;
  s.polygons = kZadLoadPolygons;
  s.networks = kZadLoadNetworks;
  // The last one, i = 11, lands at -71.13, 42.76, still inside the tile.
  for (int i = 0; i < 12; ++i) s.placed.push_back({0, -71.9 + 0.07 * i, 42.1 + 0.06 * i, 30.0 * i});
  // Both chains end or start on node 2 at the same position, which makes the junction; 1 and 30
  // are the road types roads.net defines.
  s.chains.push_back({0, 1, {{-71.8, 42.5, 70, 1}, {-71.7, 42.52, 72, 0}, {-71.6, 42.5, 75, 2}}});
  s.chains.push_back({0, 30, {{-71.6, 42.5, 75, 2}, {-71.5, 42.6, 80, 3}, {-71.4, 42.6, 80, 0}}});
  auto square = [](double lon, double lat, double d) {
    return std::vector<std::pair<double, double>>{{lon, lat}, {lon + d, lat}, {lon + d, lat + d}, {lon, lat + d}};
  };
  s.shapes.push_back({0, 40000, {square(-71.3, 42.3, 0.0005), square(-71.2, 42.3, 0.0005)}});
  // The second square lies wholly inside the first, as a hole must.
  s.shapes.push_back({1, 0, {square(-71.3, 42.7, 0.05), square(-71.29, 42.71, 0.01)}});
  out.push_back(ZADS_ComposeTile(s).bytes);
  zad_scene_struct bare = s;
  bare.terrain_patches = false;
  out.push_back(ZADS_ComposeTile(bare).bytes);
  zad_scene_struct bad = s;
  bad.placed[3].def = 5;
  out.push_back(ZADS_ComposeTile(bad).bytes);
  bad = s;
  // The polygon table has two entries, so 2 is the first index past it.
  bad.shapes[1].def = 2;
  out.push_back(ZADS_ComposeTile(bad).bytes);
  bad = s;
  bad.chains[1].points[1].node = 4000000;
  out.push_back(ZADS_ComposeTile(bad).bytes);
  return out;
}
