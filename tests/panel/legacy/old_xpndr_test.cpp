// The legacy transponder heads: code entry by knobs and keypads, the mode knob, IDENT and the
// reply light, driven by the mouse and read back from nav, the settings and the recorder.
#include "panel/legacy/old_xpndr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "tests/panel/legacy/old_radio_fixture.h"

namespace {

class OldXpndrTest : public old_radio_test {
 protected:
  static const fm_settings_struct& stg() { return FM_settings(); }
  void frame(float x, float y) {
    click_at(x, y);
    OLD_update_xpndr(0);
  }
  // The 2-D quads drawn (the reply light is the only one of these heads).
  std::vector<const panel_prim_struct*> lights() const {
    std::vector<const panel_prim_struct*> out;
    for (const panel_prim_struct& p : rec_.prims())
      if (p.from_quad2d) out.push_back(&p);
    return out;
  }
};

TEST_F(OldXpndrTest, KeypadsFillTheDigitsInTurn) {
  struct key_case {
    int type;
    std::vector<std::pair<float, float>> presses;
    int start, want;
  };
  // 202: columns -30, -16, -2 and rows 11, -4, -19; 203: columns -41, -27, -13 and rows 10, 0, -10.
  const key_case cases[] = {
      {202, {{-30, 11}, {-16, 11}, {-16, -19}, {-16, -19}}, 7777, 1200},
      {203, {{-41, 10}, {-27, 10}, {-27, -10}, {-27, -10}}, 7777, 1200},
      // A fifth key overwrites the thousands again.
      {202, {{-30, 11}, {-16, 11}, {-16, -19}, {-16, -19}, {-2, -4}}, 7777, 6200},
      // The ninth key goes back to the first digit without changing the code.
      {202, {{-30, 11}, {-2, -19}, {-2, 11}}, 7777, 3777},
      // A shared edge presses both keys: 1 and 2 on 202's row, 1 and 4 on 203's column.
      {202, {{-23, 11}}, 7777, 1277},
      {203, {{-41, 5}}, 7777, 1477},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " -> " + std::to_string(c.want));
    reset_statics();
    use(c.type);
    *stg().tran_mode = 1;
    nav.transponder = c.start;
    for (const auto& p : c.presses) frame(p.first, p.second);
    EXPECT_EQ(nav.transponder, c.want);
  }
  // After four keys the next one is the thousands again.
  reset_statics();
  use(203);
  *stg().tran_mode = 2;
  for (int k = 0; k < 4; ++k) frame(-13, 10);  // key 3
  frame(-41, 10);
  EXPECT_EQ(nav.transponder, 1333);
}

TEST_F(OldXpndrTest, KnobHeadsStepDigitsWithinOctal) {
  // Type 200 folds every digit into 0..7 and keeps four digits whenever it has power and a mode.
  struct fold_case {
    int code, want;
  };
  for (const fold_case& c : {fold_case{8989, 101}, fold_case{12345, 2345}, fold_case{1200, 1200}}) {
    SCOPED_TRACE(c.code);
    use(200);
    *stg().tran_mode = 3;
    nav.transponder = c.code;
    away();
    OLD_update_xpndr(0);
    EXPECT_EQ(nav.transponder, c.want);
  }
  // Its knob under the hundreds, raised.
  use(200);
  *stg().tran_mode = 3;
  nav.transponder = 1700;
  frame(-14 + 3, -11 + 3);
  EXPECT_EQ(nav.transponder, 1000);

  // Type 201: the ring picks the digit (0 down to 3, 3 up to 0), the inner knob steps it.
  struct knob_case {
    const char* what;
    std::vector<std::pair<float, float>> presses;  // from the knob centre (16, -21)
    int start, want;
  };
  const knob_case cases[] = {
      {"inner up 7 -> 0", {{2, 2}}, 7000, 0},
      {"inner down 0 -> 7", {{-2, -2}}, 0, 7000},
      {"ring down picks the units", {{-10, -10}, {2, 2}}, 1200, 1201},
      {"ring down then up is the thousands", {{-10, -10}, {10, 10}, {2, 2}}, 1200, 2200},
      {"ring up twice: the tens", {{10, 10}, {10, 10}, {-2, -2}}, 1234, 1224},
  };
  for (const knob_case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_statics();
    use(201);
    *stg().tran_mode = 1;
    nav.transponder = c.start;
    for (const auto& p : c.presses) frame(16 + p.first, -21 + p.second);
    EXPECT_EQ(nav.transponder, c.want);
  }
}

TEST_F(OldXpndrTest, ModeKnobIdentAndPower) {
  struct mode_case {
    int type, from, power;
    float dx, dy;
    int want;
  };
  // Mode knobs at (62, -2), (-19, -20), (50, -17), (27, -5).
  const mode_case cases[] = {
      {200, 0, 1, -3, -3, 0}, {200, 4, 1, 3, 3, 4}, {202, 2, 1, 3, 3, 3},
      {203, 2, 1, -3, -3, 1}, {201, 0, 0, 3, 3, 1},  // turns without power too
      {200, 9, 1, 40, 40, 4},  // a stored value outside 0..4 comes back without a click
  };
  for (const mode_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " from " + std::to_string(c.from));
    const float kx[4] = {62, -19, 50, 27}, ky[4] = {-2, -20, -17, -5};
    use(c.type, c.power);
    *stg().tran_mode = c.from;
    frame(kx[c.type - 200] + c.dx, ky[c.type - 200] + c.dy);
    EXPECT_EQ(*stg().tran_mode, c.want);
  }

  // Without power, or in mode 0, IDENT still works but the code and the light do not.
  struct ident_case {
    int type, power, mode;
    float x, y;
  };
  const ident_case idents[] = {{200, 0, 2, -68, 8}, {201, 1, 0, -3, -12}, {202, 0, 0, 17, -15},
                               {203, 1, 0, 4, -9}};
  for (const ident_case& c : idents) {
    SCOPED_TRACE(c.type);
    use(c.type, c.power);
    *stg().tran_mode = c.mode;
    *stg().tran_ID = 0;
    *stg().tran_wink_time_left = 0.0f;
    *stg().tran_alpha = 1.0f;
    nav.transponder = 7777;
    rec_.clear();
    ort_strings().clear();
    frame(c.x, c.y);
    EXPECT_FLOAT_EQ(*stg().tran_wink_time_left, 5.0f);
    EXPECT_EQ(*stg().tran_ID, 1);
    EXPECT_TRUE(lights().empty());
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(nav.transponder, 7777);
  }
}

TEST_F(OldXpndrTest, ReplyLightIsAFixedSquareAtItsBrightness) {
  struct light_case {
    float alpha;
    bool drawn;
  };
  for (const light_case& c : {light_case{0.01f, false}, light_case{0.011f, true},
                              light_case{0.6f, true}, light_case{0.0f, false}}) {
    SCOPED_TRACE(c.alpha);
    use(202);
    ins_size = 2.0f;
    *stg().tran_mode = 1;
    *stg().tran_alpha = c.alpha;
    rec_.clear();
    away();
    OLD_update_xpndr(0);
    const std::vector<const panel_prim_struct*> l = lights();
    ASSERT_EQ(l.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    EXPECT_FLOAT_EQ(l[0]->alpha, c.alpha);
    float x1 = 1e9f, x2 = -1e9f, y1 = 1e9f, y2 = -1e9f, s1 = 9, t1 = 9;
    for (const panel_vertex_struct& v : l[0]->v) {
      x1 = std::min(x1, v.x), x2 = std::max(x2, v.x);
      y1 = std::min(y1, v.y), y2 = std::max(y2, v.y);
      s1 = std::min(s1, v.s), t1 = std::min(t1, v.t);
    }
    // Centre (-16, 21) scaled by 2 from the origin (the 2-D quad adds the origin), 8 units
    // square whatever the size; the cut at (160, 325).
    EXPECT_FLOAT_EQ((x1 + x2) / 2, -32.0f);
    EXPECT_FLOAT_EQ((y1 + y2) / 2, 42.0f);
    EXPECT_FLOAT_EQ(x2 - x1, 8.0f);
    EXPECT_FLOAT_EQ(y2 - y1, 8.0f);
    EXPECT_FLOAT_EQ(s1 * 512, 160.0f);
    EXPECT_FLOAT_EQ(t1 * 512, 325.0f);
  }
}

TEST_F(OldXpndrTest, KnobDigitIsMarkedUnderTheCode) {
  use(201);
  *stg().tran_mode = 1;
  nav.transponder = 1234;
  frame(16 - 10, -21 - 10);  // ring down: the units
  ort_strings().clear();
  away();
  OLD_update_xpndr(0);
  EXPECT_EQ(text_at(5, 15), "_");
}

}  // namespace
