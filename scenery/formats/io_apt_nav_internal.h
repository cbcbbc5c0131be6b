// What scenery/formats/io_apt_nav.h keeps for its own folder's code and tests (resets, state peeks,
// inner steps); other folders include scenery/formats/io_apt_nav.h alone.
#pragma once
#include "scenery/formats/io_apt_nav.h"

// finish_apt_list on `vec_apt`, in the simulator only: the tools keep an airport's start locations
// as its file lists them.
void finish_apt();
