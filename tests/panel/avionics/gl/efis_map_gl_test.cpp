// A panel map (type 222) drawn through the real GL record with its generated art over a small
// region made here: no GL error, the VOR's symbol lit where the projection puts it, and nothing
// outside the map's box.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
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

  // The rose centre: the slot centre raised by the type's shift; the box one background frame.
  const float cx = 512.0f, cy = 384.0f + EFIS_map_y_shift(kMapGlType);
  const float half = tman.tex_dx_vis(INS_layer_ref(0, kMapGlSlot)) / 6.0f;
  const float ppm = half / (10.0f * con.nmtomtrs);
  const int px = static_cast<int>(std::lround(cx + 3000.0f * ppm));
  const int py = static_cast<int>(cy);
  bool green = false;
  for (int dy = -1; dy <= 1 && !green; ++dy)
    for (int dx = -1; dx <= 1 && !green; ++dx) {
      const auto p = GL_TEST_read_pixel(px + dx, py + dy);
      green = p[1] > 150.0f && p[1] > p[0] + 80.0f && p[1] > p[2] + 80.0f;
    }
  EXPECT_TRUE(green) << "no VOR symbol near " << px << ", " << py;

  const int x0 = static_cast<int>(cx - half), y0 = static_cast<int>(cy - half);
  const int side = static_cast<int>(2.0f * half);
  const int inside = PANELT_gl_lit(x0, y0, side, side);
  EXPECT_GT(inside, 0);
  EXPECT_EQ(PANELT_gl_lit(0, 0, 1024, 768), inside) << "lit pixels outside the map box";
}

}  // namespace
