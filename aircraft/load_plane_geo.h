// The 3-D geometry of an aircraft slot: bodies, wings and engines, and with load_tex 1 its paint
// textures.
#pragma once

// Builds aircraft p's geometry after every derived value is set.
void load_plane_geo(int load_tex, int dump_start, int touch_up, int p);
