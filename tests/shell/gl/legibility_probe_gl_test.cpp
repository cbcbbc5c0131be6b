// The legibility probe finds what it is for: in a frame with one text across the window's edge,
// one over another text and one over a check box, exactly those three problems. With it, the
// widgets' own captions and titles are seen to stand clear of the controls they belong to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "tests/support/gl/legibility_probe.h"
#include "tests/support/gl/shell_gl_fixture.h"

namespace legibility_probe_gl_test {

using legibility_probe::probe_class;
using legibility_probe::report_struct;

class LegibilityProbeGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    mnw.top_win = 5;
    mnw.win_x = 100.0f, mnw.win_y = 100.0f, mnw.win_dx = 400.0f, mnw.win_dy = 300.0f;
    mnw.menu_up = -1;
    mnw.mx = mnw.my = -1000.0f;
    mnw.mouse_clicked = mnw.now_dragging = 0;
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
  }
};

TEST_F(LegibilityProbeGl, ReportsEdgeTextOverlapAndFaceAndNothingElse) {
  probe_class probe;
  int off = 0;
  // Clean: a check box with its caption beside it, a button with its own caption on it.
  BTN_bool(50.0f, 250.0f, off, "|-a clean caption", 0);
  BTN_action(200.0f, 250.0f, 0, 0, "Button");
  // Across the right edge of the window.
  OGL_string(37, 370.0f, 200.0f, "runs past the edge", OGL_NO_WRAP, CHARSET_PROP);
  // Two texts on one another.
  OGL_string(37, 50.0f, 150.0f, "first", OGL_NO_WRAP, CHARSET_PROP);
  OGL_string(37, 60.0f, 152.0f, "second", OGL_NO_WRAP, CHARSET_PROP);
  // A text running onto a check box.
  BTN_bool(300.0f, 100.0f, off, "", 0);
  OGL_string(37, 280.0f, 101.0f, "onto the box", OGL_NO_WRAP, CHARSET_PROP);

  const std::vector<report_struct> r = probe.check(probe_class::window_box());
  ASSERT_EQ(r.size(), 3u) << legibility_probe::describe(r);
  EXPECT_EQ(r[0].text, "runs past the edge");
  EXPECT_NE(r[0].hits.find("window"), std::string::npos);
  EXPECT_EQ(r[1].text, "first");
  EXPECT_NE(r[1].hits.find("\"second\""), std::string::npos);
  EXPECT_EQ(r[2].text, "onto the box");
  EXPECT_NE(r[2].hits.find("check box"), std::string::npos);
  // Boxes are on the screen, with the window's origin added.
  EXPECT_GE(r[0].box.x2, 500.0f);
  EXPECT_FALSE(probe.faces().empty());
}

TEST_F(LegibilityProbeGl, SeesNumbersTheWindowDrawsItself) {
  probe_class probe;
  // A column heading drawn straight with OGL_number and a caption laid over it; another number
  // well clear of both.
  OGL_number(37, 50.0f, 150.0f, 12.5f, 4, 1, CHARSET_MONO);
  OGL_string(37, 60.0f, 151.0f, "caption", OGL_NO_WRAP, CHARSET_PROP);
  OGL_number(37, 250.0f, 50.0f, -3.25f, 3, 2, CHARSET_MONO_WIDE);
  const std::vector<report_struct> r = probe.check(probe_class::window_box());
  ASSERT_EQ(r.size(), 1u) << legibility_probe::describe(r);
  EXPECT_EQ(r[0].text, "12.5");
  EXPECT_NE(r[0].hits.find("\"caption\""), std::string::npos);
  EXPECT_EQ(probe.texts().size(), 3u);
}

// A text and a number on one line either join (pieces of one word, within a unit) or stand
// clear: a number two units after a description's last glyph reads as part of the word, three
// and more stand apart, and one that overlaps the text is reported as before. A number in the
// row below, however close, is not on the line.
TEST_F(LegibilityProbeGl, TextsOnOneLineNeedAGap) {
  float right = 0.0f;
  {
    probe_class probe;
    OGL_string(37, 50.0f, 150.0f, "beta, reverse", OGL_NO_WRAP, CHARSET_PROP);
    ASSERT_EQ(probe.texts().size(), 1u);
    right = probe.texts()[0].box.x2 - mnw.win_x;
  }
  struct gap_case {
    float gap;
    bool crowded;
  } cases[] = {{-3.0f, true}, {0.0f, false}, {1.0f, false}, {2.0f, true}, {3.0f, false}, {6.0f, false}};
  for (const gap_case& c : cases) {
    SCOPED_TRACE(c.gap);
    probe_class probe;
    OGL_string(37, 50.0f, 150.0f, "beta, reverse", OGL_NO_WRAP, CHARSET_PROP);
    OGL_number(37, right + c.gap, 150.0f, 57.0f, 2, 0, CHARSET_MONO);
    OGL_number(37, right - 4.0f, 130.0f, 58.0f, 2, 0, CHARSET_MONO);
    const std::vector<report_struct> r = probe.check(probe_class::window_box());
    ASSERT_EQ(r.size(), c.crowded ? 1u : 0u) << legibility_probe::describe(r);
    if (c.crowded) {
      EXPECT_NE(r[0].hits.find("\"57\""), std::string::npos);
    }
  }
}

// A pop-up list's captions on both sides, for lists of short and of long items, and a panel's
// title above a row of number fields laid at the panel's top (their arrows reach 16 below it).
TEST_F(LegibilityProbeGl, ListCaptionsAndPanelTitlesClearTheirControls) {
  probe_class probe;
  int sel = 0;
  float x2 = 0.0f, y2 = 0.0f;
  BTN_subwin(0.0f, 13, 10.0f, 10.0f, 380.0f, 280.0f, "A PANEL TITLE", x2, y2);
  float a = 1.5f, b = 2.5f;
  BTN_flt(170.0f, 247.0f, a, 3, 1, 0, "");
  BTN_flt(210.0f, 247.0f, b, 3, 1, 0, "");
  BTN_textlist(200.0f, 150.0f, sel, "a-bb-c", "caption|unit");
  BTN_textlist(200.0f, 100.0f, sel, "a long item-a longer item still", "caption|unit");
  const std::vector<report_struct> r = probe.check(probe_class::window_box());
  EXPECT_TRUE(r.empty()) << legibility_probe::describe(r);
  EXPECT_EQ(probe.texts().size(), 9u);
}

}  // namespace legibility_probe_gl_test
