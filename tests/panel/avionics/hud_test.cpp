// The head-up display: gates, placement and fold-down of the slots; the horizon element's symbol
// positions; the read-outs, deviation scales and annunciator; the approach hoops; and a sweep of
// hostile values over every element.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/wind.h"
#include "core/zoom.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/avionics/hud.h"
#include "panel/panel_loop.h"
#include "panel/panel_settings.h"
#include "shell/menu_commands.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kDeg = 0.017453292519943295f;
// At a 90-degree field of view with no margin, P(a) = 512 tan(a).
float proj(float a_deg) { return 512.0f * std::tan(a_deg * kDeg); }

class HudTest : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    saved_nav_ = new nav_struct(nav);
    saved_ren_ = new ren_struct(ren);
    saved_con_ = con;
    saved_wind_[0] = wind.final_dir_true;
    saved_wind_[1] = wind.final_spd_msc;
    saved_zoom_[0] = zoom.Pact_lookdown;
    saved_zoom_[1] = zoom.Pscroll_pix;
    saved_cus_[0] = cus_dat_1[480];
    saved_cus_[1] = cus_dat_2[480];
    saved_rat_ = HUD_deploy_ratio();
    saved_apt_ = vec_apt;
    saved_geo_ = vec_rwy_geo;
    saved_lcl_max_ = apt_lcl_max;
    std::copy(apt_lcl_to_wrl, apt_lcl_to_wrl + 300, saved_lcl_);
    nav = nav_struct{};
    con.degtorad = kDeg;
    con.radtodeg = 1.0f / kDeg;
    con.msctokts = 1.0f;
    con.nm_to_sm = 1.150779f;
    con.hg_tomil = 33.8639f;
    con.mtrstoft = 1.0f;
    con.nmtomtrs = 1852.0f;
    con.metric_press = 0;
    wind.final_dir_true = 0.0f;
    wind.final_spd_msc = 0.0f;
    zoom.Pact_lookdown = 0.0f;
    zoom.Pscroll_pix = 0.0f;
    cus_dat_1[480] = 0.0f;
    cus_dat_2[480] = 60.0f;
    ren.view_type_act = MENU_CMD_VIEW_HUD;
    ren.FOV = 90.0f;
    ren.hud_brt = 1.0f;
    ren.view_bmp_avail[8] = 0;
    mnw.x_off = 0.0f;
    mnw.xy_scale = 1.0f;
    mnw.y_res_now = 768;
    mnw.prd_FM = 0.02f;
    HUD_set_deploy_ratio(0.0f);
    PANEL_reset_settings();
    FM_reset_settings();
  }
  void TearDown() override {
    nav = *saved_nav_;
    delete saved_nav_;
    ren = *saved_ren_;
    delete saved_ren_;
    con = saved_con_;
    wind.final_dir_true = saved_wind_[0];
    wind.final_spd_msc = saved_wind_[1];
    zoom.Pact_lookdown = saved_zoom_[0];
    zoom.Pscroll_pix = saved_zoom_[1];
    cus_dat_1[480] = saved_cus_[0];
    cus_dat_2[480] = saved_cus_[1];
    HUD_set_deploy_ratio(saved_rat_);
    vec_apt = saved_apt_;
    vec_rwy_geo = saved_geo_;
    apt_lcl_max = saved_lcl_max_;
    std::copy(saved_lcl_, saved_lcl_ + 300, apt_lcl_to_wrl);
    PANEL_reset_settings();
    FM_reset_settings();
    set_cur_ins(-1);
    panel_draw_test::TearDown();
  }

  // Main bus and avionics on: battery switched on over one piston engine's battery.
  static void power(bool on) {
    veh[0].num_engines = 1;
    veh[0].engn[0].engn_type = 0;
    *FM_settings().battery = on ? 1 : 0;
    *FM_settings().avionics = on ? 1 : 0;
    flt[0].engn[0].bat_volt = on ? 1.0f : 0.0f;
  }
  static void hud_switch(int on) { *PANEL_settings().HUD_on = on; }

  // The HUD slots of the fixture aircraft over the generated art: the glass, the horizon and the
  // Mach read-out, with the HUD's centre at (512, 600) of the panel.
  void hud_aircraft() {
    PANELT_aircraft({{479, 512, 600}, {480, 512, 600}, {489, 400, 550}});
    PANELT_load_art(std::string(CORVESSA_TREE) + "/");
    // The loader measures slot positions from the panel image; put them back where they are meant.
    const float xy[3][2] = {{512, 600}, {512, 600}, {400, 550}};
    for (int n = 0; n < 3; ++n) {
      veh[0].ins_x[n] = xy[n][0];
      veh[0].ins_y[n] = xy[n][1];
    }
    veh[0].HUD_ctr_x = 512.0f;
    for (float& y : veh[0].HUD_ctr_y) y = 600.0f;
    veh[0].HUD_del_x = 100.0f;
    veh[0].HUD_del_y = 80.0f;
    veh[0].stall_warn_aoa = 12.0f;
  }

  // The current slot made by hand, for the elements drawn without the slot selection: 64 x 32
  // plates, 12-pixel pointers, a 128-pixel digit font (8-pixel cells).
  void element(int type, float size = 1.0f) {
    ins_index = 5;
    ins_type = type;
    ins_size = size;
    ins_copi01 = 0;
    ins_emer01 = 0;
    veh[0].ins_type[5] = type;
    mnw.win_x = 200.0f;
    mnw.win_y = 300.0f;
    layer(0, 64, 32, 64, 32);
    layer(1, 12, 12, 16, 16);
    layer(2, 64, 200, 64, 256);
    layer(3, 128, 48, 128, 64);
  }
  // The digit cells of slot 5 left to right: digits, '.', '-', ' ' for the blank cell.
  std::string cells() const {
    std::vector<panel_cell_struct> c = rec_.cells_of(5, 3);
    std::sort(c.begin(), c.end(),
              [](const panel_cell_struct& a, const panel_cell_struct& b) { return a.x < b.x; });
    std::string out;
    for (const panel_cell_struct& k : c) {
      const int g = k.cell;
      out += g >= 0 && g <= 9 ? static_cast<char>('0' + g)
             : g == 10      ? '.'
             : g == 12      ? '-'
             : g == 14      ? ' '
             : g == 15      ? '|'
                            : '?';
    }
    return out;
  }
  static bool all_finite(const panel_recorder_class& r) {
    for (const panel_prim_struct& p : r.prims())
      for (const panel_vertex_struct& v : p.v)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return true;
  }

  nav_struct* saved_nav_ = nullptr;
  ren_struct* saved_ren_ = nullptr;
  con_struct saved_con_;
  float saved_wind_[2] = {};
  float saved_zoom_[2] = {};
  float saved_cus_[2] = {};
  float saved_rat_ = 0.0f;
  std::vector<vec_apt_struct> saved_apt_;
  std::vector<vec_rwy_geo_struct> saved_geo_;
  int saved_lcl_max_ = -1;
  int saved_lcl_[300] = {};
};

// ---- gates, placement, fold-down ----------------------------------------------------------------

// The HUD-only view draws every element about the screen's centre, whatever the switch, the power
// and the glass say, and never the glass; each element leaves the no-instrument state behind (the
// glass leaves early, its slot still current).
TEST_F(HudTest, HudViewDrawsElementsCentredOnTheScreenAndNeverTheGlass) {
  hud_aircraft();
  power(false);
  hud_switch(0);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    ins_avio = 1;  // a stale flag from an earlier instrument must not matter
    HUD_reg_plot(n);
    if (n == 0) continue;
    EXPECT_EQ(ins_type, -1);
    EXPECT_EQ(ins_size, 1.0f);
    EXPECT_EQ(ins_avio, avio_working(0));
    EXPECT_EQ(ins_avio, 0);
  }
  EXPECT_TRUE(rec_.faults().empty());
  EXPECT_TRUE(rec_.quads_on(INS_layer_ref(0, 0)).empty()) << "the glass";
  // The HUD centre (512, 600) lands on the screen's (512, 384): the boresight of the horizon
  // there, the Mach plate 112 left and 50 below it.
  const std::vector<panel_frame_struct> sym = rec_.frames_of(1, 1);
  ASSERT_FALSE(sym.empty());
  EXPECT_EQ(sym[0].frame, 0);
  EXPECT_NEAR(sym[0].x, 512.0f, 0.01f);
  EXPECT_NEAR(sym[0].y, 384.0f, 0.01f);
  const std::vector<panel_frame_struct> plate = rec_.frames_of(2, 0);
  ASSERT_EQ(plate.size(), 1u);
  EXPECT_NEAR(plate[0].x, 400.0f, 0.51f);
  EXPECT_NEAR(plate[0].y, 334.0f, 0.51f);
}

// A slot whose own failure item is set keeps being drawn (the HUD tests no power flags), and a
// slot whose art is missing draws empty quads without an alert.
TEST_F(HudTest, FailedSlotsAndMissingArtStillDrawQuietly) {
  hud_aircraft();
  power(true);
  flt[0].fail_stat[26 + 2] = FLT_FAILED;
  HUD_reg_plot(2);
  EXPECT_EQ(rec_.frames_of(2, 0).size(), 1u);
  PANELT_aircraft({{489, 512, 600}, {479, 512, 600}});
  for (int s = 0; s < 2; ++s)
    for (int L = 0; L < 4; ++L) tman.unload_texture(INS_layer_ref(L, s));
  rec_.clear();
  EXPECT_FALSE(TEST_fatal_of([] {
                 HUD_reg_plot(0);
                 ren.view_type_act = MENU_CMD_VIEW_FORWARD;
                 HUD_reg_plot(1);
               }).has_value());
  EXPECT_TRUE(rec_.faults().empty());
  EXPECT_TRUE(all_finite(rec_));
}

// From the folded glass the forward view's glass grows down from its top edge with the whole image
// squeezed into it; the elements appear on the call that takes the ratio past 0.999 (342 calls at a
// 0.02 s period: ln 0.001 / ln 0.98 = 341.9) and vanish on the first call after switching off.
TEST_F(HudTest, ForwardViewFoldsTheGlassDownAndShowsElementsOnlyOnceItIsDown) {
  hud_aircraft();
  power(true);
  hud_switch(1);
  ren.view_type_act = MENU_CMD_VIEW_FORWARD;
  ASSERT_EQ(avio_working(0), 1);
  HUD_reg_plot(0);
  const float r1 = HUD_deploy_ratio();
  EXPECT_NEAR(r1, 0.02f, 1e-6f);
  const std::vector<panel_quad_struct> glass = rec_.quads_on(INS_layer_ref(0, 0));
  ASSERT_EQ(glass.size(), 1u);
  set_cur_ins(0);
  const float gw = tex_dx_vis[0], gh = tex_dy_vis[0];
  const float t = tex_dy_vis[0] / tex_dy_tot[0], s = tex_dx_vis[0] / tex_dx_tot[0];
  set_cur_ins(-1);
  ASSERT_GT(gh, 0.0f);
  const panel_quad_struct& q = glass[0];
  // Bottom left, top left, top right, bottom right.
  EXPECT_NEAR(q.v[0].x, 512.0f - gw / 2, 1e-3f);
  EXPECT_NEAR(q.v[1].y, 600.0f + gh / 2, 1e-3f);
  EXPECT_NEAR(q.v[0].y, 600.0f + (0.5f - r1) * gh, 1e-3f);
  EXPECT_NEAR(q.v[2].x, 512.0f + gw / 2, 1e-3f);
  EXPECT_EQ(q.v[0].t, 0.0f);
  EXPECT_NEAR(q.v[1].t, t, 1e-6f);
  EXPECT_NEAR(q.v[2].s, s, 1e-6f);

  // Count the calls from 0 on the horizon slot alone.
  HUD_set_deploy_ratio(0.0f);
  rec_.clear();
  int first_drawn = 0;
  for (int call = 1; call <= 400 && first_drawn == 0; ++call) {
    HUD_reg_plot(1);
    if (!rec_.frames_of(1, 1).empty()) first_drawn = call;
  }
  EXPECT_EQ(first_drawn, 342);
  EXPECT_GT(HUD_deploy_ratio(), 0.999f);
  hud_switch(0);
  rec_.clear();
  HUD_reg_plot(1);
  EXPECT_TRUE(rec_.frames_of(1, 1).empty());
  // Down but without avionics power: nothing either.
  HUD_set_deploy_ratio(1.0f);
  hud_switch(1);
  power(false);
  rec_.clear();
  HUD_reg_plot(1);
  EXPECT_TRUE(rec_.frames_of(1, 1).empty());
  // Another view: neither steps the ratio nor draws.
  ren.view_type_act = MENU_CMD_VIEW_FORWARD + 1;
  HUD_set_deploy_ratio(0.5f);
  rec_.clear();
  HUD_reg_plot(0);
  HUD_reg_plot(1);
  EXPECT_EQ(HUD_deploy_ratio(), 0.5f);
  EXPECT_TRUE(rec_.prims().empty());
}

// The fold-down step by hand: a tenth of the way at a 0.1 s period, both ways.
TEST(HudDeployTest, StepMovesTheFractionOfTheRemainingWay) {
  EXPECT_NEAR(HUD_deploy_step(0.0f, 0.1f, 1), 0.1f, 1e-6f);
  EXPECT_NEAR(HUD_deploy_step(0.5f, 0.1f, 1), 0.55f, 1e-6f);
  EXPECT_NEAR(HUD_deploy_step(0.5f, 0.1f, 0), 0.45f, 1e-6f);
}

// ---- the horizon element ------------------------------------------------------------------------

TEST_F(HudTest, HorizonSymbolsSitWhereTheAnglesProject) {
  element(480);
  con.degtorad = kDeg;
  ren.FOV = 90.0f;
  veh[0].stall_warn_aoa = 12.0f;
  // At rest: the limit marker stall_warn_aoa above the boresight whatever the angle of attack.
  flt[0].alpha = 7.0f;
  flt[0].AV_msc = 0.0f;
  hud_horizon_struct h = HUD_horizon_now();
  EXPECT_NEAR(h.yW, 0.0f, 1e-4f);
  EXPECT_NEAR(h.xS, 0.0f, 1e-3f);
  EXPECT_NEAR(h.yS, proj(12.0f), 1e-2f);
  EXPECT_NEAR(h.xF, 0.0f, 1e-4f);
  EXPECT_NEAR(h.yF, 0.0f, 1e-4f);
  // Both lateral and vertical velocity 0: the rearward marker too lies on the boresight.
  EXPECT_NEAR(h.xB, 0.0f, 1e-4f);
  EXPECT_NEAR(h.yB, 0.0f, 1e-4f);
  // Moving right (not backward): the rearward marker at -P(89), far off the glass.
  flt[0].vx_acf_axis = 3.0f;
  h = HUD_horizon_now();
  EXPECT_NEAR(h.xB, -proj(89.0f), 1.0f);
  // Full airspeed: the limit drops by the angle of attack.
  flt[0].AV_msc = 50.0f;
  h = HUD_horizon_now();
  EXPECT_NEAR(h.yS, proj(5.0f), 1e-2f);
  // A look-down of 10 degrees lowers the boresight by P(10).
  zoom.Pact_lookdown = 10.0f;
  EXPECT_NEAR(HUD_horizon_now().yW, -proj(10.0f), 1e-2f);
}

TEST_F(HudTest, DeviationBarsFollowTheHsiSource) {
  element(480);
  struct {
    const char* name;
    int sel, nav_type0, nav_type4;
    float hdef, vdef;
    bool loc, gs;
    float xL, yG;
  } cases[] = {
      {"GPS without a station", 2, 0, 0, 1.5f, 0.7f, true, false, 15.0f, -7.0f},
      {"NAV 1 on an ILS", 0, 4, 21, -1.0f, 0.5f, true, true, -10.0f, -5.0f},
      {"NAV 1 on a VOR", 0, 3, 21, 0.5f, 0.0f, true, false, 5.0f, 0.0f},
      {"NAV 1 tuned to nothing", 0, 0, 21, 0.5f, 0.0f, false, false, 5.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nav = nav_struct{};
    nav.HSIsel[0] = c.sel;
    nav.nav_type[0] = c.nav_type0;
    nav.nav_type[4] = c.nav_type4;
    const int e = c.sel == 2 ? 4 : 0;
    nav.hdef_dots[e][0] = c.hdef;
    nav.vdef_dots[e][0] = c.vdef;
    const hud_horizon_struct h = HUD_horizon_now();
    EXPECT_EQ(h.loc_bar, c.loc);
    EXPECT_EQ(h.gs_bar, c.gs);
    EXPECT_NEAR(h.xL, c.xL, 1e-4f);
    EXPECT_NEAR(h.yG, c.yG, 1e-4f);
  }
}

// The drawn horizon: rungs level at wings level and standing at 90 degrees of bank; the "36" label
// at north, none at 5 degrees; ins_size 1.5 scales projected offsets; the failure flag alone.
TEST_F(HudTest, HorizonDrawsLadderLabelsAndFlag) {
  hud_aircraft();
  power(false);
  flt[0].ind_the_deg[2] = 0.0f;
  flt[0].ind_psi_mag[2] = 0.0f;
  HUD_reg_plot(1);
  EXPECT_TRUE(rec_.faults().empty());
  const std::vector<panel_frame_struct> rungs = rec_.frames_of(1, 0);
  ASSERT_EQ(rungs.size(), 35u);
  for (const panel_frame_struct& r : rungs) EXPECT_NEAR(r.angle, 90.0f, 0.01f);
  // Rung 17 is the horizon (85 - 85 = 0): on the screen's centre line.
  EXPECT_NEAR(rungs[17].y, 384.0f, 0.01f);
  // The labels: the heading marks' cells along the horizon line. North's label "36" straddles the
  // centre; the 5-degree mark at P(5) has only its tick.
  std::vector<panel_cell_struct> cells = rec_.cells_of(1, 3);
  std::vector<int> near_north, near_five;
  for (const panel_cell_struct& c : cells) {
    if (std::fabs(c.x - (512.0f - 3.0f)) < 10.0f && c.cell <= 9) near_north.push_back(c.cell);
    if (std::fabs(c.x - (512.0f + proj(5.0f))) < 4.0f && c.cell <= 9) near_five.push_back(c.cell);
  }
  EXPECT_EQ(near_north, (std::vector<int>{3, 6}));
  EXPECT_TRUE(near_five.empty());
  int ticks = 0;
  for (const panel_cell_struct& c : cells) ticks += c.cell == 15 ? 1 : 0;
  EXPECT_EQ(ticks, 72);

  // Ninety degrees of bank stands the rungs.
  flt[0].ind_phi_deg[2] = 90.0f;
  rec_.clear();
  HUD_reg_plot(1);
  for (const panel_frame_struct& r : rec_.frames_of(1, 0)) EXPECT_NEAR(r.angle, 0.0f, 0.01f);
  flt[0].ind_phi_deg[2] = 0.0f;

  // Scale 1.5 with a look-down of 10: the boresight 1.5 P(10) below the centre.
  veh[0].ins_size[1] = 1.5f;
  zoom.Pact_lookdown = 10.0f;
  rec_.clear();
  HUD_reg_plot(1);
  const std::vector<panel_frame_struct> sym = rec_.frames_of(1, 1);
  ASSERT_FALSE(sym.empty());
  EXPECT_NEAR(sym[0].y, 384.0f - 1.5f * proj(10.0f), 0.01f);
  zoom.Pact_lookdown = 0.0f;
  veh[0].ins_size[1] = 1.0f;

  // The attitude failure: the flag alone, and no reset of the slot.
  flt[0].fail_stat[9] = FLT_FAILED;
  rec_.clear();
  HUD_reg_plot(1);
  const std::vector<panel_frame_struct> flag = rec_.frames_of(1, 1);
  ASSERT_EQ(flag.size(), 1u);
  EXPECT_EQ(flag[0].frame, 8);
  EXPECT_TRUE(rec_.frames_of(1, 0).empty());
  EXPECT_EQ(ins_type, 480);
}

TEST_F(HudTest, HeadingWrapAndProjectionStayFinite) {
  struct {
    float psi, now, d;
  } wraps[] = {{360, 0, 0}, {5, 0, 5}, {180, 0, 180}, {10, 350, 20}, {350, 10, -20},
               {5, 725, 0}, {5, -715, 0}};
  for (const auto& w : wraps) {
    SCOPED_TRACE(w.psi);
    SCOPED_TRACE(w.now);
    EXPECT_NEAR(HUD_heading_offset(w.psi, w.now), w.d, 1e-3f);
  }
  for (float now : {1e30f, -1e30f, kNaN, std::numeric_limits<float>::infinity()}) {
    const float d = HUD_heading_offset(5.0f, now);
    EXPECT_TRUE(!(d < -180.0f) && !(d > 180.0f));
    EXPECT_TRUE(std::isfinite(HUD_project(d, 0.0f, 90.0f)));
  }
  // 180 degrees away clamps to 89: 512 tan 89 = 29332.
  EXPECT_NEAR(HUD_project(180.0f, 0.0f, 90.0f), proj(89.0f), 0.5f);
  for (float fov : {0.0f, 180.0f, -5.0f, kNaN, 1e30f}) {
    SCOPED_TRACE(fov);
    EXPECT_TRUE(std::isfinite(HUD_project(30.0f, 0.0f, fov)));
  }
  // Half the field of view doubles the scale; a margin widens it.
  EXPECT_NEAR(HUD_project(10.0f, 0.0f, 45.0f), 2.0f * proj(10.0f), 1e-2f);
  EXPECT_NEAR(HUD_project(10.0f, 128.0f, 90.0f), 1.25f * proj(10.0f), 1e-2f);
}

// ---- read-outs and elements ---------------------------------------------------------------------

TEST_F(HudTest, ReadoutsShowTheirValues) {
  struct {
    const char* name;
    int type;
    std::function<void()> set;
    std::string shown;
    int plate_frame;
  } cases[] = {
      {"level flight", 492, [] { flt[0].ind_vvi_fpm[0] = 0.0f; }, "    ", 0},
      {"descent", 492, [] { flt[0].ind_vvi_fpm[0] = -700.0f; }, "- 700", 0},
      {"Mach 0.85", 489, [] { flt[0].Mach = 0.85f; }, "  .850", 0},
      {"Mach 0.05", 489, [] { flt[0].Mach = 0.05f; }, "  . 50", 0},
      {"calm", 493, [] { wind.final_spd_msc = 0.0f; }, "  ", 0},
      {"wind 120 kt", 493, [] { wind.final_spd_msc = 120.0f; }, "20", 0},
      {"wind 105 kt", 493, [] { wind.final_spd_msc = 105.0f; }, "05", 0},
      {"radio altitude 2499", 491, [] { flt[0].y_agl_mtr = 2499.0f; }, "2499", 0},
      {"radio altitude 2500", 491, [] { flt[0].y_agl_mtr = 2500.0f; }, "", 0},
      {"baro inches", 490, [] { nav.baro_setting_HG[0] = 29.92f; }, "2992", 0},
      {"baro millibars", 490,
       [] {
         nav.baro_setting_HG[0] = 29.92f;
         con.metric_press = 1;
       },
       "1013", 1},
      {"ground speed", 488,
       [] {
         flt[0].vx = 30.0f;
         flt[0].vz = 40.0f;
       },
       "  50", 0},
      {"minimums", 494, [] { nav.radalt_bug_ft = 200.0f; }, " 200", 0},
      {"wind of a plug-in", 493, [] { wind.final_spd_msc = kNaN; }, "", 0},
      {"huge vertical speed", 492, [] { flt[0].ind_vvi_fpm[0] = 1e30f; }, "9999", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_flt(0);
    nav = nav_struct{};
    con.metric_press = 0;
    wind.final_spd_msc = 0.0f;
    c.set();
    element(c.type);
    rec_.clear();
    HUD_plot_element();
    EXPECT_TRUE(rec_.faults().empty());
    EXPECT_EQ(cells(), c.shown);
    const std::vector<panel_frame_struct> plate = rec_.frames_of(5, 0);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].frame, c.plate_frame);
  }
}

// The minus stands one cell left of the first digit place; the point takes a cell of its own.
TEST_F(HudTest, ReadoutCellsLineUpFromTheAnchor) {
  element(492);
  flt[0].ind_vvi_fpm[0] = -700.0f;
  HUD_plot_element();
  std::vector<panel_cell_struct> c = rec_.cells_of(5, 3);
  std::sort(c.begin(), c.end(),
            [](const panel_cell_struct& a, const panel_cell_struct& b) { return a.x < b.x; });
  ASSERT_EQ(c.size(), 5u);
  // Anchor (-14, -1) from (200, 300): first place at x 186, the dash at 178; bottoms 6 below 299.
  EXPECT_FLOAT_EQ(c[0].x, 178.0f);
  EXPECT_FLOAT_EQ(c[1].x, 186.0f);
  EXPECT_FLOAT_EQ(c[4].x, 210.0f);
  EXPECT_FLOAT_EQ(c[1].y, 293.0f);
  // Place k from row k: 7 is in the hundreds, row 2.
  EXPECT_EQ(c[2].cell, 7);
  EXPECT_EQ(c[2].row, 2);
}

TEST_F(HudTest, WindArrowTurnsWithTheWindOnlyWhenFlying) {
  element(493);
  wind.final_dir_true = 90.0f;
  flt[0].psi = 30.0f;
  for (float av : {0.0f, 0.5f, 60.0f}) {
    SCOPED_TRACE(av);
    flt[0].AV_msc = av;
    rec_.clear();
    HUD_plot_element();
    const std::vector<panel_frame_struct> arrow = rec_.frames_of(5, 1);
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_NEAR(arrow[0].angle, 60.0f * std::min(av, 1.0f), 0.01f);
  }
}

TEST_F(HudTest, SourceAnnunciatorAndDeviationScales) {
  struct {
    int sel, t0, t1, frame;
    bool lateral, vertical;
  } cases[] = {
      {0, 3, 0, 0, true, false},  {1, 0, 3, 1, true, false}, {0, 4, 0, 2, true, true},
      {1, 0, 4, 3, true, true},   {2, 4, 4, 4, true, false}, {0, 0, 4, 0, false, false},
      {99, 4, 0, 2, true, true},  {-1, 3, 0, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sel * 100 + c.t0 * 10 + c.t1);
    nav = nav_struct{};
    nav.HSIsel[0] = c.sel;
    nav.nav_type[0] = c.t0;
    nav.nav_type[1] = c.t1;
    element(498);
    rec_.clear();
    HUD_plot_element();
    const std::vector<panel_frame_struct> ann = rec_.frames_of(5, 0);
    ASSERT_EQ(ann.size(), 1u);
    EXPECT_EQ(ann[0].frame, c.frame);
    for (int type : {485, 486}) {
      element(type);
      rec_.clear();
      HUD_plot_element();
      EXPECT_EQ(!rec_.frames_of(5, 0).empty(), type == 485 ? c.lateral : c.vertical) << type;
    }
  }
  // 2.5 dots put the pointer 0.52 of the scale's width out: 64 x 0.52 = 33.28.
  nav = nav_struct{};
  nav.nav_type[0] = 4;
  nav.hdef_dots[0][0] = 2.5f;
  element(485);
  rec_.clear();
  HUD_plot_element();
  const std::vector<panel_frame_struct> ptr = rec_.frames_of(5, 1);
  ASSERT_EQ(ptr.size(), 1u);
  EXPECT_NEAR(ptr[0].x, 200.0f + 33.28f, 1e-3f);
}

// A tape that reads miles per hour: the never-exceed mark's bottom edge sits at the centre when
// the aircraft flies at Vne, both in mph.
TEST_F(HudTest, MphTapeConvertsItsMarks) {
  const float saved_row[4] = {sma_tic_scroll[13], static_cast<float>(big_tic_scroll[13]),
                              static_cast<float>(num_mod_scroll[13]), scale_scroll[13]};
  sma_tic_scroll[13] = 10.0f;
  big_tic_scroll[13] = 20;
  num_mod_scroll[13] = 20;
  scale_scroll[13] = 2.0f;
  veh[0].asi_is_kts = 0;
  veh[0].Vne_kts = 150.0f;
  veh[0].Vso_kts = 50.0f;
  flt[0].ind_v_kts[0] = 150.0f;
  element(481);
  layer(1, 80, 8, 128, 8);  // five 16 x 8 marks
  HUD_plot_element();
  EXPECT_TRUE(rec_.faults().empty());
  bool found = false;
  for (const panel_frame_struct& f : rec_.frames_of(5, 1))
    if (f.frame == 3) {
      found = true;
      EXPECT_NEAR(f.y - 4.0f, 300.0f, 0.01f);
    }
  EXPECT_TRUE(found);
  sma_tic_scroll[13] = saved_row[0];
  big_tic_scroll[13] = static_cast<int>(saved_row[1]);
  num_mod_scroll[13] = static_cast<int>(saved_row[2]);
  scale_scroll[13] = saved_row[3];
}

// ---- hostile values -----------------------------------------------------------------------------

TEST_F(HudTest, HostileValuesDrawOnlyFiniteVertices) {
  std::vector<panelt_slot_struct> slots;
  for (int type = 479; type <= 498; ++type) slots.push_back({type, 512, 600});
  PANELT_aircraft(slots);
  PANELT_load_art(std::string(CORVESSA_TREE) + "/");
  veh[0].HUD_ctr_x = 512.0f;
  const float values[] = {kNaN, 1e30f, -1e30f, -1.0f, 99.0f};
  for (float v : values) {
    for (int view : {MENU_CMD_VIEW_HUD, MENU_CMD_VIEW_FORWARD}) {
      SCOPED_TRACE(v);
      SCOPED_TRACE(view);
      ren.view_type_act = view;
      HUD_set_deploy_ratio(1.0f);
      hud_switch(1);
      power(true);
      nav.HSIsel[0] = static_cast<int>(std::isfinite(v) ? std::fmax(-1e6f, std::fmin(v, 1e6f)) : 7);
      for (int e = 0; e < 6; ++e) {
        nav.hdef_dots[e][0] = nav.vdef_dots[e][0] = v;
        nav.nav_type[e] = 4;
      }
      nav.baro_setting_HG[0] = v;
      nav.radalt_bug_ft = v;
      wind.final_spd_msc = wind.final_dir_true = v;
      flt[0].y_agl_mtr = flt[0].Mach = v;
      flt[0].vx_acf_axis = flt[0].vy_acf_axis = flt[0].vz_acf_axis = v;
      flt[0].vx = flt[0].vz = flt[0].AV_msc = v;
      flt[0].ind_vvi_fpm[0] = flt[0].ind_v_kts[0] = flt[0].ind_h_ft[0] = v;
      flt[0].ind_slip_deg = flt[0].alpha = v;
      ren.FOV = v;
      rec_.clear();
      for (int n = 0; n < 20; ++n) HUD_reg_plot(n);
      EXPECT_TRUE(rec_.faults().empty());
      EXPECT_TRUE(all_finite(rec_));
    }
  }
}

// ---- approach hoops -----------------------------------------------------------------------------

class HudHoopsTest : public HudTest {
 protected:
  // One land airport with one runway from (0, 0, 0) east to (3000, 0, 0), 45 m wide, heading 90.
  void SetUp() override {
    HudTest::SetUp();
    one_runway();
  }
  static void one_runway() {
    vec_apt.assign(1, vec_apt_struct{});
    vec_apt[0].apt_type = 1;
    vec_rwy_struct r{};
    r.geo_ind = 0;
    r.psi_true = 90.0f;
    r.num_str[0] = '0';
    r.num_str[1] = '9';
    vec_apt[0].rwy.assign(1, r);
    vec_rwy_geo.assign(1, vec_rwy_geo_struct{});
    vec_rwy_geo[0].vec_rwy_pol = {piece(0.0f), piece(1500.0f), piece(3000.0f)};
    apt_lcl_max = 0;
    apt_lcl_to_wrl[0] = 0;
    ren.view_type_act = MENU_CMD_VIEW_HUD;
    ren.current_alpha = 1.0f;
    ren.hud_brt = 1.0f;
    camera(-5000.0f, 0.0f, 90.0f);
  }
  static vec_rwy_pol_struct piece(float x) {
    vec_rwy_pol_struct p{};
    p.xyz[0][0] = x;
    p.xyz[0][2] = -22.5f;
    p.xyz[1][0] = x;
    p.xyz[1][2] = 22.5f;
    return p;
  }
  static void camera(float x, float z, float psi) {
    ren.view_xyz[0] = x;
    ren.view_xyz[1] = 100.0f;
    ren.view_xyz[2] = z;
    ren.final_psi = psi;
  }
  // The recorded line vertices, in pairs.
  std::vector<panel_vertex_struct> lines() const {
    std::vector<panel_vertex_struct> out;
    for (const panel_prim_struct& p : rec_.prims())
      if (p.mode == PANEL_GL_LINES) out.insert(out.end(), p.v.begin(), p.v.end());
    return out;
  }
  int hoop_segments() const { return (static_cast<int>(lines().size()) - outline_vertices_) / 2; }
  void plot() {
    rec_.clear();
    HUD_HOOPS_plot();
    EXPECT_TRUE(rec_.faults().empty());
  }
  int outline_vertices_ = 8;
};

TEST_F(HudHoopsTest, RunwaysAndEndsAreChosenByBoxAndDistance) {
  struct {
    const char* name;
    std::function<void()> set;
    int vertices;  // outline 8, each hoop 6
  } cases[] = {
      {"both ends near", [] {}, 8 + 2 * 15 * 6},
      {"not a land airport", [] { vec_apt[0].apt_type = 16; }, 0},
      {"closed runway", [] { vec_apt[0].rwy[0].num_str[0] = 'x'; }, 0},
      {"no pavement", [] { vec_rwy_geo[0].vec_rwy_pol.clear(); }, 0},
      {"stale geometry index", [] { vec_apt[0].rwy[0].geo_ind = 7; }, 0},
      {"stale airport index", [] { apt_lcl_to_wrl[0] = 5; }, 0},
      {"no local airport", [] { apt_lcl_max = -1; }, 0},
      // Heading east pulls the box's west side in to the camera: only the second end's corner.
      {"second end's corner only", [] { camera(1000.0f, 0.0f, 90.0f); }, 8 + 2 * 15 * 6},
      {"both corners behind", [] { camera(3500.0f, 0.0f, 90.0f); }, 0},
      {"end exactly 12 nm", [] { camera(-22224.0f, 0.0f, 90.0f); }, 8},
      {"end 11.99 nm", [] { camera(-11.99f * 1852.0f, 0.0f, 90.0f); }, 8 + 15 * 6},
      {"one piece", [] { vec_rwy_geo[0].vec_rwy_pol.resize(1); }, 8 + 2 * 15 * 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    one_runway();
    c.set();
    plot();
    EXPECT_EQ(static_cast<int>(lines().size()), c.vertices);
    EXPECT_TRUE(all_finite(rec_));
  }
}

TEST(HudHoopsGeometryTest, OctantsAndHoopSizes) {
  struct {
    float psi;
    int octant;
  } oct[] = {{0, 1}, {44.9f, 1}, {45, 2}, {90, 3}, {180, 5}, {314.9f, 7}, {315, 8}, {359, 8},
             {-10, 1}};
  for (const auto& o : oct) {
    SCOPED_TRACE(o.psi);
    EXPECT_EQ(HUD_hoops_octant(o.psi), o.octant);
  }
  const float saved = con.nmtomtrs;
  con.nmtomtrs = 1852.0f;
  hud_hoop_struct h[HUD_HOOPS_PER_END + 1];
  ASSERT_EQ(HUD_hoops_of_end(h), 15);
  EXPECT_NEAR(h[0].d, 185.2f, 0.01f);
  EXPECT_NEAR(h[0].alpha, 0.9667f, 1e-3f);
  EXPECT_NEAR(h[2].d, 926.0f, 0.01f);  // 0.5 nm
  EXPECT_EQ(h[2].e, 10.0f);
  EXPECT_NEAR(h[3].e, 12.964f, 1e-3f);  // 0.7 nm: 1296.4 m
  EXPECT_NEAR(h[14].e, 53.708f, 1e-2f);  // 2.9 nm
  EXPECT_NEAR(h[14].alpha, 0.0333f, 1e-3f);
  float box[4];
  HUD_hoops_box(90.0f, 100.0f, 200.0f, box);  // octant 3: the west side at the camera
  EXPECT_EQ(box[0], 100.0f);
  EXPECT_NEAR(box[1], 100.0f + 44448.0f, 0.01f);
  EXPECT_NEAR(box[2], 200.0f - 44448.0f, 0.01f);
  EXPECT_NEAR(box[3], 200.0f + 44448.0f, 0.01f);
  con.nmtomtrs = saved;
}

// The 0.5-nm hoop of the first end, approached from the west: posts 20 m either side of the
// centreline, 20 m tall, its bottom 10 m under a centre 46.3 m above the threshold, 926 m west.
TEST_F(HudHoopsTest, HoopsStandOnTheExtendedCentreline) {
  plot();
  const std::vector<panel_vertex_struct> v = lines();
  ASSERT_EQ(v.size(), 8u + 2 * 15 * 6);
  // The first end's hoops follow the outline; hoop i's three segments are vertices 8 + 6i ...
  const panel_vertex_struct* h = &v[8 + 6 * 2];
  const float cx = -926.0f, cy = 0.05f * 926.0f;
  // Left post top to bottom, right post, bottom bar.
  EXPECT_NEAR(h[0].x, cx, 0.01f);
  EXPECT_NEAR(h[0].z, -20.0f, 0.01f);
  EXPECT_NEAR(h[0].y, cy + 10.0f, 0.01f);
  EXPECT_NEAR(h[1].y, cy - 10.0f, 0.01f);
  EXPECT_NEAR(h[2].z, 20.0f, 0.01f);
  EXPECT_NEAR(h[5].z, 20.0f, 0.01f);
  EXPECT_NEAR(h[4].y, cy - 10.0f, 0.01f);
  // Green at three quarters of the HUD brightness, opacity 1 - 0.5/3.
  EXPECT_NEAR(h[0].rgba[1], 0.75f, 1e-6f);
  EXPECT_NEAR(h[0].rgba[3], 1.0f - 0.5f / 3.0f, 1e-4f);
  // The second end's first hoop lies east of the far threshold.
  const panel_vertex_struct* far_end = &v[8 + 15 * 6];
  EXPECT_NEAR(far_end[0].x, 3000.0f + 185.2f, 0.01f);
  // The outline in full green.
  EXPECT_EQ(v[0].rgba[1], 1.0f);
}

TEST_F(HudHoopsTest, ForwardViewClipsToTheGlassAndNightVisionKeepsGreen) {
  veh[0].HUD_ctr_x = 512.0f;
  for (float& y : veh[0].HUD_ctr_y) y = 600.0f;
  veh[0].HUD_del_x = 100.0f;
  veh[0].HUD_del_y = 80.0f;
  ins_size = 1.0f;
  zoom.Pscroll_pix = 20.0f;
  ren.view_type_act = MENU_CMD_VIEW_FORWARD;
  plot();
  const std::vector<panel_call_struct> sc = rec_.calls_named("scissors");
  ASSERT_EQ(sc.size(), 1u);
  EXPECT_EQ(sc[0].args, (std::vector<float>{412.0f, 500.0f, 200.0f, 160.0f}));
  EXPECT_EQ(rec_.calls_named("scissors_end").size(), 1u);
  ren.view_type_act = MENU_CMD_VIEW_HUD;
  plot();
  EXPECT_TRUE(rec_.calls_named("scissors").empty());
  ren.night_vision_on = 1;
  ren.hud_brt = 1.0f;
  plot();
  for (const panel_vertex_struct& v : lines()) {
    EXPECT_EQ(v.rgba[0], 0.0f);
    EXPECT_EQ(v.rgba[2], 0.0f);
    EXPECT_LE(v.rgba[1], 1.0f);
  }
}

TEST_F(HudHoopsTest, HostileCameraDrawsFiniteLines) {
  for (float v : {kNaN, 1e30f, -1e30f}) {
    SCOPED_TRACE(v);
    camera(v, v, v);
    plot();
    EXPECT_TRUE(all_finite(rec_));
  }
}

}  // namespace
