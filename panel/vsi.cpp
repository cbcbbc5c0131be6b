// The vertical-speed indicators.
#include "panel/vsi.h"

#include "shell/standins.h"

void update_VVI() { STANDIN_note("update_VVI", {}); }
