// The vessels' decks, the carrier's arresting wire and catapult spot, without a window: which
// points lie on which deck at which heading, when the wire catches and lets go, when the
// catapult holds, and the flags and settings the deck step leaves for the flight model.
#include "render/deck_contact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flightmodel/contact/ship_consts.h"
#include "render/ship_motion.h"
#include "render/vessels.h"
#include "tests/render/ship_fixture.h"

namespace deck_contact_test {

using ship_fixture::ShipStateTest;

constexpr float kDcDeg = 0.017453292519943295f;

// A ship-space point (x, z) as the local-frame offset from the ship at heading psi: the bow
// (-z) turns toward the heading, starboard (+x) to its right.
void dc_turn(float psi, float x, float z, float* wx, float* wz) {
  const float s = std::sin(psi * kDcDeg), c = std::cos(psi * kDcDeg);
  *wx = x * c - z * s;
  *wz = z * c + x * s;
}

// The decks lie where the flight model puts them: the carrier's flight deck and sponsons 21 m
// above the ship's reference point, the frigate's helideck 7 m.
TEST(DeckTables, DeckHeightsAreTheFlightModelsOnes) {
  VESSEL_fill_tables();
  for (int p = 12; p <= 23; ++p) EXPECT_EQ(carr_pxyz[p][1][1], SHIP_CARRIER_DECK_M) << p;
  for (int p : {2, 3, 9, 10}) EXPECT_EQ(frig_pxyz[p][1][1], SHIP_FRIGATE_DECK_M) << p;
}

// Ship-space points on and off each deck, at the four cardinal headings: edges count as inside,
// the sponsons belong to the carrier, and the carrier's and frigate's decks turn with the ship.
TEST(DeckOutlines, PointsOnAndOffEachShipDeck) {
  struct row {
    const char* name;
    deck_vessel_enum v;
    float x, z;
    bool inside;
    bool edge = false;  // on an edge: tested unturned, where no rounding moves it
  } rows[] = {
      {"carrier middle", DECK_CARRIER, 0, 0, true},
      {"carrier port edge", DECK_CARRIER, -19, 0, true, true},
      {"carrier starboard edge", DECK_CARRIER, 20, 100, true, true},
      {"carrier bow edge", DECK_CARRIER, 0, -154, true, true},
      {"ahead of the bow", DECK_CARRIER, 0, -155, false},
      {"carrier stern", DECK_CARRIER, 0, 157, true},
      {"behind the stern", DECK_CARRIER, 0, 158, false},
      {"port sponson", DECK_CARRIER, -30, 0, true},
      {"port sponson's outer edge", DECK_CARRIER, -35, 0, true, true},
      {"beyond the port sponson", DECK_CARRIER, -36, 0, false},
      {"starboard sponson", DECK_CARRIER, 30, 50, true},
      {"beyond the starboard sponson", DECK_CARRIER, 37, 50, false},
      {"aft of the port sponson", DECK_CARRIER, -30, 130, false},
      {"frigate helideck centre", DECK_FRIGATE, 0, 55, true},
      {"frigate helideck corner", DECK_FRIGATE, 15, 40, true, true},
      {"frigate helideck far corner", DECK_FRIGATE, -15, 70, true, true},
      {"beside the helideck", DECK_FRIGATE, 16, 55, false},
      {"forward of the helideck", DECK_FRIGATE, 0, 39, false},
      {"frigate stern", DECK_FRIGATE, 0, 75, false},
  };
  for (const float psi : {0.0f, 90.0f, 180.0f, 270.0f}) {
    for (const row& r : rows) {
      if (r.edge && psi != 0.0f) continue;
      SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(psi));
      float wx, wz;
      dc_turn(psi, r.x, r.z, &wx, &wz);
      EXPECT_EQ(DECK_contains(r.v, psi, wx, wz), r.inside);
    }
  }
  // Unturned, the bow point lies off a ship heading east.
  EXPECT_FALSE(DECK_contains(DECK_CARRIER, 90.0f, 0.0f, -150.0f));
  EXPECT_TRUE(DECK_contains(DECK_CARRIER, 90.0f, 150.0f, 0.0f));
}

// The platform's and the rig's helidecks stay aligned with the world axes whatever heading is
// passed: the platform's 24 m square about (0, 65), the rig's 28 m square about (0, 90).
TEST(DeckOutlines, PlatformAndRigHelidecksDoNotTurn) {
  struct row {
    const char* name;
    deck_vessel_enum v;
    float x, z;
    bool inside;
  } rows[] = {
      {"platform centre", DECK_PLATFORM, 0, 65, true},
      {"platform corner", DECK_PLATFORM, 12, 53, true},
      {"platform far corner", DECK_PLATFORM, -12, 77, true},
      {"beside the platform's deck", DECK_PLATFORM, 13, 65, false},
      {"platform's middle", DECK_PLATFORM, 0, 0, false},
      {"rig centre", DECK_RIG, 0, 90, true},
      {"rig corner", DECK_RIG, 14, 104, true},
      {"rig near corner", DECK_RIG, -14, 76, true},
      {"beside the rig's deck", DECK_RIG, 15, 90, false},
      {"rig's middle", DECK_RIG, 0, 0, false},
  };
  for (const float psi : {0.0f, 90.0f, 217.0f}) {
    for (const row& r : rows) {
      SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(psi));
      EXPECT_EQ(DECK_contains(r.v, psi, r.x, r.z), r.inside);
    }
  }
}

// The wire zone and the catapult spot, turned by the heading like the deck.
TEST(DeckOutlines, WireZoneAndCatapultSpot) {
  struct row {
    const char* name;
    float x, z;
    bool wire, spot;
  } rows[] = {
      {"middle of the wire zone", -5, 105, true, false},
      {"wire zone's corner", 5, 76, true, false},
      {"port of the wire zone", -25, 105, false, false},
      {"aft of the wire zone", -5, 140, false, false},
      {"catapult spot", -12.5f, -55, false, true},
      {"catapult spot's edge", -8.5f, -51, false, true},
      {"forward of the spot", -12.5f, -60, false, false},
      {"starboard of the spot", -8, -55, false, false},
  };
  for (const float psi : {0.0f, 90.0f, 180.0f, 270.0f, 33.0f}) {
    for (const row& r : rows) {
      SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(psi));
      float wx, wz;
      dc_turn(psi, r.x, r.z, &wx, &wz);
      EXPECT_EQ(DECK_in_wire_zone(psi, wx, wz), r.wire);
      EXPECT_EQ(DECK_on_catapult_spot(psi, wx, wz), r.spot);
    }
  }
}

deck_gear_struct dc_hooked(float v) {
  deck_gear_struct g;
  g.arrest_gear = 1;
  g.onground_any = 1;
  g.V_msc = v;
  return g;
}

// The wire catches a hooked aircraft on its wheels more than 10 m/s faster than the carrier,
// with the deceleration that stops it relative to the ship within 100 m (vr^2 / 200).
TEST(DeckWire, CatchesAndLetsGo) {
  struct row {
    const char* name;
    deck_gear_struct g;
    bool in_zone, caught;
    float trap;
  };
  deck_gear_struct slipping = dc_hooked(26), slip_89 = dc_hooked(26), wired = dc_hooked(26),
                   hook_up = dc_hooked(26), airborne = dc_hooked(26);
  slipping.beta_deg = -90.0f;
  slip_89.beta_deg = -89.0f;
  wired.wired = 1;
  hook_up.arrest_gear = 0;
  airborne.onground_any = 0;
  const row rows[] = {
      {"10 m/s over the ship", dc_hooked(25), true, false, 0},
      {"11 m/s over the ship", dc_hooked(26), true, true, 0.605f},
      {"20 m/s over the ship", dc_hooked(35), true, true, 2.0f},
      {"outside the zone", dc_hooked(26), false, false, 0},
      {"slipping 90 degrees", slipping, true, false, 0},
      {"slipping 89 degrees", slip_89, true, true, 0.605f},
      {"already caught", wired, true, false, 0},
      {"hook up", hook_up, true, false, 0},
      {"in the air", airborne, true, false, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    float trap = -1.0f;
    EXPECT_EQ(DECK_wire_catches(r.g, r.in_zone, &trap), r.caught);
    if (r.caught) {
      EXPECT_FLOAT_EQ(trap, r.trap);
      // Stopped relative to the ship within 100 m: vr^2 = 2 a s.
      const float vr = r.g.V_msc - SHIP_CARRIER_SPEED_MPS;
      EXPECT_NEAR(vr * vr / (2.0f * trap), 100.0f, 1e-3f);
    }
  }
  struct let_row {
    int wired;
    float v;
    bool lets_go;
  } lets[] = {{1, 12.9f, true}, {1, 13.0f, false}, {1, 20.0f, false}, {0, 5.0f, false}};
  for (const let_row& r : lets) {
    deck_gear_struct g = dc_hooked(r.v);
    g.wired = r.wired;
    EXPECT_EQ(DECK_wire_lets_go(g), r.lets_go) << r.wired << " " << r.v;
  }
}

// The catapult holds an aircraft with every wheel on the spot, not caught, not launching, not
// already held and less than 20 m/s faster than the ship.
TEST(DeckCatapult, HoldsOnlyAnAircraftReadyOnTheSpot) {
  deck_gear_struct ready;
  ready.onground_any = ready.onground_all = 1;
  ready.V_msc = 15.0f;
  struct row {
    const char* name;
    deck_gear_struct g;
    bool on_spot, holds;
  };
  deck_gear_struct wired = ready, waiting = ready, launching = ready, fast = ready,
                   almost = ready, one_wheel = ready;
  wired.wired = 1;
  waiting.cat_waiting = 1;
  launching.cat_inprog = 1;
  fast.V_msc = 35.0f;
  almost.V_msc = 34.9f;
  one_wheel.onground_all = 0;
  const row rows[] = {
      {"ready", ready, true, true},          {"off the spot", ready, false, false},
      {"caught", wired, true, false},        {"already waiting", waiting, true, false},
      {"launching", launching, true, false}, {"20 m/s over the ship", fast, true, false},
      {"19.9 m/s over the ship", almost, true, true},
      {"a wheel off the deck", one_wheel, true, false},
  };
  for (const row& r : rows) EXPECT_EQ(DECK_catapult_holds(r.g, r.on_spot), r.holds) << r.name;
}

// ---- the deck step on the records ---------------------------------------------------------------

class DeckStepTest : public ShipStateTest {};

// Each vessel's deck raises its own flag with the paved surface; the platform and the rig set
// the hard top 60 and 97 m above their reference points.
TEST_F(DeckStepTest, EachVesselRaisesItsFlag) {
  env.boat_x[0] = 100.0f;
  env.boat_z[0] = 200.0f;
  env.boat_psi[0] = 90.0f;
  env.boat_x[1] = 5000.0f;
  env.boat_z[1] = 0.0f;
  env.boat_psi[1] = 180.0f;
  env.boat_x[2] = -5000.0f;  // the rig
  env.boat_y[2] = 3.0f;
  env.boat_x[3] = 0.0f;  // the platform
  env.boat_z[3] = 8000.0f;
  env.boat_y[3] = -2.0f;
  struct row {
    const char* name;
    double x, z;
    int carr, frig, obs;
    float top;
    int surf;
  } rows[] = {
      // The carrier heads east: its port sponson lies north of the deck's centre line.
      {"carrier's port sponson", 100.0, 200.0 - 30.0, 1, 0, 0, 0, 107},
      {"frigate's helideck", 5000.0, -55.0, 0, 1, 0, 0, 107},
      {"rig's helideck", -5000.0, 90.0, 0, 0, 1, 100.0f, 107},
      {"platform's helideck", 0.0, 8065.0, 0, 0, 1, 58.0f, 107},
      {"open sea", 2500.0, 2500.0, 0, 0, 0, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    clear_findings();
    env.obj_y_top = 0.0f;
    place_aircraft(r.x, r.z);
    DECK_step();
    EXPECT_EQ(env.over_carr, r.carr);
    EXPECT_EQ(env.over_frig, r.frig);
    EXPECT_EQ(env.over_obs_this, r.obs);
    EXPECT_EQ(env.obj_y_top, r.top);
    EXPECT_EQ(env.surf_tex, r.surf);
  }
}

// A ship or platform whose pose is not all numbers has no deck.
TEST_F(DeckStepTest, NonFinitePoseHasNoDeck) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct row {
    const char* name;
    int entry;
    double x, z;
    int* flag;
  } rows[] = {{"carrier", 0, 0.0, 0.0, &env.over_carr},
              {"frigate", 1, 10000.0, 55.0, &env.over_frig},
              {"rig", 2, -10000.0, 90.0, &env.over_obs_this},
              {"platform", 3, 0.0, 10065.0, &env.over_obs_this}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    place_aircraft(r.x, r.z);
    clear_findings();
    DECK_step();
    EXPECT_EQ(*r.flag, 1);
    const float keep = env.boat_psi[r.entry];
    env.boat_psi[r.entry] = nan;
    clear_findings();
    DECK_step();
    EXPECT_EQ(*r.flag, 0);
    EXPECT_EQ(env.surf_tex, 0);
    env.boat_psi[r.entry] = keep;
  }
}

// Through the settings the flight model reads: a hooked aircraft rolling through the wire zone
// is caught and let go once 2 m/s slower than the ship; one standing on the catapult spot is
// held there with the parking brake set.
TEST_F(DeckStepTest, WireAndCatapultThroughTheSettings) {
  const fm_settings_struct& st = FM_settings();
  env.boat_psi[0] = 0.0f;
  place_aircraft(-5.0, 105.0);
  flt[0].onground_any = flt[0].onground_all = 1;
  flt[0].V_msc = 26.0f;
  *st.arrest_gear = 1;
  DECK_step();
  EXPECT_EQ(*st.wired, 1);
  EXPECT_FLOAT_EQ(*st.trap_accel, 0.605f);
  EXPECT_EQ(*st.cat_waiting, 0);  // caught: never held on the catapult too
  flt[0].V_msc = 13.5f;
  DECK_step();
  EXPECT_EQ(*st.wired, 1);
  flt[0].V_msc = 12.5f;
  DECK_step();
  EXPECT_EQ(*st.wired, 0);

  place_aircraft(-12.5, -55.0);
  flt[0].V_msc = 15.0f;
  DECK_step();
  EXPECT_EQ(*st.cat_waiting, 1);
  EXPECT_EQ(*st.parkbrake, 1.0f);
  EXPECT_EQ(*st.wired, 0);
}

}  // namespace deck_contact_test
