// The flight plan's entries of the flight-management computer.
#include "panel/avionics/fms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/nav_struct.h"

namespace {

// Fills both texts to their last byte with no terminator, so a clear that only zeroed the first
// character would be caught.
void fms_t_fill(int e) {
  nav.fms_type[e] = 3;
  std::memset(nav.fms_idstr[e], 'A', sizeof nav.fms_idstr[e]);
  std::memset(nav.fms_altstr[e], '9', sizeof nav.fms_altstr[e]);
  nav.fms_index[e] = 1000 + e;
  nav.fms_lat[e] = 34.0f;
  nav.fms_lon[e] = -117.0f;
}

TEST(FmsFlightPlan, ClearingAnEntryKeepsItsIndex) {
  const nav_struct saved = nav;
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) fms_t_fill(e);
  // Both ends of the table and one entry inside it, whose neighbours 56 and 58 can then be
  // checked.
  for (const int e : {0, 57, NAV_FMS_ENTRIES - 1}) {
    SCOPED_TRACE(e);
    clear_an_entry(e);
    EXPECT_EQ(nav.fms_type[e], 0);
    for (char ch : nav.fms_idstr[e]) ASSERT_EQ(ch, 0);
    for (char ch : nav.fms_altstr[e]) ASSERT_EQ(ch, 0);
    EXPECT_EQ(nav.fms_lat[e], 0.0f);
    EXPECT_EQ(nav.fms_lon[e], 0.0f);
    EXPECT_EQ(nav.fms_index[e], 1000 + e);
  }
  // Its neighbours and anything out of range stay as they are.
  EXPECT_EQ(nav.fms_type[56], 3);
  EXPECT_EQ(nav.fms_idstr[58][149], 'A');
  clear_an_entry(-1);
  clear_an_entry(NAV_FMS_ENTRIES);
  // Far beyond the table, where an unchecked index would write well outside nav.
  clear_an_entry(1 << 30);
  // Entries 0 and 99 were cleared above and so lie outside the loop's range, as 57 is skipped.
  for (int e = 1; e < NAV_FMS_ENTRIES - 1; ++e) {
    if (e == 57) continue;
    ASSERT_EQ(nav.fms_type[e], 3) << e;
    ASSERT_EQ(nav.fms_altstr[e][0], '9') << e;
  }
  nav = saved;
}

}  // namespace
