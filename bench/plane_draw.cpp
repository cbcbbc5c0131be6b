// One aircraft drawn: the generated trainer with its textures, 30 m from the eye and filling
// about a third of a 1024 x 768 view, under Mesa's software rasteriser; fully (render type 1,
// ceiling 1 ms, aim 0.5 ms) and as its lights alone (render type 0, ceiling 50 us); and the floor
// under the full drawing, its covered pixels filled once as one textured, lit quad. Reads the
// generated tree: CORVESSA_TREE names it, else the "Corvessa" folder beside the benchmark's own
// build folder.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/acf_checks.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/load_plane.h"
#include "bench/support/bench_support.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/scan.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "platform/gl_window.h"
#include "render/plane_draw.h"
#include "render/plane_parts.h"
#include "shell/macibm_init.h"
#include "shell/menu_commands.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

int g_battery = 1;

// The eye 30 m behind and above the aircraft at the origin, looking at it.
void view() {
  glViewport(0, 0, 1024, 768);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-0.5, 0.5, -0.375, 0.375, 1.0, 5000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(20.0f, 1.0f, 0.0f, 0.0f);
  glTranslatef(0.0f, -10.0f, -28.0f);
  ren.view_xyz[0] = 0.0f, ren.view_xyz[1] = 10.0f, ren.view_xyz[2] = 28.0f;
  ren.final_psi = 0.0f, ren.final_the = -20.0f;
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BM_plane_draw(benchmark::State& state) {
  const int type = static_cast<int>(state.range(0));
  view();
  BENCH_gl_timed(state, BENCH_plane_fill(), [type] { plot_plane_3D(0, type); });
}
BENCHMARK(BM_plane_draw)->Arg(PLANE_REN_FULL)->Arg(PLANE_REN_LIGHTS)->Unit(benchmark::kMicrosecond);

// The pixels the whole drawing touches in this view (airframe, shadow, propeller disc, light
// sprites): drawn once into a view cleared to a colour nothing draws, then the pixels whose
// colour changed counted.
long covered_pixels() {
  glClearColor(1.0f, 0.0f, 1.0f, 0.0f);
  view();
  plot_plane_3D(0, PLANE_REN_FULL);
  std::vector<unsigned char> px(1024 * 768 * 4);
  glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  long n = 0;
  for (size_t i = 0; i < px.size(); i += 4)
    n += px[i] != 255 || px[i + 1] != 0 || px[i + 2] != 255 || px[i + 3] != 0 ? 1 : 0;
  return n;
}

// The fragments the whole drawing shades in this view (overdraw included), from the driver's
// pipeline statistics; 0 where it keeps none.
unsigned long long shaded_fragments() {
  using gen_fn = void (*)(GLsizei, GLuint*);
  using begin_fn = void (*)(GLenum, GLuint);
  using end_fn = void (*)(GLenum);
  using get_fn = void (*)(GLuint, GLenum, unsigned long long*);
  using delete_fn = void (*)(GLsizei, const GLuint*);
  const auto gen = reinterpret_cast<gen_fn>(PLAT_gl_proc("glGenQueries"));
  const auto begin = reinterpret_cast<begin_fn>(PLAT_gl_proc("glBeginQuery"));
  const auto end = reinterpret_cast<end_fn>(PLAT_gl_proc("glEndQuery"));
  const auto get = reinterpret_cast<get_fn>(PLAT_gl_proc("glGetQueryObjectui64v"));
  const auto del = reinterpret_cast<delete_fn>(PLAT_gl_proc("glDeleteQueries"));
  if (!gen || !begin || !end || !get || !del) return 0;
  constexpr GLenum kFragmentInvocations = 0x82F4, kQueryResult = 0x8866;
  GLuint query = 0;
  gen(1, &query);
  view();
  begin(kFragmentInvocations, query);
  plot_plane_3D(0, PLANE_REN_FULL);
  end(kFragmentInvocations);
  unsigned long long n = 0;
  get(query, kQueryResult, &n);
  del(1, &query);
  while (glGetError() != GL_NO_ERROR) {
  }
  return n;
}

// The floor under the full drawing: the same number of pixels filled once, as one quad with the
// paint texture, lit, depth-tested and written, in the same window (what the rasteriser spends on
// these pixels alone, before any geometry, overdraw or state change).
void BM_plane_fill_floor(benchmark::State& state) {
  const long pixels = covered_pixels();
  const float rows = static_cast<float>(pixels) / 1024.0f;
  state.counters["pixels"] = static_cast<double>(pixels);
  state.counters["fragments"] = static_cast<double>(shaded_fragments());
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, 1024.0, 0.0, 768.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  float z = -0.9f;
  for (auto _ : state) {
    OGL_setstate(fog_on, 1, lit_on, blend_alpha_test, depth_test_on, depth_write_on);
    bind_plane_texes(0, 0, 0);
    // Each pass a little nearer, so every pixel passes the depth test as the aircraft's would.
    z = z < 0.9f ? z + 0.0001f : -0.9f;
    if (z == -0.9f) glClear(GL_DEPTH_BUFFER_BIT);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, z);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1024.0f, 0.0f, z);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1024.0f, rows, z);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(0.0f, rows, z);
    glEnd();
    glFinish();
  }
}
BENCHMARK(BM_plane_fill_floor)->Unit(benchmark::kMicrosecond);

bool load_trainer(const std::string& tree) {
  APP_set_paths(tree);
  ACF_install_hooks();
  LOAD_reset_settings();
  for (int s = 0; s < ACF_SLOTS; ++s) clear_flt(s);
  const std::string path = app_path + ACF_DEFAULT_AIRCRAFT;
  std::memset(veh[0].path, 0, sizeof(veh[0].path));
  C_to_C(path.c_str(), veh[0].path, sizeof(veh[0].path));
  if (load_plane(0, 0) != 1) return false;
  flt_struct& f = flt[0];
  for (int e = 0; e < veh[0].num_engines; ++e)
    for (int k = 0; k < 3; ++k)
      f.engn[static_cast<size_t>(e)].XYZ[k] =
          k == 0 ? veh[0].part[static_cast<size_t>(e)].part_x
                 : (k == 1 ? veh[0].part[static_cast<size_t>(e)].part_y
                           : veh[0].part[static_cast<size_t>(e)].part_z);
  f.gear_handle = 1;
  for (veh_gear_struct& g : veh[0].gear) g.dep_rat = 1.0f;
  update_def_angles(0);
  f.dob_x = f.dob_y = f.dob_z = 0.0;
  f.psi = f.the = f.phi = 0.0f;
  set_attitude_trig(f, con.degtorad);
  // Night, every light on, the propeller turning.
  veh[0].has_navlites = veh[0].has_fuserb1 = veh[0].has_taillite = 1;
  f.nav_lite = f.bea_lite = f.str_lite = 1;
  f.engn[0].tacrad_PROP = 200.0f;
  f.engn[0].bat_volt = 1.0f;
  fm_settings_struct s;
  s.battery = &g_battery;
  FM_bind_settings(s);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  MACIBM_clear_records();
  if (!BENCH_open_scene(argv[0])) return 1;
  CON_set_units(con);
  BENCH_scene_lighting();
  ren.view_type_act = MENU_CMD_VIEW_CHASE;
  ren.wpn_to_track = -1;
  const std::string tree = BENCH_tree_folder(argv[0]);
  if (tree.empty() || !load_trainer(tree)) {
    std::fprintf(stderr, "%s: the trainer did not load: build the default tree first\n", argv[0]);
    PLAT_gl_close();
    return 1;
  }
  tman.load_texture(0, -100, 318, -110, "world:lites:lights.png");
  const int rc = BENCH_run(argc, argv);
  PLAT_gl_close();
  return rc;
}
