// The airports pass. Until the airports are drawn, nothing is; the call is noted with its two
// arguments while stand-in recording is on.
#include "scenery/draw/airports_draw.h"

#include "shell/standins.h"

void plot_airports(int is_map, int is_hits) {
  STANDIN_note("plot_airports", {double(is_map), double(is_hits)});
}
