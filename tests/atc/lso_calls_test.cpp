// The landing signal officer's decisions for approaches placed by hand: the ship heads 098, so
// the landing course is 090 (east) and the approach comes from the west. The aircraft's offset
// from the deck is given by distance, glide path angle and line-up offset (negative: right of
// the course, so the deck bears left of it).
#include "atc/lso_calls.h"

#include <cmath>
#include <limits>

#include "tests/atc/atc_dialogue_fixture.h"

namespace {

constexpr double kLsoNm = 1852.0;
constexpr double kLsoDeg = 3.14159265358979323846 / 180.0;

class lso_calls_test : public atc_dialogue_fixture {
 protected:
  int saved_collective_ = veh[0].collective_EQ;
  void SetUp() override {
    atc_dialogue_fixture::SetUp();
    saved_collective_ = veh[0].collective_EQ;
    veh[0].collective_EQ = 0;
    env.boat_x[0] = 0.0f, env.boat_z[0] = 0.0f, env.boat_psi[0] = 98.0f;
    flt[0].psi = 90.0f;
    flt[0].alpha = 8.5f;
  }
  void TearDown() override {
    veh[0].collective_EQ = saved_collective_;
    atc_dialogue_fixture::TearDown();
  }
  // The viewpoint dist_nm from the deck, gs degrees above it, with the deck bearing
  // 90 + lineup degrees from it.
  static void place(double dist_nm, double gs, double lineup) {
    const double d = dist_nm * kLsoNm;
    const double brng = (90.0 + lineup) * kLsoDeg;
    atc.carr_dxyz[0] = static_cast<float>(-d * std::sin(brng));
    atc.carr_dxyz[2] = static_cast<float>(d * std::cos(brng));
    atc.carr_dxyz[1] = static_cast<float>(d * std::tan(gs * kLsoDeg));
  }
};

TEST_F(lso_calls_test, CorrectionsInTheGroove) {
  struct row {
    const char* name;
    double nm, gs, lineup;
    float alpha;
    const char* call;  // nullptr: nothing said
  } rows[] = {
      {"on everything", 1.0, 3.5, 0, 8.5f, nullptr},
      {"4 degrees right", 1.0, 3.5, -4, 8.5f, "Come left"},
      {"4 degrees left", 1.0, 3.5, 4, 8.5f, "Right for line up"},
      {"high", 1.0, 7.0, 0, 8.5f, "Power Off"},
      {"low", 1.0, 1.5, 0, 8.5f, "Power"},
      {"fast", 1.0, 3.5, 0, 5.0f, "Power Off"},
      {"slow", 1.0, 3.5, 0, 13.0f, "Power"},
      {"high beats slow and off line", 1.0, 7.0, -4, 13.0f, "Power Off"},
      {"low beats fast", 1.0, 1.5, 0, 5.0f, "Power"},
      {"slow close in", 0.2, 3.5, 0, 13.0f, nullptr},
      {"slow just outside 0.25 nm", 0.3, 3.5, 0, 13.0f, "Power"},
      {"high close in", 0.2, 7.0, 0, 8.5f, "Wave Off!"},
      {"low close in", 0.2, 1.5, 0, 8.5f, "Wave Off!"},
      {"fast close in", 0.2, 3.5, 0, 5.0f, "Attitude!"},
      {"off line close in", 0.2, 3.5, -4, 8.5f, nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    place(r.nm, r.gs, r.lineup);
    flt[0].alpha = r.alpha;
    atc.car_in_groove = 1;
    clear_spoken();
    LSO_respond();
    if (r.call) {
      EXPECT_EQ(spoken(), std::vector<std::string>{r.call});
    } else {
      EXPECT_TRUE(spoken().empty()) << last_spoken();
    }
    EXPECT_EQ(atc.car_in_groove, 1);
  }
}

TEST_F(lso_calls_test, BallCallThenCorrectionsEveryDecision) {
  // High on the first decision: the ball is called all the same, then the corrections.
  place(2.0, 7.0, -4);
  LSO_respond();
  EXPECT_EQ(spoken(), std::vector<std::string>{"Call the ball, I L S 1 0 8 point 0 0, heading 0 9 0"});
  EXPECT_EQ(atc.car_in_groove, 1);
  place(1.5, 3.5, -4);
  for (int k = 0; k < 3; k++) {
    clear_spoken();
    LSO_respond();
    EXPECT_EQ(spoken(), std::vector<std::string>{"Come left"});
  }
  // Out of the groove and back: a new ball call.
  place(1.5, 3.5, -20);
  clear_spoken();
  LSO_respond();
  EXPECT_TRUE(spoken().empty());
  EXPECT_EQ(atc.car_in_groove, 0);
  place(1.5, 3.5, -4);
  LSO_respond();
  EXPECT_EQ(last_spoken(), "Call the ball, I L S 1 0 8 point 0 0, heading 0 9 0");
}

TEST_F(lso_calls_test, BallCallHeadingIsTheTruncatedLandingCourse) {
  struct row {
    float ship_psi, psi;
    const char* heading;
  } rows[] = {{98.9f, 90.0f, "0 9 0"}, {8.0f, 0.0f, "3 6 0"}, {278.0f, 270.0f, "2 7 0"}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.ship_psi);
    env.boat_psi[0] = r.ship_psi;
    flt[0].psi = r.psi;
    // Straight down the course: the deck bears the course from the aircraft.
    const double crs = (r.ship_psi - 8.0) * kLsoDeg, d = kLsoNm;
    atc.carr_dxyz[0] = static_cast<float>(-d * std::sin(crs));
    atc.carr_dxyz[2] = static_cast<float>(d * std::cos(crs));
    atc.carr_dxyz[1] = static_cast<float>(d * std::tan(3.5 * kLsoDeg));
    atc.car_in_groove = 0;
    clear_spoken();
    LSO_respond();
    EXPECT_EQ(last_spoken(), std::string("Call the ball, I L S 1 0 8 point 0 0, heading ") + r.heading);
  }
}

TEST_F(lso_calls_test, GrooveLimits) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct row {
    const char* name;
    double nm, gs, lineup;
    float psi;
    bool in;
  } rows[] = {
      {"5.1 nm", 5.1, 3.5, 0, 90, false},  {"4.9 nm", 4.9, 3.5, 0, 90, true},
      {"0.09 nm", 0.09, 3.5, 0, 90, false}, {"0.11 nm", 0.11, 3.5, 0, 90, true},
      {"glide path 0.9", 1, 0.9, 0, 90, false}, {"glide path 8.9", 1, 8.9, 0, 90, true},
      {"glide path 9.1", 1, 9.1, 0, 90, false}, {"line-up 16", 1, 3.5, 16, 90, false},
      {"line-up -14", 1, 3.5, -14, 90, true}, {"heading 16 off", 1, 3.5, 0, 106, false},
      {"heading 14 off across north", 1, 3.5, 0, 76, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    place(r.nm, r.gs, r.lineup);
    flt[0].psi = r.psi;
    atc.car_in_groove = 0;
    clear_spoken();
    LSO_respond();
    EXPECT_EQ(atc.car_in_groove, r.in ? 1 : 0);
    EXPECT_EQ(spoken().size(), r.in ? 1u : 0u);
  }
  // A broken offset is out of the groove and ends.
  for (int axis = 0; axis < 3; axis++) {
    SCOPED_TRACE(axis);
    place(1, 3.5, 0);
    atc.carr_dxyz[axis] = axis == 1 ? std::numeric_limits<float>::infinity() : nan;
    atc.car_in_groove = 1;
    clear_spoken();
    LSO_respond();
    EXPECT_EQ(atc.car_in_groove, 0);
    EXPECT_TRUE(spoken().empty());
  }
}

TEST_F(lso_calls_test, HelicopterHearsOnlyTheBall) {
  veh[0].collective_EQ = 1;
  place(1.0, 3.5, -4);
  LSO_respond();
  EXPECT_EQ(spoken().size(), 1u);
  clear_spoken();
  place(0.2, 7.0, -4);
  LSO_respond();
  EXPECT_TRUE(spoken().empty());
}

TEST_F(lso_calls_test, CarrierNearTheRegionEdgeIsIgnored) {
  struct row {
    float x, z;
    bool heard;
  } rows[] = {{97400.0f, 0, true}, {97600.0f, 0, false}, {0, -97600.0f, false},
              {0, 97400.0f, true}, {-97600.0f, 0, false}};
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.x << " " << r.z);
    env.boat_x[0] = r.x, env.boat_z[0] = r.z;
    for (int kept : {0, 1}) {
      place(20.0, 3.5, 0);  // out of the groove
      atc.car_in_groove = kept;
      clear_spoken();
      LSO_respond();
      EXPECT_EQ(atc.car_in_groove, r.heard ? 0 : kept);
      place(1.0, 3.5, 0);
      atc.car_in_groove = 0;
      LSO_respond();
      EXPECT_EQ(spoken().size(), r.heard ? 1u : 0u);
    }
  }
}

}  // namespace
