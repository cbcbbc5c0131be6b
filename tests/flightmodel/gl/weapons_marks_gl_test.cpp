// The ground marks of detonated weapons, drawn from straight above over flat ground at 10 pixels
// per metre on a white frame, with the plume puffs recorded through the shell's stand-ins.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/wpn_struct.h"
#include "flightmodel/weapons/weapons.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

// At this scale the 1024 by 768 window shows 102.4 m east to west and 76.8 m north to south.
constexpr float kWlPixelsPerMetre = 10.0f;
constexpr int kWlWidth = 1024, kWlHeight = 768;

class WeaponsMarksGl : public gl_shell_test_class {
 protected:
  // The base fixture comes up first. The texture manager and its hash are globals, so both start
  // afresh here, and the paths must point into the temporary folder before the image is written
  // and loaded. A failed ASSERT returns early, leaving the hooks and the recording below unset.
  void SetUp() override {
    gl_shell_test_class::SetUp();
    tman = tman_class();
    tex_hash.clear();
    app_path = tmp.path();
    bmp_path = app_path + "Resources:bitmaps:";
    std::filesystem::create_directories(tmp.path() + "Resources/bitmaps");
    // The mark's image: opaque black.
    std::vector<unsigned char> texels(16 * 16 * 4, 0);
    for (size_t i = 3; i < texels.size(); i += 4) texels[i] = 255;
    ASSERT_EQ(PNGW_write_texels(tmp / "Resources/bitmaps/mark.png", 16, 16, 4, texels.data()), "");
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 322, FILTER_RGBA, "mark.png"), 322);

    clear_acf(0);
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    mnw.puff1 = 1;
    FM_set_hooks(FLIGHT_noting_hooks());
    STANDIN_record(true);
    look_down();
  }
  // Undoes SetUp in reverse: recording and hooks first, then each loaded texture, with the base
  // fixture's own TearDown last.
  void TearDown() override {
    STANDIN_record(false);
    FM_set_hooks(fm_hooks_struct());
    for (int ref = 0; ref < static_cast<int>(tman.ref_dat.size()); ++ref) tman.unload_texture(ref);
    gl_shell_test_class::TearDown();
  }

  // Camera straight down on the ground plane: screen x is east, screen up is north (-z), one
  // metre 10 pixels, the world origin in the middle of the window; fog that ends far away.
  static void look_down() {
    glViewport(0, 0, kWlWidth, kWlHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Half extents in metres: 1024 / 20 = 51.2 and 768 / 20 = 38.4, which puts the world origin at
    // pixel (512, 384).
    const float hw = kWlWidth / (2.0f * kWlPixelsPerMetre), hh = kWlHeight / (2.0f * kWlPixelsPerMetre);
    glOrtho(-hw, hw, -hh, hh, -1000.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Turning 90 degrees about x takes (x, y, z) to (x, -z, y), so north points up the screen and
    // height becomes depth, which the range of 1000 either way in glOrtho contains.
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    const GLfloat fog_colour[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    glFogfv(GL_FOG_COLOR, fog_colour);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    // Nothing in view is deeper than 1000, far short of this start, so fog cannot tint the mark;
    // its red would otherwise fail the dark checks.
    glFogf(GL_FOG_START, 1.0e5f);
    glFogf(GL_FOG_END, 1.0e6f);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // Fills a slot of aircraft 0 with a weapon that has gone off on the ground. The reference lets a
  // caller overwrite single fields before drawing.
  wpn_struct& detonated(int en, float warhead_kg, float x, float z) {
    wpn_struct& w = veh[0].wpn[static_cast<size_t>(en)];
    w.type = 14;
    w.free_flyer = 1;
    w.action_mode = 2;
    w.fuel_warhead_mass_max = warhead_kg;
    w.x = x, w.y = 0.0f, w.z = z;
    return w;
  }

  // Window pixel of a ground point.
  static int px(float x) { return static_cast<int>(std::floor((x * kWlPixelsPerMetre) + kWlWidth / 2)); }
  // The sign of z flips because north is up: z = -3 gives 30 + 384 = 414.
  static int py(float z) { return static_cast<int>(std::floor((-z * kWlPixelsPerMetre) + kWlHeight / 2)); }
  // Mid greys are neither dark nor white, so a failed dark() does not prove a clean background;
  // tests that need one ask white() as well.
  static bool dark(int x, int y) {
    const auto p = GL_TEST_read_pixel(x, y);
    return p[0] < 40 && p[1] < 40 && p[2] < 40;
  }
  static bool white(int x, int y) {
    const auto p = GL_TEST_read_pixel(x, y);
    return p[0] > 215 && p[1] > 215 && p[2] > 215;
  }

  temp_folder_class tmp;
};

TEST_F(WeaponsMarksGl, ABigWarheadLeavesASquareMarkAndAPlume) {
  detonated(7, 1000.0f, 5.0f, -3.0f);
  plot_explosions();

  const float B = 9.7747f;  // 1000^0.33
  // B is half the side. With the centre at (5, -3) the edges fall at about 464.3, 659.7, 316.3 and
  // 511.7; the pixels holding an edge are partly covered, so the checks below step one to either
  // side.
  const float edges[4] = {(5.0f - B) * kWlPixelsPerMetre + kWlWidth / 2,
                          (5.0f + B) * kWlPixelsPerMetre + kWlWidth / 2,
                          (3.0f - B) * kWlPixelsPerMetre + kWlHeight / 2,
                          (3.0f + B) * kWlPixelsPerMetre + kWlHeight / 2};
  const int row = py(-3.0f), col = px(5.0f);
  EXPECT_TRUE(dark(col, row));
  // Within one pixel of each edge: dark inside, white outside.
  const int left = static_cast<int>(edges[0]), right = static_cast<int>(edges[1]);
  const int bottom = static_cast<int>(edges[2]), top = static_cast<int>(edges[3]);
  EXPECT_TRUE(white(left - 1, row));
  EXPECT_TRUE(dark(left + 1, row));
  EXPECT_TRUE(dark(right - 1, row));
  EXPECT_TRUE(white(right + 1, row));
  EXPECT_TRUE(white(col, bottom - 1));
  EXPECT_TRUE(dark(col, bottom + 1));
  EXPECT_TRUE(dark(col, top - 1));
  EXPECT_TRUE(white(col, top + 1));
  // The offset must be off again after the call, or it would carry over into whatever is drawn
  // next.
  EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));

  const auto puffs = STANDIN_calls_of("spawn_puff");
  // Stops here on a wrong count, since the lines below index the first call.
  ASSERT_EQ(puffs.size(), 1u);
  const std::vector<double>& a = puffs[0].args;
  ASSERT_EQ(a.size(), 9u);
  // The first three arguments are the weapon's own position.
  EXPECT_FLOAT_EQ(a[0], 5.0f);
  EXPECT_FLOAT_EQ(a[1], 0.0f);
  EXPECT_FLOAT_EQ(a[2], -3.0f);
  EXPECT_FLOAT_EQ(a[3], 0.0f);
  EXPECT_FLOAT_EQ(a[4], 30.0f);
  EXPECT_FLOAT_EQ(a[5], 0.0f);
  EXPECT_NEAR(a[6], 3.91, 0.005);
  EXPECT_EQ(a[7], 17.0);
  EXPECT_FLOAT_EQ(a[8], 1.5f);

  // Off the once-a-second tick the mark stays but sends up nothing.
  STANDIN_record(true);
  mnw.puff1 = 0;
  // Wipes the first mark, so the dark pixel below can only come from the second call.
  look_down();
  plot_explosions();
  EXPECT_TRUE(dark(col, row));
  EXPECT_TRUE(STANDIN_calls_of("spawn_puff").empty());
}

// Each row overrides a weapon that would draw. The tiny warhead's half side is 0.0005^0.33, about
// 0.08 m, so its mark is some 1.6 pixels wide and is sure to cover just the pixel it is centred
// on.
TEST_F(WeaponsMarksGl, WhatDrawsAndWhatDoesNot) {
  // Each at its own place, centred on a pixel centre (x.05 m east, 0.05 m north).
  struct {
    const char* name;
    int kind, action_mode;
    float warhead_kg;
    bool mark;
  } cases[] = {
      {"a tiny warhead", 14, 2, 0.0005f, true},
      {"no warhead", 14, 2, 0.0f, false},
      {"a negative warhead", 14, 2, -5.0f, false},
      {"an infinite warhead", 14, 2, INFINITY, false},
      {"a NaN warhead", 14, 2, NAN, false},
      {"still carried", 14, 0, 1000.0f, false},
      {"in flight", 14, 1, 1000.0f, false},
      {"a firing gun", 3, 1, 1000.0f, false},
      {"an empty slot", 0, 2, 1000.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the slot and, with look_down(), the frame, so no row sees the one before it.
    clear_acf(0);
    look_down();
    STANDIN_record(true);
    wpn_struct& w = detonated(0, c.warhead_kg, 0.05f, -0.05f);
    w.type = c.kind;
    w.action_mode = c.action_mode;
    plot_explosions();
    EXPECT_EQ(dark(px(0.05f), py(-0.05f)), c.mark);
    if (!c.mark) {
      EXPECT_TRUE(white(px(0.05f), py(-0.05f)));
      // Two metres to the side, which a 1000 kg mark would also cover.
      EXPECT_TRUE(white(px(0.05f) + 20, py(-0.05f)));
    }
    // Holds for the tiny warhead too: it leaves a mark but no plume, though puff1 is still 1 from
    // SetUp.
    EXPECT_TRUE(STANDIN_calls_of("spawn_puff").empty());
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    GL_TEST_expect_no_error();
  }
}

// Black at half opacity over white gives about 127, inside the 100 to 155 band. The night vision
// rows expect the same bands as the plain ones, so that switch must not change the mark's colour.
TEST_F(WeaponsMarksGl, TheMarkIsBlackAtTheScenesOpacity) {
  struct {
    const char* name;
    float alpha;
    int night_vision;
    int lo, hi;  // each colour channel over the white frame
  } cases[] = {
      {"opaque", 1.0f, 0, 0, 40},
      {"opaque, night vision", 1.0f, 1, 0, 40},
      {"half faded", 0.5f, 0, 100, 155},
      {"half faded, night vision", 0.5f, 1, 100, 155},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_acf(0);
    look_down();
    // Set on each pass because both are globals that keep the previous row's values.
    ren.current_alpha = c.alpha;
    ren.night_vision_on = c.night_vision;
    detonated(1, 1000.0f, 0.0f, 0.0f);
    plot_explosions();
    const auto p = GL_TEST_read_pixel(px(0.0f), py(0.0f));
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(p[k], c.lo) << "channel " << k;
      EXPECT_LE(p[k], c.hi) << "channel " << k;
    }
  }
}

// The type, action mode and warhead are those that draw a mark in slots 1 and 7; in slot 24 they
// must leave the frame white and send up no puff.
TEST_F(WeaponsMarksGl, TheEditorsDesignSlotIsNeverDrawn) {
  wpn_struct& design = veh[0].wpn[24];
  design.type = 14;
  design.action_mode = 2;
  design.fuel_warhead_mass_max = 1000.0f;
  plot_explosions();
  EXPECT_TRUE(white(px(0.0f), py(0.0f)));
  EXPECT_TRUE(STANDIN_calls_of("spawn_puff").empty());
}

}  // namespace
