// The editor's data windows at 1024 x 768 with the generated texts and the default trainer,
// every optional field shown: in every tab of every window (the panel editor aside, which has no
// fields), no text leaves its window or the screen, overlaps another text or runs onto another
// control's face.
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
#include "tests/support/gl/hullcraft_windows.h"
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
    windows_.start();
    mnw.mx = mnw.my = -1000.0f;
    const std::string folder = std::string(CORVESSA_TREE) + "/Aircraft/General Aviation/Trainer/";
    std::strcpy(veh[0].name, "Trainer.acf");
    std::strcpy(veh[0].path, (folder + "Trainer.acf").c_str());
    ASSERT_EQ(IO_acf(0, 0, 0), 1);
  }
  void TearDown() override {
    mnw.top_win = 0;
    mnw.win_x = mnw.win_y = 0.0f;
    windows_.end();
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

  hc_windows_gl_class windows_;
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

// The controls window's rows of like fields, with every speed brake, and the flap type's
// description wrapped in its frame.
TEST_F(HullcraftLegibilityGl, ControlsWindowFieldsAndLabels) {
  for (veh_door_struct& d : veh[0].sbrk) d.type = 1;
  check_every_tab(HC_WIN_CONTROLS);
}

// The thrust-point tab names a row left of the first column that shows it and gives its unit
// right of the last: the trainer's single column, then eight propeller columns across the window
// with the automatic propeller speeds shown in the first tab.
TEST_F(HullcraftLegibilityGl, EngineWindowWithOneAndEightThrustPoints) {
  check_every_tab(HC_WIN_ENGINES);
  veh_struct& v = veh[0];
  v.num_engines = v.num_thrustpoints = 8;
  for (int e = 0; e < 8; ++e) v.engn[e].engn_type = 0, v.engn[e].prop_type = 1;
  v.auto_rpm_EQ = 1;
  check_every_tab(HC_WIN_ENGINES);
}

// Every limit row shown (a twin with retractable gear): the identification, the lights and their
// locations, the view settings and the hooks.
TEST_F(HullcraftLegibilityGl, ViewpointWindow) {
  veh[0].num_thrustpoints = 2;
  veh[0].gear_retract = 1;
  check_every_tab(HC_WIN_VIEWPOINT);
}

// Ten legs, and every door with a kind so that each door panel shows its fields.
TEST_F(HullcraftLegibilityGl, GearAndDoorWindow) {
  veh_struct& v = veh[0];
  for (veh_gear_struct& g : v.gear) g.gear_type = 2;
  for (veh_door_struct& d : v.door) d.type = 3;
  v.gear_retract = 1;
  check_every_tab(HC_WIN_GEAR);
}

// Every wing with its variable geometry on, each of the three second values in turn.
TEST_F(HullcraftLegibilityGl, AirfoilWindow) {
  for (veh_wing_struct& w : veh[0].wing) w.varsweep = w.vardihed = w.varinc = 1;
  for (int dis = 0; dis < 3; ++dis) {
    SCOPED_TRACE("second value " + std::to_string(dis));
    HC_airfoil_dis() = dis;
    check_every_tab(HC_WIN_AIRFOILS);
  }
}

TEST_F(HullcraftLegibilityGl, SpecialStabilityAttachmentAndTextureWindows) {
  for (int id : {HC_WIN_SPECIAL, HC_WIN_STABILITY, HC_WIN_WEAPON_ATTACH, HC_WIN_TEXTURES})
    check_every_tab(id);
}

}  // namespace

