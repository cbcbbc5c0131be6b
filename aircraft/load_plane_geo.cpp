// The 3-D geometry of an aircraft slot.
#include "aircraft/load_plane_geo.h"

// The geometry builder comes with the aircraft drawing work: until then no aircraft has a mesh
// or paint, nothing is loaded, and size_tot keeps the value the file gives, from which the
// loader derives the visibility scale.
void load_plane_geo(int load_tex, int dump_start, int touch_up, int p) {}
