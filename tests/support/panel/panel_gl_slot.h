// What the panel's GL tests share: one slot drawn through the real GL record on the shell's test
// window. The fixture saves the drawing state a slot is drawn in (the current slot, the palette,
// the manual lighting, the renderer's alpha and night vision) and puts it back; the helpers make a
// slot current with its loaded layers' sizes, clear the screen to black under the 2-D pass with
// the slot's centre at a screen point, and count the lit pixels of a screen box.
// Only GL test programs include it (it needs GoogleTest and the GL fixture).
#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "panel/art_contract.h"
#include "panel/panel_gl.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/global_guard.h"

class panel_gl_slot_test_class : public ::testing::Test {
 protected:
  void SetUp() override {
    GL_TEST_start_shell();
    saved_slot_[0] = ins_index;
    saved_slot_[1] = ins_type;
    saved_slot_[2] = ins_avio;
    saved_size_ = ins_size;
    std::memcpy(saved_col_, col_rgb, sizeof saved_col_);
    saved_light_[0] = r_manual_lighting;
    saved_light_[1] = g_manual_lighting;
    saved_light_[2] = b_manual_lighting;
    saved_alpha_ = ren.current_alpha;
    saved_night_ = ren.night_vision_on;
  }
  void TearDown() override {
    ins_index = saved_slot_[0];
    ins_type = saved_slot_[1];
    ins_avio = saved_slot_[2];
    ins_size = saved_size_;
    std::memcpy(col_rgb, saved_col_, sizeof saved_col_);
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    ren.current_alpha = saved_alpha_;
    ren.night_vision_on = saved_night_;
  }
  global_guard_class guard_;

 private:
  int saved_slot_[3] = {};
  float saved_size_ = 1.0f;
  float saved_col_[sizeof col_rgb / sizeof col_rgb[0]][3] = {};
  float saved_light_[3] = {};
  float saved_alpha_ = 1.0f;
  int saved_night_ = 0;
};

// Slot `slot` current, its four layers' sizes those the texture manager holds for them.
inline void PANELT_gl_make_current(int slot) {
  ins_index = slot;
  for (int L = 0; L < 4; ++L) {
    const int r = INS_layer_ref(L, slot);
    tex_dx_vis[L] = tman.tex_dx_vis(r);
    tex_dy_vis[L] = tman.tex_dy_vis(r);
    tex_dx_tot[L] = tman.tex_dx_tot(r);
    tex_dy_tot[L] = tman.tex_dy_tot(r);
  }
}

// A black screen under the panel's 2-D pass, the current slot centred at screen point (x, y).
inline void PANELT_gl_clear_at(float x, float y) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  mnw.win_x = x;
  mnw.win_y = y;
}

// A screen pixel clearly lit: every channel above 100.
inline bool PANELT_gl_bright(int x, int y) {
  const auto px = GL_TEST_read_pixel(x, y);
  return px[0] > 100 && px[1] > 100 && px[2] > 100;
}

// The lit pixels of the screen box [x0, x0 + dx) x [y0, y0 + dy).
inline int PANELT_gl_lit(int x0, int y0, int dx, int dy) {
  int lit = 0;
  for (int y = y0; y < y0 + dy; ++y)
    for (int x = x0; x < x0 + dx; ++x) lit += PANELT_gl_bright(x, y);
  return lit;
}
