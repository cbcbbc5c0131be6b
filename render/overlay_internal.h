// What render/overlay.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include render/overlay.h alone.
#pragma once
#include "render/overlay.h"

// The checklist box's y once it has been drawn, -1 before.
float OVL_checklist_y();
