// Fuzz target of the legacy tiles' land-use table: byte 0 even reads the rest as the whole file
// through the file form (the opener's header and version check, then the records), odd as the
// records after the header through the stream form. The opener's, the invalid-number and the
// scanner's alerts are the table's contract (fatal in the program); any other alert is a finding,
// and so is a table read whole with a number outside 0..97, a rank outside 0..79 or a base path
// not of the form "terrain:" + name + "0_000".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "scenery/build/env_grids.h"
#include "scenery/build/env_landuse.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

namespace {

void lu_fuzz_check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "land use fuzz: %s\n", what);
    std::abort();
  }
}

bool lu_fuzz_contract(const std::string& line) {
  return line == "Could not open the land_use7 file!" || line == "Invalid land-use!" ||
         line == "File-scanning error!" ||
         line == "The following file is the wrong version for this version of Aviorna:";
}

void lu_fuzz_check_table(const std::map<int, std::string>& paths, const std::map<int, int>& ranks) {
  lu_fuzz_check(paths.size() == ranks.size(), "paths and ranks differ");
  for (const auto& [n, path] : paths) {
    lu_fuzz_check(n >= 0 && n <= ENV_LANDUSE_MAX, "a number out of range");
    lu_fuzz_check(path.rfind("terrain:", 0) == 0 && path.size() >= 13 &&
                      path.compare(path.size() - 5, 5, "0_000") == 0,
                  "a malformed base path");
  }
  for (const auto& [n, rank] : ranks)
    lu_fuzz_check(rank >= 0 && rank < ENV_LANDUSE_RECORDS, "a rank out of range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    APP_set_paths(FUZZ_folder());
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz_alerts_class alerts(true);
  bool whole = false;
  try {
    if (data[0] % 2 == 0) {
      FUZZ_memory_file("Resources/bitmaps/terrain/land_use.txt", body);
      ENV_reset_state();
      read_land_use_table();
      lu_fuzz_check(land_use_inited == 1, "the table is not marked read");
      whole = true;
      lu_fuzz_check_table(landuse_path, landuse_rank);
    } else {
      std::istringstream in(body);
      std::map<int, std::string> paths;
      std::map<int, int> ranks;
      ENV_read_land_use_stream(in, "fuzz table", &paths, &ranks);
      whole = true;
      lu_fuzz_check_table(paths, ranks);
    }
  } catch (const fuzz_fatal_alert_struct& e) {
    in_alert = 0;
    lu_fuzz_check(lu_fuzz_contract(e.report.lines[0]), e.report.lines[0].c_str());
  }
  lu_fuzz_check(!whole || alerts.count() == 0, "an alert that is no stop");
  return 0;
}
