// The orbiter's three displays drawn through the real GL record with the generated art at a fixed
// flight state: no GL error, the approach map's alignment circle lands on the screen in its
// palette colour where the recorder says it was drawn, and the numbers that stand close beside
// another text (the angle of attack's and the airspeed's readouts, the load factor after its
// label) show on the screen as words of their own.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "panel/art_contract.h"
#include "panel/avionics/shuttle_displays.h"
#include "panel/panel_gl.h"
#include "shell/macibm_init.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_gl_slot.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr int kSlots[3] = {20, 21, 22};  // types 230, 231, 232
constexpr double kLat = 34.9, kLon = -117.9;

class ShuttleDisplaysGl : public panel_gl_slot_test_class {
 protected:
  void SetUp() override {
    panel_gl_slot_test_class::SetUp();
    saved_nav_ = new nav_struct(nav);
    saved_con_ = con;
    saved_env_ = env;
    saved_apt_ = vec_apt;
    CON_set_units(con);
    ORB_reset_statics();
  }
  void TearDown() override {
    nav = *saved_nav_;
    delete saved_nav_;
    con = saved_con_;
    env = saved_env_;
    vec_apt = saved_apt_;
    ORB_reset_statics();
    panel_gl_slot_test_class::TearDown();
  }

 private:
  nav_struct* saved_nav_ = nullptr;
  con_struct saved_con_;
  env_struct saved_env_;
  std::vector<vec_apt_struct> saved_apt_;
};

// The layers of a type's art row, loaded from the generated tree into slot `slot`.
void load_layers(int type, int slot) {
  std::string base = ins_path_names[type];
  for (char& c : base)
    if (c == ':') c = '/';
  for (int L = 0; L < 4; ++L) {
    if (INS_art(type).layer[L].kind == ART_NONE) continue;
    const int ref = INS_layer_ref(L, slot);
    const std::string path =
        std::string(CORVESSA_TREE) + "/Resources/bitmaps/" + INS_layer_path(base, L);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, ref, FILTER_RGBA, path), ref) << path;
  }
}

// Where the three displays are drawn on the screen.
constexpr float kCentre[3][2] = {{180, 400}, {512, 400}, {844, 400}};

// The generated art, the start-up palette and KEDW's landing runway 50 nm ahead, the orbiter at
// 30,000 ft and 250 m/s.
void fly_fixed_state() {
  for (int k = 0; k < 3; ++k) load_layers(230 + k, kSlots[k]);
  // The start-up constants: the circle's sine table and the palette (entry 62 a dark green).
  MACIBM_set_constants();
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.0f;
  ren.current_alpha = 1.0f;
  ren.night_vision_on = 0;
  for (int c = 0; c < 3; ++c) col_rgb[42][c] = 1.0f;

  // KEDW's landing runway 50 nm ahead, the orbiter at 30,000 ft and 250 m/s.
  vec_apt.clear();
  vec_apt_struct a;
  std::strcpy(a.apt_id, "KEDW");
  a.ele = 700.0f;
  vec_rwy_struct r{};
  r.lat = static_cast<float>(kLat);
  r.lon = static_cast<float>(kLon);
  r.len = 3000.0f;
  a.rwy = {r};
  vec_apt.push_back(a);
  nav = nav_struct{};
  nav.gps_type = 1;
  nav.gps_use_index = 0;
  std::strcpy(nav.nav_id[4], "KEDW");
  env.lat_sou = 34.0f;
  env.lon_wes = -118.0f;
  double x = 0, y = 0, z = 0;
  xdob_xyz_with_latlonel(&x, &y, &z, kLat, kLon, 700.0);
  flt_struct& f = flt[0];
  f.dob_x = x;
  f.dob_z = z + 50.0 * con.nmtomtrs;
  f.dob_y = 700.0 + 9144.0;
  f.sin_psi = 0.0f;
  f.cos_psi = 1.0f;
  f.V_msc = 250.0f;
  f.vz = -250.0f;
  f.alpha = 8.0f;
  f.g_nrml = 1.0f;
  f.ind_v_kts[0] = 280.0f;
  f.ind_h_ft[0] = 30000.0f;
  f.ind_vvi_fpm[0] = -9000.0f;
  mnw.real_time = 5.0f;
  mnw.totl_time = 5.0f;
  mnw.prd_FM = 0.05f;
  mnw.first_miss_cycle = 0;
}

// The three displays on a black screen.
void draw_displays() {
  PANELT_gl_clear_at(0.0f, 0.0f);
  void (*const draw[3])() = {update_orb_prim, update_orb_horz, update_orb_vert};
  for (int k = 0; k < 3; ++k) {
    PANELT_gl_make_current(kSlots[k]);
    ins_type = 230 + k;
    ins_avio = 1;
    ins_size = 1.0f;
    mnw.win_x = kCentre[k][0];
    mnw.win_y = kCentre[k][1];
    draw[k]();
  }
  glFinish();
}

// The words of a band of screen rows [x0, x1) x [y0, y1): runs of columns with any lit pixel,
// parted by at least `gap` columns without one. Each word as its first and last column.
std::vector<std::pair<int, int>> ink_words(int x0, int x1, int y0, int y1, int gap) {
  std::vector<std::pair<int, int>> words;
  int dark = gap;
  for (int x = x0; x < x1; ++x) {
    bool ink = false;
    for (int y = y0; y < y1 && !ink; ++y) ink = PANELT_gl_bright(x, y);
    if (!ink) {
      ++dark;
      continue;
    }
    if (dark >= gap || words.empty())
      words.push_back({x, x});
    else
      words.back().second = x;
    dark = 0;
  }
  return words;
}

std::string words_text(const std::vector<std::pair<int, int>>& w) {
  std::string out;
  for (const auto& p : w) out += "[" + std::to_string(p.first) + ", " + std::to_string(p.second) + "] ";
  return out;
}

TEST_F(ShuttleDisplaysGl, DisplaysDrawAndTheAlignmentCircleShows) {
  fly_fixed_state();
  const float (&centre)[3][2] = kCentre;
  panel_recorder_class rec(true);
  draw_displays();
  EXPECT_TRUE(rec.faults().empty());
  GL_TEST_expect_no_error();

  // The circle's top, as the map drew it: palette 62 (dark green) on the black screen.
  const auto circles = rec.calls_named("framecircle");
  ASSERT_EQ(circles.size(), 1u);
  ASSERT_EQ(circles[0].args[0], 62.0f);
  const int px = static_cast<int>(centre[1][0] + circles[0].args[1]);
  const int py = static_cast<int>(centre[1][1] + circles[0].args[2] + circles[0].args[3]);
  const float want[3] = {col_rgb[62][0] * 255.0f, col_rgb[62][1] * 255.0f, col_rgb[62][2] * 255.0f};
  bool found = false;
  for (int dy = -1; dy <= 1 && !found; ++dy)
    for (int dx = -1; dx <= 1 && !found; ++dx) {
      const auto p = GL_TEST_read_pixel(px + dx, py + dy);
      found = std::abs(p[0] - want[0]) <= 12.0f && std::abs(p[1] - want[1]) <= 12.0f &&
              std::abs(p[2] - want[2]) <= 12.0f && (p[0] + p[1] + p[2]) > 0;
    }
  EXPECT_TRUE(found) << "no circle pixel near " << px << ", " << py;
  // Every display put something lit on the screen.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(230 + k);
    EXPECT_GT(PANELT_gl_lit(static_cast<int>(centre[k][0]) - 128,
                            static_cast<int>(centre[k][1]) - 140, 256, 290),
              0);
  }
}

// Numbers that stand close beside another text read apart from it: the angle of attack's and the
// airspeed's readouts above their neighbouring tapes, and the load factor after "G-Load:", each
// parted from its neighbour by at least six dark columns, a text cell (inside a number or a word
// the glyphs stand at most four apart), signs included.
TEST_F(ShuttleDisplaysGl, CrowdedNumbersReadApart) {
  fly_fixed_state();
  struct crowd_case {
    const char* name;
    float alpha, kias, g;
  } cases[] = {
      {"positive", 8.0f, 280.0f, 1.0f},
      {"signed", -18.5f, -120.0f, -1.5f},
      {"widest", 19.9f, 999.0f, 9.9f},
  };
  for (const crowd_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt[0].alpha = c.alpha;
    flt[0].ind_v_kts[0] = c.kias;
    flt[0].g_nrml = c.g;
    draw_displays();

    // The readouts' digits stand some 52 to 58 pixels above the top row's box centres (70 up):
    // their lower rows, under the labels, from the face's left edge to past the airspeed box.
    const int px = static_cast<int>(kCentre[0][0]), py = static_cast<int>(kCentre[0][1]) + 70 + 52;
    const auto readouts = ink_words(px - 128, px - 45, py, py + 4, 6);
    EXPECT_EQ(readouts.size(), 2u) << "angle of attack and airspeed readouts: "
                                   << words_text(readouts);

    // The load factor's line under the map, 133 pixels below the centre: its letters' rows, below
    // the aircraft symbol.
    const int gx = static_cast<int>(kCentre[1][0]), gy = static_cast<int>(kCentre[1][1]) - 133;
    const auto load = ink_words(gx - 100, gx + 100, gy, gy + 8, 6);
    EXPECT_EQ(load.size(), 2u) << "\"G-Load:\" and its value: " << words_text(load);
  }
  GL_TEST_expect_no_error();
}

}  // namespace
