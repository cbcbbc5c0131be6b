// What core/scan.h keeps for its own folder's code and tests (resets, state peeks, inner steps);
// other folders include core/scan.h alone.
#pragma once
#include "core/scan.h"

// str_scan of the input stream into `C_s` (500) and then into the string: to the next comma or
// line end, and to the line end.
int str_scan_to_COM(std::string* stl_string);
void str_scan_to_EOL(std::string* stl_string);
