// Every instrument type drawn through GL by the simulator's panel pass with its handlers bound:
// three fixture sheets (types 0-299, 300-599, 600-653) on a grid with their generated art, drawn
// powered, unpowered and with every slot failed. GL reports no error and the recorder, forwarding
// every call to GL, finds nothing drawn wrongly; powered, every slot that drew something shows
// ink where it drew. The sheet's state is the running simulator's: its units and sine tables, the
// displays' brightness knobs up, engines running with every quantity half way up its dial, the
// autopilot's targets, fuel, DME distances and height away from zero (a zero reads as blank cells).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/art_contract.h"
#include "panel/avionics/hud.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "panel/panel_settings.h"
#include "shell/macibm_init.h"
#include "shell/menu_commands.h"
#include "render/render_hooks.h"
#include "render/overlay.h"
#include "scenery/draw/terrain_hooks.h"
#include "sim/aviorna_app.h"
#include "tests/sim/panel_view_fixture.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_gl_art.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr int kPegFailSlot0 = 26;
constexpr int kPegColumns = 20;
constexpr float kPegCell = 50.0f;
constexpr int kPegScreenDx = 1024, kPegScreenDy = 768;

struct peg_sheet_struct {
  int lo, hi;
};
constexpr peg_sheet_struct kPegSheets[] = {{0, 299}, {300, 599}, {600, 653}};

class PanelEveryTypeGl : public panel_gl_slot_test_class {
 protected:
  void SetUp() override {
    panel_gl_slot_test_class::SetUp();
    MACIBM_set_constants();  // units and the sine tables the dials turn by
    saved_nav_ = nav;
    saved_flt_ = flt[0];
    saved_ren_ = ren;
    saved_zoom_ = zoom;
    saved_veh_ = veh[0];
    FM_reset_settings();
    PANEL_reset_settings();
    AVIORNA_bind_panel_hooks();
    for (int k = 0; k < 3; ++k) col_rgb[0][k] = col_rgb[42][k] = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    // The displays' and the head-up display's brightness knobs turned up.
    ren.ins_brt = ren.hud_brt = 1.0f;
    SIMT_flat_forward_panel();
  }
  void TearDown() override {
    PANEL_reset_hooks();
    PANEL_reset_settings();
    FM_reset_settings();
    set_cur_ins(-1);
    nav = saved_nav_;
    flt[0] = saved_flt_;
    ren = saved_ren_;
    zoom = saved_zoom_;
    veh[0] = saved_veh_;
    panel_gl_slot_test_class::TearDown();
  }

  // The sheet's slots on the grid with every layer of their generated art loaded.
  std::vector<panelt_slot_struct> sheet(const peg_sheet_struct& s) {
    std::vector<panelt_slot_struct> slots;
    for (int t = s.lo; t <= s.hi; ++t) {
      const int k = t - s.lo;
      const ins_art_struct& a = INS_art(t);
      const float side = static_cast<float>(std::max({a.base_dx, a.base_dy, 1}));
      slots.push_back({t, 25.0f + kPegCell * static_cast<float>(k % kPegColumns),
                       25.0f + kPegCell * static_cast<float>(k / kPegColumns),
                       std::clamp(kPegCell / side, 0.25f, 0.5f), 0});
    }
    PANELT_aircraft(slots);
    std::strcpy(veh[0].name, "Sheet.acf");
    veh[0].num_engines = 8;
    for (int e = 0; e < 8; ++e) veh[0].engn[static_cast<size_t>(e)].engn_type = e % 2 ? 4 : 0;
    veh[0].battery_EQ = veh[0].generator_EQ = veh[0].avionics_EQ = veh[0].inverter_EQ = 1;
    // Every engine quantity's dial reaches from zero to a limit, so a running engine's value
    // stands half way up each.
    veh_struct& v = veh[0];
    v.RSC_redline_ENGN = v.RSC_redline_PROP = 283.0f;  // radians a second, 2,700 rpm
    v.MP_max = 30.0f, v.EPR_max = 2.0f, v.trq_max_eng = 1000.0f;
    v.power_max = 200000.0f, v.thrust_max = 50000.0f;
    for (float& sfc : v.SFC_max) sfc = 1e-6f;
    v.max_ITT = v.max_EGT = v.max_CHT = 1000.0f;
    v.max_OILP = 100.0f, v.max_OILT = 120.0f, v.max_FUELP = 50.0f;
    for (size_t n = 0; n < slots.size(); ++n)
      for (int L = 0; L < 4; ++L)
        if (INS_art(slots[n].type).layer[L].kind != ART_NONE) {
          EXPECT_TRUE(PANELT_gl_load_art(static_cast<int>(n), slots[n].type, L));
        }
    return slots;
  }

  static void power(int on, bool failed) {
    const fm_settings_struct& s = FM_settings();
    *s.battery = *s.avionics = on;
    s.inverter[0] = s.inverter[1] = on;
    for (int e = 0; e < 8; ++e) {
      s.generator[e] = on;
      flt_engn_struct& en = flt[0].engn[static_cast<size_t>(e)];
      en.bat_volt = on ? 1.0f : 0.0f;
      en.N1 = on ? 80.0f : 0.0f;
      en.tacrad_ENGN = on ? 240.0f : 0.0f;
      en.burning_fuel = on;
      en.tacrad_PROP = en.tacrad_ENGN;
      en.N2 = on ? 85.0f : 0.0f;
      en.MPR = on ? 20.0f : 0.0f;
      en.EPR = on ? 1.5f : 0.0f;
      en.TRQ_nm = on ? 600.0f : 0.0f;
      en.FF_kgs = on ? 0.05f : 0.0f;
      en.ITT = en.EGT = en.CHT = on ? 500.0f : 0.0f;
      en.OILP = on ? 60.0f : 0.0f;
      en.OILT = on ? 80.0f : 0.0f;
      en.FUELP = on ? 25.0f : 0.0f;
    }
    // The autopilot's targets away from zero, so its displays show digits.
    nav.asi_hold_kts_mac = on ? 250.0f : 0.0f;
    nav.hdg_hold_mag[0] = nav.hdg_hold_mag[1] = on ? 90.0f : 0.0f;
    nav.alt_hold_ft_dial = on ? 5000.0f : 0.0f;
    nav.vvi_hold_fpm = on ? 500.0f : 0.0f;
    // Fuel aboard, height above the ground, DME distances and a baro setting, so the
    // digital gauges show digits rather than the blank cells of a zero.
    veh[0].num_tanks = 2;
    veh[0].m_fuel_tot = 200.0f;
    veh[0].tank_rat[0] = veh[0].tank_rat[1] = 0.5f;
    flt[0].m_fuel[0] = flt[0].m_fuel[1] = on ? 60.0f : 0.0f;
    flt[0].y_agl_mtr = on ? 150.0f : 0.0f;
    for (float& d : nav.dme_dist_nm) d = on ? 12.3f : 0.0f;
    nav.baro_setting_HG[0] = nav.baro_setting_HG[1] = 29.92f;
    for (int n = 0; n < ACF_PANEL_INS; ++n) flt[0].fail_stat[kPegFailSlot0 + n] = failed ? FLT_FAILED : 0;
  }

  nav_struct saved_nav_;
  flt_struct saved_flt_;
  ren_struct saved_ren_;
  zoom_class saved_zoom_;
  veh_struct saved_veh_;
};

// The screen's pixels with ink (the channels together above 60) inside the box of what `rec`
// saw drawn for slot `slot` (-1 when it drew nothing).
int peg_ink_where_drawn(const panel_recorder_class& rec, const std::vector<unsigned char>& screen,
                        int slot, float* box) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const panel_prim_struct& p : rec.prims()) {
    if (p.slot != slot || p.three_d) continue;
    for (const panel_vertex_struct& v : p.v) {
      x0 = std::min(x0, v.x);
      y0 = std::min(y0, v.y);
      x1 = std::max(x1, v.x);
      y1 = std::max(y1, v.y);
    }
  }
  box[0] = x0, box[1] = y0, box[2] = x1, box[3] = y1;
  if (x0 > x1) return -1;
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  const int ix1 = std::min(kPegScreenDx, static_cast<int>(std::ceil(x1)) + 1);
  const int iy1 = std::min(kPegScreenDy, static_cast<int>(std::ceil(y1)) + 1);
  int inked = 0;
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      const size_t k = (static_cast<size_t>(y) * kPegScreenDx + static_cast<size_t>(x)) * 4;
      inked += screen[k] + screen[k + 1] + screen[k + 2] > 60;
    }
  return inked;
}

TEST_F(PanelEveryTypeGl, EveryTypeDrawsWithoutGlError) {
  std::vector<unsigned char> screen(static_cast<size_t>(kPegScreenDx) * kPegScreenDy * 4);
  for (const peg_sheet_struct& s : kPegSheets) {
    SCOPED_TRACE(s.lo);
    sheet(s);
    struct state_case {
      int on;
      bool failed;
    };
    for (const state_case c : {state_case{1, false}, state_case{0, false}, state_case{1, true}}) {
      SCOPED_TRACE(c.on * 2 + (c.failed ? 1 : 0));
      power(c.on, c.failed);
      PANELT_gl_clear_2d();
      mnw.win_x = mnw.win_y = 0.0f;
      panel_recorder_class rec(true);
      APP_update_panel();
      glFinish();
      mnw.real_time += 0.05f;
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      EXPECT_TRUE(rec.faults().empty());
      if (!c.on || c.failed) continue;
      glReadPixels(0, 0, kPegScreenDx, kPegScreenDy, GL_RGBA, GL_UNSIGNED_BYTE, screen.data());
      int ink = 0;
      for (size_t k = 0; k + 3 < screen.size(); k += 4)
        ink += screen[k] + screen[k + 1] + screen[k + 2] > 60;
      EXPECT_GT(ink, 0);
      // Each slot whose handler drew something has ink within the box of what it drew: a
      // colour, alpha, texture or state left wrong by it or by an earlier handler shows here.
      for (int n = 0; n <= s.hi - s.lo; ++n) {
        float box[4];
        const int inked = peg_ink_where_drawn(rec, screen, n, box);
        EXPECT_NE(inked, 0) << "type " << s.lo + n << " drew in " << box[0] << "," << box[1]
                            << " - " << box[2] << "," << box[3] << " and left no ink";
      }
    }
  }
}


// The head-up display's types 479-498 on one sheet inside the glass, drawn by the overlay of the
// forward view through the bound render hook with the HUD switched on and folded down: powered,
// unpowered and failed, no GL error and nothing drawn wrongly; powered, the glass and the horizon
// element draw, and every element that drew shows ink where it drew.
TEST_F(PanelEveryTypeGl, HudTypesDrawThroughTheOverlayWithTheHudOn) {
  std::vector<unsigned char> screen(static_cast<size_t>(kPegScreenDx) * kPegScreenDy * 4);
  sheet({479, 498});
  veh_struct& v = veh[0];
  v.HUD_ctr_x = 512.0f;
  for (float& y : v.HUD_ctr_y) y = 384.0f;
  v.has_HOOPS_HUD = 1;
  v.asi_is_kts = 1;
  // The glass in the middle, the elements on a grid about it.
  for (int n = 0; n < 20; ++n) {
    v.ins_x[n] = n == 0 ? 512.0f : 132.0f + 190.0f * static_cast<float>((n - 1) % 5);
    v.ins_y[n] = n == 0 ? 384.0f : 120.0f + 170.0f * static_cast<float>((n - 1) / 5);
    v.ins_size[n] = 0.5f;
  }
  AVIORNA_bind_render_hooks();
  const int saved_hud_on = *PANEL_settings().HUD_on;
  const float saved_deploy = HUD_deploy_ratio();
  *PANEL_settings().HUD_on = 1;
  flt[0].ind_the_deg[2] = 5.0f;
  flt[0].ind_psi_mag[2] = 90.0f;
  flt[0].ind_v_kts[0] = 140.0f;
  flt[0].ind_h_ft[0] = 2500.0f;
  flt[0].ind_vvi_fpm[0] = -700.0f;
  flt[0].cos_phi = 1.0f;
  ren.FOV = 60.0f;
  mnw.x_off = 0.0f;
  mnw.y_res_now = kPegScreenDy;
  struct state_case {
    int on;
    bool failed;
  };
  for (const state_case c : {state_case{1, false}, state_case{0, false}, state_case{1, true}}) {
    SCOPED_TRACE(c.on * 2 + (c.failed ? 1 : 0));
    power(c.on, c.failed);
    HUD_set_deploy_ratio(1.0f);
    PANELT_gl_clear_2d();
    panel_recorder_class rec(true);
    WORLD_scene_2d_overlay();
    glFinish();
    mnw.real_time += 0.05f;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(rec.faults().empty());
    if (!c.on || c.failed) continue;
    glReadPixels(0, 0, kPegScreenDx, kPegScreenDy, GL_RGBA, GL_UNSIGNED_BYTE, screen.data());
    std::vector<int> drew;
    for (const panel_prim_struct& p : rec.prims()) drew.push_back(p.type);
    for (int type : {479, 480}) {
      EXPECT_NE(std::find(drew.begin(), drew.end(), type), drew.end()) << type;
    }
    for (int n = 0; n < 20; ++n) {
      float box[4];
      const int inked = peg_ink_where_drawn(rec, screen, n, box);
      EXPECT_NE(inked, 0) << "type " << 479 + n << " drew in " << box[0] << "," << box[1]
                          << " - " << box[2] << "," << box[3] << " and left no ink";
    }
  }
  *PANEL_settings().HUD_on = saved_hud_on;
  HUD_set_deploy_ratio(saved_deploy);
  RENDER_reset_hooks();
  TERRAIN_reset_hooks();
}

}  // namespace
