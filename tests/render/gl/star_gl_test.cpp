// The star field in GL: the band lists a catalogue builds, what a broken catalogue leaves behind,
// and how bright each band draws.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "render/star.h"
#include "shell/ogl_setstate.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"

#ifndef GL_LIST_INDEX
// Fallback for headers that lack this standard enum. Querying it gives the name of the display
// list being compiled, or 0 when none is open.
#define GL_LIST_INDEX 0x0B33
#endif

namespace {

// Runs the star code against a catalogue written into a temporary folder that ear_path points at.
// The globals star, ren, env and ear_path are copied in SetUp and put back in TearDown, so a test
// may change them freely.
class StarGL : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_star_ = star;
    saved_ren_ = ren;
    saved_env_ = env;
    saved_ear_path_ = ear_path;
    // TearDown deletes every positive handle in star, so the handles that came with the saved copy
    // are cleared here; otherwise lists the test did not make would be deleted.
    for (int& l : star.DL_stars) l = 0;
    env.planet = 0;
    ear_path = tmp_.path();
    // With both matrices at identity, vertices are given directly in the -1 to 1 range across the
    // window.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, 1024, 768);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void TearDown() override {
    // The test's own lists go first: once star is put back, their names are lost.
    for (int l : star.DL_stars)
      if (l > 0) glDeleteLists(static_cast<GLuint>(l), 1);
    star = saved_star_;
    ren = saved_ren_;
    env = saved_env_;
    ear_path = saved_ear_path_;
    gl_shell_test_class::TearDown();
  }

  void write_catalogue(const std::string& text) { TEST_write_file(tmp_ / "astro.dat", text); }

  // Pixels lit (any channel above 8) in the 6 x 6 block around window pixel (x, y).
  static int lit_around(int x, int y) {
    int n = 0;
    // The ranges are half open, so the block is centred on the pixel corner (x, y), and a 2-pixel
    // point on that corner lies wholly inside it.
    for (int dy = -3; dy < 3; ++dy)
      for (int dx = -3; dx < 3; ++dx) {
        const auto p = GL_TEST_read_pixel(x + dx, y + dy);
        if (p[0] > 8 || p[1] > 8 || p[2] > 8) ++n;
      }
    return n;
  }

  temp_folder_class tmp_;
  star_class saved_star_;
  ren_struct saved_ren_;
  env_struct saved_env_;
  std::string saved_ear_path_;
};

#ifdef CORVESSA_TREE
TEST_F(StarGL, GeneratedCatalogueFillsAllSixBands) {
  write_catalogue(TEST_read_file(std::string(CORVESSA_TREE) + "/Resources/Earth nav data/astro.dat"));
  STAR_build();
  for (int b = 0; b < STAR_BANDS; ++b) {
    SCOPED_TRACE(b);
    ASSERT_GT(star.DL_stars[b], 0);
    EXPECT_TRUE(glIsList(static_cast<GLuint>(star.DL_stars[b])));
  }
  GLint open = -1;
  glGetIntegerv(GL_LIST_INDEX, &open);
  EXPECT_EQ(open, 0);
}
#endif

TEST_F(StarGL, RebuildDeletesTheOldListsAndUnreachedBandsReadZero) {
  // The third number sets how far down the bands a star reaches: 8.0 gets to the last band, so all
  // six old lists exist before the rebuild.
  write_catalogue("I\n740\n0 0 1.0 a\n1 0 8.0 b\n25 0 8.0 end\n99\n");
  STAR_build();
  int old[STAR_BANDS];
  for (int b = 0; b < STAR_BANDS; ++b) {
    old[b] = star.DL_stars[b];
    ASSERT_GT(old[b], 0) << b;
  }
  // The new planet's catalogue reaches bands 0 and 1 only.
  write_catalogue("I\n740\n0 0 1.0 a\n1 0 2.0 b\n25 0 2.0 end\n99\n");
  STAR_build();
  EXPECT_GT(star.DL_stars[0], 0);
  EXPECT_GT(star.DL_stars[1], 0);
  for (int b = 2; b < STAR_BANDS; ++b) EXPECT_EQ(star.DL_stars[b], 0) << b;
  int still_lists = 0;
  // GL may hand out deleted names again, so up to two old names can be valid through the new
  // lists. A third would mean an old list was not deleted.
  for (int b = 0; b < STAR_BANDS; ++b) still_lists += glIsList(static_cast<GLuint>(old[b])) ? 1 : 0;
  EXPECT_LE(still_lists, 2) << "only the two new lists may reuse old names";

  // A refused header changes nothing.
  const int kept = star.DL_stars[0];
  // Only the first line differs in kind from an accepted catalogue: "B" in place of "I".
  write_catalogue("B\n740\n0 0 1.0 a\n25 0 1 end\n99\n");
  STAR_build();
  EXPECT_EQ(star.DL_stars[0], kept);
  EXPECT_TRUE(glIsList(static_cast<GLuint>(kept)));
}

TEST_F(StarGL, CatalogueWithoutClosingRecordLeavesNoListOpen) {
  const char* const cases[] = {
      "I\n740\n0 0 1.0 a\n2 10 5.0 b\n",        // ends without the end line
      "I\n740\n0 0 1.0 a\n2 10 5.0 b\n99\n",    // the end line, no closing record
      "I\n740\n0 0 1.0 a\n25 0 1 end\n3 3 3 late\n4 4 7.9 later\n99\n",  // stars after closing
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    write_catalogue(text);
    STAR_build();
    GLint open = -1;
    glGetIntegerv(GL_LIST_INDEX, &open);
    EXPECT_EQ(open, 0);
    // What comes next is drawn, not compiled into a star list.
    glClear(GL_COLOR_BUFFER_BIT);
    // Fog, lighting, blending and depth testing are off, and culling too, so the white quad
    // reaches the screen as exactly 255 whatever its winding. With a list still open, it would be
    // recorded instead of drawn.
    OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_off);
    glDisable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(0.5f, 0.5f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
    EXPECT_EQ(GL_TEST_read_pixel(512, 384)[0], 255);
    glEnable(GL_CULL_FACE);
    GL_TEST_expect_no_error();
  }
}

// Band b's list holds one vertex at window pixel corner (100 + 150 b, 400).
void make_band_lists() {
  // Each list holds a bare vertex without glBegin, so it draws only when called between glBegin
  // and glEnd.
  for (int b = 0; b < STAR_BANDS; ++b) {
    star.DL_stars[b] = static_cast<int>(glGenLists(1));
    glNewList(static_cast<GLuint>(star.DL_stars[b]), GL_COMPILE);
    // Window pixels turned into the -1 to 1 range: band 1 sits at x = 250, and 250 / 512 - 1 is
    // about -0.488 - 0.024 = -0.512.
    glVertex2f((100.0f + 150.0f * b) / 512.0f - 1.0f, 400.0f / 384.0f - 1.0f);
    glEndList();
  }
}

TEST_F(StarGL, BandsDrawAtTheirLevelsForTheAirAndTheDark) {
  make_band_lists();
  struct row_struct {
    const char* name;
    float brat, sig;
    int night_vision;
    float level[STAR_BANDS];  // expected opacity of each band; 0 draws nothing
  };
  // The levels fit brat x (base + 0.4 x (1 - sig)), the bracket held within 0 to 1, with bases 1,
  // 1, 0.7, 0.4, 0.1 and -0.2. In vacuum band 3 gets 0.4 + 0.4 = 0.8; in half dark band 2 gets 0.5
  // x 0.7 = 0.35.
  const row_struct rows[] = {
      {"sea level", 1.0f, 1.0f, 0, {1.0f, 1.0f, 0.7f, 0.4f, 0.1f, 0.0f}},
      // Vacuum: boost 0.4 shows the faintest band at 0.2.
      {"vacuum", 1.0f, 0.0f, 0, {1.0f, 1.0f, 1.0f, 0.8f, 0.5f, 0.2f}},
      // Denser air than sea level: boost -0.4.
      {"dense air", 1.0f, 2.0f, 0, {0.6f, 0.6f, 0.3f, 0.0f, 0.0f, 0.0f}},
      {"half dark", 0.5f, 1.0f, 0, {0.5f, 0.5f, 0.35f, 0.2f, 0.05f, 0.0f}},
      {"daylight", 0.0f, 0.0f, 0, {0, 0, 0, 0, 0, 0}},
      {"night vision", 1.0f, 1.0f, 1, {1.0f, 1.0f, 0.7f, 0.4f, 0.1f, 0.0f}},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    ren.current_alpha = 1.0f;
    ren.night_vision_on = r.night_vision;
    glClear(GL_COLOR_BUFFER_BIT);
    STAR_plot(r.brat, r.sig);
    for (int b = 0; b < STAR_BANDS; ++b) {
      SCOPED_TRACE(b);
      const int x = 100 + 150 * b, y = 400;
      const int lit = lit_around(x, y);
      // The same cut of 8 that lit_around uses. The faintest level still expected to show, 0.05,
      // gives 12.75 and passes it.
      if (r.level[b] * 255.0f < 8.0f) {
        EXPECT_EQ(lit, 0);
        continue;
      }
      // Band 0 draws 2-pixel points, the others single pixels.
      EXPECT_EQ(lit, b == 0 ? 4 : 1);
      std::array<unsigned char, 4> p{};
      // A single-pixel point placed on a corner may land on any of the four pixels around it, so
      // the brightest is taken. Green decides, because night vision leaves red and blue at 0.
      for (int dy = -1; dy <= 0; ++dy)
        for (int dx = -1; dx <= 0; ++dx) {
          const auto q = GL_TEST_read_pixel(x + dx, y + dy);
          if (q[1] > p[1]) p = q;
        }
      EXPECT_NEAR(p[1], r.level[b] * 255.0f, 3.0f);
      EXPECT_NEAR(p[0], r.night_vision ? 0.0f : r.level[b] * 255.0f, 3.0f);
      EXPECT_EQ(p[0], p[2]);
    }
    // Point size is GL state that outlasts the call, so band 0's size of 2 must not leak into
    // later drawing. This is checked after every row, including daylight, where no band shows.
    GLfloat size = 0;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f);
  }
  GL_TEST_expect_no_error();
}

}  // namespace
