// The audio panels, the marker lamps and the transponder heads: selections, pictures, the code's
// digits and the reply light.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "tests/panel/avionics/radio_fixture.h"

namespace {

class AudioXpndrTest : public radio_test {
 protected:
  std::vector<const panel_prim_struct*> light_quads() const {
    std::vector<const panel_prim_struct*> out;
    for (const panel_prim_struct& p : rec_.prims())
      if (p.from_quad2d) out.push_back(&p);
    return out;
  }
};

// Type 173's two rows of buttons overlap in y -2..2: one click there applies both rows in table
// order.
TEST_F(AudioXpndrTest, OverlappingAudioButtonsApplyInTableOrder) {
  struct band_case {
    const char* name;
    float x;
    int sel;
    int marker;
  };
  const band_case cases[] = {
      {"COM column: the upper row wins", -17, 11, 1},
      {"NAV column: the lower row wins", 10, 1, 1},
      {"ADF column: the lower row wins", 37, 3, 1},
      {"last column: DME selected and marker audio toggled", 64, 5, 0},
  };
  for (const band_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.audio_sel = 10;
    nav.marker_aud = 1;
    use(173);
    click_at(c.x, 0);
    frame();
    EXPECT_EQ(nav.audio_sel, c.sel);
    EXPECT_EQ(nav.marker_aud, c.marker);
  }
}

TEST_F(AudioXpndrTest, SelectionLightsFollowTheGlobalSelectionAndPower) {
  nav.audio_sel = 0;
  nav.marker_aud = 1;
  use(173);
  click_at(-17, -6);  // COM1
  frame();
  EXPECT_EQ(nav.audio_sel, 10);
  EXPECT_EQ(frames_at(0, -17, -6), std::vector<int>{1});
  EXPECT_EQ(frames_at(0, 10, 6), std::vector<int>{4});
  EXPECT_EQ(frames_at(0, -51, -6), std::vector<int>{19});  // the power light
  // The other audio panel lights the same button.
  use(174);
  away();
  frame();
  EXPECT_EQ(frames_at(0, -78, 2), std::vector<int>{1});
  EXPECT_EQ(frames_at(0, -56, 2), std::vector<int>{2});
  // Without power a click still selects; the lights go dark until power returns.
  use(174, 0);
  click_at(-12, 2);  // NAV2
  frame();
  EXPECT_EQ(nav.audio_sel, 1);
  EXPECT_EQ(frames_at(0, -12, 2), std::vector<int>{6});
  EXPECT_EQ(frames_at(0, 76, 2), std::vector<int>{14});
  use(174, 1);
  away();
  frame();
  EXPECT_EQ(frames_at(0, -12, 2), std::vector<int>{7});
  EXPECT_EQ(frames_at(0, 76, 2), std::vector<int>{15});
  use(173, 0);
  frame();
  EXPECT_EQ(frames_at(0, -51, -6), std::vector<int>{18});
}

TEST_F(AudioXpndrTest, VolAndAllToggleTheirPictureWithOrWithoutPower) {
  for (int avio : {0, 1}) {
    SCOPED_TRACE(avio);
    use(173, avio);
    click_at(-61, -4);
    frame();
    EXPECT_EQ(frames_at(0, -61, -4), std::vector<int>{17});
    click_at(-37, 0);
    frame();
    EXPECT_EQ(frames_at(0, -37, 0), std::vector<int>{21});
    click_at(-61, -4);
    frame();
    EXPECT_EQ(frames_at(0, -61, -4), std::vector<int>{16});
    click_at(-37, 0);
    frame();
    EXPECT_EQ(frames_at(0, -37, 0), std::vector<int>{20});
    EXPECT_EQ(nav.audio_sel, 0);
  }
}

TEST_F(AudioXpndrTest, MarkerLampsFollowTheirFlagsWithoutPowerTest) {
  nav.OM_lit = 1;
  nav.MM_lit = 0;
  nav.IM_lit = 1;
  use(176, 0);
  frame();
  EXPECT_EQ(frames_at(1, -11, 0), std::vector<int>{0});
  EXPECT_TRUE(frames_at(1, 0, 0).empty());
  EXPECT_EQ(frames_at(1, 11, 0), std::vector<int>{2});
  EXPECT_EQ(rec_.frames_of(kSlot, 1).size(), 2u);
}

// Each code digit is drawn as a number of its own: a zero takes the leading-zero cell.
TEST_F(AudioXpndrTest, TransponderDigitsAndKnobs) {
  *FM_settings().tran_mode = 3;
  nav.transponder = 1200;
  use(200);
  frame();
  EXPECT_EQ(digit_at(-38, 10), '1');
  EXPECT_EQ(digit_at(-15, 10), '2');
  EXPECT_EQ(digit_at(8, 10), ' ');
  EXPECT_EQ(digit_at(31, 10), ' ');
  EXPECT_EQ(frames_at(0, 62, -2), std::vector<int>{2});  // mode 3 at mode 2's position

  // The third knob up from 1270: the tens wrap 7 -> 0 without carry; shown from the next frame.
  nav.transponder = 1270;
  click_at(12, -8);
  frame();
  EXPECT_EQ(nav.transponder, 1200);
  EXPECT_EQ(digit_at(8, 10), '7');
  away();
  frame();
  EXPECT_EQ(digit_at(8, 10), ' ');

  // 201's double knob: the ring picks the digit, the inner knob changes it.
  use(201);
  click_at(26, -11);  // ring up: the hundreds
  frame();
  click_at(18, -19);  // inner up
  frame();
  EXPECT_EQ(nav.transponder, 1300);
  away();
  frame();
  EXPECT_EQ(digit_at(-15, 15), '_');
}

TEST_F(AudioXpndrTest, TransponderKeypads) {
  *FM_settings().tran_mode = 3;
  nav.transponder = 1200;
  use(202);
  const struct {
    float x, y;
  } k7{-30, -19}, k0{-16, -19}, clr{-2, -19}, k4{-30, -4};
  for (auto key : {k7, k7, k0, k0}) {
    click_at(key.x, key.y);
    frame();
  }
  EXPECT_EQ(nav.transponder, 7700);
  for (auto key : {clr, k4}) {
    click_at(key.x, key.y);
    frame();
  }
  EXPECT_EQ(nav.transponder, 4700);
  EXPECT_EQ(digit_at(27, 12), '4');
  EXPECT_EQ(digit_at(35, 12), '7');

  // A five-digit code set elsewhere keeps its last four digits on the first powered frame with a
  // mode above 0, and not before.
  nav.transponder = 12345;
  *FM_settings().tran_mode = 0;
  use(203);
  away();
  frame();
  EXPECT_EQ(nav.transponder, 12345);
  *FM_settings().tran_mode = 1;
  frame();
  EXPECT_EQ(nav.transponder, 2345);
}

TEST_F(AudioXpndrTest, ModeKnobIdentAndReplyLight) {
  const fm_settings_struct& s = FM_settings();
  // 201 turned past ALT reaches test: the ALT picture, the light held on.
  *s.tran_mode = 3;
  *s.tran_wink_time_left = 0.0f;
  use(201);
  click_at(-16, -17);
  frame();
  EXPECT_EQ(*s.tran_mode, 4);
  EXPECT_EQ(frames_at(0, -19, -20), std::vector<int>{3});
  EXPECT_FLOAT_EQ(*s.tran_wink_time_left, 1.0f);

  // The reply light: the left half of layer 1, an 8-pixel square at the light, its brightness
  // limited to 0..1; none at 0.01 or below or when not a number.
  struct light_case {
    float alpha;
    int quads;
    float drawn;
  };
  const light_case lights[] = {{0.5f, 1, 0.5f},
                               {0.01f, 0, 0.0f},
                               {2.0f, 1, 1.0f},
                               {std::numeric_limits<float>::quiet_NaN(), 0, 0.0f}};
  use(200);
  *s.tran_mode = 3;
  away();
  for (const light_case& c : lights) {
    SCOPED_TRACE(c.alpha);
    *s.tran_alpha = c.alpha;
    frame();
    const auto quads = light_quads();
    ASSERT_EQ(static_cast<int>(quads.size()), c.quads);
    if (c.quads == 0) continue;
    const panel_prim_struct& q = *quads[0];
    EXPECT_EQ(q.ref, INS_layer_ref(1, kSlot));
    EXPECT_FLOAT_EQ(q.alpha, c.drawn);
    float x_lo = 1e9f, x_hi = -1e9f, s_hi = 0.0f;
    for (const panel_vertex_struct& v : q.v) {
      x_lo = std::fmin(x_lo, v.x);
      x_hi = std::fmax(x_hi, v.x);
      s_hi = std::fmax(s_hi, v.s);
    }
    // From the slot's origin, which the 2-D quad adds when it draws.
    EXPECT_FLOAT_EQ(x_lo, -66 - 4);
    EXPECT_FLOAT_EQ(x_hi, -66 + 4);
    EXPECT_FLOAT_EQ(s_hi, 0.5f);
  }

  // The ident command works in every state, the power off and no slot current.
  *s.tran_ID = 0;
  *s.tran_wink_time_left = 0.0f;
  ins_type = -1;
  ins_avio = 0;
  update_XPNDR(1);
  EXPECT_FLOAT_EQ(*s.tran_wink_time_left, 5.0f);
  EXPECT_EQ(*s.tran_ID, 1);
  // The ident button of an unpowered head too, in every frame it is held.
  *s.tran_ID = 0;
  *s.tran_wink_time_left = 0.0f;
  use(200, 0);
  hold_at(-68, 8);
  frame();
  EXPECT_EQ(*s.tran_ID, 1);
  EXPECT_FLOAT_EQ(*s.tran_wink_time_left, 5.0f);
  EXPECT_TRUE(rec_.cells_of(kSlot, 3).empty());
  EXPECT_TRUE(light_quads().empty());
}

}  // namespace
