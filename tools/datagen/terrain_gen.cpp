// The default scenery's height field and land use.
#include "tools/datagen/terrain_gen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/nav_data_struct.h"
#include "tools/datagen/datagen.h"

// Named, not anonymous: the generator's kits build as one unit, and their helpers would meet.
namespace terrain_gen_detail {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFtToM = 0.3048;
constexpr double kMetresPerDegLat = 111120.0;
constexpr double kFlatRadius = 600.0;   // level ground around every record of an airport
constexpr double kBlendWidth = 2000.0;  // from the level zone into the terrain

// ---- the project's own noise: hashed lattice values, smoothly interpolated ---------------------

uint32_t hash3(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// A lattice value in -1..1.
double lattice(int32_t x, int32_t y, uint32_t seed) {
  return static_cast<double>(hash3(x, y, seed) & 0xFFFFFFu) / 8388607.5 - 1.0;
}

double smooth(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Value noise at (x, y) in lattice units, -1..1.
double value_noise(double x, double y, uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  const double tx = smooth(x - fx), ty = smooth(y - fy);
  const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Five octaves, -1..1 roughly.
double fbm(double x, double y, uint32_t seed) {
  double sum = 0.0, amp = 0.5, norm = 0.0;
  for (int o = 0; o < 5; ++o) {
    sum += amp * value_noise(x, y, seed + static_cast<uint32_t>(o) * 101u);
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  return sum / norm;
}

// Metres east and north of (lat0, lon0), on the local flat earth of the planet.
void local_metres(double lat0, double lon0, double lat, double lon, double deg_m, double* e,
                  double* n) {
  *e = (lon - lon0) * deg_m * std::cos(lat0 * kPi / 180.0);
  *n = (lat - lat0) * deg_m;
}

double planet_deg_metres(int planet) { return planet == 1 ? 59168.574 : kMetresPerDegLat; }

// ---- the airports' level zones -----------------------------------------------------------------

struct flat_seg_struct {
  double lat0, lon0;     // the record's midpoint
  double half_len;       // metres, blast pads included
  double ux, uy;         // unit vector along the record, east and north
  double elevation;      // metres
  bool water;            // a water runway: a lake under it
  double half_width;     // metres
};

struct flat_airport_struct {
  double elevation;
  std::vector<flat_seg_struct> segs;
};

// Both blast pads of a record, metres: the packed form keeps end 0 in the whole part and end 1
// times 10000 in the fraction.
double blast_metres(float packed) {
  const double whole = std::floor(packed);
  const double frac = std::round((packed - whole) * 10000.0);
  return (whole + frac) * kFtToM;
}

// The default airports' level zones, built once per planet from the navigation-data kit's list.
std::vector<flat_airport_struct> build_flat_airports(int p) {
  std::vector<flat_airport_struct> built;
  for (const vec_apt_struct& apt : DATAGEN_airports(p)) {
      flat_airport_struct a;
      a.elevation = apt.ele * kFtToM;
      for (const vec_rwy_struct& r : apt.rwy) {
        flat_seg_struct s;
        s.lat0 = r.lat;
        s.lon0 = r.lon;
        s.half_len = 0.5 * (r.len * kFtToM + blast_metres(r.blast));
        s.half_width = 0.5 * r.width * kFtToM;
        const double psi = r.psi_true * kPi / 180.0;
        s.ux = std::sin(psi);
        s.uy = std::cos(psi);
        s.elevation = a.elevation;
        s.water = apt.apt_type == 16;
        a.segs.push_back(s);
      }
      built.push_back(a);
  }
  return built;
}

const std::vector<flat_airport_struct>& flat_airports(int planet) {
  static const std::vector<flat_airport_struct> earth = build_flat_airports(0);
  static const std::vector<flat_airport_struct> mars = build_flat_airports(1);
  return planet == 1 ? mars : earth;
}

// Distance in metres from a point to a record's centre line (a segment).
double seg_distance(const flat_seg_struct& s, double lat, double lon, double deg_m) {
  double e = 0.0, n = 0.0;
  local_metres(s.lat0, s.lon0, lat, lon, deg_m, &e, &n);
  const double along = std::clamp(e * s.ux + n * s.uy, -s.half_len, s.half_len);
  const double de = e - along * s.ux, dn = n - along * s.uy;
  return std::sqrt(de * de + dn * dn);
}

// ---- the raw terrain --------------------------------------------------------------------------

double earth_land(double lat, double lon) {
  // Rolling hills over the whole area, valleys between them.
  const double hills = 380.0 + 260.0 * fbm(lon * 6.0, lat * 6.0, 11u);
  // The ridge: a crest line north-east of the airport, from about (34.20, -117.20) to
  // (34.45, -116.75), its height falling off across the crest.
  const double ax = -117.20, ay = 34.20, bx = -116.75, by = 34.45;
  const double cosl = std::cos(34.3 * kPi / 180.0);
  const double px = (lon - ax) * cosl, py = lat - ay, qx = (bx - ax) * cosl, qy = by - ay;
  const double t = std::clamp((px * qx + py * qy) / (qx * qx + qy * qy), 0.0, 1.0);
  const double dx = px - t * qx, dy = py - t * qy;
  const double across_km = std::sqrt(dx * dx + dy * dy) * kMetresPerDegLat / 1000.0;
  const double along_shape = std::sin(t * kPi);  // highest in the middle of the crest
  const double ridge = 2150.0 * along_shape * std::exp(-across_km * across_km / 40.0) *
                       (0.9 + 0.1 * fbm(lon * 20.0, lat * 20.0, 23u));
  return hills + ridge;
}

double earth_raw(double lat, double lon, bool* wet) {
  const double coast = TERRAIN_coast_lon(lat);
  const double km_east = (lon - coast) * kMetresPerDegLat * std::cos(lat * kPi / 180.0) / 1000.0;
  if (km_east < 0.0) {
    // Open sea, deepening off the shore; no noise, so no island or shoal.
    *wet = true;
    return -std::min(400.0, 5.0 + 12.0 * -km_east);
  }
  *wet = false;
  // The land rises from the beach over the first 10 km to the hills, always above the water.
  const double ramp = std::min(1.0, km_east / 10.0);
  return std::max(2.0 + 3.0 * km_east, ramp * earth_land(lat, lon));
}

double mars_raw(double lat, double lon) {
  double h = -2800.0 + 500.0 * fbm(lon * 2.0, lat * 2.0, 31u);
  // Ridges: the absolute value of a noise makes long crests.
  h += 600.0 * (1.0 - std::fabs(fbm(lon * 1.2 + 7.0, lat * 1.2, 37u))) - 300.0;
  // Crater bowls on a coarse lattice: at most one per cell, radius 3 to 12 km.
  const double cell = 0.5;
  const int cx0 = static_cast<int>(std::floor(lon / cell)), cy0 = static_cast<int>(std::floor(lat / cell));
  for (int cy = cy0 - 1; cy <= cy0 + 1; ++cy)
    for (int cx = cx0 - 1; cx <= cx0 + 1; ++cx) {
      const uint32_t k = hash3(cx, cy, 41u);
      if ((k & 3u) != 0u) continue;
      const double ccx = (cx + 0.2 + 0.6 * ((k >> 8) & 255u) / 255.0) * cell;
      const double ccy = (cy + 0.2 + 0.6 * ((k >> 16) & 255u) / 255.0) * cell;
      const double radius_km = 3.0 + 9.0 * ((k >> 24) & 255u) / 255.0;
      const double dx = (lon - ccx) * 59.168574 * std::cos(lat * kPi / 180.0), dy = (lat - ccy) * 59.168574;
      const double r = std::sqrt(dx * dx + dy * dy) / radius_km;
      if (r < 1.0)
        h -= 0.2 * radius_km * 1000.0 * 0.25 * (1.0 - r * r);
      else if (r < 1.4)
        h += 0.2 * radius_km * 1000.0 * 0.08 * std::sin((r - 1.0) / 0.4 * kPi);
    }
  return h;
}

}  // namespace terrain_gen_detail

double TERRAIN_coast_lon(double lat) {
  // A gentle wander of at most 0.04 degrees about 118.5 W.
  return -118.5 + 0.03 * std::sin(lat * 2.1) + 0.01 * std::sin(lat * 7.3 + 1.0);
}

terrain_point_struct TERRAIN_point(int planet, double lat, double lon) {
  using namespace terrain_gen_detail;
  terrain_point_struct p{};
  bool wet = false;
  double h = planet == 1 ? mars_raw(lat, lon) : earth_raw(lat, lon, &wet);
  // Each airport near enough pulls the ground to its elevation, the farthest first, so the
  // nearest one has the last word (its level zone is exact) and the ground stays continuous
  // where two blends meet.
  if (!wet) {
    const double deg_m = planet_deg_metres(planet);
    struct near_struct {
      double dist;
      const flat_seg_struct* seg;
    };
    std::vector<near_struct> near;
    for (const flat_airport_struct& a : flat_airports(planet)) {
      near_struct n{1e30, nullptr};
      for (const flat_seg_struct& s : a.segs) {
        if (std::fabs(lat - s.lat0) > 0.2 || std::fabs(lon - s.lon0) > 0.3) continue;
        const double d = seg_distance(s, lat, lon, deg_m);
        if (d < n.dist) n = {d, &s};
      }
      if (n.seg && n.dist < kFlatRadius + kBlendWidth) near.push_back(n);
    }
    std::sort(near.begin(), near.end(),
              [](const near_struct& a, const near_struct& b) { return a.dist > b.dist; });
    for (const near_struct& n : near) {
      const double t = n.dist <= kFlatRadius ? 0.0 : smooth((n.dist - kFlatRadius) / kBlendWidth);
      h = n.seg->elevation + (h - n.seg->elevation) * t;
      p.flat = n.dist <= kFlatRadius;
      // A water aerodrome's lake: its runway and a margin of 150 m around it.
      if (n.seg->water && n.dist <= n.seg->half_width + 150.0) {
        wet = true;
        h = n.seg->elevation;
      }
    }
  }
  if (wet && planet == 0 && h < 0.0) h = 0.0;
  p.height = h;
  p.wet = wet;
  return p;
}

double TERRAIN_height(int planet, double lat, double lon) {
  return TERRAIN_point(planet, lat, lon).height;
}

int TERRAIN_land_use(int planet, const terrain_point_struct& p, double slope_deg, bool in_town) {
  if (planet == 1) {
    if (slope_deg > 20.0) return TUSE_MARS_ROCK;
    if (slope_deg > 8.0 || p.height > -1500.0) return TUSE_MARS_DUST;
    return TUSE_MARS_SAND;
  }
  if (p.wet) return TUSE_WATER;
  if (in_town && p.height > 5.0) return TUSE_TOWN;
  if (p.flat) return TUSE_GRASS;
  if (p.height < 5.0) return TUSE_SAND;
  if (slope_deg > 30.0 || p.height > 2400.0) return TUSE_ROCK;
  if (slope_deg > 15.0 || p.height > 1200.0) return TUSE_SCRUB;
  return TUSE_GRASS;
}
