// The generated companions of the special starts in flight: each loads through the real loader
// unrepaired, the tanker and the carrier aircraft fly as traffic where their starts put them, and
// the orbiter glides from the final the shuttle start gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/world/plane_step.h"
#include "scenery/formats/io_apt_nav.h"
#include "sim/flight_start.h"
#include "tests/sim/flight_start_fixture.h"
#include "tests/support/flight/flight_trim.h"

namespace {

constexpr float kSafPeriod = 0.02f;
constexpr int kSafFrames = 3000;  // 60 s

bool saf_finite(const flt_struct& f) {
  for (const double d : {f.dob_x, f.dob_y, f.dob_z})
    if (!std::isfinite(d)) return false;
  for (const float v : {f.vx, f.vy, f.vz, f.V_msc, f.psi, f.the, f.phi, f.P, f.Q, f.R, f.q[0],
                        f.q[1], f.q[2], f.q[3]})
    if (!std::isfinite(v)) return false;
  return true;
}

// Collects what the aircraft reader logs as repaired while it lives.
class saf_repair_log_class {
 public:
  saf_repair_log_class() : was_(ACF_set_log(&log_)) {}
  ~saf_repair_log_class() { ACF_set_log(was_); }
  std::string text() const { return log_.str(); }

 private:
  std::ostringstream log_;
  std::ostream* was_;
};

class StartAircraftTest : public flight_start_fixture::CompanionStartTest {};

TEST_F(StartAircraftTest, EachLoadsUnrepaired) {
  const struct {
    const char* path;
    int engines;
  } cases[] = {{ACF_TANKER_AIRCRAFT, 4}, {ACF_CARRIER_AIRCRAFT, 8}, {ACF_ORBITER_AIRCRAFT, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    saf_repair_log_class log;
    ASSERT_EQ(harness_->load(c.path), 1);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(veh[0].num_engines, c.engines);
    for (int e = 0; e < veh[0].num_engines; ++e) EXPECT_EQ(veh[0].engn[e].engn_type, 4) << e;
    EXPECT_TRUE(harness_->alerts().empty());
  }
}

// The refuelling and drop starts with the paths and heights a fresh start-up gives them: the
// companion in slot 1 flies on as traffic for a minute while the user stands on the ground.
TEST_F(StartAircraftTest, TankerAndCarrierAircraftFlyAsTraffic) {
  set_path(stg.acf_path_ref_airforce, ACF_TANKER_AIRCRAFT);
  set_path(stg.acf_path_carry, ACF_CARRIER_AIRCRAFT);
  stg.ref_v_ktas = 400.0f, stg.ref_alt_ft = 25000.0f, stg.ref_psi_true = 0.0f;
  stg.car_v_ktas = 500.0f, stg.car_alt_ft = 45000.0f, stg.car_psi_true = 0.0f;
  const struct {
    int code;
    const char* path;
    float alt_ft;
  } cases[] = {{4501, ACF_TANKER_AIRCRAFT, 25000.0f}, {4503, ACF_CARRIER_AIRCRAFT, 45000.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_EQ(harness_->load(ACF_DEFAULT_AIRCRAFT), 1);
    {
      saf_repair_log_class log;
      init_flt_0(c.code, 0);
      EXPECT_EQ(log.text(), "");
    }
    ASSERT_EQ(std::string(veh[1].path), app_path + c.path);
    ASSERT_EQ(flt[1].update_type, 1);
    const double set_y = c.alt_ft * con.fttomtrs;
    EXPECT_NEAR(flt[1].dob_y, set_y, 0.5);
    harness_->place_on_ground(0.0, 0.0, 0.0f);
    const double x0 = flt[1].dob_x, z0 = flt[1].dob_z;
    const float v0 = flt[1].V_msc;
    bool finite = true;
    double worst = 0.0;
    // The frame loop's step of a traffic slot; the harness flies only the user's.
    const auto ai_step = [](int, flt_struct&) { update_with_AI(1); };
    harness_->run(kSafFrames, ai_step, kSafPeriod, [&](int, const flt_struct&) {
      finite = finite && saf_finite(flt[1]);
      worst = std::max(worst, std::fabs(flt[1].dob_y - set_y));
    });
    EXPECT_TRUE(finite);
    EXPECT_LT(worst, 500.0);
    // Flown on at its start speed the whole minute, not put back somewhere else.
    EXPECT_NEAR(std::hypot(flt[1].dob_x - x0, flt[1].dob_z - z0), v0 * kSafFrames * kSafPeriod,
                0.02 * v0 * kSafFrames * kSafPeriod);
  }
}

// The Tanker as the user's own aircraft in its refuelling start: the start leaves it at the
// tanker's height and speed with a receiver's little fuel and the zero elevator trim of a fresh
// flight. The trim that holds it level there must lie well inside the trim's travel: the autopilot
// holds height by running the trim, and a trim near its stop leaves it no room to correct the
// climb the start's level attitude sets off in the light aircraft.
TEST_F(StartAircraftTest, TheTankerAtItsRefuellingStartTrimsWellInsideItsTravel) {
  set_path(stg.acf_path_ref_airforce, ACF_TANKER_AIRCRAFT);
  stg.ref_v_ktas = 400.0f, stg.ref_alt_ft = 25000.0f, stg.ref_psi_true = 0.0f;
  ASSERT_EQ(harness_->load(ACF_TANKER_AIRCRAFT), 1);
  init_flt_0(4501, 0);
  ASSERT_EQ(std::string(veh[1].path), app_path + ACF_TANKER_AIRCRAFT);
  ASSERT_EQ(flt[0].elev_trim, 0.0f);
  const veh_struct& v = veh[0];
  flight_place_struct base;
  base.x = flt[0].dob_x, base.y = flt[0].dob_y, base.z = flt[0].dob_z;
  base.gear_handle = 0;
  base.engines = flight_engine_start::running;
  const flight_trim_struct t =
      FLIGHT_trim_powered(*harness_, base, stg.ref_v_ktas * con.ktstomsc,
                          flight_trim_power::level_at_airspeed);
  ASSERT_TRUE(t.ok) << t.message;
  const float trim = t.FC_ptch - v.elev_tab;
  std::printf("the tanker at its refuelling start: trim %.3f of -%.2f..%.2f, pitch %.1f deg\n",
              trim, v.min_trim_elev, v.max_trim_elev, t.the);
  // The share of the travel the level trim may take; the rest is the autopilot's to correct with.
  constexpr float kSafTrimShare = 0.75f;
  EXPECT_GT(trim, -kSafTrimShare * v.min_trim_elev);
  EXPECT_LT(trim, kSafTrimShare * v.max_trim_elev);
}

// The carrier aircraft flown as the user's: the elevator trim of each flight of its class lies
// well inside the trim's travel, as the tanker's does at its start. At the drop start's 45,000 ft
// and 500 KTAS at its full 450,000 lb it cannot hold its height (the class's limit), so the trim
// there is that of its full-throttle path; it cruises level at the start's speed lower down.
TEST_F(StartAircraftTest, TheCarrierAircraftTrimsWellInsideItsTravel) {
  ASSERT_EQ(harness_->load(ACF_CARRIER_AIRCRAFT), 1);
  const veh_struct& v = veh[0];
  const struct {
    const char* name;
    double lb;
    float alt_ft, ktas, flap_handle;
    int gear_handle;
    flight_trim_power power;
  } cases[] = {
      {"the drop start, full throttle", 450000.0, 45000.0f, 500.0f, 0.0f, 0,
       flight_trim_power::climb_at_throttle},
      {"cruise at 30,000 ft", 450000.0, 30000.0f, 500.0f, 0.0f, 0,
       flight_trim_power::level_at_airspeed},
      {"slow and clean, about 180 KEAS", 300000.0, 5000.0f, 195.0f, 0.0f, 0,
       flight_trim_power::level_at_airspeed},
      {"approach, flaps full and gear down, about 140 KEAS", 300000.0, 2000.0f, 145.0f, 1.0f, 1,
       flight_trim_power::level_at_airspeed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    flight_place_struct base;
    base.y = c.alt_ft * con.fttomtrs;
    base.flap_handle = c.flap_handle;
    base.gear_handle = c.gear_handle;
    base.throttle = 1.0f;
    base.engines = flight_engine_start::running;
    harness_->place(base);
    FLIGHT_set_mass_lb(c.lb);
    const flight_trim_struct t = FLIGHT_trim_powered(*harness_, base, c.ktas * con.ktstomsc, c.power);
    ASSERT_TRUE(t.ok) << t.message;
    const float trim = t.FC_ptch - v.elev_tab;
    std::printf("the carrier aircraft, %s: trim %.3f of -%.2f..%.2f, pitch %.1f deg, path %.1f "
                "deg, throttle %.2f\n",
                c.name, trim, v.min_trim_elev, v.max_trim_elev, t.the, t.gamma, t.throttle);
    constexpr float kSafTrimShare = 0.75f;
    EXPECT_GT(trim, -kSafTrimShare * v.min_trim_elev);
    EXPECT_LT(trim, kSafTrimShare * v.max_trim_elev);
  }
}

// The 8-mile final of the shuttle start into the generated KEDW: the orbiter glides down for a
// minute in the full simulation without ever zooming up.
TEST_F(StartAircraftTest, OrbiterGlidesFromTheFinal) {
  const std::string apt = std::string(CORVESSA_TREE) + "/Resources/Earth nav data/apt.dat";
  ASSERT_EQ(IO_apt(APT_IO_READ, apt), 1);
  set_path(stg.acf_path_shuttle, ACF_ORBITER_AIRCRAFT);
  {
    saf_repair_log_class log;
    init_flt_0(4809, 0);
    EXPECT_EQ(log.text(), "");
  }
  ASSERT_EQ(std::string(veh[0].path), app_path + ACF_ORBITER_AIRCRAFT);
  ASSERT_EQ(veh[0].num_engines, 0);
  const double y0 = flt[0].dob_y;
  bool finite = true;
  double highest = y0, lowest = y0;
  harness_->run(kSafFrames, {}, kSafPeriod, [&](int, const flt_struct& f) {
    finite = finite && saf_finite(f);
    highest = std::max(highest, f.dob_y);
    lowest = std::min(lowest, f.dob_y);
  });
  EXPECT_TRUE(finite);
  EXPECT_LT(highest - y0, 100.0);
  EXPECT_LT(lowest, y0 - 300.0);  // it does come down
  EXPECT_GT(flt[0].dob_y, 1000.0);  // still in the air above the desert
  // A steady glide at about its approach speed: neither stalled nor diving.
  EXPECT_GT(flt[0].V_msc, 120.0f);
  EXPECT_LT(flt[0].V_msc, 220.0f);
  EXPECT_LT(std::fabs(flt[0].phi), 10.0f);
}

}  // namespace
