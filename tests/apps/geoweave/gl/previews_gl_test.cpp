// The terrain-texture blend preview and the road preview drawn for real: the blend's pixels
// probed on two images made in code, and the road preview fed ".net" files made in code and read
// in the reader's preview mode.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/road_preview.h"
#include "apps/geoweave/terrain_blend.h"
#include "core/alert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "shell/btn_values.h"
#include "shell/ogl_draw.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

// The column centres of a four-texel-wide image stretched over the test square (x 300..724).
constexpr int kColumn[4] = {353, 459, 565, 671};
constexpr int kMidY = 450;

// The browser's answer: the path it gives.
std::string g_browse_to;
int fake_browser(int, int, std::string* file, std::string* path) {
  *path = g_browse_to;
  *file = g_browse_to.substr(g_browse_to.rfind('/') + 1);
  return 1;
}

// Texture references the manager holds loaded.
int used_refs() {
  int n = 0;
  for (const ref_dat_struct& r : tman.ref_dat)
    if (r.tex_vram != 0) ++n;
  return n;
}

class GeoweavePreviewsGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    MACIBM_set_constants();
    gl_shell_test_class::SetUp();
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.top_win = 0;
    app_path = tmp_.path() + "/";
    saved_ter_ = gw_ter;
    gw_ter = gw_terrain_blend_struct();
    // The blank texture as a colour of its own, so its use shows.
    GL_TEST_upload_ref(TMAN_BLANK_REF, 1, 1, {0, 255, 0, 255});
    saved_browser_ = BTN_set_file_browser(fake_browser);
    mnw.menu_up = -1;
  }
  void TearDown() override {
    if (gw_ter.tex1_ref != 0 && gw_ter.tex1_ref != TMAN_BLANK_REF) tman.unload_texture(gw_ter.tex1_ref);
    if (gw_ter.tex2_ref != 0 && gw_ter.tex2_ref != TMAN_BLANK_REF &&
        gw_ter.tex2_ref != gw_ter.tex1_ref)
      tman.unload_texture(gw_ter.tex2_ref);
    gw_ter = saved_ter_;
    BTN_set_file_browser(saved_browser_);
    if (xer.is_open()) xer.close();
    gl_shell_test_class::TearDown();
  }

  // One frame of `screen` with a click on the button centred at (x, y), which opens the browser
  // answering `path`.
  void press(void (*screen)(), float x, float y, const std::string& path) {
    g_browse_to = path;
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = mnw.now_dragging = 1;
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    screen();
    mnw.mouse_clicked = mnw.now_dragging = 0;
    mnw.mx = mnw.my = 0.0f;
  }

  // The error log, written from here on.
  std::string open_log() {
    const std::string log = app_path + "Error.out";
    xer.open(log, std::ios::out | std::ios::trunc);
    return log;
  }

  // A w x h picture whose texel columns take the colours given, left to right; its path.
  std::string picture(const std::string& name, const std::vector<std::array<int, 4>>& columns,
                      int h = 4) {
    const int w = static_cast<int>(columns.size());
    std::vector<unsigned char> texels;
    for (int y = 0; y < h; ++y)
      for (const auto& c : columns)
        for (int v : c) texels.push_back(static_cast<unsigned char>(v));
    const std::string path = app_path + name;
    EXPECT_EQ(PNGW_write_texels(path, w, h, 4, texels.data()), "");
    return path;
  }

  // Texture 1 red with alpha 0.25, 0.5, 0.75 and 1 in its four columns; texture 2 blue.
  void load_red_and_blue() {
    gw_ter.tex1_path = picture("red.png", {{255, 0, 0, 64}, {255, 0, 0, 128}, {255, 0, 0, 191},
                                           {255, 0, 0, 255}});
    gw_ter.tex2_path = picture("blue.png", {{0, 0, 255, 255}, {0, 0, 255, 255}});
    GW_ter_reload();
    ASSERT_NE(gw_ter.tex1_ref, 0);
    ASSERT_NE(gw_ter.tex2_ref, 0);
  }

  void set_fades(float f) { gw_ter.fade_tl = gw_ter.fade_tr = gw_ter.fade_bl = gw_ter.fade_br = f; }

  void draw() {
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    GW_ter_draw();
    glFinish();
  }

  std::array<int, 3> pixel(int x, int y) {
    unsigned char p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }

  void expect_pixel(int x, int y, std::array<int, 3> want, int tol = 8) {
    const std::array<int, 3> got = pixel(x, y);
    for (int c = 0; c < 3; ++c)
      EXPECT_LE(std::abs(got[c] - want[c]), tol)
          << "at (" << x << ", " << y << ") channel " << c << ": " << got[0] << " " << got[1]
          << " " << got[2];
  }

  temp_folder_class tmp_;
  gw_terrain_blend_struct saved_ter_;
  btn_file_browser_fn saved_browser_ = nullptr;
};

TEST_F(GeoweavePreviewsGl, WithoutTexturesEveryModeDrawsTheBlankTexture) {
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    gw_ter.preview_mode = mode;
    draw();
    EXPECT_EQ(gw_ter.tex1_ref, TMAN_BLANK_REF);
    EXPECT_EQ(gw_ter.tex2_ref, TMAN_BLANK_REF);
    // Green opaque: every colour mode shows it, the alpha mode its alpha of 1 as white.
    expect_pixel(512, kMidY, mode == 3 ? std::array<int, 3>{255, 255, 255}
                                       : std::array<int, 3>{0, 255, 0});
  }
}

TEST_F(GeoweavePreviewsGl, TheBlendFollowsTextureOnesAlphaAgainstTheFades) {
  load_red_and_blue();
  struct row {
    const char* what;
    float fade;
    int unsafe;
    // Red share per column: a = alpha - fade (times 4 when unsafe), held within 0..1.
    float red[4];
  };
  const row rows[] = {
      {"fades 0: the alpha itself", 0.0f, 0, {0.25f, 0.5f, 0.75f, 1.0f}},
      {"fades 1: pure texture 2", 1.0f, 0, {0.0f, 0.0f, 0.0f, 0.0f}},
      {"hard blend at 0.5", 0.5f, 1, {0.0f, 0.0f, 1.0f, 1.0f}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    gw_ter.preview_mode = 0;
    gw_ter.unsafe_combine = r.unsafe;
    set_fades(r.fade);
    draw();
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE("column " + std::to_string(k));
      const int red = static_cast<int>(std::lround(255.0f * r.red[k]));
      expect_pixel(kColumn[k], kMidY, {red, 0, 255 - red});
    }
  }
  // The alpha scale is put back: a plain blend after the hard one mixes again.
  gw_ter.unsafe_combine = 0;
  set_fades(0.0f);
  draw();
  expect_pixel(kColumn[1], kMidY, {128, 0, 127});
}

TEST_F(GeoweavePreviewsGl, EachTextureKeepsItsOwnZoom) {
  load_red_and_blue();
  // Texture 2 as a dark and a bright half, to count its repeats.
  if (gw_ter.tex2_ref != 0) tman.unload_texture(gw_ter.tex2_ref);
  gw_ter.tex2_path = picture("halves.png", {{0, 0, 100, 255}, {0, 0, 255, 255}});
  gw_ter.tex2_ref = tman.load_texture(0, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGBA_MIP,
                                      gw_ter.tex2_path);
  ASSERT_NE(gw_ter.tex2_ref, 0);
  gw_ter.zoomm = 1.0f;
  gw_ter.zoom1 = -1.0f;
  gw_ter.zoom2 = 0.0f;

  // Texture 1's alpha once across: its four columns in order.
  gw_ter.preview_mode = 3;
  draw();
  const int grey[4] = {64, 128, 191, 255};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("alpha column " + std::to_string(k));
    expect_pixel(kColumn[k], kMidY, {grey[k], grey[k], grey[k]});
  }
  // Texture 2 twice across, centred: s runs -0.5..1.5, so bright, dark, bright, dark.
  gw_ter.preview_mode = 2;
  draw();
  const int blue[4] = {255, 100, 255, 100};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("texture 2 quarter " + std::to_string(k));
    expect_pixel(kColumn[k], kMidY, {0, 0, blue[k]});
  }
}

TEST_F(GeoweavePreviewsGl, TheBlankKeyReloadsAndAFailedLoadWarnsAndDrawsTheBlank) {
  load_red_and_blue();
  const int used = used_refs();
  for (int i = 0; i < 5; ++i) handle_ter_key(0, ' ');
  EXPECT_EQ(used_refs(), used);
  EXPECT_NE(gw_ter.tex1_ref, 0);

  // The same image as both textures shares one reference; reloading keeps it loaded.
  gw_ter.tex2_path = gw_ter.tex1_path;
  handle_ter_key(0, ' ');
  EXPECT_EQ(gw_ter.tex1_ref, gw_ter.tex2_ref);
  handle_ter_key(0, ' ');
  gw_ter.preview_mode = 1;
  draw();
  expect_pixel(kColumn[3], kMidY, {255, 0, 0});

  alert_recorder_class alerts;
  // A file that is no picture at all is refused like a missing one.
  gw_ter.tex2_path = app_path + "junk.png";
  TEST_write_file(gw_ter.tex2_path, "not a picture at all");
  gw_ter.tex1_path = app_path + "gone.png";
  handle_ter_key(0, ' ');
  ASSERT_EQ(alerts.alerts().size(), 2u);
  EXPECT_EQ(alerts.alerts()[1].lines[3], gw_ter.tex2_path);
  EXPECT_EQ(gw_ter.tex2_ref, 0);
  EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
  EXPECT_EQ(alerts.alerts()[0].lines[0], "Could not open texture");
  EXPECT_EQ(alerts.alerts()[0].lines[3], gw_ter.tex1_path);
  EXPECT_EQ(gw_ter.tex1_ref, 0);
  draw();
  EXPECT_EQ(gw_ter.tex1_ref, TMAN_BLANK_REF);
  expect_pixel(512, kMidY, {0, 255, 0});
}

// An image chosen with either button that cannot be read is named with its fault in the warning
// and in the error log; the image shown and its path stay. One that reads replaces it.
TEST_F(GeoweavePreviewsGl, AChosenImageThatCannotBeReadKeepsTheImageShownAndSaysWhy) {
  load_red_and_blue();
  const std::string red = gw_ter.tex1_path, blue = gw_ter.tex2_path;
  const int red_ref = gw_ter.tex1_ref, blue_ref = gw_ter.tex2_ref;
  const int used = used_refs();
  const std::string log = open_log();
  const std::string junk = app_path + "junk.png";
  TEST_write_file(junk, "not a picture at all");
  struct row {
    float y;
    int mode;  // the mode that shows the slot's image alone
    std::string path;
    const char* fault;
  };
  const row rows[] = {
      {25.0f, 1, app_path + "gone.png", "The file is missing or cannot be read."},
      {25.0f, 1, junk, "It is not a PNG or BMP image I know."},
      {10.0f, 2, app_path + "gone.png", "The file is missing or cannot be read."},
      {10.0f, 2, junk, "It is not a PNG or BMP image I know."},
  };
  alert_recorder_class alerts;
  for (const row& r : rows) {
    SCOPED_TRACE(r.path + (r.y > 20.0f ? " as texture 1" : " as texture 2"));
    const size_t before = alerts.alerts().size();
    press(handle_ter, 953.0f, r.y, r.path);
    EXPECT_EQ(gw_ter.tex1_ref, red_ref);
    EXPECT_EQ(gw_ter.tex2_ref, blue_ref);
    EXPECT_EQ(gw_ter.tex1_path, red);
    EXPECT_EQ(gw_ter.tex2_path, blue);
    EXPECT_EQ(used_refs(), used);
    ASSERT_EQ(alerts.alerts().size(), before + 1);
    const auto& a = alerts.alerts().back();
    EXPECT_EQ(a.type, ALERT_WARN);
    EXPECT_EQ(a.lines[0], "Could not open texture");
    EXPECT_EQ(a.lines[2], r.fault);
    EXPECT_EQ(a.lines[3], r.path);
    EXPECT_EQ(in_alert, 0);
    EXPECT_NE(TEST_read_file(log).find("Could not open texture " + std::string(r.fault) + " " +
                                       r.path),
              std::string::npos);
    gw_ter.preview_mode = r.mode;
    draw();
    expect_pixel(kColumn[3], kMidY, r.mode == 1 ? std::array<int, 3>{255, 0, 0}
                                                : std::array<int, 3>{0, 0, 255});
  }

  // An image that reads takes the slot and the one it replaces is given back.
  const std::string white = picture("white.png", {{255, 255, 255, 255}});
  press(handle_ter, 953.0f, 25.0f, white);
  EXPECT_EQ(gw_ter.tex1_path, white);
  EXPECT_NE(gw_ter.tex1_ref, red_ref);
  EXPECT_EQ(used_refs(), used);
  gw_ter.preview_mode = 1;
  draw();
  expect_pixel(kColumn[3], kMidY, {255, 255, 255});
  // The image shown chosen again is read afresh.
  picture("white.png", {{0, 0, 0, 255}});
  press(handle_ter, 953.0f, 25.0f, white);
  EXPECT_EQ(used_refs(), used);
  draw();
  expect_pixel(kColumn[3], kMidY, {0, 0, 0});
  EXPECT_EQ(alerts.alerts().size(), 4u);
}

// ---- the road preview ------------------------------------------------------------------------

const std::string kNetHead = "I\n800\nROADS\n";
// Type 0: 10 m wide, one strip across the whole width.
const std::string kNetType0 = "ROAD_TYPE 0 10 20 0 1 1 1\nSEGMENT 0 20000 0 0 0 1 0 1\n";

class GeoweaveRoadPreviewGl : public GeoweavePreviewsGl {
 protected:
  void SetUp() override {
    GeoweavePreviewsGl::SetUp();
    gw_road.roads.Clear();
    gw_road.road_path.clear();
    gw_road.model_radius_sqr = 10000.0f;
    for (float& c : gw_road.model_ctr) c = 0.0f;
    GW_road_make_chain();
    ASSERT_NE(gw_road.chain, nullptr);
    gw_road.chain->type = 0;
    picture("road.png", {{128, 128, 128, 255}, {200, 200, 200, 255}});
  }
  void TearDown() override {
    GW_road_read("");  // releases the textures the test loaded
    GeoweavePreviewsGl::TearDown();
  }
  std::string net(const std::string& name, const std::string& body) {
    const std::string path = app_path + name;
    TEST_write_file(path, kNetHead + body);
    return path;
  }
};

TEST_F(GeoweaveRoadPreviewGl, TheTestRoadSpansItsChainAndTheCameraFitsIt) {
  ASSERT_TRUE(GW_road_read(net("one.net", "TEXTURE 0 road.png\n" + kNetType0)));
  ASSERT_EQ(gw_road.roads.texes.size(), 1u);
  GW_road_extrude_all();
  // The chain runs from x -100 to 100 on z 0; the strip reaches half the width either side.
  EXPECT_NEAR(gw_road.model_min[0], -100.0f, 5.01f);
  EXPECT_LE(gw_road.model_min[0], -100.0f + 1e-3f);
  EXPECT_NEAR(gw_road.model_max[0], 100.0f, 5.01f);
  EXPECT_GE(gw_road.model_max[0], 100.0f - 1e-3f);
  EXPECT_NEAR(gw_road.model_min[2], -5.0f, 1e-3f);
  EXPECT_NEAR(gw_road.model_max[2], 5.0f, 1e-3f);
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(gw_road.model_ctr[a], 0.0f, 1e-3f);
  const float fitted = gw_road.model_radius_sqr;
  EXPECT_GE(fitted, 200.0f * 200.0f + 10.0f * 10.0f - 1.0f);
  EXPECT_LE(fitted, 210.0f * 210.0f + 10.0f * 10.0f + 1.0f);

  // A type the file does not define draws nothing and keeps the fit.
  gw_road.chain->type = 62;
  GW_road_extrude_all();
  EXPECT_GT(gw_road.model_min[0], gw_road.model_max[0]);
  EXPECT_EQ(gw_road.model_radius_sqr, fitted);
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(gw_road.model_ctr[a], 0.0f, 1e-3f);
}

TEST_F(GeoweaveRoadPreviewGl, ABrokenDefinitionWarnsAndNeverEndsTheProgram) {
  struct row {
    const char* what;
    std::string body;
  };
  const row rows[] = {
      {"missing image", "TEXTURE 0 road.png\nTEXTURE 0 nothere.png\n" + kNetType0},
      {"image that does not load", "TEXTURE 0 road.png\nTEXTURE 0 junk.png\n" + kNetType0},
      {"width 0", "TEXTURE 0 road.png\nROAD_TYPE 0 0 20 0 1 1 1\n"},
      {"missing object", "TEXTURE 0 road.png\n" + kNetType0 + "OBJECT nothere.obj 0.5 0 1 50 0\n"},
  };
  TEST_write_file(app_path + "junk.png", "not a picture");
  const int used = used_refs();
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    alert_recorder_class alerts;
    gw_road.road_path = net("bad.net", r.body);
    handle_roa_key(0, ' ');
    EXPECT_TRUE(gw_road.roads.texes.empty());
    EXPECT_TRUE(gw_road.roads.road_types.empty());
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
    EXPECT_EQ(alerts.alerts()[0].lines[0], "Could not open roads");
    EXPECT_EQ(alerts.alerts()[0].lines[2], gw_road.road_path);
    // The textures taken before the refusal are given back.
    EXPECT_EQ(used_refs(), used);
  }
}

// A definition chosen with Open Roads that cannot be read is named in the warning and the error
// log; the definitions shown, their images (one shared with the refused file among them) and
// the path stay. One that reads replaces them and gives back the images it no longer uses.
TEST_F(GeoweaveRoadPreviewGl, AChosenDefinitionThatCannotBeReadKeepsTheOneShown) {
  TEST_write_file(app_path + "junk.png", "not a picture");
  picture("kerb.png", {{255, 0, 0, 255}});
  const std::string shown = net("shown.net", "TEXTURE 0 road.png\n" + kNetType0);
  press(handle_roa, 953.0f, 10.0f, shown);
  ASSERT_EQ(gw_road.roads.texes.size(), 1u);
  const std::string road_png = tman.get_path(static_cast<int>(gw_road.roads.texes[0]));
  const int used = used_refs();
  const std::string log = open_log();
  struct row {
    const char* what;
    std::string path;
  };
  const row rows[] = {
      {"missing file", app_path + "nothere.net"},
      {"not a definition", net("text.net", "")},
      {"shared image, then one that does not load",
       net("b1.net", "TEXTURE 0 road.png\nTEXTURE 0 junk.png\n" + kNetType0)},
      {"another image, then a missing one",
       net("b2.net", "TEXTURE 0 kerb.png\nTEXTURE 0 nothere.png\n" + kNetType0)},
      {"width 0", net("b3.net", "TEXTURE 0 road.png\nROAD_TYPE 0 0 20 0 1 1 1\n")},
  };
  TEST_write_file(app_path + "text.net", "just some text\n");
  alert_recorder_class alerts;
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const size_t before = alerts.alerts().size();
    press(handle_roa, 953.0f, 10.0f, r.path);
    EXPECT_EQ(gw_road.road_path, shown);
    ASSERT_EQ(gw_road.roads.texes.size(), 1u);
    EXPECT_FALSE(gw_road.roads.road_types.empty());
    // The reference may change when a shared image had to be read again.
    EXPECT_EQ(tman.get_path(static_cast<int>(gw_road.roads.texes[0])), road_png);
    EXPECT_NE(tman.ref_dat[gw_road.roads.texes[0]].tex_vram, 0);
    EXPECT_EQ(used_refs(), used);
    ASSERT_EQ(alerts.alerts().size(), before + 1);
    const auto& a = alerts.alerts().back();
    EXPECT_EQ(a.type, ALERT_WARN);
    EXPECT_EQ(a.lines[0], "Could not open roads");
    EXPECT_EQ(a.lines[2], r.path);
    EXPECT_EQ(a.lines[3], "corrupt file.");
    EXPECT_NE(TEST_read_file(log).find("Could not open roads " + r.path + " corrupt file."),
              std::string::npos);
    GW_road_extrude_all();
    EXPECT_GE(gw_road.model_max[0], 100.0f - 1e-3f);
  }

  const std::string other = net("other.net", "TEXTURE 0 kerb.png\n" + kNetType0);
  press(handle_roa, 953.0f, 10.0f, other);
  EXPECT_EQ(gw_road.road_path, other);
  ASSERT_EQ(gw_road.roads.texes.size(), 1u);
  EXPECT_NE(tman.get_path(static_cast<int>(gw_road.roads.texes[0])).find("kerb.png"),
            std::string::npos);
  EXPECT_EQ(used_refs(), used);
  EXPECT_EQ(alerts.alerts().size(), 5u);
}

TEST_F(GeoweaveRoadPreviewGl, ReloadsGiveBackTheirTextures) {
  gw_road.road_path = net("one.net", "TEXTURE 0 road.png\nTEXTURE_LIT road.png\n" + kNetType0 +
                                         "WIRE 0 20000 0.5 10 0.1\n");
  alert_recorder_class alerts;
  handle_roa_key(0, ' ');
  ASSERT_FALSE(gw_road.roads.texes.empty());
  const int used = used_refs();
  for (int i = 0; i < 10; ++i) handle_roa_key(0, ' ');
  EXPECT_EQ(used_refs(), used);
  EXPECT_TRUE(alerts.alerts().empty());
  // Wires and the power-line texture are part of the definition, not drawn as strips.
  GW_road_extrude_all();
  EXPECT_GE(gw_road.model_max[0], 100.0f - 1e-3f);
}

}  // namespace
