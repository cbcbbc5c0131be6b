// The trainer's clock, round fuel gauges and suction gauge drawn on GL from the generated art at
// a fixed state: the hands and needles painted by the generator land on the screen at the angles
// the instruments' laws give, turning about each slot's centre.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "panel/art_contract.h"
#include "panel/clocks.h"
#include "panel/fuel_temp.h"
#include "panel/panel_gl.h"
#include "panel/small_gauges.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_gl_art.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

struct sig_slot_struct {
  int slot, type;
  float x, y;
};
constexpr sig_slot_struct kSigClock = {0, 166, 200, 500};
constexpr sig_slot_struct kSigFuelLeft = {1, 409, 450, 500};
constexpr sig_slot_struct kSigFuelRight = {2, 409, 600, 500};
constexpr sig_slot_struct kSigSuction = {3, 624, 800, 500};
constexpr sig_slot_struct kSigSlots[] = {kSigClock, kSigFuelLeft, kSigFuelRight, kSigSuction};
constexpr float kSigPi = 3.14159265358979f;

// White (the painted hands and needles) at the screen point.
bool sig_white_at(float x, float y) {
  const auto p = GL_TEST_read_pixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

// The point at `radius` from (x, y) toward dial angle `deg` (0 up, clockwise).
void sig_polar(float x, float y, float deg, float radius, float* px, float* py) {
  *px = x + radius * std::sin(deg * kSigPi / 180.0f);
  *py = y + radius * std::cos(deg * kSigPi / 180.0f);
}

class SmallInstrumentsGl : public ::testing::Test {
 protected:
  void SetUp() override {
    GL_TEST_start_shell();
    saved_ins_ = {ins_index, ins_type, ins_esys};
    saved_size_ = ins_size;
    for (int k = 0; k < 3; ++k) saved_col_[k] = col_rgb[0][k];
    saved_light_ = {r_manual_lighting, g_manual_lighting, b_manual_lighting, ren.current_alpha};
    saved_night_ = ren.night_vision_on;
    saved_time_ = mnw.locl_time;
    PANELT_aircraft({{kSigClock.type, kSigClock.x, kSigClock.y},
                     {kSigFuelLeft.type, kSigFuelLeft.x, kSigFuelLeft.y},
                     {kSigFuelRight.type, kSigFuelRight.x, kSigFuelRight.y},
                     {kSigSuction.type, kSigSuction.x, kSigSuction.y}});
    for (int k = 0; k < 3; ++k) col_rgb[0][k] = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ins_size = 1.0f;
    mnw.menu_up = -1;
    PANELT_mouse(-5000.0f, -5000.0f, 0, 0, 0);
    for (const sig_slot_struct& s : kSigSlots)
      ASSERT_TRUE(PANELT_gl_load_art(s.slot, s.type, 1));
  }
  void TearDown() override {
    PANELT_mouse(0, 0, 0, 0, 0);
    PANELT_aircraft({});
    ins_index = saved_ins_[0];
    ins_type = saved_ins_[1];
    ins_esys = saved_ins_[2];
    ins_size = saved_size_;
    for (int k = 0; k < 3; ++k) col_rgb[0][k] = saved_col_[k];
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    ren.current_alpha = saved_light_[3];
    ren.night_vision_on = saved_night_;
    mnw.locl_time = saved_time_;
  }

  // Makes `s` the current slot, its layer sizes those of the loaded art, the origin its centre.
  static void select(const sig_slot_struct& s) { PANELT_gl_select(s.slot, s.type, s.x, s.y); }

 private:
  std::array<int, 3> saved_ins_{};
  float saved_size_ = 1.0f;
  float saved_col_[3] = {};
  std::array<float, 4> saved_light_{};
  int saved_night_ = 0;
  float saved_time_ = 0.0f;
};

TEST_F(SmallInstrumentsGl, HandsAndNeedlesLandAtTheirAngles) {
  // 4:30:00 local: hour hand at 135 degrees, minute hand at 180, second hand (red) up.
  mnw.locl_time = 4.5f * 3600.0f;
  // Tank 1 a quarter full (-67.5 degrees), tank 2 half full (0); full suction (45).
  veh_struct& v = veh[0];
  v.num_tanks = 2;
  v.m_fuel_tot = 200.0f;
  v.tank_rat[0] = v.tank_rat[1] = 0.5f;
  flt[0].m_fuel[0] = 25.0f;
  flt[0].m_fuel[1] = 50.0f;
  flt[0].vacuum[0] = 1.0f;
  ins_esys = 1;

  PANELT_gl_clear_2d();
  {
    panel_recorder_class rec(true);
    select(kSigClock);
    update_clock();
    int counter = 0;
    select(kSigFuelLeft);
    update_fuel(&counter);
    select(kSigFuelRight);
    update_fuel(&counter);
    select(kSigSuction);
    update_suction();
    EXPECT_TRUE(rec.faults().empty());
  }
  glFinish();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // The generated hour hand reaches a quarter of the 128-pixel face: 32 pixels; the needles 2/5
  // of their 64-pixel faces: 25 pixels.
  struct sig_probe_case {
    const char* name;
    sig_slot_struct s;
    float deg, tip;
  };
  const sig_probe_case probes[] = {{"hour hand", kSigClock, 135.0f, 32.0f},
                               {"tank 1", kSigFuelLeft, -67.5f, 25.0f},
                               {"tank 2", kSigFuelRight, 0.0f, 25.0f},
                               {"suction", kSigSuction, 45.0f, 25.0f}};
  for (const sig_probe_case& c : probes) {
    SCOPED_TRACE(c.name);
    float x, y;
    for (float r : {10.0f, c.tip - 3.0f}) {
      sig_polar(c.s.x, c.s.y, c.deg, r, &x, &y);
      EXPECT_TRUE(sig_white_at(x, y)) << "on it at radius " << r << ": " << x << ", " << y;
    }
    sig_polar(c.s.x, c.s.y, c.deg, c.tip + 4.0f, &x, &y);
    EXPECT_FALSE(sig_white_at(x, y)) << "past the tip at " << x << ", " << y;
    for (float off : {-30.0f, 30.0f}) {
      sig_polar(c.s.x, c.s.y, c.deg + off, c.tip - 6.0f, &x, &y);
      EXPECT_FALSE(sig_white_at(x, y)) << "beside it at " << x << ", " << y;
    }
  }
}

}  // namespace
