// Terrain drawing: the render layers of the loaded tiles, with the airports, ships, other
// aircraft and network objects drawn between them. The world pass, the 2-D map, the map window
// and the highway-in-the-sky display call it. Main thread, GL context current.
#pragma once

// Draws the terrain of the loaded region. `is_map` is 1 for the 2-D map's chart styles, `is_hits`
// 1 for the highway-in-the-sky display; the world pass passes 0, 0.
void OGL_terrain_grid(int is_map, int is_hits);
