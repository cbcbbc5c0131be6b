// The world-art steps on a real GL context over a copy of the generated art: every reference holds
// its row's image with the manager's sizing and edge rules, the start-up screen's progress lines,
// and what a missing file ends in.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "shell/macibm_init.h"
#include "scenery/draw/world_tex_table.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/scenery/draw/world_tex_recorder.h"
#include "tests/support/death_folder.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"

namespace {

// The folders of the generated tree that hold the world art.
const std::vector<std::string> kArtFolders = {"Resources/bitmaps/runways",
                                              "Resources/bitmaps/world",
                                              "Resources/bitmaps/terrain/water"};

// Sides of a PNG file from its header.
void png_sides(const std::string& path, int* w, int* h) {
  std::string head = TEST_read_file(path).substr(0, 24);
  *w = *h = 0;
  if (head.size() < 24) return;
  auto be32 = [&head](int at) {
    return (static_cast<unsigned char>(head[at]) << 24) |
           (static_cast<unsigned char>(head[at + 1]) << 16) |
           (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
  };
  *w = be32(16);
  *h = be32(20);
}

std::string file_of(const std::string& root, const std::string& row_path) {
  std::string p = root + "Resources/bitmaps/" + row_path;
  for (size_t i = root.size(); i < p.size(); ++i)
    if (p[i] == ':') p[i] = '/';
  return p;
}

GLint wrap_of(int ref) {
  glBindTexture(GL_TEXTURE_2D, ref);
  GLint wrap = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
  glBindTexture(GL_TEXTURE_2D, 0);
  tman.reset_bind();
  return wrap;
}

void run_all_steps() {
  for (int step = WTEX_FIRST_STEP; step <= WTEX_LAST_STEP; ++step) WORLD_load_texture_step(step);
}

// One copy of the art for the suite; every test points the installation at it.
class WorldTexGl : public gl_shell_test_class {
 protected:
  static void SetUpTestSuite() {
    root_ = new temp_folder_class();
    TEST_copy_generated_folders(root_->path(), kArtFolders);
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  void SetUp() override {
    gl_shell_test_class::SetUp();
    use_installation(root_->path());
  }
  static void use_installation(const std::string& root) {
    app_path = root;
    bmp_path = app_path + "Resources:bitmaps:";
  }
  static temp_folder_class* root_;
};
temp_folder_class* WorldTexGl::root_ = nullptr;

TEST_F(WorldTexGl, SimulatorStepsFillEveryReference) {
  app_program = PROG_AVIORNA;
  mnw.tex_res = 3;
  alert_recorder_class alerts;
  world_tex_recorder_class rec(true, {0, 0, 0});
  run_all_steps();
  EXPECT_TRUE(alerts.alerts().empty());

  std::map<int, std::string> loaded;
  for (const wtex_load_record_struct& l : world_tex_recorder_class::loads()) loaded[l.ref] = l.path;
  ASSERT_EQ(loaded.size(), 305u);
  for (const auto& [ref, path] : loaded) {
    SCOPED_TRACE(path);
    EXPECT_EQ(tman.get_path(ref), path);
    EXPECT_EQ(tman.ref_dat[ref].load_type, LOAD_TEXTURE);
    EXPECT_GT(tman.ref_dat[ref].tex_vram, 0);
  }
  EXPECT_EQ(loaded[296], "world:clouds:cld_cirrus_1.png");

  // Edges: the skid marks, the landing light and the chart ramp are clamped; the rest repeat.
  for (int ref : {127, 319, 333}) EXPECT_EQ(wrap_of(ref), GL_CLAMP_TO_EDGE) << ref;
  for (int ref : {1, 94, 128, 239, 255, 296, 310, 314, 318, 349}) EXPECT_EQ(wrap_of(ref), GL_REPEAT) << ref;

  // Sizes at a quarter, except the fence and the chart ramp, which keep their files' sides.
  const struct {
    int ref;
    int divisor;
  } sizes[] = {{314, 1}, {333, 1}, {327, 4}, {1, 4}, {128, 4}, {309, 4}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.ref);
    int w = 0, h = 0;
    png_sides(file_of(root_->path(), loaded[s.ref]), &w, &h);
    ASSERT_GT(w, 0);
    EXPECT_EQ(tman.tex_dx_vis(s.ref), std::max(1, w / s.divisor));
    EXPECT_EQ(tman.tex_dy_vis(s.ref), std::max(1, h / s.divisor));
  }

  // The start-up screen shows every reference that is a multiple of 8, in load order.
  std::vector<int> shown;
  for (int ref = 8; ref <= 120; ref += 8) shown.push_back(ref);
  for (int ref : {328, 312, 296, 304, 256, 264, 272, 288, 320}) shown.push_back(ref);
  for (int ref = 128; ref <= 232; ref += 8) shown.push_back(ref);
  std::vector<std::string> want;
  for (int ref : shown) want.push_back("Loading bitmap " + loaded[ref] + ".");
  EXPECT_EQ(world_tex_recorder_class::progress(), want);
}

// At the lowest resolution every image shrinks to a thirty-second, at least one texel, without an
// alert; the fence and the chart ramp keep their files' sides.
TEST_F(WorldTexGl, LowestResolutionShrinksAllButTwo) {
  app_program = PROG_AVIORNA;
  mnw.tex_res = 0;
  alert_recorder_class alerts;
  world_tex_recorder_class rec(true, {32767, 32767, 32767});
  run_all_steps();
  EXPECT_TRUE(alerts.alerts().empty());
  for (const wtex_load_record_struct& l : world_tex_recorder_class::loads()) {
    SCOPED_TRACE(l.path);
    int w = 0, h = 0;
    png_sides(file_of(root_->path(), l.path), &w, &h);
    const float dx = tman.tex_dx_vis(l.ref), dy = tman.tex_dy_vis(l.ref);
    if (l.ref == 314 || l.ref == 333) {
      EXPECT_EQ(dx, w);
      EXPECT_EQ(dy, h);
      continue;
    }
    // Both sides by one factor: a thirty-second, or less shrinking where that would take the
    // shorter side below one texel, which then is exactly one.
    EXPECT_EQ(dx * h, dy * w);
    EXPECT_TRUE(dx == w / 32 || std::min(dx, dy) == 1) << dx << " x " << dy;
    EXPECT_GE(std::min(dx, dy), 1);
  }
}

// The scenery editor opens only the charts, the power lines and the sea: a tree without the
// runway, object, cloud and effect images starts.
TEST_F(WorldTexGl, EditorNeedsNoRunwayOrCloudImages) {
  temp_folder_class bare;
  namespace fs = std::filesystem;
  fs::create_directories(bare.path() + "Resources/bitmaps/world");
  fs::copy(root_->path() + "Resources/bitmaps/world/maps", bare.path() + "Resources/bitmaps/world/maps",
           fs::copy_options::recursive);
  fs::copy_file(root_->path() + "Resources/bitmaps/world/powerlines.png",
                bare.path() + "Resources/bitmaps/world/powerlines.png");
  fs::create_directories(bare.path() + "Resources/bitmaps/terrain");
  fs::copy(root_->path() + "Resources/bitmaps/terrain/water",
           bare.path() + "Resources/bitmaps/terrain/water", fs::copy_options::recursive);
  use_installation(bare.path());
  app_program = PROG_GEOWEAVE;
  world_tex_recorder_class rec(true);
  run_all_steps();
  EXPECT_EQ(world_tex_recorder_class::loads().size(), 120u);
  EXPECT_EQ(tman.get_path(349), "world:powerlines.png");
  EXPECT_EQ(tman.get_path(239), "terrain:water:7 High:sea16.png");
}

// A row whose file is a 24-bit BMP of the same name loads as the PNG would: same size, same
// texels, except that a BMP's colours pass through the display's gamma table as every BMP's do.
TEST_F(WorldTexGl, BmpBesideAMissingPngLoadsTheSame) {
  MACIBM_set_constants();
  temp_folder_class alt;
  TEST_copy_generated_folders(alt.path(), {"Resources/bitmaps/world"});
  const std::string png = alt.path() + "Resources/bitmaps/world/cars.png";
  use_installation(alt.path());
  app_program = PROG_AVIORNA;
  mnw.tex_res = 5;
  tman.load_texture(1, LOAD_TEXTURE, 310, FILTER_RGB, "world:cars.png");
  const float w = tman.tex_dx_vis(310), h = tman.tex_dy_vis(310);
  std::vector<unsigned char> from_png(static_cast<size_t>(w * h * 3));
  glBindTexture(GL_TEXTURE_2D, 310);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, from_png.data());

  // The same texels as an uncompressed 24-bit BMP: bottom-up rows of B, G, R, padded to 4.
  const int dx = static_cast<int>(w), dy = static_cast<int>(h);
  const int row_bytes = (dx * 3 + 3) & ~3;
  std::string bmp(54 + static_cast<size_t>(row_bytes) * dy, '\0');
  auto put32 = [&bmp](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<uint32_t>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, dx);
  put32(22, dy);
  bmp[26] = 1;
  bmp[28] = 24;
  for (int y = 0; y < dy; ++y)
    for (int x = 0; x < dx; ++x)
      for (int c = 0; c < 3; ++c)
        bmp[54 + y * row_bytes + x * 3 + c] = static_cast<char>(from_png[(y * dx + x) * 3 + 2 - c]);
  std::filesystem::remove(png);
  TEST_write_file(alt.path() + "Resources/bitmaps/world/cars.bmp", bmp);

  tman.reset_bind();
  tman.load_texture(1, LOAD_TEXTURE, 310, FILTER_RGB, "world:cars.png");
  EXPECT_EQ(tman.tex_dx_vis(310), w);
  std::vector<unsigned char> from_bmp(from_png.size());
  glBindTexture(GL_TEXTURE_2D, 310);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, from_bmp.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  tman.reset_bind();
  for (unsigned char& c : from_png) c = win_gamma[c];
  EXPECT_EQ(from_bmp, from_png);
}

TEST_F(WorldTexGl, OnlyTheDrawnCirrusMustExist) {
  temp_folder_class one;
  TEST_copy_generated_folders(one.path(), {"Resources/bitmaps/world"});
  for (int v = 1; v <= 9; ++v)
    if (v != 3)
      std::filesystem::remove(one.path() + "Resources/bitmaps/world/clouds/cld_cirrus_" +
                              std::to_string(v) + ".png");
  use_installation(one.path());
  app_program = PROG_AVIORNA;
  world_tex_recorder_class rec(true, {8000, 0, 0});  // 9 x 8000 / 32768 = 2: variant 3
  WORLD_load_texture_step(WTEX_STEP_CLOUDS);
  EXPECT_EQ(tman.get_path(296), "world:clouds:cld_cirrus_3.png");
}

// A missing file ends the steps with the manager's fatal alert naming it, after every load before
// it: the child writes each reference to a file before it loads it, and the parent reads that.
class WorldTexGlDeathTest : public WorldTexGl {};

std::string g_log_path;
int logging_load(int require_tex, int load_type, int ref, int filter, const std::string& path) {
  std::ofstream(g_log_path, std::ios::app) << ref << "\n";
  return tman.load_texture(require_tex, load_type, ref, filter, path);
}

std::vector<int> logged_refs(const std::string& path) {
  std::ifstream in(path);
  std::vector<int> refs;
  for (int ref; in >> ref;) refs.push_back(ref);
  return refs;
}

TEST_F(WorldTexGlDeathTest, MissingTaxiLineEndsTheRunwayStep) {
  death_folder_class tmp;
  if (death_folder_class::in_parent()) {
    TEST_copy_generated_folders(tmp.path(), {"Resources/bitmaps/runways"});
    std::filesystem::remove(tmp.path() + "Resources/bitmaps/runways/taxiline.png");
  }
  use_installation(tmp.path());
  g_log_path = tmp.path() + "loads.txt";
  app_program = PROG_AVIORNA;
  mnw.tex_res = 3;
  auto run = [] {
    world_tex_recorder_class rec(false);
    world_tex_seams.load = logging_load;
    run_all_steps();
  };
  EXPECT_DEATH(run(), "Trying to load a texture that you do not have!(.|\n)*runways:taxiline.png");
  std::vector<int> want;
  for (const world_tex_row_struct& r : WORLD_tex_table())
    if (r.step == WTEX_STEP_RUNWAYS) want.push_back(r.ref);
  EXPECT_EQ(logged_refs(g_log_path), want);
  EXPECT_EQ(want.back(), 241);
}

TEST_F(WorldTexGlDeathTest, UndrawnCirrusMissingIsFatalWhenDrawn) {
  death_folder_class tmp;
  if (death_folder_class::in_parent()) {
    TEST_copy_generated_folders(tmp.path(), {"Resources/bitmaps/world"});
    for (int v = 1; v <= 9; ++v)
      if (v != 3)
        std::filesystem::remove(tmp.path() + "Resources/bitmaps/world/clouds/cld_cirrus_" +
                                std::to_string(v) + ".png");
  }
  use_installation(tmp.path());
  app_program = PROG_AVIORNA;
  auto run = [] {
    world_tex_recorder_class rec(true, {4000, 0, 0});  // 9 x 4000 / 32768 = 1: variant 2
    WORLD_load_texture_step(WTEX_STEP_CLOUDS);
  };
  EXPECT_DEATH(run(), "do not have!(.|\n)*world:clouds:cld_cirrus_2.png");
}

}  // namespace
