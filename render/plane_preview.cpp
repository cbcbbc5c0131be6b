// The aircraft preview before aircraft drawing lands: nothing is drawn; the aircraft editor's
// tests read the rectangle and the slot.
#include "render/plane_preview.h"

#include "shell/standins.h"

void plot_plane_2D(float x1, float y1, float x2, float y2, int p) {
  STANDIN_note("plot_plane_2D", {x1, y1, x2, y2, double(p)});
}
