// Fuzz target of the tile decoder: every input through three pass lists with the checking table.
#include <cstddef>
#include <cstdint>

#include "tests/support/zad/zad_recorder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ZADR_FuzzEntry(data, size);
}
