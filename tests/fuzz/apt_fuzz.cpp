// The airport file reader on a package's or the planet's airport file: read as the simulator (alone and
// added to a list) and as the tools, then written back; an invariant broken aborts.
#include <cstddef>
#include <cstdint>

#include "core/program.h"
#include "tests/support/navdata/navdata_support.h"

int app_program = PROG_AVIORNA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NAVDATA_fuzz_apt(data, size);
  return 0;
}
