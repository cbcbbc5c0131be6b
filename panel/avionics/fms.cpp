// The flight-management computer before it lands: the update is only noted; the flight plan's
// entries are cleared here already.
#include "panel/avionics/fms.h"

#include <cstring>

#include "core/nav_struct.h"
#include "shell/standins.h"

void update_FMS(int plot) { STANDIN_note("update_FMS", {double(plot)}); }

void clear_an_entry(int e) {
  if (e < 0 || e >= NAV_FMS_ENTRIES) return;
  nav.fms_type[e] = 0;
  std::memset(nav.fms_idstr[e], 0, sizeof(nav.fms_idstr[e]));
  std::memset(nav.fms_altstr[e], 0, sizeof(nav.fms_altstr[e]));
  nav.fms_lat[e] = 0.0f;
  nav.fms_lon[e] = 0.0f;
}
