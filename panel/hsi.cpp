// The horizontal situation indicators, mechanical and glass.
#include "panel/hsi.h"

#include "shell/standins.h"

void update_HSI() { STANDIN_note("update_HSI", {}); }
