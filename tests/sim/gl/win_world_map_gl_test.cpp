// The world map on the test window: a click starts the flight at the airport under the pointer
// or in the air over the sea, through the program's hook record; the globe shows the half of
// the planet map that faces the viewer, at its size; the recorded path alternates its colours.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/records_reset.h"
#include "core/skyc.h"
#include "core/snap_struct.h"
#include "core/zoom.h"
#include "shell/macibm_init.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "shell/tman.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"
#include "tests/support/gl/shell_gl_fixture.h"

namespace win_world_map_gl_test {

constexpr float WIN_DX = 1020.0f, WIN_DY = 750.0f;
constexpr float AREA_X2 = WIN_DX - 10.0f, AREA_Y2 = WIN_DY - 30.0f;
constexpr float MID_X = 0.5f * (10.0f + AREA_X2), MID_Y = 0.5f * (10.0f + AREA_Y2);

// What the program's services were asked, in order.
struct call_struct {
  std::string what;
  double a = 0.0, b = 0.0;
};
std::vector<call_struct>& calls() {
  static std::vector<call_struct> c;
  return c;
}
void record_shift(double lat, double lon) { calls().push_back({"check_for_shift", lat, lon}); }
void record_start(int code, int placement) {
  calls().push_back({"init_flt_0", static_cast<double>(code), static_cast<double>(placement)});
}
void record_switch(int old_win, int new_win, const std::string& from_str) {
  calls().push_back({"switch " + from_str, static_cast<double>(old_win),
                     static_cast<double>(new_win)});
  MACIBM_sim_switch_effects(old_win, new_win, from_str);
}

vec_apt_struct airport(const char* id, float lat, float lon) {
  vec_apt_struct a;
  std::strncpy(a.apt_id, id, sizeof a.apt_id - 1);
  vec_rwy_struct r{};
  r.lat = lat, r.lon = lon;
  std::strcpy(r.num_str, "06");
  a.rwy.push_back(r);
  return a;
}

struct rgb_struct {
  int r, g, b;
};

class WinWorldMapGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ = std::make_unique<saved_struct>();
    saved_->msc = msc, saved_->stg = stg, saved_->zoom = zoom, saved_->con = con;
    saved_->veh = veh[0], saved_->flt = flt[0], saved_->view = wrl_view;
    saved_->pat = std::make_unique<path_struct>(pat);
    std::memcpy(saved_->sky, skyc.raw_sky_256[0][8][32][8], 3);
    saved_apts_.swap(vec_apt);
    clear_acf(0);
    clear_flt(0);
    MACIBM_set_constants();  // units, the whole-degree tables and the palette
    std::memset(pat.snap, 0, sizeof pat.snap);

    program_hooks_struct h = MACIBM_program_hooks();
    h.window_size = MACIBM_sim_window_size;
    h.switch_effects = record_switch;
    h.check_for_shift = record_shift;
    h.init_flt_0 = record_start;
    h.start_ramp = nullptr;
    MACIBM_set_program_hooks(h);
    calls().clear();

    reopen();
    mnw.menu_up = -1;
    mnw.prd_UI = 0.0f;  // the globe holds still where the test puts it
    mnw.mx = mnw.my = -1000.0f;
    mnw.mouse_clicked = mnw.now_dragging = 0;
    zoom.Pmap3_zoom = 1.0f;
    wrl_view.started = true;
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
  }
  void TearDown() override {
    const GLuint names[2] = {301, 302};
    glDeleteTextures(2, names);
    tman.reset_bind();
    msc = saved_->msc, stg = saved_->stg, zoom = saved_->zoom, con = saved_->con;
    veh[0] = saved_->veh, flt[0] = saved_->flt, wrl_view = saved_->view;
    pat = *saved_->pat;
    std::memcpy(skyc.raw_sky_256[0][8][32][8], saved_->sky, 3);
    saved_apts_.swap(vec_apt);
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    gl_shell_test_class::TearDown();
  }

  static void reopen() {
    mnw.top_win = 17;
    mnw.win_dx = WIN_DX, mnw.win_dy = WIN_DY;
    MACIBM_centre_window(WIN_DX, WIN_DY, &mnw.win_x, &mnw.win_y);
  }
  // One frame with the pointer at (x, y) in window coordinates.
  static void frame(float x, float y, bool click) {
    mnw.mx = x, mnw.my = y;
    mnw.mouse_clicked = click;
    manage_wrl();
    mnw.mouse_clicked = 0;
  }

  // A 2 x 2 image of one colour as texture reference `ref`.
  static void solid_texture(int ref, unsigned char r, unsigned char g, unsigned char b) {
    if (static_cast<int>(tman.ref_dat.size()) <= ref) tman.ref_dat.resize(ref + 1);
    const unsigned char texels[12] = {r, g, b, r, g, b, r, g, b, r, g, b};
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ref));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    ref_dat_struct& d = tman.ref_dat[ref];
    d.ogl_num = ref, d.load_type = -100, d.tex_vram = 12, d.tex_mode = GL_RGB;
    d.tex_dx_vis = d.tex_dy_vis = d.tex_dx_tot = d.tex_dy_tot = 2.0f;
    tman.reset_bind();
  }

  // The map drawn once; the screen's pixels of its drawing area read back.
  void draw_and_read() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frame(-1000.0f, -1000.0f, false);
    glFinish();
    x0_ = static_cast<int>(mnw.win_x + 10.0f), y0_ = static_cast<int>(mnw.win_y + 10.0f);
    dx_ = static_cast<int>(AREA_X2 - 10.0f), dy_ = static_cast<int>(AREA_Y2 - 10.0f);
    pixels_.assign(static_cast<size_t>(dx_) * dy_ * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0_, y0_, dx_, dy_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    const int wdx = static_cast<int>(WIN_DX), wdy = static_cast<int>(WIN_DY);
    window_.assign(static_cast<size_t>(wdx) * wdy * 4, 0);
    glReadPixels(static_cast<int>(mnw.win_x), static_cast<int>(mnw.win_y), wdx, wdy, GL_RGBA,
                 GL_UNSIGNED_BYTE, window_.data());
  }
  // A pixel of the drawing area, (0, 0) its lower left corner.
  rgb_struct pixel(int x, int y) const {
    const unsigned char* p = &pixels_[(static_cast<size_t>(y) * dx_ + x) * 4];
    return {p[0], p[1], p[2]};
  }
  static bool red_dominant(const rgb_struct& c) { return c.r > c.g + 20 && c.r > c.b + 20; }
  static bool blue_dominant(const rgb_struct& c) { return c.b > c.r + 20 && c.b > c.g + 20; }
  // Counts, over the disc of `radius` pixels round the area's centre, pixels matching `test`.
  int count_in_disc(int radius, bool (*test)(const rgb_struct&)) const {
    int n = 0;
    for (int y = std::max(0, dy_ / 2 - radius); y <= std::min(dy_ - 1, dy_ / 2 + radius); ++y)
      for (int x = std::max(0, dx_ / 2 - radius); x <= std::min(dx_ - 1, dx_ / 2 + radius); ++x)
        if ((x - dx_ / 2) * (x - dx_ / 2) + (y - dy_ / 2) * (y - dy_ / 2) <= radius * radius &&
            test(pixel(x, y)))
          ++n;
    return n;
  }

  int x0_ = 0, y0_ = 0, dx_ = 0, dy_ = 0;
  std::vector<unsigned char> pixels_;
  std::vector<unsigned char> window_;  // the whole window, as pixels_

 private:
  struct saved_struct {
    msc_struct msc;
    stg_struct stg;
    zoom_class zoom;
    con_struct con;
    veh_struct veh;
    flt_struct flt;
    wrl_view_struct view;
    std::unique_ptr<path_struct> pat;
    unsigned char sky[3];
  };
  std::unique_ptr<saved_struct> saved_;
  std::vector<vec_apt_struct> saved_apts_;
};

TEST_F(WinWorldMapGl, ClickStartsAtTheAirportUnderThePointerOrInTheAir) {
  vec_apt.push_back(airport("KLAX", 33.94f, -118.4f));
  vec_apt.push_back(airport("KSBD", 34.1f, -117.2f));
  env.planet = 0;
  veh[0].V_ref_ms = 40.0f;

  // With the pointer at the area's centre the pick is the view centre: put it on KSBD.
  wrl_view.lon_angle = 117.2f - 90.0f, wrl_view.lat_angle = 34.1f;
  msc.loc_apt_wrl = 0;
  frame(MID_X, MID_Y, true);
  ASSERT_EQ(calls().size(), 3u);
  EXPECT_EQ(calls()[0].what, "switch select airport");
  EXPECT_EQ(msc.loc_apt_wrl, 1);
  EXPECT_EQ(calls()[1].what, "check_for_shift");
  EXPECT_NEAR(calls()[1].a, 34.1, 1e-4);
  EXPECT_NEAR(calls()[1].b, -117.2, 1e-4);
  EXPECT_EQ(calls()[2].what, "init_flt_0");
  EXPECT_EQ(calls()[2].a, 608);
  EXPECT_EQ(calls()[2].b, 601);
  EXPECT_EQ(mnw.top_win, 0);

  // Over the Pacific, far from both: an air start over the pick, the window then closed.
  calls().clear();
  reopen();
  wrl_view.lon_angle = 60.0f, wrl_view.lat_angle = 0.0f;
  frame(MID_X, MID_Y, true);
  ASSERT_EQ(calls().size(), 3u);
  EXPECT_EQ(calls()[0].what, "check_for_shift");
  EXPECT_NEAR(calls()[0].a, 0.0, 1e-4);
  EXPECT_NEAR(calls()[0].b, -150.0, 1e-4);
  EXPECT_EQ(calls()[1].what, "init_flt_0");
  EXPECT_EQ(calls()[1].a, 1200);
  EXPECT_EQ(calls()[1].b, 0);
  EXPECT_EQ(calls()[2].what, "switch planet region");
  EXPECT_EQ(mnw.top_win, 0);
  EXPECT_NEAR(stg.cus_lon, -150.0f, 1e-4f);
  EXPECT_NEAR(stg.cus_alt, 9144.0f, 0.01f);
  EXPECT_NEAR(stg.cus_v, 80.0f, 0.01f);

  // Outside the drawing area (left of it, and above it on the title bar) nothing happens.
  calls().clear();
  reopen();
  frame(5.0f, MID_Y, true);
  frame(MID_X, AREA_Y2 + 5.0f, true);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(mnw.top_win, 17);
}

TEST_F(WinWorldMapGl, GlobeShowsTheHalfFacingTheViewerAtItsSize) {
  solid_texture(301, 255, 0, 0);  // west half red
  solid_texture(302, 0, 0, 255);  // east half blue
  // Green fog, so the globe's fogged rim still stands out from the panel behind it.
  unsigned char* sky = skyc.raw_sky_256[0][8][32][8];
  sky[0] = 0, sky[1] = 255, sky[2] = 0;
  flt[0].dob_lat = 80.0, flt[0].dob_lon = 0.0;  // the aircraft symbol away from the centre

  struct view_case {
    const char* name;
    float lon_angle;
    bool (*facing)(const rgb_struct&);
    bool (*hidden)(const rgb_struct&);
  };
  const view_case cases[] = {
      {"centre at longitude -90", 0.0f, red_dominant, blue_dominant},
      {"centre at longitude +90", -180.0f, blue_dominant, red_dominant},
  };
  for (const view_case& c : cases) {
    SCOPED_TRACE(c.name);
    wrl_view.lon_angle = c.lon_angle, wrl_view.lat_angle = 0.0f;
    draw_and_read();
    EXPECT_TRUE(c.facing(pixel(dx_ / 2, dy_ / 2)));
    EXPECT_GT(count_in_disc(300, c.facing), 200000);
    EXPECT_EQ(count_in_disc(dx_ / 2, c.hidden), 0);

    // The globe's extent along the middle row: pixels that show it are coloured, the panel's
    // are grey.
    int left = -1, right = -1;
    for (int x = 0; x < dx_; ++x) {
      const rgb_struct p = pixel(x, dy_ / 2);
      const int hi = std::max(p.r, std::max(p.g, p.b)), lo = std::min(p.r, std::min(p.g, p.b));
      if (hi - lo > 60) {
        if (left < 0) left = x;
        right = x;
      }
    }
    ASSERT_GE(left, 0);
    EXPECT_NEAR(static_cast<double>(right - left + 1) / dx_, 0.70, 0.03);
    EXPECT_NEAR(0.5 * (left + right), dx_ / 2.0, 3.0);
  }
}

TEST_F(WinWorldMapGl, AGlobeLargerThanTheAreaStaysInsideIt) {
  solid_texture(301, 255, 0, 0);
  solid_texture(302, 255, 0, 0);
  zoom.Pmap3_zoom = 20.0f;
  wrl_view.lon_angle = 0.0f, wrl_view.lat_angle = 0.0f;
  draw_and_read();
  // The whole area shows the globe, corners included...
  EXPECT_TRUE(red_dominant(pixel(0, 0)));
  EXPECT_TRUE(red_dominant(pixel(dx_ - 1, dy_ - 1)));
  // ...and nothing of it reaches the frame round the area.
  struct strip_struct {
    const char* where;
    int x, y, dx, dy;
  };
  const strip_struct strips[] = {{"below", x0_, y0_ - 4, dx_, 4},
                                 {"above", x0_, y0_ + dy_, dx_, 4},
                                 {"left", x0_ - 4, y0_, 4, dy_},
                                 {"right", x0_ + dx_, y0_, 4, dy_}};
  for (const strip_struct& s : strips) {
    SCOPED_TRACE(s.where);
    std::vector<unsigned char> px(static_cast<size_t>(s.dx) * s.dy * 4);
    glReadPixels(s.x, s.y, s.dx, s.dy, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int red = 0;
    for (size_t k = 0; k < px.size(); k += 4) red += red_dominant({px[k], px[k + 1], px[k + 2]});
    EXPECT_EQ(red, 0);
  }
}

TEST_F(WinWorldMapGl, RecordedPathAlternatesItsColours) {
  wrl_view.lon_angle = 0.0f, wrl_view.lat_angle = 0.0f;
  con.planet_rad = 6378000.0f;
  for (int i = 0; i < 12; ++i) {
    snap_struct& s = pat.snap[i];
    s.lat_lon_ele[0] = 10.0, s.lat_lon_ele[1] = -100.0 + 2.0 * i, s.lat_lon_ele[2] = 1000.0;
    s.byt_dat[0] = i == 10 ? 0 : 1;  // slot 10 empty
  }
  // The colours the two entries give, as the window's colour rule sets them.
  float even[4], odd[4];
  OGL_setcolorINDEX(74, 0.5f);
  glGetFloatv(GL_CURRENT_COLOR, even);
  OGL_setcolorINDEX(73, 0.5f);
  glGetFloatv(GL_CURRENT_COLOR, odd);
  ASSERT_FALSE(std::equal(even, even + 4, odd));

  // The frame's primitives in feedback: the points are the path's alone (no airports).
  std::vector<GLfloat> buffer(8 << 20);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  frame(-1000.0f, -1000.0f, false);
  const GLint used = glRenderMode(GL_RENDER);
  ASSERT_GT(used, 0) << "feedback buffer overflow";

  std::vector<int> colours;  // 74, 73 or 0 per point
  constexpr int VERTEX = 7;
  for (GLint k = 0; k < used;) {
    const GLint token = static_cast<GLint>(buffer[k++]);
    switch (token) {
      case GL_POINT_TOKEN: {
        const GLfloat* c = &buffer[k + 3];
        auto same = [c](const float* want) {
          for (int i = 0; i < 4; ++i)
            if (std::fabs(c[i] - want[i]) > 0.01f) return false;
          return true;
        };
        colours.push_back(same(even) ? 74 : same(odd) ? 73 : 0);
        k += VERTEX;
        break;
      }
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN:
        k += 2 * VERTEX;
        break;
      case GL_POLYGON_TOKEN:
        k += 1 + static_cast<GLint>(buffer[k]) * VERTEX;
        break;
      case GL_BITMAP_TOKEN:
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN:
        k += VERTEX;
        break;
      case GL_PASS_THROUGH_TOKEN:
        k += 1;
        break;
      default:
        FAIL() << "unknown feedback token " << token;
    }
  }
  const std::vector<int> want = {74, 73, 74, 73, 74, 73, 74, 73, 74, 73, 73};
  EXPECT_EQ(colours, want);
}

// The still part of the drawing area is kept between frames: a frame from the kept picture is the
// frame drawn afresh, and whatever changes what it shows (the globe turned or tilted, a zoom, the
// window moved, another airport, another fog colour, another texture) is drawn as a fresh frame
// would draw it.
TEST_F(WinWorldMapGl, KeptGlobeIsDrawnAgainWhenWhatItShowsChanges) {
  struct change_struct {
    const char* what;
    void (*apply)();
  };
  const change_struct changes[] = {
      {"turned", [] { wrl_view.lon_angle += 30.0f; }},
      {"tilted", [] { wrl_view.lat_angle = 25.0f; }},
      {"zoomed", [] { zoom.Pmap3_zoom = 1.5f; }},
      {"window moved", [] { mnw.win_x += 7.0f, mnw.win_y -= 5.0f; }},
      {"an airport more", [] { vec_apt.push_back(airport("KNEW", 5.0f, -95.0f)); }},
      {"another fog colour", [] { skyc.raw_sky_256[0][8][32][8][0] = 200; }},
      {"another texture loaded", [] {
         solid_texture(301, 0, 255, 255);
         tman.ref_dat[301].hard_path = "cyan.png";
       }},
  };
  for (const change_struct& c : changes) {
    SCOPED_TRACE(c.what);
    solid_texture(301, 255, 0, 0);
    solid_texture(302, 0, 0, 255);
    tman.ref_dat[301].hard_path = tman.ref_dat[302].hard_path = "solid.png";
    unsigned char* sky = skyc.raw_sky_256[0][8][32][8];
    sky[0] = 0, sky[1] = 255, sky[2] = 0;
    vec_apt.clear();
    for (int k = 0; k < 40; ++k) vec_apt.push_back(airport("KAPT", -40.0f + 2.0f * k, -90.0f));
    reopen();
    zoom.Pmap3_zoom = 1.0f;
    wrl_view.lon_angle = 0.0f, wrl_view.lat_angle = 0.0f;

    WRL_forget_still();
    draw_and_read();
    const std::vector<unsigned char> fresh_before = pixels_, fresh_window = window_;
    draw_and_read();  // kept once it held still for a frame
    EXPECT_TRUE(WRL_still_kept());
    draw_and_read();
    EXPECT_TRUE(pixels_ == fresh_before) << "a frame from the kept picture";
    EXPECT_TRUE(window_ == fresh_window) << "the window round the kept picture";

    c.apply();
    draw_and_read();
    const std::vector<unsigned char> after = pixels_;
    WRL_forget_still();
    draw_and_read();
    EXPECT_TRUE(after == pixels_) << "the frame after the change";
    EXPECT_FALSE(after == fresh_before) << "the change shows";
  }
}

}  // namespace win_world_map_gl_test
