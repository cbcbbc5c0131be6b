// What io/sound_engine.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include io/sound_engine.h alone.
#pragma once
#include "io/sound_engine.h"

// The channel of a sound number; outside 0..222 the fatal "checkrange  sound  out of range!".
int snd_to_cha(int snd_en);
