// The facade's 3-D preview drawn for real: the builder's receiver keeps only the selected level,
// a frame draws the selected level's walls into the box and nothing for a level out of range,
// culling is back on after a two-sided facade, and a footprint corner stays held while the button
// is let go outside the box.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "apps/geoweave/facade_doc.h"
#include "core/mnw_struct.h"
#include "shell/ogl_draw.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"

namespace {

class GeoweaveFacadePreviewGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    MACIBM_set_constants();
    gl_shell_test_class::SetUp();
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.top_win = 0;
    mnw.mx = mnw.my = 0.0f;
    mnw.mouse_clicked = mnw.now_dragging = mnw.mouse_lifted = 0;
    mnw.mouse_wheel = 0;
    saved_pv_ = gw_pv;
    saved_doc_ = gw_fac;
    gw_pv = gw_preview_struct();
    gw_fac = gw_facade_doc_struct();
    // Two levels of the default wall: 0..1000 and 1000..5000.
    FacadeLOD_t near_lod, far_lod;
    near_lod.lod_far = 1000.0f;
    far_lod.lod_near = 1000.0f;
    far_lod.lod_far = 5000.0f;
    FacadeWall_t wall = GW_default_wall();
    wall.y_scale = 4.0;
    near_lod.walls = {wall};
    far_lod.walls = {wall};
    gw_fac.facade.lods = {near_lod, far_lod};
    gw_fac.facade.is_ring = true;
    gw_fac.has_tex = true;
    GL_TEST_upload_ref(GW_FACADE_TEX, 1, 1, {255, 0, 255, 255});  // magenta walls
  }
  void TearDown() override {
    if (gw_pv.has_dl) glDeleteLists(gw_pv.preview_dl, 1);
    gw_pv = saved_pv_;
    gw_fac = saved_doc_;
    gl_shell_test_class::TearDown();
  }

  // One frame of the preview on a cleared window; the colour at the box's centre.
  std::array<int, 3> frame() {
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GW_facade_preview();
    glFinish();
    unsigned char p[4] = {};
    glReadPixels(800, 350, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }

  gw_preview_struct saved_pv_;
  gw_facade_doc_struct saved_doc_;
};

TEST_F(GeoweaveFacadePreviewGl, TheReceiverKeepsOnlyTheSelectedLevel) {
  const float xyz[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const float st[6] = {0, 0, 1, 0, 1, 1};
  struct row {
    const char* what;
    int selected;
    float near_m, far_m;
    bool kept;
  };
  const row rows[] = {
      {"the selected level", 1, 1000.0f, 5000.0f, true},
      {"another level", 0, 1000.0f, 5000.0f, false},
      {"a selection past the levels", 2, 1000.0f, 5000.0f, false},
      {"a negative selection", -1, 0.0f, 1000.0f, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    gw_fac.selected_lod = r.selected;
    for (int a = 0; a < 3; ++a) {
      gw_pv.model_min[a] = 9.9e9f;
      gw_pv.model_max[a] = -9.9e9f;
    }
    extrude_DL(0, 3, xyz, st, r.near_m, r.far_m, nullptr);
    if (r.kept) {
      EXPECT_EQ(gw_pv.model_min[0], 1.0f);
      EXPECT_EQ(gw_pv.model_max[2], 9.0f);
    } else {
      EXPECT_GT(gw_pv.model_min[0], gw_pv.model_max[0]);
    }
  }
  GL_TEST_expect_no_error();
}

TEST_F(GeoweaveFacadePreviewGl, TheSelectedLevelIsDrawnAndNothingOutOfRange) {
  glEnable(GL_CULL_FACE);
  gw_fac.facade.two_sided = true;
  const std::array<int, 3> drawn = frame();
  // The default footprint, 2 floors of 4 m: 20 x 8 x 20.
  EXPECT_NEAR(gw_pv.model_radius_sqr, 400.0f + 64.0f + 400.0f, 1e-2f);
  EXPECT_NEAR(gw_pv.model_ctr[1], 4.0f, 1e-4f);
  EXPECT_GT(drawn[0], 100);  // a magenta wall at the centre, however lit
  EXPECT_LT(drawn[1], 20);
  EXPECT_GT(drawn[2], 100);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));  // off only around the list

  gw_fac.selected_lod = 5;
  gw_fac.needs_rebuild = true;
  const std::array<int, 3> empty = frame();
  EXPECT_NE(empty, drawn);
  EXPECT_NEAR(gw_pv.model_radius_sqr, 864.0f, 1e-2f);  // the fit is kept

  // Without levels only the footprint's points are left: the centre as an empty level shows it.
  gw_fac.facade.lods.clear();
  gw_fac.selected_lod = 0;
  gw_fac.needs_rebuild = true;
  EXPECT_EQ(frame(), empty);
}

TEST_F(GeoweaveFacadePreviewGl, ACornerStaysHeldWhenReleasedOutsideTheBox) {
  frame();
  gw_pv.base_pt = 2;
  mnw.mx = 100.0f;  // left of the box
  mnw.my = 100.0f;
  mnw.mouse_lifted = 1;
  frame();
  EXPECT_EQ(gw_pv.base_pt, 2);
  mnw.mx = 800.0f;
  mnw.my = 350.0f;
  frame();
  EXPECT_EQ(gw_pv.base_pt, -1);
  mnw.mouse_lifted = 0;
}

// The texture view at zoom 1, offset 0: texel (0, 0) at (100, 150), and of a 1024-square texture
// only the lower-left 512 x 384 inside the box. The texture is red there and blue elsewhere.
TEST_F(GeoweaveFacadePreviewGl, TheTextureViewShowsTheLowerLeftOfALargeTexture) {
  const int n = 1024;
  std::vector<unsigned char> texels(static_cast<size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      unsigned char* t = &texels[(static_cast<size_t>(y) * n + x) * 4];
      const bool shown = x < 512 && y < 384;
      t[0] = shown ? 255 : 0;
      t[1] = 0;
      t[2] = shown ? 0 : 255;
      t[3] = 255;
    }
  GL_TEST_upload_ref(GW_FACADE_TEX, n, n, texels);
  tman.ref_dat[GW_FACADE_TEX].tex_dx_tot = tman.ref_dat[GW_FACADE_TEX].tex_dy_tot = float(n);
  tman.ref_dat[GW_FACADE_TEX].tex_dx_vis = tman.ref_dat[GW_FACADE_TEX].tex_dy_vis = float(n);
  const gw_tex_view_struct saved_tv = gw_tv;
  gw_tv = gw_tex_view_struct();
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  GW_facade_texture_view(nullptr, nullptr);
  glFinish();
  auto px = [](int x, int y) {
    unsigned char p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const std::array<int, 3> red{255, 0, 0};
  // Corners and middle of the box, a pixel in from its edges.
  for (const auto& xy : std::vector<std::array<int, 2>>{
           {101, 151}, {610, 151}, {101, 532}, {610, 532}, {356, 342}}) {
    SCOPED_TRACE(std::to_string(xy[0]) + ", " + std::to_string(xy[1]));
    EXPECT_EQ(px(xy[0], xy[1]), red);
  }
  // Nothing blue anywhere on the screen: the rest of the texture is clipped away.
  std::vector<unsigned char> screen(1024 * 768 * 4);
  glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, screen.data());
  int blue = 0;
  for (size_t i = 0; i < screen.size(); i += 4)
    if (screen[i + 2] > 200 && screen[i] < 50 && screen[i + 1] < 50) ++blue;
  EXPECT_EQ(blue, 0);
  gw_tv = saved_tv;
}

}  // namespace
