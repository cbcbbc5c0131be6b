// The simulator's first place on a copy of the generated tree: with its hooks and settings bound
// as its start binds them, the world art, the airport objects, Earth's navigation data and the
// first region around the default airport, loaded through the flight model's region hooks and the
// real tile readers, give the airport on level ground beside the open sea, its pavement and
// lights, the town, the forests' layers, the roads and the power line, and the navaid objects.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/car_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/obj_model_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/scn_struct.h"
#include "core/skyc.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "render/apt_local.h"
#include "render/car_traffic.h"
#include "render/cars.h"
#include "render/planet_seams.h"
#include "render/star.h"
#include "scenery/build/region_airports.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/region_load.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/xdeg_struct.h"
#include "scenery/build/zad_tile.h"
#include "scenery/draw/airports_draw.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/obj_vocab.h"
#include "scenery/draw/world_init.h"
#include "scenery/draw/world_objects.h"
#include "scenery/draw/world_tex_table.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/planet.h"
#include "scenery/formats/scenery_res.h"
#include "shell/ogl_color.h"
#include "shell/program_hooks.h"
#include "shell/showinit.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "sim/aviorna_app.h"
#include "sim/init_gen.h"
#include "sim/start_airport.h"
#include "sim/stg_struct.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/ground_probe.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_kit.h"
#include "tools/datagen/terrain_gen.h"

namespace {

constexpr int kKsSlot = 26;  // a terrain-only cache slot

// Each tile the region asks the package for: the progress line shown for it and whether the
// package's tile loaded.
struct ks_tile_read_struct {
  std::string line;
  int got;
};
std::vector<ks_tile_read_struct>* g_ks_reads = nullptr;

int ks_observed_zad(int lat_file, int lat_os, int lon_file, int lon_os, const std::string& pkg) {
  const std::string line = MACIBM_showinit_last();
  const int got = read_ZAD_file(lat_file, lat_os, lon_file, lon_os, pkg);
  if (g_ks_reads) g_ks_reads->push_back({line, got});
  return got;
}

template <class T, class Tr>
std::vector<T> ks_items(const XBuckets<T, Tr>& b) {
  std::vector<T> out;
  using pair = std::pair<const XBuckets<T, Tr>*, std::vector<T>*>;
  pair ctx{&b, &out};
  for (int lev = 0; lev < b.GetLayerCount(); ++lev)
    b.template IterateBucketLayer<pair*, int>(
        lev, [](unsigned id, pair* c, int) { c->first->GetOneBucket(id, *c->second); }, &ctx, 0);
  return out;
}

std::string ks_slashes(std::string path) {
  for (char& c : path)
    if (c == ':' || c == '\\') c = '/';
  return path;
}

class KsbdStart : public gl_shell_test_class {
 protected:
  static void SetUpTestSuite() {
    root_ = new temp_folder_class();
    TEST_copy_generated_folders(root_->path(),
                                {"Resources/bitmaps/runways", "Resources/bitmaps/world",
                                 "Resources/bitmaps/terrain/water", TEST_SCENERY_FOLDER,
                                 "Resources/Earth nav data"},
                                {TEST_MARS_TILES});
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ren_ = ren;
    saved_stg_ = stg;
    saved_msc_ = msc;
    saved_flt_ = flt[0];
    saved_fm_hooks_ = FM_hooks();
    saved_obj_hooks_ = SCN_obj_hooks();
    vec_mod.clear();
    vec_mod_index.clear();
    OBJ_reset_build_memory();
    scope_ = std::make_unique<scenery_io_scope_class>(root_->path());
    g_ks_reads = &reads_;
  }
  void TearDown() override {
    g_ks_reads = nullptr;
    REGION_set_readers({});
    for (auto& column : xdeg)
      for (xdeg_struct& tile : column) clear_degree(tile);
    handle_airport(nullptr, APT_GRID_RELEASE);
    handle_edge(0, 0, nullptr, nullptr, EDGE_CLEAR_ALL);
    NAV_reset_startup_seams();
    FM_set_hooks(saved_fm_hooks_);
    SCN_set_obj_hooks(saved_obj_hooks_);
    FM_reset_settings();
    SCN_reset_settings();
    DRAW_reset_settings();
    scope_.reset();
    vec_mod.clear();
    vec_mod_index.clear();
    vec_rwy_geo.clear();
    stg = saved_stg_;
    msc = saved_msc_;
    flt[0] = saved_flt_;
    ren = saved_ren_;
    gl_shell_test_class::TearDown();
  }

  // The simulator's start from its binding to the world art and the airport objects.
  void start_world() {
    MACIBM_set_program_hooks(AVIORNA_program_hooks());
    AVIORNA_bind_settings();
    AVIORNA_bind_fm_hooks();
    AVIORNA_bind_object_loaders();
    START_install_airport_seam();
    INITGEN_options();
    mnw.tex_res = 3;
    init_world_rendering();
  }

  // Then Earth's navigation data, which places the aircraft at KSBD and loads the first region.
  void read_earth_nav() {
    set_planet_specs(0);
    std::memset(msc.apt_id_str, 0, sizeof msc.apt_id_str);
    std::memcpy(msc.apt_id_str, "KSBD", 4);
    msc.loc_apt_wrl = -1;
    flt[0].y_agl_mtr = 0.0f;  // on the ground: the region reads its files
    REGION_set_readers({ks_observed_zad, nullptr});
    read_planet_nav();
  }

  // The ground's elevation above the sphere under a point, and whether it is water.
  static float ground(double lat, double lon) { return TEST_ground_elevation(lat, lon, kKsSlot); }
  static int wet(double lat, double lon) { return TEST_ground_wet(lat, lon, kKsSlot); }

  // Every layer of the region's tiles, and the texture path of a layer.
  static std::vector<const xlay_struct*> layers() {
    std::vector<const xlay_struct*> out;
    for (int i = 0; i < lat_secs[0]; ++i)
      for (int j = 0; j < lon_secs[0]; ++j)
        for (const xlay_struct& l : xdeg[j][i].tex_layers) out.push_back(&l);
    return out;
  }
  static std::string texture_of(const xlay_struct& l) {
    if (l.plane_tex_ref < 0 || l.plane_tex_ref >= static_cast<int>(tman.ref_dat.size())) return "";
    return ks_slashes(tman.ref_dat[static_cast<size_t>(l.plane_tex_ref)].hard_path);
  }
  // Patches of the two-sided layers whose texture path holds `part`.
  static size_t patches_under(const std::string& part) {
    size_t n = 0;
    for (const xlay_struct* l : layers())
      if (l->two_sided && texture_of(*l).find(part) != std::string::npos)
        n += ks_items(l->scene_buckets).size();
    return n;
  }

  static temp_folder_class* root_;
  std::unique_ptr<scenery_io_scope_class> scope_;
  std::vector<ks_tile_read_struct> reads_;
  ren_struct saved_ren_;
  stg_struct saved_stg_;
  msc_struct saved_msc_;
  flt_struct saved_flt_;
  fm_hooks_struct saved_fm_hooks_;
  scn_obj_hooks_struct saved_obj_hooks_;
};
temp_folder_class* KsbdStart::root_ = nullptr;

// Metres of slack for the local frame's single-precision positions, beside the elevation step.
constexpr double kKsFrameSlack = 0.02;

TEST_F(KsbdStart, TheFirstRegionHoldsTheAirportTownAndSea) {
  alert_recorder_class alerts;
  start_world();

  // The world art and every airport object.
  std::set<int> world_textures;
  for (const world_tex_row_struct& row : WORLD_tex_table())
    if (tman.ref_dat[static_cast<size_t>(row.ref)].tex_vram > 0) world_textures.insert(row.ref);
  EXPECT_EQ(world_textures.size(), 305u);
  EXPECT_EQ(WORLD_airport_object_paths().size(), 297u);
  for (const world_object_path_struct& o : WORLD_airport_object_paths())
    EXPECT_GE(*o.field, 0) << o.path;

  read_earth_nav();
  // The region's six tiles, each from the package under its own progress line.
  EXPECT_EQ(env.lat_sou, DATAGEN_EARTH_REGION_LAT);
  EXPECT_EQ(env.lon_wes, DATAGEN_EARTH_REGION_LON);
  std::set<std::string> want_lines;
  for (int lat : {33, 34})
    for (int lon : {-119, -118, -117})
      want_lines.insert("Will read scenery file lat=" + std::to_string(lat) +
                        ", lon=" + std::to_string(lon) + ".");
  std::set<std::string> lines;
  for (const ks_tile_read_struct& r : reads_) {
    EXPECT_EQ(r.got, 1) << r.line;
    lines.insert(r.line);
  }
  EXPECT_EQ(reads_.size(), 6u);
  EXPECT_EQ(lines, want_lines);
  // No tile is the generated water of a missing file: each holds more than the sea.
  for (int i = 0; i < lat_secs[0]; ++i)
    for (int j = 0; j < lon_secs[0]; ++j) EXPECT_GT(xdeg[j][i].tex_layers.size(), 1u) << i << " " << j;

  // The airport on its level ground; the open sea wet at 0 m, dry land east of the coast.
  const double step = DATAGEN_tile_elevation_step(0);
  EXPECT_NEAR(ground(DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON), 353.3, step + kKsFrameSlack);
  const struct {
    double lat, lon;
  } sea[] = {{34.0, -118.8}, {33.1, -118.95}, {34.9, -118.6}};
  for (const auto& p : sea) {
    SCOPED_TRACE(testing::Message() << p.lat << " " << p.lon);
    EXPECT_NEAR(ground(p.lat, p.lon), 0.0, kKsFrameSlack);
    EXPECT_EQ(wet(p.lat, p.lon), 1);
  }
  const double east = TERRAIN_coast_lon(34.0) + 2000.0 / (111120.0 * std::cos(34.0 * M_PI / 180.0));
  EXPECT_EQ(wet(34.0, east), 0);
  EXPECT_GT(ground(34.0, east), 1.0);

  // The airport's runway and taxiway strips and their lights.
  ASSERT_GE(msc.loc_apt_wrl, 0);
  const vec_apt_struct& ksbd = vec_apt[static_cast<size_t>(msc.loc_apt_wrl)];
  EXPECT_EQ(std::string(ksbd.apt_id, 4), "KSBD");
  int strips = 0, lit = 0;
  for (const vec_rwy_struct& r : ksbd.rwy) {
    if (r.geo_ind < 0 || r.geo_ind >= static_cast<int>(vec_rwy_geo.size())) continue;
    const vec_rwy_geo_struct& g = vec_rwy_geo[static_cast<size_t>(r.geo_ind)];
    strips += !g.vec_rwy_pol.empty();
    lit += !g.vec_apt_lit.empty();
  }
  EXPECT_GE(strips, 2) << "the runway and the taxiways";
  EXPECT_GE(lit, 2) << "the runway's and the taxiways' lights";
  ASSERT_GE(ksbd.rwy.front().geo_ind, 0);
  EXPECT_FALSE(vec_rwy_geo[static_cast<size_t>(ksbd.rwy.front().geo_ind)].vec_apt_lit.empty());

  // The buildings density 1 keeps, and the navaid objects at their navaids.
  std::map<std::string, int> count;
  std::vector<std::pair<std::string, scene_objct_struct>> navaid_objects;
  for (const xlay_struct* l : layers())
    for (const scene_objct_struct* o : ks_items(l->objct_buckets)) {
      const std::string path = ks_slashes(vec_mod[static_cast<size_t>(o->M_SIM)].path);
      if (path.find("lib/airport/NAVAIDS/") != std::string::npos) navaid_objects.push_back({path, *o});
      const size_t cut = path.find_last_of('/');
      ++count[path.substr(cut == std::string::npos ? 0 : cut + 1)];
    }
  for (const char* name : {"control_tower.obj", "hangar.obj", "water_tower.obj", "radio_mast.obj"})
    EXPECT_GE(count[name], 1) << name;
  int navaids = 0;
  for (size_t n = NAV_SHIP_RECORDS; n < vec_nav.size(); ++n) {
    const vec_nav_struct& v = vec_nav[n];
    if (v.type < 2 || v.type > 9) continue;  // NDB, VOR, localizers, glide slope, markers
    if (!(v.lat > 33.0f && v.lat < 35.0f && v.lon > -119.0f && v.lon < -116.0f)) continue;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, v.lat, v.lon, v.ele);
    bool found = false;
    for (const auto& [path, o] : navaid_objects)
      found = found || (std::fabs(o.xyz[0] - x) < 1.0 && std::fabs(o.xyz[2] - z) < 1.0);
    EXPECT_TRUE(found) << "navaid " << n << " of type " << v.type;
    ++navaids;
  }
  EXPECT_GE(navaids, 5) << "NDB, VOR, localizer, glide slope and markers";

  // The town's facades, the forests, the highway and the power line's wires.
  EXPECT_GT(patches_under("facades/"), 0u);
  // Every tile sets up the layer of the package's tree texture for its forests.
  size_t forest_layers = 0;
  for (const xlay_struct* l : layers()) forest_layers += l->two_sided && texture_of(*l).find("forests/") != std::string::npos;
  EXPECT_EQ(forest_layers, 6u);
  EXPECT_GT(patches_under("road_highway"), 0u);
  size_t wires = 0;
  for (const xlay_struct* l : layers())
    if (l->plane_tex_ref == 349) wires += ks_items(l->scene_buckets).size();
  EXPECT_GT(wires, 0u);

  // Cars drive the generated roads round the field at noon (the nearest road passes some 2.5 km
  // from it): from 300 m above the first of them, the traffic within a nautical mile is listed.
  const scn_struct saved_scn = scn;
  const std::vector<vec_any_car_struct> saved_cars = vec_any_car;
  const int saved_car_lites = skyc.car_lites_on_priv;
  double kx, ky, kz;
  xdob_xyz_with_latlonel(&kx, &ky, &kz, DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON, 360.0);
  ren.view_xyz[0] = float(kx), ren.view_xyz[1] = float(ky), ren.view_xyz[2] = float(kz);
  skyc.car_lites_on_priv = 0;
  mnw.totl_time = 600.0f;
  car_reset();
  scn.sqr_max_dis_moving = 20000.0f * 20000.0f;
  car_traffic_fill();
  ASSERT_GT(ren.car_size, 0) << "traffic within 20 km of the field";
  ren.view_xyz[0] = vec_any_car[0].xyzpsidissqr[0];
  ren.view_xyz[1] = vec_any_car[0].xyzpsidissqr[1] + 300.0f;
  ren.view_xyz[2] = vec_any_car[0].xyzpsidissqr[2];
  car_reset();
  car_traffic_fill();
  EXPECT_GT(ren.car_size, 0);
  for (int i = 0; i < ren.car_size; ++i) EXPECT_LT(vec_any_car[i].xyzpsidissqr[4], 1852.0f * 1852.0f);
  CAR_traffic_forget();
  scn = saved_scn;
  vec_any_car = saved_cars;
  skyc.car_lites_on_priv = saved_car_lites;

  for (const alert_report_struct& a : alerts.alerts()) ADD_FAILURE() << a.lines[0] << " " << a.lines[3];
  const std::string log = scope_->take_log();
  EXPECT_EQ(log.find("Failed to find resource"), std::string::npos) << log;
  EXPECT_EQ(log.find("ZAD tile refused"), std::string::npos) << log;
}

// The simulator's planet set-up with the rendering's loaders: the star field's six bands from
// the generated catalogue, the sky's colour tables and both half-globes.
TEST_F(KsbdStart, ThePlanetSetUpBuildsStarsSkyTablesAndHalfGlobes) {
  namespace fs = std::filesystem;
  TEST_copy_generated_folders(root_->path(), {"Resources/bitmaps/skycolors"});
  for (const char* name : {"earth1.png", "earth2.png"})
    fs::copy_file(std::string(CORVESSA_TREE) + "/Resources/bitmaps/" + name,
                  root_->path() + "Resources/bitmaps/" + name, fs::copy_options::overwrite_existing);
  const star_class saved_star = star;
  const auto saved_skyc = std::make_unique<skyc_class>(skyc);
  for (int& l : star.DL_stars) l = 0;
  skyc.tables_loaded = 0;
  alert_recorder_class alerts;
  start_world();
  RENDER_install_planet_seams();
  read_earth_nav();
  for (int b = 0; b < STAR_BANDS; ++b) EXPECT_GT(star.DL_stars[b], 0) << b;
  EXPECT_EQ(skyc.tables_loaded, 1);
  for (int ref : {301, 302}) {
    SCOPED_TRACE(ref);
    ASSERT_LT(ref, static_cast<int>(tman.ref_dat.size()));
    EXPECT_GT(tman.ref_dat[static_cast<size_t>(ref)].tex_vram, 0);
    // Square, scaled down by the texture resolution the start chose.
    EXPECT_GT(tman.tex_dx_vis(ref), 0.0f);
    EXPECT_EQ(tman.tex_dx_vis(ref), tman.tex_dy_vis(ref));
  }
  EXPECT_NE(tman.get_path(301).find("earth1.png"), std::string::npos);
  for (const alert_report_struct& a : alerts.alerts()) ADD_FAILURE() << a.lines[0] << " " << a.lines[3];
  for (int l : star.DL_stars)
    if (l > 0) glDeleteLists(static_cast<GLuint>(l), 1);
  star = saved_star;
  skyc = *saved_skyc;
}

// Runway 06 seen from 3 m above its first cross-section, looking along it 4 degrees down: the
// airports pass draws its markings ahead (the centre line's paint on the screen's vertical axis
// below the horizon, on the concrete) by day, and its lights by night.
TEST_F(KsbdStart, RunwaySixSeenFromItsEnd) {
  // What this test changes beyond the fixture's records, put back however it ends.
  struct put_back_struct {
    xcam_class cam = xcam;
    int lights = skyc.runway_lites_on_priv;
    char vis[sizeof scn.apt_is_vis];
    float palette[94][3];
    put_back_struct() {
      std::memcpy(vis, scn.apt_is_vis, sizeof vis);
      std::memcpy(palette, col_rgb, sizeof palette);
    }
    ~put_back_struct() {
      std::memcpy(col_rgb, palette, sizeof palette);
      xcam = cam;
      skyc.runway_lites_on_priv = lights;
      std::memcpy(scn.apt_is_vis, vis, sizeof vis);
      find_apt_lcl_reset();
      APT_PASS_reset();
      glFogf(GL_FOG_START, 0.0f);
      glFogf(GL_FOG_END, 1.0f);
      const float model_ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
      glLightModelfv(GL_LIGHT_MODEL_AMBIENT, model_ambient);
    }
  } put_back;
  start_world();
  read_earth_nav();
  ASSERT_GE(msc.loc_apt_wrl, 0);
  const vec_rwy_struct& r = vec_apt[static_cast<size_t>(msc.loc_apt_wrl)].rwy.front();
  ASSERT_GE(r.geo_ind, 0);
  const vec_rwy_pol_struct& p = vec_rwy_geo[static_cast<size_t>(r.geo_ind)].vec_rwy_pol.front();
  const double eye[3] = {0.5 * (p.xyz[0][0] + p.xyz[1][0]), 0.5 * (p.xyz[0][1] + p.xyz[1][1]) + 3.0,
                         0.5 * (p.xyz[0][2] + p.xyz[1][2])};
  const double half = std::tan(30.0 * M_PI / 180.0);
  xcam.SetupFrustum(-half, half, -half * 0.75, half * 0.75, 1.0, 20000.0);
  xcam.SetFakeFarClippingPlane(20000.0);
  xcam.Identity();
  xcam.Rotate(4.0, 1, 0, 0);
  xcam.Rotate(r.psi_true, 0, 1, 0);
  xcam.Translate(-eye[0], -eye[1], -eye[2]);
  for (int i = 0; i < 3; ++i) ren.view_xyz[i] = static_cast<float>(eye[i]);
  ren.final_psi = r.psi_true;
  ren.final_the = -4.0f;
  ren.view_ele_agl = 3.0f;
  ren.current_alpha = 1.0f;
  ren.apt_lite_rat = 1.0f;
  // The search the flight start runs marks the airport in view and keeps it the local one.
  find_apt_lcl(1);
  ASSERT_EQ(std::string(msc.apt_id_str, 4), "KSBD");
  // The pavement art has one level each: filtered anisotropically, a software rasteriser
  // averages a pixel's whole footprint at full size, and the taxiways seen along the ground took
  // seconds a frame. Only mipmapped art gets the card's anisotropy.
  int single_level = 0;
  for (int ref = 1; ref <= 241; ++ref) {
    if (ref >= static_cast<int>(tman.ref_dat.size()) ||
        tman.ref_dat[static_cast<size_t>(ref)].tex_vram <= 0)
      continue;
    tman.bind_ref(ref, 0, 0);
    GLint min_filter = 0;
    GLfloat aniso = 0.0f;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
    glGetTexParameterfv(GL_TEXTURE_2D, 0x84FE /* GL_TEXTURE_MAX_ANISOTROPY_EXT */, &aniso);
    if (min_filter != GL_LINEAR && min_filter != GL_NEAREST) continue;
    ++single_level;
    EXPECT_EQ(aniso, 1.0f) << "reference " << ref;
  }
  tman.reset_bind();
  EXPECT_GT(single_level, 100);

  // No sky pass here: the start-up palette and full ambient light stand in for the day's light.
  OGL_set_fixed_colors();
  glViewport(0, 0, 1024, 768);
  glFogf(GL_FOG_START, 1e6f);
  glFogf(GL_FOG_END, 2e6f);
  const float ambient[4] = {1, 1, 1, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  auto frame = [&](int lights_on) {
    skyc.runway_lites_on_priv = lights_on;
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);  // the pass leaves depth writes off, and a clear obeys the mask
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(xcam.mPerspective);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(xcam.mModelView);
    plot_airports(0, 0);
    GL_TEST_expect_no_error();
    std::vector<unsigned char> rgba(1024 * 768 * 4);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  };
  const std::vector<unsigned char> day = frame(0);
  const std::vector<unsigned char> night = frame(1);
  // A band 25 pixels wide about the vertical axis, below the horizon (4 degrees above the
  // screen's middle, row 446): the
  // centre line's white paint (236, 236, 232 in the generated markings) and the concrete
  // (168, 166, 158) around it.
  int paint = 0, concrete = 0;
  for (int y = 0; y < 440; ++y)
    for (int x = 500; x <= 524; ++x) {
      const unsigned char* px = &day[(static_cast<size_t>(y) * 1024 + x) * 4];
      const int lo = std::min({px[0], px[1], px[2]}), hi = std::max({px[0], px[1], px[2]});
      if (lo > 215 && hi - lo < 20) ++paint;
      if (lo > 140 && hi < 190 && hi - lo < 20) ++concrete;
    }
  EXPECT_GT(paint, 5);
  EXPECT_GT(concrete, 2500);
  // At night the lights come on: pixels clearly brighter than by day.
  int brighter = 0;
  for (size_t i = 0; i < day.size(); i += 4)
    brighter += night[i] + night[i + 1] + night[i + 2] > day[i] + day[i + 1] + day[i + 2] + 90;
  EXPECT_GT(brighter, 20);
}

}  // namespace
