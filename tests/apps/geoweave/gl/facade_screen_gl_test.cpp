// The facade screen's lists driven by clicks on its buttons for single frames: Add LOD, Add Wall
// with and without a selection, and the zoom characters that change nothing while the mouse is
// over neither view.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "apps/geoweave/facade_doc.h"
#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/stg_struct.h"
#include "core/alert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "shell/btn_values.h"
#include "shell/tman.h"
#include "shell/ogl_draw.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

class GeoweaveFacadeScreenGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    MACIBM_set_constants();
    gl_shell_test_class::SetUp();
    app_program = PROG_GEOWEAVE;
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.top_win = 0;
    mnw.menu_up = -1;
    saved_pv_ = gw_pv;
    saved_doc_ = gw_fac;
    saved_tv_ = gw_tv;
    saved_stg_ = stg;
    gw_pv = gw_preview_struct();
    gw_fac = gw_facade_doc_struct();
    gw_fac.first_time = false;  // no stored file to reopen
    gw_tv = gw_tex_view_struct();
    release();
  }
  void TearDown() override {
    if (gw_pv.has_dl) glDeleteLists(gw_pv.preview_dl, 1);
    release();
    gw_pv = saved_pv_;
    gw_fac = saved_doc_;
    gw_tv = saved_tv_;
    stg = saved_stg_;
    gl_shell_test_class::TearDown();
  }
  static void release() {
    mnw.mouse_clicked = mnw.now_dragging = mnw.mouse_lifted = 0;
    mnw.mouse_wheel = 0;
    mnw.mx = mnw.my = 0.0f;
  }
  // One frame with a click at (x, y) from the top of the window.
  void click(float x, float down) {
    mnw.mx = x;
    mnw.my = mnw.win_dy - down;
    mnw.mouse_clicked = mnw.now_dragging = 1;
    frame();
    release();
  }
  void frame() {
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    handle_fac();
  }

  gw_preview_struct saved_pv_;
  gw_facade_doc_struct saved_doc_;
  gw_tex_view_struct saved_tv_;
  stg_struct saved_stg_;
};

TEST_F(GeoweaveFacadeScreenGl, AddLodAndAddWall) {
  frame();
  EXPECT_TRUE(gw_fac.facade.lods.empty());
  click(65.0f, 170.0f);  // Add LOD
  ASSERT_EQ(gw_fac.facade.lods.size(), 1u);
  EXPECT_EQ(GenLODNames(0), "LOD 0 (0-0)");
  EXPECT_TRUE(gw_fac.is_dirty);

  click(245.0f, 170.0f);  // Add Wall: the selection 0 lies past the empty list, the default wall
  FacadeLOD_t& lod = gw_fac.facade.lods[0];
  ASSERT_EQ(lod.walls.size(), 1u);
  EXPECT_EQ(lod.walls[0].s_panels, GW_default_wall().s_panels);
  EXPECT_EQ(gw_fac.selected_wall, 0);

  // With a selection the copy is added and selected.
  lod.walls[0].x_scale = 7.0;
  lod.walls[0].s_panels = {{0.0f, 0.5f}, {0.5f, 1.0f}};
  lod.walls[0].center = 2;
  click(245.0f, 170.0f);
  ASSERT_EQ(lod.walls.size(), 2u);
  EXPECT_EQ(gw_fac.selected_wall, 1);
  EXPECT_EQ(lod.walls[1].x_scale, 7.0);
  EXPECT_EQ(lod.walls[1].s_panels, lod.walls[0].s_panels);

}

TEST_F(GeoweaveFacadeScreenGl, ZoomCharactersNeedTheMouseOverAView) {
  gw_fac.facade.lods.resize(1);
  gw_fac.facade.lods[0].walls = {GW_default_wall()};
  gw_fac.has_tex = true;
  GL_TEST_upload_ref(GW_FACADE_TEX, 1, 1, {255, 255, 255, 255});
  tman.ref_dat[GW_FACADE_TEX].tex_dx_tot = tman.ref_dat[GW_FACADE_TEX].tex_dy_tot = 256.0f;
  frame();
  const float tex_zoom = gw_tv.tex_zoom, preview_zoom = gw_fac.preview_zoom;
  for (int key : {'=', '+', '-', '_'}) {
    SCOPED_TRACE(std::string(1, char(key)));
    mnw.mx = 20.0f;  // over neither view
    mnw.my = 20.0f;
    handle_fac_key(0, key);
    frame();
    EXPECT_EQ(gw_tv.tex_zoom, tex_zoom);
    EXPECT_EQ(gw_fac.preview_zoom, preview_zoom);
    EXPECT_EQ(mnw.mouse_wheel, 0);
  }
  // Over the 3-D preview the same key zooms it.
  mnw.mx = 0.5f * (gw_pv.l + gw_pv.r);
  mnw.my = 0.5f * (gw_pv.b + gw_pv.t);
  handle_fac_key(0, '=');
  frame();
  EXPECT_FLOAT_EQ(gw_fac.preview_zoom, preview_zoom * 1.0625f);
}

// The distance entries keep near at or below far: the one edited wins and moves the other.
TEST_F(GeoweaveFacadeScreenGl, NearAndFarHoldEachOther) {
  gw_fac.facade.lods.resize(1);
  // The thousands digit of each five-digit entry; its upper half counts up, its lower half down.
  const float x = 470.0f, near_down = 90.0f, far_down = 140.0f;
  click(x, near_down - 15.0f);
  click(x, near_down - 15.0f);
  EXPECT_EQ(gw_fac.facade.lods[0].lod_near, 2000.0f);
  EXPECT_EQ(gw_fac.facade.lods[0].lod_far, 2000.0f);  // raised with near
  click(x, far_down + 15.0f);
  EXPECT_EQ(gw_fac.facade.lods[0].lod_far, 1000.0f);
  EXPECT_EQ(gw_fac.facade.lods[0].lod_near, 1000.0f);  // lowered with far
}

// ---- files the user chose that cannot be read ---------------------------------------------------

std::string g_facade_browse_to;
int facade_browser(int, int, std::string* file, std::string* path) {
  *path = g_facade_browse_to;
  *file = g_facade_browse_to.substr(g_facade_browse_to.rfind('/') + 1);
  return 1;
}

class GeoweaveFacadeOpenGl : public GeoweaveFacadeScreenGl {
 protected:
  void SetUp() override {
    GeoweaveFacadeScreenGl::SetUp();
    saved_app_path_ = app_path;
    app_path = tmp_.path() + "/";
    saved_browser_ = BTN_set_file_browser(facade_browser);
    xer.open(log(), std::ios::out | std::ios::trunc);
    TEST_write_file(app_path + "junk.png", "not a picture at all");
    TEST_write_file(app_path + "text.fac", "just some text\n");
    // The document shown: wall.png (16 texels wide) and one level.
    FacadeObj_t shown;
    shown.texture = "wall.png";
    shown.is_ring = true;
    shown.lods.resize(1);
    shown.lods[0].lod_far = 2000.0f;
    shown.lods[0].walls = {GW_default_wall()};
    ASSERT_TRUE(SaveFacadeObjFile((app_path + "shown.fac").c_str(), shown));
    std::vector<unsigned char> texels(16 * 8 * 4, 200);
    ASSERT_EQ(PNGW_write_texels(app_path + "wall.png", 16, 8, 4, texels.data()), "");
    g_facade_browse_to = app_path + "shown.fac";
    handle_open_facade();
    ASSERT_TRUE(gw_fac.has_tex);
    ASSERT_EQ(tman.get_path(GW_FACADE_TEX), app_path + "wall.png");
  }
  void TearDown() override {
    xer.close();
    tman.unload_texture(GW_FACADE_TEX);
    BTN_set_file_browser(saved_browser_);
    app_path = saved_app_path_;
    GeoweaveFacadeScreenGl::TearDown();
  }
  std::string log() const { return tmp_.path() + "/Error.out"; }

  // The document and its texture are those of shown.fac.
  void expect_shown() {
    EXPECT_EQ(std::string(stg.facade_file_name), app_path + "shown.fac");
    EXPECT_EQ(gw_fac.facade.texture, "wall.png");
    ASSERT_EQ(gw_fac.facade.lods.size(), 1u);
    EXPECT_EQ(gw_fac.facade.lods[0].lod_far, 2000.0f);
    EXPECT_EQ(gw_fac.facade.lods[0].walls.size(), 1u);
    EXPECT_TRUE(gw_fac.has_tex);
    EXPECT_EQ(gw_fac.texture_path, app_path + "wall.png");
    EXPECT_EQ(tman.get_path(GW_FACADE_TEX), app_path + "wall.png");
    EXPECT_EQ(tman.tex_dx_vis(GW_FACADE_TEX), 16.0f);
  }

  temp_folder_class tmp_;
  std::string saved_app_path_;
  btn_file_browser_fn saved_browser_ = nullptr;
};

// A facade file or a texture that cannot be read leaves the document and its texture as they
// were; the warning and the error log name the file and the fault.
TEST_F(GeoweaveFacadeOpenGl, AFileThatCannotBeReadKeepsTheDocumentAndSaysWhy) {
  struct row {
    const char* what;
    void (*command)();
    std::string path;
    const char* line0;
    int path_line, fault_line;
    const char* fault;
  };
  const row rows[] = {
      {"missing facade", handle_open_facade, app_path + "nothere.fac",
       "I could not open this facade!", 1, 2, "I cannot read this file."},
      {"no facade file", handle_open_facade, app_path + "text.fac", "I could not open this facade!",
       1, 2, "The file is damaged: it is not a facade file."},
      {"picture that is none", GW_choose_facade_texture, app_path + "junk.png",
       "Unable to load bitmap", 3, 2, "It is not a PNG or BMP image I know."},
      {"missing picture", GW_choose_facade_texture, app_path + "nothere.png",
       "Unable to load bitmap", 3, 2, "The file is missing or cannot be read."},
      {"picture cut short", GW_choose_facade_texture, app_path + "cut.png",
       "Unable to load bitmap", 3, 2, "It is not a PNG or BMP image I know."},
  };
  // A 32 x 32 picture whose pixel data ends early: its size is read before the fault shows.
  std::vector<unsigned char> texels(32 * 32 * 4);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<unsigned char>(i * 7);
  ASSERT_EQ(PNGW_write_texels(app_path + "cut.png", 32, 32, 4, texels.data()), "");
  const std::string whole = TEST_read_file(app_path + "cut.png");
  TEST_write_file(app_path + "cut.png", whole.substr(0, whole.size() / 2));
  alert_recorder_class alerts;
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const size_t before = alerts.alerts().size();
    g_facade_browse_to = r.path;
    r.command();
    expect_shown();
    ASSERT_EQ(alerts.alerts().size(), before + 1);
    const auto& a = alerts.alerts().back();
    EXPECT_EQ(a.type, ALERT_WARN);
    EXPECT_EQ(a.lines[0], r.line0);
    EXPECT_EQ(a.lines[r.path_line], r.path);
    EXPECT_EQ(a.lines[r.fault_line], r.fault);
    const std::string logged = TEST_read_file(log());
    EXPECT_NE(logged.find(r.line0), std::string::npos);
    EXPECT_NE(logged.find(r.fault), std::string::npos);
    EXPECT_NE(logged.find(r.path), std::string::npos);
  }

  // A facade that reads but names a picture that does not: the document is taken, the texture
  // shown stays.
  FacadeObj_t other;
  other.texture = "junk.png";
  ASSERT_TRUE(SaveFacadeObjFile((app_path + "other.fac").c_str(), other));
  g_facade_browse_to = app_path + "other.fac";
  handle_open_facade();
  EXPECT_EQ(std::string(stg.facade_file_name), app_path + "other.fac");
  EXPECT_EQ(gw_fac.facade.texture, "junk.png");
  EXPECT_EQ(tman.get_path(GW_FACADE_TEX), app_path + "wall.png");
  EXPECT_EQ(tman.tex_dx_vis(GW_FACADE_TEX), 16.0f);
  ASSERT_EQ(alerts.alerts().size(), 6u);
  EXPECT_EQ(alerts.alerts().back().lines[3], app_path + "junk.png");
}

}  // namespace
