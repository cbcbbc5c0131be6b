// The knots/Mach button: the speed target converted both ways in the local air so the speed
// held does not jump, the density-ratio root held within 0.01..1, and the switch types not built
// yet leaving the target alone. The command forms of the gear handle, the jettison button, the
// clutch, the toggles, JATO and the drop tanks, and the rocket buttons' command.
#include "panel/dashbool.h"
#include "panel/rockets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/sound_recorder.h"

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
  // The drawing request (-1) draws the slot's own type: the knots/Mach button, whatever an earlier
  // test left in the current slot.
  const int saved_ins_type = ins_type;
  ins_type = 78;
  for (int type : {-1, 0, 13, 77, 79, 652}) {
    SCOPED_TRACE(type);
    update_dashbool(type, 0);
    EXPECT_EQ(nav.km_is_mach, 0);
    EXPECT_EQ(nav.asi_hold_kts_mac, 145.79f);
  }
  ins_type = saved_ins_type;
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

TEST_F(DashboolCommandTest, ToggleSwitchesFlipTheirFieldAndBack) {
  struct toggle_case {
    int type, en;
    int* field;
  };
  const fm_settings_struct& s = FM_settings();
  const toggle_case cases[] = {
      {11, 0, s.pre_rotating},    {21, 0, s.dumping_fuel},   {61, 0, s.yaw_damper_on},
      {62, 0, s.arrest_gear},     {64, 0, s.chute_on},       {69, 0, s.art_stab_on},
      {70, 0, s.water_scoop},     {94, 0, &s.fadec_on[0]},   {94, 5, &s.fadec_on[5]},
      {95, 1, &s.idle_speed[1]},  {95, 7, &s.idle_speed[7]},
  };
  for (const toggle_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " of " + std::to_string(c.en));
    update_dashbool(c.type, c.en);
    EXPECT_EQ(*c.field, 1);
    EXPECT_EQ(ins_type, c.type);
    update_dashbool(c.type, c.en);
    EXPECT_EQ(*c.field, 0);
  }
  // Only the engine named moves, and an engine outside the record moves none.
  update_dashbool(94, 2);
  update_dashbool(95, 8);
  update_dashbool(95, -1);
  for (int e = 0; e < FM_SET_ENGINES; ++e) {
    EXPECT_EQ(s.fadec_on[e], e == 2 ? 1 : 0) << e;
    EXPECT_EQ(s.idle_speed[e], 0) << e;
  }
}

TEST_F(DashboolCommandTest, JatoLightsOnlyWithBurnLeft) {
  struct jato_case {
    float left_s;
    int on;
  };
  for (const jato_case c : {jato_case{0.5f, 1}, {0.0f, 0}, {0.01f, 0}, {0.02f, 1}}) {
    SCOPED_TRACE(c.left_s);
    *FM_settings().jato_on = 1 - c.on;
    flt[0].jato_left = c.left_s;
    update_dashbool(65, 0);
    EXPECT_EQ(*FM_settings().jato_on, c.on);
  }
}

TEST_F(DashboolCommandTest, DropTanksGoOneACommandFromTheHighestStation) {
  constexpr int kDropTank = 23;
  veh[0].wpn[3].type = kDropTank;
  veh[0].wpn[7].type = kDropTank;
  veh[0].wpn[9].type = 10;  // a missile above them stays
  veh[0].wpn[5].type = kDropTank;
  veh[0].wpn[5].free_flyer = 1;
  veh[0].wpn[5].action_mode = 1;  // already gone
  update_dashbool(71, 0);
  EXPECT_EQ(veh[0].wpn[7].action_mode, 1);
  EXPECT_EQ(veh[0].wpn[3].action_mode, 0);
  veh[0].wpn[7].free_flyer = 1;  // the loader marks a dropped store free-flying
  update_dashbool(71, 0);
  EXPECT_EQ(veh[0].wpn[3].action_mode, 1);
  veh[0].wpn[3].free_flyer = 1;
  const auto before = veh[0].wpn;
  update_dashbool(71, 0);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(veh[0].wpn[i].action_mode, before[i].action_mode) << i;
  EXPECT_EQ(veh[0].wpn[9].action_mode, 0);

  clear_acf(0);
  update_dashbool(71, 0);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(veh[0].wpn[i].action_mode, 0) << i;
}

TEST_F(DashboolCommandTest, RocketButtonsFireUntilTheTimeOut) {
  const int saved_mode3 = flt[3].rocket_mode;
  const float saved_timeout3 = flt[3].rocket_timeout;
  mnw.totl_time = 20.0f;
  update_rocket(0, 404, 0.04f);
  EXPECT_EQ(flt[0].rocket_mode, 404);
  EXPECT_FLOAT_EQ(flt[0].rocket_timeout, 20.04f);
  update_rocket(3, 407, 1.0f);
  EXPECT_EQ(flt[3].rocket_mode, 407);
  // The panel's call fires only while the mouse holds its button, which it does not here (what
  // it draws goes to a recorder: this test has no GL context).
  {
    panel_recorder_class rec;
    mnw.mx = mnw.my = -1.0e4f;
    update_rocket(0, -1, 5.0f);
  }
  EXPECT_EQ(flt[0].rocket_mode, 404);
  EXPECT_FLOAT_EQ(flt[0].rocket_timeout, 20.04f);
  update_rocket(10, 402, 1.0f);  // no such aircraft slot
  update_rocket(-1, 402, 1.0f);
  flt[3].rocket_mode = saved_mode3;
  flt[3].rocket_timeout = saved_timeout3;
}

}  // namespace
