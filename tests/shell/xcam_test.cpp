// Matrices and the camera without a GL context: inversion, rotation, projections, the frustum's
// side planes, the eye position, projection to logical pixels and the sphere test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shell/matrix.h"
#include "shell/xcam.h"

namespace {

// m x (x, y, z, w), the result's first three components.
struct vec3_struct {
  double x, y, z;
};

vec3_struct transform(const double* m, double x, double y, double z, double w = 1.0) {
  double v[4] = {x, y, z, w};
  applyMatrixVec(v, m);
  return {v[0], v[1], v[2]};
}

// Normalised device coordinates of an eye-space point under a projection.
vec3_struct project(const double* m, double x, double y, double z) {
  double v[4] = {x, y, z, 1.0};
  applyMatrixVec(v, m);
  return {v[0] / v[3], v[1] / v[3], v[2] / v[3]};
}

void expect_vec_near(const vec3_struct& got, const vec3_struct& want, double tol) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

double dot(const double* n, double x, double y, double z) { return n[0] * x + n[1] * y + n[2] * z; }

// Column-major from rows written as they read.
void from_rows(double* m, const double (&rows)[4][4]) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[c * 4 + r] = rows[r][c];
}

}  // namespace

TEST(Matrix, MultiplyIsRowsTimesColumns) {
  // Translation by (1, 2, 3) after a scale by 2: a point goes through the scale first.
  double scale[16], translate[16], both[16];
  from_rows(scale, {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}});
  from_rows(translate, {{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}, {0, 0, 0, 1}});
  multMatrices(both, translate, scale);
  expect_vec_near(transform(both, 1, 1, 1), {3, 4, 5}, 0);
  multMatrices(both, scale, translate);
  expect_vec_near(transform(both, 1, 1, 1), {4, 6, 8}, 0);

  // applyTranslation is a multiplication on the right by a translation.
  copyMatrix(both, scale);
  applyTranslation(both, 1, 2, 3);
  expect_vec_near(transform(both, 0, 0, 0), {2, 4, 6}, 0);
}

TEST(Matrix, InvertIdentityAndSingular) {
  double out[16];
  for (double& v : out) v = 7.0;
  ASSERT_EQ(invertMatrix(out, gIdentity), 1);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], gIdentity[i]) << i;

  struct {
    const char* name;
    double rows[4][4];
  } singular[] = {
      {"zero row", {{1, 2, 3, 4}, {0, 0, 0, 0}, {5, 6, 7, 8}, {0, 0, 0, 1}}},
      {"zero column", {{1, 0, 3, 4}, {2, 0, 7, 1}, {5, 0, 7, 8}, {0, 0, 0, 1}}},
      {"two equal rows", {{1, 2, 3, 4}, {4, 1, 2, 3}, {1, 2, 3, 4}, {0, 1, 0, 1}}},
      // Small integers that eliminate exactly: the zero pivot is an exact zero.
      {"last row a sum of two others", {{1, 2, 0, 1}, {0, 1, 3, 2}, {0, 0, 1, 1}, {1, 3, 3, 3}}},
      {"all zero", {}},
  };
  for (const auto& c : singular) {
    SCOPED_TRACE(c.name);
    double m[16];
    from_rows(m, c.rows);
    for (double& v : out) v = 7.0;
    EXPECT_EQ(invertMatrix(out, m), 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], 7.0) << i;
  }
}

TEST(Matrix, InvertGivesTheInverse) {
  // Rows 1 and 3 share the largest column-0 magnitude. Pivoting on row 1 (the upper of the tie)
  // keeps every step in exact binary fractions, so the inverse comes out exact; pivoting on
  // row 3 would round it.
  double tie[16];
  from_rows(tie, {{0, -2, -1, -2}, {3, 1, 2, 2}, {-1, 1, 2, -2}, {-3, 3, 2, 0}});
  double tie_inverse[16];
  from_rows(tie_inverse, {{-2, -0.75, 1.25, -1.5},
                          {-4, -1.75, 2.25, -2.5},
                          {3, 1.5, -1.5, 2},
                          {2, 1, -1.5, 1.5}});
  double out[16];
  ASSERT_EQ(invertMatrix(out, tie), 1);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], tie_inverse[i]) << i;

  // A translation's inverse is the opposite translation.
  double move[16];
  setIdentityMatrix(move);
  applyTranslation(move, 10, -4, 2.5);
  ASSERT_EQ(invertMatrix(out, move), 1);
  expect_vec_near(transform(out, 0, 0, 0), {-10, 4, -2.5}, 0);

  // A well-conditioned general matrix, with no zeros to make it easy: M x inverse = I.
  double general[16], product[16];
  from_rows(general, {{4, 1, -2, 0.5}, {1, 5, 1, -1}, {-2, 1, 6, 2}, {0.5, -1, 2, 7}});
  ASSERT_EQ(invertMatrix(out, general), 1);
  multMatrices(product, general, out);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], gIdentity[i], 1e-12) << i;
  multMatrices(product, out, general);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], gIdentity[i], 1e-12) << i;
}

TEST(Matrix, Rotation) {
  const double s = std::sqrt(0.5);
  struct {
    const char* name;
    double angle, ax, ay, az;
    vec3_struct in, want;
  } cases[] = {
      {"90 about +z turns x to y", 90, 0, 0, 1, {1, 0, 0}, {0, 1, 0}},
      {"a tiny z axis still turns about z", 90, 0, 0, 1e-9, {1, 0, 0}, {0, 1, 0}},
      {"90 about -z turns x to -y", 90, 0, 0, -1, {1, 0, 0}, {0, -1, 0}},
      {"-90 about a long z axis", -90, 0, 0, 5, {1, 0, 0}, {0, -1, 0}},
      {"90 about +x turns y to z", 90, 1, 0, 0, {0, 1, 0}, {0, 0, 1}},
      {"90 about -x turns y to -z", 90, -2, 0, 0, {0, 1, 0}, {0, 0, -1}},
      {"90 about +y turns z to x", 90, 0, 1, 0, {0, 0, 1}, {1, 0, 0}},
      {"90 about -y turns z to -x", 90, 0, -3, 0, {0, 0, 1}, {-1, 0, 0}},
      {"90 about +z turns y to -x", 90, 0, 0, 1, {0, 1, 0}, {-1, 0, 0}},
      {"90 about -z turns y to x", 90, 0, 0, -1, {0, 1, 0}, {1, 0, 0}},
      {"90 about +x turns z to -y", 90, 1, 0, 0, {0, 0, 1}, {0, -1, 0}},
      {"90 about -x turns z to y", 90, -1, 0, 0, {0, 0, 1}, {0, 1, 0}},
      {"90 about +y turns x to -z", 90, 0, 1, 0, {1, 0, 0}, {0, 0, -1}},
      {"90 about -y turns x to z", 90, 0, -1, 0, {1, 0, 0}, {0, 0, 1}},
      {"45 about +z", 45, 0, 0, 1, {1, 0, 0}, {s, s, 0}},
      {"120 about the diagonal cycles the axes", 120, 1, 1, 1, {1, 0, 0}, {0, 1, 0}},
      {"the diagonal's length does not count", 120, 2, 2, 2, {0, 1, 0}, {0, 0, 1}},
      {"180 about (1, 1, 0) swaps x and y", 180, 1, 1, 0, {1, 0, 0}, {0, 1, 0}},
      {"the axis itself stays", 73, 1, -2, 0.5, {2, -4, 1}, {2, -4, 1}},
      {"zero axis gives the identity", 90, 0, 0, 0, {1, 2, 3}, {1, 2, 3}},
      {"an axis too short gives the identity", 90, 0.00001, 0.00001, 0, {1, 2, 3}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double m[16];
    for (double& v : m) v = 99.0;
    buildRotation(m, c.angle, c.ax, c.ay, c.az);
    expect_vec_near(transform(m, c.in.x, c.in.y, c.in.z), c.want, 1e-12);
    // A rotation keeps w and moves no origin.
    EXPECT_EQ(m[3], 0.0);
    EXPECT_EQ(m[7], 0.0);
    EXPECT_EQ(m[11], 0.0);
    EXPECT_EQ(m[12], 0.0);
    EXPECT_EQ(m[13], 0.0);
    EXPECT_EQ(m[14], 0.0);
    EXPECT_EQ(m[15], 1.0);
  }
}

TEST(Matrix, Vectors) {
  double v[3];
  vec3_assign(v, 3, 0, -4);
  vec3_normalize(v);
  EXPECT_DOUBLE_EQ(v[0], 0.6);
  EXPECT_DOUBLE_EQ(v[2], -0.8);
  vec3_assign(v, 0, 0, 0);
  vec3_normalize(v);
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_EQ(v[2], 0.0);

  const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  double z[3];
  vec3_cross(z, x, y);
  EXPECT_EQ(z[0], 0.0);
  EXPECT_EQ(z[1], 0.0);
  EXPECT_EQ(z[2], 1.0);
  double a[3] = {1, 2, 3};
  const double b[3] = {4, 5, 6};
  vec3_cross(a, a, b);  // the result may overwrite an input
  EXPECT_EQ(a[0], -3.0);
  EXPECT_EQ(a[1], 6.0);
  EXPECT_EQ(a[2], -3.0);
}

// The defining property of both projections: the view volume's corners land on the corners of
// the unit cube, near at depth -1 and far at +1.
TEST(Matrix, ProjectionsMapTheVolumeToTheUnitCube) {
  struct {
    const char* name;
    double l, r, b, t, n, f;
  } volumes[] = {
      {"symmetric", -1, 1, -1, 1, 1, 100},
      {"wide and off-centre", -0.5, 2, -0.25, 0.75, 0.5, 2000},
      {"entirely right of and below the axis", 0.2, 1.2, -0.9, -0.1, 2, 40},
  };
  for (const auto& v : volumes) {
    SCOPED_TRACE(v.name);
    double frustum[16], ortho[16];
    buildFrustumMatrix(frustum, v.l, v.r, v.b, v.t, v.n, v.f);
    buildOrthoMatrix(ortho, v.l, v.r, v.b, v.t, v.n, v.f);
    const double k = v.f / v.n;  // the near rectangle scaled out to the far plane
    for (int corner = 0; corner < 4; ++corner) {
      const double x = (corner & 1) ? v.r : v.l, y = (corner & 2) ? v.t : v.b;
      const vec3_struct want_near = {(corner & 1) ? 1.0 : -1.0, (corner & 2) ? 1.0 : -1.0, -1.0};
      const vec3_struct want_far = {want_near.x, want_near.y, 1.0};
      expect_vec_near(project(frustum, x, y, -v.n), want_near, 1e-12);
      expect_vec_near(project(frustum, x * k, y * k, -v.f), want_far, 1e-9);
      expect_vec_near(project(ortho, x, y, -v.n), want_near, 1e-12);
      expect_vec_near(project(ortho, x, y, -v.f), want_far, 1e-12);
    }
  }
}

TEST(Camera, StartsOrthoWithIdentityMatrices) {
  xcam_class cam;
  EXPECT_TRUE(cam.mIsOrtho);
  EXPECT_TRUE(cam.mLocationStale);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(cam.mPerspective[i], gIdentity[i]) << i;
    EXPECT_EQ(cam.mModelView[i], gIdentity[i]) << i;
  }
}

TEST(Camera, SetupRecordsPlanesAndBounds) {
  xcam_class cam;
  cam.SetupFrustum(-1, 1, -1, 1, 1, 100);
  EXPECT_FALSE(cam.mIsOrtho);
  EXPECT_EQ(cam.mNear, -1.0);
  EXPECT_EQ(cam.mFar, -100.0);
  EXPECT_EQ(cam.mFakeFar, -100.0);
  // The cross product of two unit corner vectors, not normalised again.
  EXPECT_NEAR(cam.mTop[0], 0.0, 1e-15);
  EXPECT_NEAR(cam.mTop[1], -2.0 / 3.0, 1e-15);
  EXPECT_NEAR(cam.mTop[2], -2.0 / 3.0, 1e-15);
  for (const double* n : {cam.mTop, cam.mLeft, cam.mRight, cam.mBottom})
    EXPECT_GT(dot(n, 0, 0, -10), 0.0);
  double want[16];
  buildFrustumMatrix(want, -1, 1, -1, 1, 1, 100);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(cam.mPerspective[i], want[i]) << i;

  cam.SetFakeFarClippingPlane(5000);
  EXPECT_EQ(cam.mFakeFar, -5000.0);
  EXPECT_EQ(cam.mFar, -100.0);

  // The 2-D pass: near -1 and far 1.
  cam.SetupOrtho(0, 1024, 0, 768, -1, 1);
  EXPECT_TRUE(cam.mIsOrtho);
  EXPECT_EQ(cam.mNear, 1.0);
  EXPECT_EQ(cam.mFar, -1.0);
  EXPECT_EQ(cam.mFakeFar, -1.0);
  EXPECT_EQ(cam.mOrthoLeft, 0.0);
  EXPECT_EQ(cam.mOrthoRight, 1024.0);
  EXPECT_EQ(cam.mOrthoBottom, 0.0);
  EXPECT_EQ(cam.mOrthoTop, 768.0);
  buildOrthoMatrix(want, 0, 1024, 0, 768, -1, 1);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(cam.mPerspective[i], want[i]) << i;

  cam.SetFakeFarClippingPlane(5000);
  cam.SetupFrustum(-1, 1, -1, 1, 2, 300);
  EXPECT_EQ(cam.mFakeFar, -300.0);
}

// Every side normal points into the volume: a point a little inside an edge of the near
// rectangle is on the inner side of that plane, a point a little outside is not, whatever the
// rectangle's offset from the axis.
TEST(Camera, SidePlanesPointInwards) {
  struct {
    const char* name;
    double l, r, b, t, n;
  } frusta[] = {
      {"symmetric", -1, 1, -1, 1, 1},
      {"off-centre", -0.3, 1.7, -0.2, 0.4, 0.5},
      {"entirely right of the axis", 0.5, 2, -1, 1, 1},
      {"entirely below the axis", -1, 1, -3, -1, 2},
      {"entirely left of and above the axis", -4, -2, 0.5, 0.75, 0.25},
  };
  for (const auto& f : frusta) {
    SCOPED_TRACE(f.name);
    xcam_class cam;
    cam.SetupFrustum(f.l, f.r, f.b, f.t, f.n, 1000);
    const double cx = 0.5 * (f.l + f.r), cy = 0.5 * (f.b + f.t), z = -f.n;
    const double ex = 0.01 * (f.r - f.l), ey = 0.01 * (f.t - f.b);
    struct {
      const char* plane;
      const double* normal;
      double in_x, in_y, out_x, out_y;
    } edges[] = {
        {"top", cam.mTop, cx, f.t - ey, cx, f.t + ey},
        {"bottom", cam.mBottom, cx, f.b + ey, cx, f.b - ey},
        {"left", cam.mLeft, f.l + ex, cy, f.l - ex, cy},
        {"right", cam.mRight, f.r - ex, cy, f.r + ex, cy},
    };
    for (const auto& e : edges) {
      SCOPED_TRACE(e.plane);
      // At the near plane and ten times farther out along the same ray.
      for (double k : {1.0, 10.0}) {
        EXPECT_GT(dot(e.normal, e.in_x * k, e.in_y * k, z * k), 0.0);
        EXPECT_LT(dot(e.normal, e.out_x * k, e.out_y * k, z * k), 0.0);
      }
      EXPECT_GT(dot(e.normal, cx, cy, z), 0.0);
    }
  }
}

TEST(Camera, LocationFollowsTheModelView) {
  struct step_struct {
    char kind;  // 'i' Identity, 't' Translate, 'r' Rotate
    double a, x, y, z;
  };
  struct {
    const char* name;
    std::initializer_list<step_struct> steps;
    vec3_struct eye;
  } cases[] = {
      {"identity", {{'i', 0, 0, 0, 0}}, {0, 0, 0}},
      {"moved world", {{'i', 0, 0, 0, 0}, {'t', 0, 10, 0, 0}}, {-10, 0, 0}},
      {"turn, then move: the eye is the opposite move",
       {{'i', 0, 0, 0, 0}, {'r', 90, 0, 1, 0}, {'t', 0, 0, 0, -5}},
       {0, 0, 5}},
      {"move, then turn: the opposite move turned back",
       {{'i', 0, 0, 0, 0}, {'t', 0, 0, 0, -5}, {'r', 90, 0, 1, 0}},
       {-5, 0, 0}},
      {"identity forgets earlier moves", {{'t', 0, 3, 4, 5}, {'i', 0, 0, 0, 0}}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    xcam_class cam;
    cam.SetupFrustum(-1, 1, -1, 1, 1, 100);
    for (const auto& s : c.steps) {
      if (s.kind == 'i') cam.Identity();
      if (s.kind == 't') cam.Translate(s.x, s.y, s.z);
      if (s.kind == 'r') cam.Rotate(s.a, s.x, s.y, s.z);
      EXPECT_TRUE(cam.mLocationStale);
    }
    double eye[3] = {99, 99, 99};
    cam.CalcLocation(eye);
    EXPECT_FALSE(cam.mLocationStale);
    expect_vec_near({eye[0], eye[1], eye[2]}, c.eye, 1e-12);
  }
}

TEST(Camera, LocationIsCachedAndSurvivesASingularView) {
  xcam_class cam;
  cam.Translate(1, 2, 3);
  double eye[3];
  cam.CalcLocation(eye);
  EXPECT_EQ(eye[0], -1.0);

  // A matrix written behind the camera's back is not seen until a member changes it.
  cam.mModelView[12] = 50.0;
  cam.CalcLocation(eye);
  EXPECT_EQ(eye[0], -1.0);
  cam.Translate(0, 0, 0);
  cam.CalcLocation(eye);
  EXPECT_EQ(eye[0], -50.0);

  // A projection change marks the location stale too.
  cam.SetupOrtho(0, 1, 0, 1, -1, 1);
  EXPECT_TRUE(cam.mLocationStale);

  // A model-view with no inverse puts the eye at the origin.
  for (double& v : cam.mModelView) v = 0.0;
  cam.Translate(0, 0, 0);
  eye[0] = eye[1] = eye[2] = 99;
  cam.CalcLocation(eye);
  EXPECT_FALSE(cam.mLocationStale);
  EXPECT_EQ(eye[0], 0.0);
  EXPECT_EQ(eye[1], 0.0);
  EXPECT_EQ(eye[2], 0.0);
}

TEST(Camera, ProjectionToLogicalPixels) {
  struct {
    const char* name;
    bool ortho;
    double l, r, b, t, n, f;
    float viewport[4];
    float x_off, xy_scale;
    vec3_struct point;
    double px, py;
  } cases[] = {
      {"2-D pass at 1024 x 768", true, 0, 1024, 0, 768, -1, 1,
       {0, 0, 1024, 768}, 0, 1, {100, 200, 0}, 100, 200},
      // The 2-D pass spans the logical screen plus its margins over the whole window.
      {"2-D pass at 1920 x 1080, logical origin", true, -512.0 / 3, 1024 + 512.0 / 3, 0, 768,
       -1, 1, {0, 0, 1920, 1080}, 512.0f / 3, 1.40625f, {0, 0, 0}, 0, 0},
      {"2-D pass at 1920 x 1080, logical corner", true, -512.0 / 3, 1024 + 512.0 / 3, 0, 768,
       -1, 1, {0, 0, 1920, 1080}, 512.0f / 3, 1.40625f, {1024, 768, 0}, 1024, 768},
      {"straight ahead is the viewport's centre", false, -1, 1, -0.75, 0.75, 1, 100,
       {0, 0, 1024, 768}, 0, 1, {0, 0, -10}, 512, 384},
      {"half way to the right edge", false, -1, 1, -0.75, 0.75, 1, 100,
       {0, 0, 1024, 768}, 0, 1, {5, 0, -10}, 768, 384},
      {"a viewport away from the corner", false, -1, 1, -1, 1, 1, 100,
       {200, 100, 400, 400}, 0, 1, {0, -10, -10}, 400, 100},
      // On the eye plane w is 0: no division, and still a finite answer.
      {"a point on the eye plane", false, -1, 1, -0.75, 0.75, 1, 100,
       {0, 0, 1024, 768}, 0, 1, {3, 0, 0}, 2048, 384},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    xcam_class cam;
    if (c.ortho)
      cam.SetupOrtho(c.l, c.r, c.b, c.t, c.n, c.f);
    else
      cam.SetupFrustum(c.l, c.r, c.b, c.t, c.n, c.f);
    const double in[3] = {c.point.x, c.point.y, c.point.z};
    double out[2] = {-1, -1};
    cam.mtr_to_pix_in(in, c.viewport, c.x_off, c.xy_scale, out);
    EXPECT_NEAR(out[0], c.px, 1e-3);
    EXPECT_NEAR(out[1], c.py, 1e-3);
  }

  // The model-view applies first: a world moved 10 to the left shows x = 10 at x = 0.
  xcam_class cam;
  cam.SetupOrtho(0, 1024, 0, 768, -1, 1);
  cam.Translate(-10, 0, 0);
  const double in[3] = {10, 50, 0};
  const float viewport[4] = {0, 0, 1024, 768};
  double out[2];
  cam.mtr_to_pix_in(in, viewport, 0, 1, out);
  EXPECT_NEAR(out[0], 0, 1e-9);
  EXPECT_NEAR(out[1], 50, 1e-9);
}

// One table over both camera kinds. Spheres exactly on the depth and orthographic bounds are in
// view; a sphere touching a side plane from outside is not.
TEST(Camera, SphereInView) {
  enum camera_kind { persp, persp_moved, persp_turned, persp_fake_far, ortho, ortho_after_frustum };
  auto make = [](camera_kind kind) {
    xcam_class cam;
    switch (kind) {
      case persp:  // 90 degrees wide and high: the side planes are x = +-z and y = +-z
        cam.SetupFrustum(-1, 1, -1, 1, 1, 100);
        break;
      case persp_moved:  // the world 50 ahead of the eye
        cam.SetupFrustum(-1, 1, -1, 1, 1, 100);
        cam.Translate(0, 0, -50);
        break;
      case persp_turned:  // the world turned so that +x lies ahead
        cam.SetupFrustum(-1, 1, -1, 1, 1, 100);
        cam.Rotate(90, 0, 1, 0);
        break;
      case persp_fake_far:
        cam.SetupFrustum(-1, 1, -1, 1, 1, 100);
        cam.SetFakeFarClippingPlane(50);
        break;
      case ortho:
        cam.SetupOrtho(0, 1024, 0, 768, -1, 1);
        break;
      case ortho_after_frustum:  // planes of the earlier frustum stay behind, unused
        cam.SetupFrustum(-1, 1, -1, 1, 1, 100);
        cam.SetupOrtho(0, 1024, 0, 768, -1, 1);
        break;
    }
    return cam;
  };
  struct {
    const char* name;
    camera_kind kind;
    double x, y, z, r;
    bool in_view;
  } cases[] = {
      {"ahead", persp, 0, 0, -10, 0, true},
      {"behind", persp, 0, 0, 10, 0, false},
      {"behind but reaching past the near plane", persp, 0, 0, 10, 11.5, true},
      {"exactly reaching the near plane", persp, 0, 0, -0.5, 0.5, true},
      {"just short of the near plane", persp, 0, 0, -0.5, 0.25, false},
      {"exactly reaching the far plane", persp, 0, 0, -100.5, 0.5, true},
      {"just beyond the far plane", persp, 0, 0, -100.5, 0.25, false},
      {"right of the view", persp, 20, 0, -10, 0, false},
      {"right of the view but large", persp, 20, 0, -10, 15, true},
      {"left of the view", persp, -20, 0, -10, 1, false},
      {"above the view", persp, 0, 20, -10, 1, false},
      {"below the view", persp, 0, -20, -10, 1, false},
      {"a point on the top plane", persp, 3, 5, -5, 0, false},
      {"a point just inside the top plane", persp, 3, 4.99, -5, 0, true},
      {"cutting the top plane", persp, 0, 5.5, -5, 0.5, true},
      {"well clear of the top plane", persp, 0, 8, -5, 0.5, false},
      {"a corner direction, inside", persp, 9.9, 9.9, -10, 0, true},
      {"a corner direction, outside", persp, 10.5, 10.5, -10, 0, false},
      {"the world's origin moved ahead", persp_moved, 0, 0, 0, 0, true},
      {"a point moved behind the eye", persp_moved, 0, 0, 60, 0, false},
      {"moved world, right of the view", persp_moved, 60, 0, 0, 1, false},
      {"turned world: +x is ahead", persp_turned, 10, 0, 0, 0, true},
      {"turned world: -z is to the side", persp_turned, 0, 0, -10, 0, false},
      {"turned world: -x is behind", persp_turned, -10, 0, 0, 0, false},
      {"inside the true far plane, past the fake one", persp_fake_far, 0, 0, -60, 0, false},
      {"exactly on the fake far plane", persp_fake_far, 0, 0, -50, 0, true},
      {"2-D centre", ortho, 512, 384, 0, 0, true},
      {"2-D exactly on the left bound", ortho, -5, 384, 0, 5, true},
      {"2-D just past the left bound", ortho, -5, 384, 0, 4.5, false},
      {"2-D exactly on the right bound", ortho, 1030, 384, 0, 6, true},
      {"2-D just past the right bound", ortho, 1030, 384, 0, 5.5, false},
      {"2-D exactly on the bottom bound", ortho, 512, -2, 0, 2, true},
      {"2-D just past the bottom bound", ortho, 512, -2, 0, 1, false},
      {"2-D exactly on the top bound", ortho, 512, 770, 0, 2, true},
      {"2-D just past the top bound", ortho, 512, 770, 0, 1.5, false},
      {"2-D exactly on the near depth", ortho, 512, 384, 2, 1, true},
      {"2-D past the near depth", ortho, 512, 384, 2.5, 1, false},
      {"2-D exactly on the far depth", ortho, 512, 384, -2, 1, true},
      {"2-D past the far depth", ortho, 512, 384, -3, 1, false},
      {"2-D ignores the frustum's side planes", ortho_after_frustum, 1000, 10, 0, 0, true},
      {"2-D still uses its own bounds", ortho_after_frustum, 1100, 10, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const xcam_class cam = make(c.kind);
    EXPECT_EQ(cam.SphereInView(c.x, c.y, c.z, c.r), c.in_view);
  }
}
