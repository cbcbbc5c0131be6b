// The transponder.
#include "panel/avionics/transponder.h"

#include "shell/standins.h"

void update_XPNDR(int manual_press) { STANDIN_note("update_XPNDR", {double(manual_press)}); }
