// The globe from orbit in GL: a camera high above the region looking straight down sees the
// half-globe or the patch under it, and nothing from low down; the drawing of the tiles the camera
// can see is the picture of the whole globe.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/planet_draw.h"
#include "shell/ogl_color.h"
#include "shell/ogl_setstate.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

struct rgb_struct {
  unsigned char r, g, b;
};
constexpr rgb_struct kWest = {255, 0, 0}, kEast = {0, 0, 255};
constexpr rgb_struct kOcean = {0, 255, 0}, kPatch = {255, 255, 0};
constexpr rgb_struct kClear = {40, 40, 40};

// A texture of one colour from the scratch image, under a fixed reference.
void solid_texture(int ref, rgb_struct c) {
  scratch_dx = scratch_dy = 8;
  for (int i = 0; i < 64; ++i) {
    unsigned char* p = &scratch_array[i * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
  }
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, ref, FILTER_RGBA, "scratch_array"), ref);
}

class PlanetGL : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_env_ = env;
    saved_ren_ = ren;
    saved_con_ = con;
    saved_bmp_path_ = bmp_path;
    saved_app_path_ = app_path;
    saved_xcam_ = xcam;
    PLANET_reset();
    // The texture manager reads a name below the bitmaps folder unless it starts with app_path.
    app_path = tmp_.path();
    bmp_path = tmp_.path();
    draw_planet_ = 1;
    draw_settings_struct s;
    s.draw_planet = &draw_planet_;
    DRAW_bind_settings(s);
    con.planet_rad = 6378145.0f;
    env.planet = 0;
    env.lat_sou = 34.0f;  // the region's centre: 35 N, 116.5 W
    env.lon_wes = -118.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    OGL_set_fixed_colors();
    solid_texture(PLANET_TEX_WEST, kWest);
    solid_texture(PLANET_TEX_EAST, kEast);
    tman.reset_bind();

    // Full white light from any side, and fog that starts beyond the planet.
    const float white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, black);
    glFogf(GL_FOG_START, 1.0e9f);
    glFogf(GL_FOG_END, 2.0e9f);
  }
  void TearDown() override {
    PLANET_reset();
    DRAW_reset_settings();
    env = saved_env_;
    ren = saved_ren_;
    con = saved_con_;
    bmp_path = saved_bmp_path_;
    app_path = saved_app_path_;
    xcam = saved_xcam_;
    gl_shell_test_class::TearDown();
  }

  // The eye straight above the region's centre at `ele_m`, looking down, a 30-degree view.
  void look_down_from(float ele_m) { look_from(ele_m, 90.0, 0.0, 15.0); }

  // The eye above the region's centre at `ele_m`, pitched down by `down` degrees and turned to
  // `heading` (degrees from north towards east), `half_fov` degrees either side, loaded into GL
  // as the world pass loads its camera, and a cleared screen.
  void look_from(float ele_m, double down, double heading, double half_fov) {
    ren.view_ele_msl = ele_m;
    glViewport(0, 0, 1024, 768);
    const double n = 10.0, half = n * std::tan(half_fov * 3.14159265358979 / 180.0);
    xcam.SetupFrustum(-half, half, -half * 0.75, half * 0.75, n, 1.0e8);
    xcam.SetFakeFarClippingPlane(40000.0);  // the scenery's culling distance, short of the globe
    xcam.Identity();
    xcam.Rotate(down, 1.0, 0.0, 0.0);  // 90: the local down becomes the view direction
    xcam.Rotate(heading, 0.0, 1.0, 0.0);
    xcam.Translate(0.0, -ele_m, 0.0);
    xcam.LoadPerspective();
    xcam.LoadModelView();
    glClearColor(kClear.r / 255.0f, kClear.g / 255.0f, kClear.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  static std::vector<unsigned char> read_screen() {
    std::vector<unsigned char> px(1024 * 768 * 4);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  }

  static void expect_centre(rgb_struct want) {
    const auto p = GL_TEST_read_pixel(512, 384);
    EXPECT_NEAR(p[0], want.r, 4);
    EXPECT_NEAR(p[1], want.g, 4);
    EXPECT_NEAR(p[2], want.b, 4);
  }

  void write_png(const std::string& name, rgb_struct c) {
    const std::string folder = tmp_ / "earth orbit textures";
    std::filesystem::create_directories(folder);
    std::vector<unsigned char> px(16 * 16 * 3);
    for (size_t i = 0; i < px.size(); i += 3) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b;
    ASSERT_EQ(PNGW_write_texels(folder + "/" + name, 16, 16, 3, px.data()), "");
  }

  temp_folder_class tmp_;
  xcam_class saved_xcam_;
  int draw_planet_ = 1;
  env_struct saved_env_;
  ren_struct saved_ren_;
  con_struct saved_con_;
  std::string saved_bmp_path_, saved_app_path_;
};

TEST_F(PlanetGL, GlobeFromOrbitShowsTheHalfUnderTheEye) {
  struct row_struct {
    const char* name;
    float lon_wes, ele_m;
    rgb_struct want;
  };
  const row_struct rows[] = {
      {"200 km over the west", -118.0f, 200000.0f, kWest},
      {"200 km over the east", 20.0f, 200000.0f, kEast},
      {"on the ground: nothing", -118.0f, 2.0f, kClear},
      // Patches are off without the ocean texture, and the globe waits for 150 km.
      {"20 km: neither", -118.0f, 20000.0f, kClear},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    env.lon_wes = r.lon_wes;
    look_down_from(r.ele_m);
    OGL_manage_planet();
    expect_centre(r.want);
    GL_TEST_expect_no_error();
  }
}

TEST_F(PlanetGL, GlobeDrawnFromFifteenKilometresWhenPlanetDrawingIsOff) {
  draw_planet_ = 0;
  look_down_from(20000.0f);
  OGL_manage_planet();
  expect_centre(kWest);
}

TEST_F(PlanetGL, ReplayedListLeavesTheTextureCacheTrue) {
  look_down_from(200000.0f);
  tman.bind_ref(PLANET_TEX_WEST, 0, 0);
  OGL_manage_planet();  // the list binds the west, then the east half
  OGL_manage_planet();
  // A later bind of the west half must reach GL, whatever the lists bound last.
  tman.bind_ref(PLANET_TEX_WEST, 0, 0);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, PLANET_TEX_WEST);
}

TEST_F(PlanetGL, PatchesUnderTheEyeWithTheOceanForMissingOnes) {
  write_png("ocean.png", kOcean);
  write_png("+30-120.png", kPatch);  // the patch under 35 N, 116.5 W
  struct row_struct {
    const char* name;
    float lon_wes;
    rgb_struct want;
  };
  const row_struct rows[] = {
      {"the patch file", -118.0f, kPatch},
      {"no file east of it: the ocean", -108.0f, kOcean},
      {"back again", -118.0f, kPatch},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    env.lon_wes = r.lon_wes;
    look_down_from(20000.0f);
    OGL_manage_planet();
    expect_centre(r.want);
  }
  // Mars has no patches, and its globe waits for 25 km.
  env.planet = 1;
  look_down_from(20000.0f);
  OGL_manage_planet();
  expect_centre(kClear);
}

TEST_F(PlanetGL, WithoutTheOceanThePatchesStayOff) {
  look_down_from(20000.0f);
  OGL_manage_planet();
  expect_centre(kClear);
  // The files arriving later change nothing: the ocean was looked for once.
  write_png("ocean.png", kOcean);
  write_png("+30-120.png", kPatch);
  env.lon_wes = -108.0f;
  look_down_from(20000.0f);
  OGL_manage_planet();
  env.lon_wes = -118.0f;
  look_down_from(20000.0f);
  OGL_manage_planet();
  expect_centre(kClear);
}

// A texture whose colour changes with every texel of the 16 x 16 (s, t) grid, so a tile drawn
// in the wrong place or with the wrong coordinates shows.
void ramp_texture(int ref, int blue) {
  scratch_dx = scratch_dy = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      unsigned char* p = &scratch_array[(y * 16 + x) * 4];
      p[0] = static_cast<unsigned char>(x * 16 + 8);
      p[1] = static_cast<unsigned char>(y * 16 + 8);
      p[2] = static_cast<unsigned char>(blue);
      p[3] = 255;
    }
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, ref, FILTER_RGBA, "scratch_array"), ref);
}

// The views compared: each drawn through the camera GL draws with, on a view after the lists were
// built (tiles out of sight and tiles under the patches left out), and again as the first view
// after a reset, which draws the whole globe under the patches, with the culling's camera at the
// planet's centre seeing all around; GL's matrices are the same both times.
TEST_F(PlanetGL, DrawingTheTilesInViewGivesThePictureOfTheWholeGlobe) {
  ramp_texture(PLANET_TEX_WEST, 60);
  ramp_texture(PLANET_TEX_EAST, 200);
  write_png("ocean.png", kOcean);
  write_png("+30-120.png", kPatch);
  // Lit from one side, so each face's normal shows.
  const float amb[4] = {0.3f, 0.3f, 0.3f, 1}, dif[4] = {0.7f, 0.7f, 0.7f, 1};
  const float from[4] = {0.6f, 0.5f, 0.62f, 0.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glLightfv(GL_LIGHT0, GL_POSITION, from);
  struct row_struct {
    const char* name;
    float lon_wes, ele_m;
    double down, heading, half_fov;
  };
  const row_struct rows[] = {
      {"20 km, the patches towards the horizon", -118.0f, 20000.0f, 10.0, 45.0, 30.0},
      {"200 km straight down", -118.0f, 200000.0f, 90.0, 0.0, 30.0},
      {"200 km across the date line at the horizon", 176.0f, 200000.0f, 12.0, 90.0, 30.0},
      {"2,000 km, the west and east halves", -4.0f, 2.0e6f, 35.0, 0.0, 40.0},
      {"60,000 km, the whole disc", -118.0f, 6.0e7f, 90.0, 0.0, 8.0},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    env.lon_wes = r.lon_wes;
    look_from(r.ele_m, r.down, r.heading, r.half_fov);
    OGL_manage_planet();  // builds the lists for this place
    look_from(r.ele_m, r.down, r.heading, r.half_fov);
    OGL_manage_planet();
    const std::vector<unsigned char> culled = read_screen();

    const xcam_class seen_by_gl = xcam;
    PLANET_reset();
    look_from(r.ele_m, r.down, r.heading, r.half_fov);
    xcam.SetupOrtho(-1.0e10, 1.0e10, -1.0e10, 1.0e10, -1.0e10, 1.0e10);
    xcam.Identity();
    xcam.Translate(0.0, con.planet_rad, 0.0);  // the eye at the centre: no horizon
    OGL_manage_planet();
    const std::vector<unsigned char> whole = read_screen();
    xcam = seen_by_gl;

    int differ = 0, planet = 0;
    for (size_t i = 0; i < whole.size(); i += 4) {
      if (whole[i] != kClear.r || whole[i + 1] != kClear.g || whole[i + 2] != kClear.b) ++planet;
      for (int c = 0; c < 3; ++c)
        if (whole[i + c] != culled[i + c]) {
          ++differ;
          break;
        }
    }
    EXPECT_GT(planet, 1000);  // the view holds some of the planet
    EXPECT_EQ(differ, 0);
  }
}

// A patch file of `side` x `side` texels in a one-texel checkerboard of two colours: its smaller
// levels average to a third colour, so a pixel drawn from the wrong level shows.
void write_checker_png(const std::string& folder, const std::string& name, int side,
                       rgb_struct a, rgb_struct b) {
  std::filesystem::create_directories(folder);
  std::vector<unsigned char> px(static_cast<size_t>(side) * side * 3);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const rgb_struct c = (x + y) % 2 ? a : b;
      unsigned char* p = &px[(static_cast<size_t>(y) * side + x) * 3];
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
  ASSERT_EQ(PNGW_write_texels(folder + "/" + name, side, side, 3, px.data()), "");
}

// Views where the patches' texels cover many pixels draw them from the first level; the picture
// must be the one the trilinear filter gives, drawn again with the culling camera at the planet's
// centre, which never takes the first level alone. Where the view minifies them it must not: the
// patch under the eye has 1,024 texels a side (some 830 m along its northern edge), which 200 km
// straight down still magnifies about twofold, while from 2,000 km, and at the far corners of a
// view 45 degrees down, a pixel spans more than a texel.
TEST_F(PlanetGL, PatchesFromTheirFirstLevelOnlyWhereTheViewMagnifiesThem) {
  ramp_texture(PLANET_TEX_WEST, 60);
  ramp_texture(PLANET_TEX_EAST, 200);
  const std::string folder = tmp_ / "earth orbit textures";
  write_checker_png(folder, "ocean.png", 256, {40, 40, 200}, {200, 200, 40});
  write_checker_png(folder, "+30-120.png", 1024, {200, 40, 40}, {40, 200, 40});
  struct row_struct {
    const char* name;
    double ele_m, down;
    bool first_level;
  };
  const row_struct rows[] = {
      {"200 km straight down", 200000.0, 90.0, true},
      {"2,000 km straight down", 2.0e6, 90.0, false},
      {"200 km, 45 degrees down", 200000.0, 45.0, false},
  };
  // The finest texel of the view's patches: the one under the eye, along the parallel at 40 N.
  const double texel_m = con.planet_rad * 3.14159265358979 / 180.0 * 10.0 *
                         std::cos(40.0 * 3.14159265358979 / 180.0) / 1024.0;
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    PLANET_reset();
    look_from(static_cast<float>(r.ele_m), r.down, 0.0, 30.0);
    OGL_manage_planet();  // builds the lists and loads the patches for this place
    look_from(static_cast<float>(r.ele_m), r.down, 0.0, 30.0);
    xcam_class cam = xcam;
    const double centre[3] = {0.0, -static_cast<double>(con.planet_rad), 0.0};
    EXPECT_EQ(PLANET_texels_magnified(&cam, 1024, 768, centre, con.planet_rad, texel_m),
              r.first_level);
    OGL_manage_planet();
    const std::vector<unsigned char> drawn = read_screen();
    // The patch under the eye keeps its own filter for other views.
    GLint filter = 0;
    tman.bind_ref(tman.load_texture(0, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB_MIP,
                                    "earth orbit textures:+30-120.png"),
                  0, 0);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_LINEAR);

    const xcam_class seen_by_gl = xcam;
    PLANET_reset();
    look_from(static_cast<float>(r.ele_m), r.down, 0.0, 30.0);
    xcam.SetupOrtho(-1.0e10, 1.0e10, -1.0e10, 1.0e10, -1.0e10, 1.0e10);
    xcam.Identity();
    xcam.Translate(0.0, con.planet_rad, 0.0);
    OGL_manage_planet();
    const std::vector<unsigned char> trilinear = read_screen();
    xcam = seen_by_gl;

    int differ = 0, max_diff = 0;
    for (size_t i = 0; i < drawn.size(); i += 4) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(drawn[i + c] - trilinear[i + c]));
      differ += d > 0;
      max_diff = std::max(max_diff, d);
    }
    EXPECT_EQ(differ, 0) << "largest channel difference " << max_diff;
  }
}

}  // namespace
