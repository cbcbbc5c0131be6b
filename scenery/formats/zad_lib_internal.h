// What scenery/formats/zad_lib.h keeps for its own folder's code and tests (resets, state peeks,
// inner steps); other folders include scenery/formats/zad_lib.h alone.
#pragma once
#include "scenery/formats/zad_lib.h"

// Tests lower the limit; returns the previous one.
size_t ZAD_SetPoolValueLimit(size_t limit);
