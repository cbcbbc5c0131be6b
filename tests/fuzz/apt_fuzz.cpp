// The airport file reader on a package's or the planet's airport file: read as the simulator (alone
// and added to a list) and as the tools, then written back; the tools' reading also goes through
// the airport checks the scenery editor makes before a save. An invariant broken aborts. The runway
// build of what the simulator's read keeps is the `apt_runways` target's.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/nav_data_struct.h"
#include "core/program.h"
#include "scenery/formats/io_apt_nav.h"
#include "tests/support/navdata/navdata_support.h"

int app_program = PROG_AVIORNA;

namespace {

// The scenery editor's check before a save: the simulator's checks over every airport the tools'
// reading keeps, in the file's feet. A failure always names what failed.
void apt_check_as_editor(const uint8_t* data, size_t size) {
  std::vector<vec_apt_struct> apts;
  std::unordered_map<long, long> hash;
  std::string text;
  IO_apt_read_bytes(data, static_cast<long>(size), APT_IO_READ, false, 0.3048f, &apts, &hash,
                    &text);
  for (const vec_apt_struct& a : apts) {
    const apt_read_fault_struct f = apt_check_airport(a, 0.3048f);
    if (f.failed && f.lines[0].empty()) {
      std::fprintf(stderr, "airport check: a failed check without its alert\n");
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NAVDATA_fuzz_apt(data, size);
  apt_check_as_editor(data, size);
  return 0;
}
