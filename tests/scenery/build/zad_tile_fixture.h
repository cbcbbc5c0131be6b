// A test installation for loading ZAD tiles: a temporary program folder with one custom scenery
// package, a substitute resource door that finds every image beside its parent file, alerts
// caught (a fatal one comes back as scenery_fatal_struct), an Earth region whose south-west corner
// is (42, -72), and fakes for the airport grid and the tile seams that record what they are
// asked. Everything it changes is put back, and the tiles it used are cleared.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/zad_load_state.h"
#include "scenery/formats/io_locate.h"
#include "tests/scenery/formats/fatal_alert_catch.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/scenery_res_fake.h"
#include "tests/support/test_support.h"
#include "tools/zad/zad_scene.h"

// What the fake region services were asked.
struct zad_edge_call_struct {
  int lon_os, lat_os, op;
  float x, z;
};
struct zad_fake_region_struct {
  std::vector<zad_edge_call_struct> edges;
  // An airport box in local x and z with its elevation; empty when none.
  float box[4] = {0.0f, 0.0f, -1.0f, -1.0f};  // x1, z1, x2, z2
  float elevation = -1.0f;
};
inline zad_fake_region_struct* g_zad_fake_region = nullptr;

class zad_tile_env_class {
 public:
  zad_tile_env_class()
      : scope_(tmp_.path()), pkg(cus_path_form() + "pkg/"), ren_saved_(ren), env_saved_(env) {
    std::copy(std::begin(randrat), std::end(randrat), randrat_saved_.begin());
    // The ratios as start-up makes them: the generator's draws from its first seed.
    unsigned int seed = 1;
    for (float& r : randrat) {
      seed = seed * 214013u + 2531011u;
      r = static_cast<float>((seed >> 16) & 0x7fff) * 0.9999f / 32767.0f;
    }
    door.find_all = true;
    app_program = PROG_AVIORNA;
    ren.num_tex_units = 4;
    env.planet = 0;
    env.lat_sou = 42.0f;
    env.lon_wes = -72.0f;
    env.reg_x1_mtr = env.reg_z1_mtr = -1.0e6f;
    env.reg_x2_mtr = env.reg_z2_mtr = 1.0e6f;
    if (con.planet_rad <= 0.0f) con.planet_rad = 6378145.0f;
    std::filesystem::create_directories(pkg);
    g_zad_fake_region = &region;
    const zad_region_services_struct fake = {fake_airport, fake_edge};
    ZAD_set_region_services(&fake);
    settings_.store_geo_in_VRAM = &vram_;
    settings_.flat_airports = &flat_airports;
    settings_.draw_objs_06 = &draw_objs_06;
    settings_.draw_vecs_03 = &draw_vecs_03;
    SCN_bind_settings(settings_);
  }
  ~zad_tile_env_class() {
    for (auto& column : xdeg)
      for (xdeg_struct& d : column) clear_degree(d);
    ZAD_set_region_services(nullptr);
    g_zad_fake_region = nullptr;
    SCN_reset_settings();
    std::copy(randrat_saved_.begin(), randrat_saved_.end(), std::begin(randrat));
    ren = ren_saved_;
    env = env_saved_;
  }
  zad_tile_env_class(const zad_tile_env_class&) = delete;
  zad_tile_env_class& operator=(const zad_tile_env_class&) = delete;

  // A file of the package ('/' separators in `rel`).
  std::string put(const std::string& rel, const std::string& bytes) const {
    const std::string path = pkg + rel;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    TEST_write_file(path, bytes);
    return path;
  }
  std::string put_tile(int lat_sw, int lon_sw, const std::string& bytes) const {
    return put("Earth nav data/" + ZADS_TileRelativePath(lat_sw, lon_sw), bytes);
  }
  // A terrain definition whose images the door finds beside it.
  std::string put_ter(const std::string& rel, const std::string& body) const {
    return put(rel, "I\n800\nTERRAIN\n" + body);
  }
  // Lists the package and its library (after library.txt was written).
  void scan() const { ZAD_ScanSceneryFolder(); }

  std::string error_log() const { return TEST_read_file(tmp_.path() + "Error.out"); }

  // A load state over `d` in pass 0, as read_ZAD_file starts it.
  void start(ZAD_LoadState& ls, xdeg_struct& d) const {
    ls.degree = &d;
    ls.custom_package = pkg;
  }

 private:
  std::string cus_path_form() const {
    std::string p = tmp_.path() + "Custom Scenery/";
    return p;
  }
  static float fake_airport(d3_struct* geo) {
    const zad_fake_region_struct& r = *g_zad_fake_region;
    const float x = geo->xyz[0], z = geo->xyz[2];
    if (x >= r.box[0] && x <= r.box[2] && z >= r.box[1] && z <= r.box[3]) return r.elevation;
    return -1.0f;
  }
  static void fake_edge(int lon_os, int lat_os, d3_struct* geo, d3_struct* nrm, int op) {
    (void)nrm;
    g_zad_fake_region->edges.push_back({lon_os, lat_os, op, geo->xyz[0], geo->xyz[2]});
  }

  temp_folder_class tmp_;
  scenery_io_scope_class scope_;

 public:
  std::string pkg;  // the package folder, with its separator
  scenery_res_fake_class door;
  scenery_alerts_class alerts;
  zad_fake_region_struct region;
  int flat_airports = 1;
  int draw_objs_06 = 6;  // object density: every object and polygon
  int draw_vecs_03 = 3;  // road density: every road

 private:
  ren_struct ren_saved_;
  env_struct env_saved_;
  std::array<float, 10000> randrat_saved_;
  scn_settings_struct settings_;
  int vram_ = 0;
};
