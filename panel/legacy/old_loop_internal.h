// What panel/legacy/old_loop.h keeps for its own folder's code and tests (resets, state peeks, test
// seams); other folders include panel/legacy/old_loop.h alone.
#pragma once
#include "panel/legacy/old_loop.h"

// One slot's turn: runs the handler of the legacy row `row` with the row's counter (null when it
// names none) and moves a wrap counter on afterwards.
using old_dispatch_fn = void (*)(const ins_legacy_row_struct& row, int* counter);
void OLD_dispatch(const ins_legacy_row_struct& row, int* counter);
// The pass of OLD_ins_loop with `dispatch` taking each slot's turn once the slot's
// current-instrument state and origin are set: a test passes one that watches what each slot
// finds and hands on to OLD_dispatch.
void OLD_ins_pass(old_dispatch_fn dispatch);
