// Clocks, timers and chronometers.
#include "panel/clocks.h"

#include "shell/standins.h"

void update_clock() { STANDIN_note("update_clock", {}); }

void update_timer() { STANDIN_note("update_timer", {}); }

void update_HM_chrono() { STANDIN_note("update_HM_chrono", {}); }
