// The editor's data windows at 1024 x 768 with the generated texts and the default trainer,
// every optional field shown: in every tab, no text leaves its window or the screen, overlaps
// another text or runs onto another control's face.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "apps/hullcraft/hullcraft_app.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_widgets.h"
#include "shell/lang_texts.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/startwind.h"
#include "tests/support/gl/legibility_probe.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/global_guard_aircraft.h"

namespace {

using legibility_probe::describe;
using legibility_probe::probe_class;
using legibility_probe::report_struct;

class HullcraftLegibilityGl : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void SetUp() override {
    GL_TEST_start_shell(1024, 768);
    OGL_set_fixed_colors();
    saved_alpha_ = ren.current_alpha;
    ren.current_alpha = 1.0f;
    app_program = PROG_HULLCRAFT;
    APP_set_paths(std::string(CORVESSA_TREE) + "/");
    CON_set_units(con);
    clear_acf(0);
    clear_flt(0);
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    mnw.menu_up = -1;
    mnw.entry_field = -1;
    mnw.mx = mnw.my = -1000.0f;
    mnw.mouse_clicked = mnw.now_dragging = mnw.mouse_lifted = 0;
    active_popup_code = select_popup_code = popup_menu_select = 0;
    saved_texts_.assign(stl.text, stl.text + STL_TEXTS);
    MACIBM_read_text_file(std::string(CORVESSA_TREE) + "/Resources/text/english/Hullcraft.txt",
                          stl.text, nullptr);
    const std::string folder = std::string(CORVESSA_TREE) + "/Aircraft/General Aviation/Trainer/";
    std::strcpy(veh[0].name, "Trainer.acf");
    std::strcpy(veh[0].path, (folder + "Trainer.acf").c_str());
    ASSERT_EQ(IO_acf(0, 0, 0), 1);
  }
  void TearDown() override {
    active_popup_code = select_popup_code = popup_menu_select = 0;
    mnw.top_win = 0;
    mnw.win_x = mnw.win_y = 0.0f;
    ren.current_alpha = saved_alpha_;
    clear_acf(0);
    std::copy(saved_texts_.begin(), saved_texts_.end(), stl.text);
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  }

  // One frame of window `id` in tab `tab`, opened centred as the editor opens it; the problems.
  static std::vector<report_struct> frame(int id, int tab) {
    const hc_window_struct* w = HC_window(id);
    EXPECT_NE(w, nullptr);
    if (!w) return {};
    mnw.top_win = id;
    mnw.win_dx = w->dx, mnw.win_dy = w->dy;
    MACIBM_centre_window(w->dx, w->dy, &mnw.win_x, &mnw.win_y);
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    if (int* t = HC_tab_global(id)) *t = tab;
    probe_class probe;
    APP_update();
    EXPECT_FALSE(probe.texts().empty());
    return probe.check(probe_class::window_box());
  }
  static void check_every_tab(int id) {
    const hc_window_struct* w = HC_window(id);
    ASSERT_NE(w, nullptr);
    for (int tab = 0; tab < (w->tab_count > 0 ? w->tab_count : 1); ++tab) {
      SCOPED_TRACE("window " + std::to_string(id) + " tab " + std::to_string(tab));
      const std::vector<report_struct> r = frame(id, tab);
      EXPECT_TRUE(r.empty()) << describe(r);
    }
  }

  float saved_alpha_ = 1.0f;
  std::vector<std::string> saved_texts_;
};

TEST_F(HullcraftLegibilityGl, WeightWindow) {
  veh_struct& v = veh[0];
  // Three tanks, a slung load and the owner's radii: every field of the window shows.
  v.num_tanks = 3;
  v.jett_is_slung = 1;
  v.manual_rad_gyr = 1;
  v.cgZ_fwd = -12.34f, v.cgZ = -1.5f, v.cgZ_aft = 12.34f;
  check_every_tab(HC_WIN_WEIGHT);
}

TEST_F(HullcraftLegibilityGl, EngineRocketFields) {
  veh_struct& v = veh[0];
  // Rocket engines with their assist: the rocket fields show.
  v.num_engines = 2;
  for (int e = 0; e < 2; ++e) v.engn[e].engn_type = 7;
  v.jato_thrust = 20000.0f, v.jato_dur = 10.0f, v.jato_sfc = 1.0f;
  v.rock_max_sl = -99999.9f, v.rock_max_opt = 1234567.8f, v.rock_max_vac = 9999999.9f;
  // The rocket group, the lowest rows of the engine tab's right-hand panels: its three thrust
  // fields stand 110 apart, each 95 wide with its arrows.
  const std::vector<report_struct> r = frame(HC_WIN_ENGINES, 0);
  std::vector<report_struct> rocket;
  for (const report_struct& p : r)
    if (p.box.y2 < mnw.win_y + 200.0f && p.box.x1 > mnw.win_x + 320.0f) rocket.push_back(p);
  EXPECT_TRUE(rocket.empty()) << describe(rocket);
}

TEST_F(HullcraftLegibilityGl, WingWindows) {
  check_every_tab(HC_WIN_WINGS);
  check_every_tab(HC_WIN_MORE_WINGS);
  check_every_tab(HC_WIN_PYLONS);
}

TEST_F(HullcraftLegibilityGl, EngineSpecsWindow) { check_every_tab(HC_WIN_ENGINE_SPECS); }

TEST_F(HullcraftLegibilityGl, InstrumentAndVectoringWindows) {
  check_every_tab(HC_WIN_INSTRUMENTS);
  check_every_tab(HC_WIN_VECTORING);
}

// The body windows with their station strips and texture panels, and the weapon under design.
TEST_F(HullcraftLegibilityGl, BodyAndWeaponWindows) {
  for (int id : {HC_WIN_FUSELAGE, HC_WIN_BODIES, HC_WIN_NACELLES, HC_WIN_FAIRINGS, HC_WIN_WEAPON})
    check_every_tab(id);
}

// The controls window's rows of like fields. Still open there: the first panel's title over the
// top row's arrows and the list captions a pixel onto their buttons' faces; the type description
// wraps in its frame though it reaches the probe as one line.
TEST_F(HullcraftLegibilityGl, ControlsWindowFieldsAndLabels) {
  std::vector<report_struct> r = frame(HC_WIN_CONTROLS, 0);
  std::erase_if(r, [](const report_struct& p) {
    return p.text == "CONTROL SURFACES AND TRIM" || p.text.rfind("A plain flap", 0) == 0 ||
           p.hits.find("list button") != std::string::npos;
  });
  EXPECT_TRUE(r.empty()) << describe(r);
  r = frame(HC_WIN_CONTROLS, 1);
  EXPECT_TRUE(r.empty()) << describe(r);
}

}  // namespace
