// The older aircraft file reader (versions 700 and 740) with its conversion, reached as the
// programs reach it: the current reader hands it a file of an older version, and the read's
// sanitiser follows. A raw file, or patches on a whole valid file of each version and byte order
// (see FUZZ_patched_file), handed to the reader in memory (PLAT_set_memory_file). Nothing may
// alert, and no read may leave a float that is not finite.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "tests/aircraft/old_fixture.h"
#include "tests/fuzz/aircraft_setup.h"

int app_program = PROG_AVIORNA;

namespace {

std::vector<std::string> make_bases() {
  const auto plane = old_fixture::make_aircraft();
  std::vector<std::string> bases;
  for (int version : {700, 740})
    for (char order : {'i', 'a'}) bases.push_back(old_fixture::aircraft_file(*plane, order, version));
  return bases;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FUZZ_aircraft_setup();
  static const std::vector<std::string> bases = make_bases();
  static std::string file;
  FUZZ_patched_file(data, size, bases, &file);
  FUZZ_set_acf_path(0, "old.acf");
  PLAT_set_memory_file(veh[0].path, &file);
  fuzz_alerts_class alerts(false);
  ACF_set_post_read_policy({1, 1, 1, 1});
  IO_acf(0, 0, 0);
  FUZZ_require_finite_acf(0);
  if (alerts.count() != 0) std::abort();
  return 0;
}
