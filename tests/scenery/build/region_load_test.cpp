// Whole region loads through the flight model's region loader with the simulator's hooks bound:
// the shift worker and start_region beside it keep to their own data, and the generated tiles
// carry the ground query on the sphere, stitched across the tiles' seams.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/acf_struct.h"
#include "core/geo_convert.h"
#include "core/hl_thread.h"
#include "core/ren_struct.h"
#include "core/round_struct.h"
#include "core/scn_struct.h"
#include "core/zoom.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/state/wind.h"
#include "flightmodel/world/region_shift.h"
#include "render/puff.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/zad_load_state.h"
#include "shell/showinit.h"
#include "sim/aviorna_app.h"
#include "tests/scenery/build/region_fixture.h"
#include "tests/scenery/build/zad_tile_fixture.h"
#include "tests/support/call_record.h"

namespace {

using region_fixture::RegionTest;

// Everything the shift worker writes, copied whole.
struct worker_state_struct {
  std::vector<flt_plain_struct> flt_plain;
  std::vector<std::vector<wpn_struct>> wpn;
  std::vector<vec_bro_struct> bro;
  float firexyz[SCN_FIRES][3];
  float boat[4][ENV_SHIPS];
  float cp[SCN_WAKES][SCN_WAKE_ENTRIES][SCN_WAKE_POINTS][SCN_WAKE_VALUES];
  float xlast[SCN_WAKES], zlast[SCN_WAKES];
  float view_xyz[3];
  float spot[3];
  std::vector<vec_puf_struct> puffs;
  float cloud[2];
};

class RegionLoadTest : public RegionTest {
 protected:
  void SetUp() override {
    RegionTest::SetUp();
    saved_flt_ = std::make_unique<std::array<flt_struct, ACF_SLOTS>>();
    for (int p = 0; p < ACF_SLOTS; ++p) (*saved_flt_)[p] = flt[p], saved_wpn_[p] = veh[p].wpn;
    saved_scn_ = std::make_unique<scn_struct>(scn);
    saved_zoom_ = std::make_unique<zoom_class>(zoom);
    saved_bro_ = vec_bro;
    saved_puffs_ = puff.vec_puf;
    saved_hooks_ = FM_hooks();
    WIND_reset_cloud_field();
    wind_cloud_field_struct cloud;
    cloud.origin_x = &cloud_x_;
    cloud.origin_z = &cloud_z_;
    WIND_bind_cloud_field(cloud);
    THREAD_Init();
  }
  void TearDown() override {
    THREAD_Cleanup();
    FM_set_hooks(saved_hooks_);
    WIND_reset_cloud_field();
    for (int p = 0; p < ACF_SLOTS; ++p) flt[p] = (*saved_flt_)[p], veh[p].wpn = saved_wpn_[p];
    scn = *saved_scn_;
    zoom = *saved_zoom_;
    vec_bro = saved_bro_;
    puff.vec_puf = saved_puffs_;
    RegionTest::TearDown();
  }

  // The simulator's hooks; with_region false leaves the three region entries unbound.
  static void bind_sim_hooks(bool with_region) {
    AVIORNA_bind_fm_hooks();
    if (with_region) return;
    fm_hooks_struct h = FM_hooks();
    h.region_start = nullptr;
    h.region_tile = nullptr;
    h.region_finish = nullptr;
    FM_set_hooks(h);
  }

  // A busy region: three aircraft, ships with wakes, fires, rounds, free-flying weapons, puffs
  // and the cloud origin, each with values of its own; 300 airports in the region east of this
  // one, with runways and beacons, and custom textures listed for unloading.
  void fill_scene() {
    *FM_settings().num_acf = 3;
    for (int p = 0; p < 3; ++p) {
      flt_struct& f = flt[p];
      xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, 34.2 + 0.1 * p, -116.2 + 0.05 * p,
                             300.0 + 100 * p);
      f.vx = 60.0f + p, f.vy = -3.0f, f.vz = -40.0f;
      init_quaternion(35.0f + p, 5.0f, -20.0f, f.q);
      quat_to_euler(f.q, &f.psi, &f.the, &f.phi);
      f.y_agl_mtr = 300.0f;
      veh[p].wpn.assign(4, wpn_struct{});
      for (int i = 0; i < 2; ++i) {
        wpn_struct& w = veh[p].wpn[i];
        w.type = 9, w.free_flyer = 1, w.action_mode = 1;
        w.x = 1000.0f * (p + 1), w.y = 800.0f + i, w.z = -6000.0f * i;
        w.vx = 10.0f, w.vy = -50.0f, w.vz = 250.0f;
      }
    }
    for (int i = 0; i < SCN_FIRES; ++i)
      xyz_with_latlonel(&scn.firexyz[i][0], &scn.firexyz[i][1], &scn.firexyz[i][2],
                        33.5 + 0.1 * i, -116.5, 10.0);
    for (int s = 0; s < ENV_SHIPS; ++s) {
      xyz_with_latlonel(&env.boat_x[s], &env.boat_y[s], &env.boat_z[s], 34.1, -116.9 + 0.2 * s,
                        0.0);
      env.boat_psi[s] = 10.0f * s;
      if (s >= SCN_WAKES) continue;
      scn.xlast[s] = env.boat_x[s] - 50.0f, scn.zlast[s] = env.boat_z[s] + 20.0f;
      for (int e = 0; e < SCN_WAKE_ENTRIES; ++e)
        for (int k = 0; k < SCN_WAKE_POINTS; ++k) {
          scn.cp[s][e][k][0] = env.boat_x[s] - 10.0f * e + 5.0f * k;
          scn.cp[s][e][k][1] = env.boat_z[s] + 3.0f * e;
        }
    }
    xyz_with_latlonel(&ren.view_xyz[0], &ren.view_xyz[1], &ren.view_xyz[2], 34.6, -116.4, 400.0);
    xyz_with_latlonel(&zoom.Pspot_x, &zoom.Pspot_y, &zoom.Pspot_z, 34.5, -116.6, 20.0);
    vec_bro.assign(50, vec_bro_struct{});
    for (size_t i = 0; i < vec_bro.size(); ++i) {
      vec_bro_struct& b = vec_bro[i];
      b.type = i % 3 == 0 ? 0 : 3;
      b.x = -20000.0f + 10.0f * i, b.y = 1500.0f, b.z = -50000.0f;
      b.vx = 300.0f;
    }
    puff.vec_puf.assign(3, vec_puf_struct{});
    for (int i = 0; i < 3; ++i) {
      vec_puf_struct& q = puff.vec_puf[i];
      q.in_play = 1, q.s_x = 500.0f * i, q.s_y = 100.0f, q.s_z = -300.0f, q.s_vx = 2.0f;
    }
    cloud_x_ = -40000.0f, cloud_z_ = 30000.0f;

    vec_apt.clear();
    for (int k = 0; k < 300; ++k) {
      vec_apt_struct a;
      vec_rwy_struct r{};
      std::memcpy(r.num_str, "09L", 3);
      r.lat = 33.2f + 0.005f * k, r.lon = -117.0f + 0.004f * (k % 20);
      r.len = 1500.0f, r.width = 30.0f, r.psi_true = 90.0f, r.surf_tex = 113;
      if (k < 20) r.i_code = 358358, r.len = 3000.0f;
      a.rwy.push_back(r);
      a.apt_name = "Airport " + std::to_string(k);
      a.apt_type = 1;
      a.bcn_lat = r.lat + 0.01f, a.bcn_lon = r.lon;
      vec_apt.push_back(a);
    }
    old_cus_texes = {1844, 1845, 1846};
  }

  worker_state_struct worker_state() const {
    worker_state_struct w;
    for (int p = 0; p < ACF_SLOTS; ++p) w.flt_plain.push_back(flt[p]), w.wpn.push_back(veh[p].wpn);
    w.bro = vec_bro;
    std::memcpy(w.firexyz, scn.firexyz, sizeof w.firexyz);
    std::memcpy(w.boat[0], env.boat_x, sizeof w.boat[0]);
    std::memcpy(w.boat[1], env.boat_y, sizeof w.boat[1]);
    std::memcpy(w.boat[2], env.boat_z, sizeof w.boat[2]);
    std::memcpy(w.boat[3], env.boat_psi, sizeof w.boat[3]);
    std::memcpy(w.cp, scn.cp, sizeof w.cp);
    std::memcpy(w.xlast, scn.xlast, sizeof w.xlast);
    std::memcpy(w.zlast, scn.zlast, sizeof w.zlast);
    std::memcpy(w.view_xyz, ren.view_xyz, sizeof w.view_xyz);
    w.spot[0] = zoom.Pspot_x, w.spot[1] = zoom.Pspot_y, w.spot[2] = zoom.Pspot_z;
    w.puffs = puff.vec_puf;
    w.cloud[0] = cloud_x_, w.cloud[1] = cloud_z_;
    return w;
  }

  static bool same_bytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

  // Compares what both runs must agree on; fires and ships (placed again from the terrain after
  // a load) only when asked.
  static void expect_same(const worker_state_struct& a, const worker_state_struct& b,
                          bool fires_and_ships) {
    for (int p = 0; p < ACF_SLOTS; ++p) {
      SCOPED_TRACE(p);
      EXPECT_TRUE(same_bytes(&a.flt_plain[p], &b.flt_plain[p], sizeof(flt_plain_struct)));
      ASSERT_EQ(a.wpn[p].size(), b.wpn[p].size());
      for (size_t i = 0; i < a.wpn[p].size(); ++i)
        EXPECT_TRUE(same_bytes(&a.wpn[p][i], &b.wpn[p][i], sizeof(wpn_struct)));
    }
    ASSERT_EQ(a.bro.size(), b.bro.size());
    for (size_t i = 0; i < a.bro.size(); ++i) {
      EXPECT_EQ(a.bro[i].x, b.bro[i].x);
      EXPECT_EQ(a.bro[i].y, b.bro[i].y);
      EXPECT_EQ(a.bro[i].z, b.bro[i].z);
      EXPECT_EQ(a.bro[i].vx, b.bro[i].vx);
      EXPECT_EQ(a.bro[i].vz, b.bro[i].vz);
    }
    EXPECT_TRUE(same_bytes(a.cp, b.cp, sizeof a.cp));
    EXPECT_TRUE(same_bytes(a.xlast, b.xlast, sizeof a.xlast));
    EXPECT_TRUE(same_bytes(a.zlast, b.zlast, sizeof a.zlast));
    EXPECT_TRUE(same_bytes(a.view_xyz, b.view_xyz, sizeof a.view_xyz));
    EXPECT_TRUE(same_bytes(a.spot, b.spot, sizeof a.spot));
    ASSERT_EQ(a.puffs.size(), b.puffs.size());
    for (size_t i = 0; i < a.puffs.size(); ++i) {
      EXPECT_EQ(a.puffs[i].s_x, b.puffs[i].s_x);
      EXPECT_EQ(a.puffs[i].s_z, b.puffs[i].s_z);
      EXPECT_EQ(a.puffs[i].s_vx, b.puffs[i].s_vx);
    }
    EXPECT_TRUE(same_bytes(a.cloud, b.cloud, sizeof a.cloud));
    if (!fires_and_ships) return;
    EXPECT_TRUE(same_bytes(a.firexyz, b.firexyz, sizeof a.firexyz));
    EXPECT_TRUE(same_bytes(a.boat, b.boat, sizeof a.boat));
  }

  float cloud_x_ = 0.0f, cloud_z_ = 0.0f;

 private:
  std::unique_ptr<std::array<flt_struct, ACF_SLOTS>> saved_flt_;
  std::vector<wpn_struct> saved_wpn_[ACF_SLOTS];
  std::unique_ptr<scn_struct> saved_scn_;
  std::unique_ptr<zoom_class> saved_zoom_;
  std::vector<vec_bro_struct> saved_bro_;
  std::vector<vec_puf_struct> saved_puffs_;
  fm_hooks_struct saved_hooks_;
};

// The shift with the real region driver beside it moves everything exactly as the shift with
// do-nothing region hooks does.
TEST_F(RegionLoadTest, ShiftBesideTheRegionStartMovesAsAlone) {
  fill_scene();
  const env_struct env0 = env;
  const scn_struct scn0 = scn;
  const worker_state_struct before = worker_state();
  auto shift_east = [] {
    env.lon_wes = env.lon_wes + 1.0f;
    load_region(REGION_EAST);
  };

  bind_sim_hooks(true);
  shift_east();
  const worker_state_struct with_driver = worker_state();
  EXPECT_EQ(apt_lcl_max, 299);
  EXPECT_EQ(res_.calls_of("unload_texture").size(), 3u);
  EXPECT_EQ(xdeg[2][1].tex_layers.size(), 1u);
  EXPECT_NE(with_driver.flt_plain[0].dob_x, before.flt_plain[0].dob_x);

  // Back to the same start, the same shift without a region driver.
  region_fixture::clear_all_tiles();
  for (int p = 0; p < ACF_SLOTS; ++p) {
    static_cast<flt_plain_struct&>(flt[p]) = before.flt_plain[p];
    veh[p].wpn = before.wpn[p];
  }
  env = env0;
  scn = scn0;
  vec_bro = before.bro;
  std::memcpy(ren.view_xyz, before.view_xyz, sizeof ren.view_xyz);
  zoom.Pspot_x = before.spot[0], zoom.Pspot_y = before.spot[1], zoom.Pspot_z = before.spot[2];
  puff.vec_puf = before.puffs;
  cloud_x_ = before.cloud[0], cloud_z_ = before.cloud[1];
  bind_sim_hooks(false);
  shift_east();
  expect_same(with_driver, worker_state(), false);
}

// start_region alone writes nothing the worker owns.
TEST_F(RegionLoadTest, RegionStartLeavesTheWorkersRecordsAlone) {
  fill_scene();
  const worker_state_struct before = worker_state();
  start_region();
  EXPECT_EQ(apt_lcl_max, 299);
  EXPECT_TRUE(old_cus_texes.empty());
  expect_same(before, worker_state(), true);
}

// Every tile of a region loaded with the simulator's hooks, without a package: generated water
// whose triangles the ground query finds, on the sphere at the grid points, a chord's sag below
// it between them, and the same height from both sides of a seam.
TEST_F(RegionLoadTest, GeneratedRegionCarriesTheGroundQuery) {
  bind_sim_hooks(true);
  flt[0].y_agl_mtr = 100.0f;
  struct region_case {
    const char* what;
    int planet;
    float lat_sou, lon_wes;
    double seam_lat, seam_lon;  // a point on the seam of two tiles
  } cases[] = {
      {"Earth at 33 N, 119 W", 0, 33.0f, -119.0f, 33.55, -118.0},
      {"across the date line", 0, -20.0f, 179.0f, -19.3, 181.0},
      {"at the pole", 0, 88.0f, 10.0f, 89.0, 11.3},
      {"Mars", 1, 10.0f, 20.0f, 12.0, 22.7},
  };
  for (const region_case& c : cases) {
    SCOPED_TRACE(c.what);
    TERRAIN_set_region(c.planet, c.lat_sou, c.lon_wes);
    STANDIN_record(true);
    const int lines = MACIBM_showinit_count();
    load_region(REGION_JUMP);
    const int pl = c.planet;
    const int tiles = lat_secs[pl] * lon_secs[pl];
    // "Will do region prep.", one line per tile, one of the region start, three of its finish and
    // "Will finalize region.".
    EXPECT_EQ(MACIBM_showinit_count() - lines, tiles + 6);
    for (int i = 0; i < lat_secs[pl]; ++i)
      for (int j = 0; j < lon_secs[pl]; ++j) {
        ASSERT_EQ(xdeg[j][i].tex_layers.size(), 1u);
        EXPECT_EQ(xdeg[j][i].tex_layers.front().plane_tex_ref, 128);
      }

    // Grid points and points between them around the region's centre, away from the band along
    // its bounds where the query answers 0.
    const float lat_mid = c.lat_sou + lat_secs_os[pl], lon_mid = c.lon_wes + lon_secs_os[pl];
    auto local = [](double lat, double lon) {
      std::array<double, 3> p;
      xdob_xyz_with_latlonel(&p[0], &p[1], &p[2], lat, lon, 0.0);
      return p;
    };
    for (int k = 0; k < 12; ++k) {
      const float lat_g = lat_mid - 0.5f + (5 * k % 20) / 40.0f;
      const float lon_g = lon_mid - 0.5f + (7 * k % 32) / 32.0f;
      SCOPED_TRACE(testing::Message() << "grid point " << lat_g << ", " << lon_g);
      const auto g = local(lat_g, lon_g);
      const float gx = float(g[0]), gz = float(g[2]);
      ren.num_ins_finds = ren.num_fas_finds = ren.num_slo_finds = 0;
      EXPECT_EQ(find_terrain_poly(gx, gz, 10), 1);
      EXPECT_EQ(ren.num_ins_finds + ren.num_fas_finds + ren.num_slo_finds, 1);
      EXPECT_NEAR(return_terrain_y(gx, gz, 26), g[1], 0.001);
      EXPECT_EQ(terrain_is_wet(gx, gz, 10), 1);
      // Between grid points the mesh lies under the sphere by a chord's sag, L^2 / 8R for a
      // chord of length L: along a cell's edge (about 0.2 m) and along its diagonal.
      const auto east = local(lat_g, lon_g + 1.0 / 32), corner = local(lat_g + 1.0 / 40, lon_g + 1.0 / 32);
      const auto edge_mid = local(lat_g, lon_g + 0.5 / 32);
      const auto cell_mid = local(lat_g + 0.5 / 40, lon_g + 0.5 / 32);
      struct chord_case {
        std::array<double, 3> mid, a, b;
      } chords[] = {{edge_mid, g, east}, {cell_mid, g, corner}};
      for (const chord_case& ch : chords) {
        const double l2 = std::pow(ch.b[0] - ch.a[0], 2) + std::pow(ch.b[1] - ch.a[1], 2) +
                          std::pow(ch.b[2] - ch.a[2], 2);
        const double sag = l2 / (8.0 * con.planet_rad);
        const double below = ch.mid[1] - return_terrain_y(float(ch.mid[0]), float(ch.mid[2]), 26);
        EXPECT_NEAR(below, sag, 0.01 + 0.05 * sag);
      }
    }

    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, c.seam_lat, c.seam_lon, 0.0);
    const float west = return_terrain_y(float(x) - 0.01f, float(z), 26);
    const float east = return_terrain_y(float(x) + 0.01f, float(z), 26);
    const float north = return_terrain_y(float(x), float(z) - 0.01f, 26);
    EXPECT_NEAR(west, east, 0.001);
    EXPECT_NEAR(west, north, 0.001);
    EXPECT_NEAR(west, y, 0.2);
    region_fixture::clear_all_tiles();
  }
}

// An Earth region of six composer tiles in a package, loaded through the region loader with the
// simulator's hooks and the region driver's own airport grid and seams: every tile answers its
// terrain, the seams agree from both sides, finishing measures every layer, and clearing empties
// every tile.
double region_slope(double lat, double lon, const void*) {
  return 300.0 + 40.0 * (lat - 33.0) + 25.0 * (lon + 119.0);
}

TEST_F(RegionLoadTest, ZadRegionFromAPackage) {
  zad_tile_env_class pkg;
  ZAD_set_region_services(nullptr);
  bind_sim_hooks(true);
  flt[0].y_agl_mtr = 100.0f;
  pkg.put_ter("terrain/grass.ter", "BASE_TEX grass.png\n");
  pkg.put("objects/house.obj", "obj");
  double step = 0.0;
  for (int lat = 33; lat <= 34; ++lat)
    for (int lon = -119; lon <= -117; ++lon) {
      zad_scene_struct s;
      s.lat_sw = lat;
      s.lon_sw = lon;
      s.height_m = region_slope;
      s.grid = 33;
      s.patch_cells = 8;
      s.terrain = {"terrain/grass.ter"};
      s.objects = {"objects/house.obj"};
      for (int i = 0; i < 5; ++i) s.placed.push_back({0, lon + 0.1 + 0.15 * i, lat + 0.2 + 0.1 * i, 0});
      const zad_scene_tile_struct t = ZADS_ComposeTile(s);
      step = std::max(step, t.elevation_step_m);
      pkg.put_tile(lat, lon, t.bytes);
    }
  scenery_packages = {pkg.pkg};
  TERRAIN_set_region(0, 33.0f, -119.0f);
  load_region(REGION_JUMP);
  EXPECT_EQ(pkg.error_log().find("ZAD"), std::string::npos) << pkg.error_log();

  // The sag of a cell's diagonal (1/32 degree north-south, shorter east-west) under the sphere.
  const double ns = con.planet_rad * 3.14159265358979 / 180.0 / 32.0;
  const double tol = step + (2.0 * ns * ns) / (8.0 * con.planet_rad) + 0.01;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) {
      SCOPED_TRACE(testing::Message() << "tile " << j << ", " << i);
      const xdeg_struct& d = xdeg[j][i];
      ASSERT_EQ(d.tex_layers.size(), 2u) << "terrain and objects";
      for (const xlay_struct& l : d.tex_layers) {
        EXPECT_EQ(l.dl_group, nullptr);
        EXPECT_GE(l.scene_buckets_max_layer + l.objct_buckets_max_layer, 1);
      }
      for (double f : {0.13, 0.5, 0.77}) {
        const double lat = 33 + i + f, lon = -119 + j + (1.0 - f);
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, region_slope(lat, lon, nullptr));
        EXPECT_NEAR(return_terrain_y(float(x), float(z), 26), y, tol) << lat << " " << lon;
      }
    }
  for (auto [lat, lon] : {std::pair{33.4, -118.0}, std::pair{34.0, -117.6}}) {
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, region_slope(lat, lon, nullptr));
    const float a = return_terrain_y(float(x) - 0.05f, float(z) - 0.05f, 26);
    const float b = return_terrain_y(float(x) + 0.05f, float(z) + 0.05f, 26);
    EXPECT_NEAR(a, b, 0.01) << "the seam at " << lat << ", " << lon;
    EXPECT_NEAR(a, y, tol);
  }
  region_fixture::clear_all_tiles();
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(xdeg[j][i].tex_layers.empty());
}

}  // namespace
