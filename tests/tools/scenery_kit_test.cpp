// The default scenery's tiles: which tiles the kit writes and where, every generated tile loading
// whole with level airports, agreeing seams and the open sea, and the kit's checks naming a
// damaged tile.
#include "tools/datagen/scenery_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/helpers.h"
#include "core/nav_data_struct.h"
#include "tests/support/test_support.h"
#include "tests/support/zad/zad_recorder.h"
#include "tools/zad/zad_scene.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/terrain_gen.h"

namespace {

const char* const kPackageFolder = "Resources/default scenery";

std::string faults_of(const std::string& tree, const datagen_tile_struct& t) {
  const datagen_file_struct* f = DATAGEN_find_file(DATAGEN_scenery_tile_path(t));
  if (!f) return "no file-table row";
  std::vector<std::string> faults;
  DATAGEN_verify_scenery_tile(tree, *f, &faults);
  std::string all;
  for (const std::string& s : faults) all += s + "\n";
  return all;
}

const datagen_tile_struct* tile_at(int planet, int lat, int lon) {
  for (const datagen_tile_struct& t : DATAGEN_scenery_tiles())
    if (t.planet == planet && t.lat_sw == lat && t.lon_sw == lon) return &t;
  return nullptr;
}

TEST(SceneryKit, WritesBothStartRegionsAndTheEarthRingUnderTheLoadersNames) {
  const std::vector<datagen_tile_struct>& tiles = DATAGEN_scenery_tiles();
  std::set<std::pair<int, int>> earth, mars;
  for (const datagen_tile_struct& t : tiles) {
    EXPECT_EQ(t.grid, t.planet == 1 ? 129 : 257);
    (t.planet == 1 ? mars : earth).insert({t.lat_sw, t.lon_sw});
    EXPECT_NE(DATAGEN_find_file(DATAGEN_scenery_tile_path(t)), nullptr);
  }
  EXPECT_EQ(earth.size(), 20u);
  EXPECT_EQ(mars.size(), 54u);
  for (int lat = 32; lat <= 35; ++lat)
    for (int lon = -120; lon <= -116; ++lon) EXPECT_TRUE(earth.count({lat, lon})) << lat << lon;
  for (int lat = -8; lat <= -3; ++lat)
    for (int lon = 133; lon <= 141; ++lon) EXPECT_TRUE(mars.count({lat, lon})) << lat << lon;
  // The start region comes first, so the tile that writes the content files is one of it.
  for (int i = 0; i < 6; ++i) {
    EXPECT_GE(tiles[static_cast<size_t>(i)].lat_sw, 33);
    EXPECT_GE(tiles[static_cast<size_t>(i)].lon_sw, -119);
  }

  const struct {
    datagen_tile_struct tile;
    const char* path;
  } names[] = {
      {{0, 34, -118, 257}, "Earth nav data:+30-120:+34-118.zad"},
      {{0, 32, -120, 257}, "Earth nav data:+30-120:+32-120.zad"},
      {{1, -8, 133, 129}, "Mars nav data:-10+130:-08+133.zad"},
      {{1, -3, 141, 129}, "Mars nav data:-10+140:-03+141.zad"},
  };
  for (const auto& n : names) {
    EXPECT_EQ(DATAGEN_scenery_tile_path(n.tile), DATAGEN_default_package() + n.path);
    std::string loader;
    return_latlon_str_ENV(n.tile.lat_sw, n.tile.lon_sw, &loader);
    for (char& c : loader)
      if (c == '\\') c = ':';
    EXPECT_NE(std::string(n.path).find(loader), std::string::npos) << loader;
  }
}

// The whole set once: each tile through the kit's own checks, on a copy of the package.
TEST(SceneryKit, EveryGeneratedTileLoadsWholeLevelAndSeamless) {
  temp_folder_class tmp;
  const std::string tree = TEST_copy_generated_folders(tmp / "tree", {kPackageFolder});
  ASSERT_FALSE(tree.empty());
  // No tile delivers more vertices than the tile benchmark's 257-point tile of 16-cell patches
  // with a border overlay on a quarter of them.
  const uint64_t bench_vertices = 256 * 16 * 34 + 64 * 16 * 34;
  for (const datagen_tile_struct& t : DATAGEN_scenery_tiles()) {
    SCOPED_TRACE(DATAGEN_scenery_tile_path(t));
    EXPECT_EQ(faults_of(tree, t), "");
    zad_recorder_class counter(ZADR_COUNT);
    ASSERT_EQ(counter.Decode(TEST_read_file(DATAGEN_tree_path(tree, DATAGEN_scenery_tile_path(t)))), 0);
    EXPECT_LE(counter.counts[ZADR_AddPatchVertex], bench_vertices);
  }
}

// The composer's tile over a changed ground, with the kit's own definitions.
std::string changed_tile(const datagen_tile_struct& t, double (*height)(double, double, const void*),
                         const std::string& terrain) {
  zad_scene_struct s;
  s.lat_sw = t.lat_sw;
  s.lon_sw = t.lon_sw;
  s.grid = 65;
  s.patch_cells = 8;
  s.height_m = height;
  s.terrain = {terrain};
  s.elevation_bottom_m = -64.0;
  s.elevation_top_m = -64.0 + 65535.0 / 16.0;
  return ZADS_ComposeTile(s).bytes;
}

TEST(SceneryKit, ChecksNameARaisedAirportASeamAMissingDefinitionAndLandInTheSea) {
  temp_folder_class tmp;
  const std::string tree = TEST_copy_generated_folders(tmp / "tree", {kPackageFolder});
  ASSERT_FALSE(tree.empty());
  auto put = [&](const datagen_tile_struct& t, const std::string& bytes) {
    TEST_write_file(DATAGEN_tree_path(tree, DATAGEN_scenery_tile_path(t)), bytes);
  };
  const datagen_tile_struct& ksbd = *tile_at(0, 34, -118);
  const datagen_tile_struct& sea = *tile_at(0, 33, -119);
  const datagen_tile_struct& east = *tile_at(0, 33, -117);
  // KSBD's ground raised by 30 m: the runway no longer lies at the airport's elevation, and the
  // raised tile's edges part from its neighbours'.
  put(ksbd, changed_tile(ksbd, [](double lat, double lon, const void*) {
        return TERRAIN_height(0, lat, lon) + 30.0;
      }, DATAGEN_land_use_definition(TUSE_GRASS)));
  // Grass at sea level over the whole sea tile.
  put(sea, changed_tile(sea, [](double, double, const void*) { return 0.0; },
                        DATAGEN_land_use_definition(TUSE_GRASS)));
  // A definition the package does not hold.
  put(east, changed_tile(east, [](double lat, double lon, const void*) {
        return TERRAIN_height(0, lat, lon);
      }, "lib/terrain/no_such_ground.ter"));

  const std::string raised = faults_of(tree, ksbd);
  EXPECT_NE(raised.find("KSBD's runway midpoint lies at"), std::string::npos) << raised;
  EXPECT_NE(raised.find("of the seam with"), std::string::npos) << raised;
  const std::string wet = faults_of(tree, sea);
  EXPECT_NE(wet.find("inner sea west of 118.55 W are not water"), std::string::npos) << wet;
  const std::string missing = faults_of(tree, east);
  EXPECT_NE(missing.find("no_such_ground.ter"), std::string::npos) << missing;
  // Its neighbour to the west, unchanged, sees the seam with the changed tile part.
  const std::string west = faults_of(tree, *tile_at(0, 34, -119));
  EXPECT_NE(west.find("+34-118.zad disagree"), std::string::npos) << west;
}

// Small tiles made the same way keep the kit's rules: the same corner heights as the full tile
// at shared grid points, and no land use outside the planet's definitions.
TEST(SceneryKit, EarthTilesNameOnlyEarthGroundAndMarsOnlyMarsGround) {
  for (const datagen_tile_struct& t : {*tile_at(0, 33, -119), *tile_at(1, -8, 133)}) {
    const std::string bytes = DATAGEN_scenery_tile_bytes(t, 17, false);
    ASSERT_FALSE(bytes.empty());
    const bool mars = t.planet == 1;
    for (const char* name : {"terrain_Water", "grass", "town"})
      EXPECT_EQ(bytes.find(name) != std::string::npos && mars, false) << name;
    for (const char* name : {"mars_sand", "mars_dust", "mars_rock"})
      EXPECT_EQ(bytes.find(name) != std::string::npos && !mars, false) << name;
  }
  EXPECT_NE(DATAGEN_scenery_tile_bytes(*tile_at(0, 33, -119), 17, false).find("terrain_Water"),
            std::string::npos);
}

}  // namespace
