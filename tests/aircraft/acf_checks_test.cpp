// Derived settings and checks of an aircraft record.
#include "aircraft/acf_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "aircraft/files/acf_io.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/test_support.h"

namespace {

// A flyable record in file units: one piston engine with a fixed-pitch propeller, two tanks.
void flyable(int p) {
  // Both records are cleared first so that nothing a previous table row changed survives. The
  // loops below call this function again for each row and rely on that.
  clear_acf(p);
  clear_flt(p);
  veh_struct& v = veh[p];
  std::snprintf(v.path, sizeof(v.path), "Aircraft:Test:Fix:Fix.acf");
  std::snprintf(v.tailnum, sizeof(v.tailnum), "FIX01");
  // The values from here on are chosen to get past the checks with room to spare: empty weight
  // 1500 is below maximum 2300, and idle speed 700 is below the red line of 2700. A row that
  // spoils one value therefore fails for that value alone.
  v.Vne_kts = 160.0f;
  v.m_empty = 1500.0f;
  v.m_max = 2300.0f;
  v.num_engines = 1;
  v.num_thrustpoints = 1;
  v.throt_max_FWD = 1.0f;
  v.power_max = 160.0f;
  v.MP_max = 29.92f;
  v.RSC_idlespeed_ENGN = 700.0f;
  v.RSC_redline_ENGN = 2700.0f;
  v.RSC_mingreen_ENGN = 2100.0f;
  v.RSC_maxgreen_ENGN = 2700.0f;
  v.engn[0].engn_type = 0;
  v.engn[0].prop_type = 0;
  // Propeller kind 0 is checked as fixed pitch, so the two pitches have to match. Kinds 1, 2 and 7
  // fail with this same pair, because they need a maximum above the minimum.
  v.engn[0].min_pitch = v.engn[0].max_pitch = 20.0f;
  v.m_fuel_tot = 300.0f;
  v.num_tanks = 2;
  // The ratios of the first num_tanks tanks must add up to about 1. Here that is 0.5 + 0.5, so
  // changing num_tanks without changing the ratios breaks the fixture.
  v.tank_rat[0] = v.tank_rat[1] = 0.5f;
  // -1 marks an empty panel slot. The panel test depends on it, since the overlay instruments are
  // expected in slots that were free.
  for (int& t : v.ins_type) t = -1;
}

// Gives each test two flyable records, 0 for the user's aircraft and 1 for another slot. The guard
// is a member, so it is constructed before SetUp touches the globals and destroyed after the test
// body has finished, also when an assertion ends the test early.
class AcfChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CON_set_units(con);
    flyable(0);
    flyable(1);
  }
  global_guard_class guard_;
};

// ---- checks ------------------------------------------------------------------------------------

TEST_F(AcfChecksTest, FirstFailingCheckInOrder) {
  // One case: change is applied to a fresh flyable record, and the number and first line of the
  // first failure are compared. A passing case expects number 0 and an empty line.
  struct row {
    const char* what;
    std::function<void(veh_struct&)> change;
    int check;           // 0: passes
    const char* line1;   // expected first line of the failure
  };
  const char* const engine_rpm =
      "You have entered zero for some of the engine RPM parameters in the ENGINES screen!";
  const char* const rocket =
      "You requested a rocket engine in the ENGINES screen, but have entered an engine thrust "
      "of zero!";
  const char* const variable_pitch =
      "This design is either a helicopter or a plane with a variable-pitch prop.";
  const char* const fixed_pitch =
      "This design has a fixed-pitch prop, but you entered different fine and coarse pitches in "
      "the props screen!";
  // This text is expected both for a sum outside the tolerance and for a ratio that is not a
  // number. Ordered comparisons with NaN are false, so the sum test must be written in a form that
  // fails on NaN and does not let it through.
  const char* const fuel =
      "Look at the WEIGHT AND BALANCE window. Then look at the RATIO of fuel in each fuel tank.";
  // Rows are grouped by check number, 1 to 8. Only the first failure is reported, so a row for a
  // late check must leave the earlier ones passing. Moving a check in the code changes the numbers
  // expected here.
  const row rows[] = {
      {"the flyable fixture", [](veh_struct&) {}, 0, ""},
      {"blank tail number", [](veh_struct& v) { std::strcpy(v.tailnum, "   "); }, 1,
       "This plane has no tail number!"},
      {"empty tail number", [](veh_struct& v) { v.tailnum[0] = 0; }, 1,
       "This plane has no tail number!"},
      {"one character among blanks", [](veh_struct& v) { std::strcpy(v.tailnum, "  x "); }, 0,
       ""},
      {"tail number of a full field, no terminator",
       [](veh_struct& v) { std::memset(v.tailnum, 'N', sizeof(v.tailnum)); }, 0, ""},
      {"Vne 0", [](veh_struct& v) { v.Vne_kts = 0.0f; }, 2, "You entered a Vne of zero!"},
      {"Vne 0 and no empty weight: only Vne",
       [](veh_struct& v) {
         // Two checks are broken at once, 2 by the speed and 3 by the weight. The expected answer
         // is 2, which pins the order.
         v.Vne_kts = 0.0f;
         v.m_empty = 0.0f;
       },
       2, "You entered a Vne of zero!"},
      {"Vne just at the threshold", [](veh_struct& v) { v.Vne_kts = 0.01f; }, 0, ""},
      {"empty weight 0", [](veh_struct& v) { v.m_empty = 0.0f; }, 3,
       "You have entered an empty weight of zero!"},
      {"maximum weight 0", [](veh_struct& v) { v.m_max = 0.0f; }, 4,
       "You have entered a maximum weight of zero!"},
      {"empty above maximum", [](veh_struct& v) { v.m_empty = 2400.0f; }, 5,
       "You have selected an empty weight that is greater than the maximum weight for this "
       "airplane!"},
      {"empty equal to maximum", [](veh_struct& v) { v.m_empty = 2300.0f; }, 0, ""},
      {"reverser without reverse throttle", [](veh_struct& v) { v.rev_thrust_EQ = 1; }, 6,
       "This aircraft has reverse-thrust capability as decided in the ENGINES screen."},
      {"no forward throttle", [](veh_struct& v) { v.throt_max_FWD = 0.0f; }, 6,
       "Problem: The max THROTTLE available as decided in Hullcraft is ZERO PERCENT! OOPS!"},
      {"a glider runs no engine check",
       [](veh_struct& v) {
         // Zero throttle and zero power each give failure 6 in other rows. With no engines neither
         // is looked at. The thrust point stays at 1, so the propeller check still runs and passes
         // on equal pitches.
         v.num_engines = 0;
         v.throt_max_FWD = 0.0f;
         v.power_max = 0.0f;
       },
       0, ""},
      {"rocket without optimum-altitude thrust",
       [](veh_struct& v) {
         // Only two of the three rocket thrusts are set. One missing value is enough to fail, so
         // the check cannot simply test their sum or their maximum.
         v.engn[0].engn_type = 6;
         v.rock_max_sl = v.rock_max_vac = 1000.0f;
       },
       6, rocket},
      {"tip rocket with all three thrusts",
       [](veh_struct& v) {
         v.engn[0].engn_type = 7;
         v.rock_max_sl = v.rock_max_opt = v.rock_max_vac = 1000.0f;
       },
       0, ""},
      {"jet without thrust", [](veh_struct& v) { v.engn[0].engn_type = 4; }, 6,
       "You requested a jet engine in the ENGINES screen, but have entered an engine thrust of "
       "zero!"},
      {"jet without inlet area",
       [](veh_struct& v) {
         // Thrust has to be set here, otherwise the preceding jet failure about zero thrust would
         // be reported and the inlet area would not be reached.
         v.engn[0].engn_type = 5;
         v.thrust_max = 5000.0f;
       },
       6, "Do not enter zero as a compressor area for a jet engine!"},
      {"propeller engine without power", [](veh_struct& v) { v.power_max = 0.0f; }, 6,
       "You requested a reciprocating or turbine engine in the ENGINES screen, but have entered "
       "an engine power of zero!"},
      {"piston without manifold pressure", [](veh_struct& v) { v.MP_max = 0.0f; }, 6,
       "You have entered a maximum manifold pressure in the ENGINES screen of 0!"},
      {"turboprop needs no manifold pressure",
       [](veh_struct& v) {
         // The same zero manifold pressure fails for engine type 0 in the row above. The test
         // therefore depends on the engine type and not on the value alone.
         v.engn[0].engn_type = 2;
         v.MP_max = 0.0f;
       },
       0, ""},
      {"turboprop without idle speed",
       [](veh_struct& v) {
         v.engn[0].engn_type = 2;
         v.RSC_idlespeed_ENGN = 0.0f;
       },
       6, engine_rpm},
      {"no green-arc top", [](veh_struct& v) { v.RSC_maxgreen_ENGN = 0.5f; }, 6, engine_rpm},
      {"electric motor without idle speed",
       [](veh_struct& v) {
         // Type 3 may have an idle speed of zero, where type 2 with the same zero fails.
         v.engn[0].engn_type = 3;
         v.RSC_idlespeed_ENGN = 0.0f;
       },
       0, ""},
      {"electric motor idling above its red line",
       [](veh_struct& v) {
         // Being excused from the zero test does not excuse type 3 from the comparison: idle 3000
         // is above the red line of 2700 and still fails.
         v.engn[0].engn_type = 3;
         v.RSC_idlespeed_ENGN = 3000.0f;
       },
       6,
       "You entered an idle rpm greater then the maximum engine rpm in the ENGINES screen!"},
      {"variable pitch with equal pitches", [](veh_struct& v) { v.engn[0].prop_type = 1; }, 7,
       variable_pitch},
      {"rotor with coarse below fine",
       [](veh_struct& v) {
         // The maximum of 10 is below the minimum of 20. Together with the equal pair in the row
         // above, this shows that the check needs a strictly larger maximum.
         v.engn[0].prop_type = 7;
         v.engn[0].max_pitch = 10.0f;
       },
       7, variable_pitch},
      {"tail rotor kind is not tested", [](veh_struct& v) { v.engn[0].prop_type = 5; }, 0, ""},
      {"fixed pitch with a range", [](veh_struct& v) { v.engn[0].max_pitch = 20.5f; }, 7,
       fixed_pitch},
      {"fixed pitch with coarse below fine", [](veh_struct& v) { v.engn[0].max_pitch = 5.0f; },
       0, ""},
      {"no thrust point, no propeller check",
       [](veh_struct& v) {
         // Kind 1 with equal pitches fails check 7 when there is a thrust point. With none, the
         // loop has nothing to visit and the record passes.
         v.engn[0].prop_type = 1;
         v.num_thrustpoints = 0;
       },
       0, ""},
      {"propeller check beyond the engines",
       [](veh_struct& v) {
         // num_engines stays at 1, so entry 1 is reached only because the propeller check loops
         // over thrust points. Its pitches are not set, so there is no range between them and kind
         // 2 fails.
         v.num_thrustpoints = 2;
         v.engn[1].engn_type = 1;
         v.engn[1].prop_type = 2;
       },
       7, variable_pitch},
      {"tanks add up to 0.995",
       [](veh_struct& v) {
         // The lower side of the tolerance: 0.5 + 0.495 = 0.995 passes, while 0.5 + 0.49 = 0.99 in
         // a later row fails. The limit lies between the two.
         v.tank_rat[0] = 0.5f;
         v.tank_rat[1] = 0.495f;
       },
       0, ""},
      {"tanks add up to 1.005",
       [](veh_struct& v) {
         // The upper side of the tolerance. One tank is used so that the sum is exactly the value
         // written, with no rounding from an addition.
         v.num_tanks = 1;
         v.tank_rat[0] = 1.005f;
       },
       0, ""},
      {"tanks add up to 0.99", [](veh_struct& v) { v.tank_rat[1] = 0.49f; }, 8, fuel},
      {"only the first num_tanks count",
       [](veh_struct& v) {
         // Adding both tanks would give 1.7 and fail. Only tank 0 is within num_tanks, so the sum
         // is 1.0.
         v.num_tanks = 1;
         v.tank_rat[0] = 1.0f;
         v.tank_rat[1] = 0.7f;
       },
       0, ""},
      {"a ratio that is not a number", [](veh_struct& v) { v.tank_rat[1] = std::nanf(""); },
       8, fuel},
      {"no fuel, ratios not looked at",
       [](veh_struct& v) {
         // The ratios add up to 0.4, which would fail check 8 if there were fuel to distribute.
         v.m_fuel_tot = 0.0f;
         v.tank_rat[0] = v.tank_rat[1] = 0.2f;
       },
       0, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    // The record is rebuilt before each change, so rows can be added, removed or reordered without
    // affecting one another.
    flyable(1);
    r.change(veh[1]);
    // The failure comes back as a value, which lets passing and failing rows share one loop. How
    // ACF_check reports it is covered by the next two tests.
    const acf_check_failure_struct f = ACF_check_first_failure(1);
    EXPECT_EQ(f.check, r.check);
    EXPECT_EQ(f.lines[0], r.line1);
  }
}

TEST_F(AcfChecksTest, AlertTypeAndFourthLineByProgram) {
  alert_recorder_class alerts;
  // Breaks check 3 only, so the lines expected below belong to the empty weight.
  veh[1].m_empty = 0.0f;
  const std::string path = "Aircraft:Test:Fix:Fix.acf";
  struct row {
    int program, is_batch;
    int alerts;
    const char* fourth;
  };
  const row rows[] = {
      {PROG_HULLCRAFT, 0, 1,
       "I CAN READ AND WRITE THE FILE, but you must fix this before you can fly this aircraft "
       "in Aviorna! "},
      {PROG_METEODESK, 0, 1, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE("program " + std::to_string(r.program));
    alerts.clear();
    app_program = r.program;
    ACF_check(1, r.is_batch);
    // An assertion that stops the test, because the next line indexes the first alert and must not
    // run on an empty list.
    ASSERT_EQ(alerts.alerts().size(), 1u);
    const alert_report_struct& a = alerts.alerts()[0];
    EXPECT_EQ(a.type, ALERT_WARN);
    EXPECT_EQ(a.lines[0], "You have entered an empty weight of zero!");
    EXPECT_EQ(a.lines[1], "This defies the immutable laws of physics!");
    EXPECT_EQ(a.lines[2], "Please do not defy the immutable laws of physics!");
    // The fourth line is the only one that depends on the program: Hullcraft adds its own sentence
    // followed by the path of the record, Meteodesk leaves it empty.
    EXPECT_EQ(a.lines[3], r.program == PROG_METEODESK ? std::string() : r.fourth + path);
  }
  // A record that passes raises nothing, in any program.
  alerts.clear();
  flyable(1);
  ACF_check(1, 0);
  EXPECT_TRUE(alerts.alerts().empty());
}

TEST_F(AcfChecksTest, FatalInTheSimulatorAndInBatchMode) {
  // EXPECT_DEATH runs its statement in a child process. In the threadsafe style the child runs the
  // test again from the start, so the assignments before each statement are repeated there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  veh[1].Vne_kts = 0.0f;
  app_program = PROG_AVIORNA;
  // In the simulator a failure ends the program even with the batch argument at 0. The pattern is
  // a regular expression, which is why the literal dots are escaped.
  EXPECT_DEATH(ACF_check(1, 0),
               "You entered a Vne of zero!.*Fix this problem in Hullcraft\\. The plane in "
               "question is: Aircraft:Test:Fix:Fix\\.acf");
  app_program = PROG_HULLCRAFT;
  // The other two programs only warn when the batch argument is 0, as the previous test shows.
  // With 1 the same failure is fatal, and the Hullcraft sentence is still part of the message.
  EXPECT_DEATH(ACF_check(1, 1), "You entered a Vne of zero!.*I CAN READ AND WRITE");
  app_program = PROG_METEODESK;
  EXPECT_DEATH(ACF_check(1, 1), "You entered a Vne of zero!");
}

// ---- derived settings ----------------------------------------------------------------------------

// A plain surface: `els` elements of constant chord over `semilen` ft.
void surface(veh_struct& v, int w, int els, float chord, float semilen) {
  // Sets the geometry only. Whether the surface exists is left to ACF_autoset, which derives it
  // from the span, so callers need not set part_eq for a wing.
  veh_wing_struct& wing = v.wing[w];
  wing.els = els;
  wing.Croot = wing.Ctip = chord;
  wing.semilen_SEG = semilen;
}

TEST_F(AcfChecksTest, PartsExistFromSpanThrustPointsAndFlags) {
  veh_struct& v = veh[1];
  // Wings 0 to 7 are left without a span, so parts 0 and 7 are expected to lose the flag that the
  // next loop gives them.
  for (int w = 8; w < ACF_WINGS; ++w) surface(v, w, 2, 1.0f, 1.0f);
  // All flags start at 1, so a 0 in the table below must have been written by ACF_autoset and is
  // not left over from clearing.
  for (int i = 0; i < ACF_PARTS; ++i) v.part[i].part_eq = 1;
  v.wing[20].semilen_SEG = 0.05f;  // exactly the limit: not there
  v.wing[21].semilen_SEG = 0.0501f;
  v.part[22].part_eq = 0;  // a wing's own flag is derived, not kept
  v.part[42].part_eq = 0;  // an engine surface's flag is kept off
  v.num_thrustpoints = 3;
  ACF_autoset(1);
  struct row {
    int part, eq;
  };
  // With three thrust points, the blocks starting at parts 40, 48 and 77 can each hold three
  // parts. That is why 50 and 79 exist, while 43, 51 and 80, each three past a block's start, do
  // not. Part 42 is within the count but had its own flag off.
  const row rows[] = {{0, 0},  {7, 0},  {20, 0}, {21, 1}, {22, 1}, {40, 1}, {41, 1}, {42, 0},
                      {43, 0}, {48, 1}, {50, 1}, {51, 0}, {56, 1}, {77, 1}, {79, 1}, {80, 0},
                      {84, 0}, {85, 1}};
  for (const row& r : rows) {
    SCOPED_TRACE("part " + std::to_string(r.part));
    EXPECT_EQ(v.part[r.part].part_eq, r.eq);
  }
}

TEST_F(AcfChecksTest, RightWingsAreMirroredOntoTheLeft) {
  veh_struct& v = veh[1];
  // The odd index is the right wing and the even one below it is the left. The left wing gets
  // different sizes on the next line, so the values compared later can only come from the copy.
  surface(v, 9, 4, 5.0f, 15.0f);
  surface(v, 8, 3, 2.0f, 0.0f);  // a left wing the file leaves empty
  // Wing 10 has a span of its own, but wing 11 has none. The copy replaces that span, so both
  // parts are expected to be missing.
  surface(v, 10, 3, 2.0f, 15.0f);  // and one whose right wing is missing
  v.wing[9].Ctip = 3.0f;
  v.wing[9].dihed1 = 5.0f;
  v.wing[9].incidence[2] = 2.0f;
  v.wing[9].ail1[3] = 1;
  std::strcpy(v.wing[9].Rafl0, "Right.afl");
  v.part[9].part_x = 2.0f;
  v.part[9].part_z = 10.5f;
  v.wing[8].manual_mac = 7;  // not a copied field: the left wing keeps it
  ACF_autoset(1);
  const veh_wing_struct& left = v.wing[8];
  EXPECT_EQ(left.els, 4);
  EXPECT_EQ(left.Croot, 5.0f);
  EXPECT_EQ(left.Ctip, 3.0f);
  EXPECT_EQ(left.dihed1, 5.0f);
  EXPECT_EQ(left.incidence[2], 2.0f);
  EXPECT_STREQ(left.Rafl0, "Right.afl");
  // Only the sideways position changes sign, from 2 to -2. The position along the fuselage is
  // copied as it is.
  EXPECT_EQ(v.part[8].part_x, -2.0f);
  EXPECT_EQ(v.part[8].part_z, 10.5f);
  EXPECT_EQ(left.manual_mac, 7);
  EXPECT_EQ(v.part[8].part_eq, 1);
  EXPECT_EQ(v.part[9].part_eq, 1);
  EXPECT_EQ(v.part[10].part_eq, 0);
  EXPECT_EQ(v.part[11].part_eq, 0);
  EXPECT_EQ(left.is_left, 1);
  EXPECT_EQ(left.lat_sign, -1.0f);
  EXPECT_EQ(v.wing[9].is_left, 0);
  EXPECT_EQ(v.wing[9].lat_sign, 1.0f);
  // The aileron flag is set on element 3 alone, giving the range 3 to 4: the root end is the index
  // of the element and the tip end is one past it.
  EXPECT_EQ(left.ail1_elR, 3.0f);
  EXPECT_EQ(left.ail1_elT, 4.0f);
}

TEST_F(AcfChecksTest, PartsFollowThrustPointsAndGear) {
  veh_struct& v = veh[1];
  v.num_thrustpoints = 2;
  v.num_engines = 2;
  v.engn[1].engn_type = 4;  // jet: its nacelle has no drag of its own
  v.part[0].part_x = -5.0f;
  v.part[0].part_y = 1.0f;
  v.part[0].part_z = 2.0f;
  v.part[1].part_x = 5.0f;
  v.part[1].part_y = 1.5f;
  v.part[1].part_z = 2.5f;
  surface(v, 40, 2, 1.0f, 2.0f);
  surface(v, 41, 2, 1.0f, 2.0f);  // exists before the copy, so it is placed
  v.part[40].part_eq = v.part[41].part_eq = 1;
  v.part[40].part_x = -4.0f;  // 1 ft inboard of thrust point 0, 1 ft up, 2 ft aft
  v.part[40].part_y = 2.0f;
  v.part[40].part_z = 4.0f;
  // Both nacelles start with the same drag. Part 77 belongs to the piston engine and keeps 0.3,
  // part 78 belongs to the jet and is set to 0.
  v.part[77].cd = v.part[78].cd = 0.3f;

  veh_gear_struct& g = v.gear[2];
  g.gear_type = 1;
  g.gear_x = 1.0f;
  g.gear_y = -1.0f;
  g.gear_z = 3.0f;
  g.leg_len = 2.0f;
  // Only latE is given. The test expects latN to take the same 30 degrees, since the gear is
  // placed fully extended.
  g.latE = 30.0f;
  g.stat_def = 0.5f;
  g.dep_rat = 0.2f;  // the tire is placed with the leg fully down
  ACF_autoset(1);

  // Surface 41 is on the other side: its offset from the thrust point is mirrored.
  EXPECT_FLOAT_EQ(v.part[41].part_x, 4.0f);
  // Surface 40 lies 1, 1 and 2 ft from thrust point 0 in x, y and z. Applied to thrust point 1
  // with x mirrored, this gives 5 - 1 = 4, 1.5 + 1 = 2.5 and 2.5 + 2 = 4.5.
  EXPECT_FLOAT_EQ(v.part[41].part_y, 2.5f);
  EXPECT_FLOAT_EQ(v.part[41].part_z, 4.5f);
  EXPECT_EQ(v.part[77].part_x, -5.0f);
  EXPECT_EQ(v.part[78].part_z, 2.5f);
  EXPECT_EQ(v.part[77].cd, 0.3f);
  EXPECT_EQ(v.part[78].cd, 0.0f);

  EXPECT_EQ(g.latN, 30.0f);
  EXPECT_EQ(g.dep_rat, 1.0f);
  // The leg leans sideways: 1 + 2 sin 30 = 2.
  EXPECT_NEAR(v.part[87].part_x, 2.0f, 1e-5f);
  // y: -1 - 2 cos 30 - 0.5 (static deflection at level rest) + 0.5
  EXPECT_NEAR(v.part[87].part_y, -1.0f - 2.0f * 0.8660254f, 1e-5f);
  EXPECT_NEAR(v.part[87].part_z, 3.0f, 1e-5f);

  // In Hullcraft the tire is expected 0.5 ft higher, at about -2.23 instead of -2.73, because the
  // static deflection is not taken off. The second call also shows that the position is worked out
  // afresh from the gear and not added to the previous result.
  app_program = PROG_HULLCRAFT;
  ACF_autoset(1);
  EXPECT_NEAR(v.part[87].part_y, -1.0f - 2.0f * 0.8660254f + 0.5f, 1e-5f);
}

TEST_F(AcfChecksTest, EquipmentFlags) {
  veh_struct& v = veh[1];
  // A case changes the record before ACF_autoset, and holds then judges the result. A predicate is
  // used because the rows look at different fields.
  struct row {
    const char* what;
    std::function<void(veh_struct&)> change;
    std::function<bool(const veh_struct&)> holds;
  };
  const row rows[] = {
      {"tail number cut to 6",
       [](veh_struct& v) { std::strcpy(v.tailnum, "ABCDEFGH"); },
       [](const veh_struct& v) { return std::string(v.tailnum) == "ABCDEF"; }},
      {"no gear",
       [](veh_struct&) {},
       [](const veh_struct& v) { return v.gear_EQ == 0 && v.gear_steer_EN == 0; }},
      {"equal steering gears: the lower index",
       [](veh_struct& v) {
         // Gears 3 and 4 are equally far from zero, at -5 and 5, and gear 1 is at 0. The distance
         // counts without its sign, and a tie must keep the first gear found, so the search has to
         // replace its choice only on a strictly larger distance.
         for (int g : {1, 3, 4}) {
           v.gear[g].gear_type = 2;
           v.gear[g].steers = 1;
         }
         v.gear[1].gear_z = 0.0f;
         v.gear[3].gear_z = -5.0f;
         v.gear[4].gear_z = 5.0f;
       },
       [](const veh_struct& v) { return v.gear_EQ == 1 && v.gear_steer_EN == 3; }},
      {"the farthest steering gear",
       [](veh_struct& v) {
         // Gear 2 is farther away at 9 but does not steer, so gear 5 at 1 is chosen. The steering
         // flag filters before distances are compared.
         v.gear[2].gear_type = v.gear[5].gear_type = 2;
         v.gear[5].steers = 1;
         v.gear[5].gear_z = 1.0f;
         v.gear[2].gear_z = 9.0f;  // does not steer
       },
       [](const veh_struct& v) { return v.gear_steer_EN == 5; }},
      {"flap from a flap element",
       [](veh_struct& v) { v.wing[11].fla2[1] = 1; },
       [](const veh_struct& v) { return v.flap_EQ == 1 && v.slat_EQ == 0; }},
      {"ailerons that droop as flaps",
       [](veh_struct& v) {
         // Ailerons count as flaps only when their droop is large enough: 0.02 does and 0.01 in
         // the next row does not.
         v.wing[13].ail1[0] = 1;
         v.ail1_flaps = 0.02f;
       },
       [](const veh_struct& v) { return v.flap_EQ == 1; }},
      {"ailerons that barely droop",
       [](veh_struct& v) {
         v.wing[13].ail1[0] = 1;
         v.ail1_flaps = 0.01f;
       },
       [](const veh_struct& v) { return v.flap_EQ == 0; }},
      {"slats, variable sweep",
       [](veh_struct& v) {
         v.wing[9].slat[0] = 1;
         v.wing[9].varsweep = 1;
       },
       [](const veh_struct& v) { return v.slat_EQ == 1 && v.varsweep_EQ == 1; }},
      {"speed brake panel",
       [](veh_struct& v) { v.sbrk[3].type = 1; },
       [](const veh_struct& v) { return v.sbrk_EQ == 1; }},
      {"a flag on a missing wing counts for nothing",
       [](veh_struct& v) {
         // The loop before the change gave wing 24 a span of 6. Taking it away makes the wing
         // missing, and its flap flag must then be ignored.
         v.wing[24].fla1[0] = 1;
         v.wing[24].semilen_SEG = 0.0f;
       },
       [](const veh_struct& v) { return v.flap_EQ == 0; }},
      {"controls reversed on a surface ahead of the centre of gravity",
       [](veh_struct& v) {
         v.cgZ = 10.0f;
         v.part[16].part_z = 8.0f;  // quarter chord 8 + 4 x 0.25 = 9
         v.part[17].part_z = 8.0f;
         // The chord is set on the right wing only, because wing 16 gets its geometry from wing
         // 17. Its quarter chord at 9 is ahead of the centre of gravity at 10, so the controls
         // reverse, while surface 18 at 12 is behind it and keeps them.
         v.wing[17].Croot = 4.0f;
         v.part[18].part_z = 12.0f;
       },
       [](const veh_struct& v) { return v.wing[16].rev_con == 1 && v.wing[18].rev_con == 0; }},
      {"collective rotor and tail rotor",
       [](veh_struct& v) {
         // With no engines, the rotors can only be found by going through the thrust points.
         // collective_en is expected to be 1, the index of the entry with propeller kind 3.
         v.num_engines = 0;
         v.num_thrustpoints = 3;
         v.engn[1].prop_type = 3;
         v.engn[2].prop_type = 5;
       },
       [](const veh_struct& v) {
         return v.collective_EQ == 1 && v.collective_en == 1 && v.tailrotor_EQ == 1;
       }},
      {"flying stabiliser",
       [](veh_struct& v) { v.wing[17].inc_trim[1] = 1; },
       [](const veh_struct& v) { return v.flying_stab_EQ == 1; }},
      {"own autopilot tuning kept",
       [](veh_struct& v) {
         v.custom_autopilot = 1;
         v.ott_asi_ratio = 0.3f;
       },
       [](const veh_struct& v) { return v.ott_asi_ratio == 0.3f; }},
      {"default autopilot tuning",
       [](veh_struct& v) { v.ott_asi_ratio = 0.3f; },
       [](const veh_struct& v) {
         // The same 0.3 that custom_autopilot protected in the row above is replaced by the
         // default 0.04 here.
         return v.ott_asi_ratio == 0.04f && v.ott_the_deg_per_kt == 0.5f;
       }},
      {"hydraulics and fuel consumption fallbacks",
       [](veh_struct& v) {
         v.hydraulic_sys = 3;
         // Entry 2 has no maximum consumption, so it falls back to the idle figure of 0.45. Entry
         // 3 has one and keeps its 0.6.
         v.engn[2].SFC_idle = 0.45f;
         v.SFC_max[3] = 0.6f;
       },
       [](const veh_struct& v) {
         return v.hydraulic_eng_sel == 1 && v.hydraulic_eng == 3 && v.SFC_max[2] == 0.45f &&
                v.SFC_max[3] == 0.6f;
       }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    flyable(1);
    // Wings 8 to 39 are given a span before the change runs, so a control flag set by a row sits
    // on a wing that exists. The order also lets a row remove a wing again.
    for (int w = 8; w < 40; ++w) surface(v, w, 3, 2.0f, 6.0f);
    r.change(v);
    ACF_autoset(1);
    EXPECT_TRUE(r.holds(v));
  }
}

TEST_F(AcfChecksTest, ElementAreasAndMeanChords) {
  struct row {
    const char* what;
    int els;
    float croot, ctip, semilen, sweep;
    float element_len;
    float el_s[3], mac[3];
  };
  const row rows[] = {
      // 15 ft over 3 elements of chord 5: 25 ft2 and chord 5 each.
      {"rectangle", 3, 5.0f, 5.0f, 15.0f, 0.0f, 5.0f, {25, 25, 25}, {5, 5, 5}},
      // Chords 6, 4, 2 at the element ends: areas 2 x (6+4)/2 and 2 x (4+2)/2;
      // mean chords (10 - 2.4) 2/3 and (6 - 8/6) 2/3.
      {"taper", 2, 6.0f, 2.0f, 4.0f, 0.0f, 2.0f, {10, 6, 0}, {5.0666667f, 3.1111111f, 0}},
      {"swept 60 degrees halves the area", 3, 5.0f, 5.0f, 15.0f, 60.0f, 5.0f,
       {12.5f, 12.5f, 12.5f}, {5, 5, 5}},
      {"pointed, zero chord", 2, 0.0f, 0.0f, 4.0f, 0.0f, 2.0f, {0, 0, 0}, {0, 0, 0}},
      {"no elements", 0, 5.0f, 5.0f, 15.0f, 0.0f, 0.0f, {0, 0, 0}, {0, 0, 0}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    flyable(1);
    veh_struct& v = veh[1];
    // Gives a constant chord first, so the tip chord must be overwritten afterwards for the
    // tapered row.
    surface(v, 18, r.els, r.croot, r.semilen);
    v.wing[18].Ctip = r.ctip;
    v.wing[18].sweep1 = r.sweep;
    ACF_autoset(1);
    const veh_wing_struct& w = v.wing[18];
    // The span divided by the number of elements, for example 15 / 3 = 5. It is not affected by
    // sweep. With no elements the expected length is 0, so the division has to be skipped.
    EXPECT_FLOAT_EQ(w.element_len, r.element_len);
    // All three entries are compared, also those past the last element, which must be 0. The
    // zero-chord row guards the mean chord formula, whose divisor is the sum of the two end
    // chords.
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(w.el_s[k], r.el_s[k], 1e-4f) << "element " << k;
      EXPECT_NEAR(w.mac[k], r.mac[k], 1e-5f) << "element " << k;
    }
    EXPECT_EQ(v.part[18].s_dim, 2 * r.els);
    EXPECT_EQ(v.part[18].r_dim, 14);
  }
}

TEST_F(AcfChecksTest, PanelEquipmentOfTheUsersAircraft) {
  veh_struct& v = veh[0];
  auto place = [&v](int slot, int type, float x, float y) {
    v.ins_type[slot] = type;
    v.ins_x[slot] = x;
    v.ins_y[slot] = y;
  };
  place(0, 557, 0, 0);    // an HSI with heading select
  // Throttle levers at 100 and 200 give the centre expected below, (100 + 200) / 2 = 150.
  place(1, 133, 100, 0);  // two throttles
  place(2, 134, 200, 0);
  place(3, 68, 0, 0);     // battery switch
  place(4, 524, 0, 0);    // a vacuum horizon
  place(5, 175, 0, 0);    // beacon audio
  place(6, 230, 500, 300);
  v.has_radar = 1;    // no map on the panel: cleared
  v.cowl_x_ctr = 77;  // no cowl lever: 0
  // Both flags start at 0, so the 1 expected in the second must have been set by ACF_autoset.
  nav.otto_ah_is_elec = nav.otto_dg_is_elec = 0;
  ACF_autoset(0);
  EXPECT_EQ(v.has_hsi, 1);
  EXPECT_EQ(v.has_hdg_set, 1);
  EXPECT_EQ(v.has_radar, 0);
  EXPECT_EQ(v.battery_EQ, 1);
  EXPECT_EQ(v.beacon_EQ, 1);
  EXPECT_FLOAT_EQ(v.thro_x_ctr, 150.0f);
  EXPECT_EQ(v.cowl_x_ctr, 0.0f);
  EXPECT_EQ(nav.otto_ah_is_elec, 0);
  EXPECT_EQ(nav.otto_dg_is_elec, 1);
  // The orbiter display brings its three overlays at the end of the table.
  EXPECT_EQ(v.ins_type[299], 236);
  // The overlays take free slots from 299 downwards and are placed relative to the display at 500,
  // 300: the first 70 above in y, the second 70 below, and the third 60 less in x and 10 less in
  // y.
  EXPECT_EQ(v.ins_x[299], 500.0f);
  EXPECT_EQ(v.ins_y[299], 370.0f);
  EXPECT_EQ(v.ins_type[298], 246);
  EXPECT_EQ(v.ins_y[298], 230.0f);
  EXPECT_EQ(v.ins_type[297], 252);
  EXPECT_EQ(v.ins_x[297], 440.0f);
  EXPECT_EQ(v.ins_y[297], 290.0f);
  EXPECT_EQ(v.ins_size[297], 1.0f);

  // Other slots keep the flags their files hold.
  veh[1].has_hsi = 1;
  // Type 68 sets battery_EQ for record 0, but here it must leave the flag at 0. has_hsi likewise
  // stays at 1 although no such instrument is on this panel.
  veh[1].ins_type[0] = 68;
  ACF_autoset(1);
  EXPECT_EQ(veh[1].has_hsi, 1);
  EXPECT_EQ(veh[1].battery_EQ, 0);

  // The editor derives the has_ flags and the beacon only.
  app_program = PROG_HULLCRAFT;
  flyable(0);
  place(0, 557, 0, 0);
  place(1, 133, 100, 0);
  place(3, 68, 0, 0);
  place(4, 524, 0, 0);
  place(6, 230, 500, 300);
  // The panel holds no matching instrument and the flag is still expected to be 1 afterwards, so
  // the editor must not recompute it.
  v.generator_EQ = 1;
  // nav is not part of the aircraft record, so flyable does not reset it. It is set to the
  // opposite of the earlier run to show that the editor leaves it alone.
  nav.otto_ah_is_elec = 1;
  ACF_autoset(0);
  EXPECT_EQ(v.has_hsi, 1);
  EXPECT_EQ(v.battery_EQ, 0);
  EXPECT_EQ(v.generator_EQ, 1);
  EXPECT_EQ(v.thro_x_ctr, 0.0f);
  EXPECT_EQ(nav.otto_ah_is_elec, 1);
  // The slot is still empty although the display is on the panel: the overlays are not added in
  // the editor, so they cannot end up in a saved file.
  EXPECT_EQ(v.ins_type[299], -1);
}

// Takes the hooks out again however the test ends: other tests read and write without them.
struct installed_hooks_class {
  // Members are initialised before the constructor body runs, so the guard exists before the hooks
  // are installed, although it is declared below.
  installed_hooks_class() { ACF_install_hooks(); }
  global_guard_class guard;
};

TEST_F(AcfChecksTest, InstalledHooksRunAfterAReadAndAfterAWrite) {
  temp_folder_class dir;
  // Hullcraft without batch mode only warns about a failed check. In the simulator the blank tail
  // number would end the test program.
  app_program = PROG_HULLCRAFT;
  app_path = dir.path();  // a save outside the installation folder is refused
  installed_hooks_class hooks;
  flyable(1);
  const std::string path = dir / "Fix.acf";
  std::snprintf(veh[1].path, sizeof(veh[1].path), "%s", path.c_str());
  // Only the right wing is given a shape, so the chord expected on wing 8 at the end can only come
  // from the derived settings.
  surface(veh[1], 9, 2, 3.0f, 8.0f);
  std::strcpy(veh[1].tailnum, " ");
  alert_recorder_class alerts;
  // A first argument of 1 writes the file and 0 reads it back. The write has to come first, as the
  // folder starts without the file.
  ASSERT_EQ(IO_acf(1, 1, 0), 1);
  ASSERT_EQ(alerts.alerts().size(), 1u);  // checked after the write
  EXPECT_EQ(alerts.alerts()[0].lines[0], "This plane has no tail number!");
  // Emptied so that the count after the read does not include the alert from the write.
  alerts.clear();
  ASSERT_EQ(IO_acf(0, 1, 0), 1);
  EXPECT_EQ(alerts.alerts().size(), 1u);  // and after the read
  EXPECT_EQ(veh[1].wing[8].Croot, 3.0f);  // derived settings ran: wing 9 mirrored onto 8
}

}  // namespace
