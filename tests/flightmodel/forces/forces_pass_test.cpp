// The force and moment pass as a whole: its report against golden text, the stability report
// and its flags, the coefficients without a reference, the blown-flap ratio, and a report that
// changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "flightmodel/forces/forces_pass.h"
#include "tests/flightmodel/flight_fixture.h"

namespace {

using flight_fixture::FlightTest;
using ForcesPassTest = FlightTest;

// Rule line of 100 bytes 0xA5. The log is compared byte by byte, so the byte value and the count
// both matter.
const std::string kFpRule = std::string(100, '\xA5') + "\n";

// Pads a title to the width of a rule: 3 fill bytes, the title, then 97 less its length. The
// 48-character GRAND TOTALS title gets 49 trailing bytes, 100 in sum. A title over 97 characters
// would wrap the unsigned subtraction, so keep titles shorter.
std::string fp_banner(const std::string& title) {
  return std::string(3, '\xA5') + title + std::string(97 - title.size(), '\xA5') + "\n";
}

// The point-mass aircraft at a fixed state with round numbers.
void fp_fixed_state() {
  // Runs after place, so these values replace what placing the aircraft left in the same fields.
  flt_struct& f = flt[0];
  veh[0].h_eqlbm = 1.5f;
  veh[0].m_displaced = 0.0f;
  f.dob_x = f.dob_z = 0.0;
  f.dob_y = 1000.0;
  f.vx = 1.0f, f.vy = -2.0f, f.vz = -50.0f;
  // Airspeed and Mach are set on their own, not derived: the velocity above has length 50.05 and
  // 50 / 336.43 is 0.1486, yet the report must show 50.00 and 0.1500.
  f.AV_msc = 50.0f;
  f.Mach = 0.15f;
  f.FC_ptch = f.FC_roll = f.FC_hdng = 0.0f;
  f.psi = 10.0f, f.the = 2.0f, f.phi = -3.0f;
  f.alpha = 2.0f, f.beta = 0.0f;
  f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
  f.terrain_y_cg = 0.0f;
  f.frame_ice = 0.0f;
  // These are the sines and cosines of zero angles, not of the psi, the and phi set above.
  // Changing those angles alone does not turn the axes set here.
  f.sin_psi = f.sin_the = f.sin_phi = 0.0f;
  f.cos_psi = f.cos_the = f.cos_phi = 1.0f;
  con.lcl_r_met = 1.1117f;
  con.lcl_sig = 0.9075f;
  con.lcl_a = 336.43f;
  con.lcl_g = 9.8f;
  mnw.totl_time = 12.5f;
  // The step length enters the golden text through the final velocity, so a change here also
  // changes v_y there.
  mnw.prd_FM = 0.01f;
  FM_clear_pass_state();
}

TEST_F(ForcesPassTest, ReportOfOnePassMatchesTheGoldenText) {
  start_point_mass();
  place(flight_place_struct{});
  fp_fixed_state();
  // Cleared after the placement and just before the flag goes up, so the log holds the text of the
  // one pass below.
  harness->clear_logs();
  mnw.cyc_out = 1;
  set_vel_flight(0);
  mnw.cyc_out = 0;

  const std::string ctl = " 0.0000 ratio.\n";
  // The time line is as wide as a rule: 3 fill bytes, 16 characters of text and 81 more fill
  // bytes. Its 12.50 is the totl_time of the fixed state.
  const std::string header =
      "\n" + kFpRule + kFpRule + std::string(3, '\xA5') + "AT TIME=   12.50" +
      std::string(81, '\xA5') + "\n" + kFpRule + kFpRule +
      "h\t\t =1000.00 meters.\n"
      "rho\t  = 1.1117 kg/cubic meter, density ratio= 0.9075.\n"
      "vx\t\t=1.0000\n"
      "vy\t\t=-2.0000\n"
      "vz\t\t=-50.0000\n"
      "mach-1  = 336.43 m/s\n"
      "airspeed=  50.00 m/s\n"
      "mach\t = 0.1500.\n\n"
      "flight control ptch=" + ctl + "flight control hdng=" + ctl + "flight control roll=" + ctl +
      "\n"
      "psi=  10.00 deg.\n"
      "the=   2.00 deg.\n"
      "phi=  -3.00 deg.\n\n"
      "alpha=   2.00 deg. (pos nose up)\n"
      "beta =   0.00 deg. (pos nose right)\n\n"
      "P=   0.00 deg/second.\n"
      "Q=   0.00 deg/second.\n"
      "R=   0.00 deg/second.\n\n"
      "y-value of terrain under aircraft\t\t=   0.00 m.\n"
      "resting height of aircraft above ground=   1.50 m.\n\n"
      "alpha_use (after prediction)=   3.50 deg.\n"
      "beta_use  (after prediction)=   0.00 deg.\n\n"
      "P_use (after prediction)=   0.00 deg/second.\n"
      "Q_use (after prediction)=   0.00 deg/second.\n"
      "R_use (after prediction)=   0.00 deg/second.\n";
  // Shared by the propulsive, gear and aerodynamic sections. The third force line is appended at
  // each use because the gear section calls it f_vertical and the others f_normal.
  const std::string zero_forces = "f_axial\t=      0.00 N.\nf_side    =      0.00 N.\n";
  // The propeller drive reports its running totals before the engines even on an aircraft
  // without engines.
  const std::string prop_stage =
      kFpRule + fp_banner("RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM") +
      kFpRule + "Before all engines:\n" +
      "\tf_axil=      0.00 N, pos aft,    L=      0.00 N-m, pos right.\n"
      "\tf_side=      0.00 N, pos right,  M=      0.00 N-m, pos up.\n"
      "\tf_nrml=      0.00 N, pos up,     N=      0.00 N-m, pos right.\n" +
      kFpRule + "\n";
  // The gear-drag stage reports its running totals even on an aircraft without gear.
  const std::string gear_stage =
      kFpRule + fp_banner("RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM") +
      kFpRule + "After gear forces:\n" +
      "\tf_axil=      0.00 N, pos aft,    L=      0.00 N-m, pos right.\n"
      "\tf_side=      0.00 N, pos right,  M=      0.00 N-m, pos up.\n"
      "\tf_nrml=      0.00 N, pos up,     N=      0.00 N-m, pos right.\n" +
      kFpRule + "\n";
  // One text serves roll, pitch and yaw, since the point mass is expected to have the same moment
  // of inertia about the three axes.
  const std::string mi = "   1053.50 kg-m-m... M/mi=accel in RADIANS per sec.\n";
  // With zero forces only gravity is left, so a_y is -9.80, the negative of lcl_g. Over the 0.01 s
  // step v_y goes from -2.00 to -2.098, printed as -2.10, while v_x and v_z keep their starting
  // values.
  const std::string totals =
      "\n" + kFpRule + fp_banner("GRAND TOTALS AT END OF FORCE AND MOMENT BUILD-UP") + kFpRule +
      "\n" + "\n" +
      fp_banner("FINAL PROPULSIVE (ENGINE) FORCES, ALONG AIRCRAFT AXIS (pos aft/right/up)") +
      zero_forces + "f_normal  =      0.00 N.\n\n" + "\n" +
      fp_banner("FINAL GEAR FORCES, ALONG AIRCRAFT AXIS (pos aft/right/up)") + zero_forces +
      "f_vertical=      0.00 N.\n\n" + "\n" +
      fp_banner("FINAL AERODYNAMIC FORCES, ALONG AIRCRAFT AXIS (pos aft/right/up)") +
      zero_forces + "f_normal  =      0.00 N.\n\n" + "\n" +
      fp_banner("FINAL MOMENTS BEFORE ASSYMETRIC LOADING EFFECTS") +
      "L\t\t\t=      0.00 N-m, pos right.\n"
      "M\t\t\t=      0.00 N-m, pos up.\n"
      "N\t\t\t=      0.00 N-m, pos right.\n\n" +
      "\n" + fp_banner("MASSES TO GET FROM FORCES TO ACCELERATIONS") +
      "mass\t\t=    453.59 kg (ice accretion will change mass and MI if present! Ice accretion "
      "mass ratio is 0.00 now)\n" +
      "roll  MI  =" + mi + "pitch MI  =" + mi + "yaw\tMI  =" + mi + "\n" + "\n" +
      fp_banner("FINAL TOTAL LINEAR ACCELS, ALONG GLOBAL AXIS (pos south/east/up)") +
      "a_x=   0.00 m/ss.\n"
      "a_y=  -9.80 m/ss.\n"
      "a_z=   0.00 m/ss.\n\n" +
      "\n" + fp_banner("FINAL TOTAL ANGULAR ACCELS, ABOUT AIRCRAFT AXIS (pos right/up/right)") +
      "Pdot (roll) =   0.00 deg/ss.\n"
      "Qdot (pitch)=   0.00 deg/ss.\n"
      "Rdot (yaw)  =   0.00 deg/ss.\n\n" +
      "\n" + fp_banner("FINAL TOTAL LINEAR VELOCITIES, ALONG GLOBAL AXIS (pos south/east/up)") +
      "v_x=   1.00 m/s.\n"
      "v_y=  -2.10 m/s.\n"
      "v_z= -50.00 m/s.\n\n";
  // Equality over the whole log also fixes the order of the stages and fails on any extra line.
  EXPECT_EQ(harness->cycle_log(), header + prop_stage + gear_stage + totals);
}

TEST_F(ForcesPassTest, StabilityReportIsWrittenOnceAndClearsBothFlags) {
  start_point_mass();
  place(flight_place_struct{});
  // The 97.15 before this text and the 0.25 in it come from AV_sig_kts and cgz_ref_to_default,
  // which the loop below sets.
  const std::string tail = " KIAS, CG=   0.25 m from ref, pos aft) to find the stability derivative!\n";
  const std::string sref =
      "\tSref=      0.00 m*m.     (total wing area of the craft, based on all wings, but not "
      "stabs)\n";
  const std::string q =
      "\tQ   =   1530.00 N/(m*m). (dynamic pressure at current flight condition)\n";
  // Without wings Sref and Cref are zero, so the formula would divide by zero. The report must
  // print 0.00000, not a NaN.
  const std::string pitch =
      "\n" + kFpRule + "OK I have offset the  pitch  by exactly 1 degree  up  (at   97.15" + tail +
      "\n" + "Pitch stability derivative is: Cm =  M / (Sref * Cref * Q).\n" + "\n" +
      "\tM   =      0.00 N*m.     (pitch-moment when offset by 1 degree)\n" + sref +
      "\tCref=      0.00 m.       (average chord\tof the craft, based on all wings, but not "
      "stabs)\n" +
      q +
      "so Cm =   0.00000.         (stability derivative from the equation above, /degree, or "
      "   0.00000/radian).\n" +
      kFpRule + "\n";
  // Differs from the pitch report in more than the axis: the reference length is the wingspan Bref
  // instead of the chord Cref, and the spacing is its own.
  const std::string heading =
      "\n" + kFpRule + "OK I have offset the heading by exactly 1 degree left (at   97.15" + tail +
      "\n" + " Yaw  stability derivative is: Cn =  N / (Sref * Bref * Q).\n" + "\n" +
      "\tN   =      0.00 N*m.     ( yaw -moment when offset by 1 degree)\n" + sref +
      "\tBref=      0.00 m.       (wingspan\t\t  of the craft, checking all wings, but not "
      "stabs)\n" +
      q +
      "so Cn =   0.00000.         (stability derivative from the equation above, /degree, or "
      "   0.00000/radian).\n" +
      kFpRule + "\n";
  // A flag of 1 asks for a report. A 3 on heading is cleared along with a reported pitch but gives
  // no text, and a 3 on its own is left as it is.
  struct {
    const char* name;
    int ptch, hdng;
    std::string text;
    int after_ptch, after_hdng;
  } cases[] = {{"pitch", 1, 0, pitch, 0, 0},
               {"heading", 0, 1, heading, 0, 0},
               {"pitch reported, heading 3 cleared", 1, 3, pitch, 0, 0},
               {"3 neither reported nor cleared", 3, 0, "", 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, so that the expected numbers hold whatever the previous pass left
    // in these fields.
    flt[0].AV_sig_kts = 97.15f;
    flt[0].cgz_ref_to_default = 0.25f;
    flt[0].Qstatic = 1530.0f;
    msc.stab_ptch_test = c.ptch;
    msc.stab_hdng_test = c.hdng;
    // The stability report does not depend on the cycle report's flag. With that off, the log
    // holds nothing but the stability text.
    mnw.cyc_out = 0;
    harness->clear_logs();
    set_vel_flight(1);
    EXPECT_EQ(harness->cycle_log(), c.text);
    EXPECT_EQ(msc.stab_ptch_test, c.after_ptch);
    EXPECT_EQ(msc.stab_hdng_test, c.after_hdng);
  }
}

TEST_F(ForcesPassTest, PitchKickRaisesPitchByOneDegreeThenReportsOnce) {
  start_point_mass();
  flight_place_struct w;
  w.airspeed = 50.0f;
  place(w);
  harness->clear_logs();
  // A flag of 2 asks for the kick itself. One frame must both turn the aircraft and write the
  // report, taking the flag from 2 to 0.
  msc.stab_ptch_test = 2;
  harness->run(1);
  EXPECT_NEAR(flt[0].the, 1.0f, 1e-3f);
  EXPECT_EQ(msc.stab_ptch_test, 0);
  const std::string log = harness->cycle_log();
  const std::string marker = "OK I have offset the  pitch";
  // Must stop the test on failure: with no match, npos + 1 wraps to 0 and the check below would
  // pass on an empty log.
  ASSERT_NE(log.find(marker), std::string::npos);
  EXPECT_EQ(log.find(marker, log.find(marker) + 1), std::string::npos);
  harness->clear_logs();
  // Three more frames stay silent, which shows that the request was used up and does not repeat.
  harness->run(3);
  EXPECT_EQ(harness->cycle_log(), "");
}

// A kick asked for while the frame's second pass runs is not the pass's business: the pass
// neither reports nor clears it, so the attitude step after it kicks and the next frame's first
// pass reports, once.
TEST_F(ForcesPassTest, PitchKickAskedDuringTheSecondPassWaitsForTheAttitudeStep) {
  start_point_mass();
  flight_place_struct w;
  w.airspeed = 50.0f;
  place(w);
  harness->clear_logs();
  const float pitch_before = flt[0].the;
  msc.stab_ptch_test = 2;
  // The pass is called directly here, not through harness->run, so the test supplies the step
  // length itself.
  mnw.prd_FM = 0.01f;
  set_vel_flight(2);
  EXPECT_EQ(msc.stab_ptch_test, 2);
  // Exact equality is meant: the pass must leave the attitude alone, not merely change it by
  // little.
  EXPECT_EQ(flt[0].the, pitch_before);
  EXPECT_EQ(harness->cycle_log(), "");
  harness->run(1);
  EXPECT_NEAR(flt[0].the, pitch_before + 1.0f, 1e-3f);
  EXPECT_EQ(msc.stab_ptch_test, 0);
  const std::string log = harness->cycle_log();
  const std::string marker = "OK I have offset the  pitch";
  ASSERT_NE(log.find(marker), std::string::npos);
  EXPECT_EQ(log.find(marker, log.find(marker) + 1), std::string::npos);
}

TEST_F(ForcesPassTest, CoefficientsWithoutAReferenceAreZero) {
  start_point_mass();
  // At 0 m/s the dynamic pressure vanishes as well as the reference area, while at 60 m/s the
  // missing area alone has to be handled.
  for (const float speed : {0.0f, 60.0f}) {
    SCOPED_TRACE(speed);
    flight_place_struct w;
    w.airspeed = speed;
    place(w);
    harness->run(2);
    const flt_struct& f = flt[0];
    // A NaN compares unequal to 0.0f, so an unguarded 0/0, for example in the lift-to-drag ratio,
    // fails here.
    for (float c : {f.C_m, f.C_n, f.cl_overall, f.cd_overall, f.l_o_d}) EXPECT_EQ(c, 0.0f);
    EXPECT_LT(f.vy, 0.0f);  // the rest of the pass still ran
  }
}

TEST_F(ForcesPassTest, BlownFlapEngageRatio) {
  start_point_mass();
  place(flight_place_struct{});
  // The expected ratios follow (handle - min) / (1 - min), held at 0 from below: with min 0.5,
  // handle 0.75 gives 0.5 and handle 0.25 gives 0. With min 1 the divisor is zero, and 0.5 is
  // expected at any of the handles tried.
  struct {
    float min_engag, handle, ratio;
  } cases[] = {{1.0f, 0.0f, 0.5f}, {1.0f, 0.3f, 0.5f}, {1.0f, 1.0f, 0.5f},
               {0.5f, 0.75f, 0.5f}, {0.5f, 0.25f, 0.0f}, {0.5f, 1.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.min_engag) + " " + std::to_string(c.handle));
    veh[0].blown_flap_min_engag = c.min_engag;
    flt[0].handle_rat_act = c.handle;
    // A single pass, not a frame, because frames move handle_rat_act towards the requested handle
    // and would disturb the value just set.
    set_vel_flight(0);
    EXPECT_FLOAT_EQ(flt[0].blown_flap_engage_rat, c.ratio);
  }
}

TEST_F(ForcesPassTest, ReportChangesNothingAndIsWrittenOnlyWhenAsked) {
  std::string logs[2];
  flt_plain_struct after[2];
  for (int run = 0; run < 2; ++run) {
    start_point_mass();
    flight_place_struct w;
    w.airspeed = 60.0f;
    // Yaw and roll rates make the aircraft rotate, so the comparison covers more than a straight
    // fall.
    w.R = 2.0f;
    w.P = 1.0f;
    place(w);
    harness->clear_logs();
    harness->run(10, [run](int frame, flt_struct&) {
      // The sole difference between the two runs. The test never lowers the flag again, yet the
      // check below expects a single header over the remaining frames.
      if (frame == 5 && run == 1) mnw.cyc_out = 1;
    });
    logs[run] = harness->cycle_log();
    // Log and state are copied out before the harness is dropped, and the next run starts from a
    // new one.
    after[run] = flt[0];
    harness.reset();
  }
  EXPECT_EQ(logs[0], "");
  EXPECT_NE(logs[1].find("GRAND TOTALS"), std::string::npos);
  // One pass only: the second pass of the frame writes no header.
  EXPECT_EQ(logs[1].find("AT TIME="), logs[1].rfind("AT TIME="));
  // Bytewise comparison is stricter than ==: even 0.0 against -0.0 counts as a difference.
  EXPECT_EQ(std::memcmp(&after[0], &after[1], sizeof(flt_plain_struct)), 0);
}

}  // namespace
