// The cycle report of a wing element and of a body, and results that do not depend on it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_report.h"
#include "tests/flightmodel/aero_fixture.h"

namespace {

using aero_fixture::AeroTest;
using AeroReportTest = AeroTest;

// Pins the cycle report's text by searching the captured log for whole expected blocks, each
// closed by this full-width rule line. Both block tests place an aircraft at zero angle, take the
// log of one frame through ar_report_frame and compare every tab, space and digit. The last test
// flies the same flight with the report off and then on, and compares the resulting state byte by
// byte. The switch mnw.cyc_out is global, so each use sets it back to 0.
const std::string kArRule = std::string(FM_REPORT_WIDTH, FM_RULE_BYTE) + "\n";

std::string ar_report_frame(flight_harness_class& h) {
  // Drops anything logged during loading and placing, so the returned text comes from this one
  // frame.
  h.clear_logs();
  mnw.cyc_out = 1;
  h.frame(0.0f);
  mnw.cyc_out = 0;
  return h.cycle_log();
}

TEST_F(AeroReportTest, BlockOfOneWingElement) {
  start_wing_w();
  place_at_alpha(0.0f);
  // At zero angle cl and cm are 0, which leaves drag as the only force in the block that is not
  // zero.
  const std::string log = ar_report_frame(*harness);
  // Element 1 of the right panel: 1.5 m by 0.9375 m of A1 at zero angle, 30 m/s; the fixture
  // has no language texts, so the surface is unnamed. Drag 0.006 * 1.406 * 900 * 1.1191 / 2.
  const std::string block =
      "\n" + kArRule + std::string(3, FM_RULE_BYTE) + " ELEMENT # 1" +
      std::string(74, FM_RULE_BYTE) + "\n" + kArRule +
      "\telement x=   0.47 m, pos right from CG\n"
      "\telement y=   0.00 m, pos up\t from CG\n"
      "\telement z=  -0.56 m, pos aft\tfrom CG\n"
      "\tIncidence-change is   0.00 deg, taking us to an alpha of    0.00 deg.\n"
      "\tFINAL LOCAL-VELOCITY COEFFICIENTS: cl=   0.00000, cd=   0.00600, cm=   0.00000.\n"
      "\tforce=coeff*S*V*V*rho/2\n"
      "\tlift=   0.00000*    1.406* sqr(  30.00) *  1.1191 / 2\t\t\t =      0.00 N.\n"
      "\tdrag=   0.00600*    1.406* sqr(  30.00) *  1.1191 / 2\t\t\t =      4.25 N.\n"
      "\tmomt=   0.00000*    1.406* sqr(  30.00) *  1.1191 / 2 *    1.50=      0.00 N-m.\n\n"
      "\tdrag=      4.25 N aft, lift=      0.00 N on dihed=   0.00 deg (on right side) for "
      "aft=      4.25, right=     -0.00 N, up=      0.00 N.\n\n" +
      kArRule;
  // A mismatch prints only the first 4000 characters of the log, to keep the failure readable.
  EXPECT_NE(log.find(block), std::string::npos) << log.substr(0, 4000);
  EXPECT_NE(log.find("\nAfter element:\n"), std::string::npos);
}

TEST_F(AeroReportTest, BlockOfOneBody) {
  start_sailplane();
  place_at_alpha(0.0f, 25.0f);
  const std::string log = ar_report_frame(*harness);
  // The fuselage head on at 25 m/s: drag 0.1 * 0.346 * 625 * 1.1191 / 2.
  const std::string block =
      ":\n\n"
      "\tlat arm of centroid\t\t\t\t\t\t=   0.00 m pos right.\n"
      "\tvrt arm of centroid\t\t\t\t\t\t=   0.00 m pos up.\n"
      "\tlon arm of centroid\t\t\t\t\t\t=   0.76 m pos aft.\n\n"
      "\tair attacking aft from ahead\t\t\t=  25.00 m/s.\n"
      "\tair attacking up from below\t\t\t\t=   0.00 m/s.\n"
      "\tair attacking to the right\t\t\t\t=   0.00 m/s.\n\n"
      "\tpost-prowash (if any) air aft from ahead=  25.00 m/s.\n"
      "\tpost-prowash (if any) air up from below =   0.00 m/s.\n"
      "\tpost-prowash (if any) air to the  right =   0.00 m/s.\n\n"
      "\tresultant total speed of air on body\t=  25.00 m/s.\n"
      "\tangle of attack of body\t\t\t\t\t=   0.00 deg.\n"
      "\tsideslip\t\t  of body\t\t\t\t=   0.00 deg.\n"
      "\ttotal body angle to airflow\t\t\t\t=   0.00 deg.\n\n"
      "\tbody front area\t\t\t\t\t\t\t=   0.346 square meters.\n"
      "\tbody side  area for side force\t\t\t=   3.130 square meters.\n"
      "\tbody top   area for lift force\t\t\t=   3.130 square meters.\n\n"
      "\tbody drag force=     12.12 N. (is CD of 0.100000 based on frontal area)\n"
      "\tbody side force=      0.00 N. (is CD of 0.000000 based on side area)\n"
      "\tbody lift force=      0.00 N. (is CD of 0.000000 based on top area)\n\n" +
      kArRule;
  // The block starts at the colon, so the body's heading before it is not checked. The rounded
  // figures above give 12.10 N; the report's 12.12 N comes from unrounded values.
  EXPECT_NE(log.find(block), std::string::npos);
  EXPECT_NE(log.find("\nAfter body forces:\n"), std::string::npos);
}

TEST_F(AeroReportTest, ReportingChangesNoResult) {
  flight_place_struct w;
  w.y = 1000.0;
  w.airspeed = 30.0f;
  w.the = 3.0f;
  w.phi = 10.0f;
  w.Q = 2.0f;
  w.gear_handle = 0;
  // Copies outlive the harness, which is torn down before the second run.
  flt_struct runs[2];
  std::string log;
  for (int report = 0; report < 2; ++report) {
    harness.reset();  // a fresh start each time; one harness at a time
    start_sailplane();
    place(w);
    mnw.cyc_out = report;
    // The same control inputs go into both runs, so the report switch is the only intended
    // difference.
    harness->run(5, [](int, flt_struct& f) { f.FC_roll = 0.3f, f.FC_ptch = 0.1f; });
    mnw.cyc_out = 0;
    runs[report] = flt[0];
    // Overwritten on each pass, so after the loop it holds the log of the reporting run.
    log = harness->cycle_log();
  }
  // The cast limits the comparison to the plain base part; the wings are compared one by one
  // below. Comparing bytes allows no tolerance: even 0.0 against -0.0 would fail.
  EXPECT_EQ(std::memcmp(static_cast<const flt_plain_struct*>(&runs[0]),
                        static_cast<const flt_plain_struct*>(&runs[1]),
                        sizeof(flt_plain_struct)),
            0);
  for (size_t i = 0; i < runs[0].wing.size(); ++i)
    EXPECT_EQ(std::memcmp(&runs[0].wing[i], &runs[1].wing[i], sizeof(flt_wing_struct)), 0) << i;
  // Shows that the second run really reported; otherwise the equal results would prove nothing.
  EXPECT_FALSE(log.empty());
}

}  // namespace
