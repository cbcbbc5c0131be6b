// The heads with the real radio stage: the trainer in the headless flight harness over KSBD, the
// generated navigation data read as the simulator reads it, frequencies set by clicking the
// heads, then one frame of reception.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "core/geo_convert.h"
#include "flightmodel/pilot/radios.h"
#include "scenery/formats/io_apt_nav.h"
#include "tests/panel/avionics/radio_fixture.h"
#include "tests/support/flight/flight_harness.h"

namespace {

class RadioReceptionTest : public radio_test {
 protected:
  void SetUp() override {
    radio_test::SetUp();
    saved_hash_ = nav_hash;
  }
  void TearDown() override {
    nav_hash = saved_hash_;
    radio_test::TearDown();
  }
  // The navaid of a kind and identifier in the list just read.
  static const vec_nav_struct* find(int type, const char* id) {
    for (const vec_nav_struct& n : vec_nav)
      if (n.type == type && std::string(n.nav_id) == id) return &n;
    return nullptr;
  }
  // n clicks at art point (x, y) of the current slot, each its own frame.
  void clicks(float x, float y, int n) {
    for (int k = 0; k < n; ++k) {
      click_at(x, y);
      frame();
    }
    away();
  }

 private:
  std::unordered_multimap<long, long> saved_hash_;
};

TEST_F(RadioReceptionTest, TunedByTheHeadsTheRadioStageReceivesTheStations) {
  const std::string tree = CORVESSA_TREE;
  flight_harness_class harness(tree + "/");
  ASSERT_EQ(harness.load(ACF_DEFAULT_AIRCRAFT), 1);
  ASSERT_EQ(IO_nav(0), 1);
  const vec_nav_struct* ils = find(4, "ISBD");
  const vec_nav_struct* ndb = find(2, "AWH");
  ASSERT_NE(ils, nullptr);
  ASSERT_NE(ndb, nullptr);
  // 3500 m up over the point between the localizer and the NDB: 2000 m above PDZ on its
  // mountain, so every station reaches its full range.
  flight_place_struct where;
  xdob_xyz_with_latlonel(&where.x, &where.y, &where.z, 0.5 * (ils->lat + ndb->lat),
                         0.5 * (ils->lon + ndb->lon), 3500.0);
  where.airspeed = 50.0f;
  harness.place(where);
  main_bus_live();
  for (int r = 0; r < NAV_RADIOS; ++r) nav.nav_power[r] = 1;
  nav.Nfreq[0] = nav.NfreqSTDBY[0] = 11170;
  nav.Nfreq[2] = nav.NfreqSTDBY[2] = 210;

  // Head 178: eight inner clicks down and two outer clicks down on the standby, then the
  // flip-flop: 111.70 -> 109.50.
  use(178);
  clicks(13, -24, 8);
  clicks(5, -32, 2);
  clicks(26, 19, 1);
  EXPECT_EQ(nav.Nfreq[0], 10950);
  // Head 189: 210 -> 338 kHz with the digit squares (hundreds up, tens up twice, units down
  // twice: 0 -> 9 -> 8).
  use(189);
  clicks(-15, -7, 1);
  clicks(3, -7, 2);
  clicks(15, -13, 2);
  EXPECT_EQ(nav.Nfreq[2], 338);
  nav.Nfreq[1] = 11220;

  // One frame receives the stations; the DME's reading settles over a few seconds.
  mnw.prd_FM = 0.05f;
  RADIO_reception();
  EXPECT_EQ(nav.nav_type[0], 4);
  EXPECT_STREQ(nav.nav_id[0], "ISBD");
  EXPECT_EQ(nav.nav_type[2], 2);
  EXPECT_STREQ(nav.nav_id[2], "AWH");
  EXPECT_NE(nav.has_dme[1], 0);
  for (int f = 0; f < 200; ++f) RADIO_reception();
  EXPECT_GT(nav.dme_dist_nm[1], 1.0f);

  // Head 195 following NAV2 shows that distance, cut to tenths.
  nav.DME_01 = 1;
  nav.nav_power[5] = 1;
  use(195);
  frame();
  const std::string shown = readout(-76, 4, 6);
  ASSERT_EQ(shown.size(), 6u) << shown;
  const float read_back = static_cast<float>(std::atof(shown.c_str()));
  EXPECT_LE(read_back, nav.dme_dist_nm[1]);
  EXPECT_GT(read_back, nav.dme_dist_nm[1] - 0.1f);
}

}  // namespace
