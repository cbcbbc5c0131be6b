// Selector-to-receiver maps shared by the navigation instruments.
#include "panel/nav_source.h"

#include "core/flt_struct.h"
#include "core/nav_struct.h"

namespace {

// Translates selector values and frequencies into receiver indices and yes/no answers through
// small lookups that keep no state, each checking its index before reading an array.
constexpr int NS_GPS = 4;
constexpr int NS_ILS_LO = 10810, NS_ILS_HI = 11195;
constexpr int NS_FAIL_GLIDESLOPE = 24;
// Equal to NS_GPS only by value: this one is compared with nav_type, while NS_GPS is returned as a
// receiver index.
constexpr int NS_STATION_ILS = 4;

}  // namespace

int NAV_is_ils_frequency(int f) {
  if (f < NS_ILS_LO || f > NS_ILS_HI) return 0;
  // The localizer channels: the odd tenths, each with its 50 kHz neighbour.
  switch (f % 100) {
    // 11030 leaves 30 and passes; 11020 leaves 20 and does not.
    case 10: case 15: case 30: case 35: case 50: case 55: case 70: case 75: case 90: case 95:
      return 1;
    default:
      return 0;
  }
}

int NAV_glideslope_received(int w) {
  if (w < 0 || w > 1) return 0;
  return nav.nav_type[w] == NS_STATION_ILS && flt[0].fail_stat[NS_FAIL_GLIDESLOPE] != FLT_FAILED;
}

int NAV_hsi_receiver(int side) {
  if (side < 0 || side >= NAV_SIDES) return 0;
  const int sel = nav.HSIsel[side];
  return sel == 1 ? 1 : (sel == 2 ? NS_GPS : 0);
}

int NAV_rmi_receiver(int sel) { return sel == 1 ? 1 : (sel == 2 ? NS_GPS : 0); }

int NAV_pointer_receiver(int sel, int which) {
  if (which < 0 || which > 1) return -1;
  if (sel == 0) return 2 + which;
  if (sel == 2) return which;
  return -1;
}
