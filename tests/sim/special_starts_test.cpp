// The special flight starts through init_flt_0: the surface, ship, water, companion, tow, fire
// and shuttle starts on airports and scenes made in code (the shuttle's airport also from the
// generated tree), the companions loaded from the generated tree.
#include "sim/special_starts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/std_atmosphere.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/scan.h"
#include "core/scn_struct.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/forces/moving_parts.h"
#include "platform/random.h"
#include "scenery/formats/io_apt_nav.h"
#include "sim/aviorna_app.h"
#include "sim/flight_start.h"
#include "sim/menu_commands.h"
#include "tests/sim/flight_start_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/udp_capture.h"

namespace {

using flight_start_fixture::CompanionStartTest;
using flight_start_fixture::fsf_add_airport;

constexpr double kSsD2r = 3.14159265358979323846 / 180.0;

// The companion starts' fixture (airport 0 its fallback runway, here concrete) with every
// companion path naming a generated aircraft, the companions' settings and a small region.
class SpecialStartTest : public CompanionStartTest {
 protected:
  void SetUp() override {
    CompanionStartTest::SetUp();
    if (HasFatalFailure()) return;
    // The generated companions, as a fresh start-up names them.
    const struct {
      char* field;
      const char* rel;
    } paths[] = {{stg.acf_path_shuttle, ACF_ORBITER_AIRCRAFT},
                 {stg.acf_path_tow, ACF_DEFAULT_AIRCRAFT},
                 {stg.acf_path_ref_airforce, ACF_TANKER_AIRCRAFT},
                 {stg.acf_path_ref_navy, ACF_TANKER_AIRCRAFT},
                 {stg.acf_path_carry, ACF_CARRIER_AIRCRAFT}};
    for (const auto& p : paths) set_path(p.field, p.rel);
    stg.ref_v_ktas = 250.0f, stg.ref_alt_ft = 20000.0f, stg.ref_psi_true = 45.0f;
    stg.car_v_ktas = 300.0f, stg.car_alt_ft = 40000.0f, stg.car_psi_true = 90.0f;
    stg.for_v_rat = 1.0f, stg.for_alt_ft = 10000.0f, stg.for_psi_true = 200.0f;
    // A small region round the fixture's land: the water samples (the middle three quarters)
    // and the ships lie on it.
    env.reg_x1_mtr = env.reg_z1_mtr = -10000.0f;
    env.reg_x2_mtr = env.reg_z2_mtr = 10000.0f;
    vec_apt[0].rwy[0].surf_tex = 'r';
  }

  // The first lines of the alerts shown so far.
  std::vector<std::string> alert_heads() const {
    std::vector<std::string> r;
    for (const alert_report_struct& a : harness_->alerts()) r.push_back(a.lines[0]);
    return r;
  }
  bool showed(const std::string& first_line) const {
    for (const std::string& s : alert_heads())
      if (s == first_line) return true;
    return false;
  }
  // On airport 0's runway, 10 m inside its end, on the ground.
  void expect_on_runway_0() const {
    const vec_rwy_struct& r = vec_apt[0].rwy[0];
    double cx, cy, cz;
    flight_start_fixture::fsf_runway_centre(0, 0, 0.0, &cx, &cy, &cz);
    const double s = std::sin(flt[0].psi * kSsD2r), c = std::cos(flt[0].psi * kSsD2r);
    const double along = (flt[0].dob_x - cx) * s - (flt[0].dob_z - cz) * c;
    EXPECT_NEAR(along, -(r.len - 20.0) / 2.0, 1.0);
    EXPECT_NEAR(flt[0].dob_y - ground_under(), MP_ground_start_height(0), 0.01);
    EXPECT_FLOAT_EQ(flt[0].V_msc, 0.0f);
  }
  // A peer heard 10 s ago on destination 2.
  void hear_peer() {
    net.use_ip[2] = 1;
    flt[2].last_time_rcvd = mnw.real_time - 10.0f;
  }
};

// ---- surfaces ---------------------------------------------------------------------------------

// A runway by its local centre, surface letter and number.
void ss_t_runway(double x, double z, unsigned char letter, const char* number) {
  fsf_add_airport("TSTX", 1, {{x, z, 0.0f, 800.0f}}, {});
  vec_rwy_struct& r = vec_apt.back().rwy.back();
  r.surf_tex = letter;
  std::memset(r.num_str, 0, sizeof r.num_str);
  std::memcpy(r.num_str, number, std::min(std::strlen(number), sizeof r.num_str));
}

TEST_F(SpecialStartTest, NearestRunwayOfASurface) {
  // Airport 1: a concrete runway 1 km away; 2: a turf helipad 3 km away; 3: a grass taxiway
  // 500 m away; 4 and 5: dirt runways east and west at the same distance; 6: gravel 6 km away.
  ss_t_runway(1000.0, 0.0, 'r', "09");
  ss_t_runway(0.0, 3000.0, 'y', "H1");
  ss_t_runway(-500.0, 0.0, 's', "xA1");
  ss_t_runway(2000.0, 0.0, 't', "18");
  ss_t_runway(-2000.0, 0.0, 't', "27");
  ss_t_runway(-6000.0, 0.0, 'u', "36");
  struct {
    int code, apt, rwy;
  } cases[] = {
      {4203, 2, 0},  // the helipad, though the concrete runway is nearer
      {4201, 4, 0},  // two at the same distance: the first found
      {4202, 6, 0},
      {4200, 0, 0},  // no grass runway (the taxiway never counts): the current runway
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    msc.loc_apt_wrl = 0;
    msc.lcl_rwy_ram = 0;
    flt[0].dob_x = flt[0].dob_z = 0.0;
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, 0.0, 0.0, 0.0);
    flt[0].dob_lat = lat;  // where the user is before the start
    flt[0].dob_lon = lon;
    init_flt_0(c.code, 0);
    EXPECT_EQ(msc.loc_apt_wrl, c.apt);
    EXPECT_EQ(msc.lcl_rwy_ram, c.rwy);
    // A runway start there, on the ground.
    EXPECT_NEAR(flt[0].dob_y - ground_under(), MP_ground_start_height(0), 0.01);
    EXPECT_FLOAT_EQ(stg.parkbrake, 1.0f);
  }
}

TEST_F(SpecialStartTest, DirtAndGravelStripsOfTheGeneratedWorld) {
  const std::string apt = std::string(CORVESSA_TREE) + "/Resources/Earth nav data/apt.dat";
  ASSERT_EQ(IO_apt(APT_IO_READ, apt), 1);
  for (const auto& c : {std::pair<int, char>{4201, 't'}, {4202, 'u'}, {4203, 'w'}, {4200, 's'}}) {
    SCOPED_TRACE(c.first);
    int ksbd = -1;
    ASSERT_EQ(get_index_from_id("KSBD", 1, &ksbd, 34.0f, -117.0f), 1);
    msc.loc_apt_wrl = ksbd;
    msc.lcl_rwy_ram = 0;
    flt[0].dob_lat = 34.0954;
    flt[0].dob_lon = -117.2349;
    init_flt_0(c.first, 0);
    const vec_rwy_struct& r =
        vec_apt[static_cast<size_t>(msc.loc_apt_wrl)].rwy[static_cast<size_t>(msc.lcl_rwy_ram)];
    if (c.second == 'w')
      EXPECT_TRUE(r.surf_tex >= 'w' && r.surf_tex <= 'z') << r.surf_tex;
    else
      EXPECT_EQ(r.surf_tex, c.second);
    EXPECT_NE(r.num_str[0], 'x');
  }
}

// ---- ships ------------------------------------------------------------------------------------

void ss_t_ship(int s, float x, float z, float psi) {
  env.boat_x[s] = x;
  env.boat_z[s] = z;
  env.boat_y[s] = 0.0f;
  env.boat_psi[s] = psi;
  env.boat_the[s] = env.boat_phi[s] = 0.0f;
}

TEST_F(SpecialStartTest, ShipNotInsideTheRegionFallsBackToTheRunway) {
  // 2000 m from the east edge: not found. Exactly 2500 m inside: found (the next case).
  ss_t_ship(0, env.reg_x2_mtr - 2000.0f, 0.0f, 100.0f);
  stg.draw_boats = 0;
  init_flt_0(4800, 0);
  EXPECT_TRUE(showed("I can't find one in the area!"));
  EXPECT_EQ(stg.draw_boats, 1);
  expect_on_runway_0();

  ss_t_ship(0, env.reg_x2_mtr - 2500.0f, env.reg_z1_mtr + 2500.0f, 100.0f);
  const size_t alerts = harness_->alerts().size();
  init_flt_0(4800, 0);
  EXPECT_EQ(harness_->alerts().size(), alerts);
  EXPECT_GT(flt[0].dob_y, 100.0);  // on the approach
}

TEST_F(SpecialStartTest, ShipApproaches) {
  veh[0].V_ref_ms = 60.0f;
  struct {
    int code, ship;
    float ship_psi, psi, deck;
  } cases[] = {
      {4800, 0, 100.0f, 92.0f, 21.0f},  // the carrier's angled deck
      {4801, 1, 30.0f, 30.0f, 7.0f},
      {4802, 2, 250.0f, 0.0f, 60.0f},  // rigs from due south
      {4803, 3, 250.0f, 0.0f, 97.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ss_t_ship(c.ship, 1000.0f, -500.0f, c.ship_psi);
    init_flt_0(c.code, 0);
    const double d = 5400.0;  // 90 s at 60 m/s
    const double dx = flt[0].dob_x - 1000.0, dz = flt[0].dob_z + 500.0;
    EXPECT_NEAR(std::hypot(dx, dz), d, 0.5);
    // Behind the ship: the ship lies ahead along the heading.
    EXPECT_NEAR(dx, -d * std::sin(c.psi * kSsD2r), 0.5);
    EXPECT_NEAR(dz, d * std::cos(c.psi * kSsD2r), 0.5);
    EXPECT_NEAR(flt[0].psi, c.psi, 1e-3);
    // The water under the ship is the fixture's ground at 0.
    EXPECT_NEAR(flt[0].dob_y, d * std::sin(3.5 * kSsD2r) + c.deck, 0.05);
    EXPECT_NEAR(flt[0].V_msc, 60.0f, 1e-3);
    EXPECT_EQ(stg.draw_boats, 1);
  }
}

TEST_F(SpecialStartTest, CatapultOnAPitchedAndRolledDeck) {
  ss_t_ship(0, 1000.0f, -500.0f, 30.0f);
  env.boat_the[0] = 2.0f;
  env.boat_phi[0] = -3.0f;
  env.boat_y[0] = -50.0f;  // below the land: the ground contact lifts the aircraft onto it
  init_flt_0(4204, 0);
  const double p = 30.0 * kSsD2r, t = 2.0 * kSsD2r, r = -3.0 * kSsD2r;
  const double x = 1000.0 - 12.5 * std::cos(p) + 60.0 * std::sin(p) +
                   21.0 * (std::sin(r) * std::cos(p) - std::sin(t) * std::sin(p));
  const double z = -500.0 - 12.5 * std::sin(p) - 60.0 * std::cos(p) +
                   21.0 * (std::sin(r) * std::sin(p) + std::sin(t) * std::cos(p));
  EXPECT_NEAR(flt[0].dob_x, x, 1e-3);
  EXPECT_NEAR(flt[0].dob_z, z, 1e-3);
  EXPECT_NEAR(flt[0].dob_y - ground_under(), MP_ground_start_height(0), 0.01);
  EXPECT_FLOAT_EQ(flt[0].psi, 32.0f);
  EXPECT_FLOAT_EQ(flt[0].V_msc, 15.0f);
  EXPECT_EQ(stg.cat_waiting, 1);
  EXPECT_EQ(env.over_carr, 1);
  EXPECT_EQ(stg.draw_boats, 1);
}

// ---- water ------------------------------------------------------------------------------------

// The water samples the start draws, in order, from a generator started over.
std::vector<std::pair<float, float>> ss_t_water_samples() {
  PLAT_rand_reset();
  std::vector<std::pair<float, float>> s;
  for (int i = 0; i < 100; ++i) {
    const float x = 0.75f * (env.reg_x1_mtr + static_cast<float>(PLAT_rand()) / 32767.0f *
                                                  (env.reg_x2_mtr - env.reg_x1_mtr));
    const float z = 0.75f * (env.reg_z1_mtr + static_cast<float>(PLAT_rand()) / 32767.0f *
                                                  (env.reg_z2_mtr - env.reg_z1_mtr));
    s.emplace_back(x, z);
  }
  return s;
}

// Land east of x = 0 and water west of it.
void ss_t_coast() {
  TERRAIN_clear_scene();
  terrain_tile_def land, water;
  land.x1 = 0.0f, land.x2 = 8000.0f, land.z1 = -8000.0f, land.z2 = 8000.0f;
  water = land;
  water.lon = 1;
  water.x1 = -8000.0f, water.x2 = 0.0f;
  water.surface = ~0u;
  TERRAIN_build_tile(land);
  TERRAIN_build_tile(water);
}

TEST_F(SpecialStartTest, WaterNearTheCoast) {
  const std::vector<std::pair<float, float>> s = ss_t_water_samples();
  const int after_tries = PLAT_rand();  // the generator's next value after the 100 tries
  // No water: the coastline alert after the 100 tries, and the runway.
  PLAT_rand_reset();
  init_flt_0(4205, 0);
  EXPECT_EQ(PLAT_rand(), after_tries);
  EXPECT_TRUE(showed("I can't find any signifigant amount of coastline in this area!"));
  expect_on_runway_0();

  // Water west of x = 0: the wet sample nearest the origin, at 0.1 m/s.
  ss_t_coast();
  size_t nearest = s.size();
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].first < 0.0f && (nearest == s.size() || std::hypot(s[i].first, s[i].second) <
                                                        std::hypot(s[nearest].first,
                                                                   s[nearest].second)))
      nearest = i;
  ASSERT_LT(nearest, s.size());
  const size_t alerts = harness_->alerts().size();
  PLAT_rand_reset();
  init_flt_0(4205, 0);
  EXPECT_EQ(harness_->alerts().size(), alerts);
  EXPECT_NEAR(flt[0].dob_x, s[nearest].first, 1e-3);
  EXPECT_NEAR(flt[0].dob_z, s[nearest].second, 1e-3);
  EXPECT_NEAR(flt[0].V_msc, 0.1f, 1e-6);
  EXPECT_FLOAT_EQ(flt[0].psi, 0.0f);
}

// ---- companions -------------------------------------------------------------------------------

TEST_F(SpecialStartTest, RefuellingBehindTheTankerWithLowFuel) {
  struct {
    float share0, share1, fuel0, fuel1;
  } cases[] = {{0.5f, 0.5f, 0.075f, 0.075f}, {0.05f, 0.95f, 0.05f, 0.075f}, {0.0f, 1.0f, 0.0f, 0.075f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.share0);
    ASSERT_EQ(harness_->load(ACF_DEFAULT_AIRCRAFT), 1);
    veh[0].num_tanks = 2;
    veh[0].tank_rat[0] = c.share0;
    veh[0].tank_rat[1] = c.share1;
    veh[0].m_fuel_tot = 1000.0f;
    init_flt_0(4501, 0);
    EXPECT_NEAR(flt[0].m_fuel[0], 1000.0f * c.fuel0, 1e-3);
    EXPECT_NEAR(flt[0].m_fuel[1], 1000.0f * c.fuel1, 1e-3);
  }
  EXPECT_TRUE(showed("You will now try to fly the refueling probe of your airplane to within a "
                     "few feet of the probe on the refueler craft and hold it there."));
  // The tanker: the generated one in slot 1, at the settings' height, heading and speed.
  EXPECT_STREQ(veh[1].path, stg.acf_path_ref_airforce);
  EXPECT_EQ(veh[1].engn[0].engn_type, 4);
  const flt_struct& t = flt[1];
  EXPECT_NEAR(t.dob_y, 20000.0 * con.fttomtrs, 0.5);
  EXPECT_FLOAT_EQ(t.psi, 45.0f);
  EXPECT_NEAR(t.V_msc, 250.0f * con.ktstomsc, 1e-3);
  EXPECT_EQ(t.update_type, 1);
  // The user 0.2 nm behind it, 10 degrees right of its tail line, level with it.
  const double d = 0.2 * con.nmtomtrs, a = 35.0 * kSsD2r;
  EXPECT_NEAR(flt[0].dob_x, t.dob_x - d * std::sin(a), 0.01);
  EXPECT_NEAR(flt[0].dob_z, t.dob_z + d * std::cos(a), 0.01);
  EXPECT_NEAR(flt[0].dob_y, t.dob_y, 0.01);
  EXPECT_FLOAT_EQ(flt[0].psi, t.psi);
  EXPECT_NEAR(flt[0].V_msc, t.V_msc, 1e-3);
}

TEST_F(SpecialStartTest, FormationAndDrop) {
  veh[0].num_tanks = 2;
  veh[0].tank_rat[0] = 0.25f;
  veh[0].tank_rat[1] = 0.75f;
  veh[0].m_fuel_tot = 800.0f;
  init_flt_0(4500, 0);
  // A copy of the user's aircraft leads at the formation speed for its height.
  EXPECT_STREQ(veh[1].path, veh[0].path);
  const float y = 10000.0f * con.fttomtrs;
  const float sigma = find_standard_rho(0, y) / 1.225f;
  EXPECT_NEAR(flt[1].V_msc, 1.5f * veh[1].V_ref_ms / std::sqrt(sigma), 1e-3);
  EXPECT_NEAR(flt[1].dob_y, y, 0.5);
  EXPECT_NEAR(flt[0].dob_y, flt[1].dob_y, 0.01);
  EXPECT_TRUE(harness_->alerts().empty());  // no advisory for the formation

  init_flt_0(4503, 0);
  EXPECT_TRUE(showed("You will now be dropped from the wing of another airplane. (The B-52 in "
                     "cruise configuration is the default)."));
  EXPECT_EQ(stg.car_inprog, 1);
  EXPECT_STREQ(veh[1].path, stg.acf_path_carry);
  EXPECT_EQ(veh[1].engn[0].engn_type, 4);
  EXPECT_NEAR(flt[1].dob_y, 40000.0 * con.fttomtrs, 0.5);
  EXPECT_NEAR(flt[0].dob_y, flt[1].dob_y, 0.01);
  EXPECT_NEAR(flt[0].m_fuel[0], 200.0f, 1e-3);  // full: 1/2 each, at most the tank's share
  EXPECT_NEAR(flt[0].m_fuel[1], 400.0f, 1e-3);
  EXPECT_FLOAT_EQ(flt[0].psi, 0.0f);
}

TEST_F(SpecialStartTest, CompanionStartsWithPeersFlyingStartOnTheRunway) {
  hear_peer();
  for (int code : {4500, 4501, 4502, 4503}) {
    SCOPED_TRACE(code);
    flt[1].dob_x = flt[1].dob_z = 9.9e9;  // slot 1 parked
    const size_t alerts = harness_->alerts().size();
    init_flt_0(code, 0);
    ASSERT_EQ(harness_->alerts().size(), alerts + 1);
    EXPECT_EQ(harness_->alerts().back().lines[0],
              "This start needs a second aircraft, and other simulators on the network are "
              "flying with you now.");
    EXPECT_EQ(harness_->alerts().back().type, ALERT_WARN);
    EXPECT_EQ(stg.car_inprog, 0);
    EXPECT_EQ(flt[1].dob_x, 9.9e9);  // untouched
    expect_on_runway_0();
  }
}

// ---- tow and winch ----------------------------------------------------------------------------

TEST_F(SpecialStartTest, AeroTowAndWinch) {
  init_flt_0(4206, 0);
  ASSERT_FALSE(harness_->alerts().empty());
  EXPECT_EQ(harness_->alerts()[0].lines[0], "You will now be towed aloft by another plane.");
  EXPECT_EQ(stg.tow_waiting, 1);
  expect_on_runway_0();
  const double s = std::sin(flt[0].psi * kSsD2r), c = std::cos(flt[0].psi * kSsD2r);
  const flt_struct& t = flt[1];
  EXPECT_NEAR(t.dob_x, flt[0].dob_x + 55.0 * s, 0.01);
  EXPECT_NEAR(t.dob_z, flt[0].dob_z - 55.0 * c, 0.01);
  EXPECT_EQ(t.ai_app_mode, 3);
  EXPECT_FLOAT_EQ(t.psi, flt[0].psi);
  const float ground = return_terrain_y(static_cast<float>(t.dob_x), static_cast<float>(t.dob_z), 1);
  EXPECT_NEAR(t.dob_y - ground, MP_ground_start_height(1), 0.01);
  harness_->frame(0.02f);
  EXPECT_NEAR(flt[1].dob_y - ground, MP_ground_start_height(1), 0.1);

  init_flt_0(4207, 0);
  EXPECT_EQ(stg.win_waiting, 1);
  EXPECT_FLOAT_EQ(stg.win_len, 950.0f);
  const double s2 = std::sin(flt[0].psi * kSsD2r), c2 = std::cos(flt[0].psi * kSsD2r);
  EXPECT_NEAR(stg.winxyz[0], flt[0].dob_x + 950.0 * s2, 0.05);
  EXPECT_NEAR(stg.winxyz[2], flt[0].dob_z - 950.0 * c2, 0.05);
  expect_on_runway_0();
}

// ---- forest fire ------------------------------------------------------------------------------

TEST_F(SpecialStartTest, ForestFire) {
  scn.fire_avail = 1;
  scn.firexyz[0][0] = 500.0f;
  scn.firexyz[0][1] = 100.0f;
  scn.firexyz[0][2] = -700.0f;
  struct {
    const char* name;
    float rain, sl_T;
  } refused[] = {{"rain", 0.5f, 15.0f}, {"frost", 0.0f, 0.0f}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    atm.rain_set = c.rain;
    con.sl_T_cel = c.sl_T;
    stg.draw_fires = 0;
    const size_t alerts = harness_->alerts().size();
    init_flt_0(4804, 0);
    ASSERT_EQ(harness_->alerts().size(), alerts + 1);
    EXPECT_EQ(harness_->alerts().back().lines[0], "I can't find any forest fires in the area!");
    EXPECT_EQ(stg.draw_fires, 1);
    expect_on_runway_0();
  }

  atm.rain_set = 0.0f;
  con.sl_T_cel = 15.0f;
  for (float& w : atm.set_wind_dir_mag) w = 200.0f;
  veh[0].m_jettison = 0.0f;
  const size_t alerts = harness_->alerts().size();
  init_flt_0(4804, 0);
  // Bearing 320 from the fire, heading 110, 10 degrees above it, at 1.5 reference speeds.
  const double d = 120.0 * veh[0].V_ref_ms;
  EXPECT_NEAR(flt[0].dob_x, 500.0 + d * std::sin(320.0 * kSsD2r), 0.05);
  EXPECT_NEAR(flt[0].dob_z, -700.0 - d * std::cos(320.0 * kSsD2r), 0.05);
  EXPECT_NEAR(flt[0].dob_y, 100.0 + d * std::sin(10.0 * kSsD2r), 0.05);
  EXPECT_FLOAT_EQ(flt[0].psi, 110.0f);
  EXPECT_NEAR(flt[0].V_msc, 1.5f * veh[0].V_ref_ms, 1e-3);
  for (float kt : atm.set_wind_spd_kts) {
    EXPECT_GE(kt, 15.0f);
    EXPECT_LE(kt, 20.0f);
  }
  // No water load: the advisory, and the start goes on.
  ASSERT_EQ(harness_->alerts().size(), alerts + 1);
  EXPECT_EQ(harness_->alerts().back().lines[0],
            "I could not help but notice that you are going after a forest fire with no water to "
            "drop on it.");
}

// ---- shuttle ----------------------------------------------------------------------------------

TEST_F(SpecialStartTest, ShuttleWithoutItsAirportStartsOnTheRunway) {
  init_flt_0(4809, 0);
  ASSERT_EQ(harness_->alerts().size(), 1u);
  EXPECT_EQ(harness_->alerts()[0].lines[0],
            "The Space Shuttle starts need the airport KEDW with at least seven runways.");
  EXPECT_EQ(msc.loc_apt_wrl, 0);
  expect_on_runway_0();
  EXPECT_STREQ(veh[0].path, stg.acf_path_shuttle);  // the orbiter stays loaded

  // With too few runways the same.
  fsf_add_airport("KEDW", 1, {{3000.0, 3000.0, 50.0f, 4000.0f}}, {});
  msc.loc_apt_wrl = 0;
  init_flt_0(4807, 0);
  EXPECT_EQ(harness_->alerts().size(), 2u);
  expect_on_runway_0();
}

TEST_F(SpecialStartTest, ShuttleApproachesToTheGeneratedAirport) {
  const std::string apt = std::string(CORVESSA_TREE) + "/Resources/Earth nav data/apt.dat";
  ASSERT_EQ(IO_apt(APT_IO_READ, apt), 1);
  int kedw = -1;
  ASSERT_EQ(get_index_from_id("KEDW", 1, &kedw, 34.9f, -117.9f), 1);
  const vec_apt_struct& a = vec_apt[static_cast<size_t>(kedw)];
  ASSERT_GE(a.rwy.size(), 7u);
  const vec_rwy_struct& r = a.rwy[6];

  // The final: 8 nm plus half the runway back along its heading, 18,000 ft, 600 ft/s.
  init_flt_0(4809, 0);
  EXPECT_EQ(msc.loc_apt_wrl, kedw);
  EXPECT_EQ(msc.lcl_rwy_ram, 6);
  EXPECT_EQ(nav.gps_type, 1);
  EXPECT_EQ(nav.gps_use_index, kedw);
  EXPECT_EQ(nav.HSIsel[0], 2);
  EXPECT_EQ(nav.HSIsel[1], 2);
  const double back_nm = r.len / 2.0 / con.nmtomtrs + 8.0;
  const double psi = r.psi_true * kSsD2r;
  EXPECT_NEAR(flt[0].dob_lat, r.lat - back_nm * std::cos(psi) / 60.0, 1e-4);
  EXPECT_NEAR(flt[0].dob_lon, r.lon - back_nm * std::sin(psi) / (60.0 * std::cos(r.lat * kSsD2r)),
              1e-4);
  EXPECT_NEAR(flt[0].dob_ele, 18000.0 * con.fttomtrs, 1.0);
  EXPECT_NEAR(flt[0].V_msc, 600.0f * con.fpstokts * con.ktstomsc, 1e-2);
  EXPECT_FLOAT_EQ(flt[0].psi, r.psi_true);
  EXPECT_FLOAT_EQ(flt[0].m_fixed, 1000.0f);
  EXPECT_EQ(harness_->alerts().back().lines[0],
            "This will start you off on an 8 mile final at 18,000 feet, 250 knots indicated.");

  // The re-entry: 5340 nm due west, sinking, the region moved there.
  init_flt_0(4806, 0);
  const double lon = r.lon - 5340.0 / (60.0 * std::cos(r.lat * kSsD2r));
  EXPECT_NEAR(flt[0].dob_lat, r.lat, 1e-3);
  EXPECT_NEAR(flt[0].dob_lon, lon + 360.0, 1e-3);
  EXPECT_NEAR(flt[0].vy, -561.7f * con.fttomtrs, 1e-3);
  EXPECT_NEAR(flt[0].dob_ele, 450000.0 * con.fttomtrs, 5.0);
  EXPECT_LE(env.lon_wes, flt[0].dob_lon);
  EXPECT_GT(env.lon_wes, flt[0].dob_lon - 10.0);
}

}  // namespace

// ---- relaying to the network ------------------------------------------------------------------

TEST_F(SpecialStartTest, AStartFromTheNetworkIsNotRelayedBack) {
  // Two copies that list each other would pass a relayed command back and forth every frame.
  const udp_capture_class wire;
  ASSERT_TRUE(wire.ok());
  wire.aim(17);
  STANDIN_reset();
  STANDIN_record(true);
  APP_handlemenu(4200);
  const std::vector<udp_sent_struct> sends = wire.take();
  ASSERT_EQ(sends.size(), 1u) << "a start of our own goes to the peer";
  EXPECT_EQ(sends[0].label, "MENU");
  STANDIN_reset();
  STANDIN_record(true);
  MENU_handle_from_net(4200);
  EXPECT_TRUE(wire.take().empty());
  // It still runs here: the menu command's plug-in event.
  const std::vector<standin_call_struct> events = STANDIN_calls_of("AVPEventHook");
  EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                          [](const standin_call_struct& e) { return e.args[0] == 1.0; }));
  STANDIN_reset();
}
