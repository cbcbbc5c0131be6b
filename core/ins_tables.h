// Instrument types: the image path and the power flag of every type 0..653, read from the
// instrument-type registry's rows (core/ins_types.h).
#pragma once
#include <array>
#include <string>

#include "core/ins_types.h"

// Paths with ':' separators, relative to the folder their users prepend (e.g. `bmp_path`).
extern std::array<std::string, INS_TYPE_COUNT> ins_path;
// The registry's paths, in type order, that `ins_path` is built from at start.
extern const std::array<const char*, INS_TYPE_COUNT> ins_path_names;

// 1 for the types whose drawing first works out the instrument's bus and avionics power.
extern const std::array<unsigned char, INS_TYPE_COUNT> ins_powr;
