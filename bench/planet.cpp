// The globe from orbit (OGL_manage_planet) 200 km over KSBD looking straight down at 1024 x 768
// (BM_planet), and looking north 10 degrees down, the horizon in the view (BM_planet_horizon):
// the two height tests, the choice of the globe's tiles and patches that can reach the screen and
// their replay, with the rasterising. Ceiling 1 ms. The patch textures come from a small folder
// the benchmark makes (the generated tree ships none). Needs a GL context
// (SDL_VIDEODRIVER=offscreen); Mesa's software rasteriser is held to two threads.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "platform/gl_window.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/planet_draw.h"
#include "shell/ogl_color.h"
#include "shell/ogl_start.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tools/png/png_writer.h"

namespace {

int g_draw_planet = 1;

// A 256 x 256 image of one colour at `path` below the folder.
void write_patch(const std::string& path, unsigned char shade) {
  std::vector<unsigned char> px(256 * 256 * 3, shade);
  PNGW_write_texels(path, 256, 256, 3, px.data());
}

// The view pitched down by `down` degrees from the horizontal, facing north.
void run_planet(benchmark::State& state, double down) {
  // Every run has a new context: nothing of an earlier run's lists and textures survives.
  if (!BENCH_open_fresh_case(state)) return;
  PLANET_reset();

  // Half-globes 512 x 512, an ocean and the nine patches around 30 N 120 W.
  const std::string folder =
      (std::filesystem::temp_directory_path() / "corvessa_bench_planet").string() + "/";
  std::filesystem::create_directories(folder + "earth orbit textures");
  write_patch(folder + "earth orbit textures/ocean.png", 60);
  for (int lat = 20; lat <= 40; lat += 10)
    for (int lon = -130; lon <= -110; lon += 10)
      write_patch(folder + "earth orbit textures/" + PLANET_patch_name(lon + 180, lat + 90), 120);
  std::vector<unsigned char> half(512 * 512 * 3, 90);
  PNGW_write_texels(folder + "earth1.png", 512, 512, 3, half.data());
  PNGW_write_texels(folder + "earth2.png", 512, 512, 3, half.data());
  // The texture manager reads a name below the bitmaps folder unless it starts with app_path.
  app_path = folder;
  bmp_path = folder;
  tman.load_texture(1, LOAD_TEXTURE, PLANET_TEX_WEST, FILTER_RGB, "earth1.png");
  tman.load_texture(1, LOAD_TEXTURE, PLANET_TEX_EAST, FILTER_RGB, "earth2.png");

  draw_settings_struct s;
  s.draw_planet = &g_draw_planet;
  DRAW_bind_settings(s);
  con.planet_rad = 6378145.0f;
  env.planet = 0;
  env.lat_sou = 34.0f;
  env.lon_wes = -118.0f;
  ren.view_ele_msl = 200000.0f;
  ren.current_alpha = 1.0f;
  // The camera as the world pass leaves it: the culling reads it from xcam.
  glViewport(0, 0, 1024, 768);
  xcam.SetupFrustum(-5.77, 5.77, -4.33, 4.33, 10.0, 1.0e8);  // a 60-degree view
  xcam.SetFakeFarClippingPlane(40000.0);
  xcam.Identity();
  xcam.Rotate(down, 1.0, 0.0, 0.0);
  xcam.Translate(0.0, -200000.0, 0.0);
  xcam.LoadPerspective();
  xcam.LoadModelView();
  OGL_manage_planet();  // the first view builds both lists
  glFinish();
  // Judged by the pixels the globe covers, filled from a mipmapped half-globe's texture.
  bench_fill_state_struct fill;
  fill.tex_side = 512;
  fill.alpha = false;
  fill.mipmaps = true;
  BENCH_gl_timed(state, fill, [] { OGL_manage_planet(); });
  std::filesystem::remove_all(folder);
}

// The floor: one quad over the whole screen in the globe's own state (textured with a patch's
// texture from its first level, lit and fogged), which is what the straight-down view's patch
// costs the rasteriser; the view cannot cost less on this rasteriser.
void BM_planet_fill_floor(benchmark::State& state) {
  if (!BENCH_open_fresh_case(state)) return;
  std::vector<unsigned char> texels(256 * 256 * 3, 120);
  glBindTexture(GL_TEXTURE_2D, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 256, 256, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glViewport(0, 0, 1024, 768);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_FOG);
  for (auto _ : state) {
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 0), glVertex2f(0, 0);
    glTexCoord2f(0.5f, 0), glVertex2f(1, 0);
    glTexCoord2f(0.5f, 0.5f), glVertex2f(1, 1);
    glTexCoord2f(0, 0.5f), glVertex2f(0, 1);
    glEnd();
    glFinish();
  }
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
}
BENCHMARK(BM_planet_fill_floor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_planet(benchmark::State& state) { run_planet(state, 90.0); }
BENCHMARK(BM_planet)->Unit(benchmark::kMillisecond);

// Towards the horizon (14 degrees down from 200 km): the globe beyond the patches, space above.
void BM_planet_horizon(benchmark::State& state) { run_planet(state, 10.0); }
BENCHMARK(BM_planet_horizon)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "2", 0);
  return BENCH_run_with_gl(argc, argv);
}
