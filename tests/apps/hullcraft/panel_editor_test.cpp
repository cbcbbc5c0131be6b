// The panel editor of window 602 without a window: the panel/screen conversions, zoom and the
// edge rule, the snap guides, the keys, the undo snapshots, the default layouts and the
// palette's browser, on sizes a fake table gives.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "apps/hullcraft/default_instruments.h"
#include "apps/hullcraft/default_layouts.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/hullcraft/panel_lock.h"
#include "apps/hullcraft/panel_palette.h"
#include "apps/hullcraft/pln_panel.h"
#include "apps/hullcraft/stg_struct.h"
#include "apps/hullcraft/undo_snapshots.h"
#include "apps/hullcraft/undo_snapshots_internal.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "platform/plat_test_seams.h"
#include "platform/sdl_app.h"
#include "shell/program_hooks.h"
#include "shell/undo.h"
#include "tests/apps/hullcraft/hullcraft_fixture.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

// Every type's art is 64 x 64 except type 7 (100 x 40); the background is `g_bg_visible` high.
float g_bg_visible = 768.0f, g_bg_total = 1024.0f;

// Type 7 is the one shape that is not square, so a mix-up of width and height shows up in the
// rectangle tests.
void fake_art(int type, float* w, float* h) {
  *w = type == 7 ? 100.0f : 64.0f;
  *h = type == 7 ? 40.0f : 64.0f;
}
// The globals are read at each call, so a test can change the panel height inside a loop without
// installing the size table again.
void fake_background(float* visible, float* total) {
  *visible = g_bg_visible;
  *total = g_bg_total;
}
const hc_panel_sizes_struct kFakeSizes = {fake_art, fake_background};

// The alert display set in SetUp is a lambda without captures, so it reaches the collected reports
// through this function's static vector.
std::vector<alert_report_struct>& alerts() {
  static std::vector<alert_report_struct> a;
  return a;
}

class PanelEditor : public ::testing::Test {
 protected:
  // As a member it is constructed before SetUp writes to the globals and destroyed after TearDown
  // has run.
  global_guard_class guard_;
  // Each test starts from an empty panel, a 1024 x 768 viewport, the fake sizes and an empty alert
  // list. The undo binding and the size table set here are taken down again in TearDown.
  void SetUp() override {
    app_program = PROG_HULLCRAFT;
    HCT_empty_panel();
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    g_bg_visible = 768.0f;
    g_bg_total = 1024.0f;
    HC_set_panel_sizes(&kFakeSizes);
    PANEL_reset_state();
    PAL_reset_state();
    mnw.top_win = HC_WIN_PANEL;
    mnw.win_dx = 1024.0f;
    mnw.win_dy = 768.0f;
    set_viewport(1024.0f, 768.0f);
    HCT_bind_undo();
    alerts().clear();
    MACIBM_set_alert_display([](const alert_report_struct& r) { alerts().push_back(r); });
    PLAT_set_modifiers_override(0);
  }
  void TearDown() override {
    HCT_drop_undo();
    HC_set_panel_sizes(nullptr);
    PLAT_set_modifiers_override(-1);
  }
  // The lower-left corner is pinned to (0, 0), so the right and top edges equal the width and
  // height.
  static void set_viewport(float w, float h) {
    screen_l = screen_b = 0.0f;
    screen_r = w;
    screen_t = h;
  }
  // Writes the slot's fields directly, outside any undo command, so the undo counts in the tests
  // come from the actions under test and not from the set-up.
  static void place(int s, int type, float x, float y, unsigned char specs = 0) {
    veh[0].ins_type[s] = type;
    veh[0].ins_size[s] = 1.0f;
    veh[0].ins_x[s] = x;
    veh[0].ins_y[s] = y;
    veh[0].ins_specs[s] = specs;
  }
};

// ---- geometry ---------------------------------------------------------------------------------

TEST_F(PanelEditor, ConversionsAreExactInversesAtEveryViewState) {
  // The views mix zooms, scrolls of both signs, fractional scrolls and different viewport sizes,
  // so a term missing from just one direction of a conversion breaks the round trip.
  const struct {
    float zoom, dx, dy, w, h;
  } views[] = {{1, 0, 0, 1024, 768}, {2, 130, -40, 1024, 768}, {8, 3000, 2000, 1280, 1024},
               {4, -17.5f, 11.25f, 800, 600}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.zoom);
    panel_scroll_zoom = v.zoom;
    panel_scroll_dx = v.dx;
    panel_scroll_dy = v.dy;
    set_viewport(v.w, v.h);
    for (float p : {0.0f, 1.0f, 100.0f, 511.5f, 1024.0f}) {
      EXPECT_FLOAT_EQ(SCREEN_TO_PANEL_X(PANEL_TO_SCREEN_X(p)), p);
      EXPECT_FLOAT_EQ(SCREEN_TO_PANEL_Y(PANEL_TO_SCREEN_Y(p)), p);
      EXPECT_FLOAT_EQ(PANEL_TO_SCREEN_X(SCREEN_TO_PANEL_X(p)), p);
      EXPECT_FLOAT_EQ(PANEL_TO_SCREEN_Y(SCREEN_TO_PANEL_Y(p)), p);
    }
  }
  // At zoom 2 about the centre of a 1024 x 768 viewport, panel (612, 434) lies 100 and 50
  // panel pixels from the centre: 200 and 100 screen pixels from it.
  panel_scroll_zoom = 2.0f;
  // The last view of the loop left scrolls of -17.5 and 11.25, which would shift the worked
  // example below.
  panel_scroll_dx = panel_scroll_dy = 0.0f;
  set_viewport(1024.0f, 768.0f);
  EXPECT_FLOAT_EQ(PANEL_TO_SCREEN_X(612.0f), 712.0f);
  EXPECT_FLOAT_EQ(PANEL_TO_SCREEN_Y(434.0f), 484.0f);
}

TEST_F(PanelEditor, InstrumentRectangleFromItsArtSizeAndThePanelHeight) {
  const struct {
    float bg, y, size;
    int type;
    int x1, y1, x2, y2;
  } rows[] = {
      {768, 100, 1, 3, 68, 68, 132, 132},     // 64 x 64 at (100, 100)
      {1024, -156, 1, 3, 68, 68, 132, 132},   // stored 256 below its panel height
      {768, 100, 2, 3, 36, 36, 164, 164},     // twice the size
      {768, 100, 1, 7, 50, 80, 150, 120},     // 100 x 40
      {768, 100, 0.5f, 7, 75, 90, 125, 110},  // half of it
  };
  // The stored y counts from a base that moves with the panel height: at 1024 the shift is 1024 -
  // 768 = 256, so -156 + 256 = 100. Half the scaled art then goes to each side: 64 wide gives 100
  // - 32 = 68 to 132, and type 7 at half size gives 100 - 25 = 75 to 125.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.bg);
    g_bg_visible = r.bg;
    place(0, r.type, 100.0f, r.y);
    veh[0].ins_size[0] = r.size;
    int x1, y1, x2, y2;
    ASSERT_EQ(calc_instrument_position(0, &x1, &y1, &x2, &y2), 1);
    EXPECT_EQ(x1, r.x1);
    EXPECT_EQ(y1, r.y1);
    EXPECT_EQ(x2, r.x2);
    EXPECT_EQ(y2, r.y2);
  }
  // An emptied slot and slot 300, one past the last, both return 0, which tells the caller that
  // there is no rectangle.
  nuke_ins(0);
  int x1, y1, x2, y2;
  EXPECT_EQ(calc_instrument_position(0, &x1, &y1, &x2, &y2), 0);
  EXPECT_EQ(calc_instrument_position(300, &x1, &y1, &x2, &y2), 0);
}

TEST_F(PanelEditor, BigPanelChangeIsTheHeightAbove768) {
  // A panel lower than 768, or of height 0, gives 0 and not a negative change: 600 gives 0, while
  // 1024 gives 256.
  for (const auto& [bg, big] : std::vector<std::pair<float, float>>{{768, 0}, {600, 0},
                                                                      {1024, 256}, {0, 0}}) {
    g_bg_visible = bg;
    EXPECT_FLOAT_EQ(BIG_PANEL_CHANGE(), big) << bg;
  }
}

TEST_F(PanelEditor, ZoomKeepsThePointUnderTheMouseAndStaysWithinOneToEight) {
  g_bg_visible = g_bg_total = 1024.0f;
  const float mx = 300.0f, my = 200.0f;
  // The panel point under the mouse is taken once, before the first zoom, so drift that adds up
  // over the four steps would also be caught.
  const float px = SCREEN_TO_PANEL_X(mx), py = SCREEN_TO_PANEL_Y(my);
  // The fourth doubling would reach 16 and is held at 8.
  const float want[] = {2, 4, 8, 8};
  for (float z : want) {
    do_panel_zoom(HC_ZOOM_MIN, 2.0f, HC_ZOOM_MAX, mx, my);
    EXPECT_FLOAT_EQ(panel_scroll_zoom, z);
    EXPECT_NEAR(SCREEN_TO_PANEL_X(mx), px, 1e-3);
    EXPECT_NEAR(SCREEN_TO_PANEL_Y(my), py, 1e-3);
  }
  // Halving from 8 gives 4, 2 and 1, and the next step stays at 1. The point under the mouse is
  // not checked on the way out, since the panel has to end up against the viewport's corner.
  for (float z : {4.0f, 2.0f, 1.0f, 1.0f}) {
    do_panel_zoom(HC_ZOOM_MIN, 0.5f, HC_ZOOM_MAX, mx, my);
    EXPECT_FLOAT_EQ(panel_scroll_zoom, z);
  }
  // Back at zoom 1 the panel fills the viewport from its lower-left corner.
  EXPECT_FLOAT_EQ(PANEL_TO_SCREEN_X(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(PANEL_TO_SCREEN_Y(0.0f), 0.0f);
}

TEST_F(PanelEditor, ANarrowerPanelEndsAtTheViewportsLeftEdge) {
  set_viewport(1400.0f, 1000.0f);
  // The scrolls start away from zero and with opposite signs, so the corner can reach (0, 0) only
  // if the constraint corrects both axes.
  panel_scroll_dx = 150.0f;
  panel_scroll_dy = -90.0f;
  do_panel_constrain();
  EXPECT_FLOAT_EQ(PANEL_TO_SCREEN_X(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(PANEL_TO_SCREEN_Y(0.0f), 0.0f);
}

// ---- snap guides --------------------------------------------------------------------------------

struct snap_result {
  float dx = 0, dy = 0;
  std::vector<pnl_lockresult> xr, yr;
};

// Runs one alignment against the guides added so far. The best distances start at 9999, far beyond
// the reach of a guide, so the first guide that catches can set the offset.
snap_result snap(float l, float b, float r, float t) {
  snap_result s;
  float best_h = 9999.0f, best_v = 9999.0f;
  LOCK_align(l, b, r, t, s.dx, s.dy, s.xr, s.yr, best_h, best_v);
  return s;
}

TEST_F(PanelEditor, GuidesCatchWithinFivePixelsEdgesWithEdgesCentresWithCentres) {
  // The guides live in global maps, so each snap test clears them before it adds its own boxes.
  LOCK_clear();
  LOCK_add(100.0f, 100.0f, 164.0f, 164.0f);  // centre 132
  const struct {
    const char* what;
    float l, r;
    float dx;
    size_t found;
  } rows[] = {
      {"left edge 3 px right of a right edge", 167, 231, -3, 1},
      {"centre 3 px right of a left edge", 71, 135, 0, 0},
      {"right edge 5 px left of a left edge", 31, 95, 0, 0},
      {"right edge 5 px right of a left edge", 41, 105, -5, 1},
      {"every edge 2 px off: three guides, the left one sets the offset", 102, 166, -2, 3},
  };
  // The box has edges 100 and 164 and centre 132. A left edge at 167 is 3 past 164, so dx is -3.
  // The reach is not symmetric: a right edge at 105 is pulled back by 5, but one at 95, also 5
  // away, is not caught. In the last row 102, 134 and 166 are each 2 too far right, hence three
  // guides.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Far below in y: only the vertical guides can catch.
    const snap_result s = snap(row.l, 500.0f, row.r, 564.0f);
    EXPECT_FLOAT_EQ(s.dx, row.dx);
    EXPECT_EQ(s.xr.size(), row.found);
    EXPECT_FLOAT_EQ(s.dy, 0.0f);
    EXPECT_TRUE(s.yr.empty());
  }
  // Kind 2 is the centre, which pairs with another centre but not with an edge. Kinds 1 and 3 are
  // the two edges, which pair with each other.
  EXPECT_EQ(LOCK_match(2, 2), 1);
  EXPECT_EQ(LOCK_match(1, 3), 1);
  EXPECT_EQ(LOCK_match(2, 1), 0);
  EXPECT_EQ(LOCK_match(3, 2), 0);
}

TEST_F(PanelEditor, AMovingCentreIsMeasuredFromItsWholePixel) {
  LOCK_clear();
  LOCK_add(140.0f, 100.0f, 166.0f, 130.0f);  // centre 153
  // The centre 150.5 counts as 150, so the offset is 153 - 150 = 3 and not 2.5. The edges at 120
  // and 181 are too far from 140 and 166 to catch, which leaves the centre's guide alone.
  const snap_result s = snap(120.0f, 500.0f, 181.0f, 530.0f);  // centre 150.5
  EXPECT_FLOAT_EQ(s.dx, 3.0f);
  ASSERT_EQ(s.xr.size(), 1u);
  EXPECT_FLOAT_EQ(s.xr[0].pos, 153.0f);
  EXPECT_EQ(s.xr[0].type, 2);
  EXPECT_FLOAT_EQ(s.xr[0].val, 515.0f);  // the moving centre across the guide
}

TEST_F(PanelEditor, TheFirstGuideAtAKeyStaysAndTiesKeepTheFirstOffset) {
  LOCK_clear();
  LOCK_add(100.0f, 0.0f, 150.0f, 40.0f);
  LOCK_add(100.0f, 300.0f, 220.0f, 360.0f);
  // Both boxes have their left edge at 100. The map keeps one entry for that key, with the span 0
  // to 40 of the first box; the second box's 300 to 360 does not replace it.
  ASSERT_EQ(gLockH.count(100.0f), 1u);
  EXPECT_FLOAT_EQ(gLockH.at(100.0f).first.first, 0.0f);
  EXPECT_FLOAT_EQ(gLockH.at(100.0f).first.second, 40.0f);
  // Left edge 2 px right of 150 and right edge 2 px left of 220: both at distance 2, the left
  // edge's offset wins.
  const snap_result s = snap(152.0f, 700.0f, 218.0f, 760.0f);
  EXPECT_FLOAT_EQ(s.dx, -2.0f);
  EXPECT_EQ(s.xr.size(), 2u);
  // Nothing within reach: no offsets, no results.
  const snap_result far = snap(600.0f, 700.0f, 640.0f, 760.0f);
  EXPECT_FLOAT_EQ(far.dx, 0.0f);
  EXPECT_FLOAT_EQ(far.dy, 0.0f);
  EXPECT_TRUE(far.xr.empty() && far.yr.empty());
}

// ---- keys ---------------------------------------------------------------------------------------

TEST_F(PanelEditor, ScrollKeysMoveByTenOrTwentyTimesTheZoom) {
  g_bg_visible = g_bg_total = 1024.0f;
  const struct {
    int key;
    float ddx, ddy;
  } rows[] = {{'w', 0, 20}, {'s', 0, -20}, {'W', 0, 40}, {'S', 0, -40},
              {'e', 20, 0}, {'q', -20, 0}, {'E', 40, 0}, {'Q', -40, 0}};
  // At zoom 2 a small letter scrolls 10 x 2 = 20 and a capital 20 x 2 = 40. Zoom and scroll are
  // set again for each key so that the steps don't add up.
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<char>(r.key));
    panel_scroll_zoom = 2.0f;
    panel_scroll_dx = panel_scroll_dy = 200.0f;
    PANEL_handlekey(0, r.key);
    EXPECT_FLOAT_EQ(panel_scroll_dx, 200.0f + r.ddx);
    EXPECT_FLOAT_EQ(panel_scroll_dy, 200.0f + r.ddy);
  }
  // Scrolling changes the view and not the aircraft, so it leaves no undo step.
  EXPECT_EQ(UNDO_undo_count(), 0);
}

TEST_F(PanelEditor, DeleteSelectAllClearAndNudgeKeys) {
  place(3, 5, 100, 100, 2);
  place(8, 6, 300, 200, 1);
  place(9, 6, 400, 200);
  // The first four codes move the selection by one unit and the last four by ten, in the same
  // order of directions.
  const struct {
    int use_code, key;
    float dx, dy;
  } nudges[] = {{1, 32256, 0, 1},  {1, 31488, -1, 0},  {1, 32000, 0, -1},  {1, 31744, 1, 0},
                {1, 50000, 0, 10}, {1, 50001, -10, 0}, {1, 50002, 0, -10}, {1, 50003, 10, 0}};
  glo_ins_sel = {3, 8};
  // Slots 3 and 8 are selected and move together, while slot 9 stays at 400. Each key press is an
  // undo step of its own, so eight presses leave eight steps.
  for (const auto& n : nudges) {
    SCOPED_TRACE(n.key);
    const float x3 = veh[0].ins_x[3], y8 = veh[0].ins_y[8];
    const int steps = UNDO_undo_count();
    PANEL_handlekey(n.use_code, n.key);
    EXPECT_FLOAT_EQ(veh[0].ins_x[3], x3 + n.dx);
    EXPECT_FLOAT_EQ(veh[0].ins_y[8], y8 + n.dy);
    EXPECT_FLOAT_EQ(veh[0].ins_x[9], 400.0f);
    EXPECT_EQ(UNDO_undo_count(), steps + 1);
  }
  // Clearing the selection adds no step, so the count stays at the eight nudges, whereas selecting
  // everything does record one.
  PANEL_handlekey(0, 'd');
  EXPECT_TRUE(glo_ins_sel.empty());
  EXPECT_EQ(UNDO_undo_count(), 8);
  PANEL_handlekey(0, 'a');
  EXPECT_EQ(glo_ins_sel, (std::set<int>{3, 8, 9}));
  EXPECT_EQ(UNDO_next_undo_name(), "Total Selection");
  // Both keys delete the selection and reset the slot's flags as well as its type. Undo has to
  // bring back type, flags and selection together.
  for (int key : {8, 46}) {
    SCOPED_TRACE(key);
    place(3, 5, 100, 100, 2);
    glo_ins_sel = {3};
    PANEL_handlekey(0, key);
    EXPECT_EQ(veh[0].ins_type[3], -1);
    EXPECT_EQ(veh[0].ins_specs[3], 0);
    EXPECT_TRUE(glo_ins_sel.empty());
    PANEL_handlekey(0, 'z');
    EXPECT_EQ(veh[0].ins_type[3], 5);
    EXPECT_EQ(veh[0].ins_specs[3], 2);
    EXPECT_EQ(glo_ins_sel, std::set<int>{3});
  }
  // Keys with Ctrl and function keys are not the panel's.
  const int before = UNDO_undo_count();
  PANEL_handlekey(3, 'a');
  PANEL_handlekey(4, '2');
  EXPECT_EQ(UNDO_undo_count(), before);
}

TEST_F(PanelEditor, ReorderingCarriesTheFlagsAndRefusesTheEnds) {
  place(3, 5, 100, 100, 2);
  place(4, 6, 300, 200, 1);
  glo_ins_sel = {3};
  // The instrument in slot 3 trades places with the one in slot 4, flags and position included,
  // and the selection follows it to its new slot.
  PANEL_handlekey(0, ']');
  EXPECT_EQ(veh[0].ins_type[4], 5);
  EXPECT_EQ(veh[0].ins_specs[4], 2);
  EXPECT_FLOAT_EQ(veh[0].ins_x[4], 100.0f);
  EXPECT_EQ(veh[0].ins_type[3], 6);
  EXPECT_EQ(veh[0].ins_specs[3], 1);
  EXPECT_EQ(glo_ins_sel, std::set<int>{4});
  EXPECT_EQ(UNDO_undo_count(), 1);

  place(0, 5, 10, 10);
  place(299, 6, 20, 20);
  // Refused are a move below slot 0, a move above slot 299, a selection of two and an empty
  // selection. None of them may add an undo step to the one made above.
  const struct {
    std::set<int> sel;
    int key;
  } refused[] = {{{0}, '['}, {{299}, ']'}, {{3, 4}, ']'}, {{}, '['}};
  for (const auto& r : refused) {
    SCOPED_TRACE(static_cast<char>(r.key));
    glo_ins_sel = r.sel;
    PANEL_handlekey(0, r.key);
    EXPECT_EQ(UNDO_undo_count(), 1);
    EXPECT_EQ(veh[0].ins_type[0], 5);
    EXPECT_EQ(veh[0].ins_type[299], 6);
  }
  // Into an empty slot: the instrument moves and leaves its slot empty.
  glo_ins_sel = {299};
  PANEL_handlekey(0, '[');
  EXPECT_EQ(veh[0].ins_type[298], 6);
  EXPECT_EQ(veh[0].ins_type[299], -1);
}

// ---- undo ---------------------------------------------------------------------------------------

TEST_F(PanelEditor, UndoRestoresAllSlotsTheSelectionAndTheFlags) {
  // Filling every seventh slot leaves used and empty slots side by side, and the remainders vary
  // types and flags, so a value restored to the wrong slot is likely to show.
  for (int s = 0; s < ACF_PANEL_INS; s += 7) place(s, s % 11, 3.0f * s, 2.0f * s, s % 4);
  glo_ins_sel = {7, 14};
  std::vector<int> types(veh[0].ins_type, veh[0].ins_type + ACF_PANEL_INS);
  std::vector<float> xs(veh[0].ins_x, veh[0].ins_x + ACF_PANEL_INS);
  std::vector<unsigned char> flags(veh[0].ins_specs, veh[0].ins_specs + ACF_PANEL_INS);

  // The state at this call is what undo returns to, so the copies are taken before it and the
  // changes are made after it.
  UNDO_BeginCommand("Select");
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    veh[0].ins_x[s] += 40.0f;
    veh[0].ins_specs[s] = 3;
  }
  // This comes after the loop, so the state that redo restores has slot 21 empty.
  nuke_ins(21);
  glo_ins_sel = {21};
  UNDO_CompleteCommand();

  PANEL_handlekey(0, 'z');
  EXPECT_EQ(std::vector<int>(veh[0].ins_type, veh[0].ins_type + ACF_PANEL_INS), types);
  EXPECT_EQ(std::vector<float>(veh[0].ins_x, veh[0].ins_x + ACF_PANEL_INS), xs);
  EXPECT_EQ(std::vector<unsigned char>(veh[0].ins_specs, veh[0].ins_specs + ACF_PANEL_INS),
            flags);
  EXPECT_EQ(glo_ins_sel, (std::set<int>{7, 14}));
  // Redo brings back the state at completion: slot 7 started at x = 3 x 7 = 21 and returns to 61,
  // and the selection is slot 21 again, although that slot is now empty.
  PANEL_handlekey(0, 'y');
  EXPECT_FLOAT_EQ(veh[0].ins_x[7], xs[7] + 40.0f);
  EXPECT_EQ(veh[0].ins_type[21], -1);
  EXPECT_EQ(glo_ins_sel, std::set<int>{21});
}

TEST_F(PanelEditor, AScopedCommandLeftBeforeItsCommitLeavesNoTrace) {
  place(5, 2, 100, 100, 1);
  glo_ins_sel = {5};
  {
    // The object leaves its scope without a commit, so its destructor puts position, flags and
    // selection back and closes the command without adding a step.
    UNDO_Command command("Nudge instruments.");
    veh[0].ins_x[5] = 900.0f;
    veh[0].ins_specs[5] = 2;
    glo_ins_sel.clear();
  }
  EXPECT_FLOAT_EQ(veh[0].ins_x[5], 100.0f);
  EXPECT_EQ(veh[0].ins_specs[5], 1);
  EXPECT_EQ(glo_ins_sel, std::set<int>{5});
  EXPECT_EQ(UNDO_undo_count(), 0);
  EXPECT_FALSE(UNDO_command_in_progress());
}

TEST_F(PanelEditor, WhatARecordHoldsFollowsTheOpenWindow) {
  place(5, 2, 100, 100, 1);
  // Four stations of ten points make 40 nodes. The marked node is the last one, at index 3 x 10 +
  // 9 = 39 in the flat record, which checks both the row stride and the length.
  veh[0].wpn[HC_WEAPON_SLOT].part.s_dim = 4;
  veh[0].wpn[HC_WEAPON_SLOT].part.r_dim = 10;
  veh[0].wpn[HC_WEAPON_SLOT].part.geo_xyz[3][9][2] = 7.5f;
  // With no window open a record keeps every body (a smoothing command there reaches them all):
  // here only the weapon's has nodes.
  const struct {
    // The panel window records the 300 slots and no body, the weapon window the 40 nodes and no
    // slots, and window 601 neither.
    int win;
    size_t ins, body;
  } rows[] = {{HC_WIN_PANEL, 300, 0}, {0, 0, 40}, {601, 0, 0}, {HC_WIN_WEAPON, 0, 40}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.win);
    mnw.top_win = r.win;
    xundo_t rec;
    rec.cmd = "Nudge instruments.";
    HC_save_undo(&rec);
    EXPECT_EQ(rec.ins_type.size(), r.ins);
    EXPECT_EQ(rec.ins_specs.size(), r.ins);
    EXPECT_TRUE(rec.panel_setup.empty());
    EXPECT_EQ(rec.body_X.size(), r.body);
    EXPECT_EQ(rec.body_l.size(), r.body);
    if (r.body) {
      EXPECT_FLOAT_EQ(rec.body_Z[3 * 10 + 9], 7.5f);
    }
  }
  // The value -5 cannot be a real dimension, so finding it again shows that the call left the
  // output alone when it returned -1 for no body.
  int sdim = -5, rdim = -5;
  mnw.top_win = HC_WIN_PANEL;
  EXPECT_EQ(get_edit_body(&sdim, &rdim), -1);
  EXPECT_EQ(sdim, -5);
  mnw.top_win = HC_WIN_WEAPON;
  EXPECT_EQ(get_edit_body(&sdim, &rdim), HC_WEAPON_SLOT);
  EXPECT_EQ(sdim, 4);
  EXPECT_EQ(rdim, 10);
}

TEST_F(PanelEditor, ARecordOfTheWrongLengthIsReportedAndWritesNothing) {
  place(5, 2, 100, 100, 1);
  glo_ins_sel = {5};
  xundo_t good;
  good.cmd = "Nudge instruments.";
  HC_save_undo(&good);
  // The record now differs from the live x of 100, so even a partial restore before the length
  // check would show in slot 5.
  for (float& x : good.ins_x) x = 777.0f;
  // Each row spoils one array, by making it too short, too long or empty. The tab in two of the
  // names is part of the alert line and is compared with it.
  const struct {
    const char* field;
    void (*spoil)(xundo_t*);
  } rows[] = {
      {"ins_type", [](xundo_t* r) { r->ins_type.pop_back(); }},
      {"ins_size", [](xundo_t* r) { r->ins_size.push_back(1.0f); }},
      {"ins_x\t", [](xundo_t* r) { r->ins_x.clear(); }},
      {"ins_y\t", [](xundo_t* r) { r->ins_y.resize(1000); }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.field);
    alerts().clear();
    // A fresh copy for each row keeps the damage to a single array, so the alert must name that
    // field.
    xundo_t bad = good;
    r.spoil(&bad);
    HC_restore_undo(&bad);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].lines[0], "Internal undo problem in HC");
    EXPECT_EQ(alerts()[0].lines[1], "Expected last cmd to be a panel command, but it is not.");
    EXPECT_EQ(alerts()[0].lines[2], r.field);
    EXPECT_FLOAT_EQ(veh[0].ins_x[5], 100.0f);
    EXPECT_EQ(glo_ins_sel, std::set<int>{5});
  }
  // A body record from before the body lost stations.
  mnw.top_win = HC_WIN_WEAPON;
  veh_part_struct& body = veh[0].wpn[HC_WEAPON_SLOT].part;
  // The record is saved with 6 x 12 = 72 nodes, but after the loss of a station the body has 5 x
  // 12 = 60, so the lengths no longer agree.
  body.s_dim = 6;
  body.r_dim = 12;
  xundo_t nodes;
  HC_save_undo(&nodes);
  body.s_dim = 5;
  // Written after the save, this value would be overwritten if the refused record were applied.
  body.geo_xyz[0][0][0] = 2.0f;
  alerts().clear();
  HC_restore_undo(&nodes);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].lines[1], "Expected last cmd to be a body cmd, but it was not.");
  EXPECT_EQ(alerts()[0].lines[2], "body_X");
  EXPECT_FLOAT_EQ(body.geo_xyz[0][0][0], 2.0f);
}

// ---- default layouts ----------------------------------------------------------------------------

TEST_F(PanelEditor, ResetWritesTheLayoutOfTheCockpitClassAsOneStep) {
  const struct {
    int cockpit;
    int rows;
  } classes[] = {{1, 128}, {0, 93}, {2, 93}};
  // Class 1 gets the layout of 128 rows, and classes 0 and 2 share the one of 93. The history is
  // purged for each class so that a count of 1 means one step for this reset.
  for (const auto& c : classes) {
    SCOPED_TRACE(c.cockpit);
    UNDO_PurgeUndo();
    // Every slot is filled with flags set, so an old instrument or flag that the reset leaves
    // behind is found in the loop below.
    for (int s = 0; s < ACF_PANEL_INS; ++s) place(s, 4, 500, 300, 3);
    veh[0].cockpit_type = c.cockpit;
    glo_ins_sel = {2, 250};
    set_default_instruments();
    int used = 0;
    for (int s = 0; s < ACF_PANEL_INS; ++s) {
      if (veh[0].ins_type[s] < 0) {
        EXPECT_EQ(veh[0].ins_specs[s], 0);
        continue;
      }
      ++used;
      EXPECT_LT(s, c.rows);
      EXPECT_FLOAT_EQ(veh[0].ins_size[s], 1.0f);
      EXPECT_EQ(veh[0].ins_specs[s], 0);
    }
    EXPECT_EQ(used, c.rows);
    // The selection is kept even though slot 250 is empty after the reset.
    EXPECT_EQ(glo_ins_sel, (std::set<int>{2, 250}));
    EXPECT_EQ(UNDO_undo_count(), 1);
    PANEL_handlekey(0, 'z');
    for (int s = 0; s < ACF_PANEL_INS; ++s) {
      EXPECT_EQ(veh[0].ins_type[s], 4);
      EXPECT_EQ(veh[0].ins_specs[s], 3);
    }
  }
  // The airliner's HUD horizon stands at the HUD's place.
  veh[0].cockpit_type = 1;
  set_default_instruments();
  EXPECT_EQ(veh[0].ins_type[113], HC_HUD_TYPE);
  EXPECT_FLOAT_EQ(veh[0].ins_x[113], 512.0f);
  EXPECT_FLOAT_EQ(veh[0].ins_y[113], 590.0f);
}

TEST_F(PanelEditor, EveryLayoutRowNamesItsTypesArt) {
  // Both layouts lie in one table, one after the other, so a single index runs over the two.
  for (int n = 0; n < HC_LAYOUT_AIRLINER_ROWS + HC_LAYOUT_GENERAL_ROWS; ++n) {
    const hc_layout_row_struct& row = HC_DEFAULT_LAYOUTS[n];
    SCOPED_TRACE(n);
    ASSERT_GE(row.type, 0);
    ASSERT_LT(row.type, INS_TYPE_COUNT);
    std::string file = ins_path[static_cast<size_t>(row.type)];
    // Cuts the folders off at the last ':'. If there is none, npos + 1 wraps to 0 and the whole
    // name stays. The next line drops the extension in the same tolerant way.
    file = file.substr(file.find_last_of(':') + 1);
    file = file.substr(0, file.rfind('.'));
    EXPECT_EQ(file, row.art);
    // On a 1024-high panel every row lies on it.
    EXPECT_GE(row.x, 1.0f);
    EXPECT_LE(row.x, 1023.0f);
    // Layout rows hold y for a 768-high panel, so a 1024-high one adds 256, and a row may have a
    // negative y and still lie on the panel.
    EXPECT_GE(row.y + 256.0f, 1.0f);
    EXPECT_LE(row.y + 256.0f, 1023.0f);
  }
}

// ---- palette ------------------------------------------------------------------------------------

TEST_F(PanelEditor, ThePaletteStaysInTheWindow) {
  const struct {
    float x, y, want_x, want_y;
  } rows[] = {{512, 384, 512, 384},  {-50, -20, 64, 0},    {2000, 2000, 692, 456},
              {64, 456, 64, 456},    {692, 0, 692, 0},     {63.5f, 456.5f, 64, 456}};
  // The position is held to 64..692 across and 0..456 up, limits included. A half pixel outside is
  // pulled back to the limit: 63.5 becomes 64 and 456.5 becomes 456.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.x);
    stg.interface_x = r.x;
    stg.interface_y = r.y;
    PAL_keep_on_screen();
    EXPECT_FLOAT_EQ(stg.interface_x, r.want_x);
    EXPECT_FLOAT_EQ(stg.interface_y, r.want_y);
  }
  stg.interface_x = 512;
  stg.interface_y = 384;
  // With the palette at (512, 384) the bar starts 112 to the left and 256 up, and its far corner
  // (852, 696) still counts as inside. The body starts 64 to the left, which is why x = 64 puts it
  // at the window's edge.
  EXPECT_TRUE(PAL_in_bar(400, 640));
  EXPECT_TRUE(PAL_in_bar(852, 696));
  EXPECT_FALSE(PAL_in_bar(399, 640));
  EXPECT_TRUE(PAL_in_body(448, 384));
  EXPECT_FALSE(PAL_in_body(447, 384));
  EXPECT_FALSE(PAL_in_body(500, 651));
}

class PanelPalette : public PanelEditor {
 protected:
  // Builds a small art tree on disk after the base set-up. The bitmap path is written with ':'
  // between folders while the disk uses '/', so the browser has to translate it. One character per
  // file is enough, as these tests depend on names and not on images.
  void SetUp() override {
    PanelEditor::SetUp();
    app_path = tmp_.path() + "/";
    bmp_path = app_path + "Resources:bitmaps:";
    const std::string cockpit = app_path + "Resources/bitmaps/cockpit/";
    std::filesystem::create_directories(cockpit + "-PANELS-");
    std::filesystem::create_directories(cockpit + "buttons");
    std::filesystem::create_directories(cockpit + "empty");
    TEST_write_file(cockpit + "-PANELS-/Panel_General.png", "x");
    TEST_write_file(cockpit + "buttons/but_inverter.png", "x");
    // The "-1" name stands for a further layer of the same instrument and must not be listed as a
    // second one.
    TEST_write_file(cockpit + "buttons/but_inverter-1.png", "x");
    TEST_write_file(cockpit + "buttons/BUT_AUTOBRAKE.PNG", "x");
    TEST_write_file(cockpit + "buttons/notes.txt", "x");
    TEST_write_file(cockpit + "buttons/unknown_gauge.png", "x");
  }
  std::string folder(const std::string& rel) const {
    return app_path + "Resources/bitmaps/cockpit/" + rel;
  }
  // Copies the first n names from the global list, so n must be the count that the latest
  // PAL_list_folder returned.
  std::vector<std::string> listed(int n) const {
    return std::vector<std::string>(g_file, g_file + n);
  }
  temp_folder_class tmp_;
};

TEST_F(PanelPalette, TheBrowserRootsAtTheCockpitArtAndHidesPanelsAndLayers) {
  PAL_set_paths();
  EXPECT_EQ(ins_ref_path, folder(""));
  EXPECT_EQ(ins_wrk_path, folder(""));
  // Row 7 lies beyond the two folders found, so listing must pull both marks back to the last row,
  // 1.
  ins_list_sel = ins_list_hil = 7;
  int n = PAL_list_folder();
  EXPECT_EQ(listed(n), (std::vector<std::string>{"buttons", "empty"}));
  EXPECT_EQ(ins_list_sel, 1);
  EXPECT_EQ(ins_list_hil, 1);

  // Entering a folder means taking its listed path as the working path; that path already ends in
  // '/'.
  ins_wrk_path = g_path[0];
  EXPECT_EQ(ins_wrk_path, folder("buttons/"));
  n = PAL_list_folder();
  // The text file and the "-1" layer are left out, and the extension is cut in either case. A file
  // that matches no known type is still listed, but its type comes back as 0.
  EXPECT_EQ(listed(n), (std::vector<std::string>{"BUT_AUTOBRAKE", "but_inverter", "unknown_gauge"}));
  EXPECT_EQ(PAL_type_of_path(g_path[0]), 6);
  EXPECT_EQ(PAL_type_of_path(g_path[1]), 93);
  EXPECT_EQ(PAL_type_of_path(g_path[2]), 0);

  PAL_folder_up();
  EXPECT_EQ(ins_wrk_path, folder(""));
  // A second step up from the root stays there, so the browser cannot leave the cockpit art.
  PAL_folder_up();
  EXPECT_EQ(ins_wrk_path, folder(""));

  ins_wrk_path = folder("empty/");
  // With no rows to point at, both marks fall to 0.
  ins_list_sel = ins_list_hil = 2;
  EXPECT_EQ(PAL_list_folder(), 0);
  EXPECT_EQ(ins_list_sel, 0);
  EXPECT_EQ(ins_list_hil, 0);
}

TEST_F(PanelPalette, AClickedInstrumentTakesTheBrowserToItsFile) {
  PAL_set_paths();
  ins_type_glo = 93;
  // Type 93 is but_inverter, second in the sorted list, so the working folder changes and both
  // marks move to row 1.
  PAL_follow_type();
  EXPECT_EQ(ins_wrk_path, folder("buttons/"));
  EXPECT_EQ(ins_list_sel, 1);
  EXPECT_EQ(ins_list_hil, 1);
  // A type whose file is not there leaves the browser where it was.
  ins_wrk_path = folder("");
  ins_list_sel = ins_list_hil = 0;
  // No file in the test tree belongs to this type, so neither folder nor mark may move.
  ins_type_glo = 217;
  PAL_follow_type();
  EXPECT_EQ(ins_wrk_path, folder(""));
  EXPECT_EQ(ins_list_sel, 0);
}

TEST_F(PanelEditor, CreatingFromTheArtPlacesAndDragsANewInstrument) {
  stg.show_editor = 1;
  stg.interface_x = 512;
  stg.interface_y = 384;
  ins_type_glo = 7;  // 100 x 40: the art spans x 422..522, y 497..537
  mnw.mx = 450.0f;
  mnw.my = 510.0f;
  // Slot 0 is taken, so the new instrument must go to slot 1, the first free one.
  place(0, 3, 100, 100);
  PAL_try_create();
  EXPECT_EQ(veh[0].ins_type[1], 7);
  // The instrument is centred on the mouse at (450, 510) and not on the middle of the art at (472,
  // 517). At zoom 1 on a 768-high panel, screen and panel coordinates agree.
  EXPECT_FLOAT_EQ(veh[0].ins_x[1], 450.0f);
  EXPECT_FLOAT_EQ(veh[0].ins_y[1], 510.0f);
  EXPECT_FLOAT_EQ(veh[0].ins_size[1], 1.0f);
  EXPECT_EQ(glo_ins_sel, std::set<int>{1});
  EXPECT_EQ(sel_dragging, 1);
  // The command stays open so that creating and dragging become one step. It has to be completed
  // before undo can take the instrument away again.
  EXPECT_TRUE(UNDO_command_in_progress());
  UNDO_CompleteCommand();
  PANEL_handlekey(0, 'z');
  EXPECT_EQ(veh[0].ins_type[1], -1);

  // Outside the art nothing happens; with every slot taken the alert and no step.
  sel_dragging = 0;
  mnw.mx = 300.0f;
  PAL_try_create();
  EXPECT_EQ(veh[0].ins_type[1], -1);
  for (int s = 0; s < ACF_PANEL_INS; ++s) place(s, 3, 100, 100);
  // The mouse goes back over the art, so the full panel is the reason for the refusal and not a
  // missed click.
  mnw.mx = 450.0f;
  UNDO_PurgeUndo();
  PAL_try_create();
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].lines[0], HC_TOO_MANY_1);
  EXPECT_EQ(alerts()[0].lines[1], HC_TOO_MANY_2);
  EXPECT_FALSE(UNDO_command_in_progress());
  EXPECT_EQ(sel_dragging, 0);
}

}  // namespace
