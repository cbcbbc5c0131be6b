// The trainer's take-off and climb at its maximum mass from a dry paved runway at sea level,
// standard day, calm, flaps up, flown by the scripted pilot: the ground roll, the track along
// the centre line, the climb rate between 500 and 1,500 ft against the powered trim's steady
// climb, no engine over its red line and every number finite. The figures are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/flight/flight_pilot.h"
#include "tests/support/flight/flight_trim.h"

namespace {

using runway_fixture::kPeriod;

// Compared with AV_sig_kts, the same equivalent airspeed that the climb hold and the trim use.
constexpr float kTcRotateKts = 50.0f;
constexpr float kTcRotatePitch = 8.0f;   // deg
constexpr float kTcClimbKts = 75.0f;
constexpr float kTcRunUpSeconds = 5.0f;  // full throttle against the brake before release
constexpr float kTcMaxSeconds = 360.0f;

class TakeoffClimbTest : public runway_fixture::TrainerRunwayTest {};

// One flight gives the measured climb rate, and a separate trim at the middle of the same height
// band gives the steady rate it must match.
TEST_F(TakeoffClimbTest, TrainerTakesOffAndClimbsAtMaximumMass) {
  load_trainer();
  stand_on_runway(flight_engine_start::running);
  const veh_struct& v = veh[0];
  const fm_settings_struct& s = FM_settings();
  flight_pilot_class pilot;
  // The line runs along x = 0, so the distance off it is later read straight from dob_x.
  pilot.hold_line(0.0, runway_fixture::kStartZ, 0.0f);
  pilot.hold_pitch(v.the_eqlbm);

  // Full throttle against the brake, then release.
  harness->run(static_cast<int>(kTcRunUpSeconds / kPeriod), [&](int, flt_struct& f) {
    f.engn[0].thro_ref = 1.0f;
    pilot.fly(f, kPeriod);
    // Set after pilot.fly so that the yoke stays centred whatever the pitch hold asks for; the
    // loop below does the same until rotation.
    f.FC_ptch = 0.0f;
  });
  *s.parkbrake = 0.0f;
  // Taken at brake release, so the ground roll leaves out any creep during the run-up.
  const double x0 = flt[0].dob_x, z0 = flt[0].dob_z;

  bool rotated = false, airborne_seen = false, climbing = false, done = false;
  double roll_m = 0.0, max_off_line = 0.0;
  // Below zero means the height has not been reached yet.
  double t_500 = -1.0, t_1500 = -1.0;
  float max_rpm = 0.0f;
  double sum_kts = 0.0, sum_rpm = 0.0, sum_beta = 0.0;
  int climb_frames = 0;
  std::string non_finite;
  const float ft = con.mtrstoft;
  const int max_frames = static_cast<int>(kTcMaxSeconds / kPeriod);
  int frame = 0;
  for (; frame < max_frames && !done; ++frame) {
    harness->run(1, [&](int, flt_struct& f) {
      f.engn[0].thro_ref = 1.0f;
      if (!rotated && f.AV_sig_kts >= kTcRotateKts) {
        rotated = true;
        pilot.hold_pitch(kTcRotatePitch);
      }
      // The airspeed hold replaces the pitch hold once, off the ground and from 72 kt, 3 kt short
      // of its target.
      if (rotated && !climbing && !f.onground_any && f.AV_sig_kts >= kTcClimbKts - 3.0f) {
        climbing = true;
        pilot.hold_airspeed(kTcClimbKts);
      }
      pilot.fly(f, kPeriod);
      if (!rotated) f.FC_ptch = 0.0f;
    });
    const flt_struct& f = flt[0];
    // State is read after the frame has run, so frame 0 ends at one period; time counts from brake
    // release.
    const double t = (frame + 1) * kPeriod;
    if (f.onground_any) {
      // Overwritten on every frame with a wheel down, so the value left is the straight distance
      // to the last ground contact, after any bounce.
      roll_m = std::hypot(f.dob_x - x0, f.dob_z - z0);
      max_off_line = std::max(max_off_line, std::fabs(f.dob_x));
    } else {
      airborne_seen = true;
    }
    max_rpm = std::max(max_rpm, f.engn[0].tacrad_ENGN * con.rsctorpm);
    const double h_ft = f.dob_y * ft;
    if (t_500 < 0.0 && h_ft >= 500.0) t_500 = t;
    // The means start with the frame that reaches 500 ft and include the one that reaches 1,500
    // ft.
    if (t_500 >= 0.0) {
      sum_kts += f.AV_sig_kts;
      sum_rpm += f.engn[0].tacrad_ENGN * con.rsctorpm;
      sum_beta += f.beta;
      ++climb_frames;
    }
    if (t_1500 < 0.0 && h_ft >= 1500.0) {
      t_1500 = t;
      done = true;
    }
    if (non_finite.empty() && frame % 50 == 0) non_finite = runway_fixture::first_non_finite(f);
  }
  // The loop samples every 50th frame, so the final state is checked too.
  if (non_finite.empty()) non_finite = runway_fixture::first_non_finite(flt[0]);
  // 1,000 ft gained in 85 s, say, gives 1000 / 85 * 60 = 706 fpm; a height never reached gives 0.
  const double climb_fpm = t_1500 > t_500 && t_500 > 0.0 ? 1000.0 / (t_1500 - t_500) * 60.0 : 0.0;
  std::printf(
      "take-off: ground roll %.0f m, largest distance off the centre line %.2f m, climb %.0f fpm "
      "between 500 and 1,500 ft (%.1f s to %.1f s), highest engine speed %.0f rpm, %.1f s flown\n",
      roll_m, max_off_line, climb_fpm, t_500, t_1500, max_rpm, frame * kPeriod);
  if (climb_frames > 0)
    std::printf("climb between 500 and 1,500 ft: mean %.2f kt equivalent, %.0f rpm, sideslip "
                "%.2f deg\n",
                sum_kts / climb_frames, sum_rpm / climb_frames, sum_beta / climb_frames);
  EXPECT_TRUE(airborne_seen);
  EXPECT_GE(roll_m, 250.0);
  EXPECT_LE(roll_m, 450.0);
  EXPECT_LE(max_off_line, 10.0);
  // Fatal, because the comparison with the trim below needs a measured climb.
  ASSERT_GT(t_1500, 0.0) << "the trainer did not reach 1,500 ft";
  EXPECT_GE(climb_fpm, 500.0);
  EXPECT_LE(climb_fpm, 900.0);
  EXPECT_LE(max_rpm, v.RSC_redline_ENGN * con.rsctorpm);
  EXPECT_EQ(non_finite, "");

  // The steady climb at 75 kt equivalent at 1,000 ft, full throttle.
  flight_place_struct base;
  base.y = 1000.0 / ft;
  base.throttle = 1.0f;
  base.gear_handle = 1;
  harness->place(base);
  // Equivalent to true airspeed: at a density ratio of 0.971, 75 kt is 38.6 m/s equivalent and
  // 39.2 m/s true.
  const float tas = kTcClimbKts * con.ktstomsc / std::sqrt(con.lcl_sig);
  const flight_trim_struct trim =
      FLIGHT_trim_powered(*harness, base, tas, flight_trim_power::climb_at_throttle);
  ASSERT_TRUE(trim.ok) << trim.message;
  // The vertical part of the true speed: 39.2 m/s on a 5 degree path is 3.4 m/s, about 673 fpm.
  const double trim_fpm = tas * std::sin(trim.gamma * con.degtorad) * ft * 60.0;
  std::printf("steady climb (trim): %.0f fpm at %.1f m/s true, path %.2f deg, pitch %.2f deg, "
              "propeller %.0f rpm, %d iterations\n",
              trim_fpm, tas, trim.gamma, trim.the, trim.rsc_prop * con.rsctorpm, trim.iterations);
  EXPECT_NEAR(trim_fpm, climb_fpm, 50.0);
}

}  // namespace
