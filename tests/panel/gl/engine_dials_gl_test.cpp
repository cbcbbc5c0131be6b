// The trainer's airspeed and tachometer drawn by the real panel pass on GL: needle tips and scale
// numbers land on the screen where the dial's hand-worked angles put them around each slot's
// centre. The art is made here so that every colour tells what drew it: the needle yellow, each
// digit cell blue with a red level of its own, the tick cell green.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "panel/panel_gl.h"
#include "panel/panel_loop.h"
#include "shell/ogl_color.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr int kTachSlot = 0, kAsiSlot = 1;
constexpr float kTachX = 300.0f, kTachY = 400.0f, kAsiX = 700.0f, kAsiY = 400.0f;
constexpr float kPi = 3.14159265358979f;
constexpr int kNeedleLen = 26;  // texels from the pivot to the needle's tip

// A needle strip of `frames` 64 x 64 frames; frame 0 holds a 4-texel bar from the centre up.
std::vector<unsigned char> edg_needle(int frames) {
  const int w = 64 * frames;
  std::vector<unsigned char> rgba(static_cast<size_t>(w * 64 * 4), 0);
  for (int y = 32; y < 32 + kNeedleLen; ++y)
    for (int x = 30; x < 34; ++x) {
      unsigned char* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
      p[0] = 255, p[1] = 255, p[2] = 0, p[3] = 255;
    }
  return rgba;
}

// A digit font of 16 cells of 8 x 12 texels and 4 rows alike; each digit cell solid blue with red
// 40 + 20 x digit inside a 2-texel clear border, the tick cell green.
std::vector<unsigned char> edg_font() {
  const int w = 128, h = 48;
  std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int cell = x / 8, cx = x % 8, cy = y % 12;
      if (cx < 2 || cx >= 6 || cy < 2 || cy >= 10) continue;
      unsigned char* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
      if (cell <= 9)
        p[0] = static_cast<unsigned char>(40 + 20 * cell), p[1] = 0, p[2] = 255, p[3] = 255;
      else if (cell == 15)
        p[0] = 0, p[1] = 255, p[2] = 0, p[3] = 255;
    }
  return rgba;
}

void edg_upload(int ref, int w, int h, const std::vector<unsigned char>& rgba) {
  GL_TEST_upload_ref(ref, w, h, rgba);
  ref_dat_struct& slot = tman.ref_dat[static_cast<size_t>(ref)];
  slot.tex_dx_vis = slot.tex_dx_tot = static_cast<float>(w);
  slot.tex_dy_vis = slot.tex_dy_tot = static_cast<float>(h);
}

bool edg_needle_at(float x, float y) {
  const auto px = GL_TEST_read_pixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  return px[0] > 200 && px[1] > 200 && px[2] < 80;
}

// The digit a screen pixel shows, -1 for none.
int edg_digit_at(int x, int y) {
  const auto px = GL_TEST_read_pixel(x, y);
  if (px[2] < 250 || px[1] > 30) return -1;
  const int d = static_cast<int>(std::lround((px[0] - 40) / 20.0));
  return d >= 0 && d <= 9 ? d : -1;
}

// The number printed near (cx, cy): the digits met column by column from the left, a column
// without digit pixels ending one digit.
// Only the columns a label of `n` digits centred on (cx, cy) may cover are read: the next label
// round the dial can come close.
std::string edg_label_near(float cx, float cy, int n) {
  std::string out;
  int last = -1;
  const int start = static_cast<int>(std::lround(cx)) - 4 * (n - 1);
  const int x0 = start, x1 = start + 8 * n - 1;
  const int y0 = static_cast<int>(std::lround(cy)) - 8, y1 = static_cast<int>(std::lround(cy)) + 8;
  for (int x = x0; x <= x1; ++x) {
    int col = -1;
    for (int y = y0; y <= y1 && col < 0; ++y) col = edg_digit_at(x, y);
    if (col >= 0 && last < 0) out += static_cast<char>('0' + col);
    last = col;
  }
  return out;
}

// The point at `radius` from the slot centre (x, y) toward dial angle `deg` (0 up, clockwise).
void edg_polar(float x, float y, float deg, float radius, float* px, float* py) {
  *px = x + radius * std::sin(deg * kPi / 180.0f);
  *py = y + radius * std::cos(deg * kPi / 180.0f);
}

class EngineDialsGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    std::memcpy(saved_col_, col_rgb, sizeof col_rgb);
    saved_light_[0] = r_manual_lighting;
    saved_light_[1] = g_manual_lighting;
    saved_light_[2] = b_manual_lighting;
    saved_light_[3] = ren.current_alpha;
    saved_night_ = ren.night_vision_on;
    saved_bmp_ = ren.view_bmp_avail[0];
    saved_con_ = con;
    CON_set_units(con);
    for (int t : {296, 499})
      saved_cus_.insert(saved_cus_.end(), {cus_dat_1[t], cus_dat_2[t], cus_dat_3[t], cus_dat_4[t]});
  }
  void TearDown() override {
    PANELT_aircraft({});
    std::memcpy(col_rgb, saved_col_, sizeof col_rgb);
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    ren.current_alpha = saved_light_[3];
    ren.night_vision_on = saved_night_;
    ren.view_bmp_avail[0] = saved_bmp_;
    con = saved_con_;
    size_t k = 0;
    for (int t : {296, 499}) {
      cus_dat_1[t] = saved_cus_[k++];
      cus_dat_2[t] = saved_cus_[k++];
      cus_dat_3[t] = saved_cus_[k++];
      cus_dat_4[t] = saved_cus_[k++];
    }
    gl_shell_test_class::TearDown();
  }

 private:
  float saved_col_[94][3] = {};
  float saved_light_[4] = {};
  int saved_night_ = 0;
  int saved_bmp_ = 0;
  con_struct saved_con_{};
  std::vector<float> saved_cus_;
};

TEST_F(EngineDialsGl, NeedlesAndNumbersLandAroundTheSlotCentres) {
  PANELT_aircraft({{296, kTachX, kTachY}, {499, kAsiX, kAsiY}});
  veh_struct& v = veh[0];
  // The trainer: redline 2,700 rpm, Vso 50 and Vne 180 knots on a knots dial, no Mach limit.
  v.RSC_redline_ENGN = 2700.0f / con.rsctorpm;
  v.RSC_mingreen_ENGN = 2100.0f / con.rsctorpm;
  v.RSC_maxgreen_ENGN = 2700.0f / con.rsctorpm;
  v.asi_is_kts = 1;
  v.Vso_kts = 50, v.Vs_kts = 55, v.Vfe_kts = 100, v.Vno_kts = 130, v.Vne_kts = 180;
  v.Mmo = 0.0f;
  // Pivots at the slot centres; tick radius 45 and 50, number radius 30 and 38 pixels.
  cus_dat_1[296] = cus_dat_2[296] = 0.0f, cus_dat_3[296] = 45.0f, cus_dat_4[296] = 30.0f;
  cus_dat_1[499] = cus_dat_2[499] = 0.0f, cus_dat_3[499] = 50.0f, cus_dat_4[499] = 38.0f;
  // 2,430 rpm and 120 knots.
  flt[0].engn[0].tacrad_ENGN = 2430.0f / con.rsctorpm;
  flt[0].ind_v_kts[0] = flt[0].ind_v_kts[1] = 120.0f;

  edg_upload(INS_layer_ref(1, kTachSlot), 64, 64, edg_needle(1));
  edg_upload(INS_layer_ref(1, kAsiSlot), 192, 64, edg_needle(3));
  for (int slot : {kTachSlot, kAsiSlot}) edg_upload(INS_layer_ref(3, slot), 128, 48, edg_font());

  OGL_set_fixed_colors();
  for (int k = 0; k < 3; ++k) col_rgb[0][k] = col_rgb[42][k] = 1.0f;
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  ren.current_alpha = 1.0f;
  ren.night_vision_on = 0;
  ren.view_bmp_avail[0] = 0;

  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  mnw.win_x = mnw.win_y = 0.0f;
  {
    panel_recorder_class rec(true);
    APP_update_panel();
    EXPECT_TRUE(rec.faults().empty());
  }
  glFinish();

  // Needles: the tachometer's 0..3,240 rpm over -135..135 degrees puts 2,430 rpm at 67.5; the
  // airspeed's 40..200 knots (the low end rounded to the numbers' 20) over 0..330 puts 120 at 165.
  struct needle_case {
    const char* name;
    float x, y, deg;
  };
  const needle_case needles[] = {{"tachometer", kTachX, kTachY, 67.5f},
                                 {"airspeed", kAsiX, kAsiY, 165.0f}};
  for (const needle_case& c : needles) {
    SCOPED_TRACE(c.name);
    float x, y;
    for (float r : {10.0f, 17.0f, kNeedleLen - 2.0f}) {
      SCOPED_TRACE(r);
      edg_polar(c.x, c.y, c.deg, r, &x, &y);
      EXPECT_TRUE(edg_needle_at(x, y)) << "on the needle at " << x << ", " << y;
    }
    // Beyond the tip, and either side of the needle, nothing of it.
    edg_polar(c.x, c.y, c.deg, kNeedleLen + 4.0f, &x, &y);
    EXPECT_FALSE(edg_needle_at(x, y)) << "past the tip at " << x << ", " << y;
    for (float off : {-25.0f, 25.0f}) {
      edg_polar(c.x, c.y, c.deg + off, 20.0f, &x, &y);
      EXPECT_FALSE(edg_needle_at(x, y)) << "beside the needle at " << x << ", " << y;
    }
  }

  // Numbers, read off the screen at the number radius: the tachometer in hundreds (0 at -135,
  // 3,000 at -135 + 270 x 3000 / 3240 = 115), the airspeed 40 at 0 and 100 at 330 x 60 / 160.
  struct label_case {
    const char* name;
    float x, y, deg, radius;
    const char* text;
  };
  const label_case labels[] = {
      {"tachometer 0", kTachX, kTachY, -135.0f, 30.0f, "0"},
      {"tachometer 30", kTachX, kTachY, 115.0f, 30.0f, "30"},
      {"airspeed 40", kAsiX, kAsiY, 0.0f, 38.0f, "40"},
      {"airspeed 100", kAsiX, kAsiY, 123.75f, 38.0f, "100"},
  };
  for (const label_case& c : labels) {
    SCOPED_TRACE(c.name);
    float x, y;
    edg_polar(c.x, c.y, c.deg, c.radius, &x, &y);
    EXPECT_EQ(edg_label_near(x, y, static_cast<int>(std::strlen(c.text))), c.text) << "near " << x << ", " << y;
  }
  GL_TEST_expect_no_error();
}

}  // namespace
