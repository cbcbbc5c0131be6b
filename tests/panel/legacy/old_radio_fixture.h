// What the legacy radio-stack tests share: one slot made current, a recorder in place of GL, the
// mouse placed in the slot's units, every string the legacy text draws, and the records the heads
// write (nav, the transponder settings, the navigation lists, the unit statics) kept and put back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/legacy/old_fms.h"
#include "panel/legacy/old_gps.h"
#include "panel/legacy/old_gps_internal.h"
#include "panel/legacy/old_radios.h"
#include "panel/legacy/old_radios_internal.h"
#include "panel/legacy/old_text.h"
#include "panel/legacy/old_xpndr.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"

struct ort_string_struct {
  int color;
  float x, y;  // relative to the slot origin
  std::string text;
  int charset;
};

inline std::vector<ort_string_struct>& ort_strings() {
  static std::vector<ort_string_struct> s;
  return s;
}

class old_radio_test : public ::testing::Test {
 protected:
  static constexpr float kWinX = 300.0f, kWinY = 400.0f;
  global_guard_class guard_;
  panel_recorder_class rec_;

  void SetUp() override {
    saved_nav_ = new nav_struct(nav);
    saved_flt0_ = new flt_struct(flt[0]);
    saved_apt_ = vec_apt;
    saved_nav_list_ = vec_nav;
    saved_fix_ = vec_fix;
    const fm_settings_struct& s = FM_settings();
    saved_stg_[0] = *s.tran_mode;
    saved_stg_[1] = *s.tran_ID;
    saved_stgf_[0] = *s.tran_wink_time_left;
    saved_stgf_[1] = *s.tran_alpha;
    saved_hot_ = msc.show_hotspots;
    saved_ins_[0] = ins_type;
    saved_ins_[1] = ins_avio;
    saved_ins_[2] = ins_esys;
    saved_ins_[3] = ins_copi01;
    saved_size_ = ins_size;
    msc.show_hotspots = 0;
    nav = nav_struct{};
    vec_apt.clear();
    vec_nav.clear();
    vec_fix.clear();
    *s.tran_mode = 0;
    *s.tran_ID = 0;
    *s.tran_wink_time_left = 0.0f;
    *s.tran_alpha = 0.0f;
    reset_statics();
    mnw.prd_FM = 0.02f;
    mnw.puff1 = 0;
    ort_strings().clear();
    OLD_set_string_observer(&old_radio_test::observe);
    away();
  }
  void TearDown() override {
    OLD_set_string_observer(nullptr);
    nav = *saved_nav_;
    delete saved_nav_;
    flt[0] = *saved_flt0_;
    delete saved_flt0_;
    vec_apt = saved_apt_;
    vec_nav = saved_nav_list_;
    vec_fix = saved_fix_;
    const fm_settings_struct& s = FM_settings();
    *s.tran_mode = saved_stg_[0];
    *s.tran_ID = saved_stg_[1];
    *s.tran_wink_time_left = saved_stgf_[0];
    *s.tran_alpha = saved_stgf_[1];
    msc.show_hotspots = saved_hot_;
    ins_type = saved_ins_[0];
    ins_avio = saved_ins_[1];
    ins_esys = saved_ins_[2];
    ins_copi01 = saved_ins_[3];
    ins_size = saved_size_;
    reset_statics();
  }
  static void reset_statics() {
    OLD_radios_reset_statics();
    OLD_xpndr_reset_statics();
    OLD_gps_reset_statics();
    OLD_fms_reset_statics();
  }
  static void observe(int color, float x, float y, const std::string& text, int charset) {
    ort_strings().push_back({color, x - mnw.win_x, y - mnw.win_y, text, charset});
  }

  // Makes `type` the current slot with power, at size 1.
  static void use(int type, int power = 1) {
    ins_type = type;
    ins_avio = power;
    ins_esys = power;
    ins_copi01 = 0;
    ins_size = 1.0f;
    mnw.win_x = kWinX;
    mnw.win_y = kWinY;
    mnw.menu_up = -1;
    mnw.cursor_type = 0;
  }
  // The mouse far away, no button.
  static void away() { PANELT_mouse(-5000.0f, -5000.0f, 0, 0, 0); }
  // The mouse at (x, y) of the slot's units (times ins_size): pressed this frame, or hovering.
  static void click_at(float x, float y) {
    PANELT_mouse(kWinX + x * ins_size, kWinY + y * ins_size, 1, 1, 0);
  }
  static void hover_at(float x, float y) {
    PANELT_mouse(kWinX + x * ins_size, kWinY + y * ins_size, 0, 0, 0);
  }
  // The texts drawn since the last clear.
  static std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const ort_string_struct& s : ort_strings()) out.push_back(s.text);
    return out;
  }
  static bool drew(const std::string& t) {
    for (const ort_string_struct& s : ort_strings())
      if (s.text == t) return true;
    return false;
  }
  // Whether `t` was drawn at (x, y) of the slot.
  static bool drew_at(const std::string& t, float x, float y) {
    for (const ort_string_struct& s : ort_strings())
      if (s.text == t && std::abs(s.x - x) < 0.01f && std::abs(s.y - y) < 0.01f) return true;
    return false;
  }
  // The first string drawn at (x, y) of the slot, or "<none>".
  static std::string text_at(float x, float y) {
    for (const ort_string_struct& s : ort_strings())
      if (std::abs(s.x - x) < 0.01f && std::abs(s.y - y) < 0.01f) return s.text;
    return "<none>";
  }

 private:
  nav_struct* saved_nav_ = nullptr;
  flt_struct* saved_flt0_ = nullptr;
  std::vector<vec_apt_struct> saved_apt_;
  std::vector<vec_nav_struct> saved_nav_list_;
  std::vector<vec_fix_struct> saved_fix_;
  int saved_stg_[2] = {};
  float saved_stgf_[2] = {};
  int saved_hot_ = 0;
  int saved_ins_[4] = {};
  float saved_size_ = 1.0f;
};
