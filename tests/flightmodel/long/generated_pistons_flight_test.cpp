// Every piston-engined aircraft of the generated tree on a runway and in the air: its engine
// starts cold on its starter and idles steadily near its idle speed with the throttle closed,
// turns steadily below its red line at full throttle against the brakes, and reaches its rated
// (red-line) speed at full throttle in flight at its maximum structural cruising speed. The
// measured figures are printed in the test log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/flight/flight_trim.h"

namespace {

using runway_fixture::kPeriod;

// The generated tree's aircraft files, as paths under the installation.
std::vector<std::string> generated_aircraft() {
  namespace fs = std::filesystem;
  const fs::path tree = CORVESSA_TREE;
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(tree, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".acf")
      found.push_back(fs::relative(it->path(), tree).generic_string());
  std::sort(found.begin(), found.end());
  return found;
}

class GeneratedPistonsTest : public runway_fixture::TrainerRunwayTest {
 protected:
  bool load(const std::string& rel) {
    harness = std::make_unique<flight_harness_class>(std::string(CORVESSA_TREE) + "/");
    return harness->load(rel) == 1;
  }
  static bool every_engine_piston() {
    const veh_struct& v = veh[0];
    if (v.num_engines < 1) return false;
    for (int e = 0; e < v.num_engines; ++e)
      if (v.engn[static_cast<size_t>(e)].engn_type != 0 &&
          v.engn[static_cast<size_t>(e)].engn_type != 1)
        return false;
    return true;
  }
  static float rpm() { return flt[0].engn[0].tacrad_ENGN * con.rsctorpm; }
  // `seconds` at throttle lever `thro` on every engine; the least and most rpm of engine 0 over
  // the last 5 s.
  void run_at(float thro, float seconds, float* lo, float* hi) {
    const int frames = static_cast<int>(std::lround(seconds / kPeriod));
    const int from = frames - static_cast<int>(std::lround(5.0f / kPeriod));
    *lo = 1e9f, *hi = -1e9f;
    harness->run(
        frames,
        [thro](int, flt_struct& f) {
          for (flt_engn_struct& e : f.engn) e.thro_ref = thro;
        },
        kPeriod,
        [&](int frame, const flt_struct&) {
          if (frame < from) return;
          *lo = std::min(*lo, rpm());
          *hi = std::max(*hi, rpm());
        });
  }
};

TEST_F(GeneratedPistonsTest, StartIdleRunUpAndRatedSpeed) {
  int pistons = 0;
  for (const std::string& rel : generated_aircraft()) {
    SCOPED_TRACE(rel);
    ASSERT_TRUE(load(rel));
    if (!every_engine_piston()) continue;
    ++pistons;
    const veh_struct& v = veh[0];
    const float idle = v.RSC_idlespeed_ENGN * con.rsctorpm;
    const float redline = v.RSC_redline_ENGN * con.rsctorpm;

    // Cold on the runway: the starter for ten seconds, battery on, mixture rich, both magnetos.
    stand_on_runway(flight_engine_start::cold);
    const fm_settings_struct& s = FM_settings();
    *s.battery = 1;
    for (int e = 0; e < v.num_engines; ++e) {
      flt[0].engn[static_cast<size_t>(e)].mixt = 1.0f;
      flt[0].engn[static_cast<size_t>(e)].ignition = 3;
      s.start_time[e] = mnw.totl_time + 10.0f;
    }
    float lo = 0.0f, hi = 0.0f;
    run_at(0.0f, 40.0f, &lo, &hi);
    std::printf("%s: idles at %.0f..%.0f rpm after a cold start (idle speed %.0f)\n",
                rel.c_str(), lo, hi, idle);
    for (int e = 0; e < v.num_engines; ++e)
      EXPECT_EQ(flt[0].engn[static_cast<size_t>(e)].burning_fuel, 1) << "engine " << e;
    EXPECT_GE(lo, 0.9f * idle);
    EXPECT_LE(hi, 1.35f * idle);
    EXPECT_LT(hi - lo, 10.0f);

    // Full throttle against the parking brake: steady, below the red line.
    run_at(1.0f, 30.0f, &lo, &hi);
    std::printf("%s: static %.0f..%.0f rpm (red line %.0f)\n", rel.c_str(), lo, hi, redline);
    EXPECT_GE(lo, 0.6f * redline);
    EXPECT_LE(hi, redline);
    EXPECT_LT(hi - lo, 10.0f);

    // In the air at 2,000 ft, full throttle at the maximum structural cruising speed.
    FLIGHT_fill_to_max_mass();
    flight_place_struct base;
    base.y = 2000.0 * 0.3048;
    base.throttle = 1.0f;
    base.engines = flight_engine_start::running;
    harness->place(base);
    const float tas = v.Vno_kts * con.ktstomsc / std::sqrt(con.lcl_sig);
    const flight_trim_struct t =
        FLIGHT_trim_powered(*harness, base, tas, flight_trim_power::climb_at_throttle);
    ASSERT_TRUE(t.ok) << t.message;
    const float gear = v.engn[0].prop_gear_rat > 0.0f ? v.engn[0].prop_gear_rat : 1.0f;
    const float flying = t.rsc_prop * gear * con.rsctorpm;
    std::printf("%s: %.0f rpm at full throttle, %.0f KIAS, 2,000 ft\n", rel.c_str(), flying,
                v.Vno_kts);
    EXPECT_GE(flying, 0.98f * redline);
  }
  EXPECT_GT(pistons, 0) << "the generated tree holds no piston aircraft";
}

}  // namespace
