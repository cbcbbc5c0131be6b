// Texture manager on a real GL context: sharing by path, sizing, texture parameters, the level
// chain as GL holds it, reloads, the bind cache and the combine set-ups.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "shell/macibm_init.h"
#include "shell/ogl_start.h"
#include "shell/showinit.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
// The token comes from an extension that a plain gl.h may not declare; the guard keeps a header's
// own definition when there is one.
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif

namespace {

using active_texture_fn = void (*)(GLenum);

// Each test starts from a default-built manager, an empty path table and its own bitmaps folder,
// because the tests check exact reference numbers and table sizes that an earlier load would
// shift.
class TmanGl : public gl_shell_test_class {
 protected:
  // The records are cleared before the base set-up and the manager is replaced after it, so
  // nothing the base class may have loaded stays in the table the tests count.
  void SetUp() override {
    MACIBM_clear_records();
    gl_shell_test_class::SetUp();
    tman = tman_class();
    // The path table is a global outside tman_class, so replacing the manager does not empty it. A
    // path left in it would resolve to a reference the new manager never loaded.
    tex_hash.clear();
    app_path = tmp.path();
    // The manager gets the folder in colon-separated form while the line below creates it with
    // slashes. Both are plain concatenations, so the temporary path must already end in a
    // separator.
    bmp_path = app_path + "Resources:bitmaps:";
    std::filesystem::create_directories(tmp.path() + "Resources/bitmaps");
  }
  // The loop covers the whole table, slots that never held a texture included, so unload_texture
  // must accept an empty slot. It runs before the base class tears down, while GL calls can still
  // be made.
  void TearDown() override {
    // GL texture names are the references, so a texture left behind would show in a later test.
    for (int ref = 0; ref < static_cast<int>(tman.ref_dat.size()); ++ref) tman.unload_texture(ref);
    MACIBM_probe_gl();
    gl_shell_test_class::TearDown();
  }

  // A w x h image of one colour in the bitmaps folder.
  void write_plain(const std::string& name, int w, int h, std::vector<unsigned char> texel) {
    std::vector<unsigned char> texels;
    for (int t = 0; t < w * h; ++t) texels.insert(texels.end(), texel.begin(), texel.end());
    // The length of texel sets the file's format: {10, 20, 30} writes an RGB file, {200, 100, 50,
    // 128} an RGBA one.
    write_texels(name, w, h, static_cast<int>(texel.size()), texels);
  }
  // Texels are packed without padding, and the first row given is the one GL later returns first,
  // its bottom row. The assertion leaves just this helper: a failed write is reported, but the
  // calling test runs on.
  void write_texels(const std::string& name, int w, int h, int bytes,
                    const std::vector<unsigned char>& texels) {
    ASSERT_EQ(PNGW_write_texels(tmp / ("Resources/bitmaps/" + name), w, h, bytes, texels.data()),
              "");
  }

  temp_folder_class tmp;
};

// The entry point is stored as an untyped pointer, so it needs its real signature back before the
// call. Units count from 0 here.
void active_texture(int unit) {
  reinterpret_cast<active_texture_fn>(glext::glActiveTextureARB)(GL_TEXTURE0 + unit);
}

// GL answers this query for the active unit, so the unit is selected first and unit 0 restored
// afterwards. Starting from -1 keeps a failed query from looking like 0, which means no texture.
GLint bound_on_unit(int unit) {
  active_texture(unit);
  GLint name = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
  active_texture(0);
  return name;
}

// Binds through GL directly, so the manager's cache is cleared as its callers must.
std::vector<unsigned char> read_level(int ref, int level) {
  glBindTexture(GL_TEXTURE_2D, ref);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
  // A level that was never defined reports a size of 0, so the result is an empty vector and the
  // image is not requested.
  std::vector<unsigned char> texels(static_cast<size_t>(w) * h * 4);
  // Four bytes per texel keep each row a multiple of four, so GL's default pack alignment adds no
  // padding. A texture stored without alpha reads back with alpha 255.
  if (w > 0 && h > 0) glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // The direct bind above is unknown to the cache. Without this, a later bind_ref of the texture
  // the cache still lists would be skipped and the wrong one would stay bound.
  tman.reset_bind();
  return texels;
}

GLint tex_param(int ref, GLenum pname) {
  glBindTexture(GL_TEXTURE_2D, ref);
  GLint v = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, pname, &v);
  tman.reset_bind();
  return v;
}

// Asking for the width of a level past the end of the chain gives 0, which the mipmap test uses to
// find where the chain stops.
GLint level_param(int ref, int level, GLenum pname) {
  glBindTexture(GL_TEXTURE_2D, ref);
  GLint v = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, pname, &v);
  tman.reset_bind();
  return v;
}

}  // namespace

TEST_F(TmanGl, SharedReferencesFollowThePath) {
  write_plain("road.png", 4, 4, {10, 20, 30});
  // Passing TMAN_ALLOC_REF asks the manager to choose a reference from there upwards. In a fresh
  // table the first one chosen is TMAN_ALLOC_REF itself.
  const int first = tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB, "road.png");
  EXPECT_EQ(first, TMAN_ALLOC_REF);
  // The second request never opens the file: it is gone by then.
  std::filesystem::remove(tmp / "Resources/bitmaps/road.png");
  EXPECT_EQ(tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB, "road.png"), first);
  // The table grows just far enough to hold the highest reference, and the shared request added no
  // slot.
  EXPECT_EQ(tman.ref_dat.size(), static_cast<size_t>(TMAN_ALLOC_REF + 1));

  // A fixed reference loading the path takes it over.
  write_plain("road.png", 4, 4, {10, 20, 30});
  EXPECT_EQ(tman.load_texture(1, LOAD_TEXTURE, 500, FILTER_RGB, "road.png"), 500);
  // The earlier copy still occupies TMAN_ALLOC_REF, yet the path now leads to 500, the reference
  // that loaded it last.
  EXPECT_EQ(tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB, "road.png"), 500);
  // Reloading another fixed reference with other art leaves the sharing of 500 alone.
  write_plain("grass.png", 4, 4, {0, 90, 0});
  tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB, "grass.png");
  EXPECT_EQ(tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB, "road.png"), 500);

  // Scratch images are made anew each time: each request uploads into a new reference.
  scratch_dx = scratch_dy = 2;
  // The name "scratch_array" selects the image in memory instead of a file. Its contents can
  // change between requests, so sharing it by name would hand back an outdated picture.
  const int s1 = tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB, "scratch_array");
  const int s2 = tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB, "scratch_array");
  EXPECT_NE(s1, s2);
  EXPECT_GE(s1, TMAN_ALLOC_REF);
  EXPECT_GE(s2, TMAN_ALLOC_REF);
}

TEST_F(TmanGl, FreedSlotsAreReusedFromTheTop) {
  // The five files hold the same texels under different names: sharing goes by path and not by
  // content, so each one needs a slot of its own.
  write_plain("a.png", 2, 2, {1, 2, 3});
  write_plain("b.png", 2, 2, {1, 2, 3});
  write_plain("c.png", 2, 2, {1, 2, 3});
  write_plain("d.png", 2, 2, {1, 2, 3});
  write_plain("e.png", 2, 2, {1, 2, 3});
  const int a = tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB, "a.png");
  const int b = tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB, "b.png");
  const int c = tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB, "c.png");
  EXPECT_EQ(a, 1844);
  EXPECT_EQ(b, 1845);
  EXPECT_EQ(c, 1846);
  tman.unload_texture(a);
  tman.unload_texture(b);
  EXPECT_EQ(tman.get_path(b), "un-inited");
  // Unloading empties a slot without shrinking the table: the highest reference is still 1846, so
  // the size stays 1847.
  EXPECT_EQ(tman.ref_dat.size(), 1847u);
  // The unloaded path is forgotten: it is read again.
  EXPECT_EQ(tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB, "a.png"), 1845);
  // Slots 1844 and 1845 were free. The search took the higher one first, then this lower one, and
  // with no gap left the next load extends the table to 1847.
  EXPECT_EQ(tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB, "d.png"), 1844);
  EXPECT_EQ(tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB, "e.png"), 1847);
}

TEST_F(TmanGl, ImagesAreScaledAndPlacedInPowerOfTwoTextures) {
  // Setting 5 keeps the file's size and each step below it halves both sides. At 4, 640 x 480
  // becomes 320 x 240, stored in the next powers of two, 512 x 256. References 357 and 400 are
  // treated one step finer, so 400 at setting 3 is halved once and not twice. A limit of 256
  // halves 1024 twice, and 16 halved five times stops at 1.
  const struct {
    const char* name;
    int ref, file_dx, file_dy, tex_res, max_side;
    int vis_dx, vis_dy, tot_dx, tot_dy;
  } cases[] = {
      {"full setting", TMAN_ALLOC_REF, 640, 480, 5, 16384, 640, 480, 1024, 512},
      {"one step down", TMAN_ALLOC_REF, 640, 480, 4, 16384, 320, 240, 512, 256},
      {"interface never scaled", 325, 640, 480, 0, 16384, 640, 480, 1024, 512},
      {"paint one step finer", 357, 640, 480, 4, 16384, 640, 480, 1024, 512},
      {"paint one step finer, lower", 400, 640, 480, 3, 16384, 320, 240, 512, 256},
      {"driver limit halves", 500, 1024, 1024, 5, 256, 256, 256, 256, 256},
      {"never below one texel", 500, 16, 16, 0, 16384, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows reuse one path. With its entry left in place, the second TMAN_ALLOC_REF row would
    // share the first row's texture and never see the new setting.
    tex_hash.clear();
    mnw.tex_res = c.tex_res;
    max_tex_size = c.max_side;
    write_plain("size.png", c.file_dx, c.file_dy, {50, 60, 70});
    // Rows asking for TMAN_ALLOC_REF get a different reference each time, so the checks below use
    // the returned one and not c.ref.
    const int ref = tman.load_texture(1, LOAD_TEXTURE, c.ref, FILTER_RGB, "size.png");
    EXPECT_EQ(tman.tex_dx_vis(ref), c.vis_dx);
    EXPECT_EQ(tman.tex_dy_vis(ref), c.vis_dy);
    EXPECT_EQ(tman.tex_dx_tot(ref), c.tot_dx);
    EXPECT_EQ(tman.tex_dy_tot(ref), c.tot_dy);
    // The manager's own record was checked above; this asks GL, so a wrong upload size shows even
    // when the record is right.
    EXPECT_EQ(level_param(ref, 0, GL_TEXTURE_WIDTH), c.tot_dx);
    EXPECT_EQ(level_param(ref, 0, GL_TEXTURE_HEIGHT), c.tot_dy);
    // The image sits in the lower-left corner of its texture.
    std::vector<unsigned char> texels = read_level(ref, 0);
    // Byte offset of the image's top right texel. Rows are tot_dx texels long, not vis_dx: for 320
    // x 240 in 512 x 256 it is (239 x 512 + 319) x 4 = 490,748.
    const size_t corner = (static_cast<size_t>(c.vis_dy - 1) * c.tot_dx + c.vis_dx - 1) * 4;
    ASSERT_GT(texels.size(), corner + 2);
    EXPECT_EQ(texels[corner], 50);
    EXPECT_EQ(texels[corner + 2], 70);
  }
}

TEST_F(TmanGl, ReferenceClassesChooseWrapFilterAndAnisotropy) {
  const GLint R = GL_REPEAT, E = GL_CLAMP_TO_EDGE, L = GL_LINEAR, N = GL_NEAREST,
              M = GL_LINEAR_MIPMAP_LINEAR;
  const float iso = ren.max_iso;
  // With a maximum of 1, the rows that expect anisotropy could not be told from those that expect
  // none.
  ASSERT_GE(iso, 2.0f);
  // Neighbouring references mark where a rule changes: 241 gets anisotropy and 242 does not, 641
  // repeats and 642 clamps. Clamping can also come from the path (earth_tile.png) or from the
  // filter (FILTER_FILE_CLAMP). Reference 347 filters to the nearest texel at scale 1 but linearly
  // at 1.40625, where its texels no longer match screen pixels one to one.
  const struct {
    int ref;
    const char* path;
    int filter;
    float xy_scale;
    GLint wrap, min_filter, mag_filter;
    float anisotropy;
  } cases[] = {
      {500, "plain.png", FILTER_RGB_MIP, 1.0f, R, M, L, 1.0f},
      {500, "plain.png", FILTER_RGB, 1.0f, R, L, L, 1.0f},
      {500, "earth_tile.png", FILTER_RGB_MIP, 1.0f, E, M, L, 1.0f},
      {500, "plain.png", FILTER_FILE_CLAMP, 1.0f, E, M, L, 1.0f},
      {127, "plain.png", FILTER_RGB_MIP, 1.0f, E, M, L, iso},
      {319, "plain.png", FILTER_RGB_MIP, 1.0f, E, M, L, 1.0f},
      {333, "plain.png", FILTER_RGB_MIP, 1.0f, E, M, L, 1.0f},
      {341, "plain.png", FILTER_RGB, 1.0f, E, L, L, 1.0f},
      {342, "plain.png", FILTER_RGB, 1.0f, E, L, L, 1.0f},
      {642, "plain.png", FILTER_RGB, 1.0f, E, L, L, 1.0f},
      {1842, "plain.png", FILTER_RGB, 1.0f, E, L, L, 1.0f},
      {641, "plain.png", FILTER_RGB, 1.0f, R, L, L, 1.0f},
      {1, "plain.png", FILTER_RGB_MIP, 1.0f, R, M, L, iso},
      {241, "plain.png", FILTER_RGB_MIP, 1.0f, R, M, L, iso},
      // The sea's frames, first to last, filter plainly; the art beside them keeps anisotropy.
      {WTEX_REF_SEA, "plain.png", FILTER_RGB_MIP, 1.0f, R, M, L, 1.0f},
      {WTEX_REF_SEA + 57, "plain.png", FILTER_RGB_MIP, 1.0f, R, M, L, 1.0f},
      {WTEX_REF_SEA_LAST, "plain.png", FILTER_RGB_MIP, 1.0f, R, M, L, 1.0f},
      {WTEX_REF_SEA_LAST + 1, "plain.png", FILTER_RGB_MIP, 1.0f, R, M, L, iso},
      // A single level has no coarser level to filter from: no anisotropy, in range or not.
      {1, "plain.png", FILTER_RGB, 1.0f, R, L, L, 1.0f},
      {127, "plain.png", FILTER_RGBA, 1.0f, E, L, L, 1.0f},
      {241, "plain.png", FILTER_RGB, 1.0f, R, L, L, 1.0f},
      {242, "plain.png", FILTER_RGB_MIP, 1.0f, R, M, L, 1.0f},
      {325, "plain.png", FILTER_RGBA, 1.0f, R, N, N, 1.0f},
      {350, "plain.png", FILTER_RGB, 1.0f, R, N, N, 1.0f},
      {351, "plain.png", FILTER_RGB_MIP, 1.0f, R, N, N, 1.0f},
      {347, "plain.png", FILTER_RGB, 1.0f, R, N, N, 1.0f},
      {347, "plain.png", FILTER_RGB, 1.40625f, R, L, L, 1.0f},
  };
  write_plain("plain.png", 4, 4, {1, 2, 3});
  write_plain("earth_tile.png", 4, 4, {1, 2, 3});
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ref << " " << c.path << " " << c.filter);
    mnw.xy_scale = c.xy_scale;
    // Several rows load the same reference in turn, so the parameters must be set again on each
    // load. Reference 500 goes from repeat to clamp, and 347 from nearest to linear.
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, c.ref, c.filter, c.path), c.ref);
    EXPECT_EQ(tex_param(c.ref, GL_TEXTURE_WRAP_S), c.wrap);
    EXPECT_EQ(tex_param(c.ref, GL_TEXTURE_WRAP_T), c.wrap);
    EXPECT_EQ(tex_param(c.ref, GL_TEXTURE_MIN_FILTER), c.min_filter);
    EXPECT_EQ(tex_param(c.ref, GL_TEXTURE_MAG_FILTER), c.mag_filter);
    // Anisotropy is a float, so it is read here with the float query and not through tex_param,
    // which returns integers.
    glBindTexture(GL_TEXTURE_2D, c.ref);
    GLfloat aniso = 0.0f;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &aniso);
    tman.reset_bind();
    EXPECT_EQ(aniso, c.anisotropy);
  }
}

TEST_F(TmanGl, AnAnisotropyCapHoldsWhileSetAndGivesEachTextureItsOwnBack) {
  const float iso = ren.max_iso;
  ASSERT_GE(iso, 2.0f);
  write_plain("plain.png", 4, 4, {1, 2, 3});
  // Fixed references do not share: the same path loaded into 1, 2 and 500 makes three textures,
  // each with its own parameters.
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 1, FILTER_RGB_MIP, "plain.png"), 1);
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 2, FILTER_RGB_MIP, "plain.png"), 2);
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 500, FILTER_RGB_MIP, "plain.png"), 500);
  // Reads what GL holds for the texture, not the manager's record. The direct bind is followed by
  // a cache reset, so later bind_ref calls still reach GL.
  auto aniso = [](int ref) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ref));
    GLfloat a = 0.0f;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &a);
    tman.reset_bind();
    return a;
  };
  // Texture 1 is already bound when the cap comes: it is capped too once bound again.
  tman.bind_ref(1, 0, 0);
  tman.cap_anisotropy(1.0f);
  // The cap is applied when a texture is bound, so this repeated bind must not be skipped as
  // already cached. Setting the cap therefore has to forget the cached bindings.
  tman.bind_ref(1, 0, 0);
  tman.bind_ref(500, 0, 0);
  EXPECT_EQ(aniso(1), 1.0f);
  EXPECT_EQ(aniso(2), iso) << "never bound under the cap";
  EXPECT_EQ(aniso(500), 1.0f) << "had none to cap";
  // Zero lifts the cap. Texture 1 must have its own value back at once: aniso binds through GL
  // directly, so no bind_ref comes in between to restore it.
  tman.cap_anisotropy(0.0f);
  EXPECT_EQ(aniso(1), iso);
  EXPECT_EQ(aniso(500), 1.0f);
  // Bound afresh once lifted: the cache was forgotten with the cap.
  tman.bind_ref(1, 0, 0);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 1);
  EXPECT_EQ(aniso(1), iso);
}

TEST_F(TmanGl, FilterTypesChooseFormatAndStorage) {
  write_plain("rgb.png", 4, 4, {200, 100, 50});
  write_plain("rgba.png", 4, 4, {200, 100, 50, 128});
  // tex_mode is what the manager records and internal is the format GL reports. An alpha of -1
  // skips the texel check, as for GL_RGB5_A1, whose single alpha bit cannot hold 128. In 16-bit
  // colour plain RGB drops to five bits a channel, while RGBA keeps its full format except at
  // reference 341.
  const struct {
    const char* name;
    int ref;
    const char* path;
    int filter, col_res;
    GLint tex_mode, internal;
    int has_alpha, alpha;
  } cases[] = {
      {"file bytes, RGB file", 500, "rgb.png", FILTER_FILE_MIP, 32, GL_RGB, GL_RGB, 0, 255},
      {"file bytes, RGBA file", 500, "rgba.png", FILTER_FILE_MIP, 32, GL_RGBA, GL_RGBA, 1, 128},
      {"RGBA from an RGB file", 500, "rgb.png", FILTER_RGBA_MIP, 32, GL_RGBA, GL_RGBA, 1, 255},
      {"alpha", 500, "rgba.png", FILTER_ALPHA, 32, GL_ALPHA, GL_ALPHA, 1, -1},
      {"RGB in 16-bit colour", 500, "rgb.png", FILTER_RGB, 16, GL_RGB, GL_RGB5, 0, 255},
      {"RGBA in 16-bit colour", 500, "rgba.png", FILTER_RGBA, 16, GL_RGBA, GL_RGBA, 1, 128},
      {"cockpit colour in 16-bit colour", 341, "rgba.png", FILTER_RGBA, 16, GL_RGBA,
       GL_RGB5_A1, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mnw.col_res_now = c.col_res;
    // Unloading first makes each row define its texture from nothing. A reload of the same size
    // and format may just replace the texels and keep the storage chosen for the previous row. The
    // first pass unloads an empty slot.
    tman.unload_texture(c.ref);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, c.ref, c.filter, c.path), c.ref);
    EXPECT_EQ(tman.ref_dat[c.ref].tex_mode, c.tex_mode);
    EXPECT_EQ(tman.has_alpha(c.ref), c.has_alpha);
    EXPECT_EQ(level_param(c.ref, 0, GL_TEXTURE_INTERNAL_FORMAT), c.internal);
    if (c.alpha >= 0) {
      std::vector<unsigned char> texels = read_level(c.ref, 0);
      EXPECT_EQ(texels[3], c.alpha);
      // Texel 15 is the last of the 4 x 4 image, so both ends of the upload are checked.
      EXPECT_EQ(texels[4 * 15 + 3], c.alpha);
    }
  }
}

TEST_F(TmanGl, MipmapsAreTheBoxAveragesDownToOneTexel) {
  // Opaque 8 x 2, red ramp along x, green differing between the rows.
  std::vector<unsigned char> texels;
  // Red runs 0, 16, ... 112 along each row; green is 0 in the first row and 101 in the second. The
  // odd 101 makes the average 50.5, which shows that results are cut and not rounded.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 8; ++x) {
      texels.insert(texels.end(), {static_cast<unsigned char>(16 * x),
                                   static_cast<unsigned char>(y ? 101 : 0), 7, 255});
    }
  }
  write_texels("ramp.png", 8, 2, 4, texels);
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 500, FILTER_RGBA_MIP, "ramp.png"), 500);
  // Level 1 averages blocks of 2 x 2: its first red is (0 + 16 + 0 + 16) / 4 = 8. From there the
  // height is already 1, so the later levels average pairs along x. The longer side sets the
  // number of levels.
  const struct {
    int level, dx, dy;
    std::vector<unsigned char> first_texel, last_texel;
  } levels[] = {
      {0, 8, 2, {0, 0, 7, 255}, {112, 101, 7, 255}},
      {1, 4, 1, {8, 50, 7, 255}, {104, 50, 7, 255}},   // (96 + 112 + 96 + 112) / 4, 202 / 4
      {2, 2, 1, {24, 50, 7, 255}, {88, 50, 7, 255}},   // (8 + 40) / 2, (72 + 104) / 2
      {3, 1, 1, {56, 50, 7, 255}, {56, 50, 7, 255}},   // (24 + 88) / 2
  };
  for (const auto& l : levels) {
    SCOPED_TRACE(l.level);
    EXPECT_EQ(level_param(500, l.level, GL_TEXTURE_WIDTH), l.dx);
    EXPECT_EQ(level_param(500, l.level, GL_TEXTURE_HEIGHT), l.dy);
    std::vector<unsigned char> got = read_level(500, l.level);
    ASSERT_EQ(got.size(), static_cast<size_t>(l.dx * l.dy * 4));
    EXPECT_EQ(std::vector<unsigned char>(got.begin(), got.begin() + 4), l.first_texel);
    EXPECT_EQ(std::vector<unsigned char>(got.end() - 4, got.end()), l.last_texel);
  }
  // The chain ends at the 1 x 1 level; a fifth level would show a width here.
  EXPECT_EQ(level_param(500, 4, GL_TEXTURE_WIDTH), 0);
  // 8 x 2 x 4 bytes with the chain: 64 x 1.4, cut.
  EXPECT_EQ(tman.ref_dat[500].tex_vram, 89);

  // An image that is already one texel has nothing to average, so a mipmapped load leaves just
  // level 0.
  write_plain("dot.png", 1, 1, {9, 8, 7, 255});
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 501, FILTER_RGBA_MIP, "dot.png"), 501);
  EXPECT_EQ(level_param(501, 0, GL_TEXTURE_WIDTH), 1);
  EXPECT_EQ(level_param(501, 1, GL_TEXTURE_WIDTH), 0);
}

TEST_F(TmanGl, CleanEdgeAppliesToFileImagesOnly) {
  // Opaque red, then three clear black texels: the two nearest take red's colour.
  const std::vector<unsigned char> texels = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  write_texels("edge.png", 4, 1, 4, texels);
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 500, FILTER_FILE, "edge.png"), 500);
  // The colour spreads two texels outwards while alpha stays 0, and the fourth texel keeps its
  // black. Linear filtering mixes in the colour of clear neighbours, so without this a dark fringe
  // would appear around the opaque part.
  EXPECT_EQ(read_level(500, 0), (std::vector<unsigned char>{255, 0, 0, 255, 255, 0, 0, 0, 255,
                                                             0, 0, 0, 0, 0, 0, 0}));

  // The same texels now come from memory and must return unchanged, black clear texels included.
  std::copy(texels.begin(), texels.end(), scratch_array);
  scratch_dx = 4;
  scratch_dy = 1;
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 501, FILTER_RGBA, "scratch_array"), 501);
  EXPECT_EQ(read_level(501, 0), texels);
}

TEST_F(TmanGl, ReloadingAReferenceShowsTheNewImage) {
  const struct {
    const char* name;
    int dx2, dy2, filter2;
  } cases[] = {
      {"same size and format: texels replaced", 4, 4, FILTER_RGB},
      {"other size: texture redefined", 8, 2, FILTER_RGB},
      {"now mipmapped: texture redefined", 4, 4, FILTER_RGB_MIP},
  };
  // Each round puts the red 4 x 4 image back into 500 first, so the second load is always a
  // reload, and the rows do not depend on what the previous one left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_plain("first.png", 4, 4, {255, 0, 0});
    write_plain("second.png", c.dx2, c.dy2, {0, 0, 255});
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 500, FILTER_RGB, "first.png"), 500);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 500, c.filter2, "second.png"), 500);
    EXPECT_EQ(tman.get_path(500), "second.png");
    EXPECT_EQ(tman.tex_dx_tot(500), c.dx2);
    std::vector<unsigned char> got = read_level(500, 0);
    ASSERT_EQ(got.size(), static_cast<size_t>(c.dx2 * c.dy2 * 4));
    // The first image was pure red and the second is pure blue, so any texel left from the old
    // upload fails on either channel.
    for (size_t t = 0; t < got.size(); t += 4) {
      ASSERT_EQ(got[t], 0);
      ASSERT_EQ(got[t + 2], 255);
    }
    // Sharing now follows the new path only.
    EXPECT_EQ(tex_hash.count("first.png"), 0u);
    EXPECT_EQ(tex_hash.at("second.png"), 500);
  }
}

TEST_F(TmanGl, UnloadForgetsCachedBindingsOfTheTexture) {
  write_plain("red.png", 2, 2, {255, 0, 0});
  write_plain("green.png", 2, 2, {0, 255, 0});
  write_plain("blue.png", 2, 2, {0, 0, 255});
  tman.load_texture(1, LOAD_TEXTURE, 500, FILTER_RGB, "red.png");
  tman.load_texture(1, LOAD_TEXTURE, 501, FILTER_RGB, "green.png");
  tman.bind_ref(500, 0, 0);
  tman.bind_ref(501, 1, 0);
  tman.bind_ref(500, 2, 0);
  tman.unload_texture(500);
  // GL drops a deleted texture from its bindings, and the next load reuses the same name. If the
  // cache still listed 500 here, a later bind would be skipped and the unit would draw without a
  // texture. Unit 1 held another texture and keeps its entry.
  EXPECT_EQ(tman.o_tex[0], -1);
  EXPECT_EQ(tman.o_tex[2], -1);
  EXPECT_EQ(tman.o_tex[1], 501);
  EXPECT_EQ(tman.tex_dx_tot(500), 0.0f);
  EXPECT_EQ(glIsTexture(500), GL_FALSE);

  // Reloaded into the same reference, the texture must be bound wherever it is asked for.
  tman.load_texture(1, LOAD_TEXTURE, 500, FILTER_RGB, "blue.png");
  // Putting 501 on unit 0 first makes the next bind a real change, whatever the load left bound
  // there.
  tman.bind_ref(501, 0, 0);
  tman.bind_ref(500, 0, 0);
  tman.bind_ref(500, 2, 0);
  EXPECT_EQ(bound_on_unit(0), 500);
  EXPECT_EQ(bound_on_unit(2), 500);
  std::vector<unsigned char> got = read_level(500, 0);
  EXPECT_EQ(got[0], 0);
  EXPECT_EQ(got[2], 255);
}

TEST_F(TmanGl, BindCacheIgnoresUnitsAndReferencesOutsideItsRange) {
  write_plain("red.png", 2, 2, {255, 0, 0});
  tman.load_texture(1, LOAD_TEXTURE, 500, FILTER_RGB, "red.png");
  ASSERT_EQ(ren.num_tex_units, 8);
  // Clearing the units by hand and then resetting the cache gives a known start, so any nonzero
  // name found later came from bind_ref.
  for (int unit = 0; unit < 8; ++unit) {
    active_texture(unit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  active_texture(0);
  tman.reset_bind();

  // Units beyond the cache, negative ones and, with fewer units offered, those beyond them.
  tman.bind_ref(500, 6, 0);
  tman.bind_ref(500, 7, 0);
  tman.bind_ref(500, -1, 0);
  tman.bind_ref(500, 1 << 20, 0);
  ren.num_tex_units = 2;
  tman.bind_ref(500, 2, 0);
  ren.num_tex_units = 8;
  for (int unit = 0; unit < 8; ++unit) {
    SCOPED_TRACE(unit);
    EXPECT_EQ(bound_on_unit(unit), 0);
  }
  // The ignored requests must not be recorded either: an entry for a bind that never happened
  // would make a later valid one be skipped.
  for (int unit = 0; unit < TMAN_UNITS; ++unit) EXPECT_EQ(tman.o_tex[unit], -1);
  GLint active = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  EXPECT_EQ(active, GL_TEXTURE0);

  // A reference outside the table binds as an empty slot: no texture.
  tman.bind_ref(500, 3, 0);
  EXPECT_EQ(bound_on_unit(3), 500);
  for (int ref : {-1, 100000}) {
    SCOPED_TRACE(ref);
    tman.bind_ref(ref, 3, 0);
    EXPECT_EQ(bound_on_unit(3), 0);
    // Puts 500 back so that the next reference also has a binding to clear; otherwise the second
    // pass would find 0 already there.
    tman.bind_ref(500, 3, 0);
  }
  // Binding an unknown reference must not grow the table, which still ends at 500.
  EXPECT_EQ(tman.ref_dat.size(), 501u);

  // A cached binding issues no GL call: a binding changed behind the cache's back stays.
  tman.bind_ref(500, 0, 0);
  EXPECT_EQ(bound_on_unit(0), 500);
  // bound_on_unit left unit 0 active, so this direct bind hits the unit the cache believes holds
  // 500. The zero read back below shows that the repeated bind_ref issued nothing.
  glBindTexture(GL_TEXTURE_2D, 0);
  tman.bind_ref(500, 0, 0);
  EXPECT_EQ(bound_on_unit(0), 0);
  tman.reset_bind();
  tman.bind_ref(500, 0, 0);
  EXPECT_EQ(bound_on_unit(0), 500);
}

// Unit 0 modulates texture (128, 64, 32, 128) by the primary colour (255, 128, 64, 64), giving
// "previous" (128, 32, 8, 32); unit 1 holds (64, 128, 192, 96) in the mode under test.
TEST_F(TmanGl, CombineModesGiveTheirBlends) {
  write_plain("base.png", 4, 4, {128, 64, 32, 128});
  write_plain("top.png", 4, 4, {64, 128, 192, 96});
  write_plain("top_rgb.png", 4, 4, {64, 128, 192});
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 500, FILTER_RGBA, "base.png"), 500);
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 501, FILTER_RGBA, "top.png"), 501);
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 502, FILTER_RGB, "top_rgb.png"), 502);
  ASSERT_TRUE(combine_avail);

  // Mode 1 adds: 128 + 64 = 192, and alpha 32 + 96 = 128; the RGB texture adds no alpha, so 32
  // stays. Mode 2 takes 96 - 64 = 32 for alpha. Mode 4 multiplies by the primary colour, 32 x 128
  // / 255 = 16, and keeps the previous alpha. Mode 0 comes last, so combine state left behind by
  // the other modes would spoil its plain product.
  const struct {
    const char* name;
    int top, mode;
    std::array<int, 4> rgba;
  } cases[] = {
      {"1 add", 501, 1, {192, 160, 200, 128}},
      {"1 add, texture without alpha", 502, 1, {192, 160, 200, 32}},
      {"2 texture, alpha texture - primary", 501, 2, {64, 128, 192, 32}},
      // 128 x 32/255 + 64 x 223/255, ...
      {"3 fade by previous alpha", 501, 3, {72, 116, 169, 255}},
      {"4 previous x primary", 501, 4, {128, 16, 2, 32}},
      {"5 previous x primary, texture alpha", 501, 5, {128, 16, 2, 96}},
      {"6 previous", 501, 6, {128, 32, 8, 32}},
      {"7 previous, opaque", 501, 7, {128, 32, 8, 255}},
      {"8 previous x texture, opaque", 501, 8, {32, 16, 6, 255}},
      {"9 texture alpha as grey", 501, 9, {96, 96, 96, 255}},
      {"0 modulate", 501, 0, {32, 16, 6, 12}},
  };

  glViewport(0, 0, 1024, 768);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One unit equals one pixel, so the quad from 100 to 140 covers the pixel read at (120, 120).
  glOrtho(0, 1024, 0, 768, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Each of these could alter or reject the fragment after texturing; blending, for one, would mix
  // in the previous row's colour.
  for (GLenum cap : {GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_LIGHTING, GL_FOG, GL_CULL_FACE})
    glDisable(cap);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tman.bind_ref(500, 0, 0);
    tman.bind_ref(c.top, 1, c.mode);
    glEnable(GL_TEXTURE_2D);
    active_texture(1);
    glEnable(GL_TEXTURE_2D);
    active_texture(0);
    glColor4ub(255, 128, 64, 64);
    glBegin(GL_QUADS);
    // Texture coordinates are set for unit 0 alone. Each texture is a single colour, so whatever
    // coordinates unit 1 uses give the same texel.
    glTexCoord2f(0.5f, 0.5f);
    glVertex2f(100, 100);
    glVertex2f(140, 100);
    glVertex2f(140, 140);
    glVertex2f(100, 140);
    glEnd();
    // Texturing is switched per unit, so both are turned off separately, ending with unit 0 active
    // as the next row expects.
    active_texture(1);
    glDisable(GL_TEXTURE_2D);
    active_texture(0);
    glDisable(GL_TEXTURE_2D);
    std::array<unsigned char, 4> got = GL_TEST_read_pixel(120, 120);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      // The driver may round each product differently, so a difference of two steps out of 255 is
      // accepted.
      EXPECT_NEAR(got[k], c.rgba[k], 2);
    }
  }
}

TEST_F(TmanGl, VideoMemoryCountsTheScreenAndEveryTexture) {
  write_plain("big.png", 640, 480, {1, 2, 3});
  write_plain("mip.png", 4, 4, {1, 2, 3});
  write_plain("full.png", 1024, 1024, {1, 2, 3, 255});
  const int screen = 1024 * 768 * 32 / 8;
  // With nothing loaded, the total is the screen alone: 1024 x 768 at 32 bits is 3,145,728 bytes.
  EXPECT_EQ(tman.tot_vram(), screen);
  tman.load_texture(1, LOAD_TEXTURE, 500, FILTER_RGB, "big.png");
  // The count uses the padded 1024 x 512 texture, not the 640 x 480 image, at three bytes a texel.
  EXPECT_EQ(tman.ref_dat[500].tex_vram, 1024 * 512 * 3);
  tman.load_texture(1, LOAD_TEXTURE, 501, FILTER_RGB_MIP, "mip.png");
  EXPECT_EQ(tman.ref_dat[501].tex_vram, 67);  // 48 x 1.4 = 67.2
  tman.load_texture(1, LOAD_TEXTURE, 502, FILTER_RGBA_MIP, "full.png");
  EXPECT_EQ(tman.ref_dat[502].tex_vram, 5872025);  // 4,194,304 x 1.4 in single precision
  EXPECT_EQ(tman.tot_vram(), screen + 1024 * 512 * 3 + 67 + 5872025);
  tman.unload_texture(502);
  // Unloading takes off exactly that texture's share, leaving 3,145,728 + 1,572,864 + 67 =
  // 4,718,659.
  EXPECT_EQ(tman.tot_vram(), screen + 1024 * 512 * 3 + 67);
}

TEST_F(TmanGl, ProgressLineFollowsEachProgramsSpacing) {
  write_plain("tile.png", 2, 2, {1, 2, 3});
  // The reference alone does not decide: 402 shows a line under PROG_GEOWEAVE but none under
  // PROG_HULLCRAFT. Under PROG_CAMBREL, 403 shows one while 325, 326, 347 and 1843 stay silent.
  const struct {
    int program, ref;
    bool shown;
  } cases[] = {
      {PROG_AVIORNA, 400, true},    {PROG_AVIORNA, 404, false},  {PROG_AVIORNA, 328, true},
      {PROG_GEOWEAVE, 402, true},   {PROG_GEOWEAVE, 401, false}, {PROG_HULLCRAFT, 405, true},
      {PROG_HULLCRAFT, 402, false}, {PROG_METEODESK, 401, true}, {PROG_CAMBREL, 403, true},
      {PROG_CAMBREL, 325, false},   {PROG_CAMBREL, 326, false},  {PROG_CAMBREL, 347, false},
      {PROG_CAMBREL, 1843, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "program " << c.program << " ref " << c.ref);
    app_program = c.program;
    // The count keeps growing over the rows, so each row compares with its own starting value.
    const int before = MACIBM_showinit_count();
    // A fixed reference loads the file again even though the path is already known, so each row is
    // a real load that could report.
    tman.load_texture(1, LOAD_TEXTURE, c.ref, FILTER_RGB, "tile.png");
    EXPECT_EQ(MACIBM_showinit_count() - before, c.shown ? 1 : 0);
    if (c.shown) {
      EXPECT_EQ(MACIBM_showinit_last(), "Loading bitmap tile.png.");
    }
  }

  // A path under the installation folder is shown without it; scratch images show nothing.
  app_program = PROG_METEODESK;
  tman.load_texture(1, LOAD_TEXTURE, 410, FILTER_RGB, app_path + "Resources:bitmaps:tile.png");
  EXPECT_EQ(MACIBM_showinit_last(), "Loading bitmap Resources:bitmaps:tile.png.");
  const int before = MACIBM_showinit_count();
  scratch_dx = scratch_dy = 2;
  tman.load_texture(1, LOAD_TEXTURE, 411, FILTER_RGB, "scratch_array");
  EXPECT_EQ(MACIBM_showinit_count(), before);
}
