// The airports pass and the local airport search.
//
// GL, 1024 x 768: plot_airports(0, 0) at night over the generated KSBD records (its runway with
// markings, blast pads and lights, its taxiways), built by the runway build over flat ground with
// no tiles, seen from 2 m above runway 06 looking along it: (a) replaying the ready lists,
// (b) rebuilding every list each pass (the landing light toggled). Needs a GL context: run with
// SDL_VIDEODRIVER=offscreen; Mesa's software rasteriser is held to two threads.
// Headless: find_apt_lcl(0) over 300 local airports of three runways each, and a full search.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/bench_support.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/metar.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/scn_struct.h"
#include "core/skyc.h"
#include "core/zoom.h"
#include "platform/gl_window.h"
#include "render/apt_local.h"
#include "scenery/build/rwy_build.h"
#include "scenery/draw/airports_draw.h"
#include "scenery/formats/io_apt_nav.h"
#include "shell/ogl_color.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/support/flight/terrain_scene.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_kit.h"

namespace {

// KSBD's records as the simulator reads them, built into strips and lights; local airport 0.
void load_ksbd() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  TERRAIN_set_region(0, static_cast<float>(DATAGEN_EARTH_REGION_LAT),
                     static_cast<float>(DATAGEN_EARTH_REGION_LON));
  const std::string bytes = DATAGEN_airport_file_bytes(0);
  std::unordered_map<long, long> hash;
  std::string text;
  vec_apt.clear();
  IO_apt_read_bytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<long>(bytes.size()), APT_IO_READ, true, con.fttomtrs, &vec_apt,
                    &hash, &text);
  const int k = static_cast<int>(hash.at(apt_id_key("KSBD")));
  vec_rwy_geo.clear();
  UTIL_build_runways(k);
  apt_lcl_to_wrl[0] = k;
  apt_lcl_max = 0;
  scn.apt_is_vis[0] = 1;
  msc.loc_apt_wrl = k;
  const int lists = static_cast<int>(glGenLists(5));
  ren.DL_apt_shoulder[0] = lists;
  ren.DL_apt_taxiways[0] = lists + 1;
  ren.DL_apt_runways[0] = lists + 2;
  ren.DL_apt_snow[0] = lists + 3;
  ren.DL_apt_signs[0] = lists + 4;
}

bool gl_scene() {
  // Drawn into a window of the frame's size, opened once: the start-up's small one would clip
  // away nearly all of the rasteriser's work.
  static const bool opened = PLAT_gl_open(1024, 768, true);
  if (!opened) return false;
  tman = tman_class();
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  MACIBM_map_screen(1024, 768);
  OGL_set_fixed_colors();
  ren.current_alpha = 1.0f;
  ren.apt_lite_rat = 1.0f;
  skyc.runway_lites_on_priv = 1;
  zoom.Pact_zoom = 1.0f;
  mnw.puff2 = 1;
  glViewport(0, 0, 1024, 768);
  load_ksbd();
  // On runway 06's first cross-section, 2 m up, looking along it.
  const vec_rwy_struct& r = vec_apt[static_cast<size_t>(apt_lcl_to_wrl[0])].rwy[0];
  const vec_rwy_pol_struct& p = vec_rwy_geo[static_cast<size_t>(r.geo_ind)].vec_rwy_pol.front();
  const float x = 0.5f * (p.xyz[0][0] + p.xyz[1][0]), z = 0.5f * (p.xyz[0][2] + p.xyz[1][2]);
  const float y = 0.5f * (p.xyz[0][1] + p.xyz[1][1]) + 2.0f;
  ren.view_xyz[0] = x, ren.view_xyz[1] = y, ren.view_xyz[2] = z;
  ren.final_psi = r.psi_true, ren.final_the = 0.0f, ren.view_ele_agl = 2.0f;
  xcam = xcam_class();
  xcam.SetupFrustum(-1, 1, -0.75, 0.75, 1, 20000);
  xcam.Identity();
  xcam.Rotate(r.psi_true, 0, 1, 0);
  xcam.Translate(-x, -y, -z);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(xcam.mPerspective);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(xcam.mModelView);
  return true;
}

void BM_AirportsPassReplay(benchmark::State& state) {
  if (!gl_scene()) return state.SkipWithError("no 1024 x 768 window");
  plot_airports(0, 0);  // builds the lists
  BENCH_gl_timed(state, BENCH_ground_fill(1024), [&] {
    plot_airports(0, 0);
  });
}
BENCHMARK(BM_AirportsPassReplay)->Unit(benchmark::kMillisecond);

void BM_AirportsPassRebuild(benchmark::State& state) {
  if (!gl_scene()) return state.SkipWithError("no 1024 x 768 window");
  int lite = 0;
  BENCH_gl_timed(state, BENCH_ground_fill(1024), [&] {
    // A switch change: every airport's lists are built again on this pass.
    ren.plot_lan_litemap = lite;
    lite = 1 - lite;
    plot_airports(0, 0);
  });
  ren.plot_lan_litemap = 0;
}
BENCHMARK(BM_AirportsPassRebuild)->Unit(benchmark::kMillisecond);

// 300 local airports of three runways each, strips of a few cross-sections.
void search_scene() {
  static bool made = false;
  if (made) return;
  made = true;
  vec_apt.clear();
  vec_rwy_geo.clear();
  for (int i = 0; i < 300; ++i) {
    vec_apt_struct a;
    a.apt_type = 1;
    std::memcpy(a.apt_id, "BNCH", 4);
    for (int k = 0; k < 3; ++k) {
      vec_rwy_geo_struct g;
      for (int s = 0; s < 8; ++s) {
        vec_rwy_pol_struct p{};
        p.xyz[0][0] = i * 300.0f - 20.0f;
        p.xyz[1][0] = i * 300.0f + 20.0f;
        p.xyz[0][2] = p.xyz[1][2] = k * 100.0f - s * 150.0f;
        g.vec_rwy_pol.push_back(p);
      }
      vec_rwy_geo.push_back(g);
      vec_rwy_struct r{};
      r.geo_ind = static_cast<int32_t>(vec_rwy_geo.size() - 1);
      r.lat = 34.0f + i * 0.01f;
      r.lon = -117.0f + k * 0.001f;
      r.len = 1050.0f;
      a.rwy.push_back(r);
    }
    vec_apt.push_back(a);
    apt_lcl_to_wrl[i] = i;
  }
  apt_lcl_max = 299;
  xcam = xcam_class();
  xcam.SetupFrustum(-1, 1, -0.75, 0.75, 1, 20000);
  xcam.Identity();
  xcam.Translate(0, -100, 0);
  flt[0].dob_lat = 35.0;
  flt[0].dob_lon = -117.0;
}

void BM_FindAptLclIncremental(benchmark::State& state) {
  search_scene();
  find_apt_lcl_reset();
  for (auto _ : state) find_apt_lcl(0);
}
BENCHMARK(BM_FindAptLclIncremental)->Unit(benchmark::kMicrosecond);

void BM_FindAptLclFull(benchmark::State& state) {
  search_scene();
  for (auto _ : state) find_apt_lcl(1);
}
BENCHMARK(BM_FindAptLclFull)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return BENCH_run_with_gl(argc, argv); }
