// The orbiter's displays through the panel recorder: the primary display's tapes and readouts,
// the approach map's outputs, labels and shared state, the entry pages' tabs, trail and blinking
// symbol, and destinations that must draw nothing.
#include "panel/avionics/shuttle_displays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/tex_refs.h"
#include "panel/panel_loop.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

constexpr int kSlot = 5;
constexpr float kWinX = 200.0f, kWinY = 300.0f;
// The destination field: a runway landing north, and points beside it.
constexpr double kLat = 34.9, kLon = -117.9;

class ShuttleDisplayTest : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    saved_nav_ = new nav_struct(nav);
    saved_con_ = con;
    saved_env_ = env;
    saved_apt_ = vec_apt;
    saved_navaids_ = vec_nav;
    saved_fix_ = vec_fix;
    CON_set_units(con);
    nav = nav_struct{};
    vec_apt.clear();
    vec_nav.clear();
    vec_fix.clear();
    env.lat_sou = 34.0f;
    env.lon_wes = -118.0f;
    env.mag_var = 0.0f;
    ORB_reset_statics();
    mnw.win_x = kWinX;
    mnw.win_y = kWinY;
    mnw.real_time = 1.0f;
    mnw.totl_time = 100.0f;
    mnw.prd_FM = 0.05f;
    mnw.first_miss_cycle = 0;
    ins_avio = 1;
    ins_copi01 = 0;
    ins_emer01 = 0;
  }
  void TearDown() override {
    nav = *saved_nav_;
    delete saved_nav_;
    con = saved_con_;
    env = saved_env_;
    vec_apt = saved_apt_;
    vec_nav = saved_navaids_;
    vec_fix = saved_fix_;
    ORB_reset_statics();
    ins_avio = 0;
    panel_draw_test::TearDown();
  }

  // Makes slot kSlot a display of `type` with the layer sizes of its generated art.
  void use(int type, float size = 1.0f) {
    PANELT_aircraft({});
    veh[0].ins_type[kSlot] = type;
    veh[0].ins_size[kSlot] = size;
    ins_index = kSlot;
    ins_type = type;
    ins_size = size;
    for (int L = 0; L < 4; ++L) layer(L, 0, 0, 0, 0);
    if (type == 230) {
      layer(2, 424, 12, 512, 16);  // text font: 53 cells of 8 x 12
      layer(3, 128, 64, 128, 64);  // digit font: 16 cells of 8, 4 rows of 16
    } else {
      layer(0, type == 231 ? 32 : 48, 16, 64, 16);
      layer(3, 424, 12, 512, 16);
    }
  }

  // The airport "KEDW" at index 0: a crossing runway first and the landing runway (north, 2 nm
  // long) last, centred on the field.
  void add_field(float ele_m = 700.0f) {
    vec_apt_struct a;
    std::strcpy(a.apt_id, "KEDW");
    a.ele = ele_m;
    vec_rwy_struct cross{};
    cross.lat = static_cast<float>(kLat) + 0.05f;
    cross.lon = static_cast<float>(kLon);
    cross.psi_true = 90.0f;
    cross.len = 3000.0f;
    vec_rwy_struct landing{};
    landing.lat = static_cast<float>(kLat);
    landing.lon = static_cast<float>(kLon);
    landing.psi_true = 0.0f;
    landing.len = 2.0f * con.nmtomtrs;
    a.rwy = {cross, landing};
    vec_apt.push_back(a);
    nav.gps_type = 1;
    nav.gps_use_index = 0;
    std::strcpy(nav.nav_id[4], "KEDW");
  }

  // The aircraft `south_nm` south of the point (lat, lon, ele), heading north, `up_m` above it.
  static void place_south_of(double lat, double lon, float ele, float south_nm, float up_m = 0) {
    double x = 0, y = 0, z = 0;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
    flt[0].dob_x = x;
    flt[0].dob_z = z + south_nm * con.nmtomtrs;
    flt[0].dob_y = ele + up_m;
    flt[0].sin_psi = 0.0f;
    flt[0].cos_psi = 1.0f;
  }

  // The next frame of the panel pass.
  static void next_frame(float dt = 0.05f) {
    mnw.real_time += dt;
    mnw.totl_time += dt;
  }

  bool drew_nothing() const { return rec_.prims().empty() && rec_.calls().empty(); }

  nav_struct* saved_nav_ = nullptr;
  con_struct saved_con_;
  env_struct saved_env_;
  std::vector<vec_apt_struct> saved_apt_;
  std::vector<vec_nav_struct> saved_navaids_;
  std::vector<vec_fix_struct> saved_fix_;
};

// ---- type 230 -----------------------------------------------------------------------------------

struct cell_at {
  int cell, row;
  float x, y;  // lower-left corner
};

// The quads of one batch as font cells (16 cells a row, 4 rows).
std::vector<cell_at> cells_of_prim(const panel_prim_struct& p) {
  std::vector<cell_at> out;
  for (size_t i = 0; i + 3 < p.v.size(); i += 4) {
    float s_lo = p.v[i].s, t_lo = p.v[i].t, x_lo = p.v[i].x, y_lo = p.v[i].y;
    for (size_t k = i; k < i + 4; ++k) {
      s_lo = std::min(s_lo, p.v[k].s);
      t_lo = std::min(t_lo, p.v[k].t);
      x_lo = std::min(x_lo, p.v[k].x);
      y_lo = std::min(y_lo, p.v[k].y);
    }
    out.push_back({static_cast<int>(std::lround(s_lo * 16.0f)),
                   static_cast<int>(std::lround(t_lo * 4.0f)), x_lo, y_lo});
  }
  return out;
}

// The five boxes' batches from the digit font, in drawing order: each box its tape, then its
// readout.
std::vector<const panel_prim_struct*> digit_batches(const panel_recorder_class& rec) {
  std::vector<const panel_prim_struct*> out;
  for (const panel_prim_struct& p : rec.prims())
    if (p.ref == INS_layer_ref(3, kSlot)) out.push_back(&p);
  return out;
}

constexpr float kBoxOff[5][2] = {{-100, 70}, {-70, 70}, {70, 70}, {100, 70}, {-100, -70}};
constexpr int kLead = 14, kDash = 12, kPoint = 10, kTickCell = 15;

TEST_F(ShuttleDisplayTest, PrimaryWithoutAvionicsPowerDrawsNothing) {
  use(230);
  flt[0].ind_v_kts[0] = 250.0f;
  ins_avio = 0;
  update_orb_prim();
  EXPECT_TRUE(drew_nothing());
}

TEST_F(ShuttleDisplayTest, PrimaryReadoutsShowThreePlaces) {
  struct readout_case {
    const char* name;
    int box;
    void (*set)();
    std::vector<std::pair<int, int>> want;  // (cell, row) from x0 - w on when dashed, else x0
    bool dash;
  } cases[] = {
      {"1234 kt", 1, [] { flt[0].ind_v_kts[0] = 1234.0f; }, {{2, 2}, {3, 1}, {4, 0}}, false},
      {"+600 fpm", 2, [] { flt[0].ind_vvi_fpm[0] = 600.0f; }, {{kLead, 2}, {1, 1}, {0, 0}}, false},
      {"-600 fpm",
       2,
       [] { flt[0].ind_vvi_fpm[0] = -600.0f; },
       {{kDash, 0}, {kLead, 2}, {1, 1}, {0, 0}},
       true},
      {"35,400 ft", 3, [] { flt[0].ind_h_ft[0] = 35400.0f; }, {{kLead, 2}, {3, 1}, {5, 0}}, false},
      {"zero, one decimal",
       4,
       [] { flt[0].g_axil = 0.0f; },
       {{kLead, 2}, {kLead, 1}, {kPoint, 0}, {kLead, 0}},
       false},
      {"AOA 12 standing",
       0,
       [] {
         flt[0].alpha = 12.0f;
         flt[0].V_msc = 0.0f;
       },
       {{kLead, 2}, {kLead, 1}, {kPoint, 0}, {kLead, 0}},
       false},
      {"AOA 12 moving",
       0,
       [] {
         flt[0].alpha = 12.0f;
         flt[0].V_msc = 1.0f;
       },
       {{1, 2}, {2, 1}, {kPoint, 0}, {0, 0}},
       false},
      {"broken airspeed", 1, [] { flt[0].ind_v_kts[0] = std::nanf(""); }, {}, false},
      {"huge airspeed", 1, [] { flt[0].ind_v_kts[0] = 1e30f; }, {{9, 2}, {9, 1}, {9, 0}}, false},
  };
  for (const readout_case& c : cases) {
    SCOPED_TRACE(c.name);
    use(230);
    c.set();
    rec_.clear();
    update_orb_prim();
    EXPECT_TRUE(rec_.faults().empty());
    const auto batches = digit_batches(rec_);
    ASSERT_EQ(batches.size(), 10u);
    const std::vector<cell_at> cells = cells_of_prim(*batches[2 * c.box + 1]);
    ASSERT_EQ(cells.size(), c.want.size());
    const float w = 8.0f;  // the digit font's cell
    // The angle of attack's and the airspeed's readouts stand apart from the others' place.
    constexpr float kReadoutX[5] = {-16.0f, -6.0f, -9.0f, -9.0f, -9.0f};
    const float x0 = kWinX + kBoxOff[c.box][0] + kReadoutX[c.box];
    const float bottom = kWinY + kBoxOff[c.box][1] + 56.0f - 6.0f;
    for (size_t i = 0; i < cells.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(cells[i].cell, c.want[i].first);
      EXPECT_EQ(cells[i].row, c.want[i].second);
      const float place = static_cast<float>(i) - (c.dash ? 1.0f : 0.0f);
      EXPECT_FLOAT_EQ(cells[i].x, x0 + place * w);
      EXPECT_FLOAT_EQ(cells[i].y, bottom);
    }
  }
}

TEST_F(ShuttleDisplayTest, PrimaryTapesShowTheirValueAtTheBoxCentre) {
  // Angle-of-attack tape, 5 px a degree, big ticks every 5: standing still the 0 tick sits at
  // the centre; moving at 12 degrees the 10 tick sits 10 px below it.
  auto big_ticks = [&](float v_msc) {
    use(230);
    flt[0].alpha = 12.0f;
    flt[0].V_msc = v_msc;
    rec_.clear();
    update_orb_prim();
    std::vector<float> ys;
    for (const cell_at& c : cells_of_prim(*digit_batches(rec_)[0]))
      if (c.cell == kTickCell && c.row == 0) ys.push_back(c.y);
    return ys;
  };
  const float centre = kWinY + 70.0f - 6.0f;  // a glyph's bottom for a tick at the centre
  const std::vector<float> standing = big_ticks(0.0f), moving = big_ticks(1.0f);
  EXPECT_NE(std::find(standing.begin(), standing.end(), centre), standing.end());
  EXPECT_EQ(std::find(moving.begin(), moving.end(), centre), moving.end());
  EXPECT_NE(std::find(moving.begin(), moving.end(), centre - 10.0f), moving.end());

  // At zero the airspeed and altitude tapes stop; the others go on below, numbered without sign.
  use(230);
  rec_.clear();
  update_orb_prim();
  const auto batches = digit_batches(rec_);
  ASSERT_EQ(batches.size(), 10u);
  const bool stops[5] = {false, true, false, true, false};
  for (int b = 0; b < 5; ++b) {
    SCOPED_TRACE(b);
    const float y_mid = kWinY + kBoxOff[b][1];
    bool below = false, dash = false;
    for (const cell_at& c : cells_of_prim(*batches[2 * b])) {
      below = below || c.y < y_mid - 10.0f;
      dash = dash || c.cell == kDash;
    }
    EXPECT_EQ(below, !stops[b]);
    EXPECT_FALSE(dash);
  }
}

TEST_F(ShuttleDisplayTest, PrimaryBoxesStayPutWhileTextAndTapesScale) {
  for (float size : {1.0f, 2.0f}) {
    SCOPED_TRACE(size);
    use(230, size);
    rec_.clear();
    update_orb_prim();
    // Every box is filled with the same unscaled rectangle.
    const auto fills = rec_.calls_named("fillrect");
    ASSERT_EQ(fills.size(), 5u);
    for (const panel_call_struct& f : fills)
      EXPECT_EQ(f.args, (std::vector<float>{61, 1, -12, -50, 24, 100}));
    // The airspeed box: its tick column at the unscaled offset plus 8 scaled pixels; its readout
    // 6 scaled pixels left of the box centre.
    const auto batches = digit_batches(rec_);
    ASSERT_EQ(batches.size(), 10u);
    for (const cell_at& c : cells_of_prim(*batches[2]))
      if (c.cell == kTickCell) EXPECT_FLOAT_EQ(c.x, kWinX - 70.0f + 8.0f * size);
    EXPECT_FLOAT_EQ(cells_of_prim(*batches[3]).front().x, kWinX - 70.0f - 6.0f * size);
  }
  EXPECT_EQ(rec_.text_of(kSlot), "ALPHDEGKIASKTVERTFT-SALTK-FTDECFTSS");
}

// ---- type 231 -----------------------------------------------------------------------------------

TEST_F(ShuttleDisplayTest, MapSteersToTheFirstCircleFixAndDrawsTheApproach) {
  use(231);
  add_field();
  env.mag_var = 10.0f;
  place_south_of(kLat, kLon, 700.0f, 50.0f);
  nav.OBS_mag[4][1] = nav.hdg_hold_mag[1] = 123.0f;
  update_orb_horz();
  EXPECT_TRUE(rec_.faults().empty());
  // Touchdown 49 nm north (half of the 2 nm runway short of the centre), the final point 42 nm,
  // the first circle fix 4.6 nm west of it: 42.25 nm; round the circle and down the final 13.51.
  EXPECT_NEAR(orb_horz.dis_nm, std::hypot(42.0f, 4.6f) + 4.6f * std::sqrt(2.0f) + 7.0f, 0.02f);
  const float bearing = -std::atan2(4.6f, 42.0f) * 180.0f / 3.14159265f + 10.0f;
  EXPECT_NEAR(nav.OBS_mag[4][0], bearing, 0.02f);
  EXPECT_NEAR(nav.hdg_hold_mag[0], bearing, 0.02f);
  EXPECT_EQ(nav.hdg_hold_mag[1], 123.0f);  // the other side's bug is not this slot's
  const std::string text = rec_.text_of(kSlot);
  EXPECT_NE(text.find("HORIZONTAL SITUATION 1"), std::string::npos);
  EXPECT_NE(text.find("O1O2O3OKEDW"), std::string::npos);
  EXPECT_NE(text.find("G-LOAD:0.0"), std::string::npos);
  // The circle in palette 62: 2.3 nm radius on a map whose 250 pixels ahead hold the approach.
  const auto circles = rec_.calls_named("framecircle");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].args[0], 62.0f);
  const float px_per_nm = 250.0f / 49.0f;
  EXPECT_NEAR(circles[0].args[3], 2.3f * px_per_nm, 0.01f);
  EXPECT_NEAR(circles[0].args[1], -2.3f * px_per_nm, 0.01f);
  EXPECT_NEAR(circles[0].args[2], 42.0f * px_per_nm - 115.0f, 0.02f);
  // The aircraft symbol at the bottom, the three predictor dots with it (standing still).
  const auto frames = rec_.frames_of(kSlot, 0);
  ASSERT_EQ(frames.size(), 4u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(frames[k].frame, 1);
  EXPECT_EQ(frames[3].frame, 0);
  EXPECT_FLOAT_EQ(frames[3].x, kWinX);
  EXPECT_FLOAT_EQ(frames[3].y, kWinY - 115.0f);
}

TEST_F(ShuttleDisplayTest, LoadFactorTextKeepsOneDigitBeforeThePoint) {
  struct g_case {
    float g;
    const char* text;
    bool moved_left;
  } cases[] = {
      {-0.05f, "0.0", false}, {12.3f, "2.3", false}, {-1.5f, "-1.5", true}, {1.0f, "1.0", false}};
  for (const g_case& c : cases) {
    SCOPED_TRACE(c.text);
    use(231);
    add_field();
    place_south_of(kLat, kLon, 700.0f, 50.0f);
    flt[0].g_nrml = c.g;
    rec_.clear();
    update_orb_horz();
    const std::string text = rec_.text_of(kSlot);
    EXPECT_EQ(text.substr(text.size() - std::strlen(c.text)), c.text);
    const auto cells = rec_.cells_of(kSlot, 3);
    const float first_x = cells[cells.size() - std::strlen(c.text)].x;
    EXPECT_FLOAT_EQ(first_x, kWinX + 18.0f - (c.moved_left ? 8.0f : 0.0f));
  }
}

TEST_F(ShuttleDisplayTest, FixesPassOnceAndClearOnANewFlight) {
  use(231);
  add_field();
  // 0.5 nm short of the final-approach point, straight in: every fix counts as passed.
  place_south_of(kLat, kLon, 700.0f, 1.0f + 7.0f + 0.5f);
  update_orb_horz();
  EXPECT_EQ(orb_horz.fixes.hac1 + orb_horz.fixes.hac2 + orb_horz.fixes.final_app, 3);
  EXPECT_NEAR(orb_horz.dis_nm, 7.5f, 0.01f);      // straight to touchdown, half a runway short
  EXPECT_NEAR(nav.hdg_hold_mag[0], 0.0f, 0.01f);  // straight at touchdown
  EXPECT_NE(rec_.text_of(kSlot).find("X X X OKEDW"), std::string::npos);
  // Far out again in the same flight: still passed.
  next_frame();
  place_south_of(kLat, kLon, 700.0f, 50.0f);
  update_orb_horz();
  EXPECT_NEAR(orb_horz.dis_nm, 49.0f, 0.02f);
  // The first frame of a new flight starts over.
  next_frame();
  mnw.first_miss_cycle = 1;
  update_orb_horz();
  EXPECT_EQ(orb_horz.fixes.hac1 + orb_horz.fixes.hac2 + orb_horz.fixes.final_app, 0);
}

TEST_F(ShuttleDisplayTest, TwoMapsOnOnePanelAdvanceTheStateOncePerFrame) {
  auto fly = [&](int displays) {
    ORB_reset_statics();
    use(231);
    add_field();
    place_south_of(kLat, kLon, 700.0f, 50.0f);
    flt[0].vz = -150.0f;
    flt[0].ax = 3.0f;
    for (int f = 0; f < 20; ++f) {
      next_frame();
      for (int d = 0; d < displays; ++d) update_orb_horz();
    }
    return orb_horz;
  };
  const orb_horz_state_struct one = fly(1), two = fly(2);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(two.pred[k][0], one.pred[k][0]);
    EXPECT_FLOAT_EQ(two.pred[k][1], one.pred[k][1]);
  }
  EXPECT_NE(one.pred[2][1], 0.0f);
}

// ---- destinations (types 231 and 232) ----------------------------------------------------------

TEST_F(ShuttleDisplayTest, DestinationsResolveInTheirOwnListsOrDrawNothing) {
  struct dest_case {
    const char* name;
    int kind, index;
    bool drawn;
    float ele;     // the destination's elevation
    float dis_nm;  // hand value 50 nm out
  } cases[] = {
      // The landing runway, 2 nm long: touchdown 49 nm out.
      {"airport", 1, 0, true, 700, std::hypot(42.0f, 4.6f) + 4.6f * std::sqrt(2.0f) + 7},
      // Points: approached along the line from the aircraft, touchdown on the point.
      {"VOR", 3, 1, true, 650, std::hypot(43.0f, 4.6f) + 4.6f * std::sqrt(2.0f) + 7},
      {"NDB", 2, 1, true, 650, std::hypot(43.0f, 4.6f) + 4.6f * std::sqrt(2.0f) + 7},
      {"fix", 11, 0, true, 0, std::hypot(43.0f, 4.6f) + 4.6f * std::sqrt(2.0f) + 7},
      {"flight-plan point", 13, 0, true, 0, std::hypot(43.0f, 4.6f) + 4.6f * std::sqrt(2.0f) + 7},
      {"airport index -1", 1, -1, false, 0, 0},
      {"navaid beyond the list", 3, 2, false, 0, 0},
      {"fix beyond the list", 11, 1, false, 0, 0},
      {"plan entry beyond the plan", 13, 100, false, 0, 0},
      {"airport without runways", 1, 1, false, 0, 0},
      {"no kind", 0, 0, false, 0, 0},
  };
  for (const dest_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int type : {231, 232}) {
      SCOPED_TRACE(type);
      ORB_reset_statics();
      use(type);
      add_field();
      vec_apt_struct bare;
      std::strcpy(bare.apt_id, "XBAR");
      vec_apt.push_back(bare);
      // A navaid far away first, the one flown to second.
      vec_nav_struct far, vor;
      far.lat = 10.0f;
      vor.lat = static_cast<float>(kLat);
      vor.lon = static_cast<float>(kLon);
      vor.ele = 650.0f;
      vec_nav = {far, vor};
      vec_fix_struct fix{};
      fix.lat = static_cast<float>(kLat);
      fix.lon = static_cast<float>(kLon);
      vec_fix = {fix};
      nav.fms_next_index = c.kind == 13 ? c.index : 0;
      nav.fms_lat[0] = static_cast<float>(kLat);
      nav.fms_lon[0] = static_cast<float>(kLon);
      nav.gps_type = c.kind;
      nav.gps_use_index = c.kind == 13 ? 0 : c.index;
      place_south_of(kLat, kLon, c.ele, 50.0f, 1000.0f);
      orb_horz.dis_nm = 2000.0f;
      nav.OBS_mag[4][0] = nav.hdg_hold_mag[0] = 123.0f;
      rec_.clear();
      if (type == 231)
        update_orb_horz();
      else
        update_orb_vert();
      EXPECT_TRUE(rec_.faults().empty());
      if (!c.drawn) {
        EXPECT_TRUE(drew_nothing());
        EXPECT_EQ(nav.OBS_mag[4][0], 123.0f);
        EXPECT_EQ(nav.hdg_hold_mag[0], 123.0f);
        EXPECT_EQ(orb_horz.dis_nm, 2000.0f);
        continue;
      }
      EXPECT_FALSE(drew_nothing());
      if (type == 231) {
        EXPECT_NEAR(orb_horz.dis_nm, c.dis_nm, 0.05f);
      } else {
        // Height over the destination's own elevation: 1000 m.
        EXPECT_NEAR(orb_vert.alt_ft, 1000.0f / 0.3048f, 0.5f);
      }
    }
  }
}

// ---- type 232 -----------------------------------------------------------------------------------

TEST_F(ShuttleDisplayTest, EntryPageTabAndTitleFollowTheDistance) {
  struct page_case {
    float dis;
    int page;
    const char* title;
  } cases[] = {{2000, 0, "ENTRY TRAJECTORY 1: RELATIVE VELOCITY"},
               {300, 3, "  ENTRY TRAJECTORY 4: TOTAL ENERGY   "},
               {10, 6, "  VERTICAL SITUATION 2: ALTITUDE     "}};
  for (const page_case& c : cases) {
    SCOPED_TRACE(c.dis);
    use(232);
    add_field();
    place_south_of(kLat, kLon, 700.0f, 50.0f, 3000.0f);
    orb_horz.dis_nm = c.dis;
    rec_.clear();
    update_orb_vert();
    EXPECT_TRUE(rec_.faults().empty());
    EXPECT_EQ(rec_.text_of(kSlot).rfind(c.title, 0), 0u);
    const auto tabs = rec_.calls_named("fillrect");
    ASSERT_EQ(tabs.size(), 7u);
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(tabs[i].args[0], i == c.page ? 50.0f : 62.0f);
      EXPECT_EQ(tabs[i].args[2], -100.0f + 30.0f * i);
    }
  }
}

TEST_F(ShuttleDisplayTest, SymbolBlinksOnlyOutsideThePlot) {
  struct blink_case {
    float dis, totl;
    bool shown;
    float x;  // where, from the slot centre
  } cases[] = {
      {7000, 100.25f, true, 111.0f},  // beyond the box: on even half-seconds at the edge
      {7000, 100.75f, false, 0.0f},
      {6000, 100.75f, true, 106.6f},  // inside: steady
  };
  for (const blink_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dis << " " << c.totl);
    ORB_reset_statics();
    use(232);
    add_field();
    place_south_of(kLat, kLon, 700.0f, 50.0f, 60000.0f);
    flt[0].V_msc = 7000.0f;
    orb_horz.dis_nm = c.dis;
    mnw.totl_time = c.totl;
    rec_.clear();
    update_orb_vert();
    std::vector<panel_frame_struct> symbols;
    for (const panel_frame_struct& f : rec_.frames_of(kSlot, 0))
      if (f.frame == 0) symbols.push_back(f);
    ASSERT_EQ(symbols.size(), c.shown ? 1u : 0u);
    if (c.shown) EXPECT_NEAR(symbols[0].x, kWinX + c.x, 0.1f);
  }
}

TEST_F(ShuttleDisplayTest, PageChangeRestartsTheTrailAtThePresentPoint) {
  use(232);
  add_field();
  place_south_of(kLat, kLon, 700.0f, 50.0f, 60000.0f);
  flt[0].V_msc = 5000.0f;
  orb_horz.dis_nm = 1500.0f;
  for (int f = 0; f < 3; ++f) {
    next_frame(40.0f);  // each frame 40 s: a trail point every frame
    orb_horz.dis_nm -= 100.0f;
    update_orb_vert();
  }
  EXPECT_NE(orb_vert.path_x[0], orb_vert.path_x[1]);
  // Into page 1: all six points at the present point.
  next_frame();
  orb_horz.dis_nm = 1000.0f;
  rec_.clear();
  update_orb_vert();
  EXPECT_EQ(orb_vert.old_mode, 1);
  const float x_o = ORB_page_x(1, 1000.0f);
  std::vector<panel_frame_struct> trail;
  for (const panel_frame_struct& f : rec_.frames_of(kSlot, 0))
    if (f.frame == 2) trail.push_back(f);
  ASSERT_EQ(trail.size(), 6u);
  for (const panel_frame_struct& f : trail) {
    EXPECT_NEAR(f.x, kWinX + x_o, 0.5f);
    EXPECT_FLOAT_EQ(f.y, trail[0].y);
  }
}

TEST_F(ShuttleDisplayTest, GuidanceTextsOnTheEntryPages) {
  use(232);
  add_field();
  place_south_of(kLat, kLon, 700.0f, 50.0f, 60000.0f);
  flt[0].V_msc = 5000.0f;
  orb_horz.dis_nm = 2000.0f;
  nav.act_crs_mag[4] = 95.0f;
  struct q_case {
    float q_psf;
    const char* text;
  } cases[] = {{12.34f, "Q:0012.3"}, {-0.04f, "Q:0000.0"}};
  for (const q_case& c : cases) {
    SCOPED_TRACE(c.text);
    flt[0].Qstatic = c.q_psf / con.meptoenp;
    next_frame();
    rec_.clear();
    update_orb_vert();
    const std::string text = rec_.text_of(kSlot);
    EXPECT_NE(text.find(c.text), std::string::npos) << text;
    EXPECT_NE(text.find("DEST:05RIGHT"), std::string::npos) << text;
  }
  EXPECT_EQ(orb_vert.roll_dir, 2);
}

}  // namespace

namespace {

// The three displays on their generated art, made current as the panel loop makes them: the
// layers the drawing reads have the sizes it relies on, and each display draws without fault.
TEST_F(ShuttleDisplayTest, DisplaysDrawFromTheirGeneratedArt) {
  PANELT_aircraft({{230, 180, 200}, {231, 512, 200}, {232, 844, 200}});
  PANELT_load_art(std::string(CORVESSA_TREE) + "/");
  add_field();
  place_south_of(kLat, kLon, 700.0f, 30.0f, 5000.0f);
  flt[0].V_msc = 200.0f;
  void (*const draw[3])() = {update_orb_prim, update_orb_horz, update_orb_vert};
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(230 + slot);
    set_cur_ins(slot);
    ins_avio = 1;
    mnw.win_x = veh[0].ins_x[slot];
    mnw.win_y = veh[0].ins_y[slot];
    // The fonts: 16 digit cells of 7 pixels, or 53 letters of 6 (the displays' labels and their
    // values lie a cell a letter apart); the symbol strips 16-pixel frames.
    if (slot == 0) {
      EXPECT_EQ(tex_dx_vis[3], 112.0f);
      EXPECT_EQ(tex_dy_vis[3], 48.0f);
      EXPECT_EQ(tex_dx_vis[2], 318.0f);
    } else {
      EXPECT_EQ(tex_dx_vis[3], 318.0f);
      EXPECT_EQ(tex_dx_vis[0], 16.0f * (slot + 1));
    }
    rec_.clear();
    draw[slot]();
    EXPECT_TRUE(rec_.faults().empty());
    EXPECT_FALSE(rec_.text_of(slot).empty());
  }
  set_cur_ins(-1);
}

}  // namespace

namespace {

// A broken flight state (a plug-in's write, a failed step) draws no vertex that is not a number
// and never steers the heading bug to one.
TEST_F(ShuttleDisplayTest, BrokenFlightStateDrawsNothingThatIsNotANumber) {
  const float nan = std::nanf("");
  struct broken_case {
    const char* name;
    void (*set)();
  } cases[] = {
      {"position", [] { flt[0].dob_x = std::nan(""); }},
      {"heading", [] { flt[0].sin_psi = flt[0].cos_psi = std::nanf(""); }},
      {"velocity", [] { flt[0].vx = std::nanf(""); }},
      {"speed and attitude",
       [] { flt[0].V_msc = flt[0].the = flt[0].phi = flt[0].alpha = std::nanf(""); }},
      {"loads", [] { flt[0].g_nrml = flt[0].g_axil = flt[0].Qstatic = std::nanf(""); }},
      {"huge values", [] { flt[0].V_msc = flt[0].ind_v_kts[0] = flt[0].Qstatic = 1e30f; }},
  };
  for (const broken_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int type : {230, 231, 232}) {
      SCOPED_TRACE(type);
      ORB_reset_statics();
      use(type);
      add_field();
      place_south_of(kLat, kLon, 700.0f, 30.0f, 5000.0f);
      orb_horz.dis_nm = 100.0f;
      nav.act_crs_mag[4] = nan;
      c.set();
      rec_.clear();
      for (int frame = 0; frame < 3; ++frame) {
        next_frame();
        if (type == 230) update_orb_prim();
        if (type == 231) update_orb_horz();
        if (type == 232) update_orb_vert();
      }
      EXPECT_TRUE(rec_.faults().empty());
      EXPECT_FALSE(std::isnan(nav.hdg_hold_mag[0]));
      EXPECT_FALSE(std::isnan(orb_horz.dis_nm));
    }
  }
}

}  // namespace
