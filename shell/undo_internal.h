// What shell/undo.h keeps for its own folder's code and tests (resets, state peeks, inner steps);
// other folders include shell/undo.h alone.
#pragma once
#include "shell/undo.h"

// What the redo list holds.
int UNDO_redo_count();
