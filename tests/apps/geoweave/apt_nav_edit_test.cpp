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
    // The screen shows the code and keeps it as read, a code without digits too.
    vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100)})};
    vec_apt[0].rwy[0].i_code = r.code;
    frame(handle_apt);
    EXPECT_EQ(vec_apt[0].rwy[0].i_code, r.code);
  }
  // A choice outside its range adds nothing to its digit.
  const int gls[2] = {9, 0}, rwy[2] = {-1, 0}, app[2] = {8, 0};
  EXPECT_EQ(lgts_to_code(gls, rwy, app), 111);
}

TEST_F(AptNavEdit, TaxiwaysHaveNoGlideSlopeOrApproachLightsAndOneRunwayLightChoice) {
  // A runway "xxR" read with every light digit set: glide slope 3, runway 4 and 2, approach 6.
  vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100), ane_runway("xxR", 3000, 50)})};
  vec_apt[0].rwy[1].i_code = 457437;
  stg.rwy_index = 1;
  frame(handle_apt);
  EXPECT_EQ(vec_apt[0].rwy[1].i_code, 457437);  // shown, not changed
  // Its last cell stepped up (R, S, which becomes x): now a taxiway, under the taxiway rule.
  frame(handle_apt, 295.0f, 140.0f, true);
  ASSERT_EQ(std::string(vec_apt[0].rwy[1].num_str, 3), "xxx");
  // gls 0 (100), runway 4 (50) on both ends, approach 0 (1): 151 on each end.
  EXPECT_EQ(vec_apt[0].rwy[1].i_code, 151151);
  EXPECT_EQ(vec_apt[0].rwy[0].i_code, 222222);  // the runway keeps its own choices
}

TEST_F(AptNavEdit, RunwayNumberCharactersStepToThoseARunwayCanCarry) {
  const std::pair<char, char> table[] = {{' ', '0'}, {'A', 'C'}, {'b', '9'}, {'D', 'L'},
                                         {'K', 'C'}, {'M', 'R'}, {'Q', 'L'}, {'S', 'x'},
                                         {'W', 'R'}, {'Y', 'x'}, {'4', '4'}, {'L', 'L'},
                                         {'x', 'x'}, {'H', 'H'}};
  for (const auto& [in, out] : table) EXPECT_EQ(GW_runway_char(in), out) << in;
  // Through the number field: a stepped cell takes the nearest character a runway can carry;
  // the cells left alone keep what was read, a name like "xB1" or "xB" (NUL-filled) too.
  struct row {
    std::string in;  // three characters, NULs after a shorter name
    int cell;
    bool up;
    std::string out;
  };
  const row rows[] = {{"09 ", 1, true, "0C "},   // 9, A: C
                      {"0C ", 1, false, "09 "},  // C, B: 9
                      {"04L", 2, true, "04R"},   // L, M: R
                      {"04R", 2, false, "04L"},  // R, Q: L
                      {"1 R", 0, false, "0 R"},  // 1, 0; the blank stays
                      {"xB1", 2, true, "xB2"},
                      {std::string("xB\0", 3), 1, true, std::string("xC\0", 3)}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.in);
    vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100)})};
    std::memcpy(vec_apt[0].rwy[0].num_str, r.in.data(), 3);
    frame(handle_apt);
    EXPECT_EQ(std::string(vec_apt[0].rwy[0].num_str, 3), r.in) << "changed by looking";
    EXPECT_EQ(stg.apt_dirty, 0);
    frame(handle_apt, 275.0f + 10.0f * r.cell, r.up ? 140.0f : 155.0f, true);
    EXPECT_EQ(std::string(vec_apt[0].rwy[0].num_str, 3), r.out);
    EXPECT_EQ(stg.apt_dirty, 1);
    stg.apt_dirty = 0;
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
  // Shown in the file's order: looking reorders nothing.
  EXPECT_EQ(r[0].len + r[0].width, 3100.0f);
  EXPECT_EQ(stg.rwy_index, 0);
  // An edit of the airport (the selected runway a foot longer) puts its runways in order.
  frame(handle_apt, 415.0f, 105.0f, true);
  EXPECT_EQ(r[0].len + r[0].width, 5100.0f);
  EXPECT_EQ(r[1].len + r[1].width, 3101.0f);
  EXPECT_EQ(r[2].num_str[0], 'x');
  EXPECT_EQ(stg.rwy_index, 1);
  // Equal sums keep their order.
  std::vector<vec_rwy_struct> same = {ane_runway("01 ", 4000, 100), ane_runway("02 ", 4050, 50)};
  int sel = 1;
  GW_order_runways(&same, &sel);
  EXPECT_EQ(same[0].num_str[1], '1');
  EXPECT_EQ(sel, 1);
}

// Every field of a record the screen shows, compared: the runway as the file gives it.
bool ane_same_runway(const vec_rwy_struct& a, const vec_rwy_struct& b) {
  return a.i_code == b.i_code && a.lat == b.lat && a.lon == b.lon && a.roughness == b.roughness &&
         a.psi_true == b.psi_true && a.len == b.len && a.width == b.width && a.disp == b.disp &&
         a.blast == b.blast && std::memcmp(a.num_str, b.num_str, 3) == 0 &&
         a.surf_tex == b.surf_tex && a.shoulder == b.shoulder && a.markings == b.markings &&
         a.dis_signs == b.dis_signs;
}

TEST_F(AptNavEdit, LookingKeepsWhatTheFieldsCannotShow) {
  // Values the fields cannot show as they are: a surface and an airport type outside the lists,
  // no tower, a tower higher than its three digits, a runway shorter and narrower than the
  // fields allow, a heading past 360, a roughness past its digits, a displaced threshold with a
  // second end that is no whole number, a light code without digits, a long start name.
  vec_apt = {ane_airport("KTST", {ane_runway("xA", 3000, 75), ane_runway("xB1", 5, 4)})};
  vec_apt_struct& a = vec_apt[0];
  a.apt_type = 20;
  a.twr_lat = a.twr_lon = 0.0f;
  a.twr_hgt = 1500.0f;
  a.ele = -123.4f;
  std::memcpy(a.apt_id, "ABCDE", 5);  // five characters, no terminator
  a.sta.push_back({34.1f, -117.2f, 400.0f, std::string(60, 'n')});
  vec_rwy_struct& r = a.rwy[1];
  r.surf_tex = 200;
  r.psi_true = 361.5f;
  r.roughness = 12.345f;
  r.disp = 1500.00001f;
  r.i_code = 0;
  r.shoulder = 2;
  r.markings = 3;
  const vec_apt_struct read = a;
  // Looked at, with the runways and the start location selected one by one.
  for (int rwy : {0, 1, 0}) {
    stg.rwy_index = rwy;
    frame(handle_apt);
    frame(handle_apt, 30.0f, 190.0f - 10.0f * rwy, true);  // its row in the runway list
    frame(handle_apt, 900.0f, 500.0f, true);               // a click on nothing
  }
  const vec_apt_struct& now = vec_apt[0];
  ASSERT_EQ(now.rwy.size(), 2u);
  for (size_t k = 0; k < 2; ++k) EXPECT_TRUE(ane_same_runway(now.rwy[k], read.rwy[k])) << k;
  EXPECT_EQ(now.apt_type, 20);
  EXPECT_EQ(now.twr_lat, 0.0f);
  EXPECT_EQ(now.twr_hgt, 1500.0f);
  EXPECT_EQ(now.ele, -123.4f);
  EXPECT_EQ(std::string(now.apt_id, 5), "ABCDE");
  EXPECT_EQ(now.sta[0].psi, 400.0f);
  EXPECT_EQ(now.sta[0].sta_name, read.sta[0].sta_name);
  EXPECT_EQ(stg.apt_dirty, 0);

  // An edit (the elevation a foot up) changes that field, and the tower takes its place beside
  // the first runway; the surface and the type stay as read.
  frame(handle_apt, 125.0f, 315.0f, true);
  EXPECT_EQ(now.ele, -122.4f);
  EXPECT_EQ(stg.apt_dirty, 1);
  EXPECT_FLOAT_EQ(now.twr_lat, 34.101f);
  EXPECT_FLOAT_EQ(now.twr_lon, -117.2f);
  EXPECT_EQ(now.rwy[1].surf_tex, 200);
  EXPECT_EQ(now.apt_type, 20);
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

TEST_F(AptNavEdit, OnlyAnEditMarksTheAirportsChanged) {
  vec_apt = {ane_airport("KTST", {ane_runway("04L", 5000, 100), ane_runway("xxx", 2000, 50)}),
             ane_airport("KTWO", {ane_runway("09 ", 5000, 100)})};
  frame(handle_apt, 900.0f, 500.0f, true);  // on nothing at all
  frame(handle_apt, 30.0f, 180.0f, true);   // the second runway's row
  EXPECT_EQ(stg.rwy_index, 1);
  EXPECT_EQ(stg.apt_dirty, 0);
  mnw.menu_up = 2;
  frame(handle_apt, 125.0f, 315.0f, true);  // the elevation, under an open menu
  mnw.menu_up = -1;
  EXPECT_EQ(stg.apt_dirty, 0);
  EXPECT_EQ(vec_apt[0].ele, 0.0f);
  frame(handle_apt, 125.0f, 315.0f, true);  // the elevation a foot up
  EXPECT_EQ(stg.apt_dirty, 1);
  // Typing into the name field is an edit too.
  stg.apt_dirty = 0;
  mnw.entry_field = 2;
  std::strcpy(C_s_input, "Renamed");
  frame(handle_apt);
  EXPECT_EQ(vec_apt[0].apt_name, "Renamed");
  EXPECT_EQ(stg.apt_dirty, 1);
  mnw.entry_field = -1;
  // Adding a start location, and deleting an airport, are edits.
  stg.apt_dirty = 0;
  frame(handle_apt, 250.0f, 670.0f, true);
  EXPECT_EQ(stg.apt_dirty, 1);
  stg.apt_dirty = 0;
  frame(handle_apt, 60.0f, 650.0f, true);
  EXPECT_EQ(vec_apt.size(), 1u);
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
  // Through the screen: shown as 3.00 on 0 and kept as read; an edit of the heading (a degree
  // up) stores the value from what the fields show.
  vec_nav = {ane_navaid(6, "GS"), ane_navaid(3, "VOR")};
  vec_nav[0].psi_true = 299999.6f;
  vec_nav[1].psi_true = 45.5f;
  mnw.search_type = 6;
  frame(handle_nav);
  EXPECT_EQ(vec_nav[0].psi_true, 299999.6f);
  frame(handle_nav, 289.0f, 145.0f, true);
  EXPECT_EQ(vec_nav[0].psi_true, 300001.0f);
  EXPECT_EQ(stg.nav_dirty, 1);
  // A VOR shown under the glide slopes' button keeps its heading.
  stg.nav_dirty = 0;
  stg.nav_index = 1;
  frame(handle_nav);
  frame(handle_nav, 900.0f, 500.0f, true);
  EXPECT_EQ(vec_nav[1].psi_true, 45.5f);
  EXPECT_EQ(stg.nav_dirty, 0);
}

TEST_F(AptNavEdit, OnlyAnEditMarksTheNavaidsChanged) {
  vec_nav = {ane_navaid(2, "ONE"), ane_navaid(2, "TWO")};
  vec_nav[0].frq = 329;
  mnw.search_type = 2;
  frame(handle_nav, 900.0f, 500.0f, true);  // on nothing at all
  frame(handle_nav, 26.0f, 324.0f, true);   // the VOR button: no VOR
  frame(handle_nav, 26.0f, 344.0f, true);   // the beacons again
  EXPECT_EQ(mnw.search_type, 2);
  EXPECT_EQ(vec_nav[0].frq, 329);
  EXPECT_EQ(stg.nav_dirty, 0);
  frame(handle_nav, 309.0f, 45.0f, true);  // the frequency's last digit up
  EXPECT_EQ(vec_nav[0].frq, 330);
  EXPECT_EQ(stg.nav_dirty, 1);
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

TEST_F(AptNavEdit, SaveNavaidsKeepsEveryRowItRead) {
  // Types 1 and 13 the editor has no button for, beside a beacon and a VOR.
  vec_nav = {ane_navaid(3, "VOR"), ane_navaid(13, "STANDALONE DME"), ane_navaid(1, "ODD ROW"),
             ane_navaid(2, "NDB")};
  stg.nav_dirty = 1;
  GW_save_navaids();
  EXPECT_EQ(stg.nav_dirty, 0);
  const std::string file = TEST_read_file(ear_path + "nav.dat");
  ASSERT_EQ(IO_nav(0), 1);
  std::vector<std::string> names;
  for (const vec_nav_struct& n : vec_nav) names.push_back(std::to_string(n.type) + " " + n.nav_name);
  EXPECT_EQ(names, (std::vector<std::string>{"1 ODD ROW", "2 NDB", "3 VOR", "13 STANDALONE DME"}));
  // Saved again unchanged: the same bytes.
  GW_save_navaids();
  EXPECT_EQ(TEST_read_file(ear_path + "nav.dat"), file);
  EXPECT_TRUE(alerts_.alerts().empty());
}
