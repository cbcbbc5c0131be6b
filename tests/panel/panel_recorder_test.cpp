// The panel recorder itself: it finds the drawing faults every panel test relies on it to find,
// follows the matrix stack, and puts the previous record back when it goes.
#include "tests/support/panel/panel_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Each case runs against its own recorder, so a fault left by one case cannot show up in the next.
// A faulty case must report exactly one fault, which also checks that one mistake does not set off
// a second message.
TEST(PanelRecorder, FindsDrawingFaults) {
  struct fault_case {
    const char* name;
    std::function<void(const panel_gl_struct&)> draw;
    const char* fault;  // "" for a clean pass
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<fault_case> cases = {
      {"a clean quad",
       [](const panel_gl_struct& gl) {
         gl.push_matrix();
         gl.begin(PANEL_GL_QUADS);
         for (int k = 0; k < 4; ++k) gl.vertex(float(k), 1.0f);
         gl.end();
         gl.pop_matrix();
         gl.scissors(0, 0, 10, 10);
         gl.scissors_end();
       },
       ""},
      {"a begin inside a begin",
       [](const panel_gl_struct& gl) {
         // Two begins share a single end, and that end has to close the batch: if the second begin
         // opened a level of its own, "begin without end" would be reported as well.
         gl.begin(PANEL_GL_QUADS);
         gl.begin(PANEL_GL_QUADS);
         gl.end();
       },
       "begin inside begin"},
      {"an end alone", [](const panel_gl_struct& gl) { gl.end(); }, "end without begin"},
      {"a vertex alone", [](const panel_gl_struct& gl) { gl.vertex(1, 2); }, "vertex outside begin"},
      {"a batch left open", [](const panel_gl_struct& gl) { gl.begin(PANEL_GL_QUADS); },
       "begin without end"},
      {"a pop alone", [](const panel_gl_struct& gl) { gl.pop_matrix(); }, "pop without push"},
      {"a push left", [](const panel_gl_struct& gl) { gl.push_matrix(); }, "push without pop"},
      {"the scissor left on", [](const panel_gl_struct& gl) { gl.scissors(1, 2, 3, 4); },
       "scissor left on"},
      {"a vertex not a number",
       [nan](const panel_gl_struct& gl) {
         gl.begin(PANEL_GL_QUADS);
         gl.vertex(nan, 0);
         gl.end();
       },
       "non-finite vertex"},
      {"a texture coordinate not a number",
       [nan](const panel_gl_struct& gl) {
         // The vertex itself is finite, so the fault can only come from the texture coordinate set
         // before it; both kinds share one message.
         gl.begin(PANEL_GL_QUADS);
         gl.tex_coord(0, nan);
         gl.vertex(0, 0);
         gl.end();
       },
       "non-finite vertex"},
  };
  for (const fault_case& c : cases) {
    SCOPED_TRACE(c.name);
    panel_recorder_class rec;
    // PANEL_gl() has to be called after the recorder is built, because the recorder is what it
    // then returns.
    c.draw(PANEL_gl());
    // Read while the recorder still lives. For the cases that leave something open, no later
    // drawing call exists to reveal it, so this query must already include it.
    const std::vector<std::string> faults = rec.faults();
    if (std::string(c.fault).empty()) {
      // The streamed front() is evaluated only when the expectation fails, that is when the list
      // has an element.
      EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_EQ(faults[0], c.fault);
    }
  }
}

TEST(PanelRecorder, FollowsTheMatrixStack) {
  panel_recorder_class rec;
  const panel_gl_struct& gl = PANEL_gl();
  gl.push_matrix();
  // The last transform issued acts on the vertex first: scale, then rotate, then translate.
  gl.translate(100, 50, 0);
  gl.rotate(90, 0, 0, 1);  // a quarter turn anticlockwise: +x goes to +y
  gl.scale(2, 3, 1);
  gl.begin(PANEL_GL_QUADS);
  gl.vertex(1, 0);
  gl.vertex(0, 1);
  gl.end();
  gl.pop_matrix();
  gl.begin(PANEL_GL_QUADS);
  gl.vertex(1, 0);
  gl.end();
  ASSERT_EQ(rec.prims().size(), 2u);
  const auto& v = rec.prims()[0].v;
  // (1, 0) scaled to (2, 0), turned to (0, 2), moved to (100, 52); (0, 1) -> (0, 3) -> (-3, 0).
  EXPECT_NEAR(v[0].x, 100.0f, 1e-5f);
  // The tolerance leaves room for the rounding of a quarter turn's sine and cosine in floating
  // point.
  EXPECT_NEAR(v[0].y, 52.0f, 1e-5f);
  EXPECT_NEAR(v[1].x, 97.0f, 1e-5f);
  EXPECT_NEAR(v[1].y, 50.0f, 1e-5f);
  // After the pop the identity again.
  EXPECT_FLOAT_EQ(rec.prims()[1].v[0].x, 1.0f);
  EXPECT_TRUE(rec.faults().empty());
}

TEST(PanelRecorder, InstallsItselfWhileItLives) {
  // Addresses are compared, so the test proves that the very same table returns once the inner
  // scope destroys the recorder.
  const panel_gl_struct* before = &PANEL_gl();
  {
    panel_recorder_class rec;
    EXPECT_NE(&PANEL_gl(), before);
    EXPECT_EQ(PANEL_recorder(), &rec);
  }
  EXPECT_EQ(&PANEL_gl(), before);
  EXPECT_EQ(PANEL_recorder(), nullptr);
}

TEST(PanelRecorder, TwoDimensionalQuadsCountOnTheirTexture) {
  panel_recorder_class rec;
  // The order matters: the second call passes 0 and counts under 1542 only because this one left
  // that texture bound.
  PANEL_gl().quad2d(1542, 42, 1.0f, 0, 0, 0, 0, 0, 8, 0, 1, 8, 8, 1, 1, 8, 0, 1, 0, 1, 5);
  PANEL_gl().quad2d(0, 42, 1.0f, 0, 0, 0, 0, 0, 8, 0, 1, 8, 8, 1, 1, 8, 0, 1, 0, 1, 5);
  // A quad without a texture of its own keeps the one bound.
  EXPECT_EQ(rec.quads_on(1542).size(), 2u);
  EXPECT_TRUE(rec.faults().empty());
}

}  // namespace
