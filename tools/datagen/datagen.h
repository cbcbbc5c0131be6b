// The generator's kits: each makes its part of the default tree and checks it back.
#pragma once
#include <string>
#include <vector>

// Makes the whole tree below `tree`; returns "" or what went wrong.
std::string DATAGEN_make(const std::string& tree);

// Every fault found in the tree; empty when it is complete.
std::vector<std::string> DATAGEN_verify(const std::string& tree);
