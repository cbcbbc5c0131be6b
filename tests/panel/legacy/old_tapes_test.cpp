// The legacy drums, see-through tapes and lever knob, read back from the panel recorder.
#include "panel/legacy/old_tapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr float TAPE_OX = 100.0f, TAPE_OY = 200.0f;

// A glyph of font 109 read back from its quad: the character and its lower-left corner relative
// to the origin.
struct tape_glyph_struct {
  char c;
  float x, y;
};

char tape_font_char(int cell) {
  if (cell >= 1 && cell <= 10) return static_cast<char>('0' + cell - 1);
  switch (cell) {
    case 32: return 'k';
    case 74: return '_';
    case 79: return '|';
    case 85: return '.';
    default: return '?';
  }
}

class OldTapesTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  ren_struct saved_ren_ = ren;
  skyc_class saved_skyc_ = skyc;
  int saved_hot_ = msc.show_hotspots;
  float saved_agl_ = flt[0].y_agl_mtr;
  float saved_ft_ = con.mtrstoft;
  panel_recorder_class rec_;

  void SetUp() override {
    mnw.win_x = TAPE_OX;
    mnw.win_y = TAPE_OY;
    mnw.menu_up = -1;
    mnw.cursor_type = 0;
    ins_size = 1.0f;
    ins_type = 140;
    ren.trans_panel = 0;
    skyc.cockpit_lites_on_priv = 0;
    msc.show_hotspots = 0;
    con.mtrstoft = 3.2808399f;
    PANELT_mouse(0.0f, 0.0f, 0, 0, 0);
  }
  void TearDown() override {
    ren = saved_ren_;
    skyc = saved_skyc_;
    msc.show_hotspots = saved_hot_;
    flt[0].y_agl_mtr = saved_agl_;
    con.mtrstoft = saved_ft_;
    ins_size = 1.0f;
    ins_type = -1;
  }

  // The glyphs of font 109 (sheet origin 1, 450; 6 x 11 cells, 21 a row) in drawing order.
  std::vector<tape_glyph_struct> glyphs() const {
    std::vector<tape_glyph_struct> out;
    for (const panel_quad_struct& q : rec_.quads_on(350)) {
      float s = 1e9f, t = 1e9f, x = 1e9f, y = 1e9f;
      for (const panel_vertex_struct& v : q.v) {
        s = std::min(s, v.s * 512.0f);
        t = std::min(t, v.t * 512.0f);
        x = std::min(x, v.x);
        y = std::min(y, v.y);
      }
      const int col = static_cast<int>(std::lround((s - 1.0f) / 6.0f));
      const int row = static_cast<int>(std::lround((t - 450.0f) / 11.0f));
      out.push_back({tape_font_char(col + 21 * row), x - TAPE_OX, y - TAPE_OY});
    }
    return out;
  }
  // The numbers drawn: runs of glyphs other than ticks, split where a tick comes between.
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    std::string cur;
    for (const tape_glyph_struct& g : glyphs()) {
      if (g.c == '_' || g.c == '|') {
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
      } else {
        cur += g.c;
      }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
  }
  // The value each digit drum shows, from the centre of its cut along the strip, left to right.
  std::vector<float> drums() const {
    std::vector<panel_quad_struct> q = rec_.quads_on(352);
    std::vector<std::pair<float, float>> d;
    for (const panel_quad_struct& quad : q) {
      float s = 1e9f, t1 = 1e9f, t2 = -1e9f, x = 1e9f;
      for (const panel_vertex_struct& v : quad.v) {
        s = std::min(s, v.s * 512.0f);
        t1 = std::min(t1, v.t * 512.0f);
        t2 = std::max(t2, v.t * 512.0f);
        x = std::min(x, v.x);
      }
      if (std::fabs(s - 246.0f) > 0.01f) continue;  // not a drum
      d.push_back({x, ((t1 + t2) * 0.5f - 271.0f) / 9.0f});
    }
    std::sort(d.begin(), d.end());
    std::vector<float> out;
    for (const auto& p : d) out.push_back(p.second);
    return out;
  }
  bool minus_drawn() const {
    for (const panel_quad_struct& quad : rec_.quads_on(352))
      if (std::fabs(quad.v[0].s * 512.0f - 81.0f) < 0.01f) return true;
    return false;
  }
};

TEST_F(OldTapesTest, DrumCountersRollLikeAnOdometer) {
  struct drum_case {
    float value;
    int dig;
    std::vector<float> shown;  // left to right
    bool minus;
  };
  const drum_case cases[] = {
      // Every drum halfway to its next digit.
      {1999.5f, 4, {1.5f, 9.5f, 9.5f, 9.5f}, false},
      {-42.0f, 3, {0.0f, 4.0f, 2.0f}, true},
      // The leftmost drum is not limited to 9; a seventh position stays empty.
      {1234567.0f, 7, {12.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f}, false},
      {std::numeric_limits<float>::quiet_NaN(), 2, {0.0f, 0.0f}, false},
  };
  for (const drum_case& c : cases) {
    SCOPED_TRACE(c.value);
    rec_.clear();
    OLD_plot_solid_tape_group(10.0f, 0.0f, c.value, c.dig);
    const std::vector<float> got = drums();
    ASSERT_EQ(got.size(), c.shown.size());
    for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.shown[k], 1e-3f) << k;
    EXPECT_EQ(minus_drawn(), c.minus);
    EXPECT_TRUE(rec_.faults().empty());
  }
  // The first drum of seven stands one pitch right of the group's x, so the 7th place is empty.
  rec_.clear();
  OLD_plot_solid_tape_group(10.0f, 0.0f, 1234567.0f, 7);
  float left = 1e9f;
  for (const panel_quad_struct& q : rec_.quads_on(352))
    for (const panel_vertex_struct& v : q.v) left = std::min(left, v.x);
  EXPECT_NEAR(left - TAPE_OX, 17.5f, 1e-3f);
}

TEST_F(OldTapesTest, StripsSlideWithTheirValue) {
  struct strip_case {
    int style;
    float val;
    float s_mid, t_mid;  // centre of the cut, sheet pixels
    float w, h;          // window, screen pixels at size 2
  };
  const strip_case cases[] = {
      {0, 3.0f, 249.0f, 298.0f, 12.0f, 20.0f},
      {1, 90.0f, 128.0f, 236.0f, 80.0f, 20.0f},
      {2, 100.0f, 161.0f, 249.0f, 160.0f, 28.0f},
  };
  ins_size = 2.0f;
  for (const strip_case& c : cases) {
    SCOPED_TRACE(c.style);
    rec_.clear();
    OLD_plot_solid_tape(c.style, 0.0f, 0.0f, c.val);
    const std::vector<panel_quad_struct> q = rec_.quads_on(352);
    ASSERT_EQ(q.size(), 1u);
    float s1 = 1e9f, s2 = -1e9f, t1 = 1e9f, t2 = -1e9f, x1 = 1e9f, x2 = -1e9f, y1 = 1e9f,
          y2 = -1e9f;
    for (const panel_vertex_struct& v : q[0].v) {
      s1 = std::min(s1, v.s * 512.0f);
      s2 = std::max(s2, v.s * 512.0f);
      t1 = std::min(t1, v.t * 512.0f);
      t2 = std::max(t2, v.t * 512.0f);
      x1 = std::min(x1, v.x);
      x2 = std::max(x2, v.x);
      y1 = std::min(y1, v.y);
      y2 = std::max(y2, v.y);
    }
    EXPECT_NEAR((s1 + s2) * 0.5f, c.s_mid, 1e-2f);
    EXPECT_NEAR((t1 + t2) * 0.5f, c.t_mid, 1e-2f);
    EXPECT_NEAR(x2 - x1, c.w, 1e-3f);
    EXPECT_NEAR(y2 - y1, c.h, 1e-3f);
  }
  rec_.clear();
  OLD_plot_solid_tape(3, 0.0f, 0.0f, 1.0f);
  EXPECT_TRUE(rec_.prims().empty());
}

TEST_F(OldTapesTest, ClearTapeTicksAndNumbers) {
  struct tape_case {
    const char* name;
    float input, step;
    int modnum;
    float ppu;
    int dir;
    float delyexc;
    std::vector<std::string> want;  // the labels in drawing order
  };
  const tape_case cases[] = {
      // Band (60 + 15) / 20 = 3.75: ticks -3 .. 5 every half, numbers on whole values only.
      {"vertical magnitudes", 1.0f, 0.5f, 1, 20.0f, 2, -999.0f,
       {"003", "002", "001", "000", "001", "002", "003", "004", "005"}},
      {"nothing below zero", 1.0f, 0.5f, 1, 20.0f, 1, -999.0f,
       {"000", "001", "002", "003", "004", "005"}},
      // Band 75 / 5 = 15 degrees: 340 .. 370; 360 stays 360 and 370 reads 010.
      {"heading", 355.0f, 5.0f, 10, 5.0f, 0, -999.0f, {"340", "350", "360", "010"}},
      // Band 75 / 0.5 = 150: 1400 .. 1700, in hundreds with a point and a k.
      {"thousands", 1500.0f, 100.0f, 100, 0.5f, 2, -999.0f, {"1.4k", "1.5k", "1.6k", "1.7k"}},
      // The tick at the centre keeps its mark but loses its number.
      {"exclusion", 1.0f, 0.5f, 1, 20.0f, 2, 5.0f, {"003", "002", "001", "000", "002", "003", "004", "005"}},
  };
  for (const tape_case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    OLD_plot_clear_tape(1, -1, 20.0f, 0.0f, 0.0f, 60.0f, c.delyexc, c.input, c.step, c.modnum,
                        c.ppu, c.dir, 0, 109);
    std::vector<std::string> got = labels();
    // Strip the "." and "k" drawn before the digits of a thousands label back into reading order.
    for (std::string& s : got)
      if (s.size() == 4 && s[0] == '.' && s[1] == 'k') s = std::string() + s[2] + '.' + s[3] + 'k';
    EXPECT_EQ(got, c.want);
    EXPECT_TRUE(rec_.calls_named("line").empty());
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(OldTapesTest, TickSpacingFollowsPixelsPerUnit) {
  OLD_plot_clear_tape(1, 3, 20.0f, 0.0f, 0.0f, 60.0f, -999.0f, 1.0f, 0.5f, 1, 20.0f, 2, 0, 109);
  std::vector<float> ys;
  for (const tape_glyph_struct& g : glyphs())
    if (g.c == '_') ys.push_back(g.y);
  ASSERT_GE(ys.size(), 2u);
  // Positions are cut towards zero, so the step across the centre is one pixel short.
  for (size_t k = 1; k < ys.size(); ++k) EXPECT_NEAR(ys[k] - ys[k - 1], 10.0f, 1.0f);
  EXPECT_NEAR(ys.back() - ys.front(), 10.0f * static_cast<float>(ys.size() - 1), 1.0f);
  // The value 1.0 sits at the centre: its tick is 2 below it, its number 5 below.
  EXPECT_NE(std::find(ys.begin(), ys.end(), -2.0f), ys.end());
  const std::vector<panel_call_struct> lines = rec_.calls_named("line");
  ASSERT_EQ(lines.size(), 1u);
  // Lines and boxes are placed about the origin.
  EXPECT_EQ(lines[0].args, (std::vector<float>{3, 1, -12, 0, 12, 0}));
}

TEST_F(OldTapesTest, GroundBandSplitsAtTheRadioHeight) {
  flt[0].y_agl_mtr = 100.0f / con.mtrstoft;  // 100 ft
  OLD_plot_clear_tape(1, -1, 20.0f, 0.0f, 0.0f, 60.0f, -999.0f, 1.0f, 0.5f, 1, 10.0f, 2, 2, 109);
  const std::vector<panel_call_struct> rects = rec_.calls_named("fillrect");
  ASSERT_EQ(rects.size(), 2u);
  // Brown from the window's foot 50 high, blue above it 70 high.
  EXPECT_EQ(rects[0].args[0], 54);
  EXPECT_NEAR(rects[0].args[3], -60.0f, 1e-3f);
  EXPECT_NEAR(rects[0].args[5], 50.0f, 1e-3f);
  EXPECT_EQ(rects[1].args[0], 64);
  EXPECT_NEAR(rects[1].args[3], -10.0f, 1e-3f);
  EXPECT_NEAR(rects[1].args[5], 70.0f, 1e-3f);
}

TEST_F(OldTapesTest, HostileInputsDrawBoundedWork) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct hostile_case {
    float input, step;
  };
  const hostile_case cases[] = {{inf, 1.0f}, {-inf, 1.0f}, {nan, 1.0f}, {1e30f, 1.0f},
                                {1.0f, 1e-30f}, {1.0f, 0.0f}, {1.0f, nan}};
  for (const hostile_case& c : cases) {
    SCOPED_TRACE(c.input);
    SCOPED_TRACE(c.step);
    rec_.clear();
    OLD_plot_clear_tape(1, 0, 20.0f, 0.0f, 0.0f, 60.0f, -999.0f, c.input, c.step, 1, 20.0f, 2, 2,
                        109);
    // No more than 500 ticks, each with at most a point, a k and three digits.
    EXPECT_LE(rec_.quads_on(350).size(), 500u * 6u);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(OldTapesTest, LeverShowsAndSetsItsValue) {
  struct lever_case {
    const char* name;
    float top_set, bot_set, val;
    float mouse_y;  // relative to the origin
    int held, graball;
    int result;
    float val_after;
  };
  const lever_case cases[] = {
      // Travel 40 (top) .. -40 (bottom) for 1 .. 0: the mouse at 20 is three quarters.
      {"drag in box", 1.0f, 0.0f, 0.5f, 20.0f, 1, 0, 1, 0.75f},
      {"hover without button", 1.0f, 0.0f, 0.5f, 20.0f, 0, 0, 0, 0.5f},
      {"grabbed outside the box", 1.0f, 0.0f, 0.5f, 200.0f, 0, 1, 1, 1.0f},
      {"equal settings", 0.3f, 0.3f, 0.9f, 10.0f, 1, 0, 1, 0.3f},
  };
  for (const lever_case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    PANELT_mouse(TAPE_OX, TAPE_OY + c.mouse_y, 0, c.held, c.held);
    float v = c.val;
    EXPECT_EQ(OLD_plot_econ(c.top_set, c.bot_set, &v, 40.0f, -40.0f, 10.0f, c.graball), c.result);
    EXPECT_NEAR(v, c.val_after, 1e-5f);
  }
}

TEST_F(OldTapesTest, LeverKnobSitsAtItsValue) {
  struct knob_case {
    float top_set, bot_set, val, y;
  };
  // Equal settings sit mid-travel; values beyond the settings stop at the travel's ends.
  const knob_case cases[] = {{1.0f, 0.0f, 0.25f, -20.0f}, {0.3f, 0.3f, 0.3f, 0.0f},
                             {1.0f, 0.0f, 5.0f, 40.0f}, {1.0f, 0.0f, -5.0f, -40.0f}};
  for (const knob_case& c : cases) {
    SCOPED_TRACE(c.val);
    rec_.clear();
    float v = c.val;
    OLD_plot_econ(c.top_set, c.bot_set, &v, 40.0f, -40.0f, 10.0f, 0);
    ASSERT_FALSE(rec_.prims().empty());
    float y1 = 1e9f, y2 = -1e9f;
    for (const panel_vertex_struct& p : rec_.prims().back().v) {
      y1 = std::min(y1, p.y);
      y2 = std::max(y2, p.y);
    }
    EXPECT_NEAR((y1 + y2) * 0.5f - TAPE_OY, c.y, 1e-3f);
  }
}

}  // namespace
