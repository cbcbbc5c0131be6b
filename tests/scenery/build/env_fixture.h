// The legacy tile tests' installation: the region driver's Earth region (33 N, 119 W; tiles
// [0..2][0..1]) with its airport grid and edge records, a temporary program folder whose
// bitmaps hold the generated land-use table, the error log in that folder, alerts caught (a
// fatal one comes back as scenery_fatal_struct), the flat-airports setting bound to a field of
// the test's own, and the legacy reader's state emptied before and after.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/geo_convert.h"
#include "scenery/build/env_grids.h"
#include "scenery/build/env_landuse.h"
#include "scenery/build/env_tile.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/tile_record.h"
#include "tests/scenery/build/region_fixture.h"
#include "tests/scenery/formats/fatal_alert_catch.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/env/env_writer.h"
#include "tests/support/scenery_res_fake.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"

namespace env_fixture {

// Every item filed in a bucket tree, level by level.
template <class T, class Tr>
std::vector<T> env_filed_items(const XBuckets<T, Tr>& b) {
  std::vector<T> out;
  using pair = std::pair<const XBuckets<T, Tr>*, std::vector<T>*>;
  pair ctx{&b, &out};
  for (int lev = 0; lev < b.GetLayerCount(); ++lev)
    b.template IterateBucketLayer<pair*, int>(
        lev, [](unsigned id, pair* c, int) { c->first->GetOneBucket(id, *c->second); }, &ctx, 0);
  return out;
}

class EnvTest : public region_fixture::RegionTest {
 protected:
  void SetUp() override {
    RegionTest::SetUp();
    scope_ = std::make_unique<scenery_io_scope_class>(tmp_.path());
    env.planet = 0;
    env.lat_sou = terrain_fixture::kLatSou;
    env.lon_wes = terrain_fixture::kLonWes;
    put_land_use(DATAGEN_land_use_bytes());
    pkg = tmp_.path() + "pkg/";
    ENV_reset_state();
    settings_.flat_airports = &flat_airports;
    SCN_bind_settings(settings_);
    alerts_ = std::make_unique<scenery_alerts_class>();
    door = std::make_unique<scenery_res_fake_class>();
    // Every tile reads the legacy road network definition; the program folder holds the
    // generated one, whose textures and objects the door finds beside it.
    put_road_net(DATAGEN_road_net_bytes());
    door->find_all = true;
  }

  void TearDown() override {
    alerts_.reset();
    door.reset();
    SCN_reset_settings();
    ENV_reset_state();
    scope_.reset();
    RegionTest::TearDown();
  }

  std::string land_use_path() const { return tmp_.path() + "Resources/bitmaps/terrain/land_use.txt"; }
  void put_land_use(const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(land_use_path()).parent_path());
    TEST_write_file(land_use_path(), text);
  }

  std::string road_net_path() const { return tmp_.path() + "Resources/lib/legacy/roads.net"; }
  void put_road_net(const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(road_net_path()).parent_path());
    TEST_write_file(road_net_path(), bytes);
  }

  // The bytes form of the spine, as tile [lon_os][lat_os] of the region, into the slot cleared
  // first as the tile loader clears it.
  int read(const std::string& bytes, int lat_file = 33, int lon_file = -119, int lat_os = 0,
           int lon_os = 0) {
    clear_degree(xdeg[lon_os][lat_os]);
    return ENV_read_tile_bytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<long>(bytes.size()), lat_file, lat_os, lon_file,
                               lon_os, pkg, kPath);
  }
  int read(const envw_tile_struct& t, int lat_os = 0, int lon_os = 0) {
    return read(ENVW_write(t), t.lat_file, t.lon_file, lat_os, lon_os);
  }

  // A fatal alert's first line from a read, or "" when the read ended without one.
  template <class F>
  std::string fatal_of(F&& f) {
    try {
      f();
    } catch (const scenery_fatal_struct& e) {
      return e.report.lines[0];
    }
    return "";
  }

  // The tile with south-west corner (lat, lon) on a flat ground at `ele` metres, land use 10.
  static envw_tile_struct flat_tile(int lat = 33, int lon = -119, int ele = 100, int planet = 0) {
    return ENVW_tile(planet, lat, lon, [ele](int, int) { return ele; }, [](int, int) { return 10; });
  }

  // The local position of (lat, lon, ele) as the mesh places an unflattened vertex.
  static std::array<float, 3> local(double lat, double lon, double ele) {
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }
  static std::array<float, 3> xyz(int i, int j) {
    return {plane_xyz7[i][j][0], plane_xyz7[i][j][1], plane_xyz7[i][j][2]};
  }

  std::string log() { return scope_->take_log(); }

  static constexpr const char* kPath = "tile.env";
  std::string pkg;
  int flat_airports = 0;
  std::unique_ptr<scenery_alerts_class> alerts_;
  // Every texture and model of the read goes through this door, so tiles load headless.
  std::unique_ptr<scenery_res_fake_class> door;

 private:
  temp_folder_class tmp_;
  std::unique_ptr<scenery_io_scope_class> scope_;
  scn_settings_struct settings_;
};

}  // namespace env_fixture
