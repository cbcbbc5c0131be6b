// The airport objects on a real GL context over a copy of the generated default package: the
// start-up step with the real scenery door fills every field and loads the shared sign textures,
// and the runway and distance signs show their colours on both faces, reading the same way round.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/obj_model_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/zoom.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/obj_gl.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/world_objects.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/scenery_res.h"
#include "shell/ogl_color.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"

namespace {

class WorldObjectsGl : public gl_shell_test_class {
 protected:
  static void SetUpTestSuite() {
    root_ = new temp_folder_class();
    TEST_copy_generated_folders(root_->path(), {"Resources/default scenery"},
                                {TEST_EARTH_TILES, TEST_MARS_TILES});
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ren_ = ren;
    saved_hooks_ = SCN_obj_hooks();
    saved_lite_ = skyc.lite_rat_on_priv;
    std::memcpy(saved_palette_, col_rgb, sizeof(col_rgb));
    OGL_set_fixed_colors();
    vec_mod.clear();
    vec_mod_index.clear();
    OBJ_reset_build_memory();
    ren.FOV = 60.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    for (float& v : ren.view_xyz) v = 0.0f;
    ren.deg_per_mtr_x = ren.deg_per_mtr_z = 0.0f;
    zoom.Pact_zoom = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    DRAW_reset_settings();
    scope_ = new scenery_io_scope_class(root_->path());
    // The real door, bound to the object loaders as the programs bind it at start.
    SCN_set_res(nullptr);
    scn_obj_hooks_struct h;
    h.build_obs = build_obs;
    h.build_obs_lib = build_obs_lib;
    SCN_set_obj_hooks(h);
  }
  void TearDown() override {
    SCN_set_obj_hooks(saved_hooks_);
    delete scope_;
    // The textures the loads allocated go again (each once; the blank texture stays).
    std::set<int> refs;
    for (const vec_mod_struct& m : vec_mod)
      for (int ref : {m.tex_ref_1, m.tex_ref_2})
        if (ref > 0 && ref != TMAN_BLANK_REF) refs.insert(ref);
    for (int ref : refs) tman.unload_texture(ref);
    vec_mod.clear();
    vec_mod_index.clear();
    DRAW_reset_settings();
    OBJ_set_gl(nullptr);
    ren = saved_ren_;
    skyc.lite_rat_on_priv = saved_lite_;
    std::memcpy(col_rgb, saved_palette_, sizeof(col_rgb));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gl_shell_test_class::TearDown();
  }

  // Scans the package and runs the step; the alerts it raised.
  std::vector<alert_report_struct> load() {
    ZAD_ScanSceneryFolder();
    scope_->take_log();
    alert_recorder_class alerts;
    WORLD_load_airport_objects();
    return alerts.alerts();
  }

  // An orthographic view of x -2..2, y -0.5..2.5 looking along -z, lit by an ambient white light
  // alone, cleared to blue so that black texels stand out.
  void plain_view() {
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -0.5, 2.5, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float white[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, none);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 1000.0f);
    glFogf(GL_FOG_END, 2000.0f);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 1, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // The window's pixels, RGBA, bottom row first.
  static std::vector<unsigned char> pixels() {
    std::vector<unsigned char> p(1024 * 768 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
  }

  static temp_folder_class* root_;
  scenery_io_scope_class* scope_ = nullptr;

 private:
  ren_struct saved_ren_;
  scn_obj_hooks_struct saved_hooks_;
  float saved_lite_ = 0;
  float saved_palette_[94][3] = {};
};
temp_folder_class* WorldObjectsGl::root_ = nullptr;

TEST_F(WorldObjectsGl, TheGeneratedPackageFillsEveryField) {
  const std::vector<alert_report_struct> alerts = load();
  ASSERT_TRUE(alerts.empty()) << alerts[0].lines[0] << " " << alerts[0].lines[3];
  EXPECT_EQ(scope_->take_log().find("Failed to find resource"), std::string::npos);
  for (const world_object_path_struct& o : WORLD_airport_object_paths()) {
    ASSERT_GE(*o.field, 0) << o.path;
    ASSERT_LT(*o.field, static_cast<int>(vec_mod.size())) << o.path;
    EXPECT_NE(vec_mod[*o.field].tex_ref_1, 0) << o.path;
  }
  EXPECT_EQ(vec_mod.size(), 297u);  // every path its own file

  const vec_mod_struct& first = vec_mod[ren.M_taxi_sign[0][0]];
  const std::string day = tman.get_path(first.tex_ref_1), lit = tman.get_path(first.tex_ref_2);
  EXPECT_EQ(day.substr(day.rfind('/') + 1), "signs.png") << day;
  EXPECT_EQ(lit.substr(lit.rfind('/') + 1), "signs_LIT.png") << lit;
  // One day and one lit texture for all the signs, loaded once.
  for (int s = 0; s < TAXI_SIGN_ROWS; ++s)
    for (int k = 0; k < TAXI_SIGN_KINDS; ++k) {
      EXPECT_EQ(vec_mod[ren.M_taxi_sign[s][k]].tex_ref_1, first.tex_ref_1);
      EXPECT_EQ(vec_mod[ren.M_taxi_sign[s][k]].tex_ref_2, first.tex_ref_2);
    }
  for (int d = 0; d < 3; ++d) EXPECT_EQ(vec_mod[ren.M_dis_remaining[d]].tex_ref_1, first.tex_ref_1);

  // The scenery editor's start-up fills the same fields from the same files.
  std::vector<int> sim;
  for (const world_object_path_struct& o : WORLD_airport_object_paths()) sim.push_back(*o.field);
  app_program = PROG_GEOWEAVE;
  ASSERT_TRUE(load().empty());
  std::vector<int> editor;
  for (const world_object_path_struct& o : WORLD_airport_object_paths()) editor.push_back(*o.field);
  EXPECT_EQ(editor, sim);
  app_program = PROG_AVIORNA;
}

// Per column of the window: how many pixels of the column are of the kind.
template <class Kind>
std::vector<int> column_counts(const std::vector<unsigned char>& p, Kind&& kind) {
  std::vector<int> out(1024, 0);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      const unsigned char* c = &p[(static_cast<size_t>(y) * 1024 + x) * 4];
      out[x] += kind(c[0], c[1], c[2]) ? 1 : 0;
    }
  return out;
}

bool is_white(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }
bool is_red(int r, int g, int b) { return r > 150 && g < 80 && b < 80; }
bool is_black(int r, int g, int b) { return r < 40 && g < 40 && b < 40; }

TEST_F(WorldObjectsGl, SignsShowTheirColoursOnBothFaces) {
  ASSERT_TRUE(load().empty());
  const struct {
    const char* what;
    int M;
    bool (*ground)(int, int, int);  // the board's colour
  } signs[] = {{"09L", ren.M_taxi_sign[9][1], is_red},
               {"dis_remain_2", ren.M_dis_remaining[1], is_black}};
  for (const auto& sign : signs) {
    SCOPED_TRACE(sign.what);
    std::vector<int> white[2];
    for (int face = 0; face < 2; ++face) {
      plain_view();
      plot_obj(sign.M, 0, 0, 0, 0, face * 180.0f, 0, 0, 0, 1);
      const std::vector<unsigned char> p = pixels();
      white[face] = column_counts(p, [](int r, int g, int b) { return is_white(r, g, b); });
      const std::vector<int> ground = column_counts(p, sign.ground);
      int w = 0, g = 0;
      for (int x = 0; x < 1024; ++x) {
        w += white[face][x];
        g += ground[x];
      }
      // The board is 2.8 m by 0.9 m of a 4 m by 3 m view: about 160 000 pixels.
      EXPECT_GT(g, 40000) << "face " << face;
      EXPECT_GT(w, 4000) << "face " << face;
      EXPECT_LT(w, g) << "face " << face;
    }
    // Both faces read the same way round: the back's white columns match the front's, not
    // their mirror image.
    int same = 0, mirrored = 0;
    for (int x = 0; x < 1024; ++x) {
      same += std::abs(white[0][x] - white[1][x]);
      mirrored += std::abs(white[0][x] - white[0][1023 - x]);
    }
    EXPECT_LT(same * 4, mirrored) << same << " " << mirrored;
  }
}

}  // namespace
