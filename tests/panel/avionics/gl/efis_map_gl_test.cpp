// A panel map (type 222) drawn through the real GL record with its generated art over a small
// region made here: no GL error, the VOR's symbol lit where the projection puts it, and nothing
// outside the map's box; and every panel map's drawing stays on its face's glass.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "panel/art_contract.h"
#include "panel/avionics/efis_map.h"
#include "panel/panel_gl.h"
#include "shell/macibm_init.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_gl_slot.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr int kMapGlSlot = 22;
constexpr int kMapGlType = 222;

class EfisMapGl : public panel_gl_slot_test_class {
 protected:
  void SetUp() override {
    panel_gl_slot_test_class::SetUp();
    saved_nav_ = new nav_struct(nav);
    saved_con_ = con;
    saved_env_ = env;
    saved_flt_ = new flt_struct(flt[0]);
    saved_nav_list_ = vec_nav;
    saved_vor_max_ = vor_lcl_max;
    saved_brt_ = ren.ins_brt;
    for (int k = 0; k < 4; ++k) saved_cus_[k] = cus_dat_k(k)[kMapGlType];
  }
  void TearDown() override {
    nav = *saved_nav_;
    delete saved_nav_;
    con = saved_con_;
    env = saved_env_;
    flt[0] = *saved_flt_;
    delete saved_flt_;
    vec_nav = saved_nav_list_;
    vor_lcl_max = saved_vor_max_;
    ren.ins_brt = saved_brt_;
    for (int k = 0; k < 4; ++k) cus_dat_k(k)[kMapGlType] = saved_cus_[k];
    panel_gl_slot_test_class::TearDown();
  }
  static float* cus_dat_k(int k) {
    float* const t[4] = {cus_dat_1, cus_dat_2, cus_dat_3, cus_dat_4};
    return t[k];
  }

 private:
  nav_struct* saved_nav_ = nullptr;
  con_struct saved_con_;
  env_struct saved_env_;
  flt_struct* saved_flt_ = nullptr;
  std::vector<vec_nav_struct> saved_nav_list_;
  int saved_vor_max_ = -1;
  float saved_brt_ = 1.0f;
  float saved_cus_[4] = {};
};

void map_gl_load_layers(int type, int slot) {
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

TEST_F(EfisMapGl, VorSymbolLitAtItsPlaceAndNothingOutsideTheBox) {
  map_gl_load_layers(kMapGlType, kMapGlSlot);
  MACIBM_set_constants();
  CON_set_units(con);
  con.planet_deg_mtrs = 111120.0f;  // Earth's, as the planet's start sets it
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.0f;
  ren.current_alpha = 1.0f;
  ren.night_vision_on = 0;
  ren.ins_brt = 1.0f;

  // North up, weather and traffic off; the VOR 3000 m east of the aircraft, at the region's
  // projection reference.
  nav = nav_struct{};
  nav.map_mode = 4;
  nav.map_range_sel = 0;
  nav.EFIS_vor = 1;
  for (int k = 0; k < 4; ++k) cus_dat_k(k)[kMapGlType] = k == 1 ? -80.0f : 0.0f;
  env.planet = 0;
  env.lat_sou = 34.0f;
  env.lon_wes = -118.0f;
  env.mag_var = 0.0f;
  clear_flt(0);
  const float lat = 35.0f;
  vec_nav.clear();
  vec_nav_struct v;
  v.type = 3;
  v.lat = lat;
  v.lon = -116.5f + 3000.0f / (con.planet_deg_mtrs * std::cos(lat * con.degtorad));
  std::strcpy(v.nav_id, "PDZ");
  vec_nav.push_back(v);
  vor_lcl_to_wrl[0] = 0;
  vor_lcl_max = 0;

  PANELT_gl_clear_at(0.0f, 0.0f);
  panel_recorder_class rec(true);
  PANELT_gl_make_current(kMapGlSlot);
  ins_type = kMapGlType;
  ins_avio = 1;
  ins_size = 1.0f;
  mnw.win_x = 512.0f;
  mnw.win_y = 384.0f;
  update_EFIS_map();
  glFinish();
  EXPECT_TRUE(rec.faults().empty());
  GL_TEST_expect_no_error();

  // The rose centre: the slot centre raised by the type's shift; the box one background frame,
  // its half height the range.
  const float cx = 512.0f, cy = 384.0f + EFIS_map_y_shift(kMapGlType);
  const float half = tman.tex_dx_vis(INS_layer_ref(0, kMapGlSlot)) / 6.0f;
  const float half_dy = tman.tex_dy_vis(INS_layer_ref(0, kMapGlSlot)) / 2.0f;
  const float ppm = half_dy / (10.0f * con.nmtomtrs);
  const int px = static_cast<int>(std::lround(cx + 3000.0f * ppm));
  const int py = static_cast<int>(cy);
  bool green = false;
  for (int dy = -1; dy <= 1 && !green; ++dy)
    for (int dx = -1; dx <= 1 && !green; ++dx) {
      const auto p = GL_TEST_read_pixel(px + dx, py + dy);
      green = p[1] > 150.0f && p[1] > p[0] + 80.0f && p[1] > p[2] + 80.0f;
    }
  EXPECT_TRUE(green) << "no VOR symbol near " << px << ", " << py;

  const int x0 = static_cast<int>(cx - half), y0 = static_cast<int>(cy - half_dy);
  const int inside =
      PANELT_gl_lit(x0, y0, static_cast<int>(2.0f * half), static_cast<int>(2.0f * half_dy));
  EXPECT_GT(inside, 0);
  EXPECT_EQ(PANELT_gl_lit(0, 0, 1024, 768), inside) << "lit pixels outside the map box";
}

// The screen's pixels with any ink (the channels together above 60) in [x0, x1) x [y0, y1),
// leaving out those of the box [gx0, gx1) x [gy0, gy1) inside it.
int inked_around(int x0, int y0, int x1, int y1, int gx0, int gy0, int gx1, int gy1) {
  const int dx = x1 - x0, dy = y1 - y0;
  std::vector<unsigned char> px(static_cast<size_t>(dx) * static_cast<size_t>(dy) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, dx, dy, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (x >= gx0 && x < gx1 && y >= gy0 && y < gy1) continue;
      const unsigned char* p =
          &px[(static_cast<size_t>(y - y0) * static_cast<size_t>(dx) + static_cast<size_t>(x - x0)) * 3];
      n += p[0] + p[1] + p[2] > 60;
    }
  return n;
}

// Each panel map leaves every pixel of its face outside the glass dark: the generated display
// face's glass (its 16-pixel bezel and 2-pixel frame line taken off) is where the background,
// range rings, roses and symbols may land, whichever way and however far the map's own fixed
// shift moves its origin. VORs all round the aircraft, out past the map's edges, every layer on,
// in the arc, track-up and north-up modes.
TEST_F(EfisMapGl, EveryMapStaysOnItsGlass) {
  MACIBM_set_constants();
  CON_set_units(con);
  con.planet_deg_mtrs = 111120.0f;
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.0f;
  ren.current_alpha = 1.0f;
  ren.night_vision_on = 0;
  ren.ins_brt = 1.0f;
  env.planet = 0;
  env.lat_sou = 34.0f;
  env.lon_wes = -118.0f;
  env.mag_var = 0.0f;
  clear_flt(0);

  // A VOR every 2 nm from 14 nm west and south to 14 nm east and north of the aircraft, which
  // stands at the region's projection reference.
  const float lat = 35.0f, lon = -116.5f;
  const float m_per_deg_lon = con.planet_deg_mtrs * std::cos(lat * con.degtorad);
  vec_nav.clear();
  for (int i = -7; i <= 7; ++i)
    for (int k = -7; k <= 7; ++k) {
      vec_nav_struct v;
      v.type = 3;
      v.lat = lat + 2.0f * static_cast<float>(i) * con.nmtomtrs / con.planet_deg_mtrs;
      v.lon = lon + 2.0f * static_cast<float>(k) * con.nmtomtrs / m_per_deg_lon;
      std::snprintf(v.nav_id, sizeof v.nav_id, "V%02d", static_cast<int>(vec_nav.size() % 100));
      vor_lcl_to_wrl[vec_nav.size()] = static_cast<int>(vec_nav.size());
      vec_nav.push_back(v);
    }
  vor_lcl_max = static_cast<int>(vec_nav.size()) - 1;

  // The maps' rose centres as the generated specification files hold them.
  const std::string saved_path = app_path;
  char saved_acf[sizeof veh[0].path];
  std::memcpy(saved_acf, veh[0].path, sizeof saved_acf);
  APP_set_paths(std::string(CORVESSA_TREE) + "/");
  std::memset(veh[0].path, 0, sizeof veh[0].path);

  struct glass_case {
    int type;
    float size;
  } cases[] = {{219, 1.0f}, {220, 1.0f}, {221, 1.0f}, {222, 1.0f}, {223, 1.0f}, {222, 1.5f}};
  for (const glass_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at size " << c.size);
    map_gl_load_layers(c.type, kMapGlSlot);
    for (int i = 0; i < INS_SPEC_FILES; ++i) {
      const ins_spec_file_struct& f = INS_spec_files()[i];
      if (f.kind == INS_SPEC_CUSTOM && f.index == c.type) init_cus_specs(f.index, f.sub_path, f.rows);
    }
    const int cx = 512, cy = 384;
    const int face = static_cast<int>(128.0f * c.size), glass = static_cast<int>(110.0f * c.size);
    for (int mode : {0, 2, 4}) {
      SCOPED_TRACE(mode);
      nav = nav_struct{};
      nav.map_mode = mode;
      nav.map_range_sel = 0;
      nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
      PANELT_gl_clear_at(0.0f, 0.0f);
      panel_recorder_class rec(true);
      PANELT_gl_make_current(kMapGlSlot);
      ins_type = c.type;
      ins_avio = 1;
      ins_size = c.size;
      mnw.win_x = static_cast<float>(cx);
      mnw.win_y = static_cast<float>(cy);
      update_EFIS_map();
      glFinish();
      EXPECT_TRUE(rec.faults().empty());
      EXPECT_GT(PANELT_gl_lit(cx - glass, cy - glass, 2 * glass, 2 * glass), 0) << "nothing drawn";
      EXPECT_EQ(inked_around(cx - face, cy - face, cx + face, cy + face, cx - glass, cy - glass,
                             cx + glass, cy + glass),
                0)
          << "pixels drawn on the bezel";
    }
  }
  APP_set_paths(saved_path);
  std::memcpy(veh[0].path, saved_acf, sizeof saved_acf);
  GL_TEST_expect_no_error();
}

}  // namespace
