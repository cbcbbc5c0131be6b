// The world is not drawn where the trainer's opaque panel will paint over it. The trainer's
// panel pictures come from the generated tree through the aircraft loader's panel stage, the
// background goes up as the simulator puts it up, and the world pass runs over a screen cleared
// to a marker colour: a pass whose panel is held back (through the plug-in phases) shows the
// marker wherever the world drew nothing. The generator paints the class panel opaque below its
// glare shield's top row and transparent above it, which sets what each case must show.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/acf_panel_images.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/geometry/geo_tex_iface.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/tex_refs.h"
#include "core/zoom.h"
#include "render/render_hooks.h"
#include "render/world_scene.h"
#include "shell/alert_window.h"
#include "shell/macibm_init.h"
#include "shell/menu_commands.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/render/gl/world_gl_fixture.h"
#include "tests/support/panel/panel_fixture.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/panel_layouts.h"

namespace {

constexpr int kWuDx = 1024, kWuDy = 768;
constexpr int kWuSkyRef = 348;
// The rows just under the art's opaque edge may be drawn: a magnified background is filtered
// across that edge, and the world must still show through what the filtering lets through.
constexpr int kWuEdgeRows = 4;

bool g_wu_hold_panel = false;  // the pass's panel background and panel are held back

int wu_phase(int phase) {
  if (g_wu_hold_panel &&
      (phase == WORLD_PHASE_PANEL_BACK || phase == WORLD_PHASE_PANEL))
    return 0;
  return 1;
}

class WorldUnderPanelGl : public world_gl_test_class {
 protected:
  void SetUp() override {
    world_gl_test_class::SetUp();
    saved_program_ = app_program;
    g_wu_hold_panel = false;
    render_hooks_struct h;
    h.drawing_hook = wu_phase;
    h.update_panel = [] {};
    RENDER_set_hooks(h);
    world_frame_steps_struct steps;
    steps.per_dome = WORLD_scene_per_dome;
    steps.conditions = [] {};
    WORLD_set_frame_steps(steps);

    // The trainer's panel pictures as its load makes them, its instruments left out: they lie
    // inside the opaque part and only the background's opaque rows matter here.
    const datagen_panel_layout_struct& trainer = *DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT);
    cockpit_type_ = trainer.cockpit_type;
    app_program = PROG_AVIORNA;
    MACIBM_align_image_areas();
    APP_set_paths(std::string(CORVESSA_TREE) + "/");
    const std::string acf = app_path + "Aircraft:General Aviation:Trainer:Trainer.acf";
    std::strncpy(veh[0].path, acf.c_str(), sizeof veh[0].path - 1);
    veh[0].path[sizeof veh[0].path - 1] = 0;
    veh[0].cockpit_type = cockpit_type_;
    for (int s = 0; s < ACF_PANEL_INS; ++s) veh[0].ins_type[s] = -1;
    veh[0].cockpit_M_inn = veh[0].cockpit_M_out = -1;
    mnw.x_res_now = kWuDx;
    mnw.y_res_now = kWuDy;
    mnw.x_off = mnw.y_off = 0.0f;
    const float half = std::tan(30.0f * 3.14159265f / 180.0f);
    whole_window_view(half, half * 0.75f);
    static panelt_tex_door_class door;
    GEO_set_tex_iface(&door);
    ACF_panel_images();
    GEO_set_tex_iface(nullptr);
    ren.view_type_act = MENU_CMD_VIEW_FORWARD;
    skyc.cockpit_lites_on_priv = 0;
    MACIBM_update_back_texes();
    ASSERT_GT(tman.tex_dy_tot(TEX_REF_BACKGROUND), 0.0f);
    // The passes run as another program's would: the camera runs only in the simulator, and
    // these cases set its results themselves.
    app_program = PROG_METEODESK;

    // A level view north from the ground at noon over the whole window, a plain green sky.
    clean_sea_level_air();
    ren.FOV = 60.0f;
    ren.final_phi = ren.final_the = ren.final_psi = 0.0f;
    ren.cos_final_psi = 1.0f;
    ren.sin_final_psi = 0.0f;
    ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
    ren.current_alpha = 1.0f;
    ren.stars_are_vis = 0;
    ren.elum_renders = 0;
    ren.trans_panel = 0;
    skyc.far_dis = 10000.0f;
    skyc.near_dis = 1.0f;
    skyc.sig_rat_bot = 1.0f;
    skyc.fog_col[0] = skyc.fog_col[1] = 0.0f;
    skyc.fog_col[2] = 1.0f;
    skyc.lgt_the_sun_mon_any[0] = skyc.lgt_the_sun_mon_any[2] = 60.0f;
    OGL_set_fixed_colors();
    scratch_dx = scratch_dy = 16;
    for (int i = 0; i < 16 * 16; ++i) {
      unsigned char* p = &scratch_array[i * 4];
      p[0] = 40, p[1] = 200, p[2] = 40, p[3] = 255;
    }
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, kWuSkyRef, FILTER_RGBA, "scratch_array"),
              kWuSkyRef);
  }
  void TearDown() override {
    WORLD_reset_frame_steps();
    tman.unload_texture(TEX_REF_BACKGROUND);
    tman.unload_texture(kWuSkyRef);
    glClearColor(0, 0, 0, 1);
    app_program = saved_program_;
    world_gl_test_class::TearDown();
  }

  // Rows of the screen, bottom up, that still show the marker in at least one pixel, and those
  // that show it everywhere.
  struct marker_rows_struct {
    std::vector<bool> some, all;
  };
  static marker_rows_struct marker_rows() {
    std::vector<unsigned char> px(static_cast<size_t>(kWuDx) * kWuDy * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWuDx, kWuDy, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    marker_rows_struct m{std::vector<bool>(kWuDy, false), std::vector<bool>(kWuDy, true)};
    for (int y = 0; y < kWuDy; ++y)
      for (int x = 0; x < kWuDx; ++x) {
        const unsigned char* p = &px[(static_cast<size_t>(y) * kWuDx + x) * 4];
        const bool marker = p[0] == 255 && p[1] == 0 && p[2] == 255;
        if (marker) m.some[static_cast<size_t>(y)] = true;
        else m.all[static_cast<size_t>(y)] = false;
      }
    return m;
  }

  // One pass over a screen cleared to the marker, its panel drawn or held back.
  static void pass_over_marker(bool hold_panel) {
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g_wu_hold_panel = hold_panel;
    WORLD_scene_per_dome();
    g_wu_hold_panel = false;
  }

  int saved_program_ = 0;
  int cockpit_type_ = 0;
};

TEST_F(WorldUnderPanelGl, TheWorldLeavesOutOnlyTheRowsTheOpaquePanelCovers) {
  // The generator's glare shield row counts on the screen with the picture's top at the
  // screen's top; unscrolled, as drawn here, the picture shows its lowest rows instead and the
  // shield stands higher by what the picture has more than the screen.
  const int glare_top = DATAGEN_class_panels()[static_cast<size_t>(cockpit_type_)].glare_top +
                        OGL_BACKGROUND_SIDE - kWuDy;
  ASSERT_GT(glare_top, 2 * kWuEdgeRows);
  ASSERT_LT(glare_top, kWuDy);

  struct row_struct {
    const char* what;
    int view;
    int trans_panel;    // the transparent panel ('k')
    float head_psi;     // the head turned: the panel becomes the 3-D cockpit's texture
    bool under_panel_left;  // the rows under the glare shield keep the marker
  };
  const row_struct rows[] = {
      {"forward view, the opaque panel", MENU_CMD_VIEW_FORWARD, 0, 0.0f, true},
      {"forward view, the transparent panel", MENU_CMD_VIEW_FORWARD, 1, 0.0f, false},
      {"forward view, the head turned", MENU_CMD_VIEW_FORWARD, 0, 30.0f, false},
      {"chase view", MENU_CMD_VIEW_CHASE, 0, 0.0f, false},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    ren.view_type_act = row.view;
    ren.trans_panel = row.trans_panel;
    ren.cockpit_psi = row.head_psi;
    // A pass with its panel, as the frames before this one drew it.
    pass_over_marker(false);

    pass_over_marker(true);
    const marker_rows_struct held = marker_rows();
    int untouched_below = 0, left_above = 0;
    for (int y = 0; y < glare_top - kWuEdgeRows; ++y)
      if (held.all[static_cast<size_t>(y)]) ++untouched_below;
    for (int y = glare_top; y < kWuDy; ++y)
      if (held.some[static_cast<size_t>(y)]) ++left_above;
    EXPECT_EQ(untouched_below, row.under_panel_left ? glare_top - kWuEdgeRows : 0);
    // The windshield's rows: the world fills them in every case.
    EXPECT_EQ(left_above, 0);

    // With its panel the frame covers the whole window in every case: the picture has no hole.
    pass_over_marker(false);
    const marker_rows_struct whole = marker_rows();
    int rows_with_marker = 0;
    for (int y = 0; y < kWuDy; ++y)
      if (whole.some[static_cast<size_t>(y)]) ++rows_with_marker;
    EXPECT_EQ(rows_with_marker, 0);
    GL_TEST_expect_no_error();
  }
  ren.trans_panel = 0;
  ren.cockpit_psi = 0.0f;
}

}  // namespace
