// The tail-number plate's lettering drawn through the real GL record with the generated font:
// what the recorder says was drawn is what lands on the screen.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "panel/art_contract.h"
#include "panel/panel_gl.h"
#include "panel/panel_text.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_gl_slot.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kSlot = 7;

class TailPlateGl : public panel_gl_slot_test_class {};

TEST_F(TailPlateGl, RecordedCellsAreThePixelsOnScreen) {
  const int ref = INS_layer_ref(3, kSlot);
  const std::string font = std::string(CORVESSA_TREE) + "/Resources/bitmaps/" +
                           INS_layer_path("cockpit/supplement/tailnum.png", 3);
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, ref, FILTER_RGBA, font), ref);
  PANELT_gl_make_current(kSlot);
  ins_type = 0;
  ASSERT_EQ(tex_dx_vis[3], 424.0f);
  // The plate is unlit: palette entry 0 under full manual lighting is white.
  for (int k = 0; k < 3; ++k) col_rgb[0][k] = 1.0f;
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  ren.current_alpha = 1.0f;
  ren.night_vision_on = 0;

  for (float size : {1.0f, 1.5f}) {
    SCOPED_TRACE(size);
    PANELT_gl_clear_at(512.0f, 384.0f);
    ins_size = size;
    panel_recorder_class rec(true);
    TEXT_plot_string(-18, -7, "N1234", 0, 1);
    glFinish();
    EXPECT_TRUE(rec.faults().empty());
    EXPECT_EQ(rec.text_of(kSlot), "N1234");
    const auto cells = rec.cells_of(kSlot, 3);
    ASSERT_EQ(cells.size(), 5u);
    const int dx = static_cast<int>(std::lround(8 * size)), dy = static_cast<int>(std::lround(12 * size));
    // Each cell box holds font pixels.
    for (const panel_cell_struct& c : cells) {
      SCOPED_TRACE(c.cell);
      EXPECT_GT(PANELT_gl_lit(static_cast<int>(c.x), static_cast<int>(c.y), dx, dy), 0);
    }
    // Around the string nothing is lit.
    const int x0 = static_cast<int>(cells.front().x), y0 = static_cast<int>(cells.front().y);
    const int x1 = static_cast<int>(cells.back().x) + dx, y1 = y0 + dy;
    int stray = 0;
    for (int y = y0 - 8; y < y1 + 8; ++y)
      for (int x = x0 - 8; x < x1 + 8; ++x)
        if ((x < x0 || x >= x1 || y < y0 || y >= y1) && PANELT_gl_bright(x, y)) ++stray;
    EXPECT_EQ(stray, 0);
    GL_TEST_expect_no_error();
  }
}

}  // namespace
