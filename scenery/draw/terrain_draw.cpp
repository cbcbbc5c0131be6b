// Terrain drawing. Until the layers are drawn, nothing is; the call is noted with its two
// arguments while stand-in recording is on.
#include "scenery/draw/terrain_draw.h"

#include "shell/standins.h"

void OGL_terrain_grid(int is_map, int is_hits) {
  STANDIN_note("OGL_terrain_grid", {double(is_map), double(is_hits)});
}
