// The ATC options window driven without a screen: its texts and frames go to recorders, the
// controller's and the broadcast's replies to the speech stand-in. Row r of column c lies at
// x = 5 + 170 c, y = 737 - 10 r (no screen margin).
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/stl_struct.h"
#include "sim/windows/windows.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/sound_recorder.h"
#include <gtest/gtest.h>

namespace {

struct aow_text_seen {
  int color;
  float x, y;
  std::string text;
};
struct aow_frame_seen {
  int color;
  float x, y, dx, dy;
};
// The draw hooks are plain functions with no object to write to, so the records live in statics
// that draw() empties before a frame.
std::vector<aow_text_seen>& aow_texts() {
  static std::vector<aow_text_seen> t;
  return t;
}
std::vector<aow_frame_seen>& aow_frames() {
  static std::vector<aow_frame_seen> f;
  return f;
}
void aow_rec_string(int color, float x, float y, const std::string& s, float, int) {
  aow_texts().push_back({color, x, y, s});
}
void aow_rec_frame(int color, float, float x, float y, float dx, float dy) {
  aow_frames().push_back({color, x, y, dx, dy});
}

// The replies expected below speak this as "one two three four x ray", without the leading N,
// while the window's own lines show it whole.
const char* const kAowTail = "N1234X";

// The window works on global state, so the fixture copies those globals, sets up a small known
// world and puts the copies back. Airport indices 0 and 1 mean the towered KSBD, where the
// aircraft stands, and the untowered L35, its destination.
class AtcOptionsWindowTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  // These initialisers run when the fixture is built, before SetUp clears the globals, so they
  // hold the state to return to.
  atc_struct saved_atc_ = atc;
  fpl_struct saved_fpl_ = fpl;
  msc_struct saved_msc_ = msc;
  mnw_struct saved_mnw_ = mnw;
  stl_struct saved_stl_ = stl;
  con_struct saved_con_ = con;
  std::vector<vec_apt_struct> saved_apt_ = vec_apt;
  std::vector<vec_nav_struct> saved_nav_ = vec_nav;
  // The plain part of flt[0] alone is copied; SetUp and TearDown assign through the same base type
  // and leave the rest of the object untouched.
  flt_plain_struct saved_flt0_ = flt[0];
  char saved_tail_[sizeof veh[0].tailnum] = {};
  aow_draw_struct saved_draw_{};

  void SetUp() override {
    std::memcpy(saved_tail_, veh[0].tailnum, sizeof saved_tail_);
    // Installing the recorders returns the earlier pair of draw functions, which TearDown needs to
    // hand back.
    saved_draw_ = ATC_options_set_draw({&aow_rec_string, &aow_rec_frame});
    ATC_options_forget();
    atc = atc_struct{};
    std::strcpy(atc.callsign_for_us, "Trainer");
    fpl = fpl_struct{};
    fpl.ifr = 1;
    mnw = mnw_struct{};
    stl.verbal_string.clear();
    stl.verbal_timeout = 0.0f;
    CON_set_units(con);
    static_cast<flt_plain_struct&>(flt[0]) = flt_plain_struct{};
    flt[0].onground_all = 1;
    std::strcpy(veh[0].tailnum, kAowTail);
    vec_apt.clear();
    vec_nav.clear();
    add_airport("San Bernardino International", "KSBD", 1);
    add_airport("Rialto Field", "L35", 0);
    msc.loc_apt_wrl = 0;
    atc.plan_apt_wrl = 1;
    atc.menu_up = 1;
    // Recording is turned on after the reset; tests repeat the pair to count the replies of one
    // step alone.
    STANDIN_reset();
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_reset();
    ATC_options_set_draw(saved_draw_);
    ATC_options_forget();
    atc = saved_atc_;
    fpl = saved_fpl_;
    msc = saved_msc_;
    mnw = saved_mnw_;
    stl = saved_stl_;
    con = saved_con_;
    vec_apt = saved_apt_;
    vec_nav = saved_nav_;
    static_cast<flt_plain_struct&>(flt[0]) = saved_flt0_;
    std::memcpy(veh[0].tailnum, saved_tail_, sizeof saved_tail_);
  }

  static void add_airport(const std::string& name, const char* id, int towered) {
    vec_apt_struct a;
    a.apt_name = name;
    std::strncpy(a.apt_id, id, sizeof a.apt_id);
    a.atc_twr = static_cast<unsigned char>(towered);
    a.in_reg = 1;
    // A runway for the controller to place the field by; 34 N 118 W is inside no test region, and
    // the replies checked here do not depend on where it lies.
    vec_rwy_struct w{};
    w.lat = 34.0f, w.lon = -118.0f, w.psi_true = 60.0f, w.len = 2000.0f;
    std::memcpy(w.num_str, "06", 2);
    a.rwy.push_back(w);
    vec_apt.push_back(a);
  }
  // One drawn frame; the mouse stays where it was unless moved.
  static void draw() {
    aow_texts().clear();
    aow_frames().clear();
    // An argument of 0 draws the window; 1 issues the selected line, as issue_row and the list
    // tests use it.
    plot_atc_options(0);
  }
  // What the main list showed: row -> (text, colour).
  static std::map<int, std::pair<std::string, int>> rows_shown() {
    std::map<int, std::pair<std::string, int>> out;
    for (const aow_text_seen& t : aow_texts()) {
      EXPECT_FLOAT_EQ(t.x, 5.0f) << t.text;
      // Inverts the row formula: y = 557 gives (737 - 557) / 10 = 18. Rounding keeps a small float
      // error from moving a text to the neighbouring row.
      const int r = static_cast<int>(std::lround((737.0f - t.y) / 10.0f));
      out[r] = {t.text, t.color};
    }
    return out;
  }
  static std::vector<std::string> spoken() {
    std::vector<std::string> out;
    for (const standin_call_struct& c : STANDIN_calls_of("SPEECH_speakstring")) out.push_back(c.text);
    return out;
  }
  static void issue_row(int row) {
    draw();
    // Set after the draw, because a frame that finds the mouse moved takes the selection from it
    // and would overwrite the row.
    atc.sel_j = row;
    plot_atc_options(1);
  }
};

std::string T(const std::string& s) { return std::string(kAowTail) + s; }

TEST_F(AtcOptionsWindowTest, MainListLinesFollowThePlanAndThePlace) {
  using shown = std::map<int, std::pair<std::string, int>>;
  const shown always = {
      {2, {"Get ATIS...", 40}},
      {3, {"Get AWOS...", 40}},
      {18, {T(" Wind check please!"), 40}},
      {19, {T(" Altimeter setting please!"), 40}},
      {23, {T(" request vectors to carrier!"), 40}},
      {24, {T(" request vectors to frigate!"), 40}},
      {25, {T(" request vectors to tanker!"), 40}},
      {26, {T(" request you bring the lites up please!"), 40}},
      {27, {T(" request you bring the lites down please!"), 40}},
  };
  // Expected on the ground at the towered field alone; at Rialto, which has no tower, these rows
  // must be missing.
  const shown taxi = {{10, {T(" request taxi to active San Bernardino International"), 40}},
                      {11, {T(" request take off San Bernardino International"), 40}}};
  const shown air = {{12, {T(" request vectors..."), 40}},
                     {13, {T(" request landing..."), 40}},
                     {14, {T(" request I L S..."), 40}},
                     {15, {T(" request localizer..."), 40}},
                     {16, {T(" request precision approach radar approach..."), 40}},
                     {20, {T(" Going missed approach."), 40}},
                     {21, {T(" DECLARING AN EMERGENCY, REQUEST VECTORS NEAREST FIELD!"), 40}}};
  // here is the index of the airport the aircraft is at, and extra holds the rows that the plan's
  // state adds. Filing moves the highlight, colour 69, from row 0 to the pick-up line, row 5;
  // picking up replaces that with the closing line, row 6, in the ordinary 40.
  struct row {
    const char* name;
    int onfile, activated, ground, here, phase;
    shown extra;
  } rows[] = {
      {"no plan, towered field", 0, 0, 1, 0, 0, {{0, {"File flight plan", 69}}}},
      {"no plan, untowered field", 0, 0, 1, 1, 0, {{0, {"File flight plan", 69}}}},
      {"filed", 1, 0, 1, 0, 0,
       {{1, {"Amend flight plan", 40}}, {5, {T(" would like to pick up my flight plan."), 69}}}},
      {"picked up", 1, 1, 1, 0, 0,
       {{1, {"Amend flight plan", 40}}, {6, {T(" would like to close my flight plan."), 40}}}},
      {"no plan, in the air", 0, 0, 0, 0, 0, {{0, {"File flight plan", 69}}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    fpl.onfile = r.onfile, fpl.activated = r.activated;
    flt[0].onground_all = r.ground;
    msc.loc_apt_wrl = r.here;
    atc.plan_phase = r.phase;
    draw();
    shown want = always;
    // The row sets do not overlap, so insert, which keeps an existing key, builds their plain
    // union.
    want.insert(r.extra.begin(), r.extra.end());
    if (r.ground && r.here == 0) want.insert(taxi.begin(), taxi.end());
    if (!r.ground) want.insert(air.begin(), air.end());
    EXPECT_EQ(rows_shown(), want);
  }

  // The taxi lines are highlighted while the plan waits for them; "say again" shows while a
  // message is kept.
  fpl.onfile = fpl.activated = 1;
  flt[0].onground_all = 1;
  msc.loc_apt_wrl = 0;
  atc.plan_phase = 3;
  stl.verbal_string = "something";
  draw();
  shown got = rows_shown();
  EXPECT_EQ(got[10].second, 69);
  EXPECT_EQ(got[11].second, 69);
  EXPECT_EQ(got[8], std::make_pair(T(" say again please."), 40));
}

// Departure takes the name of airport 0, where the aircraft is, while approach, tower and ground
// take the destination's, index 1. Phase 5 names the centre, and phase 3 has just the tail number.
// With no plan on file the line stays but loses its highlight.
TEST_F(AtcOptionsWindowTest, CheckInLineByPhase) {
  struct row {
    int phase, onfile;
    std::string text;
    int color;
  } rows[] = {
      {4, 1, "San Bernardino International departure " + T(" with you."), 69},
      {5, 1, "Center, " + T(" with you."), 69},
      {6, 1, "Rialto Field approach " + T(" with you inbound."), 69},
      {7, 1, "Rialto Field tower " + T(" with you inbound."), 69},
      {9, 1, "Rialto Field ground " + T(" clear active."), 69},
      {3, 1, T(" with you."), 69},
      {5, 0, "Center, " + T(" with you."), 40},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.phase);
    fpl.onfile = r.onfile;
    atc.plan_phase = r.phase;
    // Row 7 appears while this wait is set; the main-list test leaves it at 0 and expects no such
    // row.
    atc.waiting_new_frq = 1;
    draw();
    EXPECT_EQ(rows_shown()[7], std::make_pair(r.text, r.color));
  }
  // A destination index past the list gives an empty name, not a read past the list.
  atc.plan_apt_wrl = 40;
  atc.plan_phase = 6;
  draw();
  EXPECT_EQ(rows_shown()[7].first, " approach " + T(" with you inbound."));
}

TEST_F(AtcOptionsWindowTest, SelectionFrameAndMouse) {
  draw();
  ASSERT_EQ(aow_frames().size(), 1u);
  EXPECT_EQ(aow_frames()[0].color, 69);  // line 0 is highlighted
  // The frame starts 2 left of and 2 below the text's origin: 5 - 2 = 3 and 737 - 2 = 735. Its
  // width of 340 is two columns of 170.
  EXPECT_FLOAT_EQ(aow_frames()[0].x, 3.0f);
  EXPECT_FLOAT_EQ(aow_frames()[0].y, 735.0f);
  EXPECT_FLOAT_EQ(aow_frames()[0].dx, 340.0f);

  // The mouse over row 18 takes the selection; resting, it leaves an arrow-key selection alone.
  mnw.mx = 50.0f, mnw.my = 737.0f - 180.0f;
  draw();
  EXPECT_EQ(atc.sel_j, 18);
  atc.sel_j = 19;
  draw();
  EXPECT_EQ(atc.sel_j, 19);
  EXPECT_FLOAT_EQ(aow_frames()[0].y, 735.0f - 190.0f);
  EXPECT_EQ(aow_frames()[0].color, 40);
  // One unit of movement is enough to take the selection back, and y = 556 still falls in row 18.
  mnw.my -= 1.0f;
  draw();
  EXPECT_EQ(atc.sel_j, 18);
  // Far below the list the row is held to 29.
  mnw.my = -500.0f;
  draw();
  EXPECT_EQ(atc.sel_j, 29);
}

TEST_F(AtcOptionsWindowTest, IssuingMainListLines) {
  struct row {
    const char* name;
    int line, onfile, activated, ground;
    std::string command;  // the vectoring request kept, or empty
    std::string spoken_start;
    int menu_up_after, menu_level_after, onfile_after, activated_after;
  } rows[] = {
      {"separator", 4, 0, 0, 1, "", "", 0, 0, 0, 0},
      {"hidden line", 1, 0, 0, 1, "", "", 0, 0, 0, 0},
      {"ATIS list", 2, 0, 0, 1, "", "", 1, 1, 0, 0},
      {"AWOS list", 3, 0, 0, 1, "", "", 1, 2, 0, 0},
      {"pick up", 5, 1, 0, 1, "", "", 0, 0, 1, 1},
      {"close", 6, 1, 1, 1, "", T(" flight plan closed. Squawk 1 2 0 0. Good day."), 0, 0, 0, 0},
      {"vectors list", 12, 1, 1, 0, "", "", 1, 3, 0, 0},
      {"landing list", 13, 1, 1, 0, "", "", 1, 4, 0, 0},
      {"ILS list", 14, 1, 1, 0, "", "", 1, 5, 0, 0},
      {"localizer list", 15, 1, 1, 0, "", "", 1, 6, 0, 0},
      {"PAR list", 16, 1, 1, 0, "", "", 1, 7, 0, 0},
      {"taxi", 10, 0, 0, 1, "", "Trainer one two three four x ray taxi", 0, 0, 0, 0},
      {"take-off", 11, 0, 0, 1, "", "Trainer one two three four x ray fly runway heading", 0, 0, 0, 0},
      {"wind check", 18, 0, 0, 1, "", "Trainer one two three four x ray Wind calm", 0, 0, 0, 0},
      {"altimeter", 19, 0, 0, 1, "", "Trainer one two three four x ray altimeter", 0, 0, 0, 0},
      {"missed approach", 20, 1, 1, 0, "", "Trainer one two three four x ray understand missed", 0,
       0, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    atc.menu_up = 1, atc.menu_level = 0;
    fpl.onfile = r.onfile, fpl.activated = r.activated;
    // A non-zero phase, so that the return to 0 after picking up the plan can be seen.
    atc.plan_phase = 9;
    atc.vectors_in_progress = 0;
    flt[0].onground_all = r.ground;
    con.sl_P_pas = 101325.0f;
    STANDIN_reset();
    STANDIN_record(true);
    issue_row(r.line);
    const std::vector<std::string> s = spoken();
    if (r.spoken_start.empty()) {
      EXPECT_TRUE(s.empty()) << s.front();
    } else {
      ASSERT_EQ(s.size(), 1u);
      EXPECT_EQ(s[0].compare(0, r.spoken_start.size(), r.spoken_start), 0) << s[0];
    }
    EXPECT_EQ(atc.menu_up, r.menu_up_after);
    EXPECT_EQ(atc.menu_level, r.menu_level_after);
    EXPECT_EQ(fpl.onfile, r.onfile_after);
    EXPECT_EQ(fpl.activated, r.activated_after);
    if (r.line == 5) {
      EXPECT_EQ(atc.plan_phase, 0);
    }
  }
}

TEST_F(AtcOptionsWindowTest, FilingOpensThePlanWindowAndCheckInRunsThePlan) {
  issue_row(0);
  EXPECT_EQ(atc.menu_up, 0);
  EXPECT_STREQ(fpl.dep_id_str, "KSBD");
  EXPECT_EQ(mnw.top_win, 24);

  // The check-in clears the wait and hands the step to the plan: ground says "taxi to the ramp.".
  mnw.top_win = 0;
  atc.menu_up = 1;
  fpl.onfile = fpl.activated = 1;
  atc.plan_phase = 9;
  // Row 7 exists while this is set, and issuing a hidden row would just close the window.
  atc.waiting_new_frq = 1;
  STANDIN_reset();
  STANDIN_record(true);
  issue_row(7);
  EXPECT_EQ(atc.waiting_new_frq, 0);
  ASSERT_EQ(spoken().size(), 1u);
  EXPECT_EQ(spoken()[0], "Trainer one two three four x ray taxi to the ramp.");
  // Reaching the ramp ends the plan: the same step that spoke takes it off file.
  EXPECT_EQ(fpl.onfile, 0);

  // "say again" speaks the kept message once more.
  atc.menu_up = 1;
  stl.verbal_string = "kept message";
  STANDIN_reset();
  STANDIN_record(true);
  issue_row(8);
  EXPECT_EQ(spoken(), std::vector<std::string>{"kept message"});
}

TEST_F(AtcOptionsWindowTest, ManyAirportsFillSevenColumnsButSixArePicked) {
  vec_apt.clear();
  for (int k = 0; k < 200; k++) add_airport("Field " + std::to_string(k), "KXXX", 1);
  add_airport("Outside", "KOUT", 1);
  vec_apt.back().in_reg = 0;
  atc.menu_level = 1;
  draw();
  ASSERT_EQ(aow_texts().size(), 200u);
  float right = 0;
  for (const aow_text_seen& t : aow_texts()) right = std::max(right, t.x);
  // Thirty rows fit a column, so 200 fields fill six columns and 20 rows of a seventh, whose x is
  // 5 + 170 * 6 = 1025.
  EXPECT_FLOAT_EQ(right, 5.0f + 170.0f * 6);
  EXPECT_EQ(aow_texts()[185].text, "Field 185");
  // Entry 185 is row 5 of column 6: 185 - 6 * 30 = 5, hence y = 737 - 50.
  EXPECT_FLOAT_EQ(aow_texts()[185].y, 737.0f - 50.0f);

  // Column 6 cannot be selected: the selection is held to column 5.
  atc.sel_i = 6, atc.sel_j = 5;
  plot_atc_options(1);
  EXPECT_EQ(atc.sel_i, 5);
  EXPECT_EQ(atc.menu_up, 0);
  ASSERT_EQ(spoken().size(), 1u);
  // Column 5, row 5 is entry 5 * 30 + 5 = 155, whereas the column asked for would have given 185.
  EXPECT_NE(spoken()[0].find("Field 155 information"), std::string::npos) << spoken()[0];
}

TEST_F(AtcOptionsWindowTest, FacilityNamesAreCutForShowButRequestedWhole) {
  vec_nav_struct gs;
  // Type 6 is what list 7 shows and type 4 what list 5 shows, so either list finds one of the two
  // facilities.
  gs.type = 6;
  gs.in_reg = 1;
  gs.nav_name = "GS RWY 06 XY";  // 12 characters
  vec_nav.push_back(gs);
  vec_nav_struct loc = gs;
  loc.type = 4;
  loc.nav_name = std::string(600, 'L');
  vec_nav.push_back(loc);

  atc.menu_level = 7;
  draw();
  ASSERT_EQ(aow_texts().size(), 1u);
  // The list drops the end of a name: these 12 characters show as the first 8.
  EXPECT_EQ(aow_texts()[0].text, "GS RWY 0");
  atc.sel_i = atc.sel_j = 0;
  plot_atc_options(1);
  ASSERT_EQ(STANDIN_calls_of("SPEECH_speakstring").size(), 1u);
  EXPECT_EQ(atc.menu_up, 0);

  // A name far too long for a request shows cut to 27 and raises nothing.
  atc.menu_up = 1;
  atc.menu_level = 5;
  draw();
  ASSERT_EQ(aow_texts().size(), 1u);
  EXPECT_EQ(aow_texts()[0].text, std::string(27, 'L'));

  // An empty grid place only closes the window.
  STANDIN_reset();
  STANDIN_record(true);
  // Place (1, 3) is entry 1 * 30 + 3 = 33, past the single facility in this list.
  atc.sel_i = 1, atc.sel_j = 3;
  plot_atc_options(1);
  EXPECT_EQ(atc.menu_up, 0);
  EXPECT_TRUE(spoken().empty());
}

// Lists 1 and 4 take towered airports, list 2 untowered ones, and list 3 accepts an untowered one;
// the facility list 5 and the main list, 0, refuse the airport tried with them. An airport outside
// the region is refused.
TEST_F(AtcOptionsWindowTest, UseAptByList) {
  struct row {
    int level, towered, in_reg, shown;
  } rows[] = {{1, 1, 1, 1}, {1, 0, 1, 0}, {2, 0, 1, 1}, {2, 1, 1, 0}, {3, 0, 1, 1},
              {4, 1, 1, 1}, {4, 0, 1, 0}, {5, 1, 1, 0}, {3, 1, 0, 0}, {0, 1, 1, 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.level << " " << r.towered << " " << r.in_reg);
    atc.menu_level = r.level;
    vec_apt[0].atc_twr = static_cast<unsigned char>(r.towered);
    vec_apt[0].in_reg = static_cast<unsigned char>(r.in_reg);
    EXPECT_EQ(use_apt(0), r.shown);
  }
  // Two airports exist, so -1 and 2 are the nearest indices outside the list on either side.
  EXPECT_EQ(use_apt(-1), 0);
  EXPECT_EQ(use_apt(2), 0);
}

}  // namespace
