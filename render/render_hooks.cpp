// Calls from the frame rendering up into the program that runs it.
#include "render/render_hooks.h"

namespace {

render_hooks_struct rh_filled(const render_hooks_struct& h) {
  render_hooks_struct r = h;
  if (!r.drawing_hook) r.drawing_hook = [](int) { return 1; };
  if (!r.update_panel) r.update_panel = [] {};
  if (!r.handle_menu) r.handle_menu = [](int) {};
  if (!r.camera_hook) {
    r.camera_hook = [](float*, float*, float*, float*, float*, float*, float*) { return 1; };
  }
  if (!r.planes_to_handle) r.planes_to_handle = [](int count) { return count; };
  if (!r.hud_hoops_plot) r.hud_hoops_plot = [] {};
  if (!r.hud_reg_plot) r.hud_reg_plot = [](int) {};
  if (!r.atc_options) r.atc_options = [](int) {};
  if (!r.data_output) r.data_output = [](int, int, int) {};
  if (!r.part_report) r.part_report = [](int, float*) {};
  return r;
}

render_hooks_struct rh_bound = rh_filled(render_hooks_struct());

}  // namespace

void RENDER_set_hooks(const render_hooks_struct& hooks) { rh_bound = rh_filled(hooks); }

const render_hooks_struct& RENDER_hooks() { return rh_bound; }

void RENDER_reset_hooks() { rh_bound = rh_filled(render_hooks_struct()); }
