// The Tanker's glass cockpit through GL at a fixed state, its slots read from the layout table:
// 25,000 ft and 300 kt, a two-entry flight plan, the maps at 10 nm. The glass PFD's read-outs show
// the speed 300 (its true-airspeed box, the state's true airspeed also 300) and the selected
// altitude 25000; the head-up display's horizon element is drawn by the forward view's overlay
// with the HUD on; no GL error, nothing drawn wrongly, and the screen against its golden image.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/art_contract.h"
#include "panel/avionics/flight_plan.h"
#include "panel/avionics/glass_pfd.h"
#include "panel/avionics/hud.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "panel/panel_settings.h"
#include "render/overlay.h"
#include "render/render_hooks.h"
#include "scenery/draw/terrain_hooks.h"
#include "shell/macibm_init.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/golden_image.h"
#include "tests/sim/panel_view_fixture.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_gl_art.h"
#include "tests/support/panel/panel_recorder.h"
#include "tools/datagen/panel_layouts.h"

namespace {

const datagen_panel_layout_struct& tk_tanker() {
  return *DATAGEN_panel_layout(ACF_TANKER_AIRCRAFT);
}

int tk_slot(int type) {
  const std::vector<datagen_panel_slot_struct>& s = tk_tanker().slots;
  for (size_t k = 0; k < s.size(); ++k)
    if (s[k].type == type) return static_cast<int>(k);
  return -1;
}

class TankerPanelGl : public panel_gl_slot_test_class {
 protected:
  void SetUp() override {
    panel_gl_slot_test_class::SetUp();
    MACIBM_set_constants();
    saved_nav_ = nav;
    saved_flt_ = flt[0];
    saved_ren_ = ren;
    saved_zoom_ = zoom;
    saved_veh_ = veh[0];
    saved_deploy_ = HUD_deploy_ratio();
    FM_reset_settings();
    PANEL_reset_settings();
    PFD_reset_statics();
    AVIORNA_bind_panel_hooks();
    AVIORNA_bind_render_hooks();
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ren.ins_brt = ren.hud_brt = 1.0f;
    ren.FOV = 60.0f;
    SIMT_flat_forward_panel();
    mnw.x_off = 0.0f;
    mnw.y_res_now = 768;

    // The layout's slots with their generated art.
    PANELT_aircraft({});  // a cleared aircraft, then the table's panel on it
    ASSERT_TRUE(DATAGEN_apply_panel_layout(ACF_TANKER_AIRCRAFT, 0));
    std::strcpy(veh[0].name, "Tanker.acf");
    APP_set_paths(std::string(CORVESSA_TREE) + "/");
    const std::vector<datagen_panel_slot_struct>& slots = tk_tanker().slots;
    for (size_t n = 0; n < slots.size(); ++n)
      for (int L = 0; L < 4; ++L)
        if (INS_art(slots[n].type).layer[L].kind != ART_NONE) {
          EXPECT_TRUE(PANELT_gl_load_art(static_cast<int>(n), slots[n].type, L));
        }

    // Four running jets with power on every bus.
    veh_struct& v = veh[0];
    v.num_engines = 4;
    for (int e = 0; e < 4; ++e) v.engn[static_cast<size_t>(e)].engn_type = 4;
    v.battery_EQ = v.generator_EQ = v.avionics_EQ = v.inverter_EQ = 1;
    v.asi_is_kts = 1;
    const fm_settings_struct& s = FM_settings();
    *s.battery = *s.avionics = 1;
    s.inverter[0] = s.inverter[1] = 1;
    for (int e = 0; e < 4; ++e) {
      s.generator[e] = 1;
      flt_engn_struct& en = flt[0].engn[static_cast<size_t>(e)];
      en.bat_volt = 1.0f;
      en.N1 = 85.0f;
      en.burning_fuel = 1;
    }

    // 25,000 ft and 300 kt level on heading 090, the autopilot's altitude at 25,000.
    for (float& h : flt[0].ind_h_ft) h = 25000.0f;
    for (float& kt : flt[0].ind_v_kts) kt = 300.0f;
    for (float& psi : flt[0].ind_psi_mag) psi = 90.0f;
    flt[0].AV_msc = 300.0f / con.msctokts;
    flt[0].vx = flt[0].AV_msc;
    flt[0].vz = 0.0f;
    flt[0].cos_phi = 1.0f;
    flt[0].Mach = 0.72f;
    nav.alt_hold_ft_dial = 25000.0f;
    nav.baro_setting_HG[0] = nav.baro_setting_HG[1] = 29.92f;
    // Both maps at 10 nm.
    nav.map_range_sel = 0;
    nav.avi_map_range_sel = 2;
    // A two-entry plan: two points east of here.
    for (int e = 0; e < 2; ++e) {
      nav.fms_type[e] = FMS_LATLON;
      std::snprintf(nav.fms_idstr[e], sizeof nav.fms_idstr[e], "WPT%d", e + 1);
      std::snprintf(nav.fms_altstr[e], sizeof nav.fms_altstr[e], "25000");
      nav.fms_lat[e] = 34.1f;
      nav.fms_lon[e] = -117.1f + 0.1f * static_cast<float>(e);
    }
    nav.fms_next_index = nav.fms_disp_index = 0;
  }
  void TearDown() override {
    HUD_set_deploy_ratio(saved_deploy_);
    RENDER_reset_hooks();
    TERRAIN_reset_hooks();
    PANEL_reset_hooks();
    PANEL_reset_settings();
    FM_reset_settings();
    PFD_reset_statics();
    set_cur_ins(-1);
    nav = saved_nav_;
    flt[0] = saved_flt_;
    ren = saved_ren_;
    zoom = saved_zoom_;
    veh[0] = saved_veh_;
    panel_gl_slot_test_class::TearDown();
  }

  nav_struct saved_nav_;
  flt_struct saved_flt_;
  ren_struct saved_ren_;
  zoom_class saved_zoom_;
  veh_struct saved_veh_;
  float saved_deploy_ = 0.0f;
};

TEST_F(TankerPanelGl, GlassCockpitAtItsFixedState) {
  const int pfd = tk_slot(233);
  ASSERT_GE(pfd, 0);
  // The HUD switched on and folded down.
  *PANEL_settings().HUD_on = 1;
  HUD_set_deploy_ratio(1.0f);

  PANELT_gl_clear_2d();
  mnw.win_x = mnw.win_y = 0.0f;
  panel_recorder_class rec(true);
  APP_update_panel();
  WORLD_scene_2d_overlay();
  glFinish();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_TRUE(rec.faults().empty());

  // The PFD's text: the speed box and the selected altitude, each read from its cells.
  const std::string text = rec.text_of(pfd);
  EXPECT_NE(text.find("300"), std::string::npos) << text;
  EXPECT_NE(text.find("25000"), std::string::npos) << text;

  // The horizon element drawn by the overlay, inside the glass.
  bool horizon = false;
  for (const panel_prim_struct& p : rec.prims())
    horizon = horizon || (p.type == 480 && !p.v.empty());
  EXPECT_TRUE(horizon);

  EXPECT_EQ(GOLDEN_compare_screen("tanker_fixed_state", 1024, 768), "");
}

// The moving map leaves every pixel of its display outside the glass as it is: the face's glass
// (the generated display face's 16-pixel bezel and 2-pixel frame line taken off) is where its
// background, range rings, symbols and route may land, however far down the map's own fixed
// shift puts its origin.
TEST_F(TankerPanelGl, MapStaysInsideItsGlass) {
  const int map = tk_slot(224);
  ASSERT_GE(map, 0);
  const datagen_panel_slot_struct& m = tk_tanker().slots[static_cast<size_t>(map)];
  const float half_face = 128.0f * m.size, half_glass = 110.0f * m.size;
  const int cx = static_cast<int>(m.x), cy = static_cast<int>(m.y);
  const int face = static_cast<int>(half_face), glass = static_cast<int>(half_glass);

  // The bezel's pixels: the face's square less the glass.
  const auto bezel = [&] {
    std::vector<panelt_gl_pixels_t> rows;
    for (int y = cy - face; y < cy + face; ++y) {
      const bool in_glass_rows = y >= cy - glass && y < cy + glass;
      if (in_glass_rows) {
        rows.push_back(PANELT_gl_pixels({cx - face, y, cx - glass, y + 1}));
        rows.push_back(PANELT_gl_pixels({cx + glass, y, cx + face, y + 1}));
      } else {
        rows.push_back(PANELT_gl_pixels({cx - face, y, cx + face, y + 1}));
      }
    }
    return rows;
  };
  const auto draw = [&] {
    PANELT_gl_clear_2d();
    mnw.win_x = mnw.win_y = 0.0f;
    APP_update_panel();
    glFinish();
  };
  // Every layer of the map on, the range short enough that the plan's points show.
  nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
  for (int mode : {0, 2, 4}) {
    nav.map_mode = mode;
    flt[0].fail_stat[15] = FLT_FAILED;  // the map shows nothing
    draw();
    const std::vector<panelt_gl_pixels_t> without = bezel();
    flt[0].fail_stat[15] = 0;
    draw();
    const std::vector<panelt_gl_pixels_t> with = bezel();
    ASSERT_EQ(with.size(), without.size());
    int differing = 0;
    for (size_t k = 0; k < with.size(); ++k) differing += PANELT_gl_differing(with[k], without[k]);
    EXPECT_EQ(differing, 0) << "map mode " << mode;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
