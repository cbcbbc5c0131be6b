// The knots/Mach button: the speed target converted both ways in the local air so the speed
// held does not jump, the density-ratio root held within 0.01..1, and the switch types not built
// yet leaving the target alone. The command forms of the gear handle, the jettison button and
// the clutch switch.
#include "panel/dashbool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "flightmodel/state/fm_settings.h"
#include "shell/standins.h"
#include "tests/support/global_guard.h"

namespace {

class DashboolTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  con_struct saved_con_ = con;
  nav_struct saved_nav_ = nav;
  void SetUp() override {
    CON_set_units(con);
    con.lcl_a = 300.0f;
    con.lcl_sig = 0.25f;
    nav.km_is_mach = 0;
    nav.asi_hold_kts_mac = 145.79f;
  }
  void TearDown() override {
    con = saved_con_;
    nav = saved_nav_;
  }
};

TEST_F(DashboolTest, KnotsMachConvertsBothWays) {
  update_dashbool(78, 0);
  EXPECT_EQ(nav.km_is_mach, 1);
  EXPECT_NEAR(nav.asi_hold_kts_mac, 0.500f, 0.0005f);
  update_dashbool(78, 0);
  EXPECT_EQ(nav.km_is_mach, 0);
  EXPECT_NEAR(nav.asi_hold_kts_mac, 145.79f, 0.001f);
}

TEST_F(DashboolTest, DensityRootIsLimited) {
  struct air_case {
    const char* name;
    float sig;
    float root;
  };
  const air_case cases[] = {
      {"no air", 0.0f, 0.01f},
      {"negative ratio", -0.1f, 0.01f},
      {"very thin", 0.00001f, 0.01f},
      {"denser than standard", 1.44f, 1.0f},
  };
  for (const air_case& c : cases) {
    SCOPED_TRACE(c.name);
    con.lcl_sig = c.sig;
    nav.km_is_mach = 0;
    nav.asi_hold_kts_mac = 10.0f;
    update_dashbool(78, 0);
    const float knots_per_mach = 300.0f * con.msctokts * c.root;
    EXPECT_NEAR(nav.asi_hold_kts_mac, 10.0f / knots_per_mach, 1e-6f);
    update_dashbool(78, 0);
    EXPECT_NEAR(nav.asi_hold_kts_mac, 10.0f, 1e-4f);
  }
}

// Before the local air exists the speed of sound is 0: the button still switches, and the target
// stays a number.
TEST_F(DashboolTest, NoSpeedOfSoundKeepsTheTargetFinite) {
  con.lcl_a = 0.0f;
  update_dashbool(78, 0);
  EXPECT_EQ(nav.km_is_mach, 1);
  EXPECT_EQ(nav.asi_hold_kts_mac, 145.79f);
}

TEST_F(DashboolTest, OtherSwitchTypesDoNothingYet) {
  for (int type : {-1, 0, 13, 77, 79, 652}) {
    SCOPED_TRACE(type);
    update_dashbool(type, 0);
    EXPECT_EQ(nav.km_is_mach, 0);
    EXPECT_EQ(nav.asi_hold_kts_mac, 145.79f);
  }
}

// The commands a keyboard, joystick or cockpit hardware issues, on a slot cleared for the test.
class DashboolCommandTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  int saved_ins_type_ = ins_type;
  void SetUp() override {
    clear_acf(0);
    clear_flt(0);
    FM_reset_settings();
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_record(false);
    clear_acf(0);
    clear_flt(0);
    FM_reset_settings();
    ins_type = saved_ins_type_;
  }
};

TEST_F(DashboolCommandTest, GearHandleTogglesOnlyARetractableGearWithItsSound) {
  veh[0].gear_retract = 1;
  flt[0].gear_handle = 1;
  update_dashbool(13, 0);
  EXPECT_EQ(flt[0].gear_handle, 0);
  EXPECT_EQ(ins_type, 13);
  update_dashbool(13, 0);
  EXPECT_EQ(flt[0].gear_handle, 1);
  const auto sounds = STANDIN_calls_of("SOUND_set");
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].args, (std::vector<double>{39, 1, 1}));

  veh[0].gear_retract = 0;
  update_dashbool(13, 0);
  EXPECT_EQ(flt[0].gear_handle, 1);
  EXPECT_EQ(STANDIN_calls_of("SOUND_set").size(), 2u);
}

TEST_F(DashboolCommandTest, JettisonDumpsWaterWhileThereIsSomeOrDropsTheLoad) {
  struct jett_case {
    const char* name;
    int water;
    float load_kg;
    int dumping_before;
    float load_after;
    int dumping_after;
  };
  const jett_case cases[] = {
      {"water left starts the dump", 1, 500.0f, 0, 500.0f, 1},
      {"water left keeps dumping", 1, 500.0f, 1, 500.0f, 1},
      {"no water left stops the dump", 1, 0.0f, 1, 0.0f, 0},
      {"a slung load drops at once", 0, 800.0f, 0, 0.0f, 0},
  };
  for (const jett_case& c : cases) {
    SCOPED_TRACE(c.name);
    veh[0].jett_is_water = c.water;
    flt[0].m_jettison = c.load_kg;
    flt[0].is_dumping_water = c.dumping_before;
    update_dashbool(63, 0);
    EXPECT_EQ(flt[0].m_jettison, c.load_after);
    EXPECT_EQ(flt[0].is_dumping_water, c.dumping_after);
  }
}

TEST_F(DashboolCommandTest, ClutchTogglesTheSettingsField) {
  EXPECT_EQ(*FM_settings().clutch_trq_engag, 0);
  update_dashbool(76, 0);
  EXPECT_EQ(*FM_settings().clutch_trq_engag, 1);
  update_dashbool(76, 0);
  EXPECT_EQ(*FM_settings().clutch_trq_engag, 0);
  EXPECT_EQ(ins_type, 76);
}

}  // namespace
