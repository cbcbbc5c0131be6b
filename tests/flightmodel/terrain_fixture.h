// The GoogleTest side of the scenery made in code: a fixture that keeps the records the ground
// query reads and writes, starts from an Earth region with no tiles, no airport and empty query
// slots, and on leaving destroys the tiles it built and puts the records back.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/state/fm_settings.h"
#include "shell/macibm_init.h"
#include "tests/support/flight/terrain_scene.h"

namespace terrain_fixture {

// The harness's region: south-west corner 33 N, 119 W.
inline constexpr float kLatSou = 33.0f;
inline constexpr float kLonWes = -119.0f;

class TerrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_env_ = std::make_unique<env_struct>(env);
    saved_con_ = std::make_unique<con_struct>(con);
    saved_ren_ = std::make_unique<ren_struct>(ren);
    saved_msc_ = std::make_unique<msc_struct>(msc);
    saved_apt_ = vec_apt;
    saved_geo_ = vec_rwy_geo;
    saved_lcl_max_ = apt_lcl_max;
    saved_net_terrain_ = net.getting_terrain;
    const flt_struct& f = flt[0];
    saved_flt_[0] = f.dob_x, saved_flt_[1] = f.dob_z, saved_flt_[2] = f.beta;
    saved_flt_[3] = f.V_msc;
    saved_onground_ = f.onground_any;
    FM_reset_settings();

    MACIBM_set_constants();
    TERRAIN_clear_scene();
    TERRAIN_set_region(0, kLatSou, kLonWes);
    vec_apt.clear();
    vec_rwy_geo.clear();
    apt_lcl_max = -1;
    msc.loc_apt_wrl = -1;
    net.getting_terrain = 0;
    env.over_carr = env.over_frig = env.over_obs_last = env.over_obs_this = 0;
    env.over_rwy_last = env.over_rwy_this = 0;
    env.surf_tex = 0;
    env.roughness = 0.0f;
    zero_counters();
  }

  void TearDown() override {
    TERRAIN_clear_scene();
    env = *saved_env_;
    con = *saved_con_;
    ren = *saved_ren_;
    msc = *saved_msc_;
    vec_apt = saved_apt_;
    vec_rwy_geo = saved_geo_;
    apt_lcl_max = saved_lcl_max_;
    net.getting_terrain = saved_net_terrain_;
    flt_struct& f = flt[0];
    f.dob_x = saved_flt_[0], f.dob_z = saved_flt_[1];
    f.beta = static_cast<float>(saved_flt_[2]), f.V_msc = static_cast<float>(saved_flt_[3]);
    f.onground_any = saved_onground_;
    FM_reset_settings();
  }

  static void zero_counters() {
    ren.num_rwy_finds = ren.num_ins_finds = ren.num_fas_finds = ren.num_slo_finds = 0;
  }

 private:
  std::unique_ptr<env_struct> saved_env_;
  std::unique_ptr<con_struct> saved_con_;
  std::unique_ptr<ren_struct> saved_ren_;
  std::unique_ptr<msc_struct> saved_msc_;
  std::vector<vec_apt_struct> saved_apt_;
  std::vector<vec_rwy_geo_struct> saved_geo_;
  int saved_lcl_max_ = 0;
  int saved_net_terrain_ = 0;
  double saved_flt_[4] = {};
  int saved_onground_ = 0;
};

}  // namespace terrain_fixture
