// A plug-in's airport start through the simulator's own flight start: the generated trainer in
// the headless harness, airports made in code on flat land round the local origin, and the
// program's window switch, region check and flight start bound as the simulator binds them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/mnw_struct.h"
#include "flightmodel/world/region_shift.h"
#include "plugins/callbacks.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "sim/flight_start.h"
#include "tests/sim/flight_start_fixture.h"

namespace {

using flight_start_fixture::fsf_add_airport;
using flight_start_fixture::fsf_rwy_struct;
using flight_start_fixture::fsf_sta_struct;

class PluginAirportStart : public flight_start_fixture::FlightStartTest {
 protected:
  void SetUp() override {
    FlightStartTest::SetUp();
    saved_hooks_ = MACIBM_program_hooks();
    program_hooks_struct h;
    h.switch_effects = MACIBM_sim_switch_effects;
    h.check_for_shift = check_for_shift;
    h.init_flt_0 = init_flt_0;
    h.start_ramp = &stg.start_ramp;
    MACIBM_set_program_hooks(h);
  }
  void TearDown() override {
    MACIBM_set_program_hooks(saved_hooks_);
    FlightStartTest::TearDown();
  }
  program_hooks_struct saved_hooks_;
};

double distance_to(double x, double z) {
  return std::hypot(flt[0].dob_x - x, flt[0].dob_z - z);
}

TEST_F(PluginAirportStart, TheFlightStartsAtTheNamedAirportNearestTheAircraft) {
  // Runways 3,000 m long: a runway start is at most 1,500 m from its runway's centre, and the
  // airports lie 3.9 km and more apart.
  const int home = fsf_add_airport("KAAA", 1, {fsf_rwy_struct{0.0, 0.0}}, {});
  const int asked = fsf_add_airport("KBBB", 1, {fsf_rwy_struct{3000.0, -2500.0, 120.0f}},
                                    {fsf_sta_struct{3200.0, -2300.0, 45.0f}});
  const int far_twin = fsf_add_airport("KDUP", 1, {fsf_rwy_struct{7000.0, -7000.0}}, {});
  const int near_twin = fsf_add_airport("KDUP", 1, {fsf_rwy_struct{-3000.0, 2500.0}}, {});
  ASSERT_NE(far_twin, near_twin);
  struct row {
    const char* id;
    int ramp;
    int want_airport;
    double x, z;      // the runway's centre or the ramp's start location
    double within_m;  // how near the aircraft must stand to it
  };
  const row rows[] = {
      {"KBBB", 0, asked, 3000.0, -2500.0, 1600.0},
      {"KBBB", 1, asked, 3200.0, -2300.0, 5.0},
      {"KDUP", 0, near_twin, -3000.0, 2500.0, 1600.0},  // the twin nearer the aircraft
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.id << (r.ramp ? " ramp" : " runway"));
    // Every case begins on the runway of the home airport.
    stg.start_ramp = 0;
    msc.loc_apt_wrl = home;
    msc.lcl_rwy_ram = 0;
    msc.backwards = 0;
    init_flt_0(608, 601);
    ASSERT_LT(distance_to(0.0, 0.0), 1600.0);
    stg.start_ramp = r.ramp;
    mnw.top_win = 0;

    std::string id = r.id;
    AVLoadAirport(id.data());

    EXPECT_EQ(msc.loc_apt_wrl, r.want_airport);
    EXPECT_EQ(mnw.top_win, 0);  // no window left open
    EXPECT_LT(distance_to(r.x, r.z), r.within_m)
        << "aircraft at " << flt[0].dob_x << ", " << flt[0].dob_z;
    EXPECT_GT(distance_to(0.0, 0.0), 2000.0);  // it left the home airport
    EXPECT_LT(std::fabs(flt[0].dob_y - ground_under()), 5.0);  // standing on the ground there
  }
}

}  // namespace
