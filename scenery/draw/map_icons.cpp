// The airport diagrams before the map draws them: nothing is drawn; the airport preview's tests
// read which airport was asked for.
#include "scenery/draw/map_icons.h"

#include "shell/standins.h"

void plot_apt_layout(int apt_wrl) { STANDIN_note("plot_apt_layout", {double(apt_wrl)}); }
