// The navaid mode's screen. Until the navaid editor is built it only notes that it was asked to
// draw, under its name.
#include "apps/geoweave/geoweave_local.h"
#include "shell/standins.h"

void handle_nav() { STANDIN_note("handle_nav"); }
