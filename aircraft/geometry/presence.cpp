// Presence tests of the part slots.
#include "aircraft/geometry/presence.h"

#include "aircraft/geometry/engine_kinds.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"

// Sends a part slot to the presence test of its range and raises the fatal alerts for indices
// outside the ranges; each alert path answers 0, which callers read as absent.
int PRESENCE_bad_wing([[maybe_unused]] int i) {
  __MACIBM_alert(0, "Bad has_this_wing search range!", "", "", "", ALERT_FATAL, "presence",
                 __LINE__);
  return 0;
}

int PRESENCE_bad_body([[maybe_unused]] int b) {
  __MACIBM_alert(0, "Bad has_this_body search range!", "", "", "", ALERT_FATAL, "presence",
                 __LINE__);
  return 0;
}

// The ranges meet without a gap: slot 7 asks the disc test, 8 the wing test, 56 the body test.
int has_this_part(int p, int i) {
  if (i >= 0 && i < ACF_ENGINES) return has_this_thru(p, i, THRU_DISC);
  if (i >= ACF_ENGINES && i < ACF_WINGS) return has_this_wing(p, i);
  if (i >= ACF_WINGS && i < ACF_PARTS) return has_this_body(p, i);
  __MACIBM_alert(0, "Bad has_this_part search type!", "", "", "", ALERT_FATAL, "presence",
                 __LINE__);
  return 0;
}
