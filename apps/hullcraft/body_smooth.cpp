// Body smoothing for the menu commands 1500..1510.
#include "apps/hullcraft/body_smooth.h"

#include <cmath>
#include <numbers>

#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/hullcraft/stg_struct.h"
#include "apps/hullcraft/undo_snapshots.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "shell/undo.h"

namespace {

// A relaxed value is stored only when it is finite, so a damaged body never spreads NaN.
void bsm_put(float& dst, float v) {
  if (std::isfinite(v)) dst = v;
}

// Three stations are the least that leave an interior one with a neighbour on each side, and four
// points keep r_dim - 2, the divisor of the ellipse angle in bsm_smooth, at 2 or more.
bool bsm_shape_ok(const veh_part_struct& p) {
  return p.s_dim >= 3 && p.s_dim <= ACF_PART_STATIONS && p.r_dim >= 4 &&
         p.r_dim <= ACF_PART_POINTS;
}

}  // namespace

float smoothit_ret_y_center(const veh_part_struct& part, int s) {
  const int rdim = intlim(part.r_dim, 0, ACF_PART_POINTS);
  if (rdim == 0 || s < 0 || s >= ACF_PART_STATIONS) return 0.0f;
  float sum = 0.0f;
  for (int r = 0; r < rdim; ++r) sum += part.geo_xyz[s][r][1];
  return sum / static_cast<float>(rdim);
}

// The two end stations are left out, and each distance is taken from the station's own mean
// height. With no interior station the mean is 0, which the limit lifts to 0.01, so bsm_smooth can
// divide by the result.
float smoothit_ret_ave_rad(const veh_part_struct& part) {
  const int sdim = intlim(part.s_dim, 0, ACF_PART_STATIONS);
  const int rdim = intlim(part.r_dim, 0, ACF_PART_POINTS);
  float sum = 0.0f;
  int n = 0;
  for (int s = 1; s <= sdim - 2; ++s) {
    const float yc = smoothit_ret_y_center(part, s);
    for (int r = 0; r < rdim; ++r, ++n)
      sum += pythag(part.geo_xyz[s][r][0], part.geo_xyz[s][r][1] - yc);
  }
  const float ave = n > 0 ? sum / static_cast<float>(n) : 0.0f;
  // A NaN mean would pass both limits; the smallest radius stands in for it.
  if (!(ave == ave)) return 0.01f;
  return fltlim(ave, 0.01f, 9.9e9f);
}

// Keeps divisors off zero: with the band -0.0001..0.0001, 0.00005 gives 0.0001, -0.00005 gives
// -0.0001, and 0 itself goes up to 0.0001. A NaN fails every comparison and comes out as hi.
float fallout(float x, float lo, float hi) {
  if (x < lo || x > hi) return x;
  return x < (lo + hi) * 0.5f ? lo : hi;
}

namespace {

// One smoothing pass over a body, outside any undo command.
void bsm_smooth(veh_part_struct* part, int full) {
  if (!part || !bsm_shape_ok(*part)) return;
  veh_part_struct& p = *part;
  const int sdim = p.s_dim, rdim = p.r_dim, h = rdim / 2;
  auto free_node = [&](int s, int r) { return p.locked[s][r] == 0; };

  const float ave_rad1 = smoothit_ret_ave_rad(p);

  // Along the body: toward the straight line between the neighbouring stations, only where the
  // station lies strictly between them.
  if (full) {
    // The nodes are changed in place, so station s already sees the moved station s - 1. The end
    // stations lack a neighbour and are skipped.
    for (int s = 1; s <= sdim - 2; ++s)
      for (int r = 0; r < rdim; ++r) {
        if (!free_node(s, r)) continue;
        const float* b = p.geo_xyz[s - 1][r];
        float* t = p.geo_xyz[s][r];
        const float* a = p.geo_xyz[s + 1][r];
        if (!(t[2] > b[2] && a[2] > t[2])) continue;
        const float d = fallout(a[2] - b[2], -0.0001f, 0.0001f);
        // Linear interpolation by z: with b at z 0, x 1 and a at z 4, x 5, a node at z 1 has the
        // target (1 * 5 + 3 * 1) / 4 = 2. A node at x 3 then moves a tenth of the way, to 2.9.
        const float avx = ((t[2] - b[2]) * a[0] + (a[2] - t[2]) * b[0]) / d;
        const float avy = ((t[2] - b[2]) * a[1] + (a[2] - t[2]) * b[1]) / d;
        bsm_put(t[0], t[0] + (avx - t[0]) * 0.1f);
        bsm_put(t[1], t[1] + (avy - t[1]) * 0.1f);
      }
  }

  // Each cross-section toward the ellipse through its widest editable point and its top and
  // bottom points.
  const float two_pi = 2.0f * std::numbers::pi_v<float>;
  for (int s = 0; s < sdim; ++s) {
    const float yc = smoothit_ret_y_center(p, s);
    const float a = p.geo_xyz[s][(rdim - 2) / 4][0];
    const float b = (p.geo_xyz[s][0][1] - p.geo_xyz[s][(rdim - 2) / 2][1]) * 0.5f;
    for (int r = 0; r < rdim; ++r) {
      if (!free_node(s, r)) continue;
      // The top and the bottom are each held by two points. With r_dim 18, points 8 and 9 both get
      // k = 8, half a turn, and point 17 gets k = 16, a full turn, the same place as point 0.
      const float k = static_cast<float>(r < h ? r : r - 1);
      const float angle = two_pi * k / static_cast<float>(rdim - 2);
      float* q = p.geo_xyz[s][r];
      bsm_put(q[0], 0.2f * a * std::sin(angle) + 0.8f * q[0]);
      bsm_put(q[1], 0.2f * (b * std::cos(angle) + yc) + 0.8f * q[1]);
    }
  }

  const float ave_rad2 = smoothit_ret_ave_rad(p);

  if (full) {
    // The ellipse step changes the mean radius, and this ratio undoes it: 2.0 before and 1.6 after
    // give 1.25, so a free point 1 above the centre goes to 1.25.
    const float ratio = ave_rad1 / ave_rad2;
    for (int s = 0; s < sdim; ++s) {
      const float yc = smoothit_ret_y_center(p, s);
      for (int r = 0; r < rdim; ++r) {
        if (!free_node(s, r)) continue;
        float* q = p.geo_xyz[s][r];
        bsm_put(q[1], (q[1] - yc) * ratio + yc);
        bsm_put(q[0], ratio * q[0]);
      }
    }
  }

  // Each station toward the plane through its top point and its bottom point.
  const int m = h;
  for (int s = 0; s < sdim; ++s)
    for (int r = 0; r < rdim; ++r) {
      if (!free_node(s, r)) continue;
      float* q = p.geo_xyz[s][r];
      const float fr = static_cast<float>(r), fm = static_cast<float>(m);
      if (r <= m)
        bsm_put(q[2], 0.2f * extrap(0.0f, p.geo_xyz[s][0][2], fm, p.geo_xyz[s][m][2], fr) +
                          0.8f * q[2]);
      // The second half runs from point m back to point 0, which is taken again as index r_dim to
      // close the ring.
      if (r >= m)
        bsm_put(q[2], 0.2f * extrap(fm, p.geo_xyz[s][m][2], static_cast<float>(rdim),
                                    p.geo_xyz[s][0][2], fr) +
                          0.8f * q[2]);
    }

  // Last, because the rescaling above can push points past part_r. Locked nodes keep their place
  // even beyond that limit.
  for (int s = 0; s < sdim; ++s)
    for (int r = 0; r < rdim; ++r) {
      if (!free_node(s, r)) continue;
      float* q = p.geo_xyz[s][r];
      q[0] = fltlim(q[0], -p.part_r, p.part_r);
      q[1] = fltlim(q[1], -p.part_r, p.part_r);
    }
}

}  // namespace

void smoothit_main(veh_part_struct* part, int full) {
  UNDO_Command command(HC_UNDO_SMOOTH);
  bsm_smooth(part, full);
  command.commit();
}

bool HC_smooth_command(int item) {
  int base = -1, count = 0, window = 0;
  // Folds the full commands onto the basic ones: 1508 becomes 1502 and 1510 becomes 1504. 1505
  // lies between the two groups and becomes -1, which the default case refuses.
  switch (item % 10 == 5 ? -1 : (item >= 1506 ? item - 6 : item)) {
    case 1500: base = 56; count = 1; break;
    case 1502: base = 57; count = 20; window = HC_WIN_BODIES; break;
    case 1501: base = 77; count = 8; window = HC_WIN_NACELLES; break;
    case 1503: base = 85; count = 10; window = HC_WIN_FAIRINGS; break;
    case 1504: break;
    default: return false;
  }
  if (item < 1500 || item > 1510) return false;
  const int full = item >= 1506 ? 1 : 0;
  // One command, one undo step, however many bodies it smooths.
  UNDO_Command command(HC_UNDO_SMOOTH);
  if (base < 0) {
    if (veh[0].wpn.size() > static_cast<size_t>(HC_WEAPON_SLOT))
      bsm_smooth(&veh[0].wpn[HC_WEAPON_SLOT].part, full);
    command.commit();
    return true;
  }
  auto smooth_part = [&](int en) {
    if (en >= 0 && static_cast<size_t>(en) < veh[0].part.size()) bsm_smooth(&veh[0].part[en], full);
  };
  // From the main window the whole group is smoothed, so 1502 covers parts 57..76. From the
  // group's own window only the part of the open tab is: tab 3 of the bodies gives part 60.
  if (window == HC_WIN_MAIN || mnw.top_win == HC_WIN_MAIN) {
    for (int k = 0; k < count; ++k) smooth_part(base + k);
  } else if (mnw.top_win == window) {
    const int tab = window == HC_WIN_BODIES     ? stg.bodyW_tab
                    : window == HC_WIN_NACELLES ? stg.naceW_tab
                                                : stg.fairW_tab;
    if (tab >= 0 && tab < count) smooth_part(base + tab);
  }
  command.commit();
  return true;
}
