// The default scenery's content: its files written into a package of their own and read back,
// damaged one way at a time; and what each Earth tile is given above its ground.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tools/zad/zad_scene.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_content.h"
#include "tools/datagen/terrain_gen.h"

namespace {

// No faults give an empty string, so comparing with "" both tests for a clean result and prints
// the faults when there are some.
std::string sc_t_joined(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += s + "\n";
  return out;
}

// Both texts must occur in the same fault, not spread over two. An empty text is found in any
// string, so a case can ask for the file's name alone.
bool sc_t_mentions(const std::vector<std::string>& faults, const std::string& file, const std::string& what) {
  for (const std::string& f : faults)
    if (f.find(file) != std::string::npos && f.find(what) != std::string::npos) return true;
  return false;
}

TEST(DatagenSceneryContent, FilesReadBackThroughTheProgramsReaders) {
  temp_folder_class tmp;
  const std::string pkg = tmp / "pkg/";
  ASSERT_EQ(DATAGEN_write_scenery_content(pkg), "");
  EXPECT_EQ(sc_t_joined(DATAGEN_check_scenery_content(pkg)), "");

  // Every virtual path the tiles and the navaid drawing name is exported once, into a file.
  std::map<std::string, int> exported;
  // Counting instead of collecting shows both errors: a path exported twice reads 2, and one not
  // exported reads 0, since looking it up creates a zero entry.
  for (const datagen_export_struct& e : DATAGEN_library_exports()) ++exported[e.virtual_path];
  for (const char* v : {DATAGEN_TOWER_OBJ, DATAGEN_HANGAR_OBJ, DATAGEN_TERMINAL_OBJ, DATAGEN_FUEL_TANKS_OBJ,
                        DATAGEN_WATER_TOWER_OBJ, DATAGEN_RADIO_MAST_OBJ, DATAGEN_SHED_OBJ, DATAGEN_HOUSE_FAC,
                        DATAGEN_OFFICE_FAC, DATAGEN_TERMINAL_FAC, DATAGEN_FOREST_FOR, DATAGEN_ROADS_NET,
                        "lib/airport/NAVAIDS/NDB_1.obj", "lib/airport/NAVAIDS/NDB_2.obj",
                        "lib/airport/NAVAIDS/NDB_3.obj", "lib/airport/NAVAIDS/VOR.obj",
                        "lib/airport/NAVAIDS/ILS.obj", "lib/airport/NAVAIDS/glideslope.obj",
                        "lib/airport/NAVAIDS/Marker1.obj", "lib/airport/NAVAIDS/Marker2.obj"})
    EXPECT_EQ(exported[v], 1) << v;

  // The mast's lights flash: negative colours.
  const std::string mast = DATAGEN_scenery_content_bytes("objects/radio_mast.obj");
  EXPECT_NE(mast.find("light\n0 121 0 -10 0 0"), std::string::npos) << mast;

  // Two writes give the same bytes.
  const std::string again = tmp / "again/";
  // The second write goes to its own folder, so the comparison is between two separate runs of the
  // generator and not a file with itself.
  ASSERT_EQ(DATAGEN_write_scenery_content(again), "");
  for (const datagen_content_file_struct& f : DATAGEN_scenery_content_files())
    EXPECT_EQ(TEST_read_file(pkg + f.package_path), TEST_read_file(again + f.package_path)) << f.package_path;
}

TEST(DatagenSceneryContent, TheTreesPackageResolvesEveryRowTheTilesName) {
  temp_folder_class tmp;
  const std::string tree = tmp / "tree";
  ASSERT_EQ(DATAGEN_make_scenery_content(tree), "");
  const std::string pkg = DATAGEN_tree_path(tree, DATAGEN_default_package());
  // The tiles also name the road network, so its definition has to lie in the package before the
  // check; the end of this test shows the error its absence gives.
  TEST_write_file(pkg + DATAGEN_ROAD_NET, DATAGEN_road_net_bytes());
  std::vector<std::string> errors;
  DATAGEN_verify_scenery_content(tree, errors);
  EXPECT_EQ(sc_t_joined(errors), "");
  // Every row of the content exports a file that is there.
  for (const datagen_export_struct& e : DATAGEN_library_exports())
    if (e.virtual_path.rfind("lib/corvessa/", 0) == 0 || e.virtual_path.rfind("lib/airport/NAVAIDS/", 0) == 0)
      EXPECT_TRUE(std::filesystem::is_regular_file(pkg + e.package_path)) << e.virtual_path;

  // Without the road network, the tiles would name a missing definition.
  std::filesystem::remove(pkg + DATAGEN_ROAD_NET);
  errors.clear();
  DATAGEN_verify_scenery_content(tree, errors);
  EXPECT_TRUE(sc_t_mentions(errors, DATAGEN_ROAD_NET, "missing")) << sc_t_joined(errors);
}

TEST(DatagenSceneryContent, DamagedFilesAreNamed) {
  // The damaged file and the file named in the fault can differ: removing a facade's picture is
  // reported against the facade, and a changed tree object against the forest that lists it.
  struct damage_case {
    const char* name;
    const char* file;     // inside the package
    const char* replace;  // text to replace in it (empty: remove the file)
    const char* with;
    const char* fault;    // the file the fault names and what it says
    const char* says;
  };
  const damage_case cases[] = {
      {"facade header", "facades/house.fac", "FACADE", "FACADE_X", "facades/house.fac", "refuses its header"},
      {"facade texture gone", "facades/office.png", "", "", "facades/office.fac", "not beside it"},
      {"trees of two textures", "forests/tree_2.obj", "trees  // texture", "other  // texture",
       "forests/trees.for", "doesn't match"},
      {"trees too close", "forests/trees.for", "X_SPACE 24", "X_SPACE 10", "forests/trees.for", "closer than 20 m"},
      {"forest header", "forests/trees.for", "800", "700", "forests/trees.for", "refuses its header"},
      {"object damaged", "objects/hangar.obj", "700 version", "900 version", "objects/hangar.obj", ""},
      {"navaid object gone", "lib/airport/NAVAIDS/VOR.obj", "", "", "lib/airport/NAVAIDS/VOR.obj", "missing"},
  };
  for (const damage_case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps one damage from showing up in the next.
    temp_folder_class tmp;
    const std::string pkg = tmp / "pkg/";
    ASSERT_EQ(DATAGEN_write_scenery_content(pkg), "");
    const std::string path = pkg + c.file;
    if (std::string(c.replace).empty()) {
      std::filesystem::remove(path);
    } else {
      std::string text = TEST_read_file(path);
      // Only the first occurrence is changed. The assertion stops a case whose text is no longer
      // in the generated file, which would otherwise go on with a bad position.
      const size_t at = text.find(c.replace);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, std::string(c.replace).size(), c.with);
      TEST_write_file(path, text);
    }
    // The other tree's texture exists, so only the mismatch is at fault.
    std::filesystem::copy_file(pkg + "forests/trees.png", pkg + "forests/other.png");
    const std::vector<std::string> faults = DATAGEN_check_scenery_content(pkg);
    EXPECT_TRUE(sc_t_mentions(faults, c.fault, c.says)) << sc_t_joined(faults);
    // The damage must not spill over: every fault has to mention either the damaged file or the
    // one expected to report it.
    for (const std::string& f : faults)
      EXPECT_TRUE(f.find(c.fault) != std::string::npos || f.find(c.file) != std::string::npos)
          << "a fault of another file: " << f;
  }
}

// ---- the tiles ------------------------------------------------------------------------------------

double sc_t_height(double lat, double lon, const void*) { return TERRAIN_height(0, lat, lon); }

// Sets only the south-west corner and the height function, then lets the generator fill in the
// objects, polygons and chains.
zad_scene_struct sc_t_tile(int lat, int lon, int planet = 0) {
  zad_scene_struct s;
  s.lat_sw = lat;
  s.lon_sw = lon;
  s.height_m = sc_t_height;
  DATAGEN_scenery_tile_content(planet, s);
  return s;
}

// Shoelace formula on a ring of (longitude, latitude) pairs in degrees, which must not be empty.
// Longitude is shortened by the cosine of the first point's latitude, close enough for small
// rings. At 34 degrees a square of 0.004 degrees is about 0.369 by 0.445 km, or 0.164 square km.
// The absolute value makes the direction of the ring irrelevant.
double sc_t_area_km2(const std::vector<std::pair<double, double>>& ring) {
  double a = 0.0;
  const double lat0 = ring[0].second;
  const double mx = 111.3195 * std::cos(lat0 * M_PI / 180.0), my = 111.3195;
  for (size_t i = 0; i < ring.size(); ++i) {
    const auto& p = ring[i];
    // The remainder brings the last point back to the first, so the ring need not repeat its
    // starting point.
    const auto& q = ring[(i + 1) % ring.size()];
    a += (p.first * mx) * (q.second * my) - (q.first * mx) * (p.second * my);
  }
  return std::fabs(a) / 2.0;
}

TEST(DatagenSceneryContent, TheAirportTileHoldsTheTownRoadsAndForests) {
  const zad_scene_struct s = sc_t_tile(34, -118);
  ASSERT_FALSE(s.objects.empty());
  int town = 0, forests = 0;
  for (const zad_scene_polygon_struct& p : s.shapes) {
    // One winding means an outline without holes, so looking at the first winding covers the whole
    // shape.
    ASSERT_EQ(p.windings.size(), 1u);
    const auto& ring = p.windings[0];
    const std::string def = s.polygons.at(static_cast<size_t>(p.def));
    for (const auto& [lon, lat] : ring) {
      // The bounds are strict: a point exactly on the tile's edge fails too.
      ASSERT_GT(lon, -118.0);
      ASSERT_LT(lon, -117.0);
      ASSERT_GT(lat, 34.0);
      ASSERT_LT(lat, 35.0);
    }
    // Forests are sorted out before the town test, so a forest standing in the town fails the
    // ground check below instead of being counted as a building.
    if (def == DATAGEN_FOREST_FOR) {
      ++forests;
      EXPECT_LE(sc_t_area_km2(ring), 0.25);
      for (const auto& [lon, lat] : ring) {
        const terrain_point_struct g = TERRAIN_point(0, lat, lon);
        // Tests the ring's corners only; ground inside the ring is not sampled.
        EXPECT_FALSE(g.wet || g.flat || TERRAIN_in_town(lat, lon));
        EXPECT_GE(g.height, 400.0);
        EXPECT_LE(g.height, 1800.0);
      }
    } else if (TERRAIN_in_town(ring[0].second, ring[0].first)) {
      // A shape belongs to the town by its first corner. Rings store longitude first while the
      // terrain functions take latitude first, hence the swapped order in the call. Shapes that
      // are neither forest nor town are not counted.
      ++town;
      EXPECT_GT(p.param, 0);
    }
  }
  EXPECT_GE(town, 200);
  EXPECT_LE(town, 280);
  EXPECT_GT(forests, 0);
  EXPECT_LE(forests, 40);

  // Chains: short enough for the tile, points on the height field, each junction in one place.
  std::map<uint32_t, std::pair<double, double>> nodes;
  std::set<int> subtypes;
  for (const zad_scene_chain_struct& c : s.chains) {
    subtypes.insert(c.subtype);
    ASSERT_GE(c.points.size(), 2u);
    ASSERT_LE(c.points.size(), 255u);
    // Node 0 marks a point that only bends the road, so both ends of a chain need a number of
    // their own.
    EXPECT_NE(c.points.front().node, 0u);
    EXPECT_NE(c.points.back().node, 0u);
    for (const zad_scene_road_point_struct& p : c.points) {
      // Ground below sea level is lifted to 0: where the height field gives -12 m, the road point
      // must be at 0.
      EXPECT_NEAR(p.ele, std::max(0.0, TERRAIN_height(0, p.lat, p.lon)), 1e-6);
      if (p.node == 0) continue;
      // Inserting leaves an existing entry alone, so the first chain to use a node fixes its
      // place. Later chains must give exactly the same coordinates, with no tolerance, or the
      // roads would not meet in one point.
      auto [it, fresh] = nodes.insert({p.node, {p.lat, p.lon}});
      if (!fresh) {
        EXPECT_EQ(it->second.first, p.lat) << p.node;
        EXPECT_EQ(it->second.second, p.lon) << p.node;
      }
    }
  }
  // Comparing whole sets catches a missing kind of chain as well as an unexpected one.
  EXPECT_EQ(subtypes, (std::set<int>{2, 30, 54})) << "highway, streets, power line";

  // The mast stands on the ridge, above the airport and the town.
  double mlat, mlon;
  DATAGEN_radio_mast_position(&mlat, &mlon);
  EXPECT_GT(TERRAIN_height(0, mlat, mlon), 1500.0);
  bool mast = false;
  for (const zad_scene_object_struct& o : s.placed) {
    mast = mast || s.objects.at(static_cast<size_t>(o.def)) == DATAGEN_RADIO_MAST_OBJ;
    // The range is half open: a full turn has to be written as 0, not 360.
    EXPECT_GE(o.rotation, 0.0);
    EXPECT_LT(o.rotation, 360.0);
  }
  EXPECT_TRUE(mast);
}

TEST(DatagenSceneryContent, OtherTilesSeaAndMars) {
  // A ring tile on land: villages and forests, no airport buildings.
  const zad_scene_struct land = sc_t_tile(33, -117);
  EXPECT_FALSE(land.shapes.empty());
  for (const zad_scene_object_struct& o : land.placed)
    EXPECT_EQ(land.objects.at(static_cast<size_t>(o.def)), DATAGEN_SHED_OBJ);
  // All sea, and Mars: nothing at all.
  for (const zad_scene_struct& s : {sc_t_tile(34, -120), sc_t_tile(-8, 133, 1)}) {
    // Object, polygon and network names are checked as well as the placed items, so a tile that
    // lists definitions without using them fails too.
    EXPECT_TRUE(s.objects.empty() && s.polygons.empty() && s.networks.empty());
    EXPECT_TRUE(s.placed.empty() && s.shapes.empty() && s.chains.empty());
  }
  // The same tile twice is the same content.
  const zad_scene_struct a = sc_t_tile(34, -118), b = sc_t_tile(34, -118);
  // Compares the composed bytes, so a difference in order or in any value the composer writes
  // shows up without comparing the scenes field by field.
  EXPECT_EQ(ZADS_ComposeTile(a).bytes, ZADS_ComposeTile(b).bytes);
}

}  // namespace
