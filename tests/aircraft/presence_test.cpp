// Presence of part slots, and the panel picture paths of the user's aircraft.
#include "aircraft/geometry/presence.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/panel_path.h"
#include "core/hl_types.h"
#include "core/records_reset.h"

namespace {

// Checks which part slots of an aircraft count as present, and which picture path panel_path
// builds for a cockpit type, form and view. The fixture clears the aircraft and flight records 0
// and 2 before each test, so no test depends on what another left behind. The tests on wings,
// bodies and blades set up record 2, while the range and path tests work on record 0.
class PresenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int p : {0, 2}) {
      clear_acf(p);
      clear_flt(p);
    }
  }
};

TEST_F(PresenceTest, WingsAndBodiesExistUntilTheyFail) {
  veh_struct& v = veh[2];
  // With every part switched on, a 0 in the table can come only from slot 12, cleared next, or
  // from the row's failed item.
  for (int i = 0; i < ACF_PARTS; ++i) v.part[i].part_eq = 1;
  v.part[12].part_eq = 0;
  struct row {
    const char* what;
    int fail_item;  // -1: none
    int slot;
    int expected;
  };
  // The wing rows fit two item ranges: slots 8 to 39 use 542 + slot (8 gives 550, 39 gives 581)
  // and slots 40 to 55 use 532 + slot (40 gives 572, 55 gives 587). The ranges overlap, which is
  // why item 572 takes away both 30 and 40. For nacelles the item is 337 + slot, so 77 gives 414.
  const row rows[] = {
      {"a wing panel", -1, 9, 1},
      {"a panel whose part is not there", -1, 12, 0},
      {"wing 1 left torn off", 550, 8, 0},
      {"wing 1 left's failure leaves the right one", 550, 9, 1},
      {"last of the first item range", 581, 39, 0},
      {"panels 30 and 40 share item 572: 30", 572, 30, 0},
      {"panels 30 and 40 share item 572: 40", 572, 40, 0},
      {"panel 55", 587, 55, 0},
      {"a body", -1, 56, 1},
      {"nacelle 77 goes with engine 0's separation", 414, 77, 0},
      {"nacelle 84 with engine 7's", 421, 84, 0},
      {"a body that is no nacelle ignores engine separation", 414, 85, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    // Clearing the flight record for each row keeps an earlier row's failure from counting; the
    // part switches set above are in the aircraft record and have to last for the whole loop.
    clear_flt(2);
    if (r.fail_item >= 0) flt[2].fail_stat[r.fail_item] = FLT_FAILED;
    EXPECT_EQ(has_this_part(2, r.slot), r.expected);
    // The narrower query has to agree with has_this_part, and the slot decides which one may be
    // asked: the wing query is fatal from slot 56 up and the body query below it.
    if (r.slot < ACF_WINGS)
      EXPECT_EQ(has_this_wing(2, r.slot), r.expected);
    else
      EXPECT_EQ(has_this_body(2, r.slot), r.expected);
  }
}

TEST_F(PresenceTest, BladesAreTheirPropellerDiscs) {
  veh_struct& v = veh[2];
  // One engine and two thrust points give three cases: slot 0 follows its engine's type, slot 1 is
  // a thrust point without an engine, and slot 2 is beyond both counts.
  v.num_engines = 1;
  v.num_thrustpoints = 2;
  v.engn[0].engn_type = 4;  // a jet turns no propeller
  for (int i = 0; i < 8; ++i) v.part[i].part_eq = 1;  // never what decides a blade
  EXPECT_EQ(has_this_wing(2, 0), 0);
  EXPECT_EQ(has_this_wing(2, 1), 1);  // a thrust point beyond the engines carries a disc
  EXPECT_EQ(has_this_part(2, 1), 1);
  EXPECT_EQ(has_this_wing(2, 2), 0);
  v.engn[0].engn_type = 2;
  EXPECT_EQ(has_this_wing(2, 0), 1);
}

TEST_F(PresenceTest, SlotOutsideItsRangeIsFatal) {
  // In this style the death test starts the test program afresh for each expected death instead of
  // carrying on from a forked copy, which matters if other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct row {
    const char* message;
    // Storing the call delays it until EXPECT_DEATH runs it in the child process; made while the
    // table is being built, it would end the test itself.
    std::function<void()> call;
  };
  const row rows[] = {
      {"Bad has_this_wing search range!", [] { has_this_wing(0, 56); }},
      {"Bad has_this_wing search range!", [] { has_this_wing(0, -1); }},
      {"Bad has_this_body search range!", [] { has_this_body(0, 55); }},
      {"Bad has_this_body search range!", [] { has_this_body(0, 95); }},
      {"Bad has_this_part search type!", [] { has_this_part(0, 95); }},
  };
  // The alert names this code's own file ahead of its message.
  for (const row& r : rows) {
    SCOPED_TRACE(r.message);
    // The message is matched as a regular expression, with the line number left open so that edits
    // to the presence code don't break the test.
    EXPECT_DEATH(r.call(), std::string("file: presence, line: [0-9]+\n") + r.message);
  }
}

TEST_F(PresenceTest, PanelPicturePaths) {
  struct row {
    const char* acf_path;
    int cockpit_type, t, view;
    const char* expected;
  };
  const char* acf = "/inst/Corvessa/Aircraft:General Aviation:Trainer:Trainer.acf";
  // The own-picture rows cut the four characters of ".acf" before adding the view's suffix, and
  // view 8 adds none. The folder rows keep everything up to the last separator, whether colon,
  // slash or backslash.
  const row rows[] = {
      {acf, 0, PANEL_OWN, 0, "/inst/Corvessa/Aircraft:General Aviation:Trainer:Trainer_panel.png"},
      {acf, 0, PANEL_OWN, 1, "/inst/Corvessa/Aircraft:General Aviation:Trainer:Trainer_panel_RF.png"},
      {acf, 0, PANEL_OWN, 4, "/inst/Corvessa/Aircraft:General Aviation:Trainer:Trainer_panel_B.png"},
      {acf, 0, PANEL_OWN, 7, "/inst/Corvessa/Aircraft:General Aviation:Trainer:Trainer_panel_LF.png"},
      {acf, 0, PANEL_OWN, 8, "/inst/Corvessa/Aircraft:General Aviation:Trainer:Trainer"},
      {"a.ac", 0, PANEL_OWN, 0, "a.ac_panel.png"},  // too short to have an extension cut
      {acf, 0, PANEL_FOLDER, 0,
       "/inst/Corvessa/Aircraft:General Aviation:Trainer:cockpit:-PANELS-:panel.png"},
      {"A:B/C\\plane.acf", 0, PANEL_FOLDER, 3, "A:B/C\\cockpit:-PANELS-:panel.png"},
      {acf, 1, PANEL_CLASS_OWN, 0,
       "/inst/Corvessa/Aircraft:General Aviation:Trainer:cockpit:-panels-:Panel_Airliner.png"},
      {acf, 7, PANEL_CLASS_OWN, 0,
       "/inst/Corvessa/Aircraft:General Aviation:Trainer:cockpit:-panels-:Panel_Autogyro_Twin.png"},
      {acf, 8, PANEL_CLASS_OWN, 0, "/inst/Corvessa/Aircraft:General Aviation:Trainer:"},
      {"Trainer.acf", 0, PANEL_FOLDER, 0, "Tcockpit:-PANELS-:panel.png"},  // no separator
      {":x.acf", 3, PANEL_CLASS_OWN, 0, ":cockpit:-panels-:Panel_Glider.png"},
      {acf, 0, PANEL_CLASS_TREE, 0, "cockpit:-panels-:Panel_General.png"},
      {acf, 4, PANEL_CLASS_TREE, 0, "cockpit:-panels-:Panel_Helo.png"},
      {acf, 5, PANEL_CLASS_TREE, 0, "cockpit:-panels-:Panel_Autogyro.png"},
      {acf, 6, PANEL_CLASS_TREE, 0, "cockpit:-panels-:Panel_General_IFR.png"},
      {acf, 2, PANEL_CLASS_TREE, 0, "cockpit:-panels-:Panel_Fighter.png"},
      {acf, 8, PANEL_CLASS_TREE, 0, "unchanged"},
      {acf, -1, PANEL_CLASS_TREE, 0, "unchanged"},
      {acf, 0, 4, 0, "unchanged"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.acf_path) + " type " + std::to_string(r.cockpit_type) + " form " +
                 std::to_string(r.t) + " view " + std::to_string(r.view));
    std::snprintf(veh[0].path, sizeof(veh[0].path), "%s", r.acf_path);
    veh[0].cockpit_type = r.cockpit_type;
    // The starting text shows whether panel_path wrote anything: a cockpit type outside the class
    // list in the tree form, or an unknown form, has to leave the string alone.
    std::string path = "unchanged";
    panel_path(r.t, r.view, &path);
    EXPECT_EQ(path, r.expected);
  }
}

}  // namespace
