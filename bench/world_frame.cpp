// One whole simulator frame through the frame spine (WORLD_scene_all_cases) at 1024 x 768: the
// camera and sky updates, the pass decisions, the sky strips, the celestial step, the phases and
// the panel copy into the 3-D cockpit's texture, with whatever passes have landed behind them.
// Later drawing (terrain, airports, aircraft, clouds, the overlay) grows the figure as it lands.
//
// Until the simulator's own start-up can run here, the frame starts from a fixture: the shell's
// GL start on a 1024 x 768 hidden window, a level camera at the ground looking along runway 06
// (heading 60) at noon, visibility 40 km, a 64 x 16 sky texture, the forward view with the head
// turned so the panel is drawn and copied for the 3-D panel. With the generated tree
// (CORVESSA_TREE, else the "Corvessa" folder beside the build folder) the sky update paints the
// dome and the light from the generated Earth tables and the star field is the generated
// catalogue: at noon (BM_world_frame) and at midnight under a new moon with the stars out
// (BM_world_frame_night); in the HUD-only view with a ten-slot HUD and a runway's approach hoops
// (BM_world_frame_hud).
// Needs a GL context: run headless with SDL_VIDEODRIVER=offscreen; Mesa's software rasteriser is
// held to two threads.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/tex_refs.h"
#include "core/ins_tables.h"
#include "core/skyc.h"
#include "core/zoom.h"
#include "panel/art_contract.h"
#include "panel/avionics/hud.h"
#include "platform/gl_window.h"
#include "render/render_hooks.h"
#include "render/sky_colors.h"
#include "render/star.h"
#include "render/world_scene.h"
#include "shell/menu_commands.h"
#include "shell/ogl_color.h"
#include "shell/ogl_start.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
// The cockpit cases: the generated trainer and the simulator's panel handlers.
#include <chrono>
#include <cstdio>
#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/ins_tables.h"
#include "core/records_reset.h"
#include "core/tex_refs.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/art_contract.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "render/render_hooks.h"
#include "shell/ogl_draw.h"
#include "sim/aviorna_app.h"
#include "sim/key_commands.h"

namespace {

std::string g_tree;

// KSBD's sky at local solar time `hours` on day 180 (a new moon), from the generated tables and
// catalogue; without the tree the update runs on no tables (a black sky) and no stars draw.
void world_sky(double hours) {
  if (g_tree.empty()) return;
  APP_set_paths(g_tree);
  CON_set_units(con);
  con.sl_r_met = 1.225f;
  env.planet = 0;
  SKYC_conditions_init();
  STAR_build();
  flt[0].dob_lat = 34.0954;
  flt[0].dob_lon = -117.2349;
  mnw.locl_date_jan1 = 180;
  mnw.locl_time = static_cast<float>(hours * 3600.0);
  mnw.zulu_time = static_cast<float>((hours + 117.2349 / 15.0) * 3600.0);
  ren.view_ele_agl = ren.view_ele_msl;
  atm.vis_rep = atm.vis_ground;
  atm.vis_frmult = 1.0f;
}

void world_fixture() {
  tman = tman_class();
  tex_hash.clear();
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  MACIBM_map_screen(1024, 768);
  OGL_set_fixed_colors();
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;

  // The sky texture and the 3-D cockpit's panel texture.
  scratch_dx = 64;
  scratch_dy = 16;
  for (int i = 0; i < 64 * 16; ++i) {
    scratch_array[i * 4 + 0] = static_cast<unsigned char>(100 + i / 64 * 8);
    scratch_array[i * 4 + 1] = 160;
    scratch_array[i * 4 + 2] = 230;
    scratch_array[i * 4 + 3] = 255;
  }
  tman.load_texture(1, LOAD_TEXTURE, 348, FILTER_RGBA, "scratch_array");
  scratch_dx = scratch_dy = 1024;
  std::memset(scratch_array, 0, 1024 * 1024 * 4);
  tman.load_texture(1, LOAD_TEXTURE, 341, FILTER_RGBA, "scratch_array-t_3D_cockpit_rgb");

  ren.current_alpha = 1.0f;
  ren.FOV = 60.0f;
  ren.final_psi = 60.0f;
  ren.cos_final_psi = std::cos(60.0f * 3.14159265f / 180.0f);
  ren.sin_final_psi = std::sin(60.0f * 3.14159265f / 180.0f);
  ren.view_ele_msl = 30.0f;
  ren.view_type_act = MENU_CMD_VIEW_FORWARD;
  ren.cockpit_psi = 10.0f;  // the head turned: the panel is copied for the 3-D panel
  ren.wpn_to_track = -1;
  ren.stars_are_vis = 1;
  ren.pan_brt = 0.75f;
  ren.draw_shadows = 1;
  con.planet_rad = 6378145.0f;
  con.mtrstonm = 1.0f / 1852.0f;
  atm.vis_sky = atm.vis_ground = 40000.0f;
  skyc.far_dis = 40000.0f;
  skyc.near_dis = 0.5f;
  skyc.view_sig_earth_rat = 1.0f;
  skyc.sig_rat_bot = 1.0f;
  skyc.fog_col[0] = 0.7f;
  skyc.fog_col[1] = 0.8f;
  skyc.fog_col[2] = 0.9f;
  for (int k = 0; k < 3; ++k) {
    skyc.lgt_amb[k] = 0.4f;
    skyc.lgt_dir[k] = 0.8f;
    skyc.sun_col[k] = 1.0f;
  }
  skyc.lgt_the_sun_mon_any[0] = skyc.lgt_the_sun_mon_any[2] = 60.0f;
  zoom.Pact_zoom = 1.0f;
  const float half = std::tan(30.0f * 3.14159265f / 180.0f);
  mnw.x1_rat = -half;
  mnw.x2_rat = half;
  mnw.x1_pix = mnw.y1_pix = 0.0f;
  mnw.x2_pix = 1024.0f;
  mnw.y2_pix = 768.0f;
  mnw.xy_scale = 1.0f;
  mnw.prd_FM = 1.0f / 60.0f;
}

void run_frames(benchmark::State& state, double hours) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  world_fixture();
  world_sky(hours);
  for (auto _ : state) {
    WORLD_scene_all_cases();
    glFinish();  // the software rasteriser's work belongs to the frame
  }
}

void BM_world_frame(benchmark::State& state) { run_frames(state, 12.0); }
BENCHMARK(BM_world_frame)->Unit(benchmark::kMillisecond);

void BM_world_frame_night(benchmark::State& state) { run_frames(state, 0.0); }
BENCHMARK(BM_world_frame_night)->Unit(benchmark::kMillisecond);

// The noon frame in the HUD-only view (1524) with a ten-slot HUD from the generated art bound as
// the simulator binds it, and the approach hoops of one runway ahead of the camera: the HUD's share
// of a whole frame.
void BM_world_frame_hud(benchmark::State& state) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  world_fixture();
  world_sky(12.0);
  if (g_tree.empty()) {
    state.SkipWithError("the HUD's art needs the generated tree");
    return;
  }
  APP_set_paths(g_tree);
  constexpr int kTypes[10] = {479, 480, 481, 482, 484, 487, 489, 491, 492, 498};
  clear_acf(0);
  for (int n = 0; n < ACF_PANEL_INS; ++n) veh[0].ins_type[n] = -1;
  for (int n = 0; n < 10; ++n) {
    veh[0].ins_type[n] = kTypes[n];
    veh[0].ins_x[n] = 412.0f + 25.0f * static_cast<float>(n % 9);
    veh[0].ins_y[n] = 560.0f;
    veh[0].ins_size[n] = 1.0f;
    for (int L = 0; L < 4; ++L)
      if (INS_art(kTypes[n]).layer[L].kind != ART_NONE)
        tman.load_texture(0, LOAD_TEXTURE, INS_layer_ref(L, n), FILTER_RGBA,
                          INS_layer_path(ins_path[kTypes[n]], L));
  }
  veh[0].HUD_ctr_x = 512.0f;
  for (float& y : veh[0].HUD_ctr_y) y = 560.0f;
  veh[0].HUD_del_x = 200.0f;
  veh[0].HUD_del_y = 150.0f;
  veh[0].has_HOOPS_HUD = 1;
  // Runway 06 from the camera's feet, 3 km long: both ends near, one runway's hoops drawn.
  vec_apt.assign(1, vec_apt_struct{});
  vec_apt[0].apt_type = 1;
  vec_rwy_struct r{};
  r.psi_true = 60.0f;
  r.num_str[0] = '0';
  vec_apt[0].rwy = {r};
  vec_rwy_geo.assign(1, vec_rwy_geo_struct{});
  for (float d : {200.0f, 3200.0f}) {
    vec_rwy_pol_struct p{};
    const float sx = std::sin(60.0f * 3.14159265f / 180.0f);
    const float cz = std::cos(60.0f * 3.14159265f / 180.0f);
    p.xyz[0][0] = d * sx - 22.5f * cz;
    p.xyz[0][2] = -d * cz - 22.5f * sx;
    p.xyz[1][0] = d * sx + 22.5f * cz;
    p.xyz[1][2] = -d * cz + 22.5f * sx;
    vec_rwy_geo[0].vec_rwy_pol.push_back(p);
  }
  apt_lcl_to_wrl[0] = 0;
  apt_lcl_max = 0;
  render_hooks_struct h;
  h.hud_reg_plot = HUD_reg_plot;
  h.hud_hoops_plot = HUD_HOOPS_plot;
  RENDER_set_hooks(h);
  ren.view_type_act = MENU_CMD_VIEW_HUD;
  ren.hud_brt = 0.75f;
  for (auto _ : state) {
    WORLD_scene_all_cases();
    glFinish();
  }
  RENDER_reset_hooks();
  apt_lcl_max = -1;
}
BENCHMARK(BM_world_frame_hud)->Unit(benchmark::kMillisecond);

// ---- the cockpit cases ---------------------------------------------------------------------------
// The generated trainer's whole panel with the simulator's handlers, in the noon frame: flat in the
// forward view (view 1500 over the scene, `BM_world_frame_cockpit_flat`) and with the head turned
// ten degrees (drawn into the back buffer and copied for the 3-D cockpit,
// `BM_world_frame_cockpit_3d`). `panel_ms` is the panel pass alone, timed the same way.

bool cockpit_fixture(float head_deg) {
  if (g_tree.empty()) return false;
  APP_set_paths(g_tree);
  clear_acf(0);
  clear_flt(0);
  ACF_set_post_read_policy({0, 0, 0, 0});
  const std::string file = app_path + ACF_DEFAULT_AIRCRAFT;
  std::snprintf(veh[0].path, sizeof veh[0].path, "%s", file.c_str());
  std::snprintf(veh[0].name, sizeof veh[0].name, "%s", "Trainer.acf");
  const int read = IO_acf(0, 0, 1);
  ACF_reset_post_read_policy();
  if (read != 1) return false;
  for (int n = 0; n < ACF_PANEL_INS && veh[0].ins_type[n] >= 0; ++n)
    for (int L = 0; L < 4; ++L) {
      const int type = veh[0].ins_type[n];
      if (INS_art(type).layer[L].kind == ART_NONE) continue;
      if (!tman.load_texture(0, LOAD_TEXTURE, INS_layer_ref(L, n), FILTER_RGBA,
                             INS_layer_path(ins_path[type], L)))
        return false;
    }
  AVIORNA_bind_panel_hooks();
  render_hooks_struct hooks = RENDER_hooks();
  hooks.update_panel = APP_update_panel;
  RENDER_set_hooks(hooks);
  for (int n = 0; n < KEY_COMMANDS; ++n) mnw.key[n] = KEY_DEFAULT_MAP[n].key;
  const fm_settings_struct& s = FM_settings();
  *s.battery = *s.avionics = 1;
  s.generator[0] = 1;
  flt[0].engn[0].bat_volt = 1.0f;
  flt[0].engn[0].tacrad_ENGN = flt[0].engn[0].tacrad_PROP = 2300.0f * 2.0f * 3.14159265f / 60.0f;
  for (float& v : flt[0].ind_v_kts) v = 90.0f;
  for (float& h : flt[0].ind_h_ft) h = 1250.0f;
  for (float& psi : flt[0].ind_psi_mag) psi = 60.0f;
  mnw.top_win = 0;
  mnw.menu_up = -1;
  ren.off_lat_deg = head_deg;
  ren.cockpit_psi = head_deg;
  return true;
}

void run_cockpit_frames(benchmark::State& state, float head_deg) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  world_fixture();
  world_sky(12.0);
  if (!cockpit_fixture(head_deg)) {
    state.SkipWithError("the trainer or its art did not load: build the default tree first");
    return;
  }
  double panel_ms = 0.0;
  for (auto _ : state) {
    mnw.real_time += 1.0f / 60.0f;
    WORLD_scene_all_cases();
    glFinish();
    state.PauseTiming();
    const auto t0 = std::chrono::steady_clock::now();
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    APP_update_panel();
    glFinish();
    panel_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.ResumeTiming();
  }
  state.counters["panel_ms"] = panel_ms / static_cast<double>(state.iterations());
  RENDER_reset_hooks();
  PANEL_reset_hooks();
}

void BM_world_frame_cockpit_flat(benchmark::State& state) { run_cockpit_frames(state, 0.0f); }
BENCHMARK(BM_world_frame_cockpit_flat)->Unit(benchmark::kMillisecond);

void BM_world_frame_cockpit_3d(benchmark::State& state) { run_cockpit_frames(state, 10.0f); }
BENCHMARK(BM_world_frame_cockpit_3d)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Mesa's software rasteriser reads this when the context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  g_tree = BENCH_tree_folder(argv[0]);
  return BENCH_run_with_gl(argc, argv);
}
