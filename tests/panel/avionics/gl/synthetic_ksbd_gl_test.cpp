// The synthetic-vision window over the generated default scenery: the six Earth tiles around
// KSBD loaded as the terrain GL tests load them, and a 227 window drawn through the real panel
// record from a fixed pose 500 m above KSBD looking along runway 06: the window's top rows show
// the sky colour at the instrument brightness, its bottom rows the terrain, with no GL error.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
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
#include "core/nav_data_struct.h"
#include "panel/art_contract.h"
#include "panel/avionics/synthetic_vision.h"
#include "panel/panel_gl.h"
#include "shell/tex_scale.h"
#include "tests/support/panel/panel_gl_slot.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/gl/ksbd_region_fixture.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_kit.h"

namespace {

constexpr unsigned char kSkClear[3] = {255, 0, 255};

class SyntheticKsbdGl : public ksbd_region_gl_test_class {
 protected:
  static void SetUpTestSuite() {
    ksbd_region_gl_copy_tree({"Resources/bitmaps/cockpit/EFIS/EFIS elements primary"});
  }
};

}  // namespace

namespace {
constexpr int kSkSlot = 33;
}  // namespace

TEST_F(SyntheticKsbdGl, WindowShowsSkyAboveTerrainAlongRunway06) {
  ASSERT_FALSE(scenery_packages.empty()) << "no package in the copied tree";
  // The window's art, from the copied tree.
  const int ref = INS_layer_ref(0, kSkSlot);
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, ref, FILTER_RGBA, INS_layer_path(ins_path[227], 0)),
            ref);
  const int saved_type = veh[0].ins_type[kSkSlot];
  veh[0].ins_type[kSkSlot] = 227;
  terrain_hooks_struct hooks = TERRAIN_hooks();
  hooks.hits_in_region = HITS_in_region;
  TERRAIN_set_hooks(hooks);

  float x, y, z;
  xyz_with_latlonel(&x, &y, &z, DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON, 353.3 + 500.0);
  ren.view_xyz[0] = x, ren.view_xyz[1] = y, ren.view_xyz[2] = z;
  const flt_struct saved_flt = flt[0];
  flt[0].psi = 60.0f;
  flt[0].the = flt[0].phi = 0.0f;
  ren.ins_brt = 1.0f;
  ren.num_tex_units = 2;
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  mnw.x1_pix = mnw.y1_pix = 0.0f;
  mnw.x2_pix = 1024.0f;
  mnw.y2_pix = 768.0f;
  mnw.xy_scale = 1.0f;

  glClearColor(kSkClear[0] / 255.0f, kSkClear[1] / 255.0f, kSkClear[2] / 255.0f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  // A window twice the design size at the screen's centre: 332 pixels square.
  PANELT_gl_make_current(kSkSlot);
  ins_type = 227;
  ins_avio = 1;
  ins_size = 2.0f;
  mnw.win_x = 512.0f;
  mnw.win_y = 384.0f;
  {
    panel_recorder_class rec(true);
    HITS_render();
    glFinish();
    EXPECT_TRUE(rec.faults().empty());
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  const float half = 83.0f * 2.0f;
  int sky_top = 0, terrain_bottom = 0, n = 0;
  for (int px = static_cast<int>(512 - half + 8); px < 512 + half - 8; px += 6) {
    const auto top = GL_TEST_read_pixel(px, static_cast<int>(384 + half - 6));
    const auto bottom = GL_TEST_read_pixel(px, static_cast<int>(384 - half + 6));
    sky_top += std::abs(top[0] - 178) <= 8 && std::abs(top[1] - 204) <= 8 && top[2] >= 247;
    const bool clear = std::abs(bottom[0] - kSkClear[0]) + std::abs(bottom[1] - kSkClear[1]) +
                           std::abs(bottom[2] - kSkClear[2]) < 12;
    const bool sky = std::abs(bottom[0] - 178) <= 8 && std::abs(bottom[1] - 204) <= 8;
    terrain_bottom += !clear && !sky;
    ++n;
  }
  EXPECT_EQ(sky_top, n) << "the top rows are not all sky";
  EXPECT_GT(terrain_bottom, n * 3 / 4) << "the bottom rows show little terrain";
  EXPECT_GT(ren.num_patches, 0);
  // The region of the picture: ahead of the eye, heading 60 (octant 2), so it starts at the eye
  // towards the west and reaches 1.1 visibilities east.
  const hits_region_struct r = HITS_current_region();
  EXPECT_FLOAT_EQ(r.lo_x, x);
  EXPECT_FLOAT_EQ(r.hi_x, x + 1.1f * 12964.0f);

  TERRAIN_reset_hooks();
  veh[0].ins_type[kSkSlot] = saved_type;
  flt[0] = saved_flt;
  tman.unload_texture(ref);
}
