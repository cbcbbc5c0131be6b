// The older weapon file reader (version 1) with its conversion, reached as the simulator's weapon
// load reaches it: the current reader hands it a file of the older version, the read's sanitiser
// and the conversion to metric follow. A raw file, or patches on a whole valid file of either byte
// order (see FUZZ_patched_file). Nothing may alert, and no load may leave a float that is not
// finite.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "tests/aircraft/old_fixture.h"
#include "tests/fuzz/aircraft_setup.h"

int app_program = PROG_AVIORNA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FUZZ_aircraft_setup();
  static const std::vector<std::string> bases = [] {
    const OLD_wpn_struct w = old_fixture::make_weapon();
    return std::vector<std::string>{old_fixture::weapon_file(w, 'i'),
                                    old_fixture::weapon_file(w, 'a')};
  }();
  std::string path = FUZZ_write("old.wpn", FUZZ_patched_file(data, size, bases));
  fuzz_alerts_class alerts(false);
  clear_acf(1);
  load_weapon(1, 2, "old.wpn", &path, 1);
  FUZZ_require_finite(&veh[1].wpn[2], wpn_fields, "weapon");
  if (alerts.count() != 0) std::abort();
  return 0;
}
