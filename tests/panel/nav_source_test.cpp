// The selector-to-receiver maps and the ILS tests, with every documented value and the hostile
// ones a plug-in or peer can write into the selectors.
#include "panel/nav_source.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/flt_struct.h"
#include "core/nav_struct.h"

namespace {

class nav_source_test : public ::testing::Test {
 protected:
  void SetUp() override {
    nav_saved_ = nav;
    fail_saved_ = flt[0].fail_stat[24];
  }
  void TearDown() override {
    nav = nav_saved_;
    flt[0].fail_stat[24] = fail_saved_;
  }

 private:
  nav_struct nav_saved_{};
  char fail_saved_ = 0;
};

// Hostile selector values: negative, past the documented range, the extremes.
const int kHostile[] = {-1, 3, 7, 99, INT_MAX, INT_MIN};

TEST_F(nav_source_test, IlsFrequenciesAreTheOddTenthsOfTheLocalizerBand) {
  struct ils_case {
    int f;
    int ils;
  };
  const ils_case cases[] = {
      {10810, 1}, {10815, 1}, {10830, 1}, {11195, 1}, {10910, 1}, {11090, 1},  // localizers
      {10800, 0}, {10820, 0}, {10840, 0}, {11000, 0}, {11180, 0},              // even tenths
      {10805, 0}, {10812, 0},                                                  // off channel
      {10795, 0}, {11210, 0}, {11310, 0}, {0, 0}, {-10810, 0}, {INT_MAX, 0}, {INT_MIN, 0},
  };
  for (const ils_case& c : cases) {
    SCOPED_TRACE(c.f);
    EXPECT_EQ(NAV_is_ils_frequency(c.f), c.ils);
  }
}

TEST_F(nav_source_test, GlideslopeNeedsAnIlsAndAWorkingReceiver) {
  struct gs_case {
    int w, station;
    char fail;
    int received;
  };
  const gs_case cases[] = {
      {0, 4, 0, 1}, {1, 4, 0, 1}, {0, 5, 0, 0}, {0, 3, 0, 0}, {0, 0, 0, 0},
      {0, 4, FLT_FAILED, 0}, {1, 4, 5, 1},  // only state 6 is failed
      {2, 4, 0, 0}, {-1, 4, 0, 0}, {INT_MAX, 4, 0, 0},
  };
  for (const gs_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "w " << c.w << " station " << c.station << " fail "
                                    << int(c.fail));
    for (int r = 0; r < NAV_RADIOS; ++r) nav.nav_type[r] = c.station;
    flt[0].fail_stat[24] = c.fail;
    EXPECT_EQ(NAV_glideslope_received(c.w), c.received);
  }
}

TEST_F(nav_source_test, SelectorsMapToReceiversAndHostileValuesToASafeOne) {
  // HSI: per side, the other side's selector must not matter.
  struct map_case {
    int sel, want;
  };
  std::vector<map_case> hsi = {{0, 0}, {1, 1}, {2, 4}};
  for (int h : kHostile) hsi.push_back({h, 0});
  for (int side = 0; side < 2; ++side)
    for (const map_case& c : hsi) {
      SCOPED_TRACE(testing::Message() << "HSI side " << side << " sel " << c.sel);
      nav.HSIsel[side] = c.sel;
      nav.HSIsel[1 - side] = 1;
      EXPECT_EQ(NAV_hsi_receiver(side), c.want);
    }
  nav.HSIsel[0] = nav.HSIsel[1] = 2;
  for (int side : {-1, 2, INT_MAX}) {
    SCOPED_TRACE(side);
    EXPECT_EQ(NAV_hsi_receiver(side), 0);
  }
  // RMI: the same map on the value itself.
  for (const map_case& c : hsi) {
    SCOPED_TRACE(testing::Message() << "RMI sel " << c.sel);
    EXPECT_EQ(NAV_rmi_receiver(c.sel), c.want);
  }
  // EFIS pointers: ADF 2 + which, VOR which, off and anything else no pointer.
  struct ptr_case {
    int sel, which, want;
  };
  std::vector<ptr_case> ptr = {{0, 0, 2}, {0, 1, 3}, {2, 0, 0}, {2, 1, 1}, {1, 0, -1},
                               {1, 1, -1}, {0, 2, -1}, {2, -1, -1}, {0, INT_MAX, -1}};
  for (int h : kHostile) ptr.push_back({h, 0, -1});
  for (const ptr_case& c : ptr) {
    SCOPED_TRACE(testing::Message() << "pointer sel " << c.sel << " which " << c.which);
    EXPECT_EQ(NAV_pointer_receiver(c.sel, c.which), c.want);
  }
}

}  // namespace
