// The ECAM display and its page buttons: selection by click, the fuel, flight-controls,
// hydraulics and failures pages, and the unpowered display.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/avionics/ecam.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

constexpr int kEcSlot = 5;
// click_at adds this origin, so click_at(0, 0) puts the mouse at 200, 300. A hit test that forgot
// the window position would miss.
constexpr float kEcWinX = 200.0f, kEcWinY = 300.0f;

class EcamTest : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    // Owned by the fixture from here until TearDown copies it back and deletes it.
    saved_nav_ = new nav_struct(nav);
    saved_con_ = con;
    saved_rat_ = *FM_settings().RAT_on;
    saved_hot_ = msc.show_hotspots;
    nav = nav_struct{};
    // The fuel page test divides by this same factor, so its pounds come out as the numbers
    // written there.
    con.kgstolbs = 2.204623f;
    con.msctokts = 1.943844f;
    *FM_settings().RAT_on = 0;
    msc.show_hotspots = 0;
    mnw.menu_up = -1;
    // Far from every button, and neither clicked nor held.
    PANELT_mouse(-5000, -5000, 0, 0, 0);
  }
  void TearDown() override {
    nav = *saved_nav_;
    delete saved_nav_;
    con = saved_con_;
    *FM_settings().RAT_on = saved_rat_;
    msc.show_hotspots = saved_hot_;
    ins_esys = 0;
    panel_draw_test::TearDown();
  }
  // Sets the globals that the panel loop would set for one slot. The aircraft's own table gets the
  // same type, so both agree on what the slot holds. Call it before frame(), which picks the
  // update function from ins_type.
  void use(int type, int esys = 1) {
    ins_index = kEcSlot;
    ins_type = type;
    ins_size = 1.0f;
    ins_esys = esys;
    mnw.win_x = kEcWinX;
    mnw.win_y = kEcWinY;
    veh[0].ins_type[kEcSlot] = type;
    layer(0, 200, 200, 256, 256);
    layer(1, 40, 20, 64, 32);
    layer(3, 53 * 6, 36, 512, 64);
  }
  void frame() {
    // Clearing first means the recorder holds this frame alone. Types up to 266 are displays, the
    // higher ones used here are stand-alone buttons.
    rec_.clear();
    if (ins_type <= 266) update_ECAM();
    else update_ECAM_mode();
  }
  // The click stays set until the next PANELT_mouse call, so a test must move the mouse away
  // before it draws another instrument in the slot.
  static void click_at(float x, float y) { PANELT_mouse(kEcWinX + x, kEcWinY + y, 1, 1, 0); }
  // Labels of a text list, in order.
  static std::vector<std::string> texts(const std::vector<ecam_text_struct>& t, float x) {
    // Columns are told apart by exact x, which works because they are whole numbers: on the fuel
    // page -65 holds the labels and -5 the values.
    std::vector<std::string> out;
    for (const ecam_text_struct& e : t)
      if (e.x == x) out.push_back(e.text);
    return out;
  }
  // The result points into the list passed in, so that list must outlive it. Null means no such
  // label, and the spaces inside a label count.
  static const ecam_text_struct* find(const std::vector<ecam_text_struct>& t,
                                      const std::string& text) {
    for (const ecam_text_struct& e : t)
      if (e.text == text) return &e;
    return nullptr;
  }
  static void twin() {
    veh[0].num_engines = 2;
    veh[0].num_tanks = 2;
  }

  nav_struct* saved_nav_ = nullptr;
  con_struct saved_con_;
  int saved_rat_ = 0, saved_hot_ = 0;
};

TEST_F(EcamTest, ButtonsSelectTheirPageAtOnceAndLightOnlyTheirFrame) {
  // Stand-alone button for the fuel page.
  use(269);
  click_at(0, 0);
  frame();
  // Page and picture change in the frame of the click itself: the button handles the mouse before
  // it chooses its frame, 1 for lit.
  EXPECT_EQ(nav.mode_ecam, 1);
  ASSERT_EQ(rec_.frames_of(kEcSlot, 0).size(), 1u);
  EXPECT_EQ(rec_.frames_of(kEcSlot, 0)[0].frame, 1);
  // The engine button, not clicked, shows unlit.
  PANELT_mouse(-5000, -5000, 0, 0, 0);
  // The page is still 1 from the fuel button, so the engine button has to stay dark.
  use(268);
  frame();
  EXPECT_EQ(rec_.frames_of(kEcSlot, 0)[0].frame, 0);
  // 266's own FAIL button (the fifth, x = 54) agrees: only it lit, the page moves with it.
  use(266);
  click_at(54, -72);
  frame();
  EXPECT_EQ(nav.mode_ecam, 4);
  std::vector<int> lit;
  // One entry per button in drawing order, so the single 1 at the end is the fifth button.
  for (const panel_frame_struct& f : rec_.frames_of(kEcSlot, 1)) lit.push_back(f.frame);
  EXPECT_EQ(lit, (std::vector<int>{0, 0, 0, 0, 1}));
  // And the stand-alone FAIL button lights with it.
  PANELT_mouse(-5000, -5000, 0, 0, 0);
  use(272);
  frame();
  EXPECT_EQ(rec_.frames_of(kEcSlot, 0)[0].frame, 1);
}

TEST_F(EcamTest, UnpoweredOrPageZeroOrOutOfRangeDrawsNoPage) {
  struct page_case {
    const char* name;
    int type, esys, page;
    bool anything;
  };
  // The last row is the control: it shows that a valid powered page does get recorded, which gives
  // the empty results above it their meaning. Pages 9 and -1 must also be left as they are, not
  // clamped.
  const page_case cases[] = {
      {"unpowered display", 265, 0, 4, false}, {"unpowered button", 270, 0, 2, false},
      {"page 0", 265, 1, 0, false},            {"page from a plug-in", 265, 1, 9, false},
      {"page -1", 265, 1, -1, false},          {"failures page", 265, 1, 4, true},
  };
  for (const page_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.mode_ecam = c.page;
    use(c.type, c.esys);
    click_at(0, 0);
    frame();
    EXPECT_EQ(!rec_.prims().empty() || !rec_.calls().empty(), c.anything);
    EXPECT_EQ(nav.mode_ecam, c.page);  // unpowered buttons take no click
  }
}

TEST_F(EcamTest, FuelPageOfATwin) {
  twin();
  // Converts back to 1234.6 lb and is shown as 001234: the fraction is cut, not rounded up to
  // 1235.
  flt[0].m_fuel[0] = 1234.6f / 2.204623f;
  flt[0].m_fuel[1] = 100.0f;
  flt[0].m_fuel[2] = 0.0f;
  // 5000 kg times 2.204623 is 11023.1 lb, the 011023 expected in the weight row.
  flt[0].m_total = 5000.0f;
  flt[0].V_msc = 0.0f;
  const auto t = ECAM_fuel_texts();
  EXPECT_EQ(texts(t, -65), (std::vector<std::string>{
                               "FUEL 1:            LB", "FUEL 2:            LB",
                               "FUEL TOT:          LB", "FF #1:             PPH",
                               "FF #2:             PPH", "ENDURANCE:         HR",
                               "RANGE:             NM", "WEIGHT:            LB"}));
  // Tank lines are 10 apart, so with two tanks the total sits at 48 - 2 * 10 = 28.
  EXPECT_FLOAT_EQ(find(t, "FUEL 1:            LB")->y, 48);
  EXPECT_FLOAT_EQ(find(t, "FUEL TOT:          LB")->y, 28);
  EXPECT_FLOAT_EQ(find(t, "FF #1:             PPH")->y, 8);  // 20 below the tank block
  // Values come in the order of the labels, so index 0 is FUEL 1, 5 is ENDURANCE and 7 is WEIGHT.
  const std::vector<std::string> values = texts(t, -5);
  EXPECT_EQ(values[0], "001234");
  EXPECT_EQ(values[7], "011023");
  // No flow: 5 kg / 0.036 kg/h = 138.9 h, 1388 tenths: only the last three digits show.
  flt[0].m_fuel[0] = 5.0f;
  // With the second tank empty as well, the 5 kg in the first is all the fuel there is.
  flt[0].m_fuel[1] = 0.0f;
  EXPECT_EQ(texts(ECAM_fuel_texts(), -5)[5], "38.8");
}

TEST_F(EcamTest, FuelPageListsFourEnginesAtMostAndNoneWithoutEngines) {
  veh[0].num_engines = 6;
  veh[0].num_tanks = 1;
  int flows = 0;
  // rfind with position 0 can match only at the start of the text, so this counts the lines that
  // begin with the flow label.
  for (const ecam_text_struct& e : ECAM_fuel_texts()) flows += e.text.rfind("FF #", 0) == 0;
  EXPECT_EQ(flows, 4);
  veh[0].num_engines = 0;
  // Without engines the tank, total and weight lines go too, not just the flows.
  EXPECT_TRUE(ECAM_fuel_texts().empty());
}

TEST_F(EcamTest, FlightControlBoxesFollowTheFlapHandle) {
  struct flap_case {
    const char* name;
    float act, req;
    int fill;  // palette of the slat and flap fills, -1 none
  };
  // The colour depends on the gap between actual and requested handle: 0.5 counts as moving, 0.005
  // as settled. At an actual position of 0.01 nothing is filled, although the request differs.
  const flap_case cases[] = {{"moving", 0.5f, 1.0f, 52}, {"settled", 0.5f, 0.505f, 44},
                             {"up", 0.01f, 0.0f, -1}};
  for (const flap_case& c : cases) {
    SCOPED_TRACE(c.name);
    veh[0].slat_EQ = 1;
    veh[0].flap_EQ = 1;
    flt[0].handle_rat_act = c.act;
    flt[0].handle_rat_req = c.req;
    nav.mode_ecam = 2;
    use(265);
    frame();
    std::vector<int> fills;
    // The first argument is the palette entry. Rectangles in 53 are skipped, and what remains must
    // be four fills of one colour, slats and flaps together.
    for (const panel_call_struct& call : rec_.calls_named("fillrect"))
      if (call.args[0] != 53) fills.push_back(static_cast<int>(call.args[0]));
    if (c.fill < 0) EXPECT_TRUE(fills.empty());
    else EXPECT_EQ(fills, (std::vector<int>(4, c.fill)));
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(EcamTest, FailureMessages) {
  struct fail_case {
    const char* name;
    std::function<void()> set;
    std::vector<std::string> right;
    std::string bad;  // the one message in row 2, "" none
  };
  // The right-hand labels are the same in each case: a failure changes the row a message is drawn
  // from, not the list.
  const fail_case cases[] = {
      {"left aileron", [] { flt[0].fail_stat[326] = FLT_FAILED; },
       {"ENGINE #1", "OIL PRES #1", "REVERSE #1"}, "AILERONS"},
      {"engine fire", [] { flt[0].fail_stat[382] = FLT_FAILED; },
       {"ENGINE #1", "OIL PRES #1", "REVERSE #1"}, "ENGINE #1"},
      {"RAT out leaves the failures alone", [] { *FM_settings().RAT_on = 1; },
       {"ENGINE #1", "OIL PRES #1", "REVERSE #1"}, ""},
  };
  for (const fail_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before set(). The failure of the previous case has to be gone, since the last case
    // expects no message in row 2.
    PANELT_aircraft({});
    veh[0].num_engines = 1;
    c.set();
    const auto t = ECAM_failure_texts();
    EXPECT_EQ(texts(t, 2), c.right);
    // Joining the texts makes a second, unexpected failure show up as a longer string.
    std::string bad;
    for (const ecam_text_struct& e : t)
      if (e.row == 2) bad += e.text;
    EXPECT_EQ(bad, c.bad);
    *FM_settings().RAT_on = 0;
  }
}

TEST_F(EcamTest, SkidsDropTheGearLinesAndHydraulicsNeedASystem) {
  veh[0].skid_EQ = 1;
  veh[0].hydraulic_sys = 1;
  // The two values sit on either side of the limit: 0.49 is reported as failed, row 2, while
  // exactly 0.5 still counts as good, row 1.
  flt[0].hyd_press[0] = 0.49f;
  flt[0].hyd_press[1] = 0.5f;
  const auto t = ECAM_failure_texts();
  EXPECT_EQ(texts(t, -68), (std::vector<std::string>{"AILERONS", "ELEVATORS", "RUDDERS",
                                                     "L FLAP", "R FLAP", "SLATS", "ANTI-ICE",
                                                     "HYD PRESS 1", "HYD PRESS 2", "S.A.S."}));
  EXPECT_FLOAT_EQ(find(t, "ANTI-ICE")->y, 58 - 7 * 8);
  EXPECT_EQ(find(t, "HYD PRESS 1")->row, 2);
  EXPECT_EQ(find(t, "HYD PRESS 2")->row, 1);
}

TEST_F(EcamTest, PumpsAndTurbine) {
  struct pump_case {
    const char* name;
    int engines, kind;
    float n1_0, n1_1;
    int rat;
    int rows[3];
  };
  // Rows are pump 1, pump 2 and turbine, with 1 for the normal picture and 2 for the other. An N1
  // of 5 stops a pump and 50 runs it. The single ignores the 50 of its unused second engine, and
  // the rocket runs both pumps at 0.
  const pump_case cases[] = {
      {"twin, engine 2 stopped", 2, 0, 50, 5, 0, {1, 2, 1}},
      {"single: both follow engine 1", 1, 0, 5, 50, 0, {2, 2, 1}},
      {"rocket: both run", 2, 6, 0, 0, 0, {1, 1, 1}},
      {"turbine out", 2, 0, 50, 50, 1, {1, 1, 2}},
  };
  for (const pump_case& c : cases) {
    SCOPED_TRACE(c.name);
    PANELT_aircraft({});
    veh[0].num_engines = c.engines;
    if (veh[0].engn.empty()) veh[0].engn.resize(2);
    veh[0].engn[0].engn_type = c.kind;
    // Both entries are written below, even for the single, so two must exist.
    if (flt[0].engn.size() < 2) flt[0].engn.resize(2);
    flt[0].engn[0].N1 = c.n1_0;
    flt[0].engn[1].N1 = c.n1_1;
    *FM_settings().RAT_on = c.rat;
    const auto t = ECAM_hydraulic_texts();
    ASSERT_EQ(t.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(t[k].row, c.rows[k]);
  }
}

TEST_F(EcamTest, BrokenValuesDrawFiniteVertices) {
  // Converting NaN or 1e30 to an int is undefined in C++, so the pages have to limit such values
  // before they pick digits or positions.
  const float bad[] = {std::nanf(""), 1e30f, -1e30f, -1.0f};
  for (float v : bad) {
    for (int page = 0; page <= 4; ++page) {
      SCOPED_TRACE(testing::Message() << "page " << page << " value " << v);
      twin();
      veh[0].slat_EQ = veh[0].flap_EQ = veh[0].sbrk_EQ = 1;
      veh[0].hydraulic_sys = 1;
      // Fills every tank entry, including those beyond the twin's two.
      for (float& m : flt[0].m_fuel) m = v;
      flt[0].m_total = v;
      flt[0].V_msc = v;
      if (flt[0].engn.size() < 2) flt[0].engn.resize(2);
      for (int e = 0; e < 2; ++e) flt[0].engn[e].FF_kgs = v;
      flt[0].handle_rat_act = v;
      flt[0].sbrk_rat = v;
      flt[0].FC_roll = flt[0].FC_hdng = flt[0].FC_ptch = v;
      flt[0].hyd_press[0] = flt[0].hyd_press[1] = v;
      nav.mode_ecam = page;
      use(266);
      frame();
      // The text shown for a broken value is left open; the recorder just must not report a fault.
      EXPECT_TRUE(rec_.faults().empty());
    }
  }
}

}  // namespace
