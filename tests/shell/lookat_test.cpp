// The look-at matrix and the camera pointed at a centre from a direction.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/matrix.h"
#include "shell/xcam.h"

TEST(LookAt, EyeFromHeadingTiltAndDistance) {
  struct row {
    const char* what;
    double heading, tilt;
    double eye[3];
  };
  const row rows[] = {
      {"heading 0, tilt 0", 0.0, 0.0, {10.0, 0.0, 0.0}},
      {"heading 90", 90.0, 0.0, {0.0, 0.0, 10.0}},
      {"tilt 30", 0.0, 30.0, {8.660254037844387, 5.0, 0.0}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    xcam_class cam;
    double loc[3];
    cam.CalcLocation(loc);  // cache the identity's eye, so only the stale flag can refresh it
    cam.LookAtPtFromDir(0.0, 0.0, 0.0, r.heading, r.tilt, 10.0);
    cam.CalcLocation(loc);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(loc[i], r.eye[i], 1e-9);
    // The view direction (the third row, negated) points from the eye at the centre.
    const double* m = cam.mModelView;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(-m[4 * i + 2], -r.eye[i] / 10.0, 1e-9);
  }
}

TEST(LookAt, MatrixMapsTheEyeToTheOriginAndTheCentreDownTheAxis) {
  double m[16];
  buildLookAtMatrix(m, 3.0, 4.0, 5.0, 1.0, 1.0, -1.0, 0.0, 1.0, 0.0);
  double eye[4] = {3.0, 4.0, 5.0, 1.0};
  applyMatrixVec(eye, m);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(eye[i], 0.0, 1e-12);
  double centre[4] = {1.0, 1.0, -1.0, 1.0};
  applyMatrixVec(centre, m);
  EXPECT_NEAR(centre[0], 0.0, 1e-12);
  EXPECT_NEAR(centre[1], 0.0, 1e-12);
  EXPECT_NEAR(centre[2], -7.0, 1e-12);  // the distance, in front of the eye
}

TEST(LookAt, EyeOnTheCentreKeepsOnlyTheLastRow) {
  double m[16];
  for (double& v : m) v = 7.0;
  buildLookAtMatrix(m, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 0.0, 1.0, 0.0);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(m[4 * c + 0], 0.0);
    EXPECT_EQ(m[4 * c + 1], 0.0);
    EXPECT_EQ(m[4 * c + 2], 0.0);
  }
  EXPECT_EQ(m[3], 0.0);
  EXPECT_EQ(m[7], 0.0);
  EXPECT_EQ(m[11], 0.0);
  EXPECT_EQ(m[15], 1.0);
}
