// What apps/hullcraft/undo_snapshots.h keeps for its own folder's code and tests (resets, state
// peeks, inner steps); other folders include apps/hullcraft/undo_snapshots.h alone.
#pragma once
#include "apps/hullcraft/undo_snapshots.h"

// The body the open window edits: 56..94 for an aircraft body part, 24 for the weapon under
// design (window 908), -1 for none; *sdim and *rdim get its stations and points (held within the
// node arrays), untouched for none.
int get_edit_body(int* sdim, int* rdim);
