// Whole frames of the world at KSBD with the generated sky tables and star catalogue: the noon
// sky as the clean table paints it from the horizon up, and the midnight sky with its stars, the
// brightest band as 2 x 2 pixel points.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/zoom.h"
#include "render/overlay.h"
#include "render/render_hooks.h"
#include "render/sky_colors.h"
#include "render/star.h"
#include "render/world_scene.h"
#include "scenery/draw/draw_settings.h"
#include "shell/ogl_color.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/render/gl/world_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"

namespace {

constexpr double kSkyFrameLat = 34.0954, kSkyFrameLon = -117.2349;  // KSBD
constexpr int kSkyFrameDay = 180;  // a new moon: no moonlight at midnight
constexpr int kSkyFrameW = 1024, kSkyFrameH = 768;

// The generated colour tables and the Earth's star catalogue, copied once for the suite.
temp_folder_class* g_sky_frame_tree = nullptr;

using sky_frame_screen = std::vector<unsigned char>;

class SkyFrameGL : public world_gl_test_class {
 protected:
  static void SetUpTestSuite() {
    g_sky_frame_tree = new temp_folder_class();
    TEST_copy_generated_folders(g_sky_frame_tree->path(), {"Resources/bitmaps/skycolors"});
    const std::string nav = "Resources/Earth nav data/astro.dat";
    std::filesystem::create_directories(g_sky_frame_tree->path() + "Resources/Earth nav data");
    std::filesystem::copy_file(std::string(CORVESSA_TREE) + "/" + nav,
                               g_sky_frame_tree->path() + nav);
  }
  static void TearDownTestSuite() {
    delete g_sky_frame_tree;
    g_sky_frame_tree = nullptr;
  }

  void SetUp() override {
    world_gl_test_class::SetUp();
    // The view's angles are set here: the camera itself runs only in the simulator.
    app_program = PROG_METEODESK;
    APP_set_paths(g_sky_frame_tree->path());
    RENDER_reset_hooks();
    DRAW_reset_settings();
    WORLD_reset_frame_steps();
    // What is probed is the sky: the overlay's glare veil, which looking towards a high sun
    // lays over the whole window, is the overlay's own tests' subject.
    overlay_steps_struct no_overlay;
    no_overlay.emit = [](const ovl_item_struct&) {};
    OVL_set_steps(no_overlay);
    OGL_set_fixed_colors();

    // Clear sea-level-like air over KSBD, the eye 2 m above the field, an outside view with a
    // 60-degree field over the whole window. The frame reads more of the environment record
    // than the planet: it starts from the start-up's record, not from what an earlier test (a
    // flight) left in it.
    clean_sea_level_air();
    ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
    ren.view_type_act = 1519;
    ren.current_alpha = 1.0f;
    ren.elum_renders = 0;
    ren.trans_panel = 0;
    for (int& v : ren.view_bmp_avail) v = 0;
    atm.plot_aurora = 0;
    atm.hail_rat_acf = 0.0f;
    mnw.locl_date_jan1 = kSkyFrameDay;
    flt[0].dob_lat = kSkyFrameLat;
    flt[0].dob_lon = kSkyFrameLon;
    veh[0].cockpit_M_inn = veh[0].cockpit_M_out = -1;
    field_of_view(60.0f);
    mnw.prd_FM = 1.0f / 60.0f;

    for (int& l : star.DL_stars) l = 0;
    SKYC_conditions_init();
    STAR_build();
  }
  void TearDown() override {
    OVL_reset_steps();
    for (int l : star.DL_stars)
      if (l > 0) glDeleteLists(static_cast<GLuint>(l), 1);
    world_gl_test_class::TearDown();
  }

  // The whole window's field across, `deg` degrees; the projection takes the height from the
  // window's shape, as the camera leaves it.
  static void field_of_view(float deg) {
    ren.FOV = deg;
    const float half = std::tan(deg * 0.5f * 3.14159265f / 180.0f);
    whole_window_view(half, half);
  }

  // The local solar time at KSBD (hours) and the clock that goes with it (Pacific time).
  static void solar_time(double hours) {
    double zulu = hours - kSkyFrameLon / 15.0;
    zulu = std::fmod(zulu + 48.0, 24.0);
    mnw.zulu_time = static_cast<float>(zulu * 3600.0);
    mnw.locl_time = static_cast<float>(std::fmod(hours + 24.0, 24.0) * 3600.0);
  }

  // The view turned to `heading` (degrees from north) and pitched up by `pitch`.
  static void look(float heading, float pitch) {
    ren.final_phi = 0.0f;
    ren.final_the = pitch;
    ren.final_psi = heading;
    ren.cos_final_psi = std::cos(heading * 3.14159265f / 180.0f);
    ren.sin_final_psi = std::sin(heading * 3.14159265f / 180.0f);
  }

  static sky_frame_screen frame() {
    WORLD_scene_all_cases();
    sky_frame_screen px(static_cast<size_t>(kSkyFrameW) * kSkyFrameH * 4);
    glReadPixels(0, 0, kSkyFrameW, kSkyFrameH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  }

  static std::array<int, 3> at(const sky_frame_screen& s, int x, int y) {
    const unsigned char* p = &s[(static_cast<size_t>(y) * kSkyFrameW + x) * 4];
    return {p[0], p[1], p[2]};
  }

};

// Noon facing the sun: the clean table's noon colours (halfway between its frames 7 and 8) at the
// sun's column, the screen's middle sampling between its columns 31 and 32. The dome's 16 bands
// span the first 30 degrees up and the band above stays; the fog colour, the horizon band at the
// sun's column, fades out over the same 30 degrees. A ray `elevation` degrees up meets the flat
// strip between the 0 and 30 degree rows at u = tan e / (sin 30 + (1 - cos 30) tan e) of the way.
TEST_F(SkyFrameGL, NoonSkyIsTheCleanTableFromTheHorizonUp) {
  solar_time(12.0);
  look(180.0f, 0.0f);
  const sky_frame_screen level = frame();
  GL_TEST_expect_no_error();
  ASSERT_GT(skyc.lgt_the_sun_mon_any[0], 70.0f);  // high summer sun, out of the view
  ASSERT_NEAR(skyc.del_psi_from_sun, 0.0f, 1.0f);
  look(180.0f, 45.0f);
  const sky_frame_screen up = frame();

  const std::string table = "skycolors:Earth:sky_colors_earth_clean.png";
  std::array<std::array<float, 3>, 16> band{};
  for (int b = 0; b < 16; ++b) {
    const std::vector<int> f7 = image_row(table, 16 * 7 + b);
    const std::vector<int> f8 = image_row(table, 16 * 8 + b);
    for (int k = 0; k < 3; ++k)
      band[b][k] = 0.25f * (f7[31 * 3 + k] + f8[31 * 3 + k] + f7[32 * 3 + k] + f8[32 * 3 + k]);
  }
  std::array<float, 3> horizon{};
  {
    const std::vector<int> f7 = image_row(table, 16 * 7), f8 = image_row(table, 16 * 8);
    for (int k = 0; k < 3; ++k) horizon[k] = 0.5f * (f7[32 * 3 + k] + f8[32 * 3 + k]);
  }
  const auto want = [&](float elevation) {
    const float tn = std::tan(elevation * 3.14159265f / 180.0f);
    const float u = std::min(1.0f, tn / (0.5f + 0.13397f * tn));
    const float texel = std::clamp((0.0625f + u * 0.875f) * 16.0f - 0.5f, 0.0f, 15.0f);
    const int b0 = std::min(static_cast<int>(texel), 14);
    std::array<float, 3> c{};
    for (int k = 0; k < 3; ++k) {
      const float sky = band[b0][k] + (texel - b0) * (band[b0 + 1][k] - band[b0][k]);
      c[k] = (1.0f - u) * horizon[k] + u * sky;
    }
    return c;
  };
  // Screen row y's elevation in a view pitched up by `pitch`: 30 degrees either side across, so
  // tan 30 x 3/4 up and down.
  const auto elevation_of = [](int y, float pitch) {
    const float tn = (y + 0.5f - kSkyFrameH / 2.0f) / (kSkyFrameH / 2.0f) * 0.57735f * 0.75f;
    return pitch + std::atan(tn) * 180.0f / 3.14159265f;
  };
  struct probe_struct {
    const char* name;
    const sky_frame_screen* screen;
    float pitch;
    int y;
  };
  const probe_struct probes[] = {
      {"level: the horizon row", &level, 0.0f, kSkyFrameH / 2},
      {"level: halfway up", &level, 0.0f, 600},
      {"level: the top of the screen", &level, 0.0f, kSkyFrameH - 1},
      {"looking up: the top band", &up, 45.0f, kSkyFrameH / 2},
      {"looking up: the top of the screen", &up, 45.0f, kSkyFrameH - 1},
  };
  for (const probe_struct& p : probes) {
    for (int x : {300, 512, 700}) {
      SCOPED_TRACE(std::string(p.name) + " at x " + std::to_string(x));
      const auto got = at(*p.screen, x, p.y);
      const auto w = want(elevation_of(p.y, p.pitch));
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], w[k], 6.0f) << k;
    }
  }
  // The horizon row is the horizon band itself, and the clean noon sky deepens upwards.
  const auto h = at(level, 512, kSkyFrameH / 2), top = at(up, 512, kSkyFrameH - 1);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(h[k], horizon[k], 4.0f) << k;
  EXPECT_GT(top[2] - top[0], h[2] - h[0] + 60);
}

// Pixels that differ between two screens, grouped into 4-connected spots: each spot's size and
// bounding box.
struct sky_frame_spot {
  int pixels, w, h;
};

std::vector<sky_frame_spot> spots_between(const sky_frame_screen& a, const sky_frame_screen& b) {
  std::vector<char> on(static_cast<size_t>(kSkyFrameW) * kSkyFrameH, 0);
  for (size_t i = 0; i < on.size(); ++i)
    for (int k = 0; k < 3; ++k)
      if (std::abs(a[i * 4 + k] - b[i * 4 + k]) > 8) on[i] = 1;
  std::vector<sky_frame_spot> out;
  std::vector<int> stack;
  for (int start = 0; start < static_cast<int>(on.size()); ++start) {
    if (!on[static_cast<size_t>(start)]) continue;
    int x0 = kSkyFrameW, x1 = -1, y0 = kSkyFrameH, y1 = -1, n = 0;
    stack.push_back(start);
    on[static_cast<size_t>(start)] = 0;
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      const int x = p % kSkyFrameW, y = p / kSkyFrameW;
      ++n;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& q : next) {
        if (q[0] < 0 || q[0] >= kSkyFrameW || q[1] < 0 || q[1] >= kSkyFrameH) continue;
        const size_t i = static_cast<size_t>(q[1]) * kSkyFrameW + q[0];
        if (!on[i]) continue;
        on[i] = 0;
        stack.push_back(static_cast<int>(i));
      }
    }
    out.push_back({n, x1 - x0 + 1, y1 - y0 + 1});
  }
  return out;
}

// Midnight under a new moon: a dark sky unlike noon's, with stars. The brightest band, seen
// as what the frame loses without its list, is made of 2 x 2 pixel points; a wide view looking
// up round the compass finds some of its few stars.
TEST_F(SkyFrameGL, MidnightShowsTheStarsTheBrightestAsTwoPixelPoints) {
  for (int b = 0; b < STAR_BANDS; ++b) ASSERT_GT(star.DL_stars[b], 0) << b;
  solar_time(12.0);
  look(180.0f, 0.0f);
  const sky_frame_screen noon = frame();
  solar_time(0.0);
  const sky_frame_screen midnight = frame();
  ASSERT_LT(skyc.lgt_the_sun_mon_any[0], -30.0f);
  ASSERT_LT(skyc.lgt_amb[0] + skyc.lgt_amb[1] + skyc.lgt_amb[2], 0.25f);  // dark enough
  int differ = 0;
  for (size_t i = 0; i < noon.size(); i += 4)
    if (std::abs(noon[i + 2] - midnight[i + 2]) > 30) ++differ;
  EXPECT_GT(differ, kSkyFrameW * kSkyFrameH / 2);  // the blue day sky is gone

  field_of_view(120.0f);
  int two_by_two = 0, odd = 0;
  for (float heading : {0.0f, 90.0f, 180.0f, 270.0f}) {
    look(heading, 50.0f);
    const sky_frame_screen with_stars = frame();
    const int band0 = star.DL_stars[0];
    star.DL_stars[0] = 0;
    const sky_frame_screen without_band0 = frame();
    star.DL_stars[0] = band0;
    for (const sky_frame_spot& s : spots_between(with_stars, without_band0)) {
      if (s.pixels == 4 && s.w == 2 && s.h == 2)
        ++two_by_two;
      else if (s.w > 2 || s.h > 2)
        ++odd;  // more than one star's point, or something else the band changed
    }
  }
  GL_TEST_expect_no_error();
  EXPECT_GE(two_by_two, 2);
  EXPECT_EQ(odd, 0);
}

}  // namespace
