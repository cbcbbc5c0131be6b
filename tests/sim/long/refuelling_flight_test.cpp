// The air-refuelling start flown for three minutes through the simulator's frame: the generated
// Tanker as the user's aircraft on its altitude, speed and heading holds, and the program's tanker
// ahead of it in slot 1, in calm air and in a steady wind. A tanker on a refuelling track holds its
// height above the sea and its true airspeed, and drifts with the air like its receiver. One that
// climbed away from the curving earth, or flew on against the wind, would leave a receiver on its
// altitude hold behind.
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

constexpr float kRfPeriod = 0.02f;
constexpr float kRfFlightS = 180.0f;
constexpr double kRfFtPerM = 1.0 / 0.3048;
constexpr double kRfMpsPerKt = 1852.0 / 3600.0;  // the knot's definition
constexpr double kRfMPerNm = 1852.0;
constexpr double kRfPi = 3.14159265358979323846;

// The start's settings as a fresh start-up gives them, heading north.
constexpr float kRfTankerKtas = 400.0f, kRfTankerAltFt = 25000.0f;

// What the tanker must hold, and where it must stay from its receiver.
constexpr double kRfHeightBandFt = 50.0;
constexpr double kRfAheadWithinNm = 1.0, kRfLevelWithinFt = 200.0;

// Height above the sea, the planet taken as a sphere: the distance from the planet's centre
// (the planet's radius below the local frame's origin) less that radius.
double rf_height_m(const flt_struct& f) {
  const double r = con.planet_rad;
  return std::sqrt(f.dob_x * f.dob_x + (r + f.dob_y) * (r + f.dob_y) + f.dob_z * f.dob_z) - r;
}

class RefuellingFlightTest : public flight_start_fixture::CompanionStartTest {};

// Each wind blows the same at every height (no shear, gusts or turbulence) from a true direction.
TEST_F(RefuellingFlightTest, TheTankerHoldsItsHeightAndDriftsWithTheWind) {
  const struct {
    const char* name;
    double kt, from_true_deg;
  } cases[] = {{"calm", 0.0, 0.0}, {"50 kt from 300 degrees", 50.0, 300.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set_path(stg.acf_path_ref_airforce, ACF_TANKER_AIRCRAFT);
    stg.ref_v_ktas = kRfTankerKtas, stg.ref_alt_ft = kRfTankerAltFt, stg.ref_psi_true = 0.0f;
    // The user's count of aircraft takes in the tanker: the frame moves only the slots counted.
    stg.num_acf = 2;
    atm.rate_change = 0.0f;
    atm.burst_prob = 0.0f;
    for (int k = 0; k < ATM_WIND_LAYERS; ++k) {
      atm.set_wind_spd_kts[k] = 0.0f;
      atm.set_shear_spd_kts[k] = atm.set_shear_dir[k] = atm.set_turb_inc[k] = 0.0f;
    }
    ASSERT_EQ(harness_->load(ACF_TANKER_AIRCRAFT), 1);
    // The start puts the tanker over the user's aircraft: each case from the frame's origin.
    harness_->place_on_ground(0.0, 0.0, 0.0f);
    init_flt_0(4501, 0);
    ASSERT_EQ(std::string(veh[1].path), app_path + ACF_TANKER_AIRCRAFT);
    ASSERT_EQ(flt[1].update_type, 1);
    const flt_struct& tanker = flt[1];
    const double start_height_m = rf_height_m(tanker);
    const float start_v = tanker.V_msc, start_psi = tanker.psi;

    // The receiver where the start put it, trimmed level at the start's speed in calm air, then
    // set moving with the air, as a receiver flying in formation in the wind does, and handed to
    // its holds on its own height.
    flight_place_struct base;
    base.x = flt[0].dob_x, base.y = flt[0].dob_y, base.z = flt[0].dob_z;
    base.gear_handle = 0;
    const flight_autopilot_start_struct start =
        FLIGHT_place_on_autopilot(*harness_, base, kRfTankerKtas * con.ktstomsc);
    ASSERT_TRUE(start.trim.ok) << start.trim.message;
    // A wind from the west blows east (+x), one from the north south (+z).
    const double from = c.from_true_deg * kRfPi / 180.0;
    const double wind_x_mps = -c.kt * kRfMpsPerKt * std::sin(from);
    const double wind_z_mps = c.kt * kRfMpsPerKt * std::cos(from);
    for (int k = 0; k < ATM_WIND_LAYERS; ++k) {
      atm.set_wind_spd_kts[k] = static_cast<float>(c.kt);
      atm.set_wind_dir_mag[k] = static_cast<float>(c.from_true_deg) + env.mag_var;
    }
    flt[0].vx += static_cast<float>(wind_x_mps);
    flt[0].vz += static_cast<float>(wind_z_mps);
    // The receiver's wind at once at its full strength, as on a flight's first frame: the
    // autothrottle takes the speed it then reads.
    WIND_new_flight();
    FLIGHT_engage_level_holds(*harness_, start,
                              static_cast<float>(rf_height_m(flt[0]) * kRfFtPerM));
    const float region_sou = env.lat_sou, region_wes = env.lon_wes;
    const double x0 = tanker.dob_x, z0 = tanker.dob_z;

    double worst_ft = 0.0;
    const int frames = static_cast<int>(kRfFlightS / kRfPeriod + 0.5f);
    harness_->run(
        frames, [&](int, flt_struct&) { FLIGHT_hands_off(start.throttle_axis); }, kRfPeriod,
        [&](int, const flt_struct&) {
          worst_ft = std::max(worst_ft,
                              std::fabs(rf_height_m(tanker) - start_height_m) * kRfFtPerM);
        });
    ASSERT_EQ(env.lat_sou, region_sou) << "the region moved under the flight";
    ASSERT_EQ(env.lon_wes, region_wes) << "the region moved under the flight";

    // Its height and its true airspeed and heading.
    EXPECT_LT(worst_ft, kRfHeightBandFt);
    EXPECT_EQ(tanker.V_msc, start_v);
    EXPECT_EQ(tanker.psi, start_psi);
    // Its ground track: its own flight through the air plus the air's drift.
    const double t = frames * static_cast<double>(kRfPeriod);
    const double air_x = start_v * t * std::sin(start_psi * kRfPi / 180.0);
    const double air_z = -start_v * t * std::cos(start_psi * kRfPi / 180.0);
    const double drift_x = tanker.dob_x - x0 - air_x, drift_z = tanker.dob_z - z0 - air_z;
    const double wind_x = wind_x_mps * t, wind_z = wind_z_mps * t;
    const double miss_m = std::hypot(drift_x - wind_x, drift_z - wind_z);
    // The direction is set in whole magnetic degrees while the variation follows the receiver.
    EXPECT_LT(miss_m, 0.04 * std::hypot(wind_x, wind_z) + 20.0);

    // The receiver is still behind it and level with it, as a pilot refuelling needs.
    const double dx = tanker.dob_x - flt[0].dob_x, dz = tanker.dob_z - flt[0].dob_z;
    const double ahead_m = dx * std::sin(start_psi * kRfPi / 180.0) -
                           dz * std::cos(start_psi * kRfPi / 180.0);
    const double range_nm = std::hypot(dx, dz) / kRfMPerNm;
    const double level_ft = (rf_height_m(tanker) - rf_height_m(flt[0])) * kRfFtPerM;
    EXPECT_GT(ahead_m, 0.0);
    EXPECT_LT(range_nm, kRfAheadWithinNm);
    EXPECT_LT(std::fabs(level_ft), kRfLevelWithinFt);
    std::printf("refuelling, %s: tanker height within %.1f ft, drift %.0f m east %.0f m south "
                "(wind %.0f, %.0f), receiver %.2f nm behind, tanker %.0f ft above it\n",
                c.name, worst_ft, drift_x, drift_z, wind_x, wind_z, range_nm, level_ft);
  }
}

}  // namespace
