// The legacy EFIS layer switches, moving maps and map symbols, read back from the recorder with
// small navigation lists made here.
#include "panel/legacy/old_efis_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/clou_field.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_efis_map_internal.h"
#include "panel/legacy/old_text.h"
#include "render/render_hooks.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/sound_recorder.h"

void CON_set_units(con_struct& c);

namespace {

constexpr float kEmtX = 400.0f, kEmtY = 300.0f;
constexpr float kEmtLatRef = 35.0f, kEmtLonRef = -116.5f;  // lat_sou 34 + 1, lon_wes -118 + 1.5

struct emt_string_struct {
  int color;
  float x, y;
  std::string text;
};
std::vector<emt_string_struct>& emt_strings() {
  static std::vector<emt_string_struct> s;
  return s;
}

// A glyph of charset 110 read back: its character and lower-left corner (screen pixels).
struct emt_glyph_struct {
  char ch;
  float x, y;
};

char emt_cell_char(int cell) {
  if (cell == 0) return ' ';
  if (cell <= 10) return static_cast<char>('0' + cell - 1);
  if (cell < 63) return static_cast<char>((cell - 11) % 2 ? 'a' + (cell - 12) / 2 : 'A' + (cell - 11) / 2);
  const int k = cell - 63;
  return k < static_cast<int>(sizeof OLD_FULL_SIGNS - 1) ? OLD_FULL_SIGNS[k] : '?';
}

class OldEfisMapTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  flt_struct saved_flt_[3] = {flt[0], flt[1], flt[2]};
  nav_struct saved_nav_ = nav;
  con_struct saved_con_ = con;
  env_struct saved_env_ = env;
  atc_struct saved_atc_ = atc;
  std::vector<vec_apt_struct> saved_apt_ = vec_apt;
  std::vector<vec_nav_struct> saved_nav_list_ = vec_nav;
  std::vector<vec_fix_struct> saved_fix_ = vec_fix;
  int saved_max_[4] = {apt_lcl_max, ndb_lcl_max, vor_lcl_max, fix_lcl_max};
  int saved_num_acf_ = *FM_settings().num_acf;
  int saved_hot_ = msc.show_hotspots;
  float saved_cloud_[2] = {clou_field.cld_buc00_origin_x, clou_field.cld_buc00_origin_z};
  panel_recorder_class rec_;

  void SetUp() override {
    CON_set_units(con);
    con.planet_deg_mtrs = 60.0f * con.nmtomtrs;
    con.planet_rad = static_cast<float>(con.planet_deg_mtrs * 180.0 / M_PI);
    env.lat_sou = 34.0f;
    env.lon_wes = -118.0f;
    env.planet = 0;
    env.mag_var = 0.0f;
    atc.plan_rwy_dir = 0;
    for (int p = 0; p < 3; ++p) {
      flt[p].dob_x = flt[p].dob_y = flt[p].dob_z = 0.0;
      flt[p].onground_any = 0;
    }
    flt[0].dob_lat = kEmtLatRef;
    flt[0].dob_lon = kEmtLonRef;
    flt[0].dob_ele = 0.0;
    flt[0].psi = 0.0f;
    flt[0].h_path = 0.0f;
    flt[0].V_msc = 0.0f;
    std::fill(std::begin(flt[0].fail_stat), std::end(flt[0].fail_stat), 0);
    nav = nav_struct{};
    nav.EFIS_wxr = 0;  // the weather picture is its own renderer's; checked where asked for
    nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
    nav.map_range_sel = 2;
    nav.arg_mode = 8;
    nav.fms_next_index = 0;
    vec_apt.clear();
    vec_nav.clear();
    vec_fix.clear();
    apt_lcl_max = ndb_lcl_max = vor_lcl_max = fix_lcl_max = -1;
    *FM_settings().num_acf = 1;
    msc.show_hotspots = 0;
    OLD_efis_map_reset_statics();
    emt_strings().clear();
    OLD_set_string_observer(&OldEfisMapTest::observe);
    use(219);
    PANELT_mouse(0, 0, 0, 0, 0);
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_record(false);
    OLD_set_string_observer(nullptr);
    RENDER_reset_hooks();
    for (int p = 0; p < 3; ++p) flt[p] = saved_flt_[p];
    nav = saved_nav_;
    con = saved_con_;
    env = saved_env_;
    atc = saved_atc_;
    vec_apt = saved_apt_;
    vec_nav = saved_nav_list_;
    vec_fix = saved_fix_;
    apt_lcl_max = saved_max_[0];
    ndb_lcl_max = saved_max_[1];
    vor_lcl_max = saved_max_[2];
    fix_lcl_max = saved_max_[3];
    *FM_settings().num_acf = saved_num_acf_;
    msc.show_hotspots = saved_hot_;
    clou_field.cld_buc00_origin_x = saved_cloud_[0];
    clou_field.cld_buc00_origin_z = saved_cloud_[1];
    OLD_efis_map_reset_statics();
    ins_type = -1;
    ins_size = 1.0f;
  }
  static void observe(int color, float x, float y, const std::string& text, int) {
    emt_strings().push_back({color, x - mnw.win_x, y - mnw.win_y, text});
  }
  static void use(int type, float size = 1.0f, int power = 1) {
    ins_type = type;
    ins_size = size;
    ins_avio = ins_esys = power;
    ins_copi01 = ins_emer01 = 0;
    mnw.win_x = kEmtX;
    mnw.win_y = kEmtY;
    mnw.menu_up = -1;
  }
  void frame() {
    rec_.clear();
    emt_strings().clear();
    OLD_update_EFIS_map();
    EXPECT_TRUE(rec_.faults().empty()) << rec_.faults().front();
  }

  // Positions n nautical miles north and e east of the region's centre (the aircraft's place).
  static float lat_n(float n) { return kEmtLatRef + n / 60.0f; }
  static float lon_e(float e, float lat) {
    return kEmtLonRef + e / 60.0f / std::cos(lat * static_cast<float>(M_PI) / 180.0f);
  }
  static int add_nav(int type, const char* id, float n, float e) {
    vec_nav_struct r;
    r.type = type;
    r.lat = lat_n(n);
    r.lon = lon_e(e, r.lat);
    std::snprintf(r.nav_id, sizeof r.nav_id, "%s", id);
    vec_nav.push_back(r);
    const int i = static_cast<int>(vec_nav.size()) - 1;
    if (type == 2) ndb_lcl_to_wrl[++ndb_lcl_max] = i;
    if (type == 3) vor_lcl_to_wrl[++vor_lcl_max] = i;
    return i;
  }
  static int add_fix(const char* name, float n, float e) {
    vec_fix_struct f{};
    f.lat = lat_n(n);
    f.lon = lon_e(e, f.lat);
    std::snprintf(f.fix_name, sizeof f.fix_name, "%s", name);
    vec_fix.push_back(f);
    const int i = static_cast<int>(vec_fix.size()) - 1;
    fix_lcl_to_wrl[++fix_lcl_max] = i;
    return i;
  }
  static int add_apt(const char* id, float n, float e, bool runway = true, float psi = 0.0f) {
    vec_apt_struct a;
    // A five-letter identifier fills the field without a terminator.
    std::strncpy(a.apt_id, id, sizeof a.apt_id);
    if (runway) {
      vec_rwy_struct r{};
      r.lat = lat_n(n);
      r.lon = lon_e(e, r.lat);
      r.psi_true = psi;
      a.rwy.push_back(r);
    }
    vec_apt.push_back(a);
    const int i = static_cast<int>(vec_apt.size()) - 1;
    apt_lcl_to_wrl[++apt_lcl_max] = i;
    return i;
  }

  // Centres of the sprites of one map cell, relative to the slot.
  std::vector<std::pair<float, float>> sprites(int cell) const {
    std::vector<std::pair<float, float>> out;
    const old_map_cell_struct& c = OLD_MAP_CELLS[cell];
    for (const panel_quad_struct& q : rec_.quads_on(OLD_REF_NEAREST)) {
      const float s = std::min({q.v[0].s, q.v[1].s, q.v[2].s, q.v[3].s}) * OLD_SHEET_PIX;
      const float t = std::min({q.v[0].t, q.v[1].t, q.v[2].t, q.v[3].t}) * OLD_SHEET_PIX;
      if (std::fabs(s - c.s1) > 0.01f || std::fabs(t - c.t1) > 0.01f) continue;
      float x = 0, y = 0;
      for (const panel_vertex_struct& v : q.v) {
        x += v.x * 0.25f;
        y += v.y * 0.25f;
      }
      out.push_back({x - kEmtX, y - kEmtY});
    }
    return out;
  }
  // The charset-110 glyphs drawn, in drawing order.
  std::vector<emt_glyph_struct> glyphs() const {
    std::vector<emt_glyph_struct> out;
    const old_charset_struct& cs = OLD_CHARSETS[1];
    for (const panel_quad_struct& q : rec_.quads_on(OLD_REF_NEAREST)) {
      const float s = std::min({q.v[0].s, q.v[1].s, q.v[2].s, q.v[3].s}) * OLD_SHEET_PIX;
      const float t = std::min({q.v[0].t, q.v[1].t, q.v[2].t, q.v[3].t}) * OLD_SHEET_PIX;
      const float col = (s - cs.s_pix) / cs.ds_pix, row = (t - cs.t_pix) / cs.dt_pix;
      if (col < -0.01f || row < -0.01f || row > 5.0f) continue;
      const int cell = static_cast<int>(std::lround(row)) * cs.cells_per_row +
                       static_cast<int>(std::lround(col));
      const float x = std::min({q.v[0].x, q.v[1].x, q.v[2].x, q.v[3].x});
      const float y = std::min({q.v[0].y, q.v[1].y, q.v[2].y, q.v[3].y});
      out.push_back({emt_cell_char(cell), x - kEmtX, y - kEmtY});
    }
    return out;
  }
  // The text of the glyphs whose row starts at height y (relative), left to right.
  std::string text_at(float y, float x_lo = -1e9f, float x_hi = 1e9f) const {
    std::vector<emt_glyph_struct> g = glyphs();
    std::stable_sort(g.begin(), g.end(), [](auto& a, auto& b) { return a.x < b.x; });
    std::string s;
    for (const emt_glyph_struct& e : g)
      if (e.ch != ' ' && std::fabs(e.y - y) < 0.6f && e.x >= x_lo && e.x <= x_hi) s += e.ch;
    return s;
  }
  // Flight-plan entry e at 2 + 2e nm north and e nm east; its map position at 40 nm, heading
  // north (-1: the aircraft).
  static void fms_at(int e) {
    nav.fms_lat[e] = lat_n(2.0f + 2.0f * e);
    nav.fms_lon[e] = lon_e(static_cast<float>(e), nav.fms_lat[e]);
  }
  static std::pair<float, float> fms_px(int e) {
    if (e < 0) return {0.0f, -51.0f};
    return {e * 136.0f / 40.0f, -51.0f + (2.0f + 2.0f * e) * 136.0f / 40.0f};
  }
  std::vector<panel_call_struct> lines(int color) const {
    std::vector<panel_call_struct> out;
    for (const panel_call_struct& c : rec_.calls_named("line"))
      if (static_cast<int>(c.args[0]) == color) out.push_back(c);
    return out;
  }
};

TEST_F(OldEfisMapTest, SmallMapGeometryAtFortyMiles) {
  add_nav(3, "AHD", 39.9f, 0.0f);  // a hair inside the top edge, drawn on it
  frame();
  const auto vor = sprites(OLD_MAP_VOR);
  ASSERT_EQ(vor.size(), 1u);
  // The aircraft symbol sits 0.15 of the 160-pixel height above the bottom edge (-75): y -51;
  // the 40 nm range spans the 136 pixels to the top edge, so a station 40 nm ahead lies on it.
  EXPECT_NEAR(vor[0].first, 0.0f, 0.51f);
  EXPECT_NEAR(vor[0].second, 85.0f, 0.51f);
  // The heading line runs the range length from the aircraft symbol.
  const auto heading = lines(43);
  ASSERT_FALSE(heading.empty());
  EXPECT_FLOAT_EQ(heading[0].args[5], 136.0f);
  // The half-range number 20, at the middle range mark (0.5 x 136 - 3 above the aircraft, less
  // the number's 2-pixel drop).
  // The number shares its row with the "-\tnm" mark: read its digits.
  std::string half;
  for (const char ch : text_at(-51.0f + 68.0f - 3.0f - 2.0f, 0.0f, 30.0f))
    if (ch >= '0' && ch <= '9') half += ch;
  EXPECT_EQ(half, "020");
  // The aircraft symbol (needle 45) pivots at (0, -51), pointing up.
  bool symbol = false;
  for (const panel_call_struct& c : rec_.calls_named("translate"))
    symbol = symbol || (c.args[0] == kEmtX && c.args[1] == kEmtY - 51.0f);
  EXPECT_TRUE(symbol);
}

TEST_F(OldEfisMapTest, ArgusButtonsHoldTheRangeAndModes) {
  struct argus_case {
    const char* name;
    float y;
    int sel_before, sel_after;
  };
  const argus_case cases[] = {
      {"down at the bottom", -18, 0, 0},
      {"up at the top", -32, 6, 6},
      {"shared edge keeps the value", -25, 3, 3},
      {"shared edge at zero ends at one", -25, 0, 1},
      {"down", -18, 3, 2},
  };
  for (const argus_case& c : cases) {
    SCOPED_TRACE(c.name);
    use(225);
    nav.map_range_sel = c.sel_before;
    PANELT_mouse(kEmtX + 38, kEmtY + c.y, 1, 1, 0);
    frame();
    EXPECT_EQ(nav.map_range_sel, c.sel_after);
  }
  PANELT_mouse(kEmtX + 38, kEmtY + 0, 1, 1, 0);
  frame();
  EXPECT_EQ(nav.arg_mode, 9);
}

TEST_F(OldEfisMapTest, ArgusDrawsOnlyItsSymbolsAndTurnsTheAircraftNorthUp) {
  add_nav(3, "EST", 0.0f, 5.0f);
  for (int e = 0; e < 3; ++e) fms_at(e);
  nav.fms_next_index = 0;
  flt[0].psi = 90.0f;
  use(225);
  nav.arg_mode = 9;
  frame();
  // North up: a station east of the aircraft lies to its right, not ahead.
  const auto vor = sprites(OLD_MAP_VOR);
  ASSERT_EQ(vor.size(), 1u);
  // Mode 9 keeps the aircraft at the middle (-8.5, 0) with 40 of the 80 pixels to the range.
  EXPECT_NEAR(vor[0].first, -8.5f + 5.0f, 0.51f);
  EXPECT_NEAR(vor[0].second, 0.0f, 0.51f);
  // No compass rose, route, heading line or readout.
  EXPECT_TRUE(rec_.quads_on(OLD_REF_COMPASS_ROSE).empty());
  EXPECT_TRUE(rec_.calls_named("line").empty());
  EXPECT_TRUE(rec_.calls_named("radar_plot").empty());
  // The aircraft symbol turns by the heading.
  bool turned = false;
  for (const panel_call_struct& c : rec_.calls_named("rotate")) turned = turned || c.args[0] == -90.0f;
  EXPECT_TRUE(turned);
}

TEST_F(OldEfisMapTest, RouteLegsFromTheActiveEntry) {
  struct route_case {
    const char* name;
    int next;
    std::vector<int> filled;
    std::vector<std::pair<int, int>> legs;  // -1: the aircraft
  };
  const route_case cases[] = {
      {"active 5 of 0..7", 5, {0, 1, 2, 3, 4, 5, 6, 7}, {{4, 5}, {5, 6}, {6, 7}}},
      {"active first starts at the aircraft", 0, {0, 1}, {{-1, 0}, {0, 1}}},
      {"empty entry skipped", 2, {0, 1, 2, 4}, {{1, 2}, {2, 4}}},
      {"no earlier position", 3, {3, 4}, {{-1, 3}, {3, 4}}},
  };
  for (const route_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(std::begin(nav.fms_lat), std::end(nav.fms_lat), 0.0f);
    std::fill(std::begin(nav.fms_lon), std::end(nav.fms_lon), 0.0f);
    for (int e : c.filled) fms_at(e);
    nav.fms_next_index = c.next;
    frame();
    const auto legs = lines(51);
    ASSERT_EQ(legs.size(), c.legs.size());
    for (size_t k = 0; k < legs.size(); ++k) {
      const auto [x1, y1] = fms_px(c.legs[k].first);
      const auto [x2, y2] = fms_px(c.legs[k].second);
      EXPECT_NEAR(legs[k].args[2], x1, 0.5f) << k;
      EXPECT_NEAR(legs[k].args[3], y1, 0.5f) << k;
      EXPECT_NEAR(legs[k].args[4], x2, 0.5f) << k;
      EXPECT_NEAR(legs[k].args[5], y2, 0.5f) << k;
    }
  }
}

TEST_F(OldEfisMapTest, TrafficColoursNumbersAndTheAlertEdge) {
  *FM_settings().num_acf = 2;
  const float ft = 1.0f / con.mtrstoft, nm = con.nmtomtrs;
  struct traffic_case {
    const char* name;
    float up_ft, ahead_nm;
    int on_ground;
    int colour;
    std::string number;
    bool sound;
  };
  const traffic_case cases[] = {
      {"far", 2000, 10, 0, 43, "020", false},
      {"within 1000 ft and 8 nm", 900, 7, 0, 52, "009", false},
      {"close, airborne", 90, 0.9f, 0, 51, "001", true},
      {"still close: no new sound", 90, 0.9f, 0, 51, "001", false},
      {"gone", 2000, 10, 0, 43, "020", false},
      {"close again", 90, 0.9f, 0, 51, "001", true},
      {"gone again", 2000, 10, 0, 43, "020", false},
      {"close on the ground", 90, 0.9f, 1, 51, "001", false},
  };
  for (const traffic_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt[1].dob_y = c.up_ft * ft;
    flt[1].dob_z = -c.ahead_nm * nm;
    flt[0].onground_any = c.on_ground;
    STANDIN_record(false);
    STANDIN_record(true);
    frame();
    int found = -1;
    for (const emt_string_struct& s : emt_strings())
      if (s.text == "o") found = s.color;
    EXPECT_EQ(found, c.colour);
    const float my = -51.0f + c.ahead_nm * 136.0f / 40.0f;
    EXPECT_EQ(text_at(my - 12.0f, -20.0f, 20.0f), c.number);
    const auto sounds = STANDIN_calls_of("SOUND_set");
    EXPECT_EQ(sounds.size(), c.sound ? 1u : 0u);
    if (!sounds.empty()) {
      EXPECT_EQ(sounds[0].args[0], 70.0);
    }
  }
}

TEST_F(OldEfisMapTest, TrafficCountIsBoundedWhateverThePlugInAnswers) {
  render_hooks_struct h = RENDER_hooks();
  h.planes_to_handle = [](int) { return 50; };
  RENDER_set_hooks(h);
  *FM_settings().num_acf = 50;  // a broken situation
  for (int p = 1; p < ACF_SLOTS; ++p) {
    flt[p].dob_x = 0.0;
    flt[p].dob_y = 0.0;
    flt[p].dob_z = -1852.0 * p;
  }
  frame();
  int traffic = 0;
  for (const emt_string_struct& s : emt_strings()) traffic += s.text == "o";
  EXPECT_EQ(traffic, std::min(9, ACF_SLOTS - 1));
  for (int p = 3; p < ACF_SLOTS; ++p) flt[p] = saved_flt_[0];
}

TEST_F(OldEfisMapTest, HeadingReadoutBlendsHeadingIntoTrack) {
  flt[0].psi = 10.0f;
  flt[0].h_path = 40.0f;
  struct hdg_case {
    float speed, var;
    std::string shown;
  };
  const hdg_case cases[] = {{0, 0, "010"}, {5, 0, "025"}, {10, 0, "040"}, {30, 0, "040"},
                            {0, 5, "015"}, {10, -45, "355"}};
  for (const hdg_case& c : cases) {
    SCOPED_TRACE(c.shown);
    flt[0].V_msc = c.speed;
    env.mag_var = c.var;
    frame();
    // Above the map's top edge (85): the readout at 85 + 4, two pixels lower.
    EXPECT_EQ(text_at(85.0f + 4.0f - 2.0f, -10.0f, 12.0f), c.shown);
  }
}

TEST_F(OldEfisMapTest, WedgeEdgesAndTheArgusRectangle) {
  ins_type = 219;
  struct wedge_case {
    int type;
    float x, y;
    int inside;
  };
  const wedge_case cases[] = {
      {219, -90, -60, 0}, {219, -10, -60, 1}, {219, 15, -60, 1},   // on the 45-degree side
      {219, 16, -60, 0},  {219, -95, 85, 1},  {219, 95, 85, 1},    // top corners
      {219, 0, -75, 1},   {219, 0, -76, 0},   {219, 96, 85, 0},
      {225, -40, -40, 1}, {225, 23, 40, 1},   {225, -41, 0, 0},
  };
  for (const wedge_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    ins_type = c.type;
    const float r[4] = {c.type == 225 ? -40.0f : -95.0f, c.type == 225 ? -40.0f : -75.0f,
                        c.type == 225 ? 23.0f : 95.0f, c.type == 225 ? 40.0f : 85.0f};
    EXPECT_EQ(OLD_in_efis(r[0], r[1], r[2], r[3], c.x, c.y), c.inside);
  }
}

TEST_F(OldEfisMapTest, LabelsByRangeAndCentredUnderTheSprite) {
  add_nav(2, "NB", 10, 0);
  add_nav(3, "VR", 12, 0);
  add_fix("FIXA", 14, 0);
  add_apt("KABCD", 16, 0);
  struct label_case {
    int sel;
    bool ndb, vor, fix, apt;
  };
  const label_case cases[] = {{1, true, true, true, true},
                              {2, true, true, false, true},
                              {3, false, false, false, true}};
  for (const label_case& c : cases) {
    SCOPED_TRACE(c.sel);
    nav.map_range_sel = c.sel;
    frame();
    std::string all;
    for (const emt_glyph_struct& g : glyphs()) all += g.ch;
    EXPECT_EQ(all.find("NB") != std::string::npos, c.ndb);
    EXPECT_EQ(all.find("VR") != std::string::npos, c.vor);
    EXPECT_EQ(all.find("FIXA") != std::string::npos, c.fix);
    EXPECT_EQ(all.find("KABCD") != std::string::npos, c.apt);
  }
  // A five-letter identifier runs from 15 pixels left of the sprite's centre to 15 right.
  nav.map_range_sel = 3;
  frame();
  const auto apt = sprites(OLD_MAP_APT);
  ASSERT_EQ(apt.size(), 1u);
  float lo = 1e9f, hi = -1e9f;
  for (const emt_glyph_struct& g : glyphs())
    if (std::fabs(g.y - (apt[0].second - 15.0f)) < 0.6f) {
      lo = std::min(lo, g.x);
      hi = std::max(hi, g.x + 6.0f);
    }
  EXPECT_NEAR(lo, apt[0].first - 15.0f, 0.51f);
  EXPECT_NEAR(hi, apt[0].first + 15.0f, 0.51f);
}

TEST_F(OldEfisMapTest, GpsDestinationAndTheDetailAirport) {
  const int beside = add_apt("KBES", 2, -12);  // inside the rectangle, outside the wedge
  const int bare = add_apt("KNOR", 10, 0, false);
  const int vor = add_nav(3, "DUP", 20, 0);
  // The destination airport: runway sprite, centreline and identifier instead of its symbol.
  nav.gps_type = 1;
  nav.gps_apt_index = nav.gps_use_index = beside;
  frame();
  EXPECT_TRUE(sprites(OLD_MAP_APT).empty());
  ASSERT_EQ(lines(43).size(), 2u);  // the heading line and the centreline
  EXPECT_FLOAT_EQ(lines(43)[1].args[1], 0.5f);
  bool id = false;
  for (const emt_string_struct& s : emt_strings()) id = id || s.text == "KBES";
  EXPECT_TRUE(id);
  // With the airport layer off, neither.
  nav.EFIS_apt = 0;
  frame();
  EXPECT_EQ(lines(43).size(), 1u);
  // An airport without runways has no place and no detail.
  nav.EFIS_apt = 1;
  nav.gps_apt_index = nav.gps_use_index = bare;
  frame();
  EXPECT_EQ(lines(43).size(), 1u);
  // A destination index outside its list is skipped; a VOR destination also in the list is drawn
  // twice.
  nav.gps_type = 3;
  nav.gps_use_index = 0;
  nav.gps_vor_index = 77;
  frame();
  EXPECT_EQ(sprites(OLD_MAP_VOR).size(), 1u);
  nav.gps_vor_index = vor;
  frame();
  EXPECT_EQ(sprites(OLD_MAP_VOR).size(), 2u);
  // An empty NDB list still shows the destination NDB; an NDB list entry past the records is
  // skipped.
  const int ndb = add_nav(2, "NDB", 5, 0);
  ndb_lcl_max = -1;
  nav.gps_type = 2;
  nav.gps_ndb_index = nav.gps_use_index = ndb;
  frame();
  EXPECT_EQ(sprites(OLD_MAP_NDB).size(), 1u);
  nav.gps_type = 0;
  ndb_lcl_to_wrl[0] = 9999;
  ndb_lcl_max = 0;
  frame();
  EXPECT_TRUE(sprites(OLD_MAP_NDB).empty());
}

TEST_F(OldEfisMapTest, DetailRunwayTurnsAgainstTheMapsUp) {
  const int apt = add_apt("KRWY", 5, 0, true, 60.0f);
  nav.gps_type = 1;
  nav.gps_apt_index = nav.gps_use_index = apt;
  flt[0].psi = 90.0f;
  struct turn_case {
    const char* name;
    int type, mode, plan_dir;
    float turn;  // the runway sprite's turn, clockwise
  };
  const turn_case cases[] = {
      {"heading up", 219, 8, 0, 60.0f - 90.0f},
      {"north up: the full runway heading", 225, 9, 0, 60.0f},
      {"north up, the planned direction reversed", 225, 9, 1, 240.0f},
  };
  for (const turn_case& c : cases) {
    SCOPED_TRACE(c.name);
    use(c.type);
    nav.arg_mode = c.mode;
    atc.plan_rwy_dir = c.plan_dir;
    frame();
    // Needle turns are recorded as rotations against the clock; the runway sprite (47) is the
    // first needle after the symbol batch.
    bool found = false;
    for (const panel_call_struct& r : rec_.calls_named("rotate"))
      found = found || std::fabs(r.args[0] + c.turn) < 1e-3f;
    EXPECT_TRUE(found);
  }
}

TEST_F(OldEfisMapTest, LayerSwitchesToggleOncePerClickOnTheirBoxes) {
  struct click_case {
    const char* name;
    float size;
    float x, y;
    int power;
    int* flag;
    int after;
  };
  const click_case cases[] = {
      {"edge of the weather box", 1, -44, 5, 1, &nav.EFIS_wxr, 1},
      {"gap between weather and traffic", 1, -41, 0, 1, &nav.EFIS_tcas, 1},
      {"size 2 weather box corner", 2, -116, -18, 1, &nav.EFIS_wxr, 1},
      {"size 2 outside", 2, -118, -18, 1, &nav.EFIS_wxr, 0},
      {"NDB box", 1, 49, -2, 1, &nav.EFIS_ndb, 0},
      {"unpowered", 1, 49, -2, 0, &nav.EFIS_ndb, 1},
  };
  for (const click_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.EFIS_wxr = 0;
    nav.EFIS_tcas = nav.EFIS_ndb = 1;
    use(218, c.size, c.power);
    msc.show_hotspots = 1;
    PANELT_mouse(kEmtX + c.x, kEmtY + c.y, 1, 1, 0);
    rec_.clear();
    OLD_update_EFIS_mode();
    EXPECT_EQ(*c.flag, c.after);
    if (!c.power) {
      EXPECT_TRUE(rec_.calls_named("framerect").empty());
      EXPECT_TRUE(rec_.prims().empty());
    } else {
      EXPECT_EQ(rec_.calls_named("framerect").size(), 6u);
    }
  }
  // A lit mark per layer that is on, at its box centre; two slots share the flags.
  use(218);
  msc.show_hotspots = 0;
  nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = 0;
  nav.EFIS_ndb = 1;
  PANELT_mouse(kEmtX - 11, kEmtY, 1, 1, 0);
  rec_.clear();
  OLD_update_EFIS_mode();
  mnw.win_x = kEmtX + 300;
  PANELT_mouse(kEmtX + 300 - 11, kEmtY, 1, 1, 0);
  OLD_update_EFIS_mode();
  EXPECT_EQ(nav.EFIS_apt, 0);  // on at the first slot, off again at the second
  const auto marks = rec_.quads_on(OLD_REF_NEAREST);
  ASSERT_EQ(marks.size(), 3u);  // apt and NDB at the first, NDB at the second
  float cx = 0;
  for (const panel_vertex_struct& v : marks[0].v) cx += v.x * 0.25f;
  EXPECT_FLOAT_EQ(cx, kEmtX - 11.0f);
}

TEST_F(OldEfisMapTest, HsiModePowerAndFailureGates) {
  STANDIN_record(false);
  STANDIN_record(true);
  nav.map_mode_is_HSI = 1;
  use(219);
  frame();
  {
    // In HSI mode the display is the HSI, which goes dark with the avionics.
    const std::vector<panel_prim_struct> shown = rec_.prims();
    rec_.clear();
    OLD_update_DG_HSI();
    EXPECT_TRUE(PANEL_drawn_within(shown, rec_.prims()));
  }
  use(219, 1.0f, 0);
  frame();
  EXPECT_TRUE(rec_.prims().empty());
  // The HITS page and the Argus keep their maps in HSI mode; the second display's failure blanks
  // only the six map displays.
  nav.map_mode_is_HSI = 0;
  flt[0].fail_stat[15] = FLT_FAILED;
  use(219);
  frame();
  EXPECT_TRUE(rec_.prims().empty());
  use(227);
  frame();
  EXPECT_FALSE(rec_.prims().empty());
  use(226, 1.0f, 0);
  frame();
  EXPECT_TRUE(rec_.prims().empty());
}

TEST_F(OldEfisMapTest, WeatherPictureOnTheRadarWhateverTheLayerFlag) {
  nav.EFIS_wxr = 0;
  use(226);
  frame();
  const auto radar = rec_.calls_named("radar_plot");
  ASSERT_EQ(radar.size(), 1u);
  EXPECT_EQ(radar[0].args[0], -43.0);
  EXPECT_EQ(radar[0].args[8], 42.0);
  // The radar draws only the picture and the aircraft symbol: no symbols, no clip of its own.
  add_nav(3, "VR", 5, 0);
  frame();
  EXPECT_TRUE(sprites(OLD_MAP_VOR).empty());
  use(219);
  STANDIN_record(false);
  STANDIN_record(true);
  frame();
  EXPECT_TRUE(rec_.calls_named("radar_plot").empty());
  // With the layer on, the map's picture: clipped to its rectangle, turned by minus the heading,
  // the cloud field's corner laid out by its offset from the aircraft at the map's scale.
  nav.EFIS_wxr = 1;
  flt[0].psi = 30.0f;
  clou_field.cld_buc00_origin_x = -10000.0f;
  clou_field.cld_buc00_origin_z = 10000.0f;
  frame();
  const auto shown = rec_.calls_named("radar_plot");
  ASSERT_EQ(shown.size(), 1u);
  const double ppm = 136.0 / (40.0 * con.nmtomtrs);
  EXPECT_EQ(shown[0].args[0], -95.0);
  EXPECT_NEAR(shown[0].args[1], -10000.0 * ppm, 1e-3);
  EXPECT_EQ(shown[0].args[2], -75.0);
  EXPECT_NEAR(shown[0].args[3], -10000.0 * ppm, 1e-3);
  EXPECT_EQ(shown[0].args[10], -30.0);
}

}  // namespace
