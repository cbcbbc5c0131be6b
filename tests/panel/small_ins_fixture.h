// The fixture of the clock, fuel, radio-altimeter and small-gauge tests: the panel drawing
// fixture plus the records those handlers read (navigation, constants, environment, lightning,
// settings), their shared statics put back to program start, the power flags and the stand-in
// record of sound calls.
#pragma once

#include <cmath>
#include <cstring>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/ligt.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/clocks.h"
#include "panel/clocks_internal.h"
#include "panel/engine_readouts.h"
#include "panel/fuel_temp.h"
#include "panel/fuel_temp_internal.h"
#include "panel/panel_settings.h"
#include "panel/radalt.h"
#include "panel/radalt_internal.h"
#include "panel/small_gauges.h"
#include "panel/small_gauges_internal.h"
#include "tests/panel/panel_draw_fixture.h"
#include "tests/support/call_record.h"

// The recorder gives angles within one turn; a and b name the same direction within tol.
inline ::testing::AssertionResult same_direction(float a, float b, float tol = 0.01f) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  if (std::fabs(d) < tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}

class small_ins_test : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    nav_saved_ = nav;
    con_saved_ = con;
    env_saved_ = env;
    ligt_saved_ = ligt;
    std::memcpy(cus_[0], cus_dat_1, sizeof cus_[0]);
    std::memcpy(cus_[1], cus_dat_2, sizeof cus_[0]);
    power_[0] = ins_avio, power_[1] = ins_esys, power_[2] = ins_emer01, power_[3] = ins_copi01;
    ins_avio = ins_esys = 1;
    ins_emer01 = ins_copi01 = 0;
    con.mtrstoft = 3.2808399f;
    con.fttomtrs = 0.3048f;
    con.kgstolbs = 2.2046226f;
    con.sl_r_met = 1.225f;
    con.endtomed = 515.379f;  // slug/ft3 to kg/m3
    con.g = 9.8f;
    con.ktstomsc = 0.514444f;
    con.msctofpm = 196.85f;
    con.hg_tomil = 33.8639f;
    con.metric_press = 0;
    env.planet = 0;
    mnw.menu_up = -1;
    mnw.real_time = 10.0f;
    mnw.prd_FM = 0.05f;
    reset_statics();
    for (int L = 0; L < 4; ++L) layer(L, 128, 128, 128, 128);
    PANELT_mouse(-1000.0f, -1000.0f, 0, 0, 0);
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_record(false);
    reset_statics();
    nav = nav_saved_;
    con = con_saved_;
    env = env_saved_;
    ligt = ligt_saved_;
    std::memcpy(cus_dat_1, cus_[0], sizeof cus_[0]);
    std::memcpy(cus_dat_2, cus_[1], sizeof cus_[0]);
    ins_avio = power_[0], ins_esys = power_[1], ins_emer01 = power_[2], ins_copi01 = power_[3];
    FM_reset_settings();
    PANEL_reset_settings();
    panel_draw_test::TearDown();
  }
  static void reset_statics() {
    CLOCK_statics() = {1, 0, 0.0f};
    RADALT_state() = radalt_state_struct{};
    STORM_ring() = storm_ring_struct{};
    VARIO_state() = vario_state_struct{};
    AOA_alpha_use() = 0.0f;
    THERMO_metric_units() = 0;
    crt_fuel_rat = 0.0f;
    crt_fuel_en = 18;
  }
  // Makes slot 5 (the fixture's current slot) of type `type`.
  static void slot(int type) {
    ins_type = type;
    veh[0].ins_type[5] = type;
  }
  // The mouse at (dx, dy) art pixels from the slot centre.
  static void mouse_at(float dx, float dy, int clicked, int held, int delayed) {
    PANELT_mouse(mnw.win_x + dx, mnw.win_y + dy, clicked, held, delayed);
  }
  // The frames drawn of layer L of slot 5.
  std::vector<panel_frame_struct> frames(int L) const { return rec_.frames_of(5, L); }
  std::vector<float> angles(int L) const {
    std::vector<float> out;
    for (const panel_frame_struct& f : frames(L)) out.push_back(f.angle);
    return out;
  }
  // The digit cells of layer 3, left to right.
  std::vector<int> cells() const {
    std::vector<int> out;
    for (const panel_cell_struct& c : rec_.cells_of(5, 3)) out.push_back(c.cell);
    return out;
  }
  // Runs the handler of `type` for slot 5 (made that type), as the panel loop would; the fuel
  // gauges advance `fuel_counter`.
  static void update_type(int type, int* fuel_counter = nullptr) {
    slot(type);
    int own = 0;
    if (type <= 167) update_clock();
    else if (type <= 171) update_timer();
    else if (type == 172) update_HM_chrono();
    else if (type <= 401 || type == 640) update_cabin_press();
    else if (type <= 411) update_fuel(fuel_counter ? fuel_counter : &own);
    else if (type <= 414) update_thermo();
    else if (type <= 519 || type == 642) update_AOA();
    else if (type <= 545) update_radalt();
    else if (type <= 592) update_dme_dig_disp();
    else if (type <= 615) update_Gmeter();
    else if (type <= 617) update_totenergy();
    else if (type == 619) update_baro_pressdig();
    else if (type == 620) update_stormscope();
    else if (type == 621) update_stall();
    else if (type == 623) update_water_quan();
    else update_suction();
  }
  // Next frame: a later real time, the mouse released.
  static void next_frame() { mnw.real_time += 0.02f; }

 private:
  nav_struct nav_saved_;
  con_struct con_saved_;
  env_struct env_saved_;
  ligt_class ligt_saved_;
  float cus_[2][INS_CUS_TYPES] = {};
  int power_[4] = {};
};
