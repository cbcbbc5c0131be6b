// Switching planets from the menu on the generated navigation data: the start airport, the planet
// constants, visibility and weather, the number of aircraft, and the alerts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/planet.h"
#include "sim/aviorna_app.h"
#include "sim/start_airport.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/sim/menu_fixture.h"

namespace {

using menu_fixture::MenuTest;

// Drives the planet switch, codes 616 and 617, through the application's menu handler and reads
// the outcome from the global records and the recorded calls. The fixture points the Earth and
// Mars paths at the generated tree, replaces what would draw and starts on Earth. A test then sets
// the records, restarts the recording, issues a code and compares. The navigation data is really
// read, so the airport index must lead to the right entry in vec_apt.
int planet_texture(int, int, int ref, int, const std::string&) { return ref; }

class MenuPlanetTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so the check is repeated
    // here.
    if (HasFatalFailure()) return;
    scope_ = std::make_unique<scenery_io_scope_class>(tmp_.path());
    const std::string tree = std::string(CORVESSA_TREE) + "/";
    ASSERT_TRUE(std::filesystem::exists(tree + "Resources/Mars nav data/nav.dat"));
    ear_path = tree + "Resources:Earth nav data:";
    mar_path = tree + "Resources:Mars nav data:";
    scenery_packages.clear();
    // Starts from the seams in force and changes three, so the others keep their behaviour.
    nav_startup_seams_struct s = NAV_startup_seams();
    s.progress = nullptr;
    s.first_region = [](int) {};
    s.load_texture = planet_texture;
    NAV_set_startup_seams(s);
    START_install_airport_seam();
    // Saved here because a test writes flt[3] and the menu fixture's saved_struct holds no flt.
    saved_flt3_ = flt[3];
    set_planet_specs(0);
  }
  void TearDown() override {
    NAV_reset_startup_seams();
    flt[3] = saved_flt3_;
    scope_.reset();
    MenuTest::TearDown();
  }

  // Looks the airport up through the index the switch left. An index outside vec_apt gives an
  // empty string, so a failed lookup fails the comparison instead of reading past the vector.
  static std::string start_airport() {
    if (msc.loc_apt_wrl < 0 || static_cast<size_t>(msc.loc_apt_wrl) >= vec_apt.size()) return "";
    return std::string(vec_apt[static_cast<size_t>(msc.loc_apt_wrl)].apt_id, 4);
  }

  temp_folder_class tmp_;
  std::unique_ptr<scenery_io_scope_class> scope_;
  flt_struct saved_flt3_;
};

TEST_F(MenuPlanetTest, ToMarsAndBack) {
  // Every value set here differs from the one expected after the switch, so a reset that did not
  // happen shows.
  stg.num_acf = 5;
  atm.cld_type[0] = 3;
  atm.cld_type[1] = 2;
  atm.rain_set = 0.5f;
  atm.tstm_set = 0.25f;
  atm.use_rwx = 1;
  STANDIN_record(true);
  APP_handlemenu(617);
  EXPECT_EQ(env.planet, 1);
  EXPECT_EQ(std::string(msc.apt_id_str, 4), "MAR1");
  EXPECT_EQ(start_airport(), "MAR1");
  EXPECT_EQ(con.sl_P_pas, 920.0f);
  EXPECT_EQ(atm.vis_rep, 185200.0f);
  EXPECT_EQ(atm.cld_type[0], 0);
  EXPECT_EQ(atm.cld_type[1], 0);
  EXPECT_EQ(atm.rain_set, 0.0f);
  EXPECT_EQ(atm.tstm_set, 0.0f);
  EXPECT_EQ(atm.use_rwx, 0);
  // No peer has been heard, so the count falls from 5 to 1; the last test covers the opposite
  // case.
  EXPECT_EQ(stg.num_acf, 1);
  const std::vector<standin_call_struct> alerts = STANDIN_calls_of("alert");
  ASSERT_EQ(alerts.size(), 1u);
  // A search backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(alerts[0].text.rfind("I shall now switch to the Martian standard atmosphere", 0), 0u);
  EXPECT_NE(alerts[0].text.find("digital elevation data for ALL of Mars from "),
            std::string::npos);
  EXPECT_EQ(calls({"init_flt_0"}), std::vector<std::string>{"init_flt_0 608 601"});

  // Starting the recording again drops the calls of the first switch, which is why one alert is
  // expected again below.
  STANDIN_record(true);
  APP_handlemenu(616);
  EXPECT_EQ(env.planet, 0);
  EXPECT_EQ(std::string(msc.apt_id_str, 4), "KSBD");
  EXPECT_EQ(start_airport(), "KSBD");
  EXPECT_EQ(con.sl_P_pas, 101325.0f);
  EXPECT_EQ(atm.vis_rep, 23150.0f);
  ASSERT_EQ(STANDIN_calls_of("alert").size(), 1u);
  // The four alert lines are joined with a bar by the fixture's display function.
  EXPECT_EQ(STANDIN_calls_of("alert")[0].text,
            "I shall now return you to flying in the standard Earth atmosphere and gravity.|"
            "You should switch to an Earth plane for flight on Earth, since the excessive lift "
            "and thrust needed on Mars could tear any Mars plane apart in Earth's thick "
            "atmosphere!|You can still TRY flying a Mars plane back here on Earth, but expect the "
            "ride to be really 'iffy' below 80,000 feet in the thick air and high gravity!|"
            "Remember, you are moving to air that is almost 100 times denser, and gravity almost "
            "3 times higher than back on Mars!");
  EXPECT_EQ(calls({"init_flt_0"}), std::vector<std::string>{"init_flt_0 608 601"});
}

TEST_F(MenuPlanetTest, AlreadyThereChangesNothing) {
  struct {
    int planet, code;
    const char* text;
  } cases[] = {{0, 616,
                "You are already flying on Earth!|I cannot switch to Earth since you are already "
                "here!||"},
               {1, 617,
                "You are already flying on Mars!|I cannot switch to Mars since you are already "
                "here!||"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    set_planet_specs(c.planet);
    // ZZZZ and 777 are markers that a real switch would overwrite, so finding them afterwards
    // shows that the command stopped at the alert.
    std::memcpy(msc.apt_id_str, "ZZZZ", 4);
    atm.vis_rep = 777.0f;
    const size_t airports = vec_apt.size();
    STANDIN_record(true);
    APP_handlemenu(c.code);
    ASSERT_EQ(STANDIN_calls_of("alert").size(), 1u);
    EXPECT_EQ(STANDIN_calls_of("alert")[0].text, c.text);
    EXPECT_EQ(env.planet, c.planet);
    EXPECT_EQ(std::string(msc.apt_id_str, 4), "ZZZZ");
    EXPECT_EQ(atm.vis_rep, 777.0f);
    EXPECT_EQ(vec_apt.size(), airports);
    EXPECT_TRUE(STANDIN_calls_of("init_flt_0").empty());
  }
}

TEST_F(MenuPlanetTest, PartnersSwitchSilentlyAndPeersKeepTheirAircraft) {
  // A partner program on destination 15: no alert. A peer heard 5 s ago on destination 3: the
  // aircraft count stays.
  net.use_ip[15] = 1;
  net.use_ip[3] = 1;
  mnw.real_time = 100.0f;
  flt[3].last_time_rcvd = 95.0f;
  stg.num_acf = 4;
  STANDIN_record(true);
  APP_handlemenu(617);
  EXPECT_EQ(env.planet, 1);
  // Only the alert is withheld; the planet has changed all the same.
  EXPECT_TRUE(STANDIN_calls_of("alert").empty());
  EXPECT_EQ(stg.num_acf, 4);
}

}  // namespace
