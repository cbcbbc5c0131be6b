// The trigger, firing and release of the user's weapons, and the rounds of every aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/con_struct.h"
#include "core/hl_consts.h"
#include "flightmodel/state/fm_inline.h"
#include "tests/flightmodel/weapons_fire_fixture.h"

namespace {

using weapons_fire_fixture::WeaponsTest;

int wft_count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(WeaponsTest, TriggerQueriesAndRippleDelays) {
  EXPECT_EQ(flt_box(1.0f, 2.0f, 1.0f, 2.0f, 3.0f, 4.0f), 1);
  EXPECT_EQ(flt_box(3.0f, 4.0f, 1.0f, 2.0f, 3.0f, 4.0f), 1);
  EXPECT_EQ(flt_box(3.001f, 3.0f, 1.0f, 2.0f, 3.0f, 4.0f), 0);
  EXPECT_EQ(flt_box(NAN, 3.0f, 1.0f, 2.0f, 3.0f, 4.0f), 0);

  const struct {
    int rate;
    float delay;
  } cases[] = {{0, 1.0f}, {1, 0.5f}, {2, 0.2f}, {3, 0.1f}, {9, 0.0f}, {-1, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    *settings().fire_rate = c.rate;
    EXPECT_FLOAT_EQ(ripple_delay(), c.delay);
  }
}

TEST_F(WeaponsTest, WithoutTheTriggerNothingFiresAndGunsStopEveryPass) {
  *settings().gun_armed = *settings().roc_armed = *settings().mis_armed = 1;
  *settings().bom_armed = 1;
  for (int fire_mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(fire_mode);
    *settings().fire_mode = fire_mode;
    for (int en = 0; en < 4; ++en) hang_gun(en, en + 1).action_mode = 1;
    hang(4, 8);
    hang(5, 14);
    hang(6, 15, 1.0f);
    hang(7, 15, -1.0f);
    frames(30);
    for (int en = 0; en < 8; ++en) EXPECT_EQ(mode(en), 0) << en;
    EXPECT_EQ(rounds_in_flight(), 0);
  }

  // Guns and rockets fire while the trigger is held, and stop with it; the held trigger alone
  // releases no store in single or pairs mode.
  *settings().fire_mode = 0;
  start_fire();
  frame();
  for (int en = 0; en < 4; ++en) EXPECT_EQ(mode(en), 1) << en;
  const std::vector<int> first = released();
  frames(5);
  EXPECT_EQ(released(), first);
  for (int en = 0; en < 4; ++en) EXPECT_EQ(mode(en), 1) << en;
  stop_fire();
  force_weapons();
  for (int en = 0; en < 4; ++en) EXPECT_EQ(mode(en), 0) << en;
}

TEST_F(WeaponsTest, OnePressReleasesOneMissileAndTheSecondPassSeesNoPress) {
  *settings().mis_armed = 1;
  hang(0, 8);
  hang(1, 9);
  hang(2, 10);
  start_fire();
  force_weapons();
  EXPECT_EQ(released(), std::vector<int>({0}));
  force_weapons();
  EXPECT_EQ(released(), std::vector<int>({0}));
  frames(10);  // held: no more
  EXPECT_EQ(released(), std::vector<int>({0}));
  stop_fire();
  frame();
  press();
  EXPECT_EQ(released(), std::vector<int>({0, 1}));

  // Another reader of the press takes it: the press is seen once, whoever asks.
  start_fire();
  EXPECT_EQ(in_single_fire(), 1);
  frame();
  EXPECT_EQ(released(), std::vector<int>({0, 1}));
  stop_fire();

  // Disarmed, nothing goes.
  *settings().mis_armed = 0;
  press();
  EXPECT_EQ(released(), std::vector<int>({0, 1}));
}

TEST_F(WeaponsTest, BombSwitchStoresGoByFireMode) {
  *settings().bom_armed = 1;
  struct store_struct {
    int en, type;
    float x, y, z;
  };
  struct case_struct {
    const char* name;
    int fire_mode;
    std::vector<store_struct> stores;
    std::vector<int> first_press, second_press;
  };
  const std::vector<case_struct> cases = {
      {"single, one kind", 0, {{0, 15, 1, -1, 0}, {1, 15, -1, -1, 0}, {2, 15, 2, -1, 0}},
       {0}, {0, 1}},
      {"single, kind 14 alone", 0, {{0, 14, 1, -1, 0}, {1, 14, -1, -1, 0}}, {0}, {0, 1}},
      {"single, kind 15 then 14: both by their own rules", 0,
       {{0, 15, 1, -1, 0}, {3, 14, -1, -1, 0}, {4, 14, 2, -1, 0}}, {0, 3}, {0, 3, 4}},
      {"single, kinds 14 and 21 each once", 0,
       {{0, 14, 1, -1, 0}, {1, 21, -1, -1, 0}, {2, 21, 2, -1, 0}}, {0, 1}, {0, 1, 2}},
      {"pairs, mirrored", 1, {{4, 15, 1.5f, -1, 0.5f}, {5, 15, -1.5f, -1, 0.5f}}, {4, 5}, {4, 5}},
      {"pairs, not mirrored", 1, {{4, 15, 1.5f, -1, 0.5f}, {5, 15, -1.5f, -1, 0.6f}}, {4}, {4, 5}},
      {"pairs, other kind", 1, {{4, 15, 1.5f, -1, 0.5f}, {5, 19, -1.5f, -1, 0.5f}}, {4}, {4, 5}},
      {"pairs, twin not in the next slot", 1,
       {{4, 15, 1.5f, -1, 0.5f}, {6, 15, -1.5f, -1, 0.5f}}, {4}, {4, 6}},
      {"pairs, twin would be slot 24", 1, {{23, 15, 1.5f, -1, 0.5f}}, {23}, {23}},
      {"salvo", 3, {{0, 15, 1, -1, 0}, {1, 19, -1, -1, 0}, {2, 20, 2, -1, 0}, {3, 22, 0, -1, 0}},
       {0, 1, 2, 3}, {0, 1, 2, 3}},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    for (wpn_struct& w : veh[0].wpn) w = wpn_struct{};
    *settings().fire_mode = c.fire_mode;
    for (const store_struct& s : c.stores) hang(s.en, s.type, s.x, s.y, s.z);
    if (c.name == std::string("pairs, twin would be slot 24")) {
      // The design slot holds a mirror-image twin: it is never released.
      wpn_struct& design = veh[0].wpn[ACF_WPNS - 1];
      design = veh[0].wpn[23];
    }
    press();
    EXPECT_EQ(released(), c.first_press);
    press();
    EXPECT_EQ(released(), c.second_press);
    EXPECT_EQ(veh[0].wpn[ACF_WPNS - 1].action_mode, 0);
  }
}

TEST_F(WeaponsTest, RippleReleasesAtTheRateWhileHeld) {
  *settings().bom_armed = 1;
  *settings().fire_mode = 2;
  *settings().fire_rate = 2;
  for (int en = 0; en < 6; ++en) hang(en, 15, en % 2 ? -1.0f : 1.0f);
  start_fire();
  std::vector<float> times;
  size_t seen = 0;
  for (int i = 0; i < 40; ++i) {  // 0.8 s held
    frame();
    if (released().size() > seen) {
      seen = released().size();
      times.push_back(mnw.totl_time);
    }
    EXPECT_LE(released().size(), 6u);
  }
  ASSERT_GE(times.size(), 4u);
  for (size_t i = 1; i < times.size(); ++i) {
    SCOPED_TRACE(i);
    // Released on the first frame whose clock has passed the last release + 0.2 s.
    EXPECT_GT(times[i] - times[i - 1], 0.2f - 1e-4f);
    EXPECT_LE(times[i] - times[i - 1], 0.2f + weapons_fire_fixture::kPeriod + 1e-4f);
  }
  // Letting go stops the ripple, even long after the next release was due.
  stop_fire();
  const size_t before = released().size();
  frames(50);
  EXPECT_EQ(released().size(), before);
  // A fresh press releases at once.
  start_fire();
  frame();
  EXPECT_EQ(released().size(), before + 1);
}

TEST_F(WeaponsTest, GunMakesRoundsAtItsRateAlongItsAim) {
  *settings().gun_armed = 1;
  wpn_struct& gun = hang_gun(0, 3, 10.0f, 5.0f);
  gun.psi_acf = 90.0f;  // aimed at the right wing tip
  flt[0].vx = 0.0f;
  flt[0].vz = -100.0f;
  gun.vx = 0.0f;
  gun.vy = 0.0f;
  gun.vz = -100.0f;
  STANDIN_record(true);
  start_fire();
  force_weapons();
  ASSERT_EQ(rounds_in_flight(), 1);
  EXPECT_FLOAT_EQ(gun.bul_rounds, 4.0f);
  EXPECT_NEAR(gun.next_bull_time, mnw.totl_time + 0.1f, 1e-4f);
  // Heading north, a gun aimed 90 degrees right fires east; the carrier's velocity adds.
  const vec_bro_struct b = vec_bro[0];
  EXPECT_EQ(b.type, 3);
  EXPECT_NEAR(b.ratx, 1.0f, 1e-5f);
  EXPECT_NEAR(b.raty, 0.0f, 1e-5f);
  EXPECT_NEAR(b.ratz, 0.0f, 1e-5f);
  const std::vector<standin_call_struct> puffs = STANDIN_calls_of("spawn_puff");
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_NEAR(puffs[0].args[6], 4.0f * std::sqrt(0.1f), 1e-5f);
  EXPECT_EQ(puffs[0].args[7], 16.0);
  EXPECT_EQ(puffs[0].args[8], 2.0);
  // Not before the rate allows, however many passes run.
  force_weapons();
  force_weapons();
  EXPECT_EQ(rounds_in_flight(), 1);
  mnw.totl_time += 0.1f;  // exactly the next time: still not
  force_weapons();
  EXPECT_EQ(rounds_in_flight(), 1);
  // One round per pass at most, and none once the rounds are spent.
  for (int i = 0; i < 20; ++i) {
    const int before = rounds_in_flight();
    frame();
    EXPECT_LE(rounds_in_flight() - before, 1);
  }
  EXPECT_EQ(rounds_in_flight(), 5);
  EXPECT_FLOAT_EQ(gun.bul_rounds, 0.0f);
  EXPECT_EQ(gun.action_mode, 0);
  stop_fire();

  // Pitched up 30 degrees and banked, a gun along the nose fires along the nose.
  vec_bro.clear();
  flt[0].the = 30.0f;
  flt[0].phi = 40.0f;
  flt[0].psi = 0.0f;
  set_attitude_trig(flt[0], con.degtorad);
  gun.psi_acf = 0.0f;
  gun.bul_rounds = 1.0f;
  gun.next_bull_time = 0.0f;
  start_fire();
  force_weapons();
  ASSERT_EQ(rounds_in_flight(), 1);
  EXPECT_NEAR(vec_bro[0].ratx, 0.0f, 1e-5f);
  EXPECT_NEAR(vec_bro[0].raty, 0.5f, 1e-5f);
  EXPECT_NEAR(vec_bro[0].ratz, -std::sqrt(3.0f) / 2.0f, 1e-5f);
  // The muzzle velocity plus the carrier's, less one pass of drag (the pass moves it too).
  EXPECT_NEAR(vec_bro[0].vz, -100.0f - 800.0f * std::sqrt(3.0f) / 2.0f, 1.0f);
  EXPECT_NEAR(vec_bro[0].vy, 400.0f, 1.0f);
}

TEST_F(WeaponsTest, RoundsFlyUntilSpentOrOutOfTheRegion) {
  STANDIN_record(true);
  mnw.prd_FM = 0.0625f;  // binary-exact, so the phases end on a pass
  vec_bro.assign(5, vec_bro_struct{});
  vec_bro[0] = {3, 1e-4f, 0.1f, {0, 0, 0}, {0, 0, 0}, 1, 0, 0, 99.9f, 0, 0, 0, 1000, 0};
  vec_bro[1] = {4, 1e-3f, 2.0f, {0.3125f, 0.1875f, 0.125f}, {100, 50, 20}, 0, 0, 1, 0, 0, 50,
                0, 1000, 0};
  vec_bro[2] = {3, 1e-4f, 0.1f, {0, 0, 0}, {0, 0, 0}, 1, 0, 0, 800, 0, 0, 0, 1000, 47501};
  vec_bro[3] = {3, 1e-4f, 0.1f, {0, 0, 0}, {0, 0, 0}, 1, 0, 0, 800, 0, 0, 0, 1000, 47500};
  // vec_bro[4] is free.
  const vec_bro_struct& rocket = vec_bro[1];

  std::vector<int> puffs_per_pass;
  for (int pass = 0; pass < 12; ++pass) {
    const size_t puffs = STANDIN_calls_of("spawn_puff").size();
    force_weapons();
    puffs_per_pass.push_back(static_cast<int>(STANDIN_calls_of("spawn_puff").size() - puffs));
    if (pass == 0) {
      EXPECT_EQ(vec_bro[0].type, 0) << "a bullet under 100 m/s is spent";
      EXPECT_EQ(vec_bro[2].type, 0) << "out of the region shrunk by 2,500 m";
      EXPECT_EQ(vec_bro[3].type, 3) << "on the shrunk region's edge it stays";
      EXPECT_FLOAT_EQ(rocket.burn_duration[0], 0.25f);
      EXPECT_FLOAT_EQ(rocket.burn_duration[1], 0.1875f);
    }
    if (pass == 5) {
      EXPECT_FLOAT_EQ(rocket.burn_duration[0], 0.0f);
      EXPECT_FLOAT_EQ(rocket.burn_duration[1], 0.125f);
      EXPECT_FLOAT_EQ(rocket.burn_duration[2], 0.125f);
    }
  }
  // The rocket, though slower than 100 m/s, flies on; its phases burned in order: 5, 3 and 2
  // passes, one puff each.
  EXPECT_EQ(rocket.type, 4);
  EXPECT_LE(rocket.burn_duration[2], 0.0f);
  const std::vector<int> want = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0};
  EXPECT_EQ(puffs_per_pass, want);
  EXPECT_GT(rocket.vz, 50.0f) << "thrust along its direction, south";
  EXPECT_LT(rocket.vy, 0.0f);

  // Freed elements are reused before the list grows.
  *settings().gun_armed = 1;
  hang_gun(0, 3, 1000.0f, 3.0f);
  start_fire();
  for (int i = 0; i < 3; ++i) {
    mnw.totl_time += 0.01f;
    force_weapons();
  }
  EXPECT_EQ(vec_bro.size(), 5u);
  EXPECT_EQ(vec_bro[0].type, 3);
  EXPECT_EQ(vec_bro[2].type, 3);
  EXPECT_EQ(vec_bro[4].type, 3);
  hang_gun(1, 3, 1000.0f, 1.0f);
  mnw.totl_time += 0.01f;
  force_weapons();
  EXPECT_EQ(vec_bro.size(), 6u);
}

TEST_F(WeaponsTest, RoundsOfAnAiAircraftAreMadeAndMoved) {
  ASSERT_GE(veh[1].wpn.size(), static_cast<size_t>(ACF_WPNS));
  wpn_struct& gun = veh[1].wpn[0];
  gun = hang_gun(0, 3);
  veh[0].wpn[0] = wpn_struct{};
  gun.action_mode = 1;  // the AI's own step sets its gun firing
  gun.x = 100.0f;
  flt[1].psi = flt[1].the = flt[1].phi = 0.0f;
  set_attitude_trig(flt[1], con.degtorad);

  *settings().num_acf = 1;  // the AI slot is not moved: none of its rounds
  force_weapons();
  EXPECT_EQ(rounds_in_flight(), 0);
  *settings().num_acf = 2;
  force_weapons();
  ASSERT_EQ(rounds_in_flight(), 1);
  const float z0 = vec_bro[0].z;
  EXPECT_EQ(vec_bro[0].x, 100.0f);
  force_weapons();
  EXPECT_LT(vec_bro[0].z, z0);
  EXPECT_EQ(gun.action_mode, 1);
}

TEST_F(WeaponsTest, TheRoundCapKeepsTheWeaponAsItWas) {
  harness->clear_logs();
  *settings().gun_armed = 1;
  vec_bro.assign(BRO_MAX_ROUNDS, vec_bro_struct{});
  for (vec_bro_struct& b : vec_bro) b = {4, 0, 1, {0, 0, 0}, {0, 0, 0}, 0, 0, -1, 0, 0, -50, 0, 1000, 0};
  wpn_struct& gun = hang_gun(0, 3, 10.0f, 50.0f);
  gun.next_bull_time = 5.0f;
  start_fire();
  frames(3);
  EXPECT_EQ(gun.action_mode, 1);
  EXPECT_EQ(vec_bro.size(), static_cast<size_t>(BRO_MAX_ROUNDS));
  EXPECT_EQ(gun.bul_rounds, 50.0f);
  EXPECT_EQ(gun.next_bull_time, 5.0f);
  EXPECT_EQ(wft_count(harness->error_log(), "Rounds in flight at the limit"), 1);

  // One round below the cap: one more is made, then the cap holds again and says so once more.
  vec_bro[7].type = 0;
  frames(10);
  EXPECT_EQ(rounds_in_flight(), BRO_MAX_ROUNDS);
  EXPECT_EQ(gun.bul_rounds, 49.0f);
  EXPECT_EQ(wft_count(harness->error_log(), "Rounds in flight at the limit"), 2);
}

TEST_F(WeaponsTest, AWeaponWithoutRateOrMassFiresButMakesNoRounds) {
  harness->clear_logs();
  *settings().gun_armed = *settings().roc_armed = 1;
  wpn_struct& no_rate = hang_gun(0, 3, 0.0f);
  wpn_struct& no_mass = hang_gun(1, 4);
  no_mass.total_weapon_mass_max = 0.0f;
  wpn_struct& nan_rate = hang_gun(2, 3, NAN);
  wpn_struct& good = hang_gun(3, 3);
  start_fire();
  frames(20);
  EXPECT_EQ(no_rate.action_mode, 1);
  EXPECT_EQ(no_mass.action_mode, 1);
  EXPECT_EQ(nan_rate.action_mode, 1);
  EXPECT_EQ(no_rate.bul_rounds, 100.0f);
  EXPECT_EQ(no_mass.bul_rounds, 100.0f);
  EXPECT_LT(good.bul_rounds, 100.0f);
  for (const vec_bro_struct& b : vec_bro) {
    EXPECT_TRUE(std::isfinite(b.x) && std::isfinite(b.vy) && std::isfinite(b.z));
    EXPECT_GT(b.mass, 0.0f);
  }
  EXPECT_EQ(wft_count(harness->error_log(), "fires no rounds"), 3);
  // A weapon loaded afresh in the slot is noted again.
  hang_gun(0, 4, 0.0f);
  frames(5);
  EXPECT_EQ(wft_count(harness->error_log(), "fires no rounds"), 4);
}

}  // namespace
