// The rules of the sound and rendering options windows, apart from their drawing: the detail
// bias, the colour-depth list, the frame-rate field, the video-memory line, the volume range and
// the user's aircraft kept across a language switch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "core/acf_struct.h"
#include "sim/windows/windows.h"
#include "tests/support/global_guard.h"

namespace win_render_rules_test {

// Indices outside 0 to 4 take the nearest end of the table: -3 gives the bias of 0, and 9 that of
// 4.
TEST(RenderRules, DetailBias) {
  const float want[] = {5.0f, 3.0f, 1.0f, 0.6f, 0.2f};
  for (int d = 0; d <= 4; ++d) EXPECT_NEAR(REN_lod_bias(d), want[d], 1e-6f) << d;
  EXPECT_EQ(REN_lod_bias(-3), 5.0f);
  EXPECT_NEAR(REN_lod_bias(9), 0.2f, 1e-6f);
}

TEST(RenderRules, ColourDepthList) {
  struct depth_case {
    int stored, index, back;
  };
  // Each stored depth goes to a list index and back. Only 32 selects index 1; the 24 and 0 rows
  // land on index 0 and so come back as 16.
  for (const depth_case c : {depth_case{16, 0, 16}, {32, 1, 32}, {24, 0, 16}, {0, 0, 16}}) {
    EXPECT_EQ(REN_depth_index(c.stored), c.index) << c.stored;
    EXPECT_EQ(REN_depth_bits(REN_depth_index(c.stored), c.stored), c.back) << c.stored;
  }
  EXPECT_EQ(REN_depth_bits(5, 24), 24);  // an index the list never gives keeps the value
}

TEST(RenderRules, FrameRateRoundTrip) {
  // What the field would leave, then what is stored back.
  struct rate_case {
    float prd_max, stored;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The field works in frames per second, the setting in seconds per frame. A period of 0.1 s is
  // 10 frames a second, below the lower limit, and comes back as 0.08 s (12.5 a second); 0.005 s
  // is 200 and comes back as 1/99.9. Zero ends at the fast limit, while negative, NaN and infinite
  // periods end at the slow one.
  const rate_case cases[] = {{0.08f, 0.08f},      {0.1f, 0.08f},        {0.02f, 0.02f},
                             {0.0f, 1.0f / 99.9f}, {-0.5f, 0.08f},       {nan, 0.08f},
                             {inf, 0.08f},        {0.005f, 1.0f / 99.9f}};
  for (const rate_case& c : cases) {
    float rate = REN_min_rate(c.prd_max);
    // fmax and fmin return the other operand when one is NaN, so even a NaN rate would leave here
    // within the limits.
    rate = std::fmin(std::fmax(rate, REN_MIN_RATE_LO), REN_MIN_RATE_HI);
    EXPECT_NEAR(REN_prd_max(rate), c.stored, 1e-6f) << c.prd_max;
  }
}

TEST(RenderRules, VideoMemoryLine) {
  struct line_case {
    const char* format;
    double mb;
    std::string want;
  };
  // The first usable floating-point conversion receives the value, and later ones stay as text.
  // With none, the value follows the text after a space, to one decimal. Oversized widths or
  // precisions and conversions such as %s or %n are kept literally, never carried out.
  const line_case cases[] = {
      {"Video memory in use: %.1f MB", 12.34, "Video memory in use: 12.3 MB"},
      {"%5.2f MB", 1.5, " 1.50 MB"},
      {"%-7.1f|", 2.0, "2.0    |"},
      {"%E", 1000.0, "1.000000E+03"},
      {"memory", 12.34, "memory 12.3"},
      {"%s %n %d", 12.34, "%s %n %d 12.3"},
      {"%% used", 12.34, "% used 12.3"},
      {"%.1f and %.2f", 1.0, "1.0 and %.2f"},
      {"%500.1f", 1.0, "%500.1f 1.0"},
      {"%.99f", 1.0, "%.99f 1.0"},
      {"end %", 1.0, "end % 1.0"},
      {"", 3.0, " 3.0"},
  };
  for (const line_case& c : cases) EXPECT_EQ(REN_vram_line(c.format, c.mb), c.want) << c.format;
  const std::string long_text(600, 'x');
  // The result is cut at 499 characters, so a conversion after 600 letters is lost too.
  EXPECT_EQ(REN_vram_line(long_text, 1.0).size(), 499u);
  EXPECT_EQ(REN_vram_line(long_text + "%f", 1.0), std::string(499, 'x'));
}

TEST(RenderRules, VolumeRange) {
  struct vol_case {
    float in, out;
  };
  // The lowest volume is 0.01, not silence, and NaN lands there as well.
  const vol_case cases[] = {{0.5f, 0.5f}, {0.0f, 0.01f}, {-1.0f, 0.01f}, {2.0f, 1.0f},
                            {std::numeric_limits<float>::quiet_NaN(), 0.01f}};
  for (const vol_case& c : cases) EXPECT_EQ(SND_volume_limited(c.in), c.out) << c.in;
}

TEST(RenderRules, UserAircraftKeptAcrossALanguageSwitch) {
  global_guard_class guard;
  veh_struct saved = veh[0];
  std::strcpy(veh[0].name, "Glider.acf");
  std::strcpy(veh[0].path, "Aircraft:Gliders:Glider.acf");
  // Nothing has been kept yet, so there is nothing to take.
  EXPECT_FALSE(REN_take_kept_aircraft());
  REN_keep_user_aircraft();
  veh[0].name[0] = veh[0].path[0] = 0;  // what the switch does before the reload
  EXPECT_TRUE(REN_take_kept_aircraft());
  EXPECT_STREQ(veh[0].name, "Glider.acf");
  EXPECT_STREQ(veh[0].path, "Aircraft:Gliders:Glider.acf");
  // Cleared again so that a second take writing the path would show.
  veh[0].path[0] = 0;
  EXPECT_FALSE(REN_take_kept_aircraft()) << "taken once";
  EXPECT_STREQ(veh[0].path, "");
  // EXPECT checks do not leave the test, so this restore runs even after one fails.
  veh[0] = saved;
}

}  // namespace win_render_rules_test
