// The instrument-type registry's invariants: one row per type, each family's handler reached by
// exactly the types of its rows, counters only where a handler takes one and always within the
// engines, gear lights or units they count.
#include "panel/ins_registry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/ins_tables.h"

namespace {

TEST(InsRegistry, EveryTypeHasExactlyOneRow) {
  std::set<std::string> paths;
  for (int t = 0; t < INS_TYPE_COUNT; ++t) {
    SCOPED_TRACE("type " + std::to_string(t));
    const ins_type_row_struct& facts = INS_TYPE_ROWS[t];
    EXPECT_EQ(facts.type, t);
    EXPECT_EQ(INS_type_row(t), &facts);
    const ins_registry_row_struct& row = INS_registry(t);
    EXPECT_EQ(row.facts, &facts);
    EXPECT_EQ(row.art, &INS_art(t));
    // The per-type tables are the rows' columns.
    EXPECT_STREQ(ins_path_names[t], facts.path);
    EXPECT_EQ(ins_powr[t], facts.powr);
    EXPECT_LE(facts.powr, 1);
    EXPECT_LT(facts.family, FAM_COUNT);
    const std::string path = facts.path;
    EXPECT_EQ(path.rfind("cockpit:", 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 4), ".png") << path;
    EXPECT_TRUE(paths.insert(path).second) << "a second row for " << path;
  }
  EXPECT_EQ(INS_type_row(-1), nullptr);
  EXPECT_EQ(INS_type_row(INS_TYPE_COUNT), nullptr);
}

// The types the panel loop draws nothing live for: the handle end caps, the blank EFIS panels, the
// head-up display's elements (the HUD draws them) and the consoles baked into the background.
bool drawn_by_no_panel_handler(int t) {
  return (t >= INST_END_LEFT && t <= INST_END_RIGT) ||
         (t >= INST_BLANK_SMALL_GA && t <= INST_BLANK_LARGE_HM) ||
         (t >= INST_HUD && t <= INST_HUD_HSI_SOURCE_ANN) ||
         (t >= INST_CONSOLE_AUTOPILOT_GA && t <= INST_CONSOLE_ANNUNCIATOR);
}

TEST(InsRegistry, EveryHandlerIsReachedByTheTypesOfItsRow) {
  std::set<ins_handler_fn> handlers;
  for (int f = 0; f < FAM_COUNT; ++f) {
    SCOPED_TRACE("family " + std::to_string(f));
    const ins_family_enum family = static_cast<ins_family_enum>(f);
    const ins_handler_fn handler = INS_family_handler(family);
    int types = 0;
    for (int t = 0; t < INS_TYPE_COUNT; ++t) {
      if (INS_TYPE_ROWS[t].family != family) continue;
      ++types;
      EXPECT_EQ(INS_registry(t).handler, handler) << "type " << t;
    }
    EXPECT_GT(types, 0) << "a family no type belongs to";
    // One handler per family: two families sharing one would be one family.
    if (handler) EXPECT_TRUE(handlers.insert(handler).second);
  }
  for (int t = 0; t < INS_TYPE_COUNT; ++t)
    EXPECT_EQ(INS_registry(t).handler == nullptr, drawn_by_no_panel_handler(t)) << "type " << t;
  EXPECT_EQ(INS_family_handler(FAM_COUNT), nullptr);
}

// The families whose handler takes a counter; every other family's rows name none.
bool takes_counter(ins_family_enum f) {
  return f == FAM_SWITCH || f == FAM_LEVER || f == FAM_ENGINE_READOUT || f == FAM_SCALE_DIAL ||
         f == FAM_TWIN_NEEDLE_DIAL || f == FAM_SQUARE_GAUGE || f == FAM_ANNUNCIATOR ||
         f == FAM_FUEL;
}

TEST(InsRegistry, CountersOnlyWhereAHandlerTakesOne) {
  for (int t = 0; t < INS_TYPE_COUNT; ++t) {
    SCOPED_TRACE("type " + std::to_string(t));
    const ins_type_row_struct& r = INS_TYPE_ROWS[t];
    if (!takes_counter(r.family)) EXPECT_EQ(r.counter, CTR_NONE);
    // Only the two-needle dials take a second counter, and they always do.
    EXPECT_EQ(r.counter2 != CTR_NONE, r.family == FAM_TWIN_NEEDLE_DIAL);
    if (r.family == FAM_TWIN_NEEDLE_DIAL) EXPECT_NE(r.counter, CTR_NONE);
    // Engine gauges find their engine by quantity; everything else counts slots.
    const bool engine_gauge = r.family == FAM_ENGINE_READOUT || r.family == FAM_SCALE_DIAL ||
                              r.family == FAM_TWIN_NEEDLE_DIAL;
    for (ins_counter_enum c : {r.counter, r.counter2})
      if (c != CTR_NONE) EXPECT_EQ(INS_counter_info(c).kind == CK_NEXT_ENGINE, engine_gauge);
    // The fuel gauges move their own counter.
    EXPECT_EQ(r.counter == CTR_MIN_FUEL, r.family == FAM_FUEL);
    // The legacy loop's engine counters are moved before use by the engine handlers only.
    const ins_legacy_row_struct& leg = r.legacy;
    if (INS_legacy_counter_info(leg.counter).kind == CK_NEXT_ENGINE)
      EXPECT_TRUE(leg.handler == LEG_MINI_ENG || leg.handler == LEG_ENG_ASI);
    EXPECT_EQ(leg.counter == LC_ENG_FUEL, leg.handler == LEG_FUEL);
    EXPECT_LT(leg.handler, LEG_COUNT);
  }
}

// Walking a counter through many like slots keeps it on an engine the aircraft has (all eight
// the engine data hold when it has none), or on a gear light, inverter or hydraulic system.
TEST(InsRegistry, CountersStayWithinTheirEngines) {
  const ins_pass_counters_struct start;
  for (int c = CTR_NONE + 1; c < CTR_COUNT; ++c) {
    const ins_counter_info_struct info = INS_counter_info(static_cast<ins_counter_enum>(c));
    for (int engines = 0; engines <= 8; ++engines) {
      SCOPED_TRACE("counter " + std::to_string(c) + ", engines " + std::to_string(engines));
      int v = start.v[c];
      const int first = v;
      EXPECT_EQ(first, info.kind == CK_NEXT_ENGINE ? -1 : 0);
      for (int slot = 0; slot < 25; ++slot) {
        INS_counter_advance(info, &v, engines);
        if (info.kind == CK_WRAP_ENGINES) {
          const int n = engines > 0 ? engines : 8;
          ASSERT_GE(v, 0);
          ASSERT_LT(v, n);
          EXPECT_EQ(v, (slot + 1) % n);
        } else if (info.kind == CK_WRAP_FIXED) {
          ASSERT_GT(info.wrap, 0);
          EXPECT_EQ(v, (slot + 1) % info.wrap);
        } else {
          EXPECT_EQ(v, first) << "moved by get_next_eng or the handler, not the loop";
        }
      }
    }
  }
  // Gear lights, inverters and hydraulic systems have their fixed numbers.
  EXPECT_EQ(INS_counter_info(CTR_GEAR).wrap, 10);
  EXPECT_EQ(INS_counter_info(CTR_INVERTER).wrap, 2);
  EXPECT_EQ(INS_counter_info(CTR_MIN_HYD_QTY).wrap, 3);
  EXPECT_EQ(INS_counter_info(CTR_MIN_HYD_PRD).wrap, 3);
  EXPECT_EQ(INS_legacy_counter_info(LC_GEAR).wrap, 10);
  EXPECT_EQ(INS_legacy_counter_info(LC_INVERTER).wrap, 2);
}

}  // namespace
