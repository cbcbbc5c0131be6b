// The first regions of both planets from the generated default package, loaded tile by tile as
// the region load does: every tile from the package, the airports on level ground at their
// elevations with airport flattening on or off, the open sea of the Earth start region wet at
// 0 m with dry land east of the coast, the ships placed on that sea, and no water on Mars.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/scn_struct.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/world/region_shift.h"
#include "render/ship_motion.h"
#include "scenery/build/env_grids.h"
#include "scenery/build/region_load.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/zad_tile.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/io_locate.h"
#include "tests/scenery/build/region_fixture.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/env/env_writer.h"
#include "tests/support/ground_probe.h"
#include "tests/support/scenery_res_fake.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_kit.h"
#include "tools/datagen/terrain_gen.h"

namespace {

using region_fixture::RegionTest;

constexpr int kSlot = 26;  // a terrain-only cache slot

struct dsr_loads_struct {
  int tried = 0, loaded = 0;
};
dsr_loads_struct* g_dsr_loads = nullptr;

int dsr_counting_zad(int lat_file, int lat_os, int lon_file, int lon_os, const std::string& pkg) {
  const int got = read_ZAD_file(lat_file, lat_os, lon_file, lon_os, pkg);
  g_dsr_loads->tried += 1;
  g_dsr_loads->loaded += got;
  return got;
}

// One copy per test program of what a region load reads: the package's library, definitions and
// both planets' tiles, and the airport files, beside nothing else.
class DefaultSceneryRegion : public RegionTest {
 protected:
  static void SetUpTestSuite() {
    root_ = new temp_folder_class();
    TEST_copy_generated_folders(root_->path(), {TEST_SCENERY_FOLDER, "Resources/Earth nav data",
                                                "Resources/Mars nav data",
                                                "Resources/bitmaps/terrain"});
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  void SetUp() override {
    RegionTest::SetUp();
    scope_ = std::make_unique<scenery_io_scope_class>(root_->path());
    std::copy(std::begin(randrat), std::end(randrat), saved_rat_.begin());
    // The ratios as start-up makes them.
    unsigned int seed = 1;
    for (float& r : randrat) {
      seed = seed * 214013u + 2531011u;
      r = static_cast<float>((seed >> 16) & 0x7fff) * 0.9999f / 32767.0f;
    }
    ren.num_tex_units = 4;
    g_dsr_loads = &loads_;
    REGION_set_readers({dsr_counting_zad, nullptr});
  }
  void TearDown() override {
    g_dsr_loads = nullptr;
    region_fixture::clear_all_tiles();
    SCN_reset_settings();
    std::copy(saved_rat_.begin(), saved_rat_.end(), std::begin(randrat));
    scope_.reset();
    RegionTest::TearDown();
  }

  // The start region of `planet` at the start-up's densities (1) with flattening as given.
  void load_region(int planet, int lat_sou, int lon_wes, int flatten) {
    region_fixture::clear_all_tiles();
    TERRAIN_set_region(planet, static_cast<float>(lat_sou), static_cast<float>(lon_wes));
    ZAD_ScanSceneryFolder();
    ASSERT_EQ(scenery_packages.size(), packages_);
    // The planet's airports as the simulator reads them (elevations in metres).
    const std::string apt = TEST_read_file(root_->path() + (planet == 1 ? "Resources/Mars nav data/apt.dat"
                                                                          : "Resources/Earth nav data/apt.dat"));
    std::unordered_map<long, long> hash;
    std::string copyright;
    IO_apt_read_bytes(reinterpret_cast<const unsigned char*>(apt.data()), static_cast<long>(apt.size()),
                      APT_IO_READ, true, con.fttomtrs, &vec_apt, &hash, &copyright);
    ASSERT_FALSE(vec_apt.empty());
    flat_ = flatten;
    scn_settings_struct s;
    s.store_geo_in_VRAM = &vram_;
    s.flat_airports = &flat_;
    s.draw_objs_06 = &objs_;
    s.draw_vecs_03 = &vecs_;
    SCN_bind_settings(s);
    loads_ = {};
    start_region();
    for (int lat_os = 0; lat_os < lat_secs[planet]; ++lat_os)
      for (int lon_os = 0; lon_os < lon_secs[planet]; ++lon_os)
        IO_scene(0, lat_sou + lat_os, lat_os, lon_wes + lon_os, lon_os);
    finish_region();
  }

  // The ground's elevation above the sphere under a point.
  static float ground(double lat, double lon) { return TEST_ground_elevation(lat, lon, kSlot); }
  static int wet(double lat, double lon) { return TEST_ground_wet(lat, lon, kSlot); }

  static temp_folder_class* root_;
  std::unique_ptr<scenery_io_scope_class> scope_;
  std::array<float, 10000> saved_rat_{};
  dsr_loads_struct loads_;
  size_t packages_ = 1;  // the default package, and the custom ones a test adds
  int vram_ = 0, flat_ = 1, objs_ = 1, vecs_ = 1;
};
temp_folder_class* DefaultSceneryRegion::root_ = nullptr;

// Metres of slack for the local frame's single-precision positions, beside the elevation step.
constexpr double kFrameSlack = 0.02;

TEST_F(DefaultSceneryRegion, KsbdRegionStandsOnLevelGroundBesideTheOpenSea) {
  alert_recorder_class alerts;
  load_region(0, DATAGEN_EARTH_REGION_LAT, DATAGEN_EARTH_REGION_LON, 1);
  EXPECT_EQ(loads_.tried, 6);
  EXPECT_EQ(loads_.loaded, 6);
  const double step = DATAGEN_tile_elevation_step(0);
  EXPECT_NEAR(ground(DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON), 353.3, step + kFrameSlack);

  // A grid point on the ridge answers the height field there.
  const double lat = 34 + ((83 * 65535 + 128) / 256) / 65535.0;
  const double lon = -117 + ((6 * 65535 + 128) / 256) / 65535.0;
  const double ridge = TERRAIN_height(0, lat, lon);
  EXPECT_GT(ridge, 1200.0);
  // On the slope a centimetre of the local frame's single-precision positions moves the answer
  // by decimetres more than on the level airport.
  EXPECT_NEAR(ground(lat, lon), ridge, step + 0.25);

  const struct {
    double lat, lon;
  } sea[] = {{34.0, -118.8}, {33.1, -118.95}, {34.9, -118.6}};
  for (const auto& p : sea) {
    SCOPED_TRACE(testing::Message() << p.lat << " " << p.lon);
    EXPECT_NEAR(ground(p.lat, p.lon), 0.0, kFrameSlack);
    EXPECT_EQ(wet(p.lat, p.lon), 1);
  }
  const double east = TERRAIN_coast_lon(34.0) + 2000.0 / (111120.0 * std::cos(34.0 * M_PI / 180.0));
  EXPECT_EQ(wet(34.0, east), 0);
  EXPECT_GT(ground(34.0, east), 1.0);

  // KSBD's runways and taxiways are built on that ground.
  EXPECT_FALSE(vec_rwy_geo.empty());
  for (const alert_report_struct& a : alerts.alerts()) ADD_FAILURE() << a.lines[0] << " " << a.lines[3];
  const std::string log = scope_->take_log();
  EXPECT_EQ(log.find("Failed to find resource"), std::string::npos) << log;
  EXPECT_EQ(log.find("ZAD tile refused"), std::string::npos) << log;
}

// The generated ground is level under the airport already: flattening changes nothing there.
TEST_F(DefaultSceneryRegion, FlatteningOffLeavesTheRunwayWhereItWas) {
  load_region(0, DATAGEN_EARTH_REGION_LAT, DATAGEN_EARTH_REGION_LON, 0);
  EXPECT_EQ(loads_.loaded, 6);
  const float off = ground(DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON);
  load_region(0, DATAGEN_EARTH_REGION_LAT, DATAGEN_EARTH_REGION_LON, 1);
  const float on = ground(DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON);
  EXPECT_NEAR(off, on, DATAGEN_tile_elevation_step(0) + kFrameSlack);
  EXPECT_NEAR(off, 353.3, DATAGEN_tile_elevation_step(0) + kFrameSlack);
}

TEST_F(DefaultSceneryRegion, Mar1RegionLoadsItsFiftyFourTilesDry) {
  load_region(1, DATAGEN_MARS_REGION_LAT, DATAGEN_MARS_REGION_LON, 1);
  EXPECT_EQ(loads_.tried, 54);
  EXPECT_EQ(loads_.loaded, 54);
  EXPECT_NEAR(ground(DATAGEN_MAR1_LAT, DATAGEN_MAR1_LON), -2438.4,
              DATAGEN_tile_elevation_step(1) + kFrameSlack);
  for (double lat = -7.5; lat < -2.0; lat += 1.0)
    for (double lon = 133.5; lon < 142.0; lon += 2.0) EXPECT_EQ(wet(lat, lon), 0) << lat << " " << lon;
}

// The region load places the carrier and the frigate on the open sea inside the region's inner
// area, and both then sail ten simulated minutes off the coast without reaching the outer band,
// where they would freeze, and without running aground.
TEST_F(DefaultSceneryRegion, KsbdShipsArePlacedAtSeaAndSailTenMinutes) {
  load_region(0, DATAGEN_EARTH_REGION_LAT, DATAGEN_EARTH_REGION_LON, 1);
  const fm_hooks_struct saved_hooks = FM_hooks();
  const auto saved_scn = std::make_unique<scn_struct>(scn);
  fm_hooks_struct h = saved_hooks;
  h.region_start = start_region;
  h.region_tile = IO_scene;
  h.region_finish = finish_region;
  FM_set_hooks(h);
  ::load_region(REGION_JUMP);
  FM_set_hooks(saved_hooks);

  ship_step_inputs_struct in;
  in.region = {env.reg_x1_mtr, env.reg_x2_mtr, env.reg_z1_mtr, env.reg_z2_mtr};
  in.dt = 0.1f;
  in.wave_m = 1.0f;
  in.wet = terrain_is_wet;
  in.height = return_terrain_y;
  float start[2][2];
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    ASSERT_TRUE(SHIP_in_inner_region(in.region, env.boat_x[s], env.boat_z[s]));
    EXPECT_EQ(terrain_is_wet(env.boat_x[s], env.boat_z[s], kSlot), 1);
    start[s][0] = env.boat_x[s];
    start[s][1] = env.boat_z[s];
  }
  const int steps = 6000;  // ten minutes
  float path[2] = {0.0f, 0.0f};
  for (int i = 0; i < steps; ++i) {
    in.t = static_cast<float>(i) * in.dt;
    for (int s = 0; s < 2; ++s) {
      const float x = env.boat_x[s], z = env.boat_z[s];
      SHIP_move(s, in);
      path[s] += std::hypot(env.boat_x[s] - x, env.boat_z[s] - z);
      ASSERT_TRUE(SHIP_in_inner_region(in.region, env.boat_x[s], env.boat_z[s]))
          << "ship " << s << " froze after " << in.t << " s";
      if (i % 50 == 0)
        ASSERT_EQ(terrain_is_wet(env.boat_x[s], env.boat_z[s], kSlot), 1)
            << "ship " << s << " aground after " << in.t << " s";
    }
  }
  // Every step sailed: ten minutes at 15 and 10 m/s.
  EXPECT_NEAR(path[0], 15.0f * 600.0f, 1.0f);
  EXPECT_NEAR(path[1], 10.0f * 600.0f, 1.0f);
  EXPECT_GT(std::hypot(env.boat_x[0] - start[0][0], env.boat_z[0] - start[0][1]), 100.0f);
  scn = *saved_scn;
}

// A user's legacy tile in a custom package takes KSBD's tile: it loads with the generated
// land-use images and road network, and the other five tiles still come from the default package.
TEST_F(DefaultSceneryRegion, ALegacyTileOfACustomPackageTakesKsbdsTile) {
  const std::string package = root_->path() + "Custom Scenery/Older Scenery/";
  struct package_guard_struct {
    std::string path;
    ~package_guard_struct() { std::filesystem::remove_all(path); }
  } guard{package};
  // Grass, farmland and meadow in bands, a lake in the south-west corner, 400 m high.
  const int uses[] = {0, 8, 16};
  ENVW_write_package(ENVW_tile(0, 34, -118, [](int, int) { return 400; },
                               [&](int i, int j) { return i < 15 && j < 20 ? 15 : uses[(i / 10) % 3]; }),
                     package);
  ENV_reset_state();
  // Textures and models through a headless door; files are found by the real locator.
  scenery_res_fake_class door;
  alert_recorder_class alerts;
  packages_ = 2;
  load_region(0, DATAGEN_EARTH_REGION_LAT, DATAGEN_EARTH_REGION_LON, 1);
  packages_ = 1;
  EXPECT_EQ(loads_.loaded, 5);  // the default package's tiles but KSBD's
  EXPECT_GT(xdeg[1][1].tex_layers.size(), 3u);  // water and the three land uses

  for (const alert_report_struct& a : alerts.alerts()) ADD_FAILURE() << a.lines[0] << " " << a.lines[3];
  const std::string log = scope_->take_log();
  EXPECT_EQ(log.find("Failed to find resource"), std::string::npos) << log;
  EXPECT_EQ(log.find("refused"), std::string::npos) << log;

  // Every texture the load asked for is a file of the tree (the legacy tile's names are
  // relative to the bitmaps, ':' separated), both images of each land use among them.
  std::vector<std::string> loaded;
  for (const auto& c : door.calls_of("load_texture")) {
    std::string file = c.path;
    if (file.front() != '/') {
      std::replace(file.begin(), file.end(), ':', '/');
      file = root_->path() + "Resources/bitmaps/" + file;
    }
    loaded.push_back(std::filesystem::path(file).filename().string());
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << c.path;
  }
  for (const char* name : {"grass0_000.png", "grass0_000_C.png", "farmland0_000.png",
                           "farmland0_000_C.png", "meadow0_000.png", "meadow0_000_C.png"})
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), name), loaded.end()) << name;

  // The legacy tile's ground away from the airport, and its lake.
  EXPECT_NEAR(ground(34.6, -117.5), 400.0, kFrameSlack + 0.5);
  EXPECT_EQ(wet(34.6, -117.5), 0);
  EXPECT_EQ(wet(34.05, -117.95), 1);
  EXPECT_FALSE(vec_rwy_geo.empty());
  region_fixture::clear_all_tiles();
  ENV_reset_state();
}

}  // namespace
