// The flap handles, flap position indicators and flap lights.
#include "panel/flaps.h"

#include "shell/standins.h"

void update_flaps() { STANDIN_note("update_flaps", {}); }
