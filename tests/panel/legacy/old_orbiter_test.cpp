// The legacy orbiter's primary display, read back from the recorder: its readouts' digits, its
// labels, its tape backgrounds and the glass instruments it places.
#include "panel/legacy/old_orbiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <cstring>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/geo_convert.h"
#include "core/nav_data_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_orbiter_internal.h"
#include "panel/legacy/old_text.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr float ORT_OX = 500.0f, ORT_OY = 400.0f;

// The texts OLD_OGL_string drew this call: text and position relative to the slot.
struct ort_string_struct {
  std::string text;
  float x, y;
};
std::vector<ort_string_struct> g_ort_strings;
void ort_observe(int, float x, float y, const std::string& text, int) {
  g_ort_strings.push_back({text, x - ORT_OX, y - ORT_OY});
}

class OldOrbiterTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  veh_struct saved_veh_ = veh[0];
  flt_struct saved_flt_ = flt[0];
  nav_struct saved_nav_ = nav;
  con_struct saved_con_ = con;
  ren_struct saved_ren_ = ren;
  skyc_class saved_skyc_ = skyc;
  int saved_hot_ = msc.show_hotspots;
  panel_recorder_class rec_;

  void SetUp() override {
    PANELT_aircraft({});
    mnw.menu_up = -1;
    mnw.prd_FM = 0.05f;
    msc.show_hotspots = 0;
    ren.trans_panel = 0;
    skyc.cockpit_lites_on_priv = 0;
    ins_size = 1.0f;
    ins_type = 230;
    ins_avio = ins_esys = ins_ac = 1;
    ins_emer01 = ins_copi01 = 0;
    std::fill(std::begin(flt[0].fail_stat), std::end(flt[0].fail_stat), 0);
    con.g = 9.8f;
    con.mtrstoft = 3.2808399f;
    flt[0].alpha = flt[0].V_msc = flt[0].g_axil = flt[0].Mach = 0.0f;
    for (int e = 0; e < 2; ++e) flt[0].ind_v_kts[e] = flt[0].ind_h_ft[e] = flt[0].ind_vvi_fpm[e] = 0.0f;
    PANELT_mouse(0.0f, 0.0f, 0, 0, 0);
    OLD_set_string_observer(ort_observe);
  }
  void TearDown() override {
    OLD_set_string_observer(nullptr);
    veh[0] = saved_veh_;
    flt[0] = saved_flt_;
    nav = saved_nav_;
    con = saved_con_;
    ren = saved_ren_;
    skyc = saved_skyc_;
    msc.show_hotspots = saved_hot_;
    ins_size = 1.0f;
    ins_type = -1;
  }

  void draw() {
    rec_.clear();
    g_ort_strings.clear();
    mnw.win_x = ORT_OX;
    mnw.win_y = ORT_OY;
    OLD_update_orb_prim();
  }
  // The readout whose first cell starts at (x, y) about the slot, as its digits and minus: the one
  // batch of charset 110 glyphs (nearest sheet, 6 x 11 cells from (1, 387), 21 a row, the full
  // map) that stays on one row and starts there. The tapes' own numbers are batches of their
  // own, spread over the tape's height.
  std::string readout(float x, float y) const {
    for (const panel_prim_struct& p : rec_.prims()) {
      if (p.ref != OLD_REF_NEAREST || p.v.size() < 4) continue;
      float minx = 1e9f, miny = 1e9f, maxy = -1e9f;
      for (const panel_vertex_struct& v : p.v) {
        minx = std::min(minx, v.x - ORT_OX);
        miny = std::min(miny, v.y - ORT_OY);
        maxy = std::max(maxy, v.y - ORT_OY);
      }
      if (minx < x - 6.5f || minx > x + 1.0f || miny < y - 4.5f || miny > y || maxy - miny > 16.0f)
        continue;
      std::vector<std::pair<float, char>> found;
      for (size_t k = 0; k + 3 < p.v.size(); k += 4) {
        float s = 1e9f, t = 1e9f, gx = 1e9f;
        for (size_t j = k; j < k + 4; ++j) {
          s = std::min(s, p.v[j].s * OLD_SHEET_PIX);
          t = std::min(t, p.v[j].t * OLD_SHEET_PIX);
          gx = std::min(gx, p.v[j].x);
        }
        const int cell = static_cast<int>(std::lround((s - 1.0f) / 6.0f)) +
                         21 * static_cast<int>(std::lround((t - 387.0f) / 11.0f));
        if (cell >= 1 && cell <= 10) found.push_back({gx, static_cast<char>('0' + cell - 1)});
        else if (cell >= 63 && OLD_FULL_SIGNS[cell - 63] == '-') found.push_back({gx, '-'});
      }
      std::sort(found.begin(), found.end());
      std::string out;
      for (const auto& f : found) out += f.second;
      return out;
    }
    return "(none)";
  }
  bool drew_string(const std::string& text, float x, float y) const {
    for (const ort_string_struct& s : g_ort_strings)
      if (s.text == text && std::fabs(s.x - x) < 0.01f && std::fabs(s.y - y) < 0.01f) return true;
    return false;
  }
};

// Readout corners about the slot: the tape's centre plus the readout's offset.
constexpr float ORT_ALPH_X = -100 - 9, ORT_KIAS_X = -70 - 9, ORT_VERT_X = 70 - 6, ORT_ALT_X = 100 - 12;
constexpr float ORT_TOP_Y = 70 + 56;
constexpr float ORT_DEC_X = -100 + 14, ORT_DEC_Y = -75 - 3;

TEST_F(OldOrbiterTest, AngleOfAttackFadesInOverTheFirstMetrePerSecond) {
  struct alph_case {
    float v_msc, alpha;
    const char* digits;  // three cells, one after the point
  };
  const alph_case cases[] = {{0.0f, 8.0f, "000"},  {0.5f, 8.0f, "040"}, {1.0f, 8.0f, "080"},
                             {40.0f, 8.0f, "080"}, {-3.0f, 8.0f, "000"}, {1.0f, -6.0f, "-060"},
                             {NAN, 8.0f, "000"}};
  for (const alph_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v_msc << " m/s, alpha " << c.alpha);
    flt[0].V_msc = c.v_msc;
    flt[0].alpha = c.alpha;
    draw();
    EXPECT_EQ(readout(ORT_ALPH_X, ORT_TOP_Y), c.digits);
  }
}

TEST_F(OldOrbiterTest, ReadoutsFollowTheSlotsBus) {
  // Entry 0 the main bus, entry 1 the emergency bus.
  flt[0].ind_v_kts[0] = 250.0f, flt[0].ind_v_kts[1] = 123.0f;
  flt[0].ind_vvi_fpm[0] = -1200.0f, flt[0].ind_vvi_fpm[1] = 600.0f;
  flt[0].ind_h_ft[0] = 41000.0f, flt[0].ind_h_ft[1] = 12400.0f;
  // 0.5 g of axial load: 0.5 x 9.8 x 3.28 = 16.1 ft/s/s, read as a deceleration.
  flt[0].g_axil = -0.5f;
  flt[0].Mach = 0.85f;
  struct bus_case {
    int emer;
    const char *kias, *vert, *alt;
  };
  // 600 ft/min is 10 ft/s; 12,400 ft reads 12 thousand.
  const bus_case cases[] = {{0, "250", "-020", "041"}, {1, "123", "010", "012"}};
  for (const bus_case& c : cases) {
    SCOPED_TRACE(c.emer);
    ins_emer01 = c.emer;
    draw();
    EXPECT_EQ(readout(ORT_KIAS_X, ORT_TOP_Y), c.kias);
    EXPECT_EQ(readout(ORT_VERT_X, ORT_TOP_Y), c.vert);
    EXPECT_EQ(readout(ORT_ALT_X, ORT_TOP_Y), c.alt);
    EXPECT_EQ(readout(ORT_DEC_X, ORT_DEC_Y), "161");
    // Mach: four cells, two after the point, no sign cell.
    EXPECT_EQ(readout(-82.0f, -20.0f), "0085");
    EXPECT_TRUE(drew_string("k", 100 + 6, ORT_TOP_Y));
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(OldOrbiterTest, LabelsAndBackgroundsKeepTheirPixelsAtEverySize) {
  for (float size : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(size);
    ins_size = size;
    draw();
    EXPECT_FLOAT_EQ(mnw.win_x, ORT_OX);
    EXPECT_FLOAT_EQ(mnw.win_y, ORT_OY);
    struct label_case {
      const char* text;
      float x, y;
    };
    const label_case labels[] = {
        {"ALPH", -112, 140}, {"deg", -109, 5},  {"KIAS", -82, 140}, {"kt", -76, 5},
        {"VERT", 58, 140},   {"ft/s", 58, 5},   {"ALT", 91, 140},   {"ft", 94, 5},
        {"DEC", -86, -69},   {"f/s", -86, -87}, {"MACH", -82, -29},
    };
    for (const label_case& l : labels) EXPECT_TRUE(drew_string(l.text, l.x, l.y)) << l.text;
    // Five backgrounds 24 x 100 about their tapes' centres (the origin moves to each tape), the
    // deceleration tape's light.
    const std::vector<panel_call_struct> rects = rec_.calls_named("fillrect");
    int dark = 0, light = 0;
    for (const panel_call_struct& r : rects) {
      if (r.args[2] != -12.0f || r.args[3] != -50.0f || r.args[4] != 24.0f || r.args[5] != 100.0f)
        continue;
      dark += r.args[0] == 61.0f;
      light += r.args[0] == 49.0f;
    }
    EXPECT_EQ(dark, 4);
    EXPECT_EQ(light, 1);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(OldOrbiterTest, GlassInstrumentsBlankWithoutPowerWhileTheTapesDraw) {
  // The horizon's picture and the HSI's card come from the linear sheet; the tapes and readouts
  // do not.
  struct power_case {
    int avio;
    char fail;
    bool glass;
  };
  const power_case cases[] = {{1, 0, true}, {0, 0, false}, {1, FLT_FAILED, false}};
  for (const power_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.avio << " " << int(c.fail));
    ins_avio = c.avio;
    flt[0].fail_stat[14] = c.fail;
    draw();
    EXPECT_EQ(!rec_.quads_on(OLD_REF_LINEAR).empty(), c.glass);
    EXPECT_EQ(rec_.calls_named("fillrect").size() >= 5u, true);
    EXPECT_TRUE(drew_string("MACH", -82, -29));
    EXPECT_FLOAT_EQ(mnw.win_x, ORT_OX);
    EXPECT_FLOAT_EQ(mnw.win_y, ORT_OY);
  }
  // With power the horizon sits about (0, 70) and the HSI's card about (0, -75): the sky-ground
  // picture's centre and the card's centre.
  ins_avio = 1;
  flt[0].fail_stat[14] = 0;
  draw();
  bool horizon = false, card = false;
  for (const panel_quad_struct& q : rec_.quads_on(OLD_REF_LINEAR)) {
    float cx = 0.0f, cy = 0.0f, smin = 1e9f;
    for (const panel_vertex_struct& v : q.v) cx += v.x * 0.25f, cy += v.y * 0.25f, smin = std::min(smin, v.s);
    if (std::fabs(smin * OLD_SHEET_PIX - 384.0f) < 0.01f)
      horizon = horizon || (std::fabs(cx - ORT_OX) < 0.01f && std::fabs(cy - (ORT_OY + 70.0f)) < 0.01f);
    if (std::fabs(smin * OLD_SHEET_PIX - OLD_CARD_SECOND_CUT.s1) < 0.01f)
      card = card || (std::fabs(cx - ORT_OX) < 0.01f && std::fabs(cy - (ORT_OY - 75.0f)) < 0.01f);
  }
  EXPECT_TRUE(horizon);
  EXPECT_TRUE(card);
}

TEST_F(OldOrbiterTest, HostileValuesDrawFinitely) {
  const float bad[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f};
  for (float b : bad) {
    SCOPED_TRACE(b);
    flt[0].alpha = flt[0].V_msc = flt[0].g_axil = flt[0].Mach = b;
    for (int e = 0; e < 2; ++e) flt[0].ind_v_kts[e] = flt[0].ind_h_ft[e] = flt[0].ind_vvi_fpm[e] = b;
    for (int g = 0; g < 4; ++g) flt[0].ind_the_deg[g] = flt[0].ind_phi_deg[g] = flt[0].ind_psi_mag[g] = b;
    for (float size : {1.0f, 0.0f}) {
      ins_size = size;
      draw();
      EXPECT_TRUE(rec_.faults().empty());
      EXPECT_FLOAT_EQ(mnw.win_x, ORT_OX);
      EXPECT_FLOAT_EQ(mnw.win_y, ORT_OY);
    }
  }
}

// ---- horizontal situation -----------------------------------------------------------------------

constexpr double ORT_LAT = 34.9, ORT_LON = -117.9;

class OldOrbiterHorzTest : public OldOrbiterTest {
 protected:
  env_struct saved_env_ = env;
  std::vector<vec_apt_struct> saved_apt_ = vec_apt;
  std::vector<vec_nav_struct> saved_navaids_ = vec_nav;
  std::vector<vec_fix_struct> saved_fix_ = vec_fix;
  // The frame clock runs on across tests: the display's shared state steps once per new time.
  static inline float now_ = 3000.0f;
  float nm_ = 0.0f;

  void SetUp() override {
    OldOrbiterTest::SetUp();
    CON_set_units(con);
    nm_ = con.nmtomtrs;
    vec_apt.clear();
    vec_nav.clear();
    vec_fix.clear();
    env.lat_sou = 34.0f;
    env.lon_wes = -118.0f;
    env.mag_var = 0.0f;
    mnw.first_miss_cycle = 1;  // every test starts a flight
    ins_type = 231;
    flt[0].vx = flt[0].vz = flt[0].ax = flt[0].az = 0.0f;
    flt[0].g_nrml = 1.0f;
    add_field();
  }
  void TearDown() override {
    env = saved_env_;
    vec_apt = saved_apt_;
    vec_nav = saved_navaids_;
    vec_fix = saved_fix_;
    OldOrbiterTest::TearDown();
  }
  // An airport with `extra` crossing runways first and the landing runway (north, 2 nm) last,
  // centred on the field.
  void add_field(int extra = 1) {
    vec_apt_struct a;
    std::strcpy(a.apt_id, "KEDW");
    a.ele = 700.0f;
    for (int k = 0; k < extra; ++k) {
      vec_rwy_struct cross{};
      cross.lat = static_cast<float>(ORT_LAT) + 0.05f;
      cross.lon = static_cast<float>(ORT_LON);
      cross.psi_true = 90.0f;
      cross.len = 3000.0f;
      a.rwy.push_back(cross);
    }
    vec_rwy_struct landing{};
    landing.lat = static_cast<float>(ORT_LAT);
    landing.lon = static_cast<float>(ORT_LON);
    landing.psi_true = 0.0f;
    landing.len = 2.0f * nm_;
    a.rwy.push_back(landing);
    vec_apt.push_back(a);
    nav.gps_type = 1;
    nav.gps_use_index = static_cast<int>(vec_apt.size()) - 1;
    std::strcpy(nav.nav_id[4], "KEDW");
  }
  // The aircraft (east_nm, south_nm) from the landing runway's centre, heading north.
  void place(float east_nm, float south_nm) {
    double x = 0, y = 0, z = 0;
    xdob_xyz_with_latlonel(&x, &y, &z, ORT_LAT, ORT_LON, 700.0);
    flt[0].dob_x = x + east_nm * nm_;
    flt[0].dob_z = z + south_nm * nm_;
    flt[0].sin_psi = 0.0f;
    flt[0].cos_psi = 1.0f;
  }
  void frame() {
    now_ += 1.0f;
    mnw.real_time = now_;
    ins_type = 231;
    rec_.clear();
    g_ort_strings.clear();
    mnw.win_x = ORT_OX;
    mnw.win_y = ORT_OY;
    OLD_update_orb_horz();
    mnw.first_miss_cycle = 0;
  }
  int count(const std::string& text) const {
    int n = 0;
    for (const ort_string_struct& s : g_ort_strings) n += s.text == text;
    return n;
  }
};

// The approach to a runway landing north, 2 nm long, worked by hand: the touchdown point 1 nm
// south of its centre, the final-approach point 7 nm further, the circle's centre 2.3 nm west of
// that, fix 1 4.6 nm west and fix 2 2.3 nm south of the centre. The legs after fix 1: two chords
// of 2.3 x sqrt 2 and the 7 nm final, 13.505 nm.
TEST_F(OldOrbiterHorzTest, FreshFlightFarOutFliesToTheFirstFix) {
  place(0.0f, 40.0f);
  frame();
  EXPECT_EQ(count("Horizontal Situation 1"), 1);
  EXPECT_EQ(count("o"), 4);  // three fixes and the touchdown point
  for (const char* n : {"1", "2", "3", "KEDW", "G-Load:"}) EXPECT_EQ(count(n), 1) << n;
  // Fix 1 is 4.6 nm west and 32 nm north.
  EXPECT_NEAR(OLD_dis_nm, std::sqrt(4.6f * 4.6f + 32.0f * 32.0f) + 13.505f, 0.01f);
  EXPECT_NEAR(nav.hdg_hold_mag[0], 360.0f - std::atan2(4.6f, 32.0f) * 57.29578f, 0.01f);
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(OldOrbiterHorzTest, FixesLatchAndAFlightStartClearsThem) {
  struct fix_case {
    const char* name;
    float east, south;  // from the runway's centre, nm
    bool start;
    int passed;         // fixes shown passed ("x")
    float dis;          // nm
  };
  const fix_case cases[] = {
      // Half a mile short of the final-approach point: all three at once, straight in from there.
      {"near the final-approach point", 0.0f, 8.5f, false, 3, 7.5f},
      {"still latched further in", 0.0f, 4.0f, false, 3, 3.0f},
      // A flight start on final, 3 nm from the final-approach point: nothing passed, back to fix 1
      // (4.6 nm west, 4 nm south of here).
      {"flight start on final", 0.0f, 4.0f, true, 0,
       std::sqrt(4.6f * 4.6f + 4.0f * 4.0f) + 13.505f},
      // Within a mile of fix 2 (2.3 nm west, 10.3 nm south of the centre): fix 1 goes with it,
      // and the final-approach point (2.3 nm east, 2.8 nm north of here) is next.
      {"near fix 2", -2.3f, 10.8f, false, 2, std::sqrt(2.3f * 2.3f + 2.8f * 2.8f) + 7.0f},
  };
  for (const fix_case& c : cases) {
    SCOPED_TRACE(c.name);
    mnw.first_miss_cycle = c.start ? 1 : 0;
    place(c.east, c.south);
    frame();
    EXPECT_EQ(count("x"), c.passed);
    EXPECT_EQ(count(" "), c.passed);
    EXPECT_NEAR(OLD_dis_nm, c.dis, 0.01f);
    EXPECT_GE(nav.hdg_hold_mag[0], 0.0f);
    EXPECT_LT(nav.hdg_hold_mag[0], 360.0f);
  }
}

TEST_F(OldOrbiterHorzTest, NoDestinationDrawsOnlyTheTitle) {
  place(0.0f, 40.0f);
  frame();
  const float dis = OLD_dis_nm, hold = nav.hdg_hold_mag[0];
  vec_apt_struct bare;
  std::strcpy(bare.apt_id, "BARE");
  vec_apt.push_back(bare);
  struct dest_case {
    const char* name;
    int kind, index;
  };
  const dest_case cases[] = {{"index -1", 1, -1},         {"beyond the airports", 1, 99},
                             {"airport without runways", 1, 1}, {"beyond the navaids", 2, 0},
                             {"beyond the fixes", 11, 5},  {"an unknown kind", 7, 0}};
  place(3.0f, 20.0f);
  for (const dest_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.gps_type = c.kind;
    nav.gps_use_index = c.index;
    frame();
    ASSERT_EQ(g_ort_strings.size(), 1u);
    EXPECT_EQ(g_ort_strings[0].text, "Horizontal Situation 1");
    EXPECT_FLOAT_EQ(OLD_dis_nm, dis);
    EXPECT_FLOAT_EQ(nav.hdg_hold_mag[0], hold);
    EXPECT_TRUE(rec_.calls_named("framecircle").empty());
    EXPECT_TRUE(rec_.quads_on(OLD_REF_LINEAR).empty());
  }
}

TEST_F(OldOrbiterHorzTest, RunwayChoiceAndScale) {
  struct rwy_case {
    int extra;         // crossing runways before the landing runway
    bool landing;      // whether the landing runway is the one flown to
  };
  // Up to seven runways the last is flown to; with more, the seventh (a crossing one here).
  const rwy_case cases[] = {{2, true}, {6, true}, {7, false}};
  for (const rwy_case& c : cases) {
    SCOPED_TRACE(c.extra);
    vec_apt.clear();
    add_field(c.extra);
    // 3 nm short of the final-approach point: everything within 10 nm ahead and 5.5 nm abeam.
    place(0.0f, 11.0f);
    frame();
    const std::vector<panel_call_struct> circles = rec_.calls_named("framecircle");
    ASSERT_EQ(circles.size(), 1u);
    if (c.landing) {
      // 20 units a nautical mile: the circle's radius 46, its centre 2.3 nm left and 3 nm ahead
      // of the orbiter at (0, -100).
      EXPECT_NEAR(circles[0].args[3], 46.0f, 0.01f);
      EXPECT_NEAR(circles[0].args[1], -46.0f, 0.01f);
      EXPECT_NEAR(circles[0].args[2], -100.0f + 60.0f, 0.01f);
    } else {
      EXPECT_GT(std::fabs(circles[0].args[2] - (-40.0f)), 1.0f);
    }
  }
}

TEST_F(OldOrbiterHorzTest, PredictionsFollowTheFramePeriod) {
  place(0.0f, 11.0f);
  // Northward at 100 m/s: 2, 4 and 6 km ahead, at 20 units a mile 21.6, 43.2 and 64.8 above the
  // orbiter.
  flt[0].vz = -100.0f;
  auto predicted = [&] {
    std::vector<float> ys;
    for (const panel_call_struct& t : rec_.calls_named("translate"))
      if (std::fabs(t.args[0] - ORT_OX) < 1e-3f) ys.push_back(t.args[1] - ORT_OY);
    return ys;  // the three predictions, then the orbiter
  };
  mnw.prd_FM = 1.0f;
  frame();
  std::vector<float> ys = predicted();
  ASSERT_EQ(ys.size(), 4u);
  const float per_m = 20.0f / nm_;
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(ys[k], -100.0f + 2000.0f * (k + 1) * per_m, 0.01f) << k;
  EXPECT_NEAR(ys[3], -100.0f, 1e-3f);
  // A frame of no time leaves them; the same frame drawn again does not step them either.
  flt[0].vz = 0.0f;
  mnw.prd_FM = 0.0f;
  frame();
  EXPECT_EQ(predicted(), ys);
  mnw.prd_FM = 1.0f;
  now_ -= 1.0f;
  frame();
  EXPECT_EQ(predicted(), ys);
}

TEST_F(OldOrbiterHorzTest, HostileFlightStateStaysFinite) {
  place(0.0f, 40.0f);
  frame();
  const float bad[] = {NAN, INFINITY, 1e30f};
  for (float b : bad) {
    SCOPED_TRACE(b);
    flt[0].vx = flt[0].vz = flt[0].ax = flt[0].az = b;
    flt[0].sin_psi = flt[0].cos_psi = b;
    flt[0].g_nrml = b;
    mnw.prd_FM = b;
    frame();
    EXPECT_TRUE(rec_.faults().empty());
    EXPECT_TRUE(std::isfinite(OLD_dis_nm));
    EXPECT_TRUE(std::isfinite(nav.hdg_hold_mag[0]));
  }
}

// ---- entry display ------------------------------------------------------------------------------

class OldOrbiterVertTest : public OldOrbiterHorzTest {
 protected:
  void SetUp() override {
    OldOrbiterHorzTest::SetUp();
    con.fpstokts = 1.0f / 1.6878098f;
    saved_dis_ = OLD_dis_nm;
  }
  void TearDown() override {
    OLD_dis_nm = saved_dis_;
    OldOrbiterHorzTest::TearDown();
  }
  void vert() {
    ins_type = 232;
    rec_.clear();
    g_ort_strings.clear();
    mnw.win_x = ORT_OX;
    mnw.win_y = ORT_OY;
    OLD_update_orb_vert();
  }
  const ort_string_struct* at_y(float y) const {
    for (const ort_string_struct& s : g_ort_strings)
      if (std::fabs(s.y - y) < 0.01f) return &s;
    return nullptr;
  }
  // The centres (about the slot) of the needle symbols whose art starts at row t1: 19 the trail
  // and predictor, 55 the orbiter.
  std::vector<std::pair<float, float>> symbols(float t1) const {
    std::vector<std::pair<float, float>> out;
    for (const panel_quad_struct& q : rec_.quads_on(OLD_REF_LINEAR)) {
      float tmin = 1e9f, cx = 0.0f, cy = 0.0f;
      for (const panel_vertex_struct& v : q.v) {
        tmin = std::min(tmin, v.t * OLD_SHEET_PIX);
        cx += 0.25f * (v.x - ORT_OX);
        cy += 0.25f * (v.y - ORT_OY);
      }
      if (std::fabs(tmin - t1) < 0.01f) out.push_back({cx, cy});
    }
    return out;
  }
  // The orbiter at `fps` feet per second, level, at `dis` nm, `up_ft` above the field.
  void fly(float dis, float fps, float up_ft = 0.0f) {
    OLD_dis_nm = dis;
    flt[0].V_msc = fps / con.mtrstoft;
    flt[0].the = 0.0f;
    double x = 0, y = 0, z = 0;
    xdob_xyz_with_latlonel(&x, &y, &z, ORT_LAT, ORT_LON, 700.0);
    flt[0].dob_y = 700.0 + up_ft / con.mtrstoft;
  }
  void vert_frame(float totl) {
    now_ += 1.0f;
    mnw.real_time = now_;
    mnw.totl_time = totl;
    vert();
  }
  float saved_dis_ = 0.0f;
};

TEST_F(OldOrbiterVertTest, PageFollowsTheDistanceToGo) {
  struct page_case {
    float dis;
    int page;
  };
  // A distance on a profile point stays on the farther page.
  const page_case cases[] = {{1100.0f, 0}, {1099.9f, 1}, {591.0f, 1}, {378.0f, 2},
                             {377.0f, 3}, {166.0f, 3},   {16.0f, 5},  {15.99f, 6},
                             {9000.0f, 0}, {3.0f, 6},    {0.0f, 6},   {NAN, 0}};
  static const char* const tabs[7] = {"ET1", "ET2", "ET3", "ET4", "ET5", "VS1", "VS2"};
  for (const page_case& c : cases) {
    SCOPED_TRACE(c.dis);
    OLD_dis_nm = c.dis;
    vert();
    EXPECT_EQ(OLD_EFIS_mode, c.page);
    // One title; one lit box (fill 50, caption 44), six dark ones (67, 50).
    int titles = 0;
    for (const ort_string_struct& t : g_ort_strings) titles += t.x == -110.0f && t.y == 130.0f;
    EXPECT_EQ(titles, 1);
    int lit = 0, dark = 0;
    for (const panel_call_struct& r : rec_.calls_named("fillrect")) {
      lit += r.args[0] == 50.0f;
      dark += r.args[0] == 67.0f;
      if (r.args[0] == 50.0f) EXPECT_FLOAT_EQ(r.args[2], -100.0f + 30.0f * c.page);
    }
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(dark, 6);
    EXPECT_TRUE(drew_string(tabs[c.page], -98.0f + 30.0f * c.page, -111.0f));
    const std::vector<panel_call_struct> frame = rec_.calls_named("framerect");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_FLOAT_EQ(frame[0].args[2], -67.0f);
    EXPECT_FLOAT_EQ(frame[0].args[4], 178.0f);
    EXPECT_FLOAT_EQ(frame[0].args[5], 196.0f);
  }
  // The last page's title reads as its name.
  OLD_dis_nm = 10.0f;
  vert();
  const ort_string_struct* title = at_y(130.0f);
  ASSERT_NE(title, nullptr);
  EXPECT_NE(title->text.find("Vertical Situation 2: Altitude"), std::string::npos);
}

TEST_F(OldOrbiterVertTest, ScaleLabelsTruncateAndSitByTheirLength) {
  struct label_case {
    float dis;
    const char *dislo, *dishi, *enrlo, *enrhi;
  };
  // Speeds in knots (15241.65 kt reads 15241), energies in thousands of feet (684.98575 reads
  // 684), heights in feet.
  const label_case cases[] = {{2000.0f, "1100nm", "5053nm", "11257kt", "15241kt"},
                              {800.0f, "591nm", "1100nm", "8294kt", "11257kt"},
                              {200.0f, "166nm", "378nm", "684kft", "1868kft"},
                              {100.0f, "60nm", "166nm", "180kft", "684kft"},
                              {10.0f, "4nm", "16nm", "5800ft", "30000ft"}};
  for (const label_case& c : cases) {
    SCOPED_TRACE(c.dis);
    OLD_dis_nm = c.dis;
    vert();
    const float n_hi = static_cast<float>(std::strlen(c.dishi));
    EXPECT_TRUE(drew_string(c.dislo, -65.0f, -3.0f));
    EXPECT_TRUE(drew_string(c.dishi, 111.0f - 6.0f * n_hi, -3.0f));
    EXPECT_TRUE(drew_string(c.enrlo, 22.0f - 3.0f * static_cast<float>(std::strlen(c.enrlo)), -95.0f));
    EXPECT_TRUE(drew_string(c.enrhi, 22.0f - 3.0f * static_cast<float>(std::strlen(c.enrhi)), 89.0f));
  }
  // Seven characters start at 1; "5053nm" ends on the frame's right edge at 75.
  OLD_dis_nm = 2000.0f;
  vert();
  EXPECT_TRUE(drew_string("15241kt", 1.0f, 89.0f));
  EXPECT_TRUE(drew_string("5053nm", 75.0f, -3.0f));
}

TEST_F(OldOrbiterVertTest, DistanceAxisPinsItsEnds) {
  struct axis_case {
    float dis;
    float x;
  };
  // 138 t^p - 47 with t the place in the page's band: p 0.5 on the velocity pages, 0.67 on the
  // energy pages, 0.75 on the altitude pages.
  const axis_case cases[] = {{845.5f, 50.58f}, {272.0f, 39.73f}, {10.0f, 35.06f},
                             {6000.0f, 106.64f}, {3.0f, -47.0f}};
  for (const axis_case& c : cases) {
    SCOPED_TRACE(c.dis);
    OLD_dis_nm = c.dis;
    vert();
    const int m = OLD_EFIS_mode;
    EXPECT_NEAR(OLD_TAEM_disX(c.dis), c.x, 0.01f);
    EXPECT_NEAR(OLD_TAEM_disX(OLD_nomin_dis[m + 1]), -47.0f, 1e-3f);
    EXPECT_NEAR(OLD_TAEM_disX(OLD_nomin_dis[m]), 91.0f, 1e-3f);
  }
  EXPECT_TRUE(std::isfinite(OLD_TAEM_disX(NAN)));
}

TEST_F(OldOrbiterVertTest, NoDestinationDrawsNothing) {
  OLD_dis_nm = 200.0f;
  vert();
  const int page = OLD_EFIS_mode;
  vec_apt_struct bare;
  std::strcpy(bare.apt_id, "BARE");
  vec_apt.push_back(bare);
  struct dest_case {
    int kind, index;
  };
  // An index outside its own list, an airport without runways, an unknown kind.
  const dest_case cases[] = {{1, -1}, {1, 2}, {1, 1 << 30}, {1, 1}, {2, 0}, {11, 0}, {7, 0}};
  for (const dest_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.index);
    nav.gps_type = c.kind;
    nav.gps_use_index = c.index;
    OLD_dis_nm = 10.0f;
    vert();
    EXPECT_TRUE(g_ort_strings.empty());
    EXPECT_TRUE(rec_.calls().empty());
    EXPECT_EQ(OLD_EFIS_mode, page);
  }
}

TEST_F(OldOrbiterVertTest, NominalLineAndOrbiterOnTheVelocityScale) {
  struct plot_case {
    float dis, fps;
    float y;  // the orbiter's centre
  };
  // Page 1 (1100 .. 591 nm, 19000 .. 14000 ft/s over -78 .. 78): 16500 ft/s plots at 0, 14000 at
  // -78, 20000 at 109.2, pinned to the frame's top at 98.
  const plot_case cases[] = {{845.5f, 16500.0f, 0.0f}, {845.5f, 14000.0f, -78.0f},
                             {845.5f, 20000.0f, 98.0f}};
  for (const plot_case& c : cases) {
    SCOPED_TRACE(c.fps);
    fly(c.dis, c.fps);
    vert_frame(10.2f);  // an even half second: shown even when pinned
    // The guide, the nominal line and the guide, before the readouts' lines.
    const std::vector<panel_call_struct> lines = rec_.calls_named("line");
    ASSERT_GE(lines.size(), 3u);
    const float want[3][4] = {{-67, -78, 71, 78}, {-47, -78, 91, 78}, {-27, -78, 111, 78}};
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(lines[k].args[2], want[k][0], 1e-3f) << k;
      EXPECT_NEAR(lines[k].args[3], want[k][1], 1e-3f) << k;
      EXPECT_NEAR(lines[k].args[4], want[k][2], 1e-3f) << k;
      EXPECT_NEAR(lines[k].args[5], want[k][3], 1e-3f) << k;
    }
    const auto orbiter = symbols(55.0f);
    ASSERT_EQ(orbiter.size(), 1u);
    EXPECT_NEAR(orbiter[0].first, 50.58f, 0.01f);
    EXPECT_NEAR(orbiter[0].second, c.y, 0.01f);
  }
}

TEST_F(OldOrbiterVertTest, OrbiterOutsideTheFrameBlinks) {
  fly(845.5f, 20000.0f);
  struct blink_case {
    float t;
    bool shown;
  };
  const blink_case cases[] = {{10.3f, true}, {10.6f, false}, {11.1f, true}};
  for (const blink_case& c : cases) {
    SCOPED_TRACE(c.t);
    vert_frame(c.t);
    EXPECT_EQ(symbols(55.0f).size(), c.shown ? 1u : 0u);
  }
  // Inside the frame it never blinks.
  fly(845.5f, 16500.0f);
  vert_frame(10.6f);
  EXPECT_EQ(symbols(55.0f).size(), 1u);
}

TEST_F(OldOrbiterVertTest, TrailRestartsOnAPageChangeAndSamplesByItsInterval) {
  // Page 2 first, then page 3 (an energy page: a sample every 15 s).
  fly(500.0f, 12000.0f, 160000.0f);
  vert_frame(100.0f);
  fly(300.0f, 9000.0f, 150000.0f);
  vert_frame(200.0f);
  const auto orbiter = symbols(55.0f);
  ASSERT_EQ(orbiter.size(), 1u);
  // Six trail points on the orbiter after the restart, and the predictor at its height.
  auto trail = symbols(19.0f);
  ASSERT_EQ(trail.size(), 7u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_NEAR(trail[k].first, orbiter[0].first, 0.01f) << k;
    EXPECT_NEAR(trail[k].second, orbiter[0].second, 0.01f) << k;
  }
  EXPECT_NEAR(trail[6].second, orbiter[0].second, 0.01f);
  // Closer in: no sample 15 s later, one just after.
  fly(250.0f, 8000.0f, 140000.0f);
  vert_frame(215.0f);
  trail = symbols(19.0f);
  int moved = 0;
  for (int k = 0; k < 6; ++k) moved += std::fabs(trail[k].first - orbiter[0].first) > 0.01f;
  EXPECT_EQ(moved, 0);
  vert_frame(215.1f);
  trail = symbols(19.0f);
  moved = 0;
  for (int k = 0; k < 6; ++k) moved += std::fabs(trail[k].first - orbiter[0].first) > 0.01f;
  EXPECT_EQ(moved, 1);
  // A replay that sets the time back takes no sample until it passes the last one's time and the
  // interval again.
  vert_frame(100.0f);
  trail = symbols(19.0f);
  moved = 0;
  for (int k = 0; k < 6; ++k) moved += std::fabs(trail[k].first - orbiter[0].first) > 0.01f;
  EXPECT_EQ(moved, 1);
  // The altitude pages draw neither trail nor predictor, and leave them.
  fly(10.0f, 600.0f, 20000.0f);
  vert_frame(300.0f);
  EXPECT_TRUE(symbols(19.0f).empty());
  fly(250.0f, 8000.0f, 140000.0f);
  vert_frame(300.1f);  // back on page 3, past the last sample's time: the same trail, one more
  trail = symbols(19.0f);
  moved = 0;
  for (int k = 0; k < 6; ++k) moved += std::fabs(trail[k].first - orbiter[0].first) > 0.01f;
  EXPECT_EQ(moved, 2);
}

TEST_F(OldOrbiterVertTest, PredictorLeadsByTheDeviationsRate) {
  // Page 0 at its middle distance; the speed grows so that the deviation above the nominal line
  // grows 1 unit a second (156 units over 6725 ft/s: 43.11 ft/s a second).
  const float per_unit = (25725.0f - 19000.0f) / 156.0f;
  mnw.prd_FM = 0.05f;
  float t = 1000.0f, v = 22000.0f;
  fly(3076.5f, v);
  vert_frame(t);
  for (int f = 0; f < 600; ++f) {
    t += 0.05f;
    v += per_unit * 0.05f;
    fly(3076.5f, v);
    vert_frame(t);
  }
  // 30 s of look-ahead at 1 unit a second: the mark 30 left of the orbiter.
  const auto orbiter = symbols(55.0f);
  const auto marks = symbols(19.0f);
  ASSERT_EQ(orbiter.size(), 1u);
  ASSERT_EQ(marks.size(), 7u);
  EXPECT_NEAR(orbiter[0].first - marks[6].first, 30.0f, 0.05f);
  EXPECT_NEAR(marks[6].second, orbiter[0].second, 0.01f);
  // A frame without time leaves the lead as it was.
  mnw.prd_FM = 0.0f;
  vert_frame(t);
  EXPECT_TRUE(std::isfinite(symbols(19.0f)[6].first));
  EXPECT_NEAR(orbiter[0].first - symbols(19.0f)[6].first, 30.0f, 0.05f);
}

const ort_string_struct* ort_find(const std::string& text) {
  for (const ort_string_struct& s : g_ort_strings)
    if (s.text == text) return &s;
  return nullptr;
}

TEST_F(OldOrbiterVertTest, RollCueFollowsTheBearingsSide) {
  // Far above the nominal speed on page 0: the full 80 degrees of bank, wings level now, so the
  // error holds at 60 and the "v" at -63 (left) or 17 (right).
  flt[0].phi = 0.0f;
  struct roll_case {
    float bearing;
    float v_x;
    const char* side;
    const char* dest;  // |bearing - 90|, two cells
  };
  // The cue's side turns with a 2-degree margin about east; the side word does not.
  const roll_case cases[] = {{45.0f, -63.0f, "left", "45"},   {92.0f, -63.0f, "right", "02"},
                             {92.5f, 17.0f, "right", "03"},   {89.0f, 17.0f, "left", "01"},
                             {120.0f, 17.0f, "right", "30"},  {87.9f, -63.0f, "left", "02"},
                             {90.0f, -63.0f, "left", "00"},   {300.0f, 17.0f, "right", "90"}};
  // Start from the left side: a bearing well below 88 turns it left.
  nav.act_crs_mag[4] = 0.0f;
  fly(2000.0f, 30000.0f);
  vert_frame(50.0f);
  for (const roll_case& c : cases) {
    SCOPED_TRACE(c.bearing);
    nav.act_crs_mag[4] = c.bearing;
    vert_frame(50.0f);
    const ort_string_struct* v = ort_find("v");
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->x, c.v_x, 1e-3f);
    EXPECT_NE(ort_find(c.side), nullptr);
    EXPECT_EQ(readout(-18.0f, 45.0f), c.dest);
  }
  // The altitude pages draw no roll cue and leave its side as it was.
  fly(30.0f, 600.0f, 20000.0f);
  nav.act_crs_mag[4] = 0.0f;
  vert_frame(51.0f);
  EXPECT_EQ(ort_find("v"), nullptr);
  EXPECT_EQ(ort_find("delta roll"), nullptr);
  EXPECT_EQ(ort_find("alp dec"), nullptr);
  fly(2000.0f, 30000.0f);
  nav.act_crs_mag[4] = 89.0f;
  vert_frame(52.0f);
  ASSERT_NE(ort_find("v"), nullptr);
  EXPECT_NEAR(ort_find("v")->x, 17.0f, 1e-3f);
}

TEST_F(OldOrbiterVertTest, EnergyErrorOnTheAltitudePages) {
  // Page 5 at x 22 (t = 0.5^(4/3) of its 60 .. 16 nm band): the nominal energy is the mean of the
  // profile's points 5 and 6.
  const float dis = 16.0f + 44.0f * std::pow(0.5f, 1.0f / 0.75f);
  const float nominal = 0.5f * (OLD_nomin_enr[5] + OLD_nomin_enr[6]);
  struct enr_case {
    float excess;
    float y;
  };
  const enr_case cases[] = {{-4000.0f, -93.0f}, {-9000.0f, -93.0f}, {-2000.0f, -73.0f},
                            {0.0f, -53.0f},     {2000.0f, -43.0f},  {8000.0f, -13.0f}};
  for (const enr_case& c : cases) {
    SCOPED_TRACE(c.excess);
    fly(dis, 0.0f, nominal + c.excess);
    vert_frame(60.0f);
    ASSERT_EQ(OLD_EFIS_mode, 5);
    const ort_string_struct* p = ort_find(">");
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->y, c.y, 0.05f);
    EXPECT_NE(ort_find("energy -nom"), nullptr);
  }
}

TEST_F(OldOrbiterVertTest, AttackAndDecelerationColumn) {
  con.meptoenp = 0.020885434f;
  flt[0].Qstatic = 123.4f / con.meptoenp;
  struct col_case {
    float fps;
    float alpha_des, decel_des;
  };
  const col_case cases[] = {{14000.0f, 40.0f, 33.0f}, {6500.0f, 4.177f + 0.0041f * 6500.0f - 1.0907e-7f * 6500.0f * 6500.0f, 26.75f},
                            {23500.0f, 40.0f, 8.25f}, {1000.0f, 4.177f + 4.1f - 0.10907f, 20.5f}};
  for (const col_case& c : cases) {
    SCOPED_TRACE(c.fps);
    fly(400.0f, c.fps);
    flt[0].alpha = -5.0f;   // below the column: at its foot
    flt[0].g_axil = -10.0f; // far beyond it: at its head
    vert_frame(70.0f);
    std::vector<const ort_string_struct*> gt, lt;
    for (const ort_string_struct& t : g_ort_strings) {
      if (t.text == ">") gt.push_back(&t);
      if (t.text == "<") lt.push_back(&t);
    }
    ASSERT_EQ(gt.size(), 2u);
    ASSERT_EQ(lt.size(), 2u);
    EXPECT_NEAR(gt[0]->y, 3.5f * std::min(c.alpha_des, 50.0f) - 98.0f, 0.02f);
    EXPECT_NEAR(gt[1]->y, -98.0f, 1e-3f);
    EXPECT_NEAR(lt[0]->y, 3.5f * c.decel_des - 98.0f, 0.02f);
    EXPECT_NEAR(lt[1]->y, 77.0f, 1e-3f);
    EXPECT_TRUE(drew_string("0 - 0", -106.0f, -98.0f));
    EXPECT_TRUE(drew_string("50 - 50", -112.0f, 77.0f));
    EXPECT_EQ(readout(-36.0f, 55.0f), "01234");
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(OldOrbiterVertTest, HostileStateStaysFinite) {
  const float bad[] = {NAN, INFINITY, -INFINITY, 1e30f};
  for (float b : bad) {
    for (float dis : {2000.0f, 200.0f, 30.0f, 10.0f, 2.0f}) {
      SCOPED_TRACE(testing::Message() << b << " at " << dis);
      OLD_dis_nm = dis;
      flt[0].V_msc = flt[0].alpha = flt[0].phi = flt[0].the = flt[0].g_axil = flt[0].Qstatic = b;
      flt[0].dob_y = b;
      nav.act_crs_mag[4] = b;
      mnw.prd_FM = b;
      vert_frame(80.0f + dis);
      EXPECT_TRUE(rec_.faults().empty());
    }
  }
  OLD_dis_nm = NAN;
  vert_frame(90.0f);
  EXPECT_TRUE(rec_.faults().empty());
}

}  // namespace
