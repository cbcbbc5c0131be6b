// The orbiter's guidance without drawing: approach points, map scale, passed fixes, distance to
// go and course, the predictor filter, the one-decimal texts, the entry pages and their guidance
// values. Expected values are worked by hand from the approach's shape (a 2.3 nm circle beside a
// 7 nm final) and the nominal profile.
#include "panel/avionics/shuttle_guidance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/con_struct.h"
#include "core/con_units.h"

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

class ShuttleGuidanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = con;
    CON_set_units(con);
    nm_ = con.nmtomtrs;
  }
  void TearDown() override { con = saved_; }
  float nm_ = 1852.0f;

 private:
  con_struct saved_;
};

float dist(orb_vec_struct a, orb_vec_struct b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(ShuttleGuidanceTest, ApproachPointsLieRoundTheCircleLeftOfTheFinal) {
  // Runway centre 10 nm north of the aircraft, 2 nm long (half length 1 nm).
  struct approach_case {
    const char* name;
    float psi;
    // Expected points in nm from the aircraft (x east, z south).
    float T[2], F[2], M[2], H1[2], H2[2];
  } cases[] = {
      // Landing north: the final runs south from the approach end, the circle lies west of it.
      {"north", 0.0f, {0, -9}, {0, -2}, {-2.3f, -2}, {-4.6f, -2}, {-2.3f, 0.3f}},
      // Landing east: the final runs west, the circle (left of the landing) lies north of it.
      {"east", 90.0f, {-1, -10}, {-8, -10}, {-8, -12.3f}, {-8, -14.6f}, {-10.3f, -12.3f}},
  };
  for (const approach_case& c : cases) {
    SCOPED_TRACE(c.name);
    const orb_approach_struct a = ORB_approach(0.0f, -10.0f * nm_, c.psi, nm_);
    const std::pair<orb_vec_struct, const float*> pts[] = {
        {a.T, c.T}, {a.F, c.F}, {a.M, c.M}, {a.H1, c.H1}, {a.H2, c.H2}};
    for (const auto& [got, want] : pts) {
      EXPECT_NEAR(got.x / nm_, want[0], 1e-3f);
      EXPECT_NEAR(got.z / nm_, want[1], 1e-3f);
    }
    // Invariants of the shape: both fixes on the circle, the final 7 nm long.
    EXPECT_NEAR(dist(a.H1, a.M), a.R, 0.5f);
    EXPECT_NEAR(dist(a.H2, a.M), a.R, 0.5f);
    EXPECT_NEAR(dist(a.F, a.M), a.R, 0.5f);
    EXPECT_NEAR(dist(a.F, a.T) / nm_, 7.0f, 1e-4f);
  }
}

TEST_F(ShuttleGuidanceTest, MapScaleFitsTheApproachAndNeverZoomsCloserThanTenMiles) {
  struct scale_case {
    const char* name;
    float target_x_nm, target_z_nm, psi_rwy, heading;
  } cases[] = {
      {"500 nm ahead", 0, -500, 0, 0},
      {"500 nm abeam right", 500, 0, 90, 0},
      {"500 nm behind, turned", -300, 400, 210, 45},
      {"close in", 0, -8.5f, 0, 0},
      {"at the final point", 0, -7.0f, 0, 0},
  };
  for (const scale_case& c : cases) {
    SCOPED_TRACE(c.name);
    const orb_approach_struct a =
        ORB_approach(c.target_x_nm * nm_, c.target_z_nm * nm_, c.psi_rwy, 0.0f);
    const float h = c.heading * con.degtorad;
    const float sp = std::sin(h), cp = std::cos(h);
    const float scale = ORB_map_scale(a, sp, cp);
    EXPECT_LE(scale * nm_, 25.0f + 1e-3f);
    for (orb_vec_struct p : {a.T, a.F}) {
      const orb_pix_struct s = ORB_map_point(ORB_heading_up(p, sp, cp), scale);
      EXPECT_LE(std::fabs(s.x), 115.0f + 1e-2f);
      EXPECT_LE(s.y, 250.0f - 115.0f + 1e-2f);  // at most 250 pixels ahead of the aircraft
    }
  }
  // Far out the approach fills the map: some point touches a limit.
  const orb_approach_struct far = ORB_approach(0.0f, -500.0f * nm_, 0.0f, 0.0f);
  const float s = ORB_map_scale(far, 0.0f, 1.0f);
  EXPECT_NEAR(ORB_map_point(ORB_heading_up(far.T, 0.0f, 1.0f), s).y, 135.0f, 0.01f);
}

TEST_F(ShuttleGuidanceTest, FixesPassInOrderAndTheCourseFollowsTheNextPoint) {
  // Runway landing north, touchdown 9 nm north (target 10 nm, half length 1 nm) of the origin;
  // the aircraft is placed by moving the whole approach.
  const orb_approach_struct base = ORB_approach(0.0f, -10.0f * nm_, 0.0f, nm_);
  auto seen_from = [&](orb_vec_struct at) {
    orb_approach_struct a = base;
    for (orb_vec_struct* p : {&a.T, &a.F, &a.M, &a.H1, &a.H2}) {
      p->x -= at.x;
      p->z -= at.z;
    }
    return a;
  };
  const float R2 = 2.3f * std::sqrt(2.0f);  // each leg round the circle, nm
  struct fix_case {
    const char* name;
    orb_vec_struct at;  // aircraft, nm from the origin
    orb_fixes_struct want;
    const char* next;  // the point the course goes to
    float dis_nm;      // hand value
  } cases[] = {
      // 20 nm south: H1 is at (-4.6, -2) from the origin, 18 nm north and 4.6 west.
      {"far out", {0, 20}, {0, 0, 0}, "H1", std::hypot(4.6f, 22.0f) + 2 * R2 + 7},
      {"near H1", {-4.6f, -1.5f}, {1, 0, 0}, "H2", std::hypot(2.3f, 1.8f) + R2 + 7},
      {"near H2", {-2.3f, 0.8f}, {1, 1, 0}, "F", std::hypot(2.3f, 2.8f) + 7},
      // Straight in to F without flying the circle: all three count as passed.
      {"near F", {0.0f, -1.2f}, {1, 1, 1}, "T", 7.8f},
  };
  for (const fix_case& c : cases) {
    SCOPED_TRACE(c.name);
    const orb_approach_struct a = seen_from({c.at.x * nm_, c.at.z * nm_});
    orb_fixes_struct f;
    ORB_pass_fixes(a, &f);
    EXPECT_EQ(f.hac1, c.want.hac1);
    EXPECT_EQ(f.hac2, c.want.hac2);
    EXPECT_EQ(f.final_app, c.want.final_app);
    const std::string next = c.next;
    const orb_vec_struct want_next = next == "H1"   ? a.H1
                                     : next == "H2" ? a.H2
                                     : next == "F"  ? a.F
                                                    : a.T;
    const orb_vec_struct n = ORB_next_point(a, f);
    EXPECT_FLOAT_EQ(n.x, want_next.x);
    EXPECT_FLOAT_EQ(n.z, want_next.z);
    EXPECT_NEAR(ORB_dis_nm(a, f), c.dis_nm, 2e-3f);
  }
  // Once passed, a flag stays although the aircraft is far away again.
  orb_fixes_struct f{1, 1, 1};
  ORB_pass_fixes(seen_from({0, 30 * nm_}), &f);
  EXPECT_EQ(f.hac1 + f.hac2 + f.final_app, 3);
  // All passed: the straight distance to touchdown, 39 nm.
  EXPECT_NEAR(ORB_dis_nm(seen_from({0, 30 * nm_}), f), 39.0f, 2e-3f);
}

TEST_F(ShuttleGuidanceTest, CourseIsMagneticBearing) {
  struct course_case {
    float x, z, var, want;
  } cases[] = {
      {0, -1000, 10, 10},   // due north
      {1000, 0, 10, 100},   // due east
      {0, 1000, 0, 180},    // due south
      {-1000, 0, -5, -95},  // due west, as the bearing gives it (not brought into 0..360)
  };
  for (const course_case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_NEAR(ORB_course_mag({c.x, c.z}, c.var), c.want, 1e-3f);
  }
}

TEST_F(ShuttleGuidanceTest, PredictorsFollowAStepWithAOneSecondLag) {
  // A step to 100 m/s east and 2 m/s^2 north: the 20 s predictor heads for 2000 m east and
  // 400 m north (z -400), the 60 s one for 6000 m and 3600 m. The blend is a first-order lag of
  // time constant 1 s: after 2 s about e^-2 of the step is left, at every flight-model period.
  for (float dt : {0.001f, 0.05f, 0.08f}) {
    SCOPED_TRACE(dt);
    float pred[3][2] = {};
    const int steps = static_cast<int>(std::lround(2.0f / dt));
    for (int i = 0; i < steps; ++i) ORB_predict_step(pred, 100.0f, 0.0f, 0.0f, -2.0f, dt);
    const float want[3][2] = {{2000, -400}, {4000, -1600}, {6000, -3600}};
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 2; ++j) {
        const float left = 1.0f - pred[k][j] / want[k][j];
        EXPECT_GT(left, 0.12f);
        EXPECT_LT(left, 0.14f);
      }
  }
}

TEST_F(ShuttleGuidanceTest, TenthsTextsKeepTheirPlaces) {
  struct text_case {
    float v;
    int whole;
    const char* want;
  } cases[] = {
      {-0.05f, 1, "0.0"},  // shows no digit: no sign
      {12.3f, 1, "2.3"},   // one digit before the point
      {-1.5f, 1, "-1.5"},    {12.34f, 4, "0012.3"},
      {-0.04f, 4, "0000.0"}, {-123.45f, 4, "-0123.4"},
      {1e30f, 4, "9999.9"},  // held, not overflowed
      {kNan, 1, " . "},      {std::numeric_limits<float>::infinity(), 4, "    . "},
  };
  for (const text_case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(ORB_tenths_text(c.v, c.whole), c.want);
  }
}

TEST_F(ShuttleGuidanceTest, PagesFollowTheDistanceToGo) {
  struct page_case {
    float dis;
    int page;
    const char* tab;
  } cases[] = {
      {2000, 0, "ET1"}, {1100, 0, "ET1"}, {1000, 1, "ET2"}, {500, 2, "ET3"},
      {200, 3, "ET4"},  {100, 4, "ET5"},  {30, 5, "VS1"},   {15.9f, 6, "VS2"},
      {3, 6, "VS2"},    {0, 6, "VS2"},    {9000, 0, "ET1"},
  };
  for (const page_case& c : cases) {
    SCOPED_TRACE(c.dis);
    EXPECT_EQ(ORB_page(c.dis), c.page);
    EXPECT_STREQ(ORB_page_tab(ORB_page(c.dis)), c.tab);
  }
}

TEST_F(ShuttleGuidanceTest, DistanceAxisWidensTheEndOfEachPage) {
  struct x_case {
    int page;
    float dis, want;
  } cases[] = {
      {0, 3000, 138.0f * std::sqrt(1900.0f / 3953.0f) - 47.0f},
      {0, 5053, 91},
      {0, 1100, -47},
      {0, 7000, 121.6f},  // beyond the page start: right of the box's edge at 111
      {0, 6000, 106.6f},
      {5, 38, 138.0f * std::pow(0.5f, 0.75f) - 47.0f},
      {6, 4, -47},
      {6, 2, -47},  // past the runway's end: the left side, not a NaN
      {6, 0, -47},
      {6, kNan, -47},
      {7, 10, 0},  // no such page
      {-1, 10, 0},
  };
  for (const x_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.page << " " << c.dis);
    EXPECT_NEAR(ORB_page_x(c.page, c.dis), c.want, 0.05f);
  }
}

TEST_F(ShuttleGuidanceTest, EntryPlotPutsANominalOrbiterOnTheLine) {
  struct plot_case {
    const char* name;
    int page;
    float dis, vel, alt;
    float y_o_lo, y_o_hi;  // where y_o must lie
    float rho;             // ratio, when checked (<0: not checked)
  } cases[] = {
      // At the page's start and end points on the nominal profile the ratio is 1.
      {"page 0 start", 0, 5053, 25725, 400000, 77.9f, 78.1f, 1.0f},
      {"page 0 end", 0, 1100, 19000, 199450, -78.1f, -77.9f, 1.0f},
      // Faster than the page's top: not held on a velocity page.
      {"page 1 fast", 1, 800, 30000, 199450, 98.0f, 1e9f, -1},
      // Altitude pages hold the symbol within the page's range.
      {"VS1 high", 5, 30, 500, 1e6f, 78.0f, 78.0f, -1},
      {"VS2 below ground", 6, 10, 300, -5000, -78.0f, -78.0f, -1},
  };
  for (const plot_case& c : cases) {
    SCOPED_TRACE(c.name);
    const float enr = c.vel * c.vel / 64.34f + c.alt;
    const orb_entry_plot_struct p = ORB_entry_plot(c.page, c.dis, c.vel, c.alt, enr);
    EXPECT_GE(p.y_o, c.y_o_lo);
    EXPECT_LE(p.y_o, c.y_o_hi);
    EXPECT_FLOAT_EQ(p.x_lo, -47.0f);
    EXPECT_FLOAT_EQ(p.x_hi, 91.0f);
    if (c.rho >= 0.0f) EXPECT_NEAR(p.rho, c.rho, 1e-3f);
  }
}

TEST_F(ShuttleGuidanceTest, GuidanceValues) {
  struct bank_case {
    float rho, want;
  } banks[] = {{1.0f, 30}, {0.96f, 0}, {0.97f, 0}, {1.05f, 80}, {2.0f, 80}, {kNan, 0}};
  for (const bank_case& c : banks) {
    SCOPED_TRACE(c.rho);
    EXPECT_NEAR(ORB_bank_deg(c.rho), c.want, 1e-3f);
  }
  // The bank side holds between 88 and 92.
  struct side_step {
    float course;
    int want;
  } sides[] = {{91, 0}, {95, 2}, {91, 2}, {89, 2}, {87, 0}, {90, 0}};
  int dir = 0;
  for (const side_step& s : sides) {
    SCOPED_TRACE(s.course);
    dir = ORB_roll_dir(dir, s.course);
    EXPECT_EQ(dir, s.want);
  }
  // 12,000 ft/s: 0.0041 x 12000 = 49.2, 1.0907e-7 x 1.44e8 = 15.706, + 4.177.
  EXPECT_NEAR(ORB_alpha_desired(12000.0f), 49.2f - 15.70608f + 4.177f, 1e-3f);
  EXPECT_FLOAT_EQ(ORB_alpha_desired(14000.0f), 40.0f);
  EXPECT_FLOAT_EQ(ORB_decel_desired(12000.0f), 33.0f);
  // The deceleration schedule is continuous: each breakpoint reached from both sides.
  for (float v : {2500.0f, 10500.0f, 15000.0f, 22000.0f, 25000.0f, 26000.0f}) {
    SCOPED_TRACE(v);
    EXPECT_NEAR(ORB_decel_desired(v - 0.01f), ORB_decel_desired(v), 2e-3f);
  }
  EXPECT_FLOAT_EQ(ORB_decel_desired(1000.0f), 20.5f);
  EXPECT_FLOAT_EQ(ORB_decel_desired(30000.0f), 5.0f);
  struct energy_case {
    float dE, want;
  } energies[] = {{-4000, -40}, {-9000, -40}, {-100, -1}, {0, 0}, {4000, 20}, {20000, 40}};
  for (const energy_case& c : energies) {
    SCOPED_TRACE(c.dE);
    EXPECT_FLOAT_EQ(ORB_energy_offset(c.dE), c.want);
  }
}

}  // namespace
