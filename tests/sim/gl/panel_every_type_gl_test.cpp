// Every instrument type drawn through GL by the simulator's panel pass with its handlers bound:
// three fixture sheets (types 0-299, 300-599, 600-653) on a grid with their generated art, drawn
// powered, unpowered and with every slot failed. GL reports no error and the recorder, forwarding
// every call to GL, finds nothing drawn wrongly; powered, the sheet's screen shows ink.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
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
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "panel/panel_settings.h"
#include "shell/menu_commands.h"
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
    for (size_t n = 0; n < slots.size(); ++n)
      for (int L = 0; L < 4; ++L)
        if (INS_art(slots[n].type).layer[L].kind != ART_NONE)
          EXPECT_TRUE(PANELT_gl_load_art(static_cast<int>(n), slots[n].type, L));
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
    }
    for (int n = 0; n < ACF_PANEL_INS; ++n) flt[0].fail_stat[kPegFailSlot0 + n] = failed ? FLT_FAILED : 0;
  }

  nav_struct saved_nav_;
  flt_struct saved_flt_;
  ren_struct saved_ren_;
  zoom_class saved_zoom_;
  veh_struct saved_veh_;
};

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
      for (size_t k = 0; k + 3 < screen.size(); k += 4) ink += screen[k] + screen[k + 1] + screen[k + 2] > 60;
      EXPECT_GT(ink, 0);
    }
  }
}

}  // namespace
