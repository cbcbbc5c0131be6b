// Texture manager work that needs no GL context: the level chain, the clean-edge pass, image
// reads without a texture, lookups outside the table and the fatal checks of a load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/program.h"
#include "shell/macibm_init.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/death_folder.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

// Owns a copy of one level's texels, because the buffer they came from is reused for the next
// level.
struct level_record_struct {
  int dx, dy;
  std::vector<unsigned char> texels;
};

// Carries the state for capture_level. The image pointer is borrowed and must stay valid until the
// chain is finished.
struct level_capture_struct {
  const unsigned char* image;
  int bytes;
  std::vector<level_record_struct> levels;
};

// Callback for TMAN_build_levels. Each level is read from the start of the same buffer, with rows
// packed tightly, so dx * dy * bytes covers it. The level number must equal the count captured so
// far, which proves that levels arrive in order from 0 without gaps.
void capture_level(void* context, int level, int dx, int dy) {
  auto* cap = static_cast<level_capture_struct*>(context);
  EXPECT_EQ(level, static_cast<int>(cap->levels.size()));
  cap->levels.push_back(
      {dx, dy, std::vector<unsigned char>(cap->image, cap->image + dx * dy * cap->bytes)});
}

// Takes the image by value because the chain is built in place; the caller's vector stays intact
// for comparison. The capture must point at this same copy, or it would record stale texels.
std::vector<level_record_struct> run_levels(std::vector<unsigned char> image, int bytes, int dx,
                                            int dy, int mipmap, int clean_edge) {
  level_capture_struct cap{image.data(), bytes, {}};
  TMAN_build_levels(image.data(), bytes, dx, dy, mipmap, clean_edge, capture_level, &cap);
  return cap.levels;
}

// The state a load depends on, through the real start-up steps, with the installation folder in
// a test's own temporary folder.
template <typename folder_class>
void reset_manager(const folder_class& tmp) {
  MACIBM_align_image_areas();
  MACIBM_clear_records();
  // Screen size and colour depth count toward tot_vram: 1024 x 768 at 32 bits is 3145728 bytes.
  mnw.x_res_now = 1024;
  mnw.y_res_now = 768;
  mnw.col_res_now = 32;
  mnw.tex_res = 5;
  mnw.xy_scale = 1.0f;
  // The table and the name lookup are emptied together, since tex_hash holds references into the
  // table and a leftover name would point at an entry that is gone.
  tman = tman_class();
  tex_hash.clear();
  app_path = tmp.path();
  // The program's paths separate folders with colons, while the folder itself is created with
  // slashes. Both must mean the same place for a load to find its image.
  bmp_path = app_path + "Resources:bitmaps:";
  std::filesystem::create_directories(tmp.path() + "Resources/bitmaps");
}

// Puts a backslash before each character special to regular expressions, so a path can be matched
// literally inside an EXPECT_DEATH pattern. For example, a+b.png becomes a\+b\.png.
std::string regex_quote(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

// A texel is the mean of a 2 x 2 block: the first of level 1 is (0 + 4 + 4 + 8) / 4 = 4. Once a
// side is 1, pairs are averaged along the other: (4 + 12) / 2 = 8. In the RGBA case green is 1019
// / 4 = 254.75, cut to 254, and red is 3 / 4, cut to 0.
TEST(TmanLevels, ChainsHalveToOneTexelWithBoxAverages) {
  // Ramps whose averages are easy to follow by hand: rows bottom-up.
  const std::vector<unsigned char> ramp_8x2 = {0, 4, 8, 12, 16, 20, 24, 28,
                                               4, 8, 12, 16, 20, 24, 28, 32};
  // The same ramp standing upright: column 0 is the bottom row above, column 1 the top row.
  std::vector<unsigned char> ramp_2x8(16);
  for (int x = 0; x < 8; ++x) {
    ramp_2x8[2 * x] = ramp_8x2[x];
    ramp_2x8[2 * x + 1] = ramp_8x2[8 + x];
  }
  struct case_struct {
    const char* name;
    std::vector<unsigned char> image;
    int bytes, dx, dy, mipmap;
    std::vector<level_record_struct> expected;
  } cases[] = {
      {"8 x 2 ends with 2 x 1 and 1 x 1 pair averages",
       ramp_8x2, 1, 8, 2, 1,
       {{8, 2, ramp_8x2}, {4, 1, {4, 12, 20, 28}}, {2, 1, {8, 24}}, {1, 1, {16}}}},
      {"2 x 8 averages the pairs up the column", ramp_2x8, 1, 2, 8, 1,
       {{2, 8, ramp_2x8}, {1, 4, {4, 12, 20, 28}}, {1, 2, {8, 24}}, {1, 1, {16}}}},
      {"RGBA sums are cut, not rounded",
       {1, 255, 3, 0, 1, 255, 3, 0, 1, 255, 3, 0, 0, 254, 3, 0}, 4, 2, 2, 1,
       {{2, 2, {1, 255, 3, 0, 1, 255, 3, 0, 1, 255, 3, 0, 0, 254, 3, 0}}, {1, 1, {0, 254, 3, 0}}}},
      {"1 x 1 has level 0 only", {7, 8, 9}, 3, 1, 1, 1, {{1, 1, {7, 8, 9}}}},
      {"without mipmaps level 0 only", ramp_8x2, 1, 8, 2, 0, {{8, 2, ramp_8x2}}},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    // Edge cleaning is off, so the expected texels come from averaging alone.
    std::vector<level_record_struct> got = run_levels(c.image, c.bytes, c.dx, c.dy, c.mipmap, 0);
    // Must stop the test on a mismatch, because the loop indexes both lists with the same counter.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t l = 0; l < got.size(); ++l) {
      SCOPED_TRACE(l);
      EXPECT_EQ(got[l].dx, c.expected[l].dx);
      EXPECT_EQ(got[l].dy, c.expected[l].dy);
      EXPECT_EQ(got[l].texels, c.expected[l].texels);
    }
  }
}

// A texel with alpha 0 takes the mean colour of the texels with non-zero alpha in its block and
// keeps alpha 0. The mean is not weighted by alpha: red and a blue with alpha 1 give (255 + 0) / 2
// = 127 in both channels. Recoloured texels do not feed others, so red stops after two.
TEST(TmanLevels, CleanEdgeColoursClearTexelsFromTheirVisibleNeighbours) {
  // Colour 9 under alpha 0 makes an untouched texel distinguishable from one that was overwritten
  // with black.
  const std::vector<unsigned char> clear9 = {9, 9, 9, 0};
  auto row = [](std::initializer_list<std::vector<unsigned char>> texels) {
    std::vector<unsigned char> out;
    for (const auto& t : texels) out.insert(out.end(), t.begin(), t.end());
    return out;
  };
  const std::vector<unsigned char> red = {255, 0, 0, 255};
  const std::vector<unsigned char> blue_faint = {0, 0, 255, 1};
  // In the 4 x 3 case the left column reaches only as far as column 2, so it sees the green texel
  // but not the red one in column 3. Texels further right that see both get (127, 100, 0).
  struct case_struct {
    const char* name;
    int dx, dy;
    std::vector<unsigned char> image, expected;
  } cases[] = {
      {"red reaches two texels, no further", 6, 1,
       row({red, clear9, clear9, clear9, clear9, clear9}),
       row({red, {255, 0, 0, 0}, {255, 0, 0, 0}, clear9, clear9, clear9})},
      {"two visible neighbours average; faint alpha counts", 3, 1,
       row({red, clear9, blue_faint}), row({red, {127, 0, 127, 0}, blue_faint})},
      {"all transparent stays as it was", 2, 2, row({clear9, clear9, clear9, clear9}),
       row({clear9, clear9, clear9, clear9})},
      {"the block is 5 x 5 around the texel, clipped at the corner", 4, 3,
       row({clear9, clear9, clear9, red,  //
            clear9, clear9, clear9, clear9,
            clear9, clear9, {0, 200, 0, 255}, clear9}),
       row({{0, 200, 0, 0}, {127, 100, 0, 0}, {127, 100, 0, 0}, red,  //
            {0, 200, 0, 0}, {127, 100, 0, 0}, {127, 100, 0, 0}, {127, 100, 0, 0},
            {0, 200, 0, 0}, {127, 100, 0, 0}, {0, 200, 0, 255}, {127, 100, 0, 0}})},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> image = c.image;
    TMAN_clean_edge(image.data(), c.dx, c.dy);
    EXPECT_EQ(image, c.expected);
  }
}

// The pass sums with sliding windows; on a busy image it must agree with the plain reading of
// the 5 x 5 rule at every texel, borders included.
TEST(TmanLevels, CleanEdgeMatchesTheBlockRuleOnABusyImage) {
  // Both sides exceed 5, so the image has full blocks in the middle as well as blocks clipped at
  // each border.
  const int dx = 37, dy = 23;
  std::vector<unsigned char> image(dx * dy * 4);
  // A fixed seed gives the same image on each run, so a failure can be repeated. The unsigned
  // arithmetic wraps by definition.
  unsigned seed = 12345;
  for (size_t t = 0; t < image.size() / 4; ++t) {
    seed = seed * 214013u + 2531011u;
    // The low bits of such a generator repeat after short periods, so they are dropped.
    const unsigned r = seed >> 8;
    image[4 * t + 0] = static_cast<unsigned char>(r);
    image[4 * t + 1] = static_cast<unsigned char>(r >> 8);
    image[4 * t + 2] = static_cast<unsigned char>(r >> 16);
    // About a third of the texels are visible. Adding 1 to a remainder of 0 to 254 keeps their
    // alpha within 1 to 255, so none becomes clear by accident.
    image[4 * t + 3] = (r % 3 == 0) ? static_cast<unsigned char>(1 + r % 255) : 0;
  }
  // Sums are read from image and results written to expected, so a recoloured texel cannot
  // influence its neighbours.
  std::vector<unsigned char> expected = image;
  for (int y = 0; y < dy; ++y) {
    for (int x = 0; x < dx; ++x) {
      if (image[(y * dx + x) * 4 + 3] != 0) continue;
      int sum[3] = {0, 0, 0}, n = 0;
      for (int v = std::max(0, y - 2); v <= std::min(dy - 1, y + 2); ++v) {
        for (int u = std::max(0, x - 2); u <= std::min(dx - 1, x + 2); ++u) {
          const unsigned char* p = &image[(v * dx + u) * 4];
          if (p[3] == 0) continue;
          for (int k = 0; k < 3; ++k) sum[k] += p[k];
          ++n;
        }
      }
      // With no visible texel in the block there is nothing to average; the colour stays, and a
      // division by zero is avoided.
      if (n == 0) continue;
      for (int k = 0; k < 3; ++k) expected[(y * dx + x) * 4 + k] = static_cast<unsigned char>(sum[k] / n);
    }
  }
  TMAN_clean_edge(image.data(), dx, dy);
  EXPECT_EQ(image, expected);
}

// The order matters: each level is cleaned before the next is averaged from it, so clean colours
// carry down the chain.
TEST(TmanLevels, CleanEdgeRunsOnEveryLevel) {
  // 4 x 4: one opaque white texel in a corner, the rest clear black. Level 1 has the white
  // quarter (alpha 63) and three clear texels that the pass colours from it.
  std::vector<unsigned char> image(4 * 4 * 4, 0);
  image[0] = image[1] = image[2] = image[3] = 255;
  std::vector<level_record_struct> got = run_levels(image, 4, 4, 4, 1, 1);
  ASSERT_EQ(got.size(), 3u);
  // Level 0: every clear texel within two of the corner turns white.
  EXPECT_EQ(got[0].texels[(2 * 4 + 2) * 4], 255);
  // Texel (3, 3) lies three steps from the corner, just outside the block, and stays black.
  EXPECT_EQ(got[0].texels[(3 * 4 + 3) * 4], 0);
  // Level 1 was built from the cleaned level 0 (the white block averages 255 with alpha 63);
  // its clear texels, half black from level 0's far corner, are recoloured from that texel.
  const std::vector<unsigned char> level1_clean = {255, 255, 255, 63, 255, 255, 255, 0,
                                                   255, 255, 255, 0,  255, 255, 255, 0};
  // The first alpha is 255 / 4 cut to 63. Before the pass its right-hand neighbour holds two white
  // and two black texels, a mean of 127; cleaning makes it 255.
  EXPECT_EQ(got[1].texels, level1_clean);
  // Alpha is 63 / 4 cut to 15. White survives only because level 1 was cleaned first; uncleaned it
  // would be (255 + 127 + 127 + 63) / 4 = 143.
  EXPECT_EQ(got[2].texels, (std::vector<unsigned char>{255, 255, 255, 15}));
}

// A LOAD_CANVAS read returns 1 for success, not a reference, and leaves the image size in entry 0
// for the caller to pick up.
TEST(TmanLoad, ImageReadsWithoutTextureRecordTheSizeInReferenceZero) {
  global_guard_class guard;
  temp_folder_class tmp;
  reset_manager(tmp);
  std::vector<unsigned char> texels(5 * 3 * 4, 200);
  ASSERT_EQ(PNGW_write_texels(tmp / "Resources/bitmaps/panel.png", 5, 3, 4, texels.data()), "");
  ASSERT_TRUE(tman.ref_dat.empty());

  // The table is still empty here: reference 0 is made for the size.
  EXPECT_EQ(tman.load_texture(1, LOAD_CANVAS, 0, FILTER_RGBA, "panel.png"), 1);
  ASSERT_EQ(tman.ref_dat.size(), 1u);
  EXPECT_EQ(tman.tex_dx_vis(0), 5.0f);
  EXPECT_EQ(tman.tex_dy_vis(0), 3.0f);
  EXPECT_EQ(tman.get_path(0), "un-inited");  // no texture was made
  // Only the size is stored: the entry still counts as empty, and the name is not entered in
  // tex_hash, so no lookup can take it for a loaded texture.
  EXPECT_EQ(tman.ref_dat[0].load_type, LOAD_EMPTY);
  EXPECT_TRUE(tex_hash.empty());
}

// The first argument of load_texture says whether the image is required. With 0 a missing file
// yields 0, which cannot be mistaken for a texture because reference 0 is refused for textures.
TEST(TmanLoad, MissingOptionalImageChangesNothing) {
  global_guard_class guard;
  temp_folder_class tmp;
  reset_manager(tmp);
  // Ten entries and one known name give a baseline, so a slot or name added before the file was
  // found missing would show in the counts, even when the manager picks the reference.
  tman.ref_dat.resize(10);
  tex_hash["kept.png"] = 5;
  for (int load_type : {LOAD_TEXTURE, LOAD_CANVAS}) {
    for (int ref : {5, TMAN_ALLOC_REF}) {
      SCOPED_TRACE(ref);
      EXPECT_EQ(tman.load_texture(0, load_type, ref, FILTER_RGB, "nowhere.png"), 0);
      EXPECT_EQ(tman.ref_dat.size(), 10u);
      EXPECT_EQ(tex_hash.size(), 1u);
    }
  }
}

TEST(TmanLoad, OutsideTheTableReadsAsAnEmptySlot) {
  global_guard_class guard;
  temp_folder_class tmp;
  reset_manager(tmp);
  tman.ref_dat.resize(3);
  tman.ref_dat[2].hard_path = "two.png";
  tman.ref_dat[2].tex_mode = 0x1908;  // GL_RGBA
  tman.ref_dat[2].tex_vram = 64;
  // -1 and 3 lie directly beside the valid range 0 to 2; the other two are far outside it.
  for (int ref : {-1, -100000, 3, 100000}) {
    SCOPED_TRACE(ref);
    EXPECT_EQ(tman.get_path(ref), "un-inited");
    EXPECT_EQ(tman.tex_dx_vis(ref), 0.0f);
    EXPECT_EQ(tman.tex_dy_vis(ref), 0.0f);
    EXPECT_EQ(tman.tex_dx_tot(ref), 0.0f);
    EXPECT_EQ(tman.tex_dy_tot(ref), 0.0f);
    EXPECT_EQ(tman.has_alpha(ref), 0);
    tman.unload_texture(ref);
    // Neither the lookups nor the unload may grow the table to reach the reference.
    EXPECT_EQ(tman.ref_dat.size(), 3u);
  }
  EXPECT_EQ(tman.has_alpha(2), 1);
  // The screen (1024 x 768 at 4 bytes) plus the one texture.
  EXPECT_EQ(tman.tot_vram(), 3145728 + 64);
}

// Settings outside 0 to 5 give 1. Exact comparison is fine here because these powers of two have
// exact float values.
TEST(TmanLoad, ScaleFactorFollowsTheResolutionSetting) {
  const struct {
    int tex_res;
    float scale;
  } cases[] = {{5, 1.0f}, {4, 0.5f}, {3, 0.25f}, {2, 0.125f}, {1, 0.0625f}, {0, 0.03125f},
               {6, 1.0f}, {-1, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tex_res);
    mnw.tex_res = c.tex_res;
    EXPECT_EQ(tman.scale_rat(), c.scale);
  }
}

using TmanLoadDeathTest = ::testing::Test;

TEST_F(TmanLoadDeathTest, MissingRequiredImageNamesTheResolvedPath) {
  global_guard_class guard;
  death_folder_class tmp;
  reset_manager(tmp);
  // A relative name is appended to the bitmap folder, and the alert must show that full path, not
  // the name passed in.
  const std::string resolved = bmp_path + "roads:missing.png";
  EXPECT_DEATH(tman.load_texture(1, LOAD_TEXTURE, 400, FILTER_RGB, "roads:missing.png"),
               "Trying to load a texture that you do not have!.*mis-installed.*"
               "The missing file is:.*" + regex_quote(resolved));
  // A path under the installation folder is used as given.
  const std::string full = app_path + "Custom:gone.png";
  EXPECT_DEATH(tman.load_texture(1, LOAD_CANVAS, 0, FILTER_RGB, full),
               "do not have!.*" + regex_quote(full));
}

// Each case breaks one range by a single step and keeps the other arguments valid, so only the
// intended check can fire.
TEST_F(TmanLoadDeathTest, ArgumentsOutsideTheirRangesAreFatal) {
  global_guard_class guard;
  death_folder_class tmp;
  reset_manager(tmp);
  const struct {
    int load_type, ref, filter;
    const char* message;
  } cases[] = {
      {-99, 10, FILTER_RGB, "Trying to creata an invalid texture load_type!"},
      {-104, 10, FILTER_RGB, "Trying to creata an invalid texture load_type!"},
      {LOAD_TEXTURE, -1, FILTER_RGB, "Trying to bind too low or high a manual_ref!"},
      {LOAD_TEXTURE, 1845, FILTER_RGB, "Trying to bind too low or high a manual_ref!"},
      {LOAD_TEXTURE, 10, -116, "Trying to bind an invalid filter type!"},
      {LOAD_TEXTURE, 10, -106, "Trying to bind an invalid filter type!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The image does not exist and is marked optional, so a load that looked for the file first
    // would return 0 and not die. The argument checks must therefore come before the file lookup.
    EXPECT_DEATH(tman.load_texture(0, c.load_type, c.ref, c.filter, "any.png"), c.message);
  }
}

// Reference 0 passes the range check but is kept for the sizes of image reads, so a texture there
// is refused separately.
TEST_F(TmanLoadDeathTest, TextureInReferenceZeroIsFatal) {
  global_guard_class guard;
  death_folder_class tmp;
  reset_manager(tmp);
  std::vector<unsigned char> texels(4 * 4 * 3, 10);
  // The file must exist, otherwise the load would die with the missing-file alert and not reach
  // the one tested here.
  ASSERT_EQ(PNGW_write_texels(tmp / "Resources/bitmaps/zero.png", 4, 4, 3, texels.data()), "");
  EXPECT_DEATH(tman.load_texture(1, LOAD_TEXTURE, 0, FILTER_RGB, "zero.png"),
               "Trying to bind a null ref!.*ref=     0, tex=     0.*zero\\.png");
}

TEST(TmanLoad, SizesOnlyModeSizesLoadsWithoutTextures) {
  global_guard_class guard;
  temp_folder_class tmp;
  reset_manager(tmp);
  std::vector<unsigned char> texels(100 * 20 * 4, 200);
  ASSERT_EQ(PNGW_write_texels(tmp / "Resources/bitmaps/layer-4.png", 100, 20, 4, texels.data()),
            "");
  // Switches the mode on for the rest of the scope and back off in the destructor, so later tests
  // get normal loading even if an assertion leaves early.
  struct sizes_only_guard {
    // Saved by the member initialiser, which runs before the constructor body overwrites the
    // global.
    int units = ren.num_tex_units;
    sizes_only_guard() {
      TMAN_set_sizes_only(true);
      ren.num_tex_units = 2;  // units to bind on, were binding real
    }
    ~sizes_only_guard() {
      TMAN_set_sizes_only(false);
      ren.num_tex_units = units;
    }
  } sizes_only;
  // No GL context exists here: every GL call would be lost, so only the sizes can tell.
  EXPECT_EQ(tman.load_texture(1, LOAD_TEXTURE, 1542, FILTER_RGBA, "layer-4.png"), 1542);
  EXPECT_EQ(tman.tex_dx_vis(1542), 100.0f);
  EXPECT_EQ(tman.tex_dy_vis(1542), 20.0f);
  // Padded to powers of two, the image in the lower left.
  EXPECT_EQ(tman.tex_dx_tot(1542), 128.0f);
  EXPECT_EQ(tman.tex_dy_tot(1542), 32.0f);
  // The key is the name as passed to load_texture, not the resolved path.
  EXPECT_EQ(tex_hash["layer-4.png"], 1542);
  EXPECT_EQ(tman.get_path(1542), "layer-4.png");
  // Binding caches nothing, unloading empties the reference.
  tman.bind_ref(1542, 0, 0);
  // Unit 0 is within the two units set above, so -1 means the bind was skipped, not that the unit
  // was out of range.
  EXPECT_EQ(tman.o_tex[0], -1);
  tman.unload_texture(1542);
  EXPECT_EQ(tman.tex_dx_vis(1542), 0.0f);
  // Uses count because indexing with the name would insert it. Unloading has to drop the name too,
  // or it would still lead to an emptied entry.
  EXPECT_EQ(tex_hash.count("layer-4.png"), 0u);
  EXPECT_TRUE(TMAN_sizes_only());
}
