// The legacy head-up symbology, the runway walk it shares, the highway display and the TV guide,
// read back from the recorder with runways made here.
#include "panel/legacy/old_hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/hud_runway_walk.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_hud_internal.h"
#include "panel/panel_gl.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"

void CON_set_units(con_struct& c);

namespace {

constexpr float kOhtX = 500.0f, kOhtY = 400.0f;

class OldHudTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  flt_struct saved_flt_ = flt[0];
  nav_struct saved_nav_ = nav;
  con_struct saved_con_ = con;
  ren_struct saved_ren_ = ren;
  std::vector<vec_apt_struct> saved_apt_ = vec_apt;
  std::vector<vec_rwy_geo_struct> saved_geo_ = vec_rwy_geo;
  std::vector<wpn_struct> saved_wpn_ = veh[0].wpn;
  int saved_apt_max_ = apt_lcl_max;
  int saved_bom_ = *FM_settings().bom_armed;
  int saved_hot_ = msc.show_hotspots;
  panel_recorder_class rec_;

  void SetUp() override {
    CON_set_units(con);
    std::fill(std::begin(flt[0].fail_stat), std::end(flt[0].fail_stat), 0);
    nav = nav_struct{};
    nav.map_range_sel = 2;
    vec_apt.clear();
    vec_rwy_geo.clear();
    apt_lcl_max = -1;
    ren.view_type_act = 1501;
    ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
    ren.final_psi = 0.0f;
    ren.hud_brt = 0.8f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    veh[0].wpn.assign(24, wpn_struct{});
    *FM_settings().bom_armed = 1;
    msc.show_hotspots = 0;
    OLD_hud_reset_statics();
    OLD_set_scene_camera(nullptr);
    use(227);
    PANELT_mouse(0, 0, 0, 0, 0);
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_record(false);
    OLD_set_scene_camera(nullptr);
    OLD_hud_reset_statics();
    flt[0] = saved_flt_;
    nav = saved_nav_;
    con = saved_con_;
    ren = saved_ren_;
    vec_apt = saved_apt_;
    vec_rwy_geo = saved_geo_;
    veh[0].wpn = saved_wpn_;
    apt_lcl_max = saved_apt_max_;
    *FM_settings().bom_armed = saved_bom_;
    msc.show_hotspots = saved_hot_;
    ins_type = -1;
    ins_size = 1.0f;
  }
  static void use(int type, float size = 1.0f) {
    ins_type = type;
    ins_size = size;
    ins_avio = ins_esys = 1;
    ins_copi01 = ins_emer01 = 0;
    mnw.win_x = kOhtX;
    mnw.win_y = kOhtY;
    mnw.menu_up = -1;
  }
  void hits(int index) {
    rec_.clear();
    STANDIN_record(false);
    STANDIN_record(true);
    OLD_update_HITS(index);
    EXPECT_TRUE(rec_.faults().empty()) << rec_.faults().front();
  }
  bool scissored_at(float x, float y) const {
    for (const panel_call_struct& c : rec_.calls_named("scissors"))
      if (c.args[0] == x && c.args[1] == y) return true;
    return false;
  }
  // A runway of one airport along z: end 0 at z0, the far end at z1, 40 m wide, heading psi.
  static void add_runway(float z0, float z1, float psi, int geo_ind = -2) {
    vec_rwy_geo_struct g;
    vec_rwy_pol_struct p0{}, p1{};
    p0.xyz[0][0] = -20;
    p0.xyz[0][2] = z0;
    p0.xyz[1][0] = 20;
    p0.xyz[1][2] = z0;
    p1.xyz[0][0] = -20;
    p1.xyz[0][2] = z1;
    p1.xyz[1][0] = 20;
    p1.xyz[1][2] = z1;
    g.vec_rwy_pol = {p0, p1};
    vec_rwy_geo.push_back(g);
    vec_apt_struct a;
    std::snprintf(a.apt_id, sizeof a.apt_id, "KTST");
    vec_rwy_struct r{};
    r.num_str[0] = '1';
    r.psi_true = psi;
    r.geo_ind = geo_ind == -2 ? static_cast<int>(vec_rwy_geo.size()) - 1 : geo_ind;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
    apt_lcl_to_wrl[++apt_lcl_max] = static_cast<int>(vec_apt.size()) - 1;
  }
  std::vector<panel_vertex_struct> line_vertices() const {
    std::vector<panel_vertex_struct> v;
    for (const panel_prim_struct& p : rec_.prims())
      if (p.mode == PANEL_GL_LINES) v.insert(v.end(), p.v.begin(), p.v.end());
    return v;
  }
  void cool() {
    rec_.clear();
    OLD_plot_cool_hud(1);
    EXPECT_TRUE(rec_.faults().empty()) << rec_.faults().front();
  }
};

TEST_F(OldHudTest, ViewBoxByOctant) {
  struct box_case {
    float psi;
    int octant;
    float x1, x2, z1, z2;
  };
  const box_case cases[] = {
      {0, 1, -100, 100, -100, 0},   {44.9f, 1, -100, 100, -100, 0}, {45, 2, 0, 100, -100, 100},
      {135, 4, -100, 100, 0, 100},  {270, 7, -100, 0, -100, 100},   {359, 8, -100, 100, -100, 0},
  };
  for (const box_case& c : cases) {
    SCOPED_TRACE(c.psi);
    EXPECT_EQ(HUD_view_octant(c.psi), c.octant);
    const hud_view_box_struct b = HUD_view_box(c.psi, 0, 0, 100);
    EXPECT_EQ(b.x1, c.x1);
    EXPECT_EQ(b.x2, c.x2);
    EXPECT_EQ(b.z1, c.z1);
    EXPECT_EQ(b.z2, c.z2);
  }
}

TEST_F(OldHudTest, RunwayOutlineAndHoops) {
  // Camera 5 km south of a 2 km runway heading north, looking north.
  add_runway(1000, -1000, 0);
  ren.view_xyz[2] = 5000;
  cool();
  const auto v = line_vertices();
  // Four outline lines, then 15 hoops of three lines at each end.
  ASSERT_EQ(v.size(), 8u + 2u * 15u * 6u);
  // End 0's hoops stand south of its threshold; a post's length is twice the half-size.
  struct hoop_case {
    int k;
    float half;
  };
  const float d29 = 2.9f * con.nmtomtrs;
  for (const hoop_case& h : {hoop_case{0, 10.0f}, hoop_case{2, 10.0f}, hoop_case{14, 0.01f * d29}}) {
    SCOPED_TRACE(h.k);
    const panel_vertex_struct& top = v[8 + 6 * h.k];
    const panel_vertex_struct& bottom = v[8 + 6 * h.k + 1];
    EXPECT_NEAR((top.y - bottom.y) * 0.5f, h.half, 0.01f);
  }
  EXPECT_NEAR(0.01f * d29, 53.7f, 0.05f);
  // Opacity: the outline at full, the first hoop about 0.983, the last about 0.517.
  const auto colours = rec_.calls_named("color_rgba");
  ASSERT_EQ(colours.size(), 1u + 30u);
  EXPECT_FLOAT_EQ(colours[0].args[3], 1.0f);
  EXPECT_NEAR(colours[1].args[3], 1.0f - 0.1f / 6.0f, 1e-4f);
  EXPECT_NEAR(colours[15].args[3], 1.0f - 2.9f / 6.0f, 1e-4f);
  EXPECT_FLOAT_EQ(colours[1].args[1], 0.6f);  // 0.75 of the brightness
  // Night vision limits the green only then.
  ren.hud_brt = 1.6f;
  cool();
  EXPECT_FLOAT_EQ(rec_.calls_named("color_rgba")[0].args[1], 1.6f);
  ren.night_vision_on = 1;
  cool();
  EXPECT_FLOAT_EQ(rec_.calls_named("color_rgba")[0].args[1], 1.0f);
}

TEST_F(OldHudTest, FarEndsHiddenRunwaysAndBadGeometry) {
  add_runway(1000, -1000, 0);
  // The far end (z -1000) just beyond 12 nm, the near end inside it.
  ren.view_xyz[2] = -1000.0f + 12.0f * con.nmtomtrs + 1.0f;
  cool();
  EXPECT_EQ(line_vertices().size(), 8u + 15u * 6u);
  // Both tested corners outside the box: nothing, even with the other two corners inside.
  vec_apt.clear();
  vec_rwy_geo.clear();
  apt_lcl_max = -1;
  add_runway(10, -500, 0);
  vec_rwy_geo[0].vec_rwy_pol[0].xyz[1][2] = -10;  // end 0's right corner inside
  vec_rwy_geo[0].vec_rwy_pol[1].xyz[1][2] = 500;  // far right corner outside
  ren.view_xyz[2] = 0;
  cool();
  EXPECT_TRUE(line_vertices().empty());
  // A geometry index beyond the list, a taxiway and an airport index beyond vec_apt: skipped.
  add_runway(-100, -900, 0, 99);
  add_runway(-100, -900, 0);
  vec_apt.back().rwy[0].num_str[0] = 'x';
  apt_lcl_to_wrl[++apt_lcl_max] = 12345;
  cool();
  EXPECT_TRUE(line_vertices().empty());
}

TEST_F(OldHudTest, CompactHudReadoutsAndItsFixedBox) {
  flt[0].ind_h_ft[0] = 12345.0f;
  flt[0].ind_v_kts[0] = 123.0f;
  for (float size : {1.0f, 2.0f}) {
    SCOPED_TRACE(size);
    use(227, size);
    rec_.clear();
    OLD_plot_nrml_hud(-113, -26, 114, 154, 1);
    // The inner clip stays 173 x 148 from (-86, -10) whatever the slot's scale.
    // (The tapes clip themselves first.)
    std::vector<panel_call_struct> sc;
    for (const panel_call_struct& c : rec_.calls_named("scissors"))
      if (c.args[2] == 173.0f) sc.push_back(c);
    ASSERT_EQ(sc.size(), 1u);
    EXPECT_FLOAT_EQ(sc[0].args[0], -86.0f);
    EXPECT_FLOAT_EQ(sc[0].args[1], -10.0f);
    EXPECT_FLOAT_EQ(sc[0].args[2], 173.0f);
    EXPECT_FLOAT_EQ(sc[0].args[3], 148.0f);
  }
  // The altitude readout: 12,345 ft in hundreds in four places, "0123", from (57, 61) at scale
  // 1: four glyphs of charset 109 whose cells are '0', '1', '2', '3'.
  use(227);
  rec_.clear();
  OLD_plot_nrml_hud(-113, -26, 114, 154, 1);
  const old_charset_struct& cs = OLD_CHARSETS[0];
  std::vector<std::pair<float, char>> alt;
  for (const panel_quad_struct& q : rec_.quads_on(OLD_REF_NEAREST)) {
    const float x = std::min({q.v[0].x, q.v[1].x, q.v[2].x, q.v[3].x}) - kOhtX;
    const float y = std::min({q.v[0].y, q.v[1].y, q.v[2].y, q.v[3].y}) - kOhtY;
    const float s = std::min({q.v[0].s, q.v[1].s, q.v[2].s, q.v[3].s}) * OLD_SHEET_PIX;
    if (std::fabs(y - 59.0f) > 0.6f || x < 56.0f || x > 80.0f) continue;
    const int cell = static_cast<int>(std::lround((s - cs.s_pix) / cs.ds_pix));
    alt.push_back({x, static_cast<char>('0' + cell - 1)});
  }
  std::sort(alt.begin(), alt.end());
  std::string shown;
  for (const auto& a : alt) shown += a.second;
  EXPECT_EQ(shown, "0123");
  // No slot power: nothing.
  ins_esys = 0;
  rec_.clear();
  OLD_plot_nrml_hud(-113, -26, 114, 154, 1);
  EXPECT_TRUE(rec_.prims().empty());
}

TEST_F(OldHudTest, HitsPagesButtonsAndBox) {
  for (float s : {1.0f, 2.0f}) {
    SCOPED_TRACE(s);
    OLD_hud_reset_statics();
    use(227, s);
    // Index 0 starts on the head-up page, index 1 on the map page.
    hits(0);
    EXPECT_TRUE(scissored_at(-86, -10));  // the head-up box, never scaled
    {
      // The head-up page draws the HSI beneath its box, 76 pixels (scaled) below the slot.
      const std::vector<panel_prim_struct> page = rec_.prims();
      rec_.clear();
      mnw.win_y = kOhtY - 76.0f * s;
      OLD_update_DG_HSI();
      mnw.win_y = kOhtY;
      EXPECT_TRUE(PANEL_drawn_within(page, rec_.prims()));
    }
    hits(1);
    EXPECT_TRUE(scissored_at(-111 * s, -118 * s));  // the map page
    EXPECT_FALSE(scissored_at(-86, -10));
    // Between the buttons: nothing changes; the HUD button's corner selects the head-up page.
    PANELT_mouse(kOhtX - 70 * s, kOhtY - 150 * s, 1, 1, 0);
    hits(1);
    EXPECT_TRUE(scissored_at(-111 * s, -118 * s));
    PANELT_mouse(kOhtX - 78 * s, kOhtY - 140 * s, 1, 1, 0);
    hits(1);
    EXPECT_TRUE(scissored_at(-86, -10));
    EXPECT_FALSE(scissored_at(-111 * s, -118 * s));
    PANELT_mouse(0, 0, 0, 0, 0);
  }
  // The first display failed or no power: blank, the buttons dead.
  use(227);
  flt[0].fail_stat[14] = FLT_FAILED;
  PANELT_mouse(kOhtX - 54, kOhtY - 150, 1, 1, 0);
  for (int index : {0, 1}) {
    hits(index);
    EXPECT_TRUE(rec_.prims().empty()) << index;
    EXPECT_TRUE(rec_.calls().empty()) << index;
  }
  flt[0].fail_stat[14] = 0;
  PANELT_mouse(0, 0, 0, 0, 0);
  hits(0);
  EXPECT_TRUE(scissored_at(-86, -10));
}

bool oht_camera_entered = false;
bool oht_fake_camera() {
  oht_camera_entered = true;
  PANEL_gl().viewport(3, 0, 0, 1, 1, 0, 0, 0, 0, 1, 40000, 1.0f);
  return true;
}
bool oht_no_camera() { return false; }

TEST_F(OldHudTest, HitsRunwayLinesOnlyUnderTheSceneCamera) {
  add_runway(1000, -1000, 0);
  ren.view_xyz[2] = 5000;
  // Without the scene camera the lines are left out, and the projection is not touched.
  for (OLD_scene_camera_fn cam : {static_cast<OLD_scene_camera_fn>(nullptr), &oht_no_camera}) {
    OLD_set_scene_camera(cam);
    hits(0);
    EXPECT_TRUE(line_vertices().empty());
    EXPECT_TRUE(rec_.calls_named("viewport").empty());
  }
  OLD_set_scene_camera(&oht_fake_camera);
  hits(0);
  EXPECT_TRUE(oht_camera_entered);
  EXPECT_EQ(line_vertices().size(), 8u + 2u * 15u * 6u);
  // Clipped to the head-up box, and the panel's 2-D projection put back after.
  const auto vp = rec_.calls_named("viewport");
  ASSERT_EQ(vp.size(), 2u);
  EXPECT_EQ(vp[1].args[0], 2.0f);
  EXPECT_TRUE(scissored_at(-113, -26));
}

TEST_F(OldHudTest, TvGuideSteersTheChosenBomb) {
  use(229);
  auto& w = veh[0].wpn;
  w[3].type = 14;
  w[7].type = 14;
  w[5].type = 21;
  w[5].free_flyer = 1;
  w[5].action_mode = 1;
  struct drag_case {
    const char* name;
    float dx, dy;
    int dragging;
    bool written;
    float rudd, elev;
  };
  const drag_case cases[] = {
      {"4.5 right, 9 above", 4.5f, 9, 1, true, 0.5f, -1.0f},
      {"12 right: limited", 12, 0, 1, true, 1.0f, 0.0f},
      {"box edge", -15, -15, 1, true, -1.0f, 1.0f},
      {"16 right: outside", 16, 0, 1, false, 0, 0},
      {"not dragging", 4.5f, 0, 0, false, 0, 0},
  };
  for (const drag_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (wpn_struct& x : w) x.rudd_rat = x.elev_rat = 7.0f;
    PANELT_mouse(kOhtX + c.dx, kOhtY - 62 + c.dy, 0, c.dragging, 0);
    mnw.menu_up = 1;  // the drag takes no notice of menus
    hits(0);
    EXPECT_TRUE(rec_.prims().empty());
    EXPECT_EQ(w[5].rudd_rat, c.written ? c.rudd : 7.0f);
    EXPECT_EQ(w[5].elev_rat, c.written ? c.elev : 7.0f);
    EXPECT_EQ(w[7].rudd_rat, 7.0f);
  }
  struct choice_case {
    const char* name;
    int slot5_action;
    int expect;
  };
  // Without an active released bomb the highest carried one; a free flyer in another state is
  // passed over by both passes.
  const choice_case choices[] = {{"released, active", 1, 5}, {"gone", 2, 7}, {"carried", 0, 7}};
  for (const choice_case& c : choices) {
    SCOPED_TRACE(c.name);
    w[5].action_mode = c.slot5_action;
    w[5].free_flyer = 1;
    for (wpn_struct& x : w) x.rudd_rat = 7.0f;
    PANELT_mouse(kOhtX + 4.5f, kOhtY - 62, 0, 1, 0);
    hits(0);
    for (int i : {3, 5, 7}) EXPECT_EQ(w[static_cast<size_t>(i)].rudd_rat, i == c.expect ? 0.5f : 7.0f) << i;
  }
  // Bombs unarmed, or the first display failed: no steering.
  for (int gate = 0; gate < 2; ++gate) {
    SCOPED_TRACE(gate);
    *FM_settings().bom_armed = gate == 0 ? 0 : 1;
    flt[0].fail_stat[14] = gate == 1 ? FLT_FAILED : 0;
    w[7].rudd_rat = 7.0f;
    hits(0);
    EXPECT_EQ(w[7].rudd_rat, 7.0f);
  }
}

}  // namespace
