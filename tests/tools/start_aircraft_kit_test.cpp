// The generator's special-start aircraft: made into a small tree of their own with the default
// airfoils, checked by the verify pass, and the faults that pass finds in a changed one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/records_reset.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tools/datagen/aircraft_kit_local.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

namespace {

// The airfoils and the special-start aircraft, made into `tree` by their own kits.
void sak_t_make(const std::string& tree) {
  for (const datagen_file_struct& f : DATAGEN_file_table())
    if ((f.checks & DG_CHECK_AIRFOIL) || (f.checks & DG_CHECK_START_AIRCRAFT)) {
      ASSERT_EQ(f.make(tree, f), "") << f.path;
    }
}

std::vector<std::string> sak_t_verify(const std::string& tree, const std::string& path) {
  const datagen_file_struct* f = DATAGEN_find_file(path);
  std::vector<std::string> faults;
  if (!f) return {"not in the table: " + path};
  DATAGEN_verify_start_aircraft(tree, *f, &faults);
  return faults;
}

}  // namespace

TEST(StartAircraftKit, TableHoldsEachWithItsPaintAndChecks) {
  ASSERT_EQ(DATAGEN_start_aircraft().size(), 3u);
  for (const char* path : {ACF_TANKER_AIRCRAFT, ACF_CARRIER_AIRCRAFT, ACF_ORBITER_AIRCRAFT}) {
    SCOPED_TRACE(path);
    const datagen_file_struct* f = DATAGEN_find_file(path);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->checks, datagen_checks_t(DG_CHECK_AIRCRAFT | DG_CHECK_START_AIRCRAFT));
    const datagen_file_struct* paint = DATAGEN_find_file(DATAGEN_paint_path(path));
    ASSERT_NE(paint, nullptr);
    EXPECT_TRUE(paint->checks & DG_CHECK_TEXTURE_STAGE);
    // The paint is made after its aircraft, which it is drawn from.
    EXPECT_GT(paint, f);
  }
  EXPECT_EQ(DATAGEN_paint_path(ACF_TANKER_AIRCRAFT), "Aircraft:Heavy Metal:Tanker:Tanker_paint.png");
}

TEST(StartAircraftKit, MadeAircraftPassAndChangedOnesAreCaught) {
  temp_folder_class tmp;
  const std::string tree = tmp / "tree";
  sak_t_make(tree);
  for (const std::string& path : DATAGEN_start_aircraft()) {
    SCOPED_TRACE(path);
    EXPECT_EQ(TOOLS_joined(sak_t_verify(tree, path)), "");
  }

  constexpr int kSlot = 5;
  const struct {
    const char* path;
    void (*change)(veh_struct& v);
    const char* fault;
  } cases[] = {
      // Too fast a reference speed: the traffic rule flies the tanker beyond 450 kt.
      {ACF_TANKER_AIRCRAFT, [](veh_struct& v) { v.Vso_kts = 180; }, "kt true at 25000"},
      // A divisor of zero the simulator's loader has to set.
      {ACF_CARRIER_AIRCRAFT, [](veh_struct& v) { v.spool_time_jet = 0; }, "repaired it"},
      {ACF_CARRIER_AIRCRAFT, [](veh_struct& v) { v.engn[3].engn_type = 5; }, "engine 3 is not a jet"},
      {ACF_ORBITER_AIRCRAFT, [](veh_struct& v) { v.m_empty = v.m_max = 90000; },
       "too light for the shuttle starts"},
      {ACF_ORBITER_AIRCRAFT, [](veh_struct& v) { v.Vso_kts = 80; }, "below 120"},
      // A sound reference of zero: that sound would never be heard.
      {ACF_TANKER_AIRCRAFT, [](veh_struct& v) { v.snd_N1 = 0; }, "sound reference snd_N1"},
      {ACF_CARRIER_AIRCRAFT, [](veh_struct& v) { v.engn[0].prop_gear_rat = 0; },
       "sound reference engine 0's prop_gear_rat"},
      {ACF_ORBITER_AIRCRAFT, [](veh_struct& v) { v.snd_kias = -1; }, "sound reference snd_kias"},
      // The approach map taken off the forward panel.
      {ACF_ORBITER_AIRCRAFT, [](veh_struct& v) { v.ins_type[1] = -1; },
       "no slot of instrument type 231"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    ASSERT_TRUE(DATAGEN_fill_start_aircraft(c.path, kSlot));
    c.change(veh[kSlot]);
    ASSERT_TRUE(DATAGEN_acf_settle_contact(kSlot));
    ASSERT_NE(DATAGEN_acf_write(kSlot, tree, c.path), 0);
    clear_acf(kSlot);
    const std::string faults = TOOLS_joined(sak_t_verify(tree, c.path));
    EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    // Made again, it passes.
    ASSERT_EQ(DATAGEN_find_file(c.path)->make(tree, *DATAGEN_find_file(c.path)), "");
    EXPECT_EQ(TOOLS_joined(sak_t_verify(tree, c.path)), "");
  }
}
