// The panel loop: every instrument type reaches its registry row's handler with its counters and
// arguments, the per-pass counters hand like instruments their engines, the current-instrument
// state per slot (side, bus, power, layer sizes), the 3-D cockpit flag, the slot placement and
// what a pass leaves behind. The test watches each slot's turn at the dispatch (PANEL_pass) and
// what the panel asks through its hook record, bound to a recorder that notes each entry as
// "panel.<entry>".
#include "panel/panel_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/hot_spots.h"
#include "panel/ins_registry.h"
#include "panel/panel_hooks.h"
#include "panel/panel_utils.h"
#include "shell/menu_commands.h"
#include "shell/tman.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_hook_recorder.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"

namespace {

constexpr int PLT_FAIL_MAIN_BUS = 370;
constexpr int PLT_FAIL_SLOT0 = 26;
constexpr unsigned char PLT_FAILED = 6;

// Engine kinds of the engine records.
constexpr int PLT_PISTON = 0;
constexpr int PLT_JET = 4;
// A counter the row does not name.
constexpr int PLT_NO_COUNTER = std::numeric_limits<int>::min();

// One slot's turn as the dispatch saw it: the slot, its type, the family of the row it was handed,
// whether that row's handler is the family's, and the row's counters once the handler has run (an
// engine counter then holds the engine the handler moved it to; a wrap counter the instance it
// was handed, since the loop moves it on only afterwards).
struct plt_turn_struct {
  int slot, type;
  ins_family_enum family;
  bool family_handler;
  int counter, counter2;
};
std::vector<plt_turn_struct> plt_turns;
void plt_watch(const ins_registry_row_struct& row, const ins_ctx_struct& ctx, int* counter,
               int* counter2) {
  row.handler(ctx, counter, counter2);
  plt_turns.push_back({ctx.slot, ctx.type, row.facts->family,
                       row.handler == INS_family_handler(row.facts->family),
                       counter ? *counter : PLT_NO_COUNTER, counter2 ? *counter2 : PLT_NO_COUNTER});
}

// Keeps and clears everything a pass reads or writes; every slot empty, a pilot-side main-bus
// wiring, no engines, the flat forward panel view, recording on.
class PanelLoopTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  veh_struct saved_veh_ = veh[0];
  flt_struct saved_flt_ = flt[0];
  ren_struct saved_ren_ = ren;
  zoom_class saved_zoom_ = zoom;
  nav_struct saved_nav_ = nav;
  con_struct saved_con_ = con;
  std::vector<ref_dat_struct> saved_tex_ = tman.ref_dat;
  int saved_is_3dc_ = is_3dc;

  void SetUp() override {
    clear_acf(0);
    clear_flt(0);
    for (int n = 0; n < ACF_PANEL_INS; n++) {
      veh[0].ins_type[n] = -1;
      veh[0].ins_size[n] = 1.0f;
    }
    veh[0].cockpit_M_inn = veh[0].cockpit_M_out = -1;
    ren.view_type_act = MENU_CMD_VIEW_FORWARD;
    ren.wpn_to_track = -1;  // no weapon followed: the forward view is inside
    mnw.top_win = 0;
    ren.off_lat_deg = ren.off_vrt_deg = ren.off_lat_rat = ren.off_vrt_rat = 0.0f;
    ren.cockpit_psi = ren.cockpit_the = 0.0f;
    zoom.Pact_lookdown = 0.0f;
    zoom.Pscroll_pix = 0.0f;
    mnw.xy_scale = 1.0f;
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.delay_dragging = 0;
    mnw.prd_FM = 0.05f;
    PANEL_set_hooks(PANELT_noting_hooks());
    FM_reset_settings();
    plt_turns.clear();
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_record(false);
    PANEL_reset_hooks();
    FM_reset_settings();
    set_cur_ins(-1);
    veh[0] = saved_veh_;
    flt[0] = saved_flt_;
    ren = saved_ren_;
    zoom = saved_zoom_;
    nav = saved_nav_;
    con = saved_con_;
    tman.ref_dat = saved_tex_;
    is_3dc = saved_is_3dc_;
  }

  static void engines(std::vector<int> kinds) {
    veh[0].num_engines = static_cast<int>(kinds.size());
    for (size_t e = 0; e < kinds.size(); e++) veh[0].engn[e].engn_type = kinds[e];
  }
  static void slots(std::vector<int> types) {
    for (size_t n = 0; n < types.size(); n++) veh[0].ins_type[n] = types[n];
  }
  // One pass watched at the dispatch (plt_turns), and what it asked through the hook record.
  static std::vector<standin_call_struct> pass() {
    STANDIN_record(false);
    STANDIN_record(true);
    plt_turns.clear();
    PANEL_pass(plt_watch);
    return STANDIN_calls();
  }
  // The counters the slots of `families` held in one pass, in slot order (both of a two-counter
  // slot).
  static std::vector<int> counters_of(std::vector<ins_family_enum> families) {
    pass();
    std::vector<int> out;
    for (const plt_turn_struct& t : plt_turns)
      for (ins_family_enum f : families)
        if (t.family == f) {
          out.push_back(t.counter);
          if (t.counter2 != PLT_NO_COUNTER) out.push_back(t.counter2);
        }
    return out;
  }
  // A live emergency bus beside a failed main bus, avionics on, an inverter on.
  static void live_emergency_bus_only() {
    engines({PLT_PISTON});
    *FM_settings().battery = 1;
    *FM_settings().avionics = 1;
    FM_settings().inverter[0] = 1;
    flt[0].engn[0].bat_volt = 1.0f;
    flt[0].fail_stat[PLT_FAIL_MAIN_BUS] = PLT_FAILED;
  }
};

using plt_call_list = std::vector<std::pair<std::string, std::vector<double>>>;

// The hook entry the handler of each avionics family calls, and its fixed arguments. The other
// families' handlers draw in this folder (their own tests check what they draw).
struct plt_family_note_struct {
  ins_family_enum family;
  const char* name;
  std::vector<double> args;
};
const plt_family_note_struct kFamilyNotes[] = {
    {FAM_AUDIO_PANEL, "panel.audio_panel", {}},
    {FAM_MARKERS, "panel.markers", {}},
    {FAM_RADIO, "panel.nav_com_adf", {}},  // by the radio table below
    {FAM_TRANSPONDER, "panel.transponder", {0}},
    {FAM_GPS, "panel.gps", {0}},
    {FAM_FMS, "panel.fms", {1}},
    {FAM_EFIS_MODE, "panel.efis_mode", {}},
    {FAM_EFIS_MAP, "panel.efis_map", {}},
    {FAM_SYNTHETIC_VISION, "panel.synthetic_vision", {}},
    {FAM_ORBITER_PRIMARY, "panel.orbiter_primary", {}},
    {FAM_ORBITER_HORIZONTAL, "panel.orbiter_horizontal", {}},
    {FAM_ORBITER_VERTICAL, "panel.orbiter_vertical", {}},
    {FAM_GLASS_PFD, "panel.glass_pfd", {}},
    {FAM_GLASS_MFD, "panel.glass_mfd", {}},
    {FAM_EFIS_ELEMENT, "panel.efis_element", {}},
    {FAM_ECAM, "panel.ecam", {}},
    {FAM_ROTORCRAFT_PAGE, "panel.rotorcraft_page", {}},
    {FAM_ECAM_PAGE_BUTTON, "panel.ecam_mode", {}},
};

const plt_family_note_struct& plt_note_of(ins_family_enum family) {
  for (const plt_family_note_struct& n : kFamilyNotes)
    if (n.family == family) return n;
  static const plt_family_note_struct none{FAM_COUNT, "", {}};
  return none;
}

// The radio heads' arguments from the published radio table (w, is_nav, is_com, is_adf, is_dme,
// is_FF), with DME_01 1 and DME_mode 1 as the test sets them.
std::vector<double> plt_radio_args(int t) {
  struct radio_row {
    int first, last;
    double w, nav_, com, adf, dme;
  };
  const radio_row rows[] = {{177, 178, 0, 1, 0, 0, 0}, {179, 180, 1, 1, 0, 0, 0},
                            {181, 182, 0, 0, 1, 0, 0}, {183, 184, 1, 0, 1, 0, 0},
                            {185, 186, 0, 1, 1, 0, 0}, {187, 188, 1, 1, 1, 0, 0},
                            {189, 190, 2, 0, 0, 1, 0}, {191, 192, 3, 0, 0, 1, 0}};
  for (const radio_row& r : rows)
    if (t >= r.first && t <= r.last) return {r.w, r.nav_, r.com, r.adf, r.dme, t == r.last ? 1.0 : 0.0};
  if (t == INST_DME_FRQ_GA) return {5, 0, 0, 0, 1, 0};
  if (t == INST_DME_FRQ_BC) return {5, 0, 0, 0, 1, 1};
  if (t == INST_DME_N12_GA) return {1, 0, 0, 0, 1, 0};
  if (t == INST_DME_N12_BC) return {1, 0, 0, 0, 1, 1};
  if (t == INST_DME_ALL_GA) return {5, 0, 0, 0, 1, 0};
  return {0, 1, 1, 1, 0, 1};  // the combined heads
}

// What each type's slot asks through the hook record, alone on the panel: the entry of its
// avionics family with the arguments its row gives, and the flight director's key command.
plt_call_list plt_expected_calls(int t) {
  const ins_registry_row_struct& row = INS_registry(t);
  const plt_family_note_struct& note = plt_note_of(row.facts->family);
  plt_call_list calls;
  if (*note.name) calls.push_back({note.name, note.args});
  if (row.facts->family == FAM_RADIO) calls[0].second = plt_radio_args(t);
  // The flight director switched off (0) keeps the autopilot off through the key command.
  if (t == INST_BUT_FLITEDIR_MODESC || t == INST_BUT_FLITEDIR_MODEDC)
    calls.push_back({"panel.key_command", {2, double(mnw.key[9])}});
  return calls;
}

// The engine a type's slot shows on a twin whose engine 0 is a piston and engine 1 a jet, alone on
// the panel: the piston suits every quantity but the EPR, which only the jet has.
int plt_engine_for(const ins_registry_row_struct& row, ins_counter_enum counter) {
  const int first = row.facts->family == FAM_ENGINE_READOUT ? CTR_NUM_ENG_PRP : CTR_ENG_PRP;
  return counter >= first && counter - first == 5 ? 1 : 0;
}

// The knobs a type's instrument turns, art pixels from the slot centre, with the bezel (layer 3)
// sizes a pass leaves behind: the attitude-adjust knob sits by the bezel.
std::vector<std::pair<float, float>> plt_knobs(int t) {
  const float cx = std::trunc(0.5f * tex_dx_vis[3]) - 1.0f, cy = std::trunc(0.5f * tex_dy_vis[3]) - 1.0f;
  std::vector<std::pair<float, float>> k;
  if (t == INST_HORIZON_GA_VAC_ADJ || t == INST_HORIZON_GA_VAC_FLAG_ADJ ||
      t == INST_HORIZON_GA_ELEC_FLAG_ADJ)
    k.push_back({0.8f * cx, -0.8f * cy});
  if (t == INST_HORIZON_SMALL_ADJ) k.push_back({cx, -1.05f * cy});
  // Directional gyros with a heading bug and a synchro knob.
  if (t == INST_DG_HDG_SYN) k.push_back({-49, -54});
  if (t == INST_DG_SYN || t == INST_DG_HDG_SYN) k.push_back({49, -54});
  // The mechanical HSIs: course knob then bug knob; the "_BC" style swaps their sides.
  if (t >= INST_HSI_1_GA && t <= INST_HSI_12GPS_HM) {
    const int style = (t - INST_HSI_1_GA) % 3;
    const float m = style == 1 ? -1 : 1, ky = style == 0 ? -59 : style == 1 ? -57 : -67;
    k.push_back({-55 * m, ky});
    k.push_back({55 * m, ky});
  }
  if (t >= INST_VOR_1_OBS && t <= INST_VOR_2_OBS_WIPER) k.push_back({-47, -55});
  if (t >= INST_ADF_CONVEN1_GA && t <= INST_ADF_CONVEN12_GA) k.push_back({-46, -54});
  return k;
}

TEST_F(PanelLoopTest, EveryTypeReachesItsHandlerWithItsArguments) {
  engines({PLT_PISTON, PLT_JET});
  nav.DME_01 = 1;
  nav.DME_mode = 1;
  nav.baro_setting_HG[0] = 29.92f;
  con.metric_press = 0;
  flt[0].Mach = 0.5f;
  flt[0].ind_compass = 123.0f;
  mnw.hobs_time = 3640.0f;
  mnw.delay_dragging = 1;
  mnw.prd_FM = 0.05f;
  for (int t = 0; t < INS_TYPE_COUNT; t++) {
    SCOPED_TRACE("type " + std::to_string(t));
    veh[0].ins_type[17] = t;  // one slot, the rest empty
    const std::vector<standin_call_struct> got = pass();
    // The slot's turn: its own row's family handler, and the engine each engine counter found.
    const ins_registry_row_struct& row = INS_registry(t);
    if (row.handler == nullptr) {
      EXPECT_TRUE(plt_turns.empty());
    } else {
      ASSERT_EQ(plt_turns.size(), 1u);
      EXPECT_EQ(plt_turns[0].slot, 17);
      EXPECT_EQ(plt_turns[0].type, t);
      EXPECT_EQ(plt_turns[0].family, row.facts->family);
      EXPECT_TRUE(plt_turns[0].family_handler);
      if (row.counter.kind == CK_NEXT_ENGINE) {
        EXPECT_EQ(plt_turns[0].counter, plt_engine_for(row, row.facts->counter));
      }
      if (row.facts->counter2 != CTR_NONE &&
          INS_counter_info(row.facts->counter2).kind == CK_NEXT_ENGINE) {
        EXPECT_EQ(plt_turns[0].counter2, plt_engine_for(row, row.facts->counter2));
      }
    }
    // What it asked of the avionics and the program.
    const plt_call_list want = plt_expected_calls(t);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
      EXPECT_EQ(got[i].name, want[i].first);
      ASSERT_EQ(got[i].args.size(), want[i].second.size()) << got[i].name;
      for (size_t a = 0; a < want[i].second.size(); a++)
        EXPECT_NEAR(got[i].args[a], want[i].second[a], 1e-4) << got[i].name << " argument " << a;
    }
  }
  // An all-empty panel calls nothing.
  veh[0].ins_type[17] = -1;
  EXPECT_TRUE(pass().empty());
  EXPECT_TRUE(plt_turns.empty());
}

// Each instrument with knobs turns them where its art puts them: the mouse just past a knob's
// centre shows the turn-up cursor, just before it the turn-down one, and well above the centre,
// where no knob sits, neither.
TEST_F(PanelLoopTest, KnobsSitWhereTheirInstrumentsPutThem) {
  constexpr float kX = 400.0f, kY = 300.0f, kNudge = 2.0f;
  const int saved_menu = mnw.menu_up;
  mnw.menu_up = -1;
  mnw.mouse_clicked = 0;
  mnw.delay_dragging = 0;
  veh[0].ins_x[17] = kX;
  veh[0].ins_y[17] = kY;
  veh[0].ins_type[17] = INST_HSI_1_GA;
  pass();  // leaves the bezel sizes the attitude knob's place reads
  for (int t = 0; t < INS_TYPE_COUNT; t++) {
    const std::vector<std::pair<float, float>> knobs = plt_knobs(t);
    if (knobs.empty()) continue;
    SCOPED_TRACE("type " + std::to_string(t));
    veh[0].ins_type[17] = t;
    for (const auto& [x, y] : knobs) {
      for (float nudge : {kNudge, -kNudge}) {
        mnw.mx = kX + x + nudge;
        mnw.my = kY + y + nudge;
        mnw.cursor_type = -1;
        pass();
        EXPECT_EQ(mnw.cursor_type, nudge > 0 ? CURSOR_KNOB_UP_SMALL : CURSOR_KNOB_DOWN_SMALL)
            << "knob at " << x << ", " << y;
      }
    }
    mnw.mx = kX;
    mnw.my = kY + 40.0f;
    mnw.cursor_type = -1;
    pass();
    EXPECT_NE(mnw.cursor_type, CURSOR_KNOB_UP_SMALL);
    EXPECT_NE(mnw.cursor_type, CURSOR_KNOB_DOWN_SMALL);
  }
  mnw.menu_up = saved_menu;
}

// Like instruments share a counter per family and quantity, and each shows the next engine that
// suits it.
TEST_F(PanelLoopTest, CountersHandLikeInstrumentsTheirEngines) {
  struct counter_case {
    const char* name;
    std::vector<int> kinds;  // engine kinds; empty: no engines
    std::vector<int> types;  // the slots in order
    std::vector<ins_family_enum> families;  // the slots whose counters are read
    std::vector<int> engines;  // the counter each such slot held
  };
  const counter_case cases[] = {
      {"three throttles on a twin",
       {PLT_PISTON, PLT_PISTON},
       {133, 134, 133},
       {FAM_LEVER},
       {0, 1, 0}},
      {"MP then EPR, jet first", {PLT_JET, PLT_PISTON}, {299, 300}, {FAM_SCALE_DIAL, FAM_TWIN_NEEDLE_DIAL}, {1, 0}},
      {"EPR then MP, jet first", {PLT_JET, PLT_PISTON}, {300, 299}, {FAM_SCALE_DIAL, FAM_TWIN_NEEDLE_DIAL}, {0, 1}},
      {"digital MP on a jet-piston twin",
       {PLT_JET, PLT_PISTON},
       {277, 288},
       {FAM_ENGINE_READOUT},
       {1, 1}},
      // 363 takes OILT 0; 364 takes OILT 1 and then OILP 0; 362 takes OILP 1.
      {"oil pair between oil gauges",
       {PLT_PISTON, PLT_PISTON},
       {363, 364, 362},
       {FAM_SCALE_DIAL, FAM_TWIN_NEEDLE_DIAL},
       {0, 1, 0, 1}},
      // The round N1 dial and the ECAM N1 pie share one counter; so do the two digital families.
      {"families share counters",
       {PLT_PISTON, PLT_PISTON},
       {297, 341, 275, 286},
       {FAM_SCALE_DIAL, FAM_TWIN_NEEDLE_DIAL},
       {0, 1}},
      {"digital families share counters",
       {PLT_PISTON, PLT_PISTON},
       {275, 286, 275},
       {FAM_ENGINE_READOUT},
       {0, 1, 0}},
      {"engineless glider's nine levers",
       {},
       {133, 133, 133, 133, 133, 133, 133, 133, 133},
       {FAM_LEVER},
       {0, 1, 2, 3, 4, 5, 6, 7, 0}},
      // No engine suits: the counters stay before the first, and the gauges show engine 0
      // (get_next_eng's own case below).
      {"engineless glider's engine gauges",
       {},
       {297, 297, 362},
       {FAM_SCALE_DIAL, FAM_TWIN_NEEDLE_DIAL},
       {-1, -1, -1}},
      {"hydraulics wrap at three",
       {PLT_PISTON},
       {631, 631, 631, 631},
       {FAM_SQUARE_GAUGE},
       {0, 1, 2, 0}},
      {"per-engine lamps on a twin",
       {PLT_PISTON, PLT_PISTON},
       {390, 390, 390},
       {FAM_ANNUNCIATOR},
       {0, 1, 0}},
  };
  for (const counter_case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    engines(c.kinds);
    slots(c.types);
    EXPECT_EQ(counters_of(c.families), c.engines);
  }
}

// Every type whose row names a slot-counting counter: twelve like slots on a three-engine
// aircraft hand their handler engines 0, 1, 2, 0, ... (or gear lights, inverters, hydraulic
// systems by their fixed numbers), never one the aircraft lacks.
TEST_F(PanelLoopTest, CountersStayWithinTheirEnginesThroughThePass) {
  engines({PLT_PISTON, PLT_PISTON, PLT_PISTON});
  constexpr int kSlots = 12;
  for (int t = 0; t < INS_TYPE_COUNT; ++t) {
    const ins_registry_row_struct& row = INS_registry(t);
    const ins_counter_kind_enum kind = row.counter.kind;
    if (kind != CK_WRAP_ENGINES && kind != CK_WRAP_FIXED) continue;
    if (row.handler == nullptr) continue;
    SCOPED_TRACE("type " + std::to_string(t));
    for (int n = 0; n < kSlots; ++n) veh[0].ins_type[n] = t;
    const int wrap = kind == CK_WRAP_FIXED ? row.counter.wrap : 3;
    std::vector<int> got;
    pass();
    for (const plt_turn_struct& turn : plt_turns) got.push_back(turn.counter);
    ASSERT_EQ(got.size(), static_cast<size_t>(kSlots));
    for (int n = 0; n < kSlots; ++n) EXPECT_EQ(got[n], n % wrap) << "slot " << n;
  }
}

// The switches' instance is their counter: the gear lights wrap at ten, the shared ignition counter
// wraps at the engine count.
TEST_F(PanelLoopTest, SwitchCountersWrap) {
  struct switch_case {
    const char* name;
    std::vector<int> kinds;
    std::vector<int> types;
    std::vector<int> instances;
  };
  const switch_case cases[] = {
      {"gear lights", {PLT_PISTON}, std::vector<int>(11, 82), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
      {"ignition shared by 87-89 and 652",
       {PLT_PISTON, PLT_PISTON, PLT_PISTON},
       {87, 652, 88, 89},
       {0, 1, 2, 0}},
      {"inverters wrap at two", {PLT_PISTON, PLT_PISTON, PLT_PISTON}, {93, 93, 93}, {0, 1, 0}},
      {"engineless fuel pumps stay on the engine data",
       {},
       std::vector<int>(9, 90),
       {0, 1, 2, 3, 4, 5, 6, 7, 0}},
  };
  for (const switch_case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    engines(c.kinds);
    slots(c.types);
    EXPECT_EQ(counters_of({FAM_SWITCH}), c.instances);
  }
}

TEST_F(PanelLoopTest, NextEngineWithoutEnginesLeavesTheCounter) {
  ins_type = 297;  // an N1 dial, which every engine suits
  int counter = -1;
  EXPECT_EQ(get_next_eng(&counter), 0);
  EXPECT_EQ(counter, -1);
  // Nothing suits an EPR gauge on an all-piston twin: 0, after at most eight tries.
  engines({PLT_PISTON, PLT_PISTON});
  ins_type = 300;
  counter = -1;
  EXPECT_EQ(get_next_eng(&counter), 0);
  EXPECT_GE(counter, 0);
  EXPECT_LE(counter, 1);
  // A type that is no engine gauge finds nothing either.
  ins_type = 1;
  EXPECT_EQ(get_next_eng(&counter), 0);
}

// Side and bus from the wiring byte, power from that bus, failure of the slot, and the
// no-instrument state.
TEST_F(PanelLoopTest, CurrentInstrumentWiringAndPower) {
  live_emergency_bus_only();
  const int powered = 557;  // an HSI
  const int unpowered = 1;  // a switch
  ASSERT_EQ(ins_powr[powered], 1);
  ASSERT_EQ(ins_powr[unpowered], 0);
  struct wiring_case {
    const char* name;
    int type;
    unsigned char specs;
    bool slot_failed;
    int copi, emer, power;  // power: all three flags
  };
  // The main bus has failed, the emergency bus is live.
  const wiring_case cases[] = {
      {"pilot, main", powered, 0, false, 0, 0, 0},
      {"pilot, emergency", powered, 1, false, 0, 1, 1},
      {"copilot, main", powered, 2, false, 1, 0, 0},
      {"copilot, emergency", powered, 3, false, 1, 1, 1},
      {"failed slot on a live bus", powered, 3, true, 1, 1, 0},
      {"unpowered type on a live bus", unpowered, 3, false, 1, 1, 0},
      {"unpowered type, failed", unpowered, 3, true, 1, 1, 0},
  };
  const int slot = 42;
  for (const wiring_case& c : cases) {
    SCOPED_TRACE(c.name);
    veh[0].ins_type[slot] = c.type;
    veh[0].ins_specs[slot] = c.specs;
    veh[0].ins_size[slot] = 1.5f;
    flt[0].fail_stat[PLT_FAIL_SLOT0 + slot] = c.slot_failed ? PLT_FAILED : 0;
    set_cur_ins(slot);
    EXPECT_EQ(ins_index, slot);
    EXPECT_EQ(ins_type, c.type);
    EXPECT_EQ(ins_size, 1.5f);
    EXPECT_EQ(ins_copi01, c.copi);
    EXPECT_EQ(ins_emer01, c.emer);
    EXPECT_EQ(ins_esys, c.power);
    EXPECT_EQ(ins_avio, c.power);
    EXPECT_EQ(ins_ac, c.power);
  }
  // No instrument: the main bus's avionics set all three flags.
  for (int main_failed : {1, 0}) {
    SCOPED_TRACE(main_failed ? "main bus failed" : "main bus live");
    flt[0].fail_stat[PLT_FAIL_MAIN_BUS] = main_failed ? PLT_FAILED : 0;
    FM_settings().inverter[0] = 0;  // no AC: the flags still follow the avionics
    set_cur_ins(-1);
    EXPECT_EQ(ins_index, 0);
    EXPECT_EQ(ins_type, -1);
    EXPECT_EQ(ins_size, 1.0f);
    EXPECT_EQ(ins_copi01, 0);
    EXPECT_EQ(ins_emer01, 0);
    EXPECT_EQ(ins_esys, 1 - main_failed);
    EXPECT_EQ(ins_avio, 1 - main_failed);
    EXPECT_EQ(ins_ac, 1 - main_failed);
  }
}

TEST_F(PanelLoopTest, LayerSizesComeFromTheSlotsReferences) {
  const int slot = 7;
  // Layer L of slot 7 is reference 642 + 300 L + 7: 649, 949, 1249, 1549.
  const int refs[4] = {649, 949, 1249, 1549};
  if (tman.ref_dat.size() < 1600) tman.ref_dat.resize(1600);
  for (int L = 0; L < 4; L++) {
    ref_dat_struct& r = tman.ref_dat[refs[L]];
    r.tex_dx_vis = 10.0f + L;
    r.tex_dy_vis = 20.0f + L;
    r.tex_dx_tot = 32.0f * (L + 1);
    r.tex_dy_tot = 64.0f * (L + 1);
    tman.ref_dat[refs[L] + 1].tex_dx_vis = 999.0f;  // the neighbouring slot's: never read
  }
  veh[0].ins_type[slot] = 1;
  set_cur_ins(slot);
  for (int L = 0; L < 4; L++) {
    SCOPED_TRACE(L);
    EXPECT_EQ(tex_dx_vis[L], 10.0f + L);
    EXPECT_EQ(tex_dy_vis[L], 20.0f + L);
    EXPECT_EQ(tex_dx_tot[L], 32.0f * (L + 1));
    EXPECT_EQ(tex_dy_tot[L], 64.0f * (L + 1));
  }
  // The no-instrument state leaves them.
  set_cur_ins(-1);
  EXPECT_EQ(tex_dx_vis[2], 12.0f);
}

TEST_F(PanelLoopTest, ThreeDimensionalCockpitFlag) {
  struct flag_case {
    const char* name;
    int view;
    float head_lat_deg, lookdown;
    float xy_scale;
    bool own_cockpit;  // the aircraft's 3-D cockpit object is drawn in the forward view
    int want;
  };
  constexpr int fwd = MENU_CMD_VIEW_FORWARD;
  const flag_case cases[] = {
      {"flat panel, head centred", fwd, 0.0f, 0.0f, 1.0f, false, 0},
      {"head moved in the panel view", fwd, 0.02f, 0.0f, 1.0f, false, 1},
      {"head moved but looking down", fwd, 0.02f, 0.02f, 1.0f, false, 0},
      {"within rounding", fwd, 0.01f, 0.0f, 1.0f, false, 0},
      // A magnified screen cannot read the panel back: it stays flat.
      {"head moved, screen magnified", fwd, 0.02f, 0.0f, 1.01f, false, 0},
      {"own cockpit object, head centred", fwd, 0.0f, 0.0f, 1.0f, true, 1},
      {"another view", fwd + 1, 0.0f, 0.0f, 1.0f, false, 1},
      {"another view, looking down", fwd + 1, 0.0f, 0.02f, 1.0f, false, 1},
  };
  for (const flag_case& c : cases) {
    SCOPED_TRACE(c.name);
    ren.view_type_act = c.view;
    ren.off_lat_deg = c.head_lat_deg;
    zoom.Pact_lookdown = c.lookdown;
    mnw.xy_scale = c.xy_scale;
    veh[0].cockpit_M_inn = c.own_cockpit ? 0 : -1;
    veh[0].plot_OBJ7_cock[0] = c.own_cockpit ? 1 : 0;
    veh[0].plot_OBJ7_cock_exact_fwd = c.own_cockpit ? 1 : 0;
    is_3dc = 1 - c.want;
    APP_update_panel();
    EXPECT_EQ(is_3dc, c.want);
  }
}

// What a handler sees of its slot while it runs.
struct plt_seen_struct {
  float win_x, win_y;
  int type, index;
};
std::vector<plt_seen_struct> plt_seen;
void plt_note_slot() { plt_seen.push_back({mnw.win_x, mnw.win_y, ins_type, ins_index}); }

TEST_F(PanelLoopTest, SlotsArePlacedAndTheOriginComesBack) {
  panel_hooks_struct h;
  h.efis_mode = plt_note_slot;
  PANEL_set_hooks(h);
  struct place_case {
    const char* name;
    float origin_x, origin_y, scroll, ins_x, ins_y;
    float want_x, want_y;
  };
  const place_case cases[] = {
      {"whole pixels", 0.0f, 0.0f, 0.0f, 512.0f, 200.0f, 512.0f, 200.0f},
      // The scroll is taken off before rounding: 200.3 - 0.6 = 199.7 -> 200 (rounding first would
      // give 199).
      {"scroll before rounding", 0.0f, 0.0f, 0.6f, 100.4f, 200.3f, 100.0f, 200.0f},
      // 10.25 + 100.3 = 110.55 -> 111; -4 + 0.5 = -3.5 -> -4 (away from zero).
      {"origin added", 10.25f, -4.0f, 0.0f, 100.3f, 0.5f, 111.0f, -4.0f},
      {"halves away from zero", 0.0f, 0.0f, 0.0f, -2.5f, 2.5f, -3.0f, 3.0f},
      {"huge position lands off screen", 0.0f, 0.0f, 0.0f, 1e30f, -1e30f, 1e30f, -1e30f},
  };
  for (const place_case& c : cases) {
    SCOPED_TRACE(c.name);
    plt_seen.clear();
    veh[0].ins_type[3] = 218;
    veh[0].ins_x[3] = c.ins_x;
    veh[0].ins_y[3] = c.ins_y;
    zoom.Pscroll_pix = c.scroll;
    mnw.win_x = c.origin_x;
    mnw.win_y = c.origin_y;
    APP_update_panel();
    ASSERT_EQ(plt_seen.size(), 1u);
    EXPECT_EQ(plt_seen[0].win_x, c.want_x);
    EXPECT_EQ(plt_seen[0].win_y, c.want_y);
    EXPECT_EQ(plt_seen[0].type, 218);
    EXPECT_EQ(plt_seen[0].index, 3);
    // After the pass: the caller's origin and no current instrument.
    EXPECT_EQ(mnw.win_x, c.origin_x);
    EXPECT_EQ(mnw.win_y, c.origin_y);
    EXPECT_EQ(ins_type, -1);
    EXPECT_EQ(ins_index, 0);
  }
}

// The tail-number plate writes the registration with the slot's text font (layer 3), its first cell
// 18 art pixels left of and 7 below the slot centre.
TEST_F(PanelLoopTest, TailNumberPlateShowsTheRegistration) {
  const int slot = 4;
  const int font_ref = 1542 + slot;  // layer 3 of slot 4
  if (tman.ref_dat.size() <= static_cast<size_t>(font_ref)) tman.ref_dat.resize(font_ref + 1);
  ref_dat_struct& font = tman.ref_dat[font_ref];
  font.tex_dx_vis = 53.0f * 6.0f;  // one row of 53 cells, 6 pixels each
  font.tex_dy_vis = 10.0f;
  font.tex_dx_tot = 512.0f;
  font.tex_dy_tot = 16.0f;
  veh[0].ins_type[slot] = 0;
  veh[0].ins_x[slot] = 512.0f;
  veh[0].ins_y[slot] = 200.0f;
  struct tail_case {
    const char* name;
    std::string tail;  // as stored, possibly filling the whole field unterminated
    std::string shown;
  };
  const tail_case cases[] = {
      {"registration", std::string("N1234\0", 6), "N1234"},
      {"lower case shows as capitals", std::string("n1234\0", 6), "N1234"},
      {"field full, unterminated", std::string(40, 'K'), std::string(40, 'K')},
      {"empty", std::string(1, '\0'), ""},
  };
  for (const tail_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(veh[0].tailnum, 0, sizeof veh[0].tailnum);
    std::memcpy(veh[0].tailnum, c.tail.data(), c.tail.size());
    panel_recorder_class rec;
    APP_update_panel();
    EXPECT_EQ(rec.text_of(slot), c.shown);
    EXPECT_TRUE(rec.faults().empty());
    const std::vector<panel_cell_struct> cells = rec.cells_of(slot, 3);
    ASSERT_EQ(cells.size(), c.shown.size());
    if (!cells.empty()) {
      EXPECT_EQ(cells[0].x, 512.0f - 18.0f);
      EXPECT_EQ(cells[0].y, 200.0f - 7.0f);
    }
  }
}

// A legacy-art aircraft is the legacy loop's alone: not a slot, not a primitive, not even the
// lit-instrument colour, which an ordinary pass sets first.
TEST_F(PanelLoopTest, LegacyArtGoesWholeToTheLegacyLoop) {
  const float saved_lit[3] = {col_rgb[42][0], col_rgb[42][1], col_rgb[42][2]};
  const float saved_brt = ren.ins_brt;
  const float saved_manual[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
  ren.ins_brt = 0.75f;
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.25f;
  col_rgb[42][0] = col_rgb[42][1] = col_rgb[42][2] = 0.125f;
  veh[0].old_cus_layers = 1;
  slots({1, 557, 133, 200, 0});
  {
    panel_recorder_class rec;
    const std::vector<standin_call_struct> calls = pass();
    EXPECT_TRUE(plt_turns.empty());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "panel.old_ins_loop");
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_TRUE(rec.prims().empty());
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_EQ(col_rgb[42][0], 0.125f);
  }
  // The same panel in current art sets the colour from the instrument brightness (brighter than
  // the manual lighting here).
  veh[0].old_cus_layers = 0;
  pass();
  EXPECT_EQ(col_rgb[42][0], 0.75f);
  for (int k = 0; k < 3; k++) col_rgb[42][k] = saved_lit[k];
  ren.ins_brt = saved_brt;
  r_manual_lighting = saved_manual[0];
  g_manual_lighting = saved_manual[1];
  b_manual_lighting = saved_manual[2];
}

// A slot type outside the table (only a program fault gets one past the aircraft reader) ends
// the program with the loop's alert; the origin and the current instrument are put back first.
TEST_F(PanelLoopTest, TypeOutsideTheTableIsFatal) {
  std::strcpy(veh[0].name, "Odd.acf");
  mnw.win_x = 7.0f;
  for (int bad : {654, 700, -2}) {
    SCOPED_TRACE(bad);
    veh[0].ins_type[0] = 1;
    veh[0].ins_type[9] = bad;
    const std::optional<alert_report_struct> alert = TEST_fatal_of([] { APP_update_panel(); });
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->lines[0], "Bad instrument type!");
    EXPECT_EQ(alert->lines[1], "(no art path)");
    EXPECT_EQ(alert->lines[2], "Odd.acf");
    EXPECT_EQ(alert->lines[3], "");
    EXPECT_EQ(alert->type, ALERT_FATAL);
    EXPECT_EQ(mnw.win_x, 7.0f);
    EXPECT_EQ(ins_type, -1);
  }
}

TEST_F(PanelLoopTest, SlotsAreVisitedInOrder) {
  panel_hooks_struct h;
  h.efis_mode = plt_note_slot;
  h.efis_map = plt_note_slot;
  PANEL_set_hooks(h);
  plt_seen.clear();
  veh[0].ins_type[299] = 218;
  veh[0].ins_type[5] = 219;
  veh[0].ins_type[150] = 218;
  APP_update_panel();
  ASSERT_EQ(plt_seen.size(), 3u);
  EXPECT_EQ(plt_seen[0].index, 5);
  EXPECT_EQ(plt_seen[1].index, 150);
  EXPECT_EQ(plt_seen[2].index, 299);
}

TEST_F(PanelLoopTest, SharedAnimationsAdvanceOncePerFrame) {
  float stamp = -1.0f;
  mnw.real_time = 12.5f;
  EXPECT_EQ(PANEL_new_frame(&stamp), 1);
  // A second pass of the same frame (the 3-D cockpit texture, then the flat panel).
  EXPECT_EQ(PANEL_new_frame(&stamp), 0);
  EXPECT_EQ(PANEL_new_frame(&stamp), 0);
  mnw.real_time = 12.52f;
  EXPECT_EQ(PANEL_new_frame(&stamp), 1);
  // Each animation keeps its own stamp.
  float other = -1.0f;
  EXPECT_EQ(PANEL_new_frame(&other), 1);
  EXPECT_EQ(PANEL_new_frame(&stamp), 0);
}

}  // namespace
