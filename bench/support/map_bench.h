// Shared set-up of the map benchmarks: the drawing code started on the current context at
// 1024 x 768 and the generated region around KSBD loaded from the generated tree, read in place.
#pragma once

#include <string>

#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/world/region_shift.h"
#include "scenery/build/scn_settings.h"
#include "scenery/draw/obj_read.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/planet.h"
#include "scenery/formats/scenery_res.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"
#include "shell/macibm_init.h"
#include "core/nav_data_struct.h"
#include "sim/aviorna_app.h"
#include "tests/support/flight/terrain_scene.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_kit.h"

// Starts the drawing code on the current context, reads the planet's navigation data from `tree`
// (empty: nothing is done) and loads the region around KSBD with its objects and the interface
// image. False when the tree is empty or the interface image did not load.
inline bool BENCH_map_load_ksbd(const std::string& tree) {
  if (tree.empty()) return false;
  tman = tman_class();
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  MACIBM_map_screen(1024, 768);
  OGL_set_fixed_colors();
  ren.current_alpha = 1.0f;
  mnw.prd_FM = 1.0f / 60.0f;
  APP_set_paths(tree);
  env.planet = 0;
  set_planet_specs(0);
  NAV_reset_startup_seams();
  nav_startup_seams_struct seams = NAV_startup_seams();
  seams.first_region = nullptr;
  NAV_set_startup_seams(seams);
  read_planet_nav();
  NAV_reset_startup_seams();

  static int flat = 1, vram = 1, objs = 6, vecs = 3;
  scn_settings_struct view;
  view.store_geo_in_VRAM = &vram;
  view.flat_airports = &flat;
  view.draw_objs_06 = &objs;
  view.draw_vecs_03 = &vecs;
  SCN_bind_settings(view);
  AVIORNA_bind_fm_hooks();
  ZAD_ScanSceneryFolder();
  SCN_set_res(nullptr);
  scn_obj_hooks_struct h;
  h.build_obs = build_obs;
  h.build_obs_lib = build_obs_lib;
  SCN_set_obj_hooks(h);
  flt[0].y_agl_mtr = 100.0f;
  TERRAIN_set_region(0, static_cast<float>(DATAGEN_EARTH_REGION_LAT),
                     static_cast<float>(DATAGEN_EARTH_REGION_LON));
  load_region(REGION_JUMP);
  return tman.load_texture(1, -100, UI_TEXTURE_REF, -113,
                           tree + "Resources/bitmaps/interface.png") == UI_TEXTURE_REF;
}
