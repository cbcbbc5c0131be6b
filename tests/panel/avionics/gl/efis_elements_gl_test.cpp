// The glass flight-display elements on GL from the generated art: a column of tapes, the glass
// HSI, the trend, readouts and the flap and gear pictures drawn at a fixed state, the speed
// tape's drums showing in their window.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "panel/avionics/efis_elements.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_gl_art.h"
#include "tests/support/panel/panel_gl_slot.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

struct ee_slot_struct {
  int type;
  float x, y;
};
// The column a glass cockpit carries: speed tape, altitude tape, full-rose HSI, trend, readouts,
// flap and gear pictures.
constexpr ee_slot_struct kEeColumn[] = {{235, 150, 400}, {243, 420, 400}, {246, 700, 400},
                                        {247, 260, 400}, {249, 150, 150}, {252, 420, 150},
                                        {263, 700, 150}, {264, 880, 150}};
constexpr int kEeSlots = static_cast<int>(sizeof kEeColumn / sizeof kEeColumn[0]);
// The speed and altitude tapes' scroll entries.
constexpr int kEeAltEntry = 10, kEeAsiEntry = 11;

class EfisElementsGl : public panel_gl_slot_test_class {
 protected:
  void SetUp() override {
    panel_gl_slot_test_class::SetUp();
    flt_saved_ = flt[0];
    nav_saved_ = nav;
    power_ = ins_avio;
    std::memcpy(scroll_saved_[0], s_lft_scroll, sizeof scroll_saved_[0]);
    std::memcpy(scroll_saved_[1], s_rgt_scroll, sizeof scroll_saved_[1]);
    std::memcpy(scroll_saved_[2], t_bot_scroll, sizeof scroll_saved_[2]);
    std::memcpy(scroll_saved_[3], t_top_scroll, sizeof scroll_saved_[3]);
    for (int k = 0; k < 3; ++k) col_rgb[0][k] = col_rgb[42][k] = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    // The elements draw in the lit colour, which follows the instrument brightness knob.
    brightness_ = ren.ins_brt;
    ren.ins_brt = 1.0f;
    ins_size = 1.0f;
    ins_avio = 1;
    std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    mnw.menu_up = -1;
    PANELT_mouse(-5000.0f, -5000.0f, 0, 0, 0);
    // The drums side by side, ten pixels each, the strip's 14 cells of 12 from the bottom.
    for (int en : {kEeAltEntry, kEeAsiEntry})
      for (int row = 0; row < 4; ++row) {
        s_lft_scroll[en][row] = 10.0f * row;
        s_rgt_scroll[en][row] = 10.0f * (row + 1);
        t_bot_scroll[en][row] = 0.0f;
        t_top_scroll[en][row] = 168.0f;
      }
    std::vector<panelt_slot_struct> slots;
    for (const ee_slot_struct& s : kEeColumn) slots.push_back({s.type, s.x, s.y});
    PANELT_aircraft(slots);
    for (int n = 0; n < kEeSlots; ++n)
      for (int L = 0; L < 4; ++L) {
        if (INS_art(kEeColumn[n].type).layer[L].kind != ART_NONE) {
          ASSERT_TRUE(PANELT_gl_load_art(n, kEeColumn[n].type, L));
        }
      }
  }
  void TearDown() override {
    flt[0] = flt_saved_;
    nav = nav_saved_;
    ins_avio = power_;
    ren.ins_brt = brightness_;
    std::memcpy(s_lft_scroll, scroll_saved_[0], sizeof scroll_saved_[0]);
    std::memcpy(s_rgt_scroll, scroll_saved_[1], sizeof scroll_saved_[1]);
    std::memcpy(t_bot_scroll, scroll_saved_[2], sizeof scroll_saved_[2]);
    std::memcpy(t_top_scroll, scroll_saved_[3], sizeof scroll_saved_[3]);
    PANELT_aircraft({});
    panel_gl_slot_test_class::TearDown();
  }

 private:
  flt_struct flt_saved_;
  nav_struct nav_saved_{};
  int power_ = 0;
  float brightness_ = 0.0f;
  float scroll_saved_[4][INS_SCROLL_ENTRIES][INS_SCROLL_ROWS] = {};
};

TEST_F(EfisElementsGl, ColumnDrawsAndTheSpeedTapeShowsItsDrums) {
  for (int e = 0; e < 4; ++e) {
    flt[0].ind_v_kts[e] = 140.0f;
    flt[0].ind_h_ft[e] = 2500.0f;
    flt[0].ind_psi_mag[e] = 60.0f;
  }
  nav.nav_type[0] = 4;
  PANELT_gl_clear_2d();
  panel_recorder_class rec(true);
  for (int n = 0; n < kEeSlots; ++n) {
    PANELT_gl_select(n, kEeColumn[n].type, kEeColumn[n].x, kEeColumn[n].y);
    update_EFIS_element();
  }
  glFinish();
  EXPECT_TRUE(rec.faults().empty());
  GL_TEST_expect_no_error();
  // The speed tape's three drums stand 9 pixels left of its centre, 30 pixels wide, in a window
  // 24 pixels high: 140 shows white digits there.
  const ee_slot_struct& asi = kEeColumn[0];
  const panelt_gl_box_struct window = {static_cast<int>(asi.x) - 24, static_cast<int>(asi.y) - 10,
                                       static_cast<int>(asi.x) + 6, static_cast<int>(asi.y) + 10};
  EXPECT_GT(PANELT_gl_lit(window.x0, window.y0, window.x1 - window.x0, window.y1 - window.y0), 20);
  // The full-rose HSI's card is drawn about its centre.
  const ee_slot_struct& hsi = kEeColumn[2];
  EXPECT_GT(PANELT_gl_inked({static_cast<int>(hsi.x) - 60, static_cast<int>(hsi.y) - 60,
                             static_cast<int>(hsi.x) + 60, static_cast<int>(hsi.y) + 60}),
            1000);
}

}  // namespace
