// The turn coordinator, the turn needle and the slip ball.
#include "panel/turn_slip.h"

#include "shell/standins.h"

void update_turn() { STANDIN_note("update_turn", {}); }

void update_needle() { STANDIN_note("update_needle", {}); }

void update_slip() { STANDIN_note("update_slip", {}); }
