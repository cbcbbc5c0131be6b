// The generated trainer against the published figures of its class, the four-seat 160-hp
// fixed-gear trainer, at its maximum mass of 2,450 lb on a calm standard day: static rpm, ground
// idle and the ground roll, the climb and the best-climb speed, the maximum level speed, the
// power-off stalls with the flaps up and down, and the best glide with the engine idling. Every band is the
// class's (the pilot's operating handbooks of the class's four-seat 160-hp trainers, their
// performance and stall-speed tables), never our own output; the measured figures are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/flight/flight_pilot.h"
#include "tests/support/flight/flight_trim.h"

namespace {

using runway_fixture::kPeriod;

constexpr float kTkLbPerKg = 2.2046226f;
constexpr double kTkFtPerM = 1.0 / 0.3048;

class TrainerClassTest : public runway_fixture::TrainerRunwayTest {
 protected:
  // The generated trainer at its maximum mass, in the air (no runway built).
  void load_in_air() {
    load_trainer();
    FLIGHT_fill_to_max_mass();
  }
  // A base for the trims at `alt_ft`, gear down, flaps up, the engine running at `throttle`.
  flight_place_struct base_at(double alt_ft, float throttle) {
    flight_place_struct b;
    b.y = alt_ft / kTkFtPerM;
    b.throttle = throttle;
    b.engines = flight_engine_start::running;
    harness->place(b);
    return b;
  }
  // True airspeed (m/s) of an equivalent airspeed (kt) at the density the last placing found.
  static float tas_of(float kts) { return kts * con.ktstomsc / std::sqrt(con.lcl_sig); }
  // Climb rate (ft/min) of a trim flown at `tas` m/s.
  static double fpm_of(const flight_trim_struct& t, float tas) {
    return tas * std::sin(t.gamma * con.degtorad) * kTkFtPerM * 60.0;
  }
  static double rpm_of(float rad_s) { return rad_s * con.rsctorpm; }
};

// Full throttle on the brakes, then the take-off run: rotate to 10 degrees at 55 KIAS, the
// ground roll measured to the last wheel leaving the ground.
TEST_F(TrainerClassTest, StaticRpmAndGroundRollAtSeaLevel) {
  load_trainer();
  stand_on_runway(flight_engine_start::running);
  const veh_struct& v = veh[0];
  const fm_settings_struct& s = FM_settings();
  flight_pilot_class pilot;
  pilot.hold_line(0.0, runway_fixture::kStartZ, 0.0f);
  pilot.hold_pitch(v.the_eqlbm);
  harness->run(static_cast<int>(10.0f / kPeriod), [&](int, flt_struct& f) {
    f.engn[0].thro_ref = 1.0f;
    pilot.fly(f, kPeriod);
    f.FC_ptch = 0.0f;
  });
  const double static_rpm = rpm_of(flt[0].engn[0].tacrad_ENGN);
  const double mass_lb = flt[0].m_total * kTkLbPerKg;

  *s.parkbrake = 0.0f;
  const double x0 = flt[0].dob_x, z0 = flt[0].dob_z;
  bool rotated = false;
  double roll_m = 0.0;
  std::string non_finite;
  for (int frame = 0; frame < static_cast<int>(90.0f / kPeriod); ++frame) {
    harness->run(1, [&](int, flt_struct& f) {
      f.engn[0].thro_ref = 1.0f;
      if (!rotated && f.AV_sig_kts >= 55.0f) {
        rotated = true;
        pilot.hold_pitch(10.0f);
      }
      pilot.fly(f, kPeriod);
      if (!rotated) f.FC_ptch = 0.0f;
    });
    const flt_struct& f = flt[0];
    if (non_finite.empty()) non_finite = runway_fixture::first_non_finite(f);
    if (!f.onground_any) break;
    roll_m = std::hypot(f.dob_x - x0, f.dob_z - z0);
  }
  const double roll_ft = roll_m * kTkFtPerM;
  std::printf("class: static %.0f rpm; ground roll %.0f ft (mass %.0f lb)\n", static_rpm, roll_ft,
              mass_lb);
  EXPECT_NEAR(mass_lb, 2450.0, 5.0);
  // Static rpm, full throttle on the brakes: 2,300-2,450 rpm (class handbooks, engine run-up).
  EXPECT_GE(static_rpm, 2300.0);
  EXPECT_LE(static_rpm, 2450.0);
  // Ground roll, sea level, standard day, calm, flaps up: 800-1,050 ft (class take-off tables).
  EXPECT_GE(roll_ft, 800.0);
  EXPECT_LE(roll_ft, 1050.0);
  EXPECT_EQ(non_finite, "");
}

// The steady full-throttle climb at sea level over the speeds a pilot would climb at.
TEST_F(TrainerClassTest, ClimbAtSeaLevelAndTheBestClimbSpeed) {
  load_in_air();
  // Sea level, but high enough that the ground does not count.
  const flight_place_struct base = base_at(100.0, 1.0f);
  double best_fpm = -1e9, best_kts = 0.0, fpm_75 = 0.0;
  std::vector<std::pair<float, double>> table;
  for (float kts = 60.0f; kts <= 96.0f; kts += 2.0f) {
    const float tas = tas_of(kts);
    const flight_trim_struct t =
        FLIGHT_trim_powered(*harness, base, tas, flight_trim_power::climb_at_throttle);
    ASSERT_TRUE(t.ok) << kts << " KIAS: " << t.message;
    const double fpm = fpm_of(t, tas);
    std::printf("class: climb at %.0f KIAS: %.0f fpm, %.0f rpm, pitch %.1f deg (%d iterations)\n",
                kts, fpm, rpm_of(t.rsc_prop), t.the, t.iterations);
    table.push_back({kts, fpm});
    if (fpm > best_fpm) best_fpm = fpm, best_kts = kts;
    if (kts == 74.0f || kts == 76.0f) fpm_75 += 0.5 * fpm;
  }
  // The best-climb speed to a fraction of a knot: the parabola through the best and its two
  // neighbours.
  for (size_t i = 1; i + 1 < table.size(); ++i) {
    if (table[i].first != best_kts) continue;
    const double a = table[i - 1].second, b = table[i].second, c = table[i + 1].second;
    const double d = a - 2.0 * b + c;
    if (d < 0.0) best_kts += 2.0 * 0.5 * (a - c) / d;
  }
  std::printf("class: climb at 75 KIAS %.0f fpm; best climb %.0f fpm at %.1f KIAS\n", fpm_75,
              best_fpm, best_kts);
  // Sea-level climb at 75 KIAS, full throttle, maximum mass: 650-800 fpm (class handbooks:
  // about 720 fpm).
  EXPECT_GE(fpm_75, 650.0);
  EXPECT_LE(fpm_75, 800.0);
  // Best-climb speed at sea level: 72-82 KIAS (class handbooks: 74-79 KIAS).
  EXPECT_GE(best_kts, 72.0);
  EXPECT_LE(best_kts, 82.0);
}

// The maximum level speed at 2,000 ft, full throttle: the speed at which the level trim needs
// the whole throttle, then flown from there for three minutes with the throttle at its stop.
TEST_F(TrainerClassTest, MaximumLevelSpeedAtTwoThousandFeet) {
  load_in_air();
  const flight_place_struct base = base_at(2000.0, 1.0f);
  // The steady full-throttle path climbs below the top speed and sinks above it: find where it
  // is level, then trim level flight there.
  const auto path_at = [&](float tas) {
    const flight_trim_struct t =
        FLIGHT_trim_powered(*harness, base, tas, flight_trim_power::climb_at_throttle);
    EXPECT_TRUE(t.ok) << tas << " m/s: " << t.message;
    return t.gamma;
  };
  float lo = 100.0f * con.ktstomsc, hi = 150.0f * con.ktstomsc;
  float g_lo = path_at(lo), g_hi = path_at(hi);
  ASSERT_GT(g_lo, 0.0f);
  ASSERT_LT(g_hi, 0.0f);
  for (int i = 0; i < 12 && hi - lo > 0.01f; ++i) {
    const float mid = lo + (hi - lo) * g_lo / (g_lo - g_hi);  // false position
    const float g = path_at(mid);
    if (g > 0.0f) lo = mid, g_lo = g;
    else hi = mid, g_hi = g;
    if (g >= 0.0f && g < 0.01f) break;
  }
  // The climbing side, where the level trim needs a little less than the whole throttle.
  const float vmax = lo;
  const flight_trim_struct at =
      FLIGHT_trim_powered(*harness, base, vmax, flight_trim_power::level_at_airspeed);
  ASSERT_TRUE(at.ok) << at.message;
  const double ktas = vmax / con.ktstomsc;
  const double rpm = rpm_of(at.rsc_prop);
  std::printf("class: maximum level speed at 2,000 ft %.1f KTAS at %.0f rpm (throttle %.3f)\n",
              ktas, rpm, at.throttle);

  // Flown from the trim at full throttle, the speed holds and the engine keeps below its red
  // line while the pilot holds the trim's attitude.
  FLIGHT_place_trimmed_powered(*harness, base, vmax, at);
  flight_pilot_class pilot;
  pilot.hold_heading(0.0f);
  pilot.hold_pitch(at.the);
  const double y0 = flt[0].dob_y;
  double max_rpm = 0.0;
  harness->run(static_cast<int>(180.0f / kPeriod), [&](int, flt_struct& f) {
    f.engn[0].thro_ref = 1.0f;
    pilot.fly(f, kPeriod);
    max_rpm = std::max(max_rpm, rpm_of(f.engn[0].tacrad_ENGN));
  });
  const double flown_ktas = flt[0].AV_msc / con.ktstomsc;
  std::printf("class: after 3 min at full throttle %.1f KTAS, height change %.0f ft, highest "
              "%.0f rpm\n",
              flown_ktas, (flt[0].dob_y - y0) * kTkFtPerM, max_rpm);
  // Maximum level speed at 2,000 ft: 118-128 KTAS (class handbooks: 120-125 KTAS) within the
  // red line of 2,700 rpm.
  EXPECT_GE(ktas, 118.0);
  EXPECT_LE(ktas, 128.0);
  EXPECT_LE(rpm, 2700.0);
  EXPECT_LE(max_rpm, 2700.0);
  EXPECT_NEAR(flown_ktas, ktas, 2.0);
}

// Power off, the speed bled off at 1 kt/s from 70 KIAS until the wing lets go: the stall speed
// is the least equivalent airspeed before the break.
TEST_F(TrainerClassTest, PowerOffStallsFlapsUpAndFull) {
  load_in_air();
  double stall[2] = {0.0, 0.0};
  for (int flaps = 0; flaps < 2; ++flaps) {
    SCOPED_TRACE(flaps ? "full flaps" : "flaps up");
    flight_place_struct w;
    w.y = 4000.0 / kTkFtPerM;
    w.airspeed = 70.0f * con.ktstomsc;
    w.throttle = 0.0f;
    w.engines = flight_engine_start::running;
    w.flap_handle = flaps ? 1.0f : 0.0f;
    harness->place(w);
    flight_pilot_class pilot;
    pilot.hold_heading(0.0f);
    pilot.hold_airspeed(70.0f);
    // Settle, the flaps run out.
    harness->run(static_cast<int>(20.0f / kPeriod), [&](int, flt_struct& f) {
      f.engn[0].thro_ref = 0.0f;
      pilot.fly(f, kPeriod);
    });
    float target = 70.0f, least = 1e9f;
    std::string non_finite;
    for (int frame = 0; frame < static_cast<int>(60.0f / kPeriod); ++frame) {
      target -= kPeriod;
      pilot.hold_airspeed(target);
      harness->run(1, [&](int, flt_struct& f) {
        f.engn[0].thro_ref = 0.0f;
        pilot.fly(f, kPeriod);
      });
      const flt_struct& f = flt[0];
      if (non_finite.empty()) non_finite = runway_fixture::first_non_finite(f);
      least = std::min(least, f.AV_sig_kts);
      // The break: the speed is rising again although the pilot asks for less.
      if (f.AV_sig_kts > least + 3.0f) break;
    }
    stall[flaps] = least;
    EXPECT_EQ(non_finite, "");
  }
  std::printf("class: power-off stall %.1f KCAS flaps up, %.1f KCAS full flaps\n", stall[0],
              stall[1]);
  // Power-off stall, flaps up, most forward centre of gravity to aft: 48-56 KCAS (class
  // handbooks: about 53 KCAS); full flaps lower it by 7 kt at least (class: 8-10 kt).
  EXPECT_GE(stall[0], 48.0);
  EXPECT_LE(stall[0], 56.0);
  EXPECT_GE(stall[0] - stall[1], 7.0);
}

// Ground idle: the throttle at its stop and the parking brake set, the engine settles and holds
// its speed.
TEST_F(TrainerClassTest, GroundIdleWithTheThrottleClosed) {
  load_trainer();
  stand_on_runway(flight_engine_start::running);
  harness->run(static_cast<int>(30.0f / kPeriod),
               [](int, flt_struct& f) { f.engn[0].thro_ref = 0.0f; });
  double lo = 1e9, hi = -1e9;
  harness->run(static_cast<int>(10.0f / kPeriod), [&](int, flt_struct& f) {
    f.engn[0].thro_ref = 0.0f;
    lo = std::min(lo, rpm_of(f.engn[0].tacrad_ENGN));
    hi = std::max(hi, rpm_of(f.engn[0].tacrad_ENGN));
  });
  std::printf("class: ground idle %.0f..%.0f rpm over 10 s\n", lo, hi);
  EXPECT_EQ(flt[0].engn[0].burning_fuel, 1);
  // Ground idle, throttle closed: 550-800 rpm (class handbooks: 600-700 rpm), steady.
  EXPECT_GE(lo, 550.0);
  EXPECT_LE(hi, 800.0);
  EXPECT_LT(hi - lo, 10.0);
}

// The glide with the engine idling over the speeds of the class's glide tables: the best ratio
// and its speed, and the idling propeller dragging, not pulling, from 60 to 110 KIAS, with the
// engine still burning and turning (the airflow keeps it well above a quarter of its idle speed).
TEST_F(TrainerClassTest, BestGlideWithTheEngineIdling) {
  load_in_air();
  const flight_place_struct base = base_at(3000.0, 0.0f);
  double best_ratio = 0.0, best_kts = 0.0;
  double most_thrust = -1e9;
  for (float kts = 60.0f; kts <= 110.0f; kts += 2.0f) {
    const float tas = tas_of(kts);
    const flight_trim_struct t =
        FLIGHT_trim_powered(*harness, base, tas, flight_trim_power::climb_at_throttle);
    ASSERT_TRUE(t.ok) << kts << " KIAS: " << t.message;
    const double ratio = -1.0 / std::tan(t.gamma * con.degtorad);
    // The propeller's pull along the axis (positive forwards).
    const double thrust = -flt[0].faxil_prop_acf;
    std::printf("class: idle glide at %.0f KIAS: ratio %.2f, propeller %.0f N, %.0f rpm\n", kts,
                ratio, thrust, rpm_of(t.rsc_prop));
    most_thrust = std::max(most_thrust, thrust);
    EXPECT_EQ(flt[0].engn[0].burning_fuel, 1) << kts << " KIAS: the engine stopped";
    EXPECT_GE(rpm_of(t.rsc_prop), 0.25 * rpm_of(veh[0].RSC_idlespeed_ENGN)) << kts << " KIAS";
    if (ratio > best_ratio) best_ratio = ratio, best_kts = kts;
  }
  std::printf("class: best glide %.2f at %.0f KIAS, engine idling; most propeller pull %.0f N\n",
              best_ratio, best_kts, most_thrust);
  // Best glide, engine idling: 8.5-10.5 at 60-72 KIAS (class handbooks: about 9:1 at
  // 65-70 KIAS).
  EXPECT_GE(best_ratio, 8.5);
  EXPECT_LE(best_ratio, 10.5);
  EXPECT_GE(best_kts, 60.0);
  EXPECT_LE(best_kts, 72.0);
  // An idling fixed-pitch propeller of the class drags at every gliding speed.
  EXPECT_LT(most_thrust, 0.0);
}

}  // namespace
