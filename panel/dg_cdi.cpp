// The directional gyros and the course deviation indicators.
#include "panel/dg_cdi.h"

#include "shell/standins.h"

void update_DG() { STANDIN_note("update_DG", {}); }

void update_VOR() { STANDIN_note("update_VOR", {}); }
