// The moving maps and their layer selector: the map frame per type, the placing and labelling of
// symbols, what a map draws over a small region made here, the traffic levels and alert, the
// weather image, the rose, needles and readouts, and values a plug-in may write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/atmosphere_struct.h"
#include "core/clou_field.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/tex_refs.h"
#include "panel/art_contract.h"
#include "panel/avionics/efis_map.h"
#include "panel/panel_loop.h"
#include "render/render_hooks.h"
#include "scenery/draw/draw_settings.h"
#include "tests/panel/panel_draw_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/sound_recorder.h"
#include "tools/datagen/ins_spec_table.h"

namespace {

constexpr int kEmSlot = 5;
constexpr float kEmWinX = 400.0f, kEmWinY = 300.0f;
constexpr float kEmNm = 1852.0f;
constexpr float kEmDegM = 111120.0f;  // metres per degree of latitude in the fixture
// The fixture region's projection reference: the south-west corner plus the header offsets.
constexpr float kEmLatSou = 34.0f, kEmLonWes = -118.0f;
constexpr float kEmLatRef = kEmLatSou + 1.0f, kEmLonRef = kEmLonWes + 1.5f;
// A panel map's arc-mode rose centre as its generated specification file holds it, and its
// background's half height (its box about the rose's origin).
float em_rose(int type) { return DATAGEN_map_arc_rose_y(type); }
float em_half(int type) { return static_cast<float>(INS_art(type).layer[0].height) / 2.0f; }
const float kEmNaN = std::numeric_limits<float>::quiet_NaN();

int em_planes_answer = 10;
int em_map_planes(int) { return em_planes_answer; }

class EfisMapTest : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    saved_nav_ = new nav_struct(nav);
    saved_con_ = con;
    saved_env_ = env;
    for (int p = 0; p < ACF_SLOTS; ++p) saved_flt_.push_back(new flt_struct(flt[p]));
    saved_apt_ = vec_apt;
    saved_navs_ = vec_nav;
    saved_fix_ = vec_fix;
    saved_lists_[0] = apt_lcl_max;
    saved_lists_[1] = ndb_lcl_max;
    saved_lists_[2] = vor_lcl_max;
    saved_lists_[3] = fix_lcl_max;
    saved_alert_ = o_tcas_alert;
    saved_clou_[0] = clou.cld_buc00_origin_x;
    saved_clou_[1] = clou.cld_buc00_origin_z;
    saved_clou_[2] = clou.all_bucs_dx;
    saved_clou_[3] = clou.all_bucs_dz;
    saved_3dc_ = is_3dc;
    for (int t = 219; t <= 226; ++t) {
      saved_cus_[t - 219][0] = cus_dat_1[t];
      saved_cus_[t - 219][1] = cus_dat_2[t];
      saved_cus_[t - 219][2] = cus_dat_3[t];
      saved_cus_[t - 219][3] = cus_dat_4[t];
    }

    nav = nav_struct{};
    con.nmtomtrs = kEmNm;
    con.mtrstonm = 1.0f / kEmNm;
    con.mtrstoft = 3.2808399f;
    con.msctokts = 1.943844f;
    con.degtorad = 3.14159265f / 180.0f;
    con.radtodeg = 180.0f / 3.14159265f;
    con.planet_deg_mtrs = kEmDegM;
    con.planet_rad = kEmDegM * 180.0f / 3.14159265f;  // the same sphere as the flat projection
    env.planet = 0;
    env.lat_sou = kEmLatSou;
    env.lon_wes = kEmLonWes;
    env.mag_var = 0.0f;
    for (int p = 0; p < ACF_SLOTS; ++p) clear_flt(p);
    flt[0].dob_lat = kEmLatRef;
    flt[0].dob_lon = kEmLonRef;
    vec_apt.clear();
    vec_nav.clear();
    vec_fix.clear();
    apt_lcl_max = ndb_lcl_max = vor_lcl_max = fix_lcl_max = -1;
    o_tcas_alert = 0;
    is_3dc = 0;
    nav.map_mode = 0;
    nav.map_range_sel = 0;
    nav.arg_mode = 8;
    nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
    for (int t = 219; t <= 224; ++t) {
      cus_dat_1[t] = 0.0f;
      cus_dat_2[t] = em_rose(t);
      cus_dat_3[t] = 0.0f;
      cus_dat_4[t] = 0.0f;
    }
    clou.cld_buc00_origin_x = -1000.0f;
    clou.cld_buc00_origin_z = 2000.0f;
    clou.all_bucs_dx = 4000.0f;
    clou.all_bucs_dz = 4000.0f;
    mnw.menu_up = -1;
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = -1000.0f;
    msc.show_hotspots = 0;

    draw_settings_struct ds{};
    ds.num_acf = &num_acf_;
    ds.draw_boats = &draw_boats_;
    DRAW_bind_settings(ds);
    render_hooks_struct h;
    h.planes_to_handle = em_map_planes;
    RENDER_set_hooks(h);
    em_planes_answer = 10;
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_record(false);
    RENDER_reset_hooks();
    DRAW_reset_settings();
    nav = *saved_nav_;
    delete saved_nav_;
    con = saved_con_;
    env = saved_env_;
    for (int p = 0; p < ACF_SLOTS; ++p) {
      flt[p] = *saved_flt_[p];
      delete saved_flt_[p];
    }
    vec_apt = saved_apt_;
    vec_nav = saved_navs_;
    vec_fix = saved_fix_;
    apt_lcl_max = saved_lists_[0];
    ndb_lcl_max = saved_lists_[1];
    vor_lcl_max = saved_lists_[2];
    fix_lcl_max = saved_lists_[3];
    o_tcas_alert = saved_alert_;
    clou.cld_buc00_origin_x = saved_clou_[0];
    clou.cld_buc00_origin_z = saved_clou_[1];
    clou.all_bucs_dx = saved_clou_[2];
    clou.all_bucs_dz = saved_clou_[3];
    is_3dc = saved_3dc_;
    for (int t = 219; t <= 226; ++t) {
      cus_dat_1[t] = saved_cus_[t - 219][0];
      cus_dat_2[t] = saved_cus_[t - 219][1];
      cus_dat_3[t] = saved_cus_[t - 219][2];
      cus_dat_4[t] = saved_cus_[t - 219][3];
    }
    ins_avio = 0;
    ins_copi01 = 0;
    panel_draw_test::TearDown();
  }

  // The current slot is map type `type`, powered, with the art sizes of its art row: the
  // panel maps' three 256-pixel backgrounds, two roses, the 512 x 512 sheet and the heading box.
  void use(int type, float size = 1.0f) {
    ins_index = kEmSlot;
    ins_type = type;
    ins_size = size;
    ins_avio = 1;
    ins_copi01 = 0;
    mnw.win_x = kEmWinX;
    mnw.win_y = kEmWinY;
    veh[0].ins_type[kEmSlot] = type;
    const ins_art_struct& a = INS_art(type);
    for (int L = 0; L < 4; ++L) {
      const ins_layer_art_struct& l = a.layer[L];
      float dx = static_cast<float>(l.width > 0 ? l.width : a.base_dx * std::max(1, l.frames));
      float dy = static_cast<float>(l.height > 0 ? l.height : a.base_dy);
      if (l.kind == ART_DIGIT_FONT) dx = 128.0f, dy = 36.0f;
      if (l.kind == ART_NONE) dx = dy = 0.0f;
      layer(L, dx, dy, dx, dy);
    }
    if (type == 234) layer(0, 256.0f, 256.0f, 256.0f, 256.0f);
  }
  void frame() {
    rec_.clear();
    update_EFIS_map();
  }
  // Turning recording on again forgets what was noted.
  static void restart_record() {
    STANDIN_record(false);
    STANDIN_record(true);
  }

  // An object dx metres east and dz metres south of the aircraft (at the projection reference).
  static float lat_at(float dz) { return kEmLatRef - dz / kEmDegM; }
  static float lon_at(float dx, float dz) {
    return kEmLonRef + dx / (kEmDegM * std::cos(lat_at(dz) * 3.14159265f / 180.0f));
  }
  int add_airport(const char* id, float dx, float dz, int apt_type = 1) {
    vec_apt_struct a;
    a.apt_type = static_cast<unsigned char>(apt_type);
    std::strncpy(a.apt_id, id, APT_ID_CHARS);
    vec_rwy_struct r{};
    r.lat = lat_at(dz);
    r.lon = lon_at(dx, dz);
    a.rwy.push_back(r);
    vec_apt.push_back(a);
    return static_cast<int>(vec_apt.size()) - 1;
  }
  int add_navaid(int kind, const char* id, float dx, float dz) {
    vec_nav_struct n;
    n.type = kind;
    n.lat = lat_at(dz);
    n.lon = lon_at(dx, dz);
    std::strncpy(n.nav_id, id, NAV_ID_CHARS - 1);
    vec_nav.push_back(n);
    return static_cast<int>(vec_nav.size()) - 1;
  }
  int add_fix(const char* name, float dx, float dz) {
    vec_fix_struct f{};
    f.lat = lat_at(dz);
    f.lon = lon_at(dx, dz);
    std::strncpy(f.fix_name, name, FIX_NAME_CHARS - 1);
    vec_fix.push_back(f);
    return static_cast<int>(vec_fix.size()) - 1;
  }
  static void list(int* lcl, int* max, std::vector<int> w) {
    for (size_t k = 0; k < w.size(); ++k) lcl[k] = w[k];
    *max = static_cast<int>(w.size()) - 1;
  }

  // The symbol quads (16 x 16 on the sheet's cell area) drawn from the symbol sheet.
  struct sym_struct {
    int cell_i, cell_j;
    float x, y;  // centre, screen pixels
    const panel_prim_struct* prim;
  };
  std::vector<sym_struct> symbols() const {
    std::vector<sym_struct> out;
    for (const panel_quad_struct& q : rec_.quads_on(INS_layer_ref(2, kEmSlot))) {
      const float s = std::fmin(q.v[0].s, q.v[2].s) * 512.0f;
      const float t = std::fmin(q.v[0].t, q.v[2].t) * 512.0f;
      const float ds = std::fabs(q.v[2].s - q.v[0].s) * 512.0f;
      if (std::fabs(ds - 16.0f) > 0.01f || s < 391.0f || t < 143.0f) continue;
      out.push_back({static_cast<int>(std::lround((s - 392.0f) / 16.0f)),
                     static_cast<int>(std::lround((t - 144.0f) / 16.0f)),
                     (q.v[0].x + q.v[2].x) * 0.5f, (q.v[0].y + q.v[2].y) * 0.5f, q.prim});
    }
    return out;
  }
  int count_cell(int i, int j) const {
    int n = 0;
    for (const sym_struct& s : symbols()) n += s.cell_i == i && s.cell_j == j;
    return n;
  }
  // The needle frames cut from the sheet (quads spanning its full height): frame and angle.
  std::vector<panel_frame_struct> needles() const {
    std::vector<panel_frame_struct> out;
    for (const panel_quad_struct& q : rec_.quads_on(INS_layer_ref(2, kEmSlot))) {
      float s_lo = 9, s_hi = -9, t_lo = 9, t_hi = -9;
      for (const panel_vertex_struct& v : q.v) {
        s_lo = std::fmin(s_lo, v.s), s_hi = std::fmax(s_hi, v.s);
        t_lo = std::fmin(t_lo, v.t), t_hi = std::fmax(t_hi, v.t);
      }
      if (t_hi - t_lo < 0.9f) continue;
      const float ex = q.v[3].x - q.v[0].x, ey = q.v[3].y - q.v[0].y;
      out.push_back({static_cast<int>(std::lround(s_lo * 36.0f)),
                     (q.v[0].x + q.v[2].x) * 0.5f, (q.v[0].y + q.v[2].y) * 0.5f,
                     static_cast<float>(-std::atan2(ey, ex) * 180.0 / 3.14159265358979)});
    }
    return out;
  }
  const panel_frame_struct* needle(int f) const {
    static std::vector<panel_frame_struct> keep;
    keep = needles();
    for (const panel_frame_struct& n : keep)
      if (n.frame == f) return &n;
    return nullptr;
  }
  std::vector<panel_call_struct> lines() const { return rec_.calls_named("line"); }

  int num_acf_ = 1;
  int draw_boats_ = 0;
  nav_struct* saved_nav_ = nullptr;
  con_struct saved_con_;
  env_struct saved_env_;
  std::vector<flt_struct*> saved_flt_;
  std::vector<vec_apt_struct> saved_apt_;
  std::vector<vec_nav_struct> saved_navs_;
  std::vector<vec_fix_struct> saved_fix_;
  int saved_lists_[4] = {};
  int saved_alert_ = 0;
  float saved_clou_[4] = {};
  int saved_3dc_ = 0;
  float saved_cus_[8][4] = {};
};

// ---- the frame --------------------------------------------------------------------------------

TEST_F(EfisMapTest, RangeFollowsTheSelectorOnlyOnThePanelMaps) {
  struct range_case {
    int type, sel;
    float nm;
  };
  const range_case cases[] = {{219, 0, 10}, {220, 1, 20}, {221, 2, 40}, {222, 3, 80},
                              {223, 4, 160}, {224, 5, 320}, {222, 6, 640}, {222, 7, 10},
                              {222, -1, 10}, {222, 1600, 10}, {225, 3, 10}, {226, 0, 40},
                              {226, 6, 40}, {234, 0, 40}, {234, 5, 40}};
  for (const range_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " selector " + std::to_string(c.sel));
    use(c.type);
    nav.map_range_sel = c.sel;
    nav.map_mode = 4;
    const efis_map_frame_struct f = EFIS_map_frame(c.type);
    EXPECT_FLOAT_EQ(f.map_range, c.nm);
    // The scale puts the range at the box's top edge.
    EXPECT_NEAR(f.pix_per_meter * c.nm * kEmNm, f.sity2, 1e-3f);
  }
}

TEST_F(EfisMapTest, FrameOfEachTypeAndMode) {
  struct frame_case {
    int type, mode, hsi, arg;
    int lcl_mode, is_hsi;
    float x_rose, y_rose;
    int back, rose;
    float sity2;  // box top above the rose centre, ins_size 1
  };
  const frame_case cases[] = {
      // The panel maps: an arc about the low rose centre in modes 0..3, the full rose about the
      // middle in the HSI sub-mode and north up; the box is one background frame.
      {222, 0, 0, 8, 0, 0, 0, em_rose(222), 0, 0, em_half(222) - em_rose(222)},
      {222, 1, 1, 8, 1, 1, 0, 0, 1, 1, em_half(222)},
      {222, 2, 1, 8, 2, 0, 0, em_rose(222), 0, 0, em_half(222) - em_rose(222)},  // no HSI in mode 2
      {222, 3, 1, 8, 3, 1, 0, 0, 1, 1, em_half(222)},
      {222, 4, 1, 8, 4, 0, 0, 0, 2, -1, em_half(222)},
      // A plug-in mode outside 0..4 draws as mode 0.
      {219, 9, 0, 8, 0, 0, 0, em_rose(219), 0, 0, em_half(219) - em_rose(219)},
      {219, -2, 0, 8, 0, 0, 0, em_rose(219), 0, 0, em_half(219) - em_rose(219)},
      // The supplementary unit: by its own mode, 8 for anything but 7..9.
      {225, 0, 1, 7, 7, 0, -13, -5, -1, -1, 48},
      {225, 0, 1, 8, 8, 0, -13, -30, -1, -1, 73},
      {225, 0, 1, 9, 9, 0, -13, -5, -1, -1, 48},
      {225, 0, 1, 3, 8, 0, -13, -30, -1, -1, 73},
      {226, 0, 1, 8, 10, 0, 0, -30, -1, -1, 73},
      {234, 0, 1, 8, 2, 0, 0, 0, 0, 0, 128},
  };
  for (const frame_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " mode " + std::to_string(c.mode) + " HSI " +
                 std::to_string(c.hsi) + " arg " + std::to_string(c.arg));
    use(c.type);
    nav.map_mode = c.mode;
    nav.map_mode_is_HSI = c.hsi;
    nav.arg_mode = c.arg;
    const efis_map_frame_struct f = EFIS_map_frame(c.type);
    EXPECT_EQ(f.lcl_mode, c.lcl_mode);
    EXPECT_EQ(f.is_HSI, c.is_hsi);
    EXPECT_FLOAT_EQ(f.x_rose_ctr, c.x_rose);
    EXPECT_FLOAT_EQ(f.y_rose_ctr, c.y_rose);
    EXPECT_EQ(f.slot_back, c.back);
    EXPECT_EQ(f.slot_rose, c.rose);
    EXPECT_FLOAT_EQ(f.sity2, c.sity2);
    // The field a plug-in wrote keeps its value.
    EXPECT_EQ(nav.map_mode, c.mode);
    EXPECT_EQ(nav.arg_mode, c.arg);
  }
}

TEST_F(EfisMapTest, BoxScalesWithTheSlot) {
  use(222, 2.0f);
  nav.map_mode = 0;
  const efis_map_frame_struct f = EFIS_map_frame(222);
  // One background frame is a third of the layer's width: half of it either side, doubled.
  const float half_dx = static_cast<float>(INS_art(222).layer[0].width) / 6.0f;
  EXPECT_FLOAT_EQ(f.sitx1, -2.0f * half_dx);
  EXPECT_FLOAT_EQ(f.sitx2, 2.0f * half_dx);
  EXPECT_FLOAT_EQ(f.sity1, 2.0f * (-em_half(222) - em_rose(222)));
  EXPECT_FLOAT_EQ(f.sity2, 2.0f * (em_half(222) - em_rose(222)));
}

TEST_F(EfisMapTest, LayerSwitchesByModeAndType) {
  struct layer_case {
    int type, mode, hsi;
    int wxr, tcas, apt, fms, cdi, brg, psi;
  };
  const layer_case cases[] = {
      {222, 0, 0, 1, 1, 1, 1, 1, 1, 1}, {222, 0, 1, 0, 0, 0, 1, 1, 1, 1},
      {222, 1, 1, 0, 0, 0, 0, 1, 1, 1}, {222, 3, 1, 0, 0, 0, 0, 0, 1, 1},
      {222, 2, 1, 1, 1, 1, 1, 0, 1, 1}, {222, 4, 0, 1, 1, 1, 1, 0, 0, 0},
      {225, 0, 0, 0, 0, 1, 1, 0, 0, 0}, {226, 0, 0, 1, 0, 0, 1, 0, 0, 0},
      {234, 0, 0, 1, 1, 1, 1, 0, 1, 1},
  };
  for (const layer_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " mode " + std::to_string(c.mode) + " HSI " +
                 std::to_string(c.hsi));
    use(c.type);
    nav.map_mode = c.mode;
    nav.map_mode_is_HSI = c.hsi;
    const efis_map_frame_struct f = EFIS_map_frame(c.type);
    EXPECT_EQ(f.plot_wxr != 0, c.wxr != 0);
    EXPECT_EQ(f.plot_tcas != 0, c.tcas != 0);
    EXPECT_EQ(f.plot_apt != 0, c.apt != 0);
    EXPECT_EQ(f.plot_vor != 0, c.apt != 0 && c.type != 234);
    EXPECT_EQ(f.plot_FMS != 0, c.fms != 0);
    EXPECT_EQ(f.plot_CDI != 0, c.cdi != 0);
    EXPECT_EQ(f.plot_brg != 0, c.brg != 0);
    EXPECT_EQ(f.plot_psi != 0, c.psi != 0);
  }
  // The fixed sets ignore the switches.
  nav.EFIS_wxr = nav.EFIS_apt = nav.EFIS_vor = 0;
  use(225);
  EXPECT_TRUE(EFIS_map_frame(225).plot_vor);
  use(226);
  EXPECT_TRUE(EFIS_map_frame(226).plot_wxr);
}

TEST_F(EfisMapTest, TrackUpBlendsFromHeadingToPathBetweenOneAndTwoMetresASecond) {
  struct up_case {
    float v, expect;
  };
  // Heading 10, path 30.
  const up_case cases[] = {{0.0f, 10.0f}, {1.0f, 10.0f}, {1.5f, 20.0f}, {2.0f, 30.0f},
                           {50.0f, 30.0f}};
  for (const up_case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_FLOAT_EQ(EFIS_map_up(1, 0, 10.0f, 30.0f, c.v), c.expect);
    EXPECT_FLOAT_EQ(EFIS_map_up(0, 0, 10.0f, 30.0f, c.v), 10.0f);
    EXPECT_FLOAT_EQ(EFIS_map_up(0, 1, 10.0f, 30.0f, c.v), 0.0f);
  }
}

// ---- symbols and labels -----------------------------------------------------------------------

TEST_F(EfisMapTest, SymbolPlacingTurnsWithTheMapAndCullsAtTheBoxEdges) {
  float x = 0, y = 0;
  // North up: 1000 m east and 1000 m north is up and right, at the scale.
  ASSERT_TRUE(HS_place(1000, -1000, -100, -100, 100, 100, 0.01f, 0.0f, &x, &y));
  EXPECT_NEAR(x, 10.0f, 1e-4f);
  EXPECT_NEAR(y, 10.0f, 1e-4f);
  // Heading 90 up: the same object is ahead-left.
  ASSERT_TRUE(HS_place(1000, -1000, -100, -100, 100, 100, 0.01f, 90.0f, &x, &y));
  EXPECT_NEAR(x, -10.0f, 1e-4f);
  EXPECT_NEAR(y, 10.0f, 1e-4f);
  // Edges inclusive; a hair beyond is out; not-a-number is out.
  EXPECT_TRUE(HS_place(1000, 0, -100, -100, 10, 100, 0.01f, 0.0f, &x, &y));
  EXPECT_FALSE(HS_place(1000.2f, 0, -100, -100, 10, 100, 0.01f, 0.0f, &x, &y));
  EXPECT_FALSE(HS_place(kEmNaN, 0, -100, -100, 10, 100, 0.01f, 0.0f, &x, &y));
  EXPECT_FALSE(HS_place(0, 1.0e30f, -100, -100, 10, 100, 0.01f, 0.0f, &x, &y));
}

TEST_F(EfisMapTest, OneSymbolEmitsItsCellAndLabelOrNothing) {
  use(222);
  const int w = add_fix("ABCD", 1000, 0);
  struct ico_case {
    float dx, map_ran;
    int quads;  // symbol + label glyphs
  };
  const ico_case cases[] = {{1000.0f, 20.0f, 5}, {1000.0f, 40.0f, 1}, {1000.5f, 20.0f, 0}};
  for (const ico_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + " at " + std::to_string(c.map_ran));
    rec_.clear();
    PANEL_gl().begin(PANEL_GL_QUADS);
    HS_plot_ico(11, w, c.dx, 0, -100, -100, 10, 100, c.map_ran, 0.01f, 0.0f);
    PANEL_gl().end();
    const auto quads = rec_.quads_on(0);
    ASSERT_EQ(static_cast<int>(quads.size()), c.quads);
    if (c.quads == 0) continue;
    // The symbol: 16 x 16 about the snapped point, fix cell (3, 5) of the sheet.
    EXPECT_FLOAT_EQ(quads[0].v[0].x, kEmWinX + 10 - 8);
    EXPECT_FLOAT_EQ(quads[0].v[0].y, kEmWinY - 8);
    EXPECT_FLOAT_EQ(quads[0].v[0].s, (392.0f + 48.0f) / 512.0f);
    EXPECT_FLOAT_EQ(quads[0].v[0].t, (144.0f + 80.0f) / 512.0f);
    if (c.quads == 1) continue;
    // A 4-character label: from 8 pixels left of the point to 8 right, 11 below it.
    EXPECT_FLOAT_EQ(quads[1].v[0].x, kEmWinX + 10 - 8);
    EXPECT_FLOAT_EQ(quads[4].v[3].x, kEmWinX + 10 + 8);
    EXPECT_FLOAT_EQ(quads[1].v[0].y, kEmWinY - 11);
  }
}

TEST_F(EfisMapTest, LabelsByCodeRangeAndLayout) {
  add_airport("KSBD", 0, 0);
  add_navaid(3, "PDZ", 0, 0);
  add_fix("HITOP", 0, 0);
  struct label_case {
    int type, code, n;
    float range;
    const char* text;
  };
  const label_case cases[] = {
      {222, 1, 0, 640, "KSBD"}, {222, 3, 0, 40, "PDZ"},  {222, 3, 0, 80, ""},
      {222, 2, 0, 79, "PDZ"},   {222, 11, 0, 20, "HITOP"}, {222, 11, 0, 40, ""},
      {225, 11, 0, 640, "HITOP"}, {225, 3, 0, 640, "PDZ"}, {225, 24, 0, 10, ""},
      {222, 21, 1250, 10, "12"}, {222, 23, -1250, 10, "-12"}, {222, 22, 50, 10, "0"},
      {222, 24, -50, 10, "0"},  {222, 23, -399, 10, "-3"},  {222, 25, 0, 10, ""},
      // An index outside the list has no label.
      {222, 1, 1600, 10, ""},   {222, 11, -1, 10, ""},
  };
  for (const label_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " code " + std::to_string(c.code));
    EXPECT_EQ(HS_label(c.type, c.code, c.n, c.range), c.text);
  }
  // A five-character airport id fills its field without a terminator.
  vec_apt[0].apt_id[4] = 'X';
  EXPECT_EQ(HS_label(222, 1, 0, 10), "KSBDX");
}

TEST_F(EfisMapTest, GlyphsAndTheirWidth) {
  EXPECT_EQ(HS_glyph_of(' '), 0);
  EXPECT_EQ(HS_glyph_of('0'), 1);
  EXPECT_EQ(HS_glyph_of('9'), 10);
  EXPECT_EQ(HS_glyph_of('A'), 11);
  EXPECT_EQ(HS_glyph_of('Z'), 36);
  EXPECT_EQ(HS_glyph_of('%'), 37);
  EXPECT_EQ(HS_glyph_of('-'), 40);
  EXPECT_EQ(HS_glyph_of('.'), 47);
  EXPECT_EQ(HS_glyph_of('*'), 52);
  EXPECT_EQ(HS_glyph_of('a'), 0);
  EXPECT_EQ(HS_glyph_of('\xe9'), 0);
  // Lower case draws blanks but keeps the width; the label font lies on its side.
  use(222);
  PANEL_gl().begin(PANEL_GL_QUADS);
  HS_plot_str(10, 20, "aB", 0);
  PANEL_gl().end();
  const auto q = rec_.quads_on(0);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_FLOAT_EQ(q[0].v[0].t, 0.0f);
  EXPECT_FLOAT_EQ(q[1].v[0].x, 14.0f);
  EXPECT_FLOAT_EQ(q[1].v[3].x, 18.0f);
  EXPECT_FLOAT_EQ(q[1].v[0].t, 12.0f / 128.0f);
  EXPECT_FLOAT_EQ(q[1].v[0].s, (456.0f + 6.0f) / 512.0f);  // the glyph's foot at high s
  EXPECT_FLOAT_EQ(q[1].v[1].s, 456.0f / 512.0f);
}

TEST_F(EfisMapTest, SnapsHalvesAwayFromZero) {
  use(222);
  mnw.win_x = 0.0f;
  mnw.win_y = 0.0f;
  for (float dx : {10.5f, -10.5f}) {
    SCOPED_TRACE(dx);
    rec_.clear();
    PANEL_gl().begin(PANEL_GL_QUADS);
    HS_plot_ico(25, 0, dx, 0, -100, -100, 100, 100, 10, 1.0f, 0.0f);
    PANEL_gl().end();
    const auto q = rec_.quads_on(0);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].v[0].x + 8.0f, dx > 0 ? 11.0f : -11.0f);
  }
}

TEST_F(EfisMapTest, SheetCellsLieWhereTheArtRowsPutThem) {
  // The maps' sheet: 512 x 512, cells clear of the needle cut (x < 384), the label rows (s from
  // 456) and the heading digits (s 458..494, t 226..286 beside the cells' t 144..288 only for
  // s < 456).
  for (int type : {219, 222, 224, 226, 234}) {
    SCOPED_TRACE(type);
    for (int code : {1, 2, 3, 11, 21, 22, 23, 24, 25}) {
      float s1, t1, s2, t2;
      ASSERT_TRUE(HS_symbol_cell(type, code, 512, &s1, &t1, &s2, &t2));
      EXPECT_FLOAT_EQ((s2 - s1) * 512.0f, 16.0f);
      EXPECT_FLOAT_EQ((t2 - t1) * 512.0f, 16.0f);
      EXPECT_GE(s1 * 512.0f, 392.0f);
      EXPECT_LE(s2 * 512.0f, 456.0f);
    }
    float s1, t1, s2, t2;
    EXPECT_FALSE(HS_symbol_cell(type, 4, 512, &s1, &t1, &s2, &t2));
  }
  for (int type = 219; type <= 224; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(INS_art(type).layer[2].width, 512);
    EXPECT_EQ(INS_art(type).layer[2].height, 512);
  }
  // The supplementary strip: 12-texel cells from 212 over the first 24 rows of its height.
  const ins_layer_art_struct& strip = INS_art(225).layer[2];
  struct strip_case {
    int code;
    float left;
  };
  for (const strip_case& c : {strip_case{24, 212}, {1, 236}, {3, 248}, {2, 260}, {11, 320}}) {
    SCOPED_TRACE(c.code);
    float s1, t1, s2, t2;
    ASSERT_TRUE(HS_symbol_cell(225, c.code, static_cast<float>(strip.height), &s1, &t1, &s2, &t2));
    EXPECT_FLOAT_EQ(s1 * 512.0f, c.left);
    EXPECT_FLOAT_EQ(s2 * 512.0f, c.left + 12.0f);
    EXPECT_FLOAT_EQ(t1, 0.0f);
    EXPECT_FLOAT_EQ(t2 * static_cast<float>(strip.height), 24.0f);
  }
  float s1, t1, s2, t2;
  for (int code : {21, 22, 23, 25, 0}) EXPECT_FALSE(HS_symbol_cell(225, code, 32, &s1, &t1, &s2, &t2));
  EXPECT_EQ(strip.width, 512);
}

TEST_F(EfisMapTest, UnknownCodeOnTheStripIsFatal) {
  use(225);
  PANEL_gl().begin(PANEL_GL_QUADS);
  const auto alert = TEST_fatal_of([] { HS_plot_ico(22, 0, 0, 0, -9, -9, 9, 9, 10, 1, 0); });
  PANEL_gl().end();
  ASSERT_TRUE(alert.has_value());
  EXPECT_EQ(alert->lines[0], "Bad nav type for map!");
}

// ---- the map over a region --------------------------------------------------------------------

TEST_F(EfisMapTest, UnpoweredOrFailedDrawsNothing) {
  add_airport("KSBD", 1000, -1000);
  list(apt_lcl_to_wrl, &apt_lcl_max, {0});
  for (int failed : {0, 1}) {
    SCOPED_TRACE(failed);
    use(222);
    ins_avio = failed ? 1 : 0;
    flt[0].fail_stat[15] = failed ? FLT_FAILED : 0;
    const float col42 = col_rgb[42][0];
    col_rgb[42][0] = 0.123f;
    frame();
    EXPECT_TRUE(rec_.prims().empty());
    EXPECT_TRUE(rec_.calls().empty());
    EXPECT_FLOAT_EQ(col_rgb[42][0], 0.123f);
    EXPECT_FLOAT_EQ(mnw.win_y, kEmWinY);
    col_rgb[42][0] = col42;
  }
}

TEST_F(EfisMapTest, RegionSymbolsInOneBatchWithTheGpsSelection) {
  use(222);
  nav.map_mode = 4;  // north up, no needles
  const int ksbd = add_airport("KSBD", 2000, -2000);
  const int sea = add_airport("SEA1", -2000, -2000, 16);   // not a land airport
  const int bare = add_airport("BARE", 0, -3000);
  vec_apt[bare].rwy.clear();
  const int ndb = add_navaid(2, "BN", 3000, 0);
  const int vor = add_navaid(3, "PDZ", -3000, 0);
  const int fix = add_fix("AAA", 0, 3000);
  list(apt_lcl_to_wrl, &apt_lcl_max, {ksbd, sea, bare});
  list(ndb_lcl_to_wrl, &ndb_lcl_max, {ndb});
  list(vor_lcl_to_wrl, &vor_lcl_max, {vor});
  list(fix_lcl_to_wrl, &fix_lcl_max, {fix});
  frame();
  EXPECT_TRUE(rec_.faults().empty());
  auto syms = symbols();
  ASSERT_EQ(syms.size(), 4u);  // the sea airport and the one without runway are left out
  // One batch, one bind of the sheet before it.
  for (const sym_struct& s : syms) EXPECT_EQ(s.prim, syms[0].prim);
  EXPECT_EQ(count_cell(1, 8), 1);
  EXPECT_EQ(count_cell(0, 5), 1);
  EXPECT_EQ(count_cell(1, 6), 1);
  EXPECT_EQ(count_cell(3, 5), 1);
  // The VOR lies 3000 m west of the rose centre, which is the slot centre north up.
  const efis_map_frame_struct f = EFIS_map_frame(222);
  for (const sym_struct& s : syms)
    if (s.cell_i == 1 && s.cell_j == 6) {
      EXPECT_NEAR(s.x, kEmWinX + std::round(-3000.0f * f.pix_per_meter), 0.5f);
      EXPECT_NEAR(s.y, kEmWinY + EFIS_map_y_shift(222), 0.5f);
    }

  // The GPS selection: the sea airport shows as the GPS airport; a VOR both selected and listed
  // shows twice; indices outside their lists show nothing.
  struct gps_case {
    int type, index;
    int apt_cells, vor_cells;
  };
  const gps_case cases[] = {{1, sea, 2, 1}, {1, -1, 1, 1}, {1, 1600, 1, 1}, {1, bare, 1, 1},
                            {3, vor, 1, 2}, {3, 1600, 1, 1}, {3, -1, 1, 1}, {11, 1600, 1, 1}};
  for (const gps_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " index " + std::to_string(c.index));
    nav.gps_type = c.type;
    nav.gps_use_index = 0;  // a stale use index must not let a bad list index through
    nav.gps_apt_index = nav.gps_vor_index = nav.gps_fix_index = nav.gps_ndb_index = c.index;
    use(222);
    frame();
    EXPECT_TRUE(rec_.faults().empty());
    EXPECT_EQ(count_cell(1, 8), c.apt_cells);
    EXPECT_EQ(count_cell(1, 6), c.vor_cells);
  }
  // The GPS airport is drawn once even when it is in the list.
  nav.gps_type = 1;
  nav.gps_apt_index = ksbd;
  use(222);
  frame();
  EXPECT_EQ(count_cell(1, 8), 1);
}

TEST_F(EfisMapTest, EmptyAndFullRegionLists) {
  use(222);
  nav.map_mode = 4;
  frame();
  EXPECT_TRUE(symbols().empty());
  EXPECT_TRUE(rec_.faults().empty());
  // Full lists, every object at the aircraft: 300 + 300 + 300 + 1200 symbols; a last index
  // beyond the list's size reads no further.
  add_airport("A", 0, 0);
  add_navaid(2, "N", 0, 0);
  add_navaid(3, "V", 0, 0);
  add_fix("F", 0, 0);
  for (int k = 0; k < 300; ++k) apt_lcl_to_wrl[k] = ndb_lcl_to_wrl[k] = 0;
  for (int k = 0; k < 300; ++k) vor_lcl_to_wrl[k] = 1;
  for (int k = 0; k < 1200; ++k) fix_lcl_to_wrl[k] = 0;
  ndb_lcl_to_wrl[0] = 0;
  apt_lcl_max = ndb_lcl_max = vor_lcl_max = 299;
  fix_lcl_max = 1199;
  use(222);
  frame();
  EXPECT_EQ(count_cell(1, 8), 300);
  EXPECT_EQ(count_cell(0, 5), 300);
  EXPECT_EQ(count_cell(1, 6), 300);
  EXPECT_EQ(count_cell(3, 5), 1200);
  apt_lcl_max = 5000;
  fix_lcl_max = 5000;
  use(222);
  frame();
  EXPECT_EQ(count_cell(1, 8), 300);
  EXPECT_EQ(count_cell(3, 5), 1200);
}

TEST_F(EfisMapTest, HsiSubModeHidesTheLayersButModeZeroKeepsTheRoute) {
  add_airport("KSBD", 1000, -1000);
  list(apt_lcl_to_wrl, &apt_lcl_max, {0});
  nav.fms_next_index = 0;
  nav.fms_lat[0] = lat_at(-3000);
  nav.fms_lon[0] = lon_at(0, -3000);
  flt[1].dob_x = 500.0f;
  num_acf_ = 2;
  struct hsi_case {
    int mode;
    size_t symbols, lines;
  };
  for (const hsi_case& c : {hsi_case{0, 0, 1}, {1, 0, 0}, {3, 0, 0}, {2, 2, 1}}) {
    SCOPED_TRACE(c.mode);
    nav.map_mode = c.mode;
    nav.map_mode_is_HSI = 1;
    use(222);
    frame();
    EXPECT_EQ(symbols().size(), c.symbols);
    EXPECT_EQ(lines().size(), c.lines);
    EXPECT_EQ(rec_.calls_named("radar_plot").empty(), c.mode != 2);
    restart_record();
  }
}

TEST_F(EfisMapTest, RouteLegsStartAtTheLastEntryWithAPosition) {
  nav.map_mode = 4;
  const efis_map_frame_struct f = [&] {
    use(222);
    return EFIS_map_frame(222);
  }();
  const float k = f.pix_per_meter;
  struct route_case {
    const char* name;
    int next;
    std::vector<int> filled;  // entries with a position, each 2000 m further north
    std::vector<std::vector<float>> legs;  // x1, y1, x2, y2 in metres from the aircraft
  };
  const route_case cases[] = {
      {"first leg from the aircraft", 0, {0, 1}, {{0, 0, 0, 2000}, {0, 2000, 0, 4000}}},
      {"an empty entry inside the plan", 0, {0, 2}, {{0, 0, 0, 2000}, {0, 2000, 0, 6000}}},
      {"the active leg from the previous waypoint", 1, {0, 1}, {{0, 2000, 0, 4000}}},
      {"only empty entries", 0, {}, {}},
      {"a next index beyond the plan", 500, {99}, {{0, 0, 0, 200000}}},
  };
  for (const route_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int e = 0; e < 100; ++e) nav.fms_lat[e] = nav.fms_lon[e] = 0.0f;
    for (int e : c.filled) {
      nav.fms_lat[e] = lat_at(-2000.0f * (e + 1));
      nav.fms_lon[e] = lon_at(0, -2000.0f * (e + 1));
    }
    nav.fms_next_index = c.next;
    use(222);
    frame();
    const auto got = lines();
    ASSERT_EQ(got.size(), c.legs.size());
    for (size_t l = 0; l < got.size(); ++l) {
      EXPECT_FLOAT_EQ(got[l].args[0], 51.0f);
      // The route goes over the sphere, the symbols over the flat projection: within a
      // fraction of a per cent of each other.
      for (int a = 0; a < 4; ++a)
        EXPECT_NEAR(got[l].args[2 + a], c.legs[l][a] * k, 0.05f + 0.002f * std::fabs(c.legs[l][a] * k))
            << a;
    }
  }
}

// ---- traffic and weather ----------------------------------------------------------------------

TEST_F(EfisMapTest, TrafficLevelsCodesAndAlert) {
  struct traffic_case {
    float delz, delxy;
    int ground;
    int code, alert;
  };
  const traffic_case cases[] = {
      {450, 3.9f, 0, 22, 0},  {500, 3.9f, 0, 21, 0},  {450, 4.0f, 0, 21, 0},
      {-450, 3.9f, 0, 24, 0}, {-500, 1.0f, 0, 23, 0}, {99, 0.9f, 0, 22, 1},
      {99, 0.9f, 1, 22, 0},   {-99, 0.9f, 0, 24, 1},  {100, 0.5f, 0, 22, 0},
      {99, 1.0f, 0, 22, 0},   {0, 2.0f, 0, 24, 0},    {0, 9.0f, 0, 23, 0},
      {kEmNaN, 0.5f, 0, 23, 0}, {50, kEmNaN, 0, 21, 0},
  };
  for (const traffic_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.delz) + " ft " + std::to_string(c.delxy) + " nm");
    const efis_traffic_struct t = EFIS_traffic_of(c.delz, c.delxy, c.ground);
    EXPECT_EQ(t.code, c.code);
    EXPECT_EQ(t.alert, c.alert);
  }
  struct count_case {
    int answer, num_acf, count;
  };
  for (const count_case& c : {count_case{50, 10, 10}, {50, 3, 3}, {2, 10, 2}, {-5, 3, 0},
                              {50, 1600, 10}}) {
    SCOPED_TRACE(std::to_string(c.answer) + " of " + std::to_string(c.num_acf));
    EXPECT_EQ(EFIS_traffic_count(c.answer, c.num_acf), c.count);
  }
}

TEST_F(EfisMapTest, TrafficAlertSoundsOncePerEntryIntoTheZone) {
  nav.map_mode = 4;
  num_acf_ = 2;
  auto place = [](float dx_m, float dy_ft) {
    flt[1].dob_x = dx_m;
    flt[1].dob_y = dy_ft / 3.2808399f;
  };
  auto pass = [&] {
    use(222);
    frame();
    return STANDIN_calls_of("SOUND_set").size();
  };
  place(500, 50);  // within 1 nm and 100 ft
  EXPECT_EQ(pass(), 1u);
  EXPECT_EQ(STANDIN_calls_of("SOUND_set")[0].args, (std::vector<double>{70, 1, 1}));
  EXPECT_EQ(o_tcas_alert, 1);
  EXPECT_EQ(pass(), 1u);  // persisting: no second sound
  // A second map in the same frame finds the memory set.
  EXPECT_EQ(pass(), 1u);
  place(5000, 50);
  EXPECT_EQ(pass(), 1u);
  EXPECT_EQ(o_tcas_alert, 0);
  place(500, 50);
  EXPECT_EQ(pass(), 2u);
  // Traffic off freezes the memory; turned on again with the aircraft still there, no sound.
  nav.EFIS_tcas = 0;
  place(5000, 50);
  EXPECT_EQ(pass(), 2u);
  EXPECT_EQ(o_tcas_alert, 1);
  nav.EFIS_tcas = 1;
  place(500, 50);
  EXPECT_EQ(pass(), 2u);
  // On the ground it draws level 2 and stays silent; one slot in use clears the memory.
  flt[0].onground_any = 1;
  o_tcas_alert = 0;
  EXPECT_EQ(pass(), 2u);
  EXPECT_EQ(count_cell(1, 2), 1);
  flt[0].onground_any = 0;
  o_tcas_alert = 1;
  num_acf_ = 1;
  EXPECT_EQ(pass(), 2u);
  EXPECT_EQ(o_tcas_alert, 0);
  EXPECT_TRUE(symbols().empty());
}

TEST_F(EfisMapTest, TrafficSymbolsLabelsAndShips) {
  nav.map_mode = 4;
  num_acf_ = 4;
  em_planes_answer = 50;  // more than there are: no slot past the flown ones is read
  flt[1].dob_x = 9000.0f;                   // level, 4.9 nm: below-or-level, labelled 0
  flt[2].dob_x = -1000.0f;
  flt[2].dob_y = 1250.0f / 3.2808399f;      // 1250 ft above, 1.7 nm: code 21, "12"
  flt[2].dob_z = -3000.0f;
  flt[3].dob_x = kEmNaN;                      // culled
  flt[4].dob_x = 100.0f;                    // slot 4 is not flown
  draw_boats_ = 1;
  env.boat_x[0] = 2000.0f;
  env.boat_z[0] = 0.0f;
  env.boat_x[1] = 1.0e30f;  // off the map
  use(222);
  frame();
  EXPECT_TRUE(rec_.faults().empty());
  EXPECT_EQ(count_cell(2, 2), 1);
  EXPECT_EQ(count_cell(0, 2), 1);
  EXPECT_EQ(count_cell(3, 2) + count_cell(1, 2), 0);
  EXPECT_EQ(count_cell(0, 7), 1);
  // Labels: glyph t cells; "0" is glyph 1, "1" glyph 2, "2" glyph 3.
  std::vector<int> glyphs;
  for (const panel_quad_struct& q : rec_.quads_on(INS_layer_ref(2, kEmSlot)))
    if (std::fabs(std::fabs(q.v[3].x - q.v[0].x) - 4.0f) < 0.01f)
      glyphs.push_back(static_cast<int>(std::lround(std::fmin(q.v[0].t, q.v[3].t) * 128.0f)));
  EXPECT_EQ(glyphs, (std::vector<int>{1, 2, 3}));
}

TEST_F(EfisMapTest, WeatherImageIsTheCloudGridAtTheMapsScale) {
  float r[4];
  flt[0].dob_x = 500.0;
  flt[0].dob_z = -500.0;
  EFIS_weather_rect(0.01f, r);
  EXPECT_FLOAT_EQ(r[0], -15.0f);  // (-1000 - 500) x 0.01
  EXPECT_FLOAT_EQ(r[1], -25.0f);  // -(2000 + 500) x 0.01
  EXPECT_FLOAT_EQ(r[2], 25.0f);   // (3000 - 500) x 0.01
  EXPECT_FLOAT_EQ(r[3], 15.0f);   // -(2000 - 4000 + 500) x 0.01
  // The map asks for it turned by -psi_map and clipped to its box; the radar screen keeps
  // 40 nm whatever the selector.
  flt[0].psi = 30.0f;
  for (int type : {222, 226}) {
    SCOPED_TRACE(type);
    nav.map_range_sel = 5;
    use(type);
    frame();
    const auto calls = rec_.calls_named("radar_plot");
    ASSERT_EQ(calls.size(), 1u);
    const efis_map_frame_struct f = EFIS_map_frame(type);
    EXPECT_FLOAT_EQ(f.map_range, type == 226 ? 40.0f : 320.0f);
    EFIS_weather_rect(f.pix_per_meter, r);
    const std::vector<double> expect = {f.sitx1, r[0], f.sity1, r[1], f.sitx2, r[2],
                                        f.sity2, r[3], 42, 1, -30.0};
    ASSERT_EQ(calls[0].args.size(), expect.size());
    for (size_t a = 0; a < expect.size(); ++a) EXPECT_NEAR(calls[0].args[a], expect[a], 1e-3) << a;
    restart_record();
  }
  // The radar screen draws only the image and its overlay.
  EXPECT_TRUE(symbols().empty());
  EXPECT_TRUE(needles().empty());
}

// ---- rose, needles and readouts ---------------------------------------------------------------

TEST_F(EfisMapTest, HeadingDigitsAndBox) {
  struct hdg_case {
    float psi;
    int d[3];
  };
  const hdg_case cases[] = {{359.7f, {3, 5, 9}}, {360.0f, {3, 6, 0}}, {5.0f, {0, 0, 5}},
                            {0.0f, {0, 0, 0}},   {123.9f, {1, 2, 3}}};
  for (const hdg_case& c : cases) {
    SCOPED_TRACE(c.psi);
    int d[3] = {-1, -1, -1};
    ASSERT_TRUE(EFIS_heading_digits(c.psi, d));
    EXPECT_EQ(d[0], c.d[0]);
    EXPECT_EQ(d[1], c.d[1]);
    EXPECT_EQ(d[2], c.d[2]);
  }
  int d[3];
  EXPECT_FALSE(EFIS_heading_digits(kEmNaN, d));
  EXPECT_EQ(EFIS_heading_box_frame(0, 1), 0);
  EXPECT_EQ(EFIS_heading_box_frame(0, 0), 1);
  EXPECT_EQ(EFIS_heading_box_frame(1, 1), 2);
  EXPECT_EQ(EFIS_heading_box_frame(1, 0), 3);

  // Drawn: magnetic heading 359.7 (359.2 true, 0.5 east variation) reads 3, 5, 9 from the
  // sheet's digit columns, left to right.
  flt[0].psi = 359.2f;
  env.mag_var = 0.5f;
  use(222);
  frame();
  std::vector<std::pair<float, int>> digits;
  for (const panel_quad_struct& q : rec_.quads_on(INS_layer_ref(2, kEmSlot))) {
    const float s = std::fmin(q.v[0].s, q.v[1].s) * 512.0f;
    if (s < 457.5f || s > 495.0f || std::fabs(q.v[3].x - q.v[0].x - 6.0f) > 0.01f) continue;
    const float t = std::fmin(q.v[0].t, q.v[2].t) * 512.0f;
    digits.push_back({q.v[0].x, static_cast<int>(std::lround((t - 226.0f) / 6.0f))});
  }
  std::sort(digits.begin(), digits.end());
  ASSERT_EQ(digits.size(), 3u);
  EXPECT_EQ(digits[0].second, 3);
  EXPECT_EQ(digits[1].second, 5);
  EXPECT_EQ(digits[2].second, 9);
  EXPECT_FLOAT_EQ(digits[1].first - digits[0].first, 6.0f);
}

TEST_F(EfisMapTest, NeedlesAndMarksByMode) {
  nav.HSIsel[0] = 2;  // the GPS
  nav.nav_type[4] = 0;
  nav.OBS_mag[4][0] = 30.0f;
  nav.hdef_dots[4][0] = 1.0f;
  nav.ntf[4][0] = 1;
  // NAV 1 received, due north of the aircraft; its needle selected on pointer 1.
  nav.nav_type[0] = 3;
  nav.X_nav[0] = 0.0f;
  nav.Z_nav[0] = -5000.0f;
  nav.EFIS_1_sel[0] = 2;
  nav.EFIS_2_sel[0] = 1;  // off
  nav.hdg_hold_mag[0] = 90.0f;
  flt[0].psi = 30.0f;
  flt[0].h_path = 60.0f;
  flt[0].V_msc = 50.0f;

  // Mode 0, heading up: course needle, bar (GPS, even with nothing received), TO flag, second
  // course frame, NAV 1 bearing, heading select, track mark; base 0.
  nav.map_mode = 0;
  use(222);
  frame();
  ASSERT_NE(needle(0), nullptr);
  EXPECT_NEAR(needle(0)->angle, 0.0f, 0.01f);  // OBS 30 on a map whose up is 30
  ASSERT_NE(needle(1), nullptr);
  ASSERT_NE(needle(3), nullptr);
  EXPECT_EQ(needle(4), nullptr);
  ASSERT_NE(needle(5), nullptr);
  EXPECT_NEAR(needle(5)->angle, -30.0f, 0.01f);
  EXPECT_EQ(needle(6), nullptr);
  ASSERT_NE(needle(9), nullptr);
  EXPECT_NEAR(needle(9)->angle, 60.0f, 0.01f);
  ASSERT_NE(needle(12), nullptr);
  EXPECT_NEAR(needle(12)->angle, 30.0f, 0.01f);
  EXPECT_EQ(needle(11), nullptr);
  // The bar sits 14 units a dot across the course: course along the map's up, so to the right.
  EXPECT_NEAR(needle(1)->x - needle(0)->x, 14.0f, 0.01f);

  // Track up (mode 2): no course needle; the bearing stays relative to the aircraft's heading
  // while the map turns to the track; the heading mark replaces the track mark.
  nav.map_mode = 2;
  use(222);
  frame();
  EXPECT_EQ(needle(0), nullptr);
  ASSERT_NE(needle(5), nullptr);
  EXPECT_NEAR(needle(5)->angle, -30.0f, 0.01f);
  ASSERT_NE(needle(11), nullptr);
  EXPECT_NEAR(needle(11)->angle, -30.0f, 0.01f);  // heading 30 on a map whose up is 60

  // Mode 4: base 14, heading select and heading mark only; no rose, no readout.
  nav.map_mode = 4;
  use(222);
  frame();
  std::vector<int> got;
  for (const panel_frame_struct& n : needles()) got.push_back(n.frame);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int>{23, 24, 25}));
  EXPECT_TRUE(rec_.frames_of(kEmSlot, 1).empty());
  EXPECT_TRUE(rec_.frames_of(kEmSlot, 3).empty());
  EXPECT_EQ(rec_.frames_of(kEmSlot, 0).size(), 1u);
  EXPECT_EQ(rec_.frames_of(kEmSlot, 0)[0].frame, 2);

  // The NAV needle without a received station: no bar, no bearing.
  nav.map_mode = 0;
  nav.HSIsel[0] = 0;
  nav.nav_type[0] = 0;
  use(222);
  frame();
  EXPECT_EQ(needle(1), nullptr);
  EXPECT_EQ(needle(5), nullptr);
  ASSERT_FALSE(rec_.frames_of(kEmSlot, 3).empty());
  EXPECT_EQ(rec_.frames_of(kEmSlot, 3)[0].frame, 1);
}

TEST_F(EfisMapTest, SupplementaryReadoutsAndButtons) {
  struct readout_case {
    float v;
    int digits, decimals;
    std::vector<int> cells, rows;
  };
  const int B = static_cast<int>(NUM_lead_zero), P = static_cast<int>(NUM_period);
  const readout_case cases[] = {
      {0.5f, 3, 1, {B, B, B, P, 5}, {3, 2, 1, 0, 0}},
      {12.0f, 3, 1, {B, 1, 2, P, 0}, {3, 2, 1, 0, 0}},
      {0.0f, 3, 1, {B, B, B, P, B}, {3, 2, 1, 0, 0}},
      {360.0f, 3, 0, {3, 6, 0}, {2, 1, 0}},
      {7.0f, 3, 0, {B, B, 7}, {2, 1, 0}},
      {1.0e30f, 3, 1, {9, 9, 9, P, 9}, {3, 2, 1, 0, 0}},
  };
  for (const readout_case& c : cases) {
    SCOPED_TRACE(c.v);
    int cells[8], rows[8], dash = 0;
    const int n = EFIS_supp_readout_cells(c.v, c.digits, c.decimals, cells, rows, &dash);
    ASSERT_EQ(n, static_cast<int>(c.cells.size()));
    EXPECT_EQ(std::vector<int>(cells, cells + n), c.cells);
    EXPECT_EQ(std::vector<int>(rows, rows + n), c.rows);
    EXPECT_EQ(dash, 0);
  }
  int cells[8], rows[8], dash = 0;
  EXPECT_EQ(EFIS_supp_readout_cells(kEmNaN, 3, 1, cells, rows, &dash), 0);
  EXPECT_EQ(EFIS_supp_readout_cells(-4.0f, 3, 0, cells, rows, &dash), 3);
  EXPECT_EQ(dash, 1);

  // A click on mode 9 shows lit on its own button in the same frame.
  use(225);
  nav.arg_mode = 8;
  const float y_shift = EFIS_map_y_shift(225);
  PANELT_mouse(kEmWinX + 42.0f, kEmWinY + y_shift - 10.0f, 1, 1, 0);
  frame();
  EXPECT_EQ(nav.arg_mode, 9);
  EXPECT_EQ(mnw.cursor_type, 10);
  const auto buttons = rec_.frames_of(kEmSlot, 0);
  ASSERT_EQ(buttons.size(), 3u);
  // Mode 8's button was drawn, lit, before the click reached the third button.
  EXPECT_EQ(buttons[0].frame, 0);
  EXPECT_EQ(buttons[1].frame, 1);
  EXPECT_EQ(buttons[2].frame, 1);
  EXPECT_NEAR(buttons[2].y, kEmWinY - 10.0f, 0.5f);
  // The own aircraft symbol at the rose centre, from the strip; no traffic on this unit.
  int own = 0;
  for (const panel_quad_struct& q : rec_.quads_on(INS_layer_ref(2, kEmSlot)))
    own += std::fabs(std::fmin(q.v[0].s, q.v[2].s) * 512.0f - 212.0f) < 0.01f;
  EXPECT_EQ(own, 1);
  // Its three readouts read from the 3-row digit font (layer 3).
  EXPECT_FALSE(rec_.cells_of(kEmSlot, 3).empty());
}

// ---- the layer selector -----------------------------------------------------------------------

class EfisModeTest : public EfisMapTest {
 protected:
  void use_selector(float size = 1.0f) {
    ins_index = kEmSlot;
    ins_type = 218;
    ins_size = size;
    ins_avio = 1;
    mnw.win_x = kEmWinX;
    mnw.win_y = kEmWinY;
    veh[0].ins_type[kEmSlot] = 218;
    layer(0, 28, 14, 32, 16);
  }
  void click(float x, float y, float size = 1.0f) {
    PANELT_mouse(kEmWinX + x * size, kEmWinY + y * size, 1, 1, 0);
    rec_.clear();
    update_EFIS_mode();
  }
  int* flags() { return &nav.EFIS_wxr; }
};

TEST_F(EfisModeTest, ClicksToggleOneButtonAtItsEdges) {
  struct click_case {
    float x, y;
    int button;  // -1 none
  };
  const click_case cases[] = {{-57, -8, 0}, {-43, 6, 0}, {-37, 0, 1}, {-10, -1, 2}, {3, 6, 3},
                              {30, -1, 4},  {57, -8, 5}, {-40, 0, -1}, {0, 0, -1}, {-50, 6.5f, -1},
                              {-57.5f, 0, -1}};
  for (float size : {1.0f, 2.0f})
    for (const click_case& c : cases) {
      SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + " size " +
                   std::to_string(size));
      use_selector(size);
      const int* f = &nav.EFIS_wxr;
      const int* fl[6] = {&nav.EFIS_wxr, &nav.EFIS_tcas, &nav.EFIS_apt,
                          &nav.EFIS_fix, &nav.EFIS_vor,  &nav.EFIS_ndb};
      (void)f;
      for (const int* p : fl) *const_cast<int*>(p) = 1;
      click(c.x, c.y, size);
      for (int b = 0; b < 6; ++b) EXPECT_EQ(*fl[b], b == c.button ? 0 : 1) << b;
      // The toggle shows in the same frame; images and their places scale with the slot.
      const auto frames = rec_.frames_of(kEmSlot, 0);
      ASSERT_EQ(frames.size(), 6u);
      for (int b = 0; b < 6; ++b) {
        EXPECT_EQ(frames[b].frame, b == c.button ? 0 : 1) << b;
        EXPECT_NEAR(frames[b].x, kEmWinX + (-50.0f + 20.0f * b) * size, 0.5f) << b;
      }
    }
  // Held without a new click: no repeat.
  use_selector();
  nav.EFIS_wxr = 1;
  click(-50, 0);
  PANELT_mouse(kEmWinX - 50, kEmWinY, 0, 1, 1);
  update_EFIS_mode();
  update_EFIS_mode();
  EXPECT_EQ(nav.EFIS_wxr, 0);
}

TEST_F(EfisModeTest, MenuPowerAndPluginValues) {
  // A menu open: drawn, outlined with hot spots shown, but inert.
  use_selector();
  nav.EFIS_vor = 1;
  mnw.menu_up = 2;
  msc.show_hotspots = 1;
  mnw.cursor_type = 0;
  click(30, 0);
  EXPECT_EQ(nav.EFIS_vor, 1);
  EXPECT_EQ(mnw.cursor_type, 0);
  EXPECT_EQ(rec_.frames_of(kEmSlot, 0).size(), 6u);
  EXPECT_EQ(rec_.calls_named("framerect").size(), 6u);
  mnw.menu_up = -1;
  msc.show_hotspots = 0;
  // Unpowered: nothing drawn, no click taken.
  ins_avio = 0;
  PANELT_mouse(kEmWinX + 30, kEmWinY, 1, 1, 0);
  rec_.clear();
  update_EFIS_mode();
  EXPECT_EQ(nav.EFIS_vor, 1);
  EXPECT_TRUE(rec_.prims().empty());
  // Plug-in values: 5 draws lit and a click sets 0; -3 draws dark.
  use_selector();
  nav.EFIS_wxr = 5;
  nav.EFIS_tcas = -3;
  PANELT_mouse(-1000, -1000, 0, 0, 0);
  rec_.clear();
  update_EFIS_mode();
  auto frames = rec_.frames_of(kEmSlot, 0);
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_EQ(frames[0].frame, 1);
  EXPECT_EQ(frames[1].frame, 0);
  click(-50, 0);
  EXPECT_EQ(nav.EFIS_wxr, 0);
}

// ---- the generated art -------------------------------------------------------------------------

// Every map type and the selector made current as the panel loop makes them, on their generated
// art: the layers have the sizes the drawing cuts them by, and each draws without fault.
TEST_F(EfisMapTest, MapsDrawFromTheirGeneratedArt) {
  PANELT_aircraft({{218, 512, 600}, {219, 200, 300}, {220, 200, 300}, {221, 200, 300},
                   {222, 512, 300}, {223, 512, 300}, {224, 512, 300}, {225, 800, 300},
                   {226, 800, 500}});
  PANELT_load_art(std::string(CORVESSA_TREE) + "/");
  add_navaid(3, "PDZ", 3000, 0);
  list(vor_lcl_to_wrl, &vor_lcl_max, {0});
  for (int slot = 0; slot < 9; ++slot) {
    const int type = veh[0].ins_type[slot];
    SCOPED_TRACE(type);
    set_cur_ins(slot);
    ins_avio = 1;
    mnw.win_x = veh[0].ins_x[slot];
    mnw.win_y = veh[0].ins_y[slot];
    if (type >= 219 && type <= 224) {
      // Three backgrounds (the 220-pixel glass of the 256-pixel face, less room for the map's
      // fixed shift, as they clip the map), two roses, the 512 x 512 sheet, four heading boxes.
      constexpr float kBackDy[6] = {196.0f, 206.0f, 210.0f, 126.0f, 166.0f, 192.0f};
      EXPECT_EQ(tex_dx_vis[0], 660.0f);
      EXPECT_EQ(tex_dy_vis[0], kBackDy[type - 219]);
      EXPECT_EQ(tex_dx_vis[1], 512.0f);
      EXPECT_EQ(tex_dx_vis[2], 512.0f);
      EXPECT_EQ(tex_dy_vis[2], 512.0f);
      EXPECT_EQ(tex_dx_vis[3], 128.0f);
    }
    if (type == 225) {
      EXPECT_EQ(tex_dx_vis[2], 512.0f);
      EXPECT_EQ(tex_dy_tot[2], 32.0f);
      EXPECT_EQ(tex_dx_vis[3], 128.0f);  // 16 digit cells of 8 pixels
    }
    rec_.clear();
    if (type == 218) update_EFIS_mode();
    else update_EFIS_map();
    EXPECT_TRUE(rec_.faults().empty());
    EXPECT_FALSE(rec_.prims().empty());
    // The VOR from the sheet's cell (1, 6).
    int vor = 0;
    for (const panel_quad_struct& q : rec_.quads_on(INS_layer_ref(2, slot)))
      vor += std::fabs(q.v[0].s * 512.0f - 408.0f) < 0.01f &&
             std::fabs(q.v[0].t * 512.0f - 240.0f) < 0.01f;
    EXPECT_EQ(vor, type >= 219 && type <= 224 ? 1 : 0);
  }
  set_cur_ins(-1);
}

// ---- values a plug-in or a damaged file may hold ----------------------------------------------

TEST_F(EfisMapTest, HostileValuesDrawOnlyFiniteVertices) {
  const float bad[] = {kEmNaN, 1.0e30f, -1.0e30f, -1.0f, 1600.0f};
  add_airport("KSBD", 1000, 0);
  add_navaid(3, "PDZ", 0, 1000);
  add_fix("FIX", 0, 0);
  list(apt_lcl_to_wrl, &apt_lcl_max, {0});
  list(vor_lcl_to_wrl, &vor_lcl_max, {0});
  list(fix_lcl_to_wrl, &fix_lcl_max, {0});
  num_acf_ = 10;
  draw_boats_ = 1;
  for (int type : {219, 220, 221, 222, 223, 224, 225, 226, 234})
    for (float v : bad) {
      SCOPED_TRACE(std::to_string(type) + " " + std::to_string(v));
      const int iv = std::isfinite(v) ? static_cast<int>(v) : 1600;
      nav.map_mode = iv;
      nav.map_mode_is_HSI = iv;
      nav.map_range_sel = iv;
      nav.arg_mode = iv;
      nav.gps_type = 1;
      nav.gps_use_index = nav.gps_apt_index = nav.gps_vor_index = iv;
      nav.fms_next_index = iv;
      nav.HSIsel[0] = iv;
      nav.EFIS_1_sel[0] = nav.EFIS_2_sel[0] = 0;
      for (int r = 0; r < 5; ++r) {
        nav.nav_type[r] = 1;
        nav.X_nav[r] = nav.Z_nav[r] = v;
        nav.OBS_mag[r][0] = nav.hdef_dots[r][0] = v;
        nav.dme_dist_nm[r] = nav.act_crs_mag[r] = v;
      }
      nav.hdg_hold_mag[0] = v;
      for (int e = 0; e < 100; ++e) nav.fms_lat[e] = nav.fms_lon[e] = v;
      for (int p = 1; p < ACF_SLOTS; ++p) flt[p].dob_x = flt[p].dob_y = flt[p].dob_z = v;
      env.boat_x[0] = env.boat_z[1] = v;
      flt[0].psi = flt[0].h_path = v;
      flt[0].V_msc = v;
      env.mag_var = v;
      use(type);
      frame();
      EXPECT_TRUE(rec_.faults().empty()) << (rec_.faults().empty() ? "" : rec_.faults()[0]);
      for (const panel_prim_struct& p : rec_.prims())
        for (const panel_vertex_struct& x : p.v) {
          ASSERT_TRUE(std::isfinite(x.x) && std::isfinite(x.y));
          ASSERT_TRUE(std::isfinite(x.s) && std::isfinite(x.t));
        }
      for (const panel_call_struct& c : lines())
        for (float a : c.args) ASSERT_TRUE(std::isfinite(a));
    }
}

}  // namespace
