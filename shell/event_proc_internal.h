// What shell/event_proc.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include shell/event_proc.h alone.
#pragma once
#include "shell/event_proc.h"

// Whether the last frame asked to rest (decided also when frame output is off).
bool MACIBM_frame_rests();
