// The start airport lookup: the aircraft at the first runway, the region's corner around it, the
// last of several matches, and no change when there is nothing to stand on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/flt_struct.h"
#include "core/msc_struct.h"
#include "sim/start_airport.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/test_support.h"

namespace {

vec_apt_struct startapt_t_airport(const char* id, std::vector<std::pair<float, float>> runways) {
  vec_apt_struct a;
  std::memcpy(a.apt_id, id, std::strlen(id));
  for (const auto& [lat, lon] : runways) {
    vec_rwy_struct r{};
    r.lat = lat;
    r.lon = lon;
    a.rwy.push_back(r);
  }
  return a;
}

// msc, the user's aircraft record and the region put back at the end.
class StartAirport : public ::testing::Test {
 protected:
  StartAirport() : scope_(tmp_.path()), msc_(msc), flt0_(flt[0]) {}
  ~StartAirport() override {
    msc = msc_;
    flt[0] = flt0_;
  }
  void look_up(const char* id) {
    std::memset(msc.apt_id_str, 0, sizeof msc.apt_id_str);
    std::memcpy(msc.apt_id_str, id, std::strlen(id));
    get_basic_specs_with_apt_ID();
  }
  temp_folder_class tmp_;
  scenery_io_scope_class scope_;
  msc_struct msc_;
  flt_struct flt0_;
};

TEST_F(StartAirport, PlacesTheAircraftAndTheRegion) {
  struct {
    const char* name;
    int planet;
    float lat, lon;
    float want_sou, want_wes;
  } cases[] = {
      {"earth", 0, 47.6f, -122.3f, 47, -124},
      {"half down and up", 0, 0.5f, 2.0f, -1, 1},
      {"mars", 1, -4.5f, 137.5f, -8, 133},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    env.planet = c.planet;
    vec_apt = {startapt_t_airport("KAAA", {{1, 1}}),
               startapt_t_airport("KSEA", {{c.lat, c.lon}, {5, 5}})};
    look_up("KSEA");
    EXPECT_EQ(msc.loc_apt_wrl, 1);
    EXPECT_EQ(flt[0].dob_lat, static_cast<double>(c.lat));
    EXPECT_EQ(flt[0].dob_lon, static_cast<double>(c.lon));
    EXPECT_EQ(env.lat_sou, c.want_sou);
    EXPECT_EQ(env.lon_wes, c.want_wes);
  }
  EXPECT_TRUE(scope_.take_log().empty());
}

TEST_F(StartAirport, MatchesAndMisses) {
  env.planet = 0;
  vec_apt = {startapt_t_airport("L20", {{10, 10}}), startapt_t_airport("L205", {{20, 20}}),
             startapt_t_airport("KDUP", {{30, 30}}), startapt_t_airport("KDUP", {{40, 40}}),
             startapt_t_airport("NORW", {})};
  look_up("L20");
  EXPECT_EQ(msc.loc_apt_wrl, 0);
  look_up("KDUP");
  EXPECT_EQ(msc.loc_apt_wrl, 3);
  EXPECT_EQ(flt[0].dob_lat, 40.0);

  // Nothing to stand on: everything stays, one log line names the id.
  for (const char* id : {"NONE", "NORW"}) {
    SCOPED_TRACE(id);
    env.lat_sou = 39;
    env.lon_wes = 38;
    look_up(id);
    EXPECT_EQ(msc.loc_apt_wrl, 3);
    EXPECT_EQ(flt[0].dob_lat, 40.0);
    EXPECT_EQ(env.lat_sou, 39);
    EXPECT_EQ(env.lon_wes, 38);
    const std::vector<std::string> log = scope_.take_log_lines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(id), std::string::npos);
  }
  vec_apt.clear();
  look_up("KDUP");
  EXPECT_EQ(msc.loc_apt_wrl, 3);
}

}  // namespace
