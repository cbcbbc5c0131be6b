// What core/helpers.h keeps for its own folder's code and tests (resets, state peeks, inner steps);
// other folders include core/helpers.h alone.
#pragma once
#include "core/helpers.h"

// Time since the previous del_time or profile mark in 10-microsecond units, rounded; restarts
// the mark.
int del_time();

// Accepts an aircraft path from a situation, a movie or the network only when it lies under the
// aircraft folder: relative, beginning with "Aircraft" and a separator (':', '/' or '\', letter
// case ignored), without a ".." component, ending in ".acf" (case ignored), shorter than the
// 500-character path fields and without NUL bytes.
bool acf_path_is_safe(const std::string& path);
