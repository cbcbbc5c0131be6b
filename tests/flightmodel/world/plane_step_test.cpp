// The per-aircraft step around the motion: snapshots to the network, puffs, lights, propeller
// discs and the cockpit audio, on the trainer in the harness's pilot-input placing with the
// aircraft held still (update type 3), so each frame's flags are the test's own.
#include "flightmodel/world/plane_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "core/stl_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "platform/random.h"
#include "tests/support/call_record.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/support/udp_capture.h"
#include "tests/support/sound_recorder.h"

namespace {

std::vector<int> pst_sounds() {
  std::vector<int> r;
  for (const standin_call_struct& c : STANDIN_calls_of("SOUND_set"))
    r.push_back(static_cast<int>(c.args[0]));
  return r;
}

struct pst_puff_struct {
  float x, y, z, vx, vy, vz, size;
  int colour;
  float alpha;
};

std::vector<pst_puff_struct> pst_puffs() {
  std::vector<pst_puff_struct> r;
  for (const standin_call_struct& c : STANDIN_calls_of("spawn_puff")) {
    const auto& a = c.args;
    r.push_back({float(a[0]), float(a[1]), float(a[2]), float(a[3]), float(a[4]), float(a[5]),
                 float(a[6]), int(a[7]), float(a[8])});
  }
  return r;
}

// What the hooks were asked, for the tests that bind them.
struct pst_hook_log_struct {
  std::vector<int> snap_slots;
  std::vector<int> plans;
  std::vector<std::string> requests;
  int lso = 0;
};
pst_hook_log_struct pst_log;

void pst_snap_save(snap_struct* out, int p) {
  *out = snap_struct();
  out->byt_dat[0] = 1;
  out->byt_dat[1] = static_cast<std::uint8_t>(p);
  pst_log.snap_slots.push_back(p);
}
void pst_plan(int step) { pst_log.plans.push_back(step); }
void pst_respond(std::string request) { pst_log.requests.push_back(request); }
void pst_lso() { ++pst_log.lso; }

class PlaneStepTest : public aero_fixture::AeroTest {
 protected:
  void SetUp() override {
    saved_nav_ = nav;
    saved_net_ = net;
    saved_ren_ = ren;
    saved_atc_ = atc;
    saved_fpl_ = fpl;
    saved_atm_ = atm;
    start_trainer();
    flight_place_struct w;
    w.y = 1500.0;
    w.airspeed = 50.0f;
    harness->place_with_pilot_inputs(w);
    flt[0].update_type = 3;
    PLANE_reset_step_state();
    pst_log = pst_hook_log_struct();
    fm_hooks_struct hooks = FM_hooks();
    hooks.snap_save = pst_snap_save;
    hooks.handle_plan = pst_plan;
    hooks.controller_respond = pst_respond;
    hooks.LSO_respond = pst_lso;
    FM_set_hooks(hooks);
    clear_flags();
    STANDIN_record(true);
  }
  void TearDown() override {
    AeroTest::TearDown();
    FM_set_hooks(fm_hooks_struct());
    clear_flt(1);
    veh[1] = veh_struct();
    nav = saved_nav_;
    net = saved_net_;
    ren = saved_ren_;
    atc = saved_atc_;
    fpl = saved_fpl_;
    atm = saved_atm_;
  }
  static void clear_flags() {
    mnw.puff02 = mnw.puff05 = mnw.puff1 = mnw.puff20 = mnw.puff40 = 0;
  }
  // One step of slot p at simulated time t (the frame loop's clocks, no simulation).
  static void step_at(int p, double t, float period = 0.02f) {
    mnw.totl_time = static_cast<float>(t);
    mnw.real_time = static_cast<float>(t);
    mnw.prd_FM = period;
    PLANE_math_in_flight(p);
  }
  // Slot 1 as a copy of the user's trainer, held still too.
  static void copy_trainer_to_slot_1() {
    veh[1] = veh[0];
    flt[1] = flt[0];
    flt[1].update_type = 3;
  }

  nav_struct saved_nav_;
  inet_struct saved_net_;
  ren_struct saved_ren_;
  atc_struct saved_atc_;
  fpl_struct saved_fpl_;
  atm_struct saved_atm_;
};

TEST_F(PlaneStepTest, HeldAircraftGetsPositionAndLightsButNoMotionAndTheFrozenViewNothing) {
  flt_struct& f = flt[0];
  f.vx = 40.0f;
  f.str_lite = 1;
  const double x0 = f.dob_x;
  // A plug-in moved it: the step follows with the geographic position, and does not move it.
  f.dob_x = x0 + 100.0;
  step_at(0, 1.0);
  EXPECT_EQ(f.dob_x, x0 + 100.0);
  EXPECT_EQ(f.dat_x, static_cast<float>(x0 + 100.0));
  EXPECT_EQ(f.str_inflash, 1);

  ren.view_type_act = 1541;
  f.dob_x = x0 + 200.0;
  const double lon = f.dob_lon;
  step_at(0, 2.0);
  EXPECT_EQ(f.dat_x, static_cast<float>(x0 + 100.0));
  EXPECT_EQ(f.dob_lon, lon);
  EXPECT_TRUE(STANDIN_calls_of("SOUND_set").empty());
}

// What the replay's recall does besides placing the aircraft, for the update-type test.
int pst_recall_sets_type = -1;
void pst_recall_and_stop(snap_struct, snap_struct, float) {
  mnw.replay_mode = 0;
  if (pst_recall_sets_type >= 0) flt[0].update_type = pst_recall_sets_type;
}

TEST_F(PlaneStepTest, UpdateTypeAndReplayAreReadAfreshByEachStage) {
  // Two recorded records around the clock, so the replay recalls them; the recall ends the
  // replay (as the replay controls would) and may hand the aircraft to a plug-in.
  pat.snap[0] = snap_struct();
  pat.snap[1] = snap_struct();
  pat.snap[0].byt_dat[0] = pat.snap[1].byt_dat[0] = 1;
  pat.snap[0].lcl_tot_time[1] = 0.5f;
  pat.snap[1].lcl_tot_time[1] = 1.5f;
  fm_hooks_struct hooks = FM_hooks();
  hooks.snap_recall = pst_recall_and_stop;
  FM_set_hooks(hooks);
  for (int sets_type : {-1, 3}) {
    SCOPED_TRACE(sets_type);
    pst_recall_sets_type = sets_type;
    flt[0].update_type = 0;
    mnw.replay_mode = 5;
    // Only the second half of the full simulation writes the height above ground.
    flt[0].y_agl_mtr = -12345.0f;
    step_at(0, 1.0);
    EXPECT_EQ(mnw.replay_mode, 0);
    if (sets_type < 0)
      EXPECT_NEAR(flt[0].y_agl_mtr, 1500.0f - veh[0].h_eqlbm, 1.0f);
    else
      EXPECT_EQ(flt[0].y_agl_mtr, -12345.0f);
  }
  pat.snap[0] = pat.snap[1] = snap_struct();
}

TEST_F(PlaneStepTest, SnapshotsGoToTheDestinationsThatTakeTheSlotOnItsTick) {
  copy_trainer_to_slot_1();
  const udp_capture_class wire;
  ASSERT_TRUE(wire.ok());
  for (int i = 0; i < NET_DEST_MAX; ++i) wire.aim(i);
  net.got_ip[10] = 0;  // switched on, no usable address
  struct row {
    const char* name;
    int p, puff20, puff1;
    std::vector<int> dests;
  };
  const std::vector<row> rows = {
      {"user on puff20", 0, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 18}},
      {"user on puff1 only", 0, 0, 1, {}},
      {"other on puff1", 1, 0, 1, {9, 11, 12, 13, 18}},
      {"other on puff20 only", 1, 1, 0, {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    STANDIN_record(true);
    pst_log.snap_slots.clear();
    mnw.puff20 = r.puff20;
    mnw.puff1 = r.puff1;
    step_at(r.p, 1.3);
    std::vector<int> dests;
    for (const udp_sent_struct& c : wire.take()) {
      EXPECT_EQ(c.label, "SNAP");
      EXPECT_EQ(c.len, 260);
      dests.push_back(c.slot);
    }
    EXPECT_EQ(dests, r.dests);
    EXPECT_EQ(pst_log.snap_slots, std::vector<int>(r.dests.size(), r.p));
    EXPECT_EQ(net_snap.byt_dat[1], r.dests.empty() ? net_snap.byt_dat[1] : r.p);
  }
}

// One engine of the given kind, running at full throttle at 1,500 m.
class PlaneStepPuffTest : public PlaneStepTest {
 protected:
  void one_engine(int engn_type, int prop_type = 0) {
    veh_struct& v = veh[0];
    v.num_engines = 1;
    v.num_thrustpoints = 1;
    v.engn[0].engn_type = engn_type;
    v.engn[0].prop_type = prop_type;
    v.face_jet = 0.5f;
    v.exhaust_rat = 1.0f;
    flt_engn_struct& e = flt[0].engn[0];
    // The moving parts bring the throttle in use to the reference.
    e.thro_use = e.thro_ref = 1.0f;
    e.burning_fuel = 1;
    e.thrust = 10000.0f;
    e.DVinc = 30.0f;
    e.prop_mode = 0;
    e.side_disc_cyclic = e.vert_disc_cyclic = 0.0f;
    flt[0].smoking = 0;
  }
  void SetUp() override {
    PlaneStepTest::SetUp();
    saved_env_ = env;
    // Over dry land: over water every engine's wash also throws spray.
    env.over_rwy_last = 1;
  }
  void TearDown() override {
    env = saved_env_;
    PlaneStepTest::TearDown();
  }
  std::vector<pst_puff_struct> puffs_of_one_frame() {
    STANDIN_record(true);
    mnw.puff40 = 1;
    step_at(0, 3.0);
    mnw.puff40 = 0;
    return pst_puffs();
  }
  env_struct saved_env_;
};

TEST_F(PlaneStepPuffTest, ExhaustColourAndSizeByEngineKind) {
  const float blade = veh[0].wing[0].semilen_SEG;
  ASSERT_GT(blade, 0.1f);
  const float jet_radius = std::sqrt(0.5f / con.pi);
  const float sig = con.lcl_sig;
  struct row {
    const char* name;
    int engn_type, prop_type;
    bool emits;
    int colour;
    float size, alpha;
  };
  const row rows[] = {
      {"piston", 0, 0, true, 19, blade * 0.4f, 0.04f * sig},
      {"piston, ducted fan", 1, 3, true, 19, blade * 0.4f * 0.2f, 0.04f * sig},
      {"turboprop", 2, 0, true, 19, blade * 0.6f, 0.06f * sig},
      {"free turbine", 8, 7, true, 19, blade * 0.6f * 0.4f, 0.06f * sig},
      {"jet", 4, 0, true, 19, jet_radius, 0.12f * sig},
      {"jet with afterburner", 5, 0, true, 19, jet_radius, 0.06f * sig},
      {"rocket", 6, 0, true, 20, std::pow(10000.0f, 0.25f) * 0.025f, 10.0f},
      {"electric", 3, 0, false, 0, 0, 0},
      {"tip rocket", 7, 0, false, 0, 0, 0},
      {"propeller kind 5", 0, 5, false, 0, 0, 0},
      {"propeller kind 6", 0, 6, false, 0, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    one_engine(r.engn_type, r.prop_type);
    flt[0].dob_y = 1500.0;  // about 5 C: no contrail
    const std::vector<pst_puff_struct> puffs = puffs_of_one_frame();
    if (!r.emits) {
      EXPECT_TRUE(puffs.empty());
      continue;
    }
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0].colour, r.colour);
    EXPECT_NEAR(puffs[0].size, r.size, 1e-4f * std::max(1.0f, r.size));
    EXPECT_NEAR(puffs[0].alpha, r.alpha, 1e-5f);
  }

  // No puff without the 40-per-second tick, for a separated engine, or for a rocket pushing
  // backwards.
  one_engine(4);
  STANDIN_record(true);
  step_at(0, 3.0);
  EXPECT_TRUE(pst_puffs().empty());
  flt[0].fail_stat[FAIL_ENGINE_SEPARATED] = FLT_FAILED;
  EXPECT_TRUE(puffs_of_one_frame().empty());
  flt[0].fail_stat[FAIL_ENGINE_SEPARATED] = 0;
  one_engine(6);
  flt[0].engn[0].thrust = -10000.0f;
  EXPECT_TRUE(puffs_of_one_frame().empty());
}

TEST_F(PlaneStepPuffTest, ContrailsSmokeFireAndReverse) {
  one_engine(4);
  const float jet_radius = std::sqrt(0.5f / con.pi);
  flt_struct& f = flt[0];
  f.vx = f.vy = 0.0f;
  // Level, heading north: the jet's wash leaves along the tail, to the south (+z).
  f.psi = f.the = f.phi = 0.0f;
  f.sin_psi = f.sin_the = f.sin_phi = 0.0f;
  f.cos_psi = f.cos_the = f.cos_phi = 1.0f;

  f.dob_y = 11000.0;  // -56.5 C, 216.7 K: the ratio is limited to 2, so c = 2
  std::vector<pst_puff_struct> puffs = puffs_of_one_frame();
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(puffs[0].colour, 21);
  EXPECT_NEAR(puffs[0].alpha, 2.0f, 1e-5f);
  EXPECT_NEAR(puffs[0].size, 3.0f * jet_radius, 1e-4f);
  EXPECT_NEAR(puffs[0].vz, 30.0f, 1e-3f);
  const veh_struct& v = veh[0];
  // Moved back by a fifth of the wash velocity.
  EXPECT_NEAR(puffs[0].z, f.dob_z + v.part[0].part_z + v.exhaust_os_xyz[2] + 6.0f, 1e-2);

  f.dob_y = 9000.0;  // -43.5 C, 229.7 K: c = 1.03
  puffs = puffs_of_one_frame();
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(puffs[0].colour, 21);
  EXPECT_NEAR(puffs[0].alpha, (229.65f - 240.0f) * -0.1f, 0.05f);

  f.dob_y = 1500.0;
  f.smoking = 1;
  puffs = puffs_of_one_frame();
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(puffs[0].colour, 20);
  EXPECT_NEAR(puffs[0].alpha, 1.0f, 1e-6f);

  f.fail_stat[382] = FLT_FAILED;  // engine fire
  puffs = puffs_of_one_frame();
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(puffs[0].colour, 19);
  EXPECT_NEAR(puffs[0].alpha, 0.5f, 1e-6f);
  f.fail_stat[382] = 0;

  struct row {
    double y;
    int smoking;
    int colour;
  };
  for (const row& r : {row{1500.0, 0, 24}, row{1500.0, 1, 25}, row{11000.0, 0, 26}}) {
    SCOPED_TRACE(r.colour);
    f.dob_y = r.y;
    f.smoking = r.smoking;
    f.engn[0].prop_mode = 3;
    puffs = puffs_of_one_frame();
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0].colour, r.colour);
  }
}

TEST_F(PlaneStepPuffTest, WashSprayOnlyOverWetGroundAndTheJatoAndWaterDump) {
  one_engine(4);
  flt[0].dob_y = 1500.0;
  atm.rway_fric_code = 0;
  auto sprays = [&] {
    std::vector<pst_puff_struct> r;
    for (const pst_puff_struct& p : puffs_of_one_frame())
      if (p.colour == 18 || p.colour == 23) r.push_back(p);
    return r;
  };
  EXPECT_TRUE(sprays().empty());
  atm.rway_fric_code = 1;  // a wet runway
  std::vector<pst_puff_struct> s = sprays();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_NEAR(s[0].size, std::sqrt(0.5f / con.pi), 1e-4f);  // 0.05 x 30 m/s caps at 1
  flt[0].engn[0].DVinc = 4.0f;  // a fifth of the jet radius: too small
  EXPECT_TRUE(sprays().empty());
  flt[0].engn[0].DVinc = 30.0f;
  flt[0].engn[0].prop_mode = 3;
  s = sprays();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].colour, 23);
  atm.rway_fric_code = 0;

  veh_struct& v = veh[0];
  flt[0].engn[0].burning_fuel = 0;  // no exhaust in the way
  flt[0].engn[0].DVinc = 0.0f;
  v.jato_thrust = 4000.0f;
  v.jato_theta = 0.0f;
  *FM_settings().jato_on = 1;
  std::vector<pst_puff_struct> p = puffs_of_one_frame();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].colour, 16);
  EXPECT_NEAR(p[0].size, std::sqrt(4000.0f) * 0.005f, 1e-5f);
  EXPECT_NEAR(std::sqrt(p[0].vx * p[0].vx + p[0].vy * p[0].vy + p[0].vz * p[0].vz), con.lcl_a,
              0.01f);
  *FM_settings().jato_on = 0;

  v.jett_is_water = 1;
  flt[0].is_dumping_water = 1;
  flt[0].vx = 3.0f;
  flt[0].vy = -2.0f;
  flt[0].vz = -40.0f;
  p = puffs_of_one_frame();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].colour, 14);
  EXPECT_EQ(p[0].size, 1.0f);
  EXPECT_EQ(p[0].alpha, 2.0f);
  EXPECT_EQ(p[0].vz, -40.0f);
}

TEST_F(PlaneStepTest, StrobesFlashOnceASecondByTheirSlotAndNeedBusPower) {
  copy_trainer_to_slot_1();
  flt[0].str_lite = 1;
  veh[3] = veh[0];
  flt[3] = flt[0];
  flt[3].update_type = 3;
  std::vector<double> flashes0, flashes3;
  // Off the frame grid by 4 ms, so no frame falls on a rounding boundary.
  for (int k = 0; k <= 135; ++k) {
    const double t = 0.504 + k / 60.0;
    step_at(3, t);
    if (flt[3].str_inflash) flashes3.push_back(t);
    step_at(0, t);
    if (flt[0].str_inflash) flashes0.push_back(t);
  }
  // A fifteenth of a second a frame at 60 frames a second: four frames each.
  auto starts = [](const std::vector<double>& v) {
    std::vector<double> r;
    for (size_t i = 0; i < v.size(); ++i)
      if (i == 0 || v[i] - v[i - 1] > 0.02) r.push_back(v[i]);
    return r;
  };
  const std::vector<double> s0 = starts(flashes0), s3 = starts(flashes3);
  ASSERT_EQ(s0.size(), 2u);
  ASSERT_EQ(s3.size(), 2u);
  EXPECT_NEAR(s0[0], 1.0 - 1.0 / 30.0, 0.02);  // round(15 t) reaches 15 from 14.5
  EXPECT_NEAR(s0[1] - s0[0], 1.0, 0.02);
  EXPECT_NEAR(s3[0], 0.8 - 1.0 / 30.0, 0.02);
  EXPECT_NEAR(s3[1] - s3[0], 1.0, 0.02);
  EXPECT_EQ(flashes0.size(), 8u);
  clear_flt(3);
  veh[3] = veh_struct();

  // The beacon follows the pulse of its slot; both lights go dark without bus power.
  flt[0].bea_lite = 1;
  step_at(0, 2.0);
  EXPECT_NEAR(flt[0].bea_alpha, 0.5f + 0.5f * std::sin(4.0f * 2.0f), 1e-5f);
  flt[1].bea_lite = 1;
  step_at(1, 2.0);
  EXPECT_NEAR(flt[1].bea_alpha, 0.5f + 0.5f * std::sin(4.0f * 3.5f), 1e-5f);
  *FM_settings().battery = 0;
  for (int e = 0; e < 8; ++e) FM_settings().generator[e] = 0;
  step_at(0, 1.0);
  EXPECT_EQ(flt[0].str_inflash, 0);
  EXPECT_EQ(flt[0].bea_alpha, 0.0f);
}

TEST_F(PlaneStepTest, PropellerDiscAnglesStayInAFullTurnAtBothRates) {
  flt_engn_struct& e = flt[0].engn[0];
  ASSERT_EQ(veh[0].engn[0].engn_type, 0);
  for (float rad_s : {3.0f, -3.0f, 14.9f, 250.0f}) {
    SCOPED_TRACE(rad_s);
    e.tacrad_PROP = rad_s;
    e.prop_ang_deg = 0.0f;
    float prev = 0.0f;
    for (int k = 0; k < 500; ++k) {
      step_at(0, 1.0 + k * 0.02);
      ASSERT_GE(e.prop_ang_deg, 0.0f);
      ASSERT_LT(e.prop_ang_deg, 360.0f);
      if (k == 0) {
        const float rate = std::fabs(rad_s) < 15.0f ? rad_s * con.radtodeg : 180.0f;
        const float turned = std::fmod(prev - 0.02f * rate * veh[0].engn[0].prop_dir + 720.0f,
                                       360.0f);
        EXPECT_NEAR(e.prop_ang_deg, turned, 1e-3f);
      }
      prev = e.prop_ang_deg;
    }
  }
}

TEST_F(PlaneStepTest, CallOutsOnceEachOnTheWayDownAndNoneOnTheGroundOrWithoutAvionics) {
  veh[0].warn1_EQ = 1;
  *FM_settings().warn_bb = 1;
  mnw.puff05 = 1;
  flt_struct& f = flt[0];
  const float h_eqlbm = veh[0].h_eqlbm;
  auto descend = [&](float from_ft, float to_ft) {
    for (float ft = from_ft; ft >= to_ft; ft -= 5.0f) {
      f.y_agl_mtr = ft / con.mtrstoft + h_eqlbm;
      step_at(0, 10.0);
    }
  };
  f.onground_all = 0;
  descend(1200.0f, 0.0f);
  std::vector<int> expected;
  for (int s = 53; s <= 63; ++s) expected.push_back(s);
  EXPECT_EQ(pst_sounds(), expected);

  // Climbing away clears the flags; rolling on the ground they are stored but nothing plays.
  STANDIN_record(true);
  f.onground_all = 1;
  descend(0.0f, 0.0f);
  f.y_agl_mtr = 2000.0f;
  step_at(0, 10.0);
  descend(1200.0f, 0.0f);
  EXPECT_TRUE(pst_sounds().empty());

  // With the avionics off nothing plays and the flags keep their values: the thresholds passed
  // while off are still clear, so coming back on below them plays them at once.
  f.onground_all = 0;
  f.y_agl_mtr = 2000.0f;
  step_at(0, 10.0);
  *FM_settings().avionics = 0;
  STANDIN_record(true);
  descend(1200.0f, 450.0f);
  EXPECT_TRUE(pst_sounds().empty());
  *FM_settings().avionics = 1;
  descend(445.0f, 380.0f);
  // 1,000 and 500 were still clear when the avionics went off: they play now, then 400.
  EXPECT_EQ(pst_sounds(), (std::vector<int>{53, 54, 55}));
}

TEST_F(PlaneStepTest, GroundProximityVoicePriorityOnItsTick) {
  veh[0].warn2_EQ = 1;
  flt[0].y_agl_mtr = 5000.0f;
  const fm_settings_struct& sv = FM_settings();
  *sv.warn_bb = 1;
  struct row {
    int pullup, sink, gear, puff05;
    std::vector<int> sounds;
  };
  const row rows[] = {{1, 1, 1, 1, {47}}, {0, 1, 1, 1, {46}}, {0, 0, 1, 1, {48}},
                      {0, 0, 0, 1, {}},   {1, 1, 1, 0, {}}};
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.pullup << r.sink << r.gear << r.puff05);
    *sv.BB_pullup = r.pullup;
    *sv.BB_sinkrate = r.sink;
    *sv.BB_gear = r.gear;
    mnw.puff05 = r.puff05;
    STANDIN_record(true);
    step_at(0, 4.0);
    EXPECT_EQ(pst_sounds(), r.sounds);
  }
  *sv.warn_bb = 0;
  *sv.BB_pullup = 1;
  mnw.puff05 = 1;
  STANDIN_record(true);
  step_at(0, 4.0);
  EXPECT_TRUE(pst_sounds().empty());
}

TEST_F(PlaneStepTest, MarkerLampsAndTonesByPattern) {
  nav.marker_aud = 1;
  nav.marker_audio_working = 1;
  struct row {
    const char* name;
    int om, mm, im;
    const char* lamps;  // lit frames over n = 0..8
    std::vector<int> sounds;
  };
  const row rows[] = {
      {"outer", 1, 0, 0, "111110000", {66}},
      {"middle", 0, 1, 0, "110111110", {67, 68}},
      {"inner", 0, 0, 1, "110110110", {69, 69, 69}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    nav.ovr_OM = r.om;
    nav.ovr_MM = r.mm;
    nav.ovr_IM = r.im;
    step_at(0, 8.9);  // n = 89 mod 9 = 8: dark for every marker
    STANDIN_record(true);
    std::string lamps;
    for (int n = 0; n < 9; ++n) {
      step_at(0, 9.0 + n * 0.1);  // round(90 + n) mod 9 = n
      lamps += (nav.OM_lit || nav.MM_lit || nav.IM_lit) ? '1' : '0';
    }
    EXPECT_EQ(lamps, r.lamps);
    EXPECT_EQ(pst_sounds(), r.sounds);
  }
  // A silenced marker stays silent while it is overhead and comes back once none is.
  nav.ovr_OM = 1;
  nav.ovr_MM = nav.ovr_IM = 0;
  nav.marker_audio_working = 0;
  STANDIN_record(true);
  for (int n = 0; n < 9; ++n) step_at(0, 9.0 + n * 0.1);
  EXPECT_TRUE(pst_sounds().empty());
  EXPECT_EQ(nav.marker_audio_working, 0);
  nav.ovr_OM = 0;
  step_at(0, 10.0);
  EXPECT_EQ(nav.marker_audio_working, 1);
}

TEST_F(PlaneStepTest, AutopilotDisconnectToneUnlessTheCockpitHardwareSoundsIt) {
  struct row {
    int centercon, switches;
    std::vector<int> sounds;
  };
  for (const row& r : {row{0, 0, {52}}, row{1, 0, {}}, row{0, 1, {}}}) {
    SCOPED_TRACE(testing::Message() << r.centercon << r.switches);
    mnw.eq_pfc_centercon = r.centercon;
    mnw.eq_pfc_switches = r.switches;
    nav.mode_fdir = 2;
    nav.mode_hdng = 1;  // engaged
    step_at(0, 5.0);
    STANDIN_record(true);
    nav.auto_disc_timeout = 0.0f;
    nav.mode_hdng = 9;  // all five channels off: disengaged
    step_at(0, 6.0);
    EXPECT_EQ(nav.auto_disc_timeout, 6.0f);
    step_at(0, 6.02f);
    EXPECT_EQ(nav.auto_disc_timeout, 6.0f);
    EXPECT_EQ(pst_sounds(), r.sounds);
  }
  mnw.eq_pfc_centercon = mnw.eq_pfc_switches = 0;
}

TEST_F(PlaneStepTest, StallGearAndLowRotorWarnings) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  v.has_stallwarn = 1;
  v.warn_gear_EQ = 1;
  v.gear_retract = 1;
  nav.gear_audio_working = 1;
  // The moving parts bring the throttle in use to the reference.
  auto throttle = [&](float t) { f.engn[0].thro_use = f.engn[0].thro_ref = t; };
  throttle(0.5f);
  f.handle_rat_req = 0.0f;
  f.gear_handle = 1;
  auto frame_sounds = [&] {
    STANDIN_record(true);
    step_at(0, 7.0);
    std::vector<std::pair<int, float>> r;
    for (const standin_call_struct& c : STANDIN_calls_of("SOUND_set"))
      r.push_back({static_cast<int>(c.args[0]), static_cast<float>(c.args[2])});
    return r;
  };
  using snd = std::vector<std::pair<int, float>>;
  EXPECT_EQ(frame_sounds(), snd{});
  f.stall_warning = 1;
  EXPECT_EQ(frame_sounds(), (snd{{34, 1.0f}}));
  EXPECT_EQ(frame_sounds(), snd{});
  f.stall_warning = 0;
  EXPECT_EQ(frame_sounds(), (snd{{34, 0.0f}}));

  // Gear up with the power back, or up with the flaps set for landing.
  f.gear_handle = 0;
  EXPECT_EQ(frame_sounds(), snd{});
  throttle(0.0f);
  EXPECT_EQ(frame_sounds(), (snd{{35, 1.0f}}));
  throttle(0.5f);
  EXPECT_EQ(frame_sounds(), (snd{{35, 0.0f}}));
  f.handle_rat_req = 1.0f;
  EXPECT_EQ(frame_sounds(), (snd{{35, 1.0f}}));
  // Silenced: the horn stops and stays off while the condition holds; the switch comes back
  // once the gear is down.
  nav.gear_audio_working = 0;
  EXPECT_EQ(frame_sounds(), (snd{{35, 0.0f}}));
  EXPECT_EQ(frame_sounds(), snd{});
  EXPECT_EQ(nav.gear_audio_working, 0);
  f.gear_handle = 1;
  EXPECT_EQ(frame_sounds(), snd{});
  EXPECT_EQ(nav.gear_audio_working, 1);
  f.gear_handle = 0;
  EXPECT_EQ(frame_sounds(), (snd{{35, 1.0f}}));
  f.gear_handle = 1;
  EXPECT_EQ(frame_sounds(), (snd{{35, 0.0f}}));

  v.warn_lorot_EQ = 1;
  v.RSC_mingreen_PROP = 40.0f;
  f.engn[0].tacrad_PROP = 30.0f;
  EXPECT_EQ(frame_sounds(), snd{});  // only on the five-second tick
  mnw.puff02 = 1;
  EXPECT_EQ(frame_sounds(), (snd{{52, 1.0f}}));
  EXPECT_EQ(f.lo_rotor_warning, 1);
  f.engn[0].tacrad_PROP = 45.0f;
  EXPECT_EQ(frame_sounds(), snd{});
  EXPECT_EQ(f.lo_rotor_warning, 0);
}

TEST_F(PlaneStepTest, RadioChatterFromTheProjectGeneratorAndTheControllerCalls) {
  mnw.radio_chatter_on = 1;
  nav.audio_sel = 10;
  env.planet = 0;
  stl.verbal_timeout = 0.0f;
  fpl.onfile = fpl.activated = 0;
  atc.vectors_in_progress = 0;
  msc.radio_busy_fac = 0.5f;
  auto run = [&] {
    PLANE_reset_step_state();
    PLAT_rand_reset();
    STANDIN_record(true);
    std::vector<std::pair<int, int>> clips;  // second, clip
    for (int s = 0; s <= 300; ++s) {
      step_at(0, s);
      for (int c : pst_sounds()) clips.push_back({s, c});
      STANDIN_record(true);
    }
    return clips;
  };
  const std::vector<std::pair<int, int>> a = run();
  ASSERT_GE(a.size(), 3u);
  EXPECT_GE(a[0].first, 5);
  EXPECT_LE(a[0].first, 31);
  for (const auto& c : a) {
    EXPECT_GE(c.second, 71);
    EXPECT_LE(c.second, 120);
  }
  for (size_t i = 1; i < a.size(); ++i) {
    // (60 - 29) x 0.5 .. 2: 15.5 to 62 s apart, within the one-second steps.
    EXPECT_GE(a[i].first - a[i - 1].first, 15);
    EXPECT_LE(a[i].first - a[i - 1].first, 63);
  }
  EXPECT_EQ(run(), a);

  // Nothing while a flight plan is on file or the selected radio is not a communication one.
  fpl.onfile = 1;
  EXPECT_TRUE(run().empty());
  fpl.onfile = 0;
  nav.audio_sel = 2;
  EXPECT_TRUE(run().empty());
  mnw.radio_chatter_on = 0;

  // The controller's calls go through the hooks on their ticks.
  fpl.onfile = fpl.activated = 1;
  atc.vectors_in_progress = 1;
  std::snprintf(atc.command_string, sizeof atc.command_string, "%s", "request higher");
  mnw.puff1 = 1;
  step_at(0, 20.0);
  mnw.puff1 = 0;
  step_at(0, 20.02f);
  mnw.puff02 = 1;
  step_at(0, 25.0);
  EXPECT_EQ(pst_log.plans, std::vector<int>{0});
  EXPECT_EQ(pst_log.requests, std::vector<std::string>{"request higher"});
  EXPECT_EQ(pst_log.lso, 1);
}

}  // namespace
