// The viewpoint window (600) drawn on the test window and clicked as a person would: the last
// digit of every number field moves that field alone by one unit and never past its limits,
// every check box toggles its own switch alone, and choosing another cockpit type loads that
// type's panel background from the generated tree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/window_viewpoint.h"
#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "core/tex_refs.h"
#include "shell/btn_values.h"
#include "shell/ogl_draw.h"
#include "shell/tman.h"
#include "tests/support/gl/hullcraft_windows.h"
#include "tests/support/global_guard_aircraft.h"

namespace {

using vpw_float_fn = float& (*)(veh_struct&);
using vpw_int_fn = int& (*)(veh_struct&);

#define VPW_F(member) [](veh_struct& v) -> float& { return v.member; }
#define VPW_I(member) [](veh_struct& v) -> int& { return v.member; }

// The window's number fields: where each stands, its digits and the values it allows.
struct vpw_digit_row {
  const char* name;
  vpw_float_fn field;
  float x, y;
  int dig, dec;
  float lo, hi;
};

// With two thrust points and retracting gear every limit field is shown, 50 apart from y 590.
const vpw_digit_row kVpwDigits[] = {
    {"Vmca_kts", VPW_F(Vmca_kts), 75, 590, 3, 0, 0, 999},
    {"Vso_kts", VPW_F(Vso_kts), 75, 540, 3, 0, 0, 999},
    {"Vs_kts", VPW_F(Vs_kts), 75, 490, 3, 0, 0, 999},
    {"Vyse_kts", VPW_F(Vyse_kts), 75, 440, 3, 0, 0, 999},
    {"Vfe_kts", VPW_F(Vfe_kts), 75, 390, 3, 0, 0, 999},
    {"Vle_kts", VPW_F(Vle_kts), 75, 340, 3, 0, 0, 999},
    {"Vno_kts", VPW_F(Vno_kts), 75, 290, 3, 0, 0, 999},
    {"Vne_kts", VPW_F(Vne_kts), 75, 240, 3, 0, 0, 999},
    {"Mmo", VPW_F(Mmo), 65, 190, 4, 2, 0, 99.99f},
    {"Gpos", VPW_F(Gpos), 75, 140, 3, 1, 0, 99.9f},
    {"Gneg", VPW_F(Gneg), 75, 90, 3, 1, 0, 99.9f},
    {"stall_warn_aoa", VPW_F(stall_warn_aoa), 75, 40, 3, 1, -99.9f, 99.9f},
    {"pe_xyz[2]", VPW_F(pe_xyz[2]), 260, 545, 4, 1, -999.9f, 999.9f},
    {"pe_xyz[0]", VPW_F(pe_xyz[0]), 260, 495, 4, 1, -999.9f, 999.9f},
    {"pe_xyz[1]", VPW_F(pe_xyz[1]), 260, 445, 4, 1, -999.9f, 999.9f},
    {"lanlite1_xyz[2]", VPW_F(lanlite1_xyz[2]), 320, 545, 4, 1, -999.9f, 999.9f},
    {"lanlite1_xyz[0]", VPW_F(lanlite1_xyz[0]), 320, 495, 4, 1, -999.9f, 999.9f},
    {"lanlite1_xyz[1]", VPW_F(lanlite1_xyz[1]), 320, 445, 4, 1, -999.9f, 999.9f},
    {"lanlite2_xyz[2]", VPW_F(lanlite2_xyz[2]), 380, 545, 4, 1, -999.9f, 999.9f},
    {"lanlite2_xyz[0]", VPW_F(lanlite2_xyz[0]), 380, 495, 4, 1, -999.9f, 999.9f},
    {"lanlite2_xyz[1]", VPW_F(lanlite2_xyz[1]), 380, 445, 4, 1, -999.9f, 999.9f},
    {"taxilite_xyz[2]", VPW_F(taxilite_xyz[2]), 440, 545, 4, 1, -999.9f, 999.9f},
    {"taxilite_xyz[0]", VPW_F(taxilite_xyz[0]), 440, 495, 4, 1, -999.9f, 999.9f},
    {"taxilite_xyz[1]", VPW_F(taxilite_xyz[1]), 440, 445, 4, 1, -999.9f, 999.9f},
    {"fuserb1_xyz[2]", VPW_F(fuserb1_xyz[2]), 500, 545, 4, 1, -999.9f, 999.9f},
    {"fuserb1_xyz[0]", VPW_F(fuserb1_xyz[0]), 500, 495, 4, 1, -999.9f, 999.9f},
    {"fuserb1_xyz[1]", VPW_F(fuserb1_xyz[1]), 500, 445, 4, 1, -999.9f, 999.9f},
    {"fuserb2_xyz[2]", VPW_F(fuserb2_xyz[2]), 560, 545, 4, 1, -999.9f, 999.9f},
    {"fuserb2_xyz[0]", VPW_F(fuserb2_xyz[0]), 560, 495, 4, 1, -999.9f, 999.9f},
    {"fuserb2_xyz[1]", VPW_F(fuserb2_xyz[1]), 560, 445, 4, 1, -999.9f, 999.9f},
    {"taillite_xyz[2]", VPW_F(taillite_xyz[2]), 620, 545, 4, 1, -999.9f, 999.9f},
    {"taillite_xyz[0]", VPW_F(taillite_xyz[0]), 620, 495, 4, 1, -999.9f, 999.9f},
    {"taillite_xyz[1]", VPW_F(taillite_xyz[1]), 620, 445, 4, 1, -999.9f, 999.9f},
    {"refuel_xyz[2]", VPW_F(refuel_xyz[2]), 680, 545, 4, 1, -999.9f, 999.9f},
    {"refuel_xyz[0]", VPW_F(refuel_xyz[0]), 680, 495, 4, 1, -999.9f, 999.9f},
    {"refuel_xyz[1]", VPW_F(refuel_xyz[1]), 680, 445, 4, 1, -999.9f, 999.9f},
    {"cockpit_xyz[2]", VPW_F(cockpit_xyz[2]), 880, 545, 5, 2, -999.99f, 999.99f},
    {"cockpit_xyz[0]", VPW_F(cockpit_xyz[0]), 880, 495, 5, 2, -999.99f, 999.99f},
    {"cockpit_xyz[1]", VPW_F(cockpit_xyz[1]), 880, 445, 5, 2, -999.99f, 999.99f},
    {"big_panel_pix_default", VPW_F(big_panel_pix_default), 900, 345, 3, 0, -999, 999},
    {"yawstring_x", VPW_F(yawstring_x), 320, 395, 3, 0, 0, 999},
    {"yawstring_y", VPW_F(yawstring_y), 320, 345, 3, 0, 0, 999},
    {"HUD_ctr_x", VPW_F(HUD_ctr_x), 500, 395, 3, 0, 0, 999},
    {"HUD_ctr_y[0]", VPW_F(HUD_ctr_y[0]), 500, 345, 3, 0, 0, 999},
    {"HUD_del_x", VPW_F(HUD_del_x), 680, 395, 3, 0, 10, 1024},
    {"HUD_del_y", VPW_F(HUD_del_y), 680, 345, 3, 0, 10, 1024},
    {"HUD_ctr_y[7]", VPW_F(HUD_ctr_y[7]), 300, 295, 3, 0, 0, 999},
    {"HUD_ctr_y[6]", VPW_F(HUD_ctr_y[6]), 350, 295, 3, 0, 0, 999},
    {"HUD_ctr_y[5]", VPW_F(HUD_ctr_y[5]), 400, 295, 3, 0, 0, 999},
    {"HUD_ctr_y[4]", VPW_F(HUD_ctr_y[4]), 500, 295, 3, 0, 0, 999},
    {"HUD_ctr_y[1]", VPW_F(HUD_ctr_y[1]), 600, 295, 3, 0, 0, 999},
    {"HUD_ctr_y[2]", VPW_F(HUD_ctr_y[2]), 650, 295, 3, 0, 0, 999},
    {"HUD_ctr_y[3]", VPW_F(HUD_ctr_y[3]), 700, 295, 3, 0, 0, 999},
    {"lan_lite_power", VPW_F(lan_lite_power), 260, 215, 3, 2, 0, 9.99f},
    {"lan_lite_width", VPW_F(lan_lite_width), 260, 165, 3, 1, -99.9f, 99.9f},
    {"lan_lite_psi_ref", VPW_F(lan_lite_psi_ref), 420, 215, 3, 1, -99.9f, 99.9f},
    {"lan_lite_the_ref", VPW_F(lan_lite_the_ref), 420, 165, 3, 1, -99.9f, 99.9f},
    {"tow_hook_Z", VPW_F(tow_hook_Z), 350, 115, 4, 1, -999.9f, 999.9f},
    {"tow_hook_Y", VPW_F(tow_hook_Y), 350, 65, 4, 1, -999.9f, 999.9f},
    {"win_hook_Z", VPW_F(win_hook_Z), 410, 115, 4, 1, -999.9f, 999.9f},
    {"win_hook_Y", VPW_F(win_hook_Y), 410, 65, 4, 1, -999.9f, 999.9f},
};

// The window's check boxes. A sticky one is set again right after it is drawn.
struct vpw_box_row {
  const char* name;
  vpw_int_fn field;
  float x, y;
  bool sticky;
};

const vpw_box_row kVpwBoxes[] = {
    {"has_lanlite1", VPW_I(has_lanlite1), 340, 590, false},
    {"has_lanlite2", VPW_I(has_lanlite2), 400, 590, false},
    {"has_taxilite", VPW_I(has_taxilite), 460, 590, false},
    {"has_fuserb1", VPW_I(has_fuserb1), 520, 590, false},
    {"has_fuserb2", VPW_I(has_fuserb2), 580, 590, false},
    {"has_taillite", VPW_I(has_taillite), 640, 590, false},
    {"has_refuel", VPW_I(has_refuel), 700, 590, false},
    {"has_navlites", VPW_I(has_navlites), 760, 590, false},
    {"warn1_EQ", VPW_I(warn1_EQ), 700, 230, false},
    {"warn2_EQ", VPW_I(warn2_EQ), 700, 200, false},
    {"is_glossy", VPW_I(is_glossy), 850, 230, false},
    {"beacon_EQ", VPW_I(beacon_EQ), 850, 200, false},
    {"plot_OBJ7_cock_exact_fwd", VPW_I(plot_OBJ7_cock_exact_fwd), 810, 140, false},
    {"plot_OBJ7_cock[0]", VPW_I(plot_OBJ7_cock[0]), 810, 110, false},
    {"plot_outer_acf[0]", VPW_I(plot_outer_acf[0]), 810, 80, false},
    {"plot_inner_acf[0]", VPW_I(plot_inner_acf[0]), 810, 50, false},
    {"plot_OBJ7_cock[1]", VPW_I(plot_OBJ7_cock[1]), 900, 110, false},
    {"plot_outer_acf[1]", VPW_I(plot_outer_acf[1]), 900, 80, false},
    {"plot_inner_acf[1]", VPW_I(plot_inner_acf[1]), 900, 50, false},
    {"plot_OBJ7_cock[2]", VPW_I(plot_OBJ7_cock[2]), 990, 110, false},
    {"plot_outer_acf[2]", VPW_I(plot_outer_acf[2]), 990, 80, true},
    {"plot_inner_acf[2]", VPW_I(plot_inner_acf[2]), 990, 50, false},
};

#undef VPW_F
#undef VPW_I

// The bytes of the edited aircraft.
std::vector<unsigned char> vpw_bytes() {
  std::vector<unsigned char> b(sizeof(veh_struct));
  std::memcpy(b.data(), static_cast<const void*>(&veh[0]), sizeof(veh_struct));
  return b;
}

size_t vpw_offset(const void* field) {
  return static_cast<size_t>(static_cast<const unsigned char*>(field) -
                             reinterpret_cast<const unsigned char*>(&veh[0]));
}

// The offsets at which two images of the aircraft differ, outside [skip_at, skip_at + skip_n).
std::vector<size_t> vpw_other_changes(const std::vector<unsigned char>& a,
                                      const std::vector<unsigned char>& b, size_t skip_at,
                                      size_t skip_n) {
  std::vector<size_t> at;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && (i < skip_at || i >= skip_at + skip_n)) at.push_back(i);
  return at;
}

class ViewpointWindowGl : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void SetUp() override {
    windows_.start();
    // The cockpit types as the list offers them, in the order their panels are kept.
    stl.text[26] = "General-Airliner-Fighter-Glider-Helicopter-Autogyro-General IFR";
    veh_struct& v = veh[0];
    v.num_thrustpoints = 2;
    v.gear_retract = 1;
    // Every number field at a value inside its limits, five of its last digit's units up.
    for (const vpw_digit_row& r : kVpwDigits)
      r.field(v) = r.lo + 5.0f * static_cast<float>(std::pow(10.0, -r.dec));
    v.HUD_ctr_y[8] = v.HUD_ctr_y[0];
    v.plot_outer_acf[2] = 1;
    mnw.top_win = 600;
    mnw.win_dx = 1024.0f;
    mnw.win_dy = 768.0f;
    widgets_.start();
  }
  void TearDown() override {
    widgets_.end();
    OGL_scissors_end();
    windows_.end();
  }
  hc_windows_gl_class windows_;
  hc_quiet_widgets_class widgets_;

  // One frame of the window with the mouse at (x, y), pressed this frame or not.
  static void frame(float x, float y, int clicked) {
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = clicked;
    mnw.now_dragging = clicked;
    mnw.mouse_lifted = 0;
    mnw.mouse_double_clicked = 0;
    VIEWPOINT_update();
    mnw.mouse_clicked = mnw.now_dragging = 0;
  }
  // A click, then a frame with the mouse parked in an empty corner of panel B.
  static void click(float x, float y) {
    frame(x, y, 1);
    frame(1000.0f, 740.0f, 0);
  }
};

TEST_F(ViewpointWindowGl, LastDigitMovesOnlyItsFieldOneUnitWithinItsLimits) {
  veh_struct& v = veh[0];
  frame(1000.0f, 740.0f, 0);  // a frame with no click changes nothing
  for (const vpw_digit_row& r : kVpwDigits) {
    SCOPED_TRACE(r.name);
    float& f = r.field(v);
    const float unit = static_cast<float>(std::pow(10.0, -r.dec));
    const float x = r.x + 10.0f * static_cast<float>(r.dig - 1) + 5.0f;  // the last digit
    const float up = r.y + 8.0f, down = r.y - 5.0f;
    // The HUD's centre for the external views follows the panel views' centre.
    const bool coupled = &f == &v.HUD_ctr_y[0];
    const size_t at = coupled ? vpw_offset(&v.HUD_ctr_y[0]) : vpw_offset(&f);
    const size_t n = coupled ? sizeof(v.HUD_ctr_y) : sizeof(float);

    const float start = f;
    const std::vector<unsigned char> before = vpw_bytes();
    click(x, up);
    EXPECT_NEAR(f, start + unit, 1e-3f * unit);
    EXPECT_TRUE(vpw_other_changes(before, vpw_bytes(), at, n).empty());
    click(x, down);
    EXPECT_NEAR(f, start, 1e-3f * unit);
    if (coupled) {
      EXPECT_EQ(v.HUD_ctr_y[8], v.HUD_ctr_y[0]);
    }

    // At either limit a click past it leaves the field at the limit.
    f = r.hi;
    click(x, up);
    EXPECT_NEAR(f, r.hi, 1e-3f * unit);
    f = r.lo;
    click(x, down);
    EXPECT_NEAR(f, r.lo, 1e-3f * unit);
    f = start;
    frame(1000.0f, 740.0f, 0);
    EXPECT_EQ(vpw_bytes(), before);
  }
}

TEST_F(ViewpointWindowGl, CheckBoxTogglesOnlyItsSwitch) {
  veh_struct& v = veh[0];
  frame(1000.0f, 740.0f, 0);
  for (const vpw_box_row& r : kVpwBoxes) {
    SCOPED_TRACE(r.name);
    int& b = r.field(v);
    const std::vector<unsigned char> before = vpw_bytes();
    const int start = b;
    click(r.x, r.y + 4.0f);
    EXPECT_EQ(b, r.sticky ? 1 : 1 - start);
    EXPECT_TRUE(vpw_other_changes(before, vpw_bytes(), vpw_offset(&b), sizeof(int)).empty());
    click(r.x, r.y + 4.0f);
    EXPECT_EQ(vpw_bytes(), before);
  }
  // The two warnings exclude each other: switching one on clears the other.
  v.warn1_EQ = 1;
  v.warn2_EQ = 0;
  click(700.0f, 204.0f);
  EXPECT_EQ(v.warn2_EQ, 1);
  EXPECT_EQ(v.warn1_EQ, 0);
  click(700.0f, 234.0f);
  EXPECT_EQ(v.warn1_EQ, 1);
  EXPECT_EQ(v.warn2_EQ, 0);
}

TEST_F(ViewpointWindowGl, ChoosingACockpitTypeLoadsItsPanel) {
  veh_struct& v = veh[0];
  v.cockpit_type = 0;
  set_base_panel(0);
  const std::string general = tman.get_path(TEX_REF_EDITOR_PANEL);
  ASSERT_GE(general.size(), 17u);
  EXPECT_EQ(general.substr(general.size() - 17), "Panel_General.png");

  // A click on the list's button opens it; the menu then reports the fighter, item 2.
  frame(600.0f, 118.0f, 1);
  ASSERT_EQ(active_popup_code, BTN_popup_code(590.0f, 115.0f));
  select_popup_code = active_popup_code;
  popup_menu_select = 2;
  frame(1000.0f, 740.0f, 0);
  EXPECT_EQ(v.cockpit_type, 2);
  const std::string fighter = tman.get_path(TEX_REF_EDITOR_PANEL);
  ASSERT_GE(fighter.size(), 17u);
  EXPECT_EQ(fighter.substr(fighter.size() - 17), "Panel_Fighter.png");
  // Without a new choice the next frames load nothing else.
  frame(1000.0f, 740.0f, 0);
  EXPECT_EQ(tman.get_path(TEX_REF_EDITOR_PANEL), fighter);
}

}  // namespace
