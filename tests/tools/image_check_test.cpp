// The generator's image check, which its verify pass runs over every shipped picture.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"
#include "tools/png/png_writer.h"

// Fills all four channels of every texel with 200, so 16 x 16 takes 1024 bytes; a failed write is
// recorded but the path is still returned.
static std::string write_image(const temp_folder_class& tmp, const char* name, int w, int h) {
  std::vector<unsigned char> texels(static_cast<size_t>(w) * h * 4, 200);
  std::string path = tmp / name;
  EXPECT_EQ(PNGW_write_texels(path, w, h, 4, texels.data()), "");
  return path;
}

TEST(ImageCheck, AcceptsReadableImagesOfAllowedSides) {
  temp_folder_class tmp;
  struct {
    const char* name;
    int w, h;
    // Passed on as the check's second argument: 640 x 4 is refused with it set and accepted
    // without, while 1025 x 1 is refused even without it.
    bool pow2;
    bool ok;
  } cases[] = {
      {"wide.png", 1024, 4, true, true},   {"square.png", 16, 16, true, true},
      {"npot.png", 640, 4, true, false},   {"npot_art.png", 640, 4, false, true},
      {"too_wide.png", 1025, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = write_image(tmp, c.name, c.w, c.h);
    // An empty result means the image was accepted.
    EXPECT_EQ(DATAGEN_check_png(path, c.pow2).empty(), c.ok);
  }
}

TEST(ImageCheck, RefusesWhatIsNoImage) {
  temp_folder_class tmp;
  TEST_write_file(tmp / "text.png", "not an image at all, only words");
  EXPECT_NE(DATAGEN_check_png(tmp / "text.png", false), "");
  // Nothing was written under this name, so an absent file must also give a message.
  EXPECT_NE(DATAGEN_check_png(tmp / "missing.png", false), "");
}
