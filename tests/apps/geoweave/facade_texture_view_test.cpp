// The facade texture view without a window: its mapping between screen and texture, the wheel
// zoom, the panel strip's split, move and merge, and roof points let go on and off the texture.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "apps/geoweave/facade_doc.h"
#include "tests/support/global_guard.h"

namespace {

class FacadeTextureView : public ::testing::Test {
 protected:
  global_guard_class guard_;
  gw_tex_view_struct saved_tv_ = gw_tv;
  gw_facade_doc_struct saved_doc_ = gw_fac;
  void SetUp() override {
    gw_tv = gw_tex_view_struct();
    gw_fac = gw_facade_doc_struct();
  }
  void TearDown() override {
    gw_tv = saved_tv_;
    gw_fac = saved_doc_;
  }
};

TEST_F(FacadeTextureView, PixelsMapToTheBoxAtZoomOne) {
  EXPECT_EQ(tex_to_pix_x(0.0f), 100.0f);
  EXPECT_EQ(tex_to_pix_y(0.0f), 150.0f);
  EXPECT_EQ(tex_to_pix_x(512.0f), 612.0f);
  EXPECT_EQ(tex_to_pix_y(384.0f), 534.0f);
  // The box's upper right corner shows texel (512, 384) of a 1024-square texture.
  EXPECT_EQ(pix_to_tex_x(GW_TEX_RIGHT), 512.0f);
  EXPECT_EQ(pix_to_tex_y(GW_TEX_TOP), 384.0f);
}

TEST_F(FacadeTextureView, WheelZoomKeepsThePointUnderTheMouse) {
  struct Case {
    int steps;
    float zoom;
  } cases[] = {{5, 1.0f / 32.0f}, {11, 1.0f / 1024.0f}, {20, 1.0f / 1024.0f}, {-4, 16.0f},
               {-9, 16.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    gw_tv = gw_tex_view_struct();
    const float mx = 300.0f, my = 200.0f;
    const float tx = pix_to_tex_x(mx), ty = pix_to_tex_y(my);
    GW_tex_view_wheel(mx, my, c.steps);
    EXPECT_EQ(gw_tv.tex_zoom, c.zoom);
    EXPECT_NEAR(pix_to_tex_x(mx), tx, 1e-3f);
    EXPECT_NEAR(pix_to_tex_y(my), ty, 1e-3f);
  }
}

TEST_F(FacadeTextureView, PanelSplitDragAndMerge) {
  FacadeWall_t w = GW_default_wall();
  const float size = 512.0f;  // a 512-wide texture at zoom 1: s 0.5 is at x 356
  int held = GW_strip_click(&w.s_panels, &w.left, &w.center, &w.right, 0.5f, 356.0f, size,
                            tex_to_pix_x);
  EXPECT_EQ(held, 1);
  EXPECT_EQ(w.s_panels, (gw_ranges{{0.0f, 0.5f}, {0.5f, 1.0f}}));
  EXPECT_EQ(std::vector<int>({w.left, w.center, w.right}), std::vector<int>({0, 2, 0}));
  EXPECT_TRUE(gw_fac.is_dirty);
  // Dragged onto the texture's right end and let go there: the two panels merge again.
  GW_strip_drag(&w.s_panels, held, 1.0f, size);
  EXPECT_EQ(w.s_panels[0].second, 1.0f);
  GW_strip_release(&w.s_panels, &w.left, &w.center, &w.right, held, 1.0f, size);
  EXPECT_EQ(w.s_panels, (gw_ranges{{0.0f, 1.0f}}));
  EXPECT_EQ(std::vector<int>({w.left, w.center, w.right}), std::vector<int>({0, 1, 0}));

  // Edge 0 of a single panel stops a texel before its end, and the panel stays.
  held = GW_strip_click(&w.s_panels, &w.left, &w.center, &w.right, 0.0f, 100.0f, size,
                        tex_to_pix_x);
  EXPECT_EQ(held, 0);
  GW_strip_drag(&w.s_panels, held, 1.0f, size);
  EXPECT_FLOAT_EQ(w.s_panels[0].first, 1.0f - 1.0f / size);
  GW_strip_release(&w.s_panels, &w.left, &w.center, &w.right, held, 1.0f - 1.0f / size, size);
  EXPECT_EQ(w.s_panels.size(), 1u);

  // Clicks before and after the panels add a left and a right panel.
  FacadeWall_t v = GW_default_wall();
  v.s_panels = {{0.25f, 0.75f}};
  held = GW_strip_click(&v.s_panels, &v.left, &v.center, &v.right, 0.1f, 151.2f, size,
                        tex_to_pix_x);
  EXPECT_EQ(held, 0);
  held = GW_strip_click(&v.s_panels, &v.left, &v.center, &v.right, 0.9f, 560.8f, size,
                        tex_to_pix_x);
  EXPECT_EQ(held, 3);
  EXPECT_EQ(v.s_panels, (gw_ranges{{0.1f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.9f}}));
  EXPECT_EQ(std::vector<int>({v.left, v.center, v.right}), std::vector<int>({1, 1, 1}));
  // A strip without ranges takes no click.
  FacadeWall_t bare;
  EXPECT_EQ(GW_strip_click(&bare.s_panels, &bare.left, &bare.center, &bare.right, 0.5f, 356.0f,
                           size, tex_to_pix_x),
            -1);
}

TEST_F(FacadeTextureView, RoofPointsLetGoOnOrOffTheTexture) {
  struct Case {
    float s, t;
    bool kept;
    double ks, kt;
  } cases[] = {{0.3f, 0.4f, true, 0.3, 0.4},
               {1.05f, 0.5f, true, 1.0, 0.5},
               {-0.05f, -0.02f, true, 0.0, 0.0},
               {1.2f, 0.5f, false, 0, 0},
               {0.5f, -0.3f, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s << " " << c.t);
    FacadeLOD_t lod;
    lod.roof_s = {0.5, 0.6};
    lod.roof_t = {0.5, 0.6};
    GW_roof_release(&lod, 0, c.s, c.t);
    if (c.kept) {
      ASSERT_EQ(lod.roof_s.size(), 2u);
      EXPECT_NEAR(lod.roof_s[0], c.ks, 1e-6);
      EXPECT_NEAR(lod.roof_t[0], c.kt, 1e-6);
    } else {
      EXPECT_EQ(lod.roof_s, std::vector<double>({0.6}));
      EXPECT_EQ(lod.roof_t, std::vector<double>({0.6}));
    }
  }
}

}  // namespace

namespace {

class FacadePreview : public ::testing::Test {
 protected:
  global_guard_class guard_;
  gw_preview_struct saved_pv_ = gw_pv;
  gw_facade_doc_struct saved_doc_ = gw_fac;
  void SetUp() override {
    gw_pv = gw_preview_struct();
    gw_fac = gw_facade_doc_struct();
  }
  void TearDown() override {
    gw_pv = saved_pv_;
    gw_fac = saved_doc_;
  }
};

TEST_F(FacadePreview, SidesRemoveFromTheEndAndAddTheClosingMidpoint) {
  GW_set_sides(3);
  ASSERT_EQ(gw_pv.base_points.size(), 3u);
  EXPECT_EQ(gw_pv.base_points.back(), Point3(-10, 0, -10));
  gw_pv = gw_preview_struct();
  GW_set_sides(5);
  ASSERT_EQ(gw_pv.base_points.size(), 5u);
  EXPECT_EQ(gw_pv.base_points[4], Point3(0, 0, 10));
  GW_set_sides(4);
  EXPECT_EQ(gw_pv.base_points.size(), 4u);
  EXPECT_EQ(gw_pv.base_points.back(), Point3(-10, 0, 10));
  GW_set_sides(1);
  EXPECT_EQ(gw_pv.base_points.size(), 1u);
  GW_set_sides(0);  // held to one side
  EXPECT_EQ(gw_pv.base_points.size(), 1u);
  EXPECT_TRUE(gw_fac.needs_rebuild);
}

TEST_F(FacadePreview, WheelScalesTheModel) {
  GW_preview_wheel(4);
  EXPECT_NEAR(gw_fac.preview_zoom, 1.12890625f * 1.12890625f, 1e-5f);  // 1.0625 squared, twice
  GW_preview_wheel(-4);
  EXPECT_NEAR(gw_fac.preview_zoom, 1.0f, 1e-6f);
}

TEST_F(FacadePreview, ABuildWithoutGeometryKeepsTheFit) {
  for (int a = 0; a < 3; ++a) {
    gw_pv.model_min[a] = 9.9e9f;
    gw_pv.model_max[a] = -9.9e9f;
  }
  GW_fit_preview();
  EXPECT_EQ(gw_pv.model_radius_sqr, 10000.0f);
  EXPECT_EQ(gw_pv.model_ctr[0], 0.0f);
  // A 20 x 6 x 20 building: centre in the middle, squared diagonal 400 + 36 + 400.
  const float lo[3] = {-10, 0, -10}, hi[3] = {10, 6, 10};
  for (int a = 0; a < 3; ++a) {
    gw_pv.model_min[a] = lo[a];
    gw_pv.model_max[a] = hi[a];
  }
  GW_fit_preview();
  EXPECT_EQ(gw_pv.model_radius_sqr, 836.0f);
  EXPECT_EQ(gw_pv.model_ctr[1], 3.0f);
}

}  // namespace
