// The legacy EFIS moving map: one pass of a 40 nm small map (type 219) with its layers on over
// full local lists, 300 airports, 300 VORs, 300 NDBs and 1200 fixes spread over the region, in the
// panel pass's batch scope, through the panel recorder (the map's own work) and through GL at
// 1024 x 768 (aim 0.5 ms, so the demonstration panel stays under the panel pass's 2 ms). Beside
// them `BM_legacy_map_fill_floor`: one blended, textured quad of as many pixels as the pass's
// quads and triangles cover (counted once through the recorder), the rasteriser's fill alone.
// Needs the generated tree for the legacy sheets: run headless with SDL_VIDEODRIVER=offscreen
// (CORVESSA_TREE names another tree).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/panel_bench.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/app_paths.h"
#include "core/scan.h"
#include "panel/legacy/old_efis_map.h"
#include "panel/panel_gl.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/panel/panel_recorder.h"

void CON_set_units(con_struct& c);

namespace {

std::string lmb_tree;

// A spread of stations over the 2 x 3 degree region around (34, -117.5), the aircraft at its
// centre heading north, the same every run.
void lmb_world() {
  CON_set_units(con);
  con.planet_deg_mtrs = 60.0f * con.nmtomtrs;
  con.planet_rad = static_cast<float>(con.planet_deg_mtrs * 180.0 / 3.14159265358979);
  env.lat_sou = 33.0f;
  env.lon_wes = -119.0f;
  env.planet = 0;
  flt[0] = flt_struct{};
  flt[0].dob_lat = 34.0;
  flt[0].dob_lon = -117.5;
  nav = nav_struct{};
  nav.EFIS_wxr = 0;  // the weather picture is the cloud renderer's, measured with it
  nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
  nav.map_range_sel = 2;
  vec_apt.clear();
  vec_nav.clear();
  vec_fix.clear();
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
  };
  auto lat = [&] { return 33.0f + 2.0f * next(); };
  auto lon = [&] { return -119.0f + 3.0f * next(); };
  for (int i = 0; i < 300; ++i) {
    vec_apt_struct a;
    std::snprintf(a.apt_id, sizeof a.apt_id, "K%03d", i);
    vec_rwy_struct r{};
    r.lat = lat();
    r.lon = lon();
    a.rwy.push_back(r);
    vec_apt.push_back(a);
    apt_lcl_to_wrl[i] = i;
  }
  for (int i = 0; i < 600; ++i) {
    vec_nav_struct n;
    n.type = i < 300 ? 3 : 2;
    n.lat = lat();
    n.lon = lon();
    std::snprintf(n.nav_id, sizeof n.nav_id, "%c%02d", i < 300 ? 'V' : 'N', i % 100);
    vec_nav.push_back(n);
    if (i < 300)
      vor_lcl_to_wrl[i] = i;
    else
      ndb_lcl_to_wrl[i - 300] = i;
  }
  for (int i = 0; i < 1200; ++i) {
    vec_fix_struct f{};
    f.lat = lat();
    f.lon = lon();
    std::snprintf(f.fix_name, sizeof f.fix_name, "F%04d", i);
    vec_fix.push_back(f);
    fix_lcl_to_wrl[i] = i;
  }
  apt_lcl_max = vor_lcl_max = ndb_lcl_max = 299;
  fix_lcl_max = 1199;
}

bool lmb_sheets() {
  const char* sheets[7] = {"panel_test_nearest",     "panel_test_nearest_LIT", "panel_test_linear",
                           "panel_test_linear_LIT",  "panel_blend_linear",     "panel_compass_rose",
                           "panel_HSI_rose"};
  for (int k = 0; k < 7; ++k)
    if (!tman.load_texture(0, LOAD_TEXTURE, 350 + k, FILTER_RGBA,
                           bmp_path + "legacy custom panels:" + sheets[k] + ".png"))
      return false;
  return true;
}

// The window, the sheets and the stations, and the map's slot as the panel loop sets it.
bool lmb_open(benchmark::State& state) {
  if (!BENCH_panel_open(
          state,
          [] {
            APP_set_paths(lmb_tree);
            lmb_world();
            return BENCH_panel_fixture(lmb_sheets);
          },
          "a legacy sheet did not load: build the default tree first"))
    return false;
  ins_type = 219;
  ins_size = 1.0f;
  ins_avio = ins_esys = 1;
  return true;
}

void lmb_run(benchmark::State& state, bool recorded) {
  if (!lmb_open(state)) return;
  panel_recorder_class* rec = recorded ? new panel_recorder_class() : nullptr;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (rec) rec->clear();
    mnw.win_x = 512.0f;
    mnw.win_y = 384.0f;
    {
      // As the panel pass draws it: its quads gathered and drawn grouped.
      panel_gl_batch_class batch;
      OLD_update_EFIS_map();
    }
    if (!rec) glFinish();  // the rasteriser's work belongs to the pass
  }
  delete rec;
  if (!recorded)
    BENCH_judge_panel(state, t0, BENCH_blended_fill(256), [] {
      mnw.win_x = 512.0f;
      mnw.win_y = 384.0f;
      {
        panel_gl_batch_class batch;
        OLD_update_EFIS_map();
      }
    });
}

void BM_legacy_map_recorded(benchmark::State& state) { lmb_run(state, true); }
void BM_legacy_map_gl(benchmark::State& state) { lmb_run(state, false); }

// Pixels the pass's filled primitives cover (overlaps counted each time, as the rasteriser
// fills them), from the recorder's screen vertices.
double lmb_filled_pixels() {
  panel_recorder_class rec;
  mnw.win_x = 512.0f;
  mnw.win_y = 384.0f;
  {
    panel_gl_batch_class batch;
    OLD_update_EFIS_map();
  }
  auto area = [](const panel_vertex_struct* v, int n) {
    double a = 0.0;
    for (int i = 0; i < n; ++i) {
      const panel_vertex_struct& p = v[i];
      const panel_vertex_struct& q = v[(i + 1) % n];
      a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(a) * 0.5;
  };
  double px = 0.0;
  for (const panel_prim_struct& p : rec.prims()) {
    if (p.three_d) continue;
    const int n = static_cast<int>(p.v.size());
    if (p.mode == PANEL_GL_QUADS) {
      for (int i = 0; i + 3 < n; i += 4) px += area(&p.v[static_cast<size_t>(i)], 4);
    } else if (p.mode == PANEL_GL_TRIANGLES) {
      for (int i = 0; i + 2 < n; i += 3) px += area(&p.v[static_cast<size_t>(i)], 3);
    } else if (p.mode == PANEL_GL_TRIANGLE_FAN || p.mode == PANEL_GL_POLYGON) {
      if (n >= 3) px += area(p.v.data(), n);
    }
  }
  return px;
}

void BM_legacy_map_fill_floor(benchmark::State& state) {
  if (!lmb_open(state)) return;
  const double pixels = lmb_filled_pixels();
  const float dy = static_cast<float>(pixels / 1024.0);
  for (auto _ : state) {
    OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_off, depth_write_off);
    tman.bind_ref(350, 0, 0);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, dy);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1024.0f, dy);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1024.0f, 0.0f);
    glEnd();
    glFinish();
  }
  state.counters["pixels"] = pixels;
}
BENCHMARK(BM_legacy_map_recorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_map_gl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_legacy_map_fill_floor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return BENCH_panel_main(argc, argv, lmb_tree); }
