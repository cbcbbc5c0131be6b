// What scenery/build/env_tile.h keeps for its own folder's code and tests (resets, state peeks,
// inner steps); other folders include scenery/build/env_tile.h alone.
#pragma once
#include "scenery/build/env_tile.h"

// The tile's custom textures by their number in the tile (the last read's).
const std::map<int, int>& ENV_tex_refs();
