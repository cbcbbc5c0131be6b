// The orbiter flown from the shuttle start's 8-mile final to touchdown at the generated KEDW by a
// scripted pilot flying the approach of its class: the steep outer glide at about 290 KEAS held
// on the speed brake, the pre-flare at 2,000 ft to the shallow inner glide, the gear at 300 ft
// and the flare. The class touches down at 185-205 KEAS (the orbiter's published landing
// figures) on the runway; the case prints its line of the aircraft-class table: "class figure |
// aircraft | figure | band | measured", and the sink at the touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "scenery/formats/io_apt_nav.h"
#include "sim/flight_start.h"
#include "tests/sim/flight_start_fixture.h"
#include "tests/support/flight/flight_pilot.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

constexpr float kSaPeriod = 0.02f;
constexpr double kSaFtPerM = 1.0 / 0.3048;
// The approach of the class: the outer glide's angle (deg) and its aim point short of the
// threshold (ft), flown at about 290 KEAS on the speed brake; the inner glide's angle and its aim
// point past the threshold; the pre-flare's pull-up from one to the other spread over 10,000 ft
// of the way; the gear's and the flare's heights (ft above the runway).
constexpr double kSaOuterDeg = 18.0, kSaOuterAimFt = 7500.0;
constexpr float kSaOuterKeas = 290.0f, kSaAimKeas = 225.0f;
constexpr double kSaInnerDeg = 1.5, kSaInnerAimFt = 2000.0, kSaPreflareHalfFt = 5000.0;
constexpr double kSaGearFt = 300.0, kSaFlareFt = 60.0;
// The flare's sink: the height over this many seconds, at least the touch's (ft/s).
constexpr double kSaFlareS = 3.0, kSaTouchSinkFps = 3.0;
// How far ahead on the profile the path is read (s), for the pitch and then the path to follow.
constexpr double kSaLeadS = 5.0;
// The highest angle of attack the pilot flies (deg), short of the wing's stall.
constexpr float kSaMostAlpha = 18.0f;
// The centre-line law: heading change per metre off the line and per m/s across it (deg).
constexpr double kSaDegPerM = 0.05, kSaDegPerMps = 0.6;

// The approach's height above the runway (ft) and its slope at x ft before the inner aim point:
// the inner glide's line, then a pull-up whose slope changes evenly with the way, then the outer
// glide's line. Bent so, the outer line is kept exactly beyond the pull-up.
double sa_corner_ft() {
  const double t1 = std::tan(kSaInnerDeg * 0.017453292519943295);
  const double t2 = std::tan(kSaOuterDeg * 0.017453292519943295);
  return (kSaOuterAimFt + kSaInnerAimFt) * t2 / (t2 - t1);
}
// Where the pull-up starts (ft before the inner aim point).
double sa_pullup_start_ft() { return sa_corner_ft() + kSaPreflareHalfFt; }

struct sa_profile_struct {
  double h_ft, slope;
};
sa_profile_struct sa_profile(double x) {
  const double t1 = std::tan(kSaInnerDeg * 0.017453292519943295);
  const double t2 = std::tan(kSaOuterDeg * 0.017453292519943295);
  const double corner = sa_corner_ft();
  const double a = corner - kSaPreflareHalfFt, b = corner + kSaPreflareHalfFt;
  double bend = 0.0, bend_slope = 0.0;
  if (x > b) {
    bend = x - corner, bend_slope = 1.0;
  } else if (x > a) {
    bend = (x - a) * (x - a) / (4.0 * kSaPreflareHalfFt);
    bend_slope = (x - a) / (2.0 * kSaPreflareHalfFt);
  }
  return {x * t1 + (t2 - t1) * bend, t1 + (t2 - t1) * bend_slope};
}

// Where the aircraft is against the runway: along its axis past the threshold and across it
// (m), and the wheels' height above it (ft).
struct sa_runway_pos_struct {
  double past_threshold_m = 0.0, off_line_m = 0.0, wheels_ft = 0.0;
};

class ShuttleApproachTest : public flight_start_fixture::FlightStartTest {};

TEST_F(ShuttleApproachTest, OrbiterFromTheFinalToTouchdown) {
  const std::string apt_file = std::string(CORVESSA_TREE) + "/Resources/Earth nav data/apt.dat";
  ASSERT_EQ(IO_apt(APT_IO_READ, apt_file), 1);
  std::snprintf(stg.acf_path_shuttle, STG_PATH_CHARS, "%s%s", app_path.c_str(),
                ACF_ORBITER_AIRCRAFT);
  init_flt_0(4809, 0);  // the 8-mile final
  ASSERT_EQ(std::string(veh[0].path), app_path + ACF_ORBITER_AIRCRAFT);
  const int apt = msc.loc_apt_wrl;
  ASSERT_GE(apt, 0);
  const vec_apt_struct& a = vec_apt[static_cast<size_t>(apt)];
  const vec_rwy_struct& r = a.rwy[static_cast<size_t>(msc.lcl_rwy_ram)];
  double cx = 0.0, cy = 0.0, cz = 0.0;
  flight_start_fixture::fsf_runway_centre(apt, msc.lcl_rwy_ram, a.ele, &cx, &cy, &cz);
  // The desert floor at the runway's height round the runway, so that the orbiter lands on it
  // and flies its last feet in the ground's effect.
  terrain_tile_def floor;
  floor.x1 = static_cast<float>(cx) - 6000.0f, floor.x2 = static_cast<float>(cx) + 6000.0f;
  floor.z1 = static_cast<float>(cz) - 6000.0f, floor.z2 = static_cast<float>(cz) + 6000.0f;
  floor.height = TERRAIN_plane(static_cast<float>(cy), 0.0f, 0.0f);
  TERRAIN_build_tile(floor);
  const double d2r = con.degtorad;
  const double ax = std::sin(r.psi_true * d2r), az = -std::cos(r.psi_true * d2r);
  const auto where = [&](const flt_struct& f) {
    sa_runway_pos_struct p;
    const double dx = f.dob_x - cx, dz = f.dob_z - cz;
    p.past_threshold_m = dx * ax + dz * az + 0.5 * r.len;
    p.off_line_m = dx * az - dz * ax;
    const double wheels_y = f.dob_y - veh[0].h_eqlbm;
    p.wheels_ft = (wheels_y - cy) * kSaFtPerM;
    return p;
  };
  const sa_runway_pos_struct start = where(flt[0]);
  std::printf("class: shuttle final starts %.1f nm out at %.0f ft above the runway, %.0f KTAS\n",
              -start.past_threshold_m / 1852.0, start.wheels_ft, flt[0].V_msc / con.ktstomsc);

  flight_pilot_class pilot;
  pilot.hold_heading(r.psi_true);
  pilot.hold_pitch(flt[0].the);
  bool gear = false, landed = false, finite = true;
  float touchdown_keas = 0.0f, least_sbrk = 1.0f, most_sbrk = 0.0f;
  sa_runway_pos_struct at_touchdown;
  double sink_fps = 0.0;
  for (int frame = 0; frame < static_cast<int>(240.0f / kSaPeriod) && !landed; ++frame) {
    harness_->run(1, [&](int, flt_struct& f) {
      const sa_runway_pos_struct p = where(f);
      const double h = p.wheels_ft;
      const double past_ft = p.past_threshold_m * kSaFtPerM;
      // The path the pilot asks for (deg, negative descending): the profile's, and onto it
      // from the height error; in the flare a gentle sink.
      // The path is the profile's a few seconds ahead, which the pitch and then the path take
      // that long to follow.
      const double x = kSaInnerAimFt - past_ft;
      const double ahead_ft = kSaLeadS * std::hypot(f.vx, f.vz) * kSaFtPerM;
      const sa_profile_struct want = sa_profile(x);
      const double slope = sa_profile(std::max(0.0, x - ahead_ft)).slope;
      double path = -std::atan(slope) / d2r - std::clamp(0.02 * (h - want.h_ft), -6.0, 6.0);
      // The flare: a sink rate that falls with the height, to a firm but gentle touch.
      if (h < kSaFlareFt) {
        const double speed_fps = std::max(1.0, static_cast<double>(f.V_msc) * kSaFtPerM);
        const double sink_fps = std::max(kSaTouchSinkFps, h / kSaFlareS);
        path = -std::asin(std::min(1.0, sink_fps / speed_fps)) / d2r;
      }
      // The speed brake holds the outer glide's speed until the pull-up, then bleeds the speed
      // evenly with the way down to the touchdown speed at the inner aim point.
      float brake = 0.0f;
      if (want.slope > 0.9 * std::tan(kSaOuterDeg * d2r)) {
        brake = std::clamp(0.3f + 0.04f * (f.AV_sig_kts - kSaOuterKeas), 0.0f, 1.0f);
      } else {
        const double share = std::clamp(x / sa_pullup_start_ft(), 0.0, 1.0);
        const double keas = kSaAimKeas + (kSaOuterKeas - kSaAimKeas) * share;
        brake = std::clamp(static_cast<float>(0.05 * (f.AV_sig_kts - keas)), 0.0f, 1.0f);
      }
      // Onto the centre line: a heading off the runway's by the distance off it and the speed
      // across it, gentle enough for a heavy glider at 150 m/s.
      const double off_rate = f.vx * az - f.vz * ax;
      pilot.hold_heading(static_cast<float>(
          r.psi_true + std::clamp(kSaDegPerM * p.off_line_m + kSaDegPerMps * off_rate, -8.0, 8.0)));
      if (!gear && h < kSaGearFt) gear = true;
      f.gear_handle = gear ? 1 : 0;
      f.sbrk_rqst = brake;
      least_sbrk = std::min(least_sbrk, brake);
      most_sbrk = std::max(most_sbrk, brake);
      // The pitch that flies the path at the wing's present angle, short of the angle where
      // the delta wing lets go.
      float pitch = static_cast<float>(path) + f.alpha;
      if (f.alpha > kSaMostAlpha) pitch = std::min(pitch, f.the - (f.alpha - kSaMostAlpha));
      pilot.hold_pitch(pitch);
      pilot.fly(f, kSaPeriod);
    }, kSaPeriod);
    const flt_struct& f = flt[0];
    finite = finite && std::isfinite(f.dob_y) && std::isfinite(f.AV_sig_kts);
    if (!finite) break;
    const sa_runway_pos_struct p = where(f);
    if (f.onground_any) {
      landed = true;
      touchdown_keas = f.AV_sig_kts;
      at_touchdown = p;
      sink_fps = -f.vy * kSaFtPerM;
    }
  }
  ASSERT_TRUE(finite);
  ASSERT_TRUE(landed) << "still in the air after 4 minutes";
  std::printf("class: orbiter touchdown %.1f KEAS, %.0f ft past the threshold, %.1f m off the "
              "centre line, sinking %.1f ft/s; speed brake %.2f..%.2f\n",
              touchdown_keas, at_touchdown.past_threshold_m * kSaFtPerM,
              at_touchdown.off_line_m, sink_fps, least_sbrk, most_sbrk);
  std::printf("class figure | orbiter | the shuttle approach from the 8-mile final to "
              "touchdown (KEAS) | 185-205 KEAS | %.2f\n",
              touchdown_keas);
  EXPECT_GE(touchdown_keas, 185.0f);
  EXPECT_LE(touchdown_keas, 205.0f);
  // On the runway: past its threshold, short of its end, within its half width.
  EXPECT_GT(at_touchdown.past_threshold_m, 0.0);
  EXPECT_LT(at_touchdown.past_threshold_m, r.len);
  EXPECT_LT(std::fabs(at_touchdown.off_line_m), 0.5 * r.width);
  // The roll-out: the nose lowered, on its wheels and on the runway for five seconds.
  harness_->run(static_cast<int>(5.0f / kSaPeriod), [&](int, flt_struct& f) {
    f.sbrk_rqst = 1.0f;
    pilot.hold_pitch(0.0f);
    pilot.fly(f, kSaPeriod);
  }, kSaPeriod);
  const sa_runway_pos_struct rolled = where(flt[0]);
  EXPECT_TRUE(std::isfinite(flt[0].dob_y));
  EXPECT_EQ(flt[0].onground_any, 1);
  EXPECT_LT(rolled.past_threshold_m, r.len);
  EXPECT_LT(std::fabs(rolled.off_line_m), 0.5 * r.width);
}

}  // namespace
