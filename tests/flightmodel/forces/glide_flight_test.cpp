// Hands-off glides of the sailplane fixture and the generated trainer with its engine shut down:
// trim, steady glide, phugoid, short period, static stability and the response to the controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/msc_struct.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/support/flight/flight_trim.h"

namespace {

using aero_fixture::AeroTest;
using GlideFlightTest = AeroTest;

constexpr float kGfPeriod = 0.02f;
constexpr float kGfKnot = 0.514444f;  // m/s
constexpr float kGfG = 9.80665f;

flight_place_struct gf_glider_base() {
  flight_place_struct w;
  w.y = 1000.0;
  w.gear_handle = 0;
  return w;
}

flight_place_struct gf_trainer_base() {
  flight_place_struct w;
  w.y = 1000.0;
  w.throttle = 0.0f;
  w.mixture = 0.0f;
  return w;
}

int gf_frames(float seconds) { return static_cast<int>(std::lround(seconds / kGfPeriod)); }

// The trim at the speed of least glide angle on a 1 m/s grid.
flight_trim_struct gf_best_glide(flight_harness_class& h, float* speed) {
  flight_trim_struct best;
  for (int v = 22; v <= 36; ++v) {
    const flight_trim_struct t = FLIGHT_trim_glide(h, gf_glider_base(), static_cast<float>(v));
    EXPECT_TRUE(t.ok) << t.message;
    if (t.ok && (!best.ok || t.gamma > best.gamma)) {
      best = t;
      *speed = static_cast<float>(v);
    }
  }
  return best;
}

// Flies `frames` frames holding the trimmed pitch command and the other controls centred.
void gf_fly(flight_harness_class& h, int frames, float ptch,
            const flight_harness_class::sample_fn& sample) {
  h.run(
      frames,
      [ptch](int, flt_struct& f) {
        f.FC_ptch = ptch;
        f.FC_roll = f.FC_hdng = 0.0f;
      },
      kGfPeriod, sample);
}

// The phugoid after 5 kt are added along the trimmed path at `speed`: the crests of the airspeed
// give the period, which must lie within 15 % of pi·sqrt(2)·V/g, and the swing of the airspeed
// (highest less lowest) over each of three periods must not grow.
void gf_expect_phugoid(flight_harness_class& h, const flight_place_struct& base, float speed,
                       const flight_trim_struct& trim) {
  FLIGHT_place_trimmed(h, base, speed + 5.0f * kGfKnot, trim);
  const double textbook = M_PI * std::sqrt(2.0) * speed / kGfG;
  std::vector<float> v;
  h.run(
      gf_frames(static_cast<float>(3.6 * textbook)),
      [&](int, flt_struct& f) {
        f.FC_ptch = trim.FC_ptch;
        f.FC_roll = f.FC_hdng = 0.0f;
      },
      kGfPeriod, [&](int, const flt_struct& f) { v.push_back(f.AV_msc); });
  std::vector<size_t> crests;
  for (size_t i = 1; i + 1 < v.size(); ++i)
    if (v[i] > v[i - 1] && v[i] >= v[i + 1] && v[i] > speed) crests.push_back(i);
  ASSERT_GE(crests.size(), 2u);
  const double period = static_cast<double>(crests[1] - crests[0]) * kGfPeriod;
  EXPECT_NEAR(period, textbook, 0.15 * textbook);
  const size_t n = static_cast<size_t>(std::lround(period / kGfPeriod));
  ASSERT_LE(3 * n, v.size());
  float swing[3];
  for (size_t k = 0; k < 3; ++k) {
    const auto [lo, hi] = std::minmax_element(v.begin() + k * n, v.begin() + (k + 1) * n);
    swing[k] = *hi - *lo;
  }
  std::printf("phugoid at %.1f m/s: period %.2f s (textbook %.2f s), speed swings %.2f, %.2f, "
              "%.2f m/s\n",
              speed, period, textbook, swing[0], swing[1], swing[2]);
  EXPECT_LE(swing[1], swing[0]);
  EXPECT_LE(swing[2], swing[1]);
}

TEST_F(GlideFlightTest, SailplaneHoldsItsBestGlideHandsOff) {
  start_sailplane();
  float speed = 0.0f;
  const flight_trim_struct trim = gf_best_glide(*harness, &speed);
  ASSERT_TRUE(trim.ok);
  EXPECT_GT(trim.LD, 20.0f);
  FLIGHT_place_trimmed(*harness, gf_glider_base(), speed, trim);

  const int frames = gf_frames(60.0f);
  float worst_speed = 0.0f, worst_psi = 0.0f, worst_phi = 0.0f;
  double y_at_30 = 0.0, y_at_60 = 0.0;
  gf_fly(*harness, frames, trim.FC_ptch, [&](int i, const flt_struct& f) {
    worst_speed = std::max(worst_speed, std::fabs(f.AV_msc - speed));
    worst_psi = std::max(worst_psi, std::fabs(std::remainder(f.psi, 360.0f)));
    worst_phi = std::max(worst_phi, std::fabs(f.phi));
    if (i == frames / 2 - 1) y_at_30 = f.dob_y;
    if (i == frames - 1) y_at_60 = f.dob_y;
  });
  EXPECT_LT(worst_speed, 2.0f * kGfKnot);
  EXPECT_LT(worst_psi, 2.0f);
  EXPECT_LT(worst_phi, 2.0f);
  const double sink = (y_at_30 - y_at_60) / 30.0;
  const double polar_sink = speed * trim.CD / trim.CL;
  EXPECT_NEAR(sink, polar_sink, 0.1 * polar_sink);
}

TEST_F(GlideFlightTest, TrimBeyondTheStickSaysSoInsteadOfGivingNumbers) {
  start_sailplane();
  const flight_trim_struct t = FLIGHT_trim_glide(*harness, gf_glider_base(), 12.0f);
  EXPECT_FALSE(t.ok);
  EXPECT_FALSE(t.message.empty());
  for (float x : {t.the, t.gamma, t.alpha, t.FC_ptch, t.CL, t.CD, t.LD})
    EXPECT_TRUE(std::isfinite(x));
}

TEST_F(GlideFlightTest, SailplaneShortPeriodDampsWithinThreeSeconds) {
  start_sailplane();
  constexpr float speed = 32.0f;
  const flight_trim_struct trim = FLIGHT_trim_glide(*harness, gf_glider_base(), speed);
  ASSERT_TRUE(trim.ok) << trim.message;
  FLIGHT_place_trimmed(*harness, gf_glider_base(), speed, trim);
  msc.stab_ptch_test = 2;
  std::vector<float> q;
  gf_fly(*harness, gf_frames(3.0f), trim.FC_ptch,
         [&](int, const flt_struct& f) { q.push_back(std::fabs(f.Q)); });
  const auto peak = std::max_element(q.begin(), q.end());
  ASSERT_GT(*peak, 0.1f);
  const auto settled = std::find_if(peak, q.end(), [&](float x) { return x < 0.1f * *peak; });
  EXPECT_NE(settled, q.end()) << "first peak " << *peak << " deg/s, at 3 s " << q.back();
}

TEST_F(GlideFlightTest, SailplanePhugoidHasTheTextbookPeriodAndDoesNotGrow) {
  start_sailplane();
  constexpr float speed = 25.0f;
  const flight_trim_struct trim = FLIGHT_trim_glide(*harness, gf_glider_base(), speed);
  ASSERT_TRUE(trim.ok) << trim.message;
  gf_expect_phugoid(*harness, gf_glider_base(), speed, trim);
}

// Accelerations along and across the trimmed path (m/s2) and the pitch acceleration (deg/s2) of
// one frame of period 0 at `speed` along the trim's path with the trim's attitude shifted by
// `dthe` degrees.
struct gf_response_struct {
  double along, across, qdot;
};

gf_response_struct gf_response(flight_harness_class& h, const flight_trim_struct& trim,
                               float speed, float dthe) {
  flight_trim_struct t = trim;
  t.the += dthe;
  FLIGHT_place_trimmed(h, gf_glider_base(), speed, t);
  const double g = trim.gamma * M_PI / 180.0;
  const flt_struct& f = flt[0];
  return {f.ay * std::sin(g) - f.az * std::cos(g), f.ay * std::cos(g) + f.az * std::sin(g),
          f.Qdot};
}

// The phugoid rests on the speed derivatives: at a fixed angle of attack lift and drag grow with
// the square of the airspeed and the pitching moment does not change its balance. A force read
// at the wrong speed, a table chosen by speed or a value carried over from the previous pass
// shows here first.
TEST_F(GlideFlightTest, SailplaneSpeedDerivativesAtFixedAttitudeAreThoseOfDynamicPressure) {
  start_sailplane();
  constexpr float speed = 25.0f, dv = 1.0f, dthe = 0.5f;
  const flight_trim_struct trim = FLIGHT_trim_glide(*harness, gf_glider_base(), speed);
  ASSERT_TRUE(trim.ok) << trim.message;
  const gf_response_struct fast = gf_response(*harness, trim, speed + dv, 0.0f);
  const gf_response_struct slow = gf_response(*harness, trim, speed - dv, 0.0f);
  const gf_response_struct up = gf_response(*harness, trim, speed, dthe);
  const gf_response_struct down = gf_response(*harness, trim, speed, -dthe);

  // In the trimmed glide drag per unit mass is g·sin(-γ) and lift g·cos γ.
  const double g = trim.gamma * M_PI / 180.0;
  const double x_u = (fast.along - slow.along) / (2.0 * dv);
  const double z_u = (fast.across - slow.across) / (2.0 * dv);
  const double drag_u = 2.0 * kGfG * std::sin(g) / speed;
  const double lift_u = 2.0 * kGfG * std::cos(g) / speed;
  EXPECT_NEAR(x_u, drag_u, 0.02 * std::fabs(drag_u));
  EXPECT_NEAR(z_u, lift_u, 0.02 * lift_u);

  const double m_u = (fast.qdot - slow.qdot) / (2.0 * dv);      // deg/s2 per m/s
  const double m_alpha = (up.qdot - down.qdot) / (2.0 * dthe);  // deg/s2 per deg
  ASSERT_LT(m_alpha, 0.0);
  EXPECT_LT(std::fabs(m_u), 0.02 * std::fabs(m_alpha))
      << "a metre per second moves the balance like " << m_u / m_alpha << " deg of alpha";
}

struct gf_stability_case_struct {
  const char* name;
  bool trainer;
  float speed;  // m/s
};

class GlideStabilityTest : public AeroTest,
                           public ::testing::WithParamInterface<gf_stability_case_struct> {};

TEST_P(GlideStabilityTest, PitchAndHeadingTestsReportRestoringMoments) {
  const gf_stability_case_struct c = GetParam();
  if (c.trainer)
    start_trainer();
  else
    start_sailplane();
  if (HasFatalFailure()) return;
  const flight_place_struct base = c.trainer ? gf_trainer_base() : gf_glider_base();
  const flight_trim_struct trim = FLIGHT_trim_glide(*harness, base, c.speed);
  ASSERT_TRUE(trim.ok) << trim.message;
  if (c.trainer) {
    EXPECT_NEAR(trim.FC_ptch, 0.0f, 0.5f);
  }

  FLIGHT_place_trimmed(*harness, base, c.speed, trim);
  const float cm_trim = flt[0].C_m;
  msc.stab_ptch_test = 2;
  harness->frame(0.0f);
  EXPECT_LT(flt[0].C_m - cm_trim, 0.0f);
  EXPECT_EQ(msc.stab_ptch_test, 0);

  FLIGHT_place_trimmed(*harness, base, c.speed, trim);
  const float cn_trim = flt[0].C_n;
  msc.stab_hdng_test = 2;
  harness->frame(0.0f);
  EXPECT_GT(flt[0].C_n - cn_trim, 0.0f);
  EXPECT_NE(harness->cycle_log().find("Pitch stability derivative"), std::string::npos);
  EXPECT_NE(harness->cycle_log().find("Yaw  stability derivative"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Aircraft, GlideStabilityTest,
    ::testing::Values(gf_stability_case_struct{"sailplane", false, 32.0f},
                      gf_stability_case_struct{"trainer", true, 70.0f * kGfKnot}),
    [](const auto& info) { return std::string(info.param.name); });

class TrainerControlsTest : public AeroTest {
 protected:
  void SetUp() override {
    start_trainer();
    if (HasFatalFailure()) return;
    trim = FLIGHT_trim_glide(*harness, gf_trainer_base(), kSpeed);
    ASSERT_TRUE(trim.ok) << trim.message;
    FLIGHT_place_trimmed(*harness, gf_trainer_base(), kSpeed, trim);
    EXPECT_NEAR(flt[0].m_total, 929.9f, 0.5f);
  }
  static constexpr float kSpeed = 70.0f * kGfKnot;
  flight_trim_struct trim;
};

TEST_F(TrainerControlsTest, StickAndPedalsTurnTheAircraftTheRightWay) {
  struct gf_input_case_struct {
    const char* name;
    float roll, ptch, hdng;
  };
  const gf_input_case_struct cases[] = {{"full right stick", 1.0f, 0.0f, 0.0f},
                                        {"stick back 0.3", 0.0f, 0.3f, 0.0f},
                                        {"full right pedal", 0.0f, 0.0f, 1.0f}};
  for (const gf_input_case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    FLIGHT_place_trimmed(*harness, gf_trainer_base(), kSpeed, trim);
    float rate_at_half = 0.0f, phi_at_half = 0.0f;
    harness->run(
        gf_frames(1.0f),
        [&](int, flt_struct& f) {
          f.FC_roll = c.roll;
          f.FC_ptch = trim.FC_ptch + c.ptch;
          f.FC_hdng = c.hdng;
        },
        kGfPeriod,
        [&](int i, const flt_struct& f) {
          if (i != gf_frames(0.5f) - 1) return;
          rate_at_half = c.roll != 0.0f ? f.P : (c.ptch != 0.0f ? f.Q : f.R);
          phi_at_half = f.phi;
        });
    EXPECT_GT(rate_at_half, 0.0f);
    if (c.roll != 0.0f) {
      EXPECT_GT(phi_at_half, 0.0f);
      EXPECT_GT(flt[0].phi, phi_at_half);
    }
  }
}

// The trainer's phugoid at 70 kt, engine shut down: a second airframe with its own mass, inertia,
// tail and speed, so a fault that the sailplane's balance happens to hide still shows here.
TEST_F(TrainerControlsTest, PhugoidHasTheTextbookPeriodAndDoesNotGrow) {
  gf_expect_phugoid(*harness, gf_trainer_base(), kSpeed, trim);
}

TEST_F(TrainerControlsTest, FlapsTravelInTheirTimeAndRaiseLift) {
  const veh_struct& v = veh[0];
  const float cl_clean = flt[0].cl_overall;
  const int travel = std::max(1, static_cast<int>(std::ceil(std::max(v.flap_deftime, 0.01f) /
                                                           kGfPeriod - 1e-4f)));
  std::vector<float> handle;
  // A frame more than the travel time allows for the rounding of the sum of the steps.
  harness->run(
      travel + 1,
      [&](int, flt_struct& f) {
        f.FC_ptch = trim.FC_ptch;
        f.handle_rat_req = 1.0f;
      },
      kGfPeriod, [&](int, const flt_struct& f) { handle.push_back(f.handle_rat_act); });
  EXPECT_EQ(handle.back(), 1.0f);
  EXPECT_NEAR(handle[static_cast<size_t>(travel) - 1], 1.0f, 1e-5f);
  if (travel > 1) {
    EXPECT_LT(handle[static_cast<size_t>(travel) - 2], 1.0f);
  }
  EXPECT_FLOAT_EQ(flt[0].fla1_rat, 1.0f);
  EXPECT_FLOAT_EQ(flt[0].wing[9].fla1_def, v.fla1_dn[v.flap_detents]);

  // The same attitude and path with the flaps out.
  flight_place_struct flaps = gf_trainer_base();
  flaps.flap_handle = 1.0f;
  FLIGHT_place_trimmed(*harness, flaps, kSpeed, trim);
  EXPECT_GT(flt[0].cl_overall, cl_clean + 0.05f);
}

}  // namespace
