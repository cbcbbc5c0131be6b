// The radio altimeters.
#include "panel/radalt.h"

#include "shell/standins.h"

void update_radalt() { STANDIN_note("update_radalt", {}); }
