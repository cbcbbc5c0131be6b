// The 2-D map's kept ground over the generated region around KSBD: a frame drawn from the kept
// picture is the frame drawn afresh, pixel for pixel, and whatever changes what the ground shows
// (a pan, a zoom, another chart style, another rectangle, the region moved or unloaded) makes the
// map draw it again, while the caller's backdrop where no terrain reaches still shows through.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/geo_convert.h"
#include "core/mnw_struct.h"
#include "core/zoom.h"
#include "scenery/draw/map_2d.h"
#include "scenery/draw/map_icons.h"
#include "tests/support/gl/ksbd_region_fixture.h"

namespace {

constexpr int kMkW = KSBD_GL_W, kMkH = KSBD_GL_H;
// The map's rectangle, logical pixels: 800 x 600 from (112, 84).
constexpr float kMkX1 = 112, kMkY1 = 84, kMkX2 = 912, kMkY2 = 684;

using mk_shot_type = std::vector<unsigned char>;

size_t mk_pixels_apart(const mk_shot_type& a, const mk_shot_type& b) {
  size_t n = 0;
  for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
  return n;
}

class MapGroundGl : public ksbd_region_gl_test_class {
 protected:
  static void SetUpTestSuite() { ksbd_region_gl_copy_tree({}); }

  void SetUp() override {
    ksbd_region_gl_test_class::SetUp();
    // The chart styles' land and water: a flat colour of their own each, 4 x 4 texels.
    for (int ref = 327; ref <= 333; ++ref) {
      const int k = ref - 327;
      std::vector<unsigned char> rgba;
      for (int t = 0; t < 16; ++t)
        rgba.insert(rgba.end(), {(unsigned char)(40 + 30 * k), (unsigned char)(200 - 25 * k),
                                 (unsigned char)(60 + 20 * (k % 3)), 255});
      GL_TEST_upload_ref(ref, 4, 4, rgba);
    }
    saved_zoom_ = zoom;
    saved_env_ = env;
    map_view();
  }
  // The whole region at zoom 1 in chart style 2 over a magenta backdrop.
  void map_view() {
    // The region's own bounds: its six tiles from the south-west corner.
    float x1, y, z1, x2, z2;
    xyz_with_latlonel(&x1, &y, &z1, env.lat_sou, env.lon_wes, 0.0);
    xyz_with_latlonel(&x2, &y, &z2, env.lat_sou + 2.0, env.lon_wes + 3.0, 0.0);
    env.reg_x1_mtr = std::min(x1, x2), env.reg_x2_mtr = std::max(x1, x2);
    env.reg_z1_mtr = std::min(z1, z2), env.reg_z2_mtr = std::max(z1, z2);
    mnw.top_win = MAP_WIN_MAP;
    mnw.mx = mnw.my = 0.0f;
    tab_ = 2;
    draw_settings_struct settings = DRAW_settings();
    settings.mapW_tab = &tab_;
    DRAW_bind_settings(settings);
    set_rect(kMkX1, kMkY1, kMkX2, kMkY2);
    zoom.Pmap_osx_mtr = 0.5f * (env.reg_x1_mtr + env.reg_x2_mtr);
    zoom.Pmap_osz_mtr = 0.5f * (env.reg_z1_mtr + env.reg_z2_mtr);
    zoom.Pmap_zoom = 1.0f;
    backdrop_[0] = 1.0f, backdrop_[1] = 0.0f, backdrop_[2] = 1.0f;
    MAP_forget_ground();
  }
  void TearDown() override {
    for (int ref = 327; ref <= 333; ++ref) tman.unload_texture(ref);
    MAP_forget_ground();
    zoom = saved_zoom_;
    env = saved_env_;
    glDisable(GL_SCISSOR_TEST);
    ksbd_region_gl_test_class::TearDown();
  }

  static void set_rect(float x1, float y1, float x2, float y2) {
    zoom.Pmap_x1_pix = x1, zoom.Pmap_y1_pix = y1, zoom.Pmap_x2_pix = x2, zoom.Pmap_y2_pix = y2;
    zoom.Pmap_dx_pix = x2 - x1, zoom.Pmap_dy_pix = y2 - y1;
  }

  // One frame over a backdrop of one colour; the whole window read back.
  mk_shot_type draw() {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kMkW, kMkH);
    glClearColor(backdrop_[0], backdrop_[1], backdrop_[2], 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    float mx = 0, mz = 0;
    plot_2d_map(&mx, &mz);
    mk_shot_type shot(size_t(kMkW) * kMkH * 3);
    glDisable(GL_SCISSOR_TEST);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kMkW, kMkH, GL_RGB, GL_UNSIGNED_BYTE, shot.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    return shot;
  }

  // Draws the map afresh (twice: the ground is kept once it held still for a frame) and then from
  // what it kept: the same picture.
  mk_shot_type kept_frame() {
    MAP_forget_ground();
    const mk_shot_type fresh = draw();
    draw();
    EXPECT_TRUE(MAP_ground_kept());
    const mk_shot_type again = draw();
    EXPECT_TRUE(MAP_ground_kept());
    EXPECT_EQ(mk_pixels_apart(fresh, again), 0u) << "a frame from the kept ground";
    return again;
  }

 public:
  // What the cases change.
  int tab_ = 2;
  float backdrop_[3] = {1.0f, 0.0f, 1.0f};  // magenta: no chart colour

 protected:
  zoom_class saved_zoom_;
  env_struct saved_env_;
};

// After a frame that kept the ground, each change is drawn as a fresh frame would draw it, and the
// picture did change.
TEST_F(MapGroundGl, EveryChangeOfWhatTheGroundShowsIsDrawnAsAFreshFrameWould) {
  struct change_struct {
    const char* what;
    std::function<void(MapGroundGl&)> apply;
  };
  const change_struct changes[] = {
      {"pan east", [](MapGroundGl&) { zoom.Pmap_osx_mtr += 20000.0f; }},
      {"pan south", [](MapGroundGl&) { zoom.Pmap_osz_mtr += 15000.0f; }},
      {"zoom in", [](MapGroundGl&) { zoom.Pmap_zoom = 2.5f; }},
      {"chart style 0", [](MapGroundGl& t) { t.tab_ = 0; }},
      {"chart style 3", [](MapGroundGl& t) { t.tab_ = 3; }},
      {"the scenery's own textures", [](MapGroundGl& t) { t.tab_ = 4; }},
      {"a smaller rectangle", [](MapGroundGl&) { set_rect(200, 150, 700, 550); }},
      {"the region's bounds moved", [](MapGroundGl&) { env.reg_x1_mtr -= 30000.0f; }},
      {"another backdrop", [](MapGroundGl& t) { t.backdrop_[0] = 0.0f, t.backdrop_[1] = 1.0f; }},
  };
  for (const change_struct& c : changes) {
    SCOPED_TRACE(c.what);
    map_view();
    const mk_shot_type before = kept_frame();
    c.apply(*this);
    const mk_shot_type after = draw();
    MAP_forget_ground();
    const mk_shot_type fresh = draw();
    EXPECT_EQ(mk_pixels_apart(after, fresh), 0u) << "the frame after the change";
    EXPECT_GT(mk_pixels_apart(before, after), 1000u) << "the change shows";
  }
}

// The region unloaded (as a region move empties every tile before the next loads): the map shows
// no ground at once, only the backdrop and the marks.
TEST_F(MapGroundGl, TheGroundGoesWithTheTilesThatMadeIt) {
  const mk_shot_type with_tiles = kept_frame();
  const size_t land = (size_t(kMkH / 2) * kMkW + 350) * 3;
  EXPECT_FALSE(with_tiles[land] == 255 && with_tiles[land + 1] == 0 && with_tiles[land + 2] == 255)
      << "ground there before";
  clear_tiles();
  const mk_shot_type without = draw();
  MAP_forget_ground();
  const mk_shot_type fresh = draw();
  EXPECT_EQ(mk_pixels_apart(without, fresh), 0u);
  EXPECT_GT(mk_pixels_apart(with_tiles, without), 10000u);
  // The land west of the rectangle's middle (clear of the aircraft's mark there) is the backdrop.
  EXPECT_EQ(int(without[land]), 255);
  EXPECT_EQ(int(without[land + 1]), 0);
  EXPECT_EQ(int(without[land + 2]), 255);
}

}  // namespace
