// The radio steppers.
#include "panel/radio_steppers.h"

#include "core/util.h"

namespace {

constexpr int NAV_MHZ_LO = 108, NAV_MHZ_HI = 117;
constexpr int COM_MHZ_LO = 118, COM_MHZ_HI = 136;
// One 25 kHz channel in the two-digit hundredths (.x00 .x25 .x50 .x75 as .x0 .x2 .x5 .x7).
constexpr int CHANNEL_STEP = 2;

// The last digit of the hundredths moved to the nearest channel ending (0, 2, 5, 7).
int snap_channel(int hundredths) {
  switch (((hundredths % 10) + 10) % 10) {
    case 1: case 3: case 6: case 8: --hundredths; break;
    case 4: case 9: ++hundredths; break;
    default: break;
  }
  return intwrap(hundredths, 0, 99);
}

void step_frequency(int* in, int inc, int part, int mhz_lo, int mhz_hi) {
  int mhz = *in / 100;
  int hundredths = *in % 100;
  // A band of n whole megahertz wraps by n; intwrap ends for any value, so a frequency stored
  // far outside its band comes back in one call.
  if (part == 1) mhz = intwrap(mhz + inc, mhz_lo, mhz_hi);
  if (part == 2)
    hundredths = intwrap(hundredths + (inc >= 0 ? CHANNEL_STEP : -CHANNEL_STEP), 0, 99);
  *in = mhz * 100 + snap_channel(hundredths);
}

int digit_of(int v, int place) { return ((v / place) % 10 + 10) % 10; }

}  // namespace

void NAVinc(int* in, int inc, int part) { step_frequency(in, inc, part, NAV_MHZ_LO, NAV_MHZ_HI); }

void COMinc(int* in, int inc, int part) { step_frequency(in, inc, part, COM_MHZ_LO, COM_MHZ_HI); }

void ADFinc(int* in, int inc, int part) {
  int d[3] = {digit_of(*in, 100), digit_of(*in, 10), digit_of(*in, 1)};
  if (part >= 1 && part <= 3) d[part - 1] = intwrap(d[part - 1] + inc, 0, 9);
  *in = d[0] * 100 + d[1] * 10 + d[2];
}

void XPNinc(int* in, int inc, int part) {
  int d[4] = {digit_of(*in, 1000), digit_of(*in, 100), digit_of(*in, 10), digit_of(*in, 1)};
  if (part >= 1 && part <= 4) d[part - 1] = intwrap(d[part - 1] + inc, 0, 7);
  *in = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
}
