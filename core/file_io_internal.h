// What core/file_io.h keeps for its own folder's code and tests (resets, state peeks, inner steps);
// other folders include core/file_io.h alone.
#pragma once
#include "core/file_io.h"

// Checks a three-line text header: the letter, a version that must be in req_versions (a list
// ending in 0) and the file-type word req_file_type alone as line 3's first word. Returns the
// version, or 0 when refused. The rest of line 2 goes to *out_copyright when it is given.
int MAP_check_file_text_typed(XMappedFile* MAP_file, const unsigned char* MAP_add, int* c_use,
                              int* c_max, const int* req_versions, const char* req_file_type,
                              std::string* out_copyright);
