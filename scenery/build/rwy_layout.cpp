// The ground corners of a runway record in the local frame.
#include "scenery/build/rwy_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/con_struct.h"
#include "core/geo_convert.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"

namespace {

// The packed fraction counts ten-thousandths of the whole: 0.03 is 300 ft.
constexpr double RWY_PACK_SCALE = 10000.0;
// Packed lengths come from outside unbounded. Beyond this (some 300,000 km) none means anything,
// and a runway's points and their differences must stay within single precision.
constexpr double RWY_PACK_MAX_FT = 1e9;

}  // namespace

void RWY_unpack_ft(float packed, double* whole_ft, double* frac_ft) {
  *whole_ft = 0.0;
  *frac_ft = 0.0;
  if (!std::isfinite(packed)) return;
  const double v = std::clamp(static_cast<double>(packed), -RWY_PACK_MAX_FT, RWY_PACK_MAX_FT);
  *whole_ft = std::trunc(v);
  *frac_ft = (v - *whole_ft) * RWY_PACK_SCALE;
}

void RWY_layout_corners(const vec_apt_struct& apt, const vec_rwy_struct& rwy,
                        float corner_xyz[4][3]) {
  double dx = 0.0, dy = 0.0, dz = 0.0;
  xdob_xyz_with_latlonel(&dx, &dy, &dz, rwy.lat, rwy.lon, apt.ele);
  const float cx = static_cast<float>(dx), cy = static_cast<float>(dy), cz = static_cast<float>(dz);
  const float psi = z_north_os(rwy.lat, rwy.lon) + rwy.psi_true;

  // The front pad is taken in whole feet here; the strip and the lights keep its fraction.
  double rear_ft = 0.0, front_ft = 0.0;
  RWY_unpack_ft(rwy.blast, &rear_ft, &front_ft);
  front_ft = std::trunc(front_ft);
  const float w = rwy.width * 0.5f;
  const float l1 = rwy.len * 0.5f + static_cast<float>(rear_ft * con.fttomtrs);
  const float l2 = rwy.len * 0.5f + static_cast<float>(front_ft * con.fttomtrs);

  // Positive local Z lies behind the heading: corners 0 and 1 are end 0's.
  const float local[4][2] = {{-w, l1}, {w, l1}, {-w, -l2}, {w, -l2}};
  const float s = std::sin(psi * con.degtorad), c = std::cos(psi * con.degtorad);
  for (int k = 0; k < 4; ++k) {
    const float X = local[k][0], Z = local[k][1];
    corner_xyz[k][0] = cx + X * c - Z * s;
    corner_xyz[k][1] = cy;
    corner_xyz[k][2] = cz + Z * c + X * s;
  }
}

void build_rwy_layout(int apt_wrl, int rwy_wrl, float corner_xyz[4][3]) {
  for (int k = 0; k < 4; ++k) corner_xyz[k][0] = corner_xyz[k][1] = corner_xyz[k][2] = 0.0f;
  if (apt_wrl < 0 || static_cast<std::size_t>(apt_wrl) >= vec_apt.size()) return;
  const vec_apt_struct& apt = vec_apt[static_cast<std::size_t>(apt_wrl)];
  if (rwy_wrl < 0 || static_cast<std::size_t>(rwy_wrl) >= apt.rwy.size()) return;
  RWY_layout_corners(apt, apt.rwy[static_cast<std::size_t>(rwy_wrl)], corner_xyz);
}
