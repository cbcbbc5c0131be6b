// What shell/lang_texts.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include shell/lang_texts.h alone.
#pragma once
#include "shell/lang_texts.h"

// Replaces the Korean glyph sheet's loader, which receives the sheet's ':' path. Null restores
// the texture manager's load.
void MACIBM_set_korean_glyph_loader(void (*loader)(const std::string& path));
