// The two half steps: a frame of period 0, a flight started below the ground, the line ends, the
// carried launch, the ground-proximity flags and the slot check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/half_steps.h"
#include "flightmodel/state/quat.h"
#include "tests/flightmodel/flight_fixture.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

using flight_fixture::FlightTest;
using HalfStepsTest = FlightTest;

// Runs whole frames through the harness, or calls update_with_fullsim2 directly, and checks what
// the half steps leave in flt, env and the warning outputs. The fixture tests call
// start_point_mass before they write aircraft records, and place puts slot 0 into its starting
// state. Slot 1 serves as the tug or the carrier and is filled by hand. Frames of period 0 keep
// hand-written positions where they are while the values derived from them are computed again, so
// expected results can be worked out from the inputs.
TEST_F(HalfStepsTest, PeriodZeroMovesNothingAndRefreshesDerivedValues) {
  start_point_mass();
  flight_place_struct w;
  w.y = 2000.0;
  w.psi = 45.0f;
  w.phi = 10.0f;
  w.airspeed = 70.0f;
  w.P = 3.0f;
  w.R = 5.0f;
  place(w);
  const flt_struct before = flt[0];
  // Wiped after the copy was taken, so the comparisons below can hold only if a frame of period 0
  // computes these values again.
  flt[0].AV_msc = flt[0].alpha = flt[0].h_path = flt[0].sin_psi = flt[0].V_msc = 0.0f;
  harness->frame(0.0f);
  const flt_struct& f = flt[0];
  EXPECT_EQ(f.dob_x, before.dob_x);
  EXPECT_EQ(f.dob_y, before.dob_y);
  EXPECT_EQ(f.dob_z, before.dob_z);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.q[i], before.q[i]);
  EXPECT_EQ(f.psi, before.psi);
  EXPECT_EQ(f.AV_msc, before.AV_msc);
  EXPECT_EQ(f.alpha, before.alpha);
  EXPECT_EQ(f.h_path, before.h_path);
  EXPECT_EQ(f.sin_psi, before.sin_psi);
  EXPECT_EQ(f.V_msc, before.V_msc);
  // Checks against the placed heading of 45 degrees, so the test does not rest only on two equal
  // results from the same code.
  EXPECT_NEAR(f.h_path, 45.0f, 0.01f);
}

TEST_F(HalfStepsTest, DriftedQuaternionIsNormalisedByTheFirstHalfStep) {
  start_point_mass();
  place(flight_place_struct{});
  // Multiplies the squared length by 1.5 * 1.5 = 2.25. With a period of 0 no rotation is
  // integrated, so a length of 1 afterwards must come from normalising.
  for (float& c : flt[0].q) c *= 1.5f;
  harness->frame(0.0f);
  const float* q = flt[0].q;
  EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-6f);
}

TEST_F(HalfStepsTest, FlightStartedBelowTheGroundIsLiftedOnlyWhenPlaced) {
  start_point_mass();
  veh[0].h_eqlbm = 1.2f;
  // Flat land at the frame's height 0: over the sea-level sphere the user's wheels would feel
  // the water waves.
  TERRAIN_build_tile(terrain_tile_def());
  flight_place_struct w;
  w.y = -30.0;
  w.vel[1] = -20.0f;
  place(w);
  EXPECT_GE(flt[0].y_agl_mtr, 0.0f);
  // The ground is at height 0, so resting on it means a height of h_eqlbm, 1.2 m, and not 0.
  EXPECT_NEAR(flt[0].dob_y, 1.2, 1e-6);
  // After the first frame the ground no longer holds it (no contact forces yet).
  harness->run(1);
  EXPECT_LT(flt[0].dob_y, 1.2);
}

TEST_F(HalfStepsTest, LineEndsFollowTheHooks) {
  start_point_mass();
  veh[0].tow_hook_Y = -0.5f;
  veh[0].tow_hook_Z = -2.0f;
  veh[0].win_hook_Y = -1.0f;
  veh[0].win_hook_Z = 1.0f;
  veh[1].tow_hook_Y = 0.3f;
  veh[1].tow_hook_Z = 6.0f;
  flt[1].dob_x = 100.0, flt[1].dob_y = 500.0, flt[1].dob_z = -60.0;
  // Cosines of 1 describe a level aircraft on heading 0, so the hook offsets add straight to the
  // position: 500 + 0.3 = 500.3 in height and -60 + 6 = -54 in z.
  flt[1].cos_psi = flt[1].cos_the = flt[1].cos_phi = 1.0f;
  flight_place_struct w;
  w.x = 10.0;
  w.y = 500.0;
  w.z = 4.0;
  place(w);

  *FM_settings().tow_inprog = 1;
  harness->frame(0.0f);
  // End 0 is the hook of slot 0: 500 - 0.5 = 499.5 in height and 4 - 2 = 2 in z. End 1 is the
  // tug's hook.
  EXPECT_FLOAT_EQ(env.tow_line[0][0], 10.0f);
  EXPECT_FLOAT_EQ(env.tow_line[0][1], 499.5f);
  EXPECT_FLOAT_EQ(env.tow_line[0][2], 2.0f);
  EXPECT_FLOAT_EQ(env.tow_line[1][0], 100.0f);
  EXPECT_FLOAT_EQ(env.tow_line[1][1], 500.3f);
  EXPECT_FLOAT_EQ(env.tow_line[1][2], -54.0f);

  *FM_settings().tow_inprog = 0;
  *FM_settings().win_waiting = 1;  // a launch under way would be released by this steep cable
  FM_settings().winxyz[0] = -300.0f;
  FM_settings().winxyz[1] = 2.0f;
  FM_settings().winxyz[2] = 40.0f;
  harness->frame(0.0f);
  // The same line record now starts at the winch hook instead of the tow hook: 500 - 1 = 499 and 4
  // + 1 = 5. The far end is taken from winxyz.
  EXPECT_FLOAT_EQ(env.tow_line[0][1], 499.0f);
  EXPECT_FLOAT_EQ(env.tow_line[0][2], 5.0f);
  EXPECT_FLOAT_EQ(env.tow_line[1][0], -300.0f);
  EXPECT_FLOAT_EQ(env.tow_line[1][2], 40.0f);
}

TEST_F(HalfStepsTest, ReleasedSlungLoadSnapsBelowTheAircraft) {
  start_point_mass();
  veh[0].jett_is_slung = 1;
  veh[0].jett_xyz[1] = -1.0f;
  flight_place_struct w;
  w.y = 300.0;
  w.airspeed = 30.0f;
  place(w);
  flt[0].m_jettison = 200.0f;
  env.jet_vel[0] = env.jet_vel[1] = env.jet_vel[2] = 0.0f;
  // A marker away from the aircraft: while the load is carried its x must stay near 7, and only
  // the snap after release may replace it.
  env.jet_line[1][0] = 7.0f;
  harness->run(1);
  // A carried load moves with its own velocity (which its line has barely changed in a frame).
  EXPECT_NEAR(env.jet_line[1][0], 7.0f, 0.01f);
  // A tiny mass, not exactly 0, already counts as released.
  flt[0].m_jettison = 0.01f;
  harness->run(1);
  const flt_struct& f = flt[0];
  EXPECT_FLOAT_EQ(env.jet_line[1][0], static_cast<float>(f.dob_x));
  EXPECT_FLOAT_EQ(env.jet_line[1][1], static_cast<float>(f.dob_y) - f.jett_len);
  EXPECT_FLOAT_EQ(env.jet_line[1][2], static_cast<float>(f.dob_z));
  // 12.192 m is 40 ft, the length by which the load is set below the aircraft.
  EXPECT_NEAR(f.jett_len, 12.192f, 1e-4f);
  EXPECT_EQ(env.jet_vel[2], f.vz);
}

TEST_F(HalfStepsTest, CarriedLaunchTakesTheCarriersAttitudeAndPosition) {
  start_point_mass();
  place(flight_place_struct{});
  flt_struct& c = flt[1];
  c.psi = 90.0f, c.the = 0.0f, c.phi = 0.0f;
  // The sines and cosines are written by hand beside the angles and must agree with them: heading
  // 90 has sine 1 and cosine 0.
  c.sin_psi = 1.0f, c.cos_psi = 0.0f, c.cos_the = c.cos_phi = 1.0f;
  c.sin_the = c.sin_phi = 0.0f;
  c.dob_x = 1000.0, c.dob_y = 9000.0, c.dob_z = -500.0;
  // The attachment points of the two aircraft are subtracted: -2 - 1 = -3 m in height and 1 m aft.
  // So the height becomes 9000 - 3 = 8997, and aft of an eastbound carrier is 1000 - 1 = 999 in x.
  veh[1].jett_xyz[1] = -2.0f;
  veh[1].jett_xyz[2] = 1.0f;
  veh[0].jett_xyz[1] = 1.0f;
  *FM_settings().car_inprog = 1;
  harness->frame(0.0f);
  const flt_struct& f = flt[0];
  float q[4];
  init_quaternion(90.0f, 0.0f, 0.0f, q);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(f.q[i], q[i], 1e-6f);
  EXPECT_NEAR(f.psi, 90.0f, 1e-3f);
  // Offset (0, -3, 1) in the carrier's axes, heading east: aft is west.
  EXPECT_NEAR(f.dob_x, 999.0, 1e-4);
  EXPECT_NEAR(f.dob_y, 8997.0, 1e-4);
  EXPECT_NEAR(f.dob_z, -500.0, 1e-4);
}

// One row of inputs with the three expected flags. An expected -1 means that the update must not
// write the flag at all.
struct hs_gpws_case {
  const char* name;
  int warn1, warn2;
  float h_ft, vs_fpm;
  int gear, puff05;
  int pullup, sinkrate, gear_warn;
};

TEST_F(HalfStepsTest, GroundProximityFlags) {
  const hs_gpws_case cases[] = {
      {"warn1 sink rate", 1, 0, 500.0f, -2000.0f, 1, 1, 0, 1, 0},
      {"warn1 pull up", 1, 0, 500.0f, -2700.0f, 1, 1, 1, 0, 0},
      {"warn2 nothing", 0, 1, 500.0f, -2000.0f, 1, 1, 0, 0, 0},
      {"warn2 wins over warn1", 1, 1, 500.0f, -2000.0f, 1, 1, 0, 0, 0},
      {"gear up low and slow", 1, 0, 400.0f, -100.0f, 0, 1, 0, 0, 1},
      {"gear up but climbing", 1, 0, 400.0f, 100.0f, 0, 1, 0, 0, 0},
      {"above 2,500 ft", 1, 0, 2600.0f, -9000.0f, 0, 1, 0, 0, 0},
      {"no equipment", 0, 0, 500.0f, -2700.0f, 1, 1, -1, -1, -1},
      {"not a puff05 frame", 1, 0, 500.0f, -2700.0f, 1, 0, -1, -1, -1},
  };
  start_point_mass();
  place(flight_place_struct{});
  const fm_settings_struct& s = FM_settings();
  *s.warn_bb = 1;
  // The 80 kt given to every row lies below this speed, which makes the gear-up rows slow ones.
  veh[0].Vfe_kts = 100.0f;
  for (const hs_gpws_case& c : cases) {
    SCOPED_TRACE(c.name);
    veh[0].warn1_EQ = c.warn1;
    veh[0].warn2_EQ = c.warn2;
    flt_struct& f = flt[0];
    // The rows give the height of the wheels, so the resting height is added: 500 ft is about
    // 152.4 m, plus h_eqlbm.
    f.dob_y = c.h_ft / con.mtrstoft + veh[0].h_eqlbm;
    f.vx = f.vz = 0.0f;
    // Converts feet per minute to m/s, negative when sinking: -2000 becomes about -10.16.
    f.vy = c.vs_fpm / con.msctofpm;
    f.gear_handle = c.gear;
    f.ind_v_kts[0] = f.ind_v_kts[1] = 80.0f;
    *s.BB_pullup = *s.BB_sinkrate = *s.BB_gear = -1;  // untouched when the flags are not set
    mnw.puff05 = c.puff05;
    mnw.prd_FM = 0.0f;
    // Called directly with a period of 0, so the height and sink rate written for the row are the
    // ones judged.
    update_with_fullsim2(0);
    EXPECT_EQ(*s.BB_pullup, c.pullup);
    EXPECT_EQ(*s.BB_sinkrate, c.sinkrate);
    EXPECT_EQ(*s.BB_gear, c.gear_warn);
  }
}

TEST(HalfStepsDeathTest, OnlySlotZeroIsFullySimulated) {
  // The threadsafe style runs the test binary again for the dying statement, which avoids trouble
  // from threads that a plain fork would not copy.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(update_with_fullsim2(1), "I cannot do a update_with_fullsim2 with p!=0!");
}

}  // namespace
