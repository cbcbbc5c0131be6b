// The radio steppers against worked examples of real radio heads: megahertz bands that wrap,
// the 25 kHz channel snap by the last digit, and digit knobs that wrap without a carry.
#include "panel/radio_steppers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

enum rs_kind { RS_NAV, RS_COM, RS_ADF, RS_XPN };

struct rs_case {
  const char* name;
  rs_kind kind;
  int in, inc, part, out;
};

void rs_step(rs_kind kind, int* v, int inc, int part) {
  switch (kind) {
    case RS_NAV: NAVinc(v, inc, part); break;
    case RS_COM: COMinc(v, inc, part); break;
    case RS_ADF: ADFinc(v, inc, part); break;
    case RS_XPN: XPNinc(v, inc, part); break;
  }
}

TEST(RadioSteppers, WorkedExamples) {
  const rs_case cases[] = {
      // A channel up from .95 lands on .97, the next one wraps to .00 of the same megahertz.
      {"NAV channel up to .97", RS_NAV, 11795, 5, 2, 11797},
      {"NAV channel up from .97 wraps without carry", RS_NAV, 11797, 5, 2, 11700},
      {"NAV megahertz up past the band", RS_NAV, 11700, 1, 1, 10800},
      {"NAV megahertz down past the band", RS_NAV, 10850, -1, 1, 11750},
      {"COM megahertz down past the band", RS_COM, 11800, -1, 1, 13600},
      {"COM megahertz up past the band", RS_COM, 13625, 1, 1, 11825},
      {"a zero step still snaps .13 to .12", RS_NAV, 11013, 0, 1, 11012},
      {"a zero channel step counts as up", RS_COM, 12000, 0, 2, 12002},
      {"channel down from .00 wraps to .97", RS_COM, 12000, -5, 2, 12097},
      {"channel up .02 .05 .07", RS_COM, 12002, 5, 2, 12005},
      {"channel up from .05", RS_COM, 12005, 5, 2, 12007},
      {"channel up from .07", RS_COM, 12007, 5, 2, 12010},
      {"channel down from .95", RS_NAV, 11095, -5, 2, 11092},
      {"a .x4 snaps up", RS_NAV, 11014, 1, 1, 11115},
      {"a .99 snaps up to .00", RS_NAV, 11099, 0, 1, 11000},
      {"transponder units 7 up wraps to 0", RS_XPN, 7777, 1, 4, 7770},
      {"transponder thousands 1 down by 2 wraps to 7", RS_XPN, 1200, -2, 1, 7200},
      {"transponder hundreds up", RS_XPN, 1200, 1, 2, 1300},
      {"ADF units up; the thousands digit is dropped", RS_ADF, 1750, 1, 3, 751},
      {"ADF hundreds down from 0 wraps to 9", RS_ADF, 50, -1, 1, 950},
      {"ADF tens up from 9 wraps to 0", RS_ADF, 395, 1, 2, 305},
  };
  for (const rs_case& c : cases) {
    SCOPED_TRACE(c.name);
    int v = c.in;
    rs_step(c.kind, &v, c.inc, c.part);
    EXPECT_EQ(v, c.out);
  }
}

// Walking the channels up through a whole megahertz visits the four 25 kHz steps of each tenth,
// forty channels, and comes back to where it started.
TEST(RadioSteppers, FortyChannelsMakeAMegahertz) {
  int v = 12300;
  for (int k = 0; k < 40; ++k) {
    NAVinc(&v, 5, 2);
    const int last = v % 10;
    EXPECT_TRUE(last == 0 || last == 2 || last == 5 || last == 7) << v;
    EXPECT_EQ(v / 100, 123);
  }
  EXPECT_EQ(v, 12300);
}

// A frequency stored far outside its band (a damaged situation) comes back into it in one step.
TEST(RadioSteppers, FarOutOfBandValuesComeBack) {
  int nav = 99999900;
  NAVinc(&nav, 1, 1);
  EXPECT_GE(nav / 100, 108);
  EXPECT_LE(nav / 100, 117);
  int com = -5000;
  COMinc(&com, -1, 1);
  EXPECT_GE(com / 100, 118);
  EXPECT_LE(com / 100, 136);
  int xpn = INT_MAX;
  XPNinc(&xpn, 1, 1);
  EXPECT_GE(xpn, 0);
  EXPECT_LE(xpn, 9999);
}

}  // namespace
