// The legacy EFIS elements: the dispatch to the legacy gauges and the readouts drawn here, read
// back from the recorder.
#include "panel/legacy/old_efis_elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/wind.h"
#include "panel/legacy/old_air_data.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_attitude.h"
#include "panel/legacy/old_heading.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"

// Draws legacy EFIS elements one at a time and checks what reached the recorder: primitives, named
// drawing calls, or text rebuilt from the texture cells of the glyphs. The fixture saves the
// shared simulator state on construction, puts it into a plain known condition before a test and
// writes it back afterwards. A test then sets the few inputs its element needs and calls draw(),
// which empties the recorder first, so whatever is read back belongs to the latest draw alone.
// Types handed on to a flight instrument are compared with a direct call of that instrument; the
// others are checked against worked values.
void CON_set_units(con_struct& c);

namespace {

constexpr float kEetX = 200.0f, kEetY = 200.0f;

// Turns a glyph cell of the sheet back into its character. Cell 0 is the blank and 1 to 10 are the
// digits, so cell 1 is '0'. From 11 the letters alternate capital and small: 11 is 'A', 12 is 'a',
// 62 is 'z'. Signs start at 63, and a cell past their end gives '?' so that a stray quad shows up
// in the text.
char eet_cell_char(int cell) {
  if (cell == 0) return ' ';
  if (cell <= 10) return static_cast<char>('0' + cell - 1);
  if (cell < 63) return static_cast<char>((cell - 11) % 2 ? 'a' + (cell - 12) / 2 : 'A' + (cell - 11) / 2);
  const int k = cell - 63;
  return k < static_cast<int>(sizeof OLD_FULL_SIGNS - 1) ? OLD_FULL_SIGNS[k] : '?';
}

class OldEfisElementsTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  // These initialisers run when the fixture is constructed, before SetUp changes anything, so they
  // hold the values from before the test.
  flt_struct saved_flt_ = flt[0];
  nav_struct saved_nav_ = nav;
  con_struct saved_con_ = con;
  env_struct saved_env_ = env;
  float saved_wind_[2] = {wind.final_dir_true, wind.final_spd_msc};
  float saved_zulu_ = mnw.zulu_time;
  std::vector<veh_gear_struct> saved_gear_ = veh[0].gear;
  panel_recorder_class rec_;

  void SetUp() override {
    // The unit factors must be set before a test converts with them, as WaypointClock does with
    // msctokts.
    CON_set_units(con);
    env.mag_var = 0.0f;
    wind.final_dir_true = 0.0f;
    wind.final_spd_msc = 0.0f;
    std::fill(std::begin(flt[0].fail_stat), std::end(flt[0].fail_stat), 0);
    flt[0].psi = 0.0f;
    flt[0].V_msc = flt[0].AV_msc = 0.0f;
    nav = nav_struct{};
    // Ten entries make sure that the indices 0 to 2 written by the gear cases exist.
    veh[0].gear.assign(10, veh_gear_struct{});
    mnw.win_x = kEetX;
    mnw.win_y = kEetY;
    mnw.menu_up = -1;
    // At size 1 the offsets from the slot can be compared directly with the pixel positions in the
    // tests.
    ins_size = 1.0f;
    ins_avio = ins_esys = 1;
    ins_copi01 = ins_emer01 = 0;
    PANELT_mouse(0, 0, 0, 0, 0);
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_record(false);
    flt[0] = saved_flt_;
    nav = saved_nav_;
    con = saved_con_;
    env = saved_env_;
    wind.final_dir_true = saved_wind_[0];
    wind.final_spd_msc = saved_wind_[1];
    mnw.zulu_time = saved_zulu_;
    veh[0].gear = saved_gear_;
    ins_type = -1;
  }
  // What the element asked of the program and the sound engine.
  static size_t others() { return STANDIN_calls().size(); }
  void draw(int type) {
    rec_.clear();
    // Switching the record off and on starts it afresh, so others() counts the calls of this draw
    // only.
    STANDIN_record(false);
    STANDIN_record(true);
    ins_type = type;
    OLD_update_EFIS_element();
    // The streamed front() is evaluated only when the expectation fails, that is, when there is a
    // fault to show.
    EXPECT_TRUE(rec_.faults().empty()) << rec_.faults().front();
  }
  // The charset-110 text whose glyph row starts at y (relative to the slot), left to right,
  // within x_lo..x_hi.
  std::string text_at(float y, float x_lo = -1e9f, float x_hi = 1e9f) const {
    struct g_struct {
      char ch;
      float x;
    };
    std::vector<g_struct> g;
    const old_charset_struct& cs = OLD_CHARSETS[1];
    for (const panel_quad_struct& q : rec_.quads_on(OLD_REF_NEAREST)) {
      // The smallest s and t of the four corners give the cell's origin whatever order the corners
      // were drawn in. Scaled to sheet pixels, less the charset's origin and divided by the cell
      // size, they become a column and a row.
      const float s = std::min({q.v[0].s, q.v[1].s, q.v[2].s, q.v[3].s}) * OLD_SHEET_PIX;
      const float t = std::min({q.v[0].t, q.v[1].t, q.v[2].t, q.v[3].t}) * OLD_SHEET_PIX;
      const float col = (s - cs.s_pix) / cs.ds_pix, row = (t - cs.t_pix) / cs.dt_pix;
      // Quads outside the charset's rows are other art on the same texture. The small negative
      // margin lets a glyph in the first column or row survive float rounding.
      if (col < -0.01f || row < -0.01f || row > 5.0f) continue;
      const int cell = static_cast<int>(std::lround(row)) * cs.cells_per_row +
                       static_cast<int>(std::lround(col));
      const float x = std::min({q.v[0].x, q.v[1].x, q.v[2].x, q.v[3].x}) - kEetX;
      const float gy = std::min({q.v[0].y, q.v[1].y, q.v[2].y, q.v[3].y}) - kEetY;
      const char ch = eet_cell_char(cell);
      if (ch != ' ' && std::fabs(gy - y) < 0.6f && x >= x_lo && x <= x_hi) g.push_back({eet_cell_char(cell), x});
    }
    // Glyphs may be drawn in any order, so the text is put together by x position.
    std::stable_sort(g.begin(), g.end(), [](auto& a, auto& b) { return a.x < b.x; });
    std::string out;
    for (const g_struct& e : g) out += e.ch;
    return out;
  }
};

// The same primitives, vertex for vertex.
void eet_expect_same(const std::vector<panel_prim_struct>& a, const std::vector<panel_prim_struct>& b) {
  // A size mismatch leaves this helper at once, which keeps the indexing below within both lists;
  // the calling test goes on.
  ASSERT_EQ(a.size(), b.size());
  for (size_t p = 0; p < a.size(); ++p) {
    EXPECT_EQ(a[p].mode, b[p].mode) << p;
    EXPECT_EQ(a[p].ref, b[p].ref) << p;
    ASSERT_EQ(a[p].v.size(), b[p].v.size()) << p;
    for (size_t k = 0; k < a[p].v.size(); ++k) {
      EXPECT_NEAR(a[p].v[k].x, b[p].v[k].x, 1e-4f) << p << " " << k;
      EXPECT_NEAR(a[p].v[k].y, b[p].v[k].y, 1e-4f) << p << " " << k;
      EXPECT_NEAR(a[p].v[k].s, b[p].v[k].s, 1e-6f) << p << " " << k;
      EXPECT_NEAR(a[p].v[k].t, b[p].v[k].t, 1e-6f) << p << " " << k;
    }
  }
}

// The elements drawn by a flight instrument draw just what that instrument draws for their type.
TEST_F(OldEfisElementsTest, DispatchBlanksAndGates) {
  struct dispatch_case {
    int type;
    void (*gauge)();
  };
  const dispatch_case cases[] = {
      {235, OLD_update_airspeed}, {236, OLD_update_arthoriz}, {237, OLD_update_arthoriz},
      {239, OLD_update_VVI},      {240, OLD_update_VVI},      {243, OLD_update_altitude},
      {244, OLD_update_DG_HSI},   {245, OLD_update_DG_HSI},   {246, OLD_update_DG_HSI},
      {259, [] { OLD_update_loc_gls(flt[0].ind_psi_mag[2]); }},
      {260, [] { OLD_update_loc_gls(flt[0].ind_psi_mag[2]); }},
  };
  // Differs from the 123 given to the emergency compass below, so reading the wrong bus would
  // show.
  flt[0].ind_psi_mag[2] = 40.0f;
  for (const dispatch_case& c : cases) {
    SCOPED_TRACE(c.type);
    draw(c.type);
    const std::vector<panel_prim_struct> element = rec_.prims();
    EXPECT_FALSE(element.empty());
    rec_.clear();
    ins_type = c.type;
    c.gauge();
    eet_expect_same(element, rec_.prims());
  }
  // The localiser element takes the heading of its bus's compass: the emergency bus's here.
  flt[0].ind_psi_mag[3] = 123.0f;
  ins_emer01 = 1;
  draw(259);
  const std::vector<panel_prim_struct> element = rec_.prims();
  rec_.clear();
  OLD_update_loc_gls(123.0f);
  eet_expect_same(element, rec_.prims());
  ins_emer01 = 0;
  for (int t : {238, 241, 242, 247, 248, 249, 253, 261}) {
    SCOPED_TRACE(t);
    draw(t);
    EXPECT_TRUE(rec_.prims().empty());
    EXPECT_TRUE(rec_.calls().empty());
    EXPECT_EQ(others(), 0u);
  }
  // Unpowered or the first display failed: every element blank, the gauges not even asked.
  for (int gate = 0; gate < 2; ++gate) {
    SCOPED_TRACE(gate);
    ins_avio = gate == 0 ? 0 : 1;
    flt[0].fail_stat[14] = gate == 1 ? FLT_FAILED : 0;
    for (int t = 235; t <= 264; ++t) {
      draw(t);
      EXPECT_TRUE(rec_.prims().empty()) << t;
      EXPECT_EQ(others(), 0u) << t;
    }
  }
}

TEST_F(OldEfisElementsTest, WindFadesInFromCalm) {
  struct wind_case {
    const char* name;
    float dir, spd, var;
    std::string dir_shown;
  };
  const wind_case cases[] = {
      {"0.004 m/s from 90 fades to 36", 90, 0.004f, 0, "036"},
      {"calm with variation 5", 270, 0, 5, "005"},
      {"steady from 350, variation 20", 350, 5, 20, "010"},
  };
  for (const wind_case& c : cases) {
    SCOPED_TRACE(c.name);
    wind.final_dir_true = c.dir;
    wind.final_spd_msc = c.spd;
    env.mag_var = c.var;
    draw(250);
    EXPECT_EQ(text_at(0.0f - 2.0f, -30.0f, -12.0f), c.dir_shown);
  }
  // Calm air: the arrow points from the nose's reciprocal, relative to the heading.
  flt[0].psi = 30.0f;
  wind.final_spd_msc = 0.0f;
  draw(250);
  bool arrow = false;
  // The direction has faded to 0, so the arrow turns 180 - 30 = 150, recorded with a minus sign.
  // The variation of 20 left by the last case does not enter into it.
  for (const panel_call_struct& r : rec_.calls_named("rotate")) arrow = arrow || r.args[0] == -150.0f;
  EXPECT_TRUE(arrow);
}

TEST_F(OldEfisElementsTest, WaypointClock) {
  std::snprintf(nav.nav_id[4], sizeof nav.nav_id[4], "KSBD");
  struct eta_case {
    const char* name;
    float zulu, dist_nm, gs_kt;
    std::string hours, minutes;
  };
  const eta_case cases[] = {
      {"120 nm at 240 kt from noon", 43200, 120, 240, "12", "30"},
      {"past midnight", 84600, 240, 240, "00", "30"},
      {"3599 s past the hour", 3599, 0, 240, "00", "59"},
      {"no speed, no distance", 43200, 0, 0, "12", "00"},
      {"no speed with a distance: the longest time", 0, 50, 0, "15", "00"},
  };
  for (const eta_case& c : cases) {
    SCOPED_TRACE(c.name);
    mnw.zulu_time = c.zulu;
    nav.dme_dist_nm[4] = c.dist_nm;
    flt[0].V_msc = c.gs_kt / con.msctokts;
    draw(258);
    // Separate x windows read the hours and the minutes, leaving out whatever is drawn between
    // them.
    EXPECT_EQ(text_at(-3.0f - 2.0f, -1.0f, 11.0f), c.hours);
    EXPECT_EQ(text_at(-3.0f - 2.0f, 17.0f, 29.0f), c.minutes);
  }
}

TEST_F(OldEfisElementsTest, FlapsGearDmeAndCourse) {
  flt[0].fla1_rat = 0.5f;
  draw(263);
  auto bars = rec_.calls_named("fillrect");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_FLOAT_EQ(bars[0].args[3], -3.5f);
  // At half flap the bar is 17.5 high, from -3.5 up to 14.
  EXPECT_FLOAT_EQ(bars[0].args[3] + bars[0].args[5], 14.0f);
  flt[0].fail_stat[15] = FLT_FAILED;
  draw(263);
  EXPECT_TRUE(rec_.calls_named("fillrect").empty());
  flt[0].fail_stat[15] = 0;

  struct gear_case {
    float d0, d1, d2;
    size_t quads;
  };
  // One quad is expected only when all three legs agree at an end, 0 or 1. A leg halfway, or legs
  // at opposite ends, gives none. The trace prints just the middle leg, so the first and last
  // cases both read 0.
  const gear_case gear[] = {{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0.5f, 1, 0}, {0, 0, 1, 0}};
  for (const gear_case& g : gear) {
    SCOPED_TRACE(g.d1);
    veh[0].gear[0].dep_rat = g.d0;
    veh[0].gear[1].dep_rat = g.d1;
    veh[0].gear[2].dep_rat = g.d2;
    draw(264);
    EXPECT_EQ(rec_.quads_on(OLD_REF_NEAREST).size(), g.quads);
  }

  // Selector 1 draws no DME block, not even its art.
  nav.EFIS_1_sel[0] = 1;
  draw(256);
  EXPECT_TRUE(rec_.prims().empty());
  nav.EFIS_1_sel[0] = 2;
  nav.has_dme[0] = 0;
  draw(256);
  EXPECT_EQ(text_at(-7.0f), "---");

  // The copilot's side shows the copilot's NAV1 course.
  nav.OBS_mag[0][0] = 10.0f;
  nav.OBS_mag[0][1] = 275.0f;
  ins_copi01 = 1;
  draw(254);
  EXPECT_EQ(text_at(-6.0f), "0275");
  // A wild plug-in course still shows a course.
  nav.OBS_mag[0][1] = 1e30f;
  draw(254);
  // Only the width is checked: four characters, whatever they are, for a value far beyond the
  // range of an int.
  EXPECT_EQ(text_at(-6.0f).size(), 4u);
}

}  // namespace
