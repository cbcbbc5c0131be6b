// The engine levers.
#include "panel/levers.h"

#include "shell/standins.h"

void update_econs(int en) { STANDIN_note("update_econs", {double(en)}); }
