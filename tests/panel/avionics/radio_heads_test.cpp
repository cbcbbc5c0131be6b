// The NAV, COM, ADF, DME and combined radio heads: what each click and knob turn changes, and the
// digits, legends and pictures each head draws. Frequencies expected are worked out by hand from
// the 25 kHz channel plan (hundredths ending 0, 2, 5, 7) and the band limits 108-117 / 118-136.
#include "panel/avionics/radio_heads.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

#include "panel/avionics/radio_heads_internal.h"
#include "tests/panel/avionics/radio_fixture.h"

namespace {

class RadioHeadsTest : public radio_test {
 protected:
  void SetUp() override {
    radio_test::SetUp();
    reset_radios();
  }
  // Every radio on, distinct frequencies, the knob statics at their start values.
  static void reset_radios() {
    nav = nav_struct{};
    RADIO_heads_reset_statics();
    for (int r = 0; r < NAV_RADIOS; ++r) {
      nav.nav_power[r] = 1;
      nav.com_power[r] = 1;
    }
    nav.Nfreq[0] = 11170;
    nav.NfreqSTDBY[0] = 10800;
    nav.Cfreq[0] = 12100;
    nav.CfreqSTDBY[0] = 11800;
    nav.Nfreq[1] = 11220;
    nav.NfreqSTDBY[1] = 11350;
    nav.Cfreq[1] = 12250;
    nav.CfreqSTDBY[1] = 12100;
    nav.Nfreq[2] = nav.NfreqSTDBY[2] = 210;
    nav.Nfreq[3] = nav.NfreqSTDBY[3] = 210;
    nav.Nfreq[5] = 11170;
  }
};

// Each knob, square and flip-flop of the separate heads changes one field as the knob of a real
// radio would, with or without power.
TEST_F(RadioHeadsTest, KnobsAndFlipFlopsTuneTheirOwnFrequency) {
  struct knob_case {
    const char* name;
    int type, avio;
    float x, y;  // the click, art pixels from the slot centre
    std::function<void()> before;
    std::function<void()> check;
  };
  const knob_case cases[] = {
      {"178 inner knob up steps the NAV1 standby one channel", 178, 1, 17, -20, [] {},
       [] {
         EXPECT_EQ(nav.NfreqSTDBY[0], 10802);
         EXPECT_EQ(nav.Nfreq[0], 11170);
       }},
      {"178 outer knob down: a whole megahertz, 108 wraps to 117", 178, 1, 5, -32, [] {},
       [] {
         EXPECT_EQ(nav.NfreqSTDBY[0], 11700);
         EXPECT_EQ(nav.Nfreq[0], 11170);
       }},
      {"178 flip-flop at (26, 19) swaps active and standby", 178, 1, 26, 19, [] {},
       [] {
         EXPECT_EQ(nav.Nfreq[0], 10800);
         EXPECT_EQ(nav.NfreqSTDBY[0], 11170);
       }},
      {"177 outer knob up from 117.xx to 108.xx, on the active frequency", 177, 1, 19, -4,
       [] { nav.Nfreq[0] = 11750; }, [] { EXPECT_EQ(nav.Nfreq[0], 10850); }},
      {"177 retunes with the bus dead", 177, 0, 11, -12, [] {},
       [] { EXPECT_EQ(nav.Nfreq[0], 11172); }},
      {"189 units square up from 359: no carry", 189, 1, 21, -7, [] { nav.Nfreq[2] = 359; },
       [] { EXPECT_EQ(nav.Nfreq[2], 350); }},
      {"189 hundreds square down from 210", 189, 1, -21, -13, [] {},
       [] { EXPECT_EQ(nav.Nfreq[2], 110); }},
      {"186 COM knob at (-24, -22), outer up", 186, 1, -14, -12, [] {},
       [] {
         EXPECT_EQ(nav.CfreqSTDBY[0], 11900);
         EXPECT_EQ(nav.NfreqSTDBY[0], 10800);
       }},
      {"186 COM flip-flop at (-13, 19)", 186, 1, -13, 19, [] {},
       [] {
         EXPECT_EQ(nav.Cfreq[0], 11800);
         EXPECT_EQ(nav.CfreqSTDBY[0], 12100);
         EXPECT_EQ(nav.Nfreq[0], 11170);
       }},
      {"186 NAV flip-flop at (66, 19)", 186, 1, 66, 19, [] {},
       [] {
         EXPECT_EQ(nav.Nfreq[0], 10800);
         EXPECT_EQ(nav.Cfreq[0], 12100);
       }},
      {"183 COM2 inner knob down from 122.50", 183, 1, 7, -16, [] {},
       [] { EXPECT_EQ(nav.Cfreq[1], 12247); }},
      {"a NAV frequency far outside its band comes back with one step", 177, 1, 19, -4,
       [] { nav.Nfreq[0] = 99999; }, [] { EXPECT_EQ(nav.Nfreq[0], 11000); }},
  };
  for (const knob_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_radios();
    c.before();
    use(c.type, c.avio);
    click_at(c.x, c.y);
    frame();
    c.check();
    EXPECT_TRUE(rec_.faults().empty());
  }
}

// The flip-flop ADF heads share one digit: choosing the tens on one head moves the marker on the
// other and its inner knob then changes the tens.
TEST_F(RadioHeadsTest, FlipFlopAdfHeadsShareTheirDigit) {
  use(190);
  click_at(25, -12);  // outer ring, upper half: next digit
  frame();
  use(192);
  away();
  frame();
  // The marker under the tens: (-10 + 6, 13).
  EXPECT_EQ(readout(-4, 13, 1), "_");
  click_at(17, -20);  // inner knob up
  frame();
  EXPECT_EQ(nav.NfreqSTDBY[3], 220);
  EXPECT_EQ(nav.Nfreq[3], 210);
}

// The ADF power knob's momentary position: 3 -> 4 on a click, pictured as 3 while held, back to 3
// after the release.
TEST_F(RadioHeadsTest, AdfPowerKnobSpringsBackFromItsMomentaryPosition) {
  use(190);
  nav.nav_power[2] = 3;
  click_at(-17, -19);
  frame();
  EXPECT_EQ(nav.nav_power[2], 4);
  EXPECT_EQ(frames_at(0, -20, -22), std::vector<int>{3});
  hold_at(-17, -19);
  frame();
  EXPECT_EQ(nav.nav_power[2], 4);
  EXPECT_EQ(frames_at(0, -20, -22), std::vector<int>{3});
  away();
  frame();
  EXPECT_EQ(nav.nav_power[2], 3);
  // And the NAV knob stops at 2.
  use(178);
  nav.nav_power[0] = 2;
  click_at(-17, -19);
  frame();
  EXPECT_EQ(nav.nav_power[0], 2);
  click_at(-23, -25);
  frame();
  EXPECT_EQ(nav.nav_power[0], 1);
}

// The readouts of a NAV/COM head: where each frequency stands and how a value is written.
TEST_F(RadioHeadsTest, ReadoutsShowMegahertzWithTwoDecimals) {
  use(186);
  nav.NfreqSTDBY[0] = 10950;
  away();
  frame();
  EXPECT_EQ(readout(17, 26, 6), "111.70");
  EXPECT_EQ(readout(17, 16, 6), "109.50");
  EXPECT_EQ(readout(-62, 26, 6), "121.00");
  EXPECT_EQ(readout(-62, 16, 6), "118.00");

  struct value_case {
    const char* name;
    int freq;
    const char* shown;
  };
  const value_case values[] = {
      {"zero shows only the point", 0, "   .  "},
      {"108.00 has no blank", 10800, "108.00"},
      {"negative takes the dash", -1, "-   .  "},
      {"huge saturates", INT_MAX, "999.99"},
      {"below the lowest", INT_MIN, "-999.99"},
  };
  use(177);
  for (const value_case& v : values) {
    SCOPED_TRACE(v.name);
    nav.Nfreq[0] = v.freq;
    frame();
    EXPECT_EQ(readout(-13, 14, 7), v.shown);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

// A dead bus or a power knob at 0 hides a section's digits, yet its knob still tunes, and the
// new frequency shows once power returns.
TEST_F(RadioHeadsTest, UnpoweredSectionsHideDigitsButStillTune) {
  use(177, 0);
  click_at(19, -4);
  frame();
  EXPECT_TRUE(rec_.cells_of(kSlot, 3).empty());
  EXPECT_EQ(nav.Nfreq[0], 11270);
  use(177, 1);
  away();
  frame();
  EXPECT_EQ(readout(-13, 14, 6), "112.70");

  use(186, 1);
  nav.com_power[0] = 0;
  frame();
  EXPECT_EQ(readout(17, 26, 6), "112.70");
  EXPECT_EQ(readout(-62, 26, 6), "");
}

// Pictures of the flip-flop head's buttons: held and at rest.
TEST_F(RadioHeadsTest, ButtonsShowHeldWhileTheMouseIsDownOnThem) {
  use(178);
  hold_at(26, 19);
  frame();
  EXPECT_EQ(frames_at(0, 26, 19), std::vector<int>{3});
  EXPECT_EQ(frames_at(0, -1, -13), std::vector<int>{5});
  EXPECT_EQ(mnw.cursor_type, CURSOR_HAND);
  hold_at(-1, -13);
  frame();
  EXPECT_EQ(frames_at(0, -1, -13), std::vector<int>{6});
  EXPECT_EQ(frames_at(0, 26, 19), std::vector<int>{4});
  EXPECT_EQ(nav.Nfreq[0], 11170);  // holding is no click
}

// The DME heads: which receiver each follows, what it shows where, and how values are cut.
TEST_F(RadioHeadsTest, DmeHeadsShowTheirReceiverInEachMode) {
  nav.nav_power[5] = 1;
  for (int r : {0, 1, 5}) {
    nav.has_dme[r] = 1;
    nav.dme_dist_nm[r] = 12.39f;
    nav.dme_speed[r] = 120.0f;
    nav.dme_time[r] = 5.9f;
  }
  nav.Nfreq[5] = 11220;
  nav.DME_mode = 0;
  use(193);
  frame();
  EXPECT_TRUE(rec_.cells_of(kSlot, 3).empty());
  EXPECT_TRUE(rec_.frames_of(kSlot, 1).empty());
  EXPECT_EQ(frames_at(0, 38, 1), std::vector<int>{0});  // mode 0 shows the first picture

  nav.DME_mode = 1;
  use(197);
  frame();
  EXPECT_EQ(readout(-76, 10, 6), "112.20");
  EXPECT_EQ(frames_at(1, -76 + 42, 9), std::vector<int>{5});
  EXPECT_EQ(readout(-76, -4, 6), "  12.3");
  EXPECT_EQ(readout(-22, 10, 3), "  5");

  // Mode 0 follows DME_01: NAV2 here, whose speed stands where the frequency stood.
  click_at(18, 4);
  frame();
  EXPECT_EQ(nav.DME_mode, 0);
  nav.DME_01 = 1;
  nav.dme_speed[1] = 95.0f;
  away();
  frame();
  EXPECT_EQ(readout(-76, 10, 3), " 95");
  EXPECT_EQ(frames_at(1, -76 + 22, 9), std::vector<int>{2});
  EXPECT_EQ(frames_at(0, 30, 8), std::vector<int>{0});
  EXPECT_EQ(frames_at(0, 30, -3), std::vector<int>{4});

  // Under a mile: the point and the tenths; a station without DME: legends only.
  nav.dme_dist_nm[1] = 0.4f;
  frame();
  EXPECT_EQ(readout(-76, -4, 6), "    .4");
  nav.has_dme[1] = 0;
  frame();
  EXPECT_TRUE(rec_.cells_of(kSlot, 3).empty());
  EXPECT_EQ(rec_.frames_of(kSlot, 1).size(), 3u);
}

TEST_F(RadioHeadsTest, DmeSelectorsAndPowerKnobs) {
  nav.nav_power[5] = 1;
  nav.has_dme[0] = 1;
  nav.dme_dist_nm[0] = 3.0f;
  // 194's mode button from 0 selects 1.
  nav.DME_mode = 0;
  use(194);
  click_at(26, 19);
  frame();
  EXPECT_EQ(nav.DME_mode, 1);
  // 196's power knob turns the selected NAV receiver off; the readouts follow receiver 5.
  nav.DME_01 = 0;
  use(196);
  click_at(-23, -25);
  frame();
  EXPECT_EQ(nav.nav_power[0], 0);
  EXPECT_EQ(nav.nav_power[5], 1);
  away();
  frame();
  EXPECT_EQ(readout(-32, 24, 6), "   3.0");
  // A DME_01 other than 0 or 1 reads receiver 0 and is left as it is.
  nav.DME_01 = 7;
  use(195);
  frame();
  EXPECT_EQ(readout(-76, 4, 6), "   3.0");
  EXPECT_EQ(nav.DME_01, 7);
  // 195's selector.
  click_at(70, 0);
  frame();
  EXPECT_EQ(nav.DME_01, 1);
  EXPECT_EQ(frames_at(0, 62, 0), std::vector<int>{1});
  // Without receiver 5's power nothing is shown, but the selector still works.
  nav.nav_power[5] = 0;
  click_at(50, 0);
  frame();
  EXPECT_EQ(nav.DME_01, 0);
  EXPECT_TRUE(rec_.cells_of(kSlot, 3).empty());
  EXPECT_TRUE(rec_.frames_of(kSlot, 1).empty());
}

// The combined head: one knob and window pair for six radios.
TEST_F(RadioHeadsTest, CombinedHeadTunesTheSelectedRadio) {
  use(198);
  click_at(-18, -26);  // COM2
  frame();
  click_at(56, -16);  // inner knob up
  frame();
  EXPECT_EQ(nav.CfreqSTDBY[1], 12102);
  EXPECT_EQ(nav.Cfreq[1], 12250);
  EXPECT_EQ(readout(-54, 19, 6), "122.50");
  EXPECT_EQ(readout(24, 19, 6), "121.02");
  EXPECT_EQ(frames_at(0, -18, -26), std::vector<int>{7});

  // The swap shows one frame later.
  click_at(0, 18);
  frame();
  EXPECT_EQ(readout(-54, 19, 6), "122.50");
  EXPECT_EQ(nav.Cfreq[1], 12102);
  away();
  frame();
  EXPECT_EQ(readout(-54, 19, 6), "121.02");

  // ADF1: the outer knob moves the underscore, the inner knob changes that digit.
  click_at(9, -6);
  frame();
  click_at(64, -8);
  frame();
  away();
  frame();
  EXPECT_EQ(readout(30, 17, 1), "_");
  click_at(52, -20);  // inner knob down: the tens
  frame();
  EXPECT_EQ(nav.NfreqSTDBY[2], 200);
}

TEST_F(RadioHeadsTest, CombinedHeadWithoutPowerStillSelects) {
  use(199, 0);
  click_at(-35, -11);  // NAV2
  frame();
  EXPECT_TRUE(rec_.cells_of(kSlot, 3).empty());
  EXPECT_TRUE(rec_.frames_of(kSlot, 1).empty());
  EXPECT_TRUE(rec_.frames_of(kSlot, 0).empty());  // the small head draws no buttons
  click_at(39, 2);  // the knob does nothing unpowered
  frame();
  EXPECT_EQ(nav.NfreqSTDBY[1], 11350);
  use(199, 1);
  away();
  frame();
  EXPECT_EQ(readout(-46, 13, 6), "112.20");
  EXPECT_EQ(readout(10, 13, 6), "113.50");
  EXPECT_EQ(frames_at(1, -35, -11), std::vector<int>{0});
}

}  // namespace

namespace {

// Settings that plug-ins, peers, cockpit hardware and preference files write reach the heads
// unchecked: every type, powered, unpowered and failed, with hostile values and clicks all over
// its face, draws nothing non-finite, reads nothing out of range and leaves its batches closed.
TEST_F(RadioHeadsTest, HostileSettingsSweep) {
  const float nan = std::nanf("");
  const int ints[] = {-1, 99, INT_MAX, INT_MIN, 99999};
  for (int type = 173; type <= 206; ++type) {
    for (int state = 0; state < 3; ++state) {  // powered, unpowered, failed
      for (int v : ints) {
        SCOPED_TRACE(testing::Message() << "type " << type << " state " << state << " value " << v);
        reset_radios();
        for (int r = 0; r < NAV_RADIOS; ++r) {
          nav.Nfreq[r] = nav.NfreqSTDBY[r] = v;
          nav.Cfreq[r] = nav.CfreqSTDBY[r] = v;
          nav.nav_power[r] = nav.com_power[r] = v;
          nav.has_dme[r] = v;
          nav.dme_dist_nm[r] = nan;
          nav.dme_speed[r] = nan;
          nav.dme_time[r] = -1e30f;
          nav.act_crs_mag[r] = nan;
          nav.hdef_dots[r][0] = nan;
        }
        nav.DME_01 = nav.DME_mode = nav.audio_sel = v;
        nav.marker_aud = v;
        nav.OM_lit = nav.MM_lit = nav.IM_lit = v;
        nav.transponder = v;
        nav.gps_type = v;
        nav.gps_use_index = nav.gps_apt_index = nav.gps_vor_index = v;
        nav.gps_ndb_index = nav.gps_fix_index = v;
        nav.fms_next_index = v;
        std::memset(nav.fms_idstr, 'Z', sizeof nav.fms_idstr);
        std::memset(nav.nav_id[4], 'Q', sizeof nav.nav_id[4]);  // no terminator at all
        *FM_settings().tran_mode = v;
        *FM_settings().tran_alpha = nan;
        flt[0].V_msc = nan;
        flt[0].fail_stat[21] = flt[0].fail_stat[25] = state == 2 ? FLT_FAILED : 0;
        mnw.prd_FM = nan;
        mnw.puff1 = 1;
        if (state == 0) main_bus_live();
        else *FM_settings().avionics = 0;
        use(type, state == 0 ? 1 : 0);
        for (float x = -90; x <= 90; x += 6)
          for (float y = -50; y <= 50; y += 6) {
            click_at(x, y);
            frame();
            ASSERT_TRUE(rec_.faults().empty()) << x << ", " << y;
            hold_at(x, y);
            frame();
            ASSERT_TRUE(rec_.faults().empty()) << x << ", " << y;
          }
        for (int input : {10, 11, 12, 13, 3, -1, 1, -2, 2, -3, 3}) update_GPS(input);
        get_targ_for_index(v);
      }
    }
  }
}

}  // namespace

// A head's knobs, buttons, lamps and windows all lie on its own art, so heads stacked edge to edge
// on a panel never draw over or take the clicks of their neighbours: every hot spot (outlined
// while hot spots are shown) and every drawn quad, in each mode a head shows, inside the base
// size the art contract gives the type.
TEST_F(RadioHeadsTest, EveryHeadsCellsLieInsideItsArt) {
  msc.show_hotspots = 1;
  for (int type = 173; type <= 206; ++type) {
    const float hx = 0.5f * static_cast<float>(INS_art(type).base_dx);
    const float hy = 0.5f * static_cast<float>(INS_art(type).base_dy);
    for (int mode = 0; mode <= 2; ++mode) {
      SCOPED_TRACE(testing::Message() << "type " << type << " mode " << mode);
      reset_radios();
      nav.DME_mode = mode;
      nav.DME_01 = mode % 2;
      nav.has_dme[0] = nav.has_dme[1] = nav.has_dme[5] = 1;
      nav.dme_dist_nm[0] = nav.dme_dist_nm[1] = nav.dme_dist_nm[5] = 12.3f;
      nav.OM_lit = nav.MM_lit = nav.IM_lit = 1;
      *FM_settings().tran_mode = mode + 1;
      main_bus_live();
      use(type, 1);
      away();
      frame();
      int outlines = 0;
      for (const panel_call_struct& c : rec_.calls_named("framerect")) {
        ++outlines;
        ASSERT_EQ(c.args.size(), 6u);
        const float x = c.args[2], y = c.args[3], dx = c.args[4], dy = c.args[5];
        EXPECT_GE(x, -hx);
        EXPECT_LE(x + dx, hx);
        EXPECT_GE(y, -hy);
        EXPECT_LE(y + dy, hy);
      }
      for (const panel_prim_struct& p : rec_.prims())
        for (const panel_vertex_struct& v : p.v) {
          EXPECT_GE(v.x - kWinX, -hx - 0.5f) << "ref " << p.ref;
          EXPECT_LE(v.x - kWinX, hx + 0.5f) << "ref " << p.ref;
          EXPECT_GE(v.y - kWinY, -hy - 0.5f) << "ref " << p.ref;
          EXPECT_LE(v.y - kWinY, hy + 0.5f) << "ref " << p.ref;
        }
      // Every head but the marker lamps can be worked with the mouse.
      if (type != 175 && type != 176) EXPECT_GT(outlines, 0);
    }
  }
}
