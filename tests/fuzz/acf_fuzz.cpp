// The aircraft file reader, in the simulator's read with every post-read step: a raw file, or
// patches on a whole valid file of either byte order (see FUZZ_patched_file), so that damage past
// the header and size checks reaches the sanitiser. A file whose header is of an older version
// goes on to the older readers, as in the programs. The file is handed to the reader in memory
// (PLAT_set_memory_file). Nothing may alert, and no read may leave a
// float that is not finite.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "tests/aircraft/acf_files_fixture.h"
#include "tests/fuzz/aircraft_setup.h"

int app_program = PROG_AVIORNA;

namespace {

std::string read_back(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The patterned aircraft of the file tests, as written in this machine's order and as its twin.
std::vector<std::string> make_bases() {
  FUZZ_set_acf_path(1, "base.acf");
  acf_fixture::fill_pattern_acf(1, veh[1].name, veh[1].path);
  if (!IO_acf(1, 1, 0)) std::abort();
  const std::string i_file = read_back(veh[1].path);
  clear_acf(1);
  return {i_file, acf_fixture::acf_a_twin(i_file)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FUZZ_aircraft_setup();
  static const std::vector<std::string> bases = make_bases();
  // The file is held in memory, in storage kept from one input to the next.
  static std::string file;
  FUZZ_patched_file(data, size, bases, &file);
  FUZZ_set_acf_path(0, "plane.acf");
  PLAT_set_memory_file(veh[0].path, &file);
  fuzz_alerts_class alerts(false);
  ACF_set_post_read_policy({1, 1, 1, 1});
  IO_acf(0, 0, 0);
  FUZZ_require_finite_acf(0);
  if (alerts.count() != 0) std::abort();
  return 0;
}
