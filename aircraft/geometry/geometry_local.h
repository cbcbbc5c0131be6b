// What only the geometry build's own files share: counts read within their ranges, and the
// control-surface fields of a wing by kind.
#pragma once
#include <cmath>

#include "core/acf_parts_struct.h"

namespace geo_local {

inline int lim(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int els_of(const veh_wing_struct& w) { return lim(w.els, 0, ACF_WING_ELS); }
inline int s_dim_of(const veh_part_struct& p) { return lim(p.s_dim, 0, ACF_PART_STATIONS); }
inline int r_dim_of(const veh_part_struct& p) { return lim(p.r_dim, 0, ACF_PART_POINTS); }
inline bool finite3(const float* v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// The per-element flags of control kind `kind` (CTRL_ numbers) on a wing, or null.
const int* control_flags(const veh_wing_struct& w, int kind);

// The kinds whose hinge cuts the section, in the order a later one replaces an earlier one.
inline constexpr int HINGE_KINDS[] = {1, 2, 6, 7, 8, 9, 10};
// Every kind that the paint template shades (spoilers and the yaw brake too).
inline constexpr int TEMPLATE_KINDS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

}  // namespace geo_local
