// Clearing an aircraft slot and a flight slot.
#include <gtest/gtest.h>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/records_reset.h"

TEST(RecordsReset, ClearAcfZeroesTheImageAndRefillsTheElements) {
  // Nonzero values go in first, so a clear that did nothing would fail the two zero checks below.
  veh[3].is_hm = 7;
  veh[3].name[0] = 'X';
  clear_acf(3);
  EXPECT_EQ(veh[3].is_hm, 0);
  EXPECT_EQ(veh[3].name[0], 0);
  struct {
    const char* what;
    size_t size, expected;
  } counts[] = {{"engn", veh[3].engn.size(), 8}, {"wing", veh[3].wing.size(), 56},
                {"part", veh[3].part.size(), 95}, {"gear", veh[3].gear.size(), 10},
                {"watt", veh[3].watt.size(), 24}, {"door", veh[3].door.size(), 20},
                {"sbrk", veh[3].sbrk.size(), 4},  {"afl", veh[3].afl.size(), 56},
                {"wpn", veh[3].wpn.size(), 25}};
  // These sizes are read after the clear, which must leave the element lists filled and not empty.
  for (const auto& c : counts) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.size, c.expected);
  }
}

TEST(RecordsReset, SecondClearKeepsElementAddresses) {
  // The first clear fills the lists, so the addresses noted next belong to elements that exist.
  clear_acf(1);
  const void* engn = veh[1].engn.data();
  const void* wpn = veh[1].wpn.data();
  // Assigning one element in place cannot move the list's storage, so an address that changed
  // would have to come from the second clear.
  veh[1].engn[2] = veh_engn_struct{};
  clear_acf(1);
  EXPECT_EQ(veh[1].engn.data(), engn);
  EXPECT_EQ(veh[1].wpn.data(), wpn);

  clear_flt(1);
  const void* gear = flt[1].gear.data();
  clear_flt(1);
  EXPECT_EQ(flt[1].gear.data(), gear);
}

TEST(RecordsReset, ClearFltMakesAFullSimulationSlot) {
  // The slot starts with a nonzero update_type, so the 0 expected below has to come from
  // clear_flt.
  flt[2].update_type = 2;
  clear_flt(2);
  EXPECT_EQ(flt[2].update_type, 0);
  EXPECT_EQ(flt[2].engn.size(), 8u);
  EXPECT_EQ(flt[2].wing.size(), 56u);
  EXPECT_EQ(flt[2].gear.size(), 10u);
}
