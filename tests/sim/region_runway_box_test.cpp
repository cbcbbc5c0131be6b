// A region load moves the local frame under the current airport: the runway box the wheels are
// tested against must follow, or after a shift a landing on that airport's runway rolls as on open
// ground (grass friction, dust) until the nearest airport changes.
#include <gtest/gtest.h>

#include <cstring>

#include "core/atmosphere_struct.h"
#include "core/msc_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "sim/aviorna_app.h"
#include "tests/sim/flight_start_fixture.h"

namespace {

using flight_start_fixture::FlightStartTest;

// The region finishes as a load does: the local airport's runway built from its record into the
// new frame, and the box made from it, whatever box the airport had before.
TEST_F(FlightStartTest, RegionLoadMakesTheRunwayBoxInTheNewFrame) {
  using flight_start_fixture::fsf_add_airport;
  using flight_start_fixture::fsf_runway_centre;
  constexpr int kTyreProbe = 82;  // the first tyre's terrain-cache slot
  struct {
    const char* name;
    float min_x, max_x, min_z, max_z;  // the box the airport had before the region load
  } cases[] = {
      // The same runway one degree of latitude further south in the old frame.
      {"box of the frame before the shift", -20.0f, 20.0f, 110180.0f, 112180.0f},
      {"no box yet", 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vec_apt.clear();
    vec_rwy_geo.clear();
    const int apt = fsf_add_airport("TEST", 1, {{0.0, 0.0, 0.0f, 2000.0f}}, {});
    vec_rwy_struct& rwy = vec_apt[static_cast<size_t>(apt)].rwy[0];
    rwy.surf_tex = 'q';  // paved: no friction change, no dust
    std::memcpy(rwy.num_str, "36", 2);
    apt_lcl_max = 0;
    apt_lcl_to_wrl[0] = apt;
    msc.loc_apt_wrl = apt;
    msc.loc_apt_min_x = c.min_x;
    msc.loc_apt_max_x = c.max_x;
    msc.loc_apt_min_z = c.min_z;
    msc.loc_apt_max_z = c.max_z;
    AVIORNA_finish_region();
    double x = 0.0, y = 0.0, z = 0.0;
    fsf_runway_centre(apt, 0, 0.0, &x, &y, &z);
    // On the runway: its paved surface, so its friction and no dust.
    env.over_rwy_this = 0;
    env.surf_tex = 0;
    return_terrain_y(static_cast<float>(x) + 1.0f, static_cast<float>(z) + 480.0f, kTyreProbe);
    EXPECT_EQ(env.over_rwy_this, 1);
    EXPECT_EQ(env.surf_tex, 'q');
    // Beside it: open ground.
    env.over_rwy_this = 0;
    env.surf_tex = 0;
    return_terrain_y(static_cast<float>(x) + 100.0f, static_cast<float>(z) + 480.0f, kTyreProbe);
    EXPECT_EQ(env.over_rwy_this, 0);
    EXPECT_EQ(env.surf_tex, 0);
  }
}

}  // namespace
