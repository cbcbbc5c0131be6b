// The scenery editor run whole on a generated tree, driven by input events: the default tile at
// the first start, another corner typed into the location fields, the map panned and zoomed by
// keys and menus, the modes and map styles chosen by their tabs, the planet switch with its
// question, and the state found again at the next start.
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "apps/geoweave/geoweave_app.h"
#include "apps/geoweave/geoweave_ids.h"
#include "apps/geoweave/stg_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/geo_convert.h"
#include "core/nav_data_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/zoom.h"
#include "shell/nuke_alert.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tools/png/png_writer.h"

namespace {

using namespace e2e;

const program_row_struct kGeoweaveRow = {"Geoweave", PROG_GEOWEAVE, GW_CMD_QUIT,
                                         "Corvessa 8 Geoweave.prf", 733, WinMain};

const std::string kPrefs = "Resources/Preferences/Corvessa 8 Geoweave.prf";

bool main_view() { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }

// Chooses the item with `code` from menu m (title first, then the item).
void choose(int m, int code, const std::string& what) {
  add("menu bar before " + what, [] { return main_view() && MACIBM_frame_overlay().bar; },
      [m] { click_title(m); });
  add("menu open for " + what, [m] { return mnw.menu_up == m; }, [m, code, what] {
    const int i = item_with_code(m, code);
    check(i >= 0, "no menu item for " + what);
    if (i >= 0) click_item(m, i);
  });
}

void press_key(int key, int mod = PLAT_MOD_NONE) {
  PLAT_push_us_key(key, mod, true);
  PLAT_push_us_key(key, mod, false);
}

// The centre of tab `col` in row `row` of the main window.
void click_tab(int col, int row) {
  click_at(62.0f + 88.0f * col, mnw.win_dy - 38.0f - 32.0f * row);
}

std::string map_rect() {
  return "(" + std::to_string(zoom.map_x1_pix()) + ", " + std::to_string(zoom.map_y1_pix()) +
         ")-(" + std::to_string(zoom.map_x2_pix()) + ", " + std::to_string(zoom.map_y2_pix()) + ")";
}

bool map_rect_is(float x1, float y1, float x2, float y2) {
  return zoom.map_x1_pix() == x1 && zoom.map_y1_pix() == y1 && zoom.map_x2_pix() == x2 &&
         zoom.map_y2_pix() == y2;
}

// The map centred on a position of the loaded tile, within a metre.
bool map_centred_on(double lat, double lon) {
  float x = 0, y = 0, z = 0;
  xyz_with_latlonel(&x, &y, &z, lat, lon, 10000.0);
  return std::fabs(zoom.Pmap_osx_mtr - x) < 1.0f && std::fabs(zoom.Pmap_osz_mtr - z) < 1.0f;
}

bool has_airport(const char* id) {
  for (const vec_apt_struct& a : vec_apt)
    if (std::strcmp(a.apt_id, id) == 0) return true;
  return false;
}

struct prefs_struct {
  bool ok = false;
  std::int32_t mode = -1, style = -1, planet = -1, apt_dirty = -1, nav_dirty = -1;
  float lat = 0, lon = 0;
};

prefs_struct read_prefs(const std::string& tree) {
  const std::string b = TEST_read_file(tree + "/" + kPrefs);
  prefs_struct p;
  if (b.size() != 733 || b[0] != 'i') return p;
  std::int32_t version;
  std::memcpy(&version, b.data() + 1, 4);
  if (version != 800) return p;
  p.ok = true;
  std::memcpy(&p.mode, b.data() + 5 + 4, 4);
  std::memcpy(&p.style, b.data() + 5 + 8, 4);
  std::memcpy(&p.nav_dirty, b.data() + 5 + 16, 4);
  std::memcpy(&p.apt_dirty, b.data() + 5 + 24, 4);
  std::memcpy(&p.planet, b.data() + 5 + 716, 4);
  std::memcpy(&p.lat, b.data() + 5 + 720, 4);
  std::memcpy(&p.lon, b.data() + 5 + 724, 4);
  return p;
}

}  // namespace

using GeoweaveRun = EndToEndTest;

TEST_F(GeoweaveRun, FirstStartShowsTheDefaultTileAndTheNextStartComesBackToTheLastOne) {
  auto first = [&] {
    choose_language(0);
    reach_menu_bar(PROG_GEOWEAVE);
    add("the location mode on the default tile", main_view, [] {
      check(stg.mainW_tab == 0 && stg.mapW_tab == 0, "not mode 0, style 0");
      check(env.planet == 0 && env.lat_sou == 33.0f && env.lon_wes == -119.0f,
            "tile " + std::to_string(env.lat_sou) + ", " + std::to_string(env.lon_wes));
      check(state().texts_shown.count("Will read scenery file lat=33, lon=-119.") == 1,
            "the tile (33, -119) was not read");
      check(vec_rwy_geo.empty(), "the editor's tile built runways");
      check(map_centred_on(33.5, -118.5), "the map is not on the tile's centre");
      check(zoom.Pmap_zoom == 1.0f, "magnification " + std::to_string(zoom.Pmap_zoom));
      check(map_rect_is(120, 25, 1009, 669), "map " + map_rect());
      check(stg.has_overlay == 0, "a background picture");
      check(last_frame_showed("latitude", 35) || state().texts_shown.count("latitude"),
            "no latitude field");
      for (const char* tab : {"Location", "Airports", "Navaids", "Facades", "Roads", "Terrain",
                              "Low Enroute", "Texture", "Load Picture", "Clear Picture"})
        check(state().texts_shown.count(tab) == 1, std::string("no \"") + tab + "\" shown");
      // The latitude field's units digit, upper half: one degree north.
      click_at(95.0f, 616.0f);
    });
    add("the tile one degree north", [] { return env.lat_sou == 34.0f && main_view(); }, [] {
      check(state().texts_shown.count("Will read scenery file lat=34, lon=-119.") == 1,
            "the tile (34, -119) was not read");
      check(map_centred_on(34.5, -118.5), "the map is not on the new tile's centre");
      check(zoom.Pmap_zoom == 1.0f, "magnification " + std::to_string(zoom.Pmap_zoom));
      press_key('=');
    });
    add("zoomed in by the key", [] { return zoom.Pmap_zoom > 1.0f; }, [] {
      check(std::fabs(zoom.Pmap_zoom - 1.1f) < 1e-6f, "zoom " + std::to_string(zoom.Pmap_zoom));
      press_key(PLAT_KEY_UP);
    });
    static float osz_before_menu = 0.0f;
    add("panned north by the arrow", [] { return !map_centred_on(34.5, -118.5); }, [] {
      // A tenth of the tile's height over the magnification, northwards (less z).
      float x = 0, y = 0, z = 0;
      xyz_with_latlonel(&x, &y, &z, 34.5, -118.5, 10000.0);
      const float step = 0.1f * (env.reg_z2_mtr - env.reg_z1_mtr) / 1.1f;
      check(std::fabs(zoom.Pmap_osz_mtr - (z - step)) < 1.0f, "not one step north");
      osz_before_menu = zoom.Pmap_osz_mtr;
    });
    choose(2, 601, "Pan Down");
    add("panned south by the menu", [] { return zoom.Pmap_osz_mtr > osz_before_menu; },
        [] { check(map_centred_on(34.5, -118.5), "the menu's pan is not the key's, reversed"); });
    choose(2, 614, "Fine Zoom Out");
    add("zoomed out by the menu", [] { return zoom.Pmap_zoom < 1.05f; }, [] {
      check(std::fabs(zoom.Pmap_zoom - 1.0f) < 1e-6f, "zoom " + std::to_string(zoom.Pmap_zoom));
      click_tab(2, 0);
    });
    add("the navaid mode", [] { return stg.mainW_tab == 2 && main_view(); }, [] {
      check(map_rect_is(336, 25, 1009, 669), "navaid map " + map_rect());
      click_tab(3, 1);
    });
    add("map style 3", [] { return stg.mapW_tab == 3; }, [] { click_tab(1, 0); });
    add("the airport mode", [] { return stg.mainW_tab == 1; }, [] {
      check(map_rect_is(336, 231, 1009, 669), "airport map " + map_rect());
      click_tab(4, 0);
    });
    // The airport and navaid modes move the map to their selection; the road preview keeps it.
    static float zoom_before_key = 0.0f;
    add("the road preview: no map, the rectangle kept", [] { return stg.mainW_tab == 4; }, [] {
      check(map_rect_is(336, 231, 1009, 669), "road mode map " + map_rect());
      zoom_before_key = zoom.Pmap_zoom;
      press_key('=');
    });
    add("a key in the road preview leaves the map", [] { return main_view(); }, [] {
      check(zoom.Pmap_zoom == zoom_before_key, "zoom " + std::to_string(zoom.Pmap_zoom));
      click_tab(0, 0);
    });
    add("back in the location mode", [] { return stg.mainW_tab == 0 && main_view(); }, [] {
      check(map_rect_is(120, 25, 1009, 669), "location map " + map_rect());
      // The navaid and airport screens brought the tile to their first entries, the beacon AWH
      // and KSBD, both in the tile (34, -118).
      check(env.lat_sou == 34.0f && env.lon_wes == -118.0f,
            "tile " + std::to_string(env.lat_sou) + ", " + std::to_string(env.lon_wes));
    });
    // Clicks on tabs and maps edit nothing: Quit asks no question and the program ends.
    choose(0, GW_CMD_QUIT, "Quit");
    run_child(kGeoweaveRow, tree_);
  };
  EXPECT_EXIT(first(), ::testing::ExitedWithCode(0), "");
  prefs_struct p = read_prefs(tree_);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.mode, 0);
  EXPECT_EQ(p.style, 3);
  EXPECT_EQ(p.planet, 0);
  EXPECT_EQ(p.lat, 34.0f);
  EXPECT_EQ(p.lon, -118.0f);
  EXPECT_EQ(TEST_read_file(tree_ + "/Error.out").find("file: "), std::string::npos);

  auto second = [&] {
    reach_menu_bar(PROG_GEOWEAVE);
    add("the last run's mode, style and tile", main_view, [] {
      check(stg.mainW_tab == 0 && stg.mapW_tab == 3, "mode or style not restored");
      check(env.planet == 0 && env.lat_sou == 34.0f && env.lon_wes == -118.0f,
            "tile " + std::to_string(env.lat_sou) + ", " + std::to_string(env.lon_wes));
      check(state().texts_shown.count("Will read scenery file lat=34, lon=-118.") == 1,
            "the tile (34, -118) was not read");
      check(map_centred_on(34.5, -117.5) && zoom.Pmap_zoom == 1.0f, "map not on the tile");
      // A close request is Quit: nothing unsaved, no question.
      PLAT_push_quit();
    });
    run_child(kGeoweaveRow, tree_);
  };
  EXPECT_EXIT(second(), ::testing::ExitedWithCode(0), "");
  p = read_prefs(tree_);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.style, 3);
  EXPECT_EQ(p.lat, 34.0f);
}

// Clicks one digit of a location field (x 70, rows y 650 longitude and 600 latitude): the upper
// half of its cell adds one unit of that digit, the lower half takes one away.
void click_digit(float field_y, int digit, bool up, int times, const std::string& what) {
  for (int k = 0; k < times; ++k)
    add(what + " " + std::to_string(k + 1), main_view, [field_y, digit, up] {
      click_at(75.0f + 10.0f * digit, up ? field_y + 15.0f : field_y - 8.0f);
    });
}

const std::string kMarsTileLine = "Will read scenery file lat=-5, lon=137.";
bool g_mars_tile_read = false;

TEST_F(GeoweaveRun, PlanetSwitchAsksAboutUnsavedAirportsFirst) {
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto child = [&] {
    // The progress line of a tile read once Mars is the planet.
    state().each_frame = [] {
      if (env.planet != 1) return;
      for (const drawn_string_struct& d : state().last_pass)
        if (d.text == kMarsTileLine) g_mars_tile_read = true;
    };
    reach_menu_bar(PROG_GEOWEAVE);
    // MAR1's tile, (-5, 137), typed into the fields: latitude 33 -> 3 -> -5, longitude -119 ->
    // 81 -> 131 -> 137.
    click_digit(600.0f, 1, false, 3, "latitude tens down");
    click_digit(600.0f, 2, false, 8, "latitude units down");
    click_digit(650.0f, 0, true, 2, "longitude hundreds up");
    click_digit(650.0f, 1, true, 5, "longitude tens up");
    click_digit(650.0f, 2, true, 6, "longitude units up");
    add("Earth's airports", main_view, [] {
      check(env.lat_sou == -5.0f && env.lon_wes == 137.0f,
            "corner " + std::to_string(env.lat_sou) + ", " + std::to_string(env.lon_wes));
      check(has_airport("KSBD") && !has_airport("MAR1"), "not Earth's airport list");
      // The airport editor marks its changes this way.
      stg.apt_dirty = 1;
    });
    choose(0, GW_CMD_MARS, "Mars");
    add("the question", [] { return mnw.top_win == NUKE_ALERT_WINDOW && have_done_first_update; },
        [] {
          check(state().texts_shown.count(MACIBM_nuke_question("Airport file")) == 1,
                "the question does not name the airport file");
          click_at(mnw.win_dx - 80.0f, 25.0f);
        });
    add("cancelled: still Earth", main_view, [] {
      check(env.planet == 0 && has_airport("KSBD") && stg.apt_dirty == 1,
            "the switch went on, or the flag went");
    });
    choose(0, GW_CMD_MARS, "Mars again");
    add("the question again", [] { return mnw.top_win == NUKE_ALERT_WINDOW; },
        [] { click_at(80.0f, 25.0f); });
    add("Mars", [] { return main_view() && env.planet == 1; }, [] {
      check(has_airport("MAR1") && !has_airport("KSBD"), "not Mars's airport list");
      check(stg.apt_dirty == 0 && stg.nav_dirty == 0, "a flag is left from Earth's data");
      check(con.planet_rad == 3396200.0f, "not Mars's constants");
    });
    add("MAR1's tile read on Mars", [] { return main_view() && g_mars_tile_read; }, [] {
      // One degree of longitude is about half as wide on Mars.
      check(env.reg_x2_mtr - env.reg_x1_mtr < 0.6f * 111000.0f, "the extent is not Mars's");
      check(env.lat_sou == -5.0f && env.lon_wes == 137.0f, "the corner moved");
    });
    choose(0, GW_CMD_EARTH, "Earth");
    add("Earth without a question", [] { return main_view() && env.planet == 0; }, [] {
      check(has_airport("KSBD"), "not Earth's airports");
    });
    choose(0, GW_CMD_QUIT, "Quit");
    run_child(kGeoweaveRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const prefs_struct p = read_prefs(tree_);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.planet, 0);
  EXPECT_EQ(p.apt_dirty, 0);
}

namespace {

int listed_count() {
  int count = 0;
  while (count < FILE_LIST_MAX && !g_file[count].empty()) ++count;
  return count;
}

// Clicks the listed entry `name` of the open browser, centred on the listing it opened with.
void click_listed(const std::string& name) {
  int k = -1;
  for (int i = 0; i < FILE_LIST_MAX && !g_file[i].empty(); ++i)
    if (g_file[i] == name) k = i;
  std::string listed;
  for (int i = 0; i < FILE_LIST_MAX && !g_file[i].empty(); ++i) listed += " " + g_file[i];
  check(k >= 0, "the browser in " + wrk_path + " does not list " + name + ":" + listed);
  click_at(100.0f, 180.0f + static_cast<float>(listed_count() / 2 - k) * 10.0f);
}

// Two points of the location mode's map (from x 120, y 25, 644 high): one the 32 x 64 picture
// covers (it is 322 wide at the map's height) and one right of it.
constexpr int kUnderX = 200, kBesideX = 600, kPointY = 300;
std::array<int, 3> g_under_before, g_beside_before;

}  // namespace

TEST_F(GeoweaveRun, PictureUnderTheMapLoadsClearsAndRefusesAFileThatIsNone) {
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    // Where the browser opens: the folder the start-up's scenery scan left it in.
    const std::string folder = tree_ + "/Resources/default scenery/";
    const std::vector<unsigned char> white(32 * 64 * 4, 255);
    ASSERT_EQ(PNGW_write_texels(folder + "picture.png", 32, 64, 4, white.data()), "");
    TEST_write_file(folder + "broken.png", "this is not a picture");
  }
  auto child = [&] {
    reach_menu_bar(PROG_GEOWEAVE);
    add_shot("the map without a picture", main_view,
             [](const shot_struct& shot, const std::vector<drawn_string_struct>&) {
               g_under_before = shot.rgb(kUnderX, kPointY);
               g_beside_before = shot.rgb(kBesideX, kPointY);
             });
    add("load a picture", main_view, [] { click_at(953.0f, 10.0f); });
    add("the picture browser", [] { return mnw.top_win == 998 && have_done_first_update; },
        [] { click_listed("picture.png"); });
    add_shot("the map with the picture", [] { return main_view() && stg.has_overlay == 1; },
             [](const shot_struct& shot, const std::vector<drawn_string_struct>&) {
               const std::array<int, 3> under = shot.rgb(kUnderX, kPointY);
               // Half of white over the map: half-way from the map's colour to white.
               for (int k = 0; k < 3; ++k)
                 check(std::abs(under[k] - (g_under_before[k] + 255) / 2) <= 3,
                       "not half white over the map at " + std::to_string(kUnderX));
               check(shot.rgb(kBesideX, kPointY) == g_beside_before,
                     "the picture reaches past its width");
             });
    add("clear it", main_view, [] { click_at(868.0f, 10.0f); });
    add_shot("the map again", [] { return main_view() && stg.has_overlay == 0; },
             [](const shot_struct& shot, const std::vector<drawn_string_struct>&) {
               check(shot.rgb(kUnderX, kPointY) == g_under_before, "the picture is still drawn");
             });
    add("load a file that is no picture", main_view, [] { click_at(953.0f, 10.0f); });
    add("the browser again", [] { return mnw.top_win == 998 && have_done_first_update; },
        [] { click_listed("broken.png"); });
    add("the refusal", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] {
          check(state().texts_shown.count("I cannot read this picture:") == 1, "not the refusal");
          press_return();
        });
    add("still running without a picture", main_view,
        [] { check(stg.has_overlay == 0, "a picture is shown"); });
    choose(0, GW_CMD_QUIT, "Quit");
    run_child(kGeoweaveRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
