// The altimeters.
#include "panel/altimeter.h"

#include "shell/standins.h"

void update_altitude() { STANDIN_note("update_altitude", {}); }
