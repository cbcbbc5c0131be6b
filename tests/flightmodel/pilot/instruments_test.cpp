// Flight instruments and gyros: gyro spin and tumble, the vertical at the aircraft, pitot and
// static blockage, the slip ball, the compass, directional-gyro drift and the gyros' power.
// The instrument update runs alone on a flight state the test sets; the flight model does not
// move it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/quat.h"
#include "platform/random.h"
#include "tests/flightmodel/flight_fixture.h"

namespace {

constexpr double ins_kCentreLat = 34.0;  // the harness's region centre
constexpr double ins_kCentreLon = -117.5;

// Each test works on aircraft 0 through the shared globals flt, mnw and nav and the settings
// behind FM_settings(), so whatever a test changes stays changed until it is written again. SetUp
// gives the healthy baseline; a test then changes a few inputs, runs the instrument update and
// reads the ind_ fields back.
class InstrumentsTest : public flight_fixture::FlightTest {
 protected:
  void SetUp() override {
    start();
    flt_struct& f = flt[0];
    f.dob_lat = ins_kCentreLat;
    f.dob_lon = ins_kCentreLon;
    f.dob_ele = 5000.0 * con.fttomtrs;
    set_attitude(0.0f, 0.0f, 0.0f);
    f.g_nrml = 1.0f;
    f.AV_sig_kts = 100.0f;
    f.cos_alph = 1.0f;
    f.V_msc = 51.4f;
    f.engn[0].bat_volt = 1.0f;
    f.vacuum[0] = f.vacuum[1] = 1.0f;
    // The reference is const but its members are pointers, so these writes reach the live settings
    // the update reads. The inverter flags are set the same way.
    const fm_settings_struct& s = FM_settings();
    *s.battery = 1;
    *s.avionics = 1;
    s.inverter[0] = s.inverter[1] = 1;
    // With both barometers at standard the altimeters show true altitude, which lets the tests
    // expect 5,000 ft for 5,000 ft flown. Any offset in a test is measured from this value.
    nav.baro_setting_HG[0] = nav.baro_setting_HG[1] = standard_baro();
    // Tests that set this flag to 1 do so for a single zero-period step and clear it before any
    // time runs.
    mnw.first_miss_cycle = 0;
  }

  static float standard_baro() { return con.sl_P_pas * con.pasto_hg; }

  // Writes every form of the attitude together: the angles, the quaternion and the sine and cosine
  // of bank. Changing only one of them would leave the update with a contradictory state. Magnetic
  // heading is set equal to psi, so magnetic variation is zero throughout.
  static void set_attitude(float psi, float the, float phi) {
    flt_struct& f = flt[0];
    f.psi = psi;
    f.the = the;
    f.phi = phi;
    f.psi_mag_act = psi;
    init_quaternion(psi, the, phi, f.q);
    f.sin_phi = std::sin(phi * con.degtorad);
    f.cos_phi = std::cos(phi * con.degtorad);
  }

  // Leaves prd_FM at the given period afterwards, so a later direct call to the update runs with
  // that same period.
  static void step(int n, float prd) {
    mnw.prd_FM = prd;
    for (int i = 0; i < n; ++i) update_flight_instruments(0);
  }

  // Seconds until gyro g reads the attitude within 0.001 deg, stepping at prd; -1 if never
  // within `limit` seconds.
  static float time_to_read_true(int g, float prd, float limit) {
    const flt_struct& f = flt[0];
    mnw.prd_FM = prd;
    // Time starts at one period because the reading is checked after the update. The result
    // therefore counts the step that brought the gyro true.
    for (float t = prd; t <= limit; t += prd) {
      update_flight_instruments(0);
      if (std::fabs(f.ind_the_deg[g] - f.the) < 1e-3f &&
          std::fabs(f.ind_phi_deg[g] - f.phi) < 1e-3f)
        return t;
    }
    return -1.0f;
  }
};

TEST_F(InstrumentsTest, FullPowerAndSpinReadsTheAttitude) {
  set_attitude(30.0f, 5.0f, -10.0f);
  flt_struct& f = flt[0];
  // Setting the rotors straight to full speed skips the spin-up, so one short step is enough to
  // read the attitude.
  for (float& s : f.gyr_spin) s = 1.0f;
  step(1, 0.01f);
  for (int g = 0; g < 4; ++g) {
    SCOPED_TRACE(g);
    EXPECT_NEAR(f.ind_the_deg[g], 5.0f, 1e-4f);
    EXPECT_NEAR(f.ind_phi_deg[g], -10.0f, 1e-4f);
    // The heading carries the gyro's own accumulated drift, so the expected value includes it
    // instead of assuming a plain 30.
    EXPECT_NEAR(f.ind_psi_mag[g], 30.0f + f.dg_drift[g], 1e-3f);
  }
}

TEST_F(InstrumentsTest, GyroFromRestReadsTrueAfterHalfSpin) {
  set_attitude(30.0f, 5.0f, -10.0f);
  mnw.first_miss_cycle = 1;
  step(1, 0.0f);
  mnw.first_miss_cycle = 0;
  // Spin-up with a 5 s lag to half speed: 5 ln 2 s, a little more for the bearing friction.
  const float t = time_to_read_true(0, 0.01f, 10.0f);
  // 5 ln 2 is 3.47 s, so the window of 3.4 to 3.6 s leaves room for the friction and for the 0.01
  // s step.
  EXPECT_GT(t, 3.4f);
  EXPECT_LT(t, 3.6f);
}

TEST_F(InstrumentsTest, PowerCutKeepsReadingTrueAboutHalfAMinuteThenTumblesTheSameWay) {
  auto fly_power_cut = [this](std::vector<float>* after) {
    // Both flights must draw the same random numbers, otherwise the exact comparison at the end of
    // the test could not hold.
    PLAT_rand_reset();
    flt_struct& f = flt[0];
    set_attitude(30.0f, 5.0f, -10.0f);
    for (int g = 0; g < 4; ++g) f.gyr_spin[g] = 1.0f;
    mnw.first_miss_cycle = 1;
    step(1, 0.0f);
    mnw.first_miss_cycle = 0;
    // Only gyro 0 loses its supply. Gyro 1 keeps its vacuum and serves as the control in the same
    // run.
    f.vacuum[0] = 0.0f;
    float still_true = 0.0f;
    mnw.prd_FM = 0.05f;
    // The loop does not stop at the first wrong reading, so still_true ends as the last moment the
    // gyro agreed with the attitude.
    for (float t = 0.05f; t < 40.0f; t += 0.05f) {
      update_flight_instruments(0);
      if (std::fabs(f.ind_the_deg[0] - f.the) < 1e-3f &&
          std::fabs(f.ind_phi_deg[0] - f.phi) < 1e-3f)
        still_true = t;
    }
    // 400 steps of 0.05 s add 20 s to the 40 s above, giving the minute after the cut at which the
    // readings are taken.
    step(400, 0.05f);
    *after = {f.ind_the_deg[0], f.ind_phi_deg[0], f.ind_the_deg[1], f.ind_phi_deg[1]};
    // Restores the supply so the second flight starts with the same vacuum as the first.
    f.vacuum[0] = 1.0f;
    return still_true;
  };
  std::vector<float> first, second;
  const float t = fly_power_cut(&first);
  // For an exponential run-down from full to half speed, 33 to 35.5 s corresponds to a time
  // constant of roughly 48 to 51 s.
  EXPECT_GT(t, 33.0f);
  EXPECT_LT(t, 35.5f);
  // A minute after the cut the vacuum gyro has left the attitude for its tumble error; the
  // powered one has not.
  EXPECT_GT(std::fabs(first[0] - 5.0f) + std::fabs(first[1] + 10.0f), 1.0f);
  EXPECT_NEAR(first[2], 5.0f, 1e-3f);
  EXPECT_NEAR(first[3], -10.0f, 1e-3f);
  fly_power_cut(&second);
  // The comparison is exact: the same random sequence and the same inputs must give identical
  // tumble errors, not merely similar ones.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

TEST_F(InstrumentsTest, OnlyTheVacuumGyrosShowTumbleErrorsAtLowSpin) {
  flt_struct& f = flt[0];
  set_attitude(0.0f, 2.0f, 3.0f);
  mnw.first_miss_cycle = 1;
  step(1, 0.0f);
  mnw.first_miss_cycle = 0;
  // A weak supply settles the rotors well below half speed: every gyro follows, weighted
  // towards its error.
  f.vacuum[0] = f.vacuum[1] = 0.2f;
  f.engn[0].bat_volt = 0.2f;
  // 300 s lets the rotors settle. They end near 0.19, slightly under the 0.2 supplied.
  step(3000, 0.1f);
  for (int g = 0; g < 4; ++g) {
    SCOPED_TRACE(g);
    EXPECT_NEAR(f.gyr_spin[g], 0.19f, 0.01f);
    const float off = std::fabs(f.ind_the_deg[g] - 2.0f) + std::fabs(f.ind_phi_deg[g] - 3.0f);
    // Gyros 0 and 1 run on vacuum, 2 and 3 on electrical power. All four turn at the same low
    // speed, so the difference in error comes from the kind of gyro and not from its spin.
    if (g < 2)
      EXPECT_GT(off, 5.0f);
    else
      EXPECT_LT(off, 1e-3f);
  }
}

// Gyro 2 at full power, level on the local frame's tangent plane and heading its north, at
// points away from the region centre: the gyro reads the attitude against the vertical there.
TEST_F(InstrumentsTest, GyroReadsTheAttitudeAgainstTheVerticalWhereTheAircraftIs) {
  struct ins_case {
    const char* name;
    double dlat, dlon;
    float psi, the, phi;
  };
  // At 50 km the vertical has tilted by about 0.449 degrees. To the north, the nose then points
  // above the local horizon, giving positive pitch. To the east, the right wing is the high one,
  // giving negative bank. The eastern heading is the convergence of the meridians: 0.54176 *
  // sin(34) = 0.303.
  const ins_case cases[] = {
      {"centre", 0.0, 0.0, 0.0f, 0.0f, 0.0f},
      {"50 km east", -0.00119, 0.54176, 0.303f, 0.0f, -0.449f},
      {"50 km north", 0.44966, 0.0, 0.0f, 0.449f, 0.0f},
  };
  flt_struct& f = flt[0];
  for (const ins_case& c : cases) {
    SCOPED_TRACE(c.name);
    f.dob_lat = ins_kCentreLat + c.dlat;
    f.dob_lon = ins_kCentreLon + c.dlon;
    set_attitude(0.0f, 0.0f, 0.0f);
    f.gyr_spin[2] = 1.0f;
    step(1, 0.01f);
    float psi = f.ind_psi_mag[2];
    // Brings a heading just under 360 to a small negative number, so it compares properly with
    // expectations near zero.
    if (psi > 180.0f) psi -= 360.0f;
    EXPECT_NEAR(psi, c.psi, 0.002f);
    EXPECT_NEAR(f.ind_the_deg[2], c.the, 0.002f);
    EXPECT_NEAR(f.ind_phi_deg[2], c.phi, 0.002f);
  }
}

// Side 0 (and side 1 where named) with 100 kt and 5,000 ft remembered by a first frame with
// everything working; then the failure, ice and barometer, a climb and a new airspeed.
TEST_F(InstrumentsTest, PitotAndStaticBlockage) {
  struct ins_case {
    const char* name;
    std::vector<int> failed;
    float ice;
    float baro_off;  // inHg from standard after the first frame
    float climb_ft;
    float new_kts;
    float kts, h_ft;  // expected side-0 readings
  };
  const float h0 = 5000.0f;
  // A blocked pitot adds 50 kt per 1,000 ft climbed to the remembered 100 kt, giving 150. A
  // blocked static source takes the same 50 kt off the true 100. In the iced row the 0.5 inHg
  // offset adds 500 ft to the altimeter, and the speed rises by only 25 kt. The low-reading item
  // gives 80 * 0.9 = 72.
  const ins_case cases[] = {
      {"working", {}, 0.0f, 0.0f, 1000.0f, 80.0f, 80.0f, h0 + 1000.0f},
      {"pitot blocked: climbs with altitude",
       {2},
       0.0f,
       0.0f,
       1000.0f,
       80.0f,
       150.0f,
       h0 + 1000.0f},
      {"iced: remembered speed, barometer offset",
       {},
       0.2f,
       0.5f,
       1000.0f,
       80.0f,
       125.0f,
       h0 + 1000.0f + 500.0f},
      {"static blocked: frozen, lower speed", {4}, 0.0f, 0.0f, 1000.0f, 100.0f, 50.0f, h0},
      {"ice of exactly the limit does not block",
       {},
       0.1f,
       0.0f,
       1000.0f,
       80.0f,
       80.0f,
       h0 + 1000.0f},
      {"reads 10 % low", {6}, 0.0f, 0.0f, 0.0f, 80.0f, 72.0f, h0},
      {"other side's low item", {7}, 0.0f, 0.0f, 0.0f, 80.0f, 80.0f, h0},
  };
  flt_struct& f = flt[0];
  for (const ins_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share one aircraft, so failures and ice from the previous row are cleared before the
    // working frames run.
    std::fill(std::begin(f.fail_stat), std::end(f.fail_stat), 0);
    f.pitot_ice[0] = 0.0f;
    f.dob_ele = h0 * con.fttomtrs;
    f.AV_sig_kts = 100.0f;
    f.Vh_fpm = 0.0f;
    nav.baro_setting_HG[0] = standard_baro();
    // These steps also store the 100 kt and 5,000 ft that a blocked instrument falls back on, so
    // they must come before the failures are set.
    step(200, 0.05f);  // settles the vertical-speed needle
    for (int item : c.failed) f.fail_stat[item] = FLT_FAILED;
    f.pitot_ice[0] = c.ice;
    nav.baro_setting_HG[0] = standard_baro() + c.baro_off;
    f.dob_ele = (h0 + c.climb_ft) * con.fttomtrs;
    f.AV_sig_kts = c.new_kts;
    f.Vh_fpm = 1000.0f;
    step(1, 0.05f);
    EXPECT_NEAR(f.ind_v_kts[0], c.kts, 0.05f);
    EXPECT_NEAR(f.ind_h_ft[0], c.h_ft, 0.5f);
    // With the static source blocked the vertical-speed needle must stay at zero despite the 1,000
    // fpm climb. Otherwise one 0.05 s step only has to start it moving, hence the low bound of 50.
    const bool static_blocked = c.failed.size() == 1 && c.failed[0] == 4;
    if (static_blocked)
      EXPECT_NEAR(f.ind_vvi_fpm[0], 0.0f, 1e-3f);
    else
      EXPECT_GT(f.ind_vvi_fpm[0], 50.0f);
  }
}

TEST_F(InstrumentsTest, IceOfExactlyTheLimitKeepsTheOldRememberedSpeed) {
  flt_struct& f = flt[0];
  step(1, 0.05f);  // remembers 100 kt
  f.pitot_ice[0] = 0.1f;
  f.AV_sig_kts = 80.0f;
  step(1, 0.05f);
  EXPECT_NEAR(f.ind_v_kts[0], 80.0f, 1e-3f);  // not blocked
  // Altitude has not changed since the first step, so the blocked reading is the remembered speed
  // with no climb correction. A reading of 80 here would mean the frame at the limit had been
  // stored.
  f.pitot_ice[0] = 0.2f;
  step(1, 0.05f);
  EXPECT_NEAR(f.ind_v_kts[0], 100.0f, 1e-3f);  // and 80 was never remembered
}

TEST_F(InstrumentsTest, FailedTurnItemFreezesBothTurnInstrumentsOnBothSides) {
  flt_struct& f = flt[0];
  f.R = 3.0f;
  f.P = 2.0f;
  step(100, 0.05f);
  const float roll[2] = {f.ind_TR_roll_deg[0], f.ind_TR_roll_deg[1]};
  const float hdng[2] = {f.ind_TR_hdng_deg[0], f.ind_TR_hdng_deg[1]};
  // With R = 3 and P = 2 the first needle settles at 12.5 * (1.89 + 0.2) = 26.1, and the second at
  // 21.5 * 1.89 = 40.6. Roll rate enters only the first.
  EXPECT_NEAR(roll[0], 12.5f * (0.63f * 3.0f + 0.1f * 2.0f), 0.1f);
  EXPECT_NEAR(hdng[1], 21.5f * 0.63f * 3.0f, 0.1f);
  f.fail_stat[11] = FLT_FAILED;
  // Reversing the turn would swing a live needle to the other side, so the exact equality below
  // can hold only if both are frozen.
  f.R = -3.0f;
  step(100, 0.05f);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.ind_TR_roll_deg[i], roll[i]);
    EXPECT_EQ(f.ind_TR_hdng_deg[i], hdng[i]);
  }
}

TEST_F(InstrumentsTest, TurnInstrumentsNeedTheirBus) {
  flt_struct& f = flt[0];
  f.R = 3.0f;
  f.fail_stat[370] = FLT_FAILED;  // bus 0 only
  step(200, 0.05f);
  // Losing the bus gives a zero reading, unlike item 11, which holds the last one. Side 1 still
  // shows the full turn.
  EXPECT_NEAR(f.ind_TR_hdng_deg[0], 0.0f, 1e-3f);
  EXPECT_NEAR(f.ind_TR_hdng_deg[1], 21.5f * 0.63f * 3.0f, 0.1f);
}

TEST_F(InstrumentsTest, SlipBallSettlesOnTheLoadAngleWithinItsStops) {
  struct ins_case {
    float g_side, g_nrml, ball;
  };
  // The ball seeks atan(g_side / g_nrml): 0.1 / 1 gives 5.71 degrees. 0.5 / 1 would give 26.6 and
  // -0.5 / 0.5 would give -45, so both rest on the 8 degree stops. The rows follow on without a
  // reset, so the ball must also come back off a stop.
  const ins_case cases[] = {{0.1f, 1.0f, 5.7106f},
                            {-0.1f, 1.0f, -5.7106f},
                            {0.5f, 1.0f, 8.0f},
                            {-0.5f, 0.5f, -8.0f},
                            {0.0f, 1.0f, 0.0f}};
  flt_struct& f = flt[0];
  for (const ins_case& c : cases) {
    SCOPED_TRACE(c.g_side);
    f.g_side = c.g_side;
    f.g_nrml = c.g_nrml;
    step(2000, 0.05f);
    EXPECT_NEAR(f.ind_slip_deg, c.ball, 0.01f);
  }
}

// The compass settles where its acceleration and dip terms put it; the turning errors of a
// northern-hemisphere compass: banked on north it lags the turn, on south it leads it.
TEST_F(InstrumentsTest, CompassSettlesOnMagneticHeadingAndSwings) {
  struct ins_case {
    const char* name;
    float psi, phi, ax, reading;  // ax: the local frame's east acceleration, m/s^2
  };
  // The 17 is half the latitude of 34, so d = tan(28) = 0.532. At 20 degrees of bank the dip error
  // is atan(0.532 * 0.342), about 10.3 degrees, and the banked rows expect about 349.7 and 190.3.
  const float d = std::tan((45.0f - 17.0f) * 3.14159265f / 180.0f);  // latitude 34
  const float bank = 20.0f * 3.14159265f / 180.0f;
  const float dip = std::atan(d * std::sin(bank)) * 180.0f / 3.14159265f;
  // An east or west acceleration of 1 m/s^2 swings the reading 18 degrees when heading along it:
  // towards north when speeding up, towards south when slowing down. On north it has no effect.
  const ins_case cases[] = {
      {"level 123", 123.0f, 0.0f, 0.0f, 123.0f},
      {"level 300", 300.0f, 0.0f, 0.0f, 300.0f},
      {"accelerating on 090", 90.0f, 0.0f, 1.0f, 72.0f},
      {"decelerating on 090", 90.0f, 0.0f, -1.0f, 108.0f},
      {"decelerating on 270", 270.0f, 0.0f, 1.0f, 252.0f},
      {"accelerating on 270", 270.0f, 0.0f, -1.0f, 288.0f},
      {"accelerating on 000: no error", 0.0f, 0.0f, 1.0f, 0.0f},
      {"right bank on 000 lags", 0.0f, 20.0f, 0.0f, 360.0f - dip},
      {"right bank on 180 leads", 180.0f, 20.0f, 0.0f, 180.0f + dip},
  };
  flt_struct& f = flt[0];
  for (const ins_case& c : cases) {
    SCOPED_TRACE(c.name);
    set_attitude(c.psi, 0.0f, c.phi);
    f.ax = c.ax;
    step(400, 0.05f);
    float diff = f.ind_compass - c.reading;
    // Removes whole turns, so 359.99 against an expected 0 counts as a difference of -0.01.
    diff -= 360.0f * std::round(diff / 360.0f);
    EXPECT_NEAR(diff, 0.0f, 0.01f) << f.ind_compass;
    EXPECT_GE(f.ind_compass, 0.0f);
    EXPECT_LE(f.ind_compass, 360.0f);
  }
}

TEST_F(InstrumentsTest, DirectionalGyroDriftIsARandomWalkOnTheVacuumGyrosOnly) {
  flt_struct& f = flt[0];
  f.R = 10.0f;
  const float prd = 0.1f;
  mnw.prd_FM = prd;
  float up = 0.0f, down = 0.0f;
  for (int i = 0; i < 1000; ++i) {
    const float before = f.dg_drift[0];
    update_flight_instruments(0);
    const float step_rate = (f.dg_drift[0] - before) / prd;
    // The rate is a random part within 0.2 deg/s either way, less 0.1 deg/s, which is 1 % of the
    // 10 deg/s turn. It must therefore lie between -0.3 and 0.1.
    ASSERT_GE(step_rate, -0.2f - 0.1f - 1e-3f);
    ASSERT_LE(step_rate, 0.2f - 0.1f + 1e-3f);
    up = std::max(up, step_rate);
    down = std::min(down, step_rate);
  }
  // 100 s at 1 % of 10 deg/s, plus a walk whose spread is well under a degree.
  EXPECT_NEAR(f.dg_drift[0], -10.0f, 1.5f);
  EXPECT_NEAR(f.dg_drift[1], -10.0f, 1.5f);
  // Each vacuum gyro needs its own random draws; a shared draw would give both the same drift.
  EXPECT_NE(f.dg_drift[0], f.dg_drift[1]);
  // These two limits show that the random part reaches beyond 0.15 deg/s in both directions, so a
  // constant or one-sided drift fails.
  EXPECT_GT(up, 0.05f);
  EXPECT_LT(down, -0.25f);
  EXPECT_EQ(f.dg_drift[2], 0.0f);
  EXPECT_EQ(f.dg_drift[3], 0.0f);
}

TEST_F(InstrumentsTest, ElectricGyrosNeedTheirBusAndAnInverter) {
  struct ins_case {
    const char* name;
    std::vector<int> failed;
    int battery, inv1, inv2;
    bool gyro2, gyro3;
  };
  // Gyro 2 stops with item 370, while gyro 3 stops only when 370 and 371 have both failed. Both
  // gyros also need at least one inverter that is switched on and not failed, and either inverter
  // can carry the two of them.
  const ins_case cases[] = {
      {"all working", {}, 1, 1, 1, true, true},
      {"bus item 370", {370}, 1, 1, 1, false, true},
      {"bus item 371 alone", {371}, 1, 1, 1, true, true},
      {"both bus items", {370, 371}, 1, 1, 1, false, false},
      {"inverters off", {}, 1, 0, 0, false, false},
      {"inverter 1 failed, 2 off", {372}, 1, 1, 0, false, false},
      {"inverter 1 failed, 2 on", {372}, 1, 1, 1, true, true},
      {"inverter 1 off, 2 failed", {373}, 1, 0, 1, false, false},
      {"inverter 2 alone", {}, 1, 0, 1, true, true},
      {"battery off, no turbine", {}, 0, 1, 1, false, false},
  };
  flt_struct& f = flt[0];
  const fm_settings_struct& s = FM_settings();
  for (const ins_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(std::begin(f.fail_stat), std::end(f.fail_stat), 0);
    for (int item : c.failed) f.fail_stat[item] = FLT_FAILED;
    *s.battery = c.battery;
    s.inverter[0] = c.inv1;
    s.inverter[1] = c.inv2;
    step(1, 0.05f);
    // Driving force is checked instead of spin because it shows the supply after one step, while
    // the rotor takes seconds to follow.
    EXPECT_EQ(f.gyr_force[2] > 0.5f, c.gyro2);
    EXPECT_EQ(f.gyr_force[3] > 0.5f, c.gyro3);
    // The vacuum gyro keeps full force in every row, whatever the electrical state.
    EXPECT_EQ(f.gyr_force[0], 1.0f);
  }
}

TEST_F(InstrumentsTest, PeriodZeroMovesNothing) {
  flt_struct& f = flt[0];
  f.R = 5.0f;
  f.P = 3.0f;
  f.g_side = 0.2f;
  f.Vh_fpm = 700.0f;
  f.ax = 1.0f;
  set_attitude(40.0f, 3.0f, 20.0f);
  // Below half speed the tumble error takes part in gyro 0's reading, so that path is exercised at
  // zero period as well.
  f.gyr_spin[0] = 0.2f;
  // Three short steps leave the needles in motion towards their targets, so any movement at zero
  // period would show as a change.
  step(3, 0.05f);
  const flt_struct before = f;
  step(5, 0.0f);
  EXPECT_EQ(f.ind_slip_deg, before.ind_slip_deg);
  EXPECT_EQ(f.ind_compass, before.ind_compass);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(f.ind_vvi_fpm[i], before.ind_vvi_fpm[i]);
    EXPECT_EQ(f.ind_TR_roll_deg[i], before.ind_TR_roll_deg[i]);
    EXPECT_EQ(f.ind_TR_hdng_deg[i], before.ind_TR_hdng_deg[i]);
  }
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(f.dg_drift[g], before.dg_drift[g]);
    EXPECT_EQ(f.gyr_spin[g], before.gyr_spin[g]);
    // The attitude readings are only required to be finite, which catches a division by the zero
    // period. They are not compared with the earlier values.
    EXPECT_TRUE(std::isfinite(f.ind_the_deg[g]) && std::isfinite(f.ind_phi_deg[g]) &&
                std::isfinite(f.ind_psi_mag[g]));
  }
}

}  // namespace
