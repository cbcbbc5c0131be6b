// Plug-in calls through the callback table: a round trip of the cheapest call and a navaid's
// details (aim under 1 us each), a positioned navaid search over the generated Earth navigation
// data (aim under 50 us), and what the draw sample adds to a frame (its dark box and its word,
// to set beside bench_world_frame's whole frame; the frame stays within 16.7 ms). Reads the
// generated tree (CORVESSA_TREE, else the "Corvessa" folder beside the build folder). Needs a GL
// context: run headless with SDL_VIDEODRIVER=offscreen.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <string>

#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "plugins/callbacks.h"
#include "scenery/formats/io_apt_nav.h"
#include "shell/macibm_init.h"
#include "support/bench_support.h"

namespace {

AVPIHooks g_table;
bool g_navdata = false;

void BM_ElapsedTimeRoundTrip(benchmark::State& state) {
  AVP_fill_callbacks(&g_table);
  const AVPIHooks* volatile table = &g_table;
  for (auto _ : state) benchmark::DoNotOptimize(table->AVPIGetElapsedTime_f());
}
BENCHMARK(BM_ElapsedTimeRoundTrip);

void BM_NavAidInfoRoundTrip(benchmark::State& state) {
  if (!g_navdata || vec_nav.empty()) return state.SkipWithError("no generated navigation data");
  AVP_fill_callbacks(&g_table);
  const AVPIHooks* volatile table = &g_table;
  int type = 0, frq = 0;
  float lat = 0, lon = 0, hgt = 0, hdg = 0;
  char id[AVPI_NAV_ID_BUFFER], name[AVPI_NAV_NAME_BUFFER], reg[AVPI_NAV_REG_BUFFER];
  int ref = 0;
  for (auto _ : state) {
    table->AVPIGetNavAidInfo_f(ref, &type, &lat, &lon, &hgt, &frq, &hdg, id, name, reg);
    ref = ref + 1 < int(vec_nav.size()) ? ref + 1 : 0;
    benchmark::DoNotOptimize(lat);
  }
}
BENCHMARK(BM_NavAidInfoRoundTrip);

void BM_FindNavAidWithPosition(benchmark::State& state) {
  if (!g_navdata) return state.SkipWithError("no generated navigation data");
  float lat = 34.1f, lon = -117.2f;
  char name[] = "";
  for (auto _ : state)
    benchmark::DoNotOptimize(AVFindNavAid(name, nullptr, &lat, &lon, nullptr, 0x7FFFFFFF));
  state.counters["records"] = double(vec_nav.size() + vec_apt.size() + vec_fix.size());
}
BENCHMARK(BM_FindNavAidWithPosition)->Unit(benchmark::kMicrosecond);

// The draw sample's callback: a translucent dark box and "sample" in white, font 0.
void BM_DrawSampleOverlay(benchmark::State& state) {
  AVP_fill_callbacks(&g_table);
  const AVPIHooks* volatile table = &g_table;
  float white[3] = {1.0f, 1.0f, 1.0f};
  char text[] = "sample";
  for (auto _ : state) {
    table->AVPIDrawTranslucentDarkBox_f(100, 100, 300, 60);
    table->AVPIDrawString_f(white, 110, 75, text, nullptr, 0);
  }
  glFinish();
}
BENCHMARK(BM_DrawSampleOverlay)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const std::string tree = BENCH_tree_folder(argv[0]);
  if (!tree.empty()) {
    APP_set_paths(tree);
    MACIBM_set_constants();
    env.planet = 0;
    g_navdata = IO_fix(0) != 0 && IO_nav(0) != 0 && IO_apt(APT_IO_READ, "") != 0;
  }
  return BENCH_run_with_gl(argc, argv);
}
