// The aircraft pass with ten generated trainers under Mesa's software rasteriser, 1024 x 768:
// slot 0 in the chase view 30 m ahead of the eye, four more within 500 m, five beyond 3 km
// (their lights only). Ceiling 3 ms a pass, aim 1.5 ms. Reads the generated tree: CORVESSA_TREE
// names it, else the "Corvessa" folder beside the benchmark's own build folder.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>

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
#include "core/zoom.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "platform/gl_window.h"
#include "render/aircraft_pass.h"
#include "scenery/draw/draw_settings.h"
#include "shell/macibm_init.h"
#include "shell/menu_commands.h"
#include "shell/tman.h"
#include "shell/xcam.h"

namespace {

// These two live at namespace scope because load_trainers hands out their addresses in the
// settings records, and the addresses must stay valid while the passes run.
int g_ap_battery = 1;
int g_ap_num_acf = ACF_SLOTS;

// Where the ten trainers stand (x, y, z in metres; the eye at (0, 10, 30) looking north).
const float kApPlaces[ACF_SLOTS][3] = {
    {0, 0, 0},         {-60, 20, -150},  {80, 40, -300},   {-120, 0, -420},
    {150, 60, -480},   {300, 200, -3200}, {-500, 300, -3600}, {800, 150, -4200},
    {-900, 400, -5000}, {0, 500, -6000}};

void view() {
  glViewport(0, 0, 1024, 768);
  // Half-widths 0.5 and 0.375 at near distance 1 give the 4:3 shape of the 1024 x 768 viewport,
  // and a horizontal half-angle of atan(0.5), about 26.6 degrees.
  xcam.SetupFrustum(-0.5, 0.5, -0.375, 0.375, 1.0, 20000.0);
  xcam.Identity();
  // The world moves by the negated eye position, so these numbers must stay the opposite of
  // ren.view_xyz below.
  xcam.Translate(0.0, -10.0, -30.0);
  xcam.LoadPerspective();
  xcam.LoadModelView();
  ren.view_xyz[0] = 0.0f, ren.view_xyz[1] = 10.0f, ren.view_xyz[2] = 30.0f;
  ren.final_psi = 0.0f, ren.final_the = 0.0f;
  // glClear obeys the depth mask: with depth writes left off by earlier drawing, the depth buffer
  // would keep its old contents.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BM_aircraft_pass(benchmark::State& state) {
  view();
  BENCH_gl_timed(state, BENCH_plane_fill(), [] { plot_airplanes(); });
}
BENCHMARK(BM_aircraft_pass)->Unit(benchmark::kMicrosecond);

// The paths come first because app_path is read below to build the aircraft's path, and all flight
// slots are cleared before any is filled. The first aircraft that fails to load ends the work with
// false, before any settings are bound.
bool load_trainers(const std::string& tree) {
  APP_set_paths(tree);
  ACF_install_hooks();
  LOAD_reset_settings();
  for (int s = 0; s < ACF_SLOTS; ++s) clear_flt(s);
  const std::string path = app_path + ACF_DEFAULT_AIRCRAFT;
  for (int p = 0; p < ACF_SLOTS; ++p) {
    std::memset(veh[p].path, 0, sizeof(veh[p].path));
    C_to_C(path.c_str(), veh[p].path, sizeof(veh[p].path));
    if (load_plane(p, 0) != 1) return false;
    flt_struct& f = flt[p];
    // Engine e takes its position from part e, so the first num_engines entries of the part array
    // are read as the engines.
    for (int e = 0; e < veh[p].num_engines; ++e) {
      const veh_part_struct& m = veh[p].part[static_cast<size_t>(e)];
      flt_engn_struct& fe = f.engn[static_cast<size_t>(e)];
      fe.XYZ[0] = m.part_x, fe.XYZ[1] = m.part_y, fe.XYZ[2] = m.part_z;
      fe.tacrad_PROP = 200.0f;
      fe.bat_volt = 1.0f;
    }
    f.gear_handle = 1;
    for (veh_gear_struct& g : veh[p].gear) g.dep_rat = 1.0f;
    update_def_angles(p);
    f.dob_x = kApPlaces[p][0], f.dob_y = kApPlaces[p][1], f.dob_z = kApPlaces[p][2];
    f.psi = f.the = f.phi = 0.0f;
    // Works from the attitude just set to zero; a change to psi, the or phi has to stay above this
    // call.
    set_attitude_trig(f, con.degtorad);
    veh[p].has_navlites = veh[p].has_fuserb1 = veh[p].has_taillite = 1;
    f.nav_lite = f.bea_lite = f.str_lite = 1;
  }
  fm_settings_struct s;
  s.battery = &g_ap_battery;
  FM_bind_settings(s);
  draw_settings_struct d;
  d.num_acf = &g_ap_num_acf;
  DRAW_bind_settings(d);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Clearing comes first, so that it can't wipe the units, view and zoom values set further down.
  MACIBM_clear_records();
  if (!BENCH_open_scene(argv[0])) return 1;
  CON_set_units(con);
  BENCH_scene_lighting();
  ren.view_type_act = MENU_CMD_VIEW_CHASE;
  ren.wpn_to_track = -1;
  zoom.Pact_zoom = zoom.Preq_zoom = 1.0f;
  const std::string tree = BENCH_tree_folder(argv[0]);
  // An empty tree name short-circuits the load, and both cases end in the same message. The scene
  // is already open by now, so this exit closes it too.
  if (tree.empty() || !load_trainers(tree)) {
    std::fprintf(stderr, "%s: the trainers did not load: build the default tree first\n", argv[0]);
    PLAT_gl_close();
    return 1;
  }
  // Texture loading needs the GL context, so it comes after the scene is opened.
  tman.load_texture(0, -100, 318, -110, "world:lites:lights.png");
  tman.load_texture(0, -100, 312, -110, "world:chute.png");
  // The result is held so that the window can be closed before the program returns it.
  const int rc = BENCH_run(argc, argv);
  PLAT_gl_close();
  return rc;
}
