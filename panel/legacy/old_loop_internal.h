// What panel/legacy/old_loop.h keeps for its own folder's code and tests (resets, state peeks, test
// seams); other folders include panel/legacy/old_loop.h alone.
#pragma once
#include "panel/legacy/old_loop.h"

// Sees every slot the pass dispatches, after its current-instrument state and origin are set and
// before its handler runs (null = none). Lets tests check what a handler finds.
using OLD_slot_observer = void (*)(int slot);
void OLD_set_slot_observer(OLD_slot_observer observer);
