// The generated aircraft against the published figures of their classes, flown
// headless through the simulator's frame: the trainer's climb at altitude and
// the tanker level where the refuelling starts place it. The bands are the
// classes' (the operating and performance handbooks of the four-seat 160-hp
// trainer and of the four-jet tanker), never our own output. Each case prints
// its lines of the aircraft-class table: "class figure | aircraft | figure |
// band | measured".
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
#include "core/nav_struct.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/support/flight/flight_autopilot.h"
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
    veh_struct &v = veh[0];
    v.has_asi_set = v.has_alt_set = v.has_hdg_set = v.has_vvi_set = 1;
    h().run(
        1, [&](int, flt_struct &) { FLIGHT_hands_off(start.throttle_axis); },
        kCfPeriod);
    nav.km_is_mach = 0;
    nav.asi_hold_kts_mac = flt[0].ind_v_kts[0];
    nav.alt_hold_ft_dial = nav.alt_hold_ft_use = alt_ft;
    nav.hdg_hold_mag[0] = nav.hdg_hold_mag[1] = flt[0].ind_psi_mag[0];
    nav.mode_thro = 10; // the autothrottle on the speed
    nav.mode_alt_ = 15; // altitude hold
    nav.mode_hdng = 11; // heading hold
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

const cf_case_struct kCfCases[] = {
    {"TrainerClimbAtAltitude", "trainer, 2,450 lb", cf_trainer_climb},
    {"TankerLevelOnTheHolds", "tanker, 320,000 lb", cf_tanker_level},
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
