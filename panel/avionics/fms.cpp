// The flight-management computer before it lands: the update is only noted.
#include "panel/avionics/fms.h"

#include "shell/standins.h"

void update_FMS(int plot) { STANDIN_note("update_FMS", {double(plot)}); }
