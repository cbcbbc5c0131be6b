// The glass primary flight display, its soft keys and knobs, and the multi-function display's
// frame: what is drawn where for given flight values, what the keys and knobs change, the source
// blocks and labels, and hostile values from peers and plug-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/inet_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/wind.h"
#include "panel/avionics/glass_pfd.h"
#include "panel/avionics/glass_pfd_internal.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "tests/panel/panel_draw_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/panel/panel_hook_recorder.h"

namespace {

constexpr int kPfdSlot = 7;
constexpr float kPfdWinX = 400.0f, kPfdWinY = 380.0f;
constexpr float kPfdCell = 6.0f;  // a 318-pixel text font of 53 cells
// Knots per metre a second. SetUp puts the same number in con.msctokts, so a test that stores a
// speed as 85.2f / kKts gets 85.2 kt back on the display.
constexpr float kKts = 1.943844f;

// Folds an angle into one turn from 0 upwards. std::fmod keeps the sign of its input, so -30 stays
// -30 and needs the added 360 to become 330.
float pfd_norm(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0.0f) r += 360.0f;
  return r;
}
// Compares headings across north as well: 359.98 and 0.01 differ by 359.97 after folding, which
// the second test accepts. A NaN angle fails both comparisons and so counts as different.
bool pfd_same_angle(float a, float b) {
  const float d = std::fabs(pfd_norm(a) - pfd_norm(b));
  return d < 0.05f || d > 359.95f;
}

// Runs one PFD slot against the recorder. SetUp puts the shared globals in a known state, a test
// changes a few of them and calls frame() or press(), and symbols() and text_at() then read back
// what that last frame drew. Because nav, con, env, wind and the rest are process-wide, whatever a
// test here changes beyond the saved set has to be saved and restored as well.
class GlassPfdTest : public panel_draw_test {
 protected:
  // The globals are copied before any is overwritten; a value set above its saving line would be
  // what TearDown writes back.
  void SetUp() override {
    panel_draw_test::SetUp();
    saved_nav_ = new nav_struct(nav);
    saved_con_ = con;
    saved_env_ = env;
    saved_wind_[0] = wind.final_dir_true;
    saved_wind_[1] = wind.final_spd_msc;
    saved_net_ = net.getting_avidyne;
    saved_brt_ = ren.ins_brt;
    saved_menu_ = mnw.menu_up;
    saved_3dc_ = is_3dc;
    mnw.menu_up = -1;  // no menu open
    is_3dc = 0;
    nav = nav_struct{};
    // Source 0 on GPS-1 and range selection 2, which is 10 nm. Tests that need a radio source set
    // avi_src themselves.
    nav.avi_src[0] = 1;
    nav.avi_map_range_sel = 2;
    con.msctokts = kKts;
    env.mag_var = 0.0f;
    wind.final_dir_true = 0.0f;
    wind.final_spd_msc = 0.0f;
    net.getting_avidyne = 0;
    ren.ins_brt = 0.8f;
    // The clock stands at 100 s, the value the tests expect as the time stamp of a key or knob
    // press. With a frame period of 0.05 s a held knob moves by a twentieth of its rate a second:
    // 30 degrees a second gives 1.5 degrees a frame.
    mnw.totl_time = 100.0f;
    mnw.real_time = 1.0f;
    mnw.prd_FM = 0.05f;
    // Parks the pointer far off the slot, so that a plain frame() touches no key or knob.
    PANELT_mouse(-5000.0f, -5000.0f, 0, 0, 0);
    // The display keeps its brightness and key times outside nav, so restoring nav does not clear
    // them. After this reset the next powered frame takes its brightness from ren.ins_brt again.
    PFD_reset_statics();
    use(kPfdSlot);
  }
  // Puts back the globals and frees the copy of nav, then clears the display's own state so that
  // the next test does not inherit a brightness or a key time. The base class is taken down last,
  // the reverse of SetUp.
  void TearDown() override {
    nav = *saved_nav_;
    delete saved_nav_;
    con = saved_con_;
    env = saved_env_;
    wind.final_dir_true = saved_wind_[0];
    wind.final_spd_msc = saved_wind_[1];
    net.getting_avidyne = saved_net_;
    ren.ins_brt = saved_brt_;
    mnw.menu_up = saved_menu_;
    is_3dc = saved_3dc_;
    PFD_reset_statics();
    ins_avio = ins_copi01 = ins_emer01 = 0;
    PANELT_mouse(0, 0, 0, 0, 0);
    panel_draw_test::TearDown();
  }

  // Slot `slot` as a powered PFD at the fixture's origin, its art at layout scale `scale`.
  void use(int slot, int type = 233, float scale = 1.0f) {
    // Leaves the slot on avionics power alone, with the other two power flags off. A test for
    // another power state must change the flags after this call.
    ins_index = slot;
    ins_type = type;
    ins_size = 1.0f;
    ins_avio = 1;
    ins_copi01 = ins_emer01 = 0;
    mnw.win_x = kPfdWinX;
    mnw.win_y = kPfdWinY;
    veh[0].ins_type[slot] = type;
    layer(0, 400, 480, 512, 512);
    layer(1, 32 * 32, 128, 1024, 128);
    // The layout scale is this layer's width over 314: a width of 376.8 gives 1.2, as the scale
    // test checks.
    layer(2, 314.0f * scale, 320, 512, 512);
    // 53 cells of 6 pixels make the font 318 wide. text_at() counts in the same cell width, so the
    // two must change together.
    layer(3, 53 * kPfdCell, 72, 512, 128);
  }
  // Clears the record first, so lookups afterwards see this frame alone. Anything needed from an
  // earlier frame has to be copied or checked before the next call.
  void frame() {
    rec_.clear();
    update_glass_PFD();
  }
  // A click (or a held button) at (x, y) from the slot centre, then one frame.
  void press(float x, float y, int clicked = 1, int delayed = 0) {
    // A held button is passed as down but not newly clicked. With both flags 0 the pointer only
    // hovers, which the right knob's test uses for the cursor.
    PANELT_mouse(kPfdWinX + x, kPfdWinY + y, clicked, clicked || delayed, delayed);
    frame();
    // Moved away again, so that a following frame() does not repeat the press.
    PANELT_mouse(-5000.0f, -5000.0f, 0, 0, 0);
  }
  // Picks the frames of art layer 1 with index `f`. An empty result means the symbol was not
  // drawn. The result is a copy and stays valid after the next frame clears the record.
  std::vector<panel_frame_struct> symbols(int f) const {
    std::vector<panel_frame_struct> out;
    for (const panel_frame_struct& s : rec_.frames_of(kPfdSlot, 1))
      if (s.frame == f) out.push_back(s);
    return out;
  }
  // The text of font row `row` whose cells start at (x, y) from the slot centre (one cell to the
  // left included, for a sign), left to right; a cell drawn nothing (a tab) reads '~'.
  std::string text_at(float x, float y, int row) const {
    // The search takes in 20 cells to the right of the start, so other text of the same font row
    // and height can be read along with the wanted one. Callers tell texts apart by row or compare
    // only the beginning.
    std::vector<panel_cell_struct> hits;
    const float X = std::round(kPfdWinX + x), Y = std::round(kPfdWinY + y);
    for (const panel_cell_struct& c : rec_.cells_of(kPfdSlot, 3))
      if (c.row == row && std::fabs(c.y - Y) < 0.5f && c.x >= X - kPfdCell - 0.5f &&
          c.x < X + 20 * kPfdCell)
        hits.push_back(c);
    // Sorted by place because the order of drawing need not run left to right, for example where a
    // sign is drawn apart from its digits.
    std::sort(hits.begin(), hits.end(),
              [](const panel_cell_struct& a, const panel_cell_struct& b) { return a.x < b.x; });
    // The index in this string is the font's cell number: the blank is 0, digit d is cell d + 1,
    // 'A' is 11 and '-' is 40. The other tests that look at cell numbers directly rely on the same
    // order.
    static const char kCells[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";
    std::string out;
    // Starts at the asked place unless a sign stands to its left. Text that begins later therefore
    // gets leading marks: a first cell 18 pixels on reads as "~~~" before it.
    float at = hits.empty() ? X : std::min(X, hits.front().x);
    for (const panel_cell_struct& c : hits) {
      // Half a cell of slack absorbs the rounding to whole pixels. After a cell at 100 the next is
      // due at 106; if it stands at 118 the gaps of 12 and then 6 each add a '~'.
      while (c.x - at > 0.5f * kPfdCell) {
        out += '~';
        at += kPfdCell;
      }
      out += c.cell >= 0 && c.cell < 53 ? kCells[c.cell] : '?';
      at = c.x + kPfdCell;
    }
    return out;
  }

  // Owned by the fixture from SetUp to TearDown, which copies it back into nav and deletes it.
  nav_struct* saved_nav_ = nullptr;
  con_struct saved_con_;
  env_struct saved_env_;
  float saved_wind_[2] = {};
  int saved_net_ = 0;
  float saved_brt_ = 0.0f;
  int saved_menu_ = -1, saved_3dc_ = 0;
};

// ---- the display ----------------------------------------------------------------------------------

TEST_F(GlassPfdTest, UnpoweredDrawsNothingTakesNoClicksAndKeepsItsState) {
  // use() left the other two power flags at 0, so this takes away the last supply. Source 4 is
  // chosen because a working key 0 would turn it to 1, which makes a click that slips through
  // visible.
  ins_avio = 0;
  nav.avi_src[0] = 4;
  const float brt = PFD_brightness();
  press(-180.0f, -17.0f);  // left key 0
  press(180.0f, -95.0f);   // right key 3
  press(185.0f, 117.0f);   // the brightness knob, upper half
  EXPECT_TRUE(rec_.prims().empty());
  EXPECT_TRUE(rec_.calls().empty());
  EXPECT_EQ(nav.avi_src[0], 4);
  EXPECT_EQ(nav.avi_rgt_hil, 0);
  EXPECT_EQ(PFD_brightness(), brt);
  EXPECT_EQ(PFD_left_select_time(), 0.0f);
  EXPECT_EQ(PFD_right_select_time(), 0.0f);
  EXPECT_FLOAT_EQ(ren.ins_brt, 0.8f);
}

// The needle rests at 270 degrees and its deflection stops at 35.28 from 2000 ft/min on. The
// number appears only beyond 2000, is rounded to tens and keeps four digits: 2004 reads 2000, and
// 12346 becomes 12350 and reads 2350.
TEST_F(GlassPfdTest, VerticalSpeedNeedleAndNumbers) {
  struct row_struct {
    float fpm;
    float deflection;
    const char* number;  // "" none
  } const rows[] = {
      {2000.0f, 35.28f, ""},     {-2000.0f, -35.28f, ""}, {2004.0f, 35.28f, "2000"},
      {12346.0f, 35.28f, "2350"}, {1000.0f, 25.2f, ""},    {-1000.0f, -25.2f, ""},
      {-2346.0f, -35.28f, "2350"}, {0.0f, 0.0f, ""},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.fpm);
    flt[0].ind_vvi_fpm[0] = r.fpm;
    frame();
    const auto needle = symbols(8);
    ASSERT_EQ(needle.size(), 1u);
    EXPECT_TRUE(pfd_same_angle(needle[0].angle, 270.0f + r.deflection)) << needle[0].angle;
    EXPECT_NEAR(needle[0].x, kPfdWinX + 190.0f, 0.01f);
    EXPECT_NEAR(needle[0].y, kPfdWinY + 56.0f, 0.01f);
    // A climb's number stands above the scale and a descent's below it. Both places are read each
    // time, so a number on the wrong side fails the second check.
    const std::string up = text_at(110.0f, 106.0f, 0), down = text_at(110.0f, -4.0f, 0);
    EXPECT_EQ(r.fpm > 0 ? up : down, r.number);
    EXPECT_EQ(r.fpm > 0 ? down : up, "");
  }
}

TEST_F(GlassPfdTest, ReadoutsShowTheirFixedDigits) {
  flt[0].AV_msc = 85.2f / kKts;
  flt[0].vx = 0.0f;
  flt[0].vz = -50.3f / kKts;  // 50 kt over the ground
  // Just under 360, to show that the heading drops its fraction: rounding would print 360 instead
  // of 359.
  flt[0].ind_psi_mag[2] = 359.9f;
  nav.baro_setting_HG[0] = 29.92f;
  nav.alt_hold_ft_dial = 8500.0f;
  nav.avi_map_range_sel = 7;
  wind.final_dir_true = 270.0f;
  // The small addition keeps the speed from falling just under 12 kt when the division and the
  // display's multiplication round.
  wind.final_spd_msc = 12.0f / kKts + 0.001f;
  frame();
  struct row_struct {
    const char* what;
    float x, y;
    int row;
    const char* text;
  } const rows[] = {
      {"true airspeed", -125, 5, 0, "085"},  {"ground speed", -125, -3, 0, "050"},
      {"heading", -6, -18, 3, "359"},        {"altimeter setting", 62, -2, 0, "29.92"},
      {"selected altitude", 62, 103, 5, "08500"}, {"range outside 0..6", 46, -50, 3, "001"},
      {"wind direction", 35, -20, 0, "270"}, {"labels", -145, 5, 2, "TAS"},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    // Only the beginning is compared, since text_at() reads on to the right and may pick up a
    // neighbouring text of the same row.
    EXPECT_EQ(text_at(r.x, r.y, r.row).substr(0, std::strlen(r.text)), r.text);
  }
  // The wind speed's two digits at 55 and 61, among the unit mark's blanks.
  std::string speed;
  // Picks the two digit places by hand, because blanks drawn over the same stretch would mix into
  // text_at(). Cell 0 is the blank, so a digit is its cell number less one.
  for (const panel_cell_struct& c : rec_.cells_of(kPfdSlot, 3))
    if (c.row == 0 && std::fabs(c.y - (kPfdWinY - 20)) < 0.5f &&
        (std::fabs(c.x - (kPfdWinX + 55)) < 0.5f || std::fabs(c.x - (kPfdWinX + 61)) < 0.5f))
      speed += static_cast<char>('0' + c.cell - 1);
  EXPECT_EQ(speed, "12");
}

// With the heading at 0 a bug at 90 lies beyond the arc and is held at +60. The bug at 300 lies 60
// to the left; limiting the raw 300 without folding it first would put it at +60 too.
TEST_F(GlassPfdTest, LargeArcHoldsTheHeadingBugAtSixtyDegrees) {
  for (int mode : {1, 3}) {
    SCOPED_TRACE(mode);
    nav.avi_hsi_mode = mode;
    nav.hdg_hold_mag[0] = 90.0f;
    frame();
    const auto bug = symbols(27);
    ASSERT_EQ(bug.size(), 1u);
    EXPECT_TRUE(pfd_same_angle(bug[0].angle, 60.0f)) << bug[0].angle;
    EXPECT_NEAR(bug[0].y, kPfdWinY - 90.0f, 0.01f);
    // Just left of the nose it stops at the left end, not the right.
    nav.hdg_hold_mag[0] = 300.0f;
    frame();
    EXPECT_TRUE(pfd_same_angle(symbols(27).at(0).angle, -60.0f));
  }
  // The small rose turns the bug all the way, engaged or not.
  nav.avi_hsi_mode = 0;
  // The same 90 degrees that the arc held at 60 is now drawn in full. With heading mode 11 the bug
  // is symbol 23, and symbol 22 must be absent.
  nav.hdg_hold_mag[0] = 90.0f;
  nav.mode_hdng = 11;
  frame();
  EXPECT_TRUE(symbols(22).empty());
  ASSERT_EQ(symbols(23).size(), 1u);
  EXPECT_TRUE(pfd_same_angle(symbols(23)[0].angle, 90.0f));
}

// A radio source has two places, one for each deviation, and each shows either a scale with its
// diamond or a no-signal mark: an ILS fills both, a localizer one, a VOR none. GPS shows neither
// scales nor marks. The course pointer and the bar depend only on there being a station.
TEST_F(GlassPfdTest, PrimarySourceDecidesTheDeviationScales) {
  struct row_struct {
    const char* what;
    int sel, type;
    size_t scales, diamonds, no_signal;
    bool ils_text, loc_text, pointer;
  } const rows[] = {
      {"NAV-1 on a VOR", 2, 3, 0, 0, 2, false, false, true},
      {"NAV-1 on an ILS", 2, 4, 2, 2, 0, true, false, true},
      {"NAV-1 on a localizer", 2, 5, 1, 1, 1, false, true, true},
      {"GPS-1", 1, 21, 0, 0, 0, false, false, true},
      {"NAV-1 with no station", 2, 0, 0, 0, 2, false, false, false},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    nav.avi_src[0] = r.sel;
    // NAV-1 reads receiver 0 and GPS-1 reads receiver 4, so both get the type and one loop serves
    // either source.
    nav.nav_type[0] = nav.nav_type[4] = r.type;
    frame();
    EXPECT_EQ(symbols(5).size(), r.scales);
    EXPECT_EQ(symbols(6).size(), r.diamonds);
    EXPECT_EQ(symbols(7).size(), r.no_signal);
    EXPECT_EQ(text_at(30, 3, 2) == "ILS", r.ils_text);
    EXPECT_EQ(text_at(47, 18, 2) == "ILS", r.ils_text);
    EXPECT_EQ(text_at(30, 3, 2) == "LOC", r.loc_text);
    EXPECT_EQ(symbols(18).size(), r.pointer ? 1u : 0u);
    EXPECT_EQ(symbols(19).size(), r.pointer ? 1u : 0u);
  }
}

TEST_F(GlassPfdTest, CoursePointerDeviationBarAndBearingPointer) {
  nav.avi_src[0] = 2;
  nav.avi_src[1] = 0;
  nav.nav_type[0] = 3;
  nav.OBS_mag[0][0] = 90.0f;
  nav.hdef_dots[0][0] = 1.0f;  // one dot: 11.5 units
  nav.ntf[0][0] = 2;
  // With the heading at 0 the angles on the rose equal the courses themselves.
  flt[0].ind_psi_mag[2] = 0.0f;
  frame();
  ASSERT_EQ(symbols(18).size(), 1u);
  EXPECT_TRUE(pfd_same_angle(symbols(18)[0].angle, 90.0f));
  ASSERT_EQ(symbols(17).size(), 1u);
  // The mark turns with the course and points the other way for "from": 90 + 180 = 270.
  EXPECT_TRUE(pfd_same_angle(symbols(17)[0].angle, 270.0f));  // from
  // A course east: the bar moves down the screen by the deviation.
  ASSERT_EQ(symbols(19).size(), 1u);
  EXPECT_NEAR(symbols(19)[0].x, kPfdWinX, 0.01f);
  // The rose's centre lies 68 below the slot's centre. Turned to course 90, one dot of deviation
  // becomes a shift straight down, so y is 380 - 68 - 11.5 = 300.5, while x stays at the centre.
  EXPECT_NEAR(symbols(19)[0].y, kPfdWinY - 68.0f - 11.5f, 0.01f);
  EXPECT_TRUE(symbols(20).empty());  // source 1 is none
  nav.avi_src[1] = 4;
  nav.nav_type[1] = 3;
  nav.rel_crs[1] = -30.0f;
  frame();
  ASSERT_EQ(symbols(20).size(), 1u);
  EXPECT_TRUE(pfd_same_angle(symbols(20)[0].angle, -30.0f));
}

// The arc's angle is the turn rate times 1.8, cut to whole degrees. No turn means no strip at all.
TEST_F(GlassPfdTest, TurnArcRunsOverWholeDegrees) {
  flt[0].ind_TR_roll_deg[0] = 0.0f;
  frame();
  for (const panel_prim_struct& p : rec_.prims()) EXPECT_NE(p.mode, PANEL_GL_QUAD_STRIP);
  // A touch more than 12 degrees, so that rounding in the product cannot bring it down to 11.
  flt[0].ind_TR_roll_deg[0] = -12.01f / 1.8f;
  frame();
  const panel_prim_struct* arc = nullptr;
  for (const panel_prim_struct& p : rec_.prims())
    if (p.mode == PANEL_GL_QUAD_STRIP) arc = &p;
  ASSERT_NE(arc, nullptr);
  // Each whole degree gives one vertex at radius 55 and one at radius 50: twelve degrees make 24.
  // The strip ends at -1, not at 0.
  ASSERT_EQ(arc->v.size(), 24u);  // -12 .. -1
  const float rad = 3.14159265f / 180.0f;
  EXPECT_NEAR(arc->v.front().x, kPfdWinX + 55.0f * std::sin(-12.0f * rad), 0.01f);
  EXPECT_NEAR(arc->v.front().y, kPfdWinY - 67.0f + 55.0f * std::cos(-12.0f * rad), 0.01f);
  EXPECT_NEAR(arc->v.back().x, kPfdWinX + 50.0f * std::sin(-1.0f * rad), 0.01f);
  EXPECT_EQ(arc->color_index, 53);
  // Face culling is off only around the strip.
  int culling = 1;
  // Follows the recorded calls in order and keeps the last culling state, which must be on again
  // at the end. The count below also shows that nothing else in the frame is switched off.
  for (const panel_call_struct& c : rec_.calls()) {
    if ((c.name == "enable" || c.name == "disable") && c.args[0] == float(PANEL_GL_CULL_FACE))
      culling = c.name == "enable";
  }
  EXPECT_EQ(culling, 1);
  EXPECT_EQ(rec_.calls_named("disable").size(), 1u);
}

// At rest there is no meaningful wind angle or track, so the arrow stays at 180 whatever the
// wind's direction and the track marker sits on the heading, although h_path says 90.
TEST_F(GlassPfdTest, AtRestTheWindArrowPointsDownAndTheTrackIsTheHeading) {
  flt[0].AV_msc = 0.0f;
  flt[0].V_msc = 0.0f;
  flt[0].h_path = 90.0f;
  flt[0].psi = 10.0f;
  flt[0].ind_psi_mag[2] = 10.0f;
  wind.final_dir_true = 90.0f;
  frame();
  ASSERT_EQ(symbols(11).size(), 1u);
  EXPECT_TRUE(pfd_same_angle(symbols(11)[0].angle, 180.0f));
  ASSERT_EQ(symbols(21).size(), 1u);
  EXPECT_TRUE(pfd_same_angle(symbols(21)[0].angle, 0.0f));
  // Moving at 2 m/s the marker shows the track.
  flt[0].V_msc = 2.0f;
  frame();
  // The track is shown relative to the nose: 90 - 10 = 80.
  EXPECT_TRUE(pfd_same_angle(symbols(21).at(0).angle, 80.0f));
}

// The first powered frame takes the panel's brightness, and from then on the display keeps one
// value of its own for all slots. One click adds 0.1, and ren.ins_brt must read the same after a
// frame as before it.
TEST_F(GlassPfdTest, BrightnessIsOneForAllSlotsAndTheRestOfThePanelKeepsItsOwn) {
  frame();  // slot A takes 0.8 from the panel
  EXPECT_FLOAT_EQ(PFD_brightness(), 0.8f);
  press(185.0f, 117.0f);  // brightness knob, up
  EXPECT_NEAR(PFD_brightness(), 0.9f, 1e-5f);
  EXPECT_FLOAT_EQ(ren.ins_brt, 0.8f);
  ren.ins_brt = 0.3f;
  // A second slot, with the panel now at 0.3. It has to use the shared 0.9 and not start from the
  // panel again.
  use(kPfdSlot + 1);
  frame();
  EXPECT_NEAR(PFD_brightness(), 0.9f, 1e-5f);
  EXPECT_FLOAT_EQ(ren.ins_brt, 0.3f);
  // Its symbols are lit at the display's brightness.
  bool seen = false;
  for (const panel_prim_struct& p : rec_.prims())
    if (p.ref == INS_layer_ref(1, kPfdSlot + 1)) {
      seen = true;
      EXPECT_NEAR(p.rgba[0], 0.9f, 1e-5f);
    }
  EXPECT_TRUE(seen);
  // The knob holds the brightness within 0..1.
  for (int k = 0; k < 3; ++k) press(185.0f, 117.0f);
  // From 0.9 the first click reaches 1.0, and the other two must not pass it.
  EXPECT_FLOAT_EQ(PFD_brightness(), 1.0f);
}

// On this bus the heading comes from index 3 instead of 2 and the vertical speed from index 1
// instead of 0. The normal instruments hold different values, so reading them would show. 1000
// ft/min gives 270 + 25.2 = 295.2.
TEST_F(GlassPfdTest, EmergencyBusReadsTheStandbyGyro) {
  ins_emer01 = 1;
  flt[0].ind_psi_mag[2] = 100.0f;
  flt[0].ind_psi_mag[3] = 200.0f;
  flt[0].ind_vvi_fpm[0] = 0.0f;
  flt[0].ind_vvi_fpm[1] = 1000.0f;
  frame();
  EXPECT_EQ(text_at(-6, -18, 3), "200");
  EXPECT_TRUE(pfd_same_angle(symbols(8).at(0).angle, 295.2f));
}

// ---- soft keys and knobs ----------------------------------------------------------------------------

TEST_F(GlassPfdTest, LeftKeysCycleTheSourcesAndTheHsiMode) {
  // Source 0 cycles through 1 to 4 and is never none, while sources 1 and 2 also pass through 0.
  // Values out of range wrap by fours before the step: 9 counts as 1 and goes to 2, and mode -7
  // counts as 1 and goes to 2.
  struct row_struct {
    int key;
    int* field;
    int before, after;
  } const rows[] = {
      {0, &nav.avi_src[0], 4, 1}, {0, &nav.avi_src[0], 1, 2},  {1, &nav.avi_src[1], 4, 0},
      {2, &nav.avi_src[2], 0, 1}, {3, &nav.avi_hsi_mode, 3, 0}, {0, &nav.avi_src[0], 9, 2},
      {3, &nav.avi_hsi_mode, -7, 2},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.key);
    SCOPED_TRACE(r.before);
    *r.field = r.before;
    // The keys stand 26 units apart downwards from -17, so key 3 is at -95.
    press(-180.0f, -17.0f - 26.0f * r.key);
    EXPECT_EQ(*r.field, r.after);
    EXPECT_EQ(nav.avi_lft_hil, r.key);
    EXPECT_EQ(PFD_left_select_time(), 100.0f);
  }
}

TEST_F(GlassPfdTest, SourceOneSetToNoneLosesItsPointerAndBlockFromTheNextFrame) {
  nav.avi_src[1] = 4;
  nav.nav_type[1] = 3;
  std::strcpy(nav.nav_id[1], "SBD");
  frame();
  EXPECT_EQ(symbols(20).size(), 1u);
  EXPECT_EQ(text_at(-146, -53, 2), "NAV-2");
  press(-180.0f, -43.0f);
  EXPECT_EQ(nav.avi_src[1], 0);
  // The press may have drawn its frame before the key took effect, so the missing pointer and
  // block are looked for one frame later.
  frame();
  EXPECT_TRUE(symbols(20).empty());
  EXPECT_EQ(text_at(-146, -53, 2), "");
}

TEST_F(GlassPfdTest, LeftKnobSetsTheCourseOrTheMapRange) {
  const float knob_x = -140.0f, knob_y = -142.0f;
  nav.avi_lft_hil = 3;
  struct row_struct {
    int before;
    float dx;
    int clicked, held;
    int after;
  } const rows[] = {
      {6, 5, 1, 0, 6}, {0, -5, 1, 0, 0}, {2, 5, 1, 0, 3}, {2, -5, 1, 0, 1}, {2, 5, 0, 1, 2},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.before);
    // Set again for each row because a frame can return the selection to key 0 when no recent
    // press holds it; the knob would then turn the course instead of the range.
    nav.avi_lft_hil = 3;
    nav.avi_map_range_sel = r.before;
    // The same offset serves for x and y, so a positive one hits the knob's upper right and a
    // negative one its lower left. A held button without a click leaves the range alone, and the
    // ends 0 and 6 do not wrap.
    press(knob_x + r.dx, knob_y + r.dx, r.clicked, r.held);
    EXPECT_EQ(nav.avi_map_range_sel, r.after);
  }
  // Course of source 0 (NAV-1), wrapped, 360 kept.
  nav.avi_src[0] = 2;
  nav.avi_lft_hil = 0;
  // One click adds a degree: 359.5 becomes 360.5 and wraps to 0.5. Exactly 360 is a legal setting,
  // and a frame without a press must not turn it into 0.
  nav.OBS_mag[0][0] = 359.5f;
  press(knob_x + 5, knob_y + 5);
  EXPECT_FLOAT_EQ(nav.OBS_mag[0][0], 0.5f);
  nav.OBS_mag[0][0] = 360.0f;
  frame();
  EXPECT_FLOAT_EQ(nav.OBS_mag[0][0], 360.0f);
  // Held past the drag delay it turns at 30 degrees a second.
  nav.OBS_mag[0][0] = 100.0f;
  press(knob_x - 5, knob_y - 5, 0, 1);
  EXPECT_NEAR(nav.OBS_mag[0][0], 100.0f - 30.0f * 0.05f, 1e-4f);
}

TEST_F(GlassPfdTest, RightKnobStepsAndHoldsEachValue) {
  const float knob_x = 140.0f, knob_y = -142.0f;
  struct row_struct {
    int key;
    float* value;
    float before;
    float dir;
    int held;
    float after;
  } const rows[] = {
      {1, &nav.alt_hold_ft_dial, 99850.0f, 1, 0, 99900.0f},
      {2, &nav.vvi_hold_fpm, -9950.0f, -1, 0, -9999.0f},
      {3, &nav.baro_setting_HG[0], 34.995f, 1, 0, 35.0f},
      {0, &nav.hdg_hold_mag[0], 359.5f, 1, 0, 0.5f},
      {1, &nav.alt_hold_ft_dial, 5000.0f, 1, 1, 5100.0f},  // 2000 ft/s for 0.05 s
      {2, &nav.vvi_hold_fpm, 0.0f, -1, 1, -50.0f},
      {3, &nav.baro_setting_HG[0], 29.92f, 1, 1, 29.925f},
      {0, &nav.hdg_hold_mag[0], 10.0f, -1, 1, 8.5f},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.key);
    SCOPED_TRACE(r.before);
    nav.avi_rgt_hil = r.key;
    *r.value = r.before;
    press(knob_x + 5 * r.dir, knob_y + 5 * r.dir, r.held ? 0 : 1, r.held);
    EXPECT_NEAR(*r.value, r.after, 1e-3f);
    // Turning the knob renews the key's time as a key press does, so a value being set does not
    // lose its key after ten seconds.
    EXPECT_EQ(PFD_right_select_time(), 100.0f);
  }
  // Over the knob without a click only the cursor changes.
  nav.avi_rgt_hil = 1;
  nav.alt_hold_ft_dial = 3000.0f;
  // Cleared first, so that the 4 below can only come from this hover.
  mnw.cursor_type = 0;
  press(knob_x - 5, knob_y - 5, 0, 0);
  EXPECT_EQ(nav.alt_hold_ft_dial, 3000.0f);
  EXPECT_EQ(mnw.cursor_type, 4);
}

TEST_F(GlassPfdTest, KeysFallBackAfterTenSecondsUnlessAPeerDrivesThem) {
  for (int peer : {0, 1}) {
    SCOPED_TRACE(peer);
    // Clears the key times of the pass before, whose presses were stamped with the same 100 s.
    PFD_reset_statics();
    net.getting_avidyne = peer;
    mnw.totl_time = 100.0f;
    press(180.0f, -69.0f);  // right key 2
    press(-180.0f, -95.0f);  // left key 3
    EXPECT_EQ(nav.avi_rgt_hil, 2);
    EXPECT_EQ(text_at(90, -118, 0), " VSI~SYNC");
    // The presses were at 100, so this is 9.9 s later and 110.1 is 10.1 s later, one on each side
    // of the limit.
    mnw.totl_time = 109.9f;
    frame();
    EXPECT_EQ(nav.avi_rgt_hil, 2);
    mnw.totl_time = 110.1f;
    frame();
    EXPECT_EQ(nav.avi_rgt_hil, peer ? 2 : 0);
    EXPECT_EQ(nav.avi_lft_hil, peer ? 3 : 0);
    // The selection may fall back after the label has been drawn, so the label is read from one
    // frame more.
    frame();
    EXPECT_EQ(text_at(90, -118, 0), peer ? " VSI~SYNC" : " HDG~SYNC");
  }
}

TEST_F(GlassPfdTest, KnobLabelsFollowTheKeys) {
  struct row_struct {
    int lft, mode, type;
    const char* text;
  } const rows[] = {
      {0, 0, 4, "CRS SET~CENTER"}, {0, 0, 3, "~~~ CENTER"}, {3, 1, 0, "  RANGE~VIEW  "},
      {3, 2, 0, "~~~ VIEW  "},      {1, 0, 0, ""},            {2, 0, 0, ""},
  };
  // Needed because the keys are set here without a press: their stored time is still 0 and the
  // clock is at 100, so the ten seconds would count as past.
  net.getting_avidyne = 1;  // no time-outs
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.text);
    nav.avi_lft_hil = r.lft;
    nav.avi_hsi_mode = r.mode;
    nav.avi_src[0] = 2;
    nav.nav_type[0] = r.type;
    frame();
    EXPECT_EQ(text_at(-150, -118, 0), r.text);
  }
}

// The primary source shows its set course, from OBS_mag, and the other one the bearing from
// act_crs_mag, although both are on NAV-1 here. Frequencies are stored in hundredths: 11350 reads
// 113.50.
TEST_F(GlassPfdTest, SourceBlocks) {
  net.getting_avidyne = 1;
  nav.avi_src[0] = 2;
  nav.avi_src[1] = 2;
  nav.nav_type[0] = 3;
  nav.Nfreq[0] = 11350;
  nav.OBS_mag[0][0] = 45.0f;
  nav.act_crs_mag[0] = 90.0f;
  frame();
  // Source 0 in row 1, source 1 in row 2, lines 7 units apart from 3 above the key.
  EXPECT_EQ(text_at(-146, -27, 2), "NAV-1");
  // Key 0 is at -17, so its lines stand at -14, -21 and -28. Key 1 at -43 puts its third line at
  // -40 - 14 = -54.
  EXPECT_EQ(text_at(-110, -14, 1), "VOR");
  EXPECT_EQ(text_at(-110, -21, 1), "113.50");
  EXPECT_EQ(text_at(-110, -28, 1), "COURSE 045`");
  EXPECT_EQ(text_at(-110, -40, 2), "VOR");
  EXPECT_EQ(text_at(-110, -54, 2), "BRG 090`");

  // The line builder alone, without drawing. An ILS has only its name and frequency, with no
  // course or bearing line.
  pfd_source_struct ils;
  ils.sel = 4;
  ils.type = 4;
  ils.id = "ILS";
  ils.freq = 10990;
  EXPECT_EQ(PFD_block_lines(1, ils, 1.0f), (std::vector<std::string>{"ILS", "109.90"}));
  pfd_source_struct gps;
  gps.sel = 1;
  gps.type = 21;
  gps.id = "KSBD";
  gps.course = 123.0f;
  gps.dist_nm = 12.34f;
  gps.time_min = 75.5f;
  // The time line appears only at the wider layout scale; the same source at 1.0 loses it. 75.5
  // minutes is written as 1:15:30.
  EXPECT_EQ(PFD_block_lines(0, gps, 1.2f),
            (std::vector<std::string>{"KSBD", "course 123`", "012.3 nm", "1:15:30"}));
  EXPECT_EQ(PFD_block_lines(0, gps, 1.0f),
            (std::vector<std::string>{"KSBD", "course 123`", "012.3 nm"}));
  EXPECT_EQ(PFD_block_lines(2, gps, 1.0f),
            (std::vector<std::string>{"KSBD", "brg 000`", "012.3 nm"}));
  // Type 0 means no station and selection 0 no source, and either one alone empties the block. The
  // type is put back so that the second check tests the selection by itself.
  gps.type = 0;
  EXPECT_TRUE(PFD_block_lines(0, gps, 1.2f).empty());
  gps.type = 21;
  gps.sel = 0;
  EXPECT_TRUE(PFD_block_lines(1, gps, 1.2f).empty());
}

TEST_F(GlassPfdTest, RightKeyReadoutsAndAsterisks) {
  net.getting_avidyne = 1;
  nav.vvi_hold_fpm = -500.0f;
  nav.hdg_hold_mag[0] = 7.0f;
  nav.alt_hold_ft_dial = 12300.0f;
  nav.baro_setting_HG[0] = 30.01f;
  // The largest int must still give five asterisks, the most that are drawn, and a negative count
  // gives none.
  nav.avi_alt_hil = std::numeric_limits<int>::max();
  frame();
  // x = 134 - 12 + (5 - characters) x 2.5, the sign one cell further left.
  EXPECT_EQ(text_at(127.0f, -27, 2), "007");
  EXPECT_EQ(text_at(122.0f, -53, 2), "12300");
  EXPECT_EQ(text_at(122.0f, -53, 0), "*****");
  EXPECT_EQ(text_at(124.5f, -79, 2), "-0500");
  bool sign_left = false;
  // Cell 40 is the minus. Its place, 124.5 - 6, falls on half a pixel, so either rounding is
  // accepted.
  for (const panel_cell_struct& c : rec_.cells_of(kPfdSlot, 3))
    if (c.row == 2 && std::fabs(c.y - std::round(kPfdWinY - 79)) < 0.5f && c.cell == 40)
      sign_left = std::fabs(c.x - std::round(kPfdWinX + 124.5f - kPfdCell)) <= 1.0f;
  EXPECT_TRUE(sign_left);
  EXPECT_EQ(text_at(122.0f, -105, 2), "30.01");
  nav.avi_alt_hil = -3;
  frame();
  EXPECT_EQ(text_at(122.0f, -53, 0), "");
  EXPECT_EQ(PFD_asterisks(2), "**");
}

// The marks are found by their distance of 134 to either side of the centre. Their heights follow
// the keys: left key 2 at -69, right key 1 at -43.
TEST_F(GlassPfdTest, HighlightsSitBesideTheSelectedKeys) {
  net.getting_avidyne = 1;
  nav.avi_lft_hil = 2;
  nav.avi_rgt_hil = 1;
  frame();
  std::vector<panel_frame_struct> marks;
  for (const panel_frame_struct& f : rec_.frames_of(kPfdSlot, 1))
    if (std::fabs(std::fabs(f.x - kPfdWinX) - 134.0f) < 0.5f) marks.push_back(f);
  ASSERT_EQ(marks.size(), 2u);
  for (const panel_frame_struct& f : marks) {
    const bool left = f.x < kPfdWinX;
    EXPECT_NEAR(f.y, kPfdWinY + (left ? -69.0f : -43.0f), 0.01f);
    EXPECT_TRUE(pfd_same_angle(f.angle, 90.0f));
  }
  EXPECT_EQ(symbols(25).size(), 1u);  // the selected altitude's box
  // Selections without a key behind them must draw no mark on either side.
  nav.avi_lft_hil = 7;
  nav.avi_rgt_hil = -1;
  frame();
  for (const panel_frame_struct& f : rec_.frames_of(kPfdSlot, 1))
    EXPECT_GT(std::fabs(std::fabs(f.x - kPfdWinX) - 134.0f), 0.5f);
}

// The values behind the two selected keys are repaired by a plain frame, with no press. NaN and
// infinity both become 0, as neither can be wrapped into a heading.
TEST_F(GlassPfdTest, BrokenKnobValuesRestAtZero) {
  nav.avi_rgt_hil = 0;
  nav.avi_lft_hil = 0;
  nav.avi_src[0] = 2;
  nav.hdg_hold_mag[0] = std::numeric_limits<float>::quiet_NaN();
  nav.OBS_mag[0][0] = std::numeric_limits<float>::infinity();
  frame();
  EXPECT_EQ(nav.hdg_hold_mag[0], 0.0f);
  EXPECT_EQ(nav.OBS_mag[0][0], 0.0f);
}

// Peers, plug-ins and broken state: every field at hostile values draws only finite vertices.
TEST_F(GlassPfdTest, HostileValuesDrawSafely) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 2147483648 is one more than the largest int, and converting it or 1e30 to int is undefined in
  // C++, so digits and angles need a limit before any cast. NaN passes through ordinary range
  // comparisons as false.
  const float fvals[] = {nan, 1e30f, -1e30f, -1.0f, 99.0f, 2147483648.0f};
  // The 3 is a valid selection, so the broken floats also reach the paths that a bad index would
  // skip.
  const int ivals[] = {-1, 99, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                       3};
  for (float f : fvals)
    for (int i : ivals) {
      SCOPED_TRACE(f);
      SCOPED_TRACE(i);
      for (int k = 0; k < 3; ++k) nav.avi_src[k] = i;
      nav.avi_lft_hil = nav.avi_rgt_hil = nav.avi_alt_hil = nav.avi_hsi_mode = i;
      nav.avi_map_range_sel = i;
      nav.hdg_hold_mag[0] = nav.alt_hold_ft_dial = nav.vvi_hold_fpm = f;
      nav.baro_setting_HG[0] = f;
      for (int r = 0; r < 6; ++r) {
        nav.nav_type[r] = i;
        nav.Nfreq[r] = i;
        nav.OBS_mag[r][0] = nav.act_crs_mag[r] = nav.rel_crs[r] = f;
        nav.dme_dist_nm[r] = nav.dme_time[r] = f;
        nav.hdef_dots[r][0] = nav.vdef_dots[r][0] = f;
      }
      flt[0].ind_vvi_fpm[0] = flt[0].ind_TR_roll_deg[0] = flt[0].ind_slip_deg = f;
      flt[0].ind_psi_mag[2] = flt[0].ind_the_deg[2] = flt[0].ind_phi_deg[2] = f;
      flt[0].AV_msc = flt[0].V_msc = flt[0].h_path = flt[0].vx = flt[0].vz = f;
      wind.final_dir_true = wind.final_spd_msc = f;
      for (int type : {233, 234}) {
        use(kPfdSlot, type);
        // A knob and a key are pressed, so that the code which changes these values runs on them
        // and not only the drawing. Both types go through update_glass_PFD here, and the vertices
        // checked are those of the second press.
        press(140.0f + 5, -142.0f + 5);
        press(-180.0f, -17.0f);
        EXPECT_TRUE(rec_.faults().empty()) << (rec_.faults().empty() ? "" : rec_.faults()[0]);
        for (const panel_prim_struct& p : rec_.prims())
          for (const panel_vertex_struct& v : p.v)
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
      }
    }
}

// ---- the plain functions ---------------------------------------------------------------------------

TEST(GlassPfdFunctions, SourcesResolveByTheirSelection) {
  // There is no fixture in this test, so it saves nav itself. The checks are all EXPECT, which
  // carry on after a failure; an ASSERT would return before nav is put back.
  nav_struct saved = nav;
  nav = nav_struct{};
  std::strcpy(nav.nav_id[0], "SBD");
  std::strcpy(nav.nav_id[4], "KSBD");
  nav.nav_type[0] = 2;
  nav.nav_type[1] = 4;
  nav.nav_type[4] = 21;
  struct row_struct {
    int sel, r;
    const char* name;
    const char* id;
    int type;
  } const rows[] = {{0, 0, "", "", 0},      {1, 4, "GPS-1", "KSBD", 21}, {2, 0, "NAV-1", "SBD", 2},
                    {3, 4, "GPS-2", "KSBD", 21}, {4, 1, "NAV-2", "ILS", 4}, {7, 0, "", "", 2},
                    {-1, 0, "", "", 2}};
  // Selections 1 and 3 share receiver 4, while 2 and 4 use receivers 0 and 1. A type 4 station is
  // called "ILS" even with no name stored. Selections outside 0 to 4 fall back to receiver 0 and
  // its type, but without a name or an id.
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.sel);
    const pfd_source_struct s = PFD_source(r.sel, 0);
    EXPECT_EQ(s.r, r.r);
    EXPECT_EQ(s.name, r.name);
    EXPECT_EQ(s.id, r.id);
    EXPECT_EQ(s.type, r.type);
  }
  nav = saved;
}

TEST(GlassPfdFunctions, RangesScalesAndSteps) {
  const int ranges[][2] = {{0, 2}, {1, 5}, {2, 10}, {3, 20}, {4, 50}, {5, 100}, {6, 200}, {7, 1},
                           {-1, 1}};
  for (const auto& r : ranges) EXPECT_EQ(PFD_map_range_nm(r[0]), r[1]) << r[0];
  // 376.8 / 314 = 1.2. A width of 0, as with no art loaded, gives the plain scale and not 0.
  EXPECT_FLOAT_EQ(PFD_scale(376.8f), 1.2f);
  EXPECT_FLOAT_EQ(PFD_scale(0.0f), 1.0f);
  EXPECT_EQ(PFD_turn_angle(-12.01f / 1.8f), -12);
  // A NaN rate counts as no turn, and a huge one stops at half a circle, which also bounds the
  // length of the strip.
  EXPECT_EQ(PFD_turn_angle(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(PFD_turn_angle(1e30f), 180);
  EXPECT_EQ(PFD_range_value(6, 1.0f), 6);
  EXPECT_EQ(PFD_range_value(0, -1.0f), 0);
  EXPECT_EQ(PFD_right_knob_value(0, 360.0f, 0.0f), 360.0f);
  // The comparison is false for NaN, so this also shows that a huge heading still gives a number.
  EXPECT_FLOAT_EQ(PFD_right_knob_value(0, 1e30f, 0.0f) >= 0.0f, true);
  // NaN keeps the field's width in blanks, so the texts around it do not move.
  EXPECT_EQ(PFD_digits(std::numeric_limits<float>::quiet_NaN(), 3), "   ");
  EXPECT_EQ(PFD_vvi_number(std::numeric_limits<float>::infinity()), "");
}

// ---- the multi-function display ---------------------------------------------------------------------

TEST_F(GlassPfdTest, MfdDrawsTheMapOnlyWithPower) {
  // The hooks and the recording flag are global, so both are kept here and put back at the end of
  // the test.
  const bool was = STANDIN_recording();
  STANDIN_record(true);
  const panel_hooks_struct saved = PANEL_hooks();
  PANEL_set_hooks(PANELT_noting_hooks());
  for (int power : {1, 0}) {
    SCOPED_TRACE(power);
    use(kPfdSlot, 234);
    // Set after use(), which switches the power on.
    ins_avio = power;
    rec_.clear();
    // The call list grows over the whole test, so each pass counts only what it added.
    const size_t before = STANDIN_calls_of("panel.efis_map").size();
    update_glass_MFD();
    EXPECT_EQ(STANDIN_calls_of("panel.efis_map").size() - before, power ? 1u : 0u);
    EXPECT_TRUE(rec_.prims().empty());  // the frame itself draws nothing of its own
  }
  PANEL_set_hooks(saved);
  STANDIN_record(was);
}

}  // namespace
