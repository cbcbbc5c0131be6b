// The weather, date and time, combined setup, airport and environment windows at 1024 x 768
// with the generated English texts: no text leaves its window or the screen, overlaps another
// text or runs onto another control's face, in any tab; and the combined setup's aircraft
// preview draws inside its frame wherever the window stands.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "core/zoom.h"
#include "render/plane_preview.h"
#include "shell/btn_values.h"
#include "shell/lang_texts.h"
#include "shell/ogl_draw.h"
#include "shell/startwind.h"
#include "shell/text_ids.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "sim/windows/window_drawing.h"
#include "sim/windows/windows.h"
#include "tests/sim/gl/win_gl_support.h"
#include "tests/support/gl/legibility_probe.h"
#include "tests/support/gl/shell_gl_fixture.h"

namespace win_weather_legibility_gl_test {

using legibility_probe::describe;
using legibility_probe::probe_class;
using legibility_probe::report_struct;

class WinWeatherLegibilityGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ = std::make_unique<saved_struct>(
        saved_struct{veh[0], flt[0], stg, stl, con, atm, env, msc, ren, zoom, vec_apt});
    ASSERT_TRUE(WINGL_read_english_texts()) << "the generated English texts read cleanly";
    clear_acf(0);
    clear_flt(0);
    CON_set_units(con);
    WINGL_reset_pointer();
    atm = atm_struct{};
    atm.rain_set = 0.5f;
    atm.rway_fric_code = 2;  // the patchiness list shows
    con.lcl_T_cel = 15.0f;
    con.sl_T_cel = 15.0f, con.sl_P_pas = 101325.0f;
    mnw.locl_time = 25500.0f, mnw.locl_date_jan1 = 200;
    std::strcpy(veh[0].author, "A. Builder");
    std::strcpy(veh[0].descrip, "A small trainer for the first lessons");
    std::strcpy(veh[0].path, "Aircraft:General Aviation:Trainer:Trainer.acf");
    std::strcpy(veh[0].ICAO, "TRNR");
    vec_apt.clear();
    vec_apt_struct a;
    std::strcpy(a.apt_id, "KTST");
    a.apt_name = "Test Field Municipal";
    a.ele = 300.0f;
    vec_rwy_struct r{};
    r.lat = 34.6f, r.lon = -117.4f, r.len = 2000.0f, r.width = 45.0f, r.psi_true = 90.0f;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
    msc.loc_apt_wrl = 0;
    // The weather window's radar paints as in the simulator.
    AVIORNA_bind_window_drawing();
  }
  void TearDown() override {
    WINDOW_reset_drawing();
    veh[0] = saved_->veh;
    flt[0] = saved_->flt;
    stg = saved_->stg;
    stl = saved_->stl;
    con = saved_->con;
    atm = saved_->atm;
    env = saved_->env;
    msc = saved_->msc;
    ren = saved_->ren;
    zoom = saved_->zoom;
    vec_apt = saved_->apt;
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    gl_shell_test_class::TearDown();
  }

  static void open(int id, int title, float dx, float dy) { WINGL_open(id, title, dx, dy); }

  // One frame of the manager; every problem the probe finds.
  static std::vector<report_struct> frame(void (*manager)()) {
    probe_class probe;
    manager();
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    EXPECT_FALSE(probe.texts().empty());
    return probe.check(probe_class::window_box());
  }

 private:
  struct saved_struct {
    veh_struct veh;
    flt_struct flt;
    stg_struct stg;
    stl_struct stl;
    con_struct con;
    atm_struct atm;
    env_struct env;
    msc_struct msc;
    ren_struct ren;
    zoom_class zoom;
    std::vector<vec_apt_struct> apt;
  };
  std::unique_ptr<saved_struct> saved_;
};

TEST_F(WinWeatherLegibilityGl, WeatherTabs) {
  open(4, TXT_WIN_WEATHER, 1002.0f, 766.0f);
  for (int tab : {0, 1, 2}) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    stg.wxrW_tab = tab;
    const std::vector<report_struct> r = frame(manage_wxr);
    EXPECT_TRUE(r.empty()) << describe(r);
    mnw.top_win = 4;
  }
}

// The time and date scales stand just below their sliders, where the layout puts them: their
// numbers touch the track's lower edge by two pixels. Those touches are the scale's own; any
// other problem is reported.
std::vector<report_struct> without_scale_touches(const std::vector<report_struct>& in) {
  std::vector<report_struct> out;
  for (const report_struct& r : in) {
    bool scale = r.hits.rfind("the slider track", 0) == 0;
    if (scale) {
      bool label = r.text.size() == 2 && std::isdigit(static_cast<unsigned char>(r.text[0]));
      for (int m = 0; m <= 12; ++m) label = label || r.text == stl.text[TXT_TIM_MONTH_FIRST + m];
      scale = label;
    }
    if (!scale) out.push_back(r);
  }
  return out;
}

TEST_F(WinWeatherLegibilityGl, DateAndTime) {
  open(5, TXT_WIN_DATE_TIME, 572.0f, 268.0f);
  const std::vector<report_struct> r = without_scale_touches(frame(manage_tim));
  EXPECT_TRUE(r.empty()) << describe(r);
}

TEST_F(WinWeatherLegibilityGl, CombinedSetup) {
  open(9, TXT_WIN_QUICK_FLIGHT, 977.0f, 766.0f);
  const std::vector<report_struct> r = without_scale_touches(frame(manage_qfl));
  EXPECT_TRUE(r.empty()) << describe(r);
}

// What GL held when the preview drew the aircraft: the viewport and the scissor box, in pixels.
struct preview_gl_struct {
  int calls = 0;
  GLint viewport[4] = {0, 0, 0, 0};
  GLint scissor[4] = {0, 0, 0, 0};
};
preview_gl_struct g_preview_gl;
void record_preview_gl(int, int) {
  ++g_preview_gl.calls;
  glGetIntegerv(GL_VIEWPORT, g_preview_gl.viewport);
  glGetIntegerv(GL_SCISSOR_BOX, g_preview_gl.scissor);
}

// The aircraft box's frame runs from (667, 166) to (957, 428) in the window; the aircraft is
// drawn in it inset by 5 on every side, so the picture's pixels are that inner box moved by the
// window's origin, once. Origins: the screen's corner, centred (as the window opens) and the
// farthest the window can stand while it fits the screen.
TEST_F(WinWeatherLegibilityGl, CombinedSetupPreviewStaysInItsFrame) {
  struct preview_restore_struct {
    ~preview_restore_struct() { PREVIEW_reset_steps(); }
  } restore;
  plane_preview_steps_struct steps;
  steps.plot_plane_3D = &record_preview_gl;
  PREVIEW_set_steps(steps);
  veh[0].size_tot = 10.0f;
  ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);
  ASSERT_FLOAT_EQ(mnw.x_off, 0.0f);
  struct origin_row {
    float x, y;
  };
  for (const origin_row& o : {origin_row{0.0f, 0.0f}, origin_row{24.0f, 1.0f},
                              origin_row{47.0f, 2.0f}}) {
    SCOPED_TRACE("window at " + std::to_string(o.x) + ", " + std::to_string(o.y));
    open(9, TXT_WIN_QUICK_FLIGHT, 977.0f, 766.0f);
    mnw.win_x = o.x, mnw.win_y = o.y;
    g_preview_gl = preview_gl_struct{};
    manage_qfl();
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    ASSERT_EQ(g_preview_gl.calls, 1);
    const GLint want[4] = {static_cast<GLint>(o.x) + 672, static_cast<GLint>(o.y) + 171, 280, 252};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(g_preview_gl.scissor[k], want[k]) << "scissor " << k;
      EXPECT_EQ(g_preview_gl.viewport[k], want[k]) << "viewport " << k;
    }
  }
}

TEST_F(WinWeatherLegibilityGl, Airport) {
  open(2, TXT_WIN_AIRPORT, 631.0f, 328.0f);
  const std::vector<report_struct> r = frame(manage_apt);
  EXPECT_TRUE(r.empty()) << describe(r);
}

TEST_F(WinWeatherLegibilityGl, Environment) {
  open(21, TXT_WIN_PLANET, 500.0f, 425.0f);
  const std::vector<report_struct> r = frame(manage_env);
  EXPECT_TRUE(r.empty()) << describe(r);
}

}  // namespace win_weather_legibility_gl_test
