// The power tests of the user's aircraft: the bus threshold strictly above 0.1, the failed
// buses, the avionics switch, and alternating current from either inverter on either bus.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/flight_fixture.h"

namespace {

// Each test sets voltages, switches and failures directly in the shared aircraft state, then calls
// the power queries, with no simulation step in between. Both tests run a table of rows through
// one fixture start, so a row has to write every input it varies or it inherits the previous row's
// value.
class PowerWorkingTest : public flight_fixture::FlightTest {
 protected:
  void SetUp() override {
    start();
    // One engine, to match volts(), which writes the battery voltage of engine 0 only.
    veh[0].num_engines = 1;
    *FM_settings().battery = 1;
  }
  static void volts(float v) { flt[0].engn[0].bat_volt = v; }
  // Writes 0 when not failed, so a row also clears a failure that an earlier row set.
  static void fail(int item, bool failed) { flt[0].fail_stat[item] = failed ? FLT_FAILED : 0; }
};

TEST_F(PowerWorkingTest, BusWorksStrictlyAboveATenth) {
  struct bus_case {
    const char* name;
    float volts;
    bool fail370, fail371;
    int bus0, bus1;
  };
  // Item 370 alone takes down bus 0, while bus 1 drops only when 370 and 371 have both failed:
  // with 371 alone, both buses still read 1.
  const bus_case cases[] = {
      {"full", 1.0f, false, false, 1, 1},
      // The float nearest 0.1 lies just above the double 0.1.
      {"the float 0.1", 0.1f, false, false, 1, 1},
      {"just below it", std::nextafter(0.1f, 0.0f), false, false, 0, 0},
      {"none", 0.0f, false, false, 0, 0},
      {"main bus failed", 1.0f, true, false, 0, 1},
      {"emergency bus failed alone", 1.0f, false, true, 1, 1},
      {"both failed", 1.0f, true, true, 0, 0},
  };
  for (const bus_case& c : cases) {
    SCOPED_TRACE(c.name);
    volts(c.volts);
    fail(370, c.fail370);
    fail(371, c.fail371);
    EXPECT_EQ(esys_working(0), c.bus0);
    EXPECT_EQ(esys_working(1), c.bus1);
    *FM_settings().avionics = 0;
    // With the switch off both must read 0, even in rows where the bus itself works.
    EXPECT_EQ(avio_working(0), 0);
    EXPECT_EQ(avio_working(1), 0);
    *FM_settings().avionics = 1;
    EXPECT_EQ(avio_working(0), c.bus0);
    EXPECT_EQ(avio_working(1), c.bus1);
  }
}

TEST_F(PowerWorkingTest, AlternatingCurrentNeedsTheBusAndAWorkingInverter) {
  struct ac_case {
    const char* name;
    float volts;
    int inv0, inv1;
    bool fail372, fail373;
    int ac;
  };
  // Item 372 belongs to inverter[0] and 373 to inverter[1]. In "one of two failed" both are
  // switched on and 372 has failed, so the second still gives 1. The last row's 0.05 is under the
  // bus threshold.
  const ac_case cases[] = {
      {"inverter 1", 1.0f, 1, 0, false, false, 1},
      {"inverter 2", 1.0f, 0, 1, false, false, 1},
      {"both switched off", 1.0f, 0, 0, false, false, 0},
      {"inverter 1 failed", 1.0f, 1, 0, true, false, 0},
      {"inverter 2 failed", 1.0f, 0, 1, false, true, 0},
      {"inverter 1 on, the other failed", 1.0f, 1, 0, false, true, 1},
      {"one of two failed", 1.0f, 1, 1, true, false, 1},
      {"both failed", 1.0f, 1, 1, true, true, 0},
      {"no power, inverters fine", 0.1f * 0.5f, 1, 1, false, false, 0},
  };
  for (const ac_case& c : cases) {
    SCOPED_TRACE(c.name);
    volts(c.volts);
    FM_settings().inverter[0] = c.inv0;
    FM_settings().inverter[1] = c.inv1;
    fail(372, c.fail372);
    fail(373, c.fail373);
    // An inverter feeds either bus.
    EXPECT_EQ(ac_working(0), c.ac);
    EXPECT_EQ(ac_working(1), c.ac);
  }
  // The main bus failed: only the emergency bus has alternating current.
  volts(1.0f);
  // The last row left inverter[1] on and 373 clear, so both inverters work here and only the
  // failed bus can remove the current.
  FM_settings().inverter[0] = 1;
  fail(372, false);
  fail(370, true);
  EXPECT_EQ(ac_working(0), 0);
  EXPECT_EQ(ac_working(1), 1);
}

}  // namespace
