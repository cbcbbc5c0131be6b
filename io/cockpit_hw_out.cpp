// The cockpit hardware's exchange: until its byte tables are built it only notes its call, reads
// nothing and sends nothing.
#include "io/cockpit_hw.h"

#include "shell/standins.h"

void UTIL_cirrus_update() { STANDIN_note("UTIL_cirrus_update"); }
