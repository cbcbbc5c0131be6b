// The water stage and the scoop, wire and catapult stage in the harness: the seaplane fixture
// on calm water at sea level with its engine stopped, and the generated trainer on the carrier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/acf_report.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_guard.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/contact/water_contact.h"
#include "tests/support/call_record.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/support/flight/terrain_scene.h"
#include "tests/support/flight/water_scene.h"
#include "tests/support/sound_recorder.h"

namespace {

constexpr float kWatPeriod = 0.02f;

class WaterContactTest : public aero_fixture::AeroTest {
 public:  // the malformed-input table sets its cases up through a reference
  // The seaplane floating level at rest, its float bottoms `sink` metres under the water at
  // height 0 (a water tile, or the sea-level sphere without one), heading psi.
  void start_seaplane(const water_floats_def& floats = {}, bool tile = true, float psi = 0.0f,
                      float sink = 0.09f) {
    start_point_mass();
    WATER_FIX_add_floats(floats);
    if (tile) WATER_FIX_build_water_tile();
    flight_place_struct w;
    w.y = -floats.bottom_y - sink;
    w.psi = psi;
    w.gear_handle = 0;
    place(w);
  }
  // The trainer on the carrier, which heads north from the origin.
  void start_trainer_on_carrier() {
    start_trainer();
    WATER_FIX_set_carrier(0.0f, 0.0f, 0.0f);
  }
  // Runs `frames` frames with the carrier moving under the aircraft.
  void run_on_carrier(int frames, const flight_harness_class::script_fn& script = {},
                      const flight_harness_class::sample_fn& sample = {}) {
    harness->run(
        frames,
        [&](int i, flt_struct& f) {
          WATER_FIX_carrier_step(kWatPeriod);
          if (script) script(i, f);
        },
        kWatPeriod, sample);
  }
  // Nothing the pass wrote was ever non-finite (the guard would have mended it and raised its
  // flag), and the flight state and the surroundings are all numbers now.
  static void expect_finite() {
    EXPECT_EQ(fm_guard.fault, 0);
    const flt_struct& f = flt[0];
    const float written[] = {f.vx, f.vy, f.vz, f.Prad, f.Qrad, f.Rrad, f.phi, f.the, f.psi,
                             f.q[0], f.q[1], f.q[2], f.q[3], f.faxil_gear_acf, f.fside_gear_acf,
                             f.fnrml_gear_acf, f.faxil_aero_acf, f.L, f.M, f.N, f.m_total,
                             f.m_jettison, f.terrain_y_cg, f.V_msc, f.h_path};
    for (const float x : written) EXPECT_TRUE(std::isfinite(x));
    EXPECT_TRUE(std::isfinite(f.dob_x) && std::isfinite(f.dob_y) && std::isfinite(f.dob_z));
    std::vector<float> e = {env.roughness, env.obj_y_top, env.tow_line_alph, env.tow_line_beta};
    for (int i = 0; i < 3; ++i)
      for (const float x : {env.terrain_ctr[i], env.terrain_nrm[i], env.terrain_vel[i],
                            env.terrain_nrm_CG[i], env.jet_vel[i], env.jet_line[0][i],
                            env.jet_line[1][i], env.tow_line[0][i], env.tow_line[1][i]})
        e.push_back(x);
    for (int h = 0; h < ENV_SHIPS; ++h)
      for (const float x : {env.boat_x[h], env.boat_y[h], env.boat_z[h], env.boat_psi[h],
                            env.boat_the[h], env.boat_phi[h]})
        e.push_back(x);
    for (const float x : e) EXPECT_TRUE(std::isfinite(x));
  }
  static float horizontal_speed() { return std::hypot(flt[0].vx, flt[0].vz); }
  // Gear 0's contact point in the world.
  static void gear0_point(float out[3]) {
    const veh_gear_struct& g = veh[0].gear[0];
    float x = 0.0f, y = 0.0f, z = 0.0f;
    acf_to_wrl(flt[0], g.x_nodef, g.y_nodef - g.tire_radius, g.z_nodef, &x, &y, &z);
    out[0] = static_cast<float>(flt[0].dob_x + x);
    out[1] = static_cast<float>(flt[0].dob_y + y);
    out[2] = static_cast<float>(flt[0].dob_z + z);
  }
};

// ---- water ------------------------------------------------------------------------------------

// It settles at the draft its sampled plan area gives, level and in contact.
TEST_F(WaterContactTest, SettlesAtTheDraftOfItsFloats) {
  for (const bool tile : {true, false}) {
    SCOPED_TRACE(tile ? "water tile" : "sea-level sphere");
    const water_floats_def d;
    start_seaplane(d, tile, 0.0f, 0.0f);
    // By hand: two floats, six sampled lines each 0.1 m wide over the 4 m of stations.
    const float area = 2.0f * 6.0f * 0.1f * 4.0f;
    harness->run(600, {}, kWatPeriod);
    const flt_struct& f = flt[0];
    const float draft = f.terrain_y_cg - static_cast<float>(f.dob_y + d.bottom_y);
    const float expected = f.m_total / (con.planet_rho_water * area);
    EXPECT_NEAR(draft, expected, 0.05f * expected);
    RecordProperty(tile ? "draft_tile" : "draft_sphere", std::to_string(draft / expected));
    EXPECT_LT(std::fabs(f.the), 1.0f);
    EXPECT_LT(std::fabs(f.phi), 1.0f);
    EXPECT_EQ(f.onground_any, 1);
    EXPECT_EQ(f.onground_all, 1);
    EXPECT_LT(std::fabs(f.vy), 0.01f);
    TearDown();
  }
}

// High above the water both floats are clear; a float whose stations are then moved 40 m down in
// memory reaches 10 m under the water and floats again, and put back it is clear again. The same
// bodies are asked each time, so an answer kept from an earlier shape would show here.
TEST_F(WaterContactTest, AFloatReshapedInMemoryIsAskedAfresh) {
  start_seaplane();
  flt_struct& f = flt[0];
  f.dob_y = 30.0;
  f.vx = f.vy = f.vz = 0.0f;
  f.terrain_y_cg = 0.0f;
  veh_part_struct& p = veh[0].part[56];
  const auto contact = [&] {
    mnw.prd_FM = 0.5f * kWatPeriod;
    f.fside_gear_acf = f.fnrml_gear_acf = f.faxil_gear_acf = 0.0f;
    FS_contact();
    return f.onground_any;
  };
  const auto lower = [&](float dy) {
    for (int s = 0; s < ACF_PART_STATIONS; ++s)
      for (int r = 0; r < ACF_PART_POINTS; ++r) p.geo_xyz[s][r][1] -= dy;
  };
  EXPECT_EQ(contact(), 0);
  EXPECT_EQ(contact(), 0);
  lower(40.0f);
  EXPECT_EQ(contact(), 1);
  EXPECT_GT(f.fnrml_gear_acf, 0.0f);
  lower(-40.0f);
  EXPECT_EQ(contact(), 0);
  // The float's position moves it as its stations do.
  p.part_y -= 40.0f;
  EXPECT_EQ(contact(), 1);
}

// The cycle report names each floating body under its banner.
TEST_F(WaterContactTest, ReportBannerOfEachBody) {
  start_seaplane();
  harness->clear_logs();
  mnw.cyc_out = 1;
  harness->frame(kWatPeriod);
  mnw.cyc_out = 0;
  const std::string log = harness->cycle_log();
  const std::string rule(3, '\xA5'), tail(72, '\xA5');
  for (const int b : {56, 57}) {
    SCOPED_TRACE(b);
    const std::string banner = rule + ACF_part_name(b) + " WATER-CONTACT" + tail + "\n";
    EXPECT_NE(log.find(banner), std::string::npos);
  }
  harness->clear_logs();
  harness->frame(kWatPeriod);
  EXPECT_EQ(harness->cycle_log().find("WATER-CONTACT"), std::string::npos);
}

// The water rudder yaws the way of the pedals (or of the roll input without pedals); centred
// with no drift it adds nothing.
TEST_F(WaterContactTest, WaterRudderYawsTheWayOfTheInput) {
  struct rudder_case {
    const char* name;
    int pedals;
    float hdng, roll;
    int sign;  // of the heading change
  };
  const std::vector<rudder_case> cases = {
      {"pedals right", 1, 1.0f, 0.0f, 1},   {"pedals left", 1, -1.0f, 0.0f, -1},
      {"no pedals, roll right", 0, 0.0f, 1.0f, 1},
      {"no pedals, roll left", 0, 0.0f, -1.0f, -1},
      {"pedals centred, roll ignored", 1, 0.0f, 1.0f, 0},
      {"centred", 0, 0.0f, 0.0f, 0},
  };
  for (const rudder_case& c : cases) {
    SCOPED_TRACE(c.name);
    start_seaplane();
    flt[0].vz = -10.0f;  // 10 m/s north, no drift
    mnw.eq_ped_nobrk = c.pedals;
    mnw.eq_ped_wibrk = 0;
    harness->run(50, [&](int, flt_struct&) { mnw.YK_hdng = c.hdng, mnw.YK_roll = c.roll; },
                 kWatPeriod);
    const float turned = WATER_wrap180(flt[0].psi);
    if (c.sign == 0) {
      EXPECT_NEAR(turned, 0.0f, 1e-3f);
      EXPECT_NEAR(flt[0].R, 0.0f, 1e-3f);
    } else {
      EXPECT_GT(turned * static_cast<float>(c.sign), 1.0f) << turned;
      EXPECT_LT(turned * static_cast<float>(c.sign), 180.0f);
    }
    TearDown();
  }
  // The force itself: at 10 m/s full input would push far more than m_empty, which limits it.
  const float q = 0.5f * 1025.0f * 100.0f;
  EXPECT_FLOAT_EQ(WATER_rudder_force(1.0f, 30.0f, 0.0f, q, 0.1f, 453.6f), 453.6f);
  EXPECT_FLOAT_EQ(WATER_rudder_force(-1.0f, 30.0f, 0.0f, q, 0.1f, 453.6f), -453.6f);
  EXPECT_EQ(WATER_rudder_force(0.0f, 30.0f, 0.0f, q, 0.1f, 453.6f), 0.0f);
  // Drift at exactly +-180 degrees is one angle; huge and non-finite drift ends.
  EXPECT_FLOAT_EQ(WATER_wrap180(180.0f), WATER_wrap180(-180.0f));
  EXPECT_FLOAT_EQ(WATER_wrap180(350.0f), -10.0f);
  EXPECT_FLOAT_EQ(WATER_wrap180(-190.0f), 170.0f);
  EXPECT_TRUE(std::isfinite(WATER_wrap180(3.0e38f)));
  EXPECT_LE(std::fabs(WATER_rudder_force(0.0f, 30.0f, WATER_wrap180(180.0f), q, 0.1f, 453.6f)),
            453.6f);
}

// At anchor with the parking brake set the aircraft is pulled back to its anchor point whatever
// its heading; without the brake the anchor point follows it.
TEST_F(WaterContactTest, AnchorPullsBackAtEveryHeading) {
  for (const float psi : {0.0f, 90.0f, 180.0f, 270.0f}) {
    SCOPED_TRACE(psi);
    start_seaplane({}, true, psi);
    // The anchor 10 m north-east... of where it lies: 10 m east of it at every heading.
    fm_pass.anchor_x = static_cast<float>(flt[0].dob_x) + 10.0f;
    fm_pass.anchor_z = static_cast<float>(flt[0].dob_z);
    *FM_settings().parkbrake = 1.0f;
    float max_accel = 0.0f, vx_old = flt[0].vx, vz_old = flt[0].vz;
    float closest = 10.0f, first_second_vx = 0.0f;
    int frame = 0;
    // Up to 60 s, in steps of 2 s, until it has come within 1 m.
    for (int step = 0; step < 30 && closest >= 1.0f; ++step)
      harness->run(100, {}, kWatPeriod, [&](int, const flt_struct& f) {
        max_accel = std::max({max_accel, std::fabs(f.vx - vx_old) / kWatPeriod,
                              std::fabs(f.vz - vz_old) / kWatPeriod});
        vx_old = f.vx, vz_old = f.vz;
        if (++frame == 50) first_second_vx = f.vx;
        closest = std::min(closest, static_cast<float>(std::hypot(f.dob_x - fm_pass.anchor_x,
                                                                  f.dob_z - fm_pass.anchor_z)));
      });
    RecordProperty("anchor_s_" + std::to_string(static_cast<int>(psi)),
                   std::to_string(static_cast<float>(frame) * kWatPeriod));
    EXPECT_GT(first_second_vx, 0.5f);  // eastwards, towards the anchor
    EXPECT_LE(max_accel, 2.0f * std::sqrt(2.0f) + 0.05f);
    EXPECT_LT(closest, 1.0f);
    EXPECT_EQ(fm_guard.fault, 0);
    TearDown();
  }
  // The pull of each axis is limited to 2 m/s2.
  const water_anchor_struct far = WATER_anchor_pull(-100.0f, 100.0f, -5.0f, 5.0f, 500.0f);
  EXPECT_FLOAT_EQ(far.side, 1000.0f);
  EXPECT_FLOAT_EQ(far.axil, -1000.0f);
  // Without the brake the anchor point follows the aircraft.
  start_seaplane();
  flt[0].vz = -3.0f;
  harness->run(100, {}, kWatPeriod);
  EXPECT_NEAR(fm_pass.anchor_z, flt[0].dob_z, 0.05);
  EXPECT_NEAR(fm_pass.anchor_x, flt[0].dob_x, 0.05);
  // Nor does it hold in the air over the water, brake or not: the anchor is dropped where the
  // aircraft comes down.
  *FM_settings().parkbrake = 1.0f;
  flt[0].dob_y = 30.0;
  flt[0].vx = 20.0f;
  harness->run(10, {}, kWatPeriod);
  EXPECT_EQ(flt[0].onground_any, 0);
  EXPECT_NEAR(fm_pass.anchor_x, flt[0].dob_x, 0.5);
}

// The splash sound starts at most every 1.5 s, its ratios from the speed.
TEST_F(WaterContactTest, SplashSoundRate) {
  start_seaplane();
  flt[0].vz = -8.0f;
  STANDIN_record(true);
  std::vector<float> times;
  float v_lo = 100.0f, v_hi = 0.0f;
  size_t seen = 0;
  harness->run(400, {}, kWatPeriod, [&](int, const flt_struct& f) {
    v_lo = std::min(v_lo, f.V_msc);
    v_hi = std::max(v_hi, f.V_msc);
    std::vector<standin_call_struct> calls = STANDIN_calls_of("SOUND_set");
    for (; seen < calls.size(); ++seen)
      if (calls[seen].args[0] == 40.0) times.push_back(mnw.totl_time);
  });
  ASSERT_GE(times.size(), 3u);
  EXPECT_LE(times.size(), 6u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 1.5f - 1e-3f);
  for (const standin_call_struct& c : STANDIN_calls_of("SOUND_set")) {
    if (c.args[0] != 40.0) continue;
    EXPECT_NEAR(c.args[2], 0.4 * c.args[1], 1e-6);
    EXPECT_GE(c.args[1], 0.05 * v_lo - 0.01);
    EXPECT_LE(c.args[1], 0.05 * (v_hi + 1.0));
  }
  const water_splash_struct fast = WATER_splash(80.0f);
  EXPECT_EQ(fast.frq, 1.0f);
  EXPECT_EQ(fast.vol, 1.0f);
}

// ---- scoop, wire and catapult -----------------------------------------------------------------

TEST_F(WaterContactTest, ScoopFillsInTwelveSecondsAndDumpEmptiesInFour) {
  start_seaplane();
  veh[0].jett_is_water = 1;
  veh[0].m_jettison = 300.0f;
  flt[0].m_jettison = 0.0f;
  flt[0].vz = -6.0f;
  *FM_settings().water_scoop = 1;
  float full_at = -1.0f, worst = 0.0f;
  const float t0 = mnw.totl_time;
  harness->run(800, {}, kWatPeriod, [&](int, const flt_struct& f) {
    worst = std::max(worst, f.m_jettison);
    if (full_at < 0.0f && f.m_jettison >= 300.0f) full_at = mnw.totl_time - t0;
    if (f.m_jettison > 0.0f && f.m_jettison < 300.0f) {
      // The scooped water's drag is the only axial aerodynamic force of the fixture.
      EXPECT_NEAR(f.faxil_aero_acf, 25.0f * f.V_msc, 0.5f);
    }
  });
  EXPECT_NEAR(full_at, 12.0f, kWatPeriod * 0.5f + 1e-3f);
  EXPECT_FLOAT_EQ(worst, 300.0f);
  EXPECT_EQ(flt[0].faxil_aero_acf, 0.0f);  // full: no more scooping

  // Dump.
  flt[0].is_dumping_water = 1;
  *FM_settings().water_scoop = 0;
  float empty_at = -1.0f, lowest = 300.0f;
  const float t1 = mnw.totl_time;
  harness->run(300, {}, kWatPeriod, [&](int, const flt_struct& f) {
    lowest = std::min(lowest, f.m_jettison);
    if (empty_at < 0.0f && !f.is_dumping_water) empty_at = mnw.totl_time - t1;
  });
  EXPECT_NEAR(empty_at, 4.0f, kWatPeriod * 0.5f + 1e-3f);
  EXPECT_EQ(lowest, 0.0f);

  // In the air the scoop takes nothing.
  flt[0].dob_y = 50.0;
  *FM_settings().water_scoop = 1;
  harness->run(50, {}, kWatPeriod);
  EXPECT_EQ(flt[0].m_jettison, 0.0f);

  // The arithmetic keeps the load within 0..full whatever it is handed.
  EXPECT_EQ(WATER_scoop_dump(-5.0f, 300.0f, 0, 0, 0.0f, 0.01f).carried, 0.0f);
  EXPECT_EQ(WATER_scoop_dump(500.0f, 300.0f, 1, 0, 0.0f, 0.01f).carried, 300.0f);
}

// On the wire the axial aerodynamic force is the wire's, whatever the drag.
TEST_F(WaterContactTest, WireReplacesTheAxialAerodynamicForce) {
  for (const float speed : {30.0f, 60.0f}) {
    SCOPED_TRACE(speed);
    start_trainer();
    place_at_alpha(2.0f, speed, 500.0);
    *FM_settings().wired = 1;
    *FM_settings().trap_accel = 20.0f;
    harness->frame(kWatPeriod);
    EXPECT_NEAR(flt[0].faxil_aero_acf, 20.0f * flt[0].m_total, 1e-3f * flt[0].m_total);
    TearDown();
  }
}

// Held at the start of the track while waiting, launched over the stroke time, off the
// shuttle at about 1.73 times the stall speed relative to the deck.
TEST_F(WaterContactTest, CatapultLaunch) {
  start_trainer_on_carrier();
  ASSERT_FLOAT_EQ(veh[0].Vso_kts, 48.0f);
  WATER_FIX_place_on_catapult(*harness);
  float worst_hold = 0.0f;
  run_on_carrier(100, {}, [&](int, const flt_struct&) {
    float start[3], end[3], g[3];
    WATER_FIX_catapult_track(start, end);
    gear0_point(g);
    worst_hold = std::max(worst_hold, std::hypot(g[0] - start[0], g[2] - start[2]));
  });
  EXPECT_LT(worst_hold, 0.5f);

  WATER_FIX_release_catapult();
  const float t0 = mnw.totl_time;
  const float stroke = 2.0f * 92.06f / (1.5f * 48.0f * con.ktstomsc);
  ASSERT_NEAR(stroke, 4.97f, 0.01f);
  float ended = -1.0f, exit_speed = 0.0f;
  run_on_carrier(400, {}, [&](int, const flt_struct& f) {
    if (ended < 0.0f && !*FM_settings().cat_inprog) {
      ended = mnw.totl_time - t0;
      float dvx = 0.0f, dvz = 0.0f;
      WATER_FIX_deck_velocity(&dvx, &dvz);
      exit_speed = std::hypot(f.vx - dvx, f.vz - dvz);
    }
  });
  EXPECT_GE(ended, stroke);
  EXPECT_LE(ended, stroke + kWatPeriod + 1e-3f);
  const float vso = 48.0f * con.ktstomsc;
  EXPECT_GE(exit_speed, 1.5f * vso);
  EXPECT_LE(exit_speed, 1.9f * vso);
  RecordProperty("catapult_exit_vso", std::to_string(exit_speed / vso));
}

TEST_F(WaterContactTest, CatapultPullAndStroke) {
  // The vertical pull is only ever downward.
  const float up[3] = {0.0f, 2.0f, 0.0f}, down[3] = {0.0f, -2.0f, 0.0f}, still[3] = {};
  EXPECT_EQ(WATER_cat_pull(1000.0f, up, still).nrml, 0.0f);
  EXPECT_FLOAT_EQ(WATER_cat_pull(1000.0f, down, still).nrml, -10000.0f);
  const float rising[3] = {0.0f, 30.0f, 0.0f};
  EXPECT_EQ(WATER_cat_pull(1000.0f, down, rising).nrml, 0.0f);
  // A stall speed of 0 from a file still ends the stroke; a period of 0 gives no rate.
  EXPECT_TRUE(std::isfinite(WATER_cat_stroke_time(0.0f, 0.514444f)));
  EXPECT_NEAR(WATER_cat_stroke_time(0.0f, 0.514444f), WATER_cat_stroke_time(1.0f, 0.514444f),
              1e-3f);
  // The shuttle accelerates evenly over the stroke and leaves the track at 1.5 Vso.
  EXPECT_EQ(WATER_cat_travel(-0.5f), 0.0f);
  EXPECT_FLOAT_EQ(WATER_cat_travel(0.5f), 0.25f);
  EXPECT_EQ(WATER_cat_travel(1.0f), 1.0f);
  EXPECT_EQ(WATER_cat_travel(3.0f), 1.0f);
  const float stroke = WATER_cat_stroke_time(48.0f, 0.514444f);
  const float end_speed =
      92.06f * (WATER_cat_travel(1.0f) - WATER_cat_travel(1.0f - 1e-3f)) / (1e-3f * stroke);
  EXPECT_NEAR(end_speed, 1.5f * 48.0f * 0.514444f, 0.05f);
  EXPECT_EQ(WATER_rate(5.0f, 1.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(WATER_rate(5.0f, 1.0f, 0.5f), 8.0f);
}

// A launch started again after a pause: the offset history is older than a second and gives no
// rate, so the first pass pulls with the offset alone.
TEST_F(WaterContactTest, StaleCatapultOffsetsGiveNoRate) {
  start_trainer_on_carrier();
  WATER_FIX_place_on_catapult(*harness);
  run_on_carrier(20);
  WATER_FIX_release_catapult();
  fm_pass.dx_acf_old = fm_pass.dy_acf_old = fm_pass.dz_acf_old = 5000.0f;
  fm_pass.t_acf_old = mnw.totl_time - 2.0f;
  mnw.prd_FM = kWatPeriod * 0.5f;
  flt_struct& f = flt[0];
  f.faxil_gear_acf = f.fside_gear_acf = f.fnrml_gear_acf = 0.0f;
  FS_scoop_wire_catapult();
  // Offsets of a few metres at most: no force of 5,000 m / 0.01 s.
  EXPECT_LT(std::fabs(f.faxil_gear_acf), 20.0f * f.m_total);
  EXPECT_LT(std::fabs(f.fside_gear_acf), 20.0f * f.m_total);
  EXPECT_LE(f.fnrml_gear_acf, 0.0f);
  EXPECT_NE(fm_pass.dz_acf_old, 5000.0f);
  EXPECT_FLOAT_EQ(fm_pass.t_acf_old, mnw.totl_time);
}

// Parked on the moving deck it keeps the deck's speed over the water.
TEST_F(WaterContactTest, ParkedOnTheMovingDeckKeepsItsSpeed) {
  start_trainer_on_carrier();
  WATER_FIX_place_on_deck(*harness, 0.0f, 60.0f);
  float lo = 100.0f, hi = 0.0f;
  run_on_carrier(1500, {}, [&](int, const flt_struct&) {
    lo = std::min(lo, horizontal_speed());
    hi = std::max(hi, horizontal_speed());
  });
  RecordProperty("deck_speed", std::to_string(lo) + ".." + std::to_string(hi));
  EXPECT_GE(lo, 15.0f - 0.2f);
  EXPECT_LE(hi, 15.0f + 0.2f);
  EXPECT_TRUE(WATER_FIX_over_deck(flt[0].dob_x, flt[0].dob_z));
}

// ---- malformed and degenerate input -----------------------------------------------------------

TEST_F(WaterContactTest, MalformedInputStaysFinite) {
  struct bad_case {
    std::string name;
    std::function<void(WaterContactTest&)> setup;
    int wet;  // onground_any expected afterwards, -1 when not checked
  };
  std::vector<bad_case> cases;
  // Short rings: only lines with both neighbours on the ring are sampled; none for r_dim 0.
  for (const auto& [r_dim, wet] : std::vector<std::pair<int, int>>{
           {0, 0}, {3, 1}, {5, 1}, {6, 1}, {7, 1}}) {
    cases.push_back({"r_dim " + std::to_string(r_dim),
                     [r_dim = r_dim](WaterContactTest& t) {
                       water_floats_def d;
                       d.r_dim = r_dim;
                       t.start_seaplane(d, true, 0.0f, 0.2f);
                     },
                     wet});
  }
  cases.push_back({"counts beyond the grid", [](WaterContactTest& t) {
                     t.start_seaplane({}, true, 0.0f, 0.1f);
                     veh[0].part[56].s_dim = 40;
                     veh[0].part[56].r_dim = 60;
                     veh[0].part[57].s_dim = -3;
                     veh[0].part[57].r_dim = 1000000;
                   },
                   1});
  cases.push_back({"wave_dir 1000", [](WaterContactTest& t) {
                     t.start_seaplane();
                     atm.wave_height = 0.5f, atm.wave_length = 20.0f, atm.wave_speed = 3.0f;
                     atm.wave_dir = 1000;
                   },
                   -1});
  cases.push_back({"wave_dir -1", [](WaterContactTest& t) {
                     t.start_seaplane();
                     atm.wave_height = 0.5f, atm.wave_length = 20.0f, atm.wave_speed = 3.0f;
                     atm.wave_dir = -1;
                   },
                   -1});
  cases.push_back({"wave_length 0", [](WaterContactTest& t) {
                     t.start_seaplane();
                     atm.wave_height = 0.5f, atm.wave_length = 0.0f, atm.wave_speed = 3.0f;
                   },
                   1});
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setup(*this);
    harness->run(100, {}, kWatPeriod);
    if (c.wet >= 0) { EXPECT_EQ(flt[0].onground_any, c.wet); }
    expect_finite();
    TearDown();
  }
}

TEST_F(WaterContactTest, DegenerateLaunchesStayFinite) {
  for (const bool no_vso : {true, false}) {
    SCOPED_TRACE(no_vso ? "Vso_kts 0" : "a pass of period 0 during the launch");
    start_trainer_on_carrier();
    if (no_vso) veh[0].Vso_kts = 0.0f;
    WATER_FIX_place_on_catapult(*harness);
    run_on_carrier(10);
    WATER_FIX_release_catapult();
    run_on_carrier(50);
    if (no_vso) {
      EXPECT_EQ(*FM_settings().cat_inprog, 1);  // a long stroke, still under way
    } else {
      for (int i = 0; i < 2; ++i) {
        env.over_carr = 1;
        harness->frame(0.0f);
      }
      run_on_carrier(10);
    }
    expect_finite();
    TearDown();
  }
}

}  // namespace

namespace {

// The lines sampled along a body: the six around the bottom, only where both neighbours of each
// point lie on the ring, and the counts limited to the grid.
TEST(WaterRowsTest, SampledLinesStayOnTheRing) {
  struct rows_case {
    int r_dim, first, last, count;
  };
  const std::vector<rows_case> cases = {
      {0, 1, -2, 0}, {2, 1, 0, 0}, {3, 1, 1, 1},  {5, 1, 3, 3},   {6, 1, 4, 4},
      {7, 1, 5, 5},  {8, 1, 6, 6}, {10, 2, 7, 6}, {18, 6, 11, 6}, {60, 6, 11, 6},
      {-4, 1, -2, 0},
  };
  for (const rows_case& c : cases) {
    SCOPED_TRACE(c.r_dim);
    int first = 0, last = 0;
    EXPECT_EQ(WATER_rows(c.r_dim, &first, &last), c.count);
    if (c.count > 0) {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(last, c.last);
      EXPECT_GE(first, 1);
      EXPECT_LE(last, std::min(c.r_dim, 18) - 2);
    }
  }
}

}  // namespace
