// The weapon file reader in the simulator's load (the read, then the conversion to metric): a raw
// file, or patches on a whole valid file of either byte order (see FUZZ_patched_file). A file of
// the older version goes on to the older reader, as in the programs. Nothing may alert, and no
// read may leave a float that is not finite.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/records_reset.h"
#include "tests/aircraft/acf_files_fixture.h"
#include "tests/fuzz/aircraft_setup.h"

int app_program = PROG_AVIORNA;

namespace {

constexpr int P = 1;  // slot 0 would write the weapon report
constexpr int EN = 3;

std::vector<std::string> make_bases() {
  std::vector<std::string> bases;
  clear_acf(P);
  for (int type : {8, 3}) {
    acf_fixture::fill_pattern_wpn(&veh[P].wpn[EN], type);
    std::string path = FUZZ_folder() + "base.wpn";
    if (!IO_wpn(1, P, EN, "base.wpn", &path, 1)) std::abort();
    std::ifstream in(path, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bases.push_back(file);
    bases.push_back(acf_fixture::wpn_a_twin(file));
  }
  clear_acf(P);
  return bases;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FUZZ_aircraft_setup();
  static const std::vector<std::string> bases = make_bases();
  std::string path = FUZZ_write("store.wpn", FUZZ_patched_file(data, size, bases));
  fuzz_alerts_class alerts(false);
  clear_acf(P);
  load_weapon(P, EN, "store.wpn", &path, 1);
  FUZZ_require_finite(&veh[P].wpn[EN], wpn_fields, "weapon");
  if (alerts.count() != 0) std::abort();
  return 0;
}
