// Runway records made in code for the runway build's tests: an Earth region with no tiles (the
// ground query's fixture), records centred where a test asks, and small counting helpers.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "core/geo_convert.h"
#include "core/nav_data_struct.h"
#include "core/rwy_geo_struct.h"
#include "scenery/build/rwy_build.h"
#include "tests/flightmodel/terrain_fixture.h"

namespace rwy_fixture {

// The region's centre: 34 N, 117.5 W for the fixture's region.
inline constexpr float kCentreLat = terrain_fixture::kLatSou + 1.0f;
inline constexpr float kCentreLon = terrain_fixture::kLonWes + 1.5f;

struct rwy_def {
  const char* num = "09L";
  float len = 3000, width = 45;
  int surf = 113;
  int markings = 0;
  float disp = 0, blast = 0;
  int code = 0;
  float psi = 0;
  float x = 0, z = 0;  // local position of the midpoint
};

// A record as the simulator's reader leaves it (metres), its midpoint at local (x, z).
inline vec_rwy_struct rwy_record(const rwy_def& d) {
  vec_rwy_struct r{};
  std::memcpy(r.num_str, d.num, std::min<std::size_t>(std::strlen(d.num), sizeof r.num_str));
  r.len = d.len;
  r.width = d.width;
  r.surf_tex = static_cast<unsigned char>(d.surf);
  r.markings = static_cast<unsigned char>(d.markings);
  r.disp = d.disp;
  r.blast = d.blast;
  r.i_code = d.code;
  r.psi_true = d.psi;
  // On the sphere under (x, z): the frame's y 0 rises above the ground away from its centre.
  double lat = 0, lon = 0, ele = 0;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, d.x, y_with_xhz(d.x, 0.0f, d.z), d.z);
  r.lat = static_cast<float>(lat);
  r.lon = static_cast<float>(lon);
  return r;
}

inline vec_apt_struct rwy_airport(const std::vector<rwy_def>& defs, float ele = 0.0f) {
  vec_apt_struct a;
  std::memcpy(a.apt_id, "TEST", 4);
  a.ele = ele;
  for (const rwy_def& d : defs) a.rwy.push_back(rwy_record(d));
  return a;
}

// Flat ground at y0; the airport's level is its elevation, wherever it is.
inline rwy_ground_struct rwy_flat(float y0 = 0.0f) {
  rwy_ground_struct g;
  g.terrain_y = [y0](float, float) { return y0; };
  g.level_y = [](float, float, float ele) { return ele; };
  return g;
}

// Corners of a runway of heading 0 centred on the origin at y 0: end 0 at +z.
inline void rwy_north_corners(float len0, float len1, float width, float c[4][3]) {
  const float w = width * 0.5f;
  const float v[4][3] = {{-w, 0, len0}, {w, 0, len0}, {-w, 0, -len1}, {w, 0, -len1}};
  std::memcpy(c, v, sizeof v);
}

inline int rwy_count(const std::vector<vec_apt_lit_struct>& lits,
                     const std::function<bool(const vec_apt_lit_struct&)>& pick) {
  int n = 0;
  for (const auto& l : lits) n += pick(l) ? 1 : 0;
  return n;
}

inline int rwy_count_code(const std::vector<vec_apt_lit_struct>& lits, int color) {
  return rwy_count(lits, [color](const vec_apt_lit_struct& l) { return l.color == color; });
}

// The runway test fixture: the ground query's region and records, kept and put back.
class RunwayBuildTest : public terrain_fixture::TerrainTest {};

}  // namespace rwy_fixture
