// Texture sizing: scale, visible and power-of-two sizes, instrument placement, range checks.
#include "shell/tex_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "tests/support/test_support.h"

namespace {

// Holds what one get_scale call returns: the scale and the six integers it writes through
// pointers, so a test can check them together.
struct sizes_struct {
  float scale;
  int dx_vis, dy_vis, dx_tot, dy_tot, x_off, y_off;
};

// Runs get_scale with a fixed path, so results depend on the arguments here and on the globals a
// test sets beforehand. Extents are in texels of the source image, before scaling.
sizes_struct scale_of(int ref, int load_type, int dx, int dy, int data_src = DATA_SRC_PNG) {
  // The braces zero the fields, so an output left unwritten compares as 0 and not as garbage.
  sizes_struct s{};
  s.scale = get_scale("Resources:bitmaps:x.png", ref, load_type, dx, dy, &s.dx_vis, &s.dy_vis,
                      &s.dx_tot, &s.dy_tot, &s.x_off, &s.y_off, data_src);
  return s;
}

class TexScale : public ::testing::Test {
 protected:
  // Setting 5 has the factor 1.0, so a test that leaves it alone sees images at their own size,
  // limited only by max_tex_size.
  void SetUp() override {
    app_program = PROG_AVIORNA;
    mnw.tex_res = 5;
    max_tex_size = 1024;
  }
  void TearDown() override {
    app_program = PROG_AVIORNA;
    max_tex_size = 1024;
  }
};

// Visible size is the image size times the scale, and total size is each visible side raised to a
// power of two. For 640 x 480 at setting 4 the scale is 0.5, giving 320 x 240 visible in 512 x
// 256.
TEST_F(TexScale, TexturesFollowTheSettingTheReferenceAndTheDriverLimit) {
  const int SIM = PROG_AVIORNA, GEO = PROG_GEOWEAVE, CAM = PROG_CAMBREL;
  // References 357 to 400 get twice the factor: setting 3 gives 0.25, so 357 expects 0.5 while 401
  // stays at 0.25. The driver limit is not multiplied onto the setting: 1024 x 512 at setting 4
  // with limit 256 ends at 0.25, not 0.125. The smaller side stops the reduction: 1024 x 2 at
  // setting 0 halves once to 512 x 1, although the factor alone is 0.03125.
  struct {
    const char* name;
    int program, tex_res, max_size, ref, load_type, dx, dy, data_src;
    float scale;
    int dx_vis, dy_vis, dx_tot, dy_tot;
  } cases[] = {
      {"640x480 full size", SIM, 5, 16384, 1844, -100, 640, 480, 2, 1.0f, 640, 480, 1024, 512},
      {"640x480 one step down", SIM, 4, 16384, 1844, -100, 640, 480, 2, 0.5f, 320, 240, 512, 256},
      {"interface image full size", SIM, 0, 1024, 325, -100, 512, 512, 2, 1.0f, 512, 512, 512, 512},
      {"menu text full size", SIM, 2, 1024, 326, -100, 256, 64, 2, 1.0f, 256, 64, 256, 64},
      {"fence overlay full size", SIM, 3, 1024, 314, -100, 64, 64, 2, 1.0f, 64, 64, 64, 64},
      {"map colours full size", SIM, 3, 1024, 333, -100, 64, 64, 2, 1.0f, 64, 64, 64, 64},
      {"legacy panel 350 full", SIM, 3, 1024, 350, -100, 64, 64, 2, 1.0f, 64, 64, 64, 64},
      {"legacy panel 356 full", SIM, 3, 1024, 356, -100, 64, 64, 2, 1.0f, 64, 64, 64, 64},
      {"instrument art 642 full", SIM, 3, 1024, 642, -100, 64, 64, 2, 1.0f, 64, 64, 64, 64},
      {"instrument art 1842 full", SIM, 3, 1024, 1842, -100, 64, 64, 2, 1.0f, 64, 64, 64, 64},
      {"349 follows the setting", SIM, 3, 1024, 349, -100, 64, 64, 2, 0.25f, 16, 16, 16, 16},
      {"1843 follows the setting", SIM, 3, 1024, 1843, -100, 64, 64, 2, 0.25f, 16, 16, 16, 16},
      {"paint one step finer", SIM, 3, 1024, 357, -100, 64, 64, 2, 0.5f, 32, 32, 32, 32},
      {"paint at full setting", SIM, 5, 1024, 400, -100, 64, 64, 2, 1.0f, 64, 64, 64, 64},
      {"401 is not paint", SIM, 3, 1024, 401, -100, 64, 64, 2, 0.25f, 16, 16, 16, 16},
      {"scratch buffer image", SIM, 3, 1024, 1844, -100, 64, 64, 1, 1.0f, 64, 64, 64, 64},
      {"unknown setting", SIM, 7, 1024, 1844, -100, 64, 64, 2, 1.0f, 64, 64, 64, 64},
      {"driver limit 256", SIM, 5, 256, 1844, -100, 1024, 1024, 2, 0.25f, 256, 256, 256, 256},
      {"limit and setting", SIM, 4, 256, 1844, -100, 1024, 512, 2, 0.25f, 256, 128, 256, 128},
      {"driver limit on 325 too", SIM, 5, 256, 325, -100, 512, 512, 2, 0.5f, 256, 256, 256, 256},
      {"16x16 at setting 0", SIM, 0, 1024, 1844, -100, 16, 16, 2, 0.0625f, 1, 1, 1, 1},
      {"a side never below 1 texel", SIM, 0, 1024, 1844, -100, 1024, 2, 2, 0.5f, 512, 1, 512, 1},
      {"1x1", SIM, 3, 1024, 1844, -100, 1, 1, 2, 1.0f, 1, 1, 1, 1},
      {"1024 is allowed", SIM, 5, 16384, 1844, -100, 1024, 1024, 2, 1.0f, 1024, 1024, 1024, 1024},
      {"odd sizes", SIM, 5, 1024, 1844, -100, 3, 1000, 3, 1.0f, 3, 1000, 4, 1024},
      {"canvas read unscaled", SIM, 2, 1024, 0, -101, 640, 480, 2, 1.0f, 640, 480, 1024, 512},
      {"overlay unscaled", SIM, 2, 1024, 0, -103, 100, 50, 2, 1.0f, 100, 50, 128, 64},
      {"Geoweave: no setting", GEO, 2, 1024, 1844, -100, 640, 480, 2, 1.0f, 640, 480, 1024, 512},
      {"Cambrel: no limit", CAM, 5, 256, 1844, -100, 1024, 1024, 2, 1.0f, 1024, 1024, 1024, 1024},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // These three globals steer the result as much as the arguments do, so they must be set before
    // the call.
    app_program = c.program;
    mnw.tex_res = c.tex_res;
    max_tex_size = c.max_size;
    sizes_struct s = scale_of(c.ref, c.load_type, c.dx, c.dy, c.data_src);
    EXPECT_FLOAT_EQ(s.scale, c.scale);
    EXPECT_EQ(s.dx_vis, c.dx_vis);
    EXPECT_EQ(s.dy_vis, c.dy_vis);
    EXPECT_EQ(s.dx_tot, c.dx_tot);
    EXPECT_EQ(s.dy_tot, c.dy_tot);
    // Only instrument loads are placed, so for the load types in this table the offsets stay at
    // the origin.
    EXPECT_EQ(s.x_off, 0);
    EXPECT_EQ(s.y_off, 0);
  }
}

// The slot index is the reference minus 642 for layer 0. The slot's size is the scale, and its
// position is the centre of the scaled image, so half the scaled extent is subtracted to get the
// lower corner.
TEST_F(TexScale, InstrumentImagesAreCentredOnTheirSlotAtTheirSize) {
  // Slot 7 of layer 0 is reference 649; slot 299 of layer 3 is 642 + 900 + 299.
  veh[0].ins_size[7] = 0.5f;
  veh[0].ins_x[7] = 100.0f;
  veh[0].ins_y[7] = 200.0f;
  sizes_struct s = scale_of(649, -102, 64, 32);
  EXPECT_FLOAT_EQ(s.scale, 0.5f);
  EXPECT_EQ(s.dx_vis, 32);
  EXPECT_EQ(s.dy_vis, 16);
  EXPECT_EQ(s.x_off, 84);   // 100 - 64 x 0.5 / 2
  EXPECT_EQ(s.y_off, 192);  // 200 - 32 x 0.5 / 2

  // Offsets are cut toward zero; a large instrument may start left of the canvas.
  veh[0].ins_size[7] = 1.5f;
  veh[0].ins_x[7] = 10.0f;
  veh[0].ins_y[7] = 0.5f;
  s = scale_of(649, -102, 21, 10);
  EXPECT_EQ(s.dx_vis, 31);  // 31.5 cut
  EXPECT_EQ(s.dy_vis, 15);
  // Cutting toward zero is what makes this -5; rounding down would give -6.
  EXPECT_EQ(s.x_off, -5);   // 10 - 15.75 = -5.75
  EXPECT_EQ(s.y_off, -7);   // 0.5 - 7.5

  // The tools place nothing: scale 1 at the origin.
  app_program = PROG_HULLCRAFT;
  // Slot 7 still holds size 1.5 and its position from above, so scale 1 at the origin shows that
  // the slot is ignored for this program.
  s = scale_of(649, -102, 64, 32);
  EXPECT_FLOAT_EQ(s.scale, 1.0f);
  EXPECT_EQ(s.x_off, 0);
  EXPECT_EQ(s.y_off, 0);
  EXPECT_EQ(s.dx_vis, 64);
}

using TexScaleDeath = TexScale;

// EXPECT_DEATH runs its statement in a child process, so the parent lives on and its changes to
// globals carry over to the checks that follow.
TEST_F(TexScaleDeath, SizesAndPlacesOutOfRangeAreFatal) {
  const char* size_msg = "Trying to create a texture either less than 1 or greater than 1024!";
  const char* off_msg = "Trying to offset a texture either less than -1024 or greater than 1024!";
  EXPECT_DEATH(scale_of(1844, -100, 1025, 16), size_msg);
  EXPECT_DEATH(scale_of(1844, -100, 16, 1025), size_msg);
  // Even when the setting would scale it below 1024.
  mnw.tex_res = 3;
  // The factor 0.25 would bring 2048 down to 512, so this dies only if the source size itself is
  // checked.
  EXPECT_DEATH(scale_of(1844, -100, 2048, 2048), size_msg);
  EXPECT_DEATH(scale_of(1844, -100, 0, 16), size_msg);
  EXPECT_DEATH(scale_of(1844, -100, 16, -16), size_msg);
  EXPECT_DEATH(scale_of(0, -104, 16, 16), "Trying to creata an invalid texture load_type!");
  // Layer 0 has slots 0 to 299 at references 642 to 941. Reference 641 would be slot -1 and 942
  // slot 300.
  EXPECT_DEATH(scale_of(641, -102, 16, 16), "Bad instrument index!");
  EXPECT_DEATH(scale_of(942, -102, 16, 16), "Bad instrument index!");

  // Aircraft files supply the slots: NaN, zero and huge values reach the checks, not the casts.
  veh[0].ins_size[0] = std::numeric_limits<float>::quiet_NaN();
  // Converting NaN or a float beyond the range of int is undefined in C++, so the range must be
  // tested while the value is still a float.
  EXPECT_DEATH(scale_of(642, -102, 16, 16), size_msg);
  veh[0].ins_size[0] = 0.0f;
  EXPECT_DEATH(scale_of(642, -102, 16, 16), size_msg);
  veh[0].ins_size[0] = 1e30f;
  EXPECT_DEATH(scale_of(642, -102, 16, 16), size_msg);
  // A valid size is needed again, or the size check would fire before the position is looked at.
  // The offset then becomes 5000 - 8 = 4992.
  veh[0].ins_size[0] = 1.0f;
  veh[0].ins_x[0] = 5000.0f;
  EXPECT_DEATH(scale_of(642, -102, 16, 16), off_msg);
  veh[0].ins_x[0] = std::numeric_limits<float>::infinity();
  EXPECT_DEATH(scale_of(642, -102, 16, 16), off_msg);
}

TEST_F(TexScaleDeath, RangeChecksAcceptTheirRangeOnly) {
  struct {
    // The checks share one signature, a value and the path to name in the alert, so one loop can
    // test them all.
    void (*check)(int, const std::string&);
    int lo, hi;
    const char* message;
  } checks[] = {
      {check_manual_ref, 0, 1844, "Trying to bind too low or high a manual_ref!"},
      {check_load_type, -103, -100, "Trying to creata an invalid texture load_type!"},
      {check_filter_type, -115, -107, "Trying to bind an invalid filter type!"},
      {check_off, -1024, 1024,
       "Trying to offset a texture either less than -1024 or greater than 1024!"},
      {check_dxy, 1, 1024, "Trying to create a texture either less than 1 or greater than 1024!"},
      {check_bytes, 1, 4, "Trying to bind too low or high a number of bytes!"},
  };
  for (const auto& c : checks) {
    SCOPED_TRACE(c.message);
    // Both limits are inclusive. These calls run in the test process itself, so a check that
    // refused its own limit would end the whole run here.
    c.check(c.lo, "p");
    c.check(c.hi, "p");
    // The second line of the alert names the path.
    EXPECT_DEATH(c.check(c.lo - 1, "Some:path.png"), std::string(c.message) + "\nSome:path.png\n");
    EXPECT_DEATH(c.check(c.hi + 1, "p"), c.message);
  }
}

TEST(TexScaleHelpers, ResolutionFactorsAndScratchPaths) {
  // Entry r is 2 to the power r - 5, so each step down halves the texture.
  const float factors[] = {0.03125f, 0.0625f, 0.125f, 0.25f, 0.5f, 1.0f};
  for (int r = 0; r <= 5; ++r) EXPECT_FLOAT_EQ(tex_res_factor(r), factors[r]) << r;
  // Settings outside 0 to 5 mean full size, not the nearest valid step.
  EXPECT_FLOAT_EQ(tex_res_factor(-1), 1.0f);
  EXPECT_FLOAT_EQ(tex_res_factor(6), 1.0f);

  // The test is a case-sensitive prefix match: longer names qualify, while a name one letter short
  // does not.
  EXPECT_TRUE(is_scratch("scratch_array"));
  EXPECT_TRUE(is_scratch("scratch_array_cloud_shadow"));
  EXPECT_FALSE(is_scratch("Scratch_array"));
  EXPECT_FALSE(is_scratch("scratch_arra"));
  EXPECT_FALSE(is_scratch(""));
}

}  // namespace
