// Calls from the terrain drawing up into the program that runs it.
#include "scenery/draw/terrain_hooks.h"

namespace {

terrain_hooks_struct th_filled(const terrain_hooks_struct& h) {
  terrain_hooks_struct r = h;
  if (!r.drawing_hook) r.drawing_hook = [](int) { return 1; };
  if (!r.manage_ships) r.manage_ships = [] {};
  if (!r.plot_airplanes) r.plot_airplanes = [] {};
  if (!r.plot_objects) r.plot_objects = [] {};
  if (!r.radar_plot)
    r.radar_plot = [](float, float, float, float, float, float, float, float, int, float, float) {};
  if (!r.flight_path_3d) r.flight_path_3d = [] {};
  if (!r.planes_to_handle) r.planes_to_handle = [](int count) { return count; };
  if (!r.hits_in_region) r.hits_in_region = [](int) { return 0; };
  return r;
}

terrain_hooks_struct th_bound = th_filled(terrain_hooks_struct());

}  // namespace

void TERRAIN_set_hooks(const terrain_hooks_struct& hooks) { th_bound = th_filled(hooks); }

const terrain_hooks_struct& TERRAIN_hooks() { return th_bound; }

void TERRAIN_reset_hooks() { th_bound = th_filled(terrain_hooks_struct()); }
