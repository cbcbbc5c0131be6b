// The equipment failures window: the items of every tab where they belong, the state list and
// its trigger field with the minimum of the frame a state is picked, the instrument sets, the
// clear button and the tyre drag it resets every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ins_tables.h"
#include "shell/text_ids.h"
#include "sim/windows/windows.h"
#include "tests/sim/win_fixture.h"

namespace win_failures_test {

constexpr float kDy = 756.0f;

class WinFailures : public win_fixture::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    open_window(7, 8.0f, 6.0f, 1009.0f, kDy);
    stg.relW_tab = 1;
    stg.insWtab = 0;
    stl.text[TXT_REL_STATES] = "s0-s1-s2-s3-s4-s5-s6";
  }
  // Picks `state` from the list of the item at (x, y) in this frame, as the pop-up menu does.
  static void pick(float x, float y, int state) {
    select_popup_code = BTN_popup_code(x, y);
    popup_menu_select = state;
    frame(manage_rel);
  }
  // How many state lists the frame drew (each shows its state's name).
  static int lists_drawn() {
    int n = 0;
    for (const auto& t : win_fixture::texts())
      n += t.text.size() == 2 && t.text[0] == 's' && t.text[1] >= '0' && t.text[1] <= '6';
    return n;
  }
  static float row_y(int row) { return kDy - 90.0f - 40.0f * row; }
  // The first powered and the first unpowered instrument type.
  static int type_with_power(bool powered) {
    for (int t = 0; t < INS_TYPE_COUNT; ++t)
      if ((ins_powr[t] != 0) == powered && !ins_path[t].empty()) return t;
    return -1;
  }
};

TEST_F(WinFailures, EveryTabLaysOutItsSlotsAndNoOthers) {
  struct tab_row {
    int tab, first, last;
  } tabs[] = {{1, 0, 25}, {3, 326, 363}, {4, 364, 373}, {5, 374, 421},
              {6, 422, 485}, {7, 486, 549}, {8, 550, 587}};
  for (const tab_row& t : tabs) {
    SCOPED_TRACE("tab " + std::to_string(t.tab));
    const std::vector<rel_item_struct> items = REL_tab_items(t.tab, 8, kDy);
    ASSERT_EQ(static_cast<int>(items.size()), t.last - t.first + 1);
    for (size_t k = 0; k < items.size(); ++k) EXPECT_EQ(items[k].slot, t.first + int(k));
    // Columns hold distinct rows: no two items at one place.
    for (size_t a = 0; a < items.size(); ++a)
      for (size_t b = a + 1; b < items.size(); ++b)
        EXPECT_FALSE(items[a].x == items[b].x && items[a].y == items[b].y)
            << items[a].slot << " and " << items[b].slot;
  }
  EXPECT_TRUE(REL_tab_items(0, 8, kDy).empty());
  EXPECT_TRUE(REL_tab_items(9, 8, kDy).empty());
  EXPECT_TRUE(REL_tab_items(-1, 8, kDy).empty());

  // Places and captions of the items at the ends of each column.
  stl.text[292] = "t292", stl.text[300] = "t300", stl.text[987] = "t987";
  stl.text[313] = "t313", stl.text[330] = "t330", stl.text[333] = "t333";
  stl.text[19] = "t19", stl.text[335] = "t335", stl.text[523] = "t523";
  stl.text[1208] = "t1208", stl.text[1229] = "t1229", stl.text[1255] = "t1255";
  struct item_row {
    int tab, slot;
    float x;
    int row;
    const char* label;
  } rows[] = {
      {1, 0, 160, 0, "t292"},     {1, 7, 160, 7, "static-port #2 error"},
      {1, 15, 480, 7, "t300"},    {1, 16, 480, 8, "AOA indicator"},
      {1, 24, 800, 7, "t987"},    {1, 25, 800, 8, "transponder"},
      {3, 338, 160, 12, "t313"},  {3, 350, 480, 11, "right brakes"},
      {3, 357, 800, 6, "t330"},   {3, 363, 800, 12, "rapid depressurization"},
      {4, 369, 160, 5, "hydraulic overpressure #2"}, {4, 371, 480, 1, "t333"},
      {4, 373, 480, 3, "inverter #2"},
      {5, 382, 160, 8, "t19"},    {5, 421, 800, 15, "t335"},
      {6, 438, 400, 0, "lo batt voltage"}, {6, 461, 650, 7, "t523"},
      {6, 485, 900, 15, "fuel fluctuation"},
      {7, 486, 150, 0, "engine RPM indication"}, {7, 549, 900, 15, "ITT indication"},
      {8, 550, 160, 0, "t1208"},  {8, 571, 480, 9, "t1229"},  {8, 587, 800, 15, "t1255"},
  };
  for (const item_row& r : rows) {
    SCOPED_TRACE("slot " + std::to_string(r.slot));
    const std::vector<rel_item_struct> items = REL_tab_items(r.tab, 8, kDy);
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const rel_item_struct& i) { return i.slot == r.slot; });
    ASSERT_NE(it, items.end());
    EXPECT_FLOAT_EQ(it->x, r.x);
    EXPECT_FLOAT_EQ(it->y, row_y(r.row));
    EXPECT_EQ(it->label, r.label);
  }
}

TEST_F(WinFailures, EngineBlocksShowOnlyTheEnginesTheAircraftHas) {
  for (int tab : {5, 6, 7}) {
    SCOPED_TRACE(tab);
    stg.relW_tab = tab;
    veh[0].num_engines = 2;
    frame(manage_rel);
    EXPECT_EQ(lists_drawn(), 2 * (tab == 5 ? 6 : 8)) << "two rows in each block";
    for (const rel_item_struct& i : REL_tab_items(tab, 2, kDy)) {
      const int engine = (i.slot - 374) % 8;
      EXPECT_LT(engine, 2) << i.slot;
    }
    veh[0].num_engines = 0;
    frame(manage_rel);
    EXPECT_EQ(lists_drawn(), 0);
  }
}

TEST_F(WinFailures, PickingAStateRaisesTheTriggerOnlyInThatFrame) {
  const int c = 2;  // tab 1, column x 160, row 2
  const float x = 160.0f, y = row_y(2);
  flt[0].ind_v_kts[0] = 120.0f;
  flt[0].fail_tm_v[c] = 50.0f;
  pick(x, y, 3);
  EXPECT_EQ(flt[0].fail_stat[c], 3);
  EXPECT_FLOAT_EQ(flt[0].fail_tm_v[c], 130.0f);
  // Afterwards the field takes a value below the minimum: one step down on its hundreds digit.
  frame(manage_rel, x + 85.0f + 25.0f, y - 5.0f, true);
  EXPECT_FLOAT_EQ(flt[0].fail_tm_v[c], 30.0f);
  EXPECT_EQ(flt[0].fail_stat[c], 3);

  // Timers and mean times are at least a minute when picked.
  for (int state : {1, 2}) {
    SCOPED_TRACE(state);
    flt[0].fail_stat[c] = 0;
    flt[0].fail_tm_v[c] = 0.0f;
    pick(x, y, state);
    EXPECT_FLOAT_EQ(flt[0].fail_tm_v[c], 1.0f);
  }

  // Altitude: 100 ft above the present one, held at the field's top high up.
  struct alt_row {
    double metres;
    float expect_ft;
  } alts[] = {{1000.0, 1000.0f * con.mtrstoft + 100.0f}, {40000.0, 99999.0f}};
  for (const alt_row& a : alts) {
    SCOPED_TRACE(a.metres);
    flt[0].fail_stat[c] = 0;
    flt[0].fail_tm_v[c] = 0.0f;
    flt[0].dob_ele = a.metres;
    pick(x, y, 4);
    EXPECT_NEAR(flt[0].fail_tm_v[c], a.expect_ft, 0.05f);
  }

  // States without a value show no field and keep what is stored.
  for (int state : {5, 6}) {
    SCOPED_TRACE(state);
    flt[0].fail_tm_v[c] = 77.0f;
    pick(x, y, state);
    EXPECT_EQ(flt[0].fail_stat[c], state);
    EXPECT_FLOAT_EQ(flt[0].fail_tm_v[c], 77.0f);
    bool field = false;
    for (const auto& n : win_fixture::numbers()) field |= n.x > x + 80.0f && n.y == y;
    EXPECT_FALSE(field);
  }

  // A failure a system set (a blown tyre) shows as failed and the user can set it working.
  flt[0].fail_stat[c] = 6;
  frame(manage_rel);
  EXPECT_NE(text("s6"), nullptr);
  pick(x, y, 0);
  EXPECT_EQ(flt[0].fail_stat[c], 0);
}

TEST_F(WinFailures, InstrumentSetsShowPoweredInstrumentsByTheirTypeName) {
  const int powered = type_with_power(true), unpowered = type_with_power(false);
  ASSERT_GE(powered, 0);
  ASSERT_GE(unpowered, 0);
  for (int& t : veh[0].ins_type) t = -1;
  veh[0].ins_type[60] = powered;
  veh[0].ins_type[61] = unpowered;
  veh[0].ins_type[299] = powered;
  stg.relW_tab = 2;

  stg.insWtab = 0;
  EXPECT_TRUE(REL_tab_items(2, 1, kDy).empty());

  stg.insWtab = 1;
  std::vector<rel_item_struct> items = REL_tab_items(2, 1, kDy);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].slot, 26 + 60);
  EXPECT_FLOAT_EQ(items[0].x, 300.0f);
  EXPECT_FLOAT_EQ(items[0].y, kDy - 370.0f);
  EXPECT_EQ(items[0].label, REL_instrument_name(ins_path[powered]));
  frame(manage_rel);
  EXPECT_EQ(lists_drawn(), 1);

  stg.insWtab = 5;
  items = REL_tab_items(2, 1, kDy);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].slot, 26 + 299);
  EXPECT_FLOAT_EQ(items[0].x, 750.0f);
  EXPECT_FLOAT_EQ(items[0].y, kDy - 120.0f - 25.0f * 24);

  // A set out of range (from a situation file) shows nothing.
  stg.insWtab = 9;
  frame(manage_rel);
  EXPECT_EQ(lists_drawn(), 0);
}

TEST_F(WinFailures, ClearButtonClearsEveryStateAndLatchFromEveryTab) {
  for (int tab : {0, 1, 8}) {
    SCOPED_TRACE(tab);
    stg.relW_tab = tab;
    for (int c = 0; c < 588; ++c) flt[0].fail_stat[c] = static_cast<char>(c % 7);
    stg.over_g = stg.over_vne = stg.over_vfe = stg.over_vle = 1;
    frame(manage_rel, 918.0f, kDy - 35.0f, true);
    EXPECT_TRUE(std::all_of(std::begin(flt[0].fail_stat), std::end(flt[0].fail_stat),
                            [](char s) { return s == 0; }));
    EXPECT_EQ(stg.over_g + stg.over_vne + stg.over_vfe + stg.over_vle, 0);
    if (tab == 1) {
      // Drawn cleared in the same frame.
      int failed = 0;
      for (const auto& t : win_fixture::texts()) failed += t.text == "s6";
      EXPECT_EQ(failed, 0);
    }
  }
}

TEST_F(WinFailures, MeanTimeFieldAndTyreDragAndStrayTabs) {
  stg.relW_tab = 0;
  struct row {
    float in, out;
  } rows[] = {{1000.0f, 1000.0f}, {250000.0f, 99999.0f}, {-3.0f, 0.0f}};
  for (const row& r : rows) {
    stg.real_MTBF_hours = r.in;
    for (auto& g : flt[0].gear) g.tire_drag_dis = 50.0f;
    frame(manage_rel);
    EXPECT_FLOAT_EQ(stg.real_MTBF_hours, r.out);
    for (const auto& g : flt[0].gear) EXPECT_EQ(g.tire_drag_dis, 0.0f);
  }
  EXPECT_EQ(lists_drawn(), 0);

  stg.relW_tab = 12;
  for (auto& g : flt[0].gear) g.tire_drag_dis = 50.0f;
  frame(manage_rel);
  EXPECT_EQ(lists_drawn(), 0);
  for (const auto& g : flt[0].gear) EXPECT_EQ(g.tire_drag_dis, 0.0f);
}

}  // namespace win_failures_test

TEST(WinFailuresNames, InstrumentsAreNamedAsAPilotWouldNameThem) {
  struct case_struct {
    const char* path;
    const char* name;
  };
  const case_struct cases[] = {
      {"cockpit:airspeed:asi_preset_BC_dig.png", "airspeed preset digital"},
      {"cockpit:radios:rad_nav1_GA.png", "radio nav1"},
      {"cockpit:buttons:landing gear:but_gear_handle_GA.png", "gear handle"},
      {"cockpit:EFIS:el_TAS_GS.png", "EFIS TAS GS"},
      {"cockpit:engine:sqr_batt_volt.png", "square battery volts"},
      {"cockpit:gyros:DG_HDG_SYN.png", "directional gyro HDG SYN"},
      {"FMS.png", "FMS"},
      {"cockpit:misc:GA.png", "GA"},
  };
  for (const case_struct& c : cases) EXPECT_EQ(REL_instrument_name(c.path), c.name) << c.path;
  // No label of the instrument tab is a file name.
  for (int t = 0; t < INS_TYPE_COUNT; ++t) {
    if (!ins_powr[t] || !ins_path_names[t]) continue;
    const std::string name = REL_instrument_name(ins_path_names[t]);
    EXPECT_EQ(name.find(".png"), std::string::npos) << ins_path_names[t];
    EXPECT_EQ(name.find('_'), std::string::npos) << ins_path_names[t];
  }
}
