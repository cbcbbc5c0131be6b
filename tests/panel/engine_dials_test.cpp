// The engine dials, airspeed and vertical-speed dials, digital readouts and square gauges through
// the panel recorder: needle and pointer angles, readout cells, power and failure rules, and
// hostile aircraft values that must draw nothing wrong.
#include "panel/engine_dials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "aircraft/ins_specs.h"
#include "core/con_struct.h"
#include "core/hl_consts.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/art_contract.h"
#include "panel/engine_readouts.h"
#include "panel/panel_settings.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

// The recorder gives angles within one turn; a and b name the same direction.
::testing::AssertionResult same_angle(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  if (std::fabs(d) < 0.01f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}

class engine_dials_test : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    std::memcpy(cus_[0], cus_dat_1, sizeof cus_[0]);
    std::memcpy(cus_[1], cus_dat_2, sizeof cus_[0]);
    std::memcpy(cus_[2], cus_dat_3, sizeof cus_[0]);
    std::memcpy(cus_[3], cus_dat_4, sizeof cus_[0]);
    con_saved_ = con;
    nav_saved_ = nav;
    view_saved_ = ren.view_bmp_avail[0];
    power_[0] = ins_avio, power_[1] = ins_esys, power_[2] = ins_emer01;
    ins_avio = ins_esys = 1;
    ins_emer01 = 0;
    nav.mode_ecam = 0;
    ren.view_bmp_avail[0] = 0;
    con.rsctorpm = 60.0f / (2.0f * 3.14159265f);
    con.kgstolbs = 1.0f;
    for (int L = 0; L < 4; ++L) layer(L, 160, 64, 256, 64);
    // No scale unless a test asks for one: needle tests read the needle alone.
    for (int t = 0; t < INS_CUS_TYPES; ++t) cus_dat_1[t] = cus_dat_2[t] = cus_dat_3[t] = cus_dat_4[t] = 0;
  }
  void TearDown() override {
    std::memcpy(cus_dat_1, cus_[0], sizeof cus_[0]);
    std::memcpy(cus_dat_2, cus_[1], sizeof cus_[0]);
    std::memcpy(cus_dat_3, cus_[2], sizeof cus_[0]);
    std::memcpy(cus_dat_4, cus_[3], sizeof cus_[0]);
    con = con_saved_;
    nav = nav_saved_;
    ren.view_bmp_avail[0] = view_saved_;
    ins_avio = power_[0], ins_esys = power_[1], ins_emer01 = power_[2];
    FM_reset_settings();
    PANEL_reset_settings();
    crt_fuel_rat = 0.0f;
    crt_fuel_en = 18;
    panel_draw_test::TearDown();
  }
  // The angles of the layer-1 quads drawn (needles and pointers), in order.
  std::vector<float> needle_angles() const {
    std::vector<float> out;
    for (const panel_frame_struct& f : rec_.frames_of(5, 1)) out.push_back(f.angle);
    return out;
  }
  std::vector<int> digit_cells() const {
    std::vector<int> out;
    for (const panel_cell_struct& c : rec_.cells_of(5, 3)) out.push_back(c.cell);
    return out;
  }
  void custom(int c, float lo, float hi, float lo_ang, float hi_ang, int mirror) {
    veh_struct& v = veh[0];
    v.cus_rnd_use[c] = 1;
    v.cus_rnd_lo_val[c] = lo, v.cus_rnd_hi_val[c] = hi;
    v.cus_rnd_lo_ang[c] = lo_ang, v.cus_rnd_hi_ang[c] = hi_ang;
    v.cus_rnd_mirror[c] = mirror;
  }

 private:
  float cus_[4][INS_CUS_TYPES] = {};
  con_struct con_saved_;
  nav_struct nav_saved_;
  int view_saved_ = 0;
  int power_[3] = {};
};

TEST_F(engine_dials_test, EngineNeedlesFollowEngineAndFailure) {
  ins_type = 297;  // round N1
  flt[0].engn[1].N1 = 50.0f;
  flt[0].engn[2].N1 = 80.0f;
  flt[0].fail_stat[502 + 2] = FLT_FAILED;
  struct needle_case {
    int en;
    float ang;
  };
  const needle_case cases[] = {{1, 0.0f}, {2, -135.0f}};
  for (const needle_case& c : cases) {
    SCOPED_TRACE(c.en);
    rec_.clear();
    update_eng_asi(c.en, 0);
    const std::vector<float> a = needle_angles();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(same_angle(a[0], c.ang));
  }
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(engine_dials_test, TwoNeedleDialTakesEachSideFromItsEngine) {
  ins_type = 364;
  veh[0].max_OILT = 200.0f;
  veh[0].max_OILP = 100.0f;
  flt[0].engn[0].OILT = 100.0f;  // side 0: 200..320, half way 260
  flt[0].engn[3].OILP = 25.0f;   // side 1: 160..40, a quarter 130
  update_eng_asi(0, 0);
  update_eng_asi(3, 1);
  const std::vector<float> a = needle_angles();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_TRUE(same_angle(a[0], 260.0f));
  EXPECT_TRUE(same_angle(a[1], 130.0f));
}

TEST_F(engine_dials_test, MirroredCustomDialTurnsOnOddEngines) {
  ins_type = 296;  // round engine speed, custom dial 4
  custom(4, 0.0f, 3000.0f, -135.0f, 135.0f, 1);
  veh[0].RSC_redline_ENGN = 2700.0f / con.rsctorpm;
  cus_dat_3[296] = 40, cus_dat_4[296] = 30;
  for (int en : {0, 1}) {
    SCOPED_TRACE(en);
    rec_.clear();
    flt[0].engn[en].tacrad_ENGN = 750.0f / con.rsctorpm;  // a quarter: -67.5
    update_eng_asi(en, 0);
    const std::vector<float> a = needle_angles();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(same_angle(a[0], en ? 360.0f - -67.5f : -67.5f));
    // The first tick (0 rpm) is at -135, mirrored to 495 on engine 1: its rotation says so.
    const auto rot = rec_.calls_named("rotate");
    ASSERT_FALSE(rot.empty());
    EXPECT_NEAR(-rot.front().args[0], en ? 495.0f : -135.0f, 1e-2f);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(engine_dials_test, ScaleRulesByPanelImageEcamPageAndPower) {
  cus_dat_3[296] = cus_dat_3[329] = 40;
  cus_dat_4[296] = cus_dat_4[329] = 30;
  veh[0].RSC_redline_ENGN = veh[0].RSC_redline_PROP = 2700.0f / con.rsctorpm;
  struct rule_case {
    int type, view_bmp, mode_ecam, avio;
    bool ticks, needle;
  };
  const rule_case cases[] = {
      {296, 0, 0, 1, true, true},   {296, 1, 0, 1, false, true}, {329, 1, 0, 1, true, true},
      {329, 0, 2, 1, false, false}, {329, 0, 0, 0, false, false}, {296, 0, 0, 0, true, true},
  };
  for (const rule_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " view " << c.view_bmp << " ecam "
                                    << c.mode_ecam << " avio " << c.avio);
    rec_.clear();
    ins_type = c.type;
    ren.view_bmp_avail[0] = c.view_bmp;
    nav.mode_ecam = c.mode_ecam;
    ins_avio = c.avio;
    update_eng_asi(0, 0);
    bool tick = false;
    for (const panel_cell_struct& cell : rec_.cells_of(5, 3)) tick |= cell.cell == 15;
    EXPECT_EQ(tick, c.ticks);
    EXPECT_EQ(!needle_angles().empty(), c.needle);
  }
}

TEST_F(engine_dials_test, PieTexelRowFollowsPercentOfHigh) {
  ins_type = 341;  // ECAM pie N1
  struct pie_case {
    float n1, t;
  };
  const pie_case cases[] = {{50.0f, 0.0f}, {96.0f, 0.5f}, {101.0f, 1.0f}};
  for (const pie_case& c : cases) {
    SCOPED_TRACE(c.n1);
    rec_.clear();
    flt[0].engn[0].N1 = c.n1;
    update_eng_asi(0, 0);
    bool fan = false;
    for (const panel_prim_struct& p : rec_.prims()) {
      if (p.mode != PANEL_GL_TRIANGLE_FAN) continue;
      fan = true;
      ASSERT_FALSE(p.v.empty());
      EXPECT_FLOAT_EQ(p.v.back().t, c.t);
      // At most one turn of points two degrees apart, plus the centre.
      EXPECT_LE(p.v.size(), 182u);
    }
    EXPECT_TRUE(fan);
  }
}

TEST_F(engine_dials_test, VerticalSpeedAndAirspeedNeedles) {
  ins_type = 570;
  flt[0].ind_vvi_fpm[0] = 500.0f;
  nav.vvi_hold_fpm = -2000.0f;
  update_eng_asi(0, 0);
  std::vector<float> a = needle_angles();
  ASSERT_EQ(a.size(), 3u);
  EXPECT_TRUE(same_angle(a[0], 310.0f));  // 110 + 320 x 2500 / 4000
  EXPECT_TRUE(same_angle(a[1], 110.0f));  // the autopilot's target
  EXPECT_TRUE(same_angle(a[2], -90.0f));

  // Fixed-art face 505 at 120 kt, no maximum pointer without a Mach limit.
  rec_.clear();
  ins_type = 505;
  veh[0].asi_is_kts = 1;
  flt[0].ind_v_kts[0] = 120.0f;
  update_eng_asi(0, 0);
  a = needle_angles();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_TRUE(same_angle(a[0], 206.0f));
}

// Adaptive airspeed and Mach dials: the range from the aircraft's speeds (thrust vectoring from
// 0), the Mach dial to Mmo rounded up a tenth, and the maximum-speed pointer at Mmo in knots
// where the air is, never beyond Vne. Worked with a = 340 m/s and 1.943844 kt per m/s.
TEST_F(engine_dials_test, AdaptiveRangesAndTheMaximumSpeedPointer) {
  con.lcl_a = 340.0f;
  con.msctokts = 1.943844f;
  struct asi_case {
    const char* name;
    int type;
    int vect;
    float Mmo, sig, speed;
    int panel_image;        // the panel image carries the ticks: the scale is not drawn live
    float needle, pointer;  // -1000: no pointer
  };
  const asi_case cases[] = {
      // 40..200 kt over 330 degrees (Vso 50 - 20 rounded to the numbers' 20): 100 kt at 60 / 160.
      {"no Mach limit", 499, 0, 0.0f, 1.0f, 100.0f, 0, 123.75f, -1000.0f},
      {"ticks in the panel image", 499, 0, 0.0f, 1.0f, 100.0f, 1, 123.75f, -1000.0f},
      // Thrust vectoring: 0..200.
      {"thrust vectoring", 499, 1, 0.0f, 1.0f, 100.0f, 0, 165.0f, -1000.0f},
      // Mmo 0.3 at sea level is 198 kt, beyond Vne: the pointer stops at 180.
      {"pointer held at Vne", 499, 0, 0.3f, 1.0f, 100.0f, 0, 123.75f, 288.75f},
      // A quarter of the density: 0.3 x 340 x 0.5 x 1.943844 = 99.13 kt.
      {"pointer falls with density", 499, 0, 0.3f, 0.25f, 100.0f, 0, 123.75f, 121.96f},
      // Mach 0.82: the dial runs 0..0.9; Mach 0.45 at half the sweep, the pointer at 0.82.
      {"Mach dial", 513, 0, 0.82f, 1.0f, 0.45f, 0, 165.0f, 300.67f},
  };
  for (const asi_case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    ins_type = c.type;
    cus_dat_3[c.type] = 50, cus_dat_4[c.type] = 38;
    ren.view_bmp_avail[0] = c.panel_image;
    veh_struct& v = veh[0];
    v.asi_is_kts = 1;
    v.vect_EQ = c.vect;
    v.Vso_kts = 50, v.Vne_kts = 180;
    v.Mmo = c.Mmo;
    con.lcl_sig = c.sig;
    flt[0].ind_v_kts[0] = c.speed;
    flt[0].Mach = c.speed;
    update_eng_asi(0, 0);
    float needle = -1000.0f, pointer = -1000.0f;
    for (const panel_frame_struct& f : rec_.frames_of(5, 1)) (f.frame == 0 ? needle : pointer) = f.angle;
    // Angles as the recorder gives them, -180..180.
    EXPECT_NEAR(std::remainder(needle - c.needle, 360.0f), 0.0f, 0.05f) << needle;
    EXPECT_NEAR(std::remainder(pointer - c.pointer, 360.0f), 0.0f, 0.05f) << pointer;
  }
}

// An airspeed indicator in miles per hour shows every speed, the aircraft's limits included, in
// mph: an aircraft whose speeds are the same numbers in mph as another's in knots draws the same
// dial, scale, arcs, marks, needle and maximum-speed pointer.
TEST_F(engine_dials_test, MilesPerHourDialDrawsAsTheSameNumbersInKnots) {
  con.lcl_a = 340.0f;
  con.msctokts = 1.943844f;
  con.nm_to_sm = 1.150779f;
  con.lcl_sig = 1.0f;
  ins_type = 499;
  cus_dat_3[499] = 50, cus_dat_4[499] = 38;
  ren.view_bmp_avail[0] = 0;
  auto draw = [&](int kts, float per) {
    veh_struct& v = veh[0];
    v.asi_is_kts = kts;
    v.vect_EQ = 0;
    v.Vso_kts = 50 / per, v.Vs_kts = 60 / per, v.Vfe_kts = 100 / per, v.Vno_kts = 140 / per;
    v.Vne_kts = 180 / per, v.Vmca_kts = 0, v.Vyse_kts = 90 / per;
    v.Mmo = 0.25f / per;  // 165 kt at sea level: the pointer inside the dial
    flt[0].ind_v_kts[0] = 100.0f / per;
    rec_.clear();
    update_eng_asi(0, 0);
    return rec_.prims();
  };
  const std::vector<panel_prim_struct> knots = draw(1, 1.0f);
  const std::vector<panel_prim_struct> mph = draw(0, con.nm_to_sm);
  ASSERT_EQ(mph.size(), knots.size());
  int strips = 0;
  for (size_t i = 0; i < knots.size(); ++i) {
    SCOPED_TRACE(i);
    strips += knots[i].mode == PANEL_GL_QUAD_STRIP;
    ASSERT_EQ(mph[i].mode, knots[i].mode);
    ASSERT_EQ(mph[i].v.size(), knots[i].v.size());
    for (size_t k = 0; k < knots[i].v.size(); ++k) {
      EXPECT_NEAR(mph[i].v[k].x, knots[i].v[k].x, 0.02f);
      EXPECT_NEAR(mph[i].v[k].y, knots[i].v[k].y, 0.02f);
    }
  }
  EXPECT_EQ(strips, 5);  // yellow, green, white, Vne, Vyse
  // The needle and the pointer, frames 0 and 1 of layer 1.
  auto angles = [&](int kts, float per) {
    draw(kts, per);
    return needle_angles();
  };
  const std::vector<float> k_angles = angles(1, 1.0f), m_angles = angles(0, con.nm_to_sm);
  ASSERT_EQ(k_angles.size(), 2u);
  ASSERT_EQ(m_angles.size(), 2u);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(same_angle(m_angles[i], k_angles[i]));
  // Against the knots aircraft itself, the mph dial differs: its needle is not at 100 kt's angle.
  EXPECT_FALSE(same_angle(angles(0, 1.0f)[0], k_angles[0]));
}

TEST_F(engine_dials_test, AirspeedArcsInOrderAndOmittedAtZero) {
  ins_type = 499;
  cus_dat_3[499] = 40, cus_dat_4[499] = 30;
  veh_struct& v = veh[0];
  v.asi_is_kts = 1;
  v.Vso_kts = 50, v.Vs_kts = 60, v.Vfe_kts = 100, v.Vno_kts = 140, v.Vne_kts = 180;
  v.Vmca_kts = 0, v.Vyse_kts = 90;
  col_rgb[2][0] = 0.9f, col_rgb[10][1] = 0.8f, col_rgb[1][0] = 0.7f, col_rgb[12][2] = 0.6f;
  update_eng_asi(0, 0);
  std::vector<float> first_angle;  // angle of each strip's first vertex, from the pivot
  std::vector<float> reds;
  for (const panel_prim_struct& p : rec_.prims()) {
    if (p.mode != PANEL_GL_QUAD_STRIP) continue;
    first_angle.push_back(std::atan2(p.v[0].x - 200.0f, p.v[0].y - 300.0f) * 57.29578f);
    reds.push_back(p.rgba[0]);
  }
  // Dial 40..200 over 330 degrees: yellow from 140, green from 60, white from 50, Vne 180, Vyse 90.
  const float law = 330.0f / 160.0f;
  const float expect[] = {100 * law, 20 * law, 10 * law, 140 * law - 3.44f, 50 * law - 3.44f};
  ASSERT_EQ(first_angle.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    float e = expect[i];
    if (e > 180.0f) e -= 360.0f;
    EXPECT_NEAR(first_angle[i], e, 0.05f);
  }
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(engine_dials_test, ReadoutCellsFromValues) {
  layer(3, 160, 64, 256, 64);  // cells 10 pixels wide
  struct readout_case {
    int type;
    float value;
    std::vector<int> cells;
  };
  const int Z = static_cast<int>(NUM_lead_zero), P = static_cast<int>(NUM_period);
  const readout_case cases[] = {
      {291, 1234.9f, {1, 2, 3, 4}},  // fuel flow, lb/h
      {291, 56.0f, {Z, Z, 5, 6}},
      {291, 0.0f, {Z, Z, Z, Z}},
      {289, 1.5f, {1, P, 5, 0}},  // EPR, two decimals
      {289, 0.05f, {Z, P, Z, 5}},
  };
  for (const readout_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.value);
    rec_.clear();
    ins_type = c.type;
    flt[0].engn[0].FF_kgs = c.value / 3600.0f;
    flt[0].engn[0].EPR = c.value;
    update_num_eng(0);
    EXPECT_EQ(digit_cells(), c.cells);
  }
}

// The straight fuel-flow gauge: its digits under the bar read the flow in hundreds once the
// dial's range passes four digits, an aircraft's own digit format shows its point, and without
// bus power neither the bar nor the digits are drawn.
TEST_F(engine_dials_test, StraightGaugeDigitsAndBusPower) {
  const int P = static_cast<int>(NUM_period);
  struct straight_case {
    const char* what;
    float hi, flow;
    int dig, dec;  // the aircraft's digit format; 0 digits: the gauge's own
    int esys;
    std::vector<int> cells;
  };
  const straight_case cases[] = {
      {"range within four digits", 8000.0f, 5678.0f, 0, 0, 1, {5, 6, 7, 8}},
      {"range of 12,000 lb/h: hundreds", 12000.0f, 5678.0f, 0, 0, 1, {0, 0, 5, 6}},
      {"three digits, one decimal", 8000.0f, 12.3f, 3, 1, 1, {1, 2, P, 3}},
      {"no bus power", 8000.0f, 5678.0f, 0, 0, 0, {}},
  };
  ins_type = 324;  // straight fuel flow
  veh_struct& v = veh[0];
  for (const straight_case& c : cases) {
    SCOPED_TRACE(c.what);
    custom(10, 0.0f, c.hi, -50.0f, 34.0f, 0);
    v.cus_dig_use[10] = c.dig > 0;
    v.cus_dig_dig[10] = c.dig, v.cus_dig_dec[10] = c.dec;
    v.cus_dig_scale[10] = 10.0f, v.cus_dig_offset[10] = 0.0f;
    ins_esys = c.esys;
    flt[0].engn[0].FF_kgs = c.flow / 3600.0f;
    rec_.clear();
    update_eng_asi(0, 0);
    std::vector<int> cells;
    for (const panel_cell_struct& g : rec_.cells_of(5, 2)) cells.push_back(g.cell);
    EXPECT_EQ(cells, c.cells);
    int bars = 0;
    for (const panel_prim_struct& p : rec_.prims()) bars += p.from_quad2d;
    EXPECT_EQ(bars, c.esys ? 1 : 0);
  }
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(engine_dials_test, ReadoutCustomFormatDashAndPoint) {
  layer(3, 160, 64, 256, 64);
  ins_type = 291;
  veh_struct& v = veh[0];
  v.cus_dig_use[10] = 1;
  v.cus_dig_scale[10] = 1.0f;
  v.cus_dig_offset[10] = -3.0f;
  v.cus_dig_dig[10] = 4;
  v.cus_dig_dec[10] = 0;
  flt[0].engn[0].FF_kgs = 0.0f;
  update_num_eng(0);
  const auto cells = rec_.cells_of(5, 3);
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[0].cell, static_cast<int>(NUM_dash));
  EXPECT_FLOAT_EQ(cells[0].x, 170.0f);  // x0 = 200 - 4 x 10 / 2 = 180, one cell left
  EXPECT_FLOAT_EQ(cells[1].x, 180.0f);
  EXPECT_EQ(cells[4].cell, 3);

  rec_.clear();
  v.cus_dig_offset[10] = 0.0f;
  v.cus_dig_dig[10] = 6;
  v.cus_dig_dec[10] = 3;
  flt[0].engn[0].FF_kgs = 0.125f;  // 450 lb/h
  update_num_eng(0);
  const int P = static_cast<int>(NUM_period);
  EXPECT_EQ(digit_cells(), (std::vector<int>{4, 5, 0, P, 0, 0, 0}));

  // Hostile formats: clamped, nothing non-finite.
  for (int dig : {0, -1, 99}) {
    rec_.clear();
    v.cus_dig_dig[10] = dig;
    v.cus_dig_dec[10] = dig;
    v.cus_dig_scale[10] = std::numeric_limits<float>::quiet_NaN();
    update_num_eng(0);
    EXPECT_TRUE(rec_.faults().empty());
    EXPECT_LE(digit_cells().size(), 7u);
  }

  // Without avionics power nothing.
  rec_.clear();
  ins_avio = 0;
  update_num_eng(0);
  EXPECT_TRUE(rec_.prims().empty());
}

TEST_F(engine_dials_test, SquareGaugePointerAngles) {
  struct sqr_case {
    const char* what;
    int type, en, esys, battery;
    float amvo;
    float ang;
  };
  flt[0].engn[1].bat_amp = -1.0f;
  flt[0].engn[1].bat_volt = 1.0f;
  flt[0].engn[0].bat_volt = 1.0f;
  flt[0].engn[0].OILT = 100.0f;
  veh[0].max_OILT = 100.0f;
  mnw.totl_time = 10.0f;
  const sqr_case cases[] = {
      {"ammeter shows amps", 373, 1, 1, 1, 0.0f, -27.0f},
      {"ammeter shows volts", 373, 1, 1, 1, 20.0f, 27.0f},
      {"voltmeter, battery off", 374, 0, 1, 0, 0.0f, -27.0f},
      {"oil temperature", 372, 0, 1, 1, 0.0f, 27.0f},
      {"oil temperature unpowered", 372, 0, 0, 1, 0.0f, -27.0f},
      {"third hydraulic system", 631, 2, 1, 1, 0.0f, -27.0f},
  };
  for (const sqr_case& c : cases) {
    SCOPED_TRACE(c.what);
    rec_.clear();
    ins_type = c.type;
    ins_esys = c.esys;
    *FM_settings().battery = c.battery;
    PANEL_settings().amvo_timeout[c.en] = c.amvo;
    update_sqr_eng(c.en);
    const std::vector<float> a = needle_angles();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(same_angle(a[0], c.ang));
  }
}

TEST_F(engine_dials_test, SquareGaugeCustomDialMirrorAndClip) {
  ins_type = 368;
  veh[0].max_EGT = 1000.0f;
  flt[0].engn[0].EGT = flt[0].engn[1].EGT = 1000.0f;
  custom(12, 0.0f, 1000.0f, -20.0f, 20.0f, 1);
  for (int en : {0, 1}) {
    SCOPED_TRACE(en);
    rec_.clear();
    update_sqr_eng(en);
    const std::vector<float> a = needle_angles();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(same_angle(a[0], en ? 340.0f : 20.0f));
  }
  // Equal low and high: the middle of the arc.
  custom(12, 5.0f, 5.0f, -20.0f, 30.0f, 0);
  rec_.clear();
  update_sqr_eng(0);
  ASSERT_EQ(needle_angles().size(), 1u);
  EXPECT_TRUE(same_angle(needle_angles()[0], 5.0f));
  // The pointer inside layer 2's box, the cover after it, unclipped.
  layer(2, 40, 30, 64, 32);
  rec_.clear();
  update_sqr_eng(0);
  const auto& prims = rec_.prims();
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_EQ(prims[0].ref, INS_layer_ref(1, 5));
  EXPECT_TRUE(prims[0].scissored);
  EXPECT_FLOAT_EQ(prims[0].scissor[0], -20.0f);
  EXPECT_FLOAT_EQ(prims[0].scissor[1], -15.0f);
  EXPECT_FLOAT_EQ(prims[0].scissor[2], 40.0f);
  EXPECT_FLOAT_EQ(prims[0].scissor[3], 30.0f);
  EXPECT_EQ(prims[1].ref, INS_layer_ref(2, 5));
  EXPECT_FALSE(prims[1].scissored);
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(engine_dials_test, HostileValuesDrawOnlyFiniteVertices) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float bad[] = {nan, inf, -inf, 1e30f, -1e30f, 0.0f};
  std::vector<int> types;
  for (int t = 295; t <= 375; ++t) types.push_back(t);
  for (int t = 499; t <= 511; ++t) types.push_back(t);
  types.push_back(513);
  types.push_back(570);
  types.push_back(238);
  for (int t = 273; t <= 294; ++t) types.push_back(t);
  types.push_back(631);
  types.push_back(632);
  types.push_back(645);
  types.push_back(646);
  for (int t : types) cus_dat_3[t] = 40, cus_dat_4[t] = 30;
  for (float b : bad) {
    veh_struct& v = veh[0];
    for (int c = 0; c < 30; ++c) {
      custom(c, b, -b, b, 1e9f, c & 1);
      v.cus_non_lin[c] = 1;
      v.cus_doub_val[c] = b;
      v.cus_dig_use[c] = 1;
      v.cus_dig_dig[c] = 99;
      v.cus_dig_dec[c] = -1;
      v.cus_dig_scale[c] = b;
    }
    for (auto& e : v.engn) e.prop_gear_rat = b, e.prop_type = 5;
    v.num_engines = 8;
    v.Mmo = b, v.Vne_kts = b, v.Vso_kts = b;
    for (auto& e : flt[0].engn) {
      e.N1 = e.N2 = e.EPR = e.MPR = e.FF_kgs = e.ITT = e.EGT = e.CHT = e.OILT = e.OILP = b;
      e.tacrad_ENGN = e.tacrad_PROP = e.TRQ_nm = e.bat_amp = e.bat_volt = e.gen_amp = b;
    }
    for (int t : types) {
      for (int avio : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "type " << t << " value " << b << " power " << avio);
        rec_.clear();
        ins_type = t;
        ins_avio = ins_esys = avio;
        if (t >= 273 && t <= 294)
          update_num_eng(1);
        else if (t >= 368 && t <= 375 || t >= 631)
          update_sqr_eng(1);
        else
          update_eng_asi(1, t == 364 || t == 365 ? 1 : 0);
        EXPECT_TRUE(rec_.faults().empty());
      }
    }
  }
}

}  // namespace
