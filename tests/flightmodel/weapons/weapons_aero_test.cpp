// The forces of the user's free-flying weapons: carried stores on the aircraft, released ones on
// themselves, the prediction of a missile's target and the detonations of the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/con_struct.h"
#include "core/hl_consts.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/wind.h"
#include "tests/flightmodel/weapons_fire_fixture.h"

namespace {

using weapons_fire_fixture::WeaponsTest;

class WeaponsAeroTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    wind_ = wind;
    wind.final_X_msc = wind.final_Y_msc = wind.final_Z_msc = 0.0f;
    flt_struct& f = flt[0];
    f.sin_alph = f.sin_beta = 0.0f;
    f.cos_alph = f.cos_beta = 1.0f;
    clear_sums();
  }
  void TearDown() override {
    wind = wind_;
    WeaponsTest::TearDown();
  }
  static void clear_sums() {
    flt_struct& f = flt[0];
    f.faxil_aero_acf = f.fside_aero_acf = f.fnrml_aero_acf = f.L = f.M = f.N = 0.0f;
  }
  // A store with a body: front, side and top areas (m2) and a drag coefficient.
  static wpn_struct& hang_body(int en, int type, float x, float y, float z) {
    wpn_struct& w = hang(en, type, x, y, z);
    w.s_frn = 0.05f;
    w.s_sid = 0.4f;
    w.s_top = 0.4f;
    w.part.cd = 0.2f;
    return w;
  }
  // A released weapon at (x, y, z) flying north at `speed`.
  static wpn_struct& release(int en, int type, float x, float y, float z, float speed = 100.0f) {
    wpn_struct& w = hang(en, type);
    w.action_mode = 1;
    w.x = x;
    w.y = y;
    w.z = z;
    w.vx = w.vy = 0.0f;
    w.vz = -speed;
    w.V_msc = speed;
    return w;
  }

  wind_class wind_;
};

TEST_F(WeaponsAeroTest, ACarriedStorePullsAtItsAttachment) {
  // 1 m below the reference point, along the flow: drag only, pitching the nose down by D x 1 m.
  hang_body(0, 14, 0.0f, -1.0f, 0.0f);
  force_weapons();
  const flt_struct& f = flt[0];
  const float d = f.faxil_aero_acf;
  EXPECT_GT(d, 1.0f);
  EXPECT_NEAR(f.fnrml_aero_acf, 0.0f, 1e-4f * d);
  EXPECT_NEAR(f.fside_aero_acf, 0.0f, 1e-4f * d);
  EXPECT_NEAR(f.M, -d, 1e-4f * d);
  EXPECT_NEAR(f.L, 0.0f, 1e-4f * d);
  EXPECT_NEAR(f.N, 0.0f, 1e-4f * d);

  // On the reference point: the same drag, no moment.
  clear_sums();
  hang_body(0, 14, 0.0f, 0.0f, 0.0f);
  force_weapons();
  EXPECT_NEAR(f.faxil_aero_acf, d, 1e-5f * d);
  EXPECT_EQ(f.L, 0.0f);
  EXPECT_EQ(f.M, 0.0f);
  EXPECT_EQ(f.N, 0.0f);

  // Its nose up to the flow, the store lifts the aircraft too.
  clear_sums();
  hang_body(0, 14, 0.0f, 0.0f, 0.0f).the_wrl = 5.0f;
  force_weapons();
  EXPECT_GT(f.fnrml_aero_acf, 0.0f);
  EXPECT_GT(f.faxil_aero_acf, d);

  // A weapon that does not fly free (a gun pod) adds nothing; nor does a released one.
  clear_sums();
  hang_body(0, 3, 0.0f, -1.0f, 0.0f);
  hang_body(1, 14, 0.0f, -1.0f, 0.0f).action_mode = 1;
  force_weapons();
  EXPECT_EQ(f.faxil_aero_acf, 0.0f);
  EXPECT_EQ(f.M, 0.0f);
}

TEST_F(WeaponsAeroTest, CarriedStoreReportGoesToTheCycleLogOnlyWhenAsked) {
  hang_body(2, 15, 1.0f, -0.5f, 0.25f).the_wrl = 4.0f;
  harness->clear_logs();
  force_weapons();
  EXPECT_EQ(harness->cycle_log(), "");

  clear_sums();
  mnw.cyc_out = 1;
  force_weapons();
  mnw.cyc_out = 0;
  const std::string log = harness->cycle_log();
  const std::string head =
      "\tcarried-weapon aero drag force=     91.49 N.\n"
      "\tcarried-weapon aero side force=      0.00 N.\n"
      "\tcarried-weapon aero lift force=     44.15 N.\n\n";
  ASSERT_EQ(log.substr(0, head.size()), head);
  EXPECT_NE(log.find("After weapon:", head.size()), std::string::npos);
  EXPECT_NE(log.find("RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS", head.size()),
            std::string::npos);
}

TEST_F(WeaponsAeroTest, TargetPredictionLeadsAConstantVelocityTarget) {
  *settings().num_acf = 2;
  *settings().p_targ = 1;
  flt_struct& t = flt[1];
  t.dob_x = 1000.0;
  t.dob_y = 1200.0;
  t.dob_z = -1500.0;
  t.vx = 0.0f;
  t.vy = 0.0f;
  t.vz = -100.0f;
  wpn_struct& m = release(0, 9, 0.0f, 1000.0f, 0.0f, 300.0f);
  m.psi_wrl = 10.0f;
  m.rudd_rat = m.elev_rat = 0.5f;
  for (int i = 0; i < 60; ++i) {
    m.vz = -300.0f;  // the weapon is held where it is: only the target's lead changes
    force_weapons();
  }
  // |P - W| = 300 t with P = T + v t: the closing time solves a quadratic.
  const double a = 100.0 * 100.0 - 300.0 * 300.0;
  const double b = 2.0 * (-1500.0 * -100.0);
  const double c = 1000.0 * 1000.0 + 200.0 * 200.0 + 1500.0 * 1500.0;
  const double tc = (-b - std::sqrt(b * b - 4.0 * a * c)) / (2.0 * a);
  EXPECT_NEAR(m.time_point, tc, 1e-3);
  const double pz = -1500.0 - 100.0 * tc;
  EXPECT_NEAR(m.dist_point, 300.0 * tc, 0.5);
  EXPECT_NEAR(m.del_psi, std::atan2(1000.0, -pz) * 180.0 / M_PI - 10.0, 0.01);
  EXPECT_NEAR(m.del_the, std::atan2(200.0, std::hypot(1000.0, pz)) * 180.0 / M_PI, 0.01);
  EXPECT_NEAR(m.dist_targ, std::sqrt(c), 0.5);
  EXPECT_EQ(m.rudd_rat, 0.0f);
  EXPECT_EQ(m.elev_rat, 0.0f);

  // Far off, the lead is limited to 10 s.
  t.dob_z = -30000.0;
  for (int i = 0; i < 10; ++i) force_weapons();
  EXPECT_FLOAT_EQ(m.time_point, 10.0f);

  // A target slot outside the slots the simulator moves leaves every field alone.
  const struct {
    int targ, num_acf;
  } bad[] = {{12, 2}, {-1, 2}, {1, 1}, {10, 10}};
  for (const auto& k : bad) {
    SCOPED_TRACE(k.targ);
    *settings().p_targ = k.targ;
    *settings().num_acf = k.num_acf;
    m.time_point = 3.0f;
    m.del_psi = m.del_the = 7.0f;
    m.dist_point = m.dist_targ = 11.0f;
    force_weapons();
    EXPECT_EQ(m.time_point, 3.0f);
    EXPECT_EQ(m.del_psi, 7.0f);
    EXPECT_EQ(m.del_the, 7.0f);
    EXPECT_EQ(m.dist_point, 11.0f);
    EXPECT_EQ(m.dist_targ, 11.0f);
  }

  // A bomb that is not guided gets no prediction.
  *settings().p_targ = 1;
  *settings().num_acf = 2;
  wpn_struct& bomb = release(1, 14, 0.0f, 1000.0f, 0.0f);
  bomb.time_point = 3.0f;
  force_weapons();
  EXPECT_EQ(bomb.time_point, 3.0f);
}

TEST_F(WeaponsAeroTest, FinsTurnAReleasedWeaponIntoTheFlow) {
  struct fin_case_struct {
    const char* name;
    float dihed0, dihed1;
    float the, psi;  // deg, nose against a flow from the north
    float s_sid;     // body side area: with one, the sign factor is -1
    int want_m, want_n;  // signs of the pitch and yaw moments
  };
  const fin_case_struct cases[] = {
      {"horizontal, nose up", 0.0f, 180.0f, 5.0f, 0.0f, 0.0f, -1, 0},
      {"horizontal, nose down", 0.0f, 180.0f, -5.0f, 0.0f, 0.0f, 1, 0},
      {"vertical, nose right", 90.0f, 270.0f, 0.0f, 5.0f, 0.0f, 0, -1},
      {"vertical, nose left", 90.0f, 270.0f, 0.0f, -5.0f, 0.0f, 0, 1},
      {"vertical, nose right, body side force", 90.0f, 270.0f, 0.0f, 5.0f, 0.3f, 0, -1},
      {"vertical, nose left, body side force", 90.0f, 270.0f, 0.0f, -5.0f, 0.3f, 0, 1},
      {"horizontal, nose right", 0.0f, 180.0f, 0.0f, 5.0f, 0.0f, 0, 0},
  };
  for (const fin_case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    wpn_struct& w = release(0, 14, 0.0f, 1000.0f, 0.0f, 200.0f);
    w.the_wrl = c.the;
    w.psi_wrl = c.psi;
    w.s_sid = c.s_sid;
    w.mis_fin_z[0] = 1.0f;
    w.mis_fin_cr[0] = 0.3f;
    w.mis_fin_ct[0] = 0.2f;
    w.mis_fin_semilen[0] = 0.4f;
    w.mis_fin_sweep[0] = 20.0f;
    w.mis_fin_dihed[0][0] = c.dihed0;
    w.mis_fin_dihed[0][1] = c.dihed1;
    force_weapons();
    EXPECT_EQ(w.L, 0.0f);
    const auto sign_of = [](float v) { return std::fabs(v) < 1e-3f ? 0 : (v > 0.0f ? 1 : -1); };
    EXPECT_EQ(sign_of(w.M), c.want_m) << w.M;
    EXPECT_EQ(sign_of(w.N), c.want_n) << w.N;
    EXPECT_GT(w.fz_axis, 0.0f) << "the fins' drag pulls aft";
  }

  // Fins too small to count do nothing.
  const struct {
    float semilen, cr, ct;
    bool acts;
  } sizes[] = {{0.01f, 0.3f, 0.3f, false}, {0.4f, 0.01f, 0.01f, false},
               {0.4f, 0.011f, 0.0f, true},  {0.4f, 0.0f, 0.011f, true},
               {0.011f, 0.3f, 0.3f, true}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.semilen + s.cr * 10 + s.ct * 100);
    wpn_struct& w = release(0, 14, 0.0f, 1000.0f, 0.0f, 200.0f);
    w.the_wrl = 5.0f;
    w.mis_fin_z[2] = 1.0f;
    w.mis_fin_semilen[2] = s.semilen;
    w.mis_fin_cr[2] = s.cr;
    w.mis_fin_ct[2] = s.ct;
    force_weapons();
    EXPECT_EQ(w.M != 0.0f, s.acts) << w.M;
    EXPECT_EQ(w.fy_axis != 0.0f, s.acts) << w.fy_axis;
  }
}

TEST_F(WeaponsAeroTest, DetonationsLeaveTheRestOfThePassAlone) {
  const float ground = return_terrain_y(0.0f, 0.0f, 40);
  wpn_struct& low = release(0, 14, 0.0f, ground - 0.5f, 0.0f);
  wpn_struct& out = release(1, 14, 47500.5f, 1000.0f, 0.0f);
  wpn_struct& edge = release(2, 14, 47500.0f, 1000.0f, -47500.0f);
  hang_body(5, 15, 0.0f, -1.0f, 0.0f);
  vec_bro.assign(1, vec_bro_struct{4, 0, 1, {0, 0, 0}, {0, 0, 0}, 0, 0, -1, 0, 0, -50, 0, 1000,
                                   0});
  wpn_struct& rocket = release(6, 15, 0.0f, 1000.0f, 0.0f);
  rocket.mis_duration[0] = 1.0f;
  rocket.mis_thrust[0] = 500.0f;

  force_weapons();
  EXPECT_EQ(low.action_mode, 2);
  EXPECT_FLOAT_EQ(low.y, ground);
  EXPECT_EQ(low.impact_time, mnw.totl_time);
  EXPECT_EQ(out.action_mode, 2);
  EXPECT_EQ(out.y, 1000.0f);
  EXPECT_EQ(out.impact_time, 0.0f);
  EXPECT_EQ(edge.action_mode, 1) << "the shrunk region's bounds count as inside";
  // The later slots, the carried store's forces and the rounds are all still handled.
  EXPECT_GT(flt[0].faxil_aero_acf, 0.0f);
  EXPECT_NEAR(flt[0].M, -flt[0].faxil_aero_acf, 1e-4f * flt[0].faxil_aero_acf);
  EXPECT_LT(rocket.fz_axis, -400.0f);
  EXPECT_LT(vec_bro[0].z, 0.0f);
  // A detonated weapon is left as it is.
  low.y = ground - 10.0f;
  force_weapons();
  EXPECT_EQ(low.action_mode, 2);
  EXPECT_EQ(low.y, ground - 10.0f);
}

TEST_F(WeaponsAeroTest, ARocketMotorPushesForwardPhaseByPhase) {
  STANDIN_record(true);
  mnw.prd_FM = 0.25f;
  wpn_struct& w = release(0, 8, 0.0f, 1000.0f, 0.0f);
  w.total_weapon_mass_max = 64.0f;
  w.mis_duration[0] = 0.5f;
  w.mis_duration[1] = 0.25f;
  w.mis_thrust[0] = 1000.0f;
  w.mis_thrust[1] = 300.0f;
  w.mis_thrust[2] = 77.0f;
  const float want[] = {-1000.0f, -1000.0f, -300.0f, 0.0f};
  for (float thrust : want) {
    SCOPED_TRACE(thrust);
    const size_t puffs = STANDIN_calls_of("spawn_puff").size();
    force_weapons();
    EXPECT_FLOAT_EQ(w.fz_axis, thrust);  // no body or fins: the motor alone
    const std::vector<standin_call_struct> now = STANDIN_calls_of("spawn_puff");
    ASSERT_EQ(now.size() - puffs, thrust != 0.0f ? 1u : 0u);
    if (thrust != 0.0f) {
      EXPECT_FLOAT_EQ(now.back().args[6], 0.04f * 8.0f);
      EXPECT_EQ(now.back().args[7], 16.0);
      EXPECT_EQ(now.back().args[4], 0.0);
      EXPECT_EQ(now.back().args[5], -100.0);
    }
  }
  EXPECT_EQ(w.mis_duration[2], 0.0f);
}

TEST_F(WeaponsAeroTest, NothingGoesNonFiniteWithoutMassInertiaOrSpeed) {
  *settings().gun_armed = 1;
  wpn_struct& w = release(0, 15, 0.0f, 1000.0f, 0.0f, 0.0f);
  w.total_weapon_mass_max = 0.0f;
  w.s_frn = w.s_sid = w.s_top = 0.1f;
  w.mis_drag_chute_S = 1.0f;
  w.mis_duration[0] = 1.0f;
  w.mis_thrust[0] = 100.0f;
  w.mis_fin_semilen[0] = 0.3f;
  w.mis_fin_cr[0] = 0.2f;
  w.mis_fin_z[0] = 0.5f;
  w.mis_fin_dihed[0][1] = 90.0f;
  w.Qrad = 1.0f;
  wpn_struct& carried = hang_body(1, 19, 0.5f, -1.0f, 0.0f);
  carried.total_weapon_mass_max = 0.0f;
  carried.vx = carried.vy = carried.vz = 0.0f;
  hang_gun(2, 3, 0.0f);
  vec_bro.assign(1, vec_bro_struct{4, 1e-3f, 0.0f, {1, 0, 0}, {100, 0, 0}, 0, 0, -1, 0, 0, 0, 0,
                                   1000, 0});
  start_fire();
  frames(5);
  const float values[] = {w.V_msc, w.AV_msc, w.L, w.M, w.N, w.fx_axis, w.fy_axis, w.fz_axis,
                          w.chute_vector_wrl[0], w.chute_vector_wrl[1], w.chute_vector_wrl[2],
                          flt[0].faxil_aero_acf, flt[0].fnrml_aero_acf, flt[0].M,
                          vec_bro[0].x, vec_bro[0].y, vec_bro[0].vy, vec_bro[0].z};
  for (float v : values) EXPECT_TRUE(std::isfinite(v)) << v;
  EXPECT_EQ(w.action_mode, 1);
  EXPECT_EQ(vec_bro[0].type, 4) << "a massless rocket falls under gravity alone";
  EXPECT_LT(vec_bro[0].vy, 0.0f);
  EXPECT_EQ(rounds_in_flight(), 1);
}

}  // namespace
