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
//
// The real scenes (BM_world_frame_real/...): the frame a user gets, from the simulator's own
// WinMain on a copy of the generated tree (its tiles, objects, roads, forests, the airport, the
// trainer, traffic and ships as the default start places them), 1024 x 768, the real clock,
// frames unpaced. Each case runs in a fresh process (this program run again with
// --real-scene): after the first flying frame the case's place, view and weather are set (as the
// golden-image test sets them, tests/support/real_scene.h), the loads it causes settle, then 300
// frames are timed, each from one frame's input to the next (the swap included): wall time and
// the main thread's processor time. The benchmark's time is the median frame; the counters give
// the medians (wall_med_ms, cpu_med_ms) and the longest frame (wall_max_ms). Ceiling 16.7 ms a
// frame, aim 8 ms. The cockpit case counts only when the panel was drawn with every art layer its
// slots need, as a user sees it.
// Every drawing case is judged against its fill floor (floor_ms, ratio, ceiling_ms, meets; see
// bench/support): the window's pixels filled once as the world's ground is textured (mipmapped,
// the driver's largest anisotropy), measured in the same run and window after the timed frames,
// what the rasteriser spends before any geometry or overdraw.
// The starts (BM_world_frame_start/...): every start a user can pick from the Location menu (the
// first local airport's ramp, runway and approaches, the first VOR and NDB, Mars) and from its
// Special Starts, chosen through the program's own menu handler once the default start flies,
// its notice answered; then timed as the real scenes are, 300 frames once settled, the median,
// the longest frame and the fill floor.
// BM_world_frame_flight flies the trainer on its autopilot for ten simulated minutes south from
// 1,500 m over KSBD across the 34 N tile boundary and times every frame: longest_ms is the longest
// frame that showed no progress line (ceiling 50 ms), over_50ms how many such frames passed it,
// progress_frames the frames that showed one, end_lat where the flight ended.
// CORVESSA_BENCH_SMOKE shortens every run to a few seconds.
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
// The real scenes: the simulator's own start in a child process.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "core/alert.h"
#include "core/program.h"
#include "io/version_check.h"
#include "platform/plat_test_seams.h"
#include "scenery/draw/terrain_hooks.h"
#include "shell/showinit.h"
#include "tests/support/real_scene.h"

namespace {

std::string g_tree;

// Every drawing case covers the whole window: its floor is the window filled once as the world's
// ground is textured (mipmapped, the driver's largest anisotropy), the median of this many fills.
constexpr int kFloorFills = 31;

double world_floor_ms() {
  return BENCH_fill_floor_ms(BENCH_window_region(), BENCH_ground_fill(1024), kFloorFills);
}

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
  BENCH_restart_drawing();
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
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    WORLD_scene_all_cases();
    glFinish();  // the software rasteriser's work belongs to the frame
  }
  const double wall = BENCH_wall_ms_since(state, t0);
  BENCH_count_layers(state, [] { WORLD_scene_all_cases(); }, 1024L * 768L);
  BENCH_judge(state, wall, world_floor_ms(), 1024L * 768L);
  // The anisotropy the floor filtered with: the driver's largest, 1 where it has none.
  state.counters["anisotropy"] = BENCH_ground_fill(1024).anisotropy;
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
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    WORLD_scene_all_cases();
    glFinish();
  }
  const double wall = BENCH_wall_ms_since(state, t0);
  BENCH_count_layers(state, [] { WORLD_scene_all_cases(); }, 1024L * 768L);
  BENCH_judge(state, wall, world_floor_ms(), 1024L * 768L);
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
  const auto t0 = std::chrono::steady_clock::now();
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
  // The wall time a frame, the panel pass timed apart left out, as the benchmark's own time.
  const double each_panel_ms = panel_ms / static_cast<double>(state.iterations());
  const double wall = BENCH_wall_ms_since(state, t0) - each_panel_ms;
  state.counters["panel_ms"] = each_panel_ms;
  BENCH_judge(state, wall, world_floor_ms(), 1024L * 768L);
  RENDER_reset_hooks();
  PANEL_reset_hooks();
}

void BM_world_frame_cockpit_flat(benchmark::State& state) { run_cockpit_frames(state, 0.0f); }
BENCHMARK(BM_world_frame_cockpit_flat)->Unit(benchmark::kMillisecond);

void BM_world_frame_cockpit_3d(benchmark::State& state) { run_cockpit_frames(state, 10.0f); }
BENCHMARK(BM_world_frame_cockpit_3d)->Unit(benchmark::kMillisecond);

// ---- the real scenes ------------------------------------------------------------------------------

namespace fs = std::filesystem;

struct rs_frame_struct {
  double wall_ms, cpu_ms;
  int progress;  // a progress line was shown in this frame
};

// The child's state: which case, the pipe, the phase and the frames timed so far.
struct rs_child_struct {
  real_scene_case which = real_scene_case::runway;
  int pipe_fd = -1;
  bool smoke = false;
  bool aniso_1 = false;
  int phase = 0;  // 0 waiting to fly, 1 settling, 2 timing
  int frames = 0, settled = 0, lines = 0;
  float last_totl = -1.0f, flight_start = 0.0f;
  std::chrono::steady_clock::time_point wall;
  double cpu = 0.0;
  std::vector<rs_frame_struct> timed;
  std::string alert;  // the last alert shown after the start flew
  alert_display_fn shell_alert = nullptr;
};
rs_child_struct g_rs;

// The starts a user can pick, each chosen through the program's own menu handler once the
// default start flies: the Location menu's entries for the first local airport and navaids, and
// every special start. A case's `which` is kRsStartBase + its row.
struct rs_start_struct {
  const char* name;
  int command;
};
constexpr rs_start_struct kRsStarts[] = {
    {"ramp", MENU_CMD_START_RAMP_FIRST},
    {"runway", MENU_CMD_START_RUNWAY_FIRST},
    {"vfr_approach", MENU_CMD_START_VFR_FIRST},
    {"ifr_approach", MENU_CMD_START_IFR_FIRST},
    {"over_vor", MENU_CMD_START_VOR_FIRST},
    {"over_ndb", MENU_CMD_START_NDB_FIRST},
    {"grass_runway", MENU_CMD_START_GRASS},
    {"dirt_runway", MENU_CMD_START_DIRT},
    {"gravel_runway", MENU_CMD_START_GRAVEL},
    {"helipad", MENU_CMD_START_HELIPAD},
    {"on_the_water", MENU_CMD_START_WATER},
    {"aero_tow", MENU_CMD_START_AERO_TOW},
    {"winch", MENU_CMD_START_WINCH},
    {"drop", MENU_CMD_START_DROP},
    {"formation", MENU_CMD_START_FORMATION},
    {"tanker_air_force", MENU_CMD_START_TANKER_AIR_FORCE},
    {"tanker_navy", MENU_CMD_START_TANKER_NAVY},
    {"carrier_catapult", MENU_CMD_START_CATAPULT},
    {"carrier_approach", MENU_CMD_START_CARRIER},
    {"frigate_approach", MENU_CMD_START_FRIGATE},
    {"oil_rig_approach", MENU_CMD_START_OIL_RIG},
    {"platform_approach", MENU_CMD_START_PLATFORM},
    {"forest_fire", MENU_CMD_START_FIRE},
    {"shuttle_reentry", MENU_CMD_START_SHUTTLE_REENTRY},
    {"shuttle_glide", MENU_CMD_START_SHUTTLE_GLIDE},
    {"shuttle_high_key", MENU_CMD_START_SHUTTLE_TURN},
    {"shuttle_final", MENU_CMD_START_SHUTTLE_FINAL},
    {"mars", MENU_CMD_MARS},
};
constexpr int kRsStartBase = 100;
constexpr int kRsStartCount = static_cast<int>(sizeof kRsStarts / sizeof kRsStarts[0]);

// The start row of a case, or null for the set scenes.
const rs_start_struct* rs_start_of(int which) {
  const int k = which - kRsStartBase;
  return k >= 0 && k < kRsStartCount ? &kRsStarts[k] : nullptr;
}

// An alert during a case is noted for the report, then shown as the shell shows it.
void rs_alert_display(const alert_report_struct& report) {
  g_rs.alert.clear();
  for (const std::string& l : report.lines)
    if (!l.empty()) g_rs.alert += (g_rs.alert.empty() ? "" : " / ") + l;
  g_rs.alert += " (" + report.file + ":" + std::to_string(report.line) + ")";
  // A start's notice is read and gone: its box would stand over the frames timed.
  if (rs_start_of(static_cast<int>(g_rs.which))) return;
  if (g_rs.shell_alert) g_rs.shell_alert(report);
}

double rs_thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// CORVESSA_BENCH_PHASES: the drawing hooks' phases split the frame into stretches, each ended by a
// glFinish so the rasteriser's work lands in the stretch that asked for it; the child prints each
// stretch's mean over the timed frames (the finishes make the frames themselves slower), with the
// fragments the stretch shaded, those that passed the depth test and the primitives it sent to
// clipping, from the driver's queries where it keeps them.
constexpr GLenum kRsQueryTargets[3] = {0x82F4,   // fragment shader invocations
                                       0x8914,   // samples passed
                                       0x82F6};  // clipping input primitives
struct rs_stretch_struct {
  double ms = 0.0;
  unsigned long long counts[3] = {};
};
struct rs_phases_struct {
  bool on = false;
  int last = -1;
  std::chrono::steady_clock::time_point t;
  std::map<std::pair<int, int>, rs_stretch_struct> stretches;
  int (*render_hook)(int) = nullptr;
  int (*terrain_hook)(int) = nullptr;
  GLuint queries[3] = {};
  bool counting = false;
  void (*gen)(GLsizei, GLuint*) = nullptr;
  void (*begin)(GLenum, GLuint) = nullptr;
  void (*end)(GLenum) = nullptr;
  void (*get)(GLuint, GLenum, unsigned long long*) = nullptr;
};
rs_phases_struct g_rs_phases;

void rs_phase_mark(int phase) {
  rs_phases_struct& p = g_rs_phases;
  unsigned long long counts[3] = {};
  if (p.counting) {
    for (int q = 0; q < 3; ++q) p.end(kRsQueryTargets[q]);
    for (int q = 0; q < 3; ++q) p.get(p.queries[q], 0x8866 /* GL_QUERY_RESULT */, &counts[q]);
  }
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  if (g_rs.phase == 2 && p.last != -1) {
    rs_stretch_struct& s = p.stretches[{p.last, phase}];
    s.ms += std::chrono::duration<double, std::milli>(now - p.t).count();
    for (int q = 0; q < 3; ++q) s.counts[q] += counts[q];
  }
  p.counting = p.begin != nullptr && p.queries[0] != 0;
  if (p.counting)
    for (int q = 0; q < 3; ++q) p.begin(kRsQueryTargets[q], p.queries[q]);
  p.last = phase;
  p.t = now;
}
int rs_render_phase(int phase) {
  rs_phase_mark(phase);
  return g_rs_phases.render_hook ? g_rs_phases.render_hook(phase) : 1;
}
int rs_terrain_phase(int phase) {
  rs_phase_mark(phase);
  return g_rs_phases.terrain_hook ? g_rs_phases.terrain_hook(phase) : 1;
}
void rs_phases_install() {
  rs_phases_struct& p = g_rs_phases;
  p.on = std::getenv("CORVESSA_BENCH_PHASES") != nullptr;
  if (!p.on) return;
  render_hooks_struct r = RENDER_hooks();
  terrain_hooks_struct t = TERRAIN_hooks();
  p.render_hook = r.drawing_hook;
  p.terrain_hook = t.drawing_hook;
  r.drawing_hook = rs_render_phase;
  t.drawing_hook = rs_terrain_phase;
  RENDER_set_hooks(r);
  TERRAIN_set_hooks(t);
  p.gen = reinterpret_cast<void (*)(GLsizei, GLuint*)>(PLAT_gl_proc("glGenQueries"));
  p.begin = reinterpret_cast<void (*)(GLenum, GLuint)>(PLAT_gl_proc("glBeginQuery"));
  p.end = reinterpret_cast<void (*)(GLenum)>(PLAT_gl_proc("glEndQuery"));
  p.get = reinterpret_cast<void (*)(GLuint, GLenum, unsigned long long*)>(
      PLAT_gl_proc("glGetQueryObjectui64v"));
  if (p.gen && p.begin && p.end && p.get) p.gen(3, p.queries);
}
void rs_phases_print() {
  if (!g_rs_phases.on || g_rs.timed.empty()) return;
  const double n = static_cast<double>(g_rs.timed.size());
  std::fprintf(stderr,
               "drawing phase stretches, means a frame (-1: the frame's start):\n"
               "  from -> to        ms   fragments      passed  primitives\n");
  for (const auto& [k, s] : g_rs_phases.stretches)
    std::fprintf(stderr, "  %3d -> %3d  %8.3f  %10.0f  %10.0f  %10.0f\n", k.first, k.second,
                 s.ms / n, static_cast<double>(s.counts[0]) / n,
                 static_cast<double>(s.counts[1]) / n, static_cast<double>(s.counts[2]) / n);
}

// The panel's art layers the trainer's slots need, and how many of them are not in the texture
// manager: a panel drawn without its art is not the panel a user sees.
void rs_panel_art(int* needed, int* missing) {
  *needed = *missing = 0;
  for (int n = 0; n < ACF_PANEL_INS; ++n) {
    const int type = veh[0].ins_type[n];
    if (type < 0) continue;
    for (int L = 0; L < 4; ++L) {
      if (INS_art(type).layer[L].kind == ART_NONE) continue;
      ++*needed;
      const size_t ref = static_cast<size_t>(INS_layer_ref(L, n));
      if (ref >= tman.ref_dat.size() || tman.ref_dat[ref].tex_vram <= 0) ++*missing;
    }
  }
}

[[noreturn]] void rs_finish(int code) {
  rs_phases_print();
  std::string text;
  char line[200];
  // The floor under the frames just timed: the window's pixels filled once, in the same window.
  const double floor_ms = g_rs.timed.empty() ? 0.0 : world_floor_ms();
  int art_needed = 0, art_missing = 0;
  rs_panel_art(&art_needed, &art_missing);
  // What the timed frames showed, for the parent to check: the window, pause and view, and where
  // the trainer was; the fill floor and the panel's art.
  std::snprintf(line, sizeof line, "# %d %d %d %.4f %.4f %.1f %.4f %d %d\n", mnw.top_win,
                mnw.paused, ren.view_type_act, flt[0].dob_lat, flt[0].dob_lon, flt[0].dob_ele,
                floor_ms, art_needed, art_missing);
  text += line;
  for (char& c : g_rs.alert)
    if (c == '\n') c = ' ';
  text += "! " + g_rs.alert + "\n";
  for (const rs_frame_struct& f : g_rs.timed) {
    std::snprintf(line, sizeof line, "%.4f %.4f %d\n", f.wall_ms, f.cpu_ms, f.progress);
    text += line;
  }
  const char* p = text.data();
  for (size_t left = text.size(); left > 0;) {
    const ssize_t n = write(g_rs.pipe_fd, p, left);
    if (n <= 0) std::_Exit(2);
    p += n;
    left -= static_cast<size_t>(n);
  }
  std::_Exit(code);
}

// Called as each frame's input starts, just after the frame before was swapped; from the case's
// set-up on, the scene is held as the case's (REAL_SCENE_hold).
void rs_frame_hook() {
  // A window's swap returns once the rasteriser has drawn the frame; the offscreen driver's swap
  // presents nothing and waits for nothing. Unfinished, the frames would pile up in the driver:
  // each would time the program's own work only, and the drawing of dozens of them would land in
  // whichever later frame had to wait for it. Finished here, each frame holds its own drawing,
  // as a user's does.
  glFinish();
  if (g_rs.phase > 0) REAL_SCENE_hold();
  // CORVESSA_BENCH_ANISOTROPY_1: every texture filtered with anisotropy 1 at most, the measure
  // the anisotropic filter's share is judged against.
  if (g_rs.aniso_1) tman.cap_anisotropy(1.0f);
  const auto now = std::chrono::steady_clock::now();
  const double cpu = rs_thread_cpu_ms();
  const int lines = MACIBM_showinit_count();
  const bool line_shown = lines != g_rs.lines;
  g_rs.lines = lines;
  if (++g_rs.frames > 200000) rs_finish(4);
  if (g_rs.phase == 0) {
    const bool flew = g_rs.last_totl >= 0.0f && mnw.totl_time != g_rs.last_totl;
    g_rs.last_totl = mnw.totl_time;
    if (!flew || mnw.top_win != 0 || mnw.paused) return;
    g_rs.shell_alert = MACIBM_set_alert_display(rs_alert_display);
    if (const rs_start_struct* start = rs_start_of(static_cast<int>(g_rs.which)))
      APP_handlemenu(start->command);
    else
      REAL_SCENE_set(g_rs.which);
    rs_phases_install();
    g_rs.phase = 1;
    g_rs.settled = 0;
  } else if (g_rs.phase == 1) {
    // The loads the case caused, the cloud field's first build and the textures' first uses
    // settle: 60 frames without a progress line after at least 120 (CI's smoke run: 20 after 60).
    g_rs.settled = line_shown ? 0 : g_rs.settled + 1;
    if (g_rs.frames < (g_rs.smoke ? 60 : 120) || g_rs.settled < (g_rs.smoke ? 20 : 60)) return;
    g_rs.phase = 2;
    g_rs.flight_start = mnw.totl_time;
  } else {
    if (g_rs_phases.on) rs_phase_mark(-1);
    g_rs.timed.push_back({std::chrono::duration<double, std::milli>(now - g_rs.wall).count(),
                          cpu - g_rs.cpu, line_shown ? 1 : 0});
    if (g_rs.which == real_scene_case::flight) {
      if (mnw.totl_time - g_rs.flight_start >= (g_rs.smoke ? 10.0f : 600.0f)) rs_finish(0);
    } else if (static_cast<int>(g_rs.timed.size()) >= (g_rs.smoke ? 20 : 300)) {
      rs_finish(0);
    }
  }
  g_rs.wall = std::chrono::steady_clock::now();
  g_rs.cpu = rs_thread_cpu_ms();
}

// The child: the simulator on the tree copy, the frame hook timing the case.
int rs_child(int which, int pipe_fd, const std::string& tree) {
  g_rs.which = static_cast<real_scene_case>(which);
  g_rs.pipe_fd = pipe_fd;
  g_rs.smoke = std::getenv("CORVESSA_BENCH_SMOKE") != nullptr;
  g_rs.aniso_1 = std::getenv("CORVESSA_BENCH_ANISOTROPY_1") != nullptr;
  app_program = PROG_AVIORNA;
  PLAT_set_app_folder_override(tree);
  PLAT_set_frame_hook(rs_frame_hook);
  version_check_set_server("127.0.0.1", 1);  // nothing listens there: refused at once
  WinMain(nullptr, nullptr, nullptr, 1);
  return 3;  // the program ended before the case was timed
}

std::string g_self;       // this program, run again for each case
std::string g_rs_tree;    // the copy the runs use, made on first use

// One copy of the generated tree, which the runs may write into, with a stored resolution and
// language so no run stops at the chooser.
bool rs_tree_copy() {
  if (!g_rs_tree.empty()) return true;
  g_rs_tree =
      (fs::temp_directory_path() / ("bench_world_frame_" + std::to_string(getpid()))).string() + "/";
  std::error_code ec;
  fs::remove_all(g_rs_tree, ec);
  fs::copy(g_tree, g_rs_tree, fs::copy_options::recursive, ec);
  if (ec) return false;
  char line[64];
  std::snprintf(line, sizeof line, "%6d%6d%6d%6d%6d%6d%12.6f%12.6f", 1024, 768, 32, 0, 0, 1, 0.02,
                0.02);
  std::ofstream(g_rs_tree + "Resources/Preferences/Corvessa 8 Resolution.prf")
      << "I\n804 version\n" << line;
  return true;
}

double rs_median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs the case in a fresh process and reads its frames back.
bool rs_run_child(real_scene_case which, std::vector<rs_frame_struct>& out, std::string& why,
                  double& end_lat, double& floor_ms) {
  if (g_tree.empty()) return why = "the real scenes need the generated tree", false;
  if (!rs_tree_copy()) return why = "the generated tree could not be copied", false;
  int fds[2];
  if (pipe(fds) != 0) return why = "no pipe", false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string w = std::to_string(static_cast<int>(which)), fd = std::to_string(fds[1]);
    execl(g_self.c_str(), g_self.c_str(), "--real-scene", w.c_str(), fd.c_str(), g_rs_tree.c_str(),
          static_cast<char*>(nullptr));
    std::_Exit(5);
  }
  close(fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return why = "the simulator did not reach the case's frames (exit " +
                 std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")",
           false;
  std::istringstream in(text);
  std::string hash;
  int top_win = -2, paused = -1, view = -1;
  double lat = 0.0, lon = 0.0, ele = 0.0;
  int art_needed = 0, art_missing = -1;
  in >> hash >> top_win >> paused >> view >> lat >> lon >> ele >> floor_ms >> art_needed >>
      art_missing;
  std::string alert;
  std::getline(in, alert);
  std::getline(in, alert);
  alert = alert.size() > 2 ? alert.substr(2) : "";
  end_lat = lat;
  rs_frame_struct f{};
  while (in >> f.wall_ms >> f.cpu_ms >> f.progress) out.push_back(f);
  if (out.empty()) return why = "no frame was timed", false;
  // The frames count only when they showed the case: the main view, unpaused, the case's view,
  // the trainer still in the air where it was put (a crash or a window would time another screen).
  // A start is where the program put it, in the view it chose; the set scenes are checked.
  const bool start = rs_start_of(static_cast<int>(which)) != nullptr;
  const int want_view = start ? view : REAL_SCENE_view(which);
  const bool aloft = start || which == real_scene_case::runway || ele > 250.0;
  if (hash != "#" || top_win != 0 || paused != 0 || view != want_view || !aloft) {
    char state[160];
    std::snprintf(state, sizeof state,
                  "the timed frames did not show the case: window %d, paused %d, view %d, "
                  "trainer at %.4f %.4f, %.0f m",
                  top_win, paused, view, lat, lon, ele);
    why = state;
    if (!alert.empty()) why += "; alert: " + alert;
    return false;
  }
  // The forward view shows the panel: every art layer its slots need is loaded.
  if (view == MENU_CMD_VIEW_FORWARD && (art_needed == 0 || art_missing != 0)) {
    why = "the panel was drawn without its art: " + std::to_string(art_missing) + " of " +
          std::to_string(art_needed) + " layers not loaded";
    return false;
  }
  return true;
}

void BM_world_frame_real(benchmark::State& state, real_scene_case which) {
  std::vector<rs_frame_struct> frames;
  std::string why;
  double end_lat = 0.0, floor_ms = 0.0;
  if (!rs_run_child(which, frames, why, end_lat, floor_ms))
    return state.SkipWithError(why.c_str());
  std::vector<double> wall, cpu;
  double longest = 0.0, longest_cpu = 0.0;
  int lines = 0, over = 0;
  for (const rs_frame_struct& f : frames) {
    wall.push_back(f.wall_ms);
    cpu.push_back(f.cpu_ms);
    if (f.progress) {
      ++lines;
    } else {
      longest = std::max(longest, f.wall_ms);
      longest_cpu = std::max(longest_cpu, f.cpu_ms);
      if (f.wall_ms > 50.0) ++over;
    }
  }
  const double median = rs_median(wall);
  for (auto _ : state) state.SetIterationTime(median / 1000.0);
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["wall_med_ms"] = rs_median(wall);
  BENCH_judge(state, median, floor_ms, 1024L * 768L);
  state.counters["cpu_med_ms"] = rs_median(cpu);
  state.counters["wall_max_ms"] = *std::max_element(wall.begin(), wall.end());
  state.counters["longest_ms"] = longest;
  // A long frame whose main thread was short waited for the rasteriser or for a core.
  state.counters["longest_cpu_ms"] = longest_cpu;
  state.counters["progress_frames"] = lines;
  state.counters["over_50ms"] = over;  // frames without a progress line over the hitch ceiling
  // Where the trainer ended: the flight's end beyond 34 N shows the tile boundary crossed.
  state.counters["end_lat"] = end_lat;
}

void register_real_scenes() {
  std::vector<std::pair<std::string, real_scene_case>> rows;
  for (const real_scene_row_struct& r : REAL_SCENE_rows)
    rows.emplace_back(std::string("BM_world_frame_real/") + r.name, r.which);
  rows.emplace_back("BM_world_frame_flight", real_scene_case::flight);
  for (int k = 0; k < kRsStartCount; ++k)
    rows.emplace_back(std::string("BM_world_frame_start/") + kRsStarts[k].name,
                      static_cast<real_scene_case>(kRsStartBase + k));
  for (const auto& [name, which] : rows)
    benchmark::RegisterBenchmark(name.c_str(), [w = which](benchmark::State& s) {
      BM_world_frame_real(s, w);
    })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
  // Mesa's software rasteriser reads this when the context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  if (argc == 5 && std::strcmp(argv[1], "--real-scene") == 0)
    return rs_child(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
  g_tree = BENCH_tree_folder(argv[0]);
  g_self = fs::read_symlink("/proc/self/exe").string();
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("CORVESSA_NO_PACING", "1", 0);
  register_real_scenes();
  const int code = BENCH_run_with_gl(argc, argv);
  if (!g_rs_tree.empty()) {
    std::error_code ec;
    fs::remove_all(g_rs_tree, ec);
  }
  return code;
}
