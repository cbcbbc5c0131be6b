// What platform/sdl_app.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include platform/sdl_app.h alone.
#pragma once
#include "platform/sdl_app.h"

// Whether the X11 connection's loss is watched (false on other drivers).
bool PLAT_display_loss_watched();
