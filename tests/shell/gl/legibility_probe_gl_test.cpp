// The legibility probe finds what it is for: in a frame with one text across the window's edge,
// one over another text and one over a check box, exactly those three problems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace legibility_probe_gl_test
