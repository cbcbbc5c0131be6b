// The six generated Earth tiles around KSBD loaded on a real GL context, as the simulator's start
// loads them through the real door and object readers, with the calm sea's frames from the world
// art, at noon in calm air and lit by a white ambient light alone, so that texels show as they are.
// A test suite copies the generated folders it needs once (ksbd_region_gl_copy_tree) and draws
// what it likes over the region; every case puts back what the load changed.
// Only GL test programs include it (it needs GoogleTest and the GL fixture).
#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/obj_model_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "scenery/build/region_airports.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/region_load.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/xdeg_struct.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/terrain_draw.h"
#include "scenery/draw/terrain_hooks.h"
#include "scenery/draw/terrain_layers.h"
#include "scenery/draw/world_tex_table.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/planet.h"
#include "scenery/formats/scenery_res.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_kit.h"

inline constexpr int KSBD_GL_W = 1024, KSBD_GL_H = 768;

inline world_tex_load_fn g_ksbd_base_load = nullptr;
// Only the calm sea's sixteen frames: the rest of the sea states are not drawn here.
inline int ksbd_calm_sea_only(int require_tex, int load_type, int manual_ref, int filter_type,
                              const std::string& hard_path) {
  if (manual_ref < WORLD_tex_sea_ref(1, 1) || manual_ref > WORLD_tex_sea_ref(1, 16)) return 0;
  return g_ksbd_base_load(require_tex, load_type, manual_ref, filter_type, hard_path);
}

class ksbd_region_gl_test_class : public gl_shell_test_class {
 protected:
  // The scenery package, the sea's art and `extra` generated folders copied into the suite's
  // tree; for SetUpTestSuite.
  static void ksbd_region_gl_copy_tree(std::initializer_list<std::string> extra) {
    root_ = new temp_folder_class();
    std::vector<std::string> folders = {TEST_SCENERY_FOLDER, "Resources/bitmaps/terrain/water"};
    folders.insert(folders.end(), extra.begin(), extra.end());
    TEST_copy_generated_folders(root_->path(), folders, {TEST_MARS_TILES});
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }

  void SetUp() override {
    gl_shell_test_class::SetUp();
    scope_ = std::make_unique<scenery_io_scope_class>(root_->path());
    saved_ren_ = ren;
    saved_mnw_ = mnw;
    saved_atm_ = atm;
    saved_cam_ = xcam;
    saved_agl_ = flt[0].y_agl_mtr;
    saved_wat_ = {skyc.wat_col[0], skyc.wat_col[1], skyc.wat_col[2]};
    saved_lite_rat_ = skyc.lite_rat_on_priv;
    saved_packages_ = scenery_packages;
    saved_water_ = {static_cast<float>(water_tex_ref), o_time, phase};

    // Noon in calm air: no night lights, no wind or waves, the sea in its first state.
    mnw.real_time = 1.0f;
    mnw.prd_FM = 0.02f;
    mnw.top_win = 0;
    atm.set_wind_spd_kts[0] = 0.0f;
    atm.wave_height = 0.0f;
    atm.wave_speed = 0.0f;
    ren.plot_lan_litemap = 0;
    ren.shadow_final_tex = 0;
    ren.night_vision_on = 0;
    ren.current_alpha = 1.0f;
    skyc.lite_rat_on_priv = 0.0f;
    water_tex_ref = WORLD_tex_sea_ref(1, 1);
    o_time = -1.0f;
    phase = 0.0f;
    DRAW_reset_settings();
    TERRAIN_reset_hooks();

    g_ksbd_base_load = world_tex_seams.load;
    world_tex_seams.load = ksbd_calm_sea_only;
    WORLD_load_texture_step(WTEX_STEP_SEA);
    WORLD_tex_reset_seams();

    // The region as the simulator's start loads it, through the real door and object readers.
    SCN_set_res(nullptr);
    saved_obj_hooks_ = SCN_obj_hooks();
    scn_obj_hooks_struct h;
    h.build_obs = build_obs;
    h.build_obs_lib = build_obs_lib;
    SCN_set_obj_hooks(h);
    vec_mod.clear();
    vec_mod_index.clear();
    flt[0].y_agl_mtr = 100.0f;
    scn_settings_struct s;
    s.store_geo_in_VRAM = &vram_;
    s.flat_airports = &flat_;
    s.draw_objs_06 = &objs_;
    s.draw_vecs_03 = &vecs_;
    SCN_bind_settings(s);
    set_planet_specs(0);
    env.planet = 0;
    env.lat_sou = static_cast<float>(DATAGEN_EARTH_REGION_LAT);
    env.lon_wes = static_cast<float>(DATAGEN_EARTH_REGION_LON);
    env.reg_x1_mtr = env.reg_z1_mtr = -1.0e6f;  // nothing of the six tiles is cut away
    env.reg_x2_mtr = env.reg_z2_mtr = 1.0e6f;
    ZAD_ScanSceneryFolder();
    REGION_set_readers({});
    clear_tiles();
    start_region();
    for (int lat_os = 0; lat_os < lat_secs[0]; ++lat_os)
      for (int lon_os = 0; lon_os < lon_secs[0]; ++lon_os)
        IO_scene(0, DATAGEN_EARTH_REGION_LAT + lat_os, lat_os, DATAGEN_EARTH_REGION_LON + lon_os,
                 lon_os);
    finish_region();

    // Lit by a white ambient light alone, so that texels show as they are; the fog far away.
    const float white[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, none);
    glFogf(GL_FOG_START, 1e6f);
    glFogf(GL_FOG_END, 2e6f);
    glViewport(0, 0, KSBD_GL_W, KSBD_GL_H);
  }

  void TearDown() override {
    clear_tiles();
    handle_airport(nullptr, APT_GRID_RELEASE);
    handle_edge(0, 0, nullptr, nullptr, EDGE_CLEAR_ALL);
    for (int w = 1; w <= 16; ++w) tman.unload_texture(WORLD_tex_sea_ref(1, w));
    std::set<int> refs;  // the objects' textures, each once
    for (const vec_mod_struct& m : vec_mod)
      for (int ref : {m.tex_ref_1, m.tex_ref_2})
        if (ref > 0 && ref != TMAN_BLANK_REF) refs.insert(ref);
    for (int ref : refs) tman.unload_texture(ref);
    vec_mod.clear();
    vec_mod_index.clear();
    SCN_set_obj_hooks(saved_obj_hooks_);
    SCN_reset_settings();
    DRAW_reset_settings();
    const float model_ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f}, white[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, model_ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 1.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    tman.reset_bind();
    ren = saved_ren_;
    mnw = saved_mnw_;
    atm = saved_atm_;
    xcam = saved_cam_;
    flt[0].y_agl_mtr = saved_agl_;
    for (int i = 0; i < 3; ++i) skyc.wat_col[i] = saved_wat_[size_t(i)];
    skyc.lite_rat_on_priv = saved_lite_rat_;
    water_tex_ref = static_cast<int>(saved_water_[0]);
    o_time = saved_water_[1];
    phase = saved_water_[2];
    scope_.reset();
    scenery_packages = saved_packages_;
    gl_shell_test_class::TearDown();
  }

  static void clear_tiles() {
    for (auto& column : xdeg)
      for (xdeg_struct& tile : column) clear_degree(tile);
  }

  static inline temp_folder_class* root_ = nullptr;
  std::unique_ptr<scenery_io_scope_class> scope_;
  int vram_ = 0, flat_ = 1, objs_ = 1, vecs_ = 1;
  ren_struct saved_ren_;
  mnw_struct saved_mnw_;
  atm_struct saved_atm_;
  xcam_class saved_cam_;
  float saved_agl_ = 0.0f, saved_lite_rat_ = 0.0f;
  std::array<float, 3> saved_wat_{};
  std::array<float, 3> saved_water_{};
  std::vector<std::string> saved_packages_;
  scn_obj_hooks_struct saved_obj_hooks_;
};
