// The start the world's GL tests share (the sky, the world pass, the scenery pass, whole
// frames): the world records they change, saved before each test and put back after it, the
// whole test window as the 3-D view, clean sea-level air, and the sky tables read back.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/zoom.h"
#include "render/render_hooks.h"
#include "render/star.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/support/gl/shell_gl_fixture.h"

// A shell GL test whose records of the world (the view, the sky, the air, the environment, the
// constants, slot 0's flight and aircraft, the camera, the star field, the manual lighting and
// the palette) are put back when it ends, with the drawing hooks at their defaults. A derived
// fixture's TearDown undoes its own changes first and calls this one last.
class world_gl_test_class : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ = std::make_unique<saved_struct>();
  }
  void TearDown() override {
    saved_.reset();
    RENDER_reset_hooks();
    gl_shell_test_class::TearDown();
  }

  // The whole 1024 x 768 test window as the 3-D view, its half-widths across and up `x_half` and
  // `y_half` (tangents); the eye straight ahead, unzoomed and unscrolled.
  static void whole_window_view(float x_half, float y_half) {
    mnw.x1_rat = -x_half;
    mnw.x2_rat = x_half;
    mnw.y1_rat = -y_half;
    mnw.y2_rat = y_half;
    mnw.x1_pix = mnw.y1_pix = 0.0f;
    mnw.x2_pix = 1024.0f;
    mnw.y2_pix = 768.0f;
    mnw.top_win = 0;
    mnw.xy_scale = 1.0f;
    zoom.Pact_zoom = 1.0f;
    zoom.Pact_lookdown = 0.0f;
    zoom.Pscroll_pix = 0.0f;
    ren.vert1 = ren.vert2 = 0;
    ren.off_lat_deg = ren.off_vrt_deg = ren.off_lat_rat = ren.off_vrt_rat = 0.0f;
    ren.cockpit_psi = ren.cockpit_the = 0.0f;
  }

  // Clean air on Earth at sea level, the eye 2 m above it: a fresh sky, the constants and the
  // start-up environment, 40 km visibility, no clouds, no weapon tracked, no night vision,
  // glare or strobe flash.
  static void clean_sea_level_air() {
    skyc = skyc_class();
    CON_set_units(con);
    con.planet_rad = 6378145.0f;
    con.sl_r_met = 1.225f;
    env = env_struct{};
    env.planet = 0;
    ren.view_ele_msl = ren.view_ele_agl = 2.0f;
    ren.wpn_to_track = -1;
    ren.night_vision_on = 0;
    ren.glare_rat = 0.0f;
    atm.vis_rep = atm.vis_ground = atm.vis_sky = 40000.0f;
    atm.vis_frmult = 1.0f;
    atm.prim_layer = 0;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    flt[0].str_inflash = 0;
    msc.loc_apt_wrl = -1;
  }

  // Row `row` (from the bottom) of a sky colour table image as the programs read it into the
  // scratch image, RGB per column of its 64.
  static std::vector<int> image_row(const std::string& path, int row) {
    constexpr int kScratchLoad = -101;  // read into the scratch image, no texture
    tman.load_texture(1, kScratchLoad, TMAN_SIZE_REF, FILTER_RGB, path);
    std::vector<int> out;
    for (int x = 0; x < 64 * 3; ++x)
      out.push_back(scratch_array[static_cast<size_t>(row) * 1024 * 3 + x]);
    return out;
  }

 private:
  struct saved_struct {
    saved_struct()
        : skyc_copy(skyc), ren_copy(ren), atm_copy(atm), con_copy(con), env_copy(env),
          msc_copy(msc), zoom_copy(zoom), flt_copy(flt[0]), veh_copy(veh[0]), xcam_copy(xcam),
          star_copy(star) {
      manual[0] = r_manual_lighting, manual[1] = g_manual_lighting, manual[2] = b_manual_lighting;
      std::memcpy(palette, col_rgb, sizeof(col_rgb));
    }
    ~saved_struct() {
      skyc = skyc_copy;
      ren = ren_copy, atm = atm_copy, con = con_copy, env = env_copy, msc = msc_copy;
      zoom = zoom_copy;
      flt[0] = flt_copy;
      veh[0] = veh_copy;
      xcam = xcam_copy;
      star = star_copy;
      r_manual_lighting = manual[0], g_manual_lighting = manual[1], b_manual_lighting = manual[2];
      std::memcpy(col_rgb, palette, sizeof(col_rgb));
    }
    saved_struct(const saved_struct&) = delete;
    saved_struct& operator=(const saved_struct&) = delete;

    skyc_class skyc_copy;
    ren_struct ren_copy;
    atm_struct atm_copy;
    con_struct con_copy;
    env_struct env_copy;
    msc_struct msc_copy;
    zoom_class zoom_copy;
    flt_struct flt_copy;
    veh_struct veh_copy;
    xcam_class xcam_copy;
    star_class star_copy;
    float manual[3] = {};
    float palette[94][3] = {};
  };
  std::unique_ptr<saved_struct> saved_;
};
