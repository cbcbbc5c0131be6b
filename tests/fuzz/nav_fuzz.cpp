// The navaid file reader as the simulator on Earth and on Mars and as the editor, the editor's
// result written and read again; an invariant broken aborts.
#include <cstddef>
#include <cstdint>

#include "core/program.h"
#include "tests/support/navdata/navdata_support.h"

int app_program = PROG_AVIORNA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NAVDATA_fuzz_nav(data, size);
  return 0;
}
