// The ground height under a point of the legacy tile being read: the hinted cell, the walk, the
// relaxed outer edges, degenerate triangles and the bound on the walk.
#include <cmath>
#include <limits>

#include "tests/scenery/build/env_fixture.h"

namespace {

using env_fixture::EnvTest;

class EnvGroundTest : public EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    // A rolling tile, so every triangle has a plane of its own.
    ASSERT_EQ(read(ENVW_tile(0, 33, -119,
                             [](int i, int j) { return 300 + (i * 7 % 13) * 5 + (j * 11 % 17) * 3; },
                             nullptr)),
              1);
  }
  static const float* v(int i, int j) { return plane_xyz7[i][j]; }
  // The height at (x, z) of the plane through three vertices, in double.
  static double plane_y(const float* a, const float* b, const float* c, double x, double z) {
    const double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    const double wx = c[0] - a[0], wy = c[1] - a[1], wz = c[2] - a[2];
    const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    return a[1] - (nx * (x - a[0]) + nz * (z - a[2])) / ny;
  }
  // The centroid of triangle 0 (south-west) or 1 of cell (i, j).
  static std::array<float, 2> centroid(int i, int j, int tri) {
    const float *a = tri == 0 ? v(i, j) : v(i + 1, j + 1), *b = tri == 0 ? v(i + 1, j) : v(i, j + 1),
                *c = tri == 0 ? v(i, j + 1) : v(i + 1, j);
    return {(a[0] + b[0] + c[0]) / 3.0f, (a[2] + b[2] + c[2]) / 3.0f};
  }
};

TEST_F(EnvGroundTest, APointInsideTheHintedCellIsAnsweredThere) {
  for (int tri : {0, 1}) {
    SCOPED_TRACE(tri);
    const auto p = centroid(40, 70, tri);
    int ir = 40, jr = 70;
    const float y = find_local_y(p[0], p[1], &ir, &jr);
    EXPECT_EQ(ir, 40);
    EXPECT_EQ(jr, 70);
    const double want = tri == 0 ? plane_y(v(40, 70), v(41, 70), v(40, 71), p[0], p[1])
                                 : plane_y(v(41, 71), v(40, 71), v(41, 70), p[0], p[1]);
    EXPECT_NEAR(y, want, 1e-3);
  }
}

TEST_F(EnvGroundTest, TheWalkFindsTheCellFromAnyHint) {
  struct row {
    const char* name;
    int hint_i, hint_j;
    int i, j, tri;
  } rows[] = {
      {"far hint", 140, 10, 25, 160, 1},
      {"negative hint clamped", -5, -5, 0, 0, 0},
      {"huge hint clamped", 1000, 1000, 149, 199, 1},
      {"neighbour cell", 60, 60, 61, 61, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto p = centroid(r.i, r.j, r.tri);
    int ir = r.hint_i, jr = r.hint_j;
    const float y = find_local_y(p[0], p[1], &ir, &jr);
    EXPECT_EQ(ir, r.i);
    EXPECT_EQ(jr, r.j);
    const int i = r.i, j = r.j;
    const double want = r.tri == 0 ? plane_y(v(i, j), v(i + 1, j), v(i, j + 1), p[0], p[1])
                                   : plane_y(v(i + 1, j + 1), v(i, j + 1), v(i + 1, j), p[0], p[1]);
    EXPECT_NEAR(y, want, 1e-3);
  }
  EXPECT_FALSE(ENV_refused());
}

TEST_F(EnvGroundTest, PointsJustOutsideTheTileUseTheOuterCells) {
  // A few metres west of the west edge, between rows 50 and 51.
  const float x = v(0, 50)[0] - 4.0f, z = (v(0, 50)[2] + v(0, 51)[2]) * 0.5f;
  int ir = 70, jr = 120;
  const float y = find_local_y(x, z, &ir, &jr);
  EXPECT_EQ(ir, 0);
  EXPECT_EQ(jr, 50);
  EXPECT_NEAR(y, plane_y(v(0, 50), v(1, 50), v(0, 51), x, z), 1e-3);
  // Beyond the north-east corner: triangle 1 of the last cell, its plane extended.
  const float xe = v(150, 200)[0] + 3.0f, ze = v(150, 200)[2] - 3.0f;
  ir = 100, jr = 100;
  const float ye = find_local_y(xe, ze, &ir, &jr);
  EXPECT_EQ(ir, 149);
  EXPECT_EQ(jr, 199);
  EXPECT_NEAR(ye, plane_y(v(150, 200), v(149, 200), v(150, 199), xe, ze), 1e-3);
}

TEST_F(EnvGroundTest, AFlatTileAnswersItsPlaneEverywhere) {
  // Heights that follow the local frame's own plane y = 0.01 x - 0.02 z + 500 exactly.
  for (int i = 0; i <= 150; ++i)
    for (int j = 0; j <= 200; ++j) {
      float* p = plane_xyz7[i][j];
      p[1] = 0.01f * p[0] - 0.02f * p[2] + 500.0f;
    }
  int ir = 0, jr = 0;
  for (int k = 0; k < 200; ++k) {
    const float x = v(0, 0)[0] + (v(150, 0)[0] - v(0, 0)[0]) * float((k * 37) % 200) / 200.0f;
    const float z = v(0, 0)[2] + (v(0, 200)[2] - v(0, 0)[2]) * float((k * 53) % 200) / 200.0f;
    const double want = 0.01 * double(x) - 0.02 * double(z) + 500.0;
    ASSERT_NEAR(find_local_y(x, z, &ir, &jr), want, 1e-3 * std::max(1.0, std::fabs(want) / 1000.0))
        << k;
  }
}

TEST_F(EnvGroundTest, ATinyTriangleAnswersItsFirstVertex) {
  // Triangle 0 of cell (30, 40) squeezed to a sliver: (31, 40) pulled to 1 mm beside the line
  // from (30, 40) to (30, 41).
  float* a = plane_xyz7[30][40];
  const float* c = plane_xyz7[30][41];
  float* b = plane_xyz7[31][40];
  b[0] = a[0] + (c[0] - a[0]) * 0.5f + 0.001f;
  b[2] = a[2] + (c[2] - a[2]) * 0.5f;
  int ir = 30, jr = 40;
  const float y = find_local_y(a[0], a[2], &ir, &jr);
  EXPECT_EQ(y, a[1]);
  EXPECT_EQ(ir, 30);
  EXPECT_EQ(jr, 40);
}

TEST_F(EnvGroundTest, AWalkThatCyclesIsBoundedAndRefusesTheTile) {
  // A grid of 100 m squares with five vertices pulled aside, so that the walk toward (550, -550)
  // from cell (0, 0) goes round the cells (5, 5), (6, 6) and (4, 4) for ever.
  for (int i = 0; i <= 150; ++i)
    for (int j = 0; j <= 200; ++j) {
      plane_xyz7[i][j][0] = 100.0f * float(i);
      plane_xyz7[i][j][1] = 7.0f;
      plane_xyz7[i][j][2] = -100.0f * float(j);
    }
  plane_xyz7[5][6][0] += 250.0f;
  plane_xyz7[6][5][0] -= 150.0f;
  plane_xyz7[7][3][2] -= 250.0f;
  plane_xyz7[6][6][2] += 1000.0f;
  plane_xyz7[4][5][2] -= 350.0f;
  ASSERT_FALSE(ENV_refused());
  int ir = 0, jr = 0;
  EXPECT_EQ(find_local_y(550.0f, -550.0f, &ir, &jr), 7.0f);
  EXPECT_TRUE((ir == 5 && jr == 5) || (ir == 6 && jr == 6) || (ir == 4 && jr == 4)) << ir << "," << jr;
  EXPECT_TRUE(ENV_refused());
  EXPECT_NE(std::string(ENV_refuse_reason()), "");
}

TEST_F(EnvGroundTest, ANotANumberEndsTheProgram) {
  int ir = 5, jr = 5;
  EXPECT_EQ(fatal_of([&] { find_local_y(std::numeric_limits<float>::quiet_NaN(), 0.0f, &ir, &jr); }),
            "Nan value!");
  EXPECT_EQ(alerts_->alerts.back().file, "io_env");
}

TEST_F(EnvGroundTest, OnMarsOnlyTheSmallGridIsUsed) {
  env.planet = 1;
  ASSERT_EQ(read(ENVW_tile(1, 33, -119, [](int i, int j) { return 100 + i + j; }, nullptr)), 1);
  // Whatever the Earth tile left beyond the Mars corner is never reached.
  for (int i = 0; i < 151; ++i)
    for (int j = 65; j < 201; ++j) plane_xyz7[i][j][1] = std::numeric_limits<float>::quiet_NaN();
  int ir = 1000, jr = 1000;
  const float xe = v(64, 64)[0] + 2.0f, ze = v(64, 64)[2] - 2.0f;
  const float y = find_local_y(xe, ze, &ir, &jr);
  EXPECT_EQ(ir, 63);
  EXPECT_EQ(jr, 63);
  EXPECT_TRUE(std::isfinite(y));
}

}  // namespace
