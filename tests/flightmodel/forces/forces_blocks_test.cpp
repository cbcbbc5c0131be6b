// Operations of the force build-up: ground-effect height, bluff-body forces, lines, point
// masses, rotation airflow, nose-wheel castoring, and the report lines against texts built by
// hand.
#include "flightmodel/forces/forces_blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <string>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/stl_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/support/test_support.h"

namespace {

constexpr float FBT_DEG = 0.017453292f;

class ForcesBlocksTest : public ::testing::Test {
 protected:
  con_struct saved_con_ = con;
  int saved_cyc_out_ = mnw.cyc_out;
  std::string saved_texts_[2] = {stl.text[1208], stl.text[1200]};
  void SetUp() override {
    CON_set_units(con);
    clear_acf(0);
    clear_flt(0);
    FM_reset_settings();
    mnw.cyc_out = 0;
    level();
  }
  void TearDown() override {
    con = saved_con_;
    mnw.cyc_out = saved_cyc_out_;
    stl.text[1208] = saved_texts_[0];
    stl.text[1200] = saved_texts_[1];
    FM_reset_settings();
    clear_acf(0);
    clear_flt(0);
    if (cyc.is_open()) cyc.close();
    cyc.clear();
  }
  static void attitude(float psi, float the, float phi) {
    flt_struct& f = flt[0];
    f.sin_psi = std::sin(psi * FBT_DEG), f.cos_psi = std::cos(psi * FBT_DEG);
    f.sin_the = std::sin(the * FBT_DEG), f.cos_the = std::cos(the * FBT_DEG);
    f.sin_phi = std::sin(phi * FBT_DEG), f.cos_phi = std::cos(phi * FBT_DEG);
  }
  static void level() { attitude(0, 0, 0); }
};

TEST_F(ForcesBlocksTest, GroundEffectHeight) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  f.dob_y = 100.0;
  f.terrain_y_cg = 20.0f;
  // Wing 1 left (8): root at (1, 0.5, 2), four elements of 1.5 m, swept 30 and raised 5 degrees.
  v.part[8].part_x = 1.0f, v.part[8].part_y = 0.5f, v.part[8].part_z = 2.0f;
  v.wing[8].els = 4;
  v.wing[8].element_len = 1.5f;
  v.wing[8].lat_sign = -1.0f;
  f.wing[8].cos_act_sweep = std::cos(30 * FBT_DEG), f.wing[8].sin_act_sweep = 0.5f;
  f.wing[8].cos_act_dihed = std::cos(5 * FBT_DEG), f.wing[8].sin_act_dihed = std::sin(5 * FBT_DEG);
  // A rotor disc (0) at (0, 2, -1).
  v.part[0].part_x = 0.0f, v.part[0].part_y = 2.0f, v.part[0].part_z = -1.0f;

  struct row {
    const char* name;
    int en;
    float dihednow, vert, side;
    float psi, the, phi;
    float height;
  };
  // Half-span point of the wing: 3 m out along the sweep and dihedral,
  // x = 1 - 3 cos30 cos5 = -1.58819, y = 0.5 + 3 cos30 sin5 = 0.72644, z = 2 + 3 sin30 = 3.5.
  // Banked 10 and pitched 5 degrees: (0.72644 cos10 + 1.58819 sin10) cos5 - 3.5 sin5 = 0.68237.
  const row rows[] = {
      {"level wing", 8, 4.0f, 0, 0, 0, 0, 0, 80.72644f},
      {"banked, pitched wing", 8, 4.0f, 0, 0, 40, 5, 10, 80.68237f},
      {"dihedral 45", 8, 45.0f, 0, 0, 0, 0, 0, 0.0f},
      {"anhedral 60", 8, -60.0f, 0, 0, 0, 0, 0, 0.0f},
      {"rotor up", 0, 0, 60.0f, 10.0f, 0, 0, 0, 82.0f},
      {"rotor pitched", 0, 0, 90.0f, 0.0f, 0, 10, 0, 80.0f + 2 * std::cos(10 * FBT_DEG) + std::sin(10 * FBT_DEG)},
      {"disc at exactly 45", 0, 0, 45.0f, 0.0f, 0, 0, 0, 0.0f},
      {"disc tilted aside", 0, 0, 90.0f, 45.0f, 0, 0, 0, 0.0f},
      {"propeller forward", 0, 0, 0.0f, 0.0f, 0, 0, 0, 0.0f},
      {"body number", 60, 0, 0, 0, 0, 0, 0, 0.0f},
      {"negative", -1, 0, 0, 0, 0, 0, 0, 0.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    v.wing[8].dihednow = r.dihednow;
    f.engn[0].vert_disc_cyclic = r.vert;
    f.engn[0].side_disc_cyclic = r.side;
    attitude(r.psi, r.the, r.phi);
    EXPECT_NEAR(ret_ge_hgt_mtrs(r.en), r.height, 2e-4f);
  }
}

TEST_F(ForcesBlocksTest, BluffBodyForces) {
  con.lcl_a = 340.0f;
  con.lcl_r_met = 1.2f;
  struct row {
    const char* name;
    float mach, alph_deg, beta_deg, angl_deg;
    float lift_coef, side_coef, drag_coef;  // force / (q x area used)
    float drag_area;
  };
  // Areas: front 1, side 3, top 5 m2; cd_0 0.1.
  const float pg5 = 1.0f / std::sqrt(0.75f);
  const float pg2 = 1.0f / std::sqrt(0.96f);
  const row rows[] = {
      // Along the axis: the front area and cd_0 alone.
      {"along the axis", 0.3f, 0, 0, 0, 0, 0, 0.1f, 1.0f},
      // Across it: a cylinder's 0.27, Prandtl-Glauert below Mach 0.8.
      {"across, Mach 0.5", 0.5f, 90, 0, 90, 0.27f * pg5, 0, 0.1f + 0.27f * pg5, 4.0f},
      // At Mach 1 the factor is held at 0.8's 1/0.6 plus 2.5 x 0.2^2.
      {"across, Mach 1", 1.0f, 0, 90, 90, 0, 0.27f * (1 / 0.6f + 0.1f),
       0.1f + 0.27f * (1 / 0.6f + 0.1f), 4.0f},
      // Halfway round the drag area is halfway between front and side-top mean.
      {"30 degrees", 0.2f, 30, 0, 30, 0.27f * pg2 * 0.5f, 0, 0.1f + 0.27f * pg2 * 0.5f, 2.5f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const float v = r.mach * 340.0f;
    const float q = 0.5f * 1.2f * v * v;
    float lift, side, drag;
    get_body_coeffs(1.0f, 3.0f, 5.0f, 0.1f, v, r.alph_deg * FBT_DEG, &lift, r.beta_deg * FBT_DEG,
                    &side, r.angl_deg * FBT_DEG, &drag);
    EXPECT_NEAR(lift, r.lift_coef * 5.0f * q, 1e-3f * (1 + q));
    EXPECT_NEAR(side, r.side_coef * 3.0f * q, 1e-3f * (1 + q));
    EXPECT_NEAR(drag, r.drag_coef * r.drag_area * q, 1e-3f * (1 + q));
  }
  // No speed of sound yet: incompressible rather than NaN.
  con.lcl_a = 0.0f;
  float lift, side, drag;
  get_body_coeffs(1, 3, 5, 0.1f, 100.0f, 0.5f, &lift, 0.2f, &side, 0.5f, &drag);
  EXPECT_TRUE(std::isfinite(lift) && std::isfinite(side) && std::isfinite(drag));
}

TEST_F(ForcesBlocksTest, LinesPullAlongThemselves) {
  float dx, dy, dz, len, ang;
  // Up and ahead of a level aircraft heading north: 3 up, 4 north.
  line_getlenang(10.0, 10.0, 0.0, 3.0, 0.0, -4.0, &dx, &dy, &dz, &len, &ang);
  EXPECT_FLOAT_EQ(len, 5.0f);
  EXPECT_FLOAT_EQ(dy, 3.0f);
  EXPECT_FLOAT_EQ(dz, -4.0f);
  EXPECT_NEAR(ang, 36.8699f, 1e-3f);
  // Heading south, the same line trails behind.
  attitude(180, 0, 0);
  line_getlenang(0.0, 0.0, 0.0, 0.0, 0.0, -4.0, &dx, &dy, &dz, &len, &ang);
  EXPECT_NEAR(std::fabs(ang), 180.0f, 1e-3f);
  level();

  struct row {
    const char* name;
    float ten, len, x, y, z, dx, dy, dz;
    float fxt, fyt, fzt, L, M, N;
  };
  const row rows[] = {
      // Half a metre long: half the tension (lines count as at least 1 m).
      {"short line up", 1000, 0.5f, 2, 0, 0, 0, 0.5f, 0, 0, 500, 0, -1000, 0, 0},
      // Ten metres ahead, from the nose 4 m forward of the CG: straight pull, no moment.
      {"tow ahead", 1000, 10, 0, 0, -4, 0, 0, -10, 0, 0, -1000, 0, 0, 0},
      // A winch below and ahead, hooked 1 m under the CG: pulls forward and down, and the pull
      // below the CG raises the nose.
      {"winch", 1000, 5, 0, -1, 0, 0, -3, -4, 0, -600, -800, 0, 800, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    clear_flt(0);
    level();
    float fx, fy, fz;
    line_getforces(r.ten, r.len, r.x, r.y, r.z, r.dx, r.dy, r.dz, &fx, &fy, &fz);
    EXPECT_NEAR(fx, r.fxt, 1e-3f);
    EXPECT_NEAR(fy, r.fyt, 1e-3f);
    EXPECT_NEAR(fz, r.fzt, 1e-3f);
    EXPECT_NEAR(flt[0].fside_prop_acf, r.fxt, 1e-3f);
    EXPECT_NEAR(flt[0].fnrml_prop_acf, r.fyt, 1e-3f);
    EXPECT_NEAR(flt[0].faxil_prop_acf, r.fzt, 1e-3f);
    EXPECT_NEAR(flt[0].L, r.L, 1e-3f);
    EXPECT_NEAR(flt[0].M, r.M, 1e-3f);
    EXPECT_NEAR(flt[0].N, r.N, 1e-3f);
  }
}

TEST_F(ForcesBlocksTest, PointMassesAndRotationAirflow) {
  flt_struct& f = flt[0];
  f.m_total = 1000.0f;
  f.g_nrml = 1.0f;
  inc_mass_mi(0, 0, 0, 80.0f, "pilot");
  EXPECT_EQ(f.m_total, 1080.0f);
  EXPECT_EQ(f.Jxx_total + f.Jyy_total + f.Jzz_total, 0.0f);
  EXPECT_EQ(f.L + f.M + f.N, 0.0f);

  // 10 kg 2 m aft and 1 m right at 1 g: the tail sinks (nose up) and the right wing drops.
  inc_mass_mi(1, 0, 2, 10.0f, "bag");
  EXPECT_EQ(f.m_total, 1090.0f);
  EXPECT_FLOAT_EQ(f.Jxx_total, 40.0f);
  EXPECT_FLOAT_EQ(f.Jyy_total, 50.0f);
  EXPECT_FLOAT_EQ(f.Jzz_total, 10.0f);
  EXPECT_NEAR(f.M, 2.0f * 10.0f * con.g, 1e-3f);
  EXPECT_NEAR(f.L, 1.0f * 10.0f * con.g, 1e-3f);
  EXPECT_NEAR(f.N, 0.0f, 1e-6f);

  struct row {
    const char* name;
    float P, Q, R, x, y, z;
    float vx, vy, vz;
  };
  const row rows[] = {
      // Rolling right, the top of the fin moves right: air comes at it from the right.
      {"roll, fin top", 1, 0, 0, 0, 2, 0, -2, 0, 0},
      // Pitching up, the tail moves down: air comes at it from below.
      {"pitch, tail", 0, 1, 0, 0, 0, 3, 0, 3, 0},
      // Yawing right, the right wing moves back: air comes at it from behind.
      {"yaw, right wing", 0, 0, 1, 2, 0, 0, 0, 0, -2},
      {"still", 0, 0, 0, 5, 5, 5, 0, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    f.Prad = r.P, f.Qrad = r.Q, f.Rrad = r.R;
    float vx = 1, vy = 1, vz = 1;
    inc_v(&vx, &vy, &vz, r.x, r.y, r.z);
    EXPECT_FLOAT_EQ(vx, 1 + r.vx);
    EXPECT_FLOAT_EQ(vy, 1 + r.vy);
    EXPECT_FLOAT_EQ(vz, 1 + r.vz);
  }
}

TEST_F(ForcesBlocksTest, NoseWheelCastors) {
  int steering = 0;
  fm_settings_struct s;
  s.nw_steering = &steering;
  FM_bind_settings(s);
  struct row {
    const char* name;
    int p;
    float range;
    int setting, castors;
  };
  const row rows[] = {
      {"no range, steering on", 0, 0.0f, 1, 1},  {"no range, steering off", 0, 0.0f, 0, 1},
      {"range, steering on", 0, 30.0f, 1, 0},    {"range, steering off", 0, 30.0f, 0, 1},
      {"tiny range", 0, 0.005f, 1, 1},           {"other slot", 4, 30.0f, 1, 0},
      {"slot outside", 10, 30.0f, 1, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.p < 10) veh[r.p].nw_steerdeg1 = r.range;
    steering = r.setting;
    EXPECT_EQ(nw_castoring(r.p), r.castors);
    if (r.p < 10) veh[r.p].nw_steerdeg1 = 0.0f;
  }
}

// The report lines, built by hand: rule bytes, titles, field widths and decimals.
TEST_F(ForcesBlocksTest, ReportLines) {
  temp_folder_class tmp;
  const std::string path = tmp / "Aviorna.out";
  flt_struct& f = flt[0];
  stl.text[1208] = "Wing 1 left";
  veh[0].wing[8].dihednow = 0.0f;
  veh[0].wing[8].els = 2;
  veh[0].wing[8].element_len = 1.0f;
  veh[0].wing[8].lat_sign = -1.0f;
  f.wing[8].cos_act_sweep = f.wing[8].cos_act_dihed = 1.0f;
  f.dob_y = 12.345;

  auto run = [&] {
    f.faxil_aero_acf = 1234.5f, f.fside_aero_acf = -0.004f, f.fnrml_aero_acf = 98765.432f;
    f.faxil_prop_acf = -5.0f, f.fside_prop_acf = 0.0f, f.fnrml_prop_acf = 1.0f;
    f.faxil_gear_acf = 0.0f, f.fside_gear_acf = 0.0f, f.fnrml_gear_acf = 30000.0f;
    f.L = -56.789f, f.M = 0.5f, f.N = 1e6f;
    aero_forcerep("after the wings");
    prop_forcerep("after the engines");
    gear_forcerep("after the gear");
    f.g_nrml = 0.0f;
    inc_mass_mi(0, 0, 0, 80.0f, "pilot");
    ret_ge_hgt_mtrs(8);
  };

  const std::string R(100, '\xA5');
  const std::string h3(3, '\xA5');
  const std::string expected =
      R + "\n" + h3 + "RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM" +
      std::string(26, '\xA5') + "\n" + R + "\n" + "after the wings\n" +
      "\tf_axil=   1234.50 N, pos aft,    L=    -56.79 N-m, pos right.\n"
      "\tf_side=     -0.00 N, pos right,  M=      0.50 N-m, pos up.\n"
      "\tf_nrml=  98765.43 N, pos up,     N=1000000.00 N-m, pos right.\n" +
      R + "\n\n" +
      R + "\n" + h3 + "RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM" +
      std::string(27, '\xA5') + "\n" + R + "\n" + "after the engines\n" +
      "\tf_axil=     -5.00 N, pos aft,    L=    -56.79 N-m, pos right.\n"
      "\tf_side=      0.00 N, pos right,  M=      0.50 N-m, pos up.\n"
      "\tf_nrml=      1.00 N, pos up,     N=1000000.00 N-m, pos right.\n" +
      R + "\n\n" +
      R + "\n" + h3 + "RUNNING GEAR FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM" +
      std::string(33, '\xA5') + "\n" + R + "\n" + "after the gear\n" +
      "\tf_axil=      0.00 N, pos aft,    L=    -56.79 N-m, pos right.\n"
      "\tf_side=      0.00 N, pos right,  M=      0.50 N-m, pos up.\n"
      "\tf_nrml=  30000.00 N, pos up,     N=1000000.00 N-m, pos right.\n" +
      R + "\n\n" +
      "I am adding mass or the pilot, adding      80.00 kg, and changing the moments to:\n"
      "\tL=    -56.79 N-m, pos right.\n"
      "\tM=      0.50 N-m, pos up.\n"
      "\tN=1000000.00 N-m, pos right.\n"
      "\nWing 1 left height above ground in meters=  12.35.\n";

  // The stream's own notation must not matter.
  cyc.open(path, std::ios::out | std::ios::trunc);
  cyc << std::scientific << std::setprecision(1);
  mnw.cyc_out = 1;
  run();
  cyc.close();
  EXPECT_EQ(TEST_read_file(path), expected);

  // Nothing at all while no report is asked for.
  cyc.clear();
  cyc.open(path, std::ios::out | std::ios::trunc);
  mnw.cyc_out = 0;
  run();
  cyc.close();
  EXPECT_EQ(TEST_read_file(path), "");
}

}  // namespace
