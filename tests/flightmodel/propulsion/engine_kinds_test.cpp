// Engine kinds, and the presence tests of engines, thrust points and gear.
#include "aircraft/geometry/engine_kinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/program.h"
#include "core/records_reset.h"

namespace {

// Checks the presence and kind tests of engines, thrust points and gear against hand-filled
// records. Each test starts with the aircraft and flight records of slots 0 and 1 cleared, sets
// the few fields it needs in slot 1, and compares the answers with a table of expected values. The
// last test uses slot 0 for calls that must end the process.
class EngineKindsTest : public ::testing::Test {
 protected:
  // Read when the fixture is constructed, before the test body can change the global. TearDown
  // puts it back, so the gear test's program switches do not leak into later tests.
  int program_ = app_program;
  void SetUp() override {
    for (int p : {0, 1}) {
      clear_acf(p);
      clear_flt(p);
    }
  }
  void TearDown() override { app_program = program_; }
};

TEST_F(EngineKindsTest, KindsFollowTheEngineType) {
  struct row {
    int type, recip, jet, roc, prop, tip;
  };
  const row rows[] = {
      {0, 1, 0, 0, 1, 0}, {1, 1, 0, 0, 1, 0}, {2, 0, 0, 0, 1, 0}, {3, 0, 0, 0, 1, 0},
      {4, 0, 1, 0, 0, 0}, {5, 0, 1, 0, 0, 0}, {6, 0, 0, 1, 0, 0}, {7, 0, 0, 1, 0, 1},
      {8, 0, 0, 0, 1, 0}, {9, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE("engn_type " + std::to_string(r.type));
    // Slot 1 and engine 5 are both nonzero, so a test that ignored either index would miss the
    // type set here.
    veh[1].engn[5].engn_type = r.type;
    EXPECT_EQ(en_is_recip(1, 5), r.recip);
    EXPECT_EQ(en_is_jet(1, 5), r.jet);
    EXPECT_EQ(en_is_roc(1, 5), r.roc);
    EXPECT_EQ(en_is_prop(1, 5), r.prop);
    EXPECT_EQ(en_is_tip(1, 5), r.tip);
  }
  // An engine index outside the record is no kind at all, never a read past it.
  EXPECT_EQ(en_is_prop(1, 8), 0);
  EXPECT_EQ(en_is_prop(1, -1), 0);
}

TEST_F(EngineKindsTest, EngineExistsBelowTheCountUnlessSeparated) {
  veh_struct& v = veh[1];
  v.num_engines = 3;
  v.engn[0].engn_type = 1;  // piston
  v.engn[1].engn_type = 5;  // jet
  v.engn[2].engn_type = 7;  // tip rocket
  v.engn[3].engn_type = 1;  // beyond the count
  struct row {
    int en, kind, expected;
  };
  // Engine 3 has a piston type but lies at the count of 3, so it is absent for every kind asked.
  // Index 7 is still a legal question answered with 0, while 8 is fatal.
  const row rows[] = {
      {0, ENGN_ANY, 1},   {0, ENGN_PROP, 1},   {0, ENGN_RECIP, 1}, {0, ENGN_JET, 0},
      {1, ENGN_ANY, 1},   {1, ENGN_JET, 1},    {1, ENGN_PROP, 0},  {2, ENGN_ROCKET, 1},
      {2, ENGN_PROP, 0},  {3, ENGN_ANY, 0},    {3, ENGN_RECIP, 0}, {7, ENGN_ANY, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE("engine " + std::to_string(r.en) + " kind " + std::to_string(r.kind));
    EXPECT_EQ(has_this_engn(1, r.en, r.kind), r.expected);
  }
  // Separation has one failure item per engine, found by adding the engine index to the base item.
  flt[1].fail_stat[FAIL_ENGINE_SEPARATED + 1] = FLT_FAILED;
  EXPECT_EQ(has_this_engn(1, 1), 0);
  EXPECT_EQ(has_this_engn(1, 0), 1);
  // Another failure state than 6 leaves the engine on.
  flt[1].fail_stat[FAIL_ENGINE_SEPARATED + 0] = 5;
  EXPECT_EQ(has_this_engn(1, 0), 1);
}

TEST_F(EngineKindsTest, ThrustPointsAndDiscs) {
  veh_struct& v = veh[1];
  v.num_engines = 2;
  v.num_thrustpoints = 4;
  v.engn[0].engn_type = 4;  // a jet: a thrust point, no disc
  v.engn[1].engn_type = 7;  // a tip rocket turns a rotor
  struct row {
    int i, point, disc;
  };
  // Points 2 and 3 lie past the two engines and still exist, because num_thrustpoints sets the
  // limit here. Point 1 has a disc although en_is_prop is 0 for a tip rocket.
  const row rows[] = {{0, 1, 0}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 0, 0}, {7, 0, 0}};
  for (const row& r : rows) {
    SCOPED_TRACE("thrust point " + std::to_string(r.i));
    EXPECT_EQ(has_this_thru(1, r.i, THRU_POINT), r.point);
    EXPECT_EQ(has_this_thru(1, r.i, THRU_DISC), r.disc);
  }

  // A disc vectored to 90 degrees disappears only on an aircraft that hides it there.
  flt[1].engn[2].vert_disc_vector = 90.0f;
  EXPECT_EQ(has_this_thru(1, 2, THRU_DISC), 1);
  v.hide_prop_at_90_vect = 1;
  EXPECT_EQ(has_this_thru(1, 2, THRU_DISC), 0);
  // Hiding the disc takes the whole thrust point away, not only its disc.
  EXPECT_EQ(has_this_thru(1, 2, THRU_POINT), 0);
  flt[1].engn[2].vert_disc_vector = 89.9f;
  EXPECT_EQ(has_this_thru(1, 2, THRU_DISC), 1);

  // The failure item goes by thrust point index, so it works for point 3 although there are only
  // two engines.
  flt[1].fail_stat[FAIL_ENGINE_SEPARATED + 3] = FLT_FAILED;
  EXPECT_EQ(has_this_thru(1, 3, THRU_POINT), 0);
}

TEST_F(EngineKindsTest, GearAndWheelPositionAtRest) {
  veh_struct& v = veh[1];
  veh_gear_struct& g = v.gear[4];
  EXPECT_EQ(has_this_gear(1, 4), 0);
  g.gear_type = 2;
  EXPECT_EQ(has_this_gear(1, 4), 1);

  g.gear_x = 1.0f;
  g.gear_y = -1.0f;
  g.gear_z = 3.0f;
  g.leg_len = 2.5f;
  g.strut_comp = 1.0f;
  g.dep_rat = 0.5f;  // leg at rest: 2.5 - 1.0 x 0.5 = 2
  g.stat_def = 0.4f;
  v.the_eqlbm = 60.0f;
  struct row {
    float latN, lonN, x, y_sim, y_editor, z;
  };
  // y_sim also lowers the wheel by 0.4 x 0.5 x cos 60 = 0.1.
  const row rows[] = {
      {0.0f, 0.0f, 1.0f, -3.1f, -3.0f, 3.0f},
      {30.0f, 0.0f, 2.0f, -1.0f - 2.0f * 0.8660254f - 0.1f, -1.0f - 2.0f * 0.8660254f, 3.0f},
      {0.0f, 90.0f, 1.0f, -1.1f, -1.0f, 1.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE("latN " + std::to_string(r.latN) + " lonN " + std::to_string(r.lonN));
    g.latN = r.latN;
    g.lonN = r.lonN;
    EXPECT_NEAR(ret_gear_x_nodef(1, 4), r.x, 1e-5f);
    EXPECT_NEAR(ret_gear_z_nodef(1, 4), r.z, 1e-5f);
    EXPECT_NEAR(ret_gear_y_nodef(1, 4, 1), r.y_sim, 1e-5f);
    EXPECT_NEAR(ret_gear_y_nodef(1, 4, 0), r.y_editor, 1e-5f);
    // Without the last argument the running program chooses: this one gets the lowered wheel, the
    // next one the editor's height.
    app_program = PROG_AVIORNA;
    EXPECT_NEAR(ret_gear_y_nodef(1, 4), r.y_sim, 1e-5f);
    app_program = PROG_HULLCRAFT;
    EXPECT_NEAR(ret_gear_y_nodef(1, 4), r.y_editor, 1e-5f);
  }
}

TEST_F(EngineKindsTest, IndexOutsideItsRangeIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct row {
    const char* message;
    // Holding the call in a function delays it until the death test's child process runs it;
    // called while the table is built, it would end the test itself.
    std::function<void()> call;
  };
  const row rows[] = {
      {"Bad has_this_engn search range!", [] { has_this_engn(0, 8); }},
      {"Bad has_this_engn search range!", [] { has_this_engn(0, -1); }},
      {"Bad has_this_engn search type!", [] { has_this_engn(0, 0, 5); }},
      {"Bad has_this_thru search range!", [] { has_this_thru(0, 8, THRU_DISC); }},
      {"Bad has_this_thru search type!", [] { has_this_thru(0, 0, 4); }},
      {"Bad has_this_gear search range!", [] { has_this_gear(0, 10); }},
  };
  // The alert names this code's own file ahead of its message.
  for (const row& r : rows) {
    SCOPED_TRACE(r.message);
    // The text is a regular expression matched against the child's error output. The line number
    // is left open, so moving code in the tested source does not break the match.
    EXPECT_DEATH(r.call(), std::string("file: engine_kinds, line: [0-9]+\n") + r.message);
  }
}

}  // namespace
