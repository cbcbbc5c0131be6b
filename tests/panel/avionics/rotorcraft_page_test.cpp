// The rotorcraft page: which warning holds, its speech and master-caution hold, the suppression
// after the joystick command, and the value pages.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/avionics/rotorcraft_page.h"
#include "panel/avionics/rotorcraft_page_internal.h"
#include "panel/panel_settings.h"
#include "tests/panel/panel_draw_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/sound_recorder.h"

namespace {

constexpr int kRpSlot = 5;
constexpr float kRpm = 0.10471976f;  // rad/s per rpm

// Each test starts from one known state: a zeroed nav, exact unit factors, the page in slot 5 with
// power, and the rotor turning at 300 rpm with no warning due. Tests then change flt or nav
// directly and call frame(), or ask the ROTOR_ functions without drawing. The globals touched are
// shared with other tests, so what SetUp saves TearDown must put back.
class RotorPageTest : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    // Taken before nav is zeroed below; TearDown copies it back and deletes it.
    saved_nav_ = new nav_struct(nav);
    saved_con_ = con;
    saved_caution_ = *FM_settings().master_caution_timeout;
    nav = nav_struct{};
    con.rpmtorsc = kRpm;
    con.rsctorpm = 1.0f / kRpm;
    con.msctokts = 1.943844f;
    con.nm_to_sm = 1.150779f;
    PANEL_reset_settings();
    ROTOR_reset();
    rotor();
    ins_index = kRpSlot;
    ins_type = 267;
    ins_esys = 1;
    // Comes after rotor(), which sets up the aircraft with an empty instrument list.
    veh[0].ins_type[kRpSlot] = 267;
    layer(3, 53 * 6, 12, 512, 16);
    // The caution times expected below count from this clock: 100.0 gives 100.1.
    mnw.totl_time = 100.0f;
    // No speech pulse until a test raises it.
    mnw.puff05 = 0;
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_record(false);
    nav = *saved_nav_;
    delete saved_nav_;
    con = saved_con_;
    *FM_settings().master_caution_timeout = saved_caution_;
    PANEL_reset_settings();
    ROTOR_reset();
    ins_esys = 0;
    panel_draw_test::TearDown();
  }
  // A rotorcraft at rest on the ground: rotor (engine 1) at 300 rpm, flat pitch, gear down.
  static void rotor() {
    PANELT_aircraft({});
    veh[0].num_engines = 2;
    veh[0].asi_is_kts = 1;
    // The rotor is engine 1 and wing 1, so both vectors need at least two entries before they are
    // indexed.
    if (veh[0].wing.size() < 2) veh[0].wing.resize(2);
    // Tip speed is rotor speed times this length: -0.01 rad/s gives -0.05 m/s.
    veh[0].wing[1].semilen_SEG = 5.0f;
    if (flt[0].engn.size() < 2) flt[0].engn.resize(2);
    flt[0].engn[1].tacrad_PROP = 300 * kRpm;
    flt[0].engn[1].pitch_deg_use = 0;
    flt[0].gear_handle = 1;
  }
  // Clears the drawing record only. Recorded speech calls pile up over the frames of a test.
  void frame() {
    rec_.clear();
    update_rotor_page();
  }
  // The number the page last stored, which can differ from what ROTOR_warning() would work out
  // now.
  static int warning() { return *PANEL_settings().ecam_warning; }

  nav_struct* saved_nav_ = nullptr;
  con_struct saved_con_;
  float saved_caution_ = 0.0f;
};

TEST_F(RotorPageTest, WarningsInOrder) {
  struct warn_case {
    const char* name;
    std::function<void()> set;
    int want;
    const char* text;
  };
  // Cases capture this by reference, so it must outlive the table.
  auto flap = [](float deg) { flt[0].engn[1].cyclic_elev_blad_alph = deg; };
  const warn_case cases[] = {
      {"200 rpm at 8 deg pitch",
       [] {
         flt[0].engn[1].tacrad_PROP = 200 * kRpm;
         flt[0].engn[1].pitch_deg_use = 8;
       },
       1, "Collective High"},
      {"200 rpm at 5 deg pitch", [] {
         flt[0].engn[1].tacrad_PROP = 200 * kRpm;
         flt[0].engn[1].pitch_deg_use = 5;
       }, 0, ""},
      {"flapping 6.5", [&] { flap(6.5f); }, 3, "Flapping Warning"},
      {"flapping 7.5", [&] { flap(7.5f); }, 2, "Flapping Critical"},
      {"flapping 7.5 at 50 rpm", [&] {
         flap(7.5f);
         flt[0].engn[1].tacrad_PROP = 50 * kRpm;
       }, 0, ""},
      {"collective beats flapping and gear", [&] {
         // Flapping of 7.5 and gear up at 65 kt would give 2 and 4 alone; the collective warning
         // wins over both.
         flap(7.5f);
         flt[0].engn[1].tacrad_PROP = 200 * kRpm;
         flt[0].engn[1].pitch_deg_use = 8;
         flt[0].ind_v_kts[0] = 65;
         flt[0].gear_handle = 0;
       }, 1, "Collective High"},
      {"gear up at 65 kt", [] {
         // Together with the next case this brackets the speed band: 65 kt with the gear up warns,
         // 81 kt does not.
         flt[0].ind_v_kts[0] = 65;
         flt[0].gear_handle = 0;
       }, 4, "Gear Up"},
      {"gear up at 81 kt", [] {
         flt[0].ind_v_kts[0] = 81;
         flt[0].gear_handle = 0;
       }, 0, ""},
      {"gear down at 131 kt", [] { flt[0].ind_v_kts[0] = 131; }, 5, "Gear Down"},
  };
  for (const warn_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the previous case, so that a flapping angle or airspeed left over cannot decide this
    // one.
    rotor();
    c.set();
    std::string text;
    EXPECT_EQ(ROTOR_warning(&text), c.want);
    if (c.want) EXPECT_EQ(text, c.text);
  }
}

TEST_F(RotorPageTest, WarningIsShownSpokenOnThePulseAndHoldsTheMasterCaution) {
  flt[0].engn[1].tacrad_PROP = 200 * kRpm;
  flt[0].engn[1].pitch_deg_use = 8;
  frame();
  EXPECT_EQ(warning(), 1);
  EXPECT_EQ(rec_.text_of(kRpSlot), "COLLECTIVE HIGH");
  EXPECT_TRUE(STANDIN_calls_of("SPEECH_speakstring").empty());
  // Each frame with a warning moves the timeout to 0.1 s past the clock, so the caution lasts only
  // while frames renew it.
  EXPECT_FLOAT_EQ(*FM_settings().master_caution_timeout, 100.1f);
  mnw.puff05 = 1;
  mnw.totl_time = 101.0f;
  frame();
  const auto spoken = STANDIN_calls_of("SPEECH_speakstring");
  ASSERT_EQ(spoken.size(), 1u);
  EXPECT_EQ(spoken[0].text, "Collective High");
  EXPECT_EQ(spoken[0].args[0], 0.0);  // spoken only, not written
  EXPECT_FLOAT_EQ(*FM_settings().master_caution_timeout, 101.1f);
  // Suppressed by the joystick: the page shows instead, the caution is left to run out.
  *PANEL_settings().warning_suppress_timeout = 131.0f;
  // The clock still reads 101, short of 131, so page 2 is drawn although the collective condition
  // persists.
  nav.mode_ecam = 2;
  frame();
  EXPECT_EQ(warning(), 0);
  EXPECT_NE(rec_.text_of(kRpSlot).find("ROTOR  RPM"), std::string::npos);
  EXPECT_FLOAT_EQ(*FM_settings().master_caution_timeout, 101.1f);
  // Unpowered: nothing drawn, the last warning kept.
  *PANEL_settings().warning_suppress_timeout = 0.0f;
  frame();
  EXPECT_EQ(warning(), 1);
  ins_esys = 0;
  // Flat pitch would clear the warning if it were worked out again; the 1 expected below shows
  // that an unpowered page leaves it alone.
  flt[0].engn[1].pitch_deg_use = 0;
  frame();
  EXPECT_TRUE(rec_.prims().empty());
  EXPECT_EQ(warning(), 1);
}

TEST_F(RotorPageTest, PagesAndAdvanceRatio) {
  // Rotor stopped, 0.5 m/s: the tip speed is held at 0.1, mu = 5.
  flt[0].engn[1].tacrad_PROP = 0;
  flt[0].V_msc = 0.5f;
  const auto page1 = ROTOR_page_rows(1);
  ASSERT_GE(page1.size(), 2u);
  EXPECT_EQ(page1[1].label, "Mu");
  EXPECT_FLOAT_EQ(page1[1].value, 5.0f);
  nav.mode_ecam = 1;
  frame();
  EXPECT_NE(rec_.text_of(kRpSlot).find("MU5.000"), std::string::npos) << rec_.text_of(kRpSlot);
  // Turning backwards: -0.05 tip speed is held at -0.1.
  flt[0].engn[1].tacrad_PROP = -0.01f;
  // 0.5 / -0.1 = -5: the limit keeps the sign of the rotation.
  EXPECT_FLOAT_EQ(ROTOR_advance_ratio(), -5.0f);
  // A page value from a plug-in outside 0..4 shows no rows.
  EXPECT_TRUE(ROTOR_page_rows(7).empty());
  nav.mode_ecam = -3;
  frame();
  EXPECT_TRUE(rec_.prims().empty());
  // A broken rotor speed shows blanks, not a number.
  flt[0].engn[1].tacrad_PROP = std::nanf("");
  nav.mode_ecam = 1;
  frame();
  EXPECT_TRUE(rec_.faults().empty());
}

}  // namespace
