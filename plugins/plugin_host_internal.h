// What plugins/plugin_host.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include plugins/plugin_host.h alone.
#pragma once
#include "plugins/plugin_host.h"

// 1 while a plug-in holds the mouse after taking a press.
int AVP_has_mouse();
