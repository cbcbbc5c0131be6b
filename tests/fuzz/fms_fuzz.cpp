// The flight-plan file reader on any file a user may pick: never fatal, at most one alert, and
// afterwards every entry of a known type, texts terminated, positions finite and the indices in
// range. The file is handed to the reader in memory (PLAT_set_memory_file).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/nav_struct.h"
#include "core/program.h"
#include "panel/avionics/flight_plan.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path =
      FUZZ_memory_file("plan.fms", std::string(reinterpret_cast<const char*>(data), size));
  fuzz_alerts_class alerts(false);
  const int next_after_load = size > 0 && (data[0] & 1) ? 0 : 1;
  nav.fms_next_index = 7;
  nav.fms_disp_index = 9;
  const int ok = FMS_plan_read_file(path, next_after_load);
  if (alerts.count() != (ok ? 0 : 1)) std::abort();
  if (ok && (nav.fms_next_index != next_after_load || nav.fms_disp_index != 0)) std::abort();
  if (!ok && (nav.fms_next_index != 7 || nav.fms_disp_index != 9)) std::abort();
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) {
    if (!FMS_type_known(nav.fms_type[e])) std::abort();
    if (!std::isfinite(nav.fms_lat[e]) || !std::isfinite(nav.fms_lon[e])) std::abort();
    if (strnlen(nav.fms_idstr[e], NAV_FMS_ID_CHARS) >= static_cast<size_t>(NAV_FMS_ID_CHARS))
      std::abort();
    if (strnlen(nav.fms_altstr[e], NAV_FMS_ALT_CHARS) >= static_cast<size_t>(NAV_FMS_ALT_CHARS))
      std::abort();
  }
  return 0;
}
