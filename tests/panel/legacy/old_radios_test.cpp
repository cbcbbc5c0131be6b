// The legacy scroll box, audio panels, NAV/COM/ADF heads and DME units, driven by the mouse as a
// pilot would and read back from nav and the drawn texts.
#include "panel/legacy/old_radios.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "panel/hot_spots.h"
#include "tests/panel/legacy/old_radio_fixture.h"

namespace {

class OldRadiosTest : public old_radio_test {};

TEST_F(OldRadiosTest, ScrollBoxSplitsItsSquareAndShowsTheHalf) {
  struct scroll_case {
    const char* what;
    int typ;
    float s;
    float mx, my;  // the mouse, units from the box centre at (10, 20)
    int clicked;
    float result;
    int cursor;  // 0: left alone
  };
  const scroll_case cases[] = {
      {"diagonal, upper right, small", 0, 5, 2, 1, 1, 3.0f, CURSOR_KNOB_UP_SMALL},
      {"diagonal, lower left, small", 0, 5, -2, 1, 1, -3.0f, CURSOR_KNOB_DOWN_SMALL},
      {"diagonal, hover shows the half", 0, 5, 2, 1, 0, 0.0f, CURSOR_KNOB_UP_SMALL},
      {"diagonal, large box", 0, 15, -10, 3, 1, -3.0f, CURSOR_KNOB_DOWN_LARGE},
      {"exactly on the diagonal", 0, 15, 4, -4, 1, 0.0f, 0},
      {"vertical, above", 1, 5, -3, 2, 1, 3.0f, CURSOR_KNOB_UPPER},
      {"vertical, below", 1, 5, 3, -2, 1, -3.0f, CURSOR_KNOB_LOWER},
      {"horizontal, right", 2, 5, 2, -4, 1, 3.0f, CURSOR_KNOB_RIGHT},
      {"horizontal, on the line", 2, 5, 0, 4, 1, 0.0f, 0},
      {"edge counts as inside", 0, 5, 5, 5, 1, 3.0f, CURSOR_KNOB_UP_SMALL},
      {"just outside", 0, 5, 5.5f, 0, 1, 0.0f, 0},
      {"unknown split", 7, 5, 2, 2, 1, 0.0f, 0},
  };
  for (const scroll_case& c : cases) {
    SCOPED_TRACE(c.what);
    use(186);
    mnw.cursor_type = 0;
    PANELT_mouse(kWinX + 10 + c.mx, kWinY + 20 + c.my, c.clicked, c.clicked, 0);
    EXPECT_FLOAT_EQ(OLD_but_scroll(c.typ, 10, 20, c.s, 3, 50, 0), c.result);
    EXPECT_EQ(mnw.cursor_type, c.cursor);
  }
  // Held past the delay, a box that keeps going gives its rate per second for this frame.
  use(186);
  PANELT_mouse(kWinX + 12, kWinY + 21, 0, 1, 1);
  EXPECT_FLOAT_EQ(OLD_but_scroll(0, 10, 20, 5, 3, 50, 1), 50 * mnw.prd_FM);
  EXPECT_FLOAT_EQ(OLD_but_scroll(0, 10, 20, 5, 3, 50, 0), 0.0f);
  // A menu open: nothing reacts and the cursor stays.
  mnw.menu_up = 3;
  mnw.cursor_type = 0;
  click_at(12, 21);
  EXPECT_FLOAT_EQ(OLD_but_scroll(0, 10, 20, 5, 3, 50, 0), 0.0f);
  EXPECT_EQ(mnw.cursor_type, 0);
}

TEST_F(OldRadiosTest, FlipFlopNavHeadTunesTheStandbyOnly) {
  // Type 178: NAV1 flip-flop, knob at (15, -22), swap at (24, 20).
  struct tune_case {
    int standby;
    float dx, dy;  // from the knob centre
    int want;
  };
  const tune_case cases[] = {
      {11797, 2, 2, 11700},     // inner up: the channel wraps within the megahertz
      {11797, 10, 10, 10897},   // outer up: the megahertz wraps to 108
      {11020, 2, 2, 11022},     // 25 kHz channels
      {11022, 2, 2, 11025},
      {10800, -2, -2, 10897},   // inner down wraps the other way
      {11797, 4, -4, 11797},    // exactly on the diagonal
  };
  for (const tune_case& c : cases) {
    SCOPED_TRACE(c.standby);
    use(178);
    nav.Nfreq[0] = 11130;
    nav.NfreqSTDBY[0] = c.standby;
    click_at(15 + c.dx, -22 + c.dy);
    OLD_update_navcomadf(0, 1, 0, 0, 1);
    EXPECT_EQ(nav.NfreqSTDBY[0], c.want);
    EXPECT_EQ(nav.Nfreq[0], 11130);
  }
  click_at(24, 20);
  OLD_update_navcomadf(0, 1, 0, 0, 1);
  EXPECT_EQ(nav.Nfreq[0], 11797);
  EXPECT_EQ(nav.NfreqSTDBY[0], 11130);
}

TEST_F(OldRadiosTest, ConcentricKnobCursorShowsWhichRingIsUnderThePointer) {
  struct hover_case {
    float dx, dy;
    int cursor;
  };
  const hover_case cases[] = {{2, 1, CURSOR_KNOB_UP_SMALL}, {-2, -1, CURSOR_KNOB_DOWN_SMALL},
                              {10, 8, CURSOR_KNOB_UP_LARGE}, {-10, -8, CURSOR_KNOB_DOWN_LARGE}};
  for (const hover_case& c : cases) {
    SCOPED_TRACE(c.dx);
    use(178);
    hover_at(15 + c.dx, -22 + c.dy);
    OLD_update_navcomadf(0, 1, 0, 0, 1);
    EXPECT_EQ(mnw.cursor_type, c.cursor);
  }
}

TEST_F(OldRadiosTest, NavComHeadsPlaceTheirKnobsByWhatTheyHold) {
  struct head_case {
    int type, w, is_nav, is_com, ff;
    float kx, ky;
    bool com;  // the knob tunes COM
  };
  const head_case cases[] = {
      {177, 0, 1, 0, 0, 10, -15, false}, {181, 0, 0, 1, 0, 10, -15, true},
      {185, 0, 1, 1, 0, 51, -15, false}, {185, 0, 1, 1, 0, -31, -15, true},
      {188, 1, 1, 1, 1, 56, -22, false}, {188, 1, 1, 1, 1, -24, -22, true},
  };
  for (const head_case& c : cases) {
    SCOPED_TRACE(c.type);
    use(c.type);
    nav.Nfreq[c.w] = nav.NfreqSTDBY[c.w] = 11000;
    nav.Cfreq[c.w] = nav.CfreqSTDBY[c.w] = 12000;
    click_at(c.kx + 10, c.ky + 10);  // outer ring up: one megahertz
    OLD_update_navcomadf(c.w, c.is_nav, c.is_com, 0, c.ff);
    const int* nav_f = c.ff ? nav.NfreqSTDBY : nav.Nfreq;
    const int* com_f = c.ff ? nav.CfreqSTDBY : nav.Cfreq;
    EXPECT_EQ(nav_f[c.w], c.com ? 11000 : 11100);
    EXPECT_EQ(com_f[c.w], c.com ? 12100 : 12000);
  }
}

TEST_F(OldRadiosTest, AdfHeads) {
  // Flip-flop 190: the outer ring picks the tens, the inner knob steps them without a carry.
  use(190);
  nav.Nfreq[2] = 250;
  nav.NfreqSTDBY[2] = 399;
  click_at(16 + 10, -21 + 10);
  OLD_update_navcomadf(2, 0, 0, 1, 1);
  click_at(16 + 2, -21 + 2);
  OLD_update_navcomadf(2, 0, 0, 1, 1);
  EXPECT_EQ(nav.NfreqSTDBY[2], 309);
  EXPECT_EQ(nav.Nfreq[2], 250);
  click_at(25, 18);
  OLD_update_navcomadf(2, 0, 0, 1, 1);
  EXPECT_EQ(nav.Nfreq[2], 309);
  EXPECT_EQ(nav.NfreqSTDBY[2], 250);

  // Plain 191: an active frequency of four digits loses its thousands in the next frame, and
  // each knob steps its own digit.
  use(191);
  nav.Nfreq[3] = 1234;
  away();
  OLD_update_navcomadf(3, 0, 0, 1, 0);
  EXPECT_EQ(nav.Nfreq[3], 234);
  click_at(18 + 3, -10 + 3);
  OLD_update_navcomadf(3, 0, 0, 1, 0);
  EXPECT_EQ(nav.Nfreq[3], 235);
  click_at(-18 - 3, -10 - 3);
  OLD_update_navcomadf(3, 0, 0, 1, 0);
  EXPECT_EQ(nav.Nfreq[3], 135);
}

TEST_F(OldRadiosTest, AudioPanelColumnsOverlapAndTheLowerButtonWins) {
  struct audio_case {
    int type;
    float x, y;
    int sel, marker;
  };
  const audio_case cases[] = {
      {173, -17, 6, 10, 0}, {173, -17, -6, 11, 0}, {173, 10, 0, 1, 0},
      {173, 64, 0, 5, 1},   // the band of the last column: DME and the marker switch
      {174, 54, 2, 5, 0},   {174, 76, 2, 0, 1},    {174, 21, 2, 0, 0},  // between two buttons
  };
  for (const audio_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.x));
    use(c.type);
    nav.audio_sel = 0;
    nav.marker_aud = 0;
    click_at(c.x, c.y);
    OLD_update_rad_audiopanel();
    EXPECT_EQ(nav.audio_sel, c.sel);
    EXPECT_EQ(nav.marker_aud, c.marker);
  }
  // Electrical power, not the avionics switch, decides.
  use(173);
  ins_avio = 0;
  click_at(-17, 6);
  OLD_update_rad_audiopanel();
  EXPECT_EQ(nav.audio_sel, 10);
  ins_esys = 0;
  click_at(-17, -6);
  OLD_update_rad_audiopanel();
  EXPECT_EQ(nav.audio_sel, 10);
}

TEST_F(OldRadiosTest, AllInOneHeadsShareTheirRadioAndScaleWithTheSlot) {
  // A press on the large head's COM2 selector ...
  use(198);
  click_at(-18, -27);
  OLD_update_navcomadf(0, 1, 1, 1, 1);
  // ... and the small head tunes COM2 too.
  use(199);
  nav.CfreqSTDBY[1] = 12000;
  click_at(37 + 2, 0 + 2);
  OLD_update_navcomadf(0, 1, 1, 1, 1);
  EXPECT_EQ(nav.CfreqSTDBY[1], 12002);
  click_at(0, 14);
  OLD_update_navcomadf(0, 1, 1, 1, 1);
  EXPECT_EQ(nav.Cfreq[1], 12002);

  // At size 2 every region lies twice as far out: the unscaled spot misses, the scaled one hits.
  use(198);
  ins_size = 2.0f;
  PANELT_mouse(kWinX - 45, kWinY - 7, 1, 1, 0);  // NAV1 at size 1 lies on COM1 at size 2
  OLD_update_navcomadf(0, 1, 1, 1, 1);
  nav.NfreqSTDBY[0] = 11000;
  click_at(54 + 2, -18 + 2);  // the knob, scaled: tunes COM1
  OLD_update_navcomadf(0, 1, 1, 1, 1);
  EXPECT_EQ(nav.NfreqSTDBY[0], 11000);
  click_at(-45, -7);
  OLD_update_navcomadf(0, 1, 1, 1, 1);
  click_at(54 + 2, -18 + 2);
  OLD_update_navcomadf(0, 1, 1, 1, 1);
  EXPECT_EQ(nav.NfreqSTDBY[0], 11002);
}

TEST_F(OldRadiosTest, DmeKnobTunesItsOwnReceiver) {
  struct dme_tune_case {
    int type;
    float kx, ky, dx, dy;
    int from, want;
  };
  const dme_tune_case cases[] = {
      {193, 63, -8, 2, 2, 11797, 11700},    {193, 63, -8, -2, -2, 10800, 10897},
      {194, 17, -22, 10, 10, 11750, 10850}, {197, 63, -1, 10, 10, 11725, 10825},
  };
  for (const dme_tune_case& c : cases) {
    SCOPED_TRACE(c.type);
    use(c.type);
    nav.Nfreq[5] = c.from;
    click_at(c.kx + c.dx, c.ky + c.dy);
    OLD_update_DME();
    EXPECT_EQ(nav.Nfreq[5], c.want);
  }
}

TEST_F(OldRadiosTest, DmeReadoutsAndSelectors) {
  nav.has_dme[0] = 1;
  nav.dme_dist_nm[0] = 12.39f;
  nav.dme_speed[0] = 85.9f;
  nav.dme_time[0] = 12.6f;
  nav.Nfreq[5] = 11030;
  struct readout_case {
    const char* what;
    int type, mode, dme01;
    float x, y;
    const char* text;
  };
  const readout_case cases[] = {
      {"195 distance", 195, 0, 0, -76, -1, "012.3"},
      {"195 speed", 195, 0, 0, -30, -1, "085"},
      {"195 time", 195, 0, 0, 0, -1, "012"},
      {"193 mode 1 frequency", 193, 1, 0, -76, -1, "110.30"},
      {"193 mode 1, receiver 5 has no DME", 193, 1, 0, -22, -1, "-----"},
      {"193 mode 2 speed dashes", 193, 2, 0, -76, -1, "---"},
      {"197 mode 1 frequency in place of speed", 197, 1, 0, -76, 2, "110.30"},
      {"197 mode 0 speed", 197, 0, 0, -76, 2, "085"},
      {"197 mode 2 speed", 197, 2, 0, -76, 2, "085"},
      {"196 NAV2 without DME", 196, 0, 1, -35, 20, "-----"},
  };
  for (const readout_case& c : cases) {
    SCOPED_TRACE(c.what);
    use(c.type);
    nav.DME_mode = c.mode;
    nav.DME_01 = c.dme01;
    ort_strings().clear();
    OLD_update_DME();
    EXPECT_EQ(text_at(c.x, c.y), c.text);
  }
  // A DME-mode-0 head of type 193 shows nothing.
  use(193);
  nav.DME_mode = 0;
  ort_strings().clear();
  OLD_update_DME();
  EXPECT_TRUE(texts().empty());

  struct selector_case {
    int type;
    float x, y;
    int mode, dme01;  // after the press, from mode 1 and NAV1
  };
  const selector_case presses[] = {
      {195, 60, 0, 1, 1},   // shared edge: the later region wins
      {195, 50, 0, 1, 0},   {193, 40, 0, 2, 0},  {197, 24, 4, 1, 0},
      {197, 36, 4, 2, 0},   {197, 40, -6, 1, 1}, {194, 24, 20, 2, 0},
      {196, 22, -20, 1, 1},
  };
  for (const selector_case& c : presses) {
    SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.x));
    use(c.type);
    nav.DME_mode = 1;
    nav.DME_01 = 0;
    click_at(c.x, c.y);
    OLD_update_DME();
    EXPECT_EQ(nav.DME_mode, c.mode);
    EXPECT_EQ(nav.DME_01, c.dme01);
  }
}

TEST_F(OldRadiosTest, DmeSelectorOutsideTheReceiversShowsNothing) {
  for (int bad : {-5, 6, 9, 1000, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(bad);
    use(195);
    nav.DME_01 = bad;
    ort_strings().clear();
    OLD_update_DME();
    EXPECT_TRUE(texts().empty());
  }
  // Without power the head is blank and inert.
  use(197, 0);
  nav.DME_mode = 1;
  click_at(40, 4);
  OLD_update_DME();
  EXPECT_EQ(nav.DME_mode, 1);
  EXPECT_TRUE(texts().empty());
}

}  // namespace

namespace {

// Fields plug-ins and peers write, set to values no head stores, through every handler of the
// radio stack with presses over the whole face: nothing may read outside its arrays.
TEST_F(OldRadiosTest, HostileSettingsSweepEveryHead) {
  const double heads[8][4] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 1, 0},
                              {0, 1, 1, 0}, {1, 1, 1, 0}, {2, 0, 0, 1}, {3, 0, 0, 1}};
  for (int bad : {-5, 99, 1000, INT_MAX, INT_MIN}) {
    for (int type = 173; type <= 206; ++type) {
      if (type == 175 || type == 176) continue;  // the marker lights are another unit's
      SCOPED_TRACE(std::to_string(type) + " with " + std::to_string(bad));
      for (float x = -80; x <= 80; x += 20)
        for (float y = -80; y <= 80; y += 20) {
          use(type);
          nav.DME_01 = nav.DME_mode = bad;
          nav.HSIsel[0] = nav.HSIsel[1] = bad;
          nav.gps_type = bad;
          nav.gps_use_index = nav.gps_apt_index = nav.gps_fix_index = bad;
          nav.fms_next_index = nav.fms_disp_index = bad;
          nav.audio_sel = bad;
          nav.transponder = bad;
          *FM_settings().tran_mode = bad;
          *FM_settings().tran_alpha = static_cast<float>(bad);
          mnw.puff1 = 1;
          click_at(x, y);
          if (type <= 174) {
            OLD_update_rad_audiopanel();
          } else if (type <= 192) {
            const double* h = heads[(type - 177) / 2];
            OLD_update_navcomadf(int(h[0]), int(h[1]), int(h[2]), int(h[3]), (type - 177) % 2);
          } else if (type <= 197) {
            OLD_update_DME();
          } else if (type <= 199) {
            OLD_update_navcomadf(0, 1, 1, 1, 1);
          } else if (type <= 203) {
            OLD_update_xpndr(0);
          } else {
            OLD_update_GPS(0);
          }
        }
      EXPECT_TRUE(rec_.faults().empty());
    }
  }
}

}  // namespace
