// What render/overlay.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include render/overlay.h alone.
#pragma once
#include "render/overlay.h"

// The checklist box's y once it has been drawn, -1 before.
float OVL_checklist_y();

// The tint's lagged levels kept from frame to frame, and their replacement (OVL_reset clears
// them).
const ovl_tint_levels_struct& OVL_tint_levels();
void OVL_set_tint_levels(const ovl_tint_levels_struct& levels);
