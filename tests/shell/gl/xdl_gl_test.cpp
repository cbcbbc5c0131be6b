// Draw lists on a real context: the same pictures from buffer objects and from client memory,
// the draw calls a list issues, the coordinate-set routing, the counters and the buffer object's
// lifetime.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "shell/ogl_start.h"
#include "shell/xdl.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr GLenum kArrayBufferBinding = 0x8894;

using is_buffer_fn = GLboolean (*)(GLuint);

bool is_buffer(unsigned int id) {
  return reinterpret_cast<is_buffer_fn>(glext::glIsBufferARB)(id) == GL_TRUE;
}

class xdl_gl_test : public gl_shell_test_class {
 protected:
  void SetUp() override {
    GL_TEST_start_shell();
    ASSERT_EQ(vbo_avail, 1) << "the test context offers buffer objects";
    saved_ren_ = ren;

    // A plain 2-D pass in window pixels, with every client array off and nothing bound, as the
    // module's remembered state then says.
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (GLenum cap : {GL_CULL_FACE, GL_DEPTH_TEST, GL_LIGHTING, GL_TEXTURE_2D, GL_BLEND,
                       GL_ALPHA_TEST, GL_FOG, GL_SCISSOR_TEST, GL_DITHER})
      glDisable(cap);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    using client_active_fn = void (*)(GLenum);
    auto client_active = reinterpret_cast<client_active_fn>(glext::glClientActiveTextureARB);
    for (int unit = 3; unit >= 0; --unit) {
      client_active(GL_TEXTURE0 + unit);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    using bind_fn = void (*)(GLenum, GLuint);
    reinterpret_cast<bind_fn>(glext::glBindBufferARB)(GL_ARRAY_BUFFER, 0);
    reinterpret_cast<bind_fn>(glext::glBindBufferARB)(GL_ELEMENT_ARRAY_BUFFER, 0);
    OGL_forget_client_cache();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  void TearDown() override {
    vbo_avail = 1;
    ren = saved_ren_;
    gl_shell_test_class::TearDown();
  }

  ren_struct saved_ren_;
};

// Two lists in one group. The first has normals and colours (positions at offset 16): a white
// triangle strip square at 100..300 with alpha 200, a quad-strip square at 400..600 with alpha
// 100, and a line along row 500 from x 100 to 699 with alpha 50. The second has positions only:
// a fan square at 700..900, drawn in the current colour.
struct scene_struct {
  xdl_group* group;
  xdl* lit;
  xdl* plain;
};

scene_struct build_scene() {
  scene_struct s{};
  s.group = xdl_allocate_group(0, 0);
  s.lit = xdl_allocate(s.group, 10, 2, 1, 1, 1, 1, 0, 0, 0, 0);
  const d3_struct pos[10] = {{{100, 100, 0}}, {{300, 100, 0}}, {{100, 300, 0}}, {{300, 300, 0}},
                             {{400, 100, 0}}, {{600, 100, 0}}, {{400, 300, 0}}, {{600, 300, 0}},
                             {{100, 500.5f, 0}}, {{700, 500.5f, 0}}};
  d3_struct nrm[10];
  for (d3_struct& n : nrm) n = {{0, 0, 1}};
  const unsigned char alpha[10] = {200, 200, 200, 200, 100, 100, 100, 100, 50, 50};
  xdl_add_command(s.lit, GL_TRIANGLE_STRIP, 4, &pos[0], &nrm[0], &alpha[0], nullptr, nullptr);
  xdl_add_command(s.lit, GL_QUAD_STRIP, 4, &pos[4], &nrm[4], &alpha[4], nullptr, nullptr);
  xdl_add_command(s.lit, GL_LINE_STRIP, 2, &pos[8], &nrm[8], &alpha[8], nullptr, nullptr);
  xdl_finish(s.lit);

  s.plain = xdl_allocate(s.group, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0);
  const d3_struct fan[4] = {{{700, 100, 0}}, {{900, 100, 0}}, {{900, 300, 0}}, {{700, 300, 0}}};
  xdl_add_command(s.plain, GL_TRIANGLE_FAN, 4, fan, nullptr, nullptr, nullptr, nullptr);
  xdl_finish(s.plain);
  xdl_finalize_group(s.group, 1);
  return s;
}

void draw_scene(const scene_struct& s) {
  xdl_draw(s.lit);
  glColor4f(1, 0, 0, 1);
  xdl_draw(s.plain);
}

std::vector<unsigned char> read_window() {
  std::vector<unsigned char> px(kWidth * kHeight * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

TEST_F(xdl_gl_test, buffer_objects_and_client_memory_draw_the_same_picture) {
  struct probe {
    int x, y;
    std::array<unsigned char, 4> rgba;
  };
  const probe probes[] = {
      {200, 200, {255, 255, 255, 200}},  // strip
      {500, 200, {255, 255, 255, 100}},  // quad strip
      {400, 500, {255, 255, 255, 50}},   // line
      {800, 200, {255, 0, 0, 255}},      // fan in the current colour
      {50, 50, {0, 0, 0, 0}},
      {400, 502, {0, 0, 0, 0}},
  };
  std::vector<unsigned char> pictures[2];
  for (int vbo : {1, 0}) {
    SCOPED_TRACE(vbo ? "buffer objects" : "client memory");
    vbo_avail = vbo;
    glClear(GL_COLOR_BUFFER_BIT);
    scene_struct s = build_scene();
    if (vbo) {
      // The records now live only in the buffer object.
      EXPECT_EQ(s.group->geo_buffer, nullptr);
      ASSERT_NE(s.group->geo_vbo_id, 0u);
      EXPECT_TRUE(is_buffer(s.group->geo_vbo_id));
    } else {
      EXPECT_NE(s.group->geo_buffer, nullptr);
      EXPECT_EQ(s.group->geo_vbo_id, 0u);
    }
    draw_scene(s);
    for (const probe& p : probes) {
      SCOPED_TRACE(::testing::Message() << "pixel " << p.x << ", " << p.y);
      EXPECT_EQ(GL_TEST_read_pixel(p.x, p.y), p.rgba);
    }
    pictures[vbo] = read_window();
    xdl_destroy(s.lit);
    xdl_destroy(s.plain);
  }
  EXPECT_TRUE(pictures[0] == pictures[1]) << "the two pictures differ";
}

// Feedback returns what each draw emitted: a polygon per triangle or quad, a pair per line.
struct feedback_struct {
  int polygons = 0, lines = 0;
  std::vector<std::array<float, 2>> tex;  // texture coordinates of every vertex, in order
};

feedback_struct feedback_of(xdl* dl) {
  std::vector<GLfloat> buf(4096);
  glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
  glRenderMode(GL_FEEDBACK);
  xdl_draw(dl);
  const int n = glRenderMode(GL_RENDER);
  feedback_struct f;
  constexpr int kVertexFloats = 3 + 4 + 4;  // window xyz, RGBA, strq
  auto take_vertex = [&](int at) { f.tex.push_back({buf[at + 7], buf[at + 8]}); };
  for (int i = 0; i < n;) {
    const int token = static_cast<int>(buf[i]);
    if (token == GL_POLYGON_TOKEN) {
      const int count = static_cast<int>(buf[i + 1]);
      ++f.polygons;
      for (int k = 0; k < count; ++k) take_vertex(i + 2 + k * kVertexFloats);
      i += 2 + count * kVertexFloats;
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      ++f.lines;
      take_vertex(i + 1);
      take_vertex(i + 1 + kVertexFloats);
      i += 1 + 2 * kVertexFloats;
    } else {
      ADD_FAILURE() << "unexpected feedback token " << token;
      break;
    }
  }
  return f;
}

TEST_F(xdl_gl_test, a_list_draws_only_the_primitives_it_holds) {
  for (int vbo : {1, 0}) {
    SCOPED_TRACE(vbo ? "buffer objects" : "client memory");
    vbo_avail = vbo;
    xdl_group* g = xdl_allocate_group(0, 0);
    // One triangle and one line, no quads.
    xdl* some = xdl_allocate(g, 5, 1, 0, 1, 0, 0, 0, 0, 0, 0);
    const d3_struct v[5] = {{{10, 10, 0}}, {{60, 10, 0}}, {{10, 60, 0}},
                            {{100, 100.5f, 0}}, {{200, 100.5f, 0}}};
    xdl_add_command(some, GL_TRIANGLES, 3, v, nullptr, nullptr, nullptr, nullptr);
    xdl_add_command(some, GL_LINES, 2, &v[3], nullptr, nullptr, nullptr, nullptr);
    xdl_finish(some);
    xdl* none = xdl_allocate(g, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    xdl_finish(none);
    xdl_finalize_group(g, 0);

    const feedback_struct f = feedback_of(some);
    EXPECT_EQ(f.polygons, 1);
    EXPECT_EQ(f.lines, 1);

    const int drawn_before = ren.num_xdl_draw;
    const feedback_struct e = feedback_of(none);
    EXPECT_EQ(e.polygons + e.lines, 0);
    EXPECT_EQ(ren.num_xdl_draw, drawn_before + 1);
    xdl_destroy(some);
    xdl_destroy(none);
  }
}

// Unit 0 reads the first coordinate set where tex1_map names it and the second where tex2_map
// does; when both name it, the second wins.
TEST_F(xdl_gl_test, texture_maps_route_each_coordinate_set) {
  struct row {
    const char* name;
    unsigned char tex1_map, tex2_map;
    bool expect_second;
  };
  const row rows[] = {
      {"first set", 1, 0, false},
      {"second set", 0, 1, true},
      {"both name unit 0", 1, 1, true},
  };
  const d3_struct v[3] = {{{10, 10, 0}}, {{60, 10, 0}}, {{10, 60, 0}}};
  const d2_struct t0[3] = {{{0.125f, 0.25f}}, {{0.375f, 0.5f}}, {{0.625f, 0.75f}}};
  const d2_struct t1[3] = {{{2, 3}}, {{4, 5}}, {{6, 7}}};
  const unsigned char alpha[3] = {255, 255, 255};
  const d3_struct n[3] = {{{0, 0, 1}}, {{0, 0, 1}}, {{0, 0, 1}}};
  for (int vbo : {1, 0}) {
    for (const row& r : rows) {
      SCOPED_TRACE(::testing::Message() << r.name << (vbo ? ", buffer objects" : ", client"));
      vbo_avail = vbo;
      xdl_group* g = xdl_allocate_group(0, 0);
      xdl* dl = xdl_allocate(g, 3, 1, 0, 0, 1, 1, 1, 1, r.tex1_map, r.tex2_map);
      xdl_add_command(dl, GL_TRIANGLES, 3, v, n, alpha, t0, t1);
      xdl_finish(dl);
      xdl_finalize_group(g, 1);
      const feedback_struct f = feedback_of(dl);
      ASSERT_EQ(f.tex.size(), 3u);
      // Feedback may start a polygon at any of its vertices: compare as a set.
      const d2_struct* want = r.expect_second ? t1 : t0;
      for (int k = 0; k < 3; ++k) {
        const d2_struct& w = want[k];
        bool found = false;
        for (const auto& got : f.tex) found = found || (got[0] == w.st[0] && got[1] == w.st[1]);
        EXPECT_TRUE(found) << w.st[0] << ", " << w.st[1];
      }
      xdl_destroy(dl);
    }
  }
}

TEST_F(xdl_gl_test, draw_counters_count_lists_indices_and_real_binds) {
  struct row {
    int vbo;
    int binds;
  };
  // Drawn in the order one, one's sibling, two, one again: with buffer objects the first draw
  // binds group one (two was uploaded last), the sibling shares it, then two, then one again.
  const row rows[] = {{1, 3}, {0, 0}};
  const d3_struct v[4] = {{{10, 10, 0}}, {{60, 10, 0}}, {{10, 60, 0}}, {{60, 60, 0}}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.vbo ? "buffer objects" : "client memory");
    vbo_avail = r.vbo;
    xdl_group* one = xdl_allocate_group(0, 0);
    xdl* a = xdl_allocate(one, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0);
    xdl_add_command(a, GL_TRIANGLE_STRIP, 4, v, nullptr, nullptr, nullptr, nullptr);
    xdl_finish(a);
    xdl* b = xdl_allocate(one, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0);
    xdl_add_command(b, GL_QUAD_STRIP, 4, v, nullptr, nullptr, nullptr, nullptr);
    xdl_finish(b);
    xdl_finalize_group(one, 1);
    xdl_group* two = xdl_allocate_group(0, 0);
    xdl* c = xdl_allocate(two, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0);
    xdl_add_command(c, GL_LINES, 2, v, nullptr, nullptr, nullptr, nullptr);
    xdl_finish(c);
    xdl_finalize_group(two, 1);

    ren.num_xdl_draw = ren.num_tri_draw = ren.num_quad_draw = ren.num_line_draw = 0;
    ren.num_xdl_group_bind = 0;
    xdl_draw(a);
    xdl_draw(b);
    xdl_draw(c);
    xdl_draw(a);
    EXPECT_EQ(ren.num_xdl_draw, 4);
    EXPECT_EQ(ren.num_tri_draw, 2 * 6);
    EXPECT_EQ(ren.num_quad_draw, 4);
    EXPECT_EQ(ren.num_line_draw, 2);
    EXPECT_EQ(ren.num_xdl_group_bind, r.binds);
    xdl_destroy(a);
    xdl_destroy(b);
    xdl_destroy(c);
  }
}

TEST_F(xdl_gl_test, buffer_object_lives_until_the_groups_last_list) {
  const ren_struct before = ren;
  // A group finalized without a finished list makes no buffer object and is gone at once.
  xdl_group* empty = xdl_allocate_group(0, 0);
  xdl_finalize_group(empty, 1);
  EXPECT_EQ(ren.num_total_xdl_group, before.num_total_xdl_group);

  scene_struct s = build_scene();
  const unsigned int id = s.group->geo_vbo_id;
  ASSERT_NE(id, 0u);
  draw_scene(s);
  xdl_destroy(s.plain);
  EXPECT_TRUE(is_buffer(id));
  xdl_draw(s.lit);  // still drawable from the buffer object
  EXPECT_EQ(GL_TEST_read_pixel(200, 200), (std::array<unsigned char, 4>{255, 255, 255, 200}));
  xdl_destroy(s.lit);
  EXPECT_FALSE(is_buffer(id));
  GLint bound = -1;
  glGetIntegerv(kArrayBufferBinding, &bound);
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(ren.num_total_xdl_group, before.num_total_xdl_group);
  EXPECT_EQ(ren.num_total_xdl_geo_mem, before.num_total_xdl_geo_mem);
  EXPECT_EQ(ren.num_total_xdl, before.num_total_xdl);
}

}  // namespace

// A list gives back the positions it was built with and its triangles' indices, from client
// memory as from its buffer object, and draws any other triangles over the same records: here
// the strip square's second triangle alone, the quad strip and the line as always.
TEST_F(xdl_gl_test, a_list_reads_back_its_triangles_and_draws_others_over_its_records) {
  for (int vbo : {1, 0}) {
    SCOPED_TRACE(vbo ? "buffer objects" : "client memory");
    vbo_avail = vbo;
    glClear(GL_COLOR_BUFFER_BIT);
    scene_struct s = build_scene();
    std::vector<float> xyz;
    std::vector<uint32_t> tris;
    ASSERT_TRUE(xdl_read_triangles(s.lit, &xyz, &tris));
    const std::vector<float> positions = {100, 100, 0, 300, 100, 0, 100, 300, 0, 300, 300, 0,
                                          400, 100, 0, 600, 100, 0, 400, 300, 0, 600, 300, 0,
                                          100, 500.5f, 0, 700, 500.5f, 0};
    EXPECT_EQ(xyz, positions);
    // The strip's two triangles, (0, 1, 2) and, its winding turned as GL's strips turn it,
    // (2, 1, 3); each compared from its smallest index on, which keeps the winding.
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
      while (tris[t] > tris[t + 1] || tris[t] > tris[t + 2])
        std::rotate(tris.begin() + long(t), tris.begin() + long(t) + 1, tris.begin() + long(t) + 3);
    EXPECT_EQ(tris, (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));

    const uint32_t upper_right[3] = {2, 1, 3};
    xdl_draw_triangles(s.lit, upper_right, 3);
    EXPECT_EQ(GL_TEST_read_pixel(250, 250), (std::array<unsigned char, 4>{255, 255, 255, 200}));
    EXPECT_EQ(GL_TEST_read_pixel(150, 150), (std::array<unsigned char, 4>{0, 0, 0, 0}));
    EXPECT_EQ(GL_TEST_read_pixel(500, 200), (std::array<unsigned char, 4>{255, 255, 255, 100}));
    EXPECT_EQ(GL_TEST_read_pixel(400, 500), (std::array<unsigned char, 4>{255, 255, 255, 50}));
    xdl_destroy(s.lit);
    xdl_destroy(s.plain);
  }
}
