/*
 * Reads one aircraft file through the shared slot veh[0], which is cleared before and after.
 */
#include "tests/acceptance/support/aircraft_files.h"

#include <cstdio>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/records_reset.h"

bool ACC_read_aircraft(const std::string& path, const std::function<void(const veh_struct&)>& look) {
  ACF_set_post_read_policy(acf_post_read_policy_struct{});
  clear_acf(0);
  std::snprintf(veh[0].path, sizeof veh[0].path, "%s", path.c_str());
  const size_t slash = path.find_last_of('/');
  std::snprintf(veh[0].name, sizeof veh[0].name, "%s",
                path.substr(slash == std::string::npos ? 0 : slash + 1).c_str());
  const bool read = IO_acf(0, 0, 1) == 1;
  // Called only on a successful read; look must copy what it keeps, since the slot is cleared
  // next.
  if (read) look(veh[0]);
  ACF_reset_post_read_policy();
  clear_acf(0);
  return read;
}
