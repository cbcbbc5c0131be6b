// The drive from engine to disc on the generated trainer: the clutch in its kinds, the disc's
// speed and the reaction of the driving torque, the engine report and the inertia floors.
#include "flightmodel/propulsion/prop_drive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "tests/flightmodel/prop_fixture.h"

namespace {

using prop_fixture::PropTest;

constexpr int kPrdShaftItem = 390;   // propeller shaft of engine 0

class PropDriveTest : public PropTest {
 protected:
  // The coupling alone: no transmission loss.
  static veh_struct& no_loss() {
    veh[0].trans_loss = 0.0f;
    return veh[0];
  }
};

TEST_F(PropDriveTest, ProgressiveClutchTakesFiftySecondsEachWay) {
  start_trainer_at();
  veh_struct& v = no_loss();
  v.engn[0].prop_clutch_EQ = 1;
  v.has_clutch_switch = 1;
  flt_struct& f = flt[0];
  const float dt = 0.1f;
  float rat = 0.0f;
  int passes = 0;
  while (rat < 1.0f && passes < 1000) {
    PRD_clutch_torque(v, f, 0, 0.0f, 1, &rat, dt);
    ++passes;
  }
  EXPECT_NEAR(passes * dt, 50.0f, 0.15f);
  // Half engaged, the clutch carries half the limit.
  rat = 0.5f;
  spin(2000, 0);
  const float half = PRD_clutch_torque(v, f, 0, 0.0f, 1, &rat, 0.0f);
  EXPECT_NEAR(half, 0.5f * 1.5f * v.trq_max_eng, 1e-3f * v.trq_max_eng);

  passes = 0;
  rat = 1.0f;
  while (rat > 0.0f && passes < 1000) {
    PRD_clutch_torque(v, f, 0, 0.0f, 0, &rat, dt);
    ++passes;
  }
  EXPECT_NEAR(passes * dt, 50.0f, 0.15f);
}

TEST_F(PropDriveTest, ClutchWithoutSwitchEngagesAboveTwiceIdle) {
  start_trainer_at();
  veh_struct& v = no_loss();
  v.engn[0].prop_clutch_EQ = 1;
  v.has_clutch_switch = 0;
  const float idle = v.RSC_idlespeed_ENGN;
  struct row {
    const char* name;
    float engine_speed;   // rad/s
    int switch_engaged;
    int pre_rotator;
    bool drives;
  };
  const row rows[] = {
      {"below twice idle", 1.9f * idle, 0, 0, false},
      {"below twice idle, clutch engaged by the pilot", 1.9f * idle, 1, 0, true},
      {"below twice idle, pre-rotator", 1.9f * idle, 0, 1, true},
      {"above twice idle", 2.1f * idle, 0, 0, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    v.has_pre_rotate = r.pre_rotator;
    flt_engn_struct& e = flt[0].engn[0];
    e.tacrad_ENGN = r.engine_speed, e.tacrad_PROP = 0.0f, e.TRQ_nm = 100.0f;
    float rat = 0.0f;
    const float trq = PRD_clutch_torque(v, flt[0], 0, 0.0f, r.switch_engaged, &rat, 0.02f);
    if (r.drives)
      EXPECT_GT(trq, 100.0f);
    else
      EXPECT_EQ(trq, 0.0f);
  }
}

TEST_F(PropDriveTest, FailedShaftDecouplesExceptUnderTheProgressiveClutch) {
  start_trainer_at();
  veh_struct& v = no_loss();
  flt[0].fail_stat[kPrdShaftItem] = FLT_FAILED;
  float rat = 1.0f;
  spin(2000, 300);
  const float before = flt[0].engn[0].tacrad_ENGN;
  EXPECT_EQ(PRD_clutch_torque(v, flt[0], 0, 0.0f, 1, &rat, 0.02f), 0.0f);
  // The engine, decoupled, speeds up under its own torque.
  EXPECT_GT(flt[0].engn[0].tacrad_ENGN, before);

  v.engn[0].prop_clutch_EQ = 1;
  v.has_clutch_switch = 1;
  spin(2000, 300);
  EXPECT_GT(PRD_clutch_torque(v, flt[0], 0, 0.0f, 1, &rat, 0.02f), 300.0f);
}

TEST_F(PropDriveTest, TransmissionLossOpposesTheDiscsRotation) {
  start_trainer_at();
  veh_struct& v = veh[0];
  v.trans_loss = 0.05f;
  const float loss = 0.05f * v.trq_max_eng;
  for (float disc_rpm : {500.0f, -500.0f, 0.0f}) {
    SCOPED_TRACE(disc_rpm);
    flt_engn_struct& e = flt[0].engn[0];
    e.TRQ_nm = 0.0f;
    e.tacrad_PROP = e.tacrad_ENGN = disc_rpm * con.rpmtorsc;
    float rat = 1.0f;
    // Engine and disc at one speed and no engine torque: the coupling carries nothing.
    const float trq = PRD_clutch_torque(v, flt[0], 0, e.tacrad_PROP, 1, &rat, 0.02f);
    EXPECT_NEAR(trq, disc_rpm < 0.0f ? loss : -loss, 1e-3f);
  }
}

TEST_F(PropDriveTest, LockUpOnlyAboveNinetyNinePercent) {
  start_trainer_at();
  veh_struct& v = no_loss();
  const float disc = 190.0f;
  struct row {
    float rat;
    bool locks;
  };
  for (const row& r : {row{0.99f, false}, row{0.9901f, true}, row{1.0f, true}}) {
    SCOPED_TRACE(r.rat);
    flt_engn_struct& e = flt[0].engn[0];
    // The engine runs faster than the disc and beyond what the clutch carries: it accelerates.
    e.tacrad_ENGN = 200.0f;
    e.TRQ_nm = 2.0f * v.trq_max_eng;
    float rat = r.rat;
    PRD_clutch_torque(v, flt[0], 0, disc, 1, &rat, 0.02f);
    EXPECT_GT(e.omegadot_ENGN, 0.0f);
    if (r.locks)
      EXPECT_EQ(e.tacrad_ENGN, disc);
    else
      EXPECT_GT(e.tacrad_ENGN, 200.0f);
  }
}

TEST_F(PropDriveTest, DrivingTorqueRollsTheAircraftAgainstTheRotation) {
  for (float dir : {1.0f, -1.0f}) {
    SCOPED_TRACE(dir);
    start_trainer_at(30.0f);
    veh[0].engn[0].prop_dir = dir;
    spin(2400, 400);
    clear_sums();
    do_all_props();
    const flt_engn_struct& e = flt[0].engn[0];
    EXPECT_GT(e.power, 0.0f);
    EXPECT_GT(e.thrust, 0.0f);
    // A disc turning clockwise seen from behind, driven by its engine, rolls the aircraft left.
    if (dir > 0.0f)
      EXPECT_LT(flt[0].L, -300.0f);
    else
      EXPECT_GT(flt[0].L, 300.0f);
    harness.reset();
  }
}

TEST_F(PropDriveTest, ReactionFollowsTheDiscTilt) {
  start_trainer_at();
  // Pure drive arithmetic: 100 N m through a disc tilted up, to the side, and not at all.
  veh_engn_struct ve{};
  ve.prop_dir = 1.0f;
  ve.mi_prop_rpm = 2.0f;
  struct row {
    float v, s;
    float L, M, N;
  };
  const row rows[] = {{0, 0, -100, 0, 0}, {90, 0, 0, 0, 100}, {0, 90, 0, 100, 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "v " << r.v << " s " << r.s);
    flt_engn_struct fe{};
    fe.vert_disc_cyclic = r.v, fe.side_disc_cyclic = r.s;
    fe.drag_TRQ = 60.0f;
    float L = 0, M = 0, N = 0;
    PRD_spin_disc(ve, fe, 100.0f, 0.5f, 300.0f, &L, &M, &N);
    EXPECT_NEAR(L, r.L, 1e-3f);
    EXPECT_NEAR(M, r.M, 1e-3f);
    EXPECT_NEAR(N, r.N, 1e-3f);
    // (100 - 60) N m on 2 kg m^2 for half a second.
    EXPECT_FLOAT_EQ(fe.omegadot_PROP, 20.0f);
    EXPECT_FLOAT_EQ(fe.tacrad_PROP, 10.0f);
  }
}

TEST_F(PropDriveTest, EngineReportAndSameResultsWithReportOn) {
  start_trainer_at(30.0f);
  flt[0].engn[0].thro_use = 0.5f;
  const flt_struct start = flt[0];
  float results[2][4];
  for (int on = 0; on < 2; ++on) {
    flt[0] = start;
    spin(0, 400);
    flt[0].engn[0].tacrad_ENGN = flt[0].engn[0].tacrad_PROP = 250.0f;
    clear_sums();
    harness->clear_logs();
    mnw.cyc_out = on;
    do_all_props();
    mnw.cyc_out = 0;
    const flt_struct& f = flt[0];
    results[on][0] = f.L, results[on][1] = f.M, results[on][2] = f.N;
    results[on][3] = f.engn[0].thrust;
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(results[0][i], results[1][i]) << i;
  const std::string log = harness->cycle_log();
  const std::string banner = std::string(3, '\xA5') + "ENGINE #1" + std::string(88, '\xA5') + "\n";
  EXPECT_NE(log.find(banner), std::string::npos);
  EXPECT_NE(log.find("\tthrottle=      0.50 ratio.\n"
                     "\tomega\t=    250.00 rad/sec.\n"
                     "\ttorque  =    400.00 N-m.\n"
                     "\tpower\t= 100000.00 W.\n"),
            std::string::npos);
  EXPECT_NE(log.find("After this engine:"), std::string::npos);
  EXPECT_NE(log.find("Before all engines:"), std::string::npos);
}

TEST_F(PropDriveTest, MasslessEngineAndDiscStayFinite) {
  struct row {
    const char* name;
    float mi_prop, mi_engn;
  };
  const row rows[] = {{"disc of no inertia", 0.0f, 1.0f},
                      {"engine of no inertia", 2.5f, 0.0f},
                      {"both", 0.0f, 0.0f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    start_trainer_at(30.0f);
    veh[0].engn[0].mi_prop_rpm = r.mi_prop;
    veh[0].engn[0].mi_engn_rpm = r.mi_engn;
    spin(2000, 0);
    // Ten seconds of a constant-power engine.
    for (int i = 0; i < 500; ++i) {
      flt_engn_struct& e = flt[0].engn[0];
      e.TRQ_nm = fltlim(veh[0].power_max / fltmax2(e.tacrad_ENGN, 1.0f), 0.0f, 500.0f);
      clear_sums();
      do_all_props();
    }
    prop_fixture::expect_drive_finite(flt[0]);
    harness.reset();
  }
}

TEST_F(PropDriveTest, PassOfNoPeriodAndPassAboveTheAtmosphere) {
  // A pass of period 0 moves no speed.
  start_trainer_at(30.0f);
  spin(2400, 400);
  mnw.prd_FM = 0.0f;
  clear_sums();
  do_all_props();
  EXPECT_FLOAT_EQ(flt[0].engn[0].tacrad_PROP, 2400.0f * con.rpmtorsc);
  EXPECT_FLOAT_EQ(flt[0].engn[0].tacrad_ENGN, 2400.0f * con.rpmtorsc);
  prop_fixture::expect_drive_finite(flt[0]);
  harness.reset();

  // At 125 km there is no air: the blades give nothing, the engine only spins its disc up.
  start_trainer_at(50.0f, 125000.0);
  ASSERT_EQ(con.lcl_r_met, 0.0f);
  spin(2000, 300);
  for (int i = 0; i < 500; ++i) {
    clear_sums();
    do_all_props();
  }
  EXPECT_EQ(flt[0].engn[0].thrust, 0.0f);
  EXPECT_GT(flt[0].engn[0].tacrad_PROP, 2000.0f * con.rpmtorsc);
  prop_fixture::expect_drive_finite(flt[0]);
}

}  // namespace
