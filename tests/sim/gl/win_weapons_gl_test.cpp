// The weapons tab of the weight window: loading a weapon file by name in the aircraft's folder
// (units converted, geometry rebuilt with textures), removing and loading again, a fired weapon
// left out of the mass, the chooser's cancel and its refusal of a name the point cannot hold, and
// the turning preview.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/stl_struct.h"
#include "platform/random.h"
#include "shell/btn_values.h"
#include "shell/ogl_draw.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"
#include "tests/aircraft/geometry_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"

namespace win_weapons_gl_test {

struct browser_struct {
  bool choose = false;
  std::string file;
  int calls = 0;
};
browser_struct g_browser;
int test_browser(int, int, std::string* file, std::string* path) {
  ++g_browser.calls;
  if (!g_browser.choose) return 0;
  *file = g_browser.file;
  *path = "/elsewhere/" + g_browser.file;
  return 1;
}

class WinWeaponsGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ = std::make_unique<saved_struct>(saved_struct{veh[0], flt[0], stg, stl, con,
                                                         wgt_preview});
    clear_acf(0);
    clear_flt(0);
    CON_set_units(con);
    wgt_preview = wgt_preview_struct{};
    stg.wgtW_tab = 1;
    mnw.top_win = 6;
    mnw.win_x = 0.0f, mnw.win_y = 59.0f, mnw.win_dx = 1024.0f, mnw.win_dy = 650.0f;
    mnw.menu_up = -1;
    mnw.entry_field = -1;
    mnw.real_time = 100.0f;
    mnw.prd_UI = 0.05f;
    stl.text[TXT_WGT_REMOVE] = "Remove";
    stl.text[TXT_WGT_LOAD] = "Load";
    stl.text[TXT_WGT_RELOAD] = "Reload";
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    old_browser_ = BTN_set_file_browser(&test_browser);
    g_browser = browser_struct{};
    GEO_set_tex_iface(&tex_);
    STANDIN_record(true);

    // The test's aircraft with one weapon file in its own weapons folder.
    geometry_fixture::set_path(0, folder_ / "Test.acf");
    std::filesystem::create_directories(folder_ / "Weapons");
    wpn_struct& w = veh[0].wpn[0];
    w.type = 1;
    w.added_mass = 100.0f;            // lb in the file
    w.total_weapon_mass_max = 20.0f;  // lb
    std::string path = folder_ / "Weapons/Gun.wpn";
    ASSERT_EQ(IO_wpn(1, 0, 0, "", &path, 1), 1);
    veh[0].wpn[0] = wpn_struct{};
    std::strcpy(veh[0].watt[0].watt_name, "Gun.wpn");
  }
  void TearDown() override {
    STANDIN_record(false);
    GEO_set_tex_iface(nullptr);
    BTN_set_file_browser(old_browser_);
    veh[0] = saved_->veh;
    flt[0] = saved_->flt;
    stg = saved_->stg;
    stl = saved_->stl;
    con = saved_->con;
    wgt_preview = saved_->preview;
    PLAT_rand_force(-1);
    gl_shell_test_class::TearDown();
  }

  static void frame(float x = -1000.0f, float y = -1000.0f, bool click = false) {
    mnw.mx = x, mnw.my = y;
    mnw.mouse_clicked = click;
    mnw.now_dragging = click;
    manage_wgt();
    mnw.mouse_clicked = mnw.now_dragging = 0;
  }
  // The remove or load button of point i, and its file button.
  static float button_x(int i) { return 72.0f + 451.0f * (i % 2); }
  static float button_y(int i) { return 303.0f - 25.0f * (i / 2); }
  static void click_button(int i) { frame(button_x(i), button_y(i), true); }
  static void click_chooser(int i) {
    frame(159.0f + 451.0f * (i % 2) - 17.0f, button_y(i) - 1.0f, true);
  }
  // How many times the geometry was rebuilt with its textures.
  int textured_builds() const {
    int n = 0;
    for (const std::string& c : tex_.calls) n += c.rfind("state ", 0) == 0;
    return n;
  }
  static float total_mass() {
    stg.wgtW_tab = 0;
    frame();
    stg.wgtW_tab = 1;
    return flt[0].m_total;
  }

  temp_folder_class folder_;
  geometry_fixture::tex_recorder_class tex_;

 private:
  struct saved_struct {
    veh_struct veh;
    flt_struct flt;
    stg_struct stg;
    stl_struct stl;
    con_struct con;
    wgt_preview_struct preview;
  };
  std::unique_ptr<saved_struct> saved_;
  btn_file_browser_fn old_browser_ = nullptr;
};

TEST_F(WinWeaponsGl, LoadRemoveAndLoadAgain) {
  ASSERT_EQ(veh[0].wpn[0].type, 0);
  click_button(0);  // the load button: nothing is carried yet
  const wpn_struct& w = veh[0].wpn[0];
  EXPECT_EQ(w.type, 1);
  EXPECT_NEAR(w.added_mass, 100.0f * con.lbstokgs, 1e-3f) << "read in kilograms";
  EXPECT_EQ(textured_builds(), 1);
  EXPECT_EQ(wgt_preview.en_disp, 0);
  EXPECT_NEAR(total_mass(), w.added_mass + w.total_weapon_mass_now, 1e-3f);

  click_button(0);  // now the remove button
  EXPECT_EQ(veh[0].wpn[0].type, 0);
  EXPECT_STREQ(veh[0].watt[0].watt_name, "Gun.wpn");
  EXPECT_EQ(textured_builds(), 1) << "removing reads no file";
  EXPECT_NEAR(total_mass(), 0.0f, 1e-3f);

  click_button(0);
  EXPECT_EQ(veh[0].wpn[0].type, 1);
  EXPECT_EQ(textured_builds(), 2);
}

TEST_F(WinWeaponsGl, FiredWeaponLeavesTheMassAndOffersLoad) {
  click_button(0);
  ASSERT_EQ(veh[0].wpn[0].type, 1);
  const float carried = total_mass();
  veh[0].wpn[0].free_flyer = 1;
  veh[0].wpn[0].action_mode = 1;
  EXPECT_LT(total_mass(), carried);
  click_button(0);  // the load button again, which reads the file afresh
  EXPECT_EQ(veh[0].wpn[0].action_mode, 0);
  EXPECT_NEAR(total_mass(), carried, 1e-3f);
}

TEST_F(WinWeaponsGl, ChooserCancelRereadsAndTooLongNameIsRefused) {
  alert_recorder_class alerts;
  // Odd points sit in the right column: point 23 on the twelfth row.
  std::strcpy(veh[0].watt[23].watt_name, "Gun.wpn");
  click_chooser(23);
  EXPECT_EQ(g_browser.calls, 1);
  EXPECT_EQ(veh[0].wpn[23].type, 1) << "a cancelled choice reads the current file again";
  EXPECT_EQ(wgt_preview.en_disp, 23);

  g_browser = {true, std::string(41, 'w') + ".wpn"};
  click_chooser(23);
  EXPECT_STREQ(veh[0].watt[23].watt_name, "Gun.wpn");
  ASSERT_EQ(alerts.alerts().size(), 1u);
  EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);

  // A name that fits is taken; the folder chosen is not used, the name is looked up.
  g_browser = {true, "Gun.wpn"};
  std::strcpy(veh[0].watt[23].watt_name, "Other.wpn");
  click_chooser(23);
  EXPECT_STREQ(veh[0].watt[23].watt_name, "Gun.wpn");
  EXPECT_EQ(veh[0].wpn[23].type, 1);
}

TEST_F(WinWeaponsGl, ReloadReadsEveryPointAndResetsTheWing) {
  std::strcpy(veh[0].watt[5].watt_name, "Gun.wpn");
  flt[0].swdi_rat = 0.7f;
  frame(1024.0f / 2.0f, 338.0f, true);
  EXPECT_EQ(veh[0].wpn[0].type, 1);
  EXPECT_EQ(veh[0].wpn[5].type, 1);
  EXPECT_EQ(veh[0].wpn[1].type, 0);
  EXPECT_FLOAT_EQ(flt[0].swdi_rat, 0.0f);
  EXPECT_EQ(textured_builds(), 1);
}

// The weapon's own drawing is tested with the aircraft drawing; here, that the preview poses the
// weapon it shows in front of its camera.
TEST_F(WinWeaponsGl, PreviewPosesTheShownWeapon) {
  frame();
  click_button(0);
  frame();
  EXPECT_FLOAT_EQ(veh[0].wpn[0].z, -5.0f);
  EXPECT_FLOAT_EQ(veh[0].wpn[0].psi_wrl, wgt_preview.psi);
}

TEST_F(WinWeaponsGl, PreviewTurnsToANewTargetOnceSettledAndASecondHasPassed) {
  wgt_preview_struct p;
  PLAT_rand_force(0);  // heading, turning left
  const float prd = 0.05f;
  // Settled at the start: not before next_time has passed.
  WGT_turn_preview(p, 0.0f, prd);
  EXPECT_FLOAT_EQ(p.targ_psi, 90.0f);
  WGT_turn_preview(p, 0.5f, prd);
  EXPECT_FLOAT_EQ(p.targ_psi, 270.0f);  // 90 - 180 wrapped
  float t = 0.5f;
  int frames = 0;
  while (std::fabs(p.psi - p.targ_psi) >= 0.01f && frames < 100000) {
    const float before = p.psi;
    t += prd;
    WGT_turn_preview(p, t, prd);
    float step = std::fabs(p.psi - before);
    step = std::min(step, 360.0f - step);
    ASSERT_LE(step, 30.0f * prd + 1e-3f);
    EXPECT_GE(p.next_time, t);
    ++frames;
  }
  ASSERT_LT(frames, 100000);
  const float settled_at = p.next_time;
  WGT_turn_preview(p, settled_at - 0.01f, prd);
  EXPECT_FLOAT_EQ(p.targ_psi, 270.0f) << "no new target before the second has passed";
  PLAT_rand_force(32767);  // roll, turning right
  WGT_turn_preview(p, settled_at + 0.01f, prd);
  EXPECT_FLOAT_EQ(p.targ_phi, 90.0f);
  EXPECT_LE(std::fabs(p.phi), 30.0f * prd + 1e-3f);
}

}  // namespace win_weapons_gl_test
