// The body editor without a window: smoothing on hand-built sections, the station layout it keeps,
// station and body copies, the strip's scroll, undo of a point drag, and the viewpoint window's
// limits column.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "apps/hullcraft/body_outline.h"
#include "apps/hullcraft/body_smooth.h"
#include "apps/hullcraft/pln_body.h"
#include "apps/hullcraft/stg_struct.h"
#include "apps/hullcraft/undo_snapshots.h"
#include "apps/hullcraft/window_viewpoint.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "shell/program_hooks.h"
#include "shell/undo.h"
#include "tests/apps/hullcraft/hullcraft_fixture.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"

namespace {

class BodyEditor : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void SetUp() override {
    clear_acf(0);
    clear_acf(1);
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    stg.bod_zoom = 1.0f;
    g_body_edit = body_edit_state_struct{};
    g_body_outline = body_outline_state_struct{};
    mnw.top_win = 611;
    HCT_bind_undo();
  }
  void TearDown() override {
    HCT_drop_undo();
  }
};

// Station s of n points on the ellipse at the smoothing's own angles: x = a sin, y = c + b cos.
void ellipse_station(veh_part_struct* p, int s, int n, float a, float b, float c, float z) {
  const int h = n / 2;
  for (int r = 0; r < n; ++r) {
    const float k = static_cast<float>(r < h ? r : r - 1);
    const float ang = 2.0f * std::numbers::pi_v<float> * k / static_cast<float>(n - 2);
    p->geo_xyz[s][r][0] = a * std::sin(ang);
    p->geo_xyz[s][r][1] = c + b * std::cos(ang);
    p->geo_xyz[s][r][2] = z;
  }
}

veh_part_struct ellipse_body(int sdim, int n) {
  veh_part_struct p{};
  p.s_dim = sdim;
  p.r_dim = n;
  p.part_r = 100.0f;
  for (int s = 0; s < sdim; ++s) ellipse_station(&p, s, n, 3.0f, 2.0f, 0.5f, 4.0f * s);
  return p;
}

bool all_finite(const veh_part_struct& p) {
  for (auto& st : p.geo_xyz)
    for (auto& q : st)
      for (float v : q)
        if (!std::isfinite(v)) return false;
  return true;
}

// ---- smoothing ----------------------------------------------------------------------------------

TEST_F(BodyEditor, SectionOnTheEllipseStaysWhenItsWidestPointLiesAtNinetyDegrees) {
  for (int n : {10, 12, 14, 16, 18}) {
    SCOPED_TRACE(n);
    veh_part_struct p = ellipse_body(4, n);
    const veh_part_struct before = p;
    smoothit_main(&p, 0);
    const bool quarter = (n - 2) % 4 == 0;  // point (n-2)/4 at 90 degrees
    float max_dx = 0.0f;
    for (int r = 0; r < n; ++r) {
      EXPECT_NEAR(p.geo_xyz[2][r][1], before.geo_xyz[2][r][1], 1e-4f);
      EXPECT_NEAR(p.geo_xyz[2][r][2], before.geo_xyz[2][r][2], 1e-4f);
      max_dx = std::max(max_dx, std::fabs(p.geo_xyz[2][r][0] - before.geo_xyz[2][r][0]));
      // Never wider than before.
      EXPECT_LE(std::fabs(p.geo_xyz[2][r][0]), std::fabs(before.geo_xyz[2][r][0]) + 1e-4f);
    }
    if (quarter)
      EXPECT_LT(max_dx, 1e-4f);
    else
      EXPECT_GT(max_dx, 1e-3f);  // narrows a little
  }
}

TEST_F(BodyEditor, AllLockedBodyIsUnchangedButTheCommandIsRecorded) {
  veh_part_struct& p = veh[0].part[56];
  p = ellipse_body(5, 10);
  p.geo_xyz[2][1][0] = 7.0f;  // far off the ellipse
  std::memset(p.locked, 1, sizeof(p.locked));
  const veh_part_struct before = p;
  smoothit_main(&p, 1);
  EXPECT_EQ(std::memcmp(p.geo_xyz, before.geo_xyz, sizeof(p.geo_xyz)), 0);
  EXPECT_EQ(UNDO_undo_count(), 1);
  EXPECT_EQ(UNDO_next_undo_name(), "Smooth part.");
}

TEST_F(BodyEditor, SmoothingTwiceMovesFurtherAndEachRunUndoesExactly) {
  veh_part_struct& p = veh[0].part[56];
  p = ellipse_body(5, 10);
  p.geo_xyz[2][1][0] = 2.5f;  // the target at 45 degrees is 3 sin 45 = 2.1213
  const veh_part_struct start = p;
  smoothit_main(&p, 0);
  const veh_part_struct once = p;
  smoothit_main(&p, 0);
  const float target = 3.0f * std::sin(std::numbers::pi_v<float> / 4.0f);
  EXPECT_LT(std::fabs(once.geo_xyz[2][1][0] - target), std::fabs(start.geo_xyz[2][1][0] - target));
  EXPECT_LT(std::fabs(p.geo_xyz[2][1][0] - target), std::fabs(once.geo_xyz[2][1][0] - target));
  UNDO_Undo();
  EXPECT_EQ(std::memcmp(p.geo_xyz, once.geo_xyz, sizeof(p.geo_xyz)), 0);
  UNDO_Undo();
  EXPECT_EQ(std::memcmp(p.geo_xyz, start.geo_xyz, sizeof(p.geo_xyz)), 0);
}

TEST_F(BodyEditor, FullVariantRestoresTheAverageRadiusTheBasicOneNeedNot) {
  // Square sections: the ellipse pull shrinks them.
  auto square = [] {
    veh_part_struct p = ellipse_body(5, 10);
    for (int s = 0; s < 5; ++s)
      for (int r = 0; r < 10; ++r) {
        float* q = p.geo_xyz[s][r];
        q[0] = q[0] > 0.01f ? 3.0f : q[0] < -0.01f ? -3.0f : 0.0f;
      }
    return p;
  };
  veh_part_struct basic = square(), full = square();
  const float r0 = smoothit_ret_ave_rad(basic);
  smoothit_main(&basic, 0);
  smoothit_main(&full, 1);
  EXPECT_GT(std::fabs(smoothit_ret_ave_rad(basic) - r0), 1e-3f);
  EXPECT_NEAR(smoothit_ret_ave_rad(full), r0, 1e-3f * r0);
}

TEST_F(BodyEditor, SmallAndDegenerateBodiesStayFinite) {
  const struct {
    const char* name;
    int sdim, rdim;
    float fill;  // every coordinate
  } cases[] = {
      {"no stations", 0, 10, 1.0f},   {"one station", 1, 10, 1.0f},
      {"two stations", 2, 10, 1.0f},  {"three points", 3, 3, 1.0f},
      {"all on the axis", 3, 10, 0.0f}, {"all one point", 20, 18, 2.0f},
      {"counts beyond arrays", 25, 30, 1.0f}, {"negative counts", -3, -4, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    veh_part_struct p{};
    p.s_dim = c.sdim;
    p.r_dim = c.rdim;
    p.part_r = 10.0f;
    for (auto& st : p.geo_xyz)
      for (auto& q : st) q[0] = q[1] = q[2] = c.fill;
    smoothit_main(&p, 1);
    smoothit_main(&p, 0);
    EXPECT_TRUE(all_finite(p));
  }
}

TEST_F(BodyEditor, MenuSmoothsOnlyTheBodiesTheOpenWindowAllows) {
  for (int en = 77; en <= 84; ++en) veh[0].part[en] = ellipse_body(4, 10), veh[0].part[en].geo_xyz[1][1][0] = 2.9f;
  auto moved = [](int en) { return veh[0].part[en].geo_xyz[1][1][0] != 2.9f; };
  mnw.top_win = 612;
  ASSERT_TRUE(HC_smooth_command(1501));
  for (int en = 77; en <= 84; ++en) EXPECT_FALSE(moved(en)) << en;
  mnw.top_win = 613;
  stg.naceW_tab = 2;
  HC_smooth_command(1507);
  for (int en = 77; en <= 84; ++en) EXPECT_EQ(moved(en), en == 79) << en;
  mnw.top_win = 0;
  HC_smooth_command(1501);
  for (int en = 77; en <= 84; ++en) EXPECT_TRUE(moved(en)) << en;
  EXPECT_FALSE(HC_smooth_command(1505));
  EXPECT_FALSE(HC_smooth_command(1499));
}

// With no window open a smoothing command reaches all eight nacelles: one undo step puts every
// node of every body back, the fuselage it did not touch included.
TEST_F(BodyEditor, OneUndoOfSmoothingWithNoWindowRestoresEveryNacelle) {
  for (int en = 77; en <= 84; ++en) {
    veh[0].part[en] = ellipse_body(4, 10);
    veh[0].part[en].geo_xyz[1][1][0] = 2.5f + 0.05f * static_cast<float>(en - 77);
    veh[0].part[en].locked[2][3] = 1;
  }
  veh[0].part[56] = ellipse_body(5, 12);
  veh[0].part[56].geo_xyz[2][2][0] = 2.0f;
  std::vector<veh_part_struct> before(veh[0].part.begin(), veh[0].part.end());
  mnw.top_win = 0;
  ASSERT_TRUE(HC_smooth_command(1507));
  EXPECT_EQ(UNDO_undo_count(), 1);
  EXPECT_EQ(UNDO_next_undo_name(), "Smooth part.");
  for (int en = 77; en <= 84; ++en)
    EXPECT_NE(std::memcmp(veh[0].part[en].geo_xyz, before[en].geo_xyz, sizeof(before[en].geo_xyz)),
              0)
        << "nacelle " << en << " not smoothed";
  UNDO_Undo();
  EXPECT_EQ(UNDO_undo_count(), 0);
  for (int en = 56; en <= 94; ++en) {
    SCOPED_TRACE(en);
    const veh_part_struct& p = veh[0].part[en];
    EXPECT_EQ(std::memcmp(p.geo_xyz, before[en].geo_xyz, sizeof(p.geo_xyz)), 0);
    EXPECT_EQ(std::memcmp(p.locked, before[en].locked, sizeof(p.locked)), 0);
  }
  // Redone, the nacelles are smoothed again exactly as the command left them.
  UNDO_Redo();
  for (int en = 77; en <= 84; ++en)
    EXPECT_NE(std::memcmp(veh[0].part[en].geo_xyz, before[en].geo_xyz, sizeof(before[en].geo_xyz)),
              0)
        << en;
}

// ---- station layout and edits -------------------------------------------------------------------

TEST_F(BodyEditor, StripScrollsOnlyPastTwelveStations) {
  const struct {
    int s_os, sdim, arrow, want;
  } cases[] = {{0, 12, 1, 0}, {3, 12, 0, 0}, {0, 20, 1, 1}, {8, 20, 1, 8},
               {0, 20, -1, 0}, {5, 13, 0, 1}, {7, 20, -1, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s_os << " " << c.sdim << " " << c.arrow);
    EXPECT_EQ(body_strip_scroll(c.s_os, c.sdim, c.arrow), c.want);
  }
  EXPECT_EQ(body_column_x(0), 37);
  EXPECT_EQ(body_column_x(11), 917);
  veh_part_struct p{};
  p.part_r = 7.0f;
  EXPECT_FLOAT_EQ(body_station_scale(p, 2.0f), 20.0f);  // 70 / 7 x 2
}

TEST_F(BodyEditor, OddPointCountMirrorsAroundTheHeldMiddlePoint) {
  veh_part_struct p{};
  p.s_dim = 3;
  p.r_dim = 11;
  p.part_r = 5.0f;
  for (int r = 0; r < 11; ++r) {
    p.geo_xyz[1][r][0] = 1.0f + r;
    p.geo_xyz[1][r][1] = 2.0f - r * 0.5f;
    p.geo_xyz[1][r][2] = 6.0f;
  }
  p.locked[1][2] = 1;
  body_mirror_station(&p, 1);
  body_bounds(&p);
  // Points 6..10 take the mirrors of 4..0 as they were (x 5..1), then 0 and 4 go onto the
  // centre line; point 5 (x 6) counts as mirror half and is held at 0.
  const float want_x[11] = {0, 2, 3, 4, 0, 0, -5, -4, -3, -2, -1};
  for (int r = 0; r < 11; ++r) {
    SCOPED_TRACE(r);
    EXPECT_FLOAT_EQ(p.geo_xyz[1][r][0], want_x[r]);
  }
  EXPECT_FLOAT_EQ(p.geo_xyz[1][8][1], p.geo_xyz[1][2][1]);
  EXPECT_EQ(p.locked[1][8], 1);
  EXPECT_LE(p.geo_xyz[1][5][0], 0.0f);
}

TEST_F(BodyEditor, DragPicksNearestSwapsTopAndBottomAndCollapsesEndStations) {
  veh_part_struct p = ellipse_body(4, 10);  // editable half: points 0..4
  // Near point 2 (3, 0.5): picked and moved.
  body_station_drag(&p, 1, 2.8f, 0.6f, true, false);
  EXPECT_EQ(g_body_edit.r_use[1], 2);
  EXPECT_FLOAT_EQ(p.geo_xyz[1][2][0], 2.8f);
  // The top dragged below the bottom (-1.5): the two heights swap.
  body_station_drag(&p, 1, 0.0f, 2.5f, true, false);
  ASSERT_EQ(g_body_edit.r_use[1], 0);
  body_station_drag(&p, 1, 0.0f, -3.0f, false, false);
  EXPECT_FLOAT_EQ(p.geo_xyz[1][0][1], -1.5f);
  EXPECT_FLOAT_EQ(p.geo_xyz[1][4][1], -3.0f);
  // First and last station: every editable point to (0, mouse height).
  for (int s : {0, 3}) {
    body_station_drag(&p, s, 1.0f, 0.25f, true, false);
    for (int r = 0; r < 5; ++r) {
      EXPECT_FLOAT_EQ(p.geo_xyz[s][r][0], 0.0f);
      EXPECT_FLOAT_EQ(p.geo_xyz[s][r][1], 0.25f);
    }
  }
  // A double click locks the picked point.
  body_station_drag(&p, 2, 2.9f, 0.5f, true, true);
  EXPECT_EQ(p.locked[2][2], 1);
}

TEST_F(BodyEditor, StationCopySlideAndPaste) {
  veh_part_struct& p = veh[0].part[56];
  p = ellipse_body(6, 10);  // station s at z 4 s
  p.geo_xyz[1][3][2] = 5.0f;  // mean z of station 1 = 4 + 1/10 = 4.1
  copy_station(&p, 1, 4);     // station 4's mean z is 16
  for (int r = 0; r < 10; ++r) {
    EXPECT_FLOAT_EQ(p.geo_xyz[4][r][0], p.geo_xyz[1][r][0]);
    EXPECT_NEAR(p.geo_xyz[4][r][2], p.geo_xyz[1][r][2] + 11.9f, 1e-5f);
  }
  EXPECT_EQ(UNDO_next_undo_name(), "Copy station");
  // Copying a station onto itself changes nothing.
  const veh_part_struct before = p;
  copy_station(&p, 0, 0);
  EXPECT_EQ(std::memcmp(p.geo_xyz, before.geo_xyz, sizeof(p.geo_xyz)), 0);
  // Station 5 marked, the count lowered to 5: the paste does nothing.
  g_body_edit.copied = 5;
  p.s_dim = 5;
  body_paste_station(&p, 2);
  EXPECT_EQ(std::memcmp(p.geo_xyz, before.geo_xyz, sizeof(p.geo_xyz)), 0);
  // A typed z for point 0 slides the whole station, the others stay.
  const float o_z = p.geo_xyz[2][0][2];
  p.geo_xyz[2][0][2] = o_z + 1.5f;
  body_station_slide(&p, 2, o_z);
  for (int r = 0; r < 10; ++r) EXPECT_FLOAT_EQ(p.geo_xyz[2][r][2], before.geo_xyz[2][r][2] + 1.5f);
  EXPECT_FLOAT_EQ(p.geo_xyz[3][0][2], before.geo_xyz[3][0][2]);
}

TEST_F(BodyEditor, CopyAndImportBringTheWholeRecord) {
  veh[0].part[60] = ellipse_body(5, 12);
  veh[0].part[60].part_z = 12.5f;
  veh[0].part[60].part_eq = 1;
  copy_body(60, &veh[0].part[57]);
  EXPECT_EQ(std::memcmp(&veh[0].part[57], &veh[0].part[60], sizeof(veh_part_struct)), 0);
  veh[1].part[58] = ellipse_body(7, 14);
  veh[1].part[58].part_x = -3.0f;
  veh[1].part[58].part_eq = 0;
  body_take_part_from_slot1(58);
  EXPECT_EQ(veh[0].part[58].s_dim, 7);
  EXPECT_FLOAT_EQ(veh[0].part[58].part_x, -3.0f);
  EXPECT_EQ(veh[0].part[58].part_eq, 0);
  veh[1].part[3].part_x = 9.0f;  // parts 0..7 are never copied
  body_take_part_from_slot1(3);
  EXPECT_NE(veh[0].part[3].part_x, 9.0f);
}

TEST_F(BodyEditor, OnePointDragIsOneUndoStep) {
  veh_part_struct& p = veh[0].part[56];
  p = ellipse_body(5, 10);
  const veh_part_struct before = p;
  UNDO_BeginCommand("Edit point.");
  body_station_drag(&p, 2, 2.0f, 1.0f, true, false);
  body_station_drag(&p, 2, 2.2f, 1.1f, false, false);
  body_mirror_station(&p, 2);
  UNDO_CompleteCommand();
  EXPECT_EQ(UNDO_undo_count(), 1);
  UNDO_Undo();
  EXPECT_EQ(std::memcmp(p.geo_xyz, before.geo_xyz, sizeof(p.geo_xyz)), 0);
  EXPECT_EQ(std::memcmp(p.locked, before.locked, sizeof(p.locked)), 0);
}

TEST_F(BodyEditor, WindowsEditTheirBodies) {
  const struct {
    int win, tab, en;
  } cases[] = {{611, 0, 56}, {612, 4, 61}, {613, 7, 84}, {614, 9, 94}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.win);
    stg.bodyW_tab = stg.naceW_tab = stg.fairW_tab = c.tab;
    int en = -1;
    EXPECT_EQ(BODY_window_part(c.win, &en), &veh[0].part[c.en]);
    EXPECT_EQ(en, c.en);
  }
  stg.wbldW_tab = 2;
  EXPECT_EQ(BODY_window_part(908, nullptr), nullptr);
  stg.wbldW_tab = 3;
  EXPECT_EQ(BODY_window_part(908, nullptr), &veh[0].wpn[24].part);
  EXPECT_EQ(BODY_window_part(600, nullptr), nullptr);
}

// ---- outline views ------------------------------------------------------------------------------

TEST_F(BodyEditor, OutlinePlotsShowTheirShareOfEighteenPoints) {
  const struct {
    int v;
    const char* shown;  // one character per point
  } cases[] = {{1, "111100000000001111"}, {2, "000000000111111111"}, {3, "000011111111110000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    for (int r = 0; r < 18; ++r)
      EXPECT_EQ(body_point_in_plot(1, c.v, 2, r, 5, 18), c.shown[r] == '1') << r;
  }
  // View 2: the front plot the first half of the stations, the back plot the rest, both the middle.
  EXPECT_TRUE(body_point_in_plot(2, 1, 3, 0, 7, 10));
  EXPECT_FALSE(body_point_in_plot(2, 1, 4, 0, 7, 10));
  EXPECT_TRUE(body_point_in_plot(2, 2, 3, 0, 7, 10));
  EXPECT_FALSE(body_point_in_plot(2, 2, 7, 0, 7, 10));
}

TEST_F(BodyEditor, SideDragOfTheTopMirrorMovesBothPointsNeverSideways) {
  veh_part_struct& p = veh[0].part[56];
  p = ellipse_body(5, 18);  // z 0..16, |x|,|y| at most 3 and 2.5
  const body_plot_struct side = body_plot(1, 2);
  // Scale: min(984 / 16, 90 / 3) = 30 px per foot; the side plot's centre height is 340.
  g_body_outline.v_sel = 2;
  g_body_outline.s_sel = 2;
  g_body_outline.r_sel = 17;
  body_outline_drag(1, side, &p, 1.0f, 20.0f + 30.0f * 9.0f, 340.0f + 30.0f * 1.5f, false);
  for (int r : {0, 17}) {
    SCOPED_TRACE(r);
    EXPECT_NEAR(p.geo_xyz[2][r][2], 9.0f, 1e-4f);
    EXPECT_NEAR(p.geo_xyz[2][r][1], 1.5f, 1e-4f);
    EXPECT_NEAR(p.geo_xyz[2][r][0], 0.0f, 1e-6f);
  }
  // A pick from a larger body is refused on this one.
  const veh_part_struct before = p;
  g_body_outline.s_sel = 19;
  body_outline_drag(1, side, &p, 1.0f, 100.0f, 300.0f, false);
  body_reset_station_offsets(&p, -1);
  EXPECT_EQ(std::memcmp(&p, &before, sizeof(p)), 0);
}

TEST_F(BodyEditor, FarClickPicksNearestAndResetFlattensItsStation) {
  veh_part_struct& p = veh[0].part[56];
  p = ellipse_body(5, 10);
  p.geo_xyz[3][2][2] = 13.0f;
  body_outline_pick(1, p, 1.0f, 5000.0f, 5000.0f);  // far right and above: the last station
  EXPECT_EQ(g_body_outline.s_sel, 4);
  g_body_outline.s_sel = 3;
  body_reset_station_offsets(&p, g_body_outline.s_sel);
  for (int r = 0; r < 10; ++r) EXPECT_FLOAT_EQ(p.geo_xyz[3][r][2], 12.0f);
  EXPECT_EQ(UNDO_next_undo_name(), "Reset one station offsets.");
  UNDO_Undo();
  EXPECT_FLOAT_EQ(p.geo_xyz[3][2][2], 13.0f);
}

TEST_F(BodyEditor, BodyOnTheAxisOrAtOneStationKeepsAFiniteScale) {
  veh_part_struct p{};
  p.s_dim = 3;
  p.r_dim = 10;
  const body_extents_struct e = body_outline_extents(p);
  EXPECT_FLOAT_EQ(e.vrt_hi, 1.0f);
  for (int view : {1, 2}) {
    const float scale = body_outline_scale(view, body_plot(view, 1), e, 1.0f);
    EXPECT_TRUE(std::isfinite(scale));
    EXPECT_FLOAT_EQ(scale, body_plot(view, 1).plot_dy);  // the vertical scale
  }
  g_body_outline.v_sel = 1;
  g_body_outline.s_sel = 1;
  g_body_outline.r_sel = 2;
  body_outline_drag(1, body_plot(1, 1), &p, 1.0f, 300.0f, 580.0f, false);
  EXPECT_TRUE(all_finite(p));
  EXPECT_FLOAT_EQ(p.geo_xyz[1][2][2], 0.0f);  // the one z stays
}

// ---- viewpoint window ---------------------------------------------------------------------------

TEST_F(BodyEditor, ViewpointLimitRowsSkipHiddenFields) {
  veh_struct& v = veh[0];
  v.num_thrustpoints = 1;
  v.gear_retract = 0;
  auto rows = viewpoint_limit_rows(v);
  ASSERT_EQ(rows.front().var, &v.Vso_kts);
  EXPECT_FLOAT_EQ(rows[0].y, 590.0f);
  // Vso, Vs, Vfe, then Vno (Vle hidden) one row below Vfe.
  EXPECT_EQ(rows[3].var, &v.Vno_kts);
  EXPECT_FLOAT_EQ(rows[3].y, 440.0f);
  v.num_thrustpoints = 2;
  v.gear_retract = 1;
  rows = viewpoint_limit_rows(v);
  EXPECT_EQ(rows[0].var, &v.Vmca_kts);
  EXPECT_EQ(rows[1].var, &v.Vso_kts);
  EXPECT_FLOAT_EQ(rows[1].y, 540.0f);
  EXPECT_EQ(rows.size(), 12u);
  EXPECT_FLOAT_EQ(rows.back().y, 40.0f);
  for (const auto& r : rows)
    if (r.var == &v.Mmo) EXPECT_FLOAT_EQ(r.x, 65.0f);
}

}  // namespace
