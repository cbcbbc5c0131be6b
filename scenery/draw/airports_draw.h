// Airport drawing: the runways, taxiways and lights of the local airports. Main thread, GL
// context current.
#pragma once

// Draws the airports near the view; the terrain pass calls it between its layer groups.
// `is_map` and `is_hits` as for OGL_terrain_grid.
void plot_airports(int is_map, int is_hits);
