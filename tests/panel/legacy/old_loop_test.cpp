// The legacy loop: every type reaches its row's handler with its counter, the family counters, the
// current-instrument state and origin each handler finds, and what a pass leaves behind. The test
// takes each slot's turn at the dispatch (OLD_ins_pass), notes what the slot finds and hands it on
// to the loop's own dispatch; what the handlers ask of the program goes through a recording hook
// record and the recording sound engine.
#include "panel/legacy/old_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/zoom.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/legacy/old_loop_internal.h"
#include "panel/legacy/old_prims.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_hook_recorder.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/sound_recorder.h"

namespace {

constexpr int OLT_FAIL_SLOT0 = 26;
constexpr int OLT_FAIL_MAIN_BUS = 370, OLT_FAIL_EMER_BUS = 371;
constexpr unsigned char OLT_FAILED = 6;
constexpr int OLT_PISTON = 0, OLT_JET = 4;

// What one slot found at its turn: the current-instrument state and origin, the row it was handed
// (and whether that is its type's own), and its counter before and after the handler ran (a wrap
// counter's instance is the first, the engine an engine counter was moved to the second).
struct olt_seen_struct {
  int slot, index, type;
  float size, win_x, win_y;
  int copi, emer, esys, avio, ac;
  ins_legacy_enum handler;
  bool own_row;
  int before, after;
};
std::vector<olt_seen_struct> g_seen;
constexpr int OLT_NO_COUNTER = -1000;
void olt_watch(const ins_legacy_row_struct& row, int* counter) {
  olt_seen_struct s{ins_index, ins_index, ins_type, ins_size, mnw.win_x, mnw.win_y, ins_copi01,
                    ins_emer01, ins_esys, ins_avio, ins_ac, row.handler,
                    ins_type >= 0 && &row == &INS_TYPE_ROWS[ins_type].legacy,
                    counter ? *counter : OLT_NO_COUNTER, OLT_NO_COUNTER};
  OLD_dispatch(row, counter);
  s.after = counter ? *counter : OLT_NO_COUNTER;
  g_seen.push_back(s);
}
// What the slot's handler was handed: a wrap counter's value at the turn, or the engine an engine
// counter was moved to.
int olt_handed(const olt_seen_struct& s) {
  const ins_legacy_counter_enum c = INS_TYPE_ROWS[s.type].legacy.counter;
  return INS_legacy_counter_info(c).kind == CK_NEXT_ENGINE ? s.after : s.before;
}

class OldLoopTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  veh_struct saved_veh_ = veh[0];
  flt_struct saved_flt_ = flt[0];
  zoom_class saved_zoom_ = zoom;

  void SetUp() override {
    PANELT_aircraft({});
    zoom.Pscroll_pix = 0.0f;
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.delay_dragging = 0;
    mnw.prd_FM = 0.05f;
    PANEL_set_hooks(PANELT_noting_hooks());
    FM_reset_settings();
    g_seen.clear();
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_record(false);
    PANEL_reset_hooks();
    FM_reset_settings();
    set_cur_ins(-1);
    veh[0] = saved_veh_;
    flt[0] = saved_flt_;
    zoom = saved_zoom_;
  }
  static void engines(std::vector<int> kinds) {
    veh[0].num_engines = static_cast<int>(kinds.size());
    for (size_t e = 0; e < kinds.size(); e++) veh[0].engn[e].engn_type = kinds[e];
  }
  static std::vector<standin_call_struct> pass() {
    STANDIN_record(false);
    STANDIN_record(true);
    g_seen.clear();
    OLD_ins_pass(olt_watch);
    return STANDIN_calls();
  }
  // What each slot of `handler` was handed in one pass (olt_handed).
  static std::vector<int> handed_to(ins_legacy_enum handler) {
    pass();
    std::vector<int> out;
    for (const olt_seen_struct& s : g_seen)
      if (s.handler == handler) out.push_back(olt_handed(s));
    return out;
  }
  static void full_power() {
    *FM_settings().battery = 1;
    *FM_settings().avionics = 1;
    FM_settings().inverter[0] = 1;
    flt[0].engn[0].bat_volt = 1.0f;
  }
};

using olt_calls = std::vector<std::pair<std::string, std::vector<double>>>;

// What a type's slot asks of the program and the sound engine, alone on the panel: the flight
// director's key command and the variometers' tones.
olt_calls olt_expected(int t) {
  const ins_legacy_row_struct& leg = INS_TYPE_ROWS[t].legacy;
  olt_calls calls;
  // The flight director switched off (0) keeps the autopilot off through the key command.
  if (t == INST_BUT_FLITEDIR_MODESC || t == INST_BUT_FLITEDIR_MODEDC)
    calls.push_back({"panel.key_command", {2, double(mnw.key[9])}});
  // The variometers set both tones every frame, silent with the audio switch off.
  if (leg.handler == LEG_TOTENERGY) {
    calls.push_back({"SOUND_set", {38, 0, 0}});
    calls.push_back({"SOUND_set", {37, 0, 0}});
  }
  return calls;
}

TEST_F(OldLoopTest, EveryTypeReachesItsRowsHandler) {
  engines({OLT_PISTON, OLT_JET});
  for (int t = 0; t < INS_TYPE_COUNT; ++t) {
    SCOPED_TRACE("type " + std::to_string(t));
    veh[0].ins_type[3] = t;
    const std::vector<standin_call_struct> calls = pass();
    // Every type's slot gets its globals and its own row, whether a handler takes it or not.
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].index, 3);
    EXPECT_EQ(g_seen[0].type, t);
    EXPECT_TRUE(g_seen[0].own_row);
    // An engine gauge shows the first engine that suits it: the jet (1) for an EPR, else the
    // piston.
    const ins_legacy_row_struct& leg = INS_TYPE_ROWS[t].legacy;
    if (leg.counter != LC_NONE && INS_legacy_counter_info(leg.counter).kind == CK_NEXT_ENGINE) {
      const bool epr = leg.counter == LC_ENG_EPR || leg.counter == LC_DIG_EPR;
      EXPECT_EQ(olt_handed(g_seen[0]), epr ? 1 : 0);
    }
    const olt_calls want = olt_expected(t);
    ASSERT_EQ(calls.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(calls[k].name, want[k].first);
      ASSERT_EQ(calls[k].args.size(), want[k].second.size());
      for (size_t a = 0; a < want[k].second.size(); ++a)
        EXPECT_NEAR(calls[k].args[a], want[k].second[a], 1e-6);
    }
  }
}

TEST_F(OldLoopTest, OnlyTheFirst200SlotsAndKnownTypesRun) {
  veh[0].ins_type[199] = 166;
  veh[0].ins_type[200] = 166;
  veh[0].ins_type[250] = 166;
  veh[0].ins_type[5] = 700;  // past the type table: skipped, not read
  veh[0].ins_type[6] = -7;
  pass();
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].slot, 199);
  EXPECT_EQ(g_seen[0].handler, LEG_CLOCK);
}

TEST_F(OldLoopTest, SideBusAndPowerOfEachSlot) {
  engines({OLT_PISTON});
  full_power();
  const int hsi = 557, clock = 166;
  ASSERT_EQ(ins_powr[hsi], 1);
  ASSERT_EQ(ins_powr[clock], 0);
  struct power_case {
    const char* name;
    int type, specs;
    bool slot_failed, main_failed, emer_failed;
    int copi, emer, flags;
  };
  const power_case cases[] = {
      {"pilot main", hsi, 0, false, false, false, 0, 0, 1},
      {"pilot emergency", hsi, 1, false, false, false, 0, 1, 1},
      {"copilot main", hsi, 2, false, false, false, 1, 0, 1},
      {"copilot emergency", hsi, 3, false, false, false, 1, 1, 1},
      {"main bus failed, main", hsi, 0, false, true, false, 0, 0, 0},
      {"main bus failed, emergency still live", hsi, 1, false, true, false, 0, 1, 1},
      {"both failed, emergency dark", hsi, 1, false, true, true, 0, 1, 0},
      {"failed slot", hsi, 0, true, false, false, 0, 0, 0},
      {"clock at full power", clock, 0, false, false, false, 0, 0, 0},
  };
  for (const power_case& c : cases) {
    SCOPED_TRACE(c.name);
    veh[0].ins_type[9] = c.type;
    veh[0].ins_specs[9] = static_cast<unsigned char>(c.specs);
    flt[0].fail_stat[OLT_FAIL_SLOT0 + 9] = c.slot_failed ? OLT_FAILED : 0;
    flt[0].fail_stat[OLT_FAIL_MAIN_BUS] = c.main_failed ? OLT_FAILED : 0;
    flt[0].fail_stat[OLT_FAIL_EMER_BUS] = c.emer_failed ? OLT_FAILED : 0;
    pass();
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].copi, c.copi);
    EXPECT_EQ(g_seen[0].emer, c.emer);
    EXPECT_EQ(g_seen[0].esys, c.flags);
    EXPECT_EQ(g_seen[0].avio, c.flags);
    EXPECT_EQ(g_seen[0].ac, c.flags);
  }
  // The powered types are the type table's.
  for (int t = 0; t < INS_TYPE_COUNT; ++t) veh[0].ins_type[t % OLD_SLOTS] = -1;
  flt[0].fail_stat[OLT_FAIL_MAIN_BUS] = flt[0].fail_stat[OLT_FAIL_EMER_BUS] = 0;
  flt[0].fail_stat[OLT_FAIL_SLOT0 + 9] = 0;
  veh[0].ins_specs[9] = 0;
  for (int t = 0; t < INS_TYPE_COUNT; ++t) {
    veh[0].ins_type[9] = t;
    pass();
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].esys, ins_powr[t]) << "type " << t;
  }
}

TEST_F(OldLoopTest, FamiliesHandTheirSlotsEnginesGearAndUnits) {
  struct family_case {
    const char* name;
    std::vector<int> kinds;  // engines
    int type, count;
    ins_legacy_enum handler;
    std::vector<int> want;  // what each of its slots was handed
  };
  const family_case cases[] = {
      {"eleven gear lights", {OLT_PISTON}, 82, 11, LEG_DASHBOOL,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
      {"three starters on a twin", {OLT_PISTON, OLT_PISTON}, 87, 3, LEG_DASHBOOL,
       {0, 1, 0}},
      {"three inverter buttons", {OLT_PISTON}, 93, 3, LEG_DASHBOOL, {0, 1, 0}},
      {"nine fuel pumps on a glider", {}, 90, 9, LEG_DASHBOOL,
       {0, 1, 2, 3, 4, 5, 6, 7, 0}},
      {"three throttles on a twin", {OLT_PISTON, OLT_PISTON}, 133, 3, LEG_ECONS,
       {0, 1, 0}},
      {"two highway displays", {}, 227, 3, LEG_HITS, {0, 1, 0}},
      {"two generator lamps on a single", {OLT_PISTON}, 388, 2, LEG_ANN,
       {0, 0}},
      {"EPR dials on a piston-jet-jet", {OLT_PISTON, OLT_JET, OLT_JET}, 300, 3,
       LEG_ENG_ASI, {1, 2, 1}},
  };
  for (const family_case& c : cases) {
    SCOPED_TRACE(c.name);
    PANELT_aircraft({});
    engines(c.kinds);
    for (int k = 0; k < c.count; ++k) veh[0].ins_type[2 * k + 1] = c.type;
    EXPECT_EQ(handed_to(c.handler), c.want);
  }
}

TEST_F(OldLoopTest, OriginMovesUnroundedWithTheScrollAndComesBack) {
  veh[0].ins_type[0] = 166;
  veh[0].ins_x[0] = 100.4f;
  veh[0].ins_y[0] = 50.0f;
  veh[0].ins_type[1] = 166;
  veh[0].ins_x[1] = -20.0f;
  veh[0].ins_y[1] = 7.25f;
  mnw.win_x = 10.0f;
  mnw.win_y = 3.0f;
  zoom.Pscroll_pix = 30.0f;
  pass();
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_FLOAT_EQ(g_seen[0].win_x, 110.4f);
  EXPECT_FLOAT_EQ(g_seen[0].win_y, 23.0f);
  EXPECT_FLOAT_EQ(g_seen[1].win_x, -10.0f);
  EXPECT_FLOAT_EQ(g_seen[1].win_y, -19.75f);
  EXPECT_EQ(mnw.win_x, 10.0f);
  EXPECT_EQ(mnw.win_y, 3.0f);
}

// A handler that moves the origin (as some instruments do) leaves the next slot and the caller
// unaffected: the test's turn stands in for it here.
TEST_F(OldLoopTest, OriginIsRestoredAfterAHandlerMovesIt) {
  veh[0].ins_type[0] = 166;
  veh[0].ins_type[1] = 166;
  mnw.win_x = 5.0f;
  mnw.win_y = 6.0f;
  OLD_ins_pass([](const ins_legacy_row_struct& row, int* counter) {
    mnw.win_x += 1000.0f;
    mnw.win_y -= 77.0f;
    olt_watch(row, counter);
  });
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[1].win_x, 1005.0f);  // the second slot starts from the caller's origin again
  EXPECT_EQ(mnw.win_x, 5.0f);
  EXPECT_EQ(mnw.win_y, 6.0f);
}

TEST_F(OldLoopTest, AfterThePassTheNoInstrumentState) {
  engines({OLT_PISTON});
  for (int avionics : {1, 0}) {
    SCOPED_TRACE(avionics ? "avionics on" : "avionics off");
    full_power();
    *FM_settings().avionics = avionics;
    veh[0].ins_type[4] = 557;
    veh[0].ins_size[4] = 2.5f;
    veh[0].ins_specs[4] = 3;
    OLD_ins_loop();
    EXPECT_EQ(ins_index, 0);
    EXPECT_EQ(ins_type, -1);
    EXPECT_EQ(ins_size, 1.0f);
    EXPECT_EQ(ins_copi01, 0);
    EXPECT_EQ(ins_emer01, 0);
    EXPECT_EQ(ins_esys, avio_working(0));
    EXPECT_EQ(ins_avio, avio_working(0));
    EXPECT_EQ(ins_ac, avio_working(0));
    EXPECT_EQ(ins_esys, avionics);
  }
}

TEST_F(OldLoopTest, TheEntryProfilesEnergyHeights) {
  // 25725^2 / 64.23 + 400000 = 10,303,566.8 + 400,000 (hand: 661,775,625 / 64.23).
  EXPECT_NEAR(OLD_nomin_enr[0], 661775625.0 / 64.23 + 400000.0, 2.0);
  // The last point: 470^2 / 64.23 + 5800 = 220900 / 64.23 + 5800 = 9239.2.
  EXPECT_NEAR(OLD_nomin_enr[7], 9239.25, 0.05);
  for (int i = 1; i < OLD_NOMIN_POINTS; ++i) EXPECT_LT(OLD_nomin_enr[i], OLD_nomin_enr[i - 1]);
}

// The tail number is drawn in the interface font where slot 0 sits; the panel hook reaches the
// loop when the program binds it.
TEST_F(OldLoopTest, TailNumberAndTheHookEntry) {
  panel_recorder_class rec;
  veh[0].ins_type[0] = 0;
  veh[0].ins_x[0] = 200.0f;
  veh[0].ins_y[0] = 100.0f;
  std::memcpy(veh[0].tailnum, "N4711", 6);
  veh[0].old_cus_layers = 1;
  panel_hooks_struct h;
  h.old_ins_loop = OLD_ins_loop;
  PANEL_set_hooks(h);
  APP_update_panel();
  PANEL_reset_hooks();
  const std::vector<panel_quad_struct> quads = rec.quads_on(325);
  ASSERT_EQ(quads.size(), 5u);
  // Pen at (200 - 16, 100 - 4 - 2), each glyph the interface grid's 8 x 11 cell.
  EXPECT_FLOAT_EQ(quads[0].v[0].x, 184.0f);
  EXPECT_FLOAT_EQ(quads[0].v[0].y, 94.0f);
  EXPECT_EQ(quads[0].prim->color_index, 5);
  // 'N' advances 7 in the proportional font, '4' 6.
  EXPECT_FLOAT_EQ(quads[1].v[0].x, 191.0f);
  EXPECT_FLOAT_EQ(quads[2].v[0].x, 197.0f);
  EXPECT_TRUE(rec.faults().empty());
}

}  // namespace

namespace {

// The radio stack and the FMS are built: each of their types, alone on a powered panel, draws
// through its own handler (the recorder tags every batch with the type whose slot began it).
TEST_F(OldLoopTest, RadioStackAndFmsSlotsDrawThroughTheirHandlers) {
  const nav_struct saved_nav = nav;
  nav = nav_struct{};
  nav.DME_mode = 1;
  full_power();
  panel_recorder_class rec;
  for (int t : {173, 174, 178, 186, 190, 191, 193, 195, 198, 199, 200, 201, 202, 203, 204, 205,
                206, 207, 208}) {
    SCOPED_TRACE(t);
    veh[0].ins_type[3] = t;
    rec.clear();
    pass();
    bool drawn = false;
    for (const panel_prim_struct& p : rec.prims()) drawn = drawn || p.type == t;
    EXPECT_TRUE(drawn);
  }
  nav = saved_nav;
}

}  // namespace
