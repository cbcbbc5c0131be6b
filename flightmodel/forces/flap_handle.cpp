// Flap and slat handle requests.
#include "flightmodel/forces/flap_handle.h"

#include <cmath>

#include "aircraft/geometry/presence.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"

namespace {

constexpr int FH_FIRST_WING = 8;
constexpr int FH_LAST_WING = 39;
constexpr int FH_FAIL_SLATS = 351;
constexpr float FH_MIN_TIME = 0.01f;

// Whether some wing of slot p is within 5 degrees of its stall at a useful speed.
int fh_near_stall(int p) {
  const veh_struct& v = veh[p];
  const flt_struct& f = flt[p];
  // Written as a negated comparison so that a speed that is not a number also counts as too slow.
  if (!(f.ind_v_kts[0] > 0.25f * v.Vs_kts)) return 0;
  for (int i = FH_FIRST_WING; i <= FH_LAST_WING; ++i) {
    if (!has_this_wing(p, i)) continue;
    const veh_wing_struct& w = v.wing[static_cast<size_t>(i)];
    // Steep surfaces such as fins are left out. With an alpha_max of 16 degrees, a wing counts
    // once its first element passes 11.
    if (std::fabs(w.dihednow) < 45.0f &&
        f.wing[static_cast<size_t>(i)].alpha_el[0][0] > w.alpha_max - 5.0f)
      return 1;
  }
  return 0;
}

}  // namespace

void update_flap_slat_rqst_with_hand(int p, int dir) {
  const veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  const int s = fh_near_stall(p);
  // The highest detent index, so there are d + 1 positions; the limit keeps it usable as a table
  // index.
  const int d = intlim(v.flap_detents, 0, ACF_FLAP_DETENTS - 1);

  if (!v.flaps_with_gear_EQ && !v.flaps_with_vec_EQ) {
    if (d == 0) {
      // No detents: nothing to select.
      f.handle_rat_req = 0.0f;
    } else {
      const float want = static_cast<float>(d) * f.handle_rat_req;
      // With d = 4 and a request of 0.3, 1.2 rounds to detent 1; a step down gives 2, a request of
      // 0.5. With dir 0 the request still snaps, to 0.25. Limiting before rounding keeps huge
      // values convertible.
      int k = std::isfinite(want) ? static_cast<int>(std::lround(fltlim(want, -1.0f, 10.0f))) : 0;
      if (dir < 0) k = intlim(k - 1, 0, d);
      if (dir > 0) k = intlim(k + 1, 0, d);
      f.handle_rat_req = fltlim(static_cast<float>(k) / static_cast<float>(d), 0.0f, 1.0f);
    }
  }
  // Comes after the detent step and overrides it: the request becomes 1 near the stall and 0
  // otherwise.
  if (v.flap_EQ && v.flap_with_stall_EQ) f.handle_rat_req = static_cast<float>(s);

  if (dir == 0) {
    if (d == 0) {
      f.handle_rat_act = 0.0f;
    } else {
      const float diff = f.handle_rat_req - f.handle_rat_act;
      // The floor avoids a division by zero. A time of 10 s and a period of 0.02 s move the handle
      // 0.002 per call.
      const float t = v.flap_deftime > FH_MIN_TIME ? v.flap_deftime : FH_MIN_TIME;
      const float travel = fltlim(mnw.prd_FM / t, 0.0f, std::fabs(diff));
      // The last step lands on the request itself, not a rounding off it.
      if (travel >= std::fabs(diff))
        f.handle_rat_act = f.handle_rat_req;
      else
        f.handle_rat_act += diff < 0.0f ? -travel : travel;
    }
  }

  // A handle written from outside may be anything: the detents are read within their range.
  const float handle = static_cast<float>(d) * f.handle_rat_act;
  const float x = std::isfinite(handle) ? fltlim(handle, 0.0f, static_cast<float>(d)) : 0.0f;
  const int lo = intlim(static_cast<int>(x), 0, d);
  // With d = 4 and a handle at 0.3, x is 1.2: lo 1, hi 2, weights 0.8 and 0.2. At the last detent
  // lo equals hi, and the two halves add up to that one entry.
  const int hi = intlim(static_cast<int>(x + 1.0f), 0, d);
  float w_lo = 0.5f, w_hi = 0.5f;
  if (lo != hi) {
    const float span = static_cast<float>(hi - lo);
    w_lo = fltlim(1.0f - (x - static_cast<float>(lo)) / span, 0.0f, 1.0f);
    w_hi = fltlim(1.0f + (x - static_cast<float>(hi)) / span, 0.0f, 1.0f);
  }
  // Scaled by the last detent's entry, so full handle gives 1; the floor keeps an all-zero table
  // at 0.
  const auto ratio = [&](const float* table) {
    return (w_lo * table[lo] + w_hi * table[hi]) / fltmax2(table[d], 0.01f);
  };
  const bool slats_stuck = f.fail_stat[FH_FAIL_SLATS] == FLT_FAILED;
  // Failed slats keep the ratio they had.
  if (!slats_stuck) f.slat_rat = ratio(v.slat_dn);
  f.fla1_rat = ratio(v.fla1_dn);
  f.fla2_rat = ratio(v.fla2_dn);
  // Taking the larger value lets the stall extend slats but not retract what the handle selected.
  if (v.slat_EQ && !slats_stuck && v.slat_with_stall_EQ) f.slat_rat = fltmax2(f.slat_rat, static_cast<float>(s));
}
