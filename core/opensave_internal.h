// What core/opensave.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include core/opensave.h alone.
#pragma once
#include "core/opensave.h"

// Classifies entry n_ret of the listing (g_file, with g_file_type 1 for a folder) and says
// whether it belongs in a listing of file_type: 1 taken, 0 refused. A known extension overrides
// the folder mark. Names that are empty or begin with '.' are refused; folders are always taken;
// code 0 takes every file. Code 6 takes images (code 17) except instrument layers ("-1." to
// "-4." before a three-letter extension) and refuses everything while wrk_path lies inside the
// panel-background folder of the bitmap folder.
int opensave_takeit(int n_ret, int file_type);
