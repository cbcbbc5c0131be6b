// Objects on a real GL context: the lists a load records and the state it leaves, a textured
// quad's texels by day and with its night texture added, what a recorded list keeps, lights as
// points and as sprites, and the aircraft's cockpit objects through the aircraft loader's hook.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
#include "shell/ogl_setstate.h"
#include "shell/tman.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

// Fixture for drawing objects: it saves the globals the drawing reads, sets them to fixed values
// and restores them in TearDown. A test writes its images and object text below tmp_ with png()
// and file(), loads or parses them into vec_mod, and plots after plain_view() has set the camera
// and cleared the window.
class ObjGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ren_ = ren;
    // The count of 10000 here, in TearDown and in saved_rand_ must stay the same, or part of the
    // table is not restored.
    for (int i = 0; i < 10000; ++i) saved_rand_[i] = randrat[i];
    // One value throughout makes whatever is picked from the table the same in each run, so pixels
    // can be compared.
    for (float& r : randrat) r = 0.5f;
    saved_lite_ = skyc.lite_rat_on_priv;
    // Saved before OGL_set_fixed_colors, so TearDown brings back the palette as it stood before
    // this test touched it.
    std::memcpy(saved_palette_, col_rgb, sizeof(col_rgb));
    OGL_set_fixed_colors();  // the state setter leaves palette white current
    // With no models left from an earlier test the first load gets index 0, which the loading test
    // asserts. The vector and its index are emptied together, so neither refers to what the other
    // has lost.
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
    // Unbinds a record such as g_noting, should a test have ended with it still bound.
    OBJ_set_gl(nullptr);
    ren = saved_ren_;
    for (int i = 0; i < 10000; ++i) randrat[i] = saved_rand_[i];
    skyc.lite_rat_on_priv = saved_lite_;
    std::memcpy(col_rgb, saved_palette_, sizeof(col_rgb));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The base class goes last, the reverse of SetUp, so the GL calls above still run in the state
    // it set up.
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
    // An empty string means the image was written. A failure here returns from this helper only;
    // the calling test goes on.
    ASSERT_EQ(PNGW_write_texels(tmp_.path() + rel, 4, 4, 4, t.data()), "");
  }
  void file(const std::string& rel, const std::string& text) { TEST_write_file(tmp_.path() + rel, text); }

  // An orthographic view of -1..1 across the window, nothing lit but by an ambient white light,
  // no fog in reach; cleared to black.
  void plain_view() {
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The window is 1024 x 768, so one unit is 512 pixels across and 384 up: (0, 0) falls on pixel
    // (512, 384) and x = 0.5 on column 768. The depth range takes in z from -10 to 10, enough for
    // the lights at -1 and -3.7.
    glOrtho(-1, 1, -1, 1, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float white[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, none);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    // GL's own default adds a global ambient of 0.2. With that gone, and no diffuse or specular
    // light, brightness does not depend on normals and a lit texel can be compared with the
    // image's bytes.
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 1000.0f);
    glFogf(GL_FOG_END, 2000.0f);
    // glClear obeys the depth mask, and loading an object leaves depth writes off, so without this
    // line the old depths would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  temp_folder_class tmp_;
  // Built from tmp_.path(), so it must be declared after tmp_; members are initialised in the
  // order of declaration.
  scenery_io_scope_class scope_{tmp_.path()};
  std::vector<GLuint> textures_;

 private:
  ren_struct saved_ren_;
  std::vector<float> saved_rand_ = std::vector<float>(10000);
  float saved_lite_ = 0;
  // TearDown and SetUp copy sizeof(col_rgb) bytes, so this must be at least as large as the
  // palette.
  float saved_palette_[94][3] = {};
};

// A quad facing the viewer across -0.5..0.5 (clockwise on the screen, the programs' front
// face), texture 0..1.
const char kFacingQuad[] =
    "quad\n-0.5 -0.5 0 0 0\n-0.5 0.5 0 0 1\n0.5 0.5 0 1 1\n0.5 -0.5 0 1 0\n";

// Allows 3 steps of 255 for rounding in filtering and blending. Bytes passed in widen to int, so
// the difference can be negative without wrapping.
int near(int a, int b) { return std::abs(a - b) <= 3; }

TEST_F(ObjGl, LoadingRecordsTwoListsPerLevelAndLeavesItsState) {
  png("Objects/wall.png", 200, 100, 50);
  // Two levels of detail, 0 to 10 and 10 to 20, each with its own quad, so each level has
  // something to record.
  file("Objects/two.obj", std::string("A\n700\nOBJ\nwall\nATTR_LOD 0 10\n") + kFacingQuad +
                              "ATTR_LOD 10 20\n" + kFacingQuad + "end\n");
  // Fog and blending are switched on first, so finding them off afterwards shows that the load did
  // it.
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
  // Starts as true, so a query that wrote nothing would fail the check instead of passing it.
  GLboolean writes = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
  EXPECT_FALSE(writes);
  GLint unit = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  EXPECT_EQ(unit, GL_TEXTURE0);
}

// The same quad is drawn twice, and only the lighting argument differs. By day the centre shows
// wall.png as it is, 100, 60, 20; with the argument at 1 the night image's 60 is added to each
// channel, giving 160, 120, 80.
TEST_F(ObjGl, TexelsByDayAndWithTheNightTextureAdded) {
  png("Objects/wall.png", 100, 60, 20);
  png("Objects/wall_LIT.png", 60, 60, 60);
  file("Objects/q.obj", std::string("A\n700\nOBJ\nwall\n") + kFacingQuad + "end\n");
  const int M = build_obs("Objects/q.obj", 1, 0);
  ASSERT_GE(M, 0);
  ASSERT_NE(vec_mod[M].tex_ref_2, 0);
  // The night sums need the additive texture environment, so stop here with a clear message rather
  // than fail on colours.
  ASSERT_EQ(add_env_avail, 1) << "the driver has no additive texture environment";
  plain_view();
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  auto day = GL_TEST_read_pixel(512, 384);
  EXPECT_TRUE(near(day[0], 100) && near(day[1], 60) && near(day[2], 20))
      << int(day[0]) << " " << int(day[1]) << " " << int(day[2]);
  // The quad covers columns 256 to 768 and rows 192 to 576, so this pixel must keep the black of
  // the clear.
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
  // Parsed from memory while night vision is still off, so the parse cannot be where the green
  // checked below comes from.
  const int L = OBJ_read_bytes(line.data(), line.size(), "Objects:l.obj", 1.0f);
  vec_mod[L].tex_ref_1 = 0;
  ren.night_vision_on = 1;
  plot_obj(L, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  ren.night_vision_on = 0;
  plot_obj(L, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  float colour[4];
  // The text asks for red (10 0 0). No red and over 0.9 green, with night vision off again, shows
  // that the second plot replayed the colour recorded during the first.
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 0.0f);
  EXPECT_GT(colour[1], 0.9f);
}

// The real record, with the point size noted after each change.
std::vector<float> g_point_sizes;
// Has static lifetime because OBJ_set_gl is given its address, which must stay valid until it is
// unbound.
obj_gl_struct g_noting;

TEST_F(ObjGl, LightsAsPoints) {
  skyc.lite_rat_on_priv = 1.0f;
  const std::string text = "A\n700\nOBJ\nw\nlight\n0 0 -1 10 10 10\nlight\n0.5 0 -1 10 10 10\nend\n";
  const int M = OBJ_read_bytes(text.data(), text.size(), "Objects:p.obj", 1.0f);
  OBJ_cut_to_per_frame(M);
  g_noting = OBJ_real_gl();
  // Passes the size on and then asks GL for it, so the list holds what GL has set and not merely
  // what was requested. The lambda captures nothing, hence the global vector.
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
  // Two lights but only two size changes: first to 2, and last to 1, GL's default, which is what
  // later drawing finds.
  ASSERT_EQ(g_point_sizes.size(), 2u);
  EXPECT_EQ(g_point_sizes[0], 2.0f);
  EXPECT_EQ(g_point_sizes[1], 1.0f);
  int lit = 0;
  // The light projects to the corner shared by four pixels, (511..512, 383..384). Which of them a
  // small point fills depends on rasterisation, so one lit pixel is enough.
  for (int dx : {-1, 0})
    for (int dy : {-1, 0}) lit += GL_TEST_read_pixel(512 + dx, 384 + dy)[0] > 100;
  EXPECT_GE(lit, 1);
  // Four pixels to the side must stay black, which bounds the point's size.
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
  // The settings hold this variable's address, so it must stay in scope while the object is
  // plotted.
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
  // A half-size of about 0.1 is some 51 pixels across and 38 up. The point 40 right and 25 up is
  // therefore inside the sprite, while 110 right and 90 up are more than twice the half-size away
  // and must be black.
  EXPECT_GT(GL_TEST_read_pixel(512 + 40, 384 + 25)[0], 100);
  EXPECT_EQ(GL_TEST_read_pixel(512 + 110, 384)[0], 0);
  EXPECT_EQ(GL_TEST_read_pixel(512, 384 + 90)[0], 0);
  tman.unload_texture(318);
}

// A square of half-size h at (cx, cy), facing the viewer (or away from it), texture 0..1.
std::string square(float cx, float cy, float h, bool facing) {
  // At most 12 characters for each of the eight numbers plus 37 fixed ones make 133, well inside
  // the buffer.
  char buf[256];
  const float x0 = cx - h, x1 = cx + h, y0 = cy - h, y1 = cy + h;
  // Both branches give each corner the same texture coordinates; only the winding differs,
  // clockwise for facing and counter-clockwise for turned away. Culling is thus the one thing that
  // tells them apart.
  if (facing)
    std::snprintf(buf, sizeof(buf), "quad\n%g %g 0 0 0\n%g %g 0 0 1\n%g %g 0 1 1\n%g %g 0 1 0\n",
                  x0, y0, x0, y1, x1, y1, x1, y0);
  else
    std::snprintf(buf, sizeof(buf), "quad\n%g %g 0 0 0\n%g %g 0 1 0\n%g %g 0 1 1\n%g %g 0 0 1\n",
                  x0, y0, x1, y0, x1, y1, x0, y1);
  return buf;
}

// Draws one sequence of objects twice, singly and between OBJ_run_begin and OBJ_run_end, and
// requires the same pixels and the same GL state left behind. This guards the shortcut a run takes
// between repeats of a model.
TEST_F(ObjGl, ARunDrawsWhatObjectsDrawnOneByOneDraw) {
  png("Objects/wall.png", 180, 120, 60);
  png("Objects/wall_LIT.png", 40, 40, 40);
  const std::string head = "A\n700\nOBJ\nwall\n";
  // Plain squares; squares opening with the culling their closing reset also leaves; a square
  // turned away that shows only without culling; a facing square, then culling off for one
  // turned away (so the closing reset's culling differs from what comes before it); a dark
  // square with its own emission.
  file("Objects/plain.obj", head + square(0, 0, 0.04f, true) + "end\n");
  file("Objects/cull.obj", head + "ATTR_cull\n" + square(0, 0, 0.03f, true) + "end\n");
  file("Objects/back.obj", head + "ATTR_no_cull\n" + square(0, 0, 0.035f, false) + "end\n");
  file("Objects/mixed.obj", head + square(-0.02f, 0, 0.02f, true) + "ATTR_no_cull\n" +
                                square(0.03f, 0, 0.02f, false) + "end\n");
  file("Objects/glow.obj",
       head + "ATTR_emission_rgb 0.5 0 0\n" + square(0, 0, 0.03f, true) + "end\n");
  std::vector<int> M;
  for (const char* name : {"plain", "cull", "back", "mixed", "glow"}) {
    M.push_back(build_obs(std::string("Objects/") + name + ".obj", 1, 0));
    ASSERT_GE(M.back(), 0) << name;
  }
  // Repeats, changes of model and of lighting, as a layer's bucket holds them.
  const int order[] = {0, 0, 0, 1, 1, 2, 2, 2, 0, 3, 3, 4, 4, 0, 0, 1, 2, 3, 4, 4};
  const float white[4] = {1, 1, 1, 1};
  auto picture = [&](bool run, int lit) {
    plain_view();
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    OGL_setstate(0, lit + 1, 2, 7, 8, 10);
    // All five models use the same wall images, so binding the first model's textures once serves
    // the whole loop.
    tman.bind_ref(vec_mod[M[0]].tex_ref_1, 0, 0);
    if (lit) tman.bind_ref(vec_mod[M[0]].tex_ref_2, 1, 1);
    if (run) OBJ_run_begin();
    int i = 0;
    for (int k : order) {
      // Twenty objects step from x = -0.9 to 0.81, and three staggered rows keep neighbours from
      // overlapping, so a wrongly drawn one cannot hide behind another. The lit picture sits 0.3
      // higher.
      const float x = -0.9f + 0.09f * static_cast<float>(i % 20);
      const float y = -0.5f + 0.3f * static_cast<float>(lit) + 0.1f * static_cast<float>(i % 3);
      plot_obj_inloop(M[static_cast<size_t>(k)], 0, x, y, 0, i % 2 ? 0.0f : 180.0f, 0, 0, lit);
      ++i;
    }
    if (run) OBJ_run_end();
    std::vector<unsigned char> px(1024 * 768 * 4);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    GLboolean cull = glIsEnabled(GL_CULL_FACE), mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    GLint shade = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    float emission[4] = {};
    glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
    // What the objects leave set follows the pixels.
    px.push_back(cull);
    px.push_back(mask);
    px.push_back(static_cast<unsigned char>(shade & 0xff));
    // The order ends with the glow object, whose red emission is 0.5, so a run that failed to
    // reset it as single drawing does would differ in this byte.
    px.push_back(static_cast<unsigned char>(emission[0] * 255.0f));
    return px;
  };
  for (int lit : {0, 1}) {
    SCOPED_TRACE(lit ? "lit" : "unlit");
    const std::vector<unsigned char> one_by_one = picture(false, lit);
    const std::vector<unsigned char> in_a_run = picture(true, lit);
    size_t drawn = 0, differ = 0;
    // Stops at the end of the pixels; the four state bytes after them are compared separately
    // below.
    for (size_t i = 0; i + 4 <= 1024 * 768 * 4; i += 4) {
      drawn += one_by_one[i] != 0 ? 1u : 0u;
      differ += std::memcmp(&one_by_one[i], &in_a_run[i], 4) != 0 ? 1u : 0u;
    }
    // Keeps two equally black pictures from passing. One plain square is about 41 x 31 pixels, so
    // 2000 is less than two of them.
    EXPECT_GT(drawn, 2000u);
    EXPECT_EQ(differ, 0u);
    EXPECT_TRUE(std::equal(one_by_one.end() - 4, one_by_one.end(), in_a_run.end() - 4));
  }
  // The run took the short way where it may, and only there.
  EXPECT_GT(vec_mod[M[0]].vec_lod[0].dl_day_rest, 0);
  EXPECT_GT(vec_mod[M[1]].vec_lod[0].dl_nit_rest, 0);
  // The models that turn culling off or set an emission must hold -1, the mark that they have no
  // shortened list.
  for (size_t k : {2u, 3u, 4u}) EXPECT_EQ(vec_mod[M[k]].vec_lod[0].dl_day_rest, -1) << k;
}

// The aircraft loader's hook, bound as the simulator binds it.
int sim_cockpit_object(const std::string& path, int, int) { return build_obs(path, 1, 0); }

TEST_F(ObjGl, CockpitObjectsThroughTheAircraftLoader) {
  ACF_set_build_obs_hook(sim_cockpit_object);
  std::filesystem::create_directories(tmp_.path() + "Aircraft/Trainer");
  veh_struct& v = veh[0];
  // No .acf file is written: the path only gives io_coc the folder and the name "Trainer" from
  // which the cockpit object's name is formed.
  field_copy(tmp_.path() + "Aircraft/Trainer/Trainer.acf", v.path, sizeof(v.path));
  const std::string quad = std::string("A\n700\nOBJ\nw\n") + kFacingQuad + "end\n";
  file("Aircraft/Trainer/Trainer_cockpit.obj", quad);
  io_coc(0);
  EXPECT_GE(v.cockpit_M_inn, 0);
  // A single _cockpit.obj serves as both the inside and the outside model.
  EXPECT_EQ(v.cockpit_M_inn, v.cockpit_M_out);
  // The model keeps its path relative to the simulator's folder, without the temporary folder in
  // front.
  EXPECT_EQ(vec_mod[v.cockpit_M_inn].path, "Aircraft/Trainer/Trainer_cockpit.obj");

  // With the single object gone and the loaded models forgotten, the second io_coc can only find
  // the separate inside and outside files, which must become two models.
  std::filesystem::remove(tmp_.path() + "Aircraft/Trainer/Trainer_cockpit.obj");
  vec_mod.clear();
  vec_mod_index.clear();
  file("Aircraft/Trainer/Trainer_cockpit_inn.obj", quad);
  file("Aircraft/Trainer/Trainer_cockpit_out.obj", quad);
  io_coc(0);
  EXPECT_GE(v.cockpit_M_inn, 0);
  EXPECT_GE(v.cockpit_M_out, 0);
  EXPECT_NE(v.cockpit_M_inn, v.cockpit_M_out);
  // The hook is global, so it is unbound before other tests run.
  ACF_set_build_obs_hook(nullptr);
}

}  // namespace
