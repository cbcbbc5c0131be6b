// The two geographic conversions of the local frame, on a spherical planet.
#include "core/geo_convert.h"

#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_consts.h"
#include "core/util.h"

namespace {

constexpr double GEO_PI = 3.14159265358979;
constexpr double GEO_DEG_TO_RAD = GEO_PI / 180.0;
constexpr double GEO_RAD_TO_DEG = 180.0 / GEO_PI;

// The planet tables have two entries; any other planet value reads Earth's.
int geo_planet() { return env.planet == 1 ? 1 : 0; }

double geo_ref_lat_deg() { return double(env.lat_sou) + double(lat_secs_os[geo_planet()]); }
double geo_ref_lon_deg() { return double(env.lon_wes) + double(lon_secs_os[geo_planet()]); }

// arcsin as arctan(q / sqrt(1 - q^2)); rounding near the poles can put |q| just above 1, which
// is taken as 1 rather than giving no angle at all.
double geo_asin(double q) {
  if (q > 1.0) q = 1.0;
  if (q < -1.0) q = -1.0;
  return std::atan2(q, std::sqrt(1.0 - q * q));
}

}  // namespace

void xdob_xyz_with_latlonel(double* x, double* y, double* z, double lat, double lon, double ele) {
  const double planet_rad = con.planet_rad;
  const double rad = planet_rad + ele;
  const double ref_lat = geo_ref_lat_deg() * GEO_DEG_TO_RAD;
  const double ref_lon = geo_ref_lon_deg() * GEO_DEG_TO_RAD;
  double del_lon = lon * GEO_DEG_TO_RAD - ref_lon;
  if (del_lon < -GEO_PI) del_lon += 2.0 * GEO_PI;
  else if (del_lon > GEO_PI) del_lon -= 2.0 * GEO_PI;

  const double phi = lat * GEO_DEG_TO_RAD;
  const double s0 = std::sin(ref_lat), c0 = std::cos(ref_lat);
  const double t1 = rad * std::cos(phi) * std::cos(del_lon) - planet_rad * c0;
  const double t2 = planet_rad * s0 - rad * std::sin(phi);
  *x = rad * std::cos(phi) * std::sin(del_lon);
  *y = t1 * c0 - t2 * s0;
  *z = t1 * s0 + t2 * c0;
}

void xdob_latlonel_with_xyz(double* lat, double* lon, double* ele, double x, double y, double z) {
  const double planet_rad = con.planet_rad;
  const double ref_lat = geo_ref_lat_deg() * GEO_DEG_TO_RAD;
  const double s0 = std::sin(ref_lat), c0 = std::cos(ref_lat);
  // u: distance from the polar axis in the plane of the reference meridian; w: minus the height
  // above the equatorial plane.
  const double u = z * s0 + y * c0 + planet_rad * c0;
  const double w = z * c0 - y * s0 - planet_rad * s0;
  const double d = std::sqrt(u * u + x * x + w * w);
  *ele = d - planet_rad;

  const double lat_rad = d > 0.0 ? geo_asin(-w / d) : 0.0;
  // The arcsine is at most a right angle; its conversion may round a hair past 90 degrees.
  *lat = std::fmax(-90.0, std::fmin(90.0, lat_rad * GEO_RAD_TO_DEG));
  // On the polar axis every longitude is the same point: keep the region centre's.
  const double across = d * std::cos(lat_rad);
  const double del = across > 0.0 ? geo_asin(x / across) * GEO_RAD_TO_DEG : 0.0;
  *lon = dobwrap(geo_ref_lon_deg() + del, -180.0, 180.0);
}

void xyz_with_latlonel(float* x, float* y, float* z, double lat, double lon, double ele) {
  double dx, dy, dz;
  xdob_xyz_with_latlonel(&dx, &dy, &dz, lat, lon, ele);
  *x = static_cast<float>(dx);
  *y = static_cast<float>(dy);
  *z = static_cast<float>(dz);
}

float y_with_xhz(float x, float ele_in, float z) {
  double lat, lon, ele;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, x, ele_in, z);
  float fx, fy, fz;
  xyz_with_latlonel(&fx, &fy, &fz, lat, lon, ele_in);
  return fy;
}
