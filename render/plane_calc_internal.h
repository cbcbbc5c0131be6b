// What render/plane_calc.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include render/plane_calc.h alone.
#pragma once
#include "render/plane_calc.h"

// Whether lights are drawn: never in view 1541 (the simulator), else the editor always and the
// simulator while the user's supply exceeds 0.1.
bool PC_lights_powered(float supply, bool editor);
