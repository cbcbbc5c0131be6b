// The scenery editor's preferences reader on one file: a raw file, or patches on the file the
// program writes (see FUZZ_patched_file). A damaged file must leave no alert, the facade's name
// terminated within its field, the mode and the map style inside their tab rows, the planet 0 or
// 1, no background picture and the tile's corner a whole-degree corner of an existing tile.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/geoweave/geoweave_app.h"
#include "apps/geoweave/geoweave_ids.h"
#include "apps/geoweave/stg_struct.h"
#include "core/atmosphere_struct.h"
#include "core/prefs_io.h"
#include "core/program.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_GEOWEAVE;

namespace {

void gpf_require_sane() {
  if (strnlen(stg.facade_file_name, sizeof stg.facade_file_name) >= sizeof stg.facade_file_name)
    std::abort();
  if (stg.mainW_tab < 0 || stg.mainW_tab >= GW_MODES) std::abort();
  if (stg.mapW_tab < 0 || stg.mapW_tab >= GW_MAP_STYLES) std::abort();
  if (stg.has_overlay != 0) std::abort();
  if (env.planet != 0 && env.planet != 1) std::abort();
  const float lat = env.lat_sou, lon = env.lon_wes;
  if (!(lat >= -90.0f && lat <= 89.0f && lon >= -180.0f && lon <= 179.0f)) std::abort();
  if (lat != std::floor(lat) || lon != std::floor(lon)) std::abort();
}

void gpf_defaults() {
  std::memset(static_cast<void*>(&stg), 0, sizeof stg);
  env.planet = 0;
  env.lat_sou = 33.0f;
  env.lon_wes = -119.0f;
}

// The file the program writes, the base of the patch form.
std::vector<std::string> gpf_bases() {
  gpf_defaults();
  const std::string path = FUZZ_folder() + "base.prf";
  if (!handle_prefs(1, PREF_WRITE, path)) std::abort();
  std::ifstream in(path, std::ios::binary);
  return {std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> bases = gpf_bases();
  const std::string path = FUZZ_write("input.prf", FUZZ_patched_file(data, size, bases));
  fuzz_alerts_class alerts(false);
  gpf_defaults();
  handle_prefs(1, PREF_READ, path);
  gpf_require_sane();
  if (alerts.count() != 0) std::abort();
  return 0;
}
