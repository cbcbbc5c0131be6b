// The data windows' tables and couplings without drawing: where rows stand, what shows when, the
// orderings and derived values the windows keep, the default skids, the door scale and the
// airfoil names and reloads.
#include "apps/hullcraft/data_windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/acf_checks.h"
#include "aircraft/airfoils/airfoils.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

// The list is a function-local static so that the alert display, a lambda that captures nothing,
// can reach it without a fixture pointer. Tests share the one list, so SetUp empties it, and a
// test that provokes several alerts in turn clears it between them.
std::vector<alert_report_struct>& dwt_alerts() {
  static std::vector<alert_report_struct> a;
  return a;
}

// Gives each test a cleared aircraft 0 and an empty alert list. guard_ is a member, so it is built
// before SetUp runs and destroyed after TearDown, which means the clearing in TearDown still
// happens while the guard is alive.
class DataWindows : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void SetUp() override {
    app_program = PROG_HULLCRAFT;
    CON_set_units(con);
    clear_acf(0);
    clear_flt(0);
    mnw.top_win = 0;
    mnw.win_dy = 768.0f;
    dwt_alerts().clear();
    // Stores a copy of each report, so a test can look at its type after the call that raised it
    // has returned.
    MACIBM_set_alert_display([](const alert_report_struct& r) { dwt_alerts().push_back(r); });
  }
  void TearDown() override {
    clear_acf(0);
    clear_flt(0);
  }
};

// Finds the field that edits a given variable by comparing addresses, whether the field holds a
// float or an int pointer. The result points into the vector passed in, so that vector must still
// exist: a temporary list is good only to the end of the full expression. Returns null when no
// field edits the variable.
const hc_field_struct* dwt_find(const std::vector<hc_field_struct>& f, const void* var) {
  for (const hc_field_struct& x : f)
    if (x.f == var || x.i == var) return &x;
  return nullptr;
}

}  // namespace

TEST_F(DataWindows, InstrumentRowsStandInTwoColumns) {
  struct row {
    int i;
    float x, y;
    int dig, dec;
  };
  // The rows step down by 45 from y 670, with rows 0 to 14 at x 52 and the count starting again at
  // the top for row 15 at x 566. Row 14 stands at 670 - 14 * 45 = 40 and row 23, the ninth of its
  // column, at 670 - 8 * 45 = 310.
  const row rows[] = {{0, 52, 670, 4, 0},   {1, 52, 625, 4, 2},  {14, 52, 40, 3, 0},
                      {15, 566, 670, 3, 0}, {16, 566, 625, 3, 2}, {23, 566, 310, 5, 0},
                      {27, 566, 130, 3, 2}, {28, 566, 85, 3, 1}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.i);
    float x = 0, y = 0;
    int d = 0, c = 0;
    instruments_row_place(r.i, &x, &y);
    instruments_row_digits(r.i, &d, &c);
    EXPECT_EQ(x, r.x);
    EXPECT_EQ(y, r.y);
    EXPECT_EQ(d, r.dig);
    EXPECT_EQ(c, r.dec);
  }
}

TEST_F(DataWindows, InstrumentFieldsShowByTheirSwitchesAndLeaveRowsBeyond28) {
  veh_struct& v = veh[0];
  struct row {
    int use, non_lin;
    bool values, halve;
  };
  // The halving value needs both switches: the non-linear switch alone, in the second row, shows
  // nothing. The use switch itself must stay shown in all four cases, or a gauge that is off could
  // not be turned on again.
  const row rows[] = {{0, 0, false, false}, {0, 1, false, false}, {1, 0, true, false},
                      {1, 1, true, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.use * 2 + r.non_lin);
    v.cus_rnd_use[3] = r.use;
    v.cus_non_lin[3] = r.non_lin;
    const std::vector<hc_field_struct> f = instruments_fields(v, 0);
    EXPECT_TRUE(dwt_find(f, &v.cus_rnd_use[3])->shown);
    EXPECT_EQ(dwt_find(f, &v.cus_rnd_lo_val[3])->shown, r.values);
    EXPECT_EQ(dwt_find(f, &v.cus_rnd_label[3])->shown, r.values);
    EXPECT_EQ(dwt_find(f, &v.cus_doub_val[3])->shown, r.halve);
  }
  // Works out each field's array index from its address alone. The gauge arrays are taken to
  // follow one another from cus_rnd_use, each with ACF_CUS_GAUGES entries of 4 bytes, so the
  // remainder by one array's size is the byte offset inside that array. Entry 28 gives 112, below
  // the limit of 116, while entry 29 gives 116 and fails.
  for (int tab = 0; tab < 2; ++tab)
    for (const hc_field_struct& x : instruments_fields(v, tab)) {
      const char* at = static_cast<const char*>(x.f ? static_cast<const void*>(x.f)
                                                     : static_cast<const void*>(x.i));
      // Every field lies in the first 29 entries of its array.
      const char* v0 = reinterpret_cast<const char*>(&v);
      const size_t off = static_cast<size_t>(at - v0);
      const size_t first = offsetof(veh_image_struct, cus_rnd_use);
      // The offsets are unsigned, so a field before cus_rnd_use would wrap to a huge difference in
      // the next check; the test stops here instead.
      ASSERT_GE(off, first);
      EXPECT_LT((off - first) % (ACF_CUS_GAUGES * 4), 29u * 4) << x.name;
    }
}

TEST_F(DataWindows, EngineOrderings) {
  veh_struct& v = veh[0];
  struct rpm_row {
    int on;
    float idle, open, fire, want_open, want_fire;
  };
  // The opening speed is settled first and the firing speed is then held above the result. With
  // idle 2000, open 1500 becomes 2001, and fire 1800 must become 2002; compared with the old 1500
  // it would have stayed too low. A fire speed of 2500 is already above and stays. The last row
  // has the switch off, so its wrong order is left alone.
  const rpm_row rpm[] = {{1, 2000, 1500, 1800, 2001, 2002},
                         {1, 2000, 1500, 2500, 2001, 2500},
                         {1, 1000, 1500, 1800, 1500, 1800},
                         {0, 2000, 1500, 1800, 1500, 1800}};
  for (const rpm_row& r : rpm) {
    SCOPED_TRACE(r.idle + r.fire + r.on);
    v.auto_rpm_EQ = r.on;
    v.auto_omega_idle = r.idle;
    v.auto_omega_open = r.open;
    v.auto_omega_fire = r.fire;
    engines_auto_rpm_order(v);
    EXPECT_EQ(v.auto_omega_open, r.want_open);
    EXPECT_EQ(v.auto_omega_fire, r.want_fire);
  }
  struct green_row {
    float min_g, max_g, red, idle, want_max, want_red;
  };
  // The top of the green arc goes at least 1 above its bottom, then the redline is raised to that
  // top, where equality is enough, and to at least 1 above idle. In the first row 2000 becomes
  // 2501 and the redline follows to 2501; in the third, idle 2500 alone lifts the redline from
  // 2100 to 2501.
  const green_row green[] = {{2500, 2000, 2100, 600, 2501, 2501},
                             {1000, 2000, 2700, 600, 2000, 2700},
                             {1000, 2000, 2100, 2500, 2000, 2501},
                             {1000, 2000, 1900, 600, 2000, 2000}};
  for (const green_row& r : green) {
    SCOPED_TRACE(r.min_g + r.red + r.idle);
    v.RSC_mingreen_ENGN = r.min_g;
    v.RSC_maxgreen_ENGN = r.max_g;
    v.RSC_redline_ENGN = r.red;
    v.RSC_idlespeed_ENGN = r.idle;
    engines_speed_order(v);
    EXPECT_EQ(v.RSC_maxgreen_ENGN, r.want_max);
    EXPECT_EQ(v.RSC_redline_ENGN, r.want_red);
  }
  const float sfc[] = {0.44f, 0.4f, 0.7f, 0.0f, 0.85f, 0.55f, 9.97f, 13.5f, 0.6f};
  for (int t = 0; t < 9; ++t) EXPECT_EQ(engines_type_consumption(t), sfc[t]) << t;
  // Type 9 is one past the table and must give 0 rather than read beyond it. Type 3 also gives 0,
  // so a zero result does not by itself mean an unknown type.
  EXPECT_EQ(engines_type_consumption(9), 0.0f);
  v.engn[2].des_kts_acf = 100.0f;
  // Both cases fit the larger of 400 and 1.1 times des_kts_acf: for 100 the product 110 gives way
  // to 400, and for 500 the product 550 stands.
  EXPECT_EQ(engines_prop_speed_floor(v, 2), 400.0f);
  v.engn[2].des_kts_acf = 500.0f;
  EXPECT_FLOAT_EQ(engines_prop_speed_floor(v, 2), 550.0f);
}

TEST_F(DataWindows, EngineColumnsShowWhatTheThrustPointHas) {
  veh_struct& v = veh[0];
  const int flags[4] = {1, 1, 1, 1};
  struct row {
    const char* what;
    int engines, points, en, engn_type, prop_type;
    bool type_list, consumption, propeller, clutch;
  };
  // In the second row index 1 is a thrust point but not an engine, so its engine type 4 is
  // ignored: the type list goes, yet the propeller and clutch fields stay. The same type on a real
  // engine, in the jet row, hides them although its prop_type is 1. Type 3 loses just the
  // consumption fields, and prop_type 6 just the clutch and gear ratio.
  const row rows[] = {
      {"piston engine", 1, 1, 0, 0, 1, true, true, true, true},
      {"free propeller beyond the engines", 1, 2, 1, 4, 1, false, false, true, true},
      {"electric motor", 1, 1, 0, 3, 1, true, false, true, true},
      {"jet", 1, 1, 0, 4, 1, true, true, false, false},
      {"fan", 1, 1, 0, 0, 6, true, true, true, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    v.num_engines = r.engines;
    v.num_thrustpoints = r.points;
    v.engn[static_cast<size_t>(r.en)].engn_type = r.engn_type;
    v.engn[static_cast<size_t>(r.en)].prop_type = r.prop_type;
    int dir = 0;
    const std::vector<hc_field_struct> f = engines_column(v, r.en, &dir, flags, true);
    const veh_engn_struct& e = v.engn[static_cast<size_t>(r.en)];
    EXPECT_EQ(dwt_find(f, &e.engn_type)->shown, r.type_list);
    EXPECT_EQ(dwt_find(f, &e.SFC_idle)->shown, r.consumption);
    EXPECT_EQ(dwt_find(f, &v.SFC_max[r.en])->shown, r.consumption);
    EXPECT_EQ(dwt_find(f, &e.num_blades)->shown, r.propeller);
    EXPECT_EQ(dwt_find(f, &e.prop_clutch_EQ)->shown, r.clutch);
    EXPECT_EQ(dwt_find(f, &e.prop_gear_rat)->shown, r.clutch);
    EXPECT_TRUE(dwt_find(f, &v.part[static_cast<size_t>(r.en)].part_z)->shown);
    // The chords are edited in inches.
    EXPECT_EQ(dwt_find(f, &v.wing[static_cast<size_t>(r.en)].Croot)->scale, 12.0f);
  }
  // No thrust points: the tab has only the two counts.
  EXPECT_EQ(engines_fields(v, 1).size(), 2u);
}

TEST_F(DataWindows, WingTabsEditTheirParts) {
  struct row {
    int window, tab, en;
  };
  // The three windows number their parts differently. In 607 the parts go up by two per tab from 9
  // to 17, and tab 6 is 19; in 608 the part is 20 plus the tab; in 609 each tab starts a block of
  // eight, so tab 1 begins at 48.
  const row rows[] = {{607, 0, 9},  {607, 3, 15}, {607, 4, 17}, {607, 6, 19},
                      {608, 0, 20}, {608, 19, 39}, {609, 0, 40}, {609, 1, 48}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.window * 100 + r.tab);
    EXPECT_EQ(wings_part(r.window, r.tab), r.en);
  }
}

TEST_F(DataWindows, WingGridFollowsTheSpanAndElements) {
  veh_struct& v = veh[0];
  veh_wing_struct& w = v.wing[11];
  w.els = 10;
  // 0.05 is still too short for a grid and 0.06 is enough, so the two lengths pin the limit from
  // both sides.
  w.semilen_SEG = 0.05f;
  ACF_autoset(0);
  EXPECT_TRUE(wings_grid(v, 607, 11).empty());
  // Geometry stays while the grid goes.
  EXPECT_TRUE(dwt_find(wings_fields(v, 607, 11), &w.semilen_SEG)->shown);
  w.semilen_SEG = 0.06f;
  ACF_autoset(0);
  const std::vector<hc_field_struct> g = wings_grid(v, 607, 11);
  // front() on an empty vector is undefined, so the test has to stop here if the grid is missing.
  ASSERT_FALSE(g.empty());
  EXPECT_EQ(g.front().i, &w.els);
  EXPECT_EQ(g.front().lo, 2.0f);
  EXPECT_EQ(g.front().hi, 10.0f);
  // With ten elements, index 9 is the last one the grid must offer.
  const hc_field_struct* last = dwt_find(g, &w.incidence[9]);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->x, 549.0f);
  EXPECT_EQ(dwt_find(g, &w.inc_trim[9])->y, 30.0f);
  EXPECT_EQ(dwt_find(g, &w.ail1[0])->y, 390.0f);
}

TEST_F(DataWindows, AileronsAndFlapsExcludeEachOther) {
  veh_struct& v = veh[0];
  veh_wing_struct& w = v.wing[9];
  w.ail1[3] = 1;
  // The box toggled fla2 on: the other three go off.
  w.fla2[3] = 1;
  // The pointer tells which of the four switches was clicked, and its value is read after the
  // toggle. The call must therefore come after the new value is stored: a 1 clears the other
  // three, a 0 leaves all four off.
  wings_exclusive(v, 9, 3, &w.fla2[3]);
  EXPECT_EQ(w.fla2[3], 1);
  EXPECT_EQ(w.ail1[3], 0);
  // Toggled off again: all four off.
  w.fla2[3] = 0;
  wings_exclusive(v, 9, 3, &w.fla2[3]);
  EXPECT_EQ(w.ail1[3] + w.ail2[3] + w.fla1[3] + w.fla2[3], 0);
  // Other switches and elements stay.
  w.spo1[3] = 1;
  w.ail2[4] = 1;
  w.fla1[3] = 1;
  wings_exclusive(v, 9, 3, &w.fla1[3]);
  EXPECT_EQ(w.spo1[3], 1);
  EXPECT_EQ(w.ail2[4], 1);
}

TEST_F(DataWindows, PylonsAreShownFromTheFirstPropellerAndBoxedPerThrustPoint) {
  veh_struct& v = veh[0];
  v.part[0].part_x = 3.0f;
  v.part[0].part_y = -1.0f;
  v.part[0].part_z = 7.5f;
  // A pylon's position fields carry part 0's position as their base, while the wing in window 607
  // has a base of 0 although part 0 has been moved.
  const std::vector<hc_field_struct> f = wings_fields(v, 609, 40);
  EXPECT_EQ(dwt_find(f, &v.part[40].part_x)->base, 3.0f);
  EXPECT_EQ(dwt_find(f, &v.part[40].part_y)->base, -1.0f);
  EXPECT_EQ(dwt_find(f, &v.part[40].part_z)->base, 7.5f);
  EXPECT_EQ(dwt_find(wings_fields(v, 607, 9), &v.part[9].part_x)->base, 0.0f);
  v.num_thrustpoints = 0;
  EXPECT_TRUE(wings_grid(v, 609, 40).empty());
  v.num_thrustpoints = 3;
  // Tab 1 of window 609 starts at part 48, so three thrust points give boxes for parts 48, 49 and
  // 50.
  const std::vector<hc_field_struct> g = wings_grid(v, 609, 48);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[2].i, &v.part[50].part_eq);
  EXPECT_EQ(g[2].x, 210.0f);
  EXPECT_TRUE(g[1].label.empty());
}

TEST_F(DataWindows, FlapIncrementsFollowTypeAndChord) {
  veh_struct& v = veh[0];
  struct row {
    int type;
    float r, t, ratio;  // the expected share of the type's factors
  };
  // The share is the mean of the root and tip chord ratios divided by 0.35 and capped at 1. Ratios
  // 0.1 and 0.25 average 0.175, which gives 0.5, so type 0 gets a lift increment of 0.5 * 0.83 =
  // 0.415. Ratios of 0.5 would give 1.43 and are held at 1.
  const row rows[] = {{2, 0.35f, 0.35f, 1.0f}, {2, 0.5f, 0.5f, 1.0f}, {0, 0.1f, 0.25f, 0.5f},
                      {4, 0.175f, 0.175f, 0.5f}, {5, 0.0f, 0.0f, 0.0f}};
  const float factors[6][3] = {{0.83f, 0.14f, -0.25f}, {1.23f, 0.08f, -0.38f},
                               {1.45f, 0.06f, -0.42f}, {1.60f, 0.10f, -0.46f},
                               {1.90f, 0.14f, -0.50f}, {1.00f, 0.14f, -0.29f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.type * 10 + r.r);
    v.fla2_type = r.type;
    v.fla2_cratR = r.r;
    v.fla2_cratT = r.t;
    controls_flap_increments(v, 2);
    EXPECT_NEAR(v.fla2_cl, r.ratio * factors[r.type][0], 1e-5f);
    EXPECT_NEAR(v.fla2_cd, r.ratio * factors[r.type][1], 1e-5f);
    EXPECT_NEAR(v.fla2_cm, r.ratio * factors[r.type][2], 1e-5f);
  }
  // A type outside the table leaves the increments.
  v.fla1_type = 7;
  v.fla1_cl = 0.3f;
  v.fla1_cratR = v.fla1_cratT = 0.4f;
  controls_flap_increments(v, 1);
  EXPECT_EQ(v.fla1_cl, 0.3f);
  v.slat_type = 1;
  controls_slat_picked(v);
  EXPECT_EQ(v.slat_inc, 8.0f);
  v.slat_type = 0;
  controls_slat_picked(v);
  EXPECT_EQ(v.slat_inc, 6.0f);
}

TEST_F(DataWindows, BlownFlapSpeedIsFiniteAndZeroWithoutAreaOrThrust) {
  veh_struct& v = veh[0];
  veh_wing_struct& w = v.wing[9];
  v.part[9].part_eq = 1;
  // Two elements over 10 ft make each one 5 ft long, the span used in the expected value below.
  w.els = 2;
  w.semilen_SEG = 10.0f;
  v.thrust_max = 1000.0f;
  v.num_engines = 2;
  v.blown_flap_throt_red = 0.1f;
  // Nothing flapped: no area.
  EXPECT_EQ(controls_blown_speed(v), 0.0f);
  // An aileron counts only with all controls blown.
  w.ail1[1] = 1;
  EXPECT_EQ(controls_blown_speed(v), 0.0f);
  w.fla1[0] = 1;
  // 5 ft flapped = 1.524 m; area 0.05 L^2; thrust 1000 lb x 2 x 0.1 in newtons.
  const double span = 5.0 * 0.3048, area = 0.05 * span * span, thrust = 200.0 * 4.4482216;
  // Thrust equals air density times area times speed squared, solved for speed and turned from m/s
  // into knots. Here 889.6 N over 1.225 * 0.1161 gives about 79.1 m/s, or 153.7 kt.
  const double want = std::sqrt(thrust / (1.225 * area)) * 1.9438445;
  EXPECT_NEAR(controls_blown_speed(v), want, want * 1e-3);
  v.blow_all_controls = 1;
  // The aileron's element adds another 5 ft, and the spans are summed before squaring: 10 ft gives
  // four times the area and so half the speed. Squaring each element separately would only double
  // the area and divide the speed by the root of 2.
  EXPECT_NEAR(controls_blown_speed(v), want / 2.0, want * 1e-3);
  v.blown_flap_throt_red = 0.0f;
  EXPECT_EQ(controls_blown_speed(v), 0.0f);
  v.blown_flap_throt_red = 0.1f;
  v.num_engines = 0;
  EXPECT_EQ(controls_blown_speed(v), 0.0f);
}

TEST_F(DataWindows, SpeedBrakeAnglesAreHeld) {
  struct row {
    float ret, ext, want_ret, want_ext;
  };
  // The retracted angle is held at or below 0 and the extended angle at or above 0, each on its
  // own; -10 and 60 already obey and pass unchanged.
  const row rows[] = {{5, -5, 0, 0}, {-10, 60, -10, 60}, {0, 0, 0, 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.ret);
    veh_door_struct b{};
    b.ret_ang = r.ret;
    b.ext_ang = r.ext;
    controls_hold_brake(b);
    EXPECT_EQ(b.ret_ang, r.want_ret);
    EXPECT_EQ(b.ext_ang, r.want_ext);
  }
}

TEST_F(DataWindows, DetentsTakeTheirLowerLimitFromTheDetentBefore) {
  veh_struct& v = veh[0];
  v.flap_detents = 0;
  std::vector<hc_field_struct> f = controls_fields(v);
  EXPECT_NE(dwt_find(f, &v.fla1_dn[0]), nullptr);
  EXPECT_EQ(dwt_find(f, &v.fla1_dn[1]), nullptr);
  v.flap_detents = 3;
  // The list is built for the detent count at the time of the call, so it has to be fetched again
  // after flap_detents changes. A count of 3 gives entries 0 to 3, because entry 0 exists even
  // with no detents.
  f = controls_fields(v);
  EXPECT_EQ(dwt_find(f, &v.fla1_dn[0])->lo, -30.0f);
  // The lower limit refers to the address of the entry before, not to a fixed number. Entry 0 has
  // none before it and uses -30 instead.
  EXPECT_EQ(dwt_find(f, &v.fla1_dn[2])->lo_from, &v.fla1_dn[1]);
  EXPECT_EQ(dwt_find(f, &v.slat_dn[3])->lo_from, &v.slat_dn[2]);
  EXPECT_EQ(dwt_find(f, &v.fla2_dn[3])->x, 615.0f + 3 * 38.0f);
  EXPECT_EQ(dwt_find(f, &v.fla1_dn[4]), nullptr);
}

TEST_F(DataWindows, SkidsAreRecognisedAndSetUp) {
  veh_struct& v = veh[0];
  for (int n = 0; n < 4; ++n) v.gear[static_cast<size_t>(n)].gear_type = 1;
  EXPECT_EQ(gear_skid_eq(v), 1);
  // One gear of another type among the first four is enough for the aircraft not to count as
  // having skids.
  v.gear[3].gear_type = 2;
  EXPECT_EQ(gear_skid_eq(v), 0);
  // The result is the index of the last gear in use, not a count: four gears give 3.
  EXPECT_EQ(gear_max_en(v), 3);

  for (int n = 0; n < ACF_GEAR; ++n) {
    veh_gear_struct& g = v.gear[static_cast<size_t>(n)];
    g.gear_type = 3;
    g.gear_z = static_cast<float>(n);
    g.gear_x = 1.0f + static_cast<float>(n);
    v.part[static_cast<size_t>(85 + n)].part_eq = 1;
  }
  v.gear[2].gear_z = 10.0f;  // legs of no length: the skid runs from z 0 to z 10
  // The two radii differ so that the test can tell which gear's tyre each skid was shaped from.
  v.gear[0].tire_radius = 0.5f;
  v.gear[1].tire_radius = 0.25f;
  veh_part_struct& p = v.part[85];
  p.s_dim = 10;
  p.r_dim = 11;
  // A marker at station 9, beyond the last one the skid shape uses, which shows later that x and y
  // are zeroed there while z is not written.
  p.geo_xyz[9][4][2] = 33.0f;
  v.part[86].s_dim = 8;
  v.part[86].r_dim = 11;
  gear_default_skids(v);
  // The first two gears become the skids and the others lose both their type and their part.
  // gear_x must survive for all of them, including those switched off.
  for (int n = 0; n < ACF_GEAR; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(v.gear[static_cast<size_t>(n)].gear_type, n < 2 ? 1 : 0);
    EXPECT_EQ(v.part[static_cast<size_t>(85 + n)].part_eq, n < 2 ? 1 : 0);
    EXPECT_EQ(v.gear[static_cast<size_t>(n)].gear_x, 1.0f + static_cast<float>(n));
  }
  struct station {
    int s;
    float z, rise, rad;
  };
  // rise is the height of the section's centre and rad its radius, so station 1 has its top at
  // 0.30 + 0.5 = 0.8 and its bottom at -0.2. Stations 0 and 7 have no radius and close the ends of
  // the tube; between them the radius is gear 0's tyre radius.
  const station st[] = {{0, -6.0f, 0.48f, 0.0f}, {1, -5.8f, 0.30f, 0.5f}, {4, -4.8f, 0.0f, 0.5f},
                        {5, 5.0f, 0.0f, 0.5f},   {6, 11.8f, 0.0f, 0.5f}, {7, 12.0f, 0.0f, 0.0f}};
  for (const station& s : st) {
    SCOPED_TRACE(s.s);
    // Point 0 is the top, point 5 of 11 the bottom (half way round), point 10 the top again.
    EXPECT_NEAR(p.geo_xyz[s.s][0][2], s.z, 1e-4f);
    EXPECT_NEAR(p.geo_xyz[s.s][0][1], s.rise + s.rad, 1e-4f);
    EXPECT_NEAR(p.geo_xyz[s.s][5][1], s.rise - s.rad, 1e-4f);
    EXPECT_NEAR(p.geo_xyz[s.s][0][0], 0.0f, 1e-5f);
    EXPECT_NEAR(p.geo_xyz[s.s][10][1], s.rise + s.rad, 1e-4f);
  }
  // Beyond station 7 the points close on the axis and keep their z.
  EXPECT_EQ(p.geo_xyz[9][4][0], 0.0f);
  EXPECT_EQ(p.geo_xyz[9][4][1], 0.0f);
  EXPECT_EQ(p.geo_xyz[9][4][2], 33.0f);
  // The second skid takes gear 1's tyre.
  EXPECT_NEAR(v.part[86].geo_xyz[3][0][1], 0.05f + 0.25f, 1e-4f);
}

TEST_F(DataWindows, DoorBoxScaleNeverComesFromASizeBelowOne) {
  struct row {
    float size, scale;
  };
  // The scale is 138 divided by the size, with the size taken as at least 1, so 2 gives 69 and
  // zero or negative sizes give 138. NaN compares false with everything, so a simple "less than 1"
  // test would let it through; it must end at 138 too.
  const row rows[] = {{0.0f, 138.0f},  {0.5f, 138.0f},
                      {-3.0f, 138.0f}, {1.0f, 138.0f},
                      {2.0f, 69.0f},   {std::numeric_limits<float>::quiet_NaN(), 138.0f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.size);
    veh[0].gear_door_size = r.size;
    EXPECT_EQ(gear_door_scale(veh[0]), r.scale);
  }
}

TEST_F(DataWindows, WeightLimitsAndRocketFuel) {
  veh_struct& v = veh[0];
  struct row {
    float cg, fwd, aft, want_fwd, want_aft;
  };
  // The limits are moved to enclose the centre of gravity, which itself stays put: a forward limit
  // of 12 comes back to 10, and an aft limit of 9 goes out to 10.
  const row rows[] = {{10, 12, 14, 10, 14}, {10, 8, 9, 8, 10}, {10, 8, 12, 8, 12}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.fwd + r.aft);
    v.cgZ = r.cg;
    v.cgZ_fwd = r.fwd;
    v.cgZ_aft = r.aft;
    weight_cg_limits(v);
    EXPECT_EQ(v.cgZ_fwd, r.want_fwd);
    EXPECT_EQ(v.cgZ_aft, r.want_aft);
  }
  v.jato_thrust = 1000.0f;
  v.jato_dur = 10.0f;
  v.jato_sfc = 3.6f;
  // The consumption is per hour and the duration in seconds: 1000 * 3.6 * 10 / 3600 = 10.
  EXPECT_FLOAT_EQ(weight_jato_mass(v), 10.0f);
  // Masses stop at 0.1 lb; the rocket fuel is a value of the window, not of the aircraft.
  float m_jato = 0.0f;
  const std::vector<hc_field_struct> f = weight_fields(v, &m_jato);
  EXPECT_EQ(dwt_find(f, &v.m_empty)->lo, 0.1f);
  EXPECT_EQ(dwt_find(f, &v.m_max)->lo, 0.1f);
  EXPECT_NE(dwt_find(f, &m_jato), nullptr);
}

TEST_F(DataWindows, AirfoilRowsAndTheirParts) {
  struct row {
    int tab, b, en;
  };
  // Tab 1 uses the same uneven part numbers as window 607 and has seven rows, 0 to 6. Tabs 2 to 5
  // hold five rows each from part 20, so tab 5 row 4 is 20 + 15 + 4 = 39, and tabs 6 and 7 hold
  // eight each from part 40. A row beyond its tab's count gives -1, which must not be used as an
  // index.
  const row rows[] = {{0, 7, 7},  {1, 0, 9},  {1, 3, 15}, {1, 6, 19}, {2, 0, 20}, {5, 4, 39},
                      {6, 0, 40}, {7, 7, 55}, {1, 7, -1}, {2, 5, -1}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.tab * 10 + r.b);
    EXPECT_EQ(airfoils_part(r.tab, r.b), r.en);
  }
}

TEST_F(DataWindows, AirfoilNamesOfFortyCharactersAreRefused) {
  veh_wing_struct& w = veh[0].wing[9];
  std::strcpy(w.Rafl1, "kept.afl");
  // 39 characters and the terminator fill 40 bytes exactly, making this the longest name accepted.
  const std::string ok(39, 'a');
  EXPECT_EQ(airfoils_take_name(w.Rafl1, ok), 1);
  EXPECT_EQ(std::string(w.Rafl1), ok);
  EXPECT_TRUE(dwt_alerts().empty());
  // One character more is refused outright instead of being cut short: the old name stays and a
  // single warning is raised.
  EXPECT_EQ(airfoils_take_name(w.Rafl1, std::string(40, 'b')), 0);
  EXPECT_EQ(std::string(w.Rafl1), ok);
  ASSERT_EQ(dwt_alerts().size(), 1u);
  EXPECT_EQ(dwt_alerts()[0].type, ALERT_WARN);
  // The field after it is untouched.
  EXPECT_EQ(w.Tafl0[0], '\0');
}

TEST_F(DataWindows, AnUnusableAirfoilLeavesThePartWithItsAirfoil) {
  namespace fs = std::filesystem;
  const temp_folder_class folder;
  const fs::path dir = folder.path();
  fs::create_directories(dir / "airfoils");
  veh_struct& v = veh[0];
  const std::string acf = (dir / "Test.acf").string();
  // The aircraft's path points into the temporary folder, so that its airfoils are looked for in
  // the airfoils folder beside the file.
  std::strcpy(v.path, acf.c_str());
  std::strcpy(v.name, "Test.acf");
  v.part[9].part_eq = 1;

  // A good airfoil, and a copy of it with one lift value far out of range.
  afl_struct& a = v.afl[9];
  a.clM[0][0] = 0.1f;
  a.clB[0][0] = 0.2f;
  a.almin[0][0] = -15.0f;
  a.almax[0][0] = 15.0f;
  a.re_num[0][0] = 1e6f;
  a.t_rat[0] = 0.12f;
  a.mach_div[0] = 0.7f;
  a.Llinrange = 10;
  a.Lpow = 1.5f;
  a.Lstall = 1.6f;
  a.Ldrop1 = 0.2f;
  a.Lpowstl = 1;
  a.Ldrop2 = 0.3f;
  a.Dmin = 0.008f;
  a.DminCL = 0.2f;
  a.Dal10 = 0.02f;
  a.Dpow = 2;
  a.cmal2 = -5;
  a.cmal3 = 5;
  a.cm1 = -0.1f;
  a.cm2 = -0.05f;
  a.cm3 = -0.05f;
  a.cm4 = -0.1f;
  // The lift, drag and moment tables must be generated before the airfoil is written, because the
  // damaged copy is made by changing a value in the written table.
  ASSERT_EQ(gen_cl_cd_cm(&a, 0, 0), 1);
  const std::string good = (dir / "airfoils" / "good.afl").string();
  ASSERT_EQ(IO_afl(AFL_IO_WRITE, &a, 0, 0, good), AFL_VERSION);
  std::ifstream in(good, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  const size_t head = s.find("alpha cl cd cm:");
  ASSERT_NE(head, std::string::npos);
  const size_t line = s.find('\n', head) + 1;
  // Read from the inside out: skip the blanks before alpha, find the blank that ends it, then skip
  // to the first character of cl. This does not depend on column widths.
  const size_t cl_at = s.find_first_not_of(' ', s.find(' ', s.find_first_not_of(' ', line)));
  const size_t cl_end = s.find(' ', cl_at);
  s.replace(cl_at, cl_end - cl_at, "90000000000.0");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the reload opens the file.
  std::ofstream((dir / "airfoils" / "bad.afl").string(), std::ios::binary) << s;

  std::strcpy(v.wing[9].Rafl0, "good.afl");
  // Wiping the airfoil in memory proves that the values checked after the reload came from the
  // file.
  std::memset(static_cast<void*>(&a), 0, sizeof(a));
  EXPECT_EQ(airfoils_reload(9, 0), 1);
  EXPECT_NEAR(a.clB[0][0], 0.2f, 1e-6f);
  // Keeps the good airfoil as the reference for the failures below, where a refused file must not
  // leave a partly filled structure behind.
  const afl_struct loaded = a;

  struct row {
    const char* name;
    bool alert;
  };
  // Both files make the reload return 0, but only the damaged one raises a warning; a missing file
  // is passed over silently.
  const row rows[] = {{"bad.afl", true}, {"missing.afl", false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Without this the warning from bad.afl would still be listed when the missing file is
    // checked.
    dwt_alerts().clear();
    std::strcpy(v.wing[9].Rafl0, r.name);
    EXPECT_EQ(airfoils_reload(9, 0), 0);
    EXPECT_EQ(std::memcmp(&a, &loaded, sizeof(a)), 0);
    EXPECT_EQ(!dwt_alerts().empty(), r.alert);
    for (const alert_report_struct& al : dwt_alerts()) EXPECT_EQ(al.type, ALERT_WARN);
  }
  fs::remove_all(dir);
}
