// The moving-parts step on the sailplane: gear, doors, throttles, collective, control surfaces,
// actuators, the flap handle, the bus voltage and the digital engine controls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/acf_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/forces/flap_handle.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/forces/moving_parts.h"
#include "tests/flightmodel/aero_fixture.h"

namespace {

using aero_fixture::AeroTest;

// Steps update_def_angles on slot 0 of a sailplane and checks the positions it writes for gear,
// doors, throttles and surfaces. The flap handle, bus voltage and engine-control functions are
// also called directly. Each test adds the equipment it needs to veh[0], writes commands into
// flt[0] or the settings, and then advances time with steps, whose period of 0 recomputes
// positions without letting anything travel. Bus power and failure items decide whether some parts
// may move, so those tests change them between steps.
class MovingPartsTest : public AeroTest {
 protected:
  void SetUp() override {
    start_sailplane();
    place_at_alpha(2.0f, 28.0f);
  }
  // `frames` moving-parts steps of `prd` seconds.
  static void steps(int frames, float prd) {
    // The clock advances together with the period and before the update, so code reading either
    // one sees the same time pass.
    for (int i = 0; i < frames; ++i) {
      mnw.prd_FM = prd;
      mnw.totl_time += prd;
      update_def_angles(0);
    }
  }
  // Makes leg g of veh[0] a retracted, retractable one. It sets the aircraft-wide retract flag as
  // well as the leg's own data, and returns the leg itself, so tests can move it or read it later.
  static veh_gear_struct& retractable(int g, float cyc_time) {
    veh[0].gear_retract = 1;
    veh_gear_struct& gr = veh[0].gear[static_cast<size_t>(g)];
    gr.gear_type = 2;
    gr.cyc_time = cyc_time;
    gr.dep_rat = 0.0f;
    return gr;
  }
};

TEST_F(MovingPartsTest, GearDeploysUnevenlyWithinItsRandomRange) {
  veh_gear_struct& g0 = retractable(0, 10.0f);
  veh_gear_struct& g1 = retractable(1, 10.0f);
  veh[0].gear[1].gear_x = 2.0f;
  flt[0].gear_handle = 1;
  mnw.totl_time = 0.0f;
  float t0 = -1.0f, t1 = -1.0f;
  bool uneven = false;
  // Allows 22 s, more than the slowest leg's 20 s. A leg that never arrives keeps its time of -1
  // and fails the lower bound below.
  for (int i = 1; i <= 1100 && (t0 < 0.0f || t1 < 0.0f); ++i) {
    steps(1, 0.02f);
    uneven = uneven || g0.dep_rat != g1.dep_rat;
    if (t0 < 0.0f && g0.dep_rat >= 1.0f) t0 = i * 0.02f;
    if (t1 < 0.0f && g1.dep_rat >= 1.0f) t1 = i * 0.02f;
  }
  for (float t : {t0, t1}) {
    // The travel rate varies between 0.5 and 1.5 times nominal: 10 / 1.5 is about 6.7 s, and 10 /
    // 0.5 = 20 s.
    EXPECT_GE(t, 6.7f);
    EXPECT_LE(t, 20.0f);
  }
  EXPECT_TRUE(uneven);

  // A failed leg stops where it is; the handle up brings the others back.
  flt[0].gear_handle = 0;
  flt[0].fail_stat[FAIL_GEAR_LEG + 0] = FLT_FAILED;
  steps(50, 0.02f);
  EXPECT_EQ(g0.dep_rat, 1.0f);
  EXPECT_LT(g1.dep_rat, 1.0f);
}

TEST_F(MovingPartsTest, GearTimesFromOutsideStayFinite) {
  veh_gear_struct& g = retractable(0, 10.0f);
  flt[0].gear_handle = 1;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Clocks that are negative, beyond the range of a 32-bit integer, or not a number. Converting
  // such values carelessly to an integer would be undefined.
  for (float t : {-5.0f, -12345.5f, 3e9f, 1e30f, nan}) {
    SCOPED_TRACE(t);
    g.dep_rat = 0.0f;
    mnw.totl_time = t;
    mnw.prd_FM = 0.02f;
    update_def_angles(0);
    // One step covers 0.02 / 10 = 0.002 of the travel, so with the random factor it must lie
    // between 0.001 and 0.003. The 1e-7 allows for rounding.
    EXPECT_GE(g.dep_rat, 0.02f / 10.0f * 0.5f - 1e-7f);
    EXPECT_LE(g.dep_rat, 0.02f / 10.0f * 1.5f + 1e-7f);
  }
  // No time passes: nothing moves; no travel time: all of it at once.
  mnw.totl_time = 1.0f;
  g.cyc_time = 0.0f;
  g.dep_rat = 0.3f;
  // A period of 0 over a travel time of 0 is the 0 / 0 case, and the leg must keep its 0.3.
  steps(1, 0.0f);
  EXPECT_EQ(g.dep_rat, 0.3f);
  steps(1, 0.02f);
  EXPECT_EQ(g.dep_rat, 1.0f);
}

TEST_F(MovingPartsTest, DoorsFollowTheirNearestGear) {
  veh_gear_struct& g = retractable(0, 10.0f);
  veh_struct& v = veh[0];
  struct mp_door_case_struct {
    int type;
    float dep, open;  // gear deployment, expected share of the opening
  };
  // Type 1 opens during the first 0.2 of the gear's travel and stays open. Type 2 follows the gear
  // in proportion. Type 3 opens during the first 0.1 and closes again during the last 0.1, so at
  // 0.95 it is half open.
  const mp_door_case_struct cases[] = {{1, 0.0f, 0.0f}, {1, 0.1f, 0.5f}, {1, 0.2f, 1.0f},
                                       {1, 1.0f, 1.0f}, {2, 0.5f, 0.5f}, {3, 0.0f, 0.0f},
                                       {3, 0.1f, 1.0f}, {3, 0.5f, 1.0f}, {3, 0.9f, 1.0f},
                                       {3, 1.0f, 0.0f}, {3, 0.95f, 0.5f}};
  for (const mp_door_case_struct& c : cases) {
    SCOPED_TRACE(c.type * 10 + c.dep);
    v.door[0].type = c.type;
    v.door[0].ret_ang = 0.0f;
    v.door[0].ext_ang = 80.0f;
    g.dep_rat = c.dep;
    flt[0].gear_handle = c.dep > 0.5f ? 1 : 0;
    // The period of 0 keeps the leg exactly where the row put it while the door angle is still
    // computed from it.
    steps(1, 0.0f);
    EXPECT_NEAR(v.door[0].ang_now, 80.0f * c.open, 1e-3f);
  }
  // Without any gear the door follows gear 0's deployment.
  g.gear_type = 0;
  g.dep_rat = 0.5f;
  v.door[0].type = 2;
  steps(1, 0.0f);
  EXPECT_NEAR(v.door[0].ang_now, 40.0f, 1e-3f);
}

TEST_F(MovingPartsTest, ThrottlesRiseAtTheirRateAndFallAtOnce) {
  veh_struct& v = veh[0];
  v.num_engines = v.num_thrustpoints = 2;
  v.throt_max_FWD = 1.0f;
  v.throt_time_prop = 2.0f;
  for (int e = 0; e < 2; ++e) v.engn[static_cast<size_t>(e)].engn_type = 0;
  flt_engn_struct& e0 = flt[0].engn[0];
  e0.thro_use = 0.0f;
  e0.thro_ref = 1.0f;
  // At 2 s for the full travel each step adds 0.01, so 99 steps reach 0.99 and the hundredth
  // reaches 1.
  steps(99, 0.02f);
  EXPECT_LT(e0.thro_use, 1.0f);
  steps(1, 0.02f);
  EXPECT_NEAR(e0.thro_use, 1.0f, 1e-5f);
  e0.thro_ref = 0.0f;
  steps(1, 0.02f);
  EXPECT_EQ(e0.thro_use, 0.0f);

  // Levers not synchronised: engine 1 is pulled towards engine 0 by 0.015 a frame.
  *FM_settings().jet_sync_mode = 0;
  v.throt_time_prop = 0.0f;  // no travel time: the target at once
  e0.thro_ref = 0.5f;
  flt[0].engn[1].thro_ref = 1.0f;
  steps(1, 0.02f);
  EXPECT_NEAR(flt[0].engn[1].thro_use, 0.985f, 1e-6f);
  // A frame of no time with no travel time moves nothing and stays finite.
  steps(1, 0.0f);
  EXPECT_NEAR(flt[0].engn[1].thro_use, 0.985f, 1e-6f);
}

TEST_F(MovingPartsTest, TailRotorTakesThePedalAndTheCollectiveShare) {
  veh_struct& v = veh[0];
  // With no engines but two thrust points, the tail rotor's pitch must be worked out per thrust
  // point, not per engine.
  v.num_engines = 0;
  v.num_thrustpoints = 2;
  v.engn[0].prop_type = 3;  // main rotor
  v.engn[0].min_pitch = 0.0f, v.engn[0].max_pitch = 10.0f;
  flt[0].engn[0].pitch_deg_ref = 5.0f;  // half collective
  v.engn[1].prop_type = 5;
  v.engn[1].min_pitch = -8.0f, v.engn[1].max_pitch = 12.0f;
  v.tail_with_coll = 4.0f;
  flt[0].FC_hdng = -1.0f;
  steps(1, 0.02f);
  // Full left pedal gives the maximum pitch of 12. Half collective adds 0.5 * 4 = 2, and the sum
  // of 14 is not cut back to the maximum.
  EXPECT_NEAR(flt[0].engn[1].pitch_deg_use, 12.0f + 0.5f * 4.0f, 1e-5f);
}

TEST_F(MovingPartsTest, BreakoutHasACentreDeadBand) {
  // Inputs up to 0.5 either way give 0, and the rest is stretched to the full range with its sign
  // kept: (0.75 - 0.5) / 0.5 = 0.5.
  const float cases[][2] = {{0.5f, 0.0f}, {0.75f, 0.5f}, {-1.0f, -1.0f}, {0.2f, 0.0f},
                            {1.0f, 1.0f}, {-0.75f, -0.5f}};
  for (const auto& c : cases) {
    float v = c[0];
    // Works in place on the value it is pointed to.
    breakout(&v);
    EXPECT_NEAR(v, c[1], 1e-6f) << c[0];
  }
}

TEST_F(MovingPartsTest, AileronsAndSpoilersFollowTheRollCommand) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  v.ail2_up = 10.0f, v.ail2_dn = 5.0f;
  // Full right roll. Set 1 uses the travel the sailplane already has, 20 up and 15 down, and set 2
  // the values just given.
  f.FC_roll = 1.0f;
  steps(1, 0.02f);
  EXPECT_EQ(f.wing[9].ail1_def, 20.0f);   // right up
  EXPECT_EQ(f.wing[8].ail1_def, -15.0f);  // left down
  // Above its lock-out speed set 1 stays centred; set 2 still works.
  v.ail1_vmax = 100.0f;
  f.ind_v_kts[0] = f.ind_v_kts[1] = 120.0f;
  steps(1, 0.02f);
  EXPECT_EQ(f.wing[9].ail1_def, 0.0f);
  EXPECT_EQ(f.wing[9].ail2_def, 10.0f);
  f.ind_v_kts[0] = f.ind_v_kts[1] = 0.0f;

  v.spo1_up = 40.0f;
  struct mp_spoiler_case_struct {
    float start, roll, right;
  };
  // The spoiler starts to rise at the first number and is fully up at full roll: (0.6 - 0.2) / (1
  // - 0.2) = 0.5, or 20 of 40 degrees. A start of 1 leaves no range to divide by and must give 0.
  // Only the wing on the side of the roll rises.
  const mp_spoiler_case_struct cases[] = {{0.2f, 0.2f, 0.0f}, {0.2f, 0.1f, 0.0f},
                                          {0.2f, 1.0f, 40.0f}, {0.2f, 0.6f, 20.0f},
                                          {1.0f, 1.0f, 0.0f}};
  for (const mp_spoiler_case_struct& c : cases) {
    SCOPED_TRACE(c.start * 10 + c.roll);
    v.roll_to_eng_spo1 = c.start;
    f.FC_roll = c.roll;
    steps(1, 0.02f);
    EXPECT_NEAR(f.wing[9].spo1_def, c.right, 1e-4f);
    EXPECT_EQ(f.wing[8].spo1_def, 0.0f);
  }
}

TEST_F(MovingPartsTest, ElevatorAndRudderGiveTheirMoments) {
  flt_struct& f = flt[0];
  f.FC_ptch = f.FC_roll = f.FC_hdng = 0.0f;
  harness->frame(0.0f);
  // The sailplane has moments of its own with centred controls, so later frames are compared with
  // these values and not with 0. The period of 0 keeps the flight state the same between them.
  const float m0 = f.M, n0 = f.N, side0 = f.fside_aero_acf;
  f.FC_ptch = 0.5f;
  harness->frame(0.0f);
  EXPECT_GT(f.wing[17].elev_def, 0.0f);
  EXPECT_GT(f.M, m0);
  f.FC_ptch = 0.0f;
  f.FC_hdng = 0.5f;
  harness->frame(0.0f);
  // A positive yaw command deflects the rudder to the negative side. The side force then drops and
  // the yawing moment rises.
  EXPECT_FLOAT_EQ(f.wing[18].rud1_def, -0.5f * veh[0].rud1_lr);
  EXPECT_LT(f.fside_aero_acf, side0);
  EXPECT_GT(f.N, n0);
}

TEST_F(MovingPartsTest, StabiliserTrimByTheBehindOrAheadRule) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  v.max_trim_elev = v.min_trim_elev = 1.0f;
  v.hstb_trim_up = 3.0f, v.hstb_trim_dn = 2.0f;
  // Only elements flagged this way change incidence with the trim, here the first element of each
  // stabiliser half.
  for (int w : {16, 17}) v.wing[w].inc_trim[0] = 1;
  f.elev_trim = 1.0f;
  steps(1, 0.02f);
  EXPECT_FLOAT_EQ(f.wing[17].elem_inc_inc[0], -3.0f);
  // Negative z is ahead. Nose-up trim lowers the incidence of a tail by 3 degrees but raises that
  // of a canard by 2, taken from the opposite travel. Each surface is judged by itself, so wing 16
  // keeps -3.
  v.part[17].part_z = -3.0f;  // a canard
  steps(1, 0.02f);
  EXPECT_FLOAT_EQ(f.wing[17].elem_inc_inc[0], 2.0f);
  EXPECT_FLOAT_EQ(f.wing[16].elem_inc_inc[0], -3.0f);
}

TEST_F(MovingPartsTest, ActuatorsNeedBusPower) {
  flt_struct& f = flt[0];
  f.sbrk_rat = 0.0f;
  f.sbrk_rqst = 1.0f;
  steps(50, 0.02f);
  // Each step of 0.02 s closes 6 percent of the remaining gap. After 50 steps about 0.045 of it is
  // left, so the brakes stand near 0.955 and approach the request without passing it.
  EXPECT_NEAR(f.sbrk_rat, 1.0f - std::pow(0.94f, 50.0f), 1e-4f);

  // Bus dead: the speed brakes and the flap request stay where they are.
  *FM_settings().battery = 0;
  // The battery alone is not enough: a running generator could still feed the bus.
  for (int e = 0; e < 8; ++e) FM_settings().generator[e] = 0;
  // An assertion because the checks below prove nothing if the bus still has power.
  ASSERT_LE(tot_volt_avail(0), 0.1f);
  const float sbrk = f.sbrk_rat;
  f.sbrk_rqst = 0.0f;
  veh[0].flap_detents = 4;
  // Lies between two of the four detents. With power it would snap to 0.5, so an unchanged value
  // shows that the handle was not processed.
  f.handle_rat_req = 0.375f;
  steps(10, 0.02f);
  EXPECT_EQ(f.sbrk_rat, sbrk);
  EXPECT_EQ(f.handle_rat_req, 0.375f);
}

TEST_F(MovingPartsTest, FlapsFollowTheHandleUnlessTheirControlFailed) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  v.flap_detents = 2;
  const float dn[3] = {0.0f, 10.0f, 20.0f};
  for (int d = 0; d < 3; ++d) v.fla1_dn[d] = dn[d];
  // With no travel time the handle arrives within the two steps. The right wing then has the full
  // 20 degrees, and the left, whose control has failed, stays at 0.
  v.flap_deftime = 0.0f;
  f.handle_rat_req = 1.0f;
  f.fail_stat[FAIL_FLAP_CONTROL_L] = FLT_FAILED;
  steps(2, 0.02f);
  EXPECT_EQ(f.wing[9].fla1_def, 20.0f);
  EXPECT_EQ(f.wing[8].fla1_def, 0.0f);

  // Pylons and the surfaces beyond 39 get their geometry but no incidence or deflection.
  v.part[40].part_eq = 1;
  // A copy of a wing with ailerons and flaps, so the zero deflections below come from the
  // surface's index and not from missing controls.
  v.wing[40] = v.wing[9];
  v.wing[40].dihed1 = 30.0f;
  f.FC_roll = 1.0f;
  steps(1, 0.02f);
  // The sine of the 30 degrees of dihedral just set, which shows that the geometry was still
  // updated.
  EXPECT_NEAR(f.wing[40].sin_act_dihed, 0.5f, 1e-6f);
  EXPECT_EQ(f.wing[40].ail1_def, 0.0f);
  EXPECT_EQ(f.wing[40].fla1_def, 0.0f);
}

class FlapHandleTest : public MovingPartsTest {
 protected:
  void SetUp() override {
    // The base set-up must run first, because it loads and places the sailplane whose flap data is
    // replaced here.
    MovingPartsTest::SetUp();
    veh_struct& v = veh[0];
    v.flap_detents = 4;
    // Four detents need five entries, since detent 0 is the retracted position: 0, 10, 20, 30 and
    // 40 degrees. The slats are fully out from detent 1 on.
    for (int d = 0; d <= 4; ++d) v.fla1_dn[d] = 10.0f * d;
    for (int d = 0; d <= 4; ++d) v.slat_dn[d] = d >= 1 ? 1.0f : 0.0f;
    v.flap_deftime = 2.0f;
  }
};

TEST_F(FlapHandleTest, RequestsSnapAndStepByDetents) {
  flt_struct& f = flt[0];
  struct fh_case_struct {
    float req;
    int dir;
    float expect;
  };
  // Direction 0 snaps to the nearest quarter, with the midpoint going up: 0.375 gives 0.5. A step
  // snaps first and then moves one detent, so 0.6 down is 0.5 - 0.25 = 0.25. The ends hold at 0
  // and 1.
  const fh_case_struct cases[] = {{0.375f, 0, 0.5f}, {0.5f, 1, 0.75f}, {1.0f, 1, 1.0f},
                                  {0.0f, -1, 0.0f},  {0.6f, -1, 0.25f}, {0.125f, 0, 0.25f}};
  for (const fh_case_struct& c : cases) {
    SCOPED_TRACE(c.req * 10 + c.dir);
    f.handle_rat_req = c.req;
    update_flap_slat_rqst_with_hand(0, c.dir);
    EXPECT_FLOAT_EQ(f.handle_rat_req, c.expect);
  }
  // Driven by the gear: not snapped, but the handle still travels.
  veh[0].flaps_with_gear_EQ = 1;
  f.handle_rat_req = 0.375f;
  f.handle_rat_act = 0.0f;
  mnw.prd_FM = 0.05f;
  update_flap_slat_rqst_with_hand(0, 0);
  EXPECT_EQ(f.handle_rat_req, 0.375f);
  // A full travel of 2 s moves the handle 0.05 / 2 = 0.025 per step.
  EXPECT_FLOAT_EQ(f.handle_rat_act, 0.025f);
  // No detents: request and handle rest at 0.
  veh[0].flaps_with_gear_EQ = 0;
  // Without detents there is no spacing to divide by, so the ratio must also come out finite.
  veh[0].flap_detents = 0;
  f.handle_rat_req = f.handle_rat_act = 0.7f;
  update_flap_slat_rqst_with_hand(0, 0);
  EXPECT_EQ(f.handle_rat_req, 0.0f);
  EXPECT_EQ(f.handle_rat_act, 0.0f);
  EXPECT_TRUE(std::isfinite(f.fla1_rat));
}

TEST_F(FlapHandleTest, HandleTravelsAtItsRateAndStopsOnTheRequest) {
  flt_struct& f = flt[0];
  f.handle_rat_req = 0.25f;
  f.handle_rat_act = 0.0f;
  mnw.prd_FM = 0.05f;
  update_flap_slat_rqst_with_hand(0, 0);
  EXPECT_FLOAT_EQ(f.handle_rat_act, 0.025f);
  // A full step of 0.025 would reach 0.265, so the handle has to stop exactly on the request.
  f.handle_rat_act = 0.24f;
  update_flap_slat_rqst_with_hand(0, 0);
  EXPECT_EQ(f.handle_rat_act, 0.25f);
  // No travel time behaves as 0.01 s.
  veh[0].flap_deftime = 0.0f;
  f.handle_rat_req = 1.0f;
  f.handle_rat_act = 0.0f;
  mnw.prd_FM = 0.005f;
  update_flap_slat_rqst_with_hand(0, 0);
  // 0.005 s of an assumed 0.01 s is half the travel, where a travel time of 0 would have meant a
  // division by zero.
  EXPECT_FLOAT_EQ(f.handle_rat_act, 0.5f);
}

TEST_F(FlapHandleTest, RatiosAtAndBetweenDetents) {
  flt_struct& f = flt[0];
  mnw.prd_FM = 0.0f;
  struct fh_ratio_case_struct {
    float handle, fla1, slat;
  };
  // Values are interpolated between detents and divided by the full deflection. At 0.125 the
  // handle is halfway to detent 1, so the flaps stand at 5 of 40 degrees and the slats at 0.5.
  const fh_ratio_case_struct cases[] = {
      {0.0f, 0.0f, 0.0f}, {0.25f, 0.25f, 1.0f}, {0.375f, 0.375f, 1.0f},
      {1.0f, 1.0f, 1.0f}, {0.125f, 0.125f, 0.5f}};
  for (const fh_ratio_case_struct& c : cases) {
    SCOPED_TRACE(c.handle);
    f.handle_rat_req = f.handle_rat_act = c.handle;
    veh[0].flaps_with_gear_EQ = 1;  // keep the request as written
    update_flap_slat_rqst_with_hand(0, 0);
    EXPECT_NEAR(f.fla1_rat, c.fla1, 1e-6f);
    EXPECT_NEAR(f.slat_rat, c.slat, 1e-6f);
  }
}

TEST_F(FlapHandleTest, FlapsAndSlatsAtTheStall) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  v.flap_EQ = v.flap_with_stall_EQ = v.slat_EQ = v.slat_with_stall_EQ = 1;
  v.Vs_kts = 40.0f;
  mnw.prd_FM = 0.0f;
  const float amax = v.wing[9].alpha_max;
  struct fh_stall_case_struct {
    float kts, alpha;
    float expect;
  };
  // The trigger lies between 4 and 6 degrees below the maximum angle of attack. At 5 kt the same
  // angle does nothing, so a parked aircraft does not extend its flaps.
  const fh_stall_case_struct cases[] = {{50.0f, amax - 4.0f, 1.0f},
                                        {50.0f, amax - 6.0f, 0.0f},
                                        {5.0f, amax - 4.0f, 0.0f}};
  for (const fh_stall_case_struct& c : cases) {
    SCOPED_TRACE(c.kts + c.alpha);
    f.ind_v_kts[0] = c.kts;
    // All these surfaces get the same angle, so the result does not depend on which one the stall
    // check reads.
    for (int w = 8; w < 40; ++w) f.wing[static_cast<size_t>(w)].alpha_el[0][0] = c.alpha;
    f.handle_rat_req = f.handle_rat_act = 0.0f;
    update_flap_slat_rqst_with_hand(0, 0);
    EXPECT_EQ(f.handle_rat_req, c.expect);
    // The period is 0 and the handle is still at 0, so the slats reach 1 directly and do not wait
    // for the handle.
    EXPECT_EQ(f.slat_rat, c.expect);
  }
}

TEST_F(MovingPartsTest, BusVoltageAndDigitalEngineControls) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  const fm_settings_struct& s = FM_settings();
  v.num_engines = 2;
  v.engn[0].engn_type = 0;  // piston
  v.engn[1].engn_type = 2;  // turboprop
  f.engn[0].bat_volt = 0.3f, f.engn[1].bat_volt = 0.2f;
  f.engn[0].N1 = f.engn[1].N1 = 9.0f;
  *s.battery = 1;
  // With the battery on, the bus gets the sum over both engines, 0.3 + 0.2.
  EXPECT_NEAR(tot_volt_avail(0), 0.5f, 1e-6f);
  *s.battery = 0;
  EXPECT_NEAR(tot_volt_avail(0), 9.0f / 15.0f, 1e-6f);
  // The piston engine has the same N1 of 9 but contributes nothing through it, so switching off
  // generator 1 alone brings the bus to 0.
  s.generator[1] = 0;
  EXPECT_EQ(tot_volt_avail(0), 0.0f);
  s.generator[1] = 1;
  f.fail_stat[371] = FLT_FAILED;
  EXPECT_GT(tot_volt_avail(1), 0.0f);
  // One failed item still left bus 1 with voltage; with both failed neither bus has any.
  f.fail_stat[370] = FLT_FAILED;
  EXPECT_EQ(tot_volt_avail(0), 0.0f);
  EXPECT_EQ(tot_volt_avail(1), 0.0f);

  // Rotorcraft control: collective, unless pre-rotating, always with a control switch; only for
  // an engine that exists and turns a rotor.
  struct fd_case_struct {
    int collective, pre_rotate, sw, engine, helo, plane;
  };
  const fd_case_struct cases[] = {{1, 0, 0, 0, 1, 0}, {1, 1, 0, 0, 0, 1}, {0, 1, 1, 0, 1, 0},
                                  {0, 0, 0, 0, 0, 1}, {1, 0, 0, 5, 0, 0}};
  // For engine 0 exactly one of the two kinds applies. Engine 5 lies beyond the two engines
  // fitted, so neither does.
  for (const fd_case_struct& c : cases) {
    SCOPED_TRACE(c.collective * 1000 + c.pre_rotate * 100 + c.sw * 10 + c.engine);
    v.collective_EQ = c.collective, v.has_pre_rotate = c.pre_rotate, v.has_FADEC_switch = c.sw;
    EXPECT_EQ(eng_has_helo_fadec(0, c.engine), c.helo);
    EXPECT_EQ(eng_has_plane_fadec(0, c.engine), c.plane);
  }
  s.fadec_on[1] = 1;
  EXPECT_EQ(fadec_is_running(0, 1), 1);
  // The failure overrides the switch, which is still on for engine 1.
  f.fail_stat[455] = FLT_FAILED;
  EXPECT_EQ(fadec_is_running(0, 1), 0);
  s.fadec_on[0] = 0;
  EXPECT_EQ(fadec_is_running(0, 0), 0);
}

}  // namespace
