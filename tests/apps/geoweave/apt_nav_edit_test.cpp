// The airport and navaid editors without a window: their rules (light codes, runway numbers, the
// two ends in one value, the runway order, the glide slope's packing), their screens driven one
// frame at a time with the mouse set by hand, and the two save commands in a temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "apps/geoweave/apt_nav_edit.h"
#include "apps/geoweave/apt_nav_edit_internal.h"
#include "apps/geoweave/geoweave_app.h"
#include "apps/geoweave/geoweave_ids.h"
#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/stg_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "platform/sdl_app.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/planet.h"
#include "core/stl_struct.h"
#include "shell/event_proc.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

bool ane_no_events(plat_event_struct*) { return false; }

std::vector<std::string> ane_loads;
void ane_start() {}
void ane_scene(int, int lat, int, int lon, int) {
  ane_loads.push_back(std::to_string(lat) + " " + std::to_string(lon));
}
void ane_finish() {}

vec_rwy_struct ane_runway(const char* num, float len, float width) {
  vec_rwy_struct r{};
  std::memcpy(r.num_str, num, 3);
  r.len = len;
  r.width = width;
  r.lat = 34.1f;
  r.lon = -117.2f;
  r.i_code = 222222;
  r.surf_tex = 113;
  r.roughness = 0.25f;
  return r;
}

vec_apt_struct ane_airport(const char* id, std::vector<vec_rwy_struct> rwy) {
  vec_apt_struct a;
  std::strncpy(a.apt_id, id, APT_ID_CHARS - 1);
  a.apt_name = std::string("Field ") + id;
  a.apt_type = 1;
  a.twr_lat = 34.2f;
  a.twr_lon = -117.2f;
  a.rwy = std::move(rwy);
  return a;
}

vec_nav_struct ane_navaid(int type, const char* name, const char* id = "ABC") {
  vec_nav_struct n;
  n.type = type;
  n.nav_name = name;
  std::strncpy(n.nav_id, id, NAV_ID_CHARS - 1);
  n.lat = 34.1f;
  n.lon = -117.2f;
  n.frq = 11030;
  n.sqr_range_deg = 40.0f;
  return n;
}

class AptNavEdit : public ::testing::Test {
 protected:
  global_guard_class guard_;
  stg_struct saved_stg_ = stg;
  env_struct saved_env_ = env;
  con_struct saved_con_ = con;
  mnw_struct saved_mnw_ = mnw;
  std::string saved_ear_path_ = ear_path;

  void SetUp() override {
    app_program = PROG_GEOWEAVE;
    app_path = tmp_.path() + "/";
    ear_path = tmp_.path() + "/";
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    MACIBM_set_event_source(ane_no_events);
    MACIBM_set_frame_output(false);
    GW_start_defaults();
    set_planet_specs(0);
    gw_tile_loader_struct loader;
    loader.start = ane_start;
    loader.scene = ane_scene;
    loader.finish = ane_finish;
    GW_set_tile_loader(loader);
    ane_loads.clear();
    vec_apt.clear();
    vec_nav.clear();
    std::memset(&mnw, 0, sizeof(mnw));
    mnw.menu_up = -1;
    mnw.entry_field = -1;
    mnw.mx = mnw.my = -100.0f;
    mnw.win_dx = 1024.0f;
    mnw.win_dy = 768.0f;
    C_s_input[0] = 0;
    GW_set_runway_list_top(0);
    // The lists' items as the language file gives them: only their number matters here.
    const std::pair<int, int> lists[] = {{GW_TXT_SURFACES, 13},     {GW_TXT_GLS_ITEMS, 4},
                                         {GW_TXT_RWY_LIGHT_ITEMS, 6}, {GW_TXT_APP_ITEMS, 8},
                                         {GW_TXT_MARKING_ITEMS, 4},   {GW_TXT_APT_TYPES, 3}};
    for (const auto& [n, items] : lists) {
      saved_texts_.emplace_back(n, stl.text[n]);
      std::string t = "i0";
      for (int k = 1; k < items; ++k) t += "-i" + std::to_string(k);
      stl.text[n] = t;
    }
  }
  void TearDown() override {
    GW_set_tile_loader({});
    GW_reset_location();
    MACIBM_set_event_source(nullptr);
    MACIBM_set_frame_output(true);
    vec_apt.clear();
    vec_nav.clear();
    for (const auto& [n, t] : saved_texts_) stl.text[n] = t;
    stg = saved_stg_;
    env = saved_env_;
    con = saved_con_;
    mnw = saved_mnw_;
    ear_path = saved_ear_path_;
  }

  // One frame of a screen with the mouse at (x, y); clicked or not.
  void frame(void (*screen)(), float x = -100.0f, float y = -100.0f, bool clicked = false) {
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = clicked ? 1 : 0;
    mnw.now_dragging = clicked ? 1 : 0;
    screen();
    mnw.mouse_clicked = 0;
    mnw.now_dragging = 0;
  }

  vec_rwy_struct& sel_rwy() { return vec_apt[size_t(stg.apt_index)].rwy[size_t(stg.rwy_index)]; }

  std::vector<std::pair<int, std::string>> saved_texts_;
  temp_folder_class tmp_;
  alert_recorder_class alerts_;
};

}  // namespace

// ---- airport rules -------------------------------------------------------------------------------

TEST_F(AptNavEdit, LightCodesUnpackAndPackBackUnchanged) {
  struct row {
    int code;
    int gls[2], rwy[2], app[2];
    int written;
  };
  const row rows[] = {
      {0, {1, 1}, {1, 1}, {1, 1}, 222222},             // no digits: every choice 1
      {412336, {3, 2}, {0, 2}, {1, 5}, 412336},        // the hand-split example
      {111111, {0, 0}, {0, 0}, {0, 0}, 111111},        // every first entry
      {468468, {3, 3}, {5, 5}, {7, 7}, 468468},        // every last entry
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.code);
    int gls[2], rwy[2], app[2];
    code_to_lgts(gls, rwy, app, r.code);
    for (int e = 0; e < 2; ++e) {
      EXPECT_EQ(gls[e], r.gls[e]);
      EXPECT_EQ(rwy[e], r.rwy[e]);
      EXPECT_EQ(app[e], r.app[e]);
    }
    EXPECT_EQ(lgts_to_code(gls, rwy, app), r.written);
    // The screen writes the same code back after one frame.
    vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100)})};
    vec_apt[0].rwy[0].i_code = r.code;
    frame(handle_apt);
    EXPECT_EQ(vec_apt[0].rwy[0].i_code, r.written);
  }
  // A choice outside its range adds nothing to its digit.
  const int gls[2] = {9, 0}, rwy[2] = {-1, 0}, app[2] = {8, 0};
  EXPECT_EQ(lgts_to_code(gls, rwy, app), 111);
}

TEST_F(AptNavEdit, TaxiwaysHaveNoGlideSlopeOrApproachLightsAndOneRunwayLightChoice) {
  // A taxiway read with every light digit set: glide slope 3, runway 4 and 2, approach 6.
  vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100), ane_runway("xxx", 3000, 50)})};
  vec_apt[0].rwy[1].i_code = 457437;
  stg.rwy_index = 1;
  frame(handle_apt);
  ASSERT_EQ(std::memcmp(vec_apt[0].rwy[1].num_str, "xxx", 3), 0);
  // gls 0 (100), runway 4 (50) on both ends, approach 0 (1): 151 on each end.
  EXPECT_EQ(vec_apt[0].rwy[1].i_code, 151151);
  EXPECT_EQ(vec_apt[0].rwy[0].i_code, 222222);  // the runway keeps its own choices
}

TEST_F(AptNavEdit, RunwayNumberCharactersStepToThoseARunwayCanCarry) {
  struct row {
    const char* in;
    const char* out;
  };
  const row rows[] = {{"B  ", "900"}, {"b0 ", "900"}, {"04L", "04L"}, {"27R", "27R"},
                      {"1AK", "1CC"}, {"0DQ", "0LL"}, {"3MW", "3RR"}, {"SYx", "xxx"},
                      {"H1 ", "H10"}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.in);
    vec_apt = {ane_airport("KTST", {ane_runway(r.in, 5000, 100)})};
    frame(handle_apt);
    EXPECT_EQ(std::string(vec_apt[0].rwy[0].num_str, 3), r.out);
  }
}

TEST_F(AptNavEdit, TwoEndsInOneValue) {
  int e1 = 0, e2 = 0;
  GW_split_ends(1500.0250f, &e1, &e2);
  EXPECT_EQ(e1, 1500);
  EXPECT_EQ(e2, 250);
  EXPECT_EQ(GW_pack_ends(1500, 0), 1500.0f);
  // float32 holds 1500 + 9/10000 as 1500.000854: still 9, not 8.
  GW_split_ends(GW_pack_ends(1500, 9), &e1, &e2);
  EXPECT_EQ(e1, 1500);
  EXPECT_EQ(e2, 9);
  // Every pair comes back exactly while the first end is below 1024.
  for (int a : {0, 1, 500, 1023})
    for (int b = 0; b <= 9999; b += 1) {
      GW_split_ends(GW_pack_ends(a, b), &e1, &e2);
      if (e1 != a || e2 != b) {
        ADD_FAILURE() << a << " " << b << " came back " << e1 << " " << e2;
        return;
      }
    }
  // Through the screen: the second end set to 0 leaves the first alone; 9 stays 9 frame after
  // frame.
  vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100)})};
  vec_apt[0].rwy[0].disp = GW_pack_ends(1500, 9);
  vec_apt[0].rwy[0].blast = 1500.0250f;
  for (int k = 0; k < 3; ++k) frame(handle_apt);
  GW_split_ends(vec_apt[0].rwy[0].disp, &e1, &e2);
  EXPECT_EQ(e1, 1500);
  EXPECT_EQ(e2, 9);
  GW_split_ends(vec_apt[0].rwy[0].blast, &e1, &e2);
  EXPECT_EQ(e2, 250);
}

TEST_F(AptNavEdit, RunwaysBeforeTaxiwaysEachByLengthPlusWidthAndTheSelectionFollows) {
  vec_apt = {ane_airport("KTST", {ane_runway("09 ", 3000, 100), ane_runway("18 ", 5000, 100),
                              ane_runway("xxx", 5900, 100)})};
  vec_apt[0].rwy[2].lat = vec_apt[0].rwy[1].lat = vec_apt[0].rwy[0].lat;
  stg.rwy_index = 0;  // the 3100 runway
  frame(handle_apt);
  const auto& r = vec_apt[0].rwy;
  EXPECT_EQ(r[0].len + r[0].width, 5100.0f);
  EXPECT_EQ(r[1].len + r[1].width, 3100.0f);
  EXPECT_EQ(r[2].num_str[0], 'x');
  EXPECT_EQ(stg.rwy_index, 1);
  // Equal sums keep their order.
  std::vector<vec_rwy_struct> same = {ane_runway("01 ", 4000, 100), ane_runway("02 ", 4050, 50)};
  int sel = 1;
  GW_order_runways(&same, &sel);
  EXPECT_EQ(same[0].num_str[1], '1');
  EXPECT_EQ(sel, 1);
}

TEST_F(AptNavEdit, OneFrameBringsStoredValuesIntoWhatTheScreenShows) {
  vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100)})};
  vec_apt[0].rwy[0].surf_tex = 200;  // no surface of the list
  vec_apt[0].apt_type = 0;
  vec_apt[0].twr_lat = vec_apt[0].twr_lon = 0.0f;
  frame(handle_apt);
  EXPECT_EQ(vec_apt[0].rwy[0].surf_tex, 113);
  EXPECT_EQ(vec_apt[0].apt_type, 1);
  // The tower stands just north of the first runway.
  EXPECT_FLOAT_EQ(vec_apt[0].twr_lat, 34.101f);
  EXPECT_FLOAT_EQ(vec_apt[0].twr_lon, -117.2f);
  // A known surface and type stay.
  vec_apt[0].rwy[0].surf_tex = 128;
  vec_apt[0].apt_type = 17;
  frame(handle_apt);
  EXPECT_EQ(vec_apt[0].rwy[0].surf_tex, 128);
  EXPECT_EQ(vec_apt[0].apt_type, 17);
}

TEST_F(AptNavEdit, ShoulderBoxesExcludeEachOther) {
  vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100)})};
  vec_apt[0].rwy[0].shoulder = 1;
  frame(handle_apt, 180.0f, 270.0f, true);  // the concrete box
  EXPECT_EQ(vec_apt[0].rwy[0].shoulder, 2);
  frame(handle_apt, 180.0f, 290.0f, true);  // the asphalt box
  EXPECT_EQ(vec_apt[0].rwy[0].shoulder, 1);
  frame(handle_apt, 180.0f, 290.0f, true);  // asphalt off again
  EXPECT_EQ(vec_apt[0].rwy[0].shoulder, 0);
}

// ---- the airport screen --------------------------------------------------------------------------

TEST_F(AptNavEdit, RunwayListShowsSeventeenRowsAndStartsAtTheTopForAnotherAirport) {
  std::vector<vec_rwy_struct> many;
  for (int i = 0; i < 20; ++i) many.push_back(ane_runway("01 ", 9000.0f - 100.0f * i, 100));
  vec_apt = {ane_airport("KAAA", many), ane_airport("KBBB", {ane_runway("04L", 5000, 100)})};
  frame(handle_apt);
  GW_set_runway_list_top(3);
  // Row 16 (the 17th) at y 188 - 160 selects runway 3 + 16; below it there is no row.
  frame(handle_apt, 30.0f, 30.0f, true);
  EXPECT_EQ(stg.rwy_index, 19);
  stg.rwy_index = 5;
  frame(handle_apt, 30.0f, 20.0f, true);
  EXPECT_EQ(stg.rwy_index, 5);
  frame(handle_apt, 30.0f, 190.0f, true);  // the first row shown
  EXPECT_EQ(stg.rwy_index, 3);
  stg.apt_index = 1;
  frame(handle_apt);
  EXPECT_EQ(GW_runway_list_top(), 0);
  EXPECT_EQ(stg.rwy_index, 0);
}

TEST_F(AptNavEdit, NewAirportHasOneTaxiwayAtTheOriginAndTheTileFollowsNextFrame) {
  vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100)})};
  frame(handle_apt);
  ane_loads.clear();
  adddel_apt(1);
  ASSERT_EQ(vec_apt.size(), 2u);
  EXPECT_EQ(stg.apt_index, 1);
  const vec_apt_struct a = vec_apt[1];
  vec_apt.pop_back();
  stg.apt_index = 0;
  frame(handle_apt, 60.0f, 670.0f, true);  // New Airport, by its button
  ASSERT_EQ(vec_apt.size(), 2u);
  EXPECT_EQ(stg.apt_index, 1);
  EXPECT_STREQ(a.apt_id, "0000");
  EXPECT_EQ(a.apt_name, "Untitled");
  EXPECT_EQ(a.apt_type, 1);
  ASSERT_EQ(a.rwy.size(), 1u);
  EXPECT_EQ(std::string(a.rwy[0].num_str, 3), "xxx");
  EXPECT_EQ(a.rwy[0].len, 2000.0f);
  EXPECT_EQ(a.rwy[0].width, 100.0f);
  EXPECT_EQ(a.rwy[0].lat, 0.0f);
  EXPECT_EQ(a.rwy[0].lon, 0.0f);
  EXPECT_EQ(a.rwy[0].i_code, 222222);
  EXPECT_EQ(a.rwy[0].roughness, 0.25f);
  EXPECT_TRUE(a.sta.empty());
  EXPECT_TRUE(ane_loads.empty());
  frame(handle_apt);
  // The tile around (0, 0): a position on a whole degree takes the tile south-west of it.
  EXPECT_EQ(ane_loads, std::vector<std::string>{"-1 -1"});
}

TEST_F(AptNavEdit, LastRunwayStaysAndLastAirportLeavesAnEmptyScreen) {
  vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100), ane_runway("xxx", 2000, 50)})};
  frame(handle_apt, 150.0f, 650.0f, true);  // Delete Runway: the first
  ASSERT_EQ(vec_apt[0].rwy.size(), 1u);
  EXPECT_EQ(std::string(vec_apt[0].rwy[0].num_str, 3), "xxx");
  frame(handle_apt, 150.0f, 650.0f, true);  // the last: refused
  EXPECT_EQ(vec_apt[0].rwy.size(), 1u);
  // Start locations: add at the first runway, delete.
  frame(handle_apt, 250.0f, 670.0f, true);
  ASSERT_EQ(vec_apt[0].sta.size(), 1u);
  EXPECT_EQ(vec_apt[0].sta[0].lat, vec_apt[0].rwy[0].lat);
  frame(handle_apt, 250.0f, 650.0f, true);
  EXPECT_TRUE(vec_apt[0].sta.empty());
  frame(handle_apt, 60.0f, 650.0f, true);  // Delete Airport
  EXPECT_TRUE(vec_apt.empty());
  stg.apt_dirty = 0;
  frame(handle_apt, 60.0f, 670.0f, true);  // no button is left
  EXPECT_TRUE(vec_apt.empty());
  EXPECT_EQ(stg.apt_dirty, 0);
}

TEST_F(AptNavEdit, EveryClickOutsideAMenuMarksTheAirportsChanged) {
  vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100)})};
  frame(handle_apt, 900.0f, 500.0f, false);
  EXPECT_EQ(stg.apt_dirty, 0);
  mnw.menu_up = 2;
  frame(handle_apt, 900.0f, 500.0f, true);
  EXPECT_EQ(stg.apt_dirty, 0);
  mnw.menu_up = -1;
  frame(handle_apt, 900.0f, 500.0f, true);  // on nothing at all
  EXPECT_EQ(stg.apt_dirty, 1);
}

TEST_F(AptNavEdit, SelectionsLeftFromOtherDataAreHeldInTheirLists) {
  vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100)})};
  stg.apt_index = 40;
  stg.rwy_index = -3;
  stg.sta_index = 9;
  GW_set_runway_list_top(12);
  frame(handle_apt);
  EXPECT_EQ(stg.apt_index, 0);
  EXPECT_EQ(stg.rwy_index, 0);
  EXPECT_EQ(GW_runway_list_top(), 0);
  vec_nav = {ane_navaid(3, "ONE")};
  stg.nav_index = 77;
  frame(handle_nav);
  EXPECT_EQ(stg.nav_index, 0);
}

// ---- navaids -------------------------------------------------------------------------------------

TEST_F(AptNavEdit, GlideSlopeHeadingAndAngleShareOneValue) {
  struct row {
    float stored, heading, angle;
  };
  const row rows[] = {{300270.0f, 270.0f, 3.00f}, {299999.6f, 0.0f, 3.00f},
                      {250090.0f, 90.0f, 2.50f}, {0.0f, 0.0f, 0.0f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.stored);
    float h = 0, g = 0;
    GW_glide_slope_split(r.stored, &h, &g);
    EXPECT_FLOAT_EQ(h, r.heading);
    EXPECT_FLOAT_EQ(g, r.angle);
  }
  EXPECT_EQ(GW_glide_slope_pack(270.0f, 2.50f), 250270.0f);
  // Through the screen: the value goes to the nearest whole number.
  vec_nav = {ane_navaid(6, "GS")};
  vec_nav[0].psi_true = 299999.6f;
  mnw.search_type = 6;
  frame(handle_nav);
  EXPECT_EQ(vec_nav[0].psi_true, 300000.0f);
}

TEST_F(AptNavEdit, NavaidFieldsKeepWhatTheirTypeDoesNotShow) {
  vec_nav = {ane_navaid(2, "BEACON", "ABCDE")};
  vec_nav[0].psi_true = 123.4f;
  vec_nav[0].nav_id[4] = 'E';  // five characters as read, no terminator
  mnw.search_type = 2;
  frame(handle_nav);
  EXPECT_EQ(vec_nav[0].psi_true, 123.4f);
  EXPECT_EQ(vec_nav[0].frq, 11030);
  EXPECT_STREQ(vec_nav[0].nav_id, "ABCD");
}

TEST_F(AptNavEdit, NewNavaidGoesAfterTheLastOfItsTypeOrAtTheEnd) {
  for (int i = 0; i < 100; ++i) vec_nav.push_back(ane_navaid(2, "NDB"));
  for (int i = 0; i < 41; ++i) vec_nav.push_back(ane_navaid(3, "VOR"));
  vec_nav.push_back(ane_navaid(12, "FORMER 141"));
  stg.nav_index = 0;
  mnw.search_type = 3;
  frame(handle_nav, 70.0f, 664.0f, true);  // New Navaid
  ASSERT_EQ(vec_nav.size(), 143u);
  EXPECT_EQ(stg.nav_index, 141);
  EXPECT_EQ(vec_nav[141].type, 3);
  EXPECT_EQ(vec_nav[141].nav_name, "Untitled");
  EXPECT_STREQ(vec_nav[141].nav_id, "");
  EXPECT_EQ(vec_nav[142].nav_name, "FORMER 141");
  EXPECT_EQ(mnw.entry_field, 2);
  // A type with none yet: at the end, selected.
  mnw.entry_field = -1;
  EXPECT_EQ(GW_add_navaid(9), 143);
  EXPECT_EQ(stg.nav_index, 143);
  EXPECT_EQ(vec_nav.back().type, 9);
}

TEST_F(AptNavEdit, AirportModeLeavesTheNavaidModeOnBeaconsAndTheLastNavaidCanGo) {
  vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100)})};
  vec_nav = {ane_navaid(2, "ONE")};
  frame(handle_apt);
  EXPECT_EQ(mnw.search_type, 1);
  frame(handle_nav);
  EXPECT_EQ(mnw.search_type, 2);
  frame(handle_nav, 240.0f, 664.0f, true);  // Delete Navaid
  EXPECT_TRUE(vec_nav.empty());
  EXPECT_EQ(mnw.entry_field, 0);
  frame(handle_nav, 70.0f, 664.0f, true);  // nothing left to draw or press
  EXPECT_TRUE(vec_nav.empty());
}

// ---- saving --------------------------------------------------------------------------------------

TEST_F(AptNavEdit, SaveAirportsWritesWithoutChangesAndWarnsAboutAnAirportTheSimulatorRefuses) {
  vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100)})};
  GW_save_airports();
  EXPECT_TRUE(std::filesystem::exists(ear_path + "apt.dat"));
  EXPECT_TRUE(alerts_.alerts().empty());
  EXPECT_EQ(stg.apt_dirty, 0);

  vec_apt.push_back(ane_airport("KDUP", {ane_runway("04L", 5000, 100), ane_runway("04L", 3000, 100)}));
  stg.apt_dirty = 1;
  GW_save_airports();
  ASSERT_EQ(alerts_.alerts().size(), 1u);
  EXPECT_EQ(alerts_.alerts()[0].type, 2);
  EXPECT_NE(alerts_.alerts()[0].lines[0].find("KDUP"), std::string::npos);
  EXPECT_EQ(stg.apt_dirty, 0);
  // Written all the same: both airports in the file.
  const std::string file = TEST_read_file(ear_path + "apt.dat");
  EXPECT_NE(file.find("KDUP"), std::string::npos);
}

TEST_F(AptNavEdit, AirportChecksFindTheFirstFailureInFeet) {
  struct row {
    const char* what;
    vec_apt_struct apt;
    bool fails;
  };
  vec_apt_struct far_beacon = ane_airport("KBCN", {ane_runway("04L", 5000, 100)});
  far_beacon.has_bcn = 1;
  far_beacon.bcn_lat = 35.0f;
  far_beacon.bcn_lon = -116.0f;
  vec_apt_struct near_sock = ane_airport("KSOC", {ane_runway("04L", 5000, 100)});
  near_sock.soc.push_back({0, 34.2f, -118.0f, {}});  // near in latitude only
  vec_apt_struct far_sock = near_sock;
  far_sock.soc[0].lat = 35.0f;
  const row rows[] = {
      {"fine", ane_airport("KOK", {ane_runway("04L", 5000, 100), ane_runway("xxx", 100, 30),
                               ane_runway("xxx", 100, 30)}),
       false},
      {"no runway", ane_airport("KNON", {}), true},
      {"same number", ane_airport("KDUP", {ane_runway("04L", 5000, 100), ane_runway("04L", 3000, 75)}),
       true},
      // 3 ft is 0.91 m, 4 ft 1.22 m.
      {"narrow", ane_airport("KNAR", {ane_runway("04L", 5000, 3)}), true},
      {"short", ane_airport("KSHO", {ane_runway("04L", 3, 100)}), true},
      {"four feet", ane_airport("KFOU", {ane_runway("04L", 4, 4)}), false},
      {"far beacon", far_beacon, true},
      {"windsock near in one axis", near_sock, false},
      {"far windsock", far_sock, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(GW_check_airports({r.apt}).failed, r.fails ? 1 : 0);
  }
}

TEST_F(AptNavEdit, FailedSaveKeepsTheFlagAndTheOldFile) {
  vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100)})};
  vec_nav = {ane_navaid(3, "VOR")};
  ear_path = tmp_.path() + "/missing folder/";
  stg.apt_dirty = stg.nav_dirty = 1;
  GW_save_airports();
  GW_save_navaids();
  EXPECT_EQ(stg.apt_dirty, 1);
  EXPECT_EQ(stg.nav_dirty, 1);
  EXPECT_GE(alerts_.alerts().size(), 2u);
}

TEST_F(AptNavEdit, SaveNavaidsSortsByTypeThenNameAndTheSelectionFollows) {
  vec_nav = {ane_navaid(3, "ZULU"), ane_navaid(12, "ALPHA"), ane_navaid(3, "BRAVO"), ane_navaid(2, "MIKE"),
             ane_navaid(6, "GS", "")};
  stg.nav_index = 0;  // ZULU
  stg.nav_dirty = 1;
  GW_save_navaids();
  EXPECT_EQ(stg.nav_dirty, 0);
  std::vector<std::string> names;
  for (const vec_nav_struct& n : vec_nav) names.push_back(n.nav_name);
  EXPECT_EQ(names, (std::vector<std::string>{"MIKE", "BRAVO", "ZULU", "GS", "ALPHA"}));
  EXPECT_EQ(stg.nav_index, 2);
  // Read back as the simulator reads it: the VOR found by its frequency, the glide slope's
  // missing identifier written as the placeholder.
  const std::string file = TEST_read_file(ear_path + "nav.dat");
  std::vector<vec_nav_struct> navs;
  std::unordered_multimap<long, long> hash;
  std::string notice;
  ASSERT_EQ(IO_nav_read_bytes(reinterpret_cast<const unsigned char*>(file.data()),
                              static_cast<long>(file.size()), true, 1, 0.3048f, &navs, &hash,
                              &notice),
            1);
  EXPECT_EQ(hash.count(11030), 5u);
  EXPECT_NE(file.find(NAV_NO_ID), std::string::npos);
}
