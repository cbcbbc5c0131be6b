// Instrument types: the image path and the power flag of every type 0..653.
#pragma once
#include <array>
#include <string>

constexpr int INS_TYPE_COUNT = 654;

// Paths with ':' separators, relative to the folder their users prepend (e.g. `bmp_path`).
extern std::array<std::string, INS_TYPE_COUNT> ins_path;
// The literal table the paths are built from at start, in type order.
extern const char* const ins_path_names[INS_TYPE_COUNT];

// 1 for the types whose drawing first works out the instrument's bus and avionics power.
extern const std::array<unsigned char, INS_TYPE_COUNT> ins_powr;
