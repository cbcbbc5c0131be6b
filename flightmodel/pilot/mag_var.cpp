// The magnetic-variation lookup.
#include "flightmodel/pilot/mag_var.h"

#include <algorithm>
#include <cmath>

namespace {

// The south-west corner (deg) of the 5-degree cell holding v, held to lo..hi.
int mvr_cell_corner(double v, int lo, int hi) {
  const double corner = MAG_VAR_STEP_DEG * std::round(v / MAG_VAR_STEP_DEG - 0.5);
  return std::clamp(static_cast<int>(corner), lo, hi);
}

// v moved by whole turns to within 180 deg of ref.
double mvr_near(double v, double ref) {
  while (v - ref > 180.0) v -= 360.0;
  while (v - ref < -180.0) v += 360.0;
  return v;
}

}  // namespace

float mag_var_at(double lat_deg, double lon_deg) {
  if (!std::isfinite(lat_deg) || !std::isfinite(lon_deg)) return 0.0f;
  const double lat = std::clamp(lat_deg, -90.0, 90.0);
  const double lon = std::clamp(lon_deg, -180.0, 180.0);
  const int lat5 = mvr_cell_corner(lat, -90, 85);
  const int lon5 = mvr_cell_corner(lon, -180, 175);
  const int i = (lat5 + 90) / 5, j = (lon5 + 180) / 5;
  const double sw = raw_mag_var[i][j];
  const double nw = mvr_near(raw_mag_var[i + 1][j], sw);
  const double se = mvr_near(raw_mag_var[i][j + 1], sw);
  const double ne = mvr_near(raw_mag_var[i + 1][j + 1], sw);
  const double step = MAG_VAR_STEP_DEG;
  const double a = sw + (lat - lat5) * (nw - sw) / step;
  const double b = se + (lat - lat5) * (ne - se) / step;
  double v = a + (lon - lon5) * (b - a) / step;
  if (v > 180.0) v -= 360.0;
  if (v < -180.0) v += 360.0;
  return static_cast<float>(v);
}
