// What render/cloud_draw.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include render/cloud_draw.h alone.
#pragma once
#include "render/cloud_draw.h"

// Buckets a walk visits.
long CLOU_walk_count(const clou_walk_struct& w);
