// The blade-element disc: its pure arithmetic (frames, hub flow, dirty air, element centres,
// momentum relaxation, gyroscopic moments, efficiency and swirl) against hand values, and whole
// discs of the generated trainer at rest, in the wind and striking the ground.
#include "flightmodel/propulsion/prop_disc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/propulsion/prop_drive.h"
#include "tests/flightmodel/prop_fixture.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

using prop_fixture::PropTest;

constexpr double kPdcPi = 3.14159265358979323846;
constexpr float kPdcDegToRad = static_cast<float>(kPdcPi / 180.0);

// ---- pure arithmetic ----------------------------------------------------------------------------

TEST(PropDiscMathTest, DirtyAirTable) {
  struct row {
    const char* name;
    float total_kts, side_kts, height_m, span_m;
    float expected;
  };
  // A blade of 1 m span: a disc 2 m across, so the height ratio is height / 2 m.
  const row rows[] = {
      {"hover out of ground effect", 10.0f, 0.0f, 0.0f, 1.0f, 1.5f},
      {"hover at one diameter", 10.0f, 0.0f, 2.0f, 1.0f, 1.5f},
      {"hover at two diameters", 10.0f, 0.0f, 4.0f, 1.0f, 1.5f},
      {"hover just above the ground", 10.0f, 0.0f, 0.002f, 1.0f, 0.75075f},
      {"hover at half a diameter", 15.0f, 0.0f, 1.0f, 1.0f, 1.125f},
      {"half way to 20 kt out of ground effect", 17.5f, 0.0f, 0.0f, 1.0f, 1.375f},
      {"half way to 20 kt on the ground", 17.5f, 0.0f, 0.002f, 1.0f, 1.000375f},
      {"exactly 20 kt", 20.0f, 0.0f, 0.0f, 1.0f, 1.25f},
      {"37.5 kt", 37.5f, 0.0f, 0.0f, 1.0f, 1.125f},
      {"55 kt", 55.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {"120 kt", 120.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {"25 kt sideways", 60.0f, 25.0f, 0.0f, 1.0f, 0.65f},
      {"30 kt sideways", 60.0f, 30.0f, 0.0f, 1.0f, 0.3f},
      {"50 kt sideways", 60.0f, 50.0f, 0.0f, 1.0f, 0.3f},
      {"blade of no span near the ground", 10.0f, 0.0f, 0.002f, 0.0f, 1.5f},
      {"blade of negative span", 10.0f, 0.0f, 0.002f, -1.0f, 1.5f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(PDC_dirty_air(r.total_kts, r.side_kts, r.height_m, r.span_m), r.expected, 1e-4f);
  }
}

TEST(PropDiscMathTest, MomentumRelaxation) {
  struct row {
    const char* name;
    float dv, t, s, vgeo, rho, dt;
    float expected;
  };
  const row rows[] = {
      // 1000 N through 2 m^2 of sea-level air at the 1 m/s floor: 408.16 m/s, a fiftieth of it.
      {"inflow below the floor", 0.0f, 1000.0f, 2.0f, 0.5f, 1.225f, 0.02f, 8.16327f},
      {"reverse inflow below the floor", 0.0f, 1000.0f, 2.0f, -0.5f, 1.225f, 0.02f, 8.16327f},
      // 1000 / (1.225 * 2 * 20) = 20.408; 0.1 of it plus 0.9 of 10.
      {"relaxing from 10 m/s", 10.0f, 1000.0f, 2.0f, 10.0f, 1.225f, 0.1f, 11.0408f},
      // No air: the density floor of 0.001 kg/m^3.
      {"no air", 0.0f, 1.0f, 1.0f, 10.0f, 0.0f, 0.1f, 10.0f},
      {"ring of no area", 10.0f, 1000.0f, 0.0f, 10.0f, 1.225f, 0.1f, 9.0f},
      {"ring below 1e-6 m^2", 10.0f, 1000.0f, 1e-7f, 10.0f, 1.225f, 0.1f, 9.0f},
      {"ring of negative area", 10.0f, 1000.0f, -1.0f, 10.0f, 1.225f, 0.1f, 9.0f},
      {"period 0", 10.0f, 1000.0f, 2.0f, 10.0f, 1.225f, 0.0f, 10.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(PDC_dv_relax(r.dv, r.t, r.s, r.vgeo, r.rho, r.dt), r.expected,
                1e-4f * fabsf(r.expected));
  }
}

TEST(PropDiscMathTest, EfficiencyFloorAndSwirl) {
  EXPECT_FLOAT_EQ(PDC_efficiency(50.0f, 1000.0f, 100000.0f), 0.5f);
  EXPECT_FLOAT_EQ(PDC_efficiency(50.0f, 1000.0f, 0.0f), 500000.0f);     // from +0.1 W
  EXPECT_FLOAT_EQ(PDC_efficiency(50.0f, 1000.0f, 0.1f), 500000.0f);
  EXPECT_FLOAT_EQ(PDC_efficiency(50.0f, 1000.0f, -0.05f), -500000.0f);  // from -0.1 W
  EXPECT_FLOAT_EQ(PDC_efficiency(50.0f, 1000.0f, 0.2f), 250000.0f);
  // A quarter of the lost efficiency of the wash, at most half of it, never negative.
  EXPECT_FLOAT_EQ(PDC_swirl(0.8f, 20.0f), 1.0f);
  EXPECT_FLOAT_EQ(PDC_swirl(0.0f, 20.0f), 2.5f);
  EXPECT_FLOAT_EQ(PDC_swirl(500000.0f, 20.0f), 0.0f);
  EXPECT_FLOAT_EQ(PDC_swirl(0.5f, -20.0f), 0.0f);
}

class PropDiscFrameTest : public PropTest {};

TEST_F(PropDiscFrameTest, ElementCentres) {
  start_trainer_at();  // the unit constants
  const float no_sweep[10] = {};
  float r_x[10], r_z[10];
  // One element: its centre at half its length.
  EXPECT_FLOAT_EQ(PDC_element_centres(no_sweep, 0.5f, 1, r_x, r_z), 0.5f);
  EXPECT_FLOAT_EQ(r_x[0], 0.25f);
  EXPECT_FLOAT_EQ(r_z[0], 0.0f);
  EXPECT_FLOAT_EQ(PDC_element_centres(no_sweep, 0.5f, 4, r_x, r_z), 2.0f);
  EXPECT_FLOAT_EQ(r_x[3], 1.75f);
  // A second element swept 60 degrees: the first whole, half of its own along the sweep.
  const float swept[10] = {0.0f, 60.0f};
  EXPECT_NEAR(PDC_element_centres(swept, 1.0f, 2, r_x, r_z), 1.5f, 1e-6f);
  EXPECT_NEAR(r_x[1], 1.0f + 0.5f * 0.5f, 1e-6f);
  EXPECT_NEAR(r_z[1], 0.5f * std::sqrt(3.0f) / 2.0f, 1e-6f);
  EXPECT_EQ(PDC_element_centres(swept, 1.0f, 0, r_x, r_z), 0.0f);
}

TEST_F(PropDiscFrameTest, FramesAndHubFlow) {
  start_trainer_at();  // the unit constants
  // The disc axis (aft) in aircraft axes, and the round trip.
  struct angles {
    float v, s;
  };
  for (const angles a : {angles{0, 0}, angles{30, 20}, angles{90, 0}, angles{-45, 60}}) {
    SCOPED_TRACE(testing::Message() << "v " << a.v << " s " << a.s);
    const pdc_frame_struct fr = PDC_frame(a.v, a.s);
    float x, y, z;
    PDC_disc_to_acf(fr, 0, 0, 1, &x, &y, &z);
    const float sv = std::sin(a.v * kPdcDegToRad), cv = std::cos(a.v * kPdcDegToRad);
    const float ss = std::sin(a.s * kPdcDegToRad), cs = std::cos(a.s * kPdcDegToRad);
    EXPECT_NEAR(x, -ss, 1e-6f);
    EXPECT_NEAR(y, -cs * sv, 1e-6f);
    EXPECT_NEAR(z, cs * cv, 1e-6f);
    // Back again.
    float xd, yd, zd;
    PDC_disc_to_acf(fr, 1.0f, -2.0f, 3.0f, &x, &y, &z);
    PDC_acf_to_disc(fr, x, y, z, &xd, &yd, &zd);
    EXPECT_NEAR(xd, 1.0f, 1e-5f);
    EXPECT_NEAR(yd, -2.0f, 1e-5f);
    EXPECT_NEAR(zd, 3.0f, 1e-5f);
  }

  // A disc tilted up 90 degrees (a rotor, thrust up): rising air is negative inflow.
  const pdc_hub_flow_struct rotor = PDC_hub_flow(PDC_frame(90, 0), 1.0f, 5.0f, 20.0f, 3, 0.0f);
  EXPECT_NEAR(rotor.v_rgt, 1.0f, 1e-5f);
  EXPECT_NEAR(rotor.v_up, 20.0f, 1e-5f);
  EXPECT_NEAR(rotor.v_aft, -5.0f, 1e-5f);
  // A lift fan sees no sideways flow, and no inflow at all below 0.01 of vector lever.
  const pdc_frame_struct level = PDC_frame(0, 0);
  struct fan_row {
    int prop_type;
    float vect_rat;
    float v_rgt, v_up, v_aft;
  };
  const fan_row rows[] = {{0, 0.0f, 1, 2, 30}, {6, 0.0f, 0, 0, 0}, {6, 0.0099f, 0, 0, 0},
                          {6, 0.01f, 0, 0, 30}, {6, 1.0f, 0, 0, 30}};
  for (const fan_row& r : rows) {
    SCOPED_TRACE(testing::Message() << "type " << r.prop_type << " vector " << r.vect_rat);
    const pdc_hub_flow_struct h = PDC_hub_flow(level, 1.0f, 2.0f, 30.0f, r.prop_type, r.vect_rat);
    EXPECT_FLOAT_EQ(h.v_rgt, r.v_rgt);
    EXPECT_FLOAT_EQ(h.v_up, r.v_up);
    EXPECT_FLOAT_EQ(h.v_aft, r.v_aft);
  }
}

// ---- gyroscopic moments -------------------------------------------------------------------------

// The generated trainer's propeller: 2.54 kg m^2 at 2,400 rpm.
constexpr float kPdcTrainerI = 2.54f;
const float kPdcOmega = static_cast<float>(2400.0 * 2.0 * kPdcPi / 60.0);
const float kPdcTenDeg = 10.0f * kPdcDegToRad;

TEST_F(PropDiscFrameTest, GyroscopicCrossTermsHaveThePhysicalSigns) {
  start_trainer_at();  // the unit constants
  const float h = kPdcTrainerI * kPdcOmega * kPdcTenDeg;  // I w |rate|, 111.4 N m
  struct row {
    const char* name;
    float P, Q, R;  // rad/s
    float dir, v, s;
    float L, M, N;  // the cross terms alone (N m)
  };
  const row rows[] = {
      // Tail rising (nose down): a clockwise disc swings the nose left.
      {"pitch down, clockwise", 0, -kPdcTenDeg, 0, 1, 0, 0, 0, 0, -h},
      {"pitch down, counter-clockwise", 0, -kPdcTenDeg, 0, -1, 0, 0, 0, 0, h},
      {"pitch up, clockwise", 0, kPdcTenDeg, 0, 1, 0, 0, 0, 0, h},
      // Yawing right: a clockwise disc pitches the nose down.
      {"yaw right, clockwise", 0, 0, kPdcTenDeg, 1, 0, 0, 0, -h, 0},
      {"yaw right, counter-clockwise", 0, 0, kPdcTenDeg, -1, 0, 0, 0, h, 0},
      // Rolling about the disc's own axis precesses nothing.
      {"roll, clockwise", kPdcTenDeg, 0, 0, 1, 0, 0, 0, 0, 0},
      // Disc tilted up 90 degrees (axis pointing down): pitch turns into roll, same magnitude.
      {"vertical disc, pitch up", 0, kPdcTenDeg, 0, 1, 90, 0, h, 0, 0},
      {"vertical disc, roll right", kPdcTenDeg, 0, 0, 1, 90, 0, 0, -h, 0},
      // Disc turned 90 degrees sideways (axis pointing left): yaw turns into roll.
      {"sideways disc, yaw right", 0, 0, kPdcTenDeg, 1, 0, 90, h, 0, 0},
      {"sideways disc, roll right", kPdcTenDeg, 0, 0, 1, 0, 90, 0, 0, -h},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const pdc_gyro_struct g =
        PDC_gyro_moments(r.P, r.Q, r.R, kPdcTrainerI, kPdcOmega, r.dir, r.v, r.s);
    EXPECT_NEAR(g.L, r.L, 0.01f * h);
    EXPECT_NEAR(g.M, r.M, 0.01f * h);
    EXPECT_NEAR(g.N, r.N, 0.01f * h);
    // The report fields name the same moment.
    EXPECT_EQ(g.L_prop_gyro, g.L);
    EXPECT_EQ(g.M_prop_gyro, g.M);
    EXPECT_EQ(g.N_prop_gyro, g.N);
  }
  // Spinning backwards carries the same momentum as forwards: the speed counts by its size.
  const pdc_gyro_struct back =
      PDC_gyro_moments(0, -kPdcTenDeg, 0, kPdcTrainerI, -kPdcOmega, 1, 0, 0);
  EXPECT_NEAR(back.N, -h, 0.01f * h);
}

// A rigid rotor turned about any axis pushes back only across that axis (h x Omega): a rate
// about the disc's own axis does nothing, and a rate across it gives I w times the rate about
// the third axis, for either direction of spin. Hand values for I w = 2.54 kg m^2 x 251.3 rad/s.
TEST_F(PropDiscFrameTest, GyroscopicMomentIsPerpendicularToTheTurn) {
  start_trainer_at();  // the unit constants
  const float iw = kPdcTrainerI * kPdcOmega;
  const float r_rad = 0.3f;
  struct row {
    const char* name;
    float P, Q, R;  // rad/s
    float v, s;     // disc angles (deg)
    float L, M, N;  // for a clockwise disc (N m); counter-clockwise flips the sign
  };
  const row rows[] = {
      // Untilted disc, pure yaw rate: no added yaw moment, a pitch moment of I w r.
      {"untilted, pure yaw", 0, 0, r_rad, 0, 0, 0, -r_rad * iw, 0},
      {"untilted, pure pitch", 0, r_rad, 0, 0, 0, 0, 0, r_rad * iw},
      {"untilted, pure roll (about the disc axis)", r_rad, 0, 0, 0, 0, 0, 0, 0},
      // Axis pointing down: yawing turns it about its own axis.
      {"vertical, pure yaw", 0, 0, r_rad, 90, 0, 0, 0, 0},
      // Axis pointing left: pitching turns it about its own axis.
      {"sideways, pure pitch", 0, r_rad, 0, 0, 90, 0, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    for (float dir : {1.0f, -1.0f}) {
      const pdc_gyro_struct g = PDC_gyro_moments(r.P, r.Q, r.R, kPdcTrainerI, kPdcOmega, dir, r.v,
                                                 r.s);
      EXPECT_NEAR(g.L, dir * r.L, 1e-3f * iw);
      EXPECT_NEAR(g.M, dir * r.M, 1e-3f * iw);
      EXPECT_NEAR(g.N, dir * r.N, 1e-3f * iw);
      // No moment about the axis of the turn: Omega . (h x Omega) = 0, in the body axes
      // (Q, -R, -P) and (M, -N, -L).
      EXPECT_NEAR(r.Q * g.M + r.R * g.N + r.P * g.L, 0.0f, 1e-3f * iw);
    }
  }
}

// ---- whole discs ------------------------------------------------------------------------------

class PropDiscTest : public PropTest {};

TEST_F(PropDiscTest, DiscAtRestSeesTheFlowAcrossItsBlades) {
  start_trainer_at(30.0f);
  spin(0, 0);
  clear_sums();
  do_a_prop(0);
  const flt_wing_struct& w = flt[0].wing[0];
  for (int el = 0; el < veh[0].wing[0].els; ++el)
    for (int p = 0; p < 4; ++p) {
      SCOPED_TRACE(testing::Message() << "element " << el << " position " << p);
      EXPECT_NEAR(w.del_dir[el][p], -90.0f, 1e-3f);
      EXPECT_NEAR(w.v_el[el][p], 30.0f, 0.5f);
    }
  // A disc at rest drags, and its blades, twisted for the design point, lift against it.
  EXPECT_EQ(flt[0].engn[0].cone_rad, 0.0f);
  prop_fixture::expect_drive_finite(flt[0]);
}

TEST_F(PropDiscTest, SpinningDiscThrustsForwardAndFeedsItsWash) {
  start_trainer_at(0.0f);
  spin(2400, 0);
  flt[0].engn[0].cone_rad = 0.3f;
  clear_sums();
  do_a_prop(0);
  const flt_engn_struct& e = flt[0].engn[0];
  EXPECT_GT(e.thrust, 0.0f);
  EXPECT_LT(flt[0].faxil_prop_acf, 0.0f);  // forward is negative z
  EXPECT_GT(e.drag_TRQ, 100.0f);
  EXPECT_GT(e.DVinc, 0.0f);
  for (int el = 0; el < veh[0].wing[0].els; ++el) EXPECT_GT(e.RING_DVinc[el], 0.0f) << el;
  EXPECT_EQ(e.cone_rad, 0.0f);  // not a rotor
  // Thrust and the axial forces of the four positions agree.
  float axial = 0.0f;
  for (int el = 0; el < veh[0].wing[0].els; ++el)
    for (int p = 0; p < 4; ++p) axial += flt[0].wing[0].force_XYZ[p][el][2];
  EXPECT_NEAR(axial, -e.thrust, 1e-3f * e.thrust);

  // Static thrust against momentum theory, once the wash has settled (its lag is a second; ten
  // seconds of frames). An ideal disc of area A absorbing power P in air of density rho gives
  // T_ideal = (2 rho A P^2)^(1/3); the figure of merit FM = T^(3/2) / (P sqrt(2 rho A)) says how
  // near a real one comes: 1 for the ideal disc, 0.5 to 0.8 for propellers and rotors at rest,
  // less for a fixed propeller pitched for cruise, whose blade roots stall. Accepting 0.35 to
  // 0.85, a thrust off by a factor of two (FM times 2.8 or 0.35) or an absorbed power off by one
  // (FM times 2 or 0.5) falls outside. P is what the blades absorb: their drag torque times the
  // disc's speed.
  for (int frame = 0; frame < 500; ++frame) {
    clear_sums();
    do_a_prop(0);
  }
  const double rho = con.lcl_r_met, area_m2 = veh[0].engn[0].discarea;
  const double thrust_n = e.thrust, power_w = double(e.drag_TRQ) * e.tacrad_PROP;
  ASSERT_GT(power_w, 0.0);
  const double ideal_n = std::cbrt(2.0 * rho * area_m2 * power_w * power_w);
  const double merit = std::pow(thrust_n, 1.5) / (power_w * std::sqrt(2.0 * rho * area_m2));
  SCOPED_TRACE(testing::Message() << "T " << thrust_n << " N, P " << power_w << " W, ideal "
                                  << ideal_n << " N, FM " << merit);
  EXPECT_GT(merit, 0.35);
  EXPECT_LT(merit, 0.85);
  EXPECT_LT(thrust_n, ideal_n);
}

// An edited blade (its sweep or its element length) changes the very next pass: a pass after
// the edit gives what the same blade gives when it is the first one the disc ever meets.
TEST_F(PropDiscTest, EditedBladeGeometryCountsAtTheNextPass) {
  struct row {
    const char* name;
    float sweep_deg, element_len_scale;
  };
  const row rows[] = {{"swept blade", 25.0f, 1.0f}, {"longer elements", 0.0f, 1.2f}};
  // The disc's thrust, drag torque and element speeds after one pass with the given geometry.
  const auto pass = [&](float sweep_deg, float len_scale) {
    start_trainer_at(30.0f);
    spin(2400, 0);
    veh_struct& v = veh[0];
    for (float& s : v.engn[0].bladesweep) s += sweep_deg;
    v.wing[0].element_len *= len_scale;
    clear_sums();
    do_a_prop(0);
    const flt_engn_struct& e = flt[0].engn[0];
    return std::vector<float>{e.thrust, e.drag_TRQ, flt[0].wing[0].v_el[0][0],
                              flt[0].wing[0].v_el[v.wing[0].els - 1][1]};
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<float> edited_first = pass(r.sweep_deg, r.element_len_scale);
    const std::vector<float> plain = pass(0.0f, 1.0f);
    EXPECT_NE(plain, edited_first);
    EXPECT_EQ(pass(r.sweep_deg, r.element_len_scale), edited_first);
    EXPECT_EQ(pass(0.0f, 1.0f), plain);
  }
}

TEST_F(PropDiscTest, DegenerateBladesStayFinite) {
  struct row {
    const char* name;
    bool zero_span, zero_ring;
  };
  const row rows[] = {{"blade of no span", true, false}, {"ring of no area", false, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    start_trainer_at(30.0f);
    veh_struct& v = veh[0];
    if (r.zero_span) {
      v.wing[0].semilen_JND = v.wing[0].semilen_SEG = 0.0f;
      v.wing[0].element_len = 0.0f;
      for (float& a : v.wing[0].el_s) a = 0.0f;
      for (float& a : v.engn[0].ringarea) a = 0.0f;
      v.engn[0].discarea = 0.0f;
    }
    if (r.zero_ring) v.engn[0].ringarea[3] = 0.0f;
    spin(2000, 300);
    for (int i = 0; i < 500; ++i) {
      clear_sums();
      do_all_props();
    }
    prop_fixture::expect_drive_finite(flt[0]);
    harness.reset();
  }
}

// ---- blade strike -------------------------------------------------------------------------------

class PropStrikeTest : public PropTest {
 protected:
  void TearDown() override {
    PropTest::TearDown();
    TERRAIN_clear_scene();
  }
  // The trainer level over a flat tile of ground height 0 (water when `water`), its hub `clear`
  // metres above the lowest blade tip's reach, the disc turning at 2,400 rpm.
  void start_over_ground(bool water) {
    start_trainer();
    if (HasFatalFailure()) return;
    terrain_tile_def tile;
    if (water) tile.surface = 0xFFFFFFFFu;
    TERRAIN_build_tile(tile);
    harness->place_on_ground(100.0, 100.0, 0.0f, 5.0f);
    flt_struct& f = flt[0];
    f.sin_the = f.sin_phi = f.sin_psi = 0.0f;
    f.cos_the = f.cos_phi = f.cos_psi = 1.0f;
    *FM_settings().clutch_trq_engag = 1;
    mnw.prd_FM = 0.02f;
  }
  // Places the lowest tip `clear` metres above the ground and runs the disc once.
  static void run_disc_with_tip_at(float clear) {
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float tip = 0.0f;
    for (int i = 0; i < v.wing[0].els; ++i) tip += v.wing[0].element_len;
    f.dob_y = static_cast<double>(tip) - static_cast<double>(f.engn[0].XYZ[1]) + clear;
    spin(2400, 300);
    clear_sums();
    do_a_prop(0);
  }
};

TEST_F(PropStrikeTest, TipInTheGroundStopsEngineAndDisc) {
  struct row {
    const char* name;
    bool water;
    int prop_type;
    float clear;     // m from the tip to the ground
    int item;        // failure item set, or -1
  };
  const row rows[] = {
      {"tip 10 cm into dry ground", false, 0, -0.1f, 382},
      {"tip exactly at the ground", false, 0, 0.0f, 382},
      {"tip 1 cm above the ground", false, 0, 0.01f, -1},
      {"tail rotor into dry ground", false, 5, -0.1f, 356},
      {"tip 10 cm into the water", true, 0, -0.1f, -1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    start_over_ground(r.water);
    ASSERT_FALSE(HasFatalFailure());
    veh[0].engn[0].prop_type = r.prop_type;
    ASSERT_EQ(flt[0].fail_stat[356], 0);
    ASSERT_EQ(flt[0].fail_stat[382], 0);
    run_disc_with_tip_at(r.clear);
    const flt_engn_struct& e = flt[0].engn[0];
    // The tip strikes at the lowest position, 2; the blade at position 3 comes after the strike
    // and meets the air of a stopped propeller, while position 1, before it, still turned.
    const flt_wing_struct& fw = flt[0].wing[0];
    const int tip = veh[0].wing[0].els - 1;
    ASSERT_GT(fw.v_el[tip][1], 100.0f);
    if (r.item >= 0) {
      EXPECT_EQ(flt[0].fail_stat[r.item], FLT_FAILED);
      EXPECT_EQ(e.tacrad_ENGN, 0.0f);
      EXPECT_EQ(e.tacrad_PROP, 0.0f);
      EXPECT_LT(fw.v_el[tip][3], 0.1f * fw.v_el[tip][1]);
    } else {
      EXPECT_EQ(flt[0].fail_stat[356], 0);
      EXPECT_EQ(flt[0].fail_stat[382], 0);
      EXPECT_GT(e.tacrad_PROP, 0.0f);
      EXPECT_GT(fw.v_el[tip][3], 0.5f * fw.v_el[tip][1]);
    }
    harness.reset();
    TERRAIN_clear_scene();
  }
  EXPECT_TRUE(PDC_blade_strikes(10.0f, 10.0f, false));
  EXPECT_FALSE(PDC_blade_strikes(10.0f, 9.99f, false));
  EXPECT_FALSE(PDC_blade_strikes(10.0f, 11.0f, true));
  EXPECT_EQ(PDC_strike_item(3, 0), 385);
  EXPECT_EQ(PDC_strike_item(3, 5), 356);
}

}  // namespace
