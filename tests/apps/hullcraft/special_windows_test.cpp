// The vectoring, special controls, stability, weapon and texture windows' tables and couplings
// without drawing, and the object export: what each field limits its value to, what shows when,
// the orderings the windows keep, the weapon files and the texture rectangles' drags.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "apps/hullcraft/acf_to_obj.h"
#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/obj_model_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/stl_struct.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/obj_vocab.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

// Fixture for the window tables and the object export. Both work on global records, so SetUp
// empties the aircraft, the flight record, the editor state and the texture window's state, and
// TearDown puts back what was saved. Tests fill veh[0], ask a table function for its field list
// and check that list, without opening a window.
class SpecialWindows : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void SetUp() override {
    app_program = PROG_HULLCRAFT;
    CON_set_units(con);
    clear_acf(0);
    clear_flt(0);
    // The copy has to come before the memset below, or TearDown would put back an emptied record.
    saved_stg_ = stg;
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    // A zoom of 0 spans nothing, and the view's mapping then gives 0 for every position, so the
    // cleared state needs a zoom of 1 before it can be used.
    stg.tex_zoom = 1.0f;
    mnw.top_win = 0;
    // This state outlives a single test, so a drag or choice left by one would otherwise carry
    // into the next.
    HC_tex_state() = hc_tex_state_struct{};
    // GoogleTest builds a new fixture object for each test, so the vector starts empty and entry n
    // holds text n. TearDown relies on that matching index.
    for (int n = 0; n < STL_TEXTS; ++n) saved_texts_.push_back(stl.text[n]);
  }
  // Runs even when an ASSERT has left the test body early, so replaced texts and editor state do
  // not leak into later tests.
  void TearDown() override {
    for (int n = 0; n < STL_TEXTS; ++n) stl.text[n] = saved_texts_[static_cast<size_t>(n)];
    stg = saved_stg_;
    clear_acf(0);
    clear_flt(0);
  }
  stg_struct saved_stg_{};
  std::vector<std::string> saved_texts_;
  temp_folder_class tmp_;
};

// Finds a field by the address of the variable it edits, whether float or int, because several
// fields can share a name. nth counts matches alone: the short circuit leaves it untouched on
// other fields, so nth 1 gives the second match. The result points into the caller's vector and is
// valid only as long as that vector; it is null when nothing matches.
const hc_field_struct* swt_find(const std::vector<hc_field_struct>& f, const void* var,
                                int nth = 0) {
  for (const hc_field_struct& x : f)
    if ((x.f == var || x.i == var) && nth-- == 0) return &x;
  return nullptr;
}

// The value a field's limits leave of `v`.
float swt_held(const hc_field_struct& f, float v) { return v < f.lo ? f.lo : v > f.hi ? f.hi : v; }

// ---- 902, 903 ---------------------------------------------------------------------------------

TEST_F(SpecialWindows, SpecialFieldsHoldTheirRanges) {
  // Each row names a window, a variable in the record, and the place and limits its field must
  // have. The lookup goes by address, so a field bound to the wrong variable fails here even if
  // its name looks right.
  veh_struct& v = veh[0];
  struct row {
    int window;
    const float* var;
    float x, y, lo, hi;
  };
  const row rows[] = {
      {902, &v.vect_rate, 860, 665, 0, 99},
      {902, &v.vect_max_nace, 700, 665, -999.9f, 999.9f},
      {902, &v.cyclic_def_elev, 180, 465, 0, 99.9f},
      {902, &v.puff_LMN[1], 100, 265, 0, 99999999.0f},
      {902, &v.rotor_trim_max_aft, 630, 65, -99.9f, 99.9f},
      {903, &v.ail1_vmax, 670, 565, 1, 9999},
      {903, &v.ail2_vmax, 670, 515, 1, 9999},
      {903, &v.spo1_vmax, 670, 465, 1, 9999},
      {903, &v.spo2_vmax, 670, 415, 1, 9999},
      {903, &v.mass_shift, 905, 665, -99999.9f, 99999.9f},
      {903, &v.jato_sfc, 135, 415, 0, 99.99f},
      {903, &v.chute_area, 350, 115, 0, 99999},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.window);
    const std::vector<hc_field_struct> f = special_fields(v, r.window);
    const hc_field_struct* x = swt_find(f, r.var);
    // Has to be fatal, since the checks below read through the pointer.
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->x, r.x);
    EXPECT_EQ(x->y, r.y);
    EXPECT_FLOAT_EQ(x->lo, r.lo);
    EXPECT_FLOAT_EQ(x->hi, r.hi);
  }
  // The speed limits cannot reach 0: 0 and 12000 come back as 1 and 9999.
  const std::vector<hc_field_struct> f903 = special_fields(v, 903);
  EXPECT_EQ(swt_held(*swt_find(f903, &v.ail1_vmax), 0.0f), 1.0f);
  EXPECT_EQ(swt_held(*swt_find(f903, &v.spo2_vmax), 12000.0f), 9999.0f);
  // The list is a temporary, but it lives to the end of the full expression, so the pointer into
  // it is still good when swt_held reads the limits. 150 is above the limit of 99 and comes back
  // as 99.
  EXPECT_EQ(swt_held(*swt_find(special_fields(v, 902), &v.vect_rate), 150.0f), 99.0f);
  EXPECT_TRUE(special_fields(v, 905).empty());
}

TEST_F(SpecialWindows, CyclicAndDiscTiltExcludeEachOther) {
  veh_struct& v = veh[0];
  // The fields hold addresses inside v, so the one list stays valid while the loop changes the
  // values behind it.
  const std::vector<hc_field_struct> f = special_fields(v, 902);
  // Every field that names one pair resets the other, and no other field does.
  for (const hc_field_struct& x : f) {
    SCOPED_TRACE(x.name);
    // Both pairs are refilled for each field so that a reset by the previous one cannot hide a
    // missing reset. The sums start at 20 for the cyclic pair and 10 for the disc pair; a cyclic
    // field must leave 20 and 0, a disc field 0 and 10, and any other field 20 and 10.
    v.cyclic_def_elev = v.cyclic_def_ailn = 10.0f;
    v.disc_tilt_elev = v.disc_tilt_ailn = 5.0f;
    if (x.tag) special_exclusive(v, x.tag);
    const bool cyclic = x.f == &v.cyclic_def_elev || x.f == &v.cyclic_def_ailn;
    const bool disc = x.f == &v.disc_tilt_elev || x.f == &v.disc_tilt_ailn;
    EXPECT_EQ(v.disc_tilt_elev + v.disc_tilt_ailn, cyclic ? 0.0f : 10.0f);
    EXPECT_EQ(v.cyclic_def_elev + v.cyclic_def_ailn, disc ? 0.0f : 20.0f);
  }
  // The disc tilts come after the cyclic fields, so a reset shows in the same frame.
  const hc_field_struct* cyc = swt_find(f, &v.cyclic_def_ailn);
  // Both pointers lead into the same vector, so comparing them compares the fields' order in the
  // list.
  const hc_field_struct* disc = swt_find(f, &v.disc_tilt_elev);
  EXPECT_LT(cyc, disc);
}

// ---- 905 ----------------------------------------------------------------------------------------

TEST_F(SpecialWindows, HighSpeedThresholdsStayAboveLowSpeedOnes) {
  // The rule is that each high threshold is at least one above its low one. With 300 and 250 the
  // high value is raised to 301 and the low one is left alone.
  veh_struct& v = veh[0];
  struct row {
    float* lo;
    float* hi;
  };
  const row axes[] = {{&v.ASlo_the_V, &v.AShi_the_V},
                      {&v.ASlo_psi_V, &v.AShi_psi_V},
                      {&v.ASlo_phi_V, &v.AShi_phi_V}};
  for (const row& a : axes) {
    *a.lo = 300;
    *a.hi = 250;
  }
  stability_order_thresholds(v);
  for (const row& a : axes) EXPECT_EQ(*a.hi, 301.0f);
  // Already apart: nothing moves; exactly one apart is enough.
  v.ASlo_the_V = 100;
  v.AShi_the_V = 101;
  v.ASlo_psi_V = 100;
  v.AShi_psi_V = 250;
  // A gap of exactly one, 100 and 101, already meets the rule. A version that demanded more than
  // one would move 101 and fail here.
  stability_order_thresholds(v);
  EXPECT_EQ(v.AShi_the_V, 101.0f);
  EXPECT_EQ(v.AShi_psi_V, 250.0f);
}

// Numbers are cut, not rounded: 99.9 gives 99 and 7.9 gives 7. The gains are shown in hundredths
// and cut after the scaling, so 0.0199 becomes 1.99 and then 1, and 0.031 becomes 3.
TEST_F(SpecialWindows, SummaryDropsFractions) {
  veh_struct& v = veh[0];
  // Each text is replaced by its own number in brackets, so the expected lines show which text
  // stands at which place, whatever the real wording is. TearDown restores the texts.
  for (int n : {531, 559, 560, 561, 562, 563, 564, 565, 566, 567, 568, 569, 570, 571})
    stl.text[n] = "<" + std::to_string(n) + ">";
  v.ASlo_the_V = 99.9f;
  v.ASlo_max_thedot = 12.7f;
  v.ASlo_thedot_k = 0.0199f;
  v.AShi_the_V = 300.5f;
  v.AShi_max_alpha = 18.0f;
  v.AShi_alpha_k = 0.25f;
  v.AShi_alphadot_k = 0.5f;
  v.AShi_max_G = 7.9f;
  v.AShi_G_k = 0.031f;
  v.AShi_Gdot_k = 0.0f;
  const std::vector<std::string> s = stability_summary(v);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0], "<531>99 <559>12 <560>1 <561>");
  EXPECT_EQ(s[1], "<562>300 <563>18 <564>25 <565>50 <566>");
  EXPECT_EQ(s[2], "<567>300 <568>7 <569>3 <570>0 <571>");
  // A value a file brought in beyond any whole number still makes a line.
  v.ASlo_the_V = std::numeric_limits<float>::quiet_NaN();
  // Converting NaN or 1e30 straight to an int is undefined in C++, so the summary has to deal with
  // such values before the conversion. NaN is expected as 0: the six characters compared below are
  // the five of the bracketed number and one digit.
  v.AShi_max_G = 1e30f;
  const std::vector<std::string> t = stability_summary(v);
  EXPECT_EQ(t[0].substr(0, 6), "<531>0");
}

TEST_F(SpecialWindows, ModeSwitchSwapsAngleAndRateRows) {
  // In mode 1 the low speed rows edit angles, in mode 0 rates. The rows of the other mode are left
  // out of the list altogether, so the lookup gives null, whereas the autopilot constants stay in
  // their list and are marked as not shown.
  veh_struct& v = veh[0];
  v.ASlo_max_the = 20;
  v.ASlo_max_thedot = 30;
  struct row {
    int mode;
    const float* shown;
    const float* hidden;
  };
  const row rows[] = {{1, &v.ASlo_max_the, &v.ASlo_max_thedot},
                      {1, &v.ASlo_the_k, &v.ASlo_max_thedot},
                      {1, &v.ASlo_phi_k, &v.ASlo_max_phidot},
                      {0, &v.ASlo_max_thedot, &v.ASlo_max_the},
                      {0, &v.ASlo_max_phidot, &v.ASlo_phi_k}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.mode);
    v.lo_speed_is_position = r.mode;
    // The list depends on the mode at the time of the call, so it must be built again after each
    // change of mode.
    const std::vector<hc_field_struct> f = stability_fields(v, 0);
    const hc_field_struct* on = swt_find(f, r.shown);
    ASSERT_NE(on, nullptr);
    EXPECT_TRUE(on->shown);
    EXPECT_EQ(swt_find(f, r.hidden), nullptr);
    // Both modes share the rows' places.
    EXPECT_TRUE(on->y == 565 || on->y == 465);
  }
  // Switching back and forth changes what is listed, not what is stored: the values of the hidden
  // mode survive.
  EXPECT_EQ(v.ASlo_max_the, 20.0f);
  EXPECT_EQ(v.ASlo_max_thedot, 30.0f);
}

TEST_F(SpecialWindows, AutopilotConstantsShowWithTheirBoxAndKeepTheirFloors) {
  veh_struct& v = veh[0];
  v.custom_autopilot = 0;
  std::vector<hc_field_struct> f = stability_fields(v, 1);
  // The box itself comes first, followed by 15 constants. The size check is fatal because the next
  // line indexes the list.
  ASSERT_EQ(f.size(), 16u);
  EXPECT_EQ(f[0].i, &v.custom_autopilot);
  for (size_t k = 1; k < f.size(); ++k) EXPECT_FALSE(f[k].shown) << f[k].name;
  v.custom_autopilot = 1;
  // The shown flags are worked out when the list is built, so ticking the box takes effect only in
  // a new list.
  f = stability_fields(v, 1);
  for (const hc_field_struct& x : f) EXPECT_TRUE(x.shown) << x.name;
  struct floor_row {
    const float* var;
    float lo;
  };
  const floor_row floors[] = {{&v.ott_the_deg_per_kt, 0.01f},
                              {&v.ott_asi_kts_off_for_full_def, 1},
                              {&v.ott_phi_deg_off_for_full_def, 1},
                              {&v.ott_def_dot_off_for_full_def, 1},
                              {&v.ott_the_deg_off_for_full_def, 1},
                              {&v.ott_phi_sec_to_tune, 1},
                              {&v.ott_def_sec_to_tune, 1},
                              {&v.ott_the_sec_to_tune, 1},
                              {&v.ott_asi_ratio, 0}};
  for (const floor_row& r : floors) {
    const hc_field_struct* x = swt_find(f, r.var);
    ASSERT_NE(x, nullptr);
    SCOPED_TRACE(x->name);
    // Passing 0 through the limits gives back the floor: 0.01 for the first row, 1 for most of the
    // others, and 0 itself for ott_asi_ratio, which may be zero.
    EXPECT_FLOAT_EQ(swt_held(*x, 0.0f), r.lo);
  }
}

// ---- 907
// ------------------------------------------------------------------------------------------

TEST_F(SpecialWindows, AttachmentRowsAndTheirWingPartList) {
  veh_struct& v = veh[0];
  // A page holds twelve rows, 45 apart from 550 downwards, so row 11 is at 550 - 11 * 45 = 55.
  // Attachment 12 starts again at the top of page 1.
  EXPECT_EQ(weapons_attach_row_y(0, 0), 550.0f);
  EXPECT_EQ(weapons_attach_row_y(11, 0), 55.0f);
  EXPECT_EQ(weapons_attach_row_y(12, 1), 550.0f);
  EXPECT_EQ(weapons_attach_row_y(23, 1), 55.0f);
  const std::vector<hc_field_struct> row = weapons_attach_fields(v, 17, 1);
  EXPECT_EQ(row[0].f, &v.watt[17].watt_z);
  // Attachment 17 is the sixth row of page 1: 550 - 5 * 45 = 325. All fields of one attachment
  // share that height.
  for (const hc_field_struct& x : row) EXPECT_EQ(x.y, 325.0f) << x.name;
  struct con_row {
    int con;
    bool parts;
  };
  // The part field shows for controls 9 to 13. The rows test both edges of that range, 8 against 9
  // and 13 against 14.
  const con_row cons[] = {{0, false}, {8, false}, {9, true}, {10, true}, {13, true}, {14, false}};
  v.watt[17].watt_prt = 7;
  for (const con_row& c : cons) {
    SCOPED_TRACE(c.con);
    v.watt[17].watt_con = c.con;
    const std::vector<hc_field_struct> f = weapons_attach_fields(v, 17, 1);
    const hc_field_struct* prt = swt_find(f, &v.watt[17].watt_prt);
    ASSERT_NE(prt, nullptr);
    EXPECT_EQ(prt->shown, c.parts);
    // Hiding the part field must not clear it; the 7 stored before the loop has to survive every
    // change of control.
    EXPECT_EQ(v.watt[17].watt_prt, 7);
  }
}

TEST_F(SpecialWindows, ClearKeepsAnglesAndControl) {
  veh_struct& v = veh[0];
  // Attachment n and weapon record n belong together, so clearing attachment 5 also has to empty
  // wpn[5]. The name, the position and the weapon's type go; the angles, the control and the part
  // stay, ready for the next weapon hung there.
  veh_watt_struct& a = v.watt[5];
  std::strcpy(a.watt_name, "Bomb.wpn");
  a.watt_x = 1;
  a.watt_y = 2;
  a.watt_z = 3;
  a.watt_psi = 4;
  a.watt_the = 5;
  a.watt_phi = 6;
  a.watt_con = 10;
  a.watt_prt = 3;
  v.wpn[5].type = 9;
  weapons_attach_clear(v, 5);
  EXPECT_EQ(a.watt_name[0], 0);
  EXPECT_EQ(a.watt_x + a.watt_y + a.watt_z, 0.0f);
  EXPECT_EQ(v.wpn[5].type, 0);
  EXPECT_EQ(a.watt_psi, 4.0f);
  EXPECT_EQ(a.watt_the, 5.0f);
  EXPECT_EQ(a.watt_phi, 6.0f);
  EXPECT_EQ(a.watt_con, 10);
  EXPECT_EQ(a.watt_prt, 3);
}

TEST_F(SpecialWindows, LongNamesAreRefusedAndTheFieldKept) {
  // Has to exist before the first refusal, because the alerts are counted at the end.
  alert_recorder_class alerts;
  char field[40];
  std::strcpy(field, "Old.wpn");
  struct row {
    size_t len;
    bool taken;
  };
  // The field has 40 bytes, one of them for the closing zero, so 39 characters fit and 40 do not.
  // A name that is too long is refused whole, not cut, since a cut name would refer to a different
  // file.
  for (const row& r : {row{39, true}, row{40, false}, row{499, false}}) {
    SCOPED_TRACE(r.len);
    std::strcpy(field, "Old.wpn");
    const std::string name(r.len, 'n');
    EXPECT_EQ(weapons_take_name(field, sizeof(field), name), r.taken ? 1 : 0);
    EXPECT_EQ(std::string(field), r.taken ? name : std::string("Old.wpn"));
  }
  // One alert for each refused length, 40 and 499; the accepted name raises none.
  ASSERT_EQ(alerts.alerts().size(), 2u);
  EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
}

TEST_F(SpecialWindows, AttachmentReadsByNameFromTheWeaponsFolder) {
  std::filesystem::create_directories(tmp_ / "Weapons");
  wpn_path = tmp_ / "Weapons/";
  std::strcpy(veh[0].path, (tmp_ / "Plane.acf").c_str());
  // A weapon in the folder.
  set_base_wepn(HC_WEAPON_SLOT);
  // A type other than the default makes it visible below that the record really came from this
  // file.
  veh[0].wpn[HC_WEAPON_SLOT].type = 9;
  std::string path = tmp_ / "Weapons/Bomb.wpn";
  // A first argument of 1 writes the record to the path; the same call with 0 reads it.
  ASSERT_EQ(IO_wpn(1, 0, HC_WEAPON_SLOT, "Bomb.wpn", &path, 1), 1);
  std::strcpy(veh[0].watt[2].watt_name, "Bomb.wpn");
  EXPECT_EQ(weapons_attach_read(2), 1);
  EXPECT_EQ(veh[0].wpn[2].type, 9);
  // A file of that name elsewhere is not the weapons folder's: no weapon.
  TEST_write_file(tmp_ / "Other.wpn", TEST_read_file(path));
  std::strcpy(veh[0].watt[3].watt_name, "Other.wpn");
  veh[0].wpn[3].type = 4;
  EXPECT_EQ(weapons_attach_read(3), 0);
  EXPECT_EQ(veh[0].wpn[3].type, 0);
}

// ---- 908
// ------------------------------------------------------------------------------------------

TEST_F(SpecialWindows, KindsShowTheirFieldsAndKeepTheOthers) {
  wpn_struct& w = veh[0].wpn[HC_WEAPON_SLOT];
  // Values in fields that only some kinds show. They are checked again after the loop, so a change
  // of kind that cleared hidden fields would be caught.
  w.cgZ = 4.5f;
  w.mis_fin_z[2] = 7.0f;
  w.gun_del_the_deg_max = 12.0f;
  struct row {
    int type;
    bool cg, fins, gun, finned_mass, bodyless_mass;
  };
  const row rows[] = {
      {9, true, true, false, true, false},   {3, false, false, true, false, false},
      {23, false, true, false, false, true}, {1, false, false, false, false, false},
      {22, true, true, false, true, false},  {0, false, false, false, false, false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.type);
    w.type = r.type;
    const std::vector<hc_field_struct> f = weapons_design_fields(w, 0);
    // Looks a field up by name and place, because total_weapon_mass_max appears twice: at 390, 495
    // for kinds such as 9 and at 650, 645 for kind 23.
    auto shown = [&f](const char* name, float x, float y) {
      for (const hc_field_struct& x_ : f)
        if (std::string(x_.name) == name && x_.x == x && x_.y == y) return x_.shown;
      // A field absent from the list is reported as a failure of its own; a plain false would pass
      // for one that is merely hidden.
      ADD_FAILURE() << name;
      return false;
    };
    EXPECT_EQ(shown("cgZ", 610, 645), r.cg);
    EXPECT_EQ(shown("mis_fin_z", 390 + 290, 395), r.fins);
    EXPECT_EQ(shown("gun_del_the_deg_max", 420, 145), r.gun);
    EXPECT_EQ(shown("total_weapon_mass_max", 390, 495), r.finned_mass);
    EXPECT_EQ(shown("total_weapon_mass_max", 650, 645), r.bodyless_mass);
    EXPECT_TRUE(shown("part_z", 400, 645));
    EXPECT_EQ(weapons_design_has_fins(w), r.fins);
  }
  EXPECT_EQ(w.cgZ, 4.5f);
  EXPECT_EQ(w.mis_fin_z[2], 7.0f);
  EXPECT_EQ(w.gun_del_the_deg_max, 12.0f);
}

TEST_F(SpecialWindows, FinMirrorsAndAirfoilChoosers) {
  // The second angle is a copy of the first unless the first rounds to +90, in which case its sign
  // is turned. So 89.6 and 90.4 become -89.6 and -90.4, while 89.4 rounds to 89 and is copied. -90
  // is copied as well.
  wpn_struct& w = veh[0].wpn[HC_WEAPON_SLOT];
  struct row {
    float dihed, mirror;
  };
  for (const row& r : {row{90, -90}, row{89.4f, 89.4f}, row{90.4f, -90.4f}, row{89.6f, -89.6f},
                       row{-90, -90}, row{30, 30}}) {
    SCOPED_TRACE(r.dihed);
    w.mis_fin_dihed[2][0] = r.dihed;
    // A value no row expects, so a call that writes nothing cannot pass.
    w.mis_fin_dihed[2][1] = 1234;
    EXPECT_EQ(weapons_fin_mirror(w, 2), 1);
    EXPECT_FLOAT_EQ(w.mis_fin_dihed[2][1], r.mirror);
  }
  EXPECT_EQ(weapons_fin_mirror(w, 4), 0);
  // Only the dihedral fields carry the mirror's tag, one per fin.
  w.type = 9;
  // Tag 0 means no tag, so the dihedral tags must start above 0; otherwise fin 0 would be skipped
  // and the count would fall short of WPN_FINS. The tag less HC_WPN_TAG_DIHED0 is the fin's index.
  int tagged = 0;
  for (const hc_field_struct& x : weapons_design_fields(w, 0))
    if (x.tag) {
      EXPECT_EQ(x.f, &w.mis_fin_dihed[x.tag - HC_WPN_TAG_DIHED0][0]);
      ++tagged;
    }
  EXPECT_EQ(tagged, WPN_FINS);
  float x = 0, y = 0;
  weapons_airfoil_place(0, &x, &y);
  EXPECT_EQ(x, 413.0f);
  EXPECT_EQ(y, 110.0f);
  // Place 3 is 75 to the right of place 0 and 75 lower in y.
  weapons_airfoil_place(3, &x, &y);
  EXPECT_EQ(x, 488.0f);
  EXPECT_EQ(y, 35.0f);
}

TEST_F(SpecialWindows, NewWeaponAndASavedWeaponReadAndSavedAgainIsTheSameFile) {
  wpn_path = tmp_ / "";
  // The slot and both names are filled first so that weapons_design_new has something to clear.
  set_base_wepn(HC_WEAPON_SLOT);
  std::strcpy(stg.weapn_name, "Old.wpn");
  std::strcpy(stg.weapn_path, "/gone/Old.wpn");
  veh[0].wpn[HC_WEAPON_SLOT].type = 23;
  weapons_design_new();
  EXPECT_EQ(stg.weapn_name[0], 0);
  EXPECT_EQ(stg.weapn_path[0], 0);
  EXPECT_EQ(veh[0].wpn[HC_WEAPON_SLOT].type, 0);

  // A kind-23 weapon with its masses and fins, saved, read and saved again.
  wpn_struct& w = veh[0].wpn[HC_WEAPON_SLOT];
  w.type = 23;
  w.total_weapon_mass_max = 1200;
  w.fuel_warhead_mass_max = 800;
  w.mis_fin_semilen[1] = 1.5f;
  w.mis_fin_dihed[1][0] = 90;
  weapons_fin_mirror(w, 1);
  std::strcpy(w.mis_afl[1], "fin.afl");
  const std::string path = tmp_ / "Store.wpn";
  std::strcpy(stg.weapn_name, "Store.wpn");
  std::strcpy(stg.weapn_path, path.c_str());
  stg.wpn_mod = 1;
  ASSERT_EQ(HC_write_weapon(), 1);
  const std::string first = TEST_read_file(path);
  // Emptied so that everything in the second save must have come from the file. A member the
  // format failed to store would otherwise survive in memory and go unnoticed.
  std::memset(static_cast<void*>(&w), 0, sizeof(w));
  std::string p = path;
  ASSERT_EQ(IO_wpn(0, 0, HC_WEAPON_SLOT, "Store.wpn", &p, 1), 1);
  EXPECT_EQ(w.type, 23);
  EXPECT_EQ(w.mis_fin_dihed[1][1], -90.0f);
  ASSERT_EQ(HC_write_weapon(), 1);
  const std::string second = TEST_read_file(path);
  // Fatal, because the loop below indexes both strings up to the first one's length.
  ASSERT_EQ(second.size(), first.size());
  // Counting to the first difference reports a byte offset on failure instead of dumping two whole
  // files.
  size_t differ = 0;
  while (differ < first.size() && first[differ] == second[differ]) ++differ;
  EXPECT_EQ(differ, first.size()) << "first differing byte";
}

// ---- 910
// ------------------------------------------------------------------------------------------

TEST_F(SpecialWindows, TextureTabsAndTheChosenPiece) {
  struct row {
    int tab, en1, en2, typ, base;
  };
  // Each tab covers the pieces en1 to en2. typ is the kind that textures_rect takes: 0 wings, 1
  // bodies, 2 doors, 3 speed brakes, 4 tires.
  const row rows[] = {{0, 0, 7, 0, 1200},   {1, 8, 19, 0, 1200},  {3, 40, 55, 0, 1200},
                      {4, 56, 56, 1, 1200}, {7, 85, 94, 1, 1200}, {8, 0, 19, 2, 680},
                      {9, 0, 3, 3, 750},    {10, 0, 1, 4, 754}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.tab);
    // Set to -1, which no row expects, so an output left unwritten shows up.
    int en1 = -1, en2 = -1, typ = -1, base = -1;
    textures_tab(r.tab, &en1, &en2, &typ, &base);
    EXPECT_EQ(en1, r.en1);
    EXPECT_EQ(en2, r.en2);
    EXPECT_EQ(typ, r.typ);
    EXPECT_EQ(base, r.base);
  }
  // A piece inside the tab's range is kept; one outside it falls back to the tab's first. Part 8
  // is a left half derived from 9, so the choice moves on to 9, the half that is edited.
  EXPECT_EQ(textures_start_en(1, 8), 9);
  EXPECT_EQ(textures_start_en(1, 3), 9);  // 8 first, then past it
  EXPECT_EQ(textures_start_en(1, 15), 15);
  EXPECT_EQ(textures_start_en(4, 3), 56);
  EXPECT_EQ(textures_start_en(10, 1), 1);
  EXPECT_EQ(textures_start_en(10, 56), 0);
  // Side 1 of a speed brake is its inside; a tire has one rectangle for both sides.
  veh_struct& v = veh[0];
  EXPECT_EQ(textures_rect(v, 3, 2, 1).s1, &v.sbrk[2].inn_s1);
  EXPECT_EQ(textures_rect(v, 2, 19, 0).t2, &v.door[19].out_t2);
  EXPECT_EQ(textures_rect(v, 4, 1, 0).s2, textures_rect(v, 4, 1, 1).s2);
  EXPECT_EQ(textures_rect(v, 1, 56, 1).t1, &v.part[56].bot_t1);
}

// The square view of 675 by 675 keeps its corner at 330, 20 and shrinks on the image's shorter
// side, cut to a whole pixel. For 1024 by 512 the height is 337.5, so y2 is 20 + 337 = 357; for
// 1000 by 3 it is 2.025, so y2 is 22.
TEST_F(SpecialWindows, ViewFitsTheImageAspect) {
  struct row {
    float W, H, x2, y2;
  };
  for (const row& r : {row{1024, 512, 1005, 357}, row{512, 1024, 667, 695},
                       row{256, 256, 1005, 695}, row{1000, 3, 1005, 22}}) {
    SCOPED_TRACE(r.W);
    // Both are read as the limits of the view and overwritten with the fitted ones, so every row
    // must start from the full view.
    float x2 = 1005, y2 = 695;
    textures_fit(r.W, r.H, 330, 20, &x2, &y2);
    EXPECT_EQ(x2, r.x2);
    EXPECT_EQ(y2, r.y2);
  }
}

TEST_F(SpecialWindows, APressPicksTheEdgeOnItsSide) {
  struct row {
    float s1, s2, t1, t2, dx, dy;
    int before, picked;
  };
  // dx and dy run from the rectangle's centre to the press, and the larger of the two chooses the
  // axis. Edges 1 and 2 are s1 and s2, 3 and 4 are t1 and t2. The side counts, not the name: in
  // the second row s1 is the greater, so a press to the left picks s2. Equal distances, as with
  // 20, 20 or 0, 0, keep the edge chosen before.
  const row rows[] = {
      {0.2f, 0.6f, 0.1f, 0.5f, -30, 10, 0, 1}, {0.6f, 0.2f, 0.1f, 0.5f, -30, 10, 0, 2},
      {0.2f, 0.6f, 0.1f, 0.5f, 30, -10, 0, 2}, {0.2f, 0.6f, 0.1f, 0.5f, 5, -20, 0, 3},
      {0.2f, 0.6f, 0.5f, 0.1f, 5, -20, 0, 4},  {0.2f, 0.6f, 0.1f, 0.5f, 5, 20, 0, 4},
      {0.2f, 0.6f, 0.1f, 0.5f, 20, 20, 3, 3},  {0.2f, 0.6f, 0.1f, 0.5f, 0, 0, 2, 2},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.dx);
    EXPECT_EQ(textures_pick_edge(r.s1, r.s2, r.t1, r.t2, r.dx, r.dy, r.before), r.picked);
  }
}

TEST_F(SpecialWindows, DragsMoveTheEdgeInsideTheViewOnly) {
  veh_struct& v = veh[0];
  // The view 330..1005 x 20..695 at zoom 1: s = (x - 330) / 675.
  const float x1 = 330, y1 = 20, x2 = 1005, y2 = 695;
  for (int typ : {0, 1}) {
    SCOPED_TRACE(typ);
    const int part = typ == 0 ? 9 : 56;
    // The struct holds pointers into the aircraft record, so writing through it sets the real
    // texture coordinates, and the drags below change them in place.
    hc_tex_rect_struct r = textures_rect(v, typ, part, 0);
    *r.s1 = 0.2f;
    *r.s2 = 0.6f;
    *r.t1 = 0.2f;
    *r.t2 = 0.6f;
    // Holds the chosen edge between calls. The height of 290 used below is t = 270 / 675 = 0.4,
    // the middle of the rectangle, so the press is purely sideways. The last two numbers passed to
    // textures_drag are the press and the button being held.
    int drag = 0;
    // Press right of the centre (x 600 > 600.0 at s 0.4), more sideways: s2.
    textures_drag(r, typ, x1, y1, x2, y2, 330 + 0.55f * 675, 290, 1, 1, &drag);
    EXPECT_EQ(drag, 2);
    EXPECT_NEAR(*r.s2, 0.55f, 1e-5f);
    // Dragged left past s1: a body stays upright, a wing mirrors.
    textures_drag(r, typ, x1, y1, x2, y2, 330 + 0.1f * 675, 290, 0, 1, &drag);
    // With s1 at 0.2 and the pointer at 0.1, the wing's s2 passes s1 and mirrors the image, while
    // the body's s2 stops at 0.2.
    if (typ == 0) {
      EXPECT_NEAR(*r.s2, 0.1f, 1e-5f);
    } else {
      EXPECT_EQ(*r.s2, *r.s1);
    }
    // The two kinds differ here, 0.1 and 0.2, so the value is saved and compared rather than
    // written out.
    const float held = *r.s2;
    // Outside the view nothing moves; back inside the same edge goes on.
    textures_drag(r, typ, x1, y1, x2, y2, 1100, 290, 0, 1, &drag);
    EXPECT_EQ(*r.s2, held);
    textures_drag(r, typ, x1, y1, x2, y2, 330 + 0.9f * 675, 290, 0, 1, &drag);
    EXPECT_NEAR(*r.s2, 0.9f, 1e-5f);
    // Released: nothing moves.
    textures_drag(r, typ, x1, y1, x2, y2, 330 + 0.3f * 675, 290, 0, 0, &drag);
    EXPECT_NEAR(*r.s2, 0.9f, 1e-5f);
    // Releasing the button leaves the chosen edge as it was; it is the held flag that stops the
    // movement.
    EXPECT_EQ(drag, 2);
  }
  // A view of no width stores no NaN.
  hc_tex_rect_struct r = textures_rect(v, 1, 57, 0);
  // Edge 1 is already chosen and held, so the call goes straight to writing s1. The pointer is on
  // the left edge of a view whose two x values are equal, where a plain division would be 0 / 0.
  int drag = 1;
  textures_drag(r, 1, 330, 20, 330, 695, 330, 100, 0, 1, &drag);
  EXPECT_TRUE(std::isfinite(*r.s1));
}

TEST_F(SpecialWindows, PlanformsInterpolateAndClamp) {
  // z is clamped to its range and then mapped linearly from s1 to s2, which may run downwards: 2.5
  // of 10 from 0.6 to 0.2 gives 0.6 - 0.25 * 0.4 = 0.5. A range of no length gives the middle,
  // 0.4, instead of dividing by zero.
  struct row {
    float z, z_lo, z_hi, s1, s2, s;
  };
  const row rows[] = {{0, 0, 10, 0.2f, 0.6f, 0.2f},  {10, 0, 10, 0.2f, 0.6f, 0.6f},
                      {5, 0, 10, 0.2f, 0.6f, 0.4f},  {15, 0, 10, 0.2f, 0.6f, 0.6f},
                      {-5, 0, 10, 0.2f, 0.6f, 0.2f}, {2.5f, 0, 10, 0.6f, 0.2f, 0.5f},
                      {20, 0, 10, 0.6f, 0.2f, 0.2f}, {3, 3, 3, 0.2f, 0.6f, 0.4f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.z);
    EXPECT_NEAR(textures_planform_s(r.z, r.z_lo, r.z_hi, r.s1, r.s2), r.s, 1e-6f);
  }
}

TEST_F(SpecialWindows, ResetBottomCopiesTheTop) {
  veh_part_struct& p = veh[0].part[57];
  p.top_s1 = 0.1f;
  p.top_s2 = 0.2f;
  p.top_t1 = 0.3f;
  p.top_t2 = 0.4f;
  // All four start at a value that none of the top ones has, so a coordinate left out of the copy
  // shows.
  p.bot_s1 = p.bot_s2 = p.bot_t1 = p.bot_t2 = 0.9f;
  textures_reset_bottom(veh[0], 57);
  EXPECT_EQ(p.bot_s1, 0.1f);
  EXPECT_EQ(p.bot_s2, 0.2f);
  EXPECT_EQ(p.bot_t1, 0.3f);
  EXPECT_EQ(p.bot_t2, 0.4f);
  textures_reset_bottom(veh[0], 200);  // no such part: nothing happens
}

// ---- the object export
// ------------------------------------------------------------------------------

// A part of s stations of r points: point (k, j) at x = j, y = k, z = 10 k (feet), st = (k, j)/100.
void swt_shape(int en, int s, int r) {
  // Each coordinate tells where a point came from: x gives the point and z the station, so the
  // tests can read the writing order off the exported text. s and r must stay within the part's
  // arrays.
  veh_part_struct& p = veh[0].part[static_cast<size_t>(en)];
  p.part_eq = 1;
  p.s_dim = s;
  p.r_dim = r;
  for (int k = 0; k < s; ++k)
    for (int j = 0; j < r; ++j) {
      p.geo_xyz[k][j][0] = static_cast<float>(j);
      p.geo_xyz[k][j][1] = static_cast<float>(k);
      p.geo_xyz[k][j][2] = 10.0f * static_cast<float>(k);
      p.st[k][j][0] = static_cast<float>(k) / 100.0f;
      p.st[k][j][1] = static_cast<float>(j) / 100.0f;
    }
}

// One strip as written: the number of vertices its header announces, the header line itself, and
// the vertex lines found after it. A strip cut short shows as fewer lines than count.
struct swt_strip {
  int count;
  std::string header;
  std::vector<std::string> verts;
};

std::vector<swt_strip> swt_strips(const std::string& text) {
  std::vector<swt_strip> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    const std::string line = text.substr(at, nl - at);
    at = nl + 1;
    // A match at position 0 is a prefix test. The prefix is 10 characters long, so the number
    // starts at 10, and stoi stops at whatever follows the digits.
    if (line.rfind("tri_strip\t", 0) == 0) {
      out.push_back({std::stoi(line.substr(10)), line, {}});
    } else if (!out.empty() && !line.empty() && line != "end" &&
               static_cast<int>(out.back().verts.size()) < out.back().count) {
      // Lines ahead of the first strip are skipped, and a strip takes no more lines than it
      // announced, so surplus vertices are dropped here and not counted.
      out.back().verts.push_back(line);
    }
  }
  return out;
}

TEST_F(SpecialWindows, ExportTextureWordAndItsRefusals) {
  struct row {
    const char* name;
    const char* word;
    bool ok;
  };
  // The extension is removed before the suffix is added, but a name that is nothing except the
  // extension keeps it. A space, tab, comma or line break in the word is refused; the word is
  // still built in those cases, as the refusal is a separate check.
  const row rows[] = {{"Cub.acf", "Cub_paint", true},    {"Cub", "Cub_paint", true},
                      {".acf", ".acf_paint", true},      {"My Plane.acf", "My Plane_paint", false},
                      {"a\tb.acf", "a\tb_paint", false}, {"a,b.acf", "a,b_paint", false},
                      {"ab\n.acf", "ab\n_paint", false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(acf_obj_texture(r.name), r.word);
    EXPECT_EQ(acf_obj_texture_fault(r.word).empty(), r.ok);
  }
  // A refused name writes nothing and says why.
  alert_recorder_class alerts;
  app_path = tmp_ / "";
  std::strcpy(veh[0].name, "My Plane.acf");
  // Gives the export something to write, so the name is the one reason left for the refusal.
  swt_shape(57, 3, 10);
  EXPECT_EQ(acf_to_obj(0), 0);
  EXPECT_FALSE(std::filesystem::exists(tmp_ / "aircraft.obj"));
  ASSERT_EQ(alerts.alerts().size(), 1u);
  EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
}

TEST_F(SpecialWindows, ExportWritesOneStripPerStationPair) {
  std::strcpy(veh[0].name, "Cub.acf");
  swt_shape(57, 8, 10);   // a body
  swt_shape(56, 20, 18);  // the fuselage, written both ways round
  swt_shape(3, 5, 10);    // a propeller: never written
  std::string text, fault;
  ASSERT_TRUE(acf_obj_text(0, &text, &fault)) << fault;
  EXPECT_EQ(text.substr(0, text.find("\ntri_strip")),
            "A\n700\t// file version, leave this alone.\nOBJ\t// indicate this is an object "
            "file. leave this alone.\n\nCub_paint   // texture. this texture is used for the "
            "entire object.\n");
  EXPECT_EQ(text.substr(text.size() - 6), "\nend\n\n");
  const std::vector<swt_strip> s = swt_strips(text);
  // A part of s stations gives s - 1 strips of 2 r vertices. The fuselage has 19 pairs written
  // twice, 38 strips of 36; the body has 7 strips of 20; the propeller adds none. Parts come out
  // in order of number, so 56 precedes 57 although it was shaped later.
  ASSERT_EQ(s.size(), 2u * 19u + 7u);
  for (int k = 0; k < 38; ++k) {
    EXPECT_EQ(s[static_cast<size_t>(k)].count, 36);
    EXPECT_EQ(s[static_cast<size_t>(k)].verts.size(), 36u);
  }
  for (size_t k = 38; k < s.size(); ++k) {
    EXPECT_EQ(s[k].count, 20);
    EXPECT_EQ(s[k].verts.size(), 20u);
  }
  EXPECT_EQ(s[3].header.substr(s[3].header.size() - 10), " station 3");
  // The fuselage's first pass takes station 1 before 0, its second 0 before 1; feet become
  // metres and the location is added: station 1, point 0 at (0, 1, 10) ft, located at z = 2 ft.
  veh[0].part[56].part_z = 2.0f;
  ASSERT_TRUE(acf_obj_text(0, &text, &fault));
  const std::vector<swt_strip> t = swt_strips(text);
  char want[128];
  // Station 1 lies at 10 ft and the part at 2 ft, so z is 12 ft, printed as 3.66 metres. The
  // texture pair is 0.01 and 0, from station 1 and point 0.
  std::snprintf(want, sizeof(want), "%6.2f %6.2f %6.2f %6.4f %6.4f", 0.0, 1.0 * con.fttomtrs,
                12.0 * con.fttomtrs, 0.01, 0.0);
  EXPECT_EQ(t[0].verts[0], want);
  // Strip 19 is the first of the second pass, after the 19 of the first. The same point stands
  // second here because that pass takes station 0 first.
  EXPECT_EQ(t[19].verts[1], want);
}

TEST_F(SpecialWindows, WingSidesWriteTheirPairsInOpposedOrders) {
  std::strcpy(veh[0].name, "W.acf");
  swt_shape(9, 2, 10);
  swt_shape(18, 2, 10);
  // The sign of lat_sign decides the order of each station pair. Mirroring a surface reverses the
  // winding of its triangles, and taking the pair the other way round turns it back.
  veh[0].wing[9].lat_sign = 1.0f;    // right
  veh[0].wing[18].lat_sign = -1.0f;  // left
  // If this were added, the first z below would be 15.24 metres instead of 0.
  veh[0].part[9].part_z = 50.0f;     // a wing's location is not added
  std::string text, fault;
  ASSERT_TRUE(acf_obj_text(0, &text, &fault));
  const std::vector<swt_strip> s = swt_strips(text);
  ASSERT_EQ(s.size(), 2u);
  // Station 0 lies at z 0, station 1 at z 10 ft.
  auto z_of = [](const std::string& v) { return std::stof(v.substr(14, 6)); };
  EXPECT_EQ(z_of(s[0].verts[0]), 0.0f);  // right: s, s + 1
  // Two decimals round by up to 0.005, so 3.048 is written as 3.05 and the tolerance is just above
  // that.
  EXPECT_NEAR(z_of(s[0].verts[1]), 10.0f * con.fttomtrs, 0.006f);
  EXPECT_NEAR(z_of(s[1].verts[0]), 10.0f * con.fttomtrs, 0.006f);  // left: s + 1, s
  EXPECT_EQ(z_of(s[1].verts[1]), 0.0f);
}

TEST_F(SpecialWindows, TheObjectReaderTakesTheExport) {
  std::strcpy(veh[0].name, "Cub.acf");
  swt_shape(56, 6, 12);
  swt_shape(60, 4, 10);
  swt_shape(11, 3, 10);
  app_path = tmp_ / "";
  ASSERT_EQ(acf_to_obj(0), 1);
  const std::string bytes = TEST_read_file(tmp_ / "aircraft.obj");
  std::string word;
  const int M = OBJ_read_bytes(bytes.data(), bytes.size(), "aircraft.obj", 1.0f, &word);
  // The result is an index into vec_mod, so a negative one must stop the test before it is used.
  ASSERT_GE(M, 0);
  EXPECT_EQ(word, "Cub_paint");
  size_t verts = 0, strips = 0;
  for (const vec_act_struct& a : vec_mod[static_cast<size_t>(M)].vec_lod[0].vec_act) {
    verts += a.act == OBJ_ACT_TEX_VRT;
    strips += a.act == OBJ_ACT_TRI_STRIP;
  }
  // 15 strips in all: ten for the fuselage's two passes over 5 pairs, three for the body and two
  // for the wing. The vertices are 240 + 60 + 40 = 340.
  EXPECT_EQ(strips, 2u * 5u + 3u + 2u);
  EXPECT_EQ(verts, 2u * 5u * 24u + 3u * 20u + 2u * 20u);
  // A point that is not a number refuses the export and keeps the file there.
  veh[0].part[60].geo_xyz[1][2][0] = std::numeric_limits<float>::quiet_NaN();
  alert_recorder_class alerts;
  EXPECT_EQ(acf_to_obj(0), 0);
  // The old bytes can survive only if the text is built and checked before the file is opened for
  // writing; opening it first would leave it emptied after a refusal.
  EXPECT_EQ(TEST_read_file(tmp_ / "aircraft.obj"), bytes);
  EXPECT_EQ(alerts.alerts().size(), 1u);
}

}  // namespace

namespace {

TEST_F(SpecialWindows, TheSimulatorLoadsTheDesignedWeaponAtItsAttachment) {
  // Records from the start, since the last line turns every alert raised along the way into a
  // failure.
  alert_recorder_class alerts;
  app_path = tmp_ / "";
  std::filesystem::create_directories(tmp_ / "Weapons");
  wpn_path = tmp_ / "Weapons/";
  // Designed in slot 24: a finned weapon with its centre of gravity 2 ft aft, saved by name.
  set_base_wepn(HC_WEAPON_SLOT);
  wpn_struct& w = veh[0].wpn[HC_WEAPON_SLOT];
  w.type = 9;
  w.cgZ = 2.0f;
  w.total_weapon_mass_max = 1000.0f;
  std::strcpy(stg.weapn_name, "Dart.wpn");
  // With no path the weapon is saved by name into the weapons folder, which is where the
  // attachment looks for it later.
  stg.weapn_path[0] = 0;
  ASSERT_EQ(HC_write_weapon(), 1);
  ASSERT_TRUE(std::filesystem::exists(tmp_ / "Weapons/Dart.wpn"));
  // Hung on attachment 0 and the aircraft saved.
  std::strcpy(veh[0].name, "Plane.acf");
  std::strcpy(veh[0].path, (tmp_ / "Plane.acf").c_str());
  std::strcpy(veh[0].watt[0].watt_name, "Dart.wpn");
  veh[0].watt[0].watt_z = 3.0f;
  ASSERT_EQ(weapons_attach_read(0), 1);
  ASSERT_NE(write_acf(0), 0);

  // The simulator: the aircraft read, then its weapons loaded by name and made metric.
  app_program = PROG_AVIORNA;
  // Empties the weapon records too, so what is checked below can only come from the files. It also
  // clears the path, which is why that is set again before reading.
  clear_acf(0);
  std::strcpy(veh[0].path, (tmp_ / "Plane.acf").c_str());
  ASSERT_EQ(IO_acf(0, 0, 0), 1);
  ASSERT_STREQ(veh[0].watt[0].watt_name, "Dart.wpn");
  // The attachment's place comes back exactly as saved; the weapon record is what gets converted,
  // when it is loaded below.
  EXPECT_EQ(veh[0].watt[0].watt_z, 3.0f);
  std::string path;
  ASSERT_EQ(load_weapon(0, 0, veh[0].watt[0].watt_name, &path, 0), 1);
  EXPECT_EQ(veh[0].wpn[0].type, 9);
  // The file keeps the editor's feet and pounds, and loading converts them: 2 ft becomes 0.6096 m
  // and 1000 lb becomes 453.59 kg.
  EXPECT_NEAR(veh[0].wpn[0].cgZ, 2.0f * 0.3048f, 1e-4f);
  EXPECT_NEAR(veh[0].wpn[0].total_weapon_mass_max, 1000.0f * 0.45359f, 0.01f);
  for (const alert_report_struct& a : alerts.alerts()) ADD_FAILURE() << a.lines[0];
}

}  // namespace
