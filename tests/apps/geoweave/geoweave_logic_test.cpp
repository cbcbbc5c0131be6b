// The scenery editor without a window: its preferences, the menu and key codes it hands the map,
// the map rectangles of the modes, and the tile that follows a position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "apps/geoweave/geoweave_app.h"
#include "apps/geoweave/geoweave_ids.h"
#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/stg_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/prefs_io.h"
#include "core/program.h"
#include "core/zoom.h"
#include "platform/sdl_app.h"
#include "scenery/formats/planet.h"
#include "shell/event_proc.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"
#include "tests/support/view_probe.h"

namespace {

bool no_events(plat_event_struct*) { return false; }

// The recording tile loader: each load as "start", "scene lat lon", "finish".
std::vector<std::string> g_loads;
void rec_start() { g_loads.push_back("start"); }
void rec_scene(int io, int lat, int lat_os, int lon, int lon_os) {
  g_loads.push_back("scene " + std::to_string(io) + " " + std::to_string(lat) + " " +
                    std::to_string(lat_os) + " " + std::to_string(lon) + " " +
                    std::to_string(lon_os));
}
void rec_finish() { g_loads.push_back("finish"); }

class GeoweaveLogic : public ::testing::Test {
 protected:
  global_guard_class guard_;
  stg_struct saved_stg_ = stg;
  env_struct saved_env_ = env;
  con_struct saved_con_ = con;
  zoom_class saved_zoom_ = zoom;

  void SetUp() override {
    app_program = PROG_GEOWEAVE;
    app_path = tmp_.path() + "/";
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    zoom = zoom_class();
    MACIBM_set_event_source(no_events);
    MACIBM_set_frame_output(false);
    GW_start_defaults();
    set_planet_specs(0);
    gw_tile_loader_struct loader;
    loader.start = rec_start;
    loader.scene = rec_scene;
    loader.finish = rec_finish;
    GW_set_tile_loader(loader);
    g_loads.clear();
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_record(false);
    GW_set_tile_loader({});
    GW_reset_location();
    MACIBM_set_event_source(nullptr);
    MACIBM_set_frame_output(true);
    stg = saved_stg_;
    env = saved_env_;
    con = saved_con_;
    zoom = saved_zoom_;
  }

  // Runs `step` on a loaded tile's map zoomed in and centred, and checks that it handed the map
  // view `codes`, judged by what they do to the view.
  static ::testing::AssertionResult hands(const std::vector<int>& codes,
                                          const std::function<void()>& step) {
    zoom.Pmap_zoom = 4.0f;
    zoom.Pmap_osx_mtr = 0.5f * (env.reg_x1_mtr + env.reg_x2_mtr);
    zoom.Pmap_osz_mtr = 0.5f * (env.reg_z1_mtr + env.reg_z2_mtr);
    std::vector<view_command_struct> view;
    for (int c : codes) view.push_back(VIEW_zoom(c));
    return VIEW_step_hands(view, step);
  }

  std::string prefs() const { return tmp_.path() + "/g.prf"; }
  temp_folder_class tmp_;
  alert_recorder_class alerts_;
};

// ---- menus and keys -------------------------------------------------------------------------------

TEST_F(GeoweaveLogic, MapMenuItemsHandTheirCodesToTheMap) {
  struct row {
    int item;
    std::vector<int> codes;
  };
  const row rows[] = {{600, {0x7E00}}, {601, {0x7D00}}, {602, {0x7B00}}, {603, {0x7C00}},
                      {604, {}},       {605, {50000}},  {606, {50002}},  {607, {50001}},
                      {608, {50003}},  {609, {}},       {610, {0x7C01}}, {611, {0x7C02}},
                      {612, {}},       {613, {50004}},  {614, {50005}},  {615, {}},
                      {599, {}},       {1, {}},         {-3, {}},        {305, {}}};
  move_to_right_file(33.5f, -118.5f);
  for (const row& r : rows) {
    SCOPED_TRACE(r.item);
    EXPECT_TRUE(hands(r.codes, [&] { APP_handlemenu(r.item); }));
    EXPECT_EQ(g_done, 0);
  }
}

TEST_F(GeoweaveLogic, KeysPanAndZoomTheMapOnlyInTheMapModes) {
  struct row {
    int use_code, key;
    std::vector<int> codes;  // in modes 0..2
  };
  const row rows[] = {{1, 0x7E00, {0x7E00}}, {1, 50000, {50000}}, {1, 0x7D00, {0x7D00}},
                      {1, 50002, {50002}},   {1, 0x7B00, {0x7B00}}, {1, 50001, {50001}},
                      {1, 0x7C00, {0x7C00}}, {1, 50003, {50003}}, {1, 0x7C01, {}},
                      {1, 'a', {}},          {0, '=', {0x7C01}},  {0, '+', {50004}},
                      {0, '-', {0x7C02}},    {0, '_', {50005}},   {0, 0x100 | '=', {0x7C01}},
                      {0, 'w', {}},          {3, '=', {}},        {4, '=', {}},
                      {0, 0x7E00, {}}};
  move_to_right_file(33.5f, -118.5f);
  for (int mode = 0; mode < GW_MODES; ++mode)
    for (const row& r : rows) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " use " + std::to_string(r.use_code) +
                   " key " + std::to_string(r.key));
      stg.mainW_tab = mode;
      mnw.mouse_wheel = 0;
      const std::vector<int> codes = mode >= GW_MODE_FACADE ? std::vector<int>{} : r.codes;
      EXPECT_TRUE(hands(codes, [&] { APP_handlekey(r.use_code, r.key); }));
      if (mode >= GW_MODE_FACADE) {
        // The facade screen and the previews take the zoom characters as wheel steps for their
        // views, and the map nothing.
        int steps = 0;
        if (r.use_code == 0 && r.key == '=') steps = 1;
        if (r.use_code == 0 && r.key == '+') steps = 2;
        if (r.use_code == 0 && r.key == '-') steps = -1;
        if (r.use_code == 0 && r.key == '_') steps = -2;
        EXPECT_EQ(mnw.mouse_wheel, steps);
        mnw.mouse_wheel = 0;
      }
    }
}

TEST_F(GeoweaveLogic, EqualsKeyZoomsTheLoadedMap) {
  stg.mainW_tab = GW_MODE_LOCATION;
  move_to_right_file(33.5f, -118.5f);
  ASSERT_EQ(zoom.Pmap_zoom, 1.0f);
  APP_handlekey(0, '=');
  EXPECT_FLOAT_EQ(zoom.Pmap_zoom, 1.1f);
  APP_handlekey(0, '-');
  EXPECT_FLOAT_EQ(zoom.Pmap_zoom, 1.0f);
  // A pan moves a tenth of the tile's north-south extent over the magnification; the fine pan a
  // tenth of that. Down (south) is +z. The tile is not centred on the frame's origin, and the
  // pans stay within it.
  const float osz = zoom.Pmap_osz_mtr;
  const float tenth = 0.1f * (env.reg_z2_mtr - env.reg_z1_mtr);
  zoom.Pmap_zoom = 4.0f;
  APP_handlekey(1, GW_POKE_DOWN);
  EXPECT_NEAR(zoom.Pmap_osz_mtr - osz, tenth / 4.0f, 1.0f);
  APP_handlekey(1, GW_POKE_FINE_UP);
  EXPECT_NEAR(zoom.Pmap_osz_mtr - osz, tenth / 4.0f - tenth / 40.0f, 1.0f);
  for (int k = 0; k < 40; ++k) APP_handlekey(1, GW_POKE_LEFT);
  EXPECT_EQ(zoom.Pmap_osx_mtr, env.reg_x1_mtr);
  // Zoomed out past 1: the whole tile, centred.
  for (int k = 0; k < 20; ++k) APP_handlekey(0, '-');
  EXPECT_EQ(zoom.Pmap_zoom, 1.0f);
  EXPECT_EQ(zoom.Pmap_osx_mtr, 0.5f * (env.reg_x1_mtr + env.reg_x2_mtr));
}

// ---- the modes' map rectangles --------------------------------------------------------------------

TEST_F(GeoweaveLogic, EachMapModeSetsItsRectangleAndTheOthersKeepIt) {
  mnw.x_res_now = 1024;
  mnw.y_res_now = 768;
  struct row {
    int mode;
    float x1, y1, x2, y2;
  };
  const row rows[] = {{0, 120, 25, 1009, 669}, {1, 336, 231, 1009, 669}, {2, 336, 25, 1009, 669},
                      {3, 336, 25, 1009, 669}, {4, 336, 25, 1009, 669}, {5, 336, 25, 1009, 669},
                      {0, 120, 25, 1009, 669}};
  setup_for_mode(2);
  for (const row& r : rows) {
    SCOPED_TRACE(r.mode);
    zoom.Pmap_zoom = 7.0f;
    setup_for_mode(r.mode);
    EXPECT_EQ(stg.mainW_tab, r.mode);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(zoom.map_x1_pix(), r.x1);
    EXPECT_EQ(zoom.map_y1_pix(), r.y1);
    EXPECT_EQ(zoom.map_x2_pix(), r.x2);
    EXPECT_EQ(zoom.map_y2_pix(), r.y2);
    EXPECT_EQ(zoom.map_dx_pix(), r.x2 - r.x1);
    EXPECT_EQ(zoom.map_dy_pix(), r.y2 - r.y1);
    EXPECT_EQ(zoom.Pmap_xc_pix, (r.x1 + r.x2) / 2);
    EXPECT_EQ(zoom.Pmap_yc_pix, (r.y1 + r.y2) / 2);
    // The mode changes the rectangle only; the view stays.
    EXPECT_EQ(zoom.Pmap_zoom, 7.0f);
  }
}

// ---- the tile that follows a position -------------------------------------------------------------

TEST_F(GeoweaveLogic, TileFollowsThePositionOncePerMove) {
  const std::vector<std::string> load_33_119 = {"start", "scene 0 33 0 -119 0", "finish"};
  struct row {
    const char* what;
    int planet;
    float lat, lon;
    std::vector<std::string> loads;
  };
  const row rows[] = {
      {"the first call loads", 0, 33.5f, -118.5f, load_33_119},
      {"the same position again", 0, 33.5f, -118.5f, {}},
      {"1/64 degree north", 0, 33.515625f, -118.5f, {}},
      {"1/64 degree further east (from the last call)", 0, 33.515625f, -118.484375f, {}},
      {"0.03 degrees north, same tile", 0, 33.545625f, -118.484375f, load_33_119},
      {"0.03 degrees west, same tile", 0, 33.545625f, -118.514375f, load_33_119},
      {"a slow drift never loads", 0, 33.53f, -118.514375f, {}},
      {"", 0, 33.514375f, -118.514375f, {}},
      {"", 0, 33.49875f, -118.514375f, {}},
      {"another planet at the same position", 1, 33.49875f, -118.514375f, load_33_119},
      {"south of the equator, on a whole degree", 1, -1.0f, 20.25f,
       {"start", "scene 0 -2 0 20 0", "finish"}},
      {"the half-degree rounds away from zero", 1, 10.0f, -0.5f,
       {"start", "scene 0 10 0 -1 0", "finish"}},
      {"the north pole's tile", 1, 90.0f, 179.9f, {"start", "scene 0 89 0 179 0", "finish"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    set_planet_specs(r.planet);
    g_loads.clear();
    move_to_right_file(r.lat, r.lon);
    EXPECT_EQ(g_loads, r.loads);
  }
  // A position that is not a number loads nothing and keeps the tile.
  g_loads.clear();
  move_to_right_file(std::numeric_limits<float>::quiet_NaN(), 3.0f);
  EXPECT_TRUE(g_loads.empty());
  EXPECT_EQ(env.lat_sou, 89.0f);
}

TEST_F(GeoweaveLogic, LoadedTileSetsTheRegionAndCentresTheMap) {
  stg.mainW_tab = GW_MODE_LOCATION;
  move_to_right_file(33.5f, -118.5f);
  EXPECT_EQ(env.lat_sou, 33.0f);
  EXPECT_EQ(env.lon_wes, -119.0f);
  // At 10,000 m over Earth's sphere a point is r cos(lat) sin(dlon) east of the frame's
  // meridian, r = 6,388,145 m; the frame's meridian lies 1.5 degrees east of the tile's west
  // edge. Westmost: the south-west corner, 5,357,490 x sin(-1.5 deg) = -140,242 m; eastmost: the
  // north-east one, 5,296,014 x sin(-0.5 deg) = -46,215 m. North to south at least one degree
  // of arc, 111,494 m, and less than 1 % more for the corners off the frame's meridian.
  EXPECT_NEAR(env.reg_x1_mtr, -140242.0f, 20.0f);
  EXPECT_NEAR(env.reg_x2_mtr, -46215.0f, 20.0f);
  EXPECT_GT(env.reg_z2_mtr - env.reg_z1_mtr, 111494.0f);
  EXPECT_LT(env.reg_z2_mtr - env.reg_z1_mtr, 111494.0f * 1.01f);
  EXPECT_LT(env.reg_x2_mtr, 0.0f);
  // The tile's centre lies within a few hundred metres of its extent's middle.
  EXPECT_NEAR(zoom.Pmap_osx_mtr, 0.5f * (env.reg_x1_mtr + env.reg_x2_mtr), 500.0f);
  EXPECT_NEAR(zoom.Pmap_osz_mtr, 0.5f * (env.reg_z1_mtr + env.reg_z2_mtr), 500.0f);
  EXPECT_EQ(zoom.Pmap_zoom, 1.0f);

  // The airport mode on a runway at (33.95, -118.4): the same tile, the map on the runway (north
  // and east of the tile's centre: less z, more x) at magnification 20.
  stg.mainW_tab = GW_MODE_AIRPORTS;
  g_loads.clear();
  move_to_right_file(33.95f, -118.4f);
  EXPECT_EQ(g_loads, (std::vector<std::string>{"start", "scene 0 33 0 -119 0", "finish"}));
  EXPECT_EQ(zoom.Pmap_zoom, 20.0f);
  const float mid_x = 0.5f * (env.reg_x1_mtr + env.reg_x2_mtr);
  const float mid_z = 0.5f * (env.reg_z1_mtr + env.reg_z2_mtr);
  // East: 6,388,145 x cos(33.95 deg) x sin(-0.9 deg) = -83,235 m, 9,993 m east of the middle
  // (-93,228 m); north: 0.45 degree, about 50,170 m.
  EXPECT_NEAR(zoom.Pmap_osx_mtr - mid_x, 9993.0f, 30.0f);
  EXPECT_NEAR(mid_z - zoom.Pmap_osz_mtr, 50170.0f, 500.0f);

  // The location fields raised one degree of latitude: the tile north of it, at magnification 1.
  stg.mainW_tab = GW_MODE_LOCATION;
  g_loads.clear();
  env.lat_sou = 34.0f;
  move_to_right_file(env.lat_sou + 0.5f, env.lon_wes + 0.5f);
  EXPECT_EQ(g_loads, (std::vector<std::string>{"start", "scene 0 34 0 -119 0", "finish"}));
  EXPECT_EQ(zoom.Pmap_zoom, 1.0f);
}

TEST_F(GeoweaveLogic, SixValueExtremes) {
  struct row {
    float v[6];
    float lo, hi;
  };
  const row rows[] = {{{1, 2, 3, 4, 5, 6}, 1, 6},
                      {{6, 5, 4, 3, 2, 1}, 1, 6},
                      {{0, -7, 3, 9, -7, 2}, -7, 9},
                      {{4, 4, 4, 4, 4, 4}, 4, 4}};
  for (const row& r : rows) {
    EXPECT_EQ(fltmin6(r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5]), r.lo);
    EXPECT_EQ(fltmax6(r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5]), r.hi);
  }
}

// ---- the background picture's quad ----------------------------------------------------------------

TEST_F(GeoweaveLogic, BackgroundQuadKeepsThePictureAspectAtTheMapHeight) {
  // A 300 x 200 picture in a 512 x 256 texture under a map 644 high from (336, 25): 966 wide.
  const gw_background_quad_struct q = GW_background_quad(336, 25, 669, 300, 200, 512, 256);
  const float want[4][4] = {{336, 25, 0, 0},
                            {336, 669, 0, 200.0f / 256},
                            {336 + 966, 669, 300.0f / 512, 200.0f / 256},
                            {336 + 966, 25, 300.0f / 512, 0}};
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(q.corner[c][k], want[c][k]) << c << " " << k;
  // A texture that did not load has no size: no width.
  const gw_background_quad_struct none = GW_background_quad(336, 25, 669, 0, 0, 0, 0);
  EXPECT_EQ(none.corner[2][0], 336.0f);
}

// ---- preferences ----------------------------------------------------------------------------------

std::string le32(std::int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string lef(float v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

TEST_F(GeoweaveLogic, PreferencesRoundTripInExactly733Bytes) {
  stg.mainW_tab = 2;
  stg.mapW_tab = 4;
  stg.apt_index = 17;
  stg.rwy_index = 2;
  stg.sta_index = 3;
  stg.nav_index = 40;
  stg.apt_dirty = 1;
  stg.has_overlay = 1;
  stg.store_geo_in_VRAM = 1;
  env.planet = 1;
  env.lat_sou = -5.0f;
  env.lon_wes = 137.0f;
  ASSERT_EQ(handle_prefs(1, PREF_WRITE, prefs()), 1);
  const std::string bytes = TEST_read_file(prefs());
  ASSERT_EQ(bytes.size(), 733u);
  // 'i', the version, then the record: the mode at 4 and the style at 8 of it, then the three
  // values after its 716 bytes.
  EXPECT_EQ(bytes.substr(0, 5), "i" + le32(800));
  EXPECT_EQ(bytes.substr(5 + 4, 8), le32(2) + le32(4));
  EXPECT_EQ(bytes.substr(5 + 716), le32(1) + lef(-5.0f) + lef(137.0f));

  std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
  GW_start_defaults();
  ASSERT_EQ(handle_prefs(1, PREF_READ, prefs()), 1);
  EXPECT_EQ(stg.mainW_tab, 2);
  EXPECT_EQ(stg.mapW_tab, 4);
  EXPECT_EQ(stg.apt_index, 17);
  EXPECT_EQ(stg.rwy_index, 2);
  EXPECT_EQ(stg.sta_index, 3);
  EXPECT_EQ(stg.nav_index, 40);
  // The data is read from its files again at start: nothing is left unsaved.
  EXPECT_EQ(stg.apt_dirty, 0);
  EXPECT_EQ(stg.store_geo_in_VRAM, 1);
  EXPECT_EQ(stg.has_overlay, 0);  // the picture is not loaded again
  EXPECT_EQ(env.planet, 1);
  EXPECT_EQ(env.lat_sou, -5.0f);
  EXPECT_EQ(env.lon_wes, 137.0f);
  EXPECT_TRUE(alerts_.alerts().empty());
}

TEST_F(GeoweaveLogic, DamagedPreferencesStartWithSoundValues) {
  stg.mainW_tab = 1;
  stg.mapW_tab = 3;
  env.lat_sou = 40.0f;
  env.lon_wes = 10.0f;
  ASSERT_EQ(handle_prefs(1, PREF_WRITE, prefs()), 1);
  const std::string good = TEST_read_file(prefs());
  ASSERT_EQ(good.size(), 733u);
  auto patched = [&](size_t at, const std::string& with) {
    std::string b = good;
    b.replace(at, with.size(), with);
    return b;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct row {
    const char* what;
    std::string bytes;
    bool read;
    int mode, style, planet;
    float lat, lon;
  };
  const row rows[] = {
      {"as written", good, true, 1, 3, 0, 40, 10},
      {"cut in the record", good.substr(0, 400), false, 0, 0, 0, 33, -119},
      {"cut before the longitude", good.substr(0, 731), false, 0, 0, 0, 33, -119},
      {"padded", good + std::string(50, '\x7f'), true, 1, 3, 0, 40, 10},
      {"tabs 7 and -1", patched(9, le32(7) + le32(-1)), true, 5, 0, 0, 40, 10},
      {"tabs -1 and 7", patched(9, le32(-1) + le32(7)), true, 0, 4, 0, 40, 10},
      {"corner not a number", patched(725, lef(nan)), true, 1, 3, 0, 33, -119},
      {"corner far out", patched(725, lef(3e38f) + lef(-4e9f)), true, 1, 3, 0, 33, -119},
      {"corner past the last tile", patched(725, lef(90.0f)), true, 1, 3, 0, 33, -119},
      {"corner between degrees", patched(725, lef(12.4f) + lef(-7.6f)), true, 1, 3, 0, 12, -8},
      {"planet 5", patched(721, le32(5)), true, 1, 3, 0, 40, 10},
      {"name unterminated", patched(49, std::string(500, 'A')), true, 1, 3, 0, 40, 10},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    TEST_write_file(prefs(), r.bytes);
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    GW_start_defaults();
    EXPECT_EQ(handle_prefs(1, PREF_READ, prefs()), r.read ? 1 : 0);
    EXPECT_EQ(stg.mainW_tab, r.mode);
    EXPECT_EQ(stg.mapW_tab, r.style);
    EXPECT_EQ(env.planet, r.planet);
    EXPECT_EQ(env.lat_sou, r.lat);
    EXPECT_EQ(env.lon_wes, r.lon);
    EXPECT_EQ(stg.has_overlay, 0);
    EXPECT_LT(strnlen(stg.facade_file_name, sizeof(stg.facade_file_name)),
              sizeof(stg.facade_file_name));
  }
  EXPECT_TRUE(alerts_.alerts().empty());
}

TEST_F(GeoweaveLogic, OtherByteOrderIsSwappedFieldByField) {
  std::string b = "a";
  auto be32 = [](std::uint32_t v) {
    v = __builtin_bswap32(v);
    return std::string(reinterpret_cast<const char*>(&v), 4);
  };
  auto bef = [&](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return be32(u);
  };
  b += be32(800);
  const std::int32_t ints[11] = {0, 4, 2, 0, 1, 6, 0, 9, 1, 0, 0};
  for (std::int32_t v : ints) b += be32(std::uint32_t(v));
  std::string name = "Custom Scenery:wall.fac";
  name.resize(500, '\0');
  b += name;
  b += be32(3);
  for (int k = 0; k < 40; ++k) b += bef(k == 1 ? 2.5f : 0.0f);
  b += be32(2) + be32(1);
  b += be32(1) + bef(-5.0f) + bef(137.0f);
  ASSERT_EQ(b.size(), 733u);
  TEST_write_file(prefs(), b);
  ASSERT_EQ(handle_prefs(1, PREF_READ, prefs()), 1);
  EXPECT_EQ(stg.mainW_tab, 4);
  EXPECT_EQ(stg.mapW_tab, 2);
  EXPECT_EQ(stg.nav_dirty, 0);  // stored 1; the navaids are read afresh at start
  EXPECT_EQ(stg.nav_index, 6);
  EXPECT_EQ(stg.apt_index, 9);
  EXPECT_EQ(stg.rwy_index, 1);
  EXPECT_EQ(stg.num_facade_points, 3);
  EXPECT_EQ(stg.points[0][1], 2.5f);
  EXPECT_EQ(stg.floors, 2);
  EXPECT_EQ(stg.store_geo_in_VRAM, 1);
  EXPECT_EQ(std::string(stg.facade_file_name), app_path + "Custom Scenery:wall.fac");
  EXPECT_EQ(env.planet, 1);
  EXPECT_EQ(env.lat_sou, -5.0f);
  EXPECT_EQ(env.lon_wes, 137.0f);
}

}  // namespace
