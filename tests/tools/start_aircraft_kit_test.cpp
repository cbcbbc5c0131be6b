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
    // The tanker's head-up display is checked against its glass too.
    const datagen_checks_t hud = std::strcmp(path, ACF_TANKER_AIRCRAFT) == 0
                                     ? datagen_checks_t(DG_CHECK_HUD_LAYOUT)
                                     : datagen_checks_t{0};
    EXPECT_EQ(f->checks, datagen_checks_t(DG_CHECK_AIRCRAFT | DG_CHECK_START_AIRCRAFT |
                                          DG_CHECK_PANEL_LAYOUT) |
                             hud);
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
      // A main leg that does not fold: the wheels would hang under a gear-up aircraft.
      {ACF_TANKER_AIRCRAFT, [](veh_struct& v) { v.gear[2].latR = v.gear[2].lonR = 0; },
       "gear leg 2 hangs down"},
      {ACF_CARRIER_AIRCRAFT, [](veh_struct& v) { v.gear[0].lonR = 10; }, "gear leg 0 hangs down"},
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

namespace {

// The head-up display's layout check over an aircraft made in code: a glass 200 x 160 about
// (512, 600); an element on its edge passes, one a unit outside it does not, and slots without a
// glass size are named.
TEST(StartAircraftKit, HudSlotsMustLieInsideTheGlass) {
  veh_struct* v = new veh_struct();
  v->HUD_ctr_x = 512.0f;
  for (float& y : v->HUD_ctr_y) y = 600.0f;
  v->HUD_del_x = 100.0f;
  v->HUD_del_y = 80.0f;
  for (int s = 0; s < ACF_PANEL_INS; ++s) v->ins_type[s] = -1;
  std::vector<std::string> faults;
  DATAGEN_hud_layout_faults(*v, "a", &faults);
  EXPECT_TRUE(faults.empty()) << "no HUD at all";
  struct {
    float x, y;
    bool inside;
  } cases[] = {{512, 600, true}, {612, 680, true}, {412, 520, true},
               {613, 600, false}, {512, 519, false}, {0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    SCOPED_TRACE(c.y);
    v->ins_type[3] = 489;
    v->ins_x[3] = c.x;
    v->ins_y[3] = c.y;
    faults.clear();
    DATAGEN_hud_layout_faults(*v, "a", &faults);
    EXPECT_EQ(faults.empty(), c.inside) << TOOLS_joined(faults);
  }
  v->ins_x[3] = 512.0f;
  v->ins_y[3] = 600.0f;
  v->HUD_del_x = 0.0f;
  faults.clear();
  DATAGEN_hud_layout_faults(*v, "a", &faults);
  EXPECT_EQ(faults.size(), 1u);
  delete v;
}

}  // namespace
