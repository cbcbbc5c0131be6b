// The trainer on a runway in the harness, engines started cold or running: a dry paved runway
// 2,000 m by 30 m along z through the origin, heading north, at sea level on a land tile large
// enough for the climb-out, standard day, calm, the trainer at its maximum mass. Also the check
// that every number of the flight state is finite.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/rwy_geo_struct.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/support/flight/flight_trainer.h"
#include "tests/support/flight/terrain_scene.h"

namespace runway_fixture {

inline const char* const kVariant = "Aircraft/Variant/Trainer.acf";
// Where the trainer stands: on the centre line, 50 m in from the southern end, facing north.
inline constexpr double kStartZ = 950.0;
inline constexpr float kRunwayWidth = 30.0f;
inline constexpr float kPeriod = 0.02f;

// "" when every float and double of f is finite, else the first offending place.
inline std::string first_non_finite(const flt_struct& f) {
  const auto words = [](const void* p, size_t bytes, size_t skip_from, size_t skip_to,
                        const std::string& what) -> std::string {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t o = 0; o + sizeof(float) <= bytes; o += sizeof(float)) {
      if (o >= skip_from && o < skip_to) continue;
      float x;
      std::memcpy(&x, b + o, sizeof x);
      if (!std::isfinite(x)) return what + " at byte " + std::to_string(o);
    }
    return "";
  };
  // The plain part: its doubles are checked as doubles, the failure bytes are no numbers.
  const flt_plain_struct& plain = f;
  const size_t d0 = offsetof(flt_plain_struct, dob_x);
  const size_t d1 = offsetof(flt_plain_struct, dob_ele) + sizeof(double);
  for (const double d : {f.dob_x, f.dob_y, f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele})
    if (!std::isfinite(d)) return "a position double";
  std::string r = words(&plain, offsetof(flt_plain_struct, fail_stat), d0, d1, "flt");
  if (!r.empty()) return r;
  const size_t after_fail = offsetof(flt_plain_struct, fail_stat) + sizeof(f.fail_stat);
  const size_t aligned = (after_fail + 3) / 4 * 4;
  r = words(reinterpret_cast<const unsigned char*>(&plain) + aligned,
            offsetof(flt_plain_struct, end_of_data) - aligned, 1, 0, "flt after fail_stat");
  if (!r.empty()) return r;
  for (size_t e = 0; e < f.engn.size(); ++e) {
    r = words(&f.engn[e], sizeof(flt_engn_struct), 1, 0, "engn " + std::to_string(e));
    if (!r.empty()) return r;
  }
  for (size_t w = 0; w < f.wing.size(); ++w) {
    r = words(&f.wing[w], sizeof(flt_wing_struct), 1, 0, "wing " + std::to_string(w));
    if (!r.empty()) return r;
  }
  for (size_t g = 0; g < f.gear.size(); ++g) {
    r = words(&f.gear[g], sizeof(flt_gear_struct), 1, 0, "gear " + std::to_string(g));
    if (!r.empty()) return r;
  }
  return "";
}

// A test that adds a local airport to the scene: the airport lists and the local airport are
// put back as they were.
class AirportKeepingTest : public aero_fixture::AeroTest {
 protected:
  void SetUp() override {
    saved_apt_ = vec_apt;
    saved_geo_ = vec_rwy_geo;
    saved_lcl_max_ = apt_lcl_max;
    saved_loc_apt_ = msc.loc_apt_wrl;
  }
  void TearDown() override {
    AeroTest::TearDown();
    vec_apt = saved_apt_;
    vec_rwy_geo = saved_geo_;
    apt_lcl_max = saved_lcl_max_;
    msc.loc_apt_wrl = saved_loc_apt_;
  }

 private:
  std::vector<vec_apt_struct> saved_apt_;
  std::vector<vec_rwy_geo_struct> saved_geo_;
  int saved_lcl_max_ = -1;
  int saved_loc_apt_ = -1;
};

class TrainerRunwayTest : public AirportKeepingTest {
 protected:
  static void build_runway() {
    terrain_tile_def land;
    land.z1 = -15000.0f;
    TERRAIN_build_tile(land);
    terrain_runway_def rwy;
    rwy.width = kRunwayWidth;
    TERRAIN_add_airport({rwy});
  }
  // The generated trainer from the build's tree.
  void load_trainer() { start_trainer(); }
  // A variant of the trainer written into this test's own installation.
  void load_variant(const std::function<void(veh_struct&)>& edit) {
    start();
    ASSERT_TRUE(FLIGHT_write_trainer(kVariant, edit));
    ASSERT_EQ(harness->load(kVariant), 1);
  }
  // The loaded trainer at its maximum mass on the runway, parking brake set.
  void stand_on_runway(flight_engine_start engines) {
    build_runway();
    FLIGHT_fill_to_max_mass();
    harness->place_on_ground(0.0, kStartZ, 0.0f, engines);
  }

 private:
};

}  // namespace runway_fixture
