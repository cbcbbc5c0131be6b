// The camera against GL itself: its matrices equal the ones GL builds from the same calls, it
// loads them into GL, and its projection to pixels lands where GL puts the point.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/mnw_struct.h"
#include "shell/xcam.h"
#include "tests/support/gl_fixture.h"

namespace {

// One step applied both to the camera and to GL's current matrices.
struct step_struct {
  // The enumerators are unscoped, so the case tables can write S::frustum.
  enum { frustum, ortho, identity, translate, rotate } kind;
  // The meaning follows kind: frustum and ortho use all six in glFrustum's order, translate uses
  // three, rotate takes the angle and then the axis, and identity uses none. The zero defaults let
  // the tables leave out the rest.
  double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

// glFrustum and glOrtho multiply the current matrix, so GL's projection is reset first to match a
// camera set-up that replaces it. Translate and rotate are meant to accumulate, so there neither
// side is reset.
void apply(xcam_class& cam, const step_struct& s) {
  switch (s.kind) {
    case step_struct::frustum:
      cam.SetupFrustum(s.a, s.b, s.c, s.d, s.e, s.f);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glFrustum(s.a, s.b, s.c, s.d, s.e, s.f);
      break;
    case step_struct::ortho:
      cam.SetupOrtho(s.a, s.b, s.c, s.d, s.e, s.f);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(s.a, s.b, s.c, s.d, s.e, s.f);
      break;
    case step_struct::identity:
      cam.Identity();
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      break;
    case step_struct::translate:
      cam.Translate(s.a, s.b, s.c);
      glMatrixMode(GL_MODELVIEW);
      glTranslated(s.a, s.b, s.c);
      break;
    case step_struct::rotate:
      cam.Rotate(s.a, s.b, s.c, s.d);
      glMatrixMode(GL_MODELVIEW);
      glRotated(s.a, s.b, s.c, s.d);
      break;
  }
}

// GL keeps single-precision matrices: compare relative to the element's size.
void expect_matrix_near(const double* gl, const double* cam, const char* which) {
  // The allowance grows with the element: about 0.08 for a value of 8000, and 0.00001 near zero.
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(gl[i], cam[i], 1e-5 * (1.0 + std::fabs(cam[i]))) << which << " element " << i;
}

// Leaves the model-view matrix current.
void reset_gl_matrices() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

}  // namespace

TEST(CameraGl, MatricesEqualGlsOwn) {
  using S = step_struct;
  // Order matters in these lists, since each turn or move multiplies what came before. The last
  // row covers axes that are awkward to normalise: one of zero length and one of length 1e-9.
  struct {
    const char* name;
    std::vector<step_struct> steps;
  } cases[] = {
      {"symmetric frustum", {{S::frustum, -1, 1, -1, 1, 1, 100}, {S::identity}}},
      {"off-centre frustum", {{S::frustum, -0.3, 1.7, -0.9, -0.1, 0.5, 20000}, {S::identity}}},
      {"2-D pass", {{S::ortho, 0, 1024, 0, 768, -1, 1}, {S::identity}}},
      {"2-D pass with margins and zoom",
       {{S::ortho, -85.33, 597.33, 0, 384, -1, 1}, {S::identity}}},
      {"a world view: turns then a move",
       {{S::frustum, -1, 1, -0.75, 0.75, 1, 50000},
        {S::identity},
        {S::rotate, 12.5, 1, 0, 0},
        {S::rotate, -30, 0, 0, 1},
        {S::rotate, 215, 0, 1, 0},
        {S::translate, -1200.5, -350.25, 8000}}},
      {"turns about negative and general axes",
       {{S::frustum, -1, 1, -1, 1, 1, 100},
        {S::identity},
        {S::rotate, 40, 0, 0, -1},
        {S::rotate, 70, -1, 0, 0},
        {S::rotate, 33, 0, -2, 0},
        {S::rotate, 100, 1, 2, 3},
        {S::translate, 5, -6, 7},
        {S::rotate, -61, -0.5, 0.25, 4}}},
      {"a zero axis and a tiny z axis",
       {{S::frustum, -1, 1, -1, 1, 1, 100},
        {S::identity},
        {S::rotate, 90, 0, 0, 0},
        {S::rotate, 90, 0, 0, 1e-9}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sides start each row afresh: GL's matrices are reset here and the camera is newly
    // built.
    reset_gl_matrices();
    xcam_class cam;
    for (const auto& s : c.steps) apply(cam, s);
    double gl_projection[16], gl_modelview[16];
    glGetDoublev(GL_PROJECTION_MATRIX, gl_projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, gl_modelview);
    expect_matrix_near(gl_projection, cam.mPerspective, "projection");
    expect_matrix_near(gl_modelview, cam.mModelView, "model-view");
  }
  GL_TEST_expect_no_error();
}

TEST(CameraGl, LoadsItsMatricesIntoGl) {
  // With GL at identity beforehand, the comparisons below can succeed only if the camera's loads
  // reached GL.
  reset_gl_matrices();
  xcam_class cam;
  cam.SetupFrustum(-0.5, 1, -0.4, 0.6, 2, 3000);
  cam.Rotate(20, 0, 1, 0);
  cam.Translate(1, 2, 3);
  cam.LoadPerspective();
  GLint mode = 0;
  // Each load also selects its matrix mode and leaves it selected, so after both calls the
  // model-view matrix is current.
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_PROJECTION);
  cam.LoadModelView();
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);

  double gl_projection[16], gl_modelview[16];
  glGetDoublev(GL_PROJECTION_MATRIX, gl_projection);
  glGetDoublev(GL_MODELVIEW_MATRIX, gl_modelview);
  expect_matrix_near(gl_projection, cam.mPerspective, "projection");
  expect_matrix_near(gl_modelview, cam.mModelView, "model-view");
  GL_TEST_expect_no_error();
}

// GL's feedback mode returns the window coordinates of what it would draw: the projection as GL
// itself does it, viewport included.
TEST(CameraGl, PixelsMatchGlsProjection) {
  // mnw is shared by the whole program, so both values are put back at the end.
  const float keep_scale = mnw.xy_scale, keep_off = mnw.x_off;
  mnw.xy_scale = 1.0f;  // a 1024 x 768 window: logical pixels are window pixels
  mnw.x_off = 0.0f;

  struct {
    const char* name;
    bool ortho;
    GLint viewport[4];
  } views[] = {
      {"3-D over the whole window", false, {0, 0, 1024, 768}},
      {"3-D in a rectangle off the corner", false, {100, 200, 600, 300}},
      {"2-D over the whole window", true, {0, 0, 1024, 768}},
  };
  // The points must lie inside each view after the turns and the move, because GL clips a point
  // outside it and writes nothing to the feedback buffer.
  const double points[][3] = {{0, 0, 0}, {3, -2, 10}, {-4.5, 1.25, 20}, {7, 6, 0.5}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.name);
    xcam_class cam;
    if (v.ortho) {
      cam.SetupOrtho(-10, 10, -8, 8, -100, 100);
    } else {
      // Height over width, so the frustum has the viewport's shape: 768 / 1024 = 0.75 for the
      // window and 300 / 600 = 0.5 for the rectangle.
      const double aspect = double(v.viewport[3]) / v.viewport[2];
      cam.SetupFrustum(-1, 1, -aspect, aspect, 1, 1000);
    }
    cam.Rotate(15, 0, 1, 0);
    cam.Rotate(-10, 1, 0, 0);
    cam.Translate(-1, 2, -30);
    // The viewport must be set before both projections: GL's feedback includes it, and mtr_to_pix
    // is expected to land on the same pixel without being passed it.
    glViewport(v.viewport[0], v.viewport[1], v.viewport[2], v.viewport[3]);
    cam.LoadPerspective();
    cam.LoadModelView();

    GLfloat feedback[64];
    // GL needs the buffer before it enters feedback mode. In GL_2D each point takes three values,
    // a token, x and y, so four points fill 12 of the 64.
    glFeedbackBuffer(64, GL_2D, feedback);
    glRenderMode(GL_FEEDBACK);
    glBegin(GL_POINTS);
    for (const auto& p : points) glVertex3d(p[0], p[1], p[2]);
    glEnd();
    // Leaving feedback mode returns the number of values written, or a negative number if the
    // buffer was too small.
    const GLint used = glRenderMode(GL_RENDER);
    ASSERT_EQ(used, 3 * 4) << "every point is in view and comes back";

    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(feedback[3 * i], GLfloat(GL_POINT_TOKEN));
      double in[3] = {points[i][0], points[i][1], points[i][2]};
      double out[2];
      cam.mtr_to_pix(in, out);
      // Point i starts at 3 x i with its token; for i = 2 that is index 6, with x at 7 and y at 8.
      EXPECT_NEAR(out[0], feedback[3 * i + 1], 0.01);
      EXPECT_NEAR(out[1], feedback[3 * i + 2], 0.01);
    }
  }

  // A point on the eye plane has no perspective division but still gets a finite answer.
  xcam_class cam;
  cam.SetupFrustum(-1, 1, -0.75, 0.75, 1, 1000);
  glViewport(0, 0, 1024, 768);
  // The point has z = 0, so the frustum gives it w = 0 and a plain division would be infinite.
  // Starting from NAN makes an output that was never written fail too.
  double in[3] = {3, 0, 0}, out[2] = {NAN, NAN};
  cam.mtr_to_pix(in, out);
  EXPECT_TRUE(std::isfinite(out[0]));
  EXPECT_TRUE(std::isfinite(out[1]));

  mnw.xy_scale = keep_scale;
  mnw.x_off = keep_off;
  reset_gl_matrices();
  GL_TEST_expect_no_error();
}
