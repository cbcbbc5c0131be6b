// The drawing layer on a real context: positions through GL feedback, colours through pixels,
// state and matrices read back from GL, screenshots read back from disk.
#include "shell/ogl_draw.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "platform/files.h"
#include "platform/gl_window.h"
#include "shell/macibm_init.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_start.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/support/gl/shaded_fragments.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

constexpr int kDrawWhite = 0, kDrawRed = 74, kDrawBlack = 11;

// One vertex as feedback mode reports it: window position and texture coordinate.
struct fb_vertex {
  float x, y, z, s, t;
};
using fb_primitive = std::vector<fb_vertex>;

// Runs `draw` in feedback mode (GL_3D_COLOR_TEXTURE) and returns each point, line segment and
// polygon it produced, in order.
std::vector<fb_primitive> draw_feedback(const std::function<void()>& draw) {
  std::vector<GLfloat> buf(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  std::vector<fb_primitive> out;
  EXPECT_GE(n, 0) << "feedback buffer overflow";
  const int kVertex = 3 + 4 + 4;  // window xyz, RGBA, strq
  auto vertex = [&](int i) {
    return fb_vertex{buf[i], buf[i + 1], buf[i + 2], buf[i + 7], buf[i + 8]};
  };
  for (int i = 0; i < n;) {
    const GLint token = static_cast<GLint>(buf[i++]);
    int count = 0;
    switch (token) {
      case GL_POINT_TOKEN:
      case GL_BITMAP_TOKEN:
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN: count = 1; break;
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN: count = 2; break;
      case GL_POLYGON_TOKEN: count = static_cast<int>(buf[i++]); break;
      case GL_PASS_THROUGH_TOKEN: ++i; continue;
      default: ADD_FAILURE() << "unknown feedback token " << token; return out;
    }
    fb_primitive p;
    for (int k = 0; k < count; ++k, i += kVertex) p.push_back(vertex(i));
    out.push_back(p);
  }
  return out;
}

bool near(const fb_vertex& a, const fb_vertex& b) {
  return std::fabs(a.x - b.x) < 1e-2f && std::fabs(a.y - b.y) < 1e-2f &&
         std::fabs(a.z - b.z) < 1e-2f && std::fabs(a.s - b.s) < 1e-4f &&
         std::fabs(a.t - b.t) < 1e-4f;
}

std::array<int, 3> rgb_at(int x, int y) {
  const auto p = GL_TEST_read_pixel(x, y);
  return {p[0], p[1], p[2]};
}
bool lit(int x, int y) { return GL_TEST_read_pixel(x, y)[0] > 128; }

std::vector<std::string> bmp_files(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".bmp") names.push_back(e.path().filename().string());
  return names;
}

uint32_t le32(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}
uint32_t le16(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8;
}

// A side x side RGB image of four equal blocks: red bottom-left, green bottom-right, blue
// top-left, white top-right (rows bottom-up).
void write_four_blocks(const std::string& path, int side) {
  std::vector<unsigned char> texels;
  for (int row = 0; row < side; ++row)
    for (int col = 0; col < side; ++col) {
      const bool top = 2 * row >= side, right = 2 * col >= side;
      const unsigned char r = (!top && !right) || (top && right) ? 255 : 0;
      const unsigned char g = right ? 255 : 0;
      const unsigned char b = top ? 255 : 0;
      texels.insert(texels.end(), {r, g, b});
    }
  ASSERT_EQ(PNGW_write_texels(path, side, side, 3, texels.data()), "");
}

const std::array<int, 3> kRedPx{255, 0, 0}, kGreenPx{0, 255, 0}, kBluePx{0, 0, 255},
    kWhitePx{255, 255, 255}, kBlackPx{0, 0, 0};

class Draw : public gl_shell_test_class {
 protected:
  void SetUp() override { start(1024, 768); }

  // Runs the drawing start-up for a window of w x h and starts a 2-D pass. Other sizes are
  // mapped onto the one test window rather than reopening it (which would drop the textures
  // other suites of this program hold): GL takes a viewport larger than the window, and the
  // pixels inside the window are those a window of that size shows there.
  void start(int w, int h) {
    MACIBM_set_constants();
    GL_TEST_start_shell(w, h);
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.top_win = 0;
    zoom.Pscroll_pix = 0.0f;
    ren.night_vision_on = 0;
    ren.current_alpha = 1.0f;
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  void TearDown() override {
    GL_TEST_expect_no_error();
    OGL_scissors_end();
    OGL_poly_offset(0);
    glEnable(GL_CULL_FACE);
  }
};

TEST_F(Draw, RectanglesAndLinesCoverTheirPixels) {
  OGL_fillrect(kDrawWhite, 1.0f, 10, 10, 10, 10);
  struct {
    int x, y;
    bool on;
  } const fill[] = {{9, 15, false}, {10, 15, true}, {19, 15, true}, {20, 15, false},
                    {15, 9, false}, {15, 10, true}, {15, 19, true}, {15, 20, false}};
  for (const auto& p : fill) {
    SCOPED_TRACE("fill " + std::to_string(p.x) + ", " + std::to_string(p.y));
    EXPECT_EQ(lit(p.x, p.y), p.on);
  }

  OGL_line(kDrawWhite, 1.0f, 100, 100, 110, 100);
  for (int x = 98; x <= 111; ++x) {
    SCOPED_TRACE("line x " + std::to_string(x));
    EXPECT_EQ(lit(x, 100), x >= 100 && x <= 109);
    EXPECT_FALSE(lit(x, 101));
    EXPECT_FALSE(lit(x, 99));
  }

  // The ring x 10..14, y 10..13 of a 5 x 4 frame, drawn at 300 to keep clear of the fill.
  OGL_framerect(kDrawWhite, 1.0f, 310, 310, 5, 4);
  struct {
    int x, y;
    bool on;
  } const frame[] = {
      {310, 311, true},  {310, 312, true},  {314, 311, true},  {314, 312, true},  // sides
      {312, 310, true},  {312, 313, true},  {311, 310, true},  {313, 313, true},  // bottom, top
      {311, 311, false}, {312, 311, false}, {313, 312, false},                    // inside
      {309, 311, false}, {315, 311, false}, {312, 309, false}, {312, 314, false}, // outside
  };
  for (const auto& p : frame) {
    SCOPED_TRACE("frame " + std::to_string(p.x) + ", " + std::to_string(p.y));
    EXPECT_EQ(lit(p.x, p.y), p.on);
  }
}

TEST_F(Draw, LogicalScreenOnOtherWindows) {
  // 1920 x 1080: scale 1.40625, the logical origin at real x 240.
  start(1920, 1080);
  OGL_fillrect(kDrawWhite, 1.0f, 0, 0, 10, 10);
  EXPECT_FALSE(lit(239, 5));
  EXPECT_TRUE(lit(240, 5));
  EXPECT_TRUE(lit(253, 5));
  EXPECT_FALSE(lit(254, 5));
  EXPECT_TRUE(lit(245, 13));
  EXPECT_FALSE(lit(245, 14));

  // 800 x 600: the logical screen is cut at both sides and the top, not shrunk.
  start(800, 600);
  OGL_fillrect(kDrawWhite, 1.0f, 112, 0, 10, 10);
  OGL_fillrect(kDrawWhite, 1.0f, 500, 500, 10, 10);
  EXPECT_TRUE(lit(0, 5));
  EXPECT_TRUE(lit(9, 5));
  EXPECT_FALSE(lit(10, 5));
  EXPECT_FALSE(lit(387, 505));
  EXPECT_TRUE(lit(388, 505));
  EXPECT_TRUE(lit(397, 509));
  EXPECT_FALSE(lit(398, 505));
  EXPECT_FALSE(lit(393, 510));
}

TEST_F(Draw, StateEachPrimitiveLeaves) {
  using draw_fn = std::function<void()>;
  struct {
    const char* name;
    draw_fn draw;
    bool blend, alpha_test, texture;
  } const cases[] = {
      {"line 0.98", [] { OGL_line(kDrawWhite, 0.98f, 0, 0, 5, 5); }, true, false, false},
      {"line 0.99", [] { OGL_line(kDrawWhite, 0.99f, 0, 0, 5, 5); }, false, false, false},
      {"frame 0.98", [] { OGL_framerect(kDrawWhite, 0.98f, 0, 0, 5, 5); }, true, false, false},
      {"frame 1", [] { OGL_framerect(kDrawWhite, 1.0f, 0, 0, 5, 5); }, false, false, false},
      {"fill 1", [] { OGL_fillrect(kDrawWhite, 1.0f, 0, 0, 5, 5); }, true, false, false},
      {"circle", [] { OGL_framecircle(kDrawWhite, 50, 50, 5); }, false, false, false},
      {"grey box", [] { OGL_grayrect(0, 0, 5, 5, 0.5f); }, true, false, false},
      {"quad, alpha test", [] {
         OGL_2dquad(0, kDrawWhite, 1.0f, 0, 0, 0, 0, 0, 5, 0, 1, 5, 5, 1, 1, 5, 0, 1, 0, 1, 6);
       }, false, true, true},
      {"quad, both", [] {
         OGL_2dquad(0, kDrawWhite, 1.0f, 0, 0, 0, 0, 0, 5, 0, 1, 5, 5, 1, 1, 5, 0, 1, 0, 0, 7);
       }, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // From the opposite state, so each switch is seen to be set.
    glEnable(GL_FOG);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    c.blend ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
    c.alpha_test ? glDisable(GL_ALPHA_TEST) : glEnable(GL_ALPHA_TEST);
    c.draw();
    EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blend);
    EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST) == GL_TRUE, c.alpha_test);
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, c.texture);
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_FALSE);
  }
}

TEST_F(Draw, GreyBoxOverWhite) {
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  OGL_grayrect(0, 0, 50, 50, 0.5f);
  const auto p = rgb_at(25, 25);
  for (int c : p) {
    EXPECT_GE(c, 127);
    EXPECT_LE(c, 128);
  }
  EXPECT_EQ(rgb_at(60, 25), kWhitePx);

  // A label's box: "Wi" is 12 wide, so the box starts 8 left of x and runs from y - 2 to
  // y + 8. Only its left columns are read: glyph quads start at x - 6 and reach past the right
  // edge.
  gray_string(kDrawWhite, 500, 300, "Wi");
  struct {
    int x, y;
    bool grey;
  } const box[] = {{492, 303, true}, {491, 303, false}, {493, 298, true}, {493, 297, false},
                   {493, 307, true}, {493, 308, false}};
  for (const auto& b : box) {
    SCOPED_TRACE("label box " + std::to_string(b.x) + ", " + std::to_string(b.y));
    EXPECT_EQ(rgb_at(b.x, b.y)[1] < 200, b.grey);
  }
}

TEST_F(Draw, ScissorsFromTheWindowOrigin) {
  mnw.win_x = 5.0f;
  OGL_scissors(10, 10, 20, 20);
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  OGL_fillrect(kDrawWhite, 1.0f, -5, 0, 200, 200);
  EXPECT_FALSE(lit(14, 20));
  EXPECT_TRUE(lit(15, 20));
  EXPECT_TRUE(lit(34, 20));
  EXPECT_FALSE(lit(35, 20));
  EXPECT_FALSE(lit(20, 9));
  EXPECT_TRUE(lit(20, 10));
  EXPECT_TRUE(lit(20, 29));
  EXPECT_FALSE(lit(20, 30));

  // An inverted box clips everything rather than raising a GL error.
  glClear(GL_COLOR_BUFFER_BIT);
  OGL_scissors(10, 10, -20, 20);
  OGL_fillrect(kDrawWhite, 1.0f, -5, 0, 200, 200);
  EXPECT_FALSE(lit(20, 20));
  OGL_scissors_end();
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(Draw, CircleStartsAtTheTop) {
  mnw.win_x = 10.0f;
  mnw.win_y = 20.0f;
  const auto segments = draw_feedback([] { OGL_framecircle(kDrawWhite, 190, 280, 50); });
  ASSERT_EQ(segments.size(), 72u);
  std::vector<fb_vertex> points{segments[0][0]};
  for (const auto& s : segments) points.push_back(s[1]);
  EXPECT_NEAR(points.front().x, 200.5f, 1e-3);
  EXPECT_NEAR(points.front().y, 350.5f, 1e-3);
  EXPECT_NEAR(points[18].x, 250.5f, 1e-3);  // 90 degrees
  EXPECT_NEAR(points[18].y, 300.5f, 1e-3);
  EXPECT_NEAR(points[36].x, 200.5f, 1e-3);  // 180 degrees: the bottom
  EXPECT_NEAR(points[36].y, 250.5f, 1e-3);
  EXPECT_NEAR(points.back().x, 200.5f, 1e-3);
  EXPECT_NEAR(points.back().y, 350.5f, 1e-3);
  for (const auto& p : points) EXPECT_NEAR(std::hypot(p.x - 200.5f, p.y - 300.5f), 50.0f, 1e-3);
}

TEST_F(Draw, QuadNormalsAndTextureCoordinates) {
  struct {
    const char* name;
    float p[4][3];
    float n[3];
  } const cases[] = {
      {"collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}}, {0, 1, 0}},
      {"repeated point", {{1, 1, 1}, {1, 1, 1}, {2, 0, 0}, {3, 1, 0}}, {0, 1, 0}},
      {"facing +z", {{0, 0, 0}, {0, 2, 0}, {3, 2, 0}, {3, 0, 0}}, {0, 0, 1}},
      {"facing +x", {{0, 0, 0}, {0, 0, 4}, {0, 5, 4}, {0, 5, 0}}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    glNormal3f(0.3f, 0.3f, 0.3f);
    glBegin(GL_QUADS);
    OGL_3dquad(c.p[0], c.p[1], c.p[2], c.p[3]);
    glEnd();
    float n[3];
    glGetFloatv(GL_CURRENT_NORMAL, n);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(n[k], c.n[k], 1e-6);
  }

  // Corners in order with their texture coordinates, through a clockwise (front-facing) quad.
  const float a[3] = {100, 100, 0}, b[3] = {100, 200, 0}, c[3] = {300, 200, 0},
              d[3] = {300, 100, 0};
  const auto plain = draw_feedback([&] {
    glBegin(GL_QUADS);
    OGL_3dquad(a, b, c, d);
    glEnd();
  });
  const auto st = draw_feedback([&] {
    glBegin(GL_QUADS);
    OGL_3dquad_st(a, b, c, d, 0.25f, 0.5f, 0.75f, 1.0f);
    glEnd();
  });
  const std::vector<fb_vertex> want_plain = {{100, 100, 0.5f, 1, 1}, {100, 200, 0.5f, 1, 0},
                                             {300, 200, 0.5f, 0, 0}, {300, 100, 0.5f, 0, 1}};
  const std::vector<fb_vertex> want_st = {{100, 100, 0.5f, 0.25f, 0.5f},
                                          {100, 200, 0.5f, 0.25f, 1.0f},
                                          {300, 200, 0.5f, 0.75f, 1.0f},
                                          {300, 100, 0.5f, 0.75f, 0.5f}};
  for (const auto& [got, want] : {std::pair{plain, want_plain}, std::pair{st, want_st}}) {
    ASSERT_EQ(got.size(), 2u);  // the quad as two triangles
    for (const fb_vertex& w : want) {
      bool found = false;
      for (const auto& tri : got)
        for (const fb_vertex& v : tri) found = found || near(v, w);
      EXPECT_TRUE(found) << "corner " << w.x << ", " << w.y << " at " << w.s << ", " << w.t;
    }
  }
}

TEST_F(Draw, CubeSidesAndCaps) {
  // Model space straight to window x, y; depth from -1000 to 1000.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1024, 0, 768, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_CULL_FACE);

  const float s1 = 0.25f, s2 = 0.75f, t1 = 0.1f, t2 = 0.9f;
  // Box 100 wide, 50 high, 40 deep: corners (+-50, 0..50, +-20) in its own frame.
  const std::vector<std::array<float, 5>> strip = {
      {-50, 50, -20, s1, t2}, {-50, 0, -20, s1, t1}, {50, 50, -20, s2, t2}, {50, 0, -20, s2, t1},
      {50, 50, 20, s1, t2},   {50, 0, 20, s1, t1},   {-50, 50, 20, s2, t2}, {-50, 0, 20, s2, t1},
      {-50, 50, -20, s1, t2}, {-50, 0, -20, s1, t1}};
  std::vector<std::vector<std::array<float, 5>>> quads;
  for (int k = 0; k < 4; ++k)
    quads.push_back({strip[2 * k], strip[2 * k + 1], strip[2 * k + 2], strip[2 * k + 3]});
  quads.push_back({{-50, 50, -20, s1, t2}, {50, 50, -20, s2, t2}, {50, 50, 20, s2, t2},
                   {-50, 50, 20, s1, t2}});
  quads.push_back({{-50, 0, 20, s1, t1}, {50, 0, 20, s2, t1}, {50, 0, -20, s2, t1},
                   {-50, 0, -20, s1, t1}});

  struct {
    float the;
    std::function<fb_vertex(const std::array<float, 5>&)> place;
  } const turns[] = {
      {0.0f, [](const std::array<float, 5>& v) {
         return fb_vertex{500 + v[0], 300 + v[1], v[2], v[3], v[4]};
       }},
      // A quarter turn the other way about z: (x, y) becomes (y, -x).
      {90.0f, [](const std::array<float, 5>& v) {
         return fb_vertex{500 + v[1], 300 - v[0], v[2], v[3], v[4]};
       }},
  };
  for (const auto& turn : turns) {
    SCOPED_TRACE("turned " + std::to_string(turn.the));
    auto tris = draw_feedback([&] { OGL_cube(500, 300, 0, 100, 50, 40, s1, s2, t1, t2, turn.the); });
    ASSERT_EQ(tris.size(), 12u);
    for (auto& tri : tris)
      for (fb_vertex& v : tri) v.z = (0.5f - v.z) * 2000.0f;  // window depth back to model z
    for (size_t q = 0; q < quads.size(); ++q) {
      SCOPED_TRACE("quad " + std::to_string(q));
      std::vector<fb_vertex> got;
      for (size_t k = 2 * q; k < 2 * q + 2; ++k)
        for (const fb_vertex& v : tris[k]) {
          bool seen = false;
          for (const fb_vertex& g : got) seen = seen || near(g, v);
          if (!seen) got.push_back(v);
        }
      ASSERT_EQ(got.size(), 4u);
      for (const auto& corner : quads[q]) {
        const fb_vertex w = turn.place(corner);
        bool found = false;
        for (const fb_vertex& g : got) found = found || near(g, w);
        EXPECT_TRUE(found) << w.x << ", " << w.y << ", " << w.z << " at " << w.s << ", " << w.t;
      }
    }
  }
  float n[3];
  glGetFloatv(GL_CURRENT_NORMAL, n);
  EXPECT_EQ(n[1], -1.0f);  // the bottom's normal is the last set
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 1);
}

TEST_F(Draw, SpecularAndPolygonOffset) {
  const GLfloat back[4] = {0.1f, 0.2f, 0.3f, 1.0f};
  glMaterialfv(GL_BACK, GL_SPECULAR, back);
  for (float spec : {0.3f, 1.0f, 0.0f}) {
    SCOPED_TRACE(spec);
    OGL_setspec(spec);
    GLfloat light[4], front[4], back_now[4], shine = 0;
    glGetLightfv(GL_LIGHT0, GL_SPECULAR, light);
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, front);
    glGetMaterialfv(GL_BACK, GL_SPECULAR, back_now);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shine);
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(light[k], k < 3 ? spec : 1.0f);
      EXPECT_FLOAT_EQ(front[k], k < 3 ? spec : 1.0f);
      EXPECT_FLOAT_EQ(back_now[k], back[k]);
    }
    EXPECT_EQ(shine, 128.0f);
  }

  struct {
    int amount;
    bool on;
    float factor;
  } const offsets[] = {{1, true, -5}, {3, true, -15}, {-2, true, 10}, {0, false, 10}};
  for (const auto& o : offsets) {
    SCOPED_TRACE(o.amount);
    OGL_poly_offset(o.amount);
    EXPECT_EQ(glIsEnabled(GL_POLYGON_OFFSET_FILL) == GL_TRUE, o.on);
    GLfloat factor = 0, units = 0;
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
    EXPECT_EQ(factor, o.factor);  // an amount of 0 leaves the last values
    EXPECT_EQ(units, -1.0f);
  }
}

// GL's current projection and model-view, and the camera's, are the same matrices.
void expect_gl_matches_camera() {
  double proj[16], mv[16];
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(proj[i], xcam.mPerspective[i], 1e-6) << "projection " << i;
    EXPECT_EQ(mv[i], i % 5 == 0 ? 1.0 : 0.0) << "model-view " << i;
    EXPECT_EQ(xcam.mModelView[i], mv[i]) << "camera model-view " << i;
  }
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
}

std::array<int, 4> viewport() {
  std::array<int, 4> v{};
  glGetIntegerv(GL_VIEWPORT, v.data());
  return v;
}

TEST_F(Draw, TwoDimensionalPass) {
  struct {
    const char* name;
    int w, h;
    float zoom;
    float x, y;    // a logical point
    float wx, wy;  // where it lands in the window
  } const cases[] = {
      {"1024 x 768", 1024, 768, 1.0f, 300, 200, 300.5f, 200.5f},
      {"zoom 2 halves the extent", 1024, 768, 2.0f, 256, 192, 513.0f, 385.0f},
      {"1920 x 1080", 1920, 1080, 1.0f, 0, 0, 240.703125f, 0.703125f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.w, c.h);
    // The caller's rectangles and clip distances have no say in a 2-D pass.
    OGL_viewport(OGL_PASS_2D, -7, -7, 7, 7, 3, 3, 9, 9, 5, 6, c.zoom);
    EXPECT_EQ(viewport(), (std::array<int, 4>{0, 0, c.w, c.h}));
    EXPECT_TRUE(xcam.mIsOrtho);
    expect_gl_matches_camera();
    const auto pts = draw_feedback([&] {
      glBegin(GL_POINTS);
      glVertex2f(c.x + 0.5f, c.y + 0.5f);
      glEnd();
    });
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_NEAR(pts[0][0].x, c.wx, 1e-3);
    EXPECT_NEAR(pts[0][0].y, c.wy, 1e-3);
  }
}

TEST_F(Draw, ThreeDimensionalPass) {
  struct {
    const char* name;
    int w, h;
    float zoom;
    std::array<int, 4> viewport;
    double m0, m5;  // horizontal and vertical scale of the frustum
  } const cases[] = {
      // 490.75 x 368 logical: the horizontal extent -2..2 at near 2, the vertical one
      // follows the viewport's shape.
      {"1024 x 768", 1024, 768, 1.0f, {10, 20, 490, 368}, 1.0, 490.75 / 368.0},
      {"zoom 2", 1024, 768, 2.0f, {10, 20, 490, 368}, 2.0, 2.0 * 490.75 / 368.0},
      // Real pixels: x (10.75 + 170.67) x 1.40625 = 255.125, y 20 x 1.40625 = 28.125.
      {"1920 x 1080", 1920, 1080, 1.0f, {255, 28, 690, 517}, 1.0, 490.75 / 368.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.w, c.h);
    OGL_viewport(OGL_PASS_3D, -1, -1, 1, 1, 10.75f, 20, 501.5f, 388, 2, 100, c.zoom);
    EXPECT_EQ(viewport(), c.viewport);
    EXPECT_FALSE(xcam.mIsOrtho);
    expect_gl_matches_camera();
    double proj[16];
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    EXPECT_NEAR(proj[0], c.m0, 1e-4);
    EXPECT_NEAR(proj[5], c.m5, 1e-3);
    EXPECT_NEAR(proj[10], -102.0 / 98.0, 1e-6);
    EXPECT_NEAR(proj[14], -400.0 / 98.0, 1e-5);
    EXPECT_EQ(proj[11], -1.0);
  }
}

TEST_F(Draw, TexturedQuadFromAFile) {
  temp_folder_class temp;
  app_path = temp.path();
  write_four_blocks(temp / "blocks.png", 4);
  const int ref = tman.load_texture(1, LOAD_TEXTURE, 500, -107, temp / "blocks.png");
  ASSERT_EQ(ref, 500);
  mnw.win_x = 20.0f;
  // Corners clockwise from the bottom-left, as a front face.
  OGL_2dquad(ref, kDrawWhite, 1.0f, 80, 100, 0, 0, 80, 300, 0, 1, 280, 300, 1, 1, 280, 100, 1, 0, 1,
             blend_none);
  EXPECT_EQ(rgb_at(150, 150), kRedPx);
  EXPECT_EQ(rgb_at(250, 150), kGreenPx);
  EXPECT_EQ(rgb_at(150, 250), kBluePx);
  EXPECT_EQ(rgb_at(250, 250), kWhitePx);
  EXPECT_EQ(rgb_at(90, 150), kBlackPx);

  // No reference: the texture bound before, here in a palette colour.
  OGL_2dquad(0, kDrawRed, 1.0f, 380, 100, 0, 0, 380, 300, 0, 1, 580, 300, 1, 1, 580, 100, 1, 0, 1,
             blend_none);
  EXPECT_EQ(rgb_at(450, 150), kRedPx);    // red x red
  EXPECT_EQ(rgb_at(450, 250), kBlackPx);  // blue x red
  EXPECT_EQ(rgb_at(550, 150), kBlackPx);  // green x red
  EXPECT_EQ(rgb_at(550, 250), kRedPx);    // white x red
  tman.unload_texture(ref);
}

TEST_F(Draw, Background) {
  // 32 x 32 blocks, so filtering blurs only a few logical pixels round each block edge.
  temp_folder_class temp;
  app_path = temp.path();
  write_four_blocks(temp / "back.png", 64);
  const std::array<int, 3> kBorderPx{255, 0, 255};
  struct {
    const char* name;
    int program, w, h, top_win;
    float scroll;
    bool border;
    float d;  // how far the image is moved down
  } const cases[] = {
      {"main view", PROG_AVIORNA, 1024, 768, 0, 0.0f, false, 0.0f},
      {"main view, panel scrolled", PROG_AVIORNA, 1024, 768, 0, 100.0f, false, 100.0f},
      {"window open: no scroll", PROG_AVIORNA, 1024, 768, 2, 100.0f, false, 0.0f},
      {"wide, window open", PROG_AVIORNA, 1920, 1080, 2, 0.0f, true, 0.0f},
      {"wide, main view", PROG_AVIORNA, 1920, 1080, 0, 0.0f, false, 0.0f},
      {"tool, wide, no window", PROG_HULLCRAFT, 1920, 1080, 0, 100.0f, true, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.w, c.h);
    app_program = c.program;
    mnw.top_win = c.top_win;
    zoom.Pscroll_pix = c.scroll;
    OGL_assigncolor(28, 1.0f, 0.0f, 1.0f);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 347, -107, temp / "back.png"), 347);
    OGL_plot_background();
    // The colour at a logical point, found in the window.
    auto at = [&](float x, float y) {
      return rgb_at(static_cast<int>((x + mnw.x_off) * mnw.xy_scale),
                    static_cast<int>(y * mnw.xy_scale));
    };
    // Points well inside the blocks and inside the 1024 x 768 test window.
    EXPECT_EQ(at(256, 256 - c.d), kRedPx);
    EXPECT_EQ(at(540, 256 - c.d), kGreenPx);
    EXPECT_EQ(at(256, 512 - c.d - 20), kRedPx);
    EXPECT_EQ(at(256, 512 - c.d + 20), kBluePx);
    EXPECT_EQ(at(540, 540 - c.d), kWhitePx);
    if (c.w > 1024) {
      EXPECT_EQ(rgb_at(5, 400), c.border ? kBorderPx : kBlackPx);
    }
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    app_program = PROG_AVIORNA;
  }
  // Under a global opacity the image blends instead.
  ren.current_alpha = 0.5f;
  OGL_plot_background();
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  ren.current_alpha = 1.0f;
  tman.unload_texture(347);
}

// The background's draws leave the scissor as they found it: the caller's clip of window pixels
// 100..699 x 100..499 when it set one (then lifted here), none otherwise.
void expect_clip_given_back(bool outer_clip) {
  if (outer_clip) {
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint clip[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, clip);
    EXPECT_EQ((std::array<GLint, 4>{clip[0], clip[1], clip[2], clip[3]}),
              (std::array<GLint, 4>{100, 100, 600, 400}));
    glDisable(GL_SCISSOR_TEST);
  } else {
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  }
}

// The background drawn over a blue-grey of the given alpha, read back from the window's corner.
std::vector<unsigned char> background_over_grey(int w, int h, float clear_alpha) {
  glClearColor(0.3f, 0.4f, 0.5f, clear_alpha);
  glClear(GL_COLOR_BUFFER_BIT);
  OGL_plot_background();
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

// The scratch image as a panel background: the texels `shows` picks get an alpha above 0, the rest
// 0. Transparent texels keep colours of their own, so a texel that wrongly showed would show.
void fill_scratch_background(const std::function<bool(int, int)>& shows) {
  constexpr int n = OGL_BACKGROUND_SIDE;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      unsigned char* t = scratch_array + (static_cast<size_t>(y) * n + x) * 4;
      t[0] = static_cast<unsigned char>(x * 7);
      t[1] = static_cast<unsigned char>(y * 5);
      t[2] = static_cast<unsigned char>((x + y) * 3);
      t[3] = shows(x, y) ? static_cast<unsigned char>(128 + (x + y) % 128) : 0;
    }
  scratch_dx = scratch_dy = n;
}

// A full-size background image that is mostly transparent, as a panel image with a clear
// windscreen: the drawing shades only the box round its showing texels and leaves the picture as
// the whole quad leaves it, in every layout the background is drawn in; the box reaches across an
// axis when its texels come near that edge (the image repeats); an image with nothing showing
// draws nothing; a clip set before is kept.
TEST_F(Draw, TransparentBackgroundTexelsAreNotShadedAndThePictureStays) {
  struct block_struct {
    int x0, y0, x1, y1;  // the texels with alpha, x1 and y1 excluded
  };
  struct {
    const char* name;
    int w, h;
    float scroll;
    block_struct block;
    ogl_texel_box_struct box;
  } const cases[] = {
      {"panel block", 1024, 768, 0.0f, {300, 40, 700, 260}, {298, 38, 702, 262}},
      {"panel block, scrolled", 1024, 768, 100.0f, {300, 140, 700, 360}, {298, 138, 702, 362}},
      {"panel block, wide window", 1920, 1080, 0.0f, {300, 40, 700, 260}, {298, 38, 702, 262}},
      {"block at the left edge", 1024, 768, 0.0f, {1, 200, 50, 400}, {0, 198, 1024, 402}},
      {"block at the top edge", 1024, 768, 0.0f, {200, 900, 400, 1023}, {198, 0, 402, 1024}},
      {"nothing shows", 1024, 768, 0.0f, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  constexpr int n = OGL_BACKGROUND_SIDE;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.w, c.h);
    app_program = PROG_AVIORNA;
    zoom.Pscroll_pix = c.scroll;
    fill_scratch_background([&](int x, int y) {
      return x >= c.block.x0 && x < c.block.x1 && y >= c.block.y0 && y < c.block.y1;
    });
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 347, FILTER_RGBA, "scratch_array-t_tex_back"),
              347);
    const ogl_texel_box_struct box = OGL_background_alpha_box();
    EXPECT_EQ(box.x0, c.box.x0);
    EXPECT_EQ(box.y0, c.box.y0);
    EXPECT_EQ(box.x1, c.box.x1);
    EXPECT_EQ(box.y1, c.box.y1);

    // The picture with every texel shaded, then with the box, over the same grey.
    const auto picture = [&] { return background_over_grey(c.w, c.h, 1.0f); };
    OGL_note_background_alpha(nullptr, false);
    const std::vector<unsigned char> whole = picture();
    OGL_note_background_alpha(scratch_array, true);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, c.w, c.h);
    const std::vector<unsigned char> boxed = picture();
    EXPECT_TRUE(whole == boxed);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint clip[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, clip);
    EXPECT_EQ(clip[2], c.w);
    EXPECT_EQ(clip[3], c.h);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_TRUE(picture() == whole);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    tman.unload_texture(347);
    // Unloaded, the box is unknown again.
    EXPECT_EQ(OGL_background_alpha_box().x1, n);
  }
  glClearColor(0, 0, 0, 1);
}

// Panel images with transparent stretches in shapes one box round them would shade in vain: the
// drawing shades the spans of texels that can show, one clipped draw each, and the picture is,
// byte for byte, the whole quad's under the alpha test, in every layout and inside a clip set
// before (kept afterwards). Every showing texel and its neighbours lie in a span; the spans are
// few and apart. The shaded fragments stay near the pixels of the showing texels, counted by hand
// with 2 texels and 2 pixels round each span, and 6 % more: the counter counts a few fragments
// over the pixels along a draw's edges. Each case says what one span a band or one box would
// shade instead.
TEST_F(Draw, BackgroundShadesOnlyTheSpansThatCanShow) {
  using shows_fn = bool (*)(int x, int y);
  // Rows 0..299 across and two 80-texel posts up to row 699, as a panel round a windscreen.
  const shows_fn frame = [](int x, int y) { return y < 300 || (y < 700 && (x < 80 || x >= 944)); };
  const shows_fn blobs_apart = [](int x, int y) {
    return (x >= 100 && x < 300 && y >= 100 && y < 200) ||
           (x >= 600 && x < 900 && y >= 400 && y < 500);
  };
  const shows_fn blobs_side_by_side = [](int x, int y) {
    return y >= 100 && y < 300 && ((x >= 50 && x < 250) || (x >= 700 && x < 1000));
  };
  // 640 rows of a 64-texel stripe climbing half a texel a row: more row shapes than bands.
  const shows_fn stair = [](int x, int y) {
    return y >= 64 && y < 704 && x >= y / 2 && x < y / 2 + 64;
  };
  const shows_fn solid = [](int, int) { return true; };
  const shows_fn nothing = [](int, int) { return false; };
  struct {
    const char* name;
    int w, h;
    float scroll;
    bool outer_clip;  // a clip of window pixels 100..699 x 100..499 set before
    shows_fn shows;
    long max_shaded;  // -1: the layout reaches past the surface the counter counts
  } const cases[] = {
      // 304 rows across, 402 rows of two 84-pixel posts: 378,832; one span a band 722,944.
      {"frame round a windscreen", 1024, 768, 0.0f, false, frame, 402000},
      // Moved down 100: 204 rows across, 400 rows of posts: 276,096; one span a band 614,400.
      {"frame, panel scrolled", 1024, 768, 100.0f, false, frame, 293000},
      // The rows across inside the clip, 204 x 600; the posts lie outside it. One span a band:
      // 400 x 600.
      {"frame inside a clip", 1024, 768, 0.0f, true, frame, 130000},
      // The window shows logical columns 192..831 (no posts) and rows 0..479: 304 x 640. One
      // span a band: the whole window.
      {"frame, small window", 640, 480, 0.0f, false, frame, 207000},
      {"frame, wide window", 1920, 1080, 0.0f, false, frame, -1},
      // 208 x 108 and 308 x 108 pixels: 55,728; one box 808 x 408.
      {"two blobs apart", 1024, 768, 0.0f, false, blobs_apart, 59000},
      // 208 rows of 208 and 308 pixels: 107,328; one span across 208 x 958.
      {"two blobs side by side", 1024, 768, 0.0f, false, blobs_side_by_side, 114000},
      // 40,960 texels; ten bands of 64 rows, each 32 texels wider for the climb and 8 for the
      // margins: 66,560 and a few rows; one box 644 x 392.
      {"stair of many row shapes", 1024, 768, 0.0f, false, stair, 75000},
      // Drawn without the alpha test: every pixel.
      {"solid image", 1024, 768, 0.0f, false, solid, 834000},
      {"nothing shows", 1024, 768, 0.0f, false, nothing, 0},
  };
  constexpr int n = OGL_BACKGROUND_SIDE;
  shaded_fragments_class shaded;
  ASSERT_TRUE(shaded.ok()) << "the rasteriser counts no shaded fragments";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.w, c.h);
    app_program = PROG_AVIORNA;
    zoom.Pscroll_pix = c.scroll;
    fill_scratch_background(c.shows);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 347, FILTER_RGBA, "scratch_array-t_tex_back"),
              347);

    const ogl_background_spans_struct spans = OGL_background_spans();
    ASSERT_GE(spans.count, 0);
    ASSERT_LE(spans.count, OGL_BACKGROUND_SPANS_MAX);
    for (int k = 0; k < spans.count; ++k) {
      const ogl_texel_box_struct& b = spans.span[k];
      EXPECT_TRUE(b.x0 >= 0 && b.x0 < b.x1 && b.x1 <= n && b.y0 >= 0 && b.y0 < b.y1 && b.y1 <= n)
          << "span " << k;
      if (k == 0) continue;
      const ogl_texel_box_struct& a = spans.span[k - 1];
      const bool side_by_side = a.y0 == b.y0 && a.y1 == b.y1 && a.x1 < b.x0;
      EXPECT_TRUE(side_by_side || a.y1 <= b.y0) << "span " << k << " overlaps the one before";
    }
    // Linear filtering mixes each texel into its neighbours, across the edges (the image
    // repeats).
    int outside = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        if (!c.shows(x, y)) continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int tx = (x + dx + n) % n, ty = (y + dy + n) % n;
            bool in = false;
            for (int k = 0; k < spans.count && !in; ++k) {
              const ogl_texel_box_struct& b = spans.span[k];
              in = tx >= b.x0 && tx < b.x1 && ty >= b.y0 && ty < b.y1;
            }
            if (!in) ++outside;
          }
      }
    EXPECT_EQ(outside, 0) << "showing texels outside every span";

    // The whole quad under the alpha test, then the spans, over the same grey and clip.
    GLuint64 fragments = 0;
    const auto picture = [&] {
      if (c.outer_clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(100, 100, 600, 400);
      }
      glClearColor(0.3f, 0.4f, 0.5f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      fragments = shaded.count([] { OGL_plot_background(); });
      std::vector<unsigned char> px(static_cast<size_t>(c.w) * c.h * 4);
      glReadPixels(0, 0, c.w, c.h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      expect_clip_given_back(c.outer_clip);
      return px;
    };
    OGL_note_background_alpha(nullptr, false);
    const std::vector<unsigned char> whole = picture();
    const GLuint64 whole_fragments = fragments;
    OGL_note_background_alpha(scratch_array, true);
    EXPECT_TRUE(picture() == whole);
    if (c.max_shaded >= 0) {
      EXPECT_LE(fragments, static_cast<GLuint64>(c.max_shaded));
      // The count is real: the whole quad shades every pixel it covers.
      const long covered = c.outer_clip ? 600L * 400 : static_cast<long>(c.w) * c.h;
      EXPECT_GE(whole_fragments, static_cast<GLuint64>(covered));
    }
    tman.unload_texture(347);
  }
  glClearColor(0, 0, 0, 1);
}

// A background image every texel of which has some alpha: the alpha test would pass every
// fragment, and the picture (colour and alpha) is the one drawn under it, in each layout and
// also under a dimmed colour; the texture environment is modulation again afterwards. A second
// image of the same size loaded under the reference replaces the first in the picture.
TEST_F(Draw, BackgroundWithAlphaEverywhereKeepsThePictureOfTheAlphaTest) {
  struct {
    const char* name;
    int w, h, top_win;
    float scroll, light;
  } const cases[] = {
      {"main view", 1024, 768, 0, 0.0f, 1.0f},
      {"main view, panel scrolled", 1024, 768, 0, 100.0f, 1.0f},
      {"progress screen", 1024, 768, -1, 0.0f, 1.0f},
      {"wide window, filtered", 1920, 1080, 0, 0.0f, 1.0f},
      {"dimmed panel light", 1024, 768, 0, 0.0f, 0.5f},
  };
  constexpr int n = OGL_BACKGROUND_SIDE;
  const auto fill = [](int r, int g, int b, bool varied) {
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        unsigned char* t = scratch_array + (static_cast<size_t>(y) * n + x) * 4;
        t[0] = static_cast<unsigned char>(varied ? x * 7 : r);
        t[1] = static_cast<unsigned char>(varied ? y * 5 : g);
        t[2] = static_cast<unsigned char>(varied ? (x + y) * 3 : b);
        t[3] = static_cast<unsigned char>(varied ? 1 + (x * 3 + y) % 255 : 255);
      }
    scratch_dx = scratch_dy = n;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.w, c.h);
    app_program = PROG_AVIORNA;
    mnw.top_win = c.top_win;
    zoom.Pscroll_pix = c.scroll;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = c.light;
    fill(0, 0, 0, true);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 347, FILTER_RGBA, "scratch_array-t_tex_back"),
              347);
    const auto picture = [&] { return background_over_grey(c.w, c.h, 0.25f); };
    // Unknown texels: drawn under the alpha test.
    OGL_note_background_alpha(nullptr, false);
    const std::vector<unsigned char> tested = picture();
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    OGL_note_background_alpha(scratch_array, true);
    EXPECT_TRUE(picture() == tested);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    GLint env = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(env, GL_MODULATE);
    tman.unload_texture(347);
  }
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;

  start(1024, 768);
  fill(200, 100, 50, false);
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 347, FILTER_RGBA, "scratch_array-t_tex_back"), 347);
  OGL_plot_background();
  EXPECT_EQ(rgb_at(300, 300), (std::array<int, 3>{200, 100, 50}));
  fill(20, 40, 60, false);
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 347, FILTER_RGBA, "scratch_array-t_tex_back"), 347);
  OGL_plot_background();
  EXPECT_EQ(rgb_at(300, 300), (std::array<int, 3>{20, 40, 60}));
  tman.unload_texture(347);
  glClearColor(0, 0, 0, 1);
}

// A panel image opaque all the way across over its lowest rows under a see-through windscreen
// with posts, its top rows clear (the image repeats, so its first rows are filtered with them):
// the opaque rows are drawn without the alpha test, and the picture, colour and alpha, is byte
// for byte the whole quad's under the test, in every layout, under a dimmed or night-vision
// colour and inside a clip set before (kept). A see-through texel among the opaque rows, or the
// rows of the band moved off its texels, would show as the clear colour or a clear texel's own;
// a dimmed colour rounded another way would show as a shade off.
TEST_F(Draw, OpaqueBackgroundRowsKeepThePictureOfTheAlphaTest) {
  struct {
    const char* name;
    int w, h;
    float scroll, light;
    int night;
    bool outer_clip;  // a clip of window pixels 100..699 x 100..499 set before
    int clear_texel_row;  // a row of the opaque stretch given one clear texel; -1: none
  } const cases[] = {
      {"main view", 1024, 768, 0.0f, 1.0f, 0, false, -1},
      {"panel scrolled", 1024, 768, 100.0f, 1.0f, 0, false, -1},
      {"panel scrolled past the opaque edge", 1024, 768, 350.0f, 1.0f, 0, false, -1},
      {"wide window, filtered", 1920, 1080, 0.0f, 1.0f, 0, false, -1},
      {"small window", 640, 480, 0.0f, 1.0f, 0, false, -1},
      {"dimmed panel light", 1024, 768, 0.0f, 0.5f, 0, false, -1},
      {"night vision", 1024, 768, 0.0f, 1.0f, 1, false, -1},
      {"inside a clip", 1024, 768, 0.0f, 1.0f, 0, true, -1},
      {"one clear texel splits the opaque rows", 1024, 768, 0.0f, 1.0f, 0, false, 120},
  };
  constexpr int n = OGL_BACKGROUND_SIDE;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.w, c.h);
    app_program = PROG_AVIORNA;
    zoom.Pscroll_pix = c.scroll;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = c.light;
    ren.night_vision_on = c.night;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        unsigned char* t = scratch_array + (static_cast<size_t>(y) * n + x) * 4;
        t[0] = static_cast<unsigned char>(x * 7);
        t[1] = static_cast<unsigned char>(y * 5);
        t[2] = static_cast<unsigned char>((x + y) * 3);
        const bool post = y < 700 && (x < 80 || x >= 944);
        t[3] = y < 300 ? 255 : post ? static_cast<unsigned char>(128 + (x + y) % 128) : 0;
        if (y == c.clear_texel_row && x == 500) t[3] = 0;
      }
    scratch_dx = scratch_dy = n;
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 347, FILTER_RGBA, "scratch_array-t_tex_back"),
              347);
    const auto picture = [&] {
      if (c.outer_clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(100, 100, 600, 400);
      }
      std::vector<unsigned char> px = background_over_grey(c.w, c.h, 0.25f);
      expect_clip_given_back(c.outer_clip);
      return px;
    };
    OGL_note_background_alpha(nullptr, false);
    const std::vector<unsigned char> tested = picture();
    OGL_note_background_alpha(scratch_array, true);
    EXPECT_TRUE(picture() == tested);
    GLint env = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(env, GL_MODULATE);
    tman.unload_texture(347);
  }
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  ren.night_vision_on = 0;
  glClearColor(0, 0, 0, 1);
}

TEST_F(Draw, FrameEndColour) {
  struct {
    const char* name;
    int program, night;
    float global_alpha;
    std::array<float, 4> rgba;
  } const cases[] = {
      {"simulator", PROG_AVIORNA, 0, 1.0f, {1, 1, 1, 1}},
      {"night vision", PROG_AVIORNA, 1, 0.6f, {0, 1, 0, 0.6f}},
      {"tool", PROG_CAMBREL, 1, 0.6f, {1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app_program = c.program;
    ren.night_vision_on = c.night;
    ren.current_alpha = c.global_alpha;
    OGL_sbuf();
    std::array<float, 4> got{};
    glGetFloatv(GL_CURRENT_COLOR, got.data());
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.rgba[k], 1e-6);
  }
  ren.night_vision_on = 0;
  ren.current_alpha = 1.0f;
}

TEST_F(Draw, Screenshots) {
  temp_folder_class temp;
  app_path = temp.path();

  OGL_fillrect(kDrawRed, 1.0f, 0, 0, 10, 10);
  OGL_assigncolor(90, 0.4f, 0.2f, 1.0f);
  OGL_fillrect(90, 1.0f, 1014, 758, 10, 10);
  OGL_screenshot();
  EXPECT_TRUE(bmp_files(temp.path()).empty()) << "nothing is saved before the frame ends";
  OGL_sbuf();

  // The counter lives for the whole run (other tests may have taken shots before), so the number
  // is read back; in a fresh run it is 0.
  const auto first = bmp_files(temp.path());
  ASSERT_EQ(first.size(), 1u);
  int n = -1;
  ASSERT_EQ(std::sscanf(first[0].c_str(), "screenshot_%d.bmp", &n), 1) << first[0];
  ASSERT_EQ(first[0], "screenshot_" + std::to_string(n) + ".bmp");
  const std::string bmp = TEST_read_file(temp / first[0]);
  ASSERT_EQ(bmp.size(), 2359350u);  // 54 + 3072 x 768
  struct {
    size_t at, size;
    uint32_t value;
  } const header[] = {{0, 2, 0x4D42}, {2, 4, 2359350}, {6, 2, 0}, {8, 2, 0}, {10, 4, 54},
                      {14, 4, 40},    {18, 4, 1024},   {22, 4, 768}, {26, 2, 1}, {28, 2, 24},
                      {30, 4, 0},     {34, 4, 0},      {38, 4, 0}, {42, 4, 0}, {46, 4, 0},
                      {50, 4, 0}};
  for (const auto& f : header) {
    SCOPED_TRACE("header offset " + std::to_string(f.at));
    EXPECT_EQ(f.size == 2 ? le16(bmp, f.at) : le32(bmp, f.at), f.value);
  }
  auto texel = [&](int x, int y) {
    const size_t at = 54 + static_cast<size_t>(y) * 3072 + static_cast<size_t>(x) * 3;
    return std::array<int, 3>{static_cast<unsigned char>(bmp[at]),
                              static_cast<unsigned char>(bmp[at + 1]),
                              static_cast<unsigned char>(bmp[at + 2])};
  };
  EXPECT_EQ(texel(0, 0), (std::array<int, 3>{0, 0, 255}));  // red, stored B, G, R
  EXPECT_EQ(texel(9, 9), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(texel(10, 0), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(texel(1023, 767), (std::array<int, 3>{255, 51, 102}));

  // Files of earlier runs with the next numbers survive: the shot takes the first free number.
  const auto name = [](int k) { return "screenshot_" + std::to_string(k) + ".bmp"; };
  TEST_write_file(temp / name(n + 1), "an earlier run's picture");
  TEST_write_file(temp / name(n + 2), "another one");
  OGL_screenshot();
  OGL_sbuf();
  EXPECT_EQ(TEST_read_file(temp / name(n + 1)), "an earlier run's picture");
  EXPECT_EQ(TEST_read_file(temp / name(n + 2)), "another one");
  EXPECT_EQ(TEST_read_file(temp / name(n + 3)).size(), 2359350u);
  // And the count goes on from there.
  OGL_screenshot();
  OGL_sbuf();
  EXPECT_EQ(TEST_read_file(temp / name(n + 4)).size(), 2359350u);
  EXPECT_EQ(bmp_files(temp.path()).size(), 5u);
}

TEST_F(Draw, ScreenshotOfAShortWindow) {
  temp_folder_class temp;
  app_path = temp.path();
  start(1024, 600);
  OGL_fillrect(kDrawRed, 1.0f, 0, 0, 1, 1);
  OGL_fillrect(kDrawRed, 1.0f, 1023, 599, 1, 1);
  OGL_screenshot();
  OGL_sbuf();
  const auto names = bmp_files(temp.path());
  ASSERT_EQ(names.size(), 1u);
  const std::string bmp = TEST_read_file(temp / names[0]);
  ASSERT_EQ(bmp.size(), 54u + 3072u * 600u);
  EXPECT_EQ(le32(bmp, 18), 1024u);
  EXPECT_EQ(le32(bmp, 22), 600u);
  EXPECT_EQ(static_cast<unsigned char>(bmp[54 + 2]), 255);
  EXPECT_EQ(static_cast<unsigned char>(bmp[54 + 599 * 3072 + 1023 * 3 + 2]), 255);
}

TEST_F(Draw, ScreenshotIntoAFolderThatCannotBeWritten) {
  temp_folder_class temp;
  app_path = temp / "missing/";
  alert_recorder_class alerts;
  OGL_screenshot();
  OGL_sbuf();
  ASSERT_EQ(alerts.alerts().size(), 1u);
  EXPECT_EQ(alerts.alerts()[0].type, 2);
  EXPECT_TRUE(bmp_files(temp.path()).empty());
  EXPECT_FALSE(std::filesystem::exists(temp / "missing"));
}

}  // namespace
