// The ships in time without a window: where they look ahead and turn, how they advance, wrap
// their heading, rock and freeze; the frame step's gates, the ship navaids and the launch end.
#include "render/ship_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/geo_convert.h"
#include "flightmodel/contact/ship_consts.h"
#include "render/deck_contact.h"
#include "tests/render/ship_fixture.h"

namespace ship_motion_test {

using ship_fixture::kRegionHalf;
using ship_fixture::ShipStateTest;

constexpr float kSmPi = 3.14159265358979f;
constexpr float kSmNoLand = std::numeric_limits<float>::infinity();

// A sea with land from sm_land_east_x eastwards, or land everywhere.
float sm_land_east_x = kSmNoLand;
bool sm_all_land = false;
int sm_wet_calls = 0;
int sm_wet(float x, float, int) {
  ++sm_wet_calls;
  return !sm_all_land && x < sm_land_east_x ? 1 : 0;
}
// The water's height under a ship.
constexpr float kSmWaterY = 4.0f;
float sm_height(float, float, int) { return kSmWaterY; }

ship_region_struct sm_region() {
  ship_region_struct r;
  r.x1 = r.z1 = -kRegionHalf;
  r.x2 = r.z2 = kRegionHalf;
  return r;
}

ship_step_inputs_struct sm_inputs(float dt = 0.02f) {
  ship_step_inputs_struct in;
  in.region = sm_region();
  in.dt = dt;
  in.wet = sm_wet;
  in.height = sm_height;
  return in;
}

class ShipMotionTest : public ShipStateTest {
 protected:
  void SetUp() override {
    ShipStateTest::SetUp();
    sm_land_east_x = kSmNoLand;
    sm_all_land = false;
    sm_wet_calls = 0;
  }
};

// The turn rate where the ship stands: land or the region's edge ahead makes it turn to
// starboard at a fifth of its speed in m/s (3 deg/s carrier, 2 deg/s frigate) while the blocked
// direction lies in the half circle ahead, headings at the half circle's ends included.
TEST_F(ShipMotionTest, LookAheadAndTurnRule) {
  const float east_edge = kRegionHalf - 6000.0f;
  struct row {
    const char* name;
    int ship;
    float x, z, psi, land_east_x;
    bool all_land;
    float rate;
  } rows[] = {
      {"carrier east, land 3000 m ahead", 0, 0, 0, 90, 2990, false, 3},
      {"frigate east, land 3000 m ahead", 1, 0, 0, 90, 2990, false, 2},
      {"land just beyond the look-ahead", 0, 0, 0, 90, 3001, false, 0},
      {"north with land to the east", 0, 0, 0, 0, 2990, false, 3},
      {"south with land to the east", 0, 0, 0, 180, 2990, false, 3},
      {"past south with land to the east", 0, 0, 0, 181, 2990, false, 0},
      {"west with land to the east", 0, 0, 0, 270, 2990, false, 0},
      {"east, 5999 m from the east edge", 0, east_edge + 1, 0, 90, kSmNoLand, false, 3},
      {"east, 6000 m from the east edge", 0, east_edge, 0, 90, kSmNoLand, false, 0},
      {"west near the west edge", 1, -east_edge - 1, 0, 270, kSmNoLand, false, 2},
      {"east near the west edge", 1, -east_edge - 1, 0, 90, kSmNoLand, false, 0},
      {"north-west near the north edge", 0, 0, -east_edge - 1, 315, kSmNoLand, false, 3},
      {"north-east near the north edge", 0, 0, -east_edge - 1, 45, kSmNoLand, false, 3},
      {"south near the north edge", 0, 0, -east_edge - 1, 180, kSmNoLand, false, 0},
      {"south near the south edge", 0, 0, east_edge + 1, 180, kSmNoLand, false, 3},
      {"north near the south edge", 0, 0, east_edge + 1, 0, kSmNoLand, false, 0},
      {"open sea", 0, 0, 0, 123, kSmNoLand, false, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    sm_land_east_x = r.land_east_x;
    sm_all_land = r.all_land;
    const ship_blocks_struct b = SHIP_look_ahead(r.ship, sm_region(), r.x, r.z, sm_wet);
    EXPECT_FLOAT_EQ(SHIP_turn_rate(b, r.psi, SHIP_speed(r.ship)), r.rate);
  }
  // A ship surrounded by land turns at its rate whatever its heading.
  sm_all_land = true;
  for (float psi = 0.0f; psi < 360.0f; psi += 15.0f) {
    SCOPED_TRACE(psi);
    const ship_blocks_struct b = SHIP_look_ahead(0, sm_region(), 0.0f, 0.0f, sm_wet);
    EXPECT_FLOAT_EQ(SHIP_turn_rate(b, psi, SHIP_speed(0)), 3.0f);
  }
}

// Heading east with land 3000 m ahead, each ship turns right at its rate until its heading
// passes south, 90 degrees in 30 s (carrier) or 45 s (frigate), without reaching the land; then
// it sails on south.
TEST_F(ShipMotionTest, TurnsAwayFromLandUntilPastSouth) {
  struct row {
    int ship;
    float rate, turn_s;
  } rows[] = {{0, 3.0f, 30.0f}, {1, 2.0f, 45.0f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.ship);
    env.boat_x[r.ship] = 0.0f;
    env.boat_z[r.ship] = 0.0f;
    env.boat_psi[r.ship] = 90.0f;
    sm_land_east_x = 3000.0f;
    const float dt = 0.02f;
    float turning_s = 0.0f, max_x = 0.0f;
    for (int i = 0; i < 4000; ++i) {
      SHIP_move(r.ship, sm_inputs(dt));
      const float rate = env.boat_vpsi[r.ship];
      ASSERT_TRUE(rate == 0.0f || rate == r.rate) << rate;
      turning_s += rate > 0.0f ? dt : 0.0f;
      max_x = std::max(max_x, env.boat_x[r.ship]);
    }
    EXPECT_NEAR(turning_s, r.turn_s, 2.0f * dt);
    EXPECT_GT(env.boat_psi[r.ship], 180.0f);
    EXPECT_LT(env.boat_psi[r.ship], 180.0f + 2.0f * r.rate * dt);
    EXPECT_LT(max_x, 3000.0f - 1000.0f);
    EXPECT_EQ(env.boat_vpsi[r.ship], 0.0f);
  }
}

// One step's advance is speed times period along the heading (north is -z); the water's height
// is taken under the new position.
TEST_F(ShipMotionTest, AdvanceAlongTheHeading) {
  struct row {
    int ship;
    float psi, dx, dz;
  } rows[] = {{0, 0, 0, -0.3f}, {0, 90, 0.3f, 0}, {1, 180, 0, 0.2f}, {1, 270, -0.2f, 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.psi);
    env.boat_x[r.ship] = 100.0f;
    env.boat_z[r.ship] = 200.0f;
    env.boat_psi[r.ship] = r.psi;
    SHIP_move(r.ship, sm_inputs(0.02f));
    EXPECT_NEAR(env.boat_x[r.ship], 100.0f + r.dx, 1e-4f);
    EXPECT_NEAR(env.boat_z[r.ship], 200.0f + r.dz, 1e-4f);
    EXPECT_EQ(env.boat_y[r.ship], kSmWaterY);
    EXPECT_EQ(env.boat_psi[r.ship], r.psi);
  }
}

// The wrap adds or takes whole turns as repeated adding would, and ends for any input.
TEST(ShipHeading, WrapsIntoOneTurn) {
  struct row {
    float in, out;
  } rows[] = {{0, 0}, {359.5f, 359.5f}, {360, 360}, {360.5f, 0.5f}, {725, 5}, {720, 360},
              {-5, 355}, {-360, 0}, {-365, 355}};
  for (const row& r : rows) EXPECT_FLOAT_EQ(SHIP_wrap_deg(r.in), r.out) << r.in;
  for (const float huge : {1e30f, -1e30f, 3.4e38f}) {
    const float w = SHIP_wrap_deg(huge);
    EXPECT_TRUE(w >= 0.0f && w <= 360.0f) << huge << " -> " << w;
  }
}

// Pitch and roll in phase, amplitudes per metre of wave and frequencies per ship; calm water
// leaves the ships level and still.
TEST(ShipRocking, AmplitudesFrequenciesAndCalm) {
  struct row {
    const char* name;
    int ship;
    float wave, t, the, phi, vthe, vphi;
  } rows[] = {
      // sin(f t) = 1 at t = pi / (2 f): the amplitudes, rates 0.
      {"carrier crest", 0, 2.0f, kSmPi / 1.4f, 1.0f, 3.0f, 0.0f, 0.0f},
      {"frigate crest", 1, 2.0f, kSmPi / 3.0f, 3.0f, 6.0f, 0.0f, 0.0f},
      // t = 0: level, rates f A and f B.
      {"carrier at rest point", 0, 1.0f, 0.0f, 0.0f, 0.0f, 0.35f, 1.05f},
      {"frigate at rest point", 1, 1.0f, 0.0f, 0.0f, 0.0f, 2.25f, 4.5f},
      {"calm", 0, 0.0f, 12.3f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"calm frigate", 1, 0.0f, 7.0f, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const ship_rock_struct k = SHIP_rock(r.ship, r.wave, r.t);
    EXPECT_NEAR(k.the, r.the, 1e-4f);
    EXPECT_NEAR(k.phi, r.phi, 1e-4f);
    EXPECT_NEAR(k.vthe, r.vthe, 1e-4f);
    EXPECT_NEAR(k.vphi, r.vphi, 1e-4f);
  }
}

// On the inner boundary a ship sails; a metre further out it freezes: no motion, no height, no
// rocking. A replay keeps the recorded course but still updates height and rocking.
TEST_F(ShipMotionTest, OuterBandFreezesAndReplayKeepsTheCourse) {
  const float inner = -kRegionHalf + 2500.0f;
  struct row {
    const char* name;
    float x;
    bool replay, moves, rocks;
  } rows[] = {{"on the inner boundary", inner, false, true, true},
              {"a metre into the band", inner - 1.0f, false, false, false},
              {"replay", 0.0f, true, false, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    env.boat_x[0] = r.x;
    env.boat_y[0] = -1.0f;
    env.boat_z[0] = 0.0f;
    env.boat_psi[0] = 0.0f;
    env.boat_the[0] = env.boat_phi[0] = 0.0f;
    ship_step_inputs_struct in = sm_inputs();
    in.replay = r.replay;
    in.wave_m = 2.0f;
    in.t = 1.0f;
    SHIP_move(0, in);
    EXPECT_EQ(env.boat_z[0] != 0.0f, r.moves);
    EXPECT_EQ(env.boat_x[0], r.x);
    EXPECT_EQ(env.boat_psi[0], 0.0f);
    EXPECT_EQ(env.boat_y[0], r.rocks ? kSmWaterY : -1.0f);
    EXPECT_EQ(env.boat_the[0] != 0.0f, r.rocks);
    EXPECT_EQ(env.boat_phi[0] != 0.0f, r.rocks);
  }
}

// A pose that is not all numbers stays as it is: nothing moves, rocks or probes the terrain.
TEST_F(ShipMotionTest, NonFinitePoseDoesNotMove) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  float* fields[] = {env.boat_x, env.boat_y, env.boat_z, env.boat_the, env.boat_psi,
                     env.boat_phi, env.boat_vthe, env.boat_vpsi, env.boat_vphi};
  for (float* field : fields) {
    SCOPED_TRACE(field - env.boat_x);
    for (float* f : fields) f[0] = 0.0f;
    field[0] = nan;
    EXPECT_FALSE(SHIP_pose_finite(0));
    sm_wet_calls = 0;
    ship_step_inputs_struct in = sm_inputs();
    in.wave_m = 3.0f;
    in.t = 1.0f;
    SHIP_move(0, in);
    EXPECT_EQ(sm_wet_calls, 0);
    for (float* f : fields)
      if (f != field) EXPECT_EQ(f[0], 0.0f);
  }
  for (float* f : fields) f[0] = 0.0f;
  EXPECT_TRUE(SHIP_pose_finite(0));
  EXPECT_FALSE(SHIP_pose_finite(-1));
  EXPECT_FALSE(SHIP_pose_finite(4));
}

// ---- the frame step ---------------------------------------------------------------------------

// The navaids' latitude, longitude and elevation of a local point.
void sm_expect_at(const vec_nav_struct& n, float x, float y, float z) {
  double lat = 0.0, lon = 0.0, ele = 0.0;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
  EXPECT_NEAR(n.lat, lat, 2e-5);  // the table's single precision: about a metre
  EXPECT_NEAR(n.lon, lon, 2e-5);
  EXPECT_NEAR(n.ele, ele, 0.01);
  EXPECT_EQ(n.in_reg, 1);
}

// Carrier and frigate navaids sit on their ships, turned by the heading: the carrier's on deck
// light 30 at (-12.057, 21, 54.295) of the ship, the frigate's on its helideck centre 55 m aft at
// 7 m. Courses: the carrier's angled deck 8 degrees left of its heading, the frigate's its
// heading; glide slopes carry their localizer's course plus 400000; distance aids 0.
TEST_F(ShipMotionTest, NavaidsFollowTheShips) {
  mnw.paused = 1;  // the ships stand still, the navaids follow all the same
  env.boat_x[0] = 1000.0f;
  env.boat_y[0] = 2.0f;
  env.boat_z[0] = -3000.0f;
  env.boat_psi[0] = 90.0f;
  env.boat_x[1] = -500.0f;
  env.boat_y[1] = 1.0f;
  env.boat_z[1] = 700.0f;
  env.boat_psi[1] = 90.0f;
  ships_per_frame();
  EXPECT_EQ(env.boat_x[0], 1000.0f);
  // Heading east, the ship's aft (+z) points west and its starboard (+x) south.
  const float lx = -12.0571429f, lz = 54.2945300f;
  for (int e = 0; e < 3; ++e) {
    SCOPED_TRACE(e);
    sm_expect_at(vec_nav[e], 1000.0f - lz, 23.0f, -3000.0f + lx);
  }
  for (int e = 3; e < 6; ++e) {
    SCOPED_TRACE(e);
    sm_expect_at(vec_nav[e], -555.0f, 8.0f, 700.0f);
  }
  EXPECT_FLOAT_EQ(vec_nav[0].psi_true, 82.0f);
  EXPECT_FLOAT_EQ(vec_nav[1].psi_true, 400082.0f);
  EXPECT_EQ(vec_nav[2].psi_true, 0.0f);
  EXPECT_FLOAT_EQ(vec_nav[3].psi_true, 90.0f);
  EXPECT_FLOAT_EQ(vec_nav[4].psi_true, 400090.0f);
  EXPECT_EQ(vec_nav[5].psi_true, 0.0f);
  EXPECT_EQ(vec_nav[6].in_reg, 0);  // the table's other entries are not the ships'

  env.boat_psi[0] = 3.0f;
  ships_per_frame();
  EXPECT_FLOAT_EQ(vec_nav[0].psi_true, 355.0f);
  EXPECT_FLOAT_EQ(vec_nav[1].psi_true, 400355.0f);
}

// A navaid table too short for the six ship navaids is left alone; a ship whose pose is not all
// numbers leaves its navaids where they were.
TEST_F(ShipMotionTest, ShortTableAndNonFiniteShipLeaveNavaidsAlone) {
  vec_nav.assign(5, vec_nav_struct{});
  for (vec_nav_struct& n : vec_nav) n.psi_true = 7.0f;
  ships_per_frame();
  ASSERT_EQ(vec_nav.size(), 5u);
  for (const vec_nav_struct& n : vec_nav) {
    EXPECT_EQ(n.psi_true, 7.0f);
    EXPECT_EQ(n.in_reg, 0);
  }
  vec_nav.assign(6, vec_nav_struct{});
  env.boat_psi[0] = std::numeric_limits<float>::quiet_NaN();
  ships_per_frame();
  for (int e = 0; e < 3; ++e) EXPECT_EQ(vec_nav[e].in_reg, 0) << e;
  for (int e = 3; e < 6; ++e) EXPECT_EQ(vec_nav[e].in_reg, 1) << e;
}

// What the frame step does by the program's state: motion only with no window and not paused;
// the deck flags only with vessels drawn; on Mars nothing at all.
TEST_F(ShipMotionTest, FrameStepGates) {
  struct row {
    const char* name;
    int planet, top_win, paused, draw_boats;
    bool moves, navaids, deck;
  } rows[] = {
      {"flying", 0, 0, 0, 1, true, true, true},
      {"paused", 0, 0, 1, 1, false, true, true},
      {"a window open", 0, 5, 0, 1, false, true, true},
      {"vessels off", 0, 0, 0, 0, true, true, false},
      {"Mars", 1, 0, 0, 1, false, false, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    env.planet = r.planet;
    mnw.top_win = r.top_win;
    mnw.paused = r.paused;
    *DRAW_settings().draw_boats = r.draw_boats;
    env.boat_x[0] = env.boat_z[0] = env.boat_psi[0] = 0.0f;
    vec_nav.assign(6, vec_nav_struct{});
    place_aircraft(0.0, 0.0);  // on the carrier's deck
    clear_findings();
    ships_per_frame();
    EXPECT_EQ(env.boat_z[0] < 0.0f, r.moves);
    EXPECT_EQ(vec_nav[0].in_reg == 1, r.navaids);
    EXPECT_EQ(env.over_carr, r.deck ? 1 : 0);
    EXPECT_EQ(env.surf_tex, r.deck ? 107 : 0);
  }
}

// A launch ends once the aircraft is no longer over the carrier; over the deck it goes on.
TEST_F(ShipMotionTest, LaunchEndsOffTheDeck) {
  const fm_settings_struct& st = FM_settings();
  struct row {
    double x;
    int inprog;
  } rows[] = {{0.0, 1}, {0.0 + 400.0, 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.x);
    *st.cat_inprog = 1;
    place_aircraft(r.x, -100.0);
    clear_findings();
    ships_per_frame();
    EXPECT_EQ(*st.cat_inprog, r.inprog);
  }
}

// Frame after frame the flags the flight model's frame cleared come back, whether or not the
// world is drawn; with a window open the ships stand still and the deck stays.
TEST_F(ShipMotionTest, DeckFlagsReturnEveryFrame) {
  place_aircraft(0.0, 50.0);
  for (int frame = 0; frame < 10; ++frame) {
    mnw.top_win = frame >= 3 && frame < 7 ? 9 : 0;
    clear_findings();
    const float z_before = env.boat_z[0];
    ships_per_frame();
    EXPECT_EQ(env.over_carr, 1) << frame;
    EXPECT_EQ(env.boat_z[0] == z_before, mnw.top_win != 0) << frame;
  }
}

}  // namespace ship_motion_test
