// Reading images with the values stored in the file, past the display gamma.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "shell/image_files.h"
#include "shell/macibm_init.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

class ImageFilesRaw : public ::testing::Test {
 protected:
  void SetUp() override {
    app_program = PROG_AVIORNA;
    app_path.clear();
    MACIBM_align_image_areas();
    MACIBM_set_constants();
    mnw.tex_res = 5;
    max_tex_size = 1024;
    std::memcpy(saved_gamma, win_gamma, sizeof saved_gamma);
    // A brightening display table, so that any pass through it shows.
    for (int k = 0; k < 256; ++k) win_gamma[k] = static_cast<unsigned char>(k + (255 - k) / 4);
  }
  void TearDown() override { std::memcpy(win_gamma, saved_gamma, sizeof saved_gamma); }
  temp_folder_class tmp;
  unsigned char saved_gamma[256];
};

const unsigned char kTexels[] = {128, 64, 0, 10, 200, 90};  // two RGB texels, one row

std::vector<int> canvas_row() {
  return std::vector<int>(scratch_array, scratch_array + sizeof kTexels);
}

TEST_F(ImageFilesRaw, RawReadsGiveStoredValuesAndTheDefaultStillCorrects) {
  ASSERT_EQ(PNGW_write_texels(tmp / "a.png", 2, 1, 3, kTexels, false), "");
  ASSERT_EQ(PNGW_write_texels(tmp / "b.png", 2, 1, 3, kTexels, true), "");
  std::memcpy(scratch_array, kTexels, sizeof kTexels);
  ASSERT_EQ(write_bmp_to_disk(tmp / "c.bmp", 2, 1), 1);
  const std::vector<int> stored(kTexels, kTexels + sizeof kTexels);

  struct {
    const char* file;
    bool png;
  } cases[] = {{"a.png", true}, {"b.png", true}, {"c.bmp", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    for (bool raw : {true, false}) {
      SCOPED_TRACE(raw ? "raw" : "display");
      std::memset(scratch_array, 0xEE, 4096);
      int dx_vis = 0, dy_vis = 0, dx_tot = 0, dy_tot = 0;
      unsigned char bytes = 3;
      const int ok = c.png ? load_png_into_scratch(tmp / c.file, 1844, LOAD_CANVAS, bytes, 0,
                                                   &dx_vis, &dy_vis, &dx_tot, &dy_tot, raw)
                           : load_bmp_into_scratch(tmp / c.file, 1844, LOAD_CANVAS, 3, FILTER_RGB,
                                                   &dx_vis, &dy_vis, &dx_tot, &dy_tot, raw);
      ASSERT_EQ(ok, 1);
      EXPECT_EQ(dx_vis, 2);
      EXPECT_EQ(dy_vis, 1);
      // A file with gAMA 1/2.2 is already made for the display; the others are brightened.
      if (raw || std::string(c.file) == "b.png")
        EXPECT_EQ(canvas_row(), stored);
      else
        EXPECT_NE(canvas_row(), stored);
    }
  }
  // The raw read leaves the display table as it was.
  EXPECT_EQ(win_gamma[0], 63);
}

}  // namespace
