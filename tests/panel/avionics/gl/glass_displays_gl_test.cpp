// The glass PFD and the synthetic-vision and camera windows drawn through the real GL record
// with the generated art: no GL error, the PFD's sky above its ground at a level attitude, the
// synthetic window's backdrop in the sky colour at the instrument brightness, and the camera's
// noise changing from one frame to the next.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "panel/art_contract.h"
#include "panel/avionics/glass_pfd.h"
#include "panel/avionics/synthetic_vision.h"
#include "panel/panel_gl.h"
#include "panel/panel_loop.h"
#include "platform/random.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_gl_slot.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr int kGdPfdSlot = 30, kGdSvSlot = 31;

class GlassDisplaysGl : public panel_gl_slot_test_class {
 protected:
  void SetUp() override {
    panel_gl_slot_test_class::SetUp();
    saved_nav_ = new nav_struct(nav);
    saved_con_ = con;
    saved_xcam_ = xcam;
    saved_brt_ = ren.ins_brt;
    saved_vis_ = atm.vis_sky;
    for (int k = 0; k < 3; ++k) saved_view_[k] = ren.view_xyz[k];
    saved_flt_ = flt[0];
    CON_set_units(con);
    nav = nav_struct{};
    nav.avi_src[0] = 1;
    nav.avi_map_range_sel = 2;
    PFD_reset_statics();
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ren.ins_brt = 1.0f;
    mnw.menu_up = -1;
    is_3dc = 0;
    mnw.real_time = mnw.totl_time = 5.0f;
    mnw.prd_FM = 0.05f;
    mnw.mx = mnw.my = -5000.0f;
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
  }
  void TearDown() override {
    nav = *saved_nav_;
    delete saved_nav_;
    con = saved_con_;
    xcam = saved_xcam_;
    ren.ins_brt = saved_brt_;
    atm.vis_sky = saved_vis_;
    for (int k = 0; k < 3; ++k) ren.view_xyz[k] = saved_view_[k];
    flt[0] = saved_flt_;
    PFD_reset_statics();
    PLAT_rand_reset();
    for (int slot : {kGdPfdSlot, kGdSvSlot})
      for (int L = 0; L < 4; ++L) tman.unload_texture(INS_layer_ref(L, slot));
    tman.unload_texture(323);
    panel_gl_slot_test_class::TearDown();
  }

  // The layers of a type's art row, loaded from the generated tree into slot `slot`.
  static void load_layers(int type, int slot) {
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
  static void window(int type, int slot, float x, float y) {
    veh[0].ins_type[slot] = type;
    PANELT_gl_make_current(slot);
    ins_type = type;
    ins_avio = 1;
    ins_size = 1.0f;
    mnw.win_x = x;
    mnw.win_y = y;
  }
  // Mean colour of the screen box [x0, x0 + dx) x [y0, y0 + dy).
  static std::vector<float> mean(int x0, int y0, int dx, int dy) {
    std::vector<float> m(3, 0.0f);
    for (int y = y0; y < y0 + dy; ++y)
      for (int x = x0; x < x0 + dx; ++x) {
        const auto p = GL_TEST_read_pixel(x, y);
        for (int k = 0; k < 3; ++k) m[k] += p[k];
      }
    for (float& v : m) v /= static_cast<float>(dx * dy);
    return m;
  }

  nav_struct* saved_nav_ = nullptr;
  con_struct saved_con_;
  xcam_class saved_xcam_;
  float saved_brt_ = 0.0f, saved_vis_ = 0.0f;
  float saved_view_[3] = {};
  flt_struct saved_flt_;
};

TEST_F(GlassDisplaysGl, PfdShowsSkyOverGroundAtALevelAttitude) {
  load_layers(233, kGdPfdSlot);
  flt[0].ind_psi_mag[2] = 60.0f;
  flt[0].ind_the_deg[2] = flt[0].ind_phi_deg[2] = 0.0f;
  flt[0].AV_msc = 60.0f;
  PANELT_gl_clear_at(0.0f, 0.0f);
  panel_recorder_class rec(true);
  window(233, kGdPfdSlot, 400.0f, 380.0f);
  update_glass_PFD();
  glFinish();
  EXPECT_TRUE(rec.faults().empty());
  GL_TEST_expect_no_error();
  // The attitude picture's horizon at 56 units above the centre: sky above, ground below.
  const std::vector<float> sky = mean(400 - 100, 380 + 56 + 20, 40, 10);
  const std::vector<float> ground = mean(400 - 100, 380 + 56 - 30, 40, 10);
  EXPECT_GT(sky[2], sky[0] + 40.0f);
  EXPECT_GT(ground[0], ground[2] + 40.0f);
  // The screen art's border and the readouts light the rest.
  EXPECT_GT(PANELT_gl_lit(400 - 157, 380 - 160, 314, 150), 0);
}

TEST_F(GlassDisplaysGl, SyntheticWindowPaintsTheSkyAndTheCameraNoiseMoves) {
  load_layers(227, kGdSvSlot);
  ren.view_xyz[0] = ren.view_xyz[2] = 0.0f;
  ren.view_xyz[1] = 500.0f;
  flt[0].psi = 60.0f;
  flt[0].the = flt[0].phi = 0.0f;
  PANELT_gl_clear_at(0.0f, 0.0f);
  {
    panel_recorder_class rec(true);
    window(227, kGdSvSlot, 512.0f, 400.0f);
    HITS_render();
    glFinish();
    EXPECT_TRUE(rec.faults().empty());
  }
  GL_TEST_expect_no_error();
  // No world is loaded: the backdrop fills the whole window in the sky colour.
  const std::vector<float> top = mean(512 - 60, 400 + 60, 120, 10);
  EXPECT_NEAR(top[0], 0.7f * 255.0f, 6.0f);
  EXPECT_NEAR(top[1], 0.8f * 255.0f, 6.0f);
  EXPECT_NEAR(top[2], 255.0f, 6.0f);
  // At half brightness the sky is half as bright.
  ren.ins_brt = 0.5f;
  PANELT_gl_clear_at(0.0f, 0.0f);
  window(227, kGdSvSlot, 512.0f, 400.0f);
  HITS_render();
  glFinish();
  EXPECT_NEAR(mean(512 - 60, 400 + 60, 120, 10)[2], 0.5f * 255.0f, 6.0f);

  // The camera: the static texture over the picture, different in two frames.
  ren.ins_brt = 1.0f;
  std::string tex = std::string(CORVESSA_TREE) + "/Resources/bitmaps/world/overlays/static.png";
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 323, FILTER_RGBA, tex), 323);
  veh[0].ins_type[kGdSvSlot] = 228;
  load_layers(228, kGdSvSlot);
  PLAT_rand_reset();
  std::vector<std::vector<float>> frames;
  for (int f = 0; f < 2; ++f) {
    PANELT_gl_clear_at(0.0f, 0.0f);
    window(228, kGdSvSlot, 512.0f, 400.0f);
    HITS_render();
    glFinish();
    std::vector<float> px;
    for (int y = 400 - 40; y < 400 + 40; y += 4)
      for (int x = 512 - 60; x < 512 + 60; x += 4) px.push_back(GL_TEST_read_pixel(x, y)[1]);
    frames.push_back(px);
  }
  GL_TEST_expect_no_error();
  int differ = 0;
  for (size_t k = 0; k < frames[0].size(); ++k) differ += frames[0][k] != frames[1][k];
  EXPECT_GT(differ, 10);
}

}  // namespace
