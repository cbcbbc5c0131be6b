// Cloud layers and precipitation kept consistent: thick layers are 3000 ft deep and are the only
// ones that carry rain and storms.
#include "flightmodel/world/weather_limits.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/atmosphere_struct.h"

namespace {

// Tests write straight into the global atm, so the fixture copies it when built and puts it back
// in TearDown, even after a failed expectation.
class WeatherLimitsTest : public ::testing::Test {
 protected:
  atm_struct saved_atm_ = atm;
  void TearDown() override { atm = saved_atm_; }
  static void weather(int lower, int upper, float rain, float tstm) {
    atm.cld_type[0] = lower;
    atm.cld_type[1] = upper;
    atm.rain_set = rain;
    atm.tstm_set = tstm;
  }
};

TEST_F(WeatherLimitsTest, MinimumThicknessByType) {
  struct row {
    int type;
    float mtrs;  // 3000 ft for scattered, broken and overcast
  };
  // Codes 3, 4 and 5 give 3000 ft * 0.3048 = 914.4 m. Codes on both sides of that band, including
  // -1, must give zero.
  const row rows[] = {{0, 0.0f},      {1, 0.0f},      {2, 0.0f},      {3, 914.4f},
                      {4, 914.4f},    {5, 914.4f},    {6, 0.0f},      {-1, 0.0f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.type);
    atm.cld_type[0] = r.type;
    // The other layer is held at 0 and the roles are then swapped, so a lookup that read the wrong
    // index would show.
    atm.cld_type[1] = 0;
    EXPECT_EQ(ret_min_layer_thick_mtrs(0), r.mtrs);
    EXPECT_EQ(ret_min_layer_thick_mtrs(1), 0.0f);
    atm.cld_type[0] = 0;
    atm.cld_type[1] = r.type;
    EXPECT_EQ(ret_min_layer_thick_mtrs(1), r.mtrs);
  }
  // Both layers are thick here, so a zero can only come from the index being out of range.
  atm.cld_type[0] = atm.cld_type[1] = 5;
  EXPECT_EQ(ret_min_layer_thick_mtrs(-1), 0.0f);
  EXPECT_EQ(ret_min_layer_thick_mtrs(2), 0.0f);
}

TEST_F(WeatherLimitsTest, CloudsWinOverPrecipitation) {
  struct row {
    const char* name;
    int lower, upper;
    float rain, tstm;
    float rain_after, tstm_after;
  };
  const row rows[] = {
      {"thin layers drop both", 1, 2, 0.6f, 0.3f, 0.0f, 0.0f},
      {"no clouds drop both", 0, 0, 1.0f, 1.0f, 0.0f, 0.0f},
      {"a thick lower layer keeps both", 3, 0, 0.6f, 0.3f, 0.6f, 0.3f},
      {"a thick upper layer keeps both", 1, 5, 0.6f, 0.3f, 0.6f, 0.3f},
      {"broken keeps both", 4, 1, 1.0f, 1.0f, 1.0f, 1.0f},
      {"a code past overcast is no thick layer", 7, 0, 0.5f, 0.2f, 0.0f, 0.0f},
      {"dry weather stays", 0, 0, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    weather(r.lower, r.upper, r.rain, r.tstm);
    // With 1 the cloud types stay fixed, and rain and storms are zeroed unless one of the layers
    // is 3, 4 or 5.
    limit_cloud_typ_rat(1);
    EXPECT_EQ(atm.rain_set, r.rain_after);
    EXPECT_EQ(atm.tstm_set, r.tstm_after);
    EXPECT_EQ(atm.cld_type[0], r.lower);
    EXPECT_EQ(atm.cld_type[1], r.upper);
  }
}

TEST_F(WeatherLimitsTest, PrecipitationWinsOverClouds) {
  struct row {
    const char* name;
    int lower, upper;
    float rain, tstm;
    int lower_after;
  };
  // Rain adds one to the lower layer and storms on top of it add one more, but the check for a
  // thick layer comes before both. From 2 the result is therefore 4; a second check after the
  // first rise would stop at 3. Results are held to 0 through 5, so 9 ends at 5 and -4 at 0.
  const row rows[] = {
      {"rain raises the lower layer by one", 0, 0, 0.5f, 0.0f, 1},
      {"rain and storms raise it by two", 1, 0, 0.5f, 0.2f, 3},
      {"the limit is taken before the first rise", 2, 0, 0.5f, 0.2f, 4},
      {"a thick upper layer carries the rain", 1, 3, 0.5f, 0.2f, 1},
      {"a thick lower layer carries the rain", 3, 0, 1.0f, 1.0f, 3},
      {"dry weather leaves the layers", 2, 1, 0.0f, 0.0f, 2},
      {"a code past overcast comes back to it", 9, 0, 0.5f, 0.5f, 5},
      {"a negative code climbs from none", -4, 0, 0.5f, 0.0f, 0},
      {"the largest code does not overflow", INT_MAX, 0, 0.5f, 0.5f, 5},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    weather(r.lower, r.upper, r.rain, r.tstm);
    limit_cloud_typ_rat(0);
    EXPECT_EQ(atm.cld_type[0], r.lower_after);
    EXPECT_EQ(atm.cld_type[1], r.upper);
    EXPECT_EQ(atm.rain_set, r.rain);
    EXPECT_EQ(atm.tstm_set, r.tstm);
  }
}

// Called every frame by the world step: rain set under clear skies builds a thick layer over
// three frames and then stops.
TEST_F(WeatherLimitsTest, LowerLayerClimbsFrameByFrameUntilThick) {
  // The weather is set once, so each call starts from the type the last one left. At 3 the layer
  // is thick and the climb ends.
  weather(0, 0, 0.5f, 0.0f);
  const int expected[] = {1, 2, 3, 3, 3};
  for (int frame = 0; frame < 5; ++frame) {
    SCOPED_TRACE(frame);
    limit_cloud_typ_rat(0);
    EXPECT_EQ(atm.cld_type[0], expected[frame]);
  }
}

}  // namespace
