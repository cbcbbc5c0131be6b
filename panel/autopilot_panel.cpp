// The autopilot panel.
#include "panel/autopilot_panel.h"

#include "shell/standins.h"

void update_otto() { STANDIN_note("update_otto", {}); }
