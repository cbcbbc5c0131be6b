// AI traffic: the traffic square and the placing hook, the turn radius floors, an unusable
// runway, separation, the jet on a short runway, the lights, the tow plane, a zero frame period
// and slot 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/skyc.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/world/plane_step.h"
#include "flightmodel/contact/terrain_query.h"
#include "tests/flightmodel/ai_traffic_fixture.h"
#include "tests/support/death_folder.h"

namespace {

using ai_fixture::AiTrafficTest;
using ai_fixture::respawns;
using ai_fixture::traffic_frame;

// The ground under slot p's position.
float ai_test_ground(int p) {
  return return_terrain_y(static_cast<float>(flt[p].dob_x), static_cast<float>(flt[p].dob_z), p);
}

// Sets just the count and the kind of the engines in use; the rest of the loaded aircraft stays as
// it was. A test that goes back to the trainer must therefore load it afresh or reset both values
// itself.
void ai_test_make_jet(int p, int engines) {
  veh[p].num_engines = engines;
  for (int e = 0; e < engines; ++e) veh[p].engn[static_cast<size_t>(e)].engn_type = 4;
}

// The limit applies to each axis by itself and not to the distance: the north-west corner lies at
// (-lim, -lim), about 1.41 lim away, and still stays. Both limits are inclusive on the staying
// side, so exactly lim and exactly 0.01 m/s leave the aircraft alone, while one metre more or
// 0.0099 m/s has it placed again.
TEST_F(AiTrafficTest, TrafficSquareEdgeStaysAndBeyondOrTooSlowIsPlacedAgain) {
  start_traffic();
  struct edge_case {
    const char* what;
    double dx, dz;
    float speed;
    bool placed;
  };
  const double lim = max_dis_traff;
  const std::vector<edge_case> cases = {
      {"east edge", lim, 0.0, 50.0f, false},
      {"west edge", -lim, 0.0, 50.0f, false},
      {"north-west corner", -lim, -lim, 50.0f, false},
      {"south edge", 0.0, lim, 50.0f, false},
      {"a metre east", lim + 1.0, 0.0, 50.0f, true},
      {"a metre west", -lim - 1.0, 0.0, 50.0f, true},
      {"a metre north", 0.0, -lim - 1.0, 50.0f, true},
      {"a metre south", 0.0, lim + 1.0, 50.0f, true},
      {"at 0.01 m/s", 0.0, 0.0, 0.01f, false},
      {"below 0.01 m/s", 0.0, 0.0, 0.0099f, true},
      {"at rest", 0.0, 0.0, 0.0f, true},
  };
  for (const edge_case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record of placings outlasts a frame, so it is emptied before the next case; otherwise an
    // earlier placing would be counted here.
    respawns().clear();
    flight_slot_place_struct w;
    w.x = flt[0].dob_x + c.dx;
    w.z = flt[0].dob_z + c.dz;
    w.y = 1500.0;
    w.V_msc = c.speed;
    w.ai_app_mode = 0;
    FLIGHT_place_slot(1, w);
    traffic_frame();
    if (c.placed) {
      ASSERT_EQ(respawns().size(), 1u);
      EXPECT_EQ(respawns()[0], 1);
    } else {
      EXPECT_TRUE(respawns().empty());
    }
  }
  // The tow plane is never placed again, even standing still.
  respawns().clear();
  // Mode 3 is the tow plane. It stands 100 m beyond the east edge, where the cases above show that
  // an aircraft in mode 0 is placed again.
  flight_slot_place_struct tow;
  tow.x = flt[0].dob_x + lim + 100.0;
  tow.ai_app_mode = 3;
  FLIGHT_place_slot(1, tow);
  traffic_frame();
  EXPECT_TRUE(respawns().empty());
}

// A turn rate comes from the tangent of the bank, which is zero at wings level and grows without
// limit near 90 degrees. The cases check both ends: near level the rate stays small but not zero
// and keeps the sign of the bank, with either zero counting as right, and at 89 degrees the radius
// stops shrinking at 500 m.
TEST_F(AiTrafficTest, BankIsFlooredForTheTurnAndTheRadiusForSteepBanks) {
  start_traffic();
  struct bank_case {
    float phi;
    float rate_lo, rate_hi;  // deg/s
  };
  const float speed = 50.0f;
  // Rate on a 500 m circle: one turn is 2 * pi * 500 = 3142 m, which takes 62.8 s at 50 m/s, so
  // about 5.73 deg/s, or 0.115 deg in one frame of 0.02 s.
  const float at_500m = 360.0f * speed / (2.0f * con.pi * 500.0f);
  const std::vector<bank_case> cases = {
      {0.0f, 1e-4f, 1e-2f},  // wings level: a very wide right turn
      {-0.0f, 1e-4f, 1e-2f},
      {0.005f, 1e-4f, 1e-2f},
      {-0.005f, -1e-2f, -1e-4f},
      {89.0f, at_500m * 0.999f, at_500m * 1.001f},  // no tighter than 500 m
      {-89.0f, -at_500m * 1.001f, -at_500m * 0.999f},
  };
  for (const bank_case& c : cases) {
    SCOPED_TRACE(c.phi);
    // Far out on the centre line in the pattern, heading at the start of the final.
    flight_slot_place_struct w = on_centre_line(final_start() + 20000.0, 1000.0, speed, 1);
    // The bank is set before the placing, so the single frame that follows already turns with it.
    w.phi = c.phi;
    FLIGHT_place_slot(1, w);
    const float psi0 = flt[1].psi;
    traffic_frame();
    float turned = flt[1].psi - psi0;
    // Heading wraps at 360. A left turn from 0 to 359.885 reads as +359.885 and has to become
    // -0.115; a right turn from 0 does not cross the wrap, so the opposite correction isn't
    // needed.
    if (turned > 180.0f) turned -= 360.0f;
    const float rate = turned / ai_fixture::kPeriod;
    EXPECT_TRUE(std::isfinite(rate));
    EXPECT_GE(rate, c.rate_lo);
    EXPECT_LE(rate, c.rate_hi);
    EXPECT_EQ(runway_fixture::first_non_finite(flt[1]), "");
  }
}

// Index -1 and an index past the end are tried for both airport and runway, and so is an airport
// that exists but has no runways. In these cases the aircraft must hold heading, speed and gear
// like a cruise, yet keep its mode, so that it can resume once a runway is assigned.
TEST_F(AiTrafficTest, UnusableRunwayFliesAsCruiseAndKeepsTheMode) {
  start_traffic();
  struct rwy_case {
    const char* what;
    int apt, rwy;
    int mode;
  };
  const int apt = airport_->index();
  const std::vector<rwy_case> cases = {
      {"no airport", -1, 0, 1},
      {"no runway", apt, -1, 1},
      {"airport past the list", apt + 1, 0, 2},
      {"runway past the list", apt, 1, 2},
      {"airport without runways", apt + 1, 0, 1},  // appended below for this case
  };
  for (const rwy_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Appended only when its case is reached, because "airport past the list" uses the same index
    // apt + 1 and needs it to be missing still. This case has to stay after that one.
    if (std::string(c.what) == "airport without runways") vec_apt.emplace_back();
    msc.ai_apt_wrl_use = c.apt;
    msc.ai_rwy_wrl_use = c.rwy;
    // Abeam the runway, heading east and away from it: a pattern aircraft would turn back.
    flight_slot_place_struct w;
    w.x = rwy_x + 3000.0;
    w.z = rwy_z;
    w.y = 1000.0;
    w.y_above_ground = true;
    w.psi = 90.0f;
    w.V_msc = 60.0f;
    w.ai_app_mode = c.mode;
    FLIGHT_place_slot(1, w);
    // Gear up to begin with, so that an approach step lowering it would show in the check below.
    flt[1].gear_handle = 0;
    for (int i = 0; i < 250; ++i) traffic_frame();
    EXPECT_EQ(flt[1].ai_app_mode, c.mode);
    EXPECT_NEAR(flt[1].psi, 90.0f, 1e-3f);
    EXPECT_EQ(flt[1].V_msc, 60.0f);
    EXPECT_EQ(flt[1].gear_handle, 0);
    // 250 frames of 0.02 s are 5 s. At 60 m/s that is 300 m to the east, and the bound of 59 m/s
    // asks for 295 m, which leaves room for rounding.
    EXPECT_GT(flt[1].dob_x, rwy_x + 3000.0 + 250 * ai_fixture::kPeriod * 59.0);
    EXPECT_EQ(runway_fixture::first_non_finite(flt[1]), "");
  }
  // The same placing with the runway assigned turns back towards it.
  msc.ai_apt_wrl_use = apt;
  // Control for the loop above: with a usable runway the same start must turn. Without it the
  // cases would also pass if pattern aircraft did not steer at all.
  msc.ai_rwy_wrl_use = 0;
  flight_slot_place_struct w;
  w.x = rwy_x + 3000.0;
  w.z = rwy_z;
  w.y = 1000.0;
  w.y_above_ground = true;
  w.psi = 90.0f;
  w.V_msc = 60.0f;
  w.ai_app_mode = 1;
  FLIGHT_place_slot(1, w);
  for (int i = 0; i < 500; ++i) traffic_frame();
  EXPECT_GT(flt[1].psi, 100.0f);  // turning right, towards the start of the final
}

// If both aircraft went around they would stay in conflict, so just one gives way, and the slot
// number decides it, not who is in front. Mode 2 is the final and mode 1 the pattern, so going
// around shows as 2 becoming 1.
TEST_F(AiTrafficTest, OnlyTheLowerSlotOfTwoClosingAiAircraftGoesAround) {
  start_traffic();
  ASSERT_EQ(FLIGHT_load_slot(2, ACF_DEFAULT_AIRCRAFT), 1);
  const float vref = veh[1].V_ref_ms;
  // Both on the final, slot 2 ahead of slot 1 or slot 1 ahead of slot 2.
  for (const bool lower_ahead : {false, true}) {
    SCOPED_TRACE(lower_ahead ? "slot 1 ahead" : "slot 2 ahead");
    // Distances along the approach, counted from the runway: the aircraft at 5000 m is in front of
    // the one at 5400 m. The gap of 400 m is a conflict, while the 600 m tried below is not.
    const double far = 5000.0, near = 5400.0;
    FLIGHT_place_slot(1, on_centre_line(lower_ahead ? far : near, 280.0, vref, 2));
    FLIGHT_place_slot(2, on_centre_line(lower_ahead ? near : far, 280.0, vref, 2));
    traffic_frame();
    EXPECT_EQ(flt[1].ai_app_mode, 1);
    EXPECT_EQ(flt[2].ai_app_mode, 2);
  }
  // 600 m apart: no conflict.
  FLIGHT_place_slot(1, on_centre_line(5000.0, 280.0, vref, 2));
  FLIGHT_place_slot(2, on_centre_line(5600.0, 280.0, vref, 2));
  traffic_frame();
  EXPECT_EQ(flt[1].ai_app_mode, 2);
  EXPECT_EQ(flt[2].ai_app_mode, 2);
}

// The user in slot 0 counts as a conflict inside a cone of 45 degrees to either side of the nose,
// which 44 and 46 degrees bracket. Range is measured in space: 400 m ahead and 400 m above is 566
// m apart and no conflict, though 400 m alone would be close enough between two AI aircraft.
TEST_F(AiTrafficTest, UserAircraftConflictsOnlyAheadAndAirborne) {
  start_traffic();
  const float vref = veh[1].V_ref_ms;
  struct user_case {
    const char* what;
    float bearing;  // deg from the AI's nose (north), clockwise
    double dist;    // m, horizontal
    double above;   // m above the AI
    int onground_all;
    int mode_after;
  };
  const std::vector<user_case> cases = {
      {"ahead, level", 0.0f, 300.0, 0.0, 0, 1},
      {"ahead, above", 0.0f, 300.0, 100.0, 0, 1},
      {"44 deg right", 44.0f, 300.0, 0.0, 0, 1},
      {"44 deg left", -44.0f, 300.0, 0.0, 0, 1},
      {"46 deg right", 46.0f, 300.0, 0.0, 0, 2},
      {"abeam", 90.0f, 300.0, 0.0, 0, 2},
      {"behind", 180.0f, 300.0, 0.0, 0, 2},
      {"ahead, all wheels on the ground", 0.0f, 300.0, 0.0, 1, 2},
      {"ahead, 510 m", 0.0f, 510.0, 0.0, 0, 2},
      {"ahead, 400 m and 400 m above", 0.0f, 400.0, 400.0, 0, 2},
  };
  for (const user_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Placed anew for each case, since a conflict in the one before has left the aircraft in mode
    // 1.
    FLIGHT_place_slot(1, on_centre_line(5000.0, 280.0, vref, 2));
    const float b = c.bearing * con.degtorad;
    // North is -z and east is +x, so a clockwise bearing gives +sin on x and -cos on z: bearing 0
    // at 300 m puts the user at z - 300, and bearing 90 at x + 300.
    flt[0].dob_x = flt[1].dob_x + c.dist * std::sin(b);
    flt[0].dob_z = flt[1].dob_z - c.dist * std::cos(b);
    flt[0].dob_y = flt[1].dob_y + c.above;
    flt[0].onground_all = c.onground_all;
    traffic_frame();
    EXPECT_EQ(flt[1].ai_app_mode, c.mode_after);
  }
}

// The aircraft count is a setting and may exceed the number of slots. The search for conflicts has
// to stop at the end of the slot array; reading on could find an aircraft that is not there and
// send slot 1 around.
TEST_F(AiTrafficTest, SeparationLoopStopsAtTheLastSlot) {
  start_traffic();
  *FM_settings().num_acf = 1000;
  FLIGHT_place_slot(1, on_centre_line(5000.0, 280.0, veh[1].V_ref_ms, 2));
  for (int i = 0; i < 5; ++i) traffic_frame();
  EXPECT_EQ(flt[1].ai_app_mode, 2);
  EXPECT_EQ(runway_fixture::first_non_finite(flt[1]), "");
}

// The rule needs both conditions, more than one jet engine and a runway shorter than 2,000 m. The
// single jet and the piston trainer therefore land on 1,800 m, and the twin lands at exactly 2,000
// m but not at 1,999 m.
TEST_F(AiTrafficTest, MultiEngineJetNeverStaysOnTheFinalOfAShortRunway) {
  struct jet_case {
    const char* what;
    float len;
    int engines;  // of kind 4; 0 keeps the trainer's piston engine
    bool lands;
  };
  const std::vector<jet_case> cases = {
      {"twin jet, 1,800 m", 1800.0f, 2, false},
      {"twin jet, 1,999 m", 1999.0f, 2, false},
      {"twin jet, 2,000 m", 2000.0f, 2, true},
      {"single jet, 1,800 m", 1800.0f, 1, true},
      {"trainer, 1,800 m", 1800.0f, 0, true},
  };
  for (const jet_case& c : cases) {
    SCOPED_TRACE(c.what);
    // The harness and the airport are dropped before the restart, so that the new runway length
    // takes effect and engines changed by the previous case are loaded afresh.
    harness.reset();
    airport_.reset();
    start_traffic(c.len);
    if (c.engines > 0) ai_test_make_jet(1, c.engines);
    FLIGHT_place_slot(1, on_centre_line(final_start(c.len) + 1000.0, 500.0,
                                        1.5f * veh[1].V_ref_ms, 1));
    bool ever_final = false;
    for (int i = 0; i < 5000; ++i) {
      traffic_frame();
      // The mode at the end is not enough: a jet that entered the final and then went around would
      // also finish in mode 1. 5000 frames are 100 s of flight.
      ever_final = ever_final || flt[1].ai_app_mode == 2;
    }
    EXPECT_EQ(ever_final, c.lands);
    EXPECT_EQ(flt[1].ai_app_mode, c.lands ? 2 : 1);
    EXPECT_EQ(runway_fixture::first_non_finite(flt[1]), "");
  }
}

// Runway lighting switches the lights on at either height and for both kinds of aircraft. In
// daytime a jet still shows them when low, with the limit between 2,900 and 3,100 m, and the
// trainer doesn't.
TEST_F(AiTrafficTest, LightsFollowRunwayLightingAndTheJetRule) {
  start_traffic();
  struct lite_case {
    const char* what;
    int runway_lites;
    int engines;  // of kind 4, 0 for the trainer
    double y;
    int lit;
  };
  const std::vector<lite_case> cases = {
      {"lighting time, trainer high", 1, 0, 5000.0, 1},
      {"daytime, trainer low", 0, 0, 500.0, 0},
      {"daytime, jet low", 0, 1, 2900.0, 1},
      {"daytime, jet high", 0, 1, 3100.0, 0},
      {"lighting time, jet high", 1, 2, 5000.0, 1},
  };
  const int saved_lites = skyc.runway_lites_on_priv;
  for (const lite_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Back to the trainer's single engine of kind 0, because the aircraft isn't loaded again
    // between cases and a jet case would otherwise carry over.
    veh[1].num_engines = 1;
    veh[1].engn[0].engn_type = 0;
    if (c.engines > 0) ai_test_make_jet(1, c.engines);
    skyc.runway_lites_on_priv = c.runway_lites;
    flight_slot_place_struct w;
    w.x = rwy_x + 10000.0;
    w.y = c.y;
    w.V_msc = 60.0f;
    FLIGHT_place_slot(1, w);
    // The lights start at the opposite of the expected value, so a frame that left one untouched
    // would fail the check.
    flt[1].nav_lite = flt[1].bea_lite = flt[1].str_lite = flt[1].lan_lite = flt[1].tax_lite =
        1 - c.lit;
    traffic_frame();
    for (const int lite : {flt[1].nav_lite, flt[1].bea_lite, flt[1].str_lite, flt[1].lan_lite,
                           flt[1].tax_lite})
      EXPECT_EQ(lite, c.lit);
  }
  // The lighting flag is global, so it is put back for the tests that follow.
  skyc.runway_lites_on_priv = saved_lites;
}

class AiTowTest : public AiTrafficTest {
 protected:
  void place_tow(float speed, double height) {
    flight_slot_place_struct w;
    w.x = rwy_x;
    w.z = rwy_z;
    // The height is counted from where the aircraft rests on its wheels: h_eqlbm above the ground
    // is height 0, and place_tow(25, 2) hangs the wheels 2 m up.
    w.y = veh[1].h_eqlbm + height;
    w.y_above_ground = true;
    w.V_msc = speed;
    w.ai_app_mode = 3;
    FLIGHT_place_slot(1, w);
  }
  void set_towing(bool on) { *FM_settings().tow_inprog = on ? 1 : 0; }
};

TEST_F(AiTowTest, StaysOnTheGroundBelowLiftOffSpeed) {
  start_traffic();
  set_towing(true);
  place_tow(10.0f, 0.0);
  bool left_ground = false;
  while (flt[1].V_msc < 25.0f) {
    const float v_before = flt[1].V_msc;
    traffic_frame();
    // The frame that takes the speed across 25 m/s is left out, because from 25 m/s on the
    // aircraft is no longer held to the ground.
    if (v_before < 25.0f && flt[1].V_msc < 25.0f) {
      EXPECT_EQ(flt[1].vy, 0.0f);
      EXPECT_NEAR(flt[1].dob_y, ai_test_ground(1) + veh[1].h_eqlbm, 1e-3);
    }
    // Ends the loop if the speed stops growing short of 25 m/s, which would otherwise hang the
    // test.
    ASSERT_LT(mnw.totl_time, 60.0f);
  }
  // Climbing from here on.
  const double y_liftoff = flt[1].dob_y;
  for (int i = 0; i < 250; ++i) {
    traffic_frame();
    left_ground = left_ground || flt[1].dob_y > y_liftoff + 1.0;
  }
  EXPECT_TRUE(left_ground);
  EXPECT_GT(flt[1].vy, 0.0f);
}

// With no tow in progress the speed stays as placed, so a frame can be tested at exactly 25 m/s.
// The climb starts from zero there and reaches 0.5 m/s at 26 m/s, so leaving the ground causes no
// jump in vertical speed.
TEST_F(AiTowTest, LeavesTheGroundAtExactlyLiftOffSpeedWithNoClimbYet) {
  start_traffic();
  set_towing(false);  // the speed stays where it is placed
  place_tow(25.0f, 0.0);
  traffic_frame();
  EXPECT_EQ(flt[1].V_msc, 25.0f);
  EXPECT_EQ(flt[1].vy, 0.0f);
  // Not held on the ground: lifted a little above it, it stays there.
  place_tow(25.0f, 2.0);
  // Compared exactly: an aircraft still held to the ground would be put back 2 m lower within this
  // one frame.
  const double y0 = flt[1].dob_y;
  traffic_frame();
  EXPECT_EQ(flt[1].dob_y, y0);
  place_tow(26.0f, 2.0);
  traffic_frame();
  EXPECT_FLOAT_EQ(flt[1].vy, 0.5f);
  EXPECT_GT(flt[1].dob_y, y0);
}

TEST_F(AiTowTest, TowingSpeedTendsTo35FromBelowAndAbove) {
  start_traffic();
  set_towing(true);
  for (const float start_speed : {25.0f, 34.0f, 40.0f}) {
    SCOPED_TRACE(start_speed);
    place_tow(start_speed, 200.0);
    float prev = flt[1].V_msc;
    for (int i = 0; i < 2000; ++i) {
      traffic_frame();
      if (start_speed < 35.0f) {
        // Greater or equal, because close to 35 m/s the gain of a frame can round to nothing. 2000
        // frames give it 40 s to come within 0.01 m/s.
        EXPECT_GE(flt[1].V_msc, prev);
        EXPECT_LE(flt[1].V_msc, 35.0f);
      } else {
        EXPECT_EQ(flt[1].V_msc, start_speed);  // towing only ever speeds it up
      }
      prev = flt[1].V_msc;
    }
    if (start_speed < 35.0f) {
      EXPECT_NEAR(flt[1].V_msc, 35.0f, 0.01f);
    }
  }
}

// Flies the tow plane from a 5 degree bank at 35 m/s for 25 s from the given clock; the bank
// reached and the heading turned (deg, right positive).
struct ai_circle_case {
  const char* what;
  float clock;  // s, at the start
  float bank;   // deg, reached after 25 s
};

class AiTowCircleTest : public AiTowTest {
 protected:
  void fly_circle(const ai_circle_case& c) {
    place_tow(35.0f, 500.0);
    flt[1].phi = 5.0f;
    // Set after the placing and just before the flight: the 1250 frames of 0.02 s then cover the
    // 25 s from c.clock on, which is what selects the bank while towing.
    mnw.totl_time = c.clock;
    float turned = 0.0f;
    for (int i = 0; i < 1250; ++i) {
      const float psi0 = flt[1].psi;
      traffic_frame();
      float d = flt[1].psi - psi0;
      // Each frame's change is brought into -180 to 180 before it is added: 359.9 to 0.1 reads as
      // -359.8 and becomes +0.2. The sum can then pass a full circle without losing turns.
      if (d > 180.0f) d -= 360.0f;
      if (d < -180.0f) d += 360.0f;
      turned += d;
      ASSERT_GE(flt[1].psi, 0.0f);
      ASSERT_LE(flt[1].psi, 360.0f);
    }
    // The bank closes in on its target gradually, so 1 % of the way from the 5 degree start may
    // remain, plus 0.01: 0.11 degrees for a target of 15 and 0.51 for -45.
    EXPECT_NEAR(flt[1].phi, c.bank, 0.01f * std::fabs(c.bank - 5.0f) + 0.01f);
    if (c.bank > 0.0f) {
      EXPECT_GT(turned, 10.0f);
    } else if (c.bank < 0.0f) {
      EXPECT_LT(turned, -10.0f);
    } else {
      // Levelling out from the 5 degree bank still turns the aircraft a little, so the heading
      // needn't be unchanged.
      EXPECT_LT(std::fabs(turned), 10.0f);
    }
    EXPECT_EQ(flt[1].V_msc, 35.0f);
    EXPECT_EQ(runway_fixture::first_non_finite(flt[1]), "");
  }
};

// The clock decides between circling and flying straight. The flights end at 25, 65, 120 and 180
// s, and the one from 95 to 120 s is the one that must finish with its wings level.
TEST_F(AiTowCircleTest, WhileTowingBanks15DegreesTwoMinutesOfEveryThree) {
  start_traffic();
  set_towing(true);
  const std::vector<ai_circle_case> cases = {
      {"first minutes", 0.0f, 15.0f},
      {"second minute", 40.0f, 15.0f},
      {"third minute", 95.0f, 0.0f},
      {"after three minutes", 155.0f, 15.0f},
  };
  for (const ai_circle_case& c : cases) {
    SCOPED_TRACE(c.what);
    fly_circle(c);
  }
}

// Once the tow has ended the clock no longer matters: starting at 95 s, which levels the wings
// while towing, gives the same left bank as starting at 0. Circling needs 35 m/s; at 34.9 the
// wings stay level.
TEST_F(AiTowCircleTest, AfterReleaseBanks45DegreesLeft) {
  start_traffic();
  set_towing(false);
  for (const ai_circle_case& c : {ai_circle_case{"released", 0.0f, -45.0f},
                                  ai_circle_case{"released in the third minute", 95.0f, -45.0f}}) {
    SCOPED_TRACE(c.what);
    fly_circle(c);
  }
  // At 34.9 m/s and below it does not circle.
  place_tow(34.9f, 500.0);
  for (int i = 0; i < 500; ++i) traffic_frame();
  EXPECT_EQ(flt[1].phi, 0.0f);
  EXPECT_EQ(flt[1].psi, 0.0f);
}

// A cruise 20 km out from the frame's origin, flying further out: level, it keeps its height
// above the sea (a straight line in the frame would rise some 10 m in these 30 s), and it drifts
// with the wind of the layers at its height.
TEST_F(AiTrafficTest, CruiseKeepsItsHeightAboveTheSeaAndDriftsWithTheWind) {
  start_traffic();
  const atm_struct saved_atm = atm;
  const env_struct saved_env = env;
  // Wind is set by magnetic direction. With no variation, 0 is true north and the expected drift
  // is due south.
  env.mag_var = 0.0f;
  // The frame is flat and the planet's centre lies at (0, -r, 0), so height above the sea is the
  // distance to that centre less r. Away from the origin it is more than dob_y, by about x * x /
  // (2 * r).
  const auto height_m = [](const flt_struct& f) {
    const double r = con.planet_rad;
    return std::sqrt(f.dob_x * f.dob_x + (r + f.dob_y) * (r + f.dob_y) + f.dob_z * f.dob_z) - r;
  };
  const struct {
    const char* what;
    float kt;
    float east_mps, south_mps;  // the drift it makes, by hand
  } cases[] = {{"calm", 0.0f, 0.0f, 0.0f},
               {"30 kt from the north", 30.0f, 0.0f, 30.0f * 1852.0f / 3600.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int k = 0; k < 3; ++k) {
      // The three layers get the same wind, so the result doesn't depend on which of them the
      // aircraft's height falls between.
      atm.set_wind_spd_kts[k] = c.kt;
      atm.set_wind_dir_mag[k] = 0.0f;
    }
    flight_slot_place_struct w;
    w.x = ai_fixture::kUserEast;
    w.y = 3000.0;
    w.psi = 90.0f;
    w.V_msc = 100.0f;
    FLIGHT_place_slot(1, w);
    const double h0 = height_m(flt[1]);
    constexpr int frames = 1500;
    for (int i = 0; i < frames; ++i) traffic_frame();
    const double t = frames * ai_fixture::kPeriod;
    EXPECT_NEAR(height_m(flt[1]), h0, 0.05);
    EXPECT_NEAR(flt[1].dob_x - w.x, (100.0 + c.east_mps) * t, 1.0);
    // 30 kt is 15.43 m/s, which over 30 s gives 463 m towards +z, the south. V_msc must stay at
    // 100 m/s, as the wind moves the aircraft without changing its speed through the air.
    EXPECT_NEAR(flt[1].dob_z - w.z, c.south_mps * t, 1.0);
    EXPECT_EQ(flt[1].V_msc, 100.0f);
    EXPECT_TRUE(respawns().empty());
  }
  atm = saved_atm;
  env = saved_env;
}

// A rate formed by dividing by the frame period would turn infinite or NaN at zero. Positions,
// angles and speed are compared exactly, in the cruise, pattern, final and tow modes.
TEST_F(AiTrafficTest, ZeroFramePeriodMovesNothingAndStaysFinite) {
  start_traffic();
  const float vref = veh[1].V_ref_ms;
  struct zero_case {
    const char* what;
    flight_slot_place_struct where;
  };
  flight_slot_place_struct cruise;
  cruise.x = rwy_x + 5000.0;
  cruise.y = 300.0;
  cruise.V_msc = 60.0f;
  flight_slot_place_struct tow = cruise;
  tow.ai_app_mode = 3;
  // Below 35 m/s with the tow in progress, so it is still speeding up when the period drops to
  // zero.
  tow.V_msc = 30.0f;
  const std::vector<zero_case> cases = {
      {"cruise", cruise},
      {"pattern", on_centre_line(final_start() + 5000.0, 300.0, 1.5f * vref, 1)},
      {"final", on_centre_line(3000.0, 150.0, vref, 2)},
      {"tow", tow},
  };
  *FM_settings().tow_inprog = 1;
  for (const zero_case& c : cases) {
    SCOPED_TRACE(c.what);
    FLIGHT_place_slot(1, c.where);
    traffic_frame();  // one real frame first, so rates and targets are under way
    const flt_struct before = flt[1];
    for (int i = 0; i < 10; ++i) traffic_frame(0.0f);
    EXPECT_EQ(flt[1].dob_x, before.dob_x);
    EXPECT_EQ(flt[1].dob_y, before.dob_y);
    EXPECT_EQ(flt[1].dob_z, before.dob_z);
    EXPECT_EQ(flt[1].psi, before.psi);
    EXPECT_EQ(flt[1].the, before.the);
    EXPECT_EQ(flt[1].phi, before.phi);
    EXPECT_EQ(flt[1].V_msc, before.V_msc);
    EXPECT_EQ(runway_fixture::first_non_finite(flt[1]), "");
  }
}

// Slot 0 is the user's aircraft and must not be flown by the AI. EXPECT_DEATH runs the call in a
// child process and matches the text against its error output, so the message is part of what is
// tested.
TEST(AiStepDeathTest, SlotZeroIsAProgramError) {
  death_folder_class folder;
  EXPECT_DEATH(update_with_AI(0), "I cannot do aupdate_with_AI with p==0!");
}

}  // namespace
