// One frame of the shell's loop at 1024 x 768 with an empty program update, an open 60-item
// pull-down and a tooltip, the buffer swap included: the shell's own share of a frame. Needs a GL
// context: run headless with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "platform/clock.h"
#include "platform/gl_window.h"
#include "platform/plat_test_seams.h"
#include "shell/event_proc.h"
#include "shell/menus.h"
#include "shell/ogl_color.h"
#include "shell/ogl_start.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"

namespace {

// The substitute clock moves 1/60 s per frame, so the tooltip's rest time passes without waiting.
double g_now = 0.0;
double bench_clock() { return g_now; }

bool no_events(plat_event_struct*) { return false; }

void post_help() {
  stl.help_message =
      "Sets how far ahead the aircraft looks for terrain when it plans its climb, in nautical "
      "miles; larger values give earlier warnings.";
}

// A mid-grey interface image: the shell's drawing costs the same whatever the art.
void load_interface() {
  std::memset(scratch_array, 160, static_cast<size_t>(UI_IMAGE_SIDE) * UI_IMAGE_SIDE * 4);
  scratch_dx = scratch_dy = UI_IMAGE_SIDE;
  tman.load_texture(1, -100, UI_TEXTURE_REF, FILTER_RGBA, "scratch_array");
}

void BM_frame_with_pulldown_and_tooltip(benchmark::State& state) {
  if (!BENCH_open_fresh_case(state)) return;
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  ren.current_alpha = 1.0f;
  ins_size = 1.0f;
  load_interface();

  MACIBM_clear_menus(1);
  MACIBM_create_menu(0, 0, "File");
  MACIBM_create_menu(1, 0, "Airports");
  for (int i = 0; i < 60; ++i)
    MACIBM_append_menu(1, i, 1000 + i, "Airport " + std::to_string(i) + " [ctrl-" +
                                           std::to_string(i % 10) + "]",
                       0);

  program_hooks_struct hooks;
  hooks.app_update = post_help;
  MACIBM_set_program_hooks(hooks);
  PLAT_set_clock(bench_clock);
  MACIBM_set_event_source(no_events);
  MACIBM_set_frame_output(true);
  MACIBM_reset_frame_loop();
  MACIBM_startwind(0, "bench");
  have_done_first_update = 1;
  mnw.mx = 300.0f;
  mnw.my = 500.0f;
  mnw.menu_up = 1;
  // Past the tooltip's second of rest before timing starts.
  for (int f = 0; f < 90; ++f) {
    g_now += 1.0 / 60.0;
    MACIBM_event_proc();
  }

  for (auto _ : state) {
    g_now += 1.0 / 60.0;
    MACIBM_event_proc();
  }
  if (!MACIBM_frame_overlay().tooltip || !MACIBM_frame_overlay().pulldown)
    state.SkipWithError("the frame did not show the pull-down and the tooltip");

  PLAT_set_clock(nullptr);
  MACIBM_set_event_source(nullptr);
  MACIBM_set_program_hooks(program_hooks_struct());
}
BENCHMARK(BM_frame_with_pulldown_and_tooltip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return BENCH_run_with_gl(argc, argv); }
