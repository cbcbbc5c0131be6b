// The generator's kits: each makes its part of the default tree and checks it back.
#pragma once
#include <string>
#include <vector>

// Makes the whole tree below `tree`; returns "" or what went wrong.
std::string DATAGEN_make(const std::string& tree);

// Every fault found in the tree; empty when it is complete.
std::vector<std::string> DATAGEN_verify(const std::string& tree);

// Checks one image of the tree through the programs' own PNG reader: it must be a PNG whose sides
// are at most 1024 texels, powers of two when `must_be_pow2` (texture images), and read whole.
// Returns "" or what is wrong. A file the reader cannot decode ends the run with the reader's
// own fatal alert, which names the file.
std::string DATAGEN_check_png(const std::string& path, bool must_be_pow2);
