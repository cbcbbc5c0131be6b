// The runway walk of the head-up displays.
#include "panel/hud_runway_walk.h"

#include <cstddef>

#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/rwy_geo_struct.h"

namespace {
// Finds the runways of the local airports near the camera and hands each one to a callback. A
// caller builds the box with HUD_view_box, which uses HUD_view_octant to drop the side behind the
// view, and passes it to HUD_walk_runways. The constant caps the index into the local airport
// list.
constexpr int HW_LCL_LEN = 300;
}  // namespace

// The heading is not wrapped: a negative one gives 1, and 360 or more, or a NaN, gives 8. Heading
// 100 gives 3.
int HUD_view_octant(float psi) {
  for (int k = 1; k < 8; ++k)
    if (psi < 45.0f * static_cast<float>(k)) return k;
  return 8;
}

hud_view_box_struct HUD_view_box(float psi, float vx, float vz, float reach) {
  // North is -z and east +x: heading 90 is octant 3, so x1 stays at the camera.
  const int o = HUD_view_octant(psi);
  hud_view_box_struct b;
  b.x1 = vx - (o == 2 || o == 3 ? 0.0f : reach);
  b.x2 = vx + (o == 6 || o == 7 ? 0.0f : reach);
  b.z1 = vz - (o == 4 || o == 5 ? 0.0f : reach);
  b.z2 = vz + (o == 1 || o == 8 ? 0.0f : reach);
  return b;
}

void HUD_walk_runways(const hud_view_box_struct& box, hud_runway_fn fn, void* ctx) {
  // apt_lcl_max is the last index, not a count.
  const int last = apt_lcl_max < HW_LCL_LEN ? apt_lcl_max : HW_LCL_LEN - 1;
  for (int lcl = 0; lcl <= last; ++lcl) {
    const int wrl = apt_lcl_to_wrl[lcl];
    if (wrl < 0 || static_cast<size_t>(wrl) >= vec_apt.size()) continue;
    for (const vec_rwy_struct& r : vec_apt[static_cast<size_t>(wrl)].rwy) {
      if (r.num_str[0] == 'x') continue;
      if (r.geo_ind < 0 || static_cast<size_t>(r.geo_ind) >= vec_rwy_geo.size()) continue;
      const auto& pol = vec_rwy_geo[static_cast<size_t>(r.geo_ind)].vec_rwy_pol;
      if (pol.empty()) continue;
      const vec_rwy_pol_struct& first = pol.front();
      const vec_rwy_pol_struct& far = pol.back();
      if (!box.holds(first.xyz[0][0], first.xyz[0][2]) && !box.holds(far.xyz[1][0], far.xyz[1][2]))
        continue;
      // The corner pointers refer into vec_rwy_geo, so they hold only while that data is
      // unchanged; a callback must copy what it keeps.
      hud_runway_struct w;
      w.a0 = first.xyz[0];
      w.b0 = first.xyz[1];
      w.ah = far.xyz[0];
      w.bh = far.xyz[1];
      for (int i = 0; i < 3; ++i) {
        w.thr[0][i] = (first.xyz[0][i] + first.xyz[1][i]) * 0.5f;
        w.thr[1][i] = (far.xyz[0][i] + far.xyz[1][i]) * 0.5f;
      }
      w.hdg[0] = r.psi_true;
      // Not wrapped: a runway heading of 270 gives 450 here.
      w.hdg[1] = r.psi_true + 180.0f;
      fn(w, ctx);
    }
  }
}
