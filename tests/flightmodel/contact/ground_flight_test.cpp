// The ground stage in the harness: the generated trainer at its maximum mass and a four-wheel
// cart on a paved runway lying on a land tile, at sea level, calm and dry, engine stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/rwy_geo_struct.h"
#include "flightmodel/contact/contact_point.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/flight/fixture_gliders.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

constexpr float kGrPeriod = 0.02f;
inline const char* const kGrCart = "Aircraft/Fixture/Cart.acf";
// Where the tests start: the runway's middle, on the seams of its sections and of the tile's
// cells, which the scan below shows to be smooth.
constexpr double kGrStartZ = 0.0;

class GroundFlightTest : public runway_fixture::AirportKeepingTest {
 protected:
  // A land tile with a 2 km paved runway along z through the origin, heading north, sloping by
  // `slope` (rise per metre northwards), 0 m high at the origin.
  static void build_scene(float slope = 0.0f) {
    terrain_tile_def land;
    land.height = TERRAIN_plane(0.0f, 0.0f, -slope);
    TERRAIN_build_tile(land);
    terrain_runway_def rwy;
    rwy.y0 = -slope * rwy.z0;
    rwy.slope = slope;
    rwy.sections = TERRAIN_built_sections(std::fabs(rwy.z1 - rwy.z0), rwy.width);
    TERRAIN_add_airport({rwy});
  }
  void start_trainer_on_runway(float slope = 0.0f, float raise = 0.0f) {
    start_trainer();
    build_scene(slope);
    FLIGHT_fill_to_max_mass();
    harness->place_on_ground(0.0, kGrStartZ, 0.0f, raise);
  }
  void start_cart_on_runway() {
    start();
    ASSERT_TRUE(FIXTURE_write_cart(kGrCart));
    ASSERT_EQ(harness->load(kGrCart), 1);
    build_scene();
    harness->place_on_ground(0.0, kGrStartZ, 0.0f);
  }
  // Rolling north at `speed` with every wheel turning freely.
  static void roll_north(float speed) {
    flt_struct& f = flt[0];
    f.vx = 0.0f, f.vz = -speed;
    for (int g = 0; g < FLT_GEAR_COUNT; ++g)
      if (veh[0].gear[g].gear_type != 0)
        f.gear[g].tire_omega = speed / std::max(veh[0].gear[g].tire_radius, 0.01f);
  }
  static float speed() { return std::hypot(flt[0].vx, flt[0].vz); }
  static int wheels_down() {
    int n = 0;
    for (int g = 0; g < FLT_GEAR_COUNT; ++g) n += fm_pass.down[g] ? 1 : 0;
    return n;
  }
};

// The runway, laid on the land's plane as the runway build cuts it, agrees with the land within a
// tenth of a millimetre everywhere along it: on the centre line and near both edges, every 5 cm,
// level and on a 2-degree slope. (Taking the strip's unit normal for slopes would leave the far
// end of each 40 m segment 0.85 mm off on the slope.)
TEST_F(GroundFlightTest, RunwayAndLandAgreeAlongTheRunway) {
  start_trainer();
  for (const float slope : {0.0f, -std::tan(2.0f * 0.017453292f)}) {
    SCOPED_TRACE(slope);
    build_scene(slope);
    float worst = 0.0f;
    int off_runway = 0;
    for (const float x : {-18.0f, 0.0f, 18.0f})
      for (int i = -19990; i <= 19990; ++i) {
        const float z = 0.05f * static_cast<float>(i);
        env.over_rwy_this = 0;
        const float y = return_terrain_y(x, z, 0);
        off_runway += env.over_rwy_this ? 0 : 1;
        worst = std::max(worst, std::fabs(y - -slope * z));
      }
    EXPECT_EQ(off_runway, 0);
    EXPECT_LT(worst, 1e-4f);
    RecordProperty(slope == 0.0f ? "level_worst_m" : "slope_worst_m", std::to_string(worst));
  }
}

// The springs of the loaded trainer carry its maximum weight at their static deflection.
TEST_F(GroundFlightTest, TrainerRestsOnItsGearWithTheStaticShares) {
  start_trainer_on_runway(0.0f, 0.3f);
  const veh_struct& v = veh[0];
  float carried = 0.0f;
  for (int g = 0; g < 3; ++g) carried += v.gear[g].stat_def * v.gear[g].scon;
  EXPECT_NEAR(carried, v.m_max * con.g, 0.02f * v.m_max * con.g);
  EXPECT_NEAR(flt[0].m_total, v.m_max, 1.0f);

  harness->run(250);
  const flt_struct& f = flt[0];
  EXPECT_LT(std::fabs(f.vy), 0.01f);
  EXPECT_LT(std::fabs(f.Q), 0.1f);
  EXPECT_EQ(wheels_down(), 3);
  EXPECT_EQ(f.onground_any, 1);
  EXPECT_EQ(f.onground_all, 1);
  EXPECT_NEAR(f.the, v.the_eqlbm, 1.0f);
  // The nose tyre carries its lever's share about the centre of gravity, the mains the rest.
  const float weight = f.m_total * con.g;
  const float z_nose = v.gear[0].z_nodef, z_main = v.gear[1].z_nodef;
  const float nose_share = weight * z_main / (z_main - z_nose);
  EXPECT_NEAR(f.gear[0].tire_vrt_frc_veh, nose_share, 0.05f * nose_share);
  const float main_share = 0.5f * (weight - nose_share);
  EXPECT_NEAR(f.gear[1].tire_vrt_frc_veh, main_share, 0.05f * main_share);
  EXPECT_NEAR(f.gear[2].tire_vrt_frc_veh, main_share, 0.05f * main_share);
}

TEST_F(GroundFlightTest, ParkingBrakeHoldsOnLevelGround) {
  start_trainer_on_runway();
  const double x0 = flt[0].dob_x, z0 = flt[0].dob_z;
  harness->run(60 * 50);
  EXPECT_LT(std::hypot(flt[0].dob_x - x0, flt[0].dob_z - z0), 0.1);
}

// Below the brakes' reference wheel speed W they hold in proportion to it: a slow creep. It does
// not accelerate after the first 2 s: it never passes the speed at which the held main wheels
// balance the slope (radius x W x sin 2 degrees, the whole weight on two wheels braked with the
// full torque at W), and it gains nothing to speak of over the last 2 s.
TEST_F(GroundFlightTest, ParkingBrakeCreepsSlowlyDownASlope) {
  const float slope = 2.0f * 0.017453292f;
  start_trainer_on_runway(-std::tan(slope));
  float highest = 0.0f, at_18 = 0.0f;
  harness->run(20 * 50, {}, kGrPeriod, [&](int frame, const flt_struct& f) {
    const float v = std::hypot(f.vx, f.vz);
    if (frame >= 100) highest = std::max(highest, v);
    if (frame == 18 * 50 - 1) at_18 = v;
  });
  const float balance =
      veh[0].gear[1].tire_radius * GROUND_brake_ref_speed(kGrPeriod) * std::sin(slope);
  EXPECT_LT(highest, 0.05f);
  EXPECT_LE(highest, balance + 0.0005f);
  EXPECT_GT(speed(), 0.005f);
  EXPECT_LT(speed() - at_18, 0.001f);
  EXPECT_LT(flt[0].dob_z, kGrStartZ);  // downhill is north
  RecordProperty("creep_mps", std::to_string(speed()));
}

// The cart, every wheel braked by the parking brake, from 20 m/s to 2 m/s: the mean deceleration
// between the two crossings, and that of every whole second between them, lies between the
// tyres' kinetic and static limits (0.7 and 1.0 x brake_co x g; a hundredth below the kinetic one
// for the little weight the pitching cart takes off its wheels, the small body drag on top of the
// static one). Which limit it meets depends on the tyres' slide memory when the roll begins: placed
// and rolling at once, each wheel stays at its rolling speed and grips; after a second at rest on
// its brakes, the anti-skid holds each wheel a little slow and it slides. Once stopped, it stays.
void gr_expect_cart_brakes_in_band(flight_harness_class& harness, int settle_frames,
                                   const char* name) {
  SCOPED_TRACE(name);
  harness.run(settle_frames);
  flt_struct& f = flt[0];
  f.vx = 0.0f, f.vz = -20.0f;
  for (int g = 0; g < 4; ++g) f.gear[g].tire_omega = 20.0f / veh[0].gear[g].tire_radius;
  std::vector<float> speeds{20.0f};
  harness.run(15 * 50, {}, kGrPeriod, [&](int, const flt_struct& s) {
    speeds.push_back(std::hypot(s.vx, s.vz));
  });
  size_t k = 1;
  while (k < speeds.size() && speeds[k] >= 2.0f) ++k;
  ASSERT_LT(k, speeds.size());
  const float t_stop =
      (static_cast<float>(k - 1) + (speeds[k - 1] - 2.0f) / (speeds[k - 1] - speeds[k])) *
      kGrPeriod;
  const float mu_g = veh[0].brake_co * con.g;
  const float lo = 0.99f * 0.7f * mu_g, hi = mu_g + 0.3f;
  const float mean = 18.0f / t_stop;
  EXPECT_GE(mean, lo);
  EXPECT_LE(mean, hi);
  for (size_t a = 0; a + 50 < k; a += 50) {
    SCOPED_TRACE(testing::Message() << "second " << a / 50);
    const float each = (speeds[a] - speeds[a + 50]) / (50 * kGrPeriod);
    EXPECT_GE(each, lo);
    EXPECT_LE(each, hi);
  }
  testing::Test::RecordProperty(std::string(name) + "_decel", std::to_string(mean));
  const double x0 = f.dob_x, z0 = f.dob_z;
  harness.run(5 * 50);
  EXPECT_LT(std::hypot(f.vx, f.vz), 0.01f);
  EXPECT_LT(std::hypot(f.dob_x - x0, f.dob_z - z0), 0.05);
}

TEST_F(GroundFlightTest, CartBrakesBetweenTheKineticAndTheStaticLimit) {
  start_cart_on_runway();
  gr_expect_cart_brakes_in_band(*harness, 0, "rolling at once");
}

TEST_F(GroundFlightTest, CartBrakesBetweenTheLimitsAfterStandingOnItsBrakes) {
  start_cart_on_runway();
  gr_expect_cart_brakes_in_band(*harness, 50, "after standing");
}

// The wheels lock and release at a spin of a few rad/s, where the brakes hold in proportion to
// the spin: the stop must not hang on how the first braked pass happens to fall, so the roll
// starts after several lengths of standing on the brakes.
TEST_F(GroundFlightTest, TrainerWithEveryBrakeStopsStraightWithin100Metres) {
  for (const int standing : {0, 1, 5, 25, 50}) {
    SCOPED_TRACE(testing::Message() << standing << " frames standing");
    harness.reset();  // one harness at a time: a second one's load writes to the first's log
    start_trainer_on_runway();
    *FM_settings().l_brake_add = 1.0f;
    *FM_settings().r_brake_add = 1.0f;
    for (int i = 0; i < standing; ++i) harness->frame(kGrPeriod);
    const float psi0 = flt[0].psi;
    roll_north(20.0f);
    const double z0 = flt[0].dob_z;
    float worst_pitch = 0.0f;
    harness->run(15 * 50, {}, kGrPeriod, [&](int, const flt_struct& f) {
      worst_pitch = std::max(worst_pitch, std::fabs(f.the - veh[0].the_eqlbm));
    });
    EXPECT_LT(speed(), 0.05f);
    EXPECT_LT(z0 - flt[0].dob_z, 100.0);
    EXPECT_LT(std::fabs(std::remainder(flt[0].psi - psi0, 360.0f)), 2.0f);
    EXPECT_LT(worst_pitch, 3.0f);
  }
}

// Least-squares circle through (x, z) points: the radius of x2 + z2 + D x + E z + F = 0.
double gr_fit_circle_radius(const std::vector<std::pair<double, double>>& pts) {
  double a[3][4] = {};
  for (const auto& [x, z] : pts) {
    const double row[3] = {x, z, 1.0}, rhs = -(x * x + z * z);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) a[i][j] += row[i] * row[j];
      a[i][3] += row[i] * rhs;
    }
  }
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      if (r != c) {
        const double k = a[r][c] / a[c][c];
        for (int j = c; j < 4; ++j) a[r][j] -= k * a[c][j];
      }
  const double d = a[0][3] / a[0][0], e = a[1][3] / a[1][1], f = a[2][3] / a[2][2];
  return std::sqrt(0.25 * (d * d + e * e) - f);
}

// Coasting with full roll input, the main-gear midpoint runs on the circle the steering geometry
// gives: wheelbase / tan 30 degrees. The coast starts as the turn runs once it has built up: nose
// wheel at 30 degrees, yaw rate and sideslip those of the circle, wheels rolling. (Snapped over
// from a straight roll instead, the nose tyre slides sideways at full friction until the yaw rate
// has built up against the trainer's yaw inertia, which costs more than half the speed: from
// 3 m/s it stops after about 69 degrees.)
TEST_F(GroundFlightTest, FullRollInputTurnsOnTheSteeringCircle) {
  start_trainer_on_runway();
  *FM_settings().parkbrake = 0.0f;
  mnw.YK_roll = 1.0f;
  harness->frame(kGrPeriod);
  const veh_struct& v = veh[0];
  flt_struct& f0 = flt[0];
  ASSERT_FLOAT_EQ(f0.gear[0].tire_steer, 30.0f);
  const float z_main = v.gear[1].z_nodef;
  const double wheelbase = v.gear[1].z_nodef - v.gear[0].z_nodef;
  EXPECT_NEAR(wheelbase, 2.012, 0.01);
  const double circle = wheelbase / std::tan(30.0 * 0.017453292);
  // The main-gear midpoint rolls straight ahead at 3 m/s; everything else turns about the circle's
  // centre, on the main axle's line.
  const float u = 3.0f, r = static_cast<float>(u / circle);
  float wx = 0.0f, wy = 0.0f, wz = 0.0f;
  acf_to_wrl(f0, z_main * r, 0.0f, -u, &wx, &wy, &wz);
  f0.vx = wx, f0.vz = wz;
  f0.Rrad = r, f0.R = r * con.radtodeg;
  for (int g = 0; g < 3; ++g) {
    const veh_gear_struct& vg = v.gear[g];
    const float along = std::hypot(u * (1.0f - vg.x_nodef / static_cast<float>(circle)),
                                   (z_main - vg.z_nodef) * r);
    f0.gear[g].tire_omega = along / vg.tire_radius;
  }
  auto main_mid = [&](const flt_struct& f) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    acf_to_wrl(f, 0.0f, 0.0f, z_main, &x, &y, &z);
    return std::make_pair(f.dob_x + x, f.dob_z + z);
  };
  std::vector<std::pair<double, double>> track{main_mid(f0)};
  float turned = 0.0f, psi_last = f0.psi, v_end = 0.0f;
  harness->run(
      10 * 50, [](int, flt_struct&) { mnw.YK_roll = 1.0f; }, kGrPeriod,
      [&](int, const flt_struct& f) {
        if (turned >= 90.0f) return;
        turned += std::fabs(std::remainder(f.psi - psi_last, 360.0f));
        psi_last = f.psi;
        track.push_back(main_mid(f));
        v_end = speed();
      });
  mnw.YK_roll = 0.0f;
  ASSERT_GE(turned, 90.0f);
  const double radius = gr_fit_circle_radius(track);
  EXPECT_NEAR(radius, circle, 0.1 * 3.49);
  // Rolling resistance and the tyres' small side slip slow it; it keeps most of its speed.
  EXPECT_LT(v_end, 3.0f);
  EXPECT_GT(v_end, 2.0f);
  RecordProperty("radius_m", std::to_string(radius));
  RecordProperty("v_end", std::to_string(v_end));
}

// The wheel snapped over from a straight roll: the script brings the speed up from a walk to
// 3 m/s over the first second and holds it there, as the engine would at taxi power. The nose
// tyre's grip builds the yaw rate up over the first quarter turn; from the second on the trainer
// runs on the steering circle.
TEST_F(GroundFlightTest, SnappedWheelSettlesOnTheSteeringCircle) {
  start_trainer_on_runway();
  *FM_settings().parkbrake = 0.0f;
  harness->frame(kGrPeriod);
  roll_north(0.5f);
  const veh_struct& v = veh[0];
  const float z_main = v.gear[1].z_nodef;
  auto main_mid = [&](const flt_struct& f, double* x, double* z) {
    float wx = 0.0f, wy = 0.0f, wz = 0.0f;
    acf_to_wrl(f, 0.0f, 0.0f, z_main, &wx, &wy, &wz);
    *x = f.dob_x + wx, *z = f.dob_z + wz;
  };
  double px = 0.0, pz = 0.0;
  main_mid(flt[0], &px, &pz);
  double path = 0.0;
  float turned = 0.0f, psi_last = flt[0].psi;
  harness->run(
      10 * 50,
      [](int frame, flt_struct& f) {
        mnw.YK_roll = 1.0f;
        const float target = std::min(3.0f, 0.5f + 2.5f * static_cast<float>(frame) / 50.0f);
        const float v_now = std::hypot(f.vx, f.vz);
        if (v_now > 0.1f) f.vx *= target / v_now, f.vz *= target / v_now;
      },
      kGrPeriod,
      [&](int, const flt_struct& f) {
        double x = 0.0, z = 0.0;
        main_mid(f, &x, &z);
        const float step = std::remainder(f.psi - psi_last, 360.0f);
        psi_last = f.psi;
        if (turned >= 90.0f && turned < 180.0f) path += std::hypot(x - px, z - pz);
        turned += std::fabs(step);
        px = x, pz = z;
      });
  mnw.YK_roll = 0.0f;
  ASSERT_GE(turned, 180.0f);
  const double wheelbase = v.gear[1].z_nodef - v.gear[0].z_nodef;
  EXPECT_NEAR(wheelbase, 2.012, 0.01);
  const double radius = path / (90.0 * 0.017453292);
  EXPECT_NEAR(radius, wheelbase / std::tan(30.0 * 0.017453292), 0.1 * 3.49);
}

// ---- the stage on its own, one call at a time ---------------------------------------------------

class GroundStageTest : public GroundFlightTest {
 protected:
  void SetUp() override {
    GroundFlightTest::SetUp();
    start_trainer_on_runway();
    harness->run(100);
    mnw.prd_FM = kGrPeriod;
  }
  static void stage() {
    flt_struct& f = flt[0];
    f.fside_gear_acf = f.fnrml_gear_acf = f.faxil_gear_acf = 0.0f;
    f.L = f.M = f.N = 0.0f;
    FS_contact();
  }
};

TEST_F(GroundStageTest, SteeringCases) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  struct row {
    const char* what;
    int pedals, nw_steering;
    float roll, yaw, z_nodef, omega, beta, steer;
  };
  const float z0 = v.gear[0].z_nodef;
  const row rows[] = {
      {"no pedals: the roll input", 0, 1, 0.5f, -1.0f, z0, 0.0f, 0.0f, 15.0f},
      {"pedals: the yaw input", 1, 1, -1.0f, 0.5f, z0, 0.0f, 0.0f, 15.0f},
      {"aft of the centre of gravity: the other way", 0, 1, 0.5f, 0.0f, 1.0f, 0.0f, 0.0f,
       -15.0f},
      {"above the cut-off wheel speed: 10 degrees", 0, 1, 0.5f, 0.0f, z0, 50.0f, 0.0f, 5.0f},
      {"steering off: castors with the sideslip", 0, 0, 0.5f, 0.0f, z0, 0.0f, 3.0f, -3.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    mnw.eq_ped_nobrk = r.pedals;
    *FM_settings().nw_steering = r.nw_steering;
    mnw.YK_roll = r.roll, mnw.YK_hdng = r.yaw;
    v.gear[0].z_nodef = r.z_nodef;
    f.gear[v.gear_steer_EN].tire_omega = r.omega;
    f.beta = r.beta;
    f.dob_y += 5.0;  // in the air: nothing but the steering moves the wheel
    stage();
    f.dob_y -= 5.0;
    EXPECT_NEAR(f.gear[0].tire_steer, r.steer, 1e-4f);
  }
  mnw.eq_ped_nobrk = 0;
  mnw.YK_roll = mnw.YK_hdng = 0.0f;
  v.gear[0].z_nodef = z0;
  EXPECT_EQ(v.gear_steer_EN, 0);
}

// Every wheel spinning at the brakes' reference speed: each torque is its brake share times
// the full torque of one of the braking wheels.
TEST_F(GroundStageTest, BrakeCases) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  const fm_settings_struct& s = FM_settings();
  const float ref = GROUND_brake_ref_speed(kGrPeriod);
  EXPECT_EQ(ref, 4.0f);
  struct row {
    const char* what;
    float park, left, right;
    int fail_left, fail_right, steering_mains, autobrake, level;
    float brake[3];  // share of each wheel
    int braking;     // wheels sharing the torque
  };
  const row rows[] = {
      {"released", 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, {0.001f, 0.001f, 0.001f}, 2},
      {"parking: the steering wheel keeps its base", 1.0f, 0, 0, 0, 0, 0, 0, 0,
       {0.001f, 1.001f, 1.001f}, 2},
      {"toe brakes by side", 0.0f, 1.0f, 0.5f, 0, 0, 0, 0, 0, {0.001f, 1.001f, 0.501f}, 2},
      {"failed left brakes", 1.0f, 1.0f, 1.0f, 1, 0, 0, 0, 0, {0.001f, 0.0f, 2.001f}, 2},
      {"failed right brakes", 1.0f, 1.0f, 1.0f, 0, 1, 0, 0, 0, {0.001f, 2.001f, 0.0f}, 2},
      {"no wheel without steering: shared as by one", 1.0f, 0, 0, 0, 0, 1, 0, 0,
       {0.001f, 0.001f, 0.001f}, 1},
      {"auto-brake level 1 does nothing", 1.0f, 0, 0, 0, 0, 0, 1, 1, {0.001f, 1.001f, 1.001f}, 2},
  };
  const float x1 = v.gear[1].x_nodef, x2 = v.gear[2].x_nodef;
  ASSERT_LT(x1, -0.05f);
  ASSERT_GT(x2, 0.05f);
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    *s.parkbrake = r.park, *s.l_brake_add = r.left, *s.r_brake_add = r.right;
    f.fail_stat[FAIL_BRAKES_L] = r.fail_left ? FLT_FAILED : 0;
    f.fail_stat[FAIL_BRAKES_R] = r.fail_right ? FLT_FAILED : 0;
    v.gear[1].steers = v.gear[2].steers = r.steering_mains;
    v.fbrk_on_td_EQ = r.autobrake;
    *s.auto_brake_lvl = r.level;
    fm_pass.braking_red = 0.0f;
    for (int g = 0; g < 3; ++g) f.gear[g].tire_omega = ref, f.gear[g].term_omega = ref;
    f.dob_y += 5.0;
    stage();
    f.dob_y -= 5.0;
    for (int g = 0; g < 3; ++g) {
      SCOPED_TRACE(g);
      const float full = -v.m_max * con.g / static_cast<float>(r.braking) * v.gear[g].tire_radius;
      EXPECT_NEAR(f.gear[g].tire_TRQ, full * r.brake[g], 1e-3f * std::fabs(full));
    }
  }
  v.gear[1].steers = v.gear[2].steers = 0;
  // The centre band: a main wheel moved onto the centre line gets no toe brake.
  *s.parkbrake = 0.0f, *s.l_brake_add = 1.0f, *s.r_brake_add = 1.0f;
  f.fail_stat[FAIL_BRAKES_L] = f.fail_stat[FAIL_BRAKES_R] = 0;
  v.gear[1].x_nodef = -0.04f;
  for (int g = 0; g < 3; ++g) f.gear[g].tire_omega = ref, f.gear[g].term_omega = ref;
  f.dob_y += 5.0;
  stage();
  f.dob_y -= 5.0;
  EXPECT_NEAR(f.gear[1].tire_TRQ / f.gear[2].tire_TRQ, 0.001f / 1.001f, 1e-5f);
  v.gear[1].x_nodef = x1;
  // Auto-brake: only with the parking brake above 0.99, fitted, levels 2 to 5.
  for (int level = 0; level <= 6; ++level)
    for (const float park : {0.98f, 1.0f}) {
      SCOPED_TRACE(testing::Message() << level << " " << park);
      *s.parkbrake = park, *s.l_brake_add = *s.r_brake_add = 0.0f;
      *s.auto_brake_lvl = level;
      v.fbrk_on_td_EQ = 1;
      fm_pass.braking_red = 0.0f;
      f.g_axil = 0.0f;  // no deceleration yet: the reduction goes negative, the brake full
      for (int g = 0; g < 3; ++g) f.gear[g].tire_omega = ref, f.gear[g].term_omega = ref;
      f.dob_y += 5.0;
      stage();
      f.dob_y -= 5.0;
      const bool acts = park > 0.99f && level >= 2 && level <= 5;
      EXPECT_EQ(fm_pass.braking_red != 0.0f, acts);
      const float full = -v.m_max * con.g / 2.0f * v.gear[1].tire_radius;
      EXPECT_NEAR(f.gear[1].tire_TRQ, full * (acts ? 1.0f : 0.001f + park), 1e-3f * -full);
    }
  v.fbrk_on_td_EQ = 0;
}

TEST(GroundFrictionTest, SurfaceTable) {
  struct row {
    int surf, code, aqua;
    float rco, bco, mco;
  };
  const float r = 0.02f, b = 0.5f;
  const row rows[] = {
      {0, 0, 0, r * 4, b * 0.75f, 0.8f},   {'s', 0, 0, r * 2, b * 0.75f, 0.2f},
      {'y', 0, 0, r * 2, b * 0.75f, 0.2f}, {'t', 0, 0, r * 4, b * 0.75f, 0.8f},
      {'z', 0, 0, r * 4, b * 0.75f, 0.8f}, {'u', 0, 0, r * 4, b * 0.75f, 0.8f},
      {'v', 0, 0, r, b * 0.75f, 0.4f},     {'q', 0, 0, r, b, 0.4f},
      {'q', 2, 0, r, b, 0.4f},             {'q', 2, 1, 0.01f, 0.01f, 0.4f},
      {'q', 1, 1, r, b, 0.4f},             {0, 2, 1, r * 4, b * 0.75f, 0.8f},
  };
  for (const row& w : rows) {
    SCOPED_TRACE(testing::Message() << w.surf << " " << w.code << " " << w.aqua);
    const ground_friction_struct f = GROUND_surface_friction(w.surf, w.code, r, b, w.aqua);
    EXPECT_FLOAT_EQ(f.rco, w.rco);
    EXPECT_FLOAT_EQ(f.bco, w.bco);
    EXPECT_FLOAT_EQ(f.mco, w.mco);
  }
  // Aquaplaning above the speed the tyre pressure gives: 1,000 kg on 0.1 m2 at g 10 is
  // sqrt(100,000) x 0.0116 = 3.67 m/s.
  EXPECT_EQ(GROUND_aquaplaning(1000.0f, 10.0f, 0.1f, 3.6f), 0);
  EXPECT_EQ(GROUND_aquaplaning(1000.0f, 10.0f, 0.1f, 3.7f), 1);
  EXPECT_EQ(GROUND_aquaplaning(1000.0f, 10.0f, 0.0f, 300.0f), 0);
}

// A blown tyre at wheel angle 0 (bump 0.85) touches higher up by radius x (0.8 - 0.34) x its
// share, so the aircraft sits lower by that much, and its friction grows by 0.85 x its share. Pressed 0.15 m into the ground, so that every
// tyre stays in contact.
TEST_F(GroundStageTest, BlownTyreSitsLowerByItsShare) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  EXPECT_FLOAT_EQ(GROUND_blown_bump(0.0f), 0.85f);
  struct row {
    int type;
    float share;
  };
  const row rows[] = {{2, 1.0f}, {3, 0.75f}, {4, 1.0f}, {5, 0.5f}, {6, 0.5f}, {7, 0.5f}};
  f.dob_y -= 0.15;
  stage();
  const float intact = f.gear[1].tire_vrt_def_veh;
  for (const row& r : rows) {
    SCOPED_TRACE(r.type);
    v.gear[1].gear_type = r.type;
    f.fail_stat[FAIL_TIRE + 1] = FLT_FAILED;
    fm_pass.wheel_rotation[1] = 0.0f;
    f.gear[1].term_omega = 0.0f;
    harness->clear_logs();
    mnw.cyc_out = 1;
    stage();
    mnw.cyc_out = 0;
    // Its friction (static at rest, as the cycle report gives it) grows by the bump.
    const std::string log = harness->cycle_log();
    const size_t at = log.find("fco_max        =", log.find("GROUND-CONTACT ON LAND GEAR 1:"));
    ASSERT_NE(at, std::string::npos);
    EXPECT_NEAR(std::stof(log.substr(at + 16, 10)), v.brake_co + 0.85f * r.share, 1e-4f);
    EXPECT_NEAR(intact - f.gear[1].tire_vrt_def_veh,
                v.gear[1].tire_radius * (0.8f - 0.4f * 0.85f) * r.share * f.cos_the * f.cos_phi,
                2e-4f);
    f.fail_stat[FAIL_TIRE + 1] = 0;
  }
  f.dob_y += 0.15;
  v.gear[1].gear_type = 2;
}

// Each frame ends with the reset of what the drawing pass found under the aircraft, the surface
// code among it; the next pass's friction is still the runway's, not soft ground's (static, at
// rest: brake_co).
TEST_F(GroundStageTest, RunwayFrictionAfterTheFramesReset) {
  reset_surface_findings();
  ASSERT_EQ(env.surf_tex, 0);
  harness->clear_logs();
  mnw.cyc_out = 1;
  stage();
  mnw.cyc_out = 0;
  const std::string log = harness->cycle_log();
  const size_t at = log.find("fco_max        =", log.find("GROUND-CONTACT ON LAND GEAR 1:"));
  ASSERT_NE(at, std::string::npos);
  EXPECT_NEAR(std::stof(log.substr(at + 16, 10)), veh[0].brake_co, 1e-4f);
  EXPECT_EQ(env.surf_tex, 'q');
}

TEST_F(GroundStageTest, OnGroundFlags) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  struct row {
    const char* what;
    int skids;
    float lift[3];  // m each wheel is raised
    float lower;    // m the aircraft is lowered
    float roll;     // deg
    int any, all;
    bool pushed;
  };
  const row rows[] = {
      {"all wheels down", 0, {0, 0, 0}, 0.0f, 0.0f, 1, 1, true},
      {"one main wheel lifted", 0, {0, 0, 1}, 0.0f, 0.0f, 1, 0, true},
      {"skids alone", 1, {0, 0, 0}, 0.0f, 0.0f, 1, 1, true},
      {"a lifted skid", 1, {0, 0, 1}, 0.0f, 0.0f, 1, 1, true},
      {"gear lifted, the fuselage on the ground", 0, {3, 3, 3}, 0.9f, 0.0f, 0, 0, true},
      {"gear lifted, a wing tip on the ground", 0, {3, 3, 3}, 0.0f, 40.0f, 0, 0, true},
      {"gear lifted, nothing on the ground", 0, {3, 3, 3}, 0.0f, 0.0f, 0, 0, false},
  };
  const float y0[3] = {v.gear[0].y_nodef, v.gear[1].y_nodef, v.gear[2].y_nodef};
  const float phi0 = f.phi;
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    for (int g = 0; g < 3; ++g) {
      v.gear[g].gear_type = r.skids ? 1 : 2;
      v.gear[g].y_nodef = y0[g] + r.lift[g];
    }
    f.phi = phi0 + r.roll;
    set_attitude_trig(f, con.degtorad);
    f.dob_y -= r.lower;
    stage();
    f.dob_y += r.lower;
    EXPECT_EQ(f.onground_any, r.any);
    EXPECT_EQ(f.onground_all, r.all);
    EXPECT_EQ(f.fnrml_gear_acf > 0.0f, r.pushed);
  }
  for (int g = 0; g < 3; ++g) v.gear[g].gear_type = 2, v.gear[g].y_nodef = y0[g];
  f.phi = phi0;
  set_attitude_trig(f, con.degtorad);
}

// Malformed and degenerate input: nothing that is not a number comes out.
TEST_F(GroundStageTest, DegenerateInputLeavesTheStateFinite) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  auto expect_finite = [&] {
    const float sums[] = {f.fside_gear_acf, f.fnrml_gear_acf, f.faxil_gear_acf, f.L, f.M, f.N};
    for (const float x : sums) { EXPECT_TRUE(std::isfinite(x)); }
    for (const flt_gear_struct& g : f.gear) {
      const float fields[] = {g.tire_TRQ,       g.tire_vrt_def_veh, g.tire_vrt_frc_veh,
                              g.tire_skid_rat,  g.tire_drag_dis,    g.tire_net_thrust,
                              g.tire_net_power, g.tire_omega,       g.tire_rot_deg,
                              g.term_omega,     g.tire_steer};
      for (const float x : fields) { EXPECT_TRUE(std::isfinite(x)); }
    }
  };
  // A pass of no length.
  mnw.prd_FM = 0.0f;
  stage();
  expect_finite();
  mnw.prd_FM = kGrPeriod;
  // A point that is not a number touches nothing.
  float steer = 0.0f;
  EXPECT_EQ(handle_contact_point(0, 60, 0, f.dob_x, f.vx, NAN, 0.0f, 0.4f, f.dob_y, f.vy, -1.0f,
                                 0.0f, 0.4f, 1e5f, &steer, f.dob_z, f.vz, 0.0f, 0.0f, 0.4f, 1e3f,
                                 0),
            0);
  expect_finite();
  // The smallest tyre with no inertia, a steering skid, an oversized body record.
  v.gear[1].tire_radius = 0.01f;
  v.gear[1].tire_mi = 0.0f;
  v.gear[0].gear_type = 1;
  v.part[56].r_dim = 30;
  v.part[56].s_dim = 25;
  roll_north(10.0f);
  for (int i = 0; i < 10; ++i) stage();
  expect_finite();
  EXPECT_EQ(f.gear[0].tire_omega, 0.0f);
}

}  // namespace
