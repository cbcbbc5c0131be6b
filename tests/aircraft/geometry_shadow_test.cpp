// Plan-view size and the ground-shadow raster.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "aircraft/geometry/geometry.h"
#include "aircraft/load_plane_geo.h"
#include "core/region_test.h"
#include "tests/aircraft/geometry_fixture.h"

namespace {

using namespace geometry_fixture;
constexpr int kShadowSlot = 4;

struct shadow_struct {
  int dim;
  std::vector<unsigned char> px;
  explicit shadow_struct(int d) : dim(d), px(static_cast<size_t>(d) * d * 4, 7) {}
  int alpha(int i, int j) const { return px[(static_cast<size_t>(j) * dim + i) * 4 + 3]; }
};

class GeometryShadow : public geometry_test_class {};

TEST_F(GeometryShadow, PlanSizes) {
  struct case_struct {
    const char* name;
    void (*make)(int);
    int pixDIM;  // 0: no shadow pass
    float x, z, tot;
  } cases[] = {
      {"WB", make_WB, 0, 5.5f, 6.0f, 8.139410f},
      {"WB with the margin of a 256 shadow", make_WB, 256, 5.5859375f, 6.09375f, 8.266589f},
      {"nothing present", clear_slot, 0, 0.01f, 0.01f, 0.0141421f},
      {"nothing present, 512 shadow", clear_slot, 512, 0.010078125f, 0.010078125f, 0.0142528f},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(kShadowSlot);
    shadow_struct img(c.pixDIM ? c.pixDIM : 1);
    GEO_plan_size(kShadowSlot, c.pixDIM ? img.px.data() : nullptr, c.pixDIM);
    EXPECT_NEAR(veh[kShadowSlot].size_x, c.x, 1e-5f);
    EXPECT_NEAR(veh[kShadowSlot].size_z, c.z, 1e-5f);
    EXPECT_NEAR(veh[kShadowSlot].size_tot, c.tot, 1e-5f);
  }
}

TEST_F(GeometryShadow, PropellersAloneLeaveAnEmptyShadow) {
  clear_slot(kShadowSlot);
  veh[kShadowSlot].num_engines = 1, veh[kShadowSlot].num_thrustpoints = 1;
  veh[kShadowSlot].engn[0].engn_type = 0;
  veh[kShadowSlot].part[0].part_eq = 1;
  veh[kShadowSlot].part[0].s_dim = 2, veh[kShadowSlot].part[0].r_dim = 18;
  veh[kShadowSlot].wing[0].els = 1, veh[kShadowSlot].wing[0].Croot = veh[kShadowSlot].wing[0].Ctip = 0.2f;
  veh[kShadowSlot].wing[0].semilen_SEG = veh[kShadowSlot].wing[0].element_len = 1.0f;
  shadow_struct img(512);
  GEO_plan_size(kShadowSlot, img.px.data(), 512);
  EXPECT_NEAR(veh[kShadowSlot].size_x, 0.010078125f, 1e-7f);
  EXPECT_NEAR(veh[kShadowSlot].size_z, 0.010078125f, 1e-7f);
  for (size_t k = 0; k < img.px.size(); k += 4) {
    ASSERT_EQ(img.px[k], 255);
    ASSERT_EQ(img.px[k + 3], 0);
  }
}

TEST_F(GeometryShadow, WingSilhouetteBeforeTheBlur) {
  make_W(kShadowSlot);
  load_plane_geo(0, 0, 0, kShadowSlot);
  shadow_struct img(256);
  GEO_plan_size(kShadowSlot, img.px.data(), 256);
  int wrong = 0;
  for (int j = 0; j < 256; ++j)
    for (int i = 0; i < 256; ++i) {
      const bool wing = j >= 1 && j <= 143 && ((i >= 1 && i <= 115) || (i >= 139 && i <= 253));
      if (img.alpha(i, j) != (wing ? 255 : 0)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

// A single quad of a body, as a two-station, two-point ring, in plan view: corners 1 (s0, r0),
// 2 (s1, r0), 3 (s1, r1), 4 (s0, r1).
void plan_quad(int p, int b, const float c[4][2]) {
  veh_part_struct& part = veh[p].part[b];
  part.part_eq = 1;
  part.s_dim = 2, part.r_dim = 2;
  const int at[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k = 0; k < 4; ++k) {
    part.geo_xyz[at[k][0]][at[k][1]][0] = c[k][0];
    part.geo_xyz[at[k][0]][at[k][1]][1] = 0.0f;
    part.geo_xyz[at[k][0]][at[k][1]][2] = c[k][1];
  }
}

int filled(const shadow_struct& img) {
  int n = 0;
  for (int j = 0; j < img.dim; ++j)
    for (int i = 0; i < img.dim; ++i) n += img.alpha(i, j) == 255;
  return n;
}

TEST_F(GeometryShadow, QuadWindingAndCoincidentCorners) {
  // Image corners (column, row) in the order the rings of a body run on the side that fills.
  const float cw[4][2] = {{10, 10}, {10, 50}, {50, 50}, {50, 10}};
  const float ccw[4][2] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
  const float tri[4][2] = {{10, 10}, {10, 50}, {50, 50}, {50, 50}};
  const float line[4][2] = {{10, 10}, {10, 10}, {50, 50}, {50, 50}};
  struct case_struct {
    const char* name;
    const float (*c)[2];
    int lo, hi;
  } cases[] = {{"clockwise", cw, 41 * 41, 41 * 41},
               {"opposite winding", ccw, 0, 0},
               {"three corners: the triangle", tri, 41 * 42 / 2, 41 * 42 / 2},
               {"two corners", line, 0, 0}};
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    shadow_struct img(64);
    for (size_t k = 0; k < img.px.size(); k += 4) img.px[k + 3] = 0;
    GEO_shadow_quad(img.px.data(), 64, c.c);
    EXPECT_GE(filled(img), c.lo);
    EXPECT_LE(filled(img), c.hi);
  }
  // Corners far outside the image are clipped to it.
  const float huge[4][2] = {{-1e9f, -1e9f}, {-1e9f, 1e9f}, {1e9f, 1e9f}, {1e9f, -1e9f}};
  shadow_struct img(16);
  for (size_t k = 0; k < img.px.size(); k += 4) img.px[k + 3] = 0;
  GEO_shadow_quad(img.px.data(), 16, huge);
  EXPECT_EQ(filled(img), 256);
}

TEST_F(GeometryShadow, NacelleTurnsWithItsEngine) {
  // A long thin nacelle lying along z; turned a quarter it lies across.
  const float slab[4][2] = {{-0.2f, -2}, {0.2f, -2}, {0.2f, 2}, {-0.2f, 2}};
  for (int turned = 0; turned < 2; ++turned) {
    SCOPED_TRACE(turned);
    clear_slot(kShadowSlot);
    plan_quad(kShadowSlot, 77, slab);
    veh[kShadowSlot].num_engines = 1;
    veh[kShadowSlot].engn[0].side_init = turned ? 90.0f : 0.0f;
    GEO_plan_size(kShadowSlot, nullptr, 0);
    EXPECT_NEAR(veh[kShadowSlot].size_x, turned ? 2.0f : 0.2f, 1e-5f);
    EXPECT_NEAR(veh[kShadowSlot].size_z, turned ? 0.2f : 2.0f, 1e-5f);
  }
}

TEST_F(GeometryShadow, BlurUsesAlreadySoftenedNeighbours) {
  shadow_struct img(4);
  for (size_t k = 0; k < img.px.size(); k += 4) img.px[k + 3] = 0;
  img.px[(0 * 4 + 0) * 4 + 3] = 90;  // corner pixel (0, 0)
  img.px[(1 * 4 + 1) * 4 + 3] = 90;  // (1, 1)
  GEO_blur_alpha(img.px.data(), 4);
  // (1, 1): (90 + 90) / 9 = 20. (1, 2) sees the new 20 below it: 20 / 9 = 2.
  EXPECT_EQ(img.alpha(1, 1), 20);
  EXPECT_EQ(img.alpha(1, 2), 2);
  // (2, 1) sees the softened column to its left: (20 + 2) / 9 = 2.
  EXPECT_EQ(img.alpha(2, 1), 2);
  EXPECT_EQ(img.alpha(0, 0), 90);  // the edge is not filtered
}

uint64_t fnv1a(const std::vector<unsigned char>& px) {
  uint64_t h = 1469598103934665603ull;
  for (size_t k = 3; k < px.size(); k += 4) h = (h ^ px[k]) * 1099511628211ull;
  return h;
}

TEST_F(GeometryShadow, BlurredWBShadowIsStable) {
  make_WB(kShadowSlot);
  load_plane_geo(0, 0, 0, kShadowSlot);
  shadow_struct img(256);
  GEO_plan_size(kShadowSlot, img.px.data(), 256);
  GEO_blur_alpha(img.px.data(), 256);
  // The fuselage runs down the middle; the wing roots join it.
  EXPECT_GE(img.alpha(128, 128), 250);
  EXPECT_EQ(img.alpha(200, 200), 0);
  // Regression guard of the whole blurred image, taken once its unblurred silhouette and the
  // blur had been checked on their own.
  EXPECT_EQ(fnv1a(img.px), 3064361410183056676ull);
}

TEST_F(GeometryShadow, NonFiniteGeometryDrawsNothing) {
  make_WB(kShadowSlot);
  veh[kShadowSlot].part[kFuselage].geo_xyz[3][4][0] = std::nanf("");
  veh[kShadowSlot].part[kFuselage].geo_xyz[5][4][2] = INFINITY;
  veh[kShadowSlot].part[kRight].part_x = std::nanf("");
  shadow_struct img(64);
  GEO_plan_size(kShadowSlot, img.px.data(), 64);
  EXPECT_TRUE(std::isfinite(veh[kShadowSlot].size_tot));
}

TEST(RegionTest, EdgeSides) {
  struct case_struct {
    double x1, z1, x2, z2, x, z;
    int want;
  } cases[] = {
      {0, 0, 1, 0, 0.5, 1, 1},    // south of an eastward edge: inside a clockwise region
      {0, 0, 1, 0, 0.5, -1, 0},   // north of it
      {0, 0, 1, 0, 3.0, 0, 1},    // on the line
      {2, 2, 2, 2, 2, 2, 0},      // null edge
      {0, 0, 1e-9, 0, 0, -1, 0},  // a tiny edge stays an edge in single precision
      {0, 0, 1e-50, 0, 0, -1, 0}, // an edge that vanishes in single precision is null
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(std::to_string(c.x2) + " " + std::to_string(c.z));
    EXPECT_EQ(inside_cw_reg(c.x1, c.z1, c.x2, c.z2, c.x, c.z), c.want);
  }
}

}  // namespace
