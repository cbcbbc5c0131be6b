// What shell/btn_values.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include shell/btn_values.h alone.
#pragma once
#include "shell/btn_values.h"

// The icon's first texel column for a file code, -1 for codes without an icon.
int BTN_file_icon_s(int file_code);
