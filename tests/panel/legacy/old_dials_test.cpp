// The legacy engine and airspeed dials: the preset airspeed faces.
#include "panel/legacy/old_dials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

class OldDialsTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void TearDown() override { ins_type = -1; }
};

TEST_F(OldDialsTest, PresetFacesFollowTheirPrintedCurves) {
  struct face_case {
    int type;
    float kt;
    float deg;
  };
  // Hand sums of the three segments; the helicopter faces start 8 degrees below zero.
  const face_case cases[] = {
      {505, 40.0f, 30.0f},   {505, 120.0f, 206.0f}, {505, 200.0f, 320.0f}, {505, 900.0f, 320.0f},
      {506, 60.0f, 42.0f},   {506, 140.0f, 172.0f}, {506, 300.0f, 336.0f},
      {507, 60.0f, 26.0f},   {508, 200.0f, 180.0f}, {507, 400.0f, 330.0f},
      {509, 30.0f, 0.0f},    {510, 250.0f, 244.0f}, {509, 450.0f, 334.0f},
      {505, -20.0f, 0.0f},   {509, 0.0f, 0.0f},
      // No legacy face: inert whatever the speed.
      {511, 200.0f, 0.0f},   {504, 120.0f, 0.0f},   {512, 120.0f, 0.0f},
  };
  for (const face_case& c : cases) {
    SCOPED_TRACE(c.type);
    SCOPED_TRACE(c.kt);
    ins_type = c.type;
    EXPECT_NEAR(OLD_a_of_v(c.kt), c.deg, 0.01f);
  }
  ins_type = 505;
  const float a = OLD_a_of_v(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(a >= 0.0f && a <= 360.0f);
}

constexpr float DIAL_OX = 300.0f, DIAL_OY = 400.0f;

class OldEngAsiTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  veh_struct saved_veh_ = veh[0];
  flt_struct saved_flt_ = flt[0];
  con_struct saved_con_ = con;
  ren_struct saved_ren_ = ren;
  skyc_class saved_skyc_ = skyc;
  panel_recorder_class rec_;

  void SetUp() override {
    PANELT_aircraft({});
    mnw.win_x = DIAL_OX;
    mnw.win_y = DIAL_OY;
    ins_size = 1.0f;
    ins_esys = 1;
    ins_emer01 = 0;
    ren.view_bmp_avail[0] = 0;
    skyc.cockpit_lites_on_priv = 0;
    con.degtorad = 0.017453292f;
    con.rsctorpm = 9.5492966f;
    con.lcl_a = 340.3f;
    con.lcl_sig = 1.0f;
    con.msctokts = 1.9438445f;
  }
  void TearDown() override {
    veh[0] = saved_veh_;
    flt[0] = saved_flt_;
    con = saved_con_;
    ren = saved_ren_;
    skyc = saved_skyc_;
    ins_size = 1.0f;
    ins_type = -1;
  }
  void draw(int type, int en = 0) {
    rec_.clear();
    ins_type = type;
    OLD_update_eng_asi(type, 0.0f, 0.0f, en, 0);
  }
  // Needle angles in drawing order (the needles turn by minus their angle).
  std::vector<float> needles() const {
    std::vector<float> out;
    for (const panel_call_struct& c : rec_.calls_named("rotate")) out.push_back(-c.args[0]);
    return out;
  }
  // The labels drawn in the dial fonts, read from the glyph cells of charsets 116 and 117 on the
  // linear sheet (origin 25.5, 148 or 130; digits 0..9 are cells 0..9, the point cell 10).
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    std::string cur;
    float last_x = -1e9f, last_y = -1e9f;
    for (const panel_quad_struct& q : rec_.quads_on(352)) {
      float s = 1e9f, t = 1e9f, x = 1e9f, y = 1e9f, s2 = -1e9f;
      for (const panel_vertex_struct& v : q.v) {
        s = std::min(s, v.s * 512.0f);
        s2 = std::max(s2, v.s * 512.0f);
        t = std::min(t, v.t * 512.0f);
        x = std::min(x, v.x);
        y = std::min(y, v.y);
      }
      if (std::fabs(s2 - s - 6.0f) > 0.01f) continue;  // not a glyph
      if (std::fabs(t - 148.0f) > 0.01f && std::fabs(t - 130.0f) > 0.01f) continue;
      const int cell = static_cast<int>(std::lround((s - 25.5f) / 6.0f));
      const char c = cell == 10 ? '.' : static_cast<char>('0' + cell);
      if (!cur.empty() && (std::fabs(x - last_x) > 8.0f || std::fabs(y - last_y) > 3.0f)) {
        out.push_back(cur);
        cur.clear();
      }
      // A point is drawn before the digits it stands between.
      if (c == '.' || cur.empty() || cur.back() != '.' || cur.size() > 1) cur += c;
      else cur.insert(cur.size() - 1, 1, c);
      last_x = x;
      last_y = y;
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
  }
  // Tick quads (3 texels wide) split into majors and minors.
  void ticks(int* majors, int* minors) const {
    *majors = *minors = 0;
    for (const panel_quad_struct& q : rec_.quads_on(352)) {
      const float s = std::min({q.v[0].s, q.v[1].s, q.v[2].s, q.v[3].s}) * 512.0f;
      if (std::fabs(s - 330.0f) < 0.01f) ++*majors;
      if (std::fabs(s - 338.0f) < 0.01f) ++*minors;
    }
  }
};

TEST_F(OldEngAsiTest, AirspeedScaleEndsFollowTheAircraft) {
  veh[0].Vso_kts = 45.0f;
  veh[0].Vne_kts = 160.0f;
  flt[0].ind_v_kts[0] = 110.0f;
  struct asi_case {
    const char* name;
    int picture, vect_eq;
    float angle;  // of 110 kt
  };
  // 30..180 over 330 degrees with a panel picture (11 deg/kt... 2.2 deg per knot); the drawn
  // scale moves the low end to 40; vectored-thrust aircraft start at 0.
  const asi_case cases[] = {{"picture", 1, 0, (110.0f - 30.0f) * 2.2f},
                            {"drawn scale", 0, 0, (110.0f - 40.0f) * 330.0f / 140.0f},
                            {"vectored", 1, 1, 110.0f * 330.0f / 180.0f}};
  for (const asi_case& c : cases) {
    SCOPED_TRACE(c.name);
    ren.view_bmp_avail[0] = c.picture;
    veh[0].vect_EQ = c.vect_eq;
    draw(499);
    const std::vector<float> n = needles();
    ASSERT_FALSE(n.empty());
    EXPECT_NEAR(n.back(), c.angle, 0.01f);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(OldEngAsiTest, MachDialSpanAndMaximumNeedle) {
  ren.view_bmp_avail[0] = 1;
  flt[0].Mach = 0.5f;
  struct mach_case {
    float mmo;
    size_t needles;
    float mach_angle;  // of Mach 0.5
  };
  // Mmo 0.82: top 0.9 is below the minimum span of 1, so 0..1; Mmo 1.6: 0..1.7; no Mmo, no bar.
  const mach_case cases[] = {{0.82f, 2, 165.0f}, {1.6f, 2, 0.5f * 330.0f / 1.7f}, {0.0f, 1, 165.0f}};
  for (const mach_case& c : cases) {
    SCOPED_TRACE(c.mmo);
    veh[0].Mmo = c.mmo;
    veh[0].Vne_kts = 900.0f;
    draw(513);
    const std::vector<float> n = needles();
    ASSERT_EQ(n.size(), c.needles);
    EXPECT_NEAR(n.back(), c.mach_angle, 0.01f);
  }
}

TEST_F(OldEngAsiTest, CustomRowsTwoSlopeAndMirror) {
  ren.view_bmp_avail[0] = 1;
  veh[0].num_engines = 2;
  veh[0].cus_rnd_use[4] = 1;
  veh[0].cus_rnd_lo_val[4] = 0.0f;
  veh[0].cus_rnd_hi_val[4] = 300.0f;
  veh[0].cus_rnd_lo_ang[4] = 0.0f;
  veh[0].cus_rnd_hi_ang[4] = 300.0f;
  veh[0].cus_non_lin[4] = 1;
  veh[0].cus_doub_val[4] = 100.0f;
  struct row_case {
    float rpm;
    int en, mirror;
    float angle;
  };
  // Below 100 the dial runs at 1.5 deg per unit, above it at half that.
  const row_case cases[] = {{100.0f, 0, 0, 150.0f}, {300.0f, 0, 0, 300.0f}, {50.0f, 0, 0, 75.0f},
                            {200.0f, 0, 0, 225.0f}, {200.0f, 1, 1, 135.0f}, {200.0f, 0, 1, 225.0f}};
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.rpm);
    SCOPED_TRACE(c.en);
    veh[0].cus_rnd_mirror[4] = c.mirror;
    flt[0].engn[c.en].tacrad_ENGN = c.rpm / con.rsctorpm;
    draw(296, c.en);
    const std::vector<float> n = needles();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_NEAR(n[0], c.angle, 0.01f);
  }
}

TEST_F(OldEngAsiTest, DrawnScalesPickTicksAndLabels) {
  struct scale_case {
    const char* name;
    int type;
    float lo, hi, lo_ang, hi_ang;
    int cus;
    int majors, minors;
    std::vector<std::string> labels;
  };
  const scale_case cases[] = {
      // RPM 0..3240 over 270 degrees: 2651 of range -> ticks of 100, majors of 500, in hundreds;
      // the last tick at 3300 beyond the end.
      {"rpm", 296, 0, 3240, -135, 135, 4, 7, 27, {"0", "5", "10", "15", "20", "25", "30"}},
      // 30..180: ticks of 5 from the snapped 40, majors of 20, in knots.
      {"airspeed", 499, 30, 180, 0, 330, 0, 8, 21,
       {"40", "60", "80", "100", "120", "140", "160", "180"}},
      {"vertical speed", 570, -1000, 1000, 110, 440, 2, 5, 16, {"10", "5", "0", "5", "10"}},
      // EPR 1..2: majors every 0.2 read with a point after the first digit.
      {"epr", 300, 1, 2, -135, 135, 8, 6, 15, {"1.00", "1.20", "1.40", "1.60", "1.80", "2.00"}},
  };
  for (const scale_case& c : cases) {
    SCOPED_TRACE(c.name);
    veh[0].cus_rnd_use[c.cus] = 1;
    veh[0].cus_rnd_lo_val[c.cus] = c.lo;
    veh[0].cus_rnd_hi_val[c.cus] = c.hi;
    veh[0].cus_rnd_lo_ang[c.cus] = c.lo_ang;
    veh[0].cus_rnd_hi_ang[c.cus] = c.hi_ang;
    draw(c.type);
    int majors, minors;
    ticks(&majors, &minors);
    EXPECT_EQ(majors, c.majors);
    EXPECT_EQ(minors, c.minors);
    EXPECT_EQ(labels(), c.labels);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(OldEngAsiTest, HostileScaleRowsStayBounded) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float bad[] = {nan, inf, -inf, 1e30f, -1e30f};
  const int types[] = {284, 296, 306, 317, 322, 366, 367, 499, 505, 511, 513, 515, 570};
  veh[0].num_engines = 1;
  veh[0].num_thrustpoints = 2;
  for (int cus : {0, 1, 2, 4, 5, 8}) veh[0].cus_rnd_use[cus] = 1;
  for (float b : bad)
    for (int field = 0; field < 4; ++field)
      for (float size : {1.0f, 0.0f}) {
        for (int cus : {0, 1, 2, 4, 5, 8}) {
          veh[0].cus_rnd_lo_val[cus] = field == 0 ? b : 0.0f;
          veh[0].cus_rnd_hi_val[cus] = field == 1 ? b : 100.0f;
          veh[0].cus_rnd_lo_ang[cus] = field == 2 ? b : -135.0f;
          veh[0].cus_rnd_hi_ang[cus] = field == 3 ? b : 135.0f;
          veh[0].cus_non_lin[cus] = field % 2;
        }
        for (int t : types) {
          SCOPED_TRACE(t);
          SCOPED_TRACE(b);
          ins_size = size;
          draw(t);
          // At most 500 ticks, each with a point and three digits, besides the dial's own art.
          EXPECT_LE(rec_.quads_on(352).size(), 500u * 5u + 16u);
          EXPECT_TRUE(rec_.faults().empty());
        }
      }
}

TEST_F(OldEngAsiTest, ReadoutsAndEdgeOfTheEngines) {
  ren.view_bmp_avail[0] = 1;
  // Torque without a maximum: percent of 1 N m.
  flt[0].engn[0].TRQ_nm = 0.42f;
  veh[0].trq_max_eng = 0.0f;
  draw(301);
  ASSERT_EQ(needles().size(), 1u);
  EXPECT_NEAR(needles()[0], -135.0f + 42.0f * 2.7f, 0.01f);
  // A digit readout without power draws no digits.
  ins_esys = 0;
  draw(290);
  EXPECT_TRUE(rec_.prims().empty());
  ins_esys = 1;
  draw(290);
  EXPECT_FALSE(rec_.prims().empty());
  // Types without a legacy row draw nothing.
  for (int t : {511, 515, 516, 287}) {
    SCOPED_TRACE(t);
    draw(t);
    EXPECT_TRUE(rec_.prims().empty());
  }
}

}  // namespace
