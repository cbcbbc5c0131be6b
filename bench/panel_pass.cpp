// The panel's core drawing at full load: 300 slots, each one frame of a two-frame layer placed on
// the pixel grid and one five-digit readout from its digit font, at 1024 x 768. `BM_panel_core`
// draws through GL (two rasteriser threads) in the batch scope the panel loop draws in;
// `BM_panel_core_straight` the same without the scope, each call at once;
// `BM_panel_core_recorded` through the panel recorder, the cost of the drawing code alone. Needs
// a GL context and the generated tree: run headless with SDL_VIDEODRIVER=offscreen
// (CORVESSA_TREE names another tree).
//
// `BM_engine_dials` draws eight engine dials with generated scales (two of each round family)
// and the trainer's airspeed through GL; `BM_engine_dials_recorded` the same through the recorder
// (`us_per_dial`); `BM_engine_scale_build` the scale builder alone for one tachometer.
//
// `BM_small_instruments` draws the trainer's clock, a round fuel gauge, the suction gauge and the
// digital thermometer, one of each radio altimeter and one of each small gauge (the square-gauge
// types aside) through GL; `BM_small_instruments_recorded` the same through the recorder
// (`us_per_instrument`), their share of a pass.
//
// `BM_flight_instruments` draws the trainer's six flight instruments (attitude, altimeter, turn
// coordinator, DG, vertical speed, CDI) with one ball and one globe through GL;
// `BM_flight_instruments_recorded` the same through the recorder (`us_per_instrument`).
//
// `BM_orbiter_displays` draws the Shuttle Orbiter's three displays (primary, approach map, entry)
// through GL, `BM_orbiter_displays_recorded` through the recorder.
//
// Beside them, the floors of the GL case on this rasteriser, each drawing the pass's pixels:
// `BM_panel_fill_floor` one quad of the pass's pixel count (the fill alone),
// `BM_panel_quads_in_two_draws` the pass's 600 quads in two draws of one texture each,
// `BM_panel_quads_per_draw` the same quads one draw each in the pass's order,
// `BM_panel_quads_per_texture` one draw and one texture each (600 textures). Every GL case reports
// `proc_cpu_us`, the processor time of the whole process (rasteriser threads included) per pass:
// on a busy machine the wall time is mostly waiting for cores.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/support/panel_bench.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "panel/altimeter.h"
#include "panel/art_contract.h"
#include "panel/attitude.h"
#include "panel/avionics/ecam.h"
#include "panel/avionics/efis_elements.h"
#include "panel/avionics/shuttle_displays.h"
#include "panel/clocks.h"
#include "panel/dg_cdi.h"
#include "panel/eng_scale.h"
#include "panel/engine_dials.h"
#include "panel/fuel_temp.h"
#include "panel/hsi.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_text.h"
#include "panel/radalt.h"
#include "panel/rmi_adf.h"
#include "panel/small_gauges.h"
#include "panel/turn_slip.h"
#include "panel/vsi.h"
#include "shell/ogl_setstate.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/panel/panel_recorder.h"
// The generated aircraft's whole panels.
#include <cstring>
#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/panel_loop.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "sim/key_commands.h"

namespace {

constexpr int kPpSlots = 300;
std::string pp_tree;

// Layer 0 of every slot a 32 x 32 button face taken as two frames, layer 3 the tail-number
// lettering taken as the digit font. False when an image is missing.
bool pp_fixture() {
  APP_set_paths(pp_tree);
  return BENCH_panel_fixture([] {
    const std::string strip = ins_path[1];
    const std::string font = INS_layer_path(ins_path[0], 3);
    for (int n = 0; n < kPpSlots; ++n) {
      if (!tman.load_texture(0, LOAD_TEXTURE, INS_layer_ref(0, n), FILTER_RGBA, strip))
        return false;
      if (!tman.load_texture(0, LOAD_TEXTURE, INS_layer_ref(3, n), FILTER_RGBA, font))
        return false;
    }
    return true;
  });
}

// The slots' fixture with units set and aircraft 0 cleared, for the instrument families.
bool pp_aircraft_fixture() {
  if (!pp_fixture()) return false;
  CON_set_units(con);
  clear_acf(0);
  clear_flt(0);
  return true;
}

// One pass over the slots, as the panel loop makes each current, drawn call by call.
void pp_pass_straight(float value) {
  for (int n = 0; n < kPpSlots; ++n) {
    BENCH_panel_slot(n, 306, {0, 3});
    mnw.win_x = 25.0f + 50.0f * static_cast<float>(n % 20);
    mnw.win_y = 25.0f + 50.0f * static_cast<float>(n / 20);
    plot_ins_overlay(0, 0, 0, n & 1, 2, 1, 0, 0);
    NUM_plot_readout(-20, -18, value + static_cast<float>(n), 5, 1, 1);
  }
}

double pp_process_us() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1.0e6 + static_cast<double>(t.tv_nsec) * 1.0e-3;
}

bool pp_open(benchmark::State& state) {
  return BENCH_panel_open(state, pp_fixture,
                          "an instrument image did not load: build the default tree first");
}

// Times `pass` through the panel recorder: the drawing code alone. Returns the process time per
// pass, microseconds.
template <class Pass>
double pp_recorded_loop(benchmark::State& state, Pass pass) {
  panel_recorder_class rec;
  float value = 0.0f;
  const double cpu0 = pp_process_us();
  for (auto _ : state) {
    rec.clear();
    pass(value);
    value += 0.1f;
  }
  return (pp_process_us() - cpu0) / static_cast<double>(state.iterations());
}

// Times `pass` through GL, finished each time (the rasteriser's work belongs to the pass), after
// three untimed passes: the first draws of a context build the rasteriser's shaders. Then judges
// it against the floor of the pixels one pass fills, filled blended from a texture of side
// `art_side` (the largest art it draws); a floor of its own (`art_side` 0) is not judged.
template <class Pass>
void pp_gl_loop(benchmark::State& state, Pass pass, int art_side = 256) {
  for (int n = 0; n < 3; ++n) {
    pass(0.0f);
    glFinish();
  }
  float value = 0.0f;
  const double cpu0 = pp_process_us();
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    pass(value);
    value += 0.1f;
    glFinish();
  }
  const double per_pass = (pp_process_us() - cpu0) / static_cast<double>(state.iterations());
  state.counters["proc_cpu_us"] = per_pass;
  if (art_side > 0) {
    const double wall = BENCH_wall_ms_since(state, t0);
    const bench_region_struct region = BENCH_panel_region([&] { pass(value); });
    BENCH_count_layers(state, [&] { pass(value); }, region.pixels());
    BENCH_judge(state, wall,
                BENCH_fill_floor_ms(region, BENCH_blended_fill(art_side), BENCH_FLOOR_FILLS),
                region.pixels());
  }
}

// A pass drawn in one batch scope, as the panel loop draws.
template <void (*Straight)(float)>
void pp_batched(float value) {
  panel_gl_batch_class batch;
  Straight(value);
}
constexpr auto pp_pass = pp_batched<pp_pass_straight>;

void BM_panel_core(benchmark::State& state) {
  if (!pp_open(state)) return;
  pp_gl_loop(state, pp_pass);
}
BENCHMARK(BM_panel_core)->Unit(benchmark::kMicrosecond);

void BM_panel_core_straight(benchmark::State& state) {
  if (!pp_open(state)) return;
  pp_gl_loop(state, pp_pass_straight);
}
BENCHMARK(BM_panel_core_straight)->Unit(benchmark::kMicrosecond);

// The floors. The pass's quads: the layer's 16 x 32 frame at each slot and the readout's six
// 26.5 x 12 cells as one 159 x 12 quad (the same pixels in fewer triangles).
constexpr float kPpFrameDx = 16.0f, kPpFrameDy = 32.0f, kPpReadDx = 159.0f, kPpReadDy = 12.0f;

void pp_quad(float x, float y, float dx, float dy) {
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(x, y);
  glTexCoord2f(0.0f, 0.5f);
  glVertex2f(x, y + dy);
  glTexCoord2f(0.5f, 0.5f);
  glVertex2f(x + dx, y + dy);
  glTexCoord2f(0.5f, 0.0f);
  glVertex2f(x + dx, y);
}

void pp_slot_quad(int n, int layer) {
  const float x = 25.0f + 50.0f * static_cast<float>(n % 20);
  const float y = 25.0f + 50.0f * static_cast<float>(n / 20);
  if (layer == 0)
    pp_quad(x - 8.0f, y - 16.0f, kPpFrameDx, kPpFrameDy);
  else
    pp_quad(x - 20.0f, y - 24.0f, kPpReadDx, kPpReadDy);
}

void BM_panel_fill_floor(benchmark::State& state) {
  if (!pp_open(state)) return;
  // 300 x (16 x 32 + 159 x 12) pixels as one quad 1024 wide.
  const float area = kPpFrameDx * kPpFrameDy + kPpReadDx * kPpReadDy;
  const float dy = static_cast<float>(kPpSlots) * area / 1024.0f;
  pp_gl_loop(state, [dy](float) {
    OGL_setstate(1, 1, 3, 5, 9, 11);
    tman.bind_ref(INS_layer_ref(3, 0), 0, 0);
    glBegin(GL_QUADS);
    pp_quad(0.0f, 0.0f, 1024.0f, dy);
    glEnd();
  }, 0);
}
BENCHMARK(BM_panel_fill_floor)->Unit(benchmark::kMicrosecond);

void BM_panel_quads_in_two_draws(benchmark::State& state) {
  if (!pp_open(state)) return;
  pp_gl_loop(state, [](float) {
    OGL_setstate(1, 1, 3, 5, 9, 11);
    for (int L : {0, 3}) {
      tman.bind_ref(INS_layer_ref(L, 0), 0, 0);
      glBegin(GL_QUADS);
      for (int n = 0; n < kPpSlots; ++n) pp_slot_quad(n, L);
      glEnd();
    }
  }, 0);
}
BENCHMARK(BM_panel_quads_in_two_draws)->Unit(benchmark::kMicrosecond);

// One draw per quad in the pass's order; `per_slot` binds each slot's own textures.
void pp_quads_per_draw(benchmark::State& state, bool per_slot) {
  if (!pp_open(state)) return;
  pp_gl_loop(state, [per_slot](float) {
    OGL_setstate(1, 1, 3, 5, 9, 11);
    for (int n = 0; n < kPpSlots; ++n)
      for (int L : {0, 3}) {
        tman.bind_ref(INS_layer_ref(L, per_slot ? n : 0), 0, 0);
        glBegin(GL_QUADS);
        pp_slot_quad(n, L);
        glEnd();
      }
  }, 0);
}
void BM_panel_quads_per_draw(benchmark::State& state) { pp_quads_per_draw(state, false); }
void BM_panel_quads_per_texture(benchmark::State& state) { pp_quads_per_draw(state, true); }
BENCHMARK(BM_panel_quads_per_draw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_panel_quads_per_texture)->Unit(benchmark::kMicrosecond);

void BM_panel_core_recorded(benchmark::State& state) {
  if (!pp_open(state)) return;
  pp_recorded_loop(state, pp_pass);
}
BENCHMARK(BM_panel_core_recorded)->Unit(benchmark::kMicrosecond);

// ---- engine and airspeed dials --------------------------------------------------------------
// Eight engine dials with generated scales, two of each round family (round, round with drums,
// ECAM round, ECAM pie), and the trainer's adaptive airspeed, each with its generated art and
// custom file, drawn as the panel loop makes each current.
constexpr int kEdTypes[9] = {296, 303, 307, 313, 329, 330, 341, 347, 499};

bool ed_fixture() {
  if (!pp_aircraft_fixture()) return false;
  veh_struct& v = veh[0];
  v.num_engines = 2;
  v.RSC_redline_ENGN = 2700.0f / con.rsctorpm;
  v.RSC_mingreen_ENGN = 2100.0f / con.rsctorpm;
  v.RSC_maxgreen_ENGN = 2700.0f / con.rsctorpm;
  v.max_ITT = 900.0f;
  v.SFC_max[0] = v.SFC_max[1] = 0.0001f;
  v.power_max = 120000.0f;
  v.asi_is_kts = 1;
  v.Vso_kts = 50, v.Vs_kts = 55, v.Vfe_kts = 100, v.Vno_kts = 130, v.Vne_kts = 180;
  nav.mode_ecam = 0;
  ren.view_bmp_avail[0] = 0;
  if (!BENCH_panel_load_art(kEdTypes, 9)) return false;
  for (int type : kEdTypes)
    for (int i = 0; i < INS_SPEC_FILES; ++i) {
      const ins_spec_file_struct& f = INS_spec_files()[i];
      if (f.kind == INS_SPEC_CUSTOM && f.index == type) init_cus_specs(type, f.sub_path, f.rows);
    }
  return true;
}

void ed_pass_straight(float value) {
  for (int n = 0; n < 9; ++n) {
    BENCH_panel_slot(n, kEdTypes[n]);
    ins_avio = ins_esys = ins_ac = 1;
    ins_emer01 = 0;
    const int en = n & 1;
    flt_engn_struct& e = flt[0].engn[static_cast<size_t>(en)];
    e.tacrad_ENGN = (1500.0f + 10.0f * value) / con.rsctorpm;
    e.ITT = 600.0f + value;
    e.N1 = 80.0f + 0.1f * value;
    e.FF_kgs = 0.01f;
    flt[0].ind_v_kts[0] = 90.0f + 0.1f * value;
    mnw.win_x = 140.0f + 250.0f * static_cast<float>(n % 4);
    mnw.win_y = 140.0f + 250.0f * static_cast<float>(n / 4);
    update_eng_asi(en, 0);
  }
}

constexpr auto ed_pass = pp_batched<ed_pass_straight>;

bool ed_open(benchmark::State& state) {
  return BENCH_panel_open(state, ed_fixture, "a dial's art did not load: build the default tree first");
}

// The nine dials through GL at 1024 x 768, in the panel loop's batch scope.
void BM_engine_dials(benchmark::State& state) {
  if (!ed_open(state)) return;
  pp_gl_loop(state, ed_pass);
}
BENCHMARK(BM_engine_dials)->Unit(benchmark::kMicrosecond);

// The same through the recorder: the drawing code alone, scale generation included, per dial.
void BM_engine_dials_recorded(benchmark::State& state) {
  if (!ed_open(state)) return;
  state.counters["us_per_dial"] = pp_recorded_loop(state, ed_pass) / 9.0;
}
BENCHMARK(BM_engine_dials_recorded)->Unit(benchmark::kMicrosecond);

// The scale builder alone: the piston tachometer's scale (0..3,240 rpm, 270 degrees, numbers on
// a 30-pixel circle).
void BM_engine_scale_build(benchmark::State& state) {
  const esc_dial_struct d{0.0f, 3240.0f, -135.0f, 135.0f, 30.0f, true, false, true, -1, 0};
  for (auto _ : state) {
    esc_scale_struct sc = ESC_build(d);
    benchmark::DoNotOptimize(sc.ticks.data());
  }
}
BENCHMARK(BM_engine_scale_build)->Unit(benchmark::kMicrosecond);

// ---- clocks, fuel, radio altimeters and small gauges ------------------------------------------
constexpr int kSiTypes[] = {166, 409, 624, 412, 543, 544, 545, 614, 615, 616, 617, 619,
                            620, 621, 623, 517, 518, 519, 642, 589, 591};
constexpr int kSiCount = static_cast<int>(sizeof kSiTypes / sizeof kSiTypes[0]);

bool si_fixture() {
  if (!pp_aircraft_fixture()) return false;
  veh_struct& v = veh[0];
  v.num_tanks = 2;
  v.m_fuel_tot = 318.0f;
  v.tank_rat[0] = v.tank_rat[1] = 0.5f;
  v.m_jettison = 100.0f;
  v.stall_warn_aoa = 15.0f;
  v.Vso_kts = 50.0f;
  flt[0].m_fuel[0] = flt[0].m_fuel[1] = 120.0f;
  flt[0].vacuum[0] = 0.9f;
  flt[0].m_jettison = 60.0f;
  flt[0].V_msc = 40.0f;
  flt[0].ind_v_kts[0] = 80.0f;
  nav.radalt_bug_ft = 200.0f;
  nav.dme_dist_nm[0] = 12.3f;
  nav.baro_setting_HG[0] = 29.92f;
  return BENCH_panel_load_art(kSiTypes, kSiCount);
}

void si_pass_straight(float value) {
  int fuel = 0;
  for (int n = 0; n < kSiCount; ++n) {
    const int type = kSiTypes[n];
    BENCH_panel_slot(n, type);
    ins_avio = ins_esys = ins_ac = 1;
    ins_emer01 = ins_copi01 = 0;
    mnw.locl_time = 36000.0f + value;
    mnw.totl_time = 100.0f + 0.05f * value;
    flt[0].y_agl_mtr = 300.0f + value;
    flt[0].g_nrml = 1.0f + 0.01f * value;
    flt[0].alpha = 5.0f + 0.01f * value;
    flt[0].dob_ele = 1000.0 + value;
    con.lcl_T_cel = 15.0f - 0.01f * value;
    mnw.win_x = 70.0f + 128.0f * static_cast<float>(n % 7);
    mnw.win_y = 90.0f + 160.0f * static_cast<float>(n / 7);
    switch (type) {
      case 166: update_clock(); break;
      case 409: update_fuel(&fuel); break;
      case 412: update_thermo(); break;
      case 543: case 544: case 545: update_radalt(); break;
      case 614: case 615: update_Gmeter(); break;
      case 616: case 617: update_totenergy(); break;
      case 619: update_baro_pressdig(); break;
      case 620: update_stormscope(); break;
      case 621: update_stall(); break;
      case 623: update_water_quan(); break;
      case 589: case 591: update_dme_dig_disp(); break;
      case 624: update_suction(); break;
      default: update_AOA(); break;
    }
  }
}

constexpr auto si_pass = pp_batched<si_pass_straight>;

bool si_open(benchmark::State& state) {
  return BENCH_panel_open(state, si_fixture, "an instrument's art did not load: build the default tree first");
}

void BM_small_instruments(benchmark::State& state) {
  if (!si_open(state)) return;
  pp_gl_loop(state, si_pass);
}
BENCHMARK(BM_small_instruments)->Unit(benchmark::kMicrosecond);

void BM_small_instruments_recorded(benchmark::State& state) {
  if (!si_open(state)) return;
  state.counters["us_per_instrument"] = pp_recorded_loop(state, si_pass) / kSiCount;
}
BENCHMARK(BM_small_instruments_recorded)->Unit(benchmark::kMicrosecond);

// ---- flight instruments ----------------------------------------------------------------------
// The trainer's six flight instruments, a ball and a globe, each with its generated art and
// specification rows, two rows of four on the screen.
constexpr int kFiTypes[8] = {526, 536, 546, 556, 573, 587, 531, 532};

bool fi_fixture() {
  if (!pp_aircraft_fixture()) return false;
  for (int d = 0; d <= 360; ++d) {
    lookup_sin[d] = std::sin(static_cast<float>(d) * con.degtorad);
    lookup_cos[d] = std::cos(static_cast<float>(d) * con.degtorad);
  }
  if (!BENCH_panel_load_art(kFiTypes, 8)) return false;
  for (int i = 0; i < INS_SPEC_FILES; ++i) {
    const ins_spec_file_struct& f = INS_spec_files()[i];
    if (f.kind == INS_SPEC_CUSTOM && (f.index == 546 || f.index == 587))
      init_cus_specs(f.index, f.sub_path, f.rows);
  }
  t_bot_tape[10][0] = t_bot_tape[20][0] = 16.0f;
  t_top_tape[10][0] = t_top_tape[20][0] = 496.0f;
  v_bot_tape[10][0] = v_bot_tape[20][0] = -90.0f;
  v_top_tape[10][0] = v_top_tape[20][0] = 90.0f;
  return true;
}

void fi_pass_straight(float value) {
  flt_struct& f = flt[0];
  for (int g = 0; g < 4; ++g) {
    f.ind_the_deg[g] = 5.0f + 0.01f * value;
    f.ind_phi_deg[g] = 20.0f;
    f.ind_psi_mag[g] = 90.0f + value;
    f.gyr_force[g] = 1.0f;
  }
  f.ind_h_ft[0] = 1250.0f + value;
  f.ind_vvi_fpm[0] = 500.0f;
  f.ind_slip_deg = 2.0f;
  f.dob_lat = 34.0, f.dob_lon = -117.0;
  nav.baro_setting_HG[0] = 29.92f;
  for (int n = 0; n < 8; ++n) {
    BENCH_panel_slot(n, kFiTypes[n]);
    ins_avio = ins_esys = ins_ac = 1;
    ins_emer01 = ins_copi01 = 0;
    mnw.win_x = 140.0f + 250.0f * static_cast<float>(n % 4);
    mnw.win_y = 200.0f + 300.0f * static_cast<float>(n / 4);
    switch (ins_type) {
      case 536: update_altitude(); break;
      case 546: update_turn(); break;
      case 556: update_DG(); break;
      case 573: update_VVI(); break;
      case 587: update_VOR(); break;
      default: update_art_horiz(); break;
    }
  }
}

constexpr auto fi_pass = pp_batched<fi_pass_straight>;

bool fi_open(benchmark::State& state) {
  return BENCH_panel_open(state, fi_fixture, "an instrument's art did not load: build the default tree first");
}

// The eight through GL at 1024 x 768, in the panel loop's batch scope.
void BM_flight_instruments(benchmark::State& state) {
  if (!fi_open(state)) return;
  pp_gl_loop(state, fi_pass);
}
BENCHMARK(BM_flight_instruments)->Unit(benchmark::kMicrosecond);

// The same through the recorder: the drawing code alone, per instrument.
void BM_flight_instruments_recorded(benchmark::State& state) {
  if (!fi_open(state)) return;
  state.counters["us_per_instrument"] = pp_recorded_loop(state, fi_pass) / 8.0;
}
BENCHMARK(BM_flight_instruments_recorded)->Unit(benchmark::kMicrosecond);

// ---- the orbiter's displays ----------------------------------------------------------------
// The Shuttle Orbiter's forward panel: the primary display (five glyph tapes), the approach map
// and the entry display, with their generated art, the orbiter on a 20 nm final to an airport
// made here, as the panel loop makes each current.
constexpr int kOrbSlots = 3;
constexpr int kOrbTypes[kOrbSlots] = {230, 231, 232};

bool orb_fixture() {
  if (!pp_aircraft_fixture()) return false;
  if (!BENCH_panel_load_art(kOrbTypes, kOrbSlots)) return false;
  vec_apt.clear();
  vec_apt_struct a;
  a.ele = 700.0f;
  vec_rwy_struct r{};
  r.lat = env.lat_sou + 0.5f;
  r.lon = env.lon_wes + 0.5f;
  r.len = 4000.0f;
  a.rwy = {r};
  vec_apt.push_back(a);
  nav.gps_type = 1;
  nav.gps_use_index = 0;
  double x = 0, y = 0, z = 0;
  xdob_xyz_with_latlonel(&x, &y, &z, r.lat, r.lon, a.ele);
  flt[0].dob_x = x;
  flt[0].dob_z = z + 20.0 * con.nmtomtrs;
  flt[0].dob_y = a.ele + 6000.0;
  flt[0].cos_psi = 1.0f;
  flt[0].V_msc = 200.0f;
  flt[0].vz = -200.0f;
  flt[0].alpha = 8.0f;
  mnw.prd_FM = 0.02f;
  ORB_reset_statics();
  return true;
}

void orb_pass_straight(float value) {
  void (*const draw[kOrbSlots])() = {update_orb_prim, update_orb_horz, update_orb_vert};
  mnw.real_time += 0.02f;
  mnw.totl_time += 0.02f;
  for (int n = 0; n < kOrbSlots; ++n) {
    BENCH_panel_slot(n, 230 + n);
    ins_avio = ins_esys = ins_ac = 1;
    ins_emer01 = ins_copi01 = 0;
    flt[0].ind_v_kts[0] = 280.0f + value;
    flt[0].ind_h_ft[0] = 20000.0f - 10.0f * value;
    flt[0].ind_vvi_fpm[0] = -9000.0f + value;
    mnw.win_x = 180.0f + 332.0f * static_cast<float>(n);
    mnw.win_y = 400.0f;
    draw[n]();
  }
}

constexpr auto orb_pass = pp_batched<orb_pass_straight>;

bool orb_open(benchmark::State& state) {
  return BENCH_panel_open(state, orb_fixture, "an orbiter display's art did not load: build the default tree first");
}

// The three displays through GL at 1024 x 768, in the panel loop's batch scope.
void BM_orbiter_displays(benchmark::State& state) {
  if (!orb_open(state)) return;
  pp_gl_loop(state, orb_pass);
}
BENCHMARK(BM_orbiter_displays)->Unit(benchmark::kMicrosecond);

// The same through the recorder: the drawing code alone.
void BM_orbiter_displays_recorded(benchmark::State& state) {
  if (!orb_open(state)) return;
  pp_recorded_loop(state, orb_pass);
}
BENCHMARK(BM_orbiter_displays_recorded)->Unit(benchmark::kMicrosecond);

// A column of flight-display elements and an ECAM with its buttons on the fuel page, from the
// generated art, made current here as the panel loop makes each current.
constexpr int kElTypes[] = {247, 249, 252, 253, 263, 264, 266};
constexpr int kElSlots = static_cast<int>(sizeof kElTypes / sizeof kElTypes[0]);

bool el_fixture() {
  if (!pp_aircraft_fixture()) return false;
  if (!BENCH_panel_load_art(kElTypes, kElSlots)) return false;
  veh[0].num_engines = 2;
  veh[0].num_tanks = 2;
  flt[0].m_fuel[0] = flt[0].m_fuel[1] = 4000.0f;
  flt[0].m_total = 30000.0f;
  flt[0].AV_msc = flt[0].V_msc = 120.0f;
  flt[0].Mach = 0.4f;
  flt[0].handle_rat_req = 0.5f;
  nav.mode_ecam = 1;
  mnw.prd_FM = 0.02f;
  EFIS_reset_timeouts();
  return true;
}

void el_pass(float value) {
  panel_gl_batch_class batch;
  mnw.real_time += 0.02f;
  mnw.totl_time += 0.02f;
  flt[0].handle_rat_act = 0.25f + 0.001f * std::fmod(value, 100.0f);
  for (int n = 0; n < kElSlots; ++n) {
    BENCH_panel_slot(n, kElTypes[n]);
    ins_avio = ins_esys = ins_ac = 1;
    ins_emer01 = ins_copi01 = 0;
    flt[0].ind_v_kts[0] = 200.0f + value;
    flt[0].ind_psi_mag[2] = std::fmod(value, 360.0f);
    mnw.win_x = 80.0f + 120.0f * static_cast<float>(n);
    mnw.win_y = 400.0f;
    if (ins_type == 266) update_ECAM();
    else update_EFIS_element();
  }
}

bool el_open(benchmark::State& state) {
  return BENCH_panel_open(state, el_fixture,
                          "a display element's art did not load: build the default tree first");
}

// The column and the ECAM through GL at 1024 x 768, in the panel loop's batch scope.
void BM_display_elements(benchmark::State& state) {
  if (!el_open(state)) return;
  pp_gl_loop(state, el_pass);
}
BENCHMARK(BM_display_elements)->Unit(benchmark::kMicrosecond);

// ---- HSIs and bearing indicators --------------------------------------------------------------
// One HSI of each family (mechanical, the four glass displays) and two RMIs with their generated
// art, NAV1 on an ILS with glideslope, ADF1 on an NDB and both pointers of the glass displays
// set, so every needle, bar, label and readout is drawn.
constexpr int kHsTypes[] = {563, 566, 567, 568, 569, 593, 611};
constexpr int kHsSlots = static_cast<int>(sizeof kHsTypes / sizeof kHsTypes[0]);

bool hs_fixture() {
  if (!pp_aircraft_fixture()) return false;
  if (!BENCH_panel_load_art(kHsTypes, kHsSlots)) return false;
  for (int i = 0; i < INS_SPEC_FILES; ++i) {
    const ins_spec_file_struct& f = INS_spec_files()[i];
    if (f.kind == INS_SPEC_CUSTOM && f.index >= 557 && f.index <= 569)
      init_cus_specs(f.index, f.sub_path, f.rows);
  }
  nav.nav_type[0] = 4;
  nav.nav_type[2] = 2;
  nav.has_dme[0] = 1;
  nav.dme_dist_nm[0] = 12.4f;
  nav.dme_speed[0] = 96.0f;
  nav.ntf[0][0] = 1;
  nav.OBS_mag[0][0] = 60.0f;
  nav.EFIS_1_sel[0] = 1;
  nav.EFIS_2_sel[0] = 3;
  mnw.prd_FM = 0.02f;
  return true;
}

void hs_pass_straight(float value) {
  for (int g = 0; g < 4; ++g) flt[0].ind_psi_mag[g] = 58.0f + std::fmod(value, 4.0f);
  flt[0].psi_mag_act = flt[0].ind_psi_mag[2];
  nav.hdef_dots[0][0] = 0.5f * std::sin(value);
  nav.vdef_dots[0][0] = 0.3f;
  nav.rel_crs[0] = 2.0f;
  nav.rel_crs[2] = 30.0f + std::fmod(value, 10.0f);
  for (int n = 0; n < kHsSlots; ++n) {
    BENCH_panel_slot(n, kHsTypes[n]);
    ins_avio = ins_esys = ins_ac = 1;
    ins_emer01 = ins_copi01 = 0;
    mnw.win_x = 100.0f + 135.0f * static_cast<float>(n);
    mnw.win_y = 400.0f;
    if (ins_type >= 593) update_RMI_ADF();
    else update_HSI();
  }
}

constexpr auto hs_pass = pp_batched<hs_pass_straight>;

bool hs_open(benchmark::State& state) {
  return BENCH_panel_open(state, hs_fixture, "an HSI's art did not load: build the default tree first");
}

// The seven through GL at 1024 x 768, in the panel loop's batch scope.
void BM_hsi_rmi(benchmark::State& state) {
  if (!hs_open(state)) return;
  pp_gl_loop(state, hs_pass);
}
BENCHMARK(BM_hsi_rmi)->Unit(benchmark::kMicrosecond);

// The same through the recorder: the drawing code alone, per instrument.
void BM_hsi_rmi_recorded(benchmark::State& state) {
  if (!hs_open(state)) return;
  state.counters["us_per_instrument"] = pp_recorded_loop(state, hs_pass) / kHsSlots;
}
BENCHMARK(BM_hsi_rmi_recorded)->Unit(benchmark::kMicrosecond);

// ---- the generated aircraft's whole panels ------------------------------------------------------
// `BM_panel_pass_trainer` draws the generated trainer's whole panel (its file read from the tree,
// every slot's art loaded, the simulator's handlers bound) at a fixed state on the runway through
// GL, as the panel loop draws it; `BM_panel_pass_trainer_recorded` the same through the recorder;
// `BM_panel_pass_tanker` the tanker's glass cockpit through GL.

// Reads the aircraft at `path` (table path) into slot 0 as stored, loads every slot's art and sets
// the fixed state: powered, the engine at 2,300 rpm, 90 kt, 1,250 ft, heading 060.
bool pt_aircraft_fixture(const char* path) {
  if (!pp_aircraft_fixture()) return false;
  ACF_set_post_read_policy({0, 0, 0, 0});
  const std::string file = app_path + path;
  std::snprintf(veh[0].path, sizeof veh[0].path, "%s", file.c_str());
  const char* name = std::strrchr(path, ':');
  std::snprintf(veh[0].name, sizeof veh[0].name, "%s", name ? name + 1 : path);
  const int read = IO_acf(0, 0, 1);
  ACF_reset_post_read_policy();
  if (read != 1) return false;
  int types[ACF_PANEL_INS];
  int count = 0;
  while (count < ACF_PANEL_INS && veh[0].ins_type[count] >= 0) {
    types[count] = veh[0].ins_type[count];
    ++count;
  }
  if (!BENCH_panel_load_art(types, count)) return false;
  AVIORNA_bind_panel_hooks();
  const fm_settings_struct& s = FM_settings();
  *s.battery = *s.avionics = 1;
  s.inverter[0] = s.inverter[1] = 1;
  for (int e = 0; e < 8; ++e) {
    s.generator[e] = 1;
    flt_engn_struct& en = flt[0].engn[static_cast<size_t>(e)];
    en.bat_volt = 1.0f;
    en.tacrad_ENGN = en.tacrad_PROP = 2300.0f * 2.0f * 3.14159265f / 60.0f;
    en.N1 = 80.0f;
  }
  for (float& v : flt[0].ind_v_kts) v = 90.0f;
  for (float& h : flt[0].ind_h_ft) h = 1250.0f;
  for (float& psi : flt[0].ind_psi_mag) psi = 60.0f;
  nav.transponder = 1200;
  // The simulator's key map: the switches that send key commands send the simulator's keys.
  for (int n = 0; n < KEY_COMMANDS; ++n) mnw.key[n] = KEY_DEFAULT_MAP[n].key;
  ren.view_type_act = MENU_CMD_VIEW_FORWARD;
  ren.wpn_to_track = -1;
  mnw.top_win = 0;
  mnw.menu_up = -1;
  mnw.xy_scale = 1.0f;
  mnw.prd_FM = 0.02f;
  mnw.win_x = mnw.win_y = 0.0f;
  return true;
}

void pt_pass(float value) {
  mnw.real_time += 0.02f;
  mnw.totl_time += 0.02f;
  flt[0].ind_v_kts[0] = 90.0f + 0.001f * std::fmod(value, 100.0f);
  APP_update_panel();
}

bool pt_trainer_open(benchmark::State& state) {
  return BENCH_panel_open(state, [] { return pt_aircraft_fixture(ACF_DEFAULT_AIRCRAFT); },
                          "the trainer or its art did not load: build the default tree first");
}

// The trainer's panel through GL at 1024 x 768.
void BM_panel_pass_trainer(benchmark::State& state) {
  if (!pt_trainer_open(state)) return;
  pp_gl_loop(state, pt_pass, 1024);
}
BENCHMARK(BM_panel_pass_trainer)->Unit(benchmark::kMicrosecond);

void BM_panel_pass_trainer_recorded(benchmark::State& state) {
  if (!pt_trainer_open(state)) return;
  pp_recorded_loop(state, pt_pass);
}
BENCHMARK(BM_panel_pass_trainer_recorded)->Unit(benchmark::kMicrosecond);

// The tanker's glass cockpit through GL.
void BM_panel_pass_tanker(benchmark::State& state) {
  if (!BENCH_panel_open(state, [] { return pt_aircraft_fixture(ACF_TANKER_AIRCRAFT); },
                        "the tanker or its art did not load: build the default tree first"))
    return;
  pp_gl_loop(state, pt_pass, 1024);
}
BENCHMARK(BM_panel_pass_tanker)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return BENCH_panel_main(argc, argv, pp_tree);
}
