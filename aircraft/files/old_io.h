// Readers of the older aircraft (740, 700) and weapon (1) files.
#pragma once
#include <string>

// 1 when the file at `path` was read into slot p as an older aircraft file, else 0.
int OLD_IO_acf(const std::string& path, int p);

// 1 when the file at `path` was read into weapon slot en of aircraft p as an older weapon file.
int OLD_IO_wpn(const std::string& path, int p, int en);
