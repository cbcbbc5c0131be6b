// What apps/geoweave/apt_nav_edit.h keeps for its own folder's code and tests (resets, state peeks,
// inner steps); other folders include apps/geoweave/apt_nav_edit.h alone.
#pragma once
#include "apps/geoweave/apt_nav_edit.h"

// The first runway shown in the runway list.
int GW_runway_list_top();
void GW_set_runway_list_top(int os_index);
