// Objects on a real GL context: the lists a load records and the state it leaves, a textured
// quad's texels by day and with its night texture added, what a recorded list keeps, lights as
// points and as sprites, and the aircraft's cockpit objects through the aircraft loader's hook.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/obj_model_struct.h"
#include "core/ren_struct.h"
#include "core/scan.h"
#include "core/skyc.h"
#include "core/zoom.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/obj_gl.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/obj_vocab.h"
#include "shell/ogl_color.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

class ObjGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ren_ = ren;
    for (int i = 0; i < 10000; ++i) saved_rand_[i] = randrat[i];
    for (float& r : randrat) r = 0.5f;
    saved_lite_ = skyc.lite_rat_on_priv;
    std::memcpy(saved_palette_, col_rgb, sizeof(col_rgb));
    OGL_set_fixed_colors();  // the state setter leaves palette white current
    vec_mod.clear();
    vec_mod_index.clear();
    OBJ_reset_build_memory();
    ren.FOV = 60.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    for (float& v : ren.view_xyz) v = 0.0f;
    ren.final_psi = ren.final_the = 0.0f;
    ren.deg_per_mtr_x = ren.deg_per_mtr_z = 0.0f;
    zoom.Pact_zoom = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    DRAW_reset_settings();
    std::filesystem::create_directories(tmp_.path() + "Objects");
  }
  void TearDown() override {
    for (GLuint t : textures_) glDeleteTextures(1, &t);
    vec_mod.clear();
    vec_mod_index.clear();
    DRAW_reset_settings();
    OBJ_set_gl(nullptr);
    ren = saved_ren_;
    for (int i = 0; i < 10000; ++i) randrat[i] = saved_rand_[i];
    skyc.lite_rat_on_priv = saved_lite_;
    std::memcpy(col_rgb, saved_palette_, sizeof(col_rgb));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gl_shell_test_class::TearDown();
  }

  // A 4 x 4 image of one colour.
  void png(const std::string& rel, unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> t(4 * 4 * 4);
    for (size_t i = 0; i < t.size(); i += 4) {
      t[i] = r;
      t[i + 1] = g;
      t[i + 2] = b;
      t[i + 3] = 255;
    }
    ASSERT_EQ(PNGW_write_texels(tmp_.path() + rel, 4, 4, 4, t.data()), "");
  }
  void file(const std::string& rel, const std::string& text) { TEST_write_file(tmp_.path() + rel, text); }

  // An orthographic view of -1..1 across the window, nothing lit but by an ambient white light,
  // no fog in reach; cleared to black.
  void plain_view() {
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -10, 10);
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
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  temp_folder_class tmp_;
  scenery_io_scope_class scope_{tmp_.path()};
  std::vector<GLuint> textures_;

 private:
  ren_struct saved_ren_;
  std::vector<float> saved_rand_ = std::vector<float>(10000);
  float saved_lite_ = 0;
  float saved_palette_[94][3] = {};
};

// A quad facing the viewer across -0.5..0.5 (clockwise on the screen, the programs' front
// face), texture 0..1.
const char kFacingQuad[] =
    "quad\n-0.5 -0.5 0 0 0\n-0.5 0.5 0 0 1\n0.5 0.5 0 1 1\n0.5 -0.5 0 1 0\n";

int near(int a, int b) { return std::abs(a - b) <= 3; }

TEST_F(ObjGl, LoadingRecordsTwoListsPerLevelAndLeavesItsState) {
  png("Objects/wall.png", 200, 100, 50);
  file("Objects/two.obj", std::string("A\n700\nOBJ\nwall\nATTR_LOD 0 10\n") + kFacingQuad +
                              "ATTR_LOD 10 20\n" + kFacingQuad + "end\n");
  glEnable(GL_FOG);
  glEnable(GL_BLEND);
  const int M = build_obs("Objects/two.obj", 1, 0);
  ASSERT_EQ(M, 0);
  ASSERT_EQ(vec_mod[M].vec_lod.size(), 2u);
  for (const vec_lod_struct& l : vec_mod[M].vec_lod) {
    EXPECT_TRUE(glIsList(l.dl_day));
    EXPECT_TRUE(glIsList(l.dl_nit));
    EXPECT_NE(l.dl_day, l.dl_nit);
  }
  EXPECT_NE(vec_mod[M].tex_ref_1, 1843);
  for (GLenum cap : {GL_TEXTURE_2D, GL_FOG, GL_LIGHTING, GL_LIGHT0, GL_BLEND, GL_ALPHA_TEST,
                     GL_DEPTH_TEST})
    EXPECT_FALSE(glIsEnabled(cap)) << cap;
  GLboolean writes = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
  EXPECT_FALSE(writes);
  GLint unit = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  EXPECT_EQ(unit, GL_TEXTURE0);
}

TEST_F(ObjGl, TexelsByDayAndWithTheNightTextureAdded) {
  png("Objects/wall.png", 100, 60, 20);
  png("Objects/wall_LIT.png", 60, 60, 60);
  file("Objects/q.obj", std::string("A\n700\nOBJ\nwall\n") + kFacingQuad + "end\n");
  const int M = build_obs("Objects/q.obj", 1, 0);
  ASSERT_GE(M, 0);
  ASSERT_NE(vec_mod[M].tex_ref_2, 0);
  ASSERT_EQ(add_env_avail, 1) << "the driver has no additive texture environment";
  plain_view();
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  auto day = GL_TEST_read_pixel(512, 384);
  EXPECT_TRUE(near(day[0], 100) && near(day[1], 60) && near(day[2], 20))
      << int(day[0]) << " " << int(day[1]) << " " << int(day[2]);
  auto outside = GL_TEST_read_pixel(100, 100);
  EXPECT_EQ(outside[0], 0);
  plain_view();
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 1, 1);
  auto night = GL_TEST_read_pixel(512, 384);
  EXPECT_TRUE(near(night[0], 160) && near(night[1], 120) && near(night[2], 80))
      << int(night[0]) << " " << int(night[1]) << " " << int(night[2]);
}

TEST_F(ObjGl, WhatARecordedListKeeps) {
  png("Objects/wall.png", 100, 100, 100);
  file("Objects/c.obj", std::string("A\n700\nOBJ\nwall\nquad_cockpit\n") +
                            "-0.5 -0.5 0 0 0\n-0.5 0.5 0 0 1\n0.5 0.5 0 1 1\n0.5 -0.5 0 1 0\n" +
                            kFacingQuad + "end\n");
  const int M = build_obs("Objects/c.obj", 1, 0);
  plain_view();
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));

  // Line colours are fixed when the list is recorded: night vision then stays in it.
  const std::string line = "A\n700\nOBJ\nw\nline\n0 0 0 10 0 0\n0.5 0.5 0 10 0 0\nend\n";
  const int L = OBJ_read_bytes(line.data(), line.size(), "Objects:l.obj", 1.0f);
  vec_mod[L].tex_ref_1 = 0;
  ren.night_vision_on = 1;
  plot_obj(L, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  ren.night_vision_on = 0;
  plot_obj(L, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  float colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 0.0f);
  EXPECT_GT(colour[1], 0.9f);
}

// The real record, with the point size noted after each change.
std::vector<float> g_point_sizes;
obj_gl_struct g_noting;

TEST_F(ObjGl, LightsAsPoints) {
  skyc.lite_rat_on_priv = 1.0f;
  const std::string text = "A\n700\nOBJ\nw\nlight\n0 0 -1 10 10 10\nlight\n0.5 0 -1 10 10 10\nend\n";
  const int M = OBJ_read_bytes(text.data(), text.size(), "Objects:p.obj", 1.0f);
  OBJ_cut_to_per_frame(M);
  g_noting = OBJ_real_gl();
  g_noting.point_size = [](float s) {
    OBJ_real_gl().point_size(s);
    float now = 0;
    glGetFloatv(GL_POINT_SIZE, &now);
    g_point_sizes.push_back(now);
  };
  g_point_sizes.clear();
  OBJ_set_gl(&g_noting);
  plain_view();
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 1, 1);
  OBJ_set_gl(nullptr);
  ASSERT_EQ(g_point_sizes.size(), 2u);
  EXPECT_EQ(g_point_sizes[0], 2.0f);
  EXPECT_EQ(g_point_sizes[1], 1.0f);
  int lit = 0;
  for (int dx : {-1, 0})
    for (int dy : {-1, 0}) lit += GL_TEST_read_pixel(512 + dx, 384 + dy)[0] > 100;
  EXPECT_GE(lit, 1);
  EXPECT_EQ(GL_TEST_read_pixel(512 + 4, 384)[0], 0);
  int lit2 = 0;
  for (int dx : {-1, 0})
    for (int dy : {-1, 0}) lit2 += GL_TEST_read_pixel(768 + dx, 384 + dy)[0] > 100;
  EXPECT_GE(lit2, 1);
}

TEST_F(ObjGl, LightsAsSprites) {
  skyc.lite_rat_on_priv = 1.0f;
  png("light.png", 255, 255, 255);
  ASSERT_EQ(tman.load_texture(1, -100, 318, -114, tmp_.path() + "light.png"), 318);
  int texlites = 1;
  draw_settings_struct view;
  view.draw_texlites = &texlites;
  DRAW_bind_settings(view);
  // About 3.7 m away the sprite's half-size is 0.04 x 3.7^0.7, a tenth of the view.
  const std::string text = "A\n700\nOBJ\nw\nlight\n0 0 -3.7 10 10 10\nend\n";
  const int M = OBJ_read_bytes(text.data(), text.size(), "Objects:s.obj", 1.0f);
  OBJ_cut_to_per_frame(M);
  plain_view();
  ren.tex_lites = 1;
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  EXPECT_GT(GL_TEST_read_pixel(512, 384)[0], 100);
  EXPECT_GT(GL_TEST_read_pixel(512 + 40, 384 + 25)[0], 100);
  EXPECT_EQ(GL_TEST_read_pixel(512 + 110, 384)[0], 0);
  EXPECT_EQ(GL_TEST_read_pixel(512, 384 + 90)[0], 0);
  tman.unload_texture(318);
}

// The aircraft loader's hook, bound as the simulator binds it.
int sim_cockpit_object(const std::string& path, int, int) { return build_obs(path, 1, 0); }

TEST_F(ObjGl, CockpitObjectsThroughTheAircraftLoader) {
  ACF_set_build_obs_hook(sim_cockpit_object);
  std::filesystem::create_directories(tmp_.path() + "Aircraft/Trainer");
  veh_struct& v = veh[0];
  field_copy(tmp_.path() + "Aircraft/Trainer/Trainer.acf", v.path, sizeof(v.path));
  const std::string quad = std::string("A\n700\nOBJ\nw\n") + kFacingQuad + "end\n";
  file("Aircraft/Trainer/Trainer_cockpit.obj", quad);
  io_coc(0);
  EXPECT_GE(v.cockpit_M_inn, 0);
  EXPECT_EQ(v.cockpit_M_inn, v.cockpit_M_out);
  EXPECT_EQ(vec_mod[v.cockpit_M_inn].path, "Aircraft/Trainer/Trainer_cockpit.obj");

  std::filesystem::remove(tmp_.path() + "Aircraft/Trainer/Trainer_cockpit.obj");
  vec_mod.clear();
  vec_mod_index.clear();
  file("Aircraft/Trainer/Trainer_cockpit_inn.obj", quad);
  file("Aircraft/Trainer/Trainer_cockpit_out.obj", quad);
  io_coc(0);
  EXPECT_GE(v.cockpit_M_inn, 0);
  EXPECT_GE(v.cockpit_M_out, 0);
  EXPECT_NE(v.cockpit_M_inn, v.cockpit_M_out);
  ACF_set_build_obs_hook(nullptr);
}

}  // namespace
