// The key handler's tests: the default key map in mnw.key, aircraft slot 0 cleared and shaped in
// code, stand-in recording on, and the menu commands noted in the same record as the stand-ins
// ("menu" with the code), so one list shows the order in which everything was issued. Every
// record a key command writes is put back when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "core/zoom.h"
#include "panel/trims.h"
#include "sim/aviorna_app.h"
#include "sim/key_commands.h"
#include "sim/stg_struct.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"

namespace key_commands_fixture {

// What the menu pointer received, noted beside the stand-ins' calls, and whether the ATC menu
// was already open at that moment.
inline std::vector<int> g_atc_up_at_menu;
inline void record_menu(int code) {
  g_atc_up_at_menu.push_back(atc.menu_up);
  STANDIN_note("menu", {double(code)});
}

class KeyCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_stg_ = stg;
    saved_nav_ = nav;
    saved_ren_ = ren;
    saved_atc_ = atc;
    saved_net_ = net;
    saved_zoom_ = zoom;
    saved_show_ = {stl.show_text_disp, stl.show_checklist};
    saved_ints_ = {ins_copi01, return_hit, ins_type};
    saved_rcvd_ = flt[2].last_time_rcvd;
    std::memcpy(saved_input_, C_s_input, sizeof saved_input_);
    stg = stg_struct{};
    nav = nav_struct{};
    atc = atc_struct{};
    net = inet_struct{};
    ins_copi01 = 0;
    return_hit = 0;
    C_s_input[0] = 0;
    clear_acf(0);
    clear_flt(0);
    TRIM_reset_actuators();
    for (int n = 0; n < KEY_COMMANDS; ++n) mnw.key[n] = KEY_DEFAULT_MAP[n].key;
    mnw.top_win = 0;
    mnw.typing_message = 0;
    mnw.paused = 0;
    mnw.eq_FLthroquad = 0;
    mnw.any_key_is_down = 0;
    mnw.fire_key_is_down = 0;
    mnw.prd_FM = 0.02f;
    mnw.totl_time = 50.0f;
    mnw.real_time = 100.0f;
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    ren.view_type_act = 1500;
    g_atc_up_at_menu.clear();
    previous_menu_ = KEY_set_menu_handler(record_menu);
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_record(false);
    KEY_set_menu_handler(previous_menu_);
    clear_acf(0);
    clear_flt(0);
    TRIM_reset_actuators();
    stg = saved_stg_;
    nav = saved_nav_;
    ren = saved_ren_;
    atc = saved_atc_;
    net = saved_net_;
    zoom = saved_zoom_;
    stl.show_text_disp = saved_show_[0];
    stl.show_checklist = saved_show_[1];
    ins_copi01 = saved_ints_[0];
    return_hit = saved_ints_[1];
    ins_type = saved_ints_[2];
    flt[2].last_time_rcvd = saved_rcvd_;
    std::memcpy(C_s_input, saved_input_, sizeof saved_input_);
  }

  // Command n as the panel and the joystick issue it: kind 2 with its assigned character.
  static void command(int n) { APP_handlekey(KEY_KIND_ASSIGNED, mnw.key[n]); }
  static void typed(int c) { APP_handlekey(KEY_KIND_TYPED, c); }
  static void control(int c) { APP_handlekey(KEY_KIND_CONTROL, c); }
  static void special(int code) { APP_handlekey(KEY_KIND_SPECIAL, code); }
  static void fkey(int code) { APP_handlekey(KEY_KIND_FUNCTION, code); }

  // Each recorded call as "name arg" (or "name" without arguments), in order.
  static std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const standin_call_struct& c : STANDIN_calls()) {
      std::string s = c.name;
      for (double a : c.args) s += " " + std::to_string(static_cast<long long>(a));
      out.push_back(s);
    }
    return out;
  }
  static std::vector<int> menus() {
    std::vector<int> out;
    for (const standin_call_struct& c : STANDIN_calls_of("menu"))
      out.push_back(static_cast<int>(c.args[0]));
    return out;
  }
  static void clear_calls() {
    STANDIN_record(false);
    STANDIN_record(true);
    g_atc_up_at_menu.clear();
  }

  // Slot 0 as an aircraft with `engines` engines of kind `engn_type`, each a thrust point with
  // propeller kind `prop_type`, levers free over their whole travel.
  static void shape_aircraft(int engines, int engn_type, int prop_type) {
    veh_struct& v = veh[0];
    v.num_engines = engines;
    v.num_thrustpoints = engines;
    v.throt_max_FWD = 1.0f;
    v.throt_max_REV = 1.0f;
    v.RSC_mingreen_PROP = 100.0f;
    v.RSC_redline_PROP = 300.0f;
    for (int e = 0; e < 8; ++e) {
      v.engn[static_cast<size_t>(e)].engn_type = engn_type;
      v.engn[static_cast<size_t>(e)].prop_type = prop_type;
      v.engn[static_cast<size_t>(e)].min_pitch = -10.0f;
      v.engn[static_cast<size_t>(e)].max_pitch = 60.0f;
      flt_engn_struct& f = flt[0].engn[static_cast<size_t>(e)];
      f.thro_ref = 0.5f;
      f.mixt = 0.5f;
      f.prop_rsc = 200.0f;
      f.pitch_deg_ref = 20.0f;
      f.prop_mode = 1;
    }
  }

  global_guard_class guard_;

 private:
  key_menu_fn previous_menu_ = nullptr;
  stg_struct saved_stg_;
  nav_struct saved_nav_;
  ren_struct saved_ren_;
  atc_struct saved_atc_;
  inet_struct saved_net_;
  zoom_class saved_zoom_;
  std::vector<int> saved_show_;
  std::vector<int> saved_ints_;
  float saved_rcvd_ = 0.0f;
  char saved_input_[TEXT_MAX] = {};
};

}  // namespace key_commands_fixture
