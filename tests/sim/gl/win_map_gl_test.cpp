// The map windows on the test window, driven frame by frame with the mouse as the frame loop sets
// it: clicks on and just off the map's edges, the user's and another aircraft placed, the
// centring toggle, the pan control, window 23's frequencies, the slot labels, and window 18's
// instructor station (reference airport, runway starts, command column, clock). The 3-D view is
// probed for its sky colour.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/snap_struct.h"
#include "core/stl_struct.h"
#include "core/zoom.h"
#include "platform/clock.h"
#include "platform/plat_test_seams.h"
#include "render/view_commands.h"
#include "shell/btn_widgets.h"
#include "shell/macibm_init.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"
#include "tests/support/call_record.h"
#include "tests/sim/gl/win_gl_support.h"
#include "tests/support/gl/legibility_probe.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/udp_capture.h"

namespace win_map_gl_test {

constexpr float WIN_DX = 1024.0f, WIN_DY = 768.0f;

struct call_struct {
  std::string what;
  std::vector<double> args;
  std::string text;
};
std::vector<call_struct>& calls() {
  static std::vector<call_struct> c;
  return c;
}
std::vector<call_struct> calls_named(const std::string& name) {
  std::vector<call_struct> out;
  for (const call_struct& c : calls())
    if (c.what == name) out.push_back(c);
  return out;
}
void rec_start(int a, int b) { calls().push_back({"init_flt_0", {double(a), double(b)}, ""}); }
void rec_place(int p, float the, float psi, float phi, float x, float y, float z, float v, int m) {
  calls().push_back({"init_flt_p", {double(p), the, psi, phi, x, y, z, v, double(m)}, ""});
}
// Menu commands are also noted in the stand-in record, so a test sees them in order with sends.
void rec_menu(int item) {
  calls().push_back({"menu", {double(item)}, ""});
  STANDIN_note("menu", {double(item)});
}
void rec_key(int kind, int key) { calls().push_back({"key", {double(kind), double(key)}, ""}); }
void rec_switch(int w, const std::string& from) {
  calls().push_back({"startwind", {double(w)}, from});
  mnw.top_win = w;
}

struct text_seen {
  float x, y;
  std::string text;
};
std::vector<text_seen>& texts() {
  static std::vector<text_seen> t;
  return t;
}
void see_string(int, float x, float y, const std::string& text, int) {
  texts().push_back({x, y, text});
}
bool shown(const std::string& text) {
  for (const text_seen& t : texts())
    if (t.text == text) return true;
  return false;
}
const text_seen* shown_at(const std::string& text) {
  for (const text_seen& t : texts())
    if (t.text == text) return &t;
  return nullptr;
}

void no_swap() {}

plat_calendar_struct fixed_clock(bool) { return {2026, 2, 14, 7, 5, 0}; }

vec_rwy_struct runway(const char* num, float lat, float lon, float psi_true, float len) {
  vec_rwy_struct r{};
  std::strncpy(r.num_str, num, sizeof r.num_str);
  r.lat = lat, r.lon = lon, r.psi_true = psi_true, r.len = len;
  return r;
}

class WinMapGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ = std::make_unique<saved_struct>();
    saved_->msc = msc, saved_->stg = stg, saved_->zoom = zoom, saved_->con = con;
    saved_->env = env, saved_->net = net, saved_->veh = veh[0], saved_->flt = flt[0];
    saved_->ren = ren;
    saved_->ins = ins_state, saved_->reset = reset_to_acf;
    saved_->pat = std::make_unique<path_struct>(pat);
    saved_->stl = std::make_unique<stl_struct>(stl);
    saved_->lcl_max = apt_lcl_max;
    std::memcpy(saved_->lcl, apt_lcl_to_wrl, sizeof apt_lcl_to_wrl);
    std::memcpy(saved_->sky, skyc.raw_sky_256[0][8][32][8], 3);
    saved_apts_.swap(vec_apt);
    clear_acf(0);
    clear_flt(0);
    MACIBM_set_constants();
    std::memset(pat.snap, 0, sizeof pat.snap);
    net = inet_struct{};
    ins_state = ins_state_struct{};
    reset_to_acf = 0;
    apt_lcl_max = -1;
    env.planet = 0;
    env.lat_sou = 34.0f, env.lon_wes = -118.0f;
    env.reg_x1_mtr = env.reg_z1_mtr = -100000.0f;
    env.reg_x2_mtr = env.reg_z2_mtr = 100000.0f;
    con.planet_rad = 6378145.0f;
    stg.num_acf = 1;
    stg.cus_acf_to_place = 0;
    stg.cus_alt = 0.0f, stg.cus_psi = 90.0f, stg.cus_v = 50.0f, stg.cus_pwr = 0.5f;
    mnw.map_is_3d = 0;
    mnw.menu_up = -1;
    mnw.entry_field = -1;
    mnw.puff1 = 0;
    zoom.Pmap_zoom = 5.0f, zoom.Pmap_osx_mtr = zoom.Pmap_osz_mtr = 0.0f;
    for (int m = 0; m < 12; ++m) stl.text[TXT_TIM_MONTH_FIRST + m] = "Month" + std::to_string(m + 1);
    stl.text[TXT_TIM_MONTH_FIRST + 1] = "February";
    stl.text[TXT_MAP_OTHER_SLOT] = "aircraft %.0f";
    for (int k : {TXT_INS_PAUSE, TXT_INS_QUIT}) stl.text[k] = k == TXT_INS_PAUSE ? "pause" : "quit";

    old_actions_ = MAP_set_actions({&rec_start, &rec_place, &rec_menu, &rec_key, &rec_switch});
    old_backend_ = BTN_set_backend({nullptr, nullptr, &no_swap, &ZOOM_poke_zoom});
    OGL_set_string_observer(&see_string);
    PLAT_set_calendar(&fixed_clock);
    calls().clear();
    texts().clear();
    open(16);
  }
  void TearDown() override {
    PLAT_set_calendar(nullptr);
    OGL_set_string_observer(nullptr);
    BTN_set_backend(old_backend_);
    MAP_set_actions(old_actions_);
    STANDIN_reset();
    msc = saved_->msc, stg = saved_->stg, zoom = saved_->zoom, con = saved_->con;
    env = saved_->env, net = saved_->net, veh[0] = saved_->veh, flt[0] = saved_->flt;
    ren = saved_->ren;
    ins_state = saved_->ins, reset_to_acf = saved_->reset;
    pat = *saved_->pat;
    stl = *saved_->stl;
    apt_lcl_max = saved_->lcl_max;
    std::memcpy(apt_lcl_to_wrl, saved_->lcl, sizeof apt_lcl_to_wrl);
    std::memcpy(skyc.raw_sky_256[0][8][32][8], saved_->sky, 3);
    saved_apts_.swap(vec_apt);
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    gl_shell_test_class::TearDown();
  }

  static void open(int win) {
    mnw.top_win = win;
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.win_dx = WIN_DX, mnw.win_dy = WIN_DY;
  }
  // One frame with the pointer at (x, y), clicked or not.
  static void frame(float x, float y, bool click) {
    mnw.mx = x, mnw.my = y;
    mnw.mouse_clicked = click ? 1 : 0;
    texts().clear();
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    manage_map();
    mnw.mouse_clicked = 0;
  }

  // KSBD-like airport 0 in the region with three usable runways and a taxiway.
  static void reference_airport() {
    vec_apt_struct a;
    std::strncpy(a.apt_id, "KSBD", sizeof a.apt_id - 1);
    a.ele = 350.0f;
    a.in_reg = 1;
    a.rwy = {runway("06", 34.09f, -117.24f, 60, 3000), runway("xA1", 34.09f, -117.24f, 60, 500),
             runway("12", 34.10f, -117.25f, 120, 2000), runway("H1", 34.10f, -117.26f, 0, 60)};
    vec_apt.push_back(a);
    apt_lcl_to_wrl[0] = 0;
    apt_lcl_max = 0;
  }

 private:
  struct saved_struct {
    msc_struct msc;
    stg_struct stg;
    zoom_class zoom;
    con_struct con;
    env_struct env;
    inet_struct net;
    veh_struct veh;
    flt_struct flt;
    ren_struct ren;
    ins_state_struct ins;
    int reset;
    std::unique_ptr<path_struct> pat;
    std::unique_ptr<stl_struct> stl;
    int lcl_max;
    int lcl[300];
    unsigned char sky[3];
  };
  std::unique_ptr<saved_struct> saved_;
  std::vector<vec_apt_struct> saved_apts_;
  map_actions_struct old_actions_{};
  btn_backend_struct old_backend_{};
};

TEST_F(WinMapGl, ClickOnAnEdgePlacesAndOnePixelOutsideDoesNothing) {
  struct edge_case {
    int win;
    float x, y;
    bool places;
  };
  // Window 16's map: 15..905 across, 15..701 up; window 18's: 163..905, 265..701.
  const edge_case cases[] = {
      {16, 15, 300, true},   {16, 905, 300, true},  {16, 400, 15, true},   {16, 400, 701, true},
      {16, 14, 300, false},  {16, 906, 300, false}, {16, 400, 14, false},  {16, 400, 702, false},
      {18, 163, 500, true},  {18, 162, 500, false}, {18, 400, 265, true},  {18, 400, 264, false},
      {23, 15, 225, true},   {23, 15, 224, false},
  };
  for (const edge_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.win << " at " << c.x << "," << c.y);
    calls().clear();
    open(c.win);
    frame(c.x, c.y, true);
    EXPECT_EQ(calls_named("init_flt_0").size(), c.places ? 1u : 0u);
  }
}

TEST_F(WinMapGl, UserStartClosesWindows16And23OtherSlotsAndWindow18StayOpen) {
  stg.num_acf = 4;
  struct place_case {
    int win;
    int slot;
    bool closes;
  };
  const place_case cases[] = {{16, 0, true}, {23, 0, true}, {18, 0, false},
                              {16, 2, false}, {23, 3, false}, {18, 2, false}};
  for (const place_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.win << " slot " << c.slot);
    calls().clear();
    open(c.win);
    stg.cus_acf_to_place = c.slot;
    stg.cus_alt = 0.0f;  // over any ground: the start is at sea level
    frame(500, 400, true);
    EXPECT_EQ(mnw.top_win, c.closes ? 0 : c.win);
    if (c.closes) {
      ASSERT_EQ(calls_named("startwind").size(), 1u);
      EXPECT_EQ(calls_named("startwind")[0].text, "from map-click");
    }
    if (c.slot == 0) {
      ASSERT_EQ(calls_named("init_flt_0").size(), 1u);
      EXPECT_EQ(calls_named("init_flt_0")[0].args, (std::vector<double>{1200, 0}));
      EXPECT_TRUE(calls_named("init_flt_p").empty());
    } else {
      ASSERT_EQ(calls_named("init_flt_p").size(), 1u);
      const std::vector<double> a = calls_named("init_flt_p")[0].args;
      EXPECT_EQ(a[0], c.slot);
      EXPECT_EQ(a[1], 0.0);
      EXPECT_EQ(a[2], 90.0);
      EXPECT_EQ(a[3], 0.0);
      // Sea level at the clicked point: only the planet's curve below the local plane.
      double x, y, z;
      xdob_xyz_with_latlonel(&x, &y, &z, stg.cus_lat, stg.cus_lon, 0.0);
      EXPECT_NEAR(a[4], x, 1.0);
      EXPECT_NEAR(a[5], y, 1.0);
      EXPECT_LT(std::fabs(a[5]), 2000.0);
      EXPECT_NEAR(a[7], 50.0, 1e-3);
      EXPECT_EQ(a[8], 0.0);
      EXPECT_TRUE(calls_named("init_flt_0").empty());
    }
    // The clicked point lies inside the region around the map centre.
    EXPECT_NEAR(stg.cus_lat, 35.0f, 1.0f);
    EXPECT_NEAR(stg.cus_lon, -116.5f, 1.5f);
  }
}

TEST_F(WinMapGl, CentringOnceInWindow16AndFollowingInWindow18) {
  // The centring button sits at (win_dx - 60, base + 3).
  flt[0].dob_x = 1234.0, flt[0].dob_z = -567.0;
  open(16);
  frame(964, 18, true);
  EXPECT_FLOAT_EQ(zoom.Pmap_osx_mtr, 1234.0f);
  EXPECT_FLOAT_EQ(zoom.Pmap_osz_mtr, -567.0f);
  EXPECT_EQ(reset_to_acf, 0);
  flt[0].dob_x = 2000.0;
  frame(0, 0, false);
  EXPECT_FLOAT_EQ(zoom.Pmap_osx_mtr, 1234.0f) << "window 16 centres once";

  open(18);
  frame(964, 58, true);
  EXPECT_EQ(reset_to_acf, 1);
  flt[0].dob_x = 3000.0;
  frame(0, 0, false);
  EXPECT_FLOAT_EQ(zoom.Pmap_osx_mtr, 3000.0f) << "window 18 follows";
  frame(964, 58, true);
  EXPECT_EQ(reset_to_acf, 0) << "toggled off";
  frame(964, 58, true);
  EXPECT_EQ(reset_to_acf, 1);
  zoom.Pmap_zoom = 1.0f;
  frame(0, 0, false);
  EXPECT_EQ(reset_to_acf, 0) << "at zoom 1 the centring ends";
}

TEST_F(WinMapGl, AClickOnTheCentringButtonOverTheMapEdgeIsTheButtons) {
  // A centring label this long makes the button wider than the 118 pixels between its centre at
  // win_dx - 60 = 964 and the map's right edge at 905: in window 16, whose map reaches down to
  // y = 15, the button's left end (8 .. 28 high) lies over the map.
  stl.text[TXT_MAP_CENTRE] = "center the map on the aircraft you fly";
  flt[0].dob_x = 1234.0, flt[0].dob_z = -567.0;
  open(16);
  frame(903, 18, true);
  EXPECT_FLOAT_EQ(zoom.Pmap_osx_mtr, 1234.0f) << "the button did not take the click";
  EXPECT_TRUE(calls().empty()) << "the click also started the flight";
  EXPECT_EQ(mnw.top_win, 16);
  // Just above the button, where the map alone is, a click places.
  frame(903, 33, true);
  EXPECT_EQ(calls_named("init_flt_0").size(), 1u);
}

TEST_F(WinMapGl, PanAndZoomControl) {
  // Window 16's control at (966, 85); the region is 200 km deep.
  const float cx = 966, cy = 85;
  open(16);
  zoom.Pmap_zoom = 5.0f;
  frame(cx - 15, cy - 45, true);
  EXPECT_NEAR(zoom.Pmap_zoom, 5.0f / 1.1f, 1e-4f);
  frame(cx + 15, cy - 45, true);
  EXPECT_NEAR(zoom.Pmap_zoom, 5.0f, 1e-4f);
  struct pan_case {
    float dx, dy;
    float east, south;
  };
  // r pixels move the centre by r x 0.004 x 200000 / 5 = 160 r metres.
  const pan_case cases[] = {{0, 20, 0, -3200}, {20, 0, 3200, 0}, {0, -10, 0, 1600},
                            {-12, 16, -1920, -2560}};
  for (const pan_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    zoom.Pmap_osx_mtr = zoom.Pmap_osz_mtr = 0.0f;
    frame(cx + c.dx, cy + c.dy, true);
    EXPECT_NEAR(zoom.Pmap_osx_mtr, c.east, 1.0f);
    EXPECT_NEAR(zoom.Pmap_osz_mtr, c.south, 1.0f);
  }
}

TEST_F(WinMapGl, Window23ListsFrequenciesWithTheirNames) {
  vec_apt_struct a;
  std::strncpy(a.apt_id, "KSBD", sizeof a.apt_id - 1);
  a.int_AWOS = 12465, a.str_AWOS = "SBD ATIS";
  a.int_unicom = 0, a.str_unicom = "SBD UNICOM";
  a.int_tower = 12170, a.str_tower = "SBD TOWER";
  vec_apt.push_back(a);
  msc.plt_apt_wrl = 0;
  open(23);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  frame(0, 0, false);
  glFinish();
  // Rows at y2 - 10 k: AWOS the first, unicom the second, tower the fifth.
  const struct {
    const char* text;
    float y;
  } want[] = {{"SBD ATIS", 691}, {"SBD UNICOM", 681}, {"SBD TOWER", 651}};
  for (const auto& w : want) {
    SCOPED_TRACE(w.text);
    const text_seen* t = shown_at(w.text);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->x, 805.0f, 3.0f);
    EXPECT_NEAR(t->y, w.y, 3.0f);
  }
  // The number cells from x2 - 136 = 769 up to the name at x2 - 100: glyphs in the first row,
  // nothing in the second.
  auto glyph_pixels = [](int y) {
    std::vector<unsigned char> px(4 * 36 * 8);
    glReadPixels(769, y, 36, 8, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int differ = 0;
    for (size_t k = 4; k < px.size(); k += 4)
      differ += px[k] != px[0] || px[k + 1] != px[1] || px[k + 2] != px[2];
    return differ;
  };
  EXPECT_GT(glyph_pixels(691), 0);
  EXPECT_EQ(glyph_pixels(681), 0) << "a frequency of 0 shows no number";
  // A map airport past the list shows no box and reads nothing.
  msc.plt_apt_wrl = 7;
  frame(0, 0, false);
  EXPECT_FALSE(shown("SBD ATIS"));
}

TEST_F(WinMapGl, SlotLabelsNeverUseTheTextAsAFormat) {
  stg.num_acf = 4;
  stl.text[TXT_MAP_OTHER_SLOT] = "%s%n aircraft %.0f";
  stl.text[TXT_MAP_USER_SLOT] = "you";
  frame(0, 0, false);
  EXPECT_TRUE(shown("you"));
  // The label widget breaks a long label at its blank into two lines.
  EXPECT_TRUE(shown("%s%n"));
  EXPECT_TRUE(shown("aircraft 1"));
  EXPECT_TRUE(shown("aircraft 3"));
  EXPECT_FALSE(shown("aircraft 4"));
  // Without a conversion the number follows after a blank.
  stl.text[TXT_MAP_OTHER_SLOT] = "plane";
  frame(0, 0, false);
  EXPECT_TRUE(shown("plane 2") || (shown("plane") && shown("2")));
}

TEST_F(WinMapGl, In3DViewNothingOfTheStartFieldsIsDrawnOrHandled) {
  mnw.map_is_3d = 1;
  open(18);
  stl.text[TXT_MAP_USER_SLOT] = "you";
  frame(500, 500, true);
  EXPECT_TRUE(calls().empty());
  EXPECT_FALSE(shown("you"));
  EXPECT_FALSE(shown("TAKEOFF    FINAL APPROACH"));
}

TEST_F(WinMapGl, ThreeDViewShowsTheSkyColourBehindTheTerrain) {
  unsigned char* sky = skyc.raw_sky_256[0][8][32][8];
  sky[0] = 40, sky[1] = 120, sky[2] = 200;
  mnw.map_is_3d = 1;
  ren.current_alpha = 1.0f;
  ren.night_vision_on = 0;
  open(16);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  frame(0, 0, false);
  glFinish();
  unsigned char px[4] = {};
  // Nothing is loaded: the view rectangle (15..1009, 15..701) is sky.
  const int probes[2][2] = {{500, 400}, {990, 30}};
  for (const auto& p : probes) {
    SCOPED_TRACE(testing::Message() << p[0] << "," << p[1]);
    glReadPixels(p[0], p[1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_NEAR(px[0], 40, 3);
    EXPECT_NEAR(px[1], 120, 3);
    EXPECT_NEAR(px[2], 200, 3);
  }
}

TEST_F(WinMapGl, InstructorReferenceAirportRowsAndStarts) {
  reference_airport();
  open(18);
  std::strcpy(ins_state.ref_apt_str, "ksbd");
  ins_state.ref_apt_wrl = 99;  // an index past the list until the lookup
  frame(0, 0, false);
  EXPECT_STREQ(ins_state.ref_apt_str, "KSBD") << "shown in upper case at once";
  EXPECT_FALSE(shown("short")) << "looked up on the next one-second pulse";
  mnw.puff1 = 1;
  frame(0, 0, false);
  mnw.puff1 = 0;
  EXPECT_EQ(ins_state.ref_apt_wrl, 0);
  EXPECT_EQ(msc.plt_apt_wrl, 0) << "the reference airport becomes the profile's";

  // Six rows from y2 - 41 = 660 down, 25 apart; the taxiway has none. The helipad's start
  // buttons are too wide to share a row with "short": each has its own, its finals on the next.
  frame(0, 0, false);
  std::vector<float> short_rows;
  for (const text_seen& t : texts())
    if (t.text == "short") short_rows.push_back(t.y);
  ASSERT_EQ(short_rows.size(), 6u);
  const float apart[] = {25.0f, 25.0f, 25.0f, 50.0f, 50.0f};
  for (size_t k = 1; k < short_rows.size(); ++k)
    EXPECT_NEAR(short_rows[k - 1] - short_rows[k], apart[k - 1], 0.5f) << k;
  const text_seen* pad = shown_at("PAD H 1 to North");
  ASSERT_NE(pad, nullptr);
  EXPECT_NEAR(short_rows[4] + 25.0f, pad->y, 0.5f) << "its finals one row below it";

  // "short" on the second row of the first runway: final to its opposite end.
  msc.loc_apt_wrl = -1;
  frame(91, 635, true);
  ASSERT_EQ(calls_named("init_flt_0").size(), 1u);
  EXPECT_EQ(calls_named("init_flt_0")[0].args, (std::vector<double>{608, 602}));
  EXPECT_EQ(msc.loc_apt_wrl, 0);
  EXPECT_EQ(msc.lcl_rwy_ram, 0);
  EXPECT_EQ(msc.backwards, 1);
  EXPECT_EQ(mnw.top_win, 18);

  // "long" on the third row: runway 2 (the taxiway skipped), its own direction.
  calls().clear();
  frame(136, 610, true);
  ASSERT_EQ(calls_named("init_flt_0").size(), 1u);
  EXPECT_EQ(calls_named("init_flt_0")[0].args, (std::vector<double>{608, 603}));
  EXPECT_EQ(msc.lcl_rwy_ram, 2);
  EXPECT_EQ(msc.backwards, 0);

  // An identifier that matches none keeps the airport; out of the region: no rows.
  std::strcpy(ins_state.ref_apt_str, "QQQQ");
  mnw.puff1 = 1;
  frame(0, 0, false);
  mnw.puff1 = 0;
  EXPECT_EQ(ins_state.ref_apt_wrl, 0);
  vec_apt[0].in_reg = 0;
  msc.plt_apt_wrl = 5;
  frame(0, 0, false);
  EXPECT_TRUE(shown("TAKEOFF    FINAL APPROACH"));
  EXPECT_FALSE(shown("short"));
  EXPECT_EQ(msc.plt_apt_wrl, 5) << "the profile's airport is left alone";
}

TEST_F(WinMapGl, InstructorCommandsQuitSendsFirstAndPauseUsesTheKey) {
  open(18);
  mnw.key[0] = 'p';
  frame(79, 78, true);
  ASSERT_EQ(calls_named("key").size(), 1u);
  EXPECT_EQ(calls_named("key")[0].args, (std::vector<double>{2, 'p'}));

  calls().clear();
  {
    // "QUIT" with no payload to destination 17, and this simulator's quit.
    const udp_capture_class wire;
    ASSERT_TRUE(wire.ok());
    wire.aim(17);  // the partner's destination on
    frame(79, 38, true);
    const std::vector<udp_sent_struct> sent = wire.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].label, "QUIT");
    EXPECT_EQ(sent[0].len, 0);
    EXPECT_EQ(sent[0].slot, 17);
  }
  ASSERT_EQ(calls_named("menu").size(), 1u);
  EXPECT_EQ(calls_named("menu")[0].args[0], 308);

  struct cmd_case {
    float y;
    int menu;
  };
  const cmd_case cases[] = {{238, 900}, {218, 300}, {198, 303}, {178, 608}, {158, 903},
                            {138, 902}, {118, 905}, {98, 906},  {58, 1538}};
  for (const cmd_case& c : cases) {
    SCOPED_TRACE(c.menu);
    calls().clear();
    frame(79, c.y, true);
    ASSERT_EQ(calls_named("menu").size(), 1u);
    EXPECT_EQ(calls_named("menu")[0].args[0], c.menu);
  }
}

TEST_F(WinMapGl, InstructorClockShowsTheDayOfTheMonth) {
  open(18);
  frame(0, 0, false);
  const text_seen* date = shown_at("14 February 2026");
  const text_seen* time = shown_at("07:05 local");
  ASSERT_NE(date, nullptr);
  ASSERT_NE(time, nullptr);
  EXPECT_NEAR(date->x, 938.0f, 3.0f);
  EXPECT_NEAR(date->y, 30.0f, 3.0f);
  EXPECT_NEAR(time->x, 943.0f, 3.0f);
  EXPECT_NEAR(time->y, 10.0f, 3.0f);
}

TEST_F(WinMapGl, Window18ShowsItsTabsFieldsAndStation) {
  for (int k = 0; k < 5; ++k) stl.text[TXT_MAP_TAB_FIRST + k] = "tab" + std::to_string(k);
  stl.text[TXT_MAP_HEADING] = "hdg";
  stl.text[TXT_MAP_SPEED] = "kts";
  stl.text[TXT_MAP_POWER] = "pwr";
  stl.text[TXT_MAP_CENTRE] = "centre";
  stl.text[TXT_INS_DATA] = "data";
  open(18);
  frame(0, 0, false);
  for (const char* t : {"tab0", "tab4", "hdg", "kts", "pwr", "centre", "data", "quit", "pause",
                        "pilot", "instructor", "comment", "reference",
                        "TAKEOFF    FINAL APPROACH", "2-D", "3-D"})
    EXPECT_TRUE(shown(t)) << t;
  // The map rectangle and the profile band go to the zoom object for the map and the keys.
  EXPECT_EQ(zoom.Pmap_x1_pix, 163.0f);
  EXPECT_EQ(zoom.Pmap_y1_pix, 265.0f);
  EXPECT_EQ(zoom.Pmap_x2_pix, 905.0f);
  EXPECT_EQ(zoom.Pmap_y2_pix, 701.0f);
  EXPECT_EQ(zoom.Pmap_xc_pix, 534.0f);
  EXPECT_EQ(zoom.Pmap_yc_pix, 483.0f);
  EXPECT_EQ(zoom.Pmap_dx_pix, 742.0f);
  EXPECT_EQ(zoom.Pmap_dy_pix, 436.0f);
  // 500-ft height lines 22.9 pixels apart (0.15 pixels a metre) from the ground line at 55 up to
  // the band's top at 245: 500 .. 4000 ft.
  int agl = 0;
  for (const text_seen& t : texts())
    if (t.text == "AGL") {
      ++agl;
      EXPECT_LT(t.y, 245.0f);
      EXPECT_GT(t.y, 55.0f);
    }
  EXPECT_EQ(agl, 8);
}

// The three map windows with the generated English texts, the reference airport with its
// frequencies and every tab of the instructor station: no text leaves its window or the screen,
// overlaps another text or runs onto a control's face; a helipad's start buttons, wider than a
// runway's, among them.
TEST_F(WinMapGl, MapWindowsAreLegible) {
  ASSERT_TRUE(WINGL_read_english_texts());
  reference_airport();
  vec_apt[0].int_AWOS = 12465, vec_apt[0].str_AWOS = "SBD ATIS";
  vec_apt[0].int_tower = 12170, vec_apt[0].str_tower = "SBD TOWER";
  msc.plt_apt_wrl = 0;
  for (int win : {16, 18, 23}) {
    for (int tab = 0; tab < (win == 18 ? 5 : 1); ++tab) {
      SCOPED_TRACE("window " + std::to_string(win) + " tab " + std::to_string(tab));
      open(win);
      stg.mapW_tab = tab;
      legibility_probe::probe_class probe;
      // The profile's height scale writes each number and its unit "AGL" as one label, the unit
      // a unit or two after the number's last digit: overlaps only.
      probe.set_line_gap(0.0f);
      frame(-1000.0f, -1000.0f, false);
      EXPECT_FALSE(probe.texts().empty());
      const std::vector<legibility_probe::report_struct> r =
          probe.check(legibility_probe::probe_class::window_box());
      EXPECT_TRUE(r.empty()) << legibility_probe::describe(r);
    }
  }
}

TEST_F(WinMapGl, OperatorFieldsKeepTheirLengths) {
  const std::string saved(C_s_input);
  struct field_case {
    int field;
    std::string* text;
    size_t keeps;
  };
  const field_case cases[] = {{1, &ins_state.pilot, 50},
                              {2, &ins_state.instructor, 50},
                              {3, &ins_state.comment, 116}};
  open(18);
  for (const field_case& c : cases) {
    SCOPED_TRACE(c.field);
    mnw.entry_field = c.field;
    std::snprintf(C_s_input, sizeof C_s_input, "%s", std::string(140, 'x').c_str());
    frame(0, 0, false);
    EXPECT_EQ(*c.text, std::string(c.keeps, 'x'));
  }
  mnw.entry_field = -1;
  std::snprintf(C_s_input, sizeof C_s_input, "%s", saved.c_str());
}

TEST_F(WinMapGl, ProfileDrawsThePathInItsBand) {
  // A path flying east at 1000 m towards an aim point at the origin (no airport): eastbound, so
  // the aim point is at x2 - 15 = 890 and the samples 8000..4100 m before it lie 200..102 pixels
  // to its left, 150 pixels above the band's ground line at 55.
  open(18);
  msc.plt_apt_wrl = -1;
  flt[0].psi = 90.0f;
  ren.current_alpha = 1.0f;
  ren.night_vision_on = 0;
  auto draw_and_read = [] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frame(0, 0, false);
    glFinish();
    std::vector<unsigned char> px(4 * 60 * 12);
    glReadPixels(700, 199, 60, 12, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  const std::vector<unsigned char> without = draw_and_read();
  for (int i = 0; i < 40; ++i) {
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, -8000.0 + 100.0 * i, 1000.0, 0.0);
    pat.snap[i].lat_lon_ele[0] = lat, pat.snap[i].lat_lon_ele[1] = lon;
    pat.snap[i].lat_lon_ele[2] = 1000.0;
    pat.snap[i].byt_dat[0] = 1;
  }
  const std::vector<unsigned char> with = draw_and_read();
  // The line crosses the whole probe: every column of it changed somewhere.
  for (int x = 0; x < 60; ++x) {
    bool changed = false;
    for (int y = 0; y < 12; ++y) {
      const size_t k = (static_cast<size_t>(y) * 60 + x) * 4;
      changed = changed || with[k] != without[k] || with[k + 1] != without[k + 1] ||
                with[k + 2] != without[k + 2];
    }
    EXPECT_TRUE(changed) << "column " << 700 + x;
  }
}

TEST_F(WinMapGl, ProfileFollowsAMovedSampleAndAShiftedRegion) {
  // The same eastbound path as above, at 1000 m and then lowered to 600 m (150 and 90 pixels over
  // the ground line at 55), then with the region's corner 0.1 degree further east: the path lies
  // about 9.2 km further west of the aim point at the origin, some 230 pixels further left.
  open(18);
  msc.plt_apt_wrl = -1;
  flt[0].psi = 90.0f;
  ren.current_alpha = 1.0f;
  ren.night_vision_on = 0;
  struct probe_struct {
    int x, y;
  };
  auto read = [](probe_struct p, bool path_on) {
    for (int i = 0; i < 40; ++i) pat.snap[i].byt_dat[0] = path_on ? 1 : 0;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frame(0, 0, false);
    glFinish();
    std::vector<unsigned char> px(4 * 60 * 12);
    glReadPixels(p.x, p.y, 60, 12, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  // Columns of the 60 x 12 probe in which the path changed some pixel.
  auto crossed = [&](probe_struct p) {
    const std::vector<unsigned char> without = read(p, false), with = read(p, true);
    int columns = 0;
    for (int x = 0; x < 60; ++x) {
      bool changed = false;
      for (int y = 0; y < 12; ++y) {
        const size_t k = (static_cast<size_t>(y) * 60 + x) * 4;
        changed = changed || with[k] != without[k] || with[k + 1] != without[k + 1] ||
                  with[k + 2] != without[k + 2];
      }
      columns += changed ? 1 : 0;
    }
    return columns;
  };
  auto lay_path = [](double ele) {
    for (int i = 0; i < 40; ++i) {
      double lat, lon, e;
      xdob_latlonel_with_xyz(&lat, &lon, &e, -8000.0 + 100.0 * i, ele, 0.0);
      pat.snap[i].lat_lon_ele[0] = lat, pat.snap[i].lat_lon_ele[1] = lon;
      pat.snap[i].lat_lon_ele[2] = ele;
    }
  };
  const probe_struct high{700, 199}, low{700, 139}, low_west{470, 139};
  lay_path(1000.0);
  EXPECT_EQ(crossed(high), 60);
  EXPECT_EQ(crossed(low), 0);

  lay_path(600.0);
  EXPECT_EQ(crossed(high), 0) << "the path is drawn where the samples were";
  EXPECT_EQ(crossed(low), 60);

  env.lon_wes += 0.1f;
  EXPECT_EQ(crossed(low), 0) << "the path is drawn where the old region put it";
  EXPECT_EQ(crossed(low_west), 60);
}

TEST_F(WinMapGl, ProfileStripsJoinTheRingsEndsAndBreakAtGaps) {
  // The line pieces GL is given, read back in feedback mode. Recorded slots 5998, 5999, 0, 1, 2
  // (a recording that wrapped), a gap, then 10, 11, 12, laid 300 m apart eastbound at 1000 m
  // towards the aim point at the origin: the k-th of them is drawn at x = 890 - 0.025 (8000 -
  // 300 k) = 690 + 7.5 k, y = 55 + 0.15 x 1000 = 205.
  open(18);
  msc.plt_apt_wrl = -1;
  flt[0].psi = 90.0f;
  ren.current_alpha = 1.0f;
  ren.night_vision_on = 0;
  const int order[] = {5998, 5999, 0, 1, 2, 10, 11, 12};
  for (int k = 0; k < 8; ++k) {
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, -8000.0 + 300.0 * k, 1000.0, 0.0);
    snap_struct& sn = pat.snap[order[k]];
    sn.lat_lon_ele[0] = lat, sn.lat_lon_ele[1] = lon, sn.lat_lon_ele[2] = ele;
    sn.byt_dat[0] = 1;
  }
  float palette[2][4];  // colours 74 and 73
  OGL_setcolorINDEX(74, 1.0f);
  glGetFloatv(GL_CURRENT_COLOR, palette[0]);
  OGL_setcolorINDEX(73, 1.0f);
  glGetFloatv(GL_CURRENT_COLOR, palette[1]);

  std::vector<GLfloat> fb(1 << 21);
  glFeedbackBuffer(static_cast<GLsizei>(fb.size()), GL_3D_COLOR, fb.data());
  glRenderMode(GL_FEEDBACK);
  frame(0, 0, false);
  const GLint n = glRenderMode(GL_RENDER);
  ASSERT_GT(n, 0) << "the feedback buffer overflowed";

  struct vertex_struct {
    float x, y, rgba[4];
  };
  constexpr int VTX = 7;  // x, y, z and four colour values
  // The slot drawn at v, by its place; -1 for a point of none.
  auto slot_at = [&](const vertex_struct& v) {
    for (int k = 0; k < 8; ++k)
      if (std::fabs(v.x - (690.0f + 7.5f * k)) < 1.5f && std::fabs(v.y - 205.0f) < 1.5f)
        return order[k];
    return -1;
  };
  // Palette colour 74 or 73 of a vertex, else 0.
  auto colour_of = [&](const vertex_struct& v) {
    for (int c = 0; c < 2; ++c) {
      bool same = true;
      for (int j = 0; j < 4; ++j) same = same && std::fabs(v.rgba[j] - palette[c][j]) < 1e-3f;
      if (same) return c == 0 ? 74 : 73;
    }
    return 0;
  };
  std::set<std::pair<int, int>> pieces;
  for (GLint i = 0; i < n;) {
    const GLfloat token = fb[static_cast<size_t>(i++)];
    int vertices = 0;
    if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      vertices = 2;
    } else if (token == GL_POLYGON_TOKEN) {
      vertices = static_cast<int>(fb[static_cast<size_t>(i++)]);
    } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
               token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
      vertices = 1;
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      ++i;
      continue;
    } else {
      FAIL() << "unknown feedback token " << token << " at " << i - 1;
    }
    if (vertices == 2 && (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)) {
      vertex_struct v[2];
      for (int e = 0; e < 2; ++e) {
        const GLfloat* f = &fb[static_cast<size_t>(i + e * VTX)];
        v[e] = {f[0], f[1], {f[3], f[4], f[5], f[6]}};
      }
      const int a = slot_at(v[0]), b = slot_at(v[1]);
      if (a >= 0 && b >= 0 && colour_of(v[0]) && colour_of(v[1])) {
        SCOPED_TRACE(testing::Message() << "piece " << a << " - " << b);
        for (int e = 0; e < 2; ++e) {
          const int slot = e == 0 ? a : b;
          EXPECT_EQ(colour_of(v[e]), slot % 3 == 0 ? 74 : 73) << "slot " << slot;
        }
        pieces.insert({std::min(a, b), std::max(a, b)});
      }
    }
    i += vertices * VTX;
  }
  // Each run is drawn from its second slot on: the wrapped run 5998..2 from 5999, across the
  // ring's ends into 0; the run 10..12 from 11. Nothing crosses the gap from 2 to 10.
  const std::set<std::pair<int, int>> want = {{0, 5999}, {0, 1}, {1, 2}, {11, 12}};
  EXPECT_EQ(pieces, want);
}

}  // namespace win_map_gl_test
