// Which file names read from aircraft and weapon files may be opened.
#pragma once
#include <string_view>

// 1 when `name`, taken from a file that came from outside (an airfoil or weapon name stored in
// an aircraft or weapon file), may be appended to the folder it belongs to: not empty, relative
// (no leading ':', '/' or '\', no drive letter), no ".." component, no control characters, and
// ending in `ext` (".afl", ".wpn"; compared without regard to letter case) with a base name before
// it. Sub-folders separated by ':', '/' or '\' are allowed. 0 otherwise.
int name_is_safe(std::string_view name, std::string_view ext);
