// The aerodynamics tests' side of the flight harness: the glider fixtures loaded into slot 0 and
// placed for single evaluations of the force pass.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "aircraft/files/acf_defaults.h"

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "tests/flightmodel/flight_fixture.h"
#include "tests/support/flight/fixture_gliders.h"

namespace aero_fixture {

inline const char* const kWingW = "Aircraft/Fixture/WingW.acf";
inline const char* const kSailplane = "Aircraft/Fixture/Sailplane.acf";

class AeroTest : public flight_fixture::FlightTest {
 protected:
  void start_wing_w() {
    start();
    ASSERT_TRUE(FIXTURE_write_wing_w(kWingW));
    ASSERT_EQ(harness->load(kWingW), 1);
  }
  void start_sailplane() {
    start();
    ASSERT_TRUE(FIXTURE_write_sailplane(kSailplane));
    ASSERT_EQ(harness->load(kSailplane), 1);
  }

  // The generated trainer from the build's default tree.
  void start_trainer() {
    const std::string tree = CORVESSA_TREE;
    ASSERT_TRUE(std::filesystem::exists(tree + "/Aircraft")) << "build the default_data target";
    harness = std::make_unique<flight_harness_class>(tree + "/");
    ASSERT_EQ(harness->load(ACF_DEFAULT_AIRCRAFT), 1);
  }

  // Level flight path at `speed` (m/s) heading north, the nose pitched up by alpha (deg), at
  // height y; the placing's frame of period 0 and one more, so the span loading of the first
  // pass is in use.
  void place_at_alpha(float alpha, float speed = 30.0f, double y = 1000.0) {
    flight_place_struct w;
    w.y = y;
    w.the = alpha;
    w.vel[2] = -speed;
    w.gear_handle = 0;
    place(w);
    harness->frame(0.0f);
  }
};

}  // namespace aero_fixture
