// The airport grid, as a recording stand-in: no airport anywhere.
#include "scenery/build/region_airports.h"

#include "shell/standins.h"
#include "shell/xdl.h"

float handle_airport(d3_struct* geo, int type_op) {
  if (geo)
    STANDIN_note("handle_airport", {double(type_op), geo->xyz[0], geo->xyz[1], geo->xyz[2]});
  else
    STANDIN_note("handle_airport", {double(type_op)});
  return -1.0f;
}
