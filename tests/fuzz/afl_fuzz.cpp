// The airfoil file reader, as a folder walk runs it (no alert of its own) and as a user's choice
// runs it, where a file that is not an airfoil or holds a value that cannot be read is the fatal
// alert the program stops with by contract. Tables of older versions are rebuilt from the
// parameters read; the builder's bad-value alert is fatal in the simulator, also by contract.
#include <cstdint>
#include <memory>
#include <string>

#include "aircraft/airfoils/airfoils.h"
#include "core/program.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto afl = std::make_unique<afl_struct>();
  const std::string path =
      FUZZ_write("foil.afl", std::string(reinterpret_cast<const char*>(data), size));
  fuzz_alerts_class alerts(true);
  std::string reason;
  FUZZ_run_reader([&] { IO_afl_read_quiet(afl.get(), 0, 1, path, &reason); });
  (void)afl_table_state(afl.get(), 0, 1);
  FUZZ_run_reader([&] { IO_afl(AFL_IO_READ, afl.get(), 1, 0, path); });
  (void)afl_table_state(afl.get(), 1, 0);
  return 0;
}
