// What panel/avionics/glass_pfd.h keeps for its own folder's code and tests (resets, state peeks,
// test seams); other folders include panel/avionics/glass_pfd.h alone.
#pragma once
#include "panel/avionics/glass_pfd.h"

// The PFD brightness shared by all PFD slots (taken from the instrument brightness on the first
// powered call), and whether it has been taken.
float PFD_brightness();
// The key selection times shared by all PFD slots.
float PFD_left_select_time();
float PFD_right_select_time();
