// The tile seams, as a recording stand-in: nothing is recorded or moved.
#include "scenery/build/region_edges.h"

#include "shell/standins.h"

void handle_edge(int lon_os, int lat_os, d3_struct* geo, d3_struct* nrm, int type_op) {
  (void)geo;
  (void)nrm;
  STANDIN_note("handle_edge", {double(lon_os), double(lat_os), double(type_op)});
}
