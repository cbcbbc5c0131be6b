// The generated aircraft against the published figures of their classes, flown
// headless through the simulator's frame: the trainer's climb at altitude; the
// tanker level where the refuelling starts place it, its top speed and its
// approach at landing weight; the carrier aircraft at the drop start's speed; the
// orbiter's subsonic glide. The bands are the classes' (the operating and
// performance handbooks of the four-seat 160-hp trainer, the four-jet tanker, the
// eight-jet heavy bomber the carrier aircraft is and the orbiter), never our own
// output. Each case prints its lines of the aircraft-class table: "class figure |
// aircraft | figure | band | measured".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/support/flight/flight_autopilot.h"
#include "tests/support/flight/flight_pilot.h"
#include "tests/support/flight/flight_trim.h"

namespace {

constexpr float kCfPeriod = 0.02f;
constexpr double kCfFtPerM = 1.0 / 0.3048;
constexpr float kCfLbPerKg = 2.2046226f;

int cf_frames(float seconds) {
  return static_cast<int>(seconds / kCfPeriod + 0.5f);
}

// Density ratio of the standard atmosphere at h feet (troposphere, then the
// isothermal layer).
float cf_sigma(float h_ft) {
  if (h_ft <= 36089.0f)
    return std::pow(1.0f - 6.8756e-6f * h_ft, 4.2559f);
  return 0.2971f * std::exp(-(h_ft - 36089.0f) / 20806.0f);
}

// One measured figure and its class band.
struct cf_figure_struct {
  std::string what;
  double value = 0.0;
  double lo = -1e30, hi = 1e30;
  std::string band;
};

class ClassFiguresTest;
using cf_measure_fn = void (*)(ClassFiguresTest &,
                               std::vector<cf_figure_struct> *);

struct cf_case_struct {
  const char *name;
  const char *title; // the aircraft's column of the table
  cf_measure_fn measure;
};

class ClassFiguresTest : public aero_fixture::AeroTest,
                         public ::testing::WithParamInterface<cf_case_struct> {
public:
  flight_harness_class &h() { return *harness; }

  void load(const char *rel) {
    const std::string tree = CORVESSA_TREE;
    ASSERT_TRUE(std::filesystem::exists(tree + "/Aircraft"))
        << "build the default_data target";
    harness = std::make_unique<flight_harness_class>(tree + "/");
    ASSERT_EQ(harness->load(rel), 1) << rel;
  }

  static double mass_lb() { return flt[0].m_total * kCfLbPerKg; }


  // The steady full-throttle path at `ktas` from `base` (deg, negative sinking).
  float full_throttle_path(const flight_place_struct &base, float ktas) {
    const flight_trim_struct t = FLIGHT_trim_powered(
        h(), base, ktas * con.ktstomsc, flight_trim_power::climb_at_throttle);
    EXPECT_TRUE(t.ok) << ktas << " KTAS: " << t.message;
    return t.ok ? t.gamma : -90.0f;
  }

  // Power off at `alt_ft`, the speed bled off at 1 kt/s from `from_keas` by the scripted pilot
  // until the wing lets go: the least equivalent airspeed before the break (kt).
  float power_off_stall(float alt_ft, float from_keas, float flap_handle, int gear_handle) {
    flight_place_struct w;
    w.y = alt_ft / kCfFtPerM;
    w.airspeed = from_keas * con.ktstomsc / std::sqrt(cf_sigma(alt_ft));
    w.throttle = 0.0f;
    w.engines = flight_engine_start::running;
    w.flap_handle = flap_handle;
    w.gear_handle = gear_handle;
    h().place(w);
    flight_pilot_class pilot;
    pilot.hold_heading(0.0f);
    pilot.hold_airspeed(from_keas);
    const auto idle = [&](int, flt_struct &f) {
      for (int e = 0; e < veh[0].num_engines && e < FLT_ENGN_COUNT; ++e)
        f.engn[e].thro_ref = 0.0f;
      pilot.fly(f, kCfPeriod);
    };
    h().run(cf_frames(30.0f), idle, kCfPeriod); // settle, the flaps run out
    float target = from_keas, least = 1e9f;
    for (int frame = 0; frame < cf_frames(from_keas); ++frame) {
      target -= kCfPeriod;
      pilot.hold_airspeed(target);
      h().run(1, idle, kCfPeriod);
      least = std::min(least, flt[0].AV_sig_kts);
      // The break: the speed is rising again although the pilot asks for less.
      if (flt[0].AV_sig_kts > least + 3.0f)
        break;
    }
    return least;
  }

  // Level flight at `ktas` and `alt_ft` handed to the autopilot's altitude hold
  // and autothrottle on the speed it was placed at; flown `seconds` hands off.
  // Figures: the largest departures from the height above sea level (the
  // autopilot follows the curved earth, which a long flight's flat frame falls
  // away from) and from the true speed, and the highest throttle.
  void hold_level(float alt_ft, float ktas, float seconds, double alt_band,
                  double kt_band, double throttle_below,
                  std::vector<cf_figure_struct> *out) {
    const float keas = ktas * std::sqrt(cf_sigma(alt_ft));
    const flight_autopilot_start_struct start =
        FLIGHT_place_on_autopilot(h(), alt_ft, keas, 0);
    ASSERT_TRUE(start.trim.ok) << start.trim.message;
    FLIGHT_engage_level_holds(h(), start, alt_ft);
    double worst_ft = 0.0, worst_kt = 0.0, most_throttle = 0.0;
    bool finite = true;
    h().run(
        cf_frames(seconds),
        [&](int, flt_struct &) { FLIGHT_hands_off(start.throttle_axis); },
        kCfPeriod,
        [&](int, const flt_struct &f) {
          finite =
              finite && std::isfinite(f.dob_ele) && std::isfinite(f.AV_msc);
          const double ft = f.dob_ele * kCfFtPerM, kt = f.AV_msc / con.ktstomsc;
          worst_ft =
              std::max(worst_ft, std::fabs(ft - static_cast<double>(alt_ft)));
          worst_kt =
              std::max(worst_kt, std::fabs(kt - static_cast<double>(ktas)));
          for (int e = 0; e < veh[0].num_engines && e < FLT_ENGN_COUNT; ++e)
            most_throttle = std::max(most_throttle,
                                     static_cast<double>(f.engn[e].thro_use));
        });
    EXPECT_TRUE(finite);
    char what[96];
    std::snprintf(what, sizeof what,
                  "level at %.0f ft and %.0f KTAS on the holds, %.0f s", alt_ft,
                  ktas, seconds);
    out->push_back(
        {std::string(what) + ": height departure (ft)", worst_ft, 0.0, alt_band,
         "within " + std::to_string(static_cast<int>(alt_band)) + " ft"});
    out->push_back(
        {std::string(what) + ": speed departure (kt)", worst_kt, 0.0, kt_band,
         "within " + std::to_string(static_cast<int>(kt_band)) + " kt"});
    out->push_back(
        {std::string(what) + ": highest throttle", most_throttle, 0.0,
         throttle_below,
         "below " +
             std::to_string(static_cast<int>(throttle_below * 100.0 + 0.5)) +
             " %"});
  }
};

// ---- the trainer
// ----------------------------------------------------------------------------

// The full-throttle climb at 75 KEAS with the mixture leaned to best power: the
// best climb of the mixtures a pilot tries, leaning from full rich.
void cf_trainer_climb(ClassFiguresTest &t, std::vector<cf_figure_struct> *out) {
  t.load(ACF_DEFAULT_AIRCRAFT);
  if (::testing::Test::HasFatalFailure())
    return;
  FLIGHT_fill_to_max_mass();
  for (const float alt_ft : {1500.0f, 2000.0f, 2500.0f}) {
    flight_place_struct base;
    base.y = alt_ft / kCfFtPerM;
    base.throttle = 1.0f;
    base.engines = flight_engine_start::running;
    double best_fpm = -1e9, best_mix = 0.0;
    for (float mix = 0.6f; mix <= 1.001f; mix += 0.05f) {
      base.running_mixture = mix;
      t.h().place(base);
      const float tas = 75.0f * con.ktstomsc / std::sqrt(con.lcl_sig);
      const flight_trim_struct trim = FLIGHT_trim_powered(
          t.h(), base, tas, flight_trim_power::climb_at_throttle);
      ASSERT_TRUE(trim.ok) << alt_ft << " ft, mixture " << mix << ": "
                           << trim.message;
      const double fpm =
          tas * std::sin(trim.gamma * con.degtorad) * kCfFtPerM * 60.0;
      if (fpm > best_fpm)
        best_fpm = fpm, best_mix = mix;
    }
    std::printf(
        "class: trainer climb at %.0f ft: %.0f fpm, mixture %.2f, %.0f lb\n",
        alt_ft, best_fpm, best_mix, ClassFiguresTest::mass_lb());
    char what[96];
    std::snprintf(
        what, sizeof what,
        "climb at 75 KEAS, %.0f ft, full throttle, mixture best power (fpm)",
        alt_ft);
    out->push_back({what, best_fpm, 600.0, 700.0, "600-700 fpm"});
  }
}

// ---- the tanker
// -----------------------------------------------------------------------------

void cf_tanker_level(ClassFiguresTest &t, std::vector<cf_figure_struct> *out) {
  t.load(ACF_TANKER_AIRCRAFT);
  if (::testing::Test::HasFatalFailure())
    return;
  FLIGHT_fill_to_max_mass();
  t.hold_level(25000.0f, 400.0f, 300.0f, 100.0, 5.0, 0.9, out);
}


// The top speed at 30,000 ft, full throttle at 320,000 lb, gear up: the fastest speed whose
// steady full-throttle path still climbs, searched down from beyond the class's top speed (the
// thrust falls off steeply past the inlet's best Mach, so the path may turn more than once).
void cf_tanker_top_speed(ClassFiguresTest &t,
                         std::vector<cf_figure_struct> *out) {
  t.load(ACF_TANKER_AIRCRAFT);
  if (::testing::Test::HasFatalFailure())
    return;
  FLIGHT_fill_to_max_mass();
  flight_place_struct base;
  base.y = 30000.0 / kCfFtPerM;
  base.throttle = 1.0f;
  base.gear_handle = 0;
  base.engines = flight_engine_start::running;
  t.h().place(base);
  float hi = 600.0f, lo = hi;
  while (lo > 350.0f && t.full_throttle_path(base, lo) < 0.0f)
    hi = lo, lo -= 10.0f;
  for (int i = 0; i < 10; ++i) {
    const float mid = 0.5f * (lo + hi);
    (t.full_throttle_path(base, mid) >= 0.0f ? lo : hi) = mid;
  }
  std::printf("class: tanker top speed at 30,000 ft %.1f KTAS, Mach %.3f, %.0f lb\n", lo,
              lo / 589.4, ClassFiguresTest::mass_lb());
  out->push_back({"top speed at 30,000 ft, full throttle (KTAS)", lo, 470.0, 530.0,
                  "470-530 KTAS"});
}

// The approach at its landing weight, flaps full and gear down: the power-off stall near the
// ground, and the 3-degree approach flown at 1.3 stall speeds on the throttle that holds it.
void cf_tanker_approach(ClassFiguresTest &t, std::vector<cf_figure_struct> *out) {
  t.load(ACF_TANKER_AIRCRAFT);
  if (::testing::Test::HasFatalFailure())
    return;
  FLIGHT_set_mass_lb(200000.0);
  const float stall = t.power_off_stall(10000.0f, 160.0f, 1.0f, 1);
  const float keas = 1.3f * stall;
  flight_place_struct base;
  base.y = 1500.0 / kCfFtPerM;
  base.flap_handle = 1.0f;
  base.engines = flight_engine_start::running;
  t.h().place(base);
  // Let the flaps run out before the trims read them.
  t.h().run(cf_frames(20.0f), {}, kCfPeriod);
  const float tas = keas * con.ktstomsc / std::sqrt(con.lcl_sig);
  // The throttle whose steady path descends at 3 degrees.
  float lo = 0.0f, hi = 1.0f;
  flight_trim_struct at;
  for (int i = 0; i < 14; ++i) {
    base.throttle = 0.5f * (lo + hi);
    at = FLIGHT_trim_powered(t.h(), base, tas, flight_trim_power::climb_at_throttle);
    ASSERT_TRUE(at.ok) << base.throttle << ": " << at.message;
    (at.gamma < -3.0f ? lo : hi) = base.throttle;
  }
  FLIGHT_place_trimmed_powered(t.h(), base, tas, at);
  const double kias = flt[0].ind_v_kts[0];
  std::printf("class: tanker at %.0f lb: stall %.1f KEAS flaps full; approach %.1f KIAS at "
              "%.2f deg, throttle %.2f, pitch %.1f deg\n",
              ClassFiguresTest::mass_lb(), stall, kias, at.gamma, at.throttle, at.the);
  out->push_back({"approach at 3 deg, flaps full, 1.3 stall speeds (KIAS)", kias, 130.0, 150.0,
                  "130-150 KIAS"});
  out->push_back({"the same: approach less stall speed (kt)", kias - stall, 20.0, 1e30,
                  "at least 20 kt"});
  out->push_back({"the same: path (deg)", at.gamma, -3.1, -2.9, "3 deg descent"});
}

// ---- the carrier aircraft
// -------------------------------------------------------------------

// The class cannot hold the drop start's 45,000 ft and 500 KTAS at 450,000 lb: its wing is deep
// in its drag rise there at the lift it needs, and its engines give a fifth of their sea-level
// thrust. The case finds the highest level the full-throttle path at 500 KTAS still holds, then
// flies the start's speed on the holds 3,000 ft below it, where the start can place it.
void cf_carrier_level(ClassFiguresTest &t, std::vector<cf_figure_struct> *out) {
  t.load(ACF_CARRIER_AIRCRAFT);
  if (::testing::Test::HasFatalFailure())
    return;
  FLIGHT_fill_to_max_mass();
  const auto path_at = [&](float alt_ft) {
    flight_place_struct base;
    base.y = alt_ft / kCfFtPerM;
    base.throttle = 1.0f;
    base.gear_handle = 0;
    base.engines = flight_engine_start::running;
    t.h().place(base);
    return t.full_throttle_path(base, 500.0f);
  };
  float lo = 20000.0f, hi = 45000.0f;
  ASSERT_GT(path_at(lo), 0.0f);
  if (path_at(hi) >= 0.0f)
    lo = hi;
  for (int i = 0; i < 10 && hi - lo > 50.0f; ++i) {
    const float mid = 0.5f * (lo + hi);
    (path_at(mid) >= 0.0f ? lo : hi) = mid;
  }
  std::printf("class: carrier aircraft at %.0f lb holds 500 KTAS level up to %.0f ft\n",
              ClassFiguresTest::mass_lb(), lo);
  out->push_back({"highest level at 500 KTAS, full throttle (ft)", lo, 25000.0, 1e30,
                  "25,000 ft or higher"});
  t.load(ACF_CARRIER_AIRCRAFT);
  if (::testing::Test::HasFatalFailure())
    return;
  FLIGHT_fill_to_max_mass();
  t.hold_level(std::floor(lo / 1000.0f) * 1000.0f - 3000.0f, 500.0f, 120.0f, 200.0, 10.0, 1.0,
               out);
}

// ---- the orbiter
// ----------------------------------------------------------------------------

// The subsonic glide, gear up, over the speeds of the approach's steep glide: the best
// lift-to-drag ratio of those speeds.
void cf_orbiter_glide(ClassFiguresTest &t, std::vector<cf_figure_struct> *out) {
  t.load(ACF_ORBITER_AIRCRAFT);
  if (::testing::Test::HasFatalFailure())
    return;
  flight_place_struct base;
  base.y = 15000.0 / kCfFtPerM;
  base.gear_handle = 0;
  t.h().place(base);
  double best = 0.0;
  for (const float keas : {280.0f, 290.0f, 300.0f}) {
    const float tas = keas * con.ktstomsc / std::sqrt(con.lcl_sig);
    const flight_trim_struct g = FLIGHT_trim_glide(t.h(), base, tas);
    ASSERT_TRUE(g.ok) << keas << " KEAS: " << g.message;
    const double ratio = -1.0 / std::tan(g.gamma * con.degtorad);
    std::printf("class: orbiter glide at %.0f KEAS: L/D %.2f, path %.1f deg, alpha %.1f deg, "
                "%.0f lb\n",
                keas, ratio, g.gamma, g.alpha, ClassFiguresTest::mass_lb());
    best = std::max(best, ratio);
  }
  out->push_back({"subsonic glide at 280-300 KEAS, gear up: lift to drag", best, 4.0, 5.0,
                  "4-5"});
}

const cf_case_struct kCfCases[] = {
    {"TrainerClimbAtAltitude", "trainer, 2,450 lb", cf_trainer_climb},
    {"TankerLevelOnTheHolds", "tanker, 320,000 lb", cf_tanker_level},
    {"TankerTopSpeed", "tanker, 320,000 lb", cf_tanker_top_speed},
    {"TankerApproach", "tanker, 200,000 lb", cf_tanker_approach},
    {"CarrierLevelAtTheDropStart", "carrier aircraft, 450,000 lb", cf_carrier_level},
    {"OrbiterGlide", "orbiter", cf_orbiter_glide},
};

TEST_P(ClassFiguresTest, FliesLikeItsClass) {
  const cf_case_struct &c = GetParam();
  std::vector<cf_figure_struct> figures;
  c.measure(*this, &figures);
  ASSERT_FALSE(figures.empty());
  for (const cf_figure_struct &f : figures) {
    std::printf("class figure | %s | %s | %s | %.2f\n", c.title, f.what.c_str(),
                f.band.c_str(), f.value);
    EXPECT_GE(f.value, f.lo) << c.title << ": " << f.what;
    EXPECT_LE(f.value, f.hi) << c.title << ": " << f.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Aircraft, ClassFiguresTest,
                         ::testing::ValuesIn(kCfCases),
                         [](const ::testing::TestParamInfo<cf_case_struct> &i) {
                           return std::string(i.param.name);
                         });

} // namespace
