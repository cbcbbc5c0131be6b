// The aircraft drawing's decisions and numbers without GL: render types, shadow, light placement
// and switching, flames, blades and discs, wing elements with their surfaces and panels, body and
// gear poses, tyres, sides, hinged panels, force lines and the parachute, with the values from
// files that must never reach GL as NaN.
#include "render/plane_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "aircraft/geometry/geometry.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "render/plane_calc_internal.h"

namespace {

constexpr float kCalcNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class PlaneCalc : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_veh_ = veh[0];
    saved_flt_ = flt[0];
    for (int i = 0; i <= 360; ++i) {
      saved_sin_[i] = lookup_sin[i], saved_cos_[i] = lookup_cos[i];
      lookup_sin[i] = std::sin(i * 0.017453292519943295f);
      lookup_cos[i] = std::cos(i * 0.017453292519943295f);
    }
    clear_acf(0);
    clear_flt(0);
  }
  void TearDown() override {
    veh[0] = saved_veh_;
    flt[0] = saved_flt_;
    for (int i = 0; i <= 360; ++i) lookup_sin[i] = saved_sin_[i], lookup_cos[i] = saved_cos_[i];
  }
  // Wing entry en of slot 0: three elements, 6 stations, with the named flags on element 1.
  static veh_wing_struct& wing(int en) {
    veh_wing_struct& w = veh[0].wing[static_cast<size_t>(en)];
    w.els = 3;
    w.lat_sign = -1.0f;
    w.is_left = 1;
    w.Croot = 2.0f;
    w.Ctip = 2.0f;
    w.semilen_SEG = 6.0f;
    w.element_len = 2.0f;
    return w;
  }
  static flt_wing_struct& fwing(int en) { return flt[0].wing[static_cast<size_t>(en)]; }

  veh_struct saved_veh_;
  flt_struct saved_flt_;
  float saved_sin_[361], saved_cos_[361];
};

TEST_F(PlaneCalc, RenderTypesChooseTheirSteps) {
  struct row_struct {
    int type;
    bool shadow, own_frame, airframe, as_lines, lights, flames, cockpit;
  };
  const row_struct rows[] = {
      {0, false, true, false, false, true, false, true},
      {1, true, true, true, false, true, true, true},
      {2, true, false, true, false, true, true, false},
      {3, false, true, true, true, false, false, true},
      {7, false, false, false, false, false, false, false},
  };
  for (const row_struct& r : rows) {
    const pc_ren_flags_struct f = PC_render_flags(r.type);
    SCOPED_TRACE(r.type);
    EXPECT_EQ(f.shadow, r.shadow);
    EXPECT_EQ(f.own_frame, r.own_frame);
    EXPECT_EQ(f.airframe, r.airframe);
    EXPECT_EQ(f.as_lines, r.as_lines);
    EXPECT_EQ(f.lights, r.lights);
    EXPECT_EQ(f.flames, r.flames);
    EXPECT_EQ(f.cockpit, r.cockpit);
  }
}

TEST_F(PlaneCalc, ShadowShrinksWithBankAndPitchAndDimsWithTheLight) {
  struct row_struct {
    float sx, sz, cos_phi, cos_the, light;
    bool drawn;
    float X, Z, alpha;
  };
  const row_struct rows[] = {
      {5, 4, 1, 1, 1, true, 5, 4, 0.6f},         // full manual lighting: 0.6
      {5, 4, 0.5f, -0.5f, 2, true, 2.5f, 2, 0.75f},  // above full: the cap
      {5, 4, 1, 1, 0, true, 5, 4, 0},
      {kInf, 4, 1, 1, 1, false, 0, 0, 0},
      {5, kCalcNaN, 1, 1, 1, false, 0, 0, 0},
  };
  for (const row_struct& r : rows) {
    const pc_shadow_struct s = PC_shadow(r.sx, r.sz, r.cos_phi, r.cos_the, r.light, r.light,
                                         r.light);
    EXPECT_EQ(s.drawn, r.drawn) << r.sx << " " << r.sz;
    if (!r.drawn) continue;
    EXPECT_FLOAT_EQ(s.X, r.X);
    EXPECT_FLOAT_EQ(s.Z, r.Z);
    EXPECT_NEAR(s.alpha, r.alpha, 1e-6f);
  }
}

TEST_F(PlaneCalc, NavigationLightsAndBeaconsGoToTheOuterAndHigherTips) {
  struct tip_struct {
    int w;
    float x, y;
  };
  struct row_struct {
    const char* what;
    std::vector<tip_struct> tips;
    int red, green, bc1, bc2;
  };
  const row_struct rows[] = {
      {"11 level with 9", {{8, -5, 0}, {9, 5, 0}, {10, -5, 0}, {11, 5, 0}}, 8, 9, 18, 18},
      {"11 further out", {{8, -5, 0}, {9, 5, 0}, {10, -6, 0}, {11, 6, 0}}, 10, 11, 18, 18},
      {"13 beyond 11", {{9, 5, 0}, {11, 6, 0}, {12, -7, 0}, {13, 7, 0}}, 12, 13, 18, 18},
      {"13 out but 11 missing", {{9, 5, 0}, {13, 7, 0}}, 8, 9, 18, 18},
      {"fins level", {{18, 0, 2}, {19, 0, 2.009f}}, 8, 9, 18, 19},
      {"19 higher", {{18, 0, 2}, {19, 0, 3}}, 8, 9, 19, 19},
      {"18 alone", {{18, 0, 2}}, 8, 9, 18, 18},
  };
  for (const row_struct& r : rows) {
    pc_tip_struct tips[ACF_WINGS];
    for (const tip_struct& t : r.tips) tips[t.w] = {true, t.x, t.y};
    const pc_light_use_struct u = PC_light_use(tips);
    SCOPED_TRACE(r.what);
    EXPECT_EQ(u.rednav, r.red);
    EXPECT_EQ(u.grnnav, r.green);
    EXPECT_EQ(u.rotbc1, r.bc1);
    EXPECT_EQ(u.rotbc2, r.bc2);
  }
}

TEST_F(PlaneCalc, WingLightSwitchesAndStrobeFlash) {
  const pc_light_use_struct use;  // red 8, green 9, beacons on 18
  struct row_struct {
    int nav, str, inflash, bea;
    int on8, on9, on18;
  };
  const row_struct rows[] = {
      {1, 0, 0, 0, PC_LITE_RED, PC_LITE_GREEN, PC_LITE_NONE},
      {1, 0, 1, 0, PC_LITE_NONE, PC_LITE_NONE, PC_LITE_NONE},  // no strobe switch: dark in flash
      {1, 1, 1, 0, PC_LITE_STROBE, PC_LITE_STROBE, PC_LITE_NONE},
      {0, 1, 0, 0, PC_LITE_NONE, PC_LITE_NONE, PC_LITE_NONE},
      {0, 0, 0, 1, PC_LITE_NONE, PC_LITE_NONE, PC_LITE_BEACON},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(testing::Message() << r.nav << r.str << r.inflash << r.bea);
    EXPECT_EQ(PC_wing_light(8, use, r.nav, r.str, r.inflash, r.bea), r.on8);
    EXPECT_EQ(PC_wing_light(9, use, r.nav, r.str, r.inflash, r.bea), r.on9);
    EXPECT_EQ(PC_wing_light(18, use, r.nav, r.str, r.inflash, r.bea), r.on18);
  }
  // A beacon entry that also carries the navigation light shows the beacon.
  pc_light_use_struct same = use;
  same.rotbc1 = 8;
  EXPECT_EQ(PC_wing_light(8, same, 1, 0, 0, 1), PC_LITE_BEACON);
  EXPECT_FLOAT_EQ(PC_wing_light_style(PC_LITE_BEACON, 0.3f).a, 0.3f);
  EXPECT_EQ(PC_wing_light_style(PC_LITE_STROBE, 1).kind, 27);
}

TEST_F(PlaneCalc, FixedLightsAndTheSupply) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  v.has_lanlite1 = v.has_taxilite = v.has_fuserb1 = v.has_taillite = 1;
  v.fuserb1_xyz[1] = 2.0f;
  f.nav_lite = f.bea_lite = 1;
  pc_light_struct out[6];
  // Tail light with the navigation switch, the beacon with its pulse; landing and taxi off.
  ASSERT_EQ(PC_fixed_lights(v, f, 0.25f, out), 2);
  EXPECT_EQ(out[0].kind, 26);
  EXPECT_FLOAT_EQ(out[0].a, 0.25f);
  EXPECT_FLOAT_EQ(out[0].xyz[1], 2.0f);
  EXPECT_FLOAT_EQ(out[1].size, 1.5f);
  f.lan_lite = f.tax_lite = 1;
  ASSERT_EQ(PC_fixed_lights(v, f, 0.25f, out), 4);
  EXPECT_EQ(out[0].kind, 27);
  EXPECT_FLOAT_EQ(out[0].size, 4.0f);

  EXPECT_FALSE(PC_lights_powered(0.1f, false));
  EXPECT_TRUE(PC_lights_powered(0.11f, false));
  EXPECT_TRUE(PC_lights_powered(0.0f, true));
}

TEST_F(PlaneCalc, FlamesOfEachEngineKind) {
  const float kRad = std::sqrt(2.0f / 3.14159265f);
  struct row_struct {
    int type, burning;
    float burner, thro, mach;
    bool shown;
    int tex;
    float len, brt;
  };
  const row_struct rows[] = {
      {4, 1, 1, 1, 2.0f, true, 303, kRad * 15, 0.2f},
      {5, 1, 1, 1, 1.99f, true, 304, kRad * 15, 0.2f},
      {4, 1, 0, 1, 2.0f, false, 0, 0, 0},  // no afterburner
      {4, 0, 1, 1, 2.0f, false, 0, 0, 0},  // not burning
      {6, 1, 0, 0.25f, 0, true, 305, kRad * 30 * 0.25f, 0.5f},
      {7, 1, 0, 1, 0, true, 305, kRad * 30, 1},
      {0, 1, 1, 1, 0, true, 0, kRad * 15, 0.2f},
  };
  for (const row_struct& r : rows) {
    // Both nozzle areas 2 m^2; manual lighting sum 3.
    const pc_flame_struct f = PC_engine_flame(r.type, r.burning, r.burner, r.thro, 2.0f, 2.0f,
                                              r.mach, 3.0f);
    SCOPED_TRACE(r.type);
    EXPECT_EQ(f.shown, r.shown);
    if (!r.shown) continue;
    EXPECT_EQ(f.tex, r.tex);
    EXPECT_NEAR(f.len, r.len, 1e-5f);
    EXPECT_NEAR(f.rad, kRad, 1e-6f);
    EXPECT_NEAR(f.brt, r.brt, 1e-6f);
  }
}

TEST_F(PlaneCalc, FlameSizesFromFilesNeverGoNonFinite) {
  for (float area : {-1.0f, kCalcNaN, kInf, 0.0f}) {
    const pc_flame_struct f = PC_engine_flame(6, 1, 0, 1, area, area, 0, 3);
    EXPECT_FALSE(f.shown) << area;
  }
  for (float thrust : {-100.0f, kCalcNaN, kInf, 0.0f}) EXPECT_FALSE(PC_jato_flame(thrust).shown);
  const pc_flame_struct j = PC_jato_flame(10000.0f);
  EXPECT_TRUE(j.shown);
  EXPECT_FLOAT_EQ(j.len, 1.0f);
  EXPECT_FLOAT_EQ(j.rad, 0.1f);
  // Brightness stays within 0..1 whatever the throttle (a rocket's is its square root).
  EXPECT_FLOAT_EQ(PC_engine_flame(6, 1, 0, 4.0f, 1, 1, 0, 0).brt, 1.0f);
  EXPECT_FLOAT_EQ(PC_engine_flame(4, 1, 1, 1, 1, 1, 0, -10).brt, 1.0f);
}

TEST_F(PlaneCalc, FlickerAndTipRocketAngles) {
  EXPECT_FLOAT_EQ(PC_flame_flicker(0.0f, 32767), 0.0f);
  EXPECT_NEAR(PC_flame_flicker(1.0f, 0), 0.8f, 1e-6f);
  EXPECT_FLOAT_EQ(PC_flame_flicker(1.0f, 32767), 1.0f);  // 1.2 clamped
  EXPECT_NEAR(PC_flame_flicker(0.5f, 32767), 0.6f, 1e-6f);
  EXPECT_FLOAT_EQ(PC_flame_length_factor(0), 0.98f);
  EXPECT_FLOAT_EQ(PC_flame_length_factor(32767), 1.02f);

  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(PC_tip_flame_angle(k, 4, 10.0f, 15.0f, 16000), 10.0f + 90.0f * k);
    EXPECT_NEAR(PC_tip_flame_angle(k, 4, 10.0f, 15.01f, 16000),
                10.0f + 90.0f * k + 16000.0f * 360.0f / 32767.0f, 1e-3f);
  }
}

TEST_F(PlaneCalc, BladeCountFromTheFile) {
  struct row_struct {
    float n;
    int blades;
  };
  const row_struct rows[] = {{2, 2}, {2.7f, 2}, {9, 9}, {1e9f, 9}, {0, 0},
                             {-3, 0}, {0.5f, 0}, {kCalcNaN, 0}, {kInf, 0}, {-kInf, 0}};
  for (const row_struct& r : rows) EXPECT_EQ(PC_blade_count(r.n), r.blades) << r.n;
}

TEST_F(PlaneCalc, PropellerDiscSizeAndOpacity) {
  EXPECT_FALSE(PC_prop_is_disc(15.0f));
  EXPECT_TRUE(PC_prop_is_disc(15.01f));
  const float sweep[ACF_WING_ELS] = {0, 0, 90};  // the last element swept straight aft
  const float R = PC_blade_radius(3, 1.0f, sweep);
  EXPECT_NEAR(R, std::sqrt(5.0f), 1e-5f);
  EXPECT_NEAR(PC_blade_length(3, 1.0f, sweep), 2.0f, 1e-5f);
  const pc_disc_struct d = PC_disc(R, 0.1f);
  EXPECT_NEAR(d.r, R * std::cos(0.1f), 1e-5f);
  EXPECT_NEAR(d.z, -R * std::sin(0.1f), 1e-5f);

  struct row_struct {
    int p, view, wpn, top;
    float k;
  };
  const row_struct rows[] = {{0, 1500, -1, 0, 0.5f}, {0, 1518, -1, 0, 0.5f},
                             {0, 1519, -1, 0, 1.0f}, {0, 1500, 3, 0, 1.0f},
                             {0, 1500, -1, 6, 1.0f}, {1, 1500, -1, 0, 1.0f}};
  for (const row_struct& r : rows)
    EXPECT_FLOAT_EQ(PC_disc_opacity(r.p, r.view, r.wpn, r.top), r.k) << r.p << " " << r.view;
}

TEST_F(PlaneCalc, WingElementSplitsOnlyWhenItsControlMoves) {
  veh_wing_struct& w = wing(8);
  w.ail1[1] = 1;
  w.fla1[0] = 1;
  flt_wing_struct& fw = fwing(8);
  const int s_dim = 6;

  pc_element_struct e = PC_wing_element(0, 8, 1, s_dim);
  EXPECT_FALSE(e.split);
  EXPECT_FALSE(e.control);
  EXPECT_FALSE(e.cap_lo || e.cap_hi);
  EXPECT_FALSE(e.root_cap || e.tip_cap);

  fw.ail1_def = -0.5f;
  e = PC_wing_element(0, 8, 1, s_dim);
  EXPECT_TRUE(e.split);
  EXPECT_TRUE(e.control);
  EXPECT_FLOAT_EQ(e.con_def, -0.5f);

  // The root element's flap deflected: split, end cap at the root, the flap turned the other way.
  fw.fla1_def = 20.0f;
  e = PC_wing_element(0, 8, 0, s_dim);
  EXPECT_TRUE(e.control && e.cap_lo && !e.cap_hi && e.root_cap);
  EXPECT_FLOAT_EQ(e.con_def, -20.0f);
  EXPECT_FALSE(e.double_flap);
  veh[0].fla1_type = 5;
  EXPECT_TRUE(PC_wing_element(0, 8, 0, s_dim).double_flap);
  // A deflection that is not finite draws the surface closed.
  fw.ail1_def = kCalcNaN;
  EXPECT_FALSE(PC_wing_element(0, 8, 1, s_dim).split);
}

TEST_F(PlaneCalc, LeftFlapsGoneLeaveAGapWhateverTheDeflection) {
  veh_wing_struct& left = wing(8);
  veh_wing_struct& right = wing(9);
  right.is_left = 0;
  right.lat_sign = 1.0f;
  for (int e = 0; e < 3; ++e) left.fla1[e] = right.fla1[e] = 1;
  flt[0].fail_stat[337] = FLT_FAILED;
  for (float def : {0.0f, 30.0f}) {
    fwing(8).fla1_def = fwing(9).fla1_def = def;
    const pc_element_struct gone = PC_wing_element(0, 8, 2, 6);
    SCOPED_TRACE(def);
    EXPECT_TRUE(gone.split);       // the profile is open where the flap was
    EXPECT_FALSE(gone.control);    // and nothing is drawn in its place
    EXPECT_TRUE(gone.cap_hi);      // the end cap of the last element still is
    const pc_element_struct kept = PC_wing_element(0, 9, 2, 6);
    EXPECT_EQ(kept.split, def != 0.0f);
    EXPECT_EQ(kept.control, def != 0.0f);
  }
}

TEST_F(PlaneCalc, PanelsOfEachKind) {
  veh_wing_struct& w = wing(10);
  w.spo1[0] = 1;
  w.sbrk[1] = 1;
  w.slat[2] = 1;
  w.yawb[2] = 1;
  veh[0].sbrk_up = 60.0f;
  flt_wing_struct& fw = fwing(10);
  // Spoilers show even when closed; speed brakes, slats and yaw brakes only when open.
  pc_element_struct e = PC_wing_element(0, 10, 0, 6);
  ASSERT_EQ(e.panels, 1);
  EXPECT_EQ(e.panel[0].dir, 1);
  EXPECT_FLOAT_EQ(e.panel[0].ang, 0.0f);
  EXPECT_LT(e.panel[0].start, 5.0f);
  EXPECT_EQ(PC_wing_element(0, 10, 1, 6).panels, 0);
  EXPECT_EQ(PC_wing_element(0, 10, 2, 6).panels, 0);

  flt[0].sbrk_rat = 0.5f;
  flt[0].slat_rat = 0.5f;
  fw.yawb_def = 10.0f;
  e = PC_wing_element(0, 10, 1, 6);
  ASSERT_EQ(e.panels, 1);  // one panel away from the fins
  EXPECT_FLOAT_EQ(e.panel[0].ang, -30.0f);
  EXPECT_GE(e.panel[0].start, 4.01f - 1e-5f);
  EXPECT_LE(e.panel[0].start, 4.99f + 1e-5f);
  e = PC_wing_element(0, 10, 2, 6);
  ASSERT_EQ(e.panels, 3);  // yaw brake pair, then the slat
  EXPECT_FLOAT_EQ(e.panel[0].start, 5.0f);
  EXPECT_FLOAT_EQ(e.panel[1].start, 8.0f);
  EXPECT_EQ(e.panel[1].dir, -1);
  EXPECT_FLOAT_EQ(e.panel[1].ang, 10.0f);
  EXPECT_FLOAT_EQ(e.panel[2].start, 11.0f);
  EXPECT_FLOAT_EQ(e.panel[2].ang, 60.0f);

  // On the fins (18, 19) a speed brake opens as two panels from 5 and 8.
  veh_wing_struct& fin = wing(18);
  fin.sbrk[0] = 1;
  e = PC_wing_element(0, 18, 0, 6);
  ASSERT_EQ(e.panels, 2);
  EXPECT_FLOAT_EQ(e.panel[0].start, 5.0f);
  EXPECT_FLOAT_EQ(e.panel[0].ang, -30.0f);
  EXPECT_FLOAT_EQ(e.panel[1].start, 8.0f);
  EXPECT_FLOAT_EQ(e.panel[1].ang, 30.0f);
}

TEST_F(PlaneCalc, BodyPoseCombinesNacelleAttachmentAndOwnAngles) {
  struct row_struct {
    float pe, te, pa, ta, ra, pp, tp, rp;
    float psi, the, phi;
  };
  const row_struct rows[] = {
      {10, 0, 0, 0, 0, 5, 0, 0, 15, 0, 0},
      {0, 30, 0, 0, 0, 0, 0, 0, 0, 30, 0},
      {0, 0, 0, 0, 0, -10, 0, 0, 350, 0, 0},  // wrapped into 0..360
      {0, 0, 0, 0, 0, 30, 20, 10, 30, 20, 10},
      {0, 0, 0, 7.5f, 0, 0, 0, 0, 0, 7.5f, 0},  // half of a 15-degree flap
  };
  for (const row_struct& r : rows) {
    const pc_pose_struct q = PC_body_pose(r.pe, r.te, r.pa, r.ta, r.ra, r.pp, r.tp, r.rp);
    EXPECT_NEAR(q.psi, r.psi, 1e-3f);
    EXPECT_NEAR(q.the, r.the, 1e-3f);
    EXPECT_NEAR(q.phi, r.phi, 1e-3f);
  }
  // A nacelle pitched up 90 degrees, then turned by its own heading, points straight up still.
  const pc_pose_struct up = PC_body_pose(0, 90, 0, 0, 0, 45, 0, 0);
  EXPECT_NEAR(up.the, 90.0f, 1e-3f);
  EXPECT_FALSE(PC_pose_finite(PC_body_pose(0, 0, kCalcNaN, 0, 0, 0, 0, 0)));
}

TEST_F(PlaneCalc, InnerSurfaceByViewClass) {
  const int flags[3] = {1, 0, 1};  // forward and outside, not the other inside views
  struct row_struct {
    int view, wpn, top;
    bool drawn;
  };
  const row_struct rows[] = {{1500, -1, 0, true}, {1518, -1, 0, false}, {1519, -1, 0, true},
                             {1518, 2, 0, true},  {1514, -1, 0, false}, {1524, -1, 0, false},
                             {1525, -1, 0, false}, {1541, -1, 0, false}};
  for (const row_struct& r : rows)
    EXPECT_EQ(PC_inner_surface(r.view, r.wpn, r.top, flags), r.drawn) << r.view;
}

TEST_F(PlaneCalc, GearLegStrutAndTyres) {
  veh_gear_struct g{};
  g.gear_type = 2;
  g.tire_radius = 0.3f;
  g.tire_swidth = 0.1f;
  g.gear_x = 1.0f, g.gear_y = 0.0f, g.gear_z = 0.0f;
  g.x_nodef = 1.0f, g.y_nodef = -1.0f, g.z_nodef = 0.0f;
  pc_leg_struct l = PC_gear_leg(g, 0.0f);
  EXPECT_TRUE(l.drawn);
  EXPECT_FLOAT_EQ(l.L, 1.0f);
  EXPECT_FLOAT_EQ(l.the, 90.0f);  // straight down: pitched up to the attachment
  EXPECT_FLOAT_EQ(l.rho, 0.06f);
  // The compressed strut lifts the wheel and shortens the leg.
  l = PC_gear_leg(g, 0.25f);
  EXPECT_FLOAT_EQ(l.wheel[1], -0.75f);
  EXPECT_FLOAT_EQ(l.L, 0.75f);
  g.gear_type = 1;
  EXPECT_FLOAT_EQ(PC_gear_leg(g, 0).rho, 0.3f);
  g.x_nodef = kCalcNaN;
  EXPECT_FALSE(PC_gear_leg(g, 0).drawn);

  const float w = 0.1f, r = 0.2f;
  struct row_struct {
    int type;
    std::vector<std::vector<float>> centres;
  };
  const row_struct rows[] = {
      {1, {}},
      {2, {{0, 0}}},
      {3, {{-0.15f, 0}, {0.15f, 0}}},
      {4, {{0, -0.3f}, {0, 0.3f}}},
      {5, {{-0.15f, -0.3f}, {0.15f, -0.3f}, {-0.15f, 0.3f}, {0.15f, 0.3f}}},
      {6, {{-0.15f, -0.5f}, {0.15f, -0.5f}, {-0.15f, 0}, {0.15f, 0}, {-0.15f, 0.5f},
           {0.15f, 0.5f}}},
      {7, {{-0.15f, 0}, {0.15f, 0}, {-0.45f, 0}, {0.45f, 0}}},
      {8, {{-0.2f, -0.4f}, {0.2f, -0.4f}, {-0.2f, 0.4f}, {0.2f, 0.4f}, {-0.45f, 0.4f},
           {0.45f, 0.4f}}},
      {9, {{-0.3f, 0}, {0, 0}, {0.3f, 0}}},
      {10, {}},
  };
  for (const row_struct& row : rows) {
    float out[6][3];
    const int n = PC_tyre_centres(row.type, w, r, out);
    ASSERT_EQ(n, static_cast<int>(row.centres.size())) << row.type;
    for (int k = 0; k < n; ++k) {
      EXPECT_NEAR(out[k][0], row.centres[static_cast<size_t>(k)][0], 1e-6f) << row.type;
      EXPECT_FLOAT_EQ(out[k][1], 0.0f);
      EXPECT_NEAR(out[k][2], row.centres[static_cast<size_t>(k)][1], 1e-6f) << row.type;
    }
  }
  // A skid from contact (y -1, z -2) to (y -1.5, z 2) pitches nose up by atan(0.5 / 4).
  EXPECT_NEAR(PC_skid_pitch(-1, 0, -2, -1.5f, 0, 2), -std::atan(0.125f) * 57.2957795f, 1e-4f);
  EXPECT_FLOAT_EQ(PC_skid_pitch(-1, 0, 2, -1, 0, 2), 0.0f);
}

TEST_F(PlaneCalc, SideNormalAndTextureFit) {
  const float a[3] = {0, 0, 0}, b[3] = {0, 1, 0}, c[3] = {2, 1, 0}, d[3] = {2, 0, 0};
  pc_side_struct s = PC_side(a, 0.1f, b, 0.2f, c, 0.3f, d, 0.4f, 1);
  EXPECT_FLOAT_EQ(s.n[2], 1.0f);
  // A door: s across x, t up y.
  EXPECT_FLOAT_EQ(s.st[0][0], 0.1f);
  EXPECT_FLOAT_EQ(s.st[0][1], 0.2f);
  EXPECT_FLOAT_EQ(s.st[2][0], 0.3f);
  EXPECT_FLOAT_EQ(s.st[2][1], 0.4f);
  s = PC_side(a, 0.1f, b, 0.2f, c, 0.3f, d, 0.4f, 0);
  EXPECT_FLOAT_EQ(s.st[0][0], 0.3f);  // a speed brake: s down y, t across x
  EXPECT_FLOAT_EQ(s.st[3][1], 0.4f);

  // Degenerate: all four on one point.
  s = PC_side(a, 0.1f, a, 0.2f, a, 0.3f, a, 0.4f, 1);
  EXPECT_FLOAT_EQ(s.n[1], 1.0f);
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(s.st[k][0], 0.2f);
    EXPECT_FLOAT_EQ(s.st[k][1], 0.3f);
  }
  // No extent in y: that axis takes the middle of its range, x still spans.
  const float e[3] = {0, 0, 1}, f[3] = {2, 0, 1};
  s = PC_side(a, 0, e, 0, f, 1, d, 1, 1);
  EXPECT_FLOAT_EQ(s.st[0][1], 0.5f);
  EXPECT_FLOAT_EQ(s.st[2][0], 1.0f);
}

TEST_F(PlaneCalc, TyreTextureOfDegenerateWheels) {
  float s, t;
  PC_hub_st(0.2f, 0.4f, 0.6f, 0.8f, 0.3f, 0.3f, 0.0f, &s, &t);
  EXPECT_FLOAT_EQ(s, 0.4f);
  EXPECT_FLOAT_EQ(t, 0.6f);
  PC_hub_st(0.2f, 0.4f, 0.6f, 0.8f, 0.5f, -0.5f, 0.5f, &s, &t);
  EXPECT_FLOAT_EQ(s, 0.2f);
  EXPECT_FLOAT_EQ(t, 0.8f);
  EXPECT_FLOAT_EQ(PC_band_t(0.2f, 0.6f, 1.0f, 0.0f), 0.4f);
  EXPECT_FLOAT_EQ(PC_band_t(0.2f, 0.6f, 1.0f, 1.0f), 0.6f);
}

TEST_F(PlaneCalc, HingedPanelAxisAndUnusableWings) {
  veh_part_struct m{};
  for (int s = 0; s < 2; ++s)
    for (int r = 0; r < 18; ++r) {
      m.geo_xyz[s][r][0] = -3.0f * s;
      m.geo_xyz[s][r][2] = 0.1f * r;
    }
  pc_hinge_struct h = PC_sbrk_hinge(m, 0, 4.25f, 1, 3, 9.0f);
  ASSERT_TRUE(h.drawn);
  EXPECT_EQ(h.r1, 4);
  EXPECT_FLOAT_EQ(h.rat2, 0.25f);
  EXPECT_NEAR(h.P[2], 0.425f, 1e-6f);
  EXPECT_NEAR(h.axis[0], -1.0f, 1e-6f);  // one element length along the span
  // A slat from point 11 hinges at point 0 and its strip starts at 11.
  h = PC_sbrk_hinge(m, 0, 11.0f, 1, 3, 9.0f);
  ASSERT_TRUE(h.drawn);
  EXPECT_EQ(h.strip_r1, 11);
  EXPECT_NEAR(h.P[2], 0.0f, 1e-6f);

  struct row_struct {
    float fr;
    int dir, els;
    float semilen;
  };
  const row_struct bad[] = {{4.25f, 1, 0, 9}, {4.25f, 1, -2, 9}, {4.25f, 1, 3, kInf},
                            {4.25f, 1, 3, 0},  {kCalcNaN, 1, 3, 9},   {17.0f, 1, 3, 9},
                            {16.5f, 1, 3, 9}};
  for (const row_struct& r : bad)
    EXPECT_FALSE(PC_sbrk_hinge(m, 0, r.fr, r.dir, r.els, r.semilen).drawn)
        << r.fr << " " << r.els << " " << r.semilen;
}

TEST_F(PlaneCalc, ForceLinesAndTheirColours) {
  pc_force_line_struct l[3];
  ASSERT_EQ(PC_force_lines(1, 2, 3, 10, 0, 0, 0, true, 0.5f, 0, l), 1);
  EXPECT_EQ(l[0].color, 49);
  EXPECT_FLOAT_EQ(l[0].b[0], 6.0f);
  PC_force_lines(1, 2, 3, 10, 0, 0, 0, false, 0.5f, 0, l);
  EXPECT_EQ(l[0].color, 44);
  ASSERT_EQ(PC_force_lines(0, 0, 0, 1, 2, 3, 8, false, 2.0f, 4, l), 3);
  // L = els x scale / 4 = 2: lift up, drag aft from its end, side force across.
  EXPECT_FLOAT_EQ(l[0].b[1], 4.0f);
  EXPECT_EQ(l[0].color, 44);
  EXPECT_FLOAT_EQ(l[1].b[2], 6.0f);
  EXPECT_EQ(l[1].color, 51);
  EXPECT_FLOAT_EQ(l[2].b[0], 2.0f);
  EXPECT_EQ(l[2].color, 58);
}

TEST_F(PlaneCalc, ParachuteOpensWithDeployment) {
  const float S = 10.0f, R = std::sqrt(10.0f / 3.14159265f);
  const float at[3] = {1, 2, 3}, aft[3] = {0, 0, 1};
  struct row_struct {
    float rat, len, rad;
  };
  const row_struct rows[] = {{0.0f, 0, 0},  {0.25f, 2 * R, 0}, {0.5f, 4 * R, 0},
                             {0.75f, 4 * R, 0.5f * R}, {1.0f, 4 * R, R}, {3.0f, 4 * R, R}};
  for (const row_struct& r : rows) {
    const pc_chute_struct c = PC_chute(at, aft, S, r.rat);
    SCOPED_TRACE(r.rat);
    ASSERT_TRUE(c.drawn);
    EXPECT_NEAR(c.len, r.len, 1e-5f);
    EXPECT_NEAR(c.rad, r.rad, 1e-5f);
    EXPECT_NEAR(c.c[2], 3.0f + r.len, 1e-5f);  // along the direction from the attachment
    EXPECT_FLOAT_EQ(c.c[0], 1.0f);
  }
  const pc_chute_struct c = PC_chute(at, aft, S, 1.0f);
  const int a1[5] = {15, 30, 45, 60, 75}, a2[5] = {30, 45, 60, 75, 90};
  for (int d = 0; d < PC_CHUTE_BANDS; ++d) {
    EXPECT_EQ(c.a1[d], a1[d]);
    EXPECT_EQ(c.a2[d], a2[d]);
  }
  // The crown ring sits highest, half a line length beyond the centre plus the radius' share.
  EXPECT_NEAR(c.l1[0], R * std::cos(15 * 0.0174532925f) + 2 * R, 1e-5f);
  EXPECT_NEAR(c.r2[4], R, 1e-5f);
  EXPECT_NEAR(c.l2[4], 2 * R, 1e-5f);

  const float down[3] = {0, -1, 0}, up[3] = {0, 1, 0};
  const pc_chute_struct cd = PC_chute(at, down, S, 1), cu = PC_chute(at, up, S, 1);
  EXPECT_FLOAT_EQ(cd.psi, 0.0f);
  EXPECT_FLOAT_EQ(cd.the, 90.0f);
  EXPECT_FLOAT_EQ(cu.psi, 0.0f);
  EXPECT_FLOAT_EQ(cu.the, -90.0f);
}

TEST_F(PlaneCalc, ParachuteFromBadValuesIsNotDrawn) {
  const float at[3] = {0, 0, 0}, aft[3] = {0, 0, 1};
  const float bad_at[3] = {0, kCalcNaN, 0}, bad_dir[3] = {kInf, 0, 0};
  struct row_struct {
    const float* xyz;
    const float* vec;
    float S, rat;
  };
  const row_struct rows[] = {{at, aft, -1, 1},     {at, aft, 0, 1},       {at, aft, kCalcNaN, 1},
                             {at, aft, kInf, 1},   {at, aft, 10, kCalcNaN},   {bad_at, aft, 10, 1},
                             {at, bad_dir, 10, 1}};
  for (const row_struct& r : rows) EXPECT_FALSE(PC_chute(r.xyz, r.vec, r.S, r.rat).drawn);
  EXPECT_TRUE(PC_chute(at, aft, 10, -5).drawn);  // a ratio below 0 counts as 0
}

}  // namespace
