// The cycle report of the propulsion stage: one pass of the running trainer at full throttle
// writes the engine's lines and the propeller's, and the same pass without the report gives the
// same results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/forces/forces_stages.h"
#include "tests/flightmodel/aero_fixture.h"

namespace {

// The log marks its frames with the single byte 0xA5, so the expected text is built from raw bytes
// and lengths count bytes.
const std::string kPrRule = std::string(100, '\xA5') + "\n";

// The title sits after three marks and further marks fill the line to 100 bytes: "ENGINE #1" has
// 9, so 88 follow. A title may have at most 97 bytes, because the unsigned subtraction would wrap
// on a longer one.
std::string pr_banner(const std::string& title) {
  return std::string(3, '\xA5') + title + std::string(100 - 3 - title.size(), '\xA5') + "\n";
}

// Right-aligned like the log's columns: 0.5 becomes six spaces and "0.50". A number wider than the
// field is printed whole, and a negative zero keeps its sign, which matters where the text is
// compared exactly.
std::string pr_num(float v, int width = 10, int precision = 2) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", width, precision, static_cast<double>(v));
  return text;
}

// The running propulsive totals under a label, as every force report of the family reads.
std::string pr_forcerep(const std::string& label, const flt_struct& f, float L, float M,
                        float N) {
  // The forces come from f but the moments are arguments, so a caller can pair a snapshot's forces
  // with the moments expected at a later point of the pass.
  const std::string title =
      "RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM";
  return kPrRule + pr_banner(title) + kPrRule + label + "\n" +
         "\tf_axil=" + pr_num(f.faxil_prop_acf) + " N, pos aft,    L=" + pr_num(L) +
         " N-m, pos right.\n" +
         "\tf_side=" + pr_num(f.fside_prop_acf) + " N, pos right,  M=" + pr_num(M) +
         " N-m, pos up.\n" +
         "\tf_nrml=" + pr_num(f.fnrml_prop_acf) + " N, pos up,     N=" + pr_num(N) +
         " N-m, pos right.\n" + kPrRule + "\n";
}

// Clears the aerodynamic and gear sums as well as the propulsive ones, since L, M and N are shared
// totals.
void pr_clear_sums(flt_struct& f) {
  f.faxil_prop_acf = f.fside_prop_acf = f.fnrml_prop_acf = 0.0f;
  f.faxil_aero_acf = f.fside_aero_acf = f.fnrml_aero_acf = 0.0f;
  f.faxil_gear_acf = f.fside_gear_acf = f.fnrml_gear_acf = 0.0f;
  f.L = f.M = f.N = 0.0f;
}

class PropulsionReportTest : public aero_fixture::AeroTest {};

// Runs the same pass twice from one snapshot, first silent and then with the report, compares the
// results, and then checks the log: its head byte for byte, the remainder as pieces in order.
TEST_F(PropulsionReportTest, OnePassAtFullThrottleWritesTheEngineAndPropellerLines) {
  start_trainer();
  flight_place_struct w;
  w.y = 1000.0;
  w.airspeed = 40.0f;
  w.throttle = 1.0f;
  w.engines = flight_engine_start::running;
  place(w);
  harness->run(50, [](int, flt_struct& f) { f.engn[0].thro_ref = 1.0f; });
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  // The expected text depends on these: one engine gives one engine block, direction 1 gives
  // "clockwise" and a negative roll reaction, gear ratio 1 lets the two speeds be compared
  // directly, and zero tilt keeps the reaction out of M and N.
  ASSERT_EQ(v.num_engines, 1);
  ASSERT_EQ(v.engn[0].prop_dir, 1);
  ASSERT_EQ(v.engn[0].prop_gear_rat, 1.0f);
  ASSERT_EQ(f.engn[0].vert_disc_cyclic, 0.0f);
  ASSERT_EQ(f.engn[0].side_disc_cyclic, 0.0f);
  // Engine and disc at one speed: the clutch passes the engine's torque less the transmission
  // loss, and the disc's reaction alone rolls the aircraft.
  f.engn[0].tacrad_ENGN = f.engn[0].tacrad_PROP;
  // The 50 frames leave sums behind; the report must start from zero totals.
  pr_clear_sums(f);
  mnw.prd_FM = 0.01f;
  // Taken after the speeds and sums are set, so it is both the second pass's starting point and
  // the source of the zero forces in the expected text.
  const flt_struct start = f;

  FS_propulsion(0);
  const flt_struct off = f;
  // Only the flight state is put back; anything else the first pass changed carries over into the
  // second.
  f = start;
  // Placing and the earlier frames may have logged too, and the head is compared from byte 0.
  harness->clear_logs();
  mnw.cyc_out = 1;
  FS_propulsion(0);
  mnw.cyc_out = 0;
  const std::string log = harness->cycle_log();

  // The same results with the report on.
  EXPECT_EQ(std::memcmp(&off.engn[0], &f.engn[0], sizeof(flt_engn_struct)), 0);
  // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 count as different.
  EXPECT_EQ(std::memcmp(&off.wing[0], &f.wing[0], sizeof(flt_wing_struct)), 0);
  EXPECT_EQ(off.faxil_prop_acf, f.faxil_prop_acf);
  EXPECT_EQ(off.fside_prop_acf, f.fside_prop_acf);
  EXPECT_EQ(off.fnrml_prop_acf, f.fnrml_prop_acf);
  EXPECT_EQ(off.L, f.L);
  EXPECT_EQ(off.M, f.M);
  EXPECT_EQ(off.N, f.N);

  const flt_engn_struct& e = f.engn[0];
  // With 400 N m from the engine and a loss of 15, the disc is driven by 385 and the report shows
  // L as -385.00.
  const float reaction = e.TRQ_nm - v.trans_loss * v.trq_max_eng;
  const std::string after_engine = pr_forcerep("After this engine:", start, -reaction, 0.0f, 0.0f);
  const veh_part_struct& hub = v.part[0];
  const auto line = [](const char* label, float value, const char* unit) {
    return std::string("\t") + label + ":" + pr_num(value) + unit;
  };
  // The totals after the engine and before the rotor are the same, as nothing is added between
  // them. Engine values are read after the pass, so they must equal what was logged during it.
  const std::string expected =
      pr_forcerep("Before all engines:", start, 0.0f, 0.0f, 0.0f) +
      kPrRule + pr_banner("ENGINE #1") +
      "\tthrottle=" + pr_num(e.thro_use) + " ratio.\n" +
      "\tomega\t=" + pr_num(e.tacrad_ENGN) + " rad/sec.\n" +
      "\ttorque  =" + pr_num(e.TRQ_nm) + " N-m.\n" +
      "\tpower\t=" + pr_num(e.power) + " W.\n" + after_engine +
      pr_forcerep("Before rotor:", start, -reaction, 0.0f, 0.0f) + kPrRule +
      "\tThe prop is turning clockwise at " + pr_num(e.tacrad_PROP) + " rad per sec.\n" +
      line("X location of the pivot-point of the thrust vector  ", hub.part_x, " m.\n") +
      line("Y location of the pivot-point of the thrust vector  ", hub.part_y, " m.\n") +
      line("Z location of the pivot-point of the thrust vector  ", hub.part_z, " m.\n") +
      line("X location of the prop hub                          ", e.XYZ[0], " m.\n") +
      line("Y location of the prop hub                          ", e.XYZ[1], " m.\n") +
      line("Z location of the prop hub                          ", e.XYZ[2], " m.\n") +
      line("flt[0].vx_air_on_acf                                ", f.vx_air_on_acf, " m/s.\n") +
      line("flt[0].vy_air_on_acf                                ", f.vy_air_on_acf, " m/s.\n") +
      line("flt[0].vz_air_on_acf                                ", f.vz_air_on_acf, " m/s.\n");
  // substr stops at the log's end, so a log that is too short fails the comparison instead of
  // throwing.
  EXPECT_EQ(log.substr(0, expected.size()), expected);

  // The rest, in order: the disc's flow, each element's four blade positions, the torque and
  // the moments of the propeller.
  std::vector<std::string> rest = {
      "\tvx air acting on prop in prop coord sys             :",
      "\tvy air acting on prop in prop coord sys             :",
      "\tvz air acting on prop in prop coord sys             :",
      "\tflt[0].Prad", "\tflt[0].Qrad", "\tflt[0].Rrad",
      "\tTotal airflow thru the disc", "\tAirflow sideways into disc", "\tDirty air factor",
      "\tRandomization in propwash from settling with power  :",
      "\tGeometric Vz (air into the disc, pure geo)",
      "\tGeometric Vz (air into the disc, including wash)",
      "\tGeometric Vx (air attacking to the right)",
      "\tGeometric Vy (air attacking up from below)",
      "\tTotal 'mixed' propwash INCREASE in speed behind prop:",
      " m/s, pos in from ahead.\n"};
  // Elements are numbered from 1 in the log, padded to two places.
  for (int el = 1; el <= v.wing[0].els; ++el) {
    char head[80];
    std::snprintf(head, sizeof head,
                  " BLADES ALL 4 LOCATIONS (12/3/6/9 O-CLOCK), RADIAL ELEMENT %2d of %d\n", el,
                  v.wing[0].els);
    rest.push_back(head);
  }
  for (const char* label :
       {"Before torque applications:\n",
        "\tpitch-moment of prop on aircraft, as seen looking along axis of prop from behind: ",
        " n-m, positive pitch up.\n",
        "\tyaw  -moment of prop on aircraft, as seen looking along axis of prop from behind: ",
        " n-m, positive yaw right.\n", "\tpitch-rate\tof prop on aircraft: ",
        " rad/sec, plus any rotation rates of the aircraft.\n",
        "\tyaw  -rate\tof prop on aircraft: ", "\tnew resultant cyclic tilt of prop for pitch: ",
        " deg, positive pitch up.\n", "\tnew resultant cyclic tilt of prop for roll:  ",
        " deg, positive yaw or roll right.\n\n", "\tL_prop_gyro=", "\tM_prop_gyro=",
        "\tN_prop_gyro=", "\tL_PRP_on_COG_acf_coord=", "\tM_PRP_on_COG_acf_coord=",
        "\tN_PRP_on_COG_acf_coord="})
    rest.emplace_back(label);
  // The closing totals are taken from the state itself, so this checks that the report agrees with
  // the sums, not that the sums are right.
  rest.push_back(pr_forcerep("After torque applications:", f, f.L, f.M, f.N));
  size_t at = expected.size();
  // Each search starts where the last piece ended, which enforces the order and lets repeated
  // units match after their own label. The numbers between pieces are not checked.
  for (const std::string& piece : rest) {
    const size_t found = log.find(piece, at);
    ASSERT_NE(found, std::string::npos) << "missing after byte " << at << ": " << piece;
    at = found + piece.size();
  }
  // The propeller's report ends the stage's.
  EXPECT_EQ(at, log.size());
}

}  // namespace
