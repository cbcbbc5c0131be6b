// What aircraft/load_plane.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include aircraft/load_plane.h alone.
#pragma once
#include "aircraft/load_plane.h"

// Fills the sound slots of aircraft p: the engine, starter and propeller sounds of its engines and
// thrust points by their kinds, then the fixed cockpit, warning, contact and weather sounds. The
// loader does this for the user's aircraft (slot 0) only.
void LOAD_fill_sounds(int p);
