// The panel drawing tests' fixture: a recorder in place of GL, and the current-instrument state,
// window origin, lighting and aircraft fields they change, kept and put back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"

class panel_draw_test : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ins_[0] = ins_index;
    saved_ins_[1] = ins_type;
    saved_size_ = ins_size;
    std::memcpy(saved_tex_, tex_dx_vis, sizeof tex_dx_vis);
    std::memcpy(saved_tex_ + 4, tex_dy_vis, sizeof tex_dy_vis);
    std::memcpy(saved_tex_ + 8, tex_dx_tot, sizeof tex_dx_tot);
    std::memcpy(saved_tex_ + 12, tex_dy_tot, sizeof tex_dy_tot);
    std::memcpy(saved_col_, col_rgb, sizeof col_rgb);
    saved_manual_[0] = r_manual_lighting;
    saved_manual_[1] = g_manual_lighting;
    saved_manual_[2] = b_manual_lighting;
    saved_alpha_ = ren.current_alpha;
    saved_night_ = ren.night_vision_on;
    PANELT_aircraft({});
    std::strcpy(veh[0].name, "Fixture.acf");
    ins_index = 5;
    ins_type = 100;
    ins_size = 1.0f;
    mnw.win_x = 200.0f;
    mnw.win_y = 300.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    r_manual_lighting = 0.5f;
    g_manual_lighting = 0.25f;
    b_manual_lighting = 1.0f;
    for (int k = 0; k < 3; ++k) {
      col_rgb[0][k] = 1.0f;
      col_rgb[42][k] = 0.8f;
    }
    for (int L = 0; L < 4; ++L) layer(L, 0, 0, 0, 0);
  }
  void TearDown() override {
    PANELT_aircraft({});
    ins_index = saved_ins_[0];
    ins_type = saved_ins_[1];
    ins_size = saved_size_;
    std::memcpy(tex_dx_vis, saved_tex_, sizeof tex_dx_vis);
    std::memcpy(tex_dy_vis, saved_tex_ + 4, sizeof tex_dy_vis);
    std::memcpy(tex_dx_tot, saved_tex_ + 8, sizeof tex_dx_tot);
    std::memcpy(tex_dy_tot, saved_tex_ + 12, sizeof tex_dy_tot);
    std::memcpy(col_rgb, saved_col_, sizeof col_rgb);
    r_manual_lighting = saved_manual_[0];
    g_manual_lighting = saved_manual_[1];
    b_manual_lighting = saved_manual_[2];
    ren.current_alpha = saved_alpha_;
    ren.night_vision_on = saved_night_;
  }

  // The current slot's layer sizes: image dx x dy inside a texture tx x ty.
  static void layer(int L, float dx, float dy, float tx, float ty) {
    tex_dx_vis[L] = dx;
    tex_dy_vis[L] = dy;
    tex_dx_tot[L] = tx;
    tex_dy_tot[L] = ty;
  }

  // Sizes-only outlives the guard, so textures the guard gives back make no GL call.
  panelt_sizes_only_class sizes_only_;
  global_guard_class guard_;
  panel_recorder_class rec_;

 private:
  int saved_ins_[2] = {};
  float saved_size_ = 1.0f;
  float saved_tex_[16] = {};
  float saved_col_[94][3] = {};
  float saved_manual_[3] = {};
  float saved_alpha_ = 1.0f;
  int saved_night_ = 0;
};
