// The companion starts flown for three minutes through the simulator's frame, in calm air and in a
// steady wind: the program's tanker ahead of the generated Tanker on its altitude, speed and
// heading holds (the refuelling start), a copy of it leading the formation, and the carrier
// aircraft carrying the user's aircraft (the drop start). A lead on a track holds its height above
// the sea and its true airspeed and drifts with the air like the aircraft beside it; one that
// climbed away from the curving earth, or flew on against the wind, would leave a receiver or a
// wingman on its altitude hold behind, and would drop its load at the wrong airspeed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/state/wind.h"
#include "sim/flight_start.h"
#include "sim/stg_struct.h"
#include "tests/sim/flight_start_fixture.h"
#include "tests/support/flight/flight_autopilot.h"

namespace {

constexpr float kCfPeriod = 0.02f;
constexpr float kCfFlightS = 180.0f;
constexpr double kCfFtPerM = 1.0 / 0.3048;
constexpr double kCfMpsPerKt = 1852.0 / 3600.0;  // the knot's definition
constexpr double kCfMPerNm = 1852.0;
constexpr double kCfPi = 3.14159265358979323846;
constexpr int kCfFormation = 4500, kCfRefuelling = 4501, kCfDrop = 4503;

// What a lead must hold, and where it must stay from the aircraft with it.
constexpr double kCfHeightBandFt = 50.0;
constexpr double kCfAheadWithinNm = 1.0, kCfLevelWithinFt = 200.0;
constexpr double kCfAirspeedBandKt = 2.0;

// Height above the sea, the planet taken as a sphere: the distance from the planet's centre
// (the planet's radius below the local frame's origin) less that radius.
double cf_height_m(const flt_struct& f) {
  const double r = con.planet_rad;
  return std::sqrt(f.dob_x * f.dob_x + (r + f.dob_y) * (r + f.dob_y) + f.dob_z * f.dob_z) - r;
}

// A wind blowing the same at every height (no shear, gusts or turbulence), by its speed and the
// true direction it blows from.
struct cf_wind_struct {
  const char* name;
  double kt, from_true_deg;
  // Its velocity, m/s: a wind from the west blows east (+x), one from the north south (+z).
  double x_mps() const { return -kt * kCfMpsPerKt * std::sin(from_true_deg * kCfPi / 180.0); }
  double z_mps() const { return kt * kCfMpsPerKt * std::cos(from_true_deg * kCfPi / 180.0); }
};
constexpr cf_wind_struct kCfWinds[] = {{"calm", 0.0, 0.0}, {"50 kt from 300 degrees", 50.0, 300.0}};

class CompanionFlightTest : public flight_start_fixture::CompanionStartTest {
 protected:
  // The user's aircraft `rel` on the ground at the frame's origin (the starts put the companion
  // over it), then the start `code` with a fresh start-up's settings heading north; calm, steady
  // weather; the user's count of aircraft taking in the companion, as the frame moves only the
  // slots counted. The companion's height, speed and place at the start are kept. The weather's
  // wind is `w` at every height when the start runs.
  void start(int code, const char* rel, const cf_wind_struct& w = kCfWinds[0]) {
    set_path(stg.acf_path_ref_airforce, ACF_TANKER_AIRCRAFT);
    set_path(stg.acf_path_carry, ACF_CARRIER_AIRCRAFT);
    stg.ref_v_ktas = 400.0f, stg.ref_alt_ft = 25000.0f, stg.ref_psi_true = 0.0f;
    stg.car_v_ktas = 500.0f, stg.car_alt_ft = 45000.0f, stg.car_psi_true = 0.0f;
    stg.for_v_rat = 1.0f, stg.for_alt_ft = 10000.0f, stg.for_psi_true = 0.0f;
    stg.num_acf = 2;
    atm.rate_change = 0.0f;
    atm.burst_prob = 0.0f;
    for (int k = 0; k < ATM_WIND_LAYERS; ++k) {
      atm.set_wind_spd_kts[k] = static_cast<float>(w.kt);
      atm.set_wind_dir_mag[k] = static_cast<float>(w.from_true_deg) + env.mag_var;
      atm.set_shear_spd_kts[k] = atm.set_shear_dir[k] = atm.set_turb_inc[k] = 0.0f;
    }
    ASSERT_EQ(harness_->load(rel), 1);
    stg.car_inprog = 0;  // a carried aircraft would be put back under the last case's carrier
    harness_->place_on_ground(0.0, 0.0, 0.0f);
    init_flt_0(code, 0);
    ASSERT_EQ(flt[1].update_type, 1);
    lead_height_m_ = cf_height_m(flt[1]);
    lead_v_ = flt[1].V_msc;
    lead_psi_ = flt[1].psi;
  }

  // The wind `w` risen at every height, the user's wind at once at full strength (as on a
  // flight's first frame) and the user's aircraft set moving with the air.
  static void raise_wind(const cf_wind_struct& w) {
    for (int k = 0; k < ATM_WIND_LAYERS; ++k) {
      atm.set_wind_spd_kts[k] = static_cast<float>(w.kt);
      atm.set_wind_dir_mag[k] = static_cast<float>(w.from_true_deg) + env.mag_var;
    }
    flt[0].vx += static_cast<float>(w.x_mps());
    flt[0].vz += static_cast<float>(w.z_mps());
    WIND_new_flight();
  }

  // Flies the three minutes with `script`, then checks the lead: its height and true airspeed
  // held, and its ground track its own flight through the air plus the wind's drift.
  void fly_and_check_lead(const cf_wind_struct& w, const flight_harness_class::script_fn& script,
                          const flight_harness_class::sample_fn& sample) {
    const flt_struct& lead = flt[1];
    const float region_sou = env.lat_sou, region_wes = env.lon_wes;
    const double x0 = lead.dob_x, z0 = lead.dob_z;
    double worst_ft = 0.0;
    const int frames = static_cast<int>(kCfFlightS / kCfPeriod + 0.5f);
    harness_->run(frames, script, kCfPeriod, [&](int frame, const flt_struct& f) {
      worst_ft = std::max(worst_ft, std::fabs(cf_height_m(lead) - lead_height_m_) * kCfFtPerM);
      if (sample) sample(frame, f);
    });
    ASSERT_EQ(env.lat_sou, region_sou) << "the region moved under the flight";
    ASSERT_EQ(env.lon_wes, region_wes) << "the region moved under the flight";
    EXPECT_LT(worst_ft, kCfHeightBandFt);
    EXPECT_EQ(lead.V_msc, lead_v_);
    EXPECT_EQ(lead.psi, lead_psi_);
    const double t = frames * static_cast<double>(kCfPeriod);
    const double psi = lead_psi_ * kCfPi / 180.0;
    const double drift_x = lead.dob_x - x0 - lead_v_ * t * std::sin(psi);
    const double drift_z = lead.dob_z - z0 + lead_v_ * t * std::cos(psi);
    const double wind_x = w.x_mps() * t, wind_z = w.z_mps() * t;
    // The direction is set in whole magnetic degrees while the variation follows the user.
    EXPECT_LT(std::hypot(drift_x - wind_x, drift_z - wind_z),
              0.04 * std::hypot(wind_x, wind_z) + 20.0);
    std::printf("%s: lead's height within %.1f ft, drift %.0f m east %.0f m south (wind %.0f, "
                "%.0f)\n",
                w.name, worst_ft, drift_x, drift_z, wind_x, wind_z);
  }

  double lead_height_m_ = 0.0;
  float lead_v_ = 0.0f, lead_psi_ = 0.0f;
};

// The Tanker behind the program's tanker, and beside a copy of itself leading the formation, on
// its holds at its own height and the start's speed: the lead stays ahead within a nautical mile
// and level within 200 ft.
TEST_F(CompanionFlightTest, LeadsHoldTheirHeightAndDriftWithTheWind) {
  const struct {
    const char* name;
    int code;
  } starts[] = {{"refuelling", kCfRefuelling}, {"formation", kCfFormation}};
  for (const auto& s : starts) {
    for (const cf_wind_struct& w : kCfWinds) {
      SCOPED_TRACE(std::string(s.name) + ", " + w.name);
      start(s.code, ACF_TANKER_AIRCRAFT);
      if (HasFatalFailure()) return;
      // Trimmed level where the start put it, at the start's speed, in calm air.
      flight_place_struct base;
      base.x = flt[0].dob_x, base.y = flt[0].dob_y, base.z = flt[0].dob_z;
      base.gear_handle = 0;
      const flight_autopilot_start_struct ap = FLIGHT_place_on_autopilot(*harness_, base, lead_v_);
      ASSERT_TRUE(ap.trim.ok) << ap.trim.message;
      raise_wind(w);
      FLIGHT_engage_level_holds(*harness_, ap, static_cast<float>(cf_height_m(flt[0]) * kCfFtPerM));
      fly_and_check_lead(w, [&](int, flt_struct&) { FLIGHT_hands_off(ap.throttle_axis); }, {});

      const flt_struct& lead = flt[1];
      const double psi = lead_psi_ * kCfPi / 180.0;
      const double dx = lead.dob_x - flt[0].dob_x, dz = lead.dob_z - flt[0].dob_z;
      const double ahead_m = dx * std::sin(psi) - dz * std::cos(psi);
      const double range_nm = std::hypot(dx, dz) / kCfMPerNm;
      const double level_ft = (cf_height_m(lead) - cf_height_m(flt[0])) * kCfFtPerM;
      EXPECT_GT(ahead_m, 0.0);
      EXPECT_LT(range_nm, kCfAheadWithinNm);
      EXPECT_LT(std::fabs(level_ft), kCfLevelWithinFt);
      std::printf("%s, %s: lead %.2f nm from the user, %.0f ft above it\n", s.name, w.name,
                  range_nm, level_ft);
    }
  }
}

// Started behind the tanker or the formation lead in a wind, the user's aircraft moves with the
// air it flies in, as the lead does: over the ground it goes at the lead's velocity through the
// air plus the wind, so the two meet the same air at the same true airspeed and the lead stays
// where the start put it. Started at the lead's speed over the ground instead, the user would
// fly a 50 kt crosswind's worth off the lead's track within the first minute.
TEST_F(CompanionFlightTest, TheStartSetsTheUserGoingWithTheAir) {
  const int codes[] = {kCfRefuelling, kCfFormation};
  for (const int code : codes) {
    for (const cf_wind_struct& w : kCfWinds) {
      SCOPED_TRACE(std::to_string(code) + ", " + w.name);
      start(code, ACF_TANKER_AIRCRAFT, w);
      if (HasFatalFailure()) return;
      const flt_struct& lead = flt[1];
      // The direction is set in whole magnetic degrees while the variation follows the user.
      const double slack = 0.04 * w.kt * kCfMpsPerKt + 0.05;
      EXPECT_NEAR(flt[0].vx - lead.vx, w.x_mps(), slack);
      EXPECT_NEAR(flt[0].vz - lead.vz, w.z_mps(), slack);
      EXPECT_NEAR(std::hypot(lead.vx, lead.vz), lead_v_, 0.01);
    }
  }
}

// The default aircraft carried under the carrier aircraft at the drop start's 500 KTAS and
// 45,000 ft: it rides at the carrier's point and meets the air at the carrier's true airspeed,
// which is what it is dropped with.
TEST_F(CompanionFlightTest, TheCarrierAircraftCarriesItsLoadInTheAirMass) {
  for (const cf_wind_struct& w : kCfWinds) {
    SCOPED_TRACE(w.name);
    start(kCfDrop, ACF_DEFAULT_AIRCRAFT);
    if (HasFatalFailure()) return;
    ASSERT_EQ(stg.car_inprog, 1);
    const flt_struct& carrier = flt[1];
    flight_place_struct where;
    where.x = flt[0].dob_x, where.y = flt[0].dob_y, where.z = flt[0].dob_z;
    where.airspeed = lead_v_;
    where.engines = flight_engine_start::running;
    where.gear_handle = 0;
    harness_->place_with_pilot_inputs(where);
    raise_wind(w);
    harness_->frame(kCfPeriod);
    const double gap_m = std::hypot(std::hypot(flt[0].dob_x - carrier.dob_x,
                                               flt[0].dob_y - carrier.dob_y),
                                    flt[0].dob_z - carrier.dob_z);
    double worst_kt = 0.0, worst_gap_m = 0.0;
    fly_and_check_lead(w, {}, [&](int, const flt_struct& f) {
      worst_kt = std::max(worst_kt, std::fabs(f.AV_msc - lead_v_) / kCfMpsPerKt);
      const double gap = std::hypot(std::hypot(f.dob_x - carrier.dob_x, f.dob_y - carrier.dob_y),
                                    f.dob_z - carrier.dob_z);
      worst_gap_m = std::max(worst_gap_m, std::fabs(gap - gap_m));
    });
    EXPECT_EQ(stg.car_inprog, 1);
    EXPECT_LT(worst_kt, kCfAirspeedBandKt);
    EXPECT_LT(worst_gap_m, 1.0);
    std::printf("drop, %s: carried at the carrier's true airspeed within %.2f kt, its point "
                "within %.3f m\n",
                w.name, worst_kt, worst_gap_m);
  }
}

}  // namespace
