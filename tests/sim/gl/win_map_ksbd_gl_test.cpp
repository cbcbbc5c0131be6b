// The map windows over the generated region around KSBD, loaded as the simulator's start loads
// it, on a 1024 x 768 context: window 18's 2-D frame shows its tabs, start fields, station and
// profile band and the map of the region, and the 3-D view shows the terrain with the sky colour
// behind it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/geo_convert.h"
#include "core/msc_struct.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "core/stl_struct.h"
#include "core/zoom.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/map_2d.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"
#include "tests/support/gl/ksbd_region_fixture.h"

namespace win_map_ksbd_gl_test {

std::vector<std::string>& drawn() {
  static std::vector<std::string> d;
  return d;
}
void see_string(int, float, float, const std::string& text, int) { drawn().push_back(text); }
bool shown(const std::string& text) {
  for (const std::string& t : drawn())
    if (t == text) return true;
  return false;
}

void no_start(int, int) {}
void no_place(int, float, float, float, float, float, float, float, int) {}
void no_menu(int) {}
void no_key(int, int) {}
void no_switch(int, const std::string&) {}

struct rgb_struct {
  int r, g, b;
};

class WinMapKsbdGl : public ksbd_region_gl_test_class {
 protected:
  static void SetUpTestSuite() { ksbd_region_gl_copy_tree({}); }

  void SetUp() override {
    saved_ = std::make_unique<saved_struct>();
    saved_->zoom = zoom, saved_->stg = stg, saved_->msc = msc, saved_->env = env;
    saved_->psi = flt[0].psi;
    ksbd_region_gl_test_class::SetUp();
    saved_->ins = ins_state;
    saved_->pat = std::make_unique<path_struct>(pat);
    saved_->stl = std::make_unique<stl_struct>(stl);
    std::memcpy(saved_->sky, skyc.raw_sky_256[0][8][32][8], 3);
    old_actions_ = MAP_set_actions({&no_start, &no_place, &no_menu, &no_key, &no_switch});
    OGL_set_string_observer(&see_string);
    std::memset(pat.snap, 0, sizeof pat.snap);
    ins_state = ins_state_struct{};
    msc.plt_apt_wrl = -1;
    flt[0].psi = 90.0f;
    // The six tiles' own extent, so the 3-D view's depth fits the region.
    env.reg_x1_mtr = -150000.0f, env.reg_x2_mtr = 150000.0f;
    env.reg_z1_mtr = -115000.0f, env.reg_z2_mtr = 115000.0f;
    stg.num_acf = 1;
    stg.cus_acf_to_place = 0;
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.win_dx = KSBD_GL_W, mnw.win_dy = KSBD_GL_H;
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = 0.0f;
    mnw.puff1 = 0;
    mnw.entry_field = -1;
    // The map centred on KSBD at the opening zoom.
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON, 0.0);
    zoom.Pmap_osx_mtr = static_cast<float>(x), zoom.Pmap_osz_mtr = static_cast<float>(z);
    zoom.Pmap_zoom = 5.0f;
    zoom.Pmap3_zoom = 1.0f, zoom.Pmap3_psi_rad = 0.765f, zoom.Pmap3_the_rad = 0.765f;
    // Magenta, which no terrain texel is.
    unsigned char* sky = skyc.raw_sky_256[0][8][32][8];
    sky[0] = 255, sky[1] = 0, sky[2] = 255;
  }
  void TearDown() override {
    OGL_set_string_observer(nullptr);
    MAP_set_actions(old_actions_);
    zoom = saved_->zoom, stg = saved_->stg, msc = saved_->msc;
    ins_state = saved_->ins;
    flt[0].psi = saved_->psi;
    pat = *saved_->pat;
    stl = *saved_->stl;
    std::memcpy(skyc.raw_sky_256[0][8][32][8], saved_->sky, 3);
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    ksbd_region_gl_test_class::TearDown();
    env = saved_->env;
  }

  // One frame of window `win` on a black screen (or one of another grey), read back whole.
  void draw(int win, int is_3d, float clear_grey = 0.0f) {
    mnw.top_win = win;
    mnw.map_is_3d = is_3d;
    drawn().clear();
    glViewport(0, 0, KSBD_GL_W, KSBD_GL_H);
    glClearColor(clear_grey, clear_grey, clear_grey, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    manage_map();
    glFinish();
    px_.assign(static_cast<size_t>(KSBD_GL_W) * KSBD_GL_H * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, KSBD_GL_W, KSBD_GL_H, GL_RGB, GL_UNSIGNED_BYTE, px_.data());
  }
  // The pixel at window position (x, y), y upwards as the window counts.
  rgb_struct at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * KSBD_GL_W + static_cast<size_t>(x)) * 3;
    return {px_[i], px_[i + 1], px_[i + 2]};
  }
  static bool near(rgb_struct a, rgb_struct b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
  }

  std::vector<unsigned char> px_;

 private:
  struct saved_struct {
    zoom_class zoom;
    stg_struct stg;
    msc_struct msc;
    env_struct env;
    ins_state_struct ins;
    float psi;
    std::unique_ptr<path_struct> pat;
    std::unique_ptr<stl_struct> stl;
    unsigned char sky[3];
  };
  std::unique_ptr<saved_struct> saved_;
  map_actions_struct old_actions_{};
};

}  // namespace win_map_ksbd_gl_test

using namespace win_map_ksbd_gl_test;

TEST_F(WinMapKsbdGl, Window18ShowsTabsFieldsAndTheRegionsMap) {
  for (int k = 0; k < 5; ++k) stl.text[TXT_MAP_TAB_FIRST + k] = "tab" + std::to_string(k);
  stl.text[TXT_MAP_HEADING] = "hdg";
  stl.text[TXT_MAP_ALTITUDE] = "alt";
  stl.text[TXT_MAP_SPEED] = "kts";
  stl.text[TXT_MAP_POWER] = "pwr";
  draw(18, 0);
  for (const char* t : {"tab0", "tab1", "tab2", "tab3", "tab4", "hdg", "alt", "kts", "pwr",
                        "TAKEOFF    FINAL APPROACH", "AGL"})
    EXPECT_TRUE(shown(t)) << t;
  // The map fills its rectangle (163..905, 265..701) with the region's ground, marks aside.
  int ground = 0, all = 0;
  for (int y = 270; y <= 696; y += 10)
    for (int x = 168; x <= 900; x += 10, ++all) ground += near(at(x, y), {0, 0, 0}, 4) ? 0 : 1;
  EXPECT_GE(ground, all * 95 / 100) << ground << " of " << all;
}

TEST_F(WinMapKsbdGl, ThreeDViewShowsTheTerrainWithTheSkyBehindIt) {
  draw(16, 1);
  // The view rectangle runs from (15, 15) to (1009, 701). Looking down at 44 degrees onto the
  // region's middle: the middle of the view is ground, the top corners are sky.
  const rgb_struct magenta{255, 0, 255};
  for (const std::array<int, 2>& p : {std::array<int, 2>{512, 300}, {400, 150}, {600, 450}})
    EXPECT_FALSE(near(at(p[0], p[1]), magenta, 60)) << "no terrain at " << p[0] << "," << p[1];
  for (const std::array<int, 2>& p : {std::array<int, 2>{25, 690}, {1000, 690}, {512, 690}})
    EXPECT_TRUE(near(at(p[0], p[1]), magenta, 8)) << "no sky at " << p[0] << "," << p[1];
  // The sky stays inside the view rectangle: above it are the window's tabs and buttons.
  for (const std::array<int, 2>& p : {std::array<int, 2>{512, 710}, {8, 400}, {1016, 400}})
    EXPECT_FALSE(near(at(p[0], p[1]), magenta, 8)) << "sky at " << p[0] << "," << p[1];
}

// Every pixel of the window is painted, the background around the 3-D view as under the 2-D
// map: nothing of the screen beneath shows through, whether the frame is drawn afresh or from
// the kept ground.
TEST_F(WinMapKsbdGl, EveryPixelOfTheWindowIsPainted) {
  for (int is_3d : {0, 1}) {
    SCOPED_TRACE(is_3d ? "3-D" : "2-D");
    MAP_forget_ground();
    draw(16, is_3d, 0.0f);
    const std::vector<unsigned char> on_black = px_;
    draw(16, is_3d, 1.0f);
    size_t apart = 0;
    for (size_t i = 0; i < px_.size(); ++i) apart += px_[i] != on_black[i] ? 1 : 0;
    EXPECT_EQ(apart, 0u) << "bytes that show the screen beneath";
  }
  MAP_forget_ground();
}

// The 3-D view keeps its ground between frames: a frame from the kept picture is the frame drawn
// afresh, byte for byte, and a turn, a tilt, a zoom or the region unloaded is drawn as a fresh
// frame would draw it, while the sky colour beneath still shows where no terrain reaches.
TEST_F(WinMapKsbdGl, ThreeDViewFromItsKeptGroundIsTheFreshFrame) {
  auto pixels_apart = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    size_t n = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
      if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
    return n;
  };
  auto frame = [this]() {
    draw(16, 1);
    return px_;
  };
  struct change_struct {
    const char* what;
    std::function<void(WinMapKsbdGl&)> apply;
  };
  const change_struct changes[] = {
      {"turn", [](WinMapKsbdGl&) { zoom.Pmap3_psi_rad += 0.4f; }},
      {"tilt", [](WinMapKsbdGl&) { zoom.Pmap3_the_rad -= 0.25f; }},
      {"zoom in", [](WinMapKsbdGl&) { zoom.Pmap3_zoom = 2.0f; }},
      {"another sky",
       [](WinMapKsbdGl&) {
         unsigned char* sky = skyc.raw_sky_256[0][8][32][8];
         sky[0] = 0, sky[1] = 255, sky[2] = 0;
       }},
      {"the region unloaded", [](WinMapKsbdGl& t) { t.clear_tiles(); }},
  };
  for (const change_struct& c : changes) {
    SCOPED_TRACE(c.what);
    MAP_forget_ground();
    const std::vector<unsigned char> fresh = frame();
    frame();
    EXPECT_TRUE(MAP_ground_3d_kept()) << "kept once the view held still for a frame";
    const std::vector<unsigned char> before = frame();
    EXPECT_TRUE(MAP_ground_3d_kept());
    EXPECT_EQ(pixels_apart(fresh, before), 0u) << "a frame from the kept ground";

    c.apply(*this);
    const std::vector<unsigned char> after = frame();
    MAP_forget_ground();
    const std::vector<unsigned char> again = frame();
    EXPECT_EQ(pixels_apart(after, again), 0u) << "the frame after the change";
    EXPECT_GT(pixels_apart(before, after), 1000u) << "the change shows";
  }
  MAP_forget_ground();
}

// From its distance the 3-D view thins the terrain to what its pixels can show: the picture stays
// that of the full terrain (at most 0.5 % of the pixels apart by more than 40 in a channel) while
// far fewer triangles are drawn; zoomed in it keeps a larger share of them; and a frame that
// holds still comes from the kept picture, the thinned frame byte for byte.
TEST_F(WinMapKsbdGl, ThreeDViewThinsTheTerrainItsPixelsCannotShow) {
  auto frame = [this](bool lod) {
    const bool before = MAP_set_terrain_3d_lod(lod);
    MAP_forget_ground();
    draw(16, 1);
    MAP_set_terrain_3d_lod(before);
    return std::make_pair(px_, ren.num_tri_draw);
  };
  auto pixels_off = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    size_t n = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
      if (std::abs(a[i] - b[i]) > 40 || std::abs(a[i + 1] - b[i + 1]) > 40 ||
          std::abs(a[i + 2] - b[i + 2]) > 40)
        ++n;
    return n;
  };
  const size_t all = static_cast<size_t>(KSBD_GL_W) * KSBD_GL_H;
  struct view_case {
    const char* what;
    float zoom;
    int tab;
  };
  // The chart style the view draws in: the test's own tab, the bound view put back after.
  const draw_settings_struct bound = DRAW_settings();
  int tab = 0;
  draw_settings_struct with_tab = bound;
  with_tab.mapW_tab = &tab;
  DRAW_bind_settings(with_tab);
  double share_far = 1.0;
  for (const view_case& v : {view_case{"the opening view", 1.0f, 0},
                             view_case{"the opening view, sectional chart", 1.0f, 2},
                             view_case{"the opening view, the scenery's textures", 1.0f, 4},
                             view_case{"zoomed in", 3.0f, 0}}) {
    SCOPED_TRACE(v.what);
    zoom.Pmap3_zoom = v.zoom;
    tab = v.tab;
    const auto full = frame(false);
    const auto thinned = frame(true);
    const size_t off = pixels_off(full.first, thinned.first);
    EXPECT_LE(off * 200, all) << off << " pixels apart";
    const double share = double(thinned.second) / double(full.second);
    if (v.zoom == 1.0f) {
      EXPECT_LT(share, 0.5) << thinned.second << " of " << full.second;
      share_far = share;
    } else {
      EXPECT_GT(share, share_far) << "zoomed in, the view draws finer ground";
    }

    draw(16, 1);
    draw(16, 1);
    EXPECT_TRUE(MAP_ground_3d_kept());
    EXPECT_EQ(px_, thinned.first) << "the still view from its kept picture";
  }
  DRAW_bind_settings(bound);
  MAP_forget_ground();
}
