// A NAV/COM head drawn through the real GL record with the generated art: the digits the recorder
// says were drawn are lit on the screen, and blank places stay dark.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "panel/art_contract.h"
#include "panel/avionics/radio_heads.h"
#include "panel/panel_gl.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_gl_slot.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kSlot = 11;

// The radio stack's record as well as the slot's drawing state.
class RadioHeadGl : public panel_gl_slot_test_class {
 protected:
  void SetUp() override {
    panel_gl_slot_test_class::SetUp();
    saved_nav_ = new nav_struct(nav);
  }
  void TearDown() override {
    nav = *saved_nav_;
    delete saved_nav_;
    panel_gl_slot_test_class::TearDown();
  }

 private:
  nav_struct* saved_nav_ = nullptr;
};

TEST_F(RadioHeadGl, DigitCellsAreLitAndBlankCellsDark) {
  const std::string base = "cockpit/radios/NAV COM/rad_navcom1_BC.png";
  for (int L : {0, 3}) {
    const int ref = INS_layer_ref(L, kSlot);
    const std::string path =
        std::string(CORVESSA_TREE) + "/Resources/bitmaps/" + INS_layer_path(base, L);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, ref, FILTER_RGBA, path), ref) << path;
  }
  PANELT_gl_make_current(kSlot);
  ins_type = 186;
  ins_avio = 1;
  ins_size = 1.0f;
  ASSERT_EQ(tex_dx_vis[3], 128.0f);
  // The digits are lit (entry 42, white here); the knobs and buttons unlit, black under no
  // cockpit light, so only digits can brighten the screen.
  for (int k = 0; k < 3; ++k) {
    col_rgb[42][k] = 1.0f;
    col_rgb[0][k] = 1.0f;
  }
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.0f;
  ren.current_alpha = 1.0f;
  ren.night_vision_on = 0;
  nav = nav_struct{};
  nav.nav_power[0] = nav.com_power[0] = 1;
  nav.Nfreq[0] = 11170;
  nav.NfreqSTDBY[0] = 0;  // only the point: five blank places
  nav.Cfreq[0] = 12100;
  nav.CfreqSTDBY[0] = 12100;
  mnw.menu_up = -1;
  mnw.mx = mnw.my = -5000.0f;
  mnw.mouse_clicked = mnw.now_dragging = 0;

  PANELT_gl_clear_at(512.0f, 384.0f);
  panel_recorder_class rec(true);
  update_NAV_COM_ADF(0, 1, 1, 0, 0, 1);
  glFinish();
  EXPECT_TRUE(rec.faults().empty());
  const auto cells = rec.cells_of(kSlot, 3);
  // 111.70, 121.00, 121.00 and the standby's point with five blanks.
  ASSERT_EQ(cells.size(), 24u);
  int digits = 0, blanks = 0;
  for (const panel_cell_struct& c : cells) {
    SCOPED_TRACE(testing::Message() << "cell " << c.cell << " at " << c.x << ", " << c.y);
    const int lit = PANELT_gl_lit(static_cast<int>(c.x), static_cast<int>(c.y), 8, 12);
    if (c.cell == 14) {
      EXPECT_EQ(lit, 0);
      ++blanks;
    } else {
      EXPECT_GT(lit, 0);
      ++digits;
    }
  }
  EXPECT_EQ(blanks, 5);
  EXPECT_EQ(digits, 19);
  GL_TEST_expect_no_error();
}

}  // namespace
