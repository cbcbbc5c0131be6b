// The planet seen from orbit. Until the globe is drawn, nothing is; the call is noted while
// stand-in recording is on.
#include "scenery/draw/planet_draw.h"

#include "shell/standins.h"

void OGL_manage_planet() { STANDIN_note("OGL_manage_planet"); }
