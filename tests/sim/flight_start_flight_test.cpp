// Flights that begin with the simulator's flight start: the trainer's take-off roll at the
// generated KSBD, the 10 nm final, the height it rests at, and a new flight that keeps nothing of
// the flight before it.
#include "sim/flight_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/fail_items.h"
#include "core/helpers.h"
#include "core/mnw_struct.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/pilot/mag_var.h"
#include "flightmodel/state/fm_guard.h"
#include "platform/random.h"
#include "scenery/formats/io_apt_nav.h"
#include "shell/event_proc.h"
#include "tests/sim/flight_start_fixture.h"
#include "tests/support/flight/water_scene.h"
#include "tests/support/test_support.h"

namespace {

using flight_start_fixture::FlightStartTest;
using flight_start_fixture::fsf_add_airport;
using flight_start_fixture::fsf_runway_centre;

constexpr float kFsfPeriod = 0.02f;
constexpr double kFsfD2r = 3.14159265358979323846 / 180.0;

bool fsf_t_finite(const flt_struct& f) {
  for (const double d : {f.dob_x, f.dob_y, f.dob_z}) if (!std::isfinite(d)) return false;
  for (const float v : {f.vx, f.vy, f.vz, f.V_msc, f.psi, f.the, f.phi, f.q[0], f.q[1], f.q[2],
                        f.q[3]})
    if (!std::isfinite(v)) return false;
  return true;
}

// Full throttle on every engine, nothing else: the direct controls of the harness.
void fsf_t_full_throttle(int, flt_struct& f) {
  for (flt_engn_struct& en : f.engn) en.thro_ref = en.thro_use = 1.0f;
}

// A flat land tile at height y round (cx, cz).
void fsf_t_land(double cx, double cz, float y) {
  terrain_tile_def land;
  land.x1 = static_cast<float>(cx) - 8000.0f, land.x2 = static_cast<float>(cx) + 8000.0f;
  land.z1 = static_cast<float>(cz) - 8000.0f, land.z2 = static_cast<float>(cz) + 8000.0f;
  land.height = TERRAIN_plane(y, 0.0f, 0.0f);
  TERRAIN_build_tile(land);
}

TEST_F(FlightStartTest, TrainerTakesOffAlongRunway06AtKsbd) {
  const std::string apt = std::string(CORVESSA_TREE) + "/Resources/Earth nav data/apt.dat";
  ASSERT_EQ(IO_apt(APT_IO_READ, apt), 1);
  int ksbd = -1, rwy06 = -1;
  for (size_t a = 0; a < vec_apt.size(); ++a)
    if (std::strncmp(vec_apt[a].apt_id, "KSBD", 4) == 0) ksbd = static_cast<int>(a);
  ASSERT_GE(ksbd, 0);
  const vec_apt_struct& a = vec_apt[static_cast<size_t>(ksbd)];
  for (size_t r = 0; r < a.rwy.size(); ++r)
    if (std::strncmp(a.rwy[r].num_str, "06", 2) == 0) rwy06 = static_cast<int>(r);
  ASSERT_GE(rwy06, 0);
  double cx, cy, cz;
  fsf_runway_centre(ksbd, rwy06, a.ele, &cx, &cy, &cz);
  TERRAIN_clear_scene();
  fsf_t_land(cx, cz, static_cast<float>(cy));

  stg.start_running = 1;
  msc.loc_apt_wrl = ksbd;
  msc.lcl_rwy_ram = rwy06;
  msc.backwards = 0;
  flt[0].dat_lat = flt[0].dat_lon = 0.0f;
  init_flt_0(608, 601);
  const vec_rwy_struct& r = a.rwy[static_cast<size_t>(rwy06)];
  // The data output sends these before the first frame flies: they are the runway's already.
  EXPECT_NEAR(flt[0].dat_lat, r.lat, 0.02);
  EXPECT_NEAR(flt[0].dat_lon, r.lon, 0.02);
  const float psi = r.psi_true + z_north_os(r.lat, r.lon);
  // Runway 06 is named after its magnetic heading.
  EXPECT_NEAR(r.psi_true + mag_var_at(r.lat, r.lon), 60.0f, 1.0f);
  EXPECT_FLOAT_EQ(flt[0].psi, psi);
  // On the centre line, inside the runway.
  const double s = std::sin(psi * kFsfD2r), c = std::cos(psi * kFsfD2r);
  const auto side_of = [&](const flt_struct& f) {
    return (f.dob_x - cx) * c + (f.dob_z - cz) * s;
  };
  const auto along = [&](const flt_struct& f) {
    return (f.dob_x - cx) * s - (f.dob_z - cz) * c;
  };
  EXPECT_NEAR(side_of(flt[0]), 0.0, 0.5);
  EXPECT_NEAR(along(flt[0]), -(r.len - 20.0f) / 2.0f, 1.0);
  EXPECT_EQ(flt[0].engn[0].burning_fuel, 1);

  stg.parkbrake = 0.0f;
  const double along0 = along(flt[0]);
  double worst_side = 0.0;
  // From a standstill with the engine at idle the trainer at KSBD's height spools up within two
  // seconds: 15.6 m/s and 76 m down the runway after 10 s.
  harness_->run(500, fsf_t_full_throttle, kFsfPeriod, [&](int, const flt_struct& f) {
    worst_side = std::max(worst_side, std::fabs(side_of(f)));
  });
  EXPECT_GT(flt[0].V_msc, 15.0f);
  EXPECT_GT(along(flt[0]) - along0, 40.0);  // it rolled down the runway, not off it
  EXPECT_LT(worst_side, 5.0);

  // The 10 nm final of the same runway: in the air, flying, finite.
  init_flt_0(608, 603);
  EXPECT_NEAR(along(flt[0]), -(r.len - 20.0f) / 2.0f - 10.0 * 1852.0, 2.0);
  EXPECT_EQ(flt[0].dat_lat, static_cast<float>(flt[0].dob_lat));
  EXPECT_EQ(flt[0].dat_lon, static_cast<float>(flt[0].dob_lon));
  EXPECT_EQ(flt[0].dat_ele, static_cast<float>(flt[0].dob_ele));
  EXPECT_GT(flt[0].dob_y, cy + 900.0);
  bool finite = true;
  harness_->run(1500, {}, kFsfPeriod,
                [&](int, const flt_struct& f) { finite = finite && fsf_t_finite(f); });
  EXPECT_TRUE(finite);
  EXPECT_GT(flt[0].dob_y, cy);
}

// A ground start stands where the aircraft comes to rest on its gear: no drop, no bounce. The
// trainer is at its maximum mass, the mass its resting height is worked out for.
TEST_F(FlightStartTest, GroundStartsBeginAtRest) {
  FLIGHT_fill_to_max_mass();
  fsf_add_airport("TST1", 1, {{0.0, 0.0, 30.0f, 2000.0f}}, {{150.0, -80.0, 200.0f}});
  struct {
    const char* name;
    int placement;
  } cases[] = {{"runway", 601}, {"ramp", 600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stg.start_running = 0;
    msc.loc_apt_wrl = 0;
    msc.lcl_rwy_ram = 0;
    init_flt_0(608, c.placement);
    ASSERT_FLOAT_EQ(stg.parkbrake, 1.0f);
    const double y0 = flt[0].dob_y;
    float worst_vy = 0.0f;
    harness_->run(500, {}, kFsfPeriod, [&](int, const flt_struct& f) {
      worst_vy = std::max(worst_vy, std::fabs(f.vy));
    });
    EXPECT_NEAR(flt[0].dob_y, y0, 0.005);
    EXPECT_LT(worst_vy, 0.05f);
  }
}

// The flight before: a tripped guard, a blown tyre, a splash heard late in the flight, the anchor
// dropped far away. The new flight keeps none of them, and two starts fly the same.
TEST_F(FlightStartTest, NewFlightForgetsTheOldOne) {
  fsf_add_airport("TST1", 1, {{0.0, 0.0, 0.0f, 2000.0f}}, {});
  msc.loc_apt_wrl = 0;
  msc.lcl_rwy_ram = 0;
  init_flt_0(608, 601);
  flt[0].vx = std::nanf("");
  harness_->frame(kFsfPeriod);
  ASSERT_EQ(fm_guard.fault, 1);
  flt[0].fail_stat[FAIL_TIRE] = FLT_FAILED;
  fm_pass.time_last_play = 500.0f;
  mnw.totl_time = 500.0f;

  mnw.totl_time = 100.0f;  // as a loaded situation sets it
  init_flt_0(608, 601);
  EXPECT_EQ(fm_guard.fault, 0);
  EXPECT_EQ(flt[0].fail_stat[FAIL_TIRE], 0);
  EXPECT_LT(fm_pass.time_last_play + 1.5f, mnw.totl_time);  // the next splash may play at once

  std::vector<double> first, second;
  const auto sample_into = [](std::vector<double>* out) {
    return [out](int, const flt_struct& f) {
      out->insert(out->end(), {f.dob_x, f.dob_y, f.dob_z, f.vx, f.vy, f.vz});
    };
  };
  // Gusty wind with shear: what the wind carries from frame to frame shows in the flight.
  const atm_struct saved_atm = atm;
  for (int k = 0; k < 3; ++k) {
    atm.set_wind_spd_kts[k] = 20.0f;
    atm.set_wind_dir_mag[k] = 100.0f;
    atm.set_shear_spd_kts[k] = 5.0f;
    atm.set_shear_dir[k] = 20.0f;
    atm.set_turb_inc[k] = 5.0f;
  }
  float fuel[3];
  std::copy(std::begin(flt[0].m_fuel), std::end(flt[0].m_fuel), fuel);
  // The process's generator and clocks (with the frame loop's ticks that follow them) and the
  // pilot's fuel load, which a restart keeps, are no flight state: each flight starts them alike.
  const auto fly = [&](std::vector<double>* out) {
    PLAT_rand_reset();
    MACIBM_reset_frame_loop();
    mnw.totl_time = 100.0f;
    mnw.real_time = 100.0f;
    std::copy(fuel, fuel + 3, flt[0].m_fuel);
    init_flt_0(608, 601);
    stg.parkbrake = 0.0f;
    harness_->run(1500, fsf_t_full_throttle, kFsfPeriod, sample_into(out));
  };
  // The first follows the one-frame flight above, the second a whole flight.
  stg.start_running = 1;
  fly(&first);
  fly(&second);
  atm = saved_atm;
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i)
    if (first[i] != second[i]) {
      ADD_FAILURE() << "sample " << i / 6 << " value " << i % 6 << ": " << first[i] << " vs "
                    << second[i];
      break;
    }
}

// A seaplane parked on the water stays where it starts, not where the last flight's anchor is.
TEST_F(FlightStartTest, ParkedSeaplaneHoldsAtItsStart) {
  temp_folder_class tmp;
  harness_.reset();
  harness_ = std::make_unique<flight_harness_class>(tmp.path());
  AVIORNA_bind_settings();
  ASSERT_TRUE(FLIGHT_write_point_mass("Aircraft:PointMass.acf"));
  ASSERT_EQ(harness_->load("Aircraft:PointMass.acf"), 1);
  WATER_FIX_add_floats();
  TERRAIN_clear_scene();
  WATER_FIX_build_water_tile();
  vec_apt.clear();
  fsf_add_airport("SBWT", 16, {{600.0, -400.0, 90.0f, 1200.0f}}, {});
  fm_pass.anchor_x = -3000.0f;
  fm_pass.anchor_z = 3000.0f;
  msc.loc_apt_wrl = 0;
  msc.lcl_rwy_ram = 0;
  init_flt_0(608, 601);
  ASSERT_FLOAT_EQ(stg.parkbrake, 1.0f);
  const double x0 = flt[0].dob_x, z0 = flt[0].dob_z;
  double worst = 0.0;
  harness_->run(1500, {}, kFsfPeriod, [&](int, const flt_struct& f) {
    worst = std::max(worst, std::hypot(f.dob_x - x0, f.dob_z - z0));
  });
  EXPECT_LT(worst, 2.0);
}

}  // namespace
