// What panel/dashbool.h keeps for its own folder's code and tests (resets, state peeks, test
// seams); other folders include panel/dashbool.h alone.
#pragma once
#include "panel/dashbool.h"

// A command or drawing request whose instance lies outside its array (engines 0..7, inverters
// 0..1, gear legs 0..9) does nothing and is logged, once per switch type; this forgets which types
// were logged, so the next refusal of each is logged again.
void DB_forget_refusals();

// The position all weapons-arming selectors share (0 at start).
void DB_set_weapons_sel(int sel);
