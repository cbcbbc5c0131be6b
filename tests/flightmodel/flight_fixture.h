// The GoogleTest side of the flight harness: a fixture that starts the harness in a temporary
// installation, loads the point-mass aircraft or another written there, and fails the test on any
// alert it did not expect.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/flt_struct.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace flight_fixture {

inline const char* const kPointMass = "Aircraft/Fixture/PointMass.acf";

class FlightTest : public ::testing::Test {
 protected:
  // Starts the harness and loads the point-mass aircraft through the real loader.
  void start_point_mass() {
    start();
    ASSERT_TRUE(FLIGHT_write_point_mass(kPointMass));
    ASSERT_EQ(harness->load(kPointMass), 1);
  }
  void start() { harness = std::make_unique<flight_harness_class>(tmp.path()); }

  // Places the aircraft at rest or moving, level unless asked otherwise.
  void place(const flight_place_struct& where) { harness->place(where); }

  // The test expects these alerts; they are not reported as failures.
  void expect_alerts() { alerts_expected = true; }

  void TearDown() override {
    if (harness && !alerts_expected)
      for (const alert_report_struct& a : harness->alerts())
        ADD_FAILURE() << "unexpected alert: " << a.lines[0] << " | " << a.lines[1] << " ("
                      << a.file << ":" << a.line << ")";
    harness.reset();
  }

  global_guard_class guard;
  temp_folder_class tmp;
  std::unique_ptr<flight_harness_class> harness;
  bool alerts_expected = false;
};

}  // namespace flight_fixture
