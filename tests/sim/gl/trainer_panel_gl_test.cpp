// The trainer's whole panel through GL at a fixed state, its slots read from the layout table:
// powered on the runway at 1,250 ft indicated, 90 kt, heading 060, the engine at 2,300 rpm, the
// transponder on 1200. The frame is read where the layout puts each instrument: the altimeter's
// 100-ft needle at 450 degrees (one turn a thousand feet) and white on the screen near its tip,
// the DG card turned so 060 is at the top, the transponder's digits, the airspeed and tachometer
// needles between their neighbours' angles and at the adaptive dial law's angles; no GL error;
// and the whole screen against its golden image (tests/sim/gl/golden_image.h).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/art_contract.h"
#include "panel/eng_scale.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "panel/panel_settings.h"
#include "panel/panel_text.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "sim/key_commands.h"
#include "tests/sim/gl/golden_image.h"
#include "tests/sim/panel_view_fixture.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_gl_art.h"
#include "tests/support/panel/panel_recorder.h"
#include "tools/datagen/panel_layouts.h"

namespace {

constexpr float kTpPi = 3.14159265f;

const datagen_panel_layout_struct& tp_trainer() { return *DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT); }

int tp_slot(int type) {
  const std::vector<datagen_panel_slot_struct>& s = tp_trainer().slots;
  for (size_t k = 0; k < s.size(); ++k)
    if (s[k].type == type) return static_cast<int>(k);
  return -1;
}

float tp_turn(float a) {
  float d = std::fmod(a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

class TrainerPanelGl : public panel_gl_slot_test_class {
 protected:
  void SetUp() override {
    panel_gl_slot_test_class::SetUp();
    saved_nav_ = nav;
    saved_flt_ = flt[0];
    saved_ren_ = ren;
    saved_zoom_ = zoom;
    saved_veh_ = veh[0];
    std::memcpy(saved_keys_, mnw.key, sizeof saved_keys_);
    FM_reset_settings();
    PANEL_reset_settings();
    AVIORNA_bind_panel_hooks();
    for (int n = 0; n < KEY_COMMANDS; ++n) mnw.key[n] = KEY_DEFAULT_MAP[n].key;
    for (int k = 0; k < 3; ++k) col_rgb[0][k] = col_rgb[42][k] = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    SIMT_flat_forward_panel();
    CON_set_units(con);

    // The layout's slots with their generated art and their specification files' values.
    std::vector<panelt_slot_struct> slots;
    for (const datagen_panel_slot_struct& s : tp_trainer().slots)
      slots.push_back({s.type, s.x, s.y, s.size, s.wiring});
    PANELT_aircraft(slots);
    std::strcpy(veh[0].name, "Trainer.acf");
    APP_set_paths(std::string(CORVESSA_TREE) + "/");
    for (size_t n = 0; n < slots.size(); ++n)
      for (int L = 0; L < 4; ++L)
        if (INS_art(slots[n].type).layer[L].kind != ART_NONE)
          EXPECT_TRUE(PANELT_gl_load_art(static_cast<int>(n), slots[n].type, L));
    for (int i = 0; i < INS_SPEC_FILES; ++i) {
      const ins_spec_file_struct& f = INS_spec_files()[i];
      if (f.kind == INS_SPEC_CUSTOM && tp_slot(f.index) >= 0) init_cus_specs(f.index, f.sub_path, f.rows);
    }
    veh_struct& v = veh[0];
    v.num_engines = 1;
    v.engn[0].engn_type = 0;
    v.battery_EQ = v.generator_EQ = v.avionics_EQ = 1;
    v.Vso_kts = 48, v.Vs_kts = 55, v.Vfe_kts = 85, v.Vno_kts = 129, v.Vne_kts = 163;
    // The loader keeps engine speeds in radians a second.
    v.RSC_redline_ENGN = v.RSC_maxgreen_ENGN = 2700.0f * con.rpmtorsc;
    v.RSC_mingreen_ENGN = 2100.0f * con.rpmtorsc;
    v.asi_is_kts = 1;
    const fm_settings_struct& s = FM_settings();
    *s.battery = *s.avionics = 1;
    s.generator[0] = 1;
    flt[0].engn[0].bat_volt = 1.0f;
    nav.transponder = 1200;
    *s.tran_mode = 2;  // on
    // The pilot's setting at standard pressure: the indicated altitude is what the needles show.
    nav.baro_setting_HG[0] = nav.baro_setting_HG[1] = 29.92f;
    for (float& h : flt[0].ind_h_ft) h = 1250.0f;
    for (float& psi : flt[0].ind_psi_mag) psi = 60.0f;
  }
  void TearDown() override {
    PANEL_reset_hooks();
    PANEL_reset_settings();
    FM_reset_settings();
    set_cur_ins(-1);
    std::memcpy(mnw.key, saved_keys_, sizeof saved_keys_);
    nav = saved_nav_;
    flt[0] = saved_flt_;
    ren = saved_ren_;
    zoom = saved_zoom_;
    veh[0] = saved_veh_;
    panel_gl_slot_test_class::TearDown();
  }

  // One frame at `kts` and `rpm`, drawn on a black screen: the recorder keeps what it drew.
  void frame(panel_recorder_class& rec, float kts, float rpm) {
    for (float& v : flt[0].ind_v_kts) v = kts;
    flt[0].engn[0].tacrad_ENGN = flt[0].engn[0].tacrad_PROP = rpm / con.rsctorpm;
    PANELT_gl_clear_2d();
    mnw.win_x = mnw.win_y = 0.0f;
    rec.clear();
    APP_update_panel();
    glFinish();
    mnw.real_time += 0.05f;
  }

  // The angle of frame 0 of layer `layer` of a slot, as the last frame drew it.
  static float needle(const panel_recorder_class& rec, int slot, int layer) {
    float a = NAN;
    for (const panel_frame_struct& f : rec.frames_of(slot, layer))
      if (f.frame == 0) a = f.angle;
    return a;
  }

  nav_struct saved_nav_;
  flt_struct saved_flt_;
  ren_struct saved_ren_;
  zoom_class saved_zoom_;
  veh_struct saved_veh_;
  char saved_keys_[MNW_KEY_COMMANDS] = {};
};

TEST_F(TrainerPanelGl, FixedStateReadsBackAtTheLayoutsSlots) {
  const int alt = tp_slot(536), dg = tp_slot(556), xp = tp_slot(200), asi = tp_slot(499),
            tach = tp_slot(296);
  ASSERT_GE(std::min({alt, dg, xp, asi, tach}), 0);
  panel_recorder_class rec(true);

  // Neighbours first: 80 and 100 kt, 2,100 and 2,700 rpm.
  frame(rec, 80.0f, 2100.0f);
  const float asi_lo = needle(rec, asi, 1), tach_lo = needle(rec, tach, 1);
  frame(rec, 100.0f, 2700.0f);
  const float asi_hi = needle(rec, asi, 1), tach_hi = needle(rec, tach, 1);

  frame(rec, 90.0f, 2300.0f);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_TRUE(rec.faults().empty());
  EXPECT_EQ(GOLDEN_compare_screen("trainer_fixed_state", 1024, 768), "");

  // 1,250 ft: the 100-ft needle one and a quarter turns round, 450 degrees.
  const float a100 = needle(rec, alt, 1);
  EXPECT_NEAR(tp_turn(a100 - 450.0f), 0.0f, 0.5f) << a100;
  // On the screen: the needle's white 38 pixels from the pivot along it, scaled with the slot.
  for (const panel_frame_struct& f : rec.frames_of(alt, 1))
    if (f.frame == 0) {
      const float r = 38.0f * tp_trainer().slots[static_cast<size_t>(alt)].size;
      const float rad = f.angle * kTpPi / 180.0f;
      const auto px = GL_TEST_read_pixel(static_cast<int>(std::lround(f.x + r * std::sin(rad))),
                                         static_cast<int>(std::lround(f.y + r * std::cos(rad))));
      EXPECT_GT(px[0] + px[1] + px[2], 3 * 150) << "the needle's pixel";
    }

  // The DG card turned anticlockwise by the heading: 060 at the top.
  float card = NAN;
  for (const panel_frame_struct& f : rec.frames_of(dg, 0)) card = f.angle;
  EXPECT_NEAR(tp_turn(card + 60.0f), 0.0f, 1.0f) << card;

  // The transponder's code, each place read once.
  std::vector<panel_cell_struct> cells = rec.cells_of(xp, 3);
  std::sort(cells.begin(), cells.end(),
            [](const panel_cell_struct& a, const panel_cell_struct& b) { return a.x < b.x; });
  std::string code;
  float last_x = -1e9f;
  for (const panel_cell_struct& c : cells) {
    if (std::fabs(c.x - last_x) < 0.5f) continue;
    last_x = c.x;
    code += c.cell == static_cast<int>(NUM_lead_zero) ? '0' : static_cast<char>('0' + c.cell);
  }
  EXPECT_EQ(code, "1200");

  // Airspeed and tachometer: the needle moves one way with the value, 90 kt between 80 and 100,
  // 2,300 rpm between 2,100 and 2,700.
  const float asi_mid = needle(rec, asi, 1), tach_mid = needle(rec, tach, 1);
  for (float a : {asi_lo, asi_mid, asi_hi, tach_lo, tach_mid, tach_hi}) ASSERT_TRUE(std::isfinite(a));
  EXPECT_GT(tp_turn(asi_mid - asi_lo), 0.0f);
  EXPECT_GT(tp_turn(asi_hi - asi_mid), 0.0f);
  EXPECT_GT(tp_turn(tach_mid - tach_lo), 0.0f);
  EXPECT_GT(tp_turn(tach_hi - tach_mid), 0.0f);

  // And exactly where the adaptive dial's law puts them. The airspeed dial runs from Vso - 20 kt
  // to Vne + 20 kt, each rounded to ten (48 - 20 -> 30, 163 + 20 -> 180), over 0..330 degrees;
  // the tachometer from 0 to 1.2 times the 2,700 rpm redline over -135..135.
  const auto law_angle = [](esc_dial_struct d, float value) {
    const esc_scale_struct sc = ESC_build(d);
    return ESC_law(d, sc.valid ? sc.lo_val : d.lo_val, value);
  };
  const float asi_size = tp_trainer().slots[static_cast<size_t>(asi)].size;
  const float tach_size = tp_trainer().slots[static_cast<size_t>(tach)].size;
  const float asi_law = law_angle({30.0f, 180.0f, 0.0f, 330.0f, cus_dat_4[499] * asi_size, true,
                                   true, true, 0, 0},
                                  90.0f);
  const float tach_law = law_angle({0.0f, 3240.0f, -135.0f, 135.0f, cus_dat_4[296] * tach_size,
                                    true, false, true, 4, 0},
                                   2300.0f);
  EXPECT_NEAR(tp_turn(asi_mid - asi_law), 0.0f, 0.5f) << asi_mid << " against " << asi_law;
  EXPECT_NEAR(tp_turn(tach_mid - tach_law), 0.0f, 0.5f) << tach_mid << " against " << tach_law;
}

}  // namespace
