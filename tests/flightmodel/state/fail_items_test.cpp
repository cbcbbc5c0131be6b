// The failure items' published names and the item numbers the presence tests share.
#include "flightmodel/state/fail_items.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/presence.h"
#include "core/records_reset.h"
#include "flightmodel/state/fail_items_internal.h"

namespace {

TEST(FailItemsTest, PublishedNames) {
  struct row {
    int item;
    const char* name;
    const char* alt;
  };
  const row rows[] = {
      {0, "rel_vacuum", ""},      {15, "rel_efis_2", ""},      {16, "", ""},
      {17, "rel_nav1", ""},       {25, "rel_xpndr", ""},       {26, "", ""},
      {325, "", ""},              {326, "rel_fc_ail_L", ""},   {335, "rel_fc_L_flp", ""},
      {338, "rel_R_flp_off", ""}, {339, "rel_lagear1", ""},    {343, "rel_lagear5", ""},
      {348, "rel_tire5", ""},     {358, "rel_throt_lo", ""},   {359, "rel_fc_thr", "rel_throt_now"},
      {360, "rel_throt_hi", ""},  {373, "rel_invert1", ""},    {374, "rel_engfai0", ""},
      {405, "rel_seize_7", ""},   {414, "rel_engsep0", ""},    {421, "rel_engsep7", ""},
      {454, "rel_fadec_0", ""},   {549, "rel_ITTind7", ""},    {550, "rel_wing1L", ""},
      {559, "rel_hstbR", ""},     {561, "rel_vstb2", ""},      {562, "rel_mwing1", ""},
      {569, "rel_mwing8", ""},    {570, "", ""},               {571, "", ""},
      {572, "rel_pyl1a", ""},     {579, "rel_pyl8a", ""},      {580, "rel_pyl1b", ""},
      {587, "rel_pyl8b", ""},     {-1, "", ""},                {588, "", ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.item);
    EXPECT_EQ(FAIL_item(r.item).name, r.name);
    EXPECT_EQ(FAIL_item(r.item).alt_name, r.alt);
    EXPECT_EQ(FAIL_item_name(r.item), r.name);
  }
  for (int e = 0; e < 8; ++e)
    EXPECT_EQ(FAIL_item_name(FAIL_ENGINE_SEPARATED + e), "rel_engsep" + std::to_string(e));

  // No two items share a name, and only 359 has a second one.
  std::set<std::string> seen;
  int named = 0;
  for (int i = 0; i < FLT_FAIL_ITEMS; ++i) {
    const fail_item_struct& it = FAIL_item(i);
    if (i != 359) {
      EXPECT_EQ(it.alt_name, "") << i;
    }
    if (it.name.empty()) continue;
    ++named;
    EXPECT_TRUE(seen.insert(it.name).second) << it.name;
  }
  // 25 instrument and radio items, 13 control items, 10 gear and tyre items, 25 system items,
  // 22 runs of 8 engine items, 20 surfaces and 16 pylons.
  EXPECT_EQ(named, 25 + 13 + 10 + 25 + 22 * 8 + 20 + 16);
}

// The named item numbers are those of the table: a failure set by its published name removes
// the part the presence tests ask about.
TEST(FailItemsTest, NumbersMatchTheNamesThePresenceTestsUse) {
  EXPECT_EQ(FAIL_item_name(FAIL_surface_item(8)), "rel_wing1L");
  EXPECT_EQ(FAIL_item_name(FAIL_surface_item(19)), "rel_vstb2");
  EXPECT_EQ(FAIL_item_name(FAIL_surface_item(40)), "rel_pyl1a");
  EXPECT_EQ(FAIL_item_name(FAIL_surface_item(55)), "rel_pyl8b");
  EXPECT_EQ(FAIL_item_name(FAIL_nacelle_item(77)), "rel_engsep0");
  EXPECT_EQ(FAIL_item_name(FAIL_nacelle_item(84)), "rel_engsep7");
  EXPECT_EQ(FAIL_item_name(FAIL_FLAP_CONTROL_L), "rel_fc_L_flp");
  EXPECT_EQ(FAIL_item_name(FAIL_FLAP_CONTROL_R), "rel_fc_R_flp");
  EXPECT_EQ(FAIL_item_name(FAIL_FLAP_OFF_L), "rel_L_flp_off");
  EXPECT_EQ(FAIL_item_name(FAIL_FLAP_OFF_R), "rel_R_flp_off");
  for (int g = 0; g < 5; ++g)
    EXPECT_EQ(FAIL_item_name(FAIL_GEAR_LEG + g), "rel_lagear" + std::to_string(g + 1));

  clear_acf(2);
  clear_flt(2);
  veh[2].part[551 - 542].part_eq = 1;  // wing 1 right
  veh[2].part[80].part_eq = 1;         // the nacelle of engine 3
  EXPECT_EQ(has_this_wing(2, 9), 1);
  EXPECT_EQ(has_this_body(2, 80), 1);
  flt[2].fail_stat[551] = FLT_FAILED;  // rel_wing1R
  flt[2].fail_stat[417] = FLT_FAILED;  // rel_engsep3
  EXPECT_EQ(has_this_wing(2, 9), 0);
  EXPECT_EQ(has_this_body(2, 80), 0);
  clear_acf(2);
  clear_flt(2);
}

}  // namespace
