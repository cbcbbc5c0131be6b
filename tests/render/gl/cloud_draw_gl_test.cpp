// The clouds under GL: the shadow textures the canvas paints and stores (heaped cycles, thin
// layers, shadows off, a window smaller than the canvas), what the canvas leaves behind, the
// puffs and sheets on the screen, and the lightning bolt.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "render/clou.h"
#include "render/cloud_colour.h"
#include "render/ligt.h"
#include "render/puff.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_fbo.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_start.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/support/call_record.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"

namespace cloud_draw_gl_test {

constexpr int kCdW = 1024, kCdH = 768;
constexpr float kCdBuc = 11575.0f;
using rgba = std::array<unsigned char, 4>;

int grey_of(const rgba& px) { return (px[0] + px[1] + px[2]) / 3; }

class CloudDrawGL : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ = std::make_unique<saved_struct>();
    saved_->ren = ren;
    saved_->atm = atm;
    saved_->env = env;
    saved_->con = con;
    saved_->mnw = mnw;
    saved_->ligt = ligt;
    saved_->puffs = puff.vec_puf;
    for (int c = 0; c < 3; ++c) {
      saved_->lgt[c] = skyc.cld_lgt[c];
      saved_->drk[c] = skyc.cld_drk[c];
    }
    saved_->lighting[0] = r_manual_lighting;
    saved_->lighting[1] = g_manual_lighting;
    saved_->lighting[2] = b_manual_lighting;
    std::memcpy(saved_->palette, col_rgb, sizeof col_rgb);
    for (int i = 0; i < CLOU_BUCKETS; ++i)
      for (int j = 0; j < CLOU_BUCKETS; ++j) {
        saved_->buck[i][j] = puff_buck[i][j];
        puff_buck[i][j] = puff_buck_struct();
      }
    saved_->origin[0] = clou.cld_buc00_origin_x;
    saved_->origin[1] = clou.cld_buc00_origin_z;

    CON_set_units(con);
    con.planet_rad = 6378145.0f;
    env = env_struct{};
    atm = atm_struct{};
    OGL_set_fixed_colors();
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ren.shadow_alpha = 1.0f;
    ren.shadow_build_tex = CLOU_TEX_SHAD_BUILD;
    ren.shadow_final_tex = CLOU_TEX_SHAD_FINAL;
    // Noon: the sun straight overhead.
    ren.sin_azi_any = 0.0f;
    ren.cos_azi_any = 1.0f;
    ren.sin_dec_any = 0.0f;
    ren.cos_dec_any = 1.0f;
    for (int c = 0; c < 3; ++c) {
      skyc.cld_lgt[c] = 1.0f;
      skyc.cld_drk[c] = 0.2f;
    }
    ligt = ligt_class();
    std::memset(ligt.strike_xyz, 0, sizeof ligt.strike_xyz);
    puff.vec_puf.clear();
    mnw.totl_time = 50.0f;
    mnw.paused = 1;
    start_field();
  }

  void TearDown() override {
    ren = saved_->ren;
    atm = saved_->atm;
    env = saved_->env;
    con = saved_->con;
    mnw = saved_->mnw;
    ligt = saved_->ligt;
    puff.vec_puf = saved_->puffs;
    for (int c = 0; c < 3; ++c) {
      skyc.cld_lgt[c] = saved_->lgt[c];
      skyc.cld_drk[c] = saved_->drk[c];
    }
    r_manual_lighting = saved_->lighting[0];
    g_manual_lighting = saved_->lighting[1];
    b_manual_lighting = saved_->lighting[2];
    std::memcpy(col_rgb, saved_->palette, sizeof col_rgb);
    for (int i = 0; i < CLOU_BUCKETS; ++i)
      for (int j = 0; j < CLOU_BUCKETS; ++j) puff_buck[i][j] = saved_->buck[i][j];
    clou.cld_buc00_origin_x = saved_->origin[0];
    clou.cld_buc00_origin_z = saved_->origin[1];
    CLOU_reset_memory();
    STANDIN_reset();
    for (GLuint t : textures_) glDeleteTextures(1, &t);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gl_shell_test_class::TearDown();
  }

  // The field's set-up on a clear sky (sizes and the three shadow textures), then the art.
  void start_field() {
    const ren_struct keep = ren;
    ren.shadow_build_tex = ren.shadow_final_tex = 0;
    CLOU_reset_memory();
    CLOU_cloud_update();
    ren = keep;
    clou.cld_buc00_origin_x = clou.cld_buc00_origin_z = 0.0f;
    side_ = clou.cld_shadow_text_dxy;
    upload_solid(299, 255, 255, 255, 255);
    upload_solid(296, 255, 255, 255, 255);
  }

  // A texture of n x n texels in reference `ref`, unfiltered.
  void upload(int ref, int n, const std::vector<unsigned char>& texels) {
    GL_TEST_upload_ref(ref, n, n, texels);
    textures_.push_back(static_cast<GLuint>(ref));
  }
  void upload_solid(int ref, int r, int g, int b, int a) {
    std::vector<unsigned char> t(4 * 4 * 4);
    for (size_t n = 0; n < t.size(); n += 4) {
      t[n] = r;
      t[n + 1] = g;
      t[n + 2] = b;
      t[n + 3] = a;
    }
    upload(ref, 4, t);
  }

  // The texture `ref` as RGBA rows, bottom up.
  std::vector<unsigned char> read_texture(int ref) {
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ref));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    std::vector<unsigned char> img(static_cast<size_t>(w) * h * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    tman.reset_bind();
    return img;
  }
  int texel_grey(const std::vector<unsigned char>& img, int x, int y) const {
    const unsigned char* p = &img[(static_cast<size_t>(y) * side_ + x) * 4];
    return (p[0] + p[1] + p[2]) / 3;
  }
  // Fills a shadow texture with one grey, to see whether anything is stored over it.
  void fill_texture(int ref, int grey) {
    std::vector<unsigned char> img(static_cast<size_t>(side_) * side_ * 4, grey);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ref));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, side_, side_, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    tman.reset_bind();
  }

  static void add_puff(int bi, int bj, float x, float y, float z, float r) {
    puff_buck_struct& b = puff_buck[bi][bj];
    puff_struct p{};
    p.xyzr[0] = x;
    p.xyzr[1] = y;
    p.xyzr[2] = z;
    p.xyzr[3] = r;
    b.puff.push_back(p);
    b.puff_number = static_cast<int>(b.puff.size());
    b.view_index.push_back(b.puff.size() - 1);
    b.shad_index.push_back(b.puff.size() - 1);
  }

  // The canvas pixel of a field position.
  int pixel_of(float metres) const { return static_cast<int>(metres * side_ / (8 * kCdBuc)); }

  // A camera at (x, y, z), heading psi, level, 90 degrees wide; GL and the record get it too.
  static void camera(float x, float y, float z, float psi) {
    xcam = xcam_class();
    xcam.SetupFrustum(-1, 1, -0.75, 0.75, 1, 200000);
    xcam.SetFakeFarClippingPlane(200000);
    xcam.Identity();
    xcam.Rotate(psi, 0, 1, 0);
    xcam.Translate(-x, -y, -z);
    glViewport(0, 0, kCdW, kCdH);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(xcam.mPerspective);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(xcam.mModelView);
    ren.view_xyz[0] = x;
    ren.view_xyz[1] = y;
    ren.view_xyz[2] = z;
    ren.view_ele_msl = y;
    ren.final_psi = psi;
    ren.final_the = 0.0f;
  }
  // A window of another size comes with a new context: the textures the manager holds are given
  // up first, so that nothing later takes them for still loaded.
  void resize(int w, int h) {
    for (int ref = 0; ref < static_cast<int>(tman.ref_dat.size()); ++ref)
      if (tman.ref_dat[ref].tex_vram != 0) tman.unload_texture(ref);
    textures_.clear();
    GL_TEST_resize(w, h);
    GL_TEST_start_shell(w, h);
  }
  static void sky(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  std::vector<GLuint> textures_;
  int side_ = 0;

 private:
  struct saved_struct {
    ren_struct ren;
    atm_struct atm;
    env_struct env;
    con_struct con;
    mnw_struct mnw;
    ligt_class ligt;
    std::vector<vec_puf_struct> puffs;
    float lgt[3], drk[3];
    float lighting[3];
    float palette[94][3];
    puff_buck_struct buck[CLOU_BUCKETS][CLOU_BUCKETS];
    float origin[2];
  };
  std::unique_ptr<saved_struct> saved_;
};

// ---- the shadow textures ----------------------------------------------------------------------

TEST_F(CloudDrawGL, ShadowStrengthDecidesHowDarkASplatIs) {
  ASSERT_EQ(fbo_avail, 1) << "the test driver offers framebuffer objects";
  // A puff of 2 km radius at the middle of bucket (0, 0).
  add_puff(0, 0, kCdBuc * 0.5f, 2000.0f, -kCdBuc * 0.5f, 2000.0f);
  const int c = pixel_of(kCdBuc * 0.5f);
  struct {
    float alpha;
    int centre_max, centre_min;
  } const cases[] = {{1.0f, 10, 0}, {0.0f, 255, 245}, {0.5f, 140, 115}};
  for (const auto& k : cases) {
    ren.shadow_alpha = k.alpha;
    CLOU_cloud_reset_col(1, 1);
    const std::vector<unsigned char> img = read_texture(CLOU_TEX_SHAD_FINAL);
    ASSERT_EQ(img.size(), static_cast<size_t>(side_) * side_ * 4);
    EXPECT_LE(texel_grey(img, c, c), k.centre_max) << k.alpha;
    EXPECT_GE(texel_grey(img, c, c), k.centre_min) << k.alpha;
    EXPECT_GE(texel_grey(img, side_ - 2, side_ - 2), 250) << "white away from the puff";
    EXPECT_GE(texel_grey(img, c, side_ / 2), 250);
  }
  EXPECT_EQ(CLOU_colour_stage_now(), -1);
}

// A heaped-cloud cycle: the final texture keeps the last cycle's shadow through stages 0 to 98
// and takes the new one at stage 99, while the build texture gathers it.
TEST_F(CloudDrawGL, AHeapedCycleStoresItsShadowOnlyAtTheLastStage) {
  add_puff(0, 0, kCdBuc * 0.5f, 2000.0f, -kCdBuc * 0.5f, 2000.0f);
  const int c = pixel_of(kCdBuc * 0.5f);
  fill_texture(CLOU_TEX_SHAD_FINAL, 77);
  CLOU_cloud_reset_col(1, 1);  // a full rebuild: stored at once
  EXPECT_LE(texel_grey(read_texture(CLOU_TEX_SHAD_FINAL), c, c), 10);

  // Now the puff moves to bucket (4, 4); the next cycle paints it there.
  puff_buck[4][4] = puff_buck[0][0];
  puff_buck[0][0] = puff_buck_struct();
  const int c2 = pixel_of(kCdBuc * 4.5f);
  for (int stage = 0; stage < 99; ++stage) {
    CLOU_cloud_reset_col(1, 0);
    if (stage % 10 == 0 || stage == 98) {
      const std::vector<unsigned char> fin = read_texture(CLOU_TEX_SHAD_FINAL);
      ASSERT_LE(texel_grey(fin, c, c), 10) << "stage " << stage;
      ASSERT_GE(texel_grey(fin, c2, c2), 250) << "stage " << stage;
    }
  }
  // The cycle started on a clean canvas; a bucket of one puff paints it in the last slice.
  const std::vector<unsigned char> build = read_texture(CLOU_TEX_SHAD_BUILD);
  EXPECT_GE(texel_grey(build, c, c), 250);
  EXPECT_GE(texel_grey(build, c2, c2), 250);
  CLOU_cloud_reset_col(1, 0);  // stage 99
  EXPECT_EQ(CLOU_colour_stage_now(), 99);
  const std::vector<unsigned char> fin = read_texture(CLOU_TEX_SHAD_FINAL);
  EXPECT_GE(texel_grey(fin, c, c), 250) << "the old shadow is gone";
  EXPECT_LE(texel_grey(fin, c2, c2), 10) << "the new one is there";
}

TEST_F(CloudDrawGL, ThinLayersRepaintTheirShadowEveryCall) {
  ren.shadow_build_tex = 296;
  ren.shadow_final_tex = TEX_REF_CIRRUS_SHADOW;
  // The sheet: its west half black and opaque, its east half clear.
  std::vector<unsigned char> sheet(8 * 8 * 4, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) sheet[(y * 8 + x) * 4 + 3] = x < 4 ? 255 : 0;
  upload(296, 8, sheet);
  fill_texture(TEX_REF_CIRRUS_SHADOW, 128);
  CLOU_cloud_reset_col(0, 0);
  std::vector<unsigned char> img = read_texture(TEX_REF_CIRRUS_SHADOW);
  EXPECT_LE(texel_grey(img, side_ / 4, side_ / 2), 10);
  EXPECT_GE(texel_grey(img, 3 * side_ / 4, side_ / 2), 250);

  // A clear sheet and half strength: the next call stores the new picture in full.
  upload_solid(296, 0, 0, 0, 0);
  ren.shadow_alpha = 0.5f;
  CLOU_cloud_reset_col(0, 0);
  img = read_texture(TEX_REF_CIRRUS_SHADOW);
  EXPECT_GE(texel_grey(img, side_ / 4, side_ / 2), 250);
  EXPECT_GE(texel_grey(img, 3 * side_ / 4, side_ / 2), 250);
}

TEST_F(CloudDrawGL, WithShadowsOffNothingIsPaintedButPuffsAreColoured) {
  ren.shadow_final_tex = 0;
  add_puff(0, 0, kCdBuc * 0.5f, 2000.0f, -kCdBuc * 0.5f, 2000.0f);
  fill_texture(CLOU_TEX_SHAD_FINAL, 77);
  fill_texture(CLOU_TEX_SHAD_BUILD, 66);
  sky(0, 0, 1);
  CLOU_cloud_reset_col(1, 1);
  EXPECT_EQ(texel_grey(read_texture(CLOU_TEX_SHAD_FINAL), 5, 5), 77);
  EXPECT_EQ(texel_grey(read_texture(CLOU_TEX_SHAD_BUILD), 5, 5), 66);
  EXPECT_FLOAT_EQ(puff_buck[0][0].puff[0].rgba[0], 1.0f);
  const rgba px = GL_TEST_read_pixel(3, 3);
  EXPECT_EQ(px[2], 255);
  EXPECT_EQ(px[0], 0);
}

// The canvas is out of the window's sight: the frame drawn before reads as drawn, and the
// viewport, framebuffer and projection are the 2-D window's again.
TEST_F(CloudDrawGL, TheCanvasLeavesNoTrace) {
  add_puff(0, 0, 100.0f, 2000.0f, -100.0f, 3000.0f);  // a splat at the canvas's corner
  sky(0, 1, 0);
  CLOU_cloud_reset_col(1, 1);
  for (int y : {0, 5, 40, side_ - 1})
    for (int x : {0, 5, 40, side_ - 1}) {
      const rgba px = GL_TEST_read_pixel(x, y);
      ASSERT_EQ(px[1], 255) << x << "," << y;
      ASSERT_EQ(px[0], 0) << x << "," << y;
    }
  GLint viewport[4] = {}, fbo = -1;
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(0x8CA6, &fbo);  // the bound framebuffer
  EXPECT_EQ(fbo, 0);
  GLdouble after[16];
  glGetDoublev(GL_PROJECTION_MATRIX, after);
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  GLint want_viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, want_viewport);
  GLdouble want[16];
  glGetDoublev(GL_PROJECTION_MATRIX, want);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(viewport[n], want_viewport[n]);
  for (int n = 0; n < 16; ++n) EXPECT_DOUBLE_EQ(after[n], want[n]);
  // A frame drawn afterwards reads as drawn.
  sky(1, 0, 0);
  EXPECT_EQ(GL_TEST_read_pixel(5, 5)[0], 255);
}

// The canvas's texture and the texture manager's share no GL name: with the canvas made, textures
// loaded through the manager under the low fixed references and under the next allocated ones
// keep their own texels while the canvas paints again, and the canvas still gives the shadow.
TEST_F(CloudDrawGL, TheCanvasTextureSharesNoNameWithLoadedTextures) {
  ASSERT_EQ(fbo_avail, 1) << "the test driver offers framebuffer objects";
  add_puff(0, 0, kCdBuc * 0.5f, 2000.0f, -kCdBuc * 0.5f, 2000.0f);
  const int c = pixel_of(kCdBuc * 0.5f);

  // A 2 x 2 texture of one colour per load, none of them white or grey like the canvas.
  const auto colour_of = [](int n) {
    return rgba{static_cast<unsigned char>(n * 37 % 200), static_cast<unsigned char>(n * 91 % 200),
                230, 255};
  };
  struct loaded_struct : std::vector<std::pair<int, rgba>> {
    ~loaded_struct() {
      for (const auto& [ref, col] : *this) tman.unload_texture(ref);
    }
  } loaded;
  const auto load = [&](int ref, int n) {
    const rgba col = colour_of(n);
    for (int t = 0; t < 4; ++t) std::memcpy(scratch_array + t * 4, col.data(), 4);
    scratch_dx = scratch_dy = 2;
    const int got = tman.load_texture(1, LOAD_TEXTURE, ref, FILTER_RGBA, "scratch_array-probe");
    ASSERT_GT(got, 0);
    loaded.emplace_back(got, col);
  };
  // As in a running simulator, textures of the allocated range exist when the canvas is made.
  load(TMAN_ALLOC_REF, 0);
  CLOU_cloud_reset_col(1, 1);  // the canvas exists from here on

  // Every fixed reference up to past the clouds' own, and the allocator's next ones.
  constexpr int kFixedRefs = 400, kAllocated = 16;
  for (int ref = 1; ref <= kFixedRefs; ++ref)
    if (ref >= static_cast<int>(tman.ref_dat.size()) || tman.ref_dat[ref].tex_vram == 0)
      load(ref, ref);
  for (int k = 0; k < kAllocated; ++k) load(TMAN_ALLOC_REF, kFixedRefs + 1 + k);
  ASSERT_FALSE(HasFatalFailure());

  CLOU_cloud_reset_col(1, 1);
  GL_TEST_expect_no_error();
  const std::vector<unsigned char> img = read_texture(CLOU_TEX_SHAD_FINAL);
  ASSERT_EQ(img.size(), static_cast<size_t>(side_) * side_ * 4);
  EXPECT_LE(texel_grey(img, c, c), 10) << "the puff's shadow";
  EXPECT_GE(texel_grey(img, side_ - 2, side_ - 2), 250) << "white away from the puff";
  for (const auto& [ref, col] : loaded) {
    const std::vector<unsigned char> tex = read_texture(ref);
    ASSERT_EQ(tex.size(), 16u) << "reference " << ref;
    for (size_t t = 0; t < tex.size(); t += 4)
      ASSERT_EQ((rgba{tex[t], tex[t + 1], tex[t + 2], tex[t + 3]}), col) << "reference " << ref;
  }
}

// In a window smaller than the canvas the whole shadow is still painted: a splat far beyond the
// window's corner reaches the texture.
TEST_F(CloudDrawGL, ASmallWindowStillGivesTheWholeShadow) {
  resize(256, 192);
  start_field();
  ASSERT_EQ(side_, static_cast<int>(tman.scale_rat() * 512.0f));
  ASSERT_GT(side_, 256);
  add_puff(7, 7, kCdBuc * 0.5f, 2000.0f, -kCdBuc * 0.5f, 2000.0f);
  CLOU_cloud_reset_col(1, 1);
  const std::vector<unsigned char> img = read_texture(CLOU_TEX_SHAD_FINAL);
  ASSERT_EQ(img.size(), static_cast<size_t>(side_) * side_ * 4);
  const int c = pixel_of(kCdBuc * 7.5f);
  EXPECT_LE(texel_grey(img, c, c), 10);
  EXPECT_GE(texel_grey(img, c - 40, c), 250);
  EXPECT_GE(texel_grey(img, 10, 10), 250);
  GL_TEST_expect_no_error();
  resize(kCdW, kCdH);
}

// ---- puffs and sheets on the screen -----------------------------------------------------------

// A broken layer ahead at noon: two puffs stacked under the sun, seen from the side. Both show
// against the sky; the lower one, in the upper one's shadow, is darker.
TEST_F(CloudDrawGL, PuffsShowLitFromAboveAndFadeBeyondTheVisibility) {
  atm.cld_type[0] = 4;
  atm.base_h_MSL[0] = 900.0f;
  atm.tops_h_MSL[0] = 2500.0f;
  atm.vis_sky = 20000.0f;
  const float x = kCdBuc * 0.5f, z = -kCdBuc * 0.5f;
  add_puff(0, 0, x, 1000.0f + 700.0f, z - 3000.0f, 400.0f);  // upper
  add_puff(0, 0, x, 1000.0f - 100.0f, z - 3000.0f, 400.0f);  // lower
  ren.shadow_final_tex = 0;
  CLOU_cloud_reset_col(1, 1);
  camera(x, 1000.0f, z, 0.0f);
  sky(0, 0, 1);
  CLOU_cloud_plot();
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  // 3 km ahead, 90 degrees wide: 1 m is 512 / 3000 pixels.
  const int upper_y = kCdH / 2 + static_cast<int>(700.0f * 512 / 3000);
  const int lower_y = kCdH / 2 - static_cast<int>(100.0f * 512 / 3000);
  const rgba up = GL_TEST_read_pixel(kCdW / 2, upper_y + 30);
  const rgba low = GL_TEST_read_pixel(kCdW / 2, lower_y - 30);
  EXPECT_GT(grey_of(up), 200);
  EXPECT_LT(up[2] - up[0], 20) << "the puff, not the sky";
  EXPECT_LT(low[0] + 20, up[0]) << "the lower puff lies in the upper one's shadow";
  EXPECT_GT(low[0], 30);
  EXPECT_EQ(GL_TEST_read_pixel(10, kCdH - 10)[2], 255) << "the sky beside them";

  // With the visibility short of them they are not drawn.
  atm.vis_sky = 2500.0f;
  sky(0, 0, 1);
  CLOU_cloud_plot();
  EXPECT_EQ(GL_TEST_read_pixel(kCdW / 2, upper_y + 30)[0], 0);
  EXPECT_EQ(GL_TEST_read_pixel(kCdW / 2, lower_y - 30)[0], 0);
}

TEST_F(CloudDrawGL, AStrikeNearAPuffBrightensIt) {
  atm.cld_type[0] = 3;
  atm.base_h_MSL[0] = 900.0f;
  atm.tops_h_MSL[0] = 2500.0f;
  atm.vis_sky = 20000.0f;
  for (int c = 0; c < 3; ++c) skyc.cld_lgt[c] = skyc.cld_drk[c] = 0.4f;
  const float x = kCdBuc * 0.5f, z = -kCdBuc * 0.5f;
  add_puff(0, 0, x, 1000.0f, z - 3000.0f, 400.0f);
  ren.shadow_final_tex = 0;
  CLOU_cloud_reset_col(1, 1);
  camera(x, 1000.0f, z, 0.0f);
  sky(0, 0, 0);
  CLOU_cloud_plot();
  // A pixel of the puff away from where the strike's bolt would show.
  const int px = kCdW / 2 - 40, py = kCdH / 2 - 40;
  const int dim = GL_TEST_read_pixel(px, py)[0];
  EXPECT_GT(dim, 80);

  // A strike about 140 m from the puff at brightness 0.5: the bolt shrunk to its first joint.
  ligt.strike_stop_time = mnw.totl_time + 1.0f;
  ligt.strike_alpha = 0.5f;
  for (auto& branch : ligt.strike_xyz)
    for (auto& joint : branch) {
      joint[0] = x + 100.0f;
      joint[1] = 1500.0f;
      joint[2] = z - 2900.0f;
    }
  sky(0, 0, 0);
  CLOU_cloud_plot();
  const int lit = GL_TEST_read_pixel(px, py)[0];
  // Nearly the full brightness added: 0.4 grey becomes 0.9, times the puff's alpha.
  EXPECT_GT(lit, dim + 100);
  EXPECT_LE(lit, dim + 135);
}

// A cirrus deck above the camera: the upper half of the view shows it, strongest overhead and
// fading towards the horizon; the lower half keeps the sky.
TEST_F(CloudDrawGL, ACirrusSheetCoversTheSkyFadingToTheHorizon) {
  atm.cld_type[1] = 1;
  atm.base_h_MSL[1] = 8000.0f;
  atm.tops_h_MSL[1] = 8000.0f;
  atm.vis_sky = 40000.0f;
  camera(kCdBuc * 0.5f, 1000.0f, -kCdBuc * 0.5f, 0.0f);
  sky(0, 0, 1);
  CLOU_cloud_plot();
  const rgba top = GL_TEST_read_pixel(kCdW / 2, kCdH - 5);
  const rgba low = GL_TEST_read_pixel(kCdW / 2, kCdH / 2 + 40);
  const rgba ground = GL_TEST_read_pixel(kCdW / 2, kCdH / 2 - 40);
  EXPECT_GT(top[0], 150) << "the sheet over the camera";
  EXPECT_LT(low[0], top[0]) << "fainter towards the horizon";
  EXPECT_EQ(ground[0], 0);
  EXPECT_EQ(ground[2], 255);
}

// ---- the bolt ---------------------------------------------------------------------------------

TEST_F(CloudDrawGL, TheBoltGlowsInFourPassesOnlyWhenInView) {
  camera(0, 1000, 0, 0);
  // A straight vertical bolt 2 km ahead.
  for (int br = 0; br < LIGT_BRANCHES; ++br)
    for (int n = 0; n < LIGT_JOINTS; ++n) {
      ligt.strike_xyz[br][n][0] = 0.0f;
      ligt.strike_xyz[br][n][1] = 1500.0f - 5.0f * n;
      ligt.strike_xyz[br][n][2] = -2000.0f;
    }
  ligt.strike_alpha = 1.0f;
  sky(0, 0, 0);
  LIGT_plot();
  GLfloat width = 0.0f;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 1.0f);
  const int core = GL_TEST_read_pixel(kCdW / 2, kCdH / 2)[0];
  const int glow = GL_TEST_read_pixel(kCdW / 2 + 4, kCdH / 2)[0];
  const int beyond = GL_TEST_read_pixel(kCdW / 2 + 9, kCdH / 2)[0];
  EXPECT_GT(core, 200) << "all four passes at the core";
  EXPECT_GT(glow, 5) << "the wide passes";
  EXPECT_LT(glow, 40);
  EXPECT_EQ(beyond, 0);

  // The same bolt behind the camera, or a dark flash: nothing.
  for (auto& branch : ligt.strike_xyz)
    for (auto& joint : branch) joint[2] = 2000.0f;
  sky(0, 0, 0);
  LIGT_plot();
  for (int y = 0; y < kCdH; y += 8)
    for (int x = kCdW / 2 - 20; x < kCdW / 2 + 20; x += 2)
      ASSERT_EQ(GL_TEST_read_pixel(x, y)[0], 0) << x << "," << y;
  for (auto& branch : ligt.strike_xyz)
    for (auto& joint : branch) joint[2] = -2000.0f;
  ligt.strike_alpha = 0.0f;
  LIGT_plot();
  EXPECT_EQ(GL_TEST_read_pixel(kCdW / 2, kCdH / 2)[0], 0);
}

}  // namespace cloud_draw_gl_test
