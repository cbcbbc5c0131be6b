// What scenery/formats/io_locate.h keeps for its own folder's code and tests (resets, state peeks,
// inner steps); other folders include scenery/formats/io_locate.h alone.
#pragma once
#include "scenery/formats/io_locate.h"

// The library as the last scan left it, for tests and checks.
const zad_library_map& ZAD_LibraryView();
