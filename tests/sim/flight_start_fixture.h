// The simulator's flight start in the headless harness: the generated trainer loaded, the
// simulator's settings bound to the flight model as the program binds them, flat dry land round
// the local origin, and airports made in code. The plug-in events go to a recording stand-in
// manager (tests/support/plugin_event_recorder.h) while the test lives. The shared records a
// start fills are put back when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/scn_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/terrain_scene.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/plugin_event_recorder.h"

namespace flight_start_fixture {

// A runway or start location placed by its local position.
struct fsf_rwy_struct {
  double x = 0.0, z = 0.0;  // m, local frame: the runway's centre
  float psi_true = 60.0f;
  float len = 3000.0f;
};
struct fsf_sta_struct {
  double x = 0.0, z = 0.0;
  float psi = 0.0f;
};

// Latitude and longitude of a local point at height 0.
inline void fsf_lat_lon(double x, double z, float* lat, float* lon) {
  double la = 0.0, lo = 0.0, el = 0.0;
  xdob_latlonel_with_xyz(&la, &lo, &el, x, 0.0, z);
  *lat = static_cast<float>(la);
  *lon = static_cast<float>(lo);
}

// Appends an airport of kind apt_type at elevation 0; its index.
inline int fsf_add_airport(const char* id, int apt_type, const std::vector<fsf_rwy_struct>& rwys,
                           const std::vector<fsf_sta_struct>& stas) {
  vec_apt_struct a;
  a.apt_type = static_cast<unsigned char>(apt_type);
  for (int i = 0; i < 4 && id[i]; ++i) a.apt_id[i] = id[i];
  a.ele = 0.0f;
  for (const fsf_rwy_struct& r : rwys) {
    vec_rwy_struct w{};
    fsf_lat_lon(r.x, r.z, &w.lat, &w.lon);
    w.psi_true = r.psi_true;
    w.len = r.len;
    w.width = 30.0f;
    a.rwy.push_back(w);
  }
  for (const fsf_sta_struct& s : stas) {
    vec_sta_struct t;
    fsf_lat_lon(s.x, s.z, &t.lat, &t.lon);
    t.psi = s.psi;
    a.sta.push_back(t);
  }
  vec_apt.push_back(a);
  return static_cast<int>(vec_apt.size()) - 1;
}

// The local-frame point of a runway's centre at height y_ele above sea level.
inline void fsf_runway_centre(int apt, int rwy, double ele, double* x, double* y, double* z) {
  const vec_rwy_struct& r = vec_apt[static_cast<size_t>(apt)].rwy[static_cast<size_t>(rwy)];
  xdob_xyz_with_latlonel(x, y, z, r.lat, r.lon, ele);
}

class FlightStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string tree = CORVESSA_TREE;
    ASSERT_TRUE(std::filesystem::exists(tree + "/Aircraft")) << "build the default_data target";
    saved_apt_ = vec_apt;
    saved_geo_ = vec_rwy_geo;
    saved_msc_ = msc;
    saved_stg_ = stg;
    saved_nav_ = nav;
    saved_atc_ = atc;
    saved_fpl_ = fpl;
    saved_ren_ = ren;
    saved_ = true;
    harness_ = std::make_unique<flight_harness_class>(tree + "/");
    ASSERT_EQ(harness_->load(ACF_DEFAULT_AIRCRAFT), 1);
    // The program's binding: the flight model reads the switches the start sets.
    AVIORNA_bind_settings();
    stg = stg_struct{};
    std::snprintf(stg.def_pln_path, sizeof stg.def_pln_path, "%s", ACF_DEFAULT_AIRCRAFT);
    std::snprintf(stg.def_pln_file, sizeof stg.def_pln_file, "%s", "Trainer.acf");
    // The airports made here have runway records without strips (geo_ind 0): strips an earlier
    // test laid would lie under them and be found as their runways.
    vec_apt.clear();
    vec_rwy_geo.clear();
    terrain_tile_def land;
    land.x1 = land.z1 = -8000.0f;
    land.x2 = land.z2 = 8000.0f;
    TERRAIN_build_tile(land);
  }
  void TearDown() override {
    harness_.reset();
    if (!saved_) return;
    vec_apt = saved_apt_;
    vec_rwy_geo = saved_geo_;
    msc = saved_msc_;
    stg = saved_stg_;
    nav = saved_nav_;
    atc = saved_atc_;
    fpl = saved_fpl_;
    ren = saved_ren_;
  }

  // The ground under the aircraft's position now.
  static float ground_under() {
    return return_terrain_y(static_cast<float>(flt[0].dob_x), static_cast<float>(flt[0].dob_z),
                            0);
  }

  global_guard_class guard_;
  const plugin_event_recorder_class plugin_events_;
  std::unique_ptr<flight_harness_class> harness_;

 private:
  bool saved_ = false;
  std::vector<vec_apt_struct> saved_apt_;
  std::vector<vec_rwy_geo_struct> saved_geo_;
  msc_struct saved_msc_;
  stg_struct saved_stg_;
  nav_struct saved_nav_;
  atc_struct saved_atc_;
  fpl_struct saved_fpl_;
  ren_struct saved_ren_;
};

// The companions of the special starts in flight: the flight start's fixture with no peers (so
// the companions are loaded), the program's clock at 100 s and airport 0 a runway the starts fall
// back to; the environment, weather, constants, scene switches and network records the starts and
// flights change are put back when the test ends.
class CompanionStartTest : public FlightStartTest {
 protected:
  void SetUp() override {
    FlightStartTest::SetUp();
    if (HasFatalFailure()) return;
    saved_env_ = env;
    saved_atm_ = atm;
    saved_con_ = con;
    saved_scn_ = scn;
    saved_net_ = net;
    saved_real_time_ = mnw.real_time;
    for (int n = 0; n < NET_DEST_MAX; ++n) net.use_ip[n] = 0;
    mnw.real_time = 100.0f;
    fsf_add_airport("TST1", 1, {{500.0, -300.0, 60.0f, 3000.0f}}, {});
    msc.loc_apt_wrl = 0;
    msc.lcl_rwy_ram = 0;
    stg.start_running = 0;
  }
  void TearDown() override {
    env = saved_env_;
    atm = saved_atm_;
    con = saved_con_;
    scn = saved_scn_;
    net = saved_net_;
    mnw.real_time = saved_real_time_;
    FlightStartTest::TearDown();
  }

  // A path setting of stg: `rel` (':' separators) under the installation.
  static void set_path(char* field, const char* rel) {
    std::snprintf(field, STG_PATH_CHARS, "%s%s", app_path.c_str(), rel);
  }

 private:
  env_struct saved_env_;
  atm_struct saved_atm_;
  con_struct saved_con_;
  scn_struct saved_scn_;
  inet_struct saved_net_;
  float saved_real_time_ = 0.0f;
};

}  // namespace flight_start_fixture
