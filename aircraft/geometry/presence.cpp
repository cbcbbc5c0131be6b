// Presence tests of the part slots.
#include "aircraft/geometry/presence.h"

#include "aircraft/geometry/engine_kinds.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"

namespace {

int part_eq(int p, int i) {
  const std::vector<veh_part_struct>& part = veh[p].part;
  return static_cast<size_t>(i) < part.size() ? part[static_cast<size_t>(i)].part_eq : 0;
}

bool bad_slot(int p) { return p < 0 || p >= ACF_SLOTS; }

}  // namespace

int PRESENCE_bad_wing([[maybe_unused]] int i) {
  __MACIBM_alert(0, "Bad has_this_wing search range!", "", "", "", ALERT_FATAL, "presence",
                 __LINE__);
  return 0;
}

int has_this_body(int p, int b) {
  if (b < ACF_WINGS || b >= ACF_PARTS) {
    __MACIBM_alert(0, "Bad has_this_body search range!", "", "", "", ALERT_FATAL, "presence",
                   __LINE__);
    return 0;
  }
  if (bad_slot(p)) return 0;
  if (b >= 77 && b <= 84 && flt[p].fail_stat[FAIL_nacelle_item(b)] == FLT_FAILED) return 0;
  return part_eq(p, b);
}

int has_this_part(int p, int i) {
  if (i >= 0 && i < ACF_ENGINES) return has_this_thru(p, i, THRU_DISC);
  if (i >= ACF_ENGINES && i < ACF_WINGS) return has_this_wing(p, i);
  if (i >= ACF_WINGS && i < ACF_PARTS) return has_this_body(p, i);
  __MACIBM_alert(0, "Bad has_this_part search type!", "", "", "", ALERT_FATAL, "presence",
                 __LINE__);
  return 0;
}
