// What the radio-stack tests share: one slot made current with the layer sizes of its art row, a
// recorder in place of GL, the mouse placed in the slot's art pixels, and the records the heads
// write (nav, the transponder settings, the navigation lists) kept and put back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/art_contract.h"
#include "panel/avionics/audio_panel.h"
#include "panel/avionics/audio_panel_internal.h"
#include "panel/avionics/gps.h"
#include "panel/avionics/gps_internal.h"
#include "panel/avionics/radio_heads.h"
#include "panel/avionics/radio_heads_internal.h"
#include "panel/avionics/transponder.h"
#include "panel/avionics/transponder_internal.h"
#include "panel/hot_spots.h"
#include "tests/panel/panel_draw_fixture.h"

class radio_test : public panel_draw_test {
 protected:
  static constexpr int kSlot = 5;
  static constexpr float kWinX = 200.0f, kWinY = 300.0f;

  void SetUp() override {
    panel_draw_test::SetUp();
    saved_nav_ = new nav_struct(nav);
    saved_apt_ = vec_apt;
    saved_nav_list_ = vec_nav;
    saved_fix_ = vec_fix;
    const fm_settings_struct& s = FM_settings();
    saved_stg_[0] = *s.tran_mode;
    saved_stg_[1] = *s.tran_ID;
    saved_stg_[2] = *s.battery;
    saved_stg_[3] = *s.avionics;
    saved_stgf_[0] = *s.tran_wink_time_left;
    saved_stgf_[1] = *s.tran_alpha;
    saved_hot_ = msc.show_hotspots;
    msc.show_hotspots = 0;
    nav = nav_struct{};
    vec_apt.clear();
    vec_nav.clear();
    vec_fix.clear();
    RADIO_heads_reset_statics();
    AUDIO_panel_reset_statics();
    XPNDR_reset_statics();
    GPS_reset_statics();
    mnw.menu_up = -1;
    mnw.cursor_type = 0;
    mnw.win_x = kWinX;
    mnw.win_y = kWinY;
    mnw.prd_FM = 0.05f;
    mnw.puff1 = 0;
    away();
  }
  void TearDown() override {
    nav = *saved_nav_;
    delete saved_nav_;
    vec_apt = saved_apt_;
    vec_nav = saved_nav_list_;
    vec_fix = saved_fix_;
    const fm_settings_struct& s = FM_settings();
    *s.tran_mode = saved_stg_[0];
    *s.tran_ID = saved_stg_[1];
    *s.battery = saved_stg_[2];
    *s.avionics = saved_stg_[3];
    *s.tran_wink_time_left = saved_stgf_[0];
    *s.tran_alpha = saved_stgf_[1];
    msc.show_hotspots = saved_hot_;
    RADIO_heads_reset_statics();
    AUDIO_panel_reset_statics();
    XPNDR_reset_statics();
    GPS_reset_statics();
    ins_avio = 0;
    ins_copi01 = 0;
    panel_draw_test::TearDown();
  }

  // Makes `type` the current slot, powered or not, with the layer sizes of its art row.
  void use(int type, int avio = 1) {
    ins_index = kSlot;
    ins_type = type;
    ins_size = 1.0f;
    ins_avio = avio;
    ins_copi01 = 0;
    mnw.win_x = kWinX;
    mnw.win_y = kWinY;
    mnw.menu_up = -1;
    veh[0].ins_type[kSlot] = type;
    const ins_art_struct& a = INS_art(type);
    for (int L = 0; L < 4; ++L) {
      const ins_layer_art_struct& l = a.layer[L];
      float dx = 0, dy = 0;
      if (l.kind == ART_DIGIT_FONT || l.kind == ART_TEXT_FONT) {
        dx = static_cast<float>(l.frames * 8);
        dy = static_cast<float>(l.rows * 12);
      } else if (l.kind != ART_NONE) {
        dx = static_cast<float>(l.width);
        dy = static_cast<float>(l.height);
      }
      layer(L, dx, dy, pow2(dx), pow2(dy));
    }
  }
  static float pow2(float v) {
    float p = 1.0f;
    while (p < v) p *= 2.0f;
    return p;
  }

  // The mouse far from the slot, no button.
  static void away() { PANELT_mouse(-5000.0f, -5000.0f, 0, 0, 0); }
  // The mouse at art pixel (x, y) of the slot: clicked (the button went down this frame and is
  // held), held (down since an earlier frame) or hovering.
  static void click_at(float x, float y) { PANELT_mouse(kWinX + x, kWinY + y, 1, 1, 0); }
  static void hold_at(float x, float y) { PANELT_mouse(kWinX + x, kWinY + y, 0, 1, 0); }
  static void hover_at(float x, float y) { PANELT_mouse(kWinX + x, kWinY + y, 0, 0, 0); }

  // One panel-loop call of the current slot's handler, with the arguments the loop passes.
  static void run() {
    const int t = ins_type;
    const int ff = t % 2 == 0 ? 1 : 0;
    if (t == 173 || t == 174) update_audiopanel();
    else if (t == 175 || t == 176) update_markers();
    else if (t <= 178) update_NAV_COM_ADF(0, 1, 0, 0, 0, ff);
    else if (t <= 180) update_NAV_COM_ADF(1, 1, 0, 0, 0, ff);
    else if (t <= 182) update_NAV_COM_ADF(0, 0, 1, 0, 0, ff);
    else if (t <= 184) update_NAV_COM_ADF(1, 0, 1, 0, 0, ff);
    else if (t <= 186) update_NAV_COM_ADF(0, 1, 1, 0, 0, ff);
    else if (t <= 188) update_NAV_COM_ADF(1, 1, 1, 0, 0, ff);
    else if (t <= 190) update_NAV_COM_ADF(2, 0, 0, 1, 0, ff);
    else if (t <= 192) update_NAV_COM_ADF(3, 0, 0, 1, 0, ff);
    else if (t == 193) update_NAV_COM_ADF(5, 0, 0, 0, 1, 0);
    else if (t == 194) update_NAV_COM_ADF(5, 0, 0, 0, 1, 1);
    else if (t == 195) update_NAV_COM_ADF(nav.DME_01, 0, 0, 0, 1, 0);
    else if (t == 196) update_NAV_COM_ADF(nav.DME_01, 0, 0, 0, 1, 1);
    else if (t == 197) update_NAV_COM_ADF(nav.DME_mode == 1 ? 5 : nav.DME_01, 0, 0, 0, 1, 0);
    else if (t <= 199) update_NAV_COM_ADF(0, 1, 1, 1, 0, 1);
    else if (t <= 203) update_XPNDR(0);
    else if (t <= 206) update_GPS(0);
  }
  // One frame: the recorder cleared, the handler run with the mouse as set.
  void frame() {
    rec_.clear();
    run();
  }

  // The digit-font cells drawn at art row y (the readout's baseline) from art x on, left to
  // right, as characters: digits, '.', '_', '-', ' ' for the leading-zero cell.
  std::string readout(float x, float y, int cells = 8) const {
    const float cw = tex_dx_vis[3] / NUM_DIM;
    const float X = kWinX + x, Y = kWinY + y - 6.0f;
    std::vector<panel_cell_struct> hits;
    for (const panel_cell_struct& c : rec_.cells_of(kSlot, 3))
      if (std::abs(c.y - Y) < 0.5f && c.x >= X - cw - 0.5f && c.x < X + cells * cw - 0.5f)
        hits.push_back(c);
    std::sort(hits.begin(), hits.end(),
              [](const panel_cell_struct& a, const panel_cell_struct& b) { return a.x < b.x; });
    std::string out;
    for (const panel_cell_struct& c : hits) out += cell_char(c.cell);
    return out;
  }
  // The one digit-font cell whose left edge stands at art (x, y), as readout() writes it; '\0'
  // when none or several.
  char digit_at(float x, float y) const {
    const float X = kWinX + x;
    std::string exact;
    for (const panel_cell_struct& c : rec_.cells_of(kSlot, 3))
      if (std::abs(c.x - X) < 0.5f && std::abs(c.y - (kWinY + y - 6.0f)) < 0.5f)
        exact += cell_char(c.cell);
    return exact.size() == 1 ? exact[0] : '\0';
  }
  static char cell_char(int cell) {
    if (cell >= 0 && cell <= 9) return static_cast<char>('0' + cell);
    switch (cell) {
      case 10: return '.';
      case 11: return '_';
      case 12: return '-';
      case 14: return ' ';
      default: return '?';
    }
  }
  // Frames of a layer drawn centred at art point (x, y).
  std::vector<int> frames_at(int L, float x, float y) const {
    std::vector<int> out;
    for (const panel_frame_struct& f : rec_.frames_of(kSlot, L))
      if (std::abs(f.x - (kWinX + x)) < 1.0f && std::abs(f.y - (kWinY + y)) < 1.0f)
        out.push_back(f.frame);
    return out;
  }

  // A main bus with power and the avionics switched on (for commands outside a slot).
  static void main_bus_live() {
    veh[0].num_engines = 1;
    if (flt[0].engn.empty()) flt[0].engn.resize(1);
    flt[0].engn[0].bat_volt = 1.0f;
    *FM_settings().battery = 1;
    *FM_settings().avionics = 1;
  }

 private:
  nav_struct* saved_nav_ = nullptr;  // the record is large: kept off the stack
  std::vector<vec_apt_struct> saved_apt_;
  std::vector<vec_nav_struct> saved_nav_list_;
  std::vector<vec_fix_struct> saved_fix_;
  int saved_stg_[4] = {};
  float saved_stgf_[2] = {};
  int saved_hot_ = 0;
};
