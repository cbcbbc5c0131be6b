// The flight-display elements: the power gate, the readouts' cells, the wind arrow, the
// deviation pointers, station and waypoint text, the gear and flap pictures, the glass HSI forms
// and the airspeed trend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/nav_struct.h"
#include "core/wind.h"
#include "panel/avionics/efis_elements.h"
#include "panel/avionics/glass_hsi.h"
#include "panel/avionics/glass_hsi_internal.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

// Draws flight-display elements one at a time in a fixed panel slot and checks what the drawing
// fixture recorded. A test makes an element type current with use(), writes the simulator globals
// it reads, calls frame() to clear the record and draw, then compares picture frames, digit cells
// or text with expected values. The inputs are shared globals, so the fixture saves and restores
// several of them, and tables that loop over cases reset what an earlier case may have left. Power
// and window position are set by use(), so a test that changes them must do so afterwards. A few
// tests skip drawing and call the helper functions for angles, text, arrival time and gear frames
// directly.
constexpr int kElSlot = 5;
constexpr float kElWinX = 200.0f, kElWinY = 300.0f;
constexpr float kElCell = 8.0f;  // digit-font cell width: a 128-pixel font of 16 cells

class EfisElementTest : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    // A heap copy owned by the fixture: TearDown copies it back first and deletes it second. The
    // live nav then starts from its defaults, so a test sets just the receivers it needs.
    saved_nav_ = new nav_struct(nav);
    saved_con_ = con;
    saved_env_ = env;
    saved_wind_[0] = wind.final_dir_true;
    saved_wind_[1] = wind.final_spd_msc;
    nav = nav_struct{};
    // Tests divide by this same factor to state speeds in knots: 10 / 1.943844 m/s comes back as
    // 10 kt. Changing it here means changing those literals too.
    con.msctokts = 1.943844f;
    con.nm_to_sm = 1.150779f;
    con.hg_tomil = 33.8639f;
    con.metric_press = 0;
    env.mag_var = 0.0f;
    wind.final_dir_true = 0.0f;
    wind.final_spd_msc = 0.0f;
    // The starting clock for the timed pictures. The flap test counts from here: motion drawn at
    // 100 keeps its picture at 105 and has lost it at 110.5.
    mnw.totl_time = 100.0f;
    mnw.real_time = 1.0f;
    mnw.prd_FM = 0.05f;
    // The picture timeouts and the airspeed trend live outside the fixture and survive from frame
    // to frame. They are reset here and again in TearDown so no test inherits a running timeout or
    // a half-settled trend.
    EFIS_reset_timeouts();
    GHSI_reset_trend();
  }
  void TearDown() override {
    nav = *saved_nav_;
    delete saved_nav_;
    con = saved_con_;
    env = saved_env_;
    wind.final_dir_true = saved_wind_[0];
    wind.final_spd_msc = saved_wind_[1];
    EFIS_reset_timeouts();
    GHSI_reset_trend();
    ins_avio = 0;
    ins_copi01 = 0;
    ins_emer01 = 0;
    panel_draw_test::TearDown();
  }

  // The current slot is element `type`, powered: 64 x 64 pictures, a 100-pixel window in
  // layer 2, a 430-pixel heading strip for the tape form, a digit font of 16 cells of 8 pixels.
  void use(int type) {
    // Must run before a test removes power or fails the display, since it switches the avionics on
    // again. It leaves nav, flt and wind alone, so those may be set before or after it.
    ins_index = kElSlot;
    ins_type = type;
    ins_size = 1.0f;
    ins_avio = 1;
    ins_copi01 = 0;
    ins_emer01 = 0;
    mnw.win_x = kElWinX;
    mnw.win_y = kElWinY;
    veh[0].ins_type[kElSlot] = type;
    layer(0, type == 244 ? 430.0f : 64.0f, 64, 512, 64);
    layer(1, 96, 32, 128, 32);
    layer(2, 100, 80, 128, 128);
    layer(3, 16 * kElCell, 60, 128, 64);
  }
  void frame() {
    // Clearing first means the checks see one draw. A second update_EFIS_element() without frame()
    // adds to the same record, which the trend test uses to get two elements.
    rec_.clear();
    update_EFIS_element();
  }
  // The digit cells whose baseline is art row y, from one cell left of art x, left to right:
  // digits, '.', '-', ' ' for the leading-zero cell.
  std::string readout(float x, float y, int cells) const {
    std::vector<panel_cell_struct> hits;
    // A cell's recorded y lies 6 pixels below the art row the caller names. The x range takes one
    // cell more than asked, on the left, for the minus sign: x = -10 with 5 cells accepts 181.5 up
    // to 229.5, room for the six characters of "- 1230".
    const float X = kElWinX + x, Y = kElWinY + y - 6.0f;
    for (const panel_cell_struct& c : rec_.cells_of(kElSlot, 3))
      if (std::fabs(c.y - Y) < 0.5f && c.x >= X - kElCell - 0.5f && c.x < X + cells * kElCell - 0.5f)
        hits.push_back(c);
    // Sorting by x makes the string read as on screen, whatever order the digits were drawn in.
    std::sort(hits.begin(), hits.end(),
              [](const panel_cell_struct& a, const panel_cell_struct& b) { return a.x < b.x; });
    std::string out;
    for (const panel_cell_struct& c : hits) out += glyph(c.cell);
    return out;
  }
  static char glyph(int cell) {
    if (cell >= 0 && cell <= 9) return static_cast<char>('0' + cell);
    // A suppressed zero reads as a blank, which is why Mach 0.05 is expected as "  . 50". An
    // unexpected cell becomes '?', so it fails the comparison and is not silently dropped.
    return cell == 10 ? '.' : cell == 12 ? '-' : cell == 14 ? ' ' : '?';
  }
  std::vector<panel_frame_struct> frames(int L) const { return rec_.frames_of(kElSlot, L); }

  nav_struct* saved_nav_ = nullptr;
  con_struct saved_con_;
  env_struct saved_env_;
  float saved_wind_[2] = {};
};

// The types run by the power-gate and broken-value tests; a new element has to be added here to be
// covered by them.
const int kElAllTypes[] = {235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245,
                         246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256,
                         257, 258, 259, 260, 261, 262, 263, 264, 634};

TEST_F(EfisElementTest, NoPowerOrFailedDisplayDrawsNothingAndLeavesTheLitColour) {
  for (int failed : {0, 1}) {
    for (int type : kElAllTypes) {
      SCOPED_TRACE(testing::Message() << "type " << type << (failed ? " failed" : " unpowered"));
      use(type);
      if (failed) flt[0].fail_stat[14] = FLT_FAILED;
      else ins_avio = 0;
      // A marker value that a write to this colour would replace. It is set after use() and read
      // back after the draw, so it shows that the gate returns before touching shared colours.
      col_rgb[42][0] = 0.123f;
      frame();
      EXPECT_TRUE(rec_.prims().empty());
      EXPECT_FLOAT_EQ(col_rgb[42][0], 0.123f);
      // Cleared in each round so that a failure does not carry over to the next type.
      flt[0].fail_stat[14] = 0;
    }
  }
}

TEST_F(EfisElementTest, ReadoutsShowTheirCells) {
  // The set function runs after use(), so it may override anything use() prepared. x and y are
  // offsets from the window position, and want holds a blank for each leading-zero cell.
  struct readout_case {
    const char* name;
    int type;
    std::function<void()> set;
    float x, y;
    int cells;
    std::string want;
  };
  // The vertical speed cases show two roundings. Type 240 goes to tens: -1235 is -123.5 tens,
  // giving -1240. Types 241 and 242 go to hundreds, and only beyond the end of their scale: -1449
  // gives -1400 and 2360 gives 2400, while -999 on a low end of -1000 gives no digits.
  const readout_case cases[] = {
      {"vvi -1234 to the nearest 10", 240, [] { flt[0].ind_vvi_fpm[0] = -1234; }, -10, 0, 5,
       "- 1230"},
      {"vvi -1235 rounds away from zero", 240, [] { flt[0].ind_vvi_fpm[0] = -1235; }, -10, 0, 5,
       "- 1240"},
      {"below the scale's low end", 241,
       [] {
         veh[0].cus_rnd_lo_val[2] = -1000;
         flt[0].ind_vvi_fpm[0] = -1449;
       },
       -10, 0, 5, "- 1400"},
      {"inside the scale: no digits", 241,
       [] {
         veh[0].cus_rnd_lo_val[2] = -1000;
         flt[0].ind_vvi_fpm[0] = -999;
       },
       -10, 0, 5, ""},
      {"equal ends, vvi on them: no digits", 242,
       [] {
         veh[0].cus_rnd_hi_val[2] = 500;
         flt[0].ind_vvi_fpm[0] = 500;
       },
       -10, 0, 5, ""},
      {"above the scale's high end", 242,
       [] {
         veh[0].cus_rnd_hi_val[2] = 500;
         flt[0].ind_vvi_fpm[0] = 2360;
       },
       -10, 0, 5, " 2400"},
      {"true airspeed 0", 249, [] {}, 0, 4, 4, "    "},
      {"ground speed 3-4-5", 249,
       [] {
         // The components are 30 and -40 kt, so the speed over the ground is the root of 900 +
         // 1600, which is 50 kt.
         flt[0].vx = 30.0f / 1.943844f;
         flt[0].vz = -40.0f / 1.943844f;
       },
       0, -4, 4, "  50"},
      {"wind 350 true, variation +15", 248,
       [] {
         // 350 + 15 = 365, which wraps to 5. An exact 360 is kept as 360, as the next case checks.
         wind.final_dir_true = 350;
         env.mag_var = 15;
       },
       -24, 6, 3, "  5"},
      {"wind 360 magnetic stays 360", 248, [] { wind.final_dir_true = 360; }, -24, 6, 3, "360"},
      {"wind speed in knots", 250, [] { wind.final_spd_msc = 10.0f / 1.943844f; }, 1, 6, 2,
       "10"},
      {"Mach 0.82", 252, [] { flt[0].Mach = 0.82f; }, -17, 1, 6, "  .820"},
      {"Mach 0.05", 252, [] { flt[0].Mach = 0.05f; }, -17, 1, 6, "  . 50"},
      {"heading 359.9 truncated", 253, [] { flt[0].ind_psi_mag[2] = 359.9f; }, -5, 0, 3, "359"},
      {"course -10 into 0..360", 254,
       [] {
         // The case sets a station type as well as the course, because a course readout with no
         // station draws nothing, as the test of type 255 shows. The course -10 then wraps to 350.
         nav.nav_type[0] = 3;
         nav.OBS_mag[0][0] = -10;
       },
       -6, -3, 3, "350"},
      {"29.92 inHg in hundredths", 261, [] { nav.baro_setting_HG[0] = 29.92f; }, -16, 0, 4,
       "2992"},
      {"29.92 inHg in millibars", 261,
       [] {
         // 29.92 x 33.8639 = 1013.2, shown as 1013. The same switch also changes the picture frame
         // from 0 to 1, which the loop checks below.
         nav.baro_setting_HG[0] = 29.92f;
         con.metric_press = 1;
       },
       -16, 0, 4, "1013"},
      {"decision height 0: no digits", 262, [] { nav.radalt_bug_ft = 0; }, -4, 0, 4, ""},
      {"decision height 200", 262, [] { nav.radalt_bug_ft = 200; }, -4, 0, 4, " 200"},
      // sqrt(3.986e14 / 6.371e6) m/s = 7909.8 m/s = 15375.4 kt.
      {"circular orbit at the surface", 634,
       [] {
         con.planet_mu = 3.986e14f;
         con.planet_rad = 6.371e6f;
         flt[0].dob_ele = 0.0;
       },
       -10, -4, 5, "15375"},
  };
  for (const readout_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh aircraft and neutral nav, wind, variation and pressure units;
    // otherwise the metric switch or the variation of one case would change the digits of later
    // ones.
    PANELT_aircraft({});
    nav = nav_struct{};
    env.mag_var = 0;
    con.metric_press = 0;
    wind.final_dir_true = 0;
    wind.final_spd_msc = 0;
    use(c.type);
    c.set();
    frame();
    EXPECT_EQ(readout(c.x, c.y, c.cells), c.want);
    // The picture is there whether or not the digits show.
    ASSERT_FALSE(frames(0).empty());
    EXPECT_EQ(frames(0)[0].frame, c.type == 261 ? con.metric_press : (c.type == 254 ? 1 : 0));
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(EfisElementTest, CourseReadoutWithoutStationDrawsNothing) {
  use(255);
  // Type 255 reads the second receiver, so index 1 is the one that has to be empty. Not even the
  // picture is drawn then.
  nav.nav_type[1] = 0;
  frame();
  EXPECT_TRUE(rec_.prims().empty());
}

TEST_F(EfisElementTest, WindArrowEasesToStraightDownBelowOneMetrePerSecond) {
  struct arrow_case {
    float airspeed, want;
  };
  // Wind from 90 true, nose 0: fully 270; at rest 180 whatever the wind; half-way at 0.5 m/s.
  const arrow_case cases[] = {{0.0f, 180.0f}, {0.5f, 225.0f}, {1.0f, 270.0f}, {30.0f, 270.0f}};
  for (const arrow_case& c : cases) {
    SCOPED_TRACE(c.airspeed);
    use(248);
    wind.final_dir_true = 90;
    flt[0].psi = 0;
    flt[0].AV_msc = c.airspeed;
    frame();
    const auto f = frames(1);
    ASSERT_EQ(f.size(), 1u);
    // Adding 720 before the remainder brings negative angles into 0..360, so -90 and 270 compare
    // as the same direction.
    EXPECT_NEAR(std::fmod(f[0].angle + 720.0f, 360.0f), c.want, 0.01f);
    EXPECT_NEAR(f[0].x, kElWinX - 14, 0.01f);
    EXPECT_NEAR(f[0].y, kElWinY - 10, 0.01f);
  }
  // A direction that is not a number gives the rest angle even at 1 m/s, where a valid wind would
  // be fully followed.
  EXPECT_FLOAT_EQ(EFIS_wind_arrow_angle(std::numeric_limits<float>::quiet_NaN(), 0, 1), 180.0f);
}

TEST_F(EfisElementTest, DeviationPointersFollowTheirSource) {
  struct pointer_case {
    const char* name;
    int hsisel, nav_type;
    float hdef, vdef;
    bool loc, gs;
    float loc_x, gs_y;
  };
  // One dot is 15 pixels and a positive vertical deviation moves the pointer down, so 0.5 dots
  // gives -7.5. Three dots would be 45 pixels and stop at 32, half of the 64-pixel picture.
  const pointer_case cases[] = {
      {"GPS: localizer only", 2, 0, 1.0f, 1.0f, true, false, 15, 0},
      {"ILS on NAV1: both, 15 px a dot", 0, 4, -1.0f, 0.5f, true, true, -15, -7.5f},
      {"clamped to half the scale", 0, 4, 3.0f, -3.0f, true, true, 32, 32},
      {"VOR: no glideslope", 0, 3, 1.0f, 1.0f, true, false, 15, 0},
      {"nothing received", 0, 0, 1.0f, 1.0f, false, false, 0, 0},
      {"selector from a plug-in out of range: NAV1", 7, 4, 1.0f, 1.0f, true, true, 15, -15},
  };
  for (const pointer_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav = nav_struct{};
    nav.HSIsel[0] = c.hsisel;
    nav.nav_type[0] = c.nav_type;
    // Selector 2 reads entry 4 of the deviation arrays. Selector 7 is expected to fall back to
    // entry 0, so its values are stored there.
    const int i = c.hsisel == 2 ? 4 : 0;
    nav.hdef_dots[i][0] = c.hdef;
    nav.vdef_dots[i][0] = c.vdef;
    use(259);
    frame();
    if (c.loc) {
      ASSERT_EQ(frames(1).size(), 1u);
      EXPECT_NEAR(frames(1)[0].x, kElWinX + c.loc_x, 0.01f);
    } else {
      EXPECT_TRUE(rec_.prims().empty());
    }
    // The glideslope element is drawn from the same nav values as the localizer before it, so each
    // row checks that the two agree on the source.
    use(260);
    frame();
    if (c.gs) {
      ASSERT_EQ(frames(1).size(), 1u);
      EXPECT_NEAR(frames(1)[0].y, kElWinY + c.gs_y, 0.01f);
    } else {
      EXPECT_TRUE(rec_.prims().empty());
    }
  }
}

TEST_F(EfisElementTest, TextNumbers) {
  struct text_case {
    float v;
    int D, d;
    std::string want;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // D counts the digits and d those after the point, so 4 and 1 give "005.2". A value that rounds
  // to zero loses its minus sign. Huge values stop at 999.9, yet 12345.5 keeps its low digits and
  // reads "345.5"; not-a-number leaves blanks around the point.
  const text_case cases[] = {
      {5.25f, 4, 1, "005.2"},   {-3.0f, 4, 1, "-003.0"}, {-0.01f, 4, 1, "000.0"},
      {7.0f, 2, 0, "07"},       {nan, 4, 1, "   . "},    {1e30f, 4, 1, "999.9"},
      {-1e30f, 4, 1, "-999.9"}, {12345.5f, 4, 1, "345.5"},
  };
  for (const text_case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(EFIS_text_number(c.v, c.D, c.d), c.want);
  }
}

TEST_F(EfisElementTest, StationAndDme) {
  struct station_case {
    const char* name;
    int sel, nav_type, has_dme;
    float dme;
    std::string want;
    int frame;
  };
  const station_case cases[] = {
      {"pointer off", 1, 3, 1, 5, "", -1},
      {"pointer value from a plug-in", 99, 3, 1, 5, "", -1},
      {"VOR without DME", 2, 3, 0, 5, "ABC---", 0},
      {"VOR with DME", 2, 3, 1, 5.25f, "ABC005.2", 0},
      {"localizer on the NAV", 2, 5, 1, 12.3f, "ABC012.3", 2},
      {"ADF", 0, 2, 0, 0, "XY---", 1},
  };
  for (const station_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav = nav_struct{};
    nav.EFIS_1_sel[0] = c.sel;
    // Selector 0 takes receiver 2 and selector 2 takes receiver 0. For the switched-off selectors
    // a full station is still stored in receiver 0, so an empty picture is due to the selector and
    // not to missing data.
    const int r = c.sel == 0 ? 2 : 0;
    nav.nav_type[r] = c.nav_type;
    nav.has_dme[r] = c.has_dme;
    nav.dme_dist_nm[r] = c.dme;
    std::strcpy(nav.nav_id[r], c.sel == 0 ? "XY" : "ABC");
    use(256);
    frame();
    EXPECT_EQ(rec_.text_of(kElSlot), c.want);
    if (c.frame < 0) {
      EXPECT_TRUE(rec_.prims().empty());
    } else {
      ASSERT_FALSE(frames(0).empty());
      EXPECT_EQ(frames(0)[0].frame, c.frame);
    }
  }
  // A negative distance starts one text cell further left, so its digits stay in place.
  nav = nav_struct{};
  nav.EFIS_1_sel[0] = 2;
  nav.nav_type[0] = 3;
  nav.has_dme[0] = 1;
  nav.dme_dist_nm[0] = -3.0f;
  use(256);
  frame();
  // The reset above left the station name empty, so the text is just the distance.
  EXPECT_EQ(rec_.text_of(kElSlot), "-003.0");
  std::vector<float> xs;
  for (const panel_cell_struct& c : rec_.cells_of(kElSlot, 3))
    if (std::fabs(c.y - (kElWinY - 15)) < 1.0f) xs.push_back(c.x);
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 6u);
  // The minus sign is the cell left of the window position and the first digit sits on it, where a
  // positive distance would begin.
  EXPECT_LT(xs[0], kElWinX - 1.0f);
  EXPECT_NEAR(xs[1], kElWinX, 0.5f);
}

TEST_F(EfisElementTest, WaypointArrival) {
  struct arrival_case {
    const char* name;
    float dist, kts, zulu;
    int h, m;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // In the first case 120 nm at 240 kt takes half an hour, and 23:50 plus 0:30 passes midnight to
  // 00:20. The 999-hour cases move the clock by 15 hours after whole days are removed, so 23:50
  // becomes 14:50.
  const arrival_case cases[] = {
      {"120 nm at 240 kt from 23:50", 120, 240, 23 * 3600 + 50 * 60, 0, 20},
      {"nothing to go, no speed: now", 0, 0, 10 * 3600 + 5 * 60, 10, 5},
      // 999 h is 41 days and 15 h.
      {"no speed: 999 h", 100, 0, 23 * 3600 + 50 * 60, 14, 50},
      {"broken speed: 999 h", 100, nan, 0, 15, 0},
  };
  for (const arrival_case& c : cases) {
    SCOPED_TRACE(c.name);
    int h = -1, m = -1;
    EFIS_arrival(c.dist, c.kts, c.zulu, &h, &m);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(m, c.m);
  }
  // The same flight through the drawn element: entry 4 supplies the name and distance and the
  // ground speed is 240 kt. The recorded text runs together as name, time 0020 and distance 120.0.
  use(258);
  nav.dme_dist_nm[4] = 120;
  flt[0].V_msc = 240.0f / 1.943844f;
  mnw.zulu_time = 23 * 3600 + 50 * 60;
  std::strcpy(nav.nav_id[4], "KSBD");
  frame();
  EXPECT_EQ(rec_.text_of(kElSlot), "KSBD0020120.0");
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(EfisElementTest, GearPictureShowsWhileMovingAndTenSecondsAfter) {
  // dep is the extension of the legs, 0 up and 1 down. The result is -1 for hidden, 1 while moving
  // and 2 for up and settled.
  struct gear_step {
    float t, dep;
    int want;
  };
  // Down at the start of a flight: hidden until the gear first moves.
  // Last seen moving at 101: shown until 111.
  const gear_step steps[] = {{100, 1.0f, -1}, {101, 0.5f, 1}, {105, 0.0f, 2},
                             {110.9f, 0.0f, 2}, {111.1f, 0.0f, -1}, {120, 0.3f, 1}};
  // The function keeps its deadline in this variable between calls, so the steps must run in order
  // with the same variable. The step at 101 sets the deadline that those at 105, 110.9 and 111.1
  // are measured against.
  float timeout = 0.0f;
  for (const gear_step& s : steps) {
    SCOPED_TRACE(s.t);
    EXPECT_EQ(EFIS_gear_frame(s.dep, s.dep, s.dep, s.t, &timeout), s.want);
  }
  // One leg not yet up counts as moving.
  timeout = 0.0f;
  EXPECT_EQ(EFIS_gear_frame(0.0f, 0.0f, 0.5f, 100, &timeout), 1);
}

// The flap pointer's frames (1 moving, 2 settled); frame 0's span is the stretched bar.
std::vector<panel_frame_struct> flap_pointer(const std::vector<panel_frame_struct>& all) {
  std::vector<panel_frame_struct> out;
  for (const panel_frame_struct& f : all)
    if (f.frame != 0) out.push_back(f);
  return out;
}

TEST_F(EfisElementTest, FlapPictureFollowsTheHandle) {
  // Reads the latest record on each call, so it must be called after the frame it is meant to
  // check.
  auto pointer = [&] { return flap_pointer(frames(1)); };
  veh[0].flap_detents = 0;
  // Full travel is 40 degrees, so the ratio 0.25 below must read 10 in the digits.
  veh[0].fla1_dn[0] = 40;
  use(263);
  // Extending: the transit pointer at the bar's end (64 - 64 x 0.25 = 16 below the top), the
  // degrees in the moving rows.
  flt[0].handle_rat_req = 1.0f;
  flt[0].handle_rat_act = 0.25f;
  flt[0].fla1_rat = 0.25f;
  frame();
  const auto p = pointer();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].frame, 1);
  EXPECT_NEAR(p[0].y, kElWinY + 16, 0.01f);
  EXPECT_EQ(readout(7, 16, 2), "10");
  for (const panel_cell_struct& c : rec_.cells_of(kElSlot, 3)) EXPECT_GE(c.row, 2);
  // Settled fully up: still shown for 10 s, then gone.
  flt[0].handle_rat_req = 0.0f;
  flt[0].handle_rat_act = 0.0f;
  flt[0].fla1_rat = 0.0f;
  // Motion was last drawn at 100, so 105 is inside the ten seconds and 110.5 outside. The settled
  // pointer is back at the top of the bar, 32 pixels up, and zero degrees shows as two blanks.
  mnw.totl_time = 105;
  frame();
  ASSERT_EQ(pointer().size(), 1u);
  EXPECT_EQ(pointer()[0].frame, 2);
  EXPECT_EQ(readout(7, 32, 2), "  ");
  mnw.totl_time = 110.5f;
  frame();
  EXPECT_TRUE(rec_.prims().empty());
}

TEST_F(EfisElementTest, HeadingTapeMarkers) {
  struct tape_case {
    const char* name;
    float heading, bug, speed, track;
    std::vector<float> track_x, bug_x;
  };
  // The strip is 430 pixels for 430 degrees; the window is 100 wide: marks within 50 show.
  const tape_case cases[] = {
      {"at rest the track is the heading", 10, 350, 0, 40, {0}, {-20}},
      {"moving: the ground track", 10, 350, 5, 40, {30}, {-20}},
      {"bug 90 off: outside the window", 10, 100, 0, 40, {0}, {}},
  };
  for (const tape_case& c : cases) {
    SCOPED_TRACE(c.name);
    use(244);
    nav.OBS_mag[0][0] = c.heading + 180;  // the course far outside the window
    flt[0].ind_psi_mag[2] = c.heading;
    nav.hdg_hold_mag[0] = c.bug;
    flt[0].V_msc = c.speed;
    flt[0].h_path = c.track;
    frame();
    std::vector<float> track_x, bug_x;
    for (const panel_frame_struct& f : frames(1)) {
      // Frame 2 belongs to the course mark, which the setup keeps out of the window. Of the rest,
      // frame 0 is the track and the other frame the bug.
      EXPECT_NE(f.frame, 2);
      (f.frame == 0 ? track_x : bug_x).push_back(f.x - kElWinX);
    }
    EXPECT_EQ(track_x, c.track_x);
    EXPECT_EQ(bug_x, c.bug_x);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(EfisElementTest, RoseDeviationBarFlagsAndHeading) {
  // flag is the frame expected for TO or FROM, 3 or 4, with -1 for neither. The radio and GPS bars
  // are frames 1 and 6.
  struct rose_case {
    const char* name;
    int type, hsisel, nav_type, ntf;
    bool radio_bar, gps_bar;
    int flag;
  };
  const rose_case cases[] = {
      {"no station: no bar", 246, 0, 0, 0, false, false, -1},
      {"station: the bar, TO flag", 246, 0, 3, 1, true, false, 3},
      {"GPS: always its bar, FROM flag", 246, 2, 0, 2, false, true, 4},
      {"half rose with a station", 245, 1, 3, 0, true, false, -1},
  };
  for (const rose_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav = nav_struct{};
    nav.HSIsel[0] = c.hsisel;
    const int i = c.hsisel == 2 ? 4 : c.hsisel;
    nav.nav_type[i] = c.nav_type;
    nav.ntf[i][0] = c.ntf;
    flt[0].ind_psi_mag[2] = 5;
    use(c.type);
    frame();
    std::vector<int> got;
    for (const panel_frame_struct& f : frames(1)) got.push_back(f.frame);
    // True for exactly one drawing of a frame, so a part drawn twice fails in the same way as a
    // missing one.
    auto has = [&](int f) { return std::count(got.begin(), got.end(), f) == 1; };
    EXPECT_EQ(has(1), c.radio_bar);
    EXPECT_EQ(has(6), c.gps_bar);
    EXPECT_EQ(has(3), c.flag == 3);
    EXPECT_EQ(has(4), c.flag == 4);
    EXPECT_TRUE(has(2));
    EXPECT_TRUE(has(7));
    EXPECT_TRUE(has(8));
    std::string cells;
    for (const panel_cell_struct& g : rec_.cells_of(kElSlot, 3)) cells += glyph(g.cell);
    EXPECT_EQ(cells, "  5");
    // The half rose, type 245, must clip its drawing exactly once.
    EXPECT_EQ(rec_.calls_named("scissors").size() == 1, c.type == 245);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(EfisElementTest, TrendSettlesToFivePixelsPerKnotPerSecond) {
  struct trend_case {
    float rate;
    bool drawn;
    float bar;
  };
  // At 5 pixels for each knot per second, 2 gives 10 and 12 gives 60. A rate of 30 would give 150
  // and is held at 60, while a rate of 1 is too small to be drawn.
  const trend_case cases[] = {{2, true, 10}, {-2, true, -10}, {12, true, 60}, {30, true, 60},
                              {1, false, 0}};
  for (const trend_case& c : cases) {
    SCOPED_TRACE(c.rate);
    // Without this the settled trend of the previous rate would still be in the filter when the
    // next case starts.
    GHSI_reset_trend();
    use(247);
    flt[0].V_msc = 50;
    // Ten seconds at 20 frames a second; each frame has two trend elements drawn.
    for (int k = 0; k < 200; ++k) {
      // Both clocks advance by the same 0.05 s as the speed samples. If they drifted apart, the
      // rate worked out from the samples would no longer be the one in the table.
      mnw.totl_time = 100.0f + 0.05f * static_cast<float>(k);
      mnw.real_time = 1.0f + 0.05f * static_cast<float>(k);
      flt[0].ind_v_kts[0] = 100.0f + c.rate * 0.05f * static_cast<float>(k);
      frame();
      // A second element in the same frame, at the same clock time. It must show the same trend as
      // the first and not advance the filter again.
      update_EFIS_element();
    }
    // Frame 1's span is the stretched bar, drawn apart.
    std::vector<panel_frame_struct> f;
    for (const panel_frame_struct& g : frames(0))
      if (g.frame != 1) f.push_back(g);
    if (!c.drawn) {
      EXPECT_TRUE(rec_.prims().empty());
      continue;
    }
    // The centre mark and the head, twice (two elements), the same both times.
    ASSERT_EQ(f.size(), 4u);
    // Each element contributes a pair, the centre mark and then the head. Head frame 3 is for
    // rising speed and 2 for falling, and its distance from the window position is the bar length.
    for (int e = 0; e < 2; ++e) {
      EXPECT_EQ(f[2 * e].frame, 0);
      EXPECT_EQ(f[2 * e + 1].frame, c.bar > 0 ? 3 : 2);
      EXPECT_NEAR(f[2 * e + 1].y - kElWinY, c.bar, 0.05f);
    }
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(EfisElementTest, BrokenValuesDrawFiniteVertices) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f, -1.0f};
  for (float v : bad) {
    for (int type : kElAllTypes) {
      if (type >= 236 && type <= 239) continue;  // drawn by the flight instruments' own handlers
      SCOPED_TRACE(testing::Message() << "type " << type << " value " << v);
      nav = nav_struct{};
      use(type);
      for (int s = 0; s < 2; ++s) {
        // An out-of-range selector is combined with the bad numbers, so the fallback to a valid
        // source is exercised at the same time.
        nav.HSIsel[s] = 99;
        nav.EFIS_1_sel[s] = 2;
        nav.EFIS_2_sel[s] = 2;
        nav.baro_setting_HG[s] = v;
        nav.hdg_hold_mag[s] = v;
        for (int r = 0; r < 6; ++r) {
          nav.OBS_mag[r][s] = v;
          nav.hdef_dots[r][s] = v;
          nav.vdef_dots[r][s] = v;
        }
      }
      for (int r = 0; r < 6; ++r) {
        // Type 4 drives both deviation pointers, so the broken deviations reach the drawing code.
        // A type of 0 would end in an empty picture and test nothing.
        nav.nav_type[r] = 4;
        nav.has_dme[r] = 1;
        nav.dme_dist_nm[r] = v;
      }
      flt[0].ind_v_kts[0] = v;
      flt[0].ind_h_ft[0] = v;
      flt[0].ind_vvi_fpm[0] = v;
      flt[0].ind_psi_mag[2] = v;
      flt[0].Mach = v;
      flt[0].AV_msc = v;
      flt[0].V_msc = v;
      flt[0].handle_rat_act = v;
      wind.final_dir_true = v;
      // Time moves on between draws, so elements that work with elapsed time see a step as they
      // would in flight.
      mnw.real_time += 0.05f;
      frame();
      // Positions are not compared here; the check is that the recorder noted no fault while
      // drawing.
      EXPECT_TRUE(rec_.faults().empty());
    }
  }
}

}  // namespace
